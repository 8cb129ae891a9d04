// Operand text parsing: StrToAddr, StrToAddr2 with its messages and constant readings,
// StrToAddr3 and variable names, and the library's own record constructor.

#include "addrcheck/AddrCheckExports.h"
#include "common/GraphIOElemVar.h"
#include "funcblocks/VarTableEntry.h"
#include "record_sentinel.h"

#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>

#include <cstring>

namespace {

// Copies the float's bytes into an int so rows can compare against the bit pattern StrToAddr
// stores for float constants. For example, 1.5f gives 0x3FC00000.
qint32 bitsOf(float f)
{
    qint32 b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// The table has two entries. "Start" maps to m10. "D5" looks like a register but maps to D100,
// which shows that a table name wins over the register reading of the same text.
QVector<VarTableEntry> varTable()
{
    QVector<VarTableEntry> t(2);
    t[0].name = QStringLiteral("Start");
    t[0].address = QStringLiteral("m10");
    t[1].name = QStringLiteral("D5");
    t[1].address = QStringLiteral("D100");
    return t;
}

// Short alias for REG_NONE that keeps the row tables narrow.
const int N = REG_NONE;

} // namespace

class TestOperandParse : public QObject
{
    Q_OBJECT

private slots:
    // Pins the defaults of a record built by the library's own constructor: no device, width 2, no
    // index, no bit (-1), and no bit group.
    void libraryRecordDefaults()
    {
        const stGraphIOElemVar r;
        QCOMPARE(int(r.eRegType), N);
        QCOMPARE(r.nAddr, 0);
        QCOMPARE(r.nWidth, 2u);
        QVERIFY(r.vecValue.isEmpty());
        QCOMPARE(int(r.eIndexType), N);
        QCOMPARE(r.nIndexNo, 0); // the IDE's constructor gives -1
        QVERIFY(!r.bFloat && !r.bUnsigned);
        QVERIFY(r.strVarName.isEmpty());
        QCOMPARE(r.nBitCount, qint16(0));
        QCOMPARE(r.nBit, qint16(-1));
    }

    // addrcheckOperandIndex maps word position j in a line of n words to an operand index. A
    // single word gives 0. Otherwise position j gives j+1, except that the last word of a line of
    // three or more gives 0. A position at or past n, or below 0, gives -1.
    void operandIndex()
    {
        const QVector<QVector<int>> expected{{0}, {1, 2}, {1, 2, 0}, {1, 2, 3, 0}, {1, 2, 3, 4, 0}};
        for (const QVector<int> &row : expected)
            for (int j = 0; j < row.size(); ++j)
                QCOMPARE(addrcheckOperandIndex(j, row.size()), row.at(j));
        QCOMPARE(addrcheckOperandIndex(2, 2), -1);
        QCOMPARE(addrcheckOperandIndex(-1, 3), -1);
    }

    void strToAddr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("addr");
        QTest::addColumn<int>("indexType");
        QTest::addColumn<int>("indexNo");
        QTest::addColumn<int>("bit");
        QTest::addColumn<int>("bitCount");

