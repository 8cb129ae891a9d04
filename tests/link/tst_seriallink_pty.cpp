// The serial link thread over real pseudo terminals (socat): the simulator served on the other
// end, edges of the serial link over the line, the register protocol against a libmodbus RTU
// server (a third party checking CRC and framing), and the plcsim executable.
#include <QtTest>

#include <modbus/modbus.h>
#include <poll.h>

#include <atomic>
#include <thread>

#include "LinkTestHelpers.h"
#include "PtyPair.h"
#include "SimServers.h"
#include "link/LinkGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/SerialPortIo.h"
#include "link/UpDownComm.h"
#include "linktest_ops.h"

using K = PlcSimulator::FrameKind;

namespace {

// A Modbus RTU slave (station 1) from libmodbus on one end of a pty pair.
class ModbusRtuServer
{
public:
    // Stops first, so the serving thread is joined before the libmodbus context and mapping it
    // uses are freed.
    ~ModbusRtuServer() { stop(); }
    bool start(const QString &device)
    {
        // The device is opened as RTU at 9600 baud, no parity, 8 data bits and 1 stop bit, and the
        // slave address is set to 1. If any of these steps fails, start returns false before the
        // thread exists, and the destructor's stop frees whatever context was made.
        m_ctx = modbus_new_rtu(device.toLocal8Bit().constData(), 9600, 'N', 8, 1);
        if (!m_ctx || modbus_set_slave(m_ctx, 1) != 0 || modbus_connect(m_ctx) != 0)
            return false;
        // 65535 coils and 65535 holding registers, with no discrete inputs or input registers. The
        // high test addresses such as 40300 and 38175 therefore index inside the tables.
        m_map = modbus_mapping_new(65535, 0, 65535, 0);
        // The serving thread starts only after modbus_connect succeeded, so serve always has an
        // open descriptor to poll.
        m_thread = std::thread([this] { serve(); });
        return m_map != nullptr;
    }
    void stop()
    {
        // The flag is raised before the join, so serve leaves its loop within one 50 ms poll. Only
        // after the join are the mapping and context freed.
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        if (m_map)
            modbus_mapping_free(m_map);
        if (m_ctx) {
            modbus_close(m_ctx);
            modbus_free(m_ctx);
        }
        // Both pointers are nulled so a second stop is harmless. registerProtocolAgainstLibmodbus
        // calls stop itself, and the destructor calls it again.
        m_map = nullptr;
        m_ctx = nullptr;
    }
    modbus_mapping_t *map() { return m_map; }

private:
    // The 50 ms poll timeout means m_stop is looked at at least that often. modbus_receive is
    // tried only once the descriptor is readable.
    void serve()
    {
        uint8_t query[MODBUS_RTU_MAX_ADU_LENGTH];
        while (!m_stop) {
            pollfd p{modbus_get_socket(m_ctx), POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            // A non-positive result gets no reply, and the loop goes back to polling.
            const int n = modbus_receive(m_ctx, query);
            if (n > 0)
                modbus_reply(m_ctx, query, n, m_map);
        }
    }
    modbus_t *m_ctx = nullptr;
    modbus_mapping_t *m_map = nullptr;
    // Atomic because the test thread writes it while the serving thread reads it.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace

// QtTest calls init before every test function, so each test meets a fresh simulator, fresh link
// globals and COM1 as the only mapping.
class TestSerialLinkPty : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void transfersAndMonitoring();
    void edgesOverTheLine_data();
    void edgesOverTheLine();
    void registerProtocolAgainstLibmodbus();
    void plcsimExecutable();

private:
    QStringList run(QSerialPortThread &t, int command);

    // Installed as the global clock in initTestCase and uninstalled in cleanupTestCase.
    CappedClock m_clock{10};
    // One pair for the whole case: the simulator serves plcEnd, and COM1 is mapped to pcEnd.
    PtyPair m_pty;
    PlcSimulator *m_plc = nullptr;
    SimPtyServer *m_server = nullptr;
    SignalLog m_log;
};

void TestSerialLinkPty::initTestCase()
{
    qputenv(kSerialMapVariable, "*="); // no real serial port of this machine is ever opened
    UpDownComm::initDownloadPartNames();
    Clock::install(&m_clock);
    QVERIFY2(m_pty.start(), "socat could not make a pty pair");
}

void TestSerialLinkPty::init()
{
    // The server was built over the simulator, so it is deleted first. On the first call both
    // pointers are null and delete does nothing.
    delete m_server;
    delete m_plc;
    m_plc = new PlcSimulator;
    m_server = new SimPtyServer(*m_plc);
    QVERIFY(m_server->start(m_pty.plcEnd()));
    // Clearing first drops the COM2 and COM3 mappings that other tests add, so only COM1 reaches
    // the shared pty.
    clearSerialDeviceMappings();
    setSerialDeviceMapping("COM1", m_pty.pcEnd());
    // Baud index 5 and a 30 ms timeout are the settings every test starts from. edgesOverTheLine
    // changes only the baud index.
    resetLinkGlobals();
    SerialSettings s;
    s.baudIndex = 5;
    s.timeoutMs = 30;
    setSerialSettings(s);
    QSerialPortThread::sharedState().reset();
}

void TestSerialLinkPty::cleanupTestCase()
{
    delete m_server;
    delete m_plc;
    m_server = nullptr;
    m_plc = nullptr;
    clearSerialDeviceMappings();
    Clock::install(nullptr);
}

QStringList TestSerialLinkPty::run(QSerialPortThread &t, int command) { return runRecorded(m_log, t, command); }

void TestSerialLinkPty::transfersAndMonitoring()
{
    QSerialPortThread t;
    // Command 1 reports the password state and success. Afterwards the global firmware version is
    // the simulator's 0x1048.
    QCOMPARE(run(t, 1), QStringList({"existPassWord(9)", "message:success"}));
    QCOMPARE(plcFirmwareVersion(), 0x1048u);

    DownloadList down;
    down.texts = {"program", "comments"};
    // Two parts of different sizes are checked on the simulator side, byte for byte, under their
    // codes 0x7B and 0x7E.
    down.blocks = {framedPart(2996), framedPart(60)};
    down.codes = {0x7B, 0x7E};
    t.setDownloadList(down);
    QStringList log = run(t, 123);
    QCOMPARE(log.mid(log.size() - 2), QStringList({"message:DS", "finished:1"}));
    QCOMPARE(m_plc->downloadedParts().value(0x7B), down.blocks[0]);
    QCOMPARE(m_plc->downloadedParts().value(0x7E), down.blocks[1]);

    QByteArray program;
    // Values wrap modulo 256, so the 300 bytes are not uniform. For example, i = 52 gives 260,
    // which is stored as 4.
    for (int i = 0; i < 300; ++i)
        program.append(char(i * 5));
    m_plc->uploadParts.insert(0x76, program);
    UploadList up;
    up.texts = {"program"};
    up.codes = {0x76};
    // The list is passed by pointer; the uploaded bytes land in up.blocks.
    t.setUploadList(&up);
    log = run(t, 118);
    QCOMPARE(log.last(), QString("finished:1"));
    QCOMPARE(up.blocks.value(0), program);

    // Only Y2 is set among Y0 to Y7, so the group entry is expected as {0, 4}, high byte first.
    // D50 likewise reads back as {0x50, 0x50}.
    m_plc->setWord(REG_D, 50, 0x5050);
    m_plc->setBit(REG_Y, 2, true);
    QSerialPortThread::setMonitorList({op(REG_D, 50), bitOp(REG_Y, 2), knOp(REG_Y, 0, 8)});
    // A two-byte write of word 9 to D51 is queued. It is checked only after the thread has
    // stopped, which guarantees the write went out.
    t.queueWrite(op(REG_D, 51, 2, {0, 9}));
    t.setCommand(4);
    t.start();
    // The third monitor entry is awaited for up to 20 s before the other two are read.
    QTRY_COMPARE_WITH_TIMEOUT(QSerialPortThread::monitorList().value(2).vecValue, QVector<quint8>({0, 4}), 20000);
    QCOMPARE(QSerialPortThread::monitorList().value(0).vecValue, QVector<quint8>({0x50, 0x50}));
    QCOMPARE(QSerialPortThread::monitorList().value(1).vecValue, QVector<quint8>({1}));
    // The loop is stopped and joined before the simulator's D51 is read.
    t.setRunning(false);
    QVERIFY(t.wait(20000));
    QCOMPARE(m_plc->word(REG_D, 51), quint16(9));
}

void TestSerialLinkPty::edgesOverTheLine_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("knobs");
    QTest::addColumn<uint>("firmware");
    QTest::addColumn<int>("baudIndex");
    QTest::addColumn<QStringList>("tail");
    // Baud index 6 fails before anything reaches the line; the test checks that no Probe frame
    // arrived.
    QTest::newRow("baud index 6") << 1 << "" << 0u << 6 << QStringList{"message:通信失败！请检查参数", "finished:0"};
    // With firmware 0x1047, framedPart(96) goes out as 100 bytes, reported in two steps at 64 and
    // 100.
    QTest::newRow("100 bytes in 64-byte blocks") << 123 << "" << 0x1047u << 5 << QStringList{"progress:64", "progress:100", "message:下载数据成功！", "message:DS", "finished:1"};
    QTest::newRow("block asked again five times") << 123 << "fail:DataBlock:AskAgain:5" << 0x1048u << 5 << QStringList{"message:下载数据失败！", "finished:1"};
    QTest::newRow("start refused for size") << 123 << "startResult=7B:16" << 0x1048u << 5 << QStringList{"message:梯形图程序下载失败,大小超出限制", "finished:1"};
    QTest::newRow("upload block silent three times") << 118 << "fail:UploadRequest:NoAnswer:3" << 0x1048u << 5 << QStringList{"message:上载文件失败！", "finished:0"};
    // Firmware 0x548 and above monitors through group reads, and below that through register
    // reads. This matches the count checked at the end of the test.
    QTest::newRow("four silent group reads") << 4 << "fail:GroupRead:NoAnswer:4" << 0x548u << 5 << QStringList{"message:通信中断！"};
    QTest::newRow("seven silent register reads") << 4 << "fail:RegisterRead:NoAnswer:7" << 0x547u << 5 << QStringList{"message:通信中断！"};
}

void TestSerialLinkPty::edgesOverTheLine()
{
    QFETCH(int, command);
    QFETCH(QString, knobs);
    QFETCH(uint, firmware);
    QFETCH(int, baudIndex);
    QFETCH(QStringList, tail);
    // Knobs and firmware are applied before the thread exists, so they hold from its first frame.
    applyKnobs(*m_plc, knobs);
    setPlcFirmwareVersion(firmware);
    SerialSettings s = serialSettings();
    s.baudIndex = quint8(baudIndex);
    setSerialSettings(s);
    QSerialPortThread t;
    DownloadList down;
    down.texts = {"program"};
    down.blocks = {framedPart(96)};
    down.codes = {0x7B};
    t.setDownloadList(down);
    m_plc->uploadParts.insert(0x76, QByteArray(100, 'u'));
    UploadList up;
    up.texts = {"program"};
    up.codes = {0x76};
    t.setUploadList(&up);
    QSerialPortThread::setMonitorList({op(REG_D, 0)});
    const QStringList log = run(t, command);
    QCOMPARE(log.mid(log.size() - tail.size()), tail);
    // With baud index 6, no Probe may have reached the simulator.
    if (baudIndex == 6)
        QCOMPARE(m_plc->count(K::Probe), 0);
    if (firmware == 0x1047u) {
        const QVector<PlcSimulator::LogEntry> blocks = m_plc->requests(K::DataBlock);
        // Two DataBlock requests were made, the first 70 bytes long. Bytes 1 to 4 of the first
        // WordCommand spell "DOWN".
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0].bytes.size(), 70);
        QCOMPARE(m_plc->requests(K::WordCommand).value(0).bytes.mid(1, 4), QByteArray("DOWN"));
    }
    // The link gives up after its last silent read, which the simulator's own thread may not have
    // taken off the line yet on a loaded machine: wait for it rather than count too early.
    if (command == 4)
        QTRY_COMPARE_WITH_TIMEOUT(m_plc->count(firmware < 0x548 ? K::RegisterRead : K::GroupRead), firmware < 0x548 ? 7 : 4, 5000);
}

