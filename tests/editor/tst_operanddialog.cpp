// The operand dialog and its address keypad, shown offscreen and worked with QTest events:
// rows and labels per operand count and label list, the comment fields (constants,
// commented and uncommented addresses, mirrored comments, the option off), the program lists
// of CALL and ATCH, a keypad result written into its field, the checks of OK as one table,
// and the keypad's number formats both ways. Pictures of the dialog and the keypad go to
// artefacts/editor/.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <cstring>

#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "editor/QElemEditDlg.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "ladder/ZelPLCLadder.h"
#include "editor/QkeyDialog.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/CellStream.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandText.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"
#include "tools/ElemCommentTable.h"

using namespace ladder_test;
using Operands = QVector<stGraphIOElemVar>;

namespace {

// Operands read from their texts by the address library.
Operands parse(const QStringList &texts)
{
    // Each text is read with the third library function against the variable table. A text that
    // fails is still appended, as a default operand after a warning, so the list keeps one operand
    // per text.
    Operands ops;
    // The text is taken by value because the library function is passed a pointer to a QString it
    // can modify.
    for (QString text : texts) {
        stGraphIOElemVar op;
        if (!g_pStrToAddr3(&op, &text, false, &g_varTable))
            qWarning("cannot read operand %s", qPrintable(text));
        ops << op;
    }
    return ops;
}

// Operand texts are joined with commas, the form the data rows use for their expected lists.
QString texts(const Operands &ops)
{
    QStringList list;
    for (const stGraphIOElemVar &op : ops)
        list << operandText(op);
    return list.join(QLatin1Char(','));
}

// Names of the dialog's five address rows by index; row 4 is always OUT, so a one-operand coil
// uses row 4, not row 0.
const char *const kRowNames[] = {"IN1", "IN2", "IN3", "IN4", "OUT"};

// The dialog shown (not modally) so that QTest can work it.
std::unique_ptr<QElemEditDlg> showDialog(int code, Operands *ops)
{
    // The dialog keeps a pointer to the caller's operand list, so that list must outlive the
    // dialog.
    auto dialog = std::make_unique<QElemEditDlg>(quint32(code), ops);
    dialog->show();
    // A window that is not shown only warns; the checks that follow fail on their own if the
    // dialog cannot be worked.
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        qWarning("the operand dialog was not shown");
    return dialog;
}

// Shown rows as "IN1,IN2" and their labels as "T:,SV:".
QString shownRows(const QElemEditDlg &d)
{
    // A row counts as shown when its address field is not hidden.
    QStringList rows;
    for (int r = 0; r < 5; ++r)
        if (!d.addressField(r)->isHidden())
            rows << QLatin1String(kRowNames[r]);
    return rows.join(QLatin1Char(','));
}
QString shownLabels(const QElemEditDlg &d)
{
    QStringList labels;
    for (int r = 0; r < 5; ++r)
        if (!d.addressField(r)->isHidden())
            labels << d.rowLabel(r)->text();
    return labels.join(QLatin1Char(','));
}

qint32 floatBits(float value)
{
    qint32 bits = 0;
    // The bit pattern of the float is copied into an integer, which is how a float K constant is
    // held in nAddr.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace

// Each test builds an operand list, shows the operand dialog or keypad over it, works the fields
// and buttons, and then compares the dialog's state, the recorded prompts and the list.
class TestOperandDialog : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    // An unknown name yields 0 from the order map, which tests reject with QVERIFY(c) or catch
    // through a failed lookup.
    int code(const char *name) const { return m_fix.main()->orderMap.value(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void init()
    {
        // Comment editing is switched on and the comment table emptied for every test, so a field
        // shows a comment only when the test writes one.
        g_bCommentEditing = true;
        g_elemCommentTable.clear();
    }
    void cleanup() { m_fix.reset(); }

    // No instruction that reaches the operand dialog has more than five operands.
    void atMostFiveOperands()
    {
        const QList<int> codes = m_fix.main()->orderMap.values();
        for (int c : codes) {
            // The low 16 bits give the instruction code and dividing by 50 gives its element type;
            // for example, 10205 gives type 204.
            const int low = c & 0xFFFF;
            const int type = low / 50;
            // Types that never reach the operand dialog are skipped, and so are the two listed
            // codes.
            if (type <= ELEM_NULL || type == ELEM_MBUS || type == ELEM_PID || type == ELEM_FREEDOM
                || low == 10206 || low == 10532)
                continue;
            std::unique_ptr<GraphIOElemBase> cell(createCellForCode(c, QString(), 0, 0, nullptr));
            // Codes for which no cell is built are skipped as well.
            if (cell)
                QVERIFY2(cell->elemVars.size() <= 5, qPrintable(QString::number(c)));
        }
    }

    void rowsAndLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("operands");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("labels");
        // Whether the keypad button of row 0 is expected to be visible.
        QTest::addColumn<bool>("firstKeypad");
        QTest::newRow("timer") << "TON" << QStringList{"TV5", "K100"} << "IN1,IN2" << "T:,SV:" << false;
        QTest::newRow("counter") << "CTU" << QStringList{"CV5", "K10"} << "IN1,IN2" << "C:,SV:" << false;
        QTest::newRow("coil") << "OUT" << QStringList{"Y000"} << "OUT" << "OUT:" << true;
        QTest::newRow("move") << "MOV" << QStringList{"D0", "D1"} << "IN1,IN2" << "S:,D:" << true;
        QTest::newRow("add") << "ADD" << QStringList{"D0", "D1", "D2"} << "IN1,IN2,OUT"
                             << "IN1:,IN2:,OUT:" << true;
        QTest::newRow("jump") << "JMP" << QStringList{"K1"} << "OUT" << "LBL:" << true;
        // This instruction is given by its raw code after "#" rather than by name.
        QTest::newRow("shift four") << "#10259" << QStringList{"M0", "M10", "K4", "K1"}
                                    << "IN1,IN2,IN3,OUT" << "S:,D:,N1:,N2:" << true;
    }

    void rowsAndLabels()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, operands);
        QFETCH(QString, rows);
        QFETCH(QString, labels);
        QFETCH(bool, firstKeypad);
        // A leading "#" gives the code directly; any other name is looked up in the order map.
        const int c = name.startsWith(QLatin1Char('#')) ? name.mid(1).toInt()
                                                        : code(name.toLatin1().constData());
        QVERIFY(c);
        Operands ops = parse(operands);
        auto d = showDialog(c, &ops);
        QCOMPARE(shownRows(*d), rows);
        QCOMPARE(shownLabels(*d), labels);
        // Row 0's keypad button shows only when the row expects it and row 0 is in use; the coil's
        // single operand sits in row 4, so its row 0 button stays hidden.
        QCOMPARE(!d->keypadButton(0)->isHidden(), firstKeypad && rows.startsWith(QLatin1String("IN1")));
        QStringList fieldTexts;
        for (int r = 0; r < 5; ++r)
            if (!d->addressField(r)->isHidden())
                fieldTexts << d->addressField(r)->text();
        // The shown fields, taken in row order, hold the operand texts in list order.
        QCOMPARE(fieldTexts.join(QLatin1Char(',')), texts(ops));
        // With comment editing on, the dialog is 448 by 240 including the comment column.
        QCOMPARE(d->size(), QSize(448, 240));
        // Row 0 has the focus whenever it is shown.
        QVERIFY(d->addressField(0)->isHidden() || d->addressField(0)->hasFocus());
    }

