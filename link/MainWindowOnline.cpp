// The main window's side of working with a connected PLC: its own link threads (monitoring
// only), monitor start and stop, the 100 ms refresh of the PLC status fields, clearing the PLC
// alarm, the link threads' texts, and the openers of the transfer dialogs.

#include "app/LanguageFollower.h"
#include "app/MainWindow.h"

#include <QDockWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "app/MainWindowForm.h"
#include "common/Clock.h"
#include "common/InitialConfigurationFile.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadderGlobals.h"
#include "common/ModelMemoryConfig.h"
#include "link/EquipmentModel.h"
#include "link/LinkCommandStart.h"
#include "link/LinkGlobals.h"
#include "link/LinkThreadStop.h"
#include "link/PlcStatusFields.h"
#include "link/QDownLoadDlg.h"
#include "link/QSerialPortThread.h"
#include "link/QTransferSetting.h"
#include "link/QUSBThread.h"
#include "link/QUploadDlg.h"
#include "online/QCheckPLCDlg.h"
#include "online/QelementMoniter.h"
#include "online/QPLCStatusChangeDlg.h"

namespace {

bool anyLinkBusy()
{
    // True when either link class has a command that holds its busy flag.
    return QSerialPortThread::linkBusy() || QUSBThread::linkBusy();
}

void warnBox(QWidget *parent, const QString &text)
{
    showMessage(parent, QMessageBox::Warning, PromptService::productTitle(), text);
}

} // namespace

// A thread made after the element monitor also reports to it.
static void connectMonitorToLinks(QWidget *elementMonitor, QSerialPortThread *serial,
                                  QUSBThread *usb)
{
    // When no monitor exists yet, or the widget is of another kind, the cast fails and nothing is
    // wired; createElementMonitor passes the threads on when it makes the monitor.
    if (auto *monitor = qobject_cast<QelementMoniter *>(elementMonitor))
        monitor->setLinkThreads(serial, usb);
}

// Makes each link thread on first use, with the window as parent, and keeps it. An unknown link
// type gives null. The signals are queued because they are sent from the thread.
LinkThreadBase *MainWindow::linkThreadOf(int linkType)
{
    if (linkType == LINK_SERIAL) {
        if (!serialThread) {
            serialThread = new QSerialPortThread(this);
            connect(serialThread, &QSerialPortThread::message, this, &MainWindow::onGetMessage, Qt::QueuedConnection);
            connect(serialThread, &QSerialPortThread::existPassWord, this, &MainWindow::existPassword,
                    Qt::QueuedConnection);
            // Both pointers are passed, so the monitor gets the new thread while keeping the other
            // one, which may still be null.
            connectMonitorToLinks(elementMonitor, serialThread, usbThread);
        }
        return serialThread;
    }
    if (linkType == LINK_USB) {
        if (!usbThread) {
            usbThread = new QUSBThread(this);
            connect(usbThread, &QUSBThread::message, this, &MainWindow::onGetMessage, Qt::QueuedConnection);
            connect(usbThread, &QUSBThread::existPassWord, this, &MainWindow::existPassword, Qt::QueuedConnection);
            connectMonitorToLinks(elementMonitor, serialThread, usbThread);
        }
        return usbThread;
    }
    return nullptr;
}


bool MainWindow::startLinkCommand(int command)
{
    // A null thread skips the start and falls through to true, so the command-4 steps below still
    // run.
    if (LinkThreadBase *thread = linkThreadOf(g_linkType)) {
        if (!startLinkThreadCommand(thread, command, this, true))
            return false;
    }
    // Command 4 switches the canvas to watch drawing over the program's height and sets the
    // element monitor to monitoring.
    if (command == 4) {
        if (currentProgram && currentProgram->canvas())
            currentProgram->canvas()->watchMode(currentProgram->height());
        if (auto *monitor = qobject_cast<QelementMoniter *>(elementMonitor))
            monitor->setMonitoring(true);
    }
    return true;
}

void MainWindow::on_watchMode_triggered()
{
    // A thread can still be running after its busy flag was cleared, so both checks are made;
    // either one turns this action into a stop.
    const bool running = (serialThread && serialThread->isRunning()) || (usbThread && usbThread->isRunning());
    if (anyLinkBusy() || running) {
        // The warning shows only outside monitor mode; in monitor mode the action is a plain stop.
        if (!isMonitorMode())
            showMessage(this, QMessageBox::Warning, tr("警告"), tr("通信线程正在运行"));
        stopMonitor();
        if (currentProgram && currentProgram->canvas())
            currentProgram->canvas()->update();
        return;
    }
    {
        // The dialog is built with 1, and it must be accepted before anything starts.
        QTransferSetting settings(this, 1);
        if (runDialog(&settings) != QDialog::Accepted)
            return;
    } // destroyed here: the link choice is in g_linkType
    // Monitor mode is set right after command 1 starts, before the queued existPassWord answer
    // arrives, so existPassword finds the window in monitor mode.
    if (!startLinkCommand(1))
        return;
    setEditMode(EDITMODE_MONITOR, false);
    if (currentProgram)
        currentProgram->revScoll();
}

