// Range checks of K and H constants: the range functions, RangeCheck by data type,
// CheckHKRange by instruction and StrCheckRangeK by instruction and operand position.

#include "addrcheck/RangeChecks.h"

#include <QtTest>

#include <cstring>

namespace {

// Builds a record from the library defaults with only the kind and the raw 32-bit value set, as
// the range checks read them.
stGraphIOElemVar constant(ePLCRegType kind, qint32 value)
{
    stGraphIOElemVar r;
    r.eRegType = kind;
    r.nAddr = value;
    return r;
}

// Stores the float's bit pattern in nAddr, the same way a float K constant is stored after
// parsing.
stGraphIOElemVar floatK(float f)
{
    qint32 bits;
    std::memcpy(&bits, &f, sizeof bits);
    return constant(REG_K, bits);
}

// Preset into each message string so a test can tell whether a check wrote a message or left it
// alone.
const QString kUntouched = QStringLiteral("untouched");

} // namespace

class TestRangeChecks : public QObject
{
    Q_OBJECT

private slots:
    // Each range function writes a "low~high" message only when it refuses. Both bounds are
    // inclusive.
    void rangeFunctions()
    {
        QString m = kUntouched;
        // CheckRangeH reads the value as unsigned and prints the bounds as four upper-case hex
        // digits. So -1 is 0xFFFFFFFF, which exceeds 0xFFFF but fits 0xFFFFFFFF.
        QVERIFY(!CheckRangeH(m, 0x500, 1, 0x400));
        QCOMPARE(m, QStringLiteral("H0001~H0400"));
        m = kUntouched;
        QVERIFY(!CheckRangeH(m, -1, 0, 0xFFFF));
        QCOMPARE(m, QStringLiteral("H0000~HFFFF"));
        m = kUntouched;
        QVERIFY(CheckRangeH(m, 0x400, 1, 0x400) && CheckRangeH(m, 1, 1, 0x400));
        QVERIFY(!CheckRangeH(m, 0, 1, 0x400));
        QCOMPARE(m, QStringLiteral("H0001~H0400"));
        m = kUntouched;
        QVERIFY(CheckRangeH(m, -1, 0, 0xFFFFFFFFu));
        QCOMPARE(m, kUntouched);

        // CheckRangeLD compares signed values, so -32768 and 32767 pass and -32769 fails.
        QVERIFY(!CheckRangeLD(m, 40000, -32768, 32767));
        QCOMPARE(m, QStringLiteral("K-32768~K32767"));
        m = kUntouched;
        QVERIFY(CheckRangeLD(m, -32768, -32768, 32767) && CheckRangeLD(m, 32767, -32768, 32767));
        QVERIFY(!CheckRangeLD(m, -32769, -32768, 32767));
        m = kUntouched;
        // CheckRangeULD reads -1 as 4294967295, which is refused against 65535 and accepted
        // against 4294967295.
        QVERIFY(!CheckRangeULD(m, -1, 0, 65535));
        QCOMPARE(m, QStringLiteral("K0~K65535"));
        m = kUntouched;
        QVERIFY(CheckRangeULD(m, -1, 0, 4294967295u));
        QCOMPARE(m, kUntouched);

        // CheckRangeD compares the float itself, so 65535.5 exceeds 65535. A NaN is accepted,
        // since no comparison with it holds.
        QVERIFY(!CheckRangeD(m, 65535.5f, 1, 65535));
        QCOMPARE(m, QStringLiteral("K1~K65535"));
        m = kUntouched;
        QVERIFY(CheckRangeD(m, 0, -999999, 999999));
        QVERIFY(CheckRangeD(m, std::numeric_limits<float>::quiet_NaN(), 1, 2));
        QCOMPARE(m, kUntouched);
        QVERIFY(!CheckRangeD(m, 1.0e6f, -999999, 999999));
        QCOMPARE(m, QStringLiteral("K-999999~K999999"));
    }

