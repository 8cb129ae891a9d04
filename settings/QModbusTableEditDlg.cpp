/*
 * Lists a table's commands as rows of five columns and keeps widget row i in step with command i.
 * Each change edits the command list first, then inserts, removes or rewrites the matching row and
 * refits the columns. A command is edited only through QModbusElemDlg: either a new command,
 * inserted when accepted, or the stored command, written directly.
 */
#include "settings/QModbusTableEditDlg.h"

#include <QHeaderView>
#include <QTableWidget>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "settings/ModbusRules.h"
#include "settings/QModbusElemDlg.h"
#include "ui_QModbusTableEditDlg.h"

namespace {
// One column for each field that showCommand writes: station, function code, slave address, length
// and master element.
constexpr int kColumns = 5;
}

QModbusTableEditDlg::QModbusTableEditDlg(ModbusTable *table, QWidget *parent)
    : QDialog(parent), table(table), ui(new Ui_QModbusTableEditDlg)
{
    ui->setupUi(this);
    fillTable();
    onLanguageChange(this, [this] {
        ui->retranslateUi(this);
        // Every row is rewritten so that the function-code texts follow the new language.
        for (int row = 0; row < this->table->commands.size(); ++row)
            showCommand(row, this->table->commands.at(row));
        setWindowTitle(tr("ModBus表格编辑-[%1]").arg(this->table->name));
        fitTableColumns();
    });
    setWindowTitle(tr("ModBus表格编辑-[%1]").arg(table->name));
    ui->tableWidget->verticalHeader()->hide();
    fitTableColumns();
    // Cells cannot be typed into; a double-click opens the command dialog instead.
    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFixedSize(size());
    setDialogBackground(this);
}

QModbusTableEditDlg::~QModbusTableEditDlg()
{
    delete ui;
}

QString QModbusTableEditDlg::functionCodeText(int code)
{
    // The code's text, in the dialog's translation ("ERROR" has none).
    return tr(modbusCommandText(code).toUtf8().constData());
}

void QModbusTableEditDlg::fillTable()
{
    for (const ModbusCommand &command : std::as_const(table->commands)) {
        const int row = ui->tableWidget->rowCount();
        insertTableRow(row);
        showCommand(row, command);
    }
}

void QModbusTableEditDlg::insertTableRow(int row)
{
    ui->tableWidget->insertRow(row);
    // Every cell gets an item so that showCommand can set texts without a null check.
    for (int c = 0; c < kColumns; ++c)
        ui->tableWidget->setItem(row, c, new QTableWidgetItem());
}

void QModbusTableEditDlg::showCommand(int row, const ModbusCommand &command)
{
    // A row outside the widget is ignored.
    if (row < 0 || row >= ui->tableWidget->rowCount())
        return;
    const QString texts[kColumns] = {
        QString::number(command.station), functionCodeText(command.functionCode),
        QString::number(command.slaveAddress), QString::number(command.length),
        command.masterElement};
    for (int c = 0; c < kColumns; ++c)
        ui->tableWidget->item(row, c)->setText(texts[c]);
}

void QModbusTableEditDlg::fitTableColumns()
{
    // Every column as wide as its head and its texts, in any font and language.
    fitColumns(ui->tableWidget, {0, 1, 2, 3, 4});
}

int QModbusTableEditDlg::currentCommandRow() const
{
    const int row = ui->tableWidget->currentRow();
    // The row must exist both in the list and in the widget. -1 means none, and every caller then
    // does nothing.
    return row >= 0 && row < table->commands.size() && row < ui->tableWidget->rowCount() ? row
                                                                                          : -1;
}

void QModbusTableEditDlg::addCommand(int row)
{
    // A non-empty text means the table has no room; it is shown and nothing is added.
    const QString full = modbusCommandRoomText(*table);
    if (!full.isEmpty()) {
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr(full.toUtf8().constData()));
        return;
    }
    ModbusCommand command;
    QModbusElemDlg dialog(&command, this);
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    // The command and its row go in at the same position, which keeps the two in step.
    table->commands.insert(row, command);
    insertTableRow(row);
    showCommand(row, command);
    fitTableColumns();
}

void QModbusTableEditDlg::moveCommand(int from, int to)
{
    // Only the texts of the two rows change, and the current cell follows the moved command.
    table->commands.swapItemsAt(from, to);
    showCommand(from, table->commands.at(from));
    showCommand(to, table->commands.at(to));
    fitTableColumns();
    ui->tableWidget->setCurrentCell(to, 0);
}

void QModbusTableEditDlg::on_Append_clicked()
{
    // Passing the position after the last command appends.
    addCommand(int(table->commands.size()));
}

void QModbusTableEditDlg::on_Insert_clicked()
{
    // Inserts before the current command.
    const int row = currentCommandRow();
    if (row >= 0)
        addCommand(row);
}

void QModbusTableEditDlg::on_Delete_clicked()
{
    const int row = currentCommandRow();
    if (row < 0)
        return;
    table->commands.removeAt(row);
    ui->tableWidget->removeRow(row);
}

void QModbusTableEditDlg::on_Edit_clicked()
{
    const int row = currentCommandRow();
    if (row >= 0)
        on_tableWidget_cellDoubleClicked(row, 0);
}

void QModbusTableEditDlg::on_tableWidget_cellDoubleClicked(int row, int)
{
    // The dialog writes into the stored command itself, and only when accepted.
    if (row < 0 || row >= table->commands.size())
        return;
    QModbusElemDlg dialog(&table->commands[row], this);
    if (runDialog(&dialog) == QDialog::Accepted) {
        showCommand(row, table->commands.at(row));
        fitTableColumns();
    }
}

void QModbusTableEditDlg::on_ShiftUP_clicked()
{
    const int row = currentCommandRow();
    if (row > 0)
        moveCommand(row, row - 1);
}

void QModbusTableEditDlg::on_ShiftDown_clicked()
{
    const int row = currentCommandRow();
    // Example: with three commands, rows 0 and 1 can move down and row 2 cannot.
    if (row >= 0 && row < table->commands.size() - 1 && row < ui->tableWidget->rowCount() - 1)
        moveCommand(row, row + 1);
}

void QModbusTableEditDlg::on_Close_clicked()
{
    // Nothing is undone, because every change is already in the table.
    reject();
}
