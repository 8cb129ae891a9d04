// The s7tcp driver object against the fake PLC: address texts, exact frames, reply
// checks, the scheduler's retry and give-up paths, the variable lists and the mirror.
#include "DriverRig.h"
#include "FakeS7Plc.h"
#include "s7_tcp.h"

namespace {

// The s7tcp rig connects with the two handshake frames first.
struct Rig : DriverRig<S7Tcp, FakeS7Plc> {
    using DriverRig::DriverRig;
    // Steps through the two-frame handshake. The reply to the connection request leaves
    // result.status as it was, so the first step returns whatever status was already held. The
    // setup reply returns 1 and clears handshakeNeeded.
    void connect()
    {
        QCOMPARE(step(), 0 + d->result.status);     // first handshake reply leaves the status
        QCOMPARE(step(), 1);
        QCOMPARE(ci.handshakeNeeded, 0);
    }
};

} // namespace

// QTEST_APPLESS_MAIN runs these slots in order without an application object. The slots build
// their own Rig or driver objects rather than sharing one.
class TestS7Tcp : public QObject {
    Q_OBJECT

private slots:
    void addressTexts_data();
    void addressTexts();
    void handshakeFrames();
    void handshakeFailures_data();
    void handshakeFailures();
    void readFrames();
    void writeFrames();
    void bitWriteOfSeveralBits();
    void readReplyChecks_data();
    void readReplyChecks();
    void emptyReadReplyIsGood();
    void writeReplyChecks();
    void retryAndGiveUp();
    void pduReferenceBehind();
    void burstOrder();
    void oneShotCallbacks();
    void failedSplitReadReportsOnce();
    void wrongLengthOneShotReports74();
    void multiStationGiveUpDropsOnlyThatStation();
    void passThroughFrames();
    void passThroughReadStoresNothing();
    void idleAndEmptyQueue();
    void cyclicLists_data();
    void cyclicLists();
    void multiStationCyclicList();
    void writeCoalescing();
    void oneShotChunks();
    void mirrorByteOrder();
    void mirrorMultiStation();
    void hostWrites();
    void outOfRangeNeverWrites();
    void stationRegistry();
    void endToEndWithFakePlc();
    void unbuildableEntriesDoNotBlock();
    void dataBlockEndsAtByte8191();
    void hostWritesStopAtBlockEnd_data();
    void hostWritesStopAtBlockEnd();
    void hugeAndNegativeHostCounts_data();
    void hugeAndNegativeHostCounts();
    void cyclicOrderOverManyBlocks();
};

void TestS7Tcp::addressTexts_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // Bit texts give byte*8+bit, and a data-block bit adds 65536 per block. A data-block word
    // gives block*8192 plus the byte. Example: 5:10.3 is 5*65536 + 10*8 + 3 = 327763.
    QTest::newRow("db bit") << 3 << "5:10.3" << 5 * 65536 + 83;
    QTest::newRow("db word") << 7 << "5:10" << 5 * 8192 + 10;
    QTest::newRow("db dword") << 8 << "255:8191" << 255 * 8192 + 8191;
    QTest::newRow("flag bit") << 2 << "10.3" << 83;
    // Letters and empty parts read as 0. A bit type without a point, or a data-block type without
    // a colon, gives -1.
    QTest::newRow("flag word letters") << 6 << "abc" << 0;
    QTest::newRow("output bit without point") << 1 << "12" << -1;
    QTest::newRow("db bit without point") << 3 << "5:10" << -1;
    QTest::newRow("db word without colon") << 7 << "10" << -1;
    // The byte areas end at byte 4095, bit numbers at 7, block numbers at 255 and block offsets at
    // 8191. One past any of these limits gives -1. The last input bit, 4095.7, encodes as 32767.
    QTest::newRow("last input bit") << 0 << "4095.7" << 32767;
    QTest::newRow("input byte beyond area") << 0 << "4096.0" << -1;
    QTest::newRow("bit above 7") << 2 << "1.8" << -1;
    QTest::newRow("db number 256") << 3 << "256:0.0" << -1;
    QTest::newRow("db offset 8192") << 7 << "0:8192" << -1;
    QTest::newRow("flag word beyond area") << 6 << "4096" << -1;
    QTest::newRow("negative") << 9 << "-2" << -1;
    QTest::newRow("empty parts") << 2 << "." << 0;
}

void TestS7Tcp::addressTexts()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, expected);
    // The static parser and the entry point on an object must give the same answer for every row.
    S7Tcp* d = new S7Tcp;
    QCOMPARE(S7Tcp::StringAddressToInt(regType, text), expected);
    QCOMPARE(d->PLCAddressChangeIntef(regType, text), expected);
    delete d;
}

void TestS7Tcp::handshakeFrames()
{
    Rig rig;
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    QCOMPARE(rig.ci.startState, 0);
    Protocol* p = rig.d->ComCommunication();
    QVERIFY(p);
    // The first request is the COTP connection request (0xE0 at byte 5). The same pointer comes
    // back until a reply is handed in.
    QCOMPARE(p->frame, hex("03 00 00 16 11 E0 00 00 00 01 00 C0 01 09 C1 02 4B 54 C2 02 03 02"));
    QCOMPARE(p->replyLength, 22);
    QCOMPARE(p->var.station, 2);
    // The dialogue counts as two frames.
    QCOMPARE(rig.ci.framesExpected, 2);
    QCOMPARE(rig.d->ComCommunication(), p);     // the same request until answered
    QByteArray cc = *rig.plc.respond(p->frame);
    cc[8] = '\x44';     // the peer's own reference is not checked
    rig.d->result.status = 55;
    // The preset 55 survives, because the connection confirm sets no status.
    QCOMPARE(rig.d->DataCom(&cc, int(cc.size()))->status, 55);
    p = rig.d->ComCommunication();
    // After the confirm, the next request is the S7 setup job, whose reply is 27 bytes.
    QCOMPARE(p->frame, hex("03 00 00 19 02 F0 80 32 01 00 00 00 02 00 08 00 00 F0 00 00 01 00 01 00 F0"));
    QCOMPARE(p->replyLength, 27);
    QByteArray setup = *rig.plc.respond(p->frame);
    QCOMPARE(setup, hex("03 00 00 1B 02 F0 80 32 03 00 00 00 02 00 08 00 00 00 00 F0 00 00 01 00 01 00 F0"));
    QCOMPARE(rig.d->DataCom(&setup, 27)->status, 1);
    QCOMPARE(rig.ci.handshakeNeeded, 0);
}

void TestS7Tcp::handshakeFailures_data()
{
    QTest::addColumn<int>("fault");
    QTest::newRow("destination TSAP 03 01") << 0;
    QTest::newRow("PDU length 480") << 1;
    QTest::newRow("silence") << 2;
}

void TestS7Tcp::handshakeFailures()
{
    QFETCH(int, fault);
    // Here a second Rig argument of 2 lets two failed attempts be retried before the next ends the
    // try. For all three faults, the statuses that change are 201, 201 and then 0.
    Rig rig(32, 2);
    if (fault == 0)
        rig.plc.destinationTsapLow = 0x01;
    else if (fault == 1)
        rig.plc.pduLength = 480;
    else
        rig.plc.silent = true;
    QList<int> statuses;
    // Collects only the steps that changed the preset status, keeping at most three out of at most
    // eight steps.
    for (int i = 0; i < 8 && statuses.size() < 3; ++i) {
        rig.d->result.status = -5;      // a good first reply leaves the status as it was
        const int s = rig.step();
        if (s != -5)
            statuses << s;
    }
    QCOMPARE(statuses, (QList<int>{201, 201, 0}));
    // Afterwards the retry count and both sequence counters are 0, the handshake is pending again
    // and linkError is set.
    QCOMPARE(rig.ci.retryCount, 0);
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    QCOMPARE(rig.d->readSeq, 0);
    QCOMPARE(rig.d->writeSeq, 0);
    QVERIFY(rig.d->linkError == 1);
    // The next request starts the dialogue over with the connection request.
    QCOMPARE(rig.d->ComCommunication()->frame.at(5), '\xE0');
}

