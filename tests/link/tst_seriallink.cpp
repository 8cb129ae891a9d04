// The serial link thread against the PLC simulator behind an in-process port: every command,
// the automatic detection, the firmware gates of block size and monitor protocol, transfers,
// the adoption of new serial parameters, and both monitor protocols with their limits.
#include <QtTest>

#include <QSemaphore>

#include "LinkTestHelpers.h"
#include "SimSerialPort.h"
#include "common/Clock.h"
#include "link/LinkGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "link/UpDownComm.h"
#include "linktest_ops.h"

using K = PlcSimulator::FrameKind;
using F = PlcSimulator::Fault;

namespace {
// The signals a successful connection test records; commands 12 and 13 run that test first, so
// their expected logs start with these two entries.
const QStringList kConnected = {"existPassWord(9)", "message:success"};
// The same text ends a refused STOP request (command 6) and a run request (command 7) while the
// mode switch stands at STOP.
const QString kRefused = "message:PLC拨码开关处于STOP状态,无法设置为WORK状态";

// A port whose next read blocks until the test lets it go: a command that stays in its wait as
// long as the test wants, as one stuck on a silent line.
class GatedPort : public SerialPortIo
{
public:
    // Both semaphores belong to the test: entered is released once the first read starts waiting,
    // and released is what that read waits on.
    GatedPort(QSemaphore &entered, QSemaphore &released) : m_entered(entered), m_released(released) {}
    bool open() override { return m_open = true; }
    bool isOpen() const override { return m_open; }
    void close() override { m_open = false; }
    bool configure(qint32, Parity, int, int) override { return true; }
    // Every write reports all its bytes as sent and drops them, so a command always gets past its
    // send and into its read.
    qint64 write(const QByteArray &bytes) override { return bytes.size(); }
    QByteArray readAvailable() override { return {}; }
    // Only the first read blocks. It signals entry and then waits for the test; m_gated makes
    // every later read return empty at once, so after the release the port acts as a line that
    // never answers.
    QByteArray read(int) override
    {
        if (!m_gated) {
            m_gated = true;
            m_entered.release();
            m_released.acquire();
        }
        return {};
    }

private:
    QSemaphore &m_entered;
    QSemaphore &m_released;
    bool m_open = false;
    bool m_gated = false;
};
}

// Each test gets a fresh simulator and line from init, and the link thread reaches them only
// through the installed port factory, under the test clock, so waits and pauses don't hold up the
// run.
class TestSerialLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectTest_data();
    void connectTest();
    void autoDetection_data();
    void autoDetection();
    void commands_data();
    void commands();
    void wordCommandFinishesAfterCancel();
    void downloadBlockSizes_data();
    void downloadBlockSizes();
    void downloadFailures_data();
    void downloadFailures();
    void configurationDownloadAdoptsSettings_data();
    void configurationDownloadAdoptsSettings();
    void uploads_data();
    void uploads();
    void cancelledBetweenParts();
    void registerMonitoring();
    void registerMonitoringLimit();
    void groupMonitoring();
    void groupMonitoringLimits_data();
    void groupMonitoringLimits();
    void busyFlagPerClass();
    void lateThreadKeepsNewerCommand();

private:
    // Runs one command to its end and returns the recorded signal texts. Without a thread argument
    // a local one is used and destroyed on return, so anything a thread keeps, such as the station
    // number, is lost between calls.
    QStringList run(int command, QSerialPortThread *thread = nullptr);
    void startMonitor(QSerialPortThread &t);

    // Installed in init; tests that swap in their own clock put this one back afterwards.
    InstantClock m_clock;
    PlcSimulator *m_plc = nullptr;
    SimSerialLine *m_line = nullptr;
    SignalLog m_log;
};

void TestSerialLink::initTestCase() { UpDownComm::initDownloadPartNames(); }

// Baud index 1 opens the port at 9600, as connectTest checks; the time-out is 30 ms. The shared
// state is reset so a busy flag or monitor counts left by an earlier test don't leak into this
// one.
void TestSerialLink::init()
{
    Clock::install(&m_clock);
    resetLinkGlobals();
    SerialSettings s;
    s.baudIndex = 1;
    s.timeoutMs = 30;
    setSerialSettings(s);
    QSerialPortThread::sharedState().reset();
    m_plc = new PlcSimulator;
    m_line = new SimSerialLine;
    // Only COM1 reaches the simulator; port index 1 fails to open in connectTest.
    installSerialPortFactory(SimSerialPort::factory(*m_plc, *m_line, "COM1"));
    m_log.clear();
}

void TestSerialLink::cleanup()
{
    // The factory goes first because the ports it makes refer to the line and simulator deleted
    // next.
    installSerialPortFactory(nullptr);
    delete m_line;
    delete m_plc;
    Clock::install(nullptr);
}

