// SIGINT and SIGTERM at several points of a batch compile, sent to the real program: at once
// after its start; while it opens the project; while the function blocks build (a stand-in
// compiler that waits, with a child of its own); while the download files are written (five
// written, the sixth waiting for the function-block image). Each run ends within the bound by
// the signal itself, tells the host nothing, stops the compiler and its child, and leaves the
// compile folder with none of its own files: a previous run's files it had not replaced are as
// they were. A windowed IDE keeps its orderly close on both signals, the build stopped too.
//
// The points are reached by real events, never by waiting a while: a stand-in tool that
// announces itself in a file, and file leases (fcntl F_SETLEASE): a lease held on the project
// file or on the image makes the program's open of it wait, and the lease reports the open.

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/HostChild.h"
#include "support/StandIns.h"

using namespace ladder_test;

namespace {

// Generous: the end takes well under a second (AddressSanitizer build included).
constexpr qint64 kEndBoundMs = 10000;
constexpr int kEventTimeoutMs = 120000;

const QStringList kDownloadFiles = {"CONFIG.bin", "Macro.bin", "codefile.bin", "commfile.bin",
                                    "elemInitfile.bin", "modbusfile.bin"};
const QStringList kWrittenBeforeImage = {"CONFIG.bin", "codefile.bin", "commfile.bin",
                                         "elemInitfile.bin", "modbusfile.bin"};

bool writeScript(const QString &path, const QString &body)
{
    return writeFile(path, "#!/bin/sh\n" + body.toLocal8Bit())
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray previousContent(const QString &name)
{
    return "previous run: " + name.toLatin1();
}

// A write lease on a file: another process's open of it waits (up to the kernel's lease-break
// time, 45 s by default) and turns the lease into a pending downgrade, which broken() sees.
class FileLease
{
public:
    ~FileLease() { release(); }
    bool take(const QString &path)
    {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        return m_fd >= 0 && ::fcntl(m_fd, F_SETLEASE, F_WRLCK) == 0;
    }
    bool broken() const { return ::fcntl(m_fd, F_GETLEASE) != F_WRLCK; }
    void release()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

enum class Point { AtOnce, OpeningProject, BuildingBlocks, WritingFiles };

} // namespace

Q_DECLARE_METATYPE(Point)

class TestBatchSignals : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_root;           // the data root
    QString m_waitingTools;   // a compiler that waits, its child with it
    QString m_imageTools;     // a compiler that succeeds, an objcopy that waits after the image
    StrayProcesses m_strays;  // the waiting compiler and its child
    bool m_leases = false;    // whether the file system of the data root grants leases
    void (*m_previousSigio)(int) = nullptr;

    QString marker(const char *name) const { return m_tmp.filePath(QString::fromLatin1(name)); }

    // The compile folder with a previous run's six files, the build folders empty, no markers.
    bool resetRoot()
    {
        QDir(m_root + "/compile").removeRecursively();
        QDir(m_root + "/macro").removeRecursively();
        for (const char *folder : {"/compile", "/macro/bin", "/macro/temp"}) {
            if (!QDir().mkpath(m_root + folder))
                return false;
        }
        for (const QString &name : kDownloadFiles) {
            if (!writeFile(m_root + "/compile/" + name, previousContent(name)))
                return false;
        }
        for (const char *name : {"tool.pids", "image-written", "go"})
            QFile::remove(marker(name));
        return ::mkfifo(QFile::encodeName(marker("go")).constData(), 0600) == 0;
    }

    void startChild(HostChild &p, const QStringList &args, const QString &tools)
    {
        QStringList env;
        const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
        for (const QString &key : system.keys()) {
            if (key != "PATH" && key != "LADDER_DATA_ROOT" && key != "LADDER_PROMPT_ANSWERS")
                env << key + '=' + system.value(key);
        }
        env << "PATH=" + tools + ':' + system.value("PATH") << "LADDER_DATA_ROOT=" + m_root
            << "LADDER_PROMPT_ANSWERS=" << "QT_QPA_PLATFORM=offscreen";
        QVERIFY(p.start(binDir() + "/ladderide", args, env, m_tmp.filePath("stderr.txt")));
    }

    // The pids the waiting compiler wrote once it runs: its own and its child's.
    QList<qint64> waitingToolPids()
    {
        QList<qint64> pids;
        for (const QByteArray &word : readFile(marker("tool.pids")).simplified().split(' ')) {
            pids << word.toLongLong();
            m_strays.add(pids.last());
        }
        return pids;
    }

    // Sends `signal` and reaps the program: its end status, and the time it took.
    static int endBy(HostChild &p, int signal, qint64 *ms)
    {
        QElapsedTimer timer;
        timer.start();
        p.signal(signal);
        const int code = p.finish();
        *ms = timer.elapsed();
        return code;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // A lease's holder hears of an open by SIGIO, which would end this suite.
        m_previousSigio = std::signal(SIGIO, SIG_IGN);
        m_root = m_tmp.filePath("root");
        QVERIFY(QDir().mkpath(m_root + "/ladder"));
        for (const char *item : {"config.ini", "ZelInstructionAddr.xml"}) {
            if (QFile::exists(binDir() + '/' + item))
                QVERIFY(QFile::copy(binDir() + '/' + item, m_root + '/' + item));
        }
        QProcess writer;
        writer.start(binDir() + "/make_example_project",
                     {QDir(qEnvironmentVariable("LADDER_SOURCE_DIR")).filePath("examples/conveyor.ladder"),
                      m_root, "conveyor"});
        QVERIFY(writer.waitForFinished(120000));
        QCOMPARE(writer.exitCode(), 0);
        FileLease probe;
        m_leases = probe.take(m_root + "/ladder/conveyor.bin");

        m_waitingTools = m_tmp.filePath("waiting-tools");
        m_imageTools = m_tmp.filePath("image-tools");
        QVERIFY(QDir().mkpath(m_waitingTools));
        QVERIFY(QDir().mkpath(m_imageTools));
        const QString pids = marker("tool.pids");
        QVERIFY(writeScript(m_waitingTools + "/arm-none-eabi-gcc",
                            QString("sleep 1000 &\necho \"$$ $!\" > '%1.new' && mv '%1.new' '%1'\nwait\n")
                                .arg(pids)));
        QVERIFY(writeScript(m_imageTools + "/arm-none-eabi-gcc", "exit 0\n"));
        // objcopy -Obinary plc.out IMAGE
        QVERIFY(writeScript(m_imageTools + "/arm-none-eabi-objcopy",
                            QString("printf 'image' > \"$3\"\n: > '%1'\nread go < '%2'\n")
                                .arg(marker("image-written"), marker("go"))));
    }

    void cleanup() { m_strays.killLeft(); }

    void cleanupTestCase() { std::signal(SIGIO, m_previousSigio); }

    void batchCompileEndsBySignal_data()
    {
        QTest::addColumn<Point>("point");
        QTest::addColumn<int>("signal");
        const QList<QPair<const char *, Point>> points = {
            {"at once", Point::AtOnce},
            {"opening the project", Point::OpeningProject},
            {"function blocks building", Point::BuildingBlocks},
            {"download files written", Point::WritingFiles}};
        for (const auto &point : points) {
            QTest::addRow("%s, SIGINT", point.first) << point.second << SIGINT;
            QTest::addRow("%s, SIGTERM", point.first) << point.second << SIGTERM;
        }
    }
    void batchCompileEndsBySignal()
    {
        QFETCH(Point, point);
        QFETCH(int, signal);
        if ((point == Point::OpeningProject || point == Point::WritingFiles) && !m_leases)
            QSKIP("the file system of the temporary folder grants no file leases (fs.leases-enable)");
        QVERIFY(resetRoot());
        FileLease lease;
        if (point == Point::OpeningProject)
            QVERIFY(lease.take(m_root + "/ladder/conveyor.bin"));
        HostChild p;
        startChild(p, {"1", "0", "conveyor", "HMK102"},
                   point == Point::WritingFiles ? m_imageTools : m_waitingTools);

        QList<qint64> tools;
        if (point == Point::OpeningProject) {
            QTRY_VERIFY_WITH_TIMEOUT(lease.broken(), kEventTimeoutMs);
        } else if (point == Point::BuildingBlocks) {
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker("tool.pids")), kEventTimeoutMs);
            tools = waitingToolPids();
        } else if (point == Point::WritingFiles) {
            const QString image = m_root + "/macro/bin/conveyor.bin";
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker("image-written")), kEventTimeoutMs);
            QVERIFY(lease.take(image));
            QFile go(marker("go"));
            QVERIFY(go.open(QIODevice::WriteOnly));
            go.write("go\n");
            go.close();
            QTRY_VERIFY_WITH_TIMEOUT(lease.broken(), kEventTimeoutMs);
            // The program waits for the image: the other five are this run's by now.
            for (const QString &name : kWrittenBeforeImage)
                QVERIFY2(readFile(m_root + "/compile/" + name) != previousContent(name), qPrintable(name));
        }

        qint64 ms = 0;
        const int code = endBy(p, signal, &ms);
        lease.release();
        const QByteArray err = p.standardError();
        QVERIFY2(code == -signal, qPrintable(QString("status %1; errors: %2")
                                                 .arg(code)
                                                 .arg(QString::fromLocal8Bit(err.right(2000)))));
        qInfo("ended by signal %d in %lld ms", signal, ms);
        QVERIFY2(ms < kEndBoundMs, qPrintable(QString::number(ms)));
        // No word to the host: neither a compile's outcome nor an orderly end.
        QCOMPARE(p.readToEnd(), QByteArray());
        if (point != Point::AtOnce)
            QVERIFY2(err.contains(QByteArray("batch mode ended by signal ") + QByteArray::number(signal)),
                     err.right(2000).constData());

        // None of this run's files: what it replaced is gone, what it had not reached is the
        // previous run's; no file half written beside them.
        const QStringList removed = point == Point::WritingFiles ? kWrittenBeforeImage : QStringList();
        QStringList left = kDownloadFiles;
        for (const QString &name : removed)
            left.removeOne(name);
        QCOMPARE(QDir(m_root + "/compile").entryList(QDir::Files | QDir::Hidden, QDir::Name), left);
        for (const QString &name : left)
            QCOMPARE(readFile(m_root + "/compile/" + name), previousContent(name));

        // The compiler and its child end with the program; the build leaves no image.
        for (qint64 pid : tools)
            QTRY_VERIFY2_WITH_TIMEOUT(processEnded(pid), qPrintable(QString::number(pid)), 10000);
        if (point == Point::BuildingBlocks)
            QCOMPARE(QDir(m_root + "/macro/bin").entryList(QDir::Files), QStringList());
    }

    // A windowed IDE closes as the user closes it, on either signal, while the host's compile
    // builds the function blocks: the build and its tools stop, "ENDZEL", status 0.
    void windowedIdeClosesInOrder_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGTERM") << SIGTERM;
    }
    void windowedIdeClosesInOrder()
    {
        QFETCH(int, signal);
        QVERIFY(resetRoot());
        HostChild p;
        startChild(p, {"2", "0", "conveyor", "HMK102"}, m_waitingTools);
        QVERIFY(p.send("ZEL3"));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker("tool.pids")), kEventTimeoutMs);
        const QList<qint64> tools = waitingToolPids();
        qint64 ms = 0;
        QCOMPARE(endBy(p, signal, &ms), 0);
        qInfo("windowed IDE closed on signal %d in %lld ms", signal, ms);
        QCOMPARE(p.readToEnd(), QByteArray("ENDZEL"));
        for (qint64 pid : tools)
            QTRY_VERIFY2_WITH_TIMEOUT(processEnded(pid), qPrintable(QString::number(pid)), 10000);
        for (const QString &name : kDownloadFiles)
            QCOMPARE(readFile(m_root + "/compile/" + name), previousContent(name));
    }
};

QTEST_GUILESS_MAIN(TestBatchSignals)
#include "tst_batchsignals.moc"
