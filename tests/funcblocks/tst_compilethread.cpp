// Builds of C function blocks with the real arm-none-eabi toolchain, in a data root whose path
// holds a blank: the image and its symbols, the result lines of failing and refused builds, the
// order of the signals, the build folder's life, texts edited while a build runs, two owners at
// once, the GUI staying live, the host link (fd 1) kept clean, stand-in tools from the tool
// folder setting, stopping a build and an owner that goes away.

#include "common/Clock.h"
#include "common/DataRoot.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/CompileErrors.h"
#include "funcblocks/CompileThread.h"
#include "link/EquipmentModel.h"

#include <QPointer>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The open project as the editor window holds it: tree items, tabs and code editors.
class BuildProject : public MacroBuildSource
{
public:
    BuildProject() { install(this); }

    CodeEditor *add(const QString &title, const QString &source, const QString &item = QString())
    {
        auto *editor = new CodeEditor;
        editor->setPlainText(source);
        tabs.addTab(editor, title);
        editors << editor;
        items << new QTreeWidgetItem(&tree, {item.isNull() ? title : item});
        return editor;
    }

    QList<int> flags() const
    {
        QList<int> f;
        for (const CodeEditor *e : editors)
            f << e->compiled;
        return f;
    }

    QString projectName() const override { return name; }
    QVector<MacroBuildBlock> blocks() const override
    {
        return collectMacroBuildBlocks(items, &tabs, editors);
    }
    void macrosBuilt(const QVector<MacroBuildBlock> &built) override
    {
        setEditorsCompiledAfterBuild(editors, built);
    }

    QString name = QStringLiteral("plant");
    QTreeWidget tree;
    QTabWidget tabs;
    QVector<QTreeWidgetItem *> items;
    QVector<CodeEditor *> editors;
};

// What the editor window shows of a build: the build's messages, then at the end signal the
// result lines read from error.txt, which is still there at that moment.
struct BuildLog
{
    QStringList lines;
    bool ended = false;
    QByteArray plcOut;       // plc.out as the end signal's receiver found it
    bool imageAtEnd = false;
};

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

QString tool(const char *name)
{
    return QStandardPaths::findExecutable(QLatin1String(name));
}

