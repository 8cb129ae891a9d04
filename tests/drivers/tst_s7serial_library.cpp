// libs7serial.so loaded the way an operator-panel runtime loads it: its thirteen entry
// points and nothing else, the connection dialogue and S7 jobs over a pty pair against a
// fake MPI adapter on the other end (replies of variable length handed in twice, without
// sending again), silence given up and the connection made again, the list and mirror
// entries called from other threads while the loop runs, and every job's S7 PDU decoded
// by tshark's S7comm dissector in TPKT/COTP.
#include "DriverHarness.h"
#include "FakeMpiAdapter.h"
#include "PcapWriter.h"
#include "PtyPair.h"
#include "SerialLine.h"
#include "SerialPeer.h"

#include <QtTest>

namespace {

// Where a frame sent to the adapter ends, by what the adapter waits for.
int frameEnd(const FakeMpiAdapter& a, const QByteArray& p)
{
    // Returns how many leading bytes of p make one frame for what the adapter waits for next, or 0
    // while more must be read. An STX at the front is taken alone in any state, because the driver
    // may start the dialogue over at any point, for example after giving up on a silent adapter.
    if (p.at(0) == '\x02')
        return 1;   // a dialogue starts (again)
    // Single control bytes end after one byte. The DLE STX pair needs both bytes, so a lone first
    // byte returns 0 and the peer keeps reading.
    switch (a.expecting()) {
    case FakeMpiAdapter::Expect::Stx:
    case FakeMpiAdapter::Expect::Dle:
        return 1;
    case FakeMpiAdapter::Expect::DleStx:
        return p.size() >= 2 ? 2 : 0;
    case FakeMpiAdapter::Expect::Message:
        // A doubled DLE is an escaped data byte, so the index skips its second half. An undoubled
        // DLE ETX ends the body, and one more byte must follow it. Example: AA 10 10 03 10 03 5C
        // skips the pair at 1, passes 03 at 3, finds DLE ETX at 4 and returns 7 once the seventh
        // byte is there.
        for (int i = 0; i + 1 < p.size(); ++i) {
            if (p.at(i) != '\x10')
                continue;
            if (p.at(i + 1) == '\x10')
                ++i;
            else if (p.at(i + 1) == '\x03')
                return i + 2 < p.size() ? i + 3 : 0;
        }
        // There is no unescaped DLE ETX yet, or its trailing byte is still missing, so the frame
        // is incomplete.
        return 0;
    }
    return 0;
}

} // namespace

// QtTest runs these slots in declaration order against one pty, one adapter and one loaded
// library. Each slot therefore starts from the link state the one before left, and
// pdusDecodeInTshark decodes the requests that all earlier slots recorded.
class TestS7SerialLibrary : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsOnly();
    void connectionAndJobs();
    void silenceGivenUp();
    void writerThreadWhileLoopRuns();
    void pdusDecodeInTshark();

private:
    // Runs one pass of the library's loop. The callback lets the library send a frame on the
    // serial line and wait for n reply bytes. Every pass is kept so that its S7 PDU can be decoded
    // at the end.
    DriverHarness::Exchange run()
    {
        DriverHarness::Exchange x =
            h->runOnce([this](const QByteArray& f, int n) { return line.exchange(f, n); });
        exchanges << x;
        return x;
    }
    // Returns each pass's status, so a whole phase, such as the sixteen steps of the connection
    // dialogue, is compared as one list.
    QList<int> runFrames(int n)
    {
        QList<int> statuses;
        for (int i = 0; i < n; ++i)
            statuses << run().status;
        return statuses;
    }
    // The peer thread answers frames by changing the adapter under peer.mutex. Taking the same
    // lock keeps the test's reads and edits from landing in the middle of an answer.
    template <class F>
    auto onAdapter(F f)
    {
        QMutexLocker lock(&peer.mutex);
        return f(adapter);
    }

    PtyPair pty;
    FakeMpiAdapter adapter;
    SerialPeer peer;
    SerialLine line;
    std::unique_ptr<DriverHarness> h;
    QList<DriverHarness::Exchange> exchanges;
};

