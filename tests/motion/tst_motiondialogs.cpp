// The TBL editor, the two segment editors, the polyline dialog and the segment view, worked as
// a user works them: key presses, clicks and context menus on the real widgets (offscreen), the
// dialogs run modally through the prompt service by the tables' own edit. Pictures go to
// artefacts/motion/.

#include "app/HelpTopic.h"
#include "app/ProgramLauncher.h"
#include "common/AddrCheckBinder.h"
#include "common/DataRoot.h"
#include "ladder/OperandText.h"
#include "motion/PolylineSegmentEditors.h"
#include "motion/PolylineTable.h"
#include "motion/TblTable.h"
#include "motion/ZelDlgOfPulsePolyline.h"
#include "motion/ZelDlgOfPulseTBL.h"
#include "motion/ZelPulseTableOfPolyline.h"
#include "support/DialogDriver.h"
#include "support/ScriptedPrompt.h"
#include "tst_motionfixture.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace ladder_test;
using Operands = QVector<stGraphIOElemVar>;

namespace {

const QString kFolder = QStringLiteral("motion");

// A right-click as the platform delivers it: the context-menu event at a point of the widget.
void rightClick(QWidget* widget, const QPoint& at)
{
    // The click and the event go to the same widget. Callers pass viewports, where item views take
    // mouse input.
    QTest::mouseClick(widget, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

// Clicks the menu entry of that object name in the open menu.
bool clickMenuEntry(QMenu* menu, const QString& name)
{
    // False when there is no menu, it never shows, no action has that name, or it stays open after
    // the click.
    if (!menu || !QTest::qWaitFor([&] { return menu->isVisible(); }))
        return false;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            return QTest::qWaitFor([&] { return !menu->isVisible(); });
        }
    }
    return false;
}

// The TBL dialog's rows live in this grid, found by the same name as in the key-point dialog.
QTableWidget* grid(QWidget* dialog) { return child<QTableWidget>(dialog, QStringLiteral("TBL_table")); }

// With row ≥ 0 that row's first cell is clicked first so it becomes current. Otherwise the point
// lies 5 pixels in from the viewport's bottom-left corner, and no cell is clicked.
void tblMenu(QWidget* dialog, const QString& entry, int row = -1)
{
    QTableWidget* table = grid(dialog);
    const QPoint at = row >= 0 ? table->visualRect(table->model()->index(row, 0)).center()
                               : QPoint(5, table->viewport()->height() - 5);
    if (row >= 0)
        clickCell(table, table->model()->index(row, 0));
    rightClick(table->viewport(), at);
    // The menu is found as a child of the grid. A failing QVERIFY here returns only from this
    // helper.
    QVERIFY(clickMenuEntry(table->findChild<QMenu*>(), entry));
}

// Coordinates and speed go through fk, while acceleration K100 and deceleration K120 are plain
// registers. collectTable relies on this when it expects acTime 100 and no float flag.
stPolylineSegment lineTo(float x, float y)
{
    stPolylineSegment s(true);
    s.endX = fk(x);
    s.endY = fk(y);
    s.speed = fk(50);
    s.acTime = reg(REG_K, 100);
    s.deTime = reg(REG_K, 120);
    return s;
}

// Both the radius and the middle point (15, 3) are set, so either arc type finds its fields
// filled; arcType decides which ones the editor uses.
stPolylineSegment arc(quint8 arcType)
{
    stPolylineSegment s = lineTo(20, 10);
    s.segmentKind = stPolylineSegment::Arc;
    s.arcType = arcType;
    s.arcRadius = fk(10);
    s.midX = fk(15);
    s.midY = fk(3);
    return s;
}

// Operand 0 is the plane, 1 the start register (none for a new table), 2 the segment count and 3
// the table id, as polylineNewTable checks after OK.
Operands polylineOperands()
{
    return {reg(REG_K, 1), reg(REG_NONE, 0), reg(REG_K, 0), reg(REG_K, 0)};
}

void verifyKindAndNumberOf(const stGraphIOElemVar& op, ePLCRegType kind, qint32 number)
{
    QCOMPARE(op.eRegType, kind);
    QCOMPARE(op.nAddr, number);
}

// Clicks the centre of the row's rectangle in the viewport, so the list's own selection handling
// runs.
void clickRow(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// The window's own boxes (the segment editors inside have widgets of the same names).
QGroupBox* mappingBox(QWidget* dialog)
{
    return child<QGroupBox>(child<QGroupBox>(dialog, QStringLiteral("groupBox_3")),
                            QStringLiteral("groupBox_4"));
}
QComboBox* unitBox(QWidget* window)
{
    return child<QComboBox>(child<QGroupBox>(window, QStringLiteral("groupBox_2")),
                            QStringLiteral("comboBox_2"));
}

// A point of the list under its last row.
QPoint belowRows(QListWidget* list)
{
    return QPoint(5, list->viewport()->height() - 5);
}

QLineEdit* field(QWidget* w, const char* name) { return child<QLineEdit>(w, QString::fromLatin1(name)); }
QLabel* label(QWidget* w, const char* name) { return child<QLabel>(w, QString::fromLatin1(name)); }

} // namespace

class TestMotionDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { resetMotionState(); }

    void tblFormAlone();
    void tblAccepted();
    void tblOperandChecks_data();
    void tblOperandChecks();
    void tblRowChecks_data();
    void tblRowChecks();
    void tblRowOperations();

    void editorForms();
    void collectTable_data();
    void collectTable();
    void typedOperandShownBack_data();
    void typedOperandShownBack();
    void addressLabels();
    void circleTypeChanges();

    void polylineNewTable();
    void polylineMappingAndRange();
    void polylineRefusedRowChange();
    void polylineStartAddress();
    void polylineRowOperations();
    void segmentView();
};

void TestMotionDialogs::initTestCase()
{
    const QString bin = qEnvironmentVariable("LADDER_BIN_DIR");
    QVERIFY2(!bin.isEmpty(), "LADDER_BIN_DIR not set");
    QVERIFY(bindAddrcheckLibrary(bin + QStringLiteral("/libaddrcheck.so")));
}

