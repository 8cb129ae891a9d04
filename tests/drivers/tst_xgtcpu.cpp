// The xgtcpu driver object against the fake XGT PLC: address texts, exact ASCII frames,
// the sum check, retries and give-ups with the notice callback, the variable lists in
// both station modes, the mirror with its copy into the host's word area, and the
// helpers no operation calls.
#include "DriverRig.h"
#include "FakeXgtPlc.h"
#include "xgt_cpu.h"

namespace {

using Rig = DriverRig<XgtCpu, FakeXgtPlc>;

// STX, the characters, ETX.
QByteArray framed(const char* text)
{
    return QByteArray(1, '\x02') + text + '\x03';
}

// A reply of the given words (ACK, 'r', four digits a word, sum, ETX).
QByteArray readReply(const QByteArray& digits)
{
    QByteArray body = "r" + digits;
    // The sum covers 'r' and the digits. For "3412" it is 114 + 51 + 52 + 49 + 50 = 316, whose low
    // byte 0x3C goes out as "3C", giving the 9-byte reply ACK r 3412 3C ETX.
    int sum = 0;
    for (char c : body)
        sum += static_cast<unsigned char>(c);
    return QByteArray(1, '\x06') + body + QByteArray::number(sum & 0xFF, 16).toUpper().rightJustified(2, '0') + '\x03';
}

} // namespace

class TestXgtCpu : public QObject {
    Q_OBJECT

private slots:
    void addressTexts_data();
    void addressTexts();
    void frames();
    void replyChecks_data();
    void replyChecks();
    void giveUpDropsPendingAndNotices();
    void cyclicLists_data();
    void cyclicLists();
    void multiStationMergePerStationAndType();
    void oneShotReads();
    void hostWritesNoticeEveryFrame();
    void mirrorAndHostWord();
    void mirrorMultiStation();
    void nullHostWordArea();
    void passThroughStoresOnlyWhenAsked();
    void endToEndWithFakePlc();
    void helpersNoOperationCalls();
};

void TestXgtCpu::addressTexts_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("address");
    // "2B" is word 2, bit 11: 2 × 16 + 11 = 43; a single digit such as "C" is bit 12 of word 0.
    QTest::newRow("word and hex bit") << 1 << "2B" << 43;
    QTest::newRow("one digit") << 5 << "C" << 12;
    QTest::newRow("empty bit text") << 0 << "" << -1;
    // Types 6 and 7 read the whole text as a decimal bit number.
    QTest::newRow("bit types 6 and 7 are decimal") << 6 << "35" << 35;
    // "2.5" is 2 × 32 + 5 = 69.
    QTest::newRow("slot and word") << 20 << "2.5" << 69;
    QTest::newRow("q without point") << 20 << "7" << -1;
    // Type 12 ends at word 1026.
    QTest::newRow("word") << 12 << "1026" << 1026;
    QTest::newRow("past the n area") << 12 << "1027" << -1;
    QTest::newRow("past the q area") << 20 << "10.4" << -1;
    // 10242 × 16 + 15 is the last bit of type 5; 16432 lies past type 6's bits.
    QTest::newRow("last bit of a") << 5 << "10242F" << 10242 * 16 + 15;
    QTest::newRow("past the l bits") << 6 << "16432" << -1;
    // Text that is not a number reads as 0.
    QTest::newRow("letters read as 0") << 18 << "x" << 0;
    QTest::newRow("negative") << 13 << "-1" << -1;
}

void TestXgtCpu::addressTexts()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, address);
    XgtCpu d;
    QCOMPARE(XgtCpu::StringAddressToInt(regType, text), address);
    QCOMPARE(d.PLCAddressChangeIntef(regType, text), address);
}

