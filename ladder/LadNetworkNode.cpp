#include "ladder/LadNetworkNode.h"

#include "common/CellMetrics.h"
#include "ladder/BitCells.h"
#include "ladder/CommentWrap.h"
#include "ladder/ExpGraph.h"
#include "ladder/ExpTree.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"

namespace {

// The vertical links of one column of cells, top row first: cell i is joined to cell i + 1
// exactly when down[i]; nothing above the first or below the last.
void setColumnLinks(const QVector<GraphIOElemBase *> &cells, const QVector<bool> &down)
{
    for (int i = 0; i < cells.size(); ++i) {
        GraphIOElemBase *cell = cells.at(i);
        GraphIOElemBase *below = cells.value(i + 1);
        if (i == 0)
            cell->upElem = nullptr;
        if (below && down.value(i)) {
            joinVertical(cell, below);
        } else {
            cell->downElem = nullptr;
            if (below)
                below->upElem = nullptr;
        }
    }
}

} // namespace

LadNetworkNode::LadNetworkNode(int x, int y, LadderCanvas *canvas, int index)
    : x(x), y(y), canvas(canvas), index(index)
{
    const int L = commentLineHeight();
    height = 3 * L + g_cellHeight;
    firstRow = lastRow = new LineHeadNode(x, y + 2 * L, canvas);
    firstRow->setRowIdentity(index, 0);
}

LadNetworkNode::~LadNetworkNode()
{
    LineHeadNode *row = firstRow;
    while (row) {
        LineHeadNode *next = row->nextRow;
        delete row;
        row = next;
    }
    firstRow = lastRow = nullptr;
    clearReverseTrees();
    delete tree;
    tree = nullptr;
    delete graph; // its junctions only: the cell nodes went with the cells
    graph = nullptr;
}

void LadNetworkNode::setIndex(int i)
{
    index = i;
    for (LineHeadNode *row = firstRow; row; row = row->nextRow)
        row->setRowIdentity(i, row->rowNumber);
}

LineHeadNode *LadNetworkNode::rowAt(int n) const
{
    for (LineHeadNode *row = firstRow; row; row = row->nextRow) {
        if (row->rowNumber == n)
            return row;
    }
    return nullptr;
}

int LadNetworkNode::rowCount() const
{
    int n = 0;
    for (LineHeadNode *row = firstRow; row; row = row->nextRow)
        ++n;
    return n;
}

void LadNetworkNode::renumberFrom(LineHeadNode *row, int n, int rowY)
{
    for (; row; row = row->nextRow, ++n, rowY += g_cellHeight) {
        row->setRowIdentity(index, n);
        row->placeAt(row->rowX, rowY);
    }
}

void LadNetworkNode::appendRowAfter(int)
{
    // The new row always follows the last one, so numbering stays gapless whatever the caller
    // passes; the position id has room for 1000 rows.
    if (!lastRow || lastRow->rowNumber >= kMaxNetworkRows - 1)
        return;
    auto *row = new LineHeadNode(lastRow->rowX, lastRow->rowY + g_cellHeight, canvas);
    row->setRowIdentity(index, lastRow->rowNumber + 1);
    row->prevRow = lastRow;
    lastRow->nextRow = row;
    lastRow = row;
    height += g_cellHeight;
}

void LadNetworkNode::insertRowBefore(int n)
{
    LineHeadNode *r = rowAt(n);
    if (!r || !lastRow || lastRow->rowNumber >= kMaxNetworkRows - 1)
        return;
    LineHeadNode *p = r->prevRow;
    auto *row = new LineHeadNode(r->rowX, r->rowY, canvas);
    row->setRowIdentity(index, n);
    if (!p) {
        firstRow = row;
    } else {
        p->nextRow = row;
        row->prevRow = p;
        // Vertical links that crossed the gap above r now run through the new row.
        for (GraphIOElemBase *c = r->firstCell; c; c = c->rightElem) {
            GraphIOElemBase *u = c->upElem;
            GraphIOElemBase *d = u ? row->cellAt(c->column) : nullptr;
            if (!d)
                continue;
            c->upElem = d;
            d->upElem = u;
            u->downElem = d;
            d->downElem = c;
        }
    }
    row->nextRow = r;
    r->prevRow = row;
    renumberFrom(r, n + 1, r->rowY + g_cellHeight);
    height += g_cellHeight;
}

