#include "SerialLineRelay.h"

#include <cerrno>
#include <chrono>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A pseudo terminal in raw mode: its master, its slave held open, and the slave's path.
bool openRawPty(int *master, int *slave, QString *path)
{
    char name[256] = {};
    termios raw{};
    ::cfmakeraw(&raw);
    if (::openpty(master, slave, name, &raw, nullptr) != 0)
        return false;
    ::fcntl(*master, F_SETFD, FD_CLOEXEC);
    ::fcntl(*slave, F_SETFD, FD_CLOEXEC);
    *path = QString::fromLocal8Bit(name);
    return true;
}

void writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        left -= size_t(n);
    }
}

} // namespace

bool SerialLineRelay::start()
{
    stop();
    if (!openRawPty(&m_toPlc.from, &m_toPlc.keep, &m_pcEnd)
        || !openRawPty(&m_toPc.from, &m_toPc.keep, &m_plcEnd)) {
        stop();
        return false;
    }
    m_toPlc.to = m_toPc.from;
    m_toPc.to = m_toPlc.from;
    m_stop = false;
    m_thread = std::thread([this] { serve(); });
    return true;
}

void SerialLineRelay::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (Direction *d : {&m_toPlc, &m_toPc}) {
        for (int *fd : {&d->from, &d->keep}) {
            if (*fd >= 0)
                ::close(*fd);
            *fd = -1;
        }
        d->to = -1;
        d->queue.clear();
    }
}

void SerialLineRelay::setShaper(std::function<Shape(int)> shaper)
{
    std::lock_guard<std::mutex> lock(m_shaperMutex);
    m_shaper = std::move(shaper);
    m_answers = 0;
}

void SerialLineRelay::serve()
{
    raiseThreadPriority(); // a UART keeps its pace whatever else the machine does
    while (!m_stop) {
        qint64 now = nowNs();
        qint64 next = now + 20'000'000; // look at the stop flag now and then
        for (const Direction *d : {&m_toPlc, &m_toPc}) {
            if (!d->queue.empty())
                next = qMin(next, d->queue.front().dueNs);
        }
        // Bytes go out in slices of at least a millisecond: a UART's pace on average, without
        // waking for every byte at high baud rates.
        const qint64 waitNs = qMax<qint64>(next - now, 1'000'000);
        const timespec timeout{time_t(waitNs / 1'000'000'000), long(waitNs % 1'000'000'000)};
        pollfd fds[2] = {{m_toPlc.from, POLLIN, 0}, {m_toPc.from, POLLIN, 0}};
        ::ppoll(fds, 2, &timeout, nullptr);
        now = nowNs();
        if (fds[0].revents & POLLIN)
            take(m_toPlc, false, now);
        if (fds[1].revents & POLLIN)
            take(m_toPc, true, now);
        deliver(m_toPlc, now);
        deliver(m_toPc, now);
    }
}

// Queues what arrived at one end, each byte one character time after the one before it. On the
// PLC's side the first byte after a request begins an answer, which gets its shape.
void SerialLineRelay::take(Direction &d, bool answers, qint64 nowNs)
{
    char chunk[4096];
    const ssize_t n = ::read(d.from, chunk, sizeof chunk);
    if (n <= 0)
        return;
    for (ssize_t i = 0; i < n; ++i) {
        qint64 start = qMax(nowNs, d.lastDueNs);
        if (!answers) {
            m_requestSinceAnswer = true;
        } else {
            if (m_requestSinceAnswer) {
                m_requestSinceAnswer = false;
                m_answerBytes = 0;
                std::lock_guard<std::mutex> lock(m_shaperMutex);
                const int index = m_answers++;
                m_shape = m_shaper ? m_shaper(index) : Shape{};
                if (m_shape.holdMs > 0) {
                    start = qMax(nowNs + qint64(m_shape.holdMs) * 1'000'000, d.lastDueNs);
                    m_holding = true;
                }
            }
            if (m_shape.splitAt > 0 && m_answerBytes == m_shape.splitAt)
                start += qint64(m_shape.splitPauseMs) * 1'000'000;
            ++m_answerBytes;
        }
        d.lastDueNs = start + m_byteNs;
        d.queue.push_back({chunk[i], d.lastDueNs});
    }
}

void SerialLineRelay::deliver(Direction &d, qint64 nowNs)
{
    QByteArray out;
    while (!d.queue.empty() && d.queue.front().dueNs <= nowNs) {
        out.append(d.queue.front().byte);
        d.queue.pop_front();
    }
    if (out.isEmpty())
        return;
    writeAll(d.to, out);
    if (&d == &m_toPc)
        m_holding = false;
}

bool RelayedSimLine::start(PlcSimulator &plc, int baudRate)
{
    m_relay = std::make_unique<SerialLineRelay>(baudRate);
    m_server = std::make_unique<SimPtyServer>(plc);
    m_server->setQuietResetMs(250);
    m_server->setRaisedPriority(true);
    return m_relay->start() && m_server->start(m_relay->plcEnd());
}

void RelayedSimLine::stop()
{
    if (m_server)
        m_server->stop();
    if (m_relay)
        m_relay->stop();
}
