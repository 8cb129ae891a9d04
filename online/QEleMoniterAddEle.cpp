/*
 * Adds rows to the element monitor's table or changes one row. The constructor fills the address
 * field from the target row's operand. Typing in the field refills the display type choices once
 * the address parses. On OK, the address, batch flag, type index and count go to checkMonitorAdd.
 * A refusal shows its message and puts focus on the field at fault; an accepted outcome is applied
 * with applyMonitorAdd and the dialog closes. The keypad button edits the same `operand` member
 * through QkeyDialog.
 */
#include "online/QEleMoniterAddEle.h"

#include <QRegularExpressionValidator>

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "editor/QkeyDialog.h"
#include "ladder/OperandText.h"
#include "online/MonitorAddChecks.h"
#include "online/MonitorValues.h"
#include "online/moniterdata.h"
#include "ui_QEleMoniterAddEle.h"

QEleMoniterAddEle::QEleMoniterAddEle(QWidget *parent, moniterdata *target,
                                     QList<moniterdata *> *list)
    : QDialog(parent), targetRow(target), rowList(list), ui(new Ui::QEleMoniterAddEle)
{
    ui->setupUi(this);
    // A change starts from the row's own operand. An add (null target) keeps the default operand,
    // and the field starts empty while its register type is REG_NONE.
    if (targetRow)
        operand = targetRow->var;
    // Only letters, digits, '-', '.' and ':' can be typed. The validator is parented to the field,
    // so it is freed with it.
    ui->nRegaddr->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[A-Za-z0-9\\-.:]+$")), ui->nRegaddr));
    ui->nRegaddr->setText(operand.eRegType == REG_NONE ? QString() : operandText(operand));
    // The tooltip and title are set inside the language callback so that they are rebuilt right
    // after retranslateUi, in the new language.
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        ui->nRegaddr->setToolTip(addressRangeTip());
        setWindowTitle(tr("软元件信息"));
    });
    // The batch count label and spin box stay hidden until the batch check box is ticked.
    ui->label->hide();
    ui->spinBox->hide();
    setFixedSize(size());
    setDialogBackground(this);
}

QEleMoniterAddEle::~QEleMoniterAddEle()
{
    delete ui;
}

QString QEleMoniterAddEle::addressRangeTip()
{
    // The leading newline sets the first line of the range table apart in the tooltip.
    return QLatin1Char('\n') + tr("寄存器名称  地址范围")
         + QStringLiteral("\nX\t0,177(1000,2777)  \nY\t0,177(1000,2777)\nAI\t0,31\nAO\t0,31\nM\t0,8191\nS\t0,999\nT\t0,255\nC\t0,255\n"
                          "D\t0,8191\nTV\t0,255\nCV\t0,255\nV\t0,7\nZ\t0,7\n");
}

void QEleMoniterAddEle::setChangeMode()
{
    followLanguage(this, [this] {
        setWindowTitle(tr("变量修改"));
        ui->groupBox_3->setTitle(tr("变量修改"));
    });
    // With the check box hidden, on_OK_clicked always treats the add as single, even if the box
    // was ticked before.
    ui->checkBox->hide();
}

void QEleMoniterAddEle::on_nRegaddr_textChanged(const QString &text)
{
    // No parsing is possible without a registered parser, so the choices stay as they are.
    if (!g_pStrToAddr)
        return;
    stGraphIOElemVar parsed;
    QString t = text;
    // Text that does not parse, and K or H constants, leave the current choices untouched.
    if (!g_pStrToAddr(&parsed, &t, false) || parsed.eRegType == REG_K
        || parsed.eRegType == REG_H)
        return;
    const int kind = classifyOperand(parsed);
    QComboBox *box = ui->comboBox;
    // The list is rebuilt only when its size does not already fit the kind. Typing further
    // characters of an address of the same kind therefore keeps the chosen display type.
    if (kind == 1 && box->count() != 1) {
        box->clear();
        box->addItems(monitorTypeChoices(parsed));
    } else if (kind == 2 && box->count() < 2) {
        box->clear();
        box->addItems(monitorTypeChoices(parsed));
    }
}

void QEleMoniterAddEle::on_pushButton_clicked()
{
    QkeyDialog keypad(&operand, this);
    // Setting the text fires on_nRegaddr_textChanged, which refreshes the type choices for the
    // keypad's address.
    if (runDialog(&keypad) == QDialog::Accepted)
        ui->nRegaddr->setText(keypad.resultText);
}

void QEleMoniterAddEle::on_checkBox_clicked(bool checked)
{
    ui->label->setVisible(checked);
    ui->spinBox->setVisible(checked);
}

void QEleMoniterAddEle::on_OK_clicked()
{
    // A batch needs the box both visible and ticked.
    const bool batch = !ui->checkBox->isHidden() && ui->checkBox->isChecked();
    // An empty combo box gives -1, which is read as type 0.
    const int type = qMax(0, ui->comboBox->currentIndex());
    const int count = ui->spinBox->value();
    const MonitorAddOutcome outcome =
        checkMonitorAdd(ui->nRegaddr->text(), batch, type, count, *rowList, targetRow);
    if (outcome.check != MonitorAddOutcome::Accepted) {
        const QString title = monitorAddTitle(outcome.check);
        showMessage(this, QMessageBox::Warning,
                    title.isEmpty() ? PromptService::productTitle() : title,
                    monitorAddMessage(outcome.check));
        // Only these refusals have a field to point at; other refusals just show the message.
        if (outcome.check == MonitorAddOutcome::BadAddress
            || outcome.check == MonitorAddOutcome::Constant) {
            ui->nRegaddr->setFocus();
            ui->nRegaddr->selectAll();
        } else if (outcome.check == MonitorAddOutcome::PastAreaEnd) {
            ui->spinBox->setFocus();
            ui->spinBox->selectAll();
        }
        return;
    }
    applyMonitorAdd(outcome, batch, type, *rowList, targetRow);
    accept();
}

void QEleMoniterAddEle::on_Cancel_clicked()
{
    reject();
}
