/*
 * Maps an instruction code to the operand kinds it admits at each operand position, returned as a
 * list of OperandRule values. operandRules keeps the low 16 bits of the code, picks a family by
 * code / 50 and hands the code to that family's builder. The builders combine rules made by at,
 * every, allButLast and last, which cover one position, every position, all but the last and the
 * last, or by special for the high-speed counter tests. Each list is a comma-separated base text,
 * optionally followed by a suffix of bit groups or word bits. isCheckedFamily answers true for
 * exactly the families operandRules has a case for.
 */
#include "addrcheck/OperandRules.h"
#include "addrcheck/CodeLists.h"

#include <initializer_list>

namespace {

// Suffixes appended to base texts: bit groups of source operands, of result operands
// (no inputs X), and single bits of D, V and Z words.
const char *const G = ",KM,KS,KX,KY,KC,KT";
const char *const O = ",KM,KS,KY,KC,KT";
const char *const B = ",D.,V.,Z.";

// Base and suffix are joined with no separator added, so each suffix starts with its own comma:
// at(0, "D", G) yields D,KM,KS,KX,KY,KC,KT. Width defaults to 2 bytes, and 4 marks 32-bit
// positions.
OperandRule rule(RulePositions where, int pos, const char *base, const char *suffix, quint8 width)
{
    OperandRule r;
    r.positions = where;
    r.position = pos;
    r.list = QLatin1String(base) + QLatin1String(suffix);
    r.width = width;
    return r;
}

OperandRule at(int pos, const char *base, const char *suffix = "", quint8 width = 2)
{
    return rule(RulePositions::At, pos, base, suffix, width);
}
OperandRule every(const char *base, const char *suffix = "", quint8 width = 2)
{
    return rule(RulePositions::Every, 0, base, suffix, width);
}
OperandRule allButLast(const char *base, const char *suffix = "", quint8 width = 2)
{
    return rule(RulePositions::AllButLast, 0, base, suffix, width);
}
OperandRule last(const char *base, const char *suffix = "", quint8 width = 2)
{
    return rule(RulePositions::Last, 0, base, suffix, width);
}
// A special rule carries no list: its positions stay At by the struct's default, and its test
// stands in for the kind check.
OperandRule special(int pos, SpecialTest test)
{
    OperandRule r;
    r.position = pos;
    r.special = test;
    return r;
}

using Rules = QVector<OperandRule>;

// Every position of a compare contact follows a single list. 201 takes the 16-bit kinds, 202 adds
// CV32 at width 4, and 203 has no bit groups. Any other code in the family gets no rules.
Rules compareRules(quint32 code)
{
    if (code == 201) return {every("D,H,K,TV,CV,V,Z,AI,AO", G)};
    if (code == 202) return {every("D,H,K,CV32", G, 4)};
    if (code == 203) return {every("D,K,CV32")};
    return {};
}

// Codes 9651, 9652, 9657 and 9658 have a single operand. Every other coil code, listed or not, has
// its output at position 0 and a K or H constant at position 1.
Rules coilRules(quint32 code)
{
    if (oneOf(code, {9651, 9652, 9657, 9658})) return {at(0, "Y,M,S", B)};
    return {at(0, "S,Y,M,T,C", B), at(1, "K,H")};
}

Rules conversionRules(quint32 code)
{
    switch (code) {
    case 9801: return {at(0, "D,K,H,AI,AO,TV,CV,V,Z", G), at(1, "D", O, 4)};
    case 9802: return {at(0, "D,K,H", G, 4), at(1, "D,TV,CV,AO,V,Z", O)};
    case 9803: return {at(0, "D,K,H", G, 4), at(1, "D")};
    case 9804:
    case 9805: return {at(0, "D,H,K,TV,CV,AI,AO,V,Z", G), at(1, "D,TV,CV,AO,V,Z", O)};
    case 9806:
    case 9807: return {at(0, "D,K"), at(1, "D", O, 4)};
    default: return {};
    }
}

// The odd codes from 9851 to 9857 are the 16-bit forms, with bit groups on both sides. The even
// codes use width 4 and allow only D as result.
Rules wordLogicRules(quint32 code)
{
    if (oneOf(code, {9851, 9853, 9855, 9857}))
        return {allButLast("D,H,K,TV,CV,V,Z,AO,AI", G), last("D,TV,CV,V,Z,AO", O)};
    if (oneOf(code, {9852, 9854, 9856, 9858}))
        return {allButLast("D,H,K", G, 4), last("D", O, 4)};
    return {};
}

Rules moveRules(quint32 code)
{
    switch (code) {
    case 9901: return {at(0, "D,TV,CV,H,K,V,Z,AI,AO", G), at(1, "D,TV,CV,V,Z,AO", O)};
    case 9902: return {at(0, "D,H,K,CV32", G, 4), at(1, "D,CV32", O, 4)};
    case 9903: return {at(0, "D,K,AI,AO,CV32"), at(1, "D,CV32")};
    case 9904: return {at(0, "D,TV,CV,V,Z,AI,AO"), at(1, "D,TV,CV,V,Z,AO"), at(2, "D,K,H")};
    case 9905: return {at(0, "D"), at(1, "D"), at(2, "D,K,H")};
    case 9906: return {at(0, "D,TV,CV"), at(1, "D,TV,CV"), at(2, "D,K,H")};
    default: return {};
    }
}

// Code 9962 reads only D and may write any word kind. Every other code of the family, listed or
// not, takes D, K or CV32 and writes D or CV32.
Rules floatRules(quint32 code)
{
    if (code == 9962) return {allButLast("D"), last("D,TV,CV,V,Z,AO,AI")};
    return {allButLast("D,K,CV32"), last("D,CV32")};
}

Rules integerRules(quint32 code)
{
    if (oneOf(code, {10001, 10003, 10006, 10009}))
        return {at(0, "D,H,K,TV,CV,V,Z,AI,AO", G), at(1, "D,H,K,TV,CV,V,Z,AI,AO", G),
                at(2, "D,TV,CV,V,Z,AO", O)};
    if (oneOf(code, {10002, 10004, 10007, 10010, 10012, 10014}))
        return {allButLast("D,H,K,CV32", G, 4), last("D,CV32", O, 4)};
    if (oneOf(code, {10005, 10008}))
        return {allButLast("D,H,K,TV,CV,AI,AO,V,Z", G), last("D", "", 4)};
    if (oneOf(code, {10011, 10013}))
        return {at(0, "D,H,K,TV,CV,V,Z,AO", G), at(1, "D,TV,CV,V,Z,AO", O)};
    switch (code) {
    case 10015: return {at(0, "D,H,K,TV,CV,V,Z,AO"), at(1, "D,TV,CV,V,Z,AO")};
    case 10016: return {allButLast("D,H,K,CV32"), last("D,CV32")};
    case 10017:
        return {at(0, "D,TV,CV,V,Z,AO,AI"), at(1, "D,TV,CV,V,Z,AO"),
                at(2, "D,H,K,TV,CV,V,Z,AO,AI")};
    case 10018: return {at(0, "D"), at(1, "D"), at(2, "D,H,K,TV,CV,V,Z,AO,AI")};
    default: return {};
    }
}

// Any program-control code not listed gets a single K or H operand at position 0.
Rules programControlRules(quint32 code)
{
    switch (code) {
    case 10201: return {at(0, "D,K,H")};
    case 10206: return {at(0, "K"), at(1, "D,TV,CV,AO"), at(2, "M,S,Y")};
    case 10208:
    case 10210: return {at(0, "S")};
    default: return {at(0, "K,H")};
    }
}

Rules shiftRules(quint32 code)
{
    if (oneOf(code, {10251, 10253, 10255, 10257}))
        return {at(0, "D,K,H,TV,CV,V,Z,AI,AO", G), at(1, "D,K,H", G), at(2, "D,TV,CV,V,Z,AO", O)};
    if (oneOf(code, {10252, 10254, 10256, 10258}))
        return {at(0, "D,K,H", G, 4), at(1, "D,K,H", G, 4), at(2, "D", O, 4)};
    if (oneOf(code, {10259, 10260}))
        return {at(0, "X,Y,M,C,T,S", B), at(1, "Y,M,C,T,S", B), at(2, "D,K,H"), at(3, "D,K,H")};
    return {};
}

Rules pulseRules(quint32 code)
{
    if (oneOf(code, {10501, 10510})) return {at(0, "K,H,D"), at(1, "Y")};
    if (oneOf(code, {10502, 10503, 10511, 10512}))
        return {at(0, "K,H,D"), at(1, "K,H,D"), at(2, "Y")};
    if (oneOf(code, {10504, 10513})) return {at(0, "D"), at(1, "K,H,D"), at(2, "Y")};
    if (oneOf(code, {10505, 10514, 10521, 10522}))
        return {at(0, "D"), at(1, "K,H,D"), at(2, "Y"), at(3, "Y")};
    if (oneOf(code, {10506, 10507})) return {at(0, "Y")};
    if (oneOf(code, {10508, 10509}))
        return {at(0, "K,H,D"), at(1, "K,H,D"), at(2, "X,M"), at(3, "Y")};
    if (oneOf(code, {10517, 10518, 10519, 10520}))
        return {at(0, "K,H,D"), at(1, "K,H,D"), at(2, "Y"), at(3, "Y,M")};
    if (oneOf(code, {10523, 10524, 10538, 10540})) return {at(0, "D"), at(1, "Y"), at(2, "Y")};
    if (code == 10526)
        return {at(0, "K,H,D"), at(1, "K,H,D"), at(2, "X,M"), at(3, "Y"), at(4, "Y")};
    if (code == 10527) return {at(0, "D"), at(1, "Y"), at(2, "Y,M")};
    if (oneOf(code, {10528, 10530, 10531, 10534, 10535, 10536})) return {at(0, "K"), at(1, "D")};
    if (code == 10532) return {at(0, "K"), at(1, "Y,M")};
    if (oneOf(code, {10533, 10541})) return {at(0, "K")};
    if (code == 10537) return {at(0, "D")};
    if (code == 10539) return {at(0, "K,D"), at(1, "K,D"), at(2, "Y"), at(3, "Y")};
    if (oneOf(code, {10542, 10543}))
        return {at(0, "K,H,D"), at(1, "D"), at(2, "K,H,D"), at(3, "Y")};
    return {};
}

// Counter codes check position 0 with a special test instead of a list, and 10552 adds constant
// tests at positions 1 and 2.
Rules highSpeedCounterRules(quint32 code)
{
    switch (code) {
    case 10551: return {special(0, SpecialTest::Counter235Up), at(1, "D,K,H")};
    case 10552:
        return {special(0, SpecialTest::Counter235To246), special(1, SpecialTest::ConstantUpTo4),
                special(2, SpecialTest::ConstantUpTo3), at(3, "D,K,H")};
    case 10553: return {special(0, SpecialTest::Counter235Up)};
    default: return {};
    }
}

Rules auxiliaryRules(quint32 code)
{
    const char *any = "K,H,D,TV,CV,AO,AI,V,Z";
    switch (code) {
    case 10601: return {at(0, "K,D"), at(1, "D")};
    case 10602: return {at(0, "K,D"), at(1, "K,D"), at(2, "D")};
    case 10603: return {at(0, any), at(1, "D")};
    case 10604: return {at(0, any), at(1, any), at(2, "Y,M,S")};
    case 10605: return {at(0, "K,H,D"), at(1, "K,H,D"), at(2, "Y,M,S")};
    case 10606: return {at(0, "K,D"), at(1, "K,D"), at(2, "Y,M,S")};
    case 10607: return {at(0, any), at(1, any), at(2, any), at(3, "Y,M,S")};
    case 10608: return {at(0, "K,H,D"), at(1, "K,H,D"), at(2, "K,H,D"), at(3, "Y,M,S")};
    case 10609: return {at(0, "K,D"), at(1, "K,D"), at(2, "K,D"), at(3, "Y,M,S")};
    case 10610: return {at(0, any, G), at(1, "D,CV,TV,AO,V,Z", O)};
    case 10611: return {at(0, "H,K,D", G, 4), at(1, "D", O, 4)};
    case 10612: return {at(0, "D,AO,CV,TV,V,Z", G), at(1, "D,AO,CV,TV,V,Z", O)};
    case 10613: return {at(0, "D", G, 4), at(1, "D", O, 4)};
    case 10614: return {at(0, "D"), at(1, "D")};
    case 10615: return {at(0, "D,H,K,AI,AO,CV,TV,V,Z"), at(1, "D,AO,CV,TV,V,Z")};
    case 10616: return {at(0, "D,H,K"), at(1, "D")};
    case 10617:
        return {at(0, "D,AI,AO,TV,CV,V,Z"), at(1, "K,H"), at(2, "K,H"), at(3, "D,AO,TV,CV,V,Z"),
                at(4, "K,H")};
    case 10618: return {at(0, "D,H,K,AI,AO,TV,CV,V,Z"), at(1, "D,AO,CV,TV,V,Z"), at(2, "D,K,H")};
    case 10619: return {at(0, "D,K,H"), at(1, "D"), at(2, "D,K,H")};
    default: return {};
    }
}

// Every free-port code has K at position 0 and D at position 1. 10651 adds a third operand of D, K
// or H, and 10652 adds a third operand of D.
Rules freePortRules(quint32 code)
{
    Rules r{at(0, "K"), at(1, "D")};
    if (code == 10651)
        r << at(2, "D,K,H");
    else if (code == 10652)
        r << at(2, "D");
    return r;
}

} // namespace

