// The element edit of the canvas: the dialog that fits a cell (by its type and instruction
// code) and what an accepted dialog changes; the double click on a cell or beside the cells;
// the program and network comments with their undo steps.

#include "editor/QPaintrArea.h"

#include <QMouseEvent>
#include <QTextEdit>

#include <memory>

#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "editor/QElemEditDlg.h"
#include "editor/QLDInputDlg.h"
#include "editor/QNoteIntputDlg.h"
#include "editor/UndoCommands.h"
#include "funcblocks/QMacroEditDlg.h"
#include "funcblocks/QFREEDOMEditDlg.h"
#include "funcblocks/QModbusOrderEditDlg.h"
#include "funcblocks/QPidEditDlg.h"
#include "ladder/BoxCells.h"
#include "ladder/OperandSetup.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/ZelPLCLadder.h"
#include "motion/CamTable.h"
#include "motion/KeypfTable.h"
#include "motion/LineCircleTables.h"
#include "motion/PolylineTable.h"
#include "motion/TblTable.h"
#include "motion/ZelDlgOfPulseBlock.h"
#include "motion/ZrnrTable.h"
#include "ladder/OperandUses.h"
#include "tools/ElemCommentTable.h"

namespace {

// These are instruction codes, compared with the low 16 bits of code(), that get their own dialogs
// in editElement.
constexpr int kCallmCode = 10206;
constexpr int kBlockCode = 10532;

// The table class a motion instruction keeps its parameters in, made over the canvas; null
// for a code that names no table.
ZelPulseTableData *newMotionTable(int code, QWidget *canvas)
{
    // Codes not listed give null. editMotionTable then only writes the operands back into the
    // cell.
    switch (code) {
    case 10527: return new ZelPulseTableOfTBL(canvas);
    case 10528: return new ZelPulseTableDataOfPolyLine(canvas);
    case 10530: return new ZelPulseTableDataOfLine(canvas);
    case 10531: return new ZelPulseTableDataOfCircle(canvas);
    case 10534: return new ZelPulseTableDataOfPolyLineI(canvas);
    case 10535: return new ZelPulseTableDataOfLineI(canvas);
    case 10536: return new ZelPulseTableDataOfCircleI(canvas);
    case 10539: return new ZelPulseTableDataOfZRNR(canvas);
    case 10541: return new ZelPulseTableDataOfKeypf(canvas);
    case 10553: return new ZelPulseTableDataOfCam(canvas);
    default: return nullptr;
    }
}

} // namespace

void QPaintrArea::refreshAfterEdit(const GraphIOElemBase *cell)
{
    // This is the shared tail of accepted edits: the cell's network is marked changed, then the
    // selection and the canvas refresh.
    markNetwork(cell->positionId / 1000, false);
    refreshSelection();
    update();
}

