// The fpseries driver object against a fake FP-series PLC: address texts, exact
// MEWTOCOL-COM frames with their block checks, the reply check field by field, the
// scheduler without handshake that locks on every call, retries and give-ups, the
// cyclic lists, one-shot chunks and their de-duplication, host writes and the mirror,
// which multi-station mode leaves alone.
#include "DriverRig.h"
#include "FakeMewtocolPlc.h"
#include "fp_series.h"

namespace {

using Rig = DriverRig<fpseries, FakeMewtocolPlc>;

// Appends what FakeMewtocolPlc::frame adds to a body. The rows spelled out in full show a
// two-character block check and a closing CR after the body, so expected frames and replies need
// no hand-worked block check.
QByteArray framed(const char* body)
{
    return FakeMewtocolPlc::frame(QByteArray(body));
}

// Takes a variable from the rig as a read would, then makes it a write by setting operation to 1
// and attaching the raw value bytes. Word values go low byte first, as the expected frames show;
// id0 defaults to 0 where no callback is checked.
RW_VAR writeVar(Rig& rig, int type, const char* text, int length, const QByteArray& value, int id0 = 0)
{
    RW_VAR w = rig.var(type, text, length, id0);
    w.operation = 1;
    w.value = value;
    return w;
}

// The rig talks to station 1 by default.
Rig& station1(Rig& rig)
{
    // With station 1 the frames open with "%01", and a reply carrying another station number is
    // rejected, as the "another station" rows show.
    rig.ci.defaultStation = 1;
    return rig;
}

} // namespace

// Each slot builds its own rig or driver object, so no state passes between cases; each _data slot
// feeds its rows to the slot of the same name.
class TestFpSeries : public QObject {
    Q_OBJECT

private slots:
    void addressTexts_data();
    void addressTexts();
    void frames_data();
    void frames();
    void numberFields();
    void replyChecks_data();
    void replyChecks();
    void replyDecoding();
    void retriesAndGiveUp();
    void cyclicLists_data();
    void cyclicLists();
    void oneShotReads();
    void oneShotDeDuplicationLeavesTheHeadOut();
    void hostWrites();
    void mirrorOneStation();
    void severalStationsKeepNoMirror();
    void passThrough();
    void failedOneShotReportsOnce();
};

void TestFpSeries::addressTexts_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("address");
    // Contact types read the last character as the hexadecimal contact within a word and the rest
    // as the decimal word number: "10F" is word 10, contact 15, so 10 * 16 + 15 = 175.
    QTest::newRow("R 10F") << 2 << "10F" << 175;
    QTest::newRow("R F: contact of word 0") << 2 << "F" << 15;
    // X texts follow the same rule: "12" is word 1, contact 2, giving 18.
    QTest::newRow("X 12") << 0 << "12" << 18;
    QTest::newRow("empty") << 1 << "" << -1;
    // Timer contacts take the whole text as one decimal number, with no contact digit split off.
    QTest::newRow("T contacts decimal") << 4 << "17" << 17;
    QTest::newRow("DT 100") << 10 << "100" << 100;
    // Non-digits give 0 rather than -1, so a text of letters maps to the first address.
    QTest::newRow("letters read as 0") << 10 << "AB" << 0;
    // The highest L word 9999 with contact F gives 9999 * 16 + 15 = 159999, the last accepted
    // value.
    QTest::newRow("last L contact") << 3 << "9999F" << 159999;
    QTest::newRow("past the X contacts") << 0 << "100000" << -1;
    QTest::newRow("last DT") << 10 << "99999" << 99999;
    QTest::newRow("past the DT area") << 10 << "100000" << -1;
    QTest::newRow("past the timer contacts") << 4 << "20000" << -1;
    QTest::newRow("past the SV area") << 13 << "10000" << -1;
    QTest::newRow("negative") << 11 << "-1" << -1;
    // Type 15 has no area limit: any decimal text passes through unchanged.
    QTest::newRow("type 15: decimal, no area") << 15 << "123456" << 123456;
}

void TestFpSeries::addressTexts()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, address);
    fpseries d;
    QCOMPARE(fpseries::StringAddressToInt(regType, text), address);
    QCOMPARE(d.PLCAddressChangeIntef(regType, text), address);
}

