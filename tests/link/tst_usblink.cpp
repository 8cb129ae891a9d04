// The USB link thread against the PLC simulator: every command with its happy path and the
// simulator's knobs, downloads and uploads, the monitor loop, the transport's edges, and the
// socket form of the USB layer served by the plcsim executable.
#include <QtTest>

#include <atomic>
#include <thread>

#include "LinkTestHelpers.h"
#include "SimUsbDevice.h"
#include "common/Clock.h"
#include "link/KelVoidUsb.h"
#include "link/LinkGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "link/UpDownComm.h"
#include "linktest_ops.h"

using K = PlcSimulator::FrameKind;
using F = PlcSimulator::Fault;

namespace {
// The signal log a successful connect produces; other tests append later entries to it or compare
// only its tail.
const QStringList kConnected = {"existPassWord(9)", "message:success"};
// The refusal message expected both when a stop is refused and when a run is asked for while the
// mode switch is at STOP.
const QString kRefused = "message:PLC拨码开关处于STOP状态,无法设置为WORK状态";
}

// Each slot drives one command number through a QUSBThread against a fresh PlcSimulator and
// compares the recorded signal strings ("message:", "progress:", "finished:", "id:", "version:",
// "modules(n)") with the expected ones.
class TestUsbLink : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void connectTest_data();
    void connectTest();
    void commands_data();
    void commands();
    void passwords_data();
    void passwords();
    void moduleList();
    void downloadParts();
    void downloadFailures_data();
    void downloadFailures();
    void downloadListShorterThanTexts();
    void uploadParts();
    void uploadFailures_data();
    void uploadFailures();
    void cancelledTransfers();
    void monitorValues();
    void monitorQueues();
    void monitorFailures_data();
    void monitorFailures();
    void monitorWriteAckChangesNothing();
    void monitorEmptyListSendsNothing();
    void monitorListUnderWriterThread();
    void transportEdges();
    void busyFlagPerClass();
    void noDeviceAndSocketLayer();

private:
    // Runs the command on the given thread, or on a fresh local QUSBThread when none is passed,
    // and returns what m_log recorded for that run.
    QStringList run(int command, QUSBThread *thread = nullptr);
    // Starts command 4, the monitor loop, on the thread without waiting for it to finish.
    void startMonitor(QUSBThread &t);
    void stopMonitor(QUSBThread &t);

    // Installed as the global Clock for each test, so link sleeps are counted in sleptMs() instead
    // of taking real time.
    InstantClock m_clock;
    PlcSimulator *m_plc = nullptr;
    // Owned by the test and rebuilt in init(); it wraps m_plc and is the USB backend the link
    // talks to.
    SimUsbDevice *m_device = nullptr;
    SignalLog m_log;
    // Holds the socket path the default USB layer uses; it lives as long as the test object.
    QTemporaryDir m_dir;
};

void TestUsbLink::initTestCase()
{
    // Called once for the whole run, before any download test builds its part names.
    UpDownComm::initDownloadPartNames();
    // The default USB layer forwards to this socket; nothing listens until the last test.
    qputenv(kUsbSocketVariable, m_dir.filePath("usb.sock").toLocal8Bit());
}

void TestUsbLink::init()
{
    // Everything here is rebuilt per test so that knobs, counters, globals and the shared busy
    // flag of one test cannot leak into the next.
    Clock::install(&m_clock);
    resetLinkGlobals();
    QUSBThread::sharedState().reset();
    m_plc = new PlcSimulator;
    m_device = new SimUsbDevice(*m_plc);
    installUsbBackend(m_device);
    m_log.clear();
}

void TestUsbLink::cleanup()
{
    // The backend is removed before the device it points to is deleted.
    installUsbBackend(nullptr);
    delete m_device;
    delete m_plc;
    Clock::install(nullptr);
}

QStringList TestUsbLink::run(int command, QUSBThread *thread)
{
    QUSBThread own;
    // The local thread is used only when no thread was passed, so per-thread settings such as
    // passwords or transfer lists need an explicit thread.
    return runRecorded(m_log, thread ? *thread : own, command);
}

void TestUsbLink::connectTest_data()
{
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<int>("handshakes");
    QTest::addColumn<int>("probes");
    const QStringList failed = {"message:通信失败！", "finished:0"};
    // Columns: simulator knobs, expected log, then how many handshake and probe frames the
    // simulator saw.
    QTest::newRow("answers") << "" << kConnected << 1 << 1;
    QTest::newRow("device taken") << "deviceTaken" << QStringList{"message:USB设备被占用！", "finished:0"} << 0 << 0;
    // Eighteen failed connects still end in a connection while nineteen give "no device", so the
    // connect gives up somewhere between those counts.
    QTest::newRow("18 failed connects") << "failedConnects=18" << kConnected << 1 << 1;
    QTest::newRow("19 failed connects") << "failedConnects=19" << QStringList{"message:未找到USB设备！", "finished:0"} << 0 << 0;
    // A refused handshake ends the connect at once: one handshake and no probe.
    QTest::newRow("connect error text") << "fail:Handshake:Refuse" << failed << 1 << 0;
    // Two unanswered handshakes followed by an answer connect, while three fail, so the handshake
    // is tried three times; the probe rows show the same count of three.
    QTest::newRow("handshake silent twice") << "fail:Handshake:NoAnswer:2" << kConnected << 3 << 1;
    QTest::newRow("handshake silent") << "fail:Handshake:NoAnswer:3" << failed << 3 << 0;
    QTest::newRow("handshake wrong text") << "fail:Handshake:WrongFrame:3" << failed << 3 << 0;
    QTest::newRow("probe silent twice") << "fail:Probe:NoAnswer:2" << kConnected << 1 << 3;
    QTest::newRow("probe wrong frame") << "fail:Probe:WrongFrame:3" << failed << 1 << 3;
}

