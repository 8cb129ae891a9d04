// The four pages of the PLC parameter dialog, each built alone over the record and driven by
// clicks and keys: the communication page's lists, protocols, buffer and clamps with its
// defaults; the filter times; the retentive rows over the model's areas of a config.ini the
// test writes; the analog channels with their switches, refusals, mode lists and validators.

#include "ParameterFixture.h"
#include "settings/QANALOGSETTING.h"
#include "settings/QCOMMUNICATIONSETTING.h"
#include "settings/QFILTERINGSETTING.h"
#include "settings/QKEEPSETTING.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

using namespace settings_test;

namespace {

// One port as a row of a data table sets it.
struct Port
{
    // Each field is an int so that a data row can write a whole port as a brace list. setPort
    // narrows every field into the record's quint8 or quint16 fields, so a value above 255 (or
    // above 65535 for the time-out) would wrap before the page ever sees it.
    int baud, dataBits, stopBits, parity, protocol, buffer, timeout, station;
};

// Copies one table row into one serial port of the record, field by field. The tests call it on
// both com0 and com1 so that the two tabs load the same values and can be checked against one row.
void setPort(SerialPortSettings &p, const Port &v)
{
    p.baudIndex = quint8(v.baud);
    p.dataBitsIndex = quint8(v.dataBits);
    p.stopBitsIndex = quint8(v.stopBits);
    p.parityIndex = quint8(v.parity);
    p.protocol = quint8(v.protocol);
    p.bufferIndex = quint8(v.buffer);
    p.timeout = quint16(v.timeout);
    p.station = quint8(v.station);
}

// Reads a port of the record back into a Port, so that QCOMPARE and QTEST can check all eight
// fields in one comparison. The operator== and toString below supply the equality test and the
// failure text.
Port portOf(const SerialPortSettings &p)
{
    return {p.baudIndex, p.dataBitsIndex, p.stopBitsIndex, p.parityIndex,
            p.protocol,  p.bufferIndex,   p.timeout,       p.station};
}

// QTest's comparison of two Port values needs this operator. Two ports are equal only when all
// eight fields match, so a change to any one field fails the row.
bool operator==(const Port &a, const Port &b)
{
    return a.baud == b.baud && a.dataBits == b.dataBits && a.stopBits == b.stopBits
        && a.parity == b.parity && a.protocol == b.protocol && a.buffer == b.buffer
        && a.timeout == b.timeout && a.station == b.station;
}

// QTest finds this overload for Port in a failed comparison and frees the returned buffer itself.
// Every field is printed, so the message shows which of the eight fields differs.
char *toString(const Port &p)
{
    return QTest::toString(QStringLiteral("baud %1 data %2 stop %3 parity %4 protocol %5 "
                                          "buffer %6 timeout %7 station %8")
                               .arg(p.baud).arg(p.dataBits).arg(p.stopBits).arg(p.parity)
                               .arg(p.protocol).arg(p.buffer).arg(p.timeout).arg(p.station));
}

// The widget names of one port's tab.
struct PortNames
{
    // These are object names that child<> looks up on the page. The same names are used for
    // reading the shown state and for clicking, so a renamed widget fails the lookup instead of
    // being skipped.
    const char *baud, *parity, *buffer, *bufferLabel, *slave, *master, *freePort, *timeout,
        *station;
};
// Index 0 is com0, shown on the tab "COM1", and index 1 is com1, shown on "COM2". The loops index
// this table by port number, so its order must follow the tab order. COM0's time-out field is
// "nTimeout_0"; the bare "nTimeout" is the USB time-out field.
const PortNames kPortNames[2] = {
    {"cBaud", "cCheck", "buffer_1", "buffer_label_1", "Com0RtuSlave", "Com0RtuMaster",
     "com0freedom", "nTimeout_0", "nStation"},
    {"cBaud_2", "cCheck_2", "buffer_2", "buffer_label_2", "Com1RtuSlave", "Com1RtuMaster",
     "com1freedom", "nTimeout_2", "nStation_2"},
};

// Clicks the centre of the tab's rectangle, as a user would. A widget on a tab that is not current
// reports isVisible() false, so the buffer visibility checks only mean something once their port's
// tab is shown.
void showPortTab(QWidget *page, int port)
{
    auto *tabs = child<QTabWidget>(page, "COMTabWidget");
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier,
                      tabs->tabBar()->tabRect(port).center());
}

// The D register field as the page shows the input channel.
struct InputShown
{
    // These are the texts and states the widgets display, so the tests compare what the user sees
    // rather than the record.
    QString channel;
    // This is the channel's check box state, not whether the fields are enabled.
    bool enabled;
    QString mode, sampling, dRegister, min, max;
};

// Reads every input-channel widget at the same moment, so that one struct describes a single state
// of the page.
InputShown inputShown(QWidget *page)
{
    return {child<QComboBox>(page, "comboBox_Chl_AI")->currentText(),
            child<QCheckBox>(page, "check_AI")->isChecked(),
            child<QComboBox>(page, "combo_Model_Input")->currentText(),
            child<QComboBox>(page, "combo_Sampling")->currentText(),
            child<QLineEdit>(page, "edit_Input_Current")->text(),
            child<QLineEdit>(page, "edit_Input_Min")->text(),
            child<QLineEdit>(page, "edit_Input_Max")->text()};
}

} // namespace

// Each test builds one page on its own over the global record g_plcSettings. It makes a
// ParameterFixture first and checks that ok is set before it touches the record. Answers for
// message boxes are queued in fixture.prompt before the click that raises the box, and the boxes
// asked for are read back from it afterwards.
class TestParameterPages : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before the first test of the whole class.
    void initTestCase() { quietOffscreenPopups(); }
    // Each _data slot feeds the slot of the same name, one row per run. Its columns are read with
    // QFETCH, or compared in place with QTEST.
    void communicationLoadsAndSaves_data();
    void communicationLoadsAndSaves();
    void communicationProtocols_data();
    void communicationProtocols();
    void communicationDefaults_data();
    void communicationDefaults();

    void filterTimes_data();
    void filterTimes();
    void filterSwitchAndChoice_data();
    void filterSwitchAndChoice();

    void keepRows_data();
    void keepRows();
    void keepStartBoundsLength();
    void keepStartBeyondTheArea();
    void keepReset_data();
    void keepReset();

    void analogOpensOnFirstChannels();
    void analogSwitchRefusal_data();
    void analogSwitchRefusal();
    void analogModeLists_data();
    void analogModeLists();
    void analogWriteThrough();
    void analogStoredModeBeyondList();
    void analogFieldsRefuse_data();
    void analogFieldsRefuse();
};