void TestFpSeries::frames_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<int>("station");
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("value");      // empty: a read
    QTest::addColumn<QByteArray>("frame");
    // A reply counts six header characters, four per word and three for block check and CR. A read
    // of ten DT words expects 6 + 40 + 3 = 49, and a write's acknowledgement expects 6 + 3 = 9.
    QTest::addColumn<int>("replyLength");
    // DT reads name the start and end word in five digits each, here 00100 and 00109.
    QTest::newRow("DT 100 to 109") << 10 << 1 << 100 << 10 << QByteArray() << QByteArray("%01#RDD00100001095C\r") << 49;
    // A single contact write names the letter, three word digits, one contact digit, then the
    // value. Address 175 becomes "010F" followed by "1".
    QTest::newRow("R10F on") << 2 << 1 << 175 << 1 << hex("01") << QByteArray("%01#WCSR010F154\r") << 9;
    QTest::newRow("R10F off") << 2 << 1 << 175 << 1 << hex("00") << framed("%01#WCSR010F0") << 9;
    QTest::newRow("write DT 100") << 10 << 1 << 100 << 1 << hex("34 12") << QByteArray("%01#WDD0010000100341254\r") << 9;
    // Word writes carry each word as four hexadecimal characters in the byte order held, so 34 12
    // appears as "3412".
    QTest::newRow("write WY0") << 7 << 1 << 0 << 1 << hex("34 12") << QByteArray("%01#WCCY0000000034120D\r") << 9;
    // SV and EV addresses take four digits; one SV word expects 6 + 4 + 3 = 13 reply characters.
    QTest::newRow("read SV5") << 13 << 1 << 5 << 1 << QByteArray() << QByteArray("%01#RS0005000506\r") << 13;
    QTest::newRow("read EV 7 to 8") << 14 << 1 << 7 << 2 << QByteArray() << framed("%01#RK00070008") << 17;
    QTest::newRow("timer contacts, word 1") << 4 << 1 << 1 << 1 << QByteArray() << framed("%01#RCCT00010001") << 13;
    // The station is two hexadecimal digits, so station 10 appears as "0A".
    QTest::newRow("WX 3 to 4 at station 10") << 6 << 10 << 3 << 2 << QByteArray() << framed("%0A#RCCX00030004") << 17;
    QTest::newRow("LD at station 0x12") << 11 << 0x12 << 20 << 1 << QByteArray() << framed("%12#RDL0002000020") << 13;
    QTest::newRow("FL 99999") << 12 << 1 << 99999 << 1 << QByteArray() << framed("%01#RDF9999999999") << 13;
    QTest::newRow("write 2 WL words") << 9 << 1 << 8 << 2 << hex("34 12 CD AB") << framed("%01#WCCL000800093412CDAB") << 9;
    QTest::newRow("write SV 5") << 13 << 1 << 5 << 1 << hex("0A 00") << framed("%01#WS000500050A00") << 9;
    QTest::newRow("write EV 5") << 14 << 1 << 5 << 1 << hex("0A 00") << framed("%01#WK000500050A00") << 9;
    // Address 83 is word 5, contact 3 (5 * 16 + 3), spelled "0053".
    QTest::newRow("L contact 5.3 on") << 3 << 1 << 83 << 1 << hex("01") << framed("%01#WCSL00531") << 9;
    // Three bytes cannot fill two words, so no frame is built and no reply is expected.
    QTest::newRow("a value short of its words: no frame") << 10 << 1 << 100 << 2 << hex("34 12 01") << QByteArray() << 0;
    // Writes to X, T and C contacts and to WX words produce no frame; type 15 produces none even
    // for a read.
    QTest::newRow("X contacts: read only") << 0 << 1 << 5 << 1 << hex("01") << QByteArray() << 0;
    QTest::newRow("T contacts: read only") << 4 << 1 << 5 << 1 << hex("01") << QByteArray() << 0;
    QTest::newRow("C contacts: read only") << 5 << 1 << 5 << 1 << hex("01") << QByteArray() << 0;
    QTest::newRow("WX: read only") << 6 << 1 << 5 << 1 << hex("01 00") << QByteArray() << 0;
    QTest::newRow("type 15: nothing") << 15 << 1 << 5 << 1 << QByteArray() << QByteArray() << 0;
}

