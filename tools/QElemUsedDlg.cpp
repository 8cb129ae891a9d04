/*
 * Shows which addresses of one operand type are used, as a grid whose used cells are marked "*".
 * Every radio button, combo box and the refresh button lead to refresh, the one rebuild path. It
 * parses the type and start address, sizes and blanks the grid, gathers uses from the global
 * comment table or by walking the chosen program's networks, rows and cells, and then marks the
 * used cells. The refilling flag keeps the address warning quiet while showEvent refills the
 * program list, whose index change also runs refresh.
 */
#include "tools/QElemUsedDlg.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/OperandUses.h"
#include "ladder/ZelPLCLadder.h"
#include "tools/ElemCommentTable.h"
#include "tools/FindWalk.h"
#include "tools/UsageGrid.h"
#include "ui_QElemUsedDlg.h"

QElemUsedDlg::QElemUsedDlg(QWidget *parent) : QDialog(parent), ui(new Ui_QElemUsedDlg)
{
    ui->setupUi(this);
    setFixedSize(size());
    setDialogBackground(this);
    // The grid is laid over the form's text edit by taking its geometry, and it cannot be edited.
    grid = new QTableWidget(0, 0, this);
    grid->setObjectName(QStringLiteral("usageGrid"));
    grid->setGeometry(ui->textEdit->geometry());
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui->comboBox_2->setFocus();
    // The program list stays disabled until the per-program radio button is checked.
    ui->comboBox->setEnabled(false);
    refilling = false;
    onLanguageChange(this, [this] { ui->retranslateUi(this); });
}

QElemUsedDlg::~QElemUsedDlg()
{
    delete ui;
}

void QElemUsedDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    refilling = true;
    refreshProgramList();
    refilling = false;
    onLanguageChange(this, [this] { ui->retranslateUi(this); });
}

void QElemUsedDlg::on_radioButton_clicked() { refresh(); }
void QElemUsedDlg::on_radioButton_2_clicked() { refresh(); }
void QElemUsedDlg::on_comboBox_currentIndexChanged(int) { refresh(); }
void QElemUsedDlg::on_comboBox_2_currentIndexChanged(int) { refresh(); }
void QElemUsedDlg::on_pushButton_clicked() { refresh(); }

// Both the no-argument and the bool overload of each radio slot are connected by name, so one
// click refreshes and also sets the program list's enabled state.
void QElemUsedDlg::on_radioButton_2_clicked(bool checked)
{
    if (checked)
        ui->comboBox->setEnabled(true);
}

void QElemUsedDlg::on_radioButton_clicked(bool checked)
{
    if (checked)
        ui->comboBox->setEnabled(false);
}

void QElemUsedDlg::on_pushButton_2_clicked()
{
    reject();
}

QString QElemUsedDlg::elemTypeName(int kind)
{
    return usageTypeName(kind);
}

void QElemUsedDlg::refresh()
{
    const QString type = ui->comboBox_2->currentText();
    if (type.isEmpty())
        return;
    const QString startText = ui->lineEdit->text();
    // The grid starts at the start address rounded down to a multiple of ten. Type "D" with start
    // "123" gives fullText "D123" and decadeText "D120", and an empty start gives "D0" for both.
    // fullText is parsed only to reject a bad address.
    QString fullText = type + QLatin1Char('0');
    QString decadeText = fullText;
    if (!startText.isEmpty()) {
        // toInt yields 0 for non-digits, so "abc" gives a decade text of type plus "0" while
        // fullText still fails to parse.
        const int n = startText.toInt();
        fullText = type + startText;
        decadeText = type + QString::number(n - n % 10);
    }
    stGraphIOElemVar full;
    stGraphIOElemVar start;
    if (!findwalk::parseOperand(fullText, &full) || !findwalk::parseOperand(decadeText, &start)) {
        if (!refilling)
            showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                        tr("地址输入错误！"));
        ui->comboBox_2->setFocus();
        return;
    }
    usage.clear();
    // clear drops the items and headers but keeps the row and column counts, and setGridRowCount
    // sets those anew.
    grid->clear();
    const QString typeName = elemTypeName(start.eRegType);
    setGridRowCount(start, typeName);
    fillGrid(start, typeName);
    if (ui->radioButton_2->isChecked())
        collectProgramUses();
    else
        usage = g_elemCommentTable;
    markUsedAddresses(start);
}