void TestUsbLink::connectTest()
{
    QFETCH(QString, knobs);
    QFETCH(QStringList, log);
    QFETCH(int, handshakes);
    QFETCH(int, probes);
    applyKnobs(*m_plc, knobs);
    m_plc->station = 4;
    QCOMPARE(run(1), log);
    QCOMPARE(m_plc->count(K::Handshake), handshakes);
    QCOMPARE(m_plc->count(K::Probe), probes);
    const bool ok = log == kConnected;
    // A failed connect leaves the firmware version at zero; only a completed connect stores the
    // value the PLC reported.
    QCOMPARE(plcFirmwareVersion(), ok ? 0x1048u : 0u);
    // Every outcome, including failures, must release the busy flag, the device lock and the
    // connection.
    QVERIFY(!QUSBThread::linkBusy());
    QVERIFY(!m_device->lockHeld());
    QVERIFY(!m_device->isConnected());
}

void TestUsbLink::commands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<QStringList>("log");
    // Command 5 reads the run state, 6 sets STOP, 7 sets WORK, 8 reads the identity, 12 the
    // version and 13 the module list.
    QTest::newRow("5 running") << 5 << "running" << QStringList{"message:WORK"};
    QTest::newRow("5 stopped") << 5 << "" << QStringList{"message:STOP"};
    // Two bad CRCs are absorbed by retries; the third answer is good and the state is still
    // reported.
    QTest::newRow("5 bad CRC twice") << 5 << "running;fail:RegisterRead:BadCrc:2" << QStringList{"message:WORK"};
    QTest::newRow("5 silent") << 5 << "fail:RegisterRead:NoAnswer:3" << QStringList{"message:通信失败！"};
    // Twenty failed connects go past the connect limit, so the state read never starts.
    QTest::newRow("5 not connected") << 5 << "failedConnects=20" << QStringList{"message:通信失败，未连接到PLC！", "finished:0"};
    QTest::newRow("6 stop") << 6 << "running" << QStringList{"message:PLC已成功被设置为STOP状态！"};
    QTest::newRow("6 refused") << 6 << "fail:Word:Refuse" << QStringList{kRefused};
    QTest::newRow("6 silent") << 6 << "fail:Word:NoAnswer:3" << QStringList{"message:重置PLC状态失败！"};
    QTest::newRow("6 wrong answer twice") << 6 << "fail:Word:WrongFrame:2" << QStringList{"message:PLC已成功被设置为STOP状态！"};
    QTest::newRow("7 run") << 7 << "" << QStringList{"message:PLC已成功被设置为WORK状态！"};
    QTest::newRow("7 mode switch at STOP") << 7 << "modeSwitchAtStop" << QStringList{kRefused};
    QTest::newRow("7 device taken") << 7 << "deviceTaken" << QStringList{"message:USB设备被占用！", "finished:0"};
    QTest::newRow("8 identity") << 8 << "" << QStringList{"id:12345678"};
    QTest::newRow("8 bad CRC twice") << 8 << "fail:Identity:BadCrc:2" << QStringList{"id:12345678"};
    // A silent identity read still emits the "id:" signal, with an empty value.
    QTest::newRow("8 silent") << 8 << "fail:Identity:NoAnswer:3" << QStringList{"id:"};
    QTest::newRow("12 version") << 12 << "" << (kConnected + QStringList{"version::3.1.20"});
    // Three bad CRCs still give the version while four short answers do not, so the version read
    // is tried four times.
    QTest::newRow("12 bad CRC three times") << 12 << "fail:GroupRead:BadCrc:3" << (kConnected + QStringList{"version::3.1.20"});
    QTest::newRow("12 short four times") << 12 << "fail:GroupRead:ShortAnswer:4" << (kConnected + QStringList{"version:获取失败!"});
    QTest::newRow("12 connect fails") << 12 << "fail:Probe:NoAnswer:3" << QStringList{"message:通信失败！", "finished:0"};
    QTest::newRow("13 no modules") << 13 << "" << (kConnected + QStringList{"message:获取数据失败", "modules(0)"});
    // Command 13 emits its module signal with zero bytes even when the connect fails.
    QTest::newRow("13 connect fails") << 13 << "fail:Handshake:Refuse" << QStringList{"message:通信失败！", "finished:0", "modules(0)"};
    // Command numbers outside the handled set log nothing at all.
    for (int c : {0, 2, 3, 14, 117, 122, 127, -1})
        QTest::addRow("%d does nothing", c) << c << "" << QStringList();
}

void TestUsbLink::commands()
{
    QFETCH(int, command);
    QFETCH(QString, knobs);
    QFETCH(QStringList, log);
    applyKnobs(*m_plc, knobs);
    QCOMPARE(run(command), log);
    QVERIFY(!QUSBThread::linkBusy());
    QVERIFY(!m_device->lockHeld());
    if (command == 6 || command == 7)
        QCOMPARE(m_plc->running, command == 7 && log.first().contains("WORK状态！"));
}

