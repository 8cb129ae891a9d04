// The compile of the main window: programs converted, the download files written into
// compile/ of the data root, the function-block build started when a block is not built, and
// the result for the host ("ZEL4", "ZEL5"); the F4 size report, the program check, the layout
// choice before a download, and a compiled project downloaded to the PLC simulator, uploaded
// into a fresh main window and compiled again to the same files.

#include <QtTest>

#include <QTabWidget>
#include <QTreeWidget>
#include <memory>

#include "LinkTestHelpers.h"
#include "SimUsbDevice.h"
#include "TransferFixture.h"
#include "app/HostCommand.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "common/DataRoot.h"
#include "common/OpcodeMap.h"
#include "common/PlcModels.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "common/ModelMemoryConfig.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/CompileThread.h"
#include "funcblocks/MacroBuildInput.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/NetworkText.h"
#include "ladder/OperandUses.h"
#include "ladder/ZelPLCLadder.h"
#include "link/CreateDownloadFile.h"
#include "link/KelVoidUsb.h"
#include "link/PlcFrames.h"
#include "link/QUSBThread.h"
#include "link/UpDownComm.h"
#include "link/UploadDecoders.h"

#include "support/LadderFixture.h"
#include "support/ScriptedPrompt.h"

using namespace ladder_test;
using namespace transfer_fixture;

namespace {

const QString RUNG = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000");
const QString BAD = QStringLiteral("LD:X000 - - - - - - - - NEXT");
const QStringList kFiles = {"codefile.bin", "modbusfile.bin", "commfile.bin", "elemInitfile.bin",
                            "CONFIG.bin"};
const QString kBlockOk = QStringLiteral("void Fun1(WORD W, BIT B)\n{\n  W[0] = W[1] + 1;\n}");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestCompileFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_root;
    InstantClock m_clock;
    RecordingHostLinkWriter m_host;
    std::unique_ptr<MainWindow> m_window;
    QTabWidget *m_tabs = nullptr;
    QTreeWidget *m_tree = nullptr;

    QString compilePath(const QString &name) const { return m_root + "/compile/" + name; }
    QStringList compileFiles() const
    {
        return QDir(m_root + "/compile").entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                                   QDir::Name);
    }
    QList<QByteArray> hostMessages() const { return m_host.messages(); }

    QLadderMain *window(PLCPRG_TYPE_E kind, const QString &text, quint16 number = PROGRAM_NUMBER_NEXT)
    {
        auto *w = new QLadderMain(kind, m_window.get(), number);
        QString error;
        if (!setProgramText(w->canvas()->ladder(), text, &error))
            qWarning("%s", qPrintable(error));
        m_window->programWindows.append(w);
        return w;
    }

    // A function block as the editor window holds it: tree item, tab and code editor.
    CodeEditor *block(const QString &title, const QString &source, bool compiled)
    {
        CodeEditor *editor = m_window->createMacroEditor(source);
        editor->compiled = compiled ? 1 : 0;
        m_tabs->addTab(editor, title);
        m_window->macroItems << new QTreeWidgetItem(m_tree, {title});
        return editor;
    }

    // The fixture project: a main program of two networks with comments, a protected
    // subroutine, Modbus tables, element initial values and PLC parameters.
    void fillProject()
    {
        QLadderMain *main = window(PLCPRG_MAIN, RUNG + QStringLiteral("\n\n")
                                                    + QStringLiteral("LD:X001 - - - - - - - - OUT:Y001"));
        ZelPLCLadder *p = main->canvas()->ladder();
        p->setComment(QString::fromUtf8("主程序说明"));
        p->setNetworkComment(QString::fromUtf8("网络一"), p->networks().first());
        QLadderMain *sub = window(PLCPRG_SUBROUTINE, QStringLiteral("LD:M0 - - - - - - - - OUT:Y002"), 10);
        // As a new program has them: the networks after the drawn ones are empty.
        setNetworkCount(p, 16);
        setNetworkCount(sub->canvas()->ladder(), 16);
        sub->canvas()->ladder()->info.passwordSet = 1;
        sub->canvas()->ladder()->info.password = QStringLiteral("pw12");
        m_window->makeProgramCurrent(main);
        setModbusTables();
        m_window->elemInitData = elemInit(2, 3, QByteArray::fromHex("00000000112233445566"));
        g_plcSettings.resetToDefaults();
        g_plcSettings.com0.baudIndex = 3;
        g_plcSettings.keepDLength = 1234;
        // The operand comment table as the edits keep it, with one comment.
        m_window->rebuildCommentTables();
        if (ElemCommentEntry *start = commentRowOf(g_elemCommentTable, REG_X, 0))
            start->comment = QString::fromUtf8("启动按钮");
    }

