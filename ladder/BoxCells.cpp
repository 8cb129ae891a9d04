/*
 * Gives every function box its operand layout and its instruction-list opcode by class, and looks
 * up names for MBUS and CALLM boxes. Each layout function maps a box's code to a list of operand
 * groups. The constructors generated by LADDER_BOX_IMPL apply that list, and clone rebuilds it
 * from the code before copying the source's operands over it. The ilCode overrides ignore position
 * and ask outputOpcodeOf with the class's element type, except MBUS and PID, which return fixed
 * values. The name lookups read an operand's nAddr as an index into the Modbus table list or the
 * function block list.
 */
#include "ladder/BoxCells.h"

#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/OpcodeTable.h"
#include "ladder/OperandLayout.h"
#include "settings/ModbusTableList.h"

namespace {

using Ops = QVector<stGraphIOElemVar>;

// WTOD and DTOW take a 2 group and a 4 group in opposite order; an unlisted code falls back to two
// 2 groups, the same as BIN and BCD.
Ops transformLayout(int code)
{
    switch (code) {
    case 9801: return makeOperands({{2}, {4}});                 // WTOD
    case 9802: return makeOperands({{4}, {2}});                 // DTOW
    case 9803: case 9806: case 9807: return makeOperands({{4}, {4}}); // DTOF, ROUND, TRUNC
    case 9804: case 9805: return makeOperands({{2}, {2}});      // BIN, BCD
    default: return makeOperands({{2}, {2}});
    }
}

// Odd codes from 9853 to 9857 take three 2 groups and even codes from 9854 to 9858 three 4 groups,
// while INVW and INVD take only two; an unlisted code gets three 2 groups.
Ops logicLayout(int code)
{
    switch (code) {
    case 9851: return makeOperands({{2}, {2}});                 // INVW
    case 9852: return makeOperands({{4}, {4}});                 // INVD
    case 9853: case 9855: case 9857: return makeOperands({{2}, {2}, {2}});
    case 9854: case 9856: case 9858: return makeOperands({{4}, {4}, {4}});
    default: return makeOperands({{2}, {2}, {2}});
    }
}

// Unlike the other layouts, an unlisted code here gets two 4 groups, as MOVD does, not the MOV
// layout.
Ops moveLayout(int code)
{
    switch (code) {
    case 9901: return makeOperands({{2}, {2}});                 // MOV
    case 9902: case 9903: return makeOperands({{4}, {4}});      // MOVD, MOVF
    case 9904: return makeOperands({{2}, {2}, {2}});            // MVBLK
    case 9905: return makeOperands({{4}, {4}, {4}});            // MVDBLK
    default: return makeOperands({{4}, {4}});
    }
}

// This works on ranges rather than single codes: 9951..9954 take three 4 groups and 9962 ends with
// a 2 group. The range 9955..9961 matches the fallback of two 4 groups, so only MEANF and the four
// basic operations differ from it.
Ops floatLayout(int code)
{
    if (code >= 9951 && code <= 9954)                           // ADDF, SUBF, MULF, DIVF
        return makeOperands({{4}, {4}, {4}});
    if (code >= 9955 && code <= 9961)                           // SQRT .. ABSF
        return makeOperands({{4}, {4}});
    if (code == 9962)                                           // MEANF
        return makeOperands({{4}, {4}, {2}});
    return makeOperands({{4}, {4}});
}

// MUL takes two 2 groups then a 4 group, and MEAND two 4 groups then a 2 group. The two-operand
// codes from INC to ABSD split by parity: odd codes get 2 groups and even codes 4 groups.
Ops integerLayout(int code)
{
    switch (code) {
    case 10001: case 10003: case 10006: case 10008: case 10009: case 10017:
        return makeOperands({{2}, {2}, {2}});                   // ADD SUB MULW DIV DIVW MEAN
    case 10002: case 10004: case 10007: case 10010:
        return makeOperands({{4}, {4}, {4}});                   // ADDD SUBD MULD DIVD
    case 10005: return makeOperands({{2}, {2}, {4}});           // MUL
    case 10018: return makeOperands({{4}, {4}, {2}});           // MEAND
    case 10011: case 10013: case 10015: return makeOperands({{2}, {2}}); // INC DEC ABS
    case 10012: case 10014: case 10016: return makeOperands({{4}, {4}}); // INCD DECD ABSD
    default: return makeOperands({{2}, {2}, {2}});
    }
}

// Any code not listed, NEXT and STLE included, gets no operands, so such a box has an empty
// elemVars.
Ops prgCtrlLayout(int code)
{
    switch (code) {
    case 10201: case 10203: case 10204: case 10205: case 10208: case 10210:
        return makeOperands({{2}});                             // FOR JMP LBL CALL STL ST
    case 10206: case 10207: return makeOperands({{2}, {2}, {2}}); // CALLM, TEST
    default: return Ops();                                      // NEXT, STLE
    }
}

// Odd codes 10251..10257 take three 2 groups and even codes 10252..10258 three 4 groups, while
// SHLB and SHRB take four 2 groups.
Ops shiftLayout(int code)
{
    switch (code) {
    case 10251: case 10253: case 10255: case 10257: return makeOperands({{2}, {2}, {2}});
    case 10252: case 10254: case 10256: case 10258: return makeOperands({{4}, {4}, {4}});
    case 10259: case 10260: return makeOperands({{2}, {2}, {2}, {2}}); // SHLB, SHRB
    default: return makeOperands({{2}, {2}, {2}});
    }
}

// ATCH takes two groups, DTCH one, and every other code none.
Ops interruptLayout(int code)
{
    switch (code) {
    case 10301: return makeOperands({{2}, {2}});                // ATCH
    case 10302: return makeOperands({{2}});                     // DTCH
    default: return Ops();                                      // EI, DI
    }
}

// In the largest table, {1} groups appear beside 2 and 4 groups, and some entries come from
// presetK with two arguments instead of a bare brace group. ZRNR and TBL end with presetK(1, 4),
// and BLOCK starts with presetK(-1, 4). A code outside every case, PSTOP among them, gets no
// operands.
Ops pulseLayout(int code)
{
    switch (code) {
    case 10501: return makeOperands({{4}, {1}});                // DPLSF
    case 10510: return makeOperands({{2}, {1}});                // PLSF
    case 10502: case 10503: case 10504: return makeOperands({{4}, {4}, {1}});
    case 10511: case 10512: case 10513: return makeOperands({{2}, {2}, {1}});
    case 10505: case 10509: case 10518: case 10520: case 10522:
        return makeOperands({{4}, {4}, {1}, {1}});
    case 10508: case 10514: case 10517: case 10519: case 10521:
        return makeOperands({{2}, {2}, {1}, {1}});
    case 10506: case 10507: return makeOperands({{1}});        // PLSNEXT, PLSSTOP
    case 10523: case 10524: case 10540: return makeOperands({{4}, {1}, {1}}); // PTO PTOA EPLSR
    case 10538: return makeOperands({{2}, {1}, {1}});           // FOLLOW
    case 10541: return makeOperands({{2}, {4}, {4}});           // KEYPF
    case 10526: return makeOperands({{4}, {4}, {1}, {1}, {1}}); // DZRND
    case 10539: return makeOperands({{4}, {4}, {1}, {1}, presetK(1, 4)}); // ZRNR
    case 10527: return makeOperands({{4}, {1}, {1}, presetK(1, 4)});       // TBL
    case 10528: case 10530: case 10531: case 10534: case 10535: case 10536:
        return makeOperands({{2}, {4}, presetK(0, 2), presetK(1, 4)});     // lines and arcs
    case 10532: return makeOperands({presetK(-1, 4), {1}});    // BLOCK
    case 10533: case 10537: return makeOperands({{2}});        // PAUSE, HMIBLOCK
    default: return Ops();                                      // PSTOP and unnamed codes
    }
}

// HCNT takes two groups, EHCNT four, and CAM three with presetK(0, 2) in the middle; other codes
// get none.
Ops hcountLayout(int code)
{
    switch (code) {
    case 10551: return makeOperands({{4}, {4}});                // HCNT
    case 10552: return makeOperands({{4}, {2}, {2}, {4}});      // EHCNT
    case 10553: return makeOperands({{4}, presetK(0, 2), {4}}); // CAM
    default: return Ops();
    }
}

// CMP and ZCP use 2 groups and their D and F forms use 4 groups; any code not listed gets no
// operands.
Ops assistLayout(int code)
{
    switch (code) {
    case 10601: return makeOperands({{4}, {4}});                // LOG
    case 10602: return makeOperands({{4}, {4}, {4}});           // POW
    case 10603: return makeOperands({{2}, {4}});                // FACT
    case 10604: return makeOperands({{2}, {2}, {2}});           // CMP
    case 10605: case 10606: return makeOperands({{4}, {4}, {4}}); // CMPD, CMPF
    case 10607: return makeOperands({{2}, {2}, {2}, {2}});      // ZCP
    case 10608: case 10609: return makeOperands({{4}, {4}, {4}, {4}}); // ZCPD, ZCPF
    case 10610: case 10612: case 10615: return makeOperands({{2}, {2}}); // NEG XCH CML
    case 10611: case 10613: case 10614: case 10616: return makeOperands({{4}, {4}});
    case 10617: return makeOperands({{2}, {2}, {2}, {2}, {2}}); // SMOV
    case 10618: return makeOperands({{2}, {2}, {2}});           // FMOV
    case 10619: return makeOperands({{4}, {4}, {4}});           // FMOVD
    default: return Ops();
    }
}

// These six layouts ignore the code, so every box of a class gets the same groups: two for timers
// and counters, one for RTC, three for MBUS and FREEDOM, and six for PID.
Ops timerLayout(int) { return makeOperands({{2}, {2}}); }
Ops counterLayout(int) { return makeOperands({{2}, {2}}); }
Ops rtcLayout(int) { return makeOperands({{2}}); }
Ops mbusLayout(int) { return makeOperands({{2}, {2}, {2}}); }
Ops pidLayout(int) { return makeOperands({{2}, {2}, {2}, {2}, {2}, {2}}); }
Ops freedomLayout(int) { return makeOperands({{2}, {2}, {2}}); }

} // namespace

