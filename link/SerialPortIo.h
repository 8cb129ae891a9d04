#pragma once
// The serial port as the serial link thread uses it: open by COM name, set up, write, read
// what has arrived, close. The default form opens the device the COM name maps to with
// QtSerialPort; tests may install a factory that makes ports of their own (the PLC simulator
// offers one in process).
//
// COM names map to devices: "COM<n+1>" is /dev/ttyS<n> unless a mapping names another device.
// Mappings come from setSerialDeviceMapping() and from the environment variable
// LADDER_SERIAL_MAP ("COM1=/dev/ttyUSB0;COM3=/tmp/pty"; "*=" maps every other name to no
// device, "*=/dev/x" to that device). A name mapped to nothing has no device: opening fails.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class SerialPortIo
{
public:
    enum Parity { NoParity, EvenParity, OddParity };

    virtual ~SerialPortIo();
    virtual bool open() = 0;
    virtual bool isOpen() const = 0;
    virtual void close() = 0;
    // 8 data bits always. `timeoutMs` is the read time-out of the link's answer waits.
    virtual bool configure(qint32 baudRate, Parity parity, int stopBits, int timeoutMs) = 0;
    virtual qint64 write(const QByteArray &bytes) = 0;
    // Whatever has arrived since the last read (nothing: empty).
    virtual QByteArray readAvailable() = 0;
    // Whatever has arrived; when nothing has, waits up to `waitMs` for the first bytes. The
    // default reads, sleeps `waitMs` through the clock and reads again.
    virtual QByteArray read(int waitMs);
};

using SerialPortFactory = std::function<std::unique_ptr<SerialPortIo>(const QString &portName)>;

// Installs a factory for every port opened from now on; an empty one restores QtSerialPort.
void installSerialPortFactory(SerialPortFactory factory);
std::unique_ptr<SerialPortIo> createSerialPort(const QString &portName);

constexpr const char *kSerialMapVariable = "LADDER_SERIAL_MAP";
// Maps a COM name to a device path (an empty path: no device).
void setSerialDeviceMapping(const QString &portName, const QString &devicePath);
void clearSerialDeviceMappings();
// The device a COM name opens; empty when it has none.
QString serialDevicePath(const QString &portName);
