/*
 * Serves the simulator over real file descriptors on background threads. SimPtyServer reads a
 * pseudo terminal, splits the byte stream into requests with PlcSimulator::requestLength and
 * writes each answer back. SimUsbSocketServer accepts Unix-socket clients one at a time and maps
 * each framed call onto the simulated USB device. Both threads poll with short time-outs so that
 * stop(), which sets the flag and joins, returns soon. start() calls stop() first, so starting
 * again reopens the device or socket.
 */
#include "SimServers.h"

#include "link/KelVoidUsb.h"

#include <QtEndian>

#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Retries after a signal interruption; false as soon as write reports an error or writes nothing.
bool writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

// Waits up to `ms` for `fd` to become readable; false on time-out.
bool readable(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    // Hang-up and error count as readable, so the caller's read reports them instead of waiting
    // out the time-out again.
    return ::poll(&p, 1, ms) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR));
}

// Polls in 50 ms steps so a set stop flag is noticed; false on stop, end of stream or read error,
// with `out` then only partly filled.
bool readExactly(int fd, char *out, size_t size, const std::atomic<bool> &stop)
{
    while (size > 0) {
        if (stop)
            return false;
        if (!readable(fd, 50))
            continue;
        const ssize_t n = ::read(fd, out, size);
        if (n <= 0)
            return false;
        out += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

void raiseThreadPriority()
{
    sched_param param{};
    param.sched_priority = 10;
    // Real-time round-robin scheduling is tried first; if it is refused, the calling thread's nice
    // value is raised instead (the thread id selects only this thread), and that result is not
    // checked.
    if (::pthread_setschedparam(::pthread_self(), SCHED_RR, &param) == 0)
        return;
    ::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), -10);
}

// ---- pty -----------------------------------------------------------------------------------

bool SimPtyServer::start(const QString &device)
{
    stop();
    // O_NOCTTY keeps the terminal from becoming the process's controlling terminal.
    m_fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    termios t{};
    // Raw mode, so the line discipline neither echoes nor changes bytes such as CR or control
    // characters.
    if (::tcgetattr(m_fd, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(m_fd, TCSANOW, &t);
    }
    m_stop = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void SimPtyServer::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void SimPtyServer::serve()
{
    if (m_raised)
        raiseThreadPriority();
    QByteArray buffer;
    while (!m_stop) {
        // A line that stays quiet for m_quietResetMs (250 under RelayedSimLine) drops any partial
        // request, so the next byte starts a fresh one.
        if (!readable(m_fd, m_quietResetMs)) {
            buffer.clear(); // a quiet line ends whatever half request was there
            continue;
        }
        char chunk[512];
        const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
        // Zero or an error, for example while no peer has the other end open, backs off 2 ms
        // instead of spinning.
        if (n <= 0) {
            ::usleep(2000);
            continue;
        }
        buffer.append(chunk, int(n));
        // Handles every complete request in the buffer. A head byte that starts no request is
        // dropped one at a time until one does; 0, or a buffer shorter than the length, waits for
        // more bytes.
        for (;;) {
            const int length = PlcSimulator::requestLength(buffer);
            if (length < 0) {
                buffer.remove(0, 1);
                continue;
            }
            if (length == 0 || buffer.size() < length)
                break;
            const QByteArray answer = m_plc.handle(buffer.left(length), PlcSimulator::Transport::Serial);
            buffer.remove(0, length);
            // An empty answer is the simulator's silence, so nothing is written.
            if (!answer.isEmpty())
                writeAll(m_fd, answer.constData(), size_t(answer.size()));
        }
    }
}

// ---- USB socket ----------------------------------------------------------------------------

bool SimUsbSocketServer::start(const QString &path)
{
    stop();
    m_path = path.toLocal8Bit();
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // sun_path must also hold the terminating zero (addr is zeroed), hence the >= test.
    if (m_path.isEmpty() || size_t(m_path.size()) >= sizeof addr.sun_path)
        return false;
    // Any file left at the path is unlinked before bind, since bind fails when the path exists.
    std::memcpy(addr.sun_path, m_path.constData(), size_t(m_path.size()));
    ::unlink(m_path.constData());
    m_listen = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0
        || ::listen(m_listen, 4) != 0) {
        stop();
        return false;
    }
    m_stop = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void SimUsbSocketServer::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    // The socket file is removed only when a listening descriptor was made.
    if (m_listen >= 0) {
        ::close(m_listen);
        ::unlink(m_path.constData());
    }
    m_listen = -1;
}

void SimUsbSocketServer::serve()
{
    while (!m_stop) {
        if (!readable(m_listen, 50))
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Calls from this client are answered in order until one fails or stop is set; then its
        // connection closes and the next client is accepted.
        while (!m_stop && serveClient(fd)) {
        }
        ::close(fd);
    }
}

// One call: op, u32 length, payload -> i32 result, u32 length, payload.
bool SimUsbSocketServer::serveClient(int fd)
{
    // One op byte, then the payload length as little-endian 32 bits.
    char head[5];
    if (!readExactly(fd, head, 5, m_stop))
        return false;
    const quint32 length = qFromLittleEndian<quint32>(head + 1);
    // Lengths above 1 MiB end the connection instead of being allocated.
    if (length > (1u << 20))
        return false;
    QByteArray payload(int(length), '\0');
    if (!readExactly(fd, payload.data(), length, m_stop))
        return false;
    qint32 result = 0;
    QByteArray reply;
    switch (quint8(head[0])) {
    case UsbSocketCall::Init: result = m_device.init(); break;
    case UsbSocketCall::Connect: result = m_device.connect(); break;
    case UsbSocketCall::Disconnect: result = m_device.disconnect(); break;
    case UsbSocketCall::IsConnected: result = m_device.isConnected(); break;
    case UsbSocketCall::IsLock: result = m_device.isLocked() ? 1 : 0; break;
    // Any non-zero first byte sets the lock; the result stays 0.
    case UsbSocketCall::SetLock: m_device.setLock(!payload.isEmpty() && payload[0]); break;
    case UsbSocketCall::ReadRaw: {
        // The payload holds the wanted count, capped at 65536; under 4 bytes it asks for 0. The
        // reply is cut to what readRaw returned, and to empty on a negative result, which is still
        // sent.
        const int want = payload.size() >= 4 ? int(qMin<quint32>(qFromLittleEndian<quint32>(payload.constData()), 65536)) : 0;
        reply.resize(want);
        result = m_device.readRaw(reinterpret_cast<unsigned char *>(reply.data()), want);
        reply.resize(qMax(result, 0));
        break;
    }
    case UsbSocketCall::WriteRaw:
        result = m_device.writeRaw(reinterpret_cast<const unsigned char *>(payload.constData()), int(payload.size()));
        break;
    case UsbSocketCall::ClearOutBuffer: result = m_device.clearOutBuffer(); break;
    // An unknown op ends the connection.
    default: return false;
    }
    // The answer is the result and then the reply length, both little-endian in 8 bytes, followed
    // by the reply bytes.
    char out[8];
    qToLittleEndian<qint32>(result, out);
    qToLittleEndian<quint32>(quint32(reply.size()), out + 4);
    return writeAll(fd, out, 8) && writeAll(fd, reply.constData(), size_t(reply.size()));
}
