/*
 * Runs the connected-module query and shows its answer. The check button hands command 13 to the
 * serial or USB link thread through startCommand and disables both buttons. The thread's status
 * texts land in on_CommunicationMessage. Its answer block lands in on_communicationEndData, which
 * re-enables the buttons, decodes the block into records and fills the eight places through
 * showModules. The last status text is kept so that a language change can restore it over the
 * form's own text.
 */
#include "settings/CurrentExtensionCheck.h"

#include <QPixmap>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "common/Clock.h"
#include "link/LinkGlobals.h"
#include "link/LinkThreadStop.h"
#include "link/QSerialPortThread.h"
#include "link/QTransferSetting.h"
#include "link/QUSBThread.h"
#include "ui_CurrentExtensionCheck.h"

namespace {
constexpr int kModuleQueryCommand = 13;
// 102 tries of 5 ms bound the wait for a busy link thread at about half a second.
constexpr int kExtensionStartWaits = 102;
constexpr int kStartWaitMs = 5;
constexpr int kPictureSize = 150;
} // namespace

CurrentExtensionCheck::CurrentExtensionCheck(QWidget *parent)
    : QDialog(parent), ui(new Ui_CurrentExtensionCheck)
{
    ui->setupUi(this);
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        // Retranslating resets the label to the form's text, so the kept status puts the last
        // query message back.
        setWindowTitle(tr("扩展模块"));
        if (!statusText.isEmpty())
            ui->lab_checkMessage->setText(statusText);
    });
    setFixedSize(size());
    setDialogBackground(this);

    serialThread = new QSerialPortThread(this);
    usbThread = new QUSBThread(this);
    connect(serialThread, &QSerialPortThread::message, this, &CurrentExtensionCheck::on_CommunicationMessage);
    connect(usbThread, &QUSBThread::message, this, &CurrentExtensionCheck::on_CommunicationMessage);
    connect(serialThread, &QSerialPortThread::ReadExtensionEnd, this, &CurrentExtensionCheck::on_communicationEndData);
    connect(usbThread, &QUSBThread::ReadExtensionEnd, this, &CurrentExtensionCheck::on_communicationEndData);

    codeLabels = {ui->code_1, ui->code_2, ui->code_3, ui->code_4,
                  ui->code_5, ui->code_6, ui->code_7, ui->code_8};
    pictureLabels = {ui->extension_1, ui->extension_2, ui->extension_3, ui->extension_4,
                     ui->extension_5, ui->extension_6, ui->extension_7, ui->extension_8};
    modelLabels = {ui->model_1, ui->model_2, ui->model_3, ui->model_4,
                   ui->model_5, ui->model_6, ui->model_7, ui->model_8};
    places = {ui->groupBox,   ui->groupBox_2, ui->groupBox_3, ui->groupBox_4,
              ui->groupBox_5, ui->groupBox_6, ui->groupBox_7, ui->groupBox_8};
}

CurrentExtensionCheck::~CurrentExtensionCheck()
{
    // Results of a query still ending must not reach a dialog half destroyed.
    serialThread->disconnect(this);
    usbThread->disconnect(this);
    stopLinkThread(serialThread, kSerialThreadStopBoundMs);
    stopLinkThread(usbThread);
    delete ui;
}

bool CurrentExtensionCheck::startCommand(int command)
{
    for (int i = 0; i < kExtensionStartWaits; ++i) {
        // The link type is read again on every try, so the thread chosen follows g_linkType as it
        // stands at that moment.
        if (g_linkType == LINK_USB) {
            if (!usbThread->isRunning()) {
                usbThread->setCommand(command);
                usbThread->start();
                return true;
            }
            // A busy thread is asked to stop. The next try, after the sleep, sees whether it has
            // finished.
            usbThread->requestStop();
        } else {
            if (!serialThread->isRunning()) {
                serialThread->setCommand(command);
                serialThread->start();
                return true;
            }
            serialThread->requestStop();
        }
        clockSleep(kStartWaitMs);
    }
    showMessage(this, QMessageBox::Warning, tr("警告"), tr("通信线程正在运行"));
    return false;
}

void CurrentExtensionCheck::on_btn_check_clicked()
{
    if (startCommand(kModuleQueryCommand)) {
        ui->btn_check->setEnabled(false);
        ui->btn_communication->setEnabled(false);
    }
}

void CurrentExtensionCheck::on_btn_communication_clicked()
{
    QTransferSetting settings(this, 0);
    runDialog(&settings);
}

void CurrentExtensionCheck::on_CommunicationMessage(const QString &text)
{
    statusText = text;
    ui->lab_checkMessage->setText(text);
}

void CurrentExtensionCheck::on_communicationEndData(const QByteArray &block)
{
    // The buttons are re-enabled on every answer, an empty one included, because
    // on_btn_check_clicked disabled them when the query started.
    ui->btn_check->setEnabled(true);
    ui->btn_communication->setEnabled(true);
    // An empty block leaves records and the places as they were.
    if (block.isEmpty())
        return;
    records = decodeExtensionBlock(block);
    // Zero records still reach showModules, which then hides all eight places and shows a count of
    // 0.
    if (records.isEmpty())
        on_CommunicationMessage(noExtensionModuleText());
    showModules();
}

void CurrentExtensionCheck::showModules()
{
    picturePath = QStringLiteral(":/pix/Pix/Extension.jpg");
    // Every place shows the same 150 by 150 picture, cut from the top-left of the resource.
    const QPixmap picture = QPixmap(picturePath).copy(0, 0, kPictureSize, kPictureSize);
    // With ten records this shows 10, while only the first eight get a place.
    ui->edit_modleNum->setText(QString::number(records.size()));
    for (int i = 0; i < kPlaces; ++i) {
        if (i >= records.size()) {
            places[i]->hide();
            continue;
        }
        places[i]->show();
        codeLabels[i]->setText(records[i].ident);
        modelLabels[i]->setText(records[i].modelName);
        pictureLabels[i]->setPixmap(picture);
    }
}
