#pragma once
#include <QtGlobal>

// Program-wide state of the project documents that readers of older formats consult.

// Set while the main window's Open dialog (including reading the chosen file) or its
// Save As dialog runs; clear when a project is read at start-up or for the host.
extern bool g_fileDialogRunning;

// Auto-save option of the project (stored with it; creating or closing a project keeps it).
extern bool g_autoSaveEnabled;
extern qint32 g_autoSaveMinutes;