void TestUsbLink::passwords_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<QString>("result");
    // Command 10 checks the download password and 11 is used for a plain check; the right one
    // gives TRUE and any other gives FALSE.
    QTest::newRow("download right") << 10 << QByteArray("1234") << "downloadPassword=1234" << "TRUE";
    QTest::newRow("download wrong") << 10 << QByteArray("1235") << "downloadPassword=1234" << "FALSE";
    QTest::newRow("upload right") << 9 << QByteArray("") << "" << "生成密码命令失败！";
    // A 256-byte password is one byte too long for the command, so no password frame is built, as
    // with an empty one.
    QTest::newRow("256 bytes") << 10 << QByteArray(256, 'a') << "" << "生成密码命令失败！";
    QTest::newRow("silent") << 11 << QByteArray("9") << "fail:Password:NoAnswer:3" << "密码校验失败！";
    // Two answers of the wrong kind are retried past, and the third, real answer decides the
    // result.
    QTest::newRow("other result twice") << 11 << QByteArray("9") << "fail:Password:WrongFrame:2" << "FALSE";
}

void TestUsbLink::passwords()
{
    QFETCH(int, command);
    QFETCH(QByteArray, password);
    QFETCH(QString, knobs);
    QFETCH(QString, result);
    applyKnobs(*m_plc, knobs);
    QUSBThread t;
    t.setPassword(password);
    QCOMPARE(run(command, &t), QStringList{"message:" + result});
    // Passwords that cannot be framed must never reach the PLC.
    if (password.isEmpty() || password.size() > 255)
        QCOMPARE(m_plc->count(K::Password), 0);
    for (const PlcSimulator::LogEntry &e : m_plc->log())
        QVERIFY(password.isEmpty() || !e.bytes.contains(password));
    // The password does not stay in the thread object.
    m_plc->clearLog();
    // The second run with the same thread object fails exactly as an empty password does, and
    // sends no password frame.
    QCOMPARE(run(command, &t), QStringList{"message:生成密码命令失败！"});
    QCOMPARE(m_plc->count(K::Password), 0);
}

void TestUsbLink::moduleList()
{
    // 46 record bytes plus two header bytes and two more bytes give the 50 bytes of the module
    // signal.
    m_plc->moduleRecords = QByteArray(46, 'r'); // two records of 23 bytes
    QCOMPARE(run(13), kConnected + QStringList{"modules(50)"});
    const QByteArray modules = m_log.modules();
    QCOMPARE(modules.left(2), QByteArray::fromHex("010d"));
    QCOMPARE(modules.mid(2, 46), QByteArray(46, 'r'));
    // The last two bytes complete a frame whose check answerCrcOk accepts.
    QVERIFY(answerCrcOk(modules));
    // A bad first answer counts as one of the six attempts.
    m_plc->failNext(K::ModuleList, F::BadCrc, 5);
    // Five bad answers then a good one still give the full module list, because the good one is
    // the sixth attempt.
    QCOMPARE(run(13).last(), QString("modules(50)"));
}

void TestUsbLink::downloadParts()
{
    DownloadList list;
    list.texts = {"program", "init"};
    // The first part needs two data blocks and the second one, which is why the first reports
    // progress 0, 50, 100 and the second jumps from 0 to 100.
    list.blocks = {framedPart(112), framedPart(6)};
    list.codes = {0x7B, 0x7C};
    QUSBThread t;
    t.setDownloadList(list);
    // Each part logs its name, progress and a success message, and "message:DS" plus "finished:1"
    // close the whole download.
    QCOMPARE(run(123, &t), QStringList({"message:program", "progress:0", "progress:50", "progress:100",
                                        "message:下载数据成功！", "message:init", "progress:0", "progress:100",
                                        "message:下载数据成功！", "message:DS", "finished:1"}));
    const QMap<quint8, QByteArray> parts = m_plc->downloadedParts();
    QCOMPARE(parts.value(0x7B), list.blocks[0]);
    QCOMPARE(parts.value(0x7C), list.blocks[1]);
    QCOMPARE(m_plc->count(K::DataBlock), 3); // 58 + 58, then 10
    QCOMPARE(m_plc->count(K::EndBlock), 2);
    // One word command goes out per part, and the first one carries the text "DOWN" after its
    // leading byte.
    const QVector<PlcSimulator::LogEntry> words = m_plc->requests(K::WordCommand);
    QCOMPARE(words.size(), 2);
    QCOMPARE(words[0].bytes.mid(1, 4), QByteArray("DOWN"));
    QVERIFY(!m_device->lockHeld());
}

