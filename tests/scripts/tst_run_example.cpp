// The main job as the README gives it: bash scripts/run-example.sh, run whole from a copy of
// the repository's layout whose build/default/bin is this build's bin directory, with a
// stand-in for CMake (nothing is built; the packages must be installed). It writes the example
// project with the IDE's own writer and compiles it in batch mode into build/example. What it
// prints must be the README's sample printout line by line. The example's C function block is
// built by the real arm-none-eabi toolchain into Macro.bin. The compiled program is decoded
// from compile/codefile.bin and must be what the example's comments say, its CALL reaching
// the subroutine and its CALLM the function block Scale.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <unistd.h>

#include "ScriptRun.h"

#include "common/CodeImageStream.h"
#include "common/OpcodeMap.h"
#include "ladder/CodeImageBuilder.h"
#include "ladder/ZelPLCLadder.h"
#include "support/InstructionText.h"
#include "support/StandIns.h"

using namespace ladder_test;
using namespace script_test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a file a failure report shows: its last 25, indented by two spaces.
QStringList shownLastLines(const QString &path)
{
    QStringList lines;
    for (const QString &line : textLines(readAll(path)))
        lines << "  " + line;
    return lines.mid(qMax(0, lines.size() - 25));
}

// The code image of a codefile.bin: its length, the CRC and two zero bytes in place of the
// image's magic, then the rest of the image.
bool decodeCodeFile(const QByteArray &file, stCodeImage *image)
{
    if (file.size() < 8 || qFromLittleEndian<quint32>(file.constData()) != quint32(file.size()))
        return false;
    QByteArray bytes = file.mid(4);
    qToLittleEndian<quint32>(kCodeImageMagic, bytes.data());
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::LittleEndian);
    readCodeImage(in, image);
    return in.status() == QDataStream::Ok && in.atEnd();
}

// The networks of a program's instruction list as texts, "LD X002, CALL K10" each.
QStringList networkTexts(const QVector<stOrderItem> &instructions)
{
    QStringList networks;
    for (QString text : instructionListText(instructions).split(QStringLiteral("] ["))) {
        text.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
        networks << text;
    }
    return networks;
}

// The function blocks of the build's plc.c in the order of its table: fun_buffer[n] is the
// block CALLM Kn calls (0 is the empty "nop").
QStringList functionTable(const QString &plcSource)
{
    const QString text = QString::fromUtf8(readAll(plcSource));
    static const QRegularExpression table(QStringLiteral("fun_buffer\\[\\]\\s*=\\s*\\{([^}]*)\\}"));
    const QRegularExpressionMatch m = table.match(text);
    QStringList names;
    for (const QString &name : m.captured(1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << name.trimmed();
    return names;
}

// The README's sample printout of the main job: the indented block that starts with the
// first phase heading.
QStringList samplePrintout(const QString &readme)
{
    QStringList block;
    for (const QString &line : textLines(readAll(readme))) {
        if (block.isEmpty() && !line.startsWith(QLatin1String("    == Dependencies (")))
            continue;
        if (!line.startsWith(QLatin1String("    ")))
            break;
        block << line.mid(4);
    }
    return block;
}

// A printout with what differs from run to run in its shape: elapsed times as "(m:ss)", the
// build's progress (ninja's "[n/N] ..." lines, as many as the build has steps) as one line,
// and the root of the repository as "<root>".
QStringList printoutShape(const QStringList &lines, const QString &root)
{
    static const QRegularExpression progress(QStringLiteral("^\\[\\d+/\\d+\\] \\S"));
    QStringList shape;
    for (QString line : lines) {
        if (progress.match(line).hasMatch()) {
            if (!shape.endsWith(QStringLiteral("[n/N] (the build's progress)")))
                shape << QStringLiteral("[n/N] (the build's progress)");
            continue;
        }
        shape << withoutElapsed(line.replace(root + QLatin1Char('/'), QStringLiteral("<root>/")));
    }
    return shape;
}

// The elapsed times of the phase headings, in seconds.
QList<int> elapsedSeconds(const QStringList &lines)
{
    static const QRegularExpression heading(QStringLiteral("^== .* \\((\\d+):([0-5]\\d)\\)$"));
    QList<int> seconds;
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = heading.match(line);
        if (m.hasMatch())
            seconds << m.captured(1).toInt() * 60 + m.captured(2).toInt();
    }
    return seconds;
}

// A stand-in that notes "its pid, its child's pid, its parent's pid" in MARKER once it runs,
// then waits for its child; SIGINT ends it as CODE ("" keeps the default action: it dies).
QByteArray waitingStandIn(const QString &marker, const QString &onInterrupt = QString())
{
    QString body;
    if (!onInterrupt.isEmpty())
        body += "trap 'kill $!; exit " + onInterrupt + "' INT\n";
    body += QString("sleep 1000 &\necho \"$$ $! $PPID\" > '%1.new' && mv '%1.new' '%1'\nwait\n")
                .arg(marker);
    return body.toLocal8Bit();
}

} // namespace

