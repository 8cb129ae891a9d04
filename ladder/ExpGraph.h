#pragma once
// Nodes of the expression graph of a network. A cell node stands for one contact, compare
// contact or output cell and belongs to that cell (GraphIOElemBase::expNode and the cell's
// destructor delete it); junction nodes are made by the graph reduction and belong to the graph.

#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"

class GraphIOElemBase;

class ExpGraphNode
{
public:
    explicit ExpGraphNode(GraphIOElemBase *cell = nullptr);
    virtual ~ExpGraphNode();
    ExpGraphNode(const ExpGraphNode &) = delete;
    ExpGraphNode &operator=(const ExpGraphNode &) = delete;

    virtual bool isReachable() const;
    virtual int kind() const { return 3; }

    qint32 maxInputs = 0;
    QString label;                       // informational: X/Y/M text of the first operand
    QList<ExpGraphNode *> inputs;
    QList<ExpGraphNode *> outputs;
    QSet<ExpGraphNode *> reachSet;
    bool visited = false;
    qint32 instrCode = 0;
    GraphIOElemBase *cell = nullptr;     // not owned
    QVector<stGraphIOElemVar> operands;  // copy taken when the node is made
};

// Output cell (coil or box).
class ExpOutNode : public ExpGraphNode
{
public:
    explicit ExpOutNode(GraphIOElemBase *cell);
    bool isReachable() const override { return false; }
    int kind() const override { return 2; }
};

// Contact or compare contact.
class ExpNormalNode : public ExpGraphNode
{
public:
    explicit ExpNormalNode(GraphIOElemBase *cell);
    int kind() const override { return 3; }
};

// MEP, MEF and INV contacts: they act on the result so far.
class ExpSpecialNode : public ExpGraphNode
{
public:
    explicit ExpSpecialNode(GraphIOElemBase *cell);
    bool isReachable() const override { return false; }
    int kind() const override { return 4; }
};
