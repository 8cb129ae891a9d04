// The cursor, the selections and the mouse of the canvas, with real mouse events on a shown
// program window: clicks on cells and in the margin, Shift-clicks, right clicks, drags in every
// direction and into another network, the drag scrolling at the window's edges; the keyboard
// selection (called as the key bindings will call it); selecting everything and the cells of a
// selection.

#include <QtTest>

#include <QScrollArea>
#include <QScrollBar>

#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/FindState.h"

#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

// Any test that passes no program text of its own opens the fixture's sample program. The pixel
// corners in the tables below describe that program's layout: three networks, with network 0
// spanning y 35 to 260 and its two rows at 65 to 155 and 155 to 245.
const QString kProgram = EditorFixture::sampleProgram();
// Corners of -2 on every side are the value the canvas's cellSelection is expected to hold when no
// cells are selected. It differs from the empty QRect() that a margin click gives when no network
// lies beside it.
const QRect kNone = QPaintrArea::corners(-2, -2, -2, -2);


// This is the rectangle the canvas should frame around a current cell. It uses the cell's
// position, its drawn width (output cells can be wider) and the shared row height g_cellHeight.
QRect frameOf(const GraphIOElemBase *c)
{
    return QRect(c->posX, c->posY, c->drawWidth(), g_cellHeight);
}

} // namespace

// Each test opens a program window through the fixture and drives its canvas with real mouse
// events. cleanup resets the fixture, so every data row starts from a freshly opened program.
class tst_canvasmouse : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    GraphIOElemBase *at(const QString &place) const { return m_fix.cell(place); }
    // Two comma-separated numbers are a raw canvas point, such as "10,200" in the left margin.
    // Three numbers are network, row and column, such as "0,1,2", and the fixture turns them into
    // a point on that cell.
    QPoint pointOf(const QString &place) const
    {
        const QStringList p = place.split(QLatin1Char(','));
        if (p.size() == 2)
            return QPoint(p[0].toInt(), p[1].toInt()); // a canvas point
        return m_fix.cellPoint(p[0].toInt(), p[1].toInt(), p[2].toInt());
    }
    // This returns null when the fixture cannot open the program, so every caller checks the
    // result with QVERIFY.
    QPaintrArea *open(const QString &text = kProgram, QSize size = QSize(1200, 800))
    {
        QLadderMain *w = m_fix.openProgram(PLCPRG_MAIN, text, size);
        return w ? w->canvas() : nullptr;
    }
    // This sends a full press and release at canvas point p, with the left button and no modifiers
    // unless the caller asks otherwise.
    static void click(QPaintrArea *c, const QPoint &p, Qt::KeyboardModifiers mods = {},
                      Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(c, button, mods, p);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void cleanup() { m_fix.reset(); }

    void clicks_data();
    void clicks();
    void shiftClicks_data();
    void shiftClicks();
    void rightClicks();
    void drags_data();
    void drags();
    void dragScrolling_data();
    void dragScrolling();
    void keyboardSelection_data();
    void keyboardSelection();
    void wholeProgramAndPidRefusal();
};

// A click on a cell makes it current and leaves no selection. A margin click beside a network
// selects the whole network, from x 20 to 1062 across its full height. It also makes the network's
// first cell current and turns the network into the comment target. Margin points beside no
// network give the empty rectangle.
void tst_canvasmouse::clicks_data()
{
    QTest::addColumn<QString>("where");   // "network,row,column" or "x,y"
    QTest::addColumn<QString>("current"); // "" none
    QTest::addColumn<QRect>("selection");
    QTest::addColumn<int>("commentNetwork"); // -1 none
    QTest::newRow("a cell") << "0,1,2" << "0,1,2" << kNone << -1;
    QTest::newRow("margin beside a row") << "10,200" << "0,0,0"
                                         << QPaintrArea::corners(20, 35, 1062, 260) << 0;
    QTest::newRow("margin beside the last network") << "10,500" << "2,0,0"
                                                    << QPaintrArea::corners(20, 395, 1062, 530) << 2;
    // No network there: the empty rectangle of the network selection, which selects nothing.
    QTest::newRow("margin beside the program comment") << "10,10" << "" << QRect() << -1;
    QTest::newRow("margin on a network's top") << "10,260" << "" << QRect() << -1;
    QTest::newRow("margin below the last network") << "10,600" << "" << QRect() << -1;
    QTest::newRow("a network header") << "300,270" << "" << kNone << -1;
}

