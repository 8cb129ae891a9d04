#include "app/ProcessCommunicationWriteThread.h"

#include "common/Clock.h"

#include <QDeadlineTimer>
#include <QMutexLocker>

#include <cerrno>
#include <csignal>
#include <ctime>
#include <poll.h>
#include <pthread.h>

namespace {

// Blocks SIGPIPE in the calling thread while it lives; a SIGPIPE raised by a write to a closed
// pipe meanwhile is taken off the thread before the old mask comes back, so it is never
// delivered (the write itself fails with EPIPE).
class SigpipeGuard
{
public:
    SigpipeGuard()
    {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_pipe, &m_old);
    }
    ~SigpipeGuard()
    {
        if (m_raised && !sigismember(&m_old, SIGPIPE)) {
            const timespec now{0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &now) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }
    void raised() { m_raised = true; }

private:
    sigset_t m_pipe;
    sigset_t m_old;
    bool m_raised = false;
};

// Waits until `fd` takes more bytes (an output that was opened non-blocking).
bool waitWritable(int fd)
{
    pollfd p{fd, POLLOUT, 0};
    for (;;) {
        const int r = ::poll(&p, 1, -1);
        if (r > 0)
            return (p.revents & (POLLERR | POLLNVAL)) == 0;
        if (r < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

ProcessCommunicationWriteThread::ProcessCommunicationWriteThread(int outputFd)
    : m_fd(outputFd)
{
    setObjectName(QStringLiteral("host-link writer"));
}

ProcessCommunicationWriteThread::~ProcessCommunicationWriteThread()
{
    wait();
}

void ProcessCommunicationWriteThread::enqueue(const QByteArray &message)
{
    bool mustStart = false;
    {
        QMutexLocker lock(&queueMutex);
        messageQueue.append(message);
        if (!writerActive) {
            writerActive = true;
            mustStart = true;
        }
    }
    if (mustStart) {
        // A run that has just found its queue empty may not have returned yet.
        wait();
        start(QThread::InheritPriority);
    }
}

bool ProcessCommunicationWriteThread::writeStdoutBlock(const QByteArray &block)
{
    SigpipeGuard guard;
    const char *data = block.constData();
    qint64 left = block.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, static_cast<size_t>(left));
        if (n > 0) {
            data += n;
            left -= n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitWritable(m_fd))
                return false;
        } else {
            if (n < 0 && errno == EPIPE)
                guard.raised();
            return false;
        }
    }
    return true;
}

bool ProcessCommunicationWriteThread::drain(int timeoutMs)
{
    // Only the queueing thread starts a run, so once this run ends nothing is left queued.
    return wait(QDeadlineTimer(timeoutMs));
}

int ProcessCommunicationWriteThread::pendingCount() const
{
    QMutexLocker lock(&queueMutex);
    return messageQueue.size();
}

bool ProcessCommunicationWriteThread::isWriterActive() const
{
    QMutexLocker lock(&queueMutex);
    return writerActive;
}

void ProcessCommunicationWriteThread::run()
{
    for (;;) {
        QByteArray message;
        {
            QMutexLocker lock(&queueMutex);
            if (messageQueue.isEmpty()) {
                writerActive = false;
                return;
            }
            message = messageQueue.first();
        }
        writeStdoutBlock(message); // a failed write drops the message
        {
            QMutexLocker lock(&queueMutex);
            messageQueue.removeFirst();
        }
        clockSleep(kMessagePauseMs);
    }
}
