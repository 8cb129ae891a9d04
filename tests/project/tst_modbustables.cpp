// The Modbus master tables in the project tree, driven as a user meets them: the items below
// "ModBus主站表格", a new table through the name dialog and the row editor, the properties,
// the row editor of an existing table and deletion with the MBUS boxes that point at tables
// by position. Every box and dialog answers from the scripted prompt service.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "TestArtefacts.h"
#include "app/HostLinkWriter.h"
#include "app/MainWindow.h"
#include "common/ModalOperation.h"
#include "editor/QLadderMain.h"
#include "ladder/BoxCells.h"
#include "ladder/GraphIOElemBase.h"
#include "settings/ModbusTableList.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

// Builds one rung of program text: an LD X000 contact, the dash filler cells, then the given
// output element last. `openMbusProgram` joins such rungs with blank lines.
QString rung(const QString &output)
{
    return QStringLiteral("LD:X000 - - - - - - - - ") + output;
}

void click(QDialog *dialog, const char *button)
{
    // The button is found by object name, not caption. On a miss, QVERIFY2 records the failure but
    // returns only from this helper, so the caller's next step still runs.
    auto *b = dialog->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Types name (and comment) into the name dialog and presses OK.
ScriptedPrompt::DialogDriver nameDialog(const QString &name, const QString &comment = QString())
{
    // Everything is captured by value because the driver runs later, when the dialog opens.
    // Clearing the field first lets the same dialog be typed into again after a refusal, as
    // `newTableNames` does. An empty comment leaves the note field untouched.
    return [=](QDialog *dialog) {
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("sTableName"));
        QVERIFY(field);
        field->clear();
        QTest::keyClicks(field, name);
        if (!comment.isEmpty())
            dialog->findChild<QPlainTextEdit *>(QStringLiteral("sTableNote"))->setPlainText(comment);
        click(dialog, "OK");
    };
}

// The button name is kept as a pointer, so it must outlive the driver; the string literals passed
// here do.
ScriptedPrompt::DialogDriver pressButton(const char *button)
{
    return [=](QDialog *dialog) { click(dialog, button); };
}

// A table with only a name: its comment is empty and it has no commands.
ModbusTable table(const QString &name)
{
    ModbusTable t;
    t.name = name;
    return t;
}

} // namespace

