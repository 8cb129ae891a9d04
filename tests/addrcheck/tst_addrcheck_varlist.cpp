// The operand check of one instruction: kinds per position, the last refused position with
// its text, the constant stage, and lists shorter than the instruction's operands.

#include "addrcheck/AddrCheckExports.h"
#include "common/GraphIOElemVar.h"

#include <QtTest>

namespace {

// Operands from texts; "f:" in front parses the rest as a float operand.
QVector<stGraphIOElemVar> operands(const QStringList &texts)
{
    // Each text goes through StrToAddr. qFatal stops the run on a text that fails to parse, so a
    // typo in a row cannot turn into an unparsed operand being checked.
    QVector<stGraphIOElemVar> ops;
    // Taken by value so the "f:" prefix can be cut off the copy.
    for (QString t : texts) {
        const bool isFloat = t.startsWith(QLatin1String("f:"));
        if (isFloat)
            t = t.mid(2);
        stGraphIOElemVar r;
        if (!StrToAddr(&r, &t, isFloat))
            qFatal("test operand %s does not parse", qPrintable(t));
        ops << r;
    }
    return ops;
}

// Preset message, so a row can tell that CheckVarlist wrote nothing.
const QString kUntouched = QStringLiteral("untouched");
const QString kResultWords = QStringLiteral("D,TV,CV,V,Z,AO,KM,KS,KY,KC,KT");
const QString kSourceWords = QStringLiteral("D,H,K,TV,CV,V,Z,AI,AO,KM,KS,KX,KY,KC,KT");

} // namespace

class TestCheckVarlist : public QObject
{
    Q_OBJECT

private slots:
    // An empty list returns 10 and leaves the message alone for every code tried, including
    // unchecked ones such as 9700 and 0.
    void emptyListIs10()
    {
        for (quint32 code : {51u, 9901u, 10207u, 9700u, 0u, 65737u}) {
            QVector<stGraphIOElemVar> none;
            QString m = kUntouched;
            QCOMPARE(CheckVarlist(&none, code, &m), 10);
            QCOMPARE(m, kUntouched);
        }
        QString m = kUntouched;
        // A null list pointer gives the same 10.
        QCOMPARE(CheckVarlist(nullptr, 51, &m), 10);
    }

