#pragma once
// What the ladder canvas monitors: the operands of the rows visible in a band of canvas y, after
// the three status registers, and the cells that get the values back. GUI-free.

#include <QVector>

#include "common/GraphIOElemVar.h"

class GraphIOElemBase;
class ZelPLCLadder;

// The cells of the rows whose operands the last rebuild listed, in walk order (GUI thread).
extern QVector<GraphIOElemBase *> g_monitoredCells;

// The entries every monitored list starts with: D8175 (scan time), M8175 (run state) and
// D8176 (PLC error number), each with the defaults of a new operand record.
QVector<stGraphIOElemVar> monitorListHead();

// Appends to list the operands of every row of program that reaches into the band from top to
// bottom, and the row's cells to cells. A row counts from its first cell's y: it is skipped
// while y + the normal row height (also in comment display) <= top, and the walk ends at the
// first row with y - 30 > bottom. Constants, operands without a kind and operands equal to an
// entry already listed (loosely: bit numbers ignored) are left out.
void collectMonitoredRows(const ZelPLCLadder *program, int top, int bottom,
                          QVector<stGraphIOElemVar> &list, QVector<GraphIOElemBase *> &cells);

// Gives every operand of the cells (but constants and operands without a kind) the value
// bytes of the first loosely equal entry of values, when that entry has any, and stores each
// changed cell's operands back.
void storeMonitorValues(const QVector<stGraphIOElemVar> &values,
                        const QVector<GraphIOElemBase *> &cells);
