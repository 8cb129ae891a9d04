// Networks and rows: geometry in comment lines and rows, the word wrap of comments, row and
// column operations with their links and fillers, vertical links, cell copies and the use
// counts of the comment table.

#include <QtTest>

#include <memory>

#include "common/CellMetrics.h"
#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/CommentWrap.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/ElemCommentTable.h"

#include "support/GridCheck.h"
#include "support/LadderFixture.h"

using namespace ladder_test;

namespace {

// The rows of a text table, one string per row, joined into a network text.
QString rows(const QStringList &lines)
{
    // Each string is one row of cells, left to right. setNetworkText reads the joined form and
    // networkText gives it back, so expected and actual networks compare as plain strings.
    return lines.join(QLatin1Char('\n'));
}

// An empty row: ten '.' cells, one for each of the ten columns counted in newNetwork.
const QString E = QStringLiteral(". . . . . . . . . .");

} // namespace

// Each test function builds its own program through network(). cleanup drops that program, so no
// links, rows or comment counts carry over from one data row to the next.
class tst_laddernetwork : public QObject
{
    Q_OBJECT

    std::unique_ptr<ZelPLCLadder> m_program;

    // Network 1 of a fresh program, set from text (network 0 stays above it, 2.. below).
    LadNetworkNode *network(const QString &text)
    {
        // reset deletes the program of an earlier call in the same test. Network 1 is chosen so
        // that network 2 below it can show how a change in height moves the networks that follow.
        m_program.reset(new ZelPLCLadder(nullptr, PLCPRG_MAIN, PROGRAM_NUMBER_NEXT));
        LadNetworkNode *net = m_program->networks().at(1);
        QString error;
        // A text that fails to parse only logs the error. The test goes on, and its later
        // networkText comparison fails with the reason already in the log.
        if (!setNetworkText(m_program.get(), net, text, &error))
            qWarning("%s", qPrintable(error));
        return net;
    }

private slots:
    void initTestCase();
    // QtTest runs init and cleanup around every data row, not only once per test function.
    void init() { resetLadderState(); }
    // Emptying g_elemCommentTable here lets commentRefs count from zero.
    void cleanup() { m_program.reset(); g_elemCommentTable.clear(); }

    void newNetwork();
    void heights_data();
    void heights();
    void networkComment_data();
    void networkComment();
    void wrapStartsWhereTheLineIsFull_data();
    void wrapStartsWhereTheLineIsFull();
    void wrapKeepsHugeGlyphs();
    void rowOperations_data();
    void rowOperations();
    void columnOperations_data();
    void columnOperations();
    void verticalLinks();
    void restoreDownLinks();
    void copyElementsKeepsInnerLinks();
    void commentRefs();
};

void tst_laddernetwork::initTestCase()
{
    QString error;
    QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
}

void tst_laddernetwork::newNetwork()
{
    const int L = commentLineHeight();
    // The arguments are x 20, y 300, no parent, network index 7. Each cell's positionId is the
    // index times 1000 plus the row, so row 0 of network 7 gives 7000.
    LadNetworkNode net(20, 300, nullptr, 7);
    QCOMPARE(net.rowCount(), 1);
    const LineHeadNode *row = net.firstRow;
    QCOMPARE(row, net.lastRow);
    QCOMPARE(row->rowNumber, 0);
    QCOMPARE(row->networkIndex, 7);
    QCOMPARE(row->column, -1);
    // The first row starts two comment-line heights below the network's y: 300 + 2L.
    QCOMPARE(QPoint(row->rowX, row->rowY), QPoint(20, 300 + 2 * L));
    int c = 0;
    for (const GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem, ++c) {
        QCOMPARE(cell->elemType(), int(ELEM_NULL));
        QVERIFY(cell->name.isEmpty());
        QCOMPARE(cell->positionId, 7000);
        QCOMPARE(cell->column, c);
    }
    QCOMPARE(c, 10);
    // Three comment-line heights plus one row 90 pixels high. This is the "new" case of heights
    // with one row.
    QCOMPARE(net.height, 3 * L + 90);
    QCOMPARE(networkFaults(&net), QString());
    // A fresh network has no graph and no trees built for it.
    QVERIFY(!net.graph && !net.tree && net.trees.isEmpty());
}

