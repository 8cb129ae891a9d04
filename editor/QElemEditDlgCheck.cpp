// The OK button of the operand dialog: the fields parsed in a fixed order by the address
// library, the operand kinds tested for the instruction, the set-value rules of timers and
// counters, and the program choice of CALL and ATCH. The first refusal is shown and points at
// its field; on success the working list is replaced, the comments collected and the dialog
// accepted.

#include "editor/QElemEditDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "common/AddrCheckBinder.h"
#include "common/PromptService.h"
#include "funcblocks/ProjectFunctionBlocks.h"
#include "ladder/GraphIOElemBase.h"
#include "ladder/OperandSetup.h"

namespace {

// on_OK_clicked compares these with the low 16 bits of instructionCode only, so the high half
// plays no part in choosing the CALL, ATCH or general path.
constexpr quint32 kCallOp = 10205;
constexpr quint32 kAtchOp = 10301;
// checkCounterPreset holds counters numbered below this to kCounter16Limit; from C200 on, any set
// value passes.
constexpr qint32 kCounter32First = 200; // C200 on are 32-bit counters
constexpr qint32 kCounter16Limit = 32767;

} // namespace

bool QElemEditDlg::commentsShown() const
{
    // The visibility of the comment group decides whether OK collects comments at all; with the
    // group hidden, operandComments stays empty.
    return !m_noteGroup->isHidden();
}

void QElemEditDlg::refuse(const QString &text, QLineEdit *field)
{
    showMessage(this, QMessageBox::Warning, PromptService::productTitle(), text,
                QMessageBox::NoButton);
    // A null field, as with the program-choice refusals, shows only the box and moves no focus.
    if (field) {
        field->setFocus();
        field->selectAll();
    }
}

void QElemEditDlg::on_OK_clicked()
{
    // It is cleared first, so comments collected by an earlier refused OK are not appended to
    // again.
    operandComments.clear();
    const quint32 low = instructionCode & 0xFFFF;
    bool accepted = false;
    if (low == kCallOp)
        accepted = acceptCall();
    else if (low == kAtchOp)
        accepted = acceptAttach();
    else
        accepted = acceptOperands();
    if (accepted)
        accept();
}

bool QElemEditDlg::acceptCall()
{
    const QString chosen = m_programs->currentText();
    // The combo text must be a key of programNumbers, so an empty list or a caption not in the map
    // is refused.
    if (!programNumbers.contains(chosen)) {
        refuse(tr("子程序选择有误！"), nullptr);
        return false;
    }
    stGraphIOElemVar program;
    program.eRegType = REG_K;
    program.nAddr = programNumbers.value(chosen);
    *operandList = {program};
    return true;
}

bool QElemEditDlg::acceptAttach()
{
    const QString chosen = m_programs->currentText();
    if (!programNumbers.contains(chosen)) {
        refuse(tr("中断程序选择有误！"), nullptr);
        return false;
    }
    stGraphIOElemVar program;
    program.eRegType = REG_K;
    program.nAddr = programNumbers.value(chosen);
    stGraphIOElemVar event;
    QString text = m_event->text();
    // A missing library function counts as a parse failure of the event text.
    if (!g_pStrToAddr || !g_pStrToAddr(&event, &text, false)) {
        refuse(tr("地址输入错误！"), m_event);
        return false;
    }
    QVector<stGraphIOElemVar> pair = {program, event};
    // Only a return of 1 refuses here, and the refusal always points at the event field.
    if (g_pCheckVarlist && g_pCheckVarlist(&pair, instructionCode, &errorText) == 1) {
        refuse(m_eventLabel->text() + tr(" 处变量只能为如下：") + errorText, m_event);
        return false;
    }
    *operandList = pair;
    return true;
}

