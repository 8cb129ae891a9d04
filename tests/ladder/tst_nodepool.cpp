// The node pools give back the slabs whose blocks are all free, keep those with a live block,
// and take over what a thread that ended left behind.
#include <QtTest>

#include <cstring>
#include <thread>
#include <vector>

#include "common/SanitizerBuild.h"
#include "ladder/NodePool.h"

namespace {

constexpr std::size_t kObject = 200; // a size no cell or node of the program uses
using Pool = NodePool<kObject>;
constexpr int kSlabBlocks = 256;

std::vector<void *> allocateBlocks(int count)
{
    std::vector<void *> blocks;
    for (int i = 0; i < count; ++i) {
        blocks.push_back(Pool::allocate(kObject));
        std::memset(blocks.back(), 0x5A, kObject);
    }
    return blocks;
}

// Runs `work` on a thread of its own, which then ends. A join waits for the thread's end,
// its thread-local pool handed over; QThread::wait() returns once the work is done, which may
// be before that.
template <typename Work>
void onThreadThatEnds(Work work)
{
    std::thread(work).join();
}

} // namespace

class tst_nodepool : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
#ifdef LADDER_SANITIZER_ALLOCATOR
        QSKIP("the sanitizer's build takes every node from the general heap");
#endif
        trimNodePools(); // what earlier cases left
    }

    void freeSlabsGoBack_data()
    {
        QTest::addColumn<int>("blocks");
        QTest::addColumn<QVector<int>>("kept");   // indices of the blocks still in use
        QTest::addColumn<QString>("madeOn");      // "this", "ended": the thread that allocated
        QTest::addColumn<QString>("freedOn");     // and the one that freed
        QTest::addColumn<int>("slabsBack");
        QTest::newRow("all free") << 3 * kSlabBlocks << QVector<int>{} << "this" << "this" << 3;
        QTest::newRow("one live block keeps its slab")
            << 3 * kSlabBlocks << QVector<int>{kSlabBlocks + 7} << "this" << "this" << 2;
        QTest::newRow("a live block in every slab")
            << 3 * kSlabBlocks << QVector<int>{0, kSlabBlocks, 3 * kSlabBlocks - 1} << "this"
            << "this" << 0;
        QTest::newRow("a slab not full") << kSlabBlocks + 1 << QVector<int>{} << "this" << "this" << 2;
        QTest::newRow("freed by a thread that ended")
            << 2 * kSlabBlocks << QVector<int>{3} << "this" << "ended" << 1;
        QTest::newRow("made by a thread that ended")
            << 2 * kSlabBlocks << QVector<int>{kSlabBlocks} << "ended" << "this" << 1;
        QTest::newRow("made and freed by a thread that ended")
            << 2 * kSlabBlocks << QVector<int>{} << "ended" << "ended" << 2;
    }
    void freeSlabsGoBack()
    {
        QFETCH(int, blocks);
        QFETCH(QVector<int>, kept);
        QFETCH(QString, madeOn);
        QFETCH(QString, freedOn);
        QFETCH(int, slabsBack);

        std::vector<void *> made;
        if (madeOn == "this")
            made = allocateBlocks(blocks);
        else
            onThreadThatEnds([&] { made = allocateBlocks(blocks); });
        const auto freeAllButKept = [&] {
            for (int i = 0; i < blocks; ++i) {
                if (!kept.contains(i))
                    Pool::release(made[std::size_t(i)], kObject);
            }
        };
        if (freedOn == "this")
            freeAllButKept();
        else
            onThreadThatEnds(freeAllButKept);

        QCOMPARE(trimNodePools(), std::size_t(slabsBack) * Pool::slabBytes());
        QCOMPARE(trimNodePools(), std::size_t(0)); // nothing more to give

        // The pool still serves, and nothing it hands out overlaps a block in use.
        std::vector<void *> again = allocateBlocks(3 * kSlabBlocks);
        for (int i : std::as_const(kept)) {
            const auto *bytes = static_cast<const unsigned char *>(made[std::size_t(i)]);
            QCOMPARE(bytes[0], 0x5A);
            for (void *p : again)
                QVERIFY(p != made[std::size_t(i)]);
        }
        for (int i : std::as_const(kept))
            Pool::release(made[std::size_t(i)], kObject);
        for (void *p : again)
            Pool::release(p, kObject);
    }
};

QTEST_GUILESS_MAIN(tst_nodepool)
#include "tst_nodepool.moc"
