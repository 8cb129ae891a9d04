#pragma once
// The project's C function blocks (tree order; CALLM counts them from 1) and its variable table.

#include <QVector>

#include "funcblocks/FunctionBlockRecord.h"
#include "funcblocks/VarTableEntry.h"

extern QVector<FunctionBlockRecord> g_functionBlocks;
extern QVector<VarTableEntry> g_varTable;
