// The README's two commands and their installer asked for help or given wrong arguments, as a
// user types them: --help prints what the command does and does nothing else; a wrong
// argument gives one line of error, the usage and exit status 2 before anything is installed,
// built or made. The programs the scripts would run (package tools, CMake, CTest) are
// stand-ins on PATH that note every call. The main job's output folder is taken from the
// caller's folder.
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#include "ScriptRun.h"

using namespace script_test;

namespace {

const QString kRunTests = QStringLiteral("run-tests.sh");
const QString kRunExample = QStringLiteral("run-example.sh");
const QString kInstallDeps = QStringLiteral("install-deps.sh");

} // namespace

class TestScriptUsage : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_calls; // what the stand-ins were asked to do, one line a call
    QString m_work;  // the user's folder
    QProcessEnvironment m_env;

    ScriptRun run(const QString &script, const QStringList &arguments,
                  const QProcessEnvironment &env, const QStringList &launcher = {})
    {
        return runScript(qEnvironmentVariable("LADDER_SOURCE_DIR") + "/scripts/" + script,
                         arguments, m_work, env, 60000, launcher);
    }
    ScriptRun run(const QString &script, const QStringList &arguments)
    {
        return run(script, arguments, m_env);
    }

    QStringList calls() const
    {
        QFile file(m_calls);
        return file.open(QIODevice::ReadOnly) ? textLines(file.readAll()) : QStringList();
    }
    QStringList madeInWork() const
    {
        return QDir(m_work).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Open to every user: a case runs the script as an unprivileged one.
        QVERIFY(QFile::setPermissions(m_dir.path(), QFile::permissions(m_dir.path()) | QFile::ReadOther
                                                        | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
        m_calls = m_dir.filePath("calls.txt");
        const QString standIns = m_dir.filePath("stand-ins");
        QVERIFY(QDir().mkpath(standIns));
        for (const char *program : {"apt-get", "sudo", "dpkg", "dpkg-query", "cmake", "ctest", "nproc"}) {
            QVERIFY(writeStandIn(standIns + "/" + program,
                                 "echo \"" + QByteArray(program) + " $*\" >>'" + m_calls.toUtf8()
                                     + "'\nexit 1\n"));
        }
        m_env = withPathFirst(QProcessEnvironment::systemEnvironment(), standIns);
        // CTest gives every suite its build's programs; a user's shell does not.
        m_env.remove("LADDER_BIN_DIR");
        m_env.remove("JOBS");
    }

    void init()
    {
        QFile::remove(m_calls);
        m_work = m_dir.filePath("work");
        QVERIFY(QDir(m_work).removeRecursively());
        QVERIFY(QDir().mkpath(m_work));
    }

    void help_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment"); // lines that must be there
        const QStringList both = {"  JOBS=N", "  INSTALL_DEPS_LOG=F"};
        QTest::newRow("run-tests --help") << kRunTests << QStringList{"--help"} << both;
        QTest::newRow("run-tests -h") << kRunTests << QStringList{"-h"} << both;
        const QStringList example = both + QStringList{"  LADDER_BIN_DIR=BIN"};
        QTest::newRow("run-example --help") << kRunExample << QStringList{"--help"} << example;
        QTest::newRow("run-example -h") << kRunExample << QStringList{"-h"} << example;
        // Help wins wherever it stands; the folder is not made.
        QTest::newRow("run-example DIR --help") << kRunExample << QStringList{"out", "--help"} << example;
        const QStringList install = {"  INSTALL_DEPS_LOG=F"};
        QTest::newRow("install-deps --help") << kInstallDeps << QStringList{"--help"} << install;
        QTest::newRow("install-deps --check -h") << kInstallDeps << QStringList{"--check", "-h"} << install;
    }
    void help()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        const ScriptRun r = run(script, arguments);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.err, QStringList());
        QVERIFY2(r.out.value(0).startsWith("usage: scripts/" + script), qPrintable(r.out.join('\n')));
        QVERIFY(r.out.size() > 10);
        QVERIFY(r.out.contains("Environment:"));
        for (const QString &variable : environment) {
            QVERIFY2(!r.out.filter(QRegularExpression("^" + QRegularExpression::escape(variable) + "\\s+\\S"))
                          .isEmpty(),
                     qPrintable(variable));
        }
        QCOMPARE(calls(), QStringList());
        QCOMPARE(madeInWork(), QStringList());
    }

    void wrongArguments_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("run-tests option") << kRunTests << QStringList{"--jobs=3"}
                                          << "run-tests.sh: unknown option --jobs=3";
        QTest::newRow("run-tests argument") << kRunTests << QStringList{"all"}
                                            << "run-tests.sh: takes no arguments (got all)";
        QTest::newRow("run-example option") << kRunExample << QStringList{"out", "--dir"}
                                            << "run-example.sh: unknown option --dir";
        QTest::newRow("run-example two DIRs") << kRunExample << QStringList{"a", "b"}
                                              << "run-example.sh: one DIR at most (got 2: a b)";
        QTest::newRow("install-deps option") << kInstallDeps << QStringList{"--check", "--main-jobs"}
                                             << "install-deps.sh: unknown option --main-jobs";
        QTest::newRow("install-deps argument") << kInstallDeps << QStringList{"all"}
                                               << "install-deps.sh: takes no arguments (got all)";
    }
    void wrongArguments()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const ScriptRun help = run(script, {"--help"});
        const ScriptRun r = run(script, arguments);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QStringList());
        QCOMPARE(r.err.value(0), error);
        QCOMPARE(r.err.mid(1), help.out);
        QCOMPARE(calls(), QStringList());
        QCOMPARE(madeInWork(), QStringList());
    }

    // Built programs named by LADDER_BIN_DIR that are not there: said at once, nothing made.
    void binDirWithoutPrograms()
    {
        QProcessEnvironment env = m_env;
        const QString empty = m_dir.filePath("empty-bin");
        QVERIFY(QDir().mkpath(empty));
        env.insert("LADDER_BIN_DIR", empty);
        const ScriptRun r = run(kRunExample, {"out"}, env);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QStringList());
        QCOMPARE(r.err.value(0), "run-example.sh: LADDER_BIN_DIR=" + empty + " holds no built ladderide");
        QCOMPARE(madeInWork(), QStringList());
    }

    // A DIR the main job cannot write into: one line that says so, the usage and the usage
    // error's status, before anything is installed or built; the folder is left as it was.
    // The read-only folder is tried as an unprivileged user (root writes into any folder).
    void unusableDir_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("file");   // made before the run, in the user's folder
        QTest::addColumn<QString>("folder"); // made read-only before the run
        QTest::addColumn<QString>("error");
        QTest::newRow("a file") << "out" << "out" << "" << "run-example.sh: DIR out is a file, not a folder";
        QTest::newRow("below a file") << "out/example" << "out" << ""
                                      << "run-example.sh: DIR out/example cannot be written";
        QTest::newRow("read-only folder") << "ro" << "" << "ro" << "run-example.sh: DIR ro cannot be written";
        QTest::newRow("below a read-only folder")
            << "ro/example" << "" << "ro" << "run-example.sh: DIR ro/example cannot be written";
    }
    void unusableDir()
    {
        QFETCH(QString, dir);
        QFETCH(QString, file);
        QFETCH(QString, folder);
        QFETCH(QString, error);
        QVERIFY(QFile::setPermissions(m_work, QFile::permissions(m_work) | QFile::ReadOther | QFile::ExeOther));
        if (!file.isEmpty()) {
            QFile f(m_work + "/" + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QStringList launcher;
        if (!folder.isEmpty()) {
            QVERIFY(QDir(m_work).mkdir(folder));
            QVERIFY(QFile::setPermissions(m_work + "/" + folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                                     | QFile::ExeGroup | QFile::ReadOther
                                                                     | QFile::ExeOther));
            if (geteuid() == 0)
                launcher = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        }
        const QStringList before = madeInWork();
        const ScriptRun help = run(kRunExample, {"--help"});
        const ScriptRun r = run(kRunExample, {dir}, m_env, launcher);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QStringList());
        QCOMPARE(r.err.value(0), error);
        QCOMPARE(r.err.mid(1), help.out);
        QCOMPARE(calls(), QStringList());
        QCOMPARE(madeInWork(), before);
        if (!folder.isEmpty()) {
            QCOMPARE(QDir(m_work + "/" + folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
            QVERIFY(QFile::setPermissions(m_work + "/" + folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
    }

    // DIR relative to the caller's folder, with stand-ins for the two programs (the real run
    // is tst_run_example's): the data root they are given, what is printed, the exit status
    // that follows the compile's. The stand-in IDE writes its download files only when it
    // compiles; the files an earlier run left in the folder are not this run's and are not
    // listed. A failed compile ends with the IDE's log.
    void dirFromCallersFolder_data()
    {
        QTest::addColumn<int>("ideExit");
        QTest::addColumn<bool>("usedBefore"); // an earlier run's Macro.bin in DIR/compile
        QTest::addColumn<int>("scriptExit");
        QTest::addColumn<QStringList>("files");
        const QStringList written = {"  CONFIG.bin                3 bytes", "  codefile.bin              0 bytes"};
        QTest::newRow("compiled") << 1 << false << 0 << written;
        QTest::newRow("compiled into a used folder") << 1 << true << 0 << written;
        QTest::newRow("compile failed") << 0 << false << 1 << QStringList{"  (none)"};
        QTest::newRow("compile failed in a used folder") << 0 << true << 1 << QStringList{"  (none)"};
        QTest::newRow("IDE crashed in a used folder") << 139 << true << 1 << QStringList{"  (none)"};
    }
    void dirFromCallersFolder()
    {
        QFETCH(int, ideExit);
        QFETCH(bool, usedBefore);
        QFETCH(int, scriptExit);
        QFETCH(QStringList, files);
        const QString bin = m_dir.filePath("bin");
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(writeStandIn(bin + "/make_example_project",
                             "[ -f \"$1\" ] && printf project >\"$2/ladder/$3.bin\"\n"));
        QVERIFY(writeStandIn(bin + "/ladderide",
                             "echo \"$*\" >&2\n"
                             "printf ZEL4ENDZEL\n"
                             "if [ " + QByteArray::number(ideExit) + " -ne 1 ]; then\n"
                             "  echo 'plc.c:3: error: expected expression' >&2\n"
                             "  exit " + QByteArray::number(ideExit) + "\n"
                             "fi\n"
                             "printf abc >\"$LADDER_DATA_ROOT/compile/CONFIG.bin\"\n"
                             ": >\"$LADDER_DATA_ROOT/compile/codefile.bin\"\n"
                             "exit 1\n"));
        QFile config(bin + "/config.ini");
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.close();
        if (usedBefore) {
            QVERIFY(QDir(m_work).mkpath("out/compile"));
            QFile earlier(m_work + "/out/compile/Macro.bin");
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier run");
        }
        QProcessEnvironment env = m_env;
        env.insert("LADDER_BIN_DIR", bin);

        const ScriptRun r = run(kRunExample, {"out"}, env);
        QCOMPARE(r.exitCode, scriptExit);
        const QString out = QDir(m_work).canonicalPath() + "/out";
        QCOMPARE(withoutElapsed(r.out.value(0)), QStringLiteral("== Run (m:ss)")); // no install, no build
        QCOMPARE(r.out.mid(1), QStringList({"Project:       " + out + "/ladder/conveyor.bin (7 bytes)",
                                            "Host messages: ZEL4ENDZEL",
                                            QString("Exit code:     %1 (1: compiled, 0: failed)").arg(ideExit),
                                            "Download files in " + out + "/compile:"})
                                   + files);
        QVERIFY(!QFile::exists(out + "/compile/Macro.bin"));
        QVERIFY(QFile::exists(out + "/config.ini")); // the data root holds what is beside the program
        QFile log(out + "/ladderide.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList logLines = textLines(log.readAll());
        QCOMPARE(logLines.value(0), QStringLiteral("1 0 conveyor HMK102"));
        if (scriptExit == 0) {
            QCOMPARE(r.err, QStringList());
        } else {
            const QStringList report = {
                QString("Failed: compiling the example (exit code %1, not 1). Last lines of the log:").arg(ideExit),
                "  " + logLines.value(0), "  " + logLines.value(1), "Full log: " + out + "/ladderide.log"};
            QCOMPARE(r.err, report);
        }
        QCOMPARE(calls(), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestScriptUsage)
#include "tst_script_usage.moc"
