// Instruction list back to ladder: the output trees read from a network's records, their
// measures and layout into rows (cells, wires, vertical links, recorded leaf places), the
// free row and column queries, malformed lists and marker counts, and the round trip
// ladder -> list -> ladder -> list on the worked networks and on generated ones.

#include <QtTest>

#include <memory>

#include "common/OpcodeMap.h"
#include "ladder/BTreeNode.h"
#include "ladder/BitCells.h"
#include "ladder/BoxCells.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderCompile.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LadderStream.h"
#include "ladder/LayoutPlan.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/OpcodeTable.h"
#include "ladder/OperandText.h"
#include "ladder/SyntaxCheck.h"
#include "ladder/TreeLayout.h"
#include "ladder/ZelPLCLadder.h"

#include "support/GridCheck.h"
#include "support/InstructionText.h"
#include "support/KeptOrDrawnAnew.h"
#include "support/LadderEvaluators.h"
#include "support/LadderFixture.h"
#include "support/NetworkGenerator.h"
#include "support/ScriptedPrompt.h"

using namespace ladder_test;

namespace {

using ProgramPtr = std::unique_ptr<ZelPLCLadder>;

// A tree as text: a leaf by its record ("LD X000", "MPS"), a junction as AND/OR with the
// opcode that made it: "AND20(l, r)".
QString treeText(const BTreeNode *n)
{
    // A null child prints as "-", so a tree with a missing side still shows as text and the
    // comparison fails instead of the walk crashing.
    if (!n)
        return QStringLiteral("-");
    // A leaf's opcode and operands are copied into a record and formatted as list text. Output
    // leaves get a leading "=", so "=OUT Y000" marks where a tree ends in an output.
    if (!n->isJunction()) {
        stOrderItem item;
        item.opcode = n->code;
        item.operands = n->nodeOperands;
        return (n->kind == BTREE_OUTPUT ? QStringLiteral("=") : QString()) + instructionText(item);
    }
    // A junction prints OR for a parallel node and AND for any other, followed by the opcode the
    // node holds. For example, a contact in series with its coil prints as "AND83(LD X000, =OUT
    // Y000)".
    return QStringLiteral("%1%2(%3, %4)")
        .arg(n->kind == BTREE_PARALLEL ? QStringLiteral("OR") : QStringLiteral("AND"))
        .arg(n->code).arg(treeText(n->left), treeText(n->right));
}

// Top-level trees are printed in the order net->trees holds them and joined by "; ", so a network
// with two outputs shows two texts.
QString treesText(const LadNetworkNode *net)
{
    QStringList trees;
    for (const BTreeNode *t : net->trees)
        trees << treeText(t);
    return trees.join(QStringLiteral("; "));
}

// Recorded places of the leaves, left to right: "X000@0,0 Y000@1,9".
void leafPlaces(const BTreeNode *n, QStringList *out)
{
    if (!n)
        return;
    leafPlaces(n->left, out);
    if (!n->isJunction()) {
        const QString name = n->nodeOperands.isEmpty() ? mnemonicFromOpcode(int(n->code))
                                                       : operandText(n->nodeOperands.first());
        *out << QStringLiteral("%1@%2,%3").arg(name).arg(n->row).arg(n->column);
    }
    leafPlaces(n->right, out);
}

// Leaves of every tree in the network are joined by single spaces. A network without trees gives
// an empty string.
QString placesText(const LadNetworkNode *net)
{
    QStringList out;
    for (const BTreeNode *t : net->trees)
        leafPlaces(t, &out);
    return out.join(QLatin1Char(' '));
}

// Blanks between tokens do not matter.
QString normalised(const QString &text)
{
    // Each line is simplified on its own, so spacing inside a row is ignored while the number of
    // lines, and the blank line between networks, still count.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        l = l.simplified();
    return lines.join(QLatin1Char('\n'));
}

// The program is written through its stream operator in little-endian order. Two programs with
// equal bytes are treated as the same drawing.
QByteArray streamBytes(ZelPLCLadder *p)
{
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << p;
    return b;
}

// A parse failure only prints a warning and returns whatever list the parser left, so a bad text
// shows up as a failed comparison further on.
QVector<stOrderItem> listOf(const QString &text)
{
    QVector<stOrderItem> list;
    QString error;
    if (!parseInstructionList(text, &list, &error))
        qWarning("%s", qPrintable(error));
    return list;
}

// This is the text of an empty network: one row of ten empty cells, columns 0 to 9. The outputs in
// the tables below sit in column 9.
const QString E = QStringLiteral(". . . . . . . . . .");

// Rows the drawing of a network's trees starts from: the sum of their row spans, at least one
// per tree and one in all.
int rowsNeeded(LadNetworkNode *net)
{
    // Spans are summed as unsigned values to match treeRowSpan. For example, "LD X000, OUT Y000,
    // OUT Y001" gives two trees of row span 1 each, so 2 rows. A network with no trees still gets
    // 1.
    quint32 rows = 0;
    for (BTreeNode *t : std::as_const(net->trees))
        rows += treeRowSpan(net, t);
    return int(std::max({rows, quint32(net->trees.size()), 1u}));
}

// The records of network k of a list (from its start marker on), as the rebuild reads them.
int startOfNetwork(const QVector<stOrderItem> &list, int k)
{
    // Each record with opcode 144 counts as a start marker, and "k-- == 0" stops at the k-th one,
    // counting from 0. The index after it is returned, or -1 when the list has k or fewer markers.
    // For "[A] [B]", k = 1 gives the index of B's first record.
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).opcode == 144 && k-- == 0)
            return i + 1;
    }
    return -1;
}

// The network's trees read from one network's records (text between brackets) and laid out
// into a network of the rows they need; the recorded places of their leaves. The grid is left
// as the rebuild leaves it.
struct LaidOut
{
    // The program owns the network that network() hands out, so that pointer lives only as long as
    // this object.
    ProgramPtr program;
    QString places;
    LadNetworkNode *network() const { return program->networks().first(); }
};

// start is the index of the first record after a network's start marker. Trees are built first,
// because the number of rows depends on them. Rows are added before layout so the layout has room.
// The places are read last, from the trees the layout positioned. The trees stay in the network
// afterwards.
LaidOut laidOutOnGrid(const QVector<stOrderItem> &list, int start)
{
    LaidOut out;
    out.program = programOf({E});
    LadNetworkNode *net = out.network();
    int end = start;
    net->buildTrees(list, start, &end);
    const int rows = rowsNeeded(net);
    // The empty program already has row 0, so rows 1 to rows-1 are added, each after the previous
    // last row.
    for (int r = 1; r < rows; ++r)
        net->appendRowAfter(r - 1);
    net->layoutTrees();
    out.program->dropTrailingEmptyRows(net);
    out.places = placesText(net);
    return out;
}

} // namespace

class tst_ladderrebuild : public QObject
{
    Q_OBJECT

    ProgramPtr m_program;

    ZelPLCLadder *program(const QStringList &networks)
    {
        // Assigning m_program frees the program from any earlier call. A pointer from one call
        // must not be used after the next call to program() or rebuilt().
        m_program = programOf(networks);
        return m_program.get();
    }
    // A program of count empty networks whose list is text, rebuilt.
    ZelPLCLadder *rebuilt(const QString &text, int count = 1)
    {
        // QStringList(count, E) gives count empty networks. The parsed list then replaces the
        // program's list before the rebuild reads it.
        m_program = programOf(QStringList(count, E));
        m_program->instructionList = listOf(text);
        m_program->rebuildFromInstructionList();
        return m_program.get();
    }
    // Compiles the program: check, convert, rebuild, code image. The list text.
    QString compiled(ZelPLCLadder *p)
    {
        // compileLadders runs the whole conversion on this one program. A failed check returns
        // text with the result code, so a QCOMPARE against the expected list shows that code.
        const LadderCompileResult r = compileLadders({p});
        if (r.code != SYNTAX_OK)
            return QStringLiteral("check failed: %1").arg(r.code);
        return instructionListText(p->instructionList);
    }

private slots:
    void initTestCase()
    {
        // The opcode map is built once, before any list text is parsed or printed.
        buildOpcodeMap();
        QString error;
        QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
    }
    void init()
    {
        // Global ladder and layout state (error cell, table cells, branch stack) would otherwise
        // carry over from one test to the next.
        resetLadderState();
        resetTreeLayoutForTests();
    }
    // The program is freed after each test, so cells a test left in globals do not outlive their
    // owner into the next test.
    void cleanup() { m_program.reset(); }