void TestXgtCpu::frames()
{
    Rig rig;
    RW_VAR r = rig.var(12, "0", 10);
    // Setting the address directly skips the text conversion.
    r.address = 0x1234;
    Protocol p = rig.build(r, false);
    // Word 0x1234 is byte address 0x2468, sent as three bytes low first, "682400". Ten words are
    // 20 bytes, "14", and the sum of "rn68240014" is 633, whose low byte is 0x79.
    QCOMPARE(p.frame, framed("rn6824001479"));
    // The reply is ACK, 'r', four digits for each of 10 words, a two-digit sum and ETX: 1 + 1 + 40
    // + 2 + 1 = 45.
    QCOMPARE(p.replyLength, 45);
    QCOMPARE(p.replyHeaderLength, 2);
    QCOMPARE(p.replyDataLength, 40);
    QCOMPARE(rig.ci.framesExpected, 1);

    RW_VAR set = rig.var(1, "23", 1);        // bit 35: word 2, bit 3
    set.value = hex("01");
    p = rig.build(set, true);
    // Bit 35 lies in word 2, byte address 4, and its mask 0x0008 goes low byte first as "0800";
    // value 01 starts the frame with 'o'.
    QCOMPARE(p.frame, framed("oi0400000800C4"));
    QCOMPARE(p.replyLength, 5);
    set.value = hex("00");
    // Value 00 starts the frame with 'n' and sends the inverted mask 0xFFF7 as "F7FF".
    QCOMPARE(rig.build(set, true).frame, framed("ni040000F7FF04"));
    set.value.clear();                        // no value: reset
    QCOMPARE(rig.build(set, true).frame, framed("ni040000F7FF04"));

    RW_VAR w = rig.var(13, "100", 2);
    w.value = hex("34 12 78 56");
    p = rig.build(w, true);
    // Word 100 is byte address 200, "C80000"; then come 4 data bytes ("04"), the bytes as given,
    // and the sum.
    QCOMPARE(p.frame, framed("waC8000004341278561B"));
    QCOMPARE(p.frame.size(), 22);
    QCOMPARE(p.replyLength, 5);

    // The count field is one byte: at most 127 words a frame.
    QCOMPARE(rig.build(rig.var(12, "0", 127), false).frame.mid(9, 2), QByteArray("FE"));
    // 128 words are 256 bytes, more than one byte can count; a count of 0 also builds nothing.
    QCOMPARE(rig.build(rig.var(12, "0", 128), false).frameLength, 0);
    QCOMPARE(rig.build(rig.var(12, "0", 0), false).frameLength, 0);
    // Type 21: nothing built, the notice and the mirror copy still made.
    g_notices.clear();
    RW_VAR odd = rig.var(21, "3", 1, 9);
    QCOMPARE(rig.build(odd, false).frameLength, 0);
    QCOMPARE(rig.build(odd, true).frameLength, 0);
    // The read and write builds of type 21 together leave one notice, for id0 9.
    QCOMPARE(g_notices, (QList<QList<int>>{{9, 1, 0}}));
}

void TestXgtCpu::replyChecks_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("check");
    QTest::newRow("good read") << readReply("3412") << false << 1;
    // Indexes 6 and 7 are the two sum digits; indexes 2 to 5 are the data digits.
    QTest::newRow("read, sum low digit") << readReply("3412").replace(7, 1, "0") << false << 0;
    QTest::newRow("read, sum high digit") << readReply("3412").replace(6, 1, "0") << false << 0;
    QTest::newRow("read, data spoilt") << readReply("3412").replace(2, 1, "4") << false << 0;
    // A write ack is checked only by its length and sum: 'w' is 0x77, so "77". Its first and last
    // bytes may be anything, and the check gives 2.
    QTest::newRow("ack, any first and last byte") << QByteArray("Zw77Z") << true << 2;
    // 'o' is 0x6F; upper-case hex letters in the sum are accepted, lower-case ones are not.
    QTest::newRow("ack with letters in the sum") << QByteArray("\x06o6F\x03") << true << 2;
    QTest::newRow("ack, lower-case digits") << QByteArray("\x06o6f\x03") << true << 0;
    // Four bytes are short of the five an ack needs.
    QTest::newRow("too short") << QByteArray("\x06w77") << true << 0;
}

