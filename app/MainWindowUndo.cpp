// The main window's undo and redo: the actions of the one stack of every canvas, refused in
// monitor mode, the freeing of detached program parts once the stack is emptied, and the redo
// step of an operand replacement.

#include "app/MainWindow.h"

#include <QAction>
#include <QKeySequence>
#include <QTabWidget>
#include <QUndoStack>

#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderGlobals.h"
#include "ladder/ZelPLCLadder.h"

void MainWindow::setupUndoActions()
{
    undoAction = new QAction(tr("撤销"), this);
    undoAction->setObjectName(QStringLiteral("action_undo"));
    undoAction->setStatusTip(tr("撤销所做操作"));
    undoAction->setShortcuts(QKeySequence::Undo);
    undoAction->setEnabled(false);
    redoAction = new QAction(tr("恢复"), this);
    redoAction->setObjectName(QStringLiteral("action_redo"));
    redoAction->setStatusTip(tr("恢复撤销操作"));
    redoAction->setShortcuts(QKeySequence::Redo);
    redoAction->setEnabled(false);
    connect(undoStack, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
    connect(undoStack, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
    connect(undoAction, &QAction::triggered, this, &MainWindow::undoEdit);
    connect(redoAction, &QAction::triggered, this, &MainWindow::redoEdit);
    addAction(undoAction);
    addAction(redoAction);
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

void MainWindow::undoEdit()
{
    if (!isMonitorMode())
        undoStack->undo();
}

void MainWindow::redoEdit()
{
    if (!isMonitorMode())
        undoStack->redo();
}

void MainWindow::replaceElemOperands(QLadderMain *window, GraphIOElemBase *cell,
                                     const QVector<stGraphIOElemVar> &operands)
{
    QPaintrArea *canvas = window ? window->canvas() : nullptr;
    if (!canvas || canvas->pushGuard || !cell)
        return;
    cell->setOperands(operands);
    if (programTab)
        programTab->setCurrentWidget(window);
    canvas->setCurrentElement(cell);
    canvas->update();
}
