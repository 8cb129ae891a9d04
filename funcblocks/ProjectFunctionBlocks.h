#pragma once
// The project's C function blocks (tree order; CALLM counts them from 1) and its variable table.

#include <QVector>

#include "funcblocks/FunctionBlockRecord.h"
#include "funcblocks/VarTableEntry.h"

extern QVector<FunctionBlockRecord> g_functionBlocks;
extern QVector<VarTableEntry> g_varTable;
// Set while the next code editor made is a library block's: read-only, and its new record gets
// isLibrary 1; cleared right after that one creation.
extern bool g_libraryBlockPending;
