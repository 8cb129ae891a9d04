#include "ladder/LayoutPlan.h"

#include <algorithm>

#include "common/CellMetrics.h"
#include "ladder/CommentWrap.h"
#include "ladder/BTreeNode.h"
#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OperandSetup.h"
#include "ladder/TreeLayout.h"

namespace {

constexpr quint32 kPidBoxCode = 10450;

// The fields of an operand other than its value bytes and variable name.
bool samePlainFields(const stGraphIOElemVar &a, const stGraphIOElemVar &b)
{
    return a.eRegType == b.eRegType && a.nAddr == b.nAddr && a.nWidth == b.nWidth
        && a.eIndexType == b.eIndexType && a.nIndexNo == b.nIndexNo && a.bFloat == b.bFloat
        && a.bUnsigned == b.bUnsigned && a.nBitCount == b.nBitCount && a.nBit == b.nBit;
}

// The cell holds the operands placeTreeLeaf gives a new cell for the leaf: the leaf's, each
// width that of the new cell's own operand of that place, then the cell's rules. The rules
// are worked on a copy of the plain fields (they set widths and flags from kinds and numbers);
// the value bytes and variable names, which they leave, are compared where they are.
bool holdsLeafOperands(const GraphIOElemBase *cell, const BTreeNode *leaf, quint32 code)
{
    const QVector<stGraphIOElemVar> &given = leaf->element ? leaf->element->elemVars : leaf->nodeOperands;
    const QVector<stGraphIOElemVar> &held = cell->elemVars;
    if (given.size() != held.size())
        return false;
    const QVector<stGraphIOElemVar> &start = startOperandsOf(leaf->opcode(IL_OUTPUT));
    // Keeps its room from cell to cell; its value bytes and names stay empty.
    static QVector<stGraphIOElemVar> expected;
    expected.resize(given.size());
    for (int i = 0; i < given.size(); ++i) {
        const stGraphIOElemVar &g = given.at(i);
        stGraphIOElemVar &e = expected[i];
        e.eRegType = g.eRegType;
        e.nAddr = g.nAddr;
        e.nWidth = i < start.size() ? start.at(i).nWidth : g.nWidth;
        e.eIndexType = g.eIndexType;
        e.nIndexNo = g.nIndexNo;
        e.bFloat = g.bFloat;
        e.bUnsigned = g.bUnsigned;
        e.nBitCount = g.nBitCount;
        e.nBit = g.nBit;
    }
    normaliseOperands(int(code & 0xFFFF), expected);
    for (int i = 0; i < expected.size(); ++i) {
        const stGraphIOElemVar &e = expected.at(i);
        // Rules that came to set value bytes or names: not worked out here, the network is
        // drawn anew.
        if (!e.vecValue.isEmpty() || !e.strVarName.isNull())
            return false;
        if (!samePlainFields(e, held.at(i)) || given.at(i).vecValue != held.at(i).vecValue
            || given.at(i).strVarName != held.at(i).strVarName)
            return false;
    }
    return true;
}

bool holdsPlanned(const LayoutPlan::Slot &slot, const GraphIOElemBase *cell, int type)
{
    switch (slot.kind) {
    case LayoutPlan::Empty:
        return type == ELEM_NULL;
    case LayoutPlan::Wire:
        return type == ELEM_HLINE && cell->elemVars.isEmpty() && !cell->graphNode;
    case LayoutPlan::Leaf:
        break;
    }
    const quint32 code = slot.ladderCode;
    if (type != typeCodeOf(int(code)) || cell->instrCode != int(code & 0xFFFF) || cell->graphNode)
        return false;
    if (type == ELEM_COMPARE
        && static_cast<const CompareElem *>(cell)->compareMode != int((code >> 16) & 0xFFFF))
        return false;
    return holdsLeafOperands(cell, slot.leaf, code);
}

} // namespace

void LayoutPlan::reset(int rows)
{
    m_rows = std::clamp(rows, 1, 1000);
    m_slots.fill(Slot(), m_rows * kColumns);
}

void LayoutPlan::fillWires(int r, int c, quint16 count)
{
    if (!inside(r, c))
        return;
    // A wire never stands in the last column.
    for (int i = 0; i < count && c + i < kColumns; ++i) {
        Slot &s = slot(r, c + i);
        if (s.kind == Empty && c + i <= 8)
            s.kind = Wire;
    }
}

void LayoutPlan::linkDownCount(int r, int c, quint16 count)
{
    if (!inside(r, c))
        return;
    for (int i = 0; i < count && r + i + 1 < m_rows; ++i)
        slot(r + i, c).down = true;
}

void LayoutPlan::addVLink(int r, int c, quint16 lastRow)
{
    if (!inside(r, c) || r + 1 >= m_rows)
        return;
    slot(r, c).down = true;
    if (lastRow == 0)
        return;
    for (int k = r + 2; k < m_rows && k <= int(lastRow); ++k)
        slot(k - 1, c).down = true;
}

