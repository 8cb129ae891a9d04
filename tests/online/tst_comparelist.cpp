// The program compare: two code images built by hand, compared program by program and network
// by network, with the lock step's edge cases, the program pairing by position, one-sided
// programs, the fields that take part in instruction equality, and images whose counts reach
// past their lists (read back from truncated streams, too).

#include <QtTest>

#include "CompareImages.h"
#include "common/CodeImageStream.h"
#include "support/LadderFixture.h"

using namespace compare_images;

// Registering stCodeImage with the meta-type system lets build_data and truncatedLists_data carry
// whole PC and FW images as QTest data columns.
Q_DECLARE_METATYPE(stCodeImage)

namespace {

// Single instructions shared by the data rows: ldX0, andX1 and outY0 form the first network of
// twoNetworks, ldX2 and outY1 the second, and andX5 serves only as an inserted instruction that
// the other side lacks.
const stCodeInstr ldX0 = instr(LD, {op(REG_X, 0)});
const stCodeInstr ldX2 = instr(LD, {op(REG_X, 2)});
const stCodeInstr andX1 = instr(AND, {op(REG_X, 1)});
const stCodeInstr andX5 = instr(AND, {op(REG_X, 5)});
const stCodeInstr outY0 = instr(OUT, {op(REG_Y, 0)});
const stCodeInstr outY1 = instr(OUT, {op(REG_Y, 1)});

// Main code of two networks, each framed by a network start and end marker: 3 + 2 instructions
// plus 4 markers, so 9 instructions in all.
QVector<stCodeInstr> twoNetworks()
{
    return program({{ldX0, andX1, outY0}, {ldX2, outY1}});
}

// Subroutines 10 and 12 on the PC side; 10, 11 and 12 on the FW side, each with a network
// of its own output.
stCodeInstr outM(int n) { return instr(OUT, {op(REG_M, n)}); }

} // namespace

// Each test fills the PC image g_codeImage and the FW image g_plcCodeImage, runs buildCompareList
// and reads g_compareRows. Expected rows are compared as rowText strings, where a line's state 0
// means both sides differ, 1 means PC only and 2 means FW only, with "-" for the absent side.
class TestCompareList : public QObject
{
    Q_OBJECT

private slots:
    // The ladder state is reset and the opcode map built once for the whole run, ahead of every
    // test that turns rows into mnemonic text.
    void initTestCase()
    {
        ladder_test::resetLadderState();
        buildOpcodeMap();
    }
    // The three globals that buildCompareList reads and writes are cleared, so no data row sees
    // the images or rows of the previous one.
    void cleanup()
    {
        g_codeImage = stCodeImage();
        g_plcCodeImage = stCodeImage();
        g_compareRows.clear();
    }

    void build_data();
    void build();
    void sameOrderItemFields_data();
    void sameOrderItemFields();
    void names_data();
    void names();
    void truncatedLists_data();
    void truncatedLists();
    void truncatedStreams();
    void rebuildReplacesRows();
};

