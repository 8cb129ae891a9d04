#pragma once
// The operations on an operand comment and use table that need no window: entering stored
// rows, counting the operands of programs, carrying comments into a rebuilt table, and the
// table's form in the project stream.

#include <QString>
#include <QVector>

#include <functional>

#include "ladder/ElemCommentEntry.h"

class QDataStream;
class ZelPLCLadder;

using CommentTable = QVector<ElemCommentGroup>;

// A row read from a project: {address, comment, useCount, flags 0} at its sorted place in the
// group of `kind` (a new group at the end when there is none). Refused (false) for the
// "no operand" kind, a use count of 0 (unless the address has a system-register note) and an
// address that already has a row (which stays).
bool insertStoredRow(CommentTable &table, quint16 kind, quint16 address, const QString &comment,
                     quint16 useCount);

// Counts every operand of every cell of the program into table: networks in list order, rows
// along the next-row links, cells from the first along the right-neighbour links.
void countProgramUses(CommentTable &table, const ZelPLCLadder *program);

// Each row of `working` takes the non-empty comment of the same kind and address in `old`.
void carryComments(CommentTable &working, const CommentTable &old);

// i32 group count; per group i32 row count and rows {u16 kind, u16 address, QString comment,
// u16 use count}. The flags are not stored.
void writeCommentTable(QDataStream &stream, const CommentTable &table);

// Reads that form and hands each row to `row` in stream order. Counts are checked against the
// bytes left (a row takes at least 10), so a damaged stream ends the read; false when it did
// not end cleanly (negative or impossible count, short data), with the rows read so far given.
using CommentRowSink = std::function<void(quint16 kind, quint16 address, const QString &comment,
                                          quint16 useCount)>;
bool readCommentTable(QDataStream &stream, const CommentRowSink &row);
