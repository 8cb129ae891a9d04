#pragma once
// Expression tree of a reduced network graph and its emission as instruction-list records.
// One root per output node; a graph node reached from several parents becomes one shared tree
// node, which the emission keeps on the stack with MPS/MRD/MPP when a junction or an
// INV/MEP/MEF needs it again. The tree owns its nodes; it does not refer to the graph or the
// cells once built.

#include <QList>
#include <QVarLengthArray>
#include <QVector>

#include "common/GraphIOElemVar.h"
#include "ladder/OrderItem.h"

class ExpGraph;
class ExpGraphNode;

// Tree node kinds (ExpTreeNode::kind).
enum : int {
    TREE_AND = 0,
    TREE_OR = 1,
    TREE_OUTPUT = 2,
    TREE_LOAD = 3,
    TREE_SPECIAL = 4
};

class ExpTreeNode
{
public:
    // Copies the instruction code and the operands of a cell node; a junction passes null.
    explicit ExpTreeNode(const ExpGraphNode *graphNode = nullptr);
    virtual ~ExpTreeNode();
    ExpTreeNode(const ExpTreeNode &) = delete;
    ExpTreeNode &operator=(const ExpTreeNode &) = delete;
    // Made and freed by the thousand at every compile: kept in a pool.
    static void *operator new(std::size_t size);
    static void operator delete(void *p, std::size_t size);

    virtual int kind() const { return nodeKind; }

    qint32 visitCount = 0;   // times the emission reached the node
    bool pushed = false;     // an MPS for the node is open
    ExpTreeNode *left = nullptr;
    ExpTreeNode *right = nullptr;
    QVarLengthArray<ExpTreeNode *, 2> parents; // in the order they were built; several: shared
    qint32 instrCode = 0;
    QVector<stGraphIOElemVar> operands;
    qint32 nodeKind = TREE_LOAD;
    qint32 opcode = 0;       // 0 for junctions
};

class ExpTreeAndNode : public ExpTreeNode
{
public:
    ExpTreeAndNode();
};

class ExpTreeOrNode : public ExpTreeNode
{
public:
    ExpTreeOrNode();
};

// Output cell: its opcode as an output.
class ExpTreeOutNode : public ExpTreeNode
{
public:
    explicit ExpTreeOutNode(const ExpGraphNode *graphNode);
};

// Contact, compare contact or INV/MEP/MEF: its opcode for the position it is built in
// (IL_LOAD, IL_SERIES or IL_PARALLEL).
class ExpTreeLdNode : public ExpTreeNode
{
public:
    ExpTreeLdNode(const ExpGraphNode *graphNode, int position);
};

// Kept for completeness of the node family; the build never makes one.
class ExpTreeSpecialNode : public ExpTreeNode
{
public:
    explicit ExpTreeSpecialNode(const ExpGraphNode *graphNode);
};

class ExpTree
{
public:
    // Builds the tree of a reduced graph (one root per output, in output order).
    explicit ExpTree(ExpGraph *graph);
    // Deletes the nodes.
    ~ExpTree();
    ExpTree(const ExpTree &) = delete;
    ExpTree &operator=(const ExpTree &) = delete;

    // Deletes every node; the tree is empty afterwards.
    void clear();
    // The node for graph node g built in a position (IL_LOAD, IL_SERIES, IL_PARALLEL, or
    // IL_OUTPUT for a root); a node met again is shared.
    ExpTreeNode *buildNode(ExpGraphNode *g, int position);
    // Appends the records of node t to list, once per parent reaching it (the first time its
    // subtree and its instruction, later MRD or MPP). Not called emit: Qt reserves that word.
    void emitNode(QVector<stOrderItem> *list, ExpTreeNode *t);

    // While the tree is built, each graph node keeps the tree node made from it
    // (ExpGraphNode::treeNode); the build clears them at its end.
    QList<ExpTreeNode *> roots;
    QList<ExpTreeNode *> nodes; // owned, in creation order
};