void TestS7Tcp::readFrames()
{
    Rig rig;
    rig.ci.handshakeNeeded = 0;
    // readSeq 6 makes the next PDU reference 7, which appears in bytes 11 and 12 of the frame.
    rig.d->readSeq = 6;
    RW_VAR block = rig.var(6, "100", 4);
    rig.d->AddListReadVar(&block);
    Protocol* p = rig.d->ComCommunication();
    // The item asks flag area 0x83 for 4 bytes at bit address 0x320, which is byte 100. The reply
    // is a 25-byte header plus the 4 data bytes, 29 bytes in all.
    QCOMPARE(p->frame, hex("03 00 00 1F 02 F0 80 32 01 00 00 00 07 00 0E 00 00 04 01 12 0A 10 02 00 04 00 00 83 00 03 20"));
    QCOMPARE(p->frameLength, 31);
    QCOMPARE(p->replyLength, 29);
    QCOMPARE(p->replyHeaderLength, 25);
    QCOMPARE(p->replyDataLength, 4);
    QCOMPARE(rig.d->source, 0);

    RW_VAR db = rig.var(7, "2:4", 2);
    rig.d->requestQueue.clear();
    rig.d->ReadRegister(&db);
    // DB 2 sits in area 0x84, and byte 4 is bit address 0x20.
    QCOMPARE(rig.d->requestQueue.last().frame.mid(25, 6), hex("00 02 84 00 00 20"));

    RW_VAR bits = rig.var(1, "2.0", 2);    // output bits block at bit address 16
    rig.d->ReadRegister(&bits);
    QCOMPARE(rig.d->requestQueue.last().frame.mid(22, 9), hex("02 00 02 00 00 82 00 00 10"));

    RW_VAR input = rig.var(4, "3", 2);
    rig.d->ReadRegister(&input);
    // Input words use area 0x81, and byte 3 is bit address 0x18.
    QCOMPARE(rig.d->requestQueue.last().frame.mid(25, 6), hex("00 00 81 00 00 18"));

    const int queued = rig.d->requestQueue.size();
    RW_VAR unknown = rig.var(10, "1", 2);
    rig.d->ReadRegister(&unknown);
    // Register type 10 builds no frame.
    QCOMPARE(rig.d->requestQueue.size(), queued);
}

void TestS7Tcp::writeFrames()
{
    Rig rig;
    rig.ci.handshakeNeeded = 0;
    rig.d->writeSeq = 0;
    RW_VAR bit = rig.var(1, "3.5", 1);
    bit.operation = 1;
    bit.value = QByteArray("\x01", 1);
    rig.d->AddListWriteVar(&bit, 0);
    Protocol* p = rig.d->ComCommunication();
    // A single output bit uses transport size 01 and bit address 0x1D for 3.5. Its data item is
    // one bit with value 01. writeSeq moves from 0 to 1, the reference written in the frame.
    QCOMPARE(p->frame, hex("03 00 00 24 02 F0 80 32 01 00 00 00 01 00 0E 00 05 05 01 12 0A 10 01 00 01 00 00 82 00 00 1D 00 03 00 01 01"));
    QCOMPARE(p->frameLength, 36);
    QCOMPARE(p->replyLength, 22);
    QCOMPARE(rig.d->writeSeq, 1);
    QCOMPARE(rig.mirror(1, "3.5", 1), QByteArray("\x01", 1));  // copied while the link is up

    // Two flag words at byte 8 go out as one 4-byte item at bit address 0x40. The data length
    // field is 8: a 4-byte data header plus 4 value bytes. The value's bytes are sent fully
    // reversed.
    RW_VAR dword = rig.var(9, "8", 2);
    dword.value = hex("78 56 34 12");
    rig.d->WriteRegister(&dword);
    const QByteArray dw = rig.d->requestQueue.last().frame;
    QCOMPARE(dw.size(), 39);
    QCOMPARE(dw.mid(27, 4), hex("83 00 00 40"));
    QCOMPARE(dw.mid(15, 2), hex("00 08"));
    QCOMPARE(dw.mid(22, 3), hex("04 00 02"));
    QCOMPARE(dw.mid(31, 4), hex("00 04 00 20"));
    QCOMPARE(dw.mid(35), hex("12 34 56 78"));

    RW_VAR dbw = rig.var(7, "2:4", 2);
    dbw.value = hex("34 12");      // the second word is missing: goes out as 0
    rig.d->WriteRegister(&dbw);
    const QByteArray w = rig.d->requestQueue.last().frame;
    QCOMPARE(w.mid(25, 6), hex("00 02 84 00 00 20"));
    // Each word is swapped into PLC order: 34 12 becomes 12 34, and the missing word becomes 00
    // 00.
    QCOMPARE(w.mid(35), hex("12 34 00 00"));

    // A data-block double word is reversed as a whole: 01 02 03 04 goes out as 04 03 02 01.
    RW_VAR dbd = rig.var(8, "1:0", 2);
    dbd.value = hex("01 02 03 04");
    rig.d->WriteRegister(&dbd);
    QCOMPARE(rig.d->requestQueue.last().frame.mid(35), hex("04 03 02 01"));

    RW_VAR dbBit = rig.var(3, "5:10.3", 1);
    dbBit.value = QByteArray("\x00", 1);
    rig.d->WriteRegister(&dbBit);
    // Bit 10.3 of DB 5 uses area 0x84, block 00 05 and bit address 0x53 (83).
    QCOMPARE(rig.d->requestQueue.last().frame.mid(22, 9), hex("01 00 01 00 05 84 00 00 53"));
    QCOMPARE(rig.d->requestQueue.last().frame.mid(35), hex("00"));

    const int queued = rig.d->requestQueue.size();
    RW_VAR input = rig.var(4, "0", 1);
    // Input words are never written, so no frame is queued.
    rig.d->WriteRegister(&input);
    QCOMPARE(rig.d->requestQueue.size(), queued);
}

void TestS7Tcp::bitWriteOfSeveralBits()
{
    Rig rig;
    rig.connect();
    // Three flag bits from 1.6 go out as three one-bit frames at bit addresses 0x0E, 0x0F and
    // 0x10, which are 1.6, 1.7 and 2.0.
    RW_VAR bits = rig.var(2, "1.6", 3);
    bits.operation = 1;
    bits.value = hex("01 00 01");
    rig.d->AddListWriteVar(&bits, 0);
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(rig.ci.framesExpected, 3);
    QCOMPARE(sent.mid(28, 3), hex("00 00 0E"));
    QCOMPARE(rig.d->writeList.size(), 1);     // still at the head until its last frame
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent.mid(28, 3), hex("00 00 0F"));
    QCOMPARE(sent.at(35), '\x00');
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent.mid(28, 3), hex("00 00 10"));
    QVERIFY(rig.d->writeList.isEmpty());
    // The values 01 00 01 leave flag byte 1 with only bit 6 set (0x40) and byte 2 with bit 0 set
    // (0x01).
    QCOMPARE(int(rig.plc.byte(0x83, 0, 1)), 0x40);
    QCOMPARE(int(rig.plc.byte(0x83, 0, 2)), 0x01);
}

void TestS7Tcp::readReplyChecks_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    // Each row overwrites one byte of a good 29-byte read reply. A change in any checked TPKT,
    // COTP, S7 header or item field turns the result from 1 to 0.
    QTest::newRow("good") << -1 << 0 << 1;
    QTest::newRow("TPKT version") << 0 << 0x02 << 0;
    QTest::newRow("TPKT length") << 3 << 0x1C << 0;
    QTest::newRow("COTP type") << 5 << 0xF1 << 0;
    QTest::newRow("COTP last unit") << 6 << 0x00 << 0;
    QTest::newRow("S7 protocol id") << 7 << 0x33 << 0;
    QTest::newRow("S7 job not ack") << 8 << 0x01 << 0;
    QTest::newRow("S7 error class") << 17 << 0x85 << 0;
    QTest::newRow("function write") << 19 << 0x05 << 0;
    QTest::newRow("item return code") << 21 << 0x0A << 0;
    QTest::newRow("PDU reference") << 12 << 0x06 << 0;
    QTest::newRow("S7 data length") << 16 << 0x09 << 0;
    QTest::newRow("item length") << 24 << 0x18 << 0;
    QTest::newRow("item length in bytes") << 22 << 0x09 << 0;
}

void TestS7Tcp::readReplyChecks()
{
    QFETCH(int, offset);
    QFETCH(int, value);
    QFETCH(int, expected);
    Rig rig;
    rig.ci.handshakeNeeded = 0;
    rig.d->readSeq = 6;
    RW_VAR block = rig.var(6, "100", 4);
    rig.d->AddListReadVar(&block);
    Protocol* p = rig.d->ComCommunication();
    QByteArray reply = *rig.plc.respond(p->frame);
    // The reply is 25 header bytes plus 4 data bytes.
    QCOMPARE(reply.size(), 29);
    if (offset >= 0)
        reply[offset] = char(value);
    QCOMPARE(rig.d->CheckGetData(&reply, int(reply.size())), expected);
    QCOMPARE(rig.d->CheckGetData(&reply, 24), 0);   // too short to hold the headers
}

void TestS7Tcp::emptyReadReplyIsGood()
{
    Rig rig;
    rig.connect();
    // This reads zero bytes, so the reply is the 25-byte header alone. Its data item of length 0
    // is accepted, both by the check and through DataCom.
    RW_VAR block = rig.var(6, "0", 0);
    rig.d->AddListReadVar(&block);
    Protocol* p = rig.d->ComCommunication();
    QCOMPARE(p->replyLength, 25);
    QByteArray reply = *rig.plc.respond(p->frame);
    QCOMPARE(reply, hex("03 00 00 19 02 F0 80 32 03 00 00 00 00 00 02 00 04 00 00 04 01 FF 04 00 00"));
    QCOMPARE(rig.d->CheckGetData(&reply, 25), 1);
    QCOMPARE(rig.d->DataCom(&reply, 25)->status, 1);
}