void TestFpSeries::frames()
{
    QFETCH(int, regType);
    QFETCH(int, station);
    QFETCH(int, address);
    QFETCH(int, length);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, frame);
    QFETCH(int, replyLength);
    Rig rig;
    RW_VAR v = rig.var(regType, QString(), length);
    v.address = address;
    v.station = station;
    v.value = value;
    // build is asked for a write whenever the row carries a value.
    const Protocol p = rig.build(v, !value.isEmpty());
    QCOMPARE(p.frame, frame);
    QCOMPARE(p.frameLength, int(frame.size()));
    QCOMPARE(p.replyLength, replyLength);
    // Only a read that produced a frame sets the reply header and data lengths; every other row
    // leaves both at 0.
    const bool read = value.isEmpty() && replyLength;
    QCOMPARE(p.replyHeaderLength, read ? 6 : 0);
    QCOMPARE(p.replyDataLength, read ? 4 * length : 0);
    if (!frame.isEmpty()) {
        // Each built frame counts as one expected frame, and none is answered until a reply is
        // processed.
        QCOMPARE(rig.ci.framesExpected, 1);
        QCOMPARE(rig.ci.framesAnswered, 0);
    }
}

void TestFpSeries::numberFields()
{
    // A number one decimal place longer than its field puts a hexadecimal letter in the top place.
    // 10000 in four places becomes "A000", 150000 in five becomes "F0000", and 1000 in three
    // becomes "A00".
    QCOMPARE(fpseries::digits(10000, 4), QByteArray("A000"));
    QCOMPARE(fpseries::digits(1234, 4), QByteArray("1234"));
    QCOMPARE(fpseries::digits(150000, 5), QByteArray("F0000"));
    QCOMPARE(fpseries::digits(1000, 3), QByteArray("A00"));
    QCOMPARE(fpseries::stationDigits(10), QByteArray("0A"));
    QCOMPARE(fpseries::stationDigits(0x12), QByteArray("12"));
    // Only the first two bytes are encoded, each as two hexadecimal characters in the order held;
    // the third is left out.
    QCOMPARE(fpseries::dataField(hex("34 12 AB"), 2), QByteArray("3412"));
}

void TestFpSeries::replyChecks_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QByteArray>("reply");
    // Status 1 is success. 11 marks a reply of the right length that fails a field check, and 71 a
    // reply of the wrong length.
    QTest::addColumn<int>("status");
    QTest::newRow("read reply") << false << framed("%01$RD3412") << 1;
    // The block check becomes "00" while the length stays right.
    QTest::newRow("wrong block check") << false << QByteArray("%01$RD341200\r") << 11;
    QTest::newRow("no %") << false << QByteArray("#") + framed("%01$RD3412").mid(1) << 11;
    // The CR becomes a space, so the length still matches and only the field check can catch it.
    QTest::newRow("no CR") << false << framed("%01$RD3412").chopped(1) + ' ' << 11;
    QTest::newRow("another station") << false << framed("%02$RD3412") << 11;
    QTest::newRow("another command") << false << framed("%01$RC3412") << 11;
    // Framed, "%01!42" is nine characters, the length of a write acknowledgement. A one-word read
    // expects 13, so here it fails on length with 71. For the write row below it passes the length
    // check and fails on content with 11.
    QTest::newRow("too short: wrong length") << false << framed("%01!42") << 71;
    QTest::newRow("write acknowledged") << true << framed("%01$WD") << 1;
    QTest::newRow("error reply to a write") << true << framed("%01!42") << 11;
    QTest::newRow("write reply of another station") << true << framed("%03$WD") << 11;
}

