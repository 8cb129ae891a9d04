/*
 * Edits one Modbus command through the form's fields. The constructor fills the form from the
 * command, and the function-code combo decides whether the length can be typed. OK hands the
 * form's texts to checkModbusCommand and copies the checked command back only when it is accepted.
 * The static helpers pass straight to the shared Modbus rules.
 */
#include "settings/QModbusElemDlg.h"

#include <QLineEdit>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "settings/ModbusRules.h"
#include "ui_QModbusElemDlg.h"

QModbusElemDlg::QModbusElemDlg(ModbusCommand *command, QWidget *parent)
    : QDialog(parent), ui(new Ui_QModbusElemDlg), command(command)
{
    ui->setupUi(this);
    setDialogBackground(this);
    loadCommand();
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("命令编辑"));
    });
    setFixedSize(size());
}

QModbusElemDlg::~QModbusElemDlg()
{
    delete ui;
}

int QModbusElemDlg::functionCodeOfIndex(int index)
{
    return modbusFunctionCodeOfIndex(index);
}

int QModbusElemDlg::indexOfFunctionCode(int code)
{
    return modbusIndexOfFunctionCode(code);
}

QString QModbusElemDlg::kindMismatchText(int code, int kind)
{
    return modbusKindMismatchText(code, kind);
}

void QModbusElemDlg::loadCommand()
{
    ui->nStation->setValue(command->station);
    // Setting the combo may run its slot, which writes "1" into the length. The stored length is
    // written after it, so the stored length is what shows.
    ui->nOrderCbx->setCurrentIndex(indexOfFunctionCode(command->functionCode));
    ui->nSlaverAddr->setText(QString::number(command->slaveAddress));
    ui->nLength->setText(QString::number(command->length));
    ui->sMasterAddr->setText(command->masterElement);
}

void QModbusElemDlg::on_nOrderCbx_currentIndexChanged(int index)
{
    const ModbusFunctionCode *code = modbusFunctionCode(functionCodeOfIndex(index));
    // A code the rules don't know, or one without a fixed length, leaves the length editable and
    // its text as it stands.
    if (code && code->fixedLength) {
        ui->nLength->setText(QStringLiteral("1"));
        ui->nLength->setEnabled(false);
    } else {
        ui->nLength->setEnabled(true);
    }
}

void QModbusElemDlg::on_CANCEL_clicked()
{
    reject();
}

void QModbusElemDlg::on_OK_clicked()
{
    ModbusCommandEntry entry;
    entry.station = ui->nStation->value();
    entry.comboIndex = ui->nOrderCbx->currentIndex();
    entry.slaveAddressText = ui->nSlaverAddr->text();
    entry.lengthText = ui->nLength->text();
    entry.masterElementText = ui->sMasterAddr->text();
    const ModbusCommandCheck check = checkModbusCommand(entry);
    // Kept even when the check refuses.
    masterVar = check.master;
    if (!check.accepted()) {
        // A refusal without a kind word shows its own message; one with a kind word shows the text
        // asking for that register kind.
        const QString message = check.kindWord.isEmpty()
            ? tr(check.message.toUtf8().constData())
            : tr("请输入%1类型寄存器！").arg(tr(check.kindWord.toUtf8().constData()));
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), message);
        // Slave-address and length refusals focus their own fields; any other refusal focuses the
        // master element.
        QLineEdit *field = check.field == ModbusEntryField::SlaveAddress ? ui->nSlaverAddr
                         : check.field == ModbusEntryField::Length     ? ui->nLength
                                                                        : ui->sMasterAddr;
        field->setFocus();
        field->selectAll();
        return;
    }
    *command = check.command;
    accept();
}
