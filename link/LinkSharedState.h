#pragma once
// State that every object of one link thread class shares: the busy flag, the monitor list and
// the queues the monitor loop serves. The USB and the serial class each have one instance, so
// a command of one class is refused while another object of the same class runs.

#include <QMutex>
#include <QVector>

#include <atomic>

#include "common/GraphIOElemVar.h"

// The busy flag of a link class. Every clearing is counted, so a thread that was started but
// had not run yet can see that a stop came in between and not take the flag back.
class LinkBusyFlag
{
public:
    LinkBusyFlag &operator=(bool on)
    {
        if (!on)
            m_clears.fetch_add(1);
        m_on = on;
        return *this;
    }
    // A thread's own end of its command: not a stop, so not counted.
    void release() { m_on = false; }
    operator bool() const { return m_on; }
    quint32 clears() const { return m_clears; }

private:
    std::atomic<bool> m_on{false};
    std::atomic<quint32> m_clears{0};
};

class LinkSharedState
{
public:
    // True while a command runs; a caller clears it to stop a running command.
    LinkBusyFlag busy;

    void setMonitorList(const QVector<stGraphIOElemVar> &list);
    void clearMonitorList();
    QVector<stGraphIOElemVar> monitorList() const;
    // Runs `store` on the monitor list under the mutex.
    template <typename F> void updateMonitorList(F store)
    {
        QMutexLocker lock(&m_mutex);
        store(m_monitorList);
    }

    void queueWrite(const stGraphIOElemVar &op);
    void queueCancelForce(const stGraphIOElemVar &op);
    // Takes the head of a queue; false when it is empty.
    bool takeWrite(stGraphIOElemVar *op);
    bool takeCancelForce(stGraphIOElemVar *op);
    int pendingWrites() const;
    int pendingCancelForces() const;

    // The indexed-read queue belongs to the running monitor loop; it lives here because the
    // class owns it, and the loop works on it through these two calls.
    QVector<stGraphIOElemVar> takeIndexedQueue();
    void putIndexedQueue(const QVector<stGraphIOElemVar> &queue);

    // Empties the list and every queue and clears the flag (tests, program start).
    void reset();

private:
    mutable QMutex m_mutex; // guards the list and the three queues
    QVector<stGraphIOElemVar> m_monitorList;
    QVector<stGraphIOElemVar> m_writeQueue;
    QVector<stGraphIOElemVar> m_cancelForceQueue;
    QVector<stGraphIOElemVar> m_indexedQueue;
};
