#pragma once
// The simulator as the IDE's USB layer sees it: install it with installUsbBackend(&device).
// Keeps the device state the nine calls report (lock, open, pending answer); every write of an
// open device goes to the simulator and its answer waits for the next reads. A new write drops
// an answer that was not read. Knobs on the simulator: deviceTaken, failedConnects.

#include "PlcSimulator.h"
#include "link/KelVoidUsb.h"

#include <QMutex>

class SimUsbDevice : public UsbBackend
{
public:
    explicit SimUsbDevice(PlcSimulator &plc) : m_plc(plc) {}

    int init() override;
    int connect() override;
    int disconnect() override;
    int isConnected() override;
    bool isLocked() override;
    void setLock(bool lock) override;
    int readRaw(unsigned char *buffer, int length) override;
    int writeRaw(const unsigned char *data, int length) override;
    int clearOutBuffer() override;

    // Counts of the calls so far (tests of connect and reconnect).
    int connectCalls() const;
    int initCalls() const;
    bool lockHeld() const;

private:
    PlcSimulator &m_plc;
    mutable QMutex m_mutex;
    bool m_open = false;
    bool m_locked = false;
    QByteArray m_pending;
    int m_connectCalls = 0;
    int m_initCalls = 0;
};
