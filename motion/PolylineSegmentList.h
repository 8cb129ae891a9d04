#pragma once
// The working copy of a polyline's segments that the polyline dialog and the segment view edit,
// without their widgets: the list, the segment whose values the visible editor holds, the row
// texts, the add, insert, delete and move operations with the limit of 100000 segments, and
// the D-register words of the mapping. The windows collect the editor into the list before an
// operation that needs it (storeSegment) and show what the operation returns.

#include "motion/PolylineSegment.h"

#include <QString>

class PolylineSegmentList
{
public:
    // Words the mapping takes for the table itself, before the first segment.
    static constexpr int kTableWords = 5;

    // The table's segments without the end marker; a segment that is neither a line nor an
    // arc (only a damaged table holds one) is dropped and the rest are kept. No segment is
    // being edited afterwards.
    void fill(const QVector<stPolylineSegment>& tableSegments);

    const QVector<stPolylineSegment>& segments() const { return m_segments; }
    int size() const { return m_segments.size(); }
    bool isFull() const { return m_segments.size() >= kMaxPolylineSegments; }

    // Index of the segment the visible editor holds; -1 when none.
    int editRow() const { return m_editRow; }
    void setEditRow(int row) { m_editRow = row; }
    // Stores the editor's values into the segment at row (nothing for a row outside the list).
    void storeSegment(int row, const stPolylineSegment& segment);

    // "n. 直线" or "n. 圆弧" for the segment at index; the bare word for a row not yet numbered.
    QString rowText(int index) const;
    static QString kindWord(qint8 kind);

    // Appends a new segment of the kind that takes over the coordinate type, speed and times of
    // the last segment; the segment being edited stays. Index of the new segment, -1 when full.
    int append(qint8 kind);
    // Inserts a new segment of the kind before the current row; it takes over the common
    // fields of the segment before it (none at row 0). The segment being edited stays with the
    // segment that was current, now one lower. Index of the new segment; -1 when full or with
    // no current row.
    int insertBefore(int currentRow, qint8 kind);
    // Removes the segment at the current row; no segment is being edited afterwards. False when
    // there is none.
    bool remove(int currentRow);
    // Moves the current segment one down or up, exchanging it with its neighbour; the moved
    // segment becomes the one edited. Its new index, -1 when it cannot move.
    int moveDown(int currentRow);
    int moveUp(int currentRow);

    // Coordinate type, speed and both times (the whole operands).
    static void copyCommonFields(const stPolylineSegment& from, stPolylineSegment& to);

    // D-register words of the segments before row (0 for row 0 or no row).
    int wordsBefore(int row) const;
    // Words of the whole mapping: the table's, every segment's, and pending (the change an arc
    // editor reports while its arc type differs from the stored one).
    int mappingWords(int pending = 0) const;

private:
    int exchange(int row, int other);

    QVector<stPolylineSegment> m_segments;
    int m_editRow = -1;
};
