// The operand comment and use table: the counting rule and its release, stored rows, comments
// from the operand dialog, the rebuild from the programs, and the table's stream form.

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

#include "app/MainWindow.h"
#include "common/SystemRegisterNotes.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/OperandUses.h"
#include "ladder/ZelPLCLadder.h"
#include "project/CommentTable.h"
#include "support/EditorFixture.h"
#include "tools/ElemCommentTable.h"

using namespace ladder_test;

namespace {

// Builds an operand of a register kind, number and byte width; 2 is the ordinary width and 4 the
// wide one.
stGraphIOElemVar op(ePLCRegType kind, qint32 number, qint32 width = 2)
{
    stGraphIOElemVar v;
    v.eRegType = kind;
    v.nAddr = number;
    v.nWidth = quint32(width);
    return v;
}

// Operands written "D100", "D100w" (4 bytes wide), "K5", "H1", "-" (unset), "M3", "CV200".
QVector<stGraphIOElemVar> ops(const QString &text)
{
    // Longer prefixes come before their one-letter heads, so "CV200" matches CV and not C, and
    // "TV" matches TV and not T; the first match wins.
    static const QList<QPair<QString, ePLCRegType>> kinds{
        {"CV", REG_CV}, {"TV", REG_TV}, {"D", REG_D}, {"M", REG_M}, {"X", REG_X}, {"Y", REG_Y},
        {"K", REG_K}, {"H", REG_H}, {"S", REG_S}, {"V", REG_V}, {"C", REG_C}, {"T", REG_T}};
    QVector<stGraphIOElemVar> out;
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A lone "-" yields an unset operand with number 0.
        if (word == QLatin1String("-")) {
            out << op(REG_NONE, 0);
            continue;
        }
        // The trailing w is stripped before the prefix is matched; a word matching no prefix adds
        // nothing.
        const bool wide = word.endsWith(QLatin1Char('w'));
        if (wide)
            word.chop(1);
        for (const auto &k : kinds) {
            if (word.startsWith(k.first)) {
                // The number goes in as a full int, so the tests can give addresses beyond 16
                // bits, such as D65537.
                out << op(k.second, word.mid(k.first.size()).toInt(), wide ? 4 : 2);
                break;
            }
        }
    }
    return out;
}

// "kind:addr=count[w]['comment'] ...; kind:..." — w marks the 32-bit flag.
QString tableText(const QVector<ElemCommentGroup> &table)
{
    // Groups print in the table's order and rows in their stored order, so a comparison checks
    // ordering too. The kind prints as its number: in the expected strings D is 40000, M 30000, X
    // 0, Y 10000 and CV 60000.
    QStringList groups;
    for (const ElemCommentGroup &g : table) {
        QStringList rows;
        for (const ElemCommentEntry &r : g.rows) {
            QString t = QStringLiteral("%1=%2").arg(r.address).arg(r.useCount);
            if (r.is32Bit)
                t += QLatin1Char('w');
            if (!r.comment.isEmpty())
                t += QLatin1Char('\'') + r.comment + QLatin1Char('\'');
            rows << t;
        }
        groups << QString::number(g.kind) + QLatin1Char(':') + rows.join(QLatin1Char(' '));
    }
    return groups.join(QStringLiteral("; "));
}

// The row has no 32-bit flag, and its count defaults to 0, as for a note no program uses.
ElemCommentEntry row(quint16 address, const QString &comment, quint16 count = 0)
{
    ElemCommentEntry r;
    r.address = address;
    r.comment = comment;
    r.useCount = count;
    return r;
}

// A small stand-in for the built-in notes: D8000 and D8002, M8000.
QVector<ElemCommentGroup> systemNotes()
{
    // D comes first and M second, the group order the expected strings of the notes cases rely on.
    return {ElemCommentGroup{REG_D, {row(8000, "扫描时间"), row(8002, "看门狗")}},
            ElemCommentGroup{REG_M, {row(8000, "运行")}}};
}

