// The heap's reserve of huge pages as the kernel shows it (/proc/self/smaps): advised, as
// large as promised, and kept when a project's worth of blocks has come and gone.
#include <QFile>
#include <QtTest>

#include <memory>
#include <vector>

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

} // namespace

class tst_hugepageheap : public QObject
{
    Q_OBJECT
private slots:
    void reserveIsAdvisedAndKept()
    {
#ifdef LADDER_SANITIZER_ALLOCATOR
        QVERIFY(!reserveHugePageHeap());
        QSKIP("the sanitizer's allocator keeps its own heap");
#else
        if (!QFile::exists(QStringLiteral("/sys/kernel/mm/transparent_hugepage/enabled")))
            QSKIP("the kernel has no transparent huge pages");
        QVERIFY(reserveHugePageHeap());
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
};

QTEST_GUILESS_MAIN(tst_hugepageheap)
#include "tst_hugepageheap.moc"
