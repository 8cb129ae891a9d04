// The s7serial driver object against a fake MPI adapter: address texts, DLE doubling and
// block checks of exact job messages, the 16 connection frames in order, the per-step
// reply checks, replies of variable length handed in twice, dialogues rebuilt with the
// next sequence number, the handshake's 0, 0, 201, sequence numbers 1-255, the lists by
// area and data block, and the mirror with doubled DLEs stored once.
#include "DriverRig.h"
#include "FakeMpiAdapter.h"
#include "s7_serial.h"

namespace {

using Rig = DriverRig<S7Serial, FakeMpiAdapter>;

// The 16 connection frames, block checks included.
const char* const HandshakeFrames[16] = {
    "02", "01030217009F013C0090011400001402000F050100030010033D", "10", "1002",
    "000D0003E004008000020106010000010202010010037D", "10", "1002", "000C0303050110031B", "10", "1002",
    "000C0303F10032010000FFFF00080000F000000300030100100324", "10", "10", "10", "1002", "000C0303B001001003AE"};

// Drives the 16 connection frames through the fake adapter and requires each step to report 1.
// Afterwards the rig no longer asks for a handshake and the fake PLC counts itself connected.
// Tests that exchange data call this first.
void connectAdapter(Rig& rig)
{
    for (int i = 0; i < 16; ++i)
        QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.ci.handshakeNeeded, 0);
    QVERIFY(rig.plc.connected);
}

// Runs one job dialogue; the statuses of its steps.
QList<int> dialogue(Rig& rig, QList<QByteArray>* frames = nullptr)
{
    QList<int> statuses;
    // A job dialogue has seven steps. The loop stops at the first status other than 1, so a
    // failure at step 4 gives five entries, the last being the failure code.
    for (int i = 0; i < 7; ++i) {
        QByteArray sent;
        statuses << rig.step(&sent);
        if (frames)
            *frames << sent;
        if (statuses.last() != 1)
            break;
    }
    return statuses;
}

// The expected statuses of a dialogue whose seven steps all succeed.
const QList<int> AllGood{1, 1, 1, 1, 1, 1, 1};

} // namespace

class TestS7Serial : public QObject {
    Q_OBJECT

private slots:
    void addressTexts_data();
    void addressTexts();
    void jobMessages_data();
    void jobMessages();
    void dialogueFrames();
    void handshakeFramesInOrder();
    void handshakeReplyChecks();
    void handshakeFailures();
    void stepChecks_data();
    void stepChecks();
    void notFixReturnCheck();
    void variableLengthReply();
    void silentAdapterGivenUp();
    void retryRebuildsWithNextNumber();
    void sequenceNumbers();
    void errorItemFails();
    void readsAndWritesEndToEnd();
    void doubledDataStoredOnce();
    void cyclicLists_data();
    void cyclicLists();
    void multiStationKeepsNoBlocks();
    void oneShotChunks();
    void hostWrites();
    void mirrorAccessors();
    void passThrough();
};

// Each row pairs a register type and text with the expected integer address; -1 means rejected. In
// the expected values an M bit is byte*8+bit, so "10.3" gives 83. A data-block byte is
// db*8193+byte, so "1:2" gives 8195 and "2:0" gives 16386. A data-block bit is that value times 8
// plus the bit, so "1:2.5" gives 8195*8+5 = 65565.
void TestS7Serial::addressTexts_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("address");
    QTest::newRow("M bit") << 2 << "10.3" << 83;
    QTest::newRow("DB bit") << 3 << "1:2.5" << 65565;
    QTest::newRow("DBD") << 8 << "1:2" << 8195;
    QTest::newRow("DBW") << 7 << "2:0" << 16386;
    QTest::newRow("MW") << 6 << "20" << 20;
    QTest::newRow("MW no number") << 6 << "abc" << 0;
    // Bit types need a point, and data-block types need a colon. A flag word with no digits maps
    // to 0 rather than -1.
    QTest::newRow("M without point") << 2 << "10" << -1;
    QTest::newRow("DB bit without colon") << 3 << "1.2" << -1;
    QTest::newRow("DBW without colon") << 7 << "12" << -1;
    // The limits checked are data block numbers up to 255, data-block bytes up to 8192 and flag
    // bytes up to 4095. Negative text is also rejected.
    QTest::newRow("DB 256 outside") << 7 << "256:0" << -1;
    QTest::newRow("DB byte 8193 outside") << 7 << "1:8193" << -1;
    QTest::newRow("flag byte 4096 outside") << 6 << "4096" << -1;
    QTest::newRow("negative") << 4 << "-2" << -1;
}

