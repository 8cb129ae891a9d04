// The dependency installer as a first-time user meets it: one line when nothing is missing;
// for an install that fails, the end of its log, the log's path and a non-zero exit.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {

const QString kNoSuchPackage = QStringLiteral("ladder-test-no-such-package");

struct Result {
    int exitCode = -1;
    QStringList out;
    QStringList err;
};

QStringList lines(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

class TestInstallDeps : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString log;

    Result run(const QStringList &arguments, const QString &testPackages = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("INSTALL_DEPS_LOG"), log);
        env.remove(QStringLiteral("INSTALL_DEPS_TEST_PACKAGES"));
        if (!testPackages.isEmpty())
            env.insert(QStringLiteral("INSTALL_DEPS_TEST_PACKAGES"), testPackages);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("bash"),
                QStringList{qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/scripts/install-deps.sh")}
                    + arguments);
        Result r;
        if (!p.waitForFinished(180000))
            return r;
        r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.out = lines(p.readAllStandardOutput());
        r.err = lines(p.readAllStandardError());
        return r;
    }

private slots:
    // Every case needs the packages of the main job installed; the whole list is asked only
    // where a case says so.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        log = dir.filePath(QStringLiteral("logs/install-deps.log"));
        const Result check = run({QStringLiteral("--check"), QStringLiteral("--main-job")});
        if (check.exitCode == 1)
            QSKIP(qPrintable(QStringLiteral("run scripts/install-deps.sh first; ") + check.out.join(' ')));
        QCOMPARE(check.exitCode, 0);
        QCOMPARE(check.out, QStringList{"Nothing missing"});
    }

    // The whole list, and the main job's part of it (the suites' peers and the ARM build's
    // cross compiler, emulator and sysroot are left to run-tests.sh).
    void nothingMissing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("everything") << QStringList{};
        QTest::newRow("main job") << QStringList{"--main-job"};
    }
    void nothingMissing()
    {
        QFETCH(QStringList, arguments);
        if (arguments.isEmpty() && run({QStringLiteral("--check")}).exitCode != 0)
            QSKIP("run scripts/install-deps.sh first");
        const Result r = run(arguments);
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out.size(), 1);
        QVERIFY2(QRegularExpression(QStringLiteral("^Nothing missing: all \\d+ packages are installed$"))
                     .match(r.out.at(0)).hasMatch(),
                 qPrintable(r.out.at(0)));
        QCOMPARE(r.err, QStringList());
        QVERIFY(!QFile::exists(log));  // nothing ran
    }

    // A mistyped option or a stray word stops before anything is installed, with a line that
    // says which and the usage (tst_script_usage: as the other scripts do).
    void unknownOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("mistyped option") << QStringList{"--main-jobs"} << "install-deps.sh: unknown option --main-jobs";
        QTest::newRow("stray word") << QStringList{"--check", "all"} << "install-deps.sh: takes no arguments (got all)";
    }
    void unknownOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const Result r = run(arguments);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QStringList());
        QCOMPARE(r.err.value(0), error);
        QCOMPARE(r.err.value(1), QStringLiteral("usage: scripts/install-deps.sh [--check] [--main-job]"));
        QVERIFY(!QFile::exists(log));
    }

    // apt-get is called for a name that does not exist, on the package lists as they are.
    void failingInstall()
    {
        if (geteuid() != 0 && QProcess::execute(QStringLiteral("sudo"), {"-n", "true"}) != 0)
            QSKIP("needs root, or sudo without a password");
        const Result r = run({QStringLiteral("--main-job")}, kNoSuchPackage);
        QCOMPARE(r.out, QStringList{"Installing 1 package: " + kNoSuchPackage});
        QCOMPARE(r.exitCode, 100);  // apt-get's own exit status
        QVERIFY2(r.err.size() >= 3, qPrintable(r.err.join('\n')));
        QCOMPARE(r.err.first(),
                 QStringLiteral("Failed: installing 1 package (exit 100). Last lines of the log:"));
        QVERIFY2(r.err.contains("  E: Unable to locate package " + kNoSuchPackage), qPrintable(r.err.join('\n')));
        QCOMPARE(r.err.last(), "Full log: " + log);
        QFile file(log);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("E: Unable to locate package " + kNoSuchPackage.toUtf8()));
    }
};

QTEST_GUILESS_MAIN(TestInstallDeps)
#include "tst_install_deps.moc"
