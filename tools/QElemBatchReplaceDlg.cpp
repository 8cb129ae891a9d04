/*
 * Runs the batch element replace: a ten-row table of old element, new element and point count,
 * applied row after row by the current canvas's batchReplace. Execute first shows the chosen
 * program, or the first unprotected one. For each filled row it then checks both operands, points
 * the canvas at the first cell of network 0 and raises findState.replaceAllRunning for the call.
 * The dialog's text fields and programOnly carry the row in work and the scope. A refused operand
 * or a failed replace selects that row and ends the run.
 */
#include "tools/QElemBatchReplaceDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/FindWalk.h"

using namespace findwalk;

namespace {
// The table's row count and the number of rows each run goes through.
constexpr int kReplaceRows = 10;
} // namespace

void Ui_QElemBatchReplaceDlg::setupUi(QDialog *form)
{
    if (form->objectName().isEmpty())
        form->setObjectName(QStringLiteral("QElemBatchReplaceDlg"));
    form->resize(477, 322);
    textEdit = new QTextEdit(form);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setGeometry(10, 10, 457, 240);
    checkBox = new QCheckBox(form);
    checkBox->setObjectName(QStringLiteral("checkBox"));
    checkBox->setGeometry(10, 258, 150, 20);
    comboBox = new QComboBox(form);
    comboBox->setObjectName(QStringLiteral("comboBox"));
    comboBox->setGeometry(10, 288, 200, 24);
    pushButton = new QPushButton(form);
    pushButton->setObjectName(QStringLiteral("pushButton"));
    pushButton->setGeometry(300, 286, 75, 26);
    pushButton->setDefault(true);
    pushButton_2 = new QPushButton(form);
    pushButton_2->setObjectName(QStringLiteral("pushButton_2"));
    pushButton_2->setGeometry(390, 286, 75, 26);
    retranslateUi(form);
    // connectSlotsByName hooks up the on_<object>_<signal> slots by these object names, so
    // renaming an object silently unhooks its slot.
    QMetaObject::connectSlotsByName(form);
}

void Ui_QElemBatchReplaceDlg::retranslateUi(QDialog *form)
{
    form->setWindowTitle(QElemBatchReplaceDlg::tr("软元件批量替换"));
    checkBox->setText(QElemBatchReplaceDlg::tr("指定对象程序"));
    pushButton->setText(QElemBatchReplaceDlg::tr("执行"));
    pushButton_2->setText(QElemBatchReplaceDlg::tr("关闭"));
}

QElemBatchReplaceDlg::QElemBatchReplaceDlg(QWidget *parent)
    : QDialog(parent), ui(new Ui_QElemBatchReplaceDlg)
{
    ui->setupUi(this);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setFixedSize(size());
    setDialogBackground(this);
    ui->comboBox->setEnabled(false);
    // The table takes the text edit's place and size, covering it.
    table = new QTableWidget(kReplaceRows, 3, this);
    table->setObjectName(QStringLiteral("table"));
    table->setGeometry(ui->textEdit->geometry());
    table->setColumnWidth(0, 100);
    table->setColumnWidth(1, 100);
    table->setColumnWidth(2, 60);
    for (int r = 0; r < kReplaceRows; ++r)
        table->setRowHeight(r, 20);
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        table->setHorizontalHeaderLabels({tr("旧软元件"), tr("新软元件"), tr("点数")});
    });
}

QElemBatchReplaceDlg::~QElemBatchReplaceDlg()
{
    delete ui;
}

void QElemBatchReplaceDlg::fillProgramList()
{
    ui->comboBox->clear();
    if (!g_mainWindow)
        return;
    // Captions go in programWindows order; windowOfCaption later looks the chosen caption up
    // again.
    for (const QLadderMain *w : std::as_const(g_mainWindow->programWindows))
        ui->comboBox->addItem(w->caption());
}

void QElemBatchReplaceDlg::on_checkBox_clicked(bool on)
{
    ui->comboBox->setEnabled(on);
    programOnly = on;
}