void TestUsbLink::downloadFailures_data()
{
    // Columns: part code, knobs, firmware version preset before the run, expected log tail, and
    // how many download-start frames the PLC saw.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<uint>("firmware");
    QTest::addColumn<QStringList>("tail");
    QTest::addColumn<int>("starts");
    // A start answer other than acceptance ends the download after one start, with a message that
    // depends on the part code.
    QTest::newRow("too large") << 0x7B << "startResult=7B:16" << 0u << QStringList{"message:梯形图程序下载失败,大小超出限制", "finished:1"} << 1;
    QTest::newRow("model refuses") << 0x7E << "startResult=7E:17" << 0u << QStringList{"message:注释信息下载失败,该型号不支持单独下载", "finished:1"} << 1;
    QTest::newRow("start silent") << 0x7B << "fail:DownloadStart:NoAnswer:3" << 0u << QStringList{"message:梯形图程序下载确认失败", "finished:1"} << 3;
    // With firmware 0x900 and part code 0x86, one silent start is enough to report the part as
    // unsupported, instead of retrying three times as in the previous row.
    QTest::newRow("pulse tables, old PLC") << 0x86 << "fail:DownloadStart:NoAnswer:3" << 0x900u << QStringList{"message:脉冲参数表下载失败,当前PLC不支持", "finished:1"} << 1;
    QTest::newRow("start answer 0x00 accepted") << 0x7B << "startResult=7B:00" << 0u << QStringList{"message:下载数据成功！", "message:DS", "finished:1"} << 1;
    // When the word command gets no answer, no download start is sent at all.
    QTest::newRow("word silent") << 0x7B << "fail:Word:NoAnswer:3" << 0u << QStringList{"message:下载命令PLC无返回！", "finished:1"} << 0;
    QTest::newRow("word refused goes on") << 0x7B << "fail:Word:Refuse:1" << 0u << QStringList{"message:下载数据成功！", "message:DS", "finished:1"} << 1;
    // Nine requests to resend a block are tolerated; the tenth makes the download fail.
    QTest::newRow("block asked again 9 times") << 0x7B << "fail:DataBlock:AskAgain:9" << 0u << QStringList{"message:下载数据成功！", "message:DS", "finished:1"} << 1;
    QTest::newRow("block asked again 10 times") << 0x7B << "fail:DataBlock:AskAgain:10" << 0u << QStringList{"message:下载数据失败！", "finished:1"} << 1;
    // Four spoilt answers and then four silent ones on data blocks still end in success.
    QTest::newRow("block answers spoilt") << 0x7B << "fail:DataBlock:BadCrc:4;fail:DataBlock:NoAnswer:4" << 0u << QStringList{"message:下载数据成功！", "message:DS", "finished:1"} << 1;
    // An end block that stays unacknowledged fails the download.
    QTest::newRow("end block unacknowledged") << 0x7B << "fail:EndBlock:NoEndAck:20" << 0u << QStringList{"message:下载数据失败！", "finished:1"} << 1;
}

void TestUsbLink::downloadFailures()
{
    QFETCH(int, code);
    QFETCH(QString, knobs);
    QFETCH(uint, firmware);
    QFETCH(QStringList, tail);
    QFETCH(int, starts);
    applyKnobs(*m_plc, knobs);
    DownloadList list;
    list.texts = {"part"};
    list.blocks = {framedPart(30)};
    list.codes = {quint8(code)};
    QUSBThread t;
    t.setDownloadList(list);
    setPlcFirmwareVersion(firmware); // as the last probe left it
    const QStringList log = run(124, &t);
    // Only the tail of the log is compared, since earlier progress entries vary with the failure.
    QCOMPARE(log.mid(log.size() - tail.size()), tail);
    QCOMPARE(m_plc->count(K::DownloadStart), starts);
    // The simulator holds the part exactly when the run logged "message:DS".
    QCOMPARE(m_plc->downloadedParts().contains(quint8(code)), tail.contains("message:DS"));
}

void TestUsbLink::downloadListShorterThanTexts()
{
    DownloadList list;
    list.texts = {"a", "b", "c"};
    list.blocks = {framedPart(1), framedPart(2)};
    list.codes = {0x7B, 0x7C};
    QUSBThread t;
    t.setDownloadList(list);
    const QStringList log = run(125, &t);
    // The third text has no block, so the run logs its name, then the file error, yet still logs
    // DS and finishes with 1; the two parts that had blocks were stored.
    QCOMPARE(log.mid(log.size() - 4), QStringList({"message:c", "message:生成文件有误！", "message:DS", "finished:1"}));
    QCOMPARE(m_plc->downloadedParts().size(), 2);

    list.blocks = {QByteArray()};
    list.texts = {"empty"};
    list.codes = {0x7B};
    t.setDownloadList(list);
    // An empty block fails right after progress 0, before anything is sent.
    QCOMPARE(run(126, &t), QStringList({"message:empty", "progress:0", "message:生成下载文件数据失败！", "finished:1"}));
}

void TestUsbLink::uploadParts()
{
    QByteArray program;
    for (int i = 0; i < 200; ++i)
        program.append(char(i * 3));
    // 200 bytes are uploaded as 58-byte blocks: 58/200 gives 29%, 116/200 gives 58%, 174/200 gives
    // 87% and the last 26 bytes reach 100%.
    m_plc->uploadParts.insert(0x76, program);
    m_plc->uploadParts.insert(0x78, QByteArray(58, 'c'));
    UploadList list;
    list.texts = {"program", "config", "empty"};
    // Four codes but only three texts: the transfers follow the texts, while list.blocks gets one
    // entry per code.
    list.codes = {0x76, 0x78, 0x79, 0x77};
    QUSBThread t;
    t.setUploadList(&list);
    const QStringList log = run(118, &t);
    // On a short log, prints both logs to help when the comparison below fails.
    if (log.size() < 10)
        qDebug().noquote() << log << m_plc->logText();
    QCOMPARE(log, QStringList({"message:program", "progress:0", "progress:29", "progress:58", "progress:87",
                                        "progress:100", "message:上载文件完毕！", "message:config", "progress:0",
                                        "progress:100", "message:上载文件完毕！", "message:empty", "progress:0",
                                        "progress:100", "message:上载文件完毕！", "finished:1"}));
    QCOMPARE(list.blocks.size(), 4);
    QCOMPARE(list.blocks[0], program);
    QCOMPARE(list.blocks[1], QByteArray(58, 'c'));
    // Code 0x79 has no data in the simulator, so its upload succeeds with an empty block, and
    // 0x77, which had no text, stays empty too.
    QVERIFY(list.blocks[2].isEmpty());
    QVERIFY(list.blocks[3].isEmpty());
}

