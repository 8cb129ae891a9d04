// The connected expansion-module query, as a user runs it: the form, queries against the PLC
// simulator over the USB test backend and over a socat pty (places, count, status, the request
// frames), failed queries, the start routine's warning for a thread still running, closing
// while a query runs, the communication settings, and the main window's refusal while a link
// is busy.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CappedClock.h"
#include "PtyPair.h"
#include "SimServers.h"
#include "SimUsbDevice.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "link/LinkGlobals.h"
#include "link/LinkThreadStop.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "link/SerialPortIo.h"
#include "settings/CurrentExtensionCheck.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompt.h"

using namespace ladder_test;
using K = PlcSimulator::FrameKind;
using F = PlcSimulator::Fault;

namespace {

// One module record of the answer: code, an unused byte, the identification text in 21 bytes.
QByteArray moduleRecord(quint8 code, const QByteArray &ident)
{
    // Every record comes out 23 bytes long: the code, a zero byte, then the identification cut or
    // zero-padded to 21 bytes. For "E8X-0001" that is 1 + 1 + 8 bytes of text + 13 bytes of
    // padding.
    QByteArray r;
    r.append(char(code)).append('\0');
    r.append(ident.left(21));
    // The padding count is never negative, because of qMin. A 25-byte identification is cut to 21
    // by left(21) and gets no padding.
    r.append(QByteArray(21 - qMin(21, int(ident.size())), '\0'));
    return r;
}

// The simulator's USB device with a gate: while the gate is closed, a write of a module-list
// request, or the release of the lock at the end of a command (as the test arms it), waits
// until the gate opens.
class GatedUsbDevice : public SimUsbDevice
{
public:
    using SimUsbDevice::SimUsbDevice;

    // Names the one event the gate holds back. With Nothing, every write and lock call passes
    // straight through.
    enum class Hold { Nothing, ModuleRequest, LockRelease };

    // Arms the gate for one kind of event without blocking anything itself. The link thread stops
    // only when it reaches that event.
    void close(Hold what)
    {
        std::lock_guard<std::mutex> lock(m_gateMutex);
        m_hold = what;
    }
    // The mutex is released before notify_all, but m_hold is cleared under it. A waiter's
    // predicate then sees Nothing however the wakeup and the release interleave.
    void open()
    {
        {
            std::lock_guard<std::mutex> lock(m_gateMutex);
            m_hold = Hold::Nothing;
        }
        m_opened.notify_all();
    }
    // Read by the test thread while the link thread may be blocked in wait(). The test polls it to
    // learn that the thread has reached the held point.
    bool holding() const { return m_holding; }

    int writeRaw(const unsigned char *data, int length) override
    {
        // A write counts as a module-list request only when it is 7 bytes long and its second byte
        // is 0x0D. Every other write is handed on unheld.
        const bool moduleRequest = length == 7 && data[1] == 0x0D;
        wait(moduleRequest ? Hold::ModuleRequest : Hold::Nothing);
        return SimUsbDevice::writeRaw(data, length);
    }
    void setLock(bool lock) override
    {
        // Only releasing the lock can be held. Taking it never waits, so a held command has
        // already done its exchange.
        if (!lock)
            wait(Hold::LockRelease);
        SimUsbDevice::setLock(lock);
    }

private:
    // Returns at once unless the gate is armed for exactly this kind. A gate armed for
    // ModuleRequest therefore never stops a lock release, and the reverse holds too.
    void wait(Hold kind)
    {
        if (kind == Hold::Nothing)
            return;
        std::unique_lock<std::mutex> lock(m_gateMutex);
        if (m_hold != kind)
            return;
        m_holding = true;
        // The predicate lets spurious wakeups fall back asleep. The thread leaves only after
        // open() has set m_hold to Nothing.
        m_opened.wait(lock, [this] { return m_hold == Hold::Nothing; });
        m_holding = false;
    }

