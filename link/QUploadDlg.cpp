/*
 * Runs the upload dialog: the user picks a serial or USB link and the parts to read, and the
 * dialog drives the matching link thread through a series of commands whose replies come back as
 * queued signals. Pressing upload sends command 1 with m_uploading set. The thread's existPassWord
 * reply carries the PLC's info bytes, from which onExistPassWord takes the model code, fills the
 * shared upload list and then either starts command 118 at once or asks for a password and sends
 * command 9. A "TRUE" message then starts the upload proper, and uploadFinished offers to decode
 * each received block into the project and its globals. m_uploading tells the handlers whether a
 * reply belongs to an upload or to a plain communication test.
 */
#include "link/QUploadDlg.h"

#include "link/LinkChoiceButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "app/DialogLook.h"
#include "app/MainWindow.h"
#include "common/ModelMemoryConfig.h"
#include "common/PlcModels.h"
#include "common/PromptService.h"
#include "link/LinkCommandStart.h"
#include "link/LinkGlobals.h"
#include "link/LinkThreadStop.h"
#include "link/QCommTestDlg.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "link/UpDownComm.h"
#include "link/UploadDecoders.h"
#include "online/QPassWordDlg.h"

namespace {

// Gives a child its object name and position; the names matter because buildForm ends with
// connectSlotsByName, which links each on_<name>_clicked slot to the widget of that name.
template <typename W> W *put(W *w, const char *name, const QRect &geometry)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

QMessageBox::StandardButton warn(QWidget *parent, const QString &text,
                                 QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    return showMessage(parent, QMessageBox::Warning, PromptService::productTitle(), text, buttons);
}

constexpr int kGraphicsModel = 0x204; // the only model that takes imported graphics

} // namespace

QUploadDlg::QUploadDlg(QWidget *parent) : QDialog(parent)
{
    buildForm();
    // setChecked does not emit clicked, so the slot is called by hand to show or hide the serial
    // settings to match the global link type; any other type keeps the USB default from buildForm
    // with the serial box still shown.
    if (g_linkType == LINK_SERIAL) {
        bUseCom->setChecked(true);
        on_bUseCom_clicked(true);
    } else if (g_linkType == LINK_USB) {
        bUseUsb->setChecked(true);
        on_bUseUsb_clicked(true);
    }
    setDialogBackground(this);
    label->clear();
    label_3->clear();
    setWindowTitle(tr("PLC上载"));
    serialThread = new QSerialPortThread(this);
    usbThread = new QUSBThread(this);
    commTestDlg = new QCommTestDlg(this);
    // The threads emit from their own thread; queued connections make every slot below run in the
    // GUI thread, where widgets may be touched.
    const auto q = Qt::QueuedConnection;
    connect(serialThread, &QSerialPortThread::message, this, &QUploadDlg::getThreadMessage, q);
    connect(serialThread, &QSerialPortThread::changeComm, this, &QUploadDlg::updateComm, q);
    connect(serialThread, &QSerialPortThread::updateprogressbar, this, &QUploadDlg::setProgressBar, q);
    connect(serialThread, &QSerialPortThread::uploadfinished, this, &QUploadDlg::uploadFinished, q);
    connect(serialThread, &QSerialPortThread::existPassWord, this, &QUploadDlg::onExistPassWord, q);
    connect(usbThread, &QUSBThread::updateprogressbar, this, &QUploadDlg::setProgressBar, q);
    connect(usbThread, &QUSBThread::uploadfinished, this, &QUploadDlg::uploadFinished, q);
    connect(usbThread, &QUSBThread::message, this, &QUploadDlg::getThreadMessage, q);
    connect(usbThread, &QUSBThread::existPassWord, this, &QUploadDlg::onExistPassWord, q);
    // The auto-detect box follows the global setting, and its slot is again called directly
    // because setChecked emits no clicked.
    bAutoCheck->setChecked(g_serialAutoDetect);
    on_bAutoCheck_clicked(g_serialAutoDetect);
    // Fixes the dialog at the 437 by 352 size set in buildForm.
    setFixedSize(size());
}

