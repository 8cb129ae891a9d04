// Function-block names and their dialogs in the main window, driven by keys and clicks
// offscreen: the header typed in a code editor renames the block (record, tree item, tab), the
// record follows the editor on every change; the rename dialog's rewrite and refusals; the
// library dialog (row 0, a GBK source, FAC twice, a missing source, read-only blocks); the
// CALLM dialog's checks. Pictures go to artefacts/funcblocks.

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/DataRoot.h"
#include "funcblocks/CodeEditor.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "funcblocks/QLibFunDlg.h"
#include "funcblocks/QMacroEdit.h"
#include "funcblocks/QMacroEditDlg.h"
#include "funcblocks/QMacroRename.h"
#include "support/ScriptedPrompt.h"
#include "tests/TestArtefacts.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using ladder_test::ScriptedPrompt;

namespace {

// A header that passes the header rule, plus a short body; untouched blocks are compared against
// this text to show they were left alone.
QString blockSource(const QString &name)
{
    return QStringLiteral("void %1(WORD W, BIT B)\n{\n  W[0] = 1;\n}").arg(name);
}

// Pending events are processed first so layout and painting are done before the grab; an empty
// return means the PNG could not be written, which callers check with isEmpty.
QString picture(QWidget *widget, const QString &name)
{
    QCoreApplication::processEvents();
    const QString file = artefactDir(QStringLiteral("funcblocks")) + QLatin1Char('/') + name;
    return writePngArtefact(widget->grab().toImage(), file) ? file : QString();
}

// A missing child is logged by name before the null comes back, so a renamed ui object shows in
// the output and not only as a crash.
template <typename T>
T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no child %s", name);
    return found;
}

// Select-all plus Delete, then real key clicks rather than setText, so each typed character passes
// through the field's validator; the CALLM and rename tests depend on characters being dropped
// this way.
void retype(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

} // namespace

