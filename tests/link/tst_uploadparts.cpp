// Uploaded parts read back into the project: each decoder on its builder's bytes, empty parts,
// the edges of the part layouts, parts cut at every byte and damaged counts, and a download
// list sent to the PLC simulator and uploaded again through the link threads.
#include <QtEndian>
#include <QtTest>

#include "LinkTestHelpers.h"
#include "SimSerialPort.h"
#include "SimUsbDevice.h"
#include "TransferFixture.h"
#include "common/AddrCheckBinder.h"
#include "common/Clock.h"
#include "common/PlcSettingsStream.h"
#include "link/CreateDownloadFile.h"
#include "link/DownloadList.h"
#include "link/KelVoidUsb.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "link/SerialPortIo.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/ZelPLCLadder.h"
#include "link/UploadDecoders.h"
#include "motion/PulseTableForms.h"

#include <functional>

using namespace transfer_fixture;

Q_DECLARE_METATYPE(ProgramComments)

namespace {

// Upload codes paired by position with the download codes in partsCutAtEveryByte and in the
// download list of roundTripThroughSimulator, so index p maps a builder to its decoder: 0x7B to
// 0x76, 0x7F to 0x80, 0x86 to 0x73, 0x87 to 0x74, 0x7E to 0x79, 0x7C to 0x77 and 0x7D to 0x78.
// These are the same pairs as in decodersReadTheirBuilders_data.
const QList<quint8> kUploadOrder = {0x76, 0x80, 0x73, 0x74, 0x79, 0x77, 0x78};

// Flattens the element comment table into one string, so two tables compare with one QCOMPARE.
// Each row is "kind/address/useCount/comment/" followed by is32Bit and systemNote with no
// separator between them, and rows are joined by ';'. A null comment prints as "null", so a null
// comment and an empty one still compare unequal.
QString commentTableText()
{
    QStringList rows;
    for (const ElemCommentGroup &g : g_elemCommentTable)
        for (const ElemCommentEntry &e : g.rows)
            rows << QString("%1/%2/%3/%4/%5%6").arg(g.kind).arg(e.address).arg(e.useCount)
                        .arg(e.comment.isNull() ? "null" : e.comment).arg(e.is32Bit).arg(e.systemNote);
    return rows.join(';');
}

// Everything an upload writes, in comparable form.
struct ProjectState
{
    // Compared whole, except after a program upload, where the expected value first goes through
    // asUploaded.
    stCodeImage image;
    QVector<ModbusTable> modbus;
    // Taken from pulseTableRecords(), so motion tables are compared as raw record bytes.
    QMap<int, QByteArray> pulse;
    QList<QByteArray> graphics;
    QVector<ProgramComments> programs;
    QString commentTable;
    QByteArray elemInit; // count, start, values
    PlcSettings settings;

    // Snapshots the globals an upload writes, together with the project's own comments and initial
    // values. Initial values are serialized as "count,start,hex" so that one QByteArray comparison
    // covers all three.
    static ProjectState now(const TestProject &p)
    {
        const ElemInitData &e = p.elemInit;
        return {g_codeImage, modbusTables, pulseTableRecords(), graphicRecords(), p.programs,
                commentTableText(), QByteArray::number(e.wordCount) + "," + QByteArray::number(e.startAddress) + "," + e.values.toHex(),
                g_plcSettings};
    }
};

// An image as its program part comes back: the CRC in place of the magic, operand kinds
// reduced to their class (the stream reader keeps no flags).
stCodeImage asUploaded(stCodeImage image, const QByteArray &programPart)
{
    // Reads the 16-bit little-endian value at byte offset 4 of the part, which is where the
    // decoded image's nMagic comes from.
    image.nMagic = qFromLittleEndian<quint16>(programPart.constData() + 4);
    // Maps every operand kind to codeOperandClass of that kind, in the main code and in each
    // subprogram, so the expected image carries no flags the decoder cannot restore.
    const auto classesOnly = [](QVector<stCodeInstr> &code) {
        for (stCodeInstr &i : code)
            for (stCodeOperand &o : i.vecOperands)
                o.nKind = codeOperandClass(o.nKind);
    };
    classesOnly(image.vecMainCode);
    for (stSubprogramCode &sub : image.vecSubCode)
        classesOnly(sub.vecCode);
    return image;
}

// The part of one download code built from the project now.
QByteArray partOf(quint8 downloadCode)
{
    // 0x86 and 0x87 use the fixture's own builders rather than CreateDownloadFile. The default
    // branch serves 0x7D, and it would also hand the configuration part to any other code.
    switch (downloadCode) {
    case 0x7B: return CreateDownloadFile::buildCodePart();
    case 0x7F: return CreateDownloadFile::buildModbusPart();
    case 0x86: return buildPulseTablePart();
    case 0x87: return buildGraphicsPart();
    case 0x7E: return CreateDownloadFile::buildCommentPart();
    case 0x7C: return CreateDownloadFile::buildElemInitPart();
    default: return CreateDownloadFile::buildConfigPart();
    }
}

} // namespace