void QUploadDlg::buildForm()
{
    setObjectName(QStringLiteral("QUploadDlg"));
    resize(437, 352);
    Cancel = put(new QPushButton(tr("关闭"), this), "Cancel", QRect(330, 320, 75, 23));
    gUpdateMode = put(new QGroupBox(tr("连接方式"), this), "gUpdateMode", QRect(10, 10, 411, 51));
    bUseCom = put(new QRadioButton(QStringLiteral("COM"), gUpdateMode), "bUseCom", QRect(40, 20, 89, 16));
    bUseUsb = put(new QRadioButton(QStringLiteral("USB"), gUpdateMode), "bUseUsb", QRect(240, 20, 89, 16));
    bUseUsb->setChecked(true);
    UpLoadBtn = put(new QPushButton(tr("上载"), this), "UpLoadBtn", QRect(240, 320, 75, 23));
    groupBox = put(new QGroupBox(tr("通信参数设置"), this), "groupBox", QRect(10, 70, 331, 71));
    bAutoCheck = put(new QCheckBox(tr("自动检测参数"), groupBox), "bAutoCheck", QRect(10, 20, 211, 21));
    setComParameter = put(new QPushButton(tr("手动配置"), groupBox), "setComParameter", QRect(230, 20, 91, 23));
    label = put(new QLabel(groupBox), "label", QRect(10, 50, 311, 16));
    groupBox_2 = put(new QGroupBox(tr("上载进度"), this), "groupBox_2", QRect(10, 240, 411, 71));
    nUploadprogressBar = put(new QProgressBar(groupBox_2), "nUploadprogressBar", QRect(10, 40, 401, 23));
    nUploadprogressBar->setValue(0);
    label_3 = put(new QLabel(groupBox_2), "label_3", QRect(20, 20, 381, 16));
    communicationsTest = put(new QPushButton(tr("通信测试"), this), "communicationsTest", QRect(350, 130, 75, 23));
    groupBox_3 = put(new QGroupBox(tr("请选择要上载的数据"), this), "groupBox_3", QRect(10, 160, 411, 71));
    cProgect = put(new QCheckBox(tr("程序"), groupBox_3), "cProgect", QRect(10, 25, 75, 21));
    cProgect->setChecked(true);
    cNote = put(new QCheckBox(tr("注释"), groupBox_3), "cNote", QRect(86, 25, 82, 21));
    cRegister = put(new QCheckBox(tr("软元件表"), groupBox_3), "cRegister", QRect(170, 26, 91, 20));
    cConfiguration = put(new QCheckBox(tr("配置信息"), groupBox_3), "cConfiguration", QRect(270, 25, 131, 21));
    cConfiguration->setChecked(true);
    QMetaObject::connectSlotsByName(this);
}

QUploadDlg::~QUploadDlg()
{
    // No thread is terminated: each is asked to stop and given its bounded wait; one still in
    // a read ends alone and deletes itself, releasing its port or the USB lock.
    const bool usbEnded = stopLinkThread(usbThread, 20);
    // The USB thread gets a 20 ms bound, the serial thread kSerialThreadStopBoundMs; the list is
    // freed only when both have ended.
    const bool serialEnded = stopLinkThread(serialThread, kSerialThreadStopBoundMs);
    if (usbEnded && serialEnded)
        delete m_uploadList;
    delete commTestDlg;
    storeLinkChoice(bUseCom, bUseUsb);
}

void QUploadDlg::setControlsEnabled(bool on)
{
    UpLoadBtn->setEnabled(on);
    communicationsTest->setEnabled(on);
    enableLinkChoice(bUseCom, bUseUsb, on);
}

LinkThreadBase *QUploadDlg::checkedThread() const
{
    return threadOfLinkChoice(bUseCom, bUseUsb, serialThread, usbThread);
}

bool QUploadDlg::startCommCommand(int command)
{
    LinkThreadBase *thread = checkedThread();
    // Returns what startLinkThreadCommand returns for the chosen link's thread, or true when
    // neither link is chosen; callers re-enable the controls when this is false.
    return !thread || startLinkThreadCommand(thread, command, this);
}

void QUploadDlg::startUpload(LinkThreadBase *thread)
{
    // The thread is given the list before command 118 so it can fill the list's blocks as parts
    // arrive.
    thread->setUploadList(m_uploadList);
    startLinkThreadCommand(thread, 118, this);
}