// One reply to a DT read or write of station 1, then the status the host sees.
void TestFpSeries::replyChecks()
{
    QFETCH(bool, write);
    QFETCH(QByteArray, reply);
    QFETCH(int, status);
    // The second rig argument is 0, so a failing reply is not resent and a single step returns the
    // final status.
    Rig rig(32, 0);
    station1(rig);
    // Every request gets the same canned reply, whatever was sent.
    rig.responder = [reply](const QByteArray&) { return reply; };
    if (write) {
        RW_VAR w = writeVar(rig, 10, "100", 1, hex("01 00"));
        rig.d->AddListWriteVar(&w, 1);
    } else {
        RW_VAR once = rig.var(10, "100", 1, 0, 1);
        rig.d->AddListOnceReadVar(&once, 0);
    }
    QCOMPARE(rig.step(), status);
    // The mirror takes the data only when the reply passed; a rejected reply leaves the word at
    // zero.
    if (!write)
        QCOMPARE(rig.mirror(10, "100", 1), status == 1 ? hex("34 12") : hex("00 00"));
}

void TestFpSeries::replyDecoding()
{
    Rig rig;
    station1(rig);
    // The data "63000100" holds two words, each four hexadecimal characters low byte first: "6300"
    // becomes 0x0063 and "0100" becomes 0x0001.
    rig.responder = [](const QByteArray&) { return QByteArray("%01$RD6300010012\r"); };
    RW_VAR once = rig.var(10, "0", 2, 0, 1);
    rig.d->AddListOnceReadVar(&once, 0);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.d->dtArea[0], quint16(0x0063));
    QCOMPARE(rig.d->dtArea[1], quint16(0x0001));
    // dtArea holds the words as numbers, while the mirror hands them to the host as little-endian
    // bytes.
    QCOMPARE(rig.mirror(10, "0", 2), hex("63 00 01 00"));
}

// No handshake; silence: resends, then the error status; pending work dropped and told.
void TestFpSeries::retriesAndGiveUp()
{
    // Two resends are allowed, so a silent station costs three attempts before the give-up status.
    Rig rig(32, 2);
    station1(rig);
    QCOMPARE(rig.ci.handshakeNeeded, 0);
    rig.plc.word('D', 3) = 0x1234;
    HostVars vars;
    vars.add(10, "3", 1);
    rig.d->ReCreatReadVarList(&vars.list);
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, framed("%01#RDD0000300003"));
    QCOMPARE(rig.mirror(10, "3", 1), hex("34 12"));
    RW_VAR w = writeVar(rig, 10, "9", 1, hex("01 00"));
    rig.d->AddListWriteVar(&w, 1);
    RW_VAR once = rig.var(11, "7", 1, 4, 40);
    rig.d->AddListOnceReadVar(&once, 0);
    rig.plc.silent = true;
    // Silence with resends left returns 0; the third silent attempt returns 41.
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 0);
    QCOMPARE(rig.step(), 41);
    // Four requests reached the PLC: the answered cyclic read and three attempts at the unanswered
    // request.
    QCOMPARE(rig.plc.requests, 4);
    // Giving up drops all pending work, the write and the one-shot alike. The one-shot reports
    // once, with result 2 for its ids 4 and 40.
    QVERIFY(rig.d->writeList.isEmpty());
    QVERIFY(rig.d->onceList.isEmpty());
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 4, 40, 2}}));
    QCOMPARE(rig.ci.handshakeNeeded, 0);
    rig.plc.silent = false;
    // Once the station answers, the cyclic list starts over with no handshake asked for in
    // between.
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, framed("%01#RDD0000300003"));
    // The mirror took the write at once, while the link was up.
    QCOMPARE(rig.mirror(10, "9", 1), hex("01 00"));
}

