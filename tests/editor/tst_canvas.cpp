// The ladder canvas on a shown program window: its size and cell metrics at every zoom the
// wheel reaches, the painting steps through the recording engine, the network highlights, the
// relinking and lookups the edits rely on, the cursor advance after an entry, the rule check
// with its cursor, and pictures of the canvas for people to look at.

#include <QtTest>

#include <QScrollArea>
#include <QScrollBar>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/ElemCommentTable.h"

#include "PictureCheck.h"
#include "support/PaintRecorder.h"
#include "support/EditorFixture.h"
#include "support/GridCheck.h"
#include "support/LadderFixture.h"

using namespace ladder_test;
using namespace picture_check;

namespace {

// Every test that calls open() without text gets this program, and later checks lean on its shape:
// spareSlots expects three networks and a timer at 2,0,9, and paintSteps expects the text X000
// among the painted strings.
const QString kProgram = EditorFixture::sampleProgram();
// Pen colour of the current-cell frame and fill of the cell selection; paintSteps checks both ops
// against it, and pictures checks a selected pixel.
const QColor kFrame(49, 106, 197);

// "network,row,column" of a cell, "" for none.

int sumOfHeights(const ZelPLCLadder *p)
{
    int h = 0;
    for (const LadNetworkNode *n : p->networks())
        h += n->height;
    return h;
}

// The paint event goes to the recording device instead of the screen, so paintSteps can read the
// exact order of the drawing calls.
void paintInto(QPaintrArea *canvas, RecordingDevice &dev)
{
    // Cleared first so the ops of this paint start at index 0, which paintSteps reads by position.
    dev.clear();
    canvas->setPaintRedirect(&dev);
    QPaintEvent event(canvas->rect());
    // sendEvent delivers synchronously, so every op is recorded once it returns; the redirect is
    // then dropped so later repaints reach the widget again.
    QCoreApplication::sendEvent(canvas, &event);
    canvas->setPaintRedirect(nullptr);
}

} // namespace

class tst_canvas : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    // Looks a cell up through the fixture by its place string; cursorAdvance passes "" to mean no
    // cell.
    GraphIOElemBase *at(const QString &place) const { return m_fix.cell(place); }
    // Opens the text as the main program; callers QVERIFY the result because later steps use the
    // returned window.
    QLadderMain *open(const QString &text = kProgram)
    {
        return m_fix.openProgram(PLCPRG_MAIN, text);
    }

private slots:
    // The fixture is set up once for all tests; a failure reports its error text.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    // Runs after every test row: the fixture drops its windows, and the global comment table that
    // pictures fills is emptied so no later row paints those comments.
    void cleanup()
    {
        m_fix.reset();
        g_elemCommentTable.clear();
    }

    void sizeAndMetricsPerZoom_data();
    void sizeAndMetricsPerZoom();
    void otherWheelsScroll_data();
    void otherWheelsScroll();
    void paintSteps_data();
    void paintSteps();
    void networkMarksFollowEdits();
    void relinking_data();
    void relinking();
    void lookups_data();
    void lookups();
    void zoomPositionAndPastedLinks();
    void cursorAdvance_data();
    void cursorAdvance();
    void ruleCheck_data();
    void ruleCheck();
    void spareSlots();
    void pictures_data();
    void pictures();
};

