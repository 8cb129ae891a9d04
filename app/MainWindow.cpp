#include "app/MainWindow.h"

#include <QUndoStack>

#include "app/PromptService.h"
#include "common/CellMetrics.h"
#include "editor/MonitoredList.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "settings/CurrentExtensionCheck.h"

MainWindow *g_mainWindow = nullptr;
bool g_bCommentEditing = true;

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    g_mainWindow = this;
    initOrderMap();
    undoStack = new QUndoStack(this);
    setupUndoActions();
    initMacroViews();
}

MainWindow::~MainWindow()
{
    closeMacroBlocks();
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

void MainWindow::initOrderMap()
{
    ::initOrderMap(orderMap);
}

void MainWindow::applyZoom(float zoom)
{
    setZoomScale(zoom);
    g_cellHeight = isCommentDisplay() ? g_commentRowHeight : g_rowHeight;
    for (QLadderMain *window : std::as_const(programWindows)) {
        if (window && window->canvas())
            window->canvas()->followZoom();
    }
    if (currentProgram && currentProgram->canvas())
        currentProgram->canvas()->update();
}

void MainWindow::OnUpdateElemAddr()
{
    const bool serial = QSerialPortThread::linkBusy();
    if (!serial && !QUSBThread::linkBusy())
        return;
    const QVector<stGraphIOElemVar> values =
        serial ? QSerialPortThread::monitorList() : QUSBThread::monitorList();
    QPaintrArea *canvas = currentProgram ? currentProgram->canvas() : nullptr;
    if (!canvas)
        return;
    storeMonitorValues(values, canvas->monitoredRows());
    canvas->update();
    canvas->onMyScrollMoved(0);
}

void MainWindow::on_action_extension_triggered()
{
    if (QSerialPortThread::linkBusy() || QUSBThread::linkBusy()) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("请先关闭监视模式！"));
        return;
    }
    CurrentExtensionCheck dialog(this);
    runDialog(&dialog);
}
