// The Modbus master tables in the project tree: items, their menu, the row editor, the name
// and comment, deletion with the MBUS boxes that point at tables by position, and new tables.

#include <QCursor>
#include <QMenu>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "settings/ModbusTableList.h"
#include "settings/QModbusTableAddDlg.h"
#include "settings/QModbusTableEditDlg.h"

namespace {

// Element code of MBUS boxes, as collectElemsByCode matches it.
constexpr int kMbusCode = 10400;

void repaintCurrentCanvas(const MainWindow *window)
{
    if (window->currentProgram && window->currentProgram->canvas())
        window->currentProgram->canvas()->update();
}

QString currentTreeText(const QTreeWidget *tree)
{
    const QTreeWidgetItem *item = tree ? tree->currentItem() : nullptr;
    return item ? item->text(0) : QString();
}

} // namespace

// Items are appended in table order, so item i names table i.
void MainWindow::addModbusTableItems()
{
    if (!modbusRootItem)
        return;
    for (const ModbusTable &table : std::as_const(modbusTables)) {
        auto *item = new QTreeWidgetItem(QStringList(table.name));
        modbusRootItem->addChild(item);
        modbusItems.append(item);
    }
}

void MainWindow::addTableDeleMem()
{
    QMenu menu(projectTree);
    connect(menu.addAction(tr("删除表格")), &QAction::triggered, this,
            &MainWindow::deletModbusTalbe);
    connect(menu.addAction(tr("表格属性")), &QAction::triggered, this,
            &MainWindow::TablePorperty);
    popupMenu(&menu, QCursor::pos());
}

// Every table with this name gets the editor. The dialog's inner scope ends it before the project
// is marked unsaved, which happens even when the dialog is cancelled.
void MainWindow::editModbusTable(const QString &name)
{
    for (int i = 0; i < modbusTables.size(); ++i) {
        if (modbusTables.at(i).name != name)
            continue;
        {
            // The editor works on the stored table; host commands wait while it is open.
            QModbusTableEditDlg dialog(&modbusTables[i], this);
            runDialog(&dialog);
        }
        setProjectSaved(false);
    }
}

// The dialog edits the stored table in place. After an accepted dialog, the first tree item still
// showing the old name takes the table's new name.
void MainWindow::TablePorperty()
{
    const QString oldName = currentTreeText(projectTree);
    for (int i = 0; i < modbusTables.size(); ++i) {
        if (modbusTables.at(i).name != oldName)
            continue;
        QModbusTableAddDlg dialog(&modbusTables[i], this);
        if (runDialog(&dialog) != QDialog::Accepted)
            continue;
        repaintCurrentCanvas(this);
        for (QTreeWidgetItem *item : std::as_const(modbusItems)) {
            if (item->text(0) == oldName) {
                item->setText(0, modbusTables.at(i).name);
                break;
            }
        }
        setProjectSaved(false);
    }
}

// Only the first table with the selected name goes, and its zero-based position i is what the MBUS
// boxes are renumbered by. The first tree item with that name is then removed too.
void MainWindow::deletModbusTalbe()
{
    if (showMessage(this, QMessageBox::Warning, tr("警告"), tr("您确定删除该表格？"),
                    QMessageBox::Yes | QMessageBox::Cancel)
        != QMessageBox::Yes)
        return;
    const QString name = currentTreeText(projectTree);
    for (int i = 0; i < modbusTables.size(); ++i) {
        if (modbusTables.at(i).name == name) {
            modbusTables.removeAt(i);
            renumberMbusRefs(name, i);
            break;
        }
    }
    for (int i = 0; i < modbusItems.size(); ++i) {
        QTreeWidgetItem *item = modbusItems.at(i);
        if (item->text(0) == name) {
            modbusItems.removeAt(i);
            if (item->parent())
                item->parent()->removeChild(item);
            delete item;
            break;
        }
    }
    setProjectSaved(false);
}

// Operand 1 of an MBUS box holds a zero-based table position. Positions above k move down one, and
// k itself becomes -1. Example: deleting table 1 of 3 turns 2 into 1, 1 into -1, and leaves 0 as
// it is.
void MainWindow::renumberMbusRefs(const QString &name, int k)
{
    Q_UNUSED(name)
    const QVector<GraphIOElemBase *> boxes = collectElemsByCode(kMbusCode);
    for (GraphIOElemBase *box : boxes) {
        QVector<stGraphIOElemVar> operands = box->operands();
        if (operands.size() < 2)
            continue;
        qint32 &table = operands[1].nAddr;
        if (table > k)
            --table;
        else if (table == k)
            table = -1;
        else
            continue;
        box->setOperands(operands);
    }
    repaintCurrentCanvas(this);
}

void MainWindow::refreshMbusElems()
{
    repaintCurrentCanvas(this);
}

void MainWindow::newModbusTable()
{
    // The limit is checked before the dialog, so a full list never opens it.
    if (modbusTables.size() >= ModbusTable::kMaxTables) {
        // The project file counts the tables in one byte.
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    tr("表格个数已达上限！"));
        return;
    }
    ModbusTable table;
    {
        QModbusTableAddDlg dialog(&table, this);
        if (runDialog(&dialog) != QDialog::Accepted)
            return;
    }
    // Appended only after the add dialog is accepted; a cancelled table is never stored.
    modbusTables.append(table);
    if (modbusRootItem) {
        auto *item = new QTreeWidgetItem(QStringList(modbusTables.constLast().name));
        modbusRootItem->addChild(item);
        modbusItems.append(item);
    }
    {
        // The row editor works on the stored element, not the local `table`, so its edits stay in
        // the list.
        QModbusTableEditDlg dialog(&modbusTables.last(), this);
        runDialog(&dialog);
    }
    setProjectSaved(false);
}
