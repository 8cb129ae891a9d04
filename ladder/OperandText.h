#pragma once
// Operand texts, classes and value texts, and comparison of operand records.

#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"

// The one canonical text of an operand (X010, K4M0, D100V1.3, H00FF, K1.5 or its variable name).
QString operandText(const stGraphIOElemVar &op);
// 1 bit, 2 word, 0 neither.
int classifyOperand(const stGraphIOElemVar &op);
// 0 bit, 1 word, 2 constant, 3 other.
int operandAreaClass(const stGraphIOElemVar &op);
// Numeric value of the monitored bytes (1, 2 or 4 bytes; anything else 0).
quint32 monitoredNumber(const stGraphIOElemVar &op);
// Monitored value as a bit.
bool operandBitValue(const stGraphIOElemVar &op);
// "=" and the monitored value in monitor mode; empty otherwise and for constants.
QString monitorValueText(const stGraphIOElemVar &op);
// Value text without mode test and without "=" (constants give their own value).
QString operandValueText(const stGraphIOElemVar &op);
// Same operand: exact compares width and bit too; loose ignores the bit number and compares
// widths only as "both 32-bit or neither" when a bit number is involved.
bool sameOperand(const stGraphIOElemVar &a, const stGraphIOElemVar &b, bool exact);
// Same address, width ignored.
bool sameAddress(const stGraphIOElemVar &a, const stGraphIOElemVar &b);