LineHeadNode *LadNetworkNode::removeRowAt(int n)
{
    LineHeadNode *r = rowAt(n);
    if (!r || (r == firstRow && r == lastRow))
        return nullptr;
    LineHeadNode *next = r->nextRow;
    const int top = r->rowY;
    // A vertical line that ran through the row goes on from the row above to the row below;
    // links that ended in the row go with it (the row's own cells keep theirs).
    for (GraphIOElemBase *cell = r->firstCell; cell; cell = cell->rightElem) {
        GraphIOElemBase *above = cell->upElem;
        GraphIOElemBase *below = cell->downElem;
        if (above && below) {
            above->downElem = below;
            below->upElem = above;
            continue;
        }
        if (above && above->downElem == cell)
            above->downElem = nullptr;
        if (below && below->upElem == cell)
            below->upElem = nullptr;
    }
    if (r == firstRow) {
        firstRow = next;
        next->prevRow = nullptr;
        r->nextRow = nullptr;
    } else if (r == lastRow) {
        lastRow = r->prevRow;
        lastRow->nextRow = nullptr;
        r->prevRow = nullptr;
        height -= g_cellHeight;
        return r;
    } else {
        r->prevRow->nextRow = next;
        next->prevRow = r->prevRow;
    }
    renumberFrom(next, n, top);
    height -= g_cellHeight;
    return r;
}

void LadNetworkNode::insertColumnAt(int c, QVector<GraphIOElemBase *> *taken)
{
    if (c < 0 || c >= 8)
        return;
    for (LineHeadNode *row = firstRow; row; row = row->nextRow) {
        const GraphIOElemBase *e = row->cellAt(8);
        if (!e || (e->elemType() != ELEM_NULL && e->elemType() != ELEM_HLINE))
            return; // some row has no room
    }
    // The column-8 cells leave; the boundary at their left edge becomes the one at the left
    // edge of column 9, so column 9 keeps its own vertical links and takes over theirs.
    QVector<GraphIOElemBase *> outputs;
    QVector<bool> outputLinks;
    for (LineHeadNode *row = firstRow; row; row = row->nextRow) {
        const GraphIOElemBase *out = row->cellAt(8);
        GraphIOElemBase *last = row->cellAt(9);
        if (!out || !last)
            continue;
        outputs << last;
        outputLinks << (out->downElem || last->downElem);
    }
    for (LineHeadNode *row = firstRow; row; row = row->nextRow) {
        GraphIOElemBase *x = row->cellAt(c);
        GraphIOElemBase *out = row->cellAt(8);
        if (!x || !out)
            continue;
        GraphIOElemBase *left = x->leftElem;
        // A rung that runs through the column stays connected: the filler is a wire unless
        // nothing flows into it.
        const bool empty = (left && left->elemType() == ELEM_NULL)
            || (left == row && x->elemType() == ELEM_NULL);
        GraphIOElemBase *filler = empty
            ? static_cast<GraphIOElemBase *>(new NullElem(QString(), x->posX, x->posY, x->canvas))
            : new HLineElem(QString(), x->posX, x->posY, x->canvas);
        filler->positionId = x->positionId;
        filler->column = c;
        filler->leftElem = left;
        filler->rightElem = x;
        x->leftElem = filler;
        if (left == row)
            row->firstCell = filler;
        else if (left)
            left->rightElem = filler;
        for (GraphIOElemBase *m = x; m && m != out; m = m->rightElem) {
            m->posX += m->drawWidth();
            m->zoom = g_zoomScale;
            ++m->column;
        }
        // The former column-8 cell leaves; the cell now in column 8 meets column 9.
        GraphIOElemBase *before = out->leftElem;
        GraphIOElemBase *after = out->rightElem;
        before->rightElem = after;
        if (after)
            after->leftElem = before;
        else
            row->lastCell = before;
        if (taken)
            taken->append(out);
    }
    if (outputs.size() == rowCount())
        setColumnLinks(outputs, outputLinks);
}

