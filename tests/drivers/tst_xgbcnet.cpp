// The xgbcnet driver object against the fake XGT PLC: address texts, exact frames, the
// reply check field by field, retries and give-ups, the variable lists and the mirror.
#include "DriverRig.h"
#include "FakeXgtPlc.h"
#include "xgb_cnet.h"

namespace {

using Rig = DriverRig<XgbCnet, FakeXgtPlc>;

// The 20-byte company header of a request whose body has `bodyLength` bytes.
QByteArray header(int bodyLength)
{
    // Bytes 16 and 17 carry the body length low byte first: a 20-byte body gives 14 00, and the
    // 260-byte body of a 120-word write gives 04 01, which writeFrames checks at that offset.
    return QByteArray("LSIS-XGT\x00\x00\x00\x00\xA0\x33\x00\x01", 16) + char(bodyLength & 0xFF)
        + char(bodyLength >> 8) + QByteArray("\x00\x09", 2);
}

} // namespace

// Qt Test calls each private slot in declaration order; a slot ending in _data supplies rows that
// QFETCH reads in the slot of the same name without that suffix, which then runs once per row.
class TestXgbCnet : public QObject {
    Q_OBJECT

private slots:
    void addressTexts_data();
    void addressTexts();
    void readFrames();
    void writeFrames();
    void replyChecks_data();
    void replyChecks();
    void retryGiveUpAndNotice();
    void failedSplitReadDropsOnlyItsChunks();
    void cyclicLists_data();
    void cyclicLists();
    void multiStationCyclicList();
    void oneShotReads();
    void writeCoalescingComparesId0();
    void hostWrites();
    void mirror();
    void mirrorMultiStation();
    void passThrough();
    void endToEndWithFakePlc();
};

void TestXgbCnet::addressTexts_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("address");
    // For bit types the last character is a hex bit number and the rest a decimal word: "100A" is
    // 100 × 16 + 10 = 1610, and the last M bit "2049F" is 2049 × 16 + 15.
    QTest::newRow("word and hex bit") << 1 << "100A" << 1610;
    QTest::newRow("one digit: bit of word 0") << 0 << "5" << 5;
    QTest::newRow("one hex digit") << 3 << "F" << 15;
    // An empty text has no bit digit and gives -1, the value every refused text returns.
    QTest::newRow("empty bit text") << 1 << "" << -1;
    // Slot texts weigh the part before the point by 32: "1.3" is 1 × 32 + 3 = 35, and "11.2" is 11
    // × 32 + 2 = 354, the last U word, so "11.3" at 355 is refused.
    QTest::newRow("slot and word") << 16 << "1.3" << 35;
    QTest::newRow("U without point") << 16 << "13" << -1;
    QTest::newRow("D word") << 12 << "13" << 13;
    // Text that is not a number becomes word 0 rather than -1, and so does the number too large
    // for an int in the "huge number" row.
    QTest::newRow("letters read as 0") << 12 << "abc" << 0;
    QTest::newRow("last D word") << 12 << "20002" << 20002;
    QTest::newRow("past the D area") << 12 << "20003" << -1;
    QTest::newRow("last M bit") << 1 << "2049F" << 2049 * 16 + 15;
    QTest::newRow("past the M area") << 1 << "20500" << -1;
    // Contact types take the whole text as a decimal number; 2049 is the last contact taken and
    // 2050 the first refused.
    QTest::newRow("last T contact") << 5 << "2049" << 2049;
    QTest::newRow("past the contacts") << 6 << "2050" << -1;
    QTest::newRow("last U word") << 16 << "11.2" << 354;
    QTest::newRow("past the U area") << 16 << "11.3" << -1;
    QTest::newRow("negative word") << 12 << "-5" << -1;
    QTest::newRow("negative bit word") << 1 << "-1A" << -1;
    // Type 20 takes 32769 as written, beyond every limit the rows show for the other types.
    QTest::newRow("type 20") << 20 << "32769" << 32769;
    QTest::newRow("huge number") << 19 << "99999999999" << 0;
}

void TestXgbCnet::addressTexts()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, address);
    XgbCnet d;
    // The static conversion and the instance entry point must agree on every row.
    QCOMPARE(XgbCnet::StringAddressToInt(regType, text), address);
    QCOMPARE(d.PLCAddressChangeIntef(regType, text), address);
}

