/*
 * Runs fake PLCs behind real descriptors. FinsTcpPeer connects a client socket to a loopback
 * listener and serves FINS/TCP frames from the accepted end on its own thread, while
 * MewtocolPtyPeer serves CR-terminated frames on an opened pty. Both threads call the fake's
 * respond only under plcMutex and do their I/O outside it. The FINS server ends when the client
 * end is shut down; the pty server ends when stopping is set.
 */
#include "PeerThread.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString lastError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(strerror(errno)));
}

bool writeAll(int fd, const QByteArray& data)
{
    for (qsizetype done = 0; done < data.size();) {
        // MSG_NOSIGNAL turns a send to a closed peer into an error instead of SIGPIPE; interrupted
        // sends are retried.
        const ssize_t n = ::send(fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
        if (n <= 0 && errno != EINTR)
            return false;
        if (n > 0)
            done += n;
    }
    return true;
}

// Reads exactly n bytes, waiting at most timeoutMs for each piece; false on end or time-out.
bool readExactly(int fd, int n, QByteArray* out, int timeoutMs)
{
    while (n > 0) {
        pollfd p{fd, POLLIN, 0};
        // A timeout of -1 waits without limit, as the server thread does.
        if (poll(&p, 1, timeoutMs) <= 0)
            return false;
        char buffer[4096];
        const ssize_t got = ::recv(fd, buffer, size_t(qMin(n, int(sizeof buffer))), 0);
        if (got <= 0)
            return false;
        out->append(buffer, int(got));
        n -= int(got);
    }
    return true;
}

// One FINS/TCP frame: the 8 bytes up to the length field, then that many bytes.
std::optional<QByteArray> readFinsFrame(int fd, int timeoutMs)
{
    QByteArray f;
    if (!readExactly(fd, 8, &f, timeoutMs))
        return std::nullopt;
    const int length = int(FakeFinsPlc::big(f, 4, 4));
    // The length is bounded before the body is read, so a garbled header cannot make it wait for a
    // huge body.
    if (length < 0 || length > 65536 || !readExactly(fd, length, &f, timeoutMs))
        return std::nullopt;
    return f;
}

} // namespace

FinsTcpPeer::~FinsTcpPeer()
{
    // Shutting down the client end makes the server's unbounded read of peerFd see end of stream,
    // so serve returns and join cannot hang.
    if (clientFd >= 0)
        ::shutdown(clientFd, SHUT_RDWR);
    if (server.joinable())
        server.join();
    for (int fd : {clientFd, peerFd, listenFd}) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool FinsTcpPeer::start(QString* error)
{
    listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    // Port zero in the value-initialized address lets the kernel pick a free port; getsockname
    // writes it back into a, which connect then uses.
    if (listenFd < 0 || ::bind(listenFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0
        || ::listen(listenFd, 1) != 0 || ::getsockname(listenFd, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
        *error = lastError("listen");
        return false;
    }
    boundPort = ntohs(a.sin_port);
    clientFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (clientFd < 0 || ::connect(clientFd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        *error = lastError("connect");
        return false;
    }
    // The connect completes through the listen backlog, so accepting afterwards on the same thread
    // does not block. Descriptors opened before a failure are closed by the destructor.
    peerFd = ::accept(listenFd, nullptr, nullptr);
    if (peerFd < 0) {
        *error = lastError("accept");
        return false;
    }
    server = std::thread([this] { serve(); });
    return true;
}

void FinsTcpPeer::serve()
{
    for (;;) {
        const std::optional<QByteArray> request = readFinsFrame(peerFd, -1);
        if (!request)
            return;     // the client closed its end
        std::optional<QByteArray> reply;
        {
            std::lock_guard<std::mutex> lock(plcMutex);
            // A nullopt reply sends nothing, which leaves the client's exchange to time out.
            reply = plc.respond(*request);
        }
        if (reply && !writeAll(peerFd, *reply))
            return;
    }
}

std::optional<QByteArray> FinsTcpPeer::exchange(const QByteArray& frame)
{
    if (!writeAll(clientFd, frame))
        return std::nullopt;
    // Each piece of the reply is waited for up to 5000 ms.
    return readFinsFrame(clientFd, 5000);
}

MewtocolPtyPeer::~MewtocolPtyPeer()
{
    // The server polls in 50 ms steps and checks this flag each time, so join returns soon after.
    stopping = true;
    if (server.joinable())
        server.join();
    if (fd >= 0)
        ::close(fd);
}

bool MewtocolPtyPeer::start(const QString& plcEnd, QString* error)
{
    fd = ::open(plcEnd.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios t{};
    if (fd < 0 || tcgetattr(fd, &t) != 0) {
        *error = lastError("open");
        return false;
    }
    cfmakeraw(&t);
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        *error = lastError("tcsetattr");
        return false;
    }
    server = std::thread([this] { serve(); });
    return true;
}

// Collects bytes up to each CR and answers the frame they make.
void MewtocolPtyPeer::serve()
{
    QByteArray pending;
    while (!stopping) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buffer[512];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        pending.append(buffer, int(n));
        // One read may hold several frames; each is answered in order, and a trailing partial
        // frame stays in pending.
        for (qsizetype cr = pending.indexOf('\r'); cr >= 0; cr = pending.indexOf('\r')) {
            const QByteArray request = pending.left(cr + 1);
            pending.remove(0, cr + 1);
            std::optional<QByteArray> reply;
            {
                std::lock_guard<std::mutex> lock(plcMutex);
                reply = plc.respond(request);
            }
            for (qsizetype done = 0; reply && done < reply->size();) {
                // The descriptor is non-blocking, so a full buffer is retried after 1 ms; any
                // other error drops the rest of this reply.
                const ssize_t w = ::write(fd, reply->constData() + done, size_t(reply->size() - done));
                if (w > 0)
                    done += w;
                else if (errno != EAGAIN && errno != EINTR)
                    break;
                else
                    poll(nullptr, 0, 1);
            }
        }
    }
}
