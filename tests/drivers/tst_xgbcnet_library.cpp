// libxgbcnet.so loaded the way an operator-panel runtime loads it: its thirteen entry
// points and nothing else, the communication loop against a fake XGT PLC with retries,
// a give-up and its notice, and the list and mirror entries called from other threads
// while the loop runs.
#include "DriverHarness.h"
#include "FakeXgtPlc.h"

#include <QtTest>

// initTestCase loads the library once into h; the later slots share it and whatever state it
// keeps, in declaration order.
class TestXgbCnetLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsOnly();
    void cycleAgainstFakePlc();
    void writerThreadWhileLoopRuns();

private:
    // Runs one request through the library, answers it with the fake PLC and returns the exchange
    // with its request and status.
    DriverHarness::Exchange run()
    {
        return h->runOnce([this](const QByteArray& f) { return plc.respond(f); });
    }

    // Owns the loaded driver, created once for all slots.
    std::unique_ptr<DriverHarness> h;
    FakeXgtPlc plc;
};

void TestXgbCnetLibrary::initTestCase()
{
    h = std::make_unique<DriverHarness>(DriverHarness::libraryPath(QStringLiteral("libxgbcnet.so")));
    QString error;
    // A failed load stops the run with the loader's message.
    QVERIFY2(h->load(false, &error), qPrintable(error));
    h->setUp();
}

void TestXgbCnetLibrary::exportsOnly()
{
    QString error;
    // The defined dynamic symbols must equal the entry point list exactly, in order, with no other
    // export.
    const QStringList names = DriverHarness::definedDynamicSymbols(h->library.fileName(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(names, DriverHarness::entryPoints());
    QCOMPARE(h->QueryFinishFlag(), 1);
    // The exported conversion matches the object tests: 100 × 16 + 10 = 1610, and a U text without
    // a point is refused.
    QCOMPARE(h->PLCAddressChangeIntef(1, QStringLiteral("100A")), 1610);
    QCOMPARE(h->PLCAddressChangeIntef(16, QStringLiteral("13")), -1);
    QCOMPARE(h->info.handshakeNeeded, 0);       // no connection handshake
}

void TestXgbCnetLibrary::cycleAgainstFakePlc()
{
    plc.word('D', 100) = 0x1234;
    plc.word('M', 2) = 0x0008;
    plc.setContact('T', 7, true);
    h->addHostVar(12, QStringLiteral("100"), 2);
    h->addHostVar(1, QStringLiteral("23"), 1);
    h->addHostVar(5, QStringLiteral("7"), 1);
    // Three blocks: D 100–101, M word 2 for bit "23", and contact T 7.
    QCOMPARE(h->ReCreatReadVarList(&h->hostVars), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(run().status, 1);
    // scanComplete stays 0 through the three blocks and turns to 1 on the fourth exchange.
    QCOMPARE(h->info.scanComplete, 0);
    QCOMPARE(run().status, 1);
    QCOMPARE(h->info.scanComplete, 1);
    // D 101 is still 0 on the PLC, hence 00 00.
    QCOMPARE(h->mirror(12, QStringLiteral("100"), 2), QByteArray::fromHex("34120000"));
    // Bit "23" is word 2, bit 3, which 0x0008 sets.
    QCOMPARE(h->mirror(1, QStringLiteral("23"), 1), QByteArray::fromHex("01"));
    QCOMPARE(h->mirror(5, QStringLiteral("7"), 1), QByteArray::fromHex("01"));

    QCOMPARE(h->SetRegisterData(QStringLiteral("w"), 12, QStringLiteral("101"), 0, QByteArray::fromHex("CDAB"), 1, 3, 0), 1);
    const DriverHarness::Exchange w = run();
    // Request bytes 20 and 21 hold the command, 58 00 for a write.
    QCOMPARE(w.request.mid(20, 2), QByteArray::fromHex("5800"));
    QCOMPARE(w.status, 1);
    QCOMPARE(plc.word('D', 101), quint16(0xABCD));

    // A spoilt error status: resent twice, then given up with its notice.
    DriverHarness::clearCallbacks();
    // A nonzero error status byte spoils every reply until the hook is removed. Two resends return
    // 0, and the third gives 11 = 10 + 1 for id0 0.
    plc.tamper = [](QByteArray& r) { r[26] = 0x01; };
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 11);
    QCOMPARE(DriverHarness::notices(), (QList<QList<int>>{{0, 1, 0}}));
    plc.tamper = nullptr;
    QCOMPARE(run().status, 1);
}

void TestXgbCnetLibrary::writerThreadWhileLoopRuns()
{
    h->clearHostVars();
    for (int i = 0; i < 20; ++i)
        h->addHostVar(12, QString::number(4 * i), 2);
    h->addHostVar(1, QStringLiteral("500"), 40);
    h->addHostVar(6, QStringLiteral("3"), 2);
    QVERIFY(h->ReCreatReadVarList(&h->hostVars) > 0);
    int lastValue = -1;
    const DriverHarness::Load load{19, QStringLiteral("10"), 1, QStringLiteral("1F"), 12, QStringLiteral("8")};
    // runUnderLoad runs the loop against the fake PLC while other threads call the list and mirror
    // entries; lastValue receives the last value written.
    const int failed = h->runUnderLoad(load, [this](const QByteArray& f) { return plc.respond(f); }, 3000, &lastValue);
    QCOMPARE(failed, 0);
    // R word 10 ends with high byte 01 and low byte the last value written, and the mirror shows
    // the same two bytes low byte first.
    QCOMPARE(int(plc.word('R', 10)), 0x100 | lastValue);
    QCOMPARE(h->mirror(19, QStringLiteral("10"), 1), QByteArray(1, char(lastValue)) + '\x01');
}

QTEST_GUILESS_MAIN(TestXgbCnetLibrary)
#include "tst_xgbcnet_library.moc"
