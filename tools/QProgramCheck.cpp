/*
 * Finds operands that are written by more than one coil and lists every place they are written.
 * The execute button clears the shared g_coilUseList and then walks the networks of the chosen
 * programs through checkProgram and collectCoils. Those group the last cell of each row by its
 * first operand, using a hash index into the list. showResults then writes one table row per use
 * of every operand that has two or more uses. Double-clicking a row finds that use again by
 * program caption and line, makes its program current and selects the cell. QParameterCheck is a
 * plain dialog that only accepts or rejects.
 */
#include "tools/QProgramCheck.h"

#include <QHash>
#include <QHeaderView>
#include <QTabWidget>

#include "app/LanguageFollower.h"
#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OperandText.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/FindWalk.h"
#include "ui_QParameterCheck.h"
#include "ui_QProgramCheck.h"

// One record per distinct operand; its lines, programs and elements lists run in parallel, and the
// same index in each describes one use.
QVector<CoilUseRecord> g_coilUseList;

namespace {

// Position of each operand's entry in g_coilUseList, so a large project is checked in one
// pass; it is rebuilt whenever it no longer matches the list.
QHash<quint64, int> &coilIndex()
{
    static QHash<quint64, int> index;
    return index;
}

quint64 operandKey(const stGraphIOElemVar &op)
{
    // The register type goes in the high 32 bits and the address in the low 32, so each type and
    // address pair gets its own key.
    return (quint64(quint32(op.eRegType)) << 32) | quint32(op.nAddr);
}

void syncIndex()
{
    QHash<quint64, int> &index = coilIndex();
    // The index is rebuilt only when its size differs from the list, for example after the list
    // was cleared elsewhere.
    if (index.size() == g_coilUseList.size())
        return;
    index.clear();
    for (int i = 0; i < g_coilUseList.size(); ++i)
        index.insert(operandKey(g_coilUseList.at(i).operand), i);
}

} // namespace

QProgramCheck::QProgramCheck(QWidget *parent) : QDialog(parent), ui(new Ui_QProgramCheck)
{
    ui->setupUi(this);
    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only bDoubleLoop is checked by the execute handler; these four options stay disabled.
    for (QWidget *w : {static_cast<QWidget *>(ui->bOrderCheck), static_cast<QWidget *>(ui->bLadderChartCheck),
                       static_cast<QWidget *>(ui->bElementCheck),
                       static_cast<QWidget *>(ui->bconsistencyCheck)})
        w->setEnabled(false);
    setFixedSize(size());
    ui->tableWidget->setColumnWidth(2, 200);
    onLanguageChange(this, [this] { ui->retranslateUi(this); });
}

QProgramCheck::~QProgramCheck()
{
    delete ui;
}

bool QProgramCheck::isCoil(const GraphIOElemBase *cell)
{
    // A coil must have at least one operand, since collectCoils reads the first one.
    return cell && (cell->code() == 9651 || cell->code() == 9652) && !cell->elemVars.isEmpty();
}

void QProgramCheck::clearCoilUses()
{
    g_coilUseList.clear();
    coilIndex().clear();
}

void QProgramCheck::collectCoils(const QList<LadNetworkNode *> &networks, const QString &caption)
{
    syncIndex();
    QHash<quint64, int> &index = coilIndex();
    // Rows are numbered from 0 across all networks of a program, and this number is what the table
    // shows and what double-click matches on.
    qint32 line = 0;
    for (const LadNetworkNode *network : networks) {
        for (const LineHeadNode *row = network ? network->firstRow : nullptr; row;
             row = row->nextRow, ++line) {
            // Only the last cell of a row can count as a coil.
            GraphIOElemBase *cell = row->lastCell;
            if (!isCoil(cell))
                continue;
            const stGraphIOElemVar &op = cell->elemVars.constFirst();
            const quint64 key = operandKey(op);
            auto found = index.constFind(key);
            if (found == index.constEnd()) {
                // A new operand is indexed at the position its record is appended to.
                index.insert(key, g_coilUseList.size());
                g_coilUseList.append(CoilUseRecord{op, {line}, {caption}, {cell}});
                continue;
            }
            CoilUseRecord &entry = g_coilUseList[found.value()];
            entry.lines.append(line);
            entry.programs.append(caption);
            entry.elements.append(cell);
        }
    }
}