void TestFpSeries::cyclicLists_data()
{
    QTest::addColumn<int>("frameLimit");
    QTest::addColumn<QStringList>("vars");     // type:text:count
    // Blocks are type, word address and length in words; contact variables become the words
    // holding their contacts.
    QTest::addColumn<QStringList>("blocks");   // type,address,length
    QTest::addColumn<QByteArray>("firstFrame");
    // DT 0 and DT 5, ten words each, overlap, so one block covers words 0 to 14.
    QTest::newRow("DT 0 and 5: one block") << 27 << QStringList{"10:0:10", "10:5:10"} << QStringList{"10,0,15"}
        << framed("%02#RDD0000000014");
    // Timer contacts 17 to 19 all lie in word 1, since 17 / 16 = 1.
    QTest::newRow("timer contacts 17, 3") << 27 << QStringList{"4:17:3"} << QStringList{"4,1,1"}
        << framed("%02#RCCT00010001");
    // Contacts 10F and 110 sit in words 10 and 11.
    QTest::newRow("R contacts 10F, 2") << 27 << QStringList{"2:10F:2"} << QStringList{"2,10,2"}
        << framed("%02#RCCR00100011");
    // X contacts 18 to 21 lie in word 1 and WX 2 is word 2; the WX word joins the X block as type
    // 0.
    QTest::newRow("X contacts and WX words merge") << 27 << QStringList{"0:12:4", "6:2:1"} << QStringList{"0,1,2"}
        << framed("%02#RCCX00010002");
    // With a frame limit of 4, ten type-12 words split into 4, 4 and 2.
    QTest::newRow("blocks of R words") << 4 << QStringList{"12:0:10"} << QStringList{"12,0,4", "12,4,4", "12,8,2"}
        << QByteArray();
    // Variables given in reverse come out in type order, one block per type. Contact 1 of types 4
    // and 5 lies in word 0, and type 15 is left out.
    QTest::newRow("the lists in their order") << 27
        << QStringList{"14:1:1", "13:1:1", "12:1:1", "11:1:1", "10:1:1", "9:1:1", "8:1:1", "7:1:1", "6:1:1",
                       "5:1:1", "4:1:1", "15:1:1"}
        << QStringList{"4,0,1", "5,0,1", "6,1,1", "7,1,1", "8,1,1", "9,1,1", "10,1,1", "11,1,1", "12,1,1",
                       "13,1,1", "14,1,1"} << QByteArray();
}

void TestFpSeries::cyclicLists()
{
    QFETCH(int, frameLimit);
    QFETCH(QStringList, vars);
    QFETCH(QStringList, blocks);
    QFETCH(QByteArray, firstFrame);
    Rig rig(frameLimit);
    HostVars hv;
    for (const QString& s : vars) {
        const QStringList p = s.split(QLatin1Char(':'));
        hv.add(p.at(0).toInt(), p.at(1), p.at(2).toInt());
    }
    // The return value is the number of blocks in readList.
    QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), int(blocks.size()));
    QStringList got;
    for (const RW_VAR& v : rig.d->readList)
        got << QStringLiteral("%1,%2,%3").arg(v.regType).arg(v.address).arg(v.length);
    QCOMPARE(got, blocks);
    if (!firstFrame.isEmpty())
        QCOMPARE(rig.build(rig.d->readList.first(), false).frame, firstFrame);
}

void TestFpSeries::oneShotReads()
{
    Rig rig(4);
    RW_VAR wx = rig.var(6, "3", 2, 1, 1);
    rig.d->AddListOnceReadVar(&wx, 0);
    RW_VAR y = rig.var(1, "1F", 3, 1, 2);
    rig.d->AddListOnceReadVar(&y, 0);
    RW_VAR dt = rig.var(10, "10", 9, 1, 3);
    rig.d->AddListOnceReadVar(&dt, 0);
    // WX 3 for two words is one chunk, and Y contacts 1F to 21 lie in words 1 and 2. DT 10 for
    // nine words splits at the limit of 4 into 10-13, 14-17 and 18.
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{3, 2}, {1, 2}, {10, 4}, {14, 4}, {18, 1}}));
    RW_VAR other = rig.var(15, "5", 1, 1, 4);
    // For type 15 the queued entry keeps the address set after parsing, 77, not the text's 5.
    other.address = 77;
    // Each add returns the once list's length.
    QCOMPARE(rig.d->AddListOnceReadVar(&other, 0), 6);
    QCOMPARE(rig.d->onceList.last().address, 77);
}