// These flags and a selection are set before the click so the test can show that every left click
// clears the tree, search and order-found flags and replaces the old selection.
void tst_canvasmouse::clicks()
{
    QFETCH(QString, where);
    QFETCH(QString, current);
    QFETCH(QRect, selection);
    QFETCH(int, commentNetwork);
    QPaintrArea *c = open();
    QVERIFY(c);
    m_fix.main()->treeClicked = true;
    m_fix.main()->findState.searchStarted = true;
    g_orderFound = true;
    c->cellSelection = QPaintrArea::corners(20, 65, 400, 155);
    const QPoint p = pointOf(where);
    click(c, p);

    // current equals where only for a click on a cell. Only then is that cell the entry target and
    // exactly one Shift-click point recorded; margin and header clicks record none.
    QCOMPARE(EditorFixture::placeOf(c->currentElement()), current);
    QCOMPARE(c->cellSelection, selection);
    QCOMPARE(c->pressPoint, p);
    QVERIFY(!m_fix.main()->treeClicked);
    QVERIFY(!m_fix.main()->findState.searchStarted);
    QVERIFY(!g_orderFound);
    QVERIFY(!c->rightPressed);
    QCOMPARE(c->commentNetwork, commentNetwork < 0 ? nullptr : c->ladder()->networks().at(commentNetwork));
    if (!current.isEmpty()) {
        QCOMPARE(c->currentFrame, frameOf(at(current)));
        QCOMPARE(m_fix.main()->findState.searchStartElement, at(current));
    }
    if (current == where)
        QCOMPARE(c->entryTarget, at(current));
    QCOMPARE(c->shiftClickPoints.size(), current == where ? 1 : 0);
}

// The plain click sets the anchor and each Shift-click extends from it. Within one network the
// selection is the rectangle of both cells, for example columns 1 to 4 of rows 0 and 1, giving 122
// to 530 by 65 to 245. Reaching another network widens it to whole networks, from network 0's top
// at 35 to network 2's bottom at 515.
void tst_canvasmouse::shiftClicks_data()
{
    QTest::addColumn<QString>("plain");      // "" no plain click first
    QTest::addColumn<QStringList>("shifted");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QRect>("selection");
    QTest::newRow("same network") << "0,0,1" << QStringList{"0,1,4"} << "0,1,4"
                                  << QPaintrArea::corners(122, 65, 530, 245);
    QTest::newRow("from right to left") << "0,1,4" << QStringList{"0,0,1"} << "0,0,1"
                                        << QPaintrArea::corners(122, 65, 530, 245);
    QTest::newRow("another network") << "0,0,1" << QStringList{"2,0,3"} << "2,0,3"
                                     << QPaintrArea::corners(20, 35, 1062, 515);
    QTest::newRow("back into the first network") << "0,0,1" << QStringList{"2,0,3", "0,0,5"}
                                                 << "0,0,5" << QPaintrArea::corners(122, 65, 632, 155);
    QTest::newRow("Shift-click alone") << "" << QStringList{"0,0,3"} << "0,0,3" << kNone;
    QTest::newRow("Shift-click off the cells") << "0,0,1" << QStringList{"300,270"} << "" << kNone;
}