void QUploadDlg::startSerialUpload()
{
    startUpload(serialThread);
}

void QUploadDlg::startUsbUpload()
{
    startUpload(usbThread);
}

UploadList QUploadDlg::buildUploadList() const
{
    UploadList list;
    // Texts and codes grow together, so index i of both describes the same part, which is also the
    // index the thread fills in blocks.
    const auto add = [&list](const QString &text, quint8 code) {
        list.texts.append(text);
        list.codes.append(code);
    };
    const quint32 firmware = plcFirmwareVersion();
    if (cProgect->isChecked()) {
        add(tr("正在上载指令文件……"), 0x76);
        add(tr("正在上载表格文件……"), 0x80);
        // The comparison is strict: with 0x73 needing 0x965, firmware 0x965 gets no 0x73 part and
        // 0x966 does. A code absent from the map gives 0, so any firmware above zero qualifies.
        if (firmware > UpDownComm::partMinFirmware.value(0x73, 0))
            add(tr("正在上载表格文件……"), 0x73);
        // The imported-file part also needs the graphics model code, which onExistPassWord stores
        // in m_modelCode before it calls this.
        if (firmware > UpDownComm::partMinFirmware.value(0x74, 0) && m_modelCode == kGraphicsModel)
            add(tr("正在上载导入文件……"), 0x74);
    }
    if (cNote->isChecked())
        add(tr("正在上载注释文件……"), 0x79);
    if (cRegister->isChecked())
        add(tr("正在上载软元件初始化信息……"), 0x77);
    if (cConfiguration->isChecked())
        add(tr("正在上载配置文件……"), 0x78);
    return list;
}

void QUploadDlg::on_bUseCom_clicked(bool checked)
{
    if (checked)
        groupBox->show();
}

void QUploadDlg::on_bUseUsb_clicked(bool checked)
{
    if (checked)
        groupBox->hide();
}

void QUploadDlg::on_bAutoCheck_clicked(bool checked)
{
    // applySerialAutoDetect updates the label, the button and the thread; only when auto-detect is
    // switched off are the test and upload controls enabled again here.
    applySerialAutoDetect(checked, label, setComParameter, serialThread);
    if (checked)
        return;
    communicationsTest->setEnabled(true);
    setControlsEnabled(true);
}

void QUploadDlg::on_setComParameter_clicked()
{
    // The label shows the parameters only after the settings dialog is accepted; cancelling keeps
    // the old text.
    if (runDialog(commTestDlg) == QDialog::Accepted)
        label->setText(commTestDlg->parameterText());
}

void QUploadDlg::updateComm(int baud, int parity, int stop)
{
    // Called when the serial thread reports the parameters it found; the indexes go into the
    // settings dialog's boxes so that its parameterText, and with it the label, shows them.
    commTestDlg->nBaud->setCurrentIndex(baud);
    commTestDlg->nCheck->setCurrentIndex(parity);
    commTestDlg->nStop->setCurrentIndex(stop);
    label->setText(commTestDlg->parameterText());
}

void QUploadDlg::on_cNote_clicked(bool checked)
{
    // Comments need the program part, so checking notes forces the program box on and locks it;
    // unchecking unlocks it but leaves it checked.
    if (checked)
        cProgect->setChecked(true);
    cProgect->setEnabled(!checked);
}

void QUploadDlg::on_communicationsTest_clicked()
{
    // With m_uploading false the replies end as a test: a success or error text re-enables the
    // controls instead of moving on to the upload.
    m_uploading = false;
    setControlsEnabled(false);
    startCommCommand(1);
}

void QUploadDlg::on_UpLoadBtn_clicked()
{
    m_uploading = true;
    // Controls are locked only when the command went out, so a refused start leaves the dialog
    // usable.
    if (startCommCommand(1))
        setControlsEnabled(false);
}

void QUploadDlg::on_Cancel_clicked()
{
    serialThread->setRunning(false);
    reject();
}

void QUploadDlg::setProgressBar(int value)
{
    nUploadprogressBar->setValue(value);
}

