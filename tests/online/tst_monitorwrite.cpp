// What the write dialogs queue: numbers encoded into value bytes (both dialogs, against the
// committed independent encoder and the documented vectors), refusals, operand labels and the
// force releases.

#include <QtTest>

#include "online/MonitorWrite.h"
#include "tst_onlinefixture.h"

// Each slot with a _data twin runs once per row that the twin adds, and QFETCH reads that row's
// columns by name, so a column's name and type must match between each pair.
class tst_monitorwrite : public QObject
{
    Q_OBJECT

private slots:
    void monitorWrite_data();
    void monitorWrite();
    void monitorWriteMatchesIndependentEncoder();
    void canvasValue_data();
    void canvasValue();
    void canvasValueMatchesIndependentEncoder();
    void nothingToEncode();
    void operandLabels_data();
    void operandLabels();
    void forceRelease_data();
    void forceRelease();
};

namespace {

// The text encoded() returns for a refusal that left the operand untouched; the rows use it both
// as the expected bytes and to skip the width check.
const QString refused = QStringLiteral("REFUSED");

// Encodes and returns the value bytes as hex, or REFUSED with the operand unchanged.
template <typename Encoder>
QString encoded(Encoder encode, const QString &text, int type, stGraphIOElemVar &var)
{
    // A copy taken before encoding, so a refusal can be checked for leaving nWidth and vecValue as
    // they were; a refusal that changed either returns "CHANGED", which no expected column holds.
    const stGraphIOElemVar before = var;
    switch (encode(text, type, var)) {
    case ValueEncoding::Encoded:
        // Value bytes in order as lowercase hex, two characters per byte: {0x9c, 0x40} gives
        // "9c40".
        return hexOf(var.vecValue);
    case ValueEncoding::Refused:
        if (var.nWidth != before.nWidth || var.vecValue != before.vecValue)
            return QStringLiteral("CHANGED");
        return refused;
    case ValueEncoding::Ignored:
        return QStringLiteral("IGNORED");
    }
    // Reached only if the encoder returns none of the three results; the empty text matches no
    // row.
    return QString();
}

} // namespace

// Columns are type code, input text, expected bytes as hex or REFUSED, and expected width in
// bytes. The 32-bit rows put the low 16-bit word first, each word high byte first: 131073 is
// 0x00020001, giving "0001" then "0002"; float 1.0 is 0x3f800000, giving "0000" then "3f80".
// 16-bit signed -300 is 65536-300 = 0xfed4.
void tst_monitorwrite::monitorWrite_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bytes");
    QTest::addColumn<int>("width");

    QTest::newRow("65535 unsigned") << 0 << "65535" << "ffff" << 2;
    QTest::newRow("65536 unsigned") << 0 << "65536" << refused << 2;
    QTest::newRow("40000 unsigned") << 0 << "40000" << "9c40" << 2;
    QTest::newRow("-1 unsigned") << 0 << "-1" << refused << 2;
    QTest::newRow("-1 signed") << 1 << "-1" << "ffff" << 2;
    QTest::newRow("32768 signed") << 1 << "32768" << refused << 2;
    QTest::newRow("-32768 signed") << 1 << "-32768" << "8000" << 2;
    QTest::newRow("-300 signed") << 1 << "-300" << "fed4" << 2;
    QTest::newRow("1234 bcd") << 2 << "1234" << "1234" << 2;
    QTest::newRow("10000 bcd") << 2 << "10000" << refused << 2;
    QTest::newRow("70000 bcd") << 2 << "70000" << refused << 2;
    QTest::newRow("131073 unsigned 32") << 3 << "131073" << "00010002" << 4;
    QTest::newRow("100000 unsigned 32") << 3 << "100000" << "86a00001" << 4;
    QTest::newRow("negative unsigned 32") << 3 << "-5" << refused << 4;
    QTest::newRow("-1 signed 32") << 4 << "-1" << "ffffffff" << 4;
    QTest::newRow("-2 signed 32") << 4 << "-2" << "fffeffff" << 4;
    QTest::newRow("float 1") << 5 << "1" << "00003f80" << 4;
    QTest::newRow("float -2.5") << 5 << "-2.5" << "0000c020" << 4;
    QTest::newRow("not a number") << 5 << "abc" << refused << 4;
    QTest::newRow("not an integer") << 0 << "1.5" << refused << 2;
    QTest::newRow("unknown type") << 6 << "1" << refused << 2;
}

