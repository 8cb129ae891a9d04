#pragma once
// Operand comment table: one group per operand kind in use, rows in ascending address number.
// Rows are never removed by the program code; GUI thread only.

#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"
#include "ladder/ElemCommentEntry.h"

extern QVector<ElemCommentGroup> g_elemCommentTable;

// The first broken rule of a comment table, empty when it keeps them all: one group per kind, no
// group without rows, rows in strictly ascending address order, no group of a constant kind (K, H)
// or of the "no operand" kind.
QString commentTableFault(const QVector<ElemCommentGroup>& table);

// The variable table's comment of an operand (its OK hands every row's comment over): the row of
// the operand's kind and address gets the comment; an address without a row gets one at its
// sorted place, with use count 0 and both flags 0, in a new group at the end when the kind has
// none. Constants and "no operand" are skipped.
void storeVariableComment(QVector<ElemCommentGroup>& table, const stGraphIOElemVar& operand,
                          const QString& comment);
