// Grid operations of a program: the hit test, rows and columns addressed by position id, cell
// replacement under the placement rule, and the removal of empty rows.

#include "ladder/ZelPLCLadder.h"

#include <QRect>

#include "common/CellMetrics.h"
#include "ladder/LadderCanvas.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/SyntaxCheck.h"

namespace {

// Cell code that replaceCell refuses to replace, whatever the new element is.
constexpr int kPidBoxCode = 10450;

// True when every cell of the row is ELEM_NULL, and also for a row with no cells. With
// withoutLinks set, a cell with an up or down link makes the row count as not empty. So
// removeEmptyRows keeps rows that carry vertical wires, while dropTrailingEmptyRows ignores those
// links.
bool rowIsEmpty(const LineHeadNode *row, bool withoutLinks)
{
    for (const GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
        if (cell->elemType() != ELEM_NULL)
            return false;
        if (withoutLinks && (cell->upElem || cell->downElem))
            return false;
    }
    return true;
}

// The row head a cell is linked into, found by walking left; null for a detached cell.
LineHeadNode *headOf(GraphIOElemBase *cell)
{
    // Only a cell of type ELEM_LINEHEAD or null ends the walk, so the cast below never sees
    // another type.
    while (cell && cell->elemType() != ELEM_LINEHEAD)
        cell = cell->leftElem;
    return static_cast<LineHeadNode *>(cell);
}

} // namespace

// Clears what could still point at a cell that has left the grid: its vertical neighbours, its
// canvas's record of it, and the global error element. The cell itself is not freed here.
void forgetTakenCell(GraphIOElemBase *cell)
{
    unlinkVertical(cell);
    if (cell->canvas)
        cell->canvas->forgetCell(cell);
    if (g_errorElem == cell)
        g_errorElem = nullptr;
}

void deleteTakenCell(GraphIOElemBase *cell)
{
    // Null is accepted, so a removal that found nothing can be passed straight in.
    if (!cell)
        return;
    forgetTakenCell(cell);
    delete cell;
}

void deleteTakenRow(LineHeadNode *row)
{
    if (!row)
        return;
    // Each cell is forgotten while the row's links still reach it. Only after that is the row
    // itself forgotten and deleted.
    for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
        forgetTakenCell(cell);
    if (row->canvas)
        row->canvas->forgetCell(row); // a find walk may stand on the row itself
    delete row;
}

GraphIOElemBase *ZelPLCLadder::elementAt(const QPoint &point) const
{
    for (const LadNetworkNode *net : m_networks) {
        for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
                // A cell covers g_cellWidth by g_cellHeight from its posX, posY, and the first
                // match in network, row and cell order wins. For example, with 60 by 30 cells, a
                // cell at (100, 40) takes the point (130, 55).
                if (QRect(cell->posX, cell->posY, g_cellWidth, g_cellHeight).contains(point))
                    return cell;
            }
        }
    }
    return nullptr;
}

void ZelPLCLadder::appendRow(int positionId)
{
    LadNetworkNode *net = networkAt(positionId);
    // Nothing is added once the last row number has reached kMaxNetworkRows - 1, or when the
    // network has no rows at all.
    if (!net || !net->lastRow || net->lastRow->rowNumber >= kMaxNetworkRows - 1)
        return;
    net->appendRowAfter(net->lastRow->rowNumber);
    // Networks after this one are moved down to follow its new height.
    restackAfter(m_networks.indexOf(net));
}

void ZelPLCLadder::insertRow(int positionId)
{
    LadNetworkNode *net = networkAt(positionId);
    if (!net || !net->lastRow || net->lastRow->rowNumber >= kMaxNetworkRows - 1)
        return;
    const int before = net->height;
    // The row within the network is positionId % 1000; for example, 3005 gives row 5.
    // insertRowBefore may add nothing, so the following networks are restacked only when the
    // height actually changed.
    net->insertRowBefore(positionId % 1000);
    if (net->height != before)
        restackAfter(m_networks.indexOf(net));
}

LineHeadNode *ZelPLCLadder::removeRow(int positionId)
{
    LadNetworkNode *net = networkAt(positionId);
    if (!net)
        return nullptr;
    // The caller owns the returned row. When null comes back, nothing was taken and nothing is
    // restacked.
    LineHeadNode *row = net->removeRowAt(positionId % 1000);
    if (row)
        restackAfter(m_networks.indexOf(net));
    return row;
}

void ZelPLCLadder::insertColumn(int positionId, int column, QVector<GraphIOElemBase *> *taken)
{
    LadNetworkNode *net = networkAt(positionId);
    // Cells pushed out by the shift land in taken, which the caller must dispose of.
    if (net && net->firstRow)
        net->insertColumnAt(column, taken);
}

