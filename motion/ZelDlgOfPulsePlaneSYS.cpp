/*
 * Runs the plane-system dialog, where each plane number in the combo box maps through
 * planeSystemMap to one table. That table is made and registered in pulseTableIdMap the first time
 * its plane is chosen. loadFromTable copies the shown table into the form, and storeToTable parses
 * all thirteen operand fields into locals, writing the table only when every field passes its kind
 * check. Turning to another plane or pressing OK stores first, so a refused field keeps the user
 * on the current plane. One dialog is kept in a static QPointer, handed out by
 * planeSystemDialogFor and destroyed by endPlaneSystems.
 */
#include "motion/ZelDlgOfPulsePlaneSYS.h"

#include "app/HelpTopic.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "motion/MotionDialogForms.h"
#include "motion/OperandParse.h"
#include "motion/PlaneSystemTable.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// A QPointer becomes null by itself when the dialog is destroyed elsewhere, for example with its
// parent, so a later call to planeSystemDialogFor makes a new dialog instead of returning a
// dangling one.
QPointer<ZelDlgOfPulsePlaneSYS>& keptDialog()
{
    static QPointer<ZelDlgOfPulsePlaneSYS> kept;
    return kept;
}

// One field of the store: its text parsed into op, accepted for the kinds given.
struct FieldCheck
{
    QLineEdit* edit;
    stGraphIOElemVar* op;
    bool isFloat;
    std::initializer_list<ePLCRegType> kinds;
};

// The text must first parse (as float or integer, per isFloat) and then its register type must be
// one of the listed kinds; for example, "D10" passes {REG_K, REG_D} but "M10" fails it.
bool fieldPasses(const FieldCheck& check)
{
    if (!parseMotionOperand(check.edit->text(), check.isFloat, *check.op))
        return false;
    for (ePLCRegType kind : check.kinds) {
        if (check.op->eRegType == kind)
            return true;
    }
    return false;
}

} // namespace

ZelDlgOfPulsePlaneSYS::ZelDlgOfPulsePlaneSYS(ZelPulseTableDataOfPlaneSYS* t, QWidget* parent)
    : QDialog(parent), ui(new Ui_ZelDlgOfPulsePlaneSYS)
{
    ui->setupUi(this);
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("平面系统设置"));
    });
    setFixedSize(size());
    // A table whose plane lies outside 1..kPlanes is treated like no table at all. The signal is
    // blocked so that setting the index does not run the plane-change slot, which would store into
    // a table not yet loaded.
    if (t && t->plane >= 1 && t->plane <= ZelPulseTableDataOfPlaneSYS::kPlanes) {
        table = t;
        const QSignalBlocker quiet(ui->comboBox_Plane);
        ui->comboBox_Plane->setCurrentIndex(t->plane - 1);
        loadFromTable();
    } else {
        // With no usable table, the change slot is called directly for the combo's current index.
        // table is still null, so its store step passes and it finds or makes that plane's table.
        on_comboBox_Plane_currentIndexChanged(ui->comboBox_Plane->currentIndex());
    }
    ui->btn_OK->setFocus();
}

ZelDlgOfPulsePlaneSYS::~ZelDlgOfPulsePlaneSYS()
{
    // table is cleared before the tables are deleted so the dialog holds no pointer into a deleted
    // table.
    table = nullptr;
    clearPlaneSystems();
    delete ui;
}

ZelDlgOfPulsePlaneSYS* keptPlaneSystemDialog()
{
    return keptDialog();
}

ZelDlgOfPulsePlaneSYS* planeSystemDialogFor(QWidget* parent)
{
    if (!keptDialog())
        keptDialog() = new ZelDlgOfPulsePlaneSYS(nullptr, parent);
    return keptDialog();
}

void endPlaneSystems()
{
    // Deleting a null QPointer's data does nothing, and the dialog's destructor already clears the
    // tables. The call below covers the case where no dialog was ever made.
    delete keptDialog().data();
    keptDialog() = nullptr;
    clearPlaneSystems();
}