    // Each "_data" slot feeds rows to the slot of the same name through QFETCH. The tests without
    // one run once.
    void trees_data();
    void trees();
    void spans_data();
    void spans();
    void elementForOpcode_data();
    void elementForOpcode();
    void freeRowAndColumn();
    void mpsTakesNoColumn();
    void layout_data();
    void layout();
    void malformed_data();
    void malformed();
    void rebuiltOverADrawing_data();
    void rebuiltOverADrawing();
    void emptyListKeepsNetworks();
    void pidBoxIsEmptied();
    void limitBoxShownOnce();
    void deletedCellsAreForgotten();
    void monitorModeKeepsCells();
    void planIsTheGridLayout_data();
    void planIsTheGridLayout();
    void planSeesEveryChange_data();
    void planSeesEveryChange();
    void drawnNetworksKeepTheirCells();
    void keptOrDrawnAnewAlike_data();
    void keptOrDrawnAnewAlike();
    void editedNetworkIsDrawnAgain_data();
    void editedNetworkIsDrawnAgain();
    void roundTrip_data();
    void roundTrip();
    void generatedRoundTrip();
    void otherListsKeepTheirMeaning_data();
    void otherListsKeepTheirMeaning();
};

void tst_ladderrebuild::trees_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("trees");
    // The list text carries no brackets; trees() adds them. The expected text uses treeText's
    // notation, with junction opcodes as the tree builder records them.
    QTest::newRow("one output") << "LD X000, OUT Y000" << "AND83(LD X000, =OUT Y000)";
    QTest::newRow("stack branches")
        << "LD X000, MPS, AND X001, OUT Y000, MRD, AND X002, OUT Y001, MPP, AND X003, OUT Y002"
        << "AND83(AND3(AND21(LD X000, MPS), AND X001), =OUT Y000); "
           "AND83(AND3(MRD, AND X002), =OUT Y001); AND83(AND3(MPP, AND X003), =OUT Y002)";
    // The second output, with no condition of its own, becomes a lone output tree.
    QTest::newRow("two outputs on one condition")
        << "LD X000, OUT Y000, OUT Y001" << "AND83(LD X000, =OUT Y000); =OUT Y001";
    QTest::newRow("parallel and blocks")
        << "LD X000, LD X001, OR X002, ANB, LD X003, ORB, OUT Y000"
        << "AND83(OR19(AND20(LD X000, OR5(LD X001, OR X002)), LD X003), =OUT Y000)";
    QTest::newRow("compares by position")
        << "LDWEQ D0,K5, AWG D2,K1, ORWL D1,K3, OUT Y000"
        << "AND83(OR44(AND40(LDWEQ D0,K5, AWG D2,K1), ORWL D1,K3), =OUT Y000)";
    // An ORB with only one result open is passed over, and so is an ANB with nothing open, which
    // leaves just the output.
    QTest::newRow("ORB short of results") << "LD X000, ORB, OUT Y000" << "AND83(LD X000, =OUT Y000)";
    QTest::newRow("ANB with nothing open") << "ANB, OUT Y000" << "=OUT Y000";
    QTest::newRow("OR and AND on an empty stack") << "OR X000, OUT Y000, AND X001, OUT Y001"
        << "AND83(OR X000, =OUT Y000); AND83(AND X001, =OUT Y001)";
    // Records after the last output build no tree and are dropped.
    QTest::newRow("results after the last output") << "LD X000, OUT Y000, LD X001, AND X002"
        << "AND83(LD X000, =OUT Y000)";
    QTest::newRow("INV and edges in series") << "LD X000, INV, MEP, OUT Y000"
        << "AND83(AND25(AND24(LD X000, INV), MEP), =OUT Y000)";
    QTest::newRow("box output") << "LD X000, MOV K5,D10" << "AND139(LD X000, =MOV K5,D10)";
}

void tst_ladderrebuild::trees()
{
    QFETCH(QString, list);
    QFETCH(QString, trees);
    ZelPLCLadder *p = program({E});
    LadNetworkNode *net = p->networks().first();
    // A second network follows, so the build must stop at the first end marker instead of reading
    // on into "LD X007".
    const QVector<stOrderItem> records = listOf(QStringLiteral("[") + list + QStringLiteral("] [LD X007]"));
    int end = -1;
    net->buildTrees(records, 1, &end);
    QCOMPARE(treesText(net), trees);
    // For "LD X000, OUT Y000" (2 records) the end index is 3: the '[' at 0, the records at 1 and
    // 2, and the end marker at 3, whose opcode is 145.
    QCOMPARE(end, int(listOf(list).size()) + 1);
    QCOMPARE(records.at(end).opcode, 145u);
    // Sides: every child knows which one it is.
    for (const BTreeNode *t : net->trees) {
        // Only the root and its two direct children are checked. Deeper nodes are not walked here.
        QCOMPARE(t->side, quint32(BTREE_ROOT));
        if (t->left)
            QCOMPARE(t->left->side, quint32(BTREE_LEFT));
        if (t->right)
            QCOMPARE(t->right->side, quint32(BTREE_RIGHT));
    }
    // Without an end marker *end stays at the start.
    net->clearReverseTrees();
    // Without the closing bracket the build runs to the end of the list, builds the same trees and
    // leaves end at its start index 1.
    const QVector<stOrderItem> open = listOf(QStringLiteral("[") + list);
    end = -1;
    net->buildTrees(open, 1, &end);
    QCOMPARE(end, 1);
    QCOMPARE(treesText(net), trees);
}

void tst_ladderrebuild::spans_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("rowSpans");
    QTest::addColumn<QList<int>>("columnSpans");
    // Each list lists the row span and the column span of every top-level tree, in tree order.
    QTest::newRow("MPS in series takes no column")
        << "LD X000, MPS, AND X001, OUT Y000, MRD, AND X002, OUT Y001, MPP, AND X003, OUT Y002"
        << QList<int>{1, 1, 1} << QList<int>{2, 2, 2};
    // X001 OR X002, in parallel with X000, takes 3 rows. The condition and the output take 2
    // columns.
    QTest::newRow("nested parallel") << "LD X000, LD X001, OR X002, ORB, OUT Y000"
        << QList<int>{3} << QList<int>{2};
    // Two two-row parallels in series take 2 rows and 3 columns: one for each parallel, and one
    // for the output.
    QTest::newRow("series of parallels") << "LD X000, OR X001, LD X002, OR X003, ANB, OUT Y000"
        << QList<int>{2} << QList<int>{3};
    // The lone second output is 1 column wide, with no condition in front of it.
    QTest::newRow("lone output") << "LD X000, OUT Y000, OUT Y001" << QList<int>{1, 1}
        << QList<int>{2, 1};
}

