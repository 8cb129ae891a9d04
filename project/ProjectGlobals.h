#pragma once
#include <QtGlobal>

#include "common/ReadSource.h"

// Program-wide state of the project documents that readers of older formats consult.

// g_fileDialogRunning, which readers of older formats consult, is in common/ReadSource.h.

// Auto-save option of the project (stored with it; creating or closing a project keeps it).
extern bool g_autoSaveEnabled;
extern qint32 g_autoSaveMinutes;
