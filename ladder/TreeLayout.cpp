/*
 * Lays binary trees of series and parallel junctions out onto a network's grid of rows and
 * columns, or onto a LayoutPlan that records the same operations without making cells.
 * layoutAllTrees handles one network's trees in order: before each tree it moves the cursor to
 * where that tree joins the trees already placed, adding wires and vertical links. layoutSubtree
 * then walks the tree left, node, right, moving the cursor shared in g_treeLayout and placing each
 * leaf. kMps leaves push branch points onto branchStack, which later trees starting with kMrd or
 * kMpp return to. Column spans are cached per tree in g_columnSpans while a tree is laid out.
 */
#include "ladder/TreeLayout.h"

#include <QHash>

#include <algorithm>
#include <memory>

#include "ladder/BTreeNode.h"
#include "ladder/CellStream.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LayoutPlan.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OpcodeTable.h"
#include "ladder/OperandSetup.h"
#include "ladder/ZelPLCLadder.h"

// Cursor and branch state shared by every layout call. layoutAllTrees resets it, while layoutTree
// continues from wherever it stands.
TreeLayoutState g_treeLayout;

namespace {

// The layout asks every node for its output-position opcode.
constexpr int kLayoutPosition = IL_OUTPUT;
constexpr int kMps = 21;
constexpr int kMrd = 22;
constexpr int kMpp = 23;

// A null node gives IL_NONE.
int opcodeOf(const BTreeNode *node)
{
    return node ? node->opcode(kLayoutPosition) : IL_NONE;
}

bool isLeaf(const BTreeNode *node)
{
    return node && !node->isJunction();
}

GraphIOElemBase *gridCell(LadNetworkNode *network, int row, int column)
{
    // A null network or a missing row gives null.
    const LineHeadNode *r = network ? network->rowAt(row) : nullptr;
    return r ? r->cellAt(column) : nullptr;
}

// Type codes that make a cell of their class for an opcode.
bool makesCell(int type)
{
    // Only these types make a cell; cellCodeOfOpcode maps every other opcode to 0.
    switch (type) {
    case ELEM_BITLOGICAL: case ELEM_COMPARE: case ELEM_COIL:
    case ELEM_TRANSFORM: case ELEM_LOGICOP: case ELEM_MOVE: case ELEM_FLOAT:
    case ELEM_INTARITH: case ELEM_TIMER: case ELEM_COUNTER: case ELEM_PRGCTRL:
    case ELEM_SHIFT: case ELEM_INTERRUPT: case ELEM_RTC: case ELEM_MBUS: case ELEM_PID:
    case ELEM_PULOUT: case ELEM_HCOUNT: case ELEM_ASSIST: case ELEM_FREEDOM:
        return true;
    default:
        return false;
    }
}

// The largest recorded place of the leaves below a node (placedExtent's result), handed up by
// the layout walk as it places them: asking placedExtent at every junction walked the whole
// left part again, quadratic in a tall network.
struct Extent
{
    quint32 maxRow = 0;
    quint32 maxColumn = 0;

    // Takes the larger value of each part, so {3, 2} raised by {1, 5} gives {3, 5}.
    void raise(const Extent &other)
    {
        maxRow = std::max(maxRow, other.maxRow);
        maxColumn = std::max(maxColumn, other.maxColumn);
    }
};

// Column spans of the trees being laid out, each computed once (the trees do not change while
// they are laid out); null outside a layout.
QHash<const BTreeNode *, quint32> *g_columnSpans = nullptr;

// The grids a layout draws into, with one set of operations: a network's own rows, and a plan
// of them (LayoutPlan) that makes no cell.
struct NetworkGrid
{
    // Forwards each operation to the network. spanNetwork hands the network to treeColumnSpan,
    // where PlanGrid hands null.
    LadNetworkNode *network;

