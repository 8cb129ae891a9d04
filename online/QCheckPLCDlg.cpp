/*
 * Checks whether the program in the PLC matches the open project. The identity command makes a
 * link thread return the PLC's identity to getplcidcode, which compares its low word with
 * projectCrc. On a mismatch, if the user agrees, uploadList is reset to a single program upload
 * and handed to the thread. Control then goes through getThreadMessage to start the upload.
 * uploadFinished reads the uploaded block into g_plcCodeImage, builds the compare list and opens
 * the main window's compare.
 */
#include "online/QCheckPLCDlg.h"

#include <QComboBox>
#include <QDataStream>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "app/MainWindow.h"
#include "common/CodeImageStream.h"
#include "common/PromptService.h"
#include "link/LinkChoiceButtons.h"
#include "link/LinkCommandStart.h"
#include "link/LinkGlobals.h"
#include "link/LinkThreadStop.h"
#include "link/ProjectCrc.h"
#include "link/QCommTestDlg.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "online/CompareList.h"
#include "ui_QCheckPLCDlg.h"

namespace {

// Command that asks the PLC for its identity.
constexpr int kIdentityCommand = 8;
// Used both as the upload command and as the code that marks the program block in uploadList.
constexpr quint8 kProgramUploadCode = 0x76;
// Each uploaded block starts with a length word, which is skipped before the code image.
constexpr int kLengthWordSize = 4;

QMessageBox::StandardButton checkWarn(QWidget *parent, const QString &text,
                                      QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    return showMessage(parent, QMessageBox::Warning, PromptService::productTitle(), text, buttons);
}

} // namespace

QCheckPLCDlg::QCheckPLCDlg(QWidget *parent) : QDialog(parent), ui(new Ui::QCheckPLCDlg)
{
    ui->setupUi(this);
    // The stored link type picks the radio button; the serial settings group is hidden only for
    // USB.
    if (g_linkType == LINK_SERIAL) {
        ui->bUseCom->setChecked(true);
        ui->groupBox_2->show();
    } else if (g_linkType == LINK_USB) {
        ui->bUseUsb->setChecked(true);
        ui->groupBox_2->hide();
    } else {
        ui->groupBox_2->show();
    }
    serialThread = new QSerialPortThread(this);
    usbThread = new QUSBThread(this);
    commTestDlg = new QCommTestDlg(this);
    // The threads emit from their own threads, so every slot runs queued on the dialog's thread.
    const auto q = Qt::QueuedConnection;
    connect(serialThread, &QSerialPortThread::message, this, &QCheckPLCDlg::getThreadMessage, q);
    connect(serialThread, &QSerialPortThread::changeComm, this, &QCheckPLCDlg::updateComm, q);
    connect(serialThread, &QSerialPortThread::getplcidcode, this, &QCheckPLCDlg::getplcidcode, q);
    connect(serialThread, &QSerialPortThread::uploadfinished, this, &QCheckPLCDlg::uploadFinished, q);
    connect(serialThread, &QSerialPortThread::updateprogressbar, this, &QCheckPLCDlg::setProgressBar, q);
    connect(usbThread, &QUSBThread::updateprogressbar, this, &QCheckPLCDlg::setProgressBar, q);
    connect(usbThread, &QUSBThread::message, this, &QCheckPLCDlg::getThreadMessage, q);
    connect(usbThread, &QUSBThread::getplcidcode, this, &QCheckPLCDlg::getplcidcode, q);
    connect(usbThread, &QUSBThread::uploadfinished, this, &QCheckPLCDlg::uploadFinished, q);
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("PLC校验"));
    });
    ui->label_2->setText(QString());
    ui->label->setText(QString());
    ui->progressBar->hide();
    ui->bAutoCheck->setChecked(g_serialAutoDetect);
    ui->setComParameter->setEnabled(!g_serialAutoDetect);
    // The size is fixed after setup, from the laid-out size.
    setFixedSize(size());
    setDialogBackground(this);
}

QCheckPLCDlg::~QCheckPLCDlg()
{
    // No thread is terminated: each is asked to stop and given its bounded wait; one still in
    // a read ends alone and deletes itself, releasing its port or the USB lock.
    const bool usbEnded = stopLinkThread(usbThread, 20);
    if (serialThread->isRunning())
        on_bAutoCheck_clicked(false); // ends an automatic detection too
    const bool serialEnded = stopLinkThread(serialThread, kSerialThreadStopBoundMs);
    storeLinkChoice(ui->bUseCom, ui->bUseUsb);
    delete commTestDlg;
    delete ui;
    // The upload list is freed only when both threads have ended, since a thread still ending
    // alone may hold the list passed by setUploadList.
    if (usbEnded && serialEnded)
        delete uploadList;
}

LinkThreadBase *QCheckPLCDlg::chosenThread() const
{
    return threadOfLinkChoice(ui->bUseCom, ui->bUseUsb, serialThread, usbThread);
}

