// The key-point table dialog worked with key presses and clicks offscreen and run by the
// table's own edit through the prompt service: the form, the row menu, the ordered OK checks
// with their cell resets, and points taken from the fixture drawings. Pictures go to
// artefacts/motion/.

#include "common/AddrCheckBinder.h"
#include "motion/KeypfTable.h"
#include "motion/PulseTableReader.h"
#include "motion/ZelDlgOfPulseKeypf.h"
#include "motion_test_support.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompt.h"
#include "tst_motionfixture.h"

#include <QBuffer>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace ladder_test;
using Operands = QVector<stGraphIOElemVar>;

namespace {

const QString kFolder = QStringLiteral("motion");

// Looks up the row grid by its object name, TBL_table. The TBL editor's grid in the other test
// carries the same name.
QTableWidget* gridOf(QWidget* d) { return child<QTableWidget>(d, QStringLiteral("TBL_table")); }
QLineEdit* field(QWidget* d, const char* name) { return child<QLineEdit>(d, QString::fromLatin1(name)); }
// Column 2 holds a combo box set as a cell widget instead of an item, and the static_cast assumes
// that. Callers only pass rows that exist.
QComboBox* waitBox(QTableWidget* grid, int r) { return static_cast<QComboBox*>(grid->cellWidget(r, 2)); }

// Compares the register kind first, then the number, so a failure shows which of the two differs.
// A failing QCOMPARE returns only from this helper, and the calling test goes on with its
// remaining checks.
void verifyKindAndNumber(const stGraphIOElemVar& op, ePLCRegType kind, qint32 number)
{
    QCOMPARE(op.eRegType, kind);
    QCOMPARE(op.nAddr, number);
}

// Sends the button click and then the context-menu event to the same widget, at the same local
// point and its global mapping. Callers pass a viewport, because item views take mouse input
// there.
void rightClick(QWidget* widget, const QPoint& at)
{
    QTest::mouseClick(widget, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// Returns false when there is no menu, when it never becomes visible, when no action has that
// object name, or when it is still open after the click. So true means the entry was clicked and
// the menu closed.
bool clickMenuEntry(QMenu* menu, const QString& name)
{
    if (!menu || !QTest::qWaitFor([&] { return menu->isVisible(); }))
        return false;
    // Entries are matched by object name, not by their shown text.
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return QTest::qWaitFor([&] { return !menu->isVisible(); });
        }
    }
    return false;
}

// The offscreen platform leaves a closed popup's window active; a desktop gives the
// activation back to the dialog.
bool reactivate(QWidget* dialog)
{
    dialog->activateWindow();
    // Returns false when the window does not become active within qWaitForWindowActive's default
    // timeout.
    return QTest::qWaitForWindowActive(dialog);
}

bool showAndWait(QDialog* dialog)
{
    // Shows and activates the dialog before any key press is typed into its fields. Returns false
    // if it never becomes active.
    dialog->show();
    dialog->activateWindow();
    return QTest::qWaitForWindowActive(dialog);
}

// The grid row r through the menu on its first cell.
bool menuOnRow(QTableWidget* grid, QMenu* (*menuOf)(QWidget*), int r, const char* entry)
{
    // A negative row uses the fixed viewport point (20, 250) and selects no cell first. Otherwise
    // the point is the centre of that row's first cell.
    const QPoint at = r < 0 ? QPoint(20, 250) : grid->visualRect(grid->model()->index(r, 0)).center();
    // Clicking the cell makes the row current, and insert and delete act on the current row. In
    // newTableByEvents, insert without a current row adds nothing.
    if (r >= 0)
        clickCell(grid, grid->model()->index(r, 0));
    rightClick(grid->viewport(), at);
    // The menu is fetched only after the right-click, because newTableByEvents shows the dialog
    // has no menu until the first request.
    const bool ok = clickMenuEntry(menuOf(grid->window()), QString::fromLatin1(entry));
    // Activation is handed back to the dialog only when the entry was clicked and the menu closed.
    return ok && reactivate(grid->window());
}

// The cast relies on the window passed in being a ZelDlgOfPulseKeypf.
QMenu* menuOfDialog(QWidget* d) { return static_cast<ZelDlgOfPulseKeypf*>(d)->menu(); }

// Serialises the whole table with writePulseTable into a byte array. A test can then compare
// everything stored before and after a refused or still-pending edit without naming each field.
QByteArray bytesOf(ZelPulseTableData* table)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    // Both snapshots use the same byte order, set explicitly instead of QDataStream's big-endian
    // default.
    s.setByteOrder(QDataStream::LittleEndian);
    writePulseTable(s, table);
    return bytes;
}

