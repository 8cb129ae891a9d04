// Edit commands of the main window that act on the current program's canvas: rows and
// networks, copy, cut and paste, the insert keys, vertical lines and wires, the comment display
// and the help file's start page. The canvas does the work and records it for undo.

#include "app/MainWindow.h"

#include <QAction>
#include <QTabWidget>

#include "app/HelpTopic.h"
#include "common/GraphIOElemVar.h"
#include "common/PromptService.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/ZelPLCLadder.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderGlobals.h"

namespace {

// The current program's canvas; null without one.
QPaintrArea *programCanvas()
{
    if (!g_mainWindow || !g_mainWindow->currentProgram)
        return nullptr;
    return g_mainWindow->currentProgram->canvas();
}

// The current canvas while the ladder view is shown (not the instruction list).
QPaintrArea *editedCanvas()
{
    return g_mainWindow && g_mainWindow->ladderVisible ? programCanvas() : nullptr;
}

// The left margin of a canvas, where a press selects a whole network.
constexpr int kNetworkMarginX = 19;

} // namespace

void MainWindow::on_action_Note_Edit_triggered()
{
    if (!(g_editMode & EDITMODE_COMMENT)) {
        setEditMode(EDITMODE_COMMENT, false);
        setDisplayMode(DISPLAY_COMMENT, programLadders);
    } else {
        setEditMode(EDITMODE_COMMENT, true);
        setDisplayMode(DISPLAY_NORMAL, programLadders);
    }
    // Every program's rows changed height: each canvas takes its new height and frames, the
    // current one also the focus and the scroll to its cell.
    for (QLadderMain *window : std::as_const(programWindows)) {
        QPaintrArea *canvas = window ? window->canvas() : nullptr;
        if (!canvas)
            continue;
        canvas->currentFrame = QRect();
        canvas->updateCanvasHeight();
        if (window != currentProgram) {
            canvas->refreshFrames();
            continue;
        }
        canvas->refreshSelection();
        canvas->scrollToCurrent();
        canvas->update();
    }
}

void MainWindow::on_help_triggered()
{
    openHelpTopic(QString(), this);
}

void MainWindow::on_copy_triggered()
{
    QPaintrArea *canvas = editedCanvas();
    if (!canvas)
        return;
    const QRect s = canvas->cellSelection;
    if (canvas->cursorPos.x() <= kNetworkMarginX && s.left() <= s.right() && s.top() <= s.bottom())
        canvas->netCopy_ascend();
    else
        canvas->elemCopy_ascend();
}

void MainWindow::on_cut_triggered()
{
    if (QPaintrArea *canvas = editedCanvas())
        canvas->elemCut_ascend();
}

void MainWindow::on_paste_triggered()
{
    if (QPaintrArea *canvas = editedCanvas())
        canvas->paste_ascend();
}

void MainWindow::on_action_DelelteLine_triggered()
{
    if (QPaintrArea *canvas = editedCanvas())
        canvas->lineDel_ascend();
}

void MainWindow::on_action_InsertLine_triggered()
{
    if (QPaintrArea *canvas = editedCanvas())
        canvas->lineInser_ascend();
}

// The three entries of the row-insert submenu also work on a hidden ladder view.
void MainWindow::on_action_triggered()
{
    if (QPaintrArea *canvas = programCanvas())
        canvas->lineInser_ascend();
}

void MainWindow::on_action_2_triggered()
{
    if (QPaintrArea *canvas = programCanvas())
        canvas->lineInserNext_ascend();
}

void MainWindow::on_action_3_triggered()
{
    if (QPaintrArea *canvas = programCanvas())
        canvas->lineAdd_ascend();
}

void MainWindow::on_action_NetWorkDelete_triggered()
{
    if (QPaintrArea *canvas = editedCanvas())
        canvas->delNetWorks_slot();
}

void MainWindow::on_action_NetWorkInsert_triggered()
{
    if (QPaintrArea *canvas = editedCanvas())
        canvas->insNet_ascend();
}

