/*
 * Edits a TBL table in a grid of segment rows, with the start register, pulse output, direction
 * and mode shown above it. The caller runs loadFromTable after construction, which sizes the
 * columns, builds the row menu and fills one row per segment. The menu adds, inserts, deletes and
 * swaps rows. OK checks the header fields, then each row in order through collectRow, and writes
 * the table only when everything passes; any refusal warns, marks the field or row and returns.
 */
#include "motion/ZelDlgOfPulseTBL.h"

#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "motion/MotionTableForms.h"
#include "motion/OperandParse.h"
#include "motion/TblTable.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QItemSelectionModel>
#include <QTableWidget>

namespace {

// Column order in the grid; the Wait column holds a combo box widget, while every other column
// holds a text item.
enum TblColumn { Frequency, PulseCount, Wait, Condition, Jump, EndFlag, ColumnCount };

} // namespace

ZelDlgOfPulseTBL::ZelDlgOfPulseTBL(ZelPulseTableOfTBL* table, QWidget* parent)
    : QDialog(parent), ui(new Ui_ZelDlgOfPulseTBL), m_table(table)
{
    // The grid is left empty here; loadFromTable fills it from the table.
    ui->setupUi(this);
    m_grid = ui->TBL_table;
    setFixedSize(size());
    setWindowTitle(table->caption);
    ui->btn_OK->setFocus();
}

ZelDlgOfPulseTBL::~ZelDlgOfPulseTBL()
{
    delete ui;
}

