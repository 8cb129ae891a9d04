// libfinsmaster.so loaded the way an operator-panel runtime loads it: its thirteen entry
// points and nothing else, the communication loop over a loopback TCP connection to a
// fake Omron PLC (the node address request, reads, writes, a one-shot read, an error end
// code given up on and the node address request after it), the frames of that run
// decoded by tshark's FINS dissector, and the list and mirror entries called from other
// threads while the loop runs.
#include "DriverHarness.h"
#include "PcapWriter.h"
#include "PeerThread.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestFinsMasterLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsOnly();
    void cycleOverTcp();
    void framesDecodeInTshark();
    void writerThreadWhileLoopRuns();

private:
    DriverHarness::Exchange run()
    {
        const DriverHarness::Exchange x = h->runOnce([this](const QByteArray& f) { return peer.exchange(f); });
        exchanges.append(x);
        return x;
    }

    std::unique_ptr<DriverHarness> h;
    FinsTcpPeer peer;
    QList<DriverHarness::Exchange> exchanges;
};

void TestFinsMasterLibrary::initTestCase()
{
    QString error;
    QVERIFY2(peer.start(&error), qPrintable(error));
    h = std::make_unique<DriverHarness>(DriverHarness::libraryPath(QStringLiteral("libfinsmaster.so")));
    QVERIFY2(h->load(false, &error), qPrintable(error));
    h->setUp();
}

