// The finsmaster driver object against a fake Omron PLC: address texts, exact FINS/TCP
// frames, the node address request and the reply checks field by field, the handshake
// per station, retries and give-ups, the cyclic lists of one and of several stations,
// one-shot chunks, host writes and the mirror in both station modes.
#include "DriverRig.h"
#include "FakeFinsPlc.h"
#include "fins_master.h"

namespace {

using Fins = Omron_Fins_TcpIP_Series;
using Rig = DriverRig<Fins, FakeFinsPlc>;

// Codes of the fake PLC's word memories. They match the area bytes B0 and 82 that the frames below
// carry for CIO and DM words.
constexpr int CioCode = 0xB0, DmCode = 0x82;

// "type:text:count[:station]" host variables.
void addVars(HostVars& vars, const QStringList& specs)
{
    // Fields are split on ':' and read with toInt, so a missing station is 0, as is any
    // non-number. "0:2.0:16:3" is type 0, text 2.0, 16 items, station 3.
    for (const QString& s : specs) {
        const QStringList p = s.split(QLatin1Char(':'));
        vars.add(p.at(0).toInt(), p.at(1), p.at(2).toInt(), p.size() > 3 ? p.at(3).toInt() : 0);
    }
}

// "type,station,address,length" of each block.
QStringList blocks(const QList<RW_VAR>& l)
{
    // One string per block in list order; "11,2,0,10" is type 11, station 2, address 0, length 10.
    QStringList out;
    for (const RW_VAR& v : l)
        out << QStringLiteral("%1,%2,%3,%4").arg(v.regType).arg(v.station).arg(v.address).arg(v.length);
    return out;
}

QByteArray nodeRequest()
{
    // The exact 20-byte node address request. A sent frame equal to it is a handshake; any other
    // frame is a data request.
    return hex("46 49 4E 53 00 00 00 0C 00 00 00 00 00 00 00 00 00 00 00 64");
}

// The driver's station has shaken hands already.
void shaken(Rig& rig, int station = 2)
{
    // 0 is what the tests read as a station done, and 1 as a station still waiting for its node
    // address. Station 2 is the one the single-station blocks carry.
    rig.d->stationMap.insert(station, 0);
}

RW_VAR writeVar(Rig& rig, int type, const char* text, int length, const QByteArray& value, int id0 = 0)
{
    RW_VAR w = rig.var(type, text, length, id0);
    // operation 1 makes the var a write.
    w.operation = 1;
    w.value = value;
    return w;
}

} // namespace

class TestFinsMaster : public QObject {
    Q_OBJECT

private slots:
    void addressTexts_data();
    void addressTexts();
    void frames_data();
    void frames();
    void typesWithoutFrames();
    void nodeAddressCheck_data();
    void nodeAddressCheck();
    void replyChecks_data();
    void replyChecks();
    void oneStationHandshake();
    void badHandshakeRepeatsWithoutLimit();
    void eachStationHandshakes();
    void lowestPendingStationMarkedDone();
    void dataReplyWhileAStationIsPending();
    void giveUpEmptiesTheStationMap();
    void setComInfoCarriesTheFlag();
    void passThrough();
    void cyclicLists_data();
    void cyclicLists();
    void wordVarReCreat();
    void oneShotChunks_data();
    void oneShotChunks();
    void hostWrites();
    void mirrorOneStation();
    void mirrorSeveralStations();
    void mirrorStaysInsideItsAreas();
    void failedOneShotReportsOnce();
};

void TestFinsMaster::addressTexts_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("address");
    // Bit texts are word.bit and give word * 16 + bit. 10.3 gives 163; 1.16 gives 32, since no
    // check keeps the bit below 16; and 3.4.5 stops at the second point, giving 52.
    QTest::newRow("CIO bit 10.3") << 0 << "10.3" << 163;
    QTest::newRow("bit without point") << 0 << "10" << -1;
    QTest::newRow("bit past 15") << 1 << "1.16" << 32;
    QTest::newRow("second point ends the bit") << 2 << "3.4.5" << 52;
    QTest::newRow("DM word") << 11 << "100" << 100;
    // Words are read as decimal; a text that is no number reads as 0 rather than failing.
    QTest::newRow("letters read as 0") << 11 << "ABC" << 0;
    // 32769 is the highest DM address accepted. 32770, like any negative address, gives -1.
    QTest::newRow("last DM word") << 11 << "32769" << 32769;
    QTest::newRow("past the DM area") << 11 << "32770" << -1;
    // Each type has its own limit: CIO bits stop before word 6150, timer and counter flags run up
    // to 4119, and timer values stay below 4100.
    QTest::newRow("past the CIO bits") << 0 << "6150.0" << -1;
    QTest::newRow("last timer flag") << 5 << "4119" << 4119;
    QTest::newRow("past the counter flags") << 6 << "4120" << -1;
    QTest::newRow("past the timer values") << 12 << "4100" << -1;
    QTest::newRow("negative") << 11 << "-1" << -1;
    // Type 14 and negative types are read as decimal with no area check.
    QTest::newRow("type 14: decimal, no area") << 14 << "123456" << 123456;
    QTest::newRow("negative type: decimal") << -3 << "77" << 77;
}

