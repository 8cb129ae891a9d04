/*
 * Builds the PID monitor's fourteen watched variables from an instruction's operands, adds them to
 * the shared monitor list without duplicates, and copies fetched value bytes back into them. Each
 * entry is matched by a linear scan of the list. Merging matches by kind, register and width,
 * while copying matches by sameOperand.
 */
#include "funcblocks/PidMonitorList.h"

#include "ladder/OperandText.h"
#include "link/QSerialPortThread.h"
#include "link/QUSBThread.h"

QVector<stGraphIOElemVar> buildPidParamList(const QVector<stGraphIOElemVar> &operands)
{
    if (operands.size() < 6)
        return {};
    QVector<stGraphIOElemVar> list;
    list.reserve(14);
    for (int i = 0; i <= 10; ++i) {
        stGraphIOElemVar entry = operands.at(2);
        // For i = 8 the offset is 15: parameters 0-6 take two registers each (offsets 0-12), then
        // the words follow one register apart from offset 14.
        entry.nAddr += i <= 6 ? 2 * i : i + 7;
        entry.nWidth = i <= 6 ? 4 : 2;
        list.append(entry);
    }
    list << operands.at(3) << operands.at(4) << operands.at(5);
    return list;
}

void mergeIntoMonitorList(QVector<stGraphIOElemVar> &list,
                          const QVector<stGraphIOElemVar> &entries)
{
    for (const stGraphIOElemVar &entry : entries) {
        bool listed = false;
        for (const stGraphIOElemVar &element : std::as_const(list)) {
            if (element.eRegType == entry.eRegType && element.nAddr == entry.nAddr
                && element.nWidth == entry.nWidth) {
                listed = true;
                break;
            }
        }
        if (!listed)
            list.append(entry);
    }
}

void copyMonitoredValues(QVector<stGraphIOElemVar> &entries,
                         const QVector<stGraphIOElemVar> &list)
{
    for (stGraphIOElemVar &entry : entries) {
        for (const stGraphIOElemVar &element : list) {
            if (element.eRegType == entry.eRegType && sameOperand(entry, element, false)) {
                if (!element.vecValue.isEmpty())
                    entry.vecValue = element.vecValue;
                break;
            }
        }
    }
}
