#pragma once
// Tables of the POLYLINEF and POLYLINEI instructions: a path of lines and arcs in one plane
// system, with the optional mapping of the segment data into D registers from startAddr.
// Operands: 0 K plane, 1 start address, 2 its number the segment count, last K table id.

#include "motion/PolylineSegment.h"
#include "motion/PulseTableData.h"

class ZelPulseTableDataOfPolyLine : public ZelPulseTableData
{
public:
    static constexpr qint32 kHeadBytes = 23;

    explicit ZelPulseTableDataOfPolyLine(QWidget* parentWidget);

    // The length counts exactly the bytes written.
    bool save(QDataStream& s) override;
    // Segments are read as floats; the stored unit byte is dropped (this table works in mm).
    bool load(QDataStream& s) override;
    // At least four operands. Operand 0 in 1..5 gives the plane, operand 1 (unless empty) the
    // start address, both kept even when the editor is cancelled; on acceptance operand 0
    // becomes K plane, operand 1 takes the start address's kind and number, operand 2's number
    // the segment count and the last operand's number the id.
    bool edit(QVector<stGraphIOElemVar>& operands) override;
    // Opens the segment view of the table without waiting.
    bool showView() override;

    // The segments without the final end marker.
    QVector<stPolylineSegment> segments() const { return openSegmentList(m_segments); }
    // Replaces the list; it is closed with an end marker unless it already ends with one.
    void setSegments(QVector<stPolylineSegment> segments);
    // The stored list, end marker included.
    const QVector<stPolylineSegment>& storedSegments() const { return m_segments; }

    quint8 planeNo = 1;
    quint8 unit = 0;         // 0 mm (this class), 1 pls (the integer variant)
    quint8 onlyUseAddr = 0;  // 0 not mapped, 1 mapped from startAddr, 2 D registers only
    stGraphIOElemVar startAddr; // D0, 4 bytes wide

protected:
    // The record with its length from the form written (exact) or from the full form.
    void writeRecord(QDataStream& s, bool lengthInFullForm) const;
    bool readRecord(QDataStream& s, bool floatValues);

    QVector<stPolylineSegment> m_segments;

private:
    bool runEditor();
    bool openSegmentView();
};

// The integer variant (POLYLINEI): values in pulses, unit 1. Its length counts the full form
// whatever form is written; its load keeps the stored unit and reads integer segments.
class ZelPulseTableDataOfPolyLineI : public ZelPulseTableDataOfPolyLine
{
public:
    explicit ZelPulseTableDataOfPolyLineI(QWidget* parentWidget);

    bool save(QDataStream& s) override;
    bool load(QDataStream& s) override;
};
