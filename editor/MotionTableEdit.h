#pragma once
// The canvas's edit of a motion instruction: the table registered under the number of the
// instruction's last operand is edited; without one, a new table of the instruction's class
// (its opcode is the table type code) is made over the canvas, edited, and registered when the
// user accepts (destroyed otherwise).

#include "common/GraphIOElemVar.h"

#include <QVector>

class QWidget;

// True when the user accepted: the operands are updated and the last names the table.
bool editMotionTable(qint16 typeCode, QVector<stGraphIOElemVar>& operands, QWidget* canvas);