// ---- TBL editor ----

void TestMotionDialogs::tblFormAlone()
{
    // The dialog is built without running it, to check the form an empty table opens with.
    ZelPulseTableOfTBL table(nullptr);
    ZelDlgOfPulseTBL dialog(&table, nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("多段定位脉冲输出"));
    QCOMPARE(dialog.size(), QSize(691, 393));
    QCOMPARE(field(&dialog, "TBL_OUTPUT")->text(), QStringLiteral("Y0"));
    QVERIFY(field(&dialog, "TBL_DIRECTION")->text().isEmpty());
    auto* addr = child<QSpinBox>(&dialog, QStringLiteral("TBL_ADDR"));
    QCOMPARE(addr->value(), 0);
    // The spin box stops at 8000, which tblAccepted relies on when D9000 comes in.
    QCOMPARE(addr->maximum(), 8000);
    QCOMPARE(child<QComboBox>(&dialog, QStringLiteral("TBL_MODEL"))->currentText(), QStringLiteral("相对"));
    QCOMPARE(grid(&dialog)->columnCount(), 6);
    QCOMPARE(grid(&dialog)->rowCount(), 0);
    QCOMPARE(grid(&dialog)->horizontalHeaderItem(5)->text(), QStringLiteral("结束标识位"));
    // With a custom policy the grid emits customContextMenuRequested instead of handling the menu
    // itself.
    QCOMPARE(grid(&dialog)->contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestMotionDialogs::tblAccepted()
{
    ScriptedPrompt prompt;
    ZelPulseTableOfTBL table(nullptr);
    stTblSegment ending;
    ending.waitKind = 2;
    ending.condition = reg(REG_M, 7); // shown as K0 once stored
    table.setSegments({stTblSegment(), ending});
    // Operand 0 is the start register, 1 the pulse output, 2 the direction and 3 the table id
    // written back on OK.
    Operands operands = {reg(REG_D, 9000), reg(REG_Y, 0), reg(REG_Y, 5), reg(REG_K, 0)};
    // The variable name must survive the edit, as checked below.
    operands[0].strVarName = QStringLiteral("start");

    prompt.drivers.append([](QDialog* dialog) {
        auto* addr = child<QSpinBox>(dialog, QStringLiteral("TBL_ADDR"));
        QCOMPARE(addr->value(), 8000); // D9000 held within the spin box's range
        retype(addr, QStringLiteral("100"));
        // Lower-case y1 is stored as Y1, so the output check ignores case.
        retype(field(dialog, "TBL_OUTPUT"), QStringLiteral("y1"));
        retype(field(dialog, "TBL_DIRECTION"), QStringLiteral("M10"));
        // Mode entry 1 stores mode 1.
        QVERIFY(pickItem(child<QComboBox>(dialog, QStringLiteral("TBL_MODEL")), 1));
        QTableWidget* table = grid(dialog);
        QVERIFY(typeIntoCell(table, table->model()->index(0, 0), QStringLiteral("-500")));
        // Jump 2 in a two-row table names a segment that exists.
        QVERIFY(typeIntoCell(table, table->model()->index(0, 4), QStringLiteral("2")));
        writePicture(dialog, kFolder, QStringLiteral("tbl_editor"));
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
    });
    QVERIFY(table.edit(operands));
    QVERIFY(prompt.asked.isEmpty());
    // Only the number of operand 0 changes; its kind and its name stay.
    verifyKindAndNumberOf(operands[0], REG_D, 100);
    QCOMPARE(operands[0].strVarName, QStringLiteral("start"));
    verifyKindAndNumberOf(operands[1], REG_Y, 1);
    verifyKindAndNumberOf(operands[2], REG_M, 10);
    verifyKindAndNumberOf(operands[3], REG_K, table.id);
    QCOMPARE(table.mode, qint16(1));
    QCOMPARE(table.segments().size(), 2);
    QCOMPARE(table.segments()[0].frequency, -500);
    QCOMPARE(table.segments()[0].jump, qint16(2));
    // Segment 1 has wait kind 2, so the M7 it held is stored as K0.
    QCOMPARE(table.segments()[1].condition.eRegType, REG_K);
    QCOMPARE(table.segments()[1].condition.nAddr, 0);

    // The next opening shows K0 in the condition column; a cancelled edit changes nothing.
    prompt.drivers.append([](QDialog* dialog) {
        QCOMPARE(grid(dialog)->item(1, 3)->text(), QStringLiteral("K0"));
        QVERIFY(clickChild(dialog, QStringLiteral("btn_cancel")));
    });
    const Operands before = operands;
    QVERIFY(!table.edit(operands));
    // A cancelled edit leaves the operands as they were.
    QCOMPARE(operands[1].nAddr, before[1].nAddr);
    QCOMPARE(prompt.dialogs.size(), 2);
}

void TestMotionDialogs::tblOperandChecks_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // The output takes only Y. The direction takes M or Y but not D, and an empty direction is
    // refused.
    QTest::newRow("output M") << "TBL_OUTPUT" << "M0" << false;
    QTest::newRow("output nonsense") << "TBL_OUTPUT" << "Q" << false;
    QTest::newRow("output Y7") << "TBL_OUTPUT" << "Y7" << true;
    QTest::newRow("direction D") << "TBL_DIRECTION" << "D0" << false;
    QTest::newRow("direction empty") << "TBL_DIRECTION" << "" << false;
    QTest::newRow("direction M") << "TBL_DIRECTION" << "M8" << true;
    QTest::newRow("direction Y") << "TBL_DIRECTION" << "Y6" << true;
}

void TestMotionDialogs::tblOperandChecks()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    ScriptedPrompt prompt;
    ZelPulseTableOfTBL table(nullptr);
    Operands operands = {reg(REG_D, 0), reg(REG_Y, 0), reg(REG_Y, 5), reg(REG_K, 0)};
    bool focused = false;
    prompt.drivers.append([&](QDialog* dialog) {
        QLineEdit* edit = child<QLineEdit>(dialog, fieldName);
        retype(edit, text);
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
        // Focus is read right after the refused click, while the dialog is still open.
        focused = dialog->focusWidget() == edit;
    });
    QCOMPARE(table.edit(operands), accepted);
    QCOMPARE(prompt.asked.size(), accepted ? 0 : 1);
    if (!accepted) {
        QCOMPARE(prompt.asked[0].text, QStringLiteral("地址设置错误"));
        QVERIFY(focused);
        verifyKindAndNumberOf(table.pulseOutput, REG_Y, 0); // the copies edit() made
    }
}

