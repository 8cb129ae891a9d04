// The variable table dialog driven offscreen: the row checks of OK with the failing row
// selected, the row limit, the data-type guess, the type editor, comments shared with the
// element comment table both ways, and the re-pointing of named operands over two programs
// with one box per operand that no longer fits. Pictures go to artefacts/funcblocks.

#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "funcblocks/QCODETABLE.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandText.h"
#include "support/EditorFixture.h"
#include "tests/TestArtefacts.h"
#include "tools/ElemCommentTable.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using ladder_test::EditorFixture;

namespace {

// A grid row as text: name, address, type, comment; "~" leaves a cell never filled.
using GridRow = QStringList;

// Sets only the cells given; "~" leaves a cell never written, unlike "", which writes an empty
// text, so {"a", "~"} and {"a", ""} give different warnings.
void fillRow(QCODETABLE &dialog, int row, const GridRow &cells)
{
    for (int column = 0; column < cells.size(); ++column) {
        if (cells.at(column) != QLatin1String("~"))
            dialog.model->setData(dialog.model->index(row, column), cells.at(column), Qt::EditRole);
    }
}

VarTableEntry variable(const QString &name, ePLCRegType kind, int number, const QString &comment = QString())
{
    VarTableEntry entry;
    entry.name = name;
    // Address text in lower case, e.g. REG_D and 10 give "d10".
    entry.address = (kind == REG_D ? QStringLiteral("d") : QStringLiteral("m")) + QString::number(number);
    entry.operand.eRegType = kind;
    entry.operand.nAddr = number;
    entry.operand.strVarName = name;
    entry.dataType = QStringLiteral("16位整数");
    entry.comment = comment;
    return entry;
}

QString commentOf(ePLCRegType kind, int number)
{
    for (const ElemCommentGroup &group : std::as_const(g_elemCommentTable)) {
        if (group.kind != kind)
            continue;
        for (const ElemCommentEntry &row : group.rows) {
            if (row.address == number)
                return row.comment;
        }
    }
    return QStringLiteral("<none>");
}

} // namespace

