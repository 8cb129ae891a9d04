/*
 * Checks an add request from the monitor's add dialog and then applies it. checkMonitorAdd parses
 * the address text through the bound address parser g_pStrToAddr and refuses constants. A single
 * add is then checked against the row limit and for duplicates. A batch is checked against its
 * register area and the row limit, and the operands not yet present are collected.
 * monitorAddMessage and monitorAddTitle turn the outcome's Check into the message box text.
 * applyMonitorAdd should get the same batch flag and display type that were checked, because it
 * trusts the outcome.
 */
#include "online/MonitorAddChecks.h"

#include <QCoreApplication>

#include "common/AddrCheckBinder.h"
#include "editor/AddressRangeInArea.h"
#include "ladder/OperandText.h"
#include "online/MonitorTables.h"
#include "online/MonitorValues.h"
#include "online/moniterdata.h"

bool isAlreadyAdded(const stGraphIOElemVar &operand, const QList<moniterdata *> &rows,
                    const moniterdata *targetRow)
{
    for (const moniterdata *row : rows)
        if (row != targetRow && sameAddress(row->var, operand))
            return true;
    return false;
}

bool isAddressRangeValid(const stGraphIOElemVar &operand, int count)
{
    // A bit of a word is limited to the 16 bits of that word: nBit 10 with count 6 ends at 16 and
    // passes, count 7 reaches 17 and is refused.
    if (operand.nBit >= 0)
        return operand.nBit + count <= 16;
    // A bit group spans several addresses per element, so the count is scaled: a K4 group with
    // count 3 checks 12 addresses.
    if (operand.nBitCount >= 1)
        count *= operand.nBitCount;
    return isAddressRangeInArea(operand, count);
}

int batchStep(const stGraphIOElemVar &operand, int displayType)
{
    // CV200 and above step by one address even for the 32-bit display types.
    if (operand.eRegType == REG_CV && operand.nAddr >= 200)
        return 1;
    return displayType >= DisplayUnsigned32 ? 2 : 1;
}

void advanceBatchOperand(stGraphIOElemVar &operand, int step)
{
    if (operand.nBit >= 0)
        operand.nBit = qint16(operand.nBit + step);
    else if (operand.nBitCount >= 1)
        operand.nAddr += operand.nBitCount;
    else
        operand.nAddr += step;
}

MonitorAddOutcome checkMonitorAdd(const QString &address, bool batch, int displayType, int count,
                                  const QList<moniterdata *> &rows,
                                  const moniterdata *targetRow)
{
    MonitorAddOutcome out;
    if (!g_pStrToAddr) {
        out.check = MonitorAddOutcome::ParserMissing;
        return out;
    }
    QString text = address;
    if (!g_pStrToAddr(&out.operand, &text, false)) {
        out.check = MonitorAddOutcome::BadAddress;
        return out;
    }
    if (out.operand.eRegType == REG_K || out.operand.eRegType == REG_H) {
        out.check = MonitorAddOutcome::Constant;
        return out;
    }

    // In edit mode targetRow is an existing row, so 64 rows pass. In add mode, 64 rows plus the
    // new one make 65 and are refused. The row limit is tested before duplicates.
    if (!batch) {
        // The new row of add mode is already in the list.
        if (rows.size() > kMaxMonitorRows)
            out.check = MonitorAddOutcome::TooManyRows;
        else if (isAlreadyAdded(out.operand, rows, targetRow))
            out.check = MonitorAddOutcome::AlreadyAdded;
        return out;
    }

    const int step = batchStep(out.operand, displayType);
    // The area check uses the span of all elements: D100 with a 32-bit type and count 5 checks 10
    // addresses.
    if (!isAddressRangeValid(out.operand, count * step)) {
        out.check = MonitorAddOutcome::PastAreaEnd;
        return out;
    }
    // The +1 allows for the new empty row, which a batch replaces. With 60 rows including the new
    // one, count 5 gives 65 and passes (64 rows after applying), while count 6 gives 66 and is
    // refused.
    if (rows.size() + count > kMaxMonitorRows + 1) {
        out.check = MonitorAddOutcome::TooManyRows;
        return out;
    }
    stGraphIOElemVar element = out.operand;
    // Elements already present are skipped without a refusal, so batchOperands may be shorter than
    // count or even empty.
    for (int i = 0; i < count; ++i) {
        if (!isAlreadyAdded(element, rows, targetRow))
            out.batchOperands.append(element);
        advanceBatchOperand(element, step);
    }
    return out;
}

QString monitorAddMessage(MonitorAddOutcome::Check check)
{
    // Indexed by the Check value, so the order must follow the enum. The first entry belongs to
    // Accepted and is never looked up.
    static const char *const texts[] = {
        "",
        QT_TRANSLATE_NOOP("QEleMoniterAddEle", "文件损坏！请重新安装文件！"),
        QT_TRANSLATE_NOOP("QEleMoniterAddEle", "地址输入错误！"),
        QT_TRANSLATE_NOOP("QEleMoniterAddEle", "常量不可监视"),
        QT_TRANSLATE_NOOP("QEleMoniterAddEle", "为保证刷新速度,请保证监视变量数不超过64个"),
        QT_TRANSLATE_NOOP("QEleMoniterAddEle", "该软元件已添加！"),
        QT_TRANSLATE_NOOP("QEleMoniterAddEle", "添加的变量超过该寄存器地址限制！")};
    if (check == MonitorAddOutcome::Accepted)
        return QString();
    return QCoreApplication::translate("QEleMoniterAddEle", texts[check]);
}

QString monitorAddTitle(MonitorAddOutcome::Check check)
{
    if (check == MonitorAddOutcome::TooManyRows)
        return QCoreApplication::translate("QEleMoniterAddEle", "警告");
    // Every refusal other than the row limit uses the product title.
    return QStringLiteral("TORVANE Developer");
}

void applyMonitorAdd(const MonitorAddOutcome &outcome, bool batch, int displayType,
                     QList<moniterdata *> &rows, moniterdata *targetRow)
{
    if (outcome.check != MonitorAddOutcome::Accepted)
        return;
    if (!batch) {
        stGraphIOElemVar operand = outcome.operand;
        targetRow->setVariable(operand, displayType, true);
        return;
    }
    // The last row is taken to be the new empty row of add mode; it is removed from the list and
    // freed before the batch rows are appended.
    if (!rows.isEmpty())
        delete rows.takeLast();
    for (stGraphIOElemVar operand : outcome.batchOperands) {
        auto *row = new moniterdata;
        row->setVariable(operand, displayType, true);
        rows.append(row);
    }
}