    void fillWires(int r, int c, quint16 count) { network->fillWires(r, c, count); }
    void linkDownCount(int r, int c, quint16 count) { network->linkDownCount(r, c, count); }
    void addVLink(int r, int c, quint16 lastRow) { network->addVLink(r, c, lastRow); }
    void placeLeaf(BTreeNode *leaf, quint16 r, quint16 c) { placeTreeLeaf(network, leaf, r, c); }
    quint16 firstFreeRow(quint16 r, quint16 c) const { return ::firstFreeRow(network, r, c); }
    qint32 freeColumnAbove(quint16 r, quint16 c) const { return ::freeColumnAbove(network, r, c); }
    LadNetworkNode *spanNetwork() const { return network; }
};

struct PlanGrid
{
    LayoutPlan *plan;

    void fillWires(int r, int c, quint16 count) { plan->fillWires(r, c, count); }
    void linkDownCount(int r, int c, quint16 count) { plan->linkDownCount(r, c, count); }
    void addVLink(int r, int c, quint16 lastRow) { plan->addVLink(r, c, lastRow); }
    void placeLeaf(BTreeNode *leaf, quint16 r, quint16 c) { plan->placeLeaf(leaf, r, c); }
    quint16 firstFreeRow(quint16 r, quint16 c) const { return plan->firstFreeRow(r, c); }
    qint32 freeColumnAbove(quint16 r, quint16 c) const { return plan->freeColumnAbove(r, c); }
    LadNetworkNode *spanNetwork() const { return nullptr; }
};

// Runs after the left part is placed and before the right part. It moves the cursor past the left
// part's widest column, one column further unless the left part is kMps, and back to the row of
// the left part's leftmost leaf. The lowest row reached is kept in deepestRow. A left part that is
// kMrd or kMpp leaves the cursor as it is. For example, left leaves at columns 0 to 2 of row 0 put
// the right part at row 0, column 3.
template <class Grid>
void layoutSeries(Grid &, BTreeNode *t, const Extent &leftExtent)
{
    TreeLayoutState &s = g_treeLayout;
    BTreeNode *left = t->left;
    const int leftOp = opcodeOf(left);
    if (!left || leftOp == kMrd || leftOp == kMpp)
        return;
    const quint32 maxColumn = leftExtent.maxColumn;
    s.cursorColumn = std::max(s.cursorColumn, maxColumn);
    if (leftOp != kMps)
        s.cursorColumn += 1;
    BTreeNode *leaf = leftmostLeafFrom(left);
    if (!leaf)
        return;
    s.deepestRow = std::max(s.deepestRow, s.cursorRow);
    s.cursorRow = quint32(leaf->row);
}

// Runs between the upper (left) branch and the lower (right) one. For example, if the upper
// branch's leaves sit on row 0 at columns 2 to 4, row 1 gets wires at columns 2 to 4. With a leaf
// below, down links of one row are added at columns 2 and 5, and the cursor moves to row 1, column
// 2, under the branch's start.
template <class Grid>
void layoutParallel(Grid &grid, BTreeNode *t, const Extent &leftExtent)
{
    TreeLayoutState &s = g_treeLayout;
    const BTreeNode *first = leftmostLeafFrom(t);
    const quint32 startRow = first ? quint32(first->row) : 0;
    const quint32 startColumn = first ? quint32(first->column) : 0;
    const quint32 maxRow = leftExtent.maxRow;
    const quint32 maxColumn = leftExtent.maxColumn;
    // The row below the upper branch gets wires across the upper branch's width.
    if (maxColumn >= startColumn)
        grid.fillWires(int(maxRow + 1), int(startColumn), quint16(maxColumn + 1 - startColumn));
    // count is zero when the upper branch ends above its start row, which avoids an unsigned wrap.
    const quint16 count = maxRow >= startRow ? quint16(maxRow + 1 - startRow) : 0;
    if (isLeaf(t->right)) {
        if (maxRow >= startRow) {
            // No down link is made at column 0.
            if (startColumn != 0)
                grid.linkDownCount(int(startRow), int(startColumn), count);
            grid.linkDownCount(int(startRow), int(maxColumn + 1), count);
        }
    } else if (t->right) {
        const quint32 rowAtStart = s.cursorRow;
        // The branches join at w: their wider span plus the start column. The start row is wired
        // across from the cursor up to w.
        const quint32 w = std::max(treeColumnSpan(grid.spanNetwork(), t->left),
                                   treeColumnSpan(grid.spanNetwork(), t->right)) + startColumn;
        if (w > s.cursorColumn + 1)
            grid.fillWires(int(startRow), int(s.cursorColumn + 1),
                               quint16(w - s.cursorColumn - 1));
        if (startColumn != 0)
            grid.linkDownCount(int(startRow), int(startColumn), count);
        grid.linkDownCount(int(startRow), int(w), count);
        // If the upper branch reached below the row the cursor had on entry, a vertical link is
        // also made at w on its deepest row.
        if (rowAtStart < maxRow)
            grid.addVLink(int(maxRow), int(w), 0);
    }
    s.cursorRow = std::max(maxRow, s.cursorRow) + 1;
    s.cursorColumn = startColumn;
}

// Places one leaf at the cursor. An output leaf first gets wires from the cursor up to column 9
// and sits at column 9. For example, cursor column 3 gives wires at columns 3 to 8.
// savedOutputColumn keeps the column the output's condition ended at, for a later kMpp tree to
// return to. kMps pushes the cursor as a branch point. kMpp pops one and sets mppFlag, but only
// when the stack is not empty.
template <class Grid>
void layoutLeaf(Grid &grid, BTreeNode *t, bool nextIsBranch)
{
    TreeLayoutState &s = g_treeLayout;
    const bool output = t->kind == BTREE_OUTPUT;
    if (output) {
        if (s.cursorColumn < 9)
            grid.fillWires(int(s.cursorRow), int(s.cursorColumn), quint16(9 - s.cursorColumn));
        s.savedOutputColumn = s.cursorColumn;
        s.cursorColumn = 9;
    }
    switch (opcodeOf(t)) {
    case kMrd:
        s.mppFlag = false;
        break;
    case kMpp:
        if (!s.branchStack.isEmpty()) {
            s.mppFlag = true;
            s.branchStack.removeLast();
        }
        break;
    case kMps:
        pushBranchPoint({s.cursorRow, s.cursorColumn});
        break;
    default:
        break;
    }
    grid.placeLeaf(t, quint16(s.cursorRow), quint16(s.cursorColumn));
    // After an output, the cursor moves one row down when no branch tree follows or nothing deeper
    // was reached. Otherwise it moves below the deepest row when no branch point is left, or else
    // to the first free row below, at the last branch point's column.
    if (output) {
        if (!nextIsBranch || s.deepestRow <= s.cursorRow)
            s.cursorRow += 1;
        else if (s.branchStack.isEmpty())
            s.cursorRow = s.deepestRow + 1;
        else
            s.cursorRow = grid.firstFreeRow(quint16(s.cursorRow + 1),
                                       quint16(s.branchStack.last().column));
    }
    // The leaf records the cursor as it stands now, which for an output is after the move above.
    t->row = qint32(s.cursorRow);
    t->column = qint32(s.cursorColumn);
}

// Lays the subtree out; returns the extent of its leaves as placed.
template <class Grid>
Extent layoutSubtree(Grid &grid, BTreeNode *node, bool nextIsBranch)
{
    Extent extent;
    if (!node)
        return extent;
    // The left part goes first, so the junction handlers see its extent and the cursor it leaves.
    const Extent left = layoutSubtree(grid, node->left, nextIsBranch);
    if (node->kind == BTREE_SERIES)
        layoutSeries(grid, node, left);
    else if (node->kind == BTREE_PARALLEL)
        layoutParallel(grid, node, left);
    else if (!node->isJunction())
        layoutLeaf(grid, node, nextIsBranch);
    const Extent right = layoutSubtree(grid, node->right, nextIsBranch);
    // A junction's extent covers both children, and a leaf's extent is its own recorded place.
    if (node->isJunction()) {
        extent.raise(left);
        extent.raise(right);
    } else {
        extent.maxRow = quint32(node->row);
        extent.maxColumn = quint32(node->column);
    }
    return extent;
}

} // namespace