void tst_laddernetwork::heights_data()
{
    QTest::addColumn<int>("display");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("rowHeight");
    // Expected height is lines × L + rows × rowHeight. Display mode 2 raises the row height from
    // 90 to 189 and leaves the line count alone. Each comment line adds one: 3 lines with no
    // comment, 4 with "Start", 5 with "a\nb".
    QTest::newRow("new") << 1 << "" << 1 << 3 << 90;
    QTest::newRow("new, comment display") << 2 << "" << 1 << 3 << 189;
    QTest::newRow("one comment line") << 1 << "Start" << 1 << 4 << 90;
    QTest::newRow("two comment lines, three rows") << 1 << "a\nb" << 3 << 5 << 90;
    QTest::newRow("three rows, comment display") << 2 << "" << 3 << 3 << 189;
    // Past 16 bits: 800 rows of 90 pixels.
    QTest::newRow("800 rows") << 1 << "" << 800 << 3 << 90;
    // 1000 rows at 189 pixels give 189000 pixels of rows, the largest case and the row limit
    // itself.
    QTest::newRow("1000 rows, comment display") << 2 << "" << 1000 << 3 << 189;
}

void tst_laddernetwork::heights()
{
    QFETCH(int, display);
    QFETCH(QString, comment);
    QFETCH(int, rows);
    QFETCH(int, lines);
    QFETCH(int, rowHeight);
    setDisplayMode(display, {});
    const int L = commentLineHeight();
    LadNetworkNode net(20, 0, nullptr, 0);
    net.setComment(comment);
    // Each append updates net.height as it goes. The measure() call below must reach the same
    // value from scratch.
    while (net.rowCount() < rows)
        net.appendRowAfter(net.lastRow->rowNumber);
    // Worked case "two comment lines, three rows": 5L + 3 × 90 = 5L + 270.
    QCOMPARE(net.height, lines * L + rows * rowHeight);
    const int stored = net.height;
    net.measure();
    QCOMPARE(net.height, stored);
    // The last row sits below lines − 1 comment lines and rows − 1 earlier rows. For the same case
    // that is 4L + 180, relative to y 0.
    QCOMPARE(net.lastRow->rowY, (lines - 1) * L + (rows - 1) * rowHeight);
    QCOMPARE(networkFaults(&net), QString());
    // setPosition moves every cell. The last cell of the last row is in column 9, so its x is 40 +
    // 9 cell widths.
    net.setPosition(40, 1000);
    QCOMPARE(net.lastRow->lastCell->posX, 40 + 9 * g_cellWidth);
    QCOMPARE(net.lastRow->lastCell->posY, 1000 + (lines - 1) * L + (rows - 1) * rowHeight);
    QCOMPARE(networkFaults(&net), QString());
    // Never past 1000 rows.
    net.appendRowAfter(net.lastRow->rowNumber);
    net.insertRowBefore(0);
    // Below the limit both calls add a row: 3 rows become 5, and 800 become 802. At 1000 neither
    // call adds anything.
    QCOMPARE(net.rowCount(), qMin(rows + (rows < 1000 ? 2 : 0), 1000));
}

void tst_laddernetwork::networkComment_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    // The line count is one more than the comment's own lines: "Motor start" gives 2, and the
    // three lines of "a\nb\nc" give 4.
    QTest::newRow("one line") << "Motor start" << 2;
    QTest::newRow("two line breaks") << "a\nb\nc" << 4;
    QTest::newRow("Chinese") << QStringLiteral("电机启动") << 2;
    // A negative count means the test works it out at run time from the actual wrap of 200
    // characters.
    QTest::newRow("long text wraps") << QString(200, QLatin1Char('x')) << -1;
}

void tst_laddernetwork::networkComment()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    if (lines < 0)
        lines = wrappedLineCount(wrapComment(text, g_qfontCommentFont, commentWrapWidth())) + 1;
    QVERIFY(lines >= 2);
    const int L = commentLineHeight();
    // Network 1 gets one rung and an empty row. Its first row's y and network 2's y are recorded
    // before the comment changes.
    LadNetworkNode *net = network(rows({"LD:X000 - - - - - - - - OUT:Y000", E}));
    const int rowY = net->firstRow->rowY;
    LadNetworkNode *below = m_program->networks().at(2);
    const int belowY = below->y;

    m_program->setNetworkComment(text, net);
    QCOMPARE(net->comment, text);
    QCOMPARE(QString(net->displayComment).remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
    QCOMPARE(net->commentLines, lines);
    // Every added comment line pushes the rows down by L. With two lines they move by one L, and
    // network 2 moves by the same amount.
    QCOMPARE(net->firstRow->rowY, rowY + (lines - 1) * L);
    QCOMPARE(below->y, belowY + (lines - 1) * L);
    LADDER_VERIFY_GRID(m_program.get());

    // An empty comment brings commentLines back to 1, and both the rows and network 2 return to
    // their first positions.
    m_program->setNetworkComment(QString(), net);
    QCOMPARE(net->commentLines, 1);
    QCOMPARE(net->firstRow->rowY, rowY);
    QCOMPARE(below->y, belowY);
    LADDER_VERIFY_GRID(m_program.get());
    m_program->setNetworkComment(text, nullptr); // nothing
}

