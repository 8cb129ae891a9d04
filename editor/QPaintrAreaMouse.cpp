// The cursor of the canvas, its selections and its mouse: the current cell, moves left and
// right, Shift+arrow selection from an anchor, network and whole-program selection, the cells
// inside a selection, press, Shift-click and drag (with the drag scrolling of the window).

#include "editor/QPaintrArea.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QMouseEvent>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/FindState.h"

namespace {

// Presses left of this x select a whole network, and cursorLeft snaps to this x at the left edge.
constexpr int kRailX = 20;
// The drag scrolls the window horizontally within this many pixels of its edges.
constexpr int kDragMarginLeft = 50;
// The margins are compared with global x on the left and with the program window's width on the
// right.
constexpr int kDragMarginRight = 100;

int networkNumberOf(const GraphIOElemBase *cell)
{
    return cell->positionId / 1000;
}

} // namespace

// ---------------------------------------------------------------- current cell

void QPaintrArea::placeCursor(GraphIOElemBase *cell)
{
    // A null cell clears only the pointer and keeps cursorPos and the frame. setCurrentElement
    // resets those as well.
    m_currentElement = cell;
    if (!cell)
        return;
    cursorPos = QPoint(cell->posX, cell->posY);
    currentFrame = frameOf(cell);
}

void QPaintrArea::setCurrentElement(GraphIOElemBase *cell)
{
    if (!cell) {
        m_currentElement = nullptr;
        cursorPos = QPoint(0, 0);
        currentFrame = corners(0, 0, 0, 0);
        return;
    }
    placeCursor(cell);
    emit scrollmove(cursorPos);
}

void QPaintrArea::moveCursorTo(GraphIOElemBase *cell)
{
    placeCursor(cell);
    entryTarget = cell;
    emit scrollmove(cursorPos);
    update();
}

// ResetWindowSize is emitted even when there is no current cell.
void QPaintrArea::scrollToCurrent()
{
    if (m_currentElement)
        emit scrollmove(QPoint(m_currentElement->posX, m_currentElement->posY));
    emit ResetWindowSize();
}

GraphIOElemBase *QPaintrArea::cellAtPoint(const QPoint &point) const
{
    return m_ladder ? m_ladder->elementAt(point) : nullptr;
}

void QPaintrArea::cursorRight()
{
    const GraphIOElemBase *cur = m_currentElement;
    // The cursor stops once posX is past nine cell widths; with g_cellWidth 100, a cell at x 950
    // does not move. The next cell is looked up at x + drawWidth, so a wide cell is crossed in one
    // step.
    if (!cur || cur->posX > 9 * int(g_cellWidth))
        return;
    if (GraphIOElemBase *cell = cellAtPoint(QPoint(cur->posX + cur->drawWidth(), cur->posY)))
        moveCursorTo(cell);
}

void QPaintrArea::cursorLeft()
{
    const GraphIOElemBase *cur = m_currentElement;
    // The move steps one g_cellWidth, but snaps to the rail when one drawWidth back would land
    // left of it. Example: width 100, posX 110 gives 10, which is under 20, so the target is x 20.
    if (!cur || cur->posX < cur->drawWidth())
        return;
    const QPoint target = cur->posX - cur->drawWidth() < kRailX
        ? QPoint(kRailX, cur->posY)
        : QPoint(cur->posX - int(g_cellWidth), cur->posY);
    if (GraphIOElemBase *cell = cellAtPoint(target))
        moveCursorTo(cell);
}

// ---------------------------------------------------------------- keyboard selection

void QPaintrArea::clearSelection()
{
    // contextMenuEvent and selectElems both read these -2 corners as "no selection".
    cellSelection = corners(-2, -2, -2, -2);
}

// Clears every pointer the canvas holds to a cell that is being removed.
void QPaintrArea::forgetCell(const GraphIOElemBase *cell)
{
    if (m_currentElement == cell)
        setCurrentElement(nullptr);
    if (placedElement == cell)
        placedElement = nullptr;
    if (entryTarget == cell)
        entryTarget = nullptr;
    if (selectionAnchor == cell)
        selectionAnchor = nullptr;
    // The const_cast only matches the list's element type.
    workElements.removeAll(const_cast<GraphIOElemBase *>(cell));
    // A find walk that stands on a cell that goes starts over with its next step.
    if (searchElement == cell || searchRow == cell)
        restartFindWalk();
    if (g_mainWindow && g_mainWindow->findState.searchStartElement == cell)
        g_mainWindow->findState.searchStartElement = nullptr;
}