void TestFinsMaster::addressTexts()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, address);
    Fins d;
    // The static conversion and the driver's member must agree on every row.
    QCOMPARE(Fins::StringAddressToInt(regType, text), address);
    QCOMPARE(d.PLCAddressChangeIntef(regType, text), address);
}

void TestFinsMaster::frames_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("value");      // empty: a read
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("replyLength");
    QTest::addColumn<int>("replyData");
    // The 10 FINS header bytes shared by every data frame below.
    const QByteArray fins = hex("80 00 02 00 00 00 00 00 00 00");
    // The FINS/TCP length field counts the bytes after its first eight: 0x1A = 26 for a 34-byte
    // read, 0x1C for a write with 2 data bytes, 0x1E with 4. A read's reply is 30 header bytes
    // plus data, so 10 words give 50 = 30 + 20.
    QTest::newRow("10 DM words from 100") << 11 << 100 << 10 << QByteArray()
        << hex("46 49 4E 53 00 00 00 1A 00 00 00 02 00 00 00 00 80 00 02 00 00 00 00 00 00 00 01 01 82 00 64 00 00 0A")
        << 50 << 20;
    // Flags are addressed one by one but counted in groups of 8. Two groups from 16 ask for 0x10 =
    // 16 flags at 80 10, one reply byte each: 46 = 30 + 16.
    QTest::newRow("counter flags 16, 2 groups") << 6 << 16 << 2 << QByteArray()
        << hex("46 49 4E 53 00 00 00 1A 00 00 00 02 00 00 00 00") + fins + hex("01 01 09 80 10 00 00 10")
        << 46 << 16;
    QTest::newRow("timer flags 8, 1 group") << 5 << 8 << 1 << QByteArray()
        << hex("46 49 4E 53 00 00 00 1A 00 00 00 02 00 00 00 00") + fins + hex("01 01 09 00 08 00 00 08")
        << 38 << 8;
    // CIO bits are read as whole words from the word holding the first bit; 2 words give a reply
    // of 34 = 30 + 4.
    QTest::newRow("CIO bits as 2 words from word 0") << 0 << 0 << 2 << QByteArray()
        << hex("46 49 4E 53 00 00 00 1A 00 00 00 02 00 00 00 00") + fins + hex("01 01 B0 00 00 00 00 02")
        << 34 << 4;
    QTest::newRow("counter value 7") << 13 << 7 << 1 << QByteArray()
        << hex("46 49 4E 53 00 00 00 1A 00 00 00 02 00 00 00 00") + fins + hex("01 01 89 80 07 00 00 01")
        << 32 << 2;
    // Write data go out big-endian, so the host's 34 12 is sent as 12 34. A write's reply is 30
    // bytes with no data.
    QTest::newRow("write counter value 5") << 13 << 5 << 1 << hex("34 12")
        << hex("46 49 4E 53 00 00 00 1C 00 00 00 02 00 00 00 00") + fins + hex("01 02 89 80 05 00 00 01 12 34")
        << 30 << 0;
    QTest::newRow("write 2 HR words") << 9 << 10 << 2 << hex("34 12 78 56")
        << hex("46 49 4E 53 00 00 00 1E 00 00 00 02 00 00 00 00") + fins + hex("01 02 B2 00 0A 00 00 02 12 34 56 78")
        << 30 << 0;
    // Three bytes for two words: no frame is built and every reply length is 0.
    QTest::newRow("a value short of its words: no frame") << 9 << 10 << 2 << hex("34 12 78") << QByteArray() << 0 << 0;
    // 163 is word 10, bit 3 (10 * 16 + 3), sent as 00 0A 03 with one item and the value byte.
    QTest::newRow("CIO bit 10.03 on") << 0 << 163 << 1 << hex("01")
        << hex("46 49 4E 53 00 00 00 1B 00 00 00 02 00 00 00 00") + fins + hex("01 02 30 00 0A 03 00 01 01")
        << 30 << 0;
    QTest::newRow("CIO bit 10.03 off") << 0 << 163 << 1 << hex("00")
        << hex("46 49 4E 53 00 00 00 1B 00 00 00 02 00 00 00 00") + fins + hex("01 02 30 00 0A 03 00 01 00")
        << 30 << 0;
    // 35 is word 2, bit 3. Only one bit and the first value byte go out, though the length is 3.
    QTest::newRow("DM bit: one bit whatever the length") << 4 << 35 << 3 << hex("01 01 01")
        << hex("46 49 4E 53 00 00 00 1B 00 00 00 02 00 00 00 00") + fins + hex("01 02 02 00 02 03 00 01 01")
        << 30 << 0;
}

void TestFinsMaster::frames()
{
    QFETCH(int, regType);
    QFETCH(int, address);
    QFETCH(int, length);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, frame);
    QFETCH(int, replyLength);
    QFETCH(int, replyData);
    Rig rig;
    RW_VAR v = rig.var(regType, QString(), length);
    v.address = address;
    v.value = value;
    // Built as a write whenever the row has a value.
    const Protocol p = rig.build(v, !value.isEmpty());
    QCOMPARE(p.frame, frame);
    QCOMPARE(p.frameLength, int(frame.size()));
    QCOMPARE(p.replyLength, replyLength);
    // Only reads that expect a reply have a 30-byte reply header.
    QCOMPARE(p.replyHeaderLength, value.isEmpty() && replyLength ? 30 : 0);
    QCOMPARE(p.replyDataLength, replyData);
    // A built frame sets framesExpected to 1 and framesAnswered to 0.
    if (!frame.isEmpty()) {
        QCOMPARE(rig.ci.framesExpected, 1);
        QCOMPARE(rig.ci.framesAnswered, 0);
    }
}