void TestCompareList::build_data()
{
    QTest::addColumn<stCodeImage>("pc");
    QTest::addColumn<stCodeImage>("fw");
    QTest::addColumn<QStringList>("rows");

    // Identical images give no row at all, because matching lines are never reported.
    QTest::newRow("identical") << image(twoNetworks()) << image(twoNetworks()) << QStringList();

    // The FW side's extra network 1 is reported line by line as FW only (state 2), with ids 0, 1
    // and 2 following its instructions, and "-" on the PC side.
    QTest::newRow("fw one network more at the end")
        << image(program({{ldX0, outY0}})) << image(program({{ldX0, outY0}, {ldX2, andX1, outY1}}))
        << QStringList{"g0 0'main'/0'main' n1 0:2:-|LD X002 1:2:-|AND X001 2:2:-|OUT Y001"};

    // From the inserted AND X5 on, each PC instruction meets the FW one after its own
    // counterpart; the last PC instruction is alone while the FW side waits at its end.
    QTest::newRow("pc inserts in the middle of a network")
        << image(program({{ldX0, andX5, andX1, outY0}, {ldX2, outY1}})) << image(twoNetworks())
        << QStringList{"g0 0'main'/0'main' n0 1:0:AND X005|AND X001 2:0:AND X001|OUT Y000 3:1:OUT Y000|-"};

    QTest::newRow("fw inserts, the pc side waits")
        << image(twoNetworks()) << image(program({{ldX0, andX1, outY0, outY1}, {ldX2, outY1}}))
        << QStringList{"g0 0'main'/0'main' n0 3:2:-|OUT Y001"};

    QTest::newRow("differences in two networks")
        << image(twoNetworks()) << image(program({{ldX2, andX1, outY0}, {ldX2, outY0}}))
        << QStringList{"g0 0'main'/0'main' n0 0:0:LD X000|LD X002", "g0 0'main'/0'main' n1 1:0:OUT Y001|OUT Y000"};

    // An extra empty network on the PC side has no instructions to report, so no row appears.
    QTest::newRow("pc network more, an empty one")
        << image(program({{ldX0, outY0}, {}})) << image(program({{ldX0, outY0}})) << QStringList();

    {
        // Pairing goes by table position, not by number. PC 10 meets FW 10 (equal, no row), PC 12
        // meets FW 11, and FW 12 is left alone with number 0 and an empty name on the PC side. Its
        // empty second network still yields a row, with no lines.
        stCodeImage pc = image(twoNetworks());
        stCodeImage fw = image(twoNetworks());
        addProgram(pc, 10, "S10", program({{outM(10)}}));
        addProgram(pc, 12, "S12", program({{outM(12)}}));
        addProgram(fw, 10, "S10", program({{outM(10)}}));
        addProgram(fw, 11, "S11", program({{outM(11)}}));
        addProgram(fw, 12, "S12", program({{outM(12), outM(13)}, {}}));
        QTest::newRow("subroutines pair by position")
            << pc << fw
            << QStringList{"g1 12'S12'/11'S11' n0 0:0:OUT M12|OUT M11",
                           "g1 0''/12'S12' n0 1:2:-|OUT M12 2:2:-|OUT M13", "g1 0''/12'S12' n1"};
    }
    {
        stCodeImage pc = image(twoNetworks());
        stCodeImage fw = image(twoNetworks());
        // The appended OUT M2 sits after the last network end. The expected row shows only OUT M1,
        // so code outside a network frame is not compared.
        addProgram(pc, 11, "S11", program({{outM(1)}}) + QVector<stCodeInstr>{outM(2)}); // a tail is dropped
        QTest::newRow("pc only subroutine") << pc << fw << QStringList{"g1 11'S11'/0'' n0 1:1:OUT M1|-"};
    }
    {
        stCodeImage pc = image(twoNetworks());
        stCodeImage fw = image(twoNetworks());
        // Programs numbered 100 and 200 up fall into group 2 and are paired by position across
        // both kinds: INT0 against PID0, and PID1 alone. The two S programs match and give no row.
        addProgram(pc, 10, "S", program({{outM(1)}}));
        addProgram(pc, 100, "INT0", program({{outM(100)}}));
        addProgram(fw, 10, "S", program({{outM(1)}}));
        addProgram(fw, 200, "PID0", program({{outM(200)}}));
        addProgram(fw, 201, "PID1", program({{outM(201)}}));
        QTest::newRow("interrupt against pid, one pid more")
            << pc << fw
            << QStringList{"g2 100'INT0'/200'PID0' n0 0:0:OUT M100|OUT M200", "g2 0''/201'PID1' n0 1:2:-|OUT M201"};
    }
    {
        stCodeImage pc = image(twoNetworks());
        // A one-sided program with two networks gives one PC-only row per network.
        addProgram(pc, 100, "INT0", program({{outM(100)}, {outM(101)}}));
        QTest::newRow("pc only interrupt")
            << pc << image(twoNetworks())
            << QStringList{"g2 100'INT0'/0'' n0 1:1:OUT M100|-", "g2 100'INT0'/0'' n1 1:1:OUT M101|-"};
    }
    // Default images hold no code, so there is nothing to report. Against an empty FW image, the
    // PC main program is shown with FW number 0 and an empty name.
    QTest::newRow("both empty") << stCodeImage() << stCodeImage() << QStringList();
    QTest::newRow("fw empty")
        << image(program({{ldX0}})) << stCodeImage() << QStringList{"g0 0'main'/0'' n0 0:1:LD X000|-"};
    // Not well formed: the PC list ends without its network end; the FW end meets its LD.
    QTest::newRow("pc without network end")
        << image({instr(OPCODE_NETWORK_START), ldX0}) << image(program({{}}))
        << QStringList{"g0 0'main'/0'main' n0 0:0:LD X000|"};
}

