// The download parts against byte vectors encoded independently (data/make_part_vectors.py),
// the program part's CRC, the scrambler, the refusals of the Modbus and function-block parts,
// the sizes, and the download files of a compile written into the data root.
#include <QtEndian>
#include <QtTest>

#include "TransferFixture.h"
#include "common/AddrCheckBinder.h"
#include "common/DataRoot.h"
#include "link/CreateDownloadFile.h"
#include "link/DownloadFiles.h"
#include "link/PlcFrames.h"
#include "link/ProjectCrc.h"
#include "link/UpDownComm.h"

#include <functional>

using namespace transfer_fixture;

namespace {

// Returns the file's bytes, or the marker "<unreadable>" when it cannot be opened. With the
// marker, a missing file never compares equal to a part that builds empty, which an empty
// QByteArray would.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Creates the parent folders first, so callers can write straight into macro/bin or compile. It
// succeeds only when the file opens and every byte is written.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Bytes 0, 1, 2, ... (mod 256).
QByteArray sequence(int n)
{
    QByteArray b;
    for (int i = 0; i < n; ++i)
        b.append(char(i));
    return b;
}

} // namespace

using Builder = std::function<QByteArray()>;
// Registers the types so that a std::function builder and a whole stCodeImage can travel through
// QTest data columns and QFETCH.
Q_DECLARE_METATYPE(Builder)
Q_DECLARE_METATYPE(stCodeImage)

class TestDownloadParts : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls initTestCase once before all slots, and init and cleanup around every data row
    // of every slot.
    void initTestCase();
    void init();
    void cleanup();

    void builders_data();
    void builders();
    void codePartCarriesTheProjectCrc_data();
    void codePartCarriesTheProjectCrc();
    void scrambleIsABijection();
    void modbusRefusals_data();
    void modbusRefusals();
    void macroPart_data();
    void macroPart();
    void measuredSizesAreTheParts();
    void downloadFiles_data();
    void downloadFiles();
    void downloadFileFailures_data();
    void downloadFileFailures();

private:
    // The folder where the tests place function-block images named after the project.
    QString macroBin() const { return m_root.filePath("macro/bin"); }

    // Serves as the data root for the whole run and is deleted with the test object.
    QTemporaryDir m_root;
    // Recreated by init for each row, so rows never see one another's project settings.
    TestProject *m_project = nullptr;
};

void TestDownloadParts::initTestCase()
{
    QVERIFY2(bindAddrcheckLibrary(), qPrintable(addrcheckLibraryPath()));
    QVERIFY(m_root.isValid());
    // Points the code under test at the temporary folder, so the compile and macro/bin paths used
    // below resolve inside it.
    setDataRoot(m_root.path());
}

void TestDownloadParts::init()
{
    // Transfer records are cleared before and after each row so that no row inherits another's
    // records.
    resetTransferRecords();
    m_project = new TestProject;
    // removeRecursively deletes the root folder itself as well; the mkpath calls below rebuild it
    // with empty compile and macro/bin folders.
    QDir(m_root.path()).removeRecursively();
    QVERIFY(QDir().mkpath(m_root.filePath("compile")) && QDir().mkpath(macroBin()));
}

void TestDownloadParts::cleanup()
{
    delete m_project;
    m_project = nullptr;
    resetTransferRecords();
}