    std::mutex m_gateMutex;
    std::condition_variable m_opened;
    Hold m_hold = Hold::Nothing;
    // Atomic because the link thread writes it and the test thread reads it without taking
    // m_gateMutex.
    std::atomic<bool> m_holding{false};
};

QLabel *label(QWidget *dialog, const QString &name) { return child<QLabel>(dialog, name); }

// What the places show: "ident/model" for each visible place, in place order.
QStringList shownPlaces(QWidget *dialog)
{
    // Place i + 1 uses frames[i]. Only the first place's frame has no numeric suffix.
    static const char *frames[] = {"groupBox",   "groupBox_2", "groupBox_3", "groupBox_4",
                                   "groupBox_5", "groupBox_6", "groupBox_7", "groupBox_8"};
    QStringList shown;
    // Hidden places are skipped, so the list's length is the number of shown places. For example,
    // two records give two entries.
    for (int i = 0; i < 8; ++i) {
        if (child<QGroupBox>(dialog, frames[i])->isHidden())
            continue;
        shown << label(dialog, QStringLiteral("code_%1").arg(i + 1))->text() + QLatin1Char('/')
                + label(dialog, QStringLiteral("model_%1").arg(i + 1))->text();
    }
    return shown;
}

QString countText(QWidget *dialog) { return child<QLineEdit>(dialog, "edit_modleNum")->text(); }
QString statusText(QWidget *dialog) { return label(dialog, "lab_checkMessage")->text(); }
// Both buttons are disabled while a query runs, so idle means no query is in progress.
bool idle(QWidget *dialog)
{
    return child<QPushButton>(dialog, "btn_check")->isEnabled()
        && child<QPushButton>(dialog, "btn_communication")->isEnabled();
}

// Clicks "查询模块" and waits until the result has re-enabled the buttons.
bool query(QWidget *dialog)
{
    // Fails at once if the button cannot be clicked. Otherwise it allows up to 20000 ms for the
    // result to come back.
    if (!clickChild(dialog, "btn_check"))
        return false;
    return QTest::qWaitFor([&] { return idle(dialog); }, 20000);
}

} // namespace

// init and cleanup build and tear down a fresh simulator and gated device around every test
// function.
class TestExtensionCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void queryOverUsb_data();
    void queryOverUsb();
    void blocksOfTheThread_data();
    void blocksOfTheThread();
    void failedQueryKeepsPlaces();
    void runningThreadWarns();
    void closingWhileQuerying();
    void stuckThreadIsDetached();
    void communicationSettings();
    void queryOverPty();
    void mainWindowRefusesWhileBusy();

private:
    // Installed by init for each test. queryOverPty swaps in its own clock and puts this one back
    // before returning.
    InstantClock m_clock;
    PlcSimulator *m_plc = nullptr;
    GatedUsbDevice *m_device = nullptr;
};

void TestExtensionCheck::init()
{
    // The clock and the reset link globals and shared states must be in place before any dialog
    // starts a link thread. Otherwise one test's busy flags or link type would carry into the
    // next.
    Clock::install(&m_clock);
    resetLinkGlobals();
    g_linkType = LINK_USB;
    QUSBThread::sharedState().reset();
    QSerialPortThread::sharedState().reset();
    m_plc = new PlcSimulator;
    m_device = new GatedUsbDevice(*m_plc);
    installUsbBackend(m_device);
}

void TestExtensionCheck::cleanup()
{
    // The gate is opened first, so a link thread still held in writeRaw or setLock can finish.
    // Only then is the device uninstalled and deleted.
    m_device->open();
    installUsbBackend(nullptr);
    // Objects are deleted in the reverse of their creation order in init.
    delete m_device;
    delete m_plc;
    m_device = nullptr;
    m_plc = nullptr;
    Clock::install(nullptr);
}

