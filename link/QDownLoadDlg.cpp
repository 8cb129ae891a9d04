/*
 * Drives a download through the checked link thread as a chain of queued replies. Each thread
 * message, password answer or compile result lands in a slot that either starts the next command
 * or hands the controls back. The downloading flag tells the download chain apart from a plain
 * connection test or version read, which reuse the same replies. plcModelCode carries the PLC's
 * model from the password answer to the model check. downloadList carries the built list to the
 * firmware step, which passes it to the thread. Controls are disabled while a step runs.
 */
#include "link/QDownLoadDlg.h"

#include "link/LinkChoiceButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "app/DialogLook.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "common/ModelMemoryConfig.h"
#include "common/PlcModels.h"
#include "common/PromptService.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/CompileThread.h"
#include "ladder/CodeImage.h"
#include "link/DownloadList.h"
#include "link/DownloadSupport.h"
#include "link/LinkCommandStart.h"
#include "link/LinkGlobals.h"
#include "link/LinkThreadStop.h"
#include "link/QCommTestDlg.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "online/QPassWordDlg.h"
#include "settings/QParameterSetting.h"

namespace {

// Names and positions a new child. The names must match the on_<name>_<signal> slots that
// connectSlotsByName wires at the end of buildForm.
template <typename W> W *place(W *w, const char *name, const QRect &geometry)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

// Maps a checkCodeImageSupport result to the progress-label text. `name` fills the two instruction
// cases, and any unlisted code shows its number.
QString supportText(int result, const QString &name)
{
    switch (result) {
    case SUPPORT_OPERAND_ADDRESS: return QDownLoadDlg::tr("工程中使用到当前底层不支持的操作数,请更新底层");
    case SUPPORT_INSTRUCTION_FIRMWARE: return QDownLoadDlg::tr("当前底层不支持 %1 指令,请更新底层").arg(name);
    case SUPPORT_INSTRUCTION_MODEL: return QDownLoadDlg::tr("下载失败,当前PLC型号不支持 %1 指令").arg(name);
    case SUPPORT_BIT_GROUP: return QDownLoadDlg::tr("当前底层不支持合成字,请更新底层");
    case SUPPORT_GRAPHICS_MODEL: return QDownLoadDlg::tr("下载失败,当前PLC不支持下载导入图形");
    default: return QDownLoadDlg::tr("错误类型%1").arg(result);
    }
}

} // namespace

QDownLoadDlg::QDownLoadDlg(QWidget *parent) : QDialog(parent)
{
    buildForm();
    // The radio buttons and the parameter group follow the stored link type. Any other type keeps
    // the USB default from buildForm with the group visible.
    if (g_linkType == LINK_SERIAL) {
        bUseCom->setChecked(true);
        groupBox_2->show();
    } else if (g_linkType == LINK_USB) {
        bUseUsb->setChecked(true);
        groupBox_2->hide();
    }
    setDialogBackground(this);
    commParamDlg = new QCommTestDlg(this);
    serialThread = new QSerialPortThread(this);
    usbThread = new QUSBThread(this);
    // Queued, so each slot runs on the dialog's thread even though the threads emit from their
    // own.
    const auto q = Qt::QueuedConnection;
    connect(serialThread, &QSerialPortThread::message, this, &QDownLoadDlg::onGetMessage, q);
    connect(serialThread, &QSerialPortThread::uploadfinished, this, &QDownLoadDlg::onDownFinish, q);
    // Only the serial thread's detected parameters are connected. They refresh the parameter
    // dialog and label through updateComm.
    connect(serialThread, &QSerialPortThread::changeComm, this, &QDownLoadDlg::updateComm, q);
    connect(serialThread, &QSerialPortThread::updateprogressbar, this, &QDownLoadDlg::Updateprogressbar, q);
    connect(serialThread, &QSerialPortThread::existPassWord, this, &QDownLoadDlg::onExistPassWord, q);
    connect(serialThread, &QSerialPortThread::emitVersionPLC, this, &QDownLoadDlg::onGetVersionPLC, q);
    connect(usbThread, &QUSBThread::message, this, &QDownLoadDlg::onGetMessage, q);
    connect(usbThread, &QUSBThread::uploadfinished, this, &QDownLoadDlg::onDownFinish, q);
    connect(usbThread, &QUSBThread::updateprogressbar, this, &QDownLoadDlg::Updateprogressbar, q);
    connect(usbThread, &QUSBThread::existPassWord, this, &QDownLoadDlg::onExistPassWord, q);
    connect(usbThread, &QUSBThread::emitVersionPLC, this, &QDownLoadDlg::onGetVersionPLC, q);
    DownprogressBar->setValue(0);
    label_2->clear();
    label_3->clear();
    setWindowTitle(tr("PLC下载"));
    bAutoCheck->setChecked(g_serialAutoDetect);
    // Applied once so the label, the manual button and the serial thread match the check box from
    // the start.
    on_bAutoCheck_clicked(g_serialAutoDetect);
    // Freezes the 434x401 size set in buildForm.
    setFixedSize(size());
    cConfiguration->setChecked(true);
}

