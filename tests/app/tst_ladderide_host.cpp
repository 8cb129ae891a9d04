// The ladderide program as the host program drives it: a real child process on a data root of
// its own (config.ini, projects written by the IDE's own writer), one command per write, the
// replies on its standard output checked byte for byte; batch mode's modes, messages, exit
// codes and files; SIGTERM with a saved and an unsaved project; a host that closed its end; the
// environment of the programs the IDE starts; a setgid install run by another user.
// Boxes of the child are answered by the console prompt service (LADDER_PROMPT_ANSWERS).

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <iterator>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/HostChild.h"
#include "support/StandIns.h"

using ladder_test::binDir;
using ladder_test::HostChild;
using ladder_test::hostBlock;
using ladder_test::readFile;
using ladder_test::writeFile;

namespace {

// The stream with its first program holding 16 + delta networks: the delta is the first field
// of the program-window records, after the head, the caption, the program count and captions.
QByteArray withNetworkDelta(QByteArray stream, qint32 delta)
{
    const auto u32At = [&stream](int at) { return qFromLittleEndian<quint32>(stream.constData() + at); };
    const auto skipString = [&u32At](int at) {
        const quint32 n = u32At(at);
        return at + 4 + (n == 0xFFFFFFFFu ? 0 : int(n));
    };
    int at = skipString(56);
    const int programs = int(u32At(at));
    at += 4;
    for (int i = 0; i < programs; ++i)
        at = skipString(at);
    char field[4];
    qToLittleEndian<qint32>(delta, field);
    stream.replace(at, 4, QByteArray(field, 4));
    return stream;
}

const QByteArray kEnd("ENDZEL");
constexpr int kStableHead = 400; // magic, section table and the first program's header
const QByteArray kStreamHead("ZELC\x78\x56\x34\x12", 8); // code and the stream's magic

// The environment of this suite less the variables named.
QStringList environmentWithout(const QStringList &names)
{
    QStringList env;
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    for (const QString &key : system.keys()) {
        if (!names.contains(key))
            env.append(key + '=' + system.value(key));
    }
    return env;
}

// Entries "NAME=value" of an environment block as /proc/<pid>/environ holds it, sorted.
QStringList environmentEntries(const QByteArray &block)
{
    QStringList entries;
    for (const QByteArray &entry : block.split('\0')) {
        if (!entry.isEmpty())
            entries.append(QString::fromLocal8Bit(entry));
    }
    entries.sort();
    return entries;
}

// Whether every folder from `path` up is open to other users (a folder they can pass).
bool passableByOthers(const QString &path)
{
    for (QDir dir(path);; ) {
        struct stat st;
        if (::stat(QFile::encodeName(dir.absolutePath()).constData(), &st) != 0
            || !(st.st_mode & S_IXOTH))
            return false;
        if (dir.isRoot())
            return true;
        dir.cdUp();
    }
}

} // namespace

