/*
 * Builds operand records: op sets kind, number, width and value, and the other helpers start from
 * op and add an index register, a bit count or width 1.
 */
#pragma once
// Operand records for the link suites: op(REG_D, 100) is D100 of width 2.

#include "common/GraphIOElemVar.h"

inline stGraphIOElemVar op(ePLCRegType kind, int number, quint32 width = 2, QVector<quint8> value = {})
{
    stGraphIOElemVar o;
    o.eRegType = kind;
    o.nAddr = number;
    o.nWidth = width;
    o.vecValue = value;
    return o;
}

inline stGraphIOElemVar indexedOp(ePLCRegType kind, int number, ePLCRegType indexKind, int indexNo)
{
    stGraphIOElemVar o = op(kind, number);
    o.eIndexType = indexKind;
    o.nIndexNo = indexNo;
    return o;
}

inline stGraphIOElemVar knOp(ePLCRegType kind, int number, int bits)
{
    // More than 16 bits needs width 4, so knOp(REG_M, 0, 32) gives width 4 while knOp(REG_M, 0,
    // 16) keeps width 2.
    stGraphIOElemVar o = op(kind, number, bits > 16 ? 4 : 2);
    o.nBitCount = qint16(bits);
    return o;
}

inline stGraphIOElemVar bitOp(ePLCRegType kind, int number) { return op(kind, number, 1); }