void ZelDlgOfPulsePlaneSYS::closeEvent(QCloseEvent* event)
{
    // Closing by the window frame counts as a reject, so the shown fields are not stored. Planes
    // left earlier by a switch have already been stored.
    reject();
    event->accept();
}

void ZelDlgOfPulsePlaneSYS::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reloading on each show drops any unstored edits left in the form by a cancelled session.
    loadFromTable();
}

void ZelDlgOfPulsePlaneSYS::on_comboBox_Plane_currentIndexChanged(int index)
{
    // The plane being left is stored first. If a field is refused, the combo goes back to that
    // plane with signals blocked, so this slot does not run again for the reverted index.
    if (!storeToTable()) {
        const QSignalBlocker quiet(ui->comboBox_Plane);
        ui->comboBox_Plane->setCurrentIndex(table->plane - 1);
        return;
    }
    // Combo index 0 is plane 1; for example, index 2 selects plane 3.
    const int plane = index + 1;
    if (ZelPulseTableDataOfPlaneSYS* shown = planeSystemMap.value(plane)) {
        table = shown;
    } else {
        // The new table is parented to the dialog's parent widget and entered in both maps, so
        // later switches to this plane find it again.
        table = new ZelPulseTableDataOfPlaneSYS(quint8(plane), parentWidget());
        pulseTableIdMap.insert(table->id, table);
        planeSystemMap.insert(plane, table);
    }
    loadFromTable();
}

void ZelDlgOfPulsePlaneSYS::loadFromTable()
{
    if (!table)
        return;
    ui->Isuse->setChecked(table->isUse != 0);
    ui->comboBox_unit->setCurrentIndex(table->unit);
    ui->comboBox_dealtype->setCurrentIndex(table->dealType);
    const stPlaneAxis* x = table->xAxis();
    const stPlaneAxis* y = table->yAxis();
    ui->X_edit_out->setText(operandText(x->pulseOut));
    ui->X_edit_direction->setText(operandText(x->dirOut));
    ui->X_edit_equivalent->setText(operandText(x->equivalent));
    ui->X_edit_gap->setText(operandText(x->gap));
    ui->X_edit_limitpositive->setText(operandText(x->limitPositive));
    ui->X_edit_limitreverse->setText(operandText(x->limitReverse));
    ui->Y_edit_out->setText(operandText(y->pulseOut));
    ui->Y_edit_direction->setText(operandText(y->dirOut));
    ui->Y_edit_equivalent->setText(operandText(y->equivalent));
    ui->Y_edit_gap->setText(operandText(y->gap));
    ui->Y_edit_limitpositive->setText(operandText(y->limitPositive));
    ui->Y_edit_limitreverse->setText(operandText(y->limitReverse));
    ui->group_isHMIshow->setChecked(table->isHMIShow != 0);
    ui->edit_ShowAddr->setText(operandText(table->showAddr));
    showAddrRange(table->showAddr);
    setUnitLabels(ui->comboBox_unit->currentText());
    setFieldsEnabled(ui->Isuse->isChecked());
}