// One network of program text: a load of X000, eight empty cells, then the given output
// instruction.
QString rung(const QString &output)
{
    return QStringLiteral("LD:X000 - - - - - - - - ") + output;
}

} // namespace

// Each rule is run on a local table through the free functions and again on the project table
// through the canvas and main window, and both must print alike.
class TestCommentTable : public QObject
{
    Q_OBJECT

private slots:
    // The built-in notes are swapped for the small set for the whole run, so the expected tables
    // stay short.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        m_savedNotes = g_systemRegNotes;
        g_systemRegNotes = systemNotes();
    }

    void cleanupTestCase() { g_systemRegNotes = m_savedNotes; }

    // Each test starts from an empty project table; cleanup also resets the fixture, so programs
    // opened by one test do not feed another's rebuild.
    void init() { g_elemCommentTable.clear(); }

    void cleanup()
    {
        m_fix.reset();
        g_elemCommentTable.clear();
    }

    // Steps "+ operands" count, "- operands" release, in order, on a table starting as given.
    void counting_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("table");

        QTest::newRow("two uses of D100, released one by one")
            << "" << QStringList{"+D100", "+D100", "-D100"} << "40000:100=1";
        QTest::newRow("released to 0 keeps the row")
            << "" << QStringList{"+D100 D100", "-D100", "-D100"} << "40000:100=0";
        // Releasing one use three times leaves 0; the count does not wrap around.
        QTest::newRow("a count never goes below 0")
            << "" << QStringList{"+D100", "-D100 D100 D100"} << "40000:100=0";
        QTest::newRow("rows in number order") << "" << QStringList{"+D300 D100 D200"}
            << "40000:100=1 200=1 300=1";
        QTest::newRow("one call counts in its order")
            << "" << QStringList{"+D5 D5 D4"} << "40000:4=1 5=2";
        // Counted rows go in number order among the note rows, and X, a kind with no group yet,
        // gets a group after D and M.
        QTest::newRow("new kind after the notes") << "notes" << QStringList{"+M3 D100 X1"}
            << "40000:100=1 8000=0'扫描时间' 8002=0'看门狗'; 30000:3=1 8000=0'运行'; 0:1=1";
        // K and H are constants and "-" is unset; none of them gets a row when counted or
        // released.
        QTest::newRow("constants and unset leave the table")
            << "" << QStringList{"+K5 H1 -", "-K5 H1 -"} << "";
        // Releasing the unset operand, which carries number 0, must leave D0's row alone.
        QTest::newRow("unset released with a row of its number")
            << "" << QStringList{"+D0", "-- "} << "40000:0=1";
        // Once a row is 32-bit, a later 16-bit use keeps the flag; the next case shows that a wide
        // use does not set the flag on a 16-bit row.
        QTest::newRow("32-bit flag kept when counted as 16-bit")
            << "" << QStringList{"+D100w", "+D100"} << "40000:100=2w";
        QTest::newRow("16-bit first stays 16-bit") << "" << QStringList{"+D100", "+D100w"}
            << "40000:100=2";
        // Releasing an operand that has no row creates none, and it leaves the other rows alone.
        QTest::newRow("release without a row") << "" << QStringList{"+D1", "-D2 M1"} << "40000:1=1";
        // The row goes into the existing D group that has no rows, not into a second D group.
        QTest::newRow("a group without rows receives the row") << "emptyD"
            << QStringList{"+D7"} << "40000:7=1";
        // 65537 is 0x10001, so keeping the low 16 bits gives row 1.
        QTest::newRow("number kept in 16 bits") << "" << QStringList{"+D65537"} << "40000:1=1";
    }

    void counting()
    {
        QFETCH(QString, start);
        QFETCH(QStringList, steps);
        QFETCH(QString, table);
        QVector<ElemCommentGroup> t;
        if (start == QLatin1String("notes"))
            t = systemNotes();
        else if (start == QLatin1String("emptyD"))
            t = {ElemCommentGroup{REG_D, {}}};
        for (const QString &step : steps) {
            // mid(1) strips the leading + or - and leaves the operand words.
            const QVector<stGraphIOElemVar> operands = ops(step.mid(1));
            if (step.startsWith(QLatin1Char('+')))
                addOperandUsesTo(t, operands);
            else
                releaseOperandUsesIn(t, operands);
        }
        QCOMPARE(tableText(t), table);
        // The table must pass its own consistency check after every case; an empty text means no
        // fault.
        QCOMPARE(commentTableFault(t), QString());

        // The canvas and the window apply the same rule to the project's table.
        g_elemCommentTable = start == QLatin1String("notes") ? systemNotes()
            : start == QLatin1String("emptyD") ? QVector<ElemCommentGroup>{{REG_D, {}}}
                                                : QVector<ElemCommentGroup>();
        QString error;
        QVERIFY2(m_fix.openProgram(PLCPRG_MAIN, QString(), QSize(1200, 800), &error),
                 qPrintable(error));
        QPaintrArea *canvas = m_fix.canvas();
        // viaWindow starts as a copy of the project table and is counted through the window's
        // addUsesToTable, while the canvas works on g_elemCommentTable itself.
        QVector<ElemCommentGroup> viaWindow = g_elemCommentTable;
        for (const QString &step : steps) {
            const QVector<stGraphIOElemVar> operands = ops(step.mid(1));
            if (step.startsWith(QLatin1Char('+'))) {
                canvas->addElementUses(operands);
                m_fix.main()->addUsesToTable(operands, viaWindow);
            } else {
                canvas->removeElementUses(operands);
                // On the window side, release goes through the free function.
                releaseOperandUsesIn(viaWindow, operands);
            }
        }
        QCOMPARE(tableText(g_elemCommentTable), table);
        QCOMPARE(tableText(viaWindow), table);
    }

    // A row released down to 0 is kept with its comment; only the count drops.
    void releaseKeepsTheComment()
    {
        addOperandUses(ops("D100 D100"));
        m_fix.main()->storeOperandComments({QStringLiteral("速度")}, ops("D100"));
        releaseOperandUses(ops("D100 D100"));
        QCOMPARE(tableText(g_elemCommentTable), QStringLiteral("40000:100=0'速度'"));
    }

    void writeVec_data()
    {
        QTest::addColumn<QStringList>("rows"); // "kind address comment count"
        QTest::addColumn<QString>("table");
        QTest::newRow("sorted places and a new group")
            << QStringList{"40000 30 c 1", "40000 10 a 2", "40000 20 b 1", "30000 5 m 1"}
            << "40000:10=2'a' 20=1'b' 30=1'c'; 30000:5=1'm'";
        // A row of the unset kind is refused and the table stays empty.
        QTest::newRow("unset kind refused") << QStringList{"48201 1 x 1"} << "";
        // A row with no uses is dropped for an ordinary register, and the following row still goes
        // in.
        QTest::newRow("use count 0 refused") << QStringList{"40000 1 x 0", "40000 2 y 3"}
            << "40000:2=3'y'";
        // With 0 uses, D8002 keeps its comment while M8001 does not come in.
        QTest::newRow("a system register's comment kept without uses")
            << QStringList{"40000 8002 mine 0", "30000 8001 other 0"} << "40000:8002=0'mine'";
        // A second write to an existing address leaves the first comment and count in place.
        QTest::newRow("an existing row stays") << QStringList{"40000 1 old 2", "40000 1 new 5"}
            << "40000:1=2'old'";
        // 65535, the largest 16-bit address, is appended after the last row.
        QTest::newRow("after the last row") << QStringList{"40000 1 a 1", "40000 65535 z 1"}
            << "40000:1=1'a' 65535=1'z'";
    }

    void writeVec()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, table);
        for (const QString &r : rows) {
            const QStringList f = r.split(QLatin1Char(' '));
            // The fields are kind, address, comment and count, split on spaces, so a comment in
            // this data is a single word.
            m_fix.main()->writeVec(quint16(f[0].toUInt()), ushort(f[1].toUInt()), f[2],
                                   ushort(f[3].toUInt()));
        }
        QCOMPARE(tableText(g_elemCommentTable), table);
    }

    void storeAndFindComments_data()
    {
        QTest::addColumn<QStringList>("comments");
        QTest::addColumn<QString>("operands");
        QTest::addColumn<QString>("table");
        const QString start = QStringLiteral("D1 D2 M3");
        QTest::newRow("each row its comment") << QStringList{"a", "b", "c"} << "D1 D2 M3"
            << "40000:1=1'a' 2=1'b'; 30000:3=1'c'";
        // Comments pair with operands by index: "a" belongs to D9, which has no row, so it is
        // lost, and "b" goes to M3.
        QTest::newRow("no row: comment dropped") << QStringList{"a", "b"} << "D9 M3"
            << "40000:1=1 2=1; 30000:3=1'b'";
        // K2 uses up comment "k" without storing it, and D2 still takes "b" at index 1.
        QTest::newRow("constants skipped by index") << QStringList{"k", "b"} << "K2 D2"
            << "40000:1=1 2=1'b'; 30000:3=1";
        QTest::newRow("fewer comments than operands") << QStringList{"a"} << "D1 D2"
            << "40000:1=1'a' 2=1; 30000:3=1";
        QTest::newRow("no comments") << QStringList{} << "D1" << "40000:1=1 2=1; 30000:3=1";
        // Unlike counting, the store does not place D65537's comment on row 1.
        QTest::newRow("number beyond 16 bits") << QStringList{"x"} << "D65537"
            << "40000:1=1 2=1; 30000:3=1";
    }

    void storeAndFindComments()
    {
        QFETCH(QStringList, comments);
        QFETCH(QString, operands);
        QFETCH(QString, table);
        // Every case starts with D1, D2 and M3 counted once, so there are rows to receive
        // comments.
        addOperandUses(ops("D1 D2 M3"));
        m_fix.main()->storeOperandComments(QVector<QString>(comments.begin(), comments.end()),
                                           ops(operands));
        QCOMPARE(tableText(g_elemCommentTable), table);

        // findElemComment reads back what was stored; without a row the text stays.
        for (const stGraphIOElemVar &o : ops(operands)) {
            // findElemComment must agree with commentRowOf: it gives the row's comment, or leaves
            // the text alone where there is no row (D9, K2).
            QString text = QStringLiteral("unchanged");
            m_fix.main()->findElemComment(&o, &text);
            const ElemCommentEntry *r = commentRowOf(g_elemCommentTable, o.eRegType, o.nAddr);
            QCOMPARE(text, r ? r->comment : QStringLiteral("unchanged"));
        }
    }

    // The row found for a comment is the table's own, also while a copy of the table lives
    // (the use list keeps one after a query): the comment goes into the table, the copy keeps
    // what it had.
    void commentWhileACopyLives()
    {
        addOperandUses(ops("D100 M3"));
        // The copy shares its data with the table until one of them is written, so neither write
        // below may show up in kept.
        const QVector<ElemCommentGroup> kept = g_elemCommentTable;
        m_fix.main()->storeOperandComments({QStringLiteral("速度")}, ops("D100"));
        QCOMPARE(tableText(g_elemCommentTable), QStringLiteral("40000:100=1'速度'; 30000:3=1"));
        QCOMPARE(tableText(kept), QStringLiteral("40000:100=1; 30000:3=1"));
        ElemCommentEntry *row = commentRowOf(g_elemCommentTable, REG_M, 3);
        QVERIFY(row);
        row->comment = QStringLiteral("m");
        QCOMPARE(tableText(g_elemCommentTable), QStringLiteral("40000:100=1'速度'; 30000:3=1'm'"));
        QCOMPARE(tableText(kept), QStringLiteral("40000:100=1; 30000:3=1"));
    }

    // With no rows at all, storing adds none; comments only attach to counted rows.
    void storeIntoAnEmptyTable()
    {
        m_fix.main()->storeOperandComments({QStringLiteral("a")}, ops("D1"));
        QVERIFY(g_elemCommentTable.isEmpty());
    }

    void rebuildFromPrograms()
    {
        // Main: a MOV of D300 into D100, a network with M5 and Y001, and one loading X002. The
        // subroutine adds D100 and D8002 in a MOVD, and sets M5.
        const QString mainText = rung(QStringLiteral("MOV:D300,D100")) + QStringLiteral("\n\n")
            + QStringLiteral("|LD:M5 - - - - - - - - OUT:Y001\n")
            + QStringLiteral("LD:X002 . . . . . . . . .");
        const QString subText = rung(QStringLiteral("MOVD:D100,D8002")) + QStringLiteral("\n\n")
            + rung(QStringLiteral("OUT:M5"));
        QString error;
        QVERIFY2(m_fix.openProgram(PLCPRG_MAIN, mainText, QSize(1200, 800), &error),
                 qPrintable(error));
        QVERIFY2(m_fix.openProgram(PLCPRG_SUBROUTINE, subText, QSize(1200, 800), &error), qPrintable(error));

        // The old table: a stale count, a comment on D100 and on an address no program uses
        // (D7), a system note the user cleared (D8000) and one the user rewrote (D8002).
        g_elemCommentTable = systemNotes();
        g_elemCommentTable[0].rows[0].comment.clear();
        g_elemCommentTable[0].rows[1].comment = QStringLiteral("mine");
        insertStoredRow(g_elemCommentTable, REG_D, 100, QStringLiteral("速度"), 9);
        insertStoredRow(g_elemCommentTable, REG_D, 7, QStringLiteral("gone"), 1);
        // X2 is stored without a comment, and the rebuild recounts it from the program's X002.
        insertStoredRow(g_elemCommentTable, REG_X, 2, QString(), 1);

        m_fix.main()->rebuildCommentTables();
        // D100 is recounted to 2 (one use in each program) and keeps its comment. Stale D7 is
        // gone, and cleared D8000 gets its note back while the rewritten D8002 keeps "mine". X000
        // opens three rungs, and M5 is read in main and set in the subroutine.
        QCOMPARE(tableText(g_elemCommentTable),
                 QStringLiteral("40000:100=2'速度' 300=1 8000=0'扫描时间' 8002=1'mine'; "
                                "30000:5=2 8000=0'运行'; 0:0=3 2=1; 10000:1=1"));
        QCOMPARE(commentTableFault(g_elemCommentTable), QString());
    }

    void streamRoundTrip()
    {
        QVector<ElemCommentGroup> table = systemNotes();
        // D5 is counted twice, once wide, and X3 and CV200w once each.
        addOperandUsesTo(table, ops("D5 D5w X3 CV200w"));
        // rows[0] is D5, since 5 sorts before the note rows at 8000 and 8002.
        table[0].rows[0].comment = QStringLiteral("五");
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            // The reader below must use the same version and byte order that the writer was given.
            out.setVersion(QDataStream::Qt_4_6);
            out.setByteOrder(QDataStream::LittleEndian);
            writeCommentTable(out, table);
        }
        // Group count, then the first group's row count and first row {kind, address, "五", 1}.
        QCOMPARE(bytes.left(20).toHex(' '),
                 QByteArray("04 00 00 00 03 00 00 00 40 9c 05 00 02 00 00 00 94 4e 02 00"));
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_6);
        in.setByteOrder(QDataStream::LittleEndian);
        QVector<ElemCommentGroup> back;
        // Read rows go through insertStoredRow, the same insertion a stored table uses.
        QVERIFY(readCommentTable(in, [&](quint16 k, quint16 a, const QString &c, quint16 n) {
            insertStoredRow(back, k, a, c, n);
        }));
        // atEnd shows the reader took exactly what was written, no more and no less.
        QVERIFY(in.atEnd());
        // Flags are not stored; rows with use count 0 come back only for system registers.
        QCOMPARE(tableText(back), QStringLiteral("40000:5=2'五' 8000=0'扫描时间' 8002=0'看门狗'; "
                                                 "30000:8000=0'运行'; 0:3=1; 60000:200=1"));
    }

    void damagedStreamsEndCleanly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("rows");
        // A whole stream of one group holding one row; each shorter prefix of it below must fail.
        const QByteArray oneRow = QByteArray::fromHex("01000000" "01000000"
                                                      "409c" "0500" "ffffffff" "0100");
        QTest::newRow("intact") << oneRow << 1;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("negative group count") << QByteArray::fromHex("ffffffff") << 0;
        // A count larger than the remaining bytes could hold must end with no rows and false.
        QTest::newRow("huge group count") << QByteArray::fromHex("ffffff7f01000000") << 0;
        QTest::newRow("negative row count") << QByteArray::fromHex("01000000feffffff") << 0;
        QTest::newRow("huge row count")
            << QByteArray::fromHex("0100000000000010409c0500ffffffff0100") << 0;
        QTest::newRow("string longer than the rest")
            << QByteArray::fromHex("0100000001000000409c0500ffffff7f0100") << 0;
        // Every cut from 1 byte to one short of the whole fails and hands over no row, including
        // cuts inside the row's last field.
        for (int cut = 1; cut < oneRow.size(); ++cut)
            QTest::addRow("cut at %d", cut) << oneRow.left(cut) << 0;
    }

    void damagedStreamsEndCleanly()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, rows);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_6);
        in.setByteOrder(QDataStream::LittleEndian);
        int got = 0;
        const bool ok = readCommentTable(
            in, [&](quint16, quint16, const QString &, quint16) { ++got; });
        QCOMPARE(got, rows);
        // ok is true only for the intact stream, so a damaged one returns false and delivers
        // nothing to the callback.
        QCOMPARE(ok, rows == 1);
    }

    void readCommentSections()
    {
        QString error;
        const QString net = rung(QStringLiteral("OUT:Y000"));
        QVERIFY2(m_fix.openProgram(PLCPRG_MAIN, net + "\n\n" + net + "\n\n" + net,
                                   QSize(1200, 800), &error),
                 qPrintable(error));
        ZelPLCLadder *program = m_fix.program();
        // The three rungs joined by blank lines must open as three networks, one comment slot
        // each.
        const int networks = program->networks().size();
        QCOMPARE(networks, 3);
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_6);
            out.setByteOrder(QDataStream::LittleEndian);
            // The section is written as the program comment after index 0, then one indexed
            // comment per network, then the operand table.
            out << qint32(0) << QStringLiteral("程序注释");
            for (int i = 0; i < networks; ++i)
                out << qint32(i) << QStringLiteral("net %1").arg(i);
            writeCommentTable(out, {ElemCommentGroup{REG_D, {row(100, "x", 2), row(4, "z", 0)}}});
        }
        // The stale D1 row shows that reading replaces the project table.
        g_elemCommentTable = {ElemCommentGroup{REG_D, {row(1, "stale", 1)}}};
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_6);
        in.setByteOrder(QDataStream::LittleEndian);
        m_fix.main()->readCommentSections(in);
        QCOMPARE(program->comment, QStringLiteral("程序注释"));
        QCOMPARE(program->networks().at(2)->comment, QStringLiteral("net 2"));
        // The stale row and D4, which has no uses, are gone, and the built-in notes are merged
        // back in beside D100.
        QCOMPARE(tableText(g_elemCommentTable),
                 QStringLiteral("40000:100=2'x' 8000=0'扫描时间' 8002=0'看门狗'; 30000:8000=0'运行'"));
    }

private:
    // Shared editor fixture; programs opened through it are reset in cleanup.
    EditorFixture m_fix;
    // The notes in effect before initTestCase, put back by cleanupTestCase.
    QVector<ElemCommentGroup> m_savedNotes;
};

QTEST_MAIN(TestCommentTable)
#include "tst_commenttable.moc"
