// The project tree, the instruction palette, the program windows and tabs, program captions,
// properties, deletion and added programs, driven as a user meets them: presses, right-button
// menus and double clicks on the tree, clicks on the tabs, offscreen.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include "TestArtefacts.h"
#include "app/MainWindow.h"
#include "app/TreeCaptions.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LadderGlobals.h"
#include "ladder/LineHeadNode.h"
#include "ladder/MonitoredList.h"
#include "ladder/QOrder.h"
#include "ladder/ZelPLCLadder.h"
#include "link/QUSBThread.h"
#include "settings/ModbusTableList.h"
#include "support/EditorFixture.h"
#include "tools/QNewSubProDlg.h"

using namespace ladder_test;

namespace {

// The captions of the three default programs in window order (main, subroutine, interrupt).
// newProject opens them, and newProjectTree compares the tree's program items against them.
const QVector<QString> kDefaultCaptions = {QStringLiteral("Main(OB0)"),
                                           QStringLiteral("SBR_0(SBR0)"),
                                           QStringLiteral("INTR_0(INTR0)")};

// Gives the column-0 texts of the direct children, or an empty list for a null item.
QStringList childTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// Column-0 texts of the given items, in order.
QStringList texts(const QVector<QTreeWidgetItem *> &items)
{
    QStringList out;
    for (const QTreeWidgetItem *i : items)
        out << i->text(0);
    return out;
}

// Tab texts in index order, or an empty list when there is no tab widget.
QStringList tabTexts(const QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

} // namespace

// The window's own title: with the ladder window maximised under a menu bar, the MDI area
// appends " - [<program>]" itself.
static QString ownTitle(const QWidget *window)
{
    QString title = window->windowTitle();
    // The last " - [" is used and cut only when the title ends in ']', so "P - [Main(OB0)]" gives
    // "P" and a title without the suffix is kept whole.
    const int at = title.lastIndexOf(QLatin1String(" - ["));
    if (at >= 0 && title.endsWith(QLatin1Char(']')))
        title.truncate(at);
    return title;
}

// init builds a fresh project with three program windows before each test, and cleanup takes it
// apart. m_fix is mutable so that the const helpers can use it.
class tst_projecttree : public QObject
{
    Q_OBJECT

private:
    MainWindow *main() const { return m_fix.main(); }
    QTreeWidget *tree() const { return main()->projectTree; }

    // A new project as the host creates it: the tree and the three default program windows.
    void newProject(const QString &name = QStringLiteral("P1"))
    {
        // An empty path makes the title show the project name; see titleRule.
        main()->projectName = name;
        main()->projectPath.clear();
        main()->buildProjectTree();
        // Opens three windows of kinds 0, 1 and 2 with the default captions, and fails the test if
        // the open fails.
        QVERIFY(main()->openProgramWindows(3, {0, 1, 2}, kDefaultCaptions));
        QCoreApplication::processEvents();
    }

    // What closing a project leaves: no items, windows, tabs or programs.
    void closeProject()
    {
        // Takes apart by hand what newProject built, so that the next init starts from an empty
        // tree and no windows.
        MainWindow *m = main();
        // Emptied before the ladders are deleted below.
        m->undoStack->clear();
        for (QLadderMain *w : std::as_const(m->programWindows))
            delete w->canvas()->ladder();
        const QVector<QLadderMain *> windows = m->programWindows;
        m->programWindows.clear(); // the tab widget's pages go with it below
        m->programLadders.clear();
        m->programSubWindows.clear();
        delete m->ladderSubWindow; // with the tab widget and its pages
        m->ladderSubWindow = nullptr;
        Q_UNUSED(windows);
        m->programTab = nullptr;
        m->currentProgram = nullptr;
        delete m->projectItem;
        m->projectItem = nullptr;
        m->orderRootItem = nullptr;
        m->programItems.clear();
        m->modbusItems.clear();
        m->macroItems.clear();
        m->macroEditors.clear();
        // Marked saved at the end of each test.
        m->isSaved = true;
        if (m->orderWindow)
            m->OrderClose();
        // Monitored cells and ladder globals are reset, so no pointer into a deleted ladder
        // reaches the next test.
        g_monitoredCells.clear();
        resetLadderGlobals();
    }

    // Walks down from the project item one segment at a time. A child matches when its text equals
    // the segment or starts with the segment followed by a space, so "指令/位逻辑/ALT" finds a row
    // whose text begins with "ALT ". It returns nullptr if any segment misses, and the project
    // item for an empty path.
    QTreeWidgetItem *item(const QString &path) const
    {
        QTreeWidgetItem *at = main()->projectItem;
        for (const QString &part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            QTreeWidgetItem *next = nullptr;
            for (int i = 0; at && i < at->childCount() && !next; ++i) {
                if (at->child(i)->text(0) == part || at->child(i)->text(0).startsWith(part + QLatin1Char(' ')))
                    next = at->child(i);
            }
            at = next;
        }
        return at;
    }