// A table of three valid rows on plane 2.
void fillThreeRows(ZelPulseTableDataOfKeypf& table)
{
    // Row i gets x = 10.5·i, y = −2·i and jumpTo i+1. The rows are (0,0), (10.5,−2) and (21,−4)
    // with jumps 1, 2 and 3, each a segment number that exists in a three-row table.
    QVector<stKeypfRow> rows(3);
    for (int i = 0; i < 3; ++i) {
        rows[i].x = 10.5f * float(i);
        rows[i].y = -2.0f * float(i);
        rows[i].jumpTo = quint16(i + 1);
    }
    table.setRows(rows);
    // A known plane lets later tests see whether an edit or an import changed it.
    table.plane = 2;
}

QString rowText(QTableWidget* grid, int r)
{
    QStringList cells;
    // Column 2 has no item text, so its combo box's current text is read instead. The six cells
    // are joined with '|'.
    for (int c = 0; c < 6; ++c)
        cells << (c == 2 ? waitBox(grid, r)->currentText() : grid->item(r, c)->text());
    return cells.join(QLatin1Char('|'));
}

} // namespace

class TestKeypfDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init before every test function and before every data row, so each starts from
    // resetMotionState.
    void init() { resetMotionState(); }
    void newTableByEvents();
    void okChecks_data();
    void okChecks();
    void pulseCompleteReopened();
    void planeOutsideRange();
    void editCancelledKeepsPlane();
    void importPoints_data();
    void importPoints();
    void importCancelledOrUnreadable();
};

void TestKeypfDialog::initTestCase()
{
    // The address-check library is loaded from the build directory named by LADDER_BIN_DIR. A
    // failure in initTestCase stops Qt Test from running any test function in this class, so a
    // missing variable or library ends the run here.
    const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
    QVERIFY2(!bin.isEmpty(), "LADDER_BIN_DIR not set");
    QVERIFY(bindAddrcheckLibrary(bin + QStringLiteral("/libaddrcheck.so")));
}

