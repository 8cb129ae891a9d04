// The main window's element comment command: the comment dialog runs modally and, whatever was
// done in it, the project counts as modified afterwards.

#include "app/MainWindow.h"

#include "app/PromptService.h"
#include "tools/QNoteView.h"

void MainWindow::showCommentTable()
{
    QNoteView dialog(this);
    runDialog(&dialog);
    setProjectSaved(false);
}
