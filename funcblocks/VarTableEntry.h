#pragma once
// One row of the project's variable table: a name standing for an operand address.

#include "common/GraphIOElemVar.h"

#include <QString>

struct VarTableEntry
{
    static constexpr int kMaxRows = 1000; // rows the variable table dialog lets the user add

    QString name;             // trimmed, no blank, not an address text, unique (case-sensitive)
    QString address;          // the address text as typed (not upper-cased)
    stGraphIOElemVar operand; // parsed from address; strVarName holds name
    QString dataType;         // "bool", "16位整数", ... or empty
    QString comment;          // the same text as the element comment of the address
};