void TestS7Serial::addressTexts()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, address);
    QCOMPARE(S7Serial::StringAddressToInt(regType, text), address);
}

void TestS7Serial::jobMessages_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("seq");
    QTest::addColumn<QByteArray>("message");
    // step2Reply is the expected length of the acknowledgement at step 2. It grows from 10 to 11
    // when the sequence number 0x10 must be doubled. step4Reply is -1 for reads, whose data reply
    // has variable length, and 24 for writes.
    QTest::addColumn<int>("step2Reply");
    QTest::addColumn<int>("step4Reply");
    QTest::addColumn<int>("header");
    const QByteArray none;
    QTest::newRow("4 flag bytes") << 6 << 0 << 4 << none << false << 1
        << hex("000C0303F101320100003301000E00000401120A1010020004000083000000100378") << 10 << -1 << 24;
    // At sequence 0x10 the message carries "1010" after F1, because a DLE byte inside a frame is
    // sent twice.
    QTest::newRow("sequence 0x10") << 6 << 0 << 4 << none << false << 0x10
        << hex("000C0303F11010320100003301000E00000401120A1010020004000083000000100379") << 11 << -1 << 25;
    QTest::newRow("16 bytes of DB 2") << 7 << 16386 << 16 << none << false << 1
        << hex("000C0303F101320100003301000E00000401120A101002001010000284000000100379") << 10 << -1 << 24;
    QTest::newRow("c 2 from flag byte 2") << 6 << 2 << 2 << none << false << 1
        << hex("000C0303F101320100003301000E00000401120A10100200020000830000101010037E") << 10 << -1 << 25;
    QTest::newRow("c 12") << 6 << 0 << 12 << none << false << 1
        << hex("000C0303F101320100003301000E00000401120A101002000C000083000000100370") << 10 << -1 << 25;
    QTest::newRow("c 34") << 6 << 0 << 34 << none << false << 1
        << hex("000C0303F101320100003301000E00000401120A101002002200008300000010035E") << 10 << -1 << 24;
    // The write rows carry the value in the message tail, e.g. the flag word 3412 is sent as 12
    // 34.
    QTest::newRow("flag word at 10") << 6 << 10 << 1 << hex("3412") << true << 1
        << hex("000C0303F101320100004401000E00060501120A10100200020000830000503004001010123410034C") << 10 << 24 << 0;
    QTest::newRow("output bit 1.3") << 1 << 11 << 1 << hex("01") << true << 1
        << hex("000C0303F101320100004401000E00050501120A101001000100008200000B0003000101100304") << 10 << 24 << 0;
}

void TestS7Serial::jobMessages()
{
    QFETCH(int, regType);
    QFETCH(int, address);
    QFETCH(int, length);
    QFETCH(QByteArray, value);
    QFETCH(bool, write);
    QFETCH(int, seq);
    QFETCH(QByteArray, message);
    Rig rig;
    // The sequence number is set on the driver, so the built message carries exactly the one in
    // the row.
    rig.d->frameSeq = seq;
    RW_VAR v = rig.var(regType, QString(), length);
    v.address = address;
    v.value = value;
    rig.build(v, write);
    const QList<Protocol>& q = rig.d->requestQueue;
    // A job is queued as seven Protocol entries, and the job message itself sits at index 1.
    QCOMPARE(q.size(), 7);
    QCOMPARE(q.at(1).frame, message);
    QCOMPARE(q.at(1).frameLength, int(message.size()));
    QTEST(q.at(2).replyLength, "step2Reply");
    QTEST(q.at(4).replyLength, "step4Reply");
    QTEST(q.at(4).replyHeaderLength, "header");
    // Reads expect as many data bytes as the row's length; writes expect none.
    QCOMPARE(q.at(4).replyDataLength, write ? 0 : length);
}

