// The kvnano driver object against a fake KV PLC: address texts, the exact host link
// lines of every builder, the reply check, the link start sent again and again, the
// status of a failed reply check, the cyclic lists with their merge limits, one-shot
// chunks, host writes per bit, word and 32-bit value, and the mirror's decimal fields.
#include "DriverRig.h"
#include "FakeKvPlc.h"
#include "kv_nano.h"

namespace {

using Rig = DriverRig<KvNano, FakeKvPlc>;

// Tests the KV driver object directly through a rig that pairs it with a fake KV PLC. It starts
// with pure functions (address parsing, frame builders, reply checks), then covers the link start,
// list building, host writes and the mirror, and ends with whole exchanges. rig.build queues one
// request for a variable and returns its frame. rig.step runs one exchange with the fake PLC and
// returns its status, and rig.mirror reads back the driver's local copy. le32 packs a value into
// four bytes, low byte first.
QByteArray le32(quint32 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

// Runs the link start against the fake PLC.
void linkUp(Rig& rig)
{
    // On a fresh rig one step sends the link start; status 1 and handshakeNeeded 0 show it was
    // accepted.
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.ci.handshakeNeeded, 0);
}

} // namespace

class TestKvNano : public QObject {
    Q_OBJECT

private slots:
    void addressTexts_data();
    void addressTexts();
    void readFrames_data();
    void readFrames();
    void writeFrames_data();
    void writeFrames();
    void nothingBeyondTheTypes();
    void replyChecks_data();
    void replyChecks();
    void linkStart();
    void linkStartRepeatedWith201();
    void failedCheckAfterRetries();
    void cyclicLists_data();
    void cyclicLists();
    void cyclicListReportsZero();
    void oneShotChunks();
    void hostWrites();
    void mirrorFromReplies();
    void mirrorAccessors();
    void endToEnd();
    void passThrough();
};

void TestKvNano::addressTexts_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("address");
    // Channel and bit take two decimal digits each: 12 × 16 + 3 = 195.
    QTest::newRow("R channel 12 bit 3") << 0 << "1203" << 195;
    QTest::newRow("R short text decimal") << 0 << "15" << 15;
    // Bit 16 is not refused but added: 10 × 16 + 16 = 176, which is the first bit of channel 11.
    QTest::newRow("R bit beyond 15 kept") << 0 << "1016" << 176;
    // B and W texts are hexadecimal, so 1F0 is 496.
    QTest::newRow("B hexadecimal") << 1 << "1F0" << 496;
    QTest::newRow("W hexadecimal") << 9 << "1A0" << 0x1A0;
    // Text with no number gives 0, while a negative or out-of-area number gives -1.
    QTest::newRow("DM no number") << 8 << "abc" << 0;
    QTest::newRow("DM negative") << 8 << "-5" << -1;
    QTest::newRow("DM last") << 8 << "32767" << 32767;
    QTest::newRow("DM outside its area") << 8 << "32768" << -1;
    QTest::newRow("Z outside its area") << 11 << "13" << -1;
    QTest::newRow("CTC last") << 17 << "7" << 7;
}

void TestKvNano::addressTexts()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, address);
    // The static parser and the instance entry point must agree on every row.
    QCOMPARE(KvNano::StringAddressToInt(regType, text), address);
    KvNano d;
    QCOMPARE(d.PLCAddressChangeIntef(regType, text), address);
}

