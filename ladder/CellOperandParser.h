#pragma once
// Parsing of a stored operand text back into an operand record, through the address library.

#include <QString>

#include "common/GraphIOElemVar.h"

// Parses text into op with the address library's checked parser for the instruction code and
// operand index; variable names resolve against the project's variable table. The result and
// message are not needed by the readers: on a refusal op keeps what the parse set.
bool parseCellOperand(stGraphIOElemVar &op, const QString &text, int code, int operandIndex);

// While one lives, parseCellOperand parses each text once per instruction code and operand
// index and hands out that result again: the records of a program repeat their operands. The
// reader that installs one parses into new operand records only, and keeps the variables and
// the model as they are meanwhile. GUI thread only; an inner one changes nothing.
class CellOperandParseCache
{
public:
    CellOperandParseCache();
    ~CellOperandParseCache();
    CellOperandParseCache(const CellOperandParseCache &) = delete;
    CellOperandParseCache &operator=(const CellOperandParseCache &) = delete;

private:
    bool m_installed = false;
};
