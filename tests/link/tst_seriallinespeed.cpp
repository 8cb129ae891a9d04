// The serial link thread through a relay that delivers each byte after its 10 bit times, as a
// real line at 9600 baud does: a PLC that falls silent ends monitoring only after the tries it
// is allowed, the shipped example goes down and comes back byte for byte, and a cancel ends a
// command at once: no frame leaves after it.
#include <QtTest>

#include "CappedClock.h"
#include "LinkTestHelpers.h"
#include "SerialLineRelay.h"
#include "link/LinkGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/SerialPortIo.h"
#include "link/UpDownComm.h"
#include "linktest_ops.h"

using K = PlcSimulator::FrameKind;
using F = PlcSimulator::Fault;

class TestSerialLineSpeed : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void silentPlc_data();
    void silentPlc();
    void exampleDownAndUp();
    void cancelSendsNothingMore_data();
    void cancelSendsNothingMore();

private:
    CappedClock m_clock{10};
    PlcSimulator *m_plc = nullptr;
    RelayedSimLine *m_line = nullptr;
    SignalLog m_log;
};

void TestSerialLineSpeed::initTestCase()
{
    qputenv(kSerialMapVariable, "*="); // no serial port of this machine is ever opened
    UpDownComm::initDownloadPartNames();
    Clock::install(&m_clock);
}

void TestSerialLineSpeed::init()
{
    m_plc = new PlcSimulator;
    m_line = new RelayedSimLine;
    QVERIFY2(m_line->start(*m_plc, 9600), "no pseudo terminals for the relayed line");
    clearSerialDeviceMappings();
    setSerialDeviceMapping("COM1", m_line->pcEnd());
    resetLinkGlobals();
    SerialSettings s;
    s.baudIndex = 1;
    // The settings dialog's own time-out, above the stalls a loaded machine gives the relay's
    // thread; the first byte is waited for 200 ms either way.
    s.timeoutMs = 200;
    setSerialSettings(s);
    QSerialPortThread::sharedState().reset();
    m_log.clear();
}

void TestSerialLineSpeed::cleanup()
{
    delete m_line;
    delete m_plc;
    m_line = nullptr;
    m_plc = nullptr;
}

void TestSerialLineSpeed::cleanupTestCase()
{
    clearSerialDeviceMappings();
    Clock::install(nullptr);
}

// A PLC silent for three tries is waited for; one that stays silent ends monitoring with
// "通信中断！" after the fourth unanswered read.
void TestSerialLineSpeed::silentPlc_data()
{
    QTest::addColumn<int>("silentReads");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("three tries") << 3 << QStringList();
    QTest::newRow("for good") << 1000 << QStringList{"message:通信中断！"};
}

void TestSerialLineSpeed::silentPlc()
{
    QFETCH(int, silentReads);
    QFETCH(QStringList, log);
    m_plc->setWord(REG_D, 0, 0x0102);
    setPlcFirmwareVersion(0x1048);
    QSerialPortThread::setMonitorList({op(REG_D, 0), op(REG_D, 1)});
    m_plc->failNext(K::GroupRead, F::NoAnswer, silentReads);
    QSerialPortThread t;
    startRecorded(m_log, t, 4);
    if (log.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(QSerialPortThread::monitorList().value(0).vecValue, QVector<quint8>({1, 2}), 20000);
        t.setRunning(false);
    }
    QVERIFY(t.wait(20000));
    QCOMPARE(m_log.entries(), log);
    const LinkSharedState::MonitorReads reads = QSerialPortThread::sharedState().monitorReads();
    QCOMPARE(reads.failed, quint64(qMin(silentReads, 4)));
    if (!log.isEmpty())
        QCOMPARE(m_plc->count(K::GroupRead), 4);
}