void TestKvNano::readFrames_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("replyLength");
    QTest::addColumn<int>("header");
    QTest::addColumn<int>("data");
    // Word replies take six characters per word plus one, so three words give 19 characters, 18 of
    // them data.
    QTest::newRow("DM 100, 3 words") << 8 << 100 << 3 << QByteArray("RDS DM00100.U 003\r") << 19 << 0 << 18;
    QTest::newRow("DM 0, 1 word") << 8 << 0 << 1 << QByteArray("RDS DM00000.U 001\r") << 7 << 0 << 6;
    // Address 197 splits back into channel 12 bit 5; sixteen bits reply in 33 characters, two per
    // bit plus one.
    QTest::newRow("R channel 12 bit 5") << 0 << 197 << 16 << QByteArray("RDS R01205 016\r") << 33 << 0 << 32;
    // 48 = 3 × 16, which gives channel 003 bit 00.
    QTest::newRow("MR") << 2 << 48 << 2 << QByteArray("RDS MR00300 002\r") << 5 << 0 << 4;
    QTest::newRow("B") << 1 << 0x2F << 4 << QByteArray("RDS B002F 004\r") << 9 << 0 << 8;
    QTest::newRow("VB") << 5 << 0x2F << 1 << QByteArray("RDS VB002F 001\r") << 3 << 0 << 2;
    QTest::newRow("W 0x1A0, 2 words") << 9 << 0x1A0 << 2 << QByteArray("RDS W01A0.U 002\r") << 13 << 0 << 12;
    // Contact replies take 24 characters per value plus one, so two give 49, though only 4 count
    // as data.
    QTest::newRow("T contacts") << 6 << 7 << 2 << QByteArray("RDS T007.D 02\r") << 49 << 0 << 4;
    QTest::newRow("C contact") << 7 << 12 << 1 << QByteArray("RDS C012.D 01\r") << 25 << 0 << 2;
    // Lengths count 16-bit halves, so length 4 asks for two 32-bit values of eleven characters
    // each: 2 × 11 + 1 = 23.
    QTest::newRow("TS 2 values") << 13 << 5 << 4 << QByteArray("RDS TS005.D 02\r") << 23 << 0 << 22;
    QTest::newRow("CS odd half dropped") << 15 << 1 << 3 << QByteArray("RDS CS001.D 01\r") << 12 << 0 << 11;
    // CTH uses the contact-sized field, so two values take 49 characters, behind a 2-character
    // header.
    QTest::newRow("CTH 2 values") << 16 << 1 << 4 << QByteArray("RDS CTH1.D 2\r") << 49 << 2 << 22;
    QTest::newRow("VM") << 19 << 9999 << 1 << QByteArray("RDS VM09999.U 001\r") << 7 << 0 << 6;
}

void TestKvNano::readFrames()
{
    QFETCH(int, regType);
    QFETCH(int, address);
    QFETCH(int, length);
    QFETCH(QByteArray, frame);
    Rig rig;
    RW_VAR v = rig.var(regType, QString(), length);
    v.address = address;
    const Protocol p = rig.build(v, false);
    QCOMPARE(p.frame, frame);
    QCOMPARE(p.frameLength, int(frame.size()));
    QTEST(p.replyLength, "replyLength");
    QTEST(p.replyHeaderLength, "header");
    QTEST(p.replyDataLength, "data");
    // Building one request expects one frame, with none answered yet.
    QCOMPARE(rig.ci.framesExpected, 1);
    QCOMPARE(rig.ci.framesAnswered, 0);
}

void TestKvNano::writeFrames_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("frame");
    // Each 16-bit value goes out little-endian as five decimal digits: bytes 01 00 give 00001 and
    // FF FF give 65535.
    QTest::newRow("TM 12, 1 and 65535") << 10 << 12 << 2 << hex("0100 FFFF") << QByteArray("WRS TM00012.U 002 00001 65535\r");
    QTest::newRow("VB 0x2F on") << 5 << 0x2F << 1 << hex("01") << QByteArray("WRS VB002F 1 1\r");
    QTest::newRow("MR channel 3 bit 0 on") << 2 << 48 << 1 << hex("01") << QByteArray("WRS MR00300 1 1\r");
    QTest::newRow("R off") << 0 << 197 << 1 << hex("00") << QByteArray("WRS R01205 1 0\r");
    // Only byte value 1 writes 1; 02 writes 0, the same as 00.
    QTest::newRow("bit byte 2 writes 0") << 1 << 1 << 1 << hex("02") << QByteArray("WRS B0001 1 0\r");
    QTest::newRow("bit without value writes 0") << 4 << 17 << 1 << QByteArray() << QByteArray("WRS CR00101 1 0\r");
    QTest::newRow("T contact") << 6 << 5 << 1 << hex("01") << QByteArray("WRS T005 1 1\r");
    // Bytes 34 12 are 0x1234, which is written as 04660.
    QTest::newRow("W word") << 9 << 0x10 << 1 << hex("3412") << QByteArray("WRS W0010.U 001 04660\r");
    QTest::newRow("DM missing bytes are 0") << 8 << 1 << 2 << hex("05") << QByteArray("WRS DM00001.U 002 00005 00000\r");
    // Bytes 39 30 00 00 are 12345 as one 32-bit value, written ten digits wide.
    QTest::newRow("TS 12345") << 13 << 5 << 2 << hex("39300000") << QByteArray("WRS TS005.D 01 0000012345\r");
    // 32-bit values are written unsigned, so 0x80000000 becomes 2147483648.
    QTest::newRow("CC from 2^31 unsigned") << 14 << 3 << 4 << (le32(0x80000000u) + le32(0xFFFFFFFFu))
                                         << QByteArray("WRS CC003.D 02 2147483648 4294967295\r");
    // CTC writes its address and count without zero padding, unlike TS and CC.
    QTest::newRow("CTC") << 17 << 2 << 2 << le32(7) << QByteArray("WRS CTC2.D 1 0000000007\r");
}