// savedOutputColumn is kept as it was.
void resetTreeLayout()
{
    TreeLayoutState &s = g_treeLayout;
    s.cursorRow = 0;
    s.cursorColumn = 0;
    s.deepestRow = 0;
    s.branchStack.clear();
    s.mppFlag = false;
}

void resetTreeLayoutForTests()
{
    resetTreeLayout();
    g_treeLayout.savedOutputColumn = 9;
}

void pushBranchPoint(BranchPoint point)
{
    g_treeLayout.branchStack.append(point);
}

BranchPoint popBranchPoint()
{
    // An empty stack gives a default BranchPoint.
    return g_treeLayout.branchStack.isEmpty() ? BranchPoint() : g_treeLayout.branchStack.takeLast();
}

namespace {

// Lays one tree out with its column spans computed once.
template <class Grid>
void layoutOneTree(Grid &grid, BTreeNode *node, bool nextIsBranch)
{
    // Only the outermost call installs a cache; nested calls reuse it. The pointer is put back
    // before returning, so it never outlives the local hash.
    QHash<const BTreeNode *, quint32> spans;
    QHash<const BTreeNode *, quint32> *outer = g_columnSpans;
    if (!outer)
        g_columnSpans = &spans;
    layoutSubtree(grid, node, nextIsBranch);
    g_columnSpans = outer;
}

// The tree starts a further branch off the shared condition: its leftmost leaf is MRD or MPP.
bool startsBranch(BTreeNode *tree)
{
    // This looks at the leftmost leaf of the tree's left part. A null tree gives false.
    const BTreeNode *leaf = tree ? leftmostLeafFrom(tree->left) : nullptr;
    const int op = leaf ? leaf->opcode(IL_OUTPUT) : IL_NONE;
    return op == kMrd || op == kMpp;
}

template <class Grid>
void layoutAllTrees(Grid &grid, const QVector<BTreeNode *> &trees)
{
    resetTreeLayout();
    TreeLayoutState &s = g_treeLayout;
    // Shared width: the widest further output of the first tree's condition.
    quint32 width = 0;
    // Trees that follow the first tree, up to the first tree that starts a branch, share one
    // width: the widest of them.
    for (int t = 1; t < trees.size() && !startsBranch(trees.at(t)); ++t)
        width = std::max(width, treeColumnSpan(grid.spanNetwork(), trees.at(t)));
    for (int t = 0; t < trees.size(); ++t) {
        BTreeNode *tree = trees.at(t);
        // A branch tree goes back to the column of the last branch point and links down from it to
        // the current row. The point stays on the stack, because only a kMpp leaf pops it.
        if (startsBranch(tree)) {
            s.mppFlag = false;
            if (!s.branchStack.isEmpty()) {
                const BranchPoint top = s.branchStack.last();
                s.cursorColumn = top.column;
                grid.addVLink(int(top.row), int(top.column), quint16(s.cursorRow));
            }
        } else if (!s.mppFlag && s.cursorRow != 0) {
            quint32 c = 9;
            if (width < 1)
                width = 1;
            else
                c = width >= 10 ? 0 : 10 - width;
            const qint32 f = grid.freeColumnAbove(quint16(s.cursorRow - 1), quint16(c));
            quint32 link = c;
            if (f >= 0 && quint32(f) < c) {
                grid.fillWires(int(s.cursorRow), f, quint16(c - quint32(f)));
                link = quint32(f);
            }
            s.cursorColumn = link;
            grid.addVLink(int(s.cursorRow - 1), int(link), 0);
        } else if (s.mppFlag) {
            s.cursorColumn = s.savedOutputColumn;
            grid.addVLink(int(s.cursorRow - 1), int(s.cursorColumn), 0);
        }
        // This tells layoutLeaf where to send the cursor after the tree's output.
        const bool nextIsBranch = t + 1 < trees.size() && startsBranch(trees.at(t + 1));
        if (tree)
            layoutOneTree(grid, tree, nextIsBranch);
    }
}

} // namespace

