// Operand texts, value texts, operand comparison, and use counting in the comment table.

#include <QtTest>

#include <cstring>

#include "ladder/LadderGlobals.h"
#include "ladder/OperandText.h"
#include "ladder/OperandUses.h"
#include "motion/ImportedGraphics.h"
#include "tools/ElemCommentTable.h"

// Lets QTest data columns and QFETCH carry raw byte vectors, which the bit and value rows use as
// the operand's read-back bytes.
Q_DECLARE_METATYPE(QVector<quint8>)

namespace {

// Builds a bare operand from kind, number and width only. Width 2 stands for a 16-bit operand and
// 4 for a 32-bit one, as the D16 and D32 value rows show.
stGraphIOElemVar op(ePLCRegType kind, qint32 n, quint32 width = 2)
{
    stGraphIOElemVar v;
    v.eRegType = kind;
    v.nAddr = n;
    v.nWidth = width;
    return v;
}

// Copies a float's bit pattern into a qint32 so that a float K constant can carry its value in
// nAddr. memcpy is used rather than a pointer cast, which would break the aliasing rules.
qint32 floatBits(float f)
{
    qint32 b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Operand built from a compact description: kind, number, width, and optional parts.
struct Spec
{
    // Rows fill these fields by position in brace initialisation, e.g. {REG_D, 100, 2, false,
    // false, REG_NONE, -1, 10}. Reordering or inserting a field silently changes the meaning of
    // every row.
    ePLCRegType kind;
    qint32 n;
    quint32 width = 2;
    bool isFloat = false;
    bool isUnsigned = false;
    // REG_NONE with indexNo -1 means no index register; texts then carry no V or Z suffix.
    ePLCRegType index = REG_NONE;
    qint32 indexNo = -1;
    // -1 means the whole operand. 0 to 15 select one bit, printed as a single lowercase hex digit
    // after a dot.
    qint16 bit = -1;
    // 0 means no Kn group; 4 prints as a K4 prefix before the device.
    qint16 bitCount = 0;
    // A non-empty name replaces the whole operand text, even with an index and a bit set.
    const char *varName = "";
};

// The name is decoded from UTF-8 so that non-ASCII variable names reach the text unchanged.
stGraphIOElemVar make(const Spec &s)
{
    stGraphIOElemVar v = op(s.kind, s.n, s.width);
    v.bFloat = s.isFloat;
    v.bUnsigned = s.isUnsigned;
    v.eIndexType = s.index;
    v.nIndexNo = s.indexNo;
    v.nBit = s.bit;
    v.nBitCount = s.bitCount;
    v.strVarName = QString::fromUtf8(s.varName);
    return v;
}

} // namespace

class tst_operandtext : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Set before every case because valueTexts switches to monitor mode. The table is emptied
        // so use counting can address group 0 and row 0 directly.
        g_editMode = EDITMODE_WRITE;
        g_elemCommentTable.clear();
    }
    void cleanup() { g_elemCommentTable.clear(); }

    void texts_data();
    void texts();
    void classes();
    void bitValues_data();
    void bitValues();
    void valueTexts_data();
    void valueTexts();
    void sameOperands_data();
    void sameOperands();
    void useCounting();
    void releaseStopsAtZero();
    void graphicNames();
};

