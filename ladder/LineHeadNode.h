#pragma once
// Row of a network: the row head (the left rail end of the row) and its ten cells, columns 0
// to 9, linked left to right from firstCell through rightElem. The column-0 cell's leftElem is
// the head; the head's own rightElem stays null. The head owns the cells linked into its row.

#include "ladder/GraphIOElemBase.h"

// Cells of a row, and the highest row count of a network (position id = index * 1000 + row).
constexpr int kRowCells = 10;
constexpr int kMaxNetworkRows = 1000;

class LineHeadNode : public GraphIOElemBase
{
public:
    // A row of ten empty cells whose left end is (x, y); the network sets its numbers.
    LineHeadNode(int x, int y, LadderCanvas *canvas);
    // Deletes the cells of the row, left to right.
    ~LineHeadNode() override;
    int elemType() const override { return ELEM_LINEHEAD; }
    // Paints the cells of its row, left to right.
    void paint() override;
    int nodeKind() const override { return NODE_PASSIVE; }
    GraphIOElemBase *clone() const override { return nullptr; }

    // Ten empty cells at rowX + column * g_cellWidth, rowY, columns 0..9, linked into the row.
    void createCells();
    // Row number and network index, and the position id of the head and every cell.
    void setRowIdentity(int networkIndex, int rowNumber);
    // Moves the row's left end to (x, y) and places every cell along it at the current zoom.
    void placeAt(int x, int y);
    // Cell of the row whose column is c; null when there is none.
    GraphIOElemBase *cellAt(int column) const;
    // Position id of the row: networkIndex * 1000 + rowNumber.
    qint32 rowPositionId() const { return networkIndex * 1000 + rowNumber; }

    GraphIOElemBase *firstCell = nullptr; // column 0
    GraphIOElemBase *lastCell = nullptr;  // column 9
    LineHeadNode *prevRow = nullptr;
    LineHeadNode *nextRow = nullptr;
    qint32 rowNumber = 0;                 // 0-based within the network
    qint32 networkIndex = 0;
    qint32 rowX = 0;                      // top-left corner of the column-0 cell
    qint32 rowY = 0;
};

// Joins upper to lower with a vertical link (upper.downElem = lower, lower.upElem = upper).
// A partner either of them had before is unlinked first, so links always come in pairs.
void joinVertical(GraphIOElemBase *upper, GraphIOElemBase *lower);
// Clears both vertical links of cell and their partners' back links.
void unlinkVertical(GraphIOElemBase *cell);