void TestExtensionCheck::form()
{
    CurrentExtensionCheck dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("CurrentExtensionCheck"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("扩展模块"));
    QCOMPARE(dialog.size(), QSize(825, 600));
    // Equal minimum and maximum sizes make the dialog fixed-size at 825 × 600.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.palette().color(QPalette::Inactive, QPalette::Window), QColor(224, 237, 254));
    QCOMPARE(child<QPushButton>(&dialog, "btn_check")->text(), QStringLiteral("查询模块"));
    QCOMPARE(child<QPushButton>(&dialog, "btn_communication")->text(), QStringLiteral("通信设置"));
    QCOMPARE(label(&dialog, "label_3")->text(), QStringLiteral("通信状态："));
    QCOMPARE(statusText(&dialog), QStringLiteral("未查询"));
    QCOMPARE(child<QGroupBox>(&dialog, "groupBox_9")->title(), QStringLiteral("主机"));
    QCOMPARE(label(&dialog, "label_4")->text(), QStringLiteral("模块连接数"));
    QVERIFY(label(&dialog, "label")->text().isEmpty());
    auto *count = child<QLineEdit>(&dialog, "edit_modleNum");
    QCOMPARE(count->text(), QStringLiteral("0"));
    QVERIFY(!count->isEnabled());
    const QStringList titles = {"模块一", "模块二", "模块三", "模块四", "模块五", "模块六", "模块七", "模块八"};
    for (int i = 0; i < 8; ++i) {
        // Follows the same naming rule as shownPlaces: "groupBox" for the first place, then
        // "groupBox_2" to "groupBox_8".
        const QString frame = i == 0 ? QStringLiteral("groupBox") : QStringLiteral("groupBox_%1").arg(i + 1);
        auto *place = child<QGroupBox>(&dialog, frame);
        QVERIFY2(place, qPrintable(frame));
        QCOMPARE(place->title(), titles[i]);
        QVERIFY(!place->isHidden());
        for (const char *prefix : {"code_", "extension_", "model_"}) {
            QLabel *l = label(place, QString::fromLatin1(prefix) + QString::number(i + 1));
            QVERIFY2(l, prefix);
            QVERIFY(l->text().isEmpty());
        }
        // Texts from the PLC never turn into markup.
        QCOMPARE(label(place, QStringLiteral("code_%1").arg(i + 1))->textFormat(), Qt::PlainText);
        // Masking with AlignHCenter checks only the horizontal centring and ignores the vertical
        // flags.
        QCOMPARE(label(place, QStringLiteral("model_%1").arg(i + 1))->alignment() & Qt::AlignHCenter,
                 Qt::AlignHCenter);
    }
    // Two rows of four places to the right of the main unit.
    QVERIFY(child<QGroupBox>(&dialog, "groupBox")->y() < child<QGroupBox>(&dialog, "groupBox_5")->y());
    // Place 5 starts a second row directly under place 1.
    QCOMPARE(child<QGroupBox>(&dialog, "groupBox")->x(), child<QGroupBox>(&dialog, "groupBox_5")->x());
    // The main unit's box, groupBox_9, ends left of the first place.
    QVERIFY(child<QGroupBox>(&dialog, "groupBox_9")->geometry().right() < child<QGroupBox>(&dialog, "groupBox")->x());
}

void TestExtensionCheck::queryOverUsb_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("places");

    // Code 14 has no model name, so its place shows the unknown-module text. The count still
    // includes it.
    QTest::newRow("two, one unknown") << moduleRecord(3, "E8X-0001") + moduleRecord(14, "NEW-9") << "2"
                                      << QStringList{"E8X-0001/JMx_E8X", "NEW-9/未知模块"};
    QByteArray ten;
    QStringList eight;
    // Ten records carry codes 0 to 9. The count shows 10, but only the first eight fill places.
    // The models array gives the expected model for codes 0 to 7 in order.
    for (int i = 0; i < 10; ++i) {
        ten += moduleRecord(quint8(i), "M" + QByteArray::number(i));
        if (i < 8)
            eight << QStringLiteral("M%1/").arg(i);
    }
    static const char *models[] = {"JMx_E4AI", "JMx_E8R", "JMx_E8T", "JMx_E8X",
                                   "JMx_E8X8T", "JMx_E16R", "JMx_E16T", "JMx_E2AO"};
    for (int i = 0; i < 8; ++i)
        eight[i] += QLatin1String(models[i]);
    QTest::newRow("ten fill eight places") << ten << "10" << eight;
    // An identification that fills all 21 bytes with no zero is shown whole.
    QTest::newRow("21 bytes, no zero") << moduleRecord(13, QByteArray(21, 'A')) << "1"
                                       << QStringList{QString(21, 'A') + "/JMx_E16X16R"};
    // The text stops at the zero at index 5, giving "<b>x!". Because the labels are plain text,
    // the tag appears literally instead of as bold.
    QTest::newRow("zero at 5, markup as text") << moduleRecord(12, QByteArray("<b>x!\0tail", 10)) << "1"
                                               << QStringList{"<b>x!/JMx_E16X16T"};
}

