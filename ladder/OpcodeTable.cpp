/*
 * Maps between instruction-list opcodes and ladder instruction codes. g_opcodeLadderCode gives the
 * ladder code for each opcode by index, with compare entries carrying their mode in the high half.
 * The reverse direction is computed rather than stored. Output cells look up a per-type family
 * whose opcodes are listed in ladder-code order, and contacts and compares pick among forms by
 * position. Everything works from these constant tables, so no call order is needed.
 */
#include "ladder/OpcodeTable.h"

#include <iterator>

#include "ladder/GraphIOElemBase.h"

// Entry [opcode] = {opcode, ladder code of the cell that stands for it}.
const OpcodeLadderEntry g_opcodeLadderCode[OPCODE_TABLE_SIZE] = {
    {0, 0}, {1, 51}, {2, 53}, {3, 51}, {4, 53}, {5, 51},
    {6, 53}, {7, 52}, {8, 54}, {9, 52}, {10, 54}, {11, 52},
    {12, 54}, {13, 55}, {14, 56}, {15, 55}, {16, 56}, {17, 55},
    {18, 56}, {19, 0}, {20, 0}, {21, 0}, {22, 0}, {23, 0},
    {24, 59}, {25, 57}, {26, 58}, {27, 201}, {28, 201}, {29, 201},
    {30, 65737}, {31, 65737}, {32, 65737}, {33, 131273}, {34, 131273}, {35, 131273},
    {36, 196809}, {37, 196809}, {38, 196809}, {39, 262345}, {40, 262345}, {41, 262345},
    {42, 327881}, {43, 327881}, {44, 327881}, {45, 202}, {46, 202}, {47, 202},
    {48, 65738}, {49, 65738}, {50, 65738}, {51, 131274}, {52, 131274}, {53, 131274},
    {54, 196810}, {55, 196810}, {56, 196810}, {57, 262346}, {58, 262346}, {59, 262346},
    {60, 327882}, {61, 327882}, {62, 327882}, {63, 203}, {64, 203}, {65, 203},
    {66, 65739}, {67, 65739}, {68, 65739}, {69, 131275}, {70, 131275}, {71, 131275},
    {72, 196811}, {73, 196811}, {74, 196811}, {75, 262347}, {76, 262347}, {77, 262347},
    {78, 327883}, {79, 327883}, {80, 327883}, {81, 10104}, {82, 10105}, {83, 9651},
    {84, 9652}, {85, 9653}, {86, 9654}, {87, 9655}, {88, 9656}, {89, 10051},
    {90, 10052}, {91, 10053}, {92, 10101}, {93, 10102}, {94, 10103}, {95, 9851},
    {96, 9852}, {97, 9853}, {98, 9854}, {99, 9855}, {100, 9856}, {101, 9857},
    {102, 9858}, {103, 10001}, {104, 10002}, {105, 10003}, {106, 10004}, {107, 10005},
    {108, 10006}, {109, 10007}, {110, 10008}, {111, 10009}, {112, 10010}, {113, 10011},
    {114, 10012}, {115, 10013}, {116, 10014}, {117, 9951}, {118, 9952}, {119, 9953},
    {120, 9954}, {121, 9955}, {122, 9956}, {123, 9957}, {124, 9958}, {125, 9959},
    {126, 9960}, {127, 9801}, {128, 9802}, {129, 9803}, {130, 9804}, {131, 9805},
    {132, 9806}, {133, 9807}, {134, 10203}, {135, 10204}, {136, 10201}, {137, 10202},
    {138, 10205}, {139, 9901}, {140, 9902}, {141, 9903}, {142, 9904}, {143, 9905},
    {144, 0}, {145, 0}, {146, 10251}, {147, 10252}, {148, 10253}, {149, 10254},
    {150, 10255}, {151, 10256}, {152, 10257}, {153, 10258}, {154, 10301}, {155, 10302},
    {156, 10303}, {157, 10304}, {158, 10351}, {159, 10352}, {160, 10353}, {161, 10354},
    {162, 9657}, {163, 9658}, {164, 10400}, {165, 10259}, {166, 10260}, {167, 10450},
    {168, 10501}, {169, 10502}, {170, 10503}, {171, 10206}, {172, 10207}, {173, 10551},
    {174, 10601}, {175, 10602}, {176, 10603}, {177, 10604}, {178, 10605}, {179, 10606},
    {180, 10607}, {181, 10608}, {182, 10609}, {183, 10610}, {184, 10611}, {185, 10612},
    {186, 10613}, {187, 10614}, {188, 10615}, {189, 10616}, {190, 10617}, {191, 10618},
    {192, 10619}, {193, 10504}, {194, 10505}, {195, 10506}, {196, 10507}, {197, 10508},
    {198, 10509}, {199, 10510}, {200, 10511}, {201, 10512}, {202, 10513}, {203, 10514},
    {204, 10515}, {205, 10516}, {206, 10517}, {207, 10518}, {208, 10519}, {209, 10520},
    {210, 10521}, {211, 10522}, {212, 10523}, {213, 10524}, {214, 10525}, {215, 10651},
    {216, 10652}, {217, 10208}, {218, 10209}, {219, 10210}, {220, 10526}, {221, 10527},
    {222, 10528}, {223, 10529}, {224, 10530}, {225, 10531}, {226, 10532}, {227, 10552},
    {228, 10553}, {229, 10533}, {230, 10534}, {231, 10535}, {232, 10536}, {233, 10537},
    {234, 10015}, {235, 10016}, {236, 9961}, {237, 10017}, {238, 10018}, {239, 9962},
    {240, 10538}, {241, 10539}, {242, 10540}, {243, 10541},
};

