#pragma once
// The simulator behind a serial port in process: install with
//     installSerialPortFactory(SimSerialPort::factory(plc, "COM1"));
// Ports of the named COM name reach the simulator (each write is one request frame, the answer
// is there for the next read); other names fail to open, like a port without a device.
// The last settings a port was given are kept on the simulator's side for tests.

#include "PlcSimulator.h"
#include "link/SerialPortIo.h"

#include <QMutex>

struct SimSerialLine
{
    mutable QMutex mutex;
    qint32 baudRate = 0;
    int parity = -1;
    int stopBits = 0;
    int opens = 0;
    bool open = false;
    // Answers only while the port is set up like this (baud, parity index, stop bits); 0 baud
    // answers at any setting. Lets a test place the PLC on one of the 36 combinations.
    qint32 plcBaudRate = 0;
    int plcParity = 0;
    int plcStopBits = 1;
};

class SimSerialPort : public SerialPortIo
{
public:
    SimSerialPort(PlcSimulator &plc, SimSerialLine &line) : m_plc(plc), m_line(line) {}

    bool open() override;
    bool isOpen() const override;
    void close() override;
    bool configure(qint32 baudRate, Parity parity, int stopBits, int timeoutMs) override;
    qint64 write(const QByteArray &bytes) override;
    QByteArray readAvailable() override;

    // A factory for installSerialPortFactory(): `portName` reaches `plc` through `line`.
    static SerialPortFactory factory(PlcSimulator &plc, SimSerialLine &line,
                                     const QString &portName = QStringLiteral("COM1"));

private:
    PlcSimulator &m_plc;
    SimSerialLine &m_line;
    bool m_open = false;
    QByteArray m_rx;
};
