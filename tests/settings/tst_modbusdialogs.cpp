// The three Modbus table dialogs worked by clicks and keys: table name and comment, the row
// editor's operations at the edges of the list and the command dialog's checks in order, with
// their messages and the focus they leave. Master elements go through the real address library.
// Tables made through the dialogs then travel through the project stream, the compile's
// download file and a download to the PLC simulator and back by upload.
#include "settings/ModbusRules.h"
#include "settings/ModbusTableList.h"
#include "settings/QModbusElemDlg.h"
#include "settings/QModbusTableAddDlg.h"
#include "settings/QModbusTableEditDlg.h"

#include "support/DialogDriver.h"
#include "support/LadderFixture.h"
#include "support/ScriptedPrompt.h"

#include "SimUsbDevice.h"
#include "common/Clock.h"
#include "common/DataRoot.h"
#include "common/ProjectTableStreams.h"
#include "link/CreateDownloadFile.h"
#include "link/DownloadFiles.h"
#include "link/QUSBThread.h"
#include "link/UpDownComm.h"
#include "link/UploadDecoders.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace ladder_test;

namespace {

// Expected title of every warning box the dialogs raise; each test that checks a warning compares
// the box's title with this text.
const QString kProduct = QStringLiteral("TORVANE Developer");

// Narrows each number to the field's width by a plain cast, so an out-of-range value wraps instead
// of failing: quint8(256) gives 0. The tests only pass values that fit.
ModbusCommand command(int station, int code, int slave, int length, const QString &master)
{
    ModbusCommand c;
    c.station = quint8(station);
    c.functionCode = quint8(code);
    c.slaveAddress = quint16(slave);
    c.length = quint16(length);
    c.masterElement = master;
    return c;
}

// "station code slave length master" per command, commands separated by "; ".
ModbusTable tableOf(const QString &name, const QString &commands)
{
    // Each part split from the commands text must hold five space-separated fields, or f[4] reads
    // past the list. A field that is not a number becomes 0 through toInt.
    ModbusTable t;
    t.name = name;
    // SkipEmptyParts makes an empty commands text give a table with no commands, which the
    // empty-table rows and tableDialog's unnamed tables rely on.
    for (const QString &c : commands.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const QStringList f = c.split(' ');
        t.commands.append(command(f[0].toInt(), f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4]));
    }
    return t;
}

// Writes a table in the same "station code slave length master" form tableOf reads, so a whole
// table can be compared as one string. Codes print in decimal: the command with code 0x10 renders
// as "7 16 5 2 D0.1".
QString render(const ModbusTable &t)
{
    QStringList out;
    for (const ModbusCommand &c : t.commands)
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(c.station).arg(c.functionCode)
                   .arg(c.slaveAddress).arg(c.length).arg(c.masterElement);
    return out.join(QStringLiteral("; "));
}

// The row table's texts, rows separated by "; ", cells by "|".
QString shown(QTableWidget *table)
{
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << (table->item(r, c) ? table->item(r, c)->text() : QStringLiteral("<none>"));
        rows << cells.join('|');
    }
    return rows.join(QStringLiteral("; "));
}

// Fields of the command dialog as a user fills them; a null text leaves the field alone.
struct Fill
{
    // -1 leaves the function code combo as the dialog opened it. For the texts, only a null
    // QString is skipped; an empty but non-null text, such as the "" of the "empty slave" data
    // row, clears the field.
    int comboIndex = -1;
    QString station, slave, length, master;
};

// The combo is set first because choosing codes 0x05 or 0x06 rewrites the length field to "1" and
// disables it; any length typed before the choice would be overwritten.
void fill(QWidget *dialog, const Fill &f)
{
    if (f.comboIndex >= 0)
        chooseItem(child<QComboBox>(dialog, QStringLiteral("nOrderCbx")), f.comboIndex);
    if (!f.station.isNull())
        retype(child<QSpinBox>(dialog, QStringLiteral("nStation")), f.station);
    if (!f.slave.isNull())
        retype(child<QLineEdit>(dialog, QStringLiteral("nSlaverAddr")), f.slave);
    if (!f.length.isNull())
        retype(child<QLineEdit>(dialog, QStringLiteral("nLength")), f.length);
    if (!f.master.isNull())
        retype(child<QLineEdit>(dialog, QStringLiteral("sMasterAddr")), f.master);
}

// A driver for the command dialog the row editor opens: fills it and clicks OK or CANCEL.
ScriptedPrompt::DialogDriver commandDriver(const Fill &f, bool ok)
{
    // Captures the Fill by value because the returned driver runs later, when the row editor opens
    // its command dialog, after the caller's Fill may be gone.
    return [f, ok](QDialog *dialog) {
        fill(dialog, f);
        clickChild(dialog, ok ? QStringLiteral("OK") : QStringLiteral("CANCEL"));
    };
}

} // namespace

// QtTest runs the slots in declared order; init runs before each test function and before each
// data row of a data-driven one.
class TestModbusDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void forms_data();
    void forms();
    void tableDialog_data();
    void tableDialog();
    void tableDialogLimitsTyping();

    void commandChecks_data();
    void commandChecks();
    void fixedLengthCodes();
    void unknownCodeOpensAsFirst();
    void cancelLeavesCommand();

    void rowOperations_data();
    void rowOperations();
    void editByDoubleClick();
    void fullTableRefusesNewCommands();

    void tablesEndToEnd();

    void english();
    void pictures();
};

void TestModbusDialogs::initTestCase()
{
    QString error;
    // Binds the address library once for the whole run. Master element checks in the command
    // dialog need it, and on failure every test stops with the library's own error text.
    QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
}

void TestModbusDialogs::init()
{
    // modbusTables is the project-wide table list that the dialogs and streams read and write.
    // Clearing it gives each data row an empty project, so names added by one row never count as
    // taken in the next.
    modbusTables.clear();
}