void TestS7Serial::dialogueFrames()
{
    Rig rig;
    // Sequence 0x10 makes the acknowledgement at step 2 one byte longer, which shows as 11 in the
    // reply list.
    rig.d->frameSeq = 0x10;
    RW_VAR v = rig.var(2, QStringLiteral("0.0"), 1);
    v.address = 0;
    rig.build(v, false);
    const QList<Protocol>& q = rig.d->requestQueue;
    QList<QByteArray> frames;
    QList<int> replies;
    for (const Protocol& p : q) {
        frames << p.frame;
        replies << p.replyLength;
    }
    QCOMPARE(frames.at(0), hex("02"));
    QCOMPARE(frames.mid(2, 4), (QList<QByteArray>{hex("10"), hex("10"), hex("10"), hex("1002")}));
    QCOMPARE(frames.at(6), hex("000C0303B00110101003AE"));
    // The expected reply lengths of the seven steps are 1, 2, 11, 1, -1, 1 and 1; the -1 marks the
    // variable-length data reply.
    QCOMPARE(replies, (QList<int>{1, 2, 11, 1, -1, 1, 1}));
    QCOMPARE(rig.ci.framesExpected, 7);
    // Bit writes of a data-block bit and of a bit value other than 1.
    rig.d->frameSeq = 1;
    v = rig.var(3, QStringLiteral("1:2.5"), 1);
    v.value = hex("01");
    QCOMPARE(rig.build(v, true).frame, hex("02"));
    // For the data-block bit 1:2.5 the message holds count 1, DB 1, area 84 and bit address 0x15.
    // That address is 21 = 2*8+5.
    QCOMPARE(rig.d->requestQueue.at(1).frame.mid(23, 8), hex("0001 0001 84 000015"));
    v = rig.var(1, QStringLiteral("1.3"), 1);
    v.value = hex("02");
    rig.build(v, true);
    // A bit value of 02 is written as 00; only 01 sets the bit.
    QCOMPARE(rig.d->requestQueue.at(1).frame.mid(35, 1), hex("00"));
    // Double words go highest byte first.
    v = rig.var(9, QStringLiteral("4"), 2);
    v.value = hex("01020304");
    rig.build(v, true);
    QCOMPARE(rig.d->requestQueue.at(1).frame.mid(35, 4), hex("04030201"));
    // Nothing for counts one message cannot carry, or types without an area.
    v = rig.var(6, QStringLiteral("0"), 223);
    QCOMPARE(rig.build(v, false).frameLength, 0);
    v = rig.var(6, QStringLiteral("0"), 107);
    QCOMPARE(rig.build(v, true).frameLength, 0);
    v = rig.var(10, QStringLiteral("0"), 2);
    QCOMPARE(rig.build(v, false).frameLength, 0);
}

void TestS7Serial::handshakeFramesInOrder()
{
    Rig rig;
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    QByteArray none;
    // DataCom on an empty queue returns status 1 but does not advance the handshake.
    QCOMPARE(rig.d->DataCom(&none, 0)->status, 1);   // empty queue: nothing checked
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    for (int i = 0; i < 16; ++i) {
        QByteArray sent;
        QCOMPARE(rig.step(&sent), 1);
        QCOMPARE(sent, hex(HandshakeFrames[i]));
        // framesAnswered counts the connection steps completed so far. After the loop it reaches
        // 16.
        QCOMPARE(rig.ci.framesAnswered, i + 1);
    }
    QCOMPARE(rig.ci.handshakeNeeded, 0);
    HostVars vars;
    vars.add(6, QStringLiteral("0"), 2);
    rig.d->ReCreatReadVarList(&vars.list);
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, hex("02"));
    // Byte 5 of the first job message is its sequence number. It is 1 right after a new
    // connection.
    QCOMPARE(rig.d->requestQueue.at(0).frame.at(5), '\x01');
}

void TestS7Serial::handshakeReplyChecks()
{
    Rig rig;
    rig.d->SIEMENS_HandShake();
    // The lambda sets the step counter directly, so SIEMENS_CheckHSReturn judges the given bytes
    // as the reply to that step.
    auto check = [&](int step, const QByteArray& reply) {
        rig.ci.framesAnswered = step;
        QByteArray r = reply;
        return rig.d->SIEMENS_CheckHSReturn(&r);
    };
    // Step 0 accepts only a single DLE, and step 1 only DLE STX.
    QCOMPARE(check(0, hex("10")), 1);
    QCOMPARE(check(0, hex("1002")), 0);
    QCOMPARE(check(1, hex("10")), 0);
    QCOMPARE(check(1, hex("1002")), 1);
    const QByteArray twelve = FakeMpiAdapter::message(hex("010320453030303100"));
    QCOMPARE(twelve.size(), 12);
    // Step 2 needs a 12-byte message with a correct block check. One flipped bit in the last byte
    // is rejected.
    QCOMPARE(check(2, twelve), 1);
    QByteArray spoiled = twelve;
    spoiled.back() = char(spoiled.back() ^ 1);
    QCOMPARE(check(2, spoiled), 0);
    QCOMPARE(check(12, hex("02")), 1);
    QCOMPARE(check(12, hex("10")), 0);
    // Step 16 lies past the last connection frame, so any reply is refused there.
    QCOMPARE(check(16, hex("10")), 0);
}

