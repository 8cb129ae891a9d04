#pragma once
// The longest text an operand of a kind can show, for boxes that must hold any operand of it.

#include <QString>

#include "common/GraphIOElemVar.h"

// The text of the operand of operand's kind and form (indexed, word bit, bit group) with the
// largest number the address library accepts for the kind: M8191 for M100, D8191V7 for D0V1,
// X177 for X0. Constants and variables give their own text, as does a kind without a range.
QString longestOfKind(const stGraphIOElemVar &operand);
