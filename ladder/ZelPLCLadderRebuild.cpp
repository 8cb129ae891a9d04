// Back from the instruction list to ladder: each network's records are read by a small stack
// machine into one tree per output, and the trees are drawn again into the network's rows.

#include "ladder/ZelPLCLadder.h"

#include <algorithm>

#include "ladder/BTreeNode.h"
#include "ladder/BitCells.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LayoutPlan.h"
#include "ladder/LineHeadNode.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/TreeLayout.h"

namespace {

constexpr quint32 kNetworkStartOpcode = 144;
constexpr quint32 kNetworkEnd = 145;

enum OpcodeClass { LoadClass, BlockClass, ParallelClass, OutputClass, SeriesClass };

OpcodeClass classOf(quint32 op)
{
    switch (op) {
    case 1: case 2: case 7: case 8: case 13: case 14: case 22: case 23:
        return LoadClass;
    case 19: case 20:
        return BlockClass;
    case 5: case 6: case 11: case 12: case 17: case 18:
        return ParallelClass;
    default:
        break;
    }
    // Compares: 27 + 3k load, 28 + 3k series, 29 + 3k parallel.
    if (op >= 27 && op <= 80) {
        const quint32 position = (op - 27) % 3;
        if (position == 0)
            return LoadClass;
        if (position == 2)
            return ParallelClass;
        return SeriesClass;
    }
    if (op >= 81 && op <= 243)
        return OutputClass;
    return SeriesClass;
}

BTreeNode *leafOf(quint32 kind, const stOrderItem &item)
{
    auto *leaf = new BTreeNode(kind, nullptr, item.opcode);
    leaf->nodeOperands = item.operands;
    return leaf;
}

BTreeNode *junction(quint32 kind, quint32 code, BTreeNode *left, BTreeNode *right)
{
    auto *j = new BTreeNode(kind, nullptr, code);
    j->left = left;
    j->right = right;
    left->side = BTREE_LEFT;
    right->side = BTREE_RIGHT;
    return j;
}

void discardStack(QVector<BTreeNode *> *stack)
{
    for (BTreeNode *n : std::as_const(*stack))
        deleteTreeNodes(n);
    stack->clear();
}

// Puts an empty cell into cell's place in its row, whatever the cell is (a PID box too: the
// list carries its instruction, and a box kept here would push another output out of its row).
GraphIOElemBase *emptyInPlaceOf(LineHeadNode *row, GraphIOElemBase *cell)
{
    auto *empty = new NullElem(QString(), cell->posX, cell->posY, row->canvas);
    empty->leftElem = cell->leftElem;
    empty->rightElem = cell->rightElem;
    if (row->firstCell == cell)
        row->firstCell = empty;
    else if (cell->leftElem)
        cell->leftElem->rightElem = empty;
    if (row->lastCell == cell)
        row->lastCell = empty;
    if (cell->rightElem)
        cell->rightElem->leftElem = empty;
    empty->positionId = cell->positionId;
    empty->column = cell->column;
    empty->canvas = cell->canvas;
    return empty;
}

// Leaves rows rows (at least one) of empty cells without vertical links. The network comes out
// as removing every row but the last, emptying that one and appending the others would leave
// it, but the rows kept are emptied in place: only the cells that are not empty are made anew.
void clearToRows(LadNetworkNode *net, int rows)
{
    int count = net->rowCount();
    for (; count > std::max(rows, 1); --count)
        deleteTakenRow(net->removeRowAt(net->lastRow->rowNumber));
    for (LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell;) {
            GraphIOElemBase *next = cell->rightElem;
            if (cell->elemType() != ELEM_NULL) {
                emptyInPlaceOf(row, cell);
                deleteTakenCell(cell);
            }
            cell = next;
        }
        for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
            unlinkVertical(cell);
    }
    for (; count < rows; ++count)
        net->appendRowAfter(net->lastRow->rowNumber);
}

// Index of the end marker of the network whose records start at start, as buildTrees finds it;
// start itself when the list ends without one.
int networkEndOf(const QVector<stOrderItem> &list, int start)
{
    for (int i = start; i < list.size(); ++i) {
        if (list.at(i).opcode == kNetworkEnd)
            return i;
    }
    return start;
}

} // namespace

