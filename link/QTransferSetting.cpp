/*
 * A dialog for choosing the PLC link (COM or USB), turning serial auto-detection on or off,
 * setting the serial parameters by hand through its QCommTestDlg, and testing the chosen link. The
 * constructor builds the widgets and creates one link thread of each kind plus the parameter
 * dialog. It connects their signals as queued, so the slots run in the dialog's thread even though
 * the threads emit them from run(). A test disables the controls and starts command 1 on the
 * selected thread; the answer arrives in onGetMessage, which re-enables them. The destructor stops
 * both threads and stores the radio-button choice.
 */
#include "link/QTransferSetting.h"

#include "link/LinkChoiceButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/DialogLook.h"
#include "common/PromptService.h"
#include "link/LinkGlobals.h"
#include "link/LinkThreadStop.h"
#include "link/ProjectCrc.h"
#include "link/QCommTestDlg.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"

// When g_linkType is neither serial nor USB, the USB button that buildForm checks by default stays
// checked, and the parameter group stays visible.
QTransferSetting::QTransferSetting(QWidget *parent, int mode) : QDialog(parent)
{
    buildForm();
    if (g_linkType == LINK_SERIAL) {
        bUseCom->setChecked(true);
        groupBox->show();
    } else if (g_linkType == LINK_USB) {
        bUseUsb->setChecked(true);
        groupBox->hide();
    }
    m_mode = qint16(mode);
    // All three objects are children of the dialog, but the threads are stopped explicitly in the
    // destructor before the QDialog base destroys them.
    serialThread = new QSerialPortThread(this);
    commTestDlg = new QCommTestDlg(this);
    usbThread = new QUSBThread(this);
    connect(serialThread, &QSerialPortThread::message, this, &QTransferSetting::onGetMessage, Qt::QueuedConnection);
    connect(serialThread, &QSerialPortThread::changeComm, this, &QTransferSetting::on_ChangeCommMessage,
            Qt::QueuedConnection);
    connect(serialThread, &QSerialPortThread::getplcidcode, this, &QTransferSetting::on_CheckProjectCRC,
            Qt::QueuedConnection);
    connect(usbThread, &QUSBThread::getplcidcode, this, &QTransferSetting::on_CheckProjectCRC, Qt::QueuedConnection);
    connect(usbThread, &QUSBThread::message, this, &QTransferSetting::onGetMessage, Qt::QueuedConnection);
    label->clear();
    setWindowTitle(tr("通信设置"));
    // With auto-detection on, manual configuration is locked until the checkbox is cleared again
    // in on_bAutoCheck_clicked.
    if (g_serialAutoDetect) {
        setComParameter->setEnabled(false);
        bAutoCheck->setChecked(true);
    }
    // The form was resized to 428×230 in buildForm, so that size is what gets fixed here.
    setFixedSize(size());
    setDialogBackground(this);
}