// An out-of-range opcode gives 0, the same value as an entry with no cell, so callers can't tell
// the two apart; both 19 and 300 give 0.
quint32 ladderCodeOfOpcode(int opcode)
{
    if (opcode < 0 || opcode >= OPCODE_TABLE_SIZE)
        return 0;
    // Relies on each entry sitting at the index of its opcode. For example, entry 33 holds 131273,
    // which is 2·65536 + 201: code 201 with compare mode 2. compareOpcodeOf(201, 2, 0) gives 33
    // back.
    return g_opcodeLadderCode[opcode].ladderCode;
}

namespace {

// One output family: typeCode selects it, and ladder codes firstCode..firstCode+count-1 map in
// order to opcodes[code - firstCode].
struct OutputFamily
{
    int typeCode;
    int firstCode;
    const short *opcodes;
    int count;
};

// Each row lists opcodes in ladder-code order, so kCoil[k] is the opcode of code 9651+k. For
// example, kCoil[6] = 162 for code 9657, and entry 162 of the table gives 9657 back.
const short kCoil[] = {83, 84, 85, 86, 87, 88, 162, 163};
const short kTransform[] = {127, 128, 129, 130, 131, 132, 133};
const short kLogic[] = {95, 96, 97, 98, 99, 100, 101, 102};
const short kMove[] = {139, 140, 141, 142, 143};
const short kFloat[] = {117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 236, 239};
const short kInteger[] = {103, 104, 105, 106, 107, 108, 109, 110, 111,
                          112, 113, 114, 115, 116, 234, 235, 237, 238};
const short kTimer[] = {89, 90, 91};
const short kCounter[] = {92, 93, 94};
const short kPrgCtrl[] = {136, 137, 134, 135, 138, 171, 172, 217, 218, 219};
const short kShift[] = {146, 147, 148, 149, 150, 151, 152, 153, 165, 166};
const short kInterrupt[] = {154, 155, 156, 157};
const short kRtc[] = {158, 159, 160, 161};
// 10529 has no instruction-list form.
const short kPulse[] = {168, 169, 170, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203,
                        204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 220, 221, 222,
                        244, 224, 225, 226, 229, 230, 231, 232, 233, 240, 241, 242, 243};
const short kHcount[] = {173, 227, 228};
const short kAssist[] = {174, 175, 176, 177, 178, 179, 180, 181, 182, 183,
                         184, 185, 186, 187, 188, 189, 190, 191, 192};
const short kFreedom[] = {215, 216};

// count comes from the row's own length, so a family's code range grows with its row.
#define FAMILY(type, first, row) {type, first, row, int(std::size(row))}
// Each family's type appears once, and outputOpcodeOf uses the first match.
const OutputFamily kFamilies[] = {
    FAMILY(ELEM_COIL, 9651, kCoil),
    FAMILY(ELEM_TRANSFORM, 9801, kTransform),
    FAMILY(ELEM_LOGICOP, 9851, kLogic),
    FAMILY(ELEM_MOVE, 9901, kMove),
    FAMILY(ELEM_FLOAT, 9951, kFloat),
    FAMILY(ELEM_INTARITH, 10001, kInteger),
    FAMILY(ELEM_TIMER, 10051, kTimer),
    FAMILY(ELEM_COUNTER, 10101, kCounter),
    FAMILY(ELEM_PRGCTRL, 10201, kPrgCtrl),
    FAMILY(ELEM_SHIFT, 10251, kShift),
    FAMILY(ELEM_INTERRUPT, 10301, kInterrupt),
    FAMILY(ELEM_RTC, 10351, kRtc),
    FAMILY(ELEM_PULOUT, 10501, kPulse),
    FAMILY(ELEM_HCOUNT, 10551, kHcount),
    FAMILY(ELEM_ASSIST, 10601, kAssist),
    FAMILY(ELEM_FREEDOM, 10651, kFreedom),
};
#undef FAMILY

} // namespace