void TestExtensionCheck::queryOverUsb()
{
    QFETCH(QByteArray, records);
    QFETCH(QString, count);
    QFETCH(QStringList, places);
    m_plc->moduleRecords = records;
    CurrentExtensionCheck dialog;
    dialog.show();
    // The query runs only after the window is exposed, so its widgets are really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    QVERIFY(query(&dialog));
    QCOMPARE(shownPlaces(&dialog), places);
    QCOMPARE(countText(&dialog), count);
    QCOMPARE(statusText(&dialog), QStringLiteral("success"));
    QCOMPARE(m_plc->count(K::ModuleList), 2); // header, then data
    QVERIFY(!label(&dialog, "extension_1")->pixmap().isNull());
    // The first place's picture is checked for presence and for a size of 150 × 150.
    QCOMPARE(label(&dialog, "extension_1")->pixmap().size(), QSize(150, 150));
    // Only this row writes a screenshot of the filled dialog.
    if (QTest::currentDataTag() == QLatin1String("two, one unknown"))
        QVERIFY(!writePicture(&dialog, "settings", "extension_query").isEmpty());
    // After a successful query the link is no longer busy and the device lock has been released.
    QVERIFY(!QUSBThread::linkBusy());
    QVERIFY(!m_device->lockHeld());
}

void TestExtensionCheck::blocksOfTheThread_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("status");

    // Each block is the two head bytes, the records, then two trailing bytes. The 1-record row is
    // 2 + 23 + 10 + 2 = 37 bytes, and its 10 stray bytes do not make a second place.
    const QByteArray head = QByteArray::fromHex("010d");
    const QByteArray crc = QByteArray::fromHex("0000");
    // With no records the status switches to the no-modules text. When records arrive, the status
    // keeps its initial text because no message signal is emitted.
    QTest::newRow("4 bytes: none") << head + crc << "0" << 0 << "未连接扩展模块";
    QTest::newRow("2 records") << head + moduleRecord(1, "a") + moduleRecord(2, "b") + crc << "2" << 2 << "未查询";
    QTest::newRow("1 record and 10 bytes") << head + moduleRecord(1, "a") + QByteArray(10, 'x') + crc << "1" << 1
                                           << "未查询";
    QTest::newRow("3 bytes: none") << QByteArray::fromHex("010d00") << "0" << 0 << "未连接扩展模块";
}

// Blocks as the dialog's own link thread hands them over, also shapes the simulator never sends.
void TestExtensionCheck::blocksOfTheThread()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, count);
    QFETCH(int, places);
    QFETCH(QString, status);
    CurrentExtensionCheck dialog;
    // The dialog's own USB thread is found as a child. Its signals are emitted directly, so the
    // blocks reach the dialog without any device traffic.
    auto *usb = dialog.findChild<QUSBThread *>();
    QVERIFY(usb);
    emit usb->ReadExtensionEnd(block);
    QCOMPARE(countText(&dialog), count);
    QCOMPARE(shownPlaces(&dialog).size(), places);
    QCOMPARE(statusText(&dialog), status);
    // An empty answer re-enables the buttons and changes nothing else.
    const QStringList before = shownPlaces(&dialog);
    // The failure text is sent first, as the thread would send it, then an empty block.
    emit usb->message(QStringLiteral("获取数据失败"));
    emit usb->ReadExtensionEnd(QByteArray());
    QCOMPARE(shownPlaces(&dialog), before);
    QCOMPARE(countText(&dialog), count);
    QVERIFY(idle(&dialog));
}

