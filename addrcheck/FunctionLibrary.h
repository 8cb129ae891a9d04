#pragma once
// Memory window of the function-block image, set by PLC model type.

#include <QtGlobal>

extern qint32 macroaddress; // flash origin of the function-block image
extern qint32 ramorigin;    // RAM the function blocks may use
extern qint32 ramlength;
extern qint32 modelType;    // model type last given to setmacroaddress
