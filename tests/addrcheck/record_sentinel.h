#pragma once

#include "common/GraphIOElemVar.h"

// A record with every field set to something no parse writes, so a field a refused (or
// successful) parse touches shows when compared with sameRecord.
inline stGraphIOElemVar sentinel()
{
    stGraphIOElemVar r;
    r.eRegType = REG_T;
    r.nAddr = 777;
    r.nWidth = 4;
    r.vecValue = {1, 2};
    r.eIndexType = REG_Z;
    r.nIndexNo = 6;
    r.bFloat = true;
    r.bUnsigned = true;
    r.strVarName = QStringLiteral("old");
    r.nBitCount = 3;
    r.nBit = 9;
    return r;
}

inline bool sameRecord(const stGraphIOElemVar &a, const stGraphIOElemVar &b)
{
    return a.eRegType == b.eRegType && a.nAddr == b.nAddr && a.nWidth == b.nWidth
           && a.vecValue == b.vecValue && a.eIndexType == b.eIndexType
           && a.nIndexNo == b.nIndexNo && a.bFloat == b.bFloat && a.bUnsigned == b.bUnsigned
           && a.strVarName == b.strVarName && a.nBitCount == b.nBitCount && a.nBit == b.nBit;
}
