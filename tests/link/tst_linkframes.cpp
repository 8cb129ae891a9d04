// Frames of the PC-PLC link against vectors encoded independently (data/make_frame_vectors.py),
// the answer readers on good and broken answers, the part tables and the link settings.
#include <QtTest>

#include "link/LinkGlobals.h"
#include "link/PlcFrames.h"
#include "link/ProjectCrc.h"
#include "link/SerialPortIo.h"
#include "link/UpDownComm.h"
#include "link/UsbTransport.h"
#include "linktest_ops.h"

#include <functional>

namespace {

// Shorthand for building byte strings from hex text.
QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

// Reads "name hex" lines from the source tree given by LADDER_SOURCE_DIR and skips every line that
// does not split into exactly two fields. A missing file yields an empty map, which builders_data
// catches through its size check.
QMap<QString, QByteArray> loadVectors()
{
    QMap<QString, QByteArray> v;
    QFile f(qEnvironmentVariable("LADDER_SOURCE_DIR") + "/tests/link/data/frame_vectors.txt");
    if (!f.open(QIODevice::ReadOnly))
        return v;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        if (parts.size() == 2)
            v.insert(QString::fromLatin1(parts[0]), QByteArray::fromHex(parts[1]));
    }
    return v;
}

// Orders the CRC low byte first, the order in which frames carry it.
QByteArray crcBytes(quint16 c) { return QByteArray().append(char(c & 0xFF)).append(char(c >> 8)); }

} // namespace

class TestLinkFrames : public QObject
{
    Q_OBJECT
private slots:
    void builders_data();
    void builders();
    void noFrame_data();
    void noFrame();
    void crcEdges();
    void probeAndWordAnswers();
    void passwordAnswers_data();
    void passwordAnswers();
    void transferAnswers();
    void blockAnswers_data();
    void blockAnswers();
    void uploadAnswers();
    void versionTexts_data();
    void versionTexts();
    void registerAnswers_data();
    void registerAnswers();
    void partTables();
    void linkSettingsAtStart();
    void serialDeviceNames();
    void projectCrcOfImage();
};