// ---------------------------------------------------------------- communication

void TestParameterPages::communicationLoadsAndSaves_data()
{
    QTest::addColumn<Port>("stored");
    QTest::addColumn<int>("shownBaud");     // current item, -1 for none
    QTest::addColumn<QString>("shownProtocol");
    QTest::addColumn<bool>("bufferShown");
    QTest::addColumn<int>("shownTimeout");
    QTest::addColumn<int>("shownStation");
    // This is what the record holds after saveSettings. It differs from stored wherever the page
    // clamps or remaps a value.
    QTest::addColumn<Port>("saved");

    // The port of a new project: baud index 1 (shown as 9600 in the defaults test), slave
    // protocol, time-out 20, station 1. The defaults test expects the same values after the
    // default button.
    const Port defaults{1, 0, 0, 0, 0, 0, 20, 1};
    QTest::newRow("new project") << defaults << 1 << "MODBUS 从站" << false << 20 << 1 << defaults;
    QTest::newRow("free port, buffer 16")
        << Port{5, 0, 1, 2, 2, 1, 255, 128} << 5 << "自由口通信" << true << 255 << 128
        << Port{5, 0, 1, 2, 2, 1, 255, 128};
    QTest::newRow("master") << Port{0, 0, 0, 1, 1, 1, 100, 7} << 0 << "MODBUS 主站" << false
                            << 100 << 7 << Port{0, 0, 0, 1, 1, 1, 100, 7};
    // Protocol 3 has no radio button of its own, so the master radio is checked. The save then
    // writes 1, which means an unknown stored protocol does not survive a load and save.
    QTest::newRow("protocol 3 shows and saves master")
        << Port{1, 0, 0, 0, 3, 0, 20, 1} << 1 << "MODBUS 主站" << false << 20 << 1
        << Port{1, 0, 0, 0, 1, 0, 20, 1};
    // The spin boxes clamp on load: the time-out 10 shows as 20 and the station 0 shows as 1. The
    // clamped values are the ones saved.
    QTest::newRow("station 0 and time-out 10 clamp up")
        << Port{1, 0, 0, 0, 0, 0, 10, 0} << 1 << "MODBUS 从站" << false << 20 << 1
        << Port{1, 0, 0, 0, 0, 0, 20, 1};
    // The upper clamps: the time-out 300 shows and saves as 255, and the station 200 as 128.
    QTest::newRow("station 200 and time-out 300 clamp down")
        << Port{1, 0, 0, 0, 0, 0, 300, 200} << 1 << "MODBUS 从站" << false << 255 << 128
        << Port{1, 0, 0, 0, 0, 0, 255, 128};
    // An index beyond a list shows no item and is saved as it was.
    QTest::newRow("indexes beyond the lists")
        << Port{9, 4, 3, 7, 2, 5, 20, 1} << -1 << "自由口通信" << true << 20 << 1
        << Port{9, 4, 3, 7, 2, 5, 20, 1};
}

// Both ports load and save the same way; the tabs are "COM1" and "COM2", the USB time-out is
// not shown and passes through.
void TestParameterPages::communicationLoadsAndSaves()
{
    // Only stored is fetched. The remaining columns are compared in place by QTEST inside the
    // loop.
    QFETCH(Port, stored);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    setPort(g_plcSettings.com0, stored);
    setPort(g_plcSettings.com1, stored);
    // This is a value no default gives. Finding 77 after the save shows that the page writes the
    // USB time-out back unchanged even though its field is hidden.
    g_plcSettings.usbTimeout = 77;

    QCOMMUNICATIONSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *tabs = child<QTabWidget>(&page, "COMTabWidget");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("COM1"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("COM2"));
    // nTimeout is the USB time-out field, which this page keeps hidden.
    QVERIFY(!child<QSpinBox>(&page, "nTimeout")->isVisible());

    // Both tabs are checked against the same row, because both ports were loaded from the same
    // stored Port.
    for (int port = 0; port < 2; ++port) {
        showPortTab(&page, port);
        const PortNames &n = kPortNames[port];
        QTEST(child<QComboBox>(&page, n.baud)->currentIndex(), "shownBaud");
        QString checked;
        // The text of the last checked radio of the three is kept. If none is checked, the string
        // stays empty and fails against shownProtocol.
        for (const char *radio : {n.slave, n.master, n.freePort}) {
            if (child<QRadioButton>(&page, radio)->isChecked())
                checked = child<QRadioButton>(&page, radio)->text();
        }
        QTEST(checked, "shownProtocol");
        QTEST(child<QComboBox>(&page, n.buffer)->isVisible(), "bufferShown");
        // The buffer list and its label must show and hide together.
        QTEST(child<QLabel>(&page, n.bufferLabel)->isVisible(), "bufferShown");
        QTEST(child<QSpinBox>(&page, n.timeout)->value(), "shownTimeout");
        QTEST(child<QSpinBox>(&page, n.station)->value(), "shownStation");
    }

    // A single save writes both ports. Both are then checked against the same saved Port.
    QVERIFY(page.saveSettings());
    QTEST(portOf(g_plcSettings.com0), "saved");
    QTEST(portOf(g_plcSettings.com1), "saved");
    QCOMPARE(g_plcSettings.usbTimeout, quint16(77));
}

