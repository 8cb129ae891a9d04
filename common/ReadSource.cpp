/*
 * Definitions of the read-source flags, each starting cleared or zero.
 */
#include "common/ReadSource.h"

bool g_fileDialogRunning = false;
quint32 g_plcFirmwareVersion = 0;
bool g_transferMode = false;
