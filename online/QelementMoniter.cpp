/*
 * Runs the element monitor window. The tables live in g_monitorTables, and the window loads one of
 * them into rows: moniterdata objects whose selectors sit in column 3 of the table widget.
 * saveCurrentTable writes the rows back before another table loads or the window goes. While
 * monitoring is on, the rows' operands are merged into the busy link's monitor list under its
 * lock, and onUpdateList copies the link's values back into the rows and into column 1. Writes and
 * force releases from QWritePLCDlg are queued on that link.
 */
#include "online/QelementMoniter.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QSignalBlocker>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "link/MonitoringLink.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "online/MonitorLinkList.h"
#include "online/MonitorValues.h"
#include "online/QEleMoniterAddEle.h"
#include "online/QWritePLCDlg.h"
#include "online/moniterdata.h"
#include "ui_QelementMoniter.h"

QelementMoniter::QelementMoniter(QWidget *parent) : QWidget(parent), ui(new Ui::QelementMoniter)
{
    ui->setupUi(this);
    ui->gridLayout->setColumnStretch(0, 2);
    ui->gridLayout->setColumnStretch(1, 9);

    // The list starts with at least one table; an empty project gets one named
    // monitorTableName(1).
    if (g_monitorTables.isEmpty())
        g_monitorTables.append(MonitorTable{{}, monitorTableName(1)});
    for (const MonitorTable &table : std::as_const(g_monitorTables))
        addTableItem(table.name);
    tableMenu = new QMenu(this);
    addTableAction = tableMenu->addAction(QString());
    deleteTableAction = tableMenu->addAction(QString());
    deleteAllTablesAction = tableMenu->addAction(QString());
    connect(ui->listWidget, &QListWidget::currentRowChanged, this,
            &QelementMoniter::on_currentrowchanged);
    connect(ui->listWidget, &QWidget::customContextMenuRequested, this,
            &QelementMoniter::show_contextmenu);
    connect(addTableAction, &QAction::triggered, this, &QelementMoniter::listwidgetadditemslot);
    connect(deleteTableAction, &QAction::triggered, this,
            &QelementMoniter::listwidgetdeleteitemslot);
    connect(deleteAllTablesAction, &QAction::triggered, this,
            &QelementMoniter::listwidgetdeleteallslot);
    // currentTable is still -1 here, so this runs the first-load branch of on_currentrowchanged,
    // which loads rows without saving and builds no lines; rebuildTable below builds them.
    ui->listWidget->setCurrentRow(0);

    setDialogBackground(this);

    // Start and Stop are enabled only if a link is already busy when the window is created.
    const bool busy = QSerialPortThread::linkBusy() || QUSBThread::linkBusy();
    ui->StartMoniter->setEnabled(busy);
    ui->StopMoniter->setEnabled(busy);

    editedRow = -1;
    ui->tableWidget->verticalHeader()->hide();
    // The type column follows its choice boxes (fitTypeColumn): their entries change with the
    // element and the language, which the header does not see; the other three share the rest
    // of the table's width, so the whole row shows.
    QHeaderView *head = ui->tableWidget->horizontalHeader();
    for (int c = 0; c < 3; ++c)
        head->setSectionResizeMode(c, QHeaderView::Stretch);
    head->setSectionResizeMode(3, QHeaderView::Interactive);
    // Cells are never edited in place; a double click opens a dialog instead.
    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCloseButtonOnly(this);
    setWindowModality(Qt::NonModal);

    rebuildTable();
    // Monitoring begins only through on_StartMoniter_clicked or setMonitoring, whatever the
    // buttons show.
    monitoring = false;
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("软元件监视"));
        addTableAction->setText(tr("增加表格"));
        deleteTableAction->setText(tr("删除表格"));
        deleteAllTablesAction->setText(tr("删除所有"));
        // Each selector's texts are replaced in place, so it keeps its chosen index. The type
        // column is then refit to the new text widths.
        for (moniterdata *row : std::as_const(rows))
            row->retranslateChoices();
        fitTypeColumn();
    });
}

QelementMoniter::~QelementMoniter()
{
    // Saved before the rows are deleted, because saveCurrentTable reads them.
    saveCurrentTable();
    discardRows();
    delete ui;
}

