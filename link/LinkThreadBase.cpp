/*
 * Implements the base's password wiping and its stop-and-wait. It also holds the lookups into the
 * UpDownComm tables that turn a command or part code into a frame lead byte, an error text or a
 * firmware check.
 */
#include "link/LinkThreadBase.h"

#include "common/Clock.h"
#include "link/LinkGlobals.h"
#include "link/PlcFrames.h"
#include "link/UpDownComm.h"

void LinkThreadBase::clearPassword()
{
    // Overwrites the bytes with zeros before dropping them, so the password is not left in the
    // buffer's memory.
    m_password.fill('\0');
    m_password.clear();
}

void LinkThreadBase::stopAndWait()
{
    if (!isRunning())
        return;
    requestStop();
    wait();
}

quint8 LinkThreadBase::passwordLead(int command)
{
    switch (command) {
    case 9: return PlcLink::UploadPasswordLead;
    case 10: return PlcLink::DownloadPasswordLead;
    // Any command other than 9 or 10 gets the monitoring lead byte.
    default: return PlcLink::MonitorPasswordLead;
    }
}

QString LinkThreadBase::partErrorText(quint8 code, int result)
{
    return UpDownComm::partNames.value(code) + UpDownComm::downloadErrors.value(quint8(result));
}

bool LinkThreadBase::partNeedsNewerFirmware(quint8 code)
{
    // A part with no table entry needs version 0, so it never reports needing newer firmware.
    return UpDownComm::partMinFirmware.value(code, 0) > plcFirmwareVersion();
}

void LinkThreadBase::storeUploadedPart(quint8 code, const QByteArray &data)
{
    // The bound covers both vectors, so a code without a matching block is skipped.
    for (int i = 0; i < m_uploadList->codes.size() && i < m_uploadList->blocks.size(); ++i) {
        if (m_uploadList->codes[i] == code)
            m_uploadList->blocks[i] = data;
    }
}
