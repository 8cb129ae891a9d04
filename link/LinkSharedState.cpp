/*
 * Implements the shared state's monitor list, its three queues and its read counters. Every access
 * takes the one mutex, so the GUI thread and a link thread can use them at the same time. Callers
 * append writes and force cancels at the tail, and the monitor loop takes them from the head one
 * at a time, so they reach the PLC in the order they were queued. The indexed queue is handed out
 * whole and later put back. reset empties everything and clears the busy flag.
 */
#include "link/LinkSharedState.h"

#include <utility>

namespace {
// Both take calls use this while they already hold the mutex. On an empty queue it leaves *op
// untouched and returns false.
bool takeHead(QVector<stGraphIOElemVar> &queue, stGraphIOElemVar *op)
{
    if (queue.isEmpty())
        return false;
    *op = queue.takeFirst();
    return true;
}
} // namespace

void LinkSharedState::setMonitorList(const QVector<stGraphIOElemVar> &list)
{
    QMutexLocker lock(&m_mutex);
    m_monitorList = list;
}

void LinkSharedState::clearMonitorList()
{
    QMutexLocker lock(&m_mutex);
    m_monitorList.clear();
}

QVector<stGraphIOElemVar> LinkSharedState::monitorList() const
{
    QMutexLocker lock(&m_mutex);
    return m_monitorList;
}

void LinkSharedState::queueWrite(const stGraphIOElemVar &op)
{
    QMutexLocker lock(&m_mutex);
    m_writeQueue.append(op);
}

void LinkSharedState::queueCancelForce(const stGraphIOElemVar &op)
{
    QMutexLocker lock(&m_mutex);
    m_cancelForceQueue.append(op);
}

bool LinkSharedState::takeWrite(stGraphIOElemVar *op)
{
    QMutexLocker lock(&m_mutex);
    return takeHead(m_writeQueue, op);
}

bool LinkSharedState::takeCancelForce(stGraphIOElemVar *op)
{
    QMutexLocker lock(&m_mutex);
    return takeHead(m_cancelForceQueue, op);
}

int LinkSharedState::pendingWrites() const
{
    QMutexLocker lock(&m_mutex);
    return m_writeQueue.size();
}

int LinkSharedState::pendingCancelForces() const
{
    QMutexLocker lock(&m_mutex);
    return m_cancelForceQueue.size();
}

QVector<stGraphIOElemVar> LinkSharedState::takeIndexedQueue()
{
    QMutexLocker lock(&m_mutex);
    // Moves the queue out and leaves it empty. While the loop works on its copy, a second take
    // gets an empty vector until putIndexedQueue stores the queue back.
    return std::exchange(m_indexedQueue, {});
}

void LinkSharedState::putIndexedQueue(const QVector<stGraphIOElemVar> &queue)
{
    QMutexLocker lock(&m_mutex);
    m_indexedQueue = queue;
}

LinkSharedState::MonitorReads LinkSharedState::monitorReads() const
{
    QMutexLocker lock(&m_mutex);
    return m_reads;
}

void LinkSharedState::countMonitorRead(bool answered)
{
    QMutexLocker lock(&m_mutex);
    // An answered read raises answered and any other read raises failed; for example, three
    // answers and one failure give {3, 1}.
    ++(answered ? m_reads.answered : m_reads.failed);
}

void LinkSharedState::resetMonitorReads()
{
    QMutexLocker lock(&m_mutex);
    m_reads = {};
}

// Busy is cleared under the mutex together with the emptying, so a reader holding the lock sees
// both changes together.
void LinkSharedState::reset()
{
    QMutexLocker lock(&m_mutex);
    busy = false;
    m_monitorList.clear();
    m_writeQueue.clear();
    m_cancelForceQueue.clear();
    m_indexedQueue.clear();
    m_reads = {};
}
