/*
 * Drives one raw 19200-baud serial device: open configures it, and exchange writes a frame and
 * gathers the reply.
 */
#include "SerialLine.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

SerialLine::~SerialLine()
{
    if (fd >= 0)
        ::close(fd);
}

bool SerialLine::open(const QString& path, QString* error)
{
    fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    if (fd < 0 || tcgetattr(fd, &t) != 0) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    cfmakeraw(&t);
    cfsetspeed(&t, B19200);
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        *error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    return true;
}

std::optional<QByteArray> SerialLine::exchange(const QByteArray& frame, int replyLength)
{
    // What a late answer left on the line belongs to no request.
    tcflush(fd, TCIFLUSH);
    for (qsizetype done = 0; done < frame.size();) {
        const ssize_t n = ::write(fd, frame.constData() + done, size_t(frame.size() - done));
        // The descriptor is non-blocking; on EAGAIN the loop waits 1 ms and retries.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return std::nullopt;
        if (n > 0)
            done += n;
        else
            poll(nullptr, 0, 1);
    }
    // A replyLength of 0 only writes; a negative one reads until the line goes quiet.
    if (replyLength == 0)
        return std::nullopt;
    QByteArray reply;
    while (replyLength < 0 || reply.size() < replyLength) {
        pollfd p{fd, POLLIN, 0};
        // The first byte may take firstByteMs; after that a quietMs pause ends the reply. For
        // example, an 8-byte expectation that gets a 5-byte exception returns those 5 bytes after
        // 50 ms.
        if (poll(&p, 1, reply.isEmpty() ? firstByteMs : quietMs) <= 0)
            break;
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        reply.append(buffer, int(n));
    }
    if (reply.isEmpty())
        return std::nullopt;
    return reply;
}