void layoutTree(LadNetworkNode *network, BTreeNode *node, bool nextIsBranch)
{
    if (!node || !network)
        return;
    NetworkGrid grid{network};
    layoutOneTree(grid, node, nextIsBranch);
}

void layoutTrees(LadNetworkNode *network, const QVector<BTreeNode *> &trees)
{
    if (!network)
        return;
    NetworkGrid grid{network};
    layoutAllTrees(grid, trees);
}

void layoutTrees(LayoutPlan *plan, const QVector<BTreeNode *> &trees)
{
    if (!plan)
        return;
    PlanGrid grid{plan};
    layoutAllTrees(grid, trees);
}

// Replaces the grid cell at (row, column) with a new cell for the leaf's opcode. It returns null,
// and changes nothing, when there is no cell at that place, no leaf, or no cell for the opcode. It
// also returns null when replaceCell fails, after deleting the new cell.
GraphIOElemBase *placeTreeLeaf(LadNetworkNode *network, BTreeNode *leaf, quint16 row,
                               quint16 column)
{
    GraphIOElemBase *old = gridCell(network, row, column);
    if (!old || !leaf)
        return nullptr;
    GraphIOElemBase *cell = createElementForOpcode(network, leaf->opcode(kLayoutPosition));
    if (!cell)
        return nullptr;
    if (!ZelPLCLadder::replaceCell(cell, old, true)) {
        delete cell;
        return nullptr;
    }
    // Nothing holds the grid's former cell any more.
    old->upElem = old->downElem = nullptr;
    deleteTakenCell(old);
    QVector<stGraphIOElemVar> ops = leaf->operands();
    const QVector<stGraphIOElemVar> &defaults = cell->elemVars;
    // Each operand present in both lists takes the new cell's default width. Operands beyond the
    // defaults keep their own.
    for (int i = 0; i < ops.size() && i < defaults.size(); ++i) {
        if (ops.at(i).nWidth != defaults.at(i).nWidth)
            ops[i].nWidth = defaults.at(i).nWidth;
    }
    // What setOperands does, without keeping a second copy that the normalising would copy.
    cell->elemVars = std::move(ops);
    normaliseOperands(cell->code(), cell->elemVars);
    return cell;
}

