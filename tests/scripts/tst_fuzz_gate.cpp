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

    // A stand-in target whose coverage is what its seeds say: replaying a seed folder prints
    // the COVERED_FUNC lines the seed files hold, as a real target covers what its seeds reach.
    bool addSeededTarget(const QString &name)
    {
        return writeFile(m_build.filePath(QStringLiteral("bin/") + name),
                         "#!/bin/sh\nfor a; do [ -d \"$a\" ] && cat \"$a\"/* 2>/dev/null; done\nexit 0\n", true);
    }

    // The manifest of one seeded target with its seed folder and function list (made empty).
    bool addSeededManifest(const QString &name)
    {
        const QByteArray seeds = m_build.filePath(QStringLiteral("seeds-") + name).toUtf8();
        const QByteArray list = m_build.filePath(QStringLiteral("lists/") + name + QStringLiteral(".functions")).toUtf8();
        QFile manifest(m_build.filePath(QStringLiteral("fuzz_targets.txt")));
        return QDir().mkpath(QString::fromUtf8(seeds)) && manifest.open(QIODevice::Append)
            && manifest.write(name.toUtf8() + '\t' + seeds + "\t\t" + list + '\n') > 0 && addSeededTarget(name);
    }

    static QByteArray coveredLine(const QByteArray &function)
    {
        return "COVERED_FUNC: hits: 5 edges: 3/7 " + function + " /src/drivers/unit.cpp:42\n";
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
        QVERIFY(addSeededManifest(QStringLiteral("fuzz_names")));
        QVERIFY(addSeededManifest(QStringLiteral("fuzz_kinds")));
    }

    // A listed name is reached only by a covered function of that whole name: a qualifier or a
    // return type may stand before it, a parameter list or template arguments after it, but
    // no longer name holds it and no parameter list.
    void wholeNames_data()
    {
        QTest::addColumn<QByteArray>("listed");
        QTest::addColumn<QByteArray>("covered");
        QTest::addColumn<bool>("reached");
        QTest::newRow("C function") << QByteArray("Multicpy") << QByteArray("Multicpy") << true;
        QTest::newRow("inside a longer name") << QByteArray("Multicpy") << QByteArray("addrtext::loadMulticpy()") << false;
        QTest::newRow("longer C name") << QByteArray("StrToAddr") << QByteArray("StrToAddr2") << false;
        QTest::newRow("qualified by the covered") << QByteArray("CheckGetData(")
                                                  << QByteArray("S7Tcp::CheckGetData(QByteArray*, int)") << true;
        QTest::newRow("end of a class name") << QByteArray("Tcp::CheckGetData(")
                                             << QByteArray("S7Tcp::CheckGetData(QByteArray*, int)") << false;
        QTest::newRow("longer member name") << QByteArray("S7Tcp::WriteBool(")
                                            << QByteArray("S7Tcp::WriteBool_DB(RW_VAR*)") << false;
        QTest::newRow("class, not function") << QByteArray("S7Tcp") << QByteArray("S7Tcp::ReadRegister(RW_VAR*)") << false;
        QTest::newRow("anonymous namespace") << QByteArray("readHead(")
                                             << QByteArray("(anonymous namespace)::readHead(QDataStream&, ProjectStreamData&)")
                                             << true;
        QTest::newRow("inside the parameters") << QByteArray("ProjectStreamData")
                                               << QByteArray("(anonymous namespace)::readHead(QDataStream&, ProjectStreamData&)")
                                               << false;
        QTest::newRow("template with return type") << QByteArray("readProgramRow<QDataStream>(")
                                                   << QByteArray("void readProgramRow<QDataStream>(QDataStream&, int)") << true;
        QTest::newRow("name of a template") << QByteArray("driverInput")
                                            << QByteArray("int fuzzing::driverInput<S7Tcp>(unsigned char const*, unsigned long, int)")
                                            << true;
        QTest::newRow("template argument") << QByteArray("S7Tcp")
                                           << QByteArray("int fuzzing::driverInput<S7Tcp>(unsigned char const*, unsigned long, int)")
                                           << false;
        QTest::newRow("start of the parameters") << QByteArray("readGraphicList(QDataStream&, QList")
                                                 << QByteArray("readGraphicList(QDataStream&, QList<GraphicRecord>&)") << true;
        QTest::newRow("other overload") << QByteArray("addrtext::stepWordBit(ADDR_RECORD&, int, int, int)")
                                        << QByteArray("addrtext::stepWordBit(ADDR_RECORD&, int, int)") << false;
    }

    void wholeNames()
    {
        QFETCH(QByteArray, listed);
        QFETCH(QByteArray, covered);
        QFETCH(bool, reached);
        QVERIFY(writeFile(m_build.filePath(QStringLiteral("lists/fuzz_names.functions")), listed + '\n'));
        QVERIFY(writeFile(m_build.filePath(QStringLiteral("seeds-fuzz_names/seed")), coveredLine(covered)));
        const Result r = run(QStringLiteral("fuzz_names"));
        const QString expected = reached ? QStringLiteral("fuzz_names +1/1 reached\n")
                                         : QStringLiteral("fuzz_names +0/1 reached; not reached: ") + QRegularExpression::escape(QString::fromUtf8(listed)) + '\n';
        QVERIFY2(r.out.contains(QRegularExpression(expected)), qPrintable(r.out));
        QCOMPARE(r.exitCode, reached ? 0 : 4);
    }

    // A driver's seeds per request kind, each kind reaching its own frame builder and all of
    // them the shared dispatch: the list names each kind's builder, so a kind whose seeds are
    // lost fails the gate by name, though the shared functions are still reached.
    void lostRequestKind_data()
    {
        QTest::addColumn<QString>("lost");
        QTest::addColumn<QString>("unreached");
        QTest::newRow("none lost") << QString() << QString();
        QTest::newRow("data block words") << QStringLiteral("db_word") << QStringLiteral("S7Tcp::ReadAnalog_DB(");
        QTest::newRow("flag bits") << QStringLiteral("flag_bit") << QStringLiteral("S7Tcp::ReadBool(");
    }

    void lostRequestKind()
    {
        QFETCH(QString, lost);
        QFETCH(QString, unreached);
        const QString seeds = m_build.filePath(QStringLiteral("seeds-fuzz_kinds/"));
        const QList<QPair<QString, QByteArray>> kinds = {
            {QStringLiteral("session_flag_bit"), "S7Tcp::ReadBool(RW_VAR*)"},
            {QStringLiteral("session_input_word"), "S7Tcp::ReadAnalog(RW_VAR*)"},
            {QStringLiteral("session_db_word"), "S7Tcp::ReadAnalog_DB(RW_VAR*)"},
        };
        QByteArray list = "S7Tcp::ReadRegister(\n";
        for (const auto &kind : kinds) {
            QFile::remove(seeds + kind.first);
            if (!kind.first.endsWith(lost) || lost.isEmpty())
                QVERIFY(writeFile(seeds + kind.first, coveredLine("S7Tcp::ReadRegister(RW_VAR*)") + coveredLine(kind.second)));
            list += kind.second.left(kind.second.indexOf('(') + 1) + '\n';
        }
        QVERIFY(writeFile(m_build.filePath(QStringLiteral("lists/fuzz_kinds.functions")), list));
        const Result r = run(QStringLiteral("fuzz_kinds"));
        if (unreached.isEmpty()) {
            QVERIFY2(r.out.contains(QRegularExpression(QStringLiteral("fuzz_kinds +4/4 reached\n"))), qPrintable(r.out));
            QCOMPARE(r.exitCode, 0);
        } else {
            const QString line = QStringLiteral("fuzz_kinds +3/4 reached; not reached: ")
                + QRegularExpression::escape(unreached) + QLatin1Char('\n');
            QVERIFY2(r.out.contains(QRegularExpression(line)), qPrintable(r.out));
            QCOMPARE(r.exitCode, 4);
        }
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
