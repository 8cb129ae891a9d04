#pragma once
// The compact stream form of an operand inside motion-table and graphic records: the kind as
// 16 bits (its low 16 bits, written signed and read back unsigned, so every kind of the one
// numbering survives: D 40000 travels as 0x9C40), then the number as a signed 32-bit value (a
// float constant's single-precision bit pattern). No other field of the operand travels; a
// reader leaves them as they were.

#include "common/GraphIOElemVar.h"

#include <QDataStream>

// An operand held in a table of many records (a polyline keeps up to 100000 segments of eight
// operands each): every scalar field of stGraphIOElemVar in 20 bytes, without the variable
// name and the monitored bytes, which such operands never carry. It converts to and from the
// full record both ways, so text, parse and check routines work on it unchanged.
struct stCompactOperand
{
    stCompactOperand() = default;
    stCompactOperand(const stGraphIOElemVar& op); // NOLINT: converts like a copy
    stCompactOperand& operator=(const stGraphIOElemVar& op);

    stGraphIOElemVar toOperand() const;
    operator stGraphIOElemVar() const { return toOperand(); } // NOLINT: converts like a copy

    ePLCRegType eRegType = REG_NONE;
    qint32 nAddr = 0;
    qint16 nBitCount = 0;
    qint16 nBit = -1;
    quint16 indexKind = quint16(REG_NONE); // eIndexType in the compact kind bits
    qint8 nIndexNo = -1;
    quint8 nWidth = 2;
    bool bFloat = false;
    bool bUnsigned = false;
};

void writeCompactOperand(QDataStream& s, const stGraphIOElemVar& op);
void readCompactOperand(QDataStream& s, stGraphIOElemVar& op);
void writeCompactOperand(QDataStream& s, const stCompactOperand& op);
void readCompactOperand(QDataStream& s, stCompactOperand& op);

// The short form some older records use for coordinates: the number alone.
void writeOperandNumber(QDataStream& s, const stGraphIOElemVar& op);
void readOperandNumber(QDataStream& s, stGraphIOElemVar& op);
void writeOperandNumber(QDataStream& s, const stCompactOperand& op);
void readOperandNumber(QDataStream& s, stCompactOperand& op);

// The kind as the compact form carries it, and back.
inline qint16 compactKind(qint32 kind)
{
    return qint16(quint16(quint32(kind) & 0xFFFFu));
}
inline ePLCRegType kindFromCompact(quint16 bits)
{
    return static_cast<ePLCRegType>(qint32(bits));
}
