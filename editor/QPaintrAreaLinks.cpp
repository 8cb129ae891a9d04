// Vertical links of the canvas (drawn, removed, toggled; a link from a network's last row
// first appends a row) and the cursor's moves one row up or down, alone or growing the cell
// selection with Shift. Refusals here are silent.

#include "editor/QPaintrArea.h"

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/UndoCommands.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"

// ---------------------------------------------------------------- drawing and removing

void QPaintrArea::drawVLineFrom(GraphIOElemBase *upper)
{
    // Links are never drawn from column 0 or from a cell that already has one below it. Monitor
    // mode and a missing ladder refuse silently too.
    if (isMonitorMode() || !upper || !m_ladder || upper->column == 0 || upper->downElem)
        return;
    LadNetworkNode *net = m_ladder->networkAt(upper->positionId);
    if (!net || !net->firstRow || !net->lastRow)
        return;
    const bool moveCursor = m_drawingFromCursor;
    // positionId % 1000 is compared with the row number and positionId / 1000 is used as the
    // network index. When upper sits in the network's last row, a row is appended first so that
    // there is a cell below it.
    if (upper->positionId % 1000 == net->lastRow->rowNumber) {
        const int rows = net->rowCount();
        m_ladder->appendRow(upper->positionId);
        if (net->rowCount() == rows)
            return; // the row limit: no row, no link
        // The row insertion is pushed before the link's command.
        pushEdit(new insLineCommand(this, upper, true));
    }
    // The lower cell is found by geometry, one cell height straight below the upper cell.
    GraphIOElemBase *lower =
        m_ladder->elementAt(QPoint(upper->posX, upper->posY + int(g_cellHeight)));
    if (!lower)
        return;
    joinVertical(upper, lower);
    // false marks a drawn link; deleteVLineFrom pushes the same command with true.
    pushEdit(new DownLineCommand(this, upper, lower, false));
    if (moveCursor)
        placeCursor(lower);
    markProjectUnsaved();
    if (m_currentElement)
        markNetwork(m_currentElement->positionId / 1000, false);
    refreshSelection();
    // The canvas height is refreshed because a row may have been appended above.
    updateCanvasHeight();
    if (moveCursor)
        emit scrollmove(QPoint(lower->posX, lower->posY));
    update();
}

// The flag makes drawVLineFrom move the cursor down onto the lower cell. The link starts from the
// cell at the frame's top-left corner, not from m_currentElement itself.
void QPaintrArea::drawVLine()
{
    m_drawingFromCursor = true;
    drawVLineFrom(m_currentElement ? cellAtPoint(currentFrame.topLeft()) : nullptr);
    m_drawingFromCursor = false;
}

void QPaintrArea::deleteVLineFrom(GraphIOElemBase *upper)
{
    // rightPressed is set by a right-button press and cleared by a left one. While it is set, no
    // link is removed.
    if (rightPressed || isMonitorMode() || !upper || !upper->downElem || !m_ladder)
        return;
    GraphIOElemBase *lower = upper->downElem;
    // The command is built while upper and lower are still linked to each other. Both directions
    // are cut after it.
    pushEdit(new DownLineCommand(this, upper, lower, true));
    lower->upElem = nullptr;
    upper->downElem = nullptr;
    // A removal started from the cursor moves the cursor down. Otherwise the cursor is placed back
    // on the current cell and the canvas takes the focus.
    if (m_drawingFromCursor) {
        placeCursor(lower);
    } else if (m_currentElement) {
        placeCursor(m_currentElement);
        setFocus();
    }
    markProjectUnsaved();
    if (m_currentElement)
        markNetwork(m_currentElement->positionId / 1000, false);
    refreshSelection();
    update();
}

void QPaintrArea::deleteVLineAtCursor()
{
    m_drawingFromCursor = true;
    deleteVLineFrom(cellAtPoint(currentFrame.topLeft()));
    m_drawingFromCursor = false;
}