void LayoutPlan::placeLeaf(const BTreeNode *leaf, quint16 row, quint16 column)
{
    if (!leaf || !inside(row, column))
        return;
    const quint32 code = cellCodeOfOpcode(leaf->opcode(IL_OUTPUT));
    if (!code)
        return;
    Slot &s = slot(row, column);
    // The grid's refusals: a PID box stays, contacts stand in columns 0..8, outputs in 9.
    if (s.kind == Leaf && (s.ladderCode & 0xFFFF) == kPidBoxCode)
        return;
    const int type = typeCodeOf(int(code));
    if ((type == ELEM_BITLOGICAL || type == ELEM_COMPARE) && column > 8)
        return;
    if (type >= ELEM_OUTPUT_FIRST && column != 9)
        return;
    s.kind = Leaf;
    s.ladderCode = code;
    s.leaf = leaf;
}

quint16 LayoutPlan::firstFreeRow(quint16 row, quint16 column) const
{
    for (int r = row;; ++r) {
        if (r >= m_rows)
            return 0;
        if (column >= kColumns)
            return quint16(r);
        bool empty = true;
        for (int c = column; c < kColumns && empty; ++c)
            empty = at(r, c).kind == Empty;
        if (empty)
            return quint16(r);
    }
}

qint32 LayoutPlan::freeColumnAbove(quint16 row, quint16 column) const
{
    if (!inside(row, column))
        return -1;
    for (int c = column; c >= 0; --c) {
        const Slot &s = at(row, c);
        const bool passes = s.kind == Wire
            || (s.kind == Leaf && typeCodeOf(int(s.ladderCode)) >= ELEM_OUTPUT_FIRST);
        if (!passes)
            return c == 9 ? 9 : c + 1;
        if (s.down || (row > 0 && at(row - 1, c).down))
            return c;
    }
    return -1;
}

void LayoutPlan::dropTrailingEmptyRows()
{
    while (m_rows > 1) {
        const int last = m_rows - 1;
        for (int c = 0; c < kColumns; ++c) {
            if (at(last, c).kind != Empty)
                return;
        }
        --m_rows;
        // The row's cells go, and the links that reached them.
        for (int c = 0; c < kColumns; ++c)
            slot(m_rows - 1, c).down = false;
    }
}

namespace {

// Gives a wire or leaf cell kept from an earlier layout what the layout gives a cell it makes.
void settleCell(GraphIOElemBase *cell, int type)
{
    if (!cell->name.isNull())
        cell->name = QString();
    if (!cell->title.isNull())
        cell->title = QString();
    cell->optFlag = false;
    cell->checkMark = false;
    cell->inGraph = false;
    cell->visited = false;
    cell->downLinked = false;
    cell->zoom = g_zoomScale;
    if (type == ELEM_TIMER) {
        auto *timer = static_cast<TimerElem *>(cell);
        timer->auxText1 = timer->auxText2 = timer->auxText3 = timer->auxText4 = QString();
        timer->auxValue1 = timer->auxValue2 = 0;
    }
}

} // namespace

// One walk for both: whether the rows hold the plan, and with settle the kept cells set as new
// ones and their places checked.
bool LayoutPlan::walkDrawn(const LadNetworkNode *network, bool settle, bool *placed) const
{
    if (!network)
        return false;
    const int commentHeight = settle ? commentLineHeight() * (network->commentLines + 1) : 0;
    bool inPlace = true;
    GraphIOElemBase *above[kColumns] = {};
    const LineHeadNode *row = network->firstRow;
    const LineHeadNode *last = nullptr;
    for (int r = 0; r < m_rows; ++r, last = row, row = row->nextRow) {
        if (!row || row->rowNumber != r)
            return false;
        if (settle) {
            const int rowY = network->y + commentHeight + r * int(g_cellHeight);
            inPlace = inPlace && row->rowX == network->x && row->rowY == rowY
                && row->posX == row->rowX && row->posY == rowY && row->zoom == g_zoomScale;
        }
        const GraphIOElemBase *left = row;
        GraphIOElemBase *cell = row->firstCell;
        for (int c = 0; c < kColumns; ++c, left = cell, cell = cell->rightElem) {
            if (!cell || cell->column != c || cell->leftElem != left)
                return false;
            const Slot &s = at(r, c);
            const int type = cell->elemType();
            if (!holdsPlanned(s, cell, type))
                return false;
            const bool linked = r > 0 && at(r - 1, c).down;
            if (cell->upElem != (linked ? above[c] : nullptr))
                return false;
            if (r > 0 && above[c]->downElem != (linked ? cell : nullptr))
                return false;
            above[c] = cell;
            if (!settle)
                continue;
            if (type != ELEM_NULL)
                settleCell(cell, type);
            inPlace = inPlace && cell->posX == row->rowX + c * int(g_cellWidth)
                && cell->posY == row->rowY && cell->zoom == g_zoomScale;
        }
        if (cell || row->lastCell != left)
            return false;
    }
    if (row || network->lastRow != last)
        return false;
    for (const GraphIOElemBase *cell : above) {
        if (cell->downElem)
            return false;
    }
    if (placed)
        *placed = inPlace;
    return true;
}

bool LayoutPlan::isDrawnIn(const LadNetworkNode *network) const
{
    return walkDrawn(network, false, nullptr);
}

bool LayoutPlan::settleIfDrawn(LadNetworkNode *network, bool *placed)
{
    return walkDrawn(network, true, placed);
}