void TestXgtCpu::replyChecks()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, write);
    QFETCH(int, check);
    Rig rig;
    RW_VAR v = rig.var(12, "0", 1);
    // Building the request sets which reply kind CheckGetData expects.
    rig.build(v, write);
    QCOMPARE(rig.d->CheckGetData(&reply, int(reply.size())), check);
}

// A give-up tells the host through the notice callback and drops every pending write and
// one-shot read; each dropped read hears result 2 once.
void TestXgtCpu::giveUpDropsPendingAndNotices()
{
    // Frame limit 2 and one retry.
    Rig rig(2, 1);
    RW_VAR split = rig.var(12, "0", 6, 3, 5);      // three chunks
    rig.d->AddListOnceReadVar(&split, 0);
    RW_VAR other = rig.var(12, "100", 1, 6, 6);
    rig.d->AddListOnceReadVar(&other, 0);
    RW_VAR w = rig.var(12, "50", 1, 1, 1);
    w.operation = 1;
    w.value = hex("01 00");
    rig.d->AddListWriteVar(&w, 1);
    rig.d->writeBurst = 5;
    // Replacing the second sum digit spoils every reply.
    rig.plc.tamper = [](QByteArray& r) { r[r.size() - 2] = 'X'; };      // a bad sum
    QCOMPARE(rig.step(), 0);
    // After one retry the second step gives up with 14 = 10 + e, where e = 4 for id0 3, the first
    // one-shot read.
    QCOMPARE(rig.step(), 14);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 3, 5, 2}, {77, 6, 6, 2}}));
    QCOMPARE(g_notices, (QList<QList<int>>{{3, 1, 0}}));
    QVERIFY(rig.d->onceList.isEmpty());
    QVERIFY(rig.d->writeList.isEmpty());
    QCOMPARE(rig.ci.handshakeNeeded, 0);

    // The PLC's negative answer has another length: 70 + e.
    rig.plc.tamper = nullptr;
    // errorStatus makes the fake PLC send its negative answer, whose length differs from a read
    // reply, so the step gives 71 = 70 + 1 for id0 0.
    rig.plc.errorStatus = 4;
    rig.ci.retryLimit = 0;
    RW_VAR c = rig.var(8, "1", 1);
    rig.d->AddListReadVar(&c);
    QCOMPARE(rig.step(), 71);
}