void TestXgbCnet::readFrames()
{
    Rig rig;
    // A block read of 10 D words from word 1234.
    Protocol p = rig.build(rig.var(12, "1234", 10), false);
    // Word 1234 goes out as byte address 2468 (1234 × 2) and the 10 words as the byte count 14 00
    // (20). The body is 10 + 8 + 2 = 20 bytes, so the frame is 20 + 20 = 40 bytes, and the reply
    // is its 32 header bytes plus 20 data bytes.
    QCOMPARE(p.frame, header(20) + hex("54 00 14 00 00 00 01 00 08 00") + "%DB02468" + hex("14 00"));
    QCOMPARE(p.frameLength, 40);
    QCOMPARE(p.replyLength, 52);
    QCOMPARE(p.replyHeaderLength, 32);
    QCOMPARE(p.replyDataLength, 20);
    QCOMPARE(rig.ci.framesExpected, 1);

    p = rig.build(rig.var(12, "0", 200), false);
    // 200 words are 400 bytes, 0x0190, sent low byte first at offset 38.
    QCOMPARE(p.frame.mid(38), hex("90 01"));
    // Bits read the words that hold them, with their device letter.
    RW_VAR bits = rig.var(1, "0", 2);
    // Setting the address directly skips the text conversion, so word 3 becomes byte 6, and the M
    // letter comes from type 1.
    bits.address = 3;       // a list entry: word 3, 2 words
    QCOMPARE(rig.build(bits, false).frame.mid(30, 8), QByteArray("%MB00006"));
    // Type 20 has no device letter: its byte stays 0.
    QCOMPARE(rig.build(rig.var(20, "5", 1), false).frame.mid(30, 8), QByteArray("%\0B00010", 8));
    // A contact read is one contact whatever the length.
    p = rig.build(rig.var(5, "12", 4), false);
    // A contact read sends its decimal number with X in place of B, 00 00 where a block read has
    // 14 00, and a count of 01 00, so its reply carries 1 data byte after the 32-byte header.
    QCOMPARE(p.frame, header(20) + hex("54 00 00 00 00 00 01 00 08 00") + "%TX00012" + hex("01 00"));
    QCOMPARE(p.replyLength, 33);
    QCOMPARE(p.replyHeaderLength, 32);
    QCOMPARE(p.replyDataLength, 1);
    // What no frame can carry is not built.
    QCOMPARE(rig.build(rig.var(12, "0", 0), false).frameLength, 0);
    QCOMPARE(rig.build(rig.var(21, "0", 1), false).frameLength, 0);
}

void TestXgbCnet::writeFrames()
{
    Rig rig;
    RW_VAR w = rig.var(19, "7", 3);
    w.value = hex("01 02 03 04 05 06");
    Protocol p = rig.build(w, true);
    // A write uses 58 where a read uses 54 and appends the byte count 06 00 and the data. The body
    // is 10 + 8 + 2 + 6 = 26 bytes, and the reply is the bare 30-byte answer with no data.
    QCOMPARE(p.frame, header(26) + hex("58 00 14 00 00 00 01 00 08 00") + "%RB00014" + hex("06 00 01 02 03 04 05 06"));
    QCOMPARE(p.frame.size(), 46);
    QCOMPARE(p.replyLength, 30);
    QCOMPARE(p.replyDataLength, 0);

    RW_VAR big = rig.var(12, "0", 120);
    p = rig.build(big, true);
    // 120 words make 240 data bytes, a 260-byte body (0x0104) and a 280-byte frame.
    QCOMPARE(p.frame.mid(16, 2), hex("04 01"));
    QCOMPARE(p.frame.size(), 280);
    QCOMPARE(p.frame.mid(40), QByteArray(240, '\0'));      // missing value bytes go out as 0

    // Bit writes: one data byte, 0x01 or 0x00.
    RW_VAR bit = rig.var(1, "100A", 1);
    bit.value = hex("01");
    p = rig.build(bit, true);
    // A bit write names the bit with X in nine characters, so the name length is 09 00; one count
    // and one data byte give a 22-byte body.
    QCOMPARE(p.frame, header(22) + hex("58 00 00 00 00 00 01 00 09 00") + "%MX00100A" + hex("01 00 01"));
    QCOMPARE(p.replyLength, 30);
    bit.value = hex("02");
    // Only the value 01 sets the bit; 02 goes out as 00.
    QCOMPARE(rig.build(bit, true).frame.right(1), hex("00"));
    RW_VAR contact = rig.var(5, "12", 1);
    contact.value = hex("01");
    // The contact write name has six digits where its read has five, nine characters in all like a
    // bit write.
    QCOMPARE(rig.build(contact, true).frame.mid(30, 9), QByteArray("%TX000012"));
    bit.value.clear();
    QCOMPARE(rig.build(bit, true).frameLength, 0);         // an empty value builds nothing

    // Several bits in one request: a run of frames answered one by one.
    RW_VAR run = rig.var(0, "1E", 3);
    run.value = hex("01 00 01");
    run.operation = 1;
    rig.d->requestQueue.clear();
    // WriteRegister queues one frame per bit and sets framesExpected to their count; the middle
    // bit's value 00 goes out as 00.
    rig.d->WriteRegister(&run);
    QCOMPARE(rig.d->requestQueue.size(), 3);
    QCOMPARE(rig.ci.framesExpected, 3);
    QCOMPARE(rig.d->requestQueue.at(2).frame.mid(30, 9), QByteArray("%PX000020"));
    QCOMPARE(rig.d->requestQueue.at(1).frame.right(1), hex("00"));

    // N is read only; the mirror still takes the value while the link is good.
    RW_VAR n = rig.var(18, "4", 1);
    n.value = hex("34 12");
    // Type 18 builds no write frame.
    QCOMPARE(rig.build(n, true).frameLength, 0);
    RW_VAR d = rig.var(12, "4", 1);
    d.value = hex("34 12");
    // The D write's frame is discarded here; only its effect on the mirror is checked.
    rig.build(d, true);
    QCOMPARE(rig.mirror(12, "4", 1), hex("34 12"));
}

