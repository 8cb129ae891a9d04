// The operand comment and use table as the main window and the canvases reach it.

#include <QDataStream>

#include "app/MainWindow.h"
#include "common/StreamChecks.h"
#include "common/SystemRegisterNotes.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/OperandUses.h"
#include "ladder/ZelPLCLadder.h"
#include "project/CommentTable.h"
#include "tools/ElemCommentTable.h"

// Leaves *comment untouched when either pointer is null or no row matches, so the caller's prior
// text stays.
void MainWindow::findElemComment(const stGraphIOElemVar *operand, QString *comment) const
{
    if (!operand || !comment)
        return;
    // std::as_const selects the const overload of commentRowOf for a lookup that changes nothing.
    if (const ElemCommentEntry *row =
            commentRowOf(std::as_const(g_elemCommentTable), operand->eRegType, operand->nAddr))
        *comment = row->comment;
}

// Only rows already in the table take a comment: K and H operands and unknown addresses are
// skipped. Pairing stops at the shorter of the two lists.
void MainWindow::storeOperandComments(const QVector<QString> &comments,
                                      const QVector<stGraphIOElemVar> &operands)
{
    if (comments.isEmpty() || operands.isEmpty() || g_elemCommentTable.isEmpty())
        return;
    for (int i = 0; i < operands.size() && i < comments.size(); ++i) {
        const stGraphIOElemVar &op = operands.at(i);
        if (op.eRegType == REG_K || op.eRegType == REG_H)
            continue;
        if (ElemCommentEntry *row = commentRowOf(g_elemCommentTable, op.eRegType, op.nAddr))
            row->comment = comments.at(i);
    }
}

// The result of insertStoredRow is dropped, so a refused row simply does not enter the table.
void MainWindow::writeVec(quint16 kind, ushort address, QString comment, ushort useCount)
{
    insertStoredRow(g_elemCommentTable, kind, address, comment, useCount);
}

void MainWindow::assignCommentTable(const QVector<ElemCommentGroup> &table)
{
    g_elemCommentTable = table;
}

void MainWindow::addUsesToTable(const QVector<stGraphIOElemVar> &operands,
                                QVector<ElemCommentGroup> &target)
{
    addOperandUsesTo(target, operands);
}

// The table is rebuilt from the system-register notes plus the uses counted in every program.
// Non-empty comments are then carried over by kind and address, so old rows that did not come back
// in `working` are gone afterwards.
void MainWindow::rebuildCommentTables()
{
    CommentTable working = g_systemRegNotes;
    for (const QLadderMain *window : std::as_const(programWindows)) {
        if (window && window->canvas())
            countProgramUses(working, window->canvas()->ladder());
    }
    carryComments(working, g_elemCommentTable);
    assignCommentTable(working);
}

// Stream order: an i32 that is skipped, then per program window its program text, then per network
// an i32 that is skipped and the network comment, then the comment table. A window without a
// ladder consumes only its program text. A stream error ends the network loop, and the check at
// the next window or after the loop returns.
void MainWindow::readCommentSections(QDataStream &stream)
{
    // Reset first, so stored rows are inserted on top of the notes alone.
    assignCommentTable(g_systemRegNotes);
    qint32 ignored = 0;
    stream >> ignored;
    for (QLadderMain *window : std::as_const(programWindows)) {
        if (stream.status() != QDataStream::Ok)
            return;
        QPaintrArea *canvas = window ? window->canvas() : nullptr;
        ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr;
        QString text;
        stream >> boundedText(text);
        if (!program)
            continue;
        program->setComment(text);
        const QList<LadNetworkNode *> networks = program->networks();
        for (LadNetworkNode *network : networks) {
            QString networkComment;
            stream >> ignored >> networkComment;
            if (stream.status() != QDataStream::Ok)
                break;
            program->setNetworkComment(networkComment, network);
        }
        canvas->updateCanvasHeight();
    }
    if (stream.status() != QDataStream::Ok)
        return;
    // Rows go through writeVec, so insertStoredRow's refusals apply, and readCommentTable's result
    // is not used.
    readCommentTable(stream, [this](quint16 kind, quint16 address, const QString &comment,
                                    quint16 useCount) { writeVec(kind, address, comment, useCount); });
}

void QPaintrArea::addElementUses(const QVector<stGraphIOElemVar> &operands)
{
    addOperandUses(operands);
}

void QPaintrArea::removeElementUses(const QVector<stGraphIOElemVar> &operands)
{
    releaseOperandUses(operands);
}
