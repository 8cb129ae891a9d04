// The operand replace of the ladder canvas: the range mapping of an element's operands with
// the instruction's operand rules and the counter width rule, one undo step per changed
// element; replace at the current cell, replace all over the from-start walk, and the batch
// walk of one row of the batch replace dialog.

#include "editor/QPaintrArea.h"

#include <QUndoStack>

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "ladder/LadderGlobals.h"
#include "editor/QLadderMain.h"
#include "editor/UndoCommands.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/FindState.h"
#include "tools/FindWalk.h"
#include "tools/QElemBatchReplaceDlg.h"

using namespace findwalk;

namespace {

// The operands of the cell mapped from old onto new: every matching one, or only the first
// one. False when a mapped address leaves its kind's range.
bool mapOperands(QVector<stGraphIOElemVar> &operands, const stGraphIOElemVar &from,
                 const stGraphIOElemVar &to, qint64 points, bool all)
{
    // An operand matches when it has the same register type and its address lies in [from.nAddr,
    // from.nAddr+points-1]; the qint64 sum keeps a large address plus points from wrapping.
    // Example: from X10 with points 4 covers X10..X13.
    for (stGraphIOElemVar &op : operands) {
        if (op.eRegType != from.eRegType || op.nAddr < from.nAddr
            || qint64(op.nAddr) > qint64(from.nAddr) + points - 1)
            continue;
        op.eRegType = to.eRegType;
        // The offset inside the range is kept: with from X10 and to Y20, operand X12 becomes Y22.
        op.nAddr = op.nAddr + to.nAddr - from.nAddr;
        // Returning here leaves earlier operands already changed in the vector, but the caller
        // works on a copy and drops it on false, so the element is untouched.
        if (!addressInRange(op))
            return false;
        if (!all)
            break;
    }
    return true;
}

// The program window after `window` that the batch walk goes on with. A protected one on the
// way is hidden with the protection warning and keeps its elements.
QLadderMain *nextBatchWindow(QLadderMain *window)
{
    // If window is not in the list, indexOf gives -1 and the scan starts at the first window.
    const QVector<QLadderMain *> &list = g_mainWindow->programWindows;
    for (int i = int(list.indexOf(window)) + 1; i < list.size(); ++i) {
        QLadderMain *w = list.at(i);
        if (!w || !w->canvas())
            continue;
        if (!isProtected(w))
            return w;
        // A protected window is skipped, and the scan goes on to the windows after it.
        w->hide();
        showMessage(g_mainWindow, QMessageBox::Warning, PromptService::productTitle(),
                    QPaintrArea::tr("该程序有密码保护，请先到程序属性页面解锁之后再操作！"));
    }
    return nullptr;
}

} // namespace

// Return codes: 4 when there is no canvas, element or operand to work on; 3 when a mapped operand
// leaves its range or breaks the instruction's operand rule; 5 for a counter width change; 2 when
// the operands were replaced and an undo step was pushed. All checks run on a copy, so any code
// other than 2 leaves the element as it was.
int QPaintrArea::replaceElementOperands(GraphIOElemBase *element, QString newText,
                                        QString oldText)
{
    QPaintrArea *walked = currentCanvas();
    if (!walked || !element || element->elemVars.isEmpty())
        return 4;
    stGraphIOElemVar to;
    stGraphIOElemVar from;
    parseOperand(newText, &to);
    parseOperand(oldText, &from);
    const QVector<stGraphIOElemVar> before = element->operands();
    QVector<stGraphIOElemVar> after = before;
    // During replace all, every matching operand of the element is mapped; a single replace maps
    // only the first.
    if (!mapOperands(after, from, to, searchPoints.toLongLong(),
                     g_mainWindow->findState.replaceAllRunning))
        return 3;
    if (!g_pCheckVarlist)
        return 3;
    QString allowed;
    // Only -1 from the checker accepts the list; it is given the low 16 bits of the instruction
    // code.
    if (g_pCheckVarlist(&after, quint32(element->code() & 0xFFFF), &allowed) != -1)
        return 3;
    // Counter addresses below 200 and from 200 up belong to different widths, the 16/32-bit case
    // replaceCurrent reports. Crossing that boundary either way, e.g. C10 to C205, gives 5.
    if (element->elemType() == ELEM_COUNTER && ((from.nAddr < 200) != (to.nAddr < 200)))
        return 5;
    element->setOperands(after);
    // The canvas use bookkeeping gains the new operands and drops the old ones.
    walked->addElementUses(element->operands());
    walked->removeElementUses(before);
    walked->pushGuard = true;
    // The command gets the old operands and the already applied new ones; pushGuard is true only
    // while the stack takes it.
    g_mainWindow->undoStack->push(new replaceCommand(g_mainWindow, g_mainWindow->currentProgram,
                                                     element, before, element->operands()));
    walked->pushGuard = false;
    g_mainWindow->setProjectSaved(false);
    walked->update();
    return 2;
}

