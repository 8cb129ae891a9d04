// The main window's DXF drawing conversion and help command: ezdxf drawings converted into the
// file beside them and decoded field by field, overwrite answers, names, each failure box with
// nothing written, a write failing part-way keeping the old file, and the project left as it
// was; the help file opened through a recording launcher by the command and by F1.

#include "TestArtefacts.h"
#include "app/HelpTopic.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "app/ProgramLauncher.h"
#include "common/DataRoot.h"
#include "editor/QPaintrArea.h"
#include "link/UpDownComm.h"
#include "motion/CADGraphPlaneSYS.h"
#include "motion/ImportedGraphics.h"
#include "support/EditorFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

using namespace ladder_test;

namespace {

// Builds the path under tests/data/dxf of the tree named by LADDER_SOURCE_DIR; with the variable
// unset, QDir of an empty string is the current directory, so the path becomes relative to it.
QString fixture(const QString &name)
{
    return QDir(qEnvironmentVariable("LADDER_SOURCE_DIR")).filePath(QStringLiteral("tests/data/dxf/") + name);
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare equal here.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the open succeeds and every byte is written; a short write, as under
// FileSizeLimit, returns false.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Files may not grow past `limit` bytes while it lives; a write past it fails (EFBIG) instead
// of stopping the process.
struct FileSizeLimit
{
    // Ignoring SIGXFSZ first makes a write beyond the limit fail with an error instead of ending
    // the test process; only the soft limit is lowered, and the hard limit stays as it was.
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &kept);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit lower = kept;
        lower.rlim_cur = limit;
        ok = setrlimit(RLIMIT_FSIZE, &lower) == 0;
    }
    // Restores the saved limits and then the earlier signal disposition, so code after the scope
    // can write files of any size again.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &kept);
        std::signal(SIGXFSZ, previous);
    }
    // The limits in force before construction, put back by the destructor.
    rlimit kept{};
    void (*previous)(int) = nullptr;
    // False when setrlimit refused the lower limit; writeFailsPartWay checks it before relying on
    // the limit.
    bool ok = false;
};

// The decoded converted file.
struct ConvertedFile
{
    // The first four bytes of the whole file read little-endian, where the stream's length prefix
    // for the block sits; drawings() expects it to equal blockLength.
    quint32 fileLength = 0;
    // The first quint32 of the unscrambled block; drawings() expects 8 plus the record size, e.g.
    // a 200-byte record gives 208.
    quint32 blockLength = 0;
    qint32 count = 0;
    qint32 recordLength = 0;
    // Built from nameBytes bytes at block offset 14, taken as big-endian 16-bit units, so 8 bytes
    // give a four-character name such as "slot".
    QString name;
    qint16 plane = 0;
    // Three (kind, number) pairs of int16 and int32 read after the plane; drawings() expects each
    // to be {16, 0}.
    QVector<QPair<qint16, qint32>> operands;
    qint32 entities = 0;
    // The block from offset 8 on, that is from recordLength onwards, compared whole with
    // referenceRecord's bytes.
    QByteArray record;
    // The int32 that follows the block; drawings() expects 1.
    qint32 marker = -1;
    // Every byte after the marker, handed to QImage and pngcheck as a PNG.
    QByteArray png;
    // True only when both the outer stream and the block stream report Ok, so reading past the end
    // of a short block fails the check.
    bool ok = false;
};

