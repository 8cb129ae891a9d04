/*
 * Checks the standard order map, which turns instruction names and ladder symbols into numeric
 * codes, together with the split and join of those codes. Each looked-up code is split to its type
 * code. Compare codes are split into a width part, type 4 and an operator, then joined back. The
 * tests also pin down the table's size, its doubled codes, its type-code families and the codes it
 * must lack, and require that a map built by initOrderMap twice equals the standard one.
 */
#include "common/InstructionCodes.h"

#include <QSet>
#include <QtTest>

class TestInstructionCodes : public QObject
{
    Q_OBJECT
private slots:
    void lookups_data();
    void lookups();
    void compareCodesSplitAndJoin_data();
    void compareCodesSplitAndJoin();
    void nonCompareCodesKeepNoOperator();
    void tableShape();
    void codesThatMustNotExist();
    void rebuildGivesSamePairs();
};

void TestInstructionCodes::lookups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("typeCode");
    // In every hit below, the type code equals the code divided by 50 and rounded down: 51 gives
    // 1, 9651 gives 193, 10604 gives 212. A miss expects code 0 and type code 0.
    QTest::newRow("LD") << "LD" << 51 << 1;
    QTest::newRow("contact symbol") << "-| |-" << 51 << 1;
    QTest::newRow("INV") << "INV" << 59 << 1;
    QTest::newRow("INV symbol") << "-/-" << 59 << 1;
    QTest::newRow("LDP arrow") << QString::fromUtf8("-|\u2191|-") << 55 << 1;
    QTest::newRow("MEF arrow") << QString::fromUtf8("-\u2193-") << 58 << 1;
    QTest::newRow("OUT") << "OUT" << 9651 << 193;
    QTest::newRow("coil symbol") << "-( )" << 9651 << 193;
    QTest::newRow("RSTIM symbol") << "-(RI)" << 9656 << 193;
    QTest::newRow("ALT") << "ALT" << 9657 << 193;
    QTest::newRow("ALTP") << "ALTP" << 9658 << 193;
    QTest::newRow("MBUS") << "MBUS" << 10400 << 208;
    QTest::newRow("PID") << "PID" << 10450 << 209;
    QTest::newRow("CMP is a box") << "CMP" << 10604 << 212;
    QTest::newRow("POLYLINEF") << "POLYLINEF" << 10528 << 210;
    QTest::newRow("KEYPF") << "KEYPF" << 10541 << 210;
    QTest::newRow("REV") << "REV" << 10652 << 213;
    // Exact match only: no case folding, no trimming, no prefixes.
    QTest::newRow("lower ld") << "ld" << 0 << 0;
    QTest::newRow("trailing blank") << "LD " << 0 << 0;
    QTest::newRow("symbol prefix") << "-|" << 0 << 0;
    QTest::newRow("coil prefix") << "-(" << 0 << 0;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("compare without width") << "<>" << 0 << 0;
}

void TestInstructionCodes::lookups()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QFETCH(int, typeCode);
    const OrderMap &map = standardOrderMap();
    // value() gives 0 for a missing key, so contains() must be false exactly for the rows whose
    // code is 0.
    QCOMPARE(map.contains(name), code != 0);
    QCOMPARE(map.value(name), code);
    QCOMPARE(splitInstructionCode(code).typeCode, typeCode);
}

void TestInstructionCodes::compareCodesSplitAndJoin_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("op");
    // Eighteen rows, one for each width and operator. The operator index sits above bit 16 and 201
    // plus the width index below it, so D>= is 2 * 65536 + 202 = 131274.
    const char *widths[] = {"W", "D", "F"};
    const char *ops[] = {"=", "<>", ">=", "<=", ">", "<"};
    for (int w = 0; w < 3; ++w)
        for (int op = 0; op < 6; ++op) {
            const QString key = QString::fromLatin1(widths[w]) + QLatin1String(ops[op]);
            QTest::newRow(qPrintable(key)) << key << (op * 65536 + 201 + w) << (201 + w) << op;
        }
}

