#pragma once
// The fourteen variables the PID monitor watches through the monitoring link, how they join
// the link's monitor list and how their values come back from it.

#include <QVector>

#include "common/GraphIOElemVar.h"


// Entries 1-7: the float parameters at base + 0, 2, ... 12 (4 bytes each); entries 8-11: the
// words at base + 14 ... 17; entries 12-14: the "IN:", "OUT:" and "SV:" operands as they are.
// "base" is operand 3's register; everything else of a copy stays the operand's. Empty for a
// list of fewer than six operands.
QVector<stGraphIOElemVar> buildPidParamList(const QVector<stGraphIOElemVar> &operands);

// Appends each entry, in order, unless an element of the list (one appended here included) has
// its kind, register number and width.
void mergeIntoMonitorList(QVector<stGraphIOElemVar> &list,
                          const QVector<stGraphIOElemVar> &entries);

// Each entry takes the value bytes of the first element of the list of its kind that is the
// same operand (loosely, sameOperand); an entry without one, or whose element was not fetched
// yet (no bytes), keeps its bytes.
void copyMonitoredValues(QVector<stGraphIOElemVar> &entries,
                         const QVector<stGraphIOElemVar> &list);