void TestS7Serial::handshakeFailures()
{
    Rig rig;
    // A wrong reply at step 9 starts the dialogue again from step 0: 0, 0, 201.
    QList<int> statuses;
    // Each round passes nine steps, then answers step 9 with STX. Every failure empties the queue,
    // sets linkError to 1, resets the sequence number to -1 and sets the step counter back to 0.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 9; ++i)
            QCOMPARE(rig.step(), 1);
        rig.responder = [](const QByteArray&) { return std::optional<QByteArray>(hex("02")); };
        statuses << rig.step();
        QCOMPARE(rig.ci.framesAnswered, 0);
        QCOMPARE(rig.d->frameSeq, -1);
        QCOMPARE(int(rig.d->linkError), 1);
        QVERIFY(rig.d->requestQueue.isEmpty());
        // The normal fake-PLC responder is restored before the next round.
        rig.responder = [&rig](const QByteArray& f) { return rig.plc.respond(f); };
    }
    QCOMPARE(statuses, (QList<int>{0, 0, 201}));
    // The third failure reports 201 and sets the retry count back to 0. The next step sends STX
    // again to start a fresh handshake.
    QCOMPARE(rig.ci.retryCount, 0);
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, hex("02"));
    QCOMPARE(rig.ci.handshakeNeeded, 1);
}

void TestS7Serial::stepChecks_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    const QByteArray ack = FakeMpiAdapter::message(hex("000C0303B00101"));
    // CheckGetData returns 2 for a reply accepted at a fixed-length step and 0 for a rejected one.
    // Each row sets the step counter before the check.
    QTest::newRow("0 DLE") << 0 << hex("10") << 2;
    QTest::newRow("0 DLE STX") << 0 << hex("1002") << 0;
    QTest::newRow("1 DLE STX") << 1 << hex("1002") << 2;
    QTest::newRow("1 DLE") << 1 << hex("10") << 0;
    QTest::newRow("2 acknowledgement") << 2 << ack << 2;
    QByteArray bad = ack;
    // XOR with 0x40 spoils only the block check byte of an otherwise valid acknowledgement.
    bad.back() = char(bad.back() ^ 0x40);
    QTest::newRow("2 bad block check") << 2 << bad << 0;
    QTest::newRow("3 STX") << 3 << hex("02") << 2;
    QTest::newRow("3 DLE") << 3 << hex("10") << 0;
    QTest::newRow("5 DLE") << 5 << hex("10") << 2;
    QTest::newRow("6 DLE") << 6 << hex("10") << 2;
    QTest::newRow("6 other") << 6 << hex("15") << 0;
}

void TestS7Serial::stepChecks()
{
    QFETCH(int, step);
    QFETCH(QByteArray, reply);
    Rig rig;
    RW_VAR v = rig.var(6, QStringLiteral("0"), 2);
    rig.d->frameSeq = 1;
    rig.build(v, false);
    rig.ci.framesAnswered = step;
    QTEST(rig.d->CheckGetData(&reply, int(reply.size())), "result");
}

void TestS7Serial::notFixReturnCheck()
{
    // The fake adapter adds three bytes when wrapping a payload, so 20 bytes give 23.
    // NotFixReturnCheck rejects a 23-byte reply and accepts 24 bytes with a good block check.
    QByteArray m23 = FakeMpiAdapter::message(QByteArray(20, '\x01'));
    QCOMPARE(m23.size(), 23);
    QCOMPARE(S7Serial::NotFixReturnCheck(&m23), 0);
    QByteArray m24 = FakeMpiAdapter::message(QByteArray(21, '\x01'));
    QCOMPARE(S7Serial::NotFixReturnCheck(&m24), 1);
    m24.back() = char(m24.back() ^ 1);
    QCOMPARE(S7Serial::NotFixReturnCheck(&m24), 0);
}

