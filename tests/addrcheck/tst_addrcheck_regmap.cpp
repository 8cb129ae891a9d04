// Register map, kind lists, word-bit and bit-group splitting of the address library.

#include "addrcheck/RegisterMap.h"

#include <QtTest>

namespace {

// Builds one operand record for the rows. The defaults bit -1 and bit count 0 mean no bit and no
// group, which is what the "plain" combine row expects after a text with neither.
stGraphIOElemVar operand(ePLCRegType kind, qint32 number, qint16 bit = -1, qint16 bitCount = 0)
{
    stGraphIOElemVar r;
    r.eRegType = kind;
    r.nAddr = number;
    r.nBit = bit;
    r.nBitCount = bitCount;
    return r;
}

// Allowed-kind list for word sources. Against it, D100 passes and CV250 is refused with the range
// text "CV0~CV199" rather than the list.
const QString kWordSources = QStringLiteral("D,H,K,TV,CV,V,Z,AI,AO");
// Starts with a comma so it can be appended straight to a list, as in kWordSources + kGroups.
const QString kGroups = QStringLiteral(",KM,KS,KX,KY,KC,KT");
// Bit kinds, ending in the entries "D.", "V." and "Z.". These let a bit of those words pass: D5
// bit 3 passes, while AI5 bit 3 is refused because "AI." is absent.
const QString kBitList = QStringLiteral("X,Y,M,S,T,C,D.,V.,Z.");
// Appended after the list when a bit group is wider than 16 at width 2. K16M0 passes and K20M0
// gets this tail, both starting with a newline and a tab.
const QString k16 = QStringLiteral("\n\t且单字指令合成字应小于等于16位");
// Tail for width 4, where the group limit is 32: K32M0 passes, K40M0 gets this text.
const QString k32 = QStringLiteral("\n\t且双字指令合成字应小于等于32位");

} // namespace

class TestRegisterMap : public QObject
{
    Q_OBJECT

private slots:
    // Fills the global maps before any slot reads g_mapRegsMap or g_mapWordOffset.
    void initTestCase() { initRegMap(); }

    void mapsAreFilledOnce()
    {
        // A second call must leave the maps exactly as the first did, so the counts 15 and 13
        // below also catch entries added twice.
        initRegMap();
        initRegMap();
        QCOMPARE(g_mapRegsMap.size(), 15);
        QCOMPARE(g_mapWordOffset.size(), 13);
        const QMap<QString, qint32> expected{
            {"X", 0},      {"Y", 10000},  {"AI", 20000}, {"AO", 20512}, {"M", 30000},
            {"S", 50000},  {"D", 40000},  {"T", 60768},  {"C", 60512},  {"TV", 60256},
            {"CV", 60000}, {"V", 48192},  {"Z", 48200},  {"K", 16},     {"H", 17}};
        // The whole map is compared, so any added, dropped or moved register name fails here.
        QCOMPARE(g_mapRegsMap, expected);
        // The word offset map links a kind to its composite entry: D to "D.", T to "KT". K has no
        // entry at all.
        QCOMPARE(g_mapWordOffset.value(REG_D), QStringLiteral("D."));
        QCOMPARE(g_mapWordOffset.value(REG_T), QStringLiteral("KT"));
        QVERIFY(!g_mapWordOffset.contains(REG_K));
    }

