#pragma once
// The project's Modbus master tables, in list order.

#include <QVector>

#include "settings/ModbusTable.h"

extern QVector<ModbusTable> modbusTables;