QStringList TestSerialLink::run(int command, QSerialPortThread *thread)
{
    QSerialPortThread own;
    return runRecorded(m_log, thread ? *thread : own, command);
}

// A probe gets three tries: two silent probes still connect on the third, while three silent or
// short answers fail with three probes counted. Baud index 6 lies past the table and fails before
// any probe; port index 1 has no device.
void TestSerialLink::connectTest_data()
{
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<int>("baudIndex");
    QTest::addColumn<int>("portIndex");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("probes");
    const QStringList failed = {"message:通信失败！请检查参数", "finished:0"};
    QTest::newRow("answers") << "" << 1 << 0 << kConnected << 1;
    QTest::newRow("silent twice") << "fail:Probe:NoAnswer:2" << 1 << 0 << kConnected << 3;
    QTest::newRow("silent") << "fail:Probe:NoAnswer:3" << 1 << 0 << failed << 3;
    QTest::newRow("short answers") << "fail:Probe:ShortAnswer:3" << 1 << 0 << failed << 3;
    QTest::newRow("baud index 6") << "" << 6 << 0 << failed << 0;
    QTest::newRow("port without device") << "" << 1 << 1 << QStringList{"message:初始化串口失败，请检查参数!", "finished:0"} << 0;
}

void TestSerialLink::connectTest()
{
    QFETCH(QString, knobs);
    QFETCH(int, baudIndex);
    QFETCH(int, portIndex);
    QFETCH(QStringList, log);
    QFETCH(int, probes);
    // Station 3 and firmware 0x1234 are read back only after a connection; on failure the version
    // stays 0 and the station number keeps its default of 1.
    applyKnobs(*m_plc, knobs);
    m_plc->station = 3;
    m_plc->firmware = 0x1234;
    SerialSettings s = serialSettings();
    s.baudIndex = quint8(baudIndex);
    s.portIndex = quint8(portIndex);
    setSerialSettings(s);
    QSerialPortThread t;
    QCOMPARE(run(1, &t), log);
    QCOMPARE(m_plc->count(K::Probe), probes);
    const bool ok = log == kConnected;
    QCOMPARE(plcFirmwareVersion(), ok ? 0x1234u : 0u);
    QCOMPARE(t.stationNumber(), ok ? 3u : 1u);
    QVERIFY(!QSerialPortThread::linkBusy());
    // Success and failure alike leave the port closed.
    QVERIFY(!m_line->open);
    if (ok)
        QCOMPARE(m_line->baudRate, 9600);
}

// Combinations go baud-major, six per baud index (three parities times two stop-bit settings),
// with stop bits changing fastest. 19200 is baud index 2, even parity index 1 and two stop bits
// index 1: 2*6 + 1*2 + 1 = 15 counting from zero, so 16 combinations are announced. 4800, none,
// one is the very first; no PLC runs through all 36.
void TestSerialLink::autoDetection_data()
{
    QTest::addColumn<int>("plcBaud");
    QTest::addColumn<int>("plcParity");
    QTest::addColumn<int>("plcStop");
    QTest::addColumn<int>("tries");
    QTest::newRow("19200 even two") << 19200 << 1 << 2 << 2 * 6 + 1 * 2 + 1 + 1;
    QTest::newRow("4800 none one") << 4800 << 0 << 1 << 1;
    QTest::newRow("no PLC") << 1 << 0 << 1 << 36;
}

void TestSerialLink::autoDetection()
{
    QFETCH(int, plcBaud);
    QFETCH(int, plcParity);
    QFETCH(int, plcStop);
    QFETCH(int, tries);
    // A PLC rate of 1 matches no combination, so the simulator never counts a probe.
    m_line->plcBaudRate = plcBaud;
    m_line->plcParity = plcParity;
    m_line->plcStopBits = plcStop;
    g_serialAutoDetect = true;
    QSerialPortThread t;
    QStringList combos;
    // A direct connection fills the list in the thread's emit order, before run returns.
    connect(&t, &QSerialPortThread::changeComm, this,
            [&combos](int b, int p, int s) { combos << QString("%1%2%3").arg(b).arg(p).arg(s); }, Qt::DirectConnection);
    const QStringList log = run(1, &t);
    QCOMPARE(combos.size(), tries);
    QCOMPARE(combos.first(), QString("000"));
    const SerialSettings s = serialSettings();
    // After a failed search the settings keep the last combination tried, "521".
    if (plcBaud == 1) {
        QCOMPARE(combos[1], QString("001"));
        QCOMPARE(combos.last(), QString("521"));
        QCOMPARE(log, QStringList({"message:通信失败！", "finished:0"}));
        QCOMPARE(int(s.baudIndex), 5); // 115200, odd parity, two stop bits
        QCOMPARE(int(s.parityIndex), 2);
        QCOMPARE(int(s.stopBitsIndex), 1);
        QCOMPARE(m_plc->count(K::Probe), 0);
        return;
    }
    QCOMPARE(log, kConnected);
    QCOMPARE(m_line->baudRate, plcBaud);
    QCOMPARE(int(s.parityIndex), plcParity);
    // The stop-bits index is one below the stop-bit count.
    QCOMPARE(int(s.stopBitsIndex), plcStop - 1);
}

