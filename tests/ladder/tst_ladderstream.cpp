// Program cell sections and network records: exact bytes against an independent encoder
// (data/make_ladder_stream_vectors.py), write -> read -> write identical with every cell class
// and vertical links in both byte orders, the operand positions the parser is given, and
// damaged streams, which must end with a whole grid and never hang or allocate by a count.

#include <QtTest>

#include <memory>

#include "common/AddrCheckBinder.h"
#include "common/CellMetrics.h"
#include "common/InstructionCodes.h"
#include "ladder/BitCells.h"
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

using namespace ladder_test;

namespace {

using ProgramPtr = std::unique_ptr<ZelPLCLadder>;
using Order = QDataStream::ByteOrder;

ProgramPtr newProgram(int networks = 16)
{
    // The program is built with a null parent, the main-program kind and the next program number;
    // the network count comes from the caller, and the default of 16 is the count the
    // fresh-program vector was made for.
    ProgramPtr p(new ZelPLCLadder(nullptr, PLCPRG_MAIN, PROGRAM_NUMBER_NEXT));
    setNetworkCount(p.get(), networks);
    return p;
}

template <typename T>
QByteArray written(T *object, Order order)
{
    // Writes through the stream's pointer overload, passing the object pointer itself, so a null
    // pointer can be written the same way as a real one.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(order);
    out << object;
    return bytes;
}

// Reads into an existing object and returns the stream status, so damaged-input tests can require
// a status other than Ok; atEnd, when asked for, tells whether every byte was consumed.
template <typename T>
QDataStream::Status readInto(T *object, const QByteArray &bytes, Order order, bool *atEnd = nullptr)
{
    QDataStream in(bytes);
    in.setByteOrder(order);
    in >> object;
    // Round trips pass atEnd to prove the reader took exactly the bytes the writer produced, no
    // more and no fewer.
    if (atEnd)
        *atEnd = in.atEnd();
    return in.status();
}

QByteArray hexFile(const QString &name)
{
    // Vector files are looked up under LADDER_SOURCE_DIR; a file that cannot be opened gives an
    // empty array, which the byte comparisons then reject.
    QFile f(qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/tests/ladder/data/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    // Line breaks are stripped so a vector may be split over several lines of hex.
    return QByteArray::fromHex(f.readAll().replace('\n', ""));
}

// One network per row of cells; every instruction of the map (and the codes without a name)
// stands in some row: inputs in column (k % 9) of a rung, outputs in column 9 behind wires,
// with a vertical link from each input row down to the next one.
QString everyClassText()
{
    // A code that appears more than once in the map is kept only once; order follows the map, so
    // the generated text is the same on every run.
    QList<int> codes;
    for (int code : standardOrderMap())
        if (!codes.contains(code))
            codes << code;
    codes << 10353 << 10354 << 10515 << 10516 << 10529;
    QStringList networks;
    QStringList rows;
    int k = 0;
    for (int code : std::as_const(codes)) {
        // A code counts as an output when its type code is at or above ELEM_OUTPUT_FIRST.
        const bool output = typeCodeOf(code) >= ELEM_OUTPUT_FIRST;
        QStringList cells;
        // Columns 0 to 8 start as wires and column 9 starts empty; an output placed in column 9
        // therefore stands behind a full run of wires.
        for (int c = 0; c < 10; ++c)
            cells << (c < 9 ? QStringLiteral("-") : QStringLiteral("."));
        const QString name = QStringLiteral("#%1").arg(code);
        // Inputs move one column each time: with k = 11 the input goes to column 2, while every
        // output stays in column 9.
        if (output)
            cells[9] = name;
        else
            cells[k % 9] = name;
        // rows.size() is taken before this row is added, so the first and second rows of each
        // group get a link and the third gets none, as it is the last row of its network; for k =
        // 0 the link is in column 3.
        if (rows.size() % 3 != 2)
            cells[(k + 3) % 9].prepend(QLatin1Char('|'));
        rows << cells.join(QLatin1Char(' '));
        ++k;
        // Every three rows close one network.
        if (rows.size() == 3) {
            networks << rows.join(QLatin1Char('\n'));
            rows.clear();
        }
    }
    // In a short final group, the last row would otherwise link down to a row that does not exist,
    // so its link is removed.
    if (!rows.isEmpty()) {
        rows.last().remove(QLatin1Char('|'));
        networks << rows.join(QLatin1Char('\n'));
    }
    return networks.join(QStringLiteral("\n\n"));
}

// Gives every cell of the program real operands: bits M, words D, as the editor would.
void giveOperands(ZelPLCLadder *p)
{
    // n counts operands across the whole program; bits wrap at M7999 and words use even D numbers
    // up to D7998, for example n = 4001 gives D2.
    int n = 0;
    for (LadNetworkNode *net : p->networks())
        for (LineHeadNode *row = net->firstRow; row; row = row->nextRow)
            for (GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
                QVector<stGraphIOElemVar> ops = cell->operands();
                for (int i = 0; i < ops.size(); ++i) {
                    // Constant operands keep the values the text gave them.
                    if (ops[i].eRegType == REG_K)
                        continue;
                    QString text = ops[i].nWidth == 1 ? QStringLiteral("M%1").arg(n++ % 8000)
                                                      : QStringLiteral("D%1").arg(2 * (n++ % 4000));
                    stGraphIOElemVar op;
                    QString err;
                    // The operand index is mapped with addrcheckOperandIndex from the operand's
                    // place and the cell's operand count before it reaches the parser.
                    g_pStrToAddr2(&op, &text, &err, quint32(cell->code()),
                                  addrcheckOperandIndex(i, int(ops.size())), false, nullptr);
                    // The width is copied back from the cell's own operand after parsing.
                    op.nWidth = ops[i].nWidth;
                    ops[i] = op;
                }
                // All operands of a cell are set together, once each operand in the list has been
                // replaced.
                cell->setOperands(ops);
            }
}

// The operand positions the readers hand the parser, recorded as "code:position".
QStringList g_parsed;
// Holds the bound parser while recordingParser stands in for it; it must be set before the swap,
// because recordingParser calls through it.
StrToAddr2Fn g_realParser = nullptr;
bool recordingParser(stGraphIOElemVar *op, QString *text, QString *error, quint32 code,
                     qint32 position, bool isFloat, QVector<VarTableEntry> *variables)
{
    // Each call is recorded and then forwarded, so the read still gets real operands and the round
    // trip can be compared.
    g_parsed << QStringLiteral("%1:%2").arg(code).arg(position);
    return g_realParser(op, text, error, code, position, isFloat, variables);
}

} // namespace

class tst_ladderstream : public QObject
{
    Q_OBJECT

private slots:
    // The address library is bound once for the whole run; a failure message is passed to QVERIFY2
    // for display.
    void initTestCase();
    // Runs before every test function, so each one starts from the state resetLadderState gives,
    // whatever an earlier test changed.
    void init() { resetLadderState(); }

