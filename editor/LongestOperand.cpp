/*
 * Computes the widest text an operand of its kind can take, by rendering a copy that has the
 * largest address and, where they apply, index number 7 and bit 15, and then keeping the longer of
 * that text and the operand's own.
 */
#include "editor/LongestOperand.h"

#include "ladder/OperandText.h"

namespace {

// The largest number of each addressed kind, as the address library checks it (X and Y are
// octal 0 to 177).
qint32 largestNumber(ePLCRegType kind)
{
    switch (kind) {
    case REG_X:
    // This is an octal literal, so the value stored is 127 decimal.
    case REG_Y: return 0177;
    case REG_M:
    case REG_D: return 8191;
    case REG_S: return 999;
    case REG_T:
    case REG_C:
    case REG_TV:
    case REG_CV: return 255;
    case REG_AI:
    case REG_AO: return 31;
    case REG_V:
    case REG_Z: return 7;
    default: return -1;
    }
}

} // namespace

QString longestOfKind(const stGraphIOElemVar &operand)
{
    const QString own = operandText(operand);
    const qint32 largest = largestNumber(operand.eRegType);
    // Named variables, and kinds with no range (reported as -1), are returned unchanged.
    if (!operand.strVarName.isEmpty() || largest < 0)
        return own;
    stGraphIOElemVar longest = operand;
    longest.nAddr = largest;
    if (longest.eIndexType == REG_V || longest.eIndexType == REG_Z)
        longest.nIndexNo = 7;
    // A negative nBit, read as 16 bits, means the operand has no bit part, so only word-bit
    // operands get bit 15.
    if (qint16(longest.nBit) >= 0)
        longest.nBit = 15;
    const QString text = operandText(longest);
    // The operand's own text is kept when it is longer, so the result is never shorter than what
    // the operand already shows.
    return text.size() >= own.size() ? text : own;
}
