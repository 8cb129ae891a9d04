// The rtumodbus driver object against libmodbus's own slave code (in process, behind a
// socket pair): address texts, exact RTU frames, the reply check field by field,
// broadcasts, the scheduler without handshake, the variable lists with their merge
// rules, host writes, and the mirror in both station modes.
#include "DriverRig.h"
#include "ModbusTestSlave.h"
#include "rtu_modbus.h"

namespace {

using Rig = DriverRig<RtuModbus, LibmodbusPeer>;

// Appends the Modbus RTU CRC-16 to a frame given as hex text, so reply rows can be written without
// their check bytes: start at 0xFFFF, then for each byte shift right eight times, folding in
// 0xA001 whenever a 1 bit drops out.
QByteArray withCrc(const char* text)
{
    QByteArray f = hex(text);
    quint16 crc = 0xFFFF;
    for (char c : f) {
        // The cast keeps a byte at or above 0x80 from sign-extending, which would flip the CRC's
        // high byte as well as its low one.
        crc ^= static_cast<unsigned char>(c);
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    // The low byte goes first, as RTU sends it. The row "read, CRC high byte first" relies on this
    // order to build a reply that must fail.
    return f + char(crc & 0xFF) + char(crc >> 8);
}

} // namespace

// Each private slot is a QtTest case run in declaration order. A slot ending in _data fills the
// table that its namesake fetches row by row.
class TestRtuModbus : public QObject {
    Q_OBJECT

private slots:
    void addressTexts_data();
    void addressTexts();
    void frames_data();
    void frames();
    void replyChecks_data();
    void replyChecks();
    void broadcastWrites();
    void schedulerWithoutHandshake();
    void cyclicLists_data();
    void cyclicLists();
    void multiStationCyclicList();
    void oneShotChunks();
    void writeQueueHolds255();
    void hostWrites();
    void mirror();
    void mirrorMultiStation();
    void passThrough();
    void endToEndWithLibmodbus();
};

// Expected integer addresses for address texts. Bit types give 8n+m for "n.m", so "1.2" is 10 and
// "7815.7" is 62527. Register types give the byte offset itself.
void TestRtuModbus::addressTexts_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("address");
    QTest::newRow("coil n.m") << 1 << "1.2" << 10;
    QTest::newRow("holding register: byte offset") << 4 << "12" << 12;
    // A bit type needs the point; without it the text is rejected with -1.
    QTest::newRow("bit text without point") << 0 << "1" << -1;
    QTest::newRow("letters read as 0") << 2 << "x.y" << 0;
    // m is not limited to 0..7: "1.9" gives 8 + 9 = 17.
    QTest::newRow("m beyond 7") << 1 << "1.9" << 17;
    QTest::newRow("last coil") << 1 << "511.7" << 4095;
    // Coils end at bit 4095 (512 bytes), so byte 512 is refused.
    QTest::newRow("past the coils") << 1 << "512.0" << -1;
    QTest::newRow("last upper coil") << 2 << "7815.7" << 62527;
    QTest::newRow("negative part") << 0 << "-1.0" << -1;
    QTest::newRow("last holding register") << 4 << "510" << 510;
    QTest::newRow("past the holding registers") << 4 << "512" << -1;
    // Register texts are byte offsets, two per register. An odd offset falls between registers and
    // is refused.
    QTest::newRow("an offset between two registers") << 3 << "13" << -1;
    QTest::newRow("last upper register") << 5 << "8188" << 8188;
    QTest::newRow("past the upper registers") << 5 << "8190" << -1;
    // A negative register offset comes back as is, while a negative bit part gives -1.
    QTest::newRow("negative offset") << 4 << "-4" << -4;
    QTest::newRow("type 6: the number") << 6 << "77" << 77;
}

// The static and member conversions must agree on every row.
void TestRtuModbus::addressTexts()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, address);
    RtuModbus d;
    QCOMPARE(RtuModbus::StringAddressToInt(regType, text), address);
    QCOMPARE(d.PLCAddressChangeIntef(regType, text), address);
}

