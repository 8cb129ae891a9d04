// libkvnano.so loaded the way an operator-panel runtime loads it: its thirteen entry
// points and nothing else, the link start and the communication loop over a pty pair
// against a fake KV PLC on the other end (reads, writes, a one-shot read, the link start
// again after silence), and the list and mirror entries called from other threads while
// the loop runs.
#include "DriverHarness.h"
#include "FakeKvPlc.h"
#include "PtyPair.h"
#include "SerialLine.h"
#include "SerialPeer.h"

#include <QtTest>

// QtTest runs these slots in the order they are declared, and they share one loaded library and
// one line. So exportsOnly sees handshakeNeeded still 1 before any exchange, and
// cycleOverTheLine's first pass is the link start.
class TestKvNanoLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsOnly();
    void cycleOverTheLine();
    void writerThreadWhileLoopRuns();

private:
    // Each call is one pass of the library's loop. line.exchange carries the frame over the pty,
    // and the result holds the request, the reply if one came, and the status.
    DriverHarness::Exchange run()
    {
        return h->runOnce([this](const QByteArray& f, int n) { return line.exchange(f, n); });
    }
    // The peer answers frames through plc.respond on its own thread, so every read or write of plc
    // from the test goes under peer.mutex.
    quint64 plcValue(const QByteArray& dev, int address)
    {
        QMutexLocker lock(&peer.mutex);
        return plc.at(dev, address);
    }
    void setPlcValue(const QByteArray& dev, int address, quint64 v)
    {
        QMutexLocker lock(&peer.mutex);
        plc.at(dev, address) = v;
    }

    // Members are destroyed in reverse order of declaration: h goes first, and plc outlives peer,
    // whose responder refers to it.
    PtyPair pty;
    FakeKvPlc plc;
    SerialPeer peer;
    SerialLine line;
    std::unique_ptr<DriverHarness> h;
};

void TestKvNanoLibrary::initTestCase()
{
    // QSKIP in initTestCase skips every slot of the class, not just this one.
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
        QSKIP("socat is not installed");
    QVERIFY(pty.start());
    // A line ends with CR; the LF behind a link start is taken alone and not answered.
    QVERIFY(peer.start(pty.plcEnd(), [](const QByteArray& p) { return p.startsWith('\n') ? 1 : int(p.indexOf('\r')) + 1; },
                       [this](const QByteArray& f) { return plc.respond(f); }));
    QString error;
    QVERIFY2(line.open(pty.pcEnd(), &error), qPrintable(error));
    line.firstByteMs = 400;
    h = std::make_unique<DriverHarness>(DriverHarness::libraryPath(QStringLiteral("libkvnano.so")));
    QVERIFY2(h->load(false, &error), qPrintable(error));
    h->setUp();
}

