#pragma once
// Which operand kinds each instruction admits at each operand position.

#include <QString>
#include <QVector>

enum class RulePositions { At, Every, AllButLast, Last };

// Tests of the high-speed counter family that are no allowed-kind list.
enum class SpecialTest { None, Counter235Up, Counter235To246, ConstantUpTo4, ConstantUpTo3 };

struct OperandRule
{
    RulePositions positions = RulePositions::At;
    int position = 0;        // for RulePositions::At
    QString list;            // allowed-kind list (base text and suffix)
    quint8 width = 2;        // operand width in bytes the position is checked at
    SpecialTest special = SpecialTest::None;
};

// Families (code / 50) whose operands are checked at all.
bool isCheckedFamily(quint32 family);
// The rules of one instruction (low 16 bits of its code); empty when it has none.
QVector<OperandRule> operandRules(quint32 code);