void TestXgbCnet::replyChecks_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    // An empty replacement at offset 0 leaves the fake PLC's reply as it is.
    QTest::newRow("good read") << false << 0 << QByteArray() << 1;
    QTest::newRow("good write") << true << 0 << QByteArray() << 1;
    QTest::newRow("other company") << false << 0 << QByteArray("LGIS-XGT") << 13;
    // Offsets index the 32-byte reply header. The row names show a read is answered with 0x55 and
    // a write with 0x59 at offset 20, one above the request's 0x54 and 0x58.
    QTest::newRow("client as source") << false << 13 << hex("33") << 13;
    QTest::newRow("other invoke id") << false << 14 << hex("00 02") << 13;
    QTest::newRow("read answered as write") << false << 20 << hex("59") << 13;
    QTest::newRow("command high byte") << false << 21 << hex("01") << 13;
    // Bytes 26 and 27 hold the error status, and either byte alone being nonzero fails the check.
    QTest::newRow("error status") << false << 26 << hex("01 00") << 13;
    QTest::newRow("error status high byte") << false << 27 << hex("FF") << 13;
    // Bytes 30 and 31 echo the byte count, 04 00 for two words, so 02 00 does not match.
    QTest::newRow("byte count") << false << 30 << hex("02 00") << 13;
    QTest::newRow("write answered as read") << true << 20 << hex("55") << 13;
    QTest::newRow("write error status") << true << 26 << hex("03 00") << 13;
    QTest::newRow("write from the client") << true << 13 << hex("33") << 13;
}

// Every field that ties the reply to the PLC and to this request is checked; with no
// retries left a bad one gives 10 + e at once (id0 2: e = 3).
void TestXgbCnet::replyChecks()
{
    QFETCH(bool, write);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    // The frame limit is 32 words and there are no retries, so the first bad reply is the give-up.
    Rig rig(32, 0);
    rig.plc.tamper = [&](QByteArray& r) { r.replace(offset, int(bytes.size()), bytes); };
    RW_VAR v = rig.var(12, "10", 2, 2, 2);
    if (write) {
        v.operation = 1;
        v.value = hex("01 00 02 00");
        // Writes enter through the write list and reads through the cyclic list, so each row
        // checks the reply of its own request kind.
        rig.d->AddListWriteVar(&v, 1);
    } else {
        rig.d->AddListReadVar(&v);
    }
    // step sends the next request, lets the fake PLC answer through the tamper hook and returns
    // the status of that reply.
    QCOMPARE(rig.step(), status);
}