void QProgramCheck::checkProgram(const QList<LadNetworkNode *> &networks, int programIndex)
{
    const QLadderMain *window = g_mainWindow ? g_mainWindow->programWindows.value(programIndex)
                                             : nullptr;
    collectCoils(networks, window ? window->caption() : QString());
}

void QProgramCheck::showResults()
{
    QTableWidget *table = ui->tableWidget;
    table->setRowCount(0);
    for (const CoilUseRecord &entry : std::as_const(g_coilUseList)) {
        // Operands written only once are skipped; every use of the rest gets its own table row
        // with the same reason.
        if (entry.elements.size() < 2)
            continue;
        const QString reason = QLatin1Char('(') + operandText(entry.operand) + QLatin1Char(')')
                             + tr("    多输出线圈错误！");
        for (int k = 0; k < entry.elements.size(); ++k) {
            const int row = table->rowCount();
            table->insertRow(row);
            table->setItem(row, 0, new QTableWidgetItem(entry.programs.at(k)));
            table->setItem(row, 1, new QTableWidgetItem(QString::number(entry.lines.at(k))));
            table->setItem(row, 2, new QTableWidgetItem(reason));
        }
    }
}

void QProgramCheck::warn(const QString &text)
{
    showMessage(this, QMessageBox::Warning, PromptService::productTitle(), text);
}

void QProgramCheck::on_m_executeBtn_clicked()
{
    if (!ui->bDoubleLoop->isChecked()) {
        warn(tr("未选中检查项目！"));
        return;
    }
    clearCoilUses();
    MainWindow *main = g_mainWindow;
    if (!main)
        return;
    const auto networksOf = [](const QLadderMain *w) {
        return w && w->canvas() && w->canvas()->ladder() ? w->canvas()->ladder()->networks()
                                                         : QList<LadNetworkNode *>();
    };
    // With neither program option checked nothing is collected and the table ends up empty.
    if (ui->bAllProgram->isChecked()) {
        for (int i = 0; i < main->programWindows.size(); ++i)
            checkProgram(networksOf(main->programWindows.at(i)), i);
    } else if (ui->bCurrentProgram->isChecked()) {
        // The tab index is used directly as the position in programWindows.
        const int index = main->programTab ? main->programTab->currentIndex() : -1;
        if (index < 0 || index >= main->programWindows.size()) {
            warn(tr("程序索引有错！"));
            return;
        }
        checkProgram(networksOf(main->programWindows.at(index)), index);
    }
    showResults();
}

void QProgramCheck::on_m_closeBtn_clicked()
{
    accept();
}

void QProgramCheck::on_tableWidget_cellDoubleClicked(int row, int)
{
    const QTableWidgetItem *captionItem = ui->tableWidget->item(row, 0);
    const QTableWidgetItem *lineItem = ui->tableWidget->item(row, 1);
    MainWindow *main = g_mainWindow;
    if (!captionItem || !lineItem || !main)
        return;
    const QString caption = captionItem->text();
    const qint32 line = lineItem->text().toInt();
    for (const CoilUseRecord &entry : std::as_const(g_coilUseList)) {
        for (int k = 0; k < entry.elements.size(); ++k) {
            if (entry.programs.at(k) != caption || entry.lines.at(k) != line)
                continue;
            QLadderMain *window = findwalk::windowOfCaption(caption);
            if (!window)
                continue;
            // A protected program gets the protection warning and shows nothing.
            if (!main->makeProgramCurrent(window, MainWindow::ProgramShowTab))
                return;
            GraphIOElemBase *cell = entry.elements.at(k);
            window->canvas()->setCurrentElement(cell);
            window->scrollPosition(QPoint(cell->posX, cell->posY));
            window->canvas()->update();
        }
    }
}

QParameterCheck::QParameterCheck(QWidget *parent) : QDialog(parent), ui(new Ui_QParameterCheck)
{
    ui->setupUi(this);
    onLanguageChange(this, [this] { ui->retranslateUi(this); });
}

QParameterCheck::~QParameterCheck()
{
    delete ui;
}

void QParameterCheck::on_m_okBtn_clicked()
{
    accept();
}

void QParameterCheck::on_m_cancelBtn_clicked()
{
    reject();
}