void TestFinsMaster::typesWithoutFrames()
{
    Rig rig;
    // Writes of types 5 and 6, the timer and counter flags, build no frame.
    for (int t : {5, 6}) {
        const Protocol p = rig.build(writeVar(rig, t, "8", 1, hex("01")), true);
        QVERIFY(p.frame.isEmpty());
    }
    // Type 14 builds neither a read frame nor a write frame.
    QVERIFY(rig.build(rig.var(14, "1", 1), false).frame.isEmpty());
    QVERIFY(rig.build(writeVar(rig, 14, "1", 1, hex("01 00")), true).frame.isEmpty());
    // The mirror update still runs for a write that has its frame.
    rig.build(writeVar(rig, 11, "4", 1, hex("CD AB")), true);
    QCOMPARE(rig.mirror(11, "4", 1), hex("CD AB"));

    // The node address request.
    rig.d->requestQueue.clear();
    rig.d->OMRON_HandShake();
    const Protocol& h = rig.d->requestQueue.first();
    QCOMPARE(h.frame, nodeRequest());
    QCOMPARE(h.frameLength, 20);
    // The node address reply is expected as 24 bytes, with no split into header and data.
    QCOMPARE(h.replyLength, 24);
    QCOMPARE(h.replyHeaderLength, 0);
    QCOMPARE(h.replyDataLength, 0);
}

void TestFinsMaster::nodeAddressCheck_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("result");
    // A 24-byte reply the check accepts (1). Each row below changes one thing in it.
    const QByteArray good = hex("46 49 4E 53 00 00 00 10 00 00 00 01 00 00 00 00 00 00 00 64 00 00 00 01");
    QTest::newRow("good") << good << 1;
    QByteArray e = good;
    e[15] = 1;
    QTest::newRow("error code 1") << e << 0;
    // The length must be exactly 24; 16 and 25 bytes both fail.
    QTest::newRow("16 bytes") << good.left(16) << 0;
    QTest::newRow("25 bytes") << good + '\0' << 0;
    QByteArray c = good;
    c[11] = 0;
    QTest::newRow("the client's command 0") << c << 0;
    QByteArray m = good;
    m[0] = 'G';
    QTest::newRow("no FINS magic") << m << 0;
    QByteArray l = good;
    // The length field must be 0x10, the 16 bytes after the first eight of a 24-byte reply.
    l[7] = 0x0C;
    QTest::newRow("length field not 16") << l << 0;
}

void TestFinsMaster::nodeAddressCheck()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, result);
    Fins d;
    QCOMPARE(d.OMRON_CheckHSReturn(&reply), result);
}

void TestFinsMaster::replyChecks_data()
{
    // Offsets into the 32-byte reply to a one-word read: 30 header bytes, then 2 data bytes.
    // Status 1 means accepted and 11 refused.
    QTest::addColumn<int>("offset");    // -1: untouched
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("status");
    QTest::newRow("good") << -1 << 0 << 1;
    QTest::newRow("no FINS magic") << 0 << int('X') << 11;
    QTest::newRow("length field") << 7 << 0x10 << 11;
    QTest::newRow("node address reply command") << 11 << 1 << 11;
    QTest::newRow("FINS/TCP error code") << 15 << 3 << 11;
    QTest::newRow("a command, not a response") << 16 << 0x80 << 11;
    QTest::newRow("command code not echoed") << 27 << 0x02 << 11;
    QTest::newRow("end code 01 01") << 29 << 0x01 << 11;
    QTest::newRow("end code 21 00") << 28 << 0x21 << 11;
    // The high bits of the end code are ignored (0x80 in byte 28, 0xC0 in byte 29), so these
    // replies still pass.
    QTest::newRow("relay error flag masked") << 28 << 0x80 << 1;
    QTest::newRow("CPU error flags masked") << 29 << 0xC0 << 1;
}

// Each field of a read reply in turn; a failed reply stores nothing.
void TestFinsMaster::replyChecks()
{
    QFETCH(int, offset);
    QFETCH(int, byte);
    QFETCH(int, status);
    Rig rig(32, 0);
    shaken(rig);
    // DM word 5 holds 0x1234, which the mirror stores as 34 12 once the reply is accepted.
    rig.plc.word(DmCode, 5) = 0x1234;
    if (offset >= 0)
        rig.plc.tamper = [=](QByteArray& r) { r[offset] = char(byte); };
    RW_VAR once = rig.var(11, "5", 1, 0, 1);
    rig.d->AddListOnceReadVar(&once, 0);
    QCOMPARE(rig.step(), status);
    // A refused reply leaves the mirror at its initial zeros.
    QCOMPARE(rig.mirror(11, "5", 1), status == 1 ? hex("34 12") : hex("00 00"));
}