    void freshProgramBytes();
    void networkRecordBytes();
    void nullObjects();
    void programRoundTrip_data();
    void programRoundTrip();
    void networkRoundTrip_data();
    void networkRoundTrip();
    void operandPositions();
    void programRowLimit();
    void damagedPrograms_data();
    void damagedPrograms();
    void truncatedPrograms();
    void damagedNetworks_data();
    void damagedNetworks();
    void truncatedNetworks();
};

void tst_ladderstream::initTestCase()
{
    QString error;
    QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
    // The ladder state is reset again after binding, before the comment-height check.
    resetLadderState();
    // The vectors were worked out for the test fonts' comment line height.
    QCOMPARE(commentLineHeight(), 15);
}

void tst_ladderstream::freshProgramBytes()
{
    ProgramPtr p = newProgram();
    const QByteArray expected = hexFile(QStringLiteral("fresh_program_le.hex"));
    // Each of the 16 networks costs a 4-byte row count plus ten cell records of
    // kMinCellRecordBytes; the size is checked first, so a missing or shortened vector fails on
    // its own line.
    QCOMPARE(expected.size(), 16 * (4 + 10 * int(kMinCellRecordBytes)));
    QCOMPARE(written(p.get(), QDataStream::LittleEndian), expected);
}

void tst_ladderstream::networkRecordBytes()
{
    ProgramPtr p = newProgram();
    // Network 3 is used rather than network 0, so the record shows a network away from the start
    // of the program.
    LadNetworkNode *net = p->networks().at(3);
    p->setNetworkComment(QStringLiteral("Motor\nstart"), net);
    QVERIFY(setNetworkText(p.get(), net, QStringLiteral("LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
                                                        ". W>=:D0,K5 . . . . . . . MOV:K3,D2")));
    const QByteArray expected = hexFile(QStringLiteral("network_record_be.hex"));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(written(net, QDataStream::BigEndian), expected);

    // An empty comment is an empty string, never a null one (length 0, not 0xFFFFFFFF).
    LadNetworkNode fresh(0, 0, nullptr, 0);
    QVERIFY(fresh.comment.isNull());
    // The first 8 bytes are the comment length and then the row count: a length of 0 rather than
    // 0xFFFFFFFF, followed by a row count of 1.
    QCOMPARE(written(&fresh, QDataStream::BigEndian).left(8), QByteArray::fromHex("0000000000000001"));
}

void tst_ladderstream::nullObjects()
{
    // A null object writes nothing at all.
    QCOMPARE(written(static_cast<ZelPLCLadder *>(nullptr), QDataStream::LittleEndian), QByteArray());
    QCOMPARE(written(static_cast<LadNetworkNode *>(nullptr), QDataStream::LittleEndian), QByteArray());
    QCOMPARE(written(static_cast<LineHeadNode *>(nullptr), QDataStream::LittleEndian), QByteArray());
    const QByteArray junk("\x01\x02\x03\x04", 4);
    // Reading into a null object leaves the stream status Ok, even when bytes are present.
    QCOMPARE(readInto(static_cast<ZelPLCLadder *>(nullptr), junk, QDataStream::LittleEndian), QDataStream::Ok);
    QCOMPARE(readInto(static_cast<LadNetworkNode *>(nullptr), junk, QDataStream::LittleEndian), QDataStream::Ok);
}

void tst_ladderstream::programRoundTrip_data()
{
    // The byte order is kept as an int column and cast back to QDataStream::ByteOrder in the test.
    QTest::addColumn<int>("order");
    QTest::newRow("little-endian") << int(QDataStream::LittleEndian);
    QTest::newRow("big-endian") << int(QDataStream::BigEndian);
}

void tst_ladderstream::programRoundTrip()
{
    QFETCH(int, order);
    const Order o = Order(order);
    // The program starts with one network; setProgramText is given all the networks of
    // everyClassText().
    ProgramPtr p = newProgram(1);
    QString error;
    QVERIFY2(setProgramText(p.get(), everyClassText(), &error), qPrintable(error));
    giveOperands(p.get());
    // The element types of all cells in every network are collected, so that the following count
    // of 22 shows that each cell class occurs at least once.
    QSet<int> types;
    for (LadNetworkNode *net : p->networks())
        for (LineHeadNode *row = net->firstRow; row; row = row->nextRow)
            for (GraphIOElemBase *c = row->firstCell; c; c = c->rightElem)
                types << c->elemType();
    QCOMPARE(types.size(), 22); // every cell class
    LADDER_VERIFY_GRID(p.get());

    const QByteArray first = written(p.get(), o);
    // The reading program is given as many networks as the written one, so records and networks
    // pair one to one.
    ProgramPtr back = newProgram(p->networkCount);
    bool atEnd = false;
    QCOMPARE(readInto(back.get(), first, o, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    LADDER_VERIFY_GRID(back.get());
    QCOMPARE(programText(back.get()), programText(p.get()));
    // Writing the read copy again must give the same bytes, which catches fields that are read but
    // not kept.
    QCOMPARE(written(back.get(), o), first);
}

void tst_ladderstream::networkRoundTrip_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("big-endian") << int(QDataStream::BigEndian);
    QTest::newRow("little-endian") << int(QDataStream::LittleEndian);
}

void tst_ladderstream::networkRoundTrip()
{
    QFETCH(int, order);
    const Order o = Order(order);
    // The text has vertical links from row 0, column 1 and from row 1, column 0, and an operand
    // with a fractional constant.
    const QString text = QStringLiteral("LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n"
                                        "|. F<:D20,K1.5 . . . . . . . SET:Y001,K2\n"
                                        "- - - - - - - - - TON:T3,K50");
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().at(2);
    QString error;
    QVERIFY2(setNetworkText(p.get(), net, text, &error), qPrintable(error));
    // Non-Latin characters and a 150-character line make the wrapped comment depend on the display
    // width.
    const QString comment = QStringLiteral("第一行 first line\n") + QString(150, QLatin1Char('w'));
    p->setNetworkComment(comment, net);
    const QByteArray bytes = written(net, o);

    // Read into the same place of another program, it writes the same bytes again.
    ProgramPtr same = newProgram();
    // The record is read into the same index, 2, of another program, so the bytes that depend on
    // position should match.
    LadNetworkNode *twin = same->networks().at(2);
    QCOMPARE(readInto(twin, bytes, o), QDataStream::Ok);
    // restackAfter(2) runs before the grid check and before the record is written again.
    same->restackAfter(2);
    LADDER_VERIFY_GRID(same.get());
    QCOMPARE(written(twin, o), bytes);

    // Read at another width: the comment is wrapped again, the cells are the same.
    setZoomScale(0.8f);
    g_cellHeight = g_rowHeight;
    // A loose network at (20, 40) with index 9; the read must leave its coordinates as they were.
    auto *copy = new LadNetworkNode(20, 40, nullptr, 9);
    bool atEnd = false;
    QCOMPARE(readInto(copy, bytes, o, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    QCOMPARE(copy->comment, comment);
    QCOMPARE(copy->displayComment, wrapComment(comment, g_qfontCommentFont, commentWrapWidth()));
    QCOMPARE(copy->rowCount(), 3);
    QCOMPARE(networkText(copy), text);
    QCOMPARE(networkFaults(copy), QString());
    QCOMPARE(QPoint(copy->x, copy->y), QPoint(20, 40));

    // Pasted into a program, it takes its place and number.
    ProgramPtr target = newProgram();
    LadNetworkNode *displaced = target->networks().at(4);
    // pasteNetworks puts copy in place of network 4; the test then deletes the displaced node
    // itself.
    target->pasteNetworks(displaced, {copy});
    delete displaced;
    LADDER_VERIFY_GRID(target.get());
    // The first cell of a network pasted at index 4 carries positionId 4000.
    QCOMPARE(copy->firstRow->firstCell->positionId, 4000);
    QCOMPARE(networkText(target->networks().at(4)), text);
}

// With 2 operands the parser is given positions 1 and 2; with 3: 1, 2, 0; with 1: 0.
void tst_ladderstream::operandPositions()
{
    // Per the comment above the function, MOV has two operands and MVBLK three; the first LD has
    // one.
    ProgramPtr p = newProgram(1);
    QVERIFY(setNetworkText(p.get(), p->networks().first(),
                           QStringLiteral("LD:X000 - - - - - - - - MOV:D0,D2\n"
                                          "- - - - - - - - - MVBLK:D0,D10,K3")));
    const QByteArray bytes = written(p.get(), QDataStream::LittleEndian);
    ProgramPtr back = newProgram(1);
    // The recording parser is installed only around the read and removed before any assertion, so
    // a failed comparison cannot leave it bound for later tests.
    g_realParser = g_pStrToAddr2;
    g_pStrToAddr2 = recordingParser;
    g_parsed.clear();
    const QDataStream::Status status = readInto(back.get(), bytes, QDataStream::LittleEndian);
    g_pStrToAddr2 = g_realParser;
    QCOMPARE(status, QDataStream::Ok);
    // Codes 51, 9901 and 9904 are the ones these instructions carry in the stream.
    QCOMPARE(g_parsed, (QStringList{"51:0", "9901:1", "9901:2", "9904:1", "9904:2", "9904:0"}));
    QCOMPARE(networkText(back->networks().first()), networkText(p->networks().first()));
}

// A network of more than 1000 rows keeps 1000; the rest of its records are read and dropped,
// so the next network still reads its own.
void tst_ladderstream::programRowLimit()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        // These elements have null parents and are used only as sources of written records.
        HLineElem wire(QString(), 0, 0, nullptr);
        BitLogical ld(QStringLiteral("LD"), 0, 0, nullptr, 51);
        NullElem empty(QString(), 0, 0, nullptr);
        out << qint32(1002);
        for (int r = 0; r < 1002; ++r)
            for (int c = 0; c < 10; ++c)
                out << (c == 0 && r >= 999 ? static_cast<GraphIOElemBase *>(&ld) : &wire);
        // A second network of one row with LD in column 3; it is read correctly only if the two
        // extra rows were consumed.
        out << qint32(1);
        for (int c = 0; c < 10; ++c)
            out << (c == 3 ? static_cast<GraphIOElemBase *>(&ld) : &empty);
    }
    ProgramPtr p = newProgram(2);
    bool atEnd = false;
    QCOMPARE(readInto(p.get(), bytes, QDataStream::LittleEndian, &atEnd), QDataStream::Ok);
    QVERIFY(atEnd);
    LADDER_VERIFY_GRID(p.get());
    QCOMPARE(p->networks().at(0)->rowCount(), 1000);
    // Row 999 carries LD, so the first 1000 rows are the ones kept.
    QCOMPARE(p->networks().at(0)->lastRow->firstCell->elemType(), int(ELEM_BITLOGICAL)); // row 999
    // The LD has no operand in the stream, so it reads back as LD:? in column 3.
    QCOMPARE(networkText(p->networks().at(1)), QStringLiteral(". . . LD:? . . . . . ."));
}

void tst_ladderstream::damagedPrograms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("first"); // network 0 afterwards
    // Builds one little-endian cell record field by field, with the given type, column and
    // down-link flag; type 1 gets code 51, type 193 gets 9651, and any other type gets 0.
    const auto record = [](qint32 type, qint32 column, bool down) {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << type << qint32(type == 1 ? 51 : type == 193 ? 9651 : 0);
        out << QString(QLatin1String("")) << QPoint(0, 0) << qint32(0) << column << down << false
            << qint32(0) << qint32(0) << QString(QLatin1String(""));
        return b;
    };
    // A bare qint32 row count with nothing after it.
    const auto count = [](qint32 n) {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out << n;
        return b;
    };
    const QString E = QStringLiteral(". . . . . . . . . .");
    // Only one record follows a huge row count; the reader must stop at the end of the data rather
    // than reserve space for the count.
    QTest::newRow("row count 2^31-1") << count(0x7fffffff) + record(3, 0, false) << E;
    QTest::newRow("row count 0") << count(0) + record(3, 0, false) << E;
    QTest::newRow("negative row count") << count(-4) << E;
    // A type-63 record in column 2 ends the section; the LD and the wire before it stay, and the
    // columns after it stay empty.
    QByteArray unknown = count(1) + record(1, 0, false) + record(2, 1, false) + record(63, 2, false);
    for (int c = 3; c < 10; ++c)
        unknown += record(2, c, false);
    QTest::newRow("a row head as a cell ends the section")
        << unknown << QStringLiteral("LD - . . . . . . . .");
    // Type 193 carries the same code as the coil built in damagedNetworks_data; it is placed in
    // column 0 and LD in column 9, and both are left out.
    QByteArray misplaced = count(1) + record(193, 0, false) + record(1, 1, false);
    for (int c = 2; c < 9; ++c)
        misplaced += record(2, c, false);
    misplaced += record(1, 9, false);
    QTest::newRow("cells against the placement rule stay out")
        << misplaced << QStringLiteral(". LD - - - - - - - .");
    // Every cell of a one-row network links down, but there is no row below to link to.
    QByteArray linkDown = count(1) + record(2, 0, true);
    for (int c = 1; c < 10; ++c)
        linkDown += record(3, c, true);
    QTest::newRow("links below the last row are dropped")
        << linkDown << QStringLiteral("- . . . . . . . . .");
    // Twenty records for two rows, all with down links: the first stores column 77, the one at c =
    // 10 stores column 4, and the rest store -5.
    QByteArray strayColumn = count(2) + record(2, 77, true);
    for (int c = 1; c < 20; ++c)
        strayColumn += record(3, c % 10 ? -5 : 4, true);
    QTest::newRow("stored columns out of range")
        << strayColumn << QStringLiteral("- . . . |. . . . . .\n. . . . . . . . . .");
}

void tst_ladderstream::damagedPrograms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, first);
    // Two networks, so damage in the first has a following network it could spill into.
    ProgramPtr p = newProgram(2);
    // The status is not checked here; only a whole grid and the text of network 0 are required.
    readInto(p.get(), bytes, QDataStream::LittleEndian);
    LADDER_VERIFY_GRID(p.get());
    QCOMPARE(networkText(p->networks().first()), first);
}