void QPaintrArea::editElement(GraphIOElemBase *cell)
{
    if (!cell)
        return;
    // entryTarget names the cell being edited before any dialog opens.
    entryTarget = cell;
    QVector<stGraphIOElemVar> operands = cell->operands();
    // old keeps the operands from before the dialog, so their use counts can be removed after an
    // accepted edit.
    const QVector<stGraphIOElemVar> old = operands;
    const int type = cell->elemType();
    const int code = cell->code() & 0xFFFF;

    if (type == ELEM_BITLOGICAL || type == ELEM_HLINE || type == ELEM_NULL) {
        // The entry places the element, pushes its steps and moves the cursor itself.
        QLDInputDlg dialog(cell, this, nullptr, nullptr);
        runDialog(&dialog);
        return;
    }
    if (type == ELEM_MBUS || type == ELEM_FREEDOM) {
        std::unique_ptr<QDialog> dialog;
        if (type == ELEM_MBUS)
            dialog = std::make_unique<QModbusOrderEditDlg>(cell, this);
        else
            dialog = std::make_unique<QFREEDOMEditDlg>(cell, this);
        // These dialogs change the cell directly, so the new operands are read from the cell and
        // the old ones come from old.
        if (runDialog(dialog.get()) != QDialog::Accepted)
            return;
        addElementUses(cell->operands());
        removeElementUses(old);
        refreshAfterEdit(cell);
        if (type == ELEM_FREEDOM) // the Modbus dialog marks the project itself
            markProjectUnsaved();
        return;
    }
    // These dialogs edit the local copy. Only on Accept do the counts move and the copy go into
    // the cell; a rejected dialog leaves the cell as it was.
    if (type == ELEM_PID || code == kCallmCode) {
        std::unique_ptr<QDialog> dialog;
        QString blockName = type == ELEM_PID ? QString() : macroNameOf(cell);
        if (type == ELEM_PID)
            dialog = std::make_unique<QPidEditDlg>(&operands, this);
        else
            dialog = std::make_unique<QMacroEditDlg>(&blockName, &operands, this);
        if (runDialog(dialog.get()) != QDialog::Accepted)
            return;
        addElementUses(operands);
        removeElementUses(cell->operands());
        cell->setOperands(operands);
        refreshAfterEdit(cell);
        if (type != ELEM_PID) // the PID dialog marks the project itself
            markProjectUnsaved();
        return;
    }
    if (code == kBlockCode) {
        ZelDlgOfPulseBlock dialog(cell, this);
        if (runDialog(&dialog) != QDialog::Accepted)
            return;
        refreshAfterEdit(cell);
        markProjectUnsaved();
        return;
    }
    // Motion-table codes with operands go to editMotionTable, which takes the last operand's
    // address as the table id.
    if (isMotionTableCode(code) && !operands.isEmpty()) {
        editMotionTable(cell, operands);
        return;
    }
    // With no operands there is nothing to edit, so a warning is shown and nothing changes.
    if (operands.isEmpty()) {
        showMessage(this, QMessageBox::Warning, tr("Brantwick"), tr("没有可供修改的地址！"),
                    QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // The dialog is deleted later rather than at once, so operandComments is copied out while it
    // still exists.
    auto *dialog = new QElemEditDlg(quint32(cell->code()), &operands, this);
    const bool accepted = runDialog(dialog) == QDialog::Accepted;
    const QVector<QString> comments = dialog->operandComments;
    dialog->deleteLater();
    if (!accepted)
        return;
    addElementUses(operands);
    removeElementUses(cell->operands());
    // Operand comments are stored only on Accept, and before the operands are written into the
    // cell.
    if (g_mainWindow)
        g_mainWindow->storeOperandComments(comments, operands);
    cell->setOperands(operands);
    refreshAfterEdit(cell);
    markProjectUnsaved();
}

void QPaintrArea::editMotionTable(GraphIOElemBase *cell, QVector<stGraphIOElemVar> &operands)
{
    const int code = cell->code() & 0xFFFF;
    const int id = operands.constLast().nAddr;
    // An existing table registered under that id is reused.
    if (ZelPulseTableData *table = pulseTableIdMap.value(id)) {
        if (table->edit(operands)) {
            markProjectUnsaved();
            refreshAfterEdit(cell);
        }
    } else if (ZelPulseTableData *table = newMotionTable(code, this)) {
        if (table->edit(operands)) {
            markProjectUnsaved();
            pulseTableIdMap.insert(table->id, table);
            refreshAfterEdit(cell);
        } else {
            delete table;
        }
    }
    // Whatever the editor left in the copy, accepted or not, goes into the cell.
    cell->setOperands(operands);
}

// ---------------------------------------------------------------- double click

void QPaintrArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    // Beside the cells, a double click edits the comment for that spot. On a cell it opens the
    // value dialog in monitor mode and the element editor otherwise.
    GraphIOElemBase *cell = cellAtPoint(point);
    if (!cell) {
        editCommentAt(point);
        return;
    }
    if (isMonitorMode())
        openValueDialog(cell, true);
    else
        editElement(cell);
}

// ---------------------------------------------------------------- comments

void QPaintrArea::editCommentAt(const QPoint &point)
{
    if (!m_ladder)
        return;
    ZelPLCLadder *program = nullptr;
    LadNetworkNode *network = nullptr;
    commentTarget = m_ladder->commentAt(point, &program, &network);
    // commentNetwork is stored here for commentsInput, which changes the network chosen by the
    // last editCommentAt.
    if (commentTarget == 1)
        commentNetwork = network;
    // Only result 0, the program comment, and result 1, a network comment that has a network, open
    // the dialog.
    if ((commentTarget != 0 && commentTarget != 1) || (commentTarget == 1 && !network))
        return;
    QNoteIntputDlg dialog(this);
    if (commentTarget == 1) {
        dialog.setWindowTitle(tr("网络注释输入"));
        dialog.textEdit()->setPlainText(network->comment);
    } else {
        dialog.setWindowTitle(tr("程序注释输入"));
        dialog.textEdit()->setPlainText(m_ladder->comment);
    }
    runDialog(&dialog);
    // By OK or by Cancel: the project counts as modified.
    markProjectUnsaved();
}

void QPaintrArea::commentsInput(QString text)
{
    if (!m_ladder)
        return;
    // Any comment target other than 0 or 1 changes no text, but the canvas still refreshes. The
    // old text goes into CommentCommand.
    if (commentTarget == 1) {
        if (!commentNetwork)
            return;
        const QString old = commentNetwork->comment;
        m_ladder->setNetworkComment(text, commentNetwork);
        pushEdit(new CommentCommand(this, commentNetwork, text, old));
    } else if (commentTarget == 0) {
        const QString old = m_ladder->comment;
        commentNetwork = nullptr;
        m_ladder->setComment(text);
        pushEdit(new CommentCommand(this, nullptr, text, old));
    }
    pushGuard = false;
    updateCanvasHeight();
    refreshSelection();
    update();
}

void QPaintrArea::revNote(QString c1, QString c2, QString c3)
{
    GraphIOElemBase *cell = cellAtPoint(cursorPos);
    // The current element follows the cursor cell directly, without going through
    // setCurrentElement.
    if (cell)
        m_currentElement = cell;
    // Nothing is written unless there is a cursor cell with operands and a non-empty comment
    // table.
    if (!cell || cell->elemVars.isEmpty() || g_elemCommentTable.isEmpty())
        return;
    const QString texts[] = {c1, c2, c3};
    // c1, c2 and c3 go to the comment rows of the cell's first three operands, looked up by
    // register type and address. An operand with no row is skipped.
    for (int i = 0; i < 3 && i < cell->elemVars.size(); ++i) {
        const stGraphIOElemVar &op = cell->elemVars.at(i);
        if (ElemCommentEntry *row = commentRowOf(g_elemCommentTable, op.eRegType, op.nAddr))
            row->comment = texts[i];
    }
}

void QPaintrArea::NoteEditInput(QString)
{
    // The text argument is ignored; only a repaint happens.
    update();
}
