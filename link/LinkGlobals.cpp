/*
 * Defines the link globals with their program-start values and gives locked access to the serial
 * settings record and the PLC firmware version. resetLinkGlobals puts every value back under that
 * same lock.
 */
#include "link/LinkGlobals.h"

#include <QString>

quint16 g_linkType = LINK_USB;
SerialSettings g_serialSettings;
bool g_serialAutoDetect = false;
QMutex g_linkSettingsLock;

SerialSettings serialSettings()
{
    QMutexLocker lock(&g_linkSettingsLock);
    // Returns a copy taken under the lock, so a reader never sees a record that the link thread
    // has only half written.
    return g_serialSettings;
}

void setSerialSettings(const SerialSettings &settings)
{
    QMutexLocker lock(&g_linkSettingsLock);
    g_serialSettings = settings;
}

quint32 plcFirmwareVersion()
{
    QMutexLocker lock(&g_linkSettingsLock);
    return g_plcFirmwareVersion;
}

void setPlcFirmwareVersion(quint32 version)
{
    QMutexLocker lock(&g_linkSettingsLock);
    g_plcFirmwareVersion = version;
}

void resetLinkGlobals()
{
    QMutexLocker lock(&g_linkSettingsLock);
    g_linkType = LINK_USB;
    g_serialSettings = SerialSettings();
    g_serialAutoDetect = false;
    g_plcFirmwareVersion = 0;
    g_transferMode = false;
}

// A portIndex of 0 gives "COM1" and a portIndex of 4 gives "COM5".
QString serialPortName(int portIndex) { return QStringLiteral("COM%1").arg(portIndex + 1); }