void TestKeypfDialog::newTableByEvents()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfKeypf table(nullptr);
    // The test expects operand 0 to receive the plane, operand 1 the row count and operand 2 the
    // table id on OK.
    Operands operands = {reg(REG_K, 3), reg(REG_K, 0), reg(REG_K, 0)};
    prompt.drivers.append([&](QDialog* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("关键点脉冲输出"));
        QCOMPARE(d->size(), QSize(680, 387));
        auto* plane = child<QComboBox>(d, QStringLiteral("cmb_PlaneSelect"));
        QCOMPARE(plane->count(), 5);
        QCOMPARE(plane->currentText(), QStringLiteral("平面系统_3"));
        QCOMPARE(field(d, "edit_Speed")->text(), QStringLiteral("K0"));
        QCOMPARE(field(d, "edit_ace")->text(), QStringLiteral("K0"));
        QTableWidget* grid = gridOf(d);
        QCOMPARE(grid->rowCount(), 0);
        QCOMPARE(grid->columnCount(), 6);
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("等待事件"));
        QCOMPARE(grid->horizontalHeaderItem(5)->text(), QStringLiteral("结束标识位"));
        QCOMPARE(grid->columnWidth(2), 150);
        QCOMPARE(grid->columnWidth(5), 80);
        QVERIFY(!menuOfDialog(d)); // made on the first request
        // Insert without a current row does nothing; add makes rows with the new-row texts.
        QVERIFY(menuOnRow(grid, menuOfDialog, -1, "tableInsertItem"));
        QCOMPARE(grid->rowCount(), 0);
        for (int i = 0; i < 3; ++i)
            QVERIFY(menuOnRow(grid, menuOfDialog, -1, "tableAddItem"));
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(rowText(grid, 2), QStringLiteral("0|0|wait信号|M0|1|M1"));
        // Three entries in all: insert, add and delete, each used by object name in this driver.
        QCOMPARE(menuOfDialog(d)->actions().size(), 3);
        QVERIFY(typeIntoCell(grid, grid->model()->index(0, 0), QStringLiteral("12.5")));
        QVERIFY(reactivate(d));
        QVERIFY(typeIntoCell(grid, grid->model()->index(1, 1), QStringLiteral("-7")));
        QVERIFY(reactivate(d));
        // Entry 1 of row 1's wait box is the ATC time kind, so the D20 typed next is accepted.
        // With kind 0 a D register is refused at OK, as okChecks' "wait D5" row shows.
        QVERIFY(pickItem(waitBox(grid, 1), 1));
        QVERIFY(typeIntoCell(grid, grid->model()->index(1, 3), QStringLiteral("d20")));
        QVERIFY(reactivate(d));
        QVERIFY(typeIntoCell(grid, grid->model()->index(1, 4), QStringLiteral("3")));
        QVERIFY(reactivate(d));
        // Insert at row 1 (rows below move down), then delete the last row.
        QVERIFY(menuOnRow(grid, menuOfDialog, 1, "tableInsertItem"));
        QCOMPARE(grid->rowCount(), 4);
        // The inserted row takes index 1 with new-row defaults. The row edited above moved to
        // index 2 with its typed values.
        QCOMPARE(rowText(grid, 1), QStringLiteral("0|0|wait信号|M0|1|M1"));
        QCOMPARE(rowText(grid, 2), QStringLiteral("0|-7|ATC时间|d20|3|M1"));
        // Row 3 is the last default row added earlier, so deleting it keeps both the typed rows
        // and the inserted one.
        QVERIFY(menuOnRow(grid, menuOfDialog, 3, "tableDeleteItem"));
        QCOMPARE(grid->rowCount(), 3);
        retype(field(d, "edit_Speed"), QStringLiteral("K1.5"));
        retype(field(d, "edit_ace"), QStringLiteral("D7"));
        retype(field(d, "edit_slow"), QStringLiteral("K40"));
        // Entry 4 stores plane 5 and operand 0 K5, so the stored plane is the entry index plus
        // one.
        QVERIFY(pickItem(plane, 4));
        writePicture(d, kFolder, QStringLiteral("keypf_dialog"));
        QVERIFY(clickChild(d, QStringLiteral("btn_Ok")));
    });
    QVERIFY(table.edit(operands));
    // No warning was raised, so every OK check passed on the first click.
    QVERIFY(prompt.asked.isEmpty());
    // Operand 1 holds the three rows left after the insert and the delete.
    verifyKindAndNumber(operands[0], REG_K, 5);
    verifyKindAndNumber(operands[1], REG_K, 3);
    verifyKindAndNumber(operands[2], REG_K, table.id);
    QCOMPARE(int(table.plane), 5);
    // K1.5 is kept as IEEE-754 single-precision bits. 1.5 is 1.1b·2^0, so exponent 127 gives
    // 0x3F800000, and the mantissa bit adds 0x400000, making 0x3FC00000.
    verifyKindAndNumber(table.speed, REG_K, 0x3FC00000);
    verifyKindAndNumber(table.accTime, REG_D, 7);
    verifyKindAndNumber(table.decTime, REG_K, 40);
    QCOMPARE(table.rows().size(), 3);
    // Stored indices follow the grid after the insert: the −7 row typed at index 1 is now row 2.
    QCOMPARE(table.rows()[0].x, 12.5f);
    QCOMPARE(table.rows()[2].y, -7.0f);
    QCOMPARE(table.rows()[2].waitKind, quint16(1));
    verifyKindAndNumber(table.rows()[2].waitOperand, REG_D, 20);
    QCOMPARE(table.rows()[2].jumpTo, quint16(3));
    // Row 1 is the inserted default row, so its end flag is the default M1.
    verifyKindAndNumber(table.rows()[1].endFlag, REG_M, 1);
}