void tst_canvas::sizeAndMetricsPerZoom_data()
{
    // Each notch below is a wheel delta of 120, negative for backward notches.
    QTest::addColumn<int>("steps"); // Ctrl+wheel notches, forward positive
    QTest::addColumn<int>("display");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("wideWidth");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("canvasWidth");
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("commentFrom"); // comment font's points before the wheel
    QTest::addColumn<int>("commentPoints");
    // Sums in single precision: 1.4 + 0.1 lands just above 1.5, 0.7 - 0.1 just below 0.6.
    QTest::newRow("zoom 1") << 0 << 1 << 1.0f << 102 << 124 << 90 << 1133 << 10 << 10 << 10;
    // At zoom 1 the right rail sits at 20 + 9 × 102 + 124 = 1062, the x that paintSteps checks;
    // these rows check the same sum at each zoom.
    QTest::newRow("one forward") << 1 << 1 << 1.10000002f << 112 << 137 << 99 << 1344 << 11 << 10 << 11;
    QTest::newRow("two forward") << 2 << 1 << 1.20000005f << 122 << 149 << 108 << 1464 << 12 << 10 << 12;
    // Five notches reach 1.5 and seven give the same values, so zoom stops at 1.5; likewise it
    // stops at 0.6 after four backward notches in the rows below.
    QTest::newRow("to the top") << 5 << 1 << 1.50000012f << 153 << 187 << 135 << 1836 << 15 << 10 << 15;
    QTest::newRow("past the top") << 7 << 1 << 1.50000012f << 153 << 187 << 135 << 1836 << 15 << 10 << 15;
    // Below zoom 1 the canvas width stays at 1133 while the cells shrink.
    QTest::newRow("one back") << -1 << 1 << 0.899999976f << 91 << 111 << 80 << 1133 << 9 << 10 << 9;
    QTest::newRow("to the bottom") << -4 << 1 << 0.599999905f << 61 << 74 << 53 << 1133 << 6 << 10 << 6;
    QTest::newRow("past the bottom") << -6 << 1 << 0.599999905f << 61 << 74 << 53 << 1133 << 6 << 10 << 6;
    // The comment font starts at 6 points and stays there while the variable font drops to 9:
    // fonts do not go under 6.
    QTest::newRow("a font at the floor") << -1 << 1 << 0.899999976f << 91 << 111 << 80 << 1133 << 9 << 6 << 6;
    // Display mode 2 changes only the row height (189 at zoom 1, 283 at 1.5); widths and fonts
    // match the mode 1 rows.
    QTest::newRow("comment rows") << 0 << 2 << 1.0f << 102 << 124 << 189 << 1133 << 10 << 10 << 10;
    QTest::newRow("comment rows at the top") << 5 << 2 << 1.50000012f << 153 << 187 << 283 << 1836 << 15 << 10 << 15;
}

// The wheel with Ctrl zooms every program, step by step, to the bounds; the fonts follow down
// to 6 points; the canvas takes its width and height; the selection goes.
void tst_canvas::sizeAndMetricsPerZoom()
{
    QFETCH(int, steps);
    QFETCH(int, display);
    QFETCH(float, zoom);
    QFETCH(int, cellWidth);
    QFETCH(int, wideWidth);
    QFETCH(int, rowHeight);
    QFETCH(int, canvasWidth);
    QFETCH(int, points);
    QFETCH(int, commentFrom);
    QFETCH(int, commentPoints);

    // Two programs are opened so the test can show that a zoom on one canvas also lays out the
    // other.
    QLadderMain *other = open();
    QLadderMain *w = open();
    QVERIFY(other && w);
    QPaintrArea *c = w->canvas();
    setDisplayMode(display, {other->canvas()->ladder(), c->ladder()});
    // Recomputed after the display mode change so canvasHeight reflects the new row heights before
    // any wheel.
    c->updateCanvasHeight();
    g_qfontCommentFont.setPointSize(commentFrom);
    // A selection is set beforehand so the test can see a zoom clear it.
    c->cellSelection = QPaintrArea::corners(20, 65, 200, 155);
    for (int i = 0; i < qAbs(steps); ++i)
        QVERIFY(m_fix.wheel(c, QPoint(300, 100), steps > 0 ? 120 : -120, Qt::ControlModifier));

    // Exact float equality on purpose: the data rows hold the single-precision sums, and the
    // message prints ten digits when they differ.
    QVERIFY2(g_zoomScale == zoom, qPrintable(QString::number(g_zoomScale, 'g', 10)));
    QCOMPARE(int(g_cellWidth), cellWidth);
    QCOMPARE(int(g_wideCellWidth), wideWidth);
    QCOMPARE(int(g_cellHeight), rowHeight);
    QCOMPARE(g_qfontVariableFont.pointSize(), points);
    QCOMPARE(g_qfontCommentFont.pointSize(), commentPoints);
    QCOMPARE(QPaintrArea::rightRailX(), 20 + 9 * cellWidth + wideWidth);
    // Only a real zoom resets the selection to the all -2 corners; with no notches it keeps the
    // value set above.
    if (steps != 0)
        QCOMPARE(c->cellSelection, QPaintrArea::corners(-2, -2, -2, -2));
    LADDER_VERIFY_GRID(c->ladder());
    LADDER_VERIFY_GRID(other->canvas()->ladder()); // laid out again as well

    QCOMPARE(c->canvasHeight, sumOfHeights(c->ladder()) + 10 * cellWidth);
    // At zoom 1 in mode 1 the networks sum to 495 and ten cell widths add 10 × 102 = 1020.
    if (steps == 0 && display == 1)
        QCOMPARE(c->canvasHeight, 495 + 1020);
    w->repaint();
    // QTRY_COMPARE keeps the event loop running until the resize reaches the widget.
    QTRY_COMPARE(c->width(), canvasWidth);
    QVERIFY(c->height() >= c->canvasHeight);
}

