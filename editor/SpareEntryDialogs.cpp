/*
 * Builds three small entry windows in code, all in one pattern: each widget gets an object name,
 * and connectSlotsByName then ties the on_<name>_<signal> slots to it, so a name must not change
 * without its slot. QSelectElem mirrors its combo box choice into a line edit and signals the
 * line's text. QLadFunctionDlg checks for a T address of at most 255 and signals set value and
 * address to the current canvas. QOrderDialog checks an instruction line through the two global
 * test hooks and signals it upper-cased.
 */
#include "editor/SpareEntryDialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include "app/DialogLook.h"
#include "app/MainWindow.h"
#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "editor/QLadderMain.h"
#include "editor/QPaintrArea.h"

namespace {

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    // The object name is what connectSlotsByName matches the on_<name>_clicked slots against.
    b->setObjectName(QLatin1String(name));
    return b;
}

QLineEdit *lineEdit(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

} // namespace

// ---------------------------------------------------------------- QSelectElem

QSelectElem::QSelectElem(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QSelectElem"));
    setWindowTitle(tr("梯形图输入"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_box = new QComboBox(this);
    m_box->setObjectName(QStringLiteral("selectElemBox"));
    // The first item is empty, so the window opens with nothing chosen.
    m_box->addItems({QString(), QStringLiteral("a"), QStringLiteral("i")});
    m_elem = lineEdit("elem", this);
    layout->addWidget(m_box);
    layout->addWidget(m_elem, 1);
    layout->addWidget(button(tr("确定"), "okButton", this));
    layout->addWidget(button(tr("取消"), "cancelButton", this));
    QMetaObject::connectSlotsByName(this);
    // The items went in before the slots were connected, so the mirroring slot did not run for the
    // first item; these two lines do its work once.
    chosenText = m_box->currentText();
    m_elem->setText(chosenText);
    setFixedSize(449, 29);
}

void QSelectElem::on_selectElemBox_currentTextChanged(const QString &text)
{
    chosenText = text;
    // A choice in the list overwrites whatever was typed in the line.
    m_elem->setText(text);
}

void QSelectElem::on_selectElemBox_textChanged(const QString &) {}

void QSelectElem::on_okButton_clicked()
{
    // The line's text is sent, so edits made after a choice go along with it, while chosenText
    // keeps the list's choice.
    emit sendElem(m_elem->text());
}

void QSelectElem::on_cancelButton_clicked()
{
    // Cancel only signals; closing the window is left to whoever listens.
    emit closeWindow();
}

void QSelectElem::closeEvent(QCloseEvent *event)
{
    // Closing by the window frame sends the same closeWindow as Cancel before the base handling.
    emit closeWindow();
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- QLadFunctionDlg

QLadFunctionDlg::QLadFunctionDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QLadFunctionDlg"));
    setWindowTitle(tr("功能对话框"));
    resize(259, 135);
    auto *grid = new QGridLayout(this);
    m_value = lineEdit("lineEdit", this);
    m_value->setToolTip(tr("只可以输入整数！"));
    m_address = lineEdit("lineEdit_2", this);
    m_address->setToolTip(tr("地址只可以输入T；\n数值范围为0~255！"));
    grid->addWidget(new QLabel(tr("设定值："), this), 0, 0);
    grid->addWidget(m_value, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("地  址："), this), 1, 0);
    grid->addWidget(m_address, 1, 1, 1, 2);
    grid->addWidget(button(tr("确定"), "pushButton", this), 2, 1);
    grid->addWidget(button(tr("取消"), "pushButton_2", this), 2, 2);
    QMetaObject::connectSlotsByName(this);

    setDialogBackground(this);
    m_value->setValidator(new QIntValidator(this));
    // The validator lets through T with up to three digits, so T256 to T999 get past it;
    // on_lineEdit_2_textChanged turns those away.
    m_address->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[T][0-9]{1,3}")), this));
    // The signal is tied to the canvas present when the dialog is made; without one, drawFun
    // reaches nothing.
    if (g_mainWindow && g_mainWindow->currentProgram && g_mainWindow->currentProgram->canvas())
        connect(this, &QLadFunctionDlg::drawFun, g_mainWindow->currentProgram->canvas(),
                &QPaintrArea::drawLadFun);
}

void QLadFunctionDlg::on_lineEdit_2_textChanged(const QString &text)
{
    // mid(1) skips the T: "T300" gives 300 and is refused, while "T" alone gives 0 and passes.
    if (text.mid(1).toInt() > 255) {
        showMessage(this, QMessageBox::NoIcon, QString(), tr(" 请输入不超过255的数！"));
        // Resetting to "T" fires this slot once more with 0, which passes, so there is no loop.
        m_address->setText(QStringLiteral("T"));
    }
}

void QLadFunctionDlg::on_pushButton_clicked()
{
    // A bare "T" has no number, so the dialog stays open with the focus on the address.
    if (m_address->text() == QLatin1String("T")) {
        showMessage(this, QMessageBox::NoIcon, QString(), tr(" 请为地址输入数字！"));
        m_address->setFocus();
        return;
    }
    // Emitted before accept, so connected slots run while the dialog is still open.
    emit drawFun(m_value->text(), m_address->text());
    accept();
}

void QLadFunctionDlg::on_pushButton_2_clicked()
{
    reject();
}

void QLadFunctionDlg::on_ok_linkActivated(const QString &) {}
void QLadFunctionDlg::on_cancel_linkActivated(const QString &) {}

// ---------------------------------------------------------------- QOrderDialog

QOrderDialog::QOrderDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QOrderDialog"));
    setWindowTitle(tr("指令列表"));
    resize(405, 31);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_line = lineEdit("orderEdit", this);
    layout->addWidget(m_line, 1);
    layout->addWidget(button(tr("确定"), "okButton", this));
    layout->addWidget(button(tr("取消"), "cancelButton", this));
    layout->addWidget(button(tr("帮助"), "helpButton", this));
    QMetaObject::connectSlotsByName(this);
}

void QOrderDialog::refuse()
{
    showMessage(this, QMessageBox::Warning, tr("警告"), tr("软元件设置不正确"), QMessageBox::Ok);
}

void QOrderDialog::on_okButton_clicked()
{
    const QString line = m_line->text();
    if (line.isEmpty()) {
        refuse();
        return;
    }
    // Splits on single blanks and keeps empty parts: "LD  X0" gives "LD", "" and "X0", so the
    // checks see the double blank.
    QStringList parts = line.split(QLatin1Char(' '), Qt::KeepEmptyParts);
    // line is not empty here, so the split yields at least one part.
    const QString first = parts.first().toUpper();
    // Without the test hooks, OK does nothing: no message appears and the dialog stays open.
    if (!g_pTestAddr || !g_pTestStr)
        return;
    bool accepted = false;
    // One word passes only as END or NOP, and only when g_pTestAddr does not answer 1 for it;
    // longer lines go to g_pTestStr.
    if (parts.size() == 1)
        accepted = g_pTestAddr(&parts) != 1
            && (first == QLatin1String("END") || first == QLatin1String("NOP"));
    else
        accepted = !g_pTestStr(&parts); // true reports an error
    if (!accepted) {
        refuse();
        return;
    }
    // Listeners get the whole line upper-cased, so "ld x0" arrives as "LD X0".
    emit drawUnit(line.toUpper());
    accept();
}

void QOrderDialog::on_cancelButton_clicked()
{
    reject();
}
