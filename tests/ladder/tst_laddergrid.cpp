// Grid operations of a program: the hit test at cell edges, rows and columns by position id,
// cell replacement under the placement rule and with kept links, wires over empty cells, the
// removal of empty rows, the text form of networks, and seeded random edit sequences checked
// against every grid invariant after each step.

#include <QtTest>

#include <QRandomGenerator>

#include <memory>

#include "common/CellMetrics.h"
#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/CellStream.h"
#include "ladder/CommentWrap.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LadderStream.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"

#include "support/GridCheck.h"
#include "support/LadderFixture.h"
#include "support/ScriptedPrompt.h"

using namespace ladder_test;

namespace {

// Joins the rows of one network into its text form, one line per row; the program text puts an
// empty line between networks.
QString rows(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

// An empty row: ten cells, each '.', for columns 0 to 9.
const QString E = QStringLiteral(". . . . . . . . . .");
// A contact in column 0, wires through columns 1 to 8 and a coil in column 9.
const QString RUNG = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000");

using ProgramPtr = std::unique_ptr<ZelPLCLadder>;

ProgramPtr newProgram()
{
    return ProgramPtr(new ZelPLCLadder(nullptr, PLCPRG_MAIN, PROGRAM_NUMBER_NEXT));
}

// A removed row leaves no link behind in the rows it was taken from.
void dropRow(LineHeadNode *row)
{
    // removeRow gives null when the id names no row or no network, and then there is nothing to
    // free.
    if (!row)
        return;
    // Each cell's vertical links are cut before the row is deleted, so the rows above and below
    // keep no pointers into freed cells.
    for (GraphIOElemBase *c = row->firstCell; c; c = c->rightElem)
        unlinkVertical(c);
    delete row;
}

} // namespace

// Each test builds a fresh program, edits its grid through the program's own calls, and most end
// with LADDER_VERIFY_GRID, which checks every link and position.
class tst_laddergrid : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Global ladder state (edit mode, error cell) is reset before each test, so one test's
    // leftovers cannot change the next one's result.
    void init() { resetLadderState(); }

    void textForm_data();
    void textForm();
    void textFormRefuses_data();
    void textFormRefuses();
    void elementAt_data();
    void elementAt();
    void rowsById_data();
    void rowsById();
    void rowLimit();
    void columnsById();
    void replaceCellRefusals_data();
    void replaceCellRefusals();
    void replaceCellTakesThePlace();
    void blockPasteKeepsInnerLinks();
    void fillWires_data();
    void fillWires();
    void trailingEmptyRows_data();
    void trailingEmptyRows();
    void emptyRows_data();
    void emptyRows();
    void randomEdits();
};

void tst_laddergrid::initTestCase()
{
    QString error;
    // Done once for the whole run; if binding fails, the library's error text is the failure
    // message.
    QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
}

void tst_laddergrid::textForm_data()
{
    // Each row must read back unchanged after it is set as a network's text.
    QTest::addColumn<QString>("text");
    QTest::newRow("rung") << RUNG;
    QTest::newRow("branch") << rows({"LD:X000 |- - - - - - - - OUT:Y000", "LDI:X001 . . . . . . . . ."});
    QTest::newRow("edges, compare and boxes")
        << rows({"LDP:X010 MEP W>=:D0,K5 - - - - - - |MOV:D10,D20",
                 "LDF:M100 INV D<>:D4,K70000 - - - - - - SET:Y001,K1",
                 ". . . . . . . . . TON:T0,K100"});
    // '?' is an operand left unset, and it reads back as '?'.
    QTest::newRow("operands left unset") << "LD:? - - - - - - - - MOV:?,D2";
    // A cell whose code has no mnemonic is written by its number after '#'.
    QTest::newRow("a code without a name") << ". . . . . . . . . #10353:?";
}

void tst_laddergrid::textForm()
{
    QFETCH(QString, text);
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().at(2);
    QString error;
    QVERIFY2(setNetworkText(p.get(), net, text, &error), qPrintable(error));
    QCOMPARE(networkText(net), text);
    LADDER_VERIFY_GRID(p.get());
    // Aligned columns read the same.
    QVERIFY(setNetworkText(p.get(), net, QString(text).replace(QLatin1Char(' '), QStringLiteral("   ")), &error));
    QCOMPARE(networkText(net), text);
    // Back to one row: the rows that go are deleted with their links.
    QVERIFY(setNetworkText(p.get(), net, E, &error));
    QCOMPARE(networkText(net), E);
    LADDER_VERIFY_GRID(p.get());

    // An empty line splits the text into two networks, and the program's network count follows the
    // text.
    QVERIFY(setProgramText(p.get(), text + QStringLiteral("\n\n") + RUNG, &error));
    QCOMPARE(p->networkCount, 2);
    QCOMPARE(programText(p.get()), text + QStringLiteral("\n\n") + RUNG);
    LADDER_VERIFY_GRID(p.get());
}

