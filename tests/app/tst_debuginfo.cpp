// The debug information of the programs as a developer's tools read it (split DWARF, compressed
// where it is linked in): valgrind runs plcdefs, and ladderide with the address library it
// loads, without a word about their debug information; gdb stops at main on its source line.
// A copy of the programs made by the commands docs/programs.md gives (each program with its
// .dwp beside it, the data files and folders, the example project), and nothing else, run
// where the build tree and its .dwo files cannot be reached: gdb shows a function's arguments,
// and valgrind with the shipped suppressions finds no error in the example's batch compile,
// which compiles. The sanitizer builds run under their own runtime, not under these tools.

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "common/SanitizerBuild.h"

namespace {

QString binDir()
{
    return qEnvironmentVariable("LADDER_BIN_DIR");
}

struct Run
{
    int exitCode = -1;
    QByteArray output; // standard output and error
};

// PROGRAM ARGS with LADDER_DATA_ROOT=DATA_ROOT, or without it when DATA_ROOT is empty.
Run runTool(const QString &program, const QStringList &args, const QString &dataRoot,
            int timeoutMs = 240000)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("LADDER_DATA_ROOT");
    if (!dataRoot.isEmpty())
        env.insert("LADDER_DATA_ROOT", dataRoot);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {-1, p.readAll()};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
}

// The build tree: the parent of the bin directory, where the .dwo files lie beside the objects.
QString buildTree()
{
    return QFileInfo(binDir()).absolutePath();
}

// PROGRAM ARGS run where the build tree is an empty folder (a private mount namespace with a
// tmpfs over it), as on a machine the programs were copied to; in the root folder, as the
// .dwo names are relative ones that a debugger also tries from the current folder.
Run runAwayFromBuildTree(const QString &program, const QStringList &args, const QString &dataRoot,
                         int timeoutMs = 240000)
{
    return runTool("unshare",
                   QStringList{"--mount", "--map-root-user", "sh", "-c",
                               "mount -t tmpfs none \"$0\" && cd / && exec \"$@\"", buildTree(), program}
                       + args,
                   dataRoot, timeoutMs);
}

