#pragma once
// Text rules of a typed instruction line ("ADD D0 D1 D2", "LD X0") that the entry dialog and
// the operand hints share.

#include <QString>

// Every run of white space becomes one blank, then one leading blank is dropped (a trailing
// blank stays: it starts the next word).
QString normaliseEntryText(const QString &text);

// How many operands the user types for an instruction with this many operands: the operands
// naming a motion table's data are not typed (one for TBL and ZRNR, two for the interpolation,
// key-point and cam instructions).
int typedOperandCount(int code, int operandCount);
