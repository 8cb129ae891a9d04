// libfpseries.so loaded the way an operator-panel runtime loads it: its thirteen entry
// points and nothing else, and the communication loop over a serial line (a socat pty)
// to a fake FP-series PLC answering MEWTOCOL-COM: reads, writes, a one-shot read, an
// error reply "!" to a write, a spoiled block check, a reply of another station, and
// the list and mirror entries called from other threads while the loop runs.
#include "DriverHarness.h"
#include "PeerThread.h"
#include "PtyPair.h"
#include "SerialLine.h"

#include <QStandardPaths>
#include <QtTest>

class TestFpSeriesLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsOnly();
    void cycleOverSerialLine();
    void failingReplies_data();
    void failingReplies();
    void writerThreadWhileLoopRuns();

private:
    // One pass of the driver's loop: the frame and wanted reply length go to the serial line,
    // which sends it and waits for that many bytes.
    DriverHarness::Exchange run()
    {
        return h->runOnce([this](const QByteArray& f, int replyLength) { return line.exchange(f, replyLength); });
    }

    // The pty's two ends serve the fake PLC peer and the host line. These members and the loaded
    // library persist across slots, so later slots inherit earlier host variables and fault
    // settings.
    PtyPair pty;
    MewtocolPtyPeer peer;
    SerialLine line;
    std::unique_ptr<DriverHarness> h;
};

void TestFpSeriesLibrary::initTestCase()
{
    // socat provides the pty pair; without it every slot is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
        QSKIP("socat is not installed");
    QVERIFY(pty.start());
    QString error;
    QVERIFY2(peer.start(pty.plcEnd(), &error), qPrintable(error));
    QVERIFY2(line.open(pty.pcEnd(), &error), qPrintable(error));
    line.firstByteMs = 300;     // the time-out the host gives a silent station
    h = std::make_unique<DriverHarness>(DriverHarness::libraryPath(QStringLiteral("libfpseries.so")));
    QVERIFY2(h->load(false, &error), qPrintable(error));
    // Station 1 is set before setUp, so requests open with "%01".
    h->info.defaultStation = 1;
    h->setUp();
}