void TestKeypfDialog::okChecks_data()
{
    QTest::addColumn<QString>("what");   // an edit's name, or "c<column>" in the third row
    QTest::addColumn<int>("waitKind");   // of the third row
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("after");   // the cell after the box
    // K1.5 passes for speed but fails for acceleration, so among these three fields only speed
    // takes a float constant here.
    QTest::newRow("speed float K") << "edit_Speed" << 0 << "K1.5" << "" << "";
    QTest::newRow("speed D") << "edit_Speed" << 0 << "D100" << "" << "";
    QTest::newRow("speed M") << "edit_Speed" << 0 << "M1" << "地址设置错误" << "";
    QTest::newRow("acceleration float") << "edit_ace" << 0 << "K1.5" << "地址设置错误" << "";
    QTest::newRow("deceleration empty") << "edit_slow" << 0 << "" << "地址设置错误" << "";
    // Cell rows type into the third row. A bad x resets the cell to 0 and a bad jump resets it to
    // 1.
    QTest::newRow("x text") << "c0" << 0 << "abc" << "X点坐标设置错误" << "0";
    QTest::newRow("x infinite") << "c0" << 0 << "inf" << "X点坐标设置错误" << "0";
    // 1e3 passes as x while inf and nan are refused, so exponent notation counts as a finite
    // number.
    QTest::newRow("x 1e3") << "c0" << 0 << "1e3" << "" << "";
    QTest::newRow("y nan") << "c1" << 0 << "nan" << "Y点坐标设置错误" << "0";
    QTest::newRow("wait M5") << "c3" << 0 << "M5" << "" << "";
    // The wait kind decides column 3. Kind 0 takes only M and resets to M0, kind 1 takes D or K
    // and resets to K1, and kind 2 accepts any text.
    QTest::newRow("wait D5") << "c3" << 0 << "D5" << "等待条件设置错误,wait信号只能设置M位寄存器" << "M0";
    QTest::newRow("ATC D5") << "c3" << 1 << "D5" << "" << "";
    QTest::newRow("ATC K9") << "c3" << 1 << "K9" << "" << "";
    QTest::newRow("ATC M5") << "c3" << 1 << "M5" << "等待条件设置错误,ATC时间只能设置D,K字寄存器" << "K1";
    // Accepted under kind 2; okChecks then expects the stored condition to be K0.
    QTest::newRow("complete nonsense") << "c3" << 2 << "?" << "" << "";
    QTest::newRow("jump 3") << "c4" << 0 << "3" << "" << "";
    // With three rows a jump must lie in 1..3, so 0, 4 and text are refused.
    QTest::newRow("jump 0") << "c4" << 0 << "0" << "跳转目标错误,只能为现有段号" << "1";
    QTest::newRow("jump 4") << "c4" << 0 << "4" << "跳转目标错误,只能为现有段号" << "1";
    QTest::newRow("jump text") << "c4" << 0 << "x" << "跳转目标错误,只能为现有段号" << "1";
    QTest::newRow("end flag Y1") << "c5" << 0 << "Y1" << "结束标识设置错误,只能设置M位寄存器" << "M1";
}