void tst_canvas::otherWheelsScroll_data()
{
    // None of these is exactly Ctrl, so each must scroll rather than zoom.
    QTest::addColumn<int>("modifiers");
    QTest::newRow("plain") << int(Qt::NoModifier);
    QTest::newRow("Shift") << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift") << int(Qt::ControlModifier | Qt::ShiftModifier);
}

// Without exactly Ctrl the canvas leaves the wheel to its scroll area.
void tst_canvas::otherWheelsScroll()
{
    QFETCH(int, modifiers);
    QString text;
    // Twelve copies separated by blank lines make the program tall enough for a backward notch to
    // move a scroll bar.
    for (int i = 0; i < 12; ++i)
        text += (i ? QStringLiteral("\n\n") : QString()) + kProgram;
    QLadderMain *w = open(text);
    QVERIFY(w);
    QScrollArea *area = w->scrollArea();
    const int v = area->verticalScrollBar()->value(), h = area->horizontalScrollBar()->value();
    w->canvas()->cellSelection = QPaintrArea::corners(20, 65, 200, 155);
    QVERIFY(m_fix.wheel(w->canvas(), QPoint(300, 100), -120, Qt::KeyboardModifiers(modifiers)));
    // Either bar may move, depending on the modifier; the test only needs one of them to move.
    QVERIFY(area->verticalScrollBar()->value() != v || area->horizontalScrollBar()->value() != h);
    QVERIFY(g_zoomScale == 1.0f);
    QCOMPARE(g_qfontVariableFont.pointSize(), 10);
    // Unlike a Ctrl zoom, scrolling leaves the selection as it was.
    QCOMPARE(w->canvas()->cellSelection, QPaintrArea::corners(20, 65, 200, 155));
}

void tst_canvas::paintSteps_data()
{
    QTest::addColumn<bool>("monitor");
    QTest::addColumn<int>("marked");     // network highlighted, -1 none
    QTest::addColumn<QString>("current"); // current cell
    QTest::addColumn<bool>("selection");
    QTest::addColumn<bool>("greyFrame");
    QTest::newRow("write mode") << false << -1 << "0,0,1" << false << false;
    QTest::newRow("monitor mode") << true << -1 << "0,0,1" << false << false;
    // The current cell 0,1,1 lies in the marked network 0, so its frame is filled light grey; in
    // the next row network 1 is marked and the frame in network 0 stays white.
    QTest::newRow("frame in a marked network") << false << 0 << "0,1,1" << false << true;
    QTest::newRow("frame outside it") << false << 1 << "0,0,1" << false << false;
    // A cell in the output column, column 9 of network 2, with a selection painted after the
    // frame.
    QTest::newRow("output column frame, selection") << false << -1 << "2,0,9" << true << false;
}