void TestDownloadParts::builders_data()
{
    QTest::addColumn<QString>("vector");
    QTest::addColumn<Builder>("build");
    // The builder reads m_project only when it runs inside builders(), after init has made that
    // row's project. Start, count and image are captured by value because the data function
    // returns before any row runs.
    const auto elemInit = [this](int start, int count, QByteArray image) {
        return Builder([=] {
            m_project->elemInit = transfer_fixture::elemInit(start, count, image);
            return CreateDownloadFile::buildElemInitPart();
        });
    };
    // The empty buffer checks the length prefix on its own, with nothing after it.
    QTest::newRow("length of nothing") << "prepend_empty" << Builder([] {
        QByteArray b;
        UpDownComm::prependPartLength(b);
        return b;
    });
    QTest::newRow("initial values, count 0 start 0") << "elem_init_empty" << elemInit(0, 0, {});
    QTest::newRow("initial values, count before start") << "elem_init_window" << elemInit(2, 3, sequence(20));
    QTest::newRow("initial values, start past the image") << "elem_init_start_past_image" << elemInit(50, 2, QByteArray(10, '\0'));
    QTest::newRow("initial values, image ends inside") << "elem_init_image_ends_inside" << elemInit(3, 5, QByteArray::fromHex("00010203040506070809"));
    QTest::newRow("configuration of a new project") << "config_default" << Builder([] {
        // g_plcSettings is global, so it is reset here; otherwise settings left by an earlier row
        // would leak into the configuration part.
        g_plcSettings.resetToDefaults();
        return CreateDownloadFile::buildConfigPart();
    });
    QTest::newRow("code image stream") << "code_image_stream" << Builder([] {
        // The code image is a global, so each row that needs it assigns the fixture image itself.
        g_codeImage = codeImage();
        QByteArray stream;
        // The row compares the serialized stream that projectCrc writes into the empty buffer, not
        // the CRC it returns.
        projectCrc(stream);
        return stream;
    });
    QTest::newRow("program") << "code_part" << Builder([] {
        g_codeImage = codeImage();
        return CreateDownloadFile::buildCodePart();
    });
    QTest::newRow("comments, null and empty strings") << "comment_part" << Builder([this] {
        setComments(*m_project);
        return CreateDownloadFile::buildCommentPart();
    });
    QTest::newRow("no Modbus table") << "modbus_none" << Builder([] { return CreateDownloadFile::buildModbusPart(); });
    QTest::newRow("Modbus tables, octal Y10") << "modbus_two_tables" << Builder([] {
        setModbusTables();
        modbusTables[0].commands[1].masterElement = "y10"; // as typed: the library reads it
        return CreateDownloadFile::buildModbusPart();
    });
    QTest::newRow("function blocks") << "macro_10" << Builder([this] {
        m_project->name = "demo";
        // The image holds the ten bytes 01..0A, because sequence(11) without its first byte drops
        // the 00.
        writeFile(macroBin() + "/demo.bin", sequence(11).mid(1));
        QString error = "untouched";
        const QByteArray part = CreateDownloadFile::buildMacroPart(error);
        // On failure the row returns the error text instead of the part, so the mismatch shows the
        // message in the hex dump.
        return error == "untouched" ? part : error.toUtf8();
    });
    QTest::newRow("scrambled bytes 0..255") << "scramble_0_255" << Builder([] {
        QByteArray b = sequence(256);
        UpDownComm::scrambleBytes(b, UpDownComm::kGraphicsScrambleKey);
        return b;
    });
}

void TestDownloadParts::builders()
{
    QFETCH(QString, vector);
    QFETCH(Builder, build);
    // Static, so the vector file is parsed only once for all rows.
    static const QMap<QString, QByteArray> vectors = partVectors();
    QVERIFY2(vectors.contains(vector), "data/part_vectors.txt lacks the vector");
    const QByteArray built = build();
    // Prints both byte strings in full hex so that a mismatch can be located byte by byte.
    if (built != vectors[vector])
        qWarning().noquote() << "built   " << built.toHex() << "\nexpected" << vectors[vector].toHex();
    QCOMPARE(built, vectors[vector]);
}

void TestDownloadParts::codePartCarriesTheProjectCrc_data()
{
    QTest::addColumn<stCodeImage>("image");
    QTest::newRow("empty image") << stCodeImage();
    QTest::newRow("fixture image") << codeImage();
    stCodeImage big = codeImage();
    for (int i = 0; i < 3000; ++i)
        big.vecMainCode.append(instr(quint16(1 + i % 200), {codeOp(0x25, 0x22012000 + 4 * quint32(i))}));
    // The count is raised to match the 3000 added instructions, so the header agrees with the
    // vector it describes.
    big.nMainCount = quint32(big.vecMainCode.size());
    QTest::newRow("3000 instructions") << big;
}