// Each row gives one variable and the request the driver must build for it. replyLength counts the
// whole answer including station, function, byte count and CRC. replyData counts only the data
// bytes.
void TestRtuModbus::frames_data()
{
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("value");      // empty: a read
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("replyLength");
    QTest::addColumn<int>("replyData");
    // Offset 20 is register 10 (00 0A). Its reply is 3 header + 4 data + 2 CRC = 9 bytes.
    QTest::newRow("2 holding registers from offset 20") << 1 << 4 << "20" << 2 << QByteArray()
                                                       << hex("01 03 00 0A 00 02 E4 09") << 9 << 4;
    // Type 5 maps offset 0 to register 3000 (0B B8). Type 3 uses function 04 instead of 03.
    QTest::newRow("1 register from 3000") << 1 << 5 << "0" << 1 << QByteArray() << hex("01 03 0B B8 00 01 06 0B") << 7 << 2;
    QTest::newRow("1 input register") << 1 << 3 << "0" << 1 << QByteArray() << hex("01 04 00 00 00 01 31 CA") << 7 << 2;
    // Bit lengths count bytes: 2 bytes from "1.0" ask for 16 (0x10) coils from 8.
    QTest::newRow("2 bytes of coils from 8") << 1 << 1 << "1.0" << 2 << QByteArray()
                                            << hex("01 01 00 08 00 10 BC 04") << 7 << 2;
    QTest::newRow("1 byte of inputs") << 1 << 0 << "0.0" << 1 << QByteArray() << hex("01 02 00 00 00 08 79 CC") << 6 << 1;
    // Type 2 coils start at 3000, so "0.5" is coil 3005 (0B BD). Only the value 01 sends FF 00.
    QTest::newRow("coil 3005 on") << 1 << 2 << "0.5" << 1 << hex("01") << hex("01 05 0B BD FF 00 1E 3A") << 8 << 0;
    QTest::newRow("coil 3005, any value but 1 is off") << 1 << 2 << "0.5" << 1 << hex("02")
                                                      << hex("01 05 0B BD 00 00 5F CA") << 8 << 0;
    QTest::newRow("one holding register") << 1 << 4 << "20" << 1 << hex("34 12") << hex("01 06 00 0A 12 34 A4 BF") << 8 << 0;
    // Host values are little-endian per register and go out big-endian. A single register uses
    // function 06; more than one uses function 10 with a byte count.
    QTest::newRow("two holding registers") << 1 << 4 << "20" << 2 << hex("34 12 56 78")
                                          << hex("01 10 00 0A 00 02 04 12 34 78 56 95 58") << 8 << 0;
    // 125 registers is the largest read: 5 + 250 = 255 reply bytes. 126 registers, or more than
    // 250 bytes of bits, build nothing.
    QTest::newRow("125 registers") << 2 << 4 << "0" << 125 << QByteArray() << hex("02 03 00 00 00 7D 85 D8") << 255 << 250;
    QTest::newRow("126 registers: no frame") << 2 << 4 << "0" << 126 << QByteArray() << QByteArray() << 0 << 0;
    QTest::newRow("251 bytes of coils: no frame") << 2 << 1 << "0.0" << 251 << QByteArray() << QByteArray() << 0 << 0;
    // 124 registers exceed the block write's limit, so no frame is built.
    QTest::newRow("124 registers written: no frame") << 2 << 4 << "0" << 124 << QByteArray(248, '\x01')
                                                     << QByteArray() << 0 << 0;
    // Station 0 may only be written. A read to it builds nothing, and a broadcast write expects no
    // reply at all.
    QTest::newRow("read from station 0: no frame") << 0 << 4 << "0" << 1 << QByteArray() << QByteArray() << 0 << 0;
    QTest::newRow("broadcast write: no reply expected") << 0 << 1 << "0.1" << 1 << hex("01")
                                                       << hex("00 05 00 01 FF 00 DC 2B") << 0 << 0;
    // Discrete inputs and input registers refuse writes.
    QTest::newRow("discrete inputs are read only") << 1 << 0 << "0.0" << 1 << hex("01") << QByteArray() << 0 << 0;
    QTest::newRow("input registers are read only") << 1 << 3 << "0" << 1 << hex("01 00") << QByteArray() << 0 << 0;
}

// Builds the request directly and checks frame, lengths and counters. A write expects no header
// split, and neither does a request that builds nothing.
void TestRtuModbus::frames()
{
    QFETCH(int, station);
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, frame);
    QFETCH(int, replyLength);
    QFETCH(int, replyData);
    Rig rig;
    RW_VAR v = rig.var(regType, text, length);
    v.station = station;
    v.value = value;
    const Protocol p = rig.build(v, !value.isEmpty());
    QCOMPARE(p.frame, frame);
    QCOMPARE(p.frameLength, int(frame.size()));
    QCOMPARE(p.replyLength, replyLength);
    QCOMPARE(p.replyHeaderLength, value.isEmpty() && replyLength ? 3 : 0);
    QCOMPARE(p.replyDataLength, replyData);
    // framesExpected and framesAnswered are only checked when a frame was actually built.
    if (!frame.isEmpty()) {
        QCOMPARE(rig.ci.framesExpected, 1);
        QCOMPARE(rig.ci.framesAnswered, 0);
    }
}

