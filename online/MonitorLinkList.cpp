/*
 * Three linear searches over a link's monitor list, differing in how sameOperand is asked to
 * compare. Merging and lookup match loosely and stop at the first match, while putting an operand
 * matches exactly.
 */
#include "online/MonitorLinkList.h"

#include "ladder/OperandText.h"

void mergeMonitorOperands(QVector<stGraphIOElemVar> &list,
                          const QVector<stGraphIOElemVar> &operands)
{
    for (const stGraphIOElemVar &op : operands)
        if (!monitoredEntry(list, op))
            list.append(op);
}

void putMonitorOperand(QVector<stGraphIOElemVar> &list, const stGraphIOElemVar &operand)
{
    for (stGraphIOElemVar &entry : list) {
        // The whole entry is overwritten, value bytes included.
        if (sameOperand(operand, entry, true)) {
            entry = operand;
            return;
        }
    }
    list.append(operand);
}

const stGraphIOElemVar *monitoredEntry(const QVector<stGraphIOElemVar> &list,
                                       const stGraphIOElemVar &operand)
{
    for (const stGraphIOElemVar &entry : list)
        if (sameOperand(operand, entry, false))
            return &entry;
    return nullptr;
}
