/*
 * Converts operands between the full stGraphIOElemVar and the smaller stCompactOperand, and
 * streams either one in two forms: a kind and a 32-bit number, or the number alone. The overloads
 * for the two record types write the same fields in the same order. Neither stream form carries
 * the bit, width, index or flag fields.
 */
#include "common/CompactOperand.h"

void writeCompactOperand(QDataStream& s, const stGraphIOElemVar& op)
{
    s << compactKind(op.eRegType) << qint32(op.nAddr);
}

void readCompactOperand(QDataStream& s, stGraphIOElemVar& op)
{
    quint16 kind = 0;
    qint32 number = 0;
    // Only the kind and number are read; every other field of op keeps its earlier value.
    s >> kind >> number;
    op.eRegType = kindFromCompact(kind);
    op.nAddr = number;
}

void writeOperandNumber(QDataStream& s, const stGraphIOElemVar& op)
{
    s << qint32(op.nAddr);
}

// The register kind stays as it was; only the address changes.
void readOperandNumber(QDataStream& s, stGraphIOElemVar& op)
{
    qint32 number = 0;
    s >> number;
    op.nAddr = number;
}

// Goes through operator=, so construction and assignment copy the same fields.
stCompactOperand::stCompactOperand(const stGraphIOElemVar& op)
{
    *this = op;
}

stCompactOperand& stCompactOperand::operator=(const stGraphIOElemVar& op)
{
    eRegType = op.eRegType;
    nAddr = op.nAddr;
    nBitCount = op.nBitCount;
    nBit = op.nBit;
    // nIndexNo and nWidth are narrowed to 8 bits, so toOperand gives back only their low byte.
    indexKind = quint16(compactKind(op.eIndexType));
    nIndexNo = qint8(op.nIndexNo);
    nWidth = quint8(op.nWidth);
    bFloat = op.bFloat;
    bUnsigned = op.bUnsigned;
    return *this;
}

stGraphIOElemVar stCompactOperand::toOperand() const
{
    stGraphIOElemVar op;
    op.eRegType = eRegType;
    op.nAddr = nAddr;
    op.nBitCount = nBitCount;
    op.nBit = nBit;
    op.eIndexType = kindFromCompact(indexKind);
    op.nIndexNo = nIndexNo;
    op.nWidth = nWidth;
    op.bFloat = bFloat;
    op.bUnsigned = bUnsigned;
    return op;
}

void writeCompactOperand(QDataStream& s, const stCompactOperand& op)
{
    s << compactKind(op.eRegType) << qint32(op.nAddr);
}

void readCompactOperand(QDataStream& s, stCompactOperand& op)
{
    quint16 kind = 0;
    qint32 number = 0;
    s >> kind >> number;
    op.eRegType = kindFromCompact(kind);
    op.nAddr = number;
}

void writeOperandNumber(QDataStream& s, const stCompactOperand& op)
{
    s << qint32(op.nAddr);
}

void readOperandNumber(QDataStream& s, stCompactOperand& op)
{
    qint32 number = 0;
    s >> number;
    op.nAddr = number;
}