void TestFinsMaster::oneStationHandshake()
{
    Rig rig;
    HostVars vars;
    vars.add(11, "0", 2);
    rig.d->ReCreatReadVarList(&vars.list);
    // Building the read list asks for a handshake; the flag is cleared once the node address reply
    // is accepted.
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, nodeRequest());
    QCOMPARE(rig.d->stationMap, (QMap<int, int>{{2, 0}}));
    QCOMPARE(rig.step(&sent), 1);
    // Bytes 26 and 27 carry the command code: 01 01 for a read, 01 02 for a write.
    QCOMPARE(sent.mid(26, 2), hex("01 01"));
    QCOMPARE(rig.ci.handshakeNeeded, 0);
    QCOMPARE(rig.plc.nodeRequests, 1);
    QCOMPARE(rig.step(&sent), 1);
    // The third step sends no second node address request.
    QCOMPARE(rig.plc.nodeRequests, 1);
}

void TestFinsMaster::badHandshakeRepeatsWithoutLimit()
{
    Rig rig(32, 2);
    HostVars vars;
    vars.add(11, "0", 2);
    rig.d->ReCreatReadVarList(&vars.list);
    rig.plc.refuseNode = true;
    for (int i = 0; i < 6; ++i) {
        QByteArray sent;
        // A refused node address reply gives 201 and leaves the station pending at 1. No retry is
        // counted and linkError stays 0, so the request repeats without a give-up.
        QCOMPARE(rig.step(&sent), 201);
        QCOMPARE(sent, nodeRequest());
        QCOMPARE(rig.d->stationMap, (QMap<int, int>{{2, 1}}));
        QCOMPARE(rig.ci.retryCount, 0);
        QCOMPARE(int(rig.d->linkError), 0);
    }
    rig.plc.silent = true;
    // No reply at all gives 201 as well.
    QCOMPARE(rig.step(), 201);
    rig.plc.silent = false;
    rig.plc.refuseNode = false;
    QCOMPARE(rig.step(), 1);
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    // After the accepted handshake the DM read goes out.
    QCOMPARE(sent.mid(26, 3), hex("01 01 82"));
}

// Several stations: each gets its own node address request before its first request.
void TestFinsMaster::eachStationHandshakes()
{
    Rig rig;
    rig.ci.multiStation = 1;
    HostVars vars;
    vars.add(11, "0", 1, 1);
    vars.add(11, "0", 1, 2);
    QCOMPARE(rig.d->ReCreatReadVarList(&vars.list), 2);
    QList<QByteArray> sent;
    for (int i = 0; i < 6; ++i) {
        QByteArray s;
        QCOMPARE(rig.step(&s), 1);
        sent << s;
    }
    // The order is node request, read, node request, read, then reads only.
    QCOMPARE(sent.at(0), nodeRequest());
    QCOMPARE(sent.at(1).mid(26, 2), hex("01 01"));
    QCOMPARE(sent.at(2), nodeRequest());
    QCOMPARE(sent.at(3).mid(26, 2), hex("01 01"));
    QCOMPARE(sent.at(4).mid(26, 2), hex("01 01"));
    QCOMPARE(rig.d->stationMap, (QMap<int, int>{{1, 0}, {2, 0}}));
    QCOMPARE(rig.plc.nodeRequests, 2);
}

// While stations 1 and 2 are both pending, a good reply marks station 1 done, whichever
// station the request was for.
void TestFinsMaster::lowestPendingStationMarkedDone()
{
    Rig rig;
    rig.ci.multiStation = 1;
    HostVars vars;
    vars.add(11, "0", 1, 2);
    rig.d->ReCreatReadVarList(&vars.list);
    RW_VAR w = writeVar(rig, 11, "3", 1, hex("01 00"));
    w.station = 1;
    rig.d->AddListWriteVar(&w, 1);
    rig.plc.refuseNode = true;
    for (int i = 0; i < 5; ++i)
        QCOMPARE(rig.step(), 201);      // the write's station, 5 writes in a burst
    QCOMPARE(rig.d->stationMap, (QMap<int, int>{{1, 1}}));
    rig.plc.refuseNode = false;
    QCOMPARE(rig.step(), 1);            // the cyclic block's station 2 asked
    QCOMPARE(rig.d->stationMap, (QMap<int, int>{{1, 0}, {2, 1}}));
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);       // the write of station 1 goes out
    QCOMPARE(sent.mid(26, 3), hex("01 02 82"));
    // The host's 01 00 lands as DM word 3 = 1.
    QCOMPARE(rig.plc.word(DmCode, 3), quint16(1));
}

// Only the reply to a node address request answers a pending station: a data request
// of a station that is done meanwhile gets its reply checked as data.
void TestFinsMaster::dataReplyWhileAStationIsPending()
{
    Rig rig;
    rig.ci.multiStation = 1;
    shaken(rig, 2);
    HostVars vars;
    vars.add(11, "0", 1, 1);
    rig.d->ReCreatReadVarList(&vars.list);
    rig.plc.refuseNode = true;
    QCOMPARE(rig.step(), 201);
    QCOMPARE(rig.d->stationMap, (QMap<int, int>{{1, 1}, {2, 0}}));
    RW_VAR w = writeVar(rig, 11, "3", 1, hex("01 00"));
    // This write keeps the var's default station, which is already done.
    rig.d->AddListWriteVar(&w, 1);
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent.mid(26, 3), hex("01 02 82"));
    QCOMPARE(rig.plc.word(DmCode, 3), quint16(1));
    QVERIFY(rig.d->writeList.isEmpty());
    // The data reply left station 1's pending mark as it was.
    QCOMPARE(rig.d->stationMap, (QMap<int, int>{{1, 1}, {2, 0}}));
}