void tst_operandtext::texts_data()
{
    QTest::addColumn<stGraphIOElemVar>("operand");
    QTest::addColumn<QString>("text");

    // X and Y numbers print in octal, padded to three digits (8 → 010, 127 → 177). The other kinds
    // print their number in decimal.
    QTest::newRow("X 8") << make({REG_X, 8}) << "X010";
    QTest::newRow("X 0") << make({REG_X, 0}) << "X000";
    QTest::newRow("Y 127") << make({REG_Y, 127}) << "Y177";
    QTest::newRow("M 8191") << make({REG_M, 8191}) << "M8191";
    QTest::newRow("AI 3") << make({REG_AI, 3}) << "AI3";
    QTest::newRow("AO 31") << make({REG_AO, 31}) << "AO31";
    QTest::newRow("S/T/C/TV/CV/V/Z") << make({REG_S, 999}) << "S999";
    QTest::newRow("T") << make({REG_T, 255}) << "T255";
    QTest::newRow("C") << make({REG_C, 7}) << "C7";
    QTest::newRow("TV") << make({REG_TV, 5}) << "TV5";
    QTest::newRow("CV") << make({REG_CV, 200, 4}) << "CV200";
    QTest::newRow("V") << make({REG_V, 7}) << "V7";
    QTest::newRow("Z") << make({REG_Z, 0}) << "Z0";
    QTest::newRow("K -5") << make({REG_K, -5}) << "K-5";
    // The unsigned flag prints the 32-bit pattern of -5 as unsigned, 2^32 − 5 = 4294967291, even
    // though the width is 2.
    QTest::newRow("K -5 unsigned") << make({REG_K, -5, 2, false, true}) << "K4294967291";
    QTest::newRow("K 1.5") << make({REG_K, floatBits(1.5f), 4, true}) << "K1.5";
    QTest::newRow("K -0.25") << make({REG_K, floatBits(-0.25f), 4, true}) << "K-0.25";
    // Float constants switch to exponent form for large values. 123456789 keeps seven significant
    // digits: 1.234568e+08.
    QTest::newRow("K 1e10") << make({REG_K, floatBits(1e10f), 4, true}) << "K1e+10";
    QTest::newRow("K 123456789") << make({REG_K, floatBits(123456789.0f), 4, true}) << "K1.234568e+08";
    // Hex constants pad to four digits at width 2 and eight at width 4. A width of 1 gives an
    // empty text.
    QTest::newRow("H 255 w2") << make({REG_H, 255, 2}) << "H00FF";
    QTest::newRow("H 255 w4") << make({REG_H, 255, 4}) << "H000000FF";
    QTest::newRow("H 255 w1") << make({REG_H, 255, 1}) << "";
    // At width 2, -1 still prints all 32 bits as FFFFFFFF instead of being cut to four digits.
    QTest::newRow("H -1 w2") << make({REG_H, -1, 2}) << "HFFFFFFFF";
    // A width-1 hex constant with an index register prints only the index, V2.
    QTest::newRow("H w1 indexed") << make({REG_H, 1, 1, false, false, REG_V, 2}) << "V2";
    QTest::newRow("none") << make({REG_NONE, 0}) << "";
    QTest::newRow("D100.a") << make({REG_D, 100, 2, false, false, REG_NONE, -1, 10}) << "D100.a";
    QTest::newRow("D100.0") << make({REG_D, 100, 2, false, false, REG_NONE, -1, 0}) << "D100.0";
    QTest::newRow("D100.f") << make({REG_D, 100, 2, false, false, REG_NONE, -1, 15}) << "D100.f";
    QTest::newRow("K4M0") << make({REG_M, 0, 2, false, false, REG_NONE, -1, -1, 4}) << "K4M0";
    QTest::newRow("K2X010") << make({REG_X, 8, 2, false, false, REG_NONE, -1, -1, 2}) << "K2X010";
    QTest::newRow("D100V1") << make({REG_D, 100, 2, false, false, REG_V, 1}) << "D100V1";
    QTest::newRow("D100Z7") << make({REG_D, 100, 2, false, false, REG_Z, 7}) << "D100Z7";
    QTest::newRow("D100V1.3") << make({REG_D, 100, 2, false, false, REG_V, 1, 3}) << "D100V1.3";
    QTest::newRow("K4M0Z1") << make({REG_M, 0, 2, false, false, REG_Z, 1, -1, 4}) << "K4M0Z1";
    // When both a bit and a Kn count are set, the bit form is printed and the K4 prefix is
    // dropped.
    QTest::newRow("bit wins over Kn") << make({REG_D, 1, 2, false, false, REG_NONE, -1, 2, 4}) << "D1.2";
    QTest::newRow("variable name") << make({REG_D, 100, 4, false, false, REG_V, 1, 3, 0, "速度"}) << "速度";
}

