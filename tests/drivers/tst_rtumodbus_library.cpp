// librtumodbus.so loaded the way an operator-panel runtime loads it, talking to a real
// Modbus RTU slave: libmodbus in the modbus_rtu_slave program on one end of a socat pty
// pair, the harness on the other end. Reads of all four tables, writes read back, an
// unmapped register, a wrong station, a broadcast, the list and mirror entries called
// from other threads while the loop runs, and every frame decoded by tshark's Modbus RTU
// dissector with its CRC checked.
#include "DriverHarness.h"
#include "ModbusTestSlave.h"
#include "PcapWriter.h"
#include "PtyPair.h"
#include "SerialLine.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

constexpr int Station = 2;
constexpr quint16 PcapPort = 5020;

// Register r of the register types is named by its byte offset 2r.
QString offset(int r)
{
    return QString::number(2 * r);
}

// Bit b of the bit types: "b / 8.b % 8".
QString bitText(int b)
{
    return QStringLiteral("%1.%2").arg(b / 8).arg(b % 8);
}

QByteArray bits(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(char(v));
    return b;
}

QByteArray words(std::initializer_list<quint16> values)
{
    QByteArray b;
    for (quint16 v : values) {
        b.append(char(v & 0xFF));
        b.append(char(v >> 8));
    }
    return b;
}

} // namespace

class TestRtuModbusLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void exportsOnly();
    void readsOfAllFourTables();
    void writesReadBack();
    void unmappedRegisterIsAnException();
    void wrongStationIsSilent();
    void broadcastWriteIsAppliedUnanswered();
    void writerThreadWhileLoopRuns();
    void framesDecodeInTshark();

private:
    DriverHarness::Exchange run()
    {
        const DriverHarness::Exchange x =
            h->runOnce([this](const QByteArray& f, int replyLength) { return line.exchange(f, replyLength); });
        if (x.sent)
            exchanges.append(x);
        return x;
    }
    // Runs the loop for n requests, or until it falls idle (nothing built twice in a
    // row); the statuses.
    QList<int> runFrames(int n = 1000)
    {
        QList<int> statuses;
        for (int idle = 0; statuses.size() < n && idle < 2;) {
            const DriverHarness::Exchange x = run();
            idle = x.sent ? 0 : idle + 1;
            if (x.sent)
                statuses.append(x.status);
        }
        return statuses;
    }
    RW_VAR once(int regType, const QString& text, int length, int id1)
    {
        RW_VAR v;
        v.id0 = 1;
        v.id1 = id1;
        v.regType = regType;
        v.addressText = text;
        v.length = length;
        v.link = h->info.localLink;
        return v;
    }

    PtyPair pty;
    QProcess slave;
    SerialLine line;
    std::unique_ptr<DriverHarness> h;
    QList<DriverHarness::Exchange> exchanges;
};

void TestRtuModbusLibrary::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
        QSKIP("socat is not installed");
    QVERIFY(pty.start());
    slave.start(DriverHarness::libraryPath(QStringLiteral("modbus_rtu_slave")), {pty.plcEnd(), QString::number(Station)});
    QVERIFY2(slave.waitForStarted(5000), qPrintable(slave.errorString()));
    while (!slave.canReadLine())
        QVERIFY2(slave.waitForReadyRead(5000), qPrintable(QString::fromLocal8Bit(slave.readAllStandardError())));
    QCOMPARE(slave.readLine().trimmed(), QByteArray("ready"));
    QString error;
    QVERIFY2(line.open(pty.pcEnd(), &error), qPrintable(error));

    h = std::make_unique<DriverHarness>(DriverHarness::libraryPath(QStringLiteral("librtumodbus.so")));
    QVERIFY2(h->load(false, &error), qPrintable(error));
    h->setUp();
}

void TestRtuModbusLibrary::cleanupTestCase()
{
    if (slave.state() != QProcess::NotRunning) {
        slave.terminate();
        if (!slave.waitForFinished(3000)) {
            slave.kill();
            slave.waitForFinished(3000);
        }
    }
}