    // Ancestors are expanded and the item scrolled into view, and events are processed, so that
    // visualItemRect gives a real on-screen rectangle for the item.
    QPoint pointOf(QTreeWidgetItem *it)
    {
        for (QTreeWidgetItem *p = it->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree()->scrollToItem(it);
        QCoreApplication::processEvents();
        return tree()->visualItemRect(it).center();
    }

    // A press and release at the item's centre on the viewport, where the tree handles mouse
    // events.
    void press(QTreeWidgetItem *it, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = pointOf(it);
        QTest::mousePress(tree()->viewport(), button, {}, p);
        QTest::mouseRelease(tree()->viewport(), button, {}, p);
    }

    // A first press and release, then the double-click event and its release: the order a user's
    // double click produces.
    void doubleClick(QTreeWidgetItem *it)
    {
        const QPoint p = pointOf(it);
        QTest::mousePress(tree()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, p);
    }

    // Right click on the item choosing the menu entry ("" closes the menu without one).
    void menu(QTreeWidgetItem *it, const QString &entry)
    {
        m_fix.prompt.menuChoices << entry;
        press(it, Qt::RightButton);
    }

    // A real click at the tab's centre, so the tab bar reacts as it would to a user.
    void clickTab(int index)
    {
        QTabBar *bar = main()->programTab->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    // The text of the last message box asked for, or an empty string when none was.
    QString lastText() const
    {
        return m_fix.prompt.asked.isEmpty() ? QString() : m_fix.prompt.asked.last().text;
    }

    // The ladder shown by the i-th program window.
    ZelPLCLadder *programOf(int i) const
    {
        return main()->programWindows.at(i)->canvas()->ladder();
    }

    mutable EditorFixture m_fix;

private slots:
    // The window is shown and exposed because item rectangles and tab rectangles are only
    // meaningful on a shown window.
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        main()->resize(1400, 900);
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }
    void init() { newProject(); }
    void cleanup()
    {
        // Clears link state that some tests set, so that busy monitoring does not carry over into
        // the next test.
        QUSBThread::sharedState().busy = false;
        QUSBThread::clearMonitorList();
        closeProject();
        m_fix.reset();
    }

    void newProjectTree();
    void secondBuild();
    void titleRule_data();
    void titleRule();
    void rebuiltCaptions_data();
    void rebuiltCaptions();
    void menuMatrix_data();
    void menuMatrix();
    void pressAndDoubleClickOnProgram();
    void doubleClickDispatch_data();
    void doubleClickDispatch();
    void accordion();
    void everyPaletteItemPlaces_data();
    void everyPaletteItemPlaces();
    void paletteNeedsMaximisedWindow();
    void protectedProgram();
    void monitoringRestartsOnTabSwitch();
    void ladderAndInstructionListExclusive();
    void closeAllWindows();
    void deleteProgram();
    void deleteThenUndo();
    void pidProgramProperties();
    void newProjectWhileLinkBusy();
    void captionParser_data();
    void captionParser();
    void addPrograms();
    void addLimits();
    void pidProgramFirstRow();
    void addInMonitorMode();
    void pictures();
};

// Checks the structure built by newProject: the group items, the three default programs, and which
// items are expanded and carry icons.
void tst_projecttree::newProjectTree()
{
    MainWindow *m = main();
    QCOMPARE(tree()->topLevelItemCount(), 1);
    QCOMPARE(m->projectItem->text(0), QStringLiteral("P1"));
    QCOMPARE(childTexts(m->projectItem),
             QStringList({"程序", "函数功能块", "元件浏览", "软元件初始化", "ModBus主站表格", "指令"}));
    QCOMPARE(childTexts(m->programsItem),
             QStringList({"主程序", "子程序", "中断子程序", "PID子程序"}));
    QCOMPARE(childTexts(m->mainGroupItem), QStringList({"Main(OB0)"}));
    QCOMPARE(childTexts(m->subGroupItem), QStringList({"SBR_0(SBR0)"}));
    QCOMPARE(childTexts(m->intGroupItem), QStringList({"INTR_0(INTR0)"}));
    QCOMPARE(m->pidGroupItem->childCount(), 0);
    QCOMPARE(m->macroRootItem->childCount(), 0);
    QCOMPARE(childTexts(m->elemBrowseItem), QStringList({"元件注释表", "元件使用表", "元件变量表"}));
    QCOMPARE(m->modbusRootItem->childCount(), 0);
    QCOMPARE(texts(m->programItems), QStringList(kDefaultCaptions.begin(), kDefaultCaptions.end()));
    QVERIFY(m->modbusItems.isEmpty());

    // Expansion: the project, the function blocks and the palette.
    QVERIFY(m->projectItem->isExpanded() && m->macroRootItem->isExpanded()
            && m->orderRootItem->isExpanded());
    // The program, element-browse and ModBus roots start collapsed.
    for (QTreeWidgetItem *i : {m->programsItem, m->elemBrowseItem, m->modbusRootItem})
        QVERIFY(!i->isExpanded());
    // Icons: every fixed item but the three element tools, none on program items.
    for (QTreeWidgetItem *i : {m->projectItem, m->programsItem, m->mainGroupItem, m->subGroupItem,
                               m->intGroupItem, m->pidGroupItem, m->macroRootItem,
                               m->elemBrowseItem, m->elemInitItem, m->modbusRootItem,
                               m->orderRootItem})
        QVERIFY2(!i->icon(0).isNull(), qPrintable(i->text(0)));
    for (QTreeWidgetItem *i : {m->commentTableItem, m->useTableItem, m->varTableItem,
                               m->programItems.first()})
        QVERIFY(i->icon(0).isNull());

    // The palette: 17 collapsed categories in their members, 161 rows without icons.
    const QVector<QTreeWidgetItem **> members = m->paletteCategoryMembers();
    // Children per palette category in tree order. Their sum is 161: 17 + 18 + 7 + 8 + 5 + 12 + 18
    // + 3 + 3 + 9 + 10 + 4 + 2 + 3 + 22 + 1 + 19.
    const int counts[] = {17, 18, 7, 8, 5, 12, 18, 3, 3, 9, 10, 4, 2, 3, 22, 1, 19};
    QCOMPARE(m->orderRootItem->childCount(), 17);
    int rows = 0;
    for (int c = 0; c < 17; ++c) {
        QTreeWidgetItem *category = m->orderRootItem->child(c);
        // Each member pointer must point at the category at the same tree position.
        QCOMPARE(*members[c], category);
        QCOMPARE(category->text(0), TreeCaptions::categoryCaption(c, TreeCaptions::Language::Chinese));
        QVERIFY(!category->isExpanded() && !category->icon(0).isNull());
        QCOMPARE(category->childCount(), counts[c]);
        // rows runs on across categories, so rowCaption takes a global row index; the second
        // category's first row is row 17.
        for (int r = 0; r < category->childCount(); ++r, ++rows) {
            QCOMPARE(category->child(r)->text(0),
                     TreeCaptions::rowCaption(rows, TreeCaptions::Language::Chinese));
            QVERIFY(category->child(r)->icon(0).isNull());
        }
    }
    QCOMPARE(rows, 161);
    QCOMPARE(m->orderBitLogicItem->child(0)->text(0), QStringLiteral("-| |- (常开)"));
    QCOMPARE(m->orderCompareItem->child(0)->text(0), QStringLiteral("W= (字比较等于)"));
}

// Building the tree a second time must not grow it. The ModBus table and the null item are added
// so the rebuild can be seen clearing both.
void tst_projecttree::secondBuild()
{
    MainWindow *m = main();
    modbusTables.append(ModbusTable());
    m->modbusItems.append(nullptr);
    int before = 0;
    for (QTreeWidgetItemIterator it(tree()); *it; ++it)
        ++before;
    QTreeWidgetItem *palette = m->orderRootItem;
    // The title is cleared so that the check below shows the rebuild set it again.
    m->setWindowTitle(QString());
    m->buildProjectTree();
    int after = 0;
    for (QTreeWidgetItemIterator it(tree()); *it; ++it)
        ++after;
    QCOMPARE(after, before);
    // The palette root is the same item as before, so the palette is not rebuilt.
    QCOMPARE(m->orderRootItem, palette);
    QVERIFY(modbusTables.isEmpty() && m->modbusItems.isEmpty());
    QCOMPARE(ownTitle(m), QStringLiteral("TORVANE Developer P1"));
}

// After the fixed prefix, the title is the project name for an empty path and the path alone for
// one ending in ".tvp". Any other path is followed by the name, so "/w/a.TVP" gives "/w/a.TVPP1"
// and "/w/" gives "/w/P1".
void tst_projecttree::titleRule_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("no path") << "" << "TORVANE Developer P1";
    QTest::newRow("project file") << "/w/a.tvp" << "TORVANE Developer /w/a.tvp";
    QTest::newRow("capital suffix") << "/w/a.TVP" << "TORVANE Developer /w/a.TVPP1";
    QTest::newRow("folder") << "/w/" << "TORVANE Developer /w/P1";
}

void tst_projecttree::titleRule()
{
    QFETCH(QString, path);
    main()->projectPath = path;
    main()->buildProjectTree();
    QTEST(ownTitle(main()), "title");
}

// A failing caption stops the rebuild: items before it stay, in their groups and in programItems,
// and one error message is shown. "X(OBz)" is still accepted into the main group, while
// "Main(ob0)" and "Main" are refused.
void tst_projecttree::rebuiltCaptions_data()
{
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("groups"); // main|sub|int|pid, items joined by ","
    QTest::addColumn<bool>("ok");
    QTest::newRow("five") << QStringList{"Main(OB0)", "SBR_0(SBR0)", "INTR_0(INTR0)", "SBR_1(SBR1)", "PID_0(PID0)"}
                          << QStringList{"Main(OB0)", "SBR_0(SBR0),SBR_1(SBR1)", "INTR_0(INTR0)", "PID_0(PID0)"} << true;
    QTest::newRow("empty names") << QStringList{"(OB0)", "(SBR1)", "(INTR0)", "(PID2)"}
                                 << QStringList{"(OB0)", "(SBR1)", "(INTR0)", "(PID2)"} << true;
    QTest::newRow("letters only") << QStringList{"X(OBz)"} << QStringList{"X(OBz)", "", "", ""} << true;
    QTest::newRow("bad second") << QStringList{"Main(OB0)", "A(B)(SB1)", "SBR_0(SBR0)"}
                                << QStringList{"Main(OB0)", "", "", ""} << false;
    QTest::newRow("lower case") << QStringList{"Main(ob0)"} << QStringList{"", "", "", ""} << false;
    QTest::newRow("no paren") << QStringList{"Main"} << QStringList{"", "", "", ""} << false;
    QTest::newRow("none") << QStringList{} << QStringList{"", "", "", ""} << true;
    QTest::newRow("pid only") << QStringList{"PID_0(PID0)"} << QStringList{"", "", "", "PID_0(PID0)"} << true;
}

void tst_projecttree::rebuiltCaptions()
{
    QFETCH(QStringList, captions);
    QFETCH(QStringList, groups);
    QFETCH(bool, ok);
    MainWindow *m = main();
    // The result is true when every caption was placed.
    QCOMPARE(m->rebuildProgramItems(QVector<QString>(captions.begin(), captions.end())), ok);
    const QTreeWidgetItem *g[] = {m->mainGroupItem, m->subGroupItem, m->intGroupItem, m->pidGroupItem};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(childTexts(g[i]).join(QLatin1Char(',')), groups.at(i));
    // Only a failed rebuild asks a question, and it asks exactly one.
    QCOMPARE(m_fix.prompt.asked.size(), ok ? 0 : 1);
    if (!ok) {
        QCOMPARE(lastText(), QStringLiteral("程序名称错误！无法生成树形目录！"));
        QCOMPARE(m_fix.prompt.asked.last().title, QStringLiteral("TORVANE Developer"));
    }
    QStringList listed = texts(m->programItems);
    // On failure programItems holds a leading part of the captions, as long as the items actually
    // placed.
    QCOMPARE(listed, ok ? captions : captions.mid(0, listed.size()));
    // The palette and the fixed items are untouched by the rebuild.
    QCOMPARE(m->orderRootItem->childCount(), 17);
}

// An empty entries value means no menu appears. The main program's delete entry and the two export
// entries of the function-block root are present but disabled.
void tst_projecttree::menuMatrix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("entries"); // "text" or "!text" (disabled), joined by "|"
    const QString add = QStringLiteral("添加中断程序|添加子程序|添加PID程序");
    QTest::newRow("programs") << "程序" << add;
    QTest::newRow("main group") << "程序/主程序" << add;
    QTest::newRow("sub group") << "程序/子程序" << add;
    QTest::newRow("int group") << "程序/中断子程序" << add;
    QTest::newRow("pid group") << "程序/PID子程序" << add;
    QTest::newRow("main program") << "程序/主程序/Main(OB0)" << "!删除程序|属性";
    QTest::newRow("subroutine") << "程序/子程序/SBR_0(SBR0)" << "删除程序|属性";
    QTest::newRow("modbus root") << "ModBus主站表格" << "添加表格";
    QTest::newRow("block root") << "函数功能块"
                                << "添加函数功能块|添加库函数|!导出当前函数|!导出全部函数|导入";
    QTest::newRow("project") << "" << "";
    QTest::newRow("element browse") << "元件浏览" << "";
    QTest::newRow("element tool") << "元件浏览/元件注释表" << "";
    QTest::newRow("palette root") << "指令" << "";
    QTest::newRow("palette item") << "指令/位逻辑/ALT" << "";
}