void QelementMoniter::setLinkThreads(QSerialPortThread *serial, QUSBThread *usb)
{
    // UniqueConnection keeps a repeated call with the same thread from doubling onGetMessage. A
    // null thread is skipped.
    if (serial)
        connect(serial, &QSerialPortThread::message, this, &QelementMoniter::onGetMessage,
                Qt::UniqueConnection);
    if (usb)
        connect(usb, &QUSBThread::message, this, &QelementMoniter::onGetMessage,
                Qt::UniqueConnection);
}

QString QelementMoniter::valueText(const stGraphIOElemVar &var, int displayType)
{
    return ::valueText(var, displayType);
}

void QelementMoniter::warn(const QString &text)
{
    showMessage(this, QMessageBox::Warning, PromptService::productTitle(), text);
}

// ---- rows and table lines ----

void QelementMoniter::addRow(moniterdata *row)
{
    // A null argument appends a fresh default row. Either way the list owns the row, since
    // discardRows deletes every entry.
    rows.append(row ? row : new moniterdata);
}

void QelementMoniter::discardRows()
{
    qDeleteAll(rows);
    rows.clear();
}

void QelementMoniter::loadRows(const QList<MonitorVariable> &records)
{
    // The previous rows, with their selectors, are deleted first; callers rebuild the table lines
    // from the new rows afterwards.
    discardRows();
    for (const MonitorVariable &record : records) {
        auto *row = new moniterdata;
        stGraphIOElemVar var = record.var;
        // A new row holds the default operand, so setVariable refills the selector when the stored
        // operand's class differs. The stored display type is applied after the choices exist.
        row->setVariable(var, 0, false);
        row->setDisplayType(record.displayType);
        rows.append(row);
    }
}

QList<MonitorVariable> QelementMoniter::currentRows() const
{
    QList<MonitorVariable> out;
    for (const moniterdata *row : rows)
        out.append(MonitorVariable{row->var, row->displayType});
    return out;
}

QVector<stGraphIOElemVar> QelementMoniter::rowVariables() const
{
    QVector<stGraphIOElemVar> out;
    for (const moniterdata *row : rows)
        out.append(row->var);
    return out;
}

void QelementMoniter::saveCurrentTable()
{
    // A currentTable of -1 (nothing loaded) or one past the end of the list stores nothing.
    if (currentTable >= 0 && currentTable < g_monitorTables.size())
        g_monitorTables[currentTable].rows = currentRows();
}

void QelementMoniter::fillTableRow(int index)
{
    QTableWidget *table = ui->tableWidget;
    // Fills the table's last line, so callers insert that line at the end before calling. Column 1
    // gets its text later from onUpdateList.
    const int line = table->rowCount() - 1;
    for (int c = 0; c < 3; ++c)
        table->setItem(line, c, new QTableWidgetItem);
    moniterdata *row = rows.at(index);
    if (row->typeBox)
        table->setCellWidget(line, 3, row->typeBox);
    table->item(line, 0)->setText(operandText(row->var));
}

// A table's entry in the list; the narrow list cuts a long name short, its tool tip is whole.
void QelementMoniter::addTableItem(const QString &name)
{
    ui->listWidget->addItem(name);
    ui->listWidget->item(ui->listWidget->count() - 1)->setToolTip(name);
}

void QelementMoniter::fitTypeColumn()
{
    fitColumns(ui->tableWidget, {3});
}

void QelementMoniter::clearTableLines()
{
    // A removed line schedules the deletion of its selector; the selector's row, discarded
    // with the line, deletes it at once, which cancels that.
    ui->tableWidget->setRowCount(0);
}

void QelementMoniter::rebuildTable()
{
    clearTableLines();
    // Lines are inserted in row order, so line i shows rows[i]. The other methods index both lists
    // by this match.
    for (int i = 0; i < rows.size(); ++i) {
        ui->tableWidget->insertRow(i);
        fillTableRow(i);
    }
    if (!rows.isEmpty())
        fitTypeColumn();
}

void QelementMoniter::appendTableRows()
{
    QTableWidget *table = ui->tableWidget;
    const int shown = table->rowCount();
    // Only rows beyond the lines already shown get lines, as after the add dialog.
    for (int i = shown; i < rows.size(); ++i) {
        table->insertRow(i);
        fillTableRow(i);
    }
    if (rows.size() > shown)
        fitTypeColumn();
}

// ---- tables ----