// The plain click is optional, which lets the table check a Shift-click that has no anchor before
// it.
void tst_canvasmouse::shiftClicks()
{
    QFETCH(QString, plain);
    QFETCH(QStringList, shifted);
    QFETCH(QString, current);
    QFETCH(QRect, selection);
    QPaintrArea *c = open();
    QVERIFY(c);
    if (!plain.isEmpty())
        click(c, pointOf(plain));
    for (const QString &s : std::as_const(shifted))
        click(c, pointOf(s), Qt::ShiftModifier);
    QCOMPARE(EditorFixture::placeOf(c->currentElement()), current);
    QCOMPARE(c->cellSelection, selection);
    c->repaint(); // the frame is drawn around the current cell
    if (!current.isEmpty())
        QCOMPARE(c->currentFrame, frameOf(at(current)));
}

// A right press keeps a selection and its current cell; without one it takes the cell. While
// the right button counts as pressed, drags select nothing.
void tst_canvasmouse::rightClicks()
{
    // First a selection is built over columns 1 to 4 of network 0, and then right-button actions
    // are tried against it.
    QPaintrArea *c = open();
    QVERIFY(c);
    click(c, pointOf(QStringLiteral("0,0,1")));
    click(c, pointOf(QStringLiteral("0,1,4")), Qt::ShiftModifier);
    const QRect selection = c->cellSelection;
    QVERIFY(selection != kNone);
    click(c, pointOf(QStringLiteral("0,1,2")), {}, Qt::RightButton);
    QVERIFY(c->rightPressed);
    QCOMPARE(c->cellSelection, selection);
    QCOMPARE(EditorFixture::placeOf(c->currentElement()), QStringLiteral("0,1,4"));

    // A drag with the right button across network 1 must leave the earlier selection unchanged.
    QTest::mousePress(c, Qt::RightButton, {}, pointOf(QStringLiteral("1,0,1")));
    QTest::mouseMove(c, pointOf(QStringLiteral("1,0,5")));
    QTest::mouseRelease(c, Qt::RightButton, {}, pointOf(QStringLiteral("1,0,5")));
    QCOMPARE(c->cellSelection, selection);

    // A left click ends the right-pressed state and drops the selection. That lets the next right
    // click take a current cell of its own.
    click(c, pointOf(QStringLiteral("1,0,3")));
    QVERIFY(!c->rightPressed);
    QCOMPARE(c->cellSelection, kNone);
    click(c, pointOf(QStringLiteral("2,0,2")), {}, Qt::RightButton);
    QCOMPARE(EditorFixture::placeOf(c->currentElement()), QStringLiteral("2,0,2"));
    QCOMPARE(c->currentFrame, frameOf(at(QStringLiteral("2,0,2"))));
    click(c, pointOf(QStringLiteral("300,270")), {}, Qt::RightButton); // on no cell
    QCOMPARE(c->currentElement(), nullptr);
}

// The press cell's corner is stored first, so leftward or upward drags give reversed corners.
// Cells are 102 wide: column 1 starts at 122 and column 3 at 122 + 2·102 = 326, so dragging from
// column 3 (326 to 428) left to column 1 stores corners(428, 65, 122, 245). Both single-column
// drags store the same corners whichever way they go.
void tst_canvasmouse::drags_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QRect>("stored"); // corners as the drag stores them
    QTest::addColumn<int>("cells");    // cells inside it
    QTest::newRow("right and down") << "0,0,3" << "0,1,6"
                                    << QPaintrArea::corners(326, 65, 734, 245) << 8;
    QTest::newRow("left and down") << "0,0,3" << "0,1,1"
                                   << QPaintrArea::corners(428, 65, 122, 245) << 6;
    QTest::newRow("right and up") << "0,1,3" << "0,0,6"
                                  << QPaintrArea::corners(326, 245, 734, 65) << 8;
    QTest::newRow("left and up") << "0,1,3" << "0,0,1"
                                 << QPaintrArea::corners(428, 245, 122, 65) << 6;
    QTest::newRow("up the column") << "0,1,3" << "0,0,3"
                                   << QPaintrArea::corners(428, 245, 326, 65) << 2;
    QTest::newRow("down the column") << "0,0,3" << "0,1,3"
                                     << QPaintrArea::corners(428, 245, 326, 65) << 2;
    QTest::newRow("to the output column") << "0,0,7" << "0,0,9"
                                          << QPaintrArea::corners(734, 65, 1062, 155) << 3;
    QTest::newRow("into another network") << "0,0,3" << "2,0,5"
                                          << QPaintrArea::corners(20, 35, 1062, 515) << 20;
}

