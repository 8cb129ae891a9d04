// The fx5ubin driver object against a fake MC protocol PLC: address texts, exact 3E
// frames, the reply check field by field, the read-modify-write of data-register bits,
// the scheduler without handshake, the variable lists and the mirror with its point
// nibbles, one for all stations.
#include "DriverRig.h"
#include "FakeMcPlc.h"
#include "fx5u_bin.h"

#include <QProcess>

namespace {

using Rig = DriverRig<Fx5uBin, FakeMcPlc>;

// The device codes the frames carry for D, M and Y, used to reach the fake PLC's stores directly.
constexpr int CodeD = 0xA8, CodeM = 0x90, CodeY = 0x9D;

// A reply with end code 0 and the given data.
QByteArray replyWith(const QByteArray& data)
{
    // The length field counts the two end-code bytes plus the data, so six data bytes give 8,
    // written low byte first.
    const int n = 2 + int(data.size());
    // The fields in order, as replyChecks_data spoils them: subheader D0 00, network, PC number,
    // module I/O, module station, data length, end code 00 00.
    return hex("D0 00 00 FF FF 03 00") + char(n & 0xFF) + char(n >> 8) + hex("00 00") + data;
}

} // namespace

class TestFx5uBin : public QObject {
    Q_OBJECT

private slots:
    void addressTexts_data();
    void addressTexts();
    void frames_data();
    void frames();
    void framesMatchAnIndependentEncoder();
    void deviceCodes();
    void replyChecks_data();
    void replyChecks();
    void dataRegisterBitWrite();
    void dataRegisterBitsAcrossWords();
    void schedulerWithoutHandshake();
    void cyclicLists_data();
    void cyclicLists();
    void oneShotChunks();
    void hostWrites();
    void pointNibbles();
    void mirrorRoundTrips_data();
    void mirrorRoundTrips();
    void mirrorStaysInsideItsAreas();
    void failedOneShotReportsOnce();
    void passThrough();
};

void TestFx5uBin::addressTexts_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("address");
    // X and Y texts are octal: "17" is 15, and "17777" is 8191, the last X, while "20000" (8192)
    // is past it.
    QTest::newRow("X octal") << 0 << "17" << 15;
    // The digit 8 makes the whole text read as 0, not 1.
    QTest::newRow("Y octal, 8 is no digit") << 1 << "18" << 0;
    // B and W texts are hexadecimal: "1F" is 31, "1FF" is 511, and "200" (512) lies past the W
    // area.
    QTest::newRow("B hexadecimal") << 9 << "1F" << 31;
    QTest::newRow("W hexadecimal") << 16 << "1FF" << 511;
    QTest::newRow("M decimal") << 2 << "100" << 100;
    // D bits are word.bit: "20.15" gives 20 * 16 + 15 = 335. Without a point the text is refused.
    QTest::newRow("D bit") << 10 << "20.15" << 335;
    QTest::newRow("D bit without point") << 10 << "20" << -1;
    // Letters on either side read as 0, while a negative bit part is refused.
    QTest::newRow("D bit, letters read as 0") << 10 << "x.y" << 0;
    QTest::newRow("D bit, negative part") << 10 << "20.-1" << -1;
    QTest::newRow("letters read as 0") << 11 << "abc" << 0;
    QTest::newRow("last X") << 0 << "17777" << 8191;
    QTest::newRow("past the X area") << 0 << "20000" << -1;
    QTest::newRow("last SM") << 8 << "79999" << 79999;
    QTest::newRow("past the SM area") << 8 << "80000" << -1;
    // 7999.15 gives 127999, the last D bit; word 8000 is past the area.
    QTest::newRow("last D bit") << 10 << "7999.15" << 7999 * 16 + 15;
    QTest::newRow("past the D bits") << 10 << "8000.0" << -1;
    QTest::newRow("last R") << 12 << "32767" << 32767;
    QTest::newRow("past the W area") << 16 << "200" << -1;
    QTest::newRow("negative") << 11 << "-1" << -1;
    QTest::newRow("type 17: decimal, no area") << 17 << "123456" << 123456;
}

void TestFx5uBin::addressTexts()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, address);
    Fx5uBin d;
    QCOMPARE(Fx5uBin::StringAddressToInt(regType, text), address);
    QCOMPARE(d.PLCAddressChangeIntef(regType, text), address);
}

