/*
 * Loads a ZRNR table into the dialog's fields and, on OK, checks them and stores them back. The
 * constructor fills the fields from the table. OK parses each of the eight operand fields and
 * checks its register kind against that field's list. Only after all eight pass does it write the
 * operands, the four polarities and the direction into the table and accept. A null table leaves
 * the fields at the form's defaults and makes OK reject.
 */
#include "motion/ZelDlgOfPulseZrnr.h"

#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "motion/MotionDialogForms.h"
#include "motion/OperandParse.h"
#include "motion/ZrnrTable.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include <initializer_list>

namespace {

} // namespace

ZelDlgOfPulseZrnr::ZelDlgOfPulseZrnr(ZelPulseTableDataOfZRNR* t, QWidget* parent)
    : QDialog(parent), ui(new Ui_ZelDlgOfPulseZrnr), table(t)
{
    // The form's widgets exist only after setupUi, so the title and the fill must come after it.
    ui->setupUi(this);
    if (table)
        setWindowTitle(table->caption);
    loadFromTable();
}

ZelDlgOfPulseZrnr::~ZelDlgOfPulseZrnr()
{
    delete ui;
}

void ZelDlgOfPulseZrnr::loadFromTable()
{
    if (!table)
        return;
    const ZrnrSignalBlock& b = table->signalBlock;
    ui->edit_runspeed->setText(operandText(table->runSpeed));
    ui->edit_regressionSpeed->setText(operandText(table->regressionSpeed));
    ui->edit_pulseOutput->setText(operandText(table->pulseOutput));
    ui->edit_pulseDirection->setText(operandText(table->pulseDirection));
    ui->edit_originSignal->setText(operandText(b.originSignal));
    ui->edit_justSignal->setText(operandText(b.justSignal));
    ui->edit_loseSignal->setText(operandText(b.loseSignal));
    ui->edit_ZSignal->setText(operandText(b.ZSignal));
    // The polarity combos map to polar[0] to polar[3] in the order origin, positive limit,
    // negative limit, Z, and the stored byte is the combo index itself.
    ui->cmb_originPolar->setCurrentIndex(b.polar[0]);
    ui->cmb_justPolar->setCurrentIndex(b.polar[1]);
    ui->cmb_losePolar->setCurrentIndex(b.polar[2]);
    ui->cmb_ZPolar->setCurrentIndex(b.polar[3]);
    ui->cmb_regressionDirection->setCurrentIndex(b.regressionDirection);
}

void ZelDlgOfPulseZrnr::on_btn_cancel_clicked()
{
    reject();
}

void ZelDlgOfPulseZrnr::on_btn_Ok_clicked()
{
    if (!table)
        return reject();
    struct Check
    {
        QLineEdit* edit;
        // The register kinds this field accepts; a match with any one of them passes.
        std::initializer_list<ePLCRegType> kinds;
    };
    const Check checks[8] = {
        {ui->edit_runspeed, {REG_D, REG_K}},     {ui->edit_regressionSpeed, {REG_D, REG_K}},
        {ui->edit_pulseOutput, {REG_Y}},         {ui->edit_pulseDirection, {REG_Y}},
        {ui->edit_originSignal, {REG_X, REG_M}}, {ui->edit_justSignal, {REG_X, REG_M}},
        {ui->edit_loseSignal, {REG_X, REG_M}},   {ui->edit_ZSignal, {REG_X, REG_M}},
    };
    stGraphIOElemVar parsed[8];
    for (int i = 0; i < 8; ++i) {
        bool ok = parseMotionOperand(checks[i].edit->text(), false, parsed[i]);
        if (ok) {
            // A successful parse is not enough: ok starts again at false and turns true only if
            // the parsed kind is in the field's list. For example, a Y operand in a speed field
            // parses but fails here.
            ok = false;
            for (ePLCRegType kind : checks[i].kinds)
                ok = ok || parsed[i].eRegType == kind;
        }
        // The checks run in array order, so only the first bad field gets focus and the warning.
        // Returning keeps the dialog open and leaves the table unchanged.
        if (!ok) {
            checks[i].edit->setFocus(Qt::OtherFocusReason);
            showMessage(this, QMessageBox::Warning, tr("警告"), tr("地址设置错误"),
                        QMessageBox::Ok);
            return;
        }
    }
    // This point is reached only after all eight fields have passed, so the table is never left
    // half written.
    ZrnrSignalBlock& b = table->signalBlock;
    const int polar[4] = {ui->cmb_originPolar->currentIndex(), ui->cmb_justPolar->currentIndex(),
                          ui->cmb_losePolar->currentIndex(), ui->cmb_ZPolar->currentIndex()};
    table->runSpeed = parsed[0];
    table->regressionSpeed = parsed[1];
    table->pulseOutput = parsed[2];
    table->pulseDirection = parsed[3];
    b.originSignal = parsed[4];
    b.justSignal = parsed[5];
    b.loseSignal = parsed[6];
    b.ZSignal = parsed[7];
    for (int i = 0; i < 4; ++i)
        b.polar[i] = quint8(polar[i]);
    b.regressionDirection = quint8(ui->cmb_regressionDirection->currentIndex());
    accept();
}