void TestSerialLinkPty::registerProtocolAgainstLibmodbus()
{
    // A second pty pair, served by libmodbus instead of the simulator, is reached through COM2
    // with portIndex 1.
    PtyPair line;
    QVERIFY(line.start());
    ModbusRtuServer server;
    QVERIFY(server.start(line.plcEnd()));
    setSerialDeviceMapping("COM2", line.pcEnd());
    SerialSettings s = serialSettings();
    s.portIndex = 1;
    s.baudIndex = 1;
    setSerialSettings(s);
    setPlcFirmwareVersion(0x500);

    modbus_mapping_t *map = server.map();
    // The expected values give the mapping: Dn is holding register 40000+n and Mn is coil 30000+n.
    // So D100 reads from 40100 and M5 from 30005.
    map->tab_registers[40100] = 0x1234;
    map->tab_registers[40200] = 0x0001;
    map->tab_registers[40201] = 0x0002;
    map->tab_bits[30005] = 1;
    map->tab_bits[38175] = 1; // M8175: running

    QSerialPortThread t;
    // Command 5 reads the running state and reports WORK, since coil 38175 (M8175) is set.
    QCOMPARE(run(t, 5), QStringList{"message:WORK"});

    QSerialPortThread::setMonitorList({op(REG_D, 100), bitOp(REG_M, 5), op(REG_D, 200, 4)});
    t.queueWrite(op(REG_D, 300, 2, {0xAB, 0xCD}));
    t.queueWrite(op(REG_D, 10, 4, {0x00, 0x01, 0x00, 0x02}));
    t.queueWrite(op(REG_M, 7, 1, {1}));
    // Unlike run, this leaves the thread running, so the monitor loop can be awaited and then
    // stopped.
    startRecorded(m_log, t, 4);
    auto value = [](int i) { return QSerialPortThread::monitorList().value(i).vecValue; };
    QTRY_VERIFY_WITH_TIMEOUT(!value(2).isEmpty(), 20000);
    t.setRunning(false);
    QVERIFY(t.wait(20000));
    // The writes went out as functions 6, 0x10 and 5, which the server took.
    QCOMPARE(map->tab_registers[40300], quint16(0xABCD));
    QCOMPARE(map->tab_registers[40010], quint16(0x0001));
    QCOMPARE(map->tab_registers[40011], quint16(0x0002));
    QCOMPARE(int(map->tab_bits[30007]), 1);
    server.stop();
    // The server is stopped first, and the log must be empty: the whole exchange raised no
    // message.
    QVERIFY(m_log.entries().isEmpty());
    // Registers come back high byte first, so 0x1234 reads as {0x12, 0x34}.
    QCOMPARE(value(0), QVector<quint8>({0x12, 0x34}));
    QCOMPARE(value(1), QVector<quint8>({1}));
    QCOMPARE(value(2), QVector<quint8>({0x00, 0x01, 0x00, 0x02}));
}