void tst_projecttree::menuMatrix()
{
    QFETCH(QString, path);
    QFETCH(QString, entries);
    QTreeWidgetItem *it = path.isEmpty() ? main()->projectItem : item(path);
    QVERIFY(it);
    // Opens the menu and leaves it without choosing anything.
    menu(it, QString());
    QVERIFY(main()->treeClicked);
    if (entries.isEmpty()) {
        QVERIFY(m_fix.prompt.menus.isEmpty());
        // The unused choice is dropped so that it cannot answer a menu in a later test.
        m_fix.prompt.menuChoices.clear();
        return;
    }
    QCOMPARE(m_fix.prompt.menus.size(), 1);
    QStringList shown;
    // Each entry is a text and an enabled flag; disabled texts get a leading '!' to match the
    // data.
    for (const auto &e : m_fix.prompt.menus.first().entries)
        shown << (e.second ? e.first : QLatin1Char('!') + e.first);
    QCOMPARE(shown.join(QLatin1Char('|')), entries);
}

// A press on another program clears the canvas's current element. The double click then makes that
// program current, switches the tab, retitles the ladder window and checks the ladder action but
// not the edit action.
void tst_projecttree::pressAndDoubleClickOnProgram()
{
    MainWindow *m = main();
    QPaintrArea *canvas = m->currentProgram->canvas();
    QCOMPARE(m->currentProgram->caption(), QStringLiteral("Main(OB0)"));
    canvas->setCurrentElement(m_fix.cell(0, 0, 0));
    QVERIFY(canvas->currentElement());
    press(item(QStringLiteral("程序/子程序/SBR_0(SBR0)")));
    QVERIFY(m->treeClicked);
    QVERIFY(!canvas->currentElement());
    doubleClick(item(QStringLiteral("程序/子程序/SBR_0(SBR0)")));
    QCOMPARE(m->currentProgram, m->programWindows.at(1));
    QCOMPARE(m->programTab->currentIndex(), 1);
    QCOMPARE(m->ladderSubWindow->windowTitle(), QStringLiteral("SBR_0(SBR0)"));
    QVERIFY(m->ladderAction->isChecked() && !m->action_edit->isChecked());
}

