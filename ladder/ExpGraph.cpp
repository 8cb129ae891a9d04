#include "ladder/ExpGraph.h"

#include <QPair>
#include <QQueue>
#include <QSet>

#include <algorithm>
#include <iterator>

#include "ladder/GraphIOElemBase.h"

namespace {

// Snapshot of a list the loop body changes.
QList<ExpGraphNode *> snapshot(const QList<ExpGraphNode *> &list) { return list; }
QList<ExpGraphNode *> snapshot(const std::vector<ExpGraphNode *> &set)
{
    return QList<ExpGraphNode *>(set.cbegin(), set.cend());
}

} // namespace

ExpGraphNode::ExpGraphNode(GraphIOElemBase *cell) : cell(cell)
{
    if (cell) {
        instrCode = cell->code();
        operands = cell->operands();
    }
}

QString ExpGraphNode::label() const
{
    if (kind() == EXP_AND)
        return QStringLiteral("AND");
    if (kind() == EXP_OR)
        return QStringLiteral("OR");
    if (operands.isEmpty())
        return QString();
    const stGraphIOElemVar &op = operands.first();
    switch (op.eRegType) {
    case REG_X: return QString::asprintf("X%03o", unsigned(op.nAddr));
    case REG_Y: return QString::asprintf("Y%03o", unsigned(op.nAddr));
    case REG_M: return QString::asprintf("M%d", op.nAddr);
    default: return QString();
    }
}

ExpGraphNode::~ExpGraphNode() = default;

// True when the node reaches itself; false when it reaches nothing; otherwise true exactly
// when every input reaches something.
bool ExpGraphNode::reaches(const ExpGraphNode *node) const
{
    return std::binary_search(reachSet.cbegin(), reachSet.cend(), const_cast<ExpGraphNode *>(node));
}

bool ExpGraphNode::isReachable() const
{
    if (reaches(this))
        return true;
    if (reachSet.empty())
        return false;
    for (const ExpGraphNode *in : inputs)
        if (in->reachSet.empty())
            return false;
    return true;
}

bool ExpGraphNode::isUnmixed() const
{
    if (reachSet.empty() || reaches(this))
        return true;
    for (const ExpGraphNode *in : inputs)
        if (in->reachSet.empty())
            return false;
    return true;
}

void ExpGraphNode::addInput(ExpGraphNode *p)
{
    if (!p)
        return;
    inputs.append(p);
    p->outputs.append(this);
}

void ExpGraphNode::removeInput(ExpGraphNode *p)
{
    if (!p)
        return;
    inputs.removeAll(p);
    p->outputs.removeAll(this);
}

void ExpGraphNode::replaceInput(ExpGraphNode *oldNode, ExpGraphNode *newNode)
{
    if (oldNode)
        oldNode->outputs.removeAll(this);
    const qsizetype at = inputs.indexOf(oldNode);
    inputs.insert(at < 0 ? 0 : at, newNode);
    // The new node stands before every occurrence of the old one, so removing them all keeps it.
    inputs.removeAll(oldNode);
    if (newNode)
        newNode->outputs.append(this);
}

const std::vector<ExpGraphNode *> &ExpGraphNode::computeReach(quint32 round)
{
    if (visited)
        return reachSet;
    visited = true;
    reachSet.clear();
    if (targetRound == round) {
        reachSet.push_back(this);
        return reachSet;
    }
    // Sets are small and mostly empty: merged as sorted vectors, without hashing.
    static std::vector<ExpGraphNode *> merged;
    for (ExpGraphNode *in : std::as_const(inputs)) {
        const std::vector<ExpGraphNode *> &r = in->computeReach(round);
        if (r.empty())
            continue;
        if (reachSet.empty()) {
            reachSet.assign(r.cbegin(), r.cend());
            continue;
        }
        merged.clear();
        std::set_union(reachSet.cbegin(), reachSet.cend(), r.cbegin(), r.cend(),
                       std::back_inserter(merged));
        reachSet.swap(merged);
    }
    return reachSet;
}

ExpAndNode::ExpAndNode(GraphIOElemBase *cell) : ExpGraphNode(cell) { maxInputs = 2; }

ExpOrNode::ExpOrNode(GraphIOElemBase *cell) : ExpGraphNode(cell) { maxInputs = 2; }

ExpOutNode::ExpOutNode(GraphIOElemBase *cell) : ExpGraphNode(cell) { maxInputs = 1; }

ExpNormalNode::ExpNormalNode(GraphIOElemBase *cell) : ExpGraphNode(cell) { maxInputs = 0; }

ExpSpecialNode::ExpSpecialNode(GraphIOElemBase *cell) : ExpGraphNode(cell) { maxInputs = 1; }

// ---- the graph ----

ExpGraph::~ExpGraph()
{
    qDeleteAll(m_junctions);
}

template <typename Junction> Junction *ExpGraph::makeJunction()
{
    auto *j = new Junction(nullptr);
    m_junctions.append(j);
    nodes.append(j);
    return j;
}

void ExpGraph::clearVisited()
{
    for (ExpGraphNode *n : std::as_const(nodes))
        n->visited = false;
    for (ExpGraphNode *n : std::as_const(outputs))
        n->visited = false;
}