void TestS7Tcp::writeReplyChecks()
{
    Rig rig;
    rig.ci.handshakeNeeded = 0;
    RW_VAR w = rig.var(6, "4", 1);
    w.operation = 1;
    w.value = hex("01 00");
    rig.d->AddListWriteVar(&w, 0);
    Protocol* p = rig.d->ComCommunication();
    QByteArray ack = *rig.plc.respond(p->frame);
    QCOMPARE(ack, hex("03 00 00 16 02 F0 80 32 03 00 00 00 00 00 02 00 01 00 00 05 01 FF"));
    // A good write acknowledgement checks as 2, where a good read reply gives 1.
    QCOMPARE(rig.d->CheckGetData(&ack, 22), 2);
    QByteArray refused = ack;
    refused[21] = '\x05';       // address out of range: an error, not a success
    QCOMPARE(rig.d->CheckGetData(&refused, 22), 0);
    // An acknowledgement with the wrong PDU reference fails, as does one with an error class and
    // one that is a byte short.
    QByteArray stale = ack;
    stale[12] = '\x01';
    QCOMPARE(rig.d->CheckGetData(&stale, 22), 0);
    QByteArray error = ack;
    error[17] = '\x81';
    QCOMPARE(rig.d->CheckGetData(&error, 22), 0);
    QCOMPARE(rig.d->CheckGetData(&ack, 21), 0);

    // Through the scheduler the refused write is retried, then reported as a check failure.
    rig.plc.writeReturnCode = 0x0A;
    // With return code 0x0A from the fake PLC, two failed attempts are retried and the third ends
    // with status 11.
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 11);
}

void TestS7Tcp::retryAndGiveUp()
{
    Rig rig(32, 2);
    rig.connect();
    HostVars hv;
    hv.add(6, "0", 2);
    // Puts one flag-word block in the cyclic list.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), 1);
    QCOMPARE(rig.step(), 1);
    // The first read after connecting used PDU reference 0.
    QCOMPARE(rig.d->readSeq, 0);
    rig.plc.silent = true;
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 0);
    // The third silent step gives up with 41 and names the failing variable by its address text.
    QCOMPARE(rig.step(), 41);
    QCOMPARE(rig.d->result.addressText, QStringLiteral("0"));
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    QCOMPARE(rig.ci.retryCount, 0);
    // Both sequences drop to -1, so the first job after reconnecting uses reference 0.
    QCOMPARE(rig.d->readSeq, -1);
    QCOMPARE(rig.d->writeSeq, -1);
    QCOMPARE(rig.ci.scanComplete, 0);
    rig.plc.silent = false;
    QByteArray sent;
    // After the give-up, the first step sends the connection request again, the second the setup
    // job and the third the read.
    rig.step(&sent);
    QCOMPARE(sent.at(5), '\xE0');       // the connection is built again
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent.mid(11, 2), hex("00 00"));   // first read after reconnecting: reference 0

    // Failures need not be consecutive to reach the limit.
    rig.plc.silent = true;
    QCOMPARE(rig.step(), 0);
    rig.plc.silent = false;
    QCOMPARE(rig.step(), 1);
    rig.plc.silent = true;
    QCOMPARE(rig.step(), 0);
    // One failure, then a success, then two more failures: the third failure gives up with 41,
    // because the success did not reset the count.
    QCOMPARE(rig.step(), 41);
}

void TestS7Tcp::pduReferenceBehind()
{
    Rig rig(32, 2);
    rig.connect();
    RW_VAR once = rig.var(6, "0", 1, 4, 9);
    QCOMPARE(rig.d->AddListOnceReadVar(&once, 0), 1);
    // The fake PLC answers with a PDU reference one below the request's.
    rig.plc.pduReferenceSkew = -1;
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 0);
    // The stale reference counts as a failed reply. After two retries the one-shot read ends with
    // 15, and its callback reports result 2.
    QCOMPARE(rig.step(), 15);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 4, 9, 2}}));
}

void TestS7Tcp::burstOrder()
{
    Rig rig;
    rig.connect();
    // Queues seven flag-word writes and seven one-shot reads, both with the second argument 1, and
    // two cyclic blocks.
    for (int i = 0; i < 7; ++i) {
        RW_VAR w = rig.var(6, QString::number(2 * i), 1, 100 + i);
        w.operation = 1;
        w.value = hex("01 00");
        rig.d->AddListWriteVar(&w, 1);
        RW_VAR o = rig.var(6, QString::number(2 * i), 1, 200 + i, i);
        rig.d->AddListOnceReadVar(&o, 0);
    }
    HostVars hv;
    hv.add(6, "0", 1);
    hv.add(5, "0", 1);
    rig.d->ReCreatReadVarList(&hv.list);
    QString order;
    for (int i = 0; i < 20; ++i) {
        Protocol* p = rig.d->ComCommunication();
        // Each request is marked W for a write, O for a one-shot read (id0 200 and up) or C for a
        // cyclic read.
        order += p->var.operation == 1 ? QLatin1Char('W') : p->var.id0 >= 200 ? QLatin1Char('O') : QLatin1Char('C');
        QByteArray reply = *rig.plc.respond(p->frame);
        QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 1);
    }
    // Requests are served in turns: up to five writes, then up to five one-shot reads, then one
    // cyclic block. This repeats until only cyclic blocks remain.
    QCOMPARE(order, QStringLiteral("WWWWWOOOOOCWWOOCCCCC"));
    QCOMPARE(rig.d->readSeq, 7 + 6 - 1);        // one-shot and cyclic reads share the reference
    // The seventh write leaves writeSeq at 6.
    QCOMPARE(rig.d->writeSeq, 6);
}

void TestS7Tcp::oneShotCallbacks()
{
    Rig rig(8);
    rig.connect();
    RW_VAR o = rig.var(6, "0", 10, 3, 5);      // 20 bytes: chunks of 8, 8 and 4
    QCOMPARE(rig.d->AddListOnceReadVar(&o, 0), 3);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.step(), 1);
    // No callback comes until the last chunk is answered. Then there is one call with result 1,
    // and result holds the last chunk's start, byte 16.
    QVERIFY(g_calls.isEmpty());
    QCOMPARE(rig.step(), 1);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 3, 5, 1}}));
    QCOMPARE(rig.d->result.id0, 3);
    QCOMPARE(rig.d->result.address, 16);
}

void TestS7Tcp::failedSplitReadReportsOnce()
{
    Rig rig(8, 1);
    rig.connect();
    RW_VAR o = rig.var(6, "0", 10, 3, 5);
    RW_VAR other = rig.var(6, "100", 1, 6, 6);
    rig.d->AddListOnceReadVar(&o, 0);
    rig.d->AddListOnceReadVar(&other, 0);
    // There are three chunks for the twenty-byte read and one for the other.
    QCOMPARE(rig.d->onceList.size(), 4);
    QCOMPARE(rig.step(), 1);
    rig.plc.silent = true;
    QCOMPARE(rig.step(), 0);
    // With Rig(8, 1), one failed attempt is retried and the second gives up with 44.
    QCOMPARE(rig.step(), 44);
    // Reported once with the failure, although a chunk of the read was still queued; the
    // other read, dropped unsent, is told it ended with the link error.
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 3, 5, 2}, {77, 6, 6, 2}}));
    QVERIFY(rig.d->onceList.isEmpty());
}

void TestS7Tcp::wrongLengthOneShotReports74()
{
    Rig rig(32, 2);
    rig.connect();
    RW_VAR o = rig.var(6, "0", 1, 3, 8);
    rig.d->AddListOnceReadVar(&o, 0);
    // Every reply carries one extra byte.
    rig.responder = [&rig](const QByteArray& f) {
        QByteArray r = *rig.plc.respond(f);
        r.append('\0');
        return std::optional<QByteArray>(r);
    };
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 0);
    // The wrong length fails the check twice. The third failure gives up with 74, and the one-shot
    // read reports result 2.
    QCOMPARE(rig.step(), 74);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 3, 8, 2}}));
}

void TestS7Tcp::multiStationGiveUpDropsOnlyThatStation()
{
    Rig rig(32, 0);
    rig.ci.multiStation = 1;
    rig.connect();
    // Queues a write and a one-shot read for each of stations 1, 2, 1 and 2, all appended with the
    // second argument 1.
    for (int station : {1, 2, 1, 2}) {
        RW_VAR w = rig.var(6, "0", 1, station);
        w.operation = 1;
        w.station = station;
        w.value = hex("01 00");
        rig.d->AddListWriteVar(&w, 1);
        RW_VAR o = rig.var(6, "0", 1, station, station);
        o.station = station;
        rig.d->AddListOnceReadVar(&o, 1);
    }
    rig.plc.silent = true;
    // Rig(32, 0) retries nothing, so the first silent step gives up, but only for station 1.
    QCOMPARE(rig.step(), 41 + 1);      // id0 1: e = 2
    QCOMPARE(rig.d->result.station, 1);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 1, 1, 2}}));    // both chunks of station 1: once
    QCOMPARE(rig.d->writeList.size(), 2);
    QCOMPARE(rig.d->onceList.size(), 2);
    // Whatever stays in either list belongs to station 2.
    for (const RW_VAR& v : rig.d->writeList + rig.d->onceList)
        QCOMPARE(v.station, 2);

    // With one station every pending write and one-shot read goes.
    Rig one(32, 0);
    one.connect();
    RW_VAR w = one.var(6, "0", 1);
    w.operation = 1;
    one.d->AddListWriteVar(&w, 1);
    one.d->AddListWriteVar(&w, 1);
    RW_VAR o = one.var(6, "0", 1, 1, 1);
    one.d->AddListOnceReadVar(&o, 1);
    one.plc.silent = true;
    // With one station, the give-up empties both lists.
    QCOMPARE(one.step(), 41);
    QVERIFY(one.d->writeList.isEmpty());
    QVERIFY(one.d->onceList.isEmpty());
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 1, 1, 2}}));
}

