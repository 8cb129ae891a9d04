/*
 * Routes messages to the host through one writer: the installed one, if any, else a process-wide
 * pipe writer on standard output whose thread does the writing. The recording writer instead keeps
 * the messages in memory under a mutex. sendToHost() logs only hostLogText() of each message
 * before handing it on.
 */
#include "app/HostLinkWriter.h"

#include "app/HostCommand.h"
#include "app/ProcessCommunicationWriteThread.h"

#include <QDebug>
#include <QMutexLocker>

#include <atomic>

namespace {
std::atomic<HostLinkWriter *> g_installedWriter{nullptr};
}

HostLinkWriter::~HostLinkWriter() = default;

HostLinkWriter &HostLinkWriter::current()
{
    // The acquire load pairs with install()'s release store, so a writer installed on another
    // thread is seen fully built. install(nullptr) returns the link to standard output.
    HostLinkWriter *w = g_installedWriter.load(std::memory_order_acquire);
    return w ? *w : PipeHostLinkWriter::standardOutput();
}

void HostLinkWriter::install(HostLinkWriter *writer)
{
    g_installedWriter.store(writer, std::memory_order_release);
}

PipeHostLinkWriter::PipeHostLinkWriter(int outputFd)
    : m_thread(std::make_unique<ProcessCommunicationWriteThread>(outputFd))
{
}

PipeHostLinkWriter::~PipeHostLinkWriter() = default;

// write() only queues the message for the thread. drain() passes its timeout on and returns the
// thread's result.
void PipeHostLinkWriter::write(const QByteArray &message) { m_thread->enqueue(message); }

bool PipeHostLinkWriter::drain(int timeoutMs) { return m_thread->drain(timeoutMs); }

ProcessCommunicationWriteThread *PipeHostLinkWriter::thread() const { return m_thread.get(); }

PipeHostLinkWriter &PipeHostLinkWriter::standardOutput()
{
    // The writer is created on first use and never deleted, so its thread is not torn down by
    // static destruction at exit.
    static PipeHostLinkWriter *const writer = new PipeHostLinkWriter(STDOUT_FILENO);
    return *writer;
}

void RecordingHostLinkWriter::write(const QByteArray &message)
{
    QMutexLocker lock(&m_mutex);
    m_messages.append(message);
}

// Nothing is ever pending, so draining succeeds at once whatever the timeout.
bool RecordingHostLinkWriter::drain(int) { return true; }

QList<QByteArray> RecordingHostLinkWriter::messages() const
{
    QMutexLocker lock(&m_mutex);
    // The copy is taken under the lock, so later writes do not change the returned list.
    return m_messages;
}

void RecordingHostLinkWriter::clear()
{
    QMutexLocker lock(&m_mutex);
    m_messages.clear();
}

void sendToHost(const QByteArray &message)
{
    qDebug().noquote() << "SendDataToMainProcess =" << hostLogText(message);
    HostLinkWriter::current().write(message);
}