void MainWindow::existPassword(QByteArray answer)
{
    // An answer of 8 bytes or fewer, or one that arrives after monitor mode ended, starts nothing.
    // A 9-byte answer in monitor mode starts command 4 and the refresh.
    if (answer.size() <= 8 || !isMonitorMode())
        return;
    if (startLinkCommand(4))
        startMonitorRefresh();
}

void MainWindow::startMonitorRefresh()
{
    if (ui)
        ui->toolBar->setEnabled(false);
    showPlcStatusFields(true);
    // The tool bar stays disabled and the timer runs every 100 ms until stopMonitor undoes both.
    monitorTimer->start(100);
}

void MainWindow::stopMonitor()
{
    // The USB thread is asked to end its monitor loop and gets 100 ms before the fields are
    // blanked and the busy flags cleared.
    if (usbThread)
        usbThread->requestMonitorStop();
    clockSleep(100);
    setStatusFields(QString(), QString(), QString());
    setEditMode(EDITMODE_MONITOR, true);
    if (monitorTimer)
        monitorTimer->stop();
    // Both classes' flags are cleared whichever link ran, which ends any command that holds one.
    QSerialPortThread::sharedState().busy = false;
    QUSBThread::sharedState().busy = false;
    if (auto *monitor = qobject_cast<QelementMoniter *>(elementMonitor))
        monitor->setMonitoring(false);
    showPlcStatusFields(false);
    if (ui)
        ui->toolBar->setEnabled(true);
}

void MainWindow::showPlcStatusValues(const QVector<stGraphIOElemVar> &values)
{
    const PlcStatusTexts texts =
        plcStatusTexts(values, {scanTimeText, runStateText, plcErrorText}, g_plcErrorMessages);
    scanTimeText = texts.scanTime;
    runStateText = texts.runState;
    plcErrorText = texts.error;
    // The fields change only when all three texts are non-empty, so a partial reading leaves the
    // shown status as it was.
    if (!texts.scanTime.isEmpty() && !texts.runState.isEmpty() && !texts.error.isEmpty())
        setStatusFields(texts.scanTime, texts.runState, texts.error);
}

void MainWindow::setStatusFields(const QString &scanTime, const QString &runState, const QString &error)
{
    scanTimeField.setText(scanTime);
    runStateField.setText(runState);
    plcErrorField.setText(error);
}

void MainWindow::clearPLCWarning()
{
    queueLinkWrite(plcErrorClearWrite());
}

void MainWindow::queueLinkWrite(const stGraphIOElemVar &op)
{
    // The write goes to whichever link class is busy, checking USB first; when neither is busy,
    // the write is not queued anywhere.
    if (QUSBThread::linkBusy())
        QUSBThread::sharedState().queueWrite(op);
    else if (QSerialPortThread::linkBusy())
        QSerialPortThread::sharedState().queueWrite(op);
}

void MainWindow::onGetMessage(QString text)
{
    if (text == QLatin1String("success"))
        return;
    // These two texts end monitoring with a fixed warning of their own instead of the text itself.
    if (text == QLatin1String("IndexOutOfRange") || text == QLatin1String("AddrTypeReadError")) {
        stopMonitor();
        if (usbThread)
            usbThread->requestMonitorStop();
        // Waits 500 ms after the stop requests before showing the warning box.
        clockSleep(500);
        warnBox(this, text == QLatin1String("IndexOutOfRange") ? tr("偏移地址越界,通信中断") : tr("读取地址,类型错误"));
        return;
    }
    // The text is compared through tr, so it matches only the translated interruption text.
    // Answering Yes runs the monitor action again from its start.
    if (text == tr("通信中断！")) {
        stopMonitor();
        if (showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("通信中断,是否重新连接？"),
                        QMessageBox::Yes | QMessageBox::No)
            == QMessageBox::Yes)
            on_watchMode_triggered();
        return;
    }
    // Any other text is shown as it stands after monitoring ends.
    stopMonitor();
    warnBox(this, text);
}