void tst_laddergrid::textFormRefuses_data()
{
    QTest::addColumn<QString>("text");
    // A row needs exactly ten cells; nine are refused.
    QTest::newRow("nine cells") << ". . . . . . . . .";
    QTest::newRow("an unknown name") << "LD:X000 FOO - - - - - - - OUT:Y000";
    // Coils may stand only in column 9, and contacts never there.
    QTest::newRow("a coil in column 3") << ". . . OUT:Y000 . . . . . .";
    QTest::newRow("a contact in column 9") << ". . . . . . . . . LD:X000";
    // A leading '|' links a cell to the row below, so it cannot appear on the last row.
    QTest::newRow("a link below the last row") << "|LD:X000 - - - - - - - - OUT:Y000";
    QTest::newRow("too many operands") << "LD:X000,X001 - - - - - - - - .";
    QTest::newRow("no rows") << "\n";
}

void tst_laddergrid::textFormRefuses()
{
    QFETCH(QString, text);
    ProgramPtr p = newProgram();
    QString error;
    QVERIFY(!setNetworkText(p.get(), p->networks().first(), text, &error));
    QVERIFY(!error.isEmpty());
    // A refused text must leave the grid as valid as it was.
    LADDER_VERIFY_GRID(p.get());
}

void tst_laddergrid::elementAt_data()
{
    // The rows show a cell 102 pixels wide and 90 tall. Offset 101,89 is still inside column 4,
    // while 102 across or 90 down is the neighbouring cell.
    QTest::addColumn<int>("dx");   // from the top-left corner of network 1 row 1 column 4
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("column"); // -1: no cell
    QTest::addColumn<int>("row");
    QTest::newRow("top-left corner") << 0 << 0 << 4 << 1;
    QTest::newRow("last pixel of the cell") << 101 << 89 << 4 << 1;
    QTest::newRow("right edge: the next cell") << 102 << 0 << 5 << 1;
    QTest::newRow("one left: the previous cell") << -1 << 0 << 3 << 1;
    QTest::newRow("one up: the row above") << 0 << -1 << 4 << 0;
    QTest::newRow("bottom edge: the row below") << 0 << 90 << 4 << 2;
    // -4*102-1 = -409 from column 4 is one pixel left of column 0, and 6*102 = 612 is the first
    // pixel past column 9 (4 + 6 = 10).
    QTest::newRow("left of column 0") << -4 * 102 - 1 << 0 << -1 << 0;
    QTest::newRow("right of column 9") << 6 * 102 << 0 << -1 << 0;
}

void tst_laddergrid::elementAt()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, column);
    QFETCH(int, row);
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().at(1);
    // Three empty rows, so that both the row above and the row below row 1 exist.
    QVERIFY(setNetworkText(p.get(), net, rows({E, E, E})));
    const GraphIOElemBase *origin = net->rowAt(1)->cellAt(4);
    GraphIOElemBase *hit = p->elementAt(QPoint(origin->posX + dx, origin->posY + dy));
    if (column < 0) {
        QVERIFY(!hit);
    } else {
        QVERIFY(hit);
        QCOMPARE(hit, net->rowAt(row)->cellAt(column));
    }
    // Headers and the program comment hold no cell.
    QVERIFY(!p->elementAt(QPoint(net->x + 30, net->y + 1)));
    QVERIFY(!p->elementAt(QPoint(p->originX + 30, p->originY + 1)));
    const LadNetworkNode *last = p->networks().last();
    // One pixel below the last network's bottom edge lies outside every network.
    QVERIFY(!p->elementAt(QPoint(last->x + 30, last->y + last->height + 1)));
}

