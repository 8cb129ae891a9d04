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

// Sets are small and mostly empty: merged as sorted vectors, without hashing.
void mergeReach(std::vector<ExpGraphNode *> &into, const std::vector<ExpGraphNode *> &r)
{
    if (r.empty())
        return;
    if (into.empty()) {
        into.assign(r.cbegin(), r.cend());
        return;
    }
    static std::vector<ExpGraphNode *> merged;
    merged.clear();
    std::set_union(into.cbegin(), into.cend(), r.cbegin(), r.cend(), std::back_inserter(merged));
    into.swap(merged);
}

bool g_reachShortcutAllowed = true;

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
    for (ExpGraphNode *in : std::as_const(inputs))
        mergeReach(reachSet, in->computeReach(round));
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

void ExpGraph::setReachShortcut(bool on)
{
    g_reachShortcutAllowed = on;
}

bool ExpGraph::wellFormedForShortcut()
{
    const quint32 listed = ++m_walkRound;
    for (ExpGraphNode *n : std::as_const(nodes))
        n->walkRound = listed;
    for (ExpGraphNode *n : std::as_const(outputs))
        n->walkRound = listed;
    // Every edge listed on both of its ends, as often on one as on the other (a node listed
    // twice counts once).
    const quint32 seen = ++m_walkRound;
    using Edge = std::pair<const ExpGraphNode *, const ExpGraphNode *>;
    std::vector<Edge> fromInputs, fromOutputs;
    for (const QList<ExpGraphNode *> *list : {&nodes, &outputs}) {
        for (ExpGraphNode *n : *list) {
            if (n->walkRound == seen)
                continue;
            n->walkRound = seen;
            for (const ExpGraphNode *i : std::as_const(n->inputs)) {
                if (!i || i->walkRound < listed)
                    return false;
                fromInputs.emplace_back(i, n);
            }
            for (const ExpGraphNode *o : std::as_const(n->outputs)) {
                if (!o || o->walkRound < listed)
                    return false;
                fromOutputs.emplace_back(n, o);
            }
        }
    }
    if (fromInputs.size() != fromOutputs.size())
        return false;
    std::sort(fromInputs.begin(), fromInputs.end());
    std::sort(fromOutputs.begin(), fromOutputs.end());
    if (fromInputs != fromOutputs)
        return false;
    // The nodes the outputs reach through their inputs.
    const quint32 reached = ++m_walkRound;
    std::vector<ExpGraphNode *> &pending = m_walkScratch;
    pending.clear();
    for (ExpGraphNode *out : std::as_const(outputs)) {
        if (out->walkRound != reached) {
            out->walkRound = reached;
            pending.push_back(out);
        }
    }
    while (!pending.empty()) {
        ExpGraphNode *n = pending.back();
        pending.pop_back();
        for (ExpGraphNode *in : std::as_const(n->inputs)) {
            if (in->walkRound != reached) {
                in->walkRound = reached;
                pending.push_back(in);
            }
        }
    }
    for (const QList<ExpGraphNode *> *list : {&nodes, &outputs}) {
        for (const ExpGraphNode *n : *list) {
            if (!n->inputs.isEmpty() && n->walkRound != reached)
                return false;
        }
    }
    // Sets left by earlier computations; computeReach would refresh all of them.
    for (const QList<ExpGraphNode *> *list : {&nodes, &outputs}) {
        for (ExpGraphNode *n : *list) {
            if (n->walkRound == reached)
                n->reachSet.clear();
        }
    }
    m_reachHeld.clear();
    return true;
}