void TestS7Tcp::passThroughFrames()
{
    Rig rig;
    RW_VAR v;
    v.id0 = 5;
    v.link = 1;
    v.station = 2;
    v.regType = 6;
    v.address = 258;
    v.length = 3;
    rig.d->Remote_ReadVar(&v);
    const Protocol& p = rig.d->requestQueue.last();
    // The pass-through frame begins with its own length, 0x16 (22). Its reply is 27 bytes plus the
    // data: 6 bytes for length 3 with regType 6, and 3 bytes when regType is 2.
    QCOMPARE(p.frame, hex("16 05 00 01 02 00 06 00 00 01 02 00 03 00 00 00 00 00 00 00 00 2A"));
    QCOMPARE(p.replyLength, 27 + 6);
    QCOMPARE(p.replyHeaderLength, 25);
    QCOMPARE(p.replyDataLength, 6);
    QCOMPARE(rig.ci.framesExpected, 1);
    v.regType = 2;
    rig.d->Remote_ReadVar(&v);
    QCOMPARE(rig.d->requestQueue.last().replyLength, 27 + 3);

    RW_VAR w = v;
    w.operation = 1;
    w.regType = 6;
    w.address = 10;
    w.length = 2;
    w.value = hex("34 12 78 56");
    rig.ci.framesExpected = 9;
    rig.d->Remote_WriteVar(&w);
    const Protocol& wp = rig.d->requestQueue.last();
    // The write frame is 26 bytes, with 0x1A as its first byte and the four value bytes at 21 to
    // 24. Its reply is 24 bytes.
    QCOMPARE(wp.frame.size(), 26);
    QCOMPARE(wp.frame.at(0), '\x1A');
    QCOMPARE(wp.frame.mid(21, 4), w.value);
    QCOMPARE(wp.replyLength, 24);
    QCOMPARE(rig.ci.framesExpected, 1);     // one frame, counted afresh
    QCOMPARE(rig.ci.framesAnswered, 0);
    QCOMPARE(rig.mirror(6, "10", 2), w.value);     // mirrored at once
}

void TestS7Tcp::passThroughReadStoresNothing()
{
    Rig rig;
    // With passThrough set, a variable whose link differs from localLink goes out as the 22-byte
    // pass-through frame.
    rig.ci.passThrough = 1;
    rig.ci.localLink = 1;
    RW_VAR o = rig.var(6, "0", 1, 1, 1);
    o.link = 3;     // the variable lives behind another panel
    rig.d->AddListOnceReadVar(&o, 1);
    Protocol* p = rig.d->ComCommunication();
    QCOMPARE(p->frameLength, 22);
    QCOMPARE(p->replyLength, 27 + 2);
    // The far panel answers with an S7-shaped reply and two trailing bytes.
    QByteArray reply = hex("03 00 00 1B 02 F0 80 32 03 00 00 00 00 00 02 00 06 00 00 04 01 FF 04 00 10 AB CD 00 00");
    // The reply is accepted but nothing is stored, so the mirror stays zero.
    QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 1);
    QCOMPARE(rig.mirror(6, "0", 1), QByteArray(2, '\0'));
    QVERIFY(g_calls.isEmpty());     // pass-through one-shot reads do not call back
    QVERIFY(rig.d->result.value.isEmpty());
}

void TestS7Tcp::idleAndEmptyQueue()
{
    Rig rig;
    // With nothing queued, the driver reports finished both before and after connecting.
    QCOMPARE(rig.d->QueryFinishFlag(), 1);
    rig.connect();
    QCOMPARE(rig.ci.scanComplete, 0);
    // An empty queue gives no request and marks the scan complete.
    QVERIFY(!rig.d->ComCommunication());
    QCOMPARE(rig.ci.scanComplete, 1);
    rig.d->result.status = 9;
    QByteArray nothing;
    // An empty or null reply gives status 1, whatever status was held before.
    QCOMPARE(rig.d->DataCom(&nothing, 0)->status, 1);
    QCOMPARE(rig.d->DataCom(nullptr, 50)->status, 1);
    QCOMPARE(rig.d->QueryFinishFlag(), 1);

    // A reply longer than the host says it received is cut to the stated length.
    RW_VAR block = rig.var(6, "0", 2);
    rig.d->AddListReadVar(&block);
    Protocol* p = rig.d->ComCommunication();
    QByteArray reply = *rig.plc.respond(p->frame);
    // A stated length of 10 is shorter than any header, so the cut reply fails.
    QCOMPARE(rig.d->DataCom(&reply, 10)->status, 0);

    // scanComplete: one more successful request than readList has blocks.
    HostVars hv;
    hv.add(6, "0", 1);
    hv.add(5, "0", 1);
    rig.d->ReCreatReadVarList(&hv.list);
    rig.d->requestQueue.clear();
    QCOMPARE(rig.ci.scanComplete, 0);
    rig.step();
    rig.step();
    QCOMPARE(rig.ci.scanComplete, 0);
    rig.step();
    QCOMPARE(rig.ci.scanComplete, 1);
}

void TestS7Tcp::cyclicLists_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("frameLimit");
    // Each expected block is {address, length}. Bit types carry a byte-aligned bit address; word
    // and data-block types carry a byte address, with data blocks 8192 bytes apart. Lengths count
    // bytes.
    QTest::addColumn<Blocks>("expected");
    // Flag bits 0.0, 1.0 and 10.0, eight each, span bytes 0 to 10, so they form one 11-byte block.
    QTest::newRow("flag bits merged")
        << QList<int>{2, 2, 2} << QStringList{"0.0", "1.0", "10.0"} << QList<int>{8, 8, 8} << 32
        << Blocks{{0, 11}};
    // With limit 4 the 11-byte span is too long. Bytes 0 and 1 form one block, and byte 10 (bit
    // address 80) forms another.
    QTest::newRow("flag bits cut by the limit")
        << QList<int>{2, 2, 2} << QStringList{"0.0", "1.0", "10.0"} << QList<int>{8, 8, 8} << 4
        << Blocks{{0, 2}, {80, 1}};
    // 2.3 for seven bits reaches 3.1, so together with 2.5 the block is bytes 2 and 3, at bit 16.
    QTest::newRow("unaligned bits")
        << QList<int>{0, 0} << QStringList{"2.3", "2.5"} << QList<int>{7, 1} << 32 << Blocks{{16, 2}};
    QTest::newRow("covered word skipped")
        << QList<int>{6, 6} << QStringList{"0", "0"} << QList<int>{1, 1} << 32 << Blocks{{0, 2}};
    // 100 words are 200 bytes: three 64-byte blocks and one of 8, never merged.
    QTest::newRow("long db word cut, not merged")
        << QList<int>{7} << QStringList{"1:0"} << QList<int>{100} << 32
        << Blocks{{8192, 64}, {8256, 64}, {8320, 64}, {8384, 8}};
    QTest::newRow("no merge across data blocks")
        << QList<int>{7, 7} << QStringList{"1:8190", "2:0"} << QList<int>{1, 1} << 32
        << Blocks{{2 * 8192 - 2, 2}, {2 * 8192, 2}};
    QTest::newRow("words within one data block merge")
        << QList<int>{8, 7, 3} << QStringList{"3:10", "3:0", "3:4.0"} << QList<int>{2, 1, 8} << 32
        << Blocks{{3 * 8192, 14}};
    // A read block carries at most 222 bytes, so 300 bytes split into 222 and 78.
    QTest::newRow("word blocks within the 240-byte PDU")
        << QList<int>{6} << QStringList{"0"} << QList<int>{150} << 200 << Blocks{{0, 222}, {222, 78}};
    // 2000 bits are 250 bytes: 222 bytes, then 28 from bit 1776 (222*8).
    QTest::newRow("bit blocks within the 240-byte PDU")
        << QList<int>{2} << QStringList{"0.0"} << QList<int>{2000} << 250 << Blocks{{0, 222}, {1776, 28}};
    // Whatever the host order, the list comes out as input, output and flag bits, then input,
    // output and flag words, then data blocks. The two double words at flag byte 20 take 4 bytes.
    QTest::newRow("lists in order I Q M IW QW MW DB")
        << QList<int>{7, 9, 4, 5, 1, 0, 2} << QStringList{"0:0", "20", "0", "0", "0.0", "0.0", "0.0"}
        << QList<int>{1, 2, 1, 1, 1, 1, 1} << 32
        << Blocks{{0, 1}, {0, 1}, {0, 1}, {0, 2}, {0, 2}, {20, 4}, {0, 2}};
    // Words at bytes 0 and 4 span 6 bytes, three words, which fits the limit of 4.
    QTest::newRow("words merge up to frameLimit words")
        << QList<int>{6, 6} << QStringList{"0", "4"} << QList<int>{1, 1} << 4 << Blocks{{0, 6}};
    QTest::newRow("data-block words and bits merge up to frameLimit words")
        << QList<int>{7, 3} << QStringList{"1:0", "1:6.0"} << QList<int>{1, 8} << 4 << Blocks{{8192, 7}};
    // The 18-byte gap between words 0 and 20 is read along with them, giving one 22-byte block.
    QTest::newRow("gap read along")
        << QList<int>{6, 6} << QStringList{"0", "20"} << QList<int>{1, 1} << 32 << Blocks{{0, 22}};
    // Reads stop at each block's end: the two words from 1:8190 keep 2 bytes, and the double words
    // from 2:8188 keep 4.
    QTest::newRow("db word stops at its block's end")
        << QList<int>{7, 8} << QStringList{"1:8190", "2:8188"} << QList<int>{2, 4} << 32
        << Blocks{{2 * 8192 - 2, 2}, {3 * 8192 - 4, 4}};
    // Twelve bits from 1:8191.4 would run into block 2, so only byte 8191 is read.
    QTest::newRow("db bits stop at their block's end")
        << QList<int>{3} << QStringList{"1:8191.4"} << QList<int>{12} << 32 << Blocks{{2 * 8192 - 1, 1}};
    // 5000 lies past the flag area, output 12 has no point and type 10 is unknown, which leaves
    // only word 4.
    QTest::newRow("rejected and unknown types skipped")
        << QList<int>{6, 1, 10, 6} << QStringList{"5000", "12", "1", "4"} << QList<int>{1, 1, 1, 1} << 32
        << Blocks{{4, 2}};
}

