/*
 * Writes polyline segment records to a QDataStream and reads them back, with coordinates either in
 * the full form (register kind and number) or the short form (number alone), and computes how many
 * bytes a record or list takes. writeSegment, readSegment and SegmentBlockReader::readRecord all
 * follow the same field order, which streamBytes also counts. readSegmentList first reads as many
 * whole records as it can from peeked blocks of the device's bytes, then skips those bytes in the
 * stream. It reads whatever is left field by field through readSegment. The remaining helpers add
 * or strip the closing end marker and move the plane, start address, count and id in and out of a
 * table's instruction operands.
 */
#include "motion/PolylineSegment.h"

#include "common/CompactOperand.h"
#include "common/StreamChecks.h"
#include "motion/PulseTableData.h"
#include "motion/PulseTableForms.h"

#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace {

// The smallest possible record, so streamCanHold rejects a stored count larger than the number of
// bytes the stream has left.
constexpr qint64 kMinSegmentBytes = 1; // the end marker

void writeCoordinate(QDataStream& s, const stCompactOperand& op, bool fullForm)
{
    if (fullForm)
        writeCompactOperand(s, op);
    else
        writeOperandNumber(s, op);
}

// In the short form only the number is read, so the operand keeps the kind it had before the read,
// which is K from the constructor when the record is new.
void readCoordinate(QDataStream& s, stCompactOperand& op, bool fullForm)
{
    if (fullForm)
        readCompactOperand(s, op);
    else
        readOperandNumber(s, op);
}

// Reads the fields of whole records straight from a block of the stream's bytes, as
// readSegment reads them one by one through the stream: a list of 100000 records would
// otherwise cost a device read per field.
class SegmentBlockReader
{
public:
    // Keeps a pointer into block's data, so the block must outlive the reader; in
    // readSegmentBlocks both live in the same loop pass.
    SegmentBlockReader(const QByteArray& block, QDataStream::ByteOrder order)
        : m_data(block.constData()), m_size(block.size()),
          m_littleEndian(order == QDataStream::LittleEndian)
    {
    }

    // Bytes of the whole records read so far; the caller skips exactly this many in the stream, so
    // the stream and the device stay in step.
    qsizetype consumed() const { return m_pos; }

    // Reads one record into segment; false, with segment and the position untouched, when
    // the block does not hold the whole record.
    bool read(stPolylineSegment& segment, bool fullForm)
    {
        // Keeps the start so a record cut short can be undone; the field-by-field reader then
        // reads that record again from its first byte.
        const qsizetype start = m_pos;
        // The fields are parsed into a local first, and segment is only written once the whole
        // record is present, so a failed read leaves segment as it was.
        Fields f;
        if (!readRecord(f, fullForm)) {
            m_pos = start;
            return false;
        }
        // Fields the record does not carry (the arc fields of a line, the radius of a three-point
        // arc) keep the values the segment already had, as in readSegment.
        segment.segmentKind = f.kind;
        if (f.kind == stPolylineSegment::EndMarker)
            return true;
        assign(segment.endX, f.endX, fullForm);
        assign(segment.endY, f.endY, fullForm);
        segment.pointType = f.pointType;
        if (f.kind == stPolylineSegment::Arc) {
            segment.arcType = f.arcType;
            if (f.arcType == 0) {
                assign(segment.arcRadius, f.radius, fullForm);
                segment.clockwise = f.clockwise;
                segment.majorArc = f.majorArc;
            } else if (f.arcType == 1) {
                assign(segment.midX, f.midX, fullForm);
                assign(segment.midY, f.midY, fullForm);
            }
        }
        // Speed and both times always carry their kinds, whatever the coordinate form.
        assign(segment.speed, f.speed, true);
        assign(segment.acTime, f.acTime, true);
        assign(segment.deTime, f.deTime, true);
        return true;
    }

private:
    struct Operand
    {
        // A two-byte stored kind plus a four-byte number gives the 6 bytes of a full operand; the
        // number alone gives the 4 bytes of a short one, as in streamBytes.
        quint16 kind = 0;
        qint32 number = 0;
    };
    struct Fields
    {
        qint8 kind = 0;
        Operand endX, endY, radius, midX, midY, speed, acTime, deTime;
        quint8 pointType = 0, arcType = 0, clockwise = 0, majorArc = 0;
    };