    // The type column selects the rule. Type 0 is signed 16-bit, and types 1 and 2 are unsigned
    // 16-bit. Type 3 takes any 32-bit value and type 4 takes K -1. Type 5 is the float rule, which
    // takes K only. Other types and non-constant operands are refused without a message.
    void rangeCheckByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<stGraphIOElemVar>("op");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("0 K 32767") << 0 << constant(REG_K, 32767) << true << kUntouched;
        QTest::newRow("0 K -32769") << 0 << constant(REG_K, -32769) << false << "K-32768~K32767";
        QTest::newRow("0 H 10000") << 0 << constant(REG_H, 0x10000) << false << "H0000~HFFFF";
        QTest::newRow("1 K -1") << 1 << constant(REG_K, -1) << false << "K0~K65535";
        QTest::newRow("2 K 65535") << 2 << constant(REG_K, 65535) << true << kUntouched;
        QTest::newRow("2 K 65536") << 2 << constant(REG_K, 65536) << false << "K0~K65535";
        QTest::newRow("3 K min") << 3 << constant(REG_K, INT32_MIN) << true << kUntouched;
        QTest::newRow("3 H max") << 3 << constant(REG_H, -1) << true << kUntouched;
        QTest::newRow("4 K -1") << 4 << constant(REG_K, -1) << true << kUntouched;
        QTest::newRow("5 K 999999") << 5 << floatK(999999.0f) << true << kUntouched;
        QTest::newRow("5 K 1e6") << 5 << floatK(1.0e6f) << false << "K-999999~K999999";
        QTest::newRow("5 H") << 5 << constant(REG_H, 1) << false << kUntouched;
        QTest::newRow("6 K") << 6 << constant(REG_K, 1) << false << kUntouched;
        QTest::newRow("-1 K") << -1 << constant(REG_K, 1) << false << kUntouched;
        QTest::newRow("D operand") << 0 << constant(REG_D, 1) << false << kUntouched;
    }

    void rangeCheckByType()
    {
        QFETCH(int, type);
        QFETCH(stGraphIOElemVar, op);
        QString m = kUntouched;
        QTEST(RangeCheck(type, m, op), "ok");
        QTEST(m, "message");
    }

    // The code column is an instruction code, and each row name gives the instruction it tests.
    // Some instructions take any value. Others bound K and H separately, or refuse without a
    // message when they have no rule for the operand kind.
    void hkRangeByInstruction_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<stGraphIOElemVar>("op");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        auto row = [](const char *name, uint code, stGraphIOElemVar op, bool ok, QString m) {
            QTest::newRow(name) << code << op << ok << m;
        };
        row("LD any", 51, constant(REG_K, -99999), true, kUntouched);
        row("TON K40000", 10051, constant(REG_K, 40000), false, "K0~K32767");
        row("TON K32767", 10051, constant(REG_K, 32767), true, kUntouched);
        row("TON H8000", 10051, constant(REG_H, 0x8000), false, "H0000~H7FFF");
        row("SET K0", 9653, constant(REG_K, 0), false, "K1~K65535");
        row("SET K1", 9653, constant(REG_K, 1), true, kUntouched);
        row("SET K65536", 9653, constant(REG_K, 65536), false, "K1~K65535");
        row("SET H0", 9653, constant(REG_H, 0), false, "H0001~HFFFF");
        row("MVDBLK H201", 9905, constant(REG_H, 0x201), false, "H0001~H0200");
        row("MVBLK K1025", 9904, constant(REG_K, 1025), false, "K1~K1024");
        row("MEANF K0", 9962, constant(REG_K, 0), false, "K1~K32767");
        row("MEAN H8000", 10017, constant(REG_H, 0x8000), false, "H0001~H7FFF");
        // SEND reports its bound in K form even for an H operand: H300 is 768, which exceeds 512,
        // while H200 is exactly 512 and passes.
        row("SEND H300", 10651, constant(REG_H, 0x300), false, "K0~K512");
        row("SEND K512", 10651, constant(REG_K, 512), true, kUntouched);
        row("DPLSF any", 10501, constant(REG_K, -1), true, kUntouched);
        row("DZRND any", 10526, constant(REG_H, -1), true, kUntouched);
        row("PLSF K70000", 10510, constant(REG_K, 70000), false, "K0~K65535");
        row("DRVI K40000", 10517, constant(REG_K, 40000), false, "K-32768~K32767");
        row("DDRVI K40000", 10518, constant(REG_K, 40000), true, kUntouched);
        row("MOVF 1e6", 9903, floatK(1.0e6f), false, "K-999999~K999999");
        row("MOVF H", 9903, constant(REG_H, 1), false, kUntouched);
        row("ADDF 2.5", 9951, floatK(2.5f), true, kUntouched);
        row("TRD K", 10351, constant(REG_K, 1), false, kUntouched);
        row("9808 no rule", 9808, constant(REG_K, 5), false, kUntouched);
        // ADD is checked as signed 16-bit and ADDD is not limited there, so 40000 fails only for
        // ADD.
        row("ADD K40000", 10001, constant(REG_K, 40000), false, "K-32768~K32767");
        row("ADDD K40000", 10002, constant(REG_K, 40000), true, kUntouched);
        row("ANDW K-1", 9853, constant(REG_K, -1), false, "K0~K65535");
        row("BIN H10000", 9804, constant(REG_H, 0x10000), false, "H0000~HFFFF");
        row("ATCH K256", 10301, constant(REG_K, 256), false, "K0~K255");
        row("ATCH H100", 10301, constant(REG_H, 0x100), false, "H0000~H00FF");
        row("MBUS K65536", 10400, constant(REG_K, 65536), false, "K0~K65535");
        row("PID K-1", 10450, constant(REG_K, -1), false, "K0~K65535");
        row("SHLB any", 10259, constant(REG_K, -1), true, kUntouched);
        row("HCNT any", 10551, constant(REG_K, -1), true, kUntouched);
        row("CMP H10000", 10604, constant(REG_H, 0x10000), false, "H0000~HFFFF");
        row("LOG K big", 10601, constant(REG_K, INT32_MAX), true, kUntouched);
        row("CTU K big", 10101, constant(REG_K, INT32_MAX), true, kUntouched);
        row("compare 201", 201, constant(REG_K, 40000), false, "K-32768~K32767");
        // Code 201 with bits set above the low 16 is refused silently, although plain 201 gives a
        // message.
        row("compare with operator", 201 | (1u << 16), constant(REG_K, 40000), false, kUntouched);
        // A D operand under TON is refused without a message because only K and H are
        // range-checked.
        row("not a constant", 10051, constant(REG_D, 40000), false, kUntouched);
        // Both ends of the bounds that are checked as floats, hexadecimal or decimal.
        row("TON K-1", 10051, constant(REG_K, -1), false, "K0~K32767");
        row("TON K0", 10051, constant(REG_K, 0), true, kUntouched);
        row("TON H7FFF", 10051, constant(REG_H, 0x7FFF), true, kUntouched);
        row("SET K65535", 9653, constant(REG_K, 65535), true, kUntouched);
        row("SET HFFFF", 9653, constant(REG_H, 0xFFFF), true, kUntouched);
        row("SET H10000", 9653, constant(REG_H, 0x10000), false, "H0001~HFFFF");
        row("SET K-1", 9653, constant(REG_K, -1), false, "K1~K65535");
        row("MVBLK K1024", 9904, constant(REG_K, 1024), true, kUntouched);
        row("MVBLK K0", 9904, constant(REG_K, 0), false, "K1~K1024");
        row("9906 H400", 9906, constant(REG_H, 0x400), true, kUntouched);
        row("9906 H401", 9906, constant(REG_H, 0x401), false, "H0001~H0400");
        row("MVDBLK K513", 9905, constant(REG_K, 513), false, "K1~K512");
        row("ATCH K255", 10301, constant(REG_K, 255), true, kUntouched);
        row("ATCH K-1", 10301, constant(REG_K, -1), false, "K0~K255");
        row("SEND K-1", 10651, constant(REG_K, -1), false, "K0~K512");
        row("SEND K513", 10651, constant(REG_K, 513), false, "K0~K512");
        row("SEND H200", 10651, constant(REG_H, 0x200), true, kUntouched);
        row("PID K65535", 10450, constant(REG_K, 65535), true, kUntouched);
        row("PID H10000", 10450, constant(REG_H, 0x10000), false, "H0000~HFFFF");
        row("PLSF K65535", 10510, constant(REG_K, 65535), true, kUntouched);
        row("PLSF K-1", 10510, constant(REG_K, -1), false, "K0~K65535");
        row("MOVF -999999", 9903, floatK(-999999.0f), true, kUntouched);
        row("MOVF -1e6", 9903, floatK(-1.0e6f), false, "K-999999~K999999");
        row("ADD K-32768", 10001, constant(REG_K, -32768), true, kUntouched);
        row("ADD K-32769", 10001, constant(REG_K, -32769), false, "K-32768~K32767");
        row("INVW K65535", 9851, constant(REG_K, 65535), true, kUntouched);
        row("INVW K65536", 9851, constant(REG_K, 65536), false, "K0~K65535");
    }

    void hkRangeByInstruction()
    {
        QFETCH(uint, code);
        QFETCH(stGraphIOElemVar, op);
        QString m = kUntouched;
        QTEST(CheckHKRange(code, m, op), "ok");
        QTEST(m, "message");
    }

    // StrCheckRangeK reads the text as a K value for a given instruction code and operand index.
    // On success it sets the kind to K and stores the value. Some positions store 0 whatever the
    // text says.
    void readK_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("message");
        auto row = [](const char *name, uint code, int index, const char *text, bool ok,
                      int value, const char *m) {
            QTest::newRow(name) << code << index << QString::fromUtf8(text) << ok << value
                                << QString::fromUtf8(m);
        };
        const char *same = "untouched";
        row("TON 2 40000 later", 10051, 2, "40000", true, 40000, same);
        row("TON 2 4x", 10051, 2, "4x", false, 0, "可输入范围为K0-K32767");
        row("TON 1 zero", 10051, 1, "4x", true, 0, same);
        row("ADD 0 zero", 10001, 0, "5", true, 0, same);
        row("ADD 1 s16 text", 10001, 1, "x", false, 0, "可输入范围为K-32768-K32767");
        row("ADDD 2 s32", 10002, 2, "x", false, 0, "可输入范围为K-2147483648-K2147483647");
        row("MOV 2 zero", 9901, 2, "7", true, 0, same);
        row("BIN 1 u16 text", 9804, 1, "q", false, 0, "可输入范围为K0-K65535");
        row("MVBLK 0", 9904, 0, "q", false, 0, "可输入范围为K1-K1024");
        row("MVDBLK 0", 9905, 0, "q", false, 0, "可输入范围为K1-K512");
        row("MEAN 0", 10017, 0, "q", false, 0, "可输入范围为K1-K32767");
        row("DPWM 2 101", 10502, 2, "101", false, 0, "可输入范围为K0-K100");
        // The message's letter case differs with the failure: "K0-K100" for an out-of-range number
        // and "k0-k100" for unreadable text.
        row("DPWM 2 abc", 10502, 2, "abc", false, 0, "可输入范围为k0-k100");
        row("DPWM 2 100", 10502, 2, "100", true, 100, same);
        row("DPWM 2 u32 max", 10502, 2, "4294967295", false, 0, "可输入范围为K0-K100");
        row("DPWM 1 help", 10502, 1, "-1", false, 0,
            "可输入范围请查看帮助文档,根据不同型号进行设置");
        row("PWM 1 u16", 10511, 1, "-1", false, 0, "可输入范围为K0-K65535");
        row("PWM 0 duty text", 10511, 0, "-1", false, 0, "可输入范围为k0-k100");
        // An unsigned 32-bit reading stores 4294967295 as the int -1.
        row("DPLSY 2 u32", 10503, 2, "4294967295", true, -1, same);
        row("DPLSY 2 text", 10503, 2, "-3", false, 0, "可输入范围为k0-k4294967295");
        row("DPLSR 2", 10504, 2, "x", false, 0, "可输入范围为k0-k4294967295");
        row("PLSR 2", 10513, 2, "x", false, 0, "可输入范围为k0-k65535");
        row("PLSR 1 zero", 10513, 1, "x", true, 0, same);
        row("DZRN 1 help", 10509, 1, "x", false, 0,
            "可输入范围请查看帮助文档,根据不同型号进行设置");
        row("DDRVI 1", 10518, 1, "x", false, 0, "可输入范围为k-2147483648-k2147483647");
        row("DZRND 4 zero", 10526, 4, "x", true, 0, same);
        row("SCURVE zero", 10542, 1, "9", true, 0, same);
        row("CMP 1", 10604, 1, "x", false, 0, "可输入范围为K-32768-K32767");
        row("FMOV 2 zero", 10618, 2, "x", true, 0, same);
        row("CTU any", 10101, 0, "x", false, 0, "可输入范围为K-2147483648-K2147483647");
        row("MOVF default text", 9903, 1, "abc", true, 0, same);
        row("MOVF default number", 9903, 1, "-12", true, -12, same);
    }

    void readK()
    {
        QFETCH(uint, code);
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(bool, ok);
        // The record starts as D55, marked unsigned, so a refusal can be shown to leave the kind
        // and number as they were.
        stGraphIOElemVar r;
        r.eRegType = REG_D;
        r.nAddr = 55;
        r.bUnsigned = true;
        QString m = kUntouched;
        QCOMPARE(StrCheckRangeK(code, r, m, index, text), ok);
        QTEST(m, "message");
        if (ok) {
            QCOMPARE(int(r.eRegType), int(REG_K));
            QTEST(int(r.nAddr), "value");
        } else {
            QCOMPARE(int(r.eRegType), int(REG_D));
            QCOMPARE(r.nAddr, 55);
        }
    }

    // Only the default rule, reached here through the row "MOVF default text", clears bUnsigned.
    // TON at operand 2 stores its value and keeps the flag set.
    void defaultRuleClearsUnsigned()
    {
        stGraphIOElemVar r;
        r.bUnsigned = true;
        QString m;
        QVERIFY(StrCheckRangeK(9903, r, m, 1, QStringLiteral("abc")));
        QVERIFY(!r.bUnsigned);
        r.bUnsigned = true;
        QVERIFY(StrCheckRangeK(10051, r, m, 2, QStringLiteral("5")));
        QVERIFY(r.bUnsigned);
    }
};

QTEST_GUILESS_MAIN(TestRangeChecks)
#include "tst_addrcheck_ranges.moc"