void QelementMoniter::on_currentrowchanged(int row)
{
    if (row > kMaxMonitorTables - 1)
        return;
    // A current table index past the list only resyncs to the list's row; it neither saves nor
    // loads.
    if (currentTable >= g_monitorTables.size()) {
        currentTable = ui->listWidget->currentRow();
        return;
    }
    // A row of -1 (no current item) falls back to the first table.
    if (row < 0)
        row = 0;
    if (row >= g_monitorTables.size())
        return;
    // First load after construction: there is nothing to save yet, and the caller builds the
    // lines.
    if (currentTable < 0) {
        currentTable = row;
        loadRows(g_monitorTables.at(row).rows);
        ui->listWidget->setCurrentRow(row);
        if (QListWidgetItem *item = ui->listWidget->item(row))
            ui->tablename->setText(item->text());
        return;
    }
    // Saved while currentTable still names the outgoing table. Swapping these two steps would
    // store the rows into the incoming one.
    saveCurrentTable();
    currentTable = row;
    loadRows(g_monitorTables.at(row).rows);
    ui->tablename->setText(g_monitorTables.at(row).name);
    rebuildTable();
}

void QelementMoniter::show_contextmenu()
{
    popupMenu(tableMenu, QCursor::pos());
}

void QelementMoniter::listwidgetadditemslot()
{
    // The list holds at most kMaxMonitorTables entries. An empty name from nextMonitorTableName
    // also adds nothing.
    if (ui->listWidget->count() > kMaxMonitorTables - 1)
        return;
    const QString name = nextMonitorTableName(g_monitorTables);
    if (name.isEmpty())
        return;
    g_monitorTables.append(MonitorTable{{}, name});
    addTableItem(name);
    // This emits currentRowChanged, so on_currentrowchanged saves the previous table and loads the
    // empty new one.
    ui->listWidget->setCurrentRow(ui->listWidget->count() - 1);
    markMonitorProjectModified();
}

void QelementMoniter::listwidgetdeleteitemslot()
{
    if (!ui->listWidget->currentItem())
        return;
    // The last table cannot go, so a neighbouring table is always left to load.
    if (ui->listWidget->count() <= 1 || g_monitorTables.size() <= 1) {
        warn(tr("最后一个不可删除!"));
        return;
    }
    const int gone = ui->listWidget->currentRow();
    {
        // The rows shown belong to the table that goes: they are stored nowhere.
        const QSignalBlocker quiet(ui->listWidget);
        delete ui->listWidget->takeItem(gone);
    }
    if (gone >= 0 && gone < g_monitorTables.size())
        g_monitorTables.removeAt(gone);
    // The row the list reports after the removal, clamped to the shortened list. For example, with
    // two tables left, a reported 2 becomes 1 and -1 becomes 0.
    currentTable = qBound(0, ui->listWidget->currentRow(), int(g_monitorTables.size()) - 1);
    {
        const QSignalBlocker quiet(ui->listWidget);
        ui->listWidget->setCurrentRow(currentTable);
    }
    loadRows(g_monitorTables.at(currentTable).rows);
    ui->tablename->setText(g_monitorTables.at(currentTable).name);
    rebuildTable();
    markMonitorProjectModified();
}

void QelementMoniter::listwidgetdeleteallslot()
{
    {
        const QSignalBlocker quiet(ui->listWidget);
        ui->listWidget->clear();
    }
    // Clears the rows and lines before the list is replaced, so nothing is saved into the dropped
    // tables.
    on_DeleteAll_clicked();
    // Every table is replaced by one empty table with the first default name.
    g_monitorTables = {MonitorTable{{}, monitorTableName(1)}};
    {
        const QSignalBlocker quiet(ui->listWidget);
        addTableItem(g_monitorTables.first().name);
        ui->listWidget->setCurrentRow(0);
    }
    ui->tablename->setText(g_monitorTables.first().name);
    currentTable = 0;
    markMonitorProjectModified();
}

void QelementMoniter::on_tablename_editingFinished()
{
    // editingFinished also fires on focus loss without a change; the modified flag filters those.
    // The flag is reset so the next signal does not rename again.
    if (!ui->tablename->isModified())
        return;
    ui->tablename->setModified(false);
    const QString text = ui->tablename->text();
    // An empty name, or no valid current table, changes nothing stored.
    if (text.isEmpty() || currentTable < 0 || currentTable >= g_monitorTables.size())
        return;
    if (QListWidgetItem *item = ui->listWidget->currentItem()) {
        item->setText(text);
        item->setToolTip(text);
    }
    g_monitorTables[currentTable].name = text;
    markMonitorProjectModified();
}

// ---- rows ----