// The data step: a complete message fixes the length and reports 1 with the frame kept;
// the same bytes again are judged and stored; an incomplete one reports 0 and counts
// nothing.
void TestS7Serial::variableLengthReply()
{
    Rig rig;
    connectAdapter(rig);
    rig.plc.flags[0] = '\x12';
    rig.plc.flags[1] = '\x34';
    // The last two var arguments come back as the second and third values of the recorded
    // callback.
    RW_VAR once = rig.var(6, QStringLiteral("0"), 1, 0, 1);
    QCOMPARE(rig.d->AddListOnceReadVar(&once, 0), 1);
    QByteArray reply;
    // The first four steps are checked here. For the fifth, the PLC's reply is only captured, so
    // the test can hand it in piece by piece.
    for (int i = 0; i < 5; ++i) {
        Protocol* p = rig.d->ComCommunication();
        reply = rig.plc.respond(p->frame).value_or(QByteArray());
        if (i < 4)
            QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 1);
    }
    QCOMPARE(rig.d->requestQueue.first().replyLength, -1);
    QByteArray part = reply.left(reply.size() - 1);
    // A reply one byte short gives status 0. It neither counts a retry nor moves past step 4.
    QCOMPARE(rig.d->DataCom(&part, int(part.size()))->status, 0);
    QCOMPARE(rig.ci.retryCount, 0);
    QCOMPARE(rig.ci.framesAnswered, 4);
    QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 1);
    QCOMPARE(rig.d->requestQueue.size(), 3);
    // Once the first complete reply is seen, the step's replyLength is fixed to its size and one
    // queue entry is consumed. The mirror still holds 0000 at this point.
    QCOMPARE(rig.d->requestQueue.first().replyLength, int(reply.size()));
    QCOMPARE(rig.mirror(6, QStringLiteral("0"), 1), hex("0000"));
    QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 1);
    QCOMPARE(rig.d->requestQueue.size(), 2);
    // The flag bytes 12 34 appear in the mirror as the word 3412.
    QCOMPARE(rig.mirror(6, QStringLiteral("0"), 1), hex("3412"));
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.step(), 1);
    // One callback is recorded. Its last value is 1 here and 2 in the failing tests.
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 0, 1, 1}}));
}

// No reply at all at the data step is a missing reply: retried, then given up (40 + e).
void TestS7Serial::silentAdapterGivenUp()
{
    // With Rig(32, 1) the first silent data step reports 0 and the dialogue is retried. The second
    // silence reports 44, after which a new handshake is needed.
    Rig rig(32, 1);
    connectAdapter(rig);
    RW_VAR once = rig.var(6, QStringLiteral("0"), 1, 3, 1);
    QCOMPARE(rig.d->AddListOnceReadVar(&once, 0), 1);
    // Only the reply to step 4 is withheld; every other step gets the PLC's normal answer.
    rig.responder = [&rig](const QByteArray& f) -> std::optional<QByteArray> {
        if (rig.ci.framesAnswered == 4)
            return std::nullopt;
        return rig.plc.respond(f);
    };
    QCOMPARE(dialogue(rig), (QList<int>{1, 1, 1, 1, 0}));
    QCOMPARE(dialogue(rig), (QList<int>{1, 1, 1, 1, 44}));
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    QCOMPARE(rig.d->frameSeq, -1);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 3, 1, 2}}));
}

void TestS7Serial::retryRebuildsWithNextNumber()
{
    Rig rig;
    connectAdapter(rig);
    HostVars vars;
    vars.add(6, QStringLiteral("0"), 1);
    rig.d->ReCreatReadVarList(&vars.list);
    bool spoil = true;
    rig.responder = [&](const QByteArray& f) -> std::optional<QByteArray> {
        std::optional<QByteArray> r = rig.plc.respond(f);
        // The reply at step 2 is cut once to nine bytes. The dialogue fails there, and the queue
        // is emptied.
        if (spoil && rig.ci.framesAnswered == 2 && r) {
            spoil = false;
            return r->left(9);   // wrong length
        }
        return r;
    };
    QList<QByteArray> frames;
    QCOMPARE(dialogue(rig, &frames), (QList<int>{1, 1, 0}));
    QCOMPARE(frames.at(1).at(5), '\x01');
    QVERIFY(rig.d->requestQueue.isEmpty());
    frames.clear();
    // The retried dialogue starts again with STX and carries sequence number 2, not 1 again.
    QCOMPARE(dialogue(rig, &frames), AllGood);
    QCOMPARE(frames.at(0), hex("02"));
    QCOMPARE(frames.at(1).at(5), '\x02');
    QCOMPARE(rig.plc.lastSequence, 2);
}

