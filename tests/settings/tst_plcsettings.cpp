// The PLC parameter record: start-up state, the defaults of a new project and password entry.
#include "settings/PlcSettings.h"

#include <QtTest>

class TestPlcSettings : public QObject
{
    Q_OBJECT

private slots:
    void startUpStateIsZeroWithFourChannelsPerSlotList();
    void resetGivesNewProjectDefaults();
    void passwordEntry_data();
    void passwordEntry();
};

// A record built by the default constructor is all zeros and empty strings. Each expansion module
// still holds four input and four output channel entries. The record also equals g_plcSettings, so
// the global must be in this start-up state when the test runs.
void TestPlcSettings::startUpStateIsZeroWithFourChannelsPerSlotList()
{
    const PlcSettings r;
    QCOMPARE(r.usbTimeout, quint16(0));
    QCOMPARE(r.filterEnabled, quint8(0));
    QCOMPARE(r.com0.station, quint8(0));
    QVERIFY(r.uploadPassword.isEmpty() && r.downloadPassword.isEmpty() && r.monitorPassword.isEmpty());
    QCOMPARE(r.analogInputs[7].digitalMax, quint16(0));
    for (const ExpansionModuleSetting& m : r.expansionModules) {
        QCOMPARE(m.inputs.size(), 4);
        QCOMPARE(m.outputs.size(), 4);
        QCOMPARE(m.inputs[3].dRegister, quint16(0));
    }
    QVERIFY(g_plcSettings == r);
}

// Fields are moved away from their defaults and then reset. The record is then compared with a
// freshly reset one, which shows that no earlier edit survives resetToDefaults.
void TestPlcSettings::resetGivesNewProjectDefaults()
{
    PlcSettings r;
    r.keepMStart = 5;
    r.keepSStart = 6;
    r.keepCStart = 7;
    r.keepDStart = 8;
    r.downloadPassword = "secret";
    r.expansionModules[2].compensation = 3.0f;
    r.resetToDefaults();

    // The four fields are quint16, so their sum is promoted to int. Comparing the sum with 0
    // checks all four starts at once.
    QCOMPARE(r.keepMStart + r.keepSStart + r.keepCStart + r.keepDStart, 0);
    QCOMPARE(r.keepMLength, quint16(496));
    QCOMPARE(r.keepSLength, quint16(400));
    QCOMPARE(r.keepCLength, quint16(100));
    QCOMPARE(r.keepDLength, quint16(2032));
    QVERIFY(r.downloadPassword.isEmpty());
    QCOMPARE(r.usbTimeout, quint16(50));
    QCOMPARE(r.filterEnabled, quint8(1));
    QCOMPARE(r.filterTime, quint16(64));
    for (const SerialPortSettings* p : {&r.com0, &r.com1}) {
        QCOMPARE(p->baudIndex, quint8(1));
        QCOMPARE(p->timeout, quint16(20));
        QCOMPARE(p->station, quint8(1));
    }
    QCOMPARE(r.analogInputs[0].dRegister, quint16(1000));
    QCOMPARE(r.analogInputs[7].digitalMax, quint16(65535));
    // The CPU's outputs feed from D2000, a module's outputs from D1000.
    QCOMPARE(r.analogOutputs[3].dRegister, quint16(2000));
    QCOMPARE(r.expansionModules[2].outputs[0].dRegister, quint16(1000));
    QCOMPARE(r.expansionModules[2].compensation, 0.0f);

    PlcSettings fresh;
    fresh.resetToDefaults();
    QVERIFY(r == fresh);
}

void TestPlcSettings::passwordEntry_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("taken");
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("abc") << "abc" << true;
    QTest::newRow("8 characters") << "12345678" << true;
    QTest::newRow("9 characters") << "123456789" << false;
    QTest::newRow("256 characters") << QString(256, 'p') << false;
    QTest::newRow("Latin-1 e acute") << QString::fromUtf8("pä\u00e9") << true;
    QTest::newRow("Latin-1 y diaeresis") << QString(QChar(0xFF)) << true;
    QTest::newRow("first beyond Latin-1") << QString(QChar(0x100)) << false;
    QTest::newRow("Chinese") << QString::fromUtf8("密码") << false;
    QTest::newRow("outside the BMP") << QString::fromUtf8("a\U0001F600") << false;
}

void TestPlcSettings::passwordEntry()
{
    QFETCH(QString, password);
    QFETCH(bool, taken);
    QCOMPARE(PlcSettings::isValidPassword(password), taken);

    using Setter = bool (PlcSettings::*)(const QString&);
    // Each setter is paired with the field it writes, as member pointers, so the same checks run
    // for all three passwords.
    const struct { Setter set; QString PlcSettings::*field; } passwords[] = {
        {&PlcSettings::setUploadPassword, &PlcSettings::uploadPassword},
        {&PlcSettings::setDownloadPassword, &PlcSettings::downloadPassword},
        {&PlcSettings::setMonitorPassword, &PlcSettings::monitorPassword}};
    for (const auto& p : passwords) {
        PlcSettings r;
        r.resetToDefaults();
        // All three passwords start as "old". A refused value must leave "old" in place, and a
        // write to the wrong field shows up in the comparison below.
        r.uploadPassword = r.downloadPassword = r.monitorPassword = "old";
        const PlcSettings before = r;
        QCOMPARE((r.*p.set)(password), taken);
        QCOMPARE(r.*p.field, taken ? password : QString("old"));
        // Nothing but the one field changes.
        r.*p.field = "old";
        QVERIFY(r == before);
    }
}

// The tests run under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPlcSettings)
#include "tst_plcsettings.moc"
