/*
 * Edits a communication instruction's three operands: the port picked in the combo box, a start
 * operand and a data length. The dialog reads the element's operands when it is made. On OK it
 * parses the two texts and runs the instruction's operand check, and writes all operands back only
 * when both pass. Cancel leaves the element untouched.
 */
#include "funcblocks/QFREEDOMEditDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/FormWidgets.h"
#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandText.h"

void Ui_QFREEDOMEditDlg::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QFREEDOMEditDlg"));
    dialog->resize(276, 172);
    label = formLabel(dialog, QStringLiteral("label"), QFREEDOMEditDlg::tr("通信口选择："), {20, 20, 91, 21});
    COM_ID = formChild<QComboBox>(dialog, QStringLiteral("COM_ID"), {120, 20, 121, 22});
    COM_ID->addItem(QFREEDOMEditDlg::tr("COM0(232)"));
    COM_ID->addItem(QFREEDOMEditDlg::tr("COM1(485)"));
    label_2 = formLabel(dialog, QStringLiteral("label_2"), QFREEDOMEditDlg::tr("起始地址："), {20, 55, 91, 21});
    freedomstart = formLineEdit(dialog, QStringLiteral("freedomstart"), {120, 55, 121, 20});
    groupBox = formChild<QGroupBox>(dialog, QStringLiteral("groupBox"), {10, 80, 256, 45});
    label_3 = formLabel(groupBox, QStringLiteral("label_3"), QFREEDOMEditDlg::tr("数据长度："), {10, 14, 91, 21});
    sendlen = formLineEdit(groupBox, QStringLiteral("sendlen"), {110, 14, 121, 20});
    OKpushButton = formButton(dialog, QStringLiteral("OKpushButton"), QFREEDOMEditDlg::tr("确定"),
                              {40, 137, 75, 23});
    CancelpushButton = formButton(dialog, QStringLiteral("CancelpushButton"),
                                  QFREEDOMEditDlg::tr("取消"), {160, 137, 75, 23});
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    // Connecting here, after every child has its object name, ties the OK and Cancel clicks to the
    // on_..._clicked slots; the constructor does not connect them again.
    QMetaObject::connectSlotsByName(dialog);
}

QFREEDOMEditDlg::QFREEDOMEditDlg(GraphIOElemBase *element, QWidget *parent)
    : QDialog(parent), ui(new Ui_QFREEDOMEditDlg), element(element)
{
    ui->setupUi(this);
    setWindowTitle(tr("通信命令"));
    loadOperands();
}

QFREEDOMEditDlg::~QFREEDOMEditDlg()
{
    delete ui;
}

void QFREEDOMEditDlg::loadOperands()
{
    const QVector<stGraphIOElemVar> ops = element ? element->operands() : QVector<stGraphIOElemVar>();
    if (ops.size() <= 2)
        return;
    // The port is stored as the address of operand 0 and read here as the combo index: 0 for COM0,
    // 1 for COM1.
    ui->COM_ID->setCurrentIndex(ops.at(0).nAddr);
    ui->freedomstart->setText(operandText(ops.at(1)));
    ui->sendlen->setText(operandText(ops.at(2)));
}

void QFREEDOMEditDlg::on_CancelpushButton_clicked()
{
    reject();
}

void QFREEDOMEditDlg::refuse(QLineEdit *field, const QString &text)
{
    showMessage(this, QMessageBox::Warning, PromptService::productTitle(), text, QMessageBox::Ok);
    field->setFocus();
    field->selectAll();
}

void QFREEDOMEditDlg::on_OKpushButton_clicked()
{
    if (!element)
        return;
    QVector<stGraphIOElemVar> ops = element->operands();
    if (ops.size() < 3)
        return;
    // The port is always written as a K constant holding the combo index, whatever operand 0 held
    // before.
    ops[0].eRegType = REG_K;
    ops[0].nAddr = ui->COM_ID->currentIndex();
    const quint32 code = quint32(element->code());
    QString error;
    // Start and length may be names of the variable table; the library's own text is not shown.
    QLineEdit *const fields[] = {ui->freedomstart, ui->sendlen};
    for (int i = 1; i <= 2; ++i) {
        QString text = fields[i - 1]->text();
        // Operand index i and the variable table go to the parser so that a name from the table is
        // accepted in either field; with no parser loaded the start field is refused.
        if (!g_pStrToAddr2
            || !g_pStrToAddr2(&ops[i], &text, &error, code, i, false, &g_varTable)) {
            refuse(fields[i - 1], tr("地址输入错误"));
            return;
        }
    }
    // The check names the last operand that fails.
    const qint32 failing = g_pCheckVarlist ? g_pCheckVarlist(&ops, code, &error) : -1;
    // Only results 1 and 2 map to a field: for 2 the length field is focused and label_3's text
    // starts the message.
    if (failing == 1 || failing == 2) {
        const QLabel *label = failing == 1 ? ui->label_2 : ui->label_3;
        refuse(fields[failing - 1], label->text() + tr(" 处变量只能为如下类型：") + error);
        return;
    }
    element->setOperands(ops);
    accept();
}