void TestS7Tcp::cyclicLists()
{
    QFETCH(QList<int>, types);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, counts);
    QFETCH(int, frameLimit);
    QFETCH(Blocks, expected);
    Rig rig(frameLimit);
    HostVars hv;
    for (int i = 0; i < types.size(); ++i)
        hv.add(types[i], texts[i], counts[i]);
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), expected.size());
    QCOMPARE(blocksOf(rig.d->readList), expected);
    // Every cyclic block carries id1 -1, the rig's station 2 and link 1, and fits in one read
    // reply.
    for (const RW_VAR& b : rig.d->readList) {
        QCOMPARE(b.id1, -1);
        QCOMPARE(b.station, 2);
        QCOMPARE(b.link, 1);
        QVERIFY(b.length <= S7Tcp::MaxReadBytes);
    }
    HostVars none;
    // An empty host list empties readList.
    QCOMPARE(rig.d->ReCreatReadVarList(&none.list), 0);
    QVERIFY(rig.d->readList.isEmpty());
}

void TestS7Tcp::multiStationCyclicList()
{
    Rig rig(4);
    rig.ci.multiStation = 1;
    HostVars hv;
    hv.add(6, "0", 1, 255);
    hv.add(6, "0", 1, 255);     // the same block again: not added
    hv.add(6, "0", 1, 0);
    hv.add(7, "1:0", 3, 1);     // 6 bytes in blocks of 4
    hv.add(2, "1.3", 6, 1);     // bits 11..16: bytes 1 and 2, byte-aligned
    // In multi-station mode, the same address at different stations gives separate blocks. The
    // blocks keep the host list's order, with the flag bits last, not the area order of the
    // single-station list.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), 5);
    QCOMPARE(blocksOf(rig.d->readList), (Blocks{{0, 2}, {0, 2}, {8192, 4}, {8196, 2}, {8, 2}}));
    QCOMPARE(rig.d->readList.at(0).station, 255);
    QCOMPARE(rig.d->readList.at(1).station, 0);
}

void TestS7Tcp::writeCoalescing()
{
    Rig rig;
    auto write = [&rig](const QString& text, char value) {
        RW_VAR w = rig.var(6, text, 1);
        w.operation = 1;
        w.value = QByteArray(2, value);
        return rig.d->AddListWriteVar(&w, 0);
    };
    // AddListWriteVar returns the list's size after the call.
    QCOMPARE(write("0", 1), 1);
    QCOMPARE(write("0", 2), 2);     // only the head pending: appended beside it
    QCOMPARE(write("2", 3), 3);
    QCOMPARE(write("0", 4), 3);     // replaces the pending one behind the head
    QCOMPARE(rig.d->writeList.at(0).value, QByteArray(2, 1));
    QCOMPARE(rig.d->writeList.at(1).value, QByteArray(2, 4));
    QCOMPARE(write("2", 5), 3);
    QCOMPARE(rig.d->writeList.at(2).value, QByteArray(2, 5));

    for (int i = 3; i < 1030; ++i)
        write(QString::number(2 * i), 0);
    QCOMPARE(rig.d->writeList.size(), 1024);
    // A full list takes no further write unless the second argument forces it.
    QCOMPARE(write("4000", 0), 1024);
    RW_VAR forced = rig.var(6, "4000", 1);
    QCOMPARE(rig.d->AddListWriteVar(&forced, 1), 1025);
}

void TestS7Tcp::oneShotChunks()
{
    Rig rig(8);
    RW_VAR o = rig.var(2, "0.3", 100, 1, 1);
    o.station = 9;
    o.aux0 = 5;
    // 100 bits from 0.3 reach bit 102, in byte 12. That is 13 bytes from bit 0, in chunks of 8 and
    // 5, the second chunk starting at bit 64.
    QCOMPARE(rig.d->AddListOnceReadVar(&o, 0), 2);
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{0, 8}, {64, 5}}));
    QCOMPARE(o.address, 0);
    QCOMPARE(o.length, 13);
    // The caller's entry is rewritten: address 0, the whole 13-byte length, the rig's station 2
    // and aux0 0.
    QCOMPARE(o.station, 2);
    QCOMPARE(o.aux0, 0);
    RW_VAR again = rig.var(2, "0.3", 100, 1, 1);
    QCOMPARE(rig.d->AddListOnceReadVar(&again, 0), 2);    // queued once only
    RW_VAR otherId = rig.var(2, "0.3", 100, 1, 2);
    // A different id1 is queued again, as two more chunks.
    QCOMPARE(rig.d->AddListOnceReadVar(&otherId, 0), 4);

    RW_VAR bad = rig.var(1, "12", 4, 1, 1);
    bad.address = 77;
    // Output 12 has no point, so nothing is queued and the caller's entry keeps its address and
    // length.
    QCOMPARE(rig.d->AddListOnceReadVar(&bad, 0), 0);
    QCOMPARE(bad.address, 77);
    QCOMPARE(bad.length, 4);
    QCOMPARE(rig.d->onceList.size(), 4);

    RW_VAR dbBits = rig.var(3, "1:2.6", 3, 2, 2);
    rig.d->AddListOnceReadVar(&dbBits, 0);
    // Three bits from 1:2.6 cover bytes 2 and 3 of block 1.
    QCOMPARE(blocksOf({rig.d->onceList.last()}), (Blocks{{8194, 2}}));
    RW_VAR dword = rig.var(8, "1:0", 3, 3, 3);     // double words: 12 bytes
    rig.d->AddListOnceReadVar(&dword, 0);
    QCOMPARE(blocksOf(rig.d->onceList.mid(5)), (Blocks{{8192, 8}, {8200, 4}}));

    for (int i = 0; i < 1100; ++i) {
        RW_VAR w = rig.var(6, "0", 1, 10, i);
        rig.d->AddListOnceReadVar(&w, 0);
    }
    // The one-shot list stops at 1024 entries.
    QCOMPARE(rig.d->onceList.size(), 1024);
}