void TestFx5uBin::frames_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("value");      // empty: a read
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("replyLength");
    QTest::addColumn<int>("replyData");
    // Request bytes: subheader 50 00, network 00, PC FF, module I/O FF 03, station 00, request
    // length, timer 10 00, command, subcommand, three address bytes, device code, two count bytes.
    // The command is 01 04 to read and 01 14 to write; the subcommand is 00 00 for words and 01 00
    // for points. Length 0C counts the 12 bytes from the timer on, and the reply is 11 + 6 = 17.
    QTest::newRow("D100, 3 words") << 11 << "100" << 3 << QByteArray()
        << hex("50 00 00 FF FF 03 00 0C 00 10 00 01 04 00 00 64 00 00 A8 03 00") << 17 << 6;
    // Two words of M are read as 32 points (0x20) from M32, two points a byte, so 16 data bytes
    // and 27 in all.
    QTest::newRow("M 32, 2 words of bits") << 2 << "32" << 2 << QByteArray()
        << hex("50 00 00 FF FF 03 00 0C 00 10 00 01 04 01 00 20 00 00 90 20 00") << 27 << 16;
    // 65536 needs the third address byte, 00 00 01; one word is 16 points, 8 data bytes.
    QTest::newRow("SM 65536: three address bytes") << 8 << "65536" << 1 << QByteArray()
        << hex("50 00 00 FF FF 03 00 0C 00 10 00 01 04 01 00 00 00 01 91 10 00") << 19 << 8;
    // W "10" is 0x10. The request length 0x10 is 12 plus four data bytes, and a write's reply is
    // the 11-byte header alone.
    QTest::newRow("W 10, 2 words") << 16 << "10" << 2 << hex("34 12 01 00")
        << hex("50 00 00 FF FF 03 00 10 00 10 00 01 14 00 00 10 00 00 B4 02 00 34 12 01 00") << 11 << 0;
    // A value shorter than its words is padded with zero bytes.
    QTest::newRow("W, missing bytes as 0") << 16 << "10" << 2 << hex("34")
        << hex("50 00 00 FF FF 03 00 10 00 10 00 01 14 00 00 10 00 00 B4 02 00 34 00 00 00") << 11 << 0;
    // A single point goes in the high nibble: 1 gives 0x10, and any other value gives 00.
    QTest::newRow("Y 5 on") << 1 << "5" << 1 << hex("01")
        << hex("50 00 00 FF FF 03 00 0D 00 10 00 01 14 01 00 05 00 00 9D 01 00 10") << 11 << 0;
    QTest::newRow("Y 5, any value but 1 is off") << 1 << "5" << 1 << hex("02")
        << hex("50 00 00 FF FF 03 00 0D 00 10 00 01 14 01 00 05 00 00 9D 01 00 00") << 11 << 0;
    // Points fill nibbles high then low: 1, 0, 1 gives 10 10, and 0, 1, 1, 1 gives 01 11.
    QTest::newRow("M 10, three points: a nibble each") << 2 << "10" << 3 << hex("01 00 01")
        << hex("50 00 00 FF FF 03 00 0E 00 10 00 01 14 01 00 0A 00 00 90 03 00 10 10") << 11 << 0;
    QTest::newRow("M 10, four points") << 2 << "10" << 4 << hex("00 01 01 01")
        << hex("50 00 00 FF FF 03 00 0E 00 10 00 01 14 01 00 0A 00 00 90 04 00 01 11") << 11 << 0;
    // 121 words is the most a word write carries: 242 data bytes make a length of 12 + 242 = 254,
    // 0xFE.
    QTest::newRow("a word write of 121 words") << 11 << "0" << 121 << QByteArray(242, '\x01')
        << hex("50 00 00 FF FF 03 00 FE 00 10 00 01 14 00 00 00 00 00 A8 79 00") + QByteArray(242, '\x01')
        << 11 << 0;
    // 122 words build nothing for a write, and 961 words build nothing for a read, one more than
    // the 960 a read frame carries.
    QTest::newRow("122 words: no frame") << 11 << "0" << 122 << QByteArray(244, '\x01') << QByteArray() << 0 << 0;
    QTest::newRow("961 words: no frame") << 12 << "0" << 961 << QByteArray() << QByteArray() << 0 << 0;
    QTest::newRow("X: read only") << 0 << "5" << 1 << hex("01") << QByteArray() << 0 << 0;
    QTest::newRow("no words") << 11 << "0" << 0 << QByteArray() << QByteArray() << 0 << 0;
}

void TestFx5uBin::frames()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, frame);
    QFETCH(int, replyLength);
    QFETCH(int, replyData);
    Rig rig;
    RW_VAR v = rig.var(regType, text, length);
    v.value = value;
    const Protocol p = rig.build(v, !value.isEmpty());
    QCOMPARE(p.frame, frame);
    QCOMPARE(p.frameLength, int(frame.size()));
    QCOMPARE(p.replyLength, replyLength);
    // Reads expect an 11-byte reply header; writes and rows without a frame expect none.
    QCOMPARE(p.replyHeaderLength, value.isEmpty() && replyLength ? 11 : 0);
    QCOMPARE(p.replyDataLength, replyData);
    if (!frame.isEmpty()) {
        QCOMPARE(rig.ci.framesExpected, 1);
        QCOMPARE(rig.ci.framesAnswered, 0);
    }
}

