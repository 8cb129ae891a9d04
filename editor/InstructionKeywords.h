#pragma once
// The two vocabularies of the instruction entry: the mnemonics its line completes, and the
// contact and coil symbols of its combo box.

#include <QStringList>

#include "common/InstructionCodes.h"

// The completion list, built once per run by QLDInputDlg::keywordList; empty until then.
extern QStringList g_keywordList;

// The completion list from an instruction map: the compares, contacts and coils, then the
// names of the box families in the family order the palette uses, less the motion
// instructions the PLC models withhold.
QStringList buildKeywordList(const OrderMap &orderMap);

// Combo entry (1 to 11) of the symbol of a contact or coil code; 0 for every other code.
int contactCodeIndex(quint32 code);