bool QCheckPLCDlg::startCommand(int command)
{
    LinkThreadBase *thread = chosenThread();
    return !thread || startLinkThreadCommand(thread, command, this);
}

void QCheckPLCDlg::enableControls(bool on)
{
    ui->CheckPLCBtn->setEnabled(on);
    enableLinkChoice(ui->bUseCom, ui->bUseUsb, on);
}

void QCheckPLCDlg::on_CheckPLCBtn_clicked()
{
    if (startCommand(kIdentityCommand))
        enableControls(false);
}

void QCheckPLCDlg::on_Close_clicked()
{
    accept();
}

void QCheckPLCDlg::on_setComParameter_clicked()
{
    if (runDialog(commTestDlg) == QDialog::Accepted)
        ui->label_2->setText(commTestDlg->parameterText());
}

void QCheckPLCDlg::on_bAutoCheck_clicked(bool checked)
{
    applySerialAutoDetect(checked, ui->label_2, ui->setComParameter, serialThread);
}

void QCheckPLCDlg::on_bUseUsb_clicked()
{
    ui->groupBox_2->hide();
}

void QCheckPLCDlg::on_bUseCom_clicked()
{
    ui->groupBox_2->show();
}

void QCheckPLCDlg::getThreadMessage(QString text)
{
    // Other answers are ignored here; only "success" leads on to the upload.
    if (text != tr("success"))
        return;
    if (!startCommand(kProgramUploadCode))
        return;
    ui->label->setText(tr("正在上载数据……"));
    ui->progressBar->show();
    ui->Close->setEnabled(false);
    enableControls(false);
}

void QCheckPLCDlg::getplcidcode(QByteArray id)
{
    enableControls(true);
    if (id.isEmpty()) {
        checkWarn(this, tr("通信错误，请检查硬件连接是否正确！"));
        return;
    }
    // Only the low word takes part: bytes 2 and 3 of the identity are not compared.
    const quint16 plcId = quint16(quint8(id.at(0)) + (id.size() > 1 ? 256 * quint8(id.at(1)) : 0));
    QByteArray image;
    if (plcId == projectCrc(image)) {
        checkWarn(this, tr("上下位工程一致！"));
        return;
    }
    if (checkWarn(this, tr("上下位工程有可能不一致，是否继续比较？"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // The list is reset to a single entry, the program upload, so its block lines up with index 0
    // of blocks.
    uploadList->texts.clear();
    uploadList->blocks.clear();
    uploadList->codes.clear();
    uploadList->codes.append(kProgramUploadCode);
    uploadList->texts.append(tr("正在上载指令文件！"));
    if (LinkThreadBase *thread = chosenThread())
        thread->setUploadList(uploadList);
    // Goes through the success path to start the upload command and show the progress.
    getThreadMessage(QStringLiteral("success"));
}

void QCheckPLCDlg::setProgressBar(int percent)
{
    ui->progressBar->setValue(percent);
}

void QCheckPLCDlg::updateComm(int baud, int parity, int stop)
{
    commTestDlg->nBaud->setCurrentIndex(baud);
    commTestDlg->nCheck->setCurrentIndex(parity);
    commTestDlg->nStop->setCurrentIndex(stop);
    ui->label_2->setText(commTestDlg->parameterText());
}

bool QCheckPLCDlg::readPlcCodeImage(const QByteArray &block)
{
    QDataStream s(block);
    s.setByteOrder(QDataStream::LittleEndian);
    // A block shorter than the length word fails here.
    if (s.skipRawData(kLengthWordSize) != kLengthWordSize)
        return false;
    stCodeImage image;
    readCodeImage(s, &image);
    if (s.status() != QDataStream::Ok)
        return false;
    // The global image is replaced only after a complete, error-free read.
    g_plcCodeImage = image;
    return true;
}

void QCheckPLCDlg::uploadFinished(bool ok)
{
    ui->Close->setEnabled(true);
    enableControls(true);
    if (!ok) {
        checkWarn(this, tr("上载比较数据失败！"));
        return;
    }
    ui->label->setText(tr("上载数据完毕！"));
    // codes and blocks are matched by index; a program entry without a block, or one that fails to
    // read, warns but does not stop the comparison.
    for (int i = 0; i < uploadList->codes.size(); ++i) {
        if (uploadList->codes.at(i) != kProgramUploadCode)
            continue;
        if (i >= uploadList->blocks.size() || !readPlcCodeImage(uploadList->blocks.at(i)))
            checkWarn(this, tr("上载文件信息错误！"));
    }
    // The compare list is built even after an upload entry failed, so it may rest on the previous
    // g_plcCodeImage.
    buildCompareList();
    if (g_mainWindow)
        g_mainWindow->on_orderCompAction_triggered();
}
