/*
 * Paints and navigates the canvas of one ladder program. The canvas either owns a ZelPLCLadder it
 * created or adopts one: m_ladder is the program that gets painted, and m_ownLadder is the one
 * that gets deleted. Painting draws the background, the two rails, the network highlights, the
 * current-cell frame and the selection, and then the program paints itself on top. A position id
 * holds the network index as positionId / 1000 and the row as positionId % 1000. Relinking
 * rebuilds the up, down, left and right pointers between cells by hit-testing their positions.
 * Ctrl+wheel zooms.
 */
#include "editor/QPaintrArea.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "ladder/BoxCells.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"

namespace {

// X of the left rail; rightRailX derives the right rail's X from the cell widths.
constexpr int kLeftRailX = 20;
constexpr int kMinCanvasWidth = 1133;
const QColor kFrameColour(49, 106, 197);

// Zoom bounds of the wheel; the steps are sums in single precision, so 1.4 + 0.1 lands just
// above 1.5 and 0.7 - 0.1 just below 0.6, and the steps stop there.
constexpr float kZoomStep = 0.1f;
constexpr double kZoomMax = 1.5;
constexpr double kZoomMin = 0.6;
// Point sizes never shrink below 6; grow has no cap of its own, but the zoom bounds in wheelEvent
// limit how often it runs.
constexpr int kFontFloor = 6;

// The cell of `row` whose rectangle holds the point; null when none.
GraphIOElemBase *cellOfRowAt(const LineHeadNode *row, const QPoint &p)
{
    if (!row)
        return nullptr;
    for (GraphIOElemBase *c = row->firstCell; c; c = c->rightElem) {
        // The hit rectangle is one standard cell wide and high, whatever the cell's draw width.
        if (QRect(c->posX, c->posY, g_cellWidth, g_cellHeight).contains(p))
            return c;
    }
    return nullptr;
}

// The cell of the network at the point. A relink looks only one row up or down, or along the
// row; those rows are tried first, then the whole network (cells out of step with their rows).
GraphIOElemBase *networkCellAt(const LadNetworkNode *net, const LineHeadNode *near,
                               const QPoint &p)
{
    // near is null for the row above the first row or below the last; the lookup then falls
    // through to the whole-network search.
    if (GraphIOElemBase *c = cellOfRowAt(near, p))
        return c;
    for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
        if (row == near)
            continue;
        if (GraphIOElemBase *c = cellOfRowAt(row, p))
            return c;
    }
    return nullptr;
}

void grow(QFont &font)
{
    font.setPointSize(font.pointSize() + 1);
}

void shrink(QFont &font)
{
    if (font.pointSize() > kFontFloor)
        font.setPointSize(font.pointSize() - 1);
}

} // namespace

// ---------------------------------------------------------------- construction

QPaintrArea::QPaintrArea(QWidget *parent) : LadderCanvas(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QPaintrArea"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    // resetCanvasState also schedules a repaint.
    resetCanvasState();
    currentFrame = QRect();
    cellSelection = QRect();
    updateCanvasHeight();
}

QPaintrArea::QPaintrArea(PLCPRG_TYPE_E kind, quint16 number, QWidget *parent)
    : QPaintrArea(parent)
{
    // The program created here is owned by the canvas: the destructor deletes it, and so does
    // adoptLadder when it is replaced.
    m_ladder = m_ownLadder = new ZelPLCLadder(this, kind, number);
    updateCanvasHeight();
}

QPaintrArea::~QPaintrArea()
{
    // The monitored cells are forgotten before the owned program is deleted.
    forgetMonitoredCells();
    // Only the owned program is deleted; one installed only through revLadder is left alone.
    delete m_ownLadder.data();
}

ZelPLCLadder *QPaintrArea::ladder() const
{
    return m_ladder.data();
}

void QPaintrArea::adoptLadder(ZelPLCLadder *program)
{
    // Every pointer into the old program's cells is cleared before the old owned program may be
    // deleted. Adopting the same program again does not delete it, and adopting null leaves the
    // canvas empty.
    forgetMonitoredCells();
    m_currentElement = nullptr;
    placedElement = nullptr;
    entryTarget = nullptr;
    selectionAnchor = nullptr;
    workElements.clear();
    commentNetwork = nullptr;
    searchRow = nullptr;
    searchElement = nullptr;
    cellSelection = QRect();
    currentFrame = QRect();
    ZelPLCLadder *own = m_ownLadder.data();
    m_ladder = m_ownLadder = program;
    if (own != program)
        delete own;
    if (program)
        program->setCanvas(this);
    updateCanvasHeight();
    update();
}

