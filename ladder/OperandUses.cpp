/*
 * Keeps per-operand use counts in the comment table. The table holds one group per register kind,
 * and each group's rows stay sorted by address. A lookup finds the group by a linear scan and the
 * row by binary search through commentRowLowerBound, so adding and releasing both rely on that
 * order. Adding inserts missing rows and groups; releasing only lowers counts and never removes a
 * row. The wrappers apply the same to g_elemCommentTable, and graphicNameOf names imported
 * graphics.
 */
#include "ladder/OperandUses.h"

#include <algorithm>

#include "motion/ImportedGraphics.h"
#include "tools/ElemCommentTable.h"

namespace {

bool isCounted(const stGraphIOElemVar &op)
{
    // Constants and empty operands have no address, so they get neither a row nor a count.
    return op.eRegType != REG_K && op.eRegType != REG_H && op.eRegType != REG_NONE;
}

// One more use in a group: count the existing row, or insert the new row in number order.
// The rows stay sorted and unique, so the place is found by binary search.
void addToGroup(QVector<ElemCommentEntry> &rows, const ElemCommentEntry &row)
{
    // Example: with rows 3, 7 and 9, address 8 gives i = 2, so the new row goes between 7 and 9;
    // address 7 gives i = 1 and counts that row.
    const int i = commentRowLowerBound(rows, row.address);
    if (i < rows.size() && rows[i].address == row.address)
        ++rows[i].useCount;
    else
        rows.insert(i, row);
}

} // namespace

ElemCommentGroup *commentGroupOf(QVector<ElemCommentGroup> &table, qint32 kind)
{
    // Linear scan; when a kind has several groups, the first one wins.
    for (ElemCommentGroup &g : table) {
        if (g.kind == kind)
            return &g;
    }
    return nullptr;
}

const ElemCommentGroup *commentGroupOf(const QVector<ElemCommentGroup> &table, qint32 kind)
{
    for (const ElemCommentGroup &g : table) {
        if (g.kind == kind)
            return &g;
    }
    return nullptr;
}

int commentRowLowerBound(const QVector<ElemCommentEntry> &rows, quint16 address)
{
    const auto it = std::lower_bound(
        rows.cbegin(), rows.cend(), address,
        [](const ElemCommentEntry &row, quint16 a) { return row.address < a; });
    return int(it - rows.cbegin());
}

const ElemCommentEntry *commentRowOf(const QVector<ElemCommentGroup> &table, qint32 kind,
                                     qint64 number)
{
    // A number outside 0..65535 would wrap when cast to the 16-bit address and find another row,
    // so it is refused first.
    if (number < 0 || number > 0xFFFF)
        return nullptr;
    const ElemCommentGroup *group = commentGroupOf(table, kind);
    if (!group)
        return nullptr;
    const int i = commentRowLowerBound(group->rows, quint16(number));
    if (i < group->rows.size() && group->rows.at(i).address == quint16(number))
        return &group->rows.at(i);
    return nullptr;
}

ElemCommentEntry *commentRowOf(QVector<ElemCommentGroup> &table, qint32 kind, qint64 number)
{
    if (number < 0 || number > 0xFFFF)
        return nullptr;
    // Found through the table's own (detached) storage: a pointer found in a copy that shares
    // it would land in that copy once either of them is written.
    ElemCommentGroup *group = commentGroupOf(table, kind);
    if (!group)
        return nullptr;
    const int i = commentRowLowerBound(group->rows, quint16(number));
    if (i < group->rows.size() && group->rows.at(i).address == quint16(number))
        return &group->rows[i];
    return nullptr;
}

void addOperandUsesTo(QVector<ElemCommentGroup> &table, const QVector<stGraphIOElemVar> &operands)
{
    for (const stGraphIOElemVar &op : operands) {
        if (!isCounted(op))
            continue;
        ElemCommentEntry row;
        row.address = quint16(op.nAddr);
        row.is32Bit = op.nWidth > 3 ? 1 : 0;
        // A kind without a group gets a new group at the end of the table, holding just this row.
        if (ElemCommentGroup *g = commentGroupOf(table, op.eRegType))
            addToGroup(g->rows, row);
        else
            table.append(ElemCommentGroup{op.eRegType, {row}});
    }
}

void releaseOperandUsesIn(QVector<ElemCommentGroup> &table,
                          const QVector<stGraphIOElemVar> &operands)
{
    for (const stGraphIOElemVar &op : operands) {
        if (op.eRegType == REG_NONE)
            continue;
        ElemCommentGroup *g = commentGroupOf(table, op.eRegType);
        if (!g)
            continue;
        const quint16 address = quint16(op.nAddr);
        const int i = commentRowLowerBound(g->rows, address);
        // The count stops at 0 and the row stays, keeping its comment.
        if (i < g->rows.size() && g->rows[i].address == address && g->rows[i].useCount > 0)
            --g->rows[i].useCount; // never wraps below 0
    }
}

void addOperandUses(const QVector<stGraphIOElemVar> &operands)
{
    addOperandUsesTo(g_elemCommentTable, operands);
}

void releaseOperandUses(const QVector<stGraphIOElemVar> &operands)
{
    releaseOperandUsesIn(g_elemCommentTable, operands);
}

QString graphicNameOf(int index)
{
    if (index < 0 || index >= importedGraphics.size() || !importedGraphics.at(index))
        return QStringLiteral("????");
    return importedGraphics.at(index)->name();
}