// The rows fix the tries: status (5) and identity (8) survive two bad answers, the STOP word (6)
// five tries, the version read (12) three short answers but not four bad ones. Commands 12 and 13
// connect first and stop when that fails. Unknown numbers, negative ones included, emit nothing.
void TestSerialLink::commands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QStringList>("log");
    const QByteArray none;
    QTest::newRow("5 running") << 5 << "running" << none << QStringList{"message:WORK"};
    QTest::newRow("5 stopped, two bad answers") << 5 << "fail:RegisterRead:BadCrc:2" << none << QStringList{"message:STOP"};
    QTest::newRow("5 silent") << 5 << "fail:RegisterRead:NoAnswer:3" << none << QStringList{"message:获取PLC运行状态失败！", "finished:0"};
    QTest::newRow("6 stop") << 6 << "running" << none << QStringList{"message:PLC已成功被设置为STOP状态！"};
    QTest::newRow("6 four silent tries") << 6 << "fail:Word:NoAnswer:4" << none << QStringList{"message:PLC已成功被设置为STOP状态！"};
    QTest::newRow("6 silent") << 6 << "fail:Word:NoAnswer:5" << none << QStringList{"message:重置PLC状态失败！"};
    QTest::newRow("6 refused") << 6 << "fail:Word:Refuse" << none << QStringList{kRefused};
    QTest::newRow("7 mode switch at STOP") << 7 << "modeSwitchAtStop" << none << QStringList{kRefused};
    QTest::newRow("7 run") << 7 << "" << none << QStringList{"message:PLC已成功被设置为WORK状态！"};
    QTest::newRow("8 identity") << 8 << "fail:Identity:BadCrc:2" << none << QStringList{"id:12345678"};
    QTest::newRow("8 silent") << 8 << "fail:Identity:NoAnswer:3" << none << QStringList{"id:"};
    QTest::newRow("10 right") << 10 << "downloadPassword=pw" << QByteArray("pw") << QStringList{"message:TRUE"};
    QTest::newRow("10 wrong") << 10 << "downloadPassword=pw" << QByteArray("px") << QStringList{"message:FALSE"};
    QTest::newRow("9 empty") << 9 << "" << none << QStringList{"message:生成密码命令失败！"};
    QTest::newRow("11 silent") << 11 << "fail:Password:NoAnswer:3" << QByteArray("m") << QStringList{"message:密码校验失败！"};
    QTest::newRow("12 version") << 12 << "" << none << (kConnected + QStringList{"version::3.1.20"});
    QTest::newRow("12 short three times") << 12 << "fail:GroupRead:ShortAnswer:3" << none << (kConnected + QStringList{"version::3.1.20"});
    QTest::newRow("12 bad CRC four times") << 12 << "fail:GroupRead:BadCrc:4" << none << (kConnected + QStringList{"version:获取失败!"});
    QTest::newRow("12 connect fails") << 12 << "fail:Probe:NoAnswer:3" << none << QStringList{"message:通信失败！请检查参数", "finished:0"};
    QTest::newRow("13 no modules") << 13 << "" << none << (kConnected + QStringList{"message:获取数据失败", "modules(0)"});
    QTest::newRow("13 silent list") << 13 << "fail:ModuleList:NoAnswer:1" << none << (kConnected + QStringList{"modules(0)"});
    QTest::newRow("13 connect fails") << 13 << "fail:Probe:NoAnswer:3" << none << QStringList{"message:通信失败！请检查参数", "finished:0", "modules(0)"};
    for (int c : {0, 2, 3, 14, 122, 127, -5})
        QTest::addRow("%d does nothing", c) << c << "" << none << QStringList();
}

void TestSerialLink::commands()
{
    QFETCH(int, command);
    QFETCH(QString, knobs);
    QFETCH(QByteArray, password);
    QFETCH(QStringList, log);
    applyKnobs(*m_plc, knobs);
    QSerialPortThread t;
    t.setPassword(password);
    QCOMPARE(run(command, &t), log);
    QVERIFY(!QSerialPortThread::linkBusy());
    QVERIFY(!m_line->open);
    // For the password commands the password never appears as plain bytes in any frame, and the
    // thread forgets it after a run: the second run fails as with no password, like the "9 empty"
    // row.
    if (command >= 9 && command <= 11 && !password.isEmpty()) {
        for (const PlcSimulator::LogEntry &e : m_plc->log())
            QVERIFY(!e.bytes.contains(password));
        QCOMPARE(run(command, &t), QStringList{"message:生成密码命令失败！"}); // not kept
    }
}