void TestFpSeriesLibrary::exportsOnly()
{
    QString error;
    // Only the library's defined dynamic symbols are listed, and they must equal the entry point
    // list exactly.
    const QStringList names = DriverHarness::definedDynamicSymbols(h->library.fileName(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(names, DriverHarness::entryPoints());
    // With no handshake the library reports itself finished at once and asks for none.
    QCOMPARE(h->QueryFinishFlag(), 1);
    QCOMPARE(h->PLCAddressChangeIntef(2, QStringLiteral("10F")), 175);
    QCOMPARE(h->PLCAddressChangeIntef(1, QString()), -1);
    QCOMPARE(h->info.handshakeNeeded, 0);
    QCOMPARE(h->info.startState, 0);
}

void TestFpSeriesLibrary::cycleOverSerialLine()
{
    // withPlc applies the lambda to the PLC the peer serves, before any frame goes out.
    peer.withPlc([](FakeMewtocolPlc& plc) {
        plc.word('D', 100) = 0x1234;
        plc.word('D', 101) = 0x5678;
        plc.word('R', 10) = 0x8001;
        plc.word('S', 5) = 300;
    });
    h->addHostVar(10, QStringLiteral("100"), 2);
    h->addHostVar(2, QStringLiteral("10F"), 2);
    h->addHostVar(13, QStringLiteral("5"), 1);
    // Three types give three blocks, served in type order: R contacts, then DT, then SV.
    QCOMPARE(h->ReCreatReadVarList(&h->hostVars), 3);
    DriverHarness::Exchange x = run();
    // Contacts 10F and 110 lie in R words 10 and 11, hence "00100011".
    QCOMPARE(x.request, QByteArray("%01#RCCR0010001106\r"));
    QCOMPARE(x.status, 1);
    x = run();
    // The block check comes from the fake PLC's own helper.
    QCOMPARE(x.request, QByteArray("%01#RDD0010000101") + FakeMewtocolPlc::blockCheck("%01#RDD0010000101") + '\r');
    QCOMPARE(x.status, 1);
    QCOMPARE(run().status, 1);
    QCOMPARE(h->mirror(10, QStringLiteral("100"), 2), QByteArray::fromHex("34127856"));
    // R word 10 is 0x8001: 10F (bit 15) is 1, 110 in word 11 is 0, and 100 (bit 0) is 1.
    QCOMPARE(h->mirror(2, QStringLiteral("10F"), 2), QByteArray::fromHex("0100"));
    QCOMPARE(h->mirror(2, QStringLiteral("100"), 1), QByteArray::fromHex("01"));
    // SV 5 holds 300, 0x012C, low byte first.
    QCOMPARE(h->mirror(13, QStringLiteral("5"), 1), QByteArray::fromHex("2c01"));

    // A contact and two data words.
    QCOMPARE(h->SetRegisterData(QStringLiteral("y"), 1, QStringLiteral("3A"), 0, QByteArray(1, '\x01'), 1, 0, 0), 1);
    // The return grows from 1 to 2 as the second write joins the list; two passes send both.
    QCOMPARE(h->SetRegisterData(QStringLiteral("d"), 11, QStringLiteral("7"), 0, QByteArray::fromHex("cdab3412"), 2, 0, 0), 2);
    QCOMPARE(run().status, 1);
    QCOMPARE(run().status, 1);
    // Contact Y3A is word 3, bit 10, hence 0x0400.
    QCOMPARE(peer.withPlc([](FakeMewtocolPlc& plc) { return plc.word('Y', 3); }), quint16(0x0400));
    // The second LD word from 7, word 8, takes 0x1234 from bytes 34 12.
    QCOMPARE(peer.withPlc([](FakeMewtocolPlc& plc) { return plc.word('l', 8); }), quint16(0x1234));

    // A one-shot read reports through the callback.
    DriverHarness::clearCallbacks();
    peer.withPlc([](FakeMewtocolPlc& plc) { plc.word('K', 9) = 0xBEEF; });
    RW_VAR once;
    once.id0 = 3;
    once.id1 = 30;
    once.regType = 14;
    once.addressText = QStringLiteral("9");
    once.length = 1;
    once.link = 1;
    QCOMPARE(h->AddListOnceReadVar(&once, 0), 1);
    QCOMPARE(run().status, 1);
    // The callback carries the one-shot's ids 3 and 30 and result 1.
    QCOMPARE(DriverHarness::callbacks(), (QList<DriverHarness::CallbackCall>{{1234, 3, 30, 1}}));
    QCOMPARE(h->mirror(14, QStringLiteral("9"), 1), QByteArray::fromHex("efbe"));
}

void TestFpSeriesLibrary::failingReplies_data()
{
    QTest::addColumn<QString>("knob");
    QTest::addColumn<int>("status");
    // 11 covers replies that arrive but are rejected; 41 applies when nothing arrives within
    // firstByteMs.
    QTest::newRow("error reply to a write") << "error" << 11;
    QTest::newRow("spoiled block check") << "bcc" << 11;
    QTest::newRow("reply of another station") << "station" << 11;
    QTest::newRow("silent station") << "silent" << 41;
}

// A write that fails three times: resent twice, then given up with the status; the
// PLC's value unchanged where it refused, the cyclic reads going on afterwards.
void TestFpSeriesLibrary::failingReplies()
{
    QFETCH(QString, knob);
    QFETCH(int, status);
    // Every fault field is set on each row, so no row inherits the previous row's fault.
    peer.withPlc([&knob](FakeMewtocolPlc& plc) {
        plc.errorCode = knob == QLatin1String("error") ? 42 : 0;
        plc.badBlockCheck = knob == QLatin1String("bcc");
        plc.replyStation = knob == QLatin1String("station") ? 2 : -1;
        plc.silent = knob == QLatin1String("silent");
        plc.word('D', 50) = 7;
    });
    QCOMPARE(h->SetRegisterData(QStringLiteral("d"), 10, QStringLiteral("50"), 0, QByteArray::fromHex("0900"), 1, 0, 0), 1);
    // The first two failures return 0 while the write is resent; the third ends it with the row's
    // status.
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, status);
    peer.withPlc([](FakeMewtocolPlc& plc) {
        plc.errorCode = 0;
        plc.badBlockCheck = false;
        plc.replyStation = -1;
        plc.silent = false;
    });
    // With faults cleared, the next pass is a cyclic read from the list cycleOverSerialLine built,
    // so the loop goes on after the give-up.
    const DriverHarness::Exchange x = run();
    QVERIFY(x.request.startsWith("%01#R"));
    QCOMPARE(x.status, 1);
    if (knob == QLatin1String("error"))
        QCOMPARE(peer.withPlc([](FakeMewtocolPlc& plc) { return plc.word('D', 50); }), quint16(7));
}

void TestFpSeriesLibrary::writerThreadWhileLoopRuns()
{
    // Ten four-word DT blocks and forty R contacts from 50 keep the line busy.
    h->clearHostVars();
    for (int i = 0; i < 10; ++i)
        h->addHostVar(10, QString::number(10 * i), 4);
    h->addHostVar(2, QStringLiteral("50"), 40);
    QVERIFY(h->ReCreatReadVarList(&h->hostVars) > 0);
    int lastValue = -1;
    const DriverHarness::Load load{13, QStringLiteral("10"), 3, QStringLiteral("7"), 12, QStringLiteral("8")};
    // failed counts the failed exchanges, and lastValue receives the writer's last value.
    const int failed = h->runUnderLoad(load, [this](const QByteArray& f, int n) { return line.exchange(f, n); }, 600,
                                       &lastValue);
    QCOMPARE(failed, 0);
    // SV 10 ends with lastValue in its low byte and 1 in its high byte, in the PLC and, low byte
    // first, in the mirror.
    QCOMPARE(int(peer.withPlc([](FakeMewtocolPlc& plc) { return plc.word('S', 10); })), 0x100 | lastValue);
    QCOMPARE(h->mirror(13, QStringLiteral("10"), 1), QByteArray(1, char(lastValue)) + '\x01');
}

QTEST_GUILESS_MAIN(TestFpSeriesLibrary)
#include "tst_fpseries_library.moc"