// The argument is a family number, that is code / 50 as in operandRules, not a code. Family 203 is
// left out here, just as operandRules has no case for it.
bool isCheckedFamily(quint32 family)
{
    return family == 1 || family == 4 || family == 193 || (family >= 196 && family <= 202)
           || (family >= 204 && family <= 213);
}

QVector<OperandRule> operandRules(quint32 code)
{
    // Matched by the low 16 bits: a compare code that still carries its operator in the high
    // bits (65737 for W<>) is checked like the compare contact it stores, not let through.
    code &= 0xFFFF;
    // Families are blocks of 50 codes: 9901 / 50 = 198 selects moveRules. Families 1, 201, 202 and
    // 206 to 209 give every code in them the same rules, so they have no per-code builder.
    switch (code / 50) {
    case 1: return {at(0, "X,Y,M,S,T,C", B)};
    case 4: return compareRules(code);
    case 193: return coilRules(code);
    case 196: return conversionRules(code);
    case 197: return wordLogicRules(code);
    case 198: return moveRules(code);
    case 199: return floatRules(code);
    case 200: return integerRules(code);
    case 201: return {at(0, "TV"), at(1, "D,H,K")};
    case 202: return {at(0, "CV,CV32"), at(1, "D,H,K")};
    case 204: return programControlRules(code);
    case 205: return shiftRules(code);
    case 206: return {every("K")};
    case 207: return {at(0, "D")};
    case 208: return {at(0, "K"), at(1, "K"), at(2, "D")};
    case 209: return {at(0, "D"), at(1, "D,AI"), at(2, "Y,M,D,AO"), at(3, "D,K,H")};
    case 210: return pulseRules(code);
    case 211: return highSpeedCounterRules(code);
    case 212: return auxiliaryRules(code);
    case 213: return freePortRules(code);
    default: return {};
    }
}