void TestKvNano::writeFrames()
{
    QFETCH(int, regType);
    QFETCH(int, address);
    QFETCH(int, length);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, frame);
    Rig rig;
    RW_VAR v = rig.var(regType, QString(), length);
    v.address = address;
    v.value = value;
    const Protocol p = rig.build(v, true);
    QCOMPARE(p.frame, frame);
    QCOMPARE(p.frameLength, int(frame.size()));
    // Every write expects the four-character reply OK CR LF and no data.
    QCOMPARE(p.replyLength, 4);
    QCOMPARE(p.replyDataLength, 0);
}

void TestKvNano::nothingBeyondTheTypes()
{
    Rig rig;
    RW_VAR v = rig.var(20, QStringLiteral("1"), 1);
    v.address = 1;
    v.value = hex("0100");
    // Type 20 has no frame either way, so the builder returns length 0 instead of a request.
    QCOMPARE(rig.build(v, false).frameLength, 0);
    QCOMPARE(rig.build(v, true).frameLength, 0);
    // Counts their fields cannot carry are not sent.
    v = rig.var(8, QStringLiteral("0"), 1000);
    QCOMPARE(rig.build(v, false).frameLength, 0);
    v = rig.var(16, QStringLiteral("0"), 20);
    QCOMPARE(rig.build(v, false).frameLength, 0);
}

void TestKvNano::replyChecks_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    // A read reply passes with 1 and a write OK passes with 2; anything else gives 0.
    QTest::newRow("read data") << 0 << QByteArray("00123\r\n") << 1;
    QTest::newRow("read bits") << 0 << QByteArray("1 0\r\n") << 1;
    QTest::newRow("read error") << 0 << QByteArray("E1\r\n") << 0;
    // A read reply must end in CR LF: CR alone fails, and so does LF CR on a write.
    QTest::newRow("read without CR LF") << 0 << QByteArray("00123\r") << 0;
    QTest::newRow("write OK") << 1 << QByteArray("OK\r\n") << 2;
    QTest::newRow("write error") << 1 << QByteArray("E0\r\n") << 0;
    QTest::newRow("write other") << 1 << QByteArray("OK\n\r") << 0;
    QTest::newRow("other operation") << 2 << QByteArray("OK\r\n") << 0;
}

void TestKvNano::replyChecks()
{
    QFETCH(int, operation);
    QFETCH(QByteArray, reply);
    Rig rig;
    RW_VAR v = rig.var(8, QStringLiteral("0"), 1);
    v.operation = operation;
    // The queued reply length equals the reply's size, so only the reply's content decides the
    // result.
    rig.d->queueFrame(v, "x", int(reply.size()), 0, 0);
    QTEST(rig.d->CheckGetData(&reply, int(reply.size())), "result");
}