void TestXgtCpu::cyclicLists_data()
{
    QTest::addColumn<int>("multiStation");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("frameLimit");
    QTest::addColumn<Blocks>("expected");
    // Words 10–11 and 20–22 merge into 10–22, 13 words within the limit 16, reading the gap along.
    QTest::newRow("gap read along") << 0 << QList<int>{12, 12} << QStringList{"10", "20"} << QList<int>{2, 3} << 16
                                    << Blocks{{10, 13}};
    // With limit 8 the 13 words do not fit, so each entry keeps its own block.
    QTest::newRow("cut by the limit") << 0 << QList<int>{12, 12} << QStringList{"10", "20"} << QList<int>{2, 3} << 8
                                      << Blocks{{10, 2}, {20, 3}};
    for (int multi : {0, 1}) {
        const QByteArray mode = multi ? " (multi-station)" : "";
        // Bits 30 to 33 ("1E" is 1 × 16 + 14 = 30) lie in words 1 and 2.
        QTest::newRow("bits 30-33: words 1 and 2" + mode)
            << multi << QList<int>{1} << QStringList{"1E"} << QList<int>{4} << 16 << Blocks{{1, 2}};
        QTest::newRow("16 bits from 0: one word" + mode)
            << multi << QList<int>{1} << QStringList{"0"} << QList<int>{16} << 16 << Blocks{{0, 1}};
        // Even with a limit of 200 no block passes 127 words: 300 = 127 + 127 + 46.
        QTest::newRow("at most 127 words a frame" + mode)
            << multi << QList<int>{19} << QStringList{"0"} << QList<int>{300} << 200
            << Blocks{{0, 127}, {127, 127}, {254, 46}};
        QTest::newRow("a count of 0 reads nothing" + mode)
            << multi << QList<int>{12, 1} << QStringList{"0", "3"} << QList<int>{0, 0} << 16 << Blocks{};
    }
    // All fifteen types at word 0 yield one block each, in a fixed order whatever order the host
    // gives.
    QTest::newRow("lists in order a h i j k n b c l m o r s { q")
        << 0 << QList<int>{20, 19, 17, 18, 16, 7, 6, 15, 14, 4, 3, 2, 1, 0, 5}
        << QStringList{"0.0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}
        << QList<int>(15, 1) << 16 << Blocks(15, {0, 1});
    // Type 9 word 4 and the bits of word 1 merge into one block of words 1 to 4.
    QTest::newRow("bits and words of a code share blocks")
        << 0 << QList<int>{9, 1} << QStringList{"4", "10"} << QList<int>{1, 16} << 16 << Blocks{{1, 4}};
}

void TestXgtCpu::cyclicLists()
{
    QFETCH(int, multiStation);
    QFETCH(QList<int>, types);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, counts);
    QFETCH(int, frameLimit);
    QFETCH(Blocks, expected);
    Rig rig(frameLimit);
    rig.ci.multiStation = multiStation;
    HostVars hv;
    for (int i = 0; i < types.size(); ++i)
        hv.add(types[i], texts[i], counts[i], 3);
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), expected.size());
    QCOMPARE(blocksOf(rig.d->readList), expected);
    // Only the order row also checks each block's device letter.
    if (QByteArray(QTest::currentDataTag()).startsWith("lists in order")) {
        QString codes;
        for (const RW_VAR& b : rig.d->readList)
            codes += QLatin1Char(XgtCpu::deviceCode(b.regType));
        QCOMPARE(codes, QStringLiteral("ahijknbclmors{q"));
    }
}

// In multi-station mode the blocks of each (station, type) pair merge among themselves,
// pairs in the order the host first names them; station 255 never meets another type
// of station 0.
void TestXgtCpu::multiStationMergePerStationAndType()
{
    Rig rig(16);
    rig.ci.multiStation = 1;
    HostVars hv;
    hv.add(12, "20", 1, 255);
    hv.add(13, "0", 1, 0);
    hv.add(12, "10", 2, 255);
    hv.add(12, "12", 1, 0);
    hv.add(13, "5", 1, 0);
    hv.add(12, "40", 1, 255);
    // Station 255 type 12 gives words 10–20 (11 words) and word 40 alone, since 10–40 would be 31
    // words, over the limit 16. Station 0 gives type 13 words 0–5 and type 12 word 12.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), 4);
    QCOMPARE(blocksOf(rig.d->readList), (Blocks{{10, 11}, {40, 1}, {0, 6}, {12, 1}}));
    QList<QPair<int, int>> keys;
    for (const RW_VAR& b : rig.d->readList)
        keys.append({b.station, b.regType});
    QCOMPARE(keys, (QList<QPair<int, int>>{{255, 12}, {255, 12}, {0, 13}, {0, 12}}));
}