void QTransferSetting::buildForm()
{
    setObjectName(QStringLiteral("QTransferSetting"));
    resize(428, 230);
    gUpdateMode = new QGroupBox(tr("连接方式"), this);
    gUpdateMode->setObjectName(QStringLiteral("gUpdateMode"));
    gUpdateMode->setGeometry(10, 10, 408, 55);
    bUseCom = new QRadioButton(QStringLiteral("COM"), gUpdateMode);
    bUseCom->setObjectName(QStringLiteral("bUseCom"));
    bUseCom->setGeometry(40, 22, 60, 22);
    bUseUsb = new QRadioButton(QStringLiteral("USB"), gUpdateMode);
    bUseUsb->setObjectName(QStringLiteral("bUseUsb"));
    bUseUsb->setGeometry(220, 22, 60, 22);
    bUseUsb->setChecked(true);

    groupBox = new QGroupBox(tr("通信参数设置"), this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupBox->setGeometry(10, 75, 408, 95);
    bAutoCheck = new QCheckBox(tr("自动检测"), groupBox);
    bAutoCheck->setObjectName(QStringLiteral("bAutoCheck"));
    bAutoCheck->setGeometry(20, 25, 120, 22);
    setComParameter = new QPushButton(tr("手动配置"), groupBox);
    setComParameter->setObjectName(QStringLiteral("setComParameter"));
    setComParameter->setGeometry(220, 22, 100, 26);
    label = new QLabel(QStringLiteral("TextLabel"), groupBox);
    label->setObjectName(QStringLiteral("label"));
    label->setGeometry(20, 58, 370, 22);

    communicationsTest = new QPushButton(tr("通信测试"), this);
    communicationsTest->setObjectName(QStringLiteral("communicationsTest"));
    communicationsTest->setGeometry(10, 190, 90, 28);
    OK = new QPushButton(tr("确定"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(238, 190, 80, 28);
    Cancel = new QPushButton(tr("取消"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setGeometry(328, 190, 80, 28);
    // The on_<objectName>_clicked slots are wired by name, so every setObjectName call above must
    // match its slot's name exactly, or that button stays unconnected.
    QMetaObject::connectSlotsByName(this);
}

QTransferSetting::~QTransferSetting()
{
    // The radio buttons are still alive at this point, because child widgets are destroyed only by
    // the QDialog base destructor, so storeLinkChoice can still read them.
    delete commTestDlg;
    // Never terminated: a thread still in a read after the bound ends on its own.
    stopLinkThread(serialThread, kSerialThreadStopBoundMs);
    // The USB thread gets a fixed bound of 600 ms.
    stopLinkThread(usbThread, 3 * 200);
    storeLinkChoice(bUseCom, bUseUsb);
}

void QTransferSetting::setControlsEnabled(bool on)
{
    OK->setEnabled(on);
    communicationsTest->setEnabled(on);
    bAutoCheck->setEnabled(on);
    setComParameter->setEnabled(on);
    enableLinkChoice(bUseCom, bUseUsb, on);
}

void QTransferSetting::on_bUseCom_clicked()
{
    groupBox->show();
}

void QTransferSetting::on_bUseUsb_clicked()
{
    groupBox->hide();
}

void QTransferSetting::on_Cancel_clicked()
{
    reject();
}

void QTransferSetting::on_OK_clicked()
{
    accept();
}

void QTransferSetting::on_bAutoCheck_clicked(bool checked)
{
    // Turning auto-detection on is handled entirely by applySerialAutoDetect; only the unchecked
    // case re-enables the controls here.
    applySerialAutoDetect(checked, label, setComParameter, serialThread);
    if (checked)
        return;
    communicationsTest->setEnabled(true);
    setControlsEnabled(true);
}

void QTransferSetting::on_communicationsTest_clicked()
{
    // The controls stay disabled until onGetMessage or on_CheckProjectCRC turns them back on, or
    // until one of the early returns below does.
    setControlsEnabled(false);
    LinkThreadBase *thread = nullptr;
    bool busy = false;
    if (bUseCom->isChecked()) {
        thread = serialThread;
        busy = QSerialPortThread::linkBusy();
    } else if (bUseUsb->isChecked()) {
        thread = usbThread;
        busy = QUSBThread::linkBusy();
    }
    if (!thread) {
        setControlsEnabled(true);
        return;
    }
    // linkBusy reads a flag shared by every object of the thread class, so a monitor run from
    // another owner also blocks this test.
    if (busy) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("通信线程已经被启动！"));
        setControlsEnabled(true);
        return;
    }
    // Command 1 is the connect test in the thread's run() switch; the command and the running flag
    // must be set before start().
    thread->setCommand(1);
    thread->setRunning(true);
    thread->start(QThread::InheritPriority);
}

void QTransferSetting::on_setComParameter_clicked()
{
    if (runDialog(commTestDlg) == QDialog::Accepted)
        label->setText(commTestDlg->parameterText());
}

void QTransferSetting::onGetMessage(QString text)
{
    // The connect test reports success with the literal "success", which is replaced here by
    // readable text; every other text is shown as it arrives.
    if (text == QLatin1String("success"))
        text = tr("通信成功！");
    showMessage(this, QMessageBox::Warning, PromptService::productTitle(), text);
    if (bUseCom->isChecked())
        serialThread->setRunning(false);
    else if (bUseUsb->isChecked())
        usbThread->setRunning(false);
    communicationsTest->setEnabled(true);
    setControlsEnabled(true);
}

void QTransferSetting::on_ChangeCommMessage(int baud, int parity, int stop)
{
    // The thread sends combo-box indices rather than values, so they go straight into
    // commTestDlg's combos, and the label is rebuilt from them.
    commTestDlg->nBaud->setCurrentIndex(baud);
    commTestDlg->nCheck->setCurrentIndex(parity);
    commTestDlg->nStop->setCurrentIndex(stop);
    label->setText(commTestDlg->parameterText());
}

// The project identity check; the dialog's own test (command 1) never asks for the identity.
void QTransferSetting::on_CheckProjectCRC(QByteArray answer)
{
    setControlsEnabled(true);
    if (answer.isEmpty()) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr("通信错误，请检查硬件连接是否正确！"));
        return;
    }
    // The PLC's CRC is little-endian in the first two bytes. For example, bytes 0x34 0x12 give
    // 0x1234, and a one-byte answer 0x34 gives 0x0034.
    const quint16 plcCrc = quint16(quint8(answer.at(0)) | (quint8(answer.size() > 1 ? answer.at(1) : 0) << 8));
    QByteArray image;
    if (plcCrc == projectCrc(image)) {
        accept();
        return;
    }
    // On a mismatch, Yes accepts anyway, while No leaves the dialog open with the controls
    // re-enabled.
    if (showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr("当前工程与PLC工程不一致,是否继续监视?"), QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        accept();
}
