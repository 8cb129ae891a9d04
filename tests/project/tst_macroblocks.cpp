// The function blocks of a project as a user meets them in the project tree and the editor
// window: new blocks from the template, library blocks, renaming, removal with the CALLM
// numbers of every program following, the view actions, reopening, and .tvc files written by
// the export and read by the import. Offscreen, with real clicks, keys and files.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

#include "TestArtefacts.h"
#include "app/MainWindow.h"
#include "common/Clock.h"
#include "common/DataRoot.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "funcblocks/QMacroEdit.h"
#include "ladder/BoxCells.h"
#include "ladder/ElemCommentEntry.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/LineHeadNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "link/QSerialPortThread.h"
#include "project/TvcFile.h"
#include "support/EditorFixture.h"
#include "tools/ElemCommentTable.h"
#include "tools/QExportDlg.h"

using namespace ladder_test;

namespace {

// Collects the column-0 text of each item in list order; the tests compare it with tabTexts and
// recordNames to show that tree items, editor tabs and g_functionBlocks records stay in step.
QStringList texts(const QVector<QTreeWidgetItem *> &items)
{
    QStringList out;
    for (const QTreeWidgetItem *i : items)
        out << i->text(0);
    return out;
}

// The `tabs &&` test in the loop condition makes a null tab widget yield an empty list, so a check
// made after the editor window has gone compares against an empty list and does not crash.
QStringList tabTexts(const QTabWidget *tabs)
{
    QStringList out;
    for (int i = 0; tabs && i < tabs->count(); ++i)
        out << tabs->tabText(i);
    return out;
}

// Block names as g_functionBlocks holds them, in record order, for comparison with the tree and
// the tabs.
QStringList recordNames()
{
    QStringList out;
    for (const FunctionBlockRecord &r : std::as_const(g_functionBlocks))
        out << r.name;
    return out;
}

// An empty array stands for a file that could not be opened, so a missing export reads as empty
// rather than failing the read.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when the file opens and every byte is written; a short write counts as a failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A row whose output column holds a CALLM box calling block `number`.
const char kCallmRow[] = "LD:X000 - - - - - - - - CALLM:K1,D0,D1";

} // namespace

// Each test function and each data row starts from a fresh project "P1" made by init(), and
// cleanup() empties every scripted prompt queue. Menus, choosers, message boxes and dialogs are
// answered from m_fix.prompt, so each answer must be queued before the click that raises its
// prompt.
class tst_macroblocks : public QObject
{
    Q_OBJECT

private:
    MainWindow *main() const { return m_fix.main(); }
    QTreeWidget *tree() const { return main()->projectTree; }