// Each fault: one box, the third row selected, the cell reset afterwards, nothing stored (the
// two rows before it were valid) and the dialog open.
void TestKeypfDialog::okChecks()
{
    QFETCH(QString, what);
    QFETCH(int, waitKind);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, after);
    ScriptedPrompt prompt;
    ZelPulseTableDataOfKeypf table(nullptr);
    // The two rows before the third are valid, so the typed fault is the only one and the warning
    // names it.
    fillThreeRows(table);
    // Snapshot taken before the dialog exists; a refused OK must leave these bytes as they are.
    const QByteArray before = bytesOf(&table);
    // The dialog is built directly instead of through table.edit, so result() and visibility can
    // be read after the OK click.
    ZelDlgOfPulseKeypf dialog(&table, nullptr);
    QVERIFY(showAndWait(&dialog));
    QTableWidget* grid = gridOf(&dialog);
    // The kind is picked before typing so the condition is judged against the new kind.
    if (waitKind != 0)
        QVERIFY(pickItem(waitBox(grid, 2), waitKind));
    if (what.startsWith(QLatin1Char('c'))) {
        // "c<n>" names column n of row 2; any other value names a line edit.
        QVERIFY(typeIntoCell(grid, grid->model()->index(2, what.mid(1).toInt()), text));
        QVERIFY(reactivate(&dialog));
    } else {
        retype(field(&dialog, what.toLatin1().constData()), text);
    }
    QVERIFY(clickChild(&dialog, QStringLiteral("btn_Ok")));
    if (message.isEmpty()) {
        QVERIFY(prompt.asked.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(table.rows().size(), 3);
        // A kind-2 row stores K0 whatever text column 3 held.
        if (waitKind == 2)
            verifyKindAndNumber(table.rows()[2].waitOperand, REG_K, 0);
        return;
    }
    // Exactly one warning: checking stops at the first fault.
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked.first().text, message);
    QCOMPARE(prompt.asked.first().title, QStringLiteral("警告"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(bytesOf(&table), before);
    if (what.startsWith(QLatin1Char('c'))) {
        const int column = what.mid(1).toInt();
        // The refused row is row 2 and it is selected.
        QCOMPARE(grid->selectionModel()->selectedRows().value(0).row(), 2);
        QCOMPARE(grid->item(2, column)->text(), after);
        // Only one data row writes this picture, so the artefact keeps one file.
        if (QTest::currentDataTag() == QByteArray("x text"))
            writePicture(&dialog, kFolder, QStringLiteral("keypf_dialog_refused_row"));
    } else {
        // For a line-edit fault, focus returns to the refused field.
        QCOMPARE(QApplication::focusWidget(), field(&dialog, what.toLatin1().constData()));
    }
}

void TestKeypfDialog::pulseCompleteReopened()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfKeypf table(nullptr);
    Operands operands = {reg(REG_K, 1), reg(REG_K, 0), reg(REG_K, 0)};
    prompt.drivers.append([&](QDialog* d) {
        QTableWidget* grid = gridOf(d);
        QVERIFY(menuOnRow(grid, menuOfDialog, -1, "tableAddItem"));
        // Kind 2 on the only row, so the Y7 typed next passes the OK checks.
        QVERIFY(pickItem(waitBox(grid, 0), 2));
        QVERIFY(typeIntoCell(grid, grid->model()->index(0, 3), QStringLiteral("Y7")));
        QVERIFY(reactivate(d));
        QVERIFY(clickChild(d, QStringLiteral("btn_Ok")));
    });
    prompt.drivers.append([&](QDialog* d) {
        // On reopening the condition reads K0, so the typed Y7 was not kept.
        QCOMPARE(rowText(gridOf(d), 0), QStringLiteral("0|0|脉冲发送完成|K0|1|M1"));
        QVERIFY(clickChild(d, QStringLiteral("btn_Cancle")));
    });
    QVERIFY(table.edit(operands));
    // The second dialog is cancelled, so edit returns false and operand 1 keeps the one-row count
    // from the first OK.
    QVERIFY(!table.edit(operands));
    QCOMPARE(prompt.dialogs.size(), 2);
    verifyKindAndNumber(operands[1], REG_K, 1);
}