// The selection always spans the press cell and the cell under the mouse.
void tst_canvasmouse::drags()
{
    // Moving through the midpoint before the target gives the canvas an intermediate move event.
    // The press cell stays current, the cell under the release becomes the anchor, and pressPoint
    // ends at the release point.
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QRect, stored);
    QFETCH(int, cells);
    QPaintrArea *c = open();
    QVERIFY(c);
    const QPoint a = pointOf(from), b = pointOf(to);
    QTest::mousePress(c, Qt::LeftButton, {}, a);
    QTest::mouseMove(c, (a + b) / 2);
    QTest::mouseMove(c, b);
    QTest::mouseRelease(c, Qt::LeftButton, {}, b);
    QCOMPARE(c->cellSelection, stored);
    QCOMPARE(EditorFixture::placeOf(c->currentElement()), from);
    QCOMPARE(c->selectionAnchor, at(to));
    QCOMPARE(c->pressPoint, b);
    QVector<GraphIOElemBase *> inside;
    // selectElems fills the vector with the cells inside the selection. A drag into another
    // network selects the three whole networks, which is 20 cells.
    QVERIFY(c->selectElems(inside));
    QCOMPARE(inside.size(), cells);
    QVERIFY(inside.contains(at(from)));
    // The first character is the network number, so the target cell is checked only when the drag
    // stays in one network.
    if (to.startsWith(from.left(1)))
        QVERIFY(inside.contains(at(to)));
}

// Positions are given in visible-area coordinates and then shifted into canvas coordinates. Take
// the left-edge row: scrolled 300 across, point 30 becomes canvas x 330, and 330 / 1.1 − 20 = 280.
// In the right-edge row, canvas x 560 − 300 = 260.
void tst_canvasmouse::dragScrolling_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("scrolled");  // scroll bars before the drag
    QTest::addColumn<QString>("from");
    QTest::addColumn<QPoint>("to");         // relative to the visible area's top-left
    QTest::addColumn<QPoint>("bars");       // scroll bars after it
    // The window's height less a third of a row from the top of the visible area: 20 down.
    QTest::newRow("at the bottom edge") << QSize(1200, 800) << QPoint(0, 0) << "4,0,2"
                                        << QPoint(300, 780) << QPoint(0, 20);
    QTest::newRow("at the top edge") << QSize(1200, 800) << QPoint(0, 400) << "4,0,2"
                                     << QPoint(300, 10) << QPoint(0, 380);
    QTest::newRow("mid-window") << QSize(1200, 800) << QPoint(0, 0) << "1,0,2"
                                << QPoint(500, 400) << QPoint(0, 0);
    // Dragging right within 100 pixels of the window's right edge: to the point less 300.
    QTest::newRow("at the right edge") << QSize(600, 800) << QPoint(0, 0) << "1,0,1"
                                       << QPoint(560, 240) << QPoint(260, 0);
    // Dragging left within 50 pixels of the main window's left edge (no project dock here):
    // to the point / 1.1 - 20, truncated.
    QTest::newRow("at the left edge") << QSize(600, 800) << QPoint(300, 0) << "1,0,5"
                                      << QPoint(30, 240) << QPoint(280, 0);
    QTest::newRow("left, away from the edge") << QSize(600, 800) << QPoint(300, 0) << "1,0,5"
                                              << QPoint(120, 240) << QPoint(300, 0);
}