void QPaintrArea::toggleVLineBelow()
{
    if (!m_currentElement)
        return;
    if (m_currentElement->downElem)
        deleteVLineAtCursor();
    else
        drawVLine();
}

void QPaintrArea::toggleVLineAbove()
{
    // Row 0 is refused, because cursorUp there would jump into the previous network.
    if (!m_currentElement || m_currentElement->positionId % 1000 == 0)
        return;
    cursorUp();
    GraphIOElemBase *cell = m_currentElement;
    if (cell->downElem)
        deleteVLineFrom(cell);
    else
        drawVLineFrom(cell);
}

// ---------------------------------------------------------------- vertical moves

void QPaintrArea::cursorVertical(int step)
{
    const GraphIOElemBase *cur = m_currentElement;
    const LadNetworkNode *net = cur && m_ladder ? m_ladder->networkAt(cur->positionId) : nullptr;
    if (!net || !net->firstRow || !net->lastRow)
        return;
    const int index = cur->positionId / 1000;
    QPoint target(cur->posX, cur->posY + step * int(g_cellHeight));
    // Going up from a network's first row jumps to the previous network's last row. Going down
    // from its last row jumps to the next network's first row. The x stays the same. At the first
    // or last network there is nothing to jump to, so the cursor stays.
    if (step < 0 && cur->posY <= net->firstRow->rowY) {
        const LadNetworkNode *prev = index > 0 ? m_ladder->networkAt((index - 1) * 1000) : nullptr;
        if (!prev || !prev->lastRow)
            return;
        target.setY(prev->lastRow->rowY);
    } else if (step > 0 && cur->posY >= net->lastRow->rowY) {
        const LadNetworkNode *next = m_ladder->networkAt((index + 1) * 1000);
        if (!next || !next->firstRow)
            return;
        target.setY(next->firstRow->rowY);
    }
    // If no cell lies at the target point, the cursor does not move.
    if (GraphIOElemBase *cell = cellAtPoint(target))
        moveCursorTo(cell);
}

void QPaintrArea::cursorUp()
{
    cursorVertical(-1);
}

void QPaintrArea::cursorDown()
{
    cursorVertical(1);
}

void QPaintrArea::extendSelectionVertical(int step)
{
    GraphIOElemBase *cur = m_currentElement;
    const LadNetworkNode *net = cur && m_ladder ? m_ladder->networkAt(cur->positionId) : nullptr;
    if (!net || !net->firstRow || !net->lastRow)
        return;
    if ((step < 0 && cur->posY <= net->firstRow->rowY)
        || (step > 0 && cur->posY >= net->lastRow->rowY))
        return; // the selection stays inside its network
    const int ch = g_cellHeight;
    // A new anchor is set when there is none or when it is the cursor itself. The selection then
    // covers the cursor's column between the old and the new row.
    if (!selectionAnchor || selectionAnchor == cur) {
        selectionAnchor = cur;
        cursorVertical(step);
        const GraphIOElemBase *n = m_currentElement;
        cellSelection = corners(cur->posX, qMin(cur->posY, n->posY), cur->posX + cur->drawWidth(),
                                qMax(cur->posY, n->posY) + ch);
    } else {
        cursorVertical(step);
        const GraphIOElemBase *n = m_currentElement;
        // Only the edge on the cursor's side of the anchor moves, and x is left as it was.
        // Example: anchor y 200, ch 50, cursor moving to 300 sets the bottom to 350.
        const int anchorY = selectionAnchor->posY;
        if (n->posY == anchorY) {
            cellSelection.setTop(anchorY);
            cellSelection.setBottom(anchorY + ch);
        } else if (n->posY > anchorY) {
            cellSelection.setBottom(n->posY + ch); // grows downwards or shrinks from below
        } else {
            cellSelection.setTop(n->posY);         // grows upwards or shrinks from above
        }
    }
    update();
}

void QPaintrArea::extendSelectionUp()
{
    extendSelectionVertical(-1);
}

void QPaintrArea::extendSelectionDown()
{
    extendSelectionVertical(1);
}
