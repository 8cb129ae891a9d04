// Expansion-module registry and the decoder of the connected-module query's answer block.
#include "settings/ExtensionBlock.h"
#include "settings/ModuleClasses.h"

#include <QtTest>

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {

// Returns the object's class name so that registry can check which subclass each code creates.
QString className(const ZEL_MODULECLASS& m)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc and returns null when demangling fails, so
    // the mangled name is the fallback and std::free below is harmless on null.
    char* name = abi::__cxa_demangle(typeid(m).name(), nullptr, nullptr, &status);
    const QString s = QString::fromLatin1(name ? name : typeid(m).name());
    std::free(name);
    return s;
}

// A record of the answer block: code, the unused byte, 21 bytes of identification text.
QByteArray record(quint8 code, const QByteArray& ident)
{
    // The record starts zero-filled at its full size, so a short ident leaves zeros after its text
    // and the decoder sees a terminator.
    QByteArray r(kExtensionRecordBytes, '\0');
    r[0] = char(code);
    r[1] = char(0x5A); // never read
    // The replaced length and the inserted bytes are both at most kExtensionIdentBytes, so the
    // record keeps its size: "ID-A" overwrites bytes 2 to 5 and the rest stays zero.
    r.replace(2, qMin<int>(ident.size(), kExtensionIdentBytes), ident.left(kExtensionIdentBytes));
    return r;
}

// Station 1, command 13, the records, extra bytes, two CRC bytes (not checked here).
QByteArray block(const QList<QByteArray>& records, int extra = 0)
{
    QByteArray b("\x01\x0D", 2);
    for (const QByteArray& r : records)
        b += r;
    // The filler bytes follow the last record; the decode rows use 10 of them to show that a tail
    // shorter than a record yields no record.
    b += QByteArray(extra, '\x77');
    b += QByteArray("\xAB\xCD", 2);
    return b;
}

} // namespace

class TestModuleClasses : public QObject
{
    Q_OBJECT

private slots:
    void firstLookupFillsTheRegistryOnce();
    void registry_data();
    void registry();
    void codesWithoutDescription();
    void channelCounts_data();
    void channelCounts();
    void decodeBlock_data();
    void decodeBlock();
    void identificationTexts_data();
    void identificationTexts();
};

void TestModuleClasses::firstLookupFillsTheRegistryOnce()
{
    // This relies on Qt running slots in declaration order: this slot comes first, so no other
    // lookup has filled the registry yet.
    QVERIFY(g_moduleClasses.isEmpty()); // nothing fills it before the first need
    QVERIFY(moduleClassOf(3));
    // One lookup fills all 14 entries, codes 0 to 13.
    QCOMPARE(g_moduleClasses.size(), 14);
    const ZEL_MODULECLASS* first = g_moduleClasses.first();
    for (int code : {0, 13, 14, 255, -1})
        moduleClassOf(code);
    decodeExtensionBlock(block({record(2, "x")}));
    QCOMPARE(g_moduleClasses.size(), 14);
    // Lookups of unknown codes and a decode leave the size unchanged and keep the same first
    // object, so the registry is not rebuilt.
    QCOMPARE(g_moduleClasses.first(), first);
}

