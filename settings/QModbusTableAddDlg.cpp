/*
 * Edits a Modbus table's name and comment. OK passes the new texts, the table's current name and
 * the list of all tables to modbusTableEntryText, and writes both texts only when that returns
 * empty.
 */
#include "settings/QModbusTableAddDlg.h"

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "settings/ModbusRules.h"
#include "settings/ModbusTableList.h"
#include "ui_QModbusTableAddDlg.h"

QModbusTableAddDlg::QModbusTableAddDlg(ModbusTable *table, QWidget *parent)
    : QDialog(parent), table(table), ui(new Ui_QModbusTableAddDlg)
{
    ui->setupUi(this);
    ui->sTableName->setText(table->name);
    ui->sTableNote->setPlainText(table->comment);
    // The combo box takes no input in this dialog.
    ui->comboBox->setEnabled(false);
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("ModBus表格"));
    });
    setFixedSize(size());
    setDialogBackground(this);
}

QModbusTableAddDlg::~QModbusTableAddDlg()
{
    delete ui;
}

void QModbusTableAddDlg::on_Cancel_clicked()
{
    reject();
}

void QModbusTableAddDlg::on_OK_clicked()
{
    const QString name = ui->sTableName->text();
    const QString comment = ui->sTableNote->toPlainText();
    const QString refusal = modbusTableEntryText(name, comment, table->name, modbusTables);
    // A non-empty text is the refusal: it is shown translated, the dialog stays open and the table
    // is left untouched.
    if (!refusal.isEmpty()) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr(refusal.toUtf8().constData()));
        return;
    }
    table->name = name;
    table->comment = comment;
    accept();
}