void TestParameterPages::communicationProtocols_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("storedProtocol");
    QTest::addColumn<int>("storedBuffer");
    QTest::addColumn<QString>("radio"); // clicked; the names of COM0's tab, "Com0"->"Com1" on COM1
    QTest::addColumn<int>("bufferItem"); // chosen after the click, -1 for none
    QTest::addColumn<bool>("bufferShown");
    QTest::addColumn<int>("savedProtocol");
    QTest::addColumn<int>("savedBuffer");

    // Each row name starts with its tab, so the names stay unique across the two ports that share
    // the same four cases.
    for (int port = 0; port < 2; ++port) {
        const QByteArray tab = port == 0 ? "COM1: " : "COM2: ";
        const PortNames &n = kPortNames[port];
        // From slave to the free port, then picking buffer item 1: both the protocol 2 and the
        // buffer index 1 are saved.
        QTest::newRow(tab + "slave to free port, buffer 16")
            << port << 0 << 0 << n.freePort << 1 << true << 2 << 1;
        // The buffer list hides with the master protocol, yet the saved bufferIndex stays at the
        // stored 1. Leaving the free port never resets the stored buffer.
        QTest::newRow(tab + "free port to master keeps the buffer")
            << port << 2 << 1 << n.master << -1 << false << 1 << 1;
        QTest::newRow(tab + "free port to slave") << port << 2 << 1 << n.slave << -1 << false
                                                  << 0 << 1;
        // Here the buffer item chosen after the click (0) replaces the stored index 1 on save.
        QTest::newRow(tab + "master to free port, buffer 8")
            << port << 1 << 1 << n.freePort << 0 << true << 2 << 0;
    }
}

// The buffer list is offered only with the free port, and only the free port saves it.
void TestParameterPages::communicationProtocols()
{
    QFETCH(int, port);
    QFETCH(int, storedProtocol);
    QFETCH(int, storedBuffer);
    QFETCH(QString, radio);
    QFETCH(int, bufferItem);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    // This is a reference into the global record, so it still shows the values the page's save
    // writes after the page has saved.
    SerialPortSettings &stored = port == 0 ? g_plcSettings.com0 : g_plcSettings.com1;
    stored.protocol = quint8(storedProtocol);
    stored.bufferIndex = quint8(storedBuffer);

    QCOMMUNICATIONSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    showPortTab(&page, port);
    // The QByteArray made from the QString lives until the end of this full expression, which
    // covers the child<> lookup.
    click(child<QRadioButton>(&page, radio.toLatin1().constData()));
    auto *buffer = child<QComboBox>(&page, kPortNames[port].buffer);
    // -1 means no item is chosen, so the save has only the stored index to keep or drop.
    if (bufferItem >= 0)
        QVERIFY(chooseItem(buffer, bufferItem));
    QTEST(buffer->isVisible(), "bufferShown");
    QTEST(child<QLabel>(&page, kPortNames[port].bufferLabel)->isVisible(), "bufferShown");

    QVERIFY(page.saveSettings());
    QTEST(int(stored.protocol), "savedProtocol");
    QTEST(int(stored.bufferIndex), "savedBuffer");
}

void TestParameterPages::communicationDefaults_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("OK") << QMessageBox::Ok;
    QTest::newRow("Cancel") << QMessageBox::Cancel;
}

// "默认值" asks first; OK writes both ports' defaults and the USB time-out 50 into the record at
// once and shows them; Cancel changes neither record nor page.
void TestParameterPages::communicationDefaults()
{
    QFETCH(QMessageBox::StandardButton, answer);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    // Every field differs from the defaults, so restoring the defaults shows in each field. before
    // lets the Cancel row prove that the record is untouched.
    const Port changed{5, 0, 1, 2, 2, 1, 100, 9};
    setPort(g_plcSettings.com0, changed);
    setPort(g_plcSettings.com1, changed);
    g_plcSettings.usbTimeout = 200;
    const PlcSettings before = g_plcSettings;

    QCOMMUNICATIONSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The answer must be queued before the click. The page's message box is answered from this
    // queue, and the box is recorded in asked along with its parent.
    fixture.prompt.answers << PromptAnswer::standardButton(answer);
    click(child<QPushButton>(&page, "ptn_default"));

    QCOMPARE(fixture.prompt.asked.size(), 1);
    const PromptMessage &box = fixture.prompt.asked.first();
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.title, QStringLiteral("设置默认值"));
    QCOMPARE(box.text, QStringLiteral("是否恢复默认值？"));
    QCOMPARE(box.standardButtons, QMessageBox::Ok | QMessageBox::Cancel);
    // The box must be parented to the page itself.
    QCOMPARE(fixture.prompt.parents.first(), &page);

    if (answer == QMessageBox::Cancel) {
        QVERIFY(g_plcSettings == before);
        // Baud index 5 shows "115200", and com1's stored free port keeps its radio on the second
        // tab, so Cancel also leaves the widgets as they were.
        QCOMPARE(child<QComboBox>(&page, "cBaud")->currentText(), QStringLiteral("115200"));
        QVERIFY(child<QRadioButton>(&page, "com1freedom")->isChecked());
        return;
    }
    const Port defaults{1, 0, 0, 0, 0, 0, 20, 1};
    // No saveSettings call comes before these checks: the OK answer has already written the
    // defaults into the record.
    QCOMPARE(portOf(g_plcSettings.com0), defaults);
    QCOMPARE(portOf(g_plcSettings.com1), defaults);
    QCOMPARE(g_plcSettings.usbTimeout, quint16(50));
    for (const PortNames &n : kPortNames) {
        QCOMPARE(child<QComboBox>(&page, n.baud)->currentText(), QStringLiteral("9600"));
        QCOMPARE(child<QComboBox>(&page, n.parity)->currentText(), QStringLiteral("NONE"));
        QVERIFY(child<QRadioButton>(&page, n.slave)->isChecked());
        // isHidden is used instead of isVisible because the second tab is not current. Its widgets
        // are invisible either way, and only isHidden shows that the list itself was hidden.
        QVERIFY(child<QComboBox>(&page, n.buffer)->isHidden());
        QCOMPARE(child<QSpinBox>(&page, n.station)->value(), 1);
        QCOMPARE(child<QSpinBox>(&page, n.timeout)->value(), 20);
    }
    QCOMPARE(child<QSpinBox>(&page, "nTimeout")->value(), 50);
}

// ---------------------------------------------------------------- input filter

void TestParameterPages::filterTimes_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    // A stored time shows as that value divided by ten, with two decimals (2 becomes "0.20"). The
    // two arrays hold the same nine entries in the same order.
    const int times[] = {2, 4, 8, 16, 32, 64, 128, 256, 512};
    const char *texts[] = {"0.20", "0.40", "0.80", "1.60", "3.20", "6.40", "12.80", "25.60", "51.20"};
    for (int i = 0; i < 9; ++i)
        QTest::newRow(texts[i]) << times[i] << texts[i];
}