bool ZelDlgOfPulsePlaneSYS::storeToTable()
{
    if (!table)
        return true;
    const int unit = ui->comboBox_unit->currentIndex();
    // Unit index 0 makes the limits and gap float operands, and the equivalent is parsed as float
    // in every unit. Pulse and direction outputs accept only Y or D, and the display address
    // accepts only D.
    const bool mm = unit == 0;
    stPlaneAxis x;
    stPlaneAxis y;
    x.setFloatFlags(mm);
    y.setFloatFlags(mm);
    stGraphIOElemVar showAddr;
    const FieldCheck checks[] = {
        {ui->X_edit_out, &x.pulseOut, false, {REG_Y, REG_D}},
        {ui->X_edit_direction, &x.dirOut, false, {REG_Y, REG_D}},
        {ui->X_edit_equivalent, &x.equivalent, true, {REG_K, REG_D}},
        {ui->X_edit_limitpositive, &x.limitPositive, mm, {REG_K, REG_D}},
        {ui->X_edit_limitreverse, &x.limitReverse, mm, {REG_K, REG_D}},
        {ui->X_edit_gap, &x.gap, mm, {REG_K, REG_D}},
        {ui->Y_edit_out, &y.pulseOut, false, {REG_Y, REG_D}},
        {ui->Y_edit_direction, &y.dirOut, false, {REG_Y, REG_D}},
        {ui->Y_edit_equivalent, &y.equivalent, true, {REG_K, REG_D}},
        {ui->Y_edit_limitpositive, &y.limitPositive, mm, {REG_K, REG_D}},
        {ui->Y_edit_limitreverse, &y.limitReverse, mm, {REG_K, REG_D}},
        {ui->Y_edit_gap, &y.gap, mm, {REG_K, REG_D}},
        {ui->edit_ShowAddr, &showAddr, false, {REG_D}},
    };
    for (const FieldCheck& check : checks) {
        if (!fieldPasses(check)) {
            check.edit->setFocus();
            showMessage(this, QMessageBox::Warning, tr("警告"), tr("操作数设置错误"),
                        QMessageBox::Ok);
            return false;
        }
    }
    // The table is reached only after all thirteen checks pass, because the parsed values went
    // into the locals x, y and showAddr.
    table->isUse = ui->Isuse->isChecked() ? 1 : 0;
    table->unit = quint8(unit);
    table->dealType = quint8(ui->comboBox_dealtype->currentIndex());
    table->setXAxis(x);
    table->setYAxis(y);
    table->isHMIShow = ui->group_isHMIshow->isChecked() ? 1 : 0;
    table->showAddr = showAddr;
    return true;
}

void ZelDlgOfPulsePlaneSYS::showAddrRange(const stGraphIOElemVar& first)
{
    stGraphIOElemVar last = first;
    // The label shows the first and last of kDisplayRegisters registers: a first of D100 gives
    // D100 up to D(100 + kDisplayRegisters − 1).
    last.nAddr += ZelPulseTableDataOfPlaneSYS::kDisplayRegisters - 1;
    ui->lab_addrPrompt->setText(QStringLiteral("(") + operandText(first) + QStringLiteral(" ~ ")
                                + operandText(last) + QStringLiteral(")"));
}

void ZelDlgOfPulsePlaneSYS::setFieldsEnabled(bool enabled)
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             ui->X_edit_out, ui->X_edit_direction, ui->X_edit_equivalent,
             ui->X_edit_limitpositive, ui->X_edit_limitreverse, ui->X_edit_gap, ui->Y_edit_out,
             ui->Y_edit_direction, ui->Y_edit_equivalent, ui->Y_edit_limitpositive,
             ui->Y_edit_limitreverse, ui->Y_edit_gap, ui->comboBox_unit, ui->comboBox_dealtype,
             ui->group_isHMIshow})
        w->setEnabled(enabled);
}

void ZelDlgOfPulsePlaneSYS::setUnitLabels(const QString& unit)
{
    for (QLabel* l : {ui->unit_2, ui->unit_3, ui->unit_4, ui->unit_6, ui->unit_7, ui->unit_8})
        l->setText(unit);
}

void ZelDlgOfPulsePlaneSYS::on_btn_OK_clicked()
{
    if (storeToTable())
        accept();
}

void ZelDlgOfPulsePlaneSYS::on_btn_help_clicked()
{
    openHelpTopic(QStringLiteral("::/平面系统设置.htm"), this);
}

void ZelDlgOfPulsePlaneSYS::on_Isuse_clicked(bool checked)
{
    setFieldsEnabled(checked);
}

// The unit labels follow the unit chosen; the operand texts stay as typed.
void ZelDlgOfPulsePlaneSYS::on_comboBox_unit_currentTextChanged(const QString& text)
{
    // The label update is skipped while the form's last unit label does not yet exist.
    if (ui && ui->unit_8)
        setUnitLabels(text);
}

void ZelDlgOfPulsePlaneSYS::on_edit_ShowAddr_editingFinished()
{
    stGraphIOElemVar parsed;
    // Only the range label follows the typed address. Invalid text leaves the old range shown and
    // is refused later by storeToTable.
    if (parseMotionOperand(ui->edit_ShowAddr->text(), false, parsed) && parsed.eRegType == REG_D)
        showAddrRange(parsed);
}
