/*
 * Edits one operand of the element monitor. The constructor picks the word or bit group by the
 * operand's class. The button slots put a value into the copy var and emit it, and Close accepts.
 * Nothing is transferred here: the receivers of writeToPLC and writecancelToPLC do that.
 */
#include "online/QWritePLCDlg.h"

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "online/MonitorWrite.h"
#include "ui_QWritePLCDlg.h"

QWritePLCDlg::QWritePLCDlg(const stGraphIOElemVar &operand, QWidget *parent)
    : QDialog(parent), var(operand), ui(new Ui::QWritePLCDlg)
{
    ui->setupUi(this);
    ui->Write->setDefault(true);
    // Class 2 is handled as a word operand; every other class gets the bit group with its ON and
    // OFF buttons.
    const bool word = classifyOperand(var) == 2;
    const bool forceable = !word && offersForceRelease(var);
    ui->groupBox_Word->setVisible(word);
    ui->groupBox_Bit->setVisible(!word);
    if (!word) {
        // The force-release buttons show only for a bit operand that offersForceRelease admits.
        // For a word operand the whole bit group is hidden anyway.
        ui->cancel->setVisible(forceable);
        ui->allcancel->setVisible(forceable);
    }
    followLanguage(this, [this, word, forceable] {
        ui->retranslateUi(this);
        (word ? ui->groupBox_Word : ui->groupBox_Bit)->setTitle(operandText(var));
        if (!word) {
            ui->ON->setText(forceable ? tr("强制ON") : tr("写入ON"));
            ui->OFF->setText(forceable ? tr("强制OFF") : tr("写入OFF"));
        }
        setWindowTitle(tr("元件值修改"));
    });
    setFixedSize(size());
    setDialogBackground(this);
    ui->lineEdit->setFocus();
}

QWritePLCDlg::~QWritePLCDlg()
{
    delete ui;
}

void QWritePLCDlg::setDataType(int type)
{
    ui->DataType->setCurrentIndex(type);
}

void QWritePLCDlg::on_ON_clicked()
{
    var.vecValue = {1};
    emit writeToPLC(var);
}

void QWritePLCDlg::on_OFF_clicked()
{
    var.vecValue = {0};
    emit writeToPLC(var);
}

void QWritePLCDlg::on_cancel_clicked()
{
    emit writecancelToPLC(var);
}

void QWritePLCDlg::on_allcancel_clicked()
{
    emit writecancelToPLC(allForcesOperand(var));
}

void QWritePLCDlg::on_Write_clicked()
{
    // encodeMonitorWrite fills var from the typed text and the chosen type. Refused warns, Ignored
    // stays silent, and only Encoded emits writeToPLC.
    switch (encodeMonitorWrite(ui->lineEdit->text(), ui->DataType->currentIndex(), var)) {
    case ValueEncoding::Encoded:
        emit writeToPLC(var);
        break;
    case ValueEncoding::Refused:
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    valueInputErrorText("QWritePLCDlg"));
        break;
    case ValueEncoding::Ignored:
        break;
    }
}

void QWritePLCDlg::on_DataType_currentIndexChanged(int index)
{
    emit dataTypeChange(index);
}

void QWritePLCDlg::on_Close_clicked()
{
    accept();
}