void TestDownloadParts::codePartCarriesTheProjectCrc()
{
    QFETCH(stCodeImage, image);
    g_codeImage = image;
    const QByteArray part = CreateDownloadFile::buildCodePart();
    // The first four bytes hold the part's total length little-endian, and that length counts
    // those four bytes too.
    QCOMPARE(qFromLittleEndian<quint32>(part.constData()), quint32(part.size()));
    // The CRC takes only bytes 4..5 of a 32-bit slot, so bytes 6..7 must be zero.
    QCOMPARE(part.mid(6, 2), QByteArray(2, '\0'));
    QByteArray restored = part.mid(4);
    // Putting the image's magic back into that slot rebuilds the stream the CRC was computed over.
    // The part is therefore the length, then the CRC written over the magic, then the stream
    // unchanged.
    qToLittleEndian<quint32>(image.nMagic, restored.data()); // the image's own first word
    QCOMPARE(crc16Modbus(restored), qFromLittleEndian<quint16>(part.constData() + 4));
    QByteArray stream;
    QCOMPARE(projectCrc(stream), qFromLittleEndian<quint16>(part.constData() + 4));
    // The stream's first four bytes are the magic that the part replaced, so the stream from byte
    // 4 must equal the part from byte 8.
    QCOMPARE(stream.mid(4), part.mid(8));
}

void TestDownloadParts::scrambleIsABijection()
{
    // Eight distinct targets whose largest is 7 must be exactly 0..7, so the table is a
    // permutation of the bit positions.
    QSet<quint8> targets(std::begin(UpDownComm::kScrambleBitTarget), std::end(UpDownComm::kScrambleBitTarget));
    QCOMPARE(targets.size(), 8);
    QVERIFY(*std::max_element(targets.begin(), targets.end()) == 7);
    const QByteArray all = sequence(256);
    // The keys cover both extremes and the graphics key that is used in practice.
    for (int key : {0x00, 0x5A, int(UpDownComm::kGraphicsScrambleKey), 0xFF}) {
        QByteArray b = all;
        UpDownComm::scrambleBytes(b, quint8(key));
        // 256 distinct outputs from 256 distinct inputs show that no two bytes scramble to the
        // same value.
        const QSet<char> images(b.begin(), b.end());
        QCOMPARE(images.size(), 256);
        UpDownComm::unscrambleBytes(b, quint8(key));
        QCOMPARE(b, all);
    }
    QByteArray empty;
    // An empty buffer must pass through unchanged.
    UpDownComm::scrambleBytes(empty, 0x5A);
    QVERIFY(empty.isEmpty());
}

void TestDownloadParts::modbusRefusals_data()
{
    QTest::addColumn<int>("tables");
    QTest::addColumn<int>("commands");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("problem");
    QTest::newRow("not an operand") << 2 << 3 << "Q100" << QString::fromUtf8("Modbus表格\"T1\"第3条命令的主站元件\"Q100\"无效");
    // Operand numbering is octal here, so 8 is no valid X address.
    QTest::newRow("octal 8 is no X") << 1 << 1 << "X8" << QString::fromUtf8("Modbus表格\"T0\"第1条命令的主站元件\"X8\"无效");
    QTest::newRow("256 tables") << 256 << 1 << "D0" << QString::fromUtf8("Modbus表格个数超过255个");
    QTest::newRow("256 commands") << 1 << 256 << "D0" << QString::fromUtf8("Modbus表格\"T0\"的命令超过255条");
    // 255 tables and 255 commands are the largest counts that still build; one more of either is
    // refused.
    QTest::newRow("255 of each build") << 255 << 255 << "D0" << QString();
}