private slots:
    void initTestCase()
    {
        buildOpcodeMap();
        QString error;
        QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
        UpDownComm::initDownloadPartNames();
        HostLinkWriter::install(&m_host);
    }
    void cleanupTestCase() { HostLinkWriter::install(nullptr); }

    void init()
    {
        Clock::install(&m_clock);
        m_root = m_tmp.path() + "/plc root " + QTest::currentTestFunction() + "_"
            + QString::number(qHash(QString(QTest::currentDataTag())));
        QVERIFY(QDir().mkpath(m_root + "/compile"));
        QVERIFY(QDir().mkpath(m_root + "/macro/bin"));
        QVERIFY(QDir().mkpath(m_root + "/macro/temp"));
        setDataRoot(m_root);
        resetLadderState();
        resetTransferRecords();
        m_window.reset(new MainWindow);
        m_window->projectName = QStringLiteral("my plant");
        m_tabs = new QTabWidget(m_window.get());
        m_tree = new QTreeWidget(m_window.get());
        m_window->macroTab = m_tabs;
        m_host.clear();
    }
    void cleanup()
    {
        m_window.reset();
        resetTransferRecords();
        g_errorElem = nullptr;
        g_tableElems.clear();
        g_bShowProjectInfo = false;
        setDataRoot(QString());
        Clock::install(nullptr);
    }

    void fiveFilesWithoutBlocks();
    void sixFilesWithBuiltBlocks();
    void commentFileHoldsTheSystemNotes();
    void functionBlockImageFailures_data();
    void functionBlockImageFailures();
    void hostCompileBuildsBlocks_data();
    void hostCompileBuildsBlocks();
    void failingProgramStops_data();
    void failingProgramStops();
    void unwritableFileKeepsTheOldOne();
    void unencodableModbusTableIsReported();
    void unusedMotionTablesPruned();
    void instructionListSizes_data();
    void instructionListSizes();
    void programCheckAfterAConversion();
    void layoutOfTheCpuBeforeADownload();
    void hmiModelClearsBuiltBlocks();
    void roundTripThroughSimulator();
};

// Five files, each exactly the part its builder gives; the program file carries the CRC of
// the image with its magic; "ZEL4" goes to the host and no box is shown.
void TestCompileFiles::fiveFilesWithoutBlocks()
{
    ScriptedPrompt prompt;
    fillProject();
    m_window->compileForHost();
    QCOMPARE(hostMessages(), QList<QByteArray>{"ZEL4"});
    QVERIFY(prompt.asked.isEmpty());
    QVERIFY(!m_window->compileFromHost);
    QCOMPARE(compileFiles(), (QStringList{"CONFIG.bin", "codefile.bin", "commfile.bin",
                                          "elemInitfile.bin", "modbusfile.bin"}));
    QCOMPARE(readAll(compilePath("codefile.bin")), CreateDownloadFile::buildCodePart());
    QCOMPARE(readAll(compilePath("modbusfile.bin")), CreateDownloadFile::buildModbusPart());
    QCOMPARE(readAll(compilePath("commfile.bin")), CreateDownloadFile::buildCommentPart());
    QCOMPARE(readAll(compilePath("elemInitfile.bin")), CreateDownloadFile::buildElemInitPart());
    QCOMPARE(readAll(compilePath("CONFIG.bin")), CreateDownloadFile::buildConfigPart());

    const QByteArray code = readAll(compilePath("codefile.bin"));
    QCOMPARE(qFromLittleEndian<quint32>(code.constData()), quint32(code.size()));
    QCOMPARE(code.mid(6, 2), QByteArray(2, '\0'));
    QByteArray image = code.mid(4);
    qToLittleEndian<quint32>(kCodeImageMagic, image.data());
    const quint16 crc = crc16Modbus(image);
    QCOMPARE(quint8(code.at(4)), quint8(crc & 0xFF));
    QCOMPARE(quint8(code.at(5)), quint8(crc >> 8));
    // The comment file holds both program windows with their comments.
    const QByteArray comments = readAll(compilePath("commfile.bin"));
    QCOMPARE(comments.mid(4, 2), QByteArray::fromHex("0200"));
    QVERIFY(comments.contains(QByteArray::fromRawData(
        reinterpret_cast<const char *>(QString::fromUtf8("网络一").utf16()), 6)));
    // The elem-init file: count, start, then the registers' bytes.
    QCOMPARE(readAll(compilePath("elemInitfile.bin")), QByteArray::fromHex("0e00000003000200112233445566"));
}

