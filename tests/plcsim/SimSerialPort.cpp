/*
 * Connects the serial link code to a PlcSimulator in the same process. The factory gives ports of
 * one name a SimSerialPort and every other name a port that cannot open. Each write goes whole to
 * handle() as one request, and the answer waits in a buffer for the next read. Open, close and
 * configure record their state in the shared SimSerialLine under its mutex.
 */
#include "SimSerialPort.h"

#include <utility>

namespace {
// A port that has no device behind it.
class NoDevicePort : public SerialPortIo
{
public:
    bool open() override { return false; }
    bool isOpen() const override { return false; }
    void close() override {}
    bool configure(qint32, Parity, int, int) override { return false; }
    qint64 write(const QByteArray &) override { return -1; }
    QByteArray readAvailable() override { return {}; }
};
} // namespace

bool SimSerialPort::open()
{
    QMutexLocker lock(&m_line.mutex);
    m_open = true;
    m_line.open = true;
    ++m_line.opens;
    return true;
}

bool SimSerialPort::isOpen() const { return m_open; }

void SimSerialPort::close()
{
    QMutexLocker lock(&m_line.mutex);
    m_open = false;
    m_line.open = false;
}

bool SimSerialPort::configure(qint32 baudRate, Parity parity, int stopBits, int)
{
    QMutexLocker lock(&m_line.mutex);
    m_line.baudRate = baudRate;
    m_line.parity = int(parity);
    m_line.stopBits = stopBits;
    return true;
}

qint64 SimSerialPort::write(const QByteArray &bytes)
{
    if (!m_open)
        return -1;
    {
        QMutexLocker lock(&m_line.mutex);
        // When plcBaudRate is non-zero, a write made at any other baud, parity or stop-bit setting
        // counts as fully written but gets no answer, so the link times out.
        if (m_line.plcBaudRate != 0
            && (m_line.baudRate != m_line.plcBaudRate || m_line.parity != m_line.plcParity
                || m_line.stopBits != m_line.plcStopBits))
            return bytes.size(); // a PLC set up otherwise hears noise and keeps quiet
    }
    m_rx += m_plc.handle(bytes, PlcSimulator::Transport::Serial);
    return bytes.size();
}

QByteArray SimSerialPort::readAvailable() { return std::exchange(m_rx, {}); }

SerialPortFactory SimSerialPort::factory(PlcSimulator &plc, SimSerialLine &line, const QString &portName)
{
    return [&plc, &line, portName](const QString &name) -> std::unique_ptr<SerialPortIo> {
        // Case is ignored, so "com1" reaches the simulator as well.
        if (name.compare(portName, Qt::CaseInsensitive) != 0)
            return std::make_unique<NoDevicePort>();
        return std::make_unique<SimSerialPort>(plc, line);
    };
}