void tst_operandtext::texts()
{
    QFETCH(stGraphIOElemVar, operand);
    QFETCH(QString, text);
    QCOMPARE(operandText(operand), text);
}

// Each row pairs an operand with its expected classifyOperand and operandAreaClass results. Plain
// bit devices and bits of words give 1, words and Kn groups give 2, and constants and no operand
// give 0. The area class puts bit devices at 0, word devices (including Kn groups and word bits)
// at 1, constants at 2 and REG_NONE at 3.
void tst_operandtext::classes()
{
    struct Row { stGraphIOElemVar v; int classify; int area; };
    const Row rows[] = {
        {make({REG_M, 0}), 1, 0},
        {make({REG_M, 0, 2, false, false, REG_NONE, -1, -1, 4}), 2, 1},
        {make({REG_D, 0}), 2, 1},
        {make({REG_D, 0, 2, false, false, REG_NONE, -1, 3}), 1, 1},
        {make({REG_TV, 0}), 2, 1},
        {make({REG_K, 0}), 0, 2},
        {make({REG_H, 0}), 0, 2},
        {make({REG_NONE, 0}), 0, 3},
    };
    for (const Row &r : rows) {
        QCOMPARE(classifyOperand(r.v), r.classify);
        QCOMPARE(operandAreaClass(r.v), r.area);
    }
}

void tst_operandtext::bitValues_data()
{
    QTest::addColumn<QVector<quint8>>("bytes");
    QTest::addColumn<int>("bit");
    QTest::addColumn<bool>("value");
    // A single byte stands for a bit device; any nonzero byte reads as on.
    QTest::newRow("one byte 2") << QVector<quint8>{2} << -1 << true;
    QTest::newRow("one byte 0") << QVector<quint8>{0} << -1 << false;
    // Two bytes form one word, high byte first, so {0x00, 0x08} is 0x0008 and bit 3 is set.
    QTest::newRow("0x0008 bit 3") << QVector<quint8>{0x00, 0x08} << 3 << true;
    QTest::newRow("0x0008 bit 2") << QVector<quint8>{0x00, 0x08} << 2 << false;
    QTest::newRow("0x0100 bit 8") << QVector<quint8>{0x01, 0x00} << 8 << true;
    // Four bytes form two words, low word first: 0x8000 + 0x0001 × 65536 = 98304. With no bit
    // chosen, a positive value reads as on.
    QTest::newRow("98304") << QVector<quint8>{0x80, 0x00, 0x00, 0x01} << -1 << true;
    // Low word 0, high word 0x8000 gives 0x80000000. That is negative, so it reads as off although
    // it is nonzero.
    QTest::newRow("negative") << QVector<quint8>{0x00, 0x00, 0x80, 0x00} << -1 << false;
    QTest::newRow("high word bit 16") << QVector<quint8>{0x00, 0x00, 0x00, 0x01} << 16 << true;
    QTest::newRow("no bytes") << QVector<quint8>{} << -1 << false;
    // Byte counts other than 1, 2 or 4 read as off, as does an empty vector.
    QTest::newRow("three bytes") << QVector<quint8>{1, 1, 1} << -1 << false;
}

void tst_operandtext::bitValues()
{
    QFETCH(QVector<quint8>, bytes);
    QFETCH(int, bit);
    QFETCH(bool, value);
    stGraphIOElemVar v = op(REG_D, 0);
    v.nBit = qint16(bit);
    v.vecValue = bytes;
    QCOMPARE(operandBitValue(v), value);
}

