#include "motion/PolylineSegment.h"

#include "common/CompactOperand.h"
#include "common/StreamChecks.h"
#include "motion/PulseTableData.h"
#include "motion/PulseTableForms.h"

namespace {

constexpr qint64 kMinSegmentBytes = 1; // the end marker

void writeCoordinate(QDataStream& s, const stGraphIOElemVar& op, bool fullForm)
{
    if (fullForm)
        writeCompactOperand(s, op);
    else
        writeOperandNumber(s, op);
}

void readCoordinate(QDataStream& s, stGraphIOElemVar& op, bool fullForm)
{
    if (fullForm)
        readCompactOperand(s, op);
    else
        readOperandNumber(s, op);
}

} // namespace

stPolylineSegment::stPolylineSegment(bool floatValues)
{
    for (stGraphIOElemVar* op :
         {&endX, &endY, &arcRadius, &midX, &midY, &speed, &acTime, &deTime}) {
        op->eRegType = REG_K;
        op->nAddr = 0;
    }
    setFloatFlags(floatValues);
}

stPolylineSegment stPolylineSegment::endMarker()
{
    stPolylineSegment marker(true);
    marker.segmentKind = EndMarker;
    return marker;
}

void stPolylineSegment::setFloatFlags(bool floatValues)
{
    for (stGraphIOElemVar* op : {&endX, &endY, &arcRadius, &midX, &midY, &speed})
        op->bFloat = floatValues;
}

int stPolylineSegment::streamBytes(bool fullForm) const
{
    if (isEndMarker())
        return 1;
    const int coordinate = fullForm ? 6 : 4;
    int bytes = 1 + 2 * coordinate + 1 + 3 * 6; // kind, end point, point type, speed, times
    if (segmentKind == Arc) {
        bytes += 1;
        if (arcType == 0)
            bytes += coordinate + 2;
        else if (arcType == 1)
            bytes += 2 * coordinate;
    }
    return bytes;
}

int stPolylineSegment::registerWords() const
{
    if (segmentKind == Line)
        return 9;
    if (segmentKind == Arc)
        return arcType == 0 ? 11 : 13;
    return 0;
}

void writeSegment(QDataStream& s, const stPolylineSegment& segment, bool fullForm)
{
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    s << segment.segmentKind;
    if (segment.isEndMarker())
        return;
    writeCoordinate(s, segment.endX, fullForm);
    writeCoordinate(s, segment.endY, fullForm);
    s << segment.pointType;
    if (segment.segmentKind == stPolylineSegment::Arc) {
        s << segment.arcType;
        if (segment.arcType == 0) {
            writeCoordinate(s, segment.arcRadius, fullForm);
            s << segment.clockwise << segment.majorArc;
        } else if (segment.arcType == 1) {
            writeCoordinate(s, segment.midX, fullForm);
            writeCoordinate(s, segment.midY, fullForm);
        }
    }
    writeCompactOperand(s, segment.speed);
    writeCompactOperand(s, segment.acTime);
    writeCompactOperand(s, segment.deTime);
}

void readSegment(QDataStream& s, stPolylineSegment& segment, bool fullForm)
{
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    s >> segment.segmentKind;
    if (segment.isEndMarker())
        return;
    readCoordinate(s, segment.endX, fullForm);
    readCoordinate(s, segment.endY, fullForm);
    s >> segment.pointType;
    if (segment.segmentKind == stPolylineSegment::Arc) {
        s >> segment.arcType;
        if (segment.arcType == 0) {
            readCoordinate(s, segment.arcRadius, fullForm);
            s >> segment.clockwise >> segment.majorArc;
        } else if (segment.arcType == 1) {
            readCoordinate(s, segment.midX, fullForm);
            readCoordinate(s, segment.midY, fullForm);
        }
    }
    readCompactOperand(s, segment.speed);
    readCompactOperand(s, segment.acTime);
    readCompactOperand(s, segment.deTime);
}

QDataStream& operator<<(QDataStream& s, const stPolylineSegment& segment)
{
    writeSegment(s, segment, segmentFullFormOnWrite());
    return s;
}

QDataStream& operator>>(QDataStream& s, stPolylineSegment& segment)
{
    readSegment(s, segment, segmentFullFormOnRead());
    return s;
}

qint64 segmentListBytes(const QVector<stPolylineSegment>& segments, bool fullForm)
{
    qint64 bytes = 0;
    for (const stPolylineSegment& segment : segments)
        bytes += segment.streamBytes(fullForm);
    return bytes;
}

bool readSegmentList(QDataStream& s, qint32 count, bool floatValues,
                     QVector<stPolylineSegment>& segments)
{
    segments.clear();
    if (s.status() != QDataStream::Ok)
        return false;
    if (count > kMaxStoredSegments) {
        markStreamCorrupt(s);
        return false;
    }
    // A count of zero or less stands for an empty list.
    if (count > 0 && !streamCanHold(s, count, kMinSegmentBytes))
        return false;
    const bool fullForm = segmentFullFormOnRead();
    segments.reserve(qMax(count, 0));
    for (qint32 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
        stPolylineSegment segment(floatValues);
        readSegment(s, segment, fullForm);
        segments.append(std::move(segment));
    }
    return s.status() == QDataStream::Ok;
}

QVector<stPolylineSegment> closedSegmentList(QVector<stPolylineSegment> segments)
{
    if (segments.isEmpty() || !segments.constLast().isEndMarker())
        segments.append(stPolylineSegment::endMarker());
    return segments;
}

QVector<stPolylineSegment> openSegmentList(const QVector<stPolylineSegment>& segments)
{
    QVector<stPolylineSegment> list = segments;
    if (!list.isEmpty() && list.constLast().isEndMarker())
        list.removeLast();
    return list;
}

void takeSegmentTableOperands(const QVector<stGraphIOElemVar>& operands, quint8& plane,
                              stGraphIOElemVar& startAddr)
{
    if (operands[0].nAddr >= 1 && operands[0].nAddr <= 5)
        plane = quint8(operands[0].nAddr);
    if (operands[1].eRegType != REG_NONE)
        startAddr = operands[1];
}

void giveSegmentTableOperands(QVector<stGraphIOElemVar>& operands, quint8 plane,
                              const stGraphIOElemVar& startAddr, int segmentCount, qint32 id)
{
    assignKindAndNumber(operands[0], REG_K, plane);
    assignKindAndNumber(operands[1], startAddr.eRegType, startAddr.nAddr);
    operands[2].nAddr = segmentCount;
    operands.last().nAddr = id;
}