void QDownLoadDlg::buildForm()
{
    setObjectName(QStringLiteral("QDownLoadDlg"));
    resize(434, 401);
    gUpdateMode = place(new QGroupBox(tr("连接方式"), this), "gUpdateMode", QRect(10, 10, 411, 51));
    bUseCom = place(new QRadioButton(QStringLiteral("COM"), gUpdateMode), "bUseCom", QRect(40, 20, 89, 16));
    bUseUsb = place(new QRadioButton(QStringLiteral("USB"), gUpdateMode), "bUseUsb", QRect(240, 20, 89, 16));
    bUseUsb->setChecked(true);
    groupBox_2 = place(new QGroupBox(tr("通信参数设置"), this), "groupBox_2", QRect(10, 70, 321, 71));
    bAutoCheck = place(new QCheckBox(tr("自动检测"), groupBox_2), "bAutoCheck", QRect(10, 20, 191, 21));
    setComParameter = place(new QPushButton(tr("手动配置"), groupBox_2), "setComParameter", QRect(220, 20, 91, 23));
    label_2 = place(new QLabel(groupBox_2), "label_2", QRect(10, 48, 301, 16));
    communicationsTest = place(new QPushButton(tr("通信测试"), this), "communicationsTest", QRect(340, 117, 81, 23));
    groupBox_4 = place(new QGroupBox(tr("请选择要下载的数据"), this), "groupBox_4", QRect(10, 150, 411, 81));
    groupBox_4->setCheckable(false);
    cProgect = place(new QCheckBox(tr("程序"), groupBox_4), "cProgect", QRect(10, 25, 75, 21));
    cProgect->setChecked(true);
    cNote = place(new QCheckBox(tr("注释"), groupBox_4), "cNote", QRect(86, 25, 82, 21));
    cRegister = place(new QCheckBox(tr("软元件表"), groupBox_4), "cRegister", QRect(170, 25, 91, 21));
    cConfiguration = place(new QCheckBox(tr("配置信息"), groupBox_4), "cConfiguration", QRect(270, 25, 131, 21));
    cConfiguration->setChecked(true);
    configChange = place(new QPushButton(tr("修改"), groupBox_4), "configChange", QRect(270, 50, 75, 23));
    groupBox_3 = place(new QGroupBox(tr("下载进度"), this), "groupBox_3", QRect(10, 240, 411, 81));
    label_3 = place(new QLabel(groupBox_3), "label_3", QRect(10, 22, 391, 16));
    DownprogressBar = place(new QProgressBar(groupBox_3), "DownprogressBar", QRect(10, 45, 391, 23));
    DownprogressBar->setValue(0);
    btn_version = place(new QPushButton(tr("获取PLC版本"), this), "btn_version", QRect(10, 360, 101, 23));
    DownLoadBtn = place(new QPushButton(tr("开始下载"), this), "DownLoadBtn", QRect(250, 360, 81, 23));
    cancel = place(new QPushButton(tr("关闭"), this), "cancel", QRect(340, 360, 81, 23));
    QMetaObject::connectSlotsByName(this);
}

