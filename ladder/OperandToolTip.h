#pragma once
// What hovering a cell shows: each operand with its label and its comment, whole, however
// the canvas had to shorten the box's lines or the comments below it.

#include <QString>

class GraphIOElemBase;
struct stGraphIOElemVar;

// The comment of an operand in the element comment table; empty for constants and operands
// without one.
QString operandComment(const stGraphIOElemVar &operand);

// One line per operand: "label operand  comment" (label and comment where there are any);
// empty for a cell without operands.
QString operandToolTip(GraphIOElemBase *cell);