void TestMotionDialogs::tblRowChecks_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("wait");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::addColumn<QString>("reset");

    // A bad frequency resets to 0 and a bad pulse count to 1, while a negative count is accepted.
    QTest::newRow("frequency letters") << 0 << "1x" << 0 << "脉冲频率设置错误" << "0";
    QTest::newRow("pulse count letters") << 1 << "abc" << 0 << "脉冲数设置错误" << "1";
    QTest::newRow("negative count") << 1 << "-7" << 0 << "" << "";
    // The same wait-kind rules as the key-point dialog: kind 0 only M, kind 1 only D or K, and
    // kind 2 anything.
    QTest::newRow("wait signal takes M") << 3 << "D5" << 0 << "等待条件设置错误,wait信号只能设置M位寄存器" << "M0";
    QTest::newRow("ATC time takes D") << 3 << "D5" << 1 << "" << "";
    QTest::newRow("ATC time refuses M") << 3 << "M0" << 1 << "等待条件设置错误,ATC时间只能设置D,K字寄存器" << "K1";
    // Under kind 2 even X0 passes.
    QTest::newRow("sending complete ignores") << 3 << "X0" << 2 << "" << "";
    QTest::newRow("jump 0") << 4 << "0" << 0 << "跳转目标错误,只能为现有段号" << "1";
    // With three segments, 3 is the highest jump that names an existing segment.
    QTest::newRow("jump 3 of 3") << 4 << "3" << 0 << "" << "";
    QTest::newRow("jump 4 of 3") << 4 << "4" << 0 << "跳转目标错误,只能为现有段号" << "1";
    QTest::newRow("end flag D") << 5 << "D1" << 0 << "结束标识设置错误,只能设置M位寄存器" << "M1";
}

void TestMotionDialogs::tblRowChecks()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, wait);
    QFETCH(QString, message);
    QFETCH(QString, reset);

    ScriptedPrompt prompt;
    ZelPulseTableOfTBL table(nullptr);
    // Three default segments; the fault goes into the middle row, index 1.
    table.setSegments({stTblSegment(), stTblSegment(), stTblSegment()});
    Operands operands = {reg(REG_D, 0), reg(REG_Y, 0), reg(REG_Y, 5), reg(REG_K, 0)};
    bool stillOpen = false;
    prompt.drivers.append([&](QDialog* dialog) {
        QTableWidget* table = grid(dialog);
        QVERIFY(typeIntoCell(table, table->model()->index(1, column), text));
        // The kind is picked after typing, so the condition is judged at OK against the picked
        // kind: "ATC time takes D" passes although D5 was typed under kind 0.
        if (wait != 0)
            QVERIFY(pickItem(static_cast<QComboBox*>(table->cellWidget(1, 2)), wait));
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
        // Visibility is read right after the click, while the driver still runs.
        stillOpen = dialog->isVisible();
        if (!message.isEmpty()) {
            QCOMPARE(table->item(1, column)->text(), reset);
            // The refused row's first cell is selected.
            QVERIFY(table->item(1, 0)->isSelected());
        }
    });
    QCOMPARE(table.edit(operands), message.isEmpty());
    QCOMPARE(stillOpen, !message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(prompt.asked.isEmpty());
        return;
    }
    QCOMPARE(prompt.asked.size(), 1);
    QCOMPARE(prompt.asked[0].title, QStringLiteral("警告"));
    QCOMPARE(prompt.asked[0].icon, QMessageBox::Warning);
    QCOMPARE(prompt.asked[0].text, message);
    QCOMPARE(table.segments().size(), 3); // nothing stored
}

void TestMotionDialogs::tblRowOperations()
{
    ScriptedPrompt prompt;
    ZelPulseTableOfTBL table(nullptr);
    table.setSegments({});
    Operands operands = {reg(REG_D, 0), reg(REG_Y, 0), reg(REG_Y, 5), reg(REG_K, 0)};
    prompt.drivers.append([&](QDialog* dialog) {
        QTableWidget* t = grid(dialog);
        tblMenu(dialog, QStringLiteral("tableInsertItem")); // no current row: nothing
        QCOMPARE(t->rowCount(), 0);
        tblMenu(dialog, QStringLiteral("tableAddItem"));
        tblMenu(dialog, QStringLiteral("tableAddItem"));
        QCOMPARE(t->rowCount(), 2);
        // New rows default to condition M0 and end flag M1.
        QCOMPARE(t->item(1, 3)->text(), QStringLiteral("M0"));
        QCOMPARE(t->item(1, 5)->text(), QStringLiteral("M1"));
        QVERIFY(typeIntoCell(t, t->model()->index(0, 0), QStringLiteral("11")));
        // Kind 2 on row 0; the move below carries both the typed 11 and this selection.
        QVERIFY(pickItem(static_cast<QComboBox*>(t->cellWidget(0, 2)), 2));
        tblMenu(dialog, QStringLiteral("tableMoveDown"), 0);
        QCOMPARE(t->item(1, 0)->text(), QStringLiteral("11"));
        QCOMPARE(static_cast<QComboBox*>(t->cellWidget(1, 2))->currentIndex(), 2);
        QCOMPARE(t->item(0, 0)->text(), QStringLiteral("0"));
        QCOMPARE(t->currentRow(), 0); // the current cell does not move
        tblMenu(dialog, QStringLiteral("tableMoveUp"), 0); // first row: no change
        QCOMPARE(t->item(1, 0)->text(), QStringLiteral("11"));
        tblMenu(dialog, QStringLiteral("tableMoveDown"), 1); // last row: no change
        QCOMPARE(t->item(1, 0)->text(), QStringLiteral("11"));
        // A new row goes in at index 1 and the row with 11 shifts to index 2.
        tblMenu(dialog, QStringLiteral("tableInsertItem"), 1);
        QCOMPARE(t->rowCount(), 3);
        QCOMPARE(t->item(1, 0)->text(), QStringLiteral("0"));
        QCOMPARE(t->item(2, 0)->text(), QStringLiteral("11"));
        // Deleting row 0 leaves the new default row and the row with 11, so segment 1 has
        // frequency 11 after OK.
        tblMenu(dialog, QStringLiteral("tableDeleteItem"), 0);
        QCOMPARE(t->rowCount(), 2);
        // Fills to the limit; no warning comes while below it.
        while (t->rowCount() < ZelDlgOfPulseTBL::kMaxRows)
            tblMenu(dialog, QStringLiteral("tableAddItem"));
        QVERIFY(prompt.asked.isEmpty());
        // With no current row, the insert at the limit still warns, while at 0 rows it did
        // nothing. So the limit is checked before the current row.
        t->setCurrentCell(-1, -1);
        tblMenu(dialog, QStringLiteral("tableInsertItem")); // 50 rows: warned, no current row
        tblMenu(dialog, QStringLiteral("tableAddItem"));
        QCOMPARE(t->rowCount(), 50);
        QCOMPARE(prompt.asked.size(), 2);
        // The message carries the limit, 50.
        QCOMPARE(prompt.asked[0].text, QStringLiteral("超出最大数量(50)"));
        QCOMPARE(prompt.asked[1].title, QStringLiteral("警告"));
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
    });
    QVERIFY(table.edit(operands));
    // The row with 11 is segment 1, and its kind-2 condition is stored as K0.
    QCOMPARE(table.segments().size(), 50);
    QCOMPARE(table.segments()[1].frequency, 11);
    QCOMPARE(table.segments()[1].condition.eRegType, REG_K);
}

