/*
 * Storage for the project-wide function blocks, variable table and library flag.
 */
#include "funcblocks/ProjectFunctionBlocks.h"

QVector<FunctionBlockRecord> g_functionBlocks;
QVector<VarTableEntry> g_varTable;
bool g_libraryBlockPending = false;