// Same columns as truncatedLists_data, which reuses this body. The images are placed in the
// globals before the build, and afterwards the build is checked not to have written back into
// them.
void TestCompareList::build()
{
    QFETCH(stCodeImage, pc);
    QFETCH(stCodeImage, fw);
    QFETCH(QStringList, rows);
    g_codeImage = pc;
    g_plcCodeImage = fw;
    buildCompareList();
    QCOMPARE(rowTexts(), rows);
    // Neither image is changed.
    QCOMPARE(g_codeImage, pc);
    QCOMPARE(g_plcCodeImage, fw);
    // Every line's absent side is the empty record.
    for (const stCompareRow &row : g_compareRows) {
        for (const stCompareLine &l : row.lines) {
            // An absent side carries the OPCODE_NO_IL_FORM record, which itemText prints as "-".
            if (l.state == COMPARE_PC_ONLY)
                QCOMPARE(int(l.fwOrder.opcode), int(OPCODE_NO_IL_FORM));
            if (l.state == COMPARE_FW_ONLY)
                QCOMPARE(int(l.pcOrder.opcode), int(OPCODE_NO_IL_FORM));
            // Lines where both sides match are never kept in a row.
            QVERIFY(l.state != COMPARE_BOTH);
        }
    }
}

// Only the operand's kind, number, index kind and index number, along with the opcode and the
// operand count, decide instruction equality. Bit number, Kn digits, width, value bytes, float and
// unsigned flags and the variable name are ignored.
void TestCompareList::sameOrderItemFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("equal");
    QTest::newRow("bit number") << "bit" << true;
    QTest::newRow("Kn digits") << "kn" << true;
    QTest::newRow("width") << "width" << true;
    QTest::newRow("value bytes") << "value" << true;
    QTest::newRow("float and unsigned") << "flags" << true;
    QTest::newRow("variable name") << "name" << true;
    QTest::newRow("kind") << "kind" << false;
    QTest::newRow("number") << "number" << false;
    QTest::newRow("index kind") << "indexKind" << false;
    QTest::newRow("index number") << "indexNo" << false;
    QTest::newRow("opcode") << "opcode" << false;
    QTest::newRow("operand count") << "count" << false;
}

void TestCompareList::sameOrderItemFields()
{
    QFETCH(QString, field);
    QFETCH(bool, equal);
    // Item a is LD on D100 bit 3 indexed by V1, plus the constant K5. Item b is a copy with one
    // field of its first operand, or of the item itself, changed.
    stOrderItem a;
    a.opcode = LD;
    stGraphIOElemVar d = op(REG_D, 100);
    d.nBit = 3;
    d.eIndexType = REG_V;
    d.nIndexNo = 1;
    a.operands = {d, op(REG_K, 5)};
    stOrderItem b = a;
    stGraphIOElemVar &o = b.operands[0];
    if (field == "bit")
        o.nBit = 5;
    else if (field == "kn")
        o.nBitCount = 4;
    else if (field == "width")
        o.nWidth = 4;
    else if (field == "value")
        o.vecValue = {1, 2};
    else if (field == "flags")
        o.bFloat = o.bUnsigned = true;
    else if (field == "name")
        o.strVarName = QStringLiteral("speed");
    else if (field == "kind")
        o.eRegType = REG_M;
    else if (field == "number")
        o.nAddr = 101;
    else if (field == "indexKind")
        o.eIndexType = REG_Z;
    else if (field == "indexNo")
        o.nIndexNo = 2;
    else if (field == "opcode")
        b.opcode = AND;
    else if (field == "count")
        b.operands.removeLast();
    // Equality is checked in both orders, so it must not depend on which side is the PC's.
    QCOMPARE(sameOrderItem(a, b), equal);
    QCOMPARE(sameOrderItem(b, a), equal);
}