void TestExtensionCheck::failedQueryKeepsPlaces()
{
    m_plc->moduleRecords = moduleRecord(4, "first") + moduleRecord(5, "second");
    CurrentExtensionCheck dialog;
    dialog.show();
    QVERIFY(query(&dialog));
    const QStringList shown = shownPlaces(&dialog);
    QCOMPARE(shown.size(), 2);

    // Six attempts, each without a valid answer, then the thread's failure text.
    m_plc->clearLog();
    // Six bad-CRC answers in a row make six request attempts before the failure text appears. The
    // places from the first query stay as they were.
    m_plc->failNext(K::ModuleList, F::BadCrc, 6);
    QVERIFY(query(&dialog));
    QCOMPARE(m_plc->count(K::ModuleList), 6);
    QCOMPARE(statusText(&dialog), QStringLiteral("获取数据失败"));
    QCOMPARE(shownPlaces(&dialog), shown);
    QCOMPARE(countText(&dialog), QStringLiteral("2"));

    // No device: the link's own text.
    m_plc->deviceTaken = true;
    // With the device reported taken, the status shows the link's own text instead of the query's.
    QVERIFY(query(&dialog));
    QCOMPARE(statusText(&dialog), QStringLiteral("USB设备被占用！"));
    QCOMPARE(shownPlaces(&dialog), shown);
}

void TestExtensionCheck::runningThreadWarns()
{
    ScriptedPrompt prompt;
    m_plc->moduleRecords = moduleRecord(1, "one");
    CurrentExtensionCheck dialog;
    dialog.show();
    // The thread delivers its answer, then stays in its closing step.
    m_device->close(GatedUsbDevice::Hold::LockRelease);
    QVERIFY(query(&dialog));
    // Waiting for the hold makes sure the second click meets a thread that is still running.
    QVERIFY(QTest::qWaitFor([&] { return m_device->holding(); }));
    const qint64 slept = m_clock.sleptMs();
    QVERIFY(clickChild(&dialog, "btn_check"));
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked[0].title, QStringLiteral("警告"));
    QCOMPARE(prompt.asked[0].text, QStringLiteral("通信线程正在运行"));
    QCOMPARE(prompt.asked[0].icon, QMessageBox::Warning);
    // Across the warning click, the clock's recorded sleep grew by at least 102 × 5 = 510 ms.
    QVERIFY(m_clock.sleptMs() - slept >= 102 * 5);
    QVERIFY(idle(&dialog)); // nothing started
    // The count is still 2, the header and data of the first query only, so the refused click sent
    // no request.
    QCOMPARE(m_plc->count(K::ModuleList), 2);

    // Once the thread has ended, the next click queries again.
    m_device->open();
    // Both the busy flag and the device lock must clear before querying again.
    QVERIFY(QTest::qWaitFor([&] { return !QUSBThread::linkBusy() && !m_device->lockHeld(); }));
    m_plc->moduleRecords = moduleRecord(1, "one") + moduleRecord(2, "two");
    QVERIFY(query(&dialog));
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(countText(&dialog), QStringLiteral("2"));
}