// Builds QCODETABLE dialogs on the fixture's main window, fills their model directly and reads
// what OK leaves in g_varTable, g_elemCommentTable and the programs.
class TestVarTable : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    void clickOk(QCODETABLE &dialog)
    {
        // Clicks OK by object name; a refused OK warns through m_fix.prompt and leaves the dialog
        // open.
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("qcodetable_OK")), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void init()
    {
        // Both tables start empty and the project saved, so each test sees only what it stores.
        g_varTable.clear();
        g_elemCommentTable.clear();
        m_fix.main()->isSaved = true;
    }
    void cleanup()
    {
        m_fix.reset();
        g_varTable.clear();
        g_elemCommentTable.clear();
    }

    void rowChecks_data()
    {
        // Each row is a GridRow filled into the grid in order.
        QTest::addColumn<QList<GridRow>>("rows");
        // Text of the expected warning; empty when OK should pass.
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::addColumn<int>("row");       // the failing row, or the rows stored
        using L = QList<GridRow>;
        // No rows: the grid still gets one empty row, and OK stores none.
        QTest::newRow("empty table") << L{} << "" << 0;
        // The "~" row and the "" row are dropped; " speed " is stored trimmed, 1 row in all.
        QTest::newRow("empty rows dropped") << L{{"~", "~"}, {" speed ", "d10"}, {"", ""}} << "" << 1;
        // A row with an address but no name is refused, and row 1 is the one selected.
        QTest::newRow("address without name") << L{{"a", "D0"}, {"", "D1"}} << "变量名不能为空" << 1;
        QTest::newRow("blank inside") << L{{"my var", "D0"}} << "变量名中不能有空格" << 0;
        QTest::newRow("name is a D address") << L{{"d100", "D0"}} << "变量名不可与PLC寄存器地址相同" << 0;
        QTest::newRow("name is a constant") << L{{"K5", "D0"}} << "变量名不可与PLC寄存器地址相同" << 0;
        QTest::newRow("name is an input") << L{{"X0", "D0"}} << "变量名不可与PLC寄存器地址相同" << 0;
        QTest::newRow("duplicate") << L{{"a", "D0"}, {"a", "D1"}} << "存在重复变量名" << 1;
        // Names differing only in case both pass: 2 rows stored.
        QTest::newRow("letter case differs") << L{{"a", "D0"}, {"A", "D1"}} << "" << 2;
        // The address cell never written gives one warning.
        QTest::newRow("no address cell") << L{{"a", "~"}} << "地址不能为空" << 0;
        // The address cell written empty gives a different warning from the never-written one.
        QTest::newRow("address emptied") << L{{"a", ""}} << "寄存器设置错误" << 0;
        QTest::newRow("address wrong") << L{{"a", "Q7"}} << "寄存器设置错误" << 0;
    }

    // Every refusal selects its row, warns and keeps the dialog and the table; an accepted
    // grid replaces the table and marks the project modified.
    void rowChecks()
    {
        QFETCH(QList<GridRow>, rows);
        QFETCH(QString, error);
        QFETCH(int, row);
        // One old row, so a refusal can be seen to leave the table at one row.
        g_varTable = {variable(QStringLiteral("old"), REG_D, 1)};
        QCODETABLE dialog(m_fix.main());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("变量表"));
        // At least one row, so an empty list still gives a grid row.
        dialog.model->setRowCount(qMax(1, int(rows.size())));
        dialog.rowCount = dialog.model->rowCount();
        // Removes every row, including the one the dialog filled from old; the next line then
        // gives back that many empty rows.
        dialog.model->removeRows(0, dialog.rowCount);
        dialog.model->setRowCount(dialog.rowCount);
        for (int i = 0; i < rows.size(); ++i)
            fillRow(dialog, i, rows.at(i));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        clickOk(dialog);
        if (!error.isEmpty()) {
            QCOMPARE(m_fix.prompt.asked.size(), 1);
            QCOMPARE(m_fix.prompt.asked.first().title, QStringLiteral("警告"));
            QCOMPARE(m_fix.prompt.asked.first().text, error);
            QVERIFY(dialog.isVisible());
            // value(0) gives an invalid index, row -1, when nothing is selected, so a missing
            // selection fails the compare.
            QCOMPARE(dialog.tableView->selectionModel()->selectedRows().value(0).row(), row);
            QCOMPARE(g_varTable.size(), 1);
            QVERIFY(m_fix.main()->isSaved);
            // A picture is kept only for the duplicate row.
            if (QTest::currentDataTag() == QLatin1String("duplicate"))
                QVERIFY(writePngArtefact(dialog.grab().toImage(),
                                         artefactDir("funcblocks") + "/variable-table.png"));
            return;
        }
        QVERIFY(m_fix.prompt.asked.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // On success the last column is the number of rows stored.
        QCOMPARE(g_varTable.size(), row);
        QVERIFY(!m_fix.main()->isSaved);
        if (QTest::currentDataTag() == QLatin1String("empty rows dropped")) {
            QCOMPARE(g_varTable.first().name, QStringLiteral("speed"));
            // The typed lower-case text is kept in the table.
            QCOMPARE(g_varTable.first().address, QStringLiteral("d10")); // as typed
            QCOMPARE(g_varTable.first().operand.eRegType, REG_D);
            QCOMPARE(g_varTable.first().operand.strVarName, QStringLiteral("speed"));
            QCODETABLE again(m_fix.main());
            // A new dialog shows the address in upper case.
            QCOMPARE(again.model->index(0, 1).data().toString(), QStringLiteral("D10"));
        }
    }

    void rowLimit_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("add");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("warned");
        // 998 + 5 would make 1003, over the 1000 limit: warned and nothing added.
        QTest::newRow("998 + 5") << 998 << "5" << 998 << true;
        // 998 + 2 reaches exactly 1000, which is allowed.
        QTest::newRow("998 + 2") << 998 << "2" << 1000 << false;
        QTest::newRow("10 - 3") << 10 << "-3" << 7 << false;
        // Removing 20 of 10 rows does nothing and warns nothing.
        QTest::newRow("10 - 20") << 10 << "-20" << 10 << false;
        // An empty field adds nothing.
        QTest::newRow("empty field") << 10 << "" << 10 << false;
    }

    void rowLimit()
    {
        QFETCH(int, rows);
        QFETCH(QString, add);
        QFETCH(int, after);
        QFETCH(bool, warned);
        QCODETABLE dialog(m_fix.main());
        dialog.model->setRowCount(rows);
        dialog.rowCount = rows;
        auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("Addnumber"));
        // Clears whatever the field holds before typing the count.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, add);
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("ADDButton")), Qt::LeftButton);
        QCOMPARE(dialog.rowCount, after);
        QCOMPARE(dialog.model->rowCount(), after);
        QCOMPARE(m_fix.prompt.asked.size(), warned ? 1 : 0);
        if (warned)
            QCOMPARE(m_fix.prompt.asked.first().text, QStringLiteral("超出最大可添加数(总数0-1000)"));
    }

    // The context menu's rows: insert at 1000 warns; without a current cell nothing happens;
    // delete all leaves one empty row.
    void contextMenuRows()
    {
        QCODETABLE dialog(m_fix.main());
        dialog.model->setRowCount(1000);
        dialog.rowCount = 1000;
        // At 1000 rows, insert warns.
        dialog.insertAction->trigger();
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        dialog.model->setRowCount(3);
        dialog.rowCount = 3;
        // With no current cell, insert and delete do nothing: still 3 rows.
        dialog.insertAction->trigger();
        dialog.deleteAction->trigger();
        QCOMPARE(dialog.rowCount, 3);
        fillRow(dialog, 1, {"b", "D1"});
        dialog.tableView->setCurrentIndex(dialog.model->index(1, 0));
        // Insert puts the new row at the current row 1, moving b down to row 2.
        dialog.insertAction->trigger();
        QCOMPARE(dialog.rowCount, 4);
        QCOMPARE(dialog.model->index(2, 0).data().toString(), QStringLiteral("b"));
        dialog.tableView->setCurrentIndex(dialog.model->index(1, 0));
        // Deletes the current row 1, the empty row just inserted, so b is back at row 1.
        dialog.deleteAction->trigger();
        QCOMPARE(dialog.rowCount, 3);
        QCOMPARE(dialog.model->index(1, 0).data().toString(), QStringLiteral("b"));
        // Delete all leaves one empty row, not none.
        dialog.deleteAllAction->trigger();
        QCOMPARE(dialog.rowCount, 1);
        QCOMPARE(dialog.model->rowCount(), 1);
        QCOMPARE(dialog.model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("注释"));
    }

    void typeGuess_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("after");
        // An M address makes the type bool, replacing the 16-bit one.
        QTest::newRow("M is bool") << "16位整数" << "M5" << "bool";
        // K40000 gives a 32-bit type, K100 a 16-bit one.
        QTest::newRow("big K") << "" << "K40000" << "32位整数";
        QTest::newRow("small K") << "" << "K100" << "16位整数";
        QTest::newRow("D over bool") << "bool" << "D0" << "16位整数";
        // A D address keeps a 32-bit type already set but replaces bool.
        QTest::newRow("D keeps a 32-bit type") << "32位正整数" << "D0" << "32位正整数";
        // A text of no address leaves the type as it was.
        QTest::newRow("no address") << "bool" << "??" << "bool";
    }

    // A new text in the address column guesses the type.
    void typeGuess()
    {
        QFETCH(QString, before);
        QFETCH(QString, address);
        QFETCH(QString, after);
        QCODETABLE dialog(m_fix.main());
        // The type is set first, so the guess can be seen replacing or keeping it.
        dialog.model->setData(dialog.model->index(0, 2), before, Qt::EditRole);
        // As the cell editor commits the typed text.
        dialog.model->setData(dialog.model->index(0, 1), address, Qt::EditRole);
        QCOMPARE(dialog.model->index(0, 1).data().toString(), address);
        QCOMPARE(dialog.model->index(0, 2).data().toString(), after);
    }

    // The type editor: a combo of the five texts; an unknown text selects none and writes "".
    void typeEditor()
    {
        COMBOBOXDELEGATE delegate;
        QStandardItemModel model(1, 3);
        // The third of the combo's five texts, so it selects index 2.
        model.setData(model.index(0, 2), QStringLiteral("16位正整数"));
        QWidget parent;
        QWidget *editor = delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 2));
        auto *combo = qobject_cast<QComboBox *>(editor);
        QVERIFY(combo);
        QCOMPARE(combo->count(), 5);
        QCOMPARE(combo->itemText(0), QStringLiteral("bool"));
        QCOMPARE(combo->itemText(4), QStringLiteral("32位正整数"));
        delegate.setEditorData(combo, model.index(0, 2));
        QCOMPARE(combo->currentIndex(), 2);
        // "float" is not among the five.
        model.setData(model.index(0, 2), QStringLiteral("float"));
        delegate.setEditorData(combo, model.index(0, 2));
        QCOMPARE(combo->currentIndex(), -1);
        // With nothing selected, the combo writes an empty text back to the model.
        delegate.setModelData(combo, &model, model.index(0, 2));
        QCOMPARE(model.index(0, 2).data().toString(), QString());
    }

    // Comments: opening copies the element comment into the row (kept on Cancel); OK writes the
    // rows' comments through, also for rows before a failing one.
    void commentsBothWays()
    {
        // The row's own comment is "old"; the element comment set next differs from it.
        g_varTable = {variable(QStringLiteral("speed"), REG_D, 10, QStringLiteral("old"))};
        storeVariableComment(g_elemCommentTable, g_varTable.first().operand, QStringLiteral("Belt speed"));
        {
            QCODETABLE dialog(m_fix.main());
            QCOMPARE(dialog.model->index(0, 3).data().toString(), QStringLiteral("Belt speed"));
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("qcodetable_cancel")), Qt::LeftButton);
        }
        // The element comment copied in on opening stays in the row after Cancel.
        QCOMPARE(g_varTable.first().comment, QStringLiteral("Belt speed"));

        QCODETABLE dialog(m_fix.main());
        dialog.model->setRowCount(3);
        dialog.rowCount = 3;
        fillRow(dialog, 0, {"speed", "D10", "", "Speed now"});
        fillRow(dialog, 1, {"lamp", "M7", "", "Lamp"});
        // Q1 makes the third row fail; the two rows above are checked first.
        fillRow(dialog, 2, {"bad", "Q1", "", "never"});
        clickOk(dialog);
        QCOMPARE(m_fix.prompt.asked.value(0).text, QStringLiteral("寄存器设置错误"));
        // Written through though OK was refused at a later row.
        QCOMPARE(commentOf(REG_D, 10), QStringLiteral("Speed now"));
        QCOMPARE(commentOf(REG_M, 7), QStringLiteral("Lamp"));
        // The refusal left the variable table at its one row.
        QCOMPARE(g_varTable.size(), 1);
        // An empty text means the comment table has no fault after the write-through.
        QCOMPARE(commentTableFault(g_elemCommentTable), QString());
        for (const ElemCommentGroup &group : std::as_const(g_elemCommentTable)) {
            if (group.kind == REG_M)
                QCOMPARE(group.rows.first().useCount, quint16(0));
        }
    }

    // Named operands in two programs re-pointed on OK: a renamed variable and an address of
    // a kind the instruction refuses each keep their old address, lose the name and show one
    // box at their cell.
    void repointing()
    {
        // Three variables at D10, D20 and D30.
        g_varTable = {variable(QStringLiteral("speed"), REG_D, 10), variable(QStringLiteral("count"), REG_D, 20),
                      variable(QStringLiteral("gone"), REG_D, 30)};
        // The MOV box is at column 9 of the main program's first network.
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN, QStringLiteral("LD:X000 - - - - - - - - MOV:speed,D5")));
        // Two networks separated by a blank line; count is the second operand of the second
        // network's MOV.
        QVERIFY(m_fix.openProgram(PLCPRG_SUBROUTINE, QStringLiteral("LD:X001 - - - - - - - - MOV:gone,D6\n\n"
                                                                     "LD:X002 - - - - - - - - MOV:D7,count")));
        QCOMPARE(m_fix.main()->programWindows.size(), 2);
        GraphIOElemBase *mainMove = m_fix.main()->programWindows.at(0)->canvas()->cellAt(0, 0, 9);
        GraphIOElemBase *subMove = m_fix.main()->programWindows.at(1)->canvas()->cellAt(0, 0, 9);
        // Network 1, row 0, column 9: the MOV of the second network.
        GraphIOElemBase *subCount = m_fix.main()->programWindows.at(1)->canvas()->cellAt(1, 0, 9);
        QVERIFY(mainMove && subMove && subCount);
        QCOMPARE(mainMove->operands().at(0).strVarName, QStringLiteral("speed"));
        QCOMPARE(mainMove->operands().at(0).nAddr, 10);

        QCODETABLE dialog(m_fix.main());
        QCOMPARE(dialog.rowCount, 3);
        // speed is moved to D11.
        fillRow(dialog, 0, {"speed", "D11"});   // moved
        // X5 is a bit, which MOV's word operand refuses.
        fillRow(dialog, 1, {"count", "X5"});    // a bit for a word operand
        // gone is renamed, so no row has that name any more.
        fillRow(dialog, 2, {"went", "D30"});    // renamed
        clickOk(dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // sub: gone missing, count refused
        QCOMPARE(m_fix.prompt.asked.size(), 2);
        for (const auto &box : std::as_const(m_fix.prompt.asked)) {
            QCOMPARE(box.title, QStringLiteral("TORVANE Developer"));
            QCOMPARE(box.text, QStringLiteral("变量与指令参数不匹配"));
        }
        // The operand keeps the name speed and takes the new address 11; its second operand D5 is
        // untouched.
        QCOMPARE(operandText(mainMove->operands().at(0)), QStringLiteral("speed"));
        QCOMPARE(mainMove->operands().at(0).nAddr, 11);
        QCOMPARE(mainMove->operands().at(1).nAddr, 5);
        // gone loses its name and keeps D30.
        QCOMPARE(subMove->operands().at(0).strVarName, QString());
        QCOMPARE(subMove->operands().at(0).nAddr, 30);
        // count's operand keeps D20, not X5, and loses its name.
        QCOMPARE(subCount->operands().at(1).strVarName, QString());
        QCOMPARE(subCount->operands().at(1).eRegType, REG_D);
        QCOMPARE(subCount->operands().at(1).nAddr, 20);
        // The last box's cell is current in its program, which is the current one.
        QCOMPARE(m_fix.main()->currentProgram, m_fix.main()->programWindows.at(1));
        QCOMPARE(m_fix.main()->programWindows.at(1)->canvas()->currentElement(), subCount);
    }
};

QTEST_MAIN(TestVarTable)
#include "tst_vartable.moc"