    // Each row gives an operand, an allowed-kind list, a width of 2 or 4, and what checkReg
    // returns. An empty string means accepted; otherwise the result is the list, the list with a
    // width tail, or a range text.
    void checkReg_data()
    {
        QTest::addColumn<stGraphIOElemVar>("op");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");

        QTest::newRow("D100 word list") << operand(REG_D, 100) << kWordSources << 2 << QString();
        QTest::newRow("M0 not in D,H,K") << operand(REG_M, 0) << "D,H,K" << 2 << "D,H,K";
        // M follows "D." in the list yet is refused with the whole list. Names after the first
        // composite entry are not matched, which the tables suite relies on by requiring names
        // first.
        QTest::newRow("scan stops at D.") << operand(REG_M, 0) << "X,Y,D.,M" << 2 << "X,Y,D.,M";
        // An empty list accepts any operand and returns an empty string.
        QTest::newRow("empty list") << operand(REG_M, 0) << QString() << 2 << QString();
        // With "CV" listed, CV5 passes. A D operand is refused with the list unchanged.
        QTest::newRow("CV5 CV,CV32") << operand(REG_CV, 5) << "CV,CV32" << 2 << QString();
        QTest::newRow("D0 CV,CV32") << operand(REG_D, 0) << "CV,CV32" << 2 << "CV,CV32";
        // With only CV32 for a counter at width 4, the boundary is 200: CV200 passes, while CV199
        // and CV100 get "CV200~CV255".
        QTest::newRow("CV200 CV32") << operand(REG_CV, 200) << "D,K,CV32" << 4 << QString();
        QTest::newRow("CV199 CV32") << operand(REG_CV, 199) << "D,K,CV32" << 4 << "CV200~CV255";
        QTest::newRow("CV100 CV32") << operand(REG_CV, 100) << "D,K,CV32" << 4 << "CV200~CV255";
        // With plain "CV", the boundary is the other side: CV199 passes and CV250 gets
        // "CV0~CV199".
        QTest::newRow("CV250 CV") << operand(REG_CV, 250) << kWordSources << 2 << "CV0~CV199";
        QTest::newRow("CV199 CV") << operand(REG_CV, 199) << kWordSources << 2 << QString();
        // A counter carrying a bit still passes against the word list, because the counter range
        // decides first.
        QTest::newRow("CV5 bit, counter first") << operand(REG_CV, 5, 3) << kWordSources << 2
                                                << QString();
        QTest::newRow("D5 bit") << operand(REG_D, 5, 3) << kBitList << 2 << QString();
        QTest::newRow("AI5 bit") << operand(REG_AI, 5, 3) << kBitList << 2 << kBitList;
        QTest::newRow("K16M0 w2") << operand(REG_M, 0, -1, 16) << kWordSources + kGroups << 2
                                  << QString();
        QTest::newRow("K20M0 w2") << operand(REG_M, 0, -1, 20) << kWordSources + kGroups << 2
                                  << kWordSources + kGroups + k16;
        QTest::newRow("K20M0 w4") << operand(REG_M, 0, -1, 20) << kWordSources + kGroups << 4
                                  << QString();
        QTest::newRow("K32M0 w4") << operand(REG_M, 0, -1, 32) << kWordSources + kGroups << 4
                                  << QString();
        QTest::newRow("K40M0 w4") << operand(REG_M, 0, -1, 40) << kWordSources + kGroups << 4
                                  << kWordSources + kGroups + k32;
        // The group width limit applies whatever the kind, even D against the list "D".
        QTest::newRow("K20D0 w2 any kind") << operand(REG_D, 0, -1, 20) << "D" << 2 << "D" + k16;
        // The result list has no KX, so a group of X bits is refused with the list.
        QTest::newRow("K4X0 result list") << operand(REG_X, 0, -1, 4) << "D,KM,KS,KY,KC,KT" << 2
                                          << "D,KM,KS,KY,KC,KT";
        // An operand of kind REG_NONE matches nothing and gets the list back.
        QTest::newRow("no operand") << operand(REG_NONE, 0) << "D,H,K" << 2 << "D,H,K";
    }