class TestMacroNames : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    // init moves the current directory to the program's directory, so the starting one is kept
    // here and restored in cleanup.
    QString m_startDir;
    std::unique_ptr<ScriptedPrompt> m_prompt;
    std::unique_ptr<MainWindow> m_main;
    // Owned by the project dock, which the main window owns; only a pointer is kept.
    QTreeWidget *m_tree = nullptr;

    // Blocks with their items, editors and tabs, as an opened project has them.
    void addBlocks(const QStringList &names)
    {
        // Each name gets its tree item, then an edit-window call and a new code tab, in that
        // order, so item, editor and tab indices stay aligned with the block list.
        for (const QString &name : names) {
            m_main->macroItems << new QTreeWidgetItem(m_main->macroRootItem, {name});
            m_main->openMacroEditWindow();
            m_main->addMacroCodeTab(blockSource(name));
        }
        m_main->macroRootItem->setExpanded(true);
    }

    QStringList names() const
    {
        QStringList list;
        for (const FunctionBlockRecord &r : std::as_const(g_functionBlocks))
            list << r.name;
        return list;
    }
    QStringList itemTexts() const
    {
        QStringList list;
        for (const QTreeWidgetItem *item : std::as_const(m_main->macroItems))
            list << item->text(0);
        return list;
    }
    QStringList tabTexts() const
    {
        QStringList list;
        // macroTab is null once the editor window has been closed (renameRefusals waits for that),
        // so the loop checks it on every pass.
        for (int i = 0; m_main->macroTab && i < m_main->macroTab->count(); ++i)
            list << m_main->macroTab->tabText(i);
        return list;
    }

    // Gives editor `block` the text (a "|" marks the cursor, taken out), then types `key` there.
    void typeAt(int block, QString text, const QString &key)
    {
        // The test works through the main window's editor list and tab widget, selecting the tab
        // first so the edited block is the current one.
        CodeEditor *editor = m_main->macroEditors.at(block);
        m_main->macroTab->setCurrentIndex(block);
        // Example: "void Pum|(WORD W, BIT B)" gives at = 8; with the "|" removed the cursor goes
        // back to 8 and typing "p" yields "void Pump(...)".
        const int at = int(text.indexOf(QLatin1Char('|')));
        text.remove(at, 1);
        // setPlainText leaves the cursor at the start of the text, where per
        // columnZeroAndKeystrokes the name is not looked at, so only the typed key can rename; an
        // empty key just sets text and cursor.
        editor->setPlainText(text);
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(at);
        editor->setTextCursor(cursor);
        editor->setFocus();
        QTest::keyClicks(editor, key);
    }

    // Runs the rename command on the tree item of `name`, the dialog driven by `driver`.
    void renameFromTree(const QString &name, const ScriptedPrompt::DialogDriver &driver)
    {
        // Selects the item whose text matches; with no match the current item stays as it was, and
        // with duplicates the last match wins.
        for (QTreeWidgetItem *item : std::as_const(m_main->macroItems)) {
            if (item->text(0) == name)
                m_tree->setCurrentItem(item);
        }
        // A null driver queues nothing, so no dialog interaction is scripted.
        if (driver)
            m_prompt->drivers << driver;
        m_main->renameMarcoSlot();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(bindAddrcheckLibrary());
        m_startDir = QDir::currentPath();
    }

    void init()
    {
        // The library dialog reads C_Lib/<NAME>.c relative to the program's directory.
        QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
        // Points the data root at this test's temporary directory; cleanup clears it again.
        setDataRoot(m_tmp.path());
        // Both globals outlive a single test function, so each one starts from no blocks and no
        // pending library mark.
        g_functionBlocks.clear();
        g_libraryBlockPending = false;
        m_prompt = std::make_unique<ScriptedPrompt>();
        m_main = std::make_unique<MainWindow>();
        // The window's parts are built by hand as an opened project would have them: an MDI area
        // with a ladder sub-window, and the project dock with a tree whose root item holds the
        // function blocks.
        m_main->mdiArea = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_main->mdiArea);
        m_main->ladderSubWindow = m_main->mdiArea->addSubWindow(new QWidget);
        m_main->projectDock = new QDockWidget(QStringLiteral("工程管理"), m_main.get());
        m_tree = new QTreeWidget(m_main->projectDock);
        m_tree->setHeaderHidden(true);
        m_main->projectTree = m_tree;
        m_main->projectDock->setWidget(m_tree);
        m_main->addDockWidget(Qt::LeftDockWidgetArea, m_main->projectDock);
        m_main->macroRootItem = new QTreeWidgetItem(m_tree, {QStringLiteral("函数功能块")});
        m_main->resize(1000, 700);
        m_main->show();
        // Key clicks, focus checks and grabs need a window that is actually exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    void cleanup()
    {
        // The window is destroyed before the prompt, and the globals and current directory are
        // reset after both.
        m_main.reset();
        m_prompt.reset();
        g_functionBlocks.clear();
        g_libraryBlockPending = false;
        setDataRoot(QString());
        QDir::setCurrent(m_startDir);
    }

    // ---- the header typed in the editor ----
    void typedHeader_data()
    {
        QTest::addColumn<QString>("text"); // "|": where the key is typed
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name"); // block 0's name afterwards
        QTest::addColumn<bool>("warned");
        // The cursor sits after "Pum"; typing "p" completes "Pump", which no other block has, so
        // the block is renamed without a warning.
        QTest::newRow("renamed") << "void Pum|(WORD W, BIT B)\n{\n}" << "p" << "Pump" << false;
        QTest::newRow("blank before (") << "void Pum| (WORD W, BIT B)" << "p" << "Pump" << false;
        // Per the header rule the name starts after the first blank, so the block is named "void
        // Pump".
        QTest::newRow("static") << "static void Pum|(WORD W, BIT B)" << "p" << "void Pump" << false;
        QTest::newRow("inner blank") << "void my fu|(WORD W, BIT B)" << "n" << "my fun" << false;
        // The commented second line is also a header line by the rule, and it is the later one, so
        // "void Second" wins over "First".
        QTest::newRow("the last header wins")
            << "void First(WORD W, BIT B)\n// void Secon|(WORD W, BIT B)" << "d" << "void Second" << false;
        // "Fun1" belongs to block 1: the name is refused, block 0 keeps "Fun0", and a warning is
        // shown.
        QTest::newRow("another block's name") << "void Fun|(WORD W, BIT B)" << "1" << "Fun0" << true;
        // Names are compared case-sensitively, so "fun1" does not collide with "Fun1".
        QTest::newRow("letter case differs") << "void fun|(WORD W, BIT B)" << "1" << "fun1" << false;
        QTest::newRow("own name again") << "void Fun|(WORD W, BIT B)" << "0" << "Fun0" << false;
        // The rows from here on leave the name alone: a header with no name, a nameless header
        // ahead of a named one, or no header line at all.
        QTest::newRow("no blank: no name") << "Fu|(WORD W, BIT B)" << "n" << "Fun0" << false;
        QTest::newRow("nameless header first") << "Fun(WORD W, BIT B)\nvoid Ab|(WORD W, BIT B)" << "c"
                                               << "Fun0" << false;
        QTest::newRow("no header") << "void Pump(int a|)" << "x" << "Fun0" << false;
        QTest::newRow("parameters swapped") << "void Pump(BIT B, WORD W|)" << "x" << "Fun0" << false;
    }

    // Record, tree item and tab carry the name; the record's source is the editor's text in
    // every case, also where the name is refused or not looked at.
    void typedHeader()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(bool, warned);
        addBlocks({QStringLiteral("Fun0"), QStringLiteral("Fun1")});
        typeAt(0, text, key);
        const QStringList expected{name, QStringLiteral("Fun1")};
        QCOMPARE(names(), expected);
        QCOMPARE(itemTexts(), expected);
        QCOMPARE(tabTexts(), expected);
        // The record's source always follows the editor, including for refused and ignored names;
        // block 1 must be untouched.
        QCOMPARE(g_functionBlocks.at(0).source, m_main->macroEditors.at(0)->toPlainText());
        QCOMPARE(g_functionBlocks.at(1).source, blockSource(QStringLiteral("Fun1")));
        QCOMPARE(m_prompt->asked.size(), warned ? 1 : 0);
        if (warned) {
            QCOMPARE(m_prompt->asked.first().title, QStringLiteral("警告"));
            QCOMPARE(m_prompt->asked.first().text, QStringLiteral("函数重名!"));
            // The warning is parented to the editor being typed in.
            QCOMPARE(m_prompt->parents.first(), m_main->macroEditors.at(0));
            // Each further change while the duplicate stands warns again.
            QTest::keyClick(m_main->macroEditors.at(0), Qt::Key_Space);
            QCOMPARE(m_prompt->asked.size(), 2);
        }
    }

    // The cursor at a line's start after the change: the name is not looked at, the text is
    // kept; the next change elsewhere renames. Typing letter by letter renames at each one.
    void columnZeroAndKeystrokes()
    {
        addBlocks({QStringLiteral("Fun0"), QStringLiteral("Fun1")});
        // An empty key only places the text, with the cursor after the header.
        typeAt(0, QStringLiteral("void Pump(WORD W, BIT B)|"), QString());
        // Return leaves the cursor at the start of a new line, so the name is not read, yet the
        // source already holds the new "\n".
        QTest::keyClick(m_main->macroEditors.at(0), Qt::Key_Return);
        QCOMPARE(names().first(), QStringLiteral("Fun0"));
        QCOMPARE(g_functionBlocks.first().source, QStringLiteral("void Pump(WORD W, BIT B)\n"));
        // "{" is typed away from column zero, so the header is read again and "Pump" is taken.
        QTest::keyClicks(m_main->macroEditors.at(0), QStringLiteral("{"));
        QCOMPARE(names().first(), QStringLiteral("Pump"));
        QCOMPARE(tabTexts().first(), QStringLiteral("Pump"));

        // Typing "Fun1" over "X" passes through F, Fu, Fun (all free) to a taken name.
        typeAt(0, QStringLiteral("void |X(WORD W, BIT B)"), QString());
        // Deleting "X" leaves "void (WORD W, BIT B)", a header with no name, so nothing changes.
        QTest::keyClick(m_main->macroEditors.at(0), Qt::Key_Delete);
        QCOMPARE(names().first(), QStringLiteral("Pump")); // the nameless header stops the slot
        QTest::keyClicks(m_main->macroEditors.at(0), QStringLiteral("Fun"));
        QCOMPARE(names().first(), QStringLiteral("Fun"));
        QVERIFY(m_prompt->asked.isEmpty());
        // The "1" completes "Fun1", which block 1 holds: the name stays "Fun", one warning is
        // raised, and the source still takes the keystroke.
        QTest::keyClicks(m_main->macroEditors.at(0), QStringLiteral("1"));
        QCOMPARE(names().first(), QStringLiteral("Fun"));
        QCOMPARE(m_prompt->asked.size(), 1);
        QCOMPARE(g_functionBlocks.first().source, QStringLiteral("void Fun1(WORD W, BIT B)"));
        QCOMPARE(picture(m_main.get(), QStringLiteral("renamed-by-header.png")).isEmpty(), false);
    }

    // A library block's editor takes no typing, so its name stays.
    void libraryBlockTakesNoTyping()
    {
        m_main->macroItems << new QTreeWidgetItem(m_main->macroRootItem, {QStringLiteral("FAC(阶乘求法)")});
        m_main->openMacroEditWindow();
        // The pending mark is set before the tab is added, so that tab's editor is made read-only,
        // as the library dialog does.
        g_libraryBlockPending = true;
        m_main->addMacroCodeTab(QStringLiteral("void FAC( WORD W , BIT B )\n{\n}"));
        CodeEditor *editor = m_main->macroEditors.first();
        editor->setFocus();
        editor->moveCursor(QTextCursor::EndOfBlock);
        // The "x" at the end of the header line is not taken: the text and the library block's
        // name stay as they were.
        QTest::keyClicks(editor, QStringLiteral("x"));
        QCOMPARE(editor->toPlainText(), QStringLiteral("void FAC( WORD W , BIT B )\n{\n}"));
        QCOMPARE(names(), QStringList{QStringLiteral("FAC(阶乘求法)")});
    }

    // ---- the rename dialog ----
    void renameRewrite_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("rewritten");
        // The banner line loses its trailing blank when rewritten.
        QTest::newRow("banner") << " FunctionName:Fun0 " << " FunctionName:Mix";
        QTest::newRow("header") << "void Fun0(WORD W, BIT B)" << "void Mix(WORD W, BIT B)";
        QTest::newRow("header with its body") << "void Fun0(WORD W, BIT B) { f(W); }"
                                              << "void Mix(WORD W, BIT B) { f(W); }";
        QTest::newRow("indented header") << "  void Fun0(WORD W, BIT B)" << "  void Mix(WORD W, BIT B)";
        // A header is rewritten whatever name it has; lines that merely contain the old name, like
        // the next three rows, are left as they are.
        QTest::newRow("header of another name") << "void Other(WORD W, BIT B)" << "void Mix(WORD W, BIT B)";
        QTest::newRow("body line with the name") << " x = Fun0;" << " x = Fun0;";
        QTest::newRow("case label with the name") << "case 1: y = Fun0(w,b);" << "case 1: y = Fun0(w,b);";
        QTest::newRow("line starting with the name") << "Fun0 here" << "Fun0 here";
        QTest::newRow("brace") << "{" << "{";
        QTest::newRow("empty") << "" << "";
    }

    void renameRewrite()
    {
        QFETCH(QString, line);
        QFETCH(QString, rewritten);
        // Each line comes back with a '\n' appended, even the empty one, which returns "\n".
        QCOMPARE(renameMacroSource(line, QStringLiteral("Fun0"), QStringLiteral("Mix")),
                 rewritten + QLatin1Char('\n'));
    }

    // A block made from the template renamed Fun0 -> Mix through the tree's command.
    void renameFromTheTemplate()
    {
        // The template block is created as "Fun0", with a banner and a header that the rename has
        // to rewrite.
        m_main->newMarcoSlot();
        QCOMPARE(names(), QStringList{QStringLiteral("Fun0")});
        const QString before = g_functionBlocks.first().source;
        QLineEdit *field = nullptr;
        renameFromTree(QStringLiteral("Fun0"), [&](QDialog *dialog) {
            field = child<QLineEdit>(dialog, "lineEdit");
            QCOMPARE(field->text(), QStringLiteral("Fun0"));
            QCOMPARE(dialog->size(), QSize(418, 34));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("函数名称修改"));
            QVERIFY(!picture(dialog, QStringLiteral("rename-dialog.png")).isEmpty());
            // The validator drops the blanks and parentheses, so "M i(x)" becomes "Mix".
            retype(field, QStringLiteral("M i(x)"));
            QCOMPARE(field->text(), QStringLiteral("Mix")); // blanks and "(" are not taken
            QTest::mouseClick(child<QPushButton>(dialog, "pushButton"), Qt::LeftButton);
        });
        QCOMPARE(m_prompt->dialogs.first().result, int(QDialog::Accepted));
        const QStringList mix{QStringLiteral("Mix")};
        QCOMPARE(names(), mix);
        QCOMPARE(itemTexts(), mix);
        QCOMPARE(tabTexts(), mix);
        QString expected = before;
        // The expected text is the template with its banner and header rewritten, plus the final
        // '\n' that the per-line rewrite appends.
        expected.replace(QStringLiteral(" FunctionName:Fun0 \n"), QStringLiteral(" FunctionName:Mix\n"));
        expected.replace(QStringLiteral("void Fun0(WORD W, BIT B)"), QStringLiteral("void Mix(WORD W, BIT B)"));
        expected += QLatin1Char('\n');
        QCOMPARE(g_functionBlocks.first().source, expected);
        QCOMPARE(m_main->macroEditors.first()->toPlainText(), expected);
        // A successful rename marks the project as modified.
        QVERIFY(!m_main->isSaved);
    }

    void renameRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("windowOpen");
        QTest::addColumn<QString>("warning"); // empty: none
        QTest::newRow("empty name") << "" << true << "函数名为空!";
        QTest::newRow("another block's name") << "Fun1" << true << "函数重名!";
        QTest::newRow("editor window closed") << "Mix" << false << "";
    }

    // Each refusal keeps the dialog open and the block as it was; Cancel then closes it, and
    // the project is still marked modified with every block not compiled.
    void renameRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(bool, windowOpen);
        QFETCH(QString, warning);
        addBlocks({QStringLiteral("Fun0"), QStringLiteral("Fun1")});
        if (!windowOpen) {
            // Closing the editor window removes its tab widget only later, hence the wait.
            m_main->macroSubWindow->close();
            QTRY_VERIFY(!m_main->macroTab);
        }
        // Marked as saved first, so the check at the end shows the refused rename still clears the
        // mark.
        m_main->setProjectSaved(true);
        renameFromTree(QStringLiteral("Fun0"), [&](QDialog *dialog) {
            retype(child<QLineEdit>(dialog, "lineEdit"), typed);
            QTest::mouseClick(child<QPushButton>(dialog, "pushButton"), Qt::LeftButton);
            // OK with a refused name leaves the dialog open; pushButton_2 is the Cancel that then
            // closes it.
            QVERIFY(dialog->isVisible());
            QTest::mouseClick(child<QPushButton>(dialog, "pushButton_2"), Qt::LeftButton);
        });
        QCOMPARE(m_prompt->dialogs.first().result, int(QDialog::Rejected));
        QCOMPARE(m_prompt->asked.size(), warning.isEmpty() ? 0 : 1);
        if (!warning.isEmpty())
            QCOMPARE(m_prompt->asked.first().text, warning);
        QCOMPARE(names(), (QStringList{QStringLiteral("Fun0"), QStringLiteral("Fun1")}));
        QCOMPARE(g_functionBlocks.first().source, blockSource(QStringLiteral("Fun0")));
        QVERIFY(!m_main->isSaved);
    }

    // ---- the library dialog ----
    // Row 0 as it opens; its picture; OK adds the read-only block named by the list text.
    void libraryRowZero()
    {
        // Read from C_Lib under the program's directory, which init made current; the dialog's
        // text box must show this same text.
        QFile file(QStringLiteral("C_Lib/CACI.c"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString source = QString::fromLatin1(file.readAll());
        m_prompt->drivers << [&](QDialog *dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("库函数"));
            QCOMPARE(dialog->size(), QSize(463, 457));
            auto *combo = child<QComboBox>(dialog, "comboBox");
            // 23 entries, matching the 23 sources counted in tst_macroheaderrule; the list texts
            // are kept as they are, including the blank before ")" in row 4.
            QCOMPARE(combo->count(), 23);
            QCOMPARE(combo->itemText(4), QStringLiteral("DSL(输入数据从小到大排序 )"));
            QCOMPARE(combo->currentText(), QStringLiteral("CACI(圆面积的计算[整数])"));
            QCOMPARE(child<QLineEdit>(dialog, "lineEdit")->text(), QStringLiteral("void CACI( WORD W , BIT B )"));
            QCOMPARE(child<QTextEdit>(dialog, "textEdit")->toPlainText(), source);
            QVERIFY(!picture(dialog, QStringLiteral("library-dialog.png")).isEmpty());
            QTest::mouseClick(child<QPushButton>(dialog, "pushButton"), Qt::LeftButton);
        };
        m_main->newLibSlot();
        QCOMPARE(m_prompt->dialogs.first().result, int(QDialog::Accepted));
        const QStringList name{QStringLiteral("CACI(圆面积的计算[整数])")};
        QCOMPARE(names(), name);
        QCOMPARE(itemTexts(), name);
        QCOMPARE(tabTexts(), name);
        // The added block carries the library mark, its editor is read-only, and the pending mark
        // is cleared once it has been added.
        QCOMPARE(g_functionBlocks.first().isLibrary, 1);
        QCOMPARE(g_functionBlocks.first().source, source);
        QVERIFY(m_main->macroEditors.first()->isReadOnly());
        QVERIFY(!g_libraryBlockPending);
        QVERIFY(!m_main->isSaved);
    }

    void libraryChoices_data()
    {
        QTest::addColumn<QString>("dataDir"); // "": the program's directory; "gbk", "empty"
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("times");
        QTest::addColumn<QStringList>("blocks");
        // Row 17 (FAC) is chosen twice, but only one block results, and the second OK raises no
        // message.
        QTest::newRow("FAC twice") << "" << 17 << 2 << QStringList{"FAC(阶乘求法)"};
        // An empty directory has no C_Lib source, so OK adds nothing and says nothing.
        QTest::newRow("missing source") << "empty" << 0 << 1 << QStringList();
        // The GBK fixture is made by a shell script in the temporary directory and must be decoded
        // into the expected Chinese text.
        QTest::newRow("GBK source") << "gbk" << 0 << 1 << QStringList{"CACI(圆面积的计算[整数])"};
    }

    // OKs that add nothing show nothing and leave no library mark: the next new block is an
    // ordinary one.
    void libraryChoices()
    {
        QFETCH(QString, dataDir);
        QFETCH(int, row);
        QFETCH(int, times);
        QFETCH(QStringList, blocks);
        if (!dataDir.isEmpty()) {
            const QString dir = m_tmp.filePath(dataDir);
            QVERIFY(QDir().mkpath(dir));
            if (dataDir == QLatin1String("gbk")) {
                QProcess make;
                // The script gets the target directory as its argument; it has 30 seconds and must
                // exit with 0.
                make.start(QStringLiteral("sh"),
                           {qEnvironmentVariable("LADDER_SOURCE_DIR")
                                + QStringLiteral("/tests/funcblocks/data/gbk/make_gbk_fixture.sh"),
                            dir});
                QVERIFY(make.waitForFinished(30000) && make.exitCode() == 0);
            }
            // The dialog reads C_Lib relative to the current directory, so making this directory
            // current redirects it.
            QVERIFY(QDir::setCurrent(dir));
        }
        for (int i = 0; i < times; ++i) {
            // The driver captures row by reference; this is fine because newLibSlot runs the
            // dialog before the loop moves on.
            m_prompt->drivers << [&](QDialog *dialog) {
                child<QComboBox>(dialog, "comboBox")->setCurrentIndex(row);
                QTest::mouseClick(child<QPushButton>(dialog, "pushButton"), Qt::LeftButton);
            };
            m_main->newLibSlot();
        }
        QCOMPARE(names(), blocks);
        QCOMPARE(itemTexts(), blocks);
        QVERIFY(m_prompt->asked.isEmpty());
        QVERIFY(!g_libraryBlockPending);
        if (dataDir == QLatin1String("gbk")) {
            QVERIFY(g_functionBlocks.first().source.startsWith(
                QStringLiteral("/* CACI：圆面积的计算（整数），GBK 编码的库函数源文件 */\nvoid CACI(")));
            // The GBK source's line ends reach the block without any '\r'.
            QVERIFY(!g_functionBlocks.first().source.contains(QLatin1Char('\r')));
        }
        // The next new block must be an ordinary, editable one, which shows that no library mark
        // was left behind.
        m_main->newMarcoSlot();
        QCOMPARE(g_functionBlocks.last().isLibrary, 0);
        QVERIFY(!m_main->macroEditors.last()->isReadOnly());
    }

    // The editor window's "库函数" button opens the same dialog; without a current tree item
    // the default-name counter stays.
    void libraryFromTheEditorWindow()
    {
        addBlocks({QStringLiteral("Fun0")});
        m_main->macroCounter = 5;
        // With no current tree item, adding the library block leaves the default-name counter at
        // 5.
        m_tree->setCurrentItem(nullptr);
        m_prompt->drivers << [](QDialog *dialog) {
            child<QComboBox>(dialog, "comboBox")->setCurrentIndex(17);
            QTest::mouseClick(child<QPushButton>(dialog, "pushButton"), Qt::LeftButton);
        };
        // Button 0 of the edit window is its "库函数" button; it opens the same dialog as newLibSlot.
        QTest::mouseClick(m_main->macroEditWindow->button(0), Qt::LeftButton);
        QCOMPARE(names(), (QStringList{QStringLiteral("Fun0"), QStringLiteral("FAC(阶乘求法)")}));
        QCOMPARE(m_main->macroCounter, 5);
        QVERIFY(m_main->macroEditors.at(1)->isReadOnly());
        QVERIFY(!picture(m_main.get(), QStringLiteral("library-block-added.png")).isEmpty());
    }

    // In English the two dialogs' own texts are translated; the list texts are not.
    void englishTexts()
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(":/language/language/En.qm")));
        // The translator is installed only while the two dialogs are built and removed before the
        // texts are read, so the English texts must have been set during construction.
        QCoreApplication::installTranslator(&english);
        QLibFunDlg library(m_main.get());
        QMacroRename rename(m_main.get());
        QCoreApplication::removeTranslator(&english);
        QCOMPARE(library.windowTitle(), QStringLiteral("Library functions"));
        QCOMPARE(library.ui->label_2->text(), QStringLiteral("Function declaration:"));
        QCOMPARE(library.ui->comboBox->itemText(0), QStringLiteral("CACI(圆面积的计算[整数])"));
        QCOMPARE(rename.windowTitle(), QStringLiteral("Rename function block")); // as its menu item
        QCOMPARE(rename.ui->pushButton_2->text(), QStringLiteral("Cancel"));
    }

    // ---- the CALLM dialog ----
    void callm_data()
    {
        QTest::addColumn<QString>("current"); // the box's block name
        QTest::addColumn<QString>("w");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("warning"); // empty: accepted
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("block");       // operand 0 when accepted
        // Operand 0 holds the chosen block's index plus one: "Fun1" is the second entry, so it
        // gets 2, and "Fun0" in the next row gets 1.
        QTest::newRow("second block") << "Fun1" << "D100" << "M0" << "" << "" << 2;
        QTest::newRow("lower case") << "Fun0" << "d100" << "s5" << "" << "" << 1;
        QTest::newRow("no block matches") << "????" << "TV3" << "Y0" << "" << "" << 0;
        QTest::newRow("W not an address") << "Fun0" << "Q1" << "M0" << "地址输入错误！" << "sIN1" << 0;
        QTest::newRow("B empty") << "Fun0" << "D0" << "" << "地址输入错误！" << "sIN2" << 0;
        QTest::newRow("W a bit") << "Fun0" << "M0" << "M0"
                                 << "参数1： 处变量只能为如下：D,TV,CV,AO" << "sIN1" << 0;
        QTest::newRow("B a word") << "Fun0" << "D0" << "D0"
                                  << "参数2： 处变量只能为如下：M,S,Y" << "sIN2" << 0;
        // When both fields are of the wrong kind, only the message for parameter 2 is shown, and
        // focus goes to sIN2.
        QTest::newRow("both refused: B") << "Fun0" << "M0" << "D0"
                                         << "参数2： 处变量只能为如下：M,S,Y" << "sIN2" << 0;
        // CV numbers run from 0 to 199, so CV200 is refused.
        QTest::newRow("CV out of range") << "Fun0" << "CV200" << "M0"
                                         << "参数1： 处变量只能为如下：CV0~CV199" << "sIN1" << 0;
    }

    void callm()
    {
        QFETCH(QString, current);
        QFETCH(QString, w);
        QFETCH(QString, b);
        QFETCH(QString, warning);
        QFETCH(QString, focus);
        QFETCH(int, block);
        addBlocks({QStringLiteral("Fun0"), QStringLiteral("Fun1")});
        // Operands 1 and 2 start as D7 and M3, so the fields must show "D7" and "M3" when the
        // dialog opens; the copy is used later to show a refusal writes nothing.
        QVector<stGraphIOElemVar> operands(3);
        operands[1].eRegType = REG_D;
        operands[1].nAddr = 7;
        operands[2].eRegType = REG_M;
        operands[2].nAddr = 3;
        const QVector<stGraphIOElemVar> before = operands;
        QString name = current;
        // The dialog is given pointers to the name and the operands and writes back into them.
        QMacroEditDlg dialog(&name, &operands, m_main.get());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("CALLM指令"));
        auto *combo = child<QComboBox>(&dialog, "sMacroName");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentText(), current == QLatin1String("????") ? QString() : current);
        QCOMPARE(child<QLineEdit>(&dialog, "sIN1")->text(), QStringLiteral("D7"));
        QCOMPARE(child<QLineEdit>(&dialog, "sIN2")->text(), QStringLiteral("M3"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        retype(child<QLineEdit>(&dialog, "sIN1"), w);
        retype(child<QLineEdit>(&dialog, "sIN2"), b);
        // Only the "W a bit" row takes a picture, so a single image is written.
        if (QTest::currentDataTag() == QLatin1String("W a bit"))
            QVERIFY(!picture(&dialog, QStringLiteral("callm-dialog.png")).isEmpty());
        QTest::mouseClick(child<QPushButton>(&dialog, "OK"), Qt::LeftButton);
        if (!warning.isEmpty()) {
            QVERIFY(dialog.isVisible());
            QCOMPARE(m_prompt->asked.size(), 1);
            QCOMPARE(m_prompt->asked.first().title, QStringLiteral("TORVANE Developer"));
            QCOMPARE(m_prompt->asked.first().text, warning);
            // On a refusal, focus moves to the offending field and its whole text is selected.
            QCOMPARE(dialog.focusWidget(), child<QLineEdit>(&dialog, qPrintable(focus)));
            QCOMPARE(child<QLineEdit>(&dialog, qPrintable(focus))->selectedText(),
                     child<QLineEdit>(&dialog, qPrintable(focus))->text());
            QCOMPARE(operands.size(), 3);
            QCOMPARE(operands.at(1).nAddr, before.at(1).nAddr);
            return;
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(m_prompt->asked.isEmpty());
        QCOMPARE(operands.size(), 3);
        // On acceptance operand 0 is a K value holding the block number, and the name takes the
        // box's text.
        QCOMPARE(operands.at(0).eRegType, REG_K);
        QCOMPARE(operands.at(0).nAddr, block);
        QCOMPARE(name, combo->currentText());
        QCOMPARE(child<QLineEdit>(&dialog, "sIN1")->text(), w); // the field keeps its case
        // The lower-case row shows how the letters are read: "d100" becomes D 100 and "s5" becomes
        // S 5.
        if (w == QLatin1String("d100")) {
            QCOMPARE(operands.at(1).eRegType, REG_D);
            QCOMPARE(operands.at(1).nAddr, 100);
            QCOMPARE(operands.at(2).eRegType, REG_S);
            QCOMPARE(operands.at(2).nAddr, 5);
        }
    }

    // Typing is restricted to letters, digits, "-", "." and ":"; Cancel keeps the operands.
    void callmValidatorAndCancel()
    {
        QVector<stGraphIOElemVar> operands(3);
        QString name;
        QMacroEditDlg dialog(&name, &operands, m_main.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // No blocks exist here, so the name box is empty.
        QCOMPARE(child<QComboBox>(&dialog, "sMacroName")->count(), 0);
        // The validator drops the blank and the parentheses, so "D 1(0)" becomes "D10".
        retype(child<QLineEdit>(&dialog, "sIN1"), QStringLiteral("D 1(0)"));
        QCOMPARE(child<QLineEdit>(&dialog, "sIN1")->text(), QStringLiteral("D10"));
        retype(child<QLineEdit>(&dialog, "sIN2"), QStringLiteral("M0"));
        QTest::mouseClick(child<QPushButton>(&dialog, "Cancel"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // After Cancel, operand 1 still has the default register type of a fresh element.
        QCOMPARE(operands.at(1).eRegType, stGraphIOElemVar().eRegType);
    }
};

QTEST_MAIN(TestMacroNames)
#include "tst_macronames.moc"
