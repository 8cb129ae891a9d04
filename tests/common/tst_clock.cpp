/*
 * Tests the replaceable clock: the real clock's sleeps, an InstantClock that advances its own time
 * instead of waiting, sleeps cut short by a stop check, and sleeps counted from several threads.
 * Clock::install sets the clock used by Clock::current and the clockSleep functions, and
 * install(nullptr) returns to the real one. Each test that installs an InstantClock removes it
 * before it ends.
 */
#include <QtTest>
#include <QThread>

#include <atomic>

#include "common/Clock.h"

class TestClock : public QObject
{
    Q_OBJECT
private slots:
    void realClockSleeps()
    {
        Clock &c = Clock::current();
        const qint64 t0 = c.monotonicMs();
        clockSleep(20);
        // Checking for 19 rather than 20 leaves one millisecond of slack in the measurement.
        QVERIFY(c.monotonicMs() - t0 >= 19);
        clockSleep(-5);  // never waits nor fails
    }

    void instantClockCountsWithoutWaiting()
    {
        // Starts one second before midnight, so the 100 × 1000 ms = 100 s of sleeps roll the date
        // over: 23:59:59 + 100 s = 00:01:39 on the next day.
        InstantClock instant(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59)));
        Clock::install(&instant);
        QElapsedTimer wall;
        wall.start();
        for (int i = 0; i < 100; ++i)
            clockSleep(1000);
        QVERIFY(wall.elapsed() < 5000);
        QCOMPARE(instant.sleptMs(), 100000);
        QCOMPARE(Clock::current().now(), QDateTime(QDate(2026, 1, 1), QTime(0, 1, 39)));
        // Setting the wall time leaves the monotonic count at the 100000 ms slept.
        instant.setNow(QDateTime(QDate(2030, 6, 1), QTime(12, 0)));
        QCOMPARE(Clock::current().now(), QDateTime(QDate(2030, 6, 1), QTime(12, 0)));
        QCOMPARE(Clock::current().monotonicMs(), 100000);
        Clock::install(nullptr);
        QVERIFY(Clock::current().now().date().year() >= 2024);
    }

    // A pause a cancel can cut: the stop is asked during the wait, not only before it.
    void sleepUnlessEndsAtTheStop()
    {
        std::atomic<bool> stop{false};
        QThread *stopper = QThread::create([&stop] {
            QThread::msleep(30);
            stop = true;
        });
        stopper->start();
        // Returns false when the stop ends the wait. The 60 s wait ends about 30 ms in because the
        // stop is polled during it.
        QVERIFY(!clockSleepUnless(60000, [&stop] { return stop.load(); }));
        QVERIFY(stopper->wait(10000));
        delete stopper;
        QVERIFY(clockSleepUnless(10, [] { return false; }));

        InstantClock instant;
        Clock::install(&instant);
        // Under the instant clock a full wait returns true and counts its 2000 ms. A stop that is
        // already true returns false before any time is counted.
        QVERIFY(clockSleepUnless(2000, [] { return false; }));
        QCOMPARE(instant.sleptMs(), 2000);
        QVERIFY(!clockSleepUnless(2000, [] { return true; }));
        QCOMPARE(instant.sleptMs(), 2000);
        Clock::install(nullptr);
    }

    void instantClockAcrossThreads()
    {
        InstantClock instant;
        Clock::install(&instant);
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t)
            threads << QThread::create([] { for (int i = 0; i < 1000; ++i) clockSleep(5); });
        for (QThread *t : threads)
            t->start();
        for (QThread *t : threads) {
            QVERIFY(t->wait(10000));
            delete t;
        }
        // 4 threads × 1000 sleeps × 5 ms = 20000, so no sleep is lost when threads add to the
        // count at the same time.
        QCOMPARE(instant.sleptMs(), 4 * 1000 * 5);
        Clock::install(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
