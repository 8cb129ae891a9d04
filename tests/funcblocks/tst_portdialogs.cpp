// The dialogs of the MBUS box and of the free-port SEND and REV boxes, opened by a double click
// on the box in a shown program and worked with keys and clicks: what each refuses on OK (exact
// text, focus, the box left alone), what each stores, a project without Modbus tables, a table
// index past the list, a variable-table name (refused by MBUS, taken by SEND and REV), the last
// failing operand named, the keypad and Cancel.

#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

#include "app/MainWindow.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "funcblocks/QFREEDOMEditDlg.h"
#include "funcblocks/QModbusOrderEditDlg.h"
#include "funcblocks/QPidEditDlg.h"
#include "ladder/BoxCells.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/LadderGlobals.h"
#include "ladder/OperandText.h"
#include "settings/ModbusTableList.h"
#include "support/DialogDriver.h"
#include "support/EditorFixture.h"

using namespace ladder_test;

namespace {

// Address texts of a cell's operands, each followed by "=name" when it carries a variable name.
QString operandTexts(const GraphIOElemBase *cell)
{
    // Each operand is taken by value, so clearing its name here leaves the cell itself untouched.
    QStringList texts;
    for (stGraphIOElemVar op : cell->elemVars) {
        const QString name = op.strVarName;
        // operandText prints the variable name in place of the address when one is set (the
        // repointing test in tst_vartable relies on this), so the name is dropped from this copy
        // to get the address text.
        op.strVarName.clear();
        QString t = operandText(op);
        // A start operand D200 named buf becomes "D200=buf"; an unnamed K4 stays "K4".
        if (!name.isEmpty())
            t = QStringLiteral("%1=%2").arg(t, name);
        texts << t;
    }
    // Joined in operand order, e.g. "K0,D200=buf,K4", so a whole box compares as one string.
    return texts.join(QLatin1Char(','));
}

// A Modbus table with only its name set: the MBUS dialog lists tables by name, and their index is
// what the box stores.
ModbusTable table(const QString &name)
{
    ModbusTable t;
    t.name = name;
    return t;
}

// A variable-table row whose operand carries the name as well as the kind and number, as a named
// operand in a box does.
VarTableEntry variable(const QString &name, const QString &address, ePLCRegType kind, int number)
{
    VarTableEntry row;
    row.name = name;
    row.address = address;
    row.operand.eRegType = kind;
    row.operand.nAddr = number;
    row.operand.strVarName = name;
    return row;
}

// What one OK left: the box's text, the dialog's state and the focus.
struct OkOutcome
{
    // True when the dialog was still visible after OK, i.e. OK was refused.
    bool open = false;
    // Object name of the widget holding focus after OK, or empty when none has it.
    QString focus;
    // Set only when the focused widget is a QLineEdit whose whole text is selected.
    bool selected = false;
};

} // namespace

// Each test queues a lambda in m_fix.prompt.drivers before the action that opens a dialog; the
// lambda gets that dialog and works it while the test waits, and m_fix.prompt records the dialogs'
// results and the message boxes asked.
class tst_portdialogs : public QObject
{
    Q_OBJECT

    EditorFixture m_fix;

