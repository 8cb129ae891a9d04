#include "ladder/ExpGraph.h"

#include "ladder/GraphIOElemBase.h"

namespace {

// Informational label of a cell node: its first operand when that is an X, Y or M operand.
QString nodeLabel(const QVector<stGraphIOElemVar> &ops)
{
    if (ops.isEmpty())
        return QString();
    const stGraphIOElemVar &op = ops.first();
    switch (op.eRegType) {
    case REG_X: return QString::asprintf("X%03o", unsigned(op.nAddr));
    case REG_Y: return QString::asprintf("Y%03o", unsigned(op.nAddr));
    case REG_M: return QString::asprintf("M%d", op.nAddr);
    default: return QString();
    }
}

} // namespace

ExpGraphNode::ExpGraphNode(GraphIOElemBase *cell) : cell(cell)
{
    if (cell) {
        instrCode = cell->code();
        operands = cell->operands();
        label = nodeLabel(operands);
    }
}

ExpGraphNode::~ExpGraphNode() = default;

// True when the node reaches itself; false when it reaches nothing; otherwise true exactly
// when every input reaches something.
bool ExpGraphNode::isReachable() const
{
    if (reachSet.contains(const_cast<ExpGraphNode *>(this)))
        return true;
    if (reachSet.isEmpty())
        return false;
    for (const ExpGraphNode *in : inputs)
        if (in->reachSet.isEmpty())
            return false;
    return true;
}

ExpOutNode::ExpOutNode(GraphIOElemBase *cell) : ExpGraphNode(cell) { maxInputs = 1; }

ExpNormalNode::ExpNormalNode(GraphIOElemBase *cell) : ExpGraphNode(cell) { maxInputs = 0; }

ExpSpecialNode::ExpSpecialNode(GraphIOElemBase *cell) : ExpGraphNode(cell) { maxInputs = 1; }