// Each time shows as its item, and the item chosen from the keyboard saves as the time.
void TestParameterPages::filterTimes()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    g_plcSettings.filterTime = quint16(stored);
    QFILTERINGSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *list = child<QComboBox>(&page, "nFilteringTime");
    QCOMPARE(list->currentText(), shown);

    // Item 0 is chosen first and the record's time is cleared, then the original item is chosen
    // again. The saved value can then only come from the keyboard choice, not from what was
    // loaded.
    const int index = list->currentIndex();
    QVERIFY(chooseItem(list, 0));
    g_plcSettings.filterTime = 0;
    QVERIFY(chooseItem(list, index));
    QVERIFY(page.saveSettings());
    // For the first row, index is 0, so both choices select the same item and the save alone
    // restores the time.
    QCOMPARE(int(g_plcSettings.filterTime), stored);
}

void TestParameterPages::filterSwitchAndChoice_data()
{
    QTest::addColumn<int>("storedOn");
    QTest::addColumn<int>("storedTime");
    QTest::addColumn<QString>("action"); // "", "switch", "first", "last"
    QTest::addColumn<bool>("listEnabled");
    QTest::addColumn<int>("currentItem");
    QTest::addColumn<int>("savedOn");
    QTest::addColumn<int>("savedTime");

    // 64 is item 5 in the list of times, and the filter is on, so the list is enabled.
    QTest::newRow("defaults") << 1 << 64 << "" << true << 5 << 1 << 64;
    // Switching the filter off disables the list but keeps the time, which the save writes back as
    // 64.
    QTest::newRow("switched off keeps the time") << 1 << 64 << "switch" << false << 5 << 0 << 64;
    QTest::newRow("switched on") << 0 << 128 << "switch" << true << 6 << 1 << 128;
    QTest::newRow("stored off") << 0 << 128 << "" << false << 6 << 0 << 128;
    // End moves the list to its last item, 8, which saves as 512.
    QTest::newRow("51.20") << 1 << 64 << "last" << true << 8 << 1 << 512;
    // Home moves the list to its first item, 0, which saves as 2.
    QTest::newRow("0.20") << 1 << 64 << "first" << true << 0 << 1 << 2;
    // 10 formats as "1.00", which no item shows: no current item, and the time stays.
    QTest::newRow("time no item shows") << 1 << 10 << "" << true << -1 << 1 << 10;
}

void TestParameterPages::filterSwitchAndChoice()
{
    QFETCH(int, storedOn);
    QFETCH(int, storedTime);
    QFETCH(QString, action);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    g_plcSettings.filterEnabled = quint8(storedOn);
    g_plcSettings.filterTime = quint16(storedTime);
    QFILTERINGSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *list = child<QComboBox>(&page, "nFilteringTime");
    // The keys go straight to the list widget. A QComboBox moves to its first item on Home and its
    // last on End.
    if (action == QLatin1String("switch"))
        click(child<QCheckBox>(&page, "isFiltering"));
    else if (action == QLatin1String("first"))
        QTest::keyClick(list, Qt::Key_Home);
    else if (action == QLatin1String("last"))
        QTest::keyClick(list, Qt::Key_End);

    QTEST(list->isEnabled(), "listEnabled");
    QTEST(list->currentIndex(), "currentItem");
    // Nothing reaches the record before the save.
    QCOMPARE(int(g_plcSettings.filterEnabled), storedOn);
    QCOMPARE(int(g_plcSettings.filterTime), storedTime);
    QVERIFY(page.saveSettings());
    QTEST(int(g_plcSettings.filterEnabled), "savedOn");
    QTEST(int(g_plcSettings.filterTime), "savedTime");
}

// ---------------------------------------------------------------- retentive ranges

void TestParameterPages::keepRows_data()
{
    QTest::addColumn<QString>("row"); // M, D, S or C
    QTest::addColumn<int>("areaBegin");
    QTest::addColumn<int>("areaEnd");
    QTest::addColumn<int>("storedStart");
    QTest::addColumn<int>("storedLength");
    QTest::addColumn<int>("shownStart");
    QTest::addColumn<int>("shownLength");
    QTest::addColumn<int>("lengthMax");
    QTest::addColumn<int>("savedStart");
    QTest::addColumn<int>("savedLength");

    // The M area 500..995 holds 996 - 500 = 496 addresses, so a stored start of 0 shows as 500.
    // The length maximum is the area end minus the shown start, plus 1.
    QTest::newRow("M whole area") << "M" << 500 << 995 << 0 << 496 << 500 << 496 << 496 << 0 << 496;
    // Offset 10 shows as 510, and the length maximum becomes 995 - 510 + 1 = 486.
    QTest::newRow("M offset 10") << "M" << 500 << 995 << 10 << 100 << 510 << 100 << 486 << 10 << 100;
    // A start of 0 with length 497 runs one past the 496 addresses, so the row shows 500 with
    // length 1 and saves 0 and 1.
    QTest::newRow("M beyond the area") << "M" << 500 << 995 << 0 << 497 << 500 << 1 << 496 << 0 << 1;
    // The D area 4000..5999 holds 2000 addresses. Offset 1000 shows as 5000, with a length maximum
    // of 5999 - 5000 + 1 = 1000.
    QTest::newRow("D offset") << "D" << 4000 << 5999 << 1000 << 1000 << 5000 << 1000 << 1000 << 1000 << 1000;
    // The new project's D length of 2032 exceeds this 2000-address area, so the row falls back to
    // length 1.
    QTest::newRow("D of a new project beyond a smaller area")
        << "D" << 4000 << 5999 << 0 << 2032 << 4000 << 1 << 2000 << 0 << 1;
    // In the S area 600..999 (400 addresses), offset 399 plus length 2 reaches 401. That is beyond
    // the area, so the start resets to offset 0 (shown 600) with length 1.
    QTest::newRow("S offset beyond") << "S" << 600 << 999 << 399 << 2 << 600 << 1 << 400 << 0 << 1;
    // Offset 399 plus length 1 ends exactly at 999, so the range is kept and the length maximum is
    // 1.
    QTest::newRow("S last address") << "S" << 600 << 999 << 399 << 1 << 999 << 1 << 1 << 399 << 1;
    QTest::newRow("CV from address 0") << "C" << 0 << 99 << 0 << 100 << 0 << 100 << 100 << 0 << 100;
    // Offset 20 in the C area 100..199 shows as 120, with a length maximum of 199 - 120 + 1 = 80.
    QTest::newRow("CV 16-bit area") << "C" << 100 << 199 << 20 << 30 << 120 << 30 << 80 << 20 << 30;
}