void TestDownloadParts::modbusRefusals()
{
    QFETCH(int, tables);
    QFETCH(int, commands);
    QFETCH(QString, element);
    QFETCH(QString, problem);
    for (int t = 0; t < tables; ++t) {
        ModbusTable table;
        table.name = QString("T%1").arg(t);
        for (int c = 0; c < commands; ++c)
            table.commands.append(command(1, 3, c, 1, c == commands - 1 && t == tables - 1 ? element : "D0"));
        modbusTables.append(table);
    }
    QString said;
    // The optional pointer receives the refusal message and stays empty when the part builds.
    const QByteArray part = CreateDownloadFile::buildModbusPart(&said);
    QCOMPARE(said, problem);
    // A part is empty exactly when a problem is reported.
    QCOMPARE(part.isEmpty(), !problem.isEmpty());
    if (part.isEmpty())
        return;
    // The expected size is derived here rather than read from a vector. For 255 tables and 255
    // commands, table "T0" adds 2 + 2550 + 4 + 2*2 + 4 = 2564 bytes, since each name character
    // counts two bytes.
    int size = 4 + 5 + 1; // length, marker, content size, table count
    for (const ModbusTable &t : modbusTables) // index, count, 10 bytes a command, name, null comment
        size += 2 + 10 * commands + 4 + 2 * int(t.name.size()) + 4;
    QCOMPARE(part.size(), size);
}

void TestDownloadParts::macroPart_data()
{
    QTest::addColumn<QString>("projectName");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("error");
    const QString missing = QString::fromUtf8("宏指令文件未找到，请重新编译宏指令");
    // 8172 image bytes plus the 4-byte prefix make 8176, the largest part that is accepted; 8173
    // is refused.
    QTest::newRow("8172 bytes fill 8176") << "p" << "p.bin" << 8172 << QString();
    QTest::newRow("8173 bytes too many") << "p" << "p.bin" << 8173 << QString::fromUtf8("函数功能块大小超限");
    // The blanks are dropped from the project name, so " my  plc " looks for myplc.bin.
    QTest::newRow("blanks left out") << " my  plc " << "myplc.bin" << 16 << QString();
    QTest::newRow("no image") << "p" << "q.bin" << 16 << missing;
    QTest::newRow("a folder of that name") << "p" << "p.bin/" << 0 << missing;
    QTest::newRow("name with a separator") << "../bin/p" << "p.bin" << 16 << missing;
    QTest::newRow("name ..") << ".." << "..bin" << 16 << missing;
    QTest::newRow("link out of the folder") << "p" << "p.bin>" << 16 << missing;
    // An empty image is still accepted and yields the 4-byte prefix alone.
    QTest::newRow("empty image") << "p" << "p.bin" << 0 << QString();
}

void TestDownloadParts::macroPart()
{
    QFETCH(QString, projectName);
    QFETCH(QString, file);
    QFETCH(int, size);
    QFETCH(QString, error);
    m_project->name = projectName;
    const QByteArray image = sequence(size);
    // The file column encodes the setup: a trailing '/' makes a folder, a trailing '>' makes a
    // symbolic link into macro/bin, and anything else makes a plain file.
    if (file.endsWith('/')) {
        QVERIFY(QDir().mkpath(macroBin() + "/" + file));
    } else if (file.endsWith('>')) { // a link in macro/bin to an image elsewhere
        QVERIFY(writeFile(m_root.filePath("elsewhere.bin"), image));
        QVERIFY(QFile::link(m_root.filePath("elsewhere.bin"), macroBin() + "/" + file.chopped(1)));
    } else {
        QVERIFY(writeFile(macroBin() + "/" + file, image));
    }
    QVERIFY(writeFile(m_root.filePath("macro/p.bin"), image)); // what "../bin/p" must not reach
    // The sentinel shows whether buildMacroPart wrote an error; on success it must stay
    // "untouched".
    QString said = "untouched";
    const QByteArray part = CreateDownloadFile::buildMacroPart(said);
    QCOMPARE(said, error.isEmpty() ? QString("untouched") : error);
    if (error.isEmpty()) {
        // A built part is the 4-byte prefix followed by the image bytes unchanged.
        QCOMPARE(part.size(), size + 4);
        QCOMPARE(part.mid(4), image);
    } else {
        QVERIFY(part.isEmpty());
    }
}