// The file is a length-prefixed block, an int32 marker and a PNG tail; the block is unscrambled
// with the graphics key and read little-endian: blockLength at 0, count at 4, recordLength at 8,
// an int16 name length at 12, the name at 14, then plane, three 6-byte operands and the entity
// count.
ConvertedFile decode(const QByteArray &file)
{
    ConvertedFile out;
    QDataStream s(file);
    UpDownComm::prepareStream(s);
    QByteArray block;
    s >> block;
    s >> out.marker;
    // The device position after the marker marks where the picture begins.
    out.png = file.mid(int(s.device()->pos()));
    // Read from the raw bytes rather than from the stream, so the check does not depend on the
    // stream's byte order.
    out.fileLength = qFromLittleEndian<quint32>(file.constData());
    UpDownComm::unscrambleBytes(block, UpDownComm::kGraphicsScrambleKey);
    QDataStream b(block);
    b.setByteOrder(QDataStream::LittleEndian);
    qint16 nameBytes = 0;
    b >> out.blockLength >> out.count >> out.recordLength >> nameBytes;
    const QByteArray name = block.mid(14, nameBytes);
    // Pairs of bytes become one character each; with an odd byte count the last byte is dropped by
    // the i + 1 bound.
    for (int i = 0; i + 1 < name.size(); i += 2)
        out.name += QChar(char16_t(quint8(name.at(i)) << 8 | quint8(name.at(i + 1))));
    // Skipping nameBytes keeps the block stream in step with the name that was read from the array
    // by offset.
    b.skipRawData(nameBytes);
    b >> out.plane;
    for (int i = 0; i < 3; ++i) {
        qint16 kind = 0;
        qint32 number = 0;
        b >> kind >> number;
        out.operands.append({kind, number});
    }
    b >> out.entities;
    out.record = block.mid(8);
    out.ok = b.status() == QDataStream::Ok && s.status() == QDataStream::Ok;
    return out;
}

// The record of the drawing read and ordered on its own, as the block holds it.
QByteArray referenceRecord(const QString &drawing, int *entities)
{
    // Reads the drawing on its own through the same reader and writes its plane into a stream
    // prepared as UpDownComm prepares it; on a failed read it returns an empty array and leaves
    // *entities unchanged.
    CADGraphPlaneSYS g;
    if (!g.reader.readDxfFile(drawing))
        return QByteArray();
    // Orders the entities first, so the record matches the order the block holds.
    g.buildPath();
    *entities = int(g.reader.entities().size());
    QByteArray record;
    QDataStream s(&record, QIODevice::WriteOnly);
    UpDownComm::prepareStream(s);
    writeGraphicPlane(s, &g);
    return record;
}

} // namespace

class tst_graphtransform : public QObject
{
    Q_OBJECT

private:
    MainWindow *main() const { return m_fix.main(); }

    // The command as the menu's action runs it, choosing `drawing` ("" cancels the chooser).
    void convert(const QString &drawing)
    {
        // An empty path queues no chosen file.
        if (!drawing.isEmpty())
            m_fix.prompt.chosen << QStringList{drawing};
        // Runs the menu action when the window has one with this object name; otherwise the slot
        // is invoked by name, and the QVERIFY fails if neither exists.
        auto *action = main()->findChild<QAction *>(QStringLiteral("action_GraphTransform"));
        if (action)
            action->trigger();
        else
            QVERIFY(QMetaObject::invokeMethod(main(), "on_action_GraphTransform_triggered"));
    }
    void help()
    {
        // Triggers the window's action named help when there is one, otherwise calls the slot
        // directly.
        auto *action = main()->findChild<QAction *>(QStringLiteral("help"));
        if (action)
            action->trigger();
        else
            main()->on_help_triggered();
    }
    QString copy(const QString &name, const QString &as = QString())
    {
        // The old copy is removed first because QFile::copy does not replace an existing file; an
        // empty string is returned when the copy fails.
        const QString to = m_dir->filePath(as.isEmpty() ? name : as);
        QFile::remove(to);
        return QFile::copy(fixture(name), to) ? to : QString();
    }
    // Regular files only, sorted by name, so the folder made in targetNotWritable is never listed.
    QStringList files() const { return QDir(m_dir->path()).entryList(QDir::Files, QDir::Name); }
    // The project as the conversion must leave it.
    QString projectState() const
    {
        // Graphic names, the saved flag and the count of host messages joined by '|', e.g.
        // "kept|1|0" straight after init; cleanup compares it with m_before.
        QStringList parts;
        for (const CADGraphPlaneSYS *g : std::as_const(importedGraphics))
            parts << g->name();
        parts << QString::number(main()->isSaved) << QString::number(m_host.messages().size());
        return parts.join(QLatin1Char('|'));
    }