void TestXgbCnet::retryGiveUpAndNotice()
{
    // With two retries, the first two silent steps return 0 and the third gives up.
    Rig rig(32, 2);
    RW_VAR block = rig.var(12, "0", 4);
    rig.d->AddListReadVar(&block);
    RW_VAR w = rig.var(12, "50", 1, 4, 4);
    w.operation = 1;
    w.value = hex("01 00");
    rig.plc.silent = true;
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 0);
    rig.d->AddListWriteVar(&w, 1);      // pending behind the failing read: dropped with it
    // 41 is 40 + e for a request that gets no reply, with e = 1 for the block's id0 0; the notice
    // names that id0.
    QCOMPARE(rig.step(), 41);
    QCOMPARE(g_notices, (QList<QList<int>>{{0, 1, 0}}));
    QVERIFY(rig.d->writeList.isEmpty());
    // After a give-up no handshake is asked for, so the next step reads data at once.
    QCOMPARE(rig.ci.handshakeNeeded, 0);
    rig.plc.silent = false;
    QCOMPARE(rig.step(), 1);            // straight on with data: no handshake
    // Wrong length: 70 + e.
    rig.plc.tamper = [](QByteArray& r) { r.chop(1); };
    rig.ci.retryLimit = 0;
    QCOMPARE(rig.step(), 71);
    // Each give-up adds one notice.
    QCOMPARE(g_notices.size(), 2);
}

// A one-shot read in three chunks fails on its first: the host hears result 2 once, the
// read's other chunks go, other one-shot reads stay, and all writes are dropped.
void TestXgbCnet::failedSplitReadDropsOnlyItsChunks()
{
    // Frame limit 2 words and no retries: the six words split into three chunks of two.
    Rig rig(2, 0);
    RW_VAR split = rig.var(12, "0", 6, 3, 5);
    // AddListOnceReadVar returns the length of onceList after the add: 3 here and 4 after the next
    // call.
    QCOMPARE(rig.d->AddListOnceReadVar(&split, 0), 3);
    RW_VAR other = rig.var(12, "100", 1, 6, 6);
    QCOMPARE(rig.d->AddListOnceReadVar(&other, 0), 4);
    RW_VAR w = rig.var(12, "50", 1, 1, 1);
    w.operation = 1;
    w.value = hex("01 00");
    rig.d->AddListWriteVar(&w, 1);
    rig.d->writeBurst = 5;              // let the one-shot read go first
    rig.plc.silent = true;
    // 44 is 40 + e, with e = 4 for the one-shot read's id0 3.
    QCOMPARE(rig.step(), 44);
    // The callback gets id0 3, id1 5 and result 2 once for all three chunks.
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 3, 5, 2}}));
    QCOMPARE(g_notices, (QList<QList<int>>{{3, 1, 0}}));
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{100, 1}}));
    QVERIFY(rig.d->writeList.isEmpty());
    rig.plc.silent = false;
    QCOMPARE(rig.step(), 1);
    // The surviving read of word 100 completes with result 1 on the next step.
    QCOMPARE(g_calls.last(), (CallbackCall{77, 6, 6, 1}));
}

void TestXgbCnet::cyclicLists_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("frameLimit");
    QTest::addColumn<Blocks>("expected");
    QTest::addColumn<QList<int>>("blockTypes");
    // Words 10 and 12 merge into words 10 to 12, reading the gap word 11. Joining words 40 to 43
    // would need 34 words, above the limit 32, so they start their own block; blocks come out by
    // address.
    QTest::newRow("D words widened and cut")
        << QList<int>{12, 12, 12, 12} << QStringList{"10", "12", "100", "40"} << QList<int>{1, 1, 1, 4} << 32
        << Blocks{{10, 3}, {40, 4}, {100, 1}} << QList<int>{12, 12, 12};
    // Contacts 3 and 4 stay one block each though adjacent, and contact blocks come before word
    // blocks.
    QTest::newRow("contacts first, never widened")
        << QList<int>{12, 5, 12, 5} << QStringList{"10", "4", "11", "3"} << QList<int>{1, 1, 1, 1} << 32
        << Blocks{{3, 1}, {4, 1}, {10, 2}} << QList<int>{5, 5, 12};
    // The second entry names contacts 7 and 8, both named already, so each is read once.
    QTest::newRow("a contact named twice is read once")
        << QList<int>{6, 6, 6} << QStringList{"7", "7", "8"} << QList<int>{1, 2, 1} << 32
        << Blocks{{7, 1}, {8, 1}} << QList<int>{6, 6};
    // Bits 5 to 24 lie in words 0 and 1, read as one block of two words.
    QTest::newRow("bits as words")
        << QList<int>{1} << QStringList{"5"} << QList<int>{20} << 32 << Blocks{{0, 2}} << QList<int>{1};
    // Type 8 word 3 and bits 16 to 31 (word 1) fall in the same device, so they merge into one
    // type 1 block of words 1 to 3.
    QTest::newRow("bits and words of a device share blocks")
        << QList<int>{8, 1} << QStringList{"3", "10"} << QList<int>{1, 16} << 32 << Blocks{{1, 3}} << QList<int>{1};
    // Whatever the host's order, blocks follow a fixed device order; by the row name the types map
    // T 5, C 6, P 0, M 1, K 2, L 3, F 4, D 12.
    QTest::newRow("devices in order T C P M K L F D")
        << QList<int>{12, 4, 2, 0, 6, 5, 1, 3} << QStringList{"0", "0", "0", "0", "0", "0", "0", "0"}
        << QList<int>{1, 1, 1, 1, 1, 1, 1, 1} << 32
        << Blocks{{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}} << QList<int>{5, 6, 0, 1, 2, 3, 4, 12};
    // Seventy words at a limit of 32 give blocks of 32 + 32 + 6.
    QTest::newRow("long block cut by the limit")
        << QList<int>{19} << QStringList{"0"} << QList<int>{70} << 32 << Blocks{{0, 32}, {32, 32}, {64, 6}}
        << QList<int>{19, 19, 19};
    // Type 21 is unknown and D 20003 lies past the area; both are dropped and only word 4 remains.
    QTest::newRow("unknown and rejected skipped")
        << QList<int>{21, 12, 12} << QStringList{"1", "20003", "4"} << QList<int>{1, 1, 1} << 32 << Blocks{{4, 1}}
        << QList<int>{12};
    QTest::newRow("zero count builds nothing")
        << QList<int>{12, 1} << QStringList{"4", "5"} << QList<int>{0, 0} << 32 << Blocks{} << QList<int>{};
}