// A row shows the absolute start, the length bounded by the area's end, and saves the offset;
// a stored range beyond the area shows the area's first address with length 1.
void TestParameterPages::keepRows()
{
    QFETCH(QString, row);
    QFETCH(int, areaBegin);
    QFETCH(int, areaEnd);
    QFETCH(int, storedStart);
    QFETCH(int, storedLength);
    ModelAreas areas;
    // Pointers to members pick the record's start and length pair for the row, so one body serves
    // all four rows.
    quint16 PlcSettings::*start = nullptr;
    quint16 PlcSettings::*length = nullptr;
    if (row == QLatin1String("M")) {
        // The comma operator sets both ends of the area in one statement. The areas of the other
        // rows keep ModelAreas's own values.
        areas.mBegin = areaBegin, areas.mEnd = areaEnd;
        start = &PlcSettings::keepMStart, length = &PlcSettings::keepMLength;
    } else if (row == QLatin1String("D")) {
        areas.dBegin = areaBegin, areas.dEnd = areaEnd;
        start = &PlcSettings::keepDStart, length = &PlcSettings::keepDLength;
    } else if (row == QLatin1String("S")) {
        areas.sBegin = areaBegin, areas.sEnd = areaEnd;
        start = &PlcSettings::keepSStart, length = &PlcSettings::keepSLength;
    } else {
        areas.cBegin = areaBegin, areas.cEnd = areaEnd;
        start = &PlcSettings::keepCStart, length = &PlcSettings::keepCLength;
    }
    // The fixture is given these areas, and the page's ranges below come from them.
    ParameterFixture fixture(areas);
    QVERIFY(fixture.ok);
    // The stored range is written after the fixture exists, and before is taken afterwards. This
    // lets the test show that loading a corrected range leaves the record unchanged.
    g_plcSettings.*start = quint16(storedStart);
    g_plcSettings.*length = quint16(storedLength);
    const PlcSettings before = g_plcSettings;

    QKEEPSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QByteArray name = row.toLatin1();
    // Names are built from the row letter, for example "nM_StartAddr" and "nM_Length".
    auto *startField = child<QSpinBox>(&page, "n" + name + "_StartAddr");
    auto *lengthField = child<QSpinBox>(&page, "n" + name + "_Length");
    QCOMPARE(startField->minimum(), areaBegin);
    QCOMPARE(startField->maximum(), areaEnd);
    QTEST(startField->value(), "shownStart");
    QTEST(lengthField->value(), "shownLength");
    QTEST(lengthField->maximum(), "lengthMax");
    // A load that corrects an out-of-area range does so silently and writes nothing until the
    // save.
    QVERIFY(fixture.prompt.asked.isEmpty());
    QVERIFY(g_plcSettings == before);

    QVERIFY(page.saveSettings());
    QTEST(int(g_plcSettings.*start), "savedStart");
    QTEST(int(g_plcSettings.*length), "savedLength");
}

// Moving a start lowers and bounds the length so the range ends at the area's end; a start
// moved back leaves the length as it is. Starts are stored relative to the area.
void TestParameterPages::keepStartBoundsLength()
{
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    QKEEPSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *start = child<QSpinBox>(&page, "nM_StartAddr");
    auto *length = child<QSpinBox>(&page, "nM_Length");
    // The default fixture's M area starts at 500 and holds 496 addresses, so the whole area shows.
    QCOMPARE(start->value(), 500);
    QCOMPARE(length->value(), 496);
    // Up at the length maximum leaves the value at 496.
    QTest::keyClick(length, Qt::Key_Up);
    QCOMPARE(length->value(), 496);

    typeOver(start, QStringLiteral("900"));
    QCOMPARE(start->value(), 900);
    // A start of 900 bounds the length to 995 - 900 + 1 = 96 and lowers the length to match.
    QCOMPARE(length->maximum(), 96);
    QCOMPARE(length->value(), 96);
    QTest::keyClick(length, Qt::Key_Up);
    QCOMPARE(length->value(), 96);

    typeOver(start, QStringLiteral("510"));
    // Moving back to 510 raises the maximum to 486 but leaves the length at 96.
    QCOMPARE(length->maximum(), 486);
    QCOMPARE(length->value(), 96);
    click(child<QCheckBox>(&page, "isdownclear"));
    QVERIFY(fixture.prompt.asked.isEmpty());
    QCOMPARE(g_plcSettings.keepMStart, quint16(0)); // nothing before the save

    QVERIFY(page.saveSettings());
    // On save, the start becomes the offset 510 - 500 = 10 and the check box writes 1.
    QCOMPARE(g_plcSettings.keepMStart, quint16(10));
    QCOMPARE(g_plcSettings.keepMLength, quint16(96));
    QCOMPARE(g_plcSettings.keepOnDownload, quint16(1));
}

// A start beyond the area's end, out of reach by typing (the start field's range stops at the
// end), warns and leaves the length as it is; the start slot is driven directly.
void TestParameterPages::keepStartBeyondTheArea()
{
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    QKEEPSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *length = child<QSpinBox>(&page, "nD_Length");
    // The default D area ends at 6031; a start of 4000 with 2032 addresses ends at 6031.
    QCOMPARE(child<QSpinBox>(&page, "nD_StartAddr")->maximum(), 6031);

    // invokeMethod finds the slot by its name and returns false if it is missing, so a rename
    // fails here rather than passing unseen. 6032 is one past the area.
    QVERIFY(QMetaObject::invokeMethod(&page, "on_nD_StartAddr_valueChanged", Q_ARG(int, 6032)));
    QCOMPARE(fixture.prompt.asked.size(), 1);
    const PromptMessage &box = fixture.prompt.asked.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("TORVANE Developer"));
    QCOMPARE(box.text, QStringLiteral("范围设置超过限定值！"));
    // After the warning, the length keeps its maximum and value of 2032.
    QCOMPARE(length->maximum(), 2032);
    QCOMPARE(length->value(), 2032);
}