class TestUploadParts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void decodersReadTheirBuilders_data();
    void decodersReadTheirBuilders();
    void emptyParts_data();
    void emptyParts();
    void programPartResetsTheRest();
    void modbusElementsComeBackCanonical();
    void commentsMatchWindowsByPosition_data();
    void commentsMatchWindowsByPosition();
    void commentsOfAProgramModel();
    void elemInitImageFromD0();
    void pulseRecordOfUnknownTypeIsSkipped();
    void damagedCounts_data();
    void damagedCounts();
    void partsCutAtEveryByte();
    void roundTripThroughSimulator();
    void configurationPartSetsSerialLink();

private:
    void fillProject();

    // Installed for each test in init and removed in cleanup, so the code under test reads this
    // clock rather than the real one.
    InstantClock m_clock;
    // Created in init and deleted in cleanup. roundTripThroughSimulator replaces it midway so that
    // decoding starts from a fresh project.
    TestProject *m_project = nullptr;
};

void TestUploadParts::initTestCase()
{
    // On failure, the message shows the path the addrcheck library was looked for at.
    QVERIFY2(bindAddrcheckLibrary(), qPrintable(addrcheckLibraryPath()));
    // Done once for the whole test case, before any transfer thread or decoder runs.
    UpDownComm::initDownloadPartNames();
}

void TestUploadParts::init()
{
    Clock::install(&m_clock);
    // Called both here and in cleanup, so globals written by one test are not seen by the next.
    resetTransferRecords();
    m_project = new TestProject;
    // As the transfer dialogs run: record forms follow the PLC's firmware.
    g_transferMode = true;
    // Set together with transfer mode here. decodersReadTheirBuilders and
    // roundTripThroughSimulator set both again after resetting the transfer records.
    g_plcFirmwareVersion = 0x1100;
}

void TestUploadParts::cleanup()
{
    delete m_project;
    resetTransferRecords();
    Clock::install(nullptr);
}

// The fixture with one network per program, as a rebuild from its code image gives it.
void TestUploadParts::fillProject()
{
    // The code image is set first; rebuildFromUpload later derives the program windows from it.
    g_codeImage = codeImage();
    setComments(*m_project);
    // Two programs. The first has one network comment; the second has a single null network
    // comment, so comment decoding must keep a null in a network slot comparable.
    m_project->programs = {{QString::fromUtf8("主程序说明"), {QString::fromUtf8("网络一")}},
                           {QString::fromUtf8("子程序"), {QString()}}};
    setModbusTables();
    setPulseTables();
    setGraphics();
    // Start address 2 and three words, with the value image counted from D0. The first 4 bytes are
    // D0 and D1, which lie below the start and are zero. The 6 bytes after them are D2 to D4.
    m_project->elemInit = elemInit(2, 3, QByteArray::fromHex("00000000112233445566"));
    g_plcSettings.resetToDefaults();
    // Settings that differ from the defaults, so a configuration decoder that only resets them
    // fails the comparison.
    g_plcSettings.com0.baudIndex = 3;
    g_plcSettings.setDownloadPassword("pw");
    g_plcSettings.keepDLength = 1234;
}

void TestUploadParts::decodersReadTheirBuilders_data()
{
    QTest::addColumn<int>("downloadCode");
    QTest::addColumn<int>("uploadCode");
    QTest::newRow("program") << 0x7B << 0x76;
    QTest::newRow("Modbus tables") << 0x7F << 0x80;
    QTest::newRow("motion tables") << 0x86 << 0x73;
    QTest::newRow("graphics") << 0x87 << 0x74;
    QTest::newRow("comments") << 0x7E << 0x79;
    QTest::newRow("initial values") << 0x7C << 0x77;
    QTest::newRow("configuration") << 0x7D << 0x78;
}