    // Mutable so the const helpers main() and projectState() can use it.
    mutable EditorFixture m_fix;
    // Installed as the host link writer for the whole case; its message count is part of
    // projectState.
    RecordingHostLinkWriter m_host;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_before;

private slots:
    // The fixture is set up once for all tests; the recording host writer stays installed until
    // cleanupTestCase removes it.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        HostLinkWriter::install(&m_host);
    }
    void cleanupTestCase() { HostLinkWriter::install(nullptr); }
    // Each test gets a fresh folder and a project of one graphic named "kept" on plane 4, marked
    // saved, so a conversion that added or dropped graphics, cleared the flag or sent host
    // messages would change projectState.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        auto *g = new CADGraphPlaneSYS;
        g->reader.graphicNameFromPath(QStringLiteral("kept"));
        g->plane = 4;
        importedGraphics = {g};
        main()->isSaved = true;
        m_host.clear();
        m_before = projectState();
    }
    void cleanup()
    {
        QCOMPARE(projectState(), m_before);
        // After the comparison the graphics, the prompts and the last drawing path are reset, so
        // the next test's first chooser starts with an empty folder.
        releaseImportedGraphics();
        m_fix.reset();
        main()->lastDxfPath.clear();
    }

    void drawings_data();
    void drawings();
    void chooserCancelled();
    void overwrite();
    void names_data();
    void names();
    void unreadable_data();
    void unreadable();
    void targetNotWritable();
    void writeFailsPartWay();
    void helpFile_data();
    void helpFile();
};

void tst_graphtransform::drawings_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::newRow("lines, arcs, circles, splines") << "entities.dxf";
    QTest::newRow("square") << "square.dxf";
    QTest::newRow("slot") << "slot.dxf";
    QTest::newRow("circle") << "circle.dxf";
    QTest::newRow("spline chain") << "spline_chain.dxf";
    QTest::newRow("gap") << "gap.dxf";
}

// The file beside the drawing, decoded field by field: both lengths, the unscrambled block,
// name, plane 1, the three operands K0 and the ordered entities; the picture read by Qt and
// checked by pngcheck; a second conversion (overwrite OK) gives the same bytes.
void tst_graphtransform::drawings()
{
    QFETCH(QString, drawing);
    const QString path = copy(drawing);
    QVERIFY(!path.isEmpty());
    // Drops the four-character ".dxf", e.g. "slot.dxf" becomes "slot", the name expected for the
    // .tvd file and inside the block.
    const QString base = drawing.chopped(4);
    convert(path);
    // No .tvd exists yet, so the first conversion asks no question.
    QVERIFY(m_fix.prompt.asked.isEmpty());
    QCOMPARE(m_fix.prompt.choosersAsked.size(), 1);
    QCOMPARE(m_fix.prompt.choosersAsked.at(0).kind, QStringLiteral("open"));
    QCOMPARE(m_fix.prompt.choosersAsked.at(0).caption, QStringLiteral("转换文件"));
    QCOMPARE(m_fix.prompt.choosersAsked.at(0).filter, QStringLiteral("*.dxf"));
    QCOMPARE(m_fix.prompt.choosersAsked.at(0).dir, QString());
    QCOMPARE(main()->lastDxfPath, path);
    QCOMPARE(files(), (QStringList{drawing, base + ".tvd"}));
    // The drawing itself is left byte for byte as copied.
    QCOMPARE(bytesOf(path), bytesOf(fixture(drawing)));

    const QByteArray file = bytesOf(m_dir->filePath(base + ".tvd"));
    const ConvertedFile c = decode(file);
    QVERIFY(c.ok);
    QCOMPARE(c.fileLength, c.blockLength);
    QCOMPARE(c.count, 1);
    QCOMPARE(c.name, base);
    QCOMPARE(c.plane, qint16(1));
    const QPair<qint16, qint32> k0{16, 0};
    QCOMPARE(c.operands, (QVector<QPair<qint16, qint32>>{k0, k0, k0}));
    int entities = 0;
    const QByteArray record = referenceRecord(path, &entities);
    QCOMPARE(c.entities, entities);
    QVERIFY(entities > 0);
    QCOMPARE(c.record, record);
    QCOMPARE(c.recordLength, qint32(record.size()));
    // Eight bytes for blockLength and count plus the record.
    QCOMPARE(c.blockLength, quint32(8 + record.size()));

    QCOMPARE(c.marker, 1);
    QImage picture;
    QVERIFY(picture.loadFromData(c.png, "PNG"));
    QVERIFY(!picture.isNull());
    // The picture is kept as an artefact under the app folder for inspection.
    QVERIFY(writePngArtefact(picture, artefactDir(QStringLiteral("app")) + "/tvd_" + base + ".png"));
    const QString pngcheck = QStandardPaths::findExecutable(QStringLiteral("pngcheck"));
    // The test fails, rather than skipping, when pngcheck is not installed.
    QVERIFY2(!pngcheck.isEmpty(), "pngcheck is not installed (scripts/install-deps.sh)");
    const QString pngFile = m_dir->filePath(QStringLiteral("tail.png"));
    QVERIFY(writeBytes(pngFile, c.png));
    // With -q, pngcheck exits with 0 only when the file passes its checks.
    QCOMPARE(QProcess::execute(pngcheck, {QStringLiteral("-q"), pngFile}), 0);
    QFile::remove(pngFile);

    convert(path); // the chooser starts at the last drawing; the question's OK replaces
    // The second chooser starts at the full path of the drawing just converted.
    QCOMPARE(m_fix.prompt.choosersAsked.at(1).dir, path);
    QCOMPARE(m_fix.prompt.asked.size(), 1);
    QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("文件已经存在，是否要覆盖"));
    // The replaced file is byte for byte the first one, so converting the same drawing twice gives
    // the same output.
    QCOMPARE(bytesOf(m_dir->filePath(base + ".tvd")), file);
}

