#pragma once
// Memory layout in force for the C function-block image: where the image lies in the PLC's
// flash and which RAM its data may use. The switches by HMI model and by CPU id, with the
// program and comment limits and the code base, are still to come here; until then the
// layout stays at its start values (those of CPU id 0).

#include <QtGlobal>

extern quint32 g_macroFlashOrigin;      // flash address of the image, 0x08069010 at start
extern const quint32 g_macroSizeLimit;  // flash length of the image and largest framed part
extern quint32 g_macroRamOrigin;        // RAM for the blocks' data, 0x2000F400 at start
extern quint32 g_macroRamLength;        // its length, 0xC00 at start