void TestS7Serial::sequenceNumbers()
{
    Rig rig;
    connectAdapter(rig);
    HostVars vars;
    vars.add(2, QStringLiteral("0.0"), 8);
    rig.d->ReCreatReadVarList(&vars.list);
    QList<int> seen;
    // Over 256 dialogues the numbers run 1 to 255, so entry 15 is 0x10 and entry 254 is 255. The
    // 256th wraps to 1, so 0 is never sent.
    for (int i = 0; i < 256; ++i) {
        QCOMPARE(dialogue(rig), AllGood);
        seen << rig.plc.lastSequence;
    }
    QCOMPARE(seen.first(), 1);
    QCOMPARE(seen.at(15), 0x10);
    QCOMPARE(seen.at(254), 255);
    QCOMPARE(seen.last(), 1);
    // A give-up: the next data message after the new connection carries 1.
    rig.ci.retryLimit = 0;
    rig.plc.silent = true;
    QCOMPARE(dialogue(rig), (QList<int>{41}));
    QCOMPARE(rig.d->frameSeq, -1);
    rig.plc.silent = false;
    connectAdapter(rig);
    QCOMPARE(dialogue(rig), AllGood);
    QCOMPARE(rig.plc.lastSequence, 1);
}

void TestS7Serial::errorItemFails()
{
    Rig rig(32, 0);
    rig.ci.writeMode = 2;
    connectAdapter(rig);
    rig.plc.flags[4] = '\x55';
    RW_VAR once = rig.var(6, QStringLiteral("4"), 1, 2, 9);
    rig.d->AddListOnceReadVar(&once, 0);
    // With errorItem set, the PLC answers with an error item. The read fails at step 4 with 13,
    // and the mirror keeps the 0x66 placed beforehand.
    rig.plc.errorItem = true;
    rig.d->flagArea[4] = '\x66';
    QCOMPARE(dialogue(rig), (QList<int>{1, 1, 1, 1, 13}));
    QCOMPARE(rig.d->flagArea[4], '\x66');
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 2, 9, 2}}));
    // A write answered with an error item fails too.
    connectAdapter(rig);
    // A flag word write answered with an error item fails at step 4 with 11.
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("w"), 6, QStringLiteral("4"), 0, hex("0100"), 1, 0, 0), 1);
    QCOMPARE(dialogue(rig), (QList<int>{1, 1, 1, 1, 11}));
}

void TestS7Serial::readsAndWritesEndToEnd()
{
    Rig rig(32);
    rig.ci.writeMode = 2;
    connectAdapter(rig);
    rig.plc.db(1)[8190] = '\x0A';
    rig.plc.db(1)[8191] = '\x0B';
    rig.plc.inputs[3] = '\x80';
    HostVars vars;
    vars.add(7, QStringLiteral("1:8190"), 1);
    vars.add(7, QStringLiteral("2:0"), 1);
    vars.add(0, QStringLiteral("3.7"), 1);
    // The three variables produce three read blocks: two data blocks that are never merged, and
    // one input area. Each block takes one dialogue.
    QCOMPARE(rig.d->ReCreatReadVarList(&vars.list), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(dialogue(rig), AllGood);
    // DB 1 bytes 0A 0B read back from the mirror as the word 0B0A. Input byte 0x80 makes bit 3.7
    // read as 01.
    QCOMPARE(rig.mirror(7, QStringLiteral("1:8190"), 1), hex("0B0A"));
    QCOMPARE(rig.mirror(0, QStringLiteral("3.7"), 1), hex("01"));
    // Writes of each kind reach the PLC.
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("w"), 7, QStringLiteral("2:4"), 0, hex("3412"), 1, 0, 0), 1);
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("d"), 8, QStringLiteral("3:0"), 0, hex("78563412"), 2, 0, 0), 2);
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("b"), 3, QStringLiteral("1:2.5"), 0, hex("01"), 1, 0, 0), 3);
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("i"), 4, QStringLiteral("0"), 0, hex("1010"), 1, 0, 0), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(dialogue(rig), AllGood);
    // The PLC stores words and double words highest byte first: 3412 arrives as 12 34 and 78563412
    // as 12 34 56 78.
    QCOMPARE(rig.plc.db(2).mid(4, 2), hex("1234"));
    QCOMPARE(rig.plc.db(3).left(4), hex("12345678"));
    // Bit 1:2.5 sets 0x20 in DB 1 byte 2. The last PDU holds area 81 for the input write.
    QCOMPARE(rig.plc.db(1).at(2), '\x20');
    QCOMPARE(rig.plc.inputs.left(2), hex("1010"));
    QCOMPARE(rig.plc.lastPdu.mid(18, 3), hex("0000 81"));
}