class TestLadderideHost : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_root;
    QByteArray m_demo;  // ladder/demo.bin, written by the project writer
    QByteArray m_other; // other.bin beside it
    int m_children = 0;

    // A data root: config.ini, the delivered files and the two fixtures.
    bool makeRoot(const QString &root)
    {
        for (const char *folder : {"/ladder", "/compile", "/macro/bin", "/macro/temp"}) {
            if (!QDir().mkpath(root + folder))
                return false;
        }
        for (const char *item : {"config.ini", "ZelInstructionAddr.xml"}) {
            if (QFile::exists(binDir() + '/' + item)
                && !QFile::copy(binDir() + '/' + item, root + '/' + item))
                return false;
        }
        return true;
    }

    bool writeProject(const QString &root, const QString &name)
    {
        QProcess p;
        p.start(binDir() + "/make_example_project",
                {QDir(qEnvironmentVariable("LADDER_SOURCE_DIR")).filePath("examples/conveyor.ladder"),
                 root, name});
        return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit
            && p.exitCode() == 0;
    }

    // Starts ladderide with `args` on the test's data root.
    void startChild(HostChild &p, const QStringList &args, const QString &answers = QString())
    {
        QStringList env = environmentWithout({"LADDER_DATA_ROOT", "LADDER_PROMPT_ANSWERS"});
        env << "LADDER_DATA_ROOT=" + m_root << "LADDER_PROMPT_ANSWERS=" + answers
            << "QT_QPA_PLATFORM=offscreen";
        QVERIFY(p.start(binDir() + "/ladderide", args, env,
                        m_tmp.filePath(QString("stderr-%1.txt").arg(++m_children))));
    }

    // Sends one command as one write and waits until the child has read it, so the next one
    // is a read (a block) of its own; then checks the reply that follows it.
    static void command(HostChild &p, const QByteArray &cmd, const QByteArray &reply)
    {
        QVERIFY(p.send(cmd));
        QTRY_COMPARE_WITH_TIMEOUT(p.pending(), 0, 60000);
        QCOMPARE(p.readBytes(reply.size()), reply);
    }

    // "ZEL2": the stream of the open project (none for a null one), then "ZEL2". Coming
    // right after commands without a reply, it shows they sent nothing. A few cell layout
    // values in a stream follow the font metrics of the moment, so the stream is recognised
    // by its magic and the project's name in it.
    static void handOver(HostChild &p, const QByteArray &stream, const QString &name = QString())
    {
        if (stream.isNull()) {
            command(p, "ZEL2", "ZEL2");
            return;
        }
        QVERIFY(p.send("ZEL2"));
        const QByteArray got = p.readUntil("ZEL2");
        QVERIFY(got.startsWith(kStreamHead));
        QVERIFY(got.endsWith("ZEL2"));
        if (!name.isEmpty()) {
            const QByteArray utf16(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
            QVERIFY(got.contains(utf16));
        }
    }

private slots:
    // The stream the IDE hands over of a project it opened (a project read back is what the
    // host stores; a freshly drawn one may differ in the cells' layout data).
    QByteArray handedOver(const QString &name)
    {
        HostChild p;
        startChild(p, {"2", "0", name, "HMK102"});
        if (!p.send("ZEL2"))
            return QByteArray();
        const QByteArray out = p.readUntil("ZEL2");
        p.terminate();
        p.readToEnd();
        p.finish();
        return out.startsWith("ZELC") ? out.mid(4, out.size() - 8) : QByteArray();
    }

    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_root = m_tmp.filePath("root");
        QVERIFY(makeRoot(m_root));
        QVERIFY(writeProject(m_root, "demo"));
        QVERIFY(writeProject(m_root, "other"));
        m_demo = handedOver("demo");
        m_other = handedOver("other");
        QVERIFY(m_demo.size() > 100);
        QVERIFY(m_other.size() > 100);
        QVERIFY(writeFile(m_root + "/ladder/demo.bin", m_demo));
        QVERIFY(writeFile(m_root + "/other.bin", m_other));
        QVERIFY(QFile::remove(m_root + "/ladder/other.bin"));
        QVERIFY(writeFile(m_root + "/ladder/broken.bin", "not a project"));
        QVERIFY(writeFile(m_root + "/ladder/huge.bin", withNetworkDelta(m_demo, 0x7FFFFFFF)));
    }

    void startWithoutArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("one") << QStringList{"2"};
    }
    void startWithoutArguments()
    {
        QFETCH(QStringList, args);
        HostChild p;
        startChild(p, args);
        QCOMPARE(p.readToEnd(), QByteArray());
        QCOMPARE(p.finish(), 0);
    }

    void batchMode_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("head"); // the messages start so
        QTest::addColumn<QByteArray>("tail"); // and end so
        QTest::addColumn<bool>("compiled");
        QTest::newRow("0 creates and hands over")
            << QStringList{"0", "1", "fresh", "HMK102"} << 1 << QByteArray("ZELC\x78\x56\x34\x12")
            << kEnd << false;
        QTest::newRow("1 compiles an opened project")
            << QStringList{"1", "0", "demo", "HMK102"} << 1 << QByteArray("ZEL4") << kEnd << true;
        QTest::newRow("1 creates a missing one")
            << QStringList{"1", "0", "absent", "HMK102"} << 1 << QByteArray("ZEL4") << kEnd << true;
        QTest::newRow("1 unknown model") << QStringList{"1x", "0", "demo", "NOSUCH"} << 1
                                         << QByteArray("ZEL4") << kEnd << true;
        QTest::newRow("1 unreadable") << QStringList{"1", "0", "broken", "HMK102"} << 0
                                      << QByteArray("ZELB") << QByteArray("ZELB") << false;
        QTest::newRow("1 network count out of range")
            << QStringList{"1", "0", "huge", "HMK102"} << 0 << QByteArray("ZELB")
            << QByteArray("ZELB") << false;
        QTest::newRow("1 name with a path") << QStringList{"1", "0", "../ladder/demo", "HMK102"}
                                            << 0 << QByteArray("ZELB") << QByteArray("ZELB")
                                            << false;
        QTest::newRow("0 name with a path") << QStringList{"0", "0", "a/b", "HMK102"} << 0
                                            << QByteArray() << QByteArray() << false;
        QTest::newRow("other mode") << QStringList{"7", "0", "demo", "HMK102"} << 1 << QByteArray()
                                    << QByteArray() << false;
        QTest::newRow("empty mode") << QStringList{"", "0", "demo", "HMK102"} << 1 << QByteArray()
                                    << QByteArray() << false;
    }
    void batchMode()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, tail);
        QFETCH(bool, compiled);
        QDir(m_root + "/compile").removeRecursively();
        QDir().mkpath(m_root + "/compile");
        const QStringList before = QDir(m_root + "/ladder").entryList(QDir::Files);
        HostChild p;
        startChild(p, args);
        const QByteArray out = p.readToEnd();
        QCOMPARE(p.finish(), exitCode);
        QVERIFY2(out.startsWith(head), out.left(16).toHex().constData());
        QVERIFY(out.endsWith(tail));
        QVERIFY(!out.contains("ZEL9"));
        if (head.isEmpty())
            QCOMPARE(out, QByteArray());
        if (head == "ZEL4" || head == "ZELB")
            QCOMPARE(out, head == tail ? head : head + tail);
        const QStringList files = QDir(m_root + "/compile").entryList(QDir::Files, QDir::Name);
        if (compiled) {
            for (const char *name : {"codefile.bin", "modbusfile.bin", "commfile.bin",
                                     "elemInitfile.bin", "CONFIG.bin"})
                QVERIFY2(files.contains(name), name);
        } else {
            QCOMPARE(files, QStringList());
        }
        // Batch mode leaves no project file behind.
        QCOMPARE(QDir(m_root + "/ladder").entryList(QDir::Files), before);
        // The window's form connects its slots by name without a word about unmatched ones.
        const QByteArray err = p.standardError();
        QVERIFY2(!err.contains("connectSlotsByName"), err.constData());
    }

    void batchModeWithoutTheAddressLibrary()
    {
        QTemporaryDir alone;
        QVERIFY(QFile::copy(binDir() + "/ladderide", alone.filePath("ladderide")));
        QFile::setPermissions(alone.filePath("ladderide"),
                              QFile::permissions(binDir() + "/ladderide"));
        HostChild p;
        QStringList env = QProcessEnvironment::systemEnvironment().toStringList();
        env << "LADDER_DATA_ROOT=" + m_root;
        QVERIFY(p.start(alone.filePath("ladderide"), {"1", "0", "demo", "HMK102"}, env,
                        alone.filePath("stderr.txt")));
        QCOMPARE(p.readToEnd(), QByteArray());
        QCOMPARE(p.finish(), 2);
        QVERIFY(p.standardError().contains("addrcheck.dll文件未找到！"));
    }

    // A program the IDE starts sees the environment the host gave the IDE: here the compiler of
    // the function-block build, a stand-in first on PATH that records its environment and runs
    // the real one. The build adds only the C locale, for the tools' messages it reads.
    void toolsSeeTheHostEnvironment_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("a tunable of the C library, offscreen platform")
            << QStringList{"GLIBC_TUNABLES=glibc.malloc.arena_max=4", "QT_QPA_PLATFORM=offscreen"};
        QTest::newRow("no tunable, no platform named") << QStringList{};
        // Batch mode needs no display: it compiles whatever platform the host names.
        QTest::newRow("xcb named, no display") << QStringList{"QT_QPA_PLATFORM=xcb"};
        QTest::newRow("wayland named, no display") << QStringList{"QT_QPA_PLATFORM=wayland"};
        QTest::newRow("heap reserve switched off") << QStringList{"LADDER_HEAP_RESERVE=off"};
    }
    void toolsSeeTheHostEnvironment()
    {
        QFETCH(QStringList, extra);
        const QString gcc = QStandardPaths::findExecutable("arm-none-eabi-gcc");
        QVERIFY2(!gcc.isEmpty(), "arm-none-eabi-gcc is not on PATH");
        QTemporaryDir tools;
        QVERIFY(tools.isValid());
        const QString standIn = tools.filePath("arm-none-eabi-gcc");
        QVERIFY(writeFile(standIn, QStringLiteral("#!/bin/sh\ncat /proc/$$/environ > '%1/env.'$$\n"
                                                  "exec '%2' \"$@\"\n")
                                       .arg(tools.path(), gcc)
                                       .toLocal8Bit()));
        QVERIFY(QFile::setPermissions(standIn, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QStringList env = environmentWithout({"PATH", "LC_ALL", "GLIBC_TUNABLES", "QT_QPA_PLATFORM",
                                              "DISPLAY", "WAYLAND_DISPLAY", "LADDER_DATA_ROOT",
                                              "LADDER_PROMPT_ANSWERS"});
        env << "PATH=" + tools.path() + ':' + qEnvironmentVariable("PATH")
            << "LADDER_DATA_ROOT=" + m_root << "LADDER_PROMPT_ANSWERS="
            << "LADDER_PROBE=two words=and an equals sign" << extra;
        QDir(m_root + "/compile").removeRecursively();
        QDir().mkpath(m_root + "/compile");
        HostChild p;
        QVERIFY(p.start(binDir() + "/ladderide", {"1", "0", "demo", "HMK102"}, env,
                        tools.filePath("stderr.txt")));
        QCOMPARE(p.readToEnd(), QByteArray("ZEL4") + kEnd);
        QCOMPARE(p.finish(), 1);
        QVERIFY2(QFile::exists(m_root + "/compile/Macro.bin"), p.standardError().right(2000).constData());

        QStringList expected = env;
        expected << "LC_ALL=C";
        expected.sort();
        const QStringList records = QDir(tools.path()).entryList({"env.*"}, QDir::Files);
        QVERIFY(!records.isEmpty());
        for (const QString &record : records) {
            const QStringList seen = environmentEntries(readFile(tools.filePath(record)));
            QStringList added, lost;
            std::set_difference(seen.begin(), seen.end(), expected.begin(), expected.end(),
                                std::back_inserter(added));
            std::set_difference(expected.begin(), expected.end(), seen.begin(), seen.end(),
                                std::back_inserter(lost));
            QVERIFY2(added.isEmpty() && lost.isEmpty(),
                     qPrintable("added: " + added.join(' ') + "; lost: " + lost.join(' ')));
        }
    }

    // A setgid program (a group for the serial ports, say) run by another user runs in the
    // loader's secure mode, which drops GLIBC_TUNABLES, LD_* and the like from its environment:
    // the installed IDE starts once, compiles the example in batch mode and ends. The install
    // is the program's folder: the program, its address library and data files, and the data
    // root's folders, which belong to the user.
    void setgidInstallRunByAnotherUser()
    {
        if (::geteuid() != 0)
            QSKIP("a setgid install run by another user needs a suite run as root (chown, setpriv)");
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            QSKIP("setpriv (util-linux) is not installed");
        constexpr uid_t kUser = 65534; // nobody
        const struct group *dialout = ::getgrnam("dialout");
        const gid_t group = dialout ? dialout->gr_gid : 0;

        QTemporaryDir install;
        QVERIFY(install.isValid());
        QVERIFY(QFile::setPermissions(install.path(), QFile::permissions(install.path())
                                                          | QFile::ReadOther | QFile::ExeOther
                                                          | QFile::ReadGroup | QFile::ExeGroup));
        if (!passableByOthers(install.path()))
            QSKIP("the temporary folder is closed to other users");
        const QString program = install.filePath("ladderide");
        for (const char *item : {"ladderide", "libaddrcheck.so"})
            QVERIFY2(QFile::copy(binDir() + '/' + item, install.filePath(item)), item);
        QVERIFY(makeRoot(install.path()));
        QVERIFY(writeProject(install.path(), "conveyor"));
        QDirIterator it(install.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path != program)
                QVERIFY(::lchown(QFile::encodeName(path).constData(), kUser, kUser) == 0);
        }
        QVERIFY(::chown(QFile::encodeName(program).constData(), 0, group) == 0);
        QVERIFY(::chmod(QFile::encodeName(program).constData(), 02755) == 0);

        QTemporaryDir logs;
        QStringList env =
            environmentWithout({"LADDER_DATA_ROOT", "LADDER_PROMPT_ANSWERS", "ASAN_OPTIONS"});
        // LeakSanitizer's tracer may not attach to a setgid process; the other runs check leaks.
        env << "QT_QPA_PLATFORM=offscreen" << "ASAN_OPTIONS=detect_leaks=0:detect_odr_violation=0";
        HostChild p;
        QVERIFY(p.start(setpriv,
                        {"--reuid=65534", "--regid=65534", "--clear-groups", program, "1", "0",
                         "conveyor", "HMK102"},
                        env, logs.filePath("stderr.txt")));
        const QByteArray out = p.readToEnd(); // two minutes at most
        const int exitCode = p.finish();
        QVERIFY2(exitCode == 1 && out == QByteArray("ZEL4") + kEnd,
                 qPrintable(QString("exit %1, output \"%2\", errors: %3")
                                .arg(exitCode)
                                .arg(QString::fromLatin1(out.left(64)),
                                     QString::fromLocal8Bit(p.standardError().right(2000)))));
        QVERIFY(QFile::exists(install.filePath("compile/Macro.bin")));
    }

    // The host's commands on an interactive run, each in a run of its own.
    void handOverAndIgnoredCodes()
    {
        HostChild p;
        startChild(p, {"2", "0", "demo", "HMK102"});
        handOver(p, m_demo, "demo");
        // Ignored codes send nothing; neither does a command that arrives in pieces.
        for (const QByteArray &ignored : {QByteArray("zel2"), QByteArray("ZEL4"), QByteArray("ZEL9"),
                                          QByteArray("ENDZEL"), QByteArray("ZE"),
                                          QByteArray("ZEL7"), QByteArray("0004made")})
            command(p, ignored, QByteArray());
        handOver(p, m_demo, "demo");
        p.terminate();
        QCOMPARE(p.readToEnd(), kEnd);
        QCOMPARE(p.finish(), 0);
    }

    void openCompileAndModel()
    {
        HostChild p;
        startChild(p, {"2", "0", "demo", "HMK102"});
        command(p, hostBlock("ZEL1", {(m_root + "/other.bin").toLocal8Bit(), "HMK102"}), QByteArray());
        handOver(p, m_other, "other");
        QDir(m_root + "/compile").removeRecursively();
        QDir().mkpath(m_root + "/compile");
        command(p, "ZEL3", "ZEL4");
        QVERIFY(QFile::exists(m_root + "/compile/codefile.bin"));
        command(p, hostBlock("ZEL6", {"HMK201"}), QByteArray());
        p.terminate();
        QCOMPARE(p.readToEnd(), kEnd);
        QCOMPARE(p.finish(), 0);
    }

    void newAndCloseProject()
    {
        HostChild p;
        startChild(p, {"2", "0", "demo", "HMK102"});
        command(p, hostBlock("ZEL7", {"../evil"}), QByteArray()); // no plain name: ignored
        command(p, hostBlock("ZEL7", {"made"}), QByteArray());
        QVERIFY(p.send("ZEL2"));
        const QByteArray made = p.readUntil("ZEL2");
        QVERIFY(made.startsWith(kStreamHead));
        QVERIFY(made.contains(QByteArray("m\0a\0d\0e\0", 8)));
        command(p, "ZEL8", QByteArray());
        handOver(p, QByteArray());
        // SIGTERM closes the window as the user does: no project, only "ENDZEL".
        p.terminate();
        QCOMPARE(p.readToEnd(), kEnd);
        QCOMPARE(p.finish(), 0);
        QVERIFY(!QFile::exists(m_root + "/ladder/made.bin"));
    }

    // SIGTERM with an unsaved project hands it over first; a saved one only ends.
    void terminate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("handsOver");
        QTest::newRow("saved") << "demo" << false;
        QTest::newRow("new, unsaved") << "newone" << true;
    }
    void terminate()
    {
        QFETCH(QString, name);
        QFETCH(bool, handsOver);
        HostChild p;
        startChild(p, {"2", "0", name, "HMK102"});
        // The event loop runs once the reader has taken a block (it starts from a timer).
        command(p, "ZEL4", QByteArray());
        p.terminate();
        const QByteArray out = p.readToEnd();
        QCOMPARE(p.finish(), 0);
        QVERIFY(out.endsWith(kEnd));
        QCOMPARE(out.startsWith(kStreamHead), handsOver);
        QVERIFY(!QFile::exists(m_root + "/ladder/newone.bin"));
    }

    // The start-up question after a file that cannot be read, answered by the host's script.
    void startUpQuestion_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("runs");
        QTest::newRow("no") << "No" << false;
        QTest::newRow("yes") << "Yes" << true;
    }
    void startUpQuestion()
    {
        QFETCH(QString, answer);
        QFETCH(bool, runs);
        HostChild p;
        startChild(p, {"2", "0", "broken", "HMK102"}, answer);
        if (runs) {
            QVERIFY(p.send("ZEL2"));
            QVERIFY(p.readUntil("ZEL2").startsWith(kStreamHead));
            p.terminate();
        }
        // (No: the program ends by itself after "ENDZEL".)
        QVERIFY(p.readToEnd().endsWith(kEnd));
        QCOMPARE(p.finish(), 0);
        QVERIFY(p.standardError().contains("工程打开失败,是否新建工程？"));
    }

    // A host that closed its end of standard output: messages are dropped, the program goes on
    // and ends normally.
    void closedHostEnd()
    {
        HostChild p;
        startChild(p, {"2", "0", "demo", "HMK102"});
        handOver(p, m_demo, "demo");
        p.closeOutput();
        QVERIFY(p.send("ZEL2"));
        QTRY_COMPARE_WITH_TIMEOUT(p.pending(), 0, 60000);
        p.terminate();
        QCOMPARE(p.finish(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLadderideHost)
#include "tst_ladderide_host.moc"