void QUploadDlg::getThreadMessage(QString text)
{
    // The thread answers the password command with TRUE or FALSE. On TRUE, m_uploading is cleared
    // before the upload starts, and that flag also decides which text uploadFinished shows on
    // failure.
    if (text == QLatin1String("TRUE")) {
        m_uploading = false;
        if (bUseCom->isChecked())
            startSerialUpload();
        else if (bUseUsb->isChecked())
            startUsbUpload();
    } else if (text == QLatin1String("FALSE")) {
        warn(this, tr("密码错误！"));
        setControlsEnabled(true);
    } else if (text == QLatin1String("success")) {
        label_3->setText(tr("通信成功！"));
        if (!m_uploading)
            setControlsEnabled(true);
    } else if (!text.isEmpty()) {
        label_3->setText(text);
        if (!m_uploading)
            setControlsEnabled(true);
    }
}

void QUploadDlg::onExistPassWord(QByteArray info)
{
    // Only a reply to the upload button counts, and it must reach byte 8, which means at least
    // nine bytes.
    if (!m_uploading || info.size() <= 8)
        return;
    // Bytes 7 and 8 form a little-endian model code: 0x04 and 0x02 give 4 + 256 * 2 = 0x204, the
    // graphics model.
    m_modelCode = quint8(info.at(7)) + 256 * quint8(info.at(8));
    *m_uploadList = buildUploadList();
    if (m_uploadList->codes.isEmpty()) {
        warn(this, tr("请选择要上载的数据！"));
        setControlsEnabled(true);
        return;
    }
    LinkThreadBase *thread = bUseCom->isChecked() ? static_cast<LinkThreadBase *>(serialThread) : usbThread;
    thread->setUploadList(m_uploadList);
    // When byte 2 is zero the upload command goes straight out. Otherwise the password dialog runs
    // and command 9 sends the password, whose TRUE or FALSE answer arrives in getThreadMessage.
    if (info.at(2) == 0) {
        if (!startCommCommand(118))
            setControlsEnabled(true);
        return;
    }
    QPassWordDlg prompt(this);
    if (runDialog(&prompt) != QDialog::Accepted) {
        setControlsEnabled(true);
        return;
    }
    // Sent as 8-bit characters, like the download's; never logged.
    thread->setPassword(prompt.password().toLatin1());
    if (!startCommCommand(9))
        setControlsEnabled(true);
}

void QUploadDlg::uploadFinished(bool ok)
{
    // The controls come back in every case, before any message box.
    setControlsEnabled(true);
    if (!ok) {
        warn(this, m_uploading ? tr("上载数据失败!") : tr("通信失败!"));
        return;
    }
    m_uploading = false;
    if (warn(this, tr("上载数据结束，是否打开上载数据？"), QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    openUploadedData();
}

void QUploadDlg::openUploadedData()
{
    auto *main = qobject_cast<MainWindow *>(parentWidget());
    // askSaveProject returning -1 cancels the open; when the parent is not a MainWindow nothing is
    // asked and the refresh at the end is skipped.
    if (main && main->askSaveProject() == -1)
        return;
    ModelMemoryConfig memory;
    // A missing memory configuration stops the open before any global is changed, so the project
    // keeps its old model.
    if (!readModelMemoryConfig(m_modelCode, &memory)) {
        warn(this, tr("未找到该型号对应配置文件，请重新安装最新程序！"), QMessageBox::Yes | QMessageBox::No);
        return;
    }
    // The model and its memory layout are set before decoding so the decoders work against the
    // uploaded model.
    g_modelMemory = memory;
    g_plcModelCode = m_modelCode;
    for (int i = 0; i < m_uploadList->codes.size(); ++i) {
        const quint8 code = m_uploadList->codes.at(i);
        static const QList<quint8> decoded = {0x73, 0x74, 0x76, 0x77, 0x78, 0x79, 0x80};
        if (!decoded.contains(code)) {
            warn(this, tr("上载文件信息错误！"));
            continue;
        }
        // blocks.value(i) yields an empty array when the thread filled fewer blocks than there are
        // codes; each part's notice, if any, is shown and the loop goes on to the next part.
        const QString notice = decodeUploadedPart(code, m_uploadList->blocks.value(i));
        if (!notice.isEmpty())
            warn(this, notice);
    }
    if (main)
        main->refreshMbusElems();
}
