#pragma once
// Program-wide state of the PLC link that readers of uploaded parts consult.

#include <QtGlobal>

// Set while the upload or the download dialog runs; the readers of uploaded parts then gate
// their older forms on the PLC's firmware version instead of the project version.
extern bool g_transferDialogRunning;

// PLC firmware version as the link's identification probe reports it (0 until it answered);
// compared unsigned with values such as 0x570, 0x900, 0x990 and 0x1100.
extern quint32 g_plcFirmwareVersion;
