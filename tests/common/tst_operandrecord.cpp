/*
 * Checks the defaults and copy behaviour of the operand record stGraphIOElemVar, and the global
 * map from register letters to register kinds. Slots run in declaration order, so
 * elemTypeMapStartsEmpty must come before the first initElemTypeMap call, which elemTypeMapLookups
 * makes on every data row.
 */
#include "common/GraphIOElemVar.h"

#include <QtTest>

#include <cstring>

class TestOperandRecord : public QObject
{
    Q_OBJECT
private slots:
    void defaultRecordIsNoOperand();
    void copiesAreIndependent();
    void elemTypeMapStartsEmpty();
    void elemTypeMapLookups_data();
    void elemTypeMapLookups();
    void elemTypeMapIsStableOverRepeatedBuilds();
};

void TestOperandRecord::defaultRecordIsNoOperand()
{
    const stGraphIOElemVar v;
    // A default record carries no register and no index: both type fields hold the same value,
    // index number and bit are -1, the width is 2, and the value list and name are empty.
    QCOMPARE(int(v.eRegType), 48201);
    QCOMPARE(v.nAddr, 0);
    QCOMPARE(v.nWidth, 2u);
    QVERIFY(v.vecValue.isEmpty());
    QCOMPARE(int(v.eIndexType), 48201);
    QCOMPARE(v.nIndexNo, -1);
    QCOMPARE(v.bFloat, false);
    QCOMPARE(v.bUnsigned, false);
    QVERIFY(v.strVarName.isEmpty());
    QCOMPARE(v.nBitCount, qint16(0));
    QCOMPARE(v.nBit, qint16(-1));
    // No operand and no index register share one value, one above Z.
    QCOMPARE(int(REG_NONE), int(REG_Z) + 1);
}

void TestOperandRecord::copiesAreIndependent()
{
    // K1.5 for a float instruction and K1069547520 for an integer one share nAddr only.
    stGraphIOElemVar f;
    f.eRegType = REG_K;
    const float one5 = 1.5f;
    // memcpy copies the bit pattern of 1.5f into the integer field without any conversion, and
    // that pattern read as an int is 1069547520 (0x3FC00000).
    std::memcpy(&f.nAddr, &one5, sizeof f.nAddr);
    f.bFloat = true;
    QCOMPARE(f.nAddr, 1069547520);

    // After copying, only i is changed; f's list, name and float flag must stay as they were, so
    // the copy shares no data with the original.
    stGraphIOElemVar i = f;
    i.bFloat = false;
    i.vecValue.append(0x12);
    i.strVarName = QStringLiteral("speed");
    QCOMPARE(i.nAddr, f.nAddr);
    QVERIFY(f.vecValue.isEmpty());
    QVERIFY(f.strVarName.isEmpty());
    QVERIFY(f.bFloat);
}

void TestOperandRecord::elemTypeMapStartsEmpty()
{
    // Nothing fills the map before the main window does; a reader then gets X's kind.
    QVERIFY(g_mapElemType.isEmpty());
    // For a missing key QMap::value returns a default int, 0, which is X's kind; a reader cannot
    // tell an unknown key from X.
    QCOMPARE(g_mapElemType.value(QStringLiteral("D")), 0);
}

void TestOperandRecord::elemTypeMapLookups_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    QTest::newRow("X") << "X" << 0;
    QTest::newRow("Y") << "Y" << 10000;
    QTest::newRow("AI") << "AI" << 20000;
    QTest::newRow("AO") << "AO" << 20512;
    QTest::newRow("M") << "M" << 30000;
    QTest::newRow("D") << "D" << 40000;
    QTest::newRow("V") << "V" << 48192;
    QTest::newRow("Z") << "Z" << 48200;
    QTest::newRow("S") << "S" << 50000;
    QTest::newRow("CV") << "CV" << 60000;
    QTest::newRow("TV") << "TV" << 60256;
    QTest::newRow("C") << "C" << 60512;
    QTest::newRow("T") << "T" << 60768;
    QTest::newRow("K") << "K" << 16;
    QTest::newRow("H") << "H" << 17;
    // Unknown keys read as X's kind; keys are case-sensitive.
    QTest::newRow("unknown Q") << "Q" << 0;
    QTest::newRow("lower d") << "d" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestOperandRecord::elemTypeMapLookups()
{
    // Rebuilt on every data row; the last slot shows that repeated builds leave the map unchanged.
    initElemTypeMap();
    QFETCH(QString, key);
    QFETCH(int, kind);
    QCOMPARE(g_mapElemType.value(key), kind);
}

void TestOperandRecord::elemTypeMapIsStableOverRepeatedBuilds()
{
    initElemTypeMap();
    const auto first = g_mapElemType;
    initElemTypeMap();
    initElemTypeMap();
    // 15 keys, matching the 15 valid rows of elemTypeMapLookups_data; a rebuild adds nothing.
    QCOMPARE(g_mapElemType.size(), 15);
    QCOMPARE(g_mapElemType, first);
    // 48201, the type value a default record holds, is never a kind in the map, so a default
    // record never reads as a real register.
    QVERIFY(!g_mapElemType.values().contains(48201));
}

QTEST_APPLESS_MAIN(TestOperandRecord)
#include "tst_operandrecord.moc"
