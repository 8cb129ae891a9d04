/*
 * Implements the USB-backend calls over the simulator. Open state, lock flag, call counts and one
 * pending answer are kept under a mutex. A write clears the pending answer, hands the request to
 * the simulator, then stores the answer. Reads drain that answer from the front, and disconnect or
 * clearOutBuffer drop it. Connect uses up the simulator's failedConnects count before it opens.
 */
#include "SimUsbDevice.h"

#include <cstring>

int SimUsbDevice::init()
{
    QMutexLocker lock(&m_mutex);
    ++m_initCalls;
    return 1;
}

int SimUsbDevice::connect()
{
    QMutexLocker lock(&m_mutex);
    ++m_connectCalls;
    // Each refused connect uses up one: with failedConnects at 2, the first two calls return 0 and
    // the third opens.
    if (m_plc.failedConnects > 0) {
        --m_plc.failedConnects;
        return 0;
    }
    m_open = true;
    return 1;
}

int SimUsbDevice::disconnect()
{
    QMutexLocker lock(&m_mutex);
    m_open = false;
    m_pending.clear();
    return 1;
}

int SimUsbDevice::isConnected()
{
    QMutexLocker lock(&m_mutex);
    return m_open ? 1 : 0;
}

bool SimUsbDevice::isLocked()
{
    QMutexLocker lock(&m_mutex);
    // The simulator's deviceTaken reports locked whatever setLock stored; lockHeld reports only
    // the stored flag.
    return m_plc.deviceTaken || m_locked;
}

void SimUsbDevice::setLock(bool lock)
{
    QMutexLocker locker(&m_mutex);
    m_locked = lock;
}

int SimUsbDevice::readRaw(unsigned char *buffer, int length)
{
    QMutexLocker lock(&m_mutex);
    // With 10 bytes pending and length 4, four are copied and six wait for the next read.
    const int n = qMin(length, int(m_pending.size()));
    if (n <= 0)
        return 0;
    std::memcpy(buffer, m_pending.constData(), size_t(n));
    m_pending.remove(0, n);
    return n;
}

int SimUsbDevice::writeRaw(const unsigned char *data, int length)
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_open || length <= 0)
            return 0;
        m_pending.clear();
    }
    // The mutex is not held while the simulator answers, so the other calls can run meanwhile.
    const QByteArray answer =
        m_plc.handle(QByteArray(reinterpret_cast<const char *>(data), length), PlcSimulator::Transport::Usb);
    QMutexLocker lock(&m_mutex);
    m_pending = answer;
    return length;
}

int SimUsbDevice::clearOutBuffer()
{
    QMutexLocker lock(&m_mutex);
    m_pending.clear();
    return 1;
}

int SimUsbDevice::connectCalls() const
{
    QMutexLocker lock(&m_mutex);
    return m_connectCalls;
}

int SimUsbDevice::initCalls() const
{
    QMutexLocker lock(&m_mutex);
    return m_initCalls;
}

bool SimUsbDevice::lockHeld() const
{
    QMutexLocker lock(&m_mutex);
    return m_locked;
}
