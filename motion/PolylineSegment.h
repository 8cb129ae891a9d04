#pragma once
// One segment of a two-axis path: a straight line or a circular arc, or the end marker that
// closes a table's segment list. Shared by the polyline, line and arc tables (float and
// integer), their editors and the segment view. Operands are D registers or K constants; a K
// constant with the float flag holds single-precision bits. They are held in the compact form:
// a table of 100000 segments stays a few megabytes and a segment is made without allocation.

#include "common/CompactOperand.h"
#include "common/GraphIOElemVar.h"

#include <QDataStream>
#include <QVector>

struct stPolylineSegment
{
    enum Kind : qint8 { Line = 0, Arc = 1, EndMarker = -1 };

    // Every operand K0; floatValues goes into the float flag of the coordinates, the radius,
    // the middle point and the speed (never of the two times).
    explicit stPolylineSegment(bool floatValues = true);
    // A record constructed with float values whose kind is the end marker.
    static stPolylineSegment endMarker();

    void setFloatFlags(bool floatValues);
    bool isEndMarker() const { return segmentKind == EndMarker; }

    // Bytes the stream form takes, with the coordinates in the full or the short form.
    int streamBytes(bool fullForm) const;
    // Words of the segment in the D-register image: line 9, arc by radius 11, arc through a
    // middle point 13 (an arc of another type counts as the latter); other kinds 0.
    int registerWords() const;

    qint8 segmentKind = Line;
    stCompactOperand endX;
    stCompactOperand endY;
    quint8 pointType = 0;  // 0 relative, 1 absolute
    quint8 arcType = 0;    // 0 two end points and a radius, 1 three points
    stCompactOperand arcRadius;
    quint8 clockwise = 0;  // arc type 0: 0 counter-clockwise, 1 clockwise
    quint8 majorArc = 0;   // arc type 0: 0 minor, 1 major
    stCompactOperand midX;  // arc type 1: a point on the arc
    stCompactOperand midY;
    stCompactOperand speed;
    stCompactOperand acTime; // ms
    stCompactOperand deTime; // ms
};

// Largest list a table holds: the editors stop at kMaxPolylineSegments segments, and a stored
// list carries its end marker besides. A stored count beyond that marks the stream corrupt.
constexpr int kMaxPolylineSegments = 100000;
constexpr int kMaxStoredSegments = kMaxPolylineSegments + 1;

// Stream form: the kind; nothing more for the end marker; the end point (with kinds in the
// full form, numbers alone in the short one), the coordinate type; for an arc its type and
// then the radius with the two choices (type 0) or the middle point (type 1); then speed and
// both times, always with kinds. The form follows segmentFullFormOnWrite() and
// segmentFullFormOnRead(); a short read keeps the kinds the record had. Sets the stream's
// single floating-point precision.
QDataStream& operator<<(QDataStream& s, const stPolylineSegment& segment);
QDataStream& operator>>(QDataStream& s, stPolylineSegment& segment);

// The same in a form chosen by the caller.
void writeSegment(QDataStream& s, const stPolylineSegment& segment, bool fullForm);
void readSegment(QDataStream& s, stPolylineSegment& segment, bool fullForm);

// Bytes of the whole list in the given form.
qint64 segmentListBytes(const QVector<stPolylineSegment>& segments, bool fullForm);

// Reads a stored list of `count` records, each constructed with floatValues before it is read.
// A count the stream cannot hold or beyond kMaxStoredSegments marks the stream corrupt; false
// when anything went wrong (the list is then incomplete).
bool readSegmentList(QDataStream& s, qint32 count, bool floatValues,
                     QVector<stPolylineSegment>& segments);

// The list with its end marker: a copy of `segments` that ends with one (appended unless the
// list already ends with one).
QVector<stPolylineSegment> closedSegmentList(QVector<stPolylineSegment> segments);
// The list without its final end marker (other end markers stay).
QVector<stPolylineSegment> openSegmentList(const QVector<stPolylineSegment>& segments);

// The instruction operands of the segment tables (polyline, line, arc): 0 the plane, 1 the
// start address, 2 the segment count, last the table id. Before the editor: operand 0 in 1..5
// gives the plane and operand 1, unless it is empty, the whole start address.
void takeSegmentTableOperands(const QVector<stGraphIOElemVar>& operands, quint8& plane,
                              stGraphIOElemVar& startAddr);
// After an accepted editor: operand 0 K plane, operand 1 the start address's kind and number,
// operand 2's number the segment count, the last operand's number the id.
void giveSegmentTableOperands(QVector<stGraphIOElemVar>& operands, quint8 plane,
                              const stGraphIOElemVar& startAddr, int segmentCount, qint32 id);
