/*
 * Edits the three operands of an MBUS cell: port index, Modbus table index and a
 * communication-information address. The constructor builds the form and then loadFields fills it
 * from the cell. OK then works in a fixed order: it checks the table choice, sets the two constant
 * operands, parses the address and runs the variable check. Only if all of these pass does it
 * write the operands back and mark the project modified; a failure leaves the cell untouched.
 */
#include "funcblocks/QModbusOrderEditDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/FormWidgets.h"
#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "editor/QkeyDialog.h"
#include "ladder/BoxCells.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandText.h"
#include "project/ProjectModified.h"
#include "settings/ModbusTableList.h"

namespace {

constexpr int kOperandCount = 3;

} // namespace

void Ui_QModbusOrderEditDlg::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("QModbusOrderEditDlg"));
    dialog->resize(278, 155);
    label = formLabel(dialog, QStringLiteral("label"), QModbusOrderEditDlg::tr("通信口选择："),
                      {20, 20, 101, 21});
    COM_ID = formChild<QComboBox>(dialog, QStringLiteral("COM_ID"), {130, 20, 111, 22});
    COM_ID->addItem(QModbusOrderEditDlg::tr("COM0(232)"));
    COM_ID->addItem(QModbusOrderEditDlg::tr("COM1(485)"));
    label_2 = formLabel(dialog, QStringLiteral("label_2"), QModbusOrderEditDlg::tr("  表格选择："),
                        {20, 50, 101, 21});
    TableName = formChild<QComboBox>(dialog, QStringLiteral("TableName"), {130, 50, 111, 22});
    label_3 = formLabel(dialog, QStringLiteral("label_3"), QModbusOrderEditDlg::tr("  通信信息："),
                        {20, 80, 101, 21});
    Addr = formLineEdit(dialog, QStringLiteral("Addr"), {130, 80, 111, 20});
    addrbtn = formKeypadButton(dialog, QStringLiteral("addrbtn"), {240, 79, 31, 23});
    OK = formButton(dialog, QStringLiteral("OK"), QModbusOrderEditDlg::tr("确定"), {30, 120, 75, 23});
    Cancel = formButton(dialog, QStringLiteral("Cancel"), QModbusOrderEditDlg::tr("取消"),
                        {150, 120, 75, 23});
    dialog->setWindowTitle(QStringLiteral("Dialog"));
    QMetaObject::connectSlotsByName(dialog);
}

QModbusOrderEditDlg::QModbusOrderEditDlg(GraphIOElemBase *element, QWidget *parent)
    : QDialog(parent), ui(new Ui_QModbusOrderEditDlg), element(element)
{
    ui->setupUi(this);
    setWindowTitle(tr("通信命令"));
    loadFields();
}

QModbusOrderEditDlg::~QModbusOrderEditDlg()
{
    delete ui;
}

void QModbusOrderEditDlg::loadFields()
{
    // The combo is filled before the cell is read, so a combo index matches a table's position in
    // modbusTables. That position is what OK stores as the table operand.
    for (const ModbusTable &table : std::as_const(modbusTables))
        ui->TableName->addItem(table.name);
    // A missing cell or one with no operands leaves the port at its first item and the table and
    // address fields empty.
    if (!element || element->elemVars.isEmpty())
        return;
    const QVector<stGraphIOElemVar> &ops = element->elemVars;
    // The first operand's nAddr is used directly as the port index, so 0 selects COM0(232) and 1
    // selects COM1(485).
    ui->COM_ID->setCurrentIndex(ops.first().nAddr);
    // The first item of exactly that name; none for a table index past the list.
    const QString name = modbusTableNameOf(element);
    ui->TableName->setCurrentIndex(
        name.isEmpty() ? -1 : ui->TableName->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    ui->Addr->setText(operandText(ops.last()));
}

void QModbusOrderEditDlg::on_addrbtn_clicked()
{
    // The keypad starts from the stored register, not from the text typed since.
    stGraphIOElemVar operand = element && !element->elemVars.isEmpty() ? element->elemVars.last()
                                                                       : stGraphIOElemVar();
    // The keypad edits only the local copy, and just its result text reaches the field, so the
    // cell is never changed here.
    QkeyDialog keypad(&operand, this);
    if (runDialog(&keypad) == QDialog::Accepted)
        ui->Addr->setText(keypad.resultText);
}

void QModbusOrderEditDlg::on_Cancel_clicked()
{
    reject();
}

void QModbusOrderEditDlg::refuse(QWidget *focus, const QString &text)
{
    showMessage(this, QMessageBox::Warning, PromptService::productTitle(), text, QMessageBox::Ok);
    // The warning is modal, so the focus moves only after it closes; a line edit also gets its
    // whole text selected so typing replaces it.
    focus->setFocus();
    if (auto *field = qobject_cast<QLineEdit *>(focus))
        field->selectAll();
}

void QModbusOrderEditDlg::on_OK_clicked()
{
    if (!element)
        return;
    QVector<stGraphIOElemVar> ops = element->operands();
    // Both checks return silently: a missing cell or a cell without exactly three operands leaves
    // the dialog open and unchanged.
    if (ops.size() != kOperandCount)
        return;
    if (ui->TableName->currentIndex() < 0) {
        refuse(ui->TableName, tr("Modbus表选择不正确"));
        return;
    }
    // The port and table become constant (K) operands whose address is the combo index; for
    // example, the second table gives K with nAddr 1.
    ops[0].eRegType = REG_K;
    ops[0].nAddr = ui->COM_ID->currentIndex();
    ops[0].strVarName.clear();
    ops[1].eRegType = REG_K;
    ops[1].nAddr = ui->TableName->currentIndex();
    ops[1].strVarName.clear();
    // An address only: a variable name is not looked up here.
    ops[2].strVarName.clear();
    QString text = ui->Addr->text();
    // A missing parser counts as a failed parse, so the address is refused.
    if (!g_pStrToAddr || !g_pStrToAddr(&ops[2], &text, false)) {
        refuse(ui->Addr, tr("地址输入错误"));
        return;
    }
    QVector<stGraphIOElemVar> checked = ops;
    QString allowed;
    // The checker gets a copy, and only its result 2 refuses the address. What is written
    // afterwards is ops as parsed. When no checker is set, the check is skipped.
    if (g_pCheckVarlist && g_pCheckVarlist(&checked, quint32(element->code()), &allowed) == 2) {
        refuse(ui->Addr, ui->label_3->text() + tr(" 处变量只能为如下类型：") + allowed);
        return;
    }
    element->setOperands(ops);
    markProjectModified();
    accept();
}