void TestFinsMasterLibrary::exportsOnly()
{
    QString error;
    const QStringList names = DriverHarness::definedDynamicSymbols(h->library.fileName(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(names, DriverHarness::entryPoints());
    QCOMPARE(h->QueryFinishFlag(), 1);
    QCOMPARE(h->PLCAddressChangeIntef(0, QStringLiteral("10.3")), 163);
    QCOMPARE(h->PLCAddressChangeIntef(0, QStringLiteral("10")), -1);
    QCOMPARE(h->PLCAddressChangeIntef(11, QStringLiteral("ABC")), 0);
    QCOMPARE(h->info.handshakeNeeded, 1);
    QCOMPARE(h->info.startState, 0);
}

void TestFinsMasterLibrary::cycleOverTcp()
{
    const QByteArray nodeRequest = QByteArray::fromHex("46494E530000000C000000000000000000000064");
    peer.withPlc([](FakeFinsPlc& plc) {
        plc.word(0x82, 100) = 0x1234;
        plc.word(0x82, 101) = 0x5678;
        plc.word(0xB0, 0) = 0x0005;
        plc.setFlag(0x8000 + 3, true);
    });
    h->addHostVar(11, QStringLiteral("100"), 2);
    h->addHostVar(0, QStringLiteral("0.0"), 4);
    h->addHostVar(6, QStringLiteral("3"), 1);
    QCOMPARE(h->ReCreatReadVarList(&h->hostVars), 3);
    DriverHarness::Exchange x = run();
    QCOMPARE(x.request, nodeRequest);
    QCOMPARE(x.reply->size(), 24);
    QCOMPARE(x.status, 1);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(run().status, 1);
    QCOMPARE(h->info.handshakeNeeded, 0);
    QCOMPARE(h->mirror(11, QStringLiteral("100"), 2), QByteArray::fromHex("34127856"));
    QCOMPARE(h->mirror(0, QStringLiteral("0.0"), 4), QByteArray::fromHex("01000100"));
    QCOMPARE(h->mirror(6, QStringLiteral("3"), 1), QByteArray::fromHex("01"));

    // A word and a bit.
    QCOMPARE(h->SetRegisterData(QStringLiteral("w"), 13, QStringLiteral("5"), 0, QByteArray::fromHex("cdab"), 1, 0, 0), 1);
    QCOMPARE(h->SetRegisterData(QStringLiteral("b"), 0, QStringLiteral("10.3"), 0, QByteArray(1, '\x01'), 1, 0, 0), 2);
    QCOMPARE(run().status, 1);
    QCOMPARE(run().status, 1);
    QCOMPARE(peer.withPlc([](FakeFinsPlc& plc) { return plc.word(0x89, 0x8005); }), quint16(0xABCD));
    QCOMPARE(peer.withPlc([](FakeFinsPlc& plc) { return plc.word(0xB0, 10); }), quint16(0x0008));

    // A one-shot read reports through the callback.
    DriverHarness::clearCallbacks();
    peer.withPlc([](FakeFinsPlc& plc) { plc.word(0x89, 7) = 0x0102; });
    RW_VAR once;
    once.id0 = 3;
    once.id1 = 30;
    once.regType = 12;
    once.addressText = QStringLiteral("7");
    once.length = 1;
    once.link = 1;
    QCOMPARE(h->AddListOnceReadVar(&once, 0), 1);
    QCOMPARE(run().status, 1);
    QCOMPARE(DriverHarness::callbacks(), (QList<DriverHarness::CallbackCall>{{1234, 3, 30, 1}}));
    QCOMPARE(h->mirror(12, QStringLiteral("7"), 1), QByteArray::fromHex("0201"));

    // A write the PLC refuses with an end code: resent, given up, and the station asks
    // for its node address again.
    peer.withPlc([](FakeFinsPlc& plc) { plc.endCode = 0x2108; });
    QCOMPARE(h->SetRegisterData(QStringLiteral("w"), 11, QStringLiteral("200"), 0, QByteArray::fromHex("0100"), 1, 0, 0), 1);
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 11);
    QCOMPARE(h->info.handshakeNeeded, 1);
    peer.withPlc([](FakeFinsPlc& plc) { plc.endCode = 0; });
    x = run();
    QCOMPARE(x.request, nodeRequest);
    QCOMPARE(x.status, 1);
    QCOMPARE(run().status, 1);
    QCOMPARE(peer.withPlc([](FakeFinsPlc& plc) { return plc.word(0x82, 200); }), quint16(0));
    QCOMPARE(peer.withPlc([](FakeFinsPlc& plc) { return plc.nodeRequests; }), 2);
}

// tshark's FINS dissector reads every frame of the run without a malformed packet and
// with the command, area, beginning address and item count the driver sent.
void TestFinsMasterLibrary::framesDecodeInTshark()
{
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    if (tshark.isEmpty())
        QSKIP("tshark is not installed");
    QVERIFY(exchanges.size() > 8);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pcap = dir.filePath(QStringLiteral("finsmaster.pcap"));
    QVERIFY(writeExchangePcap(pcap, exchanges, PcapTransport::Tcp, 9600));

    auto runTshark = [&](const QStringList& extra) {
        QProcess p;
        p.start(tshark, QStringList{QStringLiteral("-n"), QStringLiteral("-r"), pcap} + extra);
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    const QString malformed = runTshark({QStringLiteral("-Y"), QStringLiteral("_ws.malformed || _ws.expert.severity >= \"Error\"")});
    QVERIFY2(malformed.trimmed().isEmpty(), qPrintable(malformed));

    const QStringList fields{QStringLiteral("tcp.srcport"), QStringLiteral("omron.tcp.command"), QStringLiteral("omron.icf"),
                             QStringLiteral("omron.command"), QStringLiteral("omron.memory.area.read"),
                             QStringLiteral("omron.memory.address"), QStringLiteral("omron.memory.numitems"),
                             QStringLiteral("omron.response.code")};
    QStringList args{QStringLiteral("-T"), QStringLiteral("fields"), QStringLiteral("-E"), QStringLiteral("separator=|"),
                     QStringLiteral("-E"), QStringLiteral("occurrence=f")};
    for (const QString& f : fields)
        args << QStringLiteral("-e") << f;
    const QStringList lines = runTshark(args).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Each request as the dissector read it, in the order of the run, against the bytes
    // the driver sent: FINS/TCP command, then for a FINS frame its command code, memory
    // area, beginning address and number of items.
    QList<QStringList> requests;
    for (const QString& line : lines) {
        const QStringList row = line.split(QLatin1Char('|'));
        if (row.at(0) != QStringLiteral("9600"))
            requests << row;
    }
    QList<QByteArray> sent;
    for (const DriverHarness::Exchange& x : exchanges) {
        if (x.sent)
            sent << x.request;
    }
    QCOMPARE(requests.size(), int(sent.size()));
    auto hexField = [](const QByteArray& f, int at, int bytes) {
        return QStringLiteral("0x") + QString::fromLatin1(f.mid(at, bytes).toHex());
    };
    int nodeRequests = 0;
    for (int i = 0; i < requests.size(); ++i) {
        const QStringList& row = requests.at(i);
        const QByteArray& f = sent.at(i);
        QCOMPARE(row.at(1), hexField(f, 8, 4));
        if (f.at(11) == 0) {
            ++nodeRequests;
            continue;
        }
        QCOMPARE(row.at(2), QStringLiteral("0x80"));
        QCOMPARE(row.at(3), hexField(f, 26, 2));
        QCOMPARE(row.at(4), hexField(f, 28, 1));
        QCOMPARE(row.at(5), hexField(f, 29, 2));
        QCOMPARE(row.at(6), QString::number(quint8(f.at(32)) << 8 | quint8(f.at(33))));
    }
    QCOMPARE(nodeRequests, 2);
    // The counter flags from 0x8000 (8 items), CIO word 0, the DM words from 100.
    QCOMPARE(requests.at(1).mid(3, 4), (QStringList{"0x0101", "0x09", "0x8000", "8"}));
    QCOMPARE(requests.at(2).mid(3, 4), (QStringList{"0x0101", "0xb0", "0x0000", "1"}));
    QCOMPARE(requests.at(3).mid(3, 4), (QStringList{"0x0101", "0x82", "0x0064", "2"}));
    // The counter value write and the CIO bit write.
    QCOMPARE(requests.at(4).mid(3, 4), (QStringList{"0x0102", "0x89", "0x8005", "1"}));
    QCOMPARE(requests.at(5).mid(3, 4), (QStringList{"0x0102", "0x30", "0x000a", "1"}));
}

void TestFinsMasterLibrary::writerThreadWhileLoopRuns()
{
    h->clearHostVars();
    for (int i = 0; i < 20; ++i)
        h->addHostVar(11, QString::number(10 * i), 4);
    h->addHostVar(2, QStringLiteral("50.0"), 40);
    h->addHostVar(5, QStringLiteral("17"), 30);
    QVERIFY(h->ReCreatReadVarList(&h->hostVars) > 0);
    int lastValue = -1;
    const DriverHarness::Load load{12, QStringLiteral("10"), 2, QStringLiteral("7.3"), 11, QStringLiteral("8")};
    const int failed = h->runUnderLoad(load, [this](const QByteArray& f) { return peer.exchange(f); }, 3000, &lastValue);
    QCOMPARE(failed, 0);
    QCOMPARE(int(peer.withPlc([](FakeFinsPlc& plc) { return plc.word(0x89, 10); })), 0x100 | lastValue);
    QCOMPARE(h->mirror(12, QStringLiteral("10"), 1), QByteArray(1, char(lastValue)) + '\x01');
}

QTEST_GUILESS_MAIN(TestFinsMasterLibrary)
#include "tst_finsmaster_library.moc"