void QPaintrArea::extendSelectionRight()
{
    GraphIOElemBase *cur = m_currentElement;
    if (!cur || cur->posX > 9 * int(g_cellWidth))
        return;
    const int ch = g_cellHeight;
    // A new anchor is set when there is none or when it is the cursor. The selection then runs
    // from the old cell to the right edge of the new one.
    if (!selectionAnchor || selectionAnchor == cur) {
        selectionAnchor = cur;
        cursorRight();
        const GraphIOElemBase *n = m_currentElement;
        cellSelection = corners(cur->posX, cur->posY, n->posX + n->drawWidth(), n->posY + ch);
    } else {
        const int x2 = cellSelection.right();
        cursorRight();
        const GraphIOElemBase *n = m_currentElement;
        // x2 is the right edge before the move. If the cursor is still left of it, the selection
        // lies left of the anchor and its left edge moves in. Example: left 300, right 600, cursor
        // moving to 400 gives left 400.
        if (n->posX < x2)
            cellSelection.setLeft(n->posX); // shrinks from the left
        else
            cellSelection.setRight(n->posX + n->drawWidth());
    }
    update();
}

void QPaintrArea::extendSelectionLeft()
{
    GraphIOElemBase *cur = m_currentElement;
    if (!cur || cur->posX < cur->drawWidth())
        return;
    const int ch = g_cellHeight;
    if (!selectionAnchor || selectionAnchor == cur) {
        selectionAnchor = cur;
        cursorLeft();
        const GraphIOElemBase *n = m_currentElement;
        cellSelection = corners(n->posX, n->posY, cur->posX + cur->drawWidth(), cur->posY + ch);
    } else {
        const int x1 = cellSelection.left();
        cursorLeft();
        const GraphIOElemBase *n = m_currentElement;
        // x1 is the left edge before the move. A cursor left of it grows the selection. Otherwise
        // the selection lies right of the anchor and its right edge comes in.
        if (n->posX < x1)
            cellSelection.setLeft(n->posX);
        else
            cellSelection.setRight(n->posX + n->drawWidth()); // shrinks from the right
    }
    update();
}

// ---------------------------------------------------------------- selection rectangles

QRect QPaintrArea::GetSelectRect(GraphIOElemBase *a, GraphIOElemBase *b)
{
    if (!a || !b)
        return QRect();
    // The right edge uses the drawWidth of the cell further right; when the x values are equal, b
    // is used.
    const GraphIOElemBase *right = a->posX > b->posX ? a : b;
    return corners(qMin(a->posX, b->posX), qMin(a->posY, b->posY),
                   right->posX + right->drawWidth(), qMax(a->posY, b->posY) + int(g_cellHeight));
}

QRect QPaintrArea::selectNet(int first, int last)
{
    // The network indices may come in either order. Any index outside 0 to networkCount - 1 gives
    // an empty QRect.
    const int lo = qMin(first, last), hi = qMax(first, last);
    if (!m_ladder || lo < 0 || hi >= m_ladder->networkCount)
        return QRect();
    const LadNetworkNode *top = m_ladder->networkAt(lo * 1000);
    const LadNetworkNode *bottom = m_ladder->networkAt(hi * 1000);
    if (!top || !bottom)
        return QRect();
    const LineHeadNode *row = bottom->lastRow;
    // The rectangle runs from the top network's corner to the bottom of the lower network's last
    // row. It is nine cell widths plus the row's x plus the last cell's width across.
    return corners(top->x, top->y,
                   9 * int(g_cellWidth) + row->rowX + row->lastCell->drawWidth(),
                   row->rowY + int(g_cellHeight));
}

QRect QPaintrArea::selectNet()
{
    if (!m_ladder)
        return QRect();
    const QList<LadNetworkNode *> nets = m_ladder->networks();
    for (int i = 0; i < nets.size(); ++i) {
        LadNetworkNode *net = nets.at(i);
        const LadNetworkNode *next = i + 1 < nets.size() ? nets.at(i + 1) : nullptr;
        const int top = net->y;
        const int bottom = next ? next->y : net->y + net->height;
        // The cursor's y must lie strictly between a network's top and the next network's top, or
        // its own height for the last network. A y exactly on a boundary matches no network.
        if (!(top < cursorPos.y() && cursorPos.y() < bottom))
            continue;
        // As side effects, the comment network and the current cell are set here, the current cell
        // to the network's first cell, without updating the frame.
        commentNetwork = net;
        if (net->firstRow)
            m_currentElement = net->firstRow->firstCell;
        return corners(net->x, top,
                       9 * int(g_cellWidth) + int(g_wideCellWidth) + (next ? next->x : net->x),
                       bottom);
    }
    return QRect();
}