// A name that fills all 36 bytes without a terminating zero must still read back as all 36
// characters, and an empty field as an empty name.
void TestCompareList::names_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("name");
    QTest::newRow("ascii") << QByteArray("Main") << "Main";
    QTest::newRow("utf-8") << QString::fromUtf8("主程序").toUtf8() << QString::fromUtf8("主程序");
    QTest::newRow("36 bytes, no zero") << QByteArray(36, 'a') << QString(36, 'a');
    QTest::newRow("empty") << QByteArray() << QString();
}

// Names come from the 36-byte fields of the header and of the table.
void TestCompareList::names()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, name);
    // The same field names the PC main program and its subroutine 10. The main and subroutine code
    // differ on each side, so exactly two rows come back, and both carry the names.
    stCodeImage pc = image(program({{ldX0}}), field);
    stCodeImage fw = image(program({{ldX2}}), "F");
    addProgram(pc, 10, field, program({{outM(1)}}));
    addProgram(fw, 10, "F", program({{outM(2)}}));
    g_codeImage = pc;
    g_plcCodeImage = fw;
    buildCompareList();
    QCOMPARE(g_compareRows.size(), 2);
    for (const stCompareRow &row : g_compareRows) {
        QCOMPARE(row.pcName, name);
        QCOMPARE(row.fwName, QStringLiteral("F"));
    }
}

void TestCompareList::truncatedLists_data()
{
    QTest::addColumn<stCodeImage>("pc");
    QTest::addColumn<stCodeImage>("fw");
    QTest::addColumn<QStringList>("rows");

    stCodeImage pc = image(twoNetworks());
    addProgram(pc, 10, "S10", program({{outM(10)}}));
    addProgram(pc, 100, "I0", program({{outM(100)}}));
    stCodeImage fw = image(program({{ldX2}}));
    addProgram(fw, 10, "S10", program({{outM(11)}}));
    addProgram(fw, 100, "I0", program({{outM(101)}}));
    // Whole comparison: main n0 has LD X000 against LD X002, then the PC's AND and OUT alone, and
    // n1 is PC only. S10 compares OUT M10 against OUT M11 and I0 compares OUT M100 against OUT
    // M101.
    const QStringList all{"g0 0'main'/0'main' n0 0:0:LD X000|LD X002 1:1:AND X001|- 2:1:OUT Y000|-",
                          "g0 0'main'/0'main' n1 0:1:LD X002|- 1:1:OUT Y001|-",
                          "g1 10'S10'/10'S10' n0 0:0:OUT M10|OUT M11",
                          "g2 100'I0'/100'I0' n0 0:0:OUT M100|OUT M101"};
    QTest::newRow("whole") << pc << fw << all;

    // A count past the lists stops the build before the first access past them.
    stCodeImage f = fw;
    // A table count of 5 over two entries gives the same rows as the whole image, so the build is
    // bounded by the lists, not by the count.
    f.nSubCount = 5;
    QTest::newRow("fw count past its table") << pc << f << all;
    f = fw;
    // Without the FW code for I0, the interrupt row is dropped, leaving the first three rows.
    f.vecSubCode.removeLast();
    QTest::newRow("fw code list short") << pc << f << all.mid(0, 3);
    f = fw;
    // With no FW subroutine code at all, only the two main-program rows remain.
    f.vecSubCode.clear();
    QTest::newRow("fw without code") << pc << f << all.mid(0, 2);
    f = fw;
    f.vecSubTable.clear();
    // No FW subroutine: S10 is the PC's alone; the other programs' pair reaches past the FW lists.
    QTest::newRow("fw table empty, count 2") << pc << f << all.mid(0, 2) + QStringList{"g1 10'S10'/0'' n0 1:1:OUT M10|-"};
    // The PC has two table entries but code only for S10, and the FW side has only S10. S10 is
    // compared, and the PC's I0 entry without code adds nothing.
    stCodeImage p = pc;
    p.vecSubCode.resize(1);
    f = fw;
    f.vecSubTable.removeLast();
    f.vecSubCode.removeLast();
    f.nSubCount = 1;
    QTest::newRow("pc extra entry without code") << p << f << all.mid(0, 3);
    // PC holds only I0, with a count of 2 past its one-entry table, and FW holds only S10. Each is
    // reported alone in its own group.
    p = pc;
    p.vecSubTable.removeFirst();
    p.vecSubCode.removeFirst();
    p.nSubCount = 2;
    f = fw;
    f.vecSubTable.removeLast();
    f.vecSubCode.removeLast();
    f.nSubCount = 1;
    QTest::newRow("fw extra subroutine, pc count past its table") << p << f
        << all.mid(0, 2) + QStringList{"g1 0''/10'S10' n0 1:2:-|OUT M11", "g2 100'I0'/0'' n0 1:1:OUT M100|-"};
    p = pc;
    // A count of 0xFFFFFFFF changes nothing in the result, so the loop neither wraps nor reads
    // past the lists.
    p.nSubCount = 0xFFFFFFFF;
    QTest::newRow("pc count 2^32-1") << p << fw << all;
}

