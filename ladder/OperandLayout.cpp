/*
 * Builds default operand records from a layout: one per slot in order, with the slot's width and,
 * for preset slots, a K constant address.
 */
#include "ladder/OperandLayout.h"

QVector<stGraphIOElemVar> makeOperands(std::initializer_list<OperandSlot> layout)
{
    QVector<stGraphIOElemVar> ops;
    ops.reserve(int(layout.size()));
    for (const OperandSlot &s : layout) {
        stGraphIOElemVar op;
        op.nWidth = s.width;
        if (s.preset) {
            op.eRegType = REG_K;
            op.nAddr = s.value;
        }
        ops.append(op);
    }
    return ops;
}
