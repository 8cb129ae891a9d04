#pragma once
// The compact stream form of an operand inside motion-table and graphic records: the kind as
// 16 bits (its low 16 bits, written signed and read back unsigned, so every kind of the one
// numbering survives: D 40000 travels as 0x9C40), then the number as a signed 32-bit value (a
// float constant's single-precision bit pattern). No other field of the operand travels; a
// reader leaves them as they were.

#include "common/GraphIOElemVar.h"

#include <QDataStream>

void writeCompactOperand(QDataStream& s, const stGraphIOElemVar& op);
void readCompactOperand(QDataStream& s, stGraphIOElemVar& op);

// The short form some older records use for coordinates: the number alone.
void writeOperandNumber(QDataStream& s, const stGraphIOElemVar& op);
void readOperandNumber(QDataStream& s, stGraphIOElemVar& op);

// The kind as the compact form carries it, and back.
inline qint16 compactKind(qint32 kind)
{
    return qint16(quint16(quint32(kind) & 0xFFFFu));
}
inline ePLCRegType kindFromCompact(quint16 bits)
{
    return static_cast<ePLCRegType>(qint32(bits));
}
