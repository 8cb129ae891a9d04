/*
 * Reads and switches the PLC's run state over the link chosen in the dialog. The constructor
 * reflects g_linkType in the link buttons and creates the serial parameter dialog and both link
 * threads. It routes their message, parameter and password answer signals to this dialog. The
 * buttons start numbered commands through startCommand: 1 reads the status, 6 is for setPLCStop
 * and 7 for setPLCwork. When command 1 answers, onExistPassWord starts command 5 to read the run
 * state. onGetMessage turns thread texts into the status label or a warning. The destructor stops
 * both threads within bounds and stores the link choice.
 */
#include "online/QPLCStatusChangeDlg.h"

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "common/Clock.h"
#include "link/LinkChoiceButtons.h"
#include "link/LinkGlobals.h"
#include "link/LinkThreadStop.h"
#include "link/QCommTestDlg.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "online/PlcStatusText.h"
#include "ui_QPLCStatusChangeDlg.h"

#include <QComboBox>

namespace {

// Waits of 5 ms before a start gives up, and tries of the run-state read after a test.
constexpr int kStartWaits = 101;
constexpr int kRunStateTries = 100;

} // namespace

QPLCStatusChangeDlg::QPLCStatusChangeDlg(QWidget *parent)
    : QDialog(parent), commTestDlg(nullptr), serialThread(nullptr), usbThread(nullptr),
      ui(new Ui::QPLCStatusChangeDlg)
{
    ui->setupUi(this);
    if (g_linkType == LINK_SERIAL) {
        ui->bUseCom->setChecked(true);
        // setChecked does not emit clicked, so the slot is called by hand to set the serial
        // group's state.
        on_bUseCom_clicked(true);
    } else if (g_linkType == LINK_USB) {
        ui->bUseUsb->setChecked(true);
        on_bUseUsb_clicked(true);
    }
    setDialogBackground(this);
    // The threads are parented to the dialog. Their signals are connected before any command can
    // start.
    commTestDlg = new QCommTestDlg(this);
    serialThread = new QSerialPortThread(this);
    usbThread = new QUSBThread(this);
    connect(serialThread, &QSerialPortThread::message, this, &QPLCStatusChangeDlg::onGetMessage);
    connect(usbThread, &QUSBThread::message, this, &QPLCStatusChangeDlg::onGetMessage);
    connect(serialThread, &QSerialPortThread::changeComm, this, &QPLCStatusChangeDlg::updateComm);
    connect(serialThread, &QSerialPortThread::existPassWord, this, &QPLCStatusChangeDlg::onExistPassWord);
    connect(usbThread, &QUSBThread::existPassWord, this, &QPLCStatusChangeDlg::onExistPassWord);
    ui->label->setText(QString());
    ui->label_2->clear();
    // The plain connection test has no visible button in this dialog.
    ui->communicationsTest->hide();
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("更改PLC状态"));
    });
    // While the serial thread detects the parameters, they cannot be set by hand.
    if (g_serialAutoDetect) {
        ui->setComParameter->setEnabled(false);
        ui->bAutoCheck->setChecked(true);
    }
    setFixedSize(size());
}

QPLCStatusChangeDlg::~QPLCStatusChangeDlg()
{
    // The parameter dialog goes first. The threads are then stopped within their bounds (the USB
    // one within 3 × 200 ms).
    delete commTestDlg;
    // Never terminated: a command still in a read after the bound is left to end on its own.
    stopLinkThread(serialThread, kSerialThreadStopBoundMs);
    serialThread = nullptr;
    stopLinkThread(usbThread, 3 * 200);
    usbThread = nullptr;
    // The link choice is read from the buttons, so it is stored before ui is deleted.
    storeLinkChoice(ui->bUseCom, ui->bUseUsb);
    delete ui;
}