void tst_laddernetwork::wrapStartsWhereTheLineIsFull_data()
{
    QTest::addColumn<float>("zoom");
    QTest::addColumn<int>("pointSize");
    // The rows vary the zoom and the font size. The check below ties the wrap width W to six cell
    // widths in every case.
    QTest::newRow("zoom 1, 10 points") << 1.0f << 10;
    QTest::newRow("zoom 1, 14 points") << 1.0f << 14;
    QTest::newRow("zoom 0.6, 10 points") << 0.6f << 10;
    QTest::newRow("zoom 1.5, 8 points") << 1.5f << 8;
}

// A line holds the characters whose widths, plus the 30-pixel margin, stay below W; the
// next character starts a new line. The font is monospaced, so every line is as long.
void tst_laddernetwork::wrapStartsWhereTheLineIsFull()
{
    QFETCH(float, zoom);
    QFETCH(int, pointSize);
    setZoomScale(zoom);
    QFont font(QStringLiteral("Consolas"), pointSize);
    // 'M' and 'i' must have the same advance. The expected line lengths rely on a monospaced font.
    const int w = QFontMetrics(font).horizontalAdvance(QLatin1Char('M'));
    QCOMPARE(QFontMetrics(font).horizontalAdvance(QLatin1Char('i')), w);
    const int W = commentWrapWidth();
    QCOMPARE(W, qRound(6.0 * g_cellWidth));
    int perLine = 0; // the first k with 30 + (k + 1) * w >= W
    // Worked numbers: with w 8 and W 150, the loop stops at perLine 14. Then 30 + 15 × 8 = 150 is
    // no longer below W, so a line holds 14 characters.
    while (30 + (perLine + 1) * w < W)
        ++perLine;

    // 3 × perLine + 2 characters make three full lines plus a fourth line of 2.
    const QString wrapped = wrapComment(QString(3 * perLine + 2, QLatin1Char('M')), font, W);
    const QStringList lines = wrapped.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(lines.at(i).size(), perLine);
    QCOMPARE(lines.at(3).size(), 2);

    // The text's own breaks stay and start the count again.
    const QString own = QStringLiteral("ab\n") + QString(perLine + 1, QLatin1Char('i'));
    QCOMPARE(wrapComment(own, font, W),
             QStringLiteral("ab\n") + QString(perLine, QLatin1Char('i')) + QStringLiteral("\ni"));
}

void tst_laddernetwork::wrapKeepsHugeGlyphs()
{
    // Each glyph is wider than a whole line: it stays on a line of its own, and wrapping ends.
    QFont huge(QStringLiteral("Consolas"));
    // At 1200 pixels one glyph plus the 30-pixel margin already reaches the wrap width, as the
    // next check confirms.
    huge.setPixelSize(1200);
    QVERIFY(QFontMetrics(huge).horizontalAdvance(QLatin1Char('W')) + 30 >= commentWrapWidth());
    QCOMPARE(wrapComment(QStringLiteral("WWW"), huge, commentWrapWidth()),
             QStringLiteral("W\nW\nW"));
    // So narrow a wrap width that even the margin fills a line.
    QCOMPARE(wrapComment(QStringLiteral("ab\nc"), QFont(QStringLiteral("Consolas"), 10), 20),
             QStringLiteral("a\nb\n\nc"));

    // setComment wraps with the global comment font, so the huge font gives two displayed lines.
    // commentLines becomes 2 + 1 = 3.
    g_qfontCommentFont.setPixelSize(1200);
    LadNetworkNode net(20, 0, nullptr, 0);
    net.setComment(QStringLiteral("WW"));
    QCOMPARE(net.displayComment, QStringLiteral("W\nW"));
    QCOMPARE(net.commentLines, 3);
    QCOMPARE(networkFaults(&net), QString());
}