// data/mc3e_frames.py encodes the same requests with Python's struct from the frame
// layout alone.
void TestFx5uBin::framesMatchAnIndependentEncoder()
{
    QProcess python;
    // The script is found under LADDER_SOURCE_DIR; if python3 cannot start, the case is skipped.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/tests/drivers/data/mc3e_frames.py")});
    if (!python.waitForStarted(10000))
        QSKIP("/usr/bin/python3 is not available");
    QVERIFY(python.waitForFinished(30000));
    QCOMPARE(python.exitCode(), 0);
    QHash<QString, QByteArray> expected;
    // Each useful line is a name and the frame in hexadecimal; other lines are ignored.
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            expected.insert(QString::fromLatin1(parts[0]), QByteArray::fromHex(parts[1]));
    }
    QCOMPARE(expected.size(), 6);

    Rig rig;
    auto built = [&rig](int type, const char* text, int length, const QByteArray& value) {
        RW_VAR v = rig.var(type, text, length);
        v.value = value;
        return rig.build(v, !value.isEmpty()).frame;
    };
    QCOMPARE(built(11, "100", 3, {}), expected["read-D100-3"]);
    QCOMPARE(built(2, "32", 2, {}), expected["read-M32-2words"]);
    QCOMPARE(built(16, "10", 2, hex("34 12 01 00")), expected["write-W10"]);
    QCOMPARE(built(1, "5", 1, hex("01")), expected["write-Y5-on"]);
    QCOMPARE(built(2, "10", 3, hex("01 00 01")), expected["write-M10-101"]);
    // build queues every request it makes, so the queue is emptied before the D-bit write. Its
    // first step sends the read of D10 (0x0100), and the second sends the patched word compared
    // with the script.
    rig.d->requestQueue.clear();
    rig.plc.word(CodeD, 10) = 0x0100;
    RW_VAR w = rig.var(10, "10.3", 1);
    w.operation = 1;
    w.value = hex("01");
    rig.d->AddListWriteVar(&w, 1);
    QByteArray sent;
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, expected["write-D10.3-from-0100"]);
}

void TestFx5uBin::deviceCodes()
{
    // Codes indexed by register type. Byte 18 of a request is the device code, after 15 bytes of
    // header, timer, command and subcommand and 3 address bytes.
    const int codes[] = {0x9C, 0x9D, 0x90, 0x92, 0x93, 0xC1, 0xC4, 0x98, 0x91, 0xA0,
                         0xA8, 0xA8, 0xAF, 0xC2, 0xC5, 0xA9, 0xB4};
    Rig rig;
    for (int t = 0; t < Fx5uBin::TypeCount; ++t) {
        // D bits need a point in their text, so DBit gets "1.0".
        RW_VAR v = rig.var(t, t == Fx5uBin::DBit ? "1.0" : "0", 1);
        QCOMPARE(int(static_cast<unsigned char>(rig.build(v, false).frame.at(18))), codes[t]);
    }
    QCOMPARE(Fx5uBin::deviceCode(17), 0);
    QCOMPARE(rig.build(rig.var(17, "0", 1), false).frameLength, 0);
}

void TestFx5uBin::replyChecks_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("write");
    // CheckGetData returns 1 for a good read reply, 2 for a good write acknowledgement and 0
    // otherwise. Each spoilt row changes one byte of a good read reply.
    QTest::addColumn<int>("check");
    const QByteArray read = replyWith(hex("01 00 02 00 03 00"));
    auto spoilt = [&read](int i, char c) {
        QByteArray r = read;
        r[i] = c;
        return r;
    };
    QTest::newRow("good read") << read << false << 1;
    QTest::newRow("good write") << hex("D0 00 00 FF FF 03 00 02 00 00 00") << true << 2;
    QTest::newRow("subheader") << spoilt(0, '\xD1') << false << 0;
    QTest::newRow("subheader, second byte") << spoilt(1, '\x01') << false << 0;
    QTest::newRow("network number") << spoilt(2, '\x01') << false << 0;
    QTest::newRow("PC number") << spoilt(3, '\xFE') << false << 0;
    QTest::newRow("module I/O") << spoilt(4, '\xFE') << false << 0;
    QTest::newRow("module I/O, high byte") << spoilt(5, '\x04') << false << 0;
    QTest::newRow("module station") << spoilt(6, '\x01') << false << 0;
    // Length 7 no longer matches the eight bytes that follow.
    QTest::newRow("data length") << spoilt(7, '\x07') << false << 0;
    QTest::newRow("data length, high byte") << spoilt(8, '\x01') << false << 0;
    QTest::newRow("end code") << spoilt(9, '\x51') << false << 0;
    QTest::newRow("end code, high byte") << spoilt(10, '\xC0') << false << 0;
    QTest::newRow("write, PC number") << hex("D0 00 00 FE FF 03 00 02 00 00 00") << true << 0;
    // Nine bytes stop short of the end code.
    QTest::newRow("too short") << hex("D0 00 00 FF FF 03 00 02 00") << true << 0;
}

void TestFx5uBin::replyChecks()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, write);
    QFETCH(int, check);
    Rig rig;
    RW_VAR v = rig.var(11, "100", 3);
    v.value = write ? hex("01 00 02 00 03 00") : QByteArray();
    // build queues the request, and the reply is judged against that request's kind and expected
    // length.
    rig.build(v, write);
    QCOMPARE(rig.d->CheckGetData(&reply, int(reply.size())), check);
}