        // Defaults say "no index, index number -1, no bit, no bit group, integer reading". A row
        // only spells out the fields it changes.
        auto ok = [](const char *name, const char *text, int kind, int addr, int it = N,
                     int ino = -1, int bit = -1, int cnt = 0, bool isFloat = false) {
            QTest::newRow(name) << QString::fromUtf8(text) << isFloat << true << kind << addr
                                << it << ino << bit << cnt;
        };
        // Refused rows fill the numeric columns with zeros because strToAddr stops before reading
        // them.
        auto no = [](const char *name, const char *text, bool isFloat = false) {
            QTest::newRow(name) << QString::fromUtf8(text) << isFloat << false << 0 << 0 << 0
                                << 0 << 0 << 0;
        };
        ok("d100 lower case", "d100", REG_D, 100);
        // X numbers are octal: "17" is 1*8+7 = 15, and a leading zero changes nothing. Likewise
        // X177 is 64+56+7 = 127, the highest X accepted.
        ok("X17 octal", "X17", REG_X, 15);
        ok("X017", "X017", REG_X, 15);
        ok("X177", "X177", REG_X, 127);
        ok("Y0", "Y0", REG_Y, 0);
        no("X8", "X8");
        no("X18", "X18");
        no("X200", "X200");
        no("Y-1", "Y-1");
        ok("M8191", "M8191", REG_M, 8191);
        no("M8192", "M8192");
        ok("D8191", "D8191", REG_D, 8191);
        no("D65536", "D65536");
        no("D12A", "D12A");
        ok("S999", "S999", REG_S, 999);
        no("S1000", "S1000");
        ok("T255", "T255", REG_T, 255);
        ok("C255", "C255", REG_C, 255);
        ok("TV255", "TV255", REG_TV, 255);
        ok("CV255", "CV255", REG_CV, 255);
        no("CV256", "CV256");
        ok("AI31", "AI31", REG_AI, 31);
        ok("AO0", "AO0", REG_AO, 0);
        no("AI32", "AI32");
        no("AX1", "AX1");
        no("AI bare", "AI");
        no("CV bare", "CV");
        no("K bare", "K");
        ok("V7", "V7", REG_V, 7);
        ok("Z7", "Z7", REG_Z, 7);
        no("V8", "V8");
        // K constants are signed 32-bit, so K2147483647 is the largest accepted and one more is
        // refused.
        ok("K-5", "K-5", REG_K, -5);
        ok("K2147483647", "K2147483647", REG_K, 2147483647);
        no("K2147483648", "K2147483648");
        // A fractional K is taken only when isFloat is set. The record then holds the float's
        // bits, not a rounded integer, so even K-2 stores the bits of -2.0f.
        no("K1.5 not float", "K1.5");
        ok("K1.5 float", "K1.5", REG_K, bitsOf(1.5f), N, -1, -1, 0, true);
        ok("K-2 float", "K-2", REG_K, bitsOf(-2.0f), N, -1, -1, 0, true);
        no("K1.2.3 float", "K1.2.3", true);
        no("KABC float", "KABC", true);
        // H constants take up to eight hex digits. They are stored as a 32-bit pattern, so
        // HFFFFFFFF reads back as -1, and a ninth digit is refused.
        ok("HFFFFFFFF", "HFFFFFFFF", REG_H, -1);
        ok("H1F", "h1f", REG_H, 31);
        no("H1G", "H1G");
        no("H100000000", "H100000000");
        // A trailing V or Z with one digit 0 to 7 becomes the index. The device part keeps its own
        // number, so V1V2 is register V1 indexed by V2.
        ok("D10V2", "D10V2", REG_D, 10, REG_V, 2);
        ok("D10Z7", "D10Z7", REG_D, 10, REG_Z, 7);
        no("D10V8", "D10V8");
        no("D10V", "D10V");
        no("D10VX", "D10VX");
        ok("CV5", "CV5", REG_CV, 5);
        ok("TV5V1", "TV5V1", REG_TV, 5, REG_V, 1);
        ok("V1V2", "V1V2", REG_V, 1, REG_V, 2);
        ok("Z1Z2", "Z1Z2", REG_Z, 1, REG_Z, 2);
        ok("K5V1", "K5V1", REG_K, 5, REG_V, 1);
        // A bit suffix is a single hex digit after a dot: ".A" gives 10 and ".f" gives 15. Two
        // digits, a non-hex letter, a bit on the M bit device, or a bit combined with an index are
        // refused.
        ok("D5.A", "D5.A", REG_D, 5, N, -1, 10);
        ok("D5.F", "d5.f", REG_D, 5, N, -1, 15);
        ok("TV3.0", "TV3.0", REG_TV, 3, N, -1, 0);
        no("D5.10", "D5.10");
        no("D5.G", "D5.G");
        no("M5.1", "M5.1");
        no("D5.3V1", "D5.3V1");
        no(".5", ".5");
        // KnM0 forms a bit group of n bits starting at the device. K0M0 is read as plain M0 with a
        // group count of 0. A group over the word device D is refused, and so is a group with an
        // index.
        ok("K8M0", "K8M0", REG_M, 0, N, -1, -1, 8);
        ok("K4X17", "K4X17", REG_X, 15, N, -1, -1, 4);
        ok("K0M0 plain", "K0M0", REG_M, 0);
        no("K8D0", "K8D0");
        no("K4M0V1 group with index", "K4M0V1");
        no("B12", "B12");
        no("two blanks", "  ");
    }