// Constructor, destructor and clone are the same in every box class; the layout differs.
#define LADDER_BOX_IMPL(Cls, layoutFn)                                                            \
    Cls::Cls(const QString &name, int x, int y, LadderCanvas *canvas, int code, bool flag)         \
        : GraphIOElemBase(name, x, y, canvas, code, flag)                                         \
    {                                                                                             \
        setOperands(layoutFn(code));                                                              \
        title = name;                                                                             \
    }                                                                                             \
    Cls::~Cls() = default;                                                                        \
    GraphIOElemBase *Cls::clone() const                                                           \
    {                                                                                             \
        auto *c = new Cls(name, posX, posY, canvas, code(), false);                               \
        c->setOperands(elemVars);                                                                 \
        return c;                                                                                 \
    }

// Each expansion defines the constructor, a defaulted destructor and clone for one class; clone
// passes the flag as false whatever the source had.
LADDER_BOX_IMPL(TransformElem, transformLayout)
LADDER_BOX_IMPL(LogicOperationInput, logicLayout)
LADDER_BOX_IMPL(MoveInput, moveLayout)
LADDER_BOX_IMPL(FloatingPointInput, floatLayout)
LADDER_BOX_IMPL(IntegerArithmeticInput, integerLayout)
LADDER_BOX_IMPL(TimerElem, timerLayout)
LADDER_BOX_IMPL(CounterElem, counterLayout)
LADDER_BOX_IMPL(PrgCtrlElem, prgCtrlLayout)
LADDER_BOX_IMPL(ShiftElem, shiftLayout)
LADDER_BOX_IMPL(InterruptElem, interruptLayout)
LADDER_BOX_IMPL(RTCElem, rtcLayout)
LADDER_BOX_IMPL(MBUSElem, mbusLayout)
LADDER_BOX_IMPL(PIDElem, pidLayout)
LADDER_BOX_IMPL(PULOUT, pulseLayout)
LADDER_BOX_IMPL(HCOUNT, hcountLayout)
LADDER_BOX_IMPL(ASSIST, assistLayout)
LADDER_BOX_IMPL(FREEDOMElem, freedomLayout)
#undef LADDER_BOX_IMPL

