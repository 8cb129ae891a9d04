/*
 * Editor for a key-point table, with a hand-built form laid out by fixed coordinates: setupUi
 * places the widgets and retranslateUi gives them their texts. The constructor loads the table's
 * plane, speed, ramp times and rows into the widgets. Rows live only in the grid until OK, which
 * parses the three header fields and then every row through readRow; the table is written only
 * after all of them pass. A DXF import replaces the grid with one row per path entity. The context
 * menu adds, inserts and deletes grid rows only.
 */
#include "motion/ZelDlgOfPulseKeypf.h"

#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "motion/CADGraphPlaneSYS.h"
#include "motion/FormBuilding.h"
#include "motion/OperandParse.h"

#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QSignalBlocker>

#include <cmath>

namespace {

// Used as the dialog's object name when it has none.
const char* const kContext = "ZelDlgOfPulseKeypf";

// setRowCells puts a QComboBox in column 2 of each row, and readRow still checks the result for
// null.
QComboBox* waitBox(QTableWidget* grid, int r)
{
    return static_cast<QComboBox*>(grid->cellWidget(r, 2));
}

// A cell without an item reads as an empty string, which the coordinate check refuses.
QString cellText(QTableWidget* grid, int r, int c)
{
    const QTableWidgetItem* item = grid->item(r, c);
    return item ? item->text() : QString();
}

// A coordinate cell as a single-precision number; infinite and not-a-number are refused.
bool readKeypfCoordinate(const QString& text, float& value)
{
    bool ok = false;
    value = text.toFloat(&ok);
    return ok && std::isfinite(value);
}

// text parsed into a fresh operand (float constants as asked); true when it gives one of
// the kinds.
bool parseOperandOf(const QString& text, bool isFloat, std::initializer_list<ePLCRegType> kinds,
                    stGraphIOElemVar& op)
{
    // Parsing goes into a fresh operand, so op is written only on success with an allowed kind and
    // otherwise keeps its value. For example, kinds {K, D} with text that parses to an M bit match
    // nothing and return false.
    stGraphIOElemVar fresh;
    fresh.bFloat = isFloat;
    if (!parseMotionOperand(text, isFloat, fresh))
        return false;
    for (ePLCRegType kind : kinds) {
        if (fresh.eRegType == kind) {
            op = fresh;
            return true;
        }
    }
    return false;
}

} // namespace

void Ui_ZelDlgOfPulseKeypf::setupUi(QDialog* owner)
{
    using motion_forms::placed;
    // Only an unnamed dialog takes kContext as its object name.
    if (owner->objectName().isEmpty())
        owner->setObjectName(QString::fromLatin1(kContext));
    owner->resize(680, 387);
    cmb_PlaneSelect = placed<QComboBox>(owner, "cmb_PlaneSelect", 20, 10, 111, 22);
    btn_import = placed<QPushButton>(owner, "btn_import", 320, 360, 100, 23);
    btn_Ok = placed<QPushButton>(owner, "btn_Ok", 430, 360, 100, 23);
    btn_Cancle = placed<QPushButton>(owner, "btn_Cancle", 540, 360, 100, 23);
    TBL_table = placed<QTableWidget>(owner, "TBL_table", 10, 70, 661, 288);
    // There are six columns: X, Y, wait event, condition, jump target and end flag. Column 2 holds
    // a combo box and the others hold text items.
    TBL_table->setColumnCount(6);
    TBL_table->setRowCount(0);
    // A right-click then emits customContextMenuRequested, which the slot named after TBL_table
    // receives.
    TBL_table->setContextMenuPolicy(Qt::CustomContextMenu);
    TBL_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    groupBox = placed<QGroupBox>(owner, "groupBox", 150, 5, 521, 61);
    label = placed<QLabel>(groupBox, "label", 20, 10, 81, 16);
    edit_Speed = placed<QLineEdit>(groupBox, "edit_Speed", 110, 5, 113, 20);
    label_2 = placed<QLabel>(groupBox, "label_2", 20, 30, 81, 20);
    edit_slow = placed<QLineEdit>(groupBox, "edit_slow", 110, 30, 113, 20);
    label_3 = placed<QLabel>(groupBox, "label_3", 300, 5, 81, 20);
    edit_ace = placed<QLineEdit>(groupBox, "edit_ace", 390, 5, 113, 20);
    owner->setWindowTitle(QStringLiteral("Dialog"));
    retranslateUi(owner);
    // Runs last, after every widget has its object name, so the dialog's on_<object>_<signal>
    // slots for the buttons and the grid get connected here.
    QMetaObject::connectSlotsByName(owner);
}