void TestSerialLink::wordCommandFinishesAfterCancel()
{
    // The owner clears the busy flag during the 500 ms pause after the word command's answer:
    // the command still finishes its current try.
    struct CancelInPause : InstantClock
    {
        // Only the 500 ms sleep clears the flag; every other sleep goes straight to the base
        // clock.
        void sleepMs(int ms) override
        {
            if (ms == 500)
                QSerialPortThread::sharedState().busy = false;
            InstantClock::sleepMs(ms);
        }
    } clock;
    // The local clock is installed only for this run, and m_clock is back before the local one
    // goes out of scope.
    Clock::install(&clock);
    QCOMPARE(run(6), QStringList{"message:PLC已成功被设置为STOP状态！"});
    Clock::install(&m_clock);
}

// Firmware below 0x1048, or none known yet (0), gets DOWN and 64-byte blocks; 0x1048 gets NEWD and
// 1024-byte blocks. The blocks add up to the payload plus four. Progress is bytes sent as a
// truncated percent: 1024 of 3000 is 34.1 and 2048 is 68.3, giving 34 and 68; 64 of 100 gives 64.
void TestSerialLink::downloadBlockSizes_data()
{
    QTest::addColumn<uint>("firmware");
    QTest::addColumn<int>("payload");
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QList<int>>("blocks");
    QTest::addColumn<QStringList>("progress");
    QTest::newRow("no probe yet") << 0u << 96 << QByteArray("DOWN") << QList<int>{64, 36} << QStringList{"progress:0", "progress:64", "progress:100"};
    QTest::newRow("0x1047") << 0x1047u << 124 << QByteArray("DOWN") << QList<int>{64, 64} << QStringList{"progress:0", "progress:50", "progress:100"};
    QTest::newRow("0x1048") << 0x1048u << 2996 << QByteArray("NEWD") << QList<int>{1024, 1024, 952} << QStringList{"progress:0", "progress:34", "progress:68", "progress:100"};
}

void TestSerialLink::downloadBlockSizes()
{
    QFETCH(uint, firmware);
    QFETCH(int, payload);
    QFETCH(QByteArray, word);
    QFETCH(QList<int>, blocks);
    QFETCH(QStringList, progress);
    setPlcFirmwareVersion(firmware);
    DownloadList list;
    list.texts = {"program"};
    list.blocks = {framedPart(payload)};
    list.codes = {0x7B};
    QSerialPortThread t;
    t.setDownloadList(list);
    const QStringList log = run(123, &t);
    QStringList seen;
    for (const QString &e : log) {
        if (e.startsWith("progress:"))
            seen << e;
    }
    QCOMPARE(seen, progress);
    QCOMPARE(log.mid(log.size() - 3), QStringList({"message:下载数据成功！", "message:DS", "finished:1"}));
    // The four bytes after the first byte of the first word command name the download mode.
    QCOMPARE(m_plc->requests(K::WordCommand).value(0).bytes.mid(1, 4), word);
    QList<int> sizes;
    // Six bytes of each data-block frame are framing; the rest is payload.
    for (const PlcSimulator::LogEntry &e : m_plc->requests(K::DataBlock))
        sizes << e.bytes.size() - 6;
    QCOMPARE(sizes, blocks);
    // The block size chosen stays in the global after the download.
    QCOMPARE(g_downloadBlockSize, blocks.first() == 1024 ? 1024 : 64);
    QCOMPARE(m_plc->downloadedParts().value(0x7B), list.blocks[0]);
}

// starts counts DownloadStart frames for the first part; one more is added when the run goes on to
// the second. A silent start gets five tries, a block asked for again fails on the fifth request,
// and a silent word command fails before any start, while a refused one lets the download go on.
void TestSerialLink::downloadFailures_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<uint>("firmware");
    QTest::addColumn<QStringList>("tail");
    QTest::addColumn<int>("starts");
    const QStringList ok = {"message:下载数据成功！", "message:DS", "finished:1"};
    QTest::newRow("too large") << 0x7B << "startResult=7B:16" << 0u << QStringList{"message:梯形图程序下载失败,大小超出限制", "finished:1"} << 1;
    QTest::newRow("start answer 0x00 is a result") << 0x7B << "startResult=7B:00" << 0u << QStringList{"message:梯形图程序", "finished:1"} << 1;
    QTest::newRow("start silent four times") << 0x7B << "fail:DownloadStart:NoAnswer:4" << 0u << ok << 5;
    QTest::newRow("start silent") << 0x7B << "fail:DownloadStart:NoAnswer:5" << 0u << QStringList{"message:梯形图程序下载确认失败", "finished:1"} << 5;
    QTest::newRow("graphics, old PLC") << 0x87 << "fail:DownloadStart:NoAnswer:5" << 0x1015u << QStringList{"message:导入文件下载失败,当前PLC不支持", "finished:1"} << 1;
    QTest::newRow("word refused goes on") << 0x7B << "fail:Word:Refuse" << 0u << ok << 1;
    QTest::newRow("word silent") << 0x7B << "fail:Word:NoAnswer:5" << 0u << QStringList{"message:下载命令确认失败！", "finished:1"} << 0;
    QTest::newRow("asked again four times") << 0x7B << "fail:DataBlock:AskAgain:4" << 0u << ok << 1;
    QTest::newRow("asked again five times") << 0x7B << "fail:DataBlock:AskAgain:5" << 0u << QStringList{"message:下载数据失败！", "finished:1"} << 1;
    QTest::newRow("end block unacknowledged") << 0x7B << "fail:EndBlock:NoEndAck:9" << 0u << QStringList{"message:下载数据失败！", "finished:1"} << 1;
}