QDownLoadDlg::~QDownLoadDlg()
{
    // No thread is terminated: each is asked to stop and given a bounded wait; one still in a
    // read ends alone and deletes itself, so no port or USB lock stays held.
    stopLinkThread(serialThread, kSerialThreadStopBoundMs);
    stopLinkThread(usbThread);
    // compileThread stays null unless prepareDownload needed a build.
    if (compileThread)
        compileThread->stopBuild();
    storeLinkChoice(bUseCom, bUseUsb);
}

void QDownLoadDlg::setControlsEnabled(bool on)
{
    DownLoadBtn->setEnabled(on);
    communicationsTest->setEnabled(on);
    btn_version->setEnabled(on);
    enableLinkChoice(bUseCom, bUseUsb, on);
}

LinkThreadBase *QDownLoadDlg::checkedThread() const
{
    return threadOfLinkChoice(bUseCom, bUseUsb, serialThread, usbThread);
}

bool QDownLoadDlg::startCommCommand(int command)
{
    LinkThreadBase *thread = checkedThread();
    // A null thread counts as started, so callers go on with their chain although nothing was
    // sent.
    return !thread || startLinkThreadCommand(thread, command, this);
}

void QDownLoadDlg::on_btn_version_clicked()
{
    // With downloading false, a "success" reply re-enables the controls instead of continuing a
    // download.
    downloading = false;
    startCommCommand(12);
}

void QDownLoadDlg::on_configChange_clicked()
{
    QParameterSetting dialog(this);
    runDialog(&dialog);
}

void QDownLoadDlg::on_cNote_clicked(bool checked)
{
    if (checked)
        cProgect->setChecked(true);
    // Comments need the program: checking Notes also checks Program, and Program stays locked
    // while Notes is checked.
    cProgect->setEnabled(!cNote->isChecked());
}

void QDownLoadDlg::on_bUseCom_clicked()
{
    groupBox_2->show();
}

void QDownLoadDlg::on_bUseUsb_clicked(bool)
{
    groupBox_2->hide();
}

void QDownLoadDlg::on_bAutoCheck_clicked(bool checked)
{
    applySerialAutoDetect(checked, label_2, setComParameter, serialThread);
    if (checked)
        return;
    communicationsTest->setEnabled(true);
    setControlsEnabled(true);
}

void QDownLoadDlg::on_setComParameter_clicked()
{
    commParamDlg->loadSettings();
    // The label shows the parameters only when the dialog was accepted.
    if (runDialog(commParamDlg) == QDialog::Accepted)
        label_2->setText(commParamDlg->parameterText());
}

void QDownLoadDlg::on_communicationsTest_clicked()
{
    downloading = false;
    label_3->clear();
    setControlsEnabled(false);
    // The controls come back in onGetMessage when the reply arrives.
    startCommCommand(1);
}

void QDownLoadDlg::on_DownLoadBtn_clicked()
{
    downloading = true;
    DownprogressBar->setValue(0);
    // Same command as the connection test. Because downloading is true, a "success" reply leaves
    // the controls disabled and the chain waits for the thread's next reply. If the start fails,
    // the flag is reset and the controls were never disabled.
    if (!startCommCommand(1)) {
        downloading = false;
        return;
    }
    setControlsEnabled(false);
}

void QDownLoadDlg::on_cancel_clicked()
{
    // Stops both threads' loops, not only the checked one.
    serialThread->setRunning(false);
    usbThread->setRunning(false);
    setControlsEnabled(true);
    DownprogressBar->setValue(0);
    label_3->clear();
    reject();
}

void QDownLoadDlg::onGetMessage(QString text)
{
    // Each reply token picks the next step. WORK asks before stopping a running PLC, STOP goes
    // straight to the firmware check, DS offers to set RUN, and TRUE and FALSE answer the
    // password. Any other text is shown as progress.
    if (text == tr("success")) {
        if (!downloading) {
            label_3->setText(tr("通信成功！"));
            setControlsEnabled(true);
        }
    } else if (text == tr("WORK")) {
        confirmStopRunningPlc();
    } else if (text == tr("STOP")) {
        checkFirmwareVersion();
    } else if (text == tr("DS")) {
        askSetPlcRun();
    } else if (text == tr("TRUE")) {
        label_3->setText(tr("密码正确"));
        prepareDownload();
    } else if (text == tr("FALSE")) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("密码输入错误！"));
        setControlsEnabled(true);
    } else {
        label_3->setText(text);
        // During a download a progress text keeps the controls disabled.
        if (!downloading)
            setControlsEnabled(true);
    }
}