void TestParameterPages::keepReset_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::newRow("OK") << QMessageBox::Ok;
    QTest::newRow("Cancel") << QMessageBox::Cancel;
}

// "默认值" asks first; OK makes every row its whole area and clears the box, in the record at
// once; Cancel changes nothing.
void TestParameterPages::keepReset()
{
    QFETCH(QMessageBox::StandardButton, answer);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    // Setting keepOnDownload to 1 makes the check box load checked, so the reset can be seen to
    // clear it.
    g_plcSettings.keepMStart = 10;
    g_plcSettings.keepMLength = 20;
    g_plcSettings.keepOnDownload = 1;
    const PlcSettings before = g_plcSettings;
    QKEEPSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(child<QCheckBox>(&page, "isdownclear")->isChecked());

    fixture.prompt.answers << PromptAnswer::standardButton(answer);
    // "pushButton" is the reset button of this page.
    click(child<QPushButton>(&page, "pushButton"));
    QCOMPARE(fixture.prompt.asked.size(), 1);
    const PromptMessage &box = fixture.prompt.asked.first();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.title, QStringLiteral("TORVANE Developer"));
    QCOMPARE(box.text, QStringLiteral("是否重置掉电保持区配置？"));
    QCOMPARE(box.standardButtons, QMessageBox::Ok | QMessageBox::Cancel);

    if (answer == QMessageBox::Cancel) {
        QVERIFY(g_plcSettings == before);
        // Cancel leaves the row at 500 + 10.
        QCOMPARE(child<QSpinBox>(&page, "nM_StartAddr")->value(), 510);
        return;
    }
    // The record is read into ints so that one loop compares all four rows. Each row goes back to
    // offset 0 with its area's full size under the default fixture.
    const int whole[4][2] = {{g_plcSettings.keepMStart, g_plcSettings.keepMLength},
                             {g_plcSettings.keepDStart, g_plcSettings.keepDLength},
                             {g_plcSettings.keepSStart, g_plcSettings.keepSLength},
                             {g_plcSettings.keepCStart, g_plcSettings.keepCLength}};
    const int expected[4][2] = {{0, 496}, {0, 2032}, {0, 400}, {0, 100}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(whole[i][0], expected[i][0]);
        QCOMPARE(whole[i][1], expected[i][1]);
    }
    QCOMPARE(g_plcSettings.keepOnDownload, quint16(0));
    QCOMPARE(child<QSpinBox>(&page, "nD_StartAddr")->value(), 4000);
    QCOMPARE(child<QSpinBox>(&page, "nD_Length")->value(), 2032);
    QVERIFY(!child<QCheckBox>(&page, "isdownclear")->isChecked());
    // The reset reloads the page, and that reload raises no warning of its own.
    QCOMPARE(fixture.prompt.asked.size(), 1); // the reload warns of nothing
}

// ---------------------------------------------------------------- analog channels

// A new project's page opens on AI0 and AO0 with every field disabled; the output's register
// group is hidden.
void TestParameterPages::analogOpensOnFirstChannels()
{
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    QANALOGSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const InputShown in = inputShown(&page);
    QCOMPARE(in.channel, QStringLiteral("AI0"));
    QVERIFY(!in.enabled);
    QCOMPARE(in.mode, QStringLiteral("0-5V"));
    QCOMPARE(in.sampling, QStringLiteral("4"));
    QCOMPARE(in.dRegister, QStringLiteral("1000"));
    QCOMPARE(in.min, QStringLiteral("0"));
    QCOMPARE(in.max, QStringLiteral("65535"));
    // Every field is disabled while the channels shown are switched off.
    for (const char *name : {"edit_Input_Min", "edit_Input_Max", "combo_Model_Input",
                             "combo_Sampling", "edit_Input_Current", "edit_Output_Min",
                             "edit_Output_Max", "combo_Model_Output"})
        QVERIFY2(!child<QWidget>(&page, name)->isEnabled(), name);
    QCOMPARE(child<QComboBox>(&page, "comboBox_Chl")->currentText(), QStringLiteral("AO0"));
    QCOMPARE(child<QComboBox>(&page, "combo_Model_Output")->currentText(), QStringLiteral("0-5V"));
    QVERIFY(!child<QCheckBox>(&page, "check_AO")->isChecked());
    // groupBox_10 holds the output's register fields and stays hidden. groupBox holds the input
    // range and shows for AI0.
    QVERIFY(child<QGroupBox>(&page, "groupBox_10")->isHidden());
    QVERIFY(child<QGroupBox>(&page, "groupBox")->isVisible());
    QVERIFY(fixture.prompt.asked.isEmpty());
    QVERIFY(page.saveSettings());
    // A save with no edits must leave the record equal to the defaults of a fresh PlcSettings.
    PlcSettings defaults;
    defaults.resetToDefaults();
    QVERIFY(g_plcSettings == defaults);
}

void TestParameterPages::analogSwitchRefusal_data()
{
    QTest::addColumn<bool>("output");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<bool>("refused");

    QTest::newRow("AI2 enabled, max equal to min") << false << true << "100" << "100" << true;
    QTest::newRow("AI2 enabled, max below min") << false << true << "500" << "20" << true;
    QTest::newRow("AI2 enabled, max above min") << false << true << "100" << "101" << false;
    QTest::newRow("AI2 disabled accepts any pair") << false << false << "100" << "100" << false;
    QTest::newRow("AO1 enabled, max below min") << true << true << "7" << "3" << true;
    QTest::newRow("AO1 disabled accepts any pair") << true << false << "7" << "3" << false;
}