void tst_laddernetwork::rowOperations_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("after");
    // Two complete rungs: a contact in column 0, wires, and a coil in column 9.
    const QString a = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000");
    const QString b = QStringLiteral("LD:X001 - - - - - - - - OUT:Y001");
    QTest::newRow("insert before row 0") << rows({a, b}) << "insert" << 0 << rows({E, a, b});
    QTest::newRow("insert before the last row") << rows({a, b}) << "insert" << 1 << rows({a, E, b});
    // Only rows 0 and 1 exist, so inserting before row 2 changes nothing.
    QTest::newRow("insert before a missing row") << rows({a, b}) << "insert" << 2 << rows({a, b});
    // The '|' before LD:X002 links column 1 of row 0 down to row 1. The inserted row gets a '|' in
    // the same column, so the path still reaches LD:X001.
    QTest::newRow("a link through the inserted row")
        << rows({"LD:X000 |LD:X002 - - - - - - - OUT:Y000", ". LD:X001 . . . . . . . ."})
        << "insert" << 1
        << rows({"LD:X000 |LD:X002 - - - - - - - OUT:Y000", ". |. . . . . . . . .",
                 ". LD:X001 . . . . . . . ."});
    // Column 0 links rows 0 to 1 and rows 1 to 2. Only the second link crosses the gap at row 2,
    // so only the new row 2 carries a '|'.
    QTest::newRow("two links, one passing the gap")
        << rows({"|LD:X000 - - - - - - - - OUT:Y000", "|LD:X001 . . . . . . . . .", "- - . . . . . . . ."})
        << "insert" << 2
        << rows({"|LD:X000 - - - - - - - - OUT:Y000", "|LD:X001 . . . . . . . . .",
                 "|. . . . . . . . . .", "- - . . . . . . . ."});
    QTest::newRow("append") << rows({a}) << "append" << 0 << rows({a, E});
    QTest::newRow("remove the first row") << rows({a, b, E}) << "remove" << 0 << rows({b, E});
    QTest::newRow("remove a middle row") << rows({a, b, E}) << "remove" << 1 << rows({a, E});
    QTest::newRow("remove the last row") << rows({a, b}) << "remove" << 1 << rows({a});
    QTest::newRow("a link through the removed row joins the rows around it")
        << rows({"LD:X000 |LD:X002 - - - - - - - OUT:Y000", ". |. . . . . . . . .",
                 ". LD:X001 . . . . . . . ."})
        << "remove" << 1
        << rows({"LD:X000 |LD:X002 - - - - - - - OUT:Y000", ". LD:X001 . . . . . . . ."});
    // Row 0's link down ended in row 1. Once that row goes, row 0 loses its '|' and nothing links
    // it to LD:X001.
    QTest::newRow("a link ending in the removed row goes with it")
        << rows({"LD:X000 |LD:X002 - - - - - - - OUT:Y000", ". LD:X003 . . . . . . . .",
                 ". LD:X001 . . . . . . . ."})
        << "remove" << 1
        << rows({"LD:X000 LD:X002 - - - - - - - OUT:Y000", ". LD:X001 . . . . . . . ."});
    // Removing the only row leaves the network as it was, so a network is not left without rows.
    QTest::newRow("remove the only row") << rows({a}) << "remove" << 0 << rows({a});
    QTest::newRow("remove a missing row") << rows({a, b}) << "remove" << 5 << rows({a, b});
}

void tst_laddernetwork::rowOperations()
{
    QFETCH(QString, before);
    QFETCH(QString, op);
    QFETCH(int, row);
    QFETCH(QString, after);
    LadNetworkNode *net = network(before);
    QCOMPARE(networkText(net), before);
    const int height = net->height;
    const int rowsBefore = net->rowCount();
    if (op == "insert") {
        net->insertRowBefore(row);
    } else if (op == "append") {
        net->appendRowAfter(net->lastRow->rowNumber);
    } else {
        // removeRowAt hands back the detached row, and the caller deletes it. A null result means
        // nothing was removed, as in the "only row" and "missing row" cases.
        LineHeadNode *taken = net->removeRowAt(row);
        if (taken) {
            QCOMPARE(taken->rowNumber, row);
            for (GraphIOElemBase *c = taken->firstCell; c; c = c->rightElem)
                QCOMPARE(c->positionId, 1000 + row); // the taken row is left as it was
            delete taken;
        }
    }
    // Networks after network 1 are placed again before the grid check, because the row change
    // altered network 1's height.
    m_program->restackAfter(1);
    QCOMPARE(networkText(net), after);
    // Each added row adds g_cellHeight and each removed row takes it away. An insert that did
    // nothing leaves the height unchanged.
    QCOMPARE(net->height, height + (net->rowCount() - rowsBefore) * int(g_cellHeight));
    LADDER_VERIFY_GRID(m_program.get());
}

