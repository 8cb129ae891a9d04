#include "ladder/OperandUses.h"

#include "motion/ImportedGraphics.h"
#include "tools/ElemCommentTable.h"

namespace {

bool isCounted(const stGraphIOElemVar &op)
{
    return op.eRegType != REG_K && op.eRegType != REG_H && op.eRegType != REG_NONE;
}

// One more use in a group: count the existing row, or insert the new row in number order.
void addToGroup(QVector<ElemCommentEntry> &rows, const ElemCommentEntry &row)
{
    for (int i = 0; i < rows.size(); ++i) {
        if (rows[i].address == row.address) {
            ++rows[i].useCount;
            return;
        }
        if (rows[i].address > row.address) {
            rows.insert(i, row);
            return;
        }
    }
    rows.append(row);
}

} // namespace

void addOperandUses(const QVector<stGraphIOElemVar> &operands)
{
    for (const stGraphIOElemVar &op : operands) {
        if (!isCounted(op))
            continue;
        ElemCommentEntry row;
        row.address = quint16(op.nAddr);
        row.is32Bit = op.nWidth > 3 ? 1 : 0;
        bool found = false;
        for (ElemCommentGroup &g : g_elemCommentTable) {
            if (g.kind != op.eRegType)
                continue;
            found = true;
            addToGroup(g.rows, row);
        }
        if (!found)
            g_elemCommentTable.append(ElemCommentGroup{op.eRegType, {row}});
    }
}

void releaseOperandUses(const QVector<stGraphIOElemVar> &operands)
{
    for (const stGraphIOElemVar &op : operands) {
        if (op.eRegType == REG_NONE)
            continue;
        const quint16 address = quint16(op.nAddr);
        for (ElemCommentGroup &g : g_elemCommentTable) {
            if (g.kind != op.eRegType)
                continue;
            for (ElemCommentEntry &row : g.rows) {
                if (row.address == address) {
                    if (row.useCount > 0) // never wraps below 0
                        --row.useCount;
                    break;
                }
            }
        }
    }
}

QString graphicNameOf(int index)
{
    if (index < 0 || index >= importedGraphics.size() || !importedGraphics.at(index))
        return QStringLiteral("????");
    return importedGraphics.at(index)->name();
}
