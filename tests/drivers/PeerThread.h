// Fake PLCs on real transports for the library suites: a FINS/TCP server on a loopback
// port and a MEWTOCOL-COM station on one end of a socat pty pair. Each serves its fake
// PLC in a thread of its own; the suite reaches the fake's memory only through
// withPlc(), which holds the lock the serving thread answers under.
#pragma once

#include "FakeFinsPlc.h"
#include "FakeMewtocolPlc.h"

#include <QString>

#include <atomic>
#include <mutex>
#include <optional>
#include <thread>

class FinsTcpPeer {
public:
    FinsTcpPeer() = default;
    ~FinsTcpPeer();
    FinsTcpPeer(const FinsTcpPeer&) = delete;
    FinsTcpPeer& operator=(const FinsTcpPeer&) = delete;

    // Listens on 127.0.0.1 (an ephemeral port) and connects the client end to it.
    bool start(QString* error);
    // The client's turn: sends a frame and reads one FINS/TCP frame back (bounded wait).
    std::optional<QByteArray> exchange(const QByteArray& frame);
    quint16 port() const { return boundPort; }

    template <class F>
    auto withPlc(F f)
    {
        std::lock_guard<std::mutex> lock(plcMutex);
        return f(plc);
    }

private:
    void serve();

    FakeFinsPlc plc;
    std::mutex plcMutex;
    std::thread server;
    int listenFd = -1;
    int peerFd = -1;
    int clientFd = -1;
    quint16 boundPort = 0;
};

class MewtocolPtyPeer {
public:
    MewtocolPtyPeer() = default;
    ~MewtocolPtyPeer();
    MewtocolPtyPeer(const MewtocolPtyPeer&) = delete;
    MewtocolPtyPeer& operator=(const MewtocolPtyPeer&) = delete;

    // Serves the PLC end of a pty pair (opened raw) until destroyed.
    bool start(const QString& plcEnd, QString* error);

    template <class F>
    auto withPlc(F f)
    {
        std::lock_guard<std::mutex> lock(plcMutex);
        return f(plc);
    }

private:
    void serve();

    FakeMewtocolPlc plc;
    std::mutex plcMutex;
    std::thread server;
    std::atomic<bool> stopping{false};
    int fd = -1;
};
