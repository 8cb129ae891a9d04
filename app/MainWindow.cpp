#include "app/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMetaMethod>
#include <QPalette>
#include <QTimer>
#include <QUndoStack>

#include "app/DialogLook.h"
#include "app/MainWindowForm.h"
#include "app/MainWindowWorkspace.h"
#include "app/ProcessCommunicationReadThread.h"
#include "common/AddrCheckBinder.h"
#include "common/GraphIOElemVar.h"
#include "common/InitialConfigurationFile.h"
#include "common/OpcodeMap.h"
#include "common/PromptService.h"
#include "ladder/MonitoredList.h"
#include "link/KelVoidUsb.h"
#include "link/LinkGlobals.h"
#include "link/UpDownComm.h"
#include "link/TransferProject.h"
#include "common/CellMetrics.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/CodeEditor.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LadderWorkspace.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "online/MonitorTables.h"
#include "project/ProjectModified.h"
#include "settings/CurrentExtensionCheck.h"

MainWindow *g_mainWindow = nullptr;
bool g_bCommentEditing = true;
bool g_bShowProjectInfo = false;

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui_MainWindow)
{
    ui->setupUi(this); // the slots named after form actions are connected here
    initDisplayDefaults();
    // Every window of the IDE, the dialogs of other libraries too, shows its whole title.
    keepWindowTitlesWhole();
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
    InitialConfigurationFile::initPlcErrorMessages();
    InitialConfigurationFile::initSystemRegisterNotes();
    UpDownComm::initDownloadPartNames();
    g_mainWindow = this;
    setLadderWorkspace(mainWindowWorkspace());
    bindFormActions();
    enableProjectActions(false);
    resetProjectState();
    appDirPath = QCoreApplication::applicationDirPath();
    setWindowTitle(tr("TORVANE Developer"));
    QPalette background = palette();
    background.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(224, 237, 254)));
    setPalette(background);
    undoStack = new QUndoStack(this);
    undoStack->setClean();
    installModifiedHandlers(true);
    setupUndoActions();
    releaseWhenUndoEmptied();
    initTransferProject();
    mdiArea = new QMdiArea(this);
    setCentralWidget(mdiArea);
    initMacroViews();   // the compile dock
    initProjectViews(); // the project tree in its dock
    connectFormCommands();
    ui->English->setCheckable(true);
    ui->Chinese->setCheckable(true);
    ui->Chinese->setChecked(true);
    setupStatusBar();
    initOrderMap();
    initSerialDefaults();
    initElemTypeMap();
    initTimers();
    initUsbDevice();
    buildOpcodeMap();
    initProjectDocuments(); // the recent entries, then the view settings of default.ini
    startHostLink();
    constructed = true;
}

void MainWindow::bindFormActions()
{
    saveAction = ui->save;
    systemSetting = ui->systemSetting;
    action_PulsePlane = ui->action_PulsePlane;
    ladderAction = ui->ladderAction;
    orderAction = ui->orderAction;
    orderCompAction = ui->orderCompAction;
    action_edit = ui->action_edit;
    action_complie = ui->action_complie;
    closeAllWindow = ui->closeAllWindow;
    action_appendSUB = ui->action_appendSUB;
    action_insertINT = ui->action_insertINT;
    newProject = ui->newProject;
    projectMenu = ui->menu;
    openProjectAction = ui->openProject;
    saveAsAction = ui->saveAs;
    closeProjectAction = ui->closeProject;
}

void MainWindow::connectFormCommands()
{
    // Commands whose slots are not named after their action. Each is connected once its slot
    // is part of the window.
    const struct
    {
        QAction *action;
        const char *slot;
    } commands[] = {{ui->action1, "open()"},
                    {ui->openContact, "createOpenElem()"},
                    {ui->closedContact, "createcloseElem()"},
                    {ui->coil, "createcoilElem()"},
                    {ui->deleteLine, "on_action_DelelteLine_triggered()"}};
    for (const auto &c : commands) {
        const int index = metaObject()->indexOfSlot(c.slot);
        if (index < 0)
            continue;
        const QMetaMethod signal = QMetaMethod::fromSignal(&QAction::triggered);
        connect(c.action, signal, this, metaObject()->method(index), Qt::UniqueConnection);
    }
}

MainWindow::~MainWindow()
{
    if (!constructed) {
        delete ui;
        return;
    }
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
    // The stack is a child of the window: emptied by its own end it would run the handler of
    // an emptied stack on a window already half gone. It is emptied here, while the programs
    // its steps refer to still exist, and then told nothing more.
    if (undoStack) {
        undoStack->clear();
        disconnect(undoStack, nullptr, this, nullptr);
    }
    closeMacroBlocks();
    if (g_mainWindow == this) {
        installModifiedHandlers(false);
        g_mainWindow = nullptr;
    }
    delete ui;
}

void MainWindow::on_unDo_triggered()
{
    // No form object is named unDo: undo runs through undoAction.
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
    showPlcStatusValues(values);
    QPaintrArea *canvas = currentProgram ? currentProgram->canvas() : nullptr;
    if (!canvas)
        return;
    storeMonitorValues(values, canvas->monitoredRows());
    canvas->update();
    refreshElementMonitor(canvas);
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
