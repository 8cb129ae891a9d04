// The PLC end of a pty pair served by a scripted peer on a thread of its own: bytes are
// gathered until `frameEnd` finds a whole frame at the start of what arrived (or the line
// has gone quiet after some bytes), the peer's answer is written back. The peer runs under
// `mutex`; tests take it to set or read the peer's memory.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

class SerialPeer {
public:
    // Length of the whole frame at the start of `pending`, 0 while it is incomplete.
    using FrameEnd = std::function<int(const QByteArray& pending)>;
    using Respond = std::function<std::optional<QByteArray>(const QByteArray& frame)>;

    ~SerialPeer() { stop(); }

    bool start(const QString& path, FrameEnd end, Respond respond)
    {
        fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        if (fd < 0 || tcgetattr(fd, &t) != 0)
            return false;
        cfmakeraw(&t);
        tcsetattr(fd, TCSANOW, &t);
        frameEnd = std::move(end);
        respondTo = std::move(respond);
        thread = std::thread([this] { run(); });
        return true;
    }

    void stop()
    {
        running = false;
        if (thread.joinable())
            thread.join();
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    QMutex mutex;

private:
    void run()
    {
        QByteArray pending;
        while (running) {
            pollfd p{fd, POLLIN, 0};
            const int ready = poll(&p, 1, pending.isEmpty() ? 20 : 100);
            if (ready > 0) {
                char buffer[512];
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n > 0)
                    pending.append(buffer, int(n));
            } else if (!pending.isEmpty()) {
                serve(pending, int(pending.size()));   // quiet: what came is the frame
            }
            for (int n = 0; !pending.isEmpty() && (n = end(pending)) > 0;)
                serve(pending, n);
        }
    }

    int end(const QByteArray& pending)
    {
        QMutexLocker lock(&mutex);
        return frameEnd(pending);
    }

    void serve(QByteArray& pending, int n)
    {
        const QByteArray frame = pending.left(n);
        pending.remove(0, n);
        std::optional<QByteArray> reply;
        {
            QMutexLocker lock(&mutex);
            reply = respondTo(frame);
        }
        for (qsizetype done = 0; reply && done < reply->size();) {
            const ssize_t w = ::write(fd, reply->constData() + done, size_t(reply->size() - done));
            if (w > 0)
                done += w;
            else
                poll(nullptr, 0, 1);
        }
    }

    int fd = -1;
    std::atomic<bool> running{true};
    FrameEnd frameEnd;
    Respond respondTo;
    std::thread thread;
};