void tst_laddergrid::rowsById_data()
{
    // Ids are network index * 1000 + row number, so 1001 is network 1, row 1.
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("after"); // network 1
    QTest::addColumn<int>("moved");     // rows the later networks moved by
    // Appending at the last row's id adds an empty row at the end of the network.
    QTest::newRow("append") << "append" << 1002 << rows({RUNG, "LD:X001 . . . . . . . . .", E}) << 1;
    QTest::newRow("insert before row 1") << "insert" << 1001 << rows({RUNG, E, "LD:X001 . . . . . . . . ."}) << 1;
    QTest::newRow("insert before row 0") << "insert" << 1000 << rows({E, RUNG, "LD:X001 . . . . . . . . ."}) << 1;
    QTest::newRow("remove row 0") << "remove" << 1000 << rows({"LD:X001 . . . . . . . . ."}) << -1;
    QTest::newRow("remove row 1") << "remove" << 1001 << rows({RUNG}) << -1;
    QTest::newRow("remove a missing row") << "remove" << 1007 << rows({RUNG, "LD:X001 . . . . . . . . ."}) << 0;
    // Network -1 and network 16 (16000) are outside the program: nothing changes and nothing
    // moves.
    QTest::newRow("no network -1") << "append" << -1 << rows({RUNG, "LD:X001 . . . . . . . . ."}) << 0;
    QTest::newRow("no network 16") << "insert" << 16000 << rows({RUNG, "LD:X001 . . . . . . . . ."}) << 0;
    QTest::newRow("remove, no network -1") << "remove" << -1 << rows({RUNG, "LD:X001 . . . . . . . . ."}) << 0;
}

void tst_laddergrid::rowsById()
{
    QFETCH(QString, op);
    QFETCH(int, id);
    QFETCH(QString, after);
    QFETCH(int, moved);
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().at(1);
    QVERIFY(setNetworkText(p.get(), net, rows({RUNG, "LD:X001 . . . . . . . . ."})));
    // A row added or removed in network 1 moves every later network by one row height; the last
    // network's y records that shift.
    const int lastY = p->networks().last()->y;
    if (op == "append")
        p->appendRow(id);
    else if (op == "insert")
        p->insertRow(id);
    else
        dropRow(p->removeRow(id));
    QCOMPARE(networkText(net), after);
    // moved is +1, -1 or 0 rows, in units of g_cellHeight.
    QCOMPARE(p->networks().last()->y, lastY + moved * int(g_cellHeight));
    LADDER_VERIFY_GRID(p.get());
}

void tst_laddergrid::rowLimit()
{
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().at(3);
    // Appends to network 3 until it holds 1000 rows, the most it takes.
    while (net->rowCount() < 1000)
        p->appendRow(3000);
    QCOMPARE(net->lastRow->rowNumber, 999);
    // Row 999 of network 3: 3 * 1000 + 999.
    QCOMPARE(net->lastRow->firstCell->positionId, 3999);
    // At the limit, both an append and an insert are ignored.
    p->appendRow(3000);
    p->insertRow(3500);
    QCOMPARE(net->rowCount(), 1000);
    LADDER_VERIFY_GRID(p.get());
    // Past 16 bits of height, the next network still starts right below.
    QVERIFY(net->height > 65535);
    // With rows 90 pixels tall, as the hit test shows, 1000 rows already make 90000. The next
    // network's y must not wrap around at 16 bits.
    QCOMPARE(p->networks().at(4)->y, net->y + net->height);
}

void tst_laddergrid::columnsById()
{
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().at(2);
    QVERIFY(setNetworkText(p.get(), net, rows({"LD:X000 LD:X001 - - - - - - - OUT:Y000", E})));
    QVector<GraphIOElemBase *> taken;
    // Inserts at column 1 across network 2: in row 0 a wire is inserted and every cell after it
    // moves right. The cell pushed out of each row goes into taken.
    p->insertColumn(2001, 1, &taken);
    QCOMPARE(networkText(net), rows({"LD:X000 - LD:X001 - - - - - - OUT:Y000", E}));
    p->removeColumn(2000, 0, &taken);
    // Removing column 0 drops LD:X000; the coil stays in column 9 and a wire fills in before it.
    QCOMPARE(networkText(net), rows({"- LD:X001 - - - - - - - OUT:Y000", E}));
    p->insertColumn(-1, 1, &taken);
    p->removeColumn(77000, 1, &taken);
    // One cell for each of the two rows, for each of the two edits, makes 4. The ids -1 and 77000
    // name no network and add nothing.
    QCOMPARE(taken.size(), 4);
    // Cells pushed or taken out belong to the caller.
    qDeleteAll(taken);
    LADDER_VERIFY_GRID(p.get());
}

