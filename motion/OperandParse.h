#pragma once
// Operand texts typed into the motion editors, parsed by the address library's StrToAddr.

#include "common/GraphIOElemVar.h"

#include <QString>

// Parses a copy of text (the library upper-cases what it is given) into op with StrToAddr;
// false when the text is refused or the library is not bound. op keeps what the parser wrote
// into it either way.
bool parseMotionOperand(const QString& text, bool isFloat, stGraphIOElemVar& op);
