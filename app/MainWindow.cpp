#include "app/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUndoStack>

#include "app/AddrCheckBinder.h"
#include "app/ProcessCommunicationReadThread.h"
#include "app/PromptService.h"
#include "common/GraphIOElemVar.h"
#include "common/InitialConfigurationFile.h"
#include "common/OpcodeMap.h"
#include "link/KelVoidUsb.h"
#include "link/LinkGlobals.h"
#include "link/UpDownComm.h"
#include "link/TransferProject.h"
#include "common/CellMetrics.h"
#include "editor/MonitoredList.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/CodeEditor.h"
#include "ladder/LadderGlobals.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "online/MonitorTables.h"
#include "project/ProjectModified.h"
#include "settings/CurrentExtensionCheck.h"

MainWindow *g_mainWindow = nullptr;
bool g_bCommentEditing = true;
bool g_bShowProjectInfo = false;

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    initDisplayDefaults();
    if (!bindAddrcheckLibrary()) {
        // Nothing of the program can check an operand: the window stays a shell and the
        // caller ends the program (isComplete() is false).
        PromptMessage box;
        box.icon = QMessageBox::Warning;
        box.title = tr("TORVANE Developer");
        box.text = tr("addrcheck.dll文件未找到！");
        box.buttons.append(PromptButton{tr("确定"), QMessageBox::AcceptRole});
        showMessage(nullptr, box);
        return;
    }
    // The system-register notes are not loaded here: with them, the comment table of a new
    // project keeps unused rows of kind 48201 that the project file must not carry.
    InitialConfigurationFile::initPlcErrorMessages();
    UpDownComm::initDownloadPartNames();
    g_mainWindow = this;
    resetProjectState();
    initOrderMap();
    appDirPath = QCoreApplication::applicationDirPath();
    undoStack = new QUndoStack(this);
    saveAction = new QAction(tr("保存"), this);
    saveAction->setObjectName(QStringLiteral("save"));
    addAction(saveAction);
    installModifiedHandlers(true);
    initSettingsActions();
    initMotionActions();
    setupUndoActions();
    initMacroViews();
    initTransferProject();
    initProjectViews();
    initSerialDefaults();
    initElemTypeMap();
    initTimers();
    initUsbDevice();
    buildOpcodeMap();
    initProjectDocuments(); // ends with the view settings of default.ini
    startHostLink();
    constructed = true;
}

MainWindow::~MainWindow()
{
    if (!constructed)
        return;
    // Last save of a project still unsaved: its start-up file.
    if (projectItem && !isSaved) {
        const QString path = startupFilePath();
        if (!path.isEmpty() && QDir().mkpath(QFileInfo(path).absolutePath()))
            saveProjectFile(path);
    }
    releaseLinkThreads(); // only when the close handler has not released them
    if (hostReadThread)
        hostReadThread->stop(-1);
    for (QTimer *timer : {monitorTimer, autoSaveTimer, hostSaveTimer}) {
        if (timer)
            timer->stop();
    }
    closeMacroBlocks();
    if (g_mainWindow == this) {
        installModifiedHandlers(false);
        g_mainWindow = nullptr;
    }
}

void MainWindow::initSerialDefaults()
{
    SerialSettings settings = serialSettings();
    settings.baudIndex = 1;
    settings.timeoutMs = 30;
    settings.portIndex = 0;
    setSerialSettings(settings);
}

void MainWindow::initTimers()
{
    monitorTimer = new QTimer(this);
    autoSaveTimer = new QTimer(this);
    hostSaveTimer = new QTimer(this);
    connect(monitorTimer, &QTimer::timeout, this, &MainWindow::OnUpdateElemAddr);
    connect(autoSaveTimer, &QTimer::timeout, this, &MainWindow::saveFile_ascend);
    connect(hostSaveTimer, &QTimer::timeout, this, &MainWindow::on_timelySave);
}

void MainWindow::installModifiedHandlers(bool install)
{
    std::function<void()> mark;
    if (install)
        mark = [this] { setProjectSaved(false); };
    setProjectModifiedHandler(mark);
    setMonitorModifiedHandler(mark);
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