// D 10 holds 0x0100; setting its bit 3 reads the word, then writes it back patched.
void TestFx5uBin::dataRegisterBitWrite()
{
    Rig rig;
    rig.plc.word(CodeD, 10) = 0x0100;
    RW_VAR w = rig.var(10, "10.3", 1, 4, 40);
    // "10.3" gives 10 * 16 + 3 = 163.
    QCOMPARE(w.address, 163);
    w.operation = 1;
    w.value = hex("01");
    rig.d->AddListWriteVar(&w, 1);

    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    QCOMPARE(sent, hex("50 00 00 FF FF 03 00 0C 00 10 00 01 04 00 00 0A 00 00 A8 01 00"));
    // Two frames for the one write: the read of D10 and the patched write.
    QCOMPARE(rig.ci.framesExpected, 2);
    QCOMPARE(rig.d->writeList.size(), 1);               // the write is still being served
    QCOMPARE(rig.step(&sent), 1);
    // The patched word 0x0108 goes out low byte first, with a request length of 12 + 2 = 14.
    QCOMPARE(sent, hex("50 00 00 FF FF 03 00 0E 00 10 00 01 14 00 00 0A 00 00 A8 01 00 08 01"));
    QVERIFY(rig.d->writeList.isEmpty());
    QCOMPARE(rig.d->result.id1, 40);
    QCOMPARE(rig.plc.word(CodeD, 10), quint16(0x0108));
    // The mirror holds the word as read; the written bit arrives with the next read.
    QCOMPARE(rig.d->dArea[10], quint16(0x0100));
    // -1: nothing left to send.
    QCOMPARE(rig.step(), -1);

    // Clearing it; a lost read reply sends the read again and patches from its answer.
    rig.plc.word(CodeD, 10) = 0xFFFF;
    w.value = hex("00");
    rig.d->AddListWriteVar(&w, 1);
    rig.plc.silent = true;
    QCOMPARE(rig.step(), 0);
    rig.plc.silent = false;
    QCOMPARE(rig.step(&sent), 1);
    // Bytes 11 and 12 are the command, 01 04, so the resend after the lost reply is again the
    // read.
    QCOMPARE(sent.mid(11, 2), hex("01 04"));
    QCOMPARE(rig.step(&sent), 1);
    // Clearing bit 3 of 0xFFFF gives 0xFFF7, sent as F7 FF.
    QCOMPARE(sent.right(2), hex("F7 FF"));
    QCOMPARE(rig.plc.word(CodeD, 10), quint16(0xFFF7));
}

// Four bits from D 10 bit 14 touch D 10 and D 11: both are read and written back, each
// bit patched; a value byte other than 0 or 1 leaves its bit.
void TestFx5uBin::dataRegisterBitsAcrossWords()
{
    Rig rig;
    rig.plc.word(CodeD, 10) = 0x8000;
    rig.plc.word(CodeD, 11) = 0x0006;
    RW_VAR w = rig.var(10, "10.14", 4);
    w.operation = 1;
    w.value = hex("01 00 01 07");
    rig.d->AddListWriteVar(&w, 1);
    QByteArray sent;
    QCOMPARE(rig.step(&sent), 1);
    // Four bits from 10.14 cover bits 14 and 15 of D10 and bits 0 and 1 of D11, so two words are
    // read.
    QCOMPARE(sent, hex("50 00 00 FF FF 03 00 0C 00 10 00 01 04 00 00 0A 00 00 A8 02 00"));
    QCOMPARE(rig.step(&sent), 1);
    // D10 0x8000 gets bit 14 set and bit 15 cleared, giving 0x4000. D11 0x0006 gets bit 0 set and
    // keeps bit 1, its byte 07 being neither 0 nor 1, giving 0x0007.
    QCOMPARE(sent, hex("50 00 00 FF FF 03 00 10 00 10 00 01 14 00 00 0A 00 00 A8 02 00 00 40 07 00"));
    QCOMPARE(rig.plc.word(CodeD, 10), quint16(0x4000));
    QCOMPARE(rig.plc.word(CodeD, 11), quint16(0x0007));

    // A write of more bits than 121 words hold builds nothing and is dropped.
    RW_VAR big = rig.var(10, "0.0", 16 * 121 + 1);
    big.operation = 1;
    big.value = QByteArray(big.length, '\x01');
    rig.d->AddListWriteVar(&big, 1);
    QCOMPARE(rig.step(), -1);
    QVERIFY(rig.d->writeList.isEmpty());
}

