#pragma once
// The text form of networks: the input of the example project's writer (make_example_project)
// and of test tables. One line per row, one token per cell, separated by blanks (any number,
// so columns may be aligned):
//   "."            empty cell
//   "-"            wire
//   "LD:X000"      an instruction by its name in the instruction map (the first key in key
//                  order that starts with a letter), with its operands after ":" separated by
//                  "," in their canonical text ("?" for an operand without text);
//                  "MEP", "INV" without operands; "#10353" for a code without a name
//   "|" in front   the cell's vertical link goes down to the cell below it
// e.g.  "LD:X000  -  -  -  -  -  -  -  -  OUT:Y000"
//       "|LD:X001 .  .  .  .  .  .  .  .  ."
// A program is its networks' texts separated by blank lines. Operand texts are parsed by the
// address library, which must be bound; widths are the instruction's own.

#include <QString>

class LadNetworkNode;
class ZelPLCLadder;

QString networkText(const LadNetworkNode *network);
QString programText(const ZelPLCLadder *program);

// Gives the network of program the rows and cells of text (rows are added or removed, the
// removed ones deleted; the networks after it restack). False with the reason for a text that
// cannot be a network: not ten tokens a row, an unknown name, a cell the placement rule
// refuses, a link below the last row, more than 1000 rows.
bool setNetworkText(ZelPLCLadder *program, LadNetworkNode *network, const QString &text,
                    QString *error = nullptr);
// The same for every network of a program; networks are appended or removed (and deleted).
bool setProgramText(ZelPLCLadder *program, const QString &text, QString *error = nullptr);

// Appends networks to the program, or removes and deletes its last ones, until it has count.
void setNetworkCount(ZelPLCLadder *program, int count);
