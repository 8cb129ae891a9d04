// libs7tcp.so loaded the way an operator-panel runtime loads it: every export resolved
// by name, the communication loop run against a fake PLC, the frames it produced decoded
// by tshark, and the list and mirror exports called from other threads while it runs.
#include "DriverHarness.h"
#include "FakeS7Plc.h"
#include "PcapWriter.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>


class TestS7TcpLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsOnly();
    void cycleAgainstFakePlc();
    void framesDecodeInTshark();
    void writerThreadWhileLoopRuns();

private:
    // Wraps one driver cycle with the fake PLC answering each frame, and records every exchange so
    // that framesDecodeInTshark can replay them later; it depends on cycleAgainstFakePlc having
    // run first, since QtTest runs the slots in declaration order.
    DriverHarness::Exchange run()
    {
        const DriverHarness::Exchange x = h->runOnce([this](const QByteArray& f) { return plc.respond(f); });
        exchanges.append(x);
        return x;
    }

    // Created once in initTestCase and shared by every slot, so driver state such as the handshake
    // flag and the read list carries over from one test to the next.
    std::unique_ptr<DriverHarness> h;
    FakeS7Plc plc;
    // Grows with every call to run(); in framesDecodeInTshark each sent request and each non-empty
    // reply becomes one packet.
    QList<DriverHarness::Exchange> exchanges;
};

void TestS7TcpLibrary::initTestCase()
{
    h = std::make_unique<DriverHarness>(DriverHarness::libraryPath(QStringLiteral("libs7tcp.so")));
    QString error;
    QVERIFY2(h->load(true, &error), qPrintable(error));
    h->setUp();
}

