/*
 * Holds the global operand comment table, checks that a table keeps its rules and stores one
 * comment into it. commentTableFault walks the groups in order and reports the first broken rule
 * together with the group and row indices. storeVariableComment finds the operand's row by binary
 * search, so it depends on the table already passing those checks.
 */
#include "tools/ElemCommentTable.h"

#include <algorithm>

QVector<ElemCommentGroup> g_elemCommentTable;

QString commentTableFault(const QVector<ElemCommentGroup>& table)
{
    QVector<qint32> kinds;
    for (int g = 0; g < table.size(); ++g) {
        const ElemCommentGroup& group = table.at(g);
        if (group.kind == REG_K || group.kind == REG_H || group.kind == REG_NONE)
            return QStringLiteral("group %1 has the operand-less kind %2").arg(g).arg(group.kind);
        // Kinds seen so far, so a repeated kind is reported at its second group.
        if (kinds.contains(group.kind))
            return QStringLiteral("group %1 repeats kind %2").arg(g).arg(group.kind);
        kinds.append(group.kind);
        if (group.rows.isEmpty())
            return QStringLiteral("group %1 (kind %2) has no rows").arg(g).arg(group.kind);
        for (int r = 1; r < group.rows.size(); ++r) {
            // Equal addresses also fail, e.g. addresses 5,5 give "row 1 (address 5) follows
            // address 5".
            if (group.rows.at(r - 1).address >= group.rows.at(r).address)
                return QStringLiteral("group %1 (kind %2): row %3 (address %4) follows address %5")
                    .arg(g).arg(group.kind).arg(r).arg(group.rows.at(r).address)
                    .arg(group.rows.at(r - 1).address);
        }
    }
    return QString();
}

void storeVariableComment(QVector<ElemCommentGroup>& table, const stGraphIOElemVar& operand,
                          const QString& comment)
{
    if (operand.eRegType == REG_K || operand.eRegType == REG_H || operand.eRegType == REG_NONE)
        return;
    // The address is narrowed to 16 bits.
    const quint16 address = quint16(operand.nAddr);
    ElemCommentEntry row;
    row.address = address;
    row.comment = comment;
    row.useCount = 0;
    for (ElemCommentGroup& group : table) {
        if (group.kind != operand.eRegType)
            continue;
        // lower_bound needs ascending rows; it gives the first row whose address is not below the
        // operand's address. A matching row gets only the new comment and keeps its use count, and
        // otherwise inserting before that row keeps the order.
        auto at = std::lower_bound(group.rows.begin(), group.rows.end(), address,
                                   [](const ElemCommentEntry& e, quint16 a) { return e.address < a; });
        if (at != group.rows.end() && at->address == address)
            at->comment = comment;
        else
            group.rows.insert(at, row);
        return;
    }
    // Reached only when no group has the operand's kind: a new one-row group is appended at the
    // end.
    table.append(ElemCommentGroup{operand.eRegType, {row}});
}