    void checkReg()
    {
        QFETCH(stGraphIOElemVar, op);
        QFETCH(QString, list);
        QFETCH(int, width);
        QFETCH(QString, expected);
        // The slot named checkReg hides the free function inside the class, hence the ::
        // qualifier. The width column is narrowed to quint8 as the function takes it.
        QCOMPARE(::checkReg(op, list, quint8(width)), expected);
    }

    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("mainPart");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("group");
        // mainPart starts as "IN" so an untouched one shows.
        QTest::newRow("D10.A") << "D10.A" << false << true << "D10" << "A" << "";
        // A bit letter G is refused while A is taken, as is an empty bit after the point. On
        // failure, mainPart keeps its preset.
        QTest::newRow("D10.G") << "D10.G" << false << false << "IN" << "" << "";
        QTest::newRow("D10. empty bit") << "D10." << false << false << "IN" << "" << "";
        // Two points fail for a word text but pass for a float, and the float leaves all three
        // outputs untouched, as does K1.5.
        QTest::newRow("D1.2.3") << "D1.2.3" << false << false << "IN" << "" << "";
        QTest::newRow("D1.2.3 float") << "D1.2.3" << true << true << "IN" << "" << "";
        QTest::newRow("K1.5 float") << "K1.5" << true << true << "IN" << "" << "";
        // Four parts fail even as a float.
        QTest::newRow("three points") << "K1.2.3.4" << true << false << "IN" << "" << "";
        // A leading K group splits into the count and the rest, so K8X17V1 keeps "X17V1" as its
        // main part.
        QTest::newRow("K4M10") << "K4M10" << false << true << "M10" << "" << "4";
        QTest::newRow("K8X17V1") << "K8X17V1" << false << true << "X17V1" << "" << "8";
        // Group counts up to 32767 split; K40000 fails.
        QTest::newRow("K32767M0") << "K32767M0" << false << true << "M0" << "" << "32767";
        QTest::newRow("K40000M0") << "K40000M0" << false << false << "IN" << "" << "";
        // K4D0 and a plain D100 both return true with all outputs left as they were.
        QTest::newRow("K4D0 no group") << "K4D0" << false << true << "IN" << "" << "";
        QTest::newRow("plain") << "D100" << false << true << "IN" << "" << "";
    }

    void split()
    {
        QFETCH(QString, text);
        QFETCH(bool, isFloat);
        QString mainPart = QStringLiteral("IN"), bit, group;
        // QTEST compares the return value with the row's "ok" column.
        QTEST(SplitWordBitCombine(text, mainPart, bit, group, isFloat), "ok");
        QTEST(mainPart, "mainPart");
        QTEST(bit, "bit");
        QTEST(group, "group");
    }

    void combine_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("nBit");
        QTest::addColumn<int>("nBitCount");
        // Bit text is read as hex, so F gives nBit 15. "10" and "8000" fail and leave both fields
        // at their preset 99.
        QTest::newRow("D bit F") << int(REG_D) << "F" << "" << true << 15 << 0;
        QTest::newRow("D bit 10") << int(REG_D) << "10" << "" << false << 99 << 99;
        QTest::newRow("D bit 8000") << int(REG_D) << "8000" << "" << false << 99 << 99;
        // A bit on AO is accepted, but a bit on M or K is refused.
        QTest::newRow("AO bit 0") << int(REG_AO) << "0" << "" << true << 0 << 0;
        QTest::newRow("M bit 3") << int(REG_M) << "3" << "" << false << 99 << 99;
        QTest::newRow("K bit 5") << int(REG_K) << "5" << "" << false << 99 << 99;
        // A group on M sets nBitCount and clears nBit to -1. On D the group fails after nBit is
        // already -1 while the count stays 99, so nBit is written before the group is checked.
        QTest::newRow("M group 8") << int(REG_M) << "" << "8" << true << -1 << 8;
        QTest::newRow("D group 8") << int(REG_D) << "" << "8" << false << -1 << 99;
        // A group of 0 is accepted and stored as 0.
        QTest::newRow("M group 0") << int(REG_M) << "" << "0" << true << -1 << 0;
        QTest::newRow("plain") << int(REG_X) << "" << "" << true << -1 << 0;
    }

    void combine()
    {
        QFETCH(int, kind);
        QFETCH(QString, bit);
        QFETCH(QString, group);
        // Starts both fields at 99 so each row can tell which fields the call wrote.
        stGraphIOElemVar r = operand(ePLCRegType(kind), 5, 99, 99);
        QTEST(CheckWordBitCombine(r, bit, group), "ok");
        QTEST(int(r.nBit), "nBit");
        QTEST(int(r.nBitCount), "nBitCount");
    }

    void addrLimit()
    {
        // X accepts 127 but not 128, and Y refuses -1. D and M pass even 100000 and -5.
        QVERIFY(JudgeAddrLimit(REG_X, 127));
        QVERIFY(!JudgeAddrLimit(REG_X, 128));
        QVERIFY(!JudgeAddrLimit(REG_Y, -1));
        QVERIFY(JudgeAddrLimit(REG_Y, 0));
        QVERIFY(JudgeAddrLimit(REG_D, 100000));
        QVERIFY(JudgeAddrLimit(REG_M, -5));
    }
};

// Runs on QCoreApplication without a GUI. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestRegisterMap)
#include "tst_addrcheck_regmap.moc"
