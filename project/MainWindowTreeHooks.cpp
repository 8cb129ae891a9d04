// Least forms of the operations the project tree reaches but other parts of the project own:
// the function-block commands, the new-project handler and the comment table.
// Each gives way to its owner's full form.

#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QMenu>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "app/PromptService.h"
#include "tools/QNoteView.h"

void MainWindow::newMarcoSlot() {}
void MainWindow::newLibSlot() {}
void MainWindow::macroExport() {}
void MainWindow::macroExportAll() {}
void MainWindow::macroImport() {}
void MainWindow::renameMarcoSlot() {}
void MainWindow::removeMarcoSlot() {}

void MainWindow::showMacroItemMenu()
{
    QMenu menu(projectTree);
    connect(menu.addAction(tr("修改函数名称")), &QAction::triggered, this,
            &MainWindow::renameMarcoSlot);
    connect(menu.addAction(tr("删除函数功能块")), &QAction::triggered, this,
            &MainWindow::removeMarcoSlot);
    popupMenu(&menu, QCursor::pos());
}

void MainWindow::showMacroBlock(const QString &) {}

void MainWindow::showCommentTable()
{
    QNoteView dialog(this);
    runDialog(&dialog);
    setProjectSaved(false);
}