void TestUsbLink::uploadFailures_data()
{
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<int>("length");
    QTest::addColumn<QStringList>("tail");
    // Two bad CRCs on a block request are retried past; the third bad one fails the upload, so
    // each block is tried three times.
    QTest::newRow("block bad twice") << "fail:UploadRequest:BadCrc:2" << 100 << QStringList{"message:上载文件完毕！", "finished:1"};
    QTest::newRow("block bad three times") << "fail:UploadRequest:BadCrc:3" << 100 << QStringList{"message:上载文件失败！", "finished:0"};
    QTest::newRow("block short") << "fail:UploadRequest:ShortAnswer:3" << 100 << QStringList{"message:上载文件失败！", "finished:0"};
    QTest::newRow("start silent") << "fail:UploadStart:NoAnswer:3" << 100 << QStringList{"message:上载长度确认命令失败！", "finished:0"};
    QTest::newRow("word silent") << "fail:Word:NoAnswer:3" << 100 << QStringList{"message:上载命令确认失败！", "finished:0"};
    // A part one byte over kTransferPartLimit is refused at the length check.
    QTest::newRow("length past the limit") << "" << int(PlcLink::kTransferPartLimit) + 1 << QStringList{"message:上载长度确认命令失败！", "finished:0"};
}

void TestUsbLink::uploadFailures()
{
    QFETCH(QString, knobs);
    QFETCH(int, length);
    QFETCH(QStringList, tail);
    applyKnobs(*m_plc, knobs);
    m_plc->uploadParts.insert(0x79, QByteArray(length, 'x'));
    UploadList list;
    list.texts = {"comments"};
    list.codes = {0x79};
    QUSBThread t;
    t.setUploadList(&list);
    const QStringList log = run(119, &t);
    QCOMPARE(log.mid(log.size() - tail.size()), tail);
    // value(0) gives an empty array when no block was stored, so a failed upload must leave the
    // first block empty.
    QCOMPARE(list.blocks.value(0), tail.contains("finished:1") ? QByteArray(length, 'x') : QByteArray());
}

void TestUsbLink::cancelledTransfers()
{
    // The owner clears the busy flag while the third data block goes out.
    int blocks = 0;
    // Counts only frames the PC sends; on the third data block or upload request it clears the
    // shared busy flag as if another owner had taken the link.
    m_plc->onLog = [&blocks](const PlcSimulator::LogEntry &e) {
        if (e.fromPc && (e.kind == K::DataBlock || e.kind == K::UploadRequest) && ++blocks == 3)
            QUSBThread::sharedState().busy = false;
    };
    DownloadList down;
    down.texts = {"program", "init"};
    // 400 bytes need more than three blocks, so the flag is cleared in the middle of the first
    // part.
    down.blocks = {framedPart(400), framedPart(4)};
    down.codes = {0x7B, 0x7C};
    QUSBThread t;
    t.setDownloadList(down);
    QStringList log = run(123, &t);
    // A cancelled download reports failure and finished:1, logs no DS, and the PLC keeps no part.
    QCOMPARE(log.mid(log.size() - 2), QStringList({"message:下载数据失败！", "finished:1"}));
    QVERIFY(!log.contains("message:DS"));
    QVERIFY(m_plc->downloadedParts().isEmpty());

    blocks = 0;
    m_plc->uploadParts.insert(0x76, QByteArray(400, 'p'));
    UploadList up;
    up.texts = {"program"};
    up.codes = {0x76};
    t.setUploadList(&up);
    log = run(118, &t);
    // A cancelled upload finishes with 0 without logging the upload failure message, and the
    // partial block is discarded.
    QCOMPARE(log.last(), QString("finished:0"));
    QVERIFY(!log.contains("message:上载文件失败！"));
    QVERIFY(up.blocks[0].isEmpty());

    // Cleared between two parts: the first part arrived, the upload still counts as failed.
    m_plc->uploadParts.insert(0x78, QByteArray(10, 'c'));
    // Fires on the PLC's 6-byte answer to an upload request, so the flag is cleared after the
    // first part completes and before the second one starts.
    m_plc->onLog = [](const PlcSimulator::LogEntry &e) {
        if (!e.fromPc && e.kind == K::UploadRequest && e.bytes.size() == 6) // the end block
            QUSBThread::sharedState().busy = false;
    };
    up.texts = {"config", "program"};
    up.codes = {0x78, 0x76};
    log = run(118, &t);
    // The first part's success message is logged and its data kept, but the run still finishes
    // with 0.
    QCOMPARE(log.mid(log.size() - 2), QStringList({"message:上载文件完毕！", "finished:0"}));
    QCOMPARE(up.blocks[0], QByteArray(10, 'c'));
    // Cleared so that later runs are not cancelled by this hook.
    m_plc->onLog = nullptr;
}

void TestUsbLink::startMonitor(QUSBThread &t) { startRecorded(m_log, t, 4); }

void TestUsbLink::stopMonitor(QUSBThread &t)
{
    t.requestMonitorStop();
    // The loop is given up to 20 s to end, and must leave the busy flag clear.
    QVERIFY(t.wait(20000));
    QVERIFY(!QUSBThread::linkBusy());
}