void tst_ladderrebuild::spans()
{
    QFETCH(QString, list);
    QFETCH(QList<int>, rowSpans);
    QFETCH(QList<int>, columnSpans);
    ZelPLCLadder *p = program({E});
    LadNetworkNode *net = p->networks().first();
    int end = 0;
    // The list has no markers, so the build starts at index 0.
    net->buildTrees(listOf(list), 0, &end);
    QList<int> rows, columns;
    for (BTreeNode *t : std::as_const(net->trees)) {
        rows << int(treeRowSpan(net, t));
        columns << int(treeColumnSpan(net, t));
    }
    QCOMPARE(rows, rowSpans);
    QCOMPARE(columns, columnSpans);
    // A null tree measures 0 in both directions.
    QCOMPARE(treeRowSpan(net, nullptr), 0u);
    QCOMPARE(treeColumnSpan(net, nullptr), 0u);
    // The Part's own: series(series(X0, MPS), X1) is one column wide, series(series(MRD, X2),
    // Y1) two.
    const QVector<stOrderItem> mps = listOf(QStringLiteral("LD X000, MPS, AND X001, OUT Y000, MRD, AND X002, OUT Y001"));
    // The trees are cleared so that indices 0 and 1 name this list's two trees.
    net->clearReverseTrees();
    net->buildTrees(mps, 0, &end);
    QCOMPARE(treeColumnSpan(net, net->trees.at(0)->left), 1u);
    QCOMPARE(treeColumnSpan(net, net->trees.at(1)), 2u);
}

void tst_ladderrebuild::elementForOpcode_data()
{
    QTest::addColumn<int>("opcode");
    QTest::addColumn<int>("type"); // 0: no cell
    QTest::addColumn<int>("mode");
    // None of these opcodes, including -1, 0 and 300, yields a cell. The mode column is only read
    // for compare cells.
    for (int op : {19, 20, 21, 22, 23, 144, 145, 244, 300, -1, 0})
        QTest::addRow("opcode %d: none", op) << op << 0 << 0;
    QTest::newRow("LD") << 1 << int(ELEM_BITLOGICAL) << 0;
    QTest::newRow("ORI") << 6 << int(ELEM_BITLOGICAL) << 0;
    QTest::newRow("INV") << 24 << int(ELEM_BITLOGICAL) << 0;
    QTest::newRow("ANDWNE") << 31 << int(ELEM_COMPARE) << 1;
    QTest::newRow("ORFLT") << 80 << int(ELEM_COMPARE) << 5;
    QTest::newRow("OUT") << 83 << int(ELEM_COIL) << 0;
    QTest::newRow("MOV") << 139 << int(ELEM_MOVE) << 0;
}

void tst_ladderrebuild::elementForOpcode()
{
    QFETCH(int, opcode);
    QFETCH(int, type);
    QFETCH(int, mode);
    ZelPLCLadder *p = program({E});
    // The created cell is owned here, because nothing else holds it; its position (-1, -1) is
    // checked below.
    std::unique_ptr<GraphIOElemBase> cell(createElementForOpcode(p->networks().first(), opcode));
    if (type == 0) {
        QVERIFY(!cell);
        return;
    }
    QVERIFY(cell);
    QCOMPARE(cell->elemType(), type);
    // The cell's instruction code is the low 16 bits of the opcode's ladder code.
    QCOMPARE(cell->instrCode, int(ladderCodeOfOpcode(opcode) & 0xFFFF));
    // Output types (ELEM_OUTPUT_FIRST and above) are asked for their output list code, and the
    // others for their load code. Either must map to some list code.
    QCOMPARE(cell->ilCode(type >= ELEM_OUTPUT_FIRST ? IL_OUTPUT : IL_LOAD) != IL_NONE, true);
    QVERIFY(!cell->optionFlag());
    QVERIFY(cell->name.isEmpty());
    QCOMPARE(QPoint(cell->posX, cell->posY), QPoint(-1, -1));
    if (type == ELEM_COMPARE)
        QCOMPARE(static_cast<CompareElem *>(cell.get())->compareMode, mode);
}

void tst_ladderrebuild::freeRowAndColumn()
{
    // Five rows: two parallel rows feeding outputs on rows 0 and 1, an empty row 2, and a row 3
    // contact whose coil is linked to a second coil on row 4.
    ZelPLCLadder *p = program({rowsText({"LD:X000 |-  - - - - - - - OUT:Y000",
                                         ".       LD:X001 - - - - - - - OUT:Y001",
                                         ".       .       . . . . . . . .",
                                         "LD:X002 -  - - - - - - - |OUT:Y002",
                                         ".       .  . . . . . . . OUT:Y003"})});
    LadNetworkNode *net = p->networks().first();
    // Column 1 holds a wire in row 0 and a contact in row 1, so the search from row 0 answers row
    // 2.
    QCOMPARE(firstFreeRow(net, 0, 1), quint16(2));
    QCOMPARE(firstFreeRow(net, 2, 0), quint16(2));
    QCOMPARE(firstFreeRow(net, 3, 1), quint16(0)); // runs past the last row
    // There is no row 9, so the answer is 0.
    QCOMPARE(firstFreeRow(net, 9, 0), quint16(0));
    QCOMPARE(firstFreeRow(net, 0, 10), quint16(0)); // no such cell: the row itself
    // Walk left over the wires of row 0: the linked wire in column 1.
    QCOMPARE(freeColumnAbove(net, 0, 9), 1);
    // Row 1: wires back to the contact in column 1, so column 2.
    QCOMPARE(freeColumnAbove(net, 1, 9), 2);
    // The coil with a link answers its own column.
    QCOMPARE(freeColumnAbove(net, 3, 9), 9);
    // An empty cell at the start: its column + 1; column 9 itself when it is there.
    QCOMPARE(freeColumnAbove(net, 2, 4), 5);
    QCOMPARE(freeColumnAbove(net, 2, 9), 9);
    // Missing row or cell.
    QCOMPARE(freeColumnAbove(net, 7, 9), -1);
    QCOMPARE(freeColumnAbove(net, 0, 10), -1);
    // Wires back to the row head.
    ZelPLCLadder *q = program({"- - - - - - - - - OUT:Y000"});
    QCOMPARE(freeColumnAbove(q->networks().first(), 0, 9), -1);
}

void tst_ladderrebuild::mpsTakesNoColumn()
{
    // The network has two empty rows, so the layout has room below row 0.
    ZelPLCLadder *p = program({rowsText({E, E})});
    LadNetworkNode *net = p->networks().first();
    int end = 0;
    net->buildTrees(listOf(QStringLiteral("LD X000, MPS, AND X001, OUT Y000")), 0, &end);
    // layoutTree is called directly here, without layoutTrees, so the layout state is reset by
    // hand first.
    resetTreeLayout();
    // Only the condition, series(series(X0, MPS), X1).
    layoutTree(net, net->trees.first()->left, false);
    // MPS and X001 share column 1, since MPS takes no column. Y000 was not laid out, because only
    // the condition was passed.
    QCOMPARE(placesText(net), QStringLiteral("X000@0,0 MPS@0,1 X001@0,1 Y000@-1,-1"));
    // The MPS left one branch point, at row 0, column 1.
    QCOMPARE(g_treeLayout.branchStack.size(), 1);
    QCOMPARE(g_treeLayout.branchStack.last().row, 0u);
    QCOMPARE(g_treeLayout.branchStack.last().column, 1u);
    QCOMPARE(normalised(networkText(net)).section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("LD:X000 LD:X001 . . . . . . . ."));
    const BranchPoint top = popBranchPoint();
    QCOMPARE(top.column, 1u);
    QVERIFY(g_treeLayout.branchStack.isEmpty());
    // A second pop on the now empty stack is allowed.
    QCOMPARE(popBranchPoint().row, 0u); // an empty stack answers (0, 0)
}

