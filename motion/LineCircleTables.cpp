#include "motion/LineCircleTables.h"

#include "motion/PulseTableForms.h"

#include <utility>

InterpolationTableData::InterpolationTableData(const QString& caption, qint16 typeCode,
                                               qint8 segmentKind, QWidget* parentWidget)
    : ZelPulseTableData(caption, nullptr),
      startAddr(operandOf(REG_D, 0, 4)),
      m_segmentList(1, stPolylineSegment(true)), // a line, as every new table starts
      m_segmentKind(segmentKind)
{
    this->parentWidget = parentWidget;
    this->typeCode = typeCode;
}

void InterpolationTableData::setSegments(QVector<stPolylineSegment> segments)
{
    // Every stored list, including each one read from a stream, goes through closedSegmentList.
    m_segmentList = closedSegmentList(std::move(segments));
}

QVector<stPolylineSegment> InterpolationTableData::segmentsToEdit() const
{
    QVector<stPolylineSegment> list = segments();
    if (list.isEmpty()) {
        // Only the returned copy gets the fresh segment; the stored list stays empty.
        stPolylineSegment fresh(unit == 0);
        fresh.segmentKind = m_segmentKind;
        list.append(fresh);
    }
    return list;
}

void InterpolationTableData::writeRecord(QDataStream& s, bool lengthInFullForm) const
{
    const bool fullForm = segmentFullFormOnWrite();
    // saveIntegerRecord passes true, so its declared length counts the segments in full form even
    // when writeSegment writes them in short form.
    const qint64 body = segmentListBytes(m_segmentList, lengthInFullForm || fullForm);
    writeRecordHead(s, qint32(kHeadBytes + body));
    s << plane << unit << qint32(m_segmentList.size());
    for (const stPolylineSegment& segment : m_segmentList)
        writeSegment(s, segment, fullForm);
}

bool InterpolationTableData::readRecord(QDataStream& s, bool floatValues)
{
    qint32 count = 0;
    s >> id >> plane >> unit >> count;
    QVector<stPolylineSegment> segments;
    // On a failed read setSegments is not called, and the previous segments stay.
    if (!readSegmentList(s, count, floatValues, segments))
        return false;
    setSegments(std::move(segments));
    return true;
}

bool InterpolationTableData::save(QDataStream& s)
{
    writeRecord(s, false);
    return true;
}

bool InterpolationTableData::load(QDataStream& s)
{
    const bool ok = readRecord(s, true);
    // This runs even when the read failed, so unit ends at 0 either way.
    unit = 0;
    return ok;
}

bool InterpolationTableData::saveIntegerRecord(QDataStream& s)
{
    writeRecord(s, true);
    return true;
}

bool InterpolationTableData::loadIntegerRecord(QDataStream& s)
{
    return readRecord(s, false);
}

bool InterpolationTableData::edit(QVector<stGraphIOElemVar>& operands)
{
    if (operands.size() < 4)
        return false;
    // Plane and startAddr are taken from the operands before the editor runs, so a cancelled edit
    // still keeps them.
    takeSegmentTableOperands(operands, plane, startAddr);
    if (!runEditor())
        return false;
    giveSegmentTableOperands(operands, plane, startAddr, segments().size(), id);
    return true;
}

bool InterpolationTableData::showView()
{
    return true;
}

ZelPulseTableDataOfLine::ZelPulseTableDataOfLine(QWidget* parentWidget)
    : InterpolationTableData(ZelPulseTableData::tr("直线插补"), PULSE_TABLE_LINE,
                             stPolylineSegment::Line, parentWidget)
{
}

ZelPulseTableDataOfCircle::ZelPulseTableDataOfCircle(QWidget* parentWidget)
    : InterpolationTableData(ZelPulseTableData::tr("圆弧插补"), PULSE_TABLE_CIRCLE,
                             stPolylineSegment::Arc, parentWidget)
{
}

ZelPulseTableDataOfLineI::ZelPulseTableDataOfLineI(QWidget* parentWidget)
    : ZelPulseTableDataOfLine(parentWidget)
{
    typeCode = PULSE_TABLE_LINE_I;
    // With unit 1, segmentsToEdit passes unit == 0, which is false, to each fresh segment it
    // makes.
    unit = 1;
}

ZelPulseTableDataOfCircleI::ZelPulseTableDataOfCircleI(QWidget* parentWidget)
    : ZelPulseTableDataOfCircle(parentWidget)
{
    typeCode = PULSE_TABLE_CIRCLE_I;
    unit = 1;
}