int QPaintrArea::programKind() const
{
    // With no program, the identity set by setProgramIdentity is returned.
    return m_ladder ? int(m_ladder->info.kind) : m_programKind;
}

int QPaintrArea::programNumber() const
{
    return m_ladder ? int(m_ladder->info.number) : m_programNumber;
}

void QPaintrArea::setProgramIdentity(int kind, int number)
{
    m_programKind = kind;
    m_programNumber = number;
}

void QPaintrArea::resetCanvasState()
{
    placedElement = nullptr;
    contextMenu = nullptr;
    cursorPos = QPoint(0, 0);
    pressPoint = QPoint(0, 0);
    update();
}

QPaintDevice *QPaintrArea::redirected(QPoint *offset) const
{
    // While m_redirect is set, painting goes to that device at offset zero.
    if (m_redirect) {
        if (offset)
            *offset = QPoint();
        return m_redirect;
    }
    return QWidget::redirected(offset);
}

// ---------------------------------------------------------------- geometry and painting

int QPaintrArea::canvasWidth()
{
    const int cw = g_cellWidth;
    // Example: with cell width 100, 11 * 100 = 1100 is not above 1133, so the width is 1133; with
    // cell width 110, 1210 is above it, so the width is 12 * 110 = 1320.
    return 11 * cw > kMinCanvasWidth ? 12 * cw : kMinCanvasWidth;
}

int QPaintrArea::rightRailX()
{
    // Example: cell width 100 and wide cell width 150 give 20 + 900 + 150 = 1070.
    return kLeftRailX + 9 * int(g_cellWidth) + int(g_wideCellWidth);
}

void QPaintrArea::updateCanvasHeight()
{
    int height = 0;
    if (m_ladder) {
        for (const LadNetworkNode *net : m_ladder->networks())
            height += net->height;
    }
    // The height is the sum of the network heights plus spare room of ten cell widths.
    canvasHeight = height + 10 * int(g_cellWidth);
}

void QPaintrArea::followZoom()
{
    // The order matters: relayout first so positions and heights are current, then the height,
    // then the frames from the new positions, then the scroll.
    if (m_ladder)
        m_ladder->relayoutFromOrigin();
    updateCanvasHeight();
    refreshSelection();
    scrollToCurrent();
}

QRect QPaintrArea::corners(int x1, int y1, int x2, int y2)
{
    QRect r;
    // setCoords takes inclusive corners, so the rectangle is x2 - x1 + 1 pixels wide.
    r.setCoords(x1, y1, x2, y2);
    return r;
}

QRect QPaintrArea::frameOf(const GraphIOElemBase *cell)
{
    return corners(cell->posX, cell->posY, cell->posX + cell->drawWidth() - 1,
                  cell->posY + int(g_cellHeight) - 1);
}

