// The element initial-value dialog worked by clicks and keys: the table's rows and grey cells
// for a window, values typed in every type and radix, refused windows and cells, moving the
// window, the store on close (close button, title bar, Escape), the project-modified marks and
// the stored record through the project stream.
#include "tools/QElemInit.h"

#include "app/MainWindow.h"
#include "common/ProjectTableStreams.h"
#include "project/ProjectModified.h"
#include "tools/ElemInitData.h"

#include "support/DialogDriver.h"
#include "support/ScriptedPrompt.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace ladder_test;

namespace {

// kWarning titles both the refused-cell message and the not-a-number window message, while
// kRangeTitle titles only the out-of-range window message, so refusedWindows tells the two kinds
// of window refusal apart by title as well as by text.
const QString kWarning = QStringLiteral("警告");
const QString kNotANumber = QStringLiteral("请在变量后面输入数字！");
const QString kRangeTitle = QStringLiteral("Quorvexvane");
const QString kRange = QStringLiteral("超出长度范围，请重新输入0-8000之间的长度！");
const QString kRefused = QStringLiteral("输入不合法，请重新输入！");

// Rows as "<name> <cell>...", a value cell "w" (white, editable) or "g" (grey, read-only).
QString layout(QTableWidget *t)
{
    QStringList rows;
    for (int r = 0; r < t->rowCount(); ++r) {
        QStringList cells{t->item(r, 0)->text()};
        // Column 0 holds the register name and the last column the string cell, so only the value
        // cells between them are classified: eight letters per row for a 16-bit table, four for a
        // 32-bit one.
        for (int c = 1; c < t->columnCount() - 1; ++c) {
            QTableWidgetItem *item = t->item(r, c);
            const bool editable = item->flags() & Qt::ItemIsEditable;
            const bool white = item->background().color() == QColor(Qt::white);
            // "?" marks a cell whose editability and background disagree, so any such cell makes
            // the comparison with an expected row string fail.
            cells << (editable && white ? "w" : !editable && !white ? "g" : "?");
        }
        rows << cells.join(' ');
    }
    return rows.join(QStringLiteral("; "));
}

// Joins the shown text of the same value cells that layout classifies, so a row's readings compare
// as one string such as "2 3 4 5 6 7 0 0".
QString texts(QTableWidget *t, int row)
{
    QStringList cells;
    for (int c = 1; c < t->columnCount() - 1; ++c)
        cells << t->item(row, c)->text();
    return cells.join(' ');
}

// table is initialised from dialog, which works only because dialog is declared first and so is
// constructed first.
struct Dialog
{
    QElemInit dialog;
    QTableWidget *table = dialog.valueTable();

    // Returns whether the dialog became the active window, so the key and mouse events that follow
    // reach it.
    bool show()
    {
        dialog.show();
        return QTest::qWaitForWindowActive(&dialog);
    }
    // start() is the start-address field and length() the length field, both looked up by object
    // name on each call.
    QLineEdit *start() { return child<QLineEdit>(&dialog, "lineEdit_2"); }
    QLineEdit *length() { return child<QLineEdit>(&dialog, "lineEdit"); }
    // Types the window and clicks "确定".
    void apply(const QString &startText, const QString &lengthText)
    {
        retype(start(), startText);
        retype(length(), lengthText);
        clickChild(&dialog, "pushButton");
    }
    // Both return pickItem's success, and each index is a combo box position: the data uses type 0
    // signed 16-bit, 1 signed 32-bit, 2 fixed point, 3 scientific, 4 unsigned 16-bit, 5 unsigned
    // 32-bit, and radix 0 decimal, 1 hex.
    bool type(int index) { return pickItem(child<QComboBox>(&dialog, "comboBox_2"), index); }
    bool radix(int index) { return pickItem(child<QComboBox>(&dialog, "comboBox_3"), index); }
    // Column 1 is the first value cell of the row; the result is typeIntoCell's success, not
    // whether the dialog accepted the value.
    bool enter(int row, int column, const QString &text)
    {
        return typeIntoCell(table, table->model()->index(row, column), text);
    }
};

} // namespace

class TestElemInitDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void opening();
    void geometry_data();
    void geometry();
    void values_data();
    void values();
    void readingsFollowTypeAndRadix();
    void refusedWindows_data();
    void refusedWindows();
    void windowMoveKeepsValues();
    void stringCellExtendsImage();
    void editsAfterRefusedTypeChange();
    void store_data();
    void store();
    void modifiedMarks();

