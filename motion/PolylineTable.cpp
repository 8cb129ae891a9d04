/*
 * Stores a polyline table: the plane, the unit, the mapping mode, the start address and a segment
 * list that always ends with an end marker. Both variants write through writeRecord and read
 * through readRecord. They differ only in the length rule they pass and in whether segments are
 * read as floats. edit moves the plane and start address between the operands and the table around
 * the editor run.
 */
#include "motion/PolylineTable.h"

#include "common/CompactOperand.h"
#include "motion/PulseTableForms.h"

#include <utility>

ZelPulseTableDataOfPolyLine::ZelPulseTableDataOfPolyLine(QWidget* parentWidget)
    : ZelPulseTableData(ZelPulseTableData::tr("多段线插补"), nullptr),
      startAddr(operandOf(REG_D, 0, 4))
{
    this->parentWidget = parentWidget;
    typeCode = PULSE_TABLE_POLYLINE;
}

void ZelPulseTableDataOfPolyLine::setSegments(QVector<stPolylineSegment> segments)
{
    // Closing here keeps storedSegments ending in exactly one end marker, whatever list a reader
    // or an editor passes in.
    m_segments = closedSegmentList(std::move(segments));
}

void ZelPulseTableDataOfPolyLine::writeRecord(QDataStream& s, bool lengthInFullForm) const
{
    const bool fullForm = segmentFullFormOnWrite();
    // The body is written in the form the writer's gate picks, but its counted length follows the
    // full form when lengthInFullForm is set.
    const qint64 body = segmentListBytes(m_segments, lengthInFullForm || fullForm);
    writeRecordHead(s, qint32(kHeadBytes + body));
    s << planeNo << unit;
    writeCompactOperand(s, startAddr);
    s << onlyUseAddr << qint32(m_segments.size());
    for (const stPolylineSegment& segment : m_segments)
        writeSegment(s, segment, fullForm);
}

bool ZelPulseTableDataOfPolyLine::readRecord(QDataStream& s, bool floatValues)
{
    qint32 count = 0;
    s >> id >> planeNo >> unit;
    readCompactOperand(s, startAddr);
    s >> onlyUseAddr >> count;
    QVector<stPolylineSegment> segments;
    // The segments are read into a local list, so a short or damaged list leaves m_segments as it
    // was.
    if (!readSegmentList(s, count, floatValues, segments))
        return false;
    setSegments(std::move(segments));
    return true;
}

bool ZelPulseTableDataOfPolyLine::save(QDataStream& s)
{
    writeRecord(s, false);
    return true;
}

bool ZelPulseTableDataOfPolyLine::load(QDataStream& s)
{
    const bool ok = readRecord(s, true);
    // The unit is cleared even when the read failed.
    unit = 0;
    return ok;
}

bool ZelPulseTableDataOfPolyLine::edit(QVector<stGraphIOElemVar>& operands)
{
    // With fewer than four operands, neither the table nor the operands change.
    if (operands.size() < 4)
        return false;
    takeSegmentTableOperands(operands, planeNo, startAddr);
    if (!runEditor())
        return false;
    // The count given is that of segments(), so it excludes the end marker.
    giveSegmentTableOperands(operands, planeNo, startAddr, segments().size(), id);
    return true;
}

bool ZelPulseTableDataOfPolyLine::showView()
{
    return openSegmentView();
}

ZelPulseTableDataOfPolyLineI::ZelPulseTableDataOfPolyLineI(QWidget* parentWidget)
    : ZelPulseTableDataOfPolyLine(parentWidget)
{
    typeCode = PULSE_TABLE_POLYLINE_I;
    // Only the constructor sets unit 1; the integer load keeps whatever unit the record holds.
    unit = 1;
}

bool ZelPulseTableDataOfPolyLineI::save(QDataStream& s)
{
    writeRecord(s, true);
    return true;
}

bool ZelPulseTableDataOfPolyLineI::load(QDataStream& s)
{
    return readRecord(s, false);
}
