#include "project/ProjectGlobals.h"

bool g_fileDialogRunning = false;
