// libxgtcpu.so loaded the way an operator-panel runtime loads it: its thirteen entry
// points and nothing else, the communication loop against a fake XGT PLC in ASCII
// frames, the copy of each stored word into the host's word area, the notice of every
// write, and the list and mirror entries called from other threads while the loop runs.
#include "DriverHarness.h"
#include "FakeXgtPlc.h"

#include <QtTest>

class TestXgtCpuLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsOnly();
    void cycleAgainstFakePlc();
    void writerThreadWhileLoopRuns();

private:
    DriverHarness::Exchange run()
    {
        return h->runOnce([this](const QByteArray& f) { return plc.respond(f); });
    }

    std::unique_ptr<DriverHarness> h;
    FakeXgtPlc plc;
};

void TestXgtCpuLibrary::initTestCase()
{
    h = std::make_unique<DriverHarness>(DriverHarness::libraryPath(QStringLiteral("libxgtcpu.so")));
    QString error;
    QVERIFY2(h->load(false, &error), qPrintable(error));
    h->setUp();
}

void TestXgtCpuLibrary::exportsOnly()
{
    QString error;
    const QStringList names = DriverHarness::definedDynamicSymbols(h->library.fileName(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(names, DriverHarness::entryPoints());
    QCOMPARE(h->QueryFinishFlag(), 1);
    QCOMPARE(h->PLCAddressChangeIntef(20, QStringLiteral("2.5")), 69);
    QCOMPARE(h->info.handshakeNeeded, 0);
}

void TestXgtCpuLibrary::cycleAgainstFakePlc()
{
    plc.word('a', 10) = 0x1234;
    plc.word('a', 11) = 0x5678;
    h->addHostVar(13, QStringLiteral("10"), 2);
    QCOMPARE(h->ReCreatReadVarList(&h->hostVars), 1);
    const DriverHarness::Exchange x = run();
    QCOMPARE(x.request, QByteArray("\x02ra14000004", 11) + x.request.right(3));
    QCOMPARE(x.status, 1);
    QCOMPARE(h->mirror(13, QStringLiteral("10"), 2), QByteArray::fromHex("34127856"));
    QCOMPARE(h->localWords[0], quint16(0x5678));        // the last word stored

    DriverHarness::clearCallbacks();
    QCOMPARE(h->SetRegisterData(QStringLiteral("b"), 5, QStringLiteral("103"), 0, QByteArray(1, '\x01'), 1, 6, 0), 1);
    QCOMPARE(run().request.at(1), 'o');
    QCOMPARE(DriverHarness::notices(), (QList<QList<int>>{{6, 1, 0}}));
    QCOMPARE(plc.word('a', 10), quint16(0x123C));

    // A bad sum: resent twice, then given up, told through the notice callback.
    plc.tamper = [](QByteArray& r) { r[r.size() - 2] = 'Z'; };
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 11);
    QCOMPARE(DriverHarness::notices().size(), 2);
    plc.tamper = nullptr;
    QCOMPARE(run().status, 1);
}

void TestXgtCpuLibrary::writerThreadWhileLoopRuns()
{
    h->clearHostVars();
    for (int i = 0; i < 20; ++i)
        h->addHostVar(18, QString::number(4 * i), 2);
    h->addHostVar(1, QStringLiteral("50"), 40);
    QVERIFY(h->ReCreatReadVarList(&h->hostVars) > 0);
    int lastValue = -1;
    const DriverHarness::Load load{19, QStringLiteral("10"), 6, QStringLiteral("33"), 18, QStringLiteral("8")};
    const int failed = h->runUnderLoad(load, [this](const QByteArray& f) { return plc.respond(f); }, 3000, &lastValue);
    QCOMPARE(failed, 0);
    QCOMPARE(int(plc.word('{', 10)), 0x100 | lastValue);
    QCOMPARE(h->mirror(19, QStringLiteral("10"), 1), QByteArray(1, char(lastValue)) + '\x01');
}

QTEST_GUILESS_MAIN(TestXgtCpuLibrary)
#include "tst_xgtcpu_library.moc"