void QPaintrArea::selectAll()
{
    if (!m_ladder || m_ladder->networkCount == 0)
        return;
    const QList<LadNetworkNode *> nets = m_ladder->networks();
    const LadNetworkNode *first = nets.first();
    const GraphIOElemBase *last = nets.last()->lastRow->lastCell;
    cellSelection = corners(first->x, first->y, last->posX + last->drawWidth(),
                            last->posY + int(g_cellHeight));
    update();
}

bool QPaintrArea::selectElems(QVector<GraphIOElemBase *> &cells)
{
    cells.clear();
    const QRect s = cellSelection;
    // A selection no larger than one cell collects nothing. A cleared selection gives an extent of
    // -2 + 1 + 2 = 1, which is under a cell width, so it returns false.
    if (qAbs(s.right() + 1 - s.left()) <= int(g_cellWidth)
        && qAbs(s.bottom() + 1 - s.top()) <= int(g_cellHeight))
        return false;
    const int left = qMin(s.left(), s.right()), right = qMax(s.left(), s.right());
    const int top = qMin(s.top(), s.bottom()), bottom = qMax(s.top(), s.bottom());
    // Only the network of the current cell is scanned.
    const LadNetworkNode *net =
        m_currentElement && m_ladder ? m_ladder->networkAt(m_currentElement->positionId) : nullptr;
    if (!net)
        return false;
    for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
            // The bounds are half-open and are tested against each cell's top-left corner only.
            if (cell->posX < left || cell->posX >= right || cell->posY < top
                || cell->posY >= bottom)
                continue;
            // A single PID cell inside the selection empties the list, shows the warning and makes
            // the whole call fail.
            if (cell->elemType() == ELEM_PID) {
                cells.clear();
                showMessage(this, QMessageBox::Warning, tr("警告"),
                            tr("待复制图元中包含PID功能块,不能执行此操作!"));
                return false;
            }
            cells.append(cell);
        }
    }
    return true;
}

void QPaintrArea::frameRightNeighbour()
{
    const GraphIOElemBase *cur = m_currentElement;
    if (!cur || !cur->rightElem)
        return;
    const int cw = g_cellWidth;
    // The frame is moved one g_cellWidth right with inclusive corners, whatever the current cell's
    // width. The current cell becomes null if no cell lies there.
    m_currentElement = cellAtPoint(QPoint(cur->posX + cw, cur->posY));
    currentFrame = corners(cur->posX + cw, cur->posY, cur->posX + 2 * cw - 1,
                           cur->posY + int(g_cellHeight) - 1);
    update();
}

void QPaintrArea::resetSearchStart()
{
    if (!g_mainWindow || !g_mainWindow->currentProgram || !g_mainWindow->currentProgram->canvas())
        return;
    // The find state is reset only when the main window has a current program with a canvas.
    g_mainWindow->findState.searchStarted = false;
    if (m_currentElement)
        g_mainWindow->findState.searchStartElement = m_currentElement;
    g_orderFound = false;
}

// ---------------------------------------------------------------- mouse

void QPaintrArea::mousePressEvent(QMouseEvent *event)
{
    // Any press on the canvas ends the tree-delete mode used by the Delete key.
    if (g_mainWindow)
        g_mainWindow->treeClicked = false;
    const QPoint pos = event->position().toPoint();
    cursorPos = pressPoint = pos;

    if (event->button() == Qt::LeftButton) {
        rightPressed = false;
        selectionAnchor = nullptr;
        clearSelection();
        m_currentElement = entryTarget = cellAtPoint(pos);
        // Tests and users alike: the modifiers as the application knows them at the press.
        if (QGuiApplication::keyboardModifiers() == Qt::ShiftModifier) {
            // Shift-click points pile up, and only the first and the last are used. A third click
            // therefore selects from the first click, not from the second.
            if (m_currentElement)
                shiftClickPoints.append(QPoint(m_currentElement->posX, m_currentElement->posY));
            if (shiftClickPoints.size() < 2) {
                if (m_currentElement)
                    currentFrame = frameOf(m_currentElement);
            } else {
                GraphIOElemBase *a = cellAtPoint(shiftClickPoints.first());
                GraphIOElemBase *b = cellAtPoint(shiftClickPoints.last());
                if (a && b) {
                    // Two cells in the same network give the rectangle between them. Cells in
                    // different networks select every whole network between them.
                    cellSelection = networkNumberOf(a) == networkNumberOf(b)
                        ? GetSelectRect(a, b)
                        : selectNet(networkNumberOf(a), networkNumberOf(b));
                }
            }
            update();
            return;
        }
        // A press without Shift starts the list again from this cell.
        shiftClickPoints.clear();
        if (m_currentElement)
            shiftClickPoints.append(QPoint(m_currentElement->posX, m_currentElement->posY));
        if (pos.x() < kRailX)
            cellSelection = selectNet();
    } else if (event->button() == Qt::RightButton) {
        rightPressed = true;
        // With no real selection, which has a width of 1 after clearing, the right press picks the
        // cell under the pointer. With a selection the current cell is kept, so the menu acts on
        // the selection.
        if (qAbs(cellSelection.right() + 1 - cellSelection.left()) < 2)
            m_currentElement = cellAtPoint(pos);
        if (!m_currentElement)
            return;
    }

    if (m_currentElement)
        currentFrame = frameOf(m_currentElement);
    update();
    resetSearchStart();
}

