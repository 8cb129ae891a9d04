/*
 * Shows the last compare in a read-only three-column table laid over the form's text edit.
 * updateTable sizes the table from g_compareRows and puts an empty item in every cell. fillTable
 * then writes texts into those items. A language change reruns fillTable, so the texts are
 * rewritten in place without resizing. scollBarMov lets another view drive the vertical scroll,
 * and closing emits windowClose.
 */
#include "online/QOrderCompDlg.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

#include "common/OpcodeMap.h"
#include "ladder/OperandText.h"
#include "online/CompareList.h"
#include "ui_QOrderCompDlg.h"
#include "app/LanguageFollower.h"

namespace {

constexpr int kHeaderLines = 3;     // type, name, network
// For example, a compare row with 2 lines takes 6 table lines: 3 header lines, the 2 lines, and 1
// empty line.
constexpr int kBlockExtraLines = 4; // the header lines and the empty line closing a block

} // namespace

QOrderCompDlg::QOrderCompDlg(QWidget *parent) : QWidget(parent), ui(new Ui::QOrderCompDlg)
{
    ui->setupUi(this);
    compareTable = new QTableWidget(this);
    compareTable->setObjectName(QStringLiteral("compareTable"));
    // No layout: the table lies over the text edit and keeps that place.
    ui->textEdit->resize(size());
    compareTable->setGeometry(ui->textEdit->geometry());
    compareTable->verticalHeader()->hide();
    compareTable->setRowCount(0);
    compareTable->setColumnCount(3);
    compareTable->setColumnWidth(0, 100);
    compareTable->setColumnWidth(1, 200);
    compareTable->setColumnWidth(2, 200);
    compareTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    updateTable();
    onLanguageChange(this, [this] {
        ui->retranslateUi(this);
        setHeaderLabels();
        fillTable();
    });
    setHeaderLabels();
}

void QOrderCompDlg::setHeaderLabels()
{
    compareTable->setHorizontalHeaderLabels({QString(), tr("PC 侧"), tr("FW 侧")});
}

QOrderCompDlg::~QOrderCompDlg()
{
    delete ui;
}

void QOrderCompDlg::updateTable()
{
    int lines = 0;
    for (const stCompareRow &row : g_compareRows)
        lines += int(row.lines.size()) + kBlockExtraLines;
    compareTable->setRowCount(lines);
    // fillTable writes only into items that already exist. Without these items, or after
    // g_compareRows grows without a new updateTable, the missing lines stay blank.
    for (int r = 0; r < lines; ++r)
        for (int c = 0; c < compareTable->columnCount(); ++c)
            compareTable->setItem(r, c, new QTableWidgetItem());
    fillTable();
}

QString QOrderCompDlg::groupText(quint32 group) const
{
    switch (group) {
    case 0: return tr("主程序");
    case 1: return tr("子程序");
    case 2: return tr("中断子程序");
    // Unknown group numbers show an empty cell.
    default: return QString();
    }
}

void QOrderCompDlg::fillTable()
{
    const auto put = [this](int line, int column, const QString &text) {
        if (QTableWidgetItem *item = compareTable->item(line, column))
            item->setText(text);
    };
    int start = 0;
    for (const stCompareRow &row : g_compareRows) {
        put(start, 0, tr("程序类型"));
        put(start, 1, groupText(row.group));
        put(start, 2, groupText(row.group));
        put(start + 1, 0, tr("程序名称(ID)"));
        // The name is followed by its number in parentheses, for example "MAIN(0)", on both sides.
        put(start + 1, 1, row.pcName + tr("(%1)").arg(uint(row.pcNumber)));
        put(start + 1, 2, row.fwName + tr("(%1)").arg(uint(row.fwNumber)));
        put(start + 2, 0, tr("网络 ID"));
        put(start + 2, 1, QString::number(uint(row.pcNetwork)));
        put(start + 2, 2, QString::number(uint(row.fwNetwork)));
        int line = start + kHeaderLines;
        for (const stCompareLine &l : row.lines) {
            put(line, 0, tr("行 ID") + tr("(%1)").arg(uint(l.lineId)));
            // DIFFERENT fills both order columns, PC_ONLY only "PC 侧", and FW_ONLY only "FW 侧".
            // Other states show just the line id.
            if (l.state == COMPARE_DIFFERENT || l.state == COMPARE_PC_ONLY)
                put(line, 1, orderText(l.pcOrder));
            if (l.state == COMPARE_DIFFERENT || l.state == COMPARE_FW_ONLY)
                put(line, 2, orderText(l.fwOrder));
            ++line;
        }
        start = line + 1;
    }
}

QString QOrderCompDlg::orderText(const stOrderItem &order)
{
    // An unknown opcode gives an empty mnemonic, so the text then starts with the two blanks
    // before the first operand.
    QString text = mnemonicFromOpcode(int(order.opcode));
    for (const stGraphIOElemVar &op : order.operands)
        text += QStringLiteral("  ") + operandText(op);
    return text;
}

void QOrderCompDlg::scollBarMov(int value)
{
    compareTable->verticalScrollBar()->setValue(value);
}

void QOrderCompDlg::closeEvent(QCloseEvent *event)
{
    // Listeners hear of the close before the event is accepted.
    emit windowClose();
    event->accept();
}