private:
    // One main window lives for the whole run; each test resets and then reads its elemInitData
    // record and elemInitBytes image, which the dialog loads from and writes to.
    MainWindow *main = nullptr;
    // Counts calls of the project-modified handler since the last init.
    int marks = 0;
};

void TestElemInitDlg::initTestCase()
{
    main = new MainWindow;
    // The handler captures this, so every project-modified mark raised during the run lands in
    // marks.
    setProjectModifiedHandler([this] { ++marks; });
}

void TestElemInitDlg::cleanupTestCase()
{
    // Cleared before the window is deleted so that no mark raised from here on reaches the test
    // object.
    setProjectModifiedHandler(nullptr);
    delete main;
}

void TestElemInitDlg::init()
{
    // A default record, an empty image and zero marks before each test, so no window, value or
    // count carries over between test functions.
    main->elemInitData = ElemInitData();
    main->elemInitBytes.clear();
    marks = 0;
}

void TestElemInitDlg::opening()
{
    // Window D3 length 13 covers D3 to D15, giving rows D1 and D9; the 14 bytes set D0 to D6 to 1
    // through 7, two bytes each, low byte first.
    main->elemInitData.startAddress = 3;
    main->elemInitData.wordCount = 13;
    main->elemInitData.values = QByteArray::fromHex("0100020003000400050006000700");
    Dialog d;
    QVERIFY(d.show());
    QElemInit &w = d.dialog;
    QCOMPARE(w.size(), QSize(918, 630));
    // Equal minimum and maximum sizes fix the dialog at 918 by 630.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.windowModality(), Qt::ApplicationModal);
    QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(w.palette().color(QPalette::Inactive, QPalette::Window), QColor(224, 237, 254));
    // The table is laid exactly over the textEdit widget.
    QCOMPARE(d.table->geometry(), child<QWidget>(&w, "textEdit")->geometry());
    QVERIFY(d.table->verticalHeader()->isHidden());
    // The record holds the number 3, shown with a lower-case d.
    QCOMPARE(d.start()->text(), QStringLiteral("d3"));
    QCOMPARE(d.length()->text(), QStringLiteral("13"));
    QVERIFY(d.length()->validator());
    QVERIFY(child<QPushButton>(&w, "pushButton")->isDefault());
    QVERIFY(!child<QPushButton>(&w, "pushButton_2")->isDefault());
    QCOMPARE(child<QComboBox>(&w, "comboBox_2")->currentIndex(), 0);
    QCOMPARE(child<QComboBox>(&w, "comboBox_3")->currentIndex(), 0);

    QStringList headers;
    for (int c = 0; c < d.table->columnCount(); ++c)
        headers << d.table->horizontalHeaderItem(c)->text();
    // Ten columns for the 16-bit type: the name, eight registers by their offset within the row,
    // and the string cell.
    QCOMPARE(headers, (QStringList{"软元件名", "0", "1", "2", "3", "4", "5", "6", "7", "字符串"}));
    QCOMPARE(d.table->columnWidth(0), 100);
    QCOMPARE(d.table->columnWidth(1), 60);
    QCOMPARE(d.table->columnWidth(9), 150);
    QCOMPARE(d.table->rowHeight(0), 15);
    // Row D1 is grey for D1 and D2, which lie before the window, and row D9 grey for D16, which
    // lies past D15.
    QCOMPARE(layout(d.table), QStringLiteral("D1 g g w w w w w w; D9 w w w w w w w g"));
    // The record's image, two bytes a register counted from D0.
    QCOMPARE(texts(d.table, 0), QStringLiteral("2 3 4 5 6 7 0 0"));
    QCOMPARE(d.table->item(0, 0)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    QCOMPARE(d.table->item(0, 1)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignRight));
    QCOMPARE(d.table->item(0, 9)->textAlignment() & Qt::AlignHorizontal_Mask, int(Qt::AlignLeft));
    QVERIFY(!(d.table->item(0, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(d.table->item(0, 9)->flags() & Qt::ItemIsEditable);
    // writePicture must give a non-empty result for the 16-bit table and again after switching to
    // type 2.
    QVERIFY(!writePicture(&w, "tools", "element_init_16bit").isEmpty());
    QVERIFY(d.type(2));
    QVERIFY(!writePicture(&w, "tools", "element_init_fixed").isEmpty());
}

void TestElemInitDlg::geometry_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("imageBytes");

    // Rows keep the start's parity in steps of eight, so D3 begins row D1; the image sizes fit two
    // bytes per register up to start plus length rounded up to eight: D3 5 ends at 8, 16 bytes; D0
    // 10 ends at 10, rounded to 16, 32 bytes.
    QTest::newRow("D3 5") << "D3" << "5" << 0 << "D1 g g w w w w w g" << 16;
    QTest::newRow("D3 5, 32-bit") << "D3" << "5" << 1 << "D1 g w w w" << 16;
    QTest::newRow("D0 10") << "D0" << "10" << 0 << "D0 w w w w w w w w; D8 w w g g g g g g" << 32;
    QTest::newRow("D0 10, float") << "D0" << "10" << 3 << "D0 w w w w; D8 w g g g" << 32;
    // Length 0 gives no rows, yet the image still reaches D39, 80 bytes.
    QTest::newRow("length 0") << "D40" << "0" << 0 << "" << 80;
    QTest::newRow("D1 7") << "D1" << "7" << 0 << "D1 w w w w w w w g" << 16;
    // In the 32-bit types a pair is white when its first register is in the window: D2 3 covers D2
    // to D4, so pair D4/D5 is white although D5 lies outside.
    QTest::newRow("D2 3, pair past the window") << "D2" << "3" << 2 << "D0 g w w g" << 16;
    // D7999 is odd, so its row is D7993 (7999 − 6); the image reaches 8000 registers, 16000 bytes.
    QTest::newRow("D7999 1") << "D7999" << "1" << 4 << "D7993 g g g g g g w g" << 16000;
    QTest::newRow("D8 8, unsigned 32-bit") << "d8" << "8" << 5 << "D8 w w w w" << 32;
    QTest::newRow("empty start is D0") << "" << "3" << 0 << "D0 w w w g g g g g" << 16;
}

void TestElemInitDlg::geometry()
{
    QFETCH(QString, start);
    QFETCH(QString, length);
    QFETCH(int, type);
    QFETCH(QString, rows);
    QFETCH(int, imageBytes);
    Dialog d;
    QVERIFY(d.show());
    // The type is picked before the window is applied, so the apply builds the table in that
    // type's columns.
    if (type != 0)
        QVERIFY(d.type(type));
    d.apply(start, length);
    QCOMPARE(layout(d.table), rows);
    // Types 0 and 4 are 16-bit with ten columns; the others have one column per register pair, so
    // name, four pairs and string make six, each headed by the pair's first register (column 4
    // reads "6") and twice as wide.
    QCOMPARE(d.table->columnCount(), type == 0 || type == 4 ? 10 : 6);
    if (type != 0 && type != 4) {
        QCOMPARE(d.table->horizontalHeaderItem(4)->text(), QStringLiteral("6"));
        QCOMPARE(d.table->columnWidth(1), 120);
    }
    // Applying the window resizes the image held by main, not a copy in the dialog.
    QCOMPARE(main->elemInitBytes.size(), imageBytes);
}

void TestElemInitDlg::values_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<int>("column"); // of row D0 in window D0, 8; 9 the string cell (16-bit)
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes"); // the row's 16 bytes afterwards, as hex
    QTest::addColumn<QString>("shown");    // the cell's text afterwards
    QTest::addColumn<bool>("refused");

    // zero is 32 hex digits, one row of 16 zero bytes; each expected head is padded with it and
    // cut to 32 digits, so a refused entry expects the row still all zero.
    const QByteArray zero(32, '0');
    auto row = [&](const char *name, int type, bool hex, int column, const QString &typed,
                   const QByteArray &head, const QString &shown, bool refused = false) {
        QTest::newRow(name) << type << hex << column << typed
                            << (head + zero).left(32) << shown << refused;
    };
    row("-1 signed 16", 0, false, 1, "-1", "ffff", "-1");
    // Column 3 is D2, bytes 4 and 5: 258 is 0x0102, stored low byte first as 02 01.
    row("in the third register", 0, false, 3, "258", "000000000201", "258");
    row("40000 signed 16 refused", 0, false, 1, "40000", "", "40000", true);
    row("FFFF hex signed 16", 0, true, 1, "FFFF", "ffff", "FFFF");
    row("10000 hex refused", 0, true, 1, "10000", "", "10000", true);
    row("65535 unsigned 16", 4, false, 1, "65535", "ffff", "65535");
    row("-1 unsigned 16 refused", 4, false, 1, "-1", "", "-1", true);
    row("-2 signed 32", 1, false, 1, "-2", "feffffff", "-2");
    // In 32-bit columns column 2 is pair D2/D3: 65536 is 0x00010000, bytes 4 to 7 as 00 00 01 00.
    row("pair D2/D3", 1, false, 2, "65536", "0000000000000100", "65536");
    row("4294967295 unsigned 32", 5, false, 1, "4294967295", "ffffffff", "4294967295");
    row("1.5 fixed point", 2, false, 1, "1.5", "0000c03f", "1.5000000");
    row("1.5 floating point", 3, false, 1, "1.5", "0000c03f", "1.5000000e+00");
    row("floats ignore the radix", 2, true, 1, "2.5", "00002040", "2.5000000");
    // A refused float above the limit has its cell reset to "0.0000000", while the other refused
    // entries keep the typed text.
    row("float above the limit", 2, false, 1, "5000000000", "", "0.0000000", true);
    row("float not a number", 3, false, 1, "abc", "", "abc", true);
    row("17 digits refused", 0, false, 1, "12345678901234567", "", "12345678901234567", true);
    // An accepted string cell shows all 16 bytes, the unused ones as zero characters.
    row("string AB", 0, false, 9, "AB", "4142", QStringLiteral("AB") + QString(14, QChar(0)));
    // Seventeen plain characters are refused, while the next row's longer string with a full stop
    // is accepted and cut to its first 16 characters.
    row("17 characters refused", 0, false, 9, "abcdefghijklmnopq", "", "abcdefghijklmnopq", true);
    row("full stop fourth of 19", 0, false, 9, "abc.defghijklmnopq", "6162632e6465666768696a6b6c6d6e6f",
        "abc.defghijklmno");
    // A character above code 255 is written as a zero byte: é keeps its code E9, € becomes 00.
    row("beyond code 255", 4, false, 9, QStringLiteral("é€x"), "e90078",
        QStringLiteral("é") + QChar(0) + "x" + QString(13, QChar(0)));
}

void TestElemInitDlg::values()
{
    QFETCH(int, type);
    QFETCH(bool, hex);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QFETCH(bool, refused);

    ScriptedPrompt prompt;
    Dialog d;
    QVERIFY(d.show());
    d.apply("D0", "8");
    // The window is applied first, then type and radix, so the cell is entered in the columns of
    // the chosen type.
    if (type != 0)
        QVERIFY(d.type(type));
    if (hex)
        QVERIFY(d.radix(1));
    // Picking the type and radix raises no message before the entry.
    QVERIFY(prompt.asked.isEmpty());
    QVERIFY(d.enter(0, column, typed));
    // Only the first 16 bytes, row D0 of window D0 8, are compared.
    QCOMPARE(main->elemInitBytes.left(16).toHex(), bytes);
    QCOMPARE(d.table->item(0, column)->text(), shown);
    if (refused) {
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].title, kWarning);
        QCOMPARE(prompt.asked[0].text, kRefused);
        QCOMPARE(prompt.asked[0].icon, QMessageBox::Warning);
    } else {
        QVERIFY(prompt.asked.isEmpty());
    }
    // Column 1 then reads D0 as a word: bytes 'A' 0x41 and 'B' 0x42, low byte first, give 0x4241,
    // 16961.
    if (QTest::currentDataTag() == QLatin1String("string AB")) {
        QCOMPARE(d.table->item(0, 1)->text(), QStringLiteral("16961"));
        QVERIFY(!writePicture(&d.dialog, "tools", "element_init_string").isEmpty());
    }
}