// Each row: one network's records and the network they rebuild into, with the recorded places.
void tst_ladderrebuild::layout_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("places");

    // The coil's recorded row is 1 while it is drawn on row 0. The places text compares the
    // recorded values as they are.
    QTest::newRow("contact and coil")
        << "LD X000, OUT Y000"
        << "LD:X000 - - - - - - - - OUT:Y000" << "X000@0,0 Y000@1,9";
    QTest::newRow("parallel pair")
        << "LD X000, OR X001, OUT Y000"
        << rowsText({"LD:X000 |- - - - - - - - OUT:Y000",
                     "LD:X001 .  . . . . . . . ."})
        << "X000@0,0 X001@1,0 Y000@1,9";
    // The second output is drawn on row 1, reached by a wire from the branch under X000.
    QTest::newRow("two outputs on one condition")
        << "LD X000, OUT Y000, OUT Y001"
        << rowsText({"LD:X000 |- - - - - - - - OUT:Y000",
                     ".       -  - - - - - - - OUT:Y001"})
        << "X000@0,0 Y000@1,9 Y001@2,9";
    // An ORB with one result open is passed over, so the network is the same as contact and coil.
    QTest::newRow("ORB ignored") << "LD X000, ORB, OUT Y000"
        << "LD:X000 - - - - - - - - OUT:Y000" << "X000@0,0 Y000@1,9";
    // Without an output nothing is drawn and no leaf has a place.
    QTest::newRow("no output") << "LD X000, AND X001" << E << "";
    QTest::newRow("series with a parallel pair")
        << "LD X000, LD X001, OR X002, ANB, OUT Y000"
        << rowsText({"LD:X000 |LD:X001 |- - - - - - - OUT:Y000",
                     ".       LD:X002  .  . . . . . . ."})
        << "X000@0,0 X001@0,1 X002@1,1 Y000@1,9";
    QTest::newRow("three branches off one condition")
        << "LD X000, MPS, AND X001, OUT Y000, MRD, AND X002, OUT Y001, MPP, AND X003, OUT Y002"
        << rowsText({"LD:X000 |LD:X001 - - - - - - - OUT:Y000",
                     ".       |LD:X002 - - - - - - - OUT:Y001",
                     ".       LD:X003  - - - - - - - OUT:Y002"})
        << "X000@0,0 MPS@0,1 X001@0,1 Y000@1,9 MRD@1,1 X002@1,1 Y001@2,9 MPP@2,1 X003@2,1 Y002@3,9";
    QTest::newRow("branch then a further output with a contact")
        << "LD X000, OUT Y000, AND X001, OUT Y001"
        << rowsText({"LD:X000 |-      - - - - - - - OUT:Y000",
                     ".       LD:X001 - - - - - - - OUT:Y001"})
        << "X000@0,0 Y000@1,9 X001@1,1 Y001@2,9";
    QTest::newRow("four parallel branches")
        << "LD X000, OR X001, OR X002, OR X003, OUT Y000"
        << rowsText({"LD:X000 |- - - - - - - - OUT:Y000",
                     "LD:X001 |. . . . . . . . .",
                     "LD:X002 |. . . . . . . . .",
                     "LD:X003 .  . . . . . . . ."})
        << "X000@0,0 X001@1,0 X002@2,0 X003@3,0 Y000@1,9";
    // A box leaf is named by its first operand, so MOV K5,D10 appears as K5.
    QTest::newRow("box")
        << "LD X000, MOV K5,D10"
        << "LD:X000 - - - - - - - - MOV:K5,D10" << "X000@0,0 K5@1,9";
}

void tst_ladderrebuild::layout()
{
    QFETCH(QString, list);
    QFETCH(QString, net);
    QFETCH(QString, places);
    // Brackets make the records one network for the rebuild.
    const QString records = QStringLiteral("[") + list + QStringLiteral("]");
    ZelPLCLadder *p = rebuilt(records);
    QCOMPARE(normalised(networkText(p->networks().first())), normalised(net));
    LADDER_VERIFY_GRID(p);
    // The trees go once their network is drawn; laid out on their own they show the places.
    QVERIFY(p->networks().first()->trees.isEmpty());
    // The same records are laid out again on a fresh program, from index 1 (just after '['), so
    // the places can be read and the drawing compared with the rebuild.
    const LaidOut again = laidOutOnGrid(listOf(records), 1);
    QCOMPARE(again.places, places);
    QCOMPARE(normalised(networkText(again.network())), normalised(net));
}

// Each row: a list for a program of two networks, and the networks after the rebuild.
void tst_ladderrebuild::malformed_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("program");
    // Expected programs are networks joined by a blank line, the same form programText gives.
    const QString one = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000");
    const QString two = QStringLiteral("LD:X001 - - - - - - - - OUT:Y001");
    QTest::newRow("as many markers as networks")
        << "[LD X000, OUT Y000] [LD X001, OUT Y001]" << one + "\n\n" + two;
    QTest::newRow("fewer markers: the rest empty") << "[LD X000, OUT Y000]" << one + "\n\n" + E;
    // The empty "[]" pair adds a network of its own, so the two-network program grows to three.
    QTest::newRow("more markers: networks added")
        << "[LD X000, OUT Y000] [] [LD X001, OUT Y001]" << one + "\n\n" + E + "\n\n" + two;
    QTest::newRow("no marker at all: every network empty") << "LD X000, OUT Y000" << E + "\n\n" + E;
    // The second start marker is read as an output without a cell.
    QTest::newRow("missing end marker runs to the list end")
        << "[LD X000, OUT Y000, [LD X001, OUT Y001]"
        << rowsText({"LD:X000 |-       - - - - - - - OUT:Y000",
                     ".       |-       - - - - - - - .",
                     ".       LD:X001  - - - - - - - OUT:Y001"}) + "\n\n" + E;
    // Records before the first marker and between an end marker and the next start marker are
    // skipped.
    QTest::newRow("records outside markers are passed over")
        << "LD X005, [LD X000, OUT Y000] OUT Y007, [LD X001, OUT Y001]" << one + "\n\n" + two;
    QTest::newRow("instructions after the last output dropped")
        << "[LD X000, OUT Y000, LD X003, AND X004] [LD X001, OUT Y001, ORB]" << one + "\n\n" + two;
    // The second network is "[]", so it stays empty.
    QTest::newRow("ANB short of results") << "[ANB, LD X000, ANB, OUT Y000] []" << one + "\n\n" + E;
}

void tst_ladderrebuild::malformed()
{
    QFETCH(QString, list);
    QFETCH(QString, program);
    // The program starts with two empty networks, whatever the list holds.
    ZelPLCLadder *p = rebuilt(list, 2);
    QCOMPARE(normalised(programText(p)), normalised(program));
    LADDER_VERIFY_GRID(p);
}

void tst_ladderrebuild::emptyListKeepsNetworks()
{
    const QString text = rowsText({"LD:X000 |- - - - - - - - OUT:Y000",
                                   "LD:X001 .  . . . . . . . ."});
    ZelPLCLadder *p = program({text, text});
    // With an empty list the rebuild leaves both drawn networks as they are.
    p->instructionList.clear();
    p->rebuildFromInstructionList();
    QCOMPARE(normalised(programText(p)), normalised(text + "\n\n" + text));
}

// The list carries the PID instruction, so a box kept in the row would push another output out.
void tst_ladderrebuild::pidBoxIsEmptied()
{
    ZelPLCLadder *p = program({"LD:X000 - - - - - - - - PID:D0,D10,D100", E});
    // The first row ends in the PID box before the rebuild. Its code is read from the cell.
    QCOMPARE(p->networks().first()->firstRow->lastCell->code(), 10450);
    // The list swaps the networks' contents, and none of it holds the PID.
    p->instructionList = listOf(QStringLiteral("[LD X001, OUT Y001] [LD X000, OUT Y000]"));
    p->rebuildFromInstructionList();
    QCOMPARE(normalised(programText(p)),
             normalised(QStringLiteral("LD:X001 - - - - - - - - OUT:Y001\n\n"
                                       "LD:X000 - - - - - - - - OUT:Y000")));
    LADDER_VERIFY_GRID(p);
}