void QelementMoniter::on_AddElement_clicked()
{
    addRow(nullptr);
    // The dialog edits the row just appended and is given the whole row list.
    QEleMoniterAddEle dialog(this, rows.last(), &rows);
    if (runDialog(&dialog) == QDialog::Accepted) {
        // Accepted: lines are added for every row not yet shown, then the values are fetched.
        appendTableRows();
        onUpdateList();
        markMonitorProjectModified();
    } else if (!rows.isEmpty()) {
        // On cancel, the row appended above is deleted, taken as the last one.
        delete rows.takeLast();
    }
}

void QelementMoniter::on_DeleteElement_clicked()
{
    QTableWidget *table = ui->tableWidget;
    const int r = table->currentRow();
    if (r >= 0) {
        table->removeRow(r);
        if (r < rows.size())
            delete rows.takeAt(r);
        table->setCurrentCell(r < table->rowCount() ? r : r - 1, 0);
    }
    // Merges the remaining operands into the link's list. With no link, this also switches
    // monitoring off.
    mergeIntoLinkList(rowVariables());
    markMonitorProjectModified();
}

void QelementMoniter::on_DeleteAll_clicked()
{
    clearTableLines();
    discardRows();
    markMonitorProjectModified();
}

// ---- monitoring ----

void QelementMoniter::on_StartMoniter_clicked()
{
    if (!QSerialPortThread::linkBusy() && !QUSBThread::linkBusy()) {
        warn(tr("监视线程未启动，请先启动监视功能"));
        return;
    }
    // Starting puts the rows' operands into the link's list at once, without waiting for
    // refreshLinkVariables.
    ui->StartMoniter->setEnabled(false);
    ui->StopMoniter->setEnabled(true);
    monitoring = true;
    mergeIntoLinkList(rowVariables());
}

void QelementMoniter::on_StopMoniter_clicked()
{
    // Stopping removes nothing from the link's list; it only ends the updates here.
    monitoring = false;
    ui->StartMoniter->setEnabled(true);
    ui->StopMoniter->setEnabled(false);
}

void QelementMoniter::setMonitoring(bool on)
{
    // Turning on therefore warns, and stays off, when no link is busy.
    if (on)
        on_StartMoniter_clicked();
    else
        on_StopMoniter_clicked();
}

void QelementMoniter::onGetMessage(const QString &text)
{
    // The link threads' texts that leave the monitor running, as they send them.
    static const char *const kept[] = {QT_TRANSLATE_NOOP("QUSBThread", "已连接到PLC！"), "success"};
    // A text matches in any of four forms: the raw bytes read as Latin-1 or UTF-8, or the
    // translation under either thread's context.
    for (const char *source : kept) {
        if (text == QLatin1String(source) || text == QString::fromUtf8(source)
            || text == QCoreApplication::translate("QUSBThread", source)
            || text == QCoreApplication::translate("QSerialPortThread", source))
            return;
    }
    // Any other text from either link thread ends monitoring and re-enables Start.
    on_StopMoniter_clicked();
}

void QelementMoniter::updateIfMonitoring()
{
    // While stopped, the rows keep their last values.
    if (monitoring)
        onUpdateList();
}

void QelementMoniter::refreshLinkVariables()
{
    if (monitoring)
        mergeIntoLinkList(rowVariables());
}

void QelementMoniter::mergeIntoLinkList(const QVector<stGraphIOElemVar> &operands)
{
    LinkSharedState *link = monitoringLink();
    if (!link) {
        // A lost link ends monitoring quietly, because the tick also calls this.
        monitoring = false;
        return;
    }
    // One step under the link's lock, so that values the link stores meanwhile are not lost.
    link->updateMonitorList([&](QVector<stGraphIOElemVar> &list) {
        mergeMonitorOperands(list, operands);
        // linkList gets a copy of the merged list, taken inside the same locked step.
        linkList = list;
    });
}

void QelementMoniter::putIntoLinkList(const stGraphIOElemVar &operand)
{
    LinkSharedState *link = monitoringLink();
    // Unlike mergeIntoLinkList, a missing link warns and leaves monitoring as it is.
    if (!link) {
        warn(tr("监视线程未启动，请先启动监视功能"));
        return;
    }
    link->updateMonitorList([&](QVector<stGraphIOElemVar> &list) {
        putMonitorOperand(list, operand);
        linkList = list;
    });
}