    void commentOptionOff()
    {
        // With comment editing off, the comment group is hidden and the dialog narrows to 240.
        g_bCommentEditing = false;
        Operands ops = parse({"D0", "D1", "D2"});
        auto d = showDialog(code("ADD"), &ops);
        QVERIFY(d->commentGroup()->isHidden());
        QCOMPARE(d->size(), QSize(240, 240));
        retype(d->addressField(4), QStringLiteral("D7"));
        QVERIFY(clickChild(d.get(), QStringLiteral("OK")));
        QCOMPARE(d->result(), int(QDialog::Accepted));
        // No comments are collected, while the address edit still reaches the operand list.
        QVERIFY(d->operandComments.isEmpty());
        QCOMPARE(texts(ops), QStringLiteral("D0,D1,D7"));
    }

    // Constants disable their comment field and keep its text; a commented address shows its
    // comment; an address without a row an empty field; equal addresses share the comment.
    void commentFields()
    {
        // D0 gets a row with a comment and D1 a row with an empty comment; D5 gets no row.
        m_fix.main()->writeVec(REG_D, 0, QStringLiteral("speed"), 1);
        m_fix.main()->writeVec(REG_D, 1, QString(), 1);
        // For ADD the three operands fill rows 0, 1 and 4, so the comment fields used are 0, 1 and
        // 4.
        Operands ops = parse({"D0", "K10", "D5"});
        auto d = showDialog(code("ADD"), &ops);
        QCOMPARE(d->commentField(0)->text(), QStringLiteral("speed"));
        QVERIFY(d->commentField(0)->isEnabled());
        QVERIFY(!d->commentField(1)->isEnabled());
        QCOMPARE(d->commentField(4)->text(), QString());
        QVERIFY(d->commentField(4)->isEnabled());

        retype(d->commentField(4), QStringLiteral("kept"));
        // Changing the address to a constant disables its comment field but keeps the text typed
        // into it.
        retype(d->addressField(4), QStringLiteral("h1F"));
        QVERIFY(!d->commentField(4)->isEnabled());
        QCOMPARE(d->commentField(4)->text(), QStringLiteral("kept"));

        // Changing back to D0 refills the field with D0's comment, replacing the typed text.
        retype(d->addressField(4), QStringLiteral("D0"));
        QCOMPARE(d->commentField(4)->text(), QStringLiteral("speed"));
        // Rows with the same address share their comment: an edit in row 0 shows up in row 4.
        retype(d->commentField(0), QStringLiteral("feed"));
        QCOMPARE(d->commentField(4)->text(), QStringLiteral("feed"));
        QCOMPARE(d->commentField(1)->text(), QString());

        QVERIFY(clickChild(d.get(), QStringLiteral("OK")));
        // Comments are collected in operand order, with an empty entry for the constant.
        QCOMPARE(d->operandComments, QVector<QString>({"feed", QString(), "feed"}));
        QVERIFY(!EditorFixture::writePicture(d.get(), "operand_dialog_comments").isEmpty());
    }

