// Edit commands of the main window that act on the current program's canvas: copy, cut and
// paste, the comment display and the help file's start page.

#include "app/MainWindow.h"

#include "app/HelpTopic.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderGlobals.h"

namespace {

QPaintrArea *currentCanvas()
{
    if (!g_mainWindow || !g_mainWindow->ladderVisible || !g_mainWindow->currentProgram)
        return nullptr;
    return g_mainWindow->currentProgram->canvas();
}

// The left margin of a canvas, where a press selects a whole network.
constexpr int kMarginX = 19;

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
    QPaintrArea *canvas = currentProgram ? currentProgram->canvas() : nullptr;
    if (!canvas)
        return;
    canvas->currentFrame = QRect();
    canvas->updateCanvasHeight();
    canvas->refreshSelection();
    canvas->scrollToCurrent();
    canvas->update();
}

void MainWindow::on_help_triggered()
{
    openHelpTopic(QString(), this);
}

void MainWindow::on_copy_triggered()
{
    QPaintrArea *canvas = currentCanvas();
    if (!canvas)
        return;
    const QRect s = canvas->cellSelection;
    if (canvas->cursorPos.x() <= kMarginX && s.left() <= s.right() && s.top() <= s.bottom())
        canvas->netCopy_ascend();
    else
        canvas->elemCopy_ascend();
}

void MainWindow::on_cut_triggered()
{
    if (QPaintrArea *canvas = currentCanvas())
        canvas->elemCut_ascend();
}

void MainWindow::on_paste_triggered()
{
    if (QPaintrArea *canvas = currentCanvas())
        canvas->paste_ascend();
}
