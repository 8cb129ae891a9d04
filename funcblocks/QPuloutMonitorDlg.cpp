/*
 * Builds the pulse-output monitor dialog and writes new values for the register operands of one
 * instruction. The constructor lays out the widgets, takes the instruction's PulseOutputRow from
 * its code and, only when a monitoring link exists, shapes the form for that row. rowFields pairs
 * each line edit with the operand index the row gives it, and both setupForInstruction and
 * collectFields walk that list, so the same fields are shown and written. On Write, collectFields
 * turns each non-constant field's text into value bytes, and the entries are queued on the link
 * only if every conversion succeeded.
 */
#include "funcblocks/QPuloutMonitorDlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/DialogLook.h"
#include "app/MainWindow.h"
#include "common/PromptService.h"
#include "funcblocks/MonitorValueCodec.h"
#include "funcblocks/PidMonitorList.h"
#include "link/MonitoringLink.h"
#include "ladder/OperandText.h"
#include "link/LinkSharedState.h"

namespace {

// Returns the widget so that creation, naming and placing fit in one assignment; the object names
// are what slot auto-connection matches on.
template <typename W> W *named(W *widget, const char *name, const QRect &rect)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(rect);
    return widget;
}

// K and H operands are constants: they are shown and locked in the form and are never written.
bool isConstant(const stGraphIOElemVar &op)
{
    return op.eRegType == REG_K || op.eRegType == REG_H;
}

} // namespace

void Ui_QPuloutMonitorDlg::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QPuloutMonitorDlg"));
    dialog->resize(293, 168);
    groupBox = named(new QGroupBox(dialog), "groupBox", {10, 4, 273, 40});
    label = named(new QLabel(tr("输出频率："), groupBox), "label", {10, 10, 110, 22});
    nOutRate = named(new QLineEdit(groupBox), "nOutRate", {125, 10, 135, 22});
    groupBox_2 = named(new QGroupBox(dialog), "groupBox_2", {10, 48, 273, 40});
    label_2 = named(new QLabel(tr("占空比："), groupBox_2), "label_2", {10, 10, 110, 22});
    nScale = named(new QLineEdit(groupBox_2), "nScale", {125, 10, 75, 22});
    label_4 = named(new QLabel(QStringLiteral("(0~100)"), groupBox_2), "label_4", {205, 10, 60, 22});
    groupBox_3 = named(new QGroupBox(dialog), "groupBox_3", {10, 92, 273, 40});
    label_3 = named(new QLabel(tr("加减速时间(ms)："), groupBox_3), "label_3", {10, 10, 110, 22});
    nOutRate_2 = named(new QLineEdit(groupBox_3), "nOutRate_2", {125, 10, 135, 22});
    Write = named(new QPushButton(tr("写入"), dialog), "Write", {55, 138, 80, 24});
    Close = named(new QPushButton(tr("关闭"), dialog), "Close", {158, 138, 80, 24});
    // The prompt sits over the middle group box's area; it is hidden in the constructor and shown
    // only for rows without parameters.
    prompt = named(new QLineEdit(tr("          该指令无参数可修改"), dialog), "prompt", {10, 60, 273, 26});
    prompt->setReadOnly(true);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
}

QPuloutMonitorDlg::QPuloutMonitorDlg(int code, const QVector<stGraphIOElemVar> &operands,
                                     QWidget *parent)
    : QDialog(parent), m_operands(operands), ui(new Ui_QPuloutMonitorDlg), code(code),
      row(pulseOutputRow(code))
{
    ui->setupUi(this);
    // Connects on_Write_clicked and on_Close_clicked to the buttons named "Write" and "Close";
    // renaming those objects would silently unhook the slots.
    QMetaObject::connectSlotsByName(this);
    ui->prompt->hide();
    setDialogBackground(this);
    if (g_mainWindow) {
        serialThread = g_mainWindow->serialThread;
        usbThread = g_mainWindow->usbThread;
    }
    // Without a monitoring link the row is never applied, so all three group boxes stay visible
    // and the title stays "Dialog".
    if (monitoringLink()) {
        setupForInstruction();
        setWindowTitle(tr("脉冲输出"));
        ui->Write->setFocus();
    }
}

QPuloutMonitorDlg::~QPuloutMonitorDlg()
{
    delete ui;
}

QVector<QPuloutMonitorDlg::FieldOperand> QPuloutMonitorDlg::rowFields() const
{
    QVector<FieldOperand> fields;
    // A negative operand index means the row has no such field; the order is always rate, scale,
    // second.
    if (row.rateOperand >= 0)
        fields.append({ui->nOutRate, row.rateOperand});
    if (row.scaleOperand >= 0)
        fields.append({ui->nScale, row.scaleOperand});
    if (row.secondOperand >= 0)
        fields.append({ui->nOutRate_2, row.secondOperand});
    return fields;
}

void QPuloutMonitorDlg::setupForInstruction()
{
    ui->groupBox->setVisible(row.showRate);
    ui->groupBox_2->setVisible(row.showScale);
    ui->groupBox_3->setVisible(row.showSecond);
    if (!row.rateLabel.isEmpty())
        ui->label->setText(row.rateLabel);
    if (!row.secondLabel.isEmpty())
        ui->label_3->setText(row.secondLabel);
    if (row.noParameters) {
        ui->Write->hide();
        ui->prompt->show();
        return;
    }
    // Fields stay editable here, but collectFields still skips K and H operands, so text typed for
    // a constant is not written.
    if (row.startAddress)
        return; // the start address is typed whatever the operand is
    for (const FieldOperand &f : rowFields()) {
        // The index is checked against the operand count before it is used.
        if (f.operand < m_operands.size() && isConstant(m_operands.at(f.operand))) {
            f.field->setText(operandText(m_operands.at(f.operand)));
            f.field->setEnabled(false);
        }
    }
}

void QPuloutMonitorDlg::on_Write_clicked()
{
    // A row whose operands are all constants gives an empty list, and nothing reaches the link;
    // the link is looked up again rather than kept from construction.
    if (!collectFields() || writeList.isEmpty())
        return;
    LinkSharedState *link = monitoringLink();
    if (!link)
        return;
    for (const stGraphIOElemVar &entry : std::as_const(writeList))
        link->queueWrite(entry);
}

void QPuloutMonitorDlg::on_Close_clicked()
{
    accept();
}

bool QPuloutMonitorDlg::collectFields()
{
    writeList.clear();
    bool complete = true;
    // It does not stop at the first bad field, so each bad text raises its own warning.
    for (const FieldOperand &f : rowFields()) {
        if (f.operand >= m_operands.size())
            continue;
        // A reference into m_operands, so the typed value also stays in operands() after Write.
        stGraphIOElemVar &op = m_operands[f.operand];
        if (isConstant(op))
            continue; // shown, never written
        op.vecValue = textToValueBytes(f.field->text(), int(op.nWidth), row.unsignedRange);
        // A failed entry is still appended with empty bytes, but the false result keeps
        // on_Write_clicked from queueing any entry.
        complete = complete && !op.vecValue.isEmpty();
        writeList.append(op);
    }
    return complete;
}

QVector<quint8> QPuloutMonitorDlg::textToValueBytes(const QString &text, int width, bool unsignedRange)
{
    const QVector<quint8> bytes = pulseTextToValueBytes(text, width, unsignedRange);
    if (bytes.isEmpty())
        showMessage(this, QMessageBox::Warning, PromptService::productTitle(), tr("数值输入错误！"));
    return bytes;
}