void TestLinkFrames::builders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("built");
    const QMap<QString, QByteArray> v = loadVectors();
    // Guards against a missing or truncated vector file before 42 rows are compared against it.
    QVERIFY2(v.size() > 40, "data/frame_vectors.txt not found or short");
    // Bit 3 of D5 tests the bit-of-a-word form of the group write.
    stGraphIOElemVar bit = op(REG_D, 5, 2, {1, 0});
    bit.nBit = 3;
    stGraphIOElemVar kn = knOp(REG_M, 10, 8);
    kn.vecValue = {0x00, 0xFF};
    stGraphIOElemVar idx = op(REG_D, 7, 2, {0x00, 0x09});
    // Indexing by V2 tests the index fields of the group write.
    idx.eIndexType = REG_V;
    idx.nIndexNo = 2;
    // The register builders fill this out-parameter; these rows do not check its value.
    int expected = 0;
    // Frames are built here in the data function, and each row carries its own name so that a
    // vector missing from the file fails only that row.
    const QVector<QPair<QString, QByteArray>> rows = {
        {"crc_123456789", crcBytes(crc16Modbus(QByteArray("123456789")))},
        {"probe", stationProbeFrame()},
        {"identity", identityRequestFrame()},
        {"word_STOP", wordCommandFrame("STOP")},
        {"word_WORK", wordCommandFrame("WORK")},
        {"word_DOWN", wordCommandFrame("DOWN")},
        {"word_NEWD", wordCommandFrame("NEWD")},
        {"word_UPUP", wordCommandFrame("UPUP")},
        {"force_cancel_X_all", forceCancelFrame(op(REG_X, 0xFF, 1))},
        {"force_cancel_Y5", forceCancelFrame(op(REG_Y, 5, 1))},
        {"password_F9_1234", passwordFrame(0xF9, "1234")},
        {"password_F8_255", passwordFrame(0xF8, QByteArray(255, 'p'))},
        {"download_start_7B_100", downloadStartFrame(1, 0x7B, 100)},
        {"download_start_st3_82_70000", downloadStartFrame(3, 0x82, 70000)},
        {"data_block_AABBCC", dataBlockFrame(1, 0x7B, hex("AABBCC"))},
        {"data_block_64", [] { QByteArray p; for (int i = 0; i < 64; ++i) p.append(char(i)); return dataBlockFrame(1, 0x7C, p); }()},
        {"end_block_7B", endBlockFrame(1, 0x7B)},
        {"upload_start_76", uploadStartFrame(1, 0x76)},
        {"upload_next_76", uploadRequestFrame(1, 0x76, UploadRequest::NextBlock)},
        {"upload_again_76", uploadRequestFrame(1, 0x76, UploadRequest::SameBlock)},
        {"upload_end_76", uploadRequestFrame(1, 0x76, UploadRequest::EndBlock)},
        {"module_data_0D", uploadRequestFrame(1, 0x0D, UploadRequest::ModuleData)},
        {"version_query", versionQueryFrame(1)},
        {"run_state", runStateFrame(1)},
        {"register_read_D100", registerReadFrame(1, op(REG_D, 100), &expected)},
        {"register_read_D10_w4", registerReadFrame(1, op(REG_D, 10, 4), &expected)},
        {"register_read_X0", registerReadFrame(1, op(REG_X, 0, 1), &expected)},
        {"register_read_CV200", registerReadFrame(1, op(REG_CV, 200, 2), &expected)},
        {"register_write_M5_on", registerWriteFrame(1, op(REG_M, 5, 1, {1}), &expected)},
        {"register_write_D100", registerWriteFrame(1, op(REG_D, 100, 2, {0x12, 0x34}), &expected)},
        {"register_write_D10_w4", registerWriteFrame(1, op(REG_D, 10, 4, {1, 2, 3, 4}), &expected)},
        {"register_write_CV200", registerWriteFrame(1, op(REG_CV, 200, 4, {1, 2, 3, 4}), &expected)},
        {"register_write_Y7", registerWriteFrame(1, op(REG_Y, 7, 1, {1}), &expected)},
        {"group_write_D0", groupWriteFrame(1, op(REG_D, 0, 2, {0x12, 0x34}))},
        {"group_write_D20_w4", groupWriteFrame(1, op(REG_D, 20, 4, {1, 2, 3, 4}))},
        {"group_write_D5_bit3", groupWriteFrame(1, bit)},
        {"group_write_K8M10", groupWriteFrame(1, kn)},
        {"group_write_CV201", groupWriteFrame(1, op(REG_CV, 201, 4, {0, 1, 0, 2}))},
        {"group_write_M3", groupWriteFrame(1, op(REG_M, 3, 1, {1}))},
        {"group_write_D7_indexV2", groupWriteFrame(1, idx)},
        {"wrapped_group_write_D0", wrapUsbFrame(groupWriteFrame(1, op(REG_D, 0, 2, {0x12, 0x34})), 3)},
        {"usb_identity_header", usbIdentityHeaderFrame()},
    };
    for (const auto &row : rows)
        QTest::newRow(qPrintable(row.first)) << row.first << row.second;
}

void TestLinkFrames::builders()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, built);
    const QMap<QString, QByteArray> v = loadVectors();
    QVERIFY2(v.contains(name), qPrintable(name));
    // Spaced hex makes a mismatch readable byte by byte.
    QCOMPARE(built.toHex(' '), v.value(name).toHex(' '));
}

void TestLinkFrames::noFrame_data()
{
    QTest::addColumn<QByteArray>("frame");
    // Each row expects the builder to return an empty frame for input it refuses: words that are
    // not four letters, M in a force cancel, passwords of 0 or 256 bytes, a constant, a byte count
    // that fits no width, width 3, no kind, and Kn over a word kind.
    int expected = 0;
    QTest::newRow("word of three letters") << wordCommandFrame("RUN");
    QTest::newRow("word of five letters") << wordCommandFrame("START");
    QTest::newRow("force cancel of M") << forceCancelFrame(op(REG_M, 1, 1));
    QTest::newRow("empty password") << passwordFrame(0xF9, QByteArray());
    QTest::newRow("password of 256 bytes") << passwordFrame(0xF9, QByteArray(256, 'x'));
    QTest::newRow("register read of a constant") << registerReadFrame(1, op(REG_K, 5), &expected);
    QTest::newRow("register write of 3 value bytes") << registerWriteFrame(1, op(REG_D, 1, 2, {1, 2, 3}), &expected);
    QTest::newRow("group write of width 3") << groupWriteFrame(1, op(REG_D, 1, 3, {1, 2, 3}));
    QTest::newRow("group write of no kind") << groupWriteFrame(1, op(REG_NONE, 0));
    QTest::newRow("Kn group of a word kind") << groupWriteFrame(1, knOp(REG_D, 0, 4));
}