void TestKvNano::linkStart()
{
    Rig rig;
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    // With nothing queued DataCom reports 1 and leaves the link start pending.
    QByteArray none;
    // Even with an empty reply and nothing queued, DataCom returns a result with status 1.
    QCOMPARE(rig.d->DataCom(&none, 0)->status, 1);
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    // Each malformed link-start reply is refused, and the link start stays pending.
    for (const QByteArray& bad : {QByteArray("CC\r"), QByteArray("CC\r\n\n"), QByteArray("OK\r\n")}) {
        QByteArray r = bad;
        QCOMPARE(rig.d->Keyence_CheckHSReturn(&r), 0);
        QCOMPARE(rig.ci.handshakeNeeded, 1);
    }
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, QByteArray("CR\r\n"));
    QCOMPARE(rig.ci.handshakeNeeded, 0);
    QVERIFY(rig.plc.linked);
    // Then a DM read.
    HostVars vars;
    vars.add(8, QStringLiteral("10"), 1);
    rig.plc.at("DM", 10) = 4321;
    // The list build returns 0 here, not the number of variables.
    QCOMPARE(rig.d->ReCreatReadVarList(&vars.list), 0);
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, QByteArray("RDS DM00010.U 001\r"));
    // 4321 is 0x10E1, mirrored low byte first as E1 10.
    QCOMPARE(rig.mirror(8, QStringLiteral("10"), 1), hex("E110"));
}

void TestKvNano::linkStartRepeatedWith201()
{
    Rig rig;
    rig.plc.silent = true;
    // A silent PLC makes each step report 201 and resend the link start, while retryCount stays at
    // 1 and no request is left queued.
    rig.ci.retryCount = 1;
    for (int i = 0; i < 5; ++i) {
        QByteArray sent;
        QCOMPARE(rig.step(&sent), 201);
        QCOMPARE(sent, QByteArray("CR\r\n"));
        QCOMPARE(rig.ci.retryCount, 1);
        QCOMPARE(rig.ci.handshakeNeeded, 1);
        QVERIFY(rig.d->requestQueue.isEmpty());
    }
    rig.plc.silent = false;
    // A refused link start also reports 201; once the link start is accepted, the next step
    // returns 1.
    rig.plc.refuseLinkStart = true;
    QCOMPARE(rig.step(), 201);
    rig.plc.refuseLinkStart = false;
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.ci.handshakeNeeded, 0);
}

// A failed reply check is reported as such (10 + e), not as success; an error reply to a
// read fails already on its length (70 + e).
void TestKvNano::failedCheckAfterRetries()
{
    Rig rig(32, 1);
    rig.ci.writeMode = 2;
    linkUp(rig);
    rig.plc.errorReplies = true;
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("w"), 8, QStringLiteral("3"), 0, hex("0100"), 1, 0, 0), 1);
    // The first failing exchange reports 0, and the second reports the failure.
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 11);
    QCOMPARE(int(rig.d->linkError), 1);
    // The failure empties the write list and sets handshakeNeeded back to 1, so the link must
    // start again before the one-shot read.
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    QVERIFY(rig.d->writeList.isEmpty());
    rig.plc.errorReplies = false;
    linkUp(rig);
    rig.plc.errorReplies = true;
    RW_VAR once = rig.var(8, QStringLiteral("3"), 1, 0, 5);
    QCOMPARE(rig.d->AddListOnceReadVar(&once, 0), 1);
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 71);
    // The failed one-shot read still reaches the callback, with 0 and 5 taken from the variable.
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 0, 5, 2}}));
}

void TestKvNano::cyclicLists_data()
{
    QTest::addColumn<int>("frameLimit");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<Blocks>("blocks");
    QTest::addColumn<QList<int>>("blockTypes");
    // The two-word gap between words 9 and 12 is read along, giving one 16-word block from 0; word
    // 100 stays separate.
    QTest::newRow("DM gap read along") << 8 << QList<int>{8, 8, 8} << QStringList{"0", "12", "100"}
                                       << QList<int>{10, 4, 2} << Blocks{{0, 16}, {100, 2}} << QList<int>{8, 8};
    // R "1000" is bit 160 and B "10" is 0x10 = 16; R's block comes first although R was added
    // second.
    QTest::newRow("R before B whatever the order") << 8 << QList<int>{1, 0} << QStringList{"10", "1000"}
                                                   << QList<int>{4, 16} << Blocks{{160, 16}, {16, 4}}
                                                   << QList<int>{0, 1};
    // Length 40 is twenty values, split into blocks at value addresses 0, 8 and 16 of eight, eight
    // and four values.
    QTest::newRow("TC in values") << 8 << QList<int>{12} << QStringList{"0"} << QList<int>{40}
                                  << Blocks{{0, 16}, {8, 16}, {16, 8}} << QList<int>{12, 12, 12};
    // TS 0 and 2 with length 4 cover values 0 to 3 and merge into {0, 8}; value 9 is too far to
    // join.
    QTest::newRow("TS merged by values") << 8 << QList<int>{13, 13, 13} << QStringList{"0", "2", "9"}
                                         << QList<int>{4, 4, 2} << Blocks{{0, 8}, {9, 2}} << QList<int>{13, 13};
    // With a limit of 4, contacts at 0 and 3 stay in separate blocks.
    QTest::newRow("contacts within R") << 4 << QList<int>{6, 6} << QStringList{"0", "3"} << QList<int>{2, 2}
                                       << Blocks{{0, 2}, {3, 2}} << QList<int>{6, 6};
    // 1500 words split into 999 and 501.
    QTest::newRow("words within 999") << 500 << QList<int>{8} << QStringList{"0"} << QList<int>{1500}
                                      << Blocks{{0, 999}, {999, 501}} << QList<int>{8, 8};
    QTest::newRow("CTH within 9 values") << 32 << QList<int>{16} << QStringList{"0"} << QList<int>{8}
                                         << Blocks{{0, 8}} << QList<int>{16};
}