// The comment file carries the operand comments with the built-in notes of the system
// registers: a D list and an M list holding every note, beside the lists of the operands used.
void TestCompileFiles::commentFileHoldsTheSystemNotes()
{
    ScriptedPrompt prompt;
    fillProject();
    m_window->compileForHost();
    QCOMPARE(hostMessages(), QList<QByteArray>{"ZEL4"});
    const QByteArray part = readAll(compilePath("commfile.bin"));
    QDataStream s(part);
    UpDownComm::prepareStream(s);
    quint32 length = 0;
    qint16 programs = 0;
    s >> length >> programs;
    QCOMPARE(length, quint32(part.size()));
    for (int p = 0; p < programs; ++p) {
        QString comment;
        qint16 networks = 0;
        s >> comment >> networks;
        for (int n = 0; n < networks; ++n)
            s >> comment;
    }
    qint16 groups = 0;
    s >> groups;
    QMap<quint32, QString> rows; // kind << 16 | address -> comment
    QMap<quint16, int> rowsOfKind;
    for (int g = 0; g < groups; ++g) {
        quint16 kind = 0;
        qint16 count = 0;
        s >> kind >> count;
        rowsOfKind[kind] += count;
        for (int r = 0; r < count; ++r) {
            quint16 address = 0, uses = 0;
            QString comment;
            s >> address >> uses >> comment;
            rows.insert(quint32(kind) << 16 | address, comment);
        }
    }
    QCOMPARE(s.status(), QDataStream::Ok);
    QVERIFY(s.atEnd());
    QVERIFY(rowsOfKind.value(40000) >= 57);
    QVERIFY(rowsOfKind.value(30000) >= 73);
    QCOMPARE(rows.value(40000u << 16 | 8175), QStringLiteral("扫描周期(readonly)"));
    QCOMPARE(rows.value(40000u << 16 | 5952), QStringLiteral("系统使用寄存器(readonly)"));
    QCOMPARE(rows.value(30000u << 16 | 8150),
             QStringLiteral("第一个扫描周期接通,接通一个扫描周期(readonly)"));
    QCOMPARE(rows.value(0u << 16 | 0), QString::fromUtf8("启动按钮")); // X000, used and commented
}

// Blocks already built: the image goes into Macro.bin as the sixth file and no build starts.
void TestCompileFiles::sixFilesWithBuiltBlocks()
{
    fillProject();
    block("Fun1", kBlockOk, true);
    const QByteArray image = QByteArray::fromHex("0102030405060708");
    QVERIFY(writeAll(m_root + "/macro/bin/myplant.bin", image));
    QCOMPARE(m_window->compileProject(), 0);
    QCOMPARE(m_window->compileThread, nullptr);
    QCOMPARE(compileFiles().size(), 6);
    QCOMPARE(readAll(compilePath("Macro.bin")), QByteArray::fromHex("0c000000") + image);
}