void TestXgbCnet::cyclicLists()
{
    QFETCH(QList<int>, types);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, counts);
    QFETCH(int, frameLimit);
    QFETCH(Blocks, expected);
    QFETCH(QList<int>, blockTypes);
    Rig rig(frameLimit);
    HostVars hv;
    for (int i = 0; i < types.size(); ++i)
        hv.add(types[i], texts[i], counts[i]);
    // ReCreatReadVarList returns the number of blocks it built.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), expected.size());
    QCOMPARE(blocksOf(rig.d->readList), expected);
    QList<int> got;
    for (const RW_VAR& b : rig.d->readList) {
        got << b.regType;
        // Blocks built from host entries carry id1 -1 and, with multiStation unset, station 2.
        QCOMPARE(b.id1, -1);
        QCOMPARE(b.station, 2);
    }
    QCOMPARE(got, blockTypes);
}

void TestXgbCnet::multiStationCyclicList()
{
    // Frame limit 4 words.
    Rig rig(4);
    rig.ci.multiStation = 1;
    HostVars hv;
    hv.add(12, "0", 1, 255);
    hv.add(12, "0", 1, 255);    // the same block again: not added
    hv.add(12, "0", 1, 0);
    // Words 2 to 7 are cut into 2–5 and 6–7 and are not merged with the word-0 blocks of stations
    // 0 and 255.
    hv.add(12, "2", 6, 1);      // cut, not merged
    // Two contacts from one entry become two single blocks, 3 and 4.
    hv.add(5, "3", 2, 1);       // one entry a contact
    hv.add(1, "1F", 2, 1);      // bits 31 and 32: words 1 and 2
    // Seven blocks: one word-0 block per station, two for the cut words, two contacts and one bit
    // block.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), 7);
    // In this mode blocks follow the host's entry order (D, then contacts, then bits), not the
    // single-station device order.
    QCOMPARE(blocksOf(rig.d->readList), (Blocks{{0, 1}, {0, 1}, {2, 4}, {6, 2}, {3, 1}, {4, 1}, {1, 2}}));
    QCOMPARE(rig.d->readList.at(0).station, 255);
    QCOMPARE(rig.d->readList.at(1).station, 0);
}

void TestXgbCnet::oneShotReads()
{
    Rig rig(2);
    RW_VAR c = rig.var(6, "7", 3, 1, 1);
    // Contacts 7, 8 and 9 each get a block.
    QCOMPARE(rig.d->AddListOnceReadVar(&c, 0), 3);
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{7, 1}, {8, 1}, {9, 1}}));
    RW_VAR again = rig.var(6, "7", 3, 1, 1);
    // Naming the same contacts again adds nothing, and the length stays 3.
    QCOMPARE(rig.d->AddListOnceReadVar(&again, 0), 3);
    RW_VAR bits = rig.var(1, "1F", 34, 2, 2);     // bits 31..64: words 1 to 4
    // Bits 31 to 64 lie in words 1 to 4, cut by the limit 2 into two blocks.
    QCOMPARE(rig.d->AddListOnceReadVar(&bits, 0), 5);
    QCOMPARE(blocksOf(rig.d->onceList.mid(3)), (Blocks{{1, 2}, {3, 2}}));
    RW_VAR bad = rig.var(12, "20003", 1, 3, 3);
    // A refused address returns 0, not the list's length.
    QCOMPARE(rig.d->AddListOnceReadVar(&bad, 0), 0);
    RW_VAR raw = rig.var(12, "zz", 9, 3, 3);
    // With the second argument 1 the entry is added as one block of its full length 9, above the
    // limit 2, with the letters reading as word 0.
    QCOMPARE(rig.d->AddListOnceReadVar(&raw, 1), 6);
    QCOMPARE(rig.d->onceList.last().length, 9);
}