void TestLinkFrames::noFrame()
{
    QFETCH(QByteArray, frame);
    QVERIFY(frame.isEmpty());
}

void TestLinkFrames::crcEdges()
{
    // CRC-16/Modbus starts at 0xFFFF, so the empty input returns the initial value unchanged.
    QCOMPARE(crc16Modbus(QByteArray()), quint16(0xFFFF));
    QVERIFY(!checkFrameCrc(QByteArray()));
    QVERIFY(!checkFrameCrc(hex("FF")));
    // "FFFF" passes because its body is empty and its CRC, 0xFFFF, is stored as FF FF. "FFFE"
    // fails, and a single byte cannot hold a CRC at all.
    QVERIFY(checkFrameCrc(hex("FFFF")));
    QVERIFY(!checkFrameCrc(hex("FFFE")));
    QVERIFY(checkFrameCrc(runStateFrame(1)));
    QVERIFY(answerCrcOk(runStateFrame(1)));
    QVERIFY(!answerCrcOk(QByteArray()));
    QByteArray broken = runStateFrame(1);
    // Flipping one bit of a byte covered by the CRC must make the check fail.
    broken[2] = char(broken[2] ^ 1);
    QVERIFY(!checkFrameCrc(broken));
    // A data block of 64 payload bytes carries its whole length 70; the end block is 6 long.
    const QByteArray block = dataBlockFrame(1, 0x7B, QByteArray(64, 'a'));
    QCOMPARE(block.size(), 70);
    // Bytes 2..3 carry 0x0046 = 70 little-endian, the whole frame length: 64 payload bytes plus 6.
    QCOMPARE(block.mid(2, 2), hex("4600"));
    QCOMPARE(endBlockFrame(1, 0x7B).size(), 6);
    // Type codes: CV199 and CV200 differ; a bit of a word has its own code in writes only.
    QCOMPARE(groupTypeCode(op(REG_CV, 199), false), 0x11);
    QCOMPARE(groupTypeCode(op(REG_CV, 200, 4), false), 0x13);
    stGraphIOElemVar tv = op(REG_TV, 3);
    tv.nBit = 2;
    QCOMPARE(groupTypeCode(tv, true), 0x1C);
    QCOMPARE(groupTypeCode(tv, false), 0x12);
    QCOMPARE(groupTypeCode(knOp(REG_T, 0, 4), false), 0x25);
}

void TestLinkFrames::probeAndWordAnswers()
{
    // The answer must be exactly 9 bytes and start with 06. Firmware 0x1048 and model 0x0103 are
    // read little-endian from 48 10 and 03 01.
    const ProbeAnswer p = readProbeAnswer(hex("060501000048100301"));
    QVERIFY(p.ok);
    QCOMPARE(p.station, quint8(5));
    QVERIFY(p.uploadPassword);
    QVERIFY(!p.downloadPassword);
    QCOMPARE(p.firmware, quint16(0x1048));
    QCOMPARE(p.model, quint16(0x0103));
    QVERIFY(!readProbeAnswer(hex("0605010000481003")).ok);     // 8 bytes
    QVERIFY(!readProbeAnswer(hex("06050100004810030100")).ok); // 10 bytes
    QVERIFY(!readProbeAnswer(hex("150501000048100301")).ok);

    quint8 station = 0;
    // Lead 06 means accepted and 07 refused. The station is taken from the second byte even on a
    // refusal, while another lead or a one-byte answer gives None.
    QCOMPARE(readWordAnswer(hex("0607"), &station), WordAnswer::Accepted);
    QCOMPARE(station, quint8(7));
    QCOMPARE(readWordAnswer(hex("0709"), &station), WordAnswer::Refused);
    QCOMPARE(station, quint8(9));
    QCOMPARE(readWordAnswer(hex("1509"), &station), WordAnswer::None);
    QCOMPARE(readWordAnswer(hex("06"), &station), WordAnswer::None);

    QByteArray code;
    // Four code bytes plus a valid CRC are accepted even with 26 trailing zero bytes; a bad CRC or
    // too few bytes is refused.
    QVERIFY(readIdentityAnswer(withCrc(hex("12345678")), &code));
    QCOMPARE(code, hex("12345678"));
    QVERIFY(readIdentityAnswer(withCrc(hex("12345678")) + QByteArray(26, '\0'), &code));
    QVERIFY(!readIdentityAnswer(hex("123456780000"), &code));
    QVERIFY(!readIdentityAnswer(hex("1234"), &code));
}