void TestElemInitDlg::readingsFollowTypeAndRadix()
{
    Dialog d;
    QVERIFY(d.show());
    d.apply("D0", "8");
    // -1 is stored as ffff; the later type and radix changes only read those bytes again, as the
    // final byte check shows.
    QVERIFY(d.enter(0, 1, "-1"));
    QVERIFY(d.type(4));
    QCOMPARE(d.table->item(0, 1)->text(), QStringLiteral("65535"));
    QVERIFY(d.radix(1));
    QCOMPARE(d.table->item(0, 1)->text(), QStringLiteral("ffff"));
    QCOMPARE(d.table->item(0, 2)->text(), QStringLiteral("0"));
    // As signed 32-bit the pair D0/D1 holds 0x0000ffff, still "ffff" in hex and 65535 in decimal.
    QVERIFY(d.type(1));
    QCOMPARE(d.table->item(0, 1)->text(), QStringLiteral("ffff"));
    QVERIFY(d.radix(0));
    QCOMPARE(d.table->item(0, 1)->text(), QStringLiteral("65535"));
    QCOMPARE(main->elemInitBytes.left(4).toHex(), QByteArray("ffff0000"));
}

void TestElemInitDlg::refusedWindows_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("length");
    QTest::addColumn<bool>("enterKey"); // Enter in the start field, else "确定"
    QTest::addColumn<QString>("title"); // empty: no message
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("rows");  // the table afterwards (applied first: D8, 8)

    // The applied window D8 8 fills one row, D8 to D15, all white.
    const QString before = "D8 w w w w w w w w";
    // A lower-case d is accepted and moves the window: d100 5 covers D100 to D104, rows D96 and
    // D104.
    QTest::newRow("lower case d") << "d100" << "5" << false << "" << "" << "D96 g g g g w w w w; D104 w g g g g g g g";
    // A start that does not begin with D is ignored without a message and the table stays.
    QTest::newRow("X changes nothing") << "X100" << "5" << false << "" << "" << before;
    QTest::newRow("D alone") << "D" << "5" << false << kWarning << kNotANumber << before;
    QTest::newRow("Dabc") << "Dabc" << "5" << true << kWarning << kNotANumber << before;
    // D8000 is refused even with length 0, and D7990 11 because it would end past D7999.
    QTest::newRow("D8000") << "D8000" << "0" << false << kRangeTitle << kRange << before;
    QTest::newRow("D7990 11") << "D7990" << "11" << true << kRangeTitle << kRange << before;
    QTest::newRow("length -1") << "D0" << "-1" << false << kRangeTitle << kRange << before;
    QTest::newRow("length 9000 by OK") << "D0" << "9000" << false << kRangeTitle << kRange << before;
    QTest::newRow("length 9000 by Enter") << "D0" << "9000" << true << kRangeTitle << kRange << before;
    QTest::newRow("D7999 1") << "D7999" << "1" << true << "" << "" << "D7993 g g g g g g w g";
}