void TestModbusDialogs::forms_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("object"); // empty: the window itself
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");  // text, title, items, headers, limits (see describe())
    QTest::addColumn<QString>("slot");   // the dialog's slot the name binds, if any

    // Names each data row "form object", or "form window" for the dialog itself. The slot defaults
    // to empty, which skips the slot check in forms().
    auto row = [](const char *form, const char *object, const char *kind, const QString &shown,
                  const char *slot = "") {
        QTest::addRow("%s %s", form, *object ? object : "window") << form << object << kind << shown << slot;
    };
    // For a window, the shown text is "title WxH", as describe() builds it.
    row("QModbusTableAddDlg", "", "QModbusTableAddDlg", "ModBus表格 316x214");
    row("QModbusTableAddDlg", "label", "QLabel", "表格类别：");
    row("QModbusTableAddDlg", "comboBox", "QComboBox", "Modbus主站表格 editable disabled");
    row("QModbusTableAddDlg", "label_2", "QLabel", "表格名称：");
    row("QModbusTableAddDlg", "sTableName", "QLineEdit", "max 24");
    row("QModbusTableAddDlg", "groupBox", "QGroupBox", "表格注释");
    row("QModbusTableAddDlg", "sTableNote", "QPlainTextEdit", "");
    row("QModbusTableAddDlg", "OK", "QPushButton", "确定", "on_OK_clicked()");
    row("QModbusTableAddDlg", "Cancel", "QPushButton", "取消", "on_Cancel_clicked()");

    // The title ends with the table's name in brackets; forms() names its table "t".
    row("QModbusTableEditDlg", "", "QModbusTableEditDlg", "ModBus表格编辑-[t] 624x280");
    row("QModbusTableEditDlg", "tableWidget", "QTableWidget",
        "从站站号|功能码|从站寄存器地址|数据长度|主站地址", "on_tableWidget_cellDoubleClicked(int,int)");
    // Each entry holds an object name, the button text and the slot that the object name binds.
    const char *buttons[][3] = {{"Append", "添加", "on_Append_clicked()"},
                                {"Delete", "删除", "on_Delete_clicked()"},
                                {"Insert", "插入", "on_Insert_clicked()"},
                                {"Edit", "编辑", "on_Edit_clicked()"},
                                {"ShiftUP", "上移", "on_ShiftUP_clicked()"},
                                {"ShiftDown", "下移", "on_ShiftDown_clicked()"},
                                {"Close", "关闭", "on_Close_clicked()"}};
    for (const auto &b : buttons)
        row("QModbusTableEditDlg", b[0], "QPushButton", b[1], b[2]);

    row("QModbusElemDlg", "", "QModbusElemDlg", "命令编辑 300x222");
    row("QModbusElemDlg", "groupBox", "QGroupBox", "通信资料编辑");
    row("QModbusElemDlg", "label_7", "QLabel", "从站站号：");
    row("QModbusElemDlg", "nStation", "QSpinBox", "0..255");
    row("QModbusElemDlg", "label_8", "QLabel", "  功能码：");
    // Item order fixes the index-to-code mapping the other tests use: indexes 0, 2, 3, 5, 6 and 7
    // store codes 1, 3, 4, 6, 15 and 16.
    row("QModbusElemDlg", "nOrderCbx", "QComboBox",
        "0x01 (读位)|0x02 (读位)|0x03 (读字)|0x04 (读字)|0x05 (写位)|0x06 (写字)|0x0F (写多位)|0x10 (写多字)",
        "on_nOrderCbx_currentIndexChanged(int)");
    row("QModbusElemDlg", "label_9", "QLabel", "从站地址：");
    row("QModbusElemDlg", "nSlaverAddr", "QLineEdit", "max 6");
    row("QModbusElemDlg", "label_6", "QLabel", "数据长度：");
    row("QModbusElemDlg", "nLength", "QLineEdit", "max 6");
    row("QModbusElemDlg", "label_10", "QLabel", "主站地址：");
    row("QModbusElemDlg", "sMasterAddr", "QLineEdit", "max 10");
    row("QModbusElemDlg", "OK", "QPushButton", "确定", "on_OK_clicked()");
    row("QModbusElemDlg", "CANCEL", "QPushButton", "取消", "on_CANCEL_clicked()");
}

// What a widget shows of itself: a window's title and size, a text, a title, items or headers,
// a field's limits.
static QString describe(QWidget *w, bool window)
{
    // The window branch comes first because the dialog itself would otherwise match no widget kind
    // below.
    if (window)
        return QStringLiteral("%1 %2x%3").arg(w->windowTitle()).arg(w->width()).arg(w->height());
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return QStringLiteral("max %1").arg(e->maxLength());
    if (auto *sb = qobject_cast<QSpinBox *>(w))
        return QStringLiteral("%1..%2").arg(sb->minimum()).arg(sb->maximum());
    // Items are joined with "|", then " editable" and " disabled" are appended when they apply.
    // The table dialog's type combo is expected to show both.
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        QString out = items.join('|');
        if (c->isEditable())
            out += QStringLiteral(" editable");
        if (!c->isEnabled())
            out += QStringLiteral(" disabled");
        return out;
    }
    // Assumes every column has a header item; a column without one would dereference null here.
    if (auto *t = qobject_cast<QTableWidget *>(w)) {
        QStringList headers;
        for (int c = 0; c < t->columnCount(); ++c)
            headers << t->horizontalHeaderItem(c)->text();
        return headers.join('|');
    }
    // Widgets with nothing to show, like the comment box, give an empty string, which matches the
    // empty expected text of the sTableNote row.
    return QString();
}