void TestModuleClasses::registry_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QList<int>>("counts"); // DI, DO, AI, AO
    QTest::addColumn<QString>("flags");     // digital inputs, input settings, AI, AO
    QTest::addColumn<QStringList>("modes");

    const QStringList vc{"0-5V", "4-20mA", "0-10V"};
    // Only the analog-input modules (codes 0, 8 and 9) report analog modes; every other code
    // reports an empty list.
    QTest::newRow("0") << 0 << "ZEL_MODULECLASS_E4AI" << "JMx_E4AI" << QList<int>{0, 0, 4, 0} << "0010" << vc;
    QTest::newRow("1") << 1 << "ZEL_MODULECLASS_E8R" << "JMx_E8R" << QList<int>{0, 8, 0, 0} << "0000" << QStringList();
    QTest::newRow("2") << 2 << "ZEL_MODULECLASS_E8T" << "JMx_E8T" << QList<int>{0, 8, 0, 0} << "0000" << QStringList();
    QTest::newRow("3") << 3 << "ZEL_MODULECLASS_E8X" << "JMx_E8X" << QList<int>{8, 0, 0, 0} << "1000" << QStringList();
    QTest::newRow("4") << 4 << "ZEL_MODULECLASS_E8X8T" << "JMx_E8X8T" << QList<int>{8, 8, 0, 0} << "1000" << QStringList();
    QTest::newRow("5") << 5 << "ZEL_MODULECLASS_E16R" << "JMx_E16R" << QList<int>{0, 16, 0, 0} << "0000" << QStringList();
    QTest::newRow("6") << 6 << "ZEL_MODULECLASS_E16T" << "JMx_E16T" << QList<int>{0, 16, 0, 0} << "0000" << QStringList();
    QTest::newRow("7 two outputs") << 7 << "Zel_ModuleClass_4AO" << "JMx_E2AO" << QList<int>{0, 0, 0, 2} << "0001" << QStringList();
    QTest::newRow("8") << 8 << "Zel_ModuleClass_4AI2AO" << "JMx_E4AI2AO" << QList<int>{0, 0, 4, 2} << "0011" << vc;
    QTest::newRow("9") << 9 << "ZEL_MODULECLASS_E4TC" << "JMx_E4TC" << QList<int>{0, 0, 4, 0} << "0010"
                       << QStringList{"热电偶", "PT100"};
    QTest::newRow("10") << 10 << "ZEL_MODULECLASS_E8X8R" << "JMx_E8X8R" << QList<int>{8, 8, 0, 0} << "1000" << QStringList();
    QTest::newRow("11") << 11 << "ZEL_MODULECLASS_E16X" << "JMx_E16X" << QList<int>{16, 0, 0, 0} << "1000" << QStringList();
    QTest::newRow("12") << 12 << "ZEL_MODULECLASS_E16X16T" << "JMx_E16X16T" << QList<int>{16, 16, 0, 0} << "1000" << QStringList();
    QTest::newRow("13") << 13 << "ZEL_MODULECLASS_E16X16R" << "JMx_E16X16R" << QList<int>{16, 16, 0, 0} << "1000" << QStringList();
}

void TestModuleClasses::registry()
{
    QFETCH(int, code);
    QFETCH(QString, cls);
    QFETCH(QString, model);
    QFETCH(QList<int>, counts);
    QFETCH(QString, flags);
    QFETCH(QStringList, modes);

    const ZEL_MODULECLASS* m = moduleClassOf(code);
    QVERIFY(m);
    // The registry is indexed by code, so the entry at position code is the object that
    // moduleClassOf returns.
    QCOMPARE(m, g_moduleClasses.at(code));
    QCOMPARE(className(*m), cls);
    QCOMPARE(m->modelName(), model);
    QCOMPARE((QList<int>{m->digitalInputCount(), m->digitalOutputCount(), m->analogInputCount(),
                         m->analogOutputCount()}),
             counts);
    const auto bit = [](bool b) { return b ? QLatin1Char('1') : QLatin1Char('0'); };
    // The four flags are joined into one string so that a single comparison covers them; for
    // example, code 8 gives "0011".
    QCOMPARE(QString() + bit(m->hasDigitalInputs) + bit(m->hasInputSettings) + bit(m->hasAnalogInputs)
                 + bit(m->hasAnalogOutputs),
             flags);
    QCOMPARE(m->analogModes(), modes);
    QCOMPARE(&m->analogModes(), &m->analogModes()); // the module's own list, not a copy
}

void TestModuleClasses::codesWithoutDescription()
{
    // Every code from 14 to the byte maximum, and -1, gives a null class.
    for (int code = 14; code <= 255; ++code)
        QVERIFY2(!moduleClassOf(code), qPrintable(QString::number(code)));
    QVERIFY(!moduleClassOf(-1));
}

void TestModuleClasses::channelCounts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<int>("outputs");
    QTest::newRow("E4AI") << 0 << 4 << 0;
    QTest::newRow("E2AO") << 7 << 0 << 2;
    QTest::newRow("E4AI2AO") << 8 << 4 << 2;
    QTest::newRow("digital") << 12 << 0 << 0;
    // A digital module and a code with no class both give zero analog channels, with no failure.
    QTest::newRow("no description") << 14 << 0 << 0;
}

