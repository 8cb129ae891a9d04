/*
 * Stores the TBL instruction's table: the start register, pulse-output and direction operands, a
 * mode, and segments each holding a frequency, a pulse count, a wait kind, condition and end-flag
 * operands and a jump. save writes a head whose length is fixed sizes times the segment count,
 * then the operands and segments. load reads them back, keeping only the kind and number of each
 * operand. edit copies the first three operands in, runs the editor and writes kind and number
 * back, with the id in the fourth.
 */
#include "motion/TblTable.h"

#include "common/CompactOperand.h"
#include "common/StreamChecks.h"

#include <QDataStream>

// A new segment waits on M0 and signals on M1, each 1 wide.
stTblSegment::stTblSegment()
    : condition(operandOf(REG_M, 0, 1)), endFlag(operandOf(REG_M, 1, 1))
{
}

QDataStream& operator<<(QDataStream& s, const stTblSegment& segment)
{
    s << segment.frequency << segment.pulseCount << segment.waitKind;
    writeCompactOperand(s, segment.condition);
    writeCompactOperand(s, segment.endFlag);
    s << segment.jump;
    return s;
}

QDataStream& operator>>(QDataStream& s, stTblSegment& segment)
{
    s >> segment.frequency >> segment.pulseCount >> segment.waitKind;
    readCompactOperand(s, segment.condition);
    readCompactOperand(s, segment.endFlag);
    s >> segment.jump;
    return s;
}

// The table starts with one default segment.
ZelPulseTableOfTBL::ZelPulseTableOfTBL(QWidget* parentWidget)
    : ZelPulseTableData(ZelPulseTableData::tr("多段定位脉冲输出"), nullptr),
      startRegister(operandOf(REG_D, 0)),
      pulseOutput(operandOf(REG_Y, 0, 1)),
      direction(operandOf(REG_Y, 5, 1)),
      m_segments(1)
{
    this->parentWidget = parentWidget;
    typeCode = PULSE_TABLE_TBL;
}

bool ZelPulseTableOfTBL::save(QDataStream& s)
{
    // The length assumes every segment takes kSegmentBytes, so it is computed without measuring
    // what is written.
    writeRecordHead(s, kHeadBytes + kSegmentBytes * qint32(m_segments.size()));
    writeCompactOperand(s, startRegister);
    writeCompactOperand(s, pulseOutput);
    writeCompactOperand(s, direction);
    s << mode << qint32(m_segments.size());
    for (const stTblSegment& segment : m_segments)
        s << segment;
    return true;
}

bool ZelPulseTableOfTBL::load(QDataStream& s)
{
    s >> id;
    // Only the kind and the number of each stored operand survive; every other field takes
    // operandOf's defaults, including width 2.
    for (stGraphIOElemVar* field : {&startRegister, &pulseOutput, &direction}) {
        stGraphIOElemVar stored;
        readCompactOperand(s, stored);
        *field = operandOf(stored.eRegType, stored.nAddr);
    }
    qint32 count = 0;
    s >> mode >> count;
    // A count the remaining bytes cannot hold fails before the vector is sized.
    if (s.status() != QDataStream::Ok || !streamCanHold(s, count, kSegmentBytes))
        return false;
    QVector<stTblSegment> segments(count);
    for (stTblSegment& segment : segments)
        s >> segment;
    if (s.status() != QDataStream::Ok)
        return false;
    // Only the segments wait for full success; the operands, mode and id are already overwritten.
    m_segments = segments;
    return true;
}

bool ZelPulseTableOfTBL::edit(QVector<stGraphIOElemVar>& operands)
{
    if (operands.size() < 4)
        return false;
    // The operands are copied whole and stay in the table even when the editor is cancelled.
    startRegister = operands[0];
    pulseOutput = operands[1];
    direction = operands[2];
    if (!runEditor())
        return false;
    assignKindAndNumber(operands[0], startRegister.eRegType, startRegister.nAddr);
    assignKindAndNumber(operands[1], pulseOutput.eRegType, pulseOutput.nAddr);
    assignKindAndNumber(operands[2], direction.eRegType, direction.nAddr);
    assignKindAndNumber(operands[3], REG_K, id);
    return true;
}

bool ZelPulseTableOfTBL::showView()
{
    // This table has no view; the action always reports success.
    return true;
}
