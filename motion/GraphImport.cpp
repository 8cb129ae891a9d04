/*
 * Keeps importedGraphics and the table rows in step, so that row i always shows
 * importedGraphics[i]: appendGraphic adds to both, and deleting removes the same index from both.
 * The name, line and size cells are read-only, while the speed, acceleration and deceleration
 * cells hold editable operand texts. applyTable parses every row before writing anything into the
 * graphics, and both OK and export go through it first. UpdateDataSize sums the text of the size
 * cells, so it runs after any cell change. On a language switch the headings, plane selectors and
 * total are redone.
 */
#include "motion/GraphImport.h"

#include "app/DialogLook.h"
#include "app/HelpTopic.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "motion/CADGraphPlaneSYS.h"
#include "motion/ConvertedGraphicFile.h"
#include "motion/ImportedGraphics.h"
#include "motion/OperandParse.h"
#include "tools/QExportDlg.h"
#include "ui_GraphImport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTableWidgetItem>

#include <utility>

// Given to the open dialog as its start and overwritten with its result, so a cancelled dialog
// leaves it empty.
QString lastDxfFilePath;

namespace {

enum Column { ColName, ColPlane, ColLines, ColSize, ColSpeed, ColAcc, ColDec };

// Read-only cells hold values the dialog computes; the operand columns use plain items so the user
// can edit them.
QTableWidgetItem* fixedItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

GraphImport::GraphImport(QWidget* parent) : QDialog(parent), ui(new Ui_GraphImport)
{
    ui->setupUi(this);
    setFixedSize(size());
    initTable();
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        tipWholeTexts(ui->tableWidget); // the design's column widths cut long heads
        setWindowTitle(tr("图形导入"));
        for (CADGraphPlaneSYS* graphic : std::as_const(importedGraphics))
            graphic->retranslatePlaneCombo();
        UpdateDataSize();
    });
}

GraphImport::~GraphImport()
{
    // The rows own the plane selectors; the graphics let go of a selector that has a parent.
    qDeleteAll(std::exchange(importedGraphics, {}));
    delete ui;
}

void GraphImport::initTable()
{
    ui->tableWidget->setColumnWidth(ColName, 150);
    // setItem ignores rows beyond the row count, so the rows must exist before fillRow runs.
    ui->tableWidget->setRowCount(int(importedGraphics.size()));
    for (int i = 0; i < importedGraphics.size(); ++i)
        fillRow(quint16(i), importedGraphics.at(i));
    UpdateDataSize();
}

void GraphImport::fillRow(quint16 row, CADGraphPlaneSYS* graphic)
{
    // The size is the byte count of the graphic's record; UpdateDataSize adds these numbers up.
    const qsizetype size = graphic->recordBytes().size();
    const qsizetype lines = graphic->reader.entities().size();
    QTableWidget* t = ui->tableWidget;
    t->setItem(row, ColName, fixedItem(graphic->name()));
    t->setItem(row, ColLines, fixedItem(QString::number(lines)));
    t->setItem(row, ColSize, fixedItem(QString::number(size)));
    t->setItem(row, ColSpeed, new QTableWidgetItem(operandText(graphic->speed)));
    t->setItem(row, ColAcc, new QTableWidgetItem(operandText(graphic->acceleration)));
    t->setItem(row, ColDec, new QTableWidgetItem(operandText(graphic->deceleration)));
    // The table takes ownership of the plane selector and deletes it with its row.
    t->setCellWidget(row, ColPlane, graphic->planeCombo());
}

void GraphImport::appendGraphic(CADGraphPlaneSYS* graphic)
{
    importedGraphics.append(graphic);
    // The new row's index equals the old row count, which is also the index of the graphic just
    // appended.
    const int row = ui->tableWidget->rowCount();
    ui->tableWidget->insertRow(row);
    fillRow(quint16(row), graphic);
    UpdateDataSize();
}

void GraphImport::UpdateDataSize()
{
    qint64 total = 0;
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        const QTableWidgetItem* item = ui->tableWidget->item(row, ColSize);
        // A missing cell, or text that is not a number, counts as 0.
        total += item ? item->text().toInt() : 0;
    }
    ui->label->setText(QString::number(total));
}

void GraphImport::on_comboBox_selectChange(CADGraphPlaneSYS* graphic)
{
    // A null or unlisted graphic gives -1 and selects nothing; the refresh below then goes to
    // whatever row is current.
    const int row = int(importedGraphics.indexOf(graphic));
    if (row >= 0)
        ui->tableWidget->selectRow(row);
    if (!graphic)
        return;
    const int current = ui->tableWidget->currentRow();
    if (current < 0)
        return;
    ui->tableWidget->setItem(current, ColSize,
                             fixedItem(QString::number(graphic->recordBytes().size())));
    ui->tableWidget->setItem(current, ColLines,
                             fixedItem(QString::number(graphic->reader.entities().size())));
    UpdateDataSize();
}

