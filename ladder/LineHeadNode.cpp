#include "ladder/LineHeadNode.h"

LineHeadNode::LineHeadNode(int x, int y, QPaintrArea *canvas)
    : GraphIOElemBase(QString(), x, y, canvas, 0, false)
{
    column = -1; // stands for the left rail
}

LineHeadNode::~LineHeadNode() = default;