void TestModbusDialogs::forms()
{
    QFETCH(QString, form);
    QFETCH(QString, object);
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(QString, slot);

    // Named "t" so the edit dialog's title reads with "-[t]", as the data expects.
    ModbusTable table;
    table.name = QStringLiteral("t");
    ModbusCommand cmd;
    // The three dialogs share QDialog as a base, so one owner holds whichever form the row names.
    // None is shown; only the built widgets are inspected.
    std::unique_ptr<QDialog> dialog;
    if (form == QLatin1String("QModbusTableAddDlg"))
        dialog = std::make_unique<QModbusTableAddDlg>(&table);
    else if (form == QLatin1String("QModbusTableEditDlg"))
        dialog = std::make_unique<QModbusTableEditDlg>(&table);
    else
        dialog = std::make_unique<QModbusElemDlg>(&cmd);
    QCOMPARE(dialog->objectName(), form);
    // Equal minimum and maximum sizes mean each form has a fixed size the user cannot resize.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QCOMPARE(dialog->palette().color(QPalette::Inactive, QPalette::Window), QColor(224, 237, 254));
    QWidget *w = object.isEmpty() ? dialog.get() : child<QWidget>(dialog.get(), object);
    QVERIFY2(w, qPrintable(object));
    // inherits() takes the class name as a Latin-1 string. On failure the message shows the class
    // actually found.
    QVERIFY2(w->inherits(kind.toLatin1().constData()), w->metaObject()->className());
    QCOMPARE(describe(w, object.isEmpty()), shown);
    // indexOfSlot only finds a normalized signature, so the data spells each slot with its
    // parentheses and argument types.
    if (!slot.isEmpty())
        QVERIFY2(dialog->metaObject()->indexOfSlot(slot.toLatin1().constData()) >= 0, qPrintable(slot));
}

void TestModbusDialogs::tableDialog_data()
{
    QTest::addColumn<QStringList>("others");   // names of the project's tables
    QTest::addColumn<QString>("current");      // name of the table edited ("" for a new one)
    QTest::addColumn<QString>("name");         // typed name
    QTest::addColumn<int>("commentLength");
    QTest::addColumn<QString>("warning");      // empty: accepted

    // The rows pin the order and reach of the checks: the name is tested before the comment; only
    // an empty name is refused, so blanks pass; a match with another table is case-sensitive
    // ("Abc" passes); and a table may keep its own name.
    const QStringList abc{"abc", "Main"};
    QTest::newRow("new table") << abc << "" << "pumps" << 10 << "";
    QTest::newRow("empty name") << abc << "" << "" << 0 << "请输入表格名称！";
    QTest::newRow("blank name accepted") << abc << "" << "   " << 0 << "";
    QTest::newRow("taken name") << abc << "" << "abc" << 0 << "表格名称已存在，请重新输入！";
    QTest::newRow("differs in case") << abc << "" << "Abc" << 0 << "";
    QTest::newRow("keeps own name") << abc << "abc" << "abc" << 5 << "";
    QTest::newRow("renamed to another's") << abc << "abc" << "Main" << 0
                                          << "表格名称已存在，请重新输入！";
    QTest::newRow("comment 256") << abc << "" << "t" << 256 << "";
    QTest::newRow("comment 257") << abc << "" << "t" << 257 << "注释输入超出限制！";
    QTest::newRow("empty name before comment") << abc << "" << "" << 300 << "请输入表格名称！";
}

void TestModbusDialogs::tableDialog()
{
    QFETCH(QStringList, others);
    QFETCH(QString, current);
    QFETCH(QString, name);
    QFETCH(int, commentLength);
    QFETCH(QString, warning);

    // The other tables exist only for their names, so they carry no commands.
    for (const QString &n : others)
        modbusTables.append(tableOf(n, QString()));
    ModbusTable fresh;
    ModbusTable *table = &fresh;
    // An empty current keeps the fresh table, which is not in the list, so the dialog acts as for
    // a new table. Otherwise the dialog edits the list's own element in place.
    for (ModbusTable &t : modbusTables) {
        if (t.name == current && !current.isEmpty())
            table = &t;
    }
    // A known comment lets the test check that the dialog shows it and that a refused OK leaves it
    // unchanged.
    table->comment = QStringLiteral("old");
    // Snapshot taken before any typing, for the refused case.
    const ModbusTable before = *table;

    // While it lives, the message boxes the dialog raises land in prompt.asked, which the test
    // reads after the click.
    ScriptedPrompt prompt;
    QModbusTableAddDlg dialog(table);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The name field starts with the table's current name, or empty for a new table.
    QCOMPARE(child<QLineEdit>(&dialog, "sTableName")->text(), current);
    QCOMPARE(child<QPlainTextEdit>(&dialog, "sTableNote")->toPlainText(), QStringLiteral("old"));
    QVERIFY(!child<QComboBox>(&dialog, "comboBox")->isEnabled());

    retype(child<QLineEdit>(&dialog, "sTableName"), name);
    const QString comment(commentLength, QLatin1Char('c'));
    auto *note = child<QPlainTextEdit>(&dialog, "sTableNote");
    retype(note, comment);
    // The comment box truncates nothing while typing; the 256-character limit is applied only on
    // OK, where 256 passes and 257 is refused.
    QCOMPARE(note->toPlainText(), comment); // no limit while typing
    QVERIFY(clickChild(&dialog, "OK"));

    // On acceptance the dialog closes and writes both the name and the comment into the table.
    if (warning.isEmpty()) {
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(table->name, name);
        QCOMPARE(table->comment, comment);
    } else {
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].icon, QMessageBox::Warning);
        QCOMPARE(prompt.asked[0].title, kProduct);
        QCOMPARE(prompt.asked[0].text, warning);
        QCOMPARE(prompt.asked[0].standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QVERIFY(dialog.isVisible());
        QCOMPARE(*table, before);
    }
}