void TestKvNano::cyclicLists()
{
    QFETCH(int, frameLimit);
    QFETCH(QList<int>, types);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, counts);
    Rig rig(frameLimit);
    HostVars vars;
    for (int i = 0; i < types.size(); ++i)
        vars.add(types[i], texts[i], counts[i]);
    QCOMPARE(rig.d->ReCreatReadVarList(&vars.list), 0);
    QTEST(blocksOf(rig.d->readList), "blocks");
    QList<int> blockTypes;
    for (const RW_VAR& b : rig.d->readList)
        blockTypes << b.regType;
    QTEST(blockTypes, "blockTypes");
}

void TestKvNano::cyclicListReportsZero()
{
    Rig rig;
    HostVars vars;
    vars.add(8, QStringLiteral("0"), 2);
    vars.add(8, QStringLiteral("99999"), 2);   // refused: outside DM
    // The refused variable does not fail the build, which still returns 0.
    QCOMPARE(rig.d->ReCreatReadVarList(&vars.list), 0);
    QCOMPARE(rig.d->readList.size(), 1);
    QCOMPARE(rig.d->readList.first().station, 2);
    QCOMPARE(rig.d->readList.first().id1, -1);
}

void TestKvNano::oneShotChunks()
{
    // With a limit of 2, CS length 6 is three values, chunked as two values from 2 and one from 4.
    Rig rig(2);
    RW_VAR v = rig.var(15, QStringLiteral("2"), 6, 1, 1);
    QCOMPARE(rig.d->AddListOnceReadVar(&v, 0), 2);
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{2, 4}, {4, 2}}));
    // The same chunks again are not queued twice.
    v = rig.var(15, QStringLiteral("2"), 6, 1, 1);
    QCOMPARE(rig.d->AddListOnceReadVar(&v, 0), 2);
    rig.d->onceList.clear();
    v = rig.var(8, QStringLiteral("10"), 5, 1, 2);
    // DM 10 length 5 gives chunks of 2, 2 and 1 words.
    QCOMPARE(rig.d->AddListOnceReadVar(&v, 0), 3);
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{10, 2}, {12, 2}, {14, 1}}));
    v = rig.var(8, QStringLiteral("-1"), 5, 1, 3);
    // An address of -1 queues nothing and returns 0.
    QCOMPARE(rig.d->AddListOnceReadVar(&v, 0), 0);
}

