// The project tree: its fixed items, program items and instruction palette, the window title,
// and what a press, a right-button menu and a double click do on each item.
//
// Items are told apart by what they are (the item members and lists), not by their texts, so a
// function block or Modbus table named like a fixed item, or a tree in English, dispatches as
// the Chinese tree of the same shape would.

#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>

#include "app/MainWindow.h"
#include "app/QTree.h"
#include "app/TreeCaptions.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/QCODETABLE.h"
#include "settings/ModbusTableList.h"
#include "tools/QElemInit.h"

using namespace TreeCaptions;

namespace {

// A null icon leaves the item without one, as the program and palette row items are made.
QTreeWidgetItem *newItem(QTreeWidgetItem *parent, const QString &text, const char *icon)
{
    auto *item = new QTreeWidgetItem(parent, QStringList(text));
    if (icon)
        item->setIcon(0, QIcon(QString::fromUtf8(icon)));
    return item;
}

} // namespace

// Addresses of the palette category members in category order: buildProjectTree fills entry c from
// paletteCategory(c), and closeProjectData nulls them through the same list, so the order must
// match the category table.
QVector<QTreeWidgetItem **> MainWindow::paletteCategoryMembers()
{
    return {&orderBitLogicItem, &orderCompareItem,   &orderConvertItem,
            &orderLogicItem,    &orderMoveItem,      &orderFloatItem,
            &orderIntegerItem,  &orderTimerItem,     &orderCounterItem,
            &orderProgramControlItem, &orderShiftItem, &orderInterruptItem,
            &orderClockItem,    &orderCommItem,      &orderPulseItem,
            &orderHighSpeedCounterItem, &orderAuxiliaryItem};
}

// Fixed items are built only while projectItem is null, and the palette only while orderRootItem
// is null, so a repeated call keeps the existing tree and just clears the Modbus lists and resets
// the title.
void MainWindow::buildProjectTree()
{
    modbusItems.clear();
    modbusTables.clear();
    if (!projectItem && projectTree) {
        projectItem = new QTreeWidgetItem(QStringList(projectName));
        projectItem->setIcon(0, QIcon(QString::fromUtf8(ProjectItemIcon)));
        projectTree->addTopLevelItem(projectItem);
        // Entry i receives fixed item i, so this order must match the FixedItem values; a
        // caption's parent indexes this same array, so a parent must come earlier than its
        // children to be created already.
        QTreeWidgetItem **members[] = {
            &programsItem,   &mainGroupItem,    &subGroupItem, &intGroupItem,
            &pidGroupItem,   &macroRootItem,    &elemBrowseItem, &elemInitItem,
            &commentTableItem, &useTableItem,   &varTableItem, &modbusRootItem};
        for (int i = 0; i < ModbusRootItem + 1; ++i) {
            const FixedCaption &c = fixedCaption(FixedItem(i));
            QTreeWidgetItem *parent = c.parent == ProjectItem ? projectItem : *members[c.parent];
            *members[i] = newItem(parent, builtCaption(FixedItem(i)), c.icon);
            if (c.expanded)
                (*members[i])->setExpanded(true);
        }
        projectItem->setExpanded(true);
        // The three default programs go under their groups and into programItems, matching the
        // three windows createDefaultPrograms opens.
        const struct { QTreeWidgetItem *group; const char *caption; } defaults[] = {
            {mainGroupItem, "Main(OB0)"}, {subGroupItem, "SBR_0(SBR0)"},
            {intGroupItem, "INTR_0(INTR0)"}};
        for (const auto &d : defaults)
            programItems.append(newItem(d.group, QString::fromLatin1(d.caption), nullptr));
    }
    if (!orderRootItem && projectItem) {
        orderRootItem = newItem(projectItem, builtCaption(OrderRootItem),
                                fixedCaption(OrderRootItem).icon);
        orderRootItem->setExpanded(true);
        const QVector<QTreeWidgetItem **> categories = paletteCategoryMembers();
        // Each category item gets rowCount row items starting at firstRow; for example, firstRow 4
        // with rowCount 3 adds rows 4, 5 and 6.
        for (int c = 0; c < PaletteCategoryCount; ++c) {
            const PaletteCategory &category = paletteCategory(c);
            QTreeWidgetItem *item = newItem(orderRootItem, builtCategoryCaption(c), category.icon);
            *categories[c] = item;
            for (int r = category.firstRow; r < category.firstRow + category.rowCount; ++r)
                newItem(item, builtRowCaption(r), nullptr);
        }
    }
    // A projectPath that already ends in .tvp is shown alone; otherwise the project name is
    // appended to the folder.
    QString title = tr("TORVANE Developer") + QLatin1Char(' ') + projectPath;
    if (!projectPath.endsWith(QLatin1String(".tvp")))
        title += projectName;
    setWindowTitle(title);
}