void TestLinkFrames::passwordAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("result");
    // A three-byte 06 00 answer gives 1 or 0 from its last byte; every other shape or value gives
    // -1.
    QTest::newRow("right") << hex("060001") << 1;
    QTest::newRow("wrong") << hex("060000") << 0;
    QTest::newRow("other result") << hex("060002") << -1;
    QTest::newRow("other lead") << hex("070001") << -1;
    QTest::newRow("short") << hex("0600") << -1;
    QTest::newRow("long") << hex("06000100") << -1;
}

void TestLinkFrames::passwordAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, result);
    QCOMPARE(readPasswordAnswer(answer), result);
}

void TestLinkFrames::transferAnswers()
{
    // For request code 7B, answers carrying 7A, 7B or 75 are all accepted. The station must match
    // and the CRC must hold.
    QVERIFY(transferAnswerOk(withCrc(hex("017A000006")), 1, 0x7B));
    QVERIFY(transferAnswerOk(withCrc(hex("017B000006")), 1, 0x7B));
    QVERIFY(transferAnswerOk(withCrc(hex("0175000006")), 1, 0x7B));
    QVERIFY(!transferAnswerOk(withCrc(hex("027A000006")), 1, 0x7B)); // station
    QVERIFY(!transferAnswerOk(withCrc(hex("017C000006")), 1, 0x7B)); // code
    QVERIFY(!transferAnswerOk(hex("017A0000060000"), 1, 0x7B));     // CRC
    // The reader returns byte 4 of the answer, or -1 when the answer is too short to hold it.
    QCOMPARE(readDownloadStartAnswer(withCrc(hex("017A000016"))), 0x16);
    QCOMPARE(readDownloadStartAnswer(withCrc(hex("017A00"))), -1); // 5 bytes
}

void TestLinkFrames::blockAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("kind");
    // Bytes 2..3 of 0000 with status 06 or 16 give accepted or repeat; FFFF marks the part
    // complete.
    QTest::newRow("accepted") << withCrc(hex("017B000006")) << int(BlockAnswer::Accepted);
    QTest::newRow("same block again") << withCrc(hex("017B000016")) << int(BlockAnswer::SameBlockAgain);
    QTest::newRow("end acknowledged") << withCrc(hex("017BFFFF16")) << int(BlockAnswer::PartComplete);
    QTest::newRow("bad CRC") << hex("017B0000060000") << int(BlockAnswer::Invalid);
    QTest::newRow("five bytes") << withCrc(hex("017B00")) << int(BlockAnswer::Invalid);
}

void TestLinkFrames::blockAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, kind);
    QCOMPARE(int(readBlockAnswer(answer)), kind);
}

void TestLinkFrames::uploadAnswers()
{
    quint32 length = 0;
    // The length is read little-endian from bytes 2..5: 10 27 00 00 = 0x2710 = 10000. Start
    // answers must carry 75, not 76.
    QVERIFY(readUploadStartAnswer(withCrc(hex("0175000010270000")), &length));
    QCOMPARE(length, quint32(10000));
    QVERIFY(readUploadStartAnswer(withCrc(hex("0175")), &length)); // missing bytes count 0
    QCOMPARE(length, quint32(0));
    QVERIFY(!readUploadStartAnswer(withCrc(hex("0176000010270000")), &length));

    QByteArray data("ab");
    // The payload bytes after the 4-byte header are appended to what is already in data.
    QCOMPARE(readUploadBlock(withCrc(hex("01760900AABBCC")), &data, 100), UploadBlock::Data);
    QCOMPARE(data, QByteArray("ab") + hex("AABBCC"));
    QCOMPARE(readUploadBlock(withCrc(hex("0176FFFF")), &data, 100), UploadBlock::End);
    QCOMPARE(readUploadBlock(withCrc(hex("017B0900AABBCC")), &data, 100), UploadBlock::Bad); // a download code
    // data already holds 5 bytes, and 3 more would make 8, past the limit of 6. The block is
    // refused and data stays at 5.
    QCOMPARE(readUploadBlock(withCrc(hex("01760900AABBCC")), &data, 6), UploadBlock::Bad);   // past the length
    QCOMPARE(data.size(), 5);
    // A frame with no payload bytes after its header is still Data but appends nothing.
    QCOMPARE(readUploadBlock(withCrc(hex("017606")), &data, 100), UploadBlock::Data); // adds nothing
    QCOMPARE(data.size(), 5);
}

