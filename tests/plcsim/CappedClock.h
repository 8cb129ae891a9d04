#pragma once
// CappedClock: real time with every pause cut to a few milliseconds, so the link's fixed
// pauses (500 ms after a word command, 2 s between version tries) do not slow a suite down
// while its answer waits still poll a real line.

#include "common/Clock.h"

class CappedClock : public Clock
{
public:
    explicit CappedClock(int capMs = 10) : m_cap(capMs) {}
    void sleepMs(int ms) override { Clock::sleepMs(qMin(ms, m_cap)); }
    bool sleepUnless(int ms, const std::function<bool()> &stop) override
    {
        return Clock::sleepUnless(qMin(ms, m_cap), stop);
    }

private:
    int m_cap;
};
