// The main window's view commands: the check marks of the two docks, the instruction-list view
// and the ladder / instruction-list switch, the tool bar dialog, centring a window on the
// desktop and the three arrangements of the ladder window.

#include "app/MainWindow.h"

#include <QAction>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "common/PromptService.h"
#include "ladder/QOrder.h"

namespace {

// The form's action of that object name; null when the window has none.
QAction *formAction(const MainWindow *window, const char *name)
{
    return window->findChild<QAction *>(QLatin1String(name));
}

void setChecked(const MainWindow *window, const char *name, bool checked)
{
    if (QAction *action = formAction(window, name))
        action->setChecked(checked);
}

} // namespace

void MainWindow::leftDock_change(bool visible)
{
    setChecked(this, "action_pro", visible);
}

void MainWindow::downDock_change(bool visible)
{
    setChecked(this, "action_complie", visible);
}

void MainWindow::on_action_pro_triggered()
{
    QAction *action = formAction(this, "action_pro");
    if (projectDock && action)
        projectDock->setVisible(action->isChecked());
}

// The instruction-list view in front, the ladder view and the compile dock hidden, and only
// the instruction window checked of the four view marks.
void MainWindow::showInstructionListView()
{
    if (!orderWindow)
        openInstructionListWindow();
    if (orderSubWindow)
        orderSubWindow->showMaximized();
    else if (orderWindow)
        orderWindow->showMaximized();
    showLadderWindow(false);
    if (compileDock)
        compileDock->hide();
    setChecked(this, "orderAction", true);
    for (const char *name : {"ladderAction", "orderCompAction", "action_complie", "action_edit"})
        setChecked(this, name, false);
}

void MainWindow::on_orderAction_triggered()
{
    // The view opens also when a program failed to convert: the conversion has said so.
    convertAllLadders();
    showInstructionListView();
}

void MainWindow::on_switchDisplay_triggered()
{
    convertAllLadders();
    if (!conversionOk)
        return;
    if (ladderVisible) {
        showInstructionListView();
        return;
    }
    if (!orderWindow) {
        openInstructionListWindow();
        return;
    }
    showLadderWindow(true);
    if (compileDock)
        compileDock->hide();
    setChecked(this, "orderAction", false);
    setChecked(this, "ladderAction", true);
    for (const char *name : {"orderCompAction", "action_edit", "action_complie"})
        setChecked(this, name, false);
}

QPoint MainWindow::centeredPosition(const QSize &desktop, const QSize &window)
{
    return QPoint((desktop.width() - window.width()) / 2,
                  (desktop.height() - window.height()) / 2);
}

void MainWindow::centerOnDesktop(QWidget *window)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen || !window)
        return;
    window->move(centeredPosition(screen->geometry().size(), window->geometry().size()));
}

QRect MainWindow::arrangedGeometry(const QSize &area, int arrangement)
{
    const int w = area.width();
    const int h = area.height();
    switch (arrangement) {
    case 0:
        return QRect(0, 0, w, h / 2);
    case 1:
        return QRect(0, 0, w / 2, h);
    default:
        return QRect(0, 0, w / 2, h / 2);
    }
}

namespace {

void arrangeLadderWindow(MainWindow *window, int arrangement)
{
    if (!window->currentProgram || !window->ladderSubWindow || !window->mdiArea)
        return;
    const QRect target =
        MainWindow::arrangedGeometry(window->mdiArea->geometry().size(), arrangement);
    QMdiSubWindow *sub = window->ladderSubWindow;
    sub->showNormal();
    sub->move(target.topLeft());
    sub->resize(target.size());
    sub->showNormal();
}

} // namespace

void MainWindow::on_upToLowDisplay_triggered()
{
    arrangeLadderWindow(this, 0);
}

void MainWindow::on_leftToRightDisplay_triggered()
{
    arrangeLadderWindow(this, 1);
}

void MainWindow::on_geminationDisplay_triggered()
{
    arrangeLadderWindow(this, 2);
}

void MainWindow::checkModeAction(int mode)
{
    switch (mode) {
    case 1:
        setChecked(this, "writeMode", true);
        setChecked(this, "action_Note_Edit", false);
        break;
    case 2:
        setChecked(this, "writeMode", false);
        setChecked(this, "action_Note_Edit", true);
        break;
    case 4:
        setChecked(this, "writeMode", false);
        setChecked(this, "watchMode", true);
        break;
    default:
        break;
    }
}