void TestInstructionCodes::compareCodesSplitAndJoin()
{
    QFETCH(QString, key);
    QFETCH(int, code);
    QFETCH(int, low);
    QFETCH(int, op);
    QCOMPARE(standardOrderMap().value(key), code);
    const InstructionCodeParts p = splitInstructionCode(code);
    QCOMPARE(p.low, low);
    QCOMPARE(p.typeCode, 4);
    QCOMPARE(p.compareOp, op);
    // Joining the split parts must give back the exact code, so split and join undo each other for
    // every compare code.
    QCOMPARE(joinInstructionCode(p.low, p.compareOp), code);
}

void TestInstructionCodes::nonCompareCodesKeepNoOperator()
{
    // Spot values from the formats: W<> is 0x100C9, F< is 327883.
    QCOMPARE(standardOrderMap().value(QStringLiteral("W<>")), 0x100C9);
    QCOMPARE(standardOrderMap().value(QStringLiteral("F<")), 327883);
    // Every code outside type 4 fits in 16 bits, splits with operator 0 and ignores any operator
    // handed to joinInstructionCode; 3 is just one nonzero operator to try.
    for (int code : standardOrderMap()) {
        const InstructionCodeParts p = splitInstructionCode(code);
        if (p.typeCode != 4) {
            QCOMPARE(code >> 16, 0);
            QCOMPARE(p.compareOp, 0);
            QCOMPARE(joinInstructionCode(p.low, 3), code);   // an operator never sticks to a box
        }
    }
}

void TestInstructionCodes::tableShape()
{
    const OrderMap &map = standardOrderMap();
    // 196 keys but 181 distinct codes: the 15 codes checked below (9 from 51..59 and 6 from
    // 9651..9656) have two keys each, and 196 - 15 = 181.
    QCOMPARE(map.size(), 196);
    const QList<int> codes = map.values();
    const QSet<int> distinct(codes.cbegin(), codes.cend());
    QCOMPARE(distinct.size(), 181);

    // Codes with two keys are exactly 51..59 and 9651..9656.
    QMap<int, int> keysPerCode;
    for (int c : codes)
        ++keysPerCode[c];
    QSet<int> doubled;
    for (auto it = keysPerCode.cbegin(); it != keysPerCode.cend(); ++it) {
        QVERIFY(it.value() <= 2);
        if (it.value() == 2)
            doubled.insert(it.key());
    }
    QSet<int> expected;
    for (int c = 51; c <= 59; ++c)
        expected.insert(c);
    for (int c = 9651; c <= 9656; ++c)
        expected.insert(c);
    QCOMPARE(doubled, expected);

    // No two keys differ only in case; every family stays inside its block of 50.
    QSet<QString> folded;
    // Type codes that a key may split to; 203 is not among them, and codesThatMustNotExist rejects
    // it as well.
    const QSet<int> families = {1, 4, 193, 196, 197, 198, 199, 200, 201, 202, 204, 205, 206,
                                207, 208, 209, 210, 211, 212, 213};
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        QVERIFY2(!folded.contains(it.key().toUpper()), qPrintable(it.key()));
        folded.insert(it.key().toUpper());
        QVERIFY2(families.contains(splitInstructionCode(it.value()).typeCode), qPrintable(it.key()));
        // No key maps to a code below 51, so the 0 that value() returns for a miss can never be
        // mistaken for a real code.
        QVERIFY(it.value() >= 51);
    }
}

void TestInstructionCodes::codesThatMustNotExist()
{
    const QList<int> codes = standardOrderMap().values();
    for (int code : {0, 100, 10353, 10354, 10515, 10516, 10529})
        QVERIFY2(!codes.contains(code), qPrintable(QString::number(code)));
    for (int code : codes)
        QVERIFY(splitInstructionCode(code).typeCode != 203);
}

void TestInstructionCodes::rebuildGivesSamePairs()
{
    OrderMap map;
    // The second call runs on a map that is already filled; being equal to standardOrderMap shows
    // it neither adds keys nor changes codes.
    initOrderMap(map);
    initOrderMap(map);
    QCOMPARE(map, standardOrderMap());
}

QTEST_APPLESS_MAIN(TestInstructionCodes)
#include "tst_instructioncodes.moc"