    // A main program whose first network ends in the box of that text.
    GraphIOElemBase *openBox(const QString &box)
    {
        // The box lands at column 9: "LD:X000" takes column 0 and the eight "-" take columns 1 to
        // 8.
        QLadderMain *w = m_fix.openProgram(PLCPRG_MAIN, QStringLiteral("LD:X000 - - - - - - - - ") + box);
        // Null when the program failed to open, which the callers' QVERIFY catches.
        return w ? m_fix.cell(0, 0, 9) : nullptr;
    }
    void doubleClickBox()
    {
        // The point of network 0, row 0, column 9, where openBox put the box.
        const QPoint at = m_fix.cellPoint(0, 0, 9);
        // A plain click on the cell comes before the double click at the same point.
        QTest::mouseClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(m_fix.canvas(), Qt::LeftButton, Qt::NoModifier, at);
    }
    // Clicks the OK button of that name and notes what it left.
    static OkOutcome clickOk(QDialog *d, const QString &ok)
    {
        OkOutcome out;
        // If no child of that name was clicked, the default outcome has open false, so the
        // caller's QVERIFY(ok.open) fails.
        if (!clickChild(d, ok))
            return out;
        // Read before the driver clicks Cancel, so it tells whether OK alone closed the dialog.
        out.open = d->isVisible();
        QWidget *w = d->focusWidget();
        out.focus = w ? w->objectName() : QString();
        if (auto *field = qobject_cast<QLineEdit *>(w))
            out.selected = field->hasSelectedText() && field->selectedText() == field->text();
        return out;
    }
    // The one warning asked: its text, after checking its title, icon, button and parent.
    QString warning(const QString &dialogName)
    {
        // Not exactly one warning: the returned "0 boxes" or "2 boxes" can match no expected
        // message, so the QCOMPARE failure shows the count.
        if (m_fix.prompt.asked.size() != 1)
            return QStringLiteral("%1 boxes").arg(m_fix.prompt.asked.size());
        const PromptMessage box = m_fix.prompt.asked.first();
        // Title, icon, button set and the parent's object name must all match before the text is
        // returned; any mismatch gives "box of another form".
        if (box.title != QLatin1String("TORVANE Developer") || box.icon != QMessageBox::Warning
            || box.standardButtons != QMessageBox::Ok
            || m_fix.prompt.parents.first()->objectName() != dialogName)
            return QStringLiteral("box of another form");
        return box.text;
    }

private slots:
    void initTestCase()
    {
        QString error;
        // The fixture is set up once for the whole class; init and cleanup only reset what each
        // test changes.
        QVERIFY2(m_fix.setUp(&error), qPrintable(error));
    }
    void init()
    {
        // Two tables, pumps at index 0 and valves at index 1, so a box index K0 or K1 names one
        // and K2 and above name none.
        modbusTables = {table(QStringLiteral("pumps")), table(QStringLiteral("valves"))};
        // buf's address text is lower-case "d200"; the stored operands show "D200", as the SEND
        // name rows expect.
        g_varTable = {variable(QStringLiteral("flow"), QStringLiteral("D5"), REG_D, 5),
                      variable(QStringLiteral("buf"), QStringLiteral("d200"), REG_D, 200),
                      variable(QStringLiteral("lamp"), QStringLiteral("M3"), REG_M, 3)};
        // Marked saved so that a test can see whether the dialog marked the project modified.
        m_fix.main()->isSaved = true;
    }
    void cleanup()
    {
        // Globals are cleared after each test so no table or variable leaks into the next one.
        m_fix.reset();
        modbusTables.clear();
        g_varTable.clear();
    }

    // ------------------------------------------------------------------ MBUS

    void modbusRefusals_data()
    {
        // How many of init's two tables are kept; resize to 0 leaves none.
        QTest::addColumn<int>("tables");
        QTest::addColumn<QString>("box");
        // Every row types over this field, including rows where the table is the point of the
        // refusal.
        QTest::addColumn<QString>("addr"); // typed over the register field
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Prefix of the kind refusal; a row appends the kinds allowed, here "D" alone.
        const QString only = QStringLiteral("  通信信息： 处变量只能为如下类型：");
        // Index K0 with no tables at all is refused like an index past the list, and focus goes to
        // the table combo.
        QTest::newRow("no tables") << 0 << "MBUS:K0,K0,D100" << "D100"
                                   << "Modbus表选择不正确" << "TableName";
        // K5 with two tables is past the list.
        QTest::newRow("table index past the list") << 2 << "MBUS:K0,K5,D100" << "D100"
                                                   << "Modbus表选择不正确" << "TableName";
        QTest::newRow("empty register") << 2 << "MBUS:K0,K0,D100" << "" << "地址输入错误" << "Addr";
        // The last character is the letter O, not zero, so the text names no register.
        QTest::newRow("no address") << 2 << "MBUS:K0,K0,D100" << "D1O" << "地址输入错误" << "Addr";
        // flow is a row of the variable table, yet MBUS refuses it with the address error rather
        // than taking its D5.
        QTest::newRow("variable name") << 2 << "MBUS:K0,K0,D100" << "flow" << "地址输入错误" << "Addr";
        QTest::newRow("M register") << 2 << "MBUS:K0,K0,D100" << "M10" << only + "D" << "Addr";
        // X0 is a bit input; like M10 and K5 it reads as an operand but is of a kind MBUS does not
        // take.
        QTest::newRow("X input") << 2 << "MBUS:K1,K1,D100" << "X0" << only + "D" << "Addr";
        QTest::newRow("constant") << 2 << "MBUS:K1,K1,D100" << "K5" << only + "D" << "Addr";
    }