    // CALL lists every program but the main one; ATCH only the interrupt programs; the item
    // of the first operand's number is current.
    void programLists()
    {
        // Main, two subroutines, an interrupt program and a PID program are opened, so each list
        // has several candidates.
        m_fix.openProgram(PLCPRG_MAIN);
        m_fix.openProgram(PLCPRG_SUBROUTINE);
        QLadderMain *sbr1 = m_fix.openProgram(PLCPRG_SUBROUTINE);
        QLadderMain *intr = m_fix.openProgram(PLCPRG_INTERRUPT);
        QLadderMain *pid = m_fix.openProgram(PLCPRG_PID);
        QVERIFY(sbr1 && intr && pid);
        const int sbrNumber = sbr1->canvas()->ladder()->info.number;
        const int intrNumber = intr->canvas()->ladder()->info.number;

        Operands call = parse({QStringLiteral("K%1").arg(sbrNumber)});
        // Code 10205 shows the program list instead of comments and hides the event field.
        auto d = showDialog(10205, &call);
        QVERIFY(d->commentGroup()->isHidden());
        QVERIFY(!d->programGroup()->isHidden());
        QVERIFY(d->eventField()->isHidden());
        // Every program but the main one is listed: two subroutines, the interrupt program and the
        // PID program, in the order opened.
        QCOMPARE(d->programList()->count(), 4);
        QCOMPARE(d->programList()->itemText(3), pid->caption());
        // The current item is the program whose number equals the first operand.
        QCOMPARE(d->programList()->currentText(), sbr1->caption());
        // Item 2 is the interrupt program, so OK stores that program's number as a K operand.
        QVERIFY(pickItem(d->programList(), 2));
        QVERIFY(clickChild(d.get(), QStringLiteral("OK")));
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(call.size(), 1);
        QCOMPARE(call[0].eRegType, REG_K);
        QCOMPARE(call[0].nAddr, intrNumber);

        Operands attach = parse({QStringLiteral("K%1").arg(intrNumber), QStringLiteral("K3")});
        // Code 10301 lists only interrupt programs and shows its event operand in the event field.
        auto a = showDialog(10301, &attach);
        QCOMPARE(a->programGroup()->title(), QStringLiteral("中断程序选择"));
        QCOMPARE(a->programList()->count(), 1);
        QCOMPARE(a->programList()->currentText(), intr->caption());
        QCOMPARE(a->eventField()->text(), QStringLiteral("K3"));

        Operands nowhere = parse({QStringLiteral("K77")});
        auto n = showDialog(10205, &nowhere);
        // K77 matches no program, so nothing is selected, OK refuses, and the dialog stays open.
        QCOMPARE(n->programList()->currentIndex(), -1);
        QVERIFY(clickChild(n.get(), QStringLiteral("OK")));
        QCOMPARE(m_fix.prompt.asked.last().text, QStringLiteral("子程序选择有误！"));
        QVERIFY(n->isVisible());
    }