void TestXgtCpu::oneShotReads()
{
    Rig rig(2);
    RW_VAR bits = rig.var(1, "0", 16, 1, 1);      // one word
    QCOMPARE(rig.d->AddListOnceReadVar(&bits, 0), 1);
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{0, 1}}));
    RW_VAR words = rig.var(18, "7", 5, 2, 2);
    // Five words at limit 2 make 7–8, 9–10 and 11; the return is the list's length, now 4.
    QCOMPARE(rig.d->AddListOnceReadVar(&words, 0), 4);
    QCOMPARE(blocksOf(rig.d->onceList.mid(1)), (Blocks{{7, 2}, {9, 2}, {11, 1}}));
    RW_VAR none = rig.var(18, "7", 0, 3, 3);
    // A count of 0 adds nothing and returns the same length.
    QCOMPARE(rig.d->AddListOnceReadVar(&none, 0), 4);
    Rig big(1000);
    RW_VAR many = big.var(13, "0", 300, 1, 1);
    // Even at frame limit 1000, the 127-word cap cuts 300 words into three blocks.
    QCOMPARE(big.d->AddListOnceReadVar(&many, 0), 3);
    QCOMPARE(blocksOf(big.d->onceList), (Blocks{{0, 127}, {127, 127}, {254, 46}}));
}

// Three bits make three one-bit writes; each frame built tells the host once.
void TestXgtCpu::hostWritesNoticeEveryFrame()
{
    Rig rig(4);
    rig.ci.writeMode = 2;
    // Three type 6 bits from bit 3 make three one-bit writes, and no notice goes out before their
    // frames are built.
    QCOMPARE(rig.d->SetRegisterData("l", 6, "3", 0, hex("01 00 01"), 3, 8, 8), 3);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{3, 1}, {4, 1}, {5, 1}}));
    QVERIFY(g_notices.isEmpty());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig.step(), 1);
    QCOMPARE(g_notices, (QList<QList<int>>{{8, 1, 0}, {8, 1, 0}, {8, 1, 0}}));
    // Bits 3 and 5 set and bit 4 cleared leave l word 0 at 0x08 + 0x20 = 0x28.
    QCOMPARE(rig.plc.word('l', 0), quint16(0x28));

    // Six words at limit 4 make blocks of 4 and 2; the 10 bytes fill five words, so the second
    // block's value ends in 00 00.
    QCOMPARE(rig.d->SetRegisterData("a", 13, "0", 0, hex("01 02 03 04 05 06 07 08 09 0A"), 6, 0, 0), 2);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{0, 4}, {4, 2}}));
    QCOMPARE(rig.d->writeList.at(1).value, hex("09 0A 00 00"));
    // Type 21 queues nothing.
    QCOMPARE(rig.d->SetRegisterData("x", 21, "0", 0, hex("01 00"), 1, 0, 0), 0);
}

void TestXgtCpu::mirrorAndHostWord()
{
    Rig rig;
    RW_VAR one = rig.var(12, "5", 1);
    rig.d->AddListReadVar(&one);
    // The responder answers in place of the fake PLC.
    rig.responder = [](const QByteArray&) { return readReply("3412"); };
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.d->nArea[5], quint16(0x1234));
    // The word read is also copied into the host's word area.
    QCOMPARE(rig.localWords[0], quint16(0x1234));
    QCOMPARE(rig.mirror(12, "5", 1), hex("34 12"));
    // 0x1234 has bit 2 set, so bit "52" of type 4 reads 01.
    QCOMPARE(rig.mirror(4, "52", 1), hex("01"));        // bit 2 of 0x1234, as a bit type

    RW_VAR three = rig.var(12, "0", 3);
    rig.d->readList = {three};
    rig.responder = [](const QByteArray&) { return readReply("010002000300"); };
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(12, "0", 3), hex("01 00 02 00 03 00"));
    // After the three-word read, localWords[0] holds 3, the value of the last word read.
    QCOMPARE(rig.localWords[0], quint16(3));

    // A write of the 'o' words leaves the mirror to the next read.
    RW_VAR o = rig.var(16, "2", 1);
    o.value = hex("AA BB");
    rig.d->WriteDataToLocal(&o);
    // WriteDataToLocal leaves type 16 words unchanged in the mirror.
    QCOMPARE(rig.mirror(16, "2", 1), hex("00 00"));
    rig.d->readList = {o};
    rig.responder = [](const QByteArray&) { return readReply("AABB"); };
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(16, "2", 1), hex("AA BB"));
}

