#include "ladder/CellOperandParser.h"

#include "ladder/OperandSetup.h"

bool parseCellOperand(stGraphIOElemVar &op, const QString &text, int code, int operandIndex)
{
    Q_UNUSED(op);
    Q_UNUSED(text);
    Q_UNUSED(code);
    Q_UNUSED(operandIndex);
    return false;
}