void TestLinkFrames::versionTexts_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("build");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.0.12") << 1 << 0 << 12 << "1.0.12";
    QTest::newRow("3.1.20") << 3 << 1 << 20 << "3.1.20";
    // Majors up to 130 print as decimal major.minor.build.
    QTest::newRow("major 130") << 130 << 2 << 7 << "130.2.7";
    // Majors 0 and 131 print "2.0." followed by the build in lower-case hex: 0x1A becomes 1a and
    // 0x1048 becomes 1048. The minor does not appear.
    QTest::newRow("major 0") << 0 << 5 << 0x1A << "2.0.1a";
    QTest::newRow("major 131") << 131 << 5 << 0x1048 << "2.0.1048";
}

void TestLinkFrames::versionTexts()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, build);
    QFETCH(QString, text);
    QCOMPARE(firmwareVersionText(quint16(major), quint16(minor), quint16(build)), text);
    QByteArray answer = hex("01FE000803");
    // Unlike most fields here, the three version numbers are written high byte first.
    for (int v : {major, minor, build})
        answer.append(char(v >> 8)).append(char(v & 0xFF));
    QString read;
    QVERIFY(readVersionAnswer(withCrc(answer), &read));
    QCOMPARE(read, text);
    // One extra byte after the CRC makes the answer invalid.
    QVERIFY(!readVersionAnswer(withCrc(answer + "x"), &read));
}

void TestLinkFrames::registerAnswers_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("readOk");
    QTest::addColumn<bool>("writeOk");
    // fromHex skips the blanks, so spaced hex is allowed. A read needs its byte count to match the
    // bytes present, which is why 04 with only two bytes fails.
    QTest::newRow("word read") << withCrc(hex("01030212 34")) << true << true;
    QTest::newRow("count too large") << withCrc(hex("0103041234")) << false << false;
    QTest::newRow("bit read") << withCrc(hex("01010101")) << true << true;
    // Write echoes, the status ack and the two-byte ack count as write answers only. Function 0x83
    // is a Modbus exception reply and fails both readers.
    QTest::newRow("write echo 6") << withCrc(hex("01069CA41234")) << false << true;
    QTest::newRow("write echo 0x10") << withCrc(hex("01109C4A0002")) << false << true;
    QTest::newRow("status ack") << hex("01FF20") << false << true;
    QTest::newRow("two-byte ack") << hex("0601") << false << true;
    QTest::newRow("exception") << withCrc(hex("018302")) << false << false;
    QTest::newRow("bad CRC") << hex("0106 9CA4 1234 0000") << false << false;
}

void TestLinkFrames::registerAnswers()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, readOk);
    QFETCH(bool, writeOk);
    QVector<quint8> data;
    QCOMPARE(readRegisterAnswer(answer, &data), readOk);
    QCOMPARE(registerWriteAnswerOk(answer), writeOk);
    bool running = false;
    // The station must match; data byte 01 reads as running and 02 as stopped.
    QVERIFY(readRunStateAnswer(withCrc(hex("01010101")), 1, &running));
    QVERIFY(running);
    QVERIFY(readRunStateAnswer(withCrc(hex("01010102")), 1, &running));
    QVERIFY(!running);
    QVERIFY(!readRunStateAnswer(withCrc(hex("02010101")), 1, &running));
}