void TestSerialLink::downloadFailures()
{
    QFETCH(int, code);
    QFETCH(QString, knobs);
    QFETCH(uint, firmware);
    QFETCH(QStringList, tail);
    QFETCH(int, starts);
    applyKnobs(*m_plc, knobs);
    setPlcFirmwareVersion(firmware);
    DownloadList list;
    list.texts = {"part", "second"};
    list.blocks = {framedPart(100), framedPart(3)};
    list.codes = {quint8(code), 0x7C};
    QSerialPortThread t;
    t.setDownloadList(list);
    const QStringList log = run(123, &t);
    // Whether the second part's name shows up tells whether the run went past the first part.
    if (tail.contains("message:DS"))
        QVERIFY(log.contains("message:second"));
    else
        QVERIFY(!log.contains("message:second")); // a failed part leaves the others unsent
    QCOMPARE(log.mid(log.size() - tail.size()), tail);
    // Five silent starts plus one answered is how "start silent four times" reaches 5 + 1.
    QCOMPARE(m_plc->count(K::DownloadStart), starts + (tail.contains("message:DS") ? 1 : 0));
}

// A refused second part must leave the settings as they were.
void TestSerialLink::configurationDownloadAdoptsSettings_data()
{
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<bool>("adopted");
    QTest::newRow("all parts through") << "" << true;
    QTest::newRow("second part refused") << "startResult=7B:18" << false;
}

void TestSerialLink::configurationDownloadAdoptsSettings()
{
    QFETCH(QString, knobs);
    QFETCH(bool, adopted);
    applyKnobs(*m_plc, knobs);
    const SerialSettings before = serialSettings();
    DownloadList list;
    list.texts = {"config", "program"};
    list.blocks = {framedPart(20), framedPart(20)};
    list.codes = {0x7D, 0x7B};
    QSerialPortThread t;
    t.setDownloadList(list);
    // baud 3, data bits 0, stop bits 1, parity 2; COM3, time-out 50 ms
    t.setPendingSerialSettings(0x02010003u, 0x00320002u);
    // Records the global baud index at each end block, as other code would see it mid-transfer;
    // both entries stay 1, so the new settings take effect only once every part is through.
    QStringList settingsSeenByOthers;
    m_plc->onLog = [&settingsSeenByOthers](const PlcSimulator::LogEntry &e) {
        if (e.fromPc && e.kind == K::EndBlock)
            settingsSeenByOthers << QString::number(serialSettings().baudIndex);
    };
    const QStringList log = run(123, &t);
    m_plc->onLog = nullptr;
    const SerialSettings s = serialSettings();
    if (!adopted) {
        // A refused part changes no field and the run never reports DS.
        QCOMPARE(s, before);
        QVERIFY(!log.contains("message:DS"));
        return;
    }
    QCOMPARE(settingsSeenByOthers, QStringList({"1", "1"})); // only after every part
    QCOMPARE(int(s.baudIndex), 3);
    QCOMPARE(int(s.dataBitsIndex), 0);
    QCOMPARE(int(s.stopBitsIndex), 1);
    QCOMPARE(int(s.parityIndex), 2);
    QCOMPARE(int(s.portIndex), 2);
    QCOMPARE(int(s.timeoutMs), 50);
    QCOMPARE(m_line->baudRate, 38400); // applied to the open port
    QCOMPARE(m_line->stopBits, 2);
}