void TestUploadParts::decodersReadTheirBuilders()
{
    QFETCH(int, downloadCode);
    QFETCH(int, uploadCode);
    fillProject();
    // Taken before the part is built, so the expected state is the project the builder read.
    const ProjectState before = ProjectState::now(*m_project);
    const QByteArray part = partOf(quint8(downloadCode));
    // A fresh project whose windows follow the code image.
    resetTransferRecords();
    // Transfer mode and firmware are set again after the reset, as in init, so the decoder reads
    // the same record forms the builder wrote.
    g_transferMode = true;
    g_plcFirmwareVersion = 0x1100;
    // Restores the code image before rebuildFromUpload, so the project has windows of the same
    // shape for the comment part, which matches programs by position.
    g_codeImage = before.image;
    m_project->rebuildFromUpload();
    // Cleared so the initial-values decoder has to fill it in itself.
    m_project->elemInit = ElemInitData();
    // An empty message means the decoder accepted the part.
    QCOMPARE(decodeUploadedPart(quint8(uploadCode), part), QString());
    const ProjectState after = ProjectState::now(*m_project);
    switch (uploadCode) {
    case 0x76: {
        QCOMPARE(after.image, asUploaded(before.image, part));
        // The project version read back from the part; programPartResetsTheRest shows that it
        // follows the image's nVersion.
        QCOMPARE(g_readProjectVersion, 20);
        break;
    }
    case 0x80: QCOMPARE(after.modbus, before.modbus); break;
    case 0x73: QCOMPARE(after.pulse, before.pulse); break;
    case 0x74: QCOMPARE(after.graphics, before.graphics); break;
    case 0x79:
        QCOMPARE(after.programs, before.programs);
        QCOMPARE(after.commentTable, before.commentTable);
        // The comment part rebuilds the comment table exactly once.
        QCOMPARE(m_project->commentTableRebuilds, 1);
        break;
    case 0x77: QCOMPARE(after.elemInit, before.elemInit); break;
    case 0x78: QVERIFY(after.settings == before.settings); break;
    }
}

void TestUploadParts::emptyParts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("message");
    // Only the motion-table and graphics rows expect their data to be gone after an empty part.
    // Every other row expects the project unchanged, with an error message where the decoder gives
    // one.
    QTest::addColumn<bool>("kept"); // the project's data of that kind
    QTest::newRow("program, nothing") << 0x76 << QByteArray() << "程序内容为空！" << true;
    QTest::newRow("program, length only") << 0x76 << QByteArray::fromHex("04000000") << "程序内容为空！" << true;
    QTest::newRow("Modbus") << 0x80 << QByteArray() << "" << true;
    QTest::newRow("motion tables: gone") << 0x73 << QByteArray() << "" << false;
    QTest::newRow("graphics: gone") << 0x74 << QByteArray::fromHex("04000000") << "" << false;
    QTest::newRow("comments") << 0x79 << QByteArray() << "注释为空！" << true;
    QTest::newRow("initial values") << 0x77 << QByteArray() << "软元件表为空！" << true;
    // Only three bytes, fewer than the four that every non-empty block in this table starts with.
    QTest::newRow("configuration") << 0x78 << QByteArray::fromHex("040000") << "配置信息为空！" << true;
    // A code with no decoder returns no message and changes nothing, even with a well-formed
    // block.
    QTest::newRow("no decoder") << 0x82 << QByteArray::fromHex("0800000001020304") << "" << true;
}

void TestUploadParts::emptyParts()
{
    QFETCH(int, code);
    QFETCH(QByteArray, block);
    QFETCH(QString, message);
    QFETCH(bool, kept);
    fillProject();
    const ProjectState before = ProjectState::now(*m_project);
    QCOMPARE(decodeUploadedPart(quint8(code), block), message);
    const ProjectState after = ProjectState::now(*m_project);
    QCOMPARE(after.image, before.image);
    QCOMPARE(after.modbus, before.modbus);
    QCOMPARE(after.programs, before.programs);
    QCOMPARE(after.commentTable, before.commentTable);
    QCOMPARE(after.elemInit, before.elemInit);
    QVERIFY(after.settings == before.settings);
    // Motion records are empty afterwards exactly when this row is the 0x73 row that clears them.
    // The same rule holds for graphics and 0x74 on the next line.
    QCOMPARE(after.pulse.isEmpty(), !kept && code == 0x73);
    QCOMPARE(after.graphics.isEmpty(), !kept && code == 0x74);
    // No rebuild, comment-table rebuild or Modbus item add happens for any empty part.
    QCOMPARE(m_project->rebuilds + m_project->commentTableRebuilds + m_project->modbusItemAdds, 0);
}