void tst_monitorwrite::monitorWrite()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, bytes);
    QFETCH(int, width);
    // D0 starts with the bytes "abcd" and width 2, so any refusal can be seen leaving both as they
    // were.
    stGraphIOElemVar var = withBytes(operand(REG_D, 0), "abcd");
    QCOMPARE(encoded(encodeMonitorWrite, text, type, var), bytes);
    // Width is checked only for accepted input; for refused rows encoded() has already checked
    // that the width did not change.
    if (bytes != refused)
        QCOMPARE(int(var.nWidth), width);
}

void tst_monitorwrite::monitorWriteMatchesIndependentEncoder()
{
    // Each "write" line splits into type, text and expected result. monitorVectors returns an
    // empty list when the file cannot be opened, so the count check keeps a missing file from
    // passing with no cases run.
    const QList<QStringList> cases = monitorVectors(QStringLiteral("write"));
    QVERIFY(cases.size() > 200);
    for (const QStringList &c : cases) {
        stGraphIOElemVar var = operand(REG_D, 0);
        // The input text is appended to both sides so that a failing compare shows which case
        // failed.
        QCOMPARE(encoded(encodeMonitorWrite, c[1], c[0].toInt(), var) + QLatin1Char(' ') + c[1],
                 c[2] + QLatin1Char(' ') + c[1]);
        if (c[2] != refused)
            QCOMPARE(int(var.nWidth), c[2].size() / 2);
    }
}

// The type codes here differ from those of the monitor write rows. The operand's width can change
// the result: type 0 gives "ffff" on a 2-byte operand but "ffff0000" on a 4-byte one, while type 2
// gives four bytes even on a 2-byte operand.
void tst_monitorwrite::canvasValue_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("operandWidth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("bytes");

    QTest::newRow("40000 signed 16") << 0 << 2 << "40000" << refused;
    QTest::newRow("40000 unsigned 16") << 1 << 2 << "40000" << "9c40";
    QTest::newRow("-1 into 2 bytes") << 0 << 2 << "-1" << "ffff";
    QTest::newRow("-1 into 4 bytes") << 0 << 4 << "-1" << "ffff0000";
    QTest::newRow("-300 signed 16") << 0 << 2 << "-300" << "fed4";
    QTest::newRow("65535 into a bit") << 1 << 1 << "65535" << "ffff";
    QTest::newRow("100000 signed 32") << 2 << 2 << "100000" << "86a00001";
    QTest::newRow("-2 signed 32") << 2 << 2 << "-2" << "fffeffff";
    QTest::newRow("negative unsigned 32") << 3 << 4 << "-2" << refused;
    QTest::newRow("float 1") << 4 << 2 << "1.0" << "00003f80";
    QTest::newRow("float -2.5") << 4 << 2 << "-2.5" << "0000c020";
    QTest::newRow("float text") << 4 << 2 << "x" << refused;
}

void tst_monitorwrite::canvasValue()
{
    QFETCH(int, type);
    QFETCH(int, operandWidth);
    QFETCH(QString, text);
    QFETCH(QString, bytes);
    // D5 gets the row's width and the bytes "01", so a refusal can be seen leaving them.
    stGraphIOElemVar var = withBytes(operand(REG_D, 5, quint32(operandWidth)), "01");
    QCOMPARE(encoded(encodeCanvasValue, text, type, var), bytes);
    if (bytes != refused)
        QCOMPARE(int(var.nWidth), bytes.size() / 2);
}

void tst_monitorwrite::canvasValueMatchesIndependentEncoder()
{
    // Each "canvas" line splits into type, operand width, text and expected result; the count
    // check fails if the file is missing.
    const QList<QStringList> cases = monitorVectors(QStringLiteral("canvas"));
    QVERIFY(cases.size() > 500);
    for (const QStringList &c : cases) {
        stGraphIOElemVar var = operand(REG_D, 0, c[1].toUInt());
        QCOMPARE(encoded(encodeCanvasValue, c[2], c[0].toInt(), var) + QLatin1Char(' ') + c[2],
                 c[3] + QLatin1Char(' ') + c[2]);
    }
}

