/*
 * Hands the operand text to the bound StrToAddr through a mutable copy.
 */
#include "motion/OperandParse.h"

#include "common/AddrCheckBinder.h"

bool parseMotionOperand(const QString& text, bool isFloat, stGraphIOElemVar& op)
{
    QString work = text;
    return g_pStrToAddr && g_pStrToAddr(&op, &work, isFloat);
}