void tst_laddergrid::replaceCellRefusals_data()
{
    QTest::addColumn<int>("code");    // the new cell's ladder code, 0 wire, -1 empty
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("monitor");
    QTest::addColumn<bool>("placed");
    // The rows give the placement rule. Column 9 takes a coil or an empty cell, but not a contact,
    // compare or wire. A coil is refused in column 5, a box in column 8.
    QTest::newRow("coil for column 5") << 9651 << 5 << false << false;
    QTest::newRow("coil for column 9") << 9651 << 9 << false << true;
    QTest::newRow("box for column 8") << 9901 << 8 << false << false;
    QTest::newRow("contact for column 9") << 51 << 9 << false << false;
    QTest::newRow("contact for column 8") << 51 << 8 << false << true;
    QTest::newRow("compare for column 9") << 65737 << 9 << false << false;
    QTest::newRow("wire for column 9") << 0 << 9 << false << false;
    QTest::newRow("empty for column 9") << -1 << 9 << false << true;
    // In monitor mode both a contact and an empty cell are refused.
    QTest::newRow("contact in monitor mode") << 51 << 3 << true << false;
    QTest::newRow("empty in monitor mode") << -1 << 3 << true << false;
    QTest::newRow("a PID box is never replaced") << -2 << 9 << false << false;
}

void tst_laddergrid::replaceCellRefusals()
{
    QFETCH(int, code);
    QFETCH(int, column);
    QFETCH(bool, monitor);
    QFETCH(bool, placed);
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().first();
    // Code -2 builds a network whose column 9 holds a PID box with six unset operands; the code
    // itself then makes an empty cell.
    QVERIFY(setNetworkText(p.get(), net, code == -2 ? QStringLiteral(". . . . . . . . . PID:?,?,?,?,?,?") : RUNG));
    const QString before = networkText(net);
    GraphIOElemBase *old = net->firstRow->cellAt(column);
    GraphIOElemBase *cell = code == 0 ? new HLineElem(QString(), 0, 0, nullptr)
        : code < 0 ? static_cast<GraphIOElemBase *>(new NullElem(QString(), 0, 0, nullptr))
                   : createCellForCode(code, QString(), 0, 0, nullptr);
    if (monitor)
        setEditMode(EDITMODE_MONITOR, false);
    // true takes over the old cell's vertical links.
    const bool done = ZelPLCLadder::replaceCell(cell, old, true);
    // Write mode is set back before any check, so a failing comparison cannot leave the editor in
    // monitor mode.
    setEditMode(EDITMODE_WRITE, false);
    QCOMPARE(done, placed);
    // On success the old cell is out of the grid and the caller deletes it. On refusal the new
    // cell stays unlinked and is deleted instead.
    if (done) {
        QCOMPARE(net->firstRow->cellAt(column), cell);
        delete old;
    } else {
        QCOMPARE(networkText(net), before);
        QVERIFY(!cell->leftElem && !cell->rightElem);
        delete cell;
    }
    LADDER_VERIFY_GRID(p.get());
    // A null cell on either side is refused.
    QVERIFY(!ZelPLCLadder::replaceCell(nullptr, net->firstRow->firstCell, true));
    QVERIFY(!ZelPLCLadder::replaceCell(net->firstRow->firstCell, nullptr, true));
}

