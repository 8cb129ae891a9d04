#include "link/EquipmentModel.h"

quint32 g_macroFlashOrigin = 0x08069010;
const quint32 g_macroSizeLimit = 0x1FF0;
quint32 g_macroRamOrigin = 0x2000F400;
quint32 g_macroRamLength = 0xC00;