void TestUploadParts::programPartResetsTheRest()
{
    fillProject();
    stCodeImage image = codeImage();
    // A version other than the fixture's, so reading it back shows it came from the part.
    image.nVersion = 17;
    g_codeImage = image;
    const QByteArray part = CreateDownloadFile::buildCodePart();
    // Cleared before decoding, so every compared field of the image must come from the part.
    g_codeImage = stCodeImage();
    QCOMPARE(decodeUploadedPart(0x76, part), QString());
    QCOMPARE(m_project->rebuilds, 1);
    QCOMPARE(g_readProjectVersion, 17);
    QCOMPARE(g_codeImage.vecSubTable, image.vecSubTable);
    QCOMPARE(m_project->programs.size(), 2);
    // A program upload empties the initial values and resets the settings to their defaults.
    QCOMPARE(m_project->elemInit.wordCount, quint16(0));
    QVERIFY(m_project->elemInit.values.isEmpty());
    PlcSettings defaults;
    defaults.resetToDefaults();
    QVERIFY(g_plcSettings == defaults);
    // Modbus tables survive, since their own part replaces them.
    QVERIFY(!modbusTables.isEmpty()); // the other parts are theirs to replace
}

void TestUploadParts::modbusElementsComeBackCanonical()
{
    modbusTables = {ModbusTable()};
    modbusTables[0].name = "t";
    // Mixed forms of element names: no leading zero, lower case, a bit of a word and a two-letter
    // prefix.
    modbusTables[0].commands = {command(1, 1, 0, 1, "X10"), command(1, 3, 0, 1, "d100"), command(1, 5, 0, 1, "Y17"),
                                command(1, 3, 0, 1, "D100.3"), command(1, 3, 0, 1, "CV200")};
    QString problem;
    const QByteArray part = CreateDownloadFile::buildModbusPart(&problem);
    QCOMPARE(problem, QString());
    // Cleared so the decoded tables are all the decoder's work.
    modbusTables.clear();
    QCOMPARE(decodeUploadedPart(0x80, part), QString());
    QStringList texts;
    for (const ModbusCommand &c : modbusTables.value(0).commands)
        texts << c.masterElement;
    // The canonical forms come back: X10 becomes X010, d100 becomes D100 and Y17 becomes Y017,
    // while D100.3 and CV200 are unchanged.
    QCOMPARE(texts, (QStringList{"X010", "D100", "Y017", "D100.3", "CV200"}));
    QCOMPARE(m_project->modbusItemAdds, 1);
}

void TestUploadParts::commentsMatchWindowsByPosition_data()
{
    QTest::addColumn<QVector<ProgramComments>>("sent");
    QTest::addColumn<QVector<int>>("windowNetworks");
    QTest::addColumn<QVector<ProgramComments>>("result");
    // Program c has no network comments, and it only appears in the row where it is the surplus
    // program.
    const ProgramComments a{"A", {"a1", "a2", "a3"}}, b{"B", {"b1"}}, c{"C", {}};
    QTest::newRow("same shape") << QVector<ProgramComments>{a, b} << QVector<int>{3, 1} << QVector<ProgramComments>{a, b};
    QTest::newRow("surplus network comments dropped")
        << QVector<ProgramComments>{a, b} << QVector<int>{2, 1}
        << QVector<ProgramComments>{{"A", {"a1", "a2"}}, b};
    // Each program's network comments are cut or padded with "" to its window's network count. For
    // example, with a sent and windows of 2 and 4 networks, b's one comment gains one "" and a's
    // three gain one "".
    QTest::newRow("fewer network comments than networks")
        << QVector<ProgramComments>{b, a} << QVector<int>{2, 4}
        << QVector<ProgramComments>{{"B", {"b1", ""}}, {"A", {"a1", "a2", "a3", ""}}};
    // Programs beyond the last window are dropped.
    QTest::newRow("more programs than windows") << QVector<ProgramComments>{a, b, c} << QVector<int>{3}
                                                << QVector<ProgramComments>{a};
    // A window with no sent program gets an empty program comment and "" for each of its networks.
    QTest::newRow("fewer programs than windows") << QVector<ProgramComments>{b} << QVector<int>{1, 1}
                                                 << QVector<ProgramComments>{b, {"", {""}}};
}