void TestXgbCnet::writeCoalescingComparesId0()
{
    Rig rig;
    auto write = [&rig](int id0, char value) {
        RW_VAR w = rig.var(12, "0", 1, id0);
        w.operation = 1;
        w.value = QByteArray(2, value);
        return rig.d->AddListWriteVar(&w, 0);
    };
    // The first write queues alone; a second with the same id0 still queues beside it, and the
    // count reaches 2.
    QCOMPARE(write(1, 1), 1);
    QCOMPARE(write(1, 2), 2);
    QCOMPARE(write(1, 3), 2);           // same id0: replaces the pending one
    // Only the entry at index 1 takes the new value; index 0 keeps its first one.
    QCOMPARE(rig.d->writeList.at(1).value, QByteArray(2, 3));
    QCOMPARE(write(9, 4), 3);           // another id0: queued beside it
    // The id0 9 write is appended and leaves index 1 as it was.
    QCOMPARE(rig.d->writeList.at(1).value, QByteArray(2, 3));
}

void TestXgbCnet::hostWrites()
{
    Rig rig(2);
    rig.ci.writeMode = 2;
    // Five words from word 10 at a limit of 2 make blocks 10–11, 12–13 and 14. The 8 given bytes
    // fill only four words, so the last block's value is zero-filled.
    QCOMPARE(rig.d->SetRegisterData("d", 12, "10", 0, hex("01 02 03 04 05 06 07 08"), 5, 4, 5), 3);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{10, 2}, {12, 2}, {14, 1}}));
    QCOMPARE(rig.d->writeList.at(2).value, hex("00 00"));
    QCOMPARE(rig.d->writeList.at(1).value, hex("05 06 07 08"));
    // The id0 passed as 4 is carried on the blocks; the call returns the write list's length.
    QCOMPARE(rig.d->writeList.at(0).id0, 4);
    rig.d->writeList.clear();
    // Three bits starting at word 1, bit 15 are bits 31, 32 and 33, one write each.
    QCOMPARE(rig.d->SetRegisterData("m", 1, "1F", 0, hex("01 00 01"), 3, 0, 0), 3);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{31, 1}, {32, 1}, {33, 1}}));
    rig.d->writeList.clear();
    // Types 11, 4 and 18, a count of 0 and an address past the area all return 0 and queue
    // nothing.
    QCOMPARE(rig.d->SetRegisterData("f", 11, "0", 0, hex("01 00"), 1, 0, 0), 0);
    QCOMPARE(rig.d->SetRegisterData("f", 4, "0", 0, hex("01"), 1, 0, 0), 0);
    QCOMPARE(rig.d->SetRegisterData("n", 18, "0", 0, hex("01 00"), 1, 0, 0), 0);
    QCOMPARE(rig.d->SetRegisterData("x", 12, "0", 0, hex("01 00"), 0, 0, 0), 0);
    QCOMPARE(rig.d->SetRegisterData("bad", 12, "20003", 0, hex("01 00"), 1, 0, 0), 0);
    QVERIFY(rig.d->writeList.isEmpty());
    // While the link is down the mirror shows the value at once.
    rig.d->linkError = 1;
    // With linkError set, the value reaches the mirror at once.
    rig.d->SetRegisterData("t", 5, "3", 0, hex("01"), 1, 0, 0);
    QCOMPARE(rig.mirror(5, "3", 1), hex("01"));
    // Mirror only.
    rig.ci.writeMode = 0;
    // Mode 0 only updates the mirror and returns 1. Of the 3 bytes given for 2 words, only the
    // whole first word is stored, so EF is not kept and the second word reads 00 00.
    QCOMPARE(rig.d->SetRegisterData("z", 17, "1", 0, hex("CD AB EF"), 2, 0, 0), 1);
    QCOMPARE(rig.mirror(17, "1", 2), hex("CD AB 00 00"));
}

