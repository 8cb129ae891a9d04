// The heap's reserve of huge pages as the kernel shows it (/proc/self/smaps): advised, as
// large as promised, and kept when a project's worth of blocks has come and gone; its switch,
// the user's own malloc settings, a kernel that refuses the advice and a data limit below the
// reserve, each in a child process of its own (this program, started again); and the pages
// of freed blocks going back with the reserve kept.
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "common/HugePageHeap.h"
#include "common/SanitizerBuild.h"

namespace {

struct Mapping
{
    quint64 start = 0;
    quint64 end = 0;
    QByteArray flags; // "VmFlags:" of smaps
};

// The mapping of this process that holds `address`.
Mapping mappingAt(const void *address)
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return {};
    const auto at = quint64(reinterpret_cast<quintptr>(address));
    Mapping current;
    bool found = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> range = line.left(line.indexOf(' ')).split('-');
        bool startOk = false;
        bool endOk = false;
        const quint64 start = range.size() == 2 ? range[0].toULongLong(&startOk, 16) : 0;
        const quint64 end = range.size() == 2 ? range[1].toULongLong(&endOk, 16) : 0;
        if (startOk && endOk) { // the head line of the next mapping
            if (found)
                break;
            current = {start, end, {}};
            found = start <= at && at < end;
        } else if (found && line.startsWith("VmFlags:")) {
            current.flags = line.mid(8).simplified();
        }
    }
    return found ? current : Mapping{};
}

bool hugePagesAdvised(const Mapping &m)
{
    return m.flags.split(' ').contains("hg");
}

// Resident bytes of the heap (its mappings named "[heap]").
quint64 heapResident()
{
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return 0;
    quint64 kb = 0;
    bool inHeap = false;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields[0].contains('-') && !line.endsWith(':'))
            inHeap = fields.size() >= 6 && fields[5] == "[heap]";
        else if (inHeap && fields.size() == 3 && fields[0] == "Rss:")
            kb += fields[1].toULongLong();
    }
    return kb * 1024;
}

const char kChildVariable[] = "TST_HEAP_CHILD";

// The kernel of a host without transparent huge pages, or a filter that forbids them: madvise
// with MADV_HUGEPAGE fails with EINVAL. False when this process cannot install the filter.
bool refuseHugePageAdvice()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_madvise, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, MADV_HUGEPAGE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EINVAL & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

// The child: the reserve as the program makes it at its start, then a project's worth of
// small blocks of which one in 64 stays, and the free heap given back. One line on standard
// output: the outcome, the heap's size after the reserve, whether its top is advised, the
// resident heap with every block and after the return, the heap's size after it.
int childMain(const char *how)
{
    if (qstrcmp(how, "refuse") == 0 && !refuseHugePageAdvice())
        return 77;
    if (qstrcmp(how, "limit") == 0) {
        const rlimit limit{rlim_t(256) << 20, rlim_t(256) << 20};
        if (setrlimit(RLIMIT_DATA, &limit) != 0)
            return 77;
    }
    const HeapReserve reserve = reserveHugePageHeap();
    const Mapping top = mappingAt(static_cast<char *>(sbrk(0)) - 1);
    std::vector<char *> blocks;
    for (int i = 0; i < 128 * 1024; ++i) {
        blocks.push_back(static_cast<char *>(std::malloc(1000)));
        if (!blocks.back())
            return 3;
        std::memset(blocks.back(), i, 1000);
    }
    const quint64 full = heapResident();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (i % 64 != 0)
            std::free(blocks[i]);
    }
    returnFreeHeap();
    const quint64 after = heapResident();
    const Mapping kept = mappingAt(static_cast<char *>(sbrk(0)) - 1);
    std::printf("%d %llu %d %llu %llu %llu %d\n", int(reserve),
                (unsigned long long)(top.end - top.start), hugePagesAdvised(top) ? 1 : 0,
                (unsigned long long)full, (unsigned long long)after,
                (unsigned long long)(kept.end - kept.start), hugePagesAdvised(kept) ? 1 : 0);
    return 0;
}

} // namespace

Q_DECLARE_METATYPE(HeapReserve)

class tst_hugepageheap : public QObject
{
    Q_OBJECT
private slots:
    void reserveIsAdvisedAndKept()
    {
#ifdef LADDER_SANITIZER_ALLOCATOR
        QCOMPARE(reserveHugePageHeap(), HeapReserve::Unsupported);
        QSKIP("the sanitizer's allocator keeps its own heap");
#else
        if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
            QSKIP("the kernel has no transparent huge pages");
        QCOMPARE(reserveHugePageHeap(), HeapReserve::Reserved);
        const Mapping reserve = mappingAt(static_cast<char *>(sbrk(0)) - 1);
        QVERIFY2(hugePagesAdvised(reserve), reserve.flags.constData());
        QVERIFY(reserve.end - reserve.start >= kHugePageHeapReserve / 2);

        // 300 MB of small blocks, then none: the heap stays advised and keeps its reserve.
        std::vector<std::unique_ptr<char[]>> blocks;
        for (int i = 0; i < 300 * 1024; ++i) {
            blocks.emplace_back(new char[1000]);
            blocks.back()[0] = char(i);
        }
        blocks.clear();
        const Mapping after = mappingAt(static_cast<char *>(sbrk(0)) - 1);
        QVERIFY2(hugePagesAdvised(after), after.flags.constData());
        QVERIFY(after.end - reserve.start >= kHugePageHeapReserve / 2);
#endif
    }