// Background, rails, highlights, frame and selection, in this order, before the program.
void tst_canvas::paintSteps()
{
    QFETCH(bool, monitor);
    QFETCH(int, marked);
    QFETCH(QString, current);
    QFETCH(bool, selection);
    QFETCH(bool, greyFrame);
    QLadderMain *w = open();
    QVERIFY(w);
    QPaintrArea *c = w->canvas();
    if (monitor)
        setEditMode(EDITMODE_MONITOR, false);
    if (marked >= 0)
        c->markNetwork(marked, false);
    c->setCurrentElement(at(current));
    // Cleared so only the selection row paints a selection rectangle.
    c->clearSelection();
    const QRect sel = QPaintrArea::corners(122, 155, 20, 65); // stored right to left
    if (selection)
        c->cellSelection = sel;

    RecordingDevice dev;
    paintInto(c, dev);
    const QVector<PaintOp> &ops = dev.engine.ops;
    QVERIFY(ops.size() > 6);
    QCOMPARE(ops.at(0).kind, PaintOp::Rect);
    // The white background spans the 1133-pixel canvas width and three times canvasHeight, as do
    // both rails below.
    QCOMPARE(ops.at(0).rect, QRectF(0, 0, 1133, 3 * c->canvasHeight));
    QCOMPARE(ops.at(0).brush.color(), QColor(Qt::white));

    const int railEnd = 3 * c->canvasHeight;
    QCOMPARE(ops.at(1).kind, PaintOp::Line);
    QCOMPARE(ops.at(1).line, QLineF(20, 0, 20, railEnd));
    QCOMPARE(ops.at(1).pen.color(), monitor ? QColor(Qt::blue) : QColor(Qt::black));
    QCOMPARE(ops.at(1).pen.widthF(), monitor ? 3.0 : 2.0);
    QCOMPARE(ops.at(2).line, QLineF(1062, 0, 1062, railEnd));
    QCOMPARE(ops.at(2).pen.color(), QColor(Qt::black));
    QCOMPARE(ops.at(2).pen.widthF(), 2.0);

    // Index of the next op; the optional highlight and selection ops shift everything after them
    // by one.
    int i = 3;
    if (marked >= 0) {
        QCOMPARE(ops.at(i).kind, PaintOp::Rect);
        QCOMPARE(ops.at(i).brush.color(), QColor(Qt::lightGray));
        QCOMPARE(ops.at(i).rect, QRectF(c->networkRects.at(marked)));
        const LadNetworkNode *n = c->ladder()->networks().at(marked);
        // A network highlight runs from x 20 to 1059 and from its first row's y to its last row's
        // y + 89, covering the whole 90-pixel last row at zoom 1.
        QCOMPARE(c->networkRects.at(marked),
                 QPaintrArea::corners(20, n->firstRow->rowY, 1059, n->lastRow->rowY + 89));
        ++i;
    }
    const GraphIOElemBase *cell = at(current);
    QCOMPARE(ops.at(i).kind, PaintOp::Rect);
    QCOMPARE(ops.at(i).pen.color(), kFrame);
    QCOMPARE(ops.at(i).pen.widthF(), 2.0);
    QCOMPARE(ops.at(i).brush.color(), greyFrame ? QColor(Qt::lightGray) : QColor(Qt::white));
    // The frame is the cell's draw width wide and one 90-pixel row tall, and the canvas keeps the
    // same rect as currentFrame.
    QCOMPARE(ops.at(i).rect, QRectF(cell->posX, cell->posY, cell->drawWidth(), 90));
    QCOMPARE(c->currentFrame, QRect(cell->posX, cell->posY, cell->drawWidth(), 90));
    ++i;
    if (selection) {
        QCOMPARE(ops.at(i).kind, PaintOp::Rect);
        QCOMPARE(ops.at(i).brush.color(), kFrame);
        // Compared normalized, because sel was stored with its left corner to the right of its
        // right corner.
        QCOMPARE(ops.at(i).rect, QRectF(sel.normalized()));
        ++i;
    }
    // Then the program: its comment block first.
    QCOMPARE(ops.at(i).kind, PaintOp::Rect);
    // The program's own drawing starts with its comment block in this fill colour.
    QCOMPARE(ops.at(i).brush.color(), QColor(241, 239, 226));
    QVERIFY(dev.texts().contains(QStringLiteral("X000")));
}

// Highlight slots follow their networks through appends, inserts and removals.
void tst_canvas::networkMarksFollowEdits()
{
    QLadderMain *w = open();
    QVERIFY(w);
    QPaintrArea *c = w->canvas();
    ZelPLCLadder *p = c->ladder();
    // Three networks give three highlight slots.
    setNetworkCount(p, 3);
    c->markNetwork(1, false);
    QVERIFY(c->networkRectsShown);
    QCOMPARE(c->networkRects.size(), 3);
    // Unmarked slots hold invalid rects; only the marked one gets geometry.
    QVERIFY(!c->networkRects.at(0).isValid());
    QVERIFY(!c->networkRects.at(2).isValid());
    const LadNetworkNode *n1 = p->networks().at(1);
    QCOMPARE(c->networkRects.at(1),
             QPaintrArea::corners(20, n1->firstRow->rowY, 1059, n1->lastRow->rowY + 89));

    // Grown by several networks: new slots stay dark but the one marked.
    QVERIFY(p->appendNetwork() && p->appendNetwork());
    // Marking index 4 grows the slot list to five; slots 2 and 3, added by the appends, stay
    // invalid.
    c->markNetwork(4, false);
    QCOMPARE(c->networkRects.size(), 5);
    for (int k : {0, 2, 3})
        QVERIFY(!c->networkRects.at(k).isValid());
    QVERIFY(c->networkRects.at(4).isValid());

    // A network inserted before the marked one: its slot goes in, the later marks move along.
    QVERIFY(p->insertNetwork(1000));
    // With true the call puts a new slot in at index 1: the marks at 1 and 4 shift to 2 and 5, and
    // the new slot 1 is lit, giving {1, 2, 5}.
    c->markNetwork(1, true);
    // Recomputes the lit rects from where the rows are now, which the check on network 2's top
    // relies on.
    c->refreshSelection();
    QList<int> lit;
    for (int k = 0; k < c->networkRects.size(); ++k)
        if (c->networkRects.at(k).isValid())
            lit << k;
    QCOMPARE(lit, (QList<int>{1, 2, 5}));
    const LadNetworkNode *n2 = p->networks().at(2);
    QCOMPARE(c->networkRects.at(2).top(), n2->firstRow->rowY); // recomputed where it is now

    // The removed network's slot goes; the later ones move down.
    QVERIFY(p->removeNetwork(2000));
    // Dropping slot 2 moves the later marks down, so 5 becomes 4 and {1, 4} remain lit.
    c->dropNetworkMark(2);
    c->refreshSelection();
    lit.clear();
    for (int k = 0; k < c->networkRects.size(); ++k)
        if (c->networkRects.at(k).isValid())
            lit << k;
    QCOMPARE(lit, (QList<int>{1, 4}));
    // n2 was read at index 2 before the removal and is freed here.
    delete n2;
}