void tst_ladderrebuild::limitBoxShownOnce()
{
    // Prompts are recorded in the prompt object, so the number of messages can be checked.
    ScriptedPrompt prompt;
    ZelPLCLadder *p = program({E});
    QString list;
    // The list holds five networks more than the limit.
    for (int i = 0; i < kMaxNetworks + 5; ++i)
        list += QStringLiteral("[LD X000, OUT Y000] ");
    p->instructionList = listOf(list);
    p->rebuildFromInstructionList();
    // The network count stops at kMaxNetworks, and only one message is recorded however many
    // networks are over.
    QCOMPARE(p->networkCount, kMaxNetworks);
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked.first().text, QStringLiteral("超出最大网络个数"));
    // The last kept network is drawn as its list, so the networks up to the limit are all rebuilt.
    QCOMPARE(normalised(networkText(p->networks().last())),
             QStringLiteral("LD:X000 - - - - - - - - OUT:Y000"));
    LADDER_VERIFY_GRID(p);
}

// A network drawn with more or fewer rows than its list needs, vertical lines and wires in
// them, is drawn again exactly as an empty network given the same list.
void tst_ladderrebuild::rebuiltOverADrawing_data()
{
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<QString>("list");
    // Four rows with vertical links and wires, two outputs. Every list below is drawn over it.
    const QString fourRows = rowsText({"LD:X000 |LD:X001  |- - - - - - - OUT:Y000",
                                       ".       |LD:X002  .  . . . . . . .       ",
                                       ".       |LD:X003  |- - - - - - - OUT:Y001",
                                       ".       LD:X004   .  . . . . . . .       "});
    QTest::newRow("fewer rows needed") << fourRows << "[LD X000, OR X001, OUT Y000]";
    QTest::newRow("one row needed") << fourRows << "[LD M1, OUT Y002]";
    // This list needs five rows, more than the two drawn.
    QTest::newRow("more rows needed")
        << rowsText({"LD:X000 |- - - - - - - - OUT:Y000", "LD:X001 .  . . . . . . . ."})
        << "[LD X000, OR X001, OR X002, OR X003, OR X004, OUT Y000, OUT Y001]";
    QTest::newRow("no output") << fourRows << "[LD X000, AND X001]";

}

void tst_ladderrebuild::rebuiltOverADrawing()
{
    QFETCH(QString, drawn);
    QFETCH(QString, list);
    // Both networks get the same records, so each drawn network is overwritten.
    const QString both = list + QLatin1Char(' ') + list;
    ProgramPtr p = programOf({drawn, drawn});
    QVERIFY(p);
    p->instructionList = listOf(both);
    p->rebuildFromInstructionList();
    LADDER_VERIFY_GRID(p.get());
    // fresh belongs to m_program, while p is local, so both programs live until the comparisons
    // are done.
    ZelPLCLadder *fresh = rebuilt(both, 2);
    QCOMPARE(normalised(programText(p.get())), normalised(programText(fresh)));
    // The bytes are compared as well as the text, to catch differences the text does not show.
    QCOMPARE(streamBytes(p.get()), streamBytes(fresh));
}

void tst_ladderrebuild::deletedCellsAreForgotten()
{
    ZelPLCLadder *p = program({"LD:X000 - - - - - - - - OUT:Y000"});
    // The error cell and the table cells hold pointers into the network before the compile.
    g_errorElem = p->networks().first()->firstRow->firstCell;
    g_tableElems.append(p->networks().first()->firstRow->lastCell);
    QCOMPARE(compiled(p), QStringLiteral("[LD X000, OUT Y000]"));
    // After the compile neither global refers to a cell any more.
    QVERIFY(!g_errorElem);
    QVERIFY(g_tableElems.isEmpty());
    QVERIFY(p->networks().first()->trees.isEmpty()); // freed once drawn
}

// Two coils on one line are not the drawing of their list: only a compile outside monitoring
// draws them again.
void tst_ladderrebuild::monitorModeKeepsCells()
{
    ZelPLCLadder *p = program({rowsText({"LD:X000 - - - - - - - - |OUT:Y000",
                                         ".       . . . . . . . . OUT:Y001 "})});
    // The first cell's address shows below whether the network was drawn again.
    GraphIOElemBase *first = p->networks().first()->firstRow->firstCell;
    // In monitor mode the compile gives the list but leaves the cells in place.
    setEditMode(EDITMODE_MONITOR, false);
    QCOMPARE(compiled(p), QStringLiteral("[LD X000, OUT Y000, OUT Y001]"));
    QCOMPARE(p->networks().first()->firstRow->firstCell, first);
    QVERIFY(p->networks().first()->trees.isEmpty());
    setEditMode(EDITMODE_WRITE, false);
    QCOMPARE(compiled(p), QStringLiteral("[LD X000, OUT Y000, OUT Y001]"));
    // In write mode the compile draws the network again, so its first cell is a new object.
    QVERIFY(p->networks().first()->firstRow->firstCell != first);
}

// Each network of a list drawn on a plan and on a network's own rows: the same rows, cells and
// links, and the same recorded places. The lists of the tables above, and the lists of
// generated programs.
void tst_ladderrebuild::planIsTheGridLayout_data()
{
    QTest::addColumn<QString>("list");
    QTest::newRow("contact and coil") << "[LD X000, OUT Y000]";
    // Some rows hold more than one network, and every network of a list is checked.
    QTest::newRow("parallel, series, blocks")
        << "[LD X000, LD X001, OR X002, ANB, LD X003, ORB, OUT Y000] [LD X000, OR X001, OR X002, OR X003, OUT Y000]";
    QTest::newRow("stack branches")
        << "[LD X000, MPS, AND X001, OUT Y000, MRD, AND X002, OUT Y001, MPP, AND X003, OUT Y002]";
    QTest::newRow("outputs on one condition") << "[LD X000, OUT Y000, OUT Y001] [LD X000, OUT Y000, AND X001, OUT Y001]";
    QTest::newRow("compares and a box") << "[LDWEQ D0,K5, AWG D2,K1, ORWL D1,K3, OUT Y000, MOV K5,D10]";
    // The lists of the malformed table: a short ANB, an ORB with records after the output, and a
    // missing end marker.
    QTest::newRow("malformed") << "[ANB, LD X000, ANB, OUT Y000] [LD X000, ORB, OUT Y000, LD X003] [LD X000, OUT Y000, [LD X001, OUT Y001]";
    // The branch holds more contacts than the row has columns.
    QTest::newRow("outputs wider than the row")
        << "[LD X000, MPS, AND X001, AND X002, AND X003, AND X004, AND X005, AND X006, AND X007, AND X010, AND X011, OUT Y000, MPP, OUT Y001]";
    // An empty list stands for the lists compiled from generated programs.
    QTest::newRow("generated programs") << QString();
}

void tst_ladderrebuild::planIsTheGridLayout()
{
    QFETCH(QString, list);
    QVector<QVector<stOrderItem>> lists;
    if (!list.isEmpty()) {
        lists << listOf(list);
    } else {
        // 40 seeds, each giving a 6-network program that must pass the check. Its compiled list is
        // taken as the input.
        for (int seed = 1; seed <= 40; ++seed) {
            NetworkGenerator gen{quint32(seed)};
            ProgramPtr p = programOf({E});
            QVERIFY(setProgramText(p.get(), gen.program(6)));
            QCOMPARE(compileLadders({p.get()}).code, int(SYNTAX_OK));
            lists << p->instructionList;
        }
    }
    for (const QVector<stOrderItem> &records : std::as_const(lists)) {
        // k counts networks from 0. The loop ends when startOfNetwork finds no k-th marker and
        // answers -1.
        for (int k = 0, start = startOfNetwork(records, 0); start >= 0; start = startOfNetwork(records, ++k)) {
            const LaidOut grid = laidOutOnGrid(records, start);
            LadNetworkNode *net = grid.network();
            // The trees the grid layout left are dropped. Fresh trees are laid out on the plan, so
            // their places come from the plan alone.
            net->clearReverseTrees();
            int end = start;
            net->buildTrees(records, start, &end);
            LayoutPlan plan;
            // The plan starts with the same row count the grid was given, and trailing empty rows
            // are dropped from both.
            plan.reset(rowsNeeded(net));
            layoutTrees(&plan, net->trees);
            plan.dropTrailingEmptyRows();
            // On failure the message shows the network number, the whole list and the drawn
            // network.
            const QString what = QStringLiteral("network %1 of %2:\n%3")
                                     .arg(k).arg(instructionListText(records), networkText(net));
            // Both layouts must record the same leaf places, and the plan must match the grid's
            // cells, links and row count.
            QVERIFY2(placesText(net) == grid.places, qPrintable(what));
            QVERIFY2(plan.isDrawnIn(net), qPrintable(what));
            QCOMPARE(plan.rowCount(), net->rowCount());
        }
    }
}