void TestRtuModbusLibrary::exportsOnly()
{
    QString error;
    const QStringList names = DriverHarness::definedDynamicSymbols(h->library.fileName(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(names, DriverHarness::entryPoints());
    QCOMPARE(h->QueryFinishFlag(), 1);
    QCOMPARE(h->PLCAddressChangeIntef(1, QStringLiteral("1.2")), 10);
    QCOMPARE(h->PLCAddressChangeIntef(0, QStringLiteral("1")), -1);
    QCOMPARE(h->info.handshakeNeeded, 0);
}

// Discrete inputs, coils (below and from 3000), input registers, holding registers
// (below and from 3000): one cyclic block each, the mirror as the slave's table holds.
void TestRtuModbusLibrary::readsOfAllFourTables()
{
    using namespace modbustest;
    h->addHostVar(0, bitText(0), 12);
    h->addHostVar(1, bitText(8), 5);
    h->addHostVar(2, bitText(3), 4);
    h->addHostVar(3, offset(40), 3);
    h->addHostVar(4, offset(200), 2);
    h->addHostVar(5, offset(990), 3);
    QCOMPARE(h->ReCreatReadVarList(&h->hostVars), 6);
    QCOMPARE(runFrames(6), QList<int>(6, 1));
    QCOMPARE(h->mirror(0, bitText(0), 12), bits({0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
    QCOMPARE(h->mirror(1, bitText(8), 5), bits({0, 1, 0, 0, 1}));
    QCOMPARE(h->mirror(2, bitText(3), 4), bits({1, 0, 0, 1}));     // coils 3003-3006
    QCOMPARE(h->mirror(3, offset(40), 3), words({inputRegister(40), inputRegister(41), inputRegister(42)}));
    QCOMPARE(h->mirror(4, offset(200), 2), words({holdingRegister(200), holdingRegister(201)}));
    QCOMPARE(h->mirror(5, offset(990), 3),
             words({holdingRegister(3990), holdingRegister(3991), holdingRegister(3992)}));
}

// Writes reach the slave: the mirror is cleared (mirror-only writes), and one-shot reads
// bring the written values back from the slave.
void TestRtuModbusLibrary::writesReadBack()
{
    h->clearHostVars();
    h->ReCreatReadVarList(&h->hostVars);
    QCOMPARE(h->SetRegisterData("c", 1, bitText(100), 0, bits({1, 1, 0}), 3, 0, 0), 3);
    QCOMPARE(h->SetRegisterData("u", 2, bitText(6), 0, bits({0}), 1, 0, 0), 4);
    QCOMPARE(h->SetRegisterData("h", 4, offset(10), 0, words({0x1111}), 1, 0, 0), 5);
    QCOMPARE(h->SetRegisterData("h", 5, offset(50), 0, words({0xAAAA, 0xBBBB, 0xCCCC}), 3, 0, 0), 6);
    QCOMPARE(runFrames(), QList<int>(6, 1));

    h->info.writeMode = 0;
    h->SetRegisterData("c", 1, bitText(100), 0, bits({0, 0, 1}), 3, 0, 0);
    h->SetRegisterData("u", 2, bitText(6), 0, bits({1}), 1, 0, 0);
    h->SetRegisterData("h", 4, offset(10), 0, words({0}), 1, 0, 0);
    h->SetRegisterData("h", 5, offset(50), 0, words({0, 0, 0}), 3, 0, 0);
    h->info.writeMode = 2;
    RW_VAR reads[] = {once(1, bitText(100), 3, 1), once(2, bitText(6), 1, 2), once(4, offset(10), 1, 3),
                      once(5, offset(50), 3, 4)};
    for (RW_VAR& r : reads)
        QVERIFY(h->AddListOnceReadVar(&r, 0) > 0);
    DriverHarness::clearCallbacks();
    QCOMPARE(runFrames(), QList<int>(4, 1));
    QCOMPARE(DriverHarness::callbacks().size(), 4);
    QCOMPARE(h->mirror(1, bitText(100), 3), bits({1, 1, 0}));
    QCOMPARE(h->mirror(2, bitText(6), 1), bits({0}));   // coil 3006 was on
    QCOMPARE(h->mirror(4, offset(10), 1), words({0x1111}));
    QCOMPARE(h->mirror(5, offset(50), 3), words({0xAAAA, 0xBBBB, 0xCCCC}));
}

// Input register 100 is not mapped: the slave's exception has the wrong length, 70 + e.
void TestRtuModbusLibrary::unmappedRegisterIsAnException()
{
    h->info.retryLimit = 0;
    DriverHarness::clearCallbacks();
    RW_VAR r = once(3, offset(modbustest::InputRegisters), 1, 7);
    r.id0 = 4;
    QCOMPARE(h->AddListOnceReadVar(&r, 0), 1);
    const DriverHarness::Exchange x = run();
    QCOMPARE(x.reply.value_or(QByteArray()).size(), 5);
    QCOMPARE(x.reply->at(1), '\x84');
    QCOMPARE(x.status, 75);
    QCOMPARE(DriverHarness::callbacks(), (QList<DriverHarness::CallbackCall>{{1234, 4, 7, 2}}));
    h->info.retryLimit = 2;
}

// A request to another station goes unanswered: 40 + e; the slave goes on answering its
// own.
void TestRtuModbusLibrary::wrongStationIsSilent()
{
    h->info.multiStation = 1;
    h->info.retryLimit = 0;
    RW_VAR r = once(4, offset(0), 1, 8);
    r.station = Station + 1;
    QCOMPARE(h->AddListOnceReadVar(&r, 0), 1);
    const DriverHarness::Exchange x = run();
    QVERIFY(!x.reply);
    QCOMPARE(x.status, 42);
    RW_VAR good = once(4, offset(0), 1, 9);
    good.station = Station;
    QCOMPARE(h->AddListOnceReadVar(&good, 0), 1);
    QCOMPARE(run().status, 1);
    h->info.retryLimit = 2;
}

// Station 0: the slave obeys the write and answers nothing; the driver expects nothing.
void TestRtuModbusLibrary::broadcastWriteIsAppliedUnanswered()
{
    QCOMPARE(h->SetRegisterData("b", 4, offset(77), 0, words({0x7777}), 1, 0, 0), 1);
    const DriverHarness::Exchange x = run();
    QCOMPARE(x.request.at(0), '\0');
    QVERIFY(!x.reply);
    QCOMPARE(x.status, 1);
    RW_VAR r = once(4, offset(77), 1, 10);
    r.station = Station;
    QCOMPARE(h->AddListOnceReadVar(&r, 0), 1);
    QCOMPARE(run().status, 1);
    QByteArray out;
    QCOMPARE(h->GetRegisterData(0, 4, offset(77), Station, &out, 1), 1);
    QCOMPARE(out, words({0x7777}));
    h->info.multiStation = 0;
}

void TestRtuModbusLibrary::writerThreadWhileLoopRuns()
{
    h->clearHostVars();
    for (int i = 0; i < 10; ++i)
        h->addHostVar(4, offset(20 * i), 4);
    h->addHostVar(1, bitText(50), 40);
    QVERIFY(h->ReCreatReadVarList(&h->hostVars) > 0);
    const int before = int(exchanges.size());
    int lastValue = -1;
    const DriverHarness::Load load{5, offset(10), 1, bitText(3), 3, offset(8)};
    const int failed = h->runUnderLoad(
        load, [this](const QByteArray& f, int replyLength) { return line.exchange(f, replyLength); }, 600,
        &lastValue);
    QCOMPARE(failed, 0);
    QCOMPARE(h->mirror(5, offset(10), 1), QByteArray(1, char(lastValue)) + '\x01');
    h->clearHostVars();
    h->ReCreatReadVarList(&h->hostVars);
    RW_VAR r = once(5, offset(10), 1, 11);
    h->AddListOnceReadVar(&r, 0);
    h->info.writeMode = 0;
    h->SetRegisterData("x", 5, offset(10), 0, words({0}), 1, 0, 0);
    h->info.writeMode = 2;
    QCOMPARE(runFrames(), QList<int>{1});
    QCOMPARE(h->mirror(5, offset(10), 1), QByteArray(1, char(lastValue)) + '\x01');
    QVERIFY(exchanges.size() > before);
}

// Every frame of the run, as UDP datagrams to the dissector's port: none malformed, each
// with a good CRC, station and function as sent.
void TestRtuModbusLibrary::framesDecodeInTshark()
{
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    if (tshark.isEmpty())
        QSKIP("tshark is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pcap = dir.filePath(QStringLiteral("rtumodbus.pcap"));
    QVERIFY(writeExchangePcap(pcap, exchanges, PcapTransport::Udp, PcapPort));
    auto runTshark = [&](const QStringList& extra) {
        QProcess p;
        p.start(tshark, QStringList{QStringLiteral("-n"), QStringLiteral("-r"), pcap, QStringLiteral("-o"),
                                    QStringLiteral("mbrtu.udp.port:%1").arg(PcapPort), QStringLiteral("-o"),
                                    QStringLiteral("mbrtu.crc_verification:TRUE")}
                    + extra);
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString malformed = runTshark({QStringLiteral("-Y"), QStringLiteral("_ws.malformed || mbrtu.crc16.status != 1")});
    QVERIFY2(malformed.trimmed().isEmpty(), qPrintable(malformed));

    const QStringList lines = runTshark({QStringLiteral("-T"), QStringLiteral("fields"), QStringLiteral("-E"),
                                         QStringLiteral("separator=|"), QStringLiteral("-e"),
                                         QStringLiteral("mbrtu.unit_id"), QStringLiteral("-e"),
                                         QStringLiteral("modbus.func_code"), QStringLiteral("-e"),
                                         QStringLiteral("mbrtu.crc16.status")})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList expected;
    // An exception answer shows its function without the exception bit.
    for (const DriverHarness::Exchange& x : exchanges) {
        expected << QStringLiteral("%1|%2|1").arg(quint8(x.request.at(0))).arg(quint8(x.request.at(1)));
        if (x.reply && !x.reply->isEmpty())
            expected << QStringLiteral("%1|%2|1").arg(quint8(x.reply->at(0))).arg(quint8(x.reply->at(1)) & 0x7F);
    }
    QVERIFY(expected.size() > 30);
    QCOMPARE(lines, expected);
}

QTEST_GUILESS_MAIN(TestRtuModbusLibrary)
#include "tst_rtumodbus_library.moc"
