#pragma once
// The simulator served to another process or over a real device, each in a thread of its own:
//  - SimPtyServer: reads requests from a serial device (one end of a socat pty pair), cuts the
//    byte stream into frames and writes the answers back;
//  - SimUsbSocketServer: serves the calls of the USB layer's socket form (LADDER_USB_SOCKET)
//    on a Unix socket, one client at a time, through a SimUsbDevice.

#include "PlcSimulator.h"
#include "SimUsbDevice.h"

#include <QString>

#include <atomic>
#include <thread>

// Best effort: gives the calling thread a real-time round-robin priority, or else a lower nice
// value; nothing where the system refuses both. For the threads that stand in for hardware (a
// UART's pacing, a PLC's answers), which must not pause when a loaded machine runs other work.
void raiseThreadPriority();

class SimPtyServer
{
public:
    explicit SimPtyServer(PlcSimulator &plc) : m_plc(plc) {}
    ~SimPtyServer() { stop(); }
    // Opens `device` raw and starts serving; false when it cannot be opened.
    bool start(const QString &device);
    void stop();
    // A half request is dropped after this much silence on the line (20 ms by default; longer
    // behind a relay whose pacing a loaded machine may stall for a moment).
    void setQuietResetMs(int ms) { m_quietResetMs = ms; }
    // Serves in a thread of raised priority where the system allows it (see
    // raiseThreadPriority), as a PLC answers whatever load the PC is under.
    void setRaisedPriority(bool on) { m_raised = on; }

private:
    void serve();
    PlcSimulator &m_plc;
    int m_fd = -1;
    int m_quietResetMs = 20;
    bool m_raised = false;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class SimUsbSocketServer
{
public:
    explicit SimUsbSocketServer(PlcSimulator &plc) : m_device(plc) {}
    ~SimUsbSocketServer() { stop(); }
    // Listens on `path` (an old socket file there is replaced).
    bool start(const QString &path);
    void stop();
    SimUsbDevice &device() { return m_device; }

private:
    void serve();
    bool serveClient(int fd);
    SimUsbDevice m_device;
    int m_listen = -1;
    QByteArray m_path;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
