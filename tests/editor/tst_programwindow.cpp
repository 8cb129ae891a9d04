// The program window: its form and the canvas sizes it keeps, the scroll rules for the points
// the canvas asks for in both display modes, the main window's scroll request reaching every
// window, the network search's scroll, the monitor rebuild on request, and a close that only
// hides the ladder window.

#include <QtTest>

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/MonitoredList.h"
#include "ladder/ZelPLCLadder.h"

#include "support/EditorFixture.h"
#include "support/LadderFixture.h"

using namespace ladder_test;

namespace {

QString networks(int count)
{
    QStringList nets;
    for (int i = 0; i < count; ++i)
        nets << QStringLiteral("LD:X%1 - - - - - - - - OUT:Y%1").arg(i % 8, 3, 10, QLatin1Char('0'));
    return nets.join(QStringLiteral("\n\n"));
}

QPoint bars(const QLadderMain *w)
{
    return QPoint(w->scrollArea()->horizontalScrollBar()->value(),
                  w->scrollArea()->verticalScrollBar()->value());
}

void setBars(QLadderMain *w, const QPoint &p)
{
    w->scrollArea()->horizontalScrollBar()->setValue(p.x());
    w->scrollArea()->verticalScrollBar()->setValue(p.y());
}

} // namespace

class tst_programwindow : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    QLadderMain *open(const QString &text, QSize size)
    {
        return m_fix.openProgram(PLCPRG_MAIN, text, size);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void cleanup() { m_fix.reset(); }

    void formAndSizes_data();
    void formAndSizes();
    void scrollRules_data();
    void scrollRules();
    void scrollRequestsFromElsewhere();
    void monitorRebuildOnRequest();
    void closeOnlyHides();
};

void tst_programwindow::formAndSizes_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<float>("zoom");
    QTest::addColumn<int>("minimumHeight"); // 30 rows before the first layout
    QTest::addColumn<int>("width");         // of the canvas once the window paints
    QTest::newRow("zoom 1") << 1 << 1.0f << 2700 << 1133;
    QTest::newRow("comment display") << 2 << 1.0f << 5670 << 1133;
    QTest::newRow("zoom 1.2") << 1 << 1.2f << 3240 << 1464;
}

