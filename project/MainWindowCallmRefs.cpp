// Upkeep of single elements across all programs: the block numbers of CALLM boxes when the
// function-block list changes, the use table after an upload, and two element helpers.

#include "app/MainWindow.h"

#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/BoxCells.h"
#include "ladder/ElemCommentEntry.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "link/QSerialPortThread.h"
#include "tools/ElemCommentTable.h"

namespace {

// Element code of CALLM boxes, as collectElemsByCode matches it.
constexpr int kCallmOpcode = 10206;

// Kinds 16 and 17 count as constants here: both helpers below skip such operands, so they take no
// monitor value and no comment.
bool isConstantKind(int kind)
{
    return kind == 16 || kind == 17;
}

void repaintCurrent(const MainWindow *main)
{
    if (main->currentProgram && main->currentProgram->canvas())
        main->currentProgram->canvas()->update();
}

} // namespace

// A non-empty newName means a rename, which leaves every block number as it is, so only the canvas
// is repainted. Otherwise block number `block` has been removed. Operand 0 of each CALLM box holds
// a block number: numbers above `block` move down one, and a box at or below it whose macro name
// is oldName gets -1. Example: removing block 2 of 4 turns 4 into 3 and 3 into 2, sets a box
// calling the removed block by name to -1, and leaves 1 as it is.
void MainWindow::renumberCallmRefs(const QString &newName, const QString &oldName, int block)
{
    if (!newName.isEmpty()) {
        repaintCurrent(this);
        return;
    }
    const QVector<GraphIOElemBase *> boxes = collectElemsByCode(kCallmOpcode);
    for (GraphIOElemBase *box : boxes) {
        QVector<stGraphIOElemVar> operands = box->operands();
        if (operands.isEmpty())
            continue;
        // This is a reference into the local copy, so the change reaches the box only through
        // setOperands below.
        qint32 &number = operands[0].nAddr;
        if (number > block)
            --number;
        else if (macroNameOf(box) == oldName)
            number = -1;
        else
            continue;
        box->setOperands(operands);
    }
    repaintCurrent(this);
}

// Walks each program window's ladder: networks in list order, rows along nextRow, and cells from
// firstCell along rightElem. It adds the operands of each cell that has any to that window's own
// canvas. Windows without a canvas or ladder are skipped.
void MainWindow::recountElementUses()
{
    for (QLadderMain *window : std::as_const(programWindows)) {
        QPaintrArea *canvas = window ? window->canvas() : nullptr;
        const ZelPLCLadder *program = canvas ? canvas->ladder() : nullptr;
        if (!program)
            continue;
        for (const LadNetworkNode *network : program->networks()) {
            for (const LineHeadNode *row = network ? network->firstRow : nullptr; row;
                 row = row->nextRow) {
                for (const GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
                    if (!cell->operands().isEmpty())
                        canvas->addElementUses(cell->operands());
                }
            }
        }
    }
    // The main program ends current, unless it is protected (then none is).
    currentProgram = nullptr;
    // QVector::value gives nullptr when there are no program windows.
    makeProgramCurrent(programWindows.value(0), ProgramQuiet);
}

// Copies each monitored value onto every non-constant operand of the same kind and address. When
// several monitored entries match, the last one wins. Operands with no match keep their value, and
// the whole list is written back.
void MainWindow::applyMonitorValues(GraphIOElemBase *cell)
{
    if (!cell)
        return;
    const QVector<stGraphIOElemVar> monitored = QSerialPortThread::monitorList();
    QVector<stGraphIOElemVar> operands = cell->operands();
    for (stGraphIOElemVar &operand : operands) {
        if (isConstantKind(operand.eRegType))
            continue;
        for (const stGraphIOElemVar &value : monitored) {
            if (value.eRegType == operand.eRegType && value.nAddr == operand.nAddr)
                operand.vecValue = value.vecValue;
        }
    }
    cell->setOperands(operands);
}

// Pairs comment i with operand i up to the shorter list. In each group of the operand's kind, only
// the first row with its address takes the comment, and no row is ever created.
void MainWindow::storeElementComments(const QVector<QString> &comments, GraphIOElemBase *cell)
{
    if (comments.isEmpty() || !cell || cell->operands().isEmpty() || g_elemCommentTable.isEmpty())
        return;
    const QVector<stGraphIOElemVar> operands = cell->operands();
    for (int i = 0; i < operands.size() && i < comments.size(); ++i) {
        const stGraphIOElemVar &operand = operands.at(i);
        if (isConstantKind(operand.eRegType))
            continue;
        for (ElemCommentGroup &group : g_elemCommentTable) {
            if (group.kind != operand.eRegType)
                continue;
            for (ElemCommentEntry &row : group.rows) {
                if (row.address == operand.nAddr) {
                    row.comment = comments.at(i);
                    break;
                }
            }
        }
    }
}