void TestDownloadParts::measuredSizesAreTheParts()
{
    // These are the same fixture inputs that produced the code_part, comment_part and
    // modbus_two_tables vectors, so each measured size must equal that vector's length.
    g_codeImage = codeImage();
    setComments(*m_project);
    setModbusTables();
    quint32 program = 0, comment = 0, modbus = 0;
    CreateDownloadFile::measurePartSizes(program, comment, modbus);
    const QMap<QString, QByteArray> v = partVectors();
    QCOMPARE(program, quint32(v["code_part"].size()));
    QCOMPARE(comment, quint32(v["comment_part"].size()));
    QCOMPARE(modbus, quint32(v["modbus_two_tables"].size()));
    // An element that is no operand stops the Modbus part from building, and its measured size
    // then drops to 0.
    modbusTables[1].commands[0].masterElement = "nothing";
    CreateDownloadFile::measurePartSizes(program, comment, modbus);
    QCOMPARE(modbus, 0u);
}

void TestDownloadParts::downloadFiles_data()
{
    QTest::addColumn<bool>("functionBlocks");
    QTest::addColumn<QString>("modbusElement");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("message");
    // These five files are always written; Macro.bin is added only when function blocks are
    // requested.
    const QStringList five = {"CONFIG.bin", "codefile.bin", "commfile.bin", "elemInitfile.bin", "modbusfile.bin"};
    QTest::newRow("five files") << false << "D100" << five << QString();
    QTest::newRow("six with function blocks") << true << "D100" << (QStringList(five) << "Macro.bin") << QString();
    // An invalid Modbus element still lets writeDownloadFiles return true; it writes
    // modbusfile.bin and reports the message.
    QTest::newRow("Modbus part not built: empty file, said")
        << false << "D1X" << five << QString::fromUtf8("Modbus表格\"主站1\"第1条命令的主站元件\"D1X\"无效");
}

void TestDownloadParts::downloadFiles()
{
    QFETCH(bool, functionBlocks);
    QFETCH(QString, modbusElement);
    QFETCH(QStringList, files);
    QFETCH(QString, message);
    g_codeImage = codeImage();
    g_plcSettings.resetToDefaults();
    setComments(*m_project);
    setModbusTables();
    modbusTables[0].commands[0].masterElement = modbusElement;
    m_project->elemInit = elemInit(1, 2, sequence(8));
    m_project->name = "demo";
    QVERIFY(writeFile(macroBin() + "/demo.bin", sequence(100)));
    // The stale "old" Macro.bin shows that a run without function blocks leaves that file alone.
    QVERIFY(writeFile(m_root.filePath("compile/Macro.bin"), "old")); // no function blocks: not touched

    QString said;
    QVERIFY(writeDownloadFiles(functionBlocks, said));
    QCOMPARE(said, message);
    QDir compile(m_root.filePath("compile"));
    QStringList present = compile.entryList(QDir::Files, QDir::Name);
    // The stale Macro.bin is still listed when it is not expected, so it is removed from the
    // listing before the names are compared.
    if (!functionBlocks)
        present.removeOne("Macro.bin");
    files.sort();
    QCOMPARE(present, files);
    const QString c = compile.path() + "/";
    // Each file is compared with a fresh build from the same globals, so the files must hold
    // exactly the in-memory parts.
    QCOMPARE(readFile(c + "codefile.bin"), CreateDownloadFile::buildCodePart());
    QCOMPARE(readFile(c + "modbusfile.bin"), CreateDownloadFile::buildModbusPart());
    QCOMPARE(readFile(c + "commfile.bin"), CreateDownloadFile::buildCommentPart());
    QCOMPARE(readFile(c + "elemInitfile.bin"), CreateDownloadFile::buildElemInitPart());
    QCOMPARE(readFile(c + "CONFIG.bin"), CreateDownloadFile::buildConfigPart());
    QString error;
    QCOMPARE(readFile(c + "Macro.bin"), functionBlocks ? CreateDownloadFile::buildMacroPart(error) : QByteArray("old"));
}

