#pragma once
// Use counts of operands in the comment table, and names of imported graphics.

#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"
#include "ladder/ElemCommentEntry.h"

// Records one use of each addressed operand in `table`, in the operands' order (constants and
// "no operand" skipped): the row of the operand's kind and number counts one more (its comment
// and flags stay), or a new row {number, empty comment, count 1, 32-bit flag for a width above
// 3 bytes} goes in at its sorted place, in a new group at the end when the kind has none.
void addOperandUsesTo(QVector<ElemCommentGroup> &table, const QVector<stGraphIOElemVar> &operands);
// Takes one use of each operand back from its row in `table`; the row stays, and a count never
// goes below 0. Operands without a row change nothing.
void releaseOperandUsesIn(QVector<ElemCommentGroup> &table,
                          const QVector<stGraphIOElemVar> &operands);
// The same on the project's table, g_elemCommentTable.
void addOperandUses(const QVector<stGraphIOElemVar> &operands);
void releaseOperandUses(const QVector<stGraphIOElemVar> &operands);

// The first group of `kind` in `table`; null when there is none.
ElemCommentGroup *commentGroupOf(QVector<ElemCommentGroup> &table, qint32 kind);
const ElemCommentGroup *commentGroupOf(const QVector<ElemCommentGroup> &table, qint32 kind);
// Index of the first row of `rows` whose address is not below `address` (rows sorted).
int commentRowLowerBound(const QVector<ElemCommentEntry> &rows, quint16 address);
// The row of that kind and number; null when there is none or the number is outside 0..65535.
ElemCommentEntry *commentRowOf(QVector<ElemCommentGroup> &table, qint32 kind, qint64 number);
const ElemCommentEntry *commentRowOf(const QVector<ElemCommentGroup> &table, qint32 kind,
                                     qint64 number);
// Name of imported graphic `index`, "????" when there is none.
QString graphicNameOf(int index);