// Returns 4 when searchText does not parse or no operand of the element falls in the searched
// range; otherwise it returns what replaceElementOperands gives.
int QPaintrArea::replaceInElement(GraphIOElemBase *element)
{
    if (!element)
        return 4;
    stGraphIOElemVar key;
    if (!parseOperand(searchText, &key))
        return 4;
    const qint64 points = searchPoints.toLongLong();
    for (const stGraphIOElemVar &op : std::as_const(element->elemVars)) {
        if (op.eRegType == key.eRegType && op.nAddr >= key.nAddr
            && qint64(op.nAddr) <= qint64(key.nAddr) + points - 1)
            return replaceElementOperands(element, newElementText, searchText);
    }
    return 4;
}

// The texts are stored on the canvas so a later find, or the replace-all walk, works with the same
// search.
void QPaintrArea::replaceCurrent(int direction, bool, bool, QString oldText, QString newText,
                                 QString points, QString)
{
    searchDirection = direction;
    oldElementText = oldText;
    newElementText = newText;
    searchPoints = points;
    searchText = oldText;
    if (!m_currentElement)
        return;
    switch (replaceInElement(m_currentElement)) {
    case 2:
        showMessage(this, QMessageBox::Information, tr("提示"), tr("替换完毕"));
        break;
    case 3:
        showMessage(this, QMessageBox::Warning, tr("提示"), tr("新元件不符合指令操作数要求"));
        break;
    case 5:
        showMessage(this, QMessageBox::Warning, tr("提示"),
                    tr("16位计数器不可与32位计数器相互替换"));
        break;
    default:
        // Any other code, usually 4 when the current element does not match, makes the call a find
        // instead: it moves to the next match in the given direction.
        findElement(direction, oldElementText, searchPoints);
        break;
    }
}

void QPaintrArea::replaceAll(int direction, bool, bool, QString oldText, QString newText,
                             QString points, QString)
{
    searchDirection = direction;
    oldElementText = oldText;
    newElementText = newText;
    searchPoints = points;
    if (!currentCanvas())
        return;
    FindState &state = g_mainWindow->findState;
    // Clearing searchStarted makes the walk begin again from the start of the program.
    state.searchStarted = false;
    // Only the old text is kept, normalized into searchText; the new text is only checked here.
    if (normalizeOperandText(oldElementText, &searchText) == -1) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("查找元件设置不正确"));
        return;
    }
    QString unused;
    if (normalizeOperandText(newElementText, &unused) == -1) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("替换元件设置不正确"));
        return;
    }
    // The flag switches replaceVisit from finding to replacing and makes mapOperands map every
    // match; it is cleared once the walk returns.
    state.replaceAllRunning = true;
    findFromStart();
    state.replaceAllRunning = false;
}

