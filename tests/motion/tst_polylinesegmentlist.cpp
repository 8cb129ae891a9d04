// The working copy of a polyline's segments behind the polyline dialog and the segment view:
// filling, row texts, add, insert, delete and move with their effect on the edited segment,
// the limit of 100000 segments, and the D-register words of the mapping.
#include "motion/PolylineSegmentList.h"
#include "tst_motionfixture.h"

#include <QtTest>

namespace {

stPolylineSegment segment(qint8 kind, int arcType = 0)
{
    stPolylineSegment s(true);
    s.segmentKind = kind;
    s.arcType = quint8(arcType);
    return s;
}

// A segment that differs from a new one in every common field, and in its end point.
stPolylineSegment edited(qint8 kind, qint32 speed)
{
    stPolylineSegment s = segment(kind);
    s.pointType = 1;
    s.speed = fk(float(speed));
    s.acTime = reg(REG_K, 30);
    s.deTime = reg(REG_D, 12);
    s.endX = reg(REG_D, 1);
    return s;
}

QStringList rowTexts(const PolylineSegmentList& list)
{
    QStringList texts;
    for (int i = 0; i < list.size(); ++i)
        texts << list.rowText(i);
    return texts;
}

const QString kLine = QString::fromUtf8("直线");
const QString kArc = QString::fromUtf8("圆弧");

} // namespace

class TestPolylineSegmentList : public QObject
{
    Q_OBJECT

private slots:
    void fillDropsSegmentsOfNoKind();
    void rowTexts();
    void appendTakesOverTheLastSegment();
    void insertBeforeTheCurrentRow_data();
    void insertBeforeTheCurrentRow();
    void removeEndsTheEdit();
    void moves_data();
    void moves();
    void limit();
    void mappingWords();
};

void TestPolylineSegmentList::fillDropsSegmentsOfNoKind()
{
    PolylineSegmentList list;
    list.setEditRow(3);
    list.fill({segment(0), segment(7), segment(1), stPolylineSegment::endMarker(), segment(0)});
    QCOMPARE(list.size(), 3);
    QCOMPARE(int(list.segments()[1].segmentKind), 1);
    QCOMPARE(list.editRow(), -1);
}

void TestPolylineSegmentList::rowTexts()
{
    PolylineSegmentList list;
    QVector<stPolylineSegment> twelve(11, segment(0));
    twelve.append(segment(1));
    list.fill(twelve);
    QCOMPARE(list.rowText(0), "1. " + kLine);
    QCOMPARE(list.rowText(11), "12. " + kArc);
    QVERIFY(list.rowText(12).isEmpty());
    QCOMPARE(PolylineSegmentList::kindWord(1), kArc);
    QVERIFY(PolylineSegmentList::kindWord(-1).isEmpty());
}

void TestPolylineSegmentList::appendTakesOverTheLastSegment()
{
    PolylineSegmentList list;
    QCOMPARE(list.append(0), 0);
    QCOMPARE(::rowTexts(list), QStringList{"1. " + kLine});
    QCOMPARE(list.editRow(), -1); // adding selects nothing
    list.setEditRow(0);
    // The window stores the editor's values first; the new segment takes them over.
    list.storeSegment(0, edited(0, 250));
    QCOMPARE(list.append(1), 1);
    const stPolylineSegment& added = list.segments()[1];
    QCOMPARE(int(added.segmentKind), 1);
    QCOMPARE(int(added.pointType), 1);
    QCOMPARE(added.speed.nAddr, fk(250).nAddr);
    QCOMPARE(added.acTime.nAddr, 30);
    QCOMPARE(added.deTime.eRegType, REG_D);
    QCOMPARE(added.endX.eRegType, REG_K); // the end point is not common
    QVERIFY(added.endX.bFloat);
    QCOMPARE(list.editRow(), 0);
    list.storeSegment(5, edited(0, 1)); // outside the list: nothing
    QCOMPARE(list.size(), 2);
}

void TestPolylineSegmentList::insertBeforeTheCurrentRow_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("copied"); // takes the common fields of the segment before it
    QTest::newRow("row 0 keeps the defaults") << 0 << false;
    QTest::newRow("row 3 copies row 2") << 3 << true;
    QTest::newRow("last row") << 4 << true;
}