void TestCompileFiles::functionBlockImageFailures_data()
{
    QTest::addColumn<int>("imageSize"); // -1: no image
    QTest::addColumn<QString>("message");
    QTest::newRow("no image") << -1 << "宏指令文件未找到，请重新编译宏指令";
    QTest::newRow("image one byte too large") << 8173 << "函数功能块大小超限";
    QTest::newRow("image at the limit") << 8172 << "";
}

// The first five files are written in any case; a function-block part that cannot be built
// fails the compile with its text.
void TestCompileFiles::functionBlockImageFailures()
{
    QFETCH(int, imageSize);
    QFETCH(QString, message);
    fillProject();
    block("Fun1", kBlockOk, true);
    if (imageSize >= 0)
        QVERIFY(writeAll(m_root + "/macro/bin/myplant.bin", QByteArray(imageSize, 'x')));
    m_window->compileForHost();
    QCOMPARE(hostMessages(), QList<QByteArray>{message.isEmpty() ? "ZEL4" : "ZEL5"});
    QCOMPARE(m_window->compileMessage, message);
    QCOMPARE(compileFiles().size(), message.isEmpty() ? 6 : 5);
    if (message.isEmpty())
        QCOMPARE(readAll(compilePath("Macro.bin")).size(), 8176);
}

void TestCompileFiles::hostCompileBuildsBlocks_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<int>("files");
    QTest::newRow("built") << QStringList{"Fun1"} << kBlockOk << QByteArray("ZEL4") << "" << 6;
    // The build ran without an image: the files are written up to the function-block file.
    QTest::newRow("does not compile") << QStringList{"Fun1"} << "void Fun1(WORD W, BIT B) { W[0] = ; }"
                                      << QByteArray("ZEL5") << "宏指令文件未找到，请重新编译宏指令" << 5;
    // The build's failure line: the host hears at once, nothing is written.
    QTest::newRow("names clash") << QStringList{"Fun1", "Fun1"} << kBlockOk << QByteArray("ZEL5")
                                 << "编译失败!" << 0;
}

// A block not built yet: the compile starts the build (result 2, nothing for the host yet);
// its end writes the files and answers. The host flag is down by then, so a failure shows
// its warning too.
void TestCompileFiles::hostCompileBuildsBlocks()
{
    QFETCH(QStringList, titles);
    QFETCH(QString, source);
    QFETCH(QByteArray, reply);
    QFETCH(QString, warning);
    QFETCH(int, files);
    ScriptedPrompt prompt;
    fillProject();
    for (const QString &title : titles)
        block(title, source, false);
    QCOMPARE(m_window->compileProject(), 2);
    m_window->compileThread->wait(120000);
    QTRY_COMPARE_WITH_TIMEOUT(hostMessages(), QList<QByteArray>{reply}, 120000);
    QCOMPARE(compileFiles().size(), files);
    if (reply == "ZEL4") {
        QCOMPARE(m_window->macroEditors.first()->compiled, 1);
        QCOMPARE(readAll(compilePath("Macro.bin")).mid(4), readAll(m_root + "/macro/bin/myplant.bin"));
        QVERIFY(prompt.asked.isEmpty());
    } else {
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked.first().icon, QMessageBox::Warning);
        QCOMPARE(prompt.asked.first().title, QStringLiteral("警告"));
        QCOMPARE(prompt.asked.first().text, warning);
    }
    // Built now: the next compile writes the files at once.
    if (reply == "ZEL4") {
        m_host.clear();
        m_window->compileForHost();
        QCOMPARE(hostMessages(), QList<QByteArray>{"ZEL4"});
    }
}

void TestCompileFiles::failingProgramStops_data()
{
    QTest::addColumn<bool>("fromHost");
    QTest::newRow("user") << false;
    QTest::newRow("host") << true;
}