bool QElemEditDlg::acceptOperands()
{
    const int n = operandList->size();
    // Without any of the three library functions, OK shows nothing and the dialog stays open.
    if (!g_pCheckVarlist || !g_pStrToAddr || !g_pStrToAddr2)
        return false;
    // Fields in the order they are parsed, with the library's operand position.
    QVector<QPair<int, qint32>> fields;
    // The working list's size picks the rows that are parsed; OUT is parsed last but has library
    // position 0. For example, n = 3 parses IN1 as 1, IN2 as 2 and OUT as 0. With n = 0 nothing is
    // parsed.
    switch (n) {
    case 1: fields = {{RowOut, 0}}; break;
    case 2: fields = {{RowIn1, 1}, {RowIn2, 2}}; break;
    case 3: fields = {{RowIn1, 1}, {RowIn2, 2}, {RowOut, 0}}; break;
    case 4: fields = {{RowIn1, 1}, {RowIn2, 2}, {RowIn3, 3}, {RowOut, 0}}; break;
    default:
        if (n >= 5)
            fields = {{RowIn1, 1}, {RowIn2, 2}, {RowIn3, 3}, {RowIn4, 4}, {RowOut, 0}};
        break;
    }
    const bool isFloat = isFloatCode(quint16(instructionCode));
    const bool comments = commentsShown();
    QVector<stGraphIOElemVar> parsed;
    for (const auto &field : std::as_const(fields)) {
        const int row = field.first;
        stGraphIOElemVar operand;
        QString text = m_address[row]->text();
        if (!g_pStrToAddr2(&operand, &text, &errorText, instructionCode, field.second, isFloat,
                           &g_varTable)) {
            refuse(errorText + tr(",请在有效范围内输入"), m_address[row]);
            return false;
        }
        parsed.append(operand);
        // The comments of IN1 and IN2 follow IN2 (after the set-value rule for two operands);
        // every other row's follows its own field.
        if (!comments || row == RowIn1 || (row == RowIn2 && n == 2))
            continue;
        if (row == RowIn2)
            operandComments << m_comment[RowIn1]->text() << m_comment[RowIn2]->text();
        else
            operandComments << m_comment[row]->text();
    }

    // The element class is the low half divided by 50 with integer division; for example, 1234
    // gives class 24.
    const int type = int((instructionCode & 0xFFFF) / 50);
    if (n == 2) {
        if ((type == ELEM_TIMER || type == ELEM_COUNTER || type == ELEM_HCOUNT)
            && parsed.at(1).eRegType == REG_K && parsed.at(1).nAddr < 0) {
            refuse(tr("设定值只能为正整数！"), m_address[RowIn2]);
            return false;
        }
        if (comments)
            operandComments << m_comment[RowIn1]->text() << m_comment[RowIn2]->text();
    }

    const qint32 refused = g_pCheckVarlist(&parsed, instructionCode, &errorText);
    // The index counts positions in parsed, which follow the fields order, so fields.at(refused)
    // gives the row. For n = 3, a return of 2 points at OUT. Negative or out-of-range values count
    // as acceptance.
    if (refused >= 0 && refused < n && refused < fields.size()) {
        const int row = fields.at(refused).first;
        refuse(m_label[row]->text() + tr(" 处变量只能为如下：") + errorText, m_address[row]);
        return false;
    }
    // The list is replaced only when every operand was parsed, so for n above 5 it is kept as it
    // was. Each new entry takes nWidth and bFloat from the old entry at the same position.
    if (parsed.size() == n) {
        for (int i = 0; i < n; ++i) {
            parsed[i].nWidth = operandList->at(i).nWidth;
            parsed[i].bFloat = operandList->at(i).bFloat;
        }
        *operandList = parsed;
    }
    // When this refuses, the list has already been replaced and the comments collected, yet the
    // dialog stays open.
    return checkCounterPreset();
}

bool QElemEditDlg::checkCounterPreset()
{
    const int type = int((instructionCode & 0xFFFF) / 50);
    if (type != ELEM_COUNTER || operandList->size() < 2)
        return true;
    const stGraphIOElemVar &counter = operandList->at(0);
    const stGraphIOElemVar &preset = operandList->at(1);
    // For example, C150 with K40000 is refused, C200 with K40000 passes, and C150 with K100
    // passes.
    if (counter.nAddr >= kCounter32First || preset.nAddr <= kCounter16Limit)
        return true;
    QString text = tr("地址输入错误！");
    // The message depends on the preset's kind; any kind other than K or H gets the general
    // address-error text.
    if (preset.eRegType == REG_K)
        text = tr("SV 处K的可输入范围为K0-K32767");
    else if (preset.eRegType == REG_H)
        text = tr("SV 处H的可输入范围为H0x00-H0x7FFF");
    showMessage(this, QMessageBox::Warning, PromptService::productTitle(), text,
                QMessageBox::NoButton);
    // Unlike refuse, the SV field is selected but not given focus.
    m_address[RowIn2]->selectAll();
    return false;
}