// check is 1 for a good read, 2 for a good write and 0 for any rejected reply. Every reply must
// come from station 2 with the request's function.
void TestRtuModbus::replyChecks_data()
{
    QTest::addColumn<QString>("request");   // "read" (2 holding registers from 20) or a write
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("check");
    QTest::newRow("good read") << "read" << withCrc("02 03 04 12 34 56 78") << 1;
    QTest::newRow("read, CRC high byte first") << "read" << hex("02 03 04 12 34 56 78 07 B2") << 0;
    QTest::newRow("read, CRC spoilt") << "read" << hex("02 03 04 12 34 56 78 B2 08") << 0;
    QTest::newRow("read from another station") << "read" << withCrc("03 03 04 12 34 56 78") << 0;
    QTest::newRow("read, another function") << "read" << withCrc("02 04 04 12 34 56 78") << 0;
    // A byte count of 2 does not match the 4 data bytes requested, even though the CRC is good.
    QTest::newRow("read, byte count") << "read" << withCrc("02 03 02 12 34 56 78") << 0;
    QTest::newRow("good register write") << "one register" << withCrc("02 06 00 0A 12 34") << 2;
    // A write reply must echo address and value exactly; one differing bit fails it.
    QTest::newRow("register write, address echo") << "one register" << withCrc("02 06 00 0B 12 34") << 0;
    QTest::newRow("register write, value echo") << "one register" << withCrc("02 06 00 0A 12 35") << 0;
    QTest::newRow("register write, station") << "one register" << withCrc("01 06 00 0A 12 34") << 0;
    QTest::newRow("good block write") << "two registers" << withCrc("02 10 00 0A 00 02") << 2;
    QTest::newRow("block write, quantity echo") << "two registers" << withCrc("02 10 00 0A 00 03") << 0;
    QTest::newRow("block write, function") << "two registers" << withCrc("02 06 00 0A 00 02") << 0;
    QTest::newRow("good coil write") << "coil" << withCrc("02 05 00 03 FF 00") << 2;
    QTest::newRow("coil write, value echo") << "coil" << withCrc("02 05 00 03 00 00") << 0;
    // An exception reply (function with 0x80 set) never passes the check.
    QTest::newRow("exception") << "read" << withCrc("02 83 02") << 0;
    QTest::newRow("too short") << "read" << hex("02 03 04") << 0;
}

void TestRtuModbus::replyChecks()
{
    QFETCH(QString, request);
    QFETCH(QByteArray, reply);
    QFETCH(int, check);
    Rig rig;
    // Coil "0.3" is coil 3, as echoed in the good coil write. Every other request targets offset
    // 20, which is register 10.
    RW_VAR v = request == "coil" ? rig.var(1, "0.3", 1) : rig.var(4, "20", request == "two registers" ? 2 : 1);
    // The read always asks for 2 registers so that its reply carries 4 data bytes.
    if (request == "read")
        v.length = 2;
    else
        v.value = request == "coil" ? hex("01") : hex("34 12 56 78");
    rig.build(v, request != "read");
    QCOMPARE(rig.d->CheckGetData(&reply, int(reply.size())), check);
}

// A write to station 0 goes out, expects no answer and is done; libmodbus obeys it
// without a word.
void TestRtuModbus::broadcastWrites()
{
    // writeMode 2 queues host writes for the slave. defaultStation 0 turns them into broadcasts.
    Rig rig;
    rig.ci.writeMode = 2;
    rig.ci.defaultStation = 0;
    // The slave's coil 3 starts on, so the broadcast's effect can be seen.
    QCOMPARE(int(rig.plc.table->tab_bits[3]), 1);
    QCOMPARE(rig.d->SetRegisterData("c", 1, "0.3", 0, hex("00"), 1, 0, 0), 1);
    Protocol* p = rig.d->ComCommunication();
    QVERIFY(p);
    QCOMPARE(p->replyLength, 0);
    QCOMPARE(rig.plc.respond(p->frame), std::nullopt);
    QCOMPARE(int(rig.plc.table->tab_bits[3]), 0);
    QByteArray none;
    // An empty answer of length 0 counts as a good write when none was expected.
    QCOMPARE(rig.d->CheckGetData(&none, 0), 2);
    QCOMPARE(rig.d->DataCom(&none, 0)->status, 1);
    QVERIFY(rig.d->writeList.isEmpty());
    // The mirror holds the written value at once.
    QCOMPARE(rig.mirror(1, "0.3", 1, 0), hex("00"));
    // An answer where none is expected has the wrong length.
    QCOMPARE(rig.d->SetRegisterData("c", 4, "2", 0, hex("07 00"), 1, 0, 0), 1);
    rig.d->ComCommunication();
    QByteArray stray = withCrc("00 06 00 01 00 07");
    // With retryLimit 0 the first failure is final, so the stray answer's status comes back
    // straight away.
    rig.ci.retryLimit = 0;
    QCOMPARE(rig.d->DataCom(&stray, int(stray.size()))->status, 71);
}

