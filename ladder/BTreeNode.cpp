#include "ladder/BTreeNode.h"

#include "ladder/GraphIOElemBase.h"

BTreeNode::BTreeNode(quint32 kind, GraphIOElemBase *element, quint32 code)
    : kind(kind), element(element), code(code)
{
}

BTreeNode::~BTreeNode() = default;

int BTreeNode::opcode(int position) const
{
    return element ? element->ilCode(position) : int(code);
}

QVector<stGraphIOElemVar> BTreeNode::operands() const
{
    return element ? element->operands() : nodeOperands;
}
