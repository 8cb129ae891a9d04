#pragma once
// Tables of the LINEF and ARCF instructions (one straight line or one arc in a plane system,
// values in millimetres as floats) and of their integer forms LINEI and ARCI (pulses). Each
// holds its move as one segment followed by the end marker. Operands: 0 K plane, 1 start
// address, 2 its number the segment count, last K table id.

#include "motion/PolylineSegment.h"
#include "motion/PulseTableData.h"

// What the line and the arc tables share; each kind adds only its editor.
class InterpolationTableData : public ZelPulseTableData
{
public:
    static constexpr qint32 kHeadBytes = 16;

    // The float classes' record: the length counts the bytes written. The segments are read
    // as floats and the unit byte is dropped (these work in mm).
    bool save(QDataStream& s) override;
    bool load(QDataStream& s) override;
    // At least four operands. Operand 0 in 1..5 gives the plane, operand 1 (unless empty) the
    // start address, both kept even when the editor is cancelled; on acceptance operand 0
    // becomes K plane, operand 1 takes the start address's kind and number, operand 2's
    // number the segment count and the last operand's number the id.
    bool edit(QVector<stGraphIOElemVar>& operands) override;
    bool showView() override;

    // The segments without the final end marker.
    QVector<stPolylineSegment> segments() const { return openSegmentList(m_segmentList); }
    // Replaces the list; it is closed with an end marker unless it already ends with one.
    void setSegments(QVector<stPolylineSegment> segments);
    // What the editor opens on: the segments, or, for a damaged table holding none, one fresh
    // segment of the table's kind.
    QVector<stPolylineSegment> segmentsToEdit() const;
    const QVector<stPolylineSegment>& storedSegments() const { return m_segmentList; }

    quint8 plane = 1;
    quint8 unit = 0;      // 0 mm (float classes), 1 pls (integer classes)
    quint8 mapMode = 0;   // not stored: 0 after every load
    stGraphIOElemVar startAddr; // not stored: D0, 4 bytes wide, until edit takes operand 1

protected:
    InterpolationTableData(const QString& caption, qint16 typeCode, qint8 segmentKind,
                           QWidget* parentWidget);

    void writeRecord(QDataStream& s, bool lengthInFullForm) const;
    bool readRecord(QDataStream& s, bool floatValues);
    // The integer classes' record: the length counts the full form whatever form is written;
    // the stored unit is kept and the segments are read as integers.
    bool saveIntegerRecord(QDataStream& s);
    bool loadIntegerRecord(QDataStream& s);

    virtual bool runEditor() = 0;

    QVector<stPolylineSegment> m_segmentList;

private:
    qint8 m_segmentKind; // kind of the segment this table edits
};

class ZelPulseTableDataOfLine : public InterpolationTableData
{
public:
    explicit ZelPulseTableDataOfLine(QWidget* parentWidget);

protected:
    bool runEditor() override;
};

class ZelPulseTableDataOfCircle : public InterpolationTableData
{
public:
    explicit ZelPulseTableDataOfCircle(QWidget* parentWidget);

protected:
    bool runEditor() override;
};

class ZelPulseTableDataOfLineI : public ZelPulseTableDataOfLine
{
public:
    explicit ZelPulseTableDataOfLineI(QWidget* parentWidget);

    bool save(QDataStream& s) override { return saveIntegerRecord(s); }
    bool load(QDataStream& s) override { return loadIntegerRecord(s); }
};

class ZelPulseTableDataOfCircleI : public ZelPulseTableDataOfCircle
{
public:
    explicit ZelPulseTableDataOfCircleI(QWidget* parentWidget);

    bool save(QDataStream& s) override { return saveIntegerRecord(s); }
    bool load(QDataStream& s) override { return loadIntegerRecord(s); }
};
