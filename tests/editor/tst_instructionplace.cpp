// OK of the instruction entry on a program window: every refusal with its text and the entry
// left open, the elements it builds, where it puts them (wires up to the output column, one
// undo step per changed cell, undone element first), what it does when no cell takes the
// element, and the comments it writes.

#include <QComboBox>
#include <QPushButton>
#include <QUndoStack>
#include <QtTest>

#include "common/AddrCheckBinder.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/BitCells.h"
#include "ladder/LadNetworkNode.h"
#include "ladder/NetworkText.h"
#include "ladder/ZelPLCLadder.h"
#include "support/EditorFixture.h"
#include "support/InstructionEntry.h"

using namespace ladder_test;

namespace {

// Network text of a row with ten empty cells, one dot for each of columns 0 to 9; refused rows
// must leave network 0 this way.
const QString kEmptyRow = QStringLiteral(". . . . . . . . . .");

// The OK button is found by its object name, so the dialog must contain a push button called
// ptn_ok.
void clickOk(QLDInputDlg *dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("ptn_ok")),
                      Qt::LeftButton);
}

// The use count of an address in the comment table; -1 without a row.
int useCount(ePLCRegType kind, int address)
{
    for (const ElemCommentGroup &g : std::as_const(g_elemCommentTable)) {
        if (g.kind != kind)
            continue;
        for (const ElemCommentEntry &row : g.rows) {
            if (row.address == address)
                return row.useCount;
        }
    }
    // No group of this kind has a row for the address.
    return -1;
}

// Returns a comment for the address, or a marker when no row exists.
QString commentOf(ePLCRegType kind, int address)
{
    for (const ElemCommentGroup &g : std::as_const(g_elemCommentTable)) {
        for (const ElemCommentEntry &row : g.rows) {
            if (g.kind == kind && row.address == address)
                return row.comment;
        }
    }
    // The marker is not a possible comment, so a comment cleared to "" and a row that does not
    // exist stay distinguishable.
    return QStringLiteral("<no row>");
}

} // namespace