void QElemUsedDlg::refreshProgramList()
{
    // The chosen index is restored if it still exists after the refill; otherwise the first
    // program is selected.
    const int kept = ui->comboBox->currentIndex();
    ui->comboBox->clear();
    if (g_mainWindow) {
        for (const QLadderMain *window : std::as_const(g_mainWindow->programWindows))
            ui->comboBox->addItem(window->caption());
    }
    ui->comboBox->setCurrentIndex(kept >= 0 && kept < ui->comboBox->count() ? kept : 0);
}

void QElemUsedDlg::setGridRowCount(const stGraphIOElemVar &start, const QString &)
{
    const UsageGridShape shape = usageGridShape(start.eRegType, start.nAddr);
    grid->setRowCount(shape.rows);
    grid->setColumnCount(shape.columns);
}

void QElemUsedDlg::fillGrid(const stGraphIOElemVar &start, const QString &)
{
    const UsageGridShape shape = usageGridShape(start.eRegType, start.nAddr);
    QStringList columns;
    for (int c = 0; c < shape.columns; ++c)
        columns.append(QString::number(c));
    grid->setHorizontalHeaderLabels(columns);
    grid->setVerticalHeaderLabels(usageRowLabels(shape));
    grid->verticalHeader()->setDefaultSectionSize(20);
    grid->horizontalHeader()->setDefaultSectionSize(40);
    for (int r = 0; r < shape.rows; ++r) {
        for (int c = 0; c < shape.columns; ++c)
            grid->setItem(r, c, new QTableWidgetItem(QString()));
    }
}

void QElemUsedDlg::collectProgramUses()
{
    MainWindow *main = g_mainWindow;
    if (!main)
        return;
    for (QLadderMain *window : std::as_const(main->programWindows)) {
        if (window->caption() != ui->comboBox->currentText())
            continue;
        // A protected program is refused with the main window's warning; nothing is counted.
        if (!main->makeProgramCurrent(window, MainWindow::ProgramShowTab))
            return;
        // Only the first window with the chosen caption is made current. With no match, the
        // current program is counted as it is.
        break;
    }
    const QLadderMain *current = main->currentProgram;
    const ZelPLCLadder *program = current && current->canvas() ? current->canvas()->ladder()
                                                               : nullptr;
    if (!program || findwalk::isProtected(current))
        return;
    const QList<LadNetworkNode *> networks = program->networks();
    for (const LadNetworkNode *network : networks) {
        for (const LineHeadNode *row = network->firstRow; row; row = row->nextRow) {
            for (const GraphIOElemBase *cell = row->firstCell; cell; cell = cell->rightElem) {
                for (const stGraphIOElemVar &op : cell->elemVars) {
                    // An element with an unset operand stops the walk after the warning. Uses
                    // added from earlier cells stay in usage, and refresh still marks them.
                    if (op.eRegType == REG_NONE) {
                        showMessage(this, QMessageBox::Warning, tr("警告"),
                                    tr("元件未设置变量，请先设置变量！"));
                        return;
                    }
                }
                addUsage(cell->elemVars);
            }
        }
    }
}

void QElemUsedDlg::addUsage(const QVector<stGraphIOElemVar> &operands)
{
    addOperandUsesTo(usage, operands);
}

void QElemUsedDlg::markUsedAddresses(const stGraphIOElemVar &start)
{
    const UsageGridShape shape = usageGridShape(start.eRegType, start.nAddr);
    for (const QPoint &cell : usageMarks(usage, start.eRegType, start.nAddr, shape)) {
        // usageMarks gives points with the column in x and the row in y.
        if (QTableWidgetItem *item = grid->item(cell.y(), cell.x()))
            item->setText(QStringLiteral("*"));
    }
}