void TestModbusDialogs::tableDialogLimitsTyping()
{
    ModbusTable table;
    QModbusTableAddDlg dialog(&table);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ModBus表格"));
    QCOMPARE(dialog.size(), QSize(316, 214));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.palette().color(QPalette::Inactive, QPalette::Window), QColor(224, 237, 254));
    auto *name = child<QLineEdit>(&dialog, "sTableName");
    // Thirty characters typed into a field whose maxLength is 24 leave only the first 24.
    retype(name, QString(30, QLatin1Char('n')));
    QCOMPARE(name->text(), QString(24, QLatin1Char('n')));
    // Cancel leaves the table's name as it was constructed, empty.
    QVERIFY(clickChild(&dialog, "Cancel"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(table.name, QString());
}

void TestModbusDialogs::commandChecks_data()
{
    QTest::addColumn<int>("comboIndex");
    QTest::addColumn<QString>("slave");
    QTest::addColumn<QString>("length");
    QTest::addColumn<QString>("master");
    QTest::addColumn<QString>("warning");  // empty: accepted
    QTest::addColumn<QString>("focus");    // the field that takes the focus after the warning
    QTest::addColumn<QString>("stored");   // "station code slave length master"

    // Station 7 is typed in every row.
    QTest::newRow("read coils") << 0 << "100" << "8" << "M0" << "" << "" << "7 1 100 8 M0";
    QTest::newRow("lower case stored upper") << 2 << "0" << "10" << "d10" << "" << ""
                                             << "7 3 0 10 D10";
    QTest::newRow("bit of a word for a word code") << 7 << "5" << "2" << "D0.1" << "" << ""
                                                    << "7 16 5 2 D0.1";
    QTest::newRow("X read by code 1") << 0 << "0" << "1" << "X0" << "" << "" << "7 1 0 1 X0";
    QTest::newRow("AI read by code 3") << 2 << "0" << "1" << "AI0" << "" << "" << "7 3 0 1 AI0";
    QTest::newRow("largest numbers") << 3 << "65535" << "65535" << "D0" << "" << ""
                                     << "7 4 65535 65535 D0";
    QTest::newRow("signed number") << 3 << "+12" << "-0" << "D0" << "" << "" << "7 4 12 0 D0";

    QTest::newRow("slave first, all wrong") << 0 << "abc" << "x" << "Q9" << "从站地址输入有误！"
                                            << "nSlaverAddr" << "";
    QTest::newRow("empty slave") << 0 << "" << "1" << "M0" << "从站地址输入有误！"
                                 << "nSlaverAddr" << "";
    QTest::newRow("slave above 16 bits") << 0 << "70000" << "1" << "M0" << "从站地址输入有误！"
                                         << "nSlaverAddr" << "";
    QTest::newRow("negative slave") << 0 << "-1" << "1" << "M0" << "从站地址输入有误！"
                                    << "nSlaverAddr" << "";
    QTest::newRow("length before master") << 0 << "1" << "1.5" << "Q9" << "数据长度输入有误！"
                                          << "nLength" << "";
    QTest::newRow("length above 16 bits") << 0 << "1" << "65536" << "M0" << "数据长度输入有误！"
                                          << "nLength" << "";
    QTest::newRow("master does not parse") << 0 << "1" << "1" << "Q9" << "主站地址输入错误！"
                                           << "sMasterAddr" << "";
    QTest::newRow("empty master") << 0 << "1" << "1" << "" << "主站地址输入错误！"
                                  << "sMasterAddr" << "";
    // X0 may be read by code 1 but not written by code 5, and AI0 may be read by code 3 but not
    // written by code 6. A K constant is never taken, and D0.1 passes with code 16 but is refused
    // with code 15.
    QTest::newRow("X written by code 5") << 4 << "1" << "1" << "X0" << "请输入位类型寄存器！"
                                         << "sMasterAddr" << "";
    QTest::newRow("AI written by code 6") << 5 << "1" << "1" << "AI0" << "请输入字类型寄存器！"
                                          << "sMasterAddr" << "";
    QTest::newRow("constant") << 2 << "1" << "1" << "K10" << "请输入字类型寄存器！"
                              << "sMasterAddr" << "";
    QTest::newRow("bit of a word for a bit code") << 6 << "1" << "1" << "D0.1"
                                                  << "请输入位类型寄存器！" << "sMasterAddr" << "";
}

void TestModbusDialogs::commandChecks()
{
    QFETCH(int, comboIndex);
    QFETCH(QString, slave);
    QFETCH(QString, length);
    QFETCH(QString, master);
    QFETCH(QString, warning);
    QFETCH(QString, focus);
    QFETCH(QString, stored);

    ScriptedPrompt prompt;
    ModbusCommand cmd;
    const ModbusCommand before = cmd;
    QModbusElemDlg dialog(&cmd);
    dialog.show();
    // The dialog must be active, not merely exposed, because a refused OK is checked by which
    // widget holds the application focus.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Fill f;
    f.comboIndex = comboIndex;
    f.station = QStringLiteral("7");
    f.slave = slave;
    // Indexes 4 and 5 (0x05 and 0x06) fix the length at 1 and disable the field, so no length is
    // typed for them.
    if (comboIndex != 4 && comboIndex != 5)
        f.length = length;
    f.master = master;
    fill(&dialog, f);
    QVERIFY(clickChild(&dialog, "OK"));

    if (warning.isEmpty()) {
        // On failure, shows the text of the first unexpected warning.
        QVERIFY2(prompt.asked.isEmpty(), qPrintable(prompt.asked.value(0).text));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        ModbusTable t;
        // Wraps the single command in a table so that render() gives the "station code slave
        // length master" text the data row expects.
        t.commands = {cmd};
        QCOMPARE(render(t), stored);
        return;
    }
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked[0].icon, QMessageBox::Warning);
    QCOMPARE(prompt.asked[0].title, kProduct);
    QCOMPARE(prompt.asked[0].text, warning);
    QVERIFY(dialog.isVisible());
    // A refused OK writes nothing into the command.
    QVERIFY(cmd == before);
    auto *field = child<QLineEdit>(&dialog, focus);
    // The offending field takes the focus with its whole text selected, so the user's next keys
    // replace it.
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->selectedText(), field->text());
}

