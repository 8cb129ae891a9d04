/*
 * Maps ladder operands to the run time's memory addresses and back. operandToPlcAddress works out
 * bit devices from fixed per-kind bases and 32-bit counters from their own base, then finds word
 * devices and bits of words in kWordAreas. plcAddressToOperand goes the other way: it searches
 * kRanges in order and decodes the first span that holds the address by that span's Unit. The two
 * tables mirror each other, so a base changed in one and not in the other breaks the round trip.
 */
#include "ladder/PlcAddress.h"

namespace {

// Word devices: a word address, and the alias base of their bits.
struct WordArea
{
    ePLCRegType kind;
    quint32 wordBase;
    quint32 bitBase;
};

constexpr WordArea kWordAreas[] = {
    {REG_AI, 0x20000880u, 0x22011000u}, {REG_AO, 0x200008C0u, 0x22011800u},
    {REG_D, 0x20001900u, 0x22032000u},  {REG_V, 0x20005900u, 0x220B2000u},
    {REG_Z, 0x20005910u, 0x220B2200u},  {REG_CV, 0x20005CA4u, 0x220B9480u},
    {REG_TV, 0x20005F14u, 0x220BE280u},
};

constexpr quint32 kCounter32Base = 0x20005B14u; // + 4n for CV200 and above
constexpr int kFirst32BitCounter = 200;

quint32 wordAddress(const WordArea &area, quint32 n, const stGraphIOElemVar &op)
{
    // Each word covers 16 bit aliases of 4 bytes each. For example, D5 bit 3 gives 0x22032000 + 4
    // * (80 + 3) = 0x2203214C.
    if (op.nBit >= 0)
        return area.bitBase + 4u * (16u * n + quint32(op.nBit));
    // Words are 2 bytes apart, so D10 gives 0x20001900 + 20 = 0x20001914.
    return area.wordBase + 2u * n;
}

// One row of the way back: addresses base .. base + size - 1 belong to `kind`.
enum class Unit { Bit, Word, Counter32, BitOfWord };
struct AddressRange
{
    quint32 base;
    quint32 size;
    ePLCRegType kind;
    Unit unit;
    qint32 firstNumber;
};

constexpr AddressRange kRanges[] = {
    {0x22010000u, 0x200, REG_X, Unit::Bit, 0},
    {0x220C4280u, 0x1000, REG_X, Unit::Bit, 512},
    {0x22010800u, 0x200, REG_Y, Unit::Bit, 0},
    {0x220C5280u, 0x1000, REG_Y, Unit::Bit, 512},
    {0x22012000u, 0x8000, REG_M, Unit::Bit, 0},
    {0x220C2280u, 0x400, REG_C, Unit::Bit, 0},
    {0x220C3280u, 0x400, REG_T, Unit::Bit, 0},
    {0x220B2400u, 4000, REG_S, Unit::Bit, 0},
    {0x20000880u, 0x40, REG_AI, Unit::Word, 0},
    {0x200008C0u, 0x40, REG_AO, Unit::Word, 0},
    {0x20001900u, 0x4000, REG_D, Unit::Word, 0},
    {0x20005900u, 0x10, REG_V, Unit::Word, 0},
    {0x20005910u, 0x10, REG_Z, Unit::Word, 0},
    {0x20005F14u, 0x200, REG_TV, Unit::Word, 0},
    {0x20005CA4u, 400, REG_CV, Unit::Word, 0},
    {0x20005CA4u + 400, 224, REG_CV, Unit::Counter32, kFirst32BitCounter},
    {0x22011000u, 0x800, REG_AI, Unit::BitOfWord, 0},
    {0x22011800u, 0x800, REG_AO, Unit::BitOfWord, 0},
    {0x22032000u, 0x80000, REG_D, Unit::BitOfWord, 0},
    {0x220B2000u, 0x200, REG_V, Unit::BitOfWord, 0},
    {0x220B2200u, 0x200, REG_Z, Unit::BitOfWord, 0},
    {0x220B9480u, 200 * 64, REG_CV, Unit::BitOfWord, 0},
    {0x220BE280u, 256 * 64, REG_TV, Unit::BitOfWord, 0},
};

} // namespace

quint32 operandToPlcAddress(const stGraphIOElemVar *operand)
{
    if (!operand || operand->nAddr < 0)
        return kNoPlcAddress;
    const stGraphIOElemVar &op = *operand;
    const quint32 n = quint32(op.nAddr);
    switch (op.eRegType) {
    case REG_X:
        // X128 to X511 have no address. X512 gives 0x220C3A80 + 0x800 = 0x220C4280, which is the
        // base of the second X span in kRanges.
        return n < 128 ? 0x22010000u + 4u * n : n >= 512 ? 0x220C3A80u + 4u * n : kNoPlcAddress;
    case REG_Y:
        return n < 128 ? 0x22010800u + 4u * n : n >= 512 ? 0x220C4A80u + 4u * n : kNoPlcAddress;
    case REG_M:
        return 0x22012000u + 4u * n;
    case REG_S:
        return 0x220B2400u + 4u * n;
    case REG_C:
        return 0x220C2280u + 4u * n;
    case REG_T:
        return 0x220C3280u + 4u * n;
    case REG_CV:
        // For example, CV200 gives 0x20005B14 + 800 = 0x20005E34, the base of the Counter32 row in
        // kRanges. CV199 and below fall through to the word area.
        if (op.nAddr >= kFirst32BitCounter)
            return kCounter32Base + 4u * n; // 32-bit counters have no bit address
        break;
    default:
        break;
    }
    // The word kinds, and CV below 200, end up here. A kind that is in neither the switch nor
    // kWordAreas gets kNoPlcAddress.
    for (const WordArea &area : kWordAreas)
        if (area.kind == op.eRegType)
            return wordAddress(area, n, op);
    return kNoPlcAddress;
}

bool plcAddressToOperand(quint32 address, stGraphIOElemVar *out)
{
    if (!out)
        return true;
    // The fields are reset first, so an address that matches no span leaves REG_NONE and -1.
    out->eRegType = REG_NONE;
    out->nAddr = -1;
    out->nBit = -1;
    for (const AddressRange &r : kRanges) {
        // An address below base wraps to a huge unsigned offset, so one compare tests both ends of
        // the span.
        const quint32 offset = address - r.base;
        if (offset >= r.size)
            continue;
        out->eRegType = r.kind;
        switch (r.unit) {
        case Unit::Bit:
        case Unit::Counter32:
            // Bits and 32-bit counters take 4 bytes each. For example, 0x220C4284 in the second X
            // span gives 512 + 1, which is X513.
            out->nAddr = r.firstNumber + qint32(offset / 4);
            break;
        case Unit::Word:
            out->nAddr = qint32(offset / 2);
            break;
        case Unit::BitOfWord:
            // A word's 16 bit aliases take 64 bytes. Offset 332 gives word 5 and bit (332 % 64) /
            // 4 = 3.
            out->nAddr = qint32(offset / 64);
            out->nBit = qint16((offset % 64) / 4);
            break;
        }
        // The first row that holds the address decides.
        break;
    }
    return true;
}