// Eight one-row networks make the canvas taller than the window, so vertical scrolling has room to
// move.
void tst_canvasmouse::dragScrolling()
{
    QFETCH(QSize, window);
    QFETCH(QPoint, scrolled);
    QFETCH(QString, from);
    QFETCH(QPoint, to);
    QFETCH(QPoint, bars);
    QString text;
    for (int i = 0; i < 8; ++i)
        text += (i ? QStringLiteral("\n\n") : QString()) + QStringLiteral("LD:X000 - - - - - - - - OUT:Y000");
    QPaintrArea *c = open(text, window);
    QVERIFY(c);
    // The window is moved to the screen origin because the left-edge rule is measured from the
    // main window's left edge.
    m_fix.window()->move(0, 0);
    QCOMPARE(m_fix.main()->x(), 0);
    QScrollArea *area = m_fix.window()->scrollArea();
    area->horizontalScrollBar()->setValue(scrolled.x());
    area->verticalScrollBar()->setValue(scrolled.y());
    QCOMPARE(area->verticalScrollBar()->value(), scrolled.y());
    const QPoint a = pointOf(from);
    // When scrolled, the canvas sits at a negative offset in its scroll area, so subtracting x()
    // and y() gives canvas coordinates. With a horizontal scroll of 300, (30, 240) becomes (330,
    // 240).
    const QPoint m = to + QPoint(-c->x(), -c->y());
    QTest::mousePress(c, Qt::LeftButton, {}, a);
    QTest::mouseMove(c, m);
    QTest::mouseRelease(c, Qt::LeftButton, {}, m);
    QCOMPARE(QPoint(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()), bars);
}

// The first Shift+arrow sets the anchor at the starting cell. A Shift+arrow that cannot move, at
// column 0 leftward or at column 9 rightward, leaves neither an anchor nor a selection. Plain
// moves never select.
void tst_canvasmouse::keyboardSelection_data()
{
    QTest::addColumn<int>("start");     // column of row 0 of network 0
    QTest::addColumn<QString>("moves"); // R/L Shift+arrows, r/l plain cursor moves
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("anchor");    // -1 none
    QTest::addColumn<int>("first");     // selected columns; -1 none
    QTest::addColumn<int>("last");
    QTest::newRow("Shift+Right three times") << 2 << "RRR" << 5 << 2 << 2 << 5;
    QTest::newRow("and back three times") << 2 << "RRRLLL" << 2 << 2 << 2 << 2;
    QTest::newRow("Shift+Left, back onto the anchor") << 5 << "LR" << 5 << 5 << 5 << 5;
    QTest::newRow("Shift+Left twice") << 5 << "LL" << 3 << 5 << 3 << 5;
    QTest::newRow("into the output column") << 7 << "RR" << 9 << 7 << 7 << 9;
    QTest::newRow("past the output column") << 9 << "R" << 9 << -1 << -1 << -1;
    QTest::newRow("Shift+Left at column 0") << 0 << "L" << 0 << -1 << -1 << -1;
    QTest::newRow("Left from column 1") << 1 << "l" << 0 << -1 << -1 << -1;
    QTest::newRow("Left at column 0") << 0 << "l" << 0 << -1 << -1 << -1;
    QTest::newRow("Right at column 9") << 9 << "r" << 9 << -1 << -1 << -1;
    QTest::newRow("Right from column 8") << 8 << "r" << 9 << -1 << -1 << -1;
}

