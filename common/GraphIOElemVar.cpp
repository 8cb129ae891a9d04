/*
 * Gives the operand record its default state (no kind, two bytes, unindexed, whole word) and fills
 * the kind-key map from a fixed table.
 */
#include "common/GraphIOElemVar.h"

stGraphIOElemVar::stGraphIOElemVar()
    : eRegType(REG_NONE),
      nAddr(0),
      nWidth(2),
      eIndexType(REG_NONE),
      nIndexNo(-1),
      bFloat(false),
      bUnsigned(false),
      nBitCount(0),
      nBit(-1)
{
}

void initElemTypeMap()
{
    static const struct { const char *key; ePLCRegType type; } kinds[] = {
        {"X", REG_X},   {"Y", REG_Y},   {"AI", REG_AI}, {"AO", REG_AO}, {"M", REG_M},
        {"S", REG_S},   {"D", REG_D},   {"T", REG_T},   {"C", REG_C},   {"TV", REG_TV},
        {"CV", REG_CV}, {"V", REG_V},   {"Z", REG_Z},   {"K", REG_K},   {"H", REG_H},
    };
    // Insert replaces the value of an existing key, so a second call leaves the same 15 entries.
    for (const auto &k : kinds)
        g_mapElemType.insert(QString::fromLatin1(k.key), k.type);
}