void tst_programwindow::formAndSizes()
{
    QFETCH(int, display);
    QFETCH(float, zoom);
    QFETCH(int, minimumHeight);
    QFETCH(int, width);
    m_fix.main()->applyZoom(zoom);
    setDisplayMode(display, {});
    auto *w = new QLadderMain(PLCPRG_SUBROUTINE);
    QCOMPARE(w->windowTitle(), QStringLiteral("梯形图   MAIN"));
    QCOMPARE(w->size(), QSize(601, 406));
    QCOMPARE(w->objectName(), QStringLiteral("QLadderMain"));
    QVERIFY(w->caption().isEmpty());
    QCOMPARE(w->scrollArea()->widget(), w->canvas());
    QCOMPARE(w->scrollArea()->backgroundRole(), QPalette::Dark);
    QCOMPARE(w->layout()->contentsMargins(), QMargins(1, 1, 1, 1));
    QCOMPARE(w->canvas()->ladder()->info.number, quint16(10));
    QCOMPARE(w->canvas()->minimumSize(), QSize(1133, minimumHeight));

    // Shown: the canvas asks for its size, which the layout's end gives.
    m_fix.main()->programWindows.append(w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QPoint end = w->canvas()->ladder()->relayout();
    QTRY_COMPARE(w->canvas()->minimumSize(), QSize(1133, end.y()));
    w->canvas()->updateCanvasHeight();
    w->repaint();
    QTRY_COMPARE(w->canvas()->size(), QSize(width, w->canvas()->canvasHeight));
}

void tst_programwindow::scrollRules_data()
{
    QTest::addColumn<int>("height");    // of the window, 1200 wide unless narrow
    QTest::addColumn<int>("display");
    QTest::addColumn<QPoint>("before"); // scroll bars
    QTest::addColumn<QPoint>("point");  // asked for by the canvas
    QTest::addColumn<QPoint>("after");
    // Normal display: two rows of margin, a visible area of three rows at least.
    QTest::newRow("in the middle") << 800 << 1 << QPoint(0, 1000) << QPoint(20, 1400) << QPoint(0, 1000);
    QTest::newRow("near the bottom") << 800 << 1 << QPoint(0, 0) << QPoint(20, 700) << QPoint(0, 81);
    QTest::newRow("below the area") << 800 << 1 << QPoint(0, 0) << QPoint(20, 3000) << QPoint(0, 2381);
    QTest::newRow("near the top") << 800 << 1 << QPoint(0, 500) << QPoint(20, 550) << QPoint(0, 370);
    QTest::newRow("a margin from the top") << 800 << 1 << QPoint(0, 500) << QPoint(20, 680) << QPoint(0, 500);
    QTest::newRow("close to the canvas top") << 800 << 1 << QPoint(0, 100) << QPoint(20, 120) << QPoint(0, 0);
    QTest::newRow("low window") << 250 << 1 << QPoint(0, 0) << QPoint(20, 500) << QPoint(0, 500);
    QTest::newRow("the canvas corner") << 800 << 1 << QPoint(0, 500) << QPoint(0, 0) << QPoint(0, 500);
    // Comment display: one (tall) row of margin, one and a half rows of visible area at least.
    QTest::newRow("comments, in the middle") << 800 << 2 << QPoint(0, 1000) << QPoint(20, 1400) << QPoint(0, 1000);
    QTest::newRow("comments, near the bottom") << 800 << 2 << QPoint(0, 0) << QPoint(20, 700) << QPoint(0, 90);
    QTest::newRow("comments, near the top") << 800 << 2 << QPoint(0, 1000) << QPoint(20, 1100) << QPoint(0, 911);
    QTest::newRow("comments, low window") << 250 << 2 << QPoint(0, 0) << QPoint(20, 500) << QPoint(0, 500);
    // Across: a cell width from the window's right edge, or left of the area.
    QTest::newRow("right of the area") << -800 << 1 << QPoint(0, 0) << QPoint(600, 100) << QPoint(103, 0);
    QTest::newRow("left of the area") << -800 << 1 << QPoint(400, 0) << QPoint(100, 100) << QPoint(100, 0);
}

void tst_programwindow::scrollRules()
{
    QFETCH(int, height);
    QFETCH(int, display);
    QFETCH(QPoint, before);
    QFETCH(QPoint, point);
    QFETCH(QPoint, after);
    // A negative height asks for a narrow window, 600 wide.
    QLadderMain *w = open(networks(40), QSize(height < 0 ? 600 : 1200, qAbs(height)));
    QVERIFY(w);
    setDisplayMode(display, {w->canvas()->ladder()});
    w->canvas()->updateCanvasHeight();
    w->repaint();
    setBars(w, before);
    QCOMPARE(bars(w), before);
    emit w->canvas()->scrollmove(point);
    QCOMPARE(bars(w), after);
}

// The main window's request reaches every program window; the network search scrolls the
// current program window; the drag's vertical steps are 20 pixels.
void tst_programwindow::scrollRequestsFromElsewhere()
{
    QLadderMain *a = open(networks(40), QSize(1200, 800));
    QLadderMain *b = open(networks(40), QSize(1200, 800));
    QVERIFY(a && b);
    emit m_fix.main()->scrollmove(QPoint(20, 3000));
    QCOMPARE(bars(a), QPoint(0, 2381));
    QCOMPARE(bars(b), QPoint(0, 2381));

    m_fix.main()->makeProgramCurrent(b);
    emit a->canvas()->sendPos(QPoint(20, 1500)); // found in a, shown in the current window
    QCOMPARE(bars(b), QPoint(0, 1400));
    QCOMPARE(bars(a), QPoint(0, 2381));

    setBars(a, QPoint(0, 1000));
    emit a->canvas()->scrollIncrease(QPoint(300, 1010));
    QCOMPARE(bars(a), QPoint(0, 980));
    emit a->canvas()->scrollIncrease(QPoint(300, 1780));
    QCOMPARE(bars(a), QPoint(0, 1000));
    emit a->canvas()->scrollIncrease(QPoint(300, 1400));
    QCOMPARE(bars(a), QPoint(0, 1000));
}

void tst_programwindow::monitorRebuildOnRequest()
{
    QLadderMain *w = open(networks(3), QSize(1200, 800));
    QVERIFY(w);
    w->revScoll();
    QVERIFY(g_monitoredCells.isEmpty());
    QCOMPARE(g_editMode, quint8(EDITMODE_WRITE));
    setEditMode(EDITMODE_MONITOR, false);
    w->canvas()->watchHeight = 800;
    w->revScoll();
    QCOMPARE(g_monitoredCells.size(), 30);
    QCOMPARE(w->canvas()->monitoredRows(), g_monitoredCells);
}

// Closing a program window hides the ladder window it sits in; the window and canvas stay.
void tst_programwindow::closeOnlyHides()
{
    QLadderMain *lone = open(networks(2), QSize(800, 600));
    QVERIFY(lone);
    QVERIFY(!lone->close());
    QVERIFY(lone->isVisible());

    QMdiArea area;
    m_fix.main()->mdiArea = &area;
    auto *page = new QWidget;
    QPointer<QLadderMain> w = new QLadderMain(PLCPRG_INTERRUPT, page);
    QMdiSubWindow *sub = area.addSubWindow(page);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.setActiveSubWindow(sub);
    QVERIFY(!w->close());
    QVERIFY(w);
    QCOMPARE(m_fix.main()->ladderSubWindow, sub);
    QVERIFY(sub->isHidden());
    QVERIFY(w->canvas()->ladder());
    sub->show();
    QVERIFY(w->isVisible());
    m_fix.main()->mdiArea = nullptr;
    m_fix.main()->ladderSubWindow = nullptr;
}

QTEST_MAIN(tst_programwindow)
#include "tst_programwindow.moc"