void TestExtensionCheck::closingWhileQuerying()
{
    m_plc->moduleRecords = moduleRecord(3, "x");
    // Every answer bad: left alone, the thread would try six times.
    m_plc->failNext(K::ModuleList, F::BadCrc, 6);
    // The gate holds the thread in its very first module-list write.
    m_device->close(GatedUsbDevice::Hold::ModuleRequest);
    auto *dialog = new CurrentExtensionCheck;
    dialog->show();
    QVERIFY(clickChild(dialog, "btn_check"));
    QVERIFY(QTest::qWaitFor([&] { return m_device->holding(); }));
    QVERIFY(QUSBThread::linkBusy());
    QVERIFY(!child<QPushButton>(dialog, "btn_check")->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "btn_communication")->isEnabled());
    // The gate opens while the dialog is being closed; the query then ends at once.
    std::thread opener([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        m_device->open();
    });
    delete dialog;
    opener.join();
    QVERIFY(!QUSBThread::linkBusy());
    QVERIFY(!m_device->lockHeld());
    QVERIFY(!m_device->isConnected());
    // Only the held request reached the simulator. The other five failing answers were never asked
    // for.
    QCOMPARE(m_plc->count(K::ModuleList), 1); // no further attempt

    // The link is usable again.
    m_plc->clearFaults();
    // A new dialog on the same device gets a normal answer once the faults are cleared.
    CurrentExtensionCheck again;
    again.show();
    QVERIFY(query(&again));
    QCOMPARE(shownPlaces(&again), QStringList{"x/JMx_E8X"});
}

void TestExtensionCheck::stuckThreadIsDetached()
{
    m_plc->moduleRecords = moduleRecord(3, "x");
    m_device->close(GatedUsbDevice::Hold::ModuleRequest);
    QObject owner;
    auto *thread = new QUSBThread(&owner);
    QPointer<QUSBThread> alive(thread);
    thread->setCommand(13);
    thread->start();
    QVERIFY(QTest::qWaitFor([&] { return m_device->holding(); }));
    // Given only 20 ms, stopLinkThread returns false for a thread still held at the gate, and
    // takes it out of its owner.
    QVERIFY(!stopLinkThread(thread, 20));
    QCOMPARE(thread->parent(), nullptr);
    m_device->open();
    // QPointer becomes null once the detached thread, released by open(), has finished and been
    // deleted.
    QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 10000);
    QVERIFY(!QUSBThread::linkBusy());
    QVERIFY(!m_device->lockHeld());

    // A thread that is not running needs no wait.
    QUSBThread idleThread;
    // A thread that was never started counts as stopped even with no time to wait.
    QVERIFY(stopLinkThread(&idleThread, 0));
}

void TestExtensionCheck::communicationSettings()
{
    ScriptedPrompt prompt;
    // Each driver acts on the next dialog the prompt service shows, in the order they were added.
    prompt.drivers << [](QDialog *settings) {
        QCOMPARE(settings->windowTitle(), QStringLiteral("通信设置"));
        auto *usb = child<QRadioButton>(settings, "bUseUsb");
        QVERIFY(usb && usb->isChecked());
        QTest::mouseClick(child<QRadioButton>(settings, "bUseCom"), Qt::LeftButton);
        QVERIFY(clickChild(settings, "OK"));
    };
    CurrentExtensionCheck dialog;
    dialog.show();
    QVERIFY(clickChild(&dialog, "btn_communication"));
    QCOMPARE(prompt.dialogs.size(), 1);
    QCOMPARE(prompt.dialogs[0].className, QStringLiteral("QTransferSetting"));
    QCOMPARE(prompt.dialogs[0].result, int(QDialog::Accepted));
    // Accepting with the COM button checked switches the global link type to serial.
    QCOMPARE(g_linkType, quint16(LINK_SERIAL));

    // Cancelled, the choice still reaches the link type when the settings dialog closes.
    prompt.drivers << [](QDialog *settings) {
        QTest::mouseClick(child<QRadioButton>(settings, "bUseUsb"), Qt::LeftButton);
        QVERIFY(clickChild(settings, "Cancel"));
    };
    QVERIFY(clickChild(&dialog, "btn_communication"));
    QCOMPARE(g_linkType, quint16(LINK_USB));
}