// No handshake and no sequence numbers: bursts of five writes and five one-shot reads
// between cyclic blocks; a failed request is resent unchanged, given up with its status,
// and the next request follows at once; a handshake asked for by the host changes
// nothing.
void TestRtuModbus::schedulerWithoutHandshake()
{
    // The host asks for a handshake; the driver must ignore it and leave the flag as set.
    Rig rig;
    rig.ci.handshakeNeeded = 1;
    RW_VAR c = rig.var(4, "0", 1);
    rig.d->AddListReadVar(&c);
    for (int i = 0; i < 7; ++i) {
        // Seven single-register writes to offsets 2..14 (function 06) and seven input-register
        // one-shot reads (function 04) are queued next to one cyclic holding block (function 03).
        RW_VAR w = rig.var(4, QString::number(2 * i + 2), 1, 0, i);
        w.operation = 1;
        w.value = hex("01 00");
        rig.d->AddListWriteVar(&w, 1);
        RW_VAR o = rig.var(3, QString::number(2 * i), 1, 1, i);
        rig.d->AddListOnceReadVar(&o, 0);
    }
    QString order;
    QByteArray sent;
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(rig.step(&sent), 1);
        // Byte 1 of the sent frame is the function code, which tells the three lists apart.
        order += sent.at(1) == 6 ? 'W' : sent.at(1) == 4 ? 'O' : 'C';
    }
    // 14 requests plus 2 cyclic reads make 16 steps: five writes, five one-shots, one cyclic
    // block, then the rest the same way.
    QCOMPARE(order, QStringLiteral("WWWWWOOOOOCWWOOC"));

    rig.plc.silent = true;
    QByteArray first, again;
    // Only the cyclic block is left. When the slave is silent it is resent byte for byte.
    QCOMPARE(rig.step(&first), 0);
    QCOMPARE(rig.step(&again), 0);
    QCOMPARE(again, first);
    // The third unanswered send gives the request up with 41.
    QCOMPARE(rig.step(), 41);
    rig.plc.silent = false;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, first);                  // the one cyclic block, at once
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    // 16 answered steps, 3 silent sends and 1 more give the slave's 20 requests.
    QCOMPARE(rig.plc.requests, 20);
}

// Blocks are {address, length}. For bits the address is a bit address and the length is in bytes.
// For registers the address is a byte offset and the length is in registers. frameLimit caps each
// block.
void TestRtuModbus::cyclicLists_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("frameLimit");
    QTest::addColumn<Blocks>("expected");
    QTest::newRow("coils 0.0 and 1.0: one block of 2 bytes")
        << QList<int>{1, 1} << QStringList{"0.0", "1.0"} << QList<int>{8, 8} << 32 << Blocks{{0, 2}};
    QTest::newRow("a covered coil variable")
        << QList<int>{1, 1} << QStringList{"0.0", "0.3"} << QList<int>{16, 2} << 32 << Blocks{{0, 2}};
    // Bits 80..87 are far from 0..7 and the limit of 4 bytes would be passed, so they stay
    // separate blocks of 1 byte each.
    QTest::newRow("coils apart: bytes rounded up")
        << QList<int>{1, 1} << QStringList{"0.0", "10.0"} << QList<int>{8, 8} << 4 << Blocks{{0, 1}, {80, 1}};
    // Bits 5..20 start from byte 0 and need 3 bytes. A limit of 2 splits them into {0,2} and
    // {16,1}.
    QTest::newRow("bits from a byte's middle never read past the limit")
        << QList<int>{1} << QStringList{"0.5"} << QList<int>{16} << 2 << Blocks{{0, 2}, {16, 1}};
    // The 250-byte cap beats the limit of 300: 2000 bits go first, and the last 100 bits round up
    // to 13 bytes.
    QTest::newRow("bit blocks at most 250 bytes")
        << QList<int>{2} << QStringList{"0.0"} << QList<int>{2100} << 300 << Blocks{{0, 250}, {2000, 13}};
    // Offset 40 is register 20. Merging 0..9 with 20 gives 21 registers, which fits within 64.
    QTest::newRow("registers merge in registers")
        << QList<int>{4, 4} << QStringList{"0", "40"} << QList<int>{10, 1} << 64 << Blocks{{0, 21}};
    QTest::newRow("registers beyond the limit")
        << QList<int>{4, 4} << QStringList{"0", "40"} << QList<int>{10, 1} << 20 << Blocks{{0, 10}, {40, 1}};
    // Each block of 32 registers advances the byte offset by 64.
    QTest::newRow("100 registers by 32") << QList<int>{5} << QStringList{"0"} << QList<int>{100} << 32
                                        << Blocks{{0, 32}, {64, 32}, {128, 32}, {192, 4}};
    QTest::newRow("register blocks at most 125")
        << QList<int>{5} << QStringList{"0"} << QList<int>{200} << 200 << Blocks{{0, 125}, {250, 75}};
    // Whatever order the host gives, the blocks come out by type 0..5, as checked below.
    QTest::newRow("lists in type order")
        << QList<int>{5, 4, 3, 2, 1, 0} << QStringList{"0", "0", "0", "0.0", "0.0", "0.0"} << QList<int>(6, 1) << 8
        << Blocks{{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};
    // Type 6, bit text "3" without a point, and odd offset "5" all drop out, leaving no blocks.
    QTest::newRow("types above 5 and rejected texts are skipped")
        << QList<int>{6, 1, 4} << QStringList{"0", "3", "5"} << QList<int>{1, 1, 1} << 8 << Blocks{};
    // Offset 500 is register 250. The area ends after register 255, so 20 registers shrink to 6.
    QTest::newRow("counts stop at the area's end")
        << QList<int>{3} << QStringList{"500"} << QList<int>{20} << 64 << Blocks{{500, 6}};
}

