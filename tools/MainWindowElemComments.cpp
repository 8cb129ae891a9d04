// The main window's element comment command: the comment dialog runs modally and, whatever was
// done in it, the project counts as modified afterwards.

#include "app/MainWindow.h"

#include <QAction>

#include "common/PromptService.h"
#include "tools/QNoteView.h"

void MainWindow::showCommentTable()
{
    QNoteView dialog(this);
    runDialog(&dialog);
    // Whatever way the table was left: it may have changed comments, and the window commands
    // held back while it ran are offered again.
    setProjectSaved(false);
    if (closeProjectAction)
        closeProjectAction->setEnabled(true);
    enableWindowActions(true);
}

void MainWindow::on_action_ElemNote_triggered()
{
    showCommentTable();
}
