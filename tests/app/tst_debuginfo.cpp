// The debug information of the programs as a developer's tools read it (split DWARF, compressed
// where it is linked in): valgrind runs plcdefs, and ladderide with the address library it
// loads, without a word about their debug information; gdb stops at main on its source line.
// The sanitizer builds run under their own runtime, not under these tools.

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

Run runTool(const QString &program, const QStringList &args, const QString &dataRoot)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LADDER_DATA_ROOT", dataRoot);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        return {-1, p.readAll()};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll()};
}

} // namespace

class TestDebugInfo : public QObject
{
    Q_OBJECT

    QTemporaryDir m_root; // config.ini: what ladderide's start reads

private slots:
    void initTestCase()
    {
#ifdef LADDER_SANITIZER_ALLOCATOR
        QSKIP("a sanitizer build: its programs run under the sanitizer's runtime, not valgrind");
#endif
        QVERIFY(m_root.isValid());
        QVERIFY(QDir().mkpath(m_root.filePath("ladder")));
        QVERIFY(QFile::copy(binDir() + "/config.ini", m_root.filePath("config.ini")));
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
};

QTEST_GUILESS_MAIN(TestDebugInfo)
#include "tst_debuginfo.moc"