    // Each row starts from the sentinel() record so that any field StrToAddr writes can be told
    // apart from fields it leaves alone.
    void strToAddr()
    {
        QFETCH(QString, text);
        QFETCH(bool, isFloat);
        QFETCH(bool, ok);
        const stGraphIOElemVar before = sentinel();
        stGraphIOElemVar r = before;
        QString t = text;
        QCOMPARE(StrToAddr(&r, &t, isFloat), ok);
        // The text is upper-cased in place whether or not it is accepted.
        QCOMPARE(t, text.toUpper());
        if (!ok) {
            QVERIFY2(sameRecord(r, before), "a refused text leaves the record as it was");
            return;
        }
        QTEST(int(r.eRegType), "kind");
        QTEST(int(r.nAddr), "addr");
        QTEST(int(r.eIndexType), "indexType");
        QTEST(int(r.nIndexNo), "indexNo");
        QTEST(int(r.nBit), "bit");
        QTEST(int(r.nBitCount), "bitCount");
        // Width, value bytes, flags and name belong to the caller.
        QCOMPARE(r.nWidth, before.nWidth);
        QCOMPARE(r.vecValue, before.vecValue);
        QCOMPARE(r.bFloat, before.bFloat);
        QCOMPARE(r.bUnsigned, before.bUnsigned);
        QCOMPARE(r.strVarName, before.strVarName);
    }

    // A text shorter than two characters is refused before the upper-casing step, so "d" keeps its
    // case. A null record or a null text is refused too.
    void shortTextIsLeftAlone()
    {
        stGraphIOElemVar r = sentinel();
        QString t = QStringLiteral("d");
        QVERIFY(!StrToAddr(&r, &t, false));
        QCOMPARE(t, QStringLiteral("d"));
        QVERIFY(sameRecord(r, sentinel()));
        QVERIFY(!StrToAddr(nullptr, &t, false));
        QVERIFY(!StrToAddr(&r, nullptr, false));

        // The checked entry says why, and leaves the short text as typed.
        QString message;
        // StrToAddr2 takes the record, the text, an optional message string, an instruction code,
        // the operand index and the float flag. Its last argument is an optional variable table.
        QVERIFY(!StrToAddr2(&r, &t, &message, 9901, 1, false, nullptr));
        QCOMPARE(message, QStringLiteral("长度至少为两个"));
        QCOMPARE(t, QStringLiteral("d"));
        QVERIFY(sameRecord(r, sentinel()));
        // A caller that passes no message string still gets the refusal.
        QString bad = QStringLiteral("D8192");
        QVERIFY(!StrToAddr2(&r, &t, nullptr, 9901, 1, false, nullptr));
        QVERIFY(!StrToAddr2(&r, &bad, nullptr, 9901, 1, false, nullptr));
        QVERIFY(sameRecord(r, sentinel()));
    }

    void floatAndIntegerShareBits()
    {
        stGraphIOElemVar f, i;
        // K1069547520 is 0x3FC00000 in decimal, the bit pattern of 1.5f, so the float and integer
        // readings must land on the same nAddr.
        QString tf = QStringLiteral("K1.5"), ti = QStringLiteral("K1069547520");
        QVERIFY(StrToAddr(&f, &tf, true));
        QVERIFY(StrToAddr(&i, &ti, false));
        QCOMPARE(f.nAddr, i.nAddr);
        QCOMPARE(f.nAddr, 0x3FC00000);
    }