// Drives the `MainWindow` Modbus table actions against a small tree owned by each test, with
// dialogs and message boxes answered by the fixture's scripted prompt.
class TestModbusTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Installed before the fixture is set up, so every host message the window sends lands in
        // `m_host` and can be compared per test.
        HostLinkWriter::install(&m_host);
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }

    void cleanupTestCase() { HostLinkWriter::install(nullptr); }

    void init()
    {
        // Each test gets a fresh tree. The window's tree pointer and root item point into it, so
        // the code under test builds its items here. Marking the project saved lets a test see
        // whether an action cleared `isSaved`.
        m_tree = std::make_unique<QTreeWidget>();
        m_tree->setHeaderHidden(true);
        m_tree->resize(260, 220);
        MainWindow *main = m_fix.main();
        main->projectTree = m_tree.get();
        main->modbusRootItem = new QTreeWidgetItem(m_tree.get(), {QStringLiteral("ModBus主站表格")});
        main->modbusItems.clear();
        modbusTables.clear();
        main->setProjectSaved(true);
        m_host.clear();
    }

    void cleanup()
    {
        MainWindow *main = m_fix.main();
        // The window's pointers are cleared before the tree is deleted. Resetting `m_tree`
        // destroys the root and table items, and the window would otherwise keep pointers to them.
        main->projectTree = nullptr;
        main->modbusRootItem = nullptr;
        main->modbusItems.clear();
        m_tree.reset();
        modbusTables.clear();
        m_fix.reset();
    }

    void itemsFollowTheTables()
    {
        // `addModbusTableItems` makes one child per table in list order. `modbusItems` must hold
        // those same item pointers, checked here for the second.
        modbusTables = {table("A"), table("B")};
        m_fix.main()->addModbusTableItems();
        QCOMPARE(childTexts(), (QStringList{"A", "B"}));
        QCOMPARE(m_fix.main()->modbusItems.size(), 2);
        QCOMPARE(m_fix.main()->modbusItems.at(1), m_fix.main()->modbusRootItem->child(1));
    }

    void newTableAfterTwo()
    {
        // The three drivers answer in the order the dialogs open: the name dialog, the row editor,
        // then the command dialog that the editor's Append opens before Close is pressed.
        setTables({"A", "B"});
        m_fix.prompt.drivers << nameDialog(QStringLiteral("C"), QStringLiteral("注释"))
                             << [](QDialog *editor) {
                                    // The table and its item exist while the editor is open,
                                    // and nothing may replace the list meanwhile.
                                    QCOMPARE(modbusTables.size(), 3);
                                    QVERIFY(ModalOperation::isOpen());
                                    click(editor, "Append");
                                    click(editor, "Close");
                                }
                             << [](QDialog *command) {
                                    // Only the address fields are filled. The function combo and
                                    // station keep the dialog's defaults.
                                    command->findChild<QLineEdit *>("nSlaverAddr")->setText("0");
                                    command->findChild<QLineEdit *>("nLength")->setText("1");
                                    command->findChild<QLineEdit *>("sMasterAddr")->setText("M0");
                                    click(command, "OK");
                                };
        m_fix.main()->newModbusTable();
        QCOMPARE(modbusTables.size(), 3);
        QCOMPARE(modbusTables.at(2).name, QStringLiteral("C"));
        QCOMPARE(modbusTables.at(2).comment, QStringLiteral("注释"));
        // The row entered in the editor went into the project's table itself.
        QCOMPARE(modbusTables.at(2).commands.size(), 1);
        QCOMPARE(modbusTables.at(2).commands.at(0).masterElement, QStringLiteral("M0"));
        QCOMPARE(childTexts(), (QStringList{"A", "B", "C"}));
        QCOMPARE(m_fix.main()->modbusItems.constLast(), m_fix.main()->modbusRootItem->child(2));
        QVERIFY(!m_fix.main()->isSaved);
        // Exactly one host message, ZEL9, is sent for the new table.
        QCOMPARE(m_host.messages(), QList<QByteArray>{QByteArray("ZEL9")});
        QVERIFY(!ModalOperation::isOpen());
        // Expanded only so the saved picture shows the items.
        m_fix.main()->modbusRootItem->setExpanded(true);
        writePngArtefact(m_tree->grab().toImage(),
                         QDir(artefactDir("project")).filePath("modbus_tree_new_table.png"));
    }

    void newTableCancelled_data()
    {
        // Pressing Cancel and closing the window must both leave the list, the tree, the saved
        // flag and the host link as they were.
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "cancel";
        QTest::newRow("closed") << "close";
    }

    void newTableCancelled()
    {
        QFETCH(QString, how);
        setTables({"A"});
        m_fix.prompt.drivers << (how == QLatin1String("cancel")
                                     ? pressButton("Cancel")
                                     : ScriptedPrompt::DialogDriver([](QDialog *d) { d->close(); }));
        m_fix.main()->newModbusTable();
        QCOMPARE(modbusTables.size(), 1);
        QCOMPARE(childTexts(), QStringList{"A"});
        QVERIFY(m_fix.main()->isSaved);
        QVERIFY(m_host.messages().isEmpty());
        // Only the name dialog opens; the row editor never follows a cancelled name.
        QCOMPARE(m_fix.prompt.dialogs.size(), 1);
    }

    void newTableNames_data()
    {
        QTest::addColumn<QStringList>("typed"); // tried in order until one is accepted
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QStringList>("refusals");
        QTest::addColumn<QString>("stored");
        const QString exists = QStringLiteral("表格名称已存在，请重新输入！");
        // An existing name is refused, but the same letters in another case are accepted, so the
        // duplicate check is case-sensitive.
        QTest::newRow("existing name, then other case") << QStringList{"Table1", "table1"} << ""
            << QStringList{exists} << "table1";
        QTest::newRow("empty name refused") << QStringList{"", "T"} << ""
            << QStringList{"请输入表格名称！"} << "T";
        // A name of blanks passes the emptiness check and is stored without trimming.
        QTest::newRow("blanks only accepted untrimmed") << QStringList{"  "} << ""
            << QStringList{} << "  ";
        // The comment limit lies between these rows: 256 characters are accepted and 257 are
        // refused. With only one name to try, the 257 case stores nothing.
        QTest::newRow("comment of 256 accepted") << QStringList{"T"} << QString(256, 'c')
            << QStringList{} << "T";
        QTest::newRow("comment of 257 refused") << QStringList{"T"} << QString(257, 'c')
            << QStringList{"注释输入超出限制！"} << "";
    }

    void newTableNames()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, comment);
        QFETCH(QStringList, refusals);
        QFETCH(QString, stored);
        setTables({"Table1"});
        // Capturing by reference is sound because `newModbusTable` runs the dialog before this
        // function continues. A refusal leaves the dialog visible, so the next name is typed into
        // it; a hidden dialog means the name was accepted.
        m_fix.prompt.drivers << [&](QDialog *dialog) {
            for (const QString &name : typed) {
                nameDialog(name, comment)(dialog);
                if (!dialog->isVisible())
                    return;
            }
        };
        m_fix.main()->newModbusTable();
        QStringList shown;
        for (const PromptMessage &box : m_fix.prompt.asked) {
            // Every refusal is a warning box with the application title; its texts must match the
            // expected refusals in order.
            QCOMPARE(box.title, QStringLiteral("TORVANE Developer"));
            QCOMPARE(box.icon, QMessageBox::Warning);
            shown << box.text;
        }
        QCOMPARE(shown, refusals);
        // An empty expected name marks rows where no name is accepted: the list keeps its one
        // table and the project stays saved.
        if (stored.isEmpty()) {
            QCOMPARE(modbusTables.size(), 1);
            QVERIFY(m_fix.main()->isSaved);
        } else {
            QCOMPARE(modbusTables.size(), 2);
            QCOMPARE(modbusTables.at(1).name, stored);
            QCOMPARE(childTexts().constLast(), stored);
            QVERIFY(!m_fix.main()->isSaved);
        }
    }

    void newTableRefusedAt255()
    {
        // `kMaxTables` tables, 255 by the check below, with distinct names. At the limit the
        // warning appears before any dialog opens.
        modbusTables.resize(ModbusTable::kMaxTables);
        for (int i = 0; i < modbusTables.size(); ++i)
            modbusTables[i].name = QString::number(i);
        m_fix.main()->newModbusTable();
        QCOMPARE(modbusTables.size(), 255);
        QVERIFY(m_fix.prompt.dialogs.isEmpty());
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.at(0).title, QStringLiteral("TORVANE Developer"));
        QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("表格个数已达上限！"));
        QVERIFY(m_fix.main()->isSaved);

        // One below the limit the 255th table is still taken.
        modbusTables.removeLast();
        m_fix.prompt.drivers << nameDialog(QStringLiteral("last"));
        m_fix.main()->newModbusTable();
        QCOMPARE(modbusTables.size(), 255);
    }

    void deleteTable_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<int>("current");      // tree item made current
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        // The boxes point at tables 0, 1, 2 and 7. Deleting table k sets boxes for k to -1 and
        // lowers every higher number by one, including 7, which names no table. For example,
        // deleting the first of two gives -1, 0, 1, 6.
        QTest::addColumn<QList<int>>("numbers"); // MBUS table numbers afterwards (were 0, 1, 2, 7)
        QTest::addColumn<bool>("saved");

        QTest::newRow("first of two") << QStringList{"A", "B"} << 0 << true << QStringList{"B"}
            << QList<int>{-1, 0, 1, 6} << false;
        QTest::newRow("second of two") << QStringList{"A", "B"} << 1 << true << QStringList{"A"}
            << QList<int>{0, -1, 1, 6} << false;
        // On Cancel nothing changes and the project stays saved.
        QTest::newRow("cancelled") << QStringList{"A", "B"} << 0 << false
            << QStringList{"A", "B"} << QList<int>{0, 1, 2, 7} << true;
        // With the second "A" current, the first table of that name is removed: deletion goes by
        // name and takes the first match.
        QTest::newRow("two of one name: only the first goes") << QStringList{"A", "A", "B"} << 1
            << true << QStringList{"A", "B"} << QList<int>{-1, 0, 1, 6} << false;
        // With the root current, the confirmation is still asked and the project is marked
        // modified, yet no table is removed and no number changes.
        QTest::newRow("no table item current") << QStringList{"A"} << -1 << true
            << QStringList{"A"} << QList<int>{0, 1, 2, 7} << false;
    }

    void deleteTable()
    {
        QFETCH(QStringList, tables);
        QFETCH(int, current);
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        QFETCH(QList<int>, numbers);
        QFETCH(bool, saved);
        // The program is opened before the tables exist, so the numbers below are set by the
        // deletion alone.
        const QVector<GraphIOElemBase *> boxes = openMbusProgram();
        QCOMPARE(boxes.size(), 4);
        setTables(tables);
        m_tree->setCurrentItem(current < 0 ? m_fix.main()->modbusRootItem
                                           : m_fix.main()->modbusRootItem->child(current));
        m_fix.prompt.answers << PromptAnswer::standardButton(yes ? QMessageBox::Yes
                                                                 : QMessageBox::Cancel);
        m_fix.main()->deletModbusTalbe();

        // Exactly one confirmation box is shown, with Yes and Cancel, whatever the row.
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        const PromptMessage &box = m_fix.prompt.asked.at(0);
        QCOMPARE(box.title, QStringLiteral("警告"));
        QCOMPARE(box.text, QStringLiteral("您确定删除该表格？"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.standardButtons, QMessageBox::Yes | QMessageBox::Cancel);

        QStringList names;
        for (const ModbusTable &t : std::as_const(modbusTables))
            names << t.name;
        QCOMPARE(names, left);
        // Tree items, `modbusItems` and the table list must all shrink together.
        QCOMPARE(childTexts(), left);
        QCOMPARE(m_fix.main()->modbusItems.size(), left.size());
        QList<int> got;
        for (const GraphIOElemBase *b : boxes)
            got << b->operands().at(1).nAddr;
        QCOMPARE(got, numbers);
        QCOMPARE(m_fix.main()->isSaved, saved);
        // A box whose number names no table shows no name.
        for (const GraphIOElemBase *b : boxes) {
            // `modbusTableNameOf` returns the name only for a number inside the list. A -1 or a 6
            // after deletion gives an empty name.
            const int n = b->operands().at(1).nAddr;
            QCOMPARE(modbusTableNameOf(b),
                     n >= 0 && n < modbusTables.size() ? modbusTables.at(n).name : QString());
        }
    }

    void deletePicture()
    {
        openMbusProgram();
        setTables({"A", "B"});
        m_tree->setCurrentItem(m_fix.main()->modbusRootItem->child(0));
        m_fix.prompt.answers << PromptAnswer::standardButton(QMessageBox::Yes);
        m_fix.main()->deletModbusTalbe();
        // Saves a picture of the whole window after the first of two tables is deleted, with the
        // MBUS boxes in view.
        QVERIFY(writePngArtefact(m_fix.window()->grab().toImage(),
                                 QDir(artefactDir("project")).filePath("modbus_after_delete.png")));
    }

    void properties_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<int>("current");
        // Each entry answers one properties dialog; more than one entry means more than one dialog
        // is expected.
        QTest::addColumn<QStringList>("answers"); // per dialog: a new name, or "" to cancel
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("saved");
        QTest::newRow("renamed") << QStringList{"A", "B"} << 1 << QStringList{"X"}
            << QStringList{"A", "X"} << false;
        QTest::newRow("cancelled") << QStringList{"A", "B"} << 1 << QStringList{""}
            << QStringList{"A", "B"} << true;
        // Confirming the unchanged name still marks the project modified.
        QTest::newRow("same name kept") << QStringList{"A"} << 0 << QStringList{"A"}
            << QStringList{"A"} << false;
        // Both tables named "A" get a dialog, in list order, though only the first item is
        // current.
        QTest::newRow("two of one name: both dialogs") << QStringList{"A", "A"} << 0
            << QStringList{"X", "Y"} << QStringList{"X", "Y"} << false;
    }

    void properties()
    {
        QFETCH(QStringList, tables);
        QFETCH(int, current);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, after);
        QFETCH(bool, saved);
        setTables(tables);
        m_tree->setCurrentItem(m_fix.main()->modbusRootItem->child(current));
        for (const QString &a : answers)
            m_fix.prompt.drivers << (a.isEmpty() ? pressButton("Cancel") : nameDialog(a));
        m_fix.main()->TablePorperty();
        // The dialog count proves how many tables the action visited.
        QCOMPARE(m_fix.prompt.dialogs.size(), answers.size());
        QStringList names;
        for (const ModbusTable &t : std::as_const(modbusTables))
            names << t.name;
        QCOMPARE(names, after);
        QCOMPARE(childTexts(), after);
        QCOMPARE(m_fix.main()->isSaved, saved);
    }

    void editorMarksModified_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::addColumn<int>("editors");
        QTest::newRow("closed without change") << QStringList{"A", "B"} << 1;
        // `editModbusTable` opens one editor per table with that name, in list order: two here for
        // "B", none when no table matches.
        QTest::newRow("two of one name, one after the other") << QStringList{"B", "A", "B"} << 2;
        QTest::newRow("no such table") << QStringList{"A"} << 0;
    }

    void editorMarksModified()
    {
        QFETCH(QStringList, tables);
        QFETCH(int, editors);
        setTables(tables);
        int queuedRan = 0;
        for (int i = 0; i < editors; ++i) {
            // While an editor is open, `runOrQueue` must not run its work at once. The counter is
            // captured by reference and lives until `QTRY_COMPARE` has seen every queued call run.
            m_fix.prompt.drivers << [&](QDialog *editor) {
                // A host command that replaces the project waits for the editor.
                const int before = queuedRan;
                ModalOperation::runOrQueue([&] { ++queuedRan; });
                QCOMPARE(queuedRan, before);
                click(editor, "Close");
            };
        }
        m_fix.main()->editModbusTable(QStringLiteral("B"));
        QCOMPARE(m_fix.prompt.dialogs.size(), editors);
        // They run from the event loop, once the code that opened the editor has finished.
        QCOMPARE(queuedRan, 0);
        QTRY_COMPARE(queuedRan, editors);
        // Closing an editor unchanged still marks the project modified; with no editor it stays
        // saved.
        QCOMPARE(m_fix.main()->isSaved, editors == 0);
    }

    void tableItemMenu()
    {
        setTables({"A", "B"});
        m_tree->setCurrentItem(m_fix.main()->modbusRootItem->child(1));
        QStringList entries;
        // The menu runs modally: read it and pick "表格属性" once it is shown.
        QTimer::singleShot(0, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction *a : menu->actions())
                entries << a->text();
            // The second entry is "表格属性"; its name dialog renames the current item, "B", to "Z".
            menu->actions().value(1)->trigger();
            menu->close();
        });
        m_fix.prompt.drivers << nameDialog(QStringLiteral("Z"));
        m_fix.main()->addTableDeleMem();
        QCOMPARE(entries, (QStringList{"删除表格", "表格属性"}));
        QCOMPARE(childTexts(), (QStringList{"A", "Z"}));
    }

    void numbersBeyondTheTablesAreKept()
    {
        const QVector<GraphIOElemBase *> boxes = openMbusProgram();
        setTables({"A"});
        // Refreshing keeps a number beyond the tables instead of clearing it, and that box simply
        // shows no name.
        m_fix.main()->refreshMbusElems();
        QCOMPARE(boxes.at(3)->operands().at(1).nAddr, 7);
        QCOMPARE(modbusTableNameOf(boxes.at(3)), QString());
        QCOMPARE(modbusTableNameOf(boxes.at(0)), QStringLiteral("A"));
    }