// Column widths follow TblColumn order, so widths[Wait] is 150.
void ZelDlgOfPulseTBL::loadFromTable(ZelPulseTableOfTBL* table)
{
    const int widths[ColumnCount] = {100, 100, 150, 100, 100, 80};
    for (int c = 0; c < ColumnCount; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    createMenu();

    ui->TBL_ADDR->setValue(table->startRegister.nAddr);
    ui->TBL_OUTPUT->setText(operandText(table->pulseOutput));
    ui->TBL_DIRECTION->setText(operandText(table->direction));
    ui->TBL_MODEL->setCurrentIndex(table->mode);

    const QVector<stTblSegment>& segments = table->segments();
    m_grid->setRowCount(segments.size());
    for (int row = 0; row < segments.size(); ++row) {
        const stTblSegment& segment = segments.at(row);
        initRow(row);
        m_grid->item(row, Frequency)->setText(QString::number(segment.frequency));
        m_grid->item(row, PulseCount)->setText(QString::number(segment.pulseCount));
        static_cast<QComboBox*>(m_grid->cellWidget(row, Wait))->setCurrentIndex(segment.waitKind);
        m_grid->item(row, Condition)->setText(operandText(segment.condition));
        m_grid->item(row, Jump)->setText(QString::number(segment.jump));
        m_grid->item(row, EndFlag)->setText(operandText(segment.endFlag));
    }
}

void ZelDlgOfPulseTBL::initRow(int row)
{
    if (row < 0 || row >= m_grid->rowCount())
        return;
    // Default row texts in column order. The Wait entry is unused because that cell gets a combo
    // box.
    const QString texts[ColumnCount] = {QStringLiteral("0"), QStringLiteral("0"), QString(),
                                        QStringLiteral("M0"), QStringLiteral("1"),
                                        QStringLiteral("M1")};
    for (int c = 0; c < ColumnCount; ++c) {
        if (c != Wait)
            m_grid->setItem(row, c, new QTableWidgetItem(texts[c]));
    }
    // The combo's indices 0, 1 and 2 are the waitKind values that collectRow checks.
    auto* wait = new QComboBox;
    wait->addItems({tr("wait信号"), tr("ATC时间"), tr("脉冲发送完成")});
    wait->setCurrentIndex(0);
    m_grid->setCellWidget(row, Wait, wait);
}

void ZelDlgOfPulseTBL::createMenu()
{
    // The menu is built once, whether from loadFromTable or from the first context-menu request.
    if (m_menu)
        return;
    m_menu = new QMenu(m_grid);
    const struct {
        const char* text;
        const char* name;
        void (ZelDlgOfPulseTBL::*slot)();
    } entries[] = {
        {QT_TR_NOOP("增加"), "tableAddItem", &ZelDlgOfPulseTBL::on_tableAddItem_triggered},
        {QT_TR_NOOP("插入"), "tableInsertItem", &ZelDlgOfPulseTBL::on_tableInsertItem_triggered},
        {QT_TR_NOOP("删除"), "tableDeleteItem", &ZelDlgOfPulseTBL::on_tableDeleteItem_triggered},
        {QT_TR_NOOP("上移"), "tableMoveUp", &ZelDlgOfPulseTBL::on_tableMoveUp_triggered},
        {QT_TR_NOOP("下移"), "tableMoveDown", &ZelDlgOfPulseTBL::on_tableMoveDown_triggered},
    };
    for (const auto& entry : entries) {
        QAction* action = m_menu->addAction(tr(entry.text));
        // Each action gets an object name that matches its slot's on_<name>_triggered name.
        action->setObjectName(QString::fromLatin1(entry.name));
        connect(action, &QAction::triggered, this, entry.slot);
    }
}

void ZelDlgOfPulseTBL::warn(const QString& text)
{
    showMessage(this, QMessageBox::Warning, tr("警告"), text, QMessageBox::Ok);
}

void ZelDlgOfPulseTBL::on_TBL_table_customContextMenuRequested(const QPoint&)
{
    createMenu();
    m_menu->popup(QCursor::pos());
}

bool ZelDlgOfPulseTBL::roomForRow()
{
    // kMaxRows caps the rows; the warning text states the count as 50.
    if (m_grid->rowCount() < kMaxRows)
        return true;
    warn(tr("超出最大数量(50)"));
    return false;
}

void ZelDlgOfPulseTBL::on_tableAddItem_triggered()
{
    if (!roomForRow())
        return;
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    initRow(row);
}

void ZelDlgOfPulseTBL::on_tableInsertItem_triggered()
{
    if (!roomForRow())
        return;
    // The new row goes above the current row. The room check runs first, so a full grid warns even
    // when no row is selected.
    const int current = m_grid->currentRow();
    if (current < 0)
        return;
    m_grid->insertRow(current);
    initRow(current);
}

void ZelDlgOfPulseTBL::on_tableDeleteItem_triggered()
{
    const int current = m_grid->currentRow();
    if (current >= 0)
        m_grid->removeRow(current);
}

// Rows are swapped by exchanging texts and combo indices, so each row keeps its own items and cell
// widget.
void ZelDlgOfPulseTBL::exchangeRows(int a, int b)
{
    for (int c = 0; c < ColumnCount; ++c) {
        if (c == Wait) {
            auto* first = static_cast<QComboBox*>(m_grid->cellWidget(a, c));
            auto* second = static_cast<QComboBox*>(m_grid->cellWidget(b, c));
            const int index = first->currentIndex();
            first->setCurrentIndex(second->currentIndex());
            second->setCurrentIndex(index);
        } else {
            const QString text = m_grid->item(a, c)->text();
            m_grid->item(a, c)->setText(m_grid->item(b, c)->text());
            m_grid->item(b, c)->setText(text);
        }
    }
}

void ZelDlgOfPulseTBL::on_tableMoveUp_triggered()
{
    const int current = m_grid->currentRow();
    if (current > 0)
        exchangeRows(current, current - 1);
}

void ZelDlgOfPulseTBL::on_tableMoveDown_triggered()
{
    const int current = m_grid->currentRow();
    if (current >= 0 && current < m_grid->rowCount() - 1)
        exchangeRows(current, current + 1);
}

bool ZelDlgOfPulseTBL::refuseRow(int row, const QString& text, int column, const QString& reset)
{
    // The whole row is selected before the warning. When column is 0 or more, that cell's text is
    // reset afterwards. The result is always false, so callers can return it directly.
    m_grid->setCurrentCell(row, column);
    m_grid->selectionModel()->select(
        QItemSelection(m_grid->model()->index(row, 0), m_grid->model()->index(row, ColumnCount - 1)),
        QItemSelectionModel::ClearAndSelect);
    warn(text);
    if (column >= 0)
        m_grid->item(row, column)->setText(reset);
    return false;
}

bool ZelDlgOfPulseTBL::collectRow(int row, stTblSegment& segment)
{
    bool ok = false;
    segment.frequency = m_grid->item(row, Frequency)->text().toInt(&ok, 10);
    if (!ok)
        return refuseRow(row, tr("脉冲频率设置错误"), Frequency, QStringLiteral("0"));
    segment.pulseCount = m_grid->item(row, PulseCount)->text().toInt(&ok, 10);
    if (!ok)
        return refuseRow(row, tr("脉冲数设置错误"), PulseCount, QStringLiteral("1"));

    segment.waitKind = qint16(static_cast<QComboBox*>(m_grid->cellWidget(row, Wait))->currentIndex());
    const QString condition = m_grid->item(row, Condition)->text();
    // waitKind 1 accepts a D or K condition, and 0 accepts only M. Any other kind ignores the
    // condition text and stores K0.
    if (segment.waitKind == 1) {
        if (!parseMotionOperand(condition, false, segment.condition)
            || (segment.condition.eRegType != REG_D && segment.condition.eRegType != REG_K))
            return refuseRow(row, tr("等待条件设置错误,ATC时间只能设置D,K字寄存器"), Condition,
                             QStringLiteral("K1"));
    } else if (segment.waitKind == 0) {
        if (!parseMotionOperand(condition, false, segment.condition)
            || segment.condition.eRegType != REG_M)
            return refuseRow(row, tr("等待条件设置错误,wait信号只能设置M位寄存器"), Condition,
                             QStringLiteral("M0"));
    } else {
        segment.condition.eRegType = REG_K;
        segment.condition.nAddr = 0;
    }

    // toUShort rejects negative or non-numeric text, and the jump must name an existing row. With
    // 3 rows, "4" is refused and reset to "1".
    const uint jump = m_grid->item(row, Jump)->text().toUShort(&ok, 10);
    if (!ok || jump < 1 || int(jump) > m_grid->rowCount())
        return refuseRow(row, tr("跳转目标错误,只能为现有段号"), Jump, QStringLiteral("1"));
    segment.jump = qint16(jump);

    if (!parseMotionOperand(m_grid->item(row, EndFlag)->text(), false, segment.endFlag)
        || segment.endFlag.eRegType != REG_M)
        return refuseRow(row, tr("结束标识设置错误,只能设置M位寄存器"), EndFlag,
                         QStringLiteral("M1"));
    return true;
}

void ZelDlgOfPulseTBL::on_btn_OK_clicked()
{
    const QString addressError = tr("地址设置错误");
    stGraphIOElemVar start;
    // The start operand is the prefix text in label_3 followed by the spin value. Only its parsing
    // is checked, not its register type.
    if (!parseMotionOperand(ui->label_3->text() + QString::number(ui->TBL_ADDR->value()), false,
                            start)) {
        ui->TBL_ADDR->setFocus();
        return warn(addressError);
    }
    stGraphIOElemVar output;
    // Output must be a Y register; direction may be Y or M. Both refusals show the same address
    // warning.
    if (!parseMotionOperand(ui->TBL_OUTPUT->text(), false, output) || output.eRegType != REG_Y) {
        ui->TBL_OUTPUT->setFocus();
        return warn(addressError);
    }
    stGraphIOElemVar direction;
    if (!parseMotionOperand(ui->TBL_DIRECTION->text(), false, direction)
        || (direction.eRegType != REG_Y && direction.eRegType != REG_M)) {
        ui->TBL_DIRECTION->setFocus();
        return warn(addressError);
    }
    const qint16 mode = qint16(ui->TBL_MODEL->currentIndex());

    QVector<stTblSegment> segments;
    segments.reserve(m_grid->rowCount());
    // The first refused row stops the loop, so nothing is written unless every row passes.
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        stTblSegment segment;
        if (!collectRow(row, segment))
            return;
        segments.append(segment);
    }
    // Every field was checked above, so these writes follow only a fully accepted form.
    m_table->setSegments(segments);
    m_table->startRegister = start;
    m_table->pulseOutput = output;
    m_table->direction = direction;
    m_table->mode = mode;
    accept();
}

void ZelDlgOfPulseTBL::on_btn_cancel_clicked()
{
    // Cancel leaves the table as it was, since writes happen only in the OK handler.
    reject();
}
