#pragma once
// One record of a program's instruction list.

#include <QVector>

#include "common/GraphIOElemVar.h"

// Instruction-list opcodes 144 and 145 mark the start and the end of a network.
struct stOrderItem
{
    quint32 opcode = 0;
    QVector<stGraphIOElemVar> operands;
};
// A list of records grows by moving its bytes: a program's list reaches hundreds of thousands.
Q_DECLARE_TYPEINFO(stOrderItem, Q_RELOCATABLE_TYPE);