private:
    void setTables(const QStringList &names)
    {
        // Appends to the list; `init` has already emptied it, so the tree is built from exactly
        // these names.
        for (const QString &n : names)
            modbusTables.append(table(n));
        m_fix.main()->addModbusTableItems();
    }

    QStringList childTexts() const
    {
        QStringList out;
        QTreeWidgetItem *root = m_fix.main()->modbusRootItem;
        // Reads the tree items, not `modbusTables`, so tests compare the tree and the list
        // separately.
        for (int i = 0; i < root->childCount(); ++i)
            out << root->child(i)->text(0);
        return out;
    }

    // A main program and a subroutine with MBUS boxes for tables 0, 1, 2 and 7.
    QVector<GraphIOElemBase *> openMbusProgram()
    {
        const QString sep = QStringLiteral("\n\n");
        const QString main = rung("MBUS:K1,K0,D10") + sep + rung("MBUS:K1,K1,D20");
        const QString sub = rung("OUT:Y000") + sep + rung("MBUS:K1,K2,D30") + sep
            + rung("MBUS:K1,K7,D40");
        QString error;
        // A failure returns an empty list, which the tests' size checks then catch.
        if (!m_fix.openProgram(PLCPRG_SUBROUTINE, sub, QSize(1200, 500), &error)
            || !m_fix.openProgram(PLCPRG_MAIN, main, QSize(1200, 500), &error)) {
            qWarning("%s", qPrintable(error));
            return {};
        }
        // In program-window order: the subroutine was opened first.
        QVector<GraphIOElemBase *> boxes = m_fix.main()->collectElemsByCode(10400);
        // The subroutine's two boxes come first in window order. Reordering puts the main
        // program's K0 and K1 boxes ahead, so the list runs by table number: 0, 1, 2, 7.
        if (boxes.size() == 4)
            boxes = {boxes[2], boxes[3], boxes[0], boxes[1]};
        return boxes;
    }

    // Collects host messages from `initTestCase` on; `init` clears them for each test.
    RecordingHostLinkWriter m_host;
    EditorFixture m_fix;
    // Owns the tree that the window's pointers refer to during one test.
    std::unique_ptr<QTreeWidget> m_tree;
};

QTEST_MAIN(TestModbusTables)
#include "tst_modbustables.moc"
