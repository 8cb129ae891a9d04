/*
 * Lets the user write to or force one operand of a monitored cell. The constructor copies the
 * operands and lists the labels of those that have one. Choosing a label sets `current` and shows
 * either the word group or the bit group. The write, ON and OFF buttons change `current` and hand
 * it to the monitoring link's write queue. The two release buttons queue a cancel force instead.
 * Nothing is queued while monitoringLink gives no link.
 */
#include "online/QMonitorChangeValue.h"

#include "app/DialogLook.h"
#include "app/LanguageFollower.h"
#include "common/PromptService.h"
#include "ladder/OperandText.h"
#include "link/MonitoringLink.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"
#include "online/MonitorWrite.h"
#include "ui_QMonitorChangeValue.h"

QMonitorChangeValue::QMonitorChangeValue(const QVector<stGraphIOElemVar> &operands,
                                         QWidget *parent)
    : QDialog(parent), ui(new Ui::QMonitorChangeValue), m_operands(operands)
{
    ui->setupUi(this);
    // Enter in the value field triggers write rather than the close button.
    ui->pushButton->setAutoDefault(false);
    ui->write->setDefault(true);
    // Adding labels to the empty choice selects its first label. Through the slot that setupUi
    // connected, this sets `current` and shows the matching group.
    fillOperandChoice();
    ui->value->setFocus();
    followLanguage(this, [this] {
        ui->retranslateUi(this);
        setWindowTitle(tr("变量值修改"));
        // The slot is rerun because retranslateUi resets the ON/OFF button texts to the form's
        // texts.
        on_nValCheck_currentTextChanged(ui->nValCheck->currentText());
    });
    setFixedSize(415, 105);
    setDialogBackground(this);
}

QMonitorChangeValue::~QMonitorChangeValue()
{
    delete ui;
}

QString QMonitorChangeValue::operandLabel(const stGraphIOElemVar &op)
{
    // The scope operator calls the free function, not this static member, so there is no
    // recursion.
    return ::operandLabel(op);
}

QStringList QMonitorChangeValue::choices() const
{
    QStringList out;
    for (int i = 0; i < ui->nValCheck->count(); ++i)
        out << ui->nValCheck->itemText(i);
    return out;
}

void QMonitorChangeValue::fillOperandChoice()
{
    QStringList labels;
    for (const stGraphIOElemVar &op : std::as_const(m_operands)) {
        const QString label = operandLabel(op);
        // Operands without a label are left out, so choice indexes need not match m_operands. The
        // slot therefore looks operands up by label.
        if (!label.isEmpty())
            labels << label;
    }
    hasOperands = !labels.isEmpty();
    ui->nValCheck->addItems(labels);
    // With no labelled operand there is nothing to write, so every action group is hidden.
    if (!hasOperands) {
        ui->groupBox_Bit->hide();
        ui->groupBox_word->hide();
        ui->cancelforce->hide();
        ui->cancelforceall->hide();
    }
}

void QMonitorChangeValue::on_nValCheck_currentTextChanged(const QString &label)
{
    // The first operand with a matching label is taken. An unknown label leaves `current`
    // unchanged.
    for (const stGraphIOElemVar &op : std::as_const(m_operands)) {
        if (operandLabel(op) != label)
            continue;
        if (classifyOperand(op) == 2) {
            ui->groupBox_Bit->hide();
            ui->cancelforce->hide();
            ui->cancelforceall->hide();
            ui->groupBox_word->show();
        } else {
            // Only operands that offer a force release get the "强制" texts and the release buttons;
            // the others are plain writes.
            const bool forceable = offersForceRelease(op);
            ui->pON->setText(forceable ? tr("强制ON") : tr("写入ON"));
            ui->pOFF->setText(forceable ? tr("强制OFF") : tr("写入OFF"));
            ui->cancelforce->setVisible(forceable);
            ui->cancelforceall->setVisible(forceable);
            ui->groupBox_Bit->show();
            ui->groupBox_word->hide();
        }
        current = op;
        return;
    }
}

void QMonitorChangeValue::queueWrite(const stGraphIOElemVar &op)
{
    if (LinkSharedState *link = monitoringLink())
        link->queueWrite(op);
}

void QMonitorChangeValue::queueCancelForce(const stGraphIOElemVar &op)
{
    if (LinkSharedState *link = monitoringLink())
        link->queueCancelForce(op);
}

void QMonitorChangeValue::on_write_clicked()
{
    // Only an Encoded result queues `current`. Refused shows the shared input error text, and
    // Ignored does nothing.
    switch (encodeCanvasValue(ui->value->text(), ui->nDatatype->currentIndex(), current)) {
    case ValueEncoding::Encoded:
        queueWrite(current);
        break;
    case ValueEncoding::Refused:
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(),
                    valueInputErrorText("QMonitorChangeValue"));
        break;
    case ValueEncoding::Ignored:
        break;
    }
}

void QMonitorChangeValue::on_pON_clicked()
{
    if (current.eRegType == REG_NONE)
        return;
    // The value becomes the single byte 1; OFF below writes 0 the same way.
    current.vecValue = {1};
    queueWrite(current);
}

void QMonitorChangeValue::on_pOFF_clicked()
{
    if (current.eRegType == REG_NONE)
        return;
    current.vecValue = {0};
    queueWrite(current);
}

void QMonitorChangeValue::on_cancelforce_clicked()
{
    if (current.eRegType != REG_NONE)
        queueCancelForce(current);
}

void QMonitorChangeValue::on_cancelforceall_clicked()
{
    // The operand queued is the one allForcesOperand derives from `current`, not `current` itself.
    if (current.eRegType != REG_NONE)
        queueCancelForce(allForcesOperand(current));
}

void QMonitorChangeValue::on_pushButton_clicked()
{
    reject();
}