// Called for each cell of the walk; true lets the walk go on and false ends it. matchElement
// returns true for a cell that does not match.
bool QPaintrArea::replaceVisit(GraphIOElemBase *cell, LineHeadNode *row)
{
    if (!g_mainWindow->findState.replaceAllRunning)
        return matchElement(cell, row);
    QPaintrArea *walked = currentCanvas();
    if (!walked)
        return false;
    if (matchElement(cell, row))
        return true; // no match (or passed over by the outputs-only rule)
    const int r = replaceElementOperands(cell, newElementText, searchText);
    // On a failed replace the cell is framed and scrolled to, and only an answer of Ok lets the
    // walk go on.
    if (r != 2) {
        walked->currentFrame = QRect(cell->posX, cell->posY, cell->drawWidth(), g_cellHeight);
        walked->update();
        emit sendPos(QPoint(cell->posX, cell->posY));
        PromptMessage box;
        box.icon = QMessageBox::Warning;
        box.title = tr("警告");
        box.text = tr("该替换元件无法替换,是否继续替换下一个？");
        box.standardButtons = QMessageBox::Ok | QMessageBox::Cancel;
        box.defaultButton = QMessageBox::Cancel;
        if (showMessage(this, box).standard != QMessageBox::Ok)
            return false;
    }
    return true;
}

// Replaces from the walk's current row and cell to the last network of the program, then goes on
// through later program windows unless the dialog limits it to one program. Returns false only
// when there is no canvas or dialog, or a text is invalid.
bool QPaintrArea::batchReplace()
{
    QElemBatchReplaceDlg *dlg = g_mainWindow ? g_mainWindow->batchReplaceDlg.data() : nullptr;
    if (!currentCanvas() || !dlg)
        return false;
    if (normalizeOperandText(dlg->oldElemText, &searchText) == -1) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("查找元件设置不正确"));
        return false;
    }
    QString unused;
    if (normalizeOperandText(dlg->newElemText, &unused) == -1) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("替换元件设置不正确"));
        return false;
    }
    searchPoints = dlg->pointsText;
    const qint64 points = searchPoints.toLongLong();
    stGraphIOElemVar key;
    parseOperand(dlg->oldElemText, &key);

    QPaintrArea *walked = currentCanvas();
    LineHeadNode *row = walked->searchRow;
    GraphIOElemBase *cell = walked->searchElement;
    int n = 0;
    while (row) {
        for (; cell; cell = cell->rightElem) {
            for (const stGraphIOElemVar &op : std::as_const(cell->elemVars)) {
                if (op.eRegType == key.eRegType && op.nAddr >= key.nAddr
                    && qint64(op.nAddr) <= qint64(key.nAddr) + points - 1) {
                    // The result is not checked, so a cell that cannot be replaced stays as it is
                    // and the walk continues; break keeps one replace per cell.
                    replaceElementOperands(cell, dlg->newElemText, dlg->oldElemText);
                    break;
                }
            }
        }
        row = row->nextRow;
        // n counts networks up to walkLastNetwork; when a network's rows run out, the walk goes on
        // with the next network's first row.
        if (!row && n < int(walkLastNetwork)) {
            ++n;
            const LadNetworkNode *net = networkOf(g_mainWindow->currentProgram, n);
            row = net ? net->firstRow : nullptr;
        } else if (!row) {
            if (dlg->programOnly)
                return true;
            QLadderMain *next = nextBatchWindow(g_mainWindow->currentProgram);
            if (!next) {
                // When no program window is left, the window the batch started in is shown again.
                if (QLadderMain *start = windowOfCaption(dlg->startProgramTitle))
                    showWindow(start);
                return true;
            }
            showWindow(next);
            walkFirstNetwork = 0;
            // The bounds are reset to cover every network of the new window; qMax gives 0 for a
            // program with no networks.
            walkLastNetwork = quint32(qMax(0, networkCount(next) - 1));
            n = 0;
            const LadNetworkNode *net = networkOf(next, 0);
            row = net ? net->firstRow : nullptr;
        }
        // The next row starts at its first cell; a null row ends the loop.
        cell = row ? row->firstCell : nullptr;
    }
    return true;
}