// Retries used up: pending reads and writes dropped and told, every station starts over.
void TestFinsMaster::giveUpEmptiesTheStationMap()
{
    Rig rig(32, 2);
    rig.ci.multiStation = 1;
    HostVars vars;
    vars.add(11, "0", 1, 1);
    vars.add(11, "0", 1, 2);
    rig.d->ReCreatReadVarList(&vars.list);
    // Four exchanges: a node request and a read for each station.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.d->stationMap, (QMap<int, int>{{1, 0}, {2, 0}}));
    RW_VAR w = writeVar(rig, 11, "3", 1, hex("01 00"));
    w.station = 1;
    rig.d->AddListWriteVar(&w, 1);
    RW_VAR once = rig.var(11, "7", 1, 4, 40);
    once.station = 1;
    rig.d->AddListOnceReadVar(&once, 0);
    rig.plc.silent = true;
    // With the fake silent, two failed steps give 0 and the third gives up with 41.
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 41);
    QVERIFY(rig.d->stationMap.isEmpty());
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    QVERIFY(rig.d->writeList.isEmpty());
    QVERIFY(rig.d->onceList.isEmpty());
    // Only the one-shot read is reported, once, with the numbers it was made with; the dropped
    // write makes no call.
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 4, 40, 2}}));
    rig.plc.silent = false;
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, nodeRequest());
}

void TestFinsMaster::setComInfoCarriesTheFlag()
{
    Rig rig;
    shaken(rig);
    HostVars vars;
    vars.add(11, "0", 1);
    rig.d->ReCreatReadVarList(&vars.list);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.ci.handshakeNeeded, 0);
    COM_INFO second = rig.ci;
    second.handshakeNeeded = 1;
    rig.d->SetComInfo(&second);
    // SetComInfo writes the driver's own handshake state into the COM_INFO it is given and clears
    // startState.
    QCOMPARE(second.handshakeNeeded, 0);
    QCOMPARE(second.startState, 0);
    // A give-up is carried over too.
    rig.plc.silent = true;
    // retryLimit is lowered on second after it was handed over; the next silent step is then a
    // give-up.
    second.retryLimit = 0;
    QCOMPARE(rig.step(), 41);
    COM_INFO third = second;
    third.handshakeNeeded = 0;
    rig.d->SetComInfo(&third);
    // After a give-up the state handed back is 1 again.
    QCOMPARE(third.handshakeNeeded, 1);
    // A fresh driver starts with 1.
    Fins fresh;
    COM_INFO first{};
    first.handshakeNeeded = 0;
    fresh.SetComInfo(&first);
    QCOMPARE(first.handshakeNeeded, 1);
}

// Pass-through: no node address request; a checked reply is status 100, never stored.
void TestFinsMaster::passThrough()
{
    Rig rig;
    rig.ci.passThrough = 1;
    RW_VAR once = rig.var(11, "0", 4, 0, 1);
    once.link = 5;
    QCOMPARE(rig.d->AddListOnceReadVar(&once, 1), 1);
    Protocol* p = rig.d->ComCommunication();
    QVERIFY(p);
    // Pass-through frames are shorter than the 34-byte FINS/TCP read, and four words expect 43 =
    // 23 + 16 reply bytes.
    QCOMPARE(p->frameLength, 22);
    QCOMPARE(p->replyLength, 43);
    QCOMPARE(p->replyHeaderLength, 23);
    QCOMPARE(p->replyDataLength, 16);
    QByteArray reply(43, '\x11');
    // With bytes 12 to 15 zero and the rest 0x11 the reply is accepted with status 100, yet
    // nothing reaches the mirror and no station is marked.
    reply.replace(12, 4, QByteArray(4, '\0'));
    QCOMPARE(rig.d->DataCom(&reply, 43)->status, 100);
    QCOMPARE(rig.mirror(11, "0", 1), hex("00 00"));
    QVERIFY(rig.d->stationMap.isEmpty());
    // An error code fails the check; flags have 2 bytes a unit.
    RW_VAR flags = rig.var(5, "0", 3, 0, 2);
    flags.link = 5;
    rig.d->AddListOnceReadVar(&flags, 1);
    p = rig.d->ComCommunication();
    QCOMPARE(p->replyLength, 33);
    QByteArray bad(33, '\0');
    // A nonzero byte 13 is an error code; the check fails with status 0.
    bad[13] = 1;
    QCOMPARE(rig.d->DataCom(&bad, 33)->status, 0);
    // Writes expect 27 bytes.
    RW_VAR w = writeVar(rig, 11, "0", 1, hex("01 00"));
    rig.d->requestQueue.clear();
    rig.d->Remote_WriteVar(&w);
    QCOMPARE(rig.d->requestQueue.first().replyLength, 27);
}

