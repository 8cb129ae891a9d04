/*
 * Implements the real clock over QElapsedTimer and QThread, and keeps an atomic pointer through
 * which a test clock replaces it for the whole process. InstantClock keeps one atomic elapsed
 * counter that sleeps and advances add to instead of waiting, and its wall time and monotonic time
 * both derive from that counter, so they move together.
 */
#include "common/Clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <atomic>

namespace {
// Never destroyed: a detached thread (a host writer, a link thread) may still be sleeping on it
// while the process runs its exit handlers.
Clock &realClock()
{
    static Clock *const clock = new Clock;
    return *clock;
}
std::atomic<Clock *> g_installed{nullptr};

qint64 realMonotonic()
{
    // Started on the first call, so monotonic values count from first use.
    static QElapsedTimer timer = [] { QElapsedTimer t; t.start(); return t; }();
    return timer.elapsed();
}
} // namespace

Clock::~Clock() = default;

QDateTime Clock::now() const { return QDateTime::currentDateTime(); }

qint64 Clock::monotonicMs() const { return realMonotonic(); }

void Clock::sleepMs(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

bool Clock::sleepUnless(int ms, const std::function<bool()> &stop)
{
    constexpr int kStepMs = 5;
    // Waits in 5 ms steps, asking stop before each: 12 ms sleeps 5, 5, 2 and asks four times with
    // the final check; zero or less asks only once.
    for (int left = ms; left > 0; left -= kStepMs) {
        if (stop())
            return false;
        sleepMs(qMin(left, kStepMs));
    }
    return !stop();
}

Clock &Clock::current()
{
    // Acquire pairs with the release in install, so a clock built before installing is seen
    // complete by other threads.
    Clock *c = g_installed.load(std::memory_order_acquire);
    return c ? *c : realClock();
}

void Clock::install(Clock *clock) { g_installed.store(clock, std::memory_order_release); }

InstantClock::InstantClock(const QDateTime &start) : m_start(start) {}

QDateTime InstantClock::now() const { return m_start.addMSecs(m_elapsed.loadAcquire()); }

qint64 InstantClock::monotonicMs() const { return m_elapsed.loadAcquire(); }

void InstantClock::sleepMs(int ms)
{
    if (ms > 0)
        m_elapsed.fetchAndAddOrdered(ms);
    // Lets another thread (a peer, a link thread) run before the sleeper polls again.
    QThread::yieldCurrentThread();
}

bool InstantClock::sleepUnless(int ms, const std::function<bool()> &stop)
{
    if (stop())
        return false;
    sleepMs(ms);
    return !stop();
}

void InstantClock::setNow(const QDateTime &start)
{
    // Taking off the time already elapsed makes now() return start at once, since now() adds
    // elapsed back.
    m_start = start.addMSecs(-m_elapsed.loadAcquire());
}

void InstantClock::advance(qint64 ms)
{
    if (ms > 0)
        m_elapsed.fetchAndAddOrdered(ms);
}

qint64 InstantClock::sleptMs() const { return m_elapsed.loadAcquire(); }

void clockSleep(int ms) { Clock::current().sleepMs(ms); }

bool clockSleepUnless(int ms, const std::function<bool()> &stop) { return Clock::current().sleepUnless(ms, stop); }