// ---- segment editors ----

void TestMotionDialogs::editorForms()
{
    // Both editors are built without being shown, to check their starting forms.
    ZelPulseLineOfPolyline line;
    ZelPulseArcOfPolyline arcEditor;
    QCOMPARE(line.size(), QSize(501, 340));
    QCOMPARE(line.objectName(), QStringLiteral("ZelPulseLineOfPolyline"));
    QCOMPARE(child<QGroupBox>(&line, QStringLiteral("groupBox_line"))->title(), QStringLiteral("直线"));
    QCOMPARE(child<QComboBox>(&line, QStringLiteral("cmb_pointType"))->currentText(), QStringLiteral("相对坐标"));
    QCOMPARE(child<QComboBox>(&arcEditor, QStringLiteral("comboBox_3"))->currentText(), QStringLiteral("两点"));
    QCOMPARE(child<QComboBox>(&arcEditor, QStringLiteral("comboBox"))->currentText(), QStringLiteral("逆时针"));
    QCOMPARE(child<QComboBox>(&arcEditor, QStringLiteral("comboBox_2"))->currentText(), QStringLiteral("劣"));
    // Two-point layout at the start.
    QVERIFY(!child<QGroupBox>(&arcEditor, QStringLiteral("groupBox_two"))->isHidden());
    QVERIFY(child<QGroupBox>(&arcEditor, QStringLiteral("groupBox_three"))->isHidden());
    // In the two-point layout label_9 is shown and label_19 hidden; circleTypeChanges shows
    // label_19 once three points are chosen.
    QVERIFY(!label(&arcEditor, "label_9")->isHidden());
    QVERIFY(label(&arcEditor, "label_19")->isHidden());

    // With 0 the line's box title stays bare, and with 3 the arc's box title gets a "3. " prefix.
    line.fillFromSegment(lineTo(1, 2), 0);
    QCOMPARE(child<QGroupBox>(&line, QStringLiteral("groupBox_line"))->title(), QStringLiteral("直线"));
    arcEditor.fillFromSegment(arc(0), 3);
    QCOMPARE(child<QGroupBox>(&arcEditor, QStringLiteral("groupBox_Arc"))->title(), QStringLiteral("3. 圆弧"));
    // Coordinates take the unit as given and speed the unit per second.
    line.setUnit(QStringLiteral("pls"));
    QCOMPARE(label(&line, "unit_endX")->text(), QStringLiteral("pls"));
    QCOMPARE(label(&line, "unit_speed")->text(), QStringLiteral("pls/s"));
}

void TestMotionDialogs::collectTable_data()
{
    QTest::addColumn<bool>("arcEditor");
    QTest::addColumn<int>("arcType");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: collected

    // Every field takes only D or K; H, M, Y, X, S and T are refused with a field-specific
    // message.
    QTest::newRow("H10 end X") << false << 0 << "mm" << "Edit_endX" << "H10" << "X轴终点坐标设置错误(D,K)";
    QTest::newRow("M0 end X") << false << 0 << "mm" << "Edit_endX" << "M0" << "X轴终点坐标设置错误(D,K)";
    QTest::newRow("D200 end X") << false << 0 << "mm" << "Edit_endX" << "D200" << "";
    QTest::newRow("K5 end Y") << false << 0 << "pls" << "Edit_endY" << "K5" << "";
    QTest::newRow("Y acc") << false << 0 << "mm" << "Edit_acTime" << "Y0" << "加速时间设置错误(D,K)";
    QTest::newRow("M dec") << true << 0 << "mm" << "Edit_deTime" << "M3" << "减速时间设置错误(D,K)";
    QTest::newRow("X speed") << true << 1 << "mm" << "Edit_speed" << "X0" << "速度设置错误(D,K)";
    QTest::newRow("radius") << true << 0 << "mm" << "Edit_arcradius" << "M1" << "圆弧半径设置错误(D,K)";
    // A two-point arc (type 0) checks the radius and a three-point arc (type 1) the middle point.
    // The field a type does not use is not checked, so junk passes there.
    QTest::newRow("radius unused") << true << 1 << "mm" << "Edit_arcradius" << "junk" << "";
    QTest::newRow("mid X") << true << 1 << "mm" << "Edit_midX" << "S1" << "X轴中间点设置错误(D,K)";
    QTest::newRow("mid Y") << true << 1 << "pls" << "Edit_midY" << "T1" << "Y轴中间点设置错误(D,K)";
    QTest::newRow("mid unused") << true << 0 << "mm" << "Edit_midY" << "junk" << "";
    // The unit check is case-sensitive: only "mm" gives float operands.
    QTest::newRow("MM is pulses") << false << 0 << "MM" << "Edit_endX" << "K7" << "";
}

