/*
 * Holds the editable segments of a table, lines and arcs only, for the segment view, and changes
 * them. It appends, inserts, removes and moves rows, and gives each row's text. New segments take
 * the point type, speed and times of the segment before them. m_editRow is set by each change: −1
 * after fill and remove, the row after the inserted one, and the new row of a moved segment.
 * wordsBefore and mappingWords add up registerWords to place rows in the D-register image.
 */
#include "motion/PolylineSegmentList.h"

#include <QCoreApplication>

namespace {

// End markers and any other kinds are dropped by fill, so they never become rows.
bool isEditable(const stPolylineSegment& segment)
{
    return segment.segmentKind == stPolylineSegment::Line
           || segment.segmentKind == stPolylineSegment::Arc;
}

stPolylineSegment newSegment(qint8 kind)
{
    stPolylineSegment segment(true);
    segment.segmentKind = kind;
    return segment;
}

} // namespace

// The table's end marker is dropped here; closedSegmentList adds it back when the list is stored.
void PolylineSegmentList::fill(const QVector<stPolylineSegment>& tableSegments)
{
    m_segments.clear();
    m_segments.reserve(tableSegments.size());
    for (const stPolylineSegment& segment : tableSegments) {
        if (isEditable(segment))
            m_segments.append(segment);
    }
    m_editRow = -1;
}

// A row outside the list is ignored.
void PolylineSegmentList::storeSegment(int row, const stPolylineSegment& segment)
{
    if (row >= 0 && row < m_segments.size())
        m_segments[row] = segment;
}

QString PolylineSegmentList::kindWord(qint8 kind)
{
    if (kind == stPolylineSegment::Line)
        return QCoreApplication::translate("ZelPulseTableOfPolyline", "直线");
    if (kind == stPolylineSegment::Arc)
        return QCoreApplication::translate("ZelPulseTableOfPolyline", "圆弧");
    return QString();
}

QString PolylineSegmentList::rowText(int index) const
{
    if (index < 0 || index >= m_segments.size())
        return QString();
    return QString::number(index + 1) + QStringLiteral(". ")
           + kindWord(m_segments.at(index).segmentKind);
}

// Returns −1 when the list is full. The first segment of an empty list keeps the constructor's K0
// values.
int PolylineSegmentList::append(qint8 kind)
{
    if (isFull())
        return -1;
    stPolylineSegment segment = newSegment(kind);
    if (!m_segments.isEmpty())
        copyCommonFields(m_segments.constLast(), segment);
    m_segments.append(segment);
    return m_segments.size() - 1;
}

// The new segment takes the current row, and the segment that was there moves to currentRow + 1,
// which becomes m_editRow. Inserting at row 0 copies nothing.
int PolylineSegmentList::insertBefore(int currentRow, qint8 kind)
{
    if (isFull() || currentRow < 0 || currentRow >= m_segments.size())
        return -1;
    stPolylineSegment segment = newSegment(kind);
    if (currentRow > 0)
        copyCommonFields(m_segments.at(currentRow - 1), segment);
    m_segments.insert(currentRow, segment);
    m_editRow = currentRow + 1;
    return currentRow;
}

bool PolylineSegmentList::remove(int currentRow)
{
    if (currentRow < 0 || currentRow >= m_segments.size())
        return false;
    m_editRow = -1;
    m_segments.removeAt(currentRow);
    return true;
}

int PolylineSegmentList::moveDown(int currentRow)
{
    // The last row cannot move down, and the first row cannot move up in moveUp.
    if (currentRow < 0 || currentRow >= m_segments.size() - 1)
        return -1;
    return exchange(currentRow, currentRow + 1);
}

int PolylineSegmentList::moveUp(int currentRow)
{
    if (currentRow <= 0 || currentRow >= m_segments.size())
        return -1;
    return exchange(currentRow, currentRow - 1);
}

// m_editRow follows the moved segment to its new row.
int PolylineSegmentList::exchange(int row, int other)
{
    m_segments.swapItemsAt(row, other);
    m_editRow = other;
    return other;
}

// The end point and the arc fields are not copied, so a new segment starts at K0 for them.
void PolylineSegmentList::copyCommonFields(const stPolylineSegment& from, stPolylineSegment& to)
{
    to.pointType = from.pointType;
    to.speed = from.speed;
    to.acTime = from.acTime;
    to.deTime = from.deTime;
}

// For a line, an arc by radius and a three-point arc, wordsBefore(2) is 9 + 11 = 20 and
// wordsBefore(3) is 33. A row past the end counts the whole list.
int PolylineSegmentList::wordsBefore(int row) const
{
    int words = 0;
    for (int i = 0; i < row && i < m_segments.size(); ++i)
        words += m_segments.at(i).registerWords();
    return words;
}

int PolylineSegmentList::mappingWords(int pending) const
{
    // pending is added as given, after the table's own kTableWords and every segment's words.
    return kTableWords + wordsBefore(m_segments.size()) + pending;
}
