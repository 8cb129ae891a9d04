#pragma once
// How the element monitor shows a value: display types, the value width the link reads for a
// row, the texts of the values, and the value-byte order of the PC-PLC link.
//
// Display types of a word (the index in the row's type selector): 0 16-bit unsigned,
// 1 16-bit signed, 2 BCD (four digits in 16 bits), 3 32-bit unsigned, 4 32-bit signed,
// 5 32-bit float. A bit has the single type 0 "BOOL".
//
// Value bytes: one byte for a bit; a 16-bit word high byte first; 32 bits as the low word and
// then the high word, each high byte first (100000 is 86 A0 00 01).

#include <QStringList>
#include <QVector>

#include "common/GraphIOElemVar.h"

enum MonitorDisplayType : int {
    DisplayUnsigned16 = 0,
    DisplaySigned16 = 1,
    DisplayBcd = 2,
    DisplayUnsigned32 = 3,
    DisplaySigned32 = 4,
    DisplayFloat = 5
};

// Entries of a row's type selector: "BOOL" for a bit operand, the six word types otherwise.
QStringList monitorTypeChoices(const stGraphIOElemVar &var);

// Value bytes the link reads for a row: 1 for a bit; 4 for CV200 and above (32-bit counters);
// else 4 for the 32-bit display types and 2 for the others.
quint32 monitorValueWidth(const stGraphIOElemVar &var, int displayType);

// Text of a row's value: "ON"/"OFF" for a bit, the number by display type for a word, "????"
// where there is no value to show (no bytes, a constant, bad BCD, too few bytes for the type).
QString valueText(const stGraphIOElemVar &var, int displayType);

// A 16-bit value as value bytes, and a 32-bit value as value bytes.
QVector<quint8> wordValueBytes(quint16 value);
QVector<quint8> longValueBytes(quint32 value);
