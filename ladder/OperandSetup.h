#pragma once
// Flag and width rules that bind operand records to the instruction they belong to.

#include <QVector>

#include "common/GraphIOElemVar.h"

// The operands of this instruction are floats (low 16 bits of the code are judged).
bool isFloatCode(quint16 code);
// The operands of this pulse-output instruction are unsigned.
bool isUnsignedCode(quint16 code);
// A motion instruction whose last operand names a motion table.
bool isMotionTableCode(int code);
// Float, unsigned and DTOF flag rules for operands held by no cell; sets no widths.
void applyOperandFlags(int code, QVector<stGraphIOElemVar> &operands);
// Every rule, widths included, as a cell applies them when it stores operands.
void normaliseOperands(int code, QVector<stGraphIOElemVar> &operands);