QString runTool(const char *name, const QStringList &args)
{
    QProcess p;
    p.start(tool(name), args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QMap<QString, quint32> symbols(const QString &elf)
{
    QMap<QString, quint32> map;
    for (const QString &line : runTool("arm-none-eabi-nm", {elf}).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char(' '));
        if (f.size() == 3)
            map.insert(f.at(2), f.at(0).toUInt(nullptr, 16));
    }
    return map;
}

// Load address of a section in "objdump -h"; 0 when absent.
quint32 sectionLma(const QString &elf, const QString &section)
{
    for (const QString &line : runTool("arm-none-eabi-objdump", {"-h", elf}).split('\n')) {
        const QStringList f = line.simplified().split(QLatin1Char(' '));
        if (f.size() >= 6 && f.at(1) == section)
            return f.at(4).toUInt(nullptr, 16);
    }
    return 0;
}

quint32 wordAt(const QByteArray &image, quint32 offset)
{
    if (offset + 4 > quint32(image.size()))
        return 0;
    return qFromLittleEndian<quint32>(image.constData() + offset);
}

// A stand-in for a tool in the tool folder: a shell script.
bool writeScript(const QString &path, const QByteArray &body)
{
    if (!writeAll(path, "#!/bin/sh\n" + body))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

const QString kBlockOk = QStringLiteral("void Fun1(WORD W, BIT B)\n{\n  W[0] = W[1] + 1;\n}");

} // namespace

class TestCompileThread : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_root;  // the data root, "…/plc ide"

    QString temp() const { return m_root + QStringLiteral("/macro/temp"); }
    QString image(const QString &project) const { return macroImagePath(m_root, project); }
    QStringList tempFiles() const { return QDir(temp()).entryList(QDir::Files); }

    // Starts the build and waits for its end, the queued signals delivered.
    void build(CompileThread &thread, BuildLog &log, const QString &project)
    {
        QObject context;
        connect(&thread, &CompileThread::signalMessage, &context,
                [&log](const QString &text) { log.lines << text; });
        connect(&thread, &CompileThread::signalResultoutput, &context, [&] {
            log.ended = true;
            log.plcOut = readAll(temp() + QStringLiteral("/plc.out"));
            log.imageAtEnd = QFileInfo::exists(image(project));
            log.lines << compileResultLines(temp() + QLatin1Char('/'), log.imageAtEnd);
        });
        thread.startBuild();
        QVERIFY(QTest::qWaitFor([&] { return thread.isFinished(); }, 120000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    QString standInFolder()
    {
        const QString folder = m_root + QStringLiteral("/stand in");
        QDir().mkpath(folder);
        QSettings ini(m_root + QStringLiteral("/default.ini"), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Macro/toolchainDir"), folder);
        return folder;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(!tool("arm-none-eabi-gcc").isEmpty() && !tool("arm-none-eabi-objcopy").isEmpty()
                     && !tool("arm-none-eabi-nm").isEmpty(),
                 "the ARM toolchain is needed: scripts/install-deps.sh installs it");
    }

    void init()
    {
        m_root = m_tmp.path() + QStringLiteral("/plc ide ") + QTest::currentTestFunction()
            + QLatin1Char('_') + QString::number(qHash(QString(QTest::currentDataTag())));
        QVERIFY(QDir().mkpath(temp()));
        QVERIFY(QDir().mkpath(m_root + QStringLiteral("/macro/bin")));
        setDataRoot(m_root);
    }

    void cleanup() { setDataRoot(QString()); }

    // Two blocks (one with initialised data, the library's CACI under its library title):
    // the image starts with the entry table, dispatches nop then the blocks, carries the data
    // behind the code and fits the function-block part; the GUI thread stays live throughout.
    void realBuild()
    {
        BuildProject project;
        project.name = QStringLiteral("my plant");
        project.add("Fun1", "void Fun1(WORD W, BIT B)\n{\n  static int calls = 3;\n"
                            "  W[0] = W[1] + calls++;\n  *B = 1;\n}");
        project.add(QStringLiteral("CACI(圆面积的计算[整数])"),
                    QString::fromUtf8(readAll(qEnvironmentVariable("LADDER_BIN_DIR")
                                              + QStringLiteral("/C_Lib/CACI.c"))));
        int ticks = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(0);
        CompileThread thread;
        BuildLog log;
        build(thread, log, project.name);
        timer.stop();

        QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));
        QCOMPARE(log.lines, QStringList({"警告：工程名包含空格,可能会导致函数功能块编译出错",
                                         "0 errors", "", "编译成功!"}));
        QCOMPARE(project.flags(), QList<int>({1, 1}));
        QVERIFY(tempFiles().isEmpty());  // emptied after the receivers

        QTemporaryDir elfDir;
        const QString elf = elfDir.filePath(QStringLiteral("plc.out"));
        QVERIFY(writeAll(elf, log.plcOut));
        const QMap<QString, quint32> sym = symbols(elf);
        const QByteArray img = readAll(image(project.name));
        QVERIFY(img.size() > 0);
        QVERIFY2(quint32(img.size()) + 4 <= g_macroSizeLimit, qPrintable(QString::number(img.size())));
        QCOMPARE(sym.value("VectorArray"), g_macroFlashOrigin);
        QCOMPARE(wordAt(img, 0), sym.value("entry_main") | 1);
        const quint32 table = sym.value("fun_buffer") - g_macroFlashOrigin;
        QCOMPARE(wordAt(img, table), sym.value("nop") | 1);
        QCOMPARE(wordAt(img, table + 4), sym.value("Fun1") | 1);
        QCOMPARE(wordAt(img, table + 8), sym.value("CACI") | 1);
        QCOMPARE(sectionLma(elf, ".data"), sym.value("_etext"));
        QCOMPARE(sym.value("_data"), g_macroRamOrigin);
        QVERIFY(sym.value("_edata") > sym.value("_data"));
        // The initial value of `calls` is loaded behind the code.
        QCOMPARE(wordAt(img, sym.value("_etext") - g_macroFlashOrigin), 3u);
    }

    void outcomes_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("sources");
        QTest::addColumn<QStringList>("items");      // tree texts; empty: the titles
        QTest::addColumn<QString>("projectName");
        QTest::addColumn<bool>("staleImage");        // an old image lies in macro/bin before
        QTest::addColumn<bool>("tempFolder");        // macro/temp exists
        QTest::addColumn<QStringList>("expected");   // patterns the lines match, in order
        QTest::addColumn<int>("lineCount");          // -1: any
        QTest::addColumn<bool>("hasImage");
        QTest::addColumn<QList<int>>("flags");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<int>("filesLeft");          // in macro/temp afterwards; -1 any

        const QString syntax = QStringLiteral("void Fun1(WORD W, BIT B)\n{\n  W[0] = 1\n}");
        const QString warning =
            QStringLiteral("void Fun1(WORD W, BIT B)\n{\n  int unused;\n  W[0] = 1;\n}");
        const QString rom = QStringLiteral("const char table[9000] = {1};\n"
                                           "void Fun1(WORD W, BIT B)\n{\n  W[0] = table[W[1]];\n}");
        const QString refused = QStringLiteral("^编译失败!$");
        QTest::newRow("no block")
            << QStringList() << QStringList() << QStringList() << "plant" << false << true
            << QStringList{"^0 errors$", "^$", "^编译成功!$"} << 3 << true << QList<int>() << true
            << 0;
        QTest::newRow("syntax error")
            << QStringList{"Fun1"} << QStringList{syntax} << QStringList() << "plant" << false
            << true
            << QStringList{"plc\\.c:\\d+:\\d+: error: expected ';' before '}' token", "^编译失败!$"}
            << -1 << false << QList<int>{1} << true << 0;
        QTest::newRow("warning only")
            << QStringList{"Fun1"} << QStringList{warning} << QStringList() << "plant" << false
            << true
            << QStringList{"plc\\.c:\\d+:\\d+: warning: unused variable 'unused'", "^编译成功!$"}
            << -1 << true << QList<int>{1} << true << 0;
        QTest::newRow("ROM overflow")
            << QStringList{"Fun1"} << QStringList{rom} << QStringList() << "plant" << true << true
            << QStringList{"region `rom'", "^error: ld returned 1 exit status$", "^编译失败!$"}
            << -1 << false << QList<int>{1} << true << 0;
        QTest::newRow("duplicate names")
            << QStringList{"Fun1", "Fun1"} << QStringList{kBlockOk, kBlockOk} << QStringList()
            << "plant" << false << true
            << QStringList{"^有函数重名,请修改函数名称!$", "^编译失败!$"} << 2 << false
            << QList<int>{0, 0} << false << -1;
        QTest::newRow("block name with a blank")
            << QStringList{"Fun1", "my fun"} << QStringList{kBlockOk, kBlockOk} << QStringList()
            << "plant" << false << true << QStringList{"^函数名称无效: my fun$", refused} << 2
            << false << QList<int>{0, 0} << false << 0;
        QTest::newRow("block name with a path")
            << QStringList{"../evil(x)"} << QStringList{kBlockOk} << QStringList() << "plant"
            << false << true << QStringList{"^函数名称无效: \\.\\./evil$", refused} << 2 << false
            << QList<int>{0} << false << 0;
        QTest::newRow("project name with a path")
            << QStringList{"Fun1"} << QStringList{kBlockOk} << QStringList() << "../up" << false
            << true << QStringList{"^函数名称无效: \\.\\./up$", refused} << 2 << false
            << QList<int>{0} << false << 0;
        QTest::newRow("no project name")
            << QStringList{"Fun1"} << QStringList{kBlockOk} << QStringList() << "" << false << true
            << QStringList{"^函数名称无效: $", refused} << 2 << false << QList<int>{0} << false << 0;
        QTest::newRow("blank in the project name")
            << QStringList{"Fun1"} << QStringList{kBlockOk} << QStringList() << "my plant" << true
            << true
            << QStringList{"^警告：工程名包含空格,可能会导致函数功能块编译出错$", "^0 errors$", "^$",
                           "^编译成功!$"}
            << 4 << true << QList<int>{1} << true << 0;
        QTest::newRow("blank in the project name, failing")
            << QStringList{"Fun1"} << QStringList{syntax} << QStringList() << "my plant" << true
            << true << QStringList{"^警告：工程名包含空格", "error: expected ';'", "^编译失败!$"}
            << -1 << false << QList<int>{1} << true << 0;
        QTest::newRow("missing macro/temp")
            << QStringList{"Fun1"} << QStringList{kBlockOk} << QStringList() << "plant" << false
            << false
            << QStringList{"^警告-:打开错误文件失败！$", "^提示-:.*/Marco/temp目录不存在！$",
                           "^提示-:.*/plc ide .*/Marco/temp目录不存在！$"}
            << 3 << false << QList<int>{1} << true << -1;
    }

    void outcomes()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, sources);
        QFETCH(QStringList, items);
        QFETCH(QString, projectName);
        QFETCH(bool, staleImage);
        QFETCH(bool, tempFolder);
        QFETCH(QStringList, expected);
        QFETCH(int, lineCount);
        QFETCH(bool, hasImage);
        QFETCH(QList<int>, flags);
        QFETCH(bool, ended);
        QFETCH(int, filesLeft);

        BuildProject project;
        project.name = projectName;
        for (int i = 0; i < titles.size(); ++i)
            project.add(titles.at(i), sources.at(i), items.isEmpty() ? QString() : items.at(i));
        if (staleImage)
            QVERIFY(writeAll(image(projectName), "stale"));
        if (!tempFolder)
            QVERIFY(QDir(temp()).removeRecursively());

        CompileThread thread;
        BuildLog log;
        build(thread, log, projectName);
        const QString all = log.lines.join(QLatin1Char('\n'));

        int at = 0;
        for (const QString &pattern : expected) {
            const QRegularExpression re(pattern);
            while (at < log.lines.size() && !re.match(log.lines.at(at)).hasMatch())
                ++at;
            QVERIFY2(at < log.lines.size(), qPrintable(pattern + " in:\n" + all));
            ++at;
        }
        QVERIFY2(QRegularExpression(expected.last()).match(log.lines.last()).hasMatch(), qPrintable(all));
        if (lineCount >= 0)
            QCOMPARE(log.lines.size(), lineCount);
        const bool refusedBeforeWriting = log.lines.first().startsWith(QStringLiteral("函数名称无效"));
        const QByteArray imageBytes = readAll(image(projectName));
        if (!refusedBeforeWriting) {
            QCOMPARE(!imageBytes.isEmpty(), hasImage);
            QVERIFY(imageBytes != "stale");
        }
        QCOMPARE(project.flags(), flags);
        QCOMPARE(log.ended, ended);
        if (filesLeft == 0)
            QVERIFY2(tempFiles().isEmpty(), qPrintable(tempFiles().join(' ')));
        if (!ended && !refusedBeforeWriting)  // the duplicate check keeps the toolchain's files
            QVERIFY(tempFiles().contains(QStringLiteral("plc.c")));
    }

    // The text is copied when the build starts: a line typed while it runs is not built, and its
    // editor stays uncompiled while the untouched one is marked compiled.
    void textsEditedDuringABuildAreNotBuilt()
    {
        BuildProject project;
        CodeEditor *edited = project.add(
            "Fun1", "void Fun1(WORD W, BIT B)\n{\n  static const char tag[] = \"first-text\";\n"
                    "  W[0] = tag[W[1]];\n}");
        project.add("Fun2", "void Fun2(WORD W, BIT B)\n{\n  W[0] = 2;\n}");
        project.tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&project.tabs));

        CompileThread thread;
        BuildLog log;
        QObject context;
        connect(&thread, &QThread::started, &context, [edited] {
            edited->moveCursor(QTextCursor::End);
            QTest::keyClick(edited, Qt::Key_Return);
            QTest::keyClicks(edited, "const char extra[] = \"second-text\";");
        });
        build(thread, log, project.name);
        QVERIFY(edited->toPlainText().contains("second-text"));
        QVERIFY(log.plcOut.contains("first-text"));
        QVERIFY(!log.plcOut.contains("second-text"));
        QCOMPARE(log.lines.last(), QStringLiteral("编译成功!"));
        QCOMPARE(project.flags(), QList<int>({0, 1}));
    }

    // Builds of two owners share the folder one after the other: both end, each receiver finds
    // its own plc.out and the image, and the folder is emptied after the last.
    void twoOwnersAtOnce()
    {
        BuildProject project;
        project.add("Fun1", kBlockOk);
        CompileThread first;
        CompileThread second;
        BuildLog firstLog;
        BuildLog secondLog;
        QObject context;
        for (auto [thread, log] : {std::pair{&first, &firstLog}, std::pair{&second, &secondLog}}) {
            connect(thread, &CompileThread::signalResultoutput, &context, [this, log = log, &project] {
                log->ended = true;
                log->plcOut = readAll(temp() + QStringLiteral("/plc.out"));
                log->imageAtEnd = QFileInfo::exists(image(project.name));
            });
        }
        first.startBuild();
        second.startBuild();
        QVERIFY(QTest::qWaitFor([&] { return firstLog.ended && secondLog.ended; }, 120000));
        QVERIFY(first.wait(10000) && second.wait(10000));
        QCoreApplication::processEvents();
        QVERIFY(!firstLog.plcOut.isEmpty() && !secondLog.plcOut.isEmpty());
        QVERIFY(firstLog.imageAtEnd && secondLog.imageAtEnd);
        QVERIFY(tempFiles().isEmpty());
    }

    // Tools from the tool folder setting: stand-ins that talk on both channels and record their
    // arguments before running the real tool. Nothing reaches fd 1 (the host link); only the
    // error output of the line compiling plc.c lands in error.txt; the tools run in the C
    // locale with the script's words as arguments; the relink step starts no tool.
    void standInToolsAndTheHostLink()
    {
        const QString folder = standInFolder();
        const QByteArray log = (folder + "/calls.log").toUtf8();
        for (const char *name : {"arm-none-eabi-gcc", "arm-none-eabi-objcopy"}) {
            QVERIFY(writeScript(folder + "/" + name,
                                "echo stand-in stdout\necho stand-in stderr >&2\n"
                                "printf '%s|' \"" + QByteArray(name) + "\" \"$LC_ALL\" \"$@\" >> '" + log
                                    + "'\necho >> '" + log + "'\nexec '" + tool(name).toUtf8()
                                    + "' \"$@\"\n"));
        }
        BuildProject project;
        project.add("Fun1", "void Fun1(WORD W, BIT B)\n{\n  int unused;\n  W[0] = 1;\n}");

        const QString captured = m_tmp.filePath(QStringLiteral("fd1.txt"));
        fflush(stdout);
        const int saved = dup(1);
        const int fd = ::open(captured.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        QVERIFY(saved >= 0 && fd >= 0);
        dup2(fd, 1);
        CompileThread thread;
        BuildLog buildLog;
        build(thread, buildLog, project.name);
        fflush(stdout);
        dup2(saved, 1);
        ::close(saved);
        ::close(fd);

        QCOMPARE(QFileInfo(captured).size(), 0);
        QCOMPARE(buildLog.lines.count(QStringLiteral("stand-in stderr")), 1);
        QCOMPARE(buildLog.lines.last(), QStringLiteral("编译成功!"));

        const MacroBuildPlan plan = macroBuildPlan(m_root, {"Fun1"}, "plant");
        QStringList expectedCalls;
        for (const MacroBuildStep &step : plan.steps)
            if (step.kind == MacroBuildStep::RunTool)
                expectedCalls << QStringList({step.tool, "C"}).join('|') + '|'
                        + step.arguments.join('|') + '|';
        QCOMPARE(QString::fromUtf8(readAll(QString::fromUtf8(log))).split('\n', Qt::SkipEmptyParts),
                 expectedCalls);
    }

    void aToolThatCannotStartIsNamed()
    {
        const QString folder = standInFolder();  // holds no tool at all
        BuildProject project;
        project.add("Fun1", kBlockOk);
        CompileThread thread;
        BuildLog log;
        build(thread, log, project.name);
        QVERIFY2(log.lines.contains("无法启动编译工具 arm-none-eabi-gcc (" + folder + ")"),
                 qPrintable(log.lines.join('\n')));
        QVERIFY(log.lines.contains("无法启动编译工具 arm-none-eabi-objcopy (" + folder + ")"));
        QCOMPARE(log.lines.last(), QStringLiteral("编译失败!"));
    }

    // Closing the project stops a build: the sleeping tool is killed, the thread ends without
    // its end signal and leaves no image; so does destroying the object, and stopping a build
    // that still waits for the folder.
    void stopKillsTheTool()
    {
        const QString folder = standInFolder();
        QVERIFY(writeScript(folder + "/arm-none-eabi-gcc",
                            "echo $$ > '" + (folder + "/pid").toUtf8() + "'\nexec sleep 60\n"));
        BuildProject project;
        project.add("Fun1", kBlockOk);
        QVERIFY(writeAll(image(project.name), "stale"));

        auto waitForTool = [&]() -> pid_t {
            if (!QTest::qWaitFor([&] { return readAll(folder + "/pid").endsWith('\n'); }, 30000))
                return 0;
            const pid_t pid = readAll(folder + "/pid").trimmed().toInt();
            QFile::remove(folder + "/pid");
            return pid;
        };
        auto gone = [](pid_t pid) { return ::kill(pid, 0) == -1 && errno == ESRCH; };

        auto *thread = new CompileThread;
        QSignalSpy messages(thread, &CompileThread::signalMessage);
        QSignalSpy ends(thread, &CompileThread::signalResultoutput);
        thread->startBuild();
        pid_t pid = waitForTool();
        QVERIFY(pid > 0);
        thread->stopBuild();
        QVERIFY(thread->isFinished());
        QVERIFY(gone(pid));
        QCoreApplication::processEvents();
        QCOMPARE(ends.count(), 0);
        QCOMPARE(messages.count(), 0);
        QVERIFY(!QFileInfo::exists(image(project.name)));
        QCOMPARE(project.flags(), QList<int>({0}));

        thread->startBuild();
        pid = waitForTool();
        QVERIFY(pid > 0);
        delete thread;
        QVERIFY(gone(pid));

        // A build waiting for the folder, held until the first build's receivers have run.
        QSettings(m_root + "/default.ini", QSettings::IniFormat).remove("Macro");
        CompileThread first;
        CompileThread waiting;
        QSignalSpy waitingEnds(&waiting, &CompileThread::signalResultoutput);
        first.startBuild();
        QVERIFY(first.wait(120000));  // its end is still queued: the folder stays held
        waiting.startBuild();
        QVERIFY(!waiting.wait(200));
        waiting.stopBuild();
        QVERIFY(waiting.isFinished());
        QCoreApplication::processEvents();
        QCOMPARE(waitingEnds.count(), 0);
    }

    // The editor window goes away during its build: the build ends, its end signal still reaches
    // the receivers alive, then the thread object deletes itself.
    void ownerGoesAwayDuringTheBuild()
    {
        BuildProject project;
        project.add("Fun1", kBlockOk);
        auto *owner = new QObject;
        QPointer<CompileThread> thread = new CompileThread(owner);
        BuildLog log;
        QObject receiver;
        connect(thread, &CompileThread::signalResultoutput, &receiver, [&log] { log.ended = true; });
        thread->startBuild();
        thread->releaseWhenDone();
        delete owner;
        QVERIFY(thread);
        QVERIFY(QTest::qWaitFor([&] { return thread.isNull(); }, 120000));
        QVERIFY(log.ended);
        QCOMPARE(project.flags(), QList<int>({1}));
    }

    // The pauses go through the clock: 1 ms after each of the five steps, 10 ms after the tools.
    void pausesThroughTheClock()
    {
        InstantClock clock;
        Clock::install(&clock);
        BuildProject project;
        CompileThread thread;
        BuildLog log;
        build(thread, log, project.name);
        Clock::install(nullptr);
        QCOMPARE(log.lines.last(), QStringLiteral("编译成功!"));
        QCOMPARE(clock.sleptMs(), 15);
    }
};

QTEST_MAIN(TestCompileThread)
#include "tst_compilethread.moc"
