#pragma once
// One row of the operand comment table (and of the system-register notes), and a group of rows
// of one operand kind.

#include <QString>
#include <QVector>
#include <QtGlobal>

struct ElemCommentEntry
{
    ElemCommentEntry() = default;

    quint16 address = 0;      // register number within its operand kind; set by the caller
    QString comment;
    quint16 useCount = 1;     // how many operands of the programs use the address
    quint8 is32Bit = 0;       // used as a 32-bit value occupying two registers
    quint8 systemNote = 0;    // row of the system-register notes
};

// The rows of one operand kind, in ascending address number.
struct ElemCommentGroup
{
    qint32 kind = 0;                  // ePLCRegType of the group's operands
    QVector<ElemCommentEntry> rows;
};