    // ATCH with an event that is no address: the box keeps its first text, EVNTAddr has the
    // focus, the working list is unchanged.
    void attachBadEvent()
    {
        QLadderMain *intr = m_fix.openProgram(PLCPRG_INTERRUPT);
        QVERIFY(intr);
        Operands attach = parse({QStringLiteral("K%1").arg(intr->canvas()->ladder()->info.number),
                                 QStringLiteral("K3")});
        // The list's texts are kept to show that a refused OK does not change any operand.
        const QString before = texts(attach);
        auto a = showDialog(10301, &attach);
        // "Q" cannot be read as an address.
        retype(a->eventField(), QStringLiteral("Q"));
        QVERIFY(clickChild(a.get(), QStringLiteral("OK")));
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.asked[0].text, QStringLiteral("地址输入错误！"));
        QCOMPARE(m_fix.prompt.asked[0].title, QStringLiteral("TORVANE Developer"));
        QCOMPARE(m_fix.prompt.asked[0].icon, QMessageBox::Warning);
        QVERIFY(a->eventField()->hasFocus());
        QCOMPARE(texts(attach), before);
        QVERIFY(a->isVisible());
    }

    // The OUT keypad of a coil: the keypad starts from the working operand; its result goes
    // into the field and the record.
    void keypadIntoField()
    {
        Operands ops = parse({"Y000"});
        auto d = showDialog(code("OUT"), &ops);
        // The driver is queued before the click and runs when the keypad opens. The keypad opens
        // with Y000's number, 0, selected; clicking 1 and 7 gives 17, and OK closes it.
        m_fix.prompt.drivers << [](QDialog *k) {
            QCOMPARE(child<QLineEdit>(k, QStringLiteral("nAddr"))->selectedText(), QStringLiteral("0"));
            QVERIFY(clickChild(k, QStringLiteral("Btn1")));
            QVERIFY(clickChild(k, QStringLiteral("Btn7")));
            QVERIFY(!EditorFixture::writePicture(k, "keypad_octal").isEmpty());
            QVERIFY(clickChild(k, QStringLiteral("OK")));
        };
        QVERIFY(clickChild(d.get(), QStringLiteral("OutPushBtn")));
        QCOMPARE(m_fix.prompt.dialogs.last().className, QStringLiteral("QkeyDialog"));
        QCOMPARE(m_fix.prompt.dialogs.last().title, QStringLiteral("地址输入"));
        // Y numbers are octal, so the field shows Y17 while the operand stores 15.
        QCOMPARE(d->addressField(4)->text(), QStringLiteral("Y17"));
        QCOMPARE(ops[0].nAddr, 15);
        // Cancelled: nothing changes.
        QVERIFY(clickChild(d.get(), QStringLiteral("OutPushBtn")));
        QCOMPARE(d->addressField(4)->text(), QStringLiteral("Y17"));
    }

    void okChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("operands");
        // Each edit is "row=text", applied to that row's address field before OK.
        QTest::addColumn<QStringList>("edits");   // row=text
        QTest::addColumn<QString>("message");     // empty: accepted; "...": prefix
        // Object name of the field expected to hold the focus, with its whole text selected.
        QTest::addColumn<QString>("focus");       // field with the focus after a refusal
        QTest::addColumn<QString>("result");      // working list afterwards

        QTest::newRow("accepted") << "TON" << QStringList{"TV5", "K100"}
            << QStringList{"1=K200"} << QString() << QString() << "TV5,K200";
        // A negative set value is refused; focus goes to the set value field and the list keeps
        // K100.
        QTest::newRow("negative set value") << "TON" << QStringList{"TV5", "K100"}
            << QStringList{"1=K-1"} << "设定值只能为正整数！" << "In2Addr" << "TV5,K100";
        // A register as the set value is accepted.
        QTest::newRow("register set value") << "TON" << QStringList{"TV5", "K100"}
            << QStringList{"1=D100"} << QString() << QString() << "TV5,D100";
        // With two bad rows only the first refusal, for row 0, is reported, and row 0 gets the
        // focus.
        QTest::newRow("first parse refusal wins") << "ADD" << QStringList{"D0", "D1", "D2"}
            << QStringList{"0=D9000", "4=D9001"} << "D的有效范围为(0-8191),请在有效范围内输入"
            << "In1Addr" << "D0,D1,D2";
        // An emptied field is refused with the length message.
        QTest::newRow("empty field") << "OUT" << QStringList{"Y000"} << QStringList{"4="}
            << "长度至少为两个,请在有效范围内输入" << "OUTAddr" << "Y000";
        QTest::newRow("kind refused at OUT") << "ADD" << QStringList{"D0", "D1", "D2"}
            << QStringList{"4=K5"} << "OUT: 处变量只能为如下：..." << "OUTAddr" << "D0,D1,D2";
        // Message and focus both concern the D: row (In2Addr) after both rows were changed.
        QTest::newRow("kinds refused at IN1 and OUT") << "MOV" << QStringList{"D0", "D1"}
            << QStringList{"0=X000", "1=K5"} << "D: 处变量只能为如下：..." << "In2Addr" << "D0,D1";
        // The 16-bit counter's set value limits are checked; unlike the other refusals, the
        // operand list afterwards already holds the typed value.
        QTest::newRow("16-bit counter K") << "CTU" << QStringList{"CV10", "K10"}
            << QStringList{"1=K40000"} << "SV 处K的可输入范围为K0-K32767" << "" << "CV10,K40000";
        QTest::newRow("16-bit counter H") << "CTU" << QStringList{"CV10", "K10"}
            << QStringList{"1=H9000"} << "SV 处H的可输入范围为H0x00-H0x7FFF" << "" << "CV10,H9000";
        // CV200 takes the same K40000 without a message.
        QTest::newRow("32-bit counter") << "CTU" << QStringList{"CV200", "K10"}
            << QStringList{"1=K40000"} << QString() << QString() << "CV200,K40000";
    }

    void okChecks()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, operands);
        QFETCH(QStringList, edits);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QFETCH(QString, result);
        Operands ops = parse(operands);
        auto d = showDialog(code(name.toLatin1().constData()), &ops);
        for (const QString &edit : std::as_const(edits)) {
            // The text before "=" gives the row; everything after it is the new text, which is
            // empty for "4=".
            const int row = edit.section(QLatin1Char('='), 0, 0).toInt();
            retype(d->addressField(row), edit.section(QLatin1Char('='), 1));
        }
        QVERIFY(clickChild(d.get(), QStringLiteral("OK")));
        if (message.isEmpty()) {
            QVERIFY(m_fix.prompt.asked.isEmpty());
            QCOMPARE(d->result(), int(QDialog::Accepted));
        } else {
            QCOMPARE(m_fix.prompt.asked.size(), 1);
            const PromptMessage box = m_fix.prompt.asked.first();
            // An expected message ending in "..." is matched as a prefix, and the shown text must
            // be longer than the pattern.
            if (message.endsWith(QLatin1String("...")))
                QVERIFY2(box.text.startsWith(message.chopped(3)) && box.text.size() > message.size(),
                         qPrintable(box.text));
            else
                QCOMPARE(box.text, message);
            QCOMPARE(box.title, QStringLiteral("TORVANE Developer"));
            QCOMPARE(box.icon, QMessageBox::Warning);
            QVERIFY(d->isVisible());
            if (!focus.isEmpty()) {
                auto *field = child<QLineEdit>(d.get(), focus);
                QVERIFY(field->hasFocus());
                // The refused field must also have its whole text selected.
                QCOMPARE(field->selectedText(), field->text());
            } else { // the counter rule selects the set value without moving the focus
                QCOMPARE(d->addressField(1)->selectedText(), d->addressField(1)->text());
            }
        }
        QCOMPARE(texts(ops), result);
    }

    // New operands keep the width and float flag of those they replace; comments are collected
    // in operand order.
    void widthsAndComments()
    {
        Operands ops = parse({"D0", "D2", "D4"});
        // A width and float flag unlike those the parser gives, so the check shows they survive
        // the replacement.
        for (stGraphIOElemVar &op : ops) {
            op.nWidth = 4;
            op.bFloat = true;
        }
        auto d = showDialog(code("ADD"), &ops);
        retype(d->commentField(0), QStringLiteral("a"));
        retype(d->commentField(1), QStringLiteral("b"));
        retype(d->commentField(4), QStringLiteral("c"));
        // Changing the address reloads row 4's comment field from the table (D10 has no row), so
        // "c" is typed again afterwards.
        retype(d->addressField(4), QStringLiteral("D10"));
        retype(d->commentField(4), QStringLiteral("c"));
        QVERIFY(clickChild(d.get(), QStringLiteral("OK")));
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(texts(ops), QStringLiteral("D0,D2,D10"));
        for (const stGraphIOElemVar &op : std::as_const(ops)) {
            // Every operand, the replaced one included, keeps width 4 and the float flag.
            QCOMPARE(op.nWidth, 4u);
            QVERIFY(op.bFloat);
        }
        QCOMPARE(d->operandComments, QVector<QString>({"a", "b", "c"}));
    }

    void keypadVectors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("isFloat");
        QTest::addColumn<QString>("opened");
        // Keys are listed in the order 0–9, A–F and ".", and the column holds only those enabled.
        QTest::addColumn<QString>("enabled");  // enabled keys among 0-9, A-F and "."
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("stored");
        const QString octal = QStringLiteral("01234567");
        const QString decimal = QStringLiteral("0123456789");
        // Y 15 opens as octal "17" with only 0–7 enabled. The opened text is selected, so 2
        // replaces it and 0 appends, giving Y20, stored as 16.
        QTest::newRow("Y17") << int(REG_Y) << 15 << false << "17" << octal
                             << QStringList{"Btn2", "Btn0"} << "Y20" << 16;
        // H opens in hex with A–F enabled.
        QTest::newRow("H1A") << int(REG_H) << 26 << false << "1A" << decimal + "ABCDEF"
                             << QStringList{} << "H1A" << 26;
        // A float K opens as "1.5" with the dot key enabled, and nAddr keeps the float's bit
        // pattern.
        QTest::newRow("K float 1.5") << int(REG_K) << floatBits(1.5f) << true << "1.5"
                                     << decimal + "." << QStringList{} << "K1.5" << floatBits(1.5f);
        // "19" is typed for a D operand and the register is then switched to X. The text stays 19
        // and the result is X19, while the stored number is 0.
        QTest::newRow("D to X keeps 19") << int(REG_D) << 7 << false << "7" << decimal
                                         << QStringList{"Btn1", "Btn9", "reg:X"} << "X19" << 0;
        // Backspace removes the last digit of "123", giving D12, although the cursor was set to 1.
        QTest::newRow("backspace") << int(REG_D) << 123 << false << "123" << decimal
                                   << QStringList{"cursor:1", "Backspace"} << "D12" << 12;
        QTest::newRow("clear and type") << int(REG_M) << 8 << false << "8" << decimal
                                        << QStringList{"Clear", "Btn5"} << "M5" << 5;
        // An operand with no kind opens as 0 with X current and the octal keys.
        QTest::newRow("unset operand") << int(REG_NONE) << 0 << false << "0" << octal
                                       << QStringList{} << "X0" << 0;
    }

    void keypadVectors()
    {
        QFETCH(int, kind);
        QFETCH(int, number);
        QFETCH(bool, isFloat);
        QFETCH(QString, opened);
        QFETCH(QString, enabled);
        QFETCH(QStringList, clicks);
        QFETCH(QString, result);
        QFETCH(int, stored);
        // The current register is checked only for the unset operand.
        const QString reg = QTest::currentDataTag() == QLatin1String("unset operand")
            ? QStringLiteral("X") : QString();
        stGraphIOElemVar op;
        op.eRegType = ePLCRegType(kind);
        op.nAddr = number;
        op.bFloat = isFloat;
        QkeyDialog k(&op);
        k.show();
        QVERIFY(QTest::qWaitForWindowExposed(&k));
        QCOMPARE(k.windowTitle(), QStringLiteral("地址输入"));
        QCOMPARE(k.numberField()->text(), opened);
        QCOMPARE(k.numberField()->selectedText(), opened);
        if (!reg.isEmpty())
            QCOMPARE(k.registerList()->currentText(), reg);
        QString on;
        for (const QChar c : QStringLiteral("0123456789ABCDEF.")) {
            // The dot key is named Btndot; every other key is "Btn" followed by its character.
            const QString name = c == QLatin1Char('.') ? QStringLiteral("Btndot")
                                                       : QStringLiteral("Btn") + c;
            if (child<QPushButton>(&k, name)->isEnabled())
                on += c;
        }
        QCOMPARE(on, enabled);
        for (const QString &click : std::as_const(clicks)) {
            // A "reg:" click picks the named register in the list, a "cursor:" click sets the
            // cursor position, and any other click presses the button with that object name.
            if (click.startsWith(QLatin1String("reg:"))) {
                QVERIFY(pickItem(k.registerList(), k.registerList()->findText(click.mid(4))));
            } else if (click.startsWith(QLatin1String("cursor:"))) {
                k.numberField()->setCursorPosition(click.mid(7).toInt());
            } else {
                QVERIFY(clickChild(&k, click));
            }
        }
        if (QTest::currentDataTag() == QLatin1String("Y17"))
            QVERIFY(!EditorFixture::writePicture(&k, "keypad").isEmpty());
        QVERIFY(clickChild(&k, QStringLiteral("OK")));
        QCOMPARE(k.result(), int(QDialog::Accepted));
        // Both the result text and the operand's stored number are checked, since these can
        // differ, as in the X19 row.
        QCOMPARE(k.resultText, result);
        QCOMPARE(op.nAddr, stored);
    }

    // The unused insertion: a lone 0 is replaced, without a selection the key is appended.
    void insertKeyText()
    {
        // A default operand opens as a lone selected 0.
        stGraphIOElemVar op;
        QkeyDialog k(&op);
        k.insertKeyText(QStringLiteral("5"));
        QCOMPARE(k.numberField()->text(), QStringLiteral("5"));
        k.numberField()->deselect();
        k.insertKeyText(QStringLiteral("3"));
        QCOMPARE(k.numberField()->text(), QStringLiteral("53"));
        // With the first digit selected, the key replaces only that digit, so "53" becomes "73".
        k.numberField()->setSelection(0, 1);
        k.insertKeyText(QStringLiteral("7"));
        QCOMPARE(k.numberField()->text(), QStringLiteral("73"));
    }
};

QTEST_MAIN(TestOperandDialog)
#include "tst_operanddialog.moc"