// The shipped example compiled as the host does it, its six download files sent at 9600 baud,
// then the five that a PLC gives back uploaded again: every part arrives byte for byte.
void TestSerialLineSpeed::exampleDownAndUp()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath("example");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LADDER_BIN_DIR", qEnvironmentVariable("LADDER_BIN_DIR"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(qEnvironmentVariable("LADDER_SOURCE_DIR"));
    p.start("bash", {"scripts/run-example.sh", out});
    QVERIFY(p.waitForFinished(600000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardOutput() + p.readAllStandardError());

    const QStringList files = {"codefile.bin", "modbusfile.bin", "commfile.bin", "elemInitfile.bin",
                               "CONFIG.bin", "Macro.bin"};
    const QList<quint8> codes = {0x7B, 0x7F, 0x7E, 0x7C, 0x7D, 0x82};
    DownloadList down;
    for (int i = 0; i < files.size(); ++i) {
        QFile f(out + "/compile/" + files[i]);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(files[i]));
        down.texts << files[i];
        down.blocks << f.readAll();
        down.codes << codes[i];
    }
    QSerialPortThread t;
    QCOMPARE(runRecorded(m_log, t, 1), QStringList({"existPassWord(9)", "message:success"}));
    t.setDownloadList(down);
    // The configuration part keeps the PC at 9600 baud on COM1, 200 ms.
    t.setPendingSerialSettings(0x00000001u, 200u << 16);
    QStringList log = runRecorded(m_log, t, 123);
    QCOMPARE(log.mid(log.size() - 2), QStringList({"message:DS", "finished:1"}));
    QCOMPARE(log.count("message:下载数据成功！"), files.size());
    for (int i = 0; i < files.size(); ++i)
        QVERIFY2(m_plc->downloadedParts().value(codes[i]) == down.blocks[i], qPrintable(files[i]));

    m_plc->offerDownloadsForUpload();
    UploadList up;
    up.codes = {0x76, 0x80, 0x79, 0x77, 0x78};
    up.texts = QVector<QString>(up.codes.size(), "part");
    t.setUploadList(&up);
    log = runRecorded(m_log, t, 118);
    QCOMPARE(log.last(), QString("finished:1"));
    for (int i = 0; i < up.codes.size(); ++i)
        QVERIFY2(up.blocks.value(i) == down.blocks[i], qPrintable(files[i]));
}

// The owner cancels when the first frame of the exchange reaches the PLC, which does not
// answer it in time: the command ends at its next poll, without another try and without any
// frame after the cancel.
void TestSerialLineSpeed::cancelSendsNothingMore_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("kind");   // the frame whose arrival cancels
    QTest::addColumn<int>("fault");  // how the PLC answers it
    QTest::addColumn<QStringList>("log");
    QTest::newRow("download during an unanswered NEWD") << 123 << int(K::WordCommand) << int(F::NoAnswer)
        << QStringList{"message:program", "progress:0", "message:下载数据失败！", "finished:1"};
    QTest::newRow("version query answered short") << 12 << int(K::GroupRead) << int(F::ShortAnswer)
        << QStringList{"existPassWord(9)", "message:success"};
    QTest::newRow("unanswered connection test") << 1 << int(K::Probe) << int(F::NoAnswer) << QStringList{"finished:0"};
}

void TestSerialLineSpeed::cancelSendsNothingMore()
{
    QFETCH(int, command);
    QFETCH(int, kind);
    QFETCH(int, fault);
    QFETCH(QStringList, log);
    setPlcFirmwareVersion(0x1048);
    m_plc->failNext(K(kind), F(fault), 10);
    QSerialPortThread t;
    DownloadList down;
    down.texts = {"program"};
    down.blocks = {framedPart(3000)};
    down.codes = {0x7B};
    t.setDownloadList(down);
    m_plc->onLog = [kind](const PlcSimulator::LogEntry &e) {
        if (e.fromPc && e.kind == K(kind))
            QSerialPortThread::sharedState().busy = false; // the owner's cancel
    };
    QCOMPARE(runRecorded(m_log, t, command), log);
    // The relay hands on what the link wrote after the cancel; give it time to arrive.
    QTest::qWait(300);
    m_plc->onLog = nullptr;
    const QVector<PlcSimulator::LogEntry> frames = m_plc->log();
    QVERIFY(!frames.isEmpty());
    int fromPc = 0;
    for (const PlcSimulator::LogEntry &e : frames)
        fromPc += e.fromPc ? 1 : 0;
    QCOMPARE(m_plc->count(K(kind)), 1);
    // The cancelling frame is the last the PC sent.
    int lastFromPc = -1;
    for (int i = 0; i < frames.size(); ++i) {
        if (frames[i].fromPc)
            lastFromPc = i;
    }
    QCOMPARE(frames[lastFromPc].kind, K(kind));
    QVERIFY(fromPc >= 1);
    QVERIFY(!QSerialPortThread::linkBusy());
}

QTEST_GUILESS_MAIN(TestSerialLineSpeed)
#include "tst_seriallinespeed.moc"