void TestLinkFrames::partTables()
{
    // The part tables are static and shared by every test, so this slot restores any entry it
    // changes.
    UpDownComm::initDownloadPartNames();
    QCOMPARE(UpDownComm::partNames.size(), 15);
    QCOMPARE(UpDownComm::downloadErrors.size(), 5);
    QCOMPARE(UpDownComm::partMinFirmware.size(), 15);
    QCOMPARE(UpDownComm::partNames.value(0x7B), QStringLiteral("梯形图程序"));
    QCOMPARE(UpDownComm::partNames.value(0x80), QStringLiteral("Modbus表格"));
    QCOMPARE(UpDownComm::partNames.value(0x74), QStringLiteral("导入文件"));
    QCOMPARE(UpDownComm::downloadErrors.value(0x18), QStringLiteral("下载失败,与梯形图区总大小超出限制"));
    QCOMPARE(UpDownComm::partMinFirmware.value(0x86), 0x965u);
    QCOMPARE(UpDownComm::partMinFirmware.value(0x73), 0x965u);
    QCOMPARE(UpDownComm::partMinFirmware.value(0x87), 0x1016u);
    // 0x7B is present with the value 0, so the default 99 is not returned.
    QCOMPARE(UpDownComm::partMinFirmware.value(0x7B, 99), 0u);
    QVERIFY(UpDownComm::partNames.value(0x81).isEmpty());
    UpDownComm::partNames[0x7B] = QStringLiteral("x");
    // Entries that already exist are kept, so an edited name survives a second call.
    UpDownComm::initDownloadPartNames(); // a second call changes nothing
    QCOMPARE(UpDownComm::partNames.value(0x7B), QStringLiteral("x"));
    UpDownComm::partNames[0x7B] = QStringLiteral("梯形图程序");
}

void TestLinkFrames::linkSettingsAtStart()
{
    // Checks the globals at their initial values; the slots that run before this one do not change
    // them.
    QCOMPARE(g_linkType, quint16(LINK_USB));
    QCOMPARE(serialSettings(), SerialSettings());
    QVERIFY(!g_serialAutoDetect);
    QCOMPARE(plcFirmwareVersion(), 0u);
    QVERIFY(!g_transferMode);
    // Port indices count from 0, so index 9 names COM10.
    QCOMPARE(serialPortName(0), QStringLiteral("COM1"));
    QCOMPARE(serialPortName(9), QStringLiteral("COM10"));
}

void TestLinkFrames::serialDeviceNames()
{
    // Without the mapping variable, COMn maps to /dev/ttyS(n-1) and any name that is not a COM
    // port maps to nothing.
    qunsetenv(kSerialMapVariable);
    QCOMPARE(serialDevicePath("COM1"), QStringLiteral("/dev/ttyS0"));
    QCOMPARE(serialDevicePath("COM10"), QStringLiteral("/dev/ttyS9"));
    QVERIFY(serialDevicePath("LPT1").isEmpty());
    // Entries are "name=path" separated by ';'. "*=" maps every other name to empty, which is why
    // COM1 no longer resolves.
    qputenv(kSerialMapVariable, "COM2=/tmp/a;*=");
    QCOMPARE(serialDevicePath("COM2"), QStringLiteral("/tmp/a"));
    QVERIFY(serialDevicePath("COM1").isEmpty());
    setSerialDeviceMapping("COM1", "/tmp/b");
    // A mapping set in code takes precedence, and names are matched regardless of case.
    QCOMPARE(serialDevicePath("com1"), QStringLiteral("/tmp/b"));
    // Both the code mapping and the variable are cleared so that later slots see the defaults.
    clearSerialDeviceMappings();
    qunsetenv(kSerialMapVariable);
    // A name that maps to nothing does not open.
    setSerialDeviceMapping("COM3", QString());
    QVERIFY(!createSerialPort("COM3")->open());
    clearSerialDeviceMappings();
}

void TestLinkFrames::projectCrcOfImage()
{
    // Given an empty buffer, projectCrc writes the serialized global image into it and returns the
    // CRC of those bytes. A buffer that already holds bytes is hashed as it is and left unchanged.
    QByteArray image;
    const quint16 crc = projectCrc(image);
    QVERIFY(!image.isEmpty());
    QCOMPARE(image.left(4), QByteArray("\0\0\0\0", 4)); // the magic of an image never built
    QCOMPARE(crc, crc16Modbus(image));
    QByteArray given("abc");
    QCOMPARE(projectCrc(given), crc16Modbus(QByteArray("abc")));
    QCOMPARE(given, QByteArray("abc"));
}

QTEST_GUILESS_MAIN(TestLinkFrames)
#include "tst_linkframes.moc"