// Replaces the program items with one item per caption, choosing the group from the two letters
// after the first '('. Example: "SBR_0(SBR0)" splits into "SBR_0" and "SBR0)", letters "SB",
// subroutine group. A caption with no '(' or an unknown prefix shows a warning and returns false,
// leaving the items appended before it in place.
bool MainWindow::rebuildProgramItems(const QVector<QString> &captions)
{
    buildProjectTree();
    // Without a project tree, only an empty caption list counts as success.
    if (!projectItem)
        return captions.isEmpty();
    for (QTreeWidgetItem *group : {mainGroupItem, subGroupItem, intGroupItem})
        qDeleteAll(group->takeChildren());
    programItems.clear();
    for (const QString &caption : captions) {
        const QStringList parts = caption.split(QLatin1Char('('));
        const QString letters = parts.value(1).left(2);
        QTreeWidgetItem *group = nullptr;
        if (parts.size() >= 2) {
            if (letters == QLatin1String("OB"))
                group = mainGroupItem;
            else if (letters == QLatin1String("SB"))
                group = subGroupItem;
            else if (letters == QLatin1String("IN"))
                group = intGroupItem;
            else if (letters == QLatin1String("PI"))
                group = pidGroupItem;
        }
        if (!group) {
            showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                        tr("程序名称错误！无法生成树形目录！"));
            return false;
        }
        programItems.append(newItem(group, caption, nullptr));
    }
    return true;
}

// Runs on a press: it first clears the current cell when a program group or program item is
// pressed, and then opens a menu only for a right press, chosen by which member or list the item
// is.
void MainWindow::SlotItemClicked(QTreeWidgetItem *item, int)
{
    treeClicked = true;
    if (macroTab)
        macroTab->clearFocus();
    if (!item || !projectTree)
        return;
    projectTree->setCurrentItem(item);
    QTreeWidgetItem *parent = item->parent();
    // Top-level items, the project item among them, get no menu.
    if (!parent)
        return;
    const bool programGroup = item == programsItem || parent == programsItem;
    const bool programItem = programItems.contains(item);
    if ((programGroup || programItem) && currentProgram && currentProgram->canvas())
        currentProgram->canvas()->setCurrentElement(nullptr);
    if (parent == macroRootItem)
        projectTree->setFocus();
    const auto *tree = qobject_cast<const QTree *>(projectTree);
    // The buttons the QTree recorded at the press are preferred; QApplication::mouseButtons is the
    // fallback when the tree is not a QTree or recorded nothing.
    const Qt::MouseButtons buttons = tree && tree->pressButtons() != Qt::NoButton
        ? tree->pressButtons() : QApplication::mouseButtons();
    // Only the right button alone opens a menu; a left press, or right with another button held,
    // ends here.
    if (buttons != Qt::RightButton)
        return;
    // The group test comes first, so the programs item and its direct children get the add-program
    // menu before any other branch is tried.
    if (programGroup) {
        showProgramGroupMenu();
    } else if (item == modbusRootItem) {
        showModbusRootMenu();
    } else if (parent == modbusRootItem) {
        addTableDeleMem();
    } else if (item == macroRootItem) {
        showMacroRootMenu();
    } else if (parent == macroRootItem) {
        showMacroItemMenu();
    } else if (programItem) {
        // The pressed caption is kept for the menu's actions, which act on the program it names.
        selectedProgramCaption = item->text(0);
        showProgramItemMenu();
    }
}

void MainWindow::showProgramGroupMenu()
{
    QMenu menu(projectTree);
    connect(menu.addAction(tr("添加中断程序")), &QAction::triggered, this, &MainWindow::newINTproSlot);
    connect(menu.addAction(tr("添加子程序")), &QAction::triggered, this, &MainWindow::newSubproSlot);
    connect(menu.addAction(tr("添加PID程序")), &QAction::triggered, this, &MainWindow::newPIDproSlot);
    popupMenu(&menu, QCursor::pos());
}