// Class names of the dialogs a double click opens. An empty name means the item opens nothing.
void tst_projecttree::doubleClickDispatch_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("variable table") << "元件浏览/元件变量表" << "QCODETABLE";
    QTest::newRow("initial values") << "软元件初始化" << "QElemInit";
    QTest::newRow("comment table") << "元件浏览/元件注释表" << "QNoteView";
    QTest::newRow("element browse") << "元件浏览" << "";
    QTest::newRow("modbus root") << "ModBus主站表格" << "";
}

void tst_projecttree::doubleClickDispatch()
{
    QFETCH(QString, path);
    QFETCH(QString, dialog);
    QTreeWidgetItem *it = item(path);
    QVERIFY(it);
    // Every dialog that opens is rejected at once; its class is still recorded.
    m_fix.prompt.drivers << [](QDialog *d) { d->reject(); };
    const QString before = m_fix.program()->networks().isEmpty() ? QString() : QStringLiteral("x");
    doubleClick(it);
    if (dialog.isEmpty()) {
        QVERIFY(m_fix.prompt.dialogs.isEmpty());
    } else {
        QCOMPARE(m_fix.prompt.dialogs.size(), 1);
        QCOMPARE(m_fix.prompt.dialogs.first().className, dialog);
    }
    Q_UNUSED(before);
}

void tst_projecttree::accordion()
{
    MainWindow *m = main();
    m->orderBitLogicItem->setExpanded(true);
    m->orderTimerItem->setExpanded(true);
    QVERIFY(!m->orderBitLogicItem->isExpanded()); // opening one closed the other
    // A real click on the compare category's expander.
    QRect r = tree()->visualItemRect(m->orderCompareItem);
    tree()->scrollToItem(m->orderCompareItem);
    r = tree()->visualItemRect(m->orderCompareItem);
    const int indent = tree()->indentation();
    // Half an indentation to the left of the item's rectangle lies the expand indicator, so this
    // click expands the category as a user's click would.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {},
                      QPoint(r.left() - indent / 2, r.center().y()));
    QVERIFY(m->orderCompareItem->isExpanded());
    QVERIFY(!m->orderTimerItem->isExpanded());
    // Groups elsewhere close nothing.
    m->subGroupItem->setExpanded(true);
    m->macroRootItem->setExpanded(true);
    QVERIFY(m->orderCompareItem->isExpanded());
    // A double-clicked category (maximised window, a current cell) closes the others too and
    // places nothing.
    m->currentProgram->canvas()->setCurrentElement(m_fix.cell(0, 0, 0));
    // An unchanged undo count shows that double-clicking a category placed no instruction.
    const int undo = m->undoStack->count();
    doubleClick(m->orderTimerItem);
    QCOMPARE(m->undoStack->count(), undo);
    for (int c = 0; c < m->orderRootItem->childCount(); ++c) {
        if (m->orderRootItem->child(c) != m->orderTimerItem)
            QVERIFY(!m->orderRootItem->child(c)->isExpanded());
    }
    // An instruction item collapses nothing.
    m->orderTimerItem->setExpanded(true);
    m->currentProgram->canvas()->setCurrentElement(m_fix.cell(0, 0, 0));
    doubleClick(m->orderTimerItem->child(0));
    QVERIFY(m->orderTimerItem->isExpanded());
}