// A drawn network changed in any way the drawing shows is not the plan any more.
void tst_ladderrebuild::planSeesEveryChange_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("drawn");
    // Only "none" and an equal replacement cell leave the network drawn as the plan lays it out.
    QTest::newRow("none") << 0 << true;
    QTest::newRow("a cell replaced by an equal one") << 1 << true;
    QTest::newRow("a vertical link removed") << 2 << false;
    QTest::newRow("a vertical link added") << 3 << false;
    QTest::newRow("a wire emptied") << 4 << false;
    QTest::newRow("an operand changed") << 5 << false;
    QTest::newRow("an operand's width changed") << 6 << false;
    QTest::newRow("a contact's instruction changed") << 7 << false;
    QTest::newRow("a compare's operator changed") << 8 << false;
    QTest::newRow("a row appended") << 9 << false;
    QTest::newRow("the last row removed") << 10 << false;
    QTest::newRow("a graph node left on a cell") << 11 << false;
}

void tst_ladderrebuild::planSeesEveryChange()
{
    QFETCH(int, change);
    QFETCH(bool, drawn);
    // One network holding a compare, a parallel contact, a series contact, an output and a box, so
    // the drawing has each kind of cell the changes touch.
    const QVector<stOrderItem> records =
        listOf(QStringLiteral("[LDWEQ D0,K5, OR X001, AND X002, OUT Y000, MOV K3,D2]"));
    const LaidOut grid = laidOutOnGrid(records, 1);
    LadNetworkNode *net = grid.network();
    // The walk goes row by row, left to right, and returns the first cell that passes the test, or
    // nullptr.
    const auto cellWhere = [net](auto &&wanted) -> GraphIOElemBase * {
        for (LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            for (GraphIOElemBase *c = row->firstCell; c; c = c->rightElem) {
                if (wanted(c))
                    return c;
            }
        }
        return nullptr;
    };
    const auto typed = [&](int type) { return cellWhere([type](GraphIOElemBase *c) { return c->elemType() == type; }); };
    GraphIOElemBase *contact = typed(ELEM_BITLOGICAL);
    // The drawing must hold a contact, a wire, a compare and a box, and some cell with a vertical
    // link below it.
    QVERIFY(contact && typed(ELEM_HLINE) && typed(ELEM_COMPARE) && typed(ELEM_MOVE));
    QVERIFY(cellWhere([](GraphIOElemBase *c) { return c->downElem; }));
    switch (change) {
    case 1: {
        // The copy takes the contact's place, and the cell that was taken out is then freed. The
        // contact pointer is not used after this case.
        GraphIOElemBase *copy = contact->clone();
        QVERIFY(ZelPLCLadder::replaceCell(copy, contact, true));
        deleteTakenCell(contact);
        break;
    }
    case 2:
        unlinkVertical(cellWhere([](GraphIOElemBase *c) { return c->downElem; }));
        break;
    case 3:
        net->addVLink(0, 6, 0);
        break;
    case 4: {
        GraphIOElemBase *wire = typed(ELEM_HLINE);
        // An empty cell replaces the wire, and the wire is freed.
        QVERIFY(ZelPLCLadder::replaceCell(new NullElem(QString(), 0, 0, nullptr), wire, true));
        deleteTakenCell(wire);
        break;
    }
    case 5:
        // Only the operand's address moves by one, everything else stays.
        contact->elemVars[0].nAddr += 1;
        break;
    case 6:
        typed(ELEM_MOVE)->elemVars[1].nWidth = 4;
        break;
    case 7:
        contact->instrCode = 53; // LDI
        break;
    case 8:
        static_cast<CompareElem *>(typed(ELEM_COMPARE))->compareMode = 3;
        break;
    case 9:
        // An empty row is appended after the last row.
        net->appendRowAfter(net->lastRow->rowNumber);
        break;
    case 10:
        // The last row is taken out of the network, then freed.
        deleteTakenRow(net->removeRowAt(net->lastRow->rowNumber));
        break;
    case 11:
        contact->expNode();
        break;
    default:
        break;
    }
    // The trees are rebuilt from the records after the change, the same way planIsTheGridLayout
    // builds them, and laid out on a new plan.
    int end = 1;
    net->clearReverseTrees();
    net->buildTrees(records, 1, &end);
    LayoutPlan plan;
    plan.reset(rowsNeeded(net));
    layoutTrees(&plan, net->trees);
    plan.dropTrailingEmptyRows();
    QCOMPARE(plan.isDrawnIn(net), drawn);
}

// A network a compile finds drawn as its list lays it out keeps its cells, given what new ones
// have (no names from the editor); the second compile of a program keeps every cell.
void tst_ladderrebuild::drawnNetworksKeepTheirCells()
{
    // Two networks: one contact feeding two outputs, and a contact feeding a timer.
    const QString text = QStringLiteral("LD:X000 |- - - - - - - - OUT:Y000\n"
                                        ".       - - - - - - - - OUT:Y001\n\n"
                                        "LD:X001 - - - - - - - - TON:TV5,K100");
    ProgramPtr p = programOf(text.split(QStringLiteral("\n\n")));
    QVERIFY(p);
    // This collects the cell pointers of every network in row and column order, so keeping cells
    // means the same pointers in the same order.
    const auto cellsOf = [](ZelPLCLadder *program) {
        QVector<GraphIOElemBase *> cells;
        for (LadNetworkNode *net : program->networks()) {
            for (LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
                for (GraphIOElemBase *c = row->firstCell; c; c = c->rightElem)
                    cells << c;
            }
        }
        return cells;
    };
    const QVector<GraphIOElemBase *> before = cellsOf(p.get());
    // Cells drawn from text carry a name before the compile.
    QVERIFY(!before.first()->name.isEmpty());
    QCOMPARE(compiled(p.get()), QStringLiteral("[LD X000, OUT Y000, OUT Y001] [LD X001, TON TV5,K100]"));
    QCOMPARE(cellsOf(p.get()), before);
    // Kept cells are left as new ones would be: no name and no title.
    for (const GraphIOElemBase *c : before)
        QVERIFY(c->name.isEmpty() && c->title.isEmpty());
    // An empty two-network program rebuilt from the compiled list must stream to the same bytes.
    ZelPLCLadder *fresh = rebuilt(instructionListText(p->instructionList), 2);
    QCOMPARE(streamBytes(p.get()), streamBytes(fresh));
    // A second compile keeps every cell again.
    QCOMPARE(compileLadders({p.get()}).code, int(SYNTAX_OK));
    QCOMPARE(cellsOf(p.get()), before);
    LADDER_VERIFY_GRID(p.get());
}

// Keeping drawn networks changes nothing a compile gives: the lists, the drawing (program
// bytes) and the code image equal those of drawing every network anew, at the first compile
// and at the next one. The worked programs below, and a program of 1000 generated networks.
void tst_ladderrebuild::keptOrDrawnAnewAlike_data()
{
    // The worked programs of roundTrip_data are reused, and an empty program text stands for the
    // generated program.
    roundTrip_data();
    QTest::newRow("1000 generated networks") << QString();
}

