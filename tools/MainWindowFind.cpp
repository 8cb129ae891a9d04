// The main window's find and replace commands: the kept element find/replace and batch
// replace dialogs, and a new instruction find window per command.

#include "app/MainWindow.h"

#include <QGuiApplication>
#include <QScreen>

#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "tools/QElemBatchReplaceDlg.h"
#include "tools/QElementReplace.h"
#include "tools/QOrderFind.h"

void MainWindow::centerOnDesktop(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void MainWindow::on_elementFind_triggered()
{
    if (!currentProgram || !currentProgram->canvas())
        return;
    if (!elemReplaceDlg)
        elemReplaceDlg = new QElementReplace(this);
    else
        elemReplaceDlg->prepare();
    centerOnDesktop(elemReplaceDlg);
    elemReplaceDlg->show();
}

void MainWindow::on_elementReplace_triggered()
{
    if (!currentProgram || !currentProgram->canvas())
        return;
    if (!elemReplaceDlg) {
        elemReplaceDlg = new QElementReplace(this);
        elemReplaceDlg->setWindowTitle(tr("软元件查找/替换"));
        elemReplaceDlg->setWindowModality(Qt::ApplicationModal);
    } else {
        elemReplaceDlg->prepare();
    }
    centerOnDesktop(elemReplaceDlg);
    elemReplaceDlg->show();
}

void MainWindow::on_orderFind_triggered()
{
    if (!currentProgram || !currentProgram->canvas())
        return;
    auto *dialog = new QOrderFind(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QOrderFind::orderFind, this, &MainWindow::orferFind);
    centerOnDesktop(dialog);
    dialog->show();
}

void MainWindow::on_batchReplace_triggered()
{
    if (!currentProgram || !currentProgram->canvas())
        return;
    if (!batchReplaceDlg)
        batchReplaceDlg = new QElemBatchReplaceDlg(this);
    batchReplaceDlg->fillProgramList();
    centerOnDesktop(batchReplaceDlg);
    batchReplaceDlg->show();
}

void MainWindow::orferFind(int direction, QString previousName, QString name)
{
    if (currentProgram && currentProgram->canvas())
        currentProgram->canvas()->findOrder(direction, previousName, name);
}