namespace {

void warnProtected(QWidget *parent, QLadderMain *window)
{
    window->hide();
    showMessage(parent, QMessageBox::Warning, PromptService::productTitle(),
                QElemBatchReplaceDlg::tr("该程序有密码保护，请先到程序属性页面解锁之后再操作！"));
}

} // namespace

void QElemBatchReplaceDlg::on_comboBox_currentTextChanged(const QString &text)
{
    // Picking a program shows it only while the checkbox limits the run to one program. A
    // protected one is hidden and warned about instead.
    if (!ui->checkBox->isChecked())
        return;
    QLadderMain *window = windowOfCaption(text);
    if (!window)
        return;
    if (isProtected(window)) {
        warnProtected(this, window);
        return;
    }
    showWindow(window);
    window->canvas()->update();
}

QString QElemBatchReplaceDlg::cellText(int row, int column) const
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

void QElemBatchReplaceDlg::refuseRow(int row, const QString &text)
{
    table->selectRow(row);
    showMessage(this, QMessageBox::Warning, tr("提示"), text);
}

void QElemBatchReplaceDlg::on_pushButton_clicked()
{
    if (!g_mainWindow || !g_mainWindow->currentProgram)
        return;
    // Taken before any program is switched, so it names the program that was shown when Execute
    // was pressed.
    startProgramTitle = shownCaption();
    if (ui->checkBox->isChecked()) {
        // A caption found in no window switches nothing, and the run then works on the current
        // program.
        if (QLadderMain *window = windowOfCaption(ui->comboBox->currentText())) {
            if (isProtected(window)) {
                warnProtected(this, window);
                return;
            }
            showWindow(window);
            window->canvas()->update();
        }
    } else if (QLadderMain *first = firstWindow()) {
        showWindow(first);
    }
    for (int r = 0; r < kReplaceRows; ++r) {
        oldElemText = cellText(r, 0).toUpper().trimmed();
        newElemText = cellText(r, 1).toUpper().trimmed();
        // A row with both names empty is skipped; one with a single empty name goes on to the
        // operand checks.
        if (oldElemText.isEmpty() && newElemText.isEmpty())
            continue;
        pointsText = cellText(r, 2);
        bool ok = false;
        const int points = pointsText.toInt(&ok);
        // A point count that is not a positive whole number becomes 1: "0", "-3" and "abc" all
        // give "1".
        if (!ok || points < 1)
            pointsText = QStringLiteral("1");
        // The parsed record is discarded. Both checks only decide whether the row may run, and the
        // new element is checked first.
        stGraphIOElemVar scratch;
        if (!parseOperand(newElemText, &scratch)) {
            refuseRow(r, tr("新元件设置错误"));
            return;
        }
        if (!parseOperand(oldElemText, &scratch)) {
            refuseRow(r, tr("旧元件设置错误"));
            return;
        }
        // Without a chosen program, each row starts again from the first unprotected program.
        if (!ui->checkBox->isChecked()) {
            if (QLadderMain *first = firstWindow())
                showWindow(first);
        }
        QPaintrArea *canvas = currentCanvas();
        const LadNetworkNode *net = networkOf(g_mainWindow->currentProgram, 0);
        // A current program with no network, row or cell ends the whole run, including the rows
        // after this one.
        if (!canvas || !net || !net->firstRow || !net->firstRow->firstCell)
            return;
        canvas->searchRow = net->firstRow;
        canvas->searchElement = net->firstRow->firstCell;
        canvas->walkFirstNetwork = 0;
        // The walk covers networks 0 to count-1; five networks give the range 0 to 4.
        canvas->walkLastNetwork = quint32(networkCount(g_mainWindow->currentProgram) - 1);
        // The flag is up only for the batchReplace call and is lowered whatever it returns.
        g_mainWindow->findState.replaceAllRunning = true;
        const bool done = canvas->batchReplace();
        g_mainWindow->findState.replaceAllRunning = false;
        // A false result selects the row and stops before the later rows.
        if (!done) {
            table->selectRow(r);
            return;
        }
    }
}

void QElemBatchReplaceDlg::on_pushButton_2_clicked()
{
    // The dialog is only hidden, because the main window keeps this instance and its table for the
    // next command.
    hide();
}