void TestKvNano::hostWrites()
{
    Rig rig;
    // With writeMode 0 the write goes into the mirror and nothing is queued.
    rig.ci.writeMode = 0;
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("d"), 8, QStringLiteral("4"), 0, hex("0100 0200"), 2, 0, 0), 1);
    QVERIFY(rig.d->writeList.isEmpty());
    QCOMPARE(rig.mirror(8, QStringLiteral("4"), 2), hex("0100 0200"));

    rig.ci.writeMode = 2;
    // With writeMode 2, three words are split into one-word writes, and the odd fifth byte becomes
    // 03 00.
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("d"), 8, QStringLiteral("20"), 0, hex("0100 0200 03"), 3, 0, 0), 3);
    Blocks expected{{20, 1}, {21, 1}, {22, 1}};
    QCOMPARE(blocksOf(rig.d->writeList), expected);
    QCOMPARE(rig.d->writeList.at(2).value, hex("0300"));
    rig.d->writeList.clear();
    // 32-bit values: one write each, length 2 and four bytes.
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("t"), 13, QStringLiteral("5"), 0, le32(12345) + le32(7), 4, 0, 0), 2);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{5, 2}, {6, 2}}));
    QCOMPARE(rig.d->writeList.at(1).value, le32(7));
    RW_VAR w = rig.d->writeList.first();
    QCOMPARE(rig.build(w, true).frame, QByteArray("WRS TS005.D 01 0000012345\r"));
    rig.d->writeList.clear();
    // Bits one by one, inputs too.
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("r"), 0, QStringLiteral("1203"), 0, hex("01"), 2, 0, 0), 2);
    // Two bits from 195 are queued separately; the second has no byte in the value and writes 00.
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{195, 1}, {196, 1}}));
    QCOMPARE(rig.d->writeList.at(1).value, hex("00"));
    // Type 20 is refused, and nothing is queued.
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("x"), 20, QStringLiteral("1"), 0, hex("01"), 1, 0, 0), 0);
}

void TestKvNano::mirrorFromReplies()
{
    Rig rig;
    linkUp(rig);
    // store queues a read, feeds the given reply to the mirror and clears the queue, so each store
    // starts empty.
    auto store = [&](int type, int address, int length, const QByteArray& reply) {
        RW_VAR v = rig.var(type, QString(), length);
        v.address = address;
        rig.build(v, false);
        QByteArray r = reply;
        rig.d->SaveToLocalDataErea(&r);
        rig.d->requestQueue.clear();
    };
    store(8, 10, 2, "00123 65535\r\n");
    // 123 is 0x7B, giving 7B 00, and 65535 gives FF FF.
    QCOMPARE(rig.mirror(8, QStringLiteral("10"), 2), hex("7B00 FFFF"));
    store(13, 0, 4, "0000012345 4294967295\r\n");
    QCOMPARE(rig.mirror(13, QStringLiteral("0"), 4), le32(12345) + le32(0xFFFFFFFFu));
    // Length 1 at value address 1 returns the low half of 4294967295, which is FF FF.
    QCOMPARE(rig.mirror(13, QStringLiteral("1"), 1), hex("FFFF"));
    // Bits 32 to 34 sit in channel 2, so the text "200" reads them.
    store(0, 32, 3, "1 0 1\r\n");
    QByteArray ten(10, '\x07');
    // Only three bytes are written into the ten-byte buffer; the rest keep 07.
    rig.d->GetRegisterData(0, 0, QStringLiteral("200"), 2, &ten, 3);
    QCOMPARE(ten, hex("01 00 01") + QByteArray(7, '\x07'));
    // Contacts: the digit of each 24-character field.
    store(6, 4, 2, "1,0000000000,0000000000 0,0000000000,0000000000\r\n");
    QCOMPARE(rig.mirror(6, QStringLiteral("4"), 2), hex("0100"));
    store(7, 0, 2, "0,0000000000,0000000000 1,0000000000,0000000000\r\n");
    QCOMPARE(rig.mirror(7, QStringLiteral("0"), 2), hex("0001"));
    // CTH: the value after the first two characters of its field.
    store(16, 1, 4, "0,0000000099,0000000000 1,4000000000,0000000000\r\n");
    // The second field gives 4000000000 once its leading "1," is dropped.
    QCOMPARE(rig.mirror(16, QStringLiteral("1"), 4), le32(99) + le32(4000000000u));
    // A short reply stores the fields it holds whole.
    store(8, 0, 3, "00001 00002\r\n");
    // The third word, which the reply lacks, reads 0.
    QCOMPARE(rig.mirror(8, QStringLiteral("0"), 3), hex("0100 0200 0000"));
}

