/*
 * Allocates nodes from a NodePool sized to BTreeNode, and answers opcode and operands from the
 * linked element when one is set, falling back to the node's own code and nodeOperands.
 */
#include "ladder/BTreeNode.h"

#include "ladder/GraphIOElemBase.h"
#include "ladder/NodePool.h"

BTreeNode::BTreeNode(quint32 kind, GraphIOElemBase *element, quint32 code)
    : kind(kind), element(element), code(code)
{
}

BTreeNode::~BTreeNode() = default;

void *BTreeNode::operator new(std::size_t size)
{
    return NodePool<sizeof(BTreeNode)>::allocate(size);
}

void BTreeNode::operator delete(void *p, std::size_t size)
{
    NodePool<sizeof(BTreeNode)>::release(p, size);
}

int BTreeNode::opcode(int position) const
{
    return element ? element->ilCode(position) : int(code);
}

QVector<stGraphIOElemVar> BTreeNode::operands() const
{
    return element ? element->operands() : nodeOperands;
}