void ZelPLCLadder::removeColumn(int positionId, int column, QVector<GraphIOElemBase *> *taken)
{
    LadNetworkNode *net = networkAt(positionId);
    if (net && net->firstRow)
        net->removeColumnAt(column, taken);
}

bool ZelPLCLadder::replaceCell(GraphIOElemBase *newElem, GraphIOElemBase *oldCell,
                               bool takeVertical, const QVector<GraphIOElemBase *> &keepLinksOf)
{
    // The placement rule. ELEM_NULL fits anywhere. Contacts need a right neighbour at column 8 or
    // below, so column 8 passes but column 9 fails. Outputs need the last cell of column 9.
    if (!newElem || !oldCell || oldCell->code() == kPidBoxCode)
        return false;
    // Contacts, wires and compares in columns 0..8, coils and boxes in column 9 only.
    const int type = newElem->elemType();
    if (type == ELEM_BITLOGICAL || type == ELEM_HLINE || type == ELEM_COMPARE) {
        if (oldCell->column > 8 || !oldCell->rightElem)
            return false;
    } else if (type >= ELEM_OUTPUT_FIRST) {
        if (oldCell->column != 9 || oldCell->rightElem)
            return false;
    } else if (type != ELEM_NULL) {
        return false; // a row head is never a cell of a row
    }
    // Monitor mode is checked only after the placement rule.
    if (isMonitorMode())
        return false;

    // A link of newElem that points into keepLinksOf is left as it is; every other link is
    // overwritten with oldCell's.
    const auto kept = [&](GraphIOElemBase *link) { return link && keepLinksOf.contains(link); };

    if (!kept(newElem->leftElem)) {
        GraphIOElemBase *left = oldCell->leftElem;
        newElem->leftElem = left;
        // When the left neighbour is the row head, the head's firstCell must point at the new
        // cell.
        if (left && left->elemType() == ELEM_LINEHEAD)
            static_cast<LineHeadNode *>(left)->firstCell = newElem;
        else if (left)
            left->rightElem = newElem;
    }
    if (!kept(newElem->rightElem)) {
        GraphIOElemBase *right = oldCell->rightElem;
        newElem->rightElem = right;
        if (right) {
            right->leftElem = newElem;
        } else if (LineHeadNode *head = headOf(oldCell->leftElem)) {
            head->lastCell = newElem;
        }
    }
    if (takeVertical) {
        if (!kept(newElem->upElem)) {
            newElem->upElem = oldCell->upElem;
            if (newElem->upElem)
                newElem->upElem->downElem = newElem;
        }
        if (!kept(newElem->downElem)) {
            newElem->downElem = oldCell->downElem;
            if (newElem->downElem)
                newElem->downElem->upElem = newElem;
        }
    }
    // oldCell is neither freed nor unlinked: its own pointers still name the old neighbours, and
    // the caller disposes of it.
    newElem->posX = oldCell->posX;
    newElem->posY = oldCell->posY;
    newElem->positionId = oldCell->positionId;
    newElem->column = oldCell->column;
    newElem->canvas = oldCell->canvas;
    newElem->zoom = g_zoomScale;
    return true;
}

void ZelPLCLadder::removeTrailingEmptyRows(LadNetworkNode *network)
{
    // Restacks only when at least one row went.
    if (dropTrailingEmptyRows(network))
        restackAfter(m_networks.indexOf(network));
}

bool ZelPLCLadder::dropTrailingEmptyRows(LadNetworkNode *network)
{
    if (!network)
        return false;
    bool removed = false;
    // Stops at the first row, so a network always keeps one row. Trailing rows count as empty even
    // when they carry vertical links.
    while (network->lastRow && network->lastRow != network->firstRow
           && rowIsEmpty(network->lastRow, false)) {
        LineHeadNode *row = network->removeRowAt(network->lastRow->rowNumber);
        // A refused removal ends the loop; otherwise the same last row would be tried forever.
        if (!row)
            break;
        // The row leaves `detached` before it is deleted.
        detached.dropRow(row);
        deleteTakenRow(row);
        removed = true;
    }
    return removed;
}

void ZelPLCLadder::removeEmptyRows(LadNetworkNode *network)
{
    if (!network)
        return;
    bool removed = false;
    for (LineHeadNode *row = network->firstRow; row;) {
        // The next row is read first, because this one may be deleted below.
        LineHeadNode *next = row->nextRow;
        // The firstRow != lastRow test keeps the network's final remaining row.
        if (network->firstRow != network->lastRow && rowIsEmpty(row, true)) {
            if (LineHeadNode *taken = network->removeRowAt(row->rowNumber)) {
                detached.dropRow(taken);
                deleteTakenRow(taken);
                removed = true;
            }
        }
        row = next;
    }
    if (removed)
        restackAfter(m_networks.indexOf(network));
}