void TestKvNano::mirrorAccessors()
{
    Rig rig;
    RW_VAR v = rig.var(14, QStringLiteral("3"), 2);
    v.value = hex("78563412");
    rig.d->WriteDataToLocal(&v);
    // Bytes 78 56 34 12 are 0x12345678, which is 305419896.
    QCOMPARE(rig.d->ccArea[3], quint32(305419896));
    QCOMPARE(rig.mirror(14, QStringLiteral("3"), 2), hex("78563412"));
    // The last elements and no further.
    v = rig.var(11, QStringLiteral("12"), 3);
    v.value = hex("0100 0200 0300");
    rig.d->WriteDataToLocal(&v);
    QCOMPARE(rig.d->zArea[12], quint16(1));
    // Z 12 is the last element, so only its one word is stored and returned.
    QCOMPARE(rig.mirror(11, QStringLiteral("12"), 3), hex("0100"));
    QByteArray out;
    // Z 13 lies outside the area, so GetRegisterData returns 0.
    QCOMPARE(rig.d->GetRegisterData(0, 11, QStringLiteral("13"), 2, &out, 1), 0);
}

void TestKvNano::endToEnd()
{
    Rig rig(8);
    rig.ci.writeMode = 2;
    rig.plc.at("DM", 0) = 11;
    rig.plc.at("DM", 1) = 22;
    // MR 35 is channel 2 bit 3, the last of the four bits read from "200".
    rig.plc.at("MR", 35) = 1;
    rig.plc.at("TC", 2) = 3000000000u;
    rig.plc.at("T", 1) = 1;
    HostVars vars;
    vars.add(8, QStringLiteral("0"), 2);
    vars.add(2, QStringLiteral("200"), 4);
    vars.add(12, QStringLiteral("2"), 2);
    vars.add(6, QStringLiteral("0"), 2);
    QCOMPARE(rig.d->ReCreatReadVarList(&vars.list), 0);
    // Six steps bring scanComplete to 1 for these four variables.
    for (int i = 0; i < 6; ++i)
        QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.ci.scanComplete, 1);
    QCOMPARE(rig.mirror(8, QStringLiteral("0"), 2), hex("0B00 1600"));
    QCOMPARE(rig.mirror(2, QStringLiteral("200"), 4), hex("00 00 00 01"));
    // TC 2 length 2 is one 32-bit value, here 3000000000.
    QCOMPARE(rig.mirror(12, QStringLiteral("2"), 2), le32(3000000000u));
    QCOMPARE(rig.mirror(6, QStringLiteral("0"), 2), hex("0001"));
    // Bytes 39 30 are 12345; with writeMode 2 the write is queued, and one step sends it.
    QCOMPARE(rig.d->SetRegisterData(QStringLiteral("w"), 19, QStringLiteral("7"), 0, hex("3930"), 1, 0, 0), 1);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.plc.at("VM", 7), quint64(12345));
}

void TestKvNano::passThrough()
{
    Rig rig;
    rig.ci.passThrough = 1;
    RW_VAR v = rig.var(8, QStringLiteral("5"), 2);
    v.link = 3;
    rig.d->Remote_ReadVar(&v);
    QCOMPARE(rig.d->requestQueue.first().frameLength, 22);
    // Two words expect 13 characters: 6 × 2 + 1.
    QCOMPARE(rig.d->requestQueue.first().replyLength, 13);
    QByteArray r("00007 00008\r\n");
    RW_VAR* res = rig.d->DataCom(&r, int(r.size()));
    // The pass-through reply reports status 100 and still fills the mirror.
    QCOMPARE(res->status, 100);
    QCOMPARE(rig.mirror(8, QStringLiteral("5"), 2), hex("0700 0800"));
    v = rig.var(16, QStringLiteral("0"), 2);
    v.link = 3;
    rig.d->Remote_ReadVar(&v);
    // CTH length 2 is one value: 24 + 1 = 25 characters, behind a 2-character header.
    QCOMPARE(rig.d->requestQueue.first().replyLength, 25);
    QCOMPARE(rig.d->requestQueue.first().replyHeaderLength, 2);
    rig.d->requestQueue.clear();
    v = rig.var(8, QStringLiteral("5"), 1);
    v.operation = 1;
    v.value = hex("0100");
    v.link = 3;
    rig.d->Remote_WriteVar(&v);
    // The pass-through write also expects the four characters OK CR LF.
    QCOMPARE(rig.d->requestQueue.first().replyLength, 4);
    r = "OK\r\n";
    QCOMPARE(rig.d->DataCom(&r, 4)->status, 100);
}

QTEST_GUILESS_MAIN(TestKvNano)
#include "tst_kvnano.moc"
