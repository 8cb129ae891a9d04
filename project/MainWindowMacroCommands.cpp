// The function blocks of the project as the tree and the editor window show them: naming and
// adding blocks (new, library, import, read with a project), the one editor window with a tab
// per block, the view actions, renaming and removing. The tree items, the records, the editors
// and the tabs always hold the blocks in one order: position i is the block CALLM calls as i + 1.

#include "app/MainWindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabWidget>
#include <QTreeWidget>

#include "common/Clock.h"
#include "common/PromptService.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/HighlighterSyntax.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "funcblocks/QLibFunDlg.h"
#include "funcblocks/QMacroEdit.h"
#include "funcblocks/QMacroRename.h"
#include "project/TvcFile.h"

namespace {

// Editing checks the edit and compile actions and unchecks ladder; the two order actions are
// always unchecked.
void setViewChecks(MainWindow *main, bool editing)
{
    main->ladderAction->setChecked(!editing);
    main->orderAction->setChecked(false);
    main->orderCompAction->setChecked(false);
    main->action_edit->setChecked(editing);
    main->action_complie->setChecked(editing);
}

// The editor window maximized with the compile dock, and no editor holding the focus.
void showEditorWindow(MainWindow *main)
{
    if (main->macroSubWindow)
        main->macroSubWindow->showMaximized();
    if (main->macroEditWindow)
        main->macroEditWindow->clearFocus();
    if (main->macroTab)
        main->macroTab->clearFocus();
    setViewChecks(main, true);
    main->compileDock->show();
}

void enableBlockActions(MainWindow *main, bool enabled)
{
    for (QAction *action : {main->action_edit, main->action_complie}) {
        action->setEnabled(enabled);
        action->setChecked(enabled);
    }
}

} // namespace

// Names the item Fun<n> with the lowest n from macroCounter upward that no item uses, and leaves
// the counter one past it. The counter restarts at 0 when the root has no children. Example: with
// Fun0 and Fun2 present and the counter at 1, Fun1 is added and the counter becomes 2; the next
// call skips the taken 2 and adds Fun3, leaving the counter at 4.
void MainWindow::addMacroTreeItem()
{
    if (!macroRootItem)
        return;
    if (macroRootItem->childCount() == 0)
        macroCounter = 0;
    auto taken = [this](int n) {
        const QString name = QStringLiteral("Fun") + QString::number(n);
        for (const QTreeWidgetItem *item : std::as_const(macroItems)) {
            if (item->text(0) == name)
                return true;
        }
        return false;
    };
    while (taken(macroCounter))
        ++macroCounter;
    auto *item = new QTreeWidgetItem(QStringList(QStringLiteral("Fun")
                                                 + QString::number(macroCounter)));
    macroRootItem->addChild(item);
    macroItems.append(item);
    ++macroCounter;
}

void MainWindow::newMarcoSlot()
{
    addMacroTreeItem();
    openMacroEditWindow();
    const QString time = QLocale::system().toString(Clock::current().now(),
                                                    QStringLiteral("yyyy-MM-dd hh:mm:ss ddd"));
    // macroCounter - 1 is the number addMacroTreeItem just used, so the code matches the new tree
    // item's name.
    const QString number = QString::number(macroCounter - 1);
    const QString name = QStringLiteral("Fun") + number;
    // %1 is the time and %2 the name; the function's own name is appended after tr, so the
    // translated template never carries it.
    const QString code =
        tr("/***************************** \n FunctionName:%2 \n Version: \n Author: \n time:%1 \n"
           "*****************************/ \nvoid Fun")
            .arg(time, name)
        + number + QStringLiteral("(WORD W, BIT B)\n{\n\n}");
    // Records are fewer than items here, so this also appends the new block's record with this
    // code.
    addMacroCodeTab(code);
    if (macroSubWindow)
        macroSubWindow->showMaximized();
    setProjectSaved(false);
    if (macroEditWindow)
        macroEditWindow->clearFocus();
    if (macroTab)
        macroTab->clearFocus();
    enableBlockActions(this, true);
    compileDock->show();
}

// One tree item and tab per record, in record order. A library record sets the pending flag that
// addMacroCodeTab reads and clears, so only that block's editor is read-only. Records already
// number at least the items, so no record is appended twice.
void MainWindow::addMacroItems()
{
    openMacroEditWindow();
    for (const FunctionBlockRecord &block : std::as_const(g_functionBlocks)) {
        if (block.isLibrary == 1)
            g_libraryBlockPending = true;
        auto *item = new QTreeWidgetItem(QStringList(block.name));
        if (macroRootItem)
            macroRootItem->addChild(item);
        macroItems.append(item);
        addMacroCodeTab(block.source);
    }
}

// Files are taken in the chosen order. The first unreadable file, the first that fails to decode,
// or the first whose name an existing record already has ends the import. Files handled before it
// stay imported.
void MainWindow::macroImport()
{
    const QStringList files = PromptService::current()->openFileNames(
        this, tr("打开文件"), QCoreApplication::applicationDirPath() + QStringLiteral("/template"),
        QStringLiteral("*.tvc"));
    for (const QString &chosen : files) {
        const QString path = QDir::toNativeSeparators(chosen);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            showMessage(nullptr, QMessageBox::Warning, tr("读取文件"),
                        tr("无法读取文件%1:\n%2.").arg(path, file.errorString()));
            return;
        }
        TvcFile::Block block;
        if (!TvcFile::decode(file.readAll(), &block)) {
            showMessage(this, QMessageBox::Warning, tr("工程"), tr("此文件不是本软件导出文件."));
            return;
        }
        if (!macroEditWindow)
            openMacroEditWindow();
        // Checked against the records, so a file named like a block imported earlier in this same
        // call is refused too.
        for (const FunctionBlockRecord &record : std::as_const(g_functionBlocks)) {
            if (record.name == block.name) {
                showMessage(this, QMessageBox::Warning, tr("警告"),
                            tr("与“%1”函数重名,无法导入!").arg(block.name));
                return;
            }
        }
        auto *item = new QTreeWidgetItem(QStringList(block.name));
        if (macroRootItem)
            macroRootItem->addChild(item);
        macroItems.append(item);
        // Keeps the counter moving on, as addMacroTreeItem does for a new item.
        ++macroCounter;
        addMacroCodeTab(block.source);
    }
}

