/*
 * The dialog of a CALLM box. The combo lists every g_functionBlocks name in block order, and the
 * given name is selected only on an exact, case-sensitive match. The two fields are preset from
 * operands 1 and 2 and accept only letters, digits, '-', '.' and ':'. The keypad buttons edit a
 * copy of an operand, so the caller's list changes only on a successful OK. OK builds three
 * operands, parses the fields with g_pStrToAddr, checks them with g_pCheckVarlist and then
 * replaces the caller's list.
 */
#include "funcblocks/QMacroEditDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/FormWidgets.h"
#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "editor/QkeyDialog.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/OperandText.h"

namespace {

// The instruction code handed to g_pCheckVarlist.
constexpr quint32 kCallmOp = 10206;

} // namespace

void Ui_QMacroEditDlg::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QMacroEditDlg"));
    dialog->resize(248, 150);
    label = formLabel(dialog, QStringLiteral("label"), QMacroEditDlg::tr("函数："), {20, 20, 71, 20});
    sMacroName = new QComboBox(dialog);
    sMacroName->setObjectName(QStringLiteral("sMacroName"));
    sMacroName->setGeometry(100, 20, 111, 22);
    label_2 = formLabel(dialog, QStringLiteral("label_2"), QMacroEditDlg::tr("参数1："), {20, 50, 71, 21});
    label_3 = formLabel(dialog, QStringLiteral("label_3"), QMacroEditDlg::tr("参数2："), {20, 80, 71, 21});
    sIN1 = new QLineEdit(dialog);
    sIN1->setObjectName(QStringLiteral("sIN1"));
    sIN1->setGeometry(100, 50, 113, 20);
    sIN2 = new QLineEdit(dialog);
    sIN2->setObjectName(QStringLiteral("sIN2"));
    sIN2->setGeometry(100, 80, 113, 20);
    OK = new QPushButton(QMacroEditDlg::tr("确定"), dialog);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(40, 120, 91, 23);
    Cancel = new QPushButton(QMacroEditDlg::tr("取消"), dialog);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setGeometry(140, 120, 91, 23);
    btnIn1 = formKeypadButton(dialog, QStringLiteral("btnIn1"), {210, 50, 31, 23});
    btnIN2 = formKeypadButton(dialog, QStringLiteral("btnIN2"), {210, 80, 31, 23});
    // Tab order runs combo, both fields, OK, Cancel, then the two keypad buttons.
    QWidget::setTabOrder(sMacroName, sIN1);
    QWidget::setTabOrder(sIN1, sIN2);
    QWidget::setTabOrder(sIN2, OK);
    QWidget::setTabOrder(OK, Cancel);
    QWidget::setTabOrder(Cancel, btnIn1);
    QWidget::setTabOrder(btnIn1, btnIN2);
    dialog->setWindowTitle(QStringLiteral("Dialog"));
}

QMacroEditDlg::QMacroEditDlg(QString *functionName, QVector<stGraphIOElemVar> *operands,
                             QWidget *parent)
    : QDialog(parent), functionName(functionName), operands(operands), ui(new Ui_QMacroEditDlg)
{
    ui->setupUi(this);
    QMetaObject::connectSlotsByName(this);
    QPalette palette = this->palette();
    palette.setColor(QPalette::All, QPalette::Window, QColor(224, 237, 254));
    setPalette(palette);
    setAutoFillBackground(true);
    // The operands must exist before this call, since it reads them to fill the fields.
    loadFromOperands(functionName ? *functionName : QString());
    // One validator serves both fields and needs at least one character. "D100" and "K1.5" pass; a
    // space or '_' is blocked as it is typed.
    auto *validator = new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[A-Za-z0-9-.:]+$")), this);
    ui->sIN1->setValidator(validator);
    ui->sIN2->setValidator(validator);
    setWindowTitle(tr("CALLM指令"));
}

QMacroEditDlg::~QMacroEditDlg()
{
    delete ui;
}

void QMacroEditDlg::loadFromOperands(const QString &name)
{
    for (const FunctionBlockRecord &block : std::as_const(g_functionBlocks))
        ui->sMacroName->addItem(block.name);
    // findText matches case-insensitively by default; the block's name must match exactly.
    ui->sMacroName->setCurrentIndex(
        ui->sMacroName->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // The fields are filled only when the list has at least three operands.
    if (operands && operands->size() > 2) {
        ui->sIN1->setText(operandText(operands->at(1)));
        ui->sIN2->setText(operandText(operands->at(2)));
    }
}

void QMacroEditDlg::pickAddress(int position, QLineEdit *field)
{
    // value() gives a default operand past the end of the list. The keypad works on this copy
    // only.
    stGraphIOElemVar operand = operands ? operands->value(position) : stGraphIOElemVar();
    QkeyDialog keypad(&operand, this);
    if (runDialog(&keypad) == QDialog::Accepted)
        field->setText(keypad.resultText);
}

void QMacroEditDlg::on_btnIn1_clicked()
{
    pickAddress(1, ui->sIN1);
}

void QMacroEditDlg::on_btnIN2_clicked()
{
    pickAddress(2, ui->sIN2);
}

void QMacroEditDlg::on_Cancel_clicked()
{
    reject();
}

void QMacroEditDlg::refuse(QLineEdit *field, const QString &text)
{
    showMessage(this, QMessageBox::Warning, QStringLiteral("TORVANE Developer"), text);
    field->setFocus();
    field->selectAll();
}

void QMacroEditDlg::on_OK_clicked()
{
    QVector<stGraphIOElemVar> list(3);
    list[0].eRegType = REG_K;
    // Block numbers count from 1: the first block gives K1. With no block chosen, the index is -1
    // and the number K0.
    list[0].nAddr = ui->sMacroName->currentIndex() + 1;
    // The name is written before the fields are checked, so a refused OK still leaves the chosen
    // name in *functionName.
    if (functionName)
        *functionName = ui->sMacroName->currentText();
    const QString addressError = tr("地址输入错误！");
    QLineEdit *fields[] = {ui->sIN1, ui->sIN2};
    for (int i = 0; i < 2; ++i) {
        QString text = fields[i]->text(); // the parser upper-cases its own copy
        // Each field is parsed into operand 1 or 2. A missing parser counts as a failure.
        if (!g_pStrToAddr || !g_pStrToAddr(&list[i + 1], &text, false)) {
            refuse(fields[i], addressError);
            return;
        }
    }
    QString accepted;
    // Only 1 or 2 refuses, naming the bad parameter. Any other result, including -1 when the
    // checker is absent, lets OK go on.
    const qint32 failing = g_pCheckVarlist ? g_pCheckVarlist(&list, kCallmOp, &accepted) : -1;
    if (failing == 1 || failing == 2) {
        const QLabel *label = failing == 1 ? ui->label_2 : ui->label_3;
        // The message is the parameter's label followed by the operand kinds the checker allows,
        // e.g. "参数1： 处变量只能为如下：" plus that list.
        refuse(fields[failing - 1], label->text() + tr(" 处变量只能为如下：") + accepted);
        return;
    }
    if (operands) {
        // The caller's list is replaced whole by the three new operands.
        operands->clear();
        operands->append(list);
    }
    accept();
}