void TestMotionDialogs::collectTable()
{
    QFETCH(bool, arcEditor);
    QFETCH(int, arcType);
    QFETCH(QString, unit);
    QFETCH(QString, fieldName);
    QFETCH(QString, text);
    QFETCH(QString, message);

    ScriptedPrompt prompt;
    ZelPulseLineOfPolyline line;
    ZelPulseArcOfPolyline arcPanel;
    QWidget* panel = arcEditor ? static_cast<QWidget*>(&arcPanel) : &line;
    // Shown so that retype's key presses reach the field.
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel));
    const stPolylineSegment start = arcEditor ? arc(quint8(arcType)) : lineTo(3, 4);
    if (arcEditor) {
        arcPanel.setUnit(unit);
        // Filled as row 1, after the unit is set.
        arcPanel.fillFromSegment(start, 1);
    } else {
        line.setUnit(unit);
        line.fillFromSegment(start, 1);
    }
    QLineEdit* edit = child<QLineEdit>(panel, fieldName);
    retype(edit, text);

    // The radius K77 and middle point K78, K79 let the test see which fields collect leaves alone.
    stPolylineSegment collected(false);
    collected.arcRadius = reg(REG_K, 77);
    collected.midX = reg(REG_K, 78);
    collected.midY = reg(REG_K, 79);
    const bool ok = arcEditor ? arcPanel.collectSegment(collected) : line.collectSegment(collected);
    QCOMPARE(ok, message.isEmpty());
    if (!ok) {
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].title, QStringLiteral("警告"));
        QCOMPARE(prompt.asked[0].text, message);
        // The warning's parent is the editor panel itself.
        QCOMPARE(prompt.parents[0], panel);
        // The refused field has its whole text selected.
        QCOMPARE(edit->selectedText(), edit->text());
        return;
    }
    QVERIFY(prompt.asked.isEmpty());
    // With "mm", coordinates, speed and middle point become floats; the times never do.
    const bool floats = unit == QLatin1String("mm");
    QCOMPARE(collected.segmentKind, qint8(arcEditor ? 1 : 0));
    QCOMPARE(collected.endX.bFloat, floats);
    QCOMPARE(collected.speed.bFloat, floats);
    QCOMPARE(collected.midY.bFloat, floats);
    QVERIFY(!collected.acTime.bFloat);
    QVERIFY(!collected.deTime.bFloat);
    QCOMPARE(collected.acTime.nAddr, 100);
    if (arcEditor && arcType == 1) // a three-point arc leaves the radius alone
        QCOMPARE(collected.arcRadius.nAddr, 77);
    if (arcEditor && arcType == 0) // and a two-point arc the middle point
        QCOMPARE(collected.midX.nAddr, 78);
    if (fieldName == QLatin1String("Edit_endX") && text == QLatin1String("D200"))
        verifyKindAndNumberOf(collected.endX, REG_D, 200);
    if (text == QLatin1String("K7"))
        verifyKindAndNumberOf(collected.endX, REG_K, 7); // an integer: "MM" is not "mm"
}

void TestMotionDialogs::typedOperandShownBack_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("text");
    QTest::newRow("indexed by V") << "mm" << "D100V1";
    QTest::newRow("indexed by Z") << "mm" << "D8000Z7";
    QTest::newRow("float constant") << "mm" << "K1.5";
    // A non-mm unit keeps an integer, with its sign.
    QTest::newRow("negative integer") << "PLS" << "K-5";
}

// What a segment keeps of a typed operand is what its editor shows when the row comes back.
void TestMotionDialogs::typedOperandShownBack()
{
    QFETCH(QString, unit);
    QFETCH(QString, text);
    ScriptedPrompt prompt;
    ZelPulseLineOfPolyline line;
    line.setUnit(unit);
    // Filled as row 1 before the field is retyped.
    line.fillFromSegment(lineTo(3, 4), 1);
    line.show();
    QVERIFY(QTest::qWaitForWindowExposed(&line));
    retype(child<QLineEdit>(&line, QStringLiteral("Edit_endX")), text);
    stPolylineSegment collected(false);
    QVERIFY(line.collectSegment(collected));
    QVERIFY(prompt.asked.isEmpty());
    // Filling another segment first replaces the field text, so the last check reads text rebuilt
    // from collected.
    line.fillFromSegment(lineTo(0, 0), 1);
    line.fillFromSegment(collected, 1);
    QCOMPARE(child<QLineEdit>(&line, QStringLiteral("Edit_endX"))->text(), text);
}

void TestMotionDialogs::addressLabels()
{
    ZelPulseArcOfPolyline arcPanel;
    // From start D100 and offset 11, X end is the two words D111D112, coordinate type +4 gives
    // D115, speed +9..+10 gives D120D121, and deceleration +12 gives D123.
    arcPanel.showAddressLabels(reg(REG_D, 100), 11, true);
    QCOMPARE(label(&arcPanel, "label_6")->text(), QStringLiteral("X轴终点坐标:\n(D111D112)"));
    QCOMPARE(label(&arcPanel, "label_8")->text(), QStringLiteral("坐标类型:\n(D115)"));
    QCOMPARE(label(&arcPanel, "label_19")->text(), QStringLiteral("速度:\n(D120D121)"));
    QCOMPARE(label(&arcPanel, "label_21")->text(), QStringLiteral("减速时间:\n(D123)"));
    // With false the labels go back to their bare titles.
    arcPanel.showAddressLabels(reg(REG_D, 100), 11, false);
    QCOMPARE(label(&arcPanel, "label_6")->text(), QStringLiteral("X轴终点坐标:"));
    QCOMPARE(label(&arcPanel, "label_19")->text(), QStringLiteral("速度:"));

    ZelPulseLineOfPolyline line;
    line.showAddressLabels(reg(REG_K, 10), 0, true); // no prefix unless the start is a D register
    // From start 10 and offset 0, speed is 10+5 and 10+6, shown as 1516, and deceleration is 10+8,
    // shown as 18.
    QCOMPARE(label(&line, "label_9")->text(), QStringLiteral("速度:\n(1516)"));
    QCOMPARE(label(&line, "label_11")->text(), QStringLiteral("减速时间:\n(18)"));
}

