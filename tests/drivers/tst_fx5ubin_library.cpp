// libfx5ubin.so loaded the way an operator-panel runtime loads it: its thirteen entry
// points and nothing else, the communication loop against a fake MC protocol PLC (reads,
// writes, the read-modify-write of a data-register bit, a one-shot read, silence), and
// the list and mirror entries called from other threads while the loop runs.
#include "DriverHarness.h"
#include "FakeMcPlc.h"

#include <QtTest>

// Drives the shared library only through its exported entry points, with each request it produces
// answered by an in-process fake PLC. initTestCase loads it once. The later tests share the loaded
// library, its host variables and the fake PLC's memory, so they rely on running in declared
// order: the one-shot read still sees the bit set by the earlier write. run() performs one
// exchange and returns the frame sent along with the status the library reported.
class TestFx5uBinLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsOnly();
    void cycleAgainstFakePlc();
    void writerThreadWhileLoopRuns();

private:
    DriverHarness::Exchange run()
    {
        // The harness takes the library's next request, lets the fake PLC answer it and hands the
        // reply back to the library.
        return h->runOnce([this](const QByteArray& f) { return plc.respond(f); });
    }

    std::unique_ptr<DriverHarness> h;
    FakeMcPlc plc;
};

void TestFx5uBinLibrary::initTestCase()
{
    h = std::make_unique<DriverHarness>(DriverHarness::libraryPath(QStringLiteral("libfx5ubin.so")));
    QString error;
    QVERIFY2(h->load(false, &error), qPrintable(error));
    h->setUp();
}

void TestFx5uBinLibrary::exportsOnly()
{
    QString error;
    // Any symbol exported beyond the entry-point list makes the comparison below fail.
    const QStringList names = DriverHarness::definedDynamicSymbols(h->library.fileName(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(names, DriverHarness::entryPoints());
    QCOMPARE(h->QueryFinishFlag(), 1);
    QCOMPARE(h->PLCAddressChangeIntef(0, QStringLiteral("17")), 15);
    // The text "20.15" folds word and bit into 335, which is 20 × 16 + 15; without the bit part
    // the same type gives -1.
    QCOMPARE(h->PLCAddressChangeIntef(10, QStringLiteral("20.15")), 335);
    QCOMPARE(h->PLCAddressChangeIntef(10, QStringLiteral("20")), -1);
    QCOMPARE(h->info.handshakeNeeded, 0);
    QCOMPARE(h->info.startState, 0);
}

void TestFx5uBinLibrary::cycleAgainstFakePlc()
{
    plc.word(0xA8, 100) = 0x1234;
    plc.word(0xA8, 101) = 0x5678;
    plc.setBit(0x90, 21, true);
    h->addHostVar(11, QStringLiteral("100"), 2);
    h->addHostVar(2, QStringLiteral("20"), 4);
    QCOMPARE(h->ReCreatReadVarList(&h->hostVars), 2);
    DriverHarness::Exchange x = run();
    QCOMPARE(x.request, QByteArray::fromHex("500000FFFF03000C00100001040100100000901000"));
    QCOMPARE(x.status, 1);
    // scanComplete rises only after the third exchange, so one pass over these two variables takes
    // three exchanges.
    QCOMPARE(run().status, 1);
    QCOMPARE(h->info.scanComplete, 0);
    QCOMPARE(run().status, 1);
    QCOMPARE(h->info.scanComplete, 1);
    // Words mirror little-endian, so 0x1234 and 0x5678 read as 34 12 78 56; bits mirror one byte
    // each.
    QCOMPARE(h->mirror(11, QStringLiteral("100"), 2), QByteArray::fromHex("34127856"));
    QCOMPARE(h->mirror(2, QStringLiteral("20"), 4), QByteArray::fromHex("00010000"));

    // A word, a bit and a data-register bit: the last one takes two frames.
    QCOMPARE(h->SetRegisterData(QStringLiteral("w"), 15, QStringLiteral("5"), 0, QByteArray::fromHex("cdab"), 1, 0, 0), 1);
    QCOMPARE(h->SetRegisterData(QStringLiteral("b"), 1, QStringLiteral("17"), 0, QByteArray(1, '\x01'), 1, 0, 0), 2);
    QCOMPARE(h->SetRegisterData(QStringLiteral("d"), 10, QStringLiteral("100.15"), 0, QByteArray(1, '\x01'), 1, 0, 0), 3);
    QCOMPARE(run().status, 1);
    QCOMPARE(run().status, 1);
    x = run();
    // These bytes match the cyclic read frame above, so the data-register bit write first reads
    // word 100.
    QCOMPARE(x.request.mid(11, 2), QByteArray::fromHex("0104"));
    QCOMPARE(x.status, 1);
    x = run();
    // 0x1234 with bit 15 set is 0x9234, sent low byte first as 34 92; the other fifteen bits
    // survive.
    QCOMPARE(x.request.right(2), QByteArray::fromHex("3492"));
    QCOMPARE(x.status, 1);
    QCOMPARE(plc.word(0xA9, 5), quint16(0xABCD));
    QVERIFY(plc.bit(0x9D, 15));
    QCOMPARE(plc.word(0xA8, 100), quint16(0x9234));

    // A one-shot read reports through the callback.
    DriverHarness::clearCallbacks();
    RW_VAR once;
    once.id0 = 3;
    once.id1 = 30;
    once.regType = 10;
    once.addressText = QStringLiteral("100.14");
    once.length = 2;
    once.link = 1;
    QCOMPARE(h->AddListOnceReadVar(&once, 0), 1);
    QCOMPARE(run().status, 1);
    QCOMPARE(DriverHarness::callbacks(), (QList<DriverHarness::CallbackCall>{{1234, 3, 30, 1}}));
    // Word 100 is now 0x9234: bit 14 is 0 and bit 15 is 1, giving bytes 00 01.
    QCOMPARE(h->mirror(10, QStringLiteral("100.14"), 2), QByteArray::fromHex("0001"));

    // Silence: two resends, the error status, then the next request at once.
    plc.silent = true;
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 41);
    plc.silent = false;
    x = run();
    QVERIFY(x.request.startsWith(QByteArray::fromHex("5000")));
    QCOMPARE(x.status, 1);
}

void TestFx5uBinLibrary::writerThreadWhileLoopRuns()
{
    h->clearHostVars();
    for (int i = 0; i < 20; ++i)
        h->addHostVar(11, QString::number(10 * i), 4);
    h->addHostVar(2, QStringLiteral("50"), 40);
    QVERIFY(h->ReCreatReadVarList(&h->hostVars) > 0);
    int lastValue = -1;
    const DriverHarness::Load load{12, QStringLiteral("10"), 10, QStringLiteral("7.3"), 11, QStringLiteral("8")};
    const int failed = h->runUnderLoad(load, [this](const QByteArray& f) { return plc.respond(f); }, 3000, &lastValue);
    QCOMPARE(failed, 0);
    // Both the PLC and the mirror hold the last value as the low byte with 1 above it, so
    // lastValue 5 gives word 0x0105 and mirror bytes 05 01.
    QCOMPARE(int(plc.word(0xAF, 10)), 0x100 | lastValue);
    QCOMPARE(h->mirror(12, QStringLiteral("10"), 1), QByteArray(1, char(lastValue)) + '\x01');
}

QTEST_GUILESS_MAIN(TestFx5uBinLibrary)
#include "tst_fx5ubin_library.moc"