void tst_canvasmouse::keyboardSelection()
{
    QFETCH(int, start);
    QFETCH(QString, moves);
    QFETCH(int, current);
    QFETCH(int, anchor);
    QFETCH(int, first);
    QFETCH(int, last);
    // The starting cell is made current with a real click, as a user would do before using the
    // keys.
    QPaintrArea *c = open();
    QVERIFY(c);
    click(c, m_fix.cellPoint(0, 0, start));
    for (QChar k : moves) {
        switch (k.unicode()) {
        case 'R': c->extendSelectionRight(); break;
        case 'L': c->extendSelectionLeft(); break;
        case 'r': c->cursorRight(); break;
        case 'l': c->cursorLeft(); break;
        }
    }
    const GraphIOElemBase *cur = m_fix.cell(0, 0, current);
    QCOMPARE(c->currentElement(), cur);
    QCOMPARE(c->entryTarget, cur);
    if (current != start || anchor >= 0) // else the cursor stays at the click
        QCOMPARE(c->cursorPos, QPoint(cur->posX, cur->posY));
    QCOMPARE(c->currentFrame, frameOf(cur));
    QCOMPARE(c->selectionAnchor, anchor < 0 ? nullptr : m_fix.cell(0, 0, anchor));
    if (first < 0) {
        QCOMPARE(c->cellSelection, kNone);
    } else {
        const GraphIOElemBase *a = m_fix.cell(0, 0, first), *b = m_fix.cell(0, 0, last);
        // Stored corners can be reversed after leftward moves, so they are normalized before being
        // compared with row 0's band from 65 to 155.
        QCOMPARE(c->cellSelection.normalized(),
                 QPaintrArea::corners(a->posX, 65, b->posX + b->drawWidth(), 155));
    }
    // Moving left at column 0 stays on the first cell, which sits at the left edge x 20.
    if (current == 0 && moves == QLatin1String("l"))
        QCOMPARE(cur->posX, 20);
}

void tst_canvasmouse::wholeProgramAndPidRefusal()
{
    QPaintrArea *c = open();
    QVERIFY(c);
    // Selecting everything spans the three networks from the first network's top to the last one's
    // bottom.
    c->selectAll();
    QCOMPARE(c->cellSelection, QPaintrArea::corners(20, 35, 1062, 515));

    // Only the current cell's network counts; a PID box in it refuses the whole selection.
    QVERIFY(c->ladder()->appendNetwork());
    // Network 3 gets a PID box in its output column. With the current cell at 3,0,4, that box lies
    // in the network that counts.
    QVERIFY(setNetworkText(c->ladder(), c->ladder()->networks().at(3),
                           QStringLiteral("LD:X004 - - - - - - - - PID")));
    c->selectAll();
    // The vector starts with an unrelated cell to show that selectElems replaces the contents.
    // With the current cell in network 1 it returns that network's single row of ten cells, with
    // no prompt.
    QVector<GraphIOElemBase *> cells{at(QStringLiteral("0,0,0"))};
    c->setCurrentElement(at(QStringLiteral("1,0,0")));
    QVERIFY(c->selectElems(cells));
    QCOMPARE(cells.size(), 10);
    QVERIFY(m_fix.prompt.asked.isEmpty());
    c->setCurrentElement(at(QStringLiteral("3,0,4")));
    QVERIFY(!c->selectElems(cells));
    QVERIFY(cells.isEmpty());
    QCOMPARE(m_fix.prompt.asked.size(), 1);
    QCOMPARE(m_fix.prompt.asked.at(0).title, QStringLiteral("警告"));
    QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("待复制图元中包含PID功能块,不能执行此操作!"));
    // The warning is shown with the canvas as its parent.
    QCOMPARE(m_fix.prompt.parents.at(0), c);

    // One cell or no selection at all gives nothing, without a word.
    c->cellSelection = QPaintrArea::corners(20, 65, 121, 154);
    QVERIFY(!c->selectElems(cells));
    c->clearSelection();
    QVERIFY(!c->selectElems(cells));
    QCOMPARE(m_fix.prompt.asked.size(), 1);

    // The right-hand frame that nothing calls.
    c->setCurrentElement(at(QStringLiteral("1,0,4")));
    // frameRightNeighbour moves the current cell and its frame one column right without touching
    // cursorPos. That is why the cursor is saved here and compared afterwards.
    const QPoint cursor = c->cursorPos;
    c->frameRightNeighbour();
    QCOMPARE(c->currentElement(), at(QStringLiteral("1,0,5")));
    QCOMPARE(c->currentFrame, QRect(530, 290, 102, 90));
    QCOMPARE(c->cursorPos, cursor);
}

QTEST_MAIN(tst_canvasmouse)
#include "tst_canvasmouse.moc"
