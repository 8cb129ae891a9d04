// Least forms of the operations the project tree reaches but other parts of the project own:
// the function-block commands, the new-project handler and the use list.
// Each gives way to its owner's full form.

#include <QAction>
#include <QCursor>
#include <QDialog>
#include <QMenu>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "app/PromptService.h"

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