void tst_ladderrebuild::keptOrDrawnAnewAlike()
{
    QFETCH(QString, program);
    if (program.isEmpty()) {
        GeneratorOptions options;
        // The generated networks have at most 3 rows and depth 2, and 1000 of them are made from a
        // fixed seed.
        options.maxRows = 3;
        options.maxDepth = 2;
        NetworkGenerator gen(2024, options);
        program = gen.program(1000);
    }
    // The helper answers empty text when the kept and the redrawn results agree, and otherwise
    // describes the difference.
    const QString differs = keptDiffersFromDrawnAnew(program.split(QStringLiteral("\n\n")));
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// Whatever changed in a compiled program, the next compile draws it as its list lays it out,
// as a program of empty networks given the list is drawn: also when the list stays the same
// and only the drawing changed, and when only what a new cell does not carry changed.
void tst_ladderrebuild::editedNetworkIsDrawnAgain_data()
{
    QTest::addColumn<int>("edit");
    QTest::newRow("two coils put on one line (the same list)") << 0;
    QTest::newRow("an operand replaced in its cell") << 1;
    QTest::newRow("a cell named") << 2;
    QTest::newRow("a timer's entry text") << 3;
    QTest::newRow("an option flag") << 4;
    QTest::newRow("a cell replaced by an equal one") << 5;
    QTest::newRow("a parallel branch added") << 6;
}

void tst_ladderrebuild::editedNetworkIsDrawnAgain()
{
    QFETCH(int, edit);
    ProgramPtr p = programOf({rowsText({"LD:X000 |- - - - - - - - OUT:Y000",
                                        ".       - - - - - - - - OUT:Y001"}),
                              "LD:X001 - - - - - - - - TON:TV5,K100",
                              "LD:X002 - - - - - - - - OUT:Y002"});
    QVERIFY(p);
    // The first compile gives a list and a drawing that the edits below then change.
    QCOMPARE(compileLadders({p.get()}).code, int(SYNTAX_OK));
    const QString before = instructionListText(p->instructionList);
    const QList<LadNetworkNode *> nets = p->networks();
    // The timer is the last cell of network 1's row, and X002 the first cell of network 2.
    GraphIOElemBase *timer = nets.at(1)->firstRow->lastCell;
    GraphIOElemBase *x2 = nets.at(2)->firstRow->firstCell;
    switch (edit) {
    case 0:
        // The two coils are put on one line. The list stays the same, but the drawing is not the
        // one the list lays out.
        QVERIFY(setNetworkText(p.get(), nets.at(0), rowsText({"LD:X000 - - - - - - - - |OUT:Y000",
                                                              ".       . . . . . . . . OUT:Y001 "})));
        break;
    case 1: {
        // The first operand of network 1's contact is given address 5 and set back on the cell.
        QVector<stGraphIOElemVar> ops = nets.at(1)->firstRow->firstCell->elemVars;
        ops[0].nAddr = 5;
        nets.at(1)->firstRow->firstCell->setOperands(ops);
        break;
    }
    case 2:
        x2->name = x2->title = QStringLiteral("LD");
        break;
    case 3:
        static_cast<TimerElem *>(timer)->auxText4 = QStringLiteral("entry");
        break;
    case 4:
        x2->optFlag = true;
        break;
    case 5: {
        GraphIOElemBase *copy = x2->clone();
        QVERIFY(ZelPLCLadder::replaceCell(copy, x2, true));
        deleteTakenCell(x2);
        break;
    }
    case 6:
        QVERIFY(setNetworkText(p.get(), nets.at(2), rowsText({"LD:X002 |- - - - - - - - OUT:Y002",
                                                              "LD:X003 .  . . . . . . . ."})));
        break;
    }
    QCOMPARE(compileLadders({p.get()}).code, int(SYNTAX_OK));
    LADDER_VERIFY_GRID(p.get());
    // Edits 0 and 2 to 5 leave the list unchanged. Edits 1 and 6 change it, so only the drawing is
    // compared for those.
    if (edit == 0 || (edit >= 2 && edit <= 5))
        QCOMPARE(instructionListText(p->instructionList), before);
    const QString list = instructionListText(p->instructionList);
    // An empty three-network program rebuilt from the new list is the drawing this program must
    // now have.
    ZelPLCLadder *fresh = rebuilt(list, 3);
    QCOMPARE(normalised(programText(p.get())), normalised(programText(fresh)));
    QCOMPARE(streamBytes(p.get()), streamBytes(fresh));
    // What the stream does not carry: every cell as a new one.
    for (LadNetworkNode *net : p->networks()) {
        for (LineHeadNode *row = net->firstRow; row; row = row->nextRow) {
            for (GraphIOElemBase *c = row->firstCell; c; c = c->rightElem) {
                QVERIFY(c->name.isEmpty() && c->title.isEmpty() && !c->optFlag);
                if (c->elemType() == ELEM_TIMER)
                    QVERIFY(static_cast<TimerElem *>(c)->auxText4.isEmpty());
            }
        }
    }
}

// The worked networks of the conversion and the editor's sample program: compiled, the list
// rebuilt into ladder and compiled again gives the same list, and one more rebuild the same
// program bytes.
void tst_ladderrebuild::roundTrip_data()
{
    QTest::addColumn<QString>("program");
    // Programs are written as networks separated by a blank line, split on "\n\n" in roundTrip().
    QTest::newRow("sample program") << QStringLiteral(
        "LD:X000 |LDI:X001 |- - - - - - - OUT:Y000\n"
        ".       LD:X002   . . . . . . . .\n\n"
        "LD:M10 W>=:D0,K5 - - - - - - - MOV:K3,D2\n\n"
        "LD:X003 - - - - - - - - TON:TV5,K100");
    QTest::newRow("series with a parallel pair")
        << rowsText({"LD:X000 |LD:X001 |- - - - - - - OUT:Y000",
                     ".       LD:X002  .  . . . . . . .       "});
    QTest::newRow("series pair in parallel with a contact")
        << rowsText({"LD:X000 LD:X001 |- - - - - - - OUT:Y000",
                     "LD:X002 -       .  . . . . . . .       "});
    // The lower rows form an OR chain that the compile and rebuild are expected to group again.
    QTest::newRow("or chain regrouped")
        << rowsText({"LD:X003 -        |- - - - - - - OUT:Y000",
                     "LD:X000 |LD:X001 |. . . . . . . .       ",
                     ".       LD:X002  .  . . . . . . .       "});
    QTest::newRow("one contact, two outputs through a branch")
        << rowsText({"LD:X000 |-       - - - - - - - OUT:Y000",
                     ".       LD:X001  - - - - - - - OUT:Y001"});
    QTest::newRow("two coils on one line")
        << rowsText({"LD:X000 - - - - - - - - |OUT:Y000",
                     ".       . . . . . . . . OUT:Y001 "});
    QTest::newRow("pair and a third row on one line")
        << rowsText({"LD:X000 |LD:X001  |- - - - - - - OUT:Y000",
                     ".       |LD:X002  .  . . . . . . .       ",
                     ".       LD:X003   -  - - - - - - OUT:Y001"});
    QTest::newRow("INV in a branch that starts mid-rung")
        << rowsText({"LD:X000 |LD:X001 -   |- - - - - - OUT:Y000",
                     ".       LD:X002  INV .  . . . . . .       "});
    QTest::newRow("three branches off one condition")
        << rowsText({"LD:X000 |LD:X001 - - - - - - - OUT:Y000",
                     ".       |LD:X002 - - - - - - - OUT:Y001",
                     ".       LD:X003  - - - - - - - OUT:Y002"});
    QTest::newRow("normally closed, edge and compare contacts")
        << rowsText({"LDI:X000 |LDP:X001  MEP |- - - - - - OUT:Y000",
                     ".        W>=:D0,K5  -   .  . . . . . .       "});
    // The empty middle network must survive as an empty network.
    QTest::newRow("empty networks between") << QStringLiteral("LD:X000 - - - - - - - - OUT:Y000\n\n") + E
        + QStringLiteral("\n\nLD:X001 - - - - - - - - OUT:Y001");
}

void tst_ladderrebuild::roundTrip()
{
    QFETCH(QString, program);
    ProgramPtr p = programOf(program.split(QStringLiteral("\n\n")));
    QVERIFY(p);
    // The first compile checks, converts and rebuilds, so the drawing after it is already the
    // rebuilt one.
    const LadderCompileResult first = compileLadders({p.get()});
    QCOMPARE(first.code, int(SYNTAX_OK));
    const QString il = instructionListText(p->instructionList);
    LADDER_VERIFY_GRID(p.get());
    const QByteArray once = streamBytes(p.get());
    // The rebuilt drawing compiles to the same list, and is drawn again the same.
    QCOMPARE(compileLadders({p.get()}).code, int(SYNTAX_OK));
    QCOMPARE(instructionListText(p->instructionList), il);
    // The second compile must give both the same list and the same bytes.
    QCOMPARE(streamBytes(p.get()), once);
    // A rebuild straight from the list, with no compile, must also give the same bytes.
    p->rebuildFromInstructionList();
    QCOMPARE(streamBytes(p.get()), once);
    LADDER_VERIFY_GRID(p.get());
}

// Seeded property: generated rule-passing programs go ladder -> list -> ladder -> list to the
// same list, a further rebuild gives the same program bytes, and the original and the rebuilt
// ladder give the same outputs scan by scan.
void tst_ladderrebuild::generatedRoundTrip()
{
    // 150 seeds, each giving a 6-network program that must pass the check.
    const int seeds = 150;
    for (int seed = 1; seed <= seeds; ++seed) {
        NetworkGenerator gen{quint32(seed)};
        ProgramPtr p = programOf({E});
        QVERIFY(setProgramText(p.get(), gen.program(6)));
        // A copy is made from the program text before any compile, so it keeps the drawing the
        // generator made while p is rebuilt.
        ProgramPtr original = programOf({E});
        QVERIFY(setProgramText(original.get(), programText(p.get())));
        QCOMPARE(compileLadders({p.get()}).code, int(SYNTAX_OK));
        const QString il = instructionListText(p->instructionList);
        const QByteArray once = streamBytes(p.get());
        // The message carries the seed and the rebuilt program, so a failing seed can be replayed.
        QVERIFY2(compileLadders({p.get()}).code == SYNTAX_OK,
                 qPrintable(QStringLiteral("seed %1:\n%2").arg(seed).arg(programText(p.get()))));
        // On a mismatch the warning shows the original, both lists and the rebuilt drawing before
        // the test fails.
        if (instructionListText(p->instructionList) != il) {
            qWarning("seed %d\noriginal:\n%s\nfirst:  %s\nsecond: %s\nrebuilt:\n%s", seed,
                     qPrintable(programText(original.get())), qPrintable(il),
                     qPrintable(instructionListText(p->instructionList)),
                     qPrintable(programText(p.get())));
            QFAIL("the rebuilt ladder compiles to another list");
        }
        QCOMPARE(streamBytes(p.get()), once);
        LADDER_VERIFY_GRID(p.get());

        LadderEvaluator originalRun, rebuiltRun;
        PlcMemory a, b, previous;
        // The random values come from the seed, so each seed's scans are the same on every run.
        std::mt19937 rng{quint32(seed)};
        std::uniform_int_distribution<int> bit(0, 1), word(0, 4);
        for (int scan = 0; scan < 8; ++scan) {
            // Each scan's inputs are written alike into both memories and kept as the previous
            // inputs for the next scan.
            PlcMemory inputs;
            for (const QString &t : NetworkGenerator::inputBits()) {
                const bool x = t.startsWith(QLatin1Char('X'));
                const qint32 kind = x ? REG_X : REG_M;
                // X numbers are read in base 8 and M numbers in base 10. For example, "X010" is
                // bit 8 and "M10" is bit 10.
                const qint32 n = t.mid(1).toInt(nullptr, x ? 8 : 10);
                const int v = bit(rng);
                inputs.setValue(kind, n, v);
                a.setValue(kind, n, v);
                b.setValue(kind, n, v);
            }
            for (const QString &t : NetworkGenerator::inputWords()) {
                // Word inputs take values 0 to 4, so compares against small constants can go
                // either way.
                const int v = word(rng);
                inputs.setValue(REG_D, t.mid(1).toInt(), v);
                a.setValue(REG_D, t.mid(1).toInt(), v);
                b.setValue(REG_D, t.mid(1).toInt(), v);
            }
            QString error;
            QVERIFY2(originalRun.scan(original.get(), a, previous, &error), qPrintable(error));
            QVERIFY2(rebuiltRun.scan(p.get(), b, previous, &error), qPrintable(error));
            // The whole memory of both runs must be equal after every scan. describe lists what
            // differs.
            QVERIFY2(a == b, qPrintable(QStringLiteral("seed %1 scan %2: %3").arg(seed).arg(scan)
                                            .arg(a.describe(&b))));
            previous = inputs;
        }
    }
}

// Lists the conversion does not make (the PLC's own, an upload from another tool) come back
// as another list with the same meaning: both lists run on the same inputs give the same
// outputs.
void tst_ladderrebuild::otherListsKeepTheirMeaning_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("recompiled");
    // A list with an output behind a contact and no MPS is rebuilt and compiled back with MPS and
    // MPP around the first output.
    QTest::newRow("further output behind a contact, without MPS")
        << "[LD X000, OUT Y000, AND X001, OUT Y001]"
        << "[LD X000, MPS, OUT Y000, MPP, AND X001, OUT Y001]";
    QTest::newRow("series of two parallels by ANB")
        << "[LD X000, OR X001, LD X002, OR X003, ANB, OUT Y000]"
        << "[LD X000, OR X001, LD X002, OR X003, ANB, OUT Y000]";
    // The last two lists come back unchanged.
    QTest::newRow("three coils on one condition")
        << "[LD X000, OUT Y000, OUT Y001, OUT Y002]"
        << "[LD X000, OUT Y000, OUT Y001, OUT Y002]";
}