void TestS7SerialLibrary::initTestCase()
{
    // A skip in initTestCase skips every slot of the class.
    if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty())
        QSKIP("socat is not installed");
    QVERIFY(pty.start());
    // The peer reads the adapter end, cuts frames with frameEnd and answers each one through the
    // adapter. Both callbacks touch the adapter that onAdapter guards.
    QVERIFY(peer.start(pty.plcEnd(), [this](const QByteArray& p) { return frameEnd(adapter, p); },
                       [this](const QByteArray& f) { return adapter.respond(f); }));
    QString error;
    QVERIFY2(line.open(pty.pcEnd(), &error), qPrintable(error));
    line.firstByteMs = 400;
    h = std::make_unique<DriverHarness>(DriverHarness::libraryPath(QStringLiteral("libs7serial.so")));
    QVERIFY2(h->load(false, &error), qPrintable(error));
    h->setUp();
}

void TestS7SerialLibrary::exportsOnly()
{
    QString error;
    const QStringList names = DriverHarness::definedDynamicSymbols(h->library.fileName(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The defined dynamic symbols must equal the entry point list exactly, so any extra exported
    // name fails here.
    QCOMPARE(names, DriverHarness::entryPoints());
    QCOMPARE(h->QueryFinishFlag(), 1);
    QCOMPARE(h->PLCAddressChangeIntef(3, QStringLiteral("1:2.5")), 65565);
    QCOMPARE(h->PLCAddressChangeIntef(7, QStringLiteral("12")), -1);
    // No pass has run yet, so the handshake is still pending.
    QCOMPARE(h->info.handshakeNeeded, 1);
}

void TestS7SerialLibrary::connectionAndJobs()
{
    // Seeds flag bytes 10 and 11 and byte 100 of DB5 for the reads checked below.
    onAdapter([](FakeMpiAdapter& a) {
        a.flags[10] = '\x10';
        a.flags[11] = '\x22';
        a.db(5)[100] = '\x7F';
        return 0;
    });
    h->addHostVar(6, QStringLiteral("10"), 1);
    h->addHostVar(3, QStringLiteral("5:100.0"), 8);
    QCOMPARE(h->ReCreatReadVarList(&h->hostVars), 2);
    // All sixteen passes of the connection dialogue succeed. After them the library no longer asks
    // for the handshake, and the adapter counts as connected.
    QCOMPARE(runFrames(16), QList<int>(16, 1));
    QCOMPARE(h->info.handshakeNeeded, 0);
    QVERIFY(onAdapter([](FakeMpiAdapter& a) { return a.connected; }));
    QCOMPARE(runFrames(14), QList<int>(14, 1));
    QCOMPARE(h->info.scanComplete, 0);
    // The flag word mirrors low byte first: adapter bytes 10 22 read back as 22 10.
    QCOMPARE(h->mirror(6, QStringLiteral("10"), 1), QByteArray::fromHex("2210"));
    // Eight bits from DB5.100.0, which holds 0x7F: bits 0 to 6 are set and bit 7 is clear.
    QCOMPARE(h->mirror(3, QStringLiteral("5:100.0"), 8), QByteArray::fromHex("0101010101010100"));

    QCOMPARE(h->SetRegisterData(QStringLiteral("w"), 7, QStringLiteral("5:2"), 0, QByteArray::fromHex("3412"), 1, 0, 0), 1);
    QCOMPARE(h->SetRegisterData(QStringLiteral("b"), 1, QStringLiteral("1.3"), 0, QByteArray(1, '\x01'), 1, 0, 0), 2);
    QCOMPARE(runFrames(14), QList<int>(14, 1));
    // The word 3412 arrives in DB5 bytes 2 and 3 as 12 34. The bit write sets bit 3 of output byte
    // 1, giving 0x08.
    QCOMPARE(onAdapter([](FakeMpiAdapter& a) { return a.db(5).mid(2, 2); }), QByteArray::fromHex("1234"));
    QCOMPARE(onAdapter([](FakeMpiAdapter& a) { return a.outputs.at(1); }), '\x08');

    DriverHarness::clearCallbacks();
    RW_VAR once;
    once.id0 = 4;
    once.id1 = 40;
    once.regType = 8;
    once.addressText = QStringLiteral("5:100");
    once.length = 1;
    once.link = 1;
    QCOMPARE(h->AddListOnceReadVar(&once, 0), 1);
    QCOMPARE(runFrames(7), QList<int>(7, 1));
    // The one-shot read gives exactly one callback, carrying its ids 4 and 40 and result 1.
    QCOMPARE(DriverHarness::callbacks(), (QList<DriverHarness::CallbackCall>{{1234, 4, 40, 1}}));
    // The double word is mirrored in reversed byte order, so the 0x7F of DB5 byte 100 comes last.
    QCOMPARE(h->mirror(8, QStringLiteral("5:100"), 2), QByteArray::fromHex("00000000") .replace(3, 1, "\x7F"));
}

void TestS7SerialLibrary::silenceGivenUp()
{
    onAdapter([](FakeMpiAdapter& a) { return a.silent = true; });
    // Two silent passes fail with 0. The third gives up with 41 and asks for the handshake again.
    QCOMPARE(runFrames(3), (QList<int>{0, 0, 41}));
    QCOMPARE(h->info.handshakeNeeded, 1);
    onAdapter([](FakeMpiAdapter& a) { return a.silent = false; });
    // Once the adapter answers again, the full sixteen-pass dialogue runs before jobs resume.
    QCOMPARE(runFrames(16), QList<int>(16, 1));
    QCOMPARE(runFrames(7), QList<int>(7, 1));
    QCOMPARE(onAdapter([](FakeMpiAdapter& a) { return a.lastSequence; }), 1);
}

void TestS7SerialLibrary::writerThreadWhileLoopRuns()
{
    h->clearHostVars();
    // Ten flag words twenty bytes apart and a twenty-word DB2 block keep the loop cycling while
    // the other threads call in.
    for (int i = 0; i < 10; ++i)
        h->addHostVar(6, QString::number(20 * i), 4);
    h->addHostVar(7, QStringLiteral("2:0"), 20);
    QVERIFY(h->ReCreatReadVarList(&h->hostVars) > 0);
    int lastValue = -1;
    const DriverHarness::Load load{5, QStringLiteral("10"), 2, QStringLiteral("7.3"), 6, QStringLiteral("8")};
    const int failed = h->runUnderLoad(
        load, [this](const QByteArray& f, int n) { return line.exchange(f, n); }, 1400, &lastValue);
    QCOMPARE(failed, 0);
    // The value written last from the other thread must be in the adapter's output bytes 10 and
    // 11. It must also be in the mirror, whose output word holds the two bytes swapped.
    QCOMPARE(onAdapter([](FakeMpiAdapter& a) { return a.outputs.mid(10, 2); }),
             QByteArray("\x01", 1) + char(lastValue));
    QCOMPARE(h->mirror(5, QStringLiteral("10"), 1), QByteArray(1, char(lastValue)) + '\x01');
}

// Each data message the driver sent, its doubling undone and its adapter header and end
// removed, as an S7 PDU in TPKT/COTP to port 102.
void TestS7SerialLibrary::pdusDecodeInTshark()
{
    const QString tshark = QStandardPaths::findExecutable(QStringLiteral("tshark"));
    if (tshark.isEmpty())
        QSKIP("tshark is not installed");
    QList<DriverHarness::Exchange> pdus;
    QStringList expected;
    for (const DriverHarness::Exchange& x : exchanges) {
        const std::optional<QByteArray> body = FakeMpiAdapter::body(x.request);
        // Only bodies that start with that five-byte prefix and have a non-zero sixth byte are
        // taken as S7 jobs. Every other frame the driver sent is passed over.
        if (!body || !body->startsWith(QByteArray::fromHex("000C0303F1")) || body->at(5) == 0)
            continue;
        const QByteArray pdu = body->mid(6);
        DriverHarness::Exchange p;
        p.sent = true;
        // Builds the TPKT header: version 3, reserved 0, then the big-endian length of the whole
        // packet, which is the PDU plus 4 TPKT and 3 COTP bytes. A COTP data header marked last
        // unit follows. Example: a 31-byte PDU gives length 38, written 00 26.
        p.request = QByteArray::fromHex("0300") + char((pdu.size() + 7) >> 8) + char((pdu.size() + 7) & 0xFF)
            + QByteArray::fromHex("02F080") + pdu;
        pdus << p;
        // The expected tshark line comes from the first item of the job's parameters: function at
        // 10, length at 16, DB number at 18, area at 20 and bit address at 21 to 23, printed as a
        // byte address. Bit address 0x000320 (800) prints as 100. Any function other than 4 prints
        // as 0x05.
        const int area = static_cast<unsigned char>(pdu.at(20));
        const int db = static_cast<unsigned char>(pdu.at(18)) << 8 | static_cast<unsigned char>(pdu.at(19));
        const int bit = static_cast<unsigned char>(pdu.at(21)) << 16 | static_cast<unsigned char>(pdu.at(22)) << 8
            | static_cast<unsigned char>(pdu.at(23));
        const int count = static_cast<unsigned char>(pdu.at(16)) << 8 | static_cast<unsigned char>(pdu.at(17));
        expected << QStringLiteral("%1|0x%2|%3|%4|%5")
                        .arg(static_cast<unsigned char>(pdu.at(10)) == 4 ? QStringLiteral("0x04") : QStringLiteral("0x05"))
                        .arg(area, 2, 16, QLatin1Char('0'))
                        .arg(db)
                        .arg(bit / 8)
                        .arg(count);
    }
    // The earlier slots must have sent at least six jobs.
    QVERIFY(pdus.size() >= 6);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pcap = dir.filePath(QStringLiteral("s7serial.pcap"));
    // Port 102 makes tshark take each payload as TPKT and COTP and hand it to its S7comm
    // dissector.
    QVERIFY(writeExchangePcap(pcap, pdus, PcapTransport::Tcp, 102));
    auto runTshark = [&](const QStringList& extra) {
        QProcess p;
        p.start(tshark, QStringList{QStringLiteral("-n"), QStringLiteral("-r"), pcap} + extra);
        p.waitForFinished(120000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // First pass: any packet flagged malformed, or with an expert message of warning or worse,
    // fails the test.
    const QString malformed = runTshark({QStringLiteral("-Y"), QStringLiteral("_ws.malformed || _ws.expert.severity >= warning")});
    QVERIFY2(malformed.trimmed().isEmpty(), qPrintable(malformed));
    // Second pass: tshark prints one line per S7comm packet with the same five fields joined by |.
    // The lines are compared in order with the ones built above.
    const QStringList lines =
        runTshark({QStringLiteral("-Y"), QStringLiteral("s7comm"), QStringLiteral("-T"), QStringLiteral("fields"),
                   QStringLiteral("-E"), QStringLiteral("separator=|"), QStringLiteral("-e"),
                   QStringLiteral("s7comm.param.func"), QStringLiteral("-e"), QStringLiteral("s7comm.param.item.area"),
                   QStringLiteral("-e"), QStringLiteral("s7comm.param.item.db"), QStringLiteral("-e"),
                   QStringLiteral("s7comm.param.item.address.byte"), QStringLiteral("-e"),
                   QStringLiteral("s7comm.param.item.length")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines, expected);
}

QTEST_GUILESS_MAIN(TestS7SerialLibrary)
#include "tst_s7serial_library.moc"
