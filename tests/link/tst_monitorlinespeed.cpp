// Monitoring at a real line speed: 500 operands read through a relay that hands on each byte
// after its 10 bit times, for a minute, with some answers held back 25 ms (a PLC busy for a
// moment) and some split by a short pause. Every read step must be answered, every frame go to
// the PLC's station, and the values end equal to the simulator's registers. One data row per
// baud rate; CTest runs each row as a test of its own.
#include <QtTest>

#include "CappedClock.h"
#include "LinkTestHelpers.h"
#include "SerialLineRelay.h"
#include "link/LinkGlobals.h"
#include "link/PlcFrames.h"
#include "link/QSerialPortThread.h"
#include "link/SerialPortIo.h"
#include "linktest_ops.h"

using K = PlcSimulator::FrameKind;
using Shape = SerialLineRelay::Shape;

namespace {

constexpr int kRunSeconds = 60;
constexpr quint8 kStation = 7;

// 300 D words, 100 M bits, 64 Y bits and 36 timer values.
QVector<stGraphIOElemVar> fiveHundredOperands()
{
    QVector<stGraphIOElemVar> list;
    for (int i = 0; i < 300; ++i)
        list << op(REG_D, i);
    for (int i = 0; i < 100; ++i)
        list << bitOp(REG_M, i);
    for (int i = 0; i < 64; ++i)
        list << bitOp(REG_Y, i);
    for (int i = 0; i < 36; ++i)
        list << op(REG_TV, i);
    return list;
}

// Registers of generation g: every operand has a value of its own.
void fillRegisters(PlcSimulator &plc, int g)
{
    for (int i = 0; i < 300; ++i)
        plc.setWord(REG_D, i, quint16(1000 * g + i * 7));
    for (int i = 0; i < 100; ++i)
        plc.setBit(REG_M, i, (i + g) % 3 == 0);
    for (int i = 0; i < 64; ++i)
        plc.setBit(REG_Y, i, (i + g) % 2 == 0);
    for (int i = 0; i < 36; ++i)
        plc.setWord(REG_TV, i, quint16(50000 + 100 * g + i));
}

QVector<quint8> expectedValue(const PlcSimulator &plc, const stGraphIOElemVar &o)
{
    if (o.nWidth == 1)
        return {quint8(plc.bit(o.eRegType, o.nAddr) ? 1 : 0)};
    const quint16 w = plc.word(o.eRegType, o.nAddr);
    return {quint8(w >> 8), quint8(w & 0xFF)};
}

} // namespace

class TestMonitorLineSpeed : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        qputenv(kSerialMapVariable, "*="); // no serial port of this machine is ever opened
        Clock::install(&m_clock);
    }
    void cleanupTestCase()
    {
        clearSerialDeviceMappings();
        Clock::install(nullptr);
    }

    void monitorsAMinute_data();
    void monitorsAMinute();

private:
    CappedClock m_clock{10};
};

void TestMonitorLineSpeed::monitorsAMinute_data()
{
    QTest::addColumn<int>("baudIndex");
    QTest::addColumn<int>("baud");
    QTest::newRow("9600") << 1 << 9600;
    QTest::newRow("115200") << 5 << 115200;
}

void TestMonitorLineSpeed::monitorsAMinute()
{
    QFETCH(int, baudIndex);
    QFETCH(int, baud);
    PlcSimulator plc;
    plc.station = kStation;
    plc.firmware = 0x1048;
    fillRegisters(plc, 1);
    RelayedSimLine line;
    QVERIFY2(line.start(plc, baud), "no pseudo terminals for the relayed line");
    clearSerialDeviceMappings();
    setSerialDeviceMapping("COM1", line.pcEnd());
    resetLinkGlobals();
    SerialSettings s;
    s.baudIndex = quint8(baudIndex);
    // The settings dialog's own time-out: silence within an answer longer than this ends it.
    // The relay is a thread of this process that a loaded machine may stall for tens of
    // milliseconds; the link itself waits the same for the first byte at 30 ms (a silent PLC
    // and the default time-out are tst_seriallinespeed's).
    s.timeoutMs = 200;
    setSerialSettings(s);
    QSerialPortThread::sharedState().reset();

    SignalLog log;
    QSerialPortThread t;
    QCOMPARE(runRecorded(log, t, 1), QStringList({"existPassWord(9)", "message:success"}));
    QCOMPARE(t.stationNumber(), quint32(kStation));

    // Every 40th answer comes 25 ms late, every 15th in two pieces 8 ms apart.
    line.relay().setShaper([](int n) {
        Shape shape;
        if (n % 40 == 39)
            shape.holdMs = 25;
        if (n % 15 == 14) {
            shape.splitAt = 5;
            shape.splitPauseMs = 8;
        }
        return shape;
    });
    plc.clearLog();
    const QVector<stGraphIOElemVar> list = fiveHundredOperands();
    QSerialPortThread::setMonitorList(list);
    startRecorded(log, t, 4);
    QTest::qWait(kRunSeconds * 1000 / 2);
    fillRegisters(plc, 2); // the PLC's values change while it is watched
    QTest::qWait(kRunSeconds * 1000 / 2);
    const bool stillRunning = t.isRunning() && QSerialPortThread::linkBusy();
    const LinkSharedState::MonitorReads reads = QSerialPortThread::sharedState().monitorReads();
    t.setRunning(false);
    QVERIFY(t.wait(20000));

    QVERIFY(stillRunning);
    QCOMPARE(log.entries(), QStringList()); // no "通信中断！"
    // Every read step was answered: each sweep of the plan's three requests went through.
    QCOMPARE(reads.failed, quint64(0));
    QVERIFY2(reads.answered >= 3 * 20, qPrintable(QString::number(reads.answered)));
    QVERIFY(line.relay().answers() > 40); // late and split answers were among them
    const QVector<PlcSimulator::LogEntry> requests = plc.requests(K::GroupRead);
    QVERIFY(quint64(requests.size()) >= reads.answered);
    for (const PlcSimulator::LogEntry &e : plc.log()) {
        if (e.fromPc)
            QCOMPARE(quint8(e.bytes.at(0)), kStation);
    }
    const QVector<stGraphIOElemVar> values = QSerialPortThread::monitorList();
    QCOMPARE(values.size(), list.size());
    for (const stGraphIOElemVar &v : values)
        QVERIFY2(v.vecValue == expectedValue(plc, v), qPrintable(QString("kind %1 number %2").arg(v.eRegType).arg(v.nAddr)));
    line.stop();
}

QTEST_GUILESS_MAIN(TestMonitorLineSpeed)
#include "tst_monitorlinespeed.moc"