void tst_ladderrebuild::otherListsKeepTheirMeaning()
{
    QFETCH(QString, list);
    QFETCH(QString, recompiled);
    // The given list is rebuilt into one network, then compiled back to a list.
    ZelPLCLadder *p = rebuilt(list);
    const QVector<stOrderItem> given = listOf(list);
    QCOMPARE(compiled(p), recompiled);
    IlEvaluator givenRun, recompiledRun;
    PlcMemory a, b, previous;
    // A fixed seed of 7 gives the same 16 scans on every run. Only X0 to X3 vary.
    std::mt19937 rng{7};
    std::uniform_int_distribution<int> bit(0, 1);
    for (int scan = 0; scan < 16; ++scan) {
        PlcMemory inputs;
        for (int x = 0; x < 4; ++x) {
            const int v = bit(rng);
            inputs.setValue(REG_X, x, v);
            a.setValue(REG_X, x, v);
            b.setValue(REG_X, x, v);
        }
        QString error;
        // The given list and the recompiled list are run side by side on the same inputs, and
        // their memories must agree after each scan.
        QVERIFY2(givenRun.scan(given, a, previous, &error), qPrintable(error));
        QVERIFY2(recompiledRun.scan(p->instructionList, b, previous, &error), qPrintable(error));
        QVERIFY2(a == b, qPrintable(a.describe(&b)));
        previous = inputs;
    }
}

QTEST_MAIN(tst_ladderrebuild)
#include "tst_ladderrebuild.moc"
