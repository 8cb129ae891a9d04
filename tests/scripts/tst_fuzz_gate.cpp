// The coverage gate of scripts/fuzz.sh as a user meets it: over a fuzz build (here one of
// stand-in targets that print libFuzzer's coverage lines) it names, per target, the listed
// functions its seeds reached and those they did not, says which targets have no list, and
// exits with 4 when a listed function is unreached, 1 more when a replay itself failed.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the stand-in targets print for -print_coverage=1, as libFuzzer 14 prints it.
const char kCoverage[] =
    "INFO: Seed: 1\n"
    "COVERED_FUNC: hits: 12 edges: 4/32 (anonymous namespace)::readHead(QDataStream&, ProjectStreamData&) "
    "/src/project/ProjectStream.cpp:118\n"
    "COVERED_FUNC: hits: 3 edges: 9/11 addrtext::stepRadix(ADDR_RECORD&, int, int, int) "
    "/src/addrtext/addrstep/AddressNotations.cpp:137\n"
    "UNCOVERED_FUNC: hits: 0 edges: 0/20 (anonymous namespace)::readMotionAndGraphics(QDataStream&, "
    "ProjectStreamData&) /src/project/ProjectStream.cpp:351\n";

struct Result
{
    int exitCode = -1;
    QString out;
};

} // namespace

class TestFuzzGate : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_build;

    bool writeFile(const QString &path, const QByteArray &text, bool executable = false)
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return false;
        f.close();
        return !executable || f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    // A stand-in target: prints the coverage lines when asked for them; a crashing one prints
    // a sanitizer's report instead and exits with 77.
    bool addTarget(const QString &name, bool crashes = false)
    {
        const QByteArray script = crashes
            ? QByteArray("#!/bin/sh\necho '==1==ERROR: AddressSanitizer: stand-in'\nexit 77\n")
            : "#!/bin/sh\ncase \" $* \" in *' -print_coverage=1 '*) cat <<'EOF'\n" + QByteArray(kCoverage)
                + "EOF\n;; esac\n";
        return writeFile(m_build.filePath(QStringLiteral("bin/") + name), script, true);
    }

    Result run(const QString &targets = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FUZZ_BUILD_DIR"), m_build.path());
        env.insert(QStringLiteral("FUZZ_NO_BUILD"), QStringLiteral("1"));
        env.insert(QStringLiteral("FUZZ_GATE_ONLY"), QStringLiteral("1"));
        env.insert(QStringLiteral("FUZZ_JOBS"), QStringLiteral("2"));
        env.remove(QStringLiteral("FUZZ_TARGETS"));
        if (!targets.isEmpty())
            env.insert(QStringLiteral("FUZZ_TARGETS"), targets);
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/bin/bash"),
                {qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/scripts/fuzz.sh")});
        Result r;
        if (!p.waitForFinished(120000))
            return r;
        r.exitCode = p.exitCode();
        r.out = QString::fromUtf8(p.readAll());
        return r;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_build.isValid());
        QVERIFY(QDir(m_build.path()).mkpath(QStringLiteral("bin")));
        QVERIFY(QDir(m_build.path()).mkpath(QStringLiteral("seeds")));
        const QString lists = m_build.filePath(QStringLiteral("lists/"));
        QVERIFY(QDir().mkpath(lists));
        // Comments and blank lines are no functions; a name counts only on a COVERED_FUNC line.
        QVERIFY(writeFile(lists + QStringLiteral("fuzz_full.functions"),
                          "# the head and a notation\n\nreadHead(   # the first section\naddrtext::stepRadix\n"));
        QVERIFY(writeFile(lists + QStringLiteral("fuzz_partial.functions"),
                          "readHead\nreadMotionAndGraphics\nreadGraphicList(QDataStream&, QList\n"));
        QVERIFY(writeFile(lists + QStringLiteral("fuzz_crash.functions"), "readHead\n"));
        for (const char *name : {"fuzz_full", "fuzz_partial", "fuzz_nolist"})
            QVERIFY(addTarget(QString::fromLatin1(name)));
        QVERIFY(addTarget(QStringLiteral("fuzz_crash"), true));
        const QByteArray seeds = m_build.filePath(QStringLiteral("seeds")).toUtf8();
        const QByteArray manifest = "# name<TAB>seed corpus<TAB>dictionary<TAB>function list\n"
                                    "fuzz_full\t" + seeds + "\t\t" + lists.toUtf8() + "fuzz_full.functions\n"
                                    "fuzz_partial\t" + seeds + "\t\t" + lists.toUtf8() + "fuzz_partial.functions\n"
                                    "fuzz_nolist\t" + seeds + "\t\t\n"
                                    "fuzz_crash\t\t\t" + lists.toUtf8() + "fuzz_crash.functions\n";
        QVERIFY(writeFile(m_build.filePath(QStringLiteral("fuzz_targets.txt")), manifest));
    }

    void unreachedFunctionsAreNamed()
    {
        const Result r = run(QStringLiteral("fuzz_full fuzz_partial fuzz_nolist"));
        QVERIFY2(r.out.contains(QRegularExpression(QStringLiteral("fuzz_full +2/2 reached\n"))), qPrintable(r.out));
        QVERIFY2(r.out.contains(QRegularExpression(
                     QStringLiteral("fuzz_partial +1/3 reached; not reached: readMotionAndGraphics; "
                                    "readGraphicList\\(QDataStream&, QList\n"))),
                 qPrintable(r.out));
        QVERIFY2(r.out.contains(QRegularExpression(QStringLiteral("fuzz_nolist +no function list\n"))),
                 qPrintable(r.out));
        QCOMPARE(r.exitCode, 4);
    }

    void everyListedFunctionReached()
    {
        const Result r = run(QStringLiteral("fuzz_full fuzz_nolist"));
        QVERIFY2(!r.out.contains(QStringLiteral("not reached")), qPrintable(r.out));
        QCOMPARE(r.exitCode, 0);
    }

    // A replay that fails (a seed crashes the target) is a finding, and its list goes unreached.
    void failedReplay()
    {
        const Result r = run(QStringLiteral("fuzz_crash"));
        QVERIFY2(r.out.contains(QStringLiteral("replay failed (exit 77)")), qPrintable(r.out));
        QVERIFY2(r.out.contains(QStringLiteral("not reached: readHead")), qPrintable(r.out));
        QCOMPARE(r.exitCode, 5);
    }
};

QTEST_GUILESS_MAIN(TestFuzzGate)
#include "tst_fuzz_gate.moc"