// Upload blocks hold 64 bytes, so 200 bytes give 64/200 = 32, 128/200 = 64, 192/200 = 96, then
// 100; length 0 goes straight to 100. A block request silent twice still succeeds, three times
// fails, and a refused UPUP is passed over.
void TestSerialLink::uploads_data()
{
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("log");
    const QStringList done = {"message:上载文件完毕！", "finished:1"};
    QTest::newRow("200 bytes") << "" << 200 << (QStringList{"message:part", "progress:0", "progress:32", "progress:64", "progress:96", "progress:100"} + done);
    QTest::newRow("length 0") << "" << 0 << (QStringList{"message:part", "progress:0", "progress:100"} + done);
    QTest::newRow("refused UPUP goes on") << "fail:Word:Refuse" << 10 << (QStringList{"message:part", "progress:0", "progress:100"} + done);
    QTest::newRow("block silent twice") << "fail:UploadRequest:NoAnswer:2" << 10 << (QStringList{"message:part", "progress:0", "progress:100"} + done);
    QTest::newRow("block silent three times") << "fail:UploadRequest:NoAnswer:3" << 10 << QStringList{"message:part", "progress:0", "message:上载文件失败！", "finished:0"};
    QTest::newRow("start silent") << "fail:UploadStart:NoAnswer:5" << 10 << QStringList{"message:part", "progress:0", "message:上载长度确认命令失败！", "finished:0"};
    QTest::newRow("UPUP silent") << "fail:Word:NoAnswer:5" << 10 << QStringList{"message:part", "progress:0", "message:上载命令确认失败！", "finished:0"};
}

void TestSerialLink::uploads()
{
    QFETCH(QString, knobs);
    QFETCH(int, length);
    QFETCH(QStringList, log);
    applyKnobs(*m_plc, knobs);
    // Counting bytes make any shift or cut in the upload break the comparison.
    QByteArray data;
    for (int i = 0; i < length; ++i)
        data.append(char(i));
    m_plc->uploadParts.insert(0x77, data);
    UploadList list;
    list.texts = {"part"};
    list.codes = {0x77};
    QSerialPortThread t;
    t.setUploadList(&list);
    QCOMPARE(run(120, &t), log);
    // The upload list gets the data only when the run succeeds; a failed upload leaves no block.
    QCOMPARE(list.blocks.value(0), log.contains("finished:1") ? data : QByteArray());
}

void TestSerialLink::cancelledBetweenParts()
{
    // The owner clears the busy flag as soon as the first part is through: no further part
    // goes out, and neither transfer reports success.
    QSerialPortThread t;
    connect(&t, &QSerialPortThread::message, this, [](const QString &text) {
        if (text == "下载数据成功！" || text == "上载文件完毕！")
            QSerialPortThread::sharedState().busy = false;
    }, Qt::DirectConnection);
    DownloadList down;
    down.texts = {"config", "program"};
    down.blocks = {framedPart(8), framedPart(8)};
    down.codes = {0x7D, 0x7B};
    t.setDownloadList(down);
    // Pending baud index 5 differs from the current 1, which makes any adoption visible below.
    t.setPendingSerialSettings(0x00000005u, 0u);
    QStringList log = run(123, &t);
    // The part after the cancel is reported as failed, not silently dropped.
    QCOMPARE(log.mid(log.size() - 3), QStringList({"message:下载数据成功！", "message:下载数据失败！", "finished:1"}));
    QCOMPARE(m_plc->downloadedParts().keys(), QList<quint8>{0x7D});
    QCOMPARE(int(serialSettings().baudIndex), 1); // nothing adopted

    m_plc->uploadParts.insert(0x78, QByteArray(10, 'c'));
    UploadList up;
    up.texts = {"config", "program"};
    up.codes = {0x78, 0x76};
    t.setUploadList(&up);
    log = run(118, &t);
    // The upload ends with finished:0 even though its first part arrived whole.
    QCOMPARE(log.mid(log.size() - 2), QStringList({"message:上载文件完毕！", "finished:0"}));
    QCOMPARE(up.blocks.value(0), QByteArray(10, 'c'));
}

// Command 4 is the monitor loop; it runs until setRunning(false) or until the link gives up and
// reports.
void TestSerialLink::startMonitor(QSerialPortThread &t) { startRecorded(m_log, t, 4); }