    // Every refusal of StrToAddr2 with its message.
    void strToAddr2Refusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<QString>("message");
        auto row = [](const char *name, const char *text, uint code, int index,
                      const char *message, bool isFloat = false) {
            QTest::newRow(name) << QString::fromUtf8(text) << code << index << isFloat
                                << QString::fromUtf8(message);
        };
        row("one character", "D", 9901, 1, "长度至少为两个");
        // For D, an out-of-range number, a stray letter and a bad last character all give the same
        // range message.
        row("D8192", "D8192", 9901, 1, "D的有效范围为(0-8191)");
        row("D12A", "D12A", 9901, 1, "D的有效范围为(0-8191)");
        row("D12 last char", "D1-", 9901, 1, "D的有效范围为(0-8191)");
        row("M8192", "M8192", 9651, 0, "M的有效范围为(0-8191)");
        row("S1000", "S1000", 9651, 0, "S的有效范围为(0-999)");
        row("T256", "T256", 9653, 0, "T的有效范围为(0-255)");
        row("C256", "C256", 9653, 0, "C的有效范围为(0-255)");
        row("TV256", "TV256", 10051, 1, "TV的有效范围为(0-255)");
        row("CV256", "CV256", 10101, 1, "CV的有效范围为(0-255)");
        row("V9 character", "V9", 9901, 1, "V的有效范围为(0-7)");
        row("V8 range", "V8", 9901, 1, "V的有效范围为(0-7)");
        row("Z8", "Z8", 9901, 1, "Z的有效范围为(0-7)");
        row("AI32", "AI32", 9901, 1, "AI的有效范围为(0-31)");
        row("AO3X", "AO3X", 9901, 1, "AO的有效范围为(0-31)");
        // The X and Y messages mark their bounds with an "O" because those numbers are octal.
        row("X8", "X8", 51, 0, "X的有效范围为(O0-O177)");
        row("Y200", "Y200", 9651, 0, "Y的有效范围为(O0-O177)");
        // Index errors use a message without the parentheses that the device-range messages carry.
        row("index V8", "D5V8", 9901, 1, "V的有效范围为0-7");
        row("index V", "D5V", 9901, 1, "V的有效范围为0-7");
        row("index Z9", "D5Z9", 9901, 1, "Z的有效范围为0-7");
        row("bit G", "D5.G", 9901, 1, "软元件设置有误");
        row("bit on M", "M5.1", 9651, 0, "软元件设置有误");
        // K8D0 is not taken as a bit group. It is read as a K constant, so the refusal is the
        // 16-bit constant range message that this code and index give.
        row("group on D reads as K", "K8D0", 9901, 1, "可输入范围为K-32768-K32767");
        row("group too big", "K40000M0", 9901, 1, "软元件设置有误");
        // The two H rows pin two message texts that differ in the lower bound of the double-word
        // range: "0x0000" for a bad character and "0x00" for a text that is too long.
        row("H character", "HZ1", 9901, 1,
            "单字指令H可输入范围为0x0000-0xFFFF，双字指令H可输入范围为0x0000-0xFFFFFFFF");
        row("H other code", "H123456789", 9901, 1,
            "单字指令H可输入范围为0x0000-0xFFFF，双字指令H可输入范围为0x00-0xFFFFFFFF");
        // Codes 201 and 202 bound H at four and eight hex digits. H12345 is five digits, so code
        // 201 refuses it.
        row("H 201", "H12345", 201, 1, "可输入范围为H0000-HFFFF");
        row("H 202", "H123456789", 202, 1, "可输入范围为H0000-HFFFFFFFF");
        row("K 201", "K40000", 201, 1, "可输入范围为K-32768-K32767");
        // Setting bits above the low 16 of code 201 does not change the K message for operand 2.
        row("K 201 op bits", "K40000", 201 | (2u << 16), 2, "可输入范围为K-32768-K32767");
        row("K 201 below", "K-32769", 201, 2, "可输入范围为K-32768-K32767");
        row("H 201 above", "H10000", 201, 1, "可输入范围为H0000-HFFFF");
        row("K 202", "K2147483648", 202, 1, "可输入范围为K-2147483648-K2147483647");
        row("K coil", "K-5", 9651, 1, "可输入范围为K0-K65535");
        row("K TON", "K4X", 10051, 2, "可输入范围为K0-K32767");
        // Variable names are matched case-sensitively. "start" misses "Start", is upper-cased to
        // START and read as an S device, and is refused with the S range message.
        row("start lower case", "start", 9651, 0, "S的有效范围为(0-999)");
    }

    void strToAddr2Refusals()
    {
        QFETCH(QString, text);
        QFETCH(uint, code);
        QFETCH(int, index);
        QFETCH(bool, isFloat);
        // Refusals are checked with the two-entry table supplied, so a name in it could change the
        // reading.
        QVector<VarTableEntry> table = varTable();
        const stGraphIOElemVar before = sentinel();
        stGraphIOElemVar r = before;
        QString message;
        QVERIFY(!StrToAddr2(&r, &text, &message, code, index, isFloat, &table));
        QTEST(message, "message");
        QVERIFY2(sameRecord(r, before), "a refused text leaves the record as it was");
    }

    void strToAddr2Accepts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<QString>("upper");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("addr");
        auto row = [](const char *name, const char *text, uint code, int index, const char *upper,
                      int kind, int addr, bool isFloat = false) {
            QTest::newRow(name) << QString::fromUtf8(text) << code << index << isFloat
                                << QString::fromUtf8(upper) << kind << addr;
        };
        // Rows that expect 777 show cases where StrToAddr2 accepts the text without writing nAddr.
        const int kept = 777; // the sentinel's number: not read
        row("d100", "d100", 9901, 1, "D100", REG_D, 100);
        // With codes 201 and 202, operand index 0 sets the K kind but leaves the number unread.
        // Indexes 1 and 2 store the value.
        row("K5 201 op0 not read", "K5", 201, 0, "K5", REG_K, kept);
        row("K5 201 op1", "K5", 201, 1, "K5", REG_K, 5);
        row("K5 201 with operator", "K5", 201 | (2u << 16), 1, "K5", REG_K, 5);
        row("K-32768 201", "K-32768", 201, 2, "K-32768", REG_K, -32768);
        row("K32767 201", "K32767", 201, 1, "K32767", REG_K, 32767);
        row("HFFFF 201", "HFFFF", 201, 1, "HFFFF", REG_H, 0xFFFF);
        row("K-2147483648 202", "K-2147483648", 202, 1, "K-2147483648", REG_K, INT32_MIN);
        row("K40000 202", "K40000", 202, 1, "K40000", REG_K, 40000);
        row("K5 202 op0", "K5", 202, 0, "K5", REG_K, kept);
        // Codes 200 and 203 accept a K text without filling the record at all, so the kind stays
        // REG_NONE.
        row("K5 203 no operand", "K5", 203, 1, "K5", N, kept);
        row("K5 200 no operand", "K5", 200, 1, "K5", N, kept);
        row("H1F 201", "h1f", 201, 1, "H1F", REG_H, 31);
        row("H12345 202", "H12345", 202, 1, "H12345", REG_H, 0x12345);
        row("H 201 op0 not read", "H12", 201, 0, "H12", REG_H, kept);
        row("H 203 not read", "HFFFF", 203, 1, "HFFFF", REG_H, kept);
        row("H other", "HFFFFFFFF", 9901, 1, "HFFFFFFFF", REG_H, -1);
        row("K1.5 float", "K1.5", 9903, 1, "K1.5", REG_K, bitsOf(1.5f), true);
        // The same "KABC" under the same code behaves in two ways. With isFloat set it is accepted
        // and leaves the record alone. Without it, the row "K MOVF default abc" is accepted as K
        // 0.
        row("KABC float", "KABC", 9903, 1, "KABC", N, kept, true);
        row("K70000 coil", "K70000", 9651, 1, "K70000", REG_K, 70000);
        // At operand index 0 under code 10001, the K value is stored as 0 whatever the digits are.
        row("K ADD op0 zero", "K5", 10001, 0, "K5", REG_K, 0);
        row("K MOVF default abc", "KABC", 9903, 1, "KABC", REG_K, 0);
        // Texts that match no device form, such as B12, a bare AI, or a D number too long to read,
        // are still accepted here, with the record untouched.
        row("B12 no operand", "B12", 9901, 1, "B12", N, kept);
        row("AI bare no operand", "AI", 9901, 1, "AI", N, kept);
        row("D too long no operand", "D99999999999", 9901, 1, "D99999999999", N, kept);
        // A variable name is replaced in the text by its table address, upper-cased ("m10" becomes
        // "M10"), and that address is then parsed.
        row("Start variable", "Start", 9651, 0, "M10", REG_M, 10);
        row("D5 variable wins", "D5", 9901, 1, "D100", REG_D, 100);
        row("X17", "x17", 51, 0, "X17", REG_X, 15);
    }

    void strToAddr2Accepts()
    {
        QFETCH(QString, text);
        QFETCH(uint, code);
        QFETCH(int, index);
        QFETCH(bool, isFloat);
        QVector<VarTableEntry> table = varTable();
        stGraphIOElemVar r = sentinel();
        // An accepted text never writes the message string.
        QString message = QStringLiteral("untouched");
        QVERIFY(StrToAddr2(&r, &text, &message, code, index, isFloat, &table));
        QCOMPARE(message, QStringLiteral("untouched"));
        QTEST(text, "upper");
        QTEST(int(r.eRegType), "kind");
        QTEST(int(r.nAddr), "addr");
    }

    void variableNames()
    {
        QVector<VarTableEntry> table = varTable();
        stGraphIOElemVar r = sentinel();
        QString text = QStringLiteral("Start"), message;
        QVERIFY(StrToAddr2(&r, &text, &message, 9651, 0, false, &table));
        QCOMPARE(r.strVarName, QStringLiteral("Start"));
        QCOMPARE(text, QStringLiteral("M10"));

        // Without a table, or with an empty one, D5 is the register and the name is cleared.
        QVector<VarTableEntry> empty;
        // The loop runs once with a null table and once with an empty one. Each time, "D5" is
        // parsed as register D5 and strVarName is cleared.
        for (QVector<VarTableEntry> *t : {static_cast<QVector<VarTableEntry> *>(nullptr), &empty}) {
            stGraphIOElemVar plain = sentinel();
            QString d5 = QStringLiteral("D5");
            QVERIFY(StrToAddr2(&plain, &d5, &message, 9901, 1, false, t));
            QCOMPARE(plain.nAddr, 5);
            QVERIFY(plain.strVarName.isEmpty());
        }

        // StrToAddr3: the same resolution, then the plain parse without a message.
        stGraphIOElemVar r3 = sentinel();
        QString t3 = QStringLiteral("D5");
        // StrToAddr3 resolves the table name the way StrToAddr2 does. "D5" becomes "D100" and the
        // name is kept in strVarName.
        QVERIFY(StrToAddr3(&r3, &t3, false, &table));
        QCOMPARE(t3, QStringLiteral("D100"));
        QCOMPARE(r3.nAddr, 100);
        QCOMPARE(r3.strVarName, QStringLiteral("D5"));

        // A refused name leaves the record (and its old name) as it was; the text is replaced.
        table[0].address = QStringLiteral("m9000");
        stGraphIOElemVar bad = sentinel();
        QString tb = QStringLiteral("Start");
        QVERIFY(!StrToAddr3(&bad, &tb, false, &table));
        QCOMPARE(tb, QStringLiteral("M9000"));
        QVERIFY(sameRecord(bad, sentinel()));
    }

    // The messages are Chinese texts the IDE may pass on to GBK files and dialogs: every one
    // of them must be encodable in GB2312 (checked with glibc's iconv).
    void messagesAreGb2312Text()
    {
        const QString iconv = QStandardPaths::findExecutable(QStringLiteral("iconv"));
        if (iconv.isEmpty())
            QSKIP("iconv is not installed");
        QSet<QString> messages;
        const QStringList texts = {"D", "D8192", "M9999", "S1000", "T300", "C300", "TV300",
                                   "CV300", "V9", "Z9", "AI99", "AO99", "X8", "Y8", "D5V9",
                                   "D5Z9", "D5.G", "HZZ", "H123456789", "K4X", "KX", "K-1",
                                   "K99999", "K4294967296"};
        // The codes and operand indexes 0 to 3 are crossed with the texts to reach as many
        // distinct refusal messages as possible. Only refusals add a message.
        const QVector<quint32> codes = {201, 202, 9651, 9801, 9804, 9904, 9905, 9962, 10001,
                                        10051, 10101, 10501, 10502, 10504, 10511, 10513, 10518};
        for (const QString &t : texts)
            for (quint32 code : codes)
                for (int index = 0; index < 4; ++index) {
                    stGraphIOElemVar r;
                    QString text = t, message;
                    if (!StrToAddr2(&r, &text, &message, code, index, false, nullptr))
                        messages.insert(message);
                }
        // The threshold makes sure the loop actually produced a wide spread of messages before
        // they are encoded.
        QVERIFY(messages.size() > 25);
        QStringList all(messages.begin(), messages.end());
        QProcess p;
        p.start(iconv, {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                        QStringLiteral("GB2312")});
        // iconv exits non-zero if any character has no GB2312 form, and its error output becomes
        // the failure text.
        p.write(all.join(QLatin1Char('\n')).toUtf8());
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(30000));
        QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    }

    // B12 and a bare AI, which StrToAddr2 accepts without filling the record, are refused by
    // StrToAddr3, and the record is left as it was.
    void strToAddr3RefusesWhatStrToAddr2Takes()
    {
        for (const char *s : {"B12", "AI"}) {
            stGraphIOElemVar r = sentinel();
            QString t = QString::fromLatin1(s);
            QVERIFY(!StrToAddr3(&r, &t, false, nullptr));
            QVERIFY(sameRecord(r, sentinel()));
        }
    }
};

QTEST_GUILESS_MAIN(TestOperandParse)
#include "tst_addrcheck_parse.moc"
