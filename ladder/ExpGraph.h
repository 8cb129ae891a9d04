#pragma once
// Expression graph of a network. Every contact, compare contact and output cell becomes a node
// linked to the nodes that feed its left side; the reduction then inserts parallel (OR) and
// series (AND) junctions until the graph is in series-parallel form: contacts have no inputs,
// junctions exactly two (the first is the left operand), outputs and MEP/MEF/INV at most one.
//
// Ownership: a cell node belongs to its cell (GraphIOElemBase::expNode and the cell's
// destructor delete it); junction nodes belong to the graph that made them; the graph belongs
// to its network. The graph never dereferences its cell nodes once it is being destroyed, so
// cells may go before it.

#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <QVector>

#include <vector>

#include "common/GraphIOElemVar.h"

class ExpTreeNode;
class ExpGraphNode;
class GraphIOElemBase;

// Edge list of a node: most nodes have one or two inputs and outputs, kept without a heap
// block of their own.
using ExpNodeList = QVarLengthArray<ExpGraphNode *, 4>;

// Node kinds (ExpGraphNode::kind).
enum : int {
    EXP_AND = 0,
    EXP_OR = 1,
    EXP_OUTPUT = 2,
    EXP_CONTACT = 3,
    EXP_SPECIAL = 4
};

class ExpGraphNode
{
public:
    explicit ExpGraphNode(GraphIOElemBase *cell = nullptr);
    virtual ~ExpGraphNode();
    ExpGraphNode(const ExpGraphNode &) = delete;
    ExpGraphNode &operator=(const ExpGraphNode &) = delete;
    // Nodes come and go by the thousand at every compile: they are kept in a pool.
    static void *operator new(std::size_t size);
    static void operator delete(void *p, std::size_t size);

    // Cover test of the reduction (reads the reach sets of the node and its inputs).
    virtual bool isReachable() const;
    virtual int kind() const { return EXP_CONTACT; }

    // ---- edges: the inputs list of a node and the outputs lists of its inputs move together
    // Appends p to the inputs and this node to p's outputs; nothing for null.
    void addInput(ExpGraphNode *p);
    // Removes every occurrence of p from the inputs and of this node from p's outputs.
    void removeInput(ExpGraphNode *p);
    // Puts newNode where oldNode first stood among the inputs (at the front when it is not an
    // input), drops every occurrence of oldNode, and relinks both outputs lists.
    void replaceInput(ExpGraphNode *oldNode, ExpGraphNode *newNode);

    // The targets this node reaches through its inputs ({this} when it is one); targets are
    // the nodes whose targetRound equals round. Memoised through the visited flag until it
    // is cleared.
    const ExpNodeList &computeReach(quint32 round);
    // Like isReachable, but true when the node reaches nothing.
    bool isUnmixed() const;
    int maxInputCount() const { return maxInputs; }
    int reachSize() const { return int(reachSet.size()); }
    bool reaches(const ExpGraphNode *node) const;

    // Informational: "AND" or "OR" for a junction, else the X/Y/M text of the first operand
    // ("X%03o", "Y%03o", "M%d"); empty otherwise. Made when asked.
    QString label() const;

    qint32 maxInputs = 0;
    ExpNodeList inputs;
    ExpNodeList outputs;
    ExpNodeList reachSet; // a set: sorted, without repeats
    quint32 targetRound = 0;              // marks the node a target of that reach computation
    ExpTreeNode *treeNode = nullptr;      // the tree node made from it, while a tree is built
    quint8 walkMark = 0;                  // scratch of the check of the reduced form and of the
                                          // forward reach walk
    quint32 walkRound = 0;                // scratch of the reduction's own walks (ExpGraph)
    quint32 fedRound = 0;                 // the reduction's shortcut: fed by that round's targets
    quint32 reachRound = 0;               // the reduction's shortcut: reach set of that round made
    bool visited = false;
    qint32 instrCode = 0;
    GraphIOElemBase *cell = nullptr;     // not owned
    QVector<stGraphIOElemVar> operands;  // copy taken when the node is made
};

// Series junction, made by the reduction.
class ExpAndNode : public ExpGraphNode
{
public:
    explicit ExpAndNode(GraphIOElemBase *cell = nullptr);
    bool isReachable() const override { return false; }
    int kind() const override { return EXP_AND; }
};

// Parallel junction, made by the reduction.
class ExpOrNode : public ExpGraphNode
{
public:
    explicit ExpOrNode(GraphIOElemBase *cell = nullptr);
    int kind() const override { return EXP_OR; }
};

// Output cell (coil or box).
class ExpOutNode : public ExpGraphNode
{
public:
    explicit ExpOutNode(GraphIOElemBase *cell);
    bool isReachable() const override { return false; }
    int kind() const override { return EXP_OUTPUT; }
};