void TestS7Serial::doubledDataStoredOnce()
{
    Rig rig(64);
    connectAdapter(rig);
    rig.d->frameSeq = 0x0F;   // the next job carries 0x10
    // Every data byte except the last is a DLE, so the reply carries each of them doubled.
    rig.plc.flags.replace(0, 34, QByteArray(34, '\x10'));
    rig.plc.flags[33] = '\x22';
    RW_VAR once = rig.var(2, QStringLiteral("0.0"), 8 * 34, 0, 4);
    QCOMPARE(rig.d->AddListOnceReadVar(&once, 0), 1);
    QList<QByteArray> frames;
    QCOMPARE(dialogue(rig, &frames), AllGood);
    // Sequence 0x10 shows up in the job message doubled, as bytes 10 10.
    QCOMPARE(frames.at(1).mid(5, 2), hex("1010"));
    QCOMPARE(rig.plc.lastSequence, 0x10);
    // The mirror gets 33 bytes of 0x10 and then 0x22, each doubled DLE stored once. The byte after
    // them stays 00.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(rig.d->flagArea), 35),
             QByteArray(33, '\x10') + hex("22 00"));
}

void TestS7Serial::cyclicLists_data()
{
    QTest::addColumn<int>("frameLimit");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<Blocks>("blocks");
    // Bits at 0.0, a word at 2 and a double word at 4 merge into one 8-byte block. A frame limit
    // of 4 splits them into two 4-byte blocks.
    QTest::newRow("bits, word and double word into one block") << 32 << QList<int>{2, 6, 9}
        << QStringList{"0.0", "2", "4"} << QList<int>{8, 1, 2} << Blocks{{0, 8}};
    QTest::newRow("frame limit 4") << 4 << QList<int>{2, 6, 9} << QStringList{"0.0", "2", "4"}
                                   << QList<int>{8, 1, 2} << Blocks{{0, 4}, {4, 4}};
    QTest::newRow("data blocks never merged") << 32 << QList<int>{7, 7} << QStringList{"1:8190", "2:0"}
                                              << QList<int>{1, 1} << Blocks{{16383, 2}, {16386, 2}};
    QTest::newRow("areas in order I Q M DB") << 32 << QList<int>{7, 6, 5, 4} << QStringList{"0:0", "0", "0", "0"}
        << QList<int>{1, 1, 1, 1} << Blocks{{0, 2}, {0, 2}, {0, 2}, {0, 2}};
    // 200 flag words are 400 bytes. They split into 222 and 178 bytes, because a block holds at
    // most 222 bytes even under a frame limit of 500.
    QTest::newRow("222 bytes a block") << 500 << QList<int>{6} << QStringList{"0"} << QList<int>{200}
                                       << Blocks{{0, 222}, {222, 178}};
    // Four words from DB 1 byte 8190 are cut at the block's last byte 8192, giving 3 bytes.
    QTest::newRow("a variable stops at its block's end") << 32 << QList<int>{7} << QStringList{"1:8190"}
                                                         << QList<int>{4} << Blocks{{16383, 3}};
}

void TestS7Serial::cyclicLists()
{
    QFETCH(int, frameLimit);
    QFETCH(QList<int>, types);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, counts);
    Rig rig(frameLimit);
    HostVars vars;
    for (int i = 0; i < types.size(); ++i)
        vars.add(types[i], texts[i], counts[i]);
    rig.d->ReCreatReadVarList(&vars.list);
    // blocksOf reduces the read list to start and length pairs for the comparison.
    QTEST(blocksOf(rig.d->readList), "blocks");
}

void TestS7Serial::multiStationKeepsNoBlocks()
{
    Rig rig;
    rig.ci.multiStation = 1;
    HostVars vars;
    vars.add(6, QStringLiteral("0"), 2);
    // With multiStation set, no read blocks are built.
    QCOMPARE(rig.d->ReCreatReadVarList(&vars.list), 0);
    QVERIFY(rig.d->readList.isEmpty());
    rig.ci.writeMode = 0;
    rig.d->SetRegisterData(QStringLiteral("w"), 6, QStringLiteral("0"), 0, hex("0100"), 1, 0, 0);
    // A write made with writeMode 0 in multi-station mode leaves the flag mirror untouched.
    QCOMPARE(rig.d->flagArea[1], 0);
}