void TestFpSeries::oneShotDeDuplicationLeavesTheHeadOut()
{
    Rig rig;
    RW_VAR a = rig.var(10, "5", 1, 1, 1);
    RW_VAR b = rig.var(10, "6", 1, 1, 1);
    QCOMPARE(rig.d->AddListOnceReadVar(&a, 0), 1);
    QCOMPARE(rig.d->AddListOnceReadVar(&a, 0), 2);   // fewer than two: appended
    QCOMPARE(rig.d->AddListOnceReadVar(&a, 0), 2);   // the second one matches
    // Dropping the last entry leaves only a, at the head.
    rig.d->onceList.removeLast();
    QCOMPARE(rig.d->AddListOnceReadVar(&b, 0), 2);
    QCOMPARE(rig.d->AddListOnceReadVar(&a, 0), 3);   // only the head matches
    QCOMPARE(rig.d->AddListOnceReadVar(&b, 0), 3);
}

void TestFpSeries::hostWrites()
{
    Rig rig(4);
    station1(rig);
    // In write mode 2, SetRegisterData returns the write list's length after queuing: 2 here, then
    // 3 once both contact writes have gone.
    rig.ci.writeMode = 2;
    // Each of the two Y contacts from 20 gets its own single-contact write: contact 20 with 1,
    // contact 21 with 0.
    QCOMPARE(rig.d->SetRegisterData("y", 1, "20", 0, hex("01 00"), 2, 1, 1), 2);
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, framed("%01#WCSY00201"));
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, framed("%01#WCSY00210"));
    // Y word 2 holds contact 20 as bit 0 and contact 21 as bit 1, so only bit 0 ends up set.
    QCOMPARE(rig.plc.word('Y', 2), quint16(0x0001));
    // Writes to types 0, 4, 5, 6 and 15 are refused with 0 and queue nothing.
    for (int t : {0, 4, 5, 6, 15})
        QCOMPARE(rig.d->SetRegisterData("x", t, "1", 0, hex("01 00"), 1, 1, 1), 0);
    QVERIFY(rig.d->writeList.isEmpty());
    QByteArray data;
    for (int i = 0; i < 20; ++i)
        data.append(char(i));
    QCOMPARE(rig.d->SetRegisterData("d", 10, "100", 0, data, 10, 1, 1), 3);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{100, 4}, {104, 4}, {108, 2}}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(rig.step(), 1);
    // DT 109 was filled from data bytes 18 and 19, giving 0x1312, which the mirror shows low byte
    // first.
    QCOMPARE(rig.plc.word('D', 109), quint16(0x1312));
    QCOMPARE(rig.mirror(10, "109", 1), hex("12 13"));
}

void TestFpSeries::mirrorOneStation()
{
    Rig rig;
    station1(rig);
    // R word 10 has only bit 15 set, contact 10F. C word 1 has bit 2 set, contact 1 * 16 + 2 = 18.
    rig.plc.word('R', 10) = 0x8000;
    rig.plc.word('C', 1) = 0x0004;
    HostVars vars;
    vars.add(8, "10", 1);
    vars.add(5, "18", 1);
    rig.d->ReCreatReadVarList(&vars.list);
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.step(), 1);
    // A word read of type 8 fills the same store the R contacts are read from: 10F reads 1, and
    // word 10 reads 00 80.
    QCOMPARE(rig.mirror(2, "10F", 1), hex("01"));
    QCOMPARE(rig.mirror(8, "10", 1), hex("00 80"));
    // Contacts 17, 18 and 19 come back one byte each, and only 18 is set.
    QCOMPARE(rig.mirror(5, "17", 3), hex("00 01 00"));
    QByteArray out = hex("AA");
    // Type 15 returns 1 but copies nothing into the buffer.
    QCOMPARE(rig.d->GetRegisterData(0, 15, "1", 1, &out, 1), 1);
    QCOMPARE(out, hex("AA"));
    QCOMPARE(rig.d->GetRegisterData(0, 1, "", 1, &out, 1), 0);
    // Reads and writes stay inside their areas.
    rig.ci.writeMode = 0;
    // Of two timer contacts from 19999 only 19999 lies in the area, so one byte is stored and a
    // read of five returns one.
    QCOMPARE(rig.d->SetRegisterData("t", 4, "19999", 0, hex("01 01"), 2, 0, 0), 1);
    QCOMPARE(rig.mirror(4, "19999", 5), hex("01"));
    // Two SV words from 9999 reach past the area's end; only word 9999 takes a value.
    QCOMPARE(rig.d->SetRegisterData("w", 13, "9999", 0, hex("01 02 03 04"), 2, 0, 0), 1);
    QCOMPARE(rig.mirror(13, "9999", 3), hex("01 02"));
}