QList<ExpGraphNode *> ExpGraph::breadthFirstOrder()
{
    clearVisited();
    QList<ExpGraphNode *> order;
    for (ExpGraphNode *out : std::as_const(outputs)) {
        QQueue<ExpGraphNode *> queue;
        queue.enqueue(out);
        while (!queue.isEmpty()) {
            ExpGraphNode *n = queue.dequeue();
            order.append(n);
            for (ExpGraphNode *in : std::as_const(n->inputs)) {
                if (!in->visited) {
                    in->visited = true;
                    queue.enqueue(in);
                }
            }
        }
    }
    return order;
}

void ExpGraph::computeReach(const QList<ExpGraphNode *> &targets)
{
    clearVisited();
    const quint32 round = ++m_reachRound;
    for (ExpGraphNode *t : targets)
        t->targetRound = round;
    for (ExpGraphNode *out : std::as_const(outputs))
        out->computeReach(round);
}

ExpGraphNode *ExpGraph::findCoveringNode(ExpGraphNode *start)
{
    clearVisited();
    QQueue<ExpGraphNode *> queue;
    queue.enqueue(start);
    while (!queue.isEmpty()) {
        ExpGraphNode *n = queue.dequeue();
        if (n->isReachable())
            return n;
        for (ExpGraphNode *in : std::as_const(n->inputs)) {
            if (!in->visited) {
                in->visited = true;
                queue.enqueue(in);
            }
        }
    }
    return nullptr;
}

bool ExpGraph::simplify()
{
    unreducedOutput = nullptr;
    if (outputs.isEmpty())
        return true;
    QList<ExpGraphNode *> order = breadthFirstOrder();
    const QSet<ExpGraphNode *> outputSet(outputs.cbegin(), outputs.cend());
    ExpGraphNode *current = outputs.first();
    clearVisited();
    for (ExpGraphNode *n : std::as_const(order)) {
        if (outputSet.contains(n))
            current = n;
        while (n->inputs.size() > n->maxInputs) {
            if (n->inputs.size() >= 2) {
                // Parallel step: the first two inputs become one OR junction, for every node
                // they feed.
                ExpGraphNode *x = n->inputs.takeFirst();
                ExpGraphNode *y = n->inputs.takeFirst();
                ExpOrNode *o = makeJunction<ExpOrNode>();
                for (ExpGraphNode *p : snapshot(x->outputs)) {
                    p->removeInput(x);
                    p->removeInput(y);
                    p->inputs.prepend(o);
                    o->outputs.append(p);
                }
                o->addInput(x);
                o->addInput(y);
            } else if (!seriesStep(n, n->inputs.first(), current)) {
                unreducedOutput = current;
                return false;
            }
        }
    }
    unreducedOutput = firstUnreducedOutput();
    return !unreducedOutput;
}

ExpGraphNode *ExpGraph::firstUnreducedOutput()
{
    // Depth first over the inputs, marking nodes on the path (1) and finished ones (2).
    for (ExpGraphNode *n : std::as_const(nodes))
        n->walkMark = 0;
    for (ExpGraphNode *n : std::as_const(outputs))
        n->walkMark = 0;
    for (ExpGraphNode *out : std::as_const(outputs)) {
        QList<QPair<ExpGraphNode *, int>> path{{out, 0}};
        out->walkMark = 1;
        while (!path.isEmpty()) {
            auto &[node, next] = path.last();
            if (node->inputs.size() > node->maxInputs)
                return out;
            if (next == node->inputs.size()) {
                node->walkMark = 2;
                path.removeLast();
                continue;
            }
            ExpGraphNode *in = node->inputs.at(next++);
            if (in->walkMark == 1)
                return out; // a cycle
            if (in->walkMark == 0) {
                in->walkMark = 1;
                path.append({in, 0});
            }
        }
    }
    return nullptr;
}

// Factors c, the one input of n, out in front of the part of the graph that it feeds:
// AND(c, x), x being the first node from the current output that covers what c feeds.
bool ExpGraph::seriesStep(ExpGraphNode *n, ExpGraphNode *c, ExpGraphNode *current)
{
    computeReach(c->outputs);
    if (current->reachSet.empty())
        return false; // the current output reaches nothing that c feeds
    ExpGraphNode *x = findCoveringNode(current);
    if (!x)
        return false; // nothing covers it
    if (x->kind() == EXP_OR)
        regroupOrChain(x);
    ExpAndNode *a = makeJunction<ExpAndNode>();
    for (ExpGraphNode *q : snapshot(x->outputs))
        q->replaceInput(x, a);
    for (ExpGraphNode *r : snapshot(current->reachSet))
        r->removeInput(c);
    a->addInput(c);
    a->addInput(x);
    // A step that leaves n fed by c would be taken again for ever.
    return !n->inputs.contains(c);
}

void ExpGraph::regroupOrChain(ExpGraphNode *x)
{
    ExpGraphNode *v = x;
    while (!v->inputs.isEmpty() && v->inputs.first()->kind() == EXP_OR)
        v = v->inputs.first();
    // Every move goes one level up the chain; a node without outputs ends the walk.
    while (v != x && !v->outputs.isEmpty()) {
        if (v->isUnmixed()) {
            v = v->outputs.first();
            continue;
        }
        // OR(OR(a, l), z) becomes OR(a, OR(l, z)): v takes the place of its parent p.
        ExpGraphNode *p = v->outputs.first();
        ExpGraphNode *l = v->inputs.last();
        p->replaceInput(v, l);
        v->removeInput(l);
        for (ExpGraphNode *q : snapshot(p->outputs))
            q->replaceInput(p, v);
        v->addInput(p);
        if (v->inputs.contains(x))
            break;
    }
}
