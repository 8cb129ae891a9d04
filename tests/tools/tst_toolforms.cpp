// The designer forms of the comment, find, export and initial-value dialogs: object names,
// kinds, texts and geometry as a table, the slots the names bind, the instruction find form's
// focus rules, and the English texts of the interface translation.
#include "app/MainWindow.h"
#include "tools/QElemInit.h"
#include "tools/QElemNoteEditdlg.h"
#include "tools/QExportDlg.h"
#include "tools/QNoteView.h"
#include "tools/QOrderFindForm.h"

#include "support/DialogDriver.h"
#include "support/LadderFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTranslator>
#include <QtTest>

#include <memory>

using namespace ladder_test;

namespace {

// The instruction find form on a bare window, with the two slots its names bind.
class OrderFindStub : public QWidget
{
    Q_OBJECT
public:
    // setupUi builds the designer widgets on this widget; the uic-generated setupUi connects slots
    // by name, so the two on_<object>_clicked slots below receive the buttons' clicks without any
    // explicit connect.
    OrderFindStub() { ui.setupUi(this); }
    Ui_QOrderFind ui;
    // Click counters that orderFindFocusAndSlots reads after clicking the buttons.
    int finds = 0;
    int cancels = 0;

private slots:
    void on_findButton_clicked() { ++finds; }
    void on_cancel_clicked() { ++cancels; }
};

// Maps a data row's form name to a fresh widget of that form; any name not matched above yields a
// QElemInit, so the last line is also the QElemInit case.
std::unique_ptr<QWidget> makeForm(const QString &form)
{
    if (form == QLatin1String("QNoteView"))
        return std::make_unique<QNoteView>();
    if (form == QLatin1String("QOrderFind"))
        return std::make_unique<OrderFindStub>();
    if (form == QLatin1String("QElemNoteEditdlg"))
        return std::make_unique<QElemNoteEditdlg>(QVector<stGraphIOElemVar>());
    if (form == QLatin1String("QExportDlg"))
        return std::make_unique<QExportDlg>();
    return std::make_unique<QElemInit>();
}

// A widget's own text: a button's or label's text, a combo box's items, a window's title.
QString textOf(QWidget *w, bool window)
{
    if (window)
        return w->windowTitle();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return items.join('|');
    }
    return QString();
}

// The same "x,y,w,h" form as the geometry column, e.g. QRect(350,80,75,23) gives "350,80,75,23".
QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestToolForms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void widgets_data();
    void widgets();
    void orderFindFocusAndSlots();
    void english();

private:
    MainWindow *main = nullptr;
};

// bindAddressLibrary must succeed before any form is built, and its error text becomes the failure
// message; one MainWindow then lives for the whole run.
void TestToolForms::initTestCase()
{
    QString error;
    QVERIFY2(bindAddressLibrary(&error), qPrintable(error));
    main = new MainWindow;
}

// Deletes the window created in initTestCase.
void TestToolForms::cleanupTestCase()
{
    delete main;
}