// Each test opens a program, types into the instruction entry and presses OK, then reads the
// network as text, the undo stack, the saved flag, the cursor cell and the recorded prompts.
class TestInstructionPlace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }

    void init()
    {
        m_root = std::make_unique<EntryTestRoot>(m_fix.main());
        // An empty hint document is written before each test so that opening the entry never warns
        // about a missing file; otherwise that warning would be counted among the prompts checked
        // below.
        QVERIFY(writeHintFile(hintDocument({})));
    }

    void cleanup()
    {
        m_fix.reset();
        m_root.reset();
    }

    void okOutcome_data()
    {
        // Index of the entry combo box to select before typing; 0 is the instruction mode, and
        // other indexes pick symbols.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("unbound"); // library entry point left out
        QTest::addColumn<QString>("refusal");  // empty: accepted
        QTest::addColumn<QString>("row");      // network 0 afterwards

        // Nine wire cells: a box or coil accepted on column 0 lands in column 9 with wires before
        // it.
        const QString wires = QStringLiteral("- - - - - - - - - ");
        // Each refusal row leaves network 0 empty and expects its message text exactly.
        QTest::newRow("name not in the map") << 0 << "FOO X0" << "" << "未找到该指令，请确认后输入！" << kEmptyRow;
        QTest::newRow("PID has no entry class") << 0 << "PID" << "" << "无法创建该图元！" << kEmptyRow;
        // Operand counts are checked against the instruction, both when too few are given and when
        // any are given to one that takes none.
        QTest::newRow("ADD with two operands") << 0 << "ADD D0 D1" << "" << "该命令需要提供3个地址！" << kEmptyRow;
        QTest::newRow("INV with an operand") << 0 << "INV X0" << "" << "该命令需要提供0个地址！" << kEmptyRow;
        // D9000 fails in the address parser, and the message names the third operand.
        QTest::newRow("operand the parser refuses") << 0 << "ADD D0 D1 D9000" << ""
            << "该命令第 3 个参数有误，请确认后输入" << kEmptyRow;
        // K5 parses but is not an allowed kind for ADD's third operand, so the message lists the
        // kinds it accepts.
        QTest::newRow("operand kind refused") << 0 << "ADD D0 D1 K5" << ""
            << "该命令第 3 个参数有误,其类型只能为 D,TV,CV,V,Z,AO,KM,KS,KY,KC,KT" << kEmptyRow;
        QTest::newRow("empty line") << 0 << "" << "" << "软元件设置不正确!" << kEmptyRow;
        QTest::newRow("blanks only") << 0 << "   " << "" << "软元件设置不正确!" << kEmptyRow;
        // With one library entry point cleared, OK refuses with the library-loading message even
        // for a line that is otherwise valid.
        QTest::newRow("no StrToAddr2") << 0 << "ADD D0 D1 D2" << "StrToAddr2"
            << "库加载失败，请确认正确安装" << kEmptyRow;
        QTest::newRow("no CheckVarlist") << 0 << "ADD D0 D1 D2" << "CheckVarlist"
            << "库加载失败，请确认正确安装" << kEmptyRow;
        // In symbol mode both words count as operands, so "LD X0" gives two where the symbol takes
        // one.
        QTest::newRow("symbol mode: the words are operands") << 1 << "LD X0" << ""
            << "该命令需要提供1个地址！" << kEmptyRow;
        // CV199 is counted as a 16-bit counter here, so K32768 is refused while K32767 in the next
        // row is accepted; CV200 takes K32768.
        QTest::newRow("16-bit counter above 32767") << 0 << "CTU CV199 K32768" << ""
            << "该命令第2个参数输入有误，请确认后再输入" << kEmptyRow;

        QTest::newRow("16-bit counter at 32767") << 0 << "CTU CV199 K32767" << "" << ""
            << wires + "CTU:CV199,K32767";
        QTest::newRow("32-bit counter above 32767") << 0 << "CTU CV200 K32768" << "" << ""
            << wires + "CTU:CV200,K32768";
        // A box typed without operands is placed with every operand unset, shown as "?".
        QTest::newRow("ADD alone: unset operands") << 0 << "ADD" << "" << "" << wires + "ADD:?,?,?";
        // INV is placed in column 0 itself, with no wires in front.
        QTest::newRow("INV alone") << 0 << "INV" << "" << "" << "INV . . . . . . . . .";
        QTest::newRow("lower case mnemonic") << 0 << "add d0 d1 d2" << "" << ""
            << wires + "ADD:D0,D1,D2";
        QTest::newRow("runs of blanks") << 0 << "  MOV   D0  D1 " << "" << "" << wires + "MOV:D0,D1";
        // A compare is placed in column 0 and keeps its operator in the name.
        QTest::newRow("compare with its operator") << 0 << "W<> D0 K1" << "" << ""
            << "W<>:D0,K1 . . . . . . . . .";
        // Entry 3 with "x1" places an LDI contact whose operand is printed in three digits as
        // X001.
        QTest::newRow("symbol with its operand") << 3 << "x1" << "" << ""
            << "LDI:X001 . . . . . . . . .";
        QTest::newRow("symbol without operand") << 7 << "" << "" << "" << "MEP . . . . . . . . .";
        // Entry 10 places a coil, which goes to column 9 after wires like a box.
        QTest::newRow("coil symbol") << 10 << "M7" << "" << "" << wires + "OUT:M7";
        // Without operands the parser entry point is never called, so ADD is placed even when it
        // is cleared.
        QTest::newRow("StrToAddr2 not needed without operands") << 0 << "ADD" << "StrToAddr2"
            << "" << wires + "ADD:?,?,?";
    }

    void okOutcome()
    {
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(QString, unbound);
        QFETCH(QString, refusal);
        QFETCH(QString, row);
        // Each row opens its own program, so network 0 starts empty.
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        // The first cell is clicked so that it is the current element before the entry opens.
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, m_fix.cellPoint(0, 0, 0));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        dialog->comboBox()->setCurrentIndex(entry);
        QTest::keyClicks(dialog->eleEdit(), typed);

        // The library pointers are saved and put back right after the click, so a cleared pointer
        // affects only this OK and not later rows.
        const StrToAddr2Fn parse = g_pStrToAddr2;
        const CheckVarlistFn check = g_pCheckVarlist;
        if (unbound == QLatin1String("StrToAddr2"))
            g_pStrToAddr2 = nullptr;
        if (unbound == QLatin1String("CheckVarlist"))
            g_pCheckVarlist = nullptr;
        clickOk(dialog.get());
        g_pStrToAddr2 = parse;
        g_pCheckVarlist = check;

        QCOMPARE(networkText(m_fix.program()->networks().first()), row);
        // An accepted entry shows no prompt, closes as accepted and marks the program unsaved.
        if (refusal.isEmpty()) {
            QCOMPARE(m_fix.prompt.asked.size(), 0);
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            QVERIFY(!dialog->isVisible());
            QVERIFY(!m_fix.main()->isSaved);
            // The cursor moves on: right of a contact, onto a coil or box.
            const int column = row.startsWith(QLatin1Char('-')) ? 9 : 1;
            QCOMPARE(m_fix.canvas()->currentElement(), m_fix.cell(0, 0, column));
            QCOMPARE(m_fix.canvas()->entryTarget, m_fix.cell(0, 0, column));
            return;
        }
        // A refusal shows one warning over the dialog and leaves the dialog open with the typed
        // text. No undo step is recorded and the saved flag stays set.
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        const PromptMessage &box = m_fix.prompt.asked.first();
        QCOMPARE(box.text, refusal);
        QCOMPARE(box.title, QStringLiteral("TORVANE Developer"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(m_fix.prompt.parents.first(), dialog.get());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->eleEdit()->text(), typed);
        QCOMPARE(m_fix.main()->undoStack->count(), 0);
        QVERIFY(m_fix.main()->isSaved);
    }

    // A compare keeps its operator; the motion table operand of TBL is not typed.
    void builtElements()
    {
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        // The element is created directly, with D0 and K70000 at position (20, 65), bypassing the
        // typing and OK path.
        GraphIOElemBase *compare = dialog->createElement(
            quint32(m_fix.main()->orderMap.value(QStringLiteral("D>="))), QStringLiteral("D>="),
            {QStringLiteral("D0"), QStringLiteral("K70000")}, 20, 65);
        QVERIFY(compare);
        QCOMPARE(compare->code(), 202);
        // The operator taken from the name is kept in the element.
        QCOMPARE(static_cast<CompareElem *>(compare)->compareMode, 2);
        // K70000 is stored unchanged, a value above the 16-bit range.
        QCOMPARE(compare->elemVars.at(1).nAddr, 70000);
        QCOMPARE(compare->posX, 20);
        QCOMPARE(compare->canvas, m_fix.canvas());
        // createElement hands back an element that the caller must delete, since it was not
        // placed.
        delete compare;

        std::unique_ptr<GraphIOElemBase> table(dialog->createElement(
            10527, QStringLiteral("TBL"), {}, 0, 0));
        QVERIFY(table);
        // The last variable of TBL is not typed, so its typed count is one below its variable
        // count.
        const int typed = table->elemVars.size() - 1;
        QStringList tooMany;
        // One operand more than the typed count; for example, with four variables, typed is 3 and
        // the list is D0 to D3.
        for (int i = 0; i <= typed; ++i)
            tooMany << QStringLiteral("D%1").arg(i);
        // Too many operands give no element and a warning with the typed count.
        QVERIFY(!dialog->createElement(10527, QStringLiteral("TBL"), tooMany, 0, 0));
        QCOMPARE(m_fix.prompt.asked.last().text,
                 QStringLiteral("该命令需要提供%1个地址！").arg(typed));
    }

    // A box typed on column 3: columns 3 to 8 become wires (one undo step each, none for a
    // cell that was a wire), the box lands in column 9, and undo takes the box back first.
    void boxOnInnerColumn()
    {
        QVERIFY(m_fix.openProgram(
            PLCPRG_MAIN, QStringLiteral("LD:X000 LD:X001 LD:X002 LD:X003 - LD:X005 . . . .")));
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, m_fix.cellPoint(0, 0, 3));
        QCOMPARE(m_fix.canvas()->currentElement(), m_fix.cell(0, 0, 3));
        // Column 4 already holds a wire; the same object must survive because no new cell or undo
        // step is made for it.
        GraphIOElemBase *keptWire = m_fix.cell(0, 0, 4);

        // The letter 'a' opens the entry with its text started, so the keys typed next complete
        // "add d0 d1 d2".
        LetterEntry e = typeLetter(m_fix.canvas(), 'a');
        QTest::keyClicks(e.dialog->eleEdit(), QStringLiteral("dd d0 d1 d2"));
        clickOk(e.dialog.get());
        QCOMPARE(e.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(m_fix.prompt.asked.size(), 0);

        LadNetworkNode *net = m_fix.program()->networks().first();
        const QString placed = QStringLiteral("LD:X000 LD:X001 LD:X002 - - - - - - ADD:D0,D1,D2");
        QCOMPARE(networkText(net), placed);
        QCOMPARE(m_fix.cell(0, 0, 4), keptWire);
        QCOMPARE(m_fix.canvas()->currentElement(), m_fix.cell(0, 0, 9));
        QCOMPARE(m_fix.canvas()->entryTarget, m_fix.cell(0, 0, 9));
        // Placing the box records a use of D1 in the comment table.
        QCOMPARE(useCount(REG_D, 1), 1);
        QVERIFY(!m_fix.main()->isSaved);
        // The network's rectangle is recomputed after the change, so network 0 has a valid one.
        QVERIFY(m_fix.canvas()->networkRects.value(0).isValid());

        QUndoStack *stack = m_fix.main()->undoStack;
        // One step for the box plus one for each of columns 3, 5, 6, 7 and 8; column 4 was a wire
        // already, which gives 6.
        QCOMPARE(stack->count(), 6);
        // Undo removes the box first, then the wires from column 8 back to 5, each cell returning
        // to what it was, and finally column 3 gets its X003 contact back.
        const QStringList undone = {
            "LD:X000 LD:X001 LD:X002 - - - - - - .",
            "LD:X000 LD:X001 LD:X002 - - - - - . .",
            "LD:X000 LD:X001 LD:X002 - - - - . . .",
            "LD:X000 LD:X001 LD:X002 - - - . . . .",
            "LD:X000 LD:X001 LD:X002 - - LD:X005 . . . .",
            "LD:X000 LD:X001 LD:X002 LD:X003 - LD:X005 . . . ."};
        for (const QString &text : undone) {
            stack->undo();
            QCOMPARE(networkText(net), text);
        }
        // Undoing the box also removes its use of D1, and redoing everything restores both the row
        // and the count.
        QCOMPARE(useCount(REG_D, 1), 0);
        while (stack->canRedo())
            stack->redo();
        QCOMPARE(networkText(net), placed);
        QCOMPARE(useCount(REG_D, 1), 1);
    }

    // A contact typed on column 9 changes nothing: no cell, no undo step; the canvas says so
    // and the entry closes.
    void contactOnLastColumn()
    {
        const QString text = QStringLiteral("LD:X000 - - - - - - - - OUT:Y000");
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN, text));
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, m_fix.cellPoint(0, 0, 9));
        // The coil at column 9 stays the current element, since nothing is placed.
        GraphIOElemBase *coil = m_fix.cell(0, 0, 9);

        // "l" followed by "d x5" gives "ld x5", a contact that cannot take the last column.
        LetterEntry e = typeLetter(m_fix.canvas(), 'l');
        QTest::keyClicks(e.dialog->eleEdit(), QStringLiteral("d x5"));
        clickOk(e.dialog.get());

        // The entry still ends as accepted, while the network, the undo stack and the saved flag
        // stay untouched.
        QCOMPARE(e.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(networkText(m_fix.program()->networks().first()), text);
        QCOMPARE(m_fix.main()->undoStack->count(), 0);
        QVERIFY(m_fix.main()->isSaved);
        QCOMPARE(m_fix.canvas()->currentElement(), coil);
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        // This message comes from the canvas: it has no title and no icon, and it is parented to
        // the canvas rather than to the closed entry.
        QCOMPARE(m_fix.prompt.asked.first().text, QStringLiteral("该元件不能放在此位置！"));
        QCOMPARE(m_fix.prompt.asked.first().title, QString());
        QCOMPARE(m_fix.prompt.asked.first().icon, QMessageBox::NoIcon);
        QCOMPARE(m_fix.prompt.parents.first(), m_fix.canvas());
    }

    // A box typed before a PID box: the wires stay (undoable), the box is not placed and is
    // freed, the cursor stays on its cell (now a wire of the program), the canvas says so.
    void boxBeforePid()
    {
        // The PID box stands in column 9, so a box typed on column 1 has no column left to go to.
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN, QStringLiteral("LD:X000 . . . . . . . . PID")));
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, m_fix.cellPoint(0, 0, 1));

        // "m" followed by "ov d0 d7" gives "mov d0 d7".
        LetterEntry e = typeLetter(m_fix.canvas(), 'm');
        QTest::keyClicks(e.dialog->eleEdit(), QStringLiteral("ov d0 d7"));
        clickOk(e.dialog.get());

        QCOMPARE(e.dialog->result(), int(QDialog::Accepted));
        const QString row = networkText(m_fix.program()->networks().first());
        QVERIFY2(row.startsWith(QStringLiteral("LD:X000 - - - - - - - - PID")), qPrintable(row));
        // Columns 1 to 8 became wires, one undo step each, giving 8, and the program is marked
        // unsaved although the box was dropped.
        QCOMPARE(m_fix.main()->undoStack->count(), 8);
        QVERIFY(!m_fix.main()->isSaved);
        QCOMPARE(m_fix.canvas()->currentElement(), m_fix.cell(0, 0, 1));
        QCOMPARE(m_fix.canvas()->entryTarget, m_fix.cell(0, 0, 1));
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked.first().text, QStringLiteral("该元件不能放在此位置！"));
        // The dropped box leaves no row for D7 in the comment table.
        QCOMPARE(useCount(REG_D, 7), -1); // the unplaced box counts no use

        m_fix.main()->undoStack->undo();
        // The last undo step is the wire in column 8, which becomes empty again.
        QCOMPARE(m_fix.cell(0, 0, 8)->elemType(), int(ELEM_NULL));
    }

    void comments_data()
    {
        // Each row types an instruction, fills the comment fields in order, and gives D0's and
        // D1's comments afterwards.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("comments"); // typed into the comment fields
        QTest::addColumn<QString>("d0");           // D0's comment afterwards
        QTest::addColumn<QString>("d1");

        QTest::newRow("written into both rows") << "MOV D0 D1" << QStringList{"新", "目标"}
                                                << "新" << "目标";
        // An emptied field writes an empty comment into D0's row instead of keeping its old one.
        QTest::newRow("a cleared comment clears the address's comment")
            << "MOV D0 D1" << QStringList{"", "x"} << "" << "x";
        // K5 is a constant, so its typed comment is not stored. D0 keeps the comment it had
        // before, and D1 still gets its comment.
        QTest::newRow("a constant has no row") << "MOV K5 D1" << QStringList{"常数", "y"}
                                               << "旧" << "y";
    }

    // The comments go into the rows of the placed element's addresses, used elsewhere too;
    // no row is made for an operand without one.
    void comments()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, comments);
        QFETCH(QString, d0);
        QFETCH(QString, d1);
        // The table starts with one row for D0 that already has a comment, so the rows show
        // whether the entry overwrote, cleared or kept it.
        g_elemCommentTable = {{REG_D, {{0, QStringLiteral("旧"), 1, 0, 0}}}};
        QVERIFY(m_fix.openProgram(PLCPRG_MAIN));
        auto dialog = showEntry(m_fix.canvas(), m_fix.cell(0, 0, 0));
        QTest::keyClicks(dialog->eleEdit(), typed);
        // Each field is emptied with select-all and Delete before typing, so a prefilled comment
        // never stays in front of the typed one.
        for (int i = 0; i < comments.size(); ++i) {
            QLineEdit *field = dialog->commentFields().at(i);
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            typeText(field, comments.at(i));
        }
        clickOk(dialog.get());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(commentOf(REG_D, 0), d0);
        QCOMPARE(commentOf(REG_D, 1), d1);
        // No row is ever created for the constant K5.
        QCOMPARE(commentOf(REG_K, 5), QStringLiteral("<no row>"));
    }

private:
    EditorFixture m_fix;
    std::unique_ptr<EntryTestRoot> m_root;
};

QTEST_MAIN(TestInstructionPlace)
#include "tst_instructionplace.moc"