// One row per palette entry, named by its token.
void tst_projecttree::everyPaletteItemPlaces_data()
{
    QTest::addColumn<int>("row");
    for (int r = 0; r < TreeCaptions::PaletteRowCount; ++r)
        QTest::newRow(TreeCaptions::paletteRow(r).token) << r;
}

// Every palette row, double-clicked with a current cell in the maximised window, places a cell
// whose code is the low 16 bits of the token's orderMap value, and asks nothing.
void tst_projecttree::everyPaletteItemPlaces()
{
    QFETCH(int, row);
    MainWindow *m = main();
    const TreeCaptions::PaletteRow &pr = TreeCaptions::paletteRow(row);
    QTreeWidgetItem *category = *m->paletteCategoryMembers().at(pr.category);
    const int first = TreeCaptions::paletteCategory(pr.category).firstRow;
    // The child index is the global row minus the category's first row; row 17 in a category
    // starting at 17 is child 0.
    QTreeWidgetItem *it = category->child(row - first);
    const QString token = QString::fromUtf8(pr.token);
    QVERIFY(m->ladderSubWindow->isMaximized());
    QPaintrArea *canvas = m->currentProgram->canvas();
    canvas->setCurrentElement(m_fix.cell(0, 0, 0));
    // Cleared so that a non-null value afterwards comes from this double click.
    canvas->placedElement = nullptr;
    doubleClick(it);
    QVERIFY2(canvas->placedElement, qPrintable(it->text(0)));
    QCOMPARE(canvas->placedElement->code(), m->orderMap.value(token) & 0xFFFF);
    QCOMPARE(m_fix.prompt.asked.size(), 0);
}

void tst_projecttree::paletteNeedsMaximisedWindow()
{
    MainWindow *m = main();
    QPaintrArea *canvas = m->currentProgram->canvas();
    // With the ladder window not maximised, ALT places nothing while W<> is still placed.
    m->ladderSubWindow->showNormal();
    canvas->setCurrentElement(m_fix.cell(0, 0, 0));
    doubleClick(item(QStringLiteral("指令/位逻辑/ALT")));
    QVERIFY(!canvas->placedElement);
    doubleClick(item(QStringLiteral("指令/比较/W<>")));
    QVERIFY(canvas->placedElement);
    QCOMPARE(canvas->placedElement->code(), m->orderMap.value(QStringLiteral("W<>")) & 0xFFFF);
    // Without a current program nothing is placed and nothing fails.
    m->currentProgram = nullptr;
    m->insertPaletteInstruction(QStringLiteral("W= (字比较等于)"));
    m->insertPaletteInstruction(QStringLiteral("定时器"));
}

// Setting the password flag on the subroutine makes it protected. A tab click then warns and stays
// on the main program, keeping the subroutine window hidden.
void tst_projecttree::protectedProgram()
{
    MainWindow *m = main();
    ZelPLCLadder *sbr = programOf(1);
    sbr->info.password = QStringLiteral("1234");
    sbr->info.passwordSet = 1;
    clickTab(1);
    QCOMPARE(lastText(), QStringLiteral("该程序有密码保护，请先到程序属性页面解锁之后再操作！"));
    QCOMPARE(m_fix.prompt.asked.last().title, QStringLiteral("TORVANE Developer"));
    QCOMPARE(m->currentProgram, m->programWindows.at(0));
    QVERIFY(m->programWindows.at(1)->isHidden());
    // From the tree: the same warning, the tab stays.
    clickTab(2);
    QCOMPARE(m->currentProgram, m->programWindows.at(2));
    m_fix.prompt.asked.clear();
    // From the tree the same warning appears, and the current tab and program do not change.
    doubleClick(item(QStringLiteral("程序/子程序/SBR_0(SBR0)")));
    QCOMPARE(m_fix.prompt.asked.size(), 1);
    QCOMPARE(m->programTab->currentIndex(), 2);
    QCOMPARE(m->currentProgram, m->programWindows.at(2));

    // Unlocked in the properties dialog, it can be shown.
    m_fix.prompt.drivers << [](QDialog *d) {
        auto *unlock = d->findChild<QLineEdit *>(QStringLiteral("sPassword3"));
        auto *button = d->findChild<QPushButton *>(QStringLiteral("DeblockingBtn"));
        QTest::keyClicks(unlock, QStringLiteral("9999"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(d->isVisible()); // wrong password
        QTest::keyClicks(unlock, QStringLiteral("1234"));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    };
    menu(item(QStringLiteral("程序/子程序/SBR_0(SBR0)")), QStringLiteral("属性"));
    QCOMPARE(m_fix.prompt.dialogs.size(), 1);
    QCOMPARE(m_fix.prompt.dialogs.first().title, QStringLiteral("程序属性"));
    QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Accepted));
    QVERIFY(m_fix.prompt.asked.at(1).text == QStringLiteral("密码错误！"));
    QVERIFY(m_fix.prompt.asked.at(2).text == QStringLiteral("密码锁已经解开！"));
    QVERIFY(!sbr->info.passwordSet);
    // Switching to another tab and back lets the unlocked program become current.
    clickTab(0);
    clickTab(1);
    QCOMPARE(m->currentProgram, m->programWindows.at(1));
    QVERIFY(m->programWindows.at(1)->isVisible());
}

void tst_projecttree::monitoringRestartsOnTabSwitch()
{
    MainWindow *m = main();
    // The third program shows an instruction whose operand is monitored.
    m->programTab->setCurrentIndex(2);
    m->currentProgram->canvas()->setCurrentElement(m_fix.cell(0, 0, 0));
    m->insertPaletteInstruction(QStringLiteral("-| |-"));
    QTest::keyClicks(nullptr, QString()); // nothing pending
    QUSBThread::clearMonitorList();
    clickTab(0);
    QVERIFY(QUSBThread::monitorList().isEmpty()); // no link busy: no monitoring
    // With the link marked busy, switching tabs fills the monitor list again.
    QUSBThread::sharedState().busy = true;
    clickTab(2);
    QCOMPARE(m->currentProgram, m->programWindows.at(2));
    QVERIFY(!QUSBThread::monitorList().isEmpty()); // the status operands at least
}