void tst_laddernetwork::columnOperations_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("taken"); // cells that left the rows
    // Contacts sit in columns 0 and 3 and the coil in column 9. Columns 1, 2 and 4 to 8 are wires.
    const QString rung = QStringLiteral("LD:X000 - - LD:X001 - - - - - OUT:Y000");
    // Cells from column 3 to 7 move one column right, and the wire in column 8 leaves the row. The
    // new cell in column 3 is a wire because the rung runs through it.
    QTest::newRow("insert at 3: a wire keeps the rung")
        << rung << "insert" << 3 << "LD:X000 - - - LD:X001 - - - - OUT:Y000" << 1;
    QTest::newRow("insert after an empty cell: empty")
        << ". . LD:X001 - - - - - - OUT:Y000" << "insert" << 2
        << ". . . LD:X001 - - - - - OUT:Y000" << 1;
    QTest::newRow("insert at 0 before an empty cell: empty")
        << ". . LD:X001 - - - - - - OUT:Y000" << "insert" << 0
        << ". . . LD:X001 - - - - - OUT:Y000" << 1;
    // A wire goes in before the contact, so LD:X000 stays joined to the left side.
    QTest::newRow("insert at 0 before a contact: wire")
        << rung << "insert" << 0 << "- LD:X000 - - LD:X001 - - - - OUT:Y000" << 1;
    QTest::newRow("every row")
        << rows({rung, ". LD:X002 - - - - - - . ."}) << "insert" << 1
        << rows({"LD:X000 - - - LD:X001 - - - - OUT:Y000", ". . LD:X002 - - - - - - ."}) << 2;
    // Column 8 is the cell that would leave each row. A contact there in any row stops the insert
    // in every row, and no cell is taken.
    QTest::newRow("a contact in column 8 of any row blocks it")
        << rows({rung, ". . . . . . . . LD:X003 ."}) << "insert" << 2
        << rows({rung, ". . . . . . . . LD:X003 ."}) << 0;
    // Inserting at column 8 changes nothing and takes no cell, as do removing columns 8 and 9
    // below.
    QTest::newRow("insert at 8") << rung << "insert" << 8 << rung << 0;
    QTest::newRow("moved cells keep their links")
        << rows({"LD:X000 |- - - - - - - - OUT:Y000", ". LD:X001 . . . . . . . ."}) << "insert" << 0
        << rows({"- LD:X000 |- - - - - - - OUT:Y000", ". . LD:X001 . . . . . . ."}) << 2;
    // Cells from column 3 to 8 move one column left. Column 8 is refilled with a wire because
    // column 9 holds a coil.
    QTest::newRow("remove 2, a coil in column 9: wire in column 8")
        << "LD:X000 - LD:X001 LD:X002 - - - - - OUT:Y000" << "remove" << 2
        << "LD:X000 - LD:X002 - - - - - - OUT:Y000" << 1;
    QTest::newRow("remove 0, column 9 empty: empty in column 8")
        << "LD:X000 LD:X001 - - - - - - - ." << "remove" << 0
        << "LD:X001 - - - - - - - . ." << 1;
    // Column 7 is a wire and the wire from column 8 takes its place, so the text does not change.
    // One cell still leaves.
    QTest::newRow("remove 7") << rung << "remove" << 7 << rung << 1;
    QTest::newRow("remove 8") << rung << "remove" << 8 << rung << 0;
    QTest::newRow("remove 9") << rung << "remove" << 9 << rung << 0;
    // The two edges of a removed column become one: the cell moving in keeps its own links and
    // takes over the removed cell's.
    QTest::newRow("the removed cell's links join its successor's")
        << rows({"LD:X000 |LD:X001 - - - - - - - OUT:Y000", ". LD:X002 |. . . . . . . .", E})
        << "remove" << 1
        << rows({"LD:X000 |- - - - - - - - OUT:Y000", ". |. . . . . . . . .", E}) << 3;
    QTest::newRow("the moved cell keeps its links")
        << rows({"LD:X000 - |LD:X001 - - - - - - OUT:Y000", ". . LD:X002 . . . . . . ."})
        << "remove" << 1
        << rows({"LD:X000 |LD:X001 - - - - - - - OUT:Y000", ". LD:X002 . . . . . . . ."}) << 2;
    // The edge left of column 8 becomes column 9's left edge.
    QTest::newRow("column 8's links pass to column 9")
        << rows({"LD:X000 - - - - - - - |- OUT:Y000", ". . . . . . . . - OUT:Y001"})
        << "insert" << 0
        << rows({"- LD:X000 - - - - - - - |OUT:Y000", ". . . . . . . . . OUT:Y001"}) << 2;
}