void tst_ladderstream::truncatedPrograms()
{
    ProgramPtr p = newProgram(3);
    QVERIFY(setProgramText(p.get(), QStringLiteral(
        "LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n. W>=:D0,K5 . . . . . . . MOV:K3,D2\n\n"
        "- - - - - - - - - TON:T3,K50\n\n"
        "LDP:M1 - - - - - - - - SET:Y001,K2")));
    for (Order o : {QDataStream::LittleEndian, QDataStream::BigEndian}) {
        const QByteArray whole = written(p.get(), o);
        // A cut every 7 bytes, in both byte orders; every prefix except the empty one must give a
        // non-Ok status and still leave a whole grid.
        for (int cut = 0; cut < whole.size(); cut += 7) {
            ProgramPtr back = newProgram(3);
            QVERIFY(readInto(back.get(), whole.left(cut), o) != QDataStream::Ok || cut == 0);
            LADDER_VERIFY_GRID(back.get());
        }
    }
}

void tst_ladderstream::damagedNetworks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("comment");
    // These streams keep the QDataStream default of big-endian, which is the order damagedNetworks
    // reads in.
    const auto stream = [](const std::function<void(QDataStream &)> &fill) {
        QByteArray b;
        QDataStream out(&b, QIODevice::WriteOnly);
        fill(out);
        return b;
    };
    // Records are written from these heap elements and deleted at the end, after every row's bytes
    // have been captured.
    NullElem *empty = new NullElem(QString(), 0, 0, nullptr);
    BitLogicalCoilOutput *coil = new BitLogicalCoilOutput(QStringLiteral("OUT"), 0, 0, nullptr, 9651);
    HLineElem *wire = new HLineElem(QString(), 0, 0, nullptr);
    // Writes a cell count and then that many records, putting at3, when given, in column 3 and
    // empty cells elsewhere.
    const auto row = [&](QDataStream &out, qint32 count, GraphIOElemBase *at3) {
        out << count;
        for (int c = 0; c < count; ++c)
            out << (c == 3 && at3 ? at3 : empty);
    };
    const QString E = QStringLiteral(". . . . . . . . . .");
    // The comment is read before the row count, so it survives a row count of 1001 that is not
    // followed by any rows.
    QTest::newRow("1001 rows") << stream([&](QDataStream &o) { o << QStringLiteral("c") << qint32(1001); })
                               << E << "c";
    QTest::newRow("no rows") << stream([&](QDataStream &o) { o << QStringLiteral("c") << qint32(0); })
                             << E << "c";
    QTest::newRow("row count 2^31-1") << stream([&](QDataStream &o) {
        o << QStringLiteral("c") << qint32(0x7fffffff); row(o, 10, nullptr); }) << E << "c";
    QTest::newRow("nine cells") << stream([&](QDataStream &o) {
        o << QString() << qint32(1); row(o, 9, wire); }) << E << "";
    QTest::newRow("eleven cells") << stream([&](QDataStream &o) {
        o << QString() << qint32(1); row(o, 11, wire); }) << E << "";
    // The first row is kept with its wire in column 3; the second row, with a negative count, ends
    // empty.
    QTest::newRow("a negative cell count") << stream([&](QDataStream &o) {
        o << QString() << qint32(2); row(o, 10, wire); o << qint32(-10); row(o, 10, nullptr); })
        << QStringLiteral(". . . - . . . . . .\n") + E << "";
    // A coil in column 3 of the second row leaves that row empty and the first row as it was.
    QTest::newRow("a coil in column 3") << stream([&](QDataStream &o) {
        o << QString() << qint32(2); row(o, 10, wire); row(o, 10, coil); })
        << QStringLiteral(". . . - . . . . . .\n") + E << "";
    QTest::newRow("a row head in a row") << stream([&](QDataStream &o) {
        o << QString() << qint32(1); o << qint32(10);
        for (int c = 0; c < 10; ++c) {
            // A hand-written type-63 record stands in column 5 of a row of wires.
            if (c == 5)
                o << qint32(63) << qint32(0) << QString() << QPoint() << qint32(0) << qint32(0)
                  << false << false << qint32(0) << qint32(0) << QString();
            else
                o << static_cast<GraphIOElemBase *>(wire);
        }
    }) << E << "";
    delete empty;
    delete coil;
    delete wire;
}