void Ui_ZelDlgOfPulseKeypf::retranslateUi(QDialog*)
{
    // An entry's position is the plane number minus one: loading selects plane - 1 and OK stores
    // index + 1, so plane 3 is index 2.
    motion_forms::refill(cmb_PlaneSelect, {tr("平面系统_1"), tr("平面系统_2"), tr("平面系统_3"), tr("平面系统_4"),
                                           tr("平面系统_5")});
    btn_import->setText(tr("图形导入"));
    btn_Ok->setText(tr("确定"));
    btn_Cancle->setText(tr("取消"));
    TBL_table->setHorizontalHeaderLabels({tr("X坐标"), tr("Y坐标"), tr("等待事件"),
                                          tr("执行条件"), tr("跳转至"),
                                          tr("结束标识位")});
    label->setText(tr("速度:"));
    label_2->setText(tr("减速时间:"));
    label_3->setText(tr("加速时间:"));
}

ZelDlgOfPulseKeypf::ZelDlgOfPulseKeypf(ZelPulseTableDataOfKeypf* t, QWidget* parent)
    : QDialog(parent), form(new Ui_ZelDlgOfPulseKeypf), table(t)
{
    form->setupUi(this);
    if (table)
        setWindowTitle(table->caption);
    // The widths follow the column order and total 630 inside the 661-wide grid.
    const int widths[] = {100, 100, 150, 100, 100, 80};
    for (int c = 0; c < 6; ++c)
        form->TBL_table->setColumnWidth(c, widths[c]);
    loadFromTable();
}

ZelDlgOfPulseKeypf::~ZelDlgOfPulseKeypf()
{
    delete form;
}

void ZelDlgOfPulseKeypf::loadFromTable()
{
    if (!table)
        return;
    // The plane is 1-based; a plane of 0 gives index -1, which leaves nothing selected.
    form->cmb_PlaneSelect->setCurrentIndex(int(table->plane) - 1);
    form->edit_Speed->setText(operandText(table->speed));
    form->edit_ace->setText(operandText(table->accTime));
    form->edit_slow->setText(operandText(table->decTime));
    workRows = table->rows();
    showRows(workRows);
}

void ZelDlgOfPulseKeypf::showRows(const QVector<stKeypfRow>& rows)
{
    QTableWidget* grid = form->TBL_table;
    // A drawing gives thousands of rows: the grid takes them quietly and lays them out once,
    // when they are all there.
    grid->setUpdatesEnabled(false);
    // Emptying first means every row below gets new items and a new box, with nothing kept from
    // earlier rows.
    clearRows();
    grid->setRowCount(rows.size());
    {
        // The model's signals stay blocked only while the cells are set; the view repaints once
        // updates are turned back on.
        const QSignalBlocker quiet(grid->model());
        for (int r = 0; r < rows.size(); ++r) {
            const stKeypfRow& row = rows[r];
            // Coordinates are shown with 6 significant digits, so 12.3456789 appears as 12.3457.
            // The texts are in the order setRowCells writes them: columns 0, 1, 3, 4 and 5.
            setRowCells(r,
                        {QString::number(row.x, 'g', 6), QString::number(row.y, 'g', 6),
                         operandText(row.waitOperand), QString::number(row.jumpTo),
                         operandText(row.endFlag)},
                        row.waitKind);
        }
    }
    grid->setUpdatesEnabled(true);
}

void ZelDlgOfPulseKeypf::createRowCells(int r)
{
    // Rows outside the grid are ignored, so callers must add or insert the row first. A new row
    // gets wait kind 0 with condition M0, jump 1 and end flag M1.
    if (r < 0 || r >= form->TBL_table->rowCount())
        return;
    setRowCells(r, {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("M0"),
                    QStringLiteral("1"), QStringLiteral("M1")},
                0);
}