// Contact or compare contact.
class ExpNormalNode : public ExpGraphNode
{
public:
    explicit ExpNormalNode(GraphIOElemBase *cell);
    int kind() const override { return EXP_CONTACT; }
};

// MEP, MEF and INV contacts: they act on the result so far.
class ExpSpecialNode : public ExpGraphNode
{
public:
    explicit ExpSpecialNode(GraphIOElemBase *cell);
    bool isReachable() const override { return false; }
    int kind() const override { return EXP_SPECIAL; }
};

class ExpGraph
{
public:
    ExpGraph();
    // Deletes the junctions the reduction made.
    ~ExpGraph();
    ExpGraph(const ExpGraph &) = delete;
    ExpGraph &operator=(const ExpGraph &) = delete;

    // Deletes the junctions and empties the graph; the lists keep their room for the next
    // network.
    void clear();
    // Room for the nodes of a network of that many cells and rows (and for the junctions).
    void reserve(qsizetype cells, qsizetype rows);
    void addNode(ExpGraphNode *node) { nodes.append(node); }
    void addOutput(ExpGraphNode *node) { outputs.append(node); }
    // Clears the visited flag of every node of both lists.
    void clearVisited();
    // Every output followed by what it reaches through its inputs, breadth first; a node
    // reached from an earlier output is not listed again.
    QList<ExpGraphNode *> breadthFirstOrder();
    // Fresh reach sets, towards targets, of every node the outputs reach.
    void computeReach(const ExpNodeList &targets);
    // First node, breadth first from start, that passes the cover test; null when none does.
    ExpGraphNode *findCoveringNode(ExpGraphNode *start);
    // Reduces the graph to series-parallel form. False when a series step finds no part to put
    // the common contact in front of: the reduction of the graph then stops, and unreducedOutput
    // names the output it was working on. A graph that is not reduced yields no instructions.
    bool simplify();
    // The reduction's shortcut for reach sets (below), on unless turned off; tests compare it
    // with the full computation.
    static void setReachShortcut(bool on);

    QList<ExpGraphNode *> outputs; // output cells' nodes, row-major order of the cells
    QList<ExpGraphNode *> nodes;   // contact nodes in row-major order, then the junctions made
    ExpGraphNode *unreducedOutput = nullptr;

private:
    // A new junction, owned by the graph and listed among its nodes.
    template <typename Junction> Junction *makeJunction();
    // One series step for node n fed only by c; false when it has no rule to follow.
    bool seriesStep(ExpGraphNode *n, ExpGraphNode *c, ExpGraphNode *current);
    // Gathers the operands of x's left OR chain that lead to the reach targets under x.
    void regroupOrChain(ExpGraphNode *x);
    // The first output that reaches a node with more inputs than it keeps, or a cycle (which a
    // wiring fault can leave, and which no tree can be read from); null when none does.
    ExpGraphNode *firstUnreducedOutput();

    // The reduction's shortcut for reach sets. computeReach walks every node the outputs reach
    // at every series step; yet only the nodes that the targets feed, directly or on through
    // their outputs, get non-empty sets. While the graph is well formed (every edge listed on
    // both ends, every node listed, every node that has inputs reached from an output), the
    // reduction computes those sets alone, from the targets forward, and searches the cover
    // among them: the sets and the covering node come out as computeReach and
    // findCoveringNode give them, at a cost that follows the part the step works on.
    bool wellFormedForShortcut();
    // Starts the reach sets of computeReach(targets): marks the nodes the targets feed (the
    // only ones whose sets are not empty); their sets are made when first read (reachOf), or
    // all at once (makeAllReach). False (nothing decided) when those nodes hold a cycle.
    bool computeReachForward(const ExpNodeList &targets);
    // The node's reach set as computeReach gives it, made now if it was not yet.
    const ExpNodeList &reachOf(ExpGraphNode *n);
    void makeAllReach();
    // findCoveringNode(start) over the nodes with a non-empty reach set alone: a node with an
    // empty set never passes the cover test, and nor does anything it is fed by.
    ExpGraphNode *findCoveringNodeForward(ExpGraphNode *start);

    QList<ExpGraphNode *> m_junctions; // owned
    quint32 m_reachRound = 0;
    quint32 m_walkRound = 0;
    enum { ShortcutUntested, ShortcutOn, ShortcutOff } m_reachShortcut = ShortcutUntested;
    std::vector<ExpGraphNode *> m_reachHeld; // nodes the shortcut gave a non-empty reach set
    // Nodes computeReachForward marked, in post order (read again by makeAllReach).
    std::vector<ExpGraphNode *> &m_fedNodes;
};