void TestXgbCnet::mirror()
{
    Rig rig;
    RW_VAR block = rig.var(12, "100", 2);
    rig.d->AddListReadVar(&block);
    // The fake PLC's words arrive in the mirror low byte first.
    rig.plc.word('D', 100) = 0x1234;
    rig.plc.word('D', 101) = 0x5678;
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(12, "100", 2), hex("34 12 78 56"));
    QCOMPARE(rig.mirror(1, "6400", 16), QByteArray(16, '\0'));    // M bits of word 100 untouched

    // Bits share their device's words.
    RW_VAR w = rig.var(8, "1", 1);
    // Value 00 04 is the word 0x0400, whose bit 10 is "1A".
    w.value = hex("00 04");
    rig.d->WriteDataToLocal(&w);
    QCOMPARE(rig.mirror(1, "1A", 1), hex("01"));
    RW_VAR b = rig.var(1, "23", 1);     // word 2, bit 3
    b.value = hex("01");
    rig.d->WriteDataToLocal(&b);
    // Setting bit 3 of word 2 makes the word 0x0008.
    QCOMPARE(rig.mirror(8, "2", 1), hex("08 00"));
    b.value = hex("02");                // only 1 sets
    rig.d->WriteDataToLocal(&b);
    QCOMPARE(rig.mirror(8, "2", 1), hex("00 00"));

    // A contact reply byte 0x05 is stored as 1.
    rig.plc.setContact('T', 9, true);
    // Byte 32 is the first data byte after the 32-byte header.
    rig.plc.tamper = [](QByteArray& r) { r[32] = 0x05; };
    RW_VAR t = rig.var(5, "9", 1);
    rig.d->readList.clear();
    rig.d->AddListReadVar(&t);
    QCOMPARE(rig.step(), 1);
    // tContacts keeps one byte per contact, and a nonzero reply byte is stored as 1.
    QCOMPARE(int(rig.d->tContacts[9]), 1);
    QCOMPARE(rig.mirror(5, "9", 1), hex("01"));

    // Counts past the area stop at its end.
    QByteArray out;
    // Word 129 is the last of type 17, so a count of 2 yields one word (2 bytes); starting at 130
    // returns 0.
    QCOMPARE(rig.d->GetRegisterData(0, 17, "129", 2, &out, 100000), 1);
    QCOMPARE(out.size(), 2);
    QCOMPARE(rig.d->GetRegisterData(0, 17, "130", 2, &out, 1), 0);
}

void TestXgbCnet::mirrorMultiStation()
{
    Rig rig;
    rig.ci.multiStation = 1;
    RW_VAR w = rig.var(12, "7", 1);
    // The station is set by hand; in multi-station mode the mirror is kept per station.
    w.station = 4;
    w.value = hex("AB CD");
    rig.d->WriteDataToLocal(&w);
    QCOMPARE(rig.mirror(12, "7", 1, 4), hex("AB CD"));
    QCOMPARE(rig.mirror(12, "7", 1, 5), hex("00 00"));     // another station

    // Reading words 6 and 7 for station 3 stores 0xCDAB as AB CD at word 7 of that station only.
    rig.plc.word('D', 7) = 0xCDAB;
    RW_VAR block = rig.var(12, "6", 2);
    block.station = 3;
    rig.d->AddListReadVar(&block);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(12, "7", 1, 3), hex("AB CD"));

    // Bits use the chunk of their word: bit 12 of a word 00 10 is set.
    RW_VAR word = rig.var(8, "3", 1);
    word.station = 3;
    // 00 10 is the word 0x1000, and bit 12 is hex C, hence "3C".
    word.value = hex("00 10");
    rig.d->WriteDataToLocal(&word);
    QCOMPARE(rig.mirror(1, "3C", 1, 3), hex("01"));
    // Bit "31" is word 3, bit 1; setting it on 0x1000 gives 0x1002, shown as 02 10.
    RW_VAR bit = rig.var(1, "31", 1);
    bit.station = 3;
    bit.value = hex("01");
    rig.d->WriteDataToLocal(&bit);
    QCOMPARE(rig.mirror(8, "3", 1, 3), hex("02 10"));

    // Contacts: written into a chunk only once it exists.
    RW_VAR c = rig.var(6, "2", 1);
    c.station = 3;
    c.value = hex("01");
    rig.d->WriteDataToLocal(&c);
    QCOMPARE(rig.mirror(6, "2", 1, 3), hex("01"));

    // A station never read or written gives zeros, and has its chunks from then on.
    const int before = rig.d->extendList.size();
    // Reading three words of station 9 returns zeros and adds three entries to extendList.
    QCOMPARE(rig.mirror(12, "0", 3, 9), hex("00 00 00 00 00 00"));
    QCOMPARE(rig.d->extendList.size(), before + 3);

    // A word past the area's end is no chunk of any station.
    QCOMPARE(rig.chunksAddedPastArea(12, 3), 0);
}