void TestExtensionCheck::queryOverPty()
{
    // This clock is used only inside this test. The fixture clock is reinstalled at the end.
    CappedClock clock(10);
    Clock::install(&clock);
    qputenv(kSerialMapVariable, "*="); // no real serial port of this machine is opened
    PtyPair pty;
    QVERIFY2(pty.start(), "socat could not make a pty pair");
    SimPtyServer server(*m_plc);
    QVERIFY(server.start(pty.plcEnd()));
    clearSerialDeviceMappings();
    // COM1 is mapped to the PC end of the pty pair, so the serial thread talks to the simulator's
    // server.
    setSerialDeviceMapping(QStringLiteral("COM1"), pty.pcEnd());
    SerialSettings s;
    s.baudIndex = 5;
    s.timeoutMs = 30;
    setSerialSettings(s);
    // With the link type set to serial, the dialog queries through the serial thread instead of
    // USB.
    g_linkType = LINK_SERIAL;
    // Code 9 maps to JMx_E4TC, and code 200 has no model name.
    m_plc->moduleRecords = moduleRecord(0, "E4AI-77") + moduleRecord(9, "TC-2") + moduleRecord(200, "?");

    {
        // The dialog lives in its own scope, so it is destroyed before the request log and the
        // busy flag are checked.
        CurrentExtensionCheck dialog;
        dialog.show();
        QVERIFY(query(&dialog));
        QCOMPARE(shownPlaces(&dialog), QStringList({"E4AI-77/JMx_E4AI", "TC-2/JMx_E4TC", "?/未知模块"}));
        QCOMPARE(countText(&dialog), QStringLiteral("3"));
    }
    // The request frames as sent on the line (CRC-16/MODBUS, worked out with the frame vector
    // script of the link suites).
    const QVector<PlcSimulator::LogEntry> requests = m_plc->requests(K::ModuleList);
    // A single query sends exactly two module-list requests, with their exact bytes checked below.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].bytes, QByteArray::fromHex("010d0700062aaf"));
    QCOMPARE(requests[1].bytes, QByteArray::fromHex("010d0800061aac"));
    QVERIFY(!QSerialPortThread::linkBusy());
    // The server is stopped and the mappings cleared before the fixture clock returns, so cleanup
    // finds the state init expects.
    server.stop();
    clearSerialDeviceMappings();
    Clock::install(&m_clock);
}

void TestExtensionCheck::mainWindowRefusesWhileBusy()
{
    ScriptedPrompt prompt;
    MainWindow main;
    // Each link's shared state is made busy in turn and cleared after its attempt, so only one
    // link is busy at a time.
    for (LinkSharedState *shared : {&QSerialPortThread::sharedState(), &QUSBThread::sharedState()}) {
        shared->busy = true;
        QVERIFY(QMetaObject::invokeMethod(&main, "on_action_extension_triggered"));
        shared->busy = false;
    }
    // One warning per busy link, and no dialog was opened for either.
    QCOMPARE(prompt.asked.size(), 2);
    for (const PromptMessage &box : std::as_const(prompt.asked)) {
        QCOMPARE(box.title, QStringLiteral("TORVANE Developer"));
        QCOMPARE(box.text, QStringLiteral("请先关闭监视模式！"));
        QCOMPARE(box.icon, QMessageBox::Warning);
    }
    QVERIFY(prompt.dialogs.isEmpty());

    // With no link busy the query dialog runs over the main window.
    m_plc->moduleRecords = moduleRecord(6, "E16T-1");
    QStringList shown;
    // The driver runs the query inside the dialog while the main window shows it. It copies the
    // places into shown, captured by reference.
    prompt.drivers << [&](QDialog *dialog) {
        QCOMPARE(dialog->parentWidget(), &main);
        QVERIFY(query(dialog));
        shown = shownPlaces(dialog);
    };
    // With both links idle, the same action now opens the query dialog.
    QVERIFY(QMetaObject::invokeMethod(&main, "on_action_extension_triggered"));
    QCOMPARE(prompt.dialogs.size(), 1);
    QCOMPARE(prompt.dialogs[0].className, QStringLiteral("CurrentExtensionCheck"));
    QCOMPARE(shown, QStringList{"E16T-1/JMx_E16T"});
}

QTEST_MAIN(TestExtensionCheck)
#include "tst_extensioncheck.moc"