void TestUsbLink::monitorValues()
{
    m_plc->setWord(REG_D, 0, 0x1234);
    m_plc->setWord(REG_D, 1, 0x5678);
    m_plc->setBit(REG_M, 5, true);
    m_plc->setBit(REG_X, 8, true);
    // The 32-bit counter is read back low word first, each word high byte first: 0x00020001 gives
    // 00 01 00 02.
    m_plc->setCounter32(200, 0x00020001);
    m_plc->setBit(REG_Y, 1, true);
    m_plc->setWord(REG_D, 10, 0xAAAA);
    m_plc->setWord(REG_D, 11, 0xBBBB);
    m_plc->setWord(REG_V, 1, 3);
    m_plc->setWord(REG_D, 8, 0x0808);
    // The list mixes words, bits, a 4-byte counter, an 8-bit group of Y bits, a 4-byte D pair and
    // an indexed D read.
    QUSBThread::setMonitorList({op(REG_D, 0), op(REG_D, 1), bitOp(REG_M, 5), bitOp(REG_X, 8),
                                op(REG_CV, 200, 4), knOp(REG_Y, 0, 8), op(REG_D, 10, 4),
                                indexedOp(REG_D, 5, REG_V, 1)});
    QUSBThread t;
    startMonitor(t);
    auto value = [](int i) { return QUSBThread::monitorList().value(i).vecValue; };
    // Waits for the last entry because entries are filled in order within a cycle.
    QTRY_VERIFY_WITH_TIMEOUT(!value(7).isEmpty(), 20000);
    QCOMPARE(value(0), QVector<quint8>({0x12, 0x34}));
    QCOMPARE(value(1), QVector<quint8>({0x56, 0x78}));
    QCOMPARE(value(2), QVector<quint8>({1}));
    QCOMPARE(value(3), QVector<quint8>({1}));
    QCOMPARE(value(4), QVector<quint8>({0x00, 0x01, 0x00, 0x02}));
    // Only Y1 is set among Y0 to Y7, so the group value is 2, given as 00 02.
    QCOMPARE(value(5), QVector<quint8>({0x00, 0x02}));
    QCOMPARE(value(6), QVector<quint8>({0xAA, 0xAA, 0xBB, 0xBB}));
    QCOMPARE(value(7), QVector<quint8>({0x08, 0x08})); // D5 indexed by V1 = 3 reads D8
    stopMonitor(t);
    QCOMPARE(m_plc->count(K::Handshake), 1 + 3); // monitor start, then the stop sent three times
    const QVector<PlcSimulator::LogEntry> hs = m_plc->requests(K::Handshake);
    // The last handshake carries the monitor-stop text.
    QVERIFY(hs.last().bytes.contains("MONITOR:STOP"));
    QVERIFY(!m_device->lockHeld());
    // Every group read went out wrapped with station 1.
    for (const PlcSimulator::LogEntry &e : m_plc->requests(K::GroupRead))
        QCOMPARE(quint8(e.bytes[0]), quint8(1));
}

void TestUsbLink::monitorQueues()
{
    m_plc->force(REG_X, 5);
    m_plc->force(REG_Y, 6);
    QUSBThread t;
    // The writes and force cancels are queued before the monitor starts, so the first cycles must
    // drain them.
    t.queueWrite(op(REG_D, 0, 2, {0x00, 0x07}));
    t.queueWrite(op(REG_D, 20, 4, {0x00, 0x01, 0x00, 0x02}));
    t.queueWrite(op(REG_M, 3, 1, {1}));
    t.queueCancelForce(bitOp(REG_M, 1)); // no frame form: dropped
    t.queueCancelForce(bitOp(REG_X, 5));
    t.queueCancelForce(bitOp(REG_Y, 6));
    startMonitor(t);
    // Waits for the two cancels that have a frame form; the M1 cancel never produces one.
    QTRY_COMPARE_WITH_TIMEOUT(m_plc->count(K::ForceCancel), 2, 20000);
    stopMonitor(t);
    QStringList order;
    for (const PlcSimulator::LogEntry &e : m_plc->log()) {
        if (e.fromPc && (e.kind == K::GroupWrite || e.kind == K::ForceCancel))
            order << PlcSimulator::kindName(e.kind);
    }
    // All queued writes go out before any force cancel.
    QCOMPARE(order, QStringList({"group-write", "group-write", "group-write", "force-cancel", "force-cancel"}));
    QCOMPARE(m_plc->word(REG_D, 0), quint16(7));
    QCOMPARE(m_plc->word(REG_D, 20), quint16(1));
    QCOMPARE(m_plc->word(REG_D, 21), quint16(2));
    QVERIFY(m_plc->bit(REG_M, 3));
    QVERIFY(!m_plc->forced(REG_X, 5));
    QVERIFY(!m_plc->forced(REG_Y, 6));
    // Both shared queues must be empty after the loop drained them.
    QCOMPARE(QUSBThread::sharedState().pendingWrites(), 0);
    QCOMPARE(QUSBThread::sharedState().pendingCancelForces(), 0);
}

void TestUsbLink::monitorFailures_data()
{
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<bool>("interrupted");
    QTest::addColumn<QString>("message");
    // Five unanswered reads are tolerated, six end the monitor with the interruption message.
    QTest::newRow("five silent reads") << "fail:GroupRead:NoAnswer:5" << false << QString();
    QTest::newRow("six silent reads") << "fail:GroupRead:NoAnswer:6" << true << "通信中断！";
    QTest::newRow("six bad CRCs") << "fail:GroupRead:ShortAnswer:6" << true << "通信中断！";
    // A single index-out-of-range answer is reported but monitoring goes on.
    QTest::newRow("index out of range") << "fail:GroupRead:IndexOutOfRange:1" << false << "IndexOutOfRange";
    QTest::newRow("kind not readable") << "fail:GroupRead:AddrTypeError:6" << true << "AddrTypeReadError";
    // One unanswered start handshake is enough to end the monitor, unlike connect, which tries
    // three times.
    QTest::newRow("monitor start refused") << "fail:Handshake:NoAnswer:1" << true << "通信失败！";
}

