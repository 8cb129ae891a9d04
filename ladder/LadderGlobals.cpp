#include "ladder/LadderGlobals.h"

quint8 g_displayMode = DISPLAY_NORMAL;
quint8 g_editMode = EDITMODE_WRITE;
quint16 g_cellHeight = 90;