void QPaintrArea::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        // Background, then the rails over it.
        p.setBrush(QBrush(g_qclrBackgroundClr.isValid() ? g_qclrBackgroundClr : QColor(Qt::white),
                          Qt::SolidPattern));
        p.setPen(QPen());
        // The background covers three times canvasHeight.
        p.drawRect(corners(0, 0, canvasWidth() - 1, 3 * canvasHeight - 1));

        const bool monitoring = isMonitorMode();
        // The rails run to three times canvasHeight scaled by the zoom, rounded to the nearest
        // pixel.
        const int railEnd = int(3.0 * canvasHeight * g_zoomScale + 0.5);
        p.save();
        p.setPen(monitoring ? QPen(QBrush(Qt::blue), 3) : QPen(QBrush(Qt::black), 2));
        p.drawLine(kLeftRailX, 0, kLeftRailX, railEnd);
        // In monitor mode only the left rail is blue and 3 pixels wide; the right rail goes back
        // to black.
        if (monitoring)
            p.setPen(QPen(QBrush(Qt::black), 2));
        p.drawLine(rightRailX(), 0, rightRailX(), railEnd);
        p.restore();

        if (networkRectsShown) {
            p.setBrush(QBrush(Qt::lightGray, Qt::SolidPattern));
            p.setPen(QPen());
            // Highlights outside the repainted area would paint no pixel of it.
            const QRect exposed = event->rect().adjusted(-1, -1, 1, 1);
            for (const QRect &r : std::as_const(networkRects)) {
                // A right edge left of the left edge marks a network that has no highlight.
                if (r.right() >= r.left() && r.intersects(exposed))
                    p.drawRect(r);
            }
        }

        p.setPen(QPen(QBrush(kFrameColour), 2));
        if (m_currentElement) {
            const int index = m_currentElement->positionId / 1000;
            // If the index is out of range, value() returns the empty mark, and the fill is white.
            const QRect mark = networkRects.value(index, QRect(0, 0, -1, -1));
            const bool marked = index >= 0 && index < networkRects.size()
                && mark.right() >= mark.left() && m_currentElement->posY >= mark.top()
                && m_currentElement->posY <= mark.bottom();
            p.setBrush(QBrush(marked ? QColor(Qt::lightGray) : QColor(Qt::white), Qt::SolidPattern));
            // The frame is recomputed on every paint, so it follows the cell even without
            // refreshFrames.
            currentFrame = frameOf(m_currentElement);
            p.drawRect(currentFrame);
        }

        // Corners may be stored in any order (drags); the initial empty rectangle paints
        // nothing.
        const QRect selection = cellSelection.normalized();
        if (hasSelection() && !selection.isEmpty()) {
            p.save();
            p.setBrush(QBrush(kFrameColour, Qt::SolidPattern));
            p.drawRect(selection);
            p.restore();
        }
    }
    // The program, its networks and cells paint over it with painters of their own.
    if (m_ladder)
        m_ladder->paint(event->rect());
}

void QPaintrArea::wheelEvent(QWheelEvent *event)
{
    // Only Ctrl on its own zooms; Ctrl+Shift and other combinations scroll.
    if (event->modifiers() != Qt::ControlModifier) {
        QWidget::wheelEvent(event); // ignored: the scroll area scrolls
        return;
    }
    const int delta = event->angleDelta().y();
    float zoom = g_zoomScale;
    // A zero delta, or a step past a bound, leaves the zoom and fonts unchanged but still applies
    // the zoom.
    if (delta > 0 && zoom < kZoomMax) {
        zoom = zoom + kZoomStep;
        grow(g_qfontVariableFont);
        grow(g_qfontCommentFont);
    } else if (delta < 0 && zoom > kZoomMin) {
        zoom = zoom - kZoomStep;
        shrink(g_qfontVariableFont);
        shrink(g_qfontCommentFont);
    }
    if (g_mainWindow) {
        g_mainWindow->applyZoom(zoom);
    } else { // a canvas on its own
        // Without a main window, the canvas sets the scale, picks the row height by comment
        // display and lays itself out again.
        setZoomScale(zoom);
        g_cellHeight = isCommentDisplay() ? g_commentRowHeight : g_rowHeight;
        followZoom();
        update();
    }
    // The selection is in the old pixel positions, so it is dropped.
    clearSelection();
    event->accept();
}

void QPaintrArea::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Each show makes the window relay the program and reset its minimum size.
    emit ResetWindowSize();
}

// ---------------------------------------------------------------- network highlights

void QPaintrArea::markNetwork(int index, bool insertSlot)
{
    // The highlights are switched on even if nothing gets marked.
    networkRectsShown = true;
    if (!m_ladder)
        return;
    const QList<LadNetworkNode *> nets = m_ladder->networks();
    // There is one slot per network: new slots get the empty mark, and extra slots are dropped.
    networkRects.resize(nets.size(), QRect(0, 0, -1, -1));
    if (index < 0 || index >= nets.size())
        return;
    const LadNetworkNode *net = nets.at(index);
    const LineHeadNode *f = net->firstRow;
    const LineHeadNode *l = net->lastRow;
    // Example: rowX 20, cell width 100 and wide cell width 150 give a right edge of 20 + 150 - 3 +
    // 900 = 1067.
    const QRect r = corners(f->rowX, f->rowY,
                           f->rowX + int(g_wideCellWidth) - 3 + 9 * int(g_cellWidth),
                           l->rowY + int(g_cellHeight) - 1);
    if (insertSlot)
        networkRects.insert(index, r);
    else
        networkRects[index] = r;
}