void TestFinsMaster::cyclicLists_data()
{
    QTest::addColumn<int>("frameLimit");
    QTest::addColumn<int>("multiStation");
    QTest::addColumn<QStringList>("vars");
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QByteArray>("firstItems");    // area, address, items of the first read
    // CIO bits 0.0 to 0.15 and CIO word 1 merge into one CIO block of 2 words, read as B0 00 00 00
    // 00 02.
    QTest::newRow("CIO bits and a word: one block") << 10 << 0 << QStringList{"0:0.0:16", "7:1:1"}
        << QStringList{"0,2,0,2"} << hex("B0 00 00 00 00 02");
    // Timer flags 3 to 12 cover the groups at 0 and 8: one block of 2 groups, asking for 16 flags.
    QTest::newRow("timer flags in groups of 8") << 10 << 0 << QStringList{"5:3:10"}
        << QStringList{"5,2,0,2"} << hex("09 00 00 00 00 10");
    // 25 DM words with a frame limit of 10 split into 10, 10 and 5.
    QTest::newRow("DM words in blocks of 10") << 10 << 0 << QStringList{"11:0:25"}
        << QStringList{"11,2,0,10", "11,2,10,10", "11,2,20,5"} << QByteArray();
    // Counter flags 5 to 24 cover 4 groups; a limit of 2 gives blocks at 0 and 16.
    QTest::newRow("flag blocks at most R groups") << 2 << 0 << QStringList{"6:5:20"}
        << QStringList{"6,2,0,2", "6,2,16,2"} << hex("09 80 00 00 00 10");
    // The blocks come out in this order by type, whatever the order of the host's variables.
    QTest::newRow("the lists in their order") << 10 << 0
        << QStringList{"13:1:1", "12:1:1", "11:1:1", "4:0.0:1", "3:0.0:1", "10:1:1", "9:1:1", "8:1:1",
                       "7:1:1", "6:1:1", "5:1:1", "14:1:1"}
        << QStringList{"5,2,0,1", "6,2,0,1", "7,2,1,1", "8,2,1,1", "9,2,1,1", "3,2,0,2", "4,2,0,2",
                       "12,2,1,1", "13,2,1,1"} << QByteArray();
    // With several stations, bit variables become word blocks of type 7: bits 2.0 to 2.15 make one
    // word at 2, and bits 2.5 to 3.4 make two words.
    QTest::newRow("several stations: bits as words, rounded up") << 10 << 1 << QStringList{"0:2.0:16:3"}
        << QStringList{"7,3,2,1"} << hex("B0 00 02 00 00 01");
    QTest::newRow("several stations: a bit range over a word") << 10 << 1 << QStringList{"0:2.5:16:3"}
        << QStringList{"7,3,2,2"} << QByteArray();
    // DM 0 to 4 and 3 to 4 of station 1 merge. DM 20 to 24 stays a block of its own, and so does
    // station 2.
    QTest::newRow("several stations: per station and type") << 10 << 1
        << QStringList{"11:0:5:1", "11:3:2:1", "11:0:5:2", "0:1.0:16:1", "11:20:5:1"}
        << QStringList{"11,1,0,5", "11,1,20,5", "11,2,0,5", "7,1,1,1"} << QByteArray();
    QTest::newRow("several stations: station 255 and 0 apart") << 10 << 1
        << QStringList{"11:0:1:255", "12:0:1:0"} << QStringList{"11,255,0,1", "12,0,0,1"} << QByteArray();
    // Flags 3 to 6 and 9 to 12 merge into 2 groups from 0. Flag 17 needs the group at 16, and flag
    // 40 the group at 40.
    QTest::newRow("several stations: flags merged in groups") << 2 << 1
        << QStringList{"5:3:4:1", "5:9:4:1", "5:17:1:1", "5:40:1:1"}
        << QStringList{"5,1,0,2", "5,1,16,1", "5,1,40,1"} << hex("09 00 00 00 00 10");
    QTest::newRow("several stations: types above 13 skipped") << 10 << 1 << QStringList{"14:0:1:1", "11:0:1:1"}
        << QStringList{"11,1,0,1"} << QByteArray();
}

void TestFinsMaster::cyclicLists()
{
    QFETCH(int, frameLimit);
    QFETCH(int, multiStation);
    QFETCH(QStringList, vars);
    QFETCH(QStringList, blocks);
    QFETCH(QByteArray, firstItems);
    Rig rig(frameLimit);
    rig.ci.multiStation = multiStation;
    HostVars hv;
    addVars(hv, vars);
    // The count returned equals the number of blocks built.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), int(blocks.size()));
    QCOMPARE(::blocks(rig.d->readList), blocks);
    if (!firstItems.isEmpty())
        QCOMPARE(rig.build(rig.d->readList.first(), false).frame.mid(28), firstItems);
}

void TestFinsMaster::wordVarReCreat()
{
    Fins d;
    COM_INFO ci{};
    ci.frameLimit = 10;
    d.SetComInfo(&ci);
    QList<RW_VAR> group;
    // Words 0 to 4, 2 to 3 and 4 to 7 overlap into one block 0 to 7; 12 and 13 to 14 join into 12
    // to 14.
    for (auto [a, n] : QList<QPair<int, int>>{{0, 5}, {2, 2}, {4, 4}, {12, 1}, {13, 2}}) {
        RW_VAR v;
        v.regType = 11;
        v.address = a;
        v.length = n;
        group << v;
    }
    QCOMPARE(d.WordVarReCreat(&group, 10, 3), 5);
    QCOMPARE(blocksOf(d.readList), (Blocks{{0, 8}, {12, 3}}));
}