void LadNetworkNode::buildTrees(const QVector<stOrderItem> &list, int start, int *end)
{
    // Results still open; its room is kept from network to network.
    thread_local QVector<BTreeNode *> stack;
    stack.clear();
    *end = start;
    int i = start;
    for (; i >= 0 && i < list.size() && list.at(i).opcode != kNetworkEnd; ++i) {
        const stOrderItem &item = list.at(i);
        switch (classOf(item.opcode)) {
        case LoadClass:
            stack.append(leafOf(BTREE_CONTACT, item));
            break;
        case BlockClass:
            // With fewer than two open results the instruction is ignored.
            if (stack.size() >= 2) {
                BTreeNode *right = stack.takeLast();
                BTreeNode *left = stack.takeLast();
                const bool orb = item.opcode == 19;
                stack.append(junction(orb ? BTREE_PARALLEL : BTREE_SERIES, item.opcode, left, right));
            }
            break;
        case ParallelClass: {
            BTreeNode *leaf = leafOf(BTREE_CONTACT, item);
            stack.append(stack.isEmpty() ? leaf
                                         : junction(BTREE_PARALLEL, item.opcode, stack.takeLast(), leaf));
            break;
        }
        case OutputClass: {
            BTreeNode *leaf = leafOf(BTREE_OUTPUT, item);
            trees.append(stack.isEmpty() ? leaf
                                         : junction(BTREE_SERIES, item.opcode, stack.takeLast(), leaf));
            discardStack(&stack);
            break;
        }
        case SeriesClass: {
            BTreeNode *leaf = leafOf(BTREE_CONTACT, item);
            stack.append(stack.isEmpty() ? leaf
                                         : junction(BTREE_SERIES, item.opcode, stack.takeLast(), leaf));
            break;
        }
        }
    }
    if (i >= 0 && i < list.size())
        *end = i;
    // Results after the last output belong to no tree.
    discardStack(&stack);
}

namespace {
bool g_keepDrawnNetworks = true;
}

void setKeepDrawnNetworks(bool keep)
{
    g_keepDrawnNetworks = keep;
}

bool ZelPLCLadder::drawTrees(LadNetworkNode *net, LayoutPlan *plan)
{
    quint32 rows = 0;
    for (BTreeNode *tree : std::as_const(net->trees))
        rows += treeRowSpan(net, tree);
    rows = std::max(rows, quint32(net->trees.size()));
    const int needed = int(std::min(rows, quint32(kMaxNetworkRows)));
    if (plan) {
        plan->reset(needed);
        ::layoutTrees(plan, net->trees);
        plan->dropTrailingEmptyRows();
        bool placed = false;
        if (plan->settleIfDrawn(net, &placed))
            return placed;
    }
    clearToRows(net, needed);
    net->layoutTrees();
    dropTrailingEmptyRows(net);
    return false;
}

void ZelPLCLadder::stackBelow(int n, bool placed)
{
    const LadNetworkNode *prev = m_networks.at(n - 1);
    LadNetworkNode *net = m_networks.at(n);
    const int y = prev->y + prev->height;
    if (!placed || net->x != prev->x || net->y != y)
        net->setPosition(prev->x, y);
}

void LadNetworkNode::layoutTrees()
{
    ::layoutTrees(this, trees);
}

void ZelPLCLadder::rebuildFromInstructionList()
{
    const QVector<stOrderItem> list = instructionList;
    for (LadNetworkNode *net : std::as_const(m_networks))
        net->clearReverseTrees();
    if (list.isEmpty())
        return;
    // The cells the check and the compile named are about to go.
    g_errorElem = nullptr;
    g_tableElems.clear();

    // Where the records of each network start (-1: the network has no start marker), adding
    // the networks the list has more of.
    QVector<int> starts(m_networks.size(), -1);
    int k = 0;
    bool refused = false; // the limit box is shown once per rebuild
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).opcode != kNetworkStartOpcode)
            continue;
        if (networkCount <= k && !refused)
            refused = !appendNetwork();
        if (k < m_networks.size()) {
            starts.resize(m_networks.size(), -1);
            starts[k] = i + 1;
            i = networkEndOf(list, i + 1);
        }
        ++k;
    }

    // Each network's trees are read, drawn and freed before the next network's are read: the
    // nodes of one network at a time are all a compile needs. Most networks come out of a
    // compile drawn as they went in: the layout is worked out on a plan first, and a network
    // already drawn exactly so keeps its cells. Every network but the first then stands right
    // below the one before it (each moved by its own change in height, stacked once).
    LayoutPlan plan;
    // In monitor mode the grid refuses every cell the layout makes: no plan foresees that.
    const bool planned = g_keepDrawnNetworks && !isMonitorMode();
    int n = 0;
    for (; n < m_networks.size(); ++n) {
        LadNetworkNode *net = m_networks.at(n);
        if (!net->firstRow)
            break;
        if (starts.at(n) >= 0) {
            int end = starts.at(n);
            net->buildTrees(list, starts.at(n), &end);
        }
        const bool placed = drawTrees(net, planned ? &plan : nullptr);
        net->clearReverseTrees();
        net->trees = QVector<BTreeNode *>();
        if (n > 0)
            stackBelow(n, placed);
    }
    for (n = std::max(n, 1); n < m_networks.size(); ++n)
        stackBelow(n, false);
}