void MainWindow::on_Normal_cursor_triggered()
{
    if (QPaintrArea *canvas = programCanvas())
        canvas->setCursor(Qt::ArrowCursor);
}

void MainWindow::showMonitorWarning()
{
    showMessage(this, QMessageBox::Warning, tr("警告"), tr("监视模式,不可进行此操作"));
}

void MainWindow::on_drawVerticalLine_triggered()
{
    if (isMonitorMode()) {
        showMonitorWarning();
        return;
    }
    if (QPaintrArea *canvas = programCanvas())
        canvas->drawVLine();
}

void MainWindow::on_deleteVerticalLine_triggered()
{
    if (isMonitorMode()) {
        showMonitorWarning();
        return;
    }
    QPaintrArea *canvas = programCanvas();
    if (!canvas)
        return;
    canvas->deleteVLineAtCursor();
    setProjectSaved(false);
}

void MainWindow::on_deleteDash_triggered()
{
    if (isMonitorMode()) {
        showMonitorWarning();
        return;
    }
    QPaintrArea *canvas = programCanvas();
    if (!canvas)
        return;
    canvas->deleteWire();
    GraphIOElemBase *cell = canvas->currentElement();
    if (!cell)
        return;
    if (cell->rightElem)
        canvas->setCurrentElement(cell->rightElem);
    setProjectSaved(false);
}

void MainWindow::insertElement(int identifier, bool edit)
{
    QPaintrArea *canvas = programCanvas();
    if (!canvas)
        return;
    canvas->receivOrder(identifier, QString());
    GraphIOElemBase *placed = canvas->placedElement;
    if (!placed)
        return;
    if (edit) {
        canvas->editElement(placed);
        return;
    }
    // The cursor goes one cell on, ready for the next entry; the last column keeps it.
    ZelPLCLadder *program = canvas->ladder();
    GraphIOElemBase *at = program ? program->elementAt(QPoint(placed->posX, placed->posY)) : nullptr;
    if (!at)
        at = placed;
    canvas->setCurrentElement(at->rightElem ? at->rightElem : at);
    canvas->update();
}

void MainWindow::createOpenElem() { insertElement(51, true); }
void MainWindow::on_action_A_INPUTIMME_triggered() { insertElement(52, true); }
void MainWindow::createcloseElem() { insertElement(53, true); }
void MainWindow::on_action_B_INPUTIMME_triggered() { insertElement(54, true); }
void MainWindow::on_RisingPulse_triggered() { insertElement(55, true); }
void MainWindow::on_fallingPulse_triggered() { insertElement(56, true); }
void MainWindow::on_action_MEP_triggered() { insertElement(57, false); }
void MainWindow::on_action_MEF_triggered() { insertElement(58, false); }
void MainWindow::on_action_ResultAnti_triggered() { insertElement(59, false); }
void MainWindow::createcoilElem() { insertElement(9651, true); }
void MainWindow::on_action_OCOIL_IMME_triggered() { insertElement(9652, true); }

void MainWindow::on_underlined_triggered()
{
    // The wire is the one insert the canvas does not guard itself.
    if (programCanvas() && isMonitorMode()) {
        showMonitorWarning();
        return;
    }
    insertElement(100, false);
}

void MainWindow::repaintCurrentProgram()
{
    if (QPaintrArea *canvas = programCanvas())
        canvas->update();
}

void MainWindow::gotoElementAt(const QPoint &point)
{
    QPaintrArea *canvas = programCanvas();
    if (!canvas)
        return;
    ZelPLCLadder *program = canvas->ladder();
    canvas->setCurrentElement(program ? program->elementAt(point) : nullptr);
    emit scrollmove(point);
    canvas->update();
}

void MainWindow::enableWindowActions(bool enabled)
{
    for (const char *name : {"geminationDisplay", "leftToRightDisplay", "upToLowDisplay",
                             "closeAllWindow"}) {
        if (QAction *action = findChild<QAction *>(QLatin1String(name)))
            action->setEnabled(enabled);
    }
}