// Opening the ladder window closes the instruction-list window. ladderClose hides the ladder
// window and unchecks its action but leaves ladderVisible as it was.
void tst_projecttree::ladderAndInstructionListExclusive()
{
    MainWindow *m = main();
    m->on_orderAction_triggered();
    QVERIFY(m->orderWindow);
    m->showLadderWindow(true);
    QVERIFY(!m->orderWindow && !m->orderSubWindow);
    QVERIFY(m->ladderVisible && m->ladderSubWindow->isMaximized());
    m->showLadderWindow(false);
    QVERIFY(!m->ladderVisible && m->ladderSubWindow->isHidden());
    m->ladderAction->trigger();
    QVERIFY(m->ladderVisible && m->ladderAction->isChecked());
    m->ladderClose();
    QVERIFY(m->ladderSubWindow->isHidden() && !m->ladderAction->isChecked());
    QVERIFY(m->ladderVisible); // kept as it was
}

void tst_projecttree::closeAllWindows()
{
    MainWindow *m = main();
    m->currentProgram->canvas()->setCurrentElement(m_fix.cell(0, 0, 0));
    m->insertPaletteInstruction(QStringLiteral("-| |-"));
    QVERIFY(m->undoStack->count() > 0);
    QVERIFY(m->closeAllWindow->isEnabled());
    // Closing all windows leaves no current program, empties the undo stack and hides the ladder
    // window.
    m->closeAllWindow->trigger();
    QVERIFY(!m->currentProgram);
    QCOMPARE(m->undoStack->count(), 0);
    QVERIFY(m->ladderSubWindow->isHidden());
    // Canvas commands do nothing meanwhile.
    m->insertPaletteInstruction(QStringLiteral("-| |-"));
    m->closeAllWindow->trigger(); // nothing current: nothing happens
    // A double click on a program item shows the ladder window again.
    doubleClick(item(QStringLiteral("程序/主程序/Main(OB0)")));
    QCOMPARE(m->currentProgram, m->programWindows.at(0));
    QVERIFY(m->ladderSubWindow->isVisible() && m->ladderVisible);
}

// Answering No keeps all three programs and the saved flag. Answering Yes removes the window, the
// ladder, the tab and the tree item, records the caption and marks the project modified.
void tst_projecttree::deleteProgram()
{
    MainWindow *m = main();
    m->setProjectSaved(true);
    QTreeWidgetItem *sbr = item(QStringLiteral("程序/子程序/SBR_0(SBR0)"));
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::No);
    menu(sbr, QStringLiteral("删除程序"));
    QCOMPARE(lastText(), QStringLiteral("您确定删除程序 SBR_0(SBR0) ？"));
    QCOMPARE(m->programWindows.size(), 3);
    QVERIFY(m->isSaved);

    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    menu(sbr, QStringLiteral("删除程序"));
    QCOMPARE(m->programWindows.size(), 2);
    QCOMPARE(m->programLadders.size(), 2);
    QCOMPARE(tabTexts(m->programTab), QStringList({"Main(OB0)", "INTR_0(INTR0)"}));
    QCOMPARE(texts(m->programItems), QStringList({"Main(OB0)", "INTR_0(INTR0)"}));
    QCOMPARE(m->subGroupItem->childCount(), 0);
    QCOMPARE(m->selectedProgramCaption, QStringLiteral("SBR_0(SBR0)"));
    QVERIFY(!m->isSaved);
    // Its number is free again.
    menu(m->subGroupItem, QStringLiteral("添加子程序"));
    QCOMPARE(m->programWindows.size(), 3);
    QCOMPARE(m->programWindows.last()->caption(), QStringLiteral("SBR_0(SBR0)"));
    // Subroutine numbers here start at 10: SBR_0 is 10 again, and in addPrograms SBR_1 is 11.
    QCOMPARE(programOf(2)->info.number, quint16(10));

    // The Delete key of the tree deletes the pressed program after a tree click.
    press(item(QStringLiteral("程序/中断子程序/INTR_0(INTR0)")));
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    QTest::keyClick(tree(), Qt::Key_Delete);
    QCOMPARE(texts(m->programItems), QStringList({"Main(OB0)", "SBR_0(SBR0)"}));
}

// Before the delete, an undo step, a monitored cell and the search's start element and program
// index all refer to the subroutine's cells.
void tst_projecttree::deleteThenUndo()
{
    MainWindow *m = main();
    clickTab(1);
    QPaintrArea *canvas = m->currentProgram->canvas();
    canvas->setCurrentElement(m_fix.cell(0, 0, 0));
    m->insertPaletteInstruction(QStringLiteral("-| |-"));
    QVERIFY(m->undoStack->count() > 0);
    g_monitoredCells.append(m_fix.cell(0, 0, 0));
    m->findState.searchStartElement = m_fix.cell(0, 0, 0);
    m->findState.programIndex = 2;
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    menu(item(QStringLiteral("程序/子程序/SBR_0(SBR0)")), QStringLiteral("删除程序"));
    // The deleted window is never current; nothing points into it any more.
    QVERIFY(m->currentProgram != nullptr);
    QVERIFY(m->programWindows.contains(m->currentProgram));
    QCOMPARE(m->undoStack->count(), 0);
    QVERIFY(g_monitoredCells.isEmpty());
    QVERIFY(!m->findState.searchStartElement);
    QCOMPARE(m->findState.programIndex, m->programWindows.indexOf(m->currentProgram));
    // Undo and redo on the emptied stack must do nothing.
    m->undoStack->undo();
    m->undoStack->redo();

    // With the next tab protected, no program is current afterwards.
    programOf(1)->info.passwordSet = 1; // INTR_0, shown after the deleted tab goes
    m->programTab->setCurrentIndex(0);
    QCOMPARE(m->currentProgram, m->programWindows.at(0));
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    // Only opens and closes the main program's menu; its delete entry is disabled.
    menu(item(QStringLiteral("程序/主程序/Main(OB0)")), QString());
    // the main program cannot be deleted from its menu; delete it through the tree's current item
    tree()->setCurrentItem(item(QStringLiteral("程序/主程序/Main(OB0)")));
    // Deleting Main leaves only INTR_0, which is protected, so no program becomes current.
    m->delSubLadder();
    QVERIFY(!m->currentProgram);
    QCOMPARE(m->programWindows.size(), 1);
}

