/*
 * Builds and keeps up a row: the constructor makes the ten empty cells through createCells,
 * setRowIdentity and placeAt push the row's numbers and position onto each cell by walking the
 * rightElem chain, and the destructor frees that chain. The two free functions rewire vertical
 * links from both ends, so a cell's downElem and its partner's upElem stay pointing at each other.
 */
#include "ladder/LineHeadNode.h"

#include "common/CellMetrics.h"
#include "ladder/BitCells.h"

LineHeadNode::LineHeadNode(int x, int y, LadderCanvas *canvas)
    : GraphIOElemBase(QString(), x, y, canvas, 0, false), rowX(x), rowY(y)
{
    column = -1; // stands for the left rail
    createCells();
}

LineHeadNode::~LineHeadNode()
{
    GraphIOElemBase *cell = firstCell;
    while (cell) {
        // The next pointer is read before the delete, because the cell's own rightElem cannot be
        // read once it is gone.
        GraphIOElemBase *next = cell->rightElem;
        delete cell;
        cell = next;
    }
}

void LineHeadNode::createCells()
{
    GraphIOElemBase *left = nullptr;
    for (int c = 0; c < kRowCells; ++c) {
        // Each cell starts at rowX + c * g_cellWidth; for example, column 3 stands three cell
        // widths right of the row's left end.
        auto *cell = new NullElem(QString(), rowX + c * g_cellWidth, rowY, canvas);
        cell->column = c;
        cell->positionId = positionId;
        if (left) {
            left->rightElem = cell;
            cell->leftElem = left;
        } else {
            firstCell = cell;
            cell->leftElem = this;
        }
        left = cell;
    }
    lastCell = left;
}

void LineHeadNode::setRowIdentity(int network, int row)
{
    networkIndex = network;
    rowNumber = row;
    // The id is recomputed from the new numbers (network 2, row 5 gives 2005) and then copied to
    // every cell of the row.
    positionId = rowPositionId();
    for (GraphIOElemBase *cell = firstCell; cell; cell = cell->rightElem)
        cell->positionId = positionId;
}

void LineHeadNode::placeAt(int x, int y)
{
    rowX = posX = x;
    rowY = posY = y;
    zoom = g_zoomScale;
    int cx = x;
    for (GraphIOElemBase *cell = firstCell; cell; cell = cell->rightElem) {
        cell->posX = cx;
        cell->posY = y;
        cell->zoom = g_zoomScale;
        cx += g_cellWidth;
    }
}

GraphIOElemBase *LineHeadNode::cellAt(int c) const
{
    for (GraphIOElemBase *cell = firstCell; cell; cell = cell->rightElem) {
        if (cell->column == c)
            return cell;
    }
    return nullptr;
}

void joinVertical(GraphIOElemBase *upper, GraphIOElemBase *lower)
{
    if (!upper || !lower)
        return;
    // The old partner loses its back link only while it still points at upper, so a link it has
    // since taken elsewhere survives; joining a pair that is already linked changes nothing.
    if (upper->downElem && upper->downElem != lower && upper->downElem->upElem == upper)
        upper->downElem->upElem = nullptr;
    if (lower->upElem && lower->upElem != upper && lower->upElem->downElem == lower)
        lower->upElem->downElem = nullptr;
    upper->downElem = lower;
    lower->upElem = upper;
}

void unlinkVertical(GraphIOElemBase *cell)
{
    if (!cell)
        return;
    if (cell->upElem && cell->upElem->downElem == cell)
        cell->upElem->downElem = nullptr;
    if (cell->downElem && cell->downElem->upElem == cell)
        cell->downElem->upElem = nullptr;
    cell->upElem = cell->downElem = nullptr;
}
