// Least forms of the operations the project tree reaches but other parts of the project own:
// the comment table and the use list.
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

void MainWindow::on_actionELemUse_triggered()
{
    static const char kName[] = "elementUseList";
    auto *dialog = findChild<QDialog *>(QString::fromLatin1(kName));
    if (!dialog) {
        dialog = new QDialog(this);
        dialog->setObjectName(QString::fromLatin1(kName));
        dialog->setWindowTitle(tr("元件使用表"));
    }
    dialog->show();
}