QLadderMain *QPaintrArea::programWindow() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *window = qobject_cast<QLadderMain *>(w))
            return window;
    }
    return nullptr;
}

int QPaintrArea::scrollOffset() const
{
    // The scroll offset is the negated widget y. A canvas at y -300 gives 300.
    return -y();
}

void QPaintrArea::mouseMoveEvent(QMouseEvent *event)
{
    if (rightPressed)
        return;
    const QPoint m = event->position().toPoint();
    pressPoint = m;
    GraphIOElemBase *b = cellAtPoint(m);
    // During a drag, a is the pressed cell and b is the cell under the pointer. The anchor is b,
    // not the pressed cell.
    GraphIOElemBase *a = cellAtPoint(cursorPos);
    // A move off the cells (left of the rail, between networks) keeps what the press chose.
    if (!a || !b)
        return;
    selectionAnchor = b;
    m_currentElement = a;

    const int ch = g_cellHeight;
    const QLadderMain *window = programWindow();
    const int windowHeight = window ? window->height() : height();
    const int v = scrollOffset();
    // The view is scrolled when the pointer comes within a third of a cell height of the visible
    // top or bottom; with ch 60 that is 20 pixels.
    if (m.y() >= v + windowHeight - ch / 3 || m.y() <= v + ch / 3)
        emit scrollIncrease(m);

    if (networkNumberOf(a) != networkNumberOf(b)) {
        cellSelection = selectNet(networkNumberOf(a), networkNumberOf(b));
        update();
        return;
    }
    if (!m_ladder->networkAt(a->positionId))
        return;
    dragWithin(m, event->globalPosition().toPoint(), a, b);
}

void QPaintrArea::dragWithin(const QPoint &m, const QPoint &globalPos, GraphIOElemBase *a,
                             GraphIOElemBase *b)
{
    const int ch = g_cellHeight;
    // w is the wider of the two cells' drawWidth and is used for both cells' right edges.
    const int w = qMax(a->drawWidth(), b->drawWidth());
    const int ax = a->posX, ay = a->posY, bx = b->posX, by = b->posY;

    // Within the pressed cell's column, a pointer above or below the cell gives the corners in
    // reverse order. Inside the cell itself, the selection is only repainted.
    if (m.x() > ax && m.x() < ax + w) { // within the press cell's column
        if (m.y() < ay)
            cellSelection = corners(ax + w, ay + ch, bx, by);
        else if (m.y() > ay + ch)
            cellSelection = corners(bx + w, by + ch, ax, ay);
        update();
        return;
    }
    // The rows are taken from the pressed cell's top when the pointer is below it, and from its
    // bottom edge otherwise.
    const int y1 = m.y() > ay ? ay : ay + ch;
    const int y2 = m.y() > ay ? by + ch : by;
    if (m.x() <= ax) {
        cellSelection = corners(ax + w, y1, bx, y2);
        update();
        const int mainX = g_mainWindow ? g_mainWindow->x() : 0;
        const int dock = g_mainWindow && g_mainWindow->projectDock
                && g_mainWindow->projectDock->isVisible()
            ? g_mainWindow->projectDock->width() : 0;
        // The window scrolls left when the global x comes within 50 pixels of the main window's
        // left edge plus the width of the project dock when it is shown.
        if (globalPos.x() <= mainX + dock - 1 + kDragMarginLeft)
            emit hScrollmove(m, false);
        return;
    }
    cellSelection = corners(ax, y1, bx + w, y2);
    update();
    const QLadderMain *window = programWindow();
    // The window scrolls right when the pointer's canvas x reaches within 100 pixels of the
    // program window's width.
    if (window && m.x() >= window->width() - kDragMarginRight)
        emit hScrollmove(m, true);
}