int outputOpcodeOf(int typeCode, int code)
{
    // The first family with a matching type decides the result; a code outside its range returns
    // without trying any other family.
    for (const OutputFamily &f : kFamilies) {
        if (f.typeCode != typeCode)
            continue;
        // Compared before subtracting: a damaged record may carry any 32-bit code.
        if (code < f.firstCode || code >= f.firstCode + f.count)
            return IL_NONE;
        // For example, ELEM_TIMER with code 10052 gives kTimer[1] = 90, and entry 90 of the table
        // gives 10052 back.
        return f.opcodes[code - f.firstCode];
    }
    // A type code with no family gives IL_NONE.
    return IL_NONE;
}

int contactOpcodeOf(int code, int position)
{
    // Load, series, parallel forms of LD, LDIM, LDI, LDIIM, LDP, LDF.
    static const short forms[6][3] = {
        {1, 3, 5}, {7, 9, 11}, {2, 4, 6}, {8, 10, 12}, {13, 15, 17}, {14, 16, 18}};
    switch (code) {
    // MEP, MEF and INV have one opcode whatever the position, so they are handled before the
    // position is checked.
    case 57: return 25; // MEP
    case 58: return 26; // MEF
    case 59: return 24; // INV
    default: break;
    }
    // Any code other than the six forms' 51..56 or the three above, or any position outside 0..2,
    // has no opcode.
    if (code < 51 || code > 56 || position < 0 || position > 2)
        return IL_NONE;
    // For example, code 53 at position 1 gives forms[2][1] = 4, and entry 4 of the table gives 53
    // back.
    return forms[code - 51][position];
}

int compareOpcodeOf(int code, int compareMode, int position)
{
    // Mode, code and position are each range-checked before the arithmetic, so the result always
    // falls within 27..80.
    if (compareMode < 0 || compareMode > 5)
        return IL_NONE;
    if (code < 201 || code > 203)
        return IL_NONE;
    if (position < 0 || position > 2)
        return IL_NONE;
    // Each code spans 18 opcodes (6 modes × 3 positions) starting at 27. For example, code 202 in
    // mode 1 at position 2 gives 27+18+3+2 = 50, and entry 50 holds 65738, which is 202 + 1·65536.
    return 27 + 18 * (code - 201) + 3 * compareMode + position;
}