void TestS7Tcp::mirrorByteOrder()
{
    Rig rig;
    rig.connect();
    rig.plc.byte(0x83, 0, 10) = 0x12;
    rig.plc.byte(0x83, 0, 11) = 0x34;
    HostVars hv;
    hv.add(6, "10", 1);
    rig.d->ReCreatReadVarList(&hv.list);
    QCOMPARE(rig.step(), 1);
    // PLC bytes 12 34 mirror as the word 34 12.
    QCOMPARE(rig.mirror(6, "10", 1), hex("34 12"));

    QCOMPARE(rig.d->SetRegisterData("t", 9, "20", 0, hex("01 02 03 04"), 2, 0, 0), 1);
    // A host double word is stored in PLC order, fully reversed, and reads back as given.
    QCOMPARE(QByteArray(reinterpret_cast<char*>(rig.d->flagArea + 20), 4), hex("04 03 02 01"));
    QCOMPARE(rig.mirror(9, "20", 2), hex("01 02 03 04"));
    QByteArray out = hex("AA AA AA AA AA AA");
    rig.d->GetRegisterData(0, 8, "0:0", 0, &out, 3);
    QCOMPARE(out, hex("00 00 00 00 AA AA"));    // count 3 fills the first 4 bytes

    rig.d->SetRegisterData("t", 2, "30.0", 0, hex("01 01"), 2, 0, 0);
    rig.d->SetRegisterData("t", 2, "30.0", 0, hex("02"), 1, 0, 0);     // only 1 sets
    // Only the value 1 sets a bit, so 02 clears bit 30.0 again.
    QCOMPARE(rig.mirror(2, "30.0", 2), hex("00 01"));

    QByteArray kept = hex("55");
    QCOMPARE(rig.d->GetRegisterData(0, 1, "12", 0, &kept, 1), 0);
    // A text the parser refuses returns 0 and leaves the output buffer untouched.
    QCOMPARE(kept, hex("55"));
}

void TestS7Tcp::mirrorMultiStation()
{
    Rig rig;
    rig.ci.multiStation = 1;
    // Each station has its own mirror, so the same word 10 holds three values.
    rig.d->SetRegisterData("a", 6, "10", 1, hex("11 22"), 1, 0, 0);
    rig.d->SetRegisterData("b", 6, "10", 2, hex("33 44"), 1, 0, 0);
    rig.d->SetRegisterData("c", 6, "10", 255, hex("55 66"), 1, 0, 0);
    rig.d->SetRegisterData("d", 7, "10", 0, hex("77 88"), 1, 0, 0);   // the next area at station 0
    QByteArray a, b, c;
    rig.d->GetRegisterData(0, 6, "10", 1, &a, 1);
    rig.d->GetRegisterData(0, 6, "10", 2, &b, 1);
    rig.d->GetRegisterData(0, 6, "10", 255, &c, 1);
    QCOMPARE(a, hex("11 22"));
    QCOMPARE(b, hex("33 44"));
    QCOMPARE(c, hex("55 66"));
    QByteArray bits;
    rig.d->SetRegisterData("e", 2, "10.1", 2, hex("01"), 1, 0, 0);   // bit 1 of flag byte 10
    rig.d->GetRegisterData(0, 2, "10.0", 2, &bits, 3);
    QCOMPARE(bits, hex("00 01 01"));          // byte 10 holds 0x44; bit 1 now set
    QByteArray dw;
    rig.d->SetRegisterData("f", 9, "40", 1, hex("01 02 03 04"), 2, 0, 0);
    rig.d->GetRegisterData(0, 9, "40", 1, &dw, 2);
    QCOMPARE(dw, hex("01 02 03 04"));

    // A reply stored for station 3 lands in that station's chunks only.
    rig.connect();
    rig.plc.byte(0x84, 1, 0) = 0xAB;
    rig.plc.byte(0x84, 1, 1) = 0xCD;
    HostVars hv;
    hv.add(7, "1:0", 1, 3);
    rig.d->ReCreatReadVarList(&hv.list);
    QCOMPARE(rig.step(), 1);
    QByteArray s3, s4;
    rig.d->GetRegisterData(0, 7, "1:0", 3, &s3, 1);
    rig.d->GetRegisterData(0, 7, "1:0", 4, &s4, 1);
    QCOMPARE(s3, hex("CD AB"));
    // Station 4 was never read, so it stays zero.
    QCOMPARE(s4, hex("00 00"));
}

void TestS7Tcp::hostWrites()
{
    Rig rig(2);
    rig.ci.writeMode = 2;
    rig.d->linkError = 1;
    // writeMode 2 queues writes for the PLC. Five output bits from 0.2 become five one-bit entries
    // at bit addresses 2 to 6. The two values beyond the three given go out as 00.
    QCOMPARE(rig.d->SetRegisterData("q", 1, "0.2", 0, hex("01 00 01"), 5, 4, 5), 5);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}));
    QCOMPARE(rig.d->writeList.at(4).value, hex("00"));
    QCOMPARE(rig.mirror(1, "0.2", 5), hex("01 00 01 00 00"));   // shown at once while the link is down

    rig.d->writeList.clear();
    QCOMPARE(rig.d->SetRegisterData("d", 7, "1:0", 0, hex("01 02 03 04 05 06 07 08"), 5, 0, 0), 3);
    // Five DB words with a frame limit of 2 split into 2, 2 and 1. The fifth word lies past the
    // eight given bytes, so it is 00 00.
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{8192, 2}, {8196, 2}, {8200, 1}}));
    QCOMPARE(rig.d->writeList.at(2).value, hex("00 00"));
    QCOMPARE(rig.d->writeList.at(1).value, hex("05 06 07 08"));
    QCOMPARE(rig.d->writeList.at(0).operation, 1);
    QCOMPARE(rig.d->writeList.at(0).link, 1);

    // Input bits and input words are never written.
    QCOMPARE(rig.d->SetRegisterData("i", 0, "0.0", 0, hex("01"), 1, 0, 0), 0);
    QCOMPARE(rig.d->SetRegisterData("iw", 4, "0", 0, hex("01 00"), 1, 0, 0), 0);
    QCOMPARE(rig.d->SetRegisterData("m0", 6, "x:1", 0, hex("01 00"), 1, 0, 0), 4);  // letters read as 0
    QCOMPARE(rig.d->SetRegisterData("bad", 1, "12", 0, hex("01"), 1, 0, 0), 0);
    // Of the last four calls, only m0 added an entry.
    QCOMPARE(rig.d->writeList.size(), 4);

    // While the link is up the mirror changes only when the write is sent.
    rig.d->linkError = 0;
    rig.d->writeList.clear();
    rig.d->SetRegisterData("m", 6, "50", 0, hex("AA BB"), 1, 0, 0);
    // The mirror stays zero until the write is sent.
    QCOMPARE(rig.mirror(6, "50", 1), hex("00 00"));

    // Word blocks stay within the PDU: 106 words a write job.
    Rig big(500);
    big.ci.writeMode = 2;
    QCOMPARE(big.d->SetRegisterData("m", 6, "0", 0, QByteArray(400, '\1'), 200, 0, 0), 2);
    // 200 words split into 106 and 94, the second block starting at byte 212.
    QCOMPARE(blocksOf(big.d->writeList), (Blocks{{0, 106}, {212, 94}}));
}

void TestS7Tcp::outOfRangeNeverWrites()
{
    Rig rig(32);
    const QByteArray ff(1000, '\xFF');
    // Values running past the end of an area are cut at the area's end.
    rig.d->SetRegisterData("m", 6, "4095", 0, ff, 400, 0, 0);
    rig.d->SetRegisterData("m", 9, "4094", 0, ff, 400, 0, 0);
    rig.d->SetRegisterData("db", 8, "255:8191", 0, ff, 400, 0, 0);
    rig.d->SetRegisterData("q", 1, "4095.7", 0, QByteArray(1000, '\x01'), 400, 0, 0);
    // Flag byte 4095 got 0xFF. Output byte 4095 has only bit 7 set (0x80), from the bits starting
    // at 4095.7.
    QCOMPARE(int(rig.d->flagArea[4095]), 0xFF);
    QCOMPARE(int(rig.d->outputArea[4095]), 0x80);
    QByteArray out;
    QCOMPARE(rig.d->GetRegisterData(0, 7, "255:8191", 0, &out, 100000), 1);
    QVERIFY(out.size() <= 2 * (S7Tcp::DbAreaSize - (255 * 8192 + 8191)));
    // 9999 lies past the flag area, so the read returns 0.
    QCOMPARE(rig.d->GetRegisterData(0, 6, "9999", 0, &out, 1), 0);

    // A reply whose block runs past the area end is stored up to the end only.
    rig.connect();
    RW_VAR block = rig.var(9, "4090", 100);
    block.length = 200;
    rig.d->AddListReadVar(&block);
    QCOMPARE(rig.step(), 1);

    // Multi-station: chunks are only made inside the area.
    rig.ci.multiStation = 1;
    const int before = rig.d->extendList.size();
    rig.d->GetRegisterData(0, 6, "4095", 7, &out, 1000);
    // The chunk at 4095 is a single one, however large the count.
    QCOMPARE(rig.d->extendList.size(), before + 1);
}

void TestS7Tcp::stationRegistry()
{
    Rig rig;
    QCOMPARE(rig.d->Ethernetcontains(3), 0);
    rig.d->EnableEthernet(3, 0);
    // Enabling the same station twice keeps one entry.
    rig.d->EnableEthernet(3, 0);
    rig.d->EnableEthernet(4, 0);
    QCOMPARE(rig.d->stationMap.size(), 2);
    QCOMPARE(rig.d->Ethernetcontains(3), 1);
    // A flag of 7 changes nothing, 1 turns the station off and -1 clears every station.
    rig.d->EnableEthernet(3, 7);
    QCOMPARE(rig.d->Ethernetcontains(3), 1);
    rig.d->EnableEthernet(3, 1);
    QCOMPARE(rig.d->Ethernetcontains(3), 0);
    rig.d->EnableEthernet(-1, 0);
    QVERIFY(rig.d->stationMap.isEmpty());
}