// Empty text is ignored by both encoders, and the canvas encoder also ignores a
// default-constructed operand even when it is given text; none of these calls may change the bytes
// they were handed.
void tst_monitorwrite::nothingToEncode()
{
    stGraphIOElemVar d0 = withBytes(operand(REG_D, 0), "1234");
    QCOMPARE(encodeMonitorWrite(QString(), 0, d0), ValueEncoding::Ignored);
    QCOMPARE(encodeCanvasValue(QString(), 0, d0), ValueEncoding::Ignored);
    stGraphIOElemVar none;
    QCOMPARE(encodeCanvasValue(QStringLiteral("5"), 0, none), ValueEncoding::Ignored);
    QVERIFY(none.vecValue.isEmpty());
    QCOMPARE(hexOf(d0.vecValue), QStringLiteral("1234"));
    // The refusal message for the named dialog context.
    QCOMPARE(valueInputErrorText("QWritePLCDlg"), QStringLiteral("数值输入错误！"));
}

// X and Y numbers print as three octal digits (8 gives "010", 127 gives "177", 16 gives "020"),
// while every other kind prints decimal. An index register is appended, a group count puts "K<n>"
// in front, a bit prints ".<bit>" in decimal and takes precedence over a group, and K and H
// constants or a default operand give an empty label.
void tst_monitorwrite::operandLabels_data()
{
    QTest::addColumn<stGraphIOElemVar>("var");
    QTest::addColumn<QString>("label");

    QTest::newRow("X010") << operand(REG_X, 8) << "X010";
    QTest::newRow("Y000") << operand(REG_Y, 0) << "Y000";
    QTest::newRow("Y177") << operand(REG_Y, 127) << "Y177";
    QTest::newRow("D100V2") << indexedBy(operand(REG_D, 100), REG_V, 2) << "D100V2";
    QTest::newRow("T3Z1") << indexedBy(operand(REG_T, 3), REG_Z, 1) << "T3Z1";
    QTest::newRow("K2M0") << groupOf(2, operand(REG_M, 0)) << "K2M0";
    QTest::newRow("K4X020V1") << indexedBy(groupOf(4, operand(REG_X, 16)), REG_V, 1)
                              << "K4X020V1";
    QTest::newRow("D5.10 decimal bit") << bitOf(operand(REG_D, 5), 10) << "D5.10";
    QTest::newRow("bit wins over group") << groupOf(2, bitOf(operand(REG_D, 5), 1)) << "D5.1";
    QTest::newRow("M5") << operand(REG_M, 5) << "M5";
    QTest::newRow("S9") << operand(REG_S, 9) << "S9";
    QTest::newRow("C1") << operand(REG_C, 1) << "C1";
    QTest::newRow("AI3") << operand(REG_AI, 3) << "AI3";
    QTest::newRow("AO4") << operand(REG_AO, 4) << "AO4";
    QTest::newRow("TV7") << operand(REG_TV, 7) << "TV7";
    QTest::newRow("CV200") << operand(REG_CV, 200) << "CV200";
    QTest::newRow("V1") << operand(REG_V, 1) << "V1";
    QTest::newRow("Z7") << operand(REG_Z, 7) << "Z7";
    QTest::newRow("constant") << operand(REG_K, 5) << "";
    QTest::newRow("hex constant") << operand(REG_H, 31) << "";
    QTest::newRow("no operand") << stGraphIOElemVar() << "";
}

void tst_monitorwrite::operandLabels()
{
    QFETCH(stGraphIOElemVar, var);
    QFETCH(QString, label);
    QCOMPARE(operandLabel(var), label);
}

// Only X and Y at numbers 0 to 127 (octal 177) are offered a force release: X at 128 is not, and
// neither is M or a bit of D.
void tst_monitorwrite::forceRelease_data()
{
    QTest::addColumn<stGraphIOElemVar>("var");
    QTest::addColumn<bool>("forceable");

    QTest::newRow("Y0") << operand(REG_Y, 0) << true;
    QTest::newRow("X5") << operand(REG_X, 5) << true;
    QTest::newRow("X177") << operand(REG_X, 127) << true;
    QTest::newRow("X200") << operand(REG_X, 128) << false;
    QTest::newRow("M0") << operand(REG_M, 0) << false;
    QTest::newRow("D0.1") << bitOf(operand(REG_D, 0), 1) << false;
}

void tst_monitorwrite::forceRelease()
{
    QFETCH(stGraphIOElemVar, var);
    QFETCH(bool, forceable);
    QCOMPARE(offersForceRelease(var), forceable);

    // For every row, including the ones that cannot be forced, the all-forces operand keeps the
    // register kind and sets address 255.
    const stGraphIOElemVar all = allForcesOperand(var);
    QCOMPARE(all.eRegType, var.eRegType);
    QCOMPARE(all.nAddr, 255);
}

QTEST_GUILESS_MAIN(tst_monitorwrite)
#include "tst_monitorwrite.moc"