void TestS7Serial::oneShotChunks()
{
    Rig rig;
    RW_VAR v = rig.var(1, QStringLiteral("0.0"), 300, 1, 1);
    // 300 output bits fill 38 bytes, so they are queued as two one-shot reads of 32 and 6.
    QCOMPARE(rig.d->AddListOnceReadVar(&v, 0), 2);
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{0, 32}, {32, 6}}));
    rig.d->onceList.clear();
    v = rig.var(9, QStringLiteral("8"), 2, 1, 2);
    QCOMPARE(rig.d->AddListOnceReadVar(&v, 0), 1);
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{8, 8}}));
    v = rig.var(3, QStringLiteral("1.2"), 2, 1, 3);
    // A data-block bit without a colon queues nothing.
    QCOMPARE(rig.d->AddListOnceReadVar(&v, 0), 0);
}

void TestS7Serial::hostWrites()
{
    Rig rig(2);
    rig.ci.writeMode = 2;
    // With a frame limit of 2, three input words become two writes. The second carries only the
    // third word, 0300.
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("i"), 4, QStringLiteral("0"), 0, hex("0100 0200 0300"), 3, 0, 0), 2);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{0, 2}, {4, 1}}));
    QCOMPARE(rig.d->writeList.at(1).value, hex("0300"));
    rig.d->writeList.clear();
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("b"), 2, QStringLiteral("1.7"), 0, hex("0100"), 2, 0, 0), 2);
    // Two bits from 1.7 cross a byte boundary, so they are split into bit addresses 15 and 16.
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{15, 1}, {16, 1}}));
    // Type 10 has no area, so no write is queued.
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("x"), 10, QStringLiteral("0"), 0, hex("01"), 1, 0, 0), 0);
}

void TestS7Serial::mirrorAccessors()
{
    Rig rig;
    rig.ci.writeMode = 0;
    rig.d->SetRegisterData(QStringLiteral("d"), 8, QStringLiteral("1:2"), 0, hex("01020304"), 2, 0, 0);
    // With writeMode 0 the double word goes straight into the mirror, lowest byte first at
    // data-block address 8195. Reading it back gives 01020304 again.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(rig.d->dbArea) + 8195, 4), hex("04030201"));
    QCOMPARE(rig.mirror(8, QStringLiteral("1:2"), 2), hex("01020304"));
    QByteArray kept = hex("AABB");
    rig.d->GetRegisterData(0, 8, QStringLiteral("1:2"), 2, &kept, 1);
    // This GetRegisterData call leaves the buffer it was given as it was.
    QCOMPARE(kept, hex("AABB"));
    rig.d->SetRegisterData(QStringLiteral("w"), 6, QStringLiteral("4094"), 0, hex("3412 7856"), 2, 0, 0);
    // Only the word at 4094 fits the flag area. The second word is dropped, and a read of two
    // words returns just 3412.
    QCOMPARE(rig.mirror(6, QStringLiteral("4094"), 2), hex("3412"));
    rig.d->SetRegisterData(QStringLiteral("b"), 3, QStringLiteral("255:8192.7"), 0, hex("01"), 1, 0, 0);
    // Bit 255:8192.7 is the last data-block bit, and it can still be written and read back.
    QCOMPARE(rig.mirror(3, QStringLiteral("255:8192.7"), 2), hex("01"));
}

void TestS7Serial::passThrough()
{
    Rig rig;
    rig.ci.passThrough = 1;
    RW_VAR v = rig.var(6, QStringLiteral("0"), 1);
    v.link = 3;
    rig.d->Remote_ReadVar(&v);
    const Protocol& p = rig.d->requestQueue.first();
    // A pass-through read expects a variable-length reply with a 25-byte header and 2 data bytes.
    QCOMPARE(p.replyLength, -1);
    QCOMPARE(p.replyHeaderLength, 25);
    QCOMPARE(p.replyDataLength, 2);
    QByteArray r = hex("000C0303F110") + QByteArray(24, '\x01');
    QCOMPARE(rig.d->CheckGetData(&r, int(r.size())), 1);
    // A 30-byte reply is accepted and comes back one byte shorter, at 29. A 23-byte reply is
    // rejected.
    QCOMPARE(r.size(), 29);
    QByteArray shortReply(23, '\x01');
    QCOMPARE(rig.d->CheckGetData(&shortReply, 23), 0);
}

QTEST_GUILESS_MAIN(TestS7Serial)
#include "tst_s7serial.moc"
