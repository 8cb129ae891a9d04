// The memory the IDE keeps as a host keeps it open for a day: the real ladderide, driven over its
// standard input as the host drives it, opens the largest generated project (make_large_project:
// 59 programs of 1000 networks) and then the example; a second after each close the IDE gives the
// freed heap back, and then its resident memory (VmRSS) is within 120 MB. As the program starts,
// with the reserve off, and under the C library's debugging fill (perturb), set in the
// environment and as a tunable: the fill writes every block malloc hands out and free takes
// back, and must not write the memory given back.
// Release builds only: a sanitizer's allocator keeps a heap and shadow memory of its own.

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

#include "common/SanitizerBuild.h"
#include "support/HostChild.h"

using ladder_test::HostChild;
using ladder_test::hostBlock;

namespace {

constexpr quint64 kResidentBound = quint64(120) << 20;
// The largest project takes several hundred MB while it is open: the IDE really had it.
constexpr quint64 kLargeProjectPeak = quint64(250) << 20;

QString binDir()
{
    return qEnvironmentVariable("LADDER_BIN_DIR");
}

// A field of /proc/PID/status in bytes ("VmRSS", "VmHWM"); 0 when the process is gone.
quint64 statusBytes(pid_t pid, const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).simplified().split(' ').value(0).toULongLong() * 1024;
    }
    return 0;
}

QString megabytes(quint64 bytes)
{
    return QString::number(double(bytes) / (1 << 20), 'f', 1) + QStringLiteral(" MB");
}

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    return p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

class TestLadderideMemory : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_root;

    // Sends one command as one write and waits until the child has read it, so that the next
    // one is a read of its own.
    static void command(HostChild &p, const QByteArray &cmd)
    {
        QVERIFY(p.send(cmd));
        QTRY_COMPARE_WITH_TIMEOUT(p.pending(), 0, 300000);
    }

    // Opens the projects of the data root in turn ("ZEL1") and waits until the IDE has the
    // last: its stream handed over ("ZEL2") ends with "ZEL2".
    static void open(HostChild &p, const QStringList &paths)
    {
        for (const QString &path : paths) {
            command(p, hostBlock("ZEL1", {path.toLocal8Bit(), "HMK102"}));
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(p.send("ZEL2"));
        const QByteArray stream = p.readUntil("ZEL2");
        QVERIFY(stream.startsWith("ZELC"));
        QVERIFY(stream.endsWith("ZEL2"));
    }

private slots:
    void initTestCase()
    {
#ifdef LADDER_SANITIZER_ALLOCATOR
        QSKIP("the sanitizer's allocator keeps its own heap");
#endif
        if (!QFile::exists(binDir() + "/make_large_project"))
            QSKIP("make_large_project is built with the benchmarks (LADDER_BUILD_BENCH)");
        QVERIFY(m_tmp.isValid());
        m_root = m_tmp.filePath("root");
        for (const char *folder : {"/ladder", "/compile", "/macro/bin", "/macro/temp"})
            QVERIFY(QDir().mkpath(m_root + folder));
        for (const char *item : {"config.ini", "ZelInstructionAddr.xml"})
            QVERIFY(QFile::copy(binDir() + '/' + item, m_root + '/' + item));
        const QString example =
            QDir(qEnvironmentVariable("LADDER_SOURCE_DIR")).filePath("examples/conveyor.ladder");
        QVERIFY(run(binDir() + "/make_example_project", {example, m_root, "conveyor"}));
        QVERIFY(run(binDir() + "/make_large_project", {m_root, "large"}));
    }

    void largeThenExample_data()
    {
        QTest::addColumn<QStringList>("env");
        QTest::newRow("as the program starts") << QStringList{};
        QTest::newRow("reserve off") << QStringList{"LADDER_HEAP_RESERVE=off"};
        QTest::newRow("perturb") << QStringList{"MALLOC_PERTURB_=165"};
        QTest::newRow("perturb tunable") << QStringList{"GLIBC_TUNABLES=glibc.malloc.perturb=165"};
    }
    void largeThenExample()
    {
        QFETCH(QStringList, env);
        QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"GLIBC_TUNABLES", "LADDER_HEAP_RESERVE", "MALLOC_TOP_PAD_",
                                 "MALLOC_TRIM_THRESHOLD_", "MALLOC_MMAP_THRESHOLD_",
                                 "MALLOC_ARENA_MAX", "MALLOC_PERTURB_", "LADDER_PROMPT_ANSWERS"})
            system.remove(QString::fromLatin1(name));
        system.insert("LADDER_DATA_ROOT", m_root);
        system.insert("QT_QPA_PLATFORM", "offscreen");
        HostChild p;
        QVERIFY(p.start(binDir() + "/ladderide", {"2", "0", "conveyor", "HMK102"},
                        system.toStringList() + env, m_tmp.filePath("stderr.txt")));
        open(p, {m_root + "/ladder/large.bin", m_root + "/ladder/conveyor.bin"});
        const quint64 peak = statusBytes(p.pid(), "VmHWM");
        QVERIFY2(peak > kLargeProjectPeak, qPrintable(megabytes(peak)));

        // The give-back comes a second after the close; the bound holds once it has come and
        // still holds a while later (what the give-back itself might write comes with it).
        QTest::qWait(2000);
        QTRY_VERIFY2_WITH_TIMEOUT(statusBytes(p.pid(), "VmRSS") <= kResidentBound,
                                  qPrintable(megabytes(statusBytes(p.pid(), "VmRSS"))), 60000);
        QTest::qWait(3000);
        const quint64 resident = statusBytes(p.pid(), "VmRSS");
        QVERIFY2(resident > 0 && resident <= kResidentBound, qPrintable(megabytes(resident)));
        qInfo("resident %s, peak %s", qPrintable(megabytes(resident)), qPrintable(megabytes(peak)));
        p.terminate();
        p.readToEnd();
        QCOMPARE(p.finish(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLadderideMemory)
#include "tst_ladderide_memory.moc"
