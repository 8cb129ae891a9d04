#pragma once
// A serial line at a real speed between the link and the simulator: a relay in this process
// between two pseudo terminals, the link's and the PLC's, that hands on each byte one character
// time (10 bit times) after the one before it, in both directions, as a UART at that baud rate
// does. The PLC's answers (the bytes that follow a request) can be held back and split, as a PLC
// that is busy for a moment sends them.
//
//     RelayedSimLine line;                       // the relay and a SimPtyServer on its PLC end
//     line.start(plc, 9600);
//     setSerialDeviceMapping("COM1", line.pcEnd());
//     line.relay().setShaper([](int n) { return n % 50 == 49 ? Shape{25} : Shape{}; });

#include "SimServers.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class SerialLineRelay
{
public:
    // How one answer travels: held back `holdMs` before its first byte, and paused
    // `splitPauseMs` after its first `splitAt` bytes (0: not split).
    struct Shape
    {
        int holdMs = 0;
        int splitAt = 0;
        int splitPauseMs = 0;
    };

    explicit SerialLineRelay(int baudRate) : m_byteNs(10'000'000'000LL / baudRate) {}
    ~SerialLineRelay() { stop(); }

    // Makes the two pseudo terminals and starts handing bytes on; false when they cannot be had.
    bool start();
    void stop();
    // The devices of the two ends: the link opens the first, the PLC the second.
    QString pcEnd() const { return m_pcEnd; }
    QString plcEnd() const { return m_plcEnd; }

    // Gives the shape of answer n (0 for the first answer after the call); null: all plain.
    void setShaper(std::function<Shape(int)> shaper);
    // Answers begun since the last setShaper (or the start).
    int answers() const { return m_answers; }
    // True while an answer's first byte is held back.
    bool holding() const { return m_holding; }

private:
    struct Pending
    {
        char byte;
        qint64 dueNs;
    };
    struct Direction
    {
        int from = -1;   // a pseudo terminal's master
        int keep = -1;   // its slave, held open so the master never hangs up between opens
        int to = -1;
        std::deque<Pending> queue;
        qint64 lastDueNs = 0;
    };

    void serve();
    void take(Direction &d, bool answers, qint64 nowNs);
    void deliver(Direction &d, qint64 nowNs);

    const qint64 m_byteNs;
    QString m_pcEnd;
    QString m_plcEnd;
    Direction m_toPlc;
    Direction m_toPc;
    std::mutex m_shaperMutex;
    std::function<Shape(int)> m_shaper;
    std::atomic<int> m_answers{0};
    std::atomic<bool> m_holding{false};
    bool m_requestSinceAnswer = false;
    int m_answerBytes = 0;
    Shape m_shape;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The relay and a SimPtyServer on its PLC end.
class RelayedSimLine
{
public:
    ~RelayedSimLine() { stop(); }
    // False when socat or a device could not be set up.
    bool start(PlcSimulator &plc, int baudRate);
    void stop();
    // The device the link opens (map its COM name to it).
    QString pcEnd() const { return m_relay ? m_relay->pcEnd() : QString(); }
    SerialLineRelay &relay() { return *m_relay; }

private:
    std::unique_ptr<SerialLineRelay> m_relay;
    std::unique_ptr<SimPtyServer> m_server;
};