void tst_canvas::relinking_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("cells"); // relinkCells, else relinkRows
    QTest::addColumn<QString>("text");
    // Expected text when relinking only repairs the damage: the program reads as it did before.
    const QString kept = QStringLiteral(
        "LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
        ". |LD:X002 . . . . . . . .\n"
        ". LD:X003 . . . . . . . .");
    // Expected text when a link is completed: column 3 of row 0 gains a down link, shown as "|-".
    const QString joined = QStringLiteral(
        "LD:X000 |LDI:X001 - |- - - - - - OUT:Y000\n"
        ". |LD:X002 . . . . . . . .\n"
        ". LD:X003 . . . . . . . .");
    QTest::newRow("first row up link, rows") << "up in first row" << false << kept;
    QTest::newRow("first row up link, cells") << "up in first row" << true << kept;
    QTest::newRow("last row down link, rows") << "down in last row" << false << kept;
    QTest::newRow("last row down link, cells") << "down in last row" << true << kept;
    QTest::newRow("stale left link, rows") << "stale left link" << false << kept;
    QTest::newRow("stale left link, cells") << "stale left link" << true << kept;
    // An up link without its down link: the rows walk drops it, the cells walk completes it.
    QTest::newRow("half link, rows") << "half link" << false << kept;
    QTest::newRow("half link, cells") << "half link" << true << joined;
}

void tst_canvas::relinking()
{
    QFETCH(QString, damage);
    QFETCH(bool, cells);
    QFETCH(QString, text);
    QVERIFY(open(QStringLiteral(
        "LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
        ". |LD:X002 . . . . . . . .\n"
        ". LD:X003 . . . . . . . .")));
    QPaintrArea *c = m_fix.canvas();
    // A first-row cell made to point up at the row below it.
    if (damage == QLatin1String("up in first row")) {
        at("0,0,3")->upElem = at("0,1,3");
    } else if (damage == QLatin1String("down in last row")) {
        // A last-row cell made to point down at the first row.
        at("0,2,5")->downElem = at("0,0,5");
    } else if (damage == QLatin1String("stale left link")) {
        // Column 6 made to point left at column 3 instead of its neighbour.
        at("0,0,6")->leftElem = at("0,0,3");
    } else if (damage == QLatin1String("half link")) {
        // Only the lower half of the vertical link remains: 0,1,3 points up but 0,0,3 no longer
        // points down.
        at("0,0,3")->upElem = nullptr;
        at("0,1,3")->upElem = at("0,0,3");
    }
    if (cells)
        c->relinkCells(0);
    else
        c->relinkRows(0);
    // simplified() makes the comparison ignore differences in spacing and line breaks.
    QCOMPARE(networkText(c->ladder()->networks().at(0)).simplified(), text.simplified());
    LADDER_VERIFY_GRID(c->ladder());
}

void tst_canvas::lookups_data()
{
    QTest::addColumn<int>("network");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("found");  // cellAt
    QTest::addColumn<QString>("cursor"); // after moveCursorToCell; "" unchanged
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("a cell") << 0 << 1 << 1 << "0,1,1" << "0,1,1" << true;
    // cellAt finds nothing, yet moveCursorToCell moves to the last row of network 0 at column 3
    // without scrolling.
    QTest::newRow("row past the last") << 0 << 5 << 3 << "" << "0,1,3" << false;
    // Network 7 is past the last of three, so the cursor goes to network 2 at column 2 and the
    // canvas scrolls.
    QTest::newRow("network past the last") << 7 << 0 << 2 << "" << "2,0,2" << true;
    // A negative row or a column past 11 leaves the cursor at 1,0,0 and emits nothing.
    QTest::newRow("no such row") << 1 << -1 << 2 << "" << "" << false;
    QTest::newRow("no such column") << 1 << 0 << 12 << "" << "" << false;
}