void QDownLoadDlg::Updateprogressbar(int value)
{
    DownprogressBar->setValue(value);
}

void QDownLoadDlg::updateComm(int baud, int parity, int stop)
{
    // The indices come from the thread; for example, baud 1 selects "9600".
    commParamDlg->nBaud->setCurrentIndex(baud);
    commParamDlg->nCheck->setCurrentIndex(parity);
    commParamDlg->nStop->setCurrentIndex(stop);
    label_2->setText(commParamDlg->parameterText());
}

void QDownLoadDlg::onDownFinish(bool)
{
    // The success flag is ignored: either way the chain ends here.
    downloading = false;
    setControlsEnabled(true);
}

void QDownLoadDlg::onExistPassWord(QByteArray answer)
{
    // Answers outside a download, or shorter than 9 bytes, are ignored.
    if (!downloading || answer.size() < 9)
        return;
    // Bytes 7 and 8 are little-endian: 0x34, 0x12 give model 0x1234.
    plcModelCode = quint8(answer.at(7)) | (quint8(answer.at(8)) << 8);
    // A zero at byte 3 skips the password prompt and continues straight away.
    if (answer.at(3) == 0) {
        prepareDownload();
        return;
    }
    QPassWordDlg prompt(this);
    if (runDialog(&prompt) != QDialog::Accepted) {
        setControlsEnabled(true);
        return;
    }
    // The typed text goes out as 8-bit characters; it is never logged.
    checkedThread()->setPassword(prompt.password().toLatin1());
    // If the start fails, the controls come back; otherwise the chain waits for the reply to this
    // command.
    if (!startCommCommand(10))
        setControlsEnabled(true);
}

bool QDownLoadDlg::prepareDownload()
{
    auto *main = qobject_cast<MainWindow *>(parentWidget());
    bool blockNotCompiled = false;
    if (main) {
        // Any macro editor with compiled == 0 forces the function-block build below, whatever the
        // conversion returns.
        for (const CodeEditor *editor : std::as_const(main->macroEditors))
            blockNotCompiled |= editor->compiled == 0;
    }
    // A model mismatch is only a question: No ends the chain with nothing changed.
    if (plcModelCode != g_plcModelCode) {
        const QString text = tr("当前PLC型号(%1)与工程型号不一致\n\r\r是否切换型号后继续下载?")
                                 .arg(modelNameFromCode(plcModelCode));
        if (showMessage(this, QMessageBox::Warning, tr("警告"), text, QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes) {
            setControlsEnabled(true);
            return false;
        }
        // A model without a configuration is refused before anything changes.
        ModelMemoryConfig memory;
        if (!readModelMemoryConfig(plcModelCode, &memory)) {
            showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                        tr("未找到该型号对应配置文件，请重新安装最新程序！"));
            setControlsEnabled(true);
            return false;
        }
        // The global model and memory layout switch only after the configuration was read, so a
        // refusal leaves the project as it was.
        g_plcModelCode = plcModelCode;
        g_modelMemory = memory;
    }
    // Without a MainWindow parent, no conversion or build runs and converted stays 0.
    const int converted = main ? main->prepareModelAndConvert() : 0;
    // A failed conversion leaves a stale image behind: it is not checked.
    if (converted == 2) {
        setControlsEnabled(true);
        return true;
    }
    QString name;
    // Checks the code image against the firmware version the thread reported, filling `name` for
    // instruction refusals.
    const int support = checkCodeImageSupport(g_codeImage, plcFirmwareVersion(), name);
    if (support != SUPPORT_OK) {
        label_3->setText(supportText(support, name));
        setControlsEnabled(true);
        return false;
    }
    // The build path continues later: signalResultoutput calls onStartDownProject. Otherwise that
    // step runs at once.
    if ((converted == 1 || blockNotCompiled) && main && !main->macroEditors.isEmpty()) {
        label_3->setText(tr("正在编译函数功能块......"));
        // Created and connected once, so repeated downloads do not stack connections.
        if (!compileThread) {
            compileThread = new CompileThread(this);
            connect(compileThread, &CompileThread::signalResultoutput, this, &QDownLoadDlg::onStartDownProject,
                    Qt::QueuedConnection);
            connect(compileThread, &CompileThread::signalMessage, this, &QDownLoadDlg::OnCompileThreadMessage,
                    Qt::QueuedConnection);
        }
        compileThread->startBuild();
        return true;
    }
    onStartDownProject();
    return true;
}