void QPaintrArea::dropNetworkMark(int index)
{
    if (index >= 0 && index < networkRects.size())
        networkRects.remove(index);
}

void QPaintrArea::refreshSelection()
{
    refreshFrames();
    setFocus();
}

void QPaintrArea::refreshFrames()
{
    for (int i = 0; i < networkRects.size(); ++i) {
        // Only networks that have a mark are recomputed; empty slots stay empty.
        if (networkRects.at(i).right() >= networkRects.at(i).left())
            markNetwork(i, false);
    }
    if (m_currentElement) {
        currentFrame = frameOf(m_currentElement);
        cursorPos = QPoint(m_currentElement->posX, m_currentElement->posY);
    }
}

// ---------------------------------------------------------------- relinking

void QPaintrArea::relinkRows(int index)
{
    // networkAt takes a position id, so the network index is scaled by 1000.
    const LadNetworkNode *net = m_ladder ? m_ladder->networkAt(index * 1000) : nullptr;
    if (!net)
        return;
    // The walk goes bottom-up and clears up links: each cell's down step sets the up link of the
    // cell below, and the lower rows have already been cleared, so nothing set here gets cleared
    // afterwards.
    for (const LineHeadNode *row = net->lastRow; row; row = row->prevRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell;)
            cell = relinkCell(net, row, cell, false);
    }
}

void QPaintrArea::relinkCells(int index)
{
    const LadNetworkNode *net = m_ladder ? m_ladder->networkAt(index * 1000) : nullptr;
    if (!net)
        return;
    // The walk goes top-down and keeps the up links, rebuilding both vertical directions from each
    // cell.
    for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
        for (GraphIOElemBase *cell = row->firstCell; cell;)
            cell = relinkCell(net, row, cell, true);
    }
}

GraphIOElemBase *QPaintrArea::relinkCell(const LadNetworkNode *net, const LineHeadNode *row,
                                         GraphIOElemBase *cell, bool keepUpLinks)
{
    const int cw = g_cellWidth, ch = g_cellHeight;
    // Only links that existed are rebuilt; a missing link stays missing.
    const bool hadDown = cell->downElem, hadUp = cell->upElem;
    const bool hadLeft = cell->leftElem, hadRight = cell->rightElem;
    const QPoint at(cell->posX, cell->posY);
    if (!keepUpLinks)
        cell->upElem = nullptr; // the cell above links it again
    if (cell->posY == net->lastRow->rowY || !hadDown) {
        cell->downElem = nullptr;
    } else {
        // The search looks one cell height below at the same X, trying the next row first.
        GraphIOElemBase *below = networkCellAt(net, row->nextRow, at + QPoint(0, ch));
        cell->downElem = below;
        if (below)
            below->upElem = cell;
    }
    if (keepUpLinks) {
        if (cell->posY == net->firstRow->rowY || !hadUp) {
            cell->upElem = nullptr;
        } else {
            GraphIOElemBase *above = networkCellAt(net, row->prevRow, at - QPoint(0, ch));
            cell->upElem = above;
            if (above)
                above->downElem = cell;
        }
    }
    // The first cell's left link is left untouched.
    if (hadLeft && cell != row->firstCell)
        cell->leftElem = networkCellAt(net, row, at - QPoint(cw, 0));
    if (!hadRight) {
        cell->rightElem = nullptr;
        return nullptr;
    }
    // The result is the next cell in the row and drives the callers' loops; if no cell is found to
    // the right, the walk of that row stops there.
    return cell->rightElem = networkCellAt(net, row, at + QPoint(cw, 0));
}

// ---------------------------------------------------------------- lookups and positioning

GraphIOElemBase *QPaintrArea::cellAt(int index, int rowNumber, int column) const
{
    if (!m_ladder || index < 0 || index >= m_ladder->networkCount)
        return nullptr;
    const LadNetworkNode *net = m_ladder->networkAt(index * 1000);
    if (!net)
        return nullptr;
    for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
        // Rows are matched by rowNumber, not by their place in the list.
        if (row->rowNumber == rowNumber)
            return row->cellAt(column);
    }
    return nullptr;
}