// A cancelled chooser writes nothing and empties the last path.
void tst_graphtransform::chooserCancelled()
{
    // The first conversion records the path, the cancelled second one clears it, and the third
    // chooser, at index 2, therefore starts with an empty folder.
    const QString path = copy(QStringLiteral("square.dxf"));
    convert(path);
    QCOMPARE(main()->lastDxfPath, path);
    convert(QString());
    QCOMPARE(main()->lastDxfPath, QString());
    convert(QString());
    QCOMPARE(m_fix.prompt.choosersAsked.at(2).dir, QString());
    QVERIFY(m_fix.prompt.asked.isEmpty());
    // Only the first conversion wrote a file.
    QCOMPARE(files(), (QStringList{"square.dxf", "square.tvd"}));
}

void tst_graphtransform::overwrite()
{
    // Three rounds against an existing target: Cancel, a box closed without a button, then OK;
    // only the last replaces the file.
    const QString path = copy(QStringLiteral("slot.dxf"));
    const QString target = m_dir->filePath(QStringLiteral("slot.tvd"));
    QVERIFY(writeBytes(target, "earlier"));
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Cancel);
    convert(path);
    QCOMPARE(m_fix.prompt.asked.size(), 1);
    const PromptMessage &asked = m_fix.prompt.asked.at(0);
    QCOMPARE(asked.title, QStringLiteral("导出文件"));
    QCOMPARE(asked.text, QStringLiteral("文件已经存在，是否要覆盖"));
    QCOMPARE(asked.icon, QMessageBox::Warning);
    QCOMPARE(asked.standardButtons, QMessageBox::Ok | QMessageBox::Cancel);
    // The overwrite question is parented to the main window.
    QCOMPARE(m_fix.prompt.parents.at(0), main());
    QCOMPARE(bytesOf(target), QByteArray("earlier"));

    m_fix.prompt.answers << PromptAnswer(); // the box closed by its title bar
    convert(path);
    QCOMPARE(bytesOf(target), QByteArray("earlier"));

    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Ok);
    convert(path);
    // After OK the target decodes as a conversion of slot.dxf.
    QCOMPARE(decode(bytesOf(target)).name, QStringLiteral("slot"));
    QCOMPARE(files(), (QStringList{"slot.dxf", "slot.tvd"}));
}

