#pragma once
// The record form of a motion table on a stream, as the project file, the clipboard, the
// download part and the upload carry it: [i32 record length] i16 type code, i32 id, body (in the
// stream's byte order, little-endian in every caller). The length is present under the rule of
// PulseTableForms.h, and the reader's only use of it is to step over a record of a type
// without a class.

#include "motion/PulseTableData.h"

class QDataStream;

// A new table of the class of the type code, with no parent widget (a plane system for plane
// 0); null for a code without a class. The id is a fresh one.
ZelPulseTableData* createPulseTable(qint16 typeCode);

// Writes the table's record (its save). The table must not be null.
QDataStream& writePulseTable(QDataStream& s, ZelPulseTableData* table);

// Reads one record. The caller sets `table` to null before and tests it after:
// - a type with a class gives a new table, its id the stored one; the caller registers it and
//   gives it its parent widget;
// - a type without a class gives none: with a record length read the record is stepped over;
//   without one it cannot be delimited and the stream is marked corrupt;
// - a record that ends early or holds impossible counts gives none either: the incomplete
//   table is destroyed and the stream's status tells why (ReadPastEnd or ReadCorruptData), so
//   the caller stops there.
QDataStream& readPulseTable(QDataStream& s, ZelPulseTableData*& table);

QDataStream& operator<<(QDataStream& s, ZelPulseTableData* table);
QDataStream& operator>>(QDataStream& s, ZelPulseTableData*& table);
