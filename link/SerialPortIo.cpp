/*
 * Provides the serial port behind the link thread: a port built on QtSerialPort, a replaceable
 * factory, and the rules that turn a COM name into a device path. One mutex guards both the
 * installed factory and the in-process mappings. createSerialPort picks the factory, and the
 * default port resolves its device once, when it is built, through serialDevicePath.
 */
#include "link/SerialPortIo.h"

#include <QMap>
#include <QMutex>
#include <QRegularExpression>
#include <QSerialPort>

#include "common/Clock.h"

SerialPortIo::~SerialPortIo() = default;

QByteArray SerialPortIo::read(int waitMs)
{
    // One immediate read; the sleep and second read happen only when that read was empty and a
    // wait was asked for, so a zero wait never sleeps.
    QByteArray got = readAvailable();
    if (got.isEmpty() && waitMs > 0) {
        clockSleep(waitMs);
        got = readAvailable();
    }
    return got;
}

namespace {

QMutex g_mapMutex;
QMap<QString, QString> g_mappings;      // set in process
SerialPortFactory g_factory;

// Looks `portName` up in "NAME=device;NAME=device" (the key "*" matches every name).
bool lookUp(const QString &table, const QString &portName, QString *device)
{
    QString wildcard;
    bool haveWildcard = false;
    // An exact name wins wherever it stands; the last "*" entry is kept only as a fallback, and
    // entries without "=" are skipped. For "*=/dev/a;COM1=/dev/b", com1 gives /dev/b and COM2
    // gives /dev/a.
    for (const QString &entry : table.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = entry.left(eq).trimmed();
        const QString value = entry.mid(eq + 1).trimmed();
        if (key.compare(portName, Qt::CaseInsensitive) == 0) {
            *device = value;
            return true;
        }
        if (key == QLatin1String("*")) {
            wildcard = value;
            haveWildcard = true;
        }
    }
    if (haveWildcard)
        *device = wildcard;
    return haveWildcard;
}

class QtSerialPortIo : public SerialPortIo
{
public:
    // The device is resolved once here, so mappings changed afterwards do not affect this port.
    explicit QtSerialPortIo(const QString &portName) : m_device(serialDevicePath(portName)) {}

    bool open() override
    {
        // A name mapped to nothing, or one not of the COMn form, makes open fail without touching
        // the port.
        if (m_device.isEmpty())
            return false;
        m_port.setPortName(m_device);
        m_port.setDataBits(QSerialPort::Data8);
        m_port.setFlowControl(QSerialPort::NoFlowControl);
        return m_port.open(QIODevice::ReadWrite);
    }
    bool isOpen() const override { return m_port.isOpen(); }
    void close() override { m_port.close(); }
    bool configure(qint32 baudRate, Parity parity, int stopBits, int) override
    {
        static const QSerialPort::Parity parities[3] = {QSerialPort::NoParity, QSerialPort::EvenParity,
                                                        QSerialPort::OddParity};
        // Each setter runs even after an earlier one failed, and the result is false if any of
        // them failed. Any stop-bit count other than 2 means one stop bit.
        bool ok = m_port.setBaudRate(baudRate);
        ok = m_port.setDataBits(QSerialPort::Data8) && ok;
        ok = m_port.setParity(parities[parity]) && ok;
        ok = m_port.setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) && ok;
        return ok;
    }
    qint64 write(const QByteArray &bytes) override
    {
        const qint64 n = m_port.write(bytes);
        // No event loop runs in the thread, so the write is pushed out here, waiting up to 100 ms.
        m_port.waitForBytesWritten(100);
        return n;
    }
    QByteArray readAvailable() override { return read(0); }
    // The thread has no event loop: waitForReadyRead takes in what the driver holds, and waits
    // on the device itself when nothing is there yet.
    QByteArray read(int waitMs) override
    {
        if (!m_port.isOpen())
            return {};
        if (!m_port.waitForReadyRead(0) && waitMs > 0 && m_port.bytesAvailable() == 0)
            m_port.waitForReadyRead(waitMs);
        return m_port.readAll();
    }

private:
    QString m_device;
    QSerialPort m_port;
};

} // namespace

void installSerialPortFactory(SerialPortFactory factory)
{
    QMutexLocker lock(&g_mapMutex);
    g_factory = std::move(factory);
}

std::unique_ptr<SerialPortIo> createSerialPort(const QString &portName)
{
    SerialPortFactory factory;
    {
        QMutexLocker lock(&g_mapMutex);
        // The factory is copied under the lock and called outside it, so a factory may itself set
        // mappings without locking the mutex a second time.
        factory = g_factory;
    }
    if (factory)
        return factory(portName);
    return std::make_unique<QtSerialPortIo>(portName);
}

void setSerialDeviceMapping(const QString &portName, const QString &devicePath)
{
    QMutexLocker lock(&g_mapMutex);
    // Keys are stored upper-case and looked up upper-case, so mappings ignore case.
    g_mappings.insert(portName.toUpper(), devicePath);
}

void clearSerialDeviceMappings()
{
    QMutexLocker lock(&g_mapMutex);
    g_mappings.clear();
}

QString serialDevicePath(const QString &portName)
{
    {
        QMutexLocker lock(&g_mapMutex);
        const auto it = g_mappings.constFind(portName.toUpper());
        if (it != g_mappings.constEnd())
            return it.value();
    }
    QString device;
    // The order is in-process mappings first, then the environment table, then the COMn default.
    if (lookUp(QString::fromLocal8Bit(qgetenv(kSerialMapVariable)), portName, &device))
        return device;
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = com.match(portName);
    if (!m.hasMatch())
        return {};
    // COM3 gives /dev/ttyS2; COM0 or a name with a leading zero does not match the pattern and
    // gives an empty path.
    return QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1);
}