// Firmware 0x547 uses per-register reads, and no group read may appear; groupMonitoring shows
// 0x548 using group frames. The queued writes and the force cancel go out alongside the reads.
void TestSerialLink::registerMonitoring()
{
    setPlcFirmwareVersion(0x547);
    m_plc->setWord(REG_D, 100, 0x0A0B);
    m_plc->setBit(REG_M, 5, true);
    m_plc->setBit(REG_X, 9, true);
    m_plc->setCounter32(210, 70000);
    QSerialPortThread t;
    QSerialPortThread::setMonitorList({op(REG_D, 100), bitOp(REG_M, 5), bitOp(REG_X, 1), op(REG_CV, 210, 4), op(REG_K, 1)});
    // Two bytes make one word, high byte first: D7 becomes 0x0102.
    t.queueWrite(op(REG_D, 7, 2, {0x01, 0x02}));
    t.queueWrite(op(REG_Y, 3, 1, {1}));
    // Four bytes write D8 and D9 word by word; only D9 = 2 is checked.
    t.queueWrite(op(REG_D, 8, 4, {0, 1, 0, 2}));
    m_plc->force(REG_X, 4);
    t.queueCancelForce(bitOp(REG_X, 4));
    startMonitor(t);
    auto value = [](int i) { return QSerialPortThread::monitorList().value(i).vecValue; };
    // The counter item is the one waited for; the other items are checked once it has a value.
    QTRY_VERIFY_WITH_TIMEOUT(!value(3).isEmpty(), 20000);
    t.setRunning(false);
    QVERIFY(t.wait(20000));
    QCOMPARE(value(0), QVector<quint8>({0x0A, 0x0B}));
    QCOMPARE(value(1), QVector<quint8>({1}));
    QCOMPARE(value(2).size(), 16); // X: 128 bits from the operand on
    QCOMPARE(value(2)[1], quint8(0x01)); // X9 lies 8 above X1: bit 0 of the second byte
    // 70000 is 0x00011170: the low word 0x1170 comes first, and each word is high byte first.
    QCOMPARE(value(3), QVector<quint8>({0x11, 0x70, 0x00, 0x01}));
    QCOMPARE(m_plc->word(REG_D, 7), quint16(0x0102));
    QVERIFY(m_plc->bit(REG_Y, 3));
    QCOMPARE(m_plc->word(REG_D, 9), quint16(2));
    QVERIFY(!m_plc->forced(REG_X, 4));
    QCOMPARE(m_plc->count(K::GroupRead), 0);
    QVERIFY(m_plc->count(K::RegisterRead) > 0);
}

void TestSerialLink::registerMonitoringLimit()
{
    // With per-register reads seven unanswered reads end monitoring, against four for the group
    // protocol.
    setPlcFirmwareVersion(0x100);
    m_plc->failNext(K::RegisterRead, F::NoAnswer, 100);
    QSerialPortThread::setMonitorList({op(REG_D, 0)});
    QSerialPortThread t;
    startMonitor(t);
    QVERIFY(t.wait(20000));
    QCOMPARE(m_log.entries(), QStringList{"message:通信中断！"});
    QCOMPARE(m_plc->count(K::RegisterRead), 7);
}

void TestSerialLink::groupMonitoring()
{
    // Firmware 0x548 switches to group frames, so no per-register read may be seen.
    setPlcFirmwareVersion(0x548);
    m_plc->station = 1;
    m_plc->setWord(REG_D, 0, 0x1111);
    m_plc->setWord(REG_D, 3, 0x3333);
    m_plc->setBit(REG_S, 2, true);
    QSerialPortThread::setMonitorList({op(REG_D, 0), op(REG_D, 3), bitOp(REG_S, 2), indexedOp(REG_D, 0, REG_Z, 0)});
    QSerialPortThread t;
    // The queued write reaches the PLC before the first group read, so D3 reads back 0x4444 and
    // the first logged frame is the group write.
    t.queueWrite(op(REG_D, 3, 2, {0x44, 0x44}));
    startMonitor(t);
    auto value = [](int i) { return QSerialPortThread::monitorList().value(i).vecValue; };
    QTRY_VERIFY_WITH_TIMEOUT(!value(3).isEmpty(), 20000);
    t.setRunning(false);
    QVERIFY(t.wait(20000));
    QCOMPARE(value(0), QVector<quint8>({0x11, 0x11}));
    QCOMPARE(value(1), QVector<quint8>({0x44, 0x44})); // the write went before the read
    QCOMPARE(value(2), QVector<quint8>({1}));
    QCOMPARE(value(3), QVector<quint8>({0x11, 0x11}));
    QCOMPARE(m_plc->count(K::RegisterRead), 0);
    const QVector<PlcSimulator::LogEntry> log = m_plc->log();
    QCOMPARE(log.first().kind, K::GroupWrite);
    QVERIFY(checkFrameCrc(log.first().bytes)); // the serial link sends its CRC, no envelope
}

// Three silent reads or writes are recovered from; the fourth ends monitoring, with the write text
// for writes and force cancels. Ten answers of the wrong kind to reads raise no message:
// monitoring goes on until a real answer gives the value.
void TestSerialLink::groupMonitoringLimits_data()
{
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("sends");
    QTest::newRow("three silent reads") << "fail:GroupRead:NoAnswer:3" << false << QString() << 0;
    QTest::newRow("four silent reads") << "fail:GroupRead:NoAnswer:4" << false << "通信中断！" << 4;
    QTest::newRow("write silent three times") << "fail:GroupWrite:NoAnswer:3" << true << QString() << 0;
    QTest::newRow("write silent four times") << "fail:GroupWrite:NoAnswer:4" << true << "写入失败,通信中断！" << 4;
    QTest::newRow("force cancel silent four times") << "fail:ForceCancel:NoAnswer:4" << false << "写入失败,通信中断！" << 4;
    QTest::newRow("status answers change nothing") << "fail:GroupRead:WriteAckInstead:10" << false << QString() << 0;
}

