/*
 * Checks the PLC model tables and the related globals: their start values, model name and code in
 * both directions, the model name list, version texts and computeFlashLayout. startValuesOfGlobals
 * must stay first, because slots run in declaration order and flashLayout later rewrites
 * g_flashLayout. versionTexts changes g_versionCount for each row and restores it before
 * comparing.
 */
#include "common/CellMetrics.h"
#include "common/ModelMemoryConfig.h"
#include "common/PlcModels.h"
#include "startmetrics.h"

#include <QtTest>

#include <cstring>

class TestPlcModels : public QObject
{
    Q_OBJECT
private slots:
    void startValuesOfGlobals();
    void codeFromName_data();
    void codeFromName();
    void nameFromCode_data();
    void nameFromCode();
    void nameList();
    void versionTexts_data();
    void versionTexts();
    void flashLayout();
};

void TestPlcModels::startValuesOfGlobals()
{
    // Runs first: what the program holds before the main window touches anything.
    QCOMPARE(g_plcModelCode, 3);
    QCOMPARE(g_fileVersion, 20);
    QCOMPARE(g_versionCount, 19);
    // The code base lies four bytes above the start of region 4.
    QCOMPARE(g_flashLayout[FLASH_CODE_BASE], 0x0801A804u);
    QCOMPARE(g_flashLayout[FLASH_R4_START], 0x0801A800u);
    const ModelMemoryConfig zero = {};
    // Compares every byte of the global with a zero-initialised record.
    QVERIFY(std::memcmp(&g_modelMemory, &zero, sizeof zero) == 0);
    verifyStartMetrics();
}

void TestPlcModels::codeFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    // Model codes are not dense (0, 3, 516, 2560, 2561, 2816). Any name that is not in the table,
    // including case, prefix and blank variants, gives 2817, one above the last code.
    QTest::newRow("first") << "JMx_32MR_D" << 0;
    QTest::newRow("default model") << "JMx_32MT_A" << 3;
    QTest::newRow("JMz") << "JMz_64MT_A" << 516;
    QTest::newRow("UKW") << "JMx_UKW_32MT" << 2561;
    QTest::newRow("last") << "JMx_RVQ_20MR" << 2816;
    QTest::newRow("lower case") << "jmx_32mt_a" << 2817;
    QTest::newRow("empty") << "" << 2817;
    QTest::newRow("prefix") << "JMx_32MT" << 2817;
    QTest::newRow("trailing blank") << "JMx_32MT_A " << 2817;
}

void TestPlcModels::codeFromName()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QCOMPARE(modelCodeFromName(name), code);
}

void TestPlcModels::nameFromCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("516") << 516 << "JMz_64MT_A";
    QTest::newRow("256") << 256 << "JMx_16MR_D";
    QTest::newRow("2560") << 2560 << "JMx_UKW_32MR";
    // 2817, the code returned for unknown names, maps back to no name, just as 4 and -1 do.
    QTest::newRow("2817") << 2817 << QString();
    QTest::newRow("4") << 4 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void TestPlcModels::nameFromCode()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(modelNameFromCode(code), name);
}

void TestPlcModels::nameList()
{
    QStringList names = modelNameList();
    QCOMPARE(names.size(), 16);
    QCOMPARE(names.first(), QStringLiteral("JMx_32MR_D"));
    QCOMPARE(names.last(), QStringLiteral("JMx_RVQ_20MR"));
    // removeDuplicates returns the number of entries it removed, so 0 means all 16 names are
    // distinct.
    QCOMPARE(names.removeDuplicates(), 0);
    for (const QString &n : names)   // every name maps back to its own code
        QCOMPARE(modelNameFromCode(modelCodeFromName(n)), n);
}

void TestPlcModels::versionTexts_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("rowsSearched");   // g_versionCount
    QTest::addColumn<QString>("text");
    QTest::newRow("file version") << 20 << 19 << "1.0.14";
    QTest::newRow("1") << 1 << 19 << "1.0.1";
    // Versions 1, 2 and 3 share the text 1.0.1, while 10 and 15 have none, so the table is
    // searched by value and not by index.
    QTest::newRow("2") << 2 << 19 << "1.0.1";
    QTest::newRow("3") << 3 << 19 << "1.0.1";
    QTest::newRow("16") << 16 << 19 << "1.0.10";
    QTest::newRow("1024") << 1024 << 19 << "5.0.0";
    QTest::newRow("gap 10") << 10 << 19 << QString();
    QTest::newRow("gap 15") << 15 << 19 << QString();
    QTest::newRow("21") << 21 << 19 << QString();
    // Only the first g_versionCount rows are searched (row 14 holds version 20).
    QTest::newRow("14 rows reach 19") << 19 << 14 << "1.0.13";
    QTest::newRow("14 rows miss 20") << 20 << 14 << QString();
    QTest::newRow("no rows") << 0 << 0 << QString();
    // A count beyond the table never reads past it.
    QTest::newRow("count too large") << 1024 << 100 << "5.0.0";
    QTest::newRow("count too large, no row") << 2000 << 100 << QString();
}

void TestPlcModels::versionTexts()
{
    QFETCH(int, version);
    QFETCH(int, rowsSearched);
    QFETCH(QString, text);
    const qint32 saved = g_versionCount;
    // The global limits how many table rows versionText searches. It is restored before QCOMPARE,
    // because a failing QCOMPARE returns from the slot and would otherwise leave the changed count
    // for the rows that follow.
    g_versionCount = rowsSearched;
    const QString found = versionText(version);
    g_versionCount = saved;
    QCOMPARE(found, text);
}

void TestPlcModels::flashLayout()
{
    quint32 l[FLASH_LAYOUT_WORDS];
    // Fills both the given array and g_flashLayout; the loop below checks both.
    computeFlashLayout(l);
    // Each region ends where the next begins, except that region 4 starts at region 3's end and
    // the code base lies four bytes into it; sizes are end minus start, for example 0x0802D800 -
    // 0x0801A800 = 77824.
    const quint32 expected[FLASH_LAYOUT_WORDS] = {
        0x08000000, 0x08018800,   // region 1, 100352 bytes
        0x08018800, 0x08019000,   // region 2, 2048
        0x08019000, 0x0801A800,   // region 3, 6144
        0x0801A804,               // code base
        0x0801A800, 0x0802D800,   // region 4 (program area), 77824
        0x0802D800, 0x08031800,   // region 5, 16384
        0x08031800, 0x08032000,   // region 6, 2048
        0x08032000, 0x0803C000,   // region 7, 40960
    };
    for (int i = 0; i < FLASH_LAYOUT_WORDS; ++i) {
        QCOMPARE(l[i], expected[i]);
        QCOMPARE(g_flashLayout[i], expected[i]);
    }
}

QTEST_APPLESS_MAIN(TestPlcModels)
#include "tst_plcmodels.moc"