void TestXgtCpu::mirrorMultiStation()
{
    Rig rig;
    rig.ci.multiStation = 1;
    RW_VAR w = rig.var(16, "0", 1);     // 'o' words are stored in this mode too
    w.station = 6;
    rig.d->AddListReadVar(&w);
    rig.responder = [](const QByteArray&) { return readReply("AB12"); };
    // The seeded 0x7777 shows whether the host word area is written.
    rig.localWords[0] = 0x7777;
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(16, "0", 1, 6), hex("AB 12"));
    QCOMPARE(rig.localWords[0], quint16(0x7777));       // not copied in this mode

    // Bits 7 and 8 of word 0 of a bit type: bit 7 of byte 0 and bit 0 of byte 1.
    RW_VAR bits = rig.var(0, "7", 2);
    bits.station = 6;
    bits.value = hex("01 01");
    rig.d->WriteDataToLocal(&bits);
    // The chunk read back for station 6 holds bit 7 as 0x80 in byte 0 and bit 8 as 0x01 in byte 1.
    QCOMPARE(rig.d->chunk(6, 0, 0).left(2), hex("80 01"));
    QCOMPARE(rig.mirror(0, "7", 2, 6), hex("01 01"));
    QCOMPARE(rig.mirror(8, "0", 1, 6), hex("00 00"));   // the word type has chunks of its own
    bits.value = hex("00 02");                           // 0 clears, other values leave the bit
    rig.d->WriteDataToLocal(&bits);
    QCOMPARE(rig.mirror(0, "7", 2, 6), hex("00 01"));

    // A word past the area's end is no chunk of any station.
    QCOMPARE(rig.chunksAddedPastArea(8, 6), 0);
}

void TestXgtCpu::nullHostWordArea()
{
    Rig rig;
    // With no host word area, the read still stores into the mirror.
    rig.d->FlashLocalRegister(nullptr, nullptr, 0);
    RW_VAR one = rig.var(12, "5", 1);
    rig.d->AddListReadVar(&one);
    rig.responder = [](const QByteArray&) { return readReply("3412"); };
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(12, "5", 1), hex("34 12"));
}

void TestXgtCpu::passThroughStoresOnlyWhenAsked()
{
    Rig rig;
    rig.ci.passThrough = 1;
    RW_VAR v = rig.var(12, "5", 1);
    v.link = 2;
    // With aux0 -1 the reply is stored and gives status 1; its 9 bytes are a 2-byte header and 4
    // data digits, then the sum and ETX.
    v.aux0 = -1;
    rig.d->AddListReadVar(&v);
    Protocol* p = rig.d->ComCommunication();
    QCOMPARE(p->replyLength, 9);
    QCOMPARE(p->replyHeaderLength, 2);
    QCOMPARE(p->replyDataLength, 4);
    QByteArray reply = readReply("3412");
    QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 1);
    QCOMPARE(rig.mirror(12, "5", 1), hex("34 12"));

    v.aux0 = 0;
    v.address = 6;
    rig.d->readList = {v};
    rig.d->ComCommunication();
    // With aux0 0 the same reply gives 100, and nothing is stored.
    QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 100);
    QCOMPARE(rig.mirror(12, "6", 1), hex("00 00"));

    RW_VAR w = rig.var(12, "6", 1);
    w.operation = 1;
    w.link = 2;
    w.value = hex("01 00");
    rig.d->AddListWriteVar(&w, 1);
    p = rig.d->ComCommunication();
    QCOMPARE(p->replyLength, 5);
    QCOMPARE(rig.ci.framesExpected, 1);
    // A pass-through write expects a 5-byte ack; after building, framesExpected is 1 and
    // framesAnswered still 0.
    QCOMPARE(rig.ci.framesAnswered, 0);
}

