#pragma once
// A text form of instruction lists for test tables: records by mnemonic with their operands'
// canonical texts ("LD X000", "LDWEQ D0,K5", "ORB"), separated by ", "; each network between
// its start and end markers in square brackets: "[LD X000, OUT Y000] [LD X001, OUT Y001]".
// A record without a mnemonic shows its opcode ("#244"). Needs buildOpcodeMap().

#include <QString>
#include <QVector>

#include "ladder/OrderItem.h"

namespace ladder_test {

QString instructionText(const stOrderItem &item);
QString instructionListText(const QVector<stOrderItem> &list);

// The records of a text in that form; markers may be left out or unpaired ("LD X000, [OUT
// Y000"). Operands are parsed by the bound address library (StrToAddr, no float). False with
// the reason for an unknown mnemonic or an operand the library refuses.
bool parseInstructionList(const QString &text, QVector<stOrderItem> *list,
                          QString *error = nullptr);

} // namespace ladder_test