    void modbusRefusals()
    {
        QFETCH(int, tables);
        QFETCH(QString, box);
        QFETCH(QString, addr);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // Keeps the first tables of init's list: 2 keeps both, 0 empties it.
        modbusTables.resize(tables);
        GraphIOElemBase *cell = openBox(box);
        // Checks that the text built an MBUS box before anything is typed into its dialog.
        QVERIFY(cell && cell->elemType() == ELEM_MBUS);
        // Taken before the dialog opens, to show at the end that a refused OK stored nothing.
        const QString before = operandTexts(cell);
        OkOutcome ok;
        // Captured by reference: the driver runs inside doubleClickBox, so ok is filled before the
        // checks below read it.
        m_fix.prompt.drivers << [&](QDialog *d) {
            retype(child<QLineEdit>(d, QStringLiteral("Addr")), addr);
            ok = clickOk(d, QStringLiteral("OK"));
            // Cancel is what closes the dialog, hence the Rejected result checked below.
            QVERIFY(clickChild(d, QStringLiteral("Cancel")));
        };
        doubleClickBox();
        // One dialog only: a refused OK opens no other.
        QCOMPARE(m_fix.prompt.dialogs.size(), 1);
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Rejected));
        QCOMPARE(warning(QStringLiteral("QModbusOrderEditDlg")), message);
        QVERIFY(ok.open);
        QCOMPARE(ok.focus, focus);
        // Selection is checked only for a non-empty Addr: an empty field has nothing to select,
        // and TableName is a combo box.
        if (focus == QLatin1String("Addr") && !addr.isEmpty())
            QVERIFY(ok.selected);
        // Operands unchanged and the project still saved: the refusal touched neither.
        QCOMPARE(operandTexts(cell), before);
        QVERIFY(m_fix.main()->isSaved);
    }

    // The cell's values shown; port COM1, the second table and D100 stored as K1, K1, D100
    // without names; the project modified; the form's texts.
    void modbusAccepted()
    {
        // K0, K0 and D7 show as COM0(232), pumps and D7, as the driver checks.
        GraphIOElemBase *cell = openBox(QStringLiteral("MBUS:K0,K0,D7"));
        QVERIFY(cell);
        m_fix.prompt.drivers << [](QDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("通信命令"));
            // The form's fixed size.
            QCOMPARE(d->size(), QSize(278, 155));
            auto *com = child<QComboBox>(d, QStringLiteral("COM_ID"));
            auto *tables = child<QComboBox>(d, QStringLiteral("TableName"));
            QCOMPARE(com->currentText(), QStringLiteral("COM0(232)"));
            QCOMPARE(com->itemText(1), QStringLiteral("COM1(485)"));
            QCOMPARE(tables->count(), 2);
            QCOMPARE(tables->currentText(), QStringLiteral("pumps"));
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("Addr"))->text(), QStringLiteral("D7"));
            QCOMPARE(child<QLabel>(d, QStringLiteral("label_2"))->text(), QStringLiteral("  表格选择："));
            // Port index 1, COM1(485), is what becomes K1 in the first operand.
            QVERIFY(pickItem(com, 1));
            QVERIFY(pickItem(tables, 1));
            // Typed in lower case; the box stores D100.
            retype(child<QLineEdit>(d, QStringLiteral("Addr")), QStringLiteral("d100"));
            // Saves a picture of the dialog under funcblocks; an empty return fails the test.
            QVERIFY(!writePicture(d, QStringLiteral("funcblocks"), QStringLiteral("modbus_edit")).isEmpty());
            QVERIFY(clickChild(d, QStringLiteral("OK")));
        };
        doubleClickBox();
        QCOMPARE(m_fix.prompt.dialogs.first().className, QStringLiteral("QModbusOrderEditDlg"));
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Accepted));
        QVERIFY(m_fix.prompt.asked.isEmpty());
        // Port index 1 and table index 1 stored as K1, K1; d100 stored as D100 with no name.
        QCOMPARE(operandTexts(cell), QStringLiteral("K1,K1,D100"));
        // The stored index 1 resolves to valves, the second table.
        QCOMPARE(modbusTableNameOf(cell), QStringLiteral("valves"));
        // Accepting changed the box, so the project is no longer marked saved.
        QVERIFY(!m_fix.main()->isSaved);
    }

    // A register entered by name shows the name; typing the address itself is taken and the
    // name goes.
    void modbusNameReplacedByAddress()
    {
        // Table index K1 selects valves, as the driver checks.
        GraphIOElemBase *cell = openBox(QStringLiteral("MBUS:K0,K1,D5"));
        QVERIFY(cell);
        // Set straight on the third operand, so the dialog opens with a named register.
        cell->elemVars[2].strVarName = QStringLiteral("flow");
        m_fix.prompt.drivers << [](QDialog *d) {
            auto *addr = child<QLineEdit>(d, QStringLiteral("Addr"));
            // The field shows the name, not D5.
            QCOMPARE(addr->text(), QStringLiteral("flow"));
            QCOMPARE(child<QComboBox>(d, QStringLiteral("TableName"))->currentText(), QStringLiteral("valves"));
            // The same address flow stands for, typed as an address.
            retype(addr, QStringLiteral("D5"));
            QVERIFY(clickChild(d, QStringLiteral("OK")));
        };
        doubleClickBox();
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Accepted));
        // "D5" without "=flow": the name is gone though the address did not change.
        QCOMPARE(operandTexts(cell), QStringLiteral("K0,K1,D5"));
    }

    // A stale table index selects nothing; after a refused OK a table chosen makes it pass.
    void modbusStaleTable()
    {
        // K4 with two tables is past the list.
        GraphIOElemBase *cell = openBox(QStringLiteral("MBUS:K1,K4,D100"));
        QVERIFY(cell);
        // An index past the list resolves to no name.
        QCOMPARE(modbusTableNameOf(cell), QString());
        m_fix.prompt.drivers << [](QDialog *d) {
            auto *tables = child<QComboBox>(d, QStringLiteral("TableName"));
            // Nothing selected for the stale index.
            QCOMPARE(tables->currentIndex(), -1);
            // OK with no table is refused; the dialog stays open.
            QVERIFY(clickChild(d, QStringLiteral("OK")));
            QVERIFY(d->isVisible());
            // Choosing pumps, index 0, lets the next OK pass.
            QVERIFY(pickItem(tables, 0));
            QVERIFY(clickChild(d, QStringLiteral("OK")));
        };
        doubleClickBox();
        // One warning only: the first OK's.
        QCOMPARE(m_fix.prompt.asked.size(), 1);
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Accepted));
        // The new index K0 is stored; port K1 and D100 are kept.
        QCOMPARE(operandTexts(cell), QStringLiteral("K1,K0,D100"));
    }

    // Two tables of one name: the first is shown for either index.
    void modbusSameNames()
    {
        // Index 2 holds a second "a", the same text as index 0; "A" differs only in case.
        modbusTables = {table(QStringLiteral("a")), table(QStringLiteral("A")), table(QStringLiteral("a"))};
        QVERIFY(openBox(QStringLiteral("MBUS:K0,K2,D1")));
        // -2 is neither a row nor -1 (no selection), so a driver that never ran fails the compare.
        int shown = -2;
        m_fix.prompt.drivers << [&](QDialog *d) {
            shown = child<QComboBox>(d, QStringLiteral("TableName"))->currentIndex();
        };
        doubleClickBox();
        // The box stores K2, yet the combo selects index 0, the first "a".
        QCOMPARE(shown, 0);
    }

    // The keypad starts from the stored register, not from the field; cancelled it leaves the
    // field; confirmed its text replaces the field. Cancel then leaves the box alone.
    void modbusKeypad()
    {
        GraphIOElemBase *cell = openBox(QStringLiteral("MBUS:K0,K0,D100"));
        QString started;
        m_fix.prompt.drivers << [&](QDialog *d) {
            auto *addr = child<QLineEdit>(d, QStringLiteral("Addr"));
            // The field now differs from the stored D100, to show which one the keypad starts
            // from.
            retype(addr, QStringLiteral("D7"));
            // Queued before addrbtn is clicked, so it gets the keypad opened by that click.
            m_fix.prompt.drivers << [&](QDialog *k) {
                // Register kind and number as the keypad shows them, e.g. "D" + "100".
                started = child<QComboBox>(k, QStringLiteral("nRegIndex"))->currentText()
                    + child<QLineEdit>(k, QStringLiteral("nAddr"))->text();
                QVERIFY(clickChild(k, QStringLiteral("Cancel")));
            };
            QVERIFY(clickChild(d, QStringLiteral("addrbtn")));
            // Cancelled, the keypad leaves the typed D7.
            QCOMPARE(addr->text(), QStringLiteral("D7"));
            m_fix.prompt.drivers << [](QDialog *k) {
                // From a keypad that opened on D100, Btn3 then OK gives D3.
                QVERIFY(clickChild(k, QStringLiteral("Btn3")));
                QVERIFY(clickChild(k, QStringLiteral("OK")));
            };
            QVERIFY(clickChild(d, QStringLiteral("addrbtn")));
            QCOMPARE(addr->text(), QStringLiteral("D3"));
            // Cancel on the MBUS dialog drops the D3 the keypad put in the field.
            QVERIFY(clickChild(d, QStringLiteral("Cancel")));
        };
        doubleClickBox();
        QCOMPARE(started, QStringLiteral("D100"));
        // The keypads are dialogs too, so the last entry is checked here rather than the first.
        QCOMPARE(m_fix.prompt.dialogs.last().result, int(QDialog::Rejected));
        // Neither keypad changed the box: the register is still D100 and the project still saved.
        QCOMPARE(operandTexts(cell), QStringLiteral("K0,K0,D100"));
        QVERIFY(m_fix.main()->isSaved);
    }

    // ------------------------------------------------------------------ SEND and REV

    void freePortRefusals_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Prefixes of the kind refusals for the start field and the length field; each row appends
        // the kinds allowed.
        const QString start = QStringLiteral("起始地址： 处变量只能为如下类型：");
        const QString length = QStringLiteral("数据长度： 处变量只能为如下类型：");
        // An empty start gives the address error and focus on the start field.
        QTest::newRow("empty start") << "SEND:K0,D100,K10" << "" << "K10" << "地址输入错误"
                                     << "freedomstart";
        // The last character is the letter O, not zero.
        QTest::newRow("start no address") << "SEND:K0,D100,K10" << "D1O" << "K10" << "地址输入错误"
                                          << "freedomstart";
        // D9000 is past D8191, so the address itself is refused, not its kind.
        QTest::newRow("start past D8191") << "REV:K0,D100,D1" << "D9000" << "D1" << "地址输入错误"
                                          << "freedomstart";
        // D8192 is one past D8191.
        QTest::newRow("length past D8191") << "SEND:K0,D100,K10" << "D100" << "D8192" << "地址输入错误"
                                           << "sendlen";
        // The library reads a text of no register as no operand: the kind check refuses it.
        QTest::newRow("start unknown name") << "REV:K0,D100,D1" << "flo" << "D1" << start + "D"
                                            << "freedomstart";
        // Q7 names no register; SEND's length takes D, K and H.
        QTest::newRow("length of no register") << "SEND:K0,D100,K10" << "D100" << "Q7"
                                               << length + "D,K,H" << "sendlen";
        QTest::newRow("start of M") << "SEND:K0,D100,K10" << "M10" << "K10" << start + "D"
                                    << "freedomstart";
        QTest::newRow("start named M") << "REV:K0,D100,D1" << "lamp" << "D1" << start + "D"
                                       << "freedomstart";
        // REV's length takes only D, so the K10 that SEND accepts is refused here.
        QTest::newRow("REV length constant") << "REV:K0,D100,D1" << "D100" << "K10" << length + "D"
                                             << "sendlen";
        QTest::newRow("SEND length of M") << "SEND:K0,D100,K10" << "D100" << "M1" << length + "D,K,H"
                                          << "sendlen";
        // Start and length both fail; the warning and the focus go to the length, the last operand
        // checked.
        QTest::newRow("both refused: the length is named") << "SEND:K0,D100,K10" << "M10" << "Y1"
                                                           << length + "D,K,H" << "sendlen";
    }

    void freePortRefusals()
    {
        QFETCH(QString, box);
        QFETCH(QString, start);
        QFETCH(QString, length);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        GraphIOElemBase *cell = openBox(box);
        // SEND and REV both build an ELEM_FREEDOM box.
        QVERIFY(cell && cell->elemType() == ELEM_FREEDOM);
        const QString before = operandTexts(cell);
        OkOutcome ok;
        m_fix.prompt.drivers << [&](QDialog *d) {
            retype(child<QLineEdit>(d, QStringLiteral("freedomstart")), start);
            retype(child<QLineEdit>(d, QStringLiteral("sendlen")), length);
            // The port is changed too, so the unchanged operands checked below show that the port
            // was not stored either.
            QVERIFY(pickItem(child<QComboBox>(d, QStringLiteral("COM_ID")), 1));
            ok = clickOk(d, QStringLiteral("OKpushButton"));
            QVERIFY(clickChild(d, QStringLiteral("CancelpushButton")));
        };
        doubleClickBox();
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Rejected));
        QCOMPARE(warning(QStringLiteral("QFREEDOMEditDlg")), message);
        QVERIFY(ok.open);
        QCOMPARE(ok.focus, focus);
        // The whole text must be selected only when the focused field holds something.
        if (!(focus == QLatin1String("freedomstart") ? start : length).isEmpty())
            QVERIFY(ok.selected);
        QCOMPARE(operandTexts(cell), before);
        QVERIFY(m_fix.main()->isSaved);
    }

    // K1, D100, K10 shown; COM0 chosen: stored as K0 with the same start and length.
    void freePortAccepted()
    {
        // Port K1 shows as COM1(485), as checked below.
        GraphIOElemBase *cell = openBox(QStringLiteral("SEND:K1,D100,K10"));
        QVERIFY(cell);
        m_fix.prompt.drivers << [](QDialog *d) {
            QCOMPARE(d->windowTitle(), QStringLiteral("通信命令"));
            QCOMPARE(d->size(), QSize(276, 172));
            auto *com = child<QComboBox>(d, QStringLiteral("COM_ID"));
            QCOMPARE(com->currentText(), QStringLiteral("COM1(485)"));
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("freedomstart"))->text(), QStringLiteral("D100"));
            QCOMPARE(child<QLineEdit>(d, QStringLiteral("sendlen"))->text(), QStringLiteral("K10"));
            QVERIFY(!writePicture(d, QStringLiteral("funcblocks"), QStringLiteral("freeport_edit")).isEmpty());
            // COM0, index 0, becomes K0 in the first operand.
            QVERIFY(pickItem(com, 0));
            QVERIFY(clickChild(d, QStringLiteral("OKpushButton")));
        };
        doubleClickBox();
        QCOMPARE(m_fix.prompt.dialogs.first().className, QStringLiteral("QFREEDOMEditDlg"));
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Accepted));
        QVERIFY(m_fix.prompt.asked.isEmpty());
        QCOMPARE(operandTexts(cell), QStringLiteral("K0,D100,K10"));
        QVERIFY(!m_fix.main()->isSaved); // marked by the editor
    }

    // A name of the variable table as start (SEND) and as length (REV): the operand takes the
    // row's address and the name, and the dialog shows the name when opened again.
    void freePortTakesNames_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("stored");
        // buf's row address is d200, so the start is stored as D200 carrying the name; the plain
        // K4 carries none.
        QTest::newRow("SEND start") << "SEND:K0,D100,K10" << "buf" << "K4" << "K0,D200=buf,K4";
        // Both operands named: buf as start, and flow (D5) as length, which REV allows as a D
        // register.
        QTest::newRow("REV start and length") << "REV:K0,D100,D1" << "buf" << "flow"
                                              << "K0,D200=buf,D5=flow";
    }

    void freePortTakesNames()
    {
        QFETCH(QString, box);
        QFETCH(QString, start);
        QFETCH(QString, length);
        QFETCH(QString, stored);
        GraphIOElemBase *cell = openBox(box);
        QVERIFY(cell);
        m_fix.prompt.drivers << [&](QDialog *d) {
            retype(child<QLineEdit>(d, QStringLiteral("freedomstart")), start);
            retype(child<QLineEdit>(d, QStringLiteral("sendlen")), length);
            QVERIFY(clickChild(d, QStringLiteral("OKpushButton")));
        };
        doubleClickBox();
        QVERIFY(m_fix.prompt.asked.isEmpty());
        QCOMPARE(operandTexts(cell), stored);
        // Opened again on the same box; this driver only reads the fields.
        QString shown;
        m_fix.prompt.drivers << [&](QDialog *d) {
            shown = child<QLineEdit>(d, QStringLiteral("freedomstart"))->text() + QLatin1Char('|')
                + child<QLineEdit>(d, QStringLiteral("sendlen"))->text();
        };
        doubleClickBox();
        // The fields show the names typed, e.g. "buf|K4", not their addresses.
        QCOMPARE(shown, start + QLatin1Char('|') + length);
    }

    // A named start retyped as a plain address loses its name.
    void freePortNameDropped()
    {
        GraphIOElemBase *cell = openBox(QStringLiteral("SEND:K0,D200,K4"));
        // The start is given the name of buf's row, whose address is D200.
        cell->elemVars[1].strVarName = QStringLiteral("buf");
        m_fix.prompt.drivers << [](QDialog *d) {
            retype(child<QLineEdit>(d, QStringLiteral("freedomstart")), QStringLiteral("D201"));
            QVERIFY(clickChild(d, QStringLiteral("OKpushButton")));
        };
        doubleClickBox();
        // D201 is stored without "=buf".
        QCOMPARE(operandTexts(cell), QStringLiteral("K0,D201,K4"));
    }

    // Cancel after refused OKs leaves the element as it was.
    void freePortCancelAfterRefusal()
    {
        GraphIOElemBase *cell = openBox(QStringLiteral("REV:K1,D100,D1"));
        m_fix.prompt.drivers << [](QDialog *d) {
            // M1 is of a kind the start refuses.
            retype(child<QLineEdit>(d, QStringLiteral("freedomstart")), QStringLiteral("M1"));
            QVERIFY(clickChild(d, QStringLiteral("OKpushButton")));
            // The length is emptied as well, so the second OK is refused again.
            retype(child<QLineEdit>(d, QStringLiteral("sendlen")), QString());
            QVERIFY(clickChild(d, QStringLiteral("OKpushButton")));
            QVERIFY(clickChild(d, QStringLiteral("CancelpushButton")));
        };
        doubleClickBox();
        // One warning for each refused OK.
        QCOMPARE(m_fix.prompt.asked.size(), 2);
        QCOMPARE(m_fix.prompt.dialogs.first().result, int(QDialog::Rejected));
        // After two refusals and Cancel the operands are as opened and the project still saved.
        QCOMPARE(operandTexts(cell), QStringLiteral("K1,D100,D1"));
        QVERIFY(m_fix.main()->isSaved);
    }
    // ------------------------------------------------------------------ English

    // The English texts of the three forms and of a refusal.
    void english()
    {
        // The MBUS box whose cell the modbus dialog below is built on.
        GraphIOElemBase *cell = openBox(QStringLiteral("MBUS:K0,K0,D1"));
        QVERIFY(cell);
        QTranslator english;
        // Loaded from the application's resources; false fails the test.
        QVERIFY(english.load(QStringLiteral(":/language/language/En.qm")));
        // Installed before the three dialogs are built and the two warnings raised; all the checks
        // after the removal below read those texts.
        QCoreApplication::installTranslator(&english);
        QModbusOrderEditDlg modbus(cell);
        QFREEDOMEditDlg freePort(nullptr);
        // Six operands for the PID dialog.
        QVector<stGraphIOElemVar> operands(6);
        QPidEditDlg pid(&operands);
        modbus.show();
        // Waits until the dialog is shown before clicking in it.
        QVERIFY(QTest::qWaitForWindowExposed(&modbus));
        // "abc" names no register: the first warning, the address error.
        retype(child<QLineEdit>(&modbus, QStringLiteral("Addr")), QStringLiteral("abc"));
        QVERIFY(clickChild(&modbus, QStringLiteral("OK")));
        // "M0" is a register of a kind MBUS refuses: the second warning, the kind refusal.
        retype(child<QLineEdit>(&modbus, QStringLiteral("Addr")), QStringLiteral("M0"));
        QVERIFY(clickChild(&modbus, QStringLiteral("OK")));
        QCoreApplication::removeTranslator(&english);

        QCOMPARE(modbus.windowTitle(), QStringLiteral("Modbus master communication"));
        QCOMPARE(child<QLabel>(&modbus, QStringLiteral("label"))->text(),
                 QStringLiteral("Port:"));
        QCOMPARE(child<QLabel>(&modbus, QStringLiteral("label_2"))->text(), QStringLiteral("Table:"));
        QCOMPARE(child<QPushButton>(&modbus, QStringLiteral("OK"))->text(), QStringLiteral("OK"));
        QCOMPARE(child<QPushButton>(&modbus, QStringLiteral("Cancel"))->text(), QStringLiteral("Cancel"));
        QCOMPARE(m_fix.prompt.asked.size(), 2);
        QCOMPARE(m_fix.prompt.asked.at(0).text, QStringLiteral("Address input errors"));
        QCOMPARE(m_fix.prompt.asked.at(1).text,
                 QStringLiteral("Data: takes only these operands: D"));
        QCOMPARE(child<QLabel>(&freePort, QStringLiteral("label_2"))->text(), QStringLiteral("Start address:"));
        QCOMPARE(child<QLabel>(&freePort, QStringLiteral("label_3"))->text(), QStringLiteral("Data length:"));
        QCOMPARE(freePort.windowTitle(), QStringLiteral("Free-port communication"));
        QCOMPARE(pid.windowTitle(), QStringLiteral("PID instruction edit"));
        QCOMPARE(child<QGroupBox>(&pid, QStringLiteral("groupBox_3"))->title(), QStringLiteral("Process variables"));
        QCOMPARE(child<QPushButton>(&pid, QStringLiteral("HELP"))->text(), QStringLiteral("Help"));
    }
};

QTEST_MAIN(tst_portdialogs)
#include "tst_portdialogs.moc"
