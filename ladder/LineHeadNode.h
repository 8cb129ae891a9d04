#pragma once
// Row head: the left rail end of a row, linked as leftElem of the row's column-0 cell.
// Never written as a cell record and never cloned.

#include "ladder/GraphIOElemBase.h"

class LineHeadNode : public GraphIOElemBase
{
public:
    LineHeadNode(int x, int y, QPaintrArea *canvas);
    ~LineHeadNode() override;
    int elemType() const override { return ELEM_LINEHEAD; }
    // Paints the cells of its row, left to right (painting code).
    void paint() override;
    int nodeKind() const override { return NODE_PASSIVE; }
    GraphIOElemBase *clone() const override { return nullptr; }
};