// No handshake and no sequence numbers: a failed request is sent again unchanged, given
// up with its error status, and the next request follows at once; a handshake asked for
// by the host changes nothing.
void TestFx5uBin::schedulerWithoutHandshake()
{
    Rig rig;
    QCOMPARE(rig.ci.handshakeNeeded, 0);
    rig.plc.word(CodeD, 5) = 0x1234;
    RW_VAR a = rig.var(11, "5", 1);
    RW_VAR b = rig.var(12, "6", 1);
    rig.d->AddListReadVar(&a);
    rig.d->AddListReadVar(&b);
    rig.plc.silent = true;
    QByteArray first, again;
    QCOMPARE(rig.step(&first), 0);
    QCOMPARE(rig.step(&again), 0);
    // The resend is the same bytes as the first request.
    QCOMPARE(again, first);
    QCOMPARE(rig.step(), 41);
    // The give-up raises linkError; the next good reply clears it.
    QCOMPARE(int(rig.d->linkError), 1);
    rig.plc.silent = false;
    rig.ci.handshakeNeeded = 1;
    QByteArray next;
    // After the give-up on D5, the R6 block follows at once. The driver neither acts on the host's
    // handshake flag nor resets it.
    QCOMPARE(rig.step(&next), 1);
    QCOMPARE(next.at(18), '\xAF');          // R 6, the next block
    QCOMPARE(rig.ci.handshakeNeeded, 1);
    QCOMPARE(rig.step(&next), 1);
    QCOMPARE(rig.mirror(11, "5", 1), hex("34 12"));
    QCOMPARE(int(rig.d->linkError), 0);

    // An error response has another length than the reply asked for: 70 + e.
    rig.plc.endCode = 0xC051;
    // With no resends, an error end code from the PLC ends the request at once with 71.
    rig.ci.retryLimit = 0;
    QCOMPARE(rig.step(), 71);
    rig.plc.endCode = 0;
    // A spoilt field: 10 + e.
    rig.plc.tamper = [](QByteArray& r) { r[3] = '\xFE'; };
    // A spoilt PC number ends it with 11.
    QCOMPARE(rig.step(), 11);
}

void TestFx5uBin::cyclicLists_data()
{
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<int>("frameLimit");
    // Blocks are (address, words); bit types give the address in bits of the block's first word.
    QTest::addColumn<Blocks>("expected");
    // Bit blocks hold half the frame limit in words: 8 gives 4 words. M5-7 and M20-23 lie in words
    // 0 and 1.
    QTest::newRow("M 5 and M 20 in one block of 64 bits")
        << QList<int>{2, 2} << QStringList{"5", "20"} << QList<int>{3, 4} << 8 << Blocks{{0, 2}};
    // Limit 4 gives 2 words, and M100's word starts at bit 96, too far from M0 to merge.
    QTest::newRow("M 0 and M 100 apart, 32 bits a block")
        << QList<int>{2, 2} << QStringList{"0", "100"} << QList<int>{1, 1} << 4 << Blocks{{0, 1}, {96, 1}};
    // M3-4 lie in the word M0's sixteen bits already cover.
    QTest::newRow("a variable covered by a block")
        << QList<int>{2, 2} << QStringList{"0", "3"} << QList<int>{16, 2} << 8 << Blocks{{0, 1}};
    // M5 for 64 bits touches five words; the four-word limit leaves the fifth at bit 64.
    QTest::newRow("bits from a word's middle never read past the block limit")
        << QList<int>{2} << QStringList{"5"} << QList<int>{64} << 8 << Blocks{{0, 4}, {64, 1}};
    // 5 halves to 2 whole words, so 48 bits split into 2 words and 1.
    QTest::newRow("odd frame limit: whole words within it")
        << QList<int>{2} << QStringList{"0"} << QList<int>{48} << 5 << Blocks{{0, 2}, {32, 1}};
    // Limit 1 still reads one word per block.
    QTest::newRow("frame limit 1: a word a block")
        << QList<int>{2} << QStringList{"8"} << QList<int>{16} << 1 << Blocks{{0, 1}, {16, 1}};
    // D bits use word addresses: 7.3-7.4 is D7, while 7.15 and 8.0 need D7 and D8.
    QTest::newRow("D bits 7.3, 2 bits: D 7") << QList<int>{10} << QStringList{"7.3"} << QList<int>{2} << 8
                                            << Blocks{{7, 1}};
    QTest::newRow("D bits 7.15, 2 bits: D 7 and 8") << QList<int>{10} << QStringList{"7.15"} << QList<int>{2} << 8
                                                   << Blocks{{7, 2}};
    // Words 10 and 12 merge across the gap word 11; 100 stays apart.
    QTest::newRow("words merge within the limit")
        << QList<int>{11, 11, 11} << QStringList{"10", "12", "100"} << QList<int>{1, 1, 1} << 32
        << Blocks{{10, 3}, {100, 1}};
    // Word blocks follow the limit but never exceed 960: 2000 words give 960, 960 and 80.
    QTest::newRow("words cut at 960 a frame") << QList<int>{12} << QStringList{"0"} << QList<int>{2000} << 1000
                                              << Blocks{{0, 960}, {960, 960}, {1920, 80}};
    QTest::newRow("lists in type order, each on its own")
        << QList<int>{16, 11, 10, 2, 0} << QStringList{"0", "0", "0.0", "0", "0"} << QList<int>(5, 1) << 8
        << Blocks{{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}};
    QTest::newRow("a count of 0 reads nothing") << QList<int>{2, 11} << QStringList{"3", "3"} << QList<int>{0, 0}
                                                << 8 << Blocks{};
    // F1020 for 100 bits stops at 1023, the area's end, in the word at bit 1008 (63 * 16).
    QTest::newRow("counts stop at the area's end") << QList<int>{4} << QStringList{"1020"} << QList<int>{100} << 8
                                                   << Blocks{{1008, 1}};
    QTest::newRow("type 17 is skipped") << QList<int>{17, 11} << QStringList{"0", "4"} << QList<int>{1, 1} << 8
                                        << Blocks{{4, 1}};
}

