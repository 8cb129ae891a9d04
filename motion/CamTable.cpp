/*
 * Cam pulse table: rows of aim, output operand and operation, behind a head with counter, amount,
 * maximum aim, map mode and map address. load reads all rows into a temporary vector and replaces
 * m_rows only when every read succeeded. edit takes the counter from the first operand, runs the
 * editor, and writes counter, row count and table id back into the three operands.
 */
#include "motion/CamTable.h"

#include "common/CompactOperand.h"
#include "common/StreamChecks.h"

#include <QDataStream>

// A new row's output defaults to the Y operand 0.
stCamRow::stCamRow() : addr(operandOf(REG_Y, 0))
{
}

QDataStream& operator<<(QDataStream& s, const stCamRow& row)
{
    s << row.aim;
    writeCompactOperand(s, row.addr);
    s << row.operation;
    return s;
}

QDataStream& operator>>(QDataStream& s, stCamRow& row)
{
    s >> row.aim;
    readCompactOperand(s, row.addr);
    s >> row.operation;
    return s;
}

ZelPulseTableDataOfCam::ZelPulseTableDataOfCam(QWidget* parentWidget)
    : ZelPulseTableData(ZelPulseTableData::tr("凸轮指令"), nullptr),
      maxAim(operandOf(REG_K, 10)),
      mapAddr(operandOf(REG_D, 0))
{
    this->parentWidget = parentWidget;
    typeCode = PULSE_TABLE_CAM;
}

bool ZelPulseTableDataOfCam::save(QDataStream& s)
{
    // The declared length grows by kRowBytes for each row.
    writeRecordHead(s, kHeadBytes + kRowBytes * qint32(m_rows.size()));
    s << counter << amount;
    writeCompactOperand(s, maxAim);
    s << mapMode;
    writeCompactOperand(s, mapAddr);
    s << qint32(m_rows.size());
    for (const stCamRow& row : m_rows)
        s << row;
    return true;
}

bool ZelPulseTableDataOfCam::load(QDataStream& s)
{
    qint32 count = 0;
    s >> id >> counter >> amount;
    readCompactOperand(s, maxAim);
    s >> mapMode;
    readCompactOperand(s, mapAddr);
    s >> count;
    // Rows are cleared before the check, so a failed load leaves none.
    m_rows.clear();
    // A count of zero or less stands for no rows.
    if (s.status() != QDataStream::Ok || (count > 0 && !streamCanHold(s, count, kRowBytes)))
        return false;
    QVector<stCamRow> rows(qMax(count, 0));
    for (stCamRow& row : rows)
        s >> row;
    if (s.status() != QDataStream::Ok)
        return false;
    m_rows = rows;
    return true;
}

bool ZelPulseTableDataOfCam::edit(QVector<stGraphIOElemVar>& operands)
{
    if (operands.size() < 3)
        return false;
    // An operand number below kFirstCounter keeps the current counter.
    if (operands[0].nAddr >= kFirstCounter)
        counter = operands[0].nAddr;
    if (!runEditor())
        return false;
    assignKindAndNumber(operands[0], REG_CV, counter);
    // Operand 1 gets the row count after editing, and operand 2 the table id as a constant.
    operands[1].nAddr = qint32(m_rows.size());
    assignKindAndNumber(operands[2], REG_K, id);
    return true;
}

bool ZelPulseTableDataOfCam::showView()
{
    return true;
}