void TestPolylineSegmentList::insertBeforeTheCurrentRow()
{
    QFETCH(int, current);
    QFETCH(bool, copied);
    PolylineSegmentList list;
    QVector<stPolylineSegment> five;
    for (int i = 0; i < 5; ++i)
        five.append(edited(i % 2, 100 + i));
    list.fill(five);
    list.setEditRow(current);
    QCOMPARE(list.insertBefore(current, 0), current);
    QCOMPARE(list.size(), 6);
    const stPolylineSegment& added = list.segments()[current];
    QCOMPARE(int(added.segmentKind), 0);
    QCOMPARE(added.speed.nAddr, copied ? fk(float(100 + current - 1)).nAddr : 0);
    QCOMPARE(int(added.pointType), copied ? 1 : 0);
    // The edited segment is still the one that was current, one row lower.
    QCOMPARE(list.editRow(), current + 1);
    QCOMPARE(list.segments()[current + 1].speed.nAddr, fk(float(100 + current)).nAddr);
}

void TestPolylineSegmentList::removeEndsTheEdit()
{
    PolylineSegmentList list;
    list.fill({segment(0), segment(1)});
    QVERIFY(!list.remove(-1));
    QVERIFY(!list.remove(2));
    list.setEditRow(1);
    QVERIFY(list.remove(1));
    QCOMPARE(list.editRow(), -1);
    QCOMPARE(::rowTexts(list), QStringList{"1. " + kLine});
    QVERIFY(list.remove(0));
    QCOMPARE(list.size(), 0);
    QCOMPARE(list.insertBefore(-1, 0), -1);
    QCOMPARE(list.insertBefore(0, 0), -1); // no current row in an empty list
}

void TestPolylineSegmentList::moves_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("newRow");
    QTest::addColumn<QStringList>("texts");
    const QString l1 = "1. " + kLine, a1 = "1. " + kArc, l2 = "2. " + kLine,
                  a2 = "2. " + kArc, l3 = "3. " + kLine;
    QTest::newRow("down from row 0") << true << 0 << 1 << QStringList{a1, l2, l3};
    QTest::newRow("down from the last row") << true << 2 << -1 << QStringList{l1, a2, l3};
    QTest::newRow("up from row 0") << false << 0 << -1 << QStringList{l1, a2, l3};
    QTest::newRow("up from row 1") << false << 1 << 0 << QStringList{a1, l2, l3};
    QTest::newRow("no current row") << true << -1 << -1 << QStringList{l1, a2, l3};
}

void TestPolylineSegmentList::moves()
{
    QFETCH(bool, down);
    QFETCH(int, row);
    QFETCH(int, newRow);
    QFETCH(QStringList, texts);
    PolylineSegmentList list;
    list.fill({edited(0, 1), edited(1, 2), edited(0, 3)});
    list.setEditRow(row);
    QCOMPARE(down ? list.moveDown(row) : list.moveUp(row), newRow);
    QCOMPARE(::rowTexts(list), texts);
    // The moved segment is the one edited at its new place.
    QCOMPARE(list.editRow(), newRow >= 0 ? newRow : row);
    if (newRow >= 0)
        QCOMPARE(list.segments()[newRow].speed.nAddr, fk(float(row + 1)).nAddr);
}

void TestPolylineSegmentList::limit()
{
    PolylineSegmentList list;
    list.fill(QVector<stPolylineSegment>(kMaxPolylineSegments - 1, segment(0)));
    QVERIFY(!list.isFull());
    QCOMPARE(list.append(1), kMaxPolylineSegments - 1);
    QVERIFY(list.isFull());
    QCOMPARE(list.append(0), -1);
    QCOMPARE(list.insertBefore(5, 0), -1);
    QCOMPARE(list.size(), kMaxPolylineSegments);
    QVERIFY(list.remove(0));
    QCOMPARE(list.insertBefore(0, 1), 0);
}

void TestPolylineSegmentList::mappingWords()
{
    // 5 for the table, 9 per line, 11 per arc by radius, 13 per arc through a point.
    PolylineSegmentList list;
    QCOMPARE(list.mappingWords(), 5);
    list.fill({segment(0), segment(1, 0), segment(1, 1)});
    QCOMPARE(list.mappingWords(), 38); // D100 .. D138
    QCOMPARE(list.wordsBefore(0), 0);
    QCOMPARE(list.wordsBefore(-1), 0);
    QCOMPARE(list.wordsBefore(2), 20);
    QCOMPARE(list.mappingWords(2), 40); // an arc editor switched to three points
    QCOMPARE(list.mappingWords(-2), 36);
    QCOMPARE(segment(1, 2).registerWords(), 13);
    QCOMPARE(stPolylineSegment::endMarker().registerWords(), 0);
}

QTEST_MAIN(TestPolylineSegmentList)
#include "tst_polylinesegmentlist.moc"
