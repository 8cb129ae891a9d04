#pragma once
// Drawing of the output trees of the instruction-list back-conversion into a network's grid: a
// recursive walk with a cursor (row, column) kept in a layout state that the trees of one
// network share; one cell per leaf at the cursor, wires in the gaps, vertical links joining
// parallel branches, and each leaf's place recorded in the node. Also the measures of a tree,
// the cell for an instruction-list opcode and the free row and column queries.
// GUI thread only; the state is process-wide scratch state.

#include <QVector>
#include <QtGlobal>

#include "common/GraphIOElemVar.h"

class BTreeNode;
class GraphIOElemBase;
class LadNetworkNode;
class LayoutPlan;

struct BranchPoint
{
    quint32 row = 0;
    quint32 column = 0;
};

struct TreeLayoutState
{
    quint32 cursorRow = 0;         // row of the next leaf
    quint32 cursorColumn = 0;      // column of the next leaf
    quint32 deepestRow = 0;        // deepest row a finished series part reached
    QVector<BranchPoint> branchStack; // branch points opened by MPS
    bool mppFlag = false;          // an MPP leaf popped a branch point
    quint32 savedOutputColumn = 9; // column where the last output's wires started; kept across networks
};

extern TreeLayoutState g_treeLayout;

// Everything but savedOutputColumn back to its start (done before each network's layout).
void resetTreeLayout();
// Also savedOutputColumn, for tests (the program never resets it).
void resetTreeLayoutForTests();

void pushBranchPoint(BranchPoint point);
// The top branch point, removed; (0, 0) when the stack is empty.
BranchPoint popBranchPoint();

// Lays the subtree out at the cursor. nextIsBranch: the network's next tree begins with an MRD
// or MPP leaf.
void layoutTree(LadNetworkNode *network, BTreeNode *node, bool nextIsBranch);
// Draws the trees of a network in order, from a fresh layout state, into the network's rows or
// into a plan of them (which makes no cell and draws exactly what the rows would get).
void layoutTrees(LadNetworkNode *network, const QVector<BTreeNode *> &trees);
void layoutTrees(LayoutPlan *plan, const QVector<BTreeNode *> &trees);
// Puts the leaf's cell into row, column; null when no cell was made (no such cell, an opcode
// without a cell, or a place the grid refuses; the refused cell is deleted).
GraphIOElemBase *placeTreeLeaf(LadNetworkNode *network, BTreeNode *leaf, quint16 row,
                               quint16 column);
// A new unplaced cell for an instruction-list opcode; null when no cell stands for it.
GraphIOElemBase *createElementForOpcode(LadNetworkNode *network, int opcode);
// The ladder code of that cell; 0 when no cell stands for the opcode.
quint32 cellCodeOfOpcode(int opcode);
// The operands a new cell for the opcode starts with (empty when no cell stands for it).
const QVector<stGraphIOElemVar> &startOperandsOf(int opcode);
quint32 treeRowSpan(LadNetworkNode *network, BTreeNode *node);
quint32 treeColumnSpan(LadNetworkNode *network, BTreeNode *node);
// Raises *maxRow and *maxColumn to the largest recorded place of the leaves below node.
void placedExtent(LadNetworkNode *network, BTreeNode *node, quint32 *maxRow, quint32 *maxColumn);
// From row on, the first row whose cells from column on are all empty; 0 past the last row.
quint16 firstFreeRow(LadNetworkNode *network, quint16 row, quint16 column);
// Column where an output branch may leave row: see the walk in the source; -1 for none.
qint32 freeColumnAbove(LadNetworkNode *network, quint16 row, quint16 column);

// The first leaf met going down the left children from node itself; null when none.
BTreeNode *leftmostLeafFrom(BTreeNode *node);
// Frees node and every node below it.
void deleteTreeNodes(BTreeNode *node);
