/*
 * Turns a reduced expression graph into a tree, and the tree into instruction-list records. The
 * constructor builds one root per graph output through buildNode. buildNode records each graph
 * node's tree node in its treeNode field and visited flag, so a graph node fed to several parents
 * becomes one shared tree node. emitNode then walks a root depth first and writes each subtree
 * once. A shared node whose parents include a junction or INV/MEP/MEF gets its later uses
 * bracketed with MPS, MRD and MPP. The tree owns every node through the nodes list; roots only
 * point into it.
 */
#include "ladder/ExpTree.h"

#include "common/OpcodeMap.h"
#include "ladder/ExpGraph.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/NodePool.h"

namespace {

// INV, MEP and MEF act on the result so far.
constexpr int OPCODE_INV = 24;
constexpr int OPCODE_MEP = 25;
constexpr int OPCODE_MEF = 26;

// A node whose result has to stand on its own on the stack: a junction or INV/MEP/MEF.
bool needsOwnResult(const ExpTreeNode *t)
{
    // Junctions keep opcode 0, so a zero opcode and the three result-acting opcodes all mark a
    // result that is combined with ORB/ANB or saved on the stack for reuse.
    return t->opcode == 0 || t->opcode == OPCODE_INV || t->opcode == OPCODE_MEP
        || t->opcode == OPCODE_MEF;
}

int cellOpcode(const ExpGraphNode *g, int position)
{
    // IL_NONE when there is no graph node or it has no cell, as for a junction; otherwise the cell
    // picks the opcode for that position.
    return g && g->cell ? g->cell->ilCode(position) : IL_NONE;
}

} // namespace

ExpTreeNode::ExpTreeNode(const ExpGraphNode *g)
{
    // A null node, as for a junction, leaves instrCode 0 and the operands empty.
    if (g) {
        instrCode = g->instrCode;
        operands = g->operands;
    }
}

ExpTreeNode::~ExpTreeNode() = default;

void *ExpTreeNode::operator new(std::size_t size)
{
    // One pool sized for ExpTreeNode; the shown subclasses declare no fields of their own.
    return NodePool<sizeof(ExpTreeNode)>::allocate(size);
}

void ExpTreeNode::operator delete(void *p, std::size_t size)
{
    NodePool<sizeof(ExpTreeNode)>::release(p, size);
}

ExpTreeAndNode::ExpTreeAndNode() { nodeKind = TREE_AND; }

ExpTreeOrNode::ExpTreeOrNode() { nodeKind = TREE_OR; }

ExpTreeOutNode::ExpTreeOutNode(const ExpGraphNode *g) : ExpTreeNode(g)
{
    nodeKind = TREE_OUTPUT;
    opcode = cellOpcode(g, IL_OUTPUT);
}

ExpTreeLdNode::ExpTreeLdNode(const ExpGraphNode *g, int position) : ExpTreeNode(g)
{
    nodeKind = TREE_LOAD;
    opcode = cellOpcode(g, position);
}

ExpTreeSpecialNode::ExpTreeSpecialNode(const ExpGraphNode *g) : ExpTreeNode(g)
{
    nodeKind = TREE_SPECIAL;
    opcode = IL_NONE;
}

ExpTree::ExpTree(ExpGraph *graph)
{
    if (!graph)
        return;
    // buildNode takes a set visited flag to mean already built, so flags left by an earlier walk
    // are cleared first; the reserve allows one tree node per graph node and output.
    graph->clearVisited();
    nodes.reserve(graph->nodes.size() + graph->outputs.size());
    roots.reserve(graph->outputs.size());
    for (ExpGraphNode *out : std::as_const(graph->outputs))
        roots.append(buildNode(out, IL_OUTPUT));
    // Drops the graph's pointers into this tree, so the graph holds none once the tree is deleted.
    for (ExpGraphNode *n : std::as_const(graph->nodes))
        n->treeNode = nullptr;
    for (ExpGraphNode *n : std::as_const(graph->outputs))
        n->treeNode = nullptr;
}

ExpTree::~ExpTree()
{
    clear();
}

void ExpTree::clear()
{
    qDeleteAll(nodes);
    nodes.clear();
    roots.clear();
}

ExpTreeNode *ExpTree::buildNode(ExpGraphNode *g, int position)
{
    if (!g)
        return nullptr;
    // Second meeting of a graph node: the same tree node is returned, and the caller adds one more
    // parent to it.
    if (g->visited)
        return g->treeNode;
    g->visited = true;
    ExpTreeNode *t;
    // Outputs are chosen by position; a node without a cell is a junction; any other cell node,
    // INV/MEP/MEF included, becomes a load node whose opcode depends on its position.
    if (position == IL_OUTPUT)
        t = new ExpTreeOutNode(g);
    else if (!g->cell)
        t = g->kind() == EXP_OR ? static_cast<ExpTreeNode *>(new ExpTreeOrNode)
                                : new ExpTreeAndNode;
    else
        t = new ExpTreeLdNode(g, position);
    nodes.append(t);
    g->treeNode = t;

    // Only the first two inputs are read; the left one always starts in load form.
    if (g->inputs.size() >= 2) {
        // The second operand of a series junction is built in AND form, of a parallel one in
        // OR form.
        const int second = g->kind() == EXP_OR ? IL_PARALLEL
            : g->kind() == EXP_AND             ? IL_SERIES
                                               : IL_LOAD;
        t->left = buildNode(g->inputs.at(0), IL_LOAD);
        t->right = buildNode(g->inputs.at(1), second);
        if (t->left)
            t->left->parents.append(t);
        if (t->right)
            t->right->parents.append(t);
    } else if (g->inputs.size() == 1) {
        t->left = buildNode(g->inputs.at(0), IL_LOAD);
        if (t->left)
            t->left->parents.append(t);
    }
    return t;
}

void ExpTree::emitNode(QVector<stOrderItem> *list, ExpTreeNode *t)
{
    if (!t || !list)
        return;
    // Only the first reach emits the subtree and the node's own record; later reaches add only
    // stack records.
    const bool first = t->visitCount == 0;
    if (first) {
        emitNode(list, t->left);
        emitNode(list, t->right);
    }
    if (t->opcode == 0) {
        // A right operand that is a plain contact was already emitted in its AND or OR form;
        // one with a result of its own is combined here.
        if (first && t->right && needsOwnResult(t->right))
            list->append(stOrderItem{quint32(t->kind() == TREE_OR ? OPCODE_ORB : OPCODE_ANB), {}});
    } else if (first) {
        list->append(stOrderItem{quint32(t->opcode), t->operands});
    }
    // Worked case: a node with three parents, one a junction, gives MPS on the first reach, MRD on
    // the second and MPP on the third; with two such parents, MPS then MPP. When no parent needs
    // its result, nothing is pushed.
    const int c = ++t->visitCount;
    const int n = int(t->parents.size());
    if (c < n) {
        if (t->pushed) {
            list->append(stOrderItem{quint32(OPCODE_MRD), {}});
        } else {
            for (const ExpTreeNode *p : std::as_const(t->parents)) {
                if (needsOwnResult(p)) {
                    t->pushed = true;
                    list->append(stOrderItem{quint32(OPCODE_MPS), {}});
                    break;
                }
            }
        }
    } else if (c == n && t->pushed) {
        list->append(stOrderItem{quint32(OPCODE_MPP), {}});
        t->pushed = false;
    }
}
