#pragma once
// Where the data being read comes from. Readers of stored records (the PLC parameter record,
// the motion tables) take older forms by these, beside g_readProjectVersion (PlcModels.h).
// The project's file dialogs and the PC-PLC link set them.

#include <QtGlobal>

// Set while the main window's Open dialog (including reading the chosen file) or its
// Save As dialog runs; clear when a project is read at start-up or for the host.
extern bool g_fileDialogRunning;

// The PLC's firmware version from the last answered station probe (0 until one answered);
// compared unsigned with gates such as 0x480, 0x548, 0x965 and 0x1048. Link threads write it
// through setPlcFirmwareVersion() (link/LinkGlobals.h); readers in other threads use
// plcFirmwareVersion().
extern quint32 g_plcFirmwareVersion;

// Set while the upload or the download dialog is open: the parameter record and motion table
// streams then take their link form, gated on g_plcFirmwareVersion.
extern bool g_transferMode;
