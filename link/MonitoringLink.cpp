/*
 * The serial link is checked first, so when both links are busy, its state is returned.
 */
#include "link/MonitoringLink.h"

#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"

LinkSharedState *monitoringLink()
{
    if (QSerialPortThread::linkBusy())
        return &QSerialPortThread::sharedState();
    if (QUSBThread::linkBusy())
        return &QUSBThread::sharedState();
    return nullptr;
}
