/*
 * Routes the nine KelVoidUsb calls to one process-wide UsbBackend: an installed one if set,
 * otherwise a default chosen once from the environment. With a socket path set, each call becomes
 * one request and one answer on a Unix stream socket. A mutex serializes these, so calls from
 * several threads never interleave. Without a path, a backend that answers 0 to everything means
 * no device. A socket call that fails reconnects and tries once more, and returns 0 whenever no
 * answer arrives.
 */
#include "link/KelVoidUsb.h"

#include <QMutex>
#include <QtEndian>

#include <atomic>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

UsbBackend::~UsbBackend() = default;

namespace {

// No USB device on this machine: nothing connects and nothing arrives.
class NoDeviceBackend : public UsbBackend
{
public:
    // Every call answers 0 or false, so isConnected reports closed and writeRaw reports that the
    // device took nothing.
    int init() override { return 0; }
    int connect() override { return 0; }
    int disconnect() override { return 0; }
    int isConnected() override { return 0; }
    bool isLocked() override { return false; }
    void setLock(bool) override {}
    int readRaw(unsigned char *, int) override { return 0; }
    int writeRaw(const unsigned char *, int) override { return 0; }
    int clearOutBuffer() override { return 0; }
};

// Forwards every call to the device served on a Unix socket. A socket that cannot be reached
// behaves as no device.
class SocketBackend : public UsbBackend
{
public:
    // m_fd starts at -1; the socket opens on the first call, not here.
    explicit SocketBackend(QByteArray path) : m_path(std::move(path)) {}
    ~SocketBackend() override { closeSocket(); }

    int init() override { return call(UsbSocketCall::Init); }
    int connect() override { return call(UsbSocketCall::Connect); }
    int disconnect() override { return call(UsbSocketCall::Disconnect); }
    int isConnected() override { return call(UsbSocketCall::IsConnected); }
    bool isLocked() override { return call(UsbSocketCall::IsLock) != 0; }
    // Sends one byte, 1 to lock and 0 to unlock; the result is dropped.
    void setLock(bool lock) override { call(UsbSocketCall::SetLock, QByteArray(1, char(lock))); }
    int readRaw(unsigned char *buffer, int length) override
    {
        if (length <= 0)
            return 0;
        // Asks for at most length bytes, as a 4-byte little-endian count.
        QByteArray want(4, '\0');
        qToLittleEndian<quint32>(quint32(length), want.data());
        QByteArray got;
        const int r = call(UsbSocketCall::ReadRaw, want, &got);
        // Copies no more than the result, the body received and the buffer allow. Asked for 64, a
        // result of 70 with a 40-byte body copies 40; a negative result copies nothing and returns
        // 0.
        const int n = qMin(qMin(r, int(got.size())), length);
        if (n > 0)
            std::memcpy(buffer, got.constData(), size_t(n));
        return qMax(n, 0);
    }
    int writeRaw(const unsigned char *data, int length) override
    {
        if (length <= 0)
            return 0;
        return call(UsbSocketCall::WriteRaw, QByteArray(reinterpret_cast<const char *>(data), length));
    }
    int clearOutBuffer() override { return call(UsbSocketCall::ClearOutBuffer); }

private:
    int call(quint8 op, const QByteArray &payload = {}, QByteArray *reply = nullptr)
    {
        QMutexLocker lock(&m_mutex);
        // Two attempts: a failed send or receive closes the socket, and the next attempt opens a
        // new one.
        for (int attempt = 0; attempt < 2; ++attempt) {
            // When no socket can be opened, the call returns 0 at once.
            if (m_fd < 0 && !openSocket())
                return 0;
            QByteArray msg(5, '\0');
            msg[0] = char(op);
            // Request header: the call byte, then the payload length as little-endian in bytes 1
            // to 4.
            qToLittleEndian<quint32>(quint32(payload.size()), msg.data() + 1);
            msg += payload;
            char head[8];
            if (sendAll(msg) && receiveAll(head, 8)) {
                const qint32 result = qFromLittleEndian<qint32>(head);
                const quint32 length = qFromLittleEndian<quint32>(head + 4);
                // A body announced as over 1 MiB counts as a failure: nothing is read, and the
                // connection is dropped and the call retried.
                if (length <= (1u << 20)) {
                    QByteArray body(int(length), '\0');
                    if (receiveAll(body.data(), int(length))) {
                        if (reply)
                            *reply = body;
                        return result;
                    }
                }
            }
            closeSocket(); // a lost peer: try once on a new connection
        }
        return 0;
    }

    bool openSocket()
    {
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        // addr is zeroed, so a path shorter than sun_path stays NUL-terminated; a path that would
        // fill it is refused.
        if (m_path.isEmpty() || size_t(m_path.size()) >= sizeof addr.sun_path)
            return false;
        std::memcpy(addr.sun_path, m_path.constData(), size_t(m_path.size()));
        // SOCK_CLOEXEC keeps the socket from being inherited by programs this process executes.
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0)
            return false;
        if (::connect(m_fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) != 0) {
            closeSocket();
            return false;
        }
        return true;
    }

    void closeSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    bool sendAll(const QByteArray &data)
    {
        int done = 0;
        while (done < data.size()) {
            // send may write less than asked, hence the loop; MSG_NOSIGNAL makes a closed peer
            // return an error instead of raising SIGPIPE.
            const ssize_t n = ::send(m_fd, data.constData() + done, size_t(data.size() - done), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += int(n);
        }
        return true;
    }

    bool receiveAll(char *out, int length)
    {
        int done = 0;
        while (done < length) {
            const ssize_t n = ::recv(m_fd, out + done, size_t(length - done), 0);
            // 0 means the peer closed; both that and an error fail the whole receive.
            if (n <= 0)
                return false;
            done += int(n);
        }
        return true;
    }

    QByteArray m_path;
    QMutex m_mutex;
    int m_fd = -1;
};

// Null means none is installed. The release store and the acquire load make an installed backend's
// construction visible to the thread that loads it.
std::atomic<UsbBackend *> g_usbBackend{nullptr};

UsbBackend &defaultBackend()
{
    // Built once, on the first call that finds no installed backend, and never deleted; the
    // environment is read at that moment only.
    static UsbBackend *backend = [] () -> UsbBackend * {
        const QByteArray path = qgetenv(kUsbSocketVariable);
        if (!path.isEmpty())
            return new SocketBackend(path);
        return new NoDeviceBackend;
    }();
    return *backend;
}

} // namespace

void installUsbBackend(UsbBackend *backend)
{
    g_usbBackend.store(backend, std::memory_order_release);
}

UsbBackend &usbBackend()
{
    UsbBackend *b = g_usbBackend.load(std::memory_order_acquire);
    return b ? *b : defaultBackend();
}

int KelVoidUsb_init() { return usbBackend().init(); }
int KelVoidUsb_connect() { return usbBackend().connect(); }
int KelVoidUsb_disconnect() { return usbBackend().disconnect(); }
int KelVoidUsb_isconnected() { return usbBackend().isConnected(); }
bool KelVoidUsb_IsLock() { return usbBackend().isLocked(); }
void KelVoidUsb_setLock(bool lock) { usbBackend().setLock(lock); }
int KelVoidUsb_readRaw(unsigned char *buffer, int length) { return usbBackend().readRaw(buffer, length); }
int KelVoidUsb_writeRaw(const unsigned char *data, int length) { return usbBackend().writeRaw(data, length); }
int KelVoidUsb_clear_outbuffer() { return usbBackend().clearOutBuffer(); }

// The init result is discarded.
void initUsbDevice() { KelVoidUsb_init(); }