// Switching away from an enabled channel whose maximum is not above its minimum warns, keeps
// the channel shown with its selector, and puts the focus on the minimum; otherwise the fields
// are stored into the channel left.
void TestParameterPages::analogSwitchRefusal()
{
    QFETCH(bool, output);
    QFETCH(bool, enable);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(bool, refused);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    QANALOGSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // QApplication::focusWidget only reports a widget with focus inside the active window, so the
    // refused rows need the page active before checking the focus.
    page.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&page));

    const char *selectorName = output ? "comboBox_Chl" : "comboBox_Chl_AI";
    const char *checkName = output ? "check_AO" : "check_AI";
    const char *minName = output ? "edit_Output_Min" : "edit_Input_Min";
    const char *maxName = output ? "edit_Output_Max" : "edit_Input_Max";
    // AI2 moves to AI5 and AO1 moves to AO2, so each move leaves one channel for another of the
    // same kind.
    const int from = output ? 1 : 2;
    const int to = output ? 2 : 5;
    auto *selector = child<QComboBox>(&page, selectorName);
    QVERIFY(chooseItem(selector, from));
    // The enable box writes enabled into the record at once. The check further down relies on this
    // before any save.
    click(child<QCheckBox>(&page, checkName));
    // A channel switched off keeps the pair typed while it was on.
    typeOver(child<QLineEdit>(&page, minName), min);
    typeOver(child<QLineEdit>(&page, maxName), max);
    if (!enable)
        click(child<QCheckBox>(&page, checkName));
    AnalogChannelSetting &channel =
        output ? g_plcSettings.analogOutputs[from] : g_plcSettings.analogInputs[from];
    QCOMPARE(int(channel.enabled), enable ? 1 : 0);
    // The result is left unchecked, because the refused rows expect the selector back at from.
    chooseItem(selector, to);

    if (refused) {
        QCOMPARE(fixture.prompt.asked.size(), 1);
        const PromptMessage &box = fixture.prompt.asked.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, QStringLiteral("TORVANE Developer"));
        QCOMPARE(box.text, QStringLiteral("范围输入有误,最大值需大于最小值！"));
        QCOMPARE(selector->currentIndex(), from);
        auto *minField = child<QLineEdit>(&page, minName);
        QCOMPARE(QApplication::focusWidget(), minField);
        // The minimum's whole text is selected, so typing replaces it.
        QCOMPARE(minField->selectedText(), min);
        QCOMPARE(child<QLineEdit>(&page, maxName)->text(), max);
        // 65535 is the default maximum, so the refused pair never reached the record.
        QCOMPARE(channel.digitalMax, quint16(65535)); // not stored
        return;
    }
    QVERIFY(fixture.prompt.asked.isEmpty());
    QCOMPARE(selector->currentIndex(), to);
    // The accepted move stores the typed pair into the channel being left. The next channel then
    // shows its own minimum, "0".
    QCOMPARE(channel.digitalMin, quint16(min.toInt()));
    QCOMPARE(channel.digitalMax, quint16(max.toInt()));
    QCOMPARE(child<QLineEdit>(&page, minName)->text(), QStringLiteral("0"));
}

void TestParameterPages::analogModeLists_data()
{
    QTest::addColumn<QString>("hmiModel");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<bool>("rangeShown");

    // The mode list depends on the model and on the channel's group: AI0..AI3 share one list, and
    // AI4..AI7 share the thermocouple and PT100 list.
    QTest::newRow("HMK101 AI0") << "HMK101" << 0 << QStringList{"0-5V", "4-20mA", "K型热电偶"} << true;
    QTest::newRow("HMK102 AI3") << "HMK102" << 3 << QStringList{"0-5V", "4-20mA", "0-10V"} << true;
    QTest::newRow("HMK203 AI1") << "HMK203" << 1 << QStringList{"0-5V", "4-20mA"} << true;
    // An empty model gives the shortest list for the first group.
    QTest::newRow("empty model AI2") << "" << 2 << QStringList{"0-5V", "4-20mA"} << true;
    QTest::newRow("HMK101 AI4") << "HMK101" << 4 << QStringList{"热电偶", "PT100"} << false;
    QTest::newRow("HMK102 AI7") << "HMK102" << 7 << QStringList{"热电偶", "PT100"} << false;
}

// The mode list follows the channel's group and the HMI model; AI4..AI7 hide the range group.
// Going from AI3 to the channel and back to AI1 refills both ways; moving inside a group
// refills nothing.
void TestParameterPages::analogModeLists()
{
    QFETCH(QString, hmiModel);
    QFETCH(int, channel);
    QFETCH(QStringList, modes);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    // The model is set before the page is built, and the static inputModeItems is checked against
    // the table first. This way the static list and the page's list are shown to agree.
    EquipmentModel::setModel(hmiModel);
    QCOMPARE(QANALOGSETTING::inputModeItems(channel, hmiModel), modes);

    QANALOGSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *selector = child<QComboBox>(&page, "comboBox_Chl_AI");
    auto *list = child<QComboBox>(&page, "combo_Model_Input");
    // Starting from AI3 means that a channel of the second group is reached across the group
    // boundary, which refills the list.
    QVERIFY(chooseItem(selector, 3));
    QVERIFY(chooseItem(selector, channel));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->itemText(i);
    QCOMPARE(shown, modes);
    QTEST(child<QGroupBox>(&page, "groupBox")->isVisible(), "rangeShown");

    // Each refill clears the list and removes its rows, so counting rowsRemoved counts refills.
    QSignalSpy refills(list->model(), &QAbstractItemModel::rowsRemoved);
    // The sibling is the next channel of the same group, wrapping around: 3 goes to 0, 6 goes to
    // 7, 7 goes to 4.
    const int sibling = channel < 4 ? (channel + 1) % 4 : 4 + (channel + 1) % 4;
    QVERIFY(chooseItem(selector, sibling));
    QCOMPARE(refills.count(), 0);
    QVERIFY(chooseItem(selector, 1));
    // Going back to AI1 refills the list with the first group's items and shows the range group
    // again.
    QCOMPARE(list->count(), QANALOGSETTING::inputModeItems(1, hmiModel).size());
    QVERIFY(child<QGroupBox>(&page, "groupBox")->isVisible());
    QVERIFY(fixture.prompt.asked.isEmpty());
    // The stored mode of the channel stays at 0, because refilling the list selects nothing into
    // the record.
    QCOMPARE(g_plcSettings.analogInputs[channel].mode, quint8(0)); // refills write no mode
}