// Each row names one widget of one form; the row helper names the test "<form> <object>", or
// "<form> window" for the form's own row, and the slot defaults to empty, meaning no slot is
// checked.
void TestToolForms::widgets_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("object"); // empty: the window itself
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("geometry"); // "x,y,w,h", "w,h" for a window, empty: not fixed
    QTest::addColumn<QString>("slot");     // the dialog's slot the name binds, if any

    auto row = [](const char *form, const char *object, const char *kind, const QString &text,
                  const char *geometry, const char *slot = "") {
        // For example, row("QNoteView", "ok", ...) is named "QNoteView ok", and an empty object
        // gives "QNoteView window".
        QTest::addRow("%s %s", form, *object ? object : "window")
            << form << object << kind << text << geometry << slot;
    };
    // The comment dialog, at the form's places.
    row("QNoteView", "", "QNoteView", "软元件注释", "512,532");
    row("QNoteView", "ok", "QPushButton", "确定", "350,80,75,23", "on_ok_clicked()");
    row("QNoteView", "label", "QLabel", "软元件名称：", "10,82,121,20");
    row("QNoteView", "textEdit", "QTextEdit", "", "7,110,501,411");
    row("QNoteView", "pushButton", "QPushButton", "显示全部", "10,5,75,23", "on_pushButton_clicked()");
    row("QNoteView", "line", "QFrame", "", "0,26,511,16");
    row("QNoteView", "pushButton_2", "QPushButton", "导出", "95,5,75,23", "on_pushButton_2_clicked()");
    row("QNoteView", "pushButton_3", "QPushButton", "全部清除", "181,5,75,23", "on_pushButton_3_clicked()");
    // The thirteen operand-kind buttons along y = 40; their object numbers do not follow their
    // on-screen order, e.g. pushButton_10 (S) sits before pushButton_9 (T).
    const struct { const char *name, *text, *geometry, *slot; } kinds[] = {
        {"pushButton_4", "X", "10,40,31,23", "on_pushButton_4_clicked()"},
        {"pushButton_5", "Y", "50,40,31,23", "on_pushButton_5_clicked()"},
        {"pushButton_6", "M", "90,40,31,23", "on_pushButton_6_clicked()"},
        {"pushButton_7", "C", "130,40,31,23", "on_pushButton_7_clicked()"},
        {"pushButton_10", "S", "167,40,31,23", "on_pushButton_10_clicked()"},
        {"pushButton_9", "T", "207,40,31,23", "on_pushButton_9_clicked()"},
        {"pushButton_11", "D", "247,40,31,23", "on_pushButton_11_clicked()"},
        {"pushButton_8", "TV", "287,40,31,23", "on_pushButton_8_clicked()"},
        {"pushButton_12", "CV", "325,40,31,23", "on_pushButton_12_clicked()"},
        {"pushButton_13", "AI", "363,40,31,23", "on_pushButton_13_clicked()"},
        {"pushButton_14", "AO", "402,40,31,23", "on_pushButton_14_clicked()"},
        {"pushButton_15", "V", "440,40,31,23", "on_pushButton_15_clicked()"},
        {"pushButton_16", "Z", "480,40,31,23", "on_pushButton_16_clicked()"},
    };
    for (const auto &k : kinds)
        row("QNoteView", k.name, "QPushButton", k.text, k.geometry, k.slot);
    row("QNoteView", "line_2", "QFrame", "", "0,60,511,16");
    row("QNoteView", "ok_2", "QPushButton", "关闭", "430,80,75,23", "on_ok_2_clicked()");
    // The kind column, not the object name, decides the class check: this widget must inherit
    // QLineEdit, and its slot takes the changed text.
    row("QNoteView", "comboBox", "QLineEdit", "", "140,79,161,21", "on_comboBox_textChanged(QString)");

    // The kind is the test's own class, since inherits() checks the widget actually built, while
    // the object name must still be "QOrderFind".
    row("QOrderFind", "", "OrderFindStub", "Form", "442,44");
    row("QOrderFind", "label_2", "QLabel", "指令名称:", "");
    row("QOrderFind", "sElementName", "QComboBox", "", "");
    row("QOrderFind", "findButton", "QPushButton", "查找下一个", "", "on_findButton_clicked()");
    row("QOrderFind", "cancel", "QPushButton", "关闭", "", "on_cancel_clicked()");

    row("QElemNoteEditdlg", "", "QElemNoteEditdlg", "软元件注释输入", "253,138");
    for (const char *l : {"label", "label_2", "label_3"})
        row("QElemNoteEditdlg", l, "QLabel", "TextLabel:", "");
    for (const char *e : {"lineEdit", "lineEdit_2", "lineEdit_3"})
        row("QElemNoteEditdlg", e, "QLineEdit", "", "");
    row("QElemNoteEditdlg", "okButton", "QPushButton", "确定", "", "on_okButton_clicked()");
    row("QElemNoteEditdlg", "cancelButton", "QPushButton", "取消", "", "on_cancelButton_clicked()");

    row("QExportDlg", "", "QExportDlg", "导出路径", "454,82");
    row("QExportDlg", "label", "QLabel", "选择导出路径：", "");
    row("QExportDlg", "lineEdit", "QLineEdit", "", "");
    row("QExportDlg", "pushButton", "QPushButton", "浏览...", "", "on_pushButton_clicked()");
    row("QExportDlg", "pushButton_2", "QPushButton", "确定", "", "on_pushButton_2_clicked()");
    row("QExportDlg", "pushButton_3", "QPushButton", "取消", "", "on_pushButton_3_clicked()");

    row("QElemInit", "", "QElemInit", "软元件初始化", "918,630");
    row("QElemInit", "label", "QLabel", "软元件名：", "");
    row("QElemInit", "lineEdit_2", "QLineEdit", "", "", "on_lineEdit_2_returnPressed()");
    // Every item of the combo box is compared, in order and joined with '|'.
    row("QElemInit", "comboBox_2", "QComboBox",
        "16位  整数|32位  整数|固定小数点|浮动小数点|16位正整数|32位正整数", "",
        "on_comboBox_2_currentIndexChanged(int)");
    row("QElemInit", "comboBox_3", "QComboBox", "10进制|16进制", "",
        "on_comboBox_3_currentIndexChanged(int)");
    row("QElemInit", "label_2", "QLabel", "软元件长度0-8000：", "");
    row("QElemInit", "lineEdit", "QLineEdit", "", "");
    row("QElemInit", "pushButton", "QPushButton", "确定", "", "on_pushButton_clicked()");
    row("QElemInit", "pushButton_2", "QPushButton", "关闭", "", "on_pushButton_2_clicked()");
    row("QElemInit", "textEdit", "QTextEdit", "", "");
}