quint32 cellCodeOfOpcode(int opcode)
{
    // Opcodes outside 0..243 give 0, as do opcodes whose type makes no cell.
    if (opcode < 0 || opcode > 243)
        return 0;
    const quint32 code = ladderCodeOfOpcode(opcode);
    return makesCell(typeCodeOf(int(code))) ? code : 0;
}

GraphIOElemBase *createElementForOpcode(LadNetworkNode *network, int opcode)
{
    const quint32 code = cellCodeOfOpcode(opcode);
    if (!code)
        return nullptr;
    // The cell has an empty name and row and column -1, and the caller owns it.
    return createCellForCode(int(code), QString(), -1, -1, network ? network->canvas : nullptr);
}

const QVector<stGraphIOElemVar> &startOperandsOf(int opcode)
{
    struct Known
    {
        bool made = false;
        QVector<stGraphIOElemVar> operands;
    };
    // One entry per opcode, built on first use from a throwaway cell made with no network. An
    // opcode with no cell caches an empty list. The references returned stay valid for the life of
    // the program.
    static Known known[OPCODE_TABLE_SIZE];
    static const QVector<stGraphIOElemVar> none;
    // Opcodes outside the table share the empty list.
    if (opcode < 0 || opcode >= OPCODE_TABLE_SIZE)
        return none;
    Known &k = known[opcode];
    if (!k.made) {
        const std::unique_ptr<GraphIOElemBase> cell(createElementForOpcode(nullptr, opcode));
        if (cell)
            k.operands = cell->elemVars;
        k.made = true;
    }
    return k.operands;
}

quint32 treeRowSpan(LadNetworkNode *network, BTreeNode *node)
{
    if (!node)
        return 0;
    if (!node->isJunction())
        return 1;
    const quint32 l = treeRowSpan(network, node->left);
    const quint32 r = treeRowSpan(network, node->right);
    // A parallel junction stacks its rows and a series junction takes the taller side. For
    // example, (a series b) in parallel with c gives max(1, 1) + 1 = 2 rows.
    return node->kind == BTREE_PARALLEL ? l + r : std::max(l, r);
}