bool ExpGraph::computeReachForward(const QList<ExpGraphNode *> &targets)
{
    const quint32 round = ++m_reachRound;
    for (ExpGraphNode *t : targets)
        t->targetRound = round;
    for (ExpGraphNode *n : m_reachHeld)
        n->reachSet.clear();
    m_reachHeld.clear();
    // Depth first along the outputs from every target; the post order, reversed, puts every
    // node after the nodes among them that feed it.
    const quint32 walk = ++m_walkRound;
    std::vector<ExpGraphNode *> &post = m_fedNodes;
    post.clear();
    auto &path = m_walkPath;
    path.clear();
    for (ExpGraphNode *t : targets) {
        if (t->walkRound == walk)
            continue;
        t->walkRound = walk;
        t->walkMark = 1;
        path.push_back({t, 0});
        while (!path.empty()) {
            ExpGraphNode *node = path.back().first;
            const qsizetype next = path.back().second++;
            if (next == node->outputs.size()) {
                node->walkMark = 2;
                node->fedRound = round;
                post.push_back(node);
                path.pop_back();
                continue;
            }
            ExpGraphNode *o = node->outputs.at(next);
            if (o->walkRound != walk) {
                o->walkRound = walk;
                o->walkMark = 1;
                path.push_back({o, 0});
            } else if (o->walkMark == 1) {
                return false; // a cycle
            }
        }
    }
    return true;
}

const std::vector<ExpGraphNode *> &ExpGraph::reachOf(ExpGraphNode *n)
{
    // Outside the marked nodes every set is empty: the sets made earlier were emptied.
    if (n->fedRound != m_reachRound || n->reachRound == m_reachRound)
        return n->reachSet;
    n->reachRound = m_reachRound;
    n->reachSet.clear();
    if (n->targetRound == m_reachRound) {
        n->reachSet.push_back(n);
    } else {
        for (ExpGraphNode *in : std::as_const(n->inputs))
            mergeReach(n->reachSet, reachOf(in));
    }
    m_reachHeld.push_back(n);
    return n->reachSet;
}

void ExpGraph::makeAllReach()
{
    // In reverse post order every node comes after the marked nodes that feed it.
    for (auto it = m_fedNodes.crbegin(); it != m_fedNodes.crend(); ++it)
        reachOf(*it);
}

ExpGraphNode *ExpGraph::findCoveringNodeForward(ExpGraphNode *start)
{
    const quint32 walk = ++m_walkRound;
    std::vector<ExpGraphNode *> &queue = m_walkScratch;
    queue.clear();
    queue.push_back(start);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        ExpGraphNode *n = queue[head];
        reachOf(n); // and so the sets of its inputs
        if (n->isReachable())
            return n;
        for (ExpGraphNode *in : std::as_const(n->inputs)) {
            if (in->walkRound != walk && !in->reachSet.empty()) {
                in->walkRound = walk;
                queue.push_back(in);
            }
        }
    }
    return nullptr;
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
    m_reachShortcut = ShortcutUntested;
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
    if (m_reachShortcut == ShortcutUntested)
        m_reachShortcut = g_reachShortcutAllowed && wellFormedForShortcut() ? ShortcutOn : ShortcutOff;
    if (m_reachShortcut == ShortcutOn && !computeReachForward(c->outputs))
        m_reachShortcut = ShortcutOff;
    if (m_reachShortcut == ShortcutOff)
        computeReach(c->outputs);
    else
        reachOf(current);
    if (current->reachSet.empty())
        return false; // the current output reaches nothing that c feeds
    ExpGraphNode *x = m_reachShortcut == ShortcutOn ? findCoveringNodeForward(current)
                                                    : findCoveringNode(current);
    if (!x)
        return false; // nothing covers it
    if (x->kind() == EXP_OR) {
        // The regrouping reads the sets of the graph as it was before it moved anything.
        if (m_reachShortcut == ShortcutOn)
            makeAllReach();
        regroupOrChain(x);
    }
    // The junction takes x's outputs; with none, what it gathers would be left unreached.
    if (x->outputs.isEmpty())
        m_reachShortcut = ShortcutOff;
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
        // v takes p's outputs; with none, it would be left unreached (see seriesStep).
        if (p->outputs.isEmpty())
            m_reachShortcut = ShortcutOff;
        p->replaceInput(v, l);
        v->removeInput(l);
        for (ExpGraphNode *q : snapshot(p->outputs))
            q->replaceInput(p, v);
        v->addInput(p);
        if (v->inputs.contains(x))
            break;
    }
}
