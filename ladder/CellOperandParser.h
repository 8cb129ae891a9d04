#pragma once
// Parsing of a stored operand text back into an operand record, through the address library.

#include <QString>

#include "common/GraphIOElemVar.h"

// Parses text into op with the address library's checked parser for the instruction code and
// operand index; variable names resolve against the project's variable table. The result and
// message are not needed by the readers: on a refusal op keeps what the parse set.
bool parseCellOperand(stGraphIOElemVar &op, const QString &text, int code, int operandIndex);