// The enable boxes and the lists change the record at once, for the channel shown; the range
// and register fields wait for a switch or the save.
void TestParameterPages::analogWriteThrough()
{
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    QANALOGSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(chooseItem(child<QComboBox>(&page, "comboBox_Chl_AI"), 1));
    click(child<QCheckBox>(&page, "check_AI"));
    // The enable box, the mode and the sampling write into the record for AI1 as soon as they
    // change.
    QCOMPARE(g_plcSettings.analogInputs[1].enabled, quint8(1));
    QVERIFY(child<QComboBox>(&page, "combo_Model_Input")->isEnabled());
    QVERIFY(chooseItem(child<QComboBox>(&page, "combo_Model_Input"), 2));
    QVERIFY(chooseItem(child<QComboBox>(&page, "combo_Sampling"), 3));
    QCOMPARE(g_plcSettings.analogInputs[1].mode, quint8(2));
    QCOMPARE(g_plcSettings.analogInputs[1].sampling, quint8(3));
    typeOver(child<QLineEdit>(&page, "edit_Input_Current"), QStringLiteral("1234"));
    typeOver(child<QLineEdit>(&page, "edit_Input_Max"), QStringLiteral("4000"));
    // The typed register and maximum stay on the page until a save or a channel switch, so the
    // record still holds 1000.
    QCOMPARE(g_plcSettings.analogInputs[1].dRegister, quint16(1000));

    QVERIFY(chooseItem(child<QComboBox>(&page, "comboBox_Chl"), 3));
    click(child<QCheckBox>(&page, "check_AO"));
    QVERIFY(chooseItem(child<QComboBox>(&page, "combo_Model_Output"), 2));
    QCOMPARE(g_plcSettings.analogOutputs[3].enabled, quint8(1));
    QCOMPARE(g_plcSettings.analogOutputs[3].mode, quint8(2));
    click(child<QCheckBox>(&page, "check_AO"));
    // Unchecking writes 0 at once and disables AO3's fields.
    QCOMPARE(g_plcSettings.analogOutputs[3].enabled, quint8(0));
    QVERIFY(!child<QLineEdit>(&page, "edit_Output_Min")->isEnabled());

    QVERIFY(page.saveSettings());
    QCOMPARE(g_plcSettings.analogInputs[1].dRegister, quint16(1234));
    QCOMPARE(g_plcSettings.analogInputs[1].digitalMax, quint16(4000));
    // The output's register fields are hidden and never edited, so the stored 2000 is saved back
    // unchanged.
    QCOMPARE(g_plcSettings.analogOutputs[3].dRegister, quint16(2000)); // passes through
    // Only AI1 was enabled; every other input stays off.
    for (int c : {0, 2, 3, 4, 5, 6, 7})
        QCOMPARE(g_plcSettings.analogInputs[c].enabled, quint8(0));
}

// A mode that the list under this HMI model does not hold shows no item and stays stored until
// the user picks one.
void TestParameterPages::analogStoredModeBeyondList()
{
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    // Under this model the first group's list holds two items, so the stored mode 2 has no item to
    // show. The sampling value 9 lies beyond its list as well.
    EquipmentModel::setModel(QStringLiteral("HMK203"));
    g_plcSettings.analogInputs[0].enabled = 1;
    g_plcSettings.analogInputs[0].mode = 2;
    g_plcSettings.analogInputs[0].sampling = 9;
    QANALOGSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *modes = child<QComboBox>(&page, "combo_Model_Input");
    QCOMPARE(modes->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(&page, "combo_Sampling")->currentIndex(), -1);
    // A trip to AI4, in the other group, and back to AI0 refills the list. It still selects
    // nothing and writes nothing.
    QVERIFY(chooseItem(child<QComboBox>(&page, "comboBox_Chl_AI"), 4));
    QVERIFY(chooseItem(child<QComboBox>(&page, "comboBox_Chl_AI"), 0));
    QCOMPARE(modes->currentIndex(), -1);
    QVERIFY(page.saveSettings());
    QCOMPARE(g_plcSettings.analogInputs[0].mode, quint8(2));
    QCOMPARE(g_plcSettings.analogInputs[0].sampling, quint8(9));

    // End picks the last item, index 1, and that choice writes mode 1 into the record at once.
    QTest::keyClick(modes, Qt::Key_End);
    QCOMPARE(modes->currentText(), QStringLiteral("4-20mA"));
    QCOMPARE(g_plcSettings.analogInputs[0].mode, quint8(1));
}

void TestParameterPages::analogFieldsRefuse_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    // The key that would make 70000 goes above 65535 and is refused, which leaves "7000".
    QTest::newRow("output max above 65535") << "edit_Output_Max" << "70000" << "7000";
    // The letters are refused one by one, so only the digits "12" remain.
    QTest::newRow("output min letters") << "edit_Output_Min" << "1a2b" << "12";
    QTest::newRow("input max above 65535") << "edit_Input_Max" << "65536" << "6553";
    // The minus sign is refused, so only "5" remains.
    QTest::newRow("input min minus") << "edit_Input_Min" << "-5" << "5";
    // Under the fixture's model the D register field takes 0..8191. The final "2" would give 8192,
    // so "819" is kept.
    QTest::newRow("D register beyond the model's D area") << "edit_Input_Current" << "8192" << "819";
    QTest::newRow("D register, last of the area") << "edit_Input_Current" << "8191" << "8191";
    // The field takes five characters at most, so the sixth character is dropped even though the
    // number is small.
    QTest::newRow("D register, five digits at most") << "edit_Input_Current" << "000012" << "00001";
}

// Range fields take 0..65535 and register fields 0..D_SIZE-1, refused key by key.
void TestParameterPages::analogFieldsRefuse()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    ParameterFixture fixture;
    QVERIFY(fixture.ok);
    // Both first channels are enabled so that their fields accept typing.
    g_plcSettings.analogInputs[0].enabled = 1;
    g_plcSettings.analogOutputs[0].enabled = 1;
    QANALOGSETTING page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *edit = child<QLineEdit>(&page, field.toLatin1().constData());
    typeOver(edit, typed);
    QTEST(edit->text(), "kept");
}

// QTEST_MAIN builds the application object and runs every private slot in turn. The .moc include
// is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestParameterPages)
#include "tst_parameterpages.moc"