bool QPLCStatusChangeDlg::startCommand(int command)
{
    LinkThreadBase *thread = threadOfLinkChoice(ui->bUseCom, ui->bUseUsb, serialThread, usbThread);
    // No chosen link counts as success, so callers show no warning.
    if (!thread)
        return true;
    int waits = 0;
    // Trace of a thread that keeps running: waits counts 0 to 101 with a 5 ms sleep each time. At
    // 101 the method gives up, after 102 sleeps of about 510 ms.
    while (thread->isRunning()) {
        thread->requestStop(); // asks its own running command to end, no other
        clockSleep(5);
        if (waits == kStartWaits)
            return false;
        ++waits;
    }
    // The command is set only once the thread has stopped, so a running command is never changed.
    thread->setCommand(command);
    thread->start(QThread::InheritPriority);
    return true;
}

void QPLCStatusChangeDlg::startOrWarn(int command)
{
    if (!startCommand(command))
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("通信线程正在运行！"));
}

void QPLCStatusChangeDlg::on_setPLCStop_clicked()
{
    startOrWarn(6);
}

void QPLCStatusChangeDlg::on_setPLCwork_clicked()
{
    startOrWarn(7);
}

void QPLCStatusChangeDlg::on_OKbtn_clicked()
{
    accept();
}

// The run state is read once the connection test has reported the PLC's answer.
void QPLCStatusChangeDlg::on_getPLCstatus_clicked()
{
    startOrWarn(1);
}

void QPLCStatusChangeDlg::on_setComParameter_clicked()
{
    if (runDialog(commTestDlg) == QDialog::Accepted)
        ui->label_2->setText(commTestDlg->parameterText());
}

// The hidden plain test: only on a link that no command of its class uses.
void QPLCStatusChangeDlg::on_communicationsTest_clicked()
{
    LinkThreadBase *thread = nullptr;
    // Serial is tried first. If it is chosen but busy, the USB branch applies only when its button
    // is checked.
    if (ui->bUseCom->isChecked() && !QSerialPortThread::linkBusy())
        thread = serialThread;
    else if (ui->bUseUsb->isChecked() && !QUSBThread::linkBusy())
        thread = usbThread;
    if (!thread) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("通信检测错误！"));
        return;
    }
    thread->setCommand(1);
    // Unlike startCommand, this does not wait for the thread; it starts straight away.
    thread->setRunning(true);
    thread->start(QThread::InheritPriority);
}

void QPLCStatusChangeDlg::on_bAutoCheck_clicked(bool checked)
{
    applySerialAutoDetect(checked, ui->label_2, ui->setComParameter, nullptr);
}

void QPLCStatusChangeDlg::on_bUseUsb_clicked(bool checked)
{
    // The group is only usable with the serial link: disabled here and enabled again for serial.
    if (checked)
        ui->groupBox_2->setEnabled(false);
}

void QPLCStatusChangeDlg::on_bUseCom_clicked(bool checked)
{
    if (checked)
        ui->groupBox_2->setEnabled(true);
}

void QPLCStatusChangeDlg::onGetMessage(QString text)
{
    const PlcStatusAnswer answer = classifyPlcStatusText(text);
    if (answer.row == PlcStatusAnswer::Failure) {
        ui->label->clear(); // no stale state beside the failure
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), text);
        return;
    }
    // Some answers leave the label as it is.
    if (answer.setsLabel)
        ui->label->setText(answer.label);
}

void QPLCStatusChangeDlg::updateComm(int baud, int parity, int stop)
{
    // The detected parameters arrive as combo box indexes; the parameter label is rebuilt from
    // them.
    commTestDlg->nBaud->setCurrentIndex(baud);
    commTestDlg->nCheck->setCurrentIndex(parity);
    commTestDlg->nStop->setCurrentIndex(stop);
    ui->label_2->setText(commTestDlg->parameterText());
}

// The connection test passed: read the run state. The PLC's answer itself is not needed.
void QPLCStatusChangeDlg::onExistPassWord(QByteArray)
{
    // Up to 100 tries, 1 ms apart, and each startCommand may itself wait about half a second. The
    // loop also ends at once when no link is chosen.
    for (int i = 0; i < kRunStateTries; ++i) {
        if (startCommand(5))
            return;
        clockSleep(1);
    }
}