    // Expands every ancestor and scrolls the item into view, because visualItemRect gives an empty
    // rectangle for a hidden item and the click would land elsewhere. processEvents lets the view
    // lay itself out before the rectangle is read.
    QPoint pointOf(QTreeWidgetItem *it)
    {
        for (QTreeWidgetItem *p = it->parent(); p; p = p->parent())
            p->setExpanded(true);
        tree()->scrollToItem(it);
        QCoreApplication::processEvents();
        return tree()->visualItemRect(it).center();
    }
    // Mouse events go to the viewport, not the tree widget itself, because the viewport is what
    // receives item clicks.
    void press(QTreeWidgetItem *it, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPoint p = pointOf(it);
        QTest::mousePress(tree()->viewport(), button, {}, p);
        QTest::mouseRelease(tree()->viewport(), button, {}, p);
    }
    // The single press first makes the item current; the double click at the same point then opens
    // it, which is how reopenRebuildsEveryTab reopens the editor window.
    void doubleClick(QTreeWidgetItem *it)
    {
        const QPoint p = pointOf(it);
        press(it);
        QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(tree()->viewport(), Qt::LeftButton, {}, p);
    }
    // Right click on the item choosing the menu entry.
    void menu(QTreeWidgetItem *it, const QString &entry)
    {
        // Queued before the right click, because the scripted prompt picks this entry from the
        // context menu as soon as the menu is shown. An empty entry picks nothing, and
        // exportMenuNeedsEditors uses this only to record the menu.
        m_fix.prompt.menuChoices << entry;
        press(it, Qt::RightButton);
    }
    // Linear search by displayed text; the first match wins, and nullptr comes back when no item
    // has that name.
    QTreeWidgetItem *blockItem(const QString &name) const
    {
        for (QTreeWidgetItem *i : main()->macroItems)
            if (i->text(0) == name)
                return i;
        return nullptr;
    }
    // Adds a block through the root item's context menu, so naming, template text and editor
    // creation all go through the same path a user takes.
    void newBlock() { menu(main()->macroRootItem, QStringLiteral("添加函数功能块")); }
    // A block as the library dialog adds one: item, pending flag, editor, tab and record.
    void addLibraryBlock(const QString &name, const QString &source)
    {
        // The item is added to both the tree and macroItems by hand, since macroItems is what
        // blockItem and the tests read.
        auto *item = new QTreeWidgetItem(QStringList(name));
        main()->macroRootItem->addChild(item);
        main()->macroItems.append(item);
        // The editor window is opened before the pending flag is set, so only the tab added by
        // addMacroCodeTab on the next line sees the flag. The tests then expect that block's
        // editor to be read-only and the flag cleared by a reopen.
        main()->openMacroEditWindow();
        g_libraryBlockPending = true;
        main()->addMacroCodeTab(source);
    }
    // Closes the editor window as its title bar's close button does.
    void closeEditorWindow()
    {
        QMdiSubWindow *sub = main()->macroSubWindow;
        QVERIFY(sub);
        // Closing goes through the sub-window's own close, as the title-bar button does, rather
        // than through a MainWindow method.
        sub->close();
        // The pointer is waited for rather than checked at once: QTRY_VERIFY keeps processing
        // events until the sub-window's teardown has cleared it.
        QTRY_VERIFY(!main()->macroSubWindow);
        QVERIFY(main()->macroEditors.isEmpty() && !main()->macroTab);
    }
    // The export folder dialog, answered by typing the folder and clicking "确定".
    void answerExportDialog(const QString &folder)
    {
        QExportDlg *dialog = main()->exportDlg;
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        // The controls are found by object name; the line edit may already hold the last export
        // folder, so it is selected and deleted before the new folder is typed.
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, folder);
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("pushButton_2"));
        QVERIFY(ok);
        QTest::mouseClick(ok, Qt::LeftButton);
    }
    // Ends with a separator because the export joins the typed folder text and the block name
    // directly. exportFolderWithoutSeparator shows "…/out" plus "Fun0.tvc" giving "outFun0.tvc".
    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    // Removes and recreates the temporary folder so each entryList check sees only files from the
    // current step. The data root set in initTestCase lies under this folder, so it is removed as
    // well.
    void clearFolder()
    {
        QDir dir(m_dir.path());
        dir.removeRecursively();
        QDir().mkpath(m_dir.path());
    }
    // CALLM boxes in the main program and the subroutine calling the given block numbers.
    QVector<GraphIOElemBase *> placeCallms(const QVector<int> &numbers)
    {
        QVector<GraphIOElemBase *> boxes;
        for (int p = 0; p < 2; ++p) {
            // Even indices of `numbers` go to the main program (p = 0) and odd ones to the
            // subroutine (p = 1); each gets one CALLM row in its first network.
            QStringList rows;
            for (int i = p; i < numbers.size(); i += 2)
                rows << QString::fromLatin1(kCallmRow);
            if (rows.isEmpty())
                continue;
            QString error;
            // A failed setNetworkText only logs a warning. The missing boxes then stay null in the
            // result, and callers check for nullptr or see -999 from numbersOf.
            ZelPLCLadder *program = main()->programLadders.at(p);
            if (!setNetworkText(program, program->networks().first(), rows.join('\n'), &error))
                qWarning("%s", qPrintable(error));
        }
        // All boxes with this element code across the programs, in the order the comment below
        // gives.
        const QVector<GraphIOElemBase *> found = main()->collectElemsByCode(10206);
        // collectElemsByCode walks the main program first: entries 0, 2, 4 ... then 1, 3, 5 ...
        QVector<GraphIOElemBase *> ordered(numbers.size(), nullptr);
        // Example with {1, 2, 3, 5, 0, -1, 3}: the main program gets entries 0, 2, 4 and 6, so
        // found[0..3] fill those indices, and found[4..6] fill 1, 3 and 5. found.value returns
        // nullptr past its end, so a short list leaves nulls instead of reading out of range.
        int at = 0;
        for (int p = 0; p < 2; ++p)
            for (int i = p; i < numbers.size(); i += 2)
                ordered[i] = found.value(at++);
        for (int i = 0; i < numbers.size(); ++i) {
            if (!ordered[i])
                continue;
            // The first operand holds the called block's number. The rows are all written with the
            // same operands, and the number is set here per box.
            QVector<stGraphIOElemVar> ops = ordered[i]->operands();
            ops[0].nAddr = numbers.at(i);
            ordered[i]->setOperands(ops);
        }
        return ordered;
    }
    static QVector<int> numbersOf(const QVector<GraphIOElemBase *> &boxes)
    {
        QVector<int> out;
        // -999 marks a null box, so a missing box shows up as a mismatch in the compared vector.
        for (const GraphIOElemBase *b : boxes)
            out << (b ? b->operands().first().nAddr : -999);
        return out;
    }
    QString picture(QWidget *widget, const QString &name)
    {
        // Screenshots go to the "project" artefact folder. An empty return means the PNG could not
        // be written, and the tests check for that.
        const QString file = QDir(artefactDir(QStringLiteral("project"))).filePath(name + ".png");
        return writePngArtefact(widget->grab().toImage(), file) ? file : QString();
    }

    mutable EditorFixture m_fix;
    QTemporaryDir m_dir;
    // Fixed time, installed as the application clock in initTestCase; newBlockFromTemplate expects
    // the template's time line to come from it.
    InstantClock m_clock{QDateTime(QDate(2026, 12, 13), QTime(4, 5, 6))};

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
        QVERIFY(m_dir.isValid());
        // The data root lies inside the temporary folder, so nothing the window writes there
        // outlives the test run.
        setDataRoot(m_dir.path() + QStringLiteral("/root"));
        Clock::install(&m_clock);
        // Shown and exposed because the tests click real coordinates, read visualItemRect and grab
        // widgets, all of which need a mapped window.
        main()->resize(1300, 860);
        main()->show();
        QVERIFY(QTest::qWaitForWindowExposed(main()));
    }
    void cleanupTestCase()
    {
        main()->closeProjectData();
        // Uninstalling the clock and clearing the data root leaves no global pointing at this
        // object or at the deleted temporary folder.
        Clock::install(nullptr);
        setDataRoot(QString());
    }
    void init()
    {
        // A new project per test makes block names start again at Fun0 and leaves no blocks,
        // editors or CALLM boxes from earlier tests.
        main()->createProject(QStringLiteral("P1"));
        main()->macroRootItem->setExpanded(true);
        // Reset so removeOnlyBlockWithDeleteKey proves that its own press sets the flag.
        main()->treeClicked = false;
        clearFolder();
    }
    void cleanup()
    {
        // Hidden so that a later QTRY wait for the dialog to be visible sees a new show and not
        // one left over from the previous test.
        if (main()->exportDlg)
            main()->exportDlg->hide();
        // Every queue is cleared, because an answer left unused by one test would be taken by the
        // next test's first prompt.
        ScriptedPrompt &p = m_fix.prompt;
        p.asked.clear();
        p.parents.clear();
        p.answers.clear();
        p.choosersAsked.clear();
        p.chosen.clear();
        p.dialogs.clear();
        p.drivers.clear();
        p.menus.clear();
        p.menuChoices.clear();
        g_libraryBlockPending = false;
    }

    // ---- naming ----
    void naming_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<int>("counter");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("after");
        // With no blocks the name is Fun0 whatever the counter holds, and the counter becomes 1.
        QTest::newRow("first block of an empty list") << QStringList() << 7 << "Fun0" << 1;
        // Example: existing Fun1 and Fun0 with counter 0 give Fun2, and the counter becomes 3, one
        // past the new number.
        QTest::newRow("Fun1 Fun0, counter 0") << QStringList{"Fun1", "Fun0"} << 0 << "Fun2" << 3;
        // With Fun0 and Fun2 and counter 3, the next block is Fun3, not the freed Fun1.
        QTest::newRow("a removed number is not reused") << QStringList{"Fun0", "Fun2"} << 3
                                                        << "Fun3" << 4;
        QTest::newRow("Fun3 Fun2, counter 2") << QStringList{"Fun3", "Fun2"} << 2 << "Fun4" << 5;
        // A name not of the FunN form adds no number, so Pump with counter 0 gives Fun0.
        QTest::newRow("own names") << QStringList{"Pump"} << 0 << "Fun0" << 1;
    }
    void naming()
    {
        QFETCH(QStringList, existing);
        QFETCH(int, counter);
        QFETCH(QString, name);
        QFETCH(int, after);
        // Items and records are added directly, bypassing the menu, so the tree, macroItems and
        // g_functionBlocks start aligned but have no editors until newBlock opens the window.
        for (const QString &n : existing) {
            auto *item = new QTreeWidgetItem(QStringList(n));
            main()->macroRootItem->addChild(item);
            main()->macroItems.append(item);
            g_functionBlocks.append(FunctionBlockRecord{0, 0, n, QStringLiteral("// ") + n, {}});
        }
        // The counter is set after the items exist, so the row's counter, not one left over from
        // the setup, is the one the naming starts from.
        main()->macroCounter = counter;
        newBlock();
        QCOMPARE(main()->macroItems.last()->text(0), name);
        QCOMPARE(main()->macroCounter, after);
        QCOMPARE(main()->macroRootItem->child(main()->macroRootItem->childCount() - 1)->text(0),
                 name);
        // The editor window was opened for the new block: every block has its editor and tab.
        QCOMPARE(tabTexts(main()->macroTab), texts(main()->macroItems));
        // The record list must follow the tree order too, including the blocks made by hand above.
        QCOMPARE(recordNames(), texts(main()->macroItems));
        QCOMPARE(main()->macroEditors.size(), main()->macroItems.size());
    }

    void newBlockFromTemplate()
    {
        MainWindow *m = main();
        // Marked saved first, so the later !isSaved check proves that adding a block marks the
        // project changed.
        m->setProjectSaved(true);
        newBlock();
        // Formatted with the system locale, so only the fixed date and time part is asserted; the
        // weekday text after it depends on the locale.
        const QString time = QLocale::system().toString(m_clock.now(),
                                                        QStringLiteral("yyyy-MM-dd hh:mm:ss ddd"));
        QVERIFY(time.startsWith(QLatin1String("2026-12-13 04:05:06 ")));
        // The whole template is compared: header with the block name and time, then the signature
        // with the block's name.
        const QString expected = QStringLiteral("/***************************** \n"
                                                " FunctionName:Fun0 \n"
                                                " Version: \n"
                                                " Author: \n"
                                                " time:")
            + time + QStringLiteral(" \n*****************************/ \nvoid Fun0(WORD W, BIT B)\n{\n\n}");
        QCOMPARE(m->macroEditors.size(), 1);
        QCOMPARE(m->macroEditors.first()->toPlainText(), expected);
        const FunctionBlockRecord record = g_functionBlocks.value(0);
        QCOMPARE(record, (FunctionBlockRecord{0, 0, QStringLiteral("Fun0"), expected, {}}));
        QVERIFY(!m->macroEditors.first()->isReadOnly());
        QCOMPARE(tabTexts(m->macroTab), QStringList{"Fun0"});
        QVERIFY(m->macroSubWindow->isMaximized() && m->macroSubWindow->isVisible());
        QVERIFY(m->compileDock->isVisible());
        QVERIFY(m->action_edit->isEnabled() && m->action_edit->isChecked());
        QVERIFY(m->action_complie->isEnabled() && m->action_complie->isChecked());
        QVERIFY(!m->ladderAction->isChecked());
        QVERIFY(!m->isSaved);
        // The second block's tab becomes current, index 1, and its signature carries its own name.
        newBlock();
        QCOMPARE(tabTexts(m->macroTab), (QStringList{"Fun0", "Fun1"}));
        QVERIFY(m->macroEditors.at(1)->toPlainText().contains(QLatin1String("void Fun1(WORD W, BIT B)")));
        QCOMPARE(m->macroTab->currentIndex(), 1);
        QVERIFY(!picture(m, QStringLiteral("macro-new-block")).isEmpty());
    }

    // ---- import ----
    void importTwoFiles()
    {
        MainWindow *m = main();
        // TvcFile::encode builds the files, so the import is tested against the same format the
        // export writes.
        QVERIFY(writeFile(folder() + "a.tvc", TvcFile::encode("Alpha", "void Alpha(WORD W, BIT B){}")));
        QVERIFY(writeFile(folder() + "b.tvc", TvcFile::encode("Beta", "// beta")));
        // Counter 4 becomes 6: each imported file adds one, whatever the imported names are.
        m->macroCounter = 4;
        m->setProjectSaved(true);
        // The chooser returns b before a, and the blocks appear in that order, not in name order.
        m_fix.prompt.chosen << QStringList{folder() + "b.tvc", folder() + "a.tvc"};
        menu(m->macroRootItem, QStringLiteral("导入"));
        const ScriptedPrompt::ChooserAsk ask = m_fix.prompt.choosersAsked.value(0);
        QCOMPARE(ask.kind, QStringLiteral("openMany"));
        QCOMPARE(ask.caption, QStringLiteral("打开文件"));
        // The chooser opens in the template folder beside the application, not in the last export
        // folder.
        QCOMPARE(ask.dir, QCoreApplication::applicationDirPath() + QStringLiteral("/template"));
        QCOMPARE(ask.filter, QStringLiteral("*.tvc"));
        QVERIFY(m_fix.prompt.asked.isEmpty());
        QCOMPARE(texts(m->macroItems), (QStringList{"Beta", "Alpha"}));
        QCOMPARE(tabTexts(m->macroTab), (QStringList{"Beta", "Alpha"}));
        QCOMPARE(m->macroCounter, 6);
        QCOMPARE(g_functionBlocks.value(1),
                 (FunctionBlockRecord{0, 0, "Alpha", "void Alpha(WORD W, BIT B){}", {}}));
        QVERIFY(!m->macroEditors.at(0)->isReadOnly() && !m->macroEditors.at(1)->isReadOnly());
        QVERIFY(!m->isSaved); // through the new editors' change notification
        // A cancelled chooser imports nothing.
        menu(m->macroRootItem, QStringLiteral("导入"));
        // The chooser queue is now empty, so the second import gets no files and adds nothing.
        QCOMPARE(m->macroItems.size(), 2);
    }

    void importStopsAtFirstFailure_data()
    {
        QTest::addColumn<QStringList>("files"); // kind:name
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mainParent");
        // Warning text naming the clashing block; the expected texts are the program's own
        // messages.
        const QString dup = QStringLiteral("与“Fun0”函数重名,无法导入!");
        const QString foreign = QStringLiteral("此文件不是本软件导出文件.");
        // Each file is "kind:name": ok writes a valid file for that name, empty writes nothing
        // into it, magic writes only a four-byte header, foreign writes a valid file with its
        // first four bytes replaced, and missing writes no file. The test adds Fun0 first, so
        // blocks before the failing file are kept and the ones after it are not.
        QTest::newRow("second of three has a name in use")
            << QStringList{"ok:A", "ok:Fun0", "ok:C"} << QStringList{"Fun0", "A"} << "警告" << dup
            << true;
        // The name check tells case apart: fun0 imports beside Fun0 with no message.
        QTest::newRow("case differs") << QStringList{"ok:fun0"} << QStringList{"Fun0", "fun0"} << ""
                                      << "" << true;
        QTest::newRow("empty file") << QStringList{"ok:A", "empty:", "ok:C"}
                                    << QStringList{"Fun0", "A"} << "工程" << foreign << true;
        QTest::newRow("wrong magic") << QStringList{"foreign:"} << QStringList{"Fun0"} << "工程"
                                     << foreign << true;
        // A file that is only the header imports a block with an empty name and raises no message.
        QTest::newRow("magic only") << QStringList{"magic:"} << QStringList{"Fun0", ""} << "" << ""
                                    << true;
        QTest::newRow("name leaving the folder") << QStringList{"ok:../x", "ok:C"}
                                                 << QStringList{"Fun0"} << "工程" << foreign << true;
        // Names with "../" or a backslash are refused as a foreign file, and the import stops
        // there.
        QTest::newRow("name with a separator") << QStringList{"ok:a\\b"} << QStringList{"Fun0"}
                                               << "工程" << foreign << true;
        // Only this row's box has no parent, and its text continues after the prefix with the
        // system's reason.
        QTest::newRow("missing file") << QStringList{"missing:", "ok:C"} << QStringList{"Fun0"}
                                      << "读取文件" << "无法读取文件%1:\n" << false;
    }
    void importStopsAtFirstFailure()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, blocks);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(bool, mainParent);
        MainWindow *m = main();
        newBlock();
        QStringList paths;
        for (int i = 0; i < files.size(); ++i) {
            const QString kind = files.at(i).section(':', 0, 0);
            const QString name = files.at(i).section(':', 1);
            // Files are named by their index, so the block name comes only from the file's
            // contents.
            const QString path = folder() + QString::number(i) + ".tvc";
            QByteArray bytes;
            if (kind == "ok")
                bytes = TvcFile::encode(name, "// " + name);
            else if (kind == "magic")
                bytes = QByteArray::fromHex("7C563412");
            else if (kind == "foreign")
                bytes = QByteArray::fromHex("78563412") + TvcFile::encode("X", "y").mid(4);
            // A missing file's path is still handed to the chooser below, so the import meets a
            // path it cannot read.
            if (kind != "missing")
                QVERIFY(writeFile(path, bytes));
            paths << path;
        }
        m_fix.prompt.chosen << paths;
        menu(m->macroRootItem, QStringLiteral("导入"));
        QCOMPARE(texts(m->macroItems), blocks);
        QCOMPARE(recordNames(), blocks);
        QCOMPARE(tabTexts(m->macroTab), blocks);
        QCOMPARE(m->macroEditors.size(), blocks.size());
        // newBlock left the counter at 1, and each imported block adds one: for the first row,
        // Fun0 plus A gives 1 + 1 = 2.
        QCOMPARE(m->macroCounter, 1 + blocks.size() - 1);
        if (title.isEmpty()) {
            QVERIFY(m_fix.prompt.asked.isEmpty());
            return;
        }
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        const PromptMessage box = m_fix.prompt.asked.first();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.title, title);
        QCOMPARE(box.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // A text with %1 is checked only by its prefix with the first chosen path filled in, since
        // the rest is the system's error text.
        if (text.contains("%1"))
            QVERIFY2(box.text.startsWith(text.arg(paths.first())), qPrintable(box.text));
        else
            QCOMPARE(box.text, text);
        // The message box's parent is the main window, except in the missing-file row.
        QCOMPARE(m_fix.prompt.parents.first(), mainParent ? static_cast<QWidget *>(m) : nullptr);
    }

    // ---- export ----
    void exportAllThenCurrent()
    {
        MainWindow *m = main();
        newBlock();
        newBlock();
        // Exporting everything sets exportAllMacros, and the folder dialog then decides where the
        // files go.
        menu(m->macroRootItem, QStringLiteral("导出全部函数"));
        QVERIFY(m->exportAllMacros);
        answerExportDialog(folder());
        // entryList sorts names, so the list is compared in name order; each block gives one file
        // named after its tree text.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), (QStringList{"Fun0.tvc", "Fun1.tvc"}));
        for (int i = 0; i < 2; ++i) {
            const QByteArray bytes = readAll(folder() + m->macroItems.at(i)->text(0) + ".tvc");
            // Each file starts with the same four-byte header that the magic-only import row
            // writes.
            QVERIFY(bytes.startsWith(QByteArray::fromHex("7C563412")));
            QCOMPARE(bytes, TvcFile::encode(m->macroItems.at(i)->text(0),
                                            m->macroEditors.at(i)->toPlainText()));
        }
        // The folder is remembered for the next export.
        QCOMPARE(m->lastExportFolder, folder());
        // The current block only: the second tab's, with what its editor holds now.
        clearFolder();
        // Exporting the current block takes the current tab's editor, so the second tab is
        // selected and edited first.
        m->macroTab->setCurrentIndex(1);
        CodeEditor *editor = m->macroEditors.at(1);
        editor->moveCursor(QTextCursor::End);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "// edited");
        // The file holds the editor's text with the typed line, not the record's source from when
        // the block was made.
        menu(m->macroRootItem, QStringLiteral("导出当前函数"));
        QVERIFY(!m->exportAllMacros);
        answerExportDialog(folder());
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"Fun1.tvc"});
        // Return ends the line after the closing brace, and the typed comment becomes the new last
        // line.
        QVERIFY(editor->toPlainText().endsWith(QLatin1String("}\n// edited")));
        QCOMPARE(readAll(folder() + "Fun1.tvc"), TvcFile::encode("Fun1", editor->toPlainText()));
        QVERIFY(!picture(m->exportDlg, QStringLiteral("macro-export-folder")).isEmpty());
    }

    void exportMenuNeedsEditors()
    {
        // With no blocks the menu is only recorded, because an empty choice picks nothing.
        menu(main()->macroRootItem, QString());
        const auto entries = m_fix.prompt.menus.value(0).entries;
        // Five entries; the two export entries at 2 and 3 are disabled while there are no editors.
        QCOMPARE(entries.size(), 5);
        QCOMPARE(entries.at(2), qMakePair(QStringLiteral("导出当前函数"), false));
        QCOMPARE(entries.at(3), qMakePair(QStringLiteral("导出全部函数"), false));
    }

    void exportOverwrite_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<bool>("dialogAgain");
        // OK at the overwrite question writes both files; Cancel writes none and shows the folder
        // dialog again in export-all mode.
        QTest::newRow("OK overwrites") << int(QMessageBox::Ok) << QStringList{"Fun0", "Fun1"} << false;
        QTest::newRow("Cancel stops") << int(QMessageBox::Cancel) << QStringList{} << true;
    }
    void exportOverwrite()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, written);
        QFETCH(bool, dialogAgain);
        MainWindow *m = main();
        newBlock();
        newBlock();
        // A Fun0.tvc already in the folder raises exactly one overwrite question before anything
        // is written.
        QVERIFY(writeFile(folder() + "Fun0.tvc", "old"));
        m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::StandardButton(answer));
        menu(m->macroRootItem, QStringLiteral("导出全部函数"));
        answerExportDialog(folder());
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        const PromptMessage box = m_fix.prompt.asked.first();
        QCOMPARE(box.title, QStringLiteral("导出文件"));
        QCOMPARE(box.text, QStringLiteral("文件已经存在，是否要覆盖"));
        QCOMPARE(box.standardButtons, QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.defaultButton, QMessageBox::Cancel);
        QCOMPARE(m_fix.prompt.parents.first(), static_cast<QWidget *>(m));
        // After Cancel the old content stays and Fun1.tvc is never written, so the export stops at
        // the first existing file.
        QCOMPARE(readAll(folder() + "Fun0.tvc") == "old", written.isEmpty());
        QCOMPARE(QFile::exists(folder() + "Fun1.tvc"), !written.isEmpty());
        if (dialogAgain)
            QTRY_VERIFY(m->exportDlg->isVisible());
        else
            QVERIFY(!m->exportDlg->isVisible());
        if (dialogAgain)
            QVERIFY(m->exportAllMacros); // again in the same mode
    }

    void exportFolderWithoutSeparator()
    {
        newBlock();
        // The folder exists but the typed text lacks a trailing separator, so the file lands
        // beside it with "out" as its name prefix.
        QDir().mkpath(folder() + "out");
        menu(main()->macroRootItem, QStringLiteral("导出当前函数"));
        answerExportDialog(folder() + "out");
        QVERIFY(QFile::exists(folder() + "outFun0.tvc"));
        QVERIFY(QDir(folder() + "out").isEmpty());
    }

    void exportFailures_data()
    {
        QTest::addColumn<QString>("sub");     // folder text below the temporary folder
        QTest::addColumn<bool>("oldEntry");   // Fun0.tvc is a folder holding a file
        QTest::addColumn<bool>("unsafeName");
        // Each row ends in a "read file" box naming the first block, with no parent and a final
        // full stop, and nothing is written after it.
        QTest::newRow("folder missing") << "missing/" << false << false;
        // A folder named Fun0.tvc cannot be written as a file; the queued OK answers the overwrite
        // question that its existence raises.
        QTest::newRow("write fails, old entry kept") << "" << true << false;
        // Only the tree text is changed, so the export builds its file name from the item's text.
        QTest::newRow("name leaving the folder") << "" << false << true;
    }
    void exportFailures()
    {
        QFETCH(QString, sub);
        QFETCH(bool, oldEntry);
        QFETCH(bool, unsafeName);
        MainWindow *m = main();
        newBlock();
        newBlock();
        if (oldEntry) {
            QDir().mkpath(folder() + "Fun0.tvc");
            QVERIFY(writeFile(folder() + "Fun0.tvc/keep", "keep"));
            // This answer is used only when the folder entry exists and the overwrite question is
            // asked.
            m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Ok);
        }
        if (unsafeName)
            m->macroItems.first()->setText(0, QStringLiteral("../escaped"));
        menu(m->macroRootItem, QStringLiteral("导出全部函数"));
        answerExportDialog(folder() + sub);
        // The last message is the failure box; in the old-entry row the overwrite question comes
        // before it.
        const PromptMessage box = m_fix.prompt.asked.last();
        QCOMPARE(box.title, QStringLiteral("读取文件"));
        const QString name = m->macroItems.first()->text(0);
        QVERIFY2(box.text.startsWith(QStringLiteral("无法读取文件%1:\n").arg(name)), qPrintable(box.text));
        QVERIFY(box.text.endsWith(QLatin1Char('.')));
        QCOMPARE(m_fix.prompt.parents.last(), nullptr);
        // The export ends at the first failure, so the second block's file is never written.
        QVERIFY(!QFile::exists(folder() + sub + "Fun1.tvc")); // the export ended there
        // A name with "../" writes nothing outside the target folder.
        QVERIFY(!QFile::exists(m_dir.path() + "/../escaped.tvc"));
        if (oldEntry)
            QCOMPARE(readAll(folder() + "Fun0.tvc/keep"), QByteArray("keep"));
        // No stray file is left in the temporary folder itself in any row.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList());
    }

    void exportAfterEditorWindowClosed()
    {
        MainWindow *m = main();
        newBlock();
        // The dialog is left open while the editor window is closed, so the export runs with no
        // editors at all.
        menu(m->macroRootItem, QStringLiteral("导出全部函数"));
        QTRY_VERIFY(m->exportDlg->isVisible());
        closeEditorWindow();
        answerExportDialog(folder());
        // With the editors gone, the exported text is the record's source in g_functionBlocks.
        QCOMPARE(readAll(folder() + "Fun0.tvc"),
                 TvcFile::encode("Fun0", g_functionBlocks.first().source));
        // The current block is then the tree's current block.
        clearFolder();
        // Pressing the tree item makes it current, and macroExport, called directly, then exports
        // that block.
        press(blockItem("Fun0"));
        m->macroExport();
        answerExportDialog(folder());
        QVERIFY(QFile::exists(folder() + "Fun0.tvc"));
    }

    void exportImportRoundTrip()
    {
        MainWindow *m = main();
        newBlock();
        CodeEditor *editor = m->macroEditors.first();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, "// ");
        // The typed text mixes input-method text, a tab and plain keys, so the round trip covers
        // non-Latin text and control characters.
        QInputMethodEvent typed; // text as an input method commits it
        typed.setCommitString(QStringLiteral("中文"));
        QApplication::sendEvent(editor, &typed);
        QTest::keyClicks(editor, " comment");
        QTest::keyClick(editor, Qt::Key_Tab);
        QTest::keyClicks(editor, "end");
        // Read after typing, so the comparison uses exactly what the editor holds, tab included.
        const QString source = editor->toPlainText();
        menu(m->macroRootItem, QStringLiteral("导出当前函数"));
        answerExportDialog(folder());
        const QByteArray exported = readAll(folder() + "Fun0.tvc");

        // A new project clears the blocks, so the import below is the only source of Fun0.
        m->createProject(QStringLiteral("P2"));
        m_fix.prompt.chosen << QStringList{folder() + "Fun0.tvc"};
        menu(m->macroRootItem, QStringLiteral("导入"));
        QCOMPARE(g_functionBlocks.size(), 1);
        QCOMPARE(g_functionBlocks.first(), (FunctionBlockRecord{0, 0, "Fun0", source, {}}));
        QCOMPARE(m->macroEditors.first()->toPlainText(), source);
        clearFolder();
        menu(m->macroRootItem, QStringLiteral("导出全部函数"));
        answerExportDialog(folder());
        // Exporting the imported block gives byte-for-byte the same file.
        QCOMPARE(readAll(folder() + "Fun0.tvc"), exported);
    }

    // ---- removal and CALLM numbers ----
    void removeMiddleBlock()
    {
        MainWindow *m = main();
        newBlock();
        newBlock();
        newBlock();
        // CALLM numbers count from 1 for the first block: 1 calls Fun0, 2 Fun1 and 3 Fun2; 5 calls
        // no block, and 0 and -1 are kept as they are.
        const QVector<GraphIOElemBase *> boxes = placeCallms({1, 2, 3, 5, 0, -1, 3});
        QVERIFY(!boxes.contains(nullptr));
        QCOMPARE(macroNameOf(boxes.at(3)), QStringLiteral("????"));
        QCoreApplication::processEvents(); // the highlighters' first pass
        // Compiled and saved first, so the checks below prove that a removal resets both.
        m->setMacrosCompiled(true);
        m->setProjectSaved(true);
        // The menu removal asks no question, unlike the Delete key in
        // removeOnlyBlockWithDeleteKey.
        menu(blockItem("Fun1"), QStringLiteral("删除函数功能块"));
        QVERIFY(m_fix.prompt.asked.isEmpty()); // the menu asks nothing
        // Removing Fun1 (number 2) turns calls to 2 into -1 and lowers every number above 2 by
        // one: 3 becomes 2 and 5 becomes 4, while 1, 0 and -1 stay.
        QCOMPARE(numbersOf(boxes), (QVector<int>{1, -1, 2, 4, 0, -1, 2}));
        // A box set to -1 names no block; a box that followed its block, 3 now 2, still names
        // Fun2.
        QCOMPARE(macroNameOf(boxes.at(1)), QString());
        QCOMPARE(macroNameOf(boxes.at(2)), QStringLiteral("Fun2"));
        QCOMPARE(texts(m->macroItems), (QStringList{"Fun0", "Fun2"}));
        QCOMPARE(tabTexts(m->macroTab), (QStringList{"Fun0", "Fun2"}));
        QCOMPARE(recordNames(), (QStringList{"Fun0", "Fun2"}));
        QCOMPARE(m->macroEditors.size(), 2);
        QVERIFY(m->macroEditors.at(1)->toPlainText().contains(QLatin1String("void Fun2(")));
        // Removing a block clears the compiled mark of every remaining editor.
        for (CodeEditor *e : std::as_const(m->macroEditors))
            QCOMPARE(e->compiled, 0);
        // The counter is not lowered, so the next new block does not reuse a number.
        QCOMPARE(m->macroCounter, 3);
        QVERIFY(!m->isSaved);
        QVERIFY(m->action_edit->isEnabled());
    }

    void removeOnlyBlockWithDeleteKey_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("No keeps it") << int(QMessageBox::No);
        QTest::newRow("Yes removes it") << int(QMessageBox::Yes);
    }
    void removeOnlyBlockWithDeleteKey()
    {
        QFETCH(int, answer);
        MainWindow *m = main();
        newBlock();
        const QVector<GraphIOElemBase *> boxes = placeCallms({1, 1});
        press(blockItem("Fun0"));
        // The Delete key acts only after a tree click, which sets this flag.
        QVERIFY(m->treeClicked);
        // The answer is queued before the key, because the confirmation is asked while the key is
        // handled.
        m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::StandardButton(answer));
        QTest::keyClick(tree(), Qt::Key_Delete);
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.first().text, QStringLiteral("是否删除函数功能块?"));
        if (answer == QMessageBox::No) {
            QCOMPARE(m->macroItems.size(), 1);
            QCOMPARE(numbersOf(boxes), (QVector<int>{1, 1}));
            return;
        }
        // Both boxes called number 1, Fun0, so removing it turns both into -1.
        QCOMPARE(numbersOf(boxes), (QVector<int>{-1, -1}));
        QVERIFY(m->macroItems.isEmpty() && g_functionBlocks.isEmpty() && m->macroEditors.isEmpty());
        // Removing the last block tears down the editor window and tab, shows the ladder window,
        // and disables and unchecks both editor actions.
        QVERIFY(!m->macroEditWindow && !m->macroTab);
        QVERIFY(!m->macroSubWindow || !m->macroSubWindow->isVisible());
        QVERIFY(!m->compileDock->isVisible());
        QVERIFY(m->ladderSubWindow->isVisible());
        QVERIFY(!m->action_edit->isEnabled() && !m->action_edit->isChecked());
        QVERIFY(!m->action_complie->isEnabled() && !m->action_complie->isChecked());
        // The next block starts at Fun0 again and gets a new editor window.
        newBlock();
        // A new block after that rebuilds the editor window with only its own tab.
        QCOMPARE(tabTexts(m->macroTab), QStringList{"Fun0"});
        QVERIFY(m->macroSubWindow->isVisible());
    }

    // ---- rename ----
    void renameLibraryBlockIsRefused()
    {
        MainWindow *m = main();
        // The block is added as the library dialog adds one, so its record is flagged as a library
        // block.
        addLibraryBlock(QStringLiteral("CACI"), QStringLiteral("void CACI(WORD W, BIT B)\n{\n}"));
        QCoreApplication::processEvents(); // the highlighters' first pass
        m->setMacrosCompiled(true);
        // Library blocks are refused with a warning before any rename dialog, and their compiled
        // mark stays 1.
        menu(blockItem("CACI"), QStringLiteral("修改函数名称"));
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.first().title, QStringLiteral("警告"));
        QCOMPARE(m_fix.prompt.asked.first().text, QStringLiteral("库函数名称不可修改"));
        QVERIFY(m_fix.prompt.dialogs.isEmpty());
        QCOMPARE(recordNames(), QStringList{"CACI"});
        QCOMPARE(tabTexts(m->macroTab), QStringList{"CACI"});
        QCOMPARE(m->macroEditors.first()->compiled, 1);
    }

    void renameCancelledStillMarks()
    {
        MainWindow *m = main();
        newBlock();
        QCoreApplication::processEvents(); // the highlighters' first pass
        m->setMacrosCompiled(true);
        // Both marks are set so the checks below show that even a rejected rename clears them.
        m->setProjectSaved(true);
        menu(blockItem("Fun0"), QStringLiteral("修改函数名称"));
        QCOMPARE(m_fix.prompt.dialogs.size(), 1);
        QCOMPARE(m_fix.prompt.dialogs.first().className, QStringLiteral("QMacroRename"));
        // The scripted prompt rejects a dialog that has no driver queued.
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Rejected));
        QCOMPARE(recordNames(), QStringList{"Fun0"});
        QVERIFY(!m->isSaved);
        QCOMPARE(m->macroEditors.first()->compiled, 0);
    }

    void renameOwnBlock()
    {
        MainWindow *m = main();
        newBlock();
        newBlock();
        const QVector<GraphIOElemBase *> boxes = placeCallms({2, 1});
        // Builds a driver that replaces the field's text with `name` and presses Return, which
        // submits the dialog.
        auto typeName = [](const QString &name) {
            return [name](QDialog *dialog) {
                auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
                edit->selectAll(); // the field starts with the block's name
                QTest::keyClicks(edit, name);
                QTest::keyClick(edit, Qt::Key_Return);
            };
        };
        // A name in use is refused and the dialog stays; then a free one.
        m_fix.prompt.drivers << [&](QDialog *dialog) {
            typeName(QStringLiteral("Fun0"))(dialog);
            // The clash warning is the first message, and the dialog stays open for another try.
            QCOMPARE(m_fix.prompt.asked.value(0).text, QStringLiteral("函数重名!"));
            QVERIFY(dialog->isVisible());
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"));
            edit->clear();
            typeName(QStringLiteral("Pump/x"))(dialog); // "/" is not taken by the field
        };
        // The queued driver runs when the rename dialog is shown from this menu entry.
        menu(blockItem("Fun1"), QStringLiteral("修改函数名称"));
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Accepted));
        // The rename reaches the tree item, the tab, the record and the editor text together.
        QCOMPARE(texts(m->macroItems), (QStringList{"Fun0", "Pumpx"}));
        QCOMPARE(tabTexts(m->macroTab), (QStringList{"Fun0", "Pumpx"}));
        QCOMPARE(recordNames(), (QStringList{"Fun0", "Pumpx"}));
        const QString source = m->macroEditors.at(1)->toPlainText();
        QCOMPARE(g_functionBlocks.at(1).source, source);
        // The signature and the FunctionName line of the header both take the new name.
        QVERIFY2(source.contains(QLatin1String("\nvoid Pumpx(WORD W, BIT B)\n")), qPrintable(source));
        QVERIFY(source.contains(QLatin1String("\n FunctionName:Pumpx\n")));
        QCOMPARE(numbersOf(boxes), (QVector<int>{2, 1})); // numbers, not names
        // The first box calls number 2, the second block, so it now resolves to the new name.
        QCOMPARE(macroNameOf(boxes.first()), QStringLiteral("Pumpx"));
    }

    // ---- view actions and reopening ----
    void viewActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("editorShown");
        QTest::addColumn<bool>("dockShown");
        QTest::addColumn<bool>("ladderChecked");
        QTest::addColumn<bool>("editChecked");
        QTest::addColumn<bool>("compileChecked");
        // Each row triggers the actions in order on a new block, where both start checked; edit
        // off hides the editor window and the dock and checks the ladder action.
        QTest::newRow("edit off") << "edit" << false << false << true << false << false;
        QTest::newRow("edit off, on") << "edit edit" << true << true << false << true << true;
        // Unchecking compile hides only the dock; the editor window stays.
        QTest::newRow("compile off") << "compile" << true << false << false << true << false;
        QTest::newRow("compile off, on") << "compile compile" << true << true << false << true << true;
        // Compile on after edit off brings back the editor window, the dock and both checks.
        QTest::newRow("edit off, compile on") << "edit compile" << true << true << false << true << true;
    }
    void viewActions()
    {
        QFETCH(QString, action);
        QFETCH(bool, editorShown);
        QFETCH(bool, dockShown);
        QFETCH(bool, ladderChecked);
        QFETCH(bool, editChecked);
        QFETCH(bool, compileChecked);
        MainWindow *m = main();
        newBlock();
        for (const QString &a : action.split(' '))
            (a == "edit" ? m->action_edit : m->action_complie)->trigger();
        QCOMPARE(m->macroSubWindow->isVisible(), editorShown);
        QCOMPARE(m->compileDock->isVisible(), dockShown);
        QCOMPARE(m->ladderAction->isChecked(), ladderChecked);
        QCOMPARE(m->action_edit->isChecked(), editChecked);
        QCOMPARE(m->action_complie->isChecked(), compileChecked);
        // The two order actions are never checked by any of these sequences.
        QVERIFY(!m->orderAction->isChecked() && !m->orderCompAction->isChecked());
        // Whenever the editor is hidden, the ladder window is the one left showing.
        if (!editorShown)
            QVERIFY(m->ladderSubWindow->isVisible());
    }

    void reopenRebuildsEveryTab()
    {
        MainWindow *m = main();
        newBlock();
        addLibraryBlock(QStringLiteral("CACI"), QStringLiteral("void CACI(WORD W, BIT B)\n{\n}"));
        newBlock();
        // Changed only in the record while the window is open, to prove that the reopen takes its
        // text from g_functionBlocks.
        g_functionBlocks[0].source = QStringLiteral("void Fun0(WORD W, BIT B)\n{\n  // kept\n}");
        closeEditorWindow();
        QVERIFY(m->ladderSubWindow->isVisible());
        // Double-clicking a block while the window is closed rebuilds every tab in tree order and
        // selects the clicked block's tab.
        doubleClick(blockItem("Fun1"));
        QCOMPARE(tabTexts(m->macroTab), (QStringList{"Fun0", "CACI", "Fun1"}));
        QCOMPARE(m->macroTab->currentIndex(), 2);
        QCOMPARE(m->macroEditors.first()->toPlainText(), g_functionBlocks.first().source);
        QVERIFY(!m->macroEditors.at(0)->isReadOnly());
        // The library block's editor is read-only, taken from its record, while the other two stay
        // editable.
        QVERIFY(m->macroEditors.at(1)->isReadOnly());
        QVERIFY(!m->macroEditors.at(2)->isReadOnly());
        QVERIFY(m->macroSubWindow->isMaximized() && m->compileDock->isVisible());
        QVERIFY(m->action_edit->isChecked() && m->action_complie->isChecked());
        QVERIFY(!m->ladderAction->isChecked());
        // Reopening leaves no pending library flag behind.
        QVERIFY(!g_libraryBlockPending);
        QVERIFY(!picture(m, QStringLiteral("macro-editor-reopened")).isEmpty());
    }

    void addWhileEditorWindowClosed()
    {
        MainWindow *m = main();
        newBlock();
        addLibraryBlock(QStringLiteral("CACI"), QStringLiteral("void CACI(WORD W, BIT B)\n{\n}"));
        // A new block while the window is closed reopens it with all three tabs, not only the new
        // one.
        closeEditorWindow();
        newBlock();
        QCOMPARE(texts(m->macroItems), (QStringList{"Fun0", "CACI", "Fun1"}));
        QCOMPARE(tabTexts(m->macroTab), (QStringList{"Fun0", "CACI", "Fun1"}));
        QCOMPARE(recordNames(), (QStringList{"Fun0", "CACI", "Fun1"}));
        QCOMPARE(m->macroEditors.size(), 3);
        QVERIFY(m->macroEditors.at(1)->isReadOnly() && !m->macroEditors.at(2)->isReadOnly());
        // The new block is not a library block, even though a library block was the last one added
        // by hand.
        QCOMPARE(g_functionBlocks.at(2).isLibrary, 0);
        QCOMPARE(m->macroTab->currentIndex(), 2);
    }

    void projectReadGivesLibraryBlocksReadOnlyEditors()
    {
        MainWindow *m = main();
        addLibraryBlock(QStringLiteral("CACI"), QStringLiteral("void CACI(WORD W, BIT B)\n{\n}"));
        newBlock();
        newBlock();
        // Set to a value no naming would give, to show that the counter is saved and read back.
        m->macroCounter = 9;
        const QString path = folder() + "lib.tvp";
        QVERIFY(m->saveProjectFile(path));
        m->createProject(QStringLiteral("other"));
        // Opening the saved file restores blocks in saved order; the library flag is read back and
        // makes that editor read-only.
        QVERIFY(m->openProjectFile(path, true, false));
        QCOMPARE(texts(m->macroItems), (QStringList{"CACI", "Fun0", "Fun1"}));
        QCOMPARE(tabTexts(m->macroTab), (QStringList{"CACI", "Fun0", "Fun1"}));
        QVERIFY(m->macroEditors.at(0)->isReadOnly());
        QVERIFY(!m->macroEditors.at(1)->isReadOnly() && !m->macroEditors.at(2)->isReadOnly());
        QCOMPARE(g_functionBlocks.at(0).isLibrary, 1);
        QCOMPARE(m->macroCounter, 9);
        // A freshly opened project counts as saved, and its editor window stays hidden with the
        // edit action enabled but unchecked.
        QVERIFY(m->isSaved);
        QVERIFY(!m->macroSubWindow->isVisible() && !m->compileDock->isVisible());
        QVERIFY(m->action_edit->isEnabled() && !m->action_edit->isChecked());
        // A project without blocks still gets its (hidden) editor window.
        m->createProject(QStringLiteral("empty"));
        // The project without blocks is saved and read the same way.
        QVERIFY(m->saveProjectFile(folder() + "empty.tvp"));
        QVERIFY(m->openProjectFile(folder() + "empty.tvp", true, false));
        // Even with no blocks the window and tab widget exist, with no tabs, and editing stays
        // disabled.
        QVERIFY(m->macroEditWindow && m->macroTab && m->macroTab->count() == 0);
        QVERIFY(!m->action_edit->isEnabled());
    }

    // ---- element upkeep ----
    void recountAfterRebuild()
    {
        MainWindow *m = main();
        // Y000 is used once in each of the three programs, and X000, X001 and X002 once each.
        const QStringList rows = {"LD:X000 - - - - - - - - OUT:Y000", "LD:X001 - - - - - - - - OUT:Y000",
                                  "LD:X002 - - - - - - - - OUT:Y000"};
        for (int p = 0; p < 3; ++p) {
            ZelPLCLadder *program = m->programLadders.at(p);
            QVERIFY(setNetworkText(program, program->networks().first(), rows.at(p)));
        }
        // An empty table first, so the counts come only from the recount.
        m->assignCommentTable({});
        // The third program is made current to show that the recount leaves the first program
        // current.
        m->makeProgramCurrent(m->programWindows.at(2));
        m->recountElementUses();
        QCOMPARE(m->currentProgram, m->programWindows.first());
        auto uses = [](int kind, int address) {
            for (const ElemCommentGroup &g : std::as_const(g_elemCommentTable))
                if (g.kind == kind)
                    for (const ElemCommentEntry &r : g.rows)
                        if (r.address == address)
                            return int(r.useCount);
            return 0;
        };
        // Y000 counts 3: one use in each program.
        QCOMPARE(uses(REG_Y, 0), 3);
        QCOMPARE(uses(REG_X, 0), 1);
        QCOMPARE(uses(REG_X, 1), 1);
        QCOMPARE(uses(REG_X, 2), 1);
        // Uses are added to what the table holds.
        m->recountElementUses();
        // A second recount adds to the stored counts rather than replacing them: 3 + 3 = 6.
        QCOMPARE(uses(REG_Y, 0), 6);
    }

    void undoOfOperandReplaceRestores()
    {
        MainWindow *m = main();
        ZelPLCLadder *sub = m->programLadders.at(1);
        QVERIFY(setNetworkText(sub, sub->networks().first(), "LD:X000 - - - - - - - - OUT:Y000"));
        QLadderMain *window = m->programWindows.at(1);
        // The subroutine's window must be current for its canvas to replace the operand.
        m->programTab->setCurrentWidget(window);
        QTRY_COMPARE(m->currentProgram, window);
        GraphIOElemBase *cell = sub->networks().first()->firstRow->firstCell;
        window->canvas()->setCurrentElement(cell);
        // X000 becomes X005, so the first operand's address goes from 0 to 5.
        window->canvas()->replaceCurrent(0, false, false, "X000", "X005", "1", QString());
        QCOMPARE(cell->operands().first().nAddr, 5);
        // Moving to another tab and clearing the selection means the undo must bring back both the
        // tab and the selected cell.
        m->programTab->setCurrentIndex(0);
        QTRY_COMPARE(m->currentProgram, m->programWindows.first());
        window->canvas()->setCurrentElement(nullptr);
        // Undo restores the address 0 and makes the subroutine's window current with the cell
        // selected again.
        m->undoStack->undo();
        QCOMPARE(cell->operands().first().nAddr, 0);
        QCOMPARE(m->programTab->currentWidget(), window);
        QCOMPARE(window->canvas()->currentElement(), cell);
        // A cell without operands is left alone.
        GraphIOElemBase *wire = cell->rightElem;
        QVERIFY(wire && wire->operands().isEmpty());
        m->programTab->setCurrentIndex(0);
        // A cell without operands keeps none, and the current tab is not switched to its window.
        m->restoreElemOperands(window, wire, {}, {stGraphIOElemVar()});
        QVERIFY(wire->operands().isEmpty());
        QCOMPARE(m->programTab->currentIndex(), 0);
    }

    void elementHelpers()
    {
        MainWindow *m = main();
        ZelPLCLadder *program = m->programLadders.at(0);
        QVERIFY(setNetworkText(program, program->networks().first(),
                               "LD:X000 - - - - - - - - MOV:K5,D10"));
        // The MOV box is the row's last cell, with K5 and D10 as its two operands.
        GraphIOElemBase *move = program->networks().first()->firstRow->lastCell;
        QCOMPARE(move->operands().size(), 2);
        // Monitored values go onto the operands of the same address; constants keep theirs.
        stGraphIOElemVar d10 = move->operands().at(1);
        d10.vecValue = {0x34, 0x12};
        stGraphIOElemVar d10Later = d10;
        d10Later.vecValue = {0x78, 0x56};
        stGraphIOElemVar k5 = move->operands().at(0);
        k5.vecValue = {9, 9};
        // The list holds D10 twice; the later entry, 0x78 0x56, is the one expected on the box.
        QSerialPortThread::setMonitorList({d10, k5, d10Later});
        // Values are matched by address onto the box's operands; the constant K5 keeps its own
        // value, not the 9, 9 entry.
        m->applyMonitorValues(move);
        // Cleared at once so the shared list does not reach later tests.
        QSerialPortThread::clearMonitorList();
        QCOMPARE(move->operands().at(1).vecValue, (QVector<quint8>{0x78, 0x56}));
        QVERIFY(move->operands().at(0).vecValue != (QVector<quint8>{9, 9}));
        // Comments go into existing rows only.
        m->assignCommentTable({});
        // With an empty table nothing is stored, since comments go only into existing rows.
        m->storeElementComments({"k", "ten"}, move);
        QVERIFY(g_elemCommentTable.isEmpty());
        // The recount creates the rows, after which the same call stores "ten" on D10 with a use
        // count of 1.
        m->recountElementUses();
        m->storeElementComments({"k", "ten"}, move);
        bool found = false;
        for (const ElemCommentGroup &g : std::as_const(g_elemCommentTable))
            for (const ElemCommentEntry &r : g.rows)
                if (g.kind == REG_D && r.address == 10) {
                    QCOMPARE(r.comment, QStringLiteral("ten"));
                    QCOMPARE(int(r.useCount), 1);
                    found = true;
                }
        QVERIFY(found);
    }
};

QTEST_MAIN(tst_macroblocks)
#include "tst_macroblocks.moc"