void TestFpSeries::severalStationsKeepNoMirror()
{
    Rig rig;
    rig.ci.multiStation = 1;
    rig.plc.station = 3;
    rig.plc.word('D', 0) = 0x1234;
    HostVars vars;
    vars.add(10, "0", 1, 3);
    // Multi-station mode builds no cyclic list: 0 blocks and an empty readList.
    QCOMPARE(rig.d->ReCreatReadVarList(&vars.list), 0);
    QVERIFY(rig.d->readList.isEmpty());
    RW_VAR once = rig.var(10, "0", 1, 1, 1);
    // The one-shot goes to the station it names, 3, not the default.
    once.station = 3;
    rig.d->AddListOnceReadVar(&once, 0);
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, framed("%03#RDD0000000000"));
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 1, 1, 1}}));
    QByteArray out = hex("AA BB");
    // The call returns 1 yet leaves the buffer as it was, since nothing is mirrored in this mode.
    QCOMPARE(rig.d->GetRegisterData(0, 10, "0", 3, &out, 1), 1);
    QCOMPARE(out, hex("AA BB"));
    rig.ci.writeMode = 0;
    QCOMPARE(rig.d->SetRegisterData("w", 10, "0", 3, hex("01 00"), 1, 0, 0), 1);
    rig.ci.multiStation = 0;
    // Back in single-station mode, the mirror shows that neither the one-shot reply nor the write
    // was stored.
    QCOMPARE(rig.mirror(10, "0", 1), hex("00 00"));
}

// A pass-through reply framed and checked like a MEWTOCOL reply: status 100, not stored.
void TestFpSeries::passThrough()
{
    Rig rig;
    rig.ci.passThrough = 1;
    RW_VAR once = rig.var(10, "0", 2, 0, 1);
    once.link = 5;
    rig.d->AddListOnceReadVar(&once, 1);
    Protocol* p = rig.d->ComCommunication();
    QVERIFY(p);
    QCOMPARE(p->frameLength, 22);
    // 6 header characters, 8 for two words and 3 for block check and CR.
    QCOMPARE(p->replyLength, 17);
    QCOMPARE(p->replyHeaderLength, 6);
    QCOMPARE(p->replyDataLength, 8);
    QByteArray reply = framed("%07$XX11112222");
    // The reply is accepted though its station and command differ from the request.
    QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 100);
    QCOMPARE(rig.mirror(10, "0", 2), hex("00 00 00 00"));
    rig.d->AddListOnceReadVar(&once, 1);
    rig.d->ComCommunication();
    QByteArray bad = reply;
    // Changing a character after framing breaks the block check. With resends left the status is
    // 0, as in retriesAndGiveUp.
    bad[5] = 'Y';
    QCOMPARE(rig.d->DataCom(&bad, int(bad.size()))->status, 0);
    RW_VAR w = writeVar(rig, 10, "0", 1, hex("01 00"));
    // Clearing the queue makes the write's request the first entry.
    rig.d->requestQueue.clear();
    rig.d->Remote_WriteVar(&w);
    QCOMPARE(rig.d->requestQueue.first().replyLength, 9);
}

void TestFpSeries::failedOneShotReportsOnce()
{
    // With frame limit 2 and no resends, five DT words become three chunks of 2, 2 and 1.
    Rig rig(2, 0);
    RW_VAR once = rig.var(10, "0", 5, 5, 50);
    QCOMPARE(rig.d->AddListOnceReadVar(&once, 0), 3);
    rig.plc.silent = true;
    QCOMPARE(rig.step(), 46);
    // One callback with result 2 for the whole variable, and its remaining chunks are dropped.
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 5, 50, 2}}));
    QVERIFY(rig.d->onceList.isEmpty());
}

QTEST_APPLESS_MAIN(TestFpSeries)
#include "tst_fpseries.moc"