    // Result -1 means accepted; otherwise it is the index of the refused operand, and the message
    // is its list or range. When several fail, the last index is reported: three constants for
    // MEANF report position 2.
    void families_data()
    {
        QTest::addColumn<uint>("code");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("message");
        auto row = [](const char *name, uint code, QStringList texts, int result, QString m) {
            QTest::newRow(name) << code << texts << result << m;
        };
        // Short name for the rows that expect the message untouched.
        const QString same = kUntouched;
        // contacts and coils
        row("LD X0", 51, {"X0"}, -1, same);
        row("LD D5.3", 51, {"D5.3"}, -1, same);
        row("LD AI0", 51, {"AI0"}, 0, "X,Y,M,S,T,C,D.,V.,Z.");
        row("OUT X0", 9651, {"X0"}, 0, "Y,M,S,D.,V.,Z.");
        row("OUT D5.3", 9651, {"D5.3"}, -1, same);
        row("SET T5 K10", 9653, {"T5", "K10"}, -1, same);
        // SET's constant must lie in 1 to 65535, so K0 is refused.
        row("SET M0 K0 range", 9653, {"M0", "K0"}, 1, "K1~K65535");
        row("RST M0 D1", 9655, {"M0", "D1"}, 1, "K,H");
        // compare contacts: kinds only
        row("W= D0 K70000", 201, {"D0", "K70000"}, -1, same);
        row("W= M0 D0", 201, {"M0", "D0"}, 0, kSourceWords);
        // 65737 is 65536 + 201; only the low 16 bits choose the rules, so this row behaves like
        // code 201.
        row("W<> code with operator", 65737, {"M0", "D0"}, 0, kSourceWords);
        // A double compare works at width 4, so K20M0 passes and CV100 gets the CV32 range.
        row("D= K20M0 w4", 202, {"K20M0", "D0"}, -1, same);
        row("D= CV100", 202, {"CV100", "D0"}, 0, "CV200~CV255");
        row("F= V0", 203, {"V0", "D0"}, 0, "D,K,CV32");
        // conversions and word logic: result groups and double-word widths
        row("WTOD K32M0 result", 9801, {"D0", "K32M0"}, -1, same);
        // Result list and 16-bit tail for a single-word result.
        row("DTOW K20M0 result", 9802, {"D0", "K20M0"}, 1,
            QStringLiteral("D,TV,CV,AO,V,Z,KM,KS,KY,KC,KT") + QStringLiteral("\n\t且单字指令合成字应小于等于16位"));
        row("ANDW K4X0 result", 9853, {"D0", "D1", "K4X0"}, 2, kResultWords);
        row("ANDD K20M0", 9854, {"K20M0", "D0", "D2"}, -1, same);
        // moves and arithmetic
        row("MOV K5 K6", 9901, {"K5", "K6"}, 1, kResultWords);
        row("MOV M0 X0", 9901, {"M0", "X0"}, 1, kResultWords);
        row("MOV K4X0 K4Y0", 9901, {"K4X0", "K4Y0"}, -1, same);
        row("MOV K4Y0 K4X0", 9901, {"K4Y0", "K4X0"}, 1, kResultWords);
        row("MOV K40000 range", 9901, {"K40000", "D0"}, 0, "K-32768~K32767");
        row("MOVD CV100", 9902, {"CV100", "D0"}, 0, "CV200~CV255");
        row("MOVD CV220", 9902, {"CV220", "D0"}, -1, same);
        // The "f:" prefix parses as float, whose range is K-999999~K999999; 2.5 passes.
        row("MOVF float 1e6", 9903, {"f:K1000000", "D0"}, 0, "K-999999~K999999");
        row("MOVF float 2.5", 9903, {"f:K2.5", "D0"}, -1, same);
        row("MVBLK K0 count", 9904, {"D0", "D10", "K0"}, 2, "K1~K1024");
        row("ADD K70000", 10001, {"K70000", "D0", "D1"}, 0, "K-32768~K32767");
        // With both constants out of range, position 1 is reported.
        row("ADD both constants out", 10001, {"K70000", "K-40000", "D1"}, 1, "K-32768~K32767");
        // Position 0 is out of range, yet position 1's kind refusal is what is reported, so the
        // kind stage runs before the constant stage.
        row("ADD kind before range", 10001, {"K70000", "M0", "D1"}, 1, kSourceWords);
        row("ADD K20M0", 10001, {"K20M0", "D0", "D1"}, 0,
            kSourceWords + QStringLiteral("\n\t且单字指令合成字应小于等于16位"));
        row("ADDD K20M0", 10002, {"K20M0", "D0", "D2"}, -1, same);
        row("ADDD K40M0", 10002, {"K40M0", "D0", "D2"}, 0,
            QStringLiteral("D,H,K,CV32,KM,KS,KX,KY,KC,KT\n\t且双字指令合成字应小于等于32位"));
        row("MUL result D", 10005, {"D0", "D1", "TV0"}, 2, "D");
        row("MEANF constants", 9962, {"K1", "K2", "K3"}, 2, "D,TV,CV,V,Z,AO,AI");
        row("MEANF D", 9962, {"D0", "D1", "D2"}, -1, same);
        row("ADDF constant", 9951, {"f:K1.5", "D0", "D2"}, -1, same);
        row("ADDF result K", 9951, {"D0", "D2", "K1"}, 2, "D,CV32");
        // timers and counters
        row("TON TV5 K100", 10051, {"TV5", "K100"}, -1, same);
        // TON's first operand must be TV, so both D5 and T5 are refused.
        row("TON D5", 10051, {"D5", "K100"}, 0, "TV");
        row("TON T5", 10051, {"T5", "K100"}, 0, "TV");
        row("TON K40000", 10051, {"TV5", "K40000"}, 1, "K0~K32767");
        row("CTU CV5", 10101, {"CV5", "K10"}, -1, same);
        // The list holds CV32, so CV250 passes here although plain CV stops at 199.
        row("CTU CV250", 10101, {"CV250", "K10"}, -1, same);
        row("CTU C5", 10101, {"C5", "K10"}, 0, "CV,CV32");
        // program control, shifts, interrupts
        row("TEST anything", 10207, {"X0", "K99999999"}, -1, same);
        row("CALLM", 10206, {"K1", "D0", "M0"}, -1, same);
        row("CALLM Y", 10206, {"K1", "D0", "X0"}, 2, "M,S,Y");
        row("STL M5", 10208, {"M5"}, 0, "S");
        row("JMP K70000", 10203, {"K70000"}, 0, "K0~K65535");
        // A constant is refused in position 1 while positions 2 and 3 take constants.
        row("SHLB K in 1", 10259, {"X0", "K1", "K1", "K2"}, 1, "Y,M,C,T,S,D.,V.,Z.");
        row("SHLB", 10259, {"X0", "Y0", "K1", "K2"}, -1, same);
        row("SHL K4X0 result", 10251, {"D0", "K1", "K4X0"}, 2, kResultWords);
        // Only the second ATCH operand has the K0~K255 range; K300 first passes.
        row("ATCH K1 K300", 10301, {"K1", "K300"}, 1, "K0~K255");
        row("ATCH K300 first", 10301, {"K300", "K1"}, -1, same);
        row("DI D0", 10304, {"D0"}, 0, "K");
        row("TRD K", 10351, {"K1"}, 0, "D");
        row("TRD D0", 10351, {"D0"}, -1, same);
        row("MBUS", 10400, {"K1", "K2", "D0"}, -1, same);
        row("PID", 10450, {"D0", "AI0", "Y0", "K5"}, -1, same);
        row("PID X", 10450, {"D0", "AI0", "X0", "K5"}, 2, "Y,M,D,AO");
        // pulse output, counters, auxiliary, free port
        row("PLSF K70000", 10510, {"K70000", "Y0"}, 0, "K0~K65535");
        row("DPLSF K-1", 10501, {"K-1", "Y0"}, -1, same);
        // A code with no rows and PSTOP both pass.
        row("10515 no row", 10515, {"K5"}, -1, same);
        row("PSTOP no row", 10525, {"M0"}, -1, same);
        row("ZRN X", 10508, {"K1", "K2", "X0", "Y0"}, -1, same);
        row("BLOCK", 10532, {"K1", "D0"}, 1, "Y,M");
        // EHCNT ranges use "-" between bounds. The H constant in position 2 is range-checked too,
        // and the counter must lie in CV235-CV246.
        row("EHCNT K5", 10552, {"CV240", "K5", "K1", "D0"}, 1, "K0-K4");
        row("EHCNT K4 K3", 10552, {"CV240", "K4", "K3", "D0"}, -1, same);
        row("EHCNT H1", 10552, {"CV240", "K1", "H1", "D0"}, 2, "K0-K3");
        row("EHCNT CV247", 10552, {"CV247", "K1", "K1", "D0"}, 0, "CV235-CV246");
        row("HCNT CV100", 10551, {"CV100", "D0"}, 0, "CV235-CV255");
        row("CAM CV255", 10553, {"CV255"}, -1, same);
        row("CMP K40000", 10604, {"K40000", "D0", "M0"}, 0, "K-32768~K32767");
        row("SMOV", 10617, {"D0", "K1", "K2", "D1", "K3"}, -1, same);
        row("SEND", 10651, {"K1", "D0", "H3"}, -1, same);
        row("SEND K600", 10651, {"K600", "D0", "D1"}, 0, "K0~K512");
        row("REV K", 10652, {"K1", "D0", "K3"}, 2, "D");
        // unchecked families, and a family without a constant rule
        row("9700", 9700, {"K99999999"}, -1, same);
        row("code 0", 0, {"M0"}, -1, same);
        // Position 0 is expected to be refused while the message keeps its preset.
        row("9808 no rule", 9808, {"K5"}, 0, same);
    }

