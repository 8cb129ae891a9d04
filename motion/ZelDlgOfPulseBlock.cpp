/*
 * Dialog for the two operands of a graphic-drawing cell. The combo box lists importedGraphics by
 * name in list order, and operand 0 stores the chosen position as a K constant. Operand 1 is the
 * state bit, typed as text. OK edits a copy of the operands, checks it with the operand parser
 * and, when set, with g_pCheckVarlist. It then stores the copy in the element, counting uses for
 * the new operands and releasing those of the old ones.
 */
#include "motion/ZelDlgOfPulseBlock.h"

#include "app/DialogLook.h"
#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandText.h"
#include "ladder/OperandUses.h"
#include "motion/ImportedGraphics.h"
#include "motion/OperandParse.h"
#include "ui_ZelDlgOfPulseBlock.h"

#include <utility>

ZelDlgOfPulseBlock::ZelDlgOfPulseBlock(GraphIOElemBase* e, QWidget* parent)
    : QDialog(parent), ui(new Ui_ZelDlgOfPulseBlock), element(e)
{
    ui->setupUi(this);
    setDialogBackground(this);
    setWindowTitle(tr("图形绘制"));
    setTabOrder(ui->cmb_Name, ui->edit_state);
    setTabOrder(ui->edit_state, ui->btn_OK);
    setTabOrder(ui->btn_OK, ui->btn_Cancel);
    setTabOrder(ui->btn_Cancel, ui->cmb_Name);
    loadFromElement();
}

ZelDlgOfPulseBlock::~ZelDlgOfPulseBlock()
{
    delete ui;
}

void ZelDlgOfPulseBlock::loadFromElement()
{
    if (!element)
        return;
    // A null entry still gets an empty item, so each combo position stays equal to its list
    // position.
    for (const CADGraphPlaneSYS* g : std::as_const(importedGraphics))
        ui->cmb_Name->addItem(g ? g->name() : QString());
    const QVector<stGraphIOElemVar> ops = element->operands();
    const int chosen = ops.size() > 0 ? ops.at(0).nAddr : -1;
    // A stored number outside the list leaves nothing selected, and OK then refuses with the
    // graphic warning.
    ui->cmb_Name->setCurrentIndex(chosen >= 0 && chosen < ui->cmb_Name->count() ? chosen : -1);
    if (ops.size() > 1)
        ui->edit_state->setText(operandText(ops.at(1)));
}

void ZelDlgOfPulseBlock::warn(const QString& text)
{
    showMessage(this, QMessageBox::Warning, tr("警告"), text, QMessageBox::Ok);
}

void ZelDlgOfPulseBlock::on_btn_Cancel_clicked()
{
    reject();
}

void ZelDlgOfPulseBlock::on_btn_OK_clicked()
{
    const int chosen = ui->cmb_Name->currentIndex();
    if (chosen < 0 || !element) {
        warn(tr("图形选择错误"));
        return;
    }
    QVector<stGraphIOElemVar> operands = element->operands();
    const QVector<stGraphIOElemVar> old = operands;
    // Fewer than two operands ends OK silently, with nothing stored.
    if (operands.size() < 2)
        return;
    operands[0].eRegType = REG_K;
    operands[0].nAddr = chosen;
    if (!parseMotionOperand(ui->edit_state->text(), false, operands[1])) {
        warn(ui->label_2->text() + tr(" 处变量只能为如下类型：Y,M"));
        ui->edit_state->selectAll();
        return;
    }
    QString allowed;
    const qint32 refused =
        g_pCheckVarlist ? g_pCheckVarlist(&operands, quint32(element->code()), &allowed) : -1;
    if (refused == 1) {
        warn(ui->label_2->text() + tr(" 处变量只能为如下类型：") + allowed);
        ui->edit_state->setFocus();
        return;
    }
    element->setOperands(operands);
    // Uses are counted for the operands now in the element and released for the copy taken before
    // editing.
    addOperandUses(operands);
    releaseOperandUses(old);
    accept();
}