int TransformElem::ilCode(int) const { return outputOpcodeOf(ELEM_TRANSFORM, code()); }
int LogicOperationInput::ilCode(int) const { return outputOpcodeOf(ELEM_LOGICOP, code()); }
int MoveInput::ilCode(int) const { return outputOpcodeOf(ELEM_MOVE, code()); }
int FloatingPointInput::ilCode(int) const { return outputOpcodeOf(ELEM_FLOAT, code()); }
int IntegerArithmeticInput::ilCode(int) const { return outputOpcodeOf(ELEM_INTARITH, code()); }
int TimerElem::ilCode(int) const { return outputOpcodeOf(ELEM_TIMER, code()); }
int CounterElem::ilCode(int) const { return outputOpcodeOf(ELEM_COUNTER, code()); }
int PrgCtrlElem::ilCode(int) const { return outputOpcodeOf(ELEM_PRGCTRL, code()); }
int ShiftElem::ilCode(int) const { return outputOpcodeOf(ELEM_SHIFT, code()); }
int InterruptElem::ilCode(int) const { return outputOpcodeOf(ELEM_INTERRUPT, code()); }
int RTCElem::ilCode(int) const { return outputOpcodeOf(ELEM_RTC, code()); }
int MBUSElem::ilCode(int) const { return 164; } // MBUS, whatever the code
int PIDElem::ilCode(int) const { return 167; }  // PID, whatever the code
int PULOUT::ilCode(int) const { return outputOpcodeOf(ELEM_PULOUT, code()); }
int HCOUNT::ilCode(int) const { return outputOpcodeOf(ELEM_HCOUNT, code()); }
int ASSIST::ilCode(int) const { return outputOpcodeOf(ELEM_ASSIST, code()); }
int FREEDOMElem::ilCode(int) const { return outputOpcodeOf(ELEM_FREEDOM, code()); }

QString modbusTableNameOf(const GraphIOElemBase *cell)
{
    // Three operands are required although only the second is read; mbusLayout gives every MBUS
    // box three.
    if (!cell || cell->elemVars.size() < 3)
        return QString();
    // The second operand's nAddr is used as an index from 0: with five tables, 2 gives
    // modbusTables.at(2).name, while 5 or -1 gives empty.
    const int i = cell->elemVars.at(1).nAddr;
    if (i >= 0 && i < modbusTables.size())
        return modbusTables.at(i).name;
    return QString();
}

QString macroNameOf(const GraphIOElemBase *cell)
{
    if (!cell || cell->elemVars.isEmpty())
        return QString();
    const int n = cell->elemVars.first().nAddr;
    if (n < 1)
        return QString();
    if (n > g_functionBlocks.size())
        return QStringLiteral("????");
    return g_functionBlocks.at(n - 1).name;
}