class TestRunExample : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_root; // the copy of the repository's layout
    QProcessEnvironment m_env; // the README command's
    QString m_out;
    QString m_text; // what the script printed
    QStringList m_lines;
    QMap<quint32, QStringList> m_networks; // program number -> its networks' instruction lists
    QMap<quint32, quint32> m_kinds;        // program number -> PLCPRG_TYPE_E
    int m_interruptedRuns = 0;
    ladder_test::StrayProcesses m_strays; // the waiting stand-ins and their children

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        const QString source = qEnvironmentVariable("LADDER_SOURCE_DIR");
        // The Dependencies phase runs for real: it must find nothing to install.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("INSTALL_DEPS_TEST_PACKAGES");
        const ScriptRun check = runScript(source + "/scripts/install-deps.sh",
                                          {"--check", "--main-job"}, source, env);
        if (check.exitCode == 1)
            QSKIP(qPrintable("run scripts/install-deps.sh --main-job first; " + check.out.join(' ')));
        QCOMPARE(check.exitCode, 0);

        // The layout the script works in; its build is this build.
        m_root = m_dir.filePath("ladder");
        QVERIFY(QDir().mkpath(m_root + "/build/default"));
        QVERIFY(QDir().mkpath(m_root + "/stand-ins"));
        QVERIFY(QFile::link(source + "/scripts", m_root + "/scripts"));
        QVERIFY(QFile::link(source + "/examples", m_root + "/examples"));
        QVERIFY(QFile::link(qEnvironmentVariable("LADDER_BIN_DIR"), m_root + "/build/default/bin"));
        QVERIFY(writeStandIn(m_root + "/stand-ins/cmake",
                             "[ \"$1\" != --build ] || echo '[1/1] (the suite uses the programs of its build)'\n"));
        env = withPathFirst(env, m_root + "/stand-ins");
        env.remove("LADDER_BIN_DIR");
        env.remove("INSTALL_DEPS_LOG");
        m_env = env;

        // The README's command, in the repository's root.
        const ScriptRun r = runScript(m_root + "/scripts/run-example.sh", {}, m_root, env, 600000);
        m_text = r.out.join('\n') + '\n';
        m_lines = r.out;
        QVERIFY2(r.exitCode == 0, qPrintable(m_text + r.err.join('\n')));
        m_out = m_root + "/build/example";

        buildOpcodeMap();
        QVERIFY(decodeCodeFile(readAll(m_out + "/compile/codefile.bin"), &g_codeImage));
        stUploadedProgram main;
        decodeMainProgram(&main);
        QVector<stUploadedProgram> programs{main};
        QVector<stUploadedProgram> others;
        decodeSubPrograms(&others);
        programs += others;
        for (const stUploadedProgram &program : programs) {
            m_networks[program.number] = networkTexts(program.instructions);
            m_kinds[program.number] = program.kind;
        }
    }

    void cleanup() { m_strays.killLeft(); }

    void compilesTheExample()
    {
        QVERIFY2(m_text.contains("Host messages: ZEL4ENDZEL\n"), qPrintable(m_text));
        QVERIFY(m_text.contains("Exit code:     1 (1: compiled, 0: failed)\n"));
        QStringList wanted = {"codefile.bin", "modbusfile.bin", "commfile.bin", "elemInitfile.bin",
                              "CONFIG.bin", "Macro.bin"};
        for (const QString &name : wanted) {
            QVERIFY2(QFileInfo(m_out + "/compile/" + name).size() > 0, qPrintable(name));
            QVERIFY2(m_text.contains(QRegularExpression("\\n  " + QRegularExpression::escape(name)
                                                        + " +[0-9]+ bytes\\n")),
                     qPrintable(name));
        }
        QVERIFY(QFileInfo(m_out + "/ladder/conveyor.bin").size() > 100);

        // Macro.bin: its length (little-endian, the 4 bytes counted), then the image of the
        // build (the image file itself goes with the project when batch mode closes it).
        const QByteArray bytes = readAll(m_out + "/compile/Macro.bin");
        const QByteArray image = bytes.mid(4);
        QVERIFY(image.size() > 8);
        QCOMPARE(qFromLittleEndian<quint32>(bytes.constData()), quint32(bytes.size()));
        QVERIFY(bytes.size() <= 0x1FF0);
        // Thumb code: the blocks return with "bx lr".
        QVERIFY(image.contains(QByteArray::fromHex("7047")));
        // Word 0 of the image: the Thumb address of entry_main in the flash.
        const quint32 entry = qFromLittleEndian<quint32>(image.constData());
        QCOMPARE(entry & 1u, 1u);
        QVERIFY2(entry > 0x08000000u && entry < 0x08100000u, qPrintable(QString::number(entry, 16)));
    }

    // The README's sample printout is what the main job prints: exact where a run gives the
    // same (headings, messages, exit code, file names and sizes, package count), by shape
    // where it cannot (elapsed times, the build's progress, the user's folder).
    void readmeSamplePrintout()
    {
        const QStringList readme = samplePrintout(qEnvironmentVariable("LADDER_SOURCE_DIR") + "/README.md");
        QVERIFY2(readme.size() > 10, qPrintable(readme.join('\n')));
        // The folder of the README's run: an absolute path in front of build/example.
        static const QRegularExpression project(QStringLiteral("^Project: +(/.+)/build/example/ladder/conveyor.bin "));
        const QRegularExpressionMatch m = project.match(readme.filter(project).value(0));
        QVERIFY2(m.hasMatch(), qPrintable(readme.join('\n')));
        const QStringList want = printoutShape(readme, m.captured(1));
        const QStringList got = printoutShape(m_lines, m_root);
        for (int i = 0; i < qMax(want.size(), got.size()); ++i) {
            QVERIFY2(want.value(i) == got.value(i),
                     qPrintable(QString("line %1\nREADME: %2\nrun:    %3\n\nthe run printed:\n%4")
                                    .arg(i + 1).arg(want.value(i), got.value(i), m_text)));
        }
        // The README's times are those of one run: they never go back.
        const QList<int> seconds = elapsedSeconds(readme);
        QCOMPARE(seconds.size(), 4);
        QVERIFY(std::is_sorted(seconds.begin(), seconds.end()));
    }

    // What each network of the example compiles to, as its comments in the script say.
    void compiledNetworks_data()
    {
        QTest::addColumn<quint32>("program"); // program number: 0 main, 10 subroutine, 100 interrupt
        QTest::addColumn<int>("network");
        QTest::addColumn<QString>("instructions");
        QTest::newRow("latch") << 0u << 0 << "LD X000, OR Y000, ANDI X001, OUT Y000";
        QTest::newRow("jam timer") << 0u << 1 << "LD Y000, ANDI X002, TON TV0,K100";
        QTest::newRow("jam lamp") << 0u << 2 << "LD T0, OUT Y001";
        QTest::newRow("part counted") << 0u << 3 << "LD X002, CALL K10";
        QTest::newRow("batch lamp") << 0u << 4 << "LD M8000, AWGE D0,K50, OUT Y002";
        QTest::newRow("belt speed") << 0u << 5 << "LD M8000, CALLM K1,D20,M20";
        QTest::newRow("part counter") << 10u << 0 << "LD M8000, INC D0,D0";
        QTest::newRow("counter reset") << 10u << 1 << "LD X003, MOV K0,D0";
        QTest::newRow("tick") << 100u << 0 << "LD M8000, INC D10,D10";
    }
    void compiledNetworks()
    {
        QFETCH(quint32, program);
        QFETCH(int, network);
        QFETCH(QString, instructions);
        QVERIFY2(m_networks.contains(program), qPrintable(QString::number(program)));
        const QStringList networks = m_networks.value(program);
        QVERIFY2(network < networks.size(), qPrintable(networks.join(" | ")));
        QCOMPARE(networks.at(network), instructions);
    }

    // The programs of the image, and where the CALL and the CALLM of the main program lead:
    // the subroutine whose number the CALL names counts the parts, and the block the CALLM
    // names is Scale in the function table of the block build.
    void callsReachTheirTargets()
    {
        QCOMPARE(m_kinds.keys(), (QList<quint32>{0, 10, 100}));
        QCOMPARE(m_kinds.value(0), quint32(PLCPRG_MAIN));
        QCOMPARE(m_kinds.value(10), quint32(PLCPRG_SUBROUTINE));
        QCOMPARE(m_kinds.value(100), quint32(PLCPRG_INTERRUPT));

        static const QRegularExpression call(QStringLiteral("\\bCALL K(\\d+)$"));
        static const QRegularExpression callm(QStringLiteral("\\bCALLM K(\\d+),"));
        int calls = 0;
        int blockCalls = 0;
        const QStringList table = functionTable(m_out + "/macro/temp/plc.c");
        QCOMPARE(table.value(0), QStringLiteral("nop"));
        for (const QString &network : m_networks.value(0)) {
            const QRegularExpressionMatch c = call.match(network);
            if (c.hasMatch()) {
                ++calls;
                const quint32 target = c.captured(1).toUInt();
                QVERIFY2(m_kinds.value(target, quint32(PLCPRG_MAIN)) == quint32(PLCPRG_SUBROUTINE),
                         qPrintable(network));
                QVERIFY(m_networks.value(target).contains("LD M8000, INC D0,D0"));
            }
            const QRegularExpressionMatch m = callm.match(network);
            if (m.hasMatch()) {
                ++blockCalls;
                QCOMPARE(table.value(m.captured(1).toInt()), QStringLiteral("Scale"));
            }
        }
        QCOMPARE(calls, 1);
        QCOMPARE(blockCalls, 1);
    }

    // Ctrl-C (SIGINT to the script's process group, as a terminal sends it) or SIGTERM in a
    // phase, or a signal to the IDE alone while it compiles: the script ends at once by the
    // signal (a shell's status 130 or 143) and lists nothing; the compiler and its child end.
    // The build tool and the project writer stand-ins handle Ctrl-C and end normally, as ninja
    // does: the script still ends by the signal, not with their status.
    void interruptedRun_data()
    {
        QTest::addColumn<QString>("phase"); // the stand-in that waits: build, project or compiler
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("wholeGroup"); // false: the IDE alone
        QTest::newRow("Ctrl-C while building") << "build" << SIGINT << true;
        QTest::newRow("Ctrl-C while writing the project") << "project" << SIGINT << true;
        QTest::newRow("Ctrl-C while compiling") << "compiler" << SIGINT << true;
        QTest::newRow("SIGTERM while compiling") << "compiler" << SIGTERM << true;
        QTest::newRow("SIGINT to the IDE while compiling") << "compiler" << SIGINT << false;
        QTest::newRow("SIGTERM to the IDE while compiling") << "compiler" << SIGTERM << false;
    }
    void interruptedRun()
    {
        QFETCH(QString, phase);
        QFETCH(int, signal);
        QFETCH(bool, wholeGroup);
        const QString work = m_dir.filePath(QString("interrupted-%1").arg(++m_interruptedRuns));
        const QString standIns = work + "/stand-ins";
        const QString marker = work + "/waiting";
        QVERIFY(QDir().mkpath(standIns));
        QProcessEnvironment env = m_env;
        if (phase == "build") {
            // Configured at once; the build waits, and ends with status 2 on Ctrl-C.
            QVERIFY(writeStandIn(standIns + "/cmake", "[ \"$1\" = --build ] || exit 0\n"
                                                          + waitingStandIn(marker, "2")));
        } else if (phase == "project") {
            // A project writer that waits, and ends with status 0 on Ctrl-C (the IDE never runs).
            const QString bin = work + "/bin";
            QVERIFY(QDir().mkpath(bin));
            QVERIFY(QFile::link(qEnvironmentVariable("LADDER_BIN_DIR") + "/ladderide", bin + "/ladderide"));
            QVERIFY(writeStandIn(bin + "/make_example_project", waitingStandIn(marker, "0")));
            env.insert("LADDER_BIN_DIR", bin);
        } else {
            // The programs of this build; a compiler of the function blocks that waits.
            QVERIFY(writeStandIn(standIns + "/arm-none-eabi-gcc", waitingStandIn(marker)));
            env.insert("LADDER_BIN_DIR", qEnvironmentVariable("LADDER_BIN_DIR"));
        }

        QProcess script;
        script.setProcessEnvironment(withPathFirst(env, standIns));
        script.setWorkingDirectory(m_root);
        script.setChildProcessModifier([] { ::setpgid(0, 0); }); // a terminal's job
        script.start("bash", {m_root + "/scripts/run-example.sh", work + "/out"});
        QVERIFY(script.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 120000);
        const QList<QByteArray> pids = readAll(marker).simplified().split(' ');
        QCOMPARE(pids.size(), 3);
        m_strays.add(pids.at(0).toLongLong());
        m_strays.add(pids.at(1).toLongLong());
        QElapsedTimer timer;
        timer.start();
        ::kill(wholeGroup ? -pid_t(script.processId()) : pid_t(pids.at(2).toLongLong()), signal);
        QVERIFY(script.waitForFinished(60000));
        const qint64 ms = timer.elapsed();
        const QString printed = script.readAllStandardOutput() + "\n--- stderr:\n" + script.readAllStandardError();
        QVERIFY2(script.exitStatus() == QProcess::CrashExit && script.exitCode() == signal,
                 qPrintable(QString("status %1 %2\n").arg(script.exitStatus()).arg(script.exitCode()) + printed));
        qInfo("ended by signal %d in %lld ms", signal, ms);
        QVERIFY2(ms < 10000, qPrintable(QString::number(ms)));
        for (const char *claim : {"Download files in", "Exit code:", "Host messages:", "Project:"})
            QVERIFY2(!printed.contains(claim), qPrintable(printed));
        if (phase != "build")
            QVERIFY(!QFile::exists(work + "/out/compile/codefile.bin"));
        for (int i = 0; i < 2; ++i) {
            const qint64 pid = pids.at(i).toLongLong();
            QTRY_VERIFY2_WITH_TIMEOUT(ladder_test::processEnded(pid), qPrintable(QString::number(pid)), 10000);
        }
    }

    // The command again into the folder of the run above, with a C compiler that fails: the
    // compile fails, the earlier run's Macro.bin is neither left nor listed as this run's, and
    // the end of the IDE's log and its path are shown, then the compiler's messages. Last, as
    // it replaces the files the cases above read.
    void failedCompileIntoUsedFolder()
    {
        QVERIFY(QFile::exists(m_out + "/compile/Macro.bin"));
        const QString failing = m_dir.filePath("failing-compiler");
        QVERIFY(QDir().mkpath(failing));
        QVERIFY(writeStandIn(failing + "/arm-none-eabi-gcc",
                             "echo 'plc.c:1:1: error: the compiler stand-in fails' >&2\nexit 1\n"));
        const ScriptRun r = runScript(m_root + "/scripts/run-example.sh", {}, m_root,
                                      withPathFirst(m_env, failing), 600000);
        const QString printed = r.out.join('\n') + "\n--- stderr:\n" + r.err.join('\n');
        QVERIFY2(r.exitCode == 1, qPrintable(printed));
        QVERIFY2(r.out.contains("Exit code:     0 (1: compiled, 0: failed)"), qPrintable(printed));
        const int listed = r.out.indexOf("Download files in " + m_out + "/compile:");
        QVERIFY2(listed > 0, qPrintable(printed));
        const QStringList files = r.out.mid(listed + 1);
        QVERIFY2(!files.isEmpty(), qPrintable(printed));
        for (const QString &line : files) {
            const QString name = line.simplified().section(' ', 0, 0);
            QVERIFY2(name == "(none)" || QFileInfo(m_out + "/compile/" + name).isFile(), qPrintable(printed));
        }
        QVERIFY2(files.filter("Macro.bin").isEmpty(), qPrintable(printed));
        QVERIFY(!QFile::exists(m_out + "/compile/Macro.bin"));
        // The end of the IDE's log, where it says why (no function-block image), and its path.
        const QStringList tail = shownLastLines(m_out + "/ladderide.log");
        QVERIFY2(tail.size() > 2, qPrintable(printed));
        // Then the C compiler's own words.
        const QStringList compiler = shownLastLines(m_out + "/macro/temp/error.txt");
        QVERIFY2(compiler.filter("error: the compiler stand-in fails").size() == 1, qPrintable(printed));
        QCOMPARE(r.err, QStringList{"Failed: compiling the example (exit code 0, not 1). Last lines of the log:"}
                            + tail + QStringList{"Full log: " + m_out + "/ladderide.log"}
                            + QStringList{"The function blocks' C compiler wrote (" + m_out
                                          + "/macro/temp/error.txt):"}
                            + compiler);
    }
};

QTEST_GUILESS_MAIN(TestRunExample)
#include "tst_run_example.moc"