void TestMotionDialogs::circleTypeChanges()
{
    ZelPulseArcOfPolyline arcPanel;
    arcPanel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&arcPanel));
    // values() returns each emission's first argument and clears the spy, so each check sees only
    // the latest step.
    QSignalSpy spy(&arcPanel, &ZelPulseArcOfPolyline::CircleTypeChange);
    auto values = [&] {
        QList<int> out;
        for (const QList<QVariant>& args : spy)
            out.append(args.at(0).toInt());
        spy.clear();
        return out;
    };
    auto* type = child<QComboBox>(&arcPanel, QStringLiteral("comboBox_3"));

    // A two-point fill emits 0.
    arcPanel.fillFromSegment(arc(0), 1);
    QCOMPARE(values(), QList<int>({0}));
    arcPanel.fillFromSegment(arc(1), 2); // three-point right after two-point
    // Filling three-point after two-point emits 2, then 0.
    QCOMPARE(values(), QList<int>({2, 0}));
    QVERIFY(child<QGroupBox>(&arcPanel, QStringLiteral("groupBox_two"))->isHidden());
    QVERIFY(!label(&arcPanel, "label_19")->isHidden());

    QVERIFY(pickItem(type, 0)); // filled as three-point, switched to two points
    QCOMPARE(values(), QList<int>({-2}));
    arcPanel.fillFromSegment(arc(0), 1);
    // Drains this fill's emissions so the next check sees only the picks.
    values();
    QVERIFY(pickItem(type, 1));
    QCOMPARE(values(), QList<int>({2}));
    // By the combo, two to three emits 2 and three back to two emits 0. The −2 above came only
    // when the three-point type had been set by a fill.
    QVERIFY(pickItem(type, 0));
    QCOMPARE(values(), QList<int>({0}));
}

// ---- polyline dialog ----

void TestMotionDialogs::polylineNewTable()
{
    ScriptedPrompt prompt;
    // An empty temporary directory is the data root for this edit and is cleared afterwards.
    QTemporaryDir root;
    setDataRoot(root.path());
    ZelPulseTableDataOfPolyLine table(nullptr);
    Operands operands = polylineOperands();
    prompt.drivers.append([&](QDialog* dialog) {
        QCOMPARE(dialog->size(), QSize(659, 395));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("多段线插补"));
        auto* list = child<QListWidget>(dialog, QStringLiteral("listWidget"));
        QCOMPARE(list->count(), 0);
        QVERIFY(!label(dialog, "lab_prompt")->isHidden());
        QVERIFY(!mappingBox(dialog)->isEnabled());
        QVERIFY(!unitBox(dialog)->isEnabled());
        // With no segments the range is D0-D5, six words.
        QCOMPARE(label(dialog, "lab_AddrRange")->text(), QStringLiteral("使用:D0-D5"));
        auto* d = static_cast<ZelDlgOfPulsePolyline*>(dialog);
        QVERIFY(d->lineEditorWidget()->isHidden());
        QVERIFY(d->arcEditorWidget()->isHidden());

        // The first right-click hides the prompt label.
        rightClick(list->viewport(), QPoint(20, 20));
        QVERIFY(label(dialog, "lab_prompt")->isHidden());
        QMenu* menu = d->menu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 7);
        QVERIFY(!menu->actions()[2]->isEnabled()); // insert: no current row
        QVERIFY(clickMenuEntry(menu, QStringLiteral("polylineAddLine")));
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(), QStringLiteral("1. 直线"));
        // An added row does not become current; the editor stays hidden until the row is clicked.
        QCOMPARE(list->currentRow(), -1);
        // One line adds nine words: D0-D5 becomes D0-D14.
        QCOMPARE(label(dialog, "lab_AddrRange")->text(), QStringLiteral("使用:D0-D14"));
        clickRow(list, 0);
        QVERIFY(!d->lineEditorWidget()->isHidden());
        QVERIFY(clickChild(dialog, QStringLiteral("btn_Help"))); // no help file here
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].text, QStringLiteral("未找到帮助文档！"));
        QCOMPARE(prompt.parents[0], dialog);
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
    });
    QVERIFY(table.edit(operands));
    setDataRoot(QString());
    QCOMPARE(table.segments().size(), 1);
    QCOMPARE(table.storedSegments().size(), 2); // with its end marker
    verifyKindAndNumberOf(operands[0], REG_K, 1);
    // A table with no start register gets D0.
    verifyKindAndNumberOf(operands[1], REG_D, 0);
    QCOMPARE(operands[2].nAddr, 1);
    QCOMPARE(operands[3].nAddr, table.id);
}

