/*
 * Keeps and serializes the KEYPF key-point table. save writes the record head, plane, the three
 * table operands in compact form, a row count and then each row through the pointer stream
 * operators. load reads the same fields after the id, clears the rows, and sets the new ones only
 * when every row reads cleanly.
 */
#include "motion/KeypfTable.h"

#include "common/CompactOperand.h"
#include "common/StreamChecks.h"
#include "motion/PulseTableForms.h"

#include <QDataStream>
#include <QIODevice>

stKeypfRow::stKeypfRow() : waitOperand(operandOf(REG_M, 0, 1)), endFlag(operandOf(REG_M, 1, 1))
{
}

QDataStream& operator<<(QDataStream& s, const stKeypfRow* row)
{
    if (!row)
        return s;
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    s << row->x << row->y << row->waitKind;
    writeCompactOperand(s, row->waitOperand);
    writeCompactOperand(s, row->endFlag);
    s << row->jumpTo;
    return s;
}

QDataStream& operator>>(QDataStream& s, stKeypfRow* row)
{
    if (!row)
        return s;
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    s >> row->x >> row->y >> row->waitKind;
    readCompactOperand(s, row->waitOperand);
    readCompactOperand(s, row->endFlag);
    s >> row->jumpTo;
    return s;
}

ZelPulseTableDataOfKeypf::ZelPulseTableDataOfKeypf(QWidget* parentWidget)
    : ZelPulseTableData(ZelPulseTableData::tr("关键点脉冲输出"), nullptr),
      speed(operandOf(REG_K, 0)),
      accTime(operandOf(REG_K, 0)),
      decTime(operandOf(REG_K, 0))
{
    this->parentWidget = parentWidget;
    typeCode = PULSE_TABLE_KEYPF;
    speed.bFloat = true;
}

bool ZelPulseTableDataOfKeypf::save(QDataStream& s)
{
    QIODevice* dev = s.device();
    const qint64 start = dev ? dev->pos() : 0;
    const bool withLength = pulseTableLengthOnWrite();
    // The declared length counts 24 bytes per row, so 3 rows give 33 + 72 = 105. When lengths are
    // patched on write and the stream has a device, the bytes actually written replace that value.
    writeRecordHead(s, kHeadBytes + kRowBytes * qint32(m_rows.size()));
    s << plane;
    writeCompactOperand(s, speed);
    writeCompactOperand(s, accTime);
    writeCompactOperand(s, decTime);
    s << qint32(m_rows.size());
    for (const stKeypfRow& row : m_rows)
        s << &row;
    // Patching needs the start position, which only a device can give.
    if (withLength && dev)
        patchRecordLength(s, start, dev->pos());
    return true;
}

bool ZelPulseTableDataOfKeypf::load(QDataStream& s)
{
    qint32 count = 0;
    s >> id >> plane;
    readCompactOperand(s, speed);
    readCompactOperand(s, accTime);
    readCompactOperand(s, decTime);
    s >> count;
    m_rows.clear();
    // A count of zero or less stands for no rows.
    if (s.status() != QDataStream::Ok || (count > 0 && !streamCanHold(s, count, kRowBytes)))
        return false;
    // qMax keeps a negative count from sizing the vector.
    QVector<stKeypfRow> rows(qMax(count, 0));
    for (stKeypfRow& row : rows)
        s >> &row;
    if (s.status() != QDataStream::Ok)
        return false;
    // Rows are read into a copy, so a failed read leaves m_rows empty rather than half filled.
    m_rows = rows;
    return true;
}

bool ZelPulseTableDataOfKeypf::edit(QVector<stGraphIOElemVar>& operands)
{
    if (operands.size() < 3)
        return false;
    plane = quint8(operands[0].nAddr & 0xFF);
    if (!runEditor())
        return false;
    assignKindAndNumber(operands[0], REG_K, plane);
    assignKindAndNumber(operands[1], REG_K, qint32(m_rows.size()));
    assignKindAndNumber(operands[2], REG_K, id);
    return true;
}

bool ZelPulseTableDataOfKeypf::showView()
{
    // Nothing is shown; the call always reports success.
    return true;
}