void tst_operandtext::valueTexts_data()
{
    QTest::addColumn<stGraphIOElemVar>("operand");
    QTest::addColumn<QVector<quint8>>("bytes");
    QTest::addColumn<QString>("monitor");
    QTest::addColumn<QString>("value");

    const QVector<quint8> fffe{0xFF, 0xFE};
    // Word order puts the low word first, so these bytes give 0x00003FC0, a denormal float. The
    // row before, {0x00, 0x00, 0x3F, 0xC0}, gives 0x3FC00000, which is 1.5.
    const QVector<quint8> onePointFive{0x3F, 0xC0, 0x00, 0x00}; // read low word first: 0x00003FC0
    QTest::newRow("D16 signed") << make({REG_D, 0}) << fffe << "=-2" << "-2";
    QTest::newRow("D16 unsigned") << make({REG_D, 0, 2, false, true}) << fffe << "=65534" << "65534";
    QTest::newRow("D32 signed") << make({REG_D, 0, 4}) << QVector<quint8>{0xFF, 0xFF, 0xFF, 0xFF} << "=-1" << "-1";
    QTest::newRow("D32 unsigned") << make({REG_D, 0, 4, false, true}) << QVector<quint8>{0xFF, 0xFF, 0xFF, 0xFF} << "=4294967295" << "4294967295";
    // Low word 0x0001, high word 0x0002 → 2 × 65536 + 1 = 131073.
    QTest::newRow("D32 words") << make({REG_D, 0, 4}) << QVector<quint8>{0x00, 0x01, 0x00, 0x02} << "=131073" << "131073";
    QTest::newRow("D32 float") << make({REG_D, 0, 4, true}) << QVector<quint8>{0x00, 0x00, 0x3F, 0xC0} << "=1.5" << "1.5";
    QTest::newRow("D32 float order") << make({REG_D, 0, 4, true}) << onePointFive << "=2.28692e-41" << "2.28692e-41";
    // Two bytes on a 32-bit operand are still read as one signed word, giving -2. Four bytes on a
    // 16-bit operand give no text.
    QTest::newRow("D32 two bytes") << make({REG_D, 0, 4}) << fffe << "=-2" << "-2";
    QTest::newRow("D16 four bytes") << make({REG_D, 0, 2}) << QVector<quint8>{0, 0, 0, 1} << "" << "";
    QTest::newRow("D16 no bytes") << make({REG_D, 0, 2}) << QVector<quint8>{} << "" << "";
    QTest::newRow("K4M0 word") << make({REG_M, 0, 2, false, false, REG_NONE, -1, -1, 4}) << QVector<quint8>{0x00, 0x0F} << "=15" << "15";
    QTest::newRow("bit one byte") << make({REG_M, 3}) << QVector<quint8>{1} << "=1" << "1";
    QTest::newRow("bit two bytes") << make({REG_M, 3}) << QVector<quint8>{0, 1} << "" << "";
    // Constants show no monitor text; their value text comes from nAddr and ignores any bytes. The
    // unsigned -1 still shows -1 here, unlike operandText.
    QTest::newRow("K constant") << make({REG_K, 42}) << QVector<quint8>{} << "" << "42";
    QTest::newRow("K unsigned -1") << make({REG_K, -1, 2, false, true}) << QVector<quint8>{} << "" << "-1";
    QTest::newRow("K float") << make({REG_K, floatBits(0.1f), 4, true}) << QVector<quint8>{} << "" << "0.1";
    QTest::newRow("H constant") << make({REG_H, 255}) << QVector<quint8>{1, 2} << "" << "255";
    QTest::newRow("none") << make({REG_NONE, 0}) << QVector<quint8>{1} << "" << "";
}

void tst_operandtext::valueTexts()
{
    QFETCH(stGraphIOElemVar, operand);
    QFETCH(QVector<quint8>, bytes);
    QFETCH(QString, monitor);
    QFETCH(QString, value);
    operand.vecValue = bytes;
    // monitorValueText returns empty outside monitor mode. operandValueText is checked in both
    // modes and must give the same text.
    QCOMPARE(monitorValueText(operand), QString()); // only in monitor mode
    g_editMode = EDITMODE_MONITOR;
    QCOMPARE(monitorValueText(operand), monitor);
    QCOMPARE(operandValueText(operand), value);
    // Restored so that the mode does not depend on init alone.
    g_editMode = EDITMODE_WRITE;
    QCOMPARE(operandValueText(operand), value);
}