// PID programs have no properties: a warning is shown and no dialog opens, though
// editProgramProperties is set.
void tst_projecttree::pidProgramProperties()
{
    MainWindow *m = main();
    menu(m->pidGroupItem, QStringLiteral("添加PID程序"));
    QCOMPARE(m->programWindows.last()->caption(), QStringLiteral("PID_0(PID0)"));
    m_fix.prompt.asked.clear();
    menu(item(QStringLiteral("程序/PID子程序/PID_0(PID0)")), QStringLiteral("属性"));
    QCOMPARE(lastText(), QStringLiteral("PID子程序不可设置属性"));
    QCOMPARE(m_fix.prompt.asked.last().title, QStringLiteral("警告"));
    QVERIFY(m_fix.prompt.dialogs.isEmpty());
    QVERIFY(m->editProgramProperties);

    // A renamed subroutine: item, tab, window and ladder window take the new caption.
    clickTab(1);
    // The name field is replaced with "Pump" and confirmed. The caption becomes "Pump(SBR0)"
    // everywhere while the number stays 10.
    m_fix.prompt.drivers << [](QDialog *d) {
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Pump"));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    };
    m->setProjectSaved(true);
    menu(item(QStringLiteral("程序/子程序/SBR_0(SBR0)")), QStringLiteral("属性"));
    QCOMPARE(m->programItems.at(1)->text(0), QStringLiteral("Pump(SBR0)"));
    QCOMPARE(m->programTab->tabText(1), QStringLiteral("Pump(SBR0)"));
    QCOMPARE(m->programWindows.at(1)->caption(), QStringLiteral("Pump(SBR0)"));
    QCOMPARE(m->ladderSubWindow->windowTitle(), QStringLiteral("Pump(SBR0)"));
    QCOMPARE(programOf(1)->info.number, quint16(10));
    QCOMPARE(programOf(1)->info.name, QStringLiteral("Pump"));
    QVERIFY(!m->isSaved);
}

// While the link is busy a new project is refused with a message and no dialog. Once it is free,
// the action opens an application-modal dialog.
void tst_projecttree::newProjectWhileLinkBusy()
{
    MainWindow *m = main();
    QUSBThread::sharedState().busy = true;
    m->newProject->trigger();
    QCOMPARE(lastText(), QStringLiteral("请先关闭监视模式！"));
    QVERIFY(!m->newProjectDialog);
    QUSBThread::sharedState().busy = false;
    QVERIFY(!m->newProject->isVisible());
    m->newProject->trigger();
    QVERIFY(m->newProjectDialog);
    QCOMPARE(m->newProjectDialog->windowTitle(), QStringLiteral("新建工程"));
    QCOMPARE(m->newProjectDialog->windowModality(), Qt::ApplicationModal);
    // The dialog is deleted and the member cleared, so that no open dialog remains for later
    // tests.
    delete m->newProjectDialog;
    m->newProjectDialog = nullptr;
}

// Kinds are 0 main, 1 subroutine, 2 interrupt and 3 PID. A failing caption leaves kind and number
// at 7. The last character is dropped without checking it, so "A(SBR12]" still parses, while
// "X(OB)" has no number left and fails.
void tst_projecttree::captionParser_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::newRow("main") << "Main(OB0)" << true << 0 << 0;
    QTest::newRow("sub") << "SBR_3(SBR3)" << true << 1 << 3;
    QTest::newRow("int") << "INTR_15(INTR15)" << true << 2 << 15;
    QTest::newRow("pid") << "PID_9(PID9)" << true << 3 << 9;
    QTest::newRow("no paren") << "Main" << false << 7 << 7;
    QTest::newRow("last dropped") << "A(SBR12]" << true << 1 << 12;
    QTest::newRow("two parens") << "A(B(SBR1)" << false << 7 << 7;
    QTest::newRow("nothing left") << "X(OB)" << false << 7 << 7;
}

void tst_projecttree::captionParser()
{
    QFETCH(QString, caption);
    PRG_INFO info;
    info.kind = 7;
    info.number = 7;
    // The name must survive: getProINFO does not write it.
    info.name = QStringLiteral("kept");
    QTEST(main()->getProINFO(caption, info), "ok");
    QTEST(int(info.kind), "kind");
    QTEST(int(info.number), "number");
    QCOMPARE(info.name, QStringLiteral("kept"));
}

// A new subroutine takes the next free number and is added to the group, the tabs, the windows and
// the ladders. It becomes current in a maximised ladder window and marks the project modified.
void tst_projecttree::addPrograms()
{
    MainWindow *m = main();
    m->setProjectSaved(true);
    m->action_appendSUB->trigger();
    QCOMPARE(m->programWindows.last()->caption(), QStringLiteral("SBR_1(SBR1)"));
    QCOMPARE(programOf(3)->info.number, quint16(11));
    QCOMPARE(childTexts(m->subGroupItem), QStringList({"SBR_0(SBR0)", "SBR_1(SBR1)"}));
    QCOMPARE(m->programTab->tabText(m->programTab->count() - 1), QStringLiteral("SBR_1(SBR1)"));
    QCOMPARE(m->programTab->currentIndex(), 3);
    QCOMPARE(m->currentProgram, m->programWindows.last());
    QCOMPARE(m->programLadders.last(), programOf(3));
    QCOMPARE(m->ladderSubWindow->windowTitle(), QStringLiteral("SBR_1(SBR1)"));
    QVERIFY(m->ladderSubWindow->isMaximized());
    QVERIFY(!m->isSaved);
    m->action_appendSUB->trigger(); // SBR_2, number 12
    // 11 deleted: the next takes 11 again, second in the group, last in tab and list.
    m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
    menu(item(QStringLiteral("程序/子程序/SBR_1(SBR1)")), QStringLiteral("删除程序"));
    m->action_appendSUB->trigger();
    QCOMPARE(childTexts(m->subGroupItem),
             QStringList({"SBR_0(SBR0)", "SBR_1(SBR1)", "SBR_2(SBR2)"}));
    QCOMPARE(m->programWindows.last()->caption(), QStringLiteral("SBR_1(SBR1)"));
    QCOMPARE(tabTexts(m->programTab).last(), QStringLiteral("SBR_1(SBR1)"));
    m->action_insertINT->trigger();
    QCOMPARE(childTexts(m->intGroupItem), QStringList({"INTR_0(INTR0)", "INTR_1(INTR1)"}));

    // A group whose items went missing: the position is clamped to its children.
    qDeleteAll(m->subGroupItem->takeChildren());
    // Each remove shifts the later entries down, so indices 1, 2 and 2 take out three different
    // entries.
    m->programItems.remove(1);
    m->programItems.remove(2);
    m->programItems.remove(2);
    m->action_appendSUB->trigger(); // SBR_3, index 3 into an empty group
    QCOMPARE(childTexts(m->subGroupItem), QStringList({"SBR_3(SBR3)"}));
}

