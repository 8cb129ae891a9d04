// The project stream through the main window: save -> open -> save gives the same bytes, damaged
// and truncated files are refused with the old project intact, the save and close paths with
// their host messages, the view settings file and the recent-project list.

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <QtTest>

#include <unistd.h>

#include "TestArtefacts.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "common/CellMetrics.h"
#include "common/DataRoot.h"
#include "common/PlcModels.h"
#include "common/SystemRegisterNotes.h"
#include "editor/QLadderMain.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/NetworkText.h"
#include "ladder/OperandUses.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/ImportedGraphics.h"
#include "motion/PulseTableReader.h"
#include "motion/ZelDlgOfPulsePlaneSYS.h"
#include "online/MonitorTables.h"
#include "link/TransferProject.h"
#include "project/ProjectGlobals.h"
#include "project/ProjectStream.h"
#include "settings/PlcSettings.h"
#include "settings/ModbusTableList.h"
#include "tools/ElemCommentTable.h"
#include "support/EditorFixture.h"
#include "support/LadderFixture.h"
#include "support/ModelConfig.h"

using namespace ladder_test;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Succeeds only when the open works and every byte is written; a short write counts as a failure.
// WriteOnly truncates a file that is already there.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Builds a D-register operand with only its type and address set; all other fields keep their
// defaults. The comment lookups and storeOperandComments below take such operands.
stGraphIOElemVar dRegister(qint32 number)
{
    stGraphIOElemVar op;
    op.eRegType = REG_D;
    op.nAddr = number;
    return op;
}

// Frames a host command that opens a file: "ZEL1", the byte length of the local-8-bit path as four
// zero-padded decimal digits, the path itself, then a fixed trailer. For example, "/t/a.tvp" (8
// bytes) gives "ZEL10008/t/a.tvp0006HMK102".
QByteArray hostOpenBlock(const QString &path)
{
    const QByteArray file = path.toLocal8Bit();
    return QByteArray("ZEL1") + QByteArray::number(file.size()).rightJustified(4, '0') + file
        + QByteArray("0006HMK102");
}

// Returns an empty list while the window has no program tab widget, so a closed project compares
// as no tabs.
QStringList tabTexts(const MainWindow *w)
{
    QStringList texts;
    for (int i = 0; w->programTab && i < w->programTab->count(); ++i)
        texts.append(w->programTab->tabText(i));
    return texts;
}

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT

private:
    MainWindow *w() const { return m_fix.main(); }
    // Files go into the temporary folder, which initTestCase also makes the data root. Files the
    // window writes itself, such as default.ini or ladder/P9.bin, therefore land beside them.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static QString goldenDir()
    {
        // With LADDER_SOURCE_DIR unset, this is the absolute path "/tests/project/golden".
        return qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/tests/project/golden");
    }

    // A project with programs of every kind, a protected program, comments, a Modbus table,
    // a function block, a variable, a monitor table and the auto-save option.
    // The same new project as streams of versions 3 to 20 by the independent writer.
    void makeVersionStreams()
    {
        // The streams are built once and shared by every row that needs them. The flag is set only
        // after the script succeeds, so a failed run is tried again by the next caller.
        if (m_versionsMade)
            return;
        QVERIFY(m_versions.isValid());
        QProcess script;
        // The script's "versions" mode takes the committed new-project stream as its input and
        // writes the version files into m_versions.
        script.start(QStringLiteral("/usr/bin/python3"),
                     {goldenDir() + QStringLiteral("/project_stream.py"), QStringLiteral("versions"),
                      goldenDir() + QStringLiteral("/new_project.tvp"), m_versions.path()});
        // waitForFinished also returns false when python3 cannot be started, so a missing
        // interpreter fails here and not at the exit code.
        QVERIFY(script.waitForFinished(60000));
        // QProcess::readAll reads the current read channel, which is standard output by default;
        // the script's output becomes the failure text.
        QVERIFY2(script.exitCode() == 0, script.readAll().constData());
        m_versionsMade = true;
    }

    void makeRichProject()
    {
        // createProject replaces whatever is open and yields three programs: main, subroutine and
        // interrupt, at indices 0, 1 and 2.
        w()->createProject(QStringLiteral("rich"));
        QVERIFY(setProgramText(w()->programLadders.at(0), EditorFixture::sampleProgram()));
        ZelPLCLadder *sub = w()->programLadders.at(1);
        QVERIFY(setProgramText(sub, EditorFixture::sampleProgram()));
        // Protects the subroutine with a password; the round trip later checks that "ab12" comes
        // back.
        sub->info.passwordSet = 1;
        sub->info.password = QStringLiteral("ab12");
        w()->programLadders.at(0)->setComment(QStringLiteral("主程序注释"));
        w()->programLadders.at(0)->setNetworkComment(QStringLiteral("网络一"),
                                                     w()->programLadders.at(0)->networks().at(0));
        ModbusTable table;
        table.name = QStringLiteral("表1");
        table.comment = QStringLiteral("c");
        // The Modbus tables, function blocks, monitor tables and auto-save options live in
        // globals, not in the window, so they are set directly.
        modbusTables = {table};
        g_functionBlocks = {FunctionBlockRecord{0, 0, QStringLiteral("fb1"),
                                                QStringLiteral("void fb1(){}"), {}}};
        // The tree item is added by hand to match g_functionBlocks, one item per block. The round
        // trip expects one macro item back.
        w()->macroItems.append(new QTreeWidgetItem(w()->macroRootItem, {QStringLiteral("fb1")}));
        w()->macroCounter = 1;
        MonitorTable monitor;
        monitor.name = QStringLiteral("监视");
        g_monitorTables = {monitor};
        g_autoSaveEnabled = true;
        g_autoSaveMinutes = 7;
        // Registers one pulse table of each of three types; a reopened project must hold exactly
        // these three ids.
        for (qint16 type : {PULSE_TABLE_TBL, PULSE_TABLE_KEYPF, PULSE_TABLE_CAM})
            registerPulseTable(createPulseTable(type));
        importedGraphics.append(new CADGraphPlaneSYS(nullptr));
        // Rebuilds the comment tables after the programs and comments are in place, so the saved
        // comment section reflects them.
        w()->rebuildCommentTables();
        // Marks the project modified, so the save and close paths see a project that still needs
        // saving.
        w()->setProjectSaved(false);
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Clears the settings store that holds the recent-file list, so the list starts empty in
        // every run.
        QSettings(QStringLiteral("ziDav"), QStringLiteral("files")).clear();
        // Host messages are recorded instead of sent, and cleanupTestCase removes the writer
        // again.
        HostLinkWriter::install(&m_host);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        QVERIFY(m_dir.isValid());
        // All data-root files of the window (view settings, startup files, macro images) go into
        // the temporary folder.
        setDataRoot(m_dir.path());
    }

    void cleanupTestCase()
    {
        // Closes the project while the data root and the host writer still exist, since closing
        // can remove files under the data root.
        w()->closeProjectData();
        setDataRoot(QString());
        HostLinkWriter::install(nullptr);
    }

    void init()
    {
        // init runs before every test function and data row. Clearing the prompt records makes
        // asked.last() refer to the current test, and the queued answers and chosen files cannot
        // leak from one test to the next.
        m_host.clear();
        m_fix.prompt.asked.clear();
        m_fix.prompt.answers.clear();
        m_fix.prompt.chosen.clear();
    }

    void newProjectHead()
    {
        w()->createProject(QStringLiteral("P1"));
        // A new project always has these three programs in this tab order.
        QCOMPARE(tabTexts(w()), QStringList({"Main(OB0)", "SBR_0(SBR0)", "INTR_0(INTR0)"}));
        QVERIFY(w()->saveProjectFile(path("new.tvp")));
        const QByteArray bytes = readAll(path("new.tvp"));
        // The expected head is 56 bytes: four fixed bytes, then six 8-byte entries whose first
        // byte is the entry's index (entry 3 is 03 followed by seven zero bytes), then 14 00 00
        // 00. That last word is 20 little-endian, the version that versionGates overwrites at
        // offset 52.
        QByteArray head = QByteArray::fromHex("78563412");
        for (int i = 0; i < 6; ++i)
            head += QByteArray::fromHex(QByteArray::number(i).rightJustified(2, '0') + "00000000000000");
        head += QByteArray::fromHex("14000000");
        QCOMPARE(bytes.left(56), head);
        // A freshly saved project keeps the default section table; saving does not rewrite it.
        QCOMPARE(w()->sectionTable, defaultSectionTable());
        QVERIFY(w()->isSaved);
    }

    // The whole stream of a new project against the committed bytes, which the decoder
    // tests/project/golden/decode_project_stream.py checks section by section on its own.
    // LADDER_WRITE_GOLDEN=1 rewrites the file after a deliberate format change.
    void newProjectGoldenBytes()
    {
        w()->createProject(QStringLiteral("P1"));
        QVERIFY(w()->saveProjectFile(path("golden.tvp")));
        const QByteArray bytes = readAll(path("golden.tvp"));
        const QString golden = goldenDir() + QStringLiteral("/new_project.tvp");
        // With LADDER_WRITE_GOLDEN set to a non-zero number, the committed file is overwritten
        // first, so the comparison passes with the new bytes.
        if (qEnvironmentVariableIntValue("LADDER_WRITE_GOLDEN"))
            QVERIFY(writeBytes(golden, bytes));
        // Comparing hex strings makes a failure show the differing bytes readably.
        QCOMPARE(bytes.toHex(), readAll(golden).toHex());
    }

    // The same project as the streams of versions 3 to 20 that the independent writer makes:
    // each version's missing groups give their defaults and everything after them stays in step
    // (the model code, the tables and the end of the stream). Version 7 by both open routes: the
    // file dialog reads the expansion slots and the keep flag from earlier versions on.
    void olderVersionStreams_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("dialog");
        // One row per version from 3 to 20 by the startup route, plus an extra row for version 7
        // by the dialog route.
        for (int v = 3; v <= 20; ++v)
            QTest::addRow("v%d", v) << v << false;
        QTest::addRow("v7 through the file dialog") << 7 << true;
    }

    void olderVersionStreams()
    {
        QFETCH(int, version);
        QFETCH(bool, dialog);
        makeVersionStreams();
        // Only version 7 has two files, "v7_dialog.tvp" and "v7_startup.tvp", chosen by the dialog
        // flag; every other version is "v<N>.tvp".
        const QString file = m_versions.filePath(
            version == 7 ? QStringLiteral("v7_%1.tvp").arg(dialog ? "dialog" : "startup")
                         : QStringLiteral("v%1.tvp").arg(version));
        w()->createProject(QStringLiteral("keep"));
        // Sets values that the older streams do not carry, so that untouched values can be told
        // from read ones. For example, a version-5 stream leaves auto-save off and the minutes at
        // 13, while version 7 reads the minutes as 5.
        g_autoSaveEnabled = false;
        g_autoSaveMinutes = 13;
        // The flag selects the dialog route only for this one open and is cleared at once, before
        // any check can fail and leave it set.
        g_fileDialogRunning = dialog;
        const bool opened = w()->openProjectFile(file, true, false);
        g_fileDialogRunning = false;
        QVERIFY(opened);
        QCOMPARE(g_readProjectVersion, version);
        // Other tests compare g_readProjectVersion against 20, so the value read here is put back
        // to 20.
        g_readProjectVersion = 20;
        QCOMPARE(tabTexts(w()), QStringList({"Main(OB0)", "SBR_0(SBR0)", "INTR_0(INTR0)"}));
        QCOMPARE(g_plcModelCode, 3);

        // The variable table exists from version 4 on; version 3 opens with none.
        QCOMPARE(g_varTable.size(), version > 3 ? 1 : 0);
        if (version > 3) {
            QCOMPARE(g_varTable.at(0).name, QStringLiteral("Speed"));
            QCOMPARE(g_varTable.at(0).operand.nAddr, 100);
            QCOMPARE(g_varTable.at(0).comment, QStringLiteral("line speed"));
        }
        // Monitor tables come from version 6 on, auto-save from version 7 on.
        QCOMPARE(g_monitorTables.size(), version > 5 ? 1 : 0);
        if (version > 5)
            QCOMPARE(g_monitorTables.at(0).name, QStringLiteral("监视变量表_1"));
        QCOMPARE(g_autoSaveEnabled, version > 6);
        QCOMPARE(g_autoSaveMinutes, version > 6 ? 5 : 13);

        const PlcSettings &plc = g_plcSettings;
        QCOMPARE(int(plc.com0.station), 7);
        // com1 takes its own station 9 only from version 20; earlier streams give it the same
        // station as com0.
        QCOMPARE(int(plc.com1.station), version >= 20 ? 9 : 7);
        // The dialog route reads the expansion slots from version 2 on and the startup route from
        // version 8. Worked case: v7 through the dialog gives true, v7 at startup gives false.
        const bool slotsRead = dialog ? version >= 2 : version >= 8;
        QCOMPARE(int(plc.expansionEnabled), slotsRead ? 1 : 0);
        QCOMPARE(int(plc.expansionModules[0].enabled), slotsRead ? 1 : 0);
        QCOMPARE(int(plc.expansionModules[0].moduleKind), slotsRead ? 2 : 0);
        // The keep flag follows the same split at versions 5 and 8; both timeouts take their
        // stored values only from version 8, else 30.
        QCOMPARE(int(plc.keepOnDownload), (dialog ? version >= 5 : version >= 8) ? 1 : 0);
        QCOMPARE(int(plc.com0.timeout), version >= 8 ? 40 : 30);
        QCOMPARE(int(plc.com1.timeout), version >= 8 ? 41 : 30);
        // Only from version 4 on does the stream give com0 a buffer index of 1.
        if (version >= 4)
            QCOMPARE(int(plc.com0.bufferIndex), 1);
    }

    void richRoundTripIsByteIdentical()
    {
        makeRichProject();
        QVERIFY(w()->saveProjectFile(path("rich.tvp")));
        const QByteArray first = readAll(path("rich.tvp"));
        // Opens into a different project, so every value checked below must come from the file and
        // not from what was left over.
        w()->createProject(QStringLiteral("other"));
        QVERIFY(w()->openProjectFile(path("rich.tvp"), true, false));
        QCOMPARE(w()->projectName, QStringLiteral("rich"));
        QCOMPARE(tabTexts(w()), QStringList({"Main(OB0)", "SBR_0(SBR0)", "INTR_0(INTR0)"}));
        QCOMPARE(w()->programLadders.at(1)->info.password, QStringLiteral("ab12"));
        QCOMPARE(programText(w()->programLadders.at(0)),
                 programText(programOf({EditorFixture::sampleProgram()}).get()));
        QCOMPARE(modbusTables.size(), 1);
        QCOMPARE(w()->macroItems.size(), 1);
        QCOMPARE(g_autoSaveMinutes, 7);
        QCOMPARE(pulseTableIdMap.size(), 3);
        QCOMPARE(importedGraphics.size(), 1);
        QVERIFY(w()->isSaved);
        // The block's editor colours its text once events run; that is no change of the text.
        QCoreApplication::processEvents();
        // The deferred highlighting runs during processEvents; the project must still count as
        // saved afterwards.
        QVERIFY(w()->isSaved);
        QVERIFY(w()->saveProjectFile(path("rich2.tvp")));
        // The second save, made from the reopened project, must be byte for byte the first.
        QCOMPARE(readAll(path("rich2.tvp")), first);
    }

    void damagedStreamsAreRefused_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<QByteArray>("patch"); // written at offset 60 + caption
        // A positive cut keeps the first n bytes and a negative one drops n bytes from the end. So
        // 56 keeps the head alone, and -1 loses the final byte.
        for (int cut : {1, 3, 8, 56, 70, 120, 400, 2000, -300, -60, -20, -5, -1})
            QTest::addRow("cut %d", cut) << cut << QByteArray();
        // Each patch replaces the little-endian program count: 0x7fffffff, 0 and -1.
        QTest::addRow("huge program count") << 0 << QByteArray::fromHex("ffffff7f");
        QTest::addRow("no programs") << 0 << QByteArray::fromHex("00000000");
        QTest::addRow("negative count") << 0 << QByteArray::fromHex("ffffffff");
    }

    void damagedStreamsAreRefused()
    {
        QFETCH(int, cut);
        QFETCH(QByteArray, patch);
        makeRichProject();
        QVERIFY(w()->saveProjectFile(path("whole.tvp")));
        // Each row starts from the full saved stream of the rich project; a row's cut or patch
        // changes only this copy.
        QByteArray bytes = readAll(path("whole.tvp"));
        if (cut > 0)
            bytes.truncate(cut);
        else if (cut < 0)
            bytes.chop(-cut);
        if (!patch.isEmpty()) {
            // After the head and the caption "rich" (4 + 8 bytes).
            bytes.replace(56 + 12, 4, patch);
        }
        QVERIFY(writeBytes(path("bad.tvp"), bytes));
        // Opens over a fresh "keep" project; a refused file must leave its name, its three windows
        // and its saved state as they were.
        w()->createProject(QStringLiteral("keep"));
        // The version read so far is remembered; a refused stream must not overwrite it.
        const int version = g_readProjectVersion;
        QVERIFY(!w()->openProjectFile(path("bad.tvp"), false, false));
        // The refusal is reported with this exact message text.
        QCOMPARE(m_fix.prompt.asked.last().text, QStringLiteral("这个文件不是工程文件."));
        QCOMPARE(w()->projectName, QStringLiteral("keep"));
        QCOMPARE(w()->programWindows.size(), 3);
        QCOMPARE(g_readProjectVersion, version);
        QVERIFY(w()->isSaved);
    }

    // A block added from the library keeps its read-only editor across save and reopen; the
    // user's own block stays editable.
    void libraryBlockStaysReadOnly()
    {
        makeRichProject();
        // Marks the first block as coming from the library; the second block, added below, stays
        // the user's own.
        g_functionBlocks.first().isLibrary = 1;
        g_functionBlocks.append(FunctionBlockRecord{0, 0, QStringLiteral("fb2"),
                                                    QStringLiteral("void fb2(){}"), {}});
        // A tree item is added for the second block as well, so each block has its item when
        // saved.
        w()->macroItems.append(new QTreeWidgetItem(w()->macroRootItem, {QStringLiteral("fb2")}));
        QVERIFY(w()->saveProjectFile(path("library.tvp")));
        w()->createProject(QStringLiteral("other"));
        QVERIFY(w()->openProjectFile(path("library.tvp"), true, false));
        QCOMPARE(g_functionBlocks.size(), 2);
        QCOMPARE(g_functionBlocks.at(0).isLibrary, 1);
        QCOMPARE(g_functionBlocks.at(1).isLibrary, 0);
        // The reopened project has one editor per block, in block order, so index 0 is the library
        // block.
        QCOMPARE(w()->macroEditors.size(), 2);
        QVERIFY(w()->macroEditors.at(0)->isReadOnly());
        QVERIFY(!w()->macroEditors.at(1)->isReadOnly());
    }

    // The staging builds the programs of their own; whatever the program reader does not read
    // whole is refused there, before the open project is touched.
    void damagedBodiesAreRefused_data()
    {
        // Offsets count from the start of the program-bodies section, which is located in a clean
        // parse of the saved stream.
        QTest::addColumn<int>("offset"); // from the first program body
        QTest::addColumn<QByteArray>("patch");
        QTest::newRow("no rows") << 0 << QByteArray::fromHex("00000000");
        QTest::newRow("row count past the end") << 0 << QByteArray::fromHex("ffffff00");
        // Writes 999 (e7 03 little-endian) as a cell type.
        QTest::newRow("cell type without a class") << 4 << QByteArray::fromHex("e7030000");
        QTest::newRow("odd name length") << 12 << QByteArray::fromHex("01000000");
        // Writes 0x7ffffffe as a name length, which runs past the end of the stream.
        QTest::newRow("name past the end") << 12 << QByteArray::fromHex("feffff7f");
    }

    void damagedBodiesAreRefused()
    {
        QFETCH(int, offset);
        QFETCH(QByteArray, patch);
        makeRichProject();
        QVERIFY(w()->saveProjectFile(path("whole.tvp")));
        QByteArray bytes = readAll(path("whole.tvp"));
        qint64 body = 0;
        {
            ProjectStreamData data;
            // The unpatched stream must parse cleanly before the section offset can be trusted.
            // The scope drops that parse so the second one starts from empty data.
            QCOMPARE(readProjectStream(bytes, data), ProjectReadResult::Ok);
            body = data.sectionOffsets.at(10); // section 11, the program bodies
        }
        // The patch overwrites as many bytes as it holds, so the stream keeps its length and only
        // the field changes.
        bytes.replace(int(body) + offset, patch.size(), patch);
        ProjectStreamData data;
        // The stream reader on its own refuses the bytes, before the window sees them.
        QCOMPARE(readProjectStream(bytes, data), ProjectReadResult::Damaged);
        QVERIFY(writeBytes(path("bad.tvp"), bytes));
        w()->createProject(QStringLiteral("keep"));
        QVERIFY(!w()->openProjectFile(path("bad.tvp"), false, false));
        QCOMPARE(w()->projectName, QStringLiteral("keep"));
        QCOMPARE(w()->programWindows.size(), 3);
        QVERIFY(w()->isSaved);
    }

    // A newer version reads with the layout of 20; from 17 on the graphics must follow.
    void versionGates_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("chop");
        QTest::addColumn<bool>("opens");
        // Version 21 opens with the layout of 20. The 20 row loses its last four bytes, which must
        // refuse the stream.
        QTest::newRow("21 as 20") << 21 << 0 << true;
        QTest::newRow("20 without graphics") << 20 << 4 << false;
    }

    void versionGates()
    {
        QFETCH(int, version);
        QFETCH(int, chop);
        QFETCH(bool, opens);
        makeRichProject();
        QVERIFY(w()->saveProjectFile(path("v20.tvp")));
        QByteArray bytes = readAll(path("v20.tvp"));
        // Drops the final bytes first, then sets the version word found at offset 52 by the head
        // test.
        bytes.chop(chop);
        const qint32 v = version;
        // The word is taken from v's memory, so it goes in the machine's byte order.
        bytes.replace(52, 4, QByteArray(reinterpret_cast<const char *>(&v), 4));
        QVERIFY(writeBytes(path("old.tvp"), bytes));
        w()->createProject(QStringLiteral("keep"));
        QCOMPARE(w()->openProjectFile(path("old.tvp"), true, false), opens);
        // After a refused open, the version read earlier stays at 20.
        QCOMPARE(g_readProjectVersion, opens ? version : 20);
        if (opens) {
            // The name comes from the file name "old.tvp", while the caption inside the stream
            // still says "rich".
            QCOMPARE(w()->projectName, QStringLiteral("old"));
            QCOMPARE(g_autoSaveMinutes, 7);
            QCOMPARE(w()->programLadders.at(1)->info.password, QStringLiteral("ab12"));
        }
        // Puts the version global back to 20 for the later tests.
        g_readProjectVersion = 20;
    }

    // A version-9 stream carries its motion tables without record lengths: a known record
    // reads, one of a type without a class cannot be stepped over and refuses the stream
    // before anything of the open project changes.
    void lengthlessMotionRecords_data()
    {
        QTest::addColumn<QByteArray>("record"); // after the table count 1
        QTest::addColumn<bool>("opens");
        QByteArray zrnr;
        {
            // The record is written little-endian: a 16-bit type, the id 4001, four pairs of a
            // 16-bit and a 32-bit zero, then five single bytes, the last set to 1. That is 35
            // bytes in all.
            QDataStream w(&zrnr, QIODevice::WriteOnly);
            w.setByteOrder(QDataStream::LittleEndian);
            w << qint16(PULSE_TABLE_ZRNR) << qint32(4001);
            for (int i = 0; i < 4; ++i)
                w << quint16(0) << qint32(0);
            w << quint8(0) << quint8(0) << quint8(0) << quint8(0) << quint8(1);
        }
        QTest::newRow("a table of a known type") << zrnr << true;
        // "type 999" keeps the same 33 bytes after the type but puts e7 03 in front. "type cut
        // short" gives one byte where the type needs two.
        QTest::newRow("type 999") << QByteArray::fromHex("e703") + zrnr.mid(2) << false;
        QTest::newRow("type cut short") << QByteArray::fromHex("e1") << false;
    }

    void lengthlessMotionRecords()
    {
        QFETCH(QByteArray, record);
        QFETCH(bool, opens);
        makeVersionStreams();
        QByteArray bytes = readAll(m_versions.filePath(QStringLiteral("v9.tvp")));
        // The version-9 stream ends with its motion-table section, written empty.
        QCOMPARE(bytes.right(4), QByteArray(4, '\0'));
        // Swaps the empty table count for a count of 1 followed by the row's record, so the record
        // ends the stream.
        bytes.chop(4);
        bytes += QByteArray::fromHex("01000000") + record;
        QVERIFY(writeBytes(path("v9tables.tvp"), bytes));
        // The rich project is built after the file is written and saved as before.tvp, the
        // reference for a refused open.
        makeRichProject();
        QVERIFY(w()->saveProjectFile(path("before.tvp")));
        // The host command opens the file and returns nothing, so the outcome can only be read
        // from the window's state.
        w()->runHostCommand(hostOpenBlock(path("v9tables.tvp")));
        if (opens) {
            QCOMPARE(w()->projectName, QStringLiteral("v9tables"));
            // The opened file brings in only the record's table 4001, replacing the rich project's
            // three.
            QCOMPARE(pulseTableIdMap.keys(), QList<int>{4001});
        } else {
            QCOMPARE(w()->projectName, QStringLiteral("rich"));
            // Saving again gives the before.tvp bytes, so the refused stream changed nothing in
            // the open project.
            QVERIFY(w()->saveProjectFile(path("after.tvp")));
            QCOMPARE(readAll(path("after.tvp")), readAll(path("before.tvp")));
        }
        g_readProjectVersion = 20;
    }

    // The built-in notes of the system registers are the comment table of a new project, and
    // its stream carries them: the D list, then the M list, every row without uses.
    void newProjectHoldsTheSystemNotes()
    {
        // The note lists exist before any project is created.
        QCOMPARE(g_systemRegNotes.size(), 2);
        w()->createProject(QStringLiteral("P1"));
        QCOMPARE(g_elemCommentTable.size(), 2);
        QVERIFY(w()->saveProjectFile(path("notes.tvp")));
        ProjectStreamData data;
        QCOMPARE(readProjectStream(readAll(path("notes.tvp")), data), ProjectReadResult::Ok);
        // The stream holds 57 rows of kind 40000 first, then 73 rows of kind 30000, all with a use
        // count of 0.
        QCOMPARE(data.commentRows.size(), 57 + 73);
        QMap<quint32, QString> rows;
        for (int i = 0; i < data.commentRows.size(); ++i) {
            const ProjectCommentRow &r = data.commentRows.at(i);
            QCOMPARE(int(r.kind), i < 57 ? 40000 : 30000);
            QCOMPARE(int(r.useCount), 0);
            // The map key puts the kind in the upper 16 bits and the address in the lower ones.
            // For example, kind 40000 and address 8068 give the key 40000 << 16 | 8068.
            rows.insert(quint32(r.kind) << 16 | r.address, r.comment);
        }
        QCOMPARE(rows.value(40000u << 16 | 8068), QStringLiteral("X10滤波时间(0~32767ms)"));
        QCOMPARE(rows.value(40000u << 16 | 8175), QStringLiteral("扫描周期(readonly)"));
        QCOMPARE(rows.value(30000u << 16 | 8183), QStringLiteral("COM1接收完成"));
        QString text;
        const stGraphIOElemVar d8175 = dRegister(8175);
        // The same note must also be found through the window's lookup, not only in the stream.
        w()->findElemComment(&d8175, &text);
        QCOMPARE(text, QStringLiteral("扫描周期(readonly)"));
    }

    // A comment of the project's own on a system register comes back with the host's open,
    // whether a program uses the register or not; the notes of the others stay.
    void systemRegisterCommentSurvivesHostOpen_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("used by a program")
            << QStringLiteral("LD:X000 - - - - - - - - MOV:D8175,D100");
        QTest::newRow("used by none") << QString();
    }

    void systemRegisterCommentSurvivesHostOpen()
    {
        QFETCH(QString, program);
        w()->createProject(QStringLiteral("notes"));
        if (!program.isEmpty())
            QVERIFY(setProgramText(w()->programLadders.at(0), program));
        w()->rebuildCommentTables();
        const stGraphIOElemVar d8175 = dRegister(8175);
        // The texts and operands are passed as two parallel lists, the text at index i belonging
        // to operand i.
        w()->storeOperandComments({QStringLiteral("一号线扫描周期")}, {d8175});
        QVERIFY(w()->saveProjectFile(path("notes.bin")));
        w()->createProject(QStringLiteral("other"));
        w()->runHostCommand(hostOpenBlock(path("notes.bin")));
        QCOMPARE(w()->projectName, QStringLiteral("notes"));
        QString text;
        w()->findElemComment(&d8175, &text);
        QCOMPARE(text, QStringLiteral("一号线扫描周期"));
        const stGraphIOElemVar d8176 = dRegister(8176);
        w()->findElemComment(&d8176, &text);
        // A neighbouring register the project did not comment on keeps its built-in note.
        QCOMPARE(text, QStringLiteral("ERROR状态错误编号(readonly)"));
        QVERIFY(w()->saveProjectFile(path("notes2.bin")));
        // Saving after the host's open must give the same bytes as the first save.
        QCOMPARE(readAll(path("notes2.bin")), readAll(path("notes.bin")));
    }

    // A comment typed while a copy of the comment table is alive (the use list keeps one after
    // a query) goes into the project's table: it is there after a save and an open.
    void commentTypedWhileACopyLives()
    {
        w()->createProject(QStringLiteral("copy"));
        QVERIFY(setProgramText(w()->programLadders.at(0),
                               QStringLiteral("LD:X000 - - - - - - - - MOV:D300,D100")));
        w()->rebuildCommentTables();
        // QVector shares its storage until one side writes. The comment must land in the global
        // table, leaving this copy's row for D100 empty.
        const QVector<ElemCommentGroup> kept = g_elemCommentTable;
        const stGraphIOElemVar d100 = dRegister(100);
        w()->storeOperandComments({QStringLiteral("速度")}, {d100});
        QVERIFY(w()->saveProjectFile(path("copy.tvp")));
        w()->createProject(QStringLiteral("other"));
        QVERIFY(w()->openProjectFile(path("copy.tvp"), true, false));
        QString text;
        w()->findElemComment(&d100, &text);
        QCOMPARE(text, QStringLiteral("速度"));
        const ElemCommentEntry *inCopy = commentRowOf(kept, REG_D, 100);
        QVERIFY(inCopy && inCopy->comment.isEmpty());
    }

    // The dialog's way to a new project: the folder is the project path before the title is
    // made, so the title shows it.
    void newProjectTitleShowsTheFolder()
    {
        // A model config that lists the current model code is written to the data root first.
        QVERIFY(writeModelConfig(m_dir.path(), {g_plcModelCode}));
        const QString folder = m_dir.path() + QStringLiteral("/work/");
        w()->newProjectEvent(QStringLiteral("A"), folder);
        QCOMPARE(w()->projectName, QStringLiteral("A"));
        QCOMPARE(w()->projectPath, folder);
        // The title is the fixed prefix, then the folder, then the name, so the folder shows
        // before the project is saved.
        QCOMPARE(w()->windowTitle(), QStringLiteral("TORVANE Developer ") + folder + "A");
    }

    void unreadableFile()
    {
        w()->createProject(QStringLiteral("keep"));
        // A file that cannot be read is refused with its own message title, and the open project
        // stays.
        QVERIFY(!w()->openProjectFile(path("missing.tvp"), false, false));
        QCOMPARE(m_fix.prompt.asked.last().title, QStringLiteral("读取文件"));
        QCOMPARE(w()->projectName, QStringLiteral("keep"));
    }

    void failedSaveKeepsUnsavedState()
    {
        makeRichProject();
        QVERIFY(writeBytes(path("plain"), "old"));
        // A path under a regular file cannot be created, so the save must fail and leave that
        // file's contents as they were.
        const QString target = path("plain") + "/p.tvp"; // below a file: cannot be written
        QVERIFY(!w()->saveProjectFile(target));
        QCOMPARE(m_fix.prompt.asked.last().title, QStringLiteral("保存文件"));
        QVERIFY(m_fix.prompt.asked.last().text.startsWith(QStringLiteral("无法保存文件 ") + target));
        QCOMPARE(readAll(path("plain")), QByteArray("old"));
        QVERIFY(!w()->isSaved);
        // Yes at the question with the failing path: the caller must not drop the project.
        w()->projectPath = target;
        // With the failing path in place, a Yes answer leads to a failed save. askSaveProject then
        // returns -1, the same as Cancel.
        m_fix.prompt.answers = {PromptAnswer::standardButton(QMessageBox::Yes)};
        QCOMPARE(w()->askSaveProject(), -1);
        QVERIFY(!w()->isSaved);
    }

    void failedSaveIntoReadOnlyFolderKeepsOldFile()
    {
        // root is not bound by the folder's permission bits, so the save would succeed and the
        // test would mean nothing.
        if (::geteuid() == 0)
            QSKIP("permissions do not bind this user");
        makeRichProject();
        const QString folder = path("ro");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeBytes(folder + "/p.tvp", "old"));
        // The folder keeps read and search rights but loses write rights. They are given back
        // before the checks, so a failing check cannot leave an undeletable folder.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QVERIFY(!w()->saveProjectFile(folder + "/p.tvp"));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ExeOwner);
        QCOMPARE(readAll(folder + "/p.tvp"), QByteArray("old"));
        QVERIFY(!w()->isSaved);
    }

    void askSaveProjectAnswers()
    {
        makeRichProject();
        // The return codes: No gives 0, Cancel gives -1, and Yes gives 1 once the save succeeds.
        m_fix.prompt.answers = {PromptAnswer::standardButton(QMessageBox::No)};
        QCOMPARE(w()->askSaveProject(), 0);
        QCOMPARE(m_fix.prompt.asked.last().text, QStringLiteral("工程rich未保存，是否保存"));
        m_fix.prompt.answers = {PromptAnswer::standardButton(QMessageBox::Cancel)};
        QCOMPARE(w()->askSaveProject(), -1);
        // Without a project path, Yes goes through the file chooser. The chosen "asked" is saved
        // as asked.tvp and its name becomes the project name.
        w()->projectPath.clear();
        m_fix.prompt.answers = {PromptAnswer::standardButton(QMessageBox::Yes)};
        m_fix.prompt.chosen = {QStringList(path("asked"))};
        QCOMPARE(w()->askSaveProject(), 1);
        QVERIFY(QFile::exists(path("asked.tvp")));
        QCOMPARE(w()->projectName, QStringLiteral("asked"));
        QCOMPARE(w()->askSaveProject(), 1); // saved: no question
    }

    void saveCommandSendsStreamThenDone()
    {
        makeRichProject();
        m_host.clear();
        // The save command sends the stream framed by "ZELC", then "ZEL2". The frame's remaining
        // bytes must equal what saveProjectFile writes.
        w()->on_save_triggered();
        const QList<QByteArray> sent = m_host.messages();
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent.at(0).startsWith(QByteArray("ZELC") + QByteArray::fromHex("78563412")));
        QCOMPARE(sent.at(1), QByteArray("ZEL2"));
        QVERIFY(w()->saveProjectFile(path("same.tvp")));
        QCOMPARE(sent.at(0).mid(4), readAll(path("same.tvp")));
        w()->closeProjectData();
        m_host.clear();
        // With no project open, only "ZEL2" is sent.
        w()->on_save_triggered();
        QCOMPARE(m_host.messages(), QList<QByteArray>({"ZEL2"}));
    }

    void saveAsAdoptsPath_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        // Only a lower-case ".tvp" counts as the suffix: "ABC.TVP" gets ".tvp" appended and keeps
        // "ABC.TVP" as its name.
        QTest::newRow("plain") << "abc" << "abc.tvp" << "abc";
        QTest::newRow("suffixed") << "abc.tvp" << "abc.tvp" << "abc";
        QTest::newRow("upper") << "ABC.TVP" << "ABC.TVP.tvp" << "ABC.TVP";
    }

    void saveAsAdoptsPath()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, file);
        QFETCH(QString, name);
        makeRichProject();
        m_fix.prompt.chosen = {QStringList(path(chosen))};
        saveAsActionOf(w())->trigger();
        QVERIFY(QFile::exists(path(file)));
        QCOMPARE(w()->projectName, name);
        QCOMPARE(w()->projectItem->text(0), name);
        QCOMPARE(w()->windowTitle(), QStringLiteral("TORVANE Developer ") + path(file));
        QVERIFY(w()->isSaved);
        // The dialog flag is cleared again once the save-as is done.
        QVERIFY(!g_fileDialogRunning);
    }

    void openCommandLeavesProjectModified()
    {
        makeRichProject();
        QVERIFY(w()->saveProjectFile(path("cmd.tvp")));
        w()->createProject(QStringLiteral("host"));
        m_host.clear();
        m_fix.prompt.chosen = {QStringList(path("cmd.tvp"))};
        // The window must be shown and active for the Ctrl+O shortcut to reach it.
        w()->resize(900, 600);
        w()->show();
        QApplication::setActiveWindow(w());
        QVERIFY(QTest::qWaitForWindowActive(w()));
        QTest::keyClick(w(), Qt::Key_O, Qt::ControlModifier);
        // QTRY_COMPARE keeps processing events until the open has finished or the timeout ends.
        QTRY_COMPARE(w()->programWindows.size(), 3);
        // An open run on the host's behalf loads the programs but keeps the name "host". It leaves
        // the path empty, marks the project modified and sends "ZEL9".
        QCOMPARE(w()->projectName, QStringLiteral("host")); // name kept
        QVERIFY(w()->projectPath.isEmpty());
        QVERIFY(!w()->isSaved);
        QVERIFY(m_host.messages().contains("ZEL9"));
        // The folder of the chosen file becomes the last folder, with a trailing slash, and the
        // file heads the recent list.
        QCOMPARE(w()->lastFolder, m_dir.path() + "/");
        QCOMPARE(QSettings("ziDav", "files").value("recentFileList").toStringList().value(0),
                 path("cmd.tvp"));
        QCOMPARE(m_fix.prompt.choosersAsked.last().caption, QStringLiteral("打开工程"));
        QVERIFY(writePngArtefact(w()->grab().toImage(),
                                 artefactDir(QStringLiteral("project")) + "/opened.png"));
        w()->hide();
    }

    void closeProjectClearsAndRemovesImage()
    {
        makeRichProject();
        const QString bin = path("macro/bin");
        QVERIFY(QDir().mkpath(bin));
        // Of the three images, only the one whose name matches the project name "rich" case for
        // case is removed.
        for (const char *name : {"rich.bin", "Rich.bin", "other.bin"})
            QVERIFY(writeBytes(bin + "/" + name, "x"));
        w()->closeProjectData();
        QVERIFY(!QFile::exists(bin + "/rich.bin"));
        QVERIFY(QFile::exists(bin + "/Rich.bin"));
        QVERIFY(QFile::exists(bin + "/other.bin"));
        QVERIFY(!w()->projectItem);
        QVERIFY(!w()->currentProgram);
        QVERIFY(w()->programWindows.isEmpty());
        QVERIFY(g_functionBlocks.isEmpty());
        QVERIFY(w()->isSaved);
        // After the close, the project name and title fall back to their defaults and no program,
        // window or block remains.
        QCOMPARE(w()->projectName, QStringLiteral("工程项目"));
        QCOMPARE(w()->windowTitle(), QStringLiteral("TORVANE Developer"));
    }

    void closeEventSendsProjectThenEndAndWritesViewSettings()
    {
        makeRichProject();
        m_host.clear();
        w()->lastFolder = QStringLiteral("/work/");
        g_qclrBackgroundClr = Qt::black;
        QCloseEvent event;
        // Closing with unsaved changes sends the project stream, then "ENDZEL", and leaves the
        // project saved. It also writes the view settings file with ten keys.
        QApplication::sendEvent(w(), &event);
        QVERIFY(event.isAccepted());
        const QList<QByteArray> sent = m_host.messages();
        QCOMPARE(sent.size(), 2);
        QVERIFY(sent.at(0).startsWith("ZELC"));
        QCOMPARE(sent.at(1), QByteArray("ENDZEL"));
        QVERIFY(w()->isSaved);
        // The view settings are read back from default.ini in the data root.
        QSettings ini(path("default.ini"), QSettings::IniFormat);
        QCOMPARE(ini.allKeys().size(), 10);
        QCOMPARE(ini.value("Path/FilePath").toString(), QStringLiteral("/work/"));
        // Closed again, now saved: only the end message.
        m_host.clear();
        QCloseEvent again;
        QApplication::sendEvent(w(), &again);
        QCOMPARE(m_host.messages(), QList<QByteArray>({"ENDZEL"}));
        // Restores the background colour that later tests expect.
        g_qclrBackgroundClr = Qt::white;
    }

    void loadViewSettings_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<float>("expected");
        // Of the rows, only 1.2 and 1.5 are taken as the zoom; 1.6, 0.5 and a missing key leave
        // the zoom at 1.0.
        QTest::newRow("1.2 applied") << "1.2" << 1.2f;
        QTest::newRow("1.5 applied") << "1.5" << 1.5f;
        QTest::newRow("1.6 not") << "1.6" << 1.0f;
        QTest::newRow("0.5 not") << "0.5" << 1.0f;
        QTest::newRow("missing") << "" << 1.0f;
    }

    void loadViewSettings()
    {
        QFETCH(QString, zoom);
        QFETCH(float, expected);
        w()->applyZoom(1.0f);
        // The file is removed first, so only the keys written here exist. The scoped QSettings
        // writes them to disk when it is destroyed.
        QFile::remove(path("default.ini"));
        {
            QSettings ini(path("default.ini"), QSettings::IniFormat);
            if (!zoom.isEmpty())
                ini.setValue("Path/zoomscale", QVariant::fromValue<float>(zoom.toFloat()));
            ini.setValue("Path/g_qclrBackgroundClr", QStringLiteral("black"));
        }
        // A colour without a key in the file must keep its value.
        const QColor variable = g_qclrElemVarClr;
        w()->loadViewSettings();
        QCOMPARE(g_zoomScale, expected);
        QCOMPARE(g_qclrBackgroundClr, QColor(Qt::black));
        QCOMPARE(g_qclrElemVarClr, variable);
        g_qclrBackgroundClr = Qt::white;
        w()->applyZoom(1.0f);
    }

    void viewSettingsRoundTrip()
    {
        QFont bold(QStringLiteral("Noto Sans"), 13);
        bold.setBold(true);
        const QFont savedFont = g_qfontCommentFont;
        g_qfontCommentFont = bold;
        g_qclrElemCommentClr = QColor(1, 2, 3);
        w()->writeViewSettings();
        g_qfontCommentFont = QFont();
        g_qclrElemCommentClr = Qt::green;
        w()->loadViewSettings();
        QCOMPARE(g_qfontCommentFont.family(), QStringLiteral("Noto Sans"));
        QCOMPARE(g_qfontCommentFont.pointSize(), 13);
        // The family and the point size come back but the bold does not, so the round trip keeps
        // only those two.
        QVERIFY(!g_qfontCommentFont.bold());
        QCOMPARE(g_qclrElemCommentClr, QColor(1, 2, 3));
        // Puts the font and colour back for the tests that follow.
        g_qfontCommentFont = savedFont;
        g_qclrElemCommentClr = QColor(0, 128, 0);
    }

    void recentList()
    {
        QSettings("ziDav", "files").clear();
        // Adds p0 to p5, then p5 again, a .bin file and a bare "a.tvp".
        for (int i = 0; i < 6; ++i)
            w()->addRecentFile(path(QStringLiteral("p%1.tvp").arg(i)));
        w()->addRecentFile(path("p5.tvp")); // twice: one entry
        w()->addRecentFile(path("host.bin")); // not a project file
        w()->addRecentFile(QStringLiteral("a.tvp")); // stored, not shown
        const QStringList stored = QSettings("ziDav", "files").value("recentFileList").toStringList();
        // The store holds at most five paths, newest first. The repeated p5 moves to the front
        // instead of appearing twice, and host.bin is never stored. That leaves a.tvp, p5, p4, p3
        // and p2, so p0 and p1 fall out.
        QCOMPARE(stored.size(), 5);
        QCOMPARE(stored.value(0), QStringLiteral("a.tvp"));
        QCOMPARE(stored.value(1), path("p5.tvp"));
        QVERIFY(!stored.contains(path("p0.tvp")));
        // "a.tvp" gets no action, so the actions start at p5. Only four paths are shown, which
        // leaves action 4 hidden.
        QCOMPARE(w()->recentFileActions.at(0)->text(),
                 QStringLiteral("&1 ") + QDir::toNativeSeparators(path("p5.tvp")));
        QVERIFY(w()->recentFileActions.at(0)->isVisible());
        QVERIFY(!w()->recentFileActions.at(4)->isVisible());
    }

    void rebuildFromUploadGivesTheImagePrograms()
    {
        w()->createProject(QStringLiteral("up"));
        const QString rung = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000");
        QVERIFY(setProgramText(w()->programLadders.at(0), rung + QStringLiteral("\n\n") + rung));
        QVERIFY(setProgramText(w()->programLadders.at(1), rung + QStringLiteral("\n\n") + rung));
        const QString mainText = programText(w()->programLadders.at(0));
        // The compile runs as if the host had asked for it; the flag is cleared straight after.
        w()->compileFromHost = true;
        w()->convertAllLadders();
        w()->compileFromHost = false;
        QVERIFY2(w()->conversionOk, qPrintable(w()->compileMessage));
        // The project is marked saved before the rebuild, so the check below shows the rebuild
        // does not mark it modified.
        w()->setProjectSaved(true);
        w()->rebuildFromUpload();
        QCOMPARE(tabTexts(w()), QStringList({"Main(OB0)", "SBR_0(SBR0)", "INTR_0(INTR0)"}));
        // The windows keep the 16 networks of a new program; the uploaded ones come first.
        QVERIFY(programText(w()->programLadders.at(0)).startsWith(mainText + "\n\n. . ."));
        QVERIFY(programText(w()->programLadders.at(1)).startsWith(mainText + "\n\n. . ."));
        // The rebuilt subroutine gets number 10 and the interrupt 100.
        QCOMPARE(w()->programLadders.at(1)->info.number, quint16(10));
        QCOMPARE(w()->programLadders.at(2)->info.number, quint16(100));
        QCOMPARE(w()->programLadders.at(1)->info.name, QStringLiteral("SBR_0"));
        QCOMPARE(w()->currentProgram, w()->programWindows.at(0));
        // When the window has a ladder action, the rebuild leaves it checked.
        QVERIFY(w()->isSaved); // not marked modified
        if (w()->ladderAction)
            QVERIFY(w()->ladderAction->isChecked());
    }

    void destructorWritesStartupFile()
    {
        {
            // The window's destructor writes a startup file for an unsaved project into the data
            // root's ladder folder, starting with the stream's head bytes.
            MainWindow second;
            second.createProject(QStringLiteral("P9"));
            second.setProjectSaved(false);
        }
        QVERIFY(readAll(path("ladder/P9.bin")).startsWith(QByteArray::fromHex("78563412")));
        {
            MainWindow third;
            // A name that climbs out of the ladder folder must not produce evil.bin in the data
            // root.
            third.createProject(QStringLiteral("../evil"));
            third.setProjectSaved(false);
        }
        QVERIFY(!QFile::exists(m_dir.filePath("evil.bin")));
        // The extra windows changed the global main window and its handlers, so they are pointed
        // back at the fixture's window for the tests that follow.
        g_mainWindow = w();
        w()->installModifiedHandlers(true);
        w()->initTransferProject();
    }

    // The close discards the kept plane-system dialog before the tables it shows are deleted.
    void closeEndsThePlaneSystemDialog()
    {
        // QPointer becomes null once the dialog is deleted, which shows that the close destroyed
        // it.
        QPointer<ZelDlgOfPulsePlaneSYS> dialog = planeSystemDialogFor(w());
        QVERIFY(dialog);
        w()->closeProjectData();
        QVERIFY(dialog.isNull());
        QVERIFY(!keptPlaneSystemDialog());
        // Reopens a project so the tests that follow have one.
        w()->createProject(QStringLiteral("P1"));
    }

private:
    static QAction *saveAsActionOf(MainWindow *window) { return window->saveAsAction; }

    // Owns the main window under test and the prompt recorder that answers its questions.
    EditorFixture m_fix;
    // Collects every host message; init and the tests clear it.
    RecordingHostLinkWriter m_host;
    // Temporary folder that is also the data root for the whole run.
    QTemporaryDir m_dir;
    // Holds the version streams that makeVersionStreams generates.
    QTemporaryDir m_versions;
    // Set once the version streams exist, so the script runs only once.
    bool m_versionsMade = false;
};

QTEST_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