// exact compares every address field including the bit. loose ignores the bit, and in the
// D100.1/D100.3 row also the width, but a bit access against a plain word of another width fails.
// address ignores the width but not the bit.
void tst_operandtext::sameOperands_data()
{
    QTest::addColumn<stGraphIOElemVar>("a");
    QTest::addColumn<stGraphIOElemVar>("b");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("loose");
    QTest::addColumn<bool>("address");

    const stGraphIOElemVar d100 = make({REG_D, 100});
    QTest::newRow("equal") << d100 << d100 << true << true << true;
    QTest::newRow("D100 / D100.3") << d100 << make({REG_D, 100, 2, false, false, REG_NONE, -1, 3}) << false << true << false;
    QTest::newRow("D100 w2 / w4") << d100 << make({REG_D, 100, 4}) << false << false << true;
    QTest::newRow("D100.3 w4 / D100 w4") << make({REG_D, 100, 4, false, false, REG_NONE, -1, 3}) << make({REG_D, 100, 4}) << false << true << false;
    QTest::newRow("D100.3 w4 / D100 w2") << make({REG_D, 100, 4, false, false, REG_NONE, -1, 3}) << d100 << false << false << false;
    QTest::newRow("D100.1 w2 / D100.3 w1") << make({REG_D, 100, 2, false, false, REG_NONE, -1, 1}) << make({REG_D, 100, 1, false, false, REG_NONE, -1, 3}) << false << true << false;
    QTest::newRow("other number") << d100 << make({REG_D, 101}) << false << false << false;
    QTest::newRow("other kind") << d100 << make({REG_TV, 100}) << false << false << false;
    QTest::newRow("indexed") << d100 << make({REG_D, 100, 2, false, false, REG_V, 1}) << false << false << false;
    QTest::newRow("index number") << make({REG_D, 100, 2, false, false, REG_V, 1}) << make({REG_D, 100, 2, false, false, REG_V, 2}) << false << false << false;
    QTest::newRow("Kn count") << make({REG_M, 0, 2, false, false, REG_NONE, -1, -1, 4}) << make({REG_M, 0, 2, false, false, REG_NONE, -1, -1, 8}) << false << false << false;
    stGraphIOElemVar named = d100;
    named.strVarName = QStringLiteral("x");
    named.bFloat = true;
    named.vecValue = {1, 2};
    QTest::newRow("name, flags and value ignored") << d100 << named << true << true << true;
}

void tst_operandtext::sameOperands()
{
    QFETCH(stGraphIOElemVar, a);
    QFETCH(stGraphIOElemVar, b);
    QFETCH(bool, exact);
    QFETCH(bool, loose);
    QFETCH(bool, address);
    // Each comparison is made in both argument orders, so any asymmetry in the matching fails the
    // case.
    QCOMPARE(sameOperand(a, b, true), exact);
    QCOMPARE(sameOperand(b, a, true), exact);
    QCOMPARE(sameOperand(a, b, false), loose);
    QCOMPARE(sameOperand(b, a, false), loose);
    QCOMPARE(sameAddress(a, b), address);
}

