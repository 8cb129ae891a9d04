/*
 * Fixes the flags and widths of a cell's operand records from its instruction code. setOperands
 * stores the records and runs normaliseOperands. That first sets the float and unsigned flags on
 * every operand, then applies per-code width rules for counters, PID, ROUND, TRUNC and FACT, which
 * may override those flags.
 */
#include "ladder/OperandSetup.h"

#include "ladder/GraphIOElemBase.h"

namespace {

enum : quint16 {
    CODE_DTOF = 9803,
    CODE_ROUND = 9806,
    CODE_TRUNC = 9807,
    CODE_CTU = 10101,
    CODE_CTUD = 10103,
    CODE_PID = 10450,
    CODE_FACT = 10603
};

// CV0..CV199 are 16-bit counters, CV200 on 32-bit. In the counter boxes the set value (the
// second operand) takes the counter's width and is not examined itself: the scan goes on after
// it, never back to an operand already passed.
void applyCounterWidths(quint16 code, QVector<stGraphIOElemVar> &ops)
{
    const bool counterBox = code >= CODE_CTU && code <= CODE_CTUD;
    int i = 0;
    while (i < ops.size()) {
        if (ops[i].eRegType != REG_CV) {
            ++i;
            continue;
        }
        // A CV address above 199 gives 4 bytes, otherwise 2; for example, CV5 gives 2 and CV250
        // gives 4.
        ops[i].nWidth = ops[i].nAddr > 199 ? 4 : 2;
        if (counterBox && ops.size() >= 2) {
            ops[1].nWidth = ops[i].nWidth;
            // The scan resumes at max(i+1, 2), so the set value at index 1 is never examined
            // itself. For example, a counter box with [CV5, CV250] gives both operands width 2.
            i = qMax(i + 1, 2);
        } else {
            ++i;
        }
    }
}

void setAllWidths(QVector<stGraphIOElemVar> &ops, quint32 width)
{
    for (stGraphIOElemVar &op : ops)
        op.nWidth = width;
}

} // namespace

bool isFloatCode(quint16 code)
{
    if (code >= 9950 && code <= 9999)
        return true;
    switch (code) {
    case 203:                   // float compare contacts
    case 9806: case 9807:       // ROUND, TRUNC
    case 9903:                  // MOVF
    case 10601: case 10602:     // LOG, POW
    case 10606: case 10609:     // CMPF, ZCPF
    case 10614:                 // XCHF
        return true;
    default:
        return false;
    }
}

bool isUnsignedCode(quint16 code)
{
    return (code >= 10501 && code <= 10516) || (code >= 10521 && code <= 10526);
}

bool isMotionTableCode(int code)
{
    switch (code) {
    case 10527: case 10528: case 10530: case 10531: case 10534:
    case 10535: case 10536: case 10539: case 10541: case 10553:
        return true;
    default:
        return false;
    }
}

void applyOperandFlags(int code, QVector<stGraphIOElemVar> &operands)
{
    // Only the low 16 bits name the instruction, so a code carrying a compare mode in the high
    // half, such as 65738, is treated as 202.
    const quint16 c = quint16(code & 0xFFFF);
    const bool isFloat = isFloatCode(c);
    const bool isUnsigned = isUnsignedCode(c);
    for (stGraphIOElemVar &op : operands) {
        // bFloat is only ever set here, never cleared, while bUnsigned is overwritten on every
        // operand.
        if (isFloat)
            op.bFloat = true;
        op.bUnsigned = isUnsigned;
    }
    // DTOF's second operand is float even though DTOF is not itself a float code.
    if (c == CODE_DTOF && operands.size() >= 2)
        operands[1].bFloat = true;
}

void normaliseOperands(int code, QVector<stGraphIOElemVar> &operands)
{
    const quint16 c = quint16(code & 0xFFFF);
    // Flags come before widths because the later rules, such as ROUND and TRUNC, must undo part of
    // what the flags set.
    applyOperandFlags(c, operands);
    applyCounterWidths(c, operands);
    if (c == CODE_PID)
        setAllWidths(operands, 2);
    if (c == CODE_ROUND || c == CODE_TRUNC) {
        setAllWidths(operands, 4);
        // ROUND and TRUNC are float codes, so every operand was marked float; the second one is
        // cleared afterwards.
        if (operands.size() >= 2)
            operands[1].bFloat = false;
    }
    if (c == CODE_FACT && operands.size() >= 2) {
        operands[0].nWidth = 2;
        operands[1].nWidth = 4;
    }
}

void GraphIOElemBase::setOperands(QVector<stGraphIOElemVar> operands)
{
    // Every operand vector set through here is normalised for the cell's code, so the code's rules
    // may override the caller's widths.
    elemVars = std::move(operands);
    normaliseOperands(code(), elemVars);
}