void tst_canvas::lookups()
{
    QFETCH(int, network);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, found);
    QFETCH(QString, cursor);
    QFETCH(bool, scrolls);
    QVERIFY(open());
    QPaintrArea *c = m_fix.canvas();
    setNetworkCount(c->ladder(), 3);
    QCOMPARE(EditorFixture::placeOf(c->cellAt(network, row, column)), found);

    // Starting at 1,0,0 lets the unchanged cases show that no move happened.
    c->setCurrentElement(at("1,0,0"));
    QSignalSpy scrolled(c, &QPaintrArea::scrollmove);
    QSignalSpy reset(c, &QPaintrArea::ResetWindowSize);
    c->moveCursorToCell(network, row, column);
    const QString want = cursor.isEmpty() ? QStringLiteral("1,0,0") : cursor;
    QCOMPARE(EditorFixture::placeOf(c->currentElement()), want);
    const GraphIOElemBase *cur = c->currentElement();
    // After any call, the cursor position and the frame follow whatever cell is current.
    QCOMPARE(c->cursorPos, QPoint(cur->posX, cur->posY));
    QCOMPARE(c->currentFrame, QRect(cur->posX, cur->posY, cur->drawWidth(), 90));
    QCOMPARE(scrolled.size(), scrolls ? 1 : 0);
    QCOMPARE(reset.size(), scrolls ? 1 : 0);
    if (scrolls)
        QCOMPARE(scrolled.at(0).at(0).toPoint(), c->cursorPos);
}

void tst_canvas::zoomPositionAndPastedLinks()
{
    QVERIFY(open());
    QPaintrArea *c = m_fix.canvas();
    // A detached cell with positionId 1000 and column 3; after a zoom it takes the place of cell
    // 1,0,3.
    HLineElem kept(QString(), 0, 0, c);
    kept.positionId = 1000;
    kept.column = 3;
    QVERIFY(c->restoreZoomPosition(&kept)); // laid out at this zoom: nothing to do
    QCOMPARE(kept.posX, 0);
    QVERIFY(m_fix.wheel(c, QPoint(300, 100), 120, Qt::ControlModifier));
    // After one notch the cell is moved to 1,0,3's new position and records the current zoom.
    QVERIFY(c->restoreZoomPosition(&kept));
    const GraphIOElemBase *place = at("1,0,3");
    QCOMPARE(QPoint(kept.posX, kept.posY), QPoint(place->posX, place->posY));
    QVERIFY(kept.zoom == g_zoomScale);
    HLineElem lost(QString(), 0, 0, nullptr);
    lost.zoom = 1.0f;
    lost.positionId = 9000;
    // An unknown positionId and a null cell both fail.
    QVERIFY(!c->restoreZoomPosition(&lost));
    QVERIFY(!c->restoreZoomPosition(nullptr));

    // Pasted cells: a flagged cell joins the first later cell of its column; the walk stops
    // at the first null entry.
    auto cell = [](int column, int y, bool down) {
        // x follows the zoom-1 cell width of 102 from the left rail at 20.
        auto *e = new HLineElem(QString(), 20 + column * 102, y, nullptr);
        e->column = column;
        e->downLinked = down;
        return e;
    };
    // pasted[0] is flagged in column 2 and joins pasted[2], the later cell in that column;
    // pasted[4] sits after the null and is never reached.
    QVector<GraphIOElemBase *> pasted{cell(2, 100, true), cell(3, 190, false), cell(2, 190, false),
                                       nullptr, cell(4, 100, true)};
    // This list gives 3; the broken list below gives 0.
    QCOMPARE(c->linkPastedCells(pasted), 3);
    QCOMPARE(pasted[0]->downElem, pasted[2]);
    QCOMPARE(pasted[2]->upElem, pasted[0]);
    QCOMPARE(pasted[1]->upElem, nullptr);
    QCOMPARE(pasted[4]->downElem, nullptr);
    // Same cells: the flagged first entry's search meets the null before any later cell of its
    // column.
    QVector<GraphIOElemBase *> broken{pasted[4], nullptr, pasted[1]};
    QCOMPARE(c->linkPastedCells(broken), 0); // its search met the null entry
    // Only pasted is freed; broken shares its pointers, and deleting its null entry does nothing.
    qDeleteAll(pasted);
}

