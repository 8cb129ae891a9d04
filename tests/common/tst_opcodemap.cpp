/*
 * Checks the global table from mnemonic to opcode and the two lookups built on it. Qt Test runs
 * private slots in declaration order, so emptyBeforeBuild must stay first: it sees the table
 * unbuilt, then calls buildOpcodeMap, and every later slot reads the filled table. The other slots
 * check the table's shape, the compare opcodes against compareOpcode, the contact families, single
 * lookups in both directions including misses, and that a second build changes nothing.
 */
#include "common/OpcodeMap.h"

#include <QSet>
#include <QtTest>

class TestOpcodeMap : public QObject
{
    Q_OBJECT
private slots:
    void emptyBeforeBuild();
    void bijectionWithFiveGaps();
    void compareOpcodesFollowTheirNames();
    void contactFamilies();
    void lookupByMnemonic_data();
    void lookupByMnemonic();
    void lookupByOpcode_data();
    void lookupByOpcode();
    void rebuildKeepsContents();
};

void TestOpcodeMap::emptyBeforeBuild()
{
    // Without the build (operand library missing) both lookups find nothing.
    QVERIFY(g_mapOpcode.isEmpty());
    // A miss yields 0 rather than an error, and the data rows of lookupByOpcode show that 0 has no
    // mnemonic either.
    QCOMPARE(opcodeFromMnemonic(QStringLiteral("LD")), 0);
    QCOMPARE(mnemonicFromOpcode(1), QString());
    // Built here so that the slots after this one find the table filled.
    buildOpcodeMap();
}

void TestOpcodeMap::bijectionWithFiveGaps()
{
    // 243 opcodes less the five gaps listed below gives 238.
    QCOMPARE(g_mapOpcode.size(), 238);
    QSet<int> seen;
    static const QRegularExpression mnemonicForm(QStringLiteral("^[A-Z]{2,9}$"));
    for (auto it = g_mapOpcode.cbegin(); it != g_mapOpcode.cend(); ++it) {
        // Each key is 2 to 9 capital letters, so lower-case, padded or symbol text can never match
        // a key exactly.
        QVERIFY2(mnemonicForm.match(it.key()).hasMatch(), qPrintable(it.key()));
        // A repeated value would mean two mnemonics share one opcode, and the reverse lookup could
        // return only one of them.
        QVERIFY2(!seen.contains(it.value()), qPrintable(it.key()));
        seen.insert(it.value());
        // The reverse lookup must give back this very key, so the table works in both directions.
        QCOMPARE(mnemonicFromOpcode(it.value()), it.key());
    }
    const QSet<int> gaps = {144, 145, 160, 161, 223};
    // With 238 distinct values and 238 of 1..243 present, no value can lie outside that range.
    for (int op = 1; op <= 243; ++op)
        QCOMPARE(seen.contains(op), !gaps.contains(op));
}

void TestOpcodeMap::compareOpcodesFollowTheirNames()
{
    // The index pos selects load, series or parallel, and it is also the third argument of
    // compareOpcode.
    const char *prefixes[] = {"LD", "A", "OR"};
    const char *types[] = {"W", "D", "F"};
    const char *relations[] = {"EQ", "NE", "GE", "LE", "G", "L"};
    for (int t = 0; t < 3; ++t)
        for (int r = 0; r < 6; ++r)
            for (int pos = 0; pos < 3; ++pos) {
                // For example t=0, r=0, pos=0 gives "LD"+"W"+"EQ" = LDWEQ; the loops cover 3 x 6 x
                // 3 = 54 names.
                const QString name = QLatin1String(prefixes[pos]) + QLatin1String(types[t])
                        + QLatin1String(relations[r]);
                QCOMPARE(opcodeFromMnemonic(name), compareOpcode(t, r, pos));
            }
    // Fixed anchors, so a compareOpcode that only agreed with a wrongly built table would still
    // fail: LDWEQ is 27, ADEQ (t=1, pos=1) is 46 and ORFL (t=2, r=5, pos=2) is 80.
    QCOMPARE(opcodeFromMnemonic(QStringLiteral("LDWEQ")), 27);
    QCOMPARE(opcodeFromMnemonic(QStringLiteral("ADEQ")), 46);
    QCOMPARE(opcodeFromMnemonic(QStringLiteral("ORFL")), 80);
}

void TestOpcodeMap::contactFamilies()
{
    // Each contact kind as load, series, parallel.
    const QStringList names = {"LD", "AND", "OR", "LDI", "ANDI", "ORI"};
    // The normal contact takes 1, 3 and 5 and the inverted one takes 2, 4 and 6, so each pair
    // differs by one.
    const QList<int> ops = {1, 3, 5, 2, 4, 6};
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(opcodeFromMnemonic(names[i]), ops[i]);
    // Consecutive opcodes: ORB at 19 through MEF at 26, so INV at index 5 is 24, as in
    // lookupByOpcode_data.
    const QStringList tail = {"ORB", "ANB", "MPS", "MRD", "MPP", "INV", "MEP", "MEF"};
    for (int i = 0; i < tail.size(); ++i)
        QCOMPARE(opcodeFromMnemonic(tail[i]), 19 + i);
}

void TestOpcodeMap::lookupByMnemonic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("opcode");
    QTest::newRow("LD") << "LD" << 1;
    QTest::newRow("ORB") << "ORB" << 19;
    QTest::newRow("MBUS") << "MBUS" << 164;
    QTest::newRow("SPD") << "SPD" << 204;
    QTest::newRow("POLYLINEI") << "POLYLINEI" << 230;
    QTest::newRow("KEYPF") << "KEYPF" << 243;
    // Only an exact match succeeds: different case, a surrounding blank or an empty string all
    // give 0.
    QTest::newRow("lower") << "ld" << 0;
    QTest::newRow("mixed") << "Ld" << 0;
    QTest::newRow("trailing blank") << "LD " << 0;
    QTest::newRow("leading blank") << " LD" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("ladder-only name") << "CMPF" << 179;
    QTest::newRow("editor symbol") << "-| |-" << 0;
}

void TestOpcodeMap::lookupByMnemonic()
{
    QFETCH(QString, text);
    QFETCH(int, opcode);
    QCOMPARE(opcodeFromMnemonic(text), opcode);
}

void TestOpcodeMap::lookupByOpcode_data()
{
    QTest::addColumn<int>("opcode");
    QTest::addColumn<QString>("mnemonic");
    QTest::newRow("24") << 24 << "INV";
    QTest::newRow("164") << 164 << "MBUS";
    QTest::newRow("167") << 167 << "PID";
    QTest::newRow("222") << 222 << "POLYLINEF";
    QTest::newRow("224") << 224 << "LINEF";
    // Gaps, 0, values past 243 and negative values all give an empty string.
    for (int op : {0, 144, 145, 160, 161, 223, 244, 1000, -1})
        QTest::newRow(qPrintable(QString::number(op))) << op << QString();
}

void TestOpcodeMap::lookupByOpcode()
{
    QFETCH(int, opcode);
    QFETCH(QString, mnemonic);
    QCOMPARE(mnemonicFromOpcode(opcode), mnemonic);
}

void TestOpcodeMap::rebuildKeepsContents()
{
    // This copy is taken after the build that emptyBeforeBuild performed.
    const auto before = g_mapOpcode;
    buildOpcodeMap();
    // A second build neither duplicates nor drops entries, so the table is the same however often
    // it is built.
    QCOMPARE(g_mapOpcode, before);
    QCOMPARE(g_mapOpcode.size(), 238);
}

QTEST_APPLESS_MAIN(TestOpcodeMap)
#include "tst_opcodemap.moc"