    void families()
    {
        QFETCH(uint, code);
        QFETCH(QStringList, texts);
        QVector<stGraphIOElemVar> ops = operands(texts);
        // Copy to check afterwards that CheckVarlist neither adds nor drops operands.
        const QVector<stGraphIOElemVar> before = ops;
        QString m = kUntouched;
        QTEST(CheckVarlist(&ops, code, &m), "result");
        QTEST(m, "message");
        QCOMPARE(ops.size(), before.size());
    }

    // Rows naming positions a short list does not hold are skipped (the sanitizer build shows
    // any read past the end).
    void shortListsAreNeverReadPastTheirEnd()
    {
        QString m = kUntouched;
        auto check = [&m](quint32 code, const QStringList &texts) {
            QVector<stGraphIOElemVar> ops = operands(texts);
            // Drops spare capacity so that any read past the last operand leaves the allocation.
            ops.squeeze();
            return CheckVarlist(&ops, code, &m);
        };
        // Positions 1 and 2 of ADD are skipped when the list holds one operand.
        QCOMPARE(check(10001, {"K5"}), -1);
        QCOMPARE(check(10617, {"M0"}), 0);
        QCOMPARE(m, QStringLiteral("D,AI,AO,TV,CV,V,Z"));
        // Resets the message so the next calls can show they leave it untouched.
        m = kUntouched;
        QCOMPARE(check(10552, {"CV240"}), -1);
        QCOMPARE(check(10450, {"D0", "AI0"}), -1);
        QCOMPARE(check(10526, {"K1", "K2", "X0"}), -1);
        QCOMPARE(m, kUntouched);
        // Every instruction code with a one-operand list.
        for (quint32 code = 0; code < 11000; ++code)
            check(code, {"D0"});
    }
};

// Runs on QCoreApplication without a GUI; the .moc include serves the Q_OBJECT class declared
// here.
QTEST_GUILESS_MAIN(TestCheckVarlist)
#include "tst_addrcheck_varlist.moc"