void TestUsbLink::monitorFailures()
{
    QFETCH(QString, knobs);
    QFETCH(bool, interrupted);
    QFETCH(QString, message);
    applyKnobs(*m_plc, knobs);
    m_plc->setWord(REG_D, 0, 0x0102);
    QUSBThread::setMonitorList({op(REG_D, 0)});
    QUSBThread t;
    startMonitor(t);
    if (interrupted) {
        // Interrupted rows end the thread on their own, without stopMonitor.
        QVERIFY(t.wait(20000)); // ends by itself
        QVERIFY(m_log.entries().contains("message:" + message));
        QVERIFY(!QUSBThread::linkBusy());
        if (message == "通信中断！") {
            // The loop stopped at the sixth failed read and sent no stop handshake.
            QCOMPARE(m_plc->count(K::GroupRead), 6);
            QCOMPARE(m_plc->count(K::Handshake), 1); // no monitor-stop handshake
        }
        return;
    }
    // Non-interrupted rows must still deliver the real value once the failures pass.
    QTRY_COMPARE_WITH_TIMEOUT(QUSBThread::monitorList().value(0).vecValue, QVector<quint8>({1, 2}), 20000);
    stopMonitor(t);
    QVERIFY(!m_log.entries().contains("message:通信中断！"));
    if (!message.isEmpty())
        QVERIFY(m_log.entries().contains("message:" + message));
}

void TestUsbLink::monitorWriteAckChangesNothing()
{
    m_plc->setWord(REG_D, 0, 0x1234);
    // Twenty group reads are answered with a write acknowledgement instead of data; these do not
    // count toward the six-failure limit.
    m_plc->failNext(K::GroupRead, F::WriteAckInstead, 20);
    // The entry starts with a placeholder value of 9, 9, which must survive every write-ack
    // answer.
    QUSBThread::setMonitorList({op(REG_D, 0, 2, {9, 9})});
    std::atomic<int> changedDuringAcks{0};
    m_plc->onLog = [&changedDuringAcks](const PlcSimulator::LogEntry &e) {
        // A 3-byte answer from the PLC to a group read is the write ack; the hook counts any such
        // answer seen while the stored value had already changed.
        if (!e.fromPc && e.kind == K::GroupRead && e.bytes.size() == 3
            && QUSBThread::monitorList().value(0).vecValue != QVector<quint8>({9, 9}))
            ++changedDuringAcks;
    };
    QUSBThread t;
    startMonitor(t);
    QTRY_COMPARE_WITH_TIMEOUT(QUSBThread::monitorList().value(0).vecValue, QVector<quint8>({0x12, 0x34}), 20000);
    stopMonitor(t);
    m_plc->onLog = nullptr;
    QCOMPARE(changedDuringAcks.load(), 0);
    QVERIFY(!m_log.entries().contains("message:通信中断！"));
    // More than 20 reads prove the loop kept going past the acks to real answers.
    QVERIFY(m_plc->count(K::GroupRead) > 20);
}

void TestUsbLink::monitorEmptyListSendsNothing()
{
    QUSBThread t;
    startMonitor(t);
    const qint64 slept = m_clock.sleptMs();
    // With an empty list the loop only sleeps; the test waits for over 500 ms of counted sleep,
    // about a hundred cycles.
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.sleptMs() - slept > 500, 20000); // cycles of 5 ms waits
    stopMonitor(t);
    QCOMPARE(m_plc->count(K::GroupRead), 0);
    QCOMPARE(m_plc->count(K::GroupWrite), 0);
}

void TestUsbLink::monitorListUnderWriterThread()
{
    QUSBThread t;
    startMonitor(t);
    std::atomic<bool> stop{false};
    // Edits the shared list and write queue from a plain std::thread while the monitor runs, to
    // check both stay usable under concurrent use.
    std::thread writer([&stop, &t] {
        int i = 0;
        while (!stop) {
            QUSBThread::setMonitorList({op(REG_D, i % 50), op(REG_D, 0, 4), bitOp(REG_M, i % 9)});
            t.queueWrite(op(REG_D, 100 + i % 7, 2, {0, quint8(i)}));
            (void)QUSBThread::monitorList();
            // Every fifth round empties the list so the loop also sees it vanish mid-run.
            if (i % 5 == 0)
                QUSBThread::clearMonitorList();
            ++i;
            std::this_thread::sleep_for(std::chrono::microseconds(100)); // a person edits slower still
        }
    });
    // The monitor must keep exchanging frames during the edits: over 200 writes and over 50 reads.
    QTRY_VERIFY_WITH_TIMEOUT(m_plc->count(K::GroupWrite) > 200 && m_plc->count(K::GroupRead) > 50, 20000);
    // The writer stops and is joined before the monitor is stopped.
    stop = true;
    writer.join();
    stopMonitor(t);
}

void TestUsbLink::transportEdges()
{
    UsbTransport usb;
    // A device that is already open connects on its first test.
    m_device->connect();
    const int calls = m_device->connectCalls();
    QVERIFY(usb.connect());
    QCOMPARE(m_device->connectCalls(), calls);
    // A plain read that gets fewer bytes than asked is empty, and a reconnect follows.
    usb.sendRaw(stationProbeFrame());
    const qint64 before = m_clock.sleptMs();
    QVERIFY(usb.plainRead(12).isEmpty());
    // The failed plain read slept at least 21 counted milliseconds.
    QVERIFY(m_clock.sleptMs() - before >= 1 + 20);
    // Nothing to read: the answer read still gives 512 bytes, all zero.
    int count = -1;
    // A count of 0 with a full zero buffer lets callers tell "nothing read" apart from a zero
    // answer.
    QCOMPARE(usb.answerRead(512, 1, &count), QByteArray(512, '\0'));
    QCOMPARE(count, 0);
    // Wrapped frames raise the sequence byte; an empty frame is not sent.
    QCOMPARE(usb.sendWrapped(groupWriteFrame(1, op(REG_D, 0, 2, {0, 1})), 3), 138);
    QCOMPARE(usb.sequence, quint8(1));
    QCOMPARE(usb.sendWrapped(QByteArray(), 3), 0);
    QCOMPARE(usb.sequence, quint8(1));
    // The lock: taken once, refused to a second user, released by close.
    QVERIFY(usb.takeLock());
    UsbTransport other;
    // The second transport is refused while the first one holds the lock.
    QVERIFY(!other.takeLock());
    usb.close();
    QVERIFY(!m_device->lockHeld());
    QVERIFY(!m_device->isConnected());
    // Reconnect after the device went away: init and connect again.
    const int inits = m_device->initCalls();
    // Reconnect calls the device's init once more before connecting.
    usb.reconnect();
    QCOMPARE(m_device->initCalls(), inits + 1);
    QVERIFY(m_device->isConnected());
}

