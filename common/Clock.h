#pragma once
// The one clock of the IDE: wall time, a monotonic time, and sleeping. Every poll, pause,
// retry wait and time-out goes through it, so tests can install an instant clock and run
// link exchanges, builds and timers without waiting.

#include <QDateTime>
#include <QtGlobal>

#include <functional>

class Clock
{
public:
    virtual ~Clock();

    // Local wall time (time stamps, table identifiers, file templates).
    virtual QDateTime now() const;
    // Milliseconds on a monotonic time line; only differences mean anything.
    virtual qint64 monotonicMs() const;
    // Waits `ms` milliseconds (0 or less returns at once). Safe from any thread.
    virtual void sleepMs(int ms);
    // Waits `ms` milliseconds unless `stop` turns true first (it is asked every few
    // milliseconds); false when the wait was cut short. For pauses a cancel must end.
    virtual bool sleepUnless(int ms, const std::function<bool()> &stop);

    // The installed clock (the real one by default).
    static Clock &current();
    // Installs `clock` (not owned) for the whole process; null restores the real clock.
    static void install(Clock *clock);
};

// A clock for tests: sleeping never waits but moves the clock's time on by the time slept, and
// `now()` starts at a fixed moment. Thread safe; a sleeping thread yields so a peer can run.
class InstantClock : public Clock
{
public:
    explicit InstantClock(const QDateTime &start = QDateTime(QDate(2024, 1, 1), QTime(8, 0)));

    QDateTime now() const override;
    qint64 monotonicMs() const override;
    void sleepMs(int ms) override;
    bool sleepUnless(int ms, const std::function<bool()> &stop) override;

    void setNow(const QDateTime &start);  // moves the wall time; the monotonic line goes on
    void advance(qint64 ms);              // as a sleep of `ms` by anyone
    qint64 sleptMs() const;               // total of every sleep and advance so far

private:
    QDateTime m_start;
    QAtomicInteger<qint64> m_elapsed{0};
};

// Sleeps through the installed clock (shorthand for Clock::current().sleepMs(ms)).
void clockSleep(int ms);
// Shorthand for Clock::current().sleepUnless(ms, stop).
bool clockSleepUnless(int ms, const std::function<bool()> &stop);
