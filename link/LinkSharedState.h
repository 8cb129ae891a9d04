#pragma once
// State that every object of one link thread class shares: the busy flag, the monitor list and
// the queues the monitor loop serves. The USB and the serial class each have one instance, so
// a command of one class is refused while another object of the same class runs.

#include <QMutex>
#include <QVector>

#include <atomic>

#include "common/GraphIOElemVar.h"

// The busy flag of a link class. It belongs to the command that took it: each start of a
// command takes it with a token of its own, and the command runs while its token holds the
// flag. A caller's clearing (a stop) ends whatever command holds it; the command's own end
// releases it only while it still holds it, so a thread that ends late never clears the flag
// of a newer command, nor goes on as if it were that command.
class LinkBusyFlag
{
public:
    // true: the flag taken without a command (callers that mark a link busy themselves);
    // false: a stop of whatever command holds it.
    LinkBusyFlag &operator=(bool on)
    {
        m_owner = on ? m_next.fetch_add(1) : 0;
        return *this;
    }
    // A new command takes the flag; it holds it under the token returned.
    quint64 take()
    {
        const quint64 token = m_next.fetch_add(1);
        m_owner = token;
        return token;
    }
    bool heldBy(quint64 token) const { return token != 0 && m_owner == token; }
    // The command's own end: clears the flag only while `token` holds it.
    void release(quint64 token) { m_owner.compare_exchange_strong(token, 0); }
    operator bool() const { return m_owner != 0; }

private:
    std::atomic<quint64> m_owner{0};
    std::atomic<quint64> m_next{1};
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

    // Read steps of the running monitor loop since it started: those answered (an answer that
    // passed its check) and those that failed. A diagnostic of the line's health.
    struct MonitorReads
    {
        quint64 answered = 0;
        quint64 failed = 0;
    };
    MonitorReads monitorReads() const;
    void countMonitorRead(bool answered);
    void resetMonitorReads();

    // Empties the list and every queue and clears the flag (tests, program start).
    void reset();

private:
    mutable QMutex m_mutex; // guards the list and the three queues
    QVector<stGraphIOElemVar> m_monitorList;
    QVector<stGraphIOElemVar> m_writeQueue;
    QVector<stGraphIOElemVar> m_cancelForceQueue;
    QVector<stGraphIOElemVar> m_indexedQueue;
    MonitorReads m_reads;
};