void TestDownloadParts::downloadFileFailures_data()
{
    QTest::addColumn<QString>("blocked");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("renewed");
    // In the renewed lists, files are written in the order code, Modbus, comment, initial values,
    // configuration, function blocks. A block stops the run, so only the files before it hold new
    // bytes.
    QTest::newRow("no compile folder") << "" << QString::fromUtf8("compile/codefile.bin打开失败") << QStringList();
    QTest::newRow("comment file is a folder") << "commfile.bin" << QString::fromUtf8("compile/commfile.bin打开失败")
                                              << QStringList{"codefile.bin", "modbusfile.bin"};
    QTest::newRow("configuration behind a dangling link") << "CONFIG.bin>"
        << QString::fromUtf8("compile/CONFIG.bin打开失败") << QStringList{"codefile.bin", "modbusfile.bin", "commfile.bin", "elemInitfile.bin"};
    QTest::newRow("function-block file is a folder") << "Macro.bin" << QString::fromUtf8("compile/Macro.bin 打开失败")
        << QStringList{"codefile.bin", "modbusfile.bin", "commfile.bin", "elemInitfile.bin", "CONFIG.bin"};
    QTest::newRow("no function-block image") << "-image" << QString::fromUtf8("宏指令文件未找到，请重新编译宏指令")
        << QStringList{"codefile.bin", "modbusfile.bin", "commfile.bin", "elemInitfile.bin", "CONFIG.bin"};
}

void TestDownloadParts::downloadFileFailures()
{
    QFETCH(QString, blocked);
    QFETCH(QString, message);
    QFETCH(QStringList, renewed);
    m_project->name = "demo";
    // "-image" means the function-block image is missing while every file in compile stays
    // writable.
    if (blocked != "-image")
        QVERIFY(writeFile(macroBin() + "/demo.bin", sequence(40)));
    const QString c = m_root.filePath("compile") + "/";
    const QStringList all = {"codefile.bin", "modbusfile.bin", "commfile.bin", "elemInitfile.bin", "CONFIG.bin", "Macro.bin"};
    // An empty blocked name removes the whole compile folder, so even the first file cannot open.
    if (blocked.isEmpty()) {
        QVERIFY(QDir(c).removeRecursively());
    } else {
        for (const QString &f : all)
            if (f != blocked && f + ">" != blocked)
                QVERIFY(writeFile(c + f, "old"));
        // The link points into a folder that does not exist, so opening CONFIG.bin through it
        // fails.
        if (blocked.endsWith('>'))
            QVERIFY(QFile::link(m_root.filePath("no/such/folder/target"), c + blocked.chopped(1)));
        else if (blocked != "-image")
            QVERIFY(QDir().mkpath(c + blocked));
    }
    QString said;
    QVERIFY(!writeDownloadFiles(true, said));
    QCOMPARE(said, message);
    for (const QString &f : all) {
        // The blocked entry is not a readable file; with no compile folder, no file is left to
        // check.
        if (f == blocked || f + ">" == blocked || blocked.isEmpty())
            continue;
        // A file still reads "old" exactly when the run did not reach it.
        QCOMPARE(readFile(c + f) == "old", !renewed.contains(f));
    }
    QVERIFY(QDir(c).entryList({"*.bin.*", "*~"}, QDir::Files | QDir::Hidden).isEmpty()); // no temporary file left
}

QTEST_GUILESS_MAIN(TestDownloadParts)
#include "tst_downloadparts.moc"