void TestXgtCpu::endToEndWithFakePlc()
{
    Rig rig(8);
    rig.plc.word('a', 3) = 0xBEEF;
    rig.plc.word('h', 1) = 0x0004;
    HostVars hv;
    hv.add(13, "3", 1);
    // Type 0 "12" is word 1, bit 2, which 0x0004 sets.
    hv.add(0, "12", 1);
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), 2);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(13, "3", 1), hex("EF BE"));
    QCOMPARE(rig.mirror(0, "12", 1), hex("01"));

    rig.ci.writeMode = 2;
    rig.d->SetRegisterData("w", 13, "4", 0, hex("34 12"), 1, 0, 0);
    rig.d->SetRegisterData("b", 0, "12", 0, hex("00"), 1, 0, 0);
    // Type 7 is decimal: bit 17 is word 1, bit 1, so m word 1 becomes 2.
    rig.d->SetRegisterData("b", 7, "17", 0, hex("01"), 1, 0, 0);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.plc.word('a', 4), quint16(0x1234));
    // Clearing bit 2 leaves h word 1 at 0.
    QCOMPARE(rig.plc.word('h', 1), quint16(0));
    QCOMPARE(rig.plc.word('m', 1), quint16(2));

    RW_VAR once = rig.var(13, "3", 2, 4, 40);
    rig.d->AddListOnceReadVar(&once, 0);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 4, 40, 1}}));
    // The one-shot read refreshes the mirror with a 3 and with the word written to a 4.
    QCOMPARE(rig.mirror(13, "3", 2), hex("EF BE 34 12"));
}

void TestXgtCpu::helpersNoOperationCalls()
{
    // 32-bit values as word pairs, the two words exchanged.
    unsigned short words[6] = {};
    const MirrorWords area{words, 6};
    const QByteArray in = hex("01 02 03 04 05 06 07 08");
    // Eight bytes written as four words from word 1 form two pairs, each with its words exchanged:
    // 01 02 goes to word 2 and 03 04 to word 1.
    SetWordToUI(1, area, &in, 4);
    QCOMPARE(words[2], quint16(0x0201));
    QCOMPARE(words[1], quint16(0x0403));
    QCOMPARE(words[4], quint16(0x0605));
    QCOMPARE(words[3], quint16(0x0807));
    QByteArray out;
    GetWordFromUI(out, area, 1, 4);
    // Reading back exchanges the words again and restores the byte order.
    QCOMPARE(out, hex("01 02 03 04 05 06 07 08"));
    out.clear();
    GetWordFromUI(out, area, 1, 1);
    // A count of 1 returns word 2, the word holding the pair's first bytes.
    QCOMPARE(out, hex("01 02"));
    SetWordToUI(4, area, &in, 4);       // the second pair would leave the area
    QCOMPARE(words[5], quint16(0x0201));
    QCOMPARE(words[4], quint16(0x0403));

    // Bit entries merged into byte-aligned blocks of at most `limit` bytes.
    XgtCpu d;
    QList<RW_VAR> bits;
    const int entries[][2] = {{3, 4}, {5, 1}, {14, 10}, {100, 3}};    // bit address, bit count
    for (const auto& e : entries) {
        RW_VAR v;
        v.address = e[0];
        v.length = e[1];
        bits.append(v);
    }
    // Bits 3–6, bit 5 and bits 14–23 lie in bytes 0 to 2, one 3-byte block from bit 0; bits
    // 100–102 lie in byte 12, a block from bit 96.
    QCOMPARE(d.BitVarReCreat(&bits, 4, 7), 9);
    QCOMPARE(blocksOf(d.readList), (Blocks{{0, 3}, {96, 1}}));
}

QTEST_APPLESS_MAIN(TestXgtCpu)
#include "tst_xgtcpu.moc"
