// The main window's instruction-list view and its write-mode switch.

#include "app/MainWindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderGlobals.h"
#include "ladder/QOrder.h"

void MainWindow::OrderClose()
{
    // The members are cleared first, so nothing reaches the list window through them while its
    // deletion is pending.
    QOrder *window = orderWindow;
    QMdiSubWindow *sub = orderSubWindow;
    orderWindow = nullptr;
    orderSubWindow = nullptr;
    if (sub) {
        // Takes the list window out of its sub-window, so each of the two is deleted later on its
        // own.
        sub->setWidget(nullptr);
        sub->deleteLater();
    }
    if (window)
        window->deleteLater();
}

void MainWindow::on_writeMode_triggered()
{
    QPaintrArea *canvas = currentProgram ? currentProgram->canvas() : nullptr;
    // Leaving comment mode returns to the normal display, so the canvas drops its current cell and
    // takes its new height.
    if (g_editMode & EDITMODE_COMMENT) {
        setDisplayMode(DISPLAY_NORMAL, programLadders);
        if (canvas) {
            canvas->setCurrentElement(nullptr);
            canvas->updateCanvasHeight();
            canvas->refreshSelection();
        }
    }
    // Monitoring is stopped before the write mode is set.
    if (isMonitorMode())
        stopMonitor();
    setEditMode(EDITMODE_WRITE, false);
    if (orderWindow) {
        // The unique connection keeps repeated switches from connecting the list area twice, so
        // writeMode runs once for each emit.
        connect(this, &MainWindow::isWriteMode, orderWindow->area(), &QOrderArea::writeMode,
                Qt::UniqueConnection);
        emit isWriteMode();
    }
    if (canvas)
        canvas->update();
}