bool QDownLoadDlg::buildDownloadList(DownloadList &list)
{
    DownloadChoices choices;
    choices.program = cProgect->isChecked();
    choices.comments = cNote->isChecked();
    choices.registers = cRegister->isChecked();
    choices.configuration = cConfiguration->isChecked();
    // The serial thread is passed whichever link is checked.
    const DownloadListResult result = ::buildDownloadList(choices, list, serialThread);
    switch (result.refusal) {
    case DownloadListResult::None:
        if (!result.notice.isEmpty())
            label_3->setText(result.notice);
        return true;
    // The refusal text goes to the progress label and the dialog becomes usable again.
    case DownloadListResult::FunctionBlocks:
        // Nothing is sent; the dialog is usable again.
        label_3->setText(result.message);
        setControlsEnabled(true);
        return false;
    default:
        // Any other refusal shows its message in a box.
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), result.message);
        return false;
    }
}

void QDownLoadDlg::onStartDownProject()
{
    DownloadList list;
    if (!buildDownloadList(list))
        return;
    // All three lists must be non-empty; for example, unchecking every data box leads here.
    if (list.texts.isEmpty() || list.blocks.isEmpty() || list.codes.isEmpty()) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("请选择要下载的数据！"));
        setControlsEnabled(true);
        return;
    }
    // Kept for checkFirmwareVersion, which hands it to the thread after the run-state reply.
    downloadList = list;
    if (!startCommCommand(5))
        setControlsEnabled(true);
}

void QDownLoadDlg::confirmStopRunningPlc()
{
    // Yes continues exactly as a STOP reply would.
    if (showMessage(this, QMessageBox::Warning, tr("警告"),
                    tr("PLC正在运行状态，若继续下载\nPLC将会被自动置为停止状态，是否继续？"),
                    QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        checkFirmwareVersion();
    else
        setControlsEnabled(true);
}

void QDownLoadDlg::checkFirmwareVersion()
{
    const quint32 firmware = plcFirmwareVersion();
    // Versions at or below 0x47F refuse the download with a warning. The version is shown in
    // hexadecimal.
    if (firmware <= 0x47F) {
        showMessage(this, QMessageBox::Warning, tr("警告"),
                    tr("PLC底层版本(") + QString::number(firmware, 16) + tr(")过低,下载失败"));
        return;
    }
    LinkThreadBase *thread = checkedThread();
    // The list must reach the thread before command 123 starts.
    if (thread)
        thread->setDownloadList(downloadList);
    if (!startCommCommand(123))
        setControlsEnabled(true);
}

void QDownLoadDlg::askSetPlcRun()
{
    if (showMessage(this, QMessageBox::Warning, tr("警告"), tr("是否将PLC置为运行状态？"),
                    QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes) {
        // Waits 300 ms before starting command 7.
        clockSleep(300);
        startCommCommand(7);
    }
    // The controls return whichever answer was given.
    setControlsEnabled(true);
}

void QDownLoadDlg::onGetVersionPLC(QString version)
{
    label_3->setText(tr("PLC底层版本号") + version);
}

void QDownLoadDlg::OnCompileThreadMessage(QString text)
{
    // Build progress from the compile thread goes to the same progress label.
    label_3->setText(text);
}