void TestUploadParts::commentsMatchWindowsByPosition()
{
    QFETCH(QVector<ProgramComments>, sent);
    QFETCH(QVector<int>, windowNetworks);
    QFETCH(QVector<ProgramComments>, result);
    m_project->programs = sent;
    // One element-comment row goes into the same part, and the test checks below that it is still
    // read correctly after the program entries.
    g_elemCommentTable = {{REG_M, {commentRow(7, 1, "m7")}}};
    const QByteArray part = CreateDownloadFile::buildCommentPart();
    g_elemCommentTable.clear();
    m_project->programs.clear();
    for (int n : windowNetworks)
        m_project->programs.append({QString(""), QVector<QString>(n, QString(""))});
    QCOMPARE(decodeUploadedPart(0x79, part), QString());
    QCOMPARE(m_project->programs, result);
    QCOMPARE(commentTableText(), QString("30000/7/1/m7/00")); // read behind every program entry
}

// What a program window gives the comment part and takes from it, on the program model.
void TestUploadParts::commentsOfAProgramModel()
{
    ZelPLCLadder sent(nullptr, PLCPRG_SUBROUTINE, PROGRAM_NUMBER_NEXT);
    // The test indexes nets[2], so it relies on a new subroutine holding at least three networks.
    const QList<LadNetworkNode *> nets = sent.networks();
    sent.setComment(QString::fromUtf8("子程序"));
    sent.setNetworkComment("first", nets[0]);
    sent.setNetworkComment("third", nets[2]);
    const ProgramComments c = programCommentsOf(sent);
    QCOMPARE(c.comment, sent.comment);
    QCOMPARE(c.networkComments.size(), nets.size());
    // Networks without a comment give "", and only the first three slots are checked.
    QCOMPARE(c.networkComments.mid(0, 3), (QVector<QString>{"first", "", "third"}));

    ZelPLCLadder back(nullptr, PLCPRG_SUBROUTINE, PROGRAM_NUMBER_NEXT);
    // Trims the receiving program to two networks, so the "third" comment has no window to land in
    // and must be dropped.
    while (back.networks().size() > 2) {
        LadNetworkNode *last = back.networks().last();
        QVERIFY(back.removeNetwork(last)); // taken out, the caller's to delete
        delete last;
    }
    applyProgramComments(back, c);
    QCOMPARE(back.comment, sent.comment);
    QCOMPARE(back.networks().size(), 2);
    QCOMPARE(back.networks()[0]->comment, QString("first"));
    QVERIFY(back.networks()[1]->comment.isEmpty());
    // The second network moved down below the first one's taller header.
    QCOMPARE(back.networks()[1]->y, back.networks()[0]->y + back.networks()[0]->height);
}

void TestUploadParts::elemInitImageFromD0()
{
    // Start address 100 and two words. The 200 bytes of 0x7F cover D0 to D99, which lie below the
    // start and are not sent, so they return as zero.
    m_project->elemInit = elemInit(100, 2, QByteArray(200, '\x7F') + QByteArray::fromHex("a1a2a3a4"));
    const QByteArray part = CreateDownloadFile::buildElemInitPart();
    m_project->elemInit = ElemInitData();
    QCOMPARE(decodeUploadedPart(0x77, part), QString());
    const ElemInitData &e = m_project->elemInit;
    QCOMPARE(e.startAddress, quint16(100));
    QCOMPARE(e.wordCount, quint16(2));
    QCOMPARE(e.values, QByteArray(200, '\0') + QByteArray::fromHex("a1a2a3a4"));
    // A part shorter than its count: the registers it lacks stay 0.
    QCOMPARE(decodeUploadedPart(0x77, QByteArray::fromHex("0b0000000300010055667788")), QString());
    QCOMPARE(e.values, QByteArray::fromHex("0000556677880000"));
}