void TestFx5uBin::cyclicLists()
{
    QFETCH(QList<int>, types);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, counts);
    QFETCH(int, frameLimit);
    QFETCH(Blocks, expected);
    // The mirror is one for all stations: multi-station mode reads every variable once,
    // for the default station, merged as in single-station mode.
    for (int multi : {0, 1}) {
        Rig rig(frameLimit);
        rig.ci.multiStation = multi;
        HostVars hv;
        for (int i = 0; i < types.size(); ++i)
            hv.add(types[i], texts[i], counts[i], 9);
        QCOMPARE(rig.d->ReCreatReadVarList(&hv.list), expected.size());
        QCOMPARE(blocksOf(rig.d->readList), expected);
        QList<int> types;
        for (const RW_VAR& b : rig.d->readList) {
            // Every block still goes to the default station.
            QCOMPARE(b.station, rig.ci.defaultStation);
            types.append(b.regType);
        }
        if (QByteArray(QTest::currentDataTag()).startsWith("lists in type order"))
            QCOMPARE(types, (QList<int>{0, 2, 10, 11, 16}));
    }
}

// One-shot reads of bits: the words that hold them, in chunks of frameLimit words, chunk
// k at bit address + 16k words.
void TestFx5uBin::oneShotChunks()
{
    // One-shot chunks here hold two words, the frame limit itself.
    Rig rig(2);
    RW_VAR bits = rig.var(2, "5", 40, 1, 1);
    QCOMPARE(rig.d->AddListOnceReadVar(&bits, 0), 2);
    // M5 for 40 bits spans words 0 to 2: chunk 0 at bit 0, chunk 1 at 0 + 16 * 2 = 32.
    QCOMPARE(blocksOf(rig.d->onceList), (Blocks{{0, 2}, {32, 1}}));
    RW_VAR dbits = rig.var(10, "3.14", 4, 2, 2);
    QCOMPARE(rig.d->AddListOnceReadVar(&dbits, 0), 3);
    // Bits 3.14 to 4.1 need D3 and D4.
    QCOMPARE(blocksOf(rig.d->onceList.mid(2)), (Blocks{{3, 2}}));
    RW_VAR words = rig.var(13, "7", 5, 3, 3);
    QCOMPARE(rig.d->AddListOnceReadVar(&words, 0), 6);
    // Five words from 7 give 7-8, 9-10 and 11.
    QCOMPARE(blocksOf(rig.d->onceList.mid(3)), (Blocks{{7, 2}, {9, 2}, {11, 1}}));
    QCOMPARE(rig.d->AddListOnceReadVar(&words, 0), 6);      // queued already

    // Every chunk read ends in one callback (five one-shot reads in a row, then a turn).
    rig.plc.setBit(CodeM, 36, true);
    QList<int> statuses;
    while (!rig.d->onceList.isEmpty())
        statuses.append(rig.step());
    QCOMPARE(statuses, (QList<int>{1, 1, 1, 1, 1, -1, 1}));
    // One callback per variable, each with result 1, though six chunks were read.
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 1, 1, 1}, {77, 2, 2, 1}, {77, 3, 3, 1}}));
    // Only M36 was set in the PLC.
    QCOMPARE(rig.mirror(2, "35", 3), hex("00 01 00"));
}

void TestFx5uBin::hostWrites()
{
    Rig rig(4);
    rig.ci.writeMode = 2;
    // In write mode 2 the return is the write list's length: 3 after ten words at limit 4, then 5.
    QCOMPARE(rig.d->SetRegisterData("d", 11, "100", 0, QByteArray(20, '\x01'), 10, 0, 0), 3);
    QCOMPARE(blocksOf(rig.d->writeList), (Blocks{{100, 4}, {104, 4}, {108, 2}}));
    QCOMPARE(rig.d->SetRegisterData("x", 0, "0", 0, hex("01"), 1, 0, 0), 0);
    // Each Y point gets its own write, Y7 and Y8.
    QCOMPARE(rig.d->SetRegisterData("y", 1, "7", 0, hex("01 00"), 2, 0, 0), 5);
    QCOMPARE(blocksOf(rig.d->writeList.mid(3)), (Blocks{{7, 1}, {8, 1}}));
    // Type 17 and a count of 0 are refused with 0.
    QCOMPARE(rig.d->SetRegisterData("q", 17, "0", 0, hex("01 00"), 1, 0, 0), 0);
    QCOMPARE(rig.d->SetRegisterData("d", 11, "1", 0, hex("01 00"), 0, 0, 0), 0);

    // Word writes hold at most 121 words.
    Rig big(200);
    big.ci.writeMode = 2;
    // The limit is 200, yet word writes stop at 121 words: 300 give 121, 121 and 58.
    QCOMPARE(big.d->SetRegisterData("r", 12, "0", 0, QByteArray(600, '\x02'), 300, 0, 0), 3);
    QCOMPARE(blocksOf(big.d->writeList), (Blocks{{0, 121}, {121, 121}, {242, 58}}));

    // Every write reaches the PLC; the mirror follows the writes the driver sends.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(rig.step(), 1);
    // D109 was filled from bytes of 01, giving 0x0101.
    QCOMPARE(rig.plc.word(CodeD, 109), quint16(0x0101));
    QVERIFY(rig.plc.bit(CodeY, 7));
    QVERIFY(!rig.plc.bit(CodeY, 8));
    QCOMPARE(rig.mirror(1, "7", 2), hex("01 00"));
    QCOMPARE(rig.mirror(11, "108", 2), hex("01 01 01 01"));

    // Writing X reaches no frame but the mirror, while the link is up; a D bit only the PLC.
    RW_VAR x = rig.var(0, "3", 1);
    x.value = hex("01");
    // X builds no frame, yet the mirror already shows the value.
    QCOMPARE(rig.build(x, true).frameLength, 0);
    QCOMPARE(rig.mirror(0, "3", 1), hex("01"));
    RW_VAR dbit = rig.var(10, "2.1", 1);
    dbit.value = hex("01");
    rig.build(dbit, true);
    // The D-bit write leaves two requests queued, while the mirror bit stays 0.
    QCOMPARE(rig.d->requestQueue.size(), 2);
    QCOMPARE(rig.mirror(10, "2.1", 1), hex("00"));
}

