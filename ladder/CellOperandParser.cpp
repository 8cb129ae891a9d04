#include "ladder/CellOperandParser.h"

#include "common/AddrCheckBinder.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/OperandSetup.h"

bool parseCellOperand(stGraphIOElemVar &op, const QString &text, int code, int operandIndex)
{
    if (!g_pStrToAddr2)
        return false; // library not loaded: the operand stays as it came
    QString t = text;
    QString error;
    return g_pStrToAddr2(&op, &t, &error, quint32(code), operandIndex,
                         isFloatCode(quint16(code)), &g_varTable);
}