void TestRtuModbus::cyclicLists()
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
    // ReCreatReadVarList returns the number of blocks it built.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), expected.size());
    QCOMPARE(blocksOf(rig.d->readList), expected);
    if (QByteArray(QTest::currentDataTag()) == "lists in type order") {
        QList<int> order;
        for (const RW_VAR& b : rig.d->readList)
            order.append(b.regType);
        QCOMPARE(order, (QList<int>{0, 1, 2, 3, 4, 5}));
    }
}

// Multi-station: each variable's blocks go in as they are, once; bits as whole bytes;
// a variable of an unknown type is skipped and the rest still read.
void TestRtuModbus::multiStationCyclicList()
{
    Rig rig(2);
    rig.ci.multiStation = 1;
    HostVars hv;
    // Limit 2 splits 5 registers from offset 20 into {20,2},{24,2},{28,1}.
    hv.add(4, "20", 5, 3);
    // Type 7 is unknown and skipped.
    hv.add(7, "0", 1, 3);
    // This repeats the first variable, which adds nothing the second time.
    hv.add(4, "20", 5, 3);
    // Bits 5..24 of station 4 start at byte 0: 4 bytes split into {0,2},{16,2}.
    hv.add(1, "0.5", 20, 4);
    hv.add(4, "20", 5, 4);
    // 3 + 2 + 3 = 8 blocks. The same registers for station 4 are kept apart from station 3's.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), 8);
    QCOMPARE(blocksOf(rig.d->readList),
             (Blocks{{20, 2}, {24, 2}, {28, 1}, {0, 2}, {16, 2}, {20, 2}, {24, 2}, {28, 1}}));
    QCOMPARE(rig.d->readList.at(3).station, 4);
}

// One-shot reads: bits as whole bytes from a byte-aligned bit address, chunks of the
// limit; a type above 5 queues nothing and gives 0.
void TestRtuModbus::oneShotChunks()
{
    Rig rig(2);
    RW_VAR coils = rig.var(1, "0.5", 20, 1, 1);
    QCOMPARE(rig.d->AddListOnceReadVar(&coils, 0), 2);
    // Queuing rewrites the variable itself: bit address 5 aligns down to 0, and 20 bits become 4
    // bytes.
    QCOMPARE(coils.address, 0);
    QCOMPARE(coils.length, 4);
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{0, 2}, {16, 2}}));
    RW_VAR registers = rig.var(4, "10", 5, 2, 2);
    // The return is the total length of the one-shot list, 2 + 3 = 5.
    QCOMPARE(rig.d->AddListOnceReadVar(&registers, 0), 5);
    QCOMPARE(blocksOf(rig.d->onceList.mid(2)), (Blocks{{10, 2}, {14, 2}, {18, 1}}));
    RW_VAR other = rig.var(6, "0", 1, 3, 3);
    // Type 6 adds nothing and returns 0, whatever the list already holds.
    QCOMPARE(rig.d->AddListOnceReadVar(&other, 0), 0);
    QCOMPARE(rig.d->onceList.size(), 5);

    // Each read reports once, with its last chunk.
    while (!rig.d->onceList.isEmpty())
        QVERIFY(rig.step() != 0);
    // Two callbacks for five chunks: one per variable, sent after its last chunk.
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 1, 1, 1}, {77, 2, 2, 1}}));
    QCOMPARE(rig.mirror(1, "0.5", 3), hex("00 01 00"));      // coil 6: 6 % 3 == 0
    QCOMPARE(rig.mirror(4, "18", 1), hex("09 10"));          // register 9
}

