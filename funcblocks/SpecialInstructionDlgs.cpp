/*
 * A shared base dialog shows one line edit per operand, prefilled with that operand's text. On OK,
 * editedOperands parses every text, and onOk passes the result to the subclass's store before
 * accepting. The three subclasses differ only in store: MODBUS writes to the cell and marks the
 * project modified, free port writes to the cell only, and PID overwrites the caller's vector and
 * marks the project modified.
 */
#include "funcblocks/SpecialInstructionDlgs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AddrCheckBinder.h"
#include "app/DialogLook.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandText.h"
#include "project/ProjectModified.h"

SpecialInstructionDlg::SpecialInstructionDlg(const QString &title,
                                             const QVector<stGraphIOElemVar> &operands,
                                             QWidget *parent)
    : QDialog(parent), m_operands(operands)
{
    setWindowTitle(title);
    setDialogBackground(this);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    layout->addLayout(form);
    for (int i = 0; i < m_operands.size(); ++i) {
        auto *field = new QLineEdit(operandText(m_operands.at(i)), this);
        field->setObjectName(QStringLiteral("operand%1").arg(i));
        // Labels are 1-based ("1:"), while object names are 0-based ("operand0").
        form->addRow(QStringLiteral("%1:").arg(i + 1), field);
        m_fields.append(field);
    }
    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(tr("确定"), this);
    ok->setObjectName(QStringLiteral("OK"));
    auto *cancel = new QPushButton(tr("取消"), this);
    cancel->setObjectName(QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &SpecialInstructionDlg::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QVector<stGraphIOElemVar> SpecialInstructionDlg::editedOperands() const
{
    QVector<stGraphIOElemVar> edited = m_operands;
    // m_fields was filled one field per operand, so both share the same index.
    for (int i = 0; i < edited.size(); ++i) {
        QString text = m_fields.at(i)->text();
        // Each text is parsed into a copy, so a text that does not parse leaves its operand
        // unchanged; bFloat and the variable table are passed through to the parser.
        stGraphIOElemVar operand = edited.at(i);
        if (g_pStrToAddr3 && g_pStrToAddr3(&operand, &text, operand.bFloat, &g_varTable))
            edited[i] = operand;
    }
    return edited;
}

void SpecialInstructionDlg::onOk()
{
    // store runs before accept, so the caller sees the stored operands as soon as exec returns.
    store(editedOperands());
    accept();
}

QModbusOrderEditDlg::QModbusOrderEditDlg(GraphIOElemBase *cell, QWidget *parent)
    : SpecialInstructionDlg(tr("MODBUS指令"), cell->operands(), parent), m_cell(cell)
{
}

void QModbusOrderEditDlg::store(const QVector<stGraphIOElemVar> &operands)
{
    m_cell->setOperands(operands);
    markProjectModified();
}

QFREEDOMEditDlg::QFREEDOMEditDlg(GraphIOElemBase *cell, QWidget *parent)
    : SpecialInstructionDlg(tr("自由口指令"), cell->operands(), parent), m_cell(cell)
{
}

void QFREEDOMEditDlg::store(const QVector<stGraphIOElemVar> &operands)
{
    m_cell->setOperands(operands);
}

// m_target refers to the caller's vector, which must outlive the dialog.
QPidEditDlg::QPidEditDlg(QVector<stGraphIOElemVar> &operands, QWidget *parent)
    : SpecialInstructionDlg(tr("PID指令"), operands, parent), m_target(operands)
{
}

void QPidEditDlg::store(const QVector<stGraphIOElemVar> &operands)
{
    m_target = operands;
    markProjectModified();
}