void TestKeypfDialog::planeOutsideRange()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfKeypf table(nullptr);
    // K9 names no entry of the five-entry plane box.
    Operands operands = {reg(REG_K, 9), reg(REG_K, 4), reg(REG_K, 0)};
    prompt.drivers.append([&](QDialog* d) {
        // An out-of-range plane opens with no entry selected.
        QCOMPARE(child<QComboBox>(d, QStringLiteral("cmb_PlaneSelect"))->currentIndex(), -1);
        QVERIFY(clickChild(d, QStringLiteral("btn_Ok")));
    });
    QVERIFY(table.edit(operands));
    // With no selection the stored plane is 0 and operand 0 becomes K0, which fits index −1 plus
    // one.
    QCOMPARE(int(table.plane), 0);
    verifyKindAndNumber(operands[0], REG_K, 0);
    verifyKindAndNumber(operands[1], REG_K, 0); // an empty grid: K0 rows
}

void TestKeypfDialog::editCancelledKeepsPlane()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfKeypf table(nullptr);
    fillThreeRows(table);
    const QVector<stKeypfRow> rows = table.rows();
    // With only two operands edit returns false before any dialog is built.
    Operands tooFew = {reg(REG_K, 4), reg(REG_K, 3)};
    QVERIFY(!table.edit(tooFew));
    QVERIFY(prompt.dialogs.isEmpty());
    Operands operands = {reg(REG_K, 0x104), reg(REG_K, 3), reg(REG_K, 0)};
    prompt.drivers.append([&](QDialog* d) {
        // The delete happens in the dialog only; the cancel below keeps it out of the table.
        QVERIFY(menuOnRow(gridOf(d), menuOfDialog, 0, "tableDeleteItem"));
        QVERIFY(clickChild(d, QStringLiteral("btn_Cancle")));
    });
    QVERIFY(!table.edit(operands));
    // After the cancel the plane reads 4, where fillThreeRows had set 2. The row count and operand
    // 0 are unchanged.
    QCOMPARE(int(table.plane), 4);
    QCOMPARE(table.rows().size(), rows.size());
    verifyKindAndNumber(operands[0], REG_K, 0x104);
}

void TestKeypfDialog::importPoints_data()
{
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<QList<QPointF>>("points"); // end points of the built path
    // Four lines that return to the start give five end points.
    QTest::newRow("square") << "square.dxf"
                            << QList<QPointF>{{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}};
    QTest::newRow("shuffled slot")
        << "slot.dxf" << QList<QPointF>{{10, 15}, {30, 15}, {30, 5}, {10, 5}, {10, 15}};
    // Nine rows, one per end point in path order, including the jumps from (30,0) to (600,0) and
    // back to (300,0).
    QTest::newRow("gaps") << "gap.dxf"
                          << QList<QPointF>{{0, 0}, {10, 0}, {10.5, 0}, {20, 0}, {30, 0},
                                            {600, 0}, {590, 0}, {300, 0}, {310, 0}};
}