void QelementMoniter::fetchValues()
{
    QVector<stGraphIOElemVar> list;
    // USB is read first when both links are busy. With neither busy, the rows keep their values.
    if (QUSBThread::linkBusy())
        list = QUSBThread::monitorList();
    else if (QSerialPortThread::linkBusy())
        list = QSerialPortThread::monitorList();
    else
        return;
    for (moniterdata *row : std::as_const(rows)) {
        const stGraphIOElemVar *entry = monitoredEntry(list, row->var);
        // Skips operands the link does not list, or that have no value yet.
        if (!entry || entry->vecValue.isEmpty())
            continue;
        stGraphIOElemVar var = row->var;
        var.vecValue = entry->vecValue;
        // Only the value bytes change. Type 0 without reset keeps the display type and the
        // selector.
        row->setVariable(var, 0, false);
    }
}

void QelementMoniter::onUpdateList()
{
    fetchValues();
    QTableWidget *table = ui->tableWidget;
    // Bounded by both counts, so neither list is indexed past its end. A missing value cell is
    // created.
    for (int i = 0; i < table->rowCount() && i < rows.size(); ++i) {
        QTableWidgetItem *item = table->item(i, 1);
        if (!item) {
            item = new QTableWidgetItem;
            table->setItem(i, 1, item);
        }
        item->setText(valueText(rows.at(i)->var, rows.at(i)->displayType));
    }
}

// ---- double click, writes and force releases ----

void QelementMoniter::on_tableWidget_cellDoubleClicked(int row, int column)
{
    // Remembered first, because dataTypeChanged later applies the dialog's type choice to this
    // row.
    editedRow = row;
    // Outside monitoring, or on the operand column, a double click edits the operand instead of
    // writing a value.
    if (!monitoring || column == 0) {
        DoubleClickTable(row, column);
        return;
    }
    if (row < 0 || row >= rows.size()) {
        warn(tr("软元件错误，请重新添加！"));
        return;
    }
    QWritePLCDlg dialog(rows.at(row)->var, this);
    connect(&dialog, &QWritePLCDlg::writeToPLC, this, &QelementMoniter::setValueChanged);
    connect(&dialog, &QWritePLCDlg::dataTypeChange, this, &QelementMoniter::dataTypeChanged);
    connect(&dialog, &QWritePLCDlg::writecancelToPLC, this, &QelementMoniter::cancelforce);
    // If this changes the dialog's selection, dataTypeChange fires: the row's type is applied and,
    // with a link, its operand is put into the link's list.
    dialog.setDataType(rows.at(row)->displayType);
    // Writes are queued from the dialog's signals while it runs. After Close accepts, the values
    // are refreshed once.
    if (runDialog(&dialog) == QDialog::Accepted)
        onUpdateList();
}

void QelementMoniter::DoubleClickTable(int row, int column)
{
    Q_UNUSED(column);
    if (row < 0 || row >= rows.size())
        return;
    QEleMoniterAddEle dialog(this, rows.at(row), &rows);
    dialog.setChangeMode();
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    // Only the operand text is refreshed; the value follows on the next update.
    if (QTableWidgetItem *item = ui->tableWidget->item(row, 0))
        item->setText(operandText(rows.at(row)->var));
    markMonitorProjectModified();
}

void QelementMoniter::setValueChanged(GRAPH_IOELEM_VAR operand)
{
    // Without a link, writes and force releases are dropped silently.
    if (LinkSharedState *link = monitoringLink())
        link->queueWrite(operand);
}

void QelementMoniter::cancelforce(GRAPH_IOELEM_VAR operand)
{
    if (LinkSharedState *link = monitoringLink())
        link->queueCancelForce(operand);
}

void QelementMoniter::dataTypeChanged(int type)
{
    if (editedRow < 0 || editedRow >= rows.size())
        return;
    moniterdata *row = rows.at(editedRow);
    // setDisplayType recomputes the width. putIntoLinkList then puts the operand with that width
    // into the link's list.
    row->setDisplayType(type);
    if (monitoringLink())
        putIntoLinkList(row->var);
}

// ---- close ----

void QelementMoniter::on_Close_clicked()
{
    // Closing stops the updates and stores the rows; the rows stay until the window is destroyed.
    monitoring = false;
    ui->StartMoniter->setEnabled(true);
    saveCurrentTable();
}

void QelementMoniter::closeEvent(QCloseEvent *event)
{
    on_Close_clicked();
    // The close always goes ahead.
    event->accept();
}