void QPaintrArea::moveCursorToCell(int index, int rowNumber, int column)
{
    if (!m_ladder || m_ladder->networkCount == 0)
        return;
    const int last = m_ladder->networkCount - 1;
    // An index past the end is clamped to the last network.
    const LadNetworkNode *net = m_ladder->networkAt(qMin(index, last) * 1000);
    if (!net || !net->lastRow)
        return;
    // A row number past the last row falls back to the last row's cell in that column, without the
    // scroll signals.
    if (rowNumber <= net->lastRow->rowNumber) {
        for (const LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            if (row->rowNumber != rowNumber)
                continue;
            if (GraphIOElemBase *cell = row->cellAt(column)) {
                placeCursor(cell);
                update();
                // The window scrolls to the new cursor and then resets its size.
                emit scrollmove(cursorPos);
                emit ResetWindowSize();
            }
            return;
        }
        return;
    }
    if (GraphIOElemBase *cell = net->lastRow->cellAt(column)) {
        placeCursor(cell);
        update();
    }
}

bool QPaintrArea::restoreZoomPosition(GraphIOElemBase *cell)
{
    if (!cell)
        return false;
    // A cell whose zoom already equals the current scale keeps its position.
    if (cell->zoom == g_zoomScale)
        return true;
    // Otherwise its position is copied from the laid-out cell with the same network, row and
    // column; for example, positionId 3002 means network 3, row 2.
    const GraphIOElemBase *place = cellAt(cell->positionId / 1000, cell->positionId % 1000, cell->column);
    if (!place)
        return false;
    cell->posX = place->posX;
    cell->posY = place->posY;
    cell->zoom = g_zoomScale;
    return true;
}

// Each cell flagged downLinked is linked to the first later-positioned cell of the same column in
// list order, which is not necessarily the nearest one. A null entry stops the whole pass; the
// result is the index reached, which equals cells.size() when there are no nulls.
int QPaintrArea::linkPastedCells(QVector<GraphIOElemBase *> &cells)
{
    int i = 0;
    for (; i < cells.size(); ++i) {
        GraphIOElemBase *cell = cells.at(i);
        if (!cell)
            return i;
        if (!cell->downLinked)
            continue;
        for (GraphIOElemBase *other : std::as_const(cells)) {
            if (!other)
                return i;
            if (other->column == cell->column && other->posY > cell->posY) {
                cell->downElem = other;
                other->upElem = cell;
                break;
            }
        }
    }
    return i;
}

// ---------------------------------------------------------------- entry, check, spare slots

void QPaintrArea::paintUnit(GraphIOElemBase *element)
{
    if (!entryTarget || !element)
        return;
    if (element->rightElem) {
        // If the element has a right neighbour, the cursor and the entry target move one step
        // right of the current cell, and the frame is built from the previous cell's position.
        GraphIOElemBase *previous = m_currentElement;
        if (!previous || !previous->rightElem)
            return;
        GraphIOElemBase *next = previous->rightElem;
        m_currentElement = entryTarget = next;
        currentFrame = QRect(previous->posX + g_cellWidth, previous->posY, next->drawWidth(),
                             g_cellHeight);
        cursorPos = QPoint(next->posX, next->posY);
        update();
        return;
    }
    // Output-side elements take the cursor; any other element without a right neighbour only gets
    // the message.
    if (element->elemType() >= ELEM_OUTPUT_FIRST) {
        placeCursor(element);
        update();
        return;
    }
    showMessage(this, QMessageBox::NoIcon, QString(), tr("该元件不能放在此位置！"));
}

int QPaintrArea::checkLadder()
{
    if (!m_ladder)
        return 0;
    // A non-zero result is a rule error: the cursor goes to g_errorElem, and with no error element
    // the warning appears only when the check was not started by compileFromHost.
    const int result = m_ladder->checkRules();
    if (result == 0)
        return 0;
    if (g_errorElem) {
        placeCursor(g_errorElem);
        update();
    } else if (!g_mainWindow || !g_mainWindow->compileFromHost) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("无法完成检测,错误图元为空！"));
    }
    return result;
}

void QPaintrArea::revLadder(ZelPLCLadder *model)
{
    // This swaps the painted program without changing ownership or clearing any cell pointers.
    m_ladder = model;
    update();
}

void QPaintrArea::drawLadFun(QString, QString text)
{
    // Only a timer entry target takes the text; the first parameter is ignored.
    if (entryTarget && entryTarget->elemType() == ELEM_TIMER)
        static_cast<TimerElem *>(entryTarget)->auxText4 = text;
}
