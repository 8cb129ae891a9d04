#pragma once
// Operand hints of the instruction entry: per instruction name a title line and one line per
// operand, read once per run from the hint file in the data root.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Instruction name as written in the file -> its lines (title first). Filled by
// QLDInputDlg::readInstructionHints.
extern QMap<QString, QStringList> g_instructionHints;

// The lines of an instruction; empty when the file has none for that exact name.
QStringList instructionHints(const QString &name);
// The same lines in the interface's language: the file holds the Chinese of the label table
// (family titles and operand labels, translated as the operand dialog translates them) and
// numbered operands; instruction names and register letters stay.
QStringList shownInstructionHints(const QString &name);

// "ZelInstructionAddr.xml".
QString instructionHintFileName();

enum class HintFileResult { Read, Missing, Unreadable };

// Adds the entries of the hint file at path to hints: every element "Instruction", wherever it
// stands, gives the key of its attribute "Name" and one line per child node (the child
// element's text; an empty line for any other node); a later entry replaces an earlier one of
// the same name. A document that does not parse adds nothing and still counts as read.
HintFileResult readInstructionHintFile(const QString &path, QMap<QString, QStringList> &hints);

// The hint file the program ships, drawn from the element model: an entry per mnemonic with
// the instruction and its box family as title and the box's operand labels as operand lines.
QByteArray instructionHintsDocument();
