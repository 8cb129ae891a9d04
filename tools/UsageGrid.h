#pragma once
// Shape and marks of the element usage grid, without widgets: one cell per address of an
// operand kind from a start decade to the end of the kind's fixed range, ten columns (eight
// for X and Y, whose octal numbers are read as decimal digit strings), and the cells of the
// used addresses.

#include <QPoint>
#include <QString>
#include <QVector>

#include "ladder/ElemCommentEntry.h"

struct UsageGridShape
{
    QString typeName;    // "D", "X", ...; empty for a kind the grid does not show
    int rows = 0;
    int columns = 0;
    int startDecade = 0; // label of row r: typeName + (startDecade + r) * 10
};

// "X", "Y", "AI", "AO", "M", "D", "V", "Z", "S", "CV", "TV", "C", "T"; empty for other kinds.
QString usageTypeName(int kind);
// The grid of the kind from the start address (a number inside the kind).
UsageGridShape usageGridShape(int kind, int start);
// The row labels of a shape.
QStringList usageRowLabels(const UsageGridShape &shape);
// Cells (x column, y row) to mark for the uses of the start's kind at or after the start:
// every entry with a use count, and for a 32-bit entry (not X, Y) also the next address.
QVector<QPoint> usageMarks(const QVector<ElemCommentGroup> &usage, int kind, int start,
                           const UsageGridShape &shape);