// The first program that fails stops the compile: no file, the code image as it was, the text
// in compileMessage, a box only for the user.
void TestCompileFiles::failingProgramStops()
{
    QFETCH(bool, fromHost);
    ScriptedPrompt prompt;
    fillProject();
    window(PLCPRG_SUBROUTINE, BAD, 11);
    g_codeImage.nMagic = 99;
    if (fromHost) {
        m_window->compileForHost();
        QCOMPARE(hostMessages(), QList<QByteArray>{"ZEL5"});
    } else {
        QCOMPARE(m_window->compileProject(), 1);
        QVERIFY(hostMessages().isEmpty());
    }
    QVERIFY(compileFiles().isEmpty());
    QCOMPARE(g_codeImage.nMagic, 99u);
    QCOMPARE(m_window->compileMessage, QStringLiteral("FOR_NEXT配对错误,不能转换光标处内容！"));
    QCOMPARE(prompt.asked.size(), fromHost ? 0 : 1);
}

// A file that cannot be replaced (a folder stands in its place) stops the run with
// "<path>打开失败"; the files before it are new, those after it keep their old content.
void TestCompileFiles::unwritableFileKeepsTheOldOne()
{
    fillProject();
    QVERIFY(QDir().mkpath(compilePath("commfile.bin") + "/inside"));
    QVERIFY(writeAll(compilePath("elemInitfile.bin"), "old"));
    m_window->compileForHost();
    QCOMPARE(hostMessages(), QList<QByteArray>{"ZEL5"});
    QCOMPARE(m_window->compileMessage, QStringLiteral("compile/commfile.bin打开失败"));
    QCOMPARE(readAll(compilePath("codefile.bin")), CreateDownloadFile::buildCodePart());
    QVERIFY(QFileInfo(compilePath("modbusfile.bin")).isFile());
    QCOMPARE(readAll(compilePath("elemInitfile.bin")), QByteArray("old"));
    QVERIFY(!QFileInfo::exists(compilePath("CONFIG.bin")));
}

// A master element that is no operand: the Modbus file is written empty, the compile succeeds
// and the text names the table and the command.
void TestCompileFiles::unencodableModbusTableIsReported()
{
    fillProject();
    modbusTables[1].commands.append(command(4, 3, 0, 1, "Q9"));
    m_window->compileForHost();
    QCOMPARE(hostMessages(), QList<QByteArray>{"ZEL4"});
    QCOMPARE(compileFiles().size(), 5);
    QCOMPARE(QFileInfo(compilePath("modbusfile.bin")).size(), 0);
    QCOMPARE(m_window->compileMessage, QStringLiteral("Modbus表格\"T2\"第2条命令的主站元件\"Q9\"无效"));
}

// Tables that no instruction names are gone after a compile; the named one stays.
void TestCompileFiles::unusedMotionTablesPruned()
{
    window(PLCPRG_MAIN, QStringLiteral("LD:X001 - - - - - - - - TBL:D0,Y000,M0,K7"));
    for (int id : {7, 8}) {
        ZelPulseTableData *t = createPulseTable(PULSE_TABLE_TBL);
        t->id = id;
        pulseTableIdMap.insert(id, t);
    }
    QCOMPARE(m_window->compileProject(), 0);
    QCOMPARE(pulseTableIdMap.keys(), QList<int>{7});
}

void TestCompileFiles::instructionListSizes_data()
{
    QTest::addColumn<int>("programMargin"); // limit - size
    QTest::addColumn<int>("commentMargin");
    QTest::addColumn<bool>("showInfo");
    QTest::addColumn<bool>("fromHost");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text"); // empty: no box
    QTest::newRow("program at its limit") << 0 << 100 << false << false << true << "编译成功";
    QTest::newRow("program one byte over") << -1 << 100 << false << false << false << "用户程序大小超出限制！";
    QTest::newRow("comments at their limit") << 100 << 0 << false << false << true << "编译成功";
    QTest::newRow("comments one byte over") << 100 << -1 << false << false << false << "注释文件大小超出限制！";
    QTest::newRow("both over: program named") << -1 << -1 << false << false << false << "用户程序大小超出限制！";
    QTest::newRow("host, over") << -1 << 100 << false << true << false << "";
    QTest::newRow("host, within") << 0 << 0 << false << true << true << "";
    QTest::newRow("sizes shown, no limit") << -1 << -1 << true << false << true << "sizes";
    QTest::newRow("sizes shown, host checks") << -1 << 100 << true << true << false << "";
}