    static void assign(stCompactOperand& op, const Operand& from, bool withKind)
    {
        if (withKind)
            op.eRegType = kindFromCompact(from.kind);
        op.nAddr = from.number;
    }

    // Checks the bytes left before copying. memcpy reads from any alignment, and the value is then
    // converted from the stream's byte order. On failure, fields taken earlier have already
    // advanced m_pos, which read() restores.
    template <typename T> bool take(T& value)
    {
        if (m_size - m_pos < qsizetype(sizeof(T)))
            return false;
        T raw;
        memcpy(&raw, m_data + m_pos, sizeof(T));
        m_pos += sizeof(T);
        value = m_littleEndian ? qFromLittleEndian(raw) : qFromBigEndian(raw);
        return true;
    }

    // The kind comes before the number; && stops at the first field that does not fit.
    bool takeOperand(Operand& op, bool withKind)
    {
        return (!withKind || take(op.kind)) && take(op.number);
    }

    // A full-form line takes 1 + 6 + 6 + 1 + 18 = 32 bytes and a short one 28. An arc adds 1 byte,
    // plus 6 + 2 more for type 0 (41 bytes in full form) or 12 more for type 1 (45 bytes).
    bool readRecord(Fields& f, bool fullForm)
    {
        if (!take(f.kind))
            return false;
        if (f.kind == stPolylineSegment::EndMarker)
            return true;
        if (!takeOperand(f.endX, fullForm) || !takeOperand(f.endY, fullForm) || !take(f.pointType))
            return false;
        if (f.kind == stPolylineSegment::Arc) {
            if (!take(f.arcType))
                return false;
            // An arc of any other type has no fields between its type byte and the speed.
            if (f.arcType == 0) {
                if (!takeOperand(f.radius, fullForm) || !take(f.clockwise) || !take(f.majorArc))
                    return false;
            } else if (f.arcType == 1) {
                if (!takeOperand(f.midX, fullForm) || !takeOperand(f.midY, fullForm))
                    return false;
            }
        }
        return takeOperand(f.speed, true) && takeOperand(f.acTime, true)
            && takeOperand(f.deTime, true);
    }

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    bool m_littleEndian;
};

// Appends records read in blocks of the stream's bytes while whole records are there; stops
// before a record cut short by the end of the stream (the field-by-field reader takes that
// one), at once when the device cannot be peeked.
void readSegmentBlocks(QDataStream& s, QVector<stPolylineSegment>& segments, qint32 count,
                       bool floatValues, bool fullForm)
{
    // With 64 KiB, one block holds 2048 full-form lines of 32 bytes each.
    constexpr qint64 kBlockBytes = 64 * 1024;
    QIODevice* dev = s.device();
    // Without a readable device nothing is read here, and readSegmentList reads every record field
    // by field.
    if (!dev || !dev->isReadable())
        return;
    while (segments.size() < count && s.status() == QDataStream::Ok) {
        // Set even though the block reader reads no floats: the stream then has single precision
        // afterwards, as readSegment would leave it, whichever path read the records.
        s.setFloatingPointPrecision(QDataStream::SinglePrecision);
        // peek does not move the device, and it returns fewer bytes near the end; the bytes
        // actually used are skipped after the block is parsed.
        const QByteArray block = dev->peek(kBlockBytes);
        SegmentBlockReader reader(block, s.byteOrder());
        while (segments.size() < count) {
            // Each record is made where it stays and filled while it is still in the cache.
            segments.emplaceBack(floatValues);
            // A record the block does not hold in full is dropped again, and that record is read
            // from the next peek or by the field-by-field loop.
            if (!reader.read(segments.last(), fullForm)) {
                segments.removeLast();
                break;
            }
        }
        // Stops when not even one whole record fit in the block, which happens only at the end of
        // the data because a record is at most 45 bytes. It also stops when the skip fell short. A
        // block holds at most 64 KiB, so the int cast cannot truncate.
        if (reader.consumed() == 0 || s.skipRawData(int(reader.consumed())) != reader.consumed())
            break;
    }
}

} // namespace

