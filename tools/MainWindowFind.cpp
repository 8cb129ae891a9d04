// The main window's find and replace commands: the kept element find/replace and batch
// replace dialogs, and a new instruction find window per command.

#include "app/LanguageFollower.h"
#include "app/MainWindow.h"

#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "app/DialogLook.h"
#include "tools/FindParameterDialogs.h"
#include "tools/QElemBatchReplaceDlg.h"
#include "tools/QElementReplace.h"
#include "tools/QOrderFind.h"

void MainWindow::on_elementFind_triggered()
{
    // Each command here does nothing without a current program that has a canvas.
    if (!currentProgram || !currentProgram->canvas())
        return;
    // The one find/replace dialog is kept, and a later command reuses it after prepare() instead
    // of building a new one.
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
    // Title and application modality are set only when this command creates the dialog; one first
    // created by the find command keeps its defaults.
    if (!elemReplaceDlg) {
        elemReplaceDlg = new QElementReplace(this);
        followLanguage(elemReplaceDlg, [window = elemReplaceDlg] {
            window->setWindowTitle(MainWindow::tr("软元件查找/替换", "window title"));
        });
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
    // Each command opens a new instruction find window that is deleted when closed. Its searches
    // go through orferFind, so they act on whichever program is current when each search is asked.
    auto *dialog = new QOrderFind(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QOrderFind::orderFind, this, &MainWindow::orferFind);
    centerOnDesktop(dialog);
    dialog->show();
}

void MainWindow::on_action_BatchReplacement_triggered()
{
    if (!currentProgram || !currentProgram->canvas())
        return;
    if (!batchReplaceDlg)
        batchReplaceDlg = new QElemBatchReplaceDlg(this);
    batchReplaceDlg->fillProgramList();
    batchReplaceDlg->show();
}

namespace {

// A title of the main window's translation with its disambiguation, as QT_TRANSLATE_NOOP3
// gives it: a window's title has an entry of its own beside its menu item's (sentence case
// where the menu has title case).
struct TitleText
{
    const char *source;
    const char *comment;
};

// A parameter dialog of a command: titled, application-modal, close button only, deleted when
// closed.
void setUpParameterDialog(QWidget *dialog, TitleText title)
{
    // The lambda keeps the title's two pointers. They come from string literals, so they stay
    // valid for as long as the dialog follows the language.
    followLanguage(dialog, [dialog, title] {
        dialog->setWindowTitle(MainWindow::tr(title.source, title.comment));
    });
    dialog->setWindowModality(Qt::ApplicationModal);
    setCloseButtonOnly(dialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
}

} // namespace

void MainWindow::on_pointFind_triggered()
{
    if (!currentProgram || !currentProgram->canvas())
        return;
    auto *dialog = new QPointFind(this);
    setUpParameterDialog(dialog, QT_TRANSLATE_NOOP3("MainWindow", "触点线圈查找", "window title"));
    // The find signal is tied to the canvas that is current at opening; making another program
    // current later does not move it.
    connect(dialog, &QPointFind::pointFind, currentProgram->canvas(), &QPaintrArea::findPoint);
    centerOnDesktop(dialog);
    dialog->show();
}

void MainWindow::on_elementUseList_triggered()
{
    if (!currentProgram || !currentProgram->canvas())
        return;
    auto *dialog = new QElementUseList(this);
    setUpParameterDialog(dialog, QT_TRANSLATE_NOOP3("MainWindow", "触点线圈使用列表", "window title"));
    connect(dialog, &QElementUseList::useList, currentProgram->canvas(),
            &QPaintrArea::elementFindSlot);
    centerOnDesktop(dialog);
    dialog->show();
}

void MainWindow::on_orderReplace_triggered()
{
    if (!currentProgram || !currentProgram->canvas())
        return;
    auto *dialog = new QOrderReplace(this);
    setUpParameterDialog(dialog, QT_TRANSLATE_NOOP3("MainWindow", "指令替换", "window title"));
    QPaintrArea *canvas = currentProgram->canvas();
    // All three signals go to the canvas that was current when the dialog opened.
    connect(dialog, &QOrderReplace::findOrder, canvas, &QPaintrArea::orderFindSlot);
    connect(dialog, &QOrderReplace::findOrder1, canvas, &QPaintrArea::orderFindSlot1);
    connect(dialog, &QOrderReplace::replaceOrder, canvas, &QPaintrArea::replaceOrderSlot);
    centerOnDesktop(dialog);
    dialog->show();
}

void MainWindow::on_noteFind_triggered()
{
    if (!currentProgram || !currentProgram->canvas())
        return;
    // Built and connected once, so later commands show the same dialog, still searching in the
    // canvas it was first connected to.
    if (!noteFindDlg) {
        noteFindDlg = new QnoteFind(this);
        followLanguage(noteFindDlg, [window = noteFindDlg] {
            window->setWindowTitle(MainWindow::tr("注释查找", "window title"));
        });
        noteFindDlg->setWindowModality(Qt::ApplicationModal);
        setCloseButtonOnly(noteFindDlg);
        // The connection goes with the canvas if its program is deleted.
        connect(noteFindDlg, &QnoteFind::noteFind, currentProgram->canvas(),
                &QPaintrArea::findNote);
    }
    centerOnDesktop(noteFindDlg);
    noteFindDlg->show();
}

// Forwards to the canvas that is current at call time; nothing happens when there is none.
void MainWindow::orferFind(int direction, QString previousName, QString name)
{
    if (currentProgram && currentProgram->canvas())
        currentProgram->canvas()->findOrder(direction, previousName, name);
}

void MainWindow::forgetFindWalk()
{
    // Dropping the start cell keeps the next walk from beginning at a cell of the old walk.
    findState.searchStarted = false;
    findState.searchStartElement = nullptr;
    // Every canvas restarts its own walk; null windows and windows without a canvas are passed
    // over.
    for (QLadderMain *window : std::as_const(programWindows)) {
        if (QPaintrArea *canvas = window ? window->canvas() : nullptr)
            canvas->restartFindWalk();
    }
}