// Rows typed before are replaced by one default row per path entity, joining lines included;
// plane and operands stay as they were, and nothing reaches the table before OK.
void TestKeypfDialog::importPoints()
{
    QFETCH(QString, drawing);
    QFETCH(QList<QPointF>, points);
    ScriptedPrompt prompt;
    const QString path = motion_test::drawingPath(drawing);
    // One queued answer for the single chooser opened by the first import click.
    prompt.chosen = {{path}};
    ZelPulseTableDataOfKeypf table(nullptr);
    fillThreeRows(table);
    // Speed holds the bits of 1.5, so the field shows K1.5 and the check below proves the import
    // left it alone.
    table.speed.nAddr = 0x3FC00000;
    const QByteArray before = bytesOf(&table);
    ZelDlgOfPulseKeypf dialog(&table, nullptr);
    QVERIFY(showAndWait(&dialog));
    QVERIFY(clickChild(&dialog, QStringLiteral("btn_import")));
    QCOMPARE(prompt.choosersAsked.size(), 1);
    QCOMPARE(prompt.choosersAsked.first().caption, QStringLiteral("打开文件"));
    QCOMPARE(prompt.choosersAsked.first().filter, QStringLiteral("*.dxf"));
    QCOMPARE(prompt.choosersAsked.first().dir, QString());
    // The chosen path is remembered and becomes the next chooser's start directory.
    QCOMPARE(dialog.lastImportPath(), path);
    QVERIFY(prompt.asked.isEmpty());
    QTableWidget* grid = gridOf(&dialog);
    // One row per point; the three rows from fillThreeRows are gone.
    QCOMPARE(grid->rowCount(), points.size());
    for (int r = 0; r < points.size(); ++r) {
        QCOMPARE(QPointF(grid->item(r, 0)->text().toDouble(), grid->item(r, 1)->text().toDouble()),
                 points[r]);
        // Each imported row holds the default condition M0, jump 1 and end flag M1.
        QCOMPARE(grid->item(r, 3)->text() + grid->item(r, 4)->text() + grid->item(r, 5)->text(),
                 QStringLiteral("M01M1"));
        QCOMPARE(waitBox(grid, r)->currentIndex(), 0);
    }
    // Plane 2 shows as entry 1: index = plane − 1 holds when opening too.
    QCOMPARE(child<QComboBox>(&dialog, QStringLiteral("cmb_PlaneSelect"))->currentIndex(), 1);
    QCOMPARE(field(&dialog, "edit_Speed")->text(), QStringLiteral("K1.5"));
    // Before OK the table bytes still match the snapshot.
    QCOMPARE(bytesOf(&table), before);
    if (drawing == QLatin1String("slot.dxf"))
        writePicture(&dialog, kFolder, QStringLiteral("keypf_dialog_imported"));
    // The next chooser starts where the last one ended.
    QVERIFY(clickChild(&dialog, QStringLiteral("btn_import")));
    // The rows checked above are what OK stores after this second import click.
    QCOMPARE(prompt.choosersAsked.at(1).dir, path);
    QVERIFY(clickChild(&dialog, QStringLiteral("btn_Ok")));
    QCOMPARE(table.rows().size(), points.size());
    QCOMPARE(QPointF(table.rows().last().x, table.rows().last().y), points.last());
}

void TestKeypfDialog::importCancelledOrUnreadable()
{
    ScriptedPrompt prompt;
    // Two answers: a file the import cannot read, then an empty list that the later step treats as
    // a cancelled chooser.
    prompt.chosen = {{motion_test::drawingPath(QStringLiteral("binary.dxf"))}, {}};
    ZelPulseTableDataOfKeypf table(nullptr);
    fillThreeRows(table);
    ZelDlgOfPulseKeypf dialog(&table, nullptr);
    QVERIFY(showAndWait(&dialog));
    QTableWidget* grid = gridOf(&dialog);
    // Row 1's text is kept to prove the failed import leaves the rows untouched.
    const QString second = rowText(grid, 1);
    QVERIFY(clickChild(&dialog, QStringLiteral("btn_import")));
    // One warning for the unreadable file, and the three rows remain.
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked.first().text, QStringLiteral("打开文件失败"));
    QCOMPARE(grid->rowCount(), 3);
    QCOMPARE(rowText(grid, 1), second);
    // The path is remembered even though reading the file failed.
    QVERIFY(!dialog.lastImportPath().isEmpty());
    // A cancelled chooser empties the remembered path and changes nothing else.
    QVERIFY(clickChild(&dialog, QStringLiteral("btn_import")));
    QVERIFY(dialog.lastImportPath().isEmpty());
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(grid->rowCount(), 3);
}

QTEST_MAIN(TestKeypfDialog)
#include "tst_keypfdialog.moc"