// The limits count the existing programs: 32 subroutines, 16 interrupts and 10 PID programs. The
// call past each limit is refused with a message and adds no window, and a main program can never
// be added.
void tst_projecttree::addLimits()
{
    MainWindow *m = main();
    const struct { PLCPRG_TYPE_E kind; int already; int limit; } kinds[] = {
        {PLCPRG_SUBROUTINE, 1, 32}, {PLCPRG_INTERRUPT, 1, 16}, {PLCPRG_PID, 0, 10}};
    for (const auto &k : kinds) {
        for (int i = k.already; i < k.limit; ++i)
            QVERIFY(m->appendLadder(k.kind));
        const int windows = m->programWindows.size();
        m_fix.prompt.asked.clear();
        QVERIFY(!m->appendLadder(k.kind));
        QCOMPARE(lastText(), QStringLiteral("程序个数已达上限！"));
        QCOMPARE(m_fix.prompt.asked.last().title, QStringLiteral("TORVANE Developer"));
        QCOMPARE(m->programWindows.size(), windows);
    }
    QVERIFY(!m->appendLadder(PLCPRG_MAIN));
    QCOMPARE(m->pidGroupItem->child(9)->text(0), QStringLiteral("PID_9(PID9)"));
    // 59 tabs: the main program plus every kind at its limit.
    QCOMPARE(m->programTab->count(), 1 + 32 + 16 + 10);
}

// Each new PID program starts with a first row whose last cell is a box of code 10450 with six
// operands. The first operand is K with the program's index and width 2, the second is K0, and
// columns 0 to 8 hold cells of other codes.
void tst_projecttree::pidProgramFirstRow()
{
    MainWindow *m = main();
    for (int i = 0; i < 10; ++i) {
        m->setProjectSaved(true);
        menu(m->pidGroupItem, QStringLiteral("添加PID程序"));
        QVERIFY(!m->isSaved);
        const ZelPLCLadder *p = m->currentProgram->canvas()->ladder();
        QCOMPARE(m->currentProgram->caption(), QStringLiteral("PID_%1(PID%1)").arg(i));
        const LineHeadNode *row = p->networkAt(0)->rowAt(0);
        for (int c = 0; c < 9; ++c)
            QVERIFY(row->cellAt(c) && row->cellAt(c)->code() != 10450);
        const GraphIOElemBase *box = row->lastCell;
        QVERIFY(box);
        QCOMPARE(box->code(), 10450);
        const QVector<stGraphIOElemVar> ops = box->operands();
        QCOMPARE(ops.size(), 6);
        QCOMPARE(int(ops[0].eRegType), int(REG_K));
        QCOMPARE(ops[0].nAddr, i);
        QCOMPARE(int(ops[1].eRegType), int(REG_K));
        QCOMPARE(ops[1].nAddr, 0);
        QCOMPARE(ops[0].nWidth, 2u);
    }
}

// In monitor mode, adding a PID program is refused with a message while adding a subroutine still
// works. Write mode is restored at the end.
void tst_projecttree::addInMonitorMode()
{
    MainWindow *m = main();
    setEditMode(EDITMODE_MONITOR, false);
    menu(m->pidGroupItem, QStringLiteral("添加PID程序"));
    QCOMPARE(lastText(), QStringLiteral("监视模式,不可进行此操作"));
    QCOMPARE(m->programWindows.size(), 3);
    menu(m->subGroupItem, QStringLiteral("添加子程序"));
    QCOMPARE(m->programWindows.size(), 4);
    setEditMode(EDITMODE_WRITE, false);
}

// Builds a tree with added programs, an expanded palette category and expanded groups. It then
// writes PNG images of the tree and of the whole window with its tabs.
void tst_projecttree::pictures()
{
    MainWindow *m = main();
    m->action_appendSUB->trigger();
    menu(m->pidGroupItem, QStringLiteral("添加PID程序"));
    m->programTab->setCurrentIndex(0);
    m->currentProgram->canvas()->setCurrentElement(m_fix.cell(0, 0, 0));
    m->insertPaletteInstruction(QStringLiteral("-| |-"));
    m->orderCompareItem->setExpanded(true);
    for (QTreeWidgetItem *g : {m->programsItem, m->mainGroupItem, m->subGroupItem,
                               m->intGroupItem, m->pidGroupItem, m->elemBrowseItem})
        g->setExpanded(true);
    // The project dock is widened to 300 pixels so the tree's texts fit in the image.
    m->resizeDocks({m->projectDock}, {300}, Qt::Horizontal);
    QCoreApplication::processEvents();
    const QString dir = artefactDir(QStringLiteral("project"));
    QVERIFY(writePngArtefact(tree()->grab().toImage(), QDir(dir).filePath("project-tree.png")));
    QVERIFY(writePngArtefact(m->grab().toImage(), QDir(dir).filePath("ladder-window-tabs.png")));
}

QTEST_MAIN(tst_projecttree)
#include "tst_projecttree.moc"