void TestUsbLink::busyFlagPerClass()
{
    // The busy flag is shared by all QUSBThread objects but not by QSerialPortThread.
    QUSBThread a, b;
    a.setRunning(true);
    QVERIFY(b.linkBusy());
    QVERIFY(QUSBThread::linkBusy());
    QVERIFY(!QSerialPortThread::linkBusy());
    b.setRunning(false);
    QVERIFY(!a.linkBusy());

    // Destroying an idle object leaves another object's monitoring running.
    QUSBThread::setMonitorList({op(REG_D, 0)});
    startMonitor(a);
    QTRY_VERIFY_WITH_TIMEOUT(m_plc->count(K::GroupRead) > 0, 20000);
    {
        // An idle object going out of scope must not clear the flag or stop the running loop.
        QUSBThread idle;
    }
    QVERIFY(QUSBThread::linkBusy());
    QVERIFY(a.isRunning());
    const int reads = m_plc->count(K::GroupRead);
    // Reads must still grow after that destruction.
    QTRY_VERIFY_WITH_TIMEOUT(m_plc->count(K::GroupRead) > reads, 20000);
    // A new command's owner clears the flag and the loop ends without the stop handshake.
    a.setRunning(false);
    QVERIFY(a.wait(20000));
    // Only the start handshake was sent; clearing the flag skips the stop handshake.
    QCOMPARE(m_plc->count(K::Handshake), 1);

    // A stop right after the start, before the thread's first step, as the main window's
    // monitor toggle can do: the thread does not take the flag back and ends.
    for (int i = 0; i < 20; ++i) {
        // Repeated 20 times so that clearing the flag before or after the thread's first step both
        // get exercised.
        a.setCommand(4);
        a.start();
        QUSBThread::sharedState().busy = false;
        QVERIFY(a.wait(20000));
        QVERIFY(!QUSBThread::linkBusy());
    }
}

void TestUsbLink::noDeviceAndSocketLayer()
{
    // The default layer: nothing listens on LADDER_USB_SOCKET, so there is no device.
    installUsbBackend(nullptr);
    // Nothing listens on the socket yet, so the default layer finds no device.
    QCOMPARE(run(1), QStringList({"message:未找到USB设备！", "finished:0"}));

    // The plcsim executable serves that socket.
    QTemporaryDir dir;
    QFile part(dir.filePath("program.bin"));
    QVERIFY(part.open(QIODevice::WriteOnly));
    part.write(QByteArray(150, 'u'));
    part.close();
    QProcess sim;
    // plcsim serves the socket named by kUsbSocketVariable, reports firmware 0x1100, offers the
    // file for upload code 76, stores downloads in dir and logs frames there.
    sim.start(qEnvironmentVariable("LADDER_BIN_DIR") + "/plcsim",
              {"--usb-socket", qEnvironmentVariable(kUsbSocketVariable), "--firmware", "0x1100",
               "--upload", "76=" + part.fileName(), "--store", dir.path(), "--log", dir.filePath("frames.log")});
    QVERIFY(sim.waitForReadyRead(10000));
    // The simulator prints "ready" once it is listening; commands sent before that would find no
    // device.
    QCOMPARE(sim.readLine().trimmed(), QByteArray("ready"));

    QCOMPARE(run(1), kConnected);
    // The firmware value given on the command line is what the connect reads back.
    QCOMPARE(plcFirmwareVersion(), 0x1100u);
    DownloadList down;
    down.texts = {"program"};
    down.blocks = {framedPart(200)};
    down.codes = {0x7B};
    UploadList up;
    up.texts = {"program"};
    up.codes = {0x76};
    QUSBThread t;
    t.setDownloadList(down);
    const QStringList log = run(123, &t);
    QCOMPARE(log.mid(log.size() - 3), QStringList({"message:下载数据成功！", "message:DS", "finished:1"}));
    t.setUploadList(&up);
    QCOMPARE(run(118, &t).last(), QString("finished:1"));
    // The upload returns the 150-byte file plcsim was given.
    QCOMPARE(up.blocks.value(0), QByteArray(150, 'u'));

    sim.terminate();
    // Terminated first so plcsim writes its store and log files before they are read.
    QVERIFY(sim.waitForFinished(10000));
    // Downloaded parts are stored under their code in hex, here 7b.
    QFile stored(dir.filePath("part_7b.bin"));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), down.blocks[0]);
    QFile frames(dir.filePath("frames.log"));
    QVERIFY(frames.open(QIODevice::ReadOnly));
    QVERIFY(frames.readAll().contains("PC> download-start"));
}

QTEST_GUILESS_MAIN(TestUsbLink)
#include "tst_usblink.moc"