void TestSerialLink::groupMonitoringLimits()
{
    QFETCH(QString, knobs);
    QFETCH(bool, write);
    QFETCH(QString, message);
    QFETCH(int, sends);
    applyKnobs(*m_plc, knobs);
    setPlcFirmwareVersion(0x1048);
    m_plc->setWord(REG_D, 0, 0x0102);
    QSerialPortThread::setMonitorList({op(REG_D, 0)});
    QSerialPortThread t;
    if (write)
        t.queueWrite(op(REG_D, 1, 2, {0, 1}));
    // Only the force-cancel row queues a cancel, on Y0.
    if (knobs.contains("ForceCancel"))
        t.queueCancelForce(bitOp(REG_Y, 0));
    startMonitor(t);
    if (!message.isEmpty()) {
        QVERIFY(t.wait(20000));
        QCOMPARE(m_log.entries(), QStringList{"message:" + message});
        // The frame kind that failed is the one whose sends are counted.
        const K kind = write ? K::GroupWrite : knobs.contains("ForceCancel") ? K::ForceCancel : K::GroupRead;
        QCOMPARE(m_plc->count(kind), sends);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(QSerialPortThread::monitorList().value(0).vecValue, QVector<quint8>({1, 2}), 20000);
    t.setRunning(false);
    QVERIFY(t.wait(20000));
    QVERIFY(m_log.entries().isEmpty());
    // Writing {0, 1} sets D1 to 1.
    if (write)
        QCOMPARE(m_plc->word(REG_D, 1), quint16(1));
}

// The busy flag belongs to the class, shared by every object of it: starting one marks the class
// busy for all, stopping another clears it for all, and the USB thread class keeps its own flag.
void TestSerialLink::busyFlagPerClass()
{
    QSerialPortThread a, b;
    a.setRunning(true);
    QVERIFY(QSerialPortThread::linkBusy());
    QVERIFY(b.linkBusy());
    QVERIFY(!QUSBThread::linkBusy());
    b.setRunning(false);
    QVERIFY(!a.linkBusy());
}

// A command asked to end while it is stuck in a read ends late, after a newer command of
// another object took the class's busy flag: it leaves that flag alone, and the newer command,
// a monitor loop on another port, goes on.
void TestSerialLink::lateThreadKeepsNewerCommand()
{
    // entered tells the test the old command is stuck in its first read; released lets that read
    // return.
    QSemaphore entered, released;
    // COM1 gets the gated port; any other name reaches the simulator.
    installSerialPortFactory([&](const QString &name) -> std::unique_ptr<SerialPortIo> {
        if (name == "COM1")
            return std::make_unique<GatedPort>(entered, released);
        return std::make_unique<SimSerialPort>(*m_plc, *m_line);
    });
    QSerialPortThread old;
    startRecorded(m_log, old, 12); // a version query on COM1
    QVERIFY(entered.tryAcquire(1, 20000));
    // Asked to end while stuck, the old command can't act on it until its read returns.
    old.setRunning(false); // its dialog closes

    SerialSettings s = serialSettings();
    // Port index 1 is COM2, so the monitor never meets the gated port.
    s.portIndex = 1;
    setSerialSettings(s);
    setPlcFirmwareVersion(0x1048);
    m_plc->setWord(REG_D, 0, 0x0102);
    QSerialPortThread::setMonitorList({op(REG_D, 0)});
    SignalLog monitorLog;
    QSerialPortThread monitor;
    startRecorded(monitorLog, monitor, 4);
    auto value = [] { return QSerialPortThread::monitorList().value(0).vecValue; };
    QTRY_COMPARE_WITH_TIMEOUT(value(), QVector<quint8>({1, 2}), 20000);

    released.release(); // the old command's read returns: it ends now
    QVERIFY(old.wait(20000));
    // The late end left alone the flag the monitor holds.
    QVERIFY(QSerialPortThread::linkBusy());
    // A new value proves the monitor still polls after the old command ended.
    m_plc->setWord(REG_D, 0, 0x0304);
    QTRY_COMPARE_WITH_TIMEOUT(value(), QVector<quint8>({3, 4}), 20000);
    QVERIFY(monitor.isRunning());
    QCOMPARE(m_log.entries(), QStringList{"finished:0"}); // no failure text for the cancelled query
    monitor.setRunning(false);
    QVERIFY(monitor.wait(20000));
    QCOMPARE(monitorLog.entries(), QStringList());
}

QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_seriallink.moc"