void LadNetworkNode::removeColumnAt(int c, QVector<GraphIOElemBase *> *taken)
{
    if (c < 0 || c > 7)
        return;
    // Column c leaves and its two edges become one: the cell moving into column c keeps its
    // own vertical links and takes over those of the cell it replaces.
    QVector<GraphIOElemBase *> moved;
    QVector<bool> movedLinks;
    for (LineHeadNode *row = firstRow; row; row = row->nextRow) {
        GraphIOElemBase *e8 = row->cellAt(8);
        GraphIOElemBase *k = row->cellAt(c);
        if (!e8 || !k)
            continue;
        moved << k->rightElem;
        movedLinks << (k->downElem || k->rightElem->downElem);
        GraphIOElemBase *c9 = e8->rightElem;
        GraphIOElemBase *filler = (c9 && c9->elemType() != ELEM_NULL)
            ? static_cast<GraphIOElemBase *>(new HLineElem(QString(), e8->posX, e8->posY, e8->canvas))
            : new NullElem(QString(), e8->posX, e8->posY, e8->canvas);
        filler->positionId = e8->positionId;
        filler->column = 8;
        filler->leftElem = e8;
        filler->rightElem = c9;
        e8->rightElem = filler;
        if (c9)
            c9->leftElem = filler;
        else
            row->lastCell = filler;
        for (GraphIOElemBase *m = e8; m && m->column > c; m = m->leftElem) {
            m->posX -= m->drawWidth();
            m->zoom = g_zoomScale;
            m->column = m->leftElem->column;
        }
        // The cell that moved into column c takes the removed one's place in the row.
        GraphIOElemBase *next = k->rightElem;
        GraphIOElemBase *left = k->leftElem;
        next->leftElem = left;
        if (left == row)
            row->firstCell = next;
        else
            left->rightElem = next;
        if (taken)
            taken->append(k);
    }
    if (moved.size() == rowCount())
        setColumnLinks(moved, movedLinks);
}

void LadNetworkNode::addVLink(int r, int c, quint16 lastRowNumber)
{
    LineHeadNode *upperRow = rowAt(r);
    if (!upperRow || !upperRow->nextRow)
        return;
    GraphIOElemBase *upper = upperRow->cellAt(c);
    GraphIOElemBase *lower = upperRow->nextRow->cellAt(c);
    if (!upper || !lower)
        return;
    joinVertical(upper, lower);
    if (lastRowNumber == 0)
        return;
    for (LineHeadNode *row = upperRow->nextRow->nextRow;
         row && row->rowNumber <= int(lastRowNumber); row = row->nextRow) {
        upper = lower;
        lower = row->cellAt(c);
        if (!lower)
            return;
        joinVertical(upper, lower);
    }
}

void LadNetworkNode::linkDownCount(int r, int c, quint16 count)
{
    LineHeadNode *row = rowAt(r);
    GraphIOElemBase *upper = row ? row->cellAt(c) : nullptr;
    if (!upper)
        return;
    for (int i = 0; i < count && row->nextRow; ++i) {
        row = row->nextRow;
        GraphIOElemBase *lower = row->cellAt(c);
        if (!lower)
            return;
        joinVertical(upper, lower);
        upper = lower;
    }
}

void LadNetworkNode::restoreDownLinks()
{
    for (LineHeadNode *row = firstRow; row && row->nextRow; row = row->nextRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
            if (!cell->downLinked)
                continue;
            for (GraphIOElemBase *below = row->nextRow->firstCell; below; below = below->rightElem) {
                if (below->posX == cell->posX) {
                    joinVertical(cell, below);
                    break;
                }
            }
        }
    }
}

void LadNetworkNode::clearVisited()
{
    for (LineHeadNode *row = firstRow; row; row = row->nextRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem)
            cell->setVisited(false);
    }
}

void LadNetworkNode::fillWires(int r, int c, quint16 count)
{
    LineHeadNode *row = rowAt(r);
    GraphIOElemBase *cell = row ? row->cellAt(c) : nullptr;
    for (int i = 0; cell && i < count; ++i) {
        GraphIOElemBase *next = cell->rightElem;
        if (cell->elemType() == ELEM_NULL) {
            auto *wire = new HLineElem(QString(), cell->posX, cell->posY, cell->canvas);
            // The empty cell goes once the wire stands in its place; the canvas may still point
            // at it (a row kept by a new layout keeps its empty cells).
            if (ZelPLCLadder::replaceCell(wire, cell, true))
                deleteTakenCell(cell);
            else
                delete wire;
        }
        cell = next;
    }
}

void LadNetworkNode::measure()
{
    height = (commentLines + 2) * commentLineHeight() + rowCount() * int(g_cellHeight);
}

void LadNetworkNode::setPosition(int nx, int ny)
{
    x = nx;
    y = ny;
    int rowY = ny + commentLineHeight() * (commentLines + 1);
    for (LineHeadNode *row = firstRow; row; row = row->nextRow, rowY += g_cellHeight)
        row->placeAt(nx, rowY);
}

void LadNetworkNode::setComment(const QString &text)
{
    const int old = commentLines;
    comment = text;
    displayComment = wrapComment(text, g_qfontCommentFont, commentWrapWidth());
    // One line for the title, then the comment's lines.
    commentLines = text.isEmpty() ? 1 : wrappedLineCount(displayComment) + 1;
    const int delta = (commentLines - old) * commentLineHeight();
    if (delta == 0)
        return;
    height += delta;
    for (LineHeadNode *row = firstRow; row; row = row->nextRow)
        row->placeAt(row->rowX, row->rowY + delta);
}
