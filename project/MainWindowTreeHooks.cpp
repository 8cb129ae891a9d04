// Least forms of the operations the project tree reaches but other parts of the project own:
// the comment table.
// Each gives way to its owner's full form.

#include <QDialog>

#include "app/MainWindow.h"
#include "app/PromptService.h"
#include "tools/QNoteView.h"

void MainWindow::showCommentTable()
{
    QNoteView dialog(this);
    runDialog(&dialog);
    setProjectSaved(false);
}