void TestUploadParts::pulseRecordOfUnknownTypeIsSkipped()
{
    setPulseTables();
    const QMap<int, QByteArray> records = pulseTableRecords();
    // Skipping the record depends on the records carrying their own length, so the test first
    // requires that form.
    QVERIFY(pulseTableLengthOnWrite());
    const QByteArray part = UpDownComm::framedPart([&](QDataStream &s) {
        // Announces one more record than the real ones, to count the foreign record.
        s << qint32(records.size() + 1);
        // Its length of 10 covers its own 4-byte length field, the 2-byte type and the 4 value
        // bytes.
        s << qint32(10) << qint16(200) << qint32(77); // length, a type without a class, 4 bytes
        for (const QByteArray &r : records)
            s.writeRawData(r.constData(), int(r.size()));
    });
    QCOMPARE(decodeUploadedPart(0x73, part), QString());
    // The real records after the skipped one decode unchanged, so the skip moved exactly 10 bytes.
    QCOMPARE(pulseTableRecords(), records);
}

void TestUploadParts::damagedCounts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("block");
    // Each row announces a count far beyond what its few bytes can hold.
    QTest::newRow("Modbus, 255 tables announced") << 0x80 << QByteArray::fromHex("0e00000001ffffffffff0001");
    QTest::newRow("Modbus, 255 commands announced") << 0x80 << QByteArray::fromHex("1600000001000000000100ff010101010101010101010101");
    QTest::newRow("motion tables, 2^31 - 1 announced") << 0x73 << QByteArray::fromHex("0c000000ffffff7fdd00");
    QTest::newRow("graphics, 2^31 - 1 announced") << 0x74 << QByteArray::fromHex("0a000000ffffff7f0000");
    QTest::newRow("comments, 65535 programs") << 0x79 << QByteArray::fromHex("0a000000ffff00000000");
    QTest::newRow("comments, 65535 networks") << 0x79 << QByteArray::fromHex("0e0000000100ffffffffffff0000");
    QTest::newRow("comments, 65535 rows") << 0x79 << QByteArray::fromHex("0d00000000000100409cffff00");
    QTest::newRow("program, 2^32 - 1 instructions") << 0x76 << (QByteArray::fromHex("44000000") + QByteArray::fromHex("40e2010014000000ffffffff") + QByteArray(52, '\0'));
}

void TestUploadParts::damagedCounts()
{
    QFETCH(int, code);
    QFETCH(QByteArray, block);
    fillProject();
    // The message is ignored; the test only asks that a huge count builds no more objects than the
    // fixture holds.
    decodeUploadedPart(quint8(code), block);
    // The bounds are the fixture's sizes, so a decoder may keep, replace or partly fill the data,
    // but never allocate per announced item.
    QVERIFY(modbusTables.size() <= 2 && modbusTables.value(0).commands.size() <= 2);
    QVERIFY(pulseTableIdMap.size() <= 4);
    QVERIFY(importedGraphics.size() <= 1);
    QVERIFY(g_elemCommentTable.size() <= 2 && g_elemCommentTable.value(0).rows.size() <= 2);
    QVERIFY(g_codeImage.vecMainCode.size() <= 4);
}

// Every part of the fixture, cut after every byte, decodes without reading outside the part or
// making more objects than the whole part holds.
void TestUploadParts::partsCutAtEveryByte()
{
    fillProject();
    const QList<quint8> downloadCodes = {0x7B, 0x7F, 0x86, 0x87, 0x7E, 0x7C, 0x7D};
    QList<QByteArray> parts;
    for (quint8 c : downloadCodes)
        parts << partOf(c);
    for (int p = 0; p < parts.size(); ++p) {
        // n runs from 0 to the full length, so the empty part and the whole part are both decoded.
        for (int n = 0; n <= parts[p].size(); ++n) {
            // The project is not reset between cuts, so each decode starts from whatever the
            // previous cut left.
            decodeUploadedPart(kUploadOrder[p], parts[p].left(n));
            QVERIFY(modbusTables.size() <= 2);
            QVERIFY(pulseTableIdMap.size() <= 4);
            QVERIFY(importedGraphics.size() <= 1);
            QVERIFY(g_elemCommentTable.size() <= 2);
            QVERIFY(m_project->programs.size() <= 2);
            // The bounds again match fillProject: two Modbus tables, four motion IDs, one graphic,
            // two comment groups, two programs, four main instructions and one subprogram.
            QVERIFY(g_codeImage.vecMainCode.size() <= 4 && g_codeImage.vecSubCode.size() <= 1);
        }
    }
}