void TestFinsMaster::oneShotChunks_data()
{
    QTest::addColumn<int>("frameLimit");
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<Blocks>("chunks");
    // Bits 2.5 to 3.8 span words 2 and 3, while bits 2.0 to 2.15 need only word 2.
    QTest::newRow("CIO bits 2.5, 20") << 32 << 0 << "2.5" << 20 << Blocks{{2, 2}};
    QTest::newRow("bits ending on a word") << 32 << 0 << "2.0" << 16 << Blocks{{2, 1}};
    // Counter flags 13 to 16 fall in the groups at 8 and 16.
    QTest::newRow("counter flags 13, 4") << 32 << 6 << "13" << 4 << Blocks{{8, 2}};
    // Flags 0 to 39 are 5 groups, sent in chunks of at most 2.
    QTest::newRow("flags in chunks of R groups") << 2 << 5 << "0" << 40 << Blocks{{0, 2}, {16, 2}, {32, 1}};
    QTest::newRow("DM words in chunks of R") << 4 << 11 << "10" << 9 << Blocks{{10, 4}, {14, 4}, {18, 1}};
    // Nine words from 32768 are cut at 32769, the last DM word.
    QTest::newRow("DM words end at the area") << 32 << 11 << "32768" << 9 << Blocks{{32768, 2}};
}

void TestFinsMaster::oneShotChunks()
{
    QFETCH(int, frameLimit);
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(Blocks, chunks);
    Rig rig(frameLimit);
    RW_VAR once = rig.var(regType, text, count, 1, 1);
    rig.d->AddListOnceReadVar(&once, 0);
    QCOMPARE(blocksOf(rig.d->onceList), chunks);
}

void TestFinsMaster::hostWrites()
{
    Rig rig(10);
    rig.ci.writeMode = 2;
    QByteArray data;
    for (int i = 0; i < 50; ++i)
        data.append(char(i));
    // 25 words with a frame limit of 10 go out as 3 writes; the second carries bytes 20 to 39,
    // words 110 to 119.
    QCOMPARE(rig.d->SetRegisterData("w", 11, "100", 0, data, 25, 1, 1), 3);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{100, 10}, {110, 10}, {120, 5}}));
    QCOMPARE(rig.d->writeList.at(1).value, data.mid(20, 20));
    rig.d->writeList.clear();
    // Three bits from 1.15 become three one-bit writes at 31, 32 and 33, each with its own value
    // byte.
    QCOMPARE(rig.d->SetRegisterData("b", 0, "1.15", 0, hex("01 00 01"), 3, 1, 1), 3);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{31, 1}, {32, 1}, {33, 1}}));
    QCOMPARE(rig.d->writeList.at(2).value, hex("01"));
    rig.d->writeList.clear();
    // Flag types, type 14 and a DM address past the area are refused with 0 and queue nothing.
    QCOMPARE(rig.d->SetRegisterData("f", 5, "8", 0, hex("01"), 1, 1, 1), 0);
    QCOMPARE(rig.d->SetRegisterData("x", 14, "8", 0, hex("01 00"), 1, 1, 1), 0);
    QCOMPARE(rig.d->SetRegisterData("x", 11, "40000", 0, hex("01 00"), 1, 1, 1), 0);
    QVERIFY(rig.d->writeList.isEmpty());

    // The three bit writes reach the PLC one bit each.
    shaken(rig);
    rig.d->SetRegisterData("b", 0, "1.15", 0, hex("01 00 01"), 3, 1, 1);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig.step(), 1);
    // Bit 1.15 on gives 0x8000 in word 1; bit 2.0 off and 2.1 on give 0x0002 in word 2.
    QCOMPARE(rig.plc.word(CioCode, 1), quint16(0x8000));
    QCOMPARE(rig.plc.word(CioCode, 2), quint16(0x0002));

    // writeMode other than 2: the mirror only.
    rig.ci.writeMode = 0;
    // With writeMode 0 the call returns 1 and changes only the mirror.
    QCOMPARE(rig.d->SetRegisterData("w", 12, "3", 0, hex("34 12"), 1, 1, 1), 1);
    QVERIFY(rig.d->writeList.isEmpty());
    QCOMPARE(rig.mirror(12, "3", 1), hex("34 12"));
}

