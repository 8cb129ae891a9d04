#include "link/LinkGlobals.h"

bool g_transferDialogRunning = false;
quint32 g_plcFirmwareVersion = 0;