void TestS7Tcp::endToEndWithFakePlc()
{
    // Sets up writes to the PLC, 20 DB10 words (40 bytes) and 16 flag bits from 5.0.
    Rig rig(16);
    rig.ci.writeMode = 2;
    HostVars hv;
    hv.add(7, "10:0", 20);
    hv.add(2, "5.0", 16);
    rig.d->ReCreatReadVarList(&hv.list);
    for (int i = 0; i < 40; ++i)
        rig.plc.byte(0x84, 10, i) = static_cast<unsigned char>(i + 1);
    rig.plc.byte(0x83, 0, 6) = 0x81;
    // Six steps cover the two handshake frames, the read blocks and one more step, after which
    // scanComplete is 1.
    for (int i = 0; i < 6; ++i)
        rig.step();
    QCOMPARE(rig.ci.scanComplete, 1);
    // DB10 bytes 38 and 39 hold 0x27 and 0x28, which mirror as the word 28 27.
    QCOMPARE(rig.mirror(7, "10:38", 1), hex("28 27"));
    // Flag byte 6 holds 0x81, so bits 6.0 and 6.7 are set.
    QCOMPARE(rig.mirror(2, "6.0", 8), hex("01 00 00 00 00 00 00 01"));

    rig.d->SetRegisterData("w", 7, "10:2", 0, hex("CD AB"), 1, 0, 0);
    rig.d->SetRegisterData("b", 2, "6.7", 0, hex("00"), 1, 0, 0);
    for (int i = 0; i < 3; ++i)
        QVERIFY(rig.step() >= 0);
    // The word CD AB lands as AB CD, and clearing bit 6.7 leaves 0x01.
    QCOMPARE(int(rig.plc.byte(0x84, 10, 2)), 0xAB);
    QCOMPARE(int(rig.plc.byte(0x84, 10, 3)), 0xCD);
    QCOMPARE(int(rig.plc.byte(0x83, 0, 6)), 0x01);
    QCOMPARE(rig.mirror(7, "10:2", 1), hex("CD AB"));
}

// A write, one-shot read or cyclic block no frame can carry does not hold up the entries
// behind it: the write is dropped, the one-shot read ends with result 2, the block goes
// to the end of the cyclic list.
void TestS7Tcp::unbuildableEntriesDoNotBlock()
{
    Rig rig;
    rig.connect();
    RW_VAR input = rig.var(4, "0", 1);
    input.operation = 1;
    input.value = hex("01 00");
    rig.d->AddListWriteVar(&input, 1);
    RW_VAR w = rig.var(6, "4", 1);
    w.operation = 1;
    w.value = hex("CD AB");
    rig.d->AddListWriteVar(&w, 1);
    // The input write cannot be built, so the step returns -1 and drops it. The next step sends
    // the flag write, with function 05 at byte 17.
    QCOMPARE(rig.step(), -1);
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent.at(17), '\x05');
    QVERIFY(rig.d->writeList.isEmpty());
    QCOMPARE(int(rig.plc.byte(0x83, 0, 4)), 0xAB);

    RW_VAR odd = rig.var(10, "1", 1, 5, 5);
    QCOMPARE(rig.d->AddListOnceReadVar(&odd, 0), 1);
    RW_VAR once = rig.var(6, "4", 1, 6, 6);
    QCOMPARE(rig.d->AddListOnceReadVar(&once, 0), 2);
    // The type-10 one-shot read ends at once with result 2. The next one-shot is served and ends
    // with 1.
    QCOMPARE(rig.step(), -1);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 5, 5, 2}}));
    QCOMPARE(rig.step(), 1);
    QCOMPARE(g_calls.last(), (CallbackCall{77, 6, 6, 1}));

    RW_VAR block = rig.var(10, "1", 2);
    rig.d->AddListReadVar(&block);
    RW_VAR good = rig.var(6, "4", 2);
    rig.d->AddListReadVar(&good);
    // The type-10 cyclic block returns -1, and the good block is read next, with area 0x83 at byte
    // 27.
    QCOMPARE(rig.step(), -1);
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent.at(27), '\x83');
    QCOMPARE(rig.mirror(6, "4", 1), hex("CD AB"));
    // Each block moves to the end once served. After the bad block and then the good one, the list
    // is back in the order it was built.
    QCOMPARE(rig.d->readList.first().regType, 10);   // both still in the cyclic list
    QCOMPARE(rig.d->readList.size(), 2);
}

// Each data block is 8192 bytes in the mirror: a value running past byte 8191 stops there
// and never reaches the first bytes of the next block.
void TestS7Tcp::dataBlockEndsAtByte8191()
{
    for (int multiStation : {0, 1}) {
        Rig rig;
        rig.ci.multiStation = multiStation;
        // The word at 8190, the double words from 8188 and the bits from 8191.7 all stop at byte
        // 8191.
        rig.d->SetRegisterData("w", 7, "1:8190", 2, hex("11 22 33 44"), 2, 0, 0);
        rig.d->SetRegisterData("d", 8, "1:8188", 2, hex("01 02 03 04 05 06 07 08"), 4, 0, 0);
        rig.d->SetRegisterData("b", 3, "1:8191.7", 2, hex("01 01 01"), 3, 0, 0);
        QCOMPARE(rig.mirror(7, "2:0", 2), hex("00 00 00 00"));
        // PLC bytes 8188 to 8191 end as 04 03 02 81: the reversed double word, then bit 7 set on
        // the 0x01 of byte 8191. Read word by word, they come back as 03 04 81 02.
        QCOMPARE(rig.mirror(7, "1:8188", 2), hex("03 04 81 02"));
        QByteArray out = hex("EE EE EE EE");
        rig.d->GetRegisterData(0, 7, "1:8190", 2, &out, 2);
        QCOMPARE(out, hex("81 02 EE EE"));     // no bytes of block 2 read back

        // A reply whose block runs past the end is stored up to the end only.
        rig.connect();
        rig.plc.byte(0x84, 1, 8191) = 0x5A;
        rig.plc.byte(0x84, 1, 8192) = 0x77;
        RW_VAR block = rig.var(7, "1:8191", 2);
        block.length = 2;
        rig.d->AddListReadVar(&block);
        QCOMPARE(rig.step(), 1);
        // Only the 0x5A of byte 8191 is stored, and byte 8190 keeps its 02.
        QCOMPARE(rig.mirror(7, "1:8190", 1), hex("5A 02"));
        QCOMPARE(rig.mirror(7, "2:0", 1), hex("00 00"));
    }

    // One-shot reads are cut at the block's end as well.
    Rig rig(8);
    RW_VAR o = rig.var(7, "1:8186", 8, 1, 1);
    QCOMPARE(rig.d->AddListOnceReadVar(&o, 0), 1);
    // Eight words from 1:8186 would run past 8191, so only the 6 bytes from 8186 to 8191 are kept.
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{2 * 8192 - 6, 6}}));

    // A run of data-block bits written as one request never wraps to bit 0 of the block.
    rig.ci.handshakeNeeded = 0;
    RW_VAR bits = rig.var(3, "1:8191.6", 4);
    bits.operation = 1;
    bits.value = hex("01 01 01 01");
    rig.d->WriteRegister(&bits);
    // Only bits 8191.6 and 8191.7 fit, one frame each. The last frame is at bit address 0xFFFF,
    // which is 8191*8 + 7.
    QCOMPARE(rig.d->requestQueue.size(), 2);
    QCOMPARE(rig.d->requestQueue.last().frame.mid(25, 6), hex("00 01 84 00 FF FF"));
    RW_VAR beyond = bits;       // a bit address past the start field builds nothing
    beyond.regType = 2;
    // Flag bit address 70000 lies past the last flag bit, 32767.
    beyond.address = 70000;
    rig.d->WriteRegister(&beyond);
    QCOMPARE(rig.d->requestQueue.size(), 2);
}

void TestS7Tcp::hostWritesStopAtBlockEnd_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<Blocks>("expected");
    // Rig(1) allows one word a job. Of four words from 1:8188, only two fit before byte 8191 ends
    // the block.
    QTest::newRow("words") << 7 << "1:8188" << 4 << Blocks{{2 * 8192 - 4, 1}, {2 * 8192 - 2, 1}};
    QTest::newRow("double words") << 8 << "1:8186" << 4 << Blocks{{2 * 8192 - 6, 1}, {2 * 8192 - 4, 1}};
    // Bits from 1:8191.6 sit at 65536 + 65534 and 65536 + 65535, and then the block ends.
    QTest::newRow("bits") << 3 << "1:8191.6" << 4 << Blocks{{2 * 65536 - 2, 1}, {2 * 65536 - 1, 1}};
    // A word at 8191 would need byte 8192, so nothing is queued.
    QTest::newRow("a word across the end") << 7 << "1:8191" << 1 << Blocks{};
    QTest::newRow("inside the block") << 7 << "1:0" << 2 << Blocks{{8192, 1}, {8194, 1}};
}

