// The expression graph and tree of a network, its instruction-list records, and the output
// trees the back-conversion leaves in it.

#include <QQueue>

#include <memory>
#include <vector>

#include "ladder/BTreeNode.h"
#include "ladder/ExpGraph.h"
#include "ladder/ExpTree.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"

namespace {

// Working lists shared by the builds of all networks (GUI thread only): the cells whose
// predecessors are still to be collected, and the nodes one predecessor walk found.
QQueue<GraphIOElemBase *> g_worklist;
QList<ExpGraphNode *> g_predecessors;
// Cells the last predecessor walk marked visited: clearing them leaves every cell of the
// network clear, as a clearVisited of the whole network would, at the cost of the walk.
QList<GraphIOElemBase *> g_walked;

// A graph given back by a network, emptied, lent to the next one: its lists keep their room.
std::unique_ptr<ExpGraph> g_spareGraph;

ExpGraph *newGraph()
{
    return g_spareGraph ? g_spareGraph.release() : new ExpGraph;
}

void deleteGraph(ExpGraph *graph)
{
    if (!graph)
        return;
    graph->clear();
    if (!g_spareGraph)
        g_spareGraph.reset(graph);
    else
        delete graph;
}

bool isContact(const GraphIOElemBase *cell)
{
    const int type = cell->elemType();
    return type == ELEM_BITLOGICAL || type == ELEM_COMPARE;
}

} // namespace

void LadNetworkNode::collectGraphNodes()
{
    g_worklist.clear();
    qsizetype rows = 0;
    for (const LineHeadNode *row = firstRow; row; row = row->nextRow)
        ++rows;
    graph->reserve(rows * 10, rows);
    for (LineHeadNode *row = firstRow; row; row = row->nextRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
            cell->setInGraph(false);
            ExpGraphNode *node = cell->expNode();
            const int type = cell->elemType();
            if (type >= ELEM_OUTPUT_FIRST) {
                g_worklist.enqueue(cell);
                graph->addOutput(node);
                cell->setInGraph(true);
            } else if (node) {
                graph->addNode(node);
            }
        }
    }
}

// Climbs the vertical line first, so the inputs of a group come out from the top row down; a
// wire's own group is expanded where the wire is met. A wire in column 0 and the row head
// stand for the left rail; an empty left neighbour ends the path.
void LadNetworkNode::collectPredecessors(GraphIOElemBase *cell)
{
    if (!cell || cell->isVisited())
        return;
    cell->setVisited(true);
    g_walked.append(cell);
    collectPredecessors(cell->upElem);
    GraphIOElemBase *left = cell->leftElem;
    if (left && isContact(left)) {
        if (!left->isInGraph() && left->column != 0)
            g_worklist.enqueue(left);
        left->setInGraph(true);
        g_predecessors.append(left->expNode());
    } else if (left && left->elemType() == ELEM_HLINE && left->column != 0) {
        collectPredecessors(left);
    }
    collectPredecessors(cell->downElem);
}

bool LadNetworkNode::buildExpression()
{
    delete tree;
    tree = nullptr;
    deleteGraph(graph);
    graph = newGraph();
    collectGraphNodes();
    clearVisited();
    g_walked.clear();
    while (!g_worklist.isEmpty()) {
        GraphIOElemBase *e = g_worklist.dequeue();
        for (GraphIOElemBase *cell : std::as_const(g_walked))
            cell->setVisited(false);
        g_walked.clear();
        g_predecessors.clear();
        collectPredecessors(e);
        ExpGraphNode *node = e->expNode();
        for (ExpGraphNode *p : std::as_const(g_predecessors))
            node->addInput(p);
    }
    g_predecessors.clear();
    for (GraphIOElemBase *cell : std::as_const(g_walked))
        cell->setVisited(false);
    g_walked.clear();
    if (!graph->simplify())
        return false;
    tree = new ExpTree(graph);
    return true;
}

void LadNetworkNode::emitInstructions(QVector<stOrderItem> *list)
{
    if (!tree)
        return;
    for (ExpTreeNode *root : std::as_const(tree->roots))
        tree->emitNode(list, root);
}

void LadNetworkNode::releaseGraph()
{
    if (!graph)
        return;
    // Every node a cell was given stands in one of the two lists, once; junctions have no cell.
    for (const QList<ExpGraphNode *> *list : {&graph->nodes, &graph->outputs}) {
        for (ExpGraphNode *node : *list) {
            GraphIOElemBase *cell = node->cell;
            if (!cell || cell->graphNode != node)
                continue;
            cell->graphNode = nullptr;
            cell->setInGraph(false);
            delete node;
        }
    }
    deleteGraph(graph);
    graph = nullptr;
}

void LadNetworkNode::releaseExpression()
{
    delete tree;
    tree = nullptr;
    // Without a graph, the cells' nodes went with it (releaseGraph).
    if (!graph)
        return;
    deleteGraph(graph);
    graph = nullptr;
    for (LineHeadNode *row = firstRow; row; row = row->nextRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
            delete cell->graphNode;
            cell->graphNode = nullptr;
            cell->setInGraph(false);
        }
    }
}

void LadNetworkNode::clearReverseTrees()
{
    if (trees.isEmpty())
        return;
    // Every node once, even one that two trees would share: a node is marked when it is first
    // gathered (its side no longer matters, it is about to go), so no set is needed.
    constexpr quint32 kGathered = 0xFFFFFFFFu;
    thread_local std::vector<BTreeNode *> pending;
    thread_local std::vector<BTreeNode *> all;
    pending.assign(trees.cbegin(), trees.cend());
    all.clear();
    while (!pending.empty()) {
        BTreeNode *n = pending.back();
        pending.pop_back();
        if (!n || n->side == kGathered)
            continue;
        n->side = kGathered;
        all.push_back(n);
        pending.push_back(n->left);
        pending.push_back(n->right);
    }
    for (BTreeNode *n : all)
        delete n;
    trees.clear();
}
