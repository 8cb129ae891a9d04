/*
 * Looks up an operand kind in a fixed table of names and last addresses, derives the grid's
 * columns, first decade and row count from it, labels rows by decade, and turns used addresses
 * into (column, row) cells. X and Y addresses are octal: their octal digits read as a decimal
 * number give the cell, so the column is the last octal digit.
 */
#include "tools/UsageGrid.h"

#include <QStringList>

#include "common/GraphIOElemVar.h"

namespace {

struct KindRange
{
    int kind;
    const char *name;
    int last; // last address of the fixed range
};

const KindRange kUsageRanges[] = {
    {REG_X, "X", 0177},  {REG_Y, "Y", 0177},  {REG_AI, "AI", 31}, {REG_AO, "AO", 31},
    {REG_M, "M", 8191},  {REG_D, "D", 8191},  {REG_V, "V", 7},    {REG_Z, "Z", 7},
    {REG_S, "S", 999},   {REG_CV, "CV", 255}, {REG_TV, "TV", 255}, {REG_C, "C", 255},
    {REG_T, "T", 255},
};

const KindRange *rangeOf(int kind)
{
    for (const KindRange &r : kUsageRanges) {
        if (r.kind == kind)
            return &r;
    }
    return nullptr;
}

bool isOctal(int kind)
{
    return kind == REG_X || kind == REG_Y;
}

// An address as the grid places it: octal digits read as decimal for X and Y.
int gridNumber(int kind, int address)
{
    // For example, X address 0177 (127) gives the string "177", read as 177, so it lands in row
    // 17, column 7.
    return isOctal(kind) ? QString::number(address, 8).toInt() : address;
}

} // namespace

QString usageTypeName(int kind)
{
    const KindRange *r = rangeOf(kind);
    return r ? QString::fromLatin1(r->name) : QString();
}

UsageGridShape usageGridShape(int kind, int start)
{
    UsageGridShape shape;
    const KindRange *r = rangeOf(kind);
    if (!r)
        return shape;
    shape.typeName = QString::fromLatin1(r->name);
    shape.columns = isOctal(kind) ? 8 : 10;
    shape.startDecade = gridNumber(kind, qMax(0, start)) / 10;
    // For X from start 0: 177 / 10 - 0 + 1 gives 18 rows. A start past the range's end gives 0
    // rows rather than a negative count.
    shape.rows = qMax(0, gridNumber(kind, r->last) / 10 - shape.startDecade + 1);
    return shape;
}

QStringList usageRowLabels(const UsageGridShape &shape)
{
    QStringList labels;
    labels.reserve(shape.rows);
    for (int r = 0; r < shape.rows; ++r)
        labels.append(shape.typeName + QString::number((shape.startDecade + r) * 10));
    return labels;
}

QVector<QPoint> usageMarks(const QVector<ElemCommentGroup> &usage, int kind, int start,
                           const UsageGridShape &shape)
{
    QVector<QPoint> marks;
    const auto place = [&](int number) {
        const int row = number / 10 - shape.startDecade;
        const int column = number % 10;
        // Marks outside the shape are dropped, including the second cell of a 32-bit entry at the
        // range's end.
        if (row >= 0 && row < shape.rows && column < shape.columns)
            marks.append(QPoint(column, row));
    };
    for (const ElemCommentGroup &group : usage) {
        if (group.kind != kind)
            continue;
        for (const ElemCommentEntry &entry : group.rows) {
            if (entry.address < start || entry.useCount == 0)
                continue;
            place(gridNumber(kind, entry.address));
            if (!isOctal(kind) && entry.is32Bit)
                place(entry.address + 1);
        }
    }
    return marks;
}