void tst_canvas::cursorAdvance_data()
{
    QTest::addColumn<QString>("target"); // entry target and current cell; "" none
    QTest::addColumn<QString>("element"); // the cell entered; "loose" a contact outside rows
    QTest::addColumn<QString>("cursor");
    QTest::addColumn<int>("messages");
    // Entering at 0,0,2 moves the cursor one column right, and the entry target moves with it.
    QTest::newRow("to the right") << "0,0,2" << "0,0,2" << "0,0,3" << 0;
    QTest::newRow("into the output column") << "0,0,8" << "0,0,8" << "0,0,9" << 0;
    // An entry on the coil column does not move the cursor.
    QTest::newRow("a coil stays") << "0,0,9" << "0,0,9" << "0,0,9" << 0;
    // A contact outside any row, entered at 0,0,4, brings up one message and leaves the cursor in
    // place.
    QTest::newRow("a contact without room") << "0,0,4" << "loose" << "0,0,4" << 1;
    // With no target and no current cell, nothing becomes current.
    QTest::newRow("no entry target") << "" << "0,0,2" << "" << 0;
}

void tst_canvas::cursorAdvance()
{
    QFETCH(QString, target);
    QFETCH(QString, element);
    QFETCH(QString, cursor);
    QFETCH(int, messages);
    QVERIFY(open());
    QPaintrArea *c = m_fix.canvas();
    c->setCurrentElement(at(target));
    c->entryTarget = at(target);
    BitLogical loose(QStringLiteral("LD"), 0, 0, c, 51);
    // "loose" passes the stack contact; any other value passes the program's own cell at that
    // place.
    c->paintUnit(element == QLatin1String("loose") ? &loose : at(element));
    QCOMPARE(EditorFixture::placeOf(c->currentElement()), cursor);
    // Checked only when the cursor moved: target, frame and position then all follow the new cell.
    if (!cursor.isEmpty() && target != cursor) {
        QCOMPARE(c->entryTarget, at(cursor));
        const GraphIOElemBase *cur = at(cursor);
        QCOMPARE(c->currentFrame, QRect(cur->posX, cur->posY, cur->drawWidth(), 90));
        QCOMPARE(c->cursorPos, QPoint(cur->posX, cur->posY));
    }
    // The fixture records prompts instead of showing them, with their text, title, icon and
    // parent.
    QCOMPARE(m_fix.prompt.asked.size(), messages);
    if (messages) {
        QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("该元件不能放在此位置！"));
        QCOMPARE(m_fix.prompt.asked.at(0).title, QString());
        QCOMPARE(m_fix.prompt.asked.at(0).icon, QMessageBox::NoIcon);
        QCOMPARE(m_fix.prompt.parents.at(0), c);
    }
}

void tst_canvas::ruleCheck_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("untimed"); // the timer of the text loses its operands
    QTest::addColumn<bool>("host");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("cursor"); // "" unchanged
    QTest::addColumn<int>("warnings");
    const QString good = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000\n\n"
                                        "LD:X001 - - - - - - - - OUT:Y001");
    const QString open = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000\n\n"
                                        "LD:X001 - - . - - - - - OUT:Y001");
    const QString timer = QStringLiteral("LD:X000 - - - - - - - - TON:TV5,K100");
    QTest::newRow("correct") << good << false << false << 0 << "" << 0;
    // The gap at column 3 of network 1 gives result 4, and the cursor moves to it whether or not
    // the compile comes from the host.
    QTest::newRow("open circuit") << open << false << false << 4 << "1,0,3" << 0;
    QTest::newRow("open circuit, host compile") << open << false << true << 4 << "1,0,3" << 0;
    // A timer stripped of its operands gives result 9 with no cell to show; only a compile not
    // from the host warns.
    QTest::newRow("fault without a cell") << timer << true << false << 9 << "" << 1;
    QTest::newRow("fault without a cell, host compile") << timer << true << true << 9 << "" << 0;
}

void tst_canvas::ruleCheck()
{
    QFETCH(QString, text);
    QFETCH(bool, untimed);
    QFETCH(bool, host);
    QFETCH(int, result);
    QFETCH(QString, cursor);
    QFETCH(int, warnings);
    QVERIFY(open(text));
    QPaintrArea *c = m_fix.canvas();
    if (untimed)
        at("0,0,9")->setOperands({});
    // A compile from the host suppresses the warning but keeps the result.
    m_fix.main()->compileFromHost = host;
    c->setCurrentElement(at("0,0,0"));
    QCOMPARE(c->checkLadder(), result);
    QCOMPARE(EditorFixture::placeOf(c->currentElement()), cursor.isEmpty() ? QStringLiteral("0,0,0") : cursor);
    const GraphIOElemBase *cur = c->currentElement();
    QCOMPARE(c->cursorPos, QPoint(cur->posX, cur->posY));
    QCOMPARE(m_fix.prompt.asked.size(), warnings);
    if (warnings) {
        QCOMPARE(m_fix.prompt.asked.at(0).title, QStringLiteral("警告"));
        QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("无法完成检测,错误图元为空！"));
        QCOMPARE(m_fix.prompt.asked.at(0).icon, QMessageBox::Warning);
        QCOMPARE(m_fix.prompt.asked.at(0).standardButtons, QMessageBox::Ok);
        QCOMPARE(m_fix.prompt.parents.at(0), c);
    }
}