// The write queue stops at 255 entries unless a write is forced.
void TestRtuModbus::writeQueueHolds255()
{
    Rig rig;
    for (int i = 0; i < 255; ++i) {
        RW_VAR w = rig.var(4, "0", 1, 0, i);
        w.address = 2 * i;
        QCOMPARE(rig.d->AddListWriteVar(&w, 0), i + 1);
    }
    RW_VAR more = rig.var(4, "0", 2);
    // This differs from every pending write, so with the queue full it is dropped and the size
    // stays at 255.
    QCOMPARE(rig.d->AddListWriteVar(&more, 0), 255);
    RW_VAR same = rig.var(4, "0", 1, 0, 999);
    same.address = 20;
    // Same type, address 20 and length as entry 10: it replaces that entry in place rather than
    // growing the queue.
    QCOMPARE(rig.d->AddListWriteVar(&same, 0), 255);
    QCOMPARE(rig.d->writeList.at(10).id1, 999);          // the newer value replaces the pending one
    QCOMPARE(rig.d->AddListWriteVar(&more, 1), 256);     // forced
    rig.ci.writeMode = 2;
    rig.d->writeList.clear();
    // A 300-bit host write becomes one queued write per bit, stopping at 255.
    QCOMPARE(rig.d->SetRegisterData("c", 1, "0.0", 0, QByteArray(300, '\x01'), 300, 0, 0), 255);
}

void TestRtuModbus::hostWrites()
{
    Rig rig(2);
    rig.ci.writeMode = 2;
    // In writeMode 2 each coil is queued as its own write. The return is the queue size.
    QCOMPARE(rig.d->SetRegisterData("c", 1, "0.1", 0, hex("01 00 01"), 3, 0, 0), 3);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{1, 1}, {2, 1}, {3, 1}}));
    QCOMPARE(rig.d->SetRegisterData("i", 0, "0.1", 0, hex("01"), 1, 0, 0), 0);
    QCOMPARE(rig.d->SetRegisterData("r", 3, "0", 0, hex("01 00"), 1, 0, 0), 0);
    // Nine bytes for 5 registers: the queue grows by 3 chunks to 6, and the short last register is
    // padded.
    QCOMPARE(rig.d->SetRegisterData("h", 4, "40", 0, hex("01 00 02 00 03 00 04 00 05"), 5, 0, 0), 6);
    QCOMPARE(blocksOf(rig.d->writeList.mid(3)), (Blocks{{40, 2}, {44, 2}, {48, 1}}));
    QCOMPARE(rig.d->writeList.at(5).value, hex("05 00"));
    // A count of 0 and an unknown type both queue nothing and return 0.
    QCOMPARE(rig.d->SetRegisterData("h", 4, "40", 0, hex("01 00"), 0, 0, 0), 0);
    QCOMPARE(rig.d->SetRegisterData("h", 6, "40", 0, hex("01 00"), 1, 0, 0), 0);
    rig.ci.writeMode = 0;
    // writeMode 0 writes the mirror only, even for input registers. Nothing is queued, which the
    // six good statuses below confirm.
    QCOMPARE(rig.d->SetRegisterData("r", 3, "0", 0, hex("01 02"), 1, 0, 0), 1);
    QCOMPARE(rig.mirror(3, "0", 1), hex("01 02"));

    // They reach the slave and the mirror (five writes in a row, then a turn).
    QList<int> statuses;
    while (!rig.d->writeList.isEmpty())
        statuses.append(rig.step());
    // After five writes in a row the scheduler takes a turn with nothing to read, giving -1, and
    // then sends the sixth write.
    QCOMPARE(statuses, (QList<int>{1, 1, 1, 1, 1, -1, 1}));
    QCOMPARE(int(rig.plc.table->tab_bits[1]), 1);
    QCOMPARE(int(rig.plc.table->tab_bits[2]), 0);
    QCOMPARE(int(rig.plc.table->tab_bits[3]), 1);
    // Offsets 40 and 48 are registers 20 and 24 in the slave's table.
    QCOMPARE(rig.plc.table->tab_registers[20], quint16(1));
    QCOMPARE(rig.plc.table->tab_registers[24], quint16(5));
    QCOMPARE(rig.mirror(1, "0.1", 3), hex("01 00 01"));
    QCOMPARE(rig.mirror(4, "40", 5), hex("01 00 02 00 03 00 04 00 05 00"));
}