quint32 treeColumnSpan(LadNetworkNode *network, BTreeNode *node)
{
    if (!node)
        return 0;
    if (!node->isJunction())
        return 1;
    if (g_columnSpans) {
        const auto known = g_columnSpans->constFind(node);
        if (known != g_columnSpans->constEnd())
            return *known;
    }
    const quint32 l = treeColumnSpan(network, node->left);
    const quint32 r = treeColumnSpan(network, node->right);
    // A parallel junction is as wide as its wider branch. A series junction adds its two sides,
    // except that a left child with opcode kMps, kMrd or kMpp takes no column. So a series of a
    // and b is 2 wide, and kMps followed by b is 1 wide.
    quint32 span = std::max(l, r);
    if (node->kind != BTREE_PARALLEL) {
        const int leftOp = opcodeOf(node->left);
        span = r + ((leftOp == kMps || leftOp == kMrd || leftOp == kMpp) ? 0 : l);
    }
    if (g_columnSpans)
        g_columnSpans->insert(node, span);
    return span;
}

// Raises *maxRow and *maxColumn to the largest row and column recorded on any leaf below node.
// Callers seed both values; a null node leaves them unchanged.
void placedExtent(LadNetworkNode *network, BTreeNode *node, quint32 *maxRow, quint32 *maxColumn)
{
    if (!node)
        return;
    if (!node->isJunction()) {
        *maxRow = std::max(*maxRow, quint32(node->row));
        *maxColumn = std::max(*maxColumn, quint32(node->column));
        return;
    }
    placedExtent(network, node->left, maxRow, maxColumn);
    placedExtent(network, node->right, maxRow, maxColumn);
}

// Scans downward from row. It returns the first row that has no cell at column, or whose cells
// from column rightward are all ELEM_NULL. It returns 0 when the rows run out first.
quint16 firstFreeRow(LadNetworkNode *network, quint16 row, quint16 column)
{
    for (int r = row;; ++r) {
        const LineHeadNode *line = network ? network->rowAt(r) : nullptr;
        if (!line)
            return 0;
        const GraphIOElemBase *cell = line->cellAt(column);
        if (!cell)
            return quint16(r);
        bool empty = true;
        for (; cell && empty; cell = cell->rightElem)
            empty = cell->elemType() == ELEM_NULL;
        if (empty)
            return quint16(r);
    }
}

// Walks left from (row, column). Wires and outputs without vertical links are passed over, and one
// with a link gives its own column. Any other cell gives the column to its right, except that
// column 9 stays 9. Reaching the row head or no cell gives -1. For example, a contact at 2
// followed by wires at 3 to 7, searched from 7, gives 3.
qint32 freeColumnAbove(LadNetworkNode *network, quint16 row, quint16 column)
{
    const GraphIOElemBase *cell = gridCell(network, row, column);
    if (!cell)
        return -1;
    for (; cell; cell = cell->leftElem) {
        const int type = cell->elemType();
        if (type == ELEM_LINEHEAD)
            return -1;
        if (type == ELEM_HLINE || type >= ELEM_OUTPUT_FIRST) {
            if (cell->upElem || cell->downElem)
                return cell->column;
            continue;
        }
        return cell->column == 9 ? 9 : cell->column + 1;
    }
    return -1;
}

BTreeNode *leftmostLeafFrom(BTreeNode *node)
{
    while (node && node->isJunction())
        node = node->left;
    return node;
}

// Uses an explicit stack instead of recursion, so a deep tree does not deepen the call stack. Null
// children are skipped, and each node's children are queued before it is deleted.
void deleteTreeNodes(BTreeNode *node)
{
    QVector<BTreeNode *> pending{node};
    while (!pending.isEmpty()) {
        BTreeNode *n = pending.takeLast();
        if (!n)
            continue;
        pending.append(n->left);
        pending.append(n->right);
        delete n;
    }
}