void ZelDlgOfPulseKeypf::setRowCells(int r, const QStringList& texts, int waitKind)
{
    QTableWidget* grid = form->TBL_table;
    static const int textColumns[] = {0, 1, 3, 4, 5};
    // texts must hold at least five entries, written in order to columns 0, 1, 3, 4 and 5; column
    // 2 is left for the box.
    for (int i = 0; i < 5; ++i)
        grid->setItem(r, textColumns[i], new QTableWidgetItem(texts.at(i)));
    // The list is built on the first row and reused. Its positions 0, 1 and 2 are the wait kinds
    // that readRow tests.
    if (waitKindTexts.isEmpty())
        waitKindTexts = {tr("wait信号"), tr("ATC时间"), tr("脉冲发送完成")};
    // Made inside the grid, with a size, and with its own short list: a box that is moved in
    // from outside, sized to its contents when shown, or one of thousands listening to one
    // shared model costs many times more, and a drawing gives thousands of rows. The grid
    // gives every box its cell's geometry when it lays the rows out.
    auto* wait = new QComboBox(grid->viewport());
    wait->addItems(waitKindTexts);
    wait->setCurrentIndex(waitKind);
    wait->resize(grid->columnWidth(2), grid->verticalHeader()->defaultSectionSize());
    grid->setCellWidget(r, 2, wait);
}

void ZelDlgOfPulseKeypf::clearRows()
{
    // Removing every row also removes the items and cell widgets in them.
    form->TBL_table->setRowCount(0);
}

void ZelDlgOfPulseKeypf::warn(const QString& text)
{
    showMessage(this, QMessageBox::Warning, tr("警告"), text, QMessageBox::Ok);
}

void ZelDlgOfPulseKeypf::refuseCell(int r, int column, const char* message,
                                    const char* resetText)
{
    // The row is selected and the message shown in this class's translation context. The faulty
    // cell is then overwritten with resetText, so the typed text is lost.
    form->TBL_table->selectRow(r);
    warn(tr(message));
    if (QTableWidgetItem* item = form->TBL_table->item(r, column))
        item->setText(QString::fromLatin1(resetText));
}

bool ZelDlgOfPulseKeypf::readRow(stKeypfRow& row, int r)
{
    QTableWidget* grid = form->TBL_table;
    if (!readKeypfCoordinate(cellText(grid, r, 0), row.x)) {
        refuseCell(r, 0, QT_TR_NOOP("X点坐标设置错误"), "0");
        return false;
    }
    if (!readKeypfCoordinate(cellText(grid, r, 1), row.y)) {
        refuseCell(r, 1, QT_TR_NOOP("Y点坐标设置错误"), "0");
        return false;
    }
    const QComboBox* wait = waitBox(grid, r);
    // A missing box or a box with no selection counts as wait kind 0.
    row.waitKind = quint16(wait ? qMax(wait->currentIndex(), 0) : 0);
    // The wait kind decides what column 3 may hold: kind 1 needs K or D, kind 0 an M bit, and any
    // other kind stores K0 without reading the cell.
    if (row.waitKind == 1) {
        if (!parseOperandOf(cellText(grid, r, 3), false, {REG_K, REG_D}, row.waitOperand)) {
            refuseCell(r, 3, QT_TR_NOOP("等待条件设置错误,ATC时间只能设置D,K字寄存器"), "K1");
            return false;
        }
    } else if (row.waitKind == 0) {
        if (!parseOperandOf(cellText(grid, r, 3), false, {REG_M}, row.waitOperand)) {
            refuseCell(r, 3, QT_TR_NOOP("等待条件设置错误,wait信号只能设置M位寄存器"), "M0");
            return false;
        }
    } else {
        assignKindAndNumber(row.waitOperand, REG_K, 0);
    }
    bool ok = false;
    // The jump must lie between 1 and the row count. With 5 rows, "5" passes, while "0" and "6"
    // are refused; toUShort also refuses negatives and values above 65535.
    const ushort jump = cellText(grid, r, 4).toUShort(&ok, 10);
    if (!ok || jump < 1 || int(jump) > grid->rowCount()) {
        refuseCell(r, 4, QT_TR_NOOP("跳转目标错误,只能为现有段号"), "1");
        return false;
    }
    row.jumpTo = jump;
    if (!parseOperandOf(cellText(grid, r, 5), false, {REG_M}, row.endFlag)) {
        refuseCell(r, 5, QT_TR_NOOP("结束标识设置错误,只能设置M位寄存器"), "M1");
        return false;
    }
    return true;
}