void tst_graphtransform::names_data()
{
    // In these rows a .dxf extension in any case is replaced by .tvd, while any other name has
    // .tvd appended; the graphic name drops only a lower-case ".dxf" and keeps every other name
    // whole.
    QTest::addColumn<QString>("as");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("graphic");
    QTest::newRow("lower case") << "part.dxf" << "part.tvd" << "part";
    QTest::newRow("upper case") << "PART.DXF" << "PART.tvd" << "PART.DXF";
    QTest::newRow("mixed case") << "Part.Dxf" << "Part.tvd" << "Part.Dxf";
    QTest::newRow("other extension") << "part.txt" << "part.txt.tvd" << "part.txt";
    QTest::newRow("no extension") << "part" << "part.tvd" << "part";
    QTest::newRow("blanks and Chinese") << "图 1.dxf" << "图 1.tvd" << "图 1";
}

// The drawing itself is never replaced by its conversion.
void tst_graphtransform::names()
{
    QFETCH(QString, as);
    QFETCH(QString, target);
    QFETCH(QString, graphic);
    // The same drawing is copied under each row's file name.
    const QString path = copy(QStringLiteral("square.dxf"), as);
    convert(path);
    QVERIFY(m_fix.prompt.asked.isEmpty());
    QCOMPARE(bytesOf(path), bytesOf(fixture(QStringLiteral("square.dxf"))));
    QVERIFY(QFileInfo::exists(m_dir->filePath(target)));
    // Only the drawing and its converted file.
    QCOMPARE(files().size(), 2);
    QCOMPARE(decode(bytesOf(m_dir->filePath(target))).name, graphic);
}

void tst_graphtransform::unreadable_data()
{
    // Each row expects one warning, with nothing written.
    QTest::addColumn<QString>("drawing"); // "" a file that is not there
    QTest::newRow("missing") << "";
    QTest::newRow("binary drawing") << "binary.dxf";
    QTest::newRow("truncated") << "truncated.dxf";
    QTest::newRow("not a drawing") << "notes.dxf";
    QTest::newRow("declared count too large") << "huge_points.dxf";
}

void tst_graphtransform::unreadable()
{
    QFETCH(QString, drawing);
    // For the missing row the path points into the test folder and is never created.
    const QString path = drawing.isEmpty() ? m_dir->filePath(QStringLiteral("gone.dxf")) : copy(drawing);
    const QStringList before = files();
    convert(path);
    QCOMPARE(m_fix.prompt.asked.size(), 1);
    QCOMPARE(m_fix.prompt.asked.at(0).title, QStringLiteral("警告"));
    QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("打开文件失败"));
    QCOMPARE(m_fix.prompt.asked.at(0).standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(m_fix.prompt.parents.at(0), main());
    // The folder holds exactly what it held before the conversion.
    QCOMPARE(files(), before);
    // Unlike a cancelled chooser, a failed read still records the chosen path.
    QCOMPARE(main()->lastDxfPath, path);
}

// A folder where the file would go: the write-failure box without a parent; nothing written.
void tst_graphtransform::targetNotWritable()
{
    const QString path = copy(QStringLiteral("circle.dxf"));
    // A folder with the target's name counts as an existing file, so the overwrite question comes
    // first, answered OK here, and the write-failure box second.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("circle.tvd")));
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Ok); // overwrite
    convert(path);
    QCOMPARE(m_fix.prompt.asked.size(), 2);
    const PromptMessage &failed = m_fix.prompt.asked.at(1);
    QCOMPARE(failed.title, QStringLiteral("读取文件"));
    QVERIFY2(failed.text.startsWith(QStringLiteral("无法读取文件") + m_dir->filePath("circle.tvd") + ":\n"),
             qPrintable(failed.text));
    QVERIFY(failed.text.endsWith(QLatin1Char('.')));
    // Longer than the fixed text plus the path, so some reason stands between ":\n" and the final
    // period.
    QVERIFY(failed.text.size() > QStringLiteral("无法读取文件:\n.").size() + m_dir->filePath("circle.tvd").size());
    // The write-failure box has no parent, unlike the overwrite question.
    QVERIFY(!m_fix.prompt.parents.at(1));
    // The folder named circle.tvd is still there but is not a regular file, so no file was
    // written.
    QCOMPARE(files(), QStringList{"circle.dxf"});
}