void tst_laddergrid::replaceCellTakesThePlace()
{
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().at(1);
    // Links join column 0 of rows 0, 1 and 2, and column 9 of rows 0 and 1.
    QVERIFY(setNetworkText(p.get(), net, rows({"|LD:X000 - - - - - - - - |OUT:Y000", "|. . . . . . . . . OUT:Y001", ". . . . . . . . . ."})));
    LineHeadNode *row = net->rowAt(1);
    // Column 0 (the row head's first cell), vertical links taken.
    GraphIOElemBase *old0 = row->firstCell;
    // A contact for code 53, which reads back as LDI with its operand unset.
    auto *contact = createCellForCode(53, QStringLiteral("LDI"), 0, 0, nullptr);
    QVERIFY(ZelPLCLadder::replaceCell(contact, old0, true));
    QCOMPARE(row->firstCell, contact);
    QCOMPARE(contact->leftElem, row);
    QCOMPARE(contact->upElem, net->rowAt(0)->firstCell);
    QCOMPARE(contact->upElem->downElem, contact);
    QCOMPARE(contact->downElem, net->rowAt(2)->firstCell);
    // The new cell takes the position id and the pixel place of the cell it replaces.
    QCOMPARE(contact->positionId, 1001);
    QCOMPARE(QPoint(contact->posX, contact->posY), QPoint(old0->posX, old0->posY));
    QCOMPARE(old0->upElem, net->rowAt(0)->firstCell); // the old cell keeps its own links
    delete old0;
    // Column 9 (the row head's last cell), vertical links left behind.
    GraphIOElemBase *old9 = row->lastCell;
    auto *coil = createCellForCode(9655, QStringLiteral("RST"), 0, 0, nullptr);
    // false: the coil takes no vertical link.
    QVERIFY(ZelPLCLadder::replaceCell(coil, old9, false));
    QCOMPARE(row->lastCell, coil);
    QVERIFY(!coil->upElem);
    // The coil above still points at the replaced cell: putting it back with that link kept
    // restores the pair.
    QVERIFY(ZelPLCLadder::replaceCell(old9, coil, true, {net->rowAt(0)->lastCell}));
    QCOMPARE(old9->upElem, net->rowAt(0)->lastCell);
    QCOMPARE(row->lastCell, old9);
    delete coil;
    // Row 1 keeps its '|' at column 0 through the contact's link down to row 2.
    QCOMPARE(networkText(net), rows({"|LD:X000 - - - - - - - - |OUT:Y000", "|LDI:? . . . . . . . . OUT:Y001", E}));
    LADDER_VERIFY_GRID(p.get());
}

// Two cells joined vertically and horizontally, copied and pasted elsewhere in the network: the
// links between them stay, the outer links come from the cells they replace.
void tst_laddergrid::blockPasteKeepsInnerLinks()
{
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().first();
    QVERIFY(setNetworkText(p.get(), net, rows({"LD:X000 |LD:X001 - - |. . . . . .", ". LD:X002 . . |. . . . . .", ". . . . . . . . . ."})));
    LineHeadNode *r0 = net->rowAt(0), *r1 = net->rowAt(1);
    QVector<GraphIOElemBase *> block;
    // The copies come out in the order the cells were given.
    copyElements({r0->cellAt(1), r0->cellAt(2), r1->cellAt(1)}, block);
    QCOMPARE(block.size(), 3);
    // Paste the block with its top-left on row 0 column 3: over "- |." and ". |.".
    GraphIOElemBase *targets[3] = {r0->cellAt(3), r0->cellAt(4), r1->cellAt(3)};
    for (int i = 0; i < 3; ++i) {
        // Passing the block as the cells to keep holds the links among the pasted copies. Links to
        // anything else come from the cell being replaced.
        QVERIFY(ZelPLCLadder::replaceCell(block[i], targets[i], true, block));
        // Each replaced cell is out of the grid and freed at once.
        delete targets[i];
    }
    // The pasted contact above keeps its link to the pasted one below; the wire pasted over
    // column 4 took that cell's link down.
    QCOMPARE(block[0]->downElem, block[2]);
    QCOMPARE(block[2]->upElem, block[0]);
    QCOMPARE(block[0]->rightElem, block[1]);
    QCOMPARE(block[1]->downElem, r1->cellAt(4));
    QCOMPARE(block[0]->leftElem, r0->cellAt(2));
    QCOMPARE(block[2]->rightElem, r1->cellAt(4));
    // Column 4 of row 0 now shows '|-': the pasted wire carries the link the replaced cell had.
    QCOMPARE(networkText(net), rows({"LD:X000 |LD:X001 - |LD:X001 |- . . . . .",
                                     ". LD:X002 . LD:X002 |. . . . . .", E}));
    LADDER_VERIFY_GRID(p.get());
}

void tst_laddergrid::fillWires_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("after");
    const QString row = QStringLiteral(". LD:X000 . |. . . . . . .");
    // Only empty cells become wires, and the contact in column 1 stays where it is.
    QTest::newRow("three from column 0") << 0 << 3 << "- LD:X000 - |. . . . . . .";
    QTest::newRow("keeps the vertical link") << 3 << 1 << ". LD:X000 . |- . . . . . .";
    // From column 6 a count of 20 is cut at the row's end, and column 9 stays empty, so only
    // columns 6 to 8 change.
    QTest::newRow("to the row's end: column 9 takes no wire") << 6 << 20 << ". LD:X000 . |. . . - - - .";
    QTest::newRow("count 0") << 2 << 0 << row;
    QTest::newRow("no such column") << 10 << 3 << row;
}