// F4: the program and comment parts against the layout's limits (a size equal to its limit
// passes), or their sizes shown with "显示工程信息".
void TestCompileFiles::instructionListSizes()
{
    QFETCH(int, programMargin);
    QFETCH(int, commentMargin);
    QFETCH(bool, showInfo);
    QFETCH(bool, fromHost);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    ScriptedPrompt prompt;
    fillProject();
    m_window->convertAllLadders();
    quint32 program = 0, comment = 0, modbus = 0;
    CreateDownloadFile::measurePartSizes(program, comment, modbus);
    g_programSizeLimit = quint32(qint64(program) + programMargin);
    g_commentSizeLimit = quint32(qint64(comment) + commentMargin);
    g_bShowProjectInfo = showInfo;
    m_window->compileFromHost = fromHost;
    m_window->on_action_ChangeToOrder_triggered();
    QCOMPARE(m_window->conversionOk, ok);
    QCOMPARE(prompt.asked.size(), text.isEmpty() ? 0 : 1);
    if (text.isEmpty())
        return;
    const PromptMessage &box = prompt.asked.first();
    if (text == "sizes") {
        QCOMPARE(box.text, QStringLiteral("数据区大小为: %1  个字节     \n注释区大小为: %2  个字节     \n")
                               .arg(program).arg(comment));
    } else {
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, ok ? QString() : PromptService::productTitle());
        QCOMPARE(box.icon, ok ? QMessageBox::Information : QMessageBox::Warning);
    }
}

void TestCompileFiles::programCheckAfterAConversion()
{
    ScriptedPrompt prompt;
    window(PLCPRG_MAIN, RUNG);
    m_window->on_programCheck_triggered();
    QCOMPARE(prompt.dialogs.size(), 1);
    QCOMPARE(prompt.dialogs.first().className, QStringLiteral("QProgramCheck"));
    QCOMPARE(prompt.dialogs.first().title, QStringLiteral("程序检查"));
    window(PLCPRG_SUBROUTINE, BAD, 10);
    m_window->on_programCheck_triggered();
    QCOMPARE(prompt.dialogs.size(), 1);
}

// The download's conversion takes the layout of the project's CPU first.
void TestCompileFiles::layoutOfTheCpuBeforeADownload()
{
    ScriptedPrompt prompt;
    window(PLCPRG_MAIN, RUNG);
    g_modelMemory.CPUID = 0;
    QCOMPARE(m_window->prepareModelAndConvert(), 0);
    QCOMPARE(g_programSizeLimit, 114688u);
    g_modelMemory.CPUID = 3;
    QCOMPARE(m_window->prepareModelAndConvert(), 1);
    QCOMPARE(g_programSizeLimit, 219136u);
    QCOMPARE(g_flashLayout[FLASH_CODE_BASE], 0x08060004u); // the image's base
    QCOMPARE(m_window->prepareModelAndConvert(), 0);
    window(PLCPRG_SUBROUTINE, BAD, 10);
    g_modelMemory.CPUID = 2;
    QCOMPARE(m_window->prepareModelAndConvert(), 2);
    QCOMPARE(g_programSizeLimit, 120832u);
    QCOMPARE(prompt.asked.size(), 1);
    g_modelMemory = ModelMemoryConfig();
}

// A switch of the HMI model needs the blocks built again; naming the current model does not.
void TestCompileFiles::hmiModelClearsBuiltBlocks()
{
    CodeEditor *editor = block("Fun1", kBlockOk, true);
    QVERIFY(!m_window->selectHmiModel(QStringLiteral("HMK101")));
    QCOMPARE(editor->compiled, 1);
    QCOMPARE(g_programSizeLimit, 114688u);
    QVERIFY(m_window->selectHmiModel(QStringLiteral("HMK202")));
    QCOMPARE(editor->compiled, 0);
    QCOMPARE(g_programSizeLimit, 112640u);
    QCOMPARE(g_commentSizeLimit, 81920u);
    editor->compiled = 1;
    QVERIFY(!m_window->selectHmiModel(QStringLiteral("HMK202")));
    QCOMPARE(editor->compiled, 1);
}