void MainWindow::showProgramItemMenu()
{
    QMenu menu(projectTree);
    // Deletion is disabled when the text after the last '(' is "OB0)", as in "Main(OB0)"; every
    // other program can be deleted.
    QAction *remove = menu.addAction(tr("删除程序"));
    connect(remove, &QAction::triggered, this, &MainWindow::delSubLadder);
    // The main program cannot be deleted; its properties can be opened.
    remove->setEnabled(selectedProgramCaption.split(QLatin1Char('(')).constLast()
                       != QLatin1String("OB0)"));
    connect(menu.addAction(tr("属性")), &QAction::triggered, this,
            qOverload<>(&MainWindow::setProperty));
    popupMenu(&menu, QCursor::pos());
}

void MainWindow::showModbusRootMenu()
{
    QMenu menu(projectTree);
    connect(menu.addAction(tr("添加表格")), &QAction::triggered, this, &MainWindow::newModbusTable);
    popupMenu(&menu, QCursor::pos());
}

void MainWindow::showMacroRootMenu()
{
    QMenu menu(projectTree);
    connect(menu.addAction(tr("添加函数功能块")), &QAction::triggered, this, &MainWindow::newMarcoSlot);
    connect(menu.addAction(tr("添加库函数")), &QAction::triggered, this, &MainWindow::newLibSlot);
    QAction *exportOne = menu.addAction(tr("导出当前函数"));
    connect(exportOne, &QAction::triggered, this, &MainWindow::macroExport);
    QAction *exportAll = menu.addAction(tr("导出全部函数"));
    connect(exportAll, &QAction::triggered, this, &MainWindow::macroExportAll);
    connect(menu.addAction(tr("导入")), &QAction::triggered, this, &MainWindow::macroImport);
    // Exporting needs at least one open function-block editor, so both export entries stay
    // disabled without one.
    exportOne->setEnabled(!macroEditors.isEmpty());
    exportAll->setEnabled(!macroEditors.isEmpty());
    popupMenu(&menu, QCursor::pos());
}

void MainWindow::treeItemLDclick(QTreeWidgetItem *item, int)
{
    // Items without a parent, the project item among them, ignore double clicks.
    QTreeWidgetItem *parent = item ? item->parent() : nullptr;
    if (!parent)
        return;
    const QString text = item->text(0);
    if (parent == modbusRootItem) {
        editModbusTable(text);
    } else if (item == commentTableItem) {
        showCommentTable();
    } else if (item == useTableItem) {
        on_actionELemUse_triggered();
    } else if (item == varTableItem) {
        QCODETABLE dialog(this);
        runDialog(&dialog);
    } else if (item == elemInitItem) {
        QElemInit dialog(this);
        runDialog(&dialog);
    } else if (parent == macroRootItem) {
        showMacroBlock(text);
    } else if (parent == mainGroupItem || parent == subGroupItem || parent == intGroupItem
               || parent == pidGroupItem) {
        openProgramByCaption(text);
    } else if (parent == orderCompareItem) {
        insertPaletteInstruction(text.section(QLatin1Char(' '), 0, 0));
    } else {
        // Any other item is taken for an instruction, placed only on a maximised ladder window
        // with a current cell.
        if (!ladderSubWindow || !ladderSubWindow->isMaximized() || !currentProgram
            || !currentProgram->canvas() || !currentProgram->canvas()->currentElement())
            return;
        insertPaletteInstruction(text);
    }
    // After a double click on a palette category, its sibling categories are collapsed so one
    // stays open.
    QTreeWidgetItem *current = projectTree ? projectTree->currentItem() : nullptr;
    if (current && orderRootItem && current->parent() == orderRootItem)
        onlyExpendOne(current);
}

// Acts only on direct children of orderRootItem; any other item, or none, leaves the tree as it
// is.
void MainWindow::onlyExpendOne(QTreeWidgetItem *item)
{
    QTreeWidgetItem *parent = item ? item->parent() : nullptr;
    if (!parent || parent != orderRootItem || !projectTree)
        return;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i) != item)
            projectTree->collapseItem(parent->child(i));
    }
}

// The text becomes a token through paletteToken; a token missing from orderMap, or no current
// canvas, inserts nothing.
void MainWindow::insertPaletteInstruction(const QString &text)
{
    const QString token = paletteToken(text);
    if (!orderMap.contains(token) || !currentProgram || !currentProgram->canvas())
        return;
    currentProgram->canvas()->receivOrder(orderMap.value(token), token);
}