// The disk refuses the file's bytes part-way (the file size limit of the process, which holds
// for root too): the failure is shown and the earlier file stays whole.
void tst_graphtransform::writeFailsPartWay()
{
    const QString path = copy(QStringLiteral("entities.dxf"));
    const QString target = m_dir->filePath(QStringLiteral("entities.tvd"));
    // 64 bytes lies under the 1024-byte limit, so the earlier file can exist while the limit is in
    // force.
    QByteArray earlier(64, 'e');
    QVERIFY(writeBytes(target, earlier));
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Ok);
    {
        // The limit holds only while the conversion runs; it is restored before the checks and
        // before the second conversion.
        FileSizeLimit limit(1024);
        QVERIFY(limit.ok);
        convert(path);
    }
    QCOMPARE(m_fix.prompt.asked.size(), 2);
    QCOMPARE(m_fix.prompt.asked.at(1).title, QStringLiteral("读取文件"));
    QVERIFY(m_fix.prompt.asked.at(1).text.startsWith(QStringLiteral("无法读取文件") + target + ":\n"));
    // The earlier file is unchanged, so the conversion does not cut the target short before its
    // own bytes are fully written.
    QCOMPARE(bytesOf(target), earlier);
    QCOMPARE(files(), (QStringList{"entities.dxf", "entities.tvd"})); // no partial file left
    // The whole file is well over the limit.
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Ok);
    convert(path);
    // Once the limit is lifted the full file passes 1024 bytes, so the first attempt was indeed
    // cut off by the limit.
    QVERIFY(bytesOf(target).size() > 1024);
}

void tst_graphtransform::helpFile_data()
{
    // Rows cross whether the help file exists with whether the help command or F1 starts the
    // request.
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("byF1");
    QTest::newRow("help command, file there") << true << false;
    QTest::newRow("help command, no file") << false << false;
    QTest::newRow("F1 on an empty cell, file there") << true << true;
    QTest::newRow("F1 on an empty cell, no file") << false << true;
}

// Twice in a row: two viewers, or two warnings and nothing started.
void tst_graphtransform::helpFile()
{
    QFETCH(bool, present);
    QFETCH(bool, byF1);
    RecordingLauncher launcher;
    // The recording launcher and the data root point at this test only until they are reset before
    // the checks below.
    ProgramLauncher::install(&launcher);
    setDataRoot(m_dir->path());
    if (present)
        QVERIFY(writeBytes(m_dir->filePath(QStringLiteral("Kelvoid5.0.chm")), "ITSF"));
    QPaintrArea *canvas = nullptr;
    if (byF1) {
        // For F1 a program is opened and one of its cells clicked, so the canvas has focus when
        // the key is sent.
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        canvas = m_fix.canvas();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, m_fix.cellPoint(0, 0, 3));
    }
    for (int i = 0; i < 2; ++i) {
        if (byF1)
            QTest::keyClick(canvas, Qt::Key_F1);
        else
            help();
    }
    // Worked out while the data root still points at the test folder, since the help file path
    // follows it, and with an empty topic.
    const HelpViewerCommand want = helpViewerCommand(installedHelpViewer(), helpFilePath(), QString());
    setDataRoot(QString());
    ProgramLauncher::install(nullptr);
    if (present) {
        QVERIFY(m_fix.prompt.asked.isEmpty());
        // One start per request, two in all.
        QCOMPARE(launcher.starts.size(), 2);
        for (const RecordingLauncher::Start &start : std::as_const(launcher.starts)) {
            QCOMPARE(start.program, want.program);
            QCOMPARE(start.arguments, want.arguments);
            QCOMPARE(start.arguments.last(), m_dir->filePath(QStringLiteral("Kelvoid5.0.chm")));
        }
    } else {
        QVERIFY(launcher.starts.isEmpty());
        QCOMPARE(m_fix.prompt.asked.size(), 2);
        for (const PromptMessage &box : std::as_const(m_fix.prompt.asked)) {
            QCOMPARE(box.title, QStringLiteral("警告"));
            QCOMPARE(box.text, QStringLiteral("未找到帮助文档！"));
            QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
        QCOMPARE(m_fix.prompt.parents.at(0), main()); // F1 reaches the main window's command
    }
}

QTEST_MAIN(tst_graphtransform)
#include "tst_graphtransform.moc"