void tst_laddergrid::fillWires()
{
    QFETCH(int, column);
    QFETCH(int, count);
    QFETCH(QString, after);
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().first();
    QVERIFY(setNetworkText(p.get(), net, rows({". LD:X000 . |. . . . . . .", E})));
    net->fillWires(0, column, quint16(count));
    // Row 5 does not exist, so this call changes nothing.
    net->fillWires(5, 0, 3); // no such row
    QCOMPARE(networkText(net), rows({after, E}));
    LADDER_VERIFY_GRID(p.get());
}

void tst_laddergrid::trailingEmptyRows_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // Empty rows go from the end up to the last row that holds a cell.
    QTest::newRow("two trailing rows") << rows({RUNG, E, E}) << RUNG;
    QTest::newRow("stops at a row with a cell") << rows({RUNG, E, "- . . . . . . . . .", E}) << rows({RUNG, E, "- . . . . . . . . ."});
    // The first row stays even when it is empty.
    QTest::newRow("never the first row") << rows({E, E}) << E;
    // A link into an empty last row does not keep it, and the link goes with it: RUNG reads back
    // without '|'.
    QTest::newRow("links are not looked at") << rows({"|LD:X000 - - - - - - - - OUT:Y000", E}) << RUNG;
}

void tst_laddergrid::trailingEmptyRows()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().at(5);
    QVERIFY(setNetworkText(p.get(), net, before));
    p->removeTrailingEmptyRows(net);
    QCOMPARE(networkText(net), after);
    LADDER_VERIFY_GRID(p.get());
}

void tst_laddergrid::emptyRows_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("every empty row") << rows({E, RUNG, E, "LD:X001 . . . . . . . . .", E})
                                     << rows({RUNG, "LD:X001 . . . . . . . . ."});
    // An empty row that a link reaches stays; only the final bare row goes.
    QTest::newRow("a row carrying a link stays")
        << rows({"|LD:X000 - - - - - - - - OUT:Y000", "|. . . . . . . . . .", "- . . . . . . . . .", E})
        << rows({"|LD:X000 - - - - - - - - OUT:Y000", "|. . . . . . . . . .", "- . . . . . . . . ."});
    // The network keeps one row, even an empty one.
    QTest::newRow("the only remaining row stays") << rows({E, E, E}) << E;
}

void tst_laddergrid::emptyRows()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().at(0);
    QVERIFY(setNetworkText(p.get(), net, before));
    p->removeEmptyRows(net);
    QCOMPARE(networkText(net), after);
    LADDER_VERIFY_GRID(p.get());
}