void tst_ladderstream::damagedNetworks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, after);
    QFETCH(QString, comment);
    LadNetworkNode net(20, 40, nullptr, 0);
    // Every damaged case must end with a non-Ok status, yet leave a fault-free network with the
    // expected text and comment.
    QVERIFY(readInto(&net, bytes, QDataStream::BigEndian) != QDataStream::Ok);
    QCOMPARE(networkFaults(&net), QString());
    QCOMPARE(networkText(&net), after);
    QCOMPARE(net.comment, comment);
}

void tst_ladderstream::truncatedNetworks()
{
    ProgramPtr p = newProgram();
    LadNetworkNode *net = p->networks().at(1);
    QVERIFY(setNetworkText(p.get(), net, QStringLiteral(
        "LD:X000 |LDI:X001 - - - - - - - OUT:Y000\n. |W>=:D0,K5 . . . . . . . MOV:K3,D2\n"
        ". LD:M0 . . . . . . . .")));
    p->setNetworkComment(QStringLiteral("note"), net);
    for (Order o : {QDataStream::LittleEndian, QDataStream::BigEndian}) {
        const QByteArray whole = written(net, o);
        // A cut every 5 bytes; even an empty prefix must fail, since a network record starts with
        // its comment and row count.
        for (int cut = 0; cut < whole.size(); cut += 5) {
            // Each cut reads into a new network at (20, 0) with index 1.
            LadNetworkNode back(20, 0, nullptr, 1);
            QVERIFY(readInto(&back, whole.left(cut), o) != QDataStream::Ok);
            QCOMPARE(networkFaults(&back), QString());
        }
    }
}

// QTEST_MAIN supplies main() and runs the private slots in their declared order; the moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_ladderstream)
#include "tst_ladderstream.moc"
