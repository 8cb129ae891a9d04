#include "ladder/ExpGraph.h"

#include <algorithm>
#include <iterator>

#include "ladder/GraphIOElemBase.h"
#include "ladder/NodePool.h"

namespace {

// Snapshot of a list the loop body changes (on the stack while it is short).
using NodeSnapshot = QVarLengthArray<ExpGraphNode *, 16>;
NodeSnapshot snapshot(const ExpNodeList &list) { return NodeSnapshot(list.cbegin(), list.cend()); }

using GraphNodePool = NodePool<sizeof(ExpGraphNode)>;

// Sets are small and mostly empty: merged as sorted vectors, without hashing.
void mergeReach(ExpNodeList &into, const ExpNodeList &r)
{
    if (r.empty())
        return;
    if (into.empty()) {
        into.append(r.constData(), r.size());
        return;
    }
    thread_local std::vector<ExpGraphNode *> merged;
    merged.clear();
    std::set_union(into.cbegin(), into.cend(), r.cbegin(), r.cend(), std::back_inserter(merged));
    into.clear();
    into.append(merged.data(), qsizetype(merged.size()));
}

// Working lists of one call of the reduction (and of the walks it makes), shared by every
// graph so that their room is made once, not once per network.
struct ReductionScratch
{
    std::vector<ExpGraphNode *> walk;
    std::vector<ExpGraphNode *> outputSet; // sorted
    std::vector<std::pair<const ExpGraphNode *, const ExpGraphNode *>> edgesFromInputs;
    std::vector<std::pair<const ExpGraphNode *, const ExpGraphNode *>> edgesFromOutputs;
    std::vector<ExpGraphNode *> fedNodes;
    std::vector<std::pair<ExpGraphNode *, qsizetype>> walkPath;
};

ReductionScratch &scratch()
{
    thread_local ReductionScratch s;
    return s;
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

void *ExpGraphNode::operator new(std::size_t size)
{
    return GraphNodePool::allocate(size);
}

void ExpGraphNode::operator delete(void *p, std::size_t size)
{
    GraphNodePool::release(p, size);
}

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

const ExpNodeList &ExpGraphNode::computeReach(quint32 round)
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

ExpGraph::ExpGraph() : m_fedNodes(scratch().fedNodes) {}

ExpGraph::~ExpGraph()
{
    qDeleteAll(m_junctions);
}

void ExpGraph::clear()
{
    qDeleteAll(m_junctions);
    m_junctions.clear();
    nodes.clear();
    outputs.clear();
    m_reachHeld.clear();
    unreducedOutput = nullptr;
    m_reachShortcut = ShortcutUntested;
}

void ExpGraph::reserve(qsizetype cells, qsizetype rows)
{
    // A reduced graph has fewer junctions than it has edges, and a network's cells feed at
    // most a few each.
    nodes.reserve(nodes.size() + 3 * cells);
    m_junctions.reserve(m_junctions.size() + 2 * cells);
    outputs.reserve(outputs.size() + rows);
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
    order.reserve(nodes.size() + outputs.size());
    for (ExpGraphNode *out : std::as_const(outputs)) {
        // The list itself is the queue: this output's part starts at head.
        order.append(out);
        for (qsizetype head = order.size() - 1; head < order.size(); ++head) {
            for (ExpGraphNode *in : std::as_const(order.at(head)->inputs)) {
                if (!in->visited) {
                    in->visited = true;
                    order.append(in);
                }
            }
        }
    }
    return order;
}

void ExpGraph::computeReach(const ExpNodeList &targets)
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
    auto &fromInputs = scratch().edgesFromInputs;
    auto &fromOutputs = scratch().edgesFromOutputs;
    fromInputs.clear();
    fromOutputs.clear();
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
    std::vector<ExpGraphNode *> &pending = scratch().walk;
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

bool ExpGraph::computeReachForward(const ExpNodeList &targets)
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
    auto &path = scratch().walkPath;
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

const ExpNodeList &ExpGraph::reachOf(ExpGraphNode *n)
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
    std::vector<ExpGraphNode *> &queue = scratch().walk;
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
    std::vector<ExpGraphNode *> &queue = scratch().walk;
    queue.clear();
    queue.push_back(start);
    for (std::size_t head = 0; head < queue.size(); ++head) {
        ExpGraphNode *n = queue[head];
        if (n->isReachable())
            return n;
        for (ExpGraphNode *in : std::as_const(n->inputs)) {
            if (!in->visited) {
                in->visited = true;
                queue.push_back(in);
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
    std::vector<ExpGraphNode *> &outputSet = scratch().outputSet;
    outputSet.assign(outputs.cbegin(), outputs.cend());
    std::sort(outputSet.begin(), outputSet.end());
    ExpGraphNode *current = outputs.first();
    clearVisited();
    for (ExpGraphNode *n : std::as_const(order)) {
        if (std::binary_search(outputSet.cbegin(), outputSet.cend(), n))
            current = n;
        while (n->inputs.size() > n->maxInputs) {
            if (n->inputs.size() >= 2) {
                // Parallel step: the first two inputs become one OR junction, for every node
                // they feed.
                ExpGraphNode *x = n->inputs.at(0);
                ExpGraphNode *y = n->inputs.at(1);
                n->inputs.remove(0, 2);
                ExpOrNode *o = makeJunction<ExpOrNode>();
                for (ExpGraphNode *p : snapshot(x->outputs)) {
                    p->removeInput(x);
                    p->removeInput(y);
                    p->inputs.insert(p->inputs.cbegin(), o);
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
    auto &path = scratch().walkPath;
    for (ExpGraphNode *out : std::as_const(outputs)) {
        path.assign(1, {out, 0});
        out->walkMark = 1;
        while (!path.empty()) {
            auto &[node, next] = path.back();
            if (node->inputs.size() > node->maxInputs)
                return out;
            if (next == node->inputs.size()) {
                node->walkMark = 2;
                path.pop_back();
                continue;
            }
            ExpGraphNode *in = node->inputs.at(next++);
            if (in->walkMark == 1)
                return out; // a cycle
            if (in->walkMark == 0) {
                in->walkMark = 1;
                path.push_back({in, 0});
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