void tst_laddernetwork::columnOperations()
{
    QFETCH(QString, before);
    QFETCH(QString, op);
    QFETCH(int, column);
    QFETCH(QString, after);
    QFETCH(int, taken);
    LadNetworkNode *net = network(before);
    QCOMPARE(networkText(net), before);
    QVector<GraphIOElemBase *> out;
    // 1000 is the position id that the cells of network 1 carry.
    if (op == "insert")
        m_program->insertColumn(1000, column, &out);
    else
        m_program->removeColumn(1000, column, &out);
    QCOMPARE(networkText(net), after);
    QCOMPARE(out.size(), taken);
    // On insert the cells that leave come from column 8. On remove they are the removed column's
    // cells. Either way the caller owns them.
    const int leaving = op == "insert" ? 8 : column;
    for (const GraphIOElemBase *c : std::as_const(out))
        QCOMPARE(c->column, leaving);
    qDeleteAll(out);
    LADDER_VERIFY_GRID(m_program.get());
}

void tst_laddernetwork::verticalLinks()
{
    LadNetworkNode *net = network(rows({E, E, E, E, E}));
    // With 0 as the last argument, row 0 is still linked to row 1 in column 3, shown as the '|'
    // before that cell.
    net->addVLink(0, 3, 0);
    QCOMPARE(networkText(net), rows({". . . |. . . . . . .", E, E, E, E}));
    net->addVLink(1, 5, 3); // from row 1 down to row 3
    // The link from row 1 to row 3 marks both row 1 and row 2 in column 5. Row 3 only receives the
    // link.
    QCOMPARE(networkText(net), rows({". . . |. . . . . . .", ". . . . . |. . . . .", ". . . . . |. . . . .", E, E}));
    net->linkDownCount(2, 0, 9); // to the end of the network
    QCOMPARE(networkText(net), rows({". . . |. . . . . . .", ". . . . . |. . . . .",
                                     "|. . . . . |. . . . .", "|. . . . . . . . . .", E}));
    net->addVLink(4, 0, 0);   // the last row has no row below
    net->addVLink(0, 10, 0);  // no such column
    net->addVLink(9, 0, 0);   // no such row
    net->linkDownCount(1, 1, 0);
    // None of the four calls above changed the text.
    QCOMPARE(networkText(net), rows({". . . |. . . . . . .", ". . . . . |. . . . .",
                                     "|. . . . . |. . . . .", "|. . . . . . . . . .", E}));
    LADDER_VERIFY_GRID(m_program.get());

    // clearVisited must reset the flag on every cell of every row. The nested loops check all of
    // them.
    net->firstRow->cellAt(3)->setVisited(true);
    net->clearVisited();
    for (LineHeadNode *r = net->firstRow; r; r = r->nextRow)
        for (GraphIOElemBase *c = r->firstCell; c; c = c->rightElem)
            QVERIFY(!c->isVisited());
}

void tst_laddernetwork::restoreDownLinks()
{
    LadNetworkNode *net = network(rows({E, E, E}));
    // The flags are set directly. restoreDownLinks turns them into links that networkText shows as
    // '|'.
    net->rowAt(0)->cellAt(2)->downLinked = true;
    net->rowAt(1)->cellAt(2)->downLinked = true;
    net->rowAt(2)->cellAt(7)->downLinked = true; // last row: nothing below
    net->restoreDownLinks();
    // Only column 2 of rows 0 and 1 gains a link. The flag on the last row yields nothing.
    QCOMPARE(networkText(net), rows({". . |. . . . . . . .", ". . |. . . . . . . .", E}));
    LADDER_VERIFY_GRID(m_program.get());
}