// Host writes split into one word a job never address the next data block on the PLC.
void TestS7Tcp::hostWritesStopAtBlockEnd()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(Blocks, expected);
    Rig rig(1);
    rig.ci.writeMode = 2;
    QCOMPARE(rig.d->SetRegisterData("w", regType, text, 0, QByteArray(8, '\1'), count, 0, 0),
             int(expected.size()));
    QCOMPARE(blocksOf(rig.d->writeList), expected);
}

namespace {

// The mirror bytes [first, end) an entry of a list reaches, and the end of the area (or
// data block) it must stay inside. Read entries count bytes, write entries bits or words.
struct Reach {
    qint64 first, end, areaEnd;
};

// Read entries count bytes from a byte address, except the non-data-block bit types, whose address
// is a bit address. A write entry of any bit type covers one bit; other writes count words of two
// bytes. A data block's areaEnd is the next multiple of DbSize: first 8192+8190 gives 16384.
Reach reachOf(const RW_VAR& v, bool write)
{
    const int t = v.regType;
    const bool db = t == S7Tcp::DbBit || t == S7Tcp::DbWord || t == S7Tcp::DbDoubleWord;
    qint64 first = v.address;
    qint64 end = 0;
    if (t <= S7Tcp::DbBit && write) {
        first = v.address / 8;        // one bit
        end = first + 1;
    } else if (t <= S7Tcp::FlagBit) {
        first = v.address / 8;        // a byte-aligned bit address and a byte count
        end = first + v.length;
    } else {
        end = first + (write ? 2 * qint64(v.length) : v.length);
    }
    const qint64 areaEnd = db ? first - first % S7Tcp::DbSize + S7Tcp::DbSize : S7Tcp::AreaSize;
    return {first, end, areaEnd};
}

bool allZero(const unsigned char* p, int n)
{
    return std::all_of(p, p + n, [](unsigned char b) { return b == 0; });
}

} // namespace

void TestS7Tcp::hugeAndNegativeHostCounts_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    // The rows start at or near the end of their area, or at its start.
    QTest::newRow("input bits") << 0 << "4000.3";
    QTest::newRow("output bits") << 1 << "0.0";
    QTest::newRow("flag bits") << 2 << "4095.7";
    QTest::newRow("data-block bits as bytes") << 3 << "7:8000.5";
    QTest::newRow("input words") << 4 << "4000";
    QTest::newRow("output words") << 5 << "0";
    QTest::newRow("flag words") << 6 << "4095";
    QTest::newRow("data-block words") << 7 << "255:8191";
    QTest::newRow("data-block words from the start") << 7 << "1:0";
    QTest::newRow("data-block double words") << 8 << "3:8000";
    QTest::newRow("flag double words") << 9 << "4093";
}

// A host count of any size builds a bounded number of blocks, all inside the register's
// area, and touches no byte of the mirror outside it.
void TestS7Tcp::hugeAndNegativeHostCounts()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    const bool input = regType == S7Tcp::InputBit || regType == S7Tcp::InputWord;
    Rig rig;        // one driver object: the other areas must stay zero throughout
    // Tries two frame limits and four counts that overflow or are not positive, in both station
    // modes.
    for (int frameLimit : {1, INT_MAX}) {
        for (int count : {INT_MAX, 1 << 30, -1, INT_MIN}) {
            const QByteArray tag = QByteArray::number(frameLimit) + "/" + QByteArray::number(count);
            rig.ci.frameLimit = frameLimit;
            rig.d->onceList.clear();
            rig.d->writeList.clear();
            HostVars hv;
            hv.add(regType, text, count, 3);
            for (int multiStation : {0, 1}) {
                rig.ci.multiStation = multiStation;
                const int blocks = rig.d->ReCreatReadVarList(&hv.list);
                // The block count stays bounded, and every block lies inside its area.
                QVERIFY2(blocks <= 8 * S7Tcp::AreaSize, tag);
                for (const RW_VAR& b : rig.d->readList) {
                    const Reach r = reachOf(b, false);
                    QVERIFY2(b.length > 0 && r.first >= 0 && r.end <= r.areaEnd, tag);
                }
            }
            rig.ci.multiStation = 0;

            RW_VAR once = rig.var(regType, text, count, 1, 1);
            // onceList is cleared each round, so the capacity check covers this read alone.
            QVERIFY2(rig.d->AddListOnceReadVar(&once, 0) <= ListCapacity, tag);
            for (const RW_VAR& c : rig.d->onceList) {
                const Reach r = reachOf(c, false);
                QVERIFY2(c.length > 0 && r.first >= 0 && r.end <= r.areaEnd, tag);
            }

            // To the PLC: whole values inside the area, at most as many blocks as the list holds.
            rig.ci.writeMode = 2;
            const QByteArray ones(64, '\x01');
            const int queued = rig.d->SetRegisterData("w", regType, text, 0, ones, count, 0, 0);
            QVERIFY2(queued <= ListCapacity && queued == rig.d->writeList.size(), tag);
            // Input types queue no writes, and a count of zero or below queues nothing.
            QVERIFY2(!input || queued == 0, tag);
            QVERIFY2(count > 0 || queued == 0, tag);
            for (const RW_VAR& w : rig.d->writeList) {
                const Reach r = reachOf(w, true);
                QVERIFY2(w.length > 0 && r.first >= 0 && r.end <= r.areaEnd, tag);
            }

            // The mirror: written and read up to the area's end, never beyond.
            rig.ci.writeMode = 0;
            // With writeMode 0 only the mirror changes, and the call returns 1 whatever the count.
            QCOMPARE(rig.d->SetRegisterData("w", regType, text, 0, QByteArray(100000, '\xFF'), count, 0, 0), 1);
            QByteArray out;
            QCOMPARE(rig.d->GetRegisterData(0, regType, text, 2, &out, count), 1);
            QVERIFY2(out.size() <= 2 * 8 * S7Tcp::AreaSize, tag);
            const bool flags = regType == 2 || regType == 6 || regType == 9;
            const bool db = regType == 3 || regType == 7 || regType == 8;
            // Areas other than the one addressed must stay zero. That means the flags unless a
            // flag type is used, the first two data blocks unless a data-block type is used, and
            // for a data-block type every block after the one named.
            QVERIFY2(flags || allZero(rig.d->flagArea, S7Tcp::AreaSize), tag);
            if (!db)
                QVERIFY2(allZero(rig.d->dbArea, 2 * S7Tcp::DbSize), tag);
            if (db) {
                const int block = text.section(QLatin1Char(':'), 0, 0).toInt();
                QVERIFY2(allZero(rig.d->dbArea + (block + 1) * 8192, S7Tcp::DbAreaSize - (block + 1) * 8192), tag);
            }
        }
    }
}

// The cyclic list turns round block by block: over several scans, with a block added
// during a scan and a block given up, every block is read once a round in list order.
void TestS7Tcp::cyclicOrderOverManyBlocks()
{
    Rig rig(111);
    rig.connect();
    const int n = 300;
    for (int i = 0; i < n; ++i) {
        RW_VAR b = rig.var(6, QString::number(2 * i), 1);
        b.length = 2;
        rig.d->AddListReadVar(&b);
    }
    QList<int> order;
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i) {
            QByteArray sent;
            const int status = rig.step(&sent);
            if (status != 1)
                return status;
            // Bytes 29 and 30 carry the low 16 bits of the bit address. Dividing by 8 gives the
            // byte and by 2 the block index, so the extra block at byte 1000 shows as 500.
            order << ((uchar(sent.at(29)) << 8 | uchar(sent.at(30))) / 8) / 2;
        }
        return 1;
    };
    auto range = [](int from, int to) {
        QList<int> r;
        for (int i = from; i < to; ++i)
            r << i;
        return r;
    };

    // 400 steps give one full round of 300 blocks and the first 100 of the next.
    QCOMPARE(run(n + 100), 1);
    RW_VAR extra = rig.var(6, "1000", 1);
    extra.length = 2;
    rig.d->AddListReadVar(&extra);      // read after every block has had its turn
    QCOMPARE(run(2 * (n + 1)), 1);
    const QList<int> round = range(100, n) + range(0, 100) + QList<int>{500};
    // The added block is read at the end of the round under way, after blocks 100 to 299 and 0 to
    // 99.
    QCOMPARE(order, range(0, n) + range(0, 100) + round + round);

    // Block 100 fails: it is given up and read again at the end of the round.
    order.clear();
    rig.plc.silent = true;
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 0);
    // Block 100, next due, fails three times and is given up with 41.
    QCOMPARE(rig.step(), 41);
    rig.plc.silent = false;
    rig.connect();
    QCOMPARE(run(n + 1), 1);
    // After reconnecting, the round goes on from 101, and block 100 is read last, behind 500.
    QCOMPARE(order, range(101, n) + range(0, 100) + (QList<int>{500, 100}));
}

QTEST_APPLESS_MAIN(TestS7Tcp)
#include "tst_s7tcp.moc"