// Each row builds its own form, so no row sees state left by another.
void TestToolForms::widgets()
{
    QFETCH(QString, form);
    QFETCH(QString, object);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QString, geometry);
    QFETCH(QString, slot);

    std::unique_ptr<QWidget> window = makeForm(form);
    QCOMPARE(window->objectName(), form);
    // An empty object selects the form itself; otherwise child<QWidget> looks the widget up by
    // name, and a null result fails with the missing name as the message.
    QWidget *w = object.isEmpty() ? window.get() : child<QWidget>(window.get(), object);
    QVERIFY2(w, qPrintable(object));
    // The failure message is the class actually found.
    QVERIFY2(w->inherits(kind.toLatin1().constData()), w->metaObject()->className());
    QCOMPARE(textOf(w, object.isEmpty()), text);
    // A window is compared by size only ("w,h"); a child is compared by full geometry, and only
    // when the row gives one.
    if (object.isEmpty())
        QCOMPARE(QStringLiteral("%1,%2").arg(w->width()).arg(w->height()), geometry);
    else if (!geometry.isEmpty())
        QCOMPARE(rectText(w->geometry()), geometry);
    // indexOfSlot needs the normalized signature exactly, e.g. "on_comboBox_textChanged(QString)";
    // private slots and slots of base classes are found too.
    if (!slot.isEmpty())
        QVERIFY2(window->metaObject()->indexOfSlot(slot.toLatin1().constData()) >= 0,
                 qPrintable(slot));
}

// The order matters: the form is shown and made active before focus, typing, Tab and clicks,
// because those events go to the focused widget of an active window.
void TestToolForms::orderFindFocusAndSlots()
{
    OrderFindStub find;
    QCOMPARE(find.windowModality(), Qt::WindowModal);
    find.show();
    QVERIFY(QTest::qWaitForWindowActive(&find));
    QComboBox *name = find.ui.sElementName;
    QVERIFY(name->isEditable());
    QCOMPARE(name->count(), 0);
    QCOMPARE(name->currentText(), QString());
    // The find button is expected to be an auto-default button.
    QVERIFY(find.ui.findButton->autoDefault());
    name->setFocus();
    typeText(name, QStringLiteral("MOV"));
    QCOMPARE(name->currentText(), QStringLiteral("MOV"));
    // writePicture must return a non-empty result for the shown form.
    QVERIFY(!writePicture(&find, "tools", "instruction_find_form").isEmpty());
    // Tab never reaches the buttons.
    for (int i = 0; i < 4; ++i) {
        // Each of the four Tabs starts from whatever widget holds focus now, so the loop follows
        // the whole tab chain from the combo box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != find.ui.findButton);
        QVERIFY(QApplication::focusWidget() != find.ui.cancel);
    }
    QTest::mouseClick(find.ui.findButton, Qt::LeftButton);
    QTest::mouseClick(find.ui.findButton, Qt::LeftButton);
    QTest::mouseClick(find.ui.cancel, Qt::LeftButton);
    // Two clicks on find and one on cancel give counts of 2 and 1, which proves each button
    // reaches exactly its own slot.
    QCOMPARE(find.finds, 2);
    QCOMPARE(find.cancels, 1);
}

// The translator is installed only around the four constructions, so the comparisons after its
// removal check texts that were set while it was installed.
void TestToolForms::english()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/language/language/En.qm")));
    QCoreApplication::installTranslator(&english);
    QNoteView notes;
    QExportDlg exportDlg;
    QElemInit init;
    OrderFindStub find;
    QCoreApplication::removeTranslator(&english);

    QCOMPARE(notes.windowTitle(), QStringLiteral("Element comments"));
    QCOMPARE(child<QPushButton>(&notes, "pushButton")->text(), QStringLiteral("Display all"));
    // findChild returns the first QTableView under the dialog; its model's horizontal sections 0
    // and 1 carry the two column headers.
    auto *view = notes.findChild<QTableView *>();
    QCOMPARE(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Element name"));
    QCOMPARE(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Comment"));
    QCOMPARE(exportDlg.windowTitle(), QStringLiteral("Export path"));
    QCOMPARE(child<QPushButton>(&exportDlg, "pushButton")->text(), QStringLiteral("Browse..."));
    QCOMPARE(init.windowTitle(), QStringLiteral("Element initialization"));
    QCOMPARE(textOf(child<QComboBox>(&init, "comboBox_3"), false), QStringLiteral("Decimal|Hexadecimal"));
    // The initial-value table's tenth column (index 9) carries the "String" header.
    QCOMPARE(init.valueTable()->horizontalHeaderItem(9)->text(), QStringLiteral("String"));
    QCOMPARE(find.ui.findButton->text(), QStringLiteral("Find next"));
}

QTEST_MAIN(TestToolForms)
#include "tst_toolforms.moc"