void TestSerialLinkPty::plcsimExecutable()
{
    PtyPair line;
    QVERIFY(line.start());
    QTemporaryDir dir;
    QFile part(dir.filePath("config.bin"));
    QVERIFY(part.open(QIODevice::WriteOnly));
    // 130 bytes are written, later served as upload part 0x78 through the --upload option.
    part.write(QByteArray(130, 'c'));
    part.close();
    QProcess sim;
    sim.start(qEnvironmentVariable("LADDER_BIN_DIR") + "/plcsim",
              {"--serial", line.plcEnd(), "--firmware", "0x1048", "--station", "2", "--upload",
               "78=" + part.fileName(), "--store", dir.path()});
    // The link is mapped only after plcsim prints "ready", so no frame goes out before the
    // simulator listens.
    QVERIFY(sim.waitForReadyRead(10000));
    QCOMPARE(sim.readLine().trimmed(), QByteArray("ready"));
    setSerialDeviceMapping("COM3", line.pcEnd());
    SerialSettings s = serialSettings();
    s.portIndex = 2;
    setSerialSettings(s);

    QSerialPortThread t;
    QCOMPARE(run(t, 1), QStringList({"existPassWord(9)", "message:success"}));
    // Command 1 also learns the station number, which is 2, given by --station.
    QCOMPARE(t.stationNumber(), 2u);
    DownloadList down;
    down.texts = {"init"};
    down.blocks = {framedPart(1500)};
    down.codes = {0x7C};
    t.setDownloadList(down);
    const QStringList log = run(t, 123);
    QCOMPARE(log.mid(log.size() - 2), QStringList({"message:DS", "finished:1"}));
    UploadList up;
    up.texts = {"config"};
    up.codes = {0x78};
    t.setUploadList(&up);
    QCOMPARE(run(t, 121).last(), QString("finished:1"));
    QCOMPARE(up.blocks.value(0), QByteArray(130, 'c'));
    // After plcsim ends, the downloaded 0x7C part must be found in the --store directory as
    // part_7c.bin.
    sim.terminate();
    QVERIFY(sim.waitForFinished(10000));
    QFile stored(dir.filePath("part_7c.bin"));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), down.blocks[0]);
}

QTEST_GUILESS_MAIN(TestSerialLinkPty)
#include "tst_seriallink_pty.moc"
