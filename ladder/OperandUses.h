#pragma once
// Use counts of operands in the comment table, and names of imported graphics.

#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"

// Records one use of each addressed operand (constants and "no operand" skipped).
void addOperandUses(const QVector<stGraphIOElemVar> &operands);
// Takes one use of each operand back; a count never goes below 0.
void releaseOperandUses(const QVector<stGraphIOElemVar> &operands);
// Name of imported graphic `index`, "????" when there is none.
QString graphicNameOf(int index);