void MainWindow::on_transferSetting_triggered()
{
    if (anyLinkBusy()) {
        warnBox(this, tr("请先关闭监视模式！"));
        return;
    }
    QTransferSetting dialog(this, 0);
    runDialog(&dialog);
}

void MainWindow::on_PLCRead_triggered()
{
    if (isMonitorMode()) {
        warnBox(this, tr("梯形图监控模式下无法上载，请先切换到编辑模式！"));
        return;
    }
    // The flag is set only while the dialog runs; the record readers consult it.
    g_transferMode = true;
    {
        QUploadDlg dialog(this);
        runDialog(&dialog);
    }
    g_transferMode = false;
}

void MainWindow::on_PLCWrite_triggered()
{
    if (isMonitorMode()) {
        warnBox(this, tr("梯形图监控模式下无法下载，请先切换到编辑模式！"));
        return;
    }
    // A download needs a fresh conversion; a failed conversion opens no dialog.
    convertAllLadders();
    if (!conversionOk)
        return;
    g_transferMode = true;
    {
        QDownLoadDlg dialog(this);
        runDialog(&dialog);
    }
    g_transferMode = false;
}

void MainWindow::on_action_PLC_Status_triggered()
{
    if (isMonitorMode()) {
        warnBox(this, tr("梯形图监控模式下无法修改PLC状态，请先切换到编辑模式！"));
        return;
    }
    QPLCStatusChangeDlg dialog(this);
    runDialog(&dialog);
}

void MainWindow::on_checkPLC_triggered()
{
    if (anyLinkBusy()) {
        warnBox(this, tr("请先关闭监视模式！"));
        return;
    }
    // Selects the model from the stored CPU id before converting, like prepareModelAndConvert, but
    // its result is not used here.
    EquipmentModel::selectByCpuId(g_modelMemory.CPUID);
    convertAllLadders();
    if (!conversionOk)
        return;
    QCheckPLCDlg dialog(this);
    runDialog(&dialog);
}

void MainWindow::refreshElementMonitor(QPaintrArea *canvas)
{
    auto *monitor = qobject_cast<QelementMoniter *>(elementMonitor);
    if (monitor)
        monitor->updateIfMonitoring();
    canvas->onMyScrollMoved(0);
    if (monitor)
        monitor->refreshLinkVariables();
}

void MainWindow::open()
{
    createElementMonitor();
    monitorDock->show();
}

void MainWindow::createElementMonitor()
{
    if (!monitorDock) {
        monitorDock = new QDockWidget(this);
        followLanguage(monitorDock, [window = monitorDock] {
            window->setWindowTitle(MainWindow::tr("软元件监视", "window title"));
        });
        monitorDock->setObjectName(QStringLiteral("monitorDock"));
        monitorDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
        setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
        setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
        addDockWidget(Qt::RightDockWidgetArea, monitorDock, Qt::Vertical);
    }
    // Each call replaces the monitor widget: the old one is deleted, while the dock is made once
    // and reused.
    delete elementMonitor;
    auto *monitor = new QelementMoniter(this);
    // The new monitor gets the current threads, either of which may still be null; a thread made
    // later is passed on by linkThreadOf.
    monitor->setLinkThreads(serialThread, usbThread);
    elementMonitor = monitor;
    monitorDock->setWidget(elementMonitor);
}

void MainWindow::releaseLinkThreads()
{
    // Never terminated: a thread that does not end within its bound is detached and deletes
    // itself when it ends, so no port, USB lock or busy flag stays held.
    if (serialThread) {
        // Clearing the class flag ends any serial command, not only this object's, before the
        // bounded wait.
        QSerialPortThread::sharedState().busy = false;
        stopLinkThread(serialThread, kSerialThreadStopBoundMs);
        // stopLinkThread leaves a late thread with no parent, so only a thread that ended is
        // deleted here; the detached one deletes itself.
        if (serialThread->parent() == this)
            delete serialThread;
        serialThread = nullptr;
    }
    if (usbThread) {
        // A busy USB link first gets a monitor stop request and 300 ms to leave its loop.
        if (QUSBThread::linkBusy()) {
            usbThread->requestMonitorStop();
            clockSleep(300);
        }
        QUSBThread::sharedState().busy = false;
        // The bound is three 200 ms waits, 600 ms in all.
        stopLinkThread(usbThread, 3 * 200);
        if (usbThread->parent() == this)
            delete usbThread;
        usbThread = nullptr;
    }
    // Both flags are cleared once more after the waits, so no class flag is left set when the
    // threads are released.
    QSerialPortThread::sharedState().busy = false;
    QUSBThread::sharedState().busy = false;
}
