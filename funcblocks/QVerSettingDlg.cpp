/*
 * Edits one variable (name, address, type) of one block in g_functionBlocks. The constructor
 * builds the form, verEdit can prefill it, and onOk checks the address, then replaces the row or
 * appends a new one and marks the project modified.
 */
#include "funcblocks/QVerSettingDlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "common/AddrCheckBinder.h"
#include "common/GraphIOElemVar.h"
#include "common/PromptService.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "project/ProjectModified.h"

QVerSettingDlg::QVerSettingDlg(int block, int row, QWidget *parent)
    : QDialog(parent), m_block(block), m_row(row)
{
    setWindowTitle(tr("变量设定"));
    nameEdit = new QLineEdit(this);
    // A letter or underscore followed by 1 to 20 word characters, so "x1" matches but "x" does
    // not.
    nameEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[A-Za-z_][0-9a-zA-Z_]{1,20}")), nameEdit));
    nameEdit->setToolTip(tr("有效字符:A-Z,a-z,0-9,_"));
    addressEdit = new QLineEdit(this);
    auto *keypad = new QPushButton(QStringLiteral("..."), this);  // the address keypad's place
    auto *addressRow = new QHBoxLayout;
    addressRow->addWidget(addressEdit);
    addressRow->addWidget(keypad);
    typeBox = new QComboBox(this);
    // onOk stores currentIndex, so this order fixes the type codes: 0 is bool and 5 is float.
    typeBox->addItems({tr("bool(布尔型)"), tr("signed short int(16位整型)"),
                       tr("unsigned short int(16位正整数)"), tr("int(32位整数)"),
                       tr("unsigned int(32位正整数)"), tr("float(浮点数)")});
    auto *ok = new QPushButton(tr("确定"), this);
    auto *cancel = new QPushButton(tr("取消"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *form = new QFormLayout(this);
    form->addRow(tr("变量名称："), nameEdit);
    form->addRow(tr("地    址："), addressRow);
    form->addRow(tr("变量类型："), typeBox);
    form->addRow(buttons);
    connect(ok, &QPushButton::clicked, this, &QVerSettingDlg::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void QVerSettingDlg::verEdit(const QString &name, const QString &address, const QString &type)
{
    nameEdit->setText(name);
    addressEdit->setText(address);
    typeBox->setCurrentText(type);
}

void QVerSettingDlg::onOk()
{
    const QString address = addressEdit->text();
    const QChar first = address.isEmpty() ? QChar() : address.at(0).toUpper();
    // The check parses a copy, so the stored address keeps its typed case.
    QString parsed = address;  // the parser upper-cases its text in place
    stGraphIOElemVar operand;
    // K and H constants are rejected before parsing, and a missing parser counts as an error.
    if (first == QLatin1Char('K') || first == QLatin1Char('H') || !g_pStrToAddr
        || !g_pStrToAddr(&operand, &parsed, false)) {
        showMessage(this, QMessageBox::Warning, tr("提示"), tr("地址输入错误！"));
        return;
    }
    // A block index out of range closes the dialog with reject and stores nothing.
    if (m_block < 0 || m_block >= g_functionBlocks.size())
        return reject();
    QVector<MacroVariable> &variables = g_functionBlocks[m_block].variables;
    const MacroVariable variable{typeBox->currentIndex(), nameEdit->text(), address};
    // Any row outside the list, such as -1, appends.
    if (m_row >= 0 && m_row < variables.size())
        variables[m_row] = variable;
    else
        variables.append(variable);
    markProjectModified();
    accept();
}
