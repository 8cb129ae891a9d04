// The comment and use table as the main window and the canvases reach it. Least form: the
// lookups the instruction entry needs, until the project-state work replaces this file.

#include "app/MainWindow.h"
#include "editor/QPaintrArea.h"
#include "ladder/OperandUses.h"
#include "tools/ElemCommentTable.h"

namespace {

ElemCommentEntry *commentRow(const stGraphIOElemVar &operand)
{
    if (operand.nAddr < 0 || operand.nAddr > 0xFFFF)
        return nullptr;
    for (ElemCommentGroup &group : g_elemCommentTable) {
        if (group.kind != operand.eRegType)
            continue;
        for (ElemCommentEntry &row : group.rows) {
            if (row.address == quint16(operand.nAddr))
                return &row;
        }
        return nullptr;
    }
    return nullptr;
}

} // namespace

void MainWindow::findElemComment(const stGraphIOElemVar *operand, QString *comment) const
{
    if (const ElemCommentEntry *row = operand && comment ? commentRow(*operand) : nullptr)
        *comment = row->comment;
}

void MainWindow::storeOperandComments(const QVector<QString> &comments,
                                      const QVector<stGraphIOElemVar> &operands)
{
    for (int i = 0; i < operands.size() && i < comments.size(); ++i) {
        const stGraphIOElemVar &op = operands.at(i);
        if (op.eRegType == REG_K || op.eRegType == REG_H)
            continue;
        if (ElemCommentEntry *row = commentRow(op))
            row->comment = comments.at(i);
    }
}

void QPaintrArea::addElementUses(const QVector<stGraphIOElemVar> &operands)
{
    addOperandUses(operands);
}

void QPaintrArea::removeElementUses(const QVector<stGraphIOElemVar> &operands)
{
    releaseOperandUses(operands);
}
