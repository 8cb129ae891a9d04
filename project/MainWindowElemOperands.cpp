// The undo step of an operand replacement made by the find and replace tools.

#include "app/MainWindow.h"

#include <QTabWidget>

#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"

void MainWindow::restoreElemOperands(QLadderMain *window, GraphIOElemBase *cell,
                                     const QVector<stGraphIOElemVar> &,
                                     const QVector<stGraphIOElemVar> &oldOperands)
{
    QPaintrArea *canvas = window ? window->canvas() : nullptr;
    if (!canvas || !cell || cell->operands().isEmpty())
        return;
    cell->setOperands(oldOperands);
    if (programTab)
        programTab->setCurrentWidget(window);
    canvas->setCurrentElement(cell);
    canvas->update();
}
