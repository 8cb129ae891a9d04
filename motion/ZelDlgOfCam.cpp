/*
 * Dialog for editing a cam table, built on a Designer form. The constructor builds a five-action
 * context menu for the grid, then loadFromTable copies the table's counter, amount, maximum
 * target, mapping mode, map address and rows into the widgets. Each grid row has two text items
 * (target value and switched bit) and a set/reset combo box in column 2; createRowCells makes
 * these cells and showRow fills them. Adding, inserting, deleting and moving rows change only the
 * grid. The table is written only by on_btn_OK_clicked, after every field and row has parsed, and
 * the dialog is then accepted.
 */
#include "motion/ZelDlgOfCam.h"

#include "app/HelpTopic.h"
#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "motion/CamTable.h"
#include "motion/MotionDialogForms.h"
#include "motion/OperandParse.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// Rows built by createRowCells always hold a QComboBox in column 2, and this static_cast depends
// on that.
QComboBox* operationBox(QTableWidget* grid, int r)
{
    return static_cast<QComboBox*>(grid->cellWidget(r, 2));
}

} // namespace

ZelDlgOfCam::ZelDlgOfCam(ZelPulseTableDataOfCam* t, QWidget* parent)
    : QDialog(parent), ui(new Ui_ZelDlgOfCam), table(t)
{
    ui->setupUi(this);
    // With a null table, the title and every field keep the form's defaults, and OK only rejects.
    if (table)
        setWindowTitle(table->caption);
    // The size the form was laid out at becomes fixed, so the dialog cannot be resized.
    setFixedSize(size());
    // The menu is parented to the grid, so it is deleted with the grid. The actions are kept in
    // members so the context-menu handler can enable each one for the current row.
    tableMenu = new QMenu(ui->tableWidget);
    const auto makeAction = [this](const char* text, const char* name) {
        QAction* action = tableMenu->addAction(tr(text));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    actAdd = makeAction(QT_TR_NOOP("增加"), "tableAddItem");
    actInsert = makeAction(QT_TR_NOOP("插入"), "tableInsertItem");
    actDelete = makeAction(QT_TR_NOOP("删除"), "tableDeleteItem");
    actMoveUp = makeAction(QT_TR_NOOP("上移"), "tableMoveUp");
    actMoveDown = makeAction(QT_TR_NOOP("下移"), "tableMoveDown");
    connect(actAdd, &QAction::triggered, this, &ZelDlgOfCam::on_tableAddItem_triggered);
    connect(actDelete, &QAction::triggered, this, &ZelDlgOfCam::on_tableDeleteItem_triggered);
    connect(actMoveUp, &QAction::triggered, this, &ZelDlgOfCam::on_tableMoveUp_triggered);
    connect(actMoveDown, &QAction::triggered, this, &ZelDlgOfCam::on_tableMoveDown_triggered);
    connect(actInsert, &QAction::triggered, this, &ZelDlgOfCam::on_tableInsertItem_triggered);
    // Loading runs after the menu and its connections exist, and the table's values replace the
    // form's defaults.
    loadFromTable();
    ui->btn_OK->setFocus();
}

ZelDlgOfCam::~ZelDlgOfCam()
{
    delete ui;
}

void ZelDlgOfCam::loadFromTable()
{
    if (!table)
        return;
    ui->spin_counter->setValue(table->counter);
    ui->spin_Amount->setValue(table->amount);
    ui->Edit_MaxAim->setText(operandText(table->maxAim));
    ui->comboBox->setCurrentIndex(table->mapMode);
    // setCurrentIndex signals only when the index actually changes, so the handler is called
    // directly. This sets the grid and group enabled state even when mapMode equals the form's
    // starting index.
    on_comboBox_currentIndexChanged(ui->comboBox->currentIndex());
    ui->edit_MapAddr->setText(operandText(table->mapAddr));
    const QVector<stCamRow>& rows = table->rows();
    // The row count is set first so that createRowCells places its items into rows that already
    // exist.
    ui->tableWidget->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        createRowCells(rows[r], r);
}

void ZelDlgOfCam::createRowCells(const stCamRow& row, int r)
{
    ui->tableWidget->setItem(r, 0, new QTableWidgetItem);
    ui->tableWidget->setItem(r, 1, new QTableWidgetItem);
    // The box's index is the row's operation: 0 selects the first entry and 1 the second.
    auto* operation = new QComboBox;
    operation->addItems({tr("置位"), tr("复位")});
    ui->tableWidget->setCellWidget(r, 2, operation);
    showRow(row, r);
}

void ZelDlgOfCam::showRow(const stCamRow& row, int r)
{
    ui->tableWidget->item(r, 0)->setText(QString::number(row.aim));
    ui->tableWidget->item(r, 1)->setText(operandText(row.addr));
    operationBox(ui->tableWidget, r)->setCurrentIndex(row.operation);
}

void ZelDlgOfCam::warn(const QString& text)
{
    showMessage(this, QMessageBox::Warning, tr("警告"), text, QMessageBox::Ok);
}

bool ZelDlgOfCam::readRow(stCamRow& row, int r)
{
    QTableWidget* grid = ui->tableWidget;
    bool ok = false;
    // Base 10, so text such as "0x10" is refused and the target-value warning is shown.
    row.aim = grid->item(r, 0)->text().toInt(&ok, 10);
    if (!ok) {
        grid->selectRow(r);
        warn(tr("目标值设置错误"));
        return false;
    }
    // Column 1 must parse and must be a Y or M bit; a D register is refused even when it parses.
    if (!parseMotionOperand(grid->item(r, 1)->text(), false, row.addr)
        || (row.addr.eRegType != REG_Y && row.addr.eRegType != REG_M)) {
        grid->selectRow(r);
        warn(tr("操作地址设置错误只能为Y,M"));
        return false;
    }
    // The operation is stored as the combo box index, 0 or 1 for the two listed entries.
    row.operation = quint8(operationBox(grid, r)->currentIndex());
    return true;
}

void ZelDlgOfCam::on_btn_Help_clicked()
{
    openHelpTopic(QStringLiteral("::/CAM.htm"), this);
}

void ZelDlgOfCam::on_comboBox_currentIndexChanged(int index)
{
    // Mode 0 edits the grid rows; any other mode disables the grid and enables groupBox_5 instead.
    ui->tableWidget->setEnabled(index == 0);
    ui->groupBox_5->setEnabled(index != 0);
}

// All checks happen before any write: the maximum target, then each row, then the map address are
// parsed into locals. A refusal at any point returns with the table unchanged.
void ZelDlgOfCam::on_btn_OK_clicked()
{
    // Both functions return void, so the rejection can be returned directly.
    if (!table)
        return reject();
    stGraphIOElemVar maxAim;
    if (!parseMotionOperand(ui->Edit_MaxAim->text(), false, maxAim)
        || (maxAim.eRegType != REG_K && maxAim.eRegType != REG_D)) {
        ui->Edit_MaxAim->setFocus();
        return warn(tr("最大目标值设置错误"));
    }
    QVector<stCamRow> rows;
    for (int r = 0; r < ui->tableWidget->rowCount(); ++r) {
        stCamRow row;
        if (!readRow(row, r))
            return;
        rows.append(row);
    }
    // Only mode index 1 counts as mapped. The map address is parsed and stored only in that case,
    // so other modes leave the table's earlier mapAddr in place.
    const bool mapped = ui->comboBox->currentIndex() == 1;
    stGraphIOElemVar mapAddr;
    if (mapped
        && (!parseMotionOperand(ui->edit_MapAddr->text(), false, mapAddr)
            || mapAddr.eRegType != REG_D)) {
        ui->edit_MapAddr->setFocus();
        return warn(tr("映射地址设置错误"));
    }
    table->counter = ui->spin_counter->value();
    table->amount = ui->spin_Amount->value();
    table->maxAim = maxAim;
    table->mapMode = quint8(ui->comboBox->currentIndex());
    if (mapped)
        table->mapAddr = mapAddr;
    table->setRows(rows);
    accept();
}

void ZelDlgOfCam::on_btn_Cancel_clicked()
{
    reject();
}

void ZelDlgOfCam::on_tableWidget_customContextMenuRequested(const QPoint&)
{
    const int r = ui->tableWidget->currentRow();
    const int n = ui->tableWidget->rowCount();
    // Insert, delete and the two moves need a current row. For example, with 3 rows and row 2
    // current, only Move Down is disabled.
    const bool current = r >= 0 && r < n;
    actAdd->setEnabled(true);
    actInsert->setEnabled(current);
    actDelete->setEnabled(current);
    actMoveUp->setEnabled(current && r > 0);
    actMoveDown->setEnabled(current && r < n - 1);
    tableMenu->popup(QCursor::pos());
}

void ZelDlgOfCam::on_tableAddItem_triggered()
{
    const int r = ui->tableWidget->rowCount();
    ui->tableWidget->insertRow(r);
    // A default stCamRow is appended as the new last row.
    createRowCells(stCamRow(), r);
}

void ZelDlgOfCam::on_tableInsertItem_triggered()
{
    const int r = ui->tableWidget->currentRow();
    if (r < 0)
        return;
    // insertRow(r) puts the new default row at r and pushes the current row down.
    ui->tableWidget->insertRow(r);
    createRowCells(stCamRow(), r);
}

void ZelDlgOfCam::on_tableDeleteItem_triggered()
{
    const int r = ui->tableWidget->currentRow();
    if (r >= 0)
        ui->tableWidget->removeRow(r);
}

// Swaps the contents of rows a and b (both texts and the combo index); the cell objects stay where
// they are. An out-of-range index does nothing, so moving up from row 0 (b = -1) or down from the
// last row has no effect.
void ZelDlgOfCam::exchangeRows(int a, int b)
{
    QTableWidget* grid = ui->tableWidget;
    if (a < 0 || b < 0 || a >= grid->rowCount() || b >= grid->rowCount())
        return;
    for (int c = 0; c < 2; ++c) {
        const QString text = grid->item(a, c)->text();
        grid->item(a, c)->setText(grid->item(b, c)->text());
        grid->item(b, c)->setText(text);
    }
    QComboBox* first = operationBox(grid, a);
    QComboBox* second = operationBox(grid, b);
    const int index = first->currentIndex();
    first->setCurrentIndex(second->currentIndex());
    second->setCurrentIndex(index);
}

void ZelDlgOfCam::on_tableMoveUp_triggered()
{
    const int r = ui->tableWidget->currentRow();
    exchangeRows(r, r - 1);
}

void ZelDlgOfCam::on_tableMoveDown_triggered()
{
    const int r = ui->tableWidget->currentRow();
    exchangeRows(r, r + 1);
}