// Pass-through replies are accepted on their length and never stored.
void TestXgbCnet::passThrough()
{
    // No retries; with passThrough set and link 2, the request takes the pass-through lengths
    // checked below.
    Rig rig(32, 0);
    rig.ci.passThrough = 1;
    RW_VAR v = rig.var(12, "4", 3);
    v.link = 2;
    rig.d->AddListReadVar(&v);
    Protocol* p = rig.d->ComCommunication();
    QVERIFY(p);
    // The pass-through read frame is 22 bytes, and its reply is 17 = 10 header + 6 data bytes for
    // three words + 1.
    QCOMPARE(p->frame.size(), 22);
    QCOMPARE(p->replyLength, 17);
    QCOMPARE(p->replyHeaderLength, 10);
    QCOMPARE(p->replyDataLength, 6);
    QByteArray reply(17, '\x11');
    // Status 100 marks an accepted pass-through reply, and the mirror keeps its zeros.
    QCOMPARE(rig.d->DataCom(&reply, 17)->status, 100);
    QCOMPARE(rig.mirror(12, "4", 3), QByteArray(6, '\0'));

    RW_VAR t = rig.var(5, "4", 1);
    t.link = 2;
    // Assigning readList replaces the earlier block.
    rig.d->readList = {t};
    p = rig.d->ComCommunication();
    QCOMPARE(p->replyLength, 13);
    QCOMPARE(p->replyHeaderLength, 11);
    // The contact reply should be 13 bytes; 12 gives 171, which is 100 above the 71 that a wrong
    // length with e = 1 gives elsewhere.
    QCOMPARE(rig.d->DataCom(&reply, 12)->status, 171);

    RW_VAR w = rig.var(12, "4", 1);
    w.operation = 1;
    w.link = 2;
    w.value = hex("01 00");
    rig.d->AddListWriteVar(&w, 1);
    p = rig.d->ComCommunication();
    // A pass-through write expects a 7-byte reply.
    QCOMPARE(p->replyLength, 7);
}

void TestXgbCnet::endToEndWithFakePlc()
{
    Rig rig(8);
    rig.plc.word('D', 20) = 0x0102;
    rig.plc.word('M', 1) = 0x8001;
    rig.plc.setContact('C', 5, true);
    HostVars hv;
    hv.add(12, "20", 1);
    hv.add(1, "10", 2);
    hv.add(6, "5", 1);
    // Three blocks: D word 20, M word 1 holding bits 16 and 17, and contact C 5.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(12, "20", 1), hex("02 01"));
    // Bits 16 and 17 are bits 0 and 1 of M word 1 = 0x8001, so 01 and 00.
    QCOMPARE(rig.mirror(1, "10", 2), hex("01 00"));
    QCOMPARE(rig.mirror(6, "5", 1), hex("01"));

    rig.ci.writeMode = 2;
    // Each call returns the write list's length: 1, then 2, then 3.
    QCOMPARE(rig.d->SetRegisterData("w", 12, "21", 0, hex("78 56 34 12"), 2, 0, 0), 1);
    // Type 0 "1F" is P word 1, bit 15; writing 01 turns the word from 0 into 0x8000.
    QCOMPARE(rig.d->SetRegisterData("b", 0, "1F", 0, hex("01"), 1, 0, 0), 2);
    QCOMPARE(rig.d->SetRegisterData("c", 6, "5", 0, hex("00"), 1, 0, 0), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig.step(), 1);
    // The four bytes 78 56 34 12 land as two words, low byte first.
    QCOMPARE(rig.plc.word('D', 21), quint16(0x5678));
    QCOMPARE(rig.plc.word('D', 22), quint16(0x1234));
    QCOMPARE(rig.plc.word('P', 1), quint16(0x8000));
    QVERIFY(!rig.plc.contact('C', 5));
    QCOMPARE(rig.mirror(12, "22", 1), hex("34 12"));

    // The one-shot read of words 21 and 22 fits in one block and reports id0 5, id1 50 and result
    // 1.
    RW_VAR once = rig.var(12, "21", 2, 5, 50);
    QCOMPARE(rig.d->AddListOnceReadVar(&once, 0), 1);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 5, 50, 1}}));
}

QTEST_APPLESS_MAIN(TestXgbCnet)
#include "tst_xgbcnet.moc"
