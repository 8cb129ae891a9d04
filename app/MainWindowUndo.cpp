// The main window's undo and redo: the actions of the one stack of every canvas, refused in
// monitor mode and for a protected program, the freeing of detached program parts once the
// stack is emptied, and the redo and undo steps of an operand replacement.

#include "app/MainWindow.h"
#include "app/MainWindowForm.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QToolBar>
#include <QKeySequence>
#include <QTabWidget>
#include <QUndoStack>

#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "editor/UndoCommands.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderGlobals.h"
#include "ladder/ZelPLCLadder.h"

void MainWindow::setupUndoActions()
{
    ui->openContact->setShortcut(QKeySequence(Qt::Key_F2));
    // The stack names its actions after the prefix and the command they would act on and keeps
    // them disabled while there is nothing to act on.
    undoAction = undoStack->createUndoAction(this, tr("撤销"));
    undoAction->setStatusTip(tr("撤销所做操作"));
    undoAction->setIcon(QIcon(tr(":/icon/撤销.ico")));
    undoAction->setObjectName(QStringLiteral("action_undo"));
    undoAction->setShortcuts(QKeySequence::Undo);
    redoAction = undoStack->createRedoAction(this, tr("恢复"));
    redoAction->setIcon(QIcon(tr(":/icon/恢复.ico")));
    redoAction->setStatusTip(tr("恢复撤销操作"));
    redoAction->setObjectName(QStringLiteral("action_redo"));
    redoAction->setShortcuts(QKeySequence::Redo);
    // Through the window's slots instead of the stack's own connection: monitor mode refuses.
    for (QAction *action : {undoAction, redoAction})
        disconnect(action, &QAction::triggered, undoStack, nullptr);
    connect(undoAction, &QAction::triggered, this, &MainWindow::undoEdit);
    connect(redoAction, &QAction::triggered, this, &MainWindow::redoEdit);
    ui->menu_2->insertAction(ui->cut, undoAction);
    ui->menu_2->insertAction(undoAction, redoAction);
    ui->toolBar_4->insertAction(ui->elementFind, redoAction);
    ui->toolBar_4->insertAction(redoAction, undoAction);
}

void MainWindow::releaseWhenUndoEmptied()
{
    // An emptied stack holds no step any more: what only the steps held goes.
    connect(undoStack, &QUndoStack::indexChanged, this, [this] {
        if (undoStack->count() != 0)
            return;
        for (QLadderMain *window : std::as_const(programWindows)) {
            ZelPLCLadder *program = window && window->canvas() ? window->canvas()->ladder() : nullptr;
            if (program)
                program->releaseDetached();
        }
    });
}

bool MainWindow::stepRefused(int index)
{
    const auto *step = dynamic_cast<const EditCommand *>(undoStack->command(index));
    const QPaintrArea *canvas = step ? step->canvas() : nullptr;
    for (QLadderMain *window : std::as_const(programWindows)) {
        // A protected program is never changed: the gate refuses it with its warning.
        if (canvas && window && window->canvas() == canvas && isProgramProtected(window))
            return !makeProgramCurrent(window);
    }
    return false;
}

void MainWindow::undoEdit()
{
    if (!isMonitorMode() && undoStack->canUndo() && !stepRefused(undoStack->index() - 1))
        undoStack->undo();
}

void MainWindow::redoEdit()
{
    if (!isMonitorMode() && undoStack->canRedo() && !stepRefused(undoStack->index()))
        undoStack->redo();
}

void MainWindow::replaceElemOperands(QLadderMain *window, GraphIOElemBase *cell,
                                     const QVector<stGraphIOElemVar> &operands)
{
    QPaintrArea *canvas = window ? window->canvas() : nullptr;
    if (!canvas || canvas->pushGuard || !cell)
        return;
    exchangeElemOperands(window, cell, operands);
}

void MainWindow::restoreElemOperands(QLadderMain *window, GraphIOElemBase *cell,
                                     const QVector<stGraphIOElemVar> &,
                                     const QVector<stGraphIOElemVar> &oldOperands)
{
    if (!window || !window->canvas() || !cell || cell->operands().isEmpty())
        return;
    exchangeElemOperands(window, cell, oldOperands);
}

void MainWindow::exchangeElemOperands(QLadderMain *window, GraphIOElemBase *cell,
                                      const QVector<stGraphIOElemVar> &operands)
{
    QPaintrArea *canvas = window->canvas();
    // The use counts follow the operands, as the replacement itself moved them.
    const QVector<stGraphIOElemVar> before = cell->operands();
    cell->setOperands(operands);
    canvas->addElementUses(cell->operands());
    canvas->removeElementUses(before);
    setProjectSaved(false);
    if (makeProgramCurrent(window, ProgramShowTab))
        canvas->setCurrentElement(cell);
    canvas->update();
}
