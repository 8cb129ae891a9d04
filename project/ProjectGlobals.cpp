/*
 * Defines the project's auto-save flag and interval, off with an interval of 1 by default.
 */
#include "project/ProjectGlobals.h"

bool g_autoSaveEnabled = false;
qint32 g_autoSaveMinutes = 1;