void tst_operandtext::useCounting()
{
    // Only register kinds are counted: K, H and REG_NONE add nothing, so one D group is made. The
    // repeated D10 raises its count to 2 instead of adding a second row.
    addOperandUses({op(REG_D, 10), op(REG_D, 10), op(REG_D, 12), op(REG_K, 5), op(REG_H, 1),
                    op(REG_NONE, 0)});
    QCOMPARE(g_elemCommentTable.size(), 1);
    QCOMPARE(g_elemCommentTable[0].kind, qint32(REG_D));
    QCOMPARE(g_elemCommentTable[0].rows.size(), 2);
    QCOMPARE(g_elemCommentTable[0].rows[0].address, quint16(10));
    QCOMPARE(g_elemCommentTable[0].rows[0].useCount, quint16(2));
    QCOMPARE(g_elemCommentTable[0].rows[1].address, quint16(12));
    QCOMPARE(g_elemCommentTable[0].rows[1].useCount, quint16(1));
    QVERIFY(g_elemCommentTable[0].rows[1].comment.isEmpty());

    // A 32-bit operand: a new row carries the flag, an existing row keeps its own.
    addOperandUses({op(REG_D, 11, 4), op(REG_D, 12, 4), op(REG_D, 5), op(REG_D, 20)});
    // New rows are inserted in address order within the group (5, 10, 11, 12, 20). D12 at width 4
    // finds the existing 16-bit row, raising its count to 2 without setting the 32-bit flag.
    const QVector<ElemCommentEntry> &rows = g_elemCommentTable[0].rows;
    QCOMPARE(rows.size(), 5);
    const quint16 order[] = {5, 10, 11, 12, 20};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(rows[i].address, order[i]);
    QCOMPARE(rows[2].is32Bit, quint8(1));
    QCOMPARE(rows[3].is32Bit, quint8(0));
    QCOMPARE(rows[3].useCount, quint16(2));

    // A new kind is appended after the groups, not sorted in.
    addOperandUses({op(REG_M, 3), op(REG_X, 1)});
    QCOMPARE(g_elemCommentTable.size(), 3);
    QCOMPARE(g_elemCommentTable[1].kind, qint32(REG_M));
    QCOMPARE(g_elemCommentTable[2].kind, qint32(REG_X));

    // An empty group of the kind takes the row.
    g_elemCommentTable.append(ElemCommentGroup{REG_TV, {}});
    // The appended empty TV group is reused, so no fifth group appears.
    addOperandUses({op(REG_TV, 4)});
    QCOMPARE(g_elemCommentTable.size(), 4);
    QCOMPARE(g_elemCommentTable[3].rows.size(), 1);

    // D10 drops from 2 to 1. The unknown D99, the constant and REG_NONE are ignored, and no row is
    // removed.
    releaseOperandUses({op(REG_D, 10), op(REG_D, 99), op(REG_K, 10), op(REG_NONE, 10)});
    QCOMPARE(g_elemCommentTable[0].rows[1].useCount, quint16(1));
    QCOMPARE(g_elemCommentTable[0].rows.size(), 5);
}

void tst_operandtext::releaseStopsAtZero()
{
    // A count released below zero stays at 0 instead of wrapping round the quint16. The row itself
    // is kept.
    addOperandUses({op(REG_D, 7)});
    releaseOperandUses({op(REG_D, 7)});
    QCOMPARE(g_elemCommentTable[0].rows[0].useCount, quint16(0));
    releaseOperandUses({op(REG_D, 7), op(REG_D, 7)});
    QCOMPARE(g_elemCommentTable[0].rows[0].useCount, quint16(0));
    QCOMPARE(g_elemCommentTable[0].rows.size(), 1);
}

void tst_operandtext::graphicNames()
{
    CADGraphPlaneSYS a, b;
    a.reader.graphicNameFromPath(QStringLiteral("图形A"));
    b.reader.graphicNameFromPath(QStringLiteral("plate"));
    // importedGraphics holds pointers to these stack objects. It is cleared before the function
    // returns so that no later case sees dangling pointers.
    importedGraphics = {&a, &b};
    QCOMPARE(graphicNameOf(0), QStringLiteral("图形A"));
    QCOMPARE(graphicNameOf(1), QStringLiteral("plate"));
    QCOMPARE(graphicNameOf(2), QStringLiteral("????"));
    QCOMPARE(graphicNameOf(-1), QStringLiteral("????"));
    importedGraphics.clear();
    QCOMPARE(graphicNameOf(0), QStringLiteral("????"));
}

QTEST_MAIN(tst_operandtext)
#include "tst_operandtext.moc"