void TestRtuModbus::mirror()
{
    Rig rig;
    RW_VAR regs = rig.var(4, "20", 2);
    rig.d->AddListReadVar(&regs);
    rig.responder = [](const QByteArray&) { return withCrc("02 03 04 12 34 56 78"); };
    QCOMPARE(rig.step(), 1);
    // The area keeps the received bytes big-endian at their byte offset.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(rig.d->holdingRegisterArea) + 20, 4), hex("12 34 56 78"));
    // The mirror hands them to the host little-endian per register.
    QCOMPARE(rig.mirror(4, "20", 2), hex("34 12 78 56"));

    RW_VAR coils = rig.var(1, "1.0", 1);
    rig.d->readList = {coils};
    rig.responder = [](const QByteArray&) { return withCrc("02 01 01 05"); };
    QCOMPARE(rig.step(), 1);
    // 0x05 in coil byte 1 sets coils 8 and 10, which read back as 01 00 01.
    QCOMPARE(int(rig.d->coilArea[1]), 0x05);
    QCOMPARE(rig.mirror(1, "1.0", 3), hex("01 00 01"));

    // Stores and host accesses stop at an area's end.
    RW_VAR last = rig.var(5, "8188", 2);
    rig.d->readList = {last};
    rig.responder = [](const QByteArray&) { return withCrc("02 03 04 AB CD EF 01"); };
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(5, "8188", 2), hex("CD AB"));
    // Of two host registers only one fits, so the return is 1.
    QCOMPARE(rig.d->SetRegisterData("h", 5, "8188", 0, hex("01 02 03 04"), 2, 0, 0), 1);
    // Three registers asked from 8186 return only the two inside the area.
    QCOMPARE(rig.mirror(5, "8186", 3), hex("00 00 01 02"));
    QByteArray out;
    // Offset 8190 is outside the area, so nothing is read.
    QCOMPARE(rig.d->GetRegisterData(0, 5, "8190", 0, &out, 1), 0);
}

// Multi-station chunks: a byte of bits per 8 bit addresses, a register per byte offset,
// the same keys in store, write and read, also for variables longer than a block.
void TestRtuModbus::mirrorMultiStation()
{
    Rig rig(2);
    rig.ci.multiStation = 1;
    HostVars hv;
    hv.add(4, "20", 3, 3);
    // Limit 2 gives blocks of 2 and then 1 register, so two requests are made.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), 2);
    int answered = 0;
    rig.responder = [&answered](const QByteArray& f) {
        ++answered;
        // Byte 5 is the low byte of the requested quantity; it picks the 4-byte or the 2-byte
        // answer.
        return f.at(5) == 2 ? withCrc("03 03 04 12 34 56 78") : withCrc("03 03 02 9A BC");
    };
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(answered, 2);
    // chunk(station, type, key) keys registers by byte offset, so registers 20 and 22 each have
    // their own entry.
    QCOMPARE(rig.d->chunk(3, 4, 20).left(2), hex("34 12"));
    QCOMPARE(rig.d->chunk(3, 4, 22).left(2), hex("78 56"));
    QCOMPARE(rig.mirror(4, "20", 3, 3), hex("34 12 78 56 BC 9A"));
    // Station 2 has nothing stored, so it reads as zeros.
    QCOMPARE(rig.mirror(4, "20", 1, 2), hex("00 00"));

    RW_VAR coil = rig.var(1, "0.3", 1);
    coil.station = 2;
    coil.value = hex("01");
    rig.d->WriteDataToLocal(&coil);
    // Coil 3 of station 2 sets bit 3 of that station's first byte, 0x08.
    QCOMPARE(rig.d->chunk(2, 1, 0).left(1), hex("08"));
    QCOMPARE(rig.mirror(1, "0.0", 8, 2), hex("00 00 00 01 00 00 00 00"));
    QCOMPARE(rig.mirror(1, "0.0", 8, 3), QByteArray(8, '\0'));
    // A host write into station 3's chunks shows up at offset 22 in host byte order.
    QCOMPARE(rig.d->SetRegisterData("h", 4, "22", 3, hex("11 22"), 1, 0, 0), 1);
    QCOMPARE(rig.mirror(4, "20", 2, 3), hex("34 12 11 22"));

    RW_VAR bits = rig.var(0, "2.0", 2);
    bits.station = 5;
    rig.d->readList = {bits};
    // readHead is rewound so the next step reads the new list from its start.
    rig.d->readHead = 0;
    rig.responder = [](const QByteArray&) { return withCrc("05 02 02 81 FF"); };
    QCOMPARE(rig.step(), 1);
    // Each reply byte is taken least significant bit first: 0x81 gives bits 16 and 23, and 0xFF
    // adds bit 24.
    QCOMPARE(rig.mirror(0, "2.0", 9, 5), hex("01 00 00 00 00 00 00 01 01"));
}