// Fields are checked in order: speed, acceleration, deceleration, then every row. Only speed
// accepts float constants.
void ZelDlgOfPulseKeypf::on_btn_Ok_clicked()
{
    if (!table)
        return;
    stGraphIOElemVar speed, accTime, decTime;
    // The lambda returns void, so each refusal can return it directly.
    const auto refuse = [this](QLineEdit* edit) {
        edit->setFocus();
        warn(tr("地址设置错误"));
    };
    if (!parseOperandOf(form->edit_Speed->text(), true, {REG_K, REG_D}, speed))
        return refuse(form->edit_Speed);
    if (!parseOperandOf(form->edit_ace->text(), false, {REG_K, REG_D}, accTime))
        return refuse(form->edit_ace);
    if (!parseOperandOf(form->edit_slow->text(), false, {REG_K, REG_D}, decTime))
        return refuse(form->edit_slow);
    QVector<stKeypfRow> rows;
    rows.reserve(form->TBL_table->rowCount());
    for (int r = 0; r < form->TBL_table->rowCount(); ++r) {
        stKeypfRow row;
        if (!readRow(row, r))
            return;
        rows.append(row);
    }
    // Reached only after every row has passed, so a refusal leaves the table unchanged.
    table->setRows(rows);
    table->speed = speed;
    table->accTime = accTime;
    table->decTime = decTime;
    table->plane = quint8(form->cmb_PlaneSelect->currentIndex() + 1);
    accept();
}

void ZelDlgOfPulseKeypf::on_btn_Cancle_clicked()
{
    reject();
}

// The end point of every entity of the drawing's path, joining lines included, in path order.
void ZelDlgOfPulseKeypf::on_btn_import_clicked()
{
    // The remembered path seeds the file dialog. An empty result ends the import and also becomes
    // the remembered path.
    lastDxfPath = PromptService::current()->openFileName(this, tr("打开文件"), lastDxfPath,
                                                         tr("*.dxf"));
    if (lastDxfPath.isEmpty())
        return;
    CADGraphPlaneSYS graphic;
    if (!graphic.reader.readDxfFile(lastDxfPath)) {
        warn(tr("打开文件失败"));
        return;
    }
    // buildPath runs before the entities are read, so the rows follow the order it leaves them in.
    graphic.buildPath();
    QVector<stKeypfRow> rows;
    rows.reserve(graphic.reader.entities().size());
    // Only X and Y come from the drawing; the other fields keep the defaults of stKeypfRow.
    for (const MyData* entity : graphic.reader.entities()) {
        stKeypfRow row;
        row.x = entity->endX;
        row.y = entity->endY;
        rows.append(row);
    }
    // Every earlier grid row, typed or imported, is replaced.
    workRows = rows;
    showRows(workRows);
}

void ZelDlgOfPulseKeypf::on_TBL_table_customContextMenuRequested(const QPoint&)
{
    // The menu and its three actions are built on the first right-click, parented to the grid, and
    // reused afterwards.
    if (!tableMenu) {
        tableMenu = new QMenu(form->TBL_table);
        const auto makeAction = [this](const char* text, const char* name) {
            QAction* action = tableMenu->addAction(tr(text));
            action->setObjectName(QString::fromLatin1(name));
            return action;
        };
        actAdd = makeAction(QT_TR_NOOP("增加"), "tableAddItem");
        actInsert = makeAction(QT_TR_NOOP("插入"), "tableInsertItem");
        actDelete = makeAction(QT_TR_NOOP("删除"), "tableDeleteItem");
        connect(actAdd, &QAction::triggered, this,
                &ZelDlgOfPulseKeypf::on_tableAddItem_triggered);
        connect(actInsert, &QAction::triggered, this,
                &ZelDlgOfPulseKeypf::on_tableInsertItem_triggered);
        connect(actDelete, &QAction::triggered, this,
                &ZelDlgOfPulseKeypf::on_tableDeleteItem_triggered);
    }
    tableMenu->popup(QCursor::pos());
}

void ZelDlgOfPulseKeypf::on_tableAddItem_triggered()
{
    const int r = form->TBL_table->rowCount();
    // The grid gets one more row at the end, which createRowCells then fills with the defaults.
    form->TBL_table->setRowCount(r + 1);
    createRowCells(r);
}

// Without a current row nothing is inserted, as in the other row editors.
void ZelDlgOfPulseKeypf::on_tableInsertItem_triggered()
{
    const int r = form->TBL_table->currentRow();
    if (r < 0)
        return;
    // The new default row takes position r and pushes the current row down.
    form->TBL_table->insertRow(r);
    createRowCells(r);
}

void ZelDlgOfPulseKeypf::on_tableDeleteItem_triggered()
{
    const int r = form->TBL_table->currentRow();
    // With no current row nothing is removed.
    if (r >= 0)
        form->TBL_table->removeRow(r);
}