void tst_laddernetwork::copyElementsKeepsInnerLinks()
{
    LadNetworkNode *net = network(rows({"LD:X000 |LD:X001 - - - - - - - OUT:Y000",
                                        ". |LD:X002 . . . . . . . .", ". LD:X003 . . . . . . . ."}));
    // a is LD:X001 in column 1 of row 0 and links down to b, LD:X002. right is the wire beside a.
    GraphIOElemBase *a = net->rowAt(0)->cellAt(1);
    GraphIOElemBase *b = net->rowAt(1)->cellAt(1);
    GraphIOElemBase *right = net->rowAt(0)->cellAt(2);
    QVector<GraphIOElemBase *> copies{reinterpret_cast<GraphIOElemBase *>(0x1)}; // emptied first
    // Copies keep the input order without the skipped entries: ca, cb, cr. Links between cells
    // inside the set point to their copies, and links to cells outside it become null.
    copyElements({nullptr, a, b, right, net->firstRow}, copies);
    QCOMPARE(copies.size(), 3); // the null entry and the row head make no clone
    GraphIOElemBase *ca = copies[0], *cb = copies[1], *cr = copies[2];
    QCOMPARE(ca->code(), a->code());
    QCOMPARE(ca->downElem, cb);
    QCOMPARE(cb->upElem, ca);
    QCOMPARE(ca->rightElem, cr);
    QCOMPARE(cr->leftElem, ca);
    QVERIFY(!ca->leftElem && !cb->downElem && !cr->rightElem); // links out of the set
    QVERIFY(!cb->leftElem && !cb->rightElem && !cr->downElem);
    // nAddr 1 matches the X001 operand of the original cell.
    QCOMPARE(ca->elemVars.first().nAddr, 1);
    qDeleteAll(copies);
    LADDER_VERIFY_GRID(m_program.get());
}

void tst_laddernetwork::commentRefs()
{
    // X000 appears twice, in LD and LDI. MOV uses D10 and D2, MOVD uses D20 and D30, and the rows
    // name M5 and M3.
    LadNetworkNode *net = network(rows({"LD:X000 LDI:X000 - - - - - - - MOV:D10,D2",
                                        "LD:M5 - - - - - - - - MOVD:D20,D30",
                                        "LD:M3 - - - - - - - - OUT:Y000"}));
    addCommentRefs(net);
    // count returns −1 when the table has no entry for the kind and address.
    const auto count = [](ePLCRegType kind, int address) -> int {
        for (const ElemCommentGroup &g : std::as_const(g_elemCommentTable))
            if (g.kind == kind)
                for (const ElemCommentEntry &e : g.rows)
                    if (e.address == address)
                        return e.useCount;
        return -1;
    };
    const auto addresses = [](ePLCRegType kind) {
        QList<int> out;
        for (const ElemCommentGroup &g : std::as_const(g_elemCommentTable))
            if (g.kind == kind)
                for (const ElemCommentEntry &e : g.rows)
                    out << e.address;
        return out;
    };
    QCOMPARE(count(REG_X, 0), 2);
    QCOMPARE(count(REG_Y, 0), 1);
    // M5 is met before M3 in the rows, yet the table lists 3 first.
    QCOMPARE(addresses(REG_M), (QList<int>{3, 5})); // kept in number order
    QCOMPARE(addresses(REG_D), (QList<int>{2, 10, 20, 30}));
    for (const ElemCommentGroup &g : std::as_const(g_elemCommentTable))
        for (const ElemCommentEntry &e : g.rows)
            QCOMPARE(int(e.is32Bit), g.kind == REG_D && e.address >= 20 ? 1 : 0);

    addCommentRefsAll({net, net});
    // Two more passes over the network add 2 each to X000's count of 2: 2 + 2 × 2 = 6.
    QCOMPARE(count(REG_X, 0), 6);
    removeCommentRefsAll({net, net, net});
    // Three removal passes take 2 each, 6 in all, and bring the count to 0.
    QCOMPARE(count(REG_X, 0), 0);
    removeCommentRefs(net);
    QCOMPARE(count(REG_X, 0), 0); // never below 0
    QCOMPARE(count(REG_D, 30), 0); // entries are never removed
    QCOMPARE(addresses(REG_D).size(), 4);
}

QTEST_MAIN(tst_laddernetwork)
#include "tst_laddernetwork.moc"