// The dialog does the adding; only an accepted dialog brings the editor window up.
void MainWindow::newLibSlot()
{
    QLibFunDlg dialog(this);
    if (runDialog(&dialog) != QDialog::Accepted)
        return;
    showEditorWindow(this);
}

// A closed editor window is reopened with one editor per record in order, library records
// read-only. The tab at the named item's position is then selected, since tabs and items share one
// order.
void MainWindow::showMacroBlock(const QString &name)
{
    if (!macroEditWindow) {
        openMacroEditWindow();
        for (int i = 0; i < g_functionBlocks.size(); ++i) {
            if (g_functionBlocks.at(i).isLibrary == 1)
                g_libraryBlockPending = true;
            openMacroCodeTab(g_functionBlocks.at(i).source, i);
        }
    }
    for (int i = 0; i < macroItems.size(); ++i) {
        if (macroItems.at(i)->text(0) == name) {
            if (macroTab && i < macroTab->count())
                macroTab->setCurrentIndex(i);
            break;
        }
    }
    showEditorWindow(this);
}

void MainWindow::on_action_edit_triggered(bool checked)
{
    if (!macroSubWindow)
        return;
    if (checked) {
        macroSubWindow->showMaximized();
        compileDock->show();
        setViewChecks(this, true);
        return;
    }
    macroSubWindow->hide();
    showLadderWindow(true);
    compileDock->hide();
    setViewChecks(this, false);
}

void MainWindow::on_action_complie_triggered(bool checked)
{
    if (!macroSubWindow || !compileDock)
        return;
    if (!checked) {
        compileDock->hide();
        return;
    }
    compileDock->show();
    macroSubWindow->showMaximized();
    setViewChecks(this, true);
}

void MainWindow::showMacroItemMenu()
{
    QMenu menu(projectTree);
    connect(menu.addAction(tr("修改函数名称")), &QAction::triggered, this,
            &MainWindow::renameMarcoSlot);
    connect(menu.addAction(tr("删除函数功能块")), &QAction::triggered, this,
            &MainWindow::removeMarcoSlot);
    popupMenu(&menu, QCursor::pos());
}

// The position is the item's index among the function-block root's children, -1 when it is not one
// of them. The project is marked unsaved and every editor uncompiled whatever the dialog returns.
void MainWindow::renameMarcoSlot()
{
    QTreeWidgetItem *item = projectTree ? projectTree->currentItem() : nullptr;
    const int position = item && macroRootItem ? macroRootItem->indexOfChild(item) : -1;
    if (position >= 0 && position < g_functionBlocks.size()
        && g_functionBlocks.at(position).isLibrary == 1) {
        showMessage(this, QMessageBox::Warning, tr("警告"), tr("库函数名称不可修改"));
        return;
    }
    QMacroRename dialog(this);
    runDialog(&dialog);
    setProjectSaved(false);
    setMacrosCompiled(false);
}

// Once no block is left, the editor window and dock are hidden, the ladder is shown, and the two
// block actions are unchecked and disabled.
void MainWindow::removeMarcoSlot()
{
    QTreeWidgetItem *item = projectTree ? projectTree->currentItem() : nullptr;
    if (item)
        removeMacroBlock(item->text(0));
    setProjectSaved(false);
    if (macroItems.isEmpty()) {
        if (macroSubWindow)
            macroSubWindow->hide();
        compileDock->hide();
        showLadderWindow(true);
        for (QAction *action : {action_edit, action_complie}) {
            action->setChecked(false);
            action->setEnabled(false);
        }
    }
    setMacrosCompiled(false);
}

// Only the first item with this name is removed. CALLM boxes are renumbered first with i + 1, the
// number CALLM uses for position i. Tree item, tab, editor and record then go at the same
// position.
void MainWindow::removeMacroBlock(const QString &name)
{
    for (int i = 0; i < macroItems.size(); ++i) {
        QTreeWidgetItem *item = macroItems.at(i);
        if (item->text(0) != name)
            continue;
        renumberCallmRefs(QString(), name, i + 1);
        if (item->parent())
            item->parent()->removeChild(item);
        macroItems.removeAt(i);
        delete item;
        // The record count is taken before removal, so this branch runs when the removed block was
        // the only one.
        if (g_functionBlocks.size() < 2) {
            // The last block goes: so does the editor window, with the sub-window that held
            // it (a kept empty one would, when it goes later, forget the next window instead).
            delete macroSubWindow;  // sub4close forgets the window, its tabs and editors
            delete macroEditWindow; // when it stood without a sub-window
            macroEditWindow = nullptr;
            macroTab = nullptr;
            macroEditors.clear();
        } else if (macroTab && i < macroTab->count()) {
            QWidget *page = macroTab->widget(i);
            macroTab->removeTab(i);
            delete page;
        }
        // After sub4close has cleared the editors this no longer holds; otherwise it drops the
        // editor whose tab page was just deleted.
        if (i < macroEditors.size())
            macroEditors.removeAt(i);
        if (i < g_functionBlocks.size())
            g_functionBlocks.removeAt(i);
        return;
    }
}