// All parts downloaded to the simulator over USB, uploaded again and decoded into a fresh
// project: the project comes back.
void TestUploadParts::roundTripThroughSimulator()
{
    fillProject();
    PlcSimulator plc;
    SimUsbDevice device(plc);
    installUsbBackend(&device);
    QUSBThread::sharedState().reset();
    SignalLog log;

    DownloadList down;
    QVERIFY(buildDownloadList({true, true, true, true}, down, nullptr).ok());
    // The list holds all seven parts, in the order that kUploadOrder mirrors.
    QCOMPARE(QList<quint8>(down.codes.begin(), down.codes.end()),
             (QList<quint8>{0x7B, 0x7F, 0x86, 0x87, 0x7E, 0x7C, 0x7D}));
    QUSBThread t;
    t.setDownloadList(down);
    const QStringList sent = runRecorded(log, t, 123);
    // The download ends with the "DS" message and a finished signal of 1.
    QCOMPARE(sent.mid(sent.size() - 2), (QStringList{"message:DS", "finished:1"}));
    // Makes the parts the simulator received available for upload.
    plc.offerDownloadsForUpload();

    ProjectState expected = ProjectState::now(*m_project);
    // The expected image is taken through asUploaded with the program part, which is the first
    // block in the download list.
    expected.image = asUploaded(g_codeImage, down.blocks[0]);

    // A fresh project and reset globals, so everything compared below has come back through the
    // upload.
    delete m_project;
    resetTransferRecords();
    m_project = new TestProject;
    g_transferMode = true;
    g_plcFirmwareVersion = 0x1100;

    UploadList up;
    up.codes = QVector<quint8>(kUploadOrder.begin(), kUploadOrder.end());
    // One text per code, since the upload list pairs them by index.
    up.texts = QVector<QString>(up.codes.size(), "part");
    t.setUploadList(&up);
    QCOMPARE(runRecorded(log, t, 118).last(), QString("finished:1"));
    // The USB backend is removed before decoding, so decoding only uses the blocks already
    // collected.
    installUsbBackend(nullptr);
    // One block arrived for each requested code, so blocks[i] can be decoded with codes[i].
    QCOMPARE(up.blocks.size(), up.codes.size());
    for (int i = 0; i < up.codes.size(); ++i)
        QCOMPARE(decodeUploadedPart(up.codes[i], up.blocks[i]), QString());

    const ProjectState back = ProjectState::now(*m_project);
    QCOMPARE(back.image, expected.image);
    QCOMPARE(back.modbus, expected.modbus);
    QCOMPARE(back.pulse, expected.pulse);
    QCOMPARE(back.graphics, expected.graphics);
    QCOMPARE(back.programs, expected.programs);
    QCOMPARE(back.commentTable, expected.commentTable);
    QCOMPARE(back.elemInit, expected.elemInit);
    QVERIFY(back.settings == expected.settings);
}

// A configuration download over the serial link leaves the PC's port at the PLC's new settings.
void TestUploadParts::configurationPartSetsSerialLink()
{
    PlcSimulator plc;
    SimSerialLine line;
    installSerialPortFactory(SimSerialPort::factory(plc, line, "COM1"));
    QSerialPortThread::sharedState().reset();
    SerialSettings pc;
    pc.baudIndex = 1;
    pc.portIndex = 0;
    pc.timeoutMs = 30;
    setSerialSettings(pc);
    g_plcSettings.resetToDefaults();
    // PLC serial settings that differ from the PC's baud, stop bits and parity.
    g_plcSettings.com0.baudIndex = 4;
    g_plcSettings.com0.stopBitsIndex = 1;
    g_plcSettings.com0.parityIndex = 2;

    // The log must outlive the thread it watches, which is why it is declared before the thread.
    SignalLog log; // outlives the thread it watches
    QSerialPortThread t;
    DownloadList list;
    // Only the last choice is on, and the list then holds the configuration part alone as
    // blocks[0]. The thread is passed in here, unlike the USB test, which passes null.
    QVERIFY(buildDownloadList({false, false, false, true}, list, &t).ok());
    t.setDownloadList(list);
    QCOMPARE(runRecorded(log, t, 123).last(), QString("finished:1"));
    installSerialPortFactory(nullptr);
    // The simulator received exactly the block that was built.
    QCOMPARE(plc.downloadedParts().value(0x7D), list.blocks[0]);
    // Baud, stop bits and parity follow the PLC's new settings, while the port index and timeout
    // stay as the PC had them.
    SerialSettings now = pc;
    now.baudIndex = 4;
    now.stopBitsIndex = 1;
    now.parityIndex = 2;
    QVERIFY(serialSettings() == now);
}

QTEST_MAIN(TestUploadParts)
#include "tst_uploadparts.moc"