void TestModuleClasses::channelCounts()
{
    QFETCH(int, code);
    const ModuleChannelCounts c = moduleChannelCounts(code);
    QTEST(c.analogInputs, "inputs");
    QTEST(c.analogOutputs, "outputs");
}

void TestModuleClasses::decodeBlock_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QList<int>>("codes");

    // A block with only the header and trailer decodes to no records.
    QTest::newRow("station, command and CRC only") << block({}) << QStringList() << QList<int>();
    for (int n = 1; n < 4; ++n) // counted in signed arithmetic: no records, no wrap
        QTest::addRow("%d bytes", n) << QByteArray(n, '\x01') << QStringList() << QList<int>();
    QTest::newRow("two records")
        << block({record(3, "ID-A"), record(0, "ID-B")}) << QStringList{"JMx_E8X", "JMx_E4AI"}
        << QList<int>{3, 0};
    QTest::newRow("ten extra bytes ignored")
        << block({record(13, "X")}, 10) << QStringList{"JMx_E16X16R"} << QList<int>{13};
    // A record cut to 20 bytes is dropped and the whole one before it is kept, so only complete
    // records are decoded.
    QTest::newRow("record cut short")
        << block({record(1, "A"), record(2, "B").left(20)}) << QStringList{"JMx_E8R"} << QList<int>{1};
    // Unknown codes still give a record, with the fallback model name and the code as it was
    // received.
    QTest::newRow("codes without description")
        << block({record(14, "A"), record(255, "B")}) << QStringList{"未知模块", "未知模块"}
        << QList<int>{14, 255};
    QList<QByteArray> nine;
    QStringList nineModels;
    QList<int> nineCodes;
    // Nine records decode in full, and the expected models come from the registry itself.
    for (int i = 0; i < 9; ++i) {
        nine << record(quint8(i), QByteArray::number(i));
        nineModels << moduleClassOf(i)->modelName();
        nineCodes << i;
    }
    QTest::newRow("nine records all decoded") << block(nine) << nineModels << nineCodes;
}

void TestModuleClasses::decodeBlock()
{
    QFETCH(QByteArray, block);
    QFETCH(QStringList, models);
    QFETCH(QList<int>, codes);

    // The decoded records keep the order of the block, which the list comparisons below depend on.
    const QVector<ExtensionRecord> records = decodeExtensionBlock(block);
    QStringList gotModels;
    QList<int> gotCodes;
    for (const ExtensionRecord& r : records) {
        gotModels << r.modelName;
        gotCodes << r.code;
    }
    QCOMPARE(gotModels, models);
    QCOMPARE(gotCodes, codes);
}

void TestModuleClasses::identificationTexts_data()
{
    QTest::addColumn<QByteArray>("ident");
    QTest::addColumn<QString>("text");
    // The ident stops at its first zero byte; without one, all 21 bytes are taken.
    QTest::newRow("zero byte at 5") << QByteArray("ABCDE\0GHI", 9) << "ABCDE";
    QTest::newRow("21 bytes without zero") << QByteArray("ABCDEFGHIJKLMNOPQRSTU") << "ABCDEFGHIJKLMNOPQRSTU";
    QTest::newRow("empty") << QByteArray() << "";
    // Bytes are read as Latin-1, so 0xE9 becomes é and the angle brackets stay as plain text.
    QTest::newRow("Latin-1") << QByteArray("M\xE9<b>") << QString::fromUtf8("Mé<b>");
}

void TestModuleClasses::identificationTexts()
{
    QFETCH(QByteArray, ident);
    // Code 5 is used so that each record also shows the model lookup: JMx_E16R.
    const QVector<ExtensionRecord> records = decodeExtensionBlock(block({record(5, ident)}));
    QCOMPARE(records.size(), 1);
    QTEST(records.first().ident, "text");
    QCOMPARE(records.first().modelName, QStringLiteral("JMx_E16R"));
}

// The test has its own main instead of QTEST_MAIN so that registerModuleClasses can run after the
// test runner returns.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestModuleClasses test;
    const int failed = QTest::qExec(&test, argc, argv);
    // Objects made here, outside the test runner's call path, are not covered by the leak
    // suppressions of Qt's own code: the sanitizer's report at exit shows any the registry's
    // owner fails to release.
    registerModuleClasses();
    // qExec returns the number of failed tests, which becomes the process exit status.
    return failed;
}
#include "tst_moduleclasses.moc"