void TestS7TcpLibrary::exportsOnly()
{
    // The library shows its fourteen entry points and nothing else.
    QString error;
    const QStringList names = DriverHarness::definedDynamicSymbols(h->library.fileName(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The expected list is the common entry-point set plus the one extra name given here.
    QCOMPARE(names, DriverHarness::entryPoints({"EnableEthernet"}));
    QCOMPARE(h->QueryFinishFlag(), 1);
    // The bit address is folded into one integer: the part before the colon times 65536 plus byte
    // times 8 plus bit, so "5:10.3" gives 5*65536 + 10*8 + 3 = 327763.
    QCOMPARE(h->PLCAddressChangeIntef(3, QStringLiteral("5:10.3")), 5 * 65536 + 83);
    // This register type does not accept the plain address "12", so the call reports -1.
    QCOMPARE(h->PLCAddressChangeIntef(1, QStringLiteral("12")), -1);
    h->EnableEthernet(5, 0);
    h->EnableEthernet(-1, 0);
    // Nothing has been exchanged yet, so the connection still needs its handshake.
    QCOMPARE(h->info.handshakeNeeded, 1);
    QCOMPARE(h->info.startState, 0);
}

void TestS7TcpLibrary::cycleAgainstFakePlc()
{
    // Fills bytes 0 to 7 of data block 3 with 0x10 to 0x17, so the order of bytes in the mirror
    // can be checked.
    for (int i = 0; i < 8; ++i)
        plc.byte(0x84, 3, i) = static_cast<unsigned char>(0x10 + i);
    plc.byte(0x83, 0, 2) = 0x05;
    h->addHostVar(7, QStringLiteral("3:0"), 4);
    h->addHostVar(2, QStringLiteral("2.0"), 3);
    // The two host variables come back as two read blocks, one for the flag byte and one for data
    // block 3.
    QCOMPARE(h->ReCreatReadVarList(&h->hostVars), 2);

    // Handshake, then both blocks.
    QCOMPARE(run().request.size(), 22);
    // The second exchange is the setup job; only once it is answered does the handshake flag drop
    // to 0.
    QCOMPARE(run().status, 1);
    QCOMPARE(h->info.handshakeNeeded, 0);
    QCOMPARE(run().status, 1);
    QCOMPARE(run().status, 1);
    QCOMPARE(run().status, 1);
    // The scan only counts as complete after the third cyclic exchange.
    QCOMPARE(h->info.scanComplete, 1);
    // The mirror stores each word with its two bytes swapped: bytes 2 to 5 hold 12 13 14 15, and
    // the mirror returns 13 12 15 14.
    QCOMPARE(h->mirror(7, QStringLiteral("3:2"), 2), QByteArray::fromHex("13121514"));
    // Flag byte 2 holds 0x05 (binary 101), and each of its bits 0, 1 and 2 becomes one byte in the
    // mirror: 01, 00, 01.
    QCOMPARE(h->mirror(2, QStringLiteral("2.0"), 3), QByteArray::fromHex("010001"));

    // A host write reaches the PLC and the mirror.
    QCOMPARE(h->SetRegisterData(QStringLiteral("w"), 8, QStringLiteral("3:4"), 0, QByteArray::fromHex("78563412"), 2, 0, 0), 1);
    // Offset 17 is the first parameter byte after the 4-byte TPKT header, the 3-byte COTP data
    // header and the 10-byte S7 header, and 0x05 there marks a write job.
    QVERIFY(run().request.at(17) == '\x05');
    QCOMPARE(int(plc.byte(0x84, 3, 4)), 0x12);
    // The host bytes 78 56 34 12 reach the PLC in reverse order, so byte 4 gets 0x12 and byte 7
    // gets 0x78.
    QCOMPARE(int(plc.byte(0x84, 3, 7)), 0x78);
    QCOMPARE(h->mirror(8, QStringLiteral("3:4"), 2), QByteArray::fromHex("78563412"));

    // A one-shot read reports through the callback.
    DriverHarness::clearCallbacks();
    RW_VAR once;
    once.id0 = 6;
    once.id1 = 60;
    once.regType = 6;
    once.addressText = QStringLiteral("2");
    once.length = 1;
    once.link = 1;
    QCOMPARE(h->AddListOnceReadVar(&once, 0), 1);
    const DriverHarness::Exchange x = run();
    QCOMPARE(x.status, 1);
    QCOMPARE(x.result.id0, 6);
    // A one-shot read answers once through the callback, which carries id0 and id1 of the request.
    QCOMPARE(DriverHarness::callbacks(), (QList<DriverHarness::CallbackCall>{{1234, 6, 60, 1}}));
    // Flag bytes 2 and 3 (05, 00) are stored swapped as one word, giving 00 05.
    QCOMPARE(h->mirror(6, QStringLiteral("2"), 1), QByteArray::fromHex("0005"));

    // Silence: two resends, then the error status and a new connection.
    plc.silent = true;
    QCOMPARE(run().status, 0);
    QCOMPARE(run().status, 0);
    // With the PLC silent, the first two misses give status 0 while the request is resent; the
    // third gives 41 and sets the connection back to needing a handshake.
    QCOMPARE(run().status, 41);
    QCOMPARE(h->info.handshakeNeeded, 1);
    plc.silent = false;
    // Offset 5 is the COTP PDU type, and 0xE0 is a connection request, so the driver starts a new
    // connection.
    QCOMPARE(run().request.at(5), '\xE0');
    QCOMPARE(run().status, 1);
    QCOMPARE(run().status, 1);
}

void TestS7TcpLibrary::framesDecodeInTshark()
{
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    if (tshark.isEmpty())
        QSKIP("tshark is not installed");
    QVERIFY(exchanges.size() > 8);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pcap = dir.filePath(QStringLiteral("s7tcp.pcap"));
    QVERIFY(writeExchangePcap(pcap, exchanges, PcapTransport::Tcp, 102));

    auto runTshark = [&](const QStringList& extra) {
        QProcess p;
        p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        p.start(tshark, QStringList{QStringLiteral("-n"), QStringLiteral("-r"), pcap} + extra);
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // Any packet tshark flags as malformed or rates at Error severity makes the test fail and
    // prints the offending lines.
    const QString malformed = runTshark({QStringLiteral("-Y"), QStringLiteral("_ws.malformed || _ws.expert.severity >= \"Error\"")});
    QVERIFY2(malformed.trimmed().isEmpty(), qPrintable(malformed));

    const QStringList fields{QStringLiteral("cotp.type"), QStringLiteral("cotp.dst-tsap"), QStringLiteral("s7comm.header.rosctr"),
                             QStringLiteral("s7comm.header.pduref"), QStringLiteral("s7comm.param.func"),
                             QStringLiteral("s7comm.param.pdu_length"), QStringLiteral("s7comm.param.item.area"),
                             QStringLiteral("s7comm.param.item.db"), QStringLiteral("s7comm.param.item.address.byte"),
                             QStringLiteral("s7comm.param.item.length")};
    QStringList args{QStringLiteral("-T"), QStringLiteral("fields"), QStringLiteral("-E"), QStringLiteral("separator=|"),
                     QStringLiteral("-E"), QStringLiteral("occurrence=f")};
    for (const QString& f : fields)
        args << QStringLiteral("-e") << f;
    // One line per packet; occurrence=f keeps only the first value of a field that occurs more
    // than once.
    const QStringList lines = runTshark(args).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), int(std::count_if(exchanges.cbegin(), exchanges.cend(), [](const DriverHarness::Exchange& x) {
        return x.sent;
    }) + std::count_if(exchanges.cbegin(), exchanges.cend(), [](const DriverHarness::Exchange& x) {
        return x.reply && !x.reply->isEmpty();
    })));
    auto row = [&](int i) { return lines.at(i).split(QLatin1Char('|')); };
    // Connection request and confirm.
    QCOMPARE(row(0).at(0), QStringLiteral("0x0e"));
    QCOMPARE(row(0).at(1).toLower(), QStringLiteral("0x0302"));
    QCOMPARE(row(1).at(0), QStringLiteral("0x0d"));
    // Setup job and its acknowledgement with the 240-byte PDU.
    QCOMPARE(row(2).mid(2, 4), (QStringList{"1", "2", "0xf0", "240"}));
    QCOMPARE(row(3).mid(2, 4), (QStringList{"3", "2", "0xf0", "240"}));
    // The first cyclic block, flag bits: area 0x83, byte 2, 1 byte, PDU reference 0.
    QCOMPARE(row(4).mid(2, 3), (QStringList{"1", "0", "0x04"}));
    QCOMPARE(row(4).mid(6), (QStringList{"0x83", "0", "2", "1"}));
    QCOMPARE(row(5).mid(2, 3), (QStringList{"3", "0", "0x04"}));
    // The data-block block: data block 3 from byte 0, 8 bytes, reference 1.
    QCOMPARE(row(6).mid(3, 2), (QStringList{"1", "0x04"}));
    QCOMPARE(row(6).mid(6), (QStringList{"0x84", "3", "0", "8"}));
    // The double-word write job to data block 3, byte 4: two words.
    QCOMPARE(row(10).mid(2, 3), (QStringList{"1", "0", "0x05"}));
    QCOMPARE(row(10).mid(6), (QStringList{"0x84", "3", "4", "2"}));
    QCOMPARE(row(11).mid(2, 3), (QStringList{"3", "0", "0x05"}));
}

void TestS7TcpLibrary::writerThreadWhileLoopRuns()
{
    h->clearHostVars();
    // Twenty two-word variables at addresses 0, 4, ..., 76 plus fifty words of data block 1 give
    // the loop a larger read list while the other threads run.
    for (int i = 0; i < 20; ++i)
        h->addHostVar(6, QString::number(4 * i), 2);
    h->addHostVar(7, QStringLiteral("1:0"), 50);
    QVERIFY(h->ReCreatReadVarList(&h->hostVars) > 0);
    // A new read list may need the connection set up again; at most four cycles are allowed before
    // the handshake must be done.
    for (int i = 0; i < 4 && h->info.handshakeNeeded != 0; ++i)
        h->runOnce([this](const QByteArray& f) { return plc.respond(f); });
    QCOMPARE(h->info.handshakeNeeded, 0);

    int lastValue = -1;
    const DriverHarness::Load load{7, QStringLiteral("1:10"), 2, QStringLiteral("100.1"), 6, QStringLiteral("8")};
    const int failed = h->runUnderLoad(load, [this](const QByteArray& f) { return plc.respond(f); }, 3000, &lastValue);
    QCOMPARE(failed, 0);
    // The last value written reaches the PLC (high byte first) and the mirror.
    QCOMPARE(int(plc.byte(0x84, 1, 11)), lastValue);
    QCOMPARE(int(plc.byte(0x84, 1, 10)), 0x01);
    QByteArray last;
    h->GetRegisterData(0, 7, QStringLiteral("1:10"), 2, &last, 1);
    // Read back through the mirror, the two bytes come swapped: the last value first, then 0x01.
    QCOMPARE(last, QByteArray(1, char(lastValue)) + '\x01');
}

QTEST_GUILESS_MAIN(TestS7TcpLibrary)
#include "tst_s7tcp_library.moc"