void TestFinsMaster::mirrorOneStation()
{
    Rig rig;
    shaken(rig);
    // CIO word 1 = 0x0005 sets bits 1.0 and 1.2.
    rig.plc.word(CioCode, 1) = 0x0005;
    // Counter value 3 is read from word 0x8000 + 3 of area 0x89.
    rig.plc.word(0x89, 0x8000 + 3) = 0xBEEF;
    for (int f : {1, 9, 15})
        rig.plc.setFlag(f, true);
    HostVars vars;
    addVars(vars, {"7:1:1", "13:3:1", "5:1:16"});
    rig.d->ReCreatReadVarList(&vars.list);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(0, "1.0", 3), hex("01 00 01"));
    QCOMPARE(rig.mirror(7, "1", 1), hex("05 00"));
    QCOMPARE(rig.mirror(13, "3", 1), hex("EF BE"));
    // Flags 1, 9 and 15 are set, so flags 8, 9 and 10 read 00 01 00.
    QCOMPARE(rig.mirror(5, "8", 3), hex("00 01 00"));
    QCOMPARE(rig.mirror(5, "15", 1), hex("01"));
    // Flag 1 alone among flags 0 to 7 gives 0x02 in the first byte of the flag area.
    QCOMPARE(rig.d->timerFlagArea[0], 0x02);
    QByteArray out = hex("AA BB");
    // Type 14 returns 1 and leaves the buffer untouched.
    QCOMPARE(rig.d->GetRegisterData(0, 14, "1", 2, &out, 2), 1);
    QCOMPARE(out, hex("AA BB"));
    // "x.y" reads as address 0 for a word type. A bit text without a point is refused with 0.
    QCOMPARE(rig.d->GetRegisterData(0, 11, "x.y", 2, &out, 2), 1);
    QCOMPARE(rig.d->GetRegisterData(0, 0, "1", 2, &out, 2), 0);
    // Host-side writes, bit by bit and word by word.
    rig.ci.writeMode = 0;
    // Bits 4.14, 4.15 and 5.0 get the values 01 01 02. HR word 4 becomes 0xC000 and word 5 stays
    // 0, so the 02 sets no bit.
    rig.d->SetRegisterData("b", 2, "4.14", 0, hex("01 01 02"), 3, 0, 0);
    QCOMPARE(rig.mirror(9, "4", 2), hex("00 C0 00 00"));
}

void TestFinsMaster::mirrorSeveralStations()
{
    Rig rig;
    rig.ci.multiStation = 1;
    shaken(rig, 3);
    // CIO word 2 = 0x8001: bits 2.0 and 2.15 on.
    rig.plc.word(CioCode, 2) = 0x8001;
    rig.plc.setFlag(0x8000 + 10, true);
    HostVars vars;
    addVars(vars, {"0:2.0:16:3", "6:10:1:3"});
    rig.d->ReCreatReadVarList(&vars.list);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(0, "2.0", 2, 3), hex("01 00"));
    QCOMPARE(rig.mirror(0, "2.15", 1, 3), hex("01"));
    QCOMPARE(rig.mirror(7, "2", 1, 3), hex("01 80"));
    QCOMPARE(rig.mirror(6, "9", 3, 3), hex("00 01 00"));
    // Station 4 has no block, so its mirror reads zeros.
    QCOMPARE(rig.mirror(7, "2", 1, 4), hex("00 00"));
    // Host writes into the chunks: bits of a word chunk, words replace their chunk.
    rig.ci.writeMode = 0;
    // Setting bit 2.1 turns the stored word into 0x8003.
    rig.d->SetRegisterData("b", 0, "2.1", 3, hex("01"), 1, 0, 0);
    QCOMPARE(rig.mirror(7, "2", 1, 3), hex("03 80"));
    // Three bytes for two words replace the chunk: the first word is 0x1234 and the second 0.
    rig.d->SetRegisterData("w", 8, "7", 3, hex("34 12 78"), 2, 0, 0);
    QCOMPARE(rig.mirror(8, "7", 2, 3), hex("34 12 00 00"));
    // 0x1234 has bits 4 and 5 set, so the bit view of WR word 7 (type 1) reads 01 01 at 7.4 and
    // 7.5.
    QCOMPARE(rig.mirror(1, "7.4", 2, 3), hex("01 01"));
    // A failed read stores nothing.
    rig.plc.endCode = 0x0101;
    rig.ci.retryLimit = 5;
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.mirror(7, "2", 1, 3), hex("03 80"));
}

void TestFinsMaster::mirrorStaysInsideItsAreas()
{
    Rig rig;
    rig.ci.writeMode = 0;
    // Ten words from 32768 have room for only two. The call still returns 1 and stores 32768 and
    // 32769.
    QCOMPARE(rig.d->SetRegisterData("w", 11, "32768", 0, QByteArray(20, '\x7F'), 10, 0, 0), 1);
    QCOMPARE(rig.mirror(11, "32768", 10), QByteArray(4, '\x7F'));
    // Flag 4119 is the last, so a read of 5 from there gives one byte.
    QCOMPARE(rig.mirror(6, "4119", 5), hex("00"));
    // A reply longer than its area stores what fits.
    Protocol p;
    p.var = rig.var(11, "32769", 4);
    p.replyHeaderLength = 30;
    p.replyDataLength = 8;
    rig.d->requestQueue = {p};
    QByteArray reply(38, '\x11');
    // Eight data bytes arrive for a var at 32769; only the one word that fits is stored.
    rig.d->SaveToLocalDataErea(&reply);
    QCOMPARE(rig.mirror(11, "32769", 1), hex("11 11"));
}

void TestFinsMaster::failedOneShotReportsOnce()
{
    Rig rig(2, 0);
    shaken(rig);
    RW_VAR once = rig.var(11, "0", 5, 5, 50);
    // A frame limit of 2 cuts 5 words into 3 chunks.
    QCOMPARE(rig.d->AddListOnceReadVar(&once, 0), 3);
    rig.plc.silent = true;
    // The first silent step gives up with 46: one callback for the whole read, and every chunk
    // dropped.
    QCOMPARE(rig.step(), 46);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 5, 50, 2}}));
    QVERIFY(rig.d->onceList.isEmpty());
}

QTEST_APPLESS_MAIN(TestFinsMaster)
#include "tst_finsmaster.moc"