// The data columns match build's, so its body runs unchanged, including the checks that the images
// stay untouched.
void TestCompareList::truncatedLists()
{
    build();
}

// An image stream cut at every length and read back as the PLC check reads an upload: the
// build compares what the reader kept and never reaches past it.
void TestCompareList::truncatedStreams()
{
    // S10 carries a two-operand MOV (K7 to D5) and I0 has two networks, so cuts fall inside
    // operands, inside the table and between networks.
    stCodeImage full = image(twoNetworks());
    addProgram(full, 10, "S10", program({{outM(10), instr(MOV, {op(REG_K, 7), op(REG_D, 5)})}}));
    addProgram(full, 100, "I0", program({{outM(100)}, {outM(101)}}));
    QByteArray bytes;
    {
        // Written little-endian, and read back the same way below.
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        writeCodeImage(s, &full);
    }
    g_codeImage = full;
    // Every prefix from zero bytes up to the full length is read and compared. Only the build's
    // own bounds keep it inside what the reader kept.
    for (int n = 0; n <= bytes.size(); ++n) {
        QDataStream s(bytes.left(n));
        s.setByteOrder(QDataStream::LittleEndian);
        stCodeImage read;
        readCodeImage(s, &read);
        g_plcCodeImage = read;
        g_plcCodeImage.nSubCount = full.nSubCount; // the header's count, whatever was kept
        buildCompareList();
        // Only the full stream reads back with Ok status and, being equal to the PC image, gives
        // no difference.
        if (n == bytes.size()) {
            QCOMPARE(s.status(), QDataStream::Ok);
            QVERIFY(g_compareRows.isEmpty());
        }
    }
}

// Running the build again must replace the earlier rows, not append to them.
void TestCompareList::rebuildReplacesRows()
{
    g_codeImage = image(twoNetworks());
    g_plcCodeImage = image(program({{ldX2}}));
    buildCompareList();
    QVERIFY(!g_compareRows.isEmpty());
    // The FW image becomes a copy of the PC image, so the second build has nothing to report.
    g_plcCodeImage = g_codeImage;
    buildCompareList();
    QVERIFY(g_compareRows.isEmpty());
}

QTEST_GUILESS_MAIN(TestCompareList)
#include "tst_comparelist.moc"