// Every operand starts as K0, so a short-form read, which keeps kinds, yields K constants. The
// float flags are then set by setFloatFlags.
stPolylineSegment::stPolylineSegment(bool floatValues)
{
    for (stCompactOperand* op :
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

// acTime and deTime are left out, so their float flag is never changed here.
void stPolylineSegment::setFloatFlags(bool floatValues)
{
    for (stCompactOperand* op : {&endX, &endY, &arcRadius, &midX, &midY, &speed})
        op->bFloat = floatValues;
}

// Arc by radius, short form: 1 + 2 × 4 + 1 + 18 = 28, plus 1 for the arc type and 4 + 2 for the
// radius and the two choice bytes, giving 35.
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

// These counts match the register captions of the editors. A line uses words 0 to 8, an arc by
// radius 0 to 10, and an arc through a middle point 0 to 12.
int stPolylineSegment::registerWords() const
{
    if (segmentKind == Line)
        return 9;
    if (segmentKind == Arc)
        return arcType == 0 ? 11 : 13;
    return 0;
}

// The field order here must match readSegment, SegmentBlockReader::readRecord and streamBytes;
// changing one without the others breaks reading or sizing.
void writeSegment(QDataStream& s, const stPolylineSegment& segment, bool fullForm)
{
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    s << segment.segmentKind;
    // The end marker is its kind byte alone, the 1 byte that streamBytes counts.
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
    // The kind decides what follows. Any kind other than Arc and EndMarker is read with the layout
    // of a line, as streamBytes also counts it.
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

// The form comes from segmentFullFormOnWrite here and from segmentFullFormOnRead in operator>>, so
// a stream reads back correctly only when both give the same form.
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
    // Cleared before any check, so after a failure the vector holds only the records read before
    // it.
    segments.clear();
    if (s.status() != QDataStream::Ok)
        return false;
    // Up to kMaxStoredSegments, which is 100000 segments plus the end marker.
    if (count > kMaxStoredSegments) {
        markStreamCorrupt(s);
        return false;
    }
    // A count of zero or less stands for an empty list.
    if (count > 0 && !streamCanHold(s, count, kMinSegmentBytes))
        return false;
    const bool fullForm = segmentFullFormOnRead();
    // qMax turns a negative count into an empty reservation.
    segments.reserve(qMax(count, 0));
    // Whole records straight from the device's bytes; what is left (a record cut short by the
    // end of the stream) field by field, as the stream gives it.
    readSegmentBlocks(s, segments, count, floatValues, fullForm);
    // Once a read runs past the end or fails, the stream's status stops this loop, and the
    // function returns false.
    while (segments.size() < count && s.status() == QDataStream::Ok) {
        segments.emplaceBack(floatValues);
        readSegment(s, segments.last(), fullForm);
    }
    return s.status() == QDataStream::Ok;
}

// The list is taken by value, so the caller's list is untouched. An empty list becomes a list
// holding only the end marker.
QVector<stPolylineSegment> closedSegmentList(QVector<stPolylineSegment> segments)
{
    if (segments.isEmpty() || !segments.constLast().isEndMarker())
        segments.append(stPolylineSegment::endMarker());
    return segments;
}

// Only one trailing end marker is removed; an empty list comes back empty.
QVector<stPolylineSegment> openSegmentList(const QVector<stPolylineSegment>& segments)
{
    QVector<stPolylineSegment> list = segments;
    if (!list.isEmpty() && list.constLast().isEndMarker())
        list.removeLast();
    return list;
}

// Needs at least two operands. When operand 0 is outside 1..5, or operand 1 has no register, plane
// and startAddr keep the values the caller passed in.
void takeSegmentTableOperands(const QVector<stGraphIOElemVar>& operands, quint8& plane,
                              stGraphIOElemVar& startAddr)
{
    if (operands[0].nAddr >= 1 && operands[0].nAddr <= 5)
        plane = quint8(operands[0].nAddr);
    if (operands[1].eRegType != REG_NONE)
        startAddr = operands[1];
}

// Needs at least three operands. Only the number of operand 2 and of the last operand is changed;
// their kinds stay as they are.
void giveSegmentTableOperands(QVector<stGraphIOElemVar>& operands, quint8 plane,
                              const stGraphIOElemVar& startAddr, int segmentCount, qint32 id)
{
    assignKindAndNumber(operands[0], REG_K, plane);
    assignKindAndNumber(operands[1], startAddr.eRegType, startAddr.nAddr);
    operands[2].nAddr = segmentCount;
    operands.last().nAddr = id;
}
