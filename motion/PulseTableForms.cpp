/*
 * Picks each record form from the globals. Outside a transfer, writers use the newest form and
 * readers follow the opened project's version. In a transfer, a firmware above a threshold takes
 * the newer form: firmware 0x1026 gets full segment coordinates but the short plane layout, and
 * project version 18 likewise reads lengths and full segments but short plane axes.
 */
#include "motion/PulseTableForms.h"

#include "common/PlcModels.h"
#include "link/LinkGlobals.h"

bool pulseTableLengthOnWrite()
{
    return !g_transferMode || g_plcFirmwareVersion > kFirmwareNoRecordLength;
}

bool pulseTableLengthOnRead()
{
    return g_transferMode ? g_plcFirmwareVersion > kFirmwareNoRecordLength
                                   : g_readProjectVersion > 9;
}

bool segmentFullFormOnWrite()
{
    return !g_transferMode || g_plcFirmwareVersion > kFirmwareShortCoordinates;
}

bool segmentFullFormOnRead()
{
    return g_transferMode ? g_plcFirmwareVersion > kFirmwareShortCoordinates
                                   : g_readProjectVersion >= 18;
}

bool planeFullLayoutOnWrite()
{
    return !g_transferMode || g_plcFirmwareVersion > kFirmwareShortPlaneAxes;
}

bool planeFullLayoutOnRead()
{
    return g_transferMode ? g_plcFirmwareVersion > kFirmwareShortPlaneAxes
                                   : g_readProjectVersion > 18;
}

CurrentFormReadScope::CurrentFormReadScope()
    : m_version(g_readProjectVersion), m_transfer(g_transferMode)
{
    // Setting the version written now makes every project-version gate choose the newest form
    // until the scope ends.
    g_readProjectVersion = g_fileVersion;
    g_transferMode = false;
}

CurrentFormReadScope::~CurrentFormReadScope()
{
    g_readProjectVersion = m_version;
    g_transferMode = m_transfer;
}