void GraphImport::on_btn_import_clicked()
{
    lastDxfFilePath = PromptService::current()->openFileName(this, tr("打开文件"),
                                                             lastDxfFilePath, tr("*.dxf"));
    if (lastDxfFilePath.isEmpty())
        return;
    auto* graphic = new CADGraphPlaneSYS;
    // A drawing that fails to read is discarded, and neither the list nor the table changes.
    if (!graphic->reader.readDxfFile(lastDxfFilePath)) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("打开文件失败"), QMessageBox::Ok);
        delete graphic;
        return;
    }
    appendGraphic(graphic);
}

void GraphImport::on_btn_delete_clicked()
{
    const int row = ui->tableWidget->currentRow();
    if (row < 0 || row >= importedGraphics.size())
        return;
    ui->tableWidget->removeRow(row); // takes the row's plane selector with it
    // The same index is taken from the list, so the remaining rows still match their graphics.
    delete importedGraphics.takeAt(row);
    UpdateDataSize();
    emit GraphDelete(row);
}

void GraphImport::warn(const QString& text)
{
    showMessage(this, QMessageBox::Warning, tr("警告"), text, QMessageBox::Ok);
}

bool GraphImport::applyTable()
{
    struct Field
    {
        Column column;
        bool isFloat;
        const char* refusal;
    };
    // QT_TR_NOOP only marks the refusals for translation; tr translates them when a warning is
    // shown.
    static const Field fields[] = {
        {ColSpeed, true, QT_TR_NOOP("速度设置错误,只能为D,K寄存器")},
        {ColAcc, false, QT_TR_NOOP("加速时间设置错误,只能为D,K寄存器")},
        {ColDec, false, QT_TR_NOOP("减速时间设置错误,只能为D,K寄存器")},
    };
    QVector<stGraphIOElemVar> operands;
    // The first bad cell stops everything before any graphic is touched. With 2 rows, operands
    // ends with 6 entries, and row k's speed, acceleration and deceleration sit at 3k, 3k+1 and
    // 3k+2.
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        for (const Field& f : fields) {
            const QTableWidgetItem* item = ui->tableWidget->item(row, f.column);
            stGraphIOElemVar op;
            if (!parseMotionOperand(item ? item->text() : QString(), f.isFloat, op)
                || (op.eRegType != REG_D && op.eRegType != REG_K)) {
                ui->tableWidget->selectRow(row);
                warn(tr(f.refusal));
                return false;
            }
            operands.append(op);
        }
    }
    // Fewer rows than graphics would index past the operands, so nothing is stored.
    if (operands.size() < 3 * importedGraphics.size())
        return false;
    for (int k = 0; k < importedGraphics.size(); ++k) {
        CADGraphPlaneSYS* g = importedGraphics.at(k);
        g->speed = operands.at(3 * k);
        g->acceleration = operands.at(3 * k + 1);
        g->deceleration = operands.at(3 * k + 2);
        // Speed is marked float whatever the parse set, while acceleration and deceleration keep
        // what the parse gave.
        g->speed.bFloat = true;
        g->planeFromCombo();
    }
    return true;
}

void GraphImport::on_btn_OK_clicked()
{
    if (applyTable())
        accept();
}

void GraphImport::on_btn_export_clicked()
{
    if (!applyTable())
        return;
    // Every row is applied first, but only the graphic in the current row is exported; with no
    // current row nothing is written.
    const int row = ui->tableWidget->currentRow();
    if (row >= 0 && row < importedGraphics.size())
        exportGraphicFile(importedGraphics.at(row), this);
}

void GraphImport::on_btn_help_clicked()
{
    openHelpTopic(QStringLiteral("::/BLOCK.htm"), this);
}

void GraphImport::showEvent(QShowEvent* event)
{
    for (CADGraphPlaneSYS* g : std::as_const(importedGraphics))
        g->showPlane();
    QDialog::showEvent(event);
}

bool exportGraphicFile(CADGraphPlaneSYS* graphic, QWidget* parent)
{
    bool ok = false;
    const QImage preview = graphic->previewImage(&ok);
    // A failed preview stops the export before any folder is asked for.
    if (!ok) {
        showMessage(parent, QMessageBox::Warning, QObject::tr("导出文件"), QObject::tr("图形生成失败"),
                    QMessageBox::Ok);
        return false;
    }
    QExportDlg folderDialog(parent);
    // A cancelled folder choice counts as success and writes nothing.
    if (runDialog(&folderDialog) != QDialog::Accepted)
        return true;
    const QString path = QDir(folderDialog.path)
                             .filePath(graphic->name()
                                       + QCoreApplication::translate("GraphImport", ".tvd"));
    // An existing file is replaced only after the user answers Ok; any other answer returns true
    // without writing.
    if (QFileInfo::exists(path)
        && showMessage(parent, QMessageBox::Warning, QObject::tr("导出文件"),
                       QObject::tr("文件已经存在，是否要覆盖"),
                       QMessageBox::Ok | QMessageBox::Cancel)
               != QMessageBox::Ok)
        return true;
    QString error;
    // writeConvertedGraphicFile keeps the old file when the write fails, so false here leaves the
    // disk unchanged.
    if (!writeConvertedGraphicFile(path, convertedGraphicBytes(graphic, preview), &error)) {
        showMessage(nullptr, QMessageBox::Warning, QObject::tr("读取文件"),
                    QObject::tr("无法读取文件%1:\n%2.").arg(path, error), QMessageBox::Ok);
        return false;
    }
    return true;
}