void TestModbusDialogs::fixedLengthCodes()
{
    ScriptedPrompt prompt;
    // Code 3 opens as combo index 2, with the stored length 20 in the field.
    ModbusCommand cmd = command(1, 3, 0, 20, QStringLiteral("D0"));
    QModbusElemDlg dialog(&cmd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *combo = child<QComboBox>(&dialog, "nOrderCbx");
    auto *length = child<QLineEdit>(&dialog, "nLength");
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(length->text(), QStringLiteral("20"));

    // Choosing 0x05 or 0x06 sets the length text to "1" and disables the field.
    for (int index : {4, 5}) {
        chooseItem(combo, index);
        QCOMPARE(combo->currentIndex(), index);
        QCOMPARE(length->text(), QStringLiteral("1"));
        QVERIFY(!length->isEnabled());
    }
    // Moving on to 0x10 enables the field again but keeps "1"; the earlier 20 is not restored.
    chooseItem(combo, 7);
    QVERIFY(length->isEnabled());
    QCOMPARE(length->text(), QStringLiteral("1"));

    // A code 6 command read from a file with another length is stored with length 1.
    cmd = command(2, 6, 9, 40, QStringLiteral("D5"));
    QModbusElemDlg second(&cmd);
    second.show();
    QVERIFY(QTest::qWaitForWindowActive(&second));
    QVERIFY(!child<QLineEdit>(&second, "nLength")->isEnabled());
    QVERIFY(clickChild(&second, "OK"));
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(cmd.functionCode, quint8(6));
    QCOMPARE(cmd.length, quint16(1));
}

void TestModbusDialogs::unknownCodeOpensAsFirst()
{
    // Code 9 is not among the combo's eight codes.
    ModbusCommand cmd = command(3, 9, 12, 4, QStringLiteral("M10"));
    QModbusElemDlg dialog(&cmd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("命令编辑"));
    // An unknown code opens at the first item, while the other fields still show the stored
    // values.
    QCOMPARE(child<QComboBox>(&dialog, "nOrderCbx")->currentText(), QStringLiteral("0x01 (读位)"));
    QCOMPARE(child<QSpinBox>(&dialog, "nStation")->value(), 3);
    QCOMPARE(child<QLineEdit>(&dialog, "nSlaverAddr")->text(), QStringLiteral("12"));
    QCOMPARE(child<QLineEdit>(&dialog, "nLength")->text(), QStringLiteral("4"));
    QCOMPARE(child<QLineEdit>(&dialog, "sMasterAddr")->text(), QStringLiteral("M10"));
    QVERIFY(clickChild(&dialog, "OK"));
    // Accepting without touching the combo replaces the unknown code 9 with code 1.
    QCOMPARE(cmd.functionCode, quint8(1));
    // The row editor shows "ERROR" in the code column for an unknown code, as editByDoubleClick
    // sees for code 99.
    QCOMPARE(QModbusTableEditDlg::functionCodeText(9), QStringLiteral("ERROR"));
}

void TestModbusDialogs::cancelLeavesCommand()
{
    ModbusCommand cmd = command(3, 3, 12, 4, QStringLiteral("D10"));
    const ModbusCommand before = cmd;
    QModbusElemDlg dialog(&cmd);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    Fill f;
    f.comboIndex = 1;
    f.slave = QStringLiteral("1");
    f.master = QStringLiteral("M0");
    // Fields are changed, including the code, before the cancel.
    fill(&dialog, f);
    QVERIFY(clickChild(&dialog, "CANCEL"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Cancel writes nothing back, so the dialog changes the command only on OK.
    QVERIFY(cmd == before);
}

void TestModbusDialogs::rowOperations_data()
{
    QTest::addColumn<QString>("commands"); // the table before
    QTest::addColumn<int>("current");      // row made current by a click, -1: an empty table
    QTest::addColumn<QString>("button");
    // With 1, the driver picks the first code and types "m7", which is stored as "M7"; the other
    // fields keep the values the dialog opened with.
    QTest::addColumn<int>("driverOk");     // the command dialog: 1 OK with M7, 0 cancel, -1 none opens
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("currentAfter"); // the current row keeps to its command

    const QString three = "1 1 0 1 M0; 2 3 10 2 D0; 3 16 20 3 D5";
    const QString added = "1 1 0 1 M7";
    // Append on an empty table adds "1 1 0 1 M7", and with no click there is still no current row
    // afterwards.
    QTest::newRow("empty: append") << "" << -1 << "Append" << 1 << added << -1;
    QTest::newRow("empty: append cancelled") << "" << -1 << "Append" << 0 << "" << -1;
    // On an empty table, every button other than Append opens no dialog, raises no warning and
    // changes nothing.
    for (const char *b : {"Insert", "Delete", "Edit", "ShiftUP", "ShiftDown"})
        QTest::newRow(qPrintable(QStringLiteral("empty: ") + b)) << "" << -1 << b << -1 << "" << -1;
    // Append adds at the end and leaves the current row where it was.
    QTest::newRow("append after the last") << three << 0 << "Append" << 1
                                           << three + "; " + added << 0;
    // Insert puts the new command at the current row; the current row follows the old command down
    // one, so 2 becomes 3.
    QTest::newRow("insert before the third") << three << 2 << "Insert" << 1
                                             << "1 1 0 1 M0; 2 3 10 2 D0; " + added + "; 3 16 20 3 D5"
                                             << 3;
    QTest::newRow("insert before the first") << three << 0 << "Insert" << 1
                                             << added + "; " + three << 1;
    QTest::newRow("insert cancelled") << three << 1 << "Insert" << 0 << three << 1;
    // Deleting moves the current row to the one before: 1 becomes 0 and 2 becomes 1.
    QTest::newRow("delete the middle") << three << 1 << "Delete" << -1
                                       << "1 1 0 1 M0; 3 16 20 3 D5" << 0;
    QTest::newRow("delete the last") << three << 2 << "Delete" << -1
                                     << "1 1 0 1 M0; 2 3 10 2 D0" << 1;
    // Moving the first row up or the last row down changes nothing; otherwise the current row
    // follows the moved command.
    QTest::newRow("up on the first") << three << 0 << "ShiftUP" << -1 << three << 0;
    QTest::newRow("up on the last") << three << 2 << "ShiftUP" << -1
                                    << "1 1 0 1 M0; 3 16 20 3 D5; 2 3 10 2 D0" << 1;
    QTest::newRow("down on the last") << three << 2 << "ShiftDown" << -1 << three << 2;
    QTest::newRow("down on the first") << three << 0 << "ShiftDown" << -1
                                       << "2 3 10 2 D0; 1 1 0 1 M0; 3 16 20 3 D5" << 1;
    // Edit keeps the station, slave and length of the edited command and takes the new code and
    // master, giving "2 1 10 2 M7".
    QTest::newRow("edit the second") << three << 1 << "Edit" << 1
                                     << "1 1 0 1 M0; 2 1 10 2 M7; 3 16 20 3 D5" << 1;
    QTest::newRow("edit cancelled") << three << 1 << "Edit" << 0 << three << 1;
}

void TestModbusDialogs::rowOperations()
{
    QFETCH(QString, commands);
    QFETCH(int, current);
    QFETCH(QString, button);
    QFETCH(int, driverOk);
    QFETCH(QString, after);
    QFETCH(int, currentAfter);

    // The editor gets a reference into modbusTables, so its changes land in the project list
    // itself.
    modbusTables.append(tableOf(QStringLiteral("pumps"), commands));
    ModbusTable &table = modbusTables.first();
    ScriptedPrompt prompt;
    QModbusTableEditDlg dialog(&table);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("ModBus表格编辑-[pumps]"));
    auto *rows = child<QTableWidget>(&dialog, "tableWidget");
    // Clicking a cell makes its row current; without a click the current row stays -1.
    if (current >= 0)
        clickCell(rows, rows->model()->index(current, 2));
    QCOMPARE(rows->currentRow(), current);

    Fill f;
    f.comboIndex = 0;
    f.master = QStringLiteral("m7");
    // A driver is queued only when a command dialog should open; prompt.dialogs records each
    // dialog that does open, driven or not.
    if (driverOk >= 0)
        prompt.drivers << commandDriver(f, driverOk == 1);
    QVERIFY(clickChild(&dialog, button));

    QCOMPARE(prompt.dialogs.size(), driverOk >= 0 ? 1 : 0);
    if (driverOk >= 0)
        QCOMPARE(prompt.dialogs[0].className, QStringLiteral("QModbusElemDlg"));
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(render(table), after);
    // Expected row texts are rebuilt from the expected commands, with the code column given by
    // modbusCommandText.
    ModbusTable expected = tableOf(QString(), after);
    QCOMPARE(rows->rowCount(), expected.commands.size());
    for (int r = 0; r < rows->rowCount(); ++r) {
        const ModbusCommand &c = expected.commands.at(r);
        QCOMPARE(rows->item(r, 0)->text(), QString::number(c.station));
        QCOMPARE(rows->item(r, 1)->text(), modbusCommandText(c.functionCode));
        QCOMPARE(rows->item(r, 2)->text(), QString::number(c.slaveAddress));
        QCOMPARE(rows->item(r, 3)->text(), QString::number(c.length));
        QCOMPARE(rows->item(r, 4)->text(), c.masterElement);
    }
    QCOMPARE(rows->currentRow(), currentAfter);
    QVERIFY(dialog.isVisible());
    // Close rejects the dialog, but each operation has already changed the table, so closing
    // undoes nothing.
    QVERIFY(clickChild(&dialog, "Close"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(render(modbusTables.first()), after); // closing undoes nothing
}

void TestModbusDialogs::editByDoubleClick()
{
    // The second command carries code 99, which the rows show as "ERROR".
    modbusTables.append(tableOf(QStringLiteral("t"), "1 1 0 1 M0; 2 99 10 2 D0"));
    ModbusTable &table = modbusTables.first();
    ScriptedPrompt prompt;
    QModbusTableEditDlg dialog(&table);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *rows = child<QTableWidget>(&dialog, "tableWidget");
    QCOMPARE(shown(rows), QStringLiteral("1|读线圈|0|1|M0; 2|ERROR|10|2|D0"));
    // With no edit triggers, a double-click opens the command dialog instead of an in-cell editor.
    QCOMPARE(rows->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The unknown code opens as 0x01; the dialog edits the stored command itself.
    Fill f;
    f.comboIndex = 2;
    f.slave = QStringLiteral("300");
    // The driver first checks that code 99 opens at index 0, then picks the third code (0x03) and
    // a slave address of 300, keeping station, length and master.
    prompt.drivers << [f](QDialog *d) {
        QCOMPARE(child<QComboBox>(d, QStringLiteral("nOrderCbx"))->currentIndex(), 0);
        fill(d, f);
        clickChild(d, QStringLiteral("OK"));
    };
    // The double-click lands on the master column, yet the whole command of row 1 is edited;
    // station 2, length 2 and D0 are kept.
    doubleClickCell(rows, rows->model()->index(1, 4));
    QCOMPARE(prompt.dialogs.size(), 1);
    QCOMPARE(render(table), QStringLiteral("1 1 0 1 M0; 2 3 300 2 D0"));
    QCOMPARE(shown(rows), QStringLiteral("1|读线圈|0|1|M0; 2|读保持寄存器|300|2|D0"));
    QVERIFY(!rows->isPersistentEditorOpen(rows->model()->index(1, 4)));

    // A refused OK keeps the command dialog open until the user cancels.
    prompt.drivers << [](QDialog *d) {
        retype(child<QLineEdit>(d, QStringLiteral("nSlaverAddr")), QStringLiteral("x"));
        clickChild(d, QStringLiteral("OK"));
        QVERIFY(d->isVisible());
        clickChild(d, QStringLiteral("CANCEL"));
    };
    doubleClickCell(rows, rows->model()->index(0, 0));
    // One warning comes from the refused OK, and the cancel leaves the table as before.
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(render(table), QStringLiteral("1 1 0 1 M0; 2 3 300 2 D0"));
}

void TestModbusDialogs::fullTableRefusesNewCommands()
{
    ModbusTable full;
    full.name = QStringLiteral("full");
    // Fills the table to one command short of kMaxCommands.
    for (int i = 0; i < ModbusTable::kMaxCommands - 1; ++i)
        full.commands.append(command(1, 3, i, 1, QStringLiteral("D%1").arg(i)));
    modbusTables.append(full);
    ModbusTable &table = modbusTables.first();
    ScriptedPrompt prompt;
    QModbusTableEditDlg dialog(&table);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *rows = child<QTableWidget>(&dialog, "tableWidget");

    // The 255th command still goes in.
    Fill f;
    f.master = QStringLiteral("M300");
    // Only the master is typed; the code and the other fields keep the dialog's starting values.
    prompt.drivers << commandDriver(f, true);
    QVERIFY(clickChild(&dialog, "Append"));
    QCOMPARE(table.commands.size(), ModbusTable::kMaxCommands);
    QCOMPARE(rows->rowCount(), ModbusTable::kMaxCommands);
    QVERIFY(prompt.asked.isEmpty());

    // The 256th is refused before a dialog opens, by Append and by Insert.
    clickCell(rows, rows->model()->index(3, 0));
    for (const char *button : {"Append", "Insert"}) {
        // Cleared on each pass, so each button must raise its own warning.
        prompt.asked.clear();
        QVERIFY(clickChild(&dialog, button));
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].title, kProduct);
        QCOMPARE(prompt.asked[0].text, QStringLiteral("命令个数已达上限！"));
        // Still the one dialog from the earlier Append: the limit check runs before any command
        // dialog opens.
        QCOMPARE(prompt.dialogs.size(), 1);
        QCOMPARE(table.commands.size(), ModbusTable::kMaxCommands);
    }
}

// Two tables as a user makes them: name and comment, then the commands through the row editor.
// They read back equal from the project stream, the compile writes their part into
// compile/modbusfile.bin, and a download to the simulator uploads them back.
void TestModbusDialogs::tablesEndToEnd()
{
    ScriptedPrompt prompt;
    // One table as the user types it: name, comment and the fields of each command in order.
    struct Made
    {
        QString name, comment;
        QList<Fill> commands;
    };
    auto cmd = [](int combo, const char *station, const char *slave, const char *length, const char *master) {
        Fill f;
        f.comboIndex = combo;
        f.station = QString::fromLatin1(station);
        f.slave = QString::fromLatin1(slave);
        f.length = QString::fromLatin1(length);
        f.master = QString::fromLatin1(master);
        return f;
    };
    // The third command of the first table uses index 5 (code 6), whose length field is disabled,
    // so its empty length text is stored as 1. The last command uses index 6 (code 15) with a Y
    // bit.
    const QList<Made> made = {
        {QStringLiteral("泵站"), QStringLiteral("一号泵站"),
         {cmd(0, "1", "0", "8", "m0"), cmd(2, "2", "100", "10", "d100"), cmd(5, "3", "7", "", "D200")}},
        {QStringLiteral("valves"), QString(), {cmd(7, "255", "65535", "4", "d50"), cmd(6, "0", "16", "16", "Y0")}},
    };
    for (const Made &m : made) {
        ModbusTable table;
        QModbusTableAddDlg add(&table);
        add.show();
        QVERIFY(QTest::qWaitForWindowActive(&add));
        retype(child<QLineEdit>(&add, "sTableName"), m.name);
        auto *note = child<QPlainTextEdit>(&add, "sTableNote");
        // Clicking the viewport gives the comment box the focus before the keys are typed.
        QTest::mouseClick(note->viewport(), Qt::LeftButton);
        typeText(note, m.comment);
        QVERIFY(clickChild(&add, "OK"));
        QCOMPARE(add.result(), int(QDialog::Accepted));
        // A copy goes into the project list, and the row editor then works on that list element,
        // so the commands land in modbusTables.
        modbusTables.append(table);

        QModbusTableEditDlg edit(&modbusTables.last());
        edit.show();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        for (const Fill &f : m.commands) {
            prompt.drivers << commandDriver(f, true);
            QVERIFY(clickChild(&edit, "Append"));
        }
        QVERIFY(clickChild(&edit, "Close"));
    }
    QVERIFY(prompt.asked.isEmpty());
    QCOMPARE(modbusTables.size(), 2);
    QCOMPARE(modbusTables[0].comment, QStringLiteral("一号泵站"));
    QCOMPARE(render(modbusTables[0]), QStringLiteral("1 1 0 8 M0; 2 3 100 10 D100; 3 6 7 1 D200"));
    QCOMPARE(render(modbusTables[1]), QStringLiteral("255 16 65535 4 D50; 0 15 16 16 Y0"));
    // Snapshot compared after the stream round trip and after the upload.
    const QVector<ModbusTable> tables = modbusTables;

    // Saved and opened again.
    QByteArray saved;
    {
        QDataStream out(&saved, QIODevice::WriteOnly);
        // Writer and reader must use the same stream version and byte order, or the read list
        // would differ.
        out.setVersion(QDataStream::Qt_4_8);
        out.setByteOrder(QDataStream::LittleEndian);
        writeModbusTableList(out, modbusTables);
    }
    modbusTables.clear();
    {
        QDataStream in(saved);
        in.setVersion(QDataStream::Qt_4_8);
        in.setByteOrder(QDataStream::LittleEndian);
        readModbusTableList(in, modbusTables);
        // An Ok status with the stream at its end shows that reading took exactly the bytes that
        // were written.
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
    }
    QCOMPARE(modbusTables, tables);

    // Compiled into the download file.
    QTemporaryDir root;
    // The compile writes under the data root, so the root is a temporary directory whose compile
    // subdirectory must exist first.
    setDataRoot(root.path());
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("compile")));
    QString message;
    QVERIFY2(writeModbusFile(message), qPrintable(message));
    QFile file(root.filePath(QStringLiteral("compile/modbusfile.bin")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file on disk must equal the part built in memory, which is then used as the download
    // block.
    const QByteArray part = CreateDownloadFile::buildModbusPart();
    QVERIFY(!part.isEmpty());
    QCOMPARE(file.readAll(), part);
    // Resets the data root before the temporary directory is removed.
    setDataRoot(QString());

    // Downloaded to the PLC and uploaded back.
    InstantClock clock;
    // The test clock is installed only for the link run and removed after it.
    Clock::install(&clock);
    UpDownComm::initDownloadPartNames();
    PlcSimulator plc;
    SimUsbDevice device(plc);
    installUsbBackend(&device);
    // Resets the link's shared state so nothing from an earlier link run carries over.
    QUSBThread::sharedState().reset();
    {
        // The link lives in its own scope so that it is destroyed before the simulated device it
        // uses is uninstalled.
        QUSBThread link;
        DownloadList down;
        down.texts = {QStringLiteral("Modbus")};
        down.blocks = {part};
        down.codes = {0x7F};
        link.setDownloadList(down);
        link.setCommand(123);
        link.start();
        QVERIFY(link.wait(60000));
        // The simulator keeps each downloaded part under the code given in the download list.
        QCOMPARE(plc.downloadedParts().value(0x7F), part);
        plc.offerDownloadsForUpload();

        // Cleared so that any table present afterwards comes only from decoding the uploaded
        // block.
        modbusTables.clear();
        UploadList up;
        up.texts = {QStringLiteral("Modbus")};
        up.codes = {0x80};
        link.setUploadList(&up);
        link.setCommand(118);
        link.start();
        QVERIFY(link.wait(60000));
        QCOMPARE(up.blocks.size(), 1);
        // An empty message from the decoder means the block was decoded and the tables were put
        // back into modbusTables.
        QCOMPARE(decodeUploadedPart(0x80, up.blocks[0]), QString());
    }
    installUsbBackend(nullptr);
    Clock::install(nullptr);
    // The PLC sends addresses back; the upload writes them in the canonical operand form.
    QCOMPARE(modbusTables.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(modbusTables[i].name, tables[i].name);
        QCOMPARE(modbusTables[i].comment, tables[i].comment);
    }
    QCOMPARE(render(modbusTables[0]), render(tables[0]));
    QCOMPARE(render(modbusTables[1]), QStringLiteral("255 16 65535 4 D50; 0 15 16 16 Y000"));
}

void TestModbusDialogs::english()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/language/En.qm")));
    // Installed before the dialogs are built, so their texts and warnings are taken from the
    // English file.
    QCoreApplication::installTranslator(&english);
    ScriptedPrompt prompt;
    ModbusTable table;
    QModbusTableAddDlg add(&table);
    QModbusTableEditDlg edit(&table);
    ModbusCommand cmd;
    QModbusElemDlg command(&cmd);
    command.show();
    QVERIFY(QTest::qWaitForWindowActive(&command));
    Fill f;
    // Index 4 (0x05) with X0 raises the bit-register warning, as in the "X written by code 5" row;
    // the table dialog's OK with no name then raises the name warning.
    f.comboIndex = 4;
    f.slave = QStringLiteral("1");
    f.master = QStringLiteral("X0");
    fill(&command, f);
    QVERIFY(clickChild(&command, "OK"));
    QVERIFY(clickChild(&add, "OK"));
    // Texts set while the translator was installed stay in English after it is removed, so the
    // checks below still see them.
    QCoreApplication::removeTranslator(&english);

    QCOMPARE(prompt.asked.size(), 2);
    QCOMPARE(prompt.asked[0].text, QStringLiteral("Enter a Bit register!"));
    QCOMPARE(prompt.asked[1].text, QStringLiteral("Please enter the table name!"));
    QCOMPARE(child<QGroupBox>(&command, "groupBox")->title(), QStringLiteral("Command"));
    QCOMPARE(child<QTableWidget>(&edit, "tableWidget")->horizontalHeaderItem(0)->text(),
             QStringLiteral("Slave station"));
    QCOMPARE(child<QPushButton>(&edit, "ShiftUP")->text(), QStringLiteral("Move up"));
    QCOMPARE(child<QLabel>(&add, "label_2")->text(), QStringLiteral("Table name:"));
    // The table dialog's title has no English text and keeps its original one.
    QCOMPARE(add.windowTitle(), QStringLiteral("ModBus表格")); // no English
}

void TestModbusDialogs::pictures()
{
    modbusTables.append(tableOf(QStringLiteral("泵站"),
                                "1 1 0 8 M0; 2 3 100 10 D100; 3 6 7 1 D200; 4 15 0 16 Y0; 5 99 1 1 D0"));
    modbusTables[0].comment = QStringLiteral("一号泵站的读写命令");
    ModbusTable &table = modbusTables.first();

    QModbusTableAddDlg add(&table);
    add.show();
    QVERIFY(QTest::qWaitForWindowExposed(&add));
    QVERIFY(!writePicture(&add, QStringLiteral("settings"), QStringLiteral("modbus_table_name")).isEmpty());

    QModbusTableEditDlg edit(&table);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    auto *rows = child<QTableWidget>(&edit, "tableWidget");
    // Makes row 1 current so the picture shows a selected row.
    clickCell(rows, rows->model()->index(1, 0));
    QVERIFY(!writePicture(&edit, QStringLiteral("settings"), QStringLiteral("modbus_table_rows")).isEmpty());

    // The command dialog edits the table's third command, the code 6 one, so its length field
    // shows disabled.
    QModbusElemDlg command(&table.commands[2]);
    command.show();
    QVERIFY(QTest::qWaitForWindowExposed(&command));
    QVERIFY(!writePicture(&command, QStringLiteral("settings"), QStringLiteral("modbus_command")).isEmpty());
}

// QTEST_MAIN supplies the application object and main(); the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestModbusDialogs)
#include "tst_modbusdialogs.moc"
