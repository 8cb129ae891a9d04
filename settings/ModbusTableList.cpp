/*
 * Defines the program-wide table list, which starts empty at program start.
 */
#include "settings/ModbusTableList.h"

QVector<ModbusTable> modbusTables;
