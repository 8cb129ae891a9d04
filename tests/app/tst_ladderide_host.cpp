// The ladderide program as the host program drives it: a real child process on a data root of
// its own (config.ini, projects written by the IDE's own writer), one command per write, the
// replies on its standard output checked byte for byte; batch mode's modes, messages, exit
// codes and files; SIGTERM with a saved and an unsaved project; a host that closed its end.
// Boxes of the child are answered by the console prompt service (LADDER_PROMPT_ANSWERS).

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

QString binDir()
{
    return qEnvironmentVariable("LADDER_BIN_DIR");
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A command block: code, then each field with its four-digit length.
QByteArray block(const char *code, const QList<QByteArray> &fields = {})
{
    QByteArray b(code);
    for (const QByteArray &f : fields)
        b += QByteArray::number(f.size()).rightJustified(4, '0') + f;
    return b;
}

const QByteArray kEnd("ENDZEL");
const QByteArray kStreamHead("ZELC\x78\x56\x34\x12", 8); // code and the stream's magic

// The host's end of the child's standard input: a pipe whose unread bytes can be counted.
struct HostInput
{
    int readEnd = -1;
    int writeEnd = -1;

    HostInput()
    {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            readEnd = fds[0];
            writeEnd = fds[1];
        }
    }
    ~HostInput()
    {
        closeReadEnd();
        if (writeEnd >= 0)
            ::close(writeEnd);
    }
    void closeReadEnd()
    {
        if (readEnd >= 0)
            ::close(readEnd);
        readEnd = -1;
    }
    bool send(const QByteArray &bytes) const
    {
        return ::write(writeEnd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    // Bytes written and not yet read by the child.
    int pending() const
    {
        int n = 0;
        return ::ioctl(writeEnd, FIONREAD, &n) == 0 ? n : -1;
    }
};

} // namespace

class TestLadderideHost : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_root;
    QByteArray m_demo;  // ladder/demo.bin, written by the project writer
    QByteArray m_other; // other.bin beside it
    std::unique_ptr<HostInput> m_input;

    // A data root: config.ini, the delivered files and the two fixtures.
    bool makeRoot(const QString &root)
    {
        for (const char *folder : {"/ladder", "/compile", "/macro/bin"}) {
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

    // Starts ladderide with `args`; its standard input is the read end of m_input.
    void startChild(QProcess &p, const QStringList &args, const QString &answers = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LADDER_DATA_ROOT", m_root);
        env.insert("LADDER_PROMPT_ANSWERS", answers);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        m_input = std::make_unique<HostInput>();
        const int readEnd = m_input->readEnd;
        p.setChildProcessModifier([readEnd] { ::dup2(readEnd, STDIN_FILENO); });
        p.start(binDir() + "/ladderide", args);
        QVERIFY(p.waitForStarted(30000));
        m_input->closeReadEnd();
    }

    // Reads the child's standard output until `n` bytes have come (or it ended).
    static QByteArray readBytes(QProcess &p, qsizetype n)
    {
        QByteArray got;
        QDeadlineTimer deadline(120000);
        while (got.size() < n && !deadline.hasExpired()) {
            if (p.bytesAvailable() == 0 && !p.waitForReadyRead(200)
                && p.state() == QProcess::NotRunning)
                break;
            got += p.read(n - got.size());
        }
        return got;
    }

    // Reads until the output read ends with `tail`.
    static QByteArray readUntil(QProcess &p, const QByteArray &tail)
    {
        QByteArray got;
        QDeadlineTimer deadline(120000);
        while (!got.endsWith(tail) && !deadline.hasExpired()) {
            if (p.bytesAvailable() == 0 && !p.waitForReadyRead(200)
                && p.state() == QProcess::NotRunning)
                break;
            got += p.readAll();
        }
        return got;
    }

    static int finish(QProcess &p)
    {
        if (!p.waitForFinished(120000))
            return -100;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -p.error() - 1;
    }

    // Sends one command as one write and waits until the child has read it, so the next one
    // is a read (a block) of its own; then checks the reply that follows it.
    void command(QProcess &p, const QByteArray &cmd, const QByteArray &reply)
    {
        QVERIFY(m_input->send(cmd));
        QTRY_COMPARE_WITH_TIMEOUT(m_input->pending(), 0, 60000);
        const QByteArray got = readBytes(p, reply.size());
        if (got != reply) {
            QFile dump(QDir::temp().filePath("tst_ladderide_host.reply"));
            if (dump.open(QIODevice::WriteOnly))
                dump.write(got + "\n----\n" + reply + "\n----\n" + p.readAllStandardError());
        }
        QCOMPARE(got, reply);
    }

    // "ZEL2": the stream of the open project (none for a null one), then "ZEL2". Coming
    // right after commands without a reply, it shows they sent nothing.
    void handOver(QProcess &p, const QByteArray &stream)
    {
        const QByteArray expected = stream.isNull() ? QByteArray("ZEL2")
                                                    : QByteArray("ZELC") + stream + "ZEL2";
        command(p, "ZEL2", expected);
    }

private slots:
    // The stream the IDE hands over of a project it opened (a project read back is what the
    // host stores; a freshly drawn one may differ in the cells' layout data).
    QByteArray handedOver(const QString &name)
    {
        QProcess p;
        startChild(p, {"2", "0", name, "HMK102"});
        if (!m_input->send("ZEL2"))
            return QByteArray();
        const QByteArray out = readUntil(p, "ZEL2");
        p.terminate();
        finish(p);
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
        QProcess p;
        startChild(p, args);
        QCOMPARE(finish(p), 0);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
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
        QProcess p;
        startChild(p, args);
        QCOMPARE(finish(p), exitCode);
        const QByteArray out = p.readAllStandardOutput();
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
    }

    void batchModeWithoutTheAddressLibrary()
    {
        QTemporaryDir alone;
        QVERIFY(QFile::copy(binDir() + "/ladderide", alone.filePath("ladderide")));
        QFile::setPermissions(alone.filePath("ladderide"),
                              QFile::permissions(binDir() + "/ladderide"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LADDER_DATA_ROOT", m_root);
        env.insert("LADDER_PROMPT_ANSWERS", QString());
        p.setProcessEnvironment(env);
        p.start(alone.filePath("ladderide"), {"1", "0", "demo", "HMK102"});
        QVERIFY(p.waitForStarted(30000));
        QCOMPARE(finish(p), 2);
        QCOMPARE(p.readAllStandardOutput(), QByteArray());
        QVERIFY(p.readAllStandardError().contains("addrcheck.dll文件未找到！"));
    }

    // The host's commands on an interactive run, each answered exactly.
    void hostCommands()
    {
        QProcess p;
        startChild(p, {"2", "0", "demo", "HMK102"});
        // Opened as it was written: the stream is the file.
        handOver(p, m_demo);
        // Ignored codes send nothing; neither does a command that arrives in pieces.
        for (const QByteArray &ignored : {QByteArray("zel2"), QByteArray("ZEL4"), QByteArray("ZEL9"),
                                          QByteArray("ENDZEL"), QByteArray("ZE"),
                                          QByteArray("ZEL7"), QByteArray("0004made")})
            command(p, ignored, QByteArray());
        handOver(p, m_demo);
        command(p, block("ZEL1", {(m_root + "/other.bin").toLocal8Bit(), "HMK102"}), QByteArray());
        handOver(p, m_other);
        // A file that is no project: nothing, the open project stays.
        command(p, block("ZEL1", {(m_root + "/ladder/broken.bin").toLocal8Bit()}), QByteArray());
        handOver(p, m_other);
        QDir(m_root + "/compile").removeRecursively();
        QDir().mkpath(m_root + "/compile");
        command(p, "ZEL3", "ZEL4");
        QVERIFY(QFile::exists(m_root + "/compile/codefile.bin"));
        command(p, block("ZEL6", {"HMK201"}), QByteArray());
        command(p, block("ZEL7", {"../evil"}), QByteArray()); // no plain name: ignored
        handOver(p, m_other);
        command(p, block("ZEL7", {"made"}), QByteArray());
        QVERIFY(m_input->send("ZEL2"));
        const QByteArray made = readUntil(p, "ZEL2");
        QVERIFY(made.startsWith(kStreamHead));
        QVERIFY(made.size() > 100);
        command(p, "ZEL8", QByteArray());
        handOver(p, QByteArray());
        // SIGTERM closes the window as the user does: no project, only "ENDZEL".
        p.terminate();
        QCOMPARE(finish(p), 0);
        QCOMPARE(p.readAllStandardOutput(), kEnd);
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
        QProcess p;
        startChild(p, {"2", "0", name, "HMK102"});
        // The event loop runs once the reader has taken a block (it starts from a timer).
        command(p, "ZEL4", QByteArray());
        p.terminate();
        QCOMPARE(finish(p), 0);
        const QByteArray out = p.readAllStandardOutput();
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
        QProcess p;
        startChild(p, {"2", "0", "broken", "HMK102"}, answer);
        if (runs) {
            QVERIFY(m_input->send("ZEL2"));
            QVERIFY(readUntil(p, "ZEL2").startsWith(kStreamHead));
            p.terminate();
        }
        // (No: the program ends by itself after "ENDZEL".)
        QCOMPARE(finish(p), 0);
        QVERIFY(p.readAllStandardOutput().endsWith(kEnd));
        QVERIFY(p.readAllStandardError().contains("工程打开失败,是否新建工程？"));
    }

    // A host that closed its end of standard output: messages are dropped, the program goes on
    // and ends normally.
    void closedHostEnd()
    {
        QProcess p;
        startChild(p, {"2", "0", "demo", "HMK102"});
        handOver(p, m_demo);
        p.closeReadChannel(QProcess::StandardOutput);
        QVERIFY(m_input->send("ZEL2"));
        QTRY_COMPARE_WITH_TIMEOUT(m_input->pending(), 0, 60000);
        p.terminate();
        QCOMPARE(finish(p), 0);
    }
};

QTEST_GUILESS_MAIN(TestLadderideHost)
#include "tst_ladderide_host.moc"