// The model slot and the timer-text slot nothing of the IDE emits to.
void tst_canvas::spareSlots()
{
    QVERIFY(open());
    QPaintrArea *c = m_fix.canvas();
    ZelPLCLadder *own = c->ladder();
    ZelPLCLadder other(nullptr, PLCPRG_SUBROUTINE, PROGRAM_NUMBER_NEXT);
    // Switching the canvas to another program leaves the old one intact and does not set the new
    // program's canvas pointer.
    c->revLadder(&other);
    QCOMPARE(c->ladder(), &other);
    QCOMPARE(own->networkCount, 3); // the old program is left as it was
    QCOMPARE(other.canvas, nullptr);
    // Switched back because other lives on the stack and is gone once this test returns, before
    // cleanup runs.
    c->revLadder(own);

    auto *timer = static_cast<TimerElem *>(at("2,0,9"));
    c->entryTarget = at("2,0,0");
    // The entry target is not the timer, so the text is ignored.
    c->drawLadFun(QStringLiteral("x"), QStringLiteral("T5 text"));
    QVERIFY(timer->auxText4.isEmpty());
    // With the timer as the entry target, the text lands in its auxText4.
    c->entryTarget = timer;
    c->drawLadFun(QStringLiteral("x"), QStringLiteral("T5 text"));
    QCOMPARE(timer->auxText4, QStringLiteral("T5 text"));
}

void tst_canvas::pictures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("display");
    QTest::newRow("selection and marks") << "selection-marks" << 0 << 1;
    QTest::newRow("comment display") << "comments" << 0 << 2;
    QTest::newRow("zoom 0.6") << "zoom-0.6" << -4 << 1;
    QTest::newRow("zoom 1.5") << "zoom-1.5" << 5 << 1;
}

void tst_canvas::pictures()
{
    QFETCH(QString, name);
    QFETCH(int, steps);
    QFETCH(int, display);
    // One comment for X0, so X000 shows a comment in the comment display; cleanup clears the table
    // again.
    ElemCommentGroup x;
    x.kind = REG_X;
    ElemCommentEntry start;
    start.address = 0;
    start.comment = QStringLiteral("启动按钮");
    x.rows << start;
    g_elemCommentTable = {x};
    QLadderMain *w = open();
    QVERIFY(w);
    QPaintrArea *c = w->canvas();
    c->ladder()->setComment(QStringLiteral("Conveyor 2: start, stop and the belt timer"));
    setDisplayMode(display, {c->ladder()});
    c->updateCanvasHeight();
    for (int i = 0; i < qAbs(steps); ++i)
        QVERIFY(m_fix.wheel(c, QPoint(300, 100), steps > 0 ? 120 : -120, Qt::ControlModifier));
    c->markNetwork(1, false);
    c->setCurrentElement(at("0,0,1"));
    // The selection spans 2,0,2 to 2,0,4, so the check on 2,0,3 below falls in its middle.
    c->cellSelection = c->GetSelectRect(at("2,0,2"), at("2,0,4"));
    c->update();
    w->repaint();
    QTRY_COMPARE(c->width(), QPaintrArea::canvasWidth());
    // Saved for people to look at; an empty path means the picture could not be written.
    const QString file = m_fix.writePicture(w, name);
    QVERIFY(!file.isEmpty());
    const QImage image = c->grab().toImage();
    const GraphIOElemBase *cur = at("0,0,1");
    // The frame's right edge, below the rung: a line, so judged by its colour family.
    QVERIFY(inHueFamily(image.pixel(cur->posX + cur->drawWidth() - 1, cur->posY + g_cellHeight - 5), Hue::Blue));
    const QRect mark = c->networkRects.at(1);
    // A pixel just inside the highlight of network 1 keeps the highlight colour after the program
    // is drawn over it.
    QCOMPARE(QColor(image.pixel(mark.left() + 3, mark.top() + 3)), QColor(Qt::lightGray));
    const GraphIOElemBase *sel = at("2,0,3");
    QCOMPARE(QColor(image.pixel(sel->posX + 3, sel->posY + 3)), kFrame);
}

// A full application rather than a GUI-less one, because the tests show windows and grab their
// pixels.
QTEST_MAIN(tst_canvas)
#include "tst_canvas.moc"