// Pass-through frames expect the reply of a direct request, none for station 0, and
// store nothing.
void TestRtuModbus::passThrough()
{
    Rig rig;
    rig.ci.passThrough = 1;
    RW_VAR r = rig.var(4, "20", 2);
    r.link = 2;
    r.aux0 = -1;
    rig.d->AddListReadVar(&r);
    Protocol* p = rig.d->ComCommunication();
    // The frame carries more than the plain 8-byte request, yet the expected reply is still a
    // direct read's.
    QCOMPARE(p->frame.size(), 22);
    QCOMPARE(p->replyLength, 9);
    QCOMPARE(p->replyHeaderLength, 3);
    QCOMPARE(p->replyDataLength, 4);
    QByteArray reply = withCrc("09 03 04 12 34 56 78");
    // The answer's station is 9, not the request's, yet it is accepted with 100 and nothing
    // reaches the mirror.
    QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 100);
    QCOMPARE(rig.mirror(4, "20", 2), hex("00 00 00 00"));
    rig.d->ComCommunication();
    // Zero CRC bytes fail; with retryLimit 0 this is final at 111.
    reply = hex("02 03 04 12 34 56 78 00 00");
    rig.ci.retryLimit = 0;
    QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 111);

    RW_VAR w = rig.var(1, "0.1", 1);
    w.operation = 1;
    w.link = 2;
    w.station = 0;
    w.value = hex("01");
    rig.d->AddListWriteVar(&w, 1);
    p = rig.d->ComCommunication();
    QCOMPARE(p->replyLength, 0);
    QByteArray none;
    // A pass-through broadcast expects no answer and finishes with 100.
    QCOMPARE(rig.d->DataCom(&none, 0)->status, 100);
    w.station = 7;
    rig.d->AddListWriteVar(&w, 1);
    // The same write to station 7 expects its 8-byte echo.
    QCOMPARE(rig.d->ComCommunication()->replyLength, 8);
}

// The cyclic list, writes and one-shot reads against libmodbus: exceptions have the
// wrong length, and a spoilt CRC fails the check.
void TestRtuModbus::endToEndWithLibmodbus()
{
    Rig rig(16, 0);
    HostVars hv;
    hv.add(0, "0.0", 16);
    hv.add(1, "375.0", 8);
    hv.add(2, "0.0", 8);
    hv.add(3, "0", 2);
    hv.add(5, "0", 3);
    // Each of the five variables is its own block, so five requests are read from the library's
    // slave.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(0, "0.0", 8), hex("00 01 00 00 00 00 01 00"));
    // Type 1 byte 375 is coil 3000, which is where type 2 starts too.
    QCOMPARE(rig.mirror(1, "375.0", 3), hex("01 00 00"));     // coil 3000
    QCOMPARE(rig.mirror(2, "0.0", 4), hex("01 00 00 01"));    // coils 3000-3003
    QCOMPARE(rig.mirror(3, "0", 2), hex("00 A0 01 A0"));
    QCOMPARE(rig.mirror(5, "0", 3), hex("B8 1B B9 1B BA 1B"));

    // Input register 100 is not mapped: an exception, which has the wrong length.
    RW_VAR unmapped = rig.var(3, "200", 1, 2, 9);
    rig.d->AddListOnceReadVar(&unmapped, 0);
    // The exception fails the request with 73, and its callback reports the failure.
    QCOMPARE(rig.step(), 73);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 2, 9, 2}}));
    // Flipping the lowest bit of the last byte spoils the CRC of the slave's next answer, which
    // gives 11.
    rig.plc.tamper = [](QByteArray& r) { r[r.size() - 1] = char(r.at(r.size() - 1) ^ 1); };
    QCOMPARE(rig.step(), 11);
}

// Runs every slot without creating a QApplication.
QTEST_APPLESS_MAIN(TestRtuModbus)
#include "tst_rtumodbus.moc"