// Reply bytes carry two points each, the first in the high nibble.
void TestFx5uBin::pointNibbles()
{
    Rig rig;
    RW_VAR m = rig.var(2, "16", 1);
    rig.d->AddListReadVar(&m);
    // Bytes 10 00 11 00 00 00 00 01 set points 16, 20, 21 and 31. Word M16's two mArea bytes
    // become 0x31 and 0x80.
    rig.responder = [](const QByteArray&) { return replyWith(hex("10 00 11 00 00 00 00 01")); };
    QCOMPARE(rig.step(), 1);
    QCOMPARE(int(rig.d->mArea[2]), 0x31);
    QCOMPARE(int(rig.d->mArea[3]), 0x80);

    RW_VAR m32 = rig.var(2, "32", 1);
    rig.d->readList = {m32};
    // 10 01 sets points 32 and 35.
    rig.responder = [](const QByteArray&) { return replyWith(hex("10 01 00 00 00 00 00 00")); };
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(2, "32", 4), hex("01 00 00 01"));

    // Against the fake PLC: what it holds comes back point for point.
    rig.responder = [&rig](const QByteArray& f) { return rig.plc.respond(f); };
    for (int b : {48, 50, 63, 64})
        rig.plc.setBit(CodeM, b, true);
    RW_VAR two = rig.var(2, "48", 2);
    rig.d->readList = {two};
    QCOMPARE(rig.step(), 1);
    // M47, from the earlier read of M32-47, is 0; 48, 50, 63 and 64 come back set.
    QCOMPARE(rig.mirror(2, "47", 19), hex("00 01 00 01") + QByteArray(12, '\0') + hex("01 01 00"));
}

void TestFx5uBin::mirrorRoundTrips_data()
{
    QTest::addColumn<int>("regType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("readBack");
    QTest::newRow("X bits") << 0 << "7" << 3 << hex("01 00 01") << hex("01 00 01");
    // A byte of 02 clears its bit.
    QTest::newRow("bits: 1 sets, other values clear") << 2 << "100" << 3 << hex("01 02 01") << hex("01 00 01");
    QTest::newRow("B bits") << 9 << "7FF" << 1 << hex("01") << hex("01");
    QTest::newRow("D bits") << 10 << "3.14" << 4 << hex("01 01 01 00") << hex("01 01 01 00");
    QTest::newRow("D words") << 11 << "7999" << 1 << hex("34 12") << hex("34 12");
    QTest::newRow("W words") << 16 << "1FE" << 2 << hex("01 02 03 04") << hex("01 02 03 04");
    // W 1FF is the last W word, so the second word is dropped.
    QTest::newRow("stops at the area's end") << 16 << "1FF" << 2 << hex("01 02 03 04") << hex("01 02");
}

// The mirror is one for all stations: a value written for one station is read for any.
void TestFx5uBin::mirrorRoundTrips()
{
    QFETCH(int, regType);
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, readBack);
    for (int multi : {0, 1}) {
        Rig rig;
        rig.ci.multiStation = multi;
        // The value is written for station 5 and read for station 9, in both modes.
        QCOMPARE(rig.d->SetRegisterData("v", regType, text, 5, value, count, 0, 0), 1);
        QCOMPARE(rig.mirror(regType, text, count, 9), readBack);
    }
    // D bits are bits of the D words.
    Rig rig;
    // D3 = 0xC000 and D4 = 0x0003 give bits 3.14, 3.15, 4.0 and 4.1.
    rig.d->SetRegisterData("w", 11, "3", 0, hex("00 C0 03 00"), 2, 0, 0);
    QCOMPARE(rig.mirror(10, "3.14", 4), hex("01 01 01 01"));
}