void TestMotionDialogs::polylineMappingAndRange()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfPolyLine table(nullptr);
    // A line, a two-point arc and a three-point arc.
    table.setSegments({lineTo(10, 0), arc(0), arc(1)});
    Operands operands = polylineOperands();
    operands[1] = reg(REG_D, 100);
    prompt.drivers.append([&](QDialog* dialog) {
        auto* d = static_cast<ZelDlgOfPulsePolyline*>(dialog);
        auto* list = child<QListWidget>(dialog, QStringLiteral("listWidget"));
        QLabel* range = label(dialog, "lab_AddrRange");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(2)->text(), QStringLiteral("3. 圆弧"));
        // The first row is current on opening. D100-D138 is 39 words: 6, plus 9 for the line, 11
        // for the two-point arc and 13 for the three-point arc.
        QCOMPARE(list->currentRow(), 0);
        QVERIFY(label(dialog, "lab_prompt")->isHidden());
        QCOMPARE(range->text(), QStringLiteral("使用:D100-D138"));
        QCOMPARE(field(d->lineEditorWidget(), "Edit_endX")->text(), QStringLiteral("K10"));
        writePicture(dialog, kFolder, QStringLiteral("polyline_dialog_line"));

        // Mapping choice 1 enables the mapping box and the address labels in the editors.
        QVERIFY(pickItem(child<QComboBox>(dialog, QStringLiteral("check_OnlyUseAddr")), 1));
        QVERIFY(mappingBox(dialog)->isEnabled());
        QCOMPARE(label(d->lineEditorWidget(), "label_6")->text(),
                 QStringLiteral("X轴终点坐标:\n(D100D101)"));

        clickRow(list, 2); // 20 words before the third segment
        QVERIFY(!d->arcEditorWidget()->isHidden());
        QVERIFY(d->lineEditorWidget()->isHidden());
        QCOMPARE(label(d->arcEditorWidget(), "label_6")->text(),
                 QStringLiteral("X轴终点坐标:\n(D120D121)"));
        QCOMPARE(label(d->arcEditorWidget(), "label_19")->text(), QStringLiteral("速度:\n(D129D130)"));
        writePicture(dialog, kFolder, QStringLiteral("polyline_dialog_three_point_arc_mapped"));

        clickRow(list, 1); // an arc by radius: three points raise the range end at once
        auto* type = child<QComboBox>(d->arcEditorWidget(), QStringLiteral("comboBox_3"));
        QVERIFY(pickItem(type, 1));
        // A three-point arc is two words longer than a two-point one: D138 becomes D140.
        QCOMPARE(range->text(), QStringLiteral("使用:D100-D140"));
        QVERIFY(pickItem(type, 0));
        QCOMPARE(range->text(), QStringLiteral("使用:D100-D138"));
        QVERIFY(pickItem(type, 1));
        // D300 goes into the middle point, which the three-point arc uses and OK stores.
        retype(field(d->arcEditorWidget(), "Edit_midX"), QStringLiteral("D300"));

        // Choice 2 disables the segment list.
        QVERIFY(pickItem(child<QComboBox>(dialog, QStringLiteral("check_OnlyUseAddr")), 2));
        QVERIFY(!list->isEnabled());
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
    });
    QVERIFY(table.edit(operands));
    QVERIFY(prompt.asked.isEmpty());
    // planeNo 1 came from operand K1, and the unit stays 0.
    QCOMPARE(table.onlyUseAddr, quint8(2));
    QCOMPARE(table.planeNo, quint8(1));
    QCOMPARE(table.unit, quint8(0));
    const QVector<stPolylineSegment> stored = table.segments();
    QCOMPARE(stored.size(), 3);
    QCOMPARE(stored[1].arcType, quint8(1));
    verifyKindAndNumberOf(stored[1].midX, REG_D, 300);
    verifyKindAndNumberOf(table.startAddr, REG_D, 100);
    verifyKindAndNumberOf(operands[1], REG_D, 100);
    // Operand 2 holds the segment count.
    QCOMPARE(operands[2].nAddr, 3);

    // The plane chosen is stored; the unit shown is the table's and stays.
    prompt.drivers.append([&](QDialog* dialog) {
        QCOMPARE(child<QComboBox>(dialog, QStringLiteral("check_OnlyUseAddr"))->currentIndex(), 2);
        // Plane entry 2 stores planeNo 3 and operand 0 K3.
        QVERIFY(pickItem(child<QComboBox>(dialog, QStringLiteral("comboBox")), 2));
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
    });
    QVERIFY(table.edit(operands));
    QCOMPARE(table.planeNo, quint8(3));
    verifyKindAndNumberOf(operands[0], REG_K, 3);
}

void TestMotionDialogs::polylineRefusedRowChange()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfPolyLine table(nullptr);
    table.setSegments({lineTo(1, 2), arc(0)});
    Operands operands = polylineOperands();
    prompt.drivers.append([&](QDialog* dialog) {
        auto* d = static_cast<ZelDlgOfPulsePolyline*>(dialog);
        auto* list = child<QListWidget>(dialog, QStringLiteral("listWidget"));
        QLineEdit* endX = field(d->lineEditorWidget(), "Edit_endX");
        // H10 is refused, since the editor takes only D or K.
        retype(endX, QStringLiteral("H10"));
        // Leaving the row checks the current editor first; this row change is refused.
        clickRow(list, 1);
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].text, QStringLiteral("X轴终点坐标设置错误(D,K)"));
        QTRY_COMPARE(list->currentRow(), 0); // put back by the timer
        QVERIFY(!d->lineEditorWidget()->isHidden());
        QCOMPARE(endX->text(), QStringLiteral("H10"));
        // Waits so that a second warning from restoring the row would have appeared.
        QTest::qWait(20);
        QCOMPARE(prompt.asked.size(), 1); // no second warning for the restore

        // An add is refused while the editor holds the refused text; OK too.
        rightClick(list->viewport(), belowRows(list));
        QVERIFY(clickMenuEntry(d->menu(), QStringLiteral("polylineAddArc")));
        QCOMPARE(list->count(), 2);
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
        QVERIFY(dialog->isVisible());
        // Two more warnings: one for the refused add and one for the refused OK.
        QCOMPARE(prompt.asked.size(), 3);

        // D40 is valid, so the row change is now allowed.
        retype(endX, QStringLiteral("D40"));
        clickRow(list, 1);
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(!d->arcEditorWidget()->isHidden());
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
    });
    QVERIFY(table.edit(operands));
    verifyKindAndNumberOf(table.segments()[0].endX, REG_D, 40);
}

