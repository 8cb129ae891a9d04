/*
 * Builds the window for one ladder program and turns the canvas's position signals into scroll bar
 * moves. The constructor creates the canvas for the program's kind and number, places it in a
 * scroll area, and wires the canvas's signals to the slots here, plus the main window's scrollmove
 * when a main window exists. Vertical scrolling keeps a margin of one cell height when comments
 * are shown and two when they are not; horizontal scrolling keeps a whole cell in view. Sizing
 * happens in two steps: ResetWindowMinimumSize sets the minimum size from a fresh layout, and the
 * next paint resizes the canvas to the size the canvas reports.
 */
#include "editor/QLadderMain.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderGlobals.h"
#include "ladder/ZelPLCLadder.h"

namespace {

constexpr int kCanvasMinWidth = 1133;
constexpr int kInitialRows = 30;
// Pixels moved on each drag event near the top or bottom edge.
constexpr int kDragStep = 20;

} // namespace

QLadderMain::QLadderMain(PLCPRG_TYPE_E kind, QWidget *parent, quint16 number) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QLadderMain"));
    resize(601, 406);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(sizePolicy().hasHeightForWidth());
    setSizePolicy(policy);
    setWindowTitle(tr("梯形图   MAIN"));

    auto *layout = new QHBoxLayout(this);
    m_canvas = new QPaintrArea(kind, number);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setBackgroundRole(QPalette::Dark);
    m_scrollArea->setWidget(m_canvas);
    // Starting minimum height of 30 rows at the current cell height; ResetWindowMinimumSize later
    // replaces it with the laid-out height.
    m_canvas->setMinimumSize(kCanvasMinWidth, kInitialRows * int(g_cellHeight));
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_scrollArea);

    connect(m_canvas, &QPaintrArea::sendPos, this, &QLadderMain::receivePos);
    connect(m_canvas, &QPaintrArea::scrollmove, this, &QLadderMain::scrollPosition);
    connect(m_canvas, &QPaintrArea::scrollIncrease, this, &QLadderMain::scrollPosttionincrease);
    // The connection is made only if a main window exists when this window is built, so a window
    // made without one never gets the main window's scroll requests.
    if (g_mainWindow)
        connect(g_mainWindow, &MainWindow::scrollmove, this, &QLadderMain::scrollPosition);
    connect(m_canvas, &QPaintrArea::hScrollmove, this, &QLadderMain::hScrollPosition);
    connect(m_canvas, &QPaintrArea::ResetWindowSize, this, &QLadderMain::ResetWindowMinimumSize);
}

QLadderMain::~QLadderMain() = default;

QRect QLadderMain::visibleArea() const
{
    return m_canvas->visibleRegion().boundingRect();
}

void QLadderMain::scrollHorizontallyTo(const QPoint &p, const QRect &v)
{
    // If the cell at p would reach past the right edge, the scroll puts its right side at that
    // edge; if p lies left of the view, p becomes the left edge. Example: width 601, cell width
    // 100, view left 0, p.x 550: 550 > 600 + 0 - 100, so the value becomes 550 + 100 - 600 = 50.
    const int w1 = width() - 1;
    const int cw = g_cellWidth;
    QScrollBar *bar = m_scrollArea->horizontalScrollBar();
    if (p.x() > w1 + v.left() - cw)
        bar->setValue(p.x() + cw - w1);
    else if (p.x() < v.left())
        bar->setValue(p.x());
}

void QLadderMain::scrollPosition(QPoint p)
{
    // The origin counts as "no request", so a cell at (0, 0) never triggers a scroll.
    if (p == QPoint(0, 0))
        return;
    const QRect v = visibleArea();
    scrollHorizontallyTo(p, v);

    const int ch = g_cellHeight;
    const int h1 = height() - 1;
    const bool comments = isCommentDisplay();
    // Example: cell height 40 with comments hidden gives a margin of 80 and a threshold of 120, so
    // a visible strip only 100 high puts p.y at the top.
    const int margin = comments ? ch : 2 * ch;
    const double threshold = comments ? 1.5 * ch : 3.0 * ch;
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    if (v.bottom() - v.top() < threshold) {
        bar->setValue(p.y());
    } else if (p.y() > v.bottom() - margin) {
        // A point below the bottom margin scrolls so that the point plus the margin ends at the
        // window's last pixel row.
        bar->setValue(p.y() + margin - h1);
    } else if (p.y() < v.top() + margin) {
        // If the margin is taller than the window, p goes to the top; otherwise the view keeps the
        // margin above p, and the value never goes below 0.
        if (margin > height())
            bar->setValue(p.y());
        else
            bar->setValue(margin > p.y() ? 0 : p.y() - margin);
    }
}

void QLadderMain::scrollPosttionincrease(QPoint p)
{
    const QRect v = visibleArea();
    scrollHorizontallyTo(p, v);
    const int ch = g_cellHeight;
    QScrollBar *bar = m_scrollArea->verticalScrollBar();
    // Every event near an edge moves a fixed step, so holding a drag near the edge scrolls
    // steadily.
    if (p.y() > height() - 1 + v.top() - ch)
        bar->setValue(bar->value() + kDragStep);
    else if (p.y() < v.top() + ch)
        bar->setValue(bar->value() - kDragStep);
}

void QLadderMain::hScrollPosition(QPoint p, bool right)
{
    QScrollBar *bar = m_scrollArea->horizontalScrollBar();
    if (right) {
        // QScrollBar clamps the value to its range, so points closer than 300 to the left scroll
        // to the start.
        bar->setValue(p.x() - 300);
        return;
    }
    // A dock that is not shown takes no room beside the program window.
    const int dock = g_mainWindow && g_mainWindow->projectDock
            && g_mainWindow->projectDock->isVisible()
        ? g_mainWindow->projectDock->width() : 0;
    // Example: p.x 330 with the cursor right of the dock gives 330 / 1.1 - 20 = 280; p.x 100 or
    // less goes back to the start.
    if (p.x() > 100 && QCursor::pos().x() >= dock - 50)
        bar->setValue(int(p.x() / 1.1 - 20));
    else
        bar->setValue(0);
}

void QLadderMain::receivePos(QPoint p)
{
    if (!g_mainWindow || !g_mainWindow->currentProgram)
        return;
    // This moves the scroll bar of the current program's window, not necessarily this window's.
    QScrollBar *bar = g_mainWindow->currentProgram->scrollArea()->verticalScrollBar();
    bar->setValue(p.y() - 100);
}

void QLadderMain::revScoll()
{
    if (isMonitorMode())
        m_canvas->onMyScrollMoved(0);
}

void QLadderMain::ResetWindowMinimumSize()
{
    if (ZelPLCLadder *program = m_canvas->ladder())
        m_canvas->setMinimumSize(kCanvasMinWidth, program->relayout().y());
    update(); // the paint gives the canvas its width and height
}

void QLadderMain::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The canvas is resized on every paint, so changes to cell size or canvasHeight take effect on
    // the next repaint.
    m_canvas->resize(QPaintrArea::canvasWidth(), m_canvas->canvasHeight);
}

void QLadderMain::closeEvent(QCloseEvent *event)
{
    if (g_mainWindow && g_mainWindow->mdiArea) {
        // Closing hides the active subwindow and remembers it in ladderSubWindow; ignoring the
        // event keeps the window and its canvas alive, so they can be shown again.
        g_mainWindow->ladderSubWindow = g_mainWindow->mdiArea->activeSubWindow();
        if (g_mainWindow->ladderSubWindow)
            g_mainWindow->ladderSubWindow->hide();
    }
    event->ignore();
}