// Reply stores and host accesses near an area's end touch nothing beyond it.
void TestFx5uBin::mirrorStaysInsideItsAreas()
{
    Rig rig;
    RW_VAR d = rig.var(11, "7999", 2);
    rig.d->AddListReadVar(&d);
    rig.responder = [](const QByteArray&) { return replyWith(hex("11 11 22 22")); };
    QCOMPARE(rig.step(), 1);
    // 7999 is the last D word. 7998 reads 0, 7999 reads 0x1111, and nothing beyond is stored or
    // returned.
    QCOMPARE(rig.mirror(11, "7998", 3), hex("00 00 11 11"));
    RW_VAR f = rig.var(4, "1008", 2);        // the last word of F bits and one beyond
    rig.d->readList = {f};
    // Sixteen bytes of 0x11 are 32 points all set, but only the 16 of word 1008 are stored.
    rig.responder = [](const QByteArray&) { return replyWith(QByteArray(16, '\x11')); };
    QCOMPARE(rig.step(), 1);
    QCOMPARE(rig.mirror(4, "1008", 20), QByteArray(16, '\x01'));
    // F1024 is past the area, so 0 is returned with or without a buffer.
    QCOMPARE(rig.d->GetRegisterData(0, 4, "1024", 0, nullptr, 1), 0);
    QByteArray out;
    QCOMPARE(rig.d->GetRegisterData(0, 4, "1024", 0, &out, 1), 0);
    // Only F1023 takes a value.
    QCOMPARE(rig.d->SetRegisterData("f", 4, "1023", 0, hex("01 01"), 2, 0, 0), 1);
    QCOMPARE(rig.mirror(4, "1023", 2), hex("01"));
}

// A failed one-shot read split into chunks reports result 2 once; its other chunks and
// the pending writes are dropped.
void TestFx5uBin::failedOneShotReportsOnce()
{
    // With frame limit 1 and no resends, three words become three chunks.
    Rig rig(1, 0);
    RW_VAR once = rig.var(11, "0", 3, 5, 50);
    QCOMPARE(rig.d->AddListOnceReadVar(&once, 0), 3);
    RW_VAR w = rig.var(11, "9", 1);
    w.operation = 1;
    w.value = hex("01 00");
    rig.d->writeBurst = 5;
    rig.d->AddListWriteVar(&w, 1);
    rig.plc.silent = true;
    // The first silent chunk ends the one-shot and drops the queued write as well.
    QCOMPARE(rig.step(), 46);
    QCOMPARE(g_calls, (QList<CallbackCall>{{77, 5, 50, 2}}));
    QVERIFY(rig.d->onceList.isEmpty());
    QVERIFY(rig.d->writeList.isEmpty());
}

// Pass-through frames: a read expects the reply of a direct read and stores it when its
// aux0 is -1; a write expects the 11-byte answer.
void TestFx5uBin::passThrough()
{
    Rig rig;
    rig.ci.passThrough = 1;
    RW_VAR bits = rig.var(2, "32", 1);
    bits.link = 2;
    // aux0 of -1 makes this pass-through read store its data.
    bits.aux0 = -1;
    rig.d->AddListReadVar(&bits);
    Protocol* p = rig.d->ComCommunication();
    QCOMPARE(p->frame.size(), 22);
    // 11 header bytes plus 8 for one word read as 16 points.
    QCOMPARE(p->replyLength, 19);
    QCOMPARE(p->replyHeaderLength, 11);
    QCOMPARE(p->replyDataLength, 8);
    QByteArray reply = replyWith(hex("10 00 00 00 00 00 00 00"));
    QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 1);
    // 0x10 sets M32 and clears M33.
    QCOMPARE(rig.mirror(2, "32", 2), hex("01 00"));

    RW_VAR words = rig.var(11, "4", 2);
    words.link = 2;
    rig.d->readList = {words};
    p = rig.d->ComCommunication();
    // 11 + 4 for two words.
    QCOMPARE(p->replyLength, 15);
    reply = replyWith(hex("01 00 02 00"));
    // Without aux0 -1 the reply passes with 100 and is not stored.
    QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 100);
    QCOMPARE(rig.mirror(11, "4", 1), hex("00 00"));
    reply = replyWith(hex("01 00 02"));
    rig.ci.retryLimit = 0;
    rig.d->ComCommunication();
    // Three data bytes are the wrong length; with no resends the status is 171 at once.
    QCOMPARE(rig.d->DataCom(&reply, int(reply.size()))->status, 171);

    RW_VAR w = rig.var(11, "4", 1);
    w.operation = 1;
    w.link = 2;
    w.value = hex("05 00");
    rig.d->AddListWriteVar(&w, 1);
    p = rig.d->ComCommunication();
    // A write expects the 11-byte acknowledgement, and the mirror takes the value when it is
    // queued.
    QCOMPARE(p->replyLength, 11);
    QCOMPARE(rig.mirror(11, "4", 1), hex("05 00"));
}

QTEST_APPLESS_MAIN(TestFx5uBin)
#include "tst_fx5ubin.moc"