void TestMotionDialogs::polylineStartAddress()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfPolyLine table(nullptr);
    table.setSegments({lineTo(1, 2)});
    table.startAddr = reg(REG_D, 7, 4);
    Operands operands = polylineOperands();
    prompt.drivers.append([&](QDialog* dialog) {
        QLineEdit* start = field(dialog, "edit_startAddr");
        QLabel* range = label(dialog, "lab_AddrRange");
        QVERIFY(pickItem(child<QComboBox>(dialog, QStringLiteral("check_OnlyUseAddr")), 1));
        // Lower-case d20 is accepted and the range follows at once: D20-D34, 6 + 9 words for one
        // line.
        retype(start, QStringLiteral("d20"));
        QTest::keyClick(start, Qt::Key_Tab); // leaving the field ends the edit
        QCOMPARE(range->text(), QStringLiteral("使用:D20-D34"));
        // K5 is refused as a start; the range keeps D20.
        retype(start, QStringLiteral("K5"));
        QTest::keyClick(start, Qt::Key_Tab);
        QCOMPARE(prompt.asked.size(), 1);
        QCOMPARE(prompt.asked[0].text, QStringLiteral("地址设置错误"));
        QCOMPARE(start->selectedText(), QStringLiteral("K5"));
        QCOMPARE(range->text(), QStringLiteral("使用:D20-D34"));
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK"))); // mapped: refused
        QVERIFY(dialog->isVisible());
        QCOMPARE(prompt.asked.size(), 2);
        QVERIFY(pickItem(child<QComboBox>(dialog, QStringLiteral("check_OnlyUseAddr")), 0));
        QCOMPARE(prompt.asked.size(), 3); // the mapping choice checks the text too
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK"))); // not mapped: accepted
    });
    QVERIFY(table.edit(operands));
    verifyKindAndNumberOf(table.startAddr, REG_D, 7); // not written without a mapping
    QCOMPARE(table.onlyUseAddr, quint8(0));
}

void TestMotionDialogs::polylineRowOperations()
{
    ScriptedPrompt prompt;
    ZelPulseTableDataOfPolyLine table(nullptr);
    table.setSegments({arc(0)});
    Operands operands = polylineOperands();
    prompt.drivers.append([&](QDialog* dialog) {
        auto* d = static_cast<ZelDlgOfPulsePolyline*>(dialog);
        auto* list = child<QListWidget>(dialog, QStringLiteral("listWidget"));
        auto menu = [&](const char* entry) {
            rightClick(list->viewport(), belowRows(list));
            QVERIFY(clickMenuEntry(d->menu(), QString::fromLatin1(entry)));
        };
        // Typed into the arc's editor and not yet stored.
        retype(field(d->arcEditorWidget(), "Edit_speed"), QStringLiteral("K9"));
        menu("polylineInsertLine"); // at row 0: defaults; the arc stays current
        QCOMPARE(list->item(0)->text(), QStringLiteral("1. 直线"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("2. 圆弧"));
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(!d->arcEditorWidget()->isHidden());
        menu("polylineAddLine"); // takes the arc's speed still in the editor
        QCOMPARE(d->workList().segments()[2].speed.nAddr, d->workList().segments()[1].speed.nAddr);
        // The arc's speed is still a float after K9 was typed, while the inserted line keeps a
        // speed number of 0.
        QVERIFY(d->workList().segments()[1].speed.bFloat);
        QCOMPARE(d->workList().segments()[0].speed.nAddr, 0);

        clickRow(list, 0);
        retype(field(d->lineEditorWidget(), "Edit_endX"), QStringLiteral("D8"));
        menu("polylineMoveDown"); // the line moves with the values in its editor
        QCOMPARE(list->item(0)->text(), QStringLiteral("1. 圆弧"));
        QCOMPARE(list->item(1)->text(), QStringLiteral("2. 直线"));
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(field(d->lineEditorWidget(), "Edit_endX")->text(), QStringLiteral("D8"));
        // The current row 1 is deleted, leaving the arc and the added line: 6 + 11 + 9 = 26 words,
        // D0-D25.
        menu("polylineDeleteItem");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(1)->text(), QStringLiteral("2. 直线"));
        QCOMPARE(label(dialog, "lab_AddrRange")->text(), QStringLiteral("使用:D0-D25"));
        QVERIFY(clickChild(dialog, QStringLiteral("btn_OK")));
    });
    QVERIFY(table.edit(operands));
    QCOMPARE(table.segments().size(), 2);
    // The arc is stored first, as the move left it.
    QCOMPARE(table.segments()[0].segmentKind, qint8(stPolylineSegment::Arc));
    QCOMPARE(operands[2].nAddr, 2);
}

void TestMotionDialogs::segmentView()
{
    ScriptedPrompt prompt;
    QWidget canvas;
    // The view is found among canvas's children below.
    ZelPulseTableDataOfPolyLine table(&canvas);
    table.setSegments({lineTo(5, 6), arc(1)});
    // planeNo 4 shows as plane entry 3: index = plane − 1.
    table.startAddr = reg(REG_D, 200, 4);
    table.planeNo = 4;
    QVERIFY(table.showView());
    ZelPulseTableOfPolyline* view = canvas.findChild<ZelPulseTableOfPolyline*>();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QCOMPARE(view->windowTitle(), QStringLiteral("多段线插补"));
    // OK is disabled in the view.
    QVERIFY(!child<QPushButton>(view, QStringLiteral("btn_OK"))->isEnabled());
    QCOMPARE(field(view, "edit_startAddr")->text(), QStringLiteral("D200"));
    QCOMPARE(child<QComboBox>(view, QStringLiteral("comboBox"))->currentIndex(), 3);
    auto* list = child<QListWidget>(view, QStringLiteral("listWidget"));
    QCOMPARE(list->count(), 2);
    clickRow(list, 1);
    QVERIFY(!view->arcEditorWidget()->isHidden());
    QCOMPARE(field(view->arcEditorWidget(), "Edit_midX")->text(), QStringLiteral("K15"));
    writePicture(view, kFolder, QStringLiteral("polyline_view"));

    rightClick(list->viewport(), belowRows(list)); // built, not shown
    QVERIFY(view->menu());
    QVERIFY(!view->menu()->isVisible());

    // A unit change updates the editors' labels only; the table's unit stays 0.
    QVERIFY(pickItem(unitBox(view), 1));
    QCOMPARE(label(view->arcEditorWidget(), "unit_midX")->text(), QStringLiteral("pls"));
    QCOMPARE(table.unit, quint8(0));
    QCOMPARE(table.segments().size(), 2); // a browser: nothing written back
    QVERIFY(prompt.dialogs.isEmpty());
}

QTEST_MAIN(TestMotionDialogs)
#include "tst_motiondialogs.moc"
