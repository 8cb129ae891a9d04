#pragma once
// What hovering a cell shows: each operand with its label and its comment, whole, however
// the canvas had to shorten the box's lines or the comments below it.

#include <QString>

class GraphIOElemBase;
struct stGraphIOElemVar;

// The comment of an operand in the element comment table; empty for constants and operands
// without one.
QString operandComment(const stGraphIOElemVar &operand);

// One line per operand the canvas shows: "label operand  comment", the label the canvas's own
// (the word its line starts with, whole) and the operand whole as the canvas writes it, or the
// name it shows in place of the operand (a program, block, table or graphic); the comment
// where there is one. An operand the canvas shows without a label takes the label table's
// (its short form), or else the instruction's mnemonic; operands the canvas does not show are
// left out.
// Empty for a cell without operands.
QString operandToolTip(GraphIOElemBase *cell);