// Compile, download the files' parts to the simulator, upload them into a fresh main window:
// the project comes back, and compiled again it gives the same files.
void TestCompileFiles::roundTripThroughSimulator()
{
    fillProject();
    m_window->compileForHost();
    QCOMPARE(hostMessages(), QList<QByteArray>{"ZEL4"});
    QMap<QString, QByteArray> first;
    for (const QString &name : kFiles)
        first.insert(name, readAll(compilePath(name)));
    const QStringList names = {"Main", "SBR_0"};

    PlcSimulator plc;
    SimUsbDevice device(plc);
    installUsbBackend(&device);
    QUSBThread::sharedState().reset();
    SignalLog log;
    QUSBThread t;
    DownloadList down;
    const QList<quint8> downCodes = {0x7B, 0x7F, 0x7E, 0x7C, 0x7D};
    for (int i = 0; i < kFiles.size(); ++i) {
        down.texts << kFiles[i];
        down.blocks << first.value(kFiles[i]);
        down.codes << downCodes[i];
    }
    t.setDownloadList(down);
    QCOMPARE(runRecorded(log, t, 123).last(), QString("finished:1"));
    plc.offerDownloadsForUpload();

    // A fresh window and fresh records.
    QStringList before;
    for (QLadderMain *w : m_window->programWindows)
        before << w->canvas()->ladder()->info.name;
    m_window.reset();
    resetLadderState();
    resetTransferRecords();
    m_window.reset(new MainWindow);
    m_window->projectName = QStringLiteral("my plant");
    QVERIFY(m_window->programWindows.isEmpty());

    UploadList up;
    up.codes = {0x76, 0x80, 0x79, 0x77, 0x78};
    up.texts = QVector<QString>(up.codes.size(), "part");
    t.setUploadList(&up);
    QCOMPARE(runRecorded(log, t, 118).last(), QString("finished:1"));
    installUsbBackend(nullptr);
    for (int i = 0; i < up.codes.size(); ++i)
        QCOMPARE(decodeUploadedPart(up.codes[i], up.blocks[i]), QString());

    QCOMPARE(m_window->programWindows.size(), 2);
    ZelPLCLadder *main = m_window->programWindows[0]->canvas()->ladder();
    ZelPLCLadder *sub = m_window->programWindows[1]->canvas()->ladder();
    QCOMPARE((QStringList{main->info.name, sub->info.name}), before);
    QCOMPARE(sub->info.number, quint16(10));
    QCOMPARE(sub->info.passwordSet, quint8(1));
    QCOMPARE(sub->info.password, QStringLiteral("pw12"));
    QCOMPARE(main->comment, QString::fromUtf8("主程序说明"));
    QCOMPARE(main->networks().first()->comment, QString::fromUtf8("网络一"));
    QCOMPARE(modbusTables.size(), 2);
    const ElemCommentEntry *start = commentRowOf(g_elemCommentTable, REG_X, 0);
    QVERIFY(start);
    QCOMPARE(start->comment, QString::fromUtf8("启动按钮"));
    QCOMPARE(m_window->elemInitData.values.mid(4), QByteArray::fromHex("112233445566"));
    QCOMPARE(g_plcSettings.keepDLength, quint16(1234));

    for (const QString &name : kFiles)
        QVERIFY(QFile::remove(compilePath(name)));
    m_host.clear();
    m_window->compileForHost();
    QCOMPARE(hostMessages(), QList<QByteArray>{"ZEL4"});
    for (const QString &name : kFiles)
        QCOMPARE(readAll(compilePath(name)), first.value(name));
}

QTEST_MAIN(TestCompileFiles)
#include "tst_compilefiles.moc"