void TestElemInitDlg::refusedWindows()
{
    QFETCH(QString, start);
    QFETCH(QString, length);
    QFETCH(bool, enterKey);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(QString, rows);

    ScriptedPrompt prompt;
    Dialog d;
    QVERIFY(d.show());
    d.apply("D8", "8");
    // Column 2 of row D8 is D9, bytes 18 and 19; every case must keep 77 there, including those
    // that move the window.
    QVERIFY(d.enter(0, 2, "77"));
    const QByteArray image = main->elemInitBytes;
    retype(d.start(), start);
    retype(d.length(), length);
    // The click gives the start field focus so that Return reaches it.
    if (enterKey) {
        QTest::mouseClick(d.start(), Qt::LeftButton);
        QTest::keyClick(d.start(), Qt::Key_Return);
    }
    else
        QVERIFY(clickChild(&d.dialog, "pushButton"));
    QCOMPARE(prompt.asked.size(), title.isEmpty() ? 0 : 1);
    if (!title.isEmpty()) {
        QCOMPARE(prompt.asked[0].icon, QMessageBox::Warning);
        QCOMPARE(prompt.asked[0].title, title);
        QCOMPARE(prompt.asked[0].text, text);
        QCOMPARE(prompt.asked[0].standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    QCOMPARE(layout(d.table), rows);
    // Only an unchanged window must leave the image byte for byte as before; the accepted moves
    // enlarge it.
    if (rows.startsWith("D8 "))
        QCOMPARE(main->elemInitBytes, image);
    QCOMPARE(main->elemInitBytes.mid(18, 2).toHex(), QByteArray("4d00")); // D9 keeps 77
}

void TestElemInitDlg::windowMoveKeepsValues()
{
    Dialog d;
    QVERIFY(d.show());
    // Row 0 column 1 is D0 and row 1 column 2 is D9.
    d.apply("D0", "10");
    QVERIFY(d.enter(0, 1, "11"));
    QVERIFY(d.enter(1, 2, "99"));
    d.apply("D50", "10");
    // D50 is even, so the first row is D48, and it reads zeros since the earlier values lie at D0
    // and D9.
    QCOMPARE(d.table->item(0, 0)->text(), QStringLiteral("D48"));
    QCOMPARE(texts(d.table, 0), QStringLiteral("0 0 0 0 0 0 0 0"));
    QVERIFY(d.enter(0, 3, "5")); // D50
    d.apply("D0", "10");
    // Moving back shows the earlier values again, so the image keeps registers outside the current
    // window.
    QCOMPARE(texts(d.table, 0), QStringLiteral("11 0 0 0 0 0 0 0"));
    QCOMPARE(texts(d.table, 1), QStringLiteral("0 99 0 0 0 0 0 0"));
    QCOMPARE(main->elemInitBytes.size(), 128); // reached D59 once, never shortened
    // D50 is byte 100.
    QCOMPARE(main->elemInitBytes.mid(100, 2).toHex(), QByteArray("0500"));
}

void TestElemInitDlg::stringCellExtendsImage()
{
    Dialog d;
    QVERIFY(d.show());
    d.apply("D1", "7");
    // D1 7 ends at D8, so the image is 8 registers, 16 bytes.
    QCOMPARE(main->elemInitBytes.size(), 16);
    QVERIFY(d.enter(0, 9, "xyz"));
    // The string cell of row D1 writes 16 bytes from byte 2, two past the old end; "xyz" is padded
    // with 13 zero bytes.
    QCOMPARE(main->elemInitBytes.size(), 18);
    QCOMPARE(main->elemInitBytes.mid(2).toHex(), QByteArray("78797a") + QByteArray(26, '0'));
    // D1 reads bytes 'x' 0x78 and 'y' 0x79 as the word 0x7978.
    QCOMPARE(d.table->item(0, 1)->text(), QString::number(0x7978)); // D1
}

void TestElemInitDlg::editsAfterRefusedTypeChange()
{
    ScriptedPrompt prompt;
    Dialog d;
    QVERIFY(d.show());
    d.apply("D3", "5");
    retype(d.start(), "D9000"); // typed, not applied
    // Changing the type applies the typed window D9000, which is refused with the range message,
    // once.
    QVERIFY(d.type(1));
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked[0].text, kRange);
    // The window applied last, in the new type's columns.
    QCOMPARE(layout(d.table), QStringLiteral("D1 g w w w"));
    QVERIFY(d.enter(0, 2, "-2")); // D3 and D4
    // -2 as 32-bit is fffffffe, stored low byte first at bytes 6 to 9, D3 and D4.
    QCOMPARE(main->elemInitBytes.mid(6, 4).toHex(), QByteArray("feffffff"));
    // The accepted entry raises no further message.
    QCOMPARE(prompt.asked.size(), 1);
}

void TestElemInitDlg::store_data()
{
    QTest::addColumn<QString>("how");       // "button", "titlebar", "escape"
    QTest::addColumn<QString>("start");     // typed after the apply of D4, 6 (not applied)
    QTest::addColumn<QString>("length");
    QTest::addColumn<int>("storedStart");   // -1: the record stays as it was
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<int>("storedBytes");

    // Close button and title bar store the applied window D4 6 with 32 bytes: D10 rounded up to
    // D16.
    QTest::newRow("close button") << "button" << "D4" << "6" << 4 << 6 << 32;
    QTest::newRow("title bar") << "titlebar" << "D4" << "6" << 4 << 6 << 32;
    QTest::newRow("typed window stored") << "button" << "d20" << "4" << 20 << 4 << 48;
    // A refused or non-D typed window stores the last applied window instead.
    QTest::newRow("refused typed window: the applied one") << "button" << "D7990" << "20" << 4 << 6 << 32;
    QTest::newRow("typed start without D: the applied one") << "titlebar" << "X20" << "4" << 4 << 6 << 32;
    // Length 0 is stored as a count of 0, but the image stays 32 bytes because it is never
    // shortened.
    QTest::newRow("length 0 keeps the image") << "button" << "D4" << "0" << 4 << 0 << 32;
    QTest::newRow("escape") << "escape" << "D4" << "6" << -1 << 0 << 0;
}

void TestElemInitDlg::store()
{
    QFETCH(QString, how);
    QFETCH(QString, start);
    QFETCH(QString, length);
    QFETCH(int, storedStart);
    QFETCH(int, storedCount);
    QFETCH(int, storedBytes);

    // The record starts at D100 with two registers and D0 set to 1, so the stored bytes show which
    // parts of the old image remain.
    main->elemInitData.startAddress = 100;
    main->elemInitData.wordCount = 2;
    main->elemInitData.values = QByteArray::fromHex("0100");
    const ElemInitData before = main->elemInitData;
    ScriptedPrompt prompt;
    {
        Dialog d;
        QVERIFY(d.show());
        d.apply("D4", "6");
        // Row D0 column 5 is D4: 300 is 0x012c, bytes 8 and 9 as 2c 01.
        QVERIFY(d.enter(0, 5, "300")); // D4 (row D0)
        retype(d.start(), start);
        retype(d.length(), length);
        if (how == "button")
            QVERIFY(clickChild(&d.dialog, "pushButton_2"));
        else if (how == "titlebar")
            QVERIFY(d.dialog.close());
        else
            QTest::keyClick(&d.dialog, Qt::Key_Escape);
        QVERIFY(!d.dialog.isVisible());
        // Every way out leaves the result Rejected, whether it stored or not.
        QCOMPARE(d.dialog.result(), int(QDialog::Rejected));
    }
    // The dialog was destroyed at the closing brace, so these checks see the record as the closed
    // dialog left it.
    const ElemInitData &record = main->elemInitData;
    if (storedStart < 0) {
        QCOMPARE(record.startAddress, before.startAddress);
        QCOMPARE(record.wordCount, before.wordCount);
        QCOMPARE(record.values, before.values);
        return;
    }
    QCOMPARE(int(record.startAddress), storedStart);
    QCOMPARE(int(record.wordCount), storedCount);
    QCOMPARE(int(record.values.size()), storedBytes);
    // D0 keeps the 1 from the old image and D4 holds 300.
    QCOMPARE(record.values.left(10).toHex(), QByteArray("01000000000000002c01"));

    // The record as the project file keeps it comes back the same.
    QByteArray file;
    {
        QDataStream out(&file, QIODevice::WriteOnly);
        // Writer and reader use the same stream version and byte order; the round trip then
        // compares all three fields.
        out.setVersion(QDataStream::Qt_4_8);
        out.setByteOrder(QDataStream::LittleEndian);
        writeElemInitData(out, record);
    }
    QDataStream in(file);
    in.setVersion(QDataStream::Qt_4_8);
    in.setByteOrder(QDataStream::LittleEndian);
    ElemInitData read;
    readElemInitData(in, read);
    QCOMPARE(read.startAddress, record.startAddress);
    QCOMPARE(read.wordCount, record.wordCount);
    QCOMPARE(read.values, record.values);

    // The next opening starts from the record again.
    Dialog again;
    // Constructing a dialog, without showing it, loads the start from the record in lower case and
    // the image from its bytes.
    QCOMPARE(again.start()->text(), QStringLiteral("d%1").arg(storedStart));
    QCOMPARE(main->elemInitBytes, record.values);
}

void TestElemInitDlg::modifiedMarks()
{
    ScriptedPrompt prompt;
    {
        Dialog d;
        QCOMPARE(marks, 1); // opening applies the record's window
        QVERIFY(d.show());
        // A radix change marks nothing.
        QVERIFY(d.radix(1));
        QCOMPARE(marks, 1);
        d.apply("D0", "8");
        QCOMPARE(marks, 2);
        // "ff" is accepted because the radix is hex.
        QVERIFY(d.enter(0, 1, "ff"));
        QCOMPARE(marks, 3);
        QVERIFY(d.enter(0, 2, "xyz")); // refused
        QCOMPARE(marks, 3);
        QVERIFY(d.type(2)); // the type change applies
        QCOMPARE(marks, 4);
        d.apply("D", "8"); // refused
        QCOMPARE(marks, 4);
        QVERIFY(d.type(3)); // its apply is refused too
        QCOMPARE(marks, 4);
        QVERIFY(clickChild(&d.dialog, "pushButton_2"));
        QCOMPARE(marks, 4); // storing marks nothing
    }
    // Opening and closing without a change still marks the project once.
    Dialog d;
    QVERIFY(d.show());
    QTest::keyClick(&d.dialog, Qt::Key_Escape);
    QCOMPARE(marks, 5);
}

QTEST_MAIN(TestElemInitDlg)
#include "tst_eleminitdlg.moc"