// The commands of docs/programs.md that make a copy of the IDE ("Debugging a copy of the
// programs": the indented block that starts by naming the build's bin folder and the copy),
// with its first line naming BIN and COPY instead. Empty when the page has no such block.
QString copyCommands(const QString &bin, const QString &copy)
{
    QFile page(qEnvironmentVariable("LADDER_SOURCE_DIR") + "/docs/programs.md");
    if (!page.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(page.readAll());
    const QString section = text.section("## Debugging a copy of the programs", 1).section("\n## ", 0, 0);
    // Its lines, indented by four; an empty line only between two of them.
    static const QRegularExpression block("\n\n    bin=\\S+ copy=\\S+\n((    .*\n|\n(?=    ))*)");
    const QRegularExpressionMatch m = block.match(section);
    if (!m.hasMatch())
        return {};
    QString commands = m.captured(1);
    commands.replace(QRegularExpression("^    ", QRegularExpression::MultilineOption), QString());
    auto quoted = [](QString path) { return "'" + path.replace("'", "'\\''") + "'"; };
    return "bin=" + quoted(bin) + " copy=" + quoted(copy) + "\n" + commands;
}

// Copies FROM (a file or a folder with its contents) into the folder TO.
bool copyInto(const QString &from, const QString &to)
{
    const QFileInfo info(from);
    if (info.isFile())
        return QFile::copy(from, to + '/' + info.fileName());
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + '/' + info.fileName() + '/' + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

} // namespace

class TestDebugInfo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root; // config.ini: what ladderide's start reads
    // The copy docs/programs.md makes: the IDE, its library, their .dwp, data, a project. (Not
    // named after the suite: valgrind's complaints about debug information are looked for in
    // its output.)
    QTemporaryDir m_installed{QDir::tempPath() + "/ladder-installed-XXXXXX"};

    // The installed copy without the .dwp files, in a folder of its own.
    bool copyWithoutPackages(const QString &to) const
    {
        const QStringList files = QDir(m_installed.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QString &name : files) {
            if (!name.endsWith(".dwp") && !copyInto(m_installed.filePath(name), to))
                return false;
        }
        return true;
    }

private slots:
    void initTestCase()
    {
#ifdef LADDER_SANITIZER_ALLOCATOR
        QSKIP("a sanitizer build: its programs run under the sanitizer's runtime, not valgrind");
#endif
        QVERIFY(m_root.isValid());
        QVERIFY(QDir().mkpath(m_root.filePath("ladder")));
        QVERIFY(QFile::copy(binDir() + "/config.ini", m_root.filePath("config.ini")));

        QVERIFY(m_installed.isValid());
        QVERIFY2(!QDir(m_installed.path()).canonicalPath().startsWith(QDir(buildTree()).canonicalPath() + '/'),
                 "the temporary folder lies in the build tree");
        // The page's commands as a reader runs them: bash, in the repository.
        const QString commands = copyCommands(binDir(), m_installed.path());
        QVERIFY2(!commands.isEmpty(), "docs/programs.md gives no commands that make a copy");
        QProcess bash;
        bash.setWorkingDirectory(qEnvironmentVariable("LADDER_SOURCE_DIR"));
        bash.setProcessChannelMode(QProcess::MergedChannels);
        bash.start("bash", {"-euo", "pipefail", "-c", commands});
        QVERIFY(bash.waitForFinished(120000));
        QVERIFY2(bash.exitStatus() == QProcess::NormalExit && bash.exitCode() == 0,
                 qPrintable(commands + bash.readAll()));
    }

    // The program, its arguments, its exit code (batch mode "0" creates a project and hands it
    // over: 1).
    void programs_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("source");
        QTest::newRow("plcdefs") << "plcdefs" << QStringList{"models"} << 0 << "plcdefs_main.cpp";
        QTest::newRow("ladderide with libaddrcheck.so")
            << "ladderide" << QStringList{"0", "0", "fresh", "HMK102"} << 1 << "ladderide_main.cpp";
    }

    void valgrindReadsThem_data() { programs_data(); }
    void valgrindReadsThem()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const QString valgrind = QStandardPaths::findExecutable("valgrind");
        QVERIFY2(!valgrind.isEmpty(), "valgrind is not installed (scripts/install-deps.sh)");
        const Run run = runTool(valgrind, QStringList{"--tool=memcheck", binDir() + '/' + program} + args,
                                m_root.path());
        QVERIFY2(!run.output.contains("debuginfo"), run.output.right(3000).constData());
        QVERIFY2(run.output.contains("ERROR SUMMARY"), run.output.right(3000).constData());
        QCOMPARE(run.exitCode, exitCode);
    }

    void gdbShowsSourceLines_data() { programs_data(); }
    void gdbShowsSourceLines()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, source);
        const QString gdb = QStandardPaths::findExecutable("gdb");
        QVERIFY2(!gdb.isEmpty(), "gdb is not installed (scripts/install-deps.sh)");
        const Run run = runTool(gdb, QStringList{"-nx", "-batch", "-ex", "break main", "-ex", "run",
                                                 "-ex", "bt", "--args", binDir() + '/' + program} + args,
                                m_root.path());
        if (run.output.contains("ptrace: Operation not permitted"))
            QSKIP("this machine does not let gdb trace a program (ptrace)");
        // "#0  main (argc=..., argv=...) at .../app/plcdefs_main.cpp:192"
        const QRegularExpression frame("#0 +main \\(.*\\) at \\S*" + QRegularExpression::escape(source)
                                       + ":\\d+");
        QVERIFY2(frame.match(QString::fromLocal8Bit(run.output)).hasMatch(),
                 run.output.right(3000).constData());
    }

    // gdb on the installed copy, the build tree out of reach, stops in a function of the IDE
    // library and shows its arguments, read from the .dwp beside the program. Without the
    // .dwp the same run finds no debug information: the build tree is really out of reach.
    void gdbOnInstalledCopy_data()
    {
        QTest::addColumn<bool>("withPackages");
        QTest::newRow("with the .dwp files") << true;
        QTest::newRow("without them") << false;
    }
    void gdbOnInstalledCopy()
    {
        QFETCH(bool, withPackages);
        const QString gdb = QStandardPaths::findExecutable("gdb");
        QVERIFY2(!gdb.isEmpty(), "gdb is not installed (scripts/install-deps.sh)");
        QTemporaryDir bare(QDir::tempPath() + "/ladder-installed-XXXXXX");
        QString folder = m_installed.path();
        if (!withPackages) {
            QVERIFY(bare.isValid());
            QVERIFY(copyWithoutPackages(bare.path()));
            QVERIFY(QFile::setPermissions(bare.filePath("ladderide"), QFile::permissions(binDir() + "/ladderide")));
            folder = bare.path();
        }
        QVERIFY(QDir().mkpath(folder + "/ladder"));
        const Run run = runAwayFromBuildTree(gdb, QStringList{"-nx", "-batch", "-ex", "break runBatchMode", "-ex", "run",
                                                          "-ex", "info args", "-ex", "kill", "--args",
                                                          folder + "/ladderide", "0", "0", "fresh", "HMK102"},
                                             folder);
        if (run.output.contains("ptrace: Operation not permitted"))
            QSKIP("this machine does not let gdb trace a program (ptrace)");
        if (run.output.contains("unshare: ") || run.output.contains("mount: "))
            QSKIP(qPrintable("no private mount namespace here: " + run.output.left(300)));
        const QString text = QString::fromLocal8Bit(run.output);
        // "Breakpoint 1, runBatchMode (argc=argc@entry=5, argv=argv@entry=0x7ffc...) at /.../app/BatchMode.cpp:72"
        static const QRegularExpression frame(
            "runBatchMode \\(argc=(argc@entry=)?5, argv=(argv@entry=)?0x[0-9a-f]+\\) at \\S*BatchMode\\.cpp:\\d+");
        const bool arguments = text.contains(frame)
            && text.contains(QRegularExpression("^argc = 5$", QRegularExpression::MultilineOption));
        QVERIFY2(arguments == withPackages, run.output.right(3000).constData());
        QVERIFY2(text.contains("Could not find DWO") != withPackages, run.output.right(3000).constData());
    }

    // valgrind as docs/programs.md gives it, on the copy away from the build tree: the
    // example's batch compile compiles (exit status 1, the download files written) and valgrind,
    // with Qt's known report suppressed, finds no error.
    void valgrindOnBatchCompile()
    {
        const QString valgrind = QStandardPaths::findExecutable("valgrind");
        QVERIFY2(!valgrind.isEmpty(), "valgrind is not installed (scripts/install-deps.sh)");
        // The compile folder, if the commands made it, as they left it (the other cases
        // compile nothing).
        QDir compile(m_installed.filePath("compile"));
        for (const QString &name : compile.entryList(QDir::Files))
            QVERIFY(compile.remove(name));

        QElapsedTimer timer;
        timer.start();
        const QString source = qEnvironmentVariable("LADDER_SOURCE_DIR");
        const Run run = runAwayFromBuildTree(valgrind,
                                             QStringList{"--suppressions=" + source + "/tests/valgrind.supp",
                                                         "--error-exitcode=99", m_installed.filePath("ladderide"),
                                                         "1", "0", "conveyor", "HMK102"},
                                             QString(), 540000);
        qInfo("valgrind on the batch compile: %.1f s", timer.elapsed() / 1000.0);
        if (run.output.contains("unshare: ") || run.output.contains("mount: "))
            QSKIP(qPrintable("no private mount namespace here: " + run.output.left(300)));
        // 1: compiled; 0: the compile failed (its log says why); 99: an error valgrind found.
        QVERIFY2(run.exitCode == 1, run.output.right(3000).constData());
        QVERIFY2(run.output.contains("ERROR SUMMARY: 0 errors from 0 contexts"), run.output.right(3000).constData());
        QVERIFY2(!run.output.contains("debuginfo"), run.output.right(3000).constData());
        QVERIFY(QFileInfo(compile.filePath("codefile.bin")).size() > 0);
        QVERIFY(QFileInfo(compile.filePath("Macro.bin")).size() > 8);
    }
};

QTEST_GUILESS_MAIN(TestDebugInfo)
#include "tst_debuginfo.moc"