    void reserveInAChild_data()
    {
        QTest::addColumn<QStringList>("env");
        QTest::addColumn<QString>("how"); // "plain", "refuse" (madvise), "limit" (RLIMIT_DATA)
        QTest::addColumn<HeapReserve>("expected");
        const QStringList none;
        QTest::newRow("as the program starts") << none << "plain" << HeapReserve::Reserved;
        QTest::newRow("switch: off") << QStringList{"LADDER_HEAP_RESERVE=off"} << "plain"
                                     << HeapReserve::SwitchedOff;
        QTest::newRow("switch: 0") << QStringList{"LADDER_HEAP_RESERVE=0"} << "plain"
                                   << HeapReserve::SwitchedOff;
        QTest::newRow("switch: FALSE") << QStringList{"LADDER_HEAP_RESERVE=FALSE"} << "plain"
                                       << HeapReserve::SwitchedOff;
        QTest::newRow("switch: No") << QStringList{"LADDER_HEAP_RESERVE=No"} << "plain"
                                    << HeapReserve::SwitchedOff;
        QTest::newRow("switch: on") << QStringList{"LADDER_HEAP_RESERVE=on"} << "plain"
                                    << HeapReserve::Reserved;
        QTest::newRow("user's top pad") << QStringList{"MALLOC_TOP_PAD_=65536"} << "plain"
                                        << HeapReserve::UserSettings;
        QTest::newRow("user's trim threshold") << QStringList{"MALLOC_TRIM_THRESHOLD_=0"}
                                               << "plain" << HeapReserve::UserSettings;
        QTest::newRow("user's tunable among others")
            << QStringList{"GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.top_pad=0"}
            << "plain" << HeapReserve::UserSettings;
        // Perturb fills each block malloc hands out and free takes back: the heap's free top
        // would be written whole when it is given back.
        QTest::newRow("user's perturb") << QStringList{"MALLOC_PERTURB_=165"} << "plain"
                                        << HeapReserve::UserSettings;
        QTest::newRow("user's perturb tunable")
            << QStringList{"GLIBC_TUNABLES=glibc.malloc.perturb=165"} << "plain"
            << HeapReserve::UserSettings;
        QTest::newRow("user's perturb tunable among others")
            << QStringList{"GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.perturb=165"}
            << "plain" << HeapReserve::UserSettings;
        QTest::newRow("a tunable that leaves the heap's top alone")
            << QStringList{"GLIBC_TUNABLES=glibc.malloc.arena_max=2"} << "plain"
            << HeapReserve::Reserved;
        QTest::newRow("madvise refused") << none << "refuse" << HeapReserve::Refused;
        QTest::newRow("data limit below the reserve") << none << "limit" << HeapReserve::Refused;
    }
    void reserveInAChild()
    {
        QFETCH(QStringList, env);
        QFETCH(QString, how);
        QFETCH(HeapReserve, expected);
#ifdef LADDER_SANITIZER_ALLOCATOR
        QSKIP("the sanitizer's allocator keeps its own heap");
#endif
        const bool thp = QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled"));
        if (!thp && expected == HeapReserve::Reserved)
            QSKIP("the kernel has no transparent huge pages");
        QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LADDER_HEAP_RESERVE", "MALLOC_TOP_PAD_", "MALLOC_TRIM_THRESHOLD_",
                                 "MALLOC_MMAP_THRESHOLD_", "MALLOC_PERTURB_", "GLIBC_TUNABLES"})
            system.remove(QString::fromLatin1(name));
        system.insert(QString::fromLatin1(kChildVariable), how);
        for (const QString &entry : std::as_const(env))
            system.insert(entry.section('=', 0, 0), entry.section('=', 1));
        QProcess child;
        child.setProcessEnvironment(system);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(120000));
        if (child.exitCode() == 77)
            QSKIP("this system does not let the child refuse madvise or limit its data");
        QCOMPARE(child.exitCode(), 0);
        const QList<QByteArray> f = child.readAllStandardOutput().simplified().split(' ');
        QCOMPARE(f.size(), 7);
        QCOMPARE(HeapReserve(f[0].toInt()), expected);
        const quint64 heap = f[1].toULongLong();
        const quint64 full = f[3].toULongLong();
        const quint64 after = f[4].toULongLong();
        const quint64 keptHeap = f[5].toULongLong();
        if (expected == HeapReserve::Reserved) {
            QVERIFY(heap >= kHugePageHeapReserve / 2);
            QCOMPARE(f[2], QByteArray("1"));
            // The reserve stays, still advised.
            QVERIFY(keptHeap >= kHugePageHeapReserve / 2);
            QCOMPARE(f[6], QByteArray("1"));
        } else {
            QVERIFY2(heap < kHugePageHeapReserve / 8, f[1].constData()); // as the C library grows it
            QCOMPARE(f[2], QByteArray("0"));
        }
        // 128 MB of blocks, one in 64 kept: the pages of the others go back.
        QVERIFY2(full > 100u << 20, f[3].constData());
        QVERIFY2(after < full / 4, (f[3] + " -> " + f[4]).constData());
    }
};

int main(int argc, char **argv)
{
    if (const char *how = std::getenv(kChildVariable))
        return childMain(how);
    QCoreApplication app(argc, argv);
    tst_hugepageheap test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_hugepageheap.moc"