void TestKvNanoLibrary::exportsOnly()
{
    QString error;
    // QCOMPARE on string lists also checks order, so the library defines exactly the entry points,
    // listed the same way.
    const QStringList names = DriverHarness::definedDynamicSymbols(h->library.fileName(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(names, DriverHarness::entryPoints());
    QCOMPARE(h->QueryFinishFlag(), 1);
    // A relay text is the channel followed by two bit digits: "1203" is channel 12, bit 3, so 12 *
    // 16 + 3 = 195.
    QCOMPARE(h->PLCAddressChangeIntef(0, QStringLiteral("1203")), 195);
    QCOMPARE(h->PLCAddressChangeIntef(9, QStringLiteral("1A0")), 0x1A0);
    QCOMPARE(h->info.handshakeNeeded, 1);
}

void TestKvNanoLibrary::cycleOverTheLine()
{
    setPlcValue("DM", 100, 1234);
    setPlcValue("DM", 101, 65535);
    // Relay 195 is 1203, the last of the four bits read from 1200, so the reply ends "0 0 0 1".
    setPlcValue("R", 195, 1);
    setPlcValue("TS", 5, 4000000000u);
    h->addHostVar(8, QStringLiteral("100"), 2);
    h->addHostVar(0, QStringLiteral("1200"), 4);
    h->addHostVar(13, QStringLiteral("5"), 2);
    QCOMPARE(h->ReCreatReadVarList(&h->hostVars), 0);
    DriverHarness::Exchange x = run();
    QCOMPARE(x.request, QByteArray("CR\r\n"));
    QCOMPARE(x.status, 1);
    x = run();
    QCOMPARE(x.request, QByteArray("RDS R01200 004\r"));
    QCOMPARE(x.reply.value_or(QByteArray()), QByteArray("0 0 0 1\r\n"));
    QCOMPARE(run().status, 1);
    QCOMPARE(run().status, 1);
    QCOMPARE(run().status, 1);
    QCOMPARE(h->info.scanComplete, 1);
    // Words land low byte first: 1234 = 0x04D2 gives d2 04, and 65535 gives ff ff. The timer value
    // 4000000000 = 0xEE6B2800 fills two words as 00 28 6b ee.
    QCOMPARE(h->mirror(8, QStringLiteral("100"), 2), QByteArray::fromHex("d204ffff"));
    // Each bit of the relay variable takes one byte of the mirror.
    QCOMPARE(h->mirror(0, QStringLiteral("1200"), 4), QByteArray::fromHex("00000001"));
    QCOMPARE(h->mirror(13, QStringLiteral("5"), 2), QByteArray::fromHex("00286bee"));

    // A word, a bit and a 32-bit value.
    QCOMPARE(h->SetRegisterData(QStringLiteral("w"), 18, QStringLiteral("5"), 0, QByteArray::fromHex("cdab"), 1, 0, 0), 1);
    // The return values rise 1, 2, 3 with each queued write, and the loop below expects the frames
    // in that order.
    QCOMPARE(h->SetRegisterData(QStringLiteral("b"), 5, QStringLiteral("2F"), 0, QByteArray(1, '\x01'), 1, 0, 0), 2);
    QCOMPARE(h->SetRegisterData(QStringLiteral("v"), 14, QStringLiteral("3"), 0, QByteArray::fromHex("78563412"), 2, 0, 0), 3);
    // The written values go out in decimal: 0xABCD is 43981 and 0x12345678 is 305419896, padded to
    // ten digits.
    for (const char* line : {"WRS CM00005.U 001 43981\r", "WRS VB002F 1 1\r", "WRS CC003.D 01 0305419896\r"}) {
        x = run();
        QCOMPARE(x.request, QByteArray(line));
        QCOMPARE(x.status, 1);
    }
    QCOMPARE(plcValue("CM", 5), quint64(0xABCD));
    QCOMPARE(plcValue("VB", 0x2F), quint64(1));
    QCOMPARE(plcValue("CC", 3), quint64(0x12345678));

    // A one-shot read reports through the callback.
    DriverHarness::clearCallbacks();
    RW_VAR once;
    once.id0 = 3;
    once.id1 = 30;
    once.regType = 8;
    once.addressText = QStringLiteral("101");
    once.length = 1;
    once.link = 1;
    QCOMPARE(h->AddListOnceReadVar(&once, 0), 1);
    QCOMPARE(run().status, 1);
    QCOMPARE(DriverHarness::callbacks(), (QList<DriverHarness::CallbackCall>{{1234, 3, 30, 1}}));

    // Silence: two resends, the error status, then the link start again and again.
    {
        QMutexLocker lock(&peer.mutex);
        plc.silent = true;
    }
    // Statuses 0, 0 and then 41 mark the two resends and the error. After that, each pass retries
    // the link start with status 201 until the PLC answers.
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 41);
    x = run();
    QCOMPARE(x.request, QByteArray("CR\r\n"));
    QCOMPARE(x.status, 201);
    QCOMPARE(run().status, 201);
    {
        QMutexLocker lock(&peer.mutex);
        plc.silent = false;
    }
    QCOMPARE(run().status, 1);
    QCOMPARE(h->info.handshakeNeeded, 0);
    // Once the link start is answered, the cyclic reads resume.
    QVERIFY(run().request.startsWith("RDS "));
}

void TestKvNanoLibrary::writerThreadWhileLoopRuns()
{
    // The list from cycleOverTheLine is dropped first, so only these 21 variables are cyclic while
    // the writer thread runs.
    h->clearHostVars();
    for (int i = 0; i < 20; ++i)
        h->addHostVar(8, QString::number(10 * i), 4);
    h->addHostVar(2, QStringLiteral("500"), 40);
    QCOMPARE(h->ReCreatReadVarList(&h->hostVars), 0);
    int lastValue = -1;
    const DriverHarness::Load load{10, QStringLiteral("10"), 2, QStringLiteral("703"), 8, QStringLiteral("8")};
    const int failed = h->runUnderLoad(
        load, [this](const QByteArray& f, int n) { return line.exchange(f, n); }, 1500, &lastValue);
    QCOMPARE(failed, 0);
    // The writer thread's last value sits in the low byte with 0x100 above it. For example, a
    // lastValue of 0x2A leaves 0x12A at TM 10 and the mirror bytes 2a 01.
    QCOMPARE(int(plcValue("TM", 10)), 0x100 | lastValue);
    QCOMPARE(h->mirror(10, QStringLiteral("10"), 1), QByteArray(1, char(lastValue)) + '\x01');
}

QTEST_GUILESS_MAIN(TestKvNanoLibrary)
#include "tst_kvnano_library.moc"
