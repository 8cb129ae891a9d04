#include "app/ProcessCommunicationReadThread.h"

#include "app/HostCommand.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>

ProcessCommunicationReadThread::ProcessCommunicationReadThread(QObject *parent, int inputFd)
    : QThread(parent), m_fd(inputFd)
{
    setObjectName(QStringLiteral("host-link reader"));
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

ProcessCommunicationReadThread::~ProcessCommunicationReadThread()
{
    stop(-1);
    for (const int fd : m_wake) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool ProcessCommunicationReadThread::stop(int timeoutMs)
{
    running = false;
    if (m_wake[1] >= 0) {
        const char byte = 1;
        while (::write(m_wake[1], &byte, 1) < 0 && errno == EINTR) {
        }
    }
    return wait(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                              : QDeadlineTimer(timeoutMs));
}

void ProcessCommunicationReadThread::drainWakePipe()
{
    char sink[64];
    while (m_wake[0] >= 0 && ::read(m_wake[0], sink, sizeof sink) > 0) {
    }
}

bool ProcessCommunicationReadThread::readStdinChunk()
{
    pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    const nfds_t count = m_wake[0] >= 0 ? 2 : 1;
    // Without a wake pipe (none could be made) the wait looks at `running` now and then.
    const int timeoutMs = count == 2 ? -1 : 100;
    for (;;) {
        const int r = ::poll(fds, count, timeoutMs);
        if (r > 0)
            break;
        if ((r < 0 && errno != EINTR) || !running)
            return false;
    }
    if (count == 2 && fds[1].revents != 0)
        return false; // woken by stop()

    char buffer[kHostBlockSize];
    ssize_t n;
    do {
        n = ::read(m_fd, buffer, sizeof buffer);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return true; // nothing after all (a non-blocking input)
    if (n <= 0)
        return false; // end of input, or the input failed

    const QByteArray bytes = QByteArray::fromRawData(buffer, static_cast<qsizetype>(n));
    const qsizetype nul = bytes.indexOf('\0');
    emit ProcessReadData(QByteArray(buffer, nul < 0 ? n : nul));
    return true;
}

void ProcessCommunicationReadThread::run()
{
    // A wake-up left over from an earlier stop() must not end this run; one sent after this
    // point is seen by poll() (or `running` is already false).
    drainWakePipe();
    while (running && readStdinChunk()) {
    }
}