// Random edits as the editor makes them, with the grid checked after every step. The steps
// come from LADDER_RANDOM_STEPS (default 600), the seed from LADDER_RANDOM_SEED.
void tst_laddergrid::randomEdits()
{
    // An unset, non-numeric or non-positive step count falls back to 600.
    const int steps = qEnvironmentVariableIntValue("LADDER_RANDOM_STEPS") > 0
        ? qEnvironmentVariableIntValue("LADDER_RANDOM_STEPS") : 600;
    const quint32 seed = qEnvironmentVariableIsSet("LADDER_RANDOM_SEED")
        ? quint32(qEnvironmentVariableIntValue("LADDER_RANDOM_SEED")) : 20240515u;
    QRandomGenerator rng(seed);
    // Records every question put to the user; none of these edits may ask one.
    ScriptedPrompt prompt;
    ProgramPtr p = newProgram();
    // Empty ranges give 0 instead of calling bounded(0).
    const auto pick = [&](int n) { return n > 0 ? int(rng.bounded(n)) : 0; };
    const QList<int> inputCodes{51, 53, 55, 57, 59, 201, 65737};
    const QList<int> outputCodes{9651, 9653, 9901, 10051, 10450};

    for (int step = 0; step < steps; ++step) {
        const QList<LadNetworkNode *> nets = p->networks();
        LadNetworkNode *net = nets.at(pick(nets.size()));
        const int rowCount = net->rowCount();
        // An id for a row that exists in the chosen network.
        const int id = net->index * 1000 + pick(rowCount);
        // Ops 0 to 14 have their own case; op 15 falls to the default.
        const int op = pick(16);
        QString what = QStringLiteral("step %1 op %2 id %3").arg(step).arg(op).arg(id);
        switch (op) {
        case 0: p->appendRow(id); break;
        case 1: p->insertRow(id); break;
        case 2: dropRow(p->removeRow(id)); break;
        case 3:
        case 4: {
            QVector<GraphIOElemBase *> taken;
            if (op == 3)
                p->insertColumn(id, pick(9), &taken);
            else
                p->removeColumn(id, pick(9), &taken);
            qDeleteAll(taken);
            break;
        }
        case 5:
        case 6:
        case 7: {
            // id % 1000 is that row, and the column is 0 to 9.
            GraphIOElemBase *old = net->rowAt(id % 1000)->cellAt(pick(10));
            GraphIOElemBase *cell;
            const int kind = pick(4);
            if (kind == 0)
                cell = new NullElem(QString(), 0, 0, nullptr);
            else if (kind == 1)
                cell = new HLineElem(QString(), 0, 0, nullptr);
            else if (old->column == 9)
                cell = createCellForCode(outputCodes.at(pick(outputCodes.size())), QString(), 0, 0, nullptr);
            else
                cell = createCellForCode(inputCodes.at(pick(inputCodes.size())), QString(), 0, 0, nullptr);
            if (ZelPLCLadder::replaceCell(cell, old, true))
                delete old;
            else
                delete cell;
            break;
        }
        // Two picks in three pass 0 as the last argument.
        case 8: net->addVLink(id % 1000, pick(10), quint16(pick(3) ? 0 : pick(rowCount))); break;
        case 9: net->fillWires(id % 1000, pick(10), quint16(pick(10))); break;
        case 10:
            if (pick(3) == 0)
                p->appendNetwork();
            else
                p->insertNetwork(id);
            break;
        case 11: {
            // Fetched before removal: once removed, the network is the caller's to delete.
            LadNetworkNode *gone = p->networkAt(id);
            if (p->removeNetwork(id))
                delete gone;
            break;
        }
        case 12:
            // Either no comment or 0 to 299 characters.
            p->setNetworkComment(pick(2) ? QString() : QString(pick(300), QLatin1Char('c')), net);
            break;
        case 13:
            if (pick(2))
                p->removeTrailingEmptyRows(net);
            else
                p->removeEmptyRows(net);
            break;
        case 14: {
            // Copy a network through its record and paste it over another.
            QByteArray bytes;
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // The network goes through its stream record and back into a fresh node, and the read
            // must finish without error.
            out << net;
            auto *copy = new LadNetworkNode(0, 0, nullptr, 0);
            QDataStream in(bytes);
            in >> copy;
            QCOMPARE(in.status(), QDataStream::Ok);
            LadNetworkNode *target = nets.at(pick(nets.size()));
            // The copy takes the target's place, and the replaced target is left for the caller to
            // delete.
            p->pasteNetworks(target, {copy});
            delete target;
            break;
        }
        default:
            if (pick(2))
                p->setComment(pick(2) ? QString() : QStringLiteral("line\nline"));
            else
                setDisplayMode(pick(2) + 1, {p.get()});
            break;
        }
        // The step, op and id go into the message, so the same seed replays to the failing step.
        const QString fault = programFaults(p.get());
        QVERIFY2(fault.isEmpty(), qPrintable(what + QStringLiteral(": ") + fault));
    }
    QVERIFY(prompt.asked.isEmpty());

    // What the edits made survives the program section: written, read and written again.
    QByteArray first;
    {
        QDataStream out(&first, QIODevice::WriteOnly);
        // Written little-endian, and read back with the same byte order.
        out.setByteOrder(QDataStream::LittleEndian);
        out << p.get();
    }
    ProgramPtr back = newProgram();
    // The reading program is given the same network count before the read, and the read must use
    // every byte.
    setNetworkCount(back.get(), p->networkCount);
    QDataStream in(first);
    in.setByteOrder(QDataStream::LittleEndian);
    in >> back.get();
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    // The two programs must read the same in text form.
    QCOMPARE(programText(back.get()), programText(p.get()));
    LADDER_VERIFY_GRID(back.get());
}

QTEST_MAIN(tst_laddergrid)
#include "tst_laddergrid.moc"
