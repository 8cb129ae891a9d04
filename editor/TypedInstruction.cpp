/*
 * Shared text rules for typed instruction lines: white-space normalising, and the count of
 * operands the user actually types.
 */
#include "editor/TypedInstruction.h"

#include <QRegularExpression>

QString normaliseEntryText(const QString &text)
{
    static const QRegularExpression whiteRuns(QStringLiteral("[\\s]+"));
    QString out = text;
    out.replace(whiteRuns, QStringLiteral(" "));
    if (out.startsWith(QLatin1Char(' ')))
        out.remove(0, 1);
    return out;
}

int typedOperandCount(int code, int operandCount)
{
    // Only the low 16 bits choose the case, and qMax keeps the count at 0 or more: code 10528 with
    // 5 operands gives 3, and with 1 operand gives 0.
    switch (code & 0xFFFF) {
    case 10527: case 10539: // TBL, ZRNR
        return qMax(0, operandCount - 1);
    case 10528: case 10530: case 10531: case 10534: case 10535: case 10536: case 10541:
    case 10553: // POLYLINEF, LINEF, ARCF, POLYLINEI, LINEI, ARCI, KEYPF, CAM
        return qMax(0, operandCount - 2);
    default:
        return operandCount;
    }
}
