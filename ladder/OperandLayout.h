#pragma once
// Default operand layouts the cell constructors start from.

#include <initializer_list>

#include <QVector>

#include "common/GraphIOElemVar.h"

// One operand of a layout: its width, and for a few codes a preset K constant.
struct OperandSlot
{
    quint32 width;
    bool preset = false;
    qint32 value = 0;
};

inline OperandSlot presetK(qint32 value, quint32 width) { return OperandSlot{width, true, value}; }

// Default records (no operand) with the widths and presets of the layout.
QVector<stGraphIOElemVar> makeOperands(std::initializer_list<OperandSlot> layout);
