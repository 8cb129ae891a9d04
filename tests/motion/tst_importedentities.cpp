// Entity records of imported graphics: what they take from a drawing, reversal, the join and
// shortness tests, their stream form and the entity list form.
#include "motion/CADReader.h"

#include "../common/tst_streamfixture.h"
#include "motion_test_support.h"

#include <QtTest>

using motion_test::hex;

namespace {

// Builds a degree-2 drawing spline whose knot and control counts are taken from the vectors passed
// in; the default three control points run from (0, 0) to (3, 1).
CadSpline spline(QVector<double> knots, QVector<double> weights = {},
                 QVector<QPointF> points = {{0, 0}, {1, 2}, {3, 1}})
{
    CadSpline s;
    s.degree = 2;
    s.knotCount = int(knots.size());
    s.controlCount = int(points.size());
    s.knots = knots;
    s.weights = weights;
    s.controlPoints = points;
    return s;
}

// Writes one entity record with only the byte order set, without prepareStream, so its bytes can
// be held against a fixed table in either order.
QByteArray recordBytes(const MyData& e, QDataStream::ByteOrder order = QDataStream::LittleEndian)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s.setByteOrder(order);
    e.write(s);
    return bytes;
}

// Writes a reader's whole entity list through prepareStream, the same setup readList uses, so that
// the two round-trip.
QByteArray listBytes(const CADReader& r)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    prepareStream(s);
    r.writeCadEntities(s);
    return bytes;
}

// Returns the stream status after reading, since the damage tests only ask that it is not Ok.
QDataStream::Status readList(const QByteArray& bytes, CADReader& r)
{
    QDataStream s(bytes);
    prepareStream(s);
    r.readCadEntities(s);
    return s.status();
}

using Points = QVector<QPointF>;

// Flattens each entity into its start and then its end, so n entities give 2n points and a whole
// list is checked in one comparison.
Points ends(const QList<MyData*>& list)
{
    Points out;
    for (const MyData* e : list)
        out << QPointF(e->startX, e->startY) << QPointF(e->endX, e->endY);
    return out;
}

} // namespace

class tst_importedentities : public QObject
{
    Q_OBJECT

private slots:
    void fromDrawing();
    void knotScaling_data();
    void knotScaling();
    void reverse();
    void connectsTo_data();
    void connectsTo();
    void isShorterThan_data();
    void isShorterThan();
    void recordBytes_data();
    void recordBytes();
    void listStartsFollowEnds();
    void listSkipsUnknownKinds();
    void listRoundTrip();
    void damagedLists_data();
    void damagedLists();
    void everyCutOfAList();
};

void tst_importedentities::fromDrawing()
{
    // The arc has centre (1, 2), radius 2 and runs from 90 to 180 degrees, so it starts at (1 +
    // 2cos(pi/2), 2 + 2) and ends at (1 - 2, 2) = (-1, 2); startX is expected through the same
    // float cast, not as a literal 1.
    const MyArcData arc(CadArc{1, 2, 2, M_PI / 2, M_PI});
    QCOMPARE(arc.kind, quint8(MyData::Arc));
    QCOMPARE(arc.fromDrawing, quint8(1));
    QCOMPARE(arc.clockwise, quint8(0));
    QCOMPARE(arc.startX, float(1 + 2 * std::cos(M_PI / 2)));
    QCOMPARE(arc.startY, 4.0f);
    QCOMPARE(arc.endX, -1.0f);
    QCOMPARE(QPointF(arc.centreX, arc.centreY), QPointF(1, 2));

    // A circle of centre (1, 2) and radius 3 starts and ends at the same point, (1 + 3, 2) = (4,
    // 2).
    const MyCircleData circle(CadCircle{1, 2, 3});
    QCOMPARE(QPointF(circle.startX, circle.startY), QPointF(4, 2));
    QCOMPARE(QPointF(circle.endX, circle.endY), QPointF(4, 2));

    // The spline's ends are its first and last control points, and its double weights are kept as
    // floats.
    const MySplineData s(spline({0, 0, 0, 1, 1, 1}, {1, 0.5, 2}));
    QCOMPARE(QPointF(s.startX, s.startY), QPointF(0, 0));
    QCOMPARE(QPointF(s.endX, s.endY), QPointF(3, 1));
    QCOMPARE(s.weights, QVector<float>({1, 0.5f, 2}));
    QCOMPARE(s.knotCount, 6);
    QCOMPARE(s.controlCount, 3);

    // A line made from four bare coordinates, not from a CadLine, is not marked as taken from the
    // drawing.
    const MyLineData joining(1, 2, 3, 4);
    QCOMPARE(joining.fromDrawing, quint8(0));
}

void tst_importedentities::knotScaling_data()
{
    QTest::addColumn<QVector<double>>("knots");
    QTest::addColumn<QVector<float>>("stored");
    // Each row divides every knot by the last knot and multiplies by 1000; for example, 0.25 in a
    // range ending at 1 becomes 250.
    QTest::newRow("ends at 1000: unchanged")
        << QVector<double>{0, 0, 250.1, 1000, 1000} << QVector<float>{0, 0, 250.1f, 1000, 1000};
    QTest::newRow("ends at 1: times 1000")
        << QVector<double>{0, 0.25, 1} << QVector<float>{0, 250, 1000};
    QTest::newRow("ends at 2.5: times 400")
        << QVector<double>{0, 1, 2.5} << QVector<float>{0, 400, 1000};
    // With 1000 / 5 = 200, the knots 2, 3 and 5 become 400, 600 and 1000, so the knots are scaled
    // but never shifted to start at zero.
    QTest::newRow("the first knot keeps its place")
        << QVector<double>{2, 3, 5} << QVector<float>{400, 600, 1000};
}

void tst_importedentities::knotScaling()
{
    QFETCH(QVector<double>, knots);
    QFETCH(QVector<float>, stored);
    QCOMPARE(MySplineData(spline(knots)).knots, stored);
}

void tst_importedentities::reverse()
{
    // Reversal mirrors each knot as 1000 minus itself and reverses their order, so this symmetric
    // vector comes back unchanged while the weights, the control points and the two ends are
    // reversed.
    MySplineData s(spline({0, 0, 0, 500, 1000, 1000, 1000}, {1, 2, 3}));
    s.reverse();
    QCOMPARE(s.knots, QVector<float>({0, 0, 0, 500, 1000, 1000, 1000}));
    QCOMPARE(s.weights, QVector<float>({3, 2, 1}));
    QCOMPARE(s.controlPoints, Points({{3, 1}, {1, 2}, {0, 0}}));
    QCOMPARE(QPointF(s.startX, s.startY), QPointF(3, 1));
    QCOMPARE(QPointF(s.endX, s.endY), QPointF(0, 0));

    // Mirrored and reversed, 0, 200, 1000 give 1000 - 1000, 1000 - 200 and 1000 - 0, which is 0,
    // 800, 1000.
    MySplineData t(spline({0, 200, 1000}));
    t.reverse();
    QCOMPARE(t.knots, QVector<float>({0, 800, 1000}));

    // For each sense, reversing an arc swaps its ends and flips the sense, and reversing a second
    // time restores both.
    for (quint8 sense : {0, 1}) {
        MyArcData a(1, 2, 3, 4, 5, 6);
        a.clockwise = sense;
        a.reverse();
        QCOMPARE(a.clockwise, quint8(!sense));
        QCOMPARE(QPointF(a.startX, a.startY), QPointF(3, 4));
        a.reverse();
        QCOMPARE(a.clockwise, sense);
        QCOMPARE(QPointF(a.startX, a.startY), QPointF(1, 2));
    }
    // Any sense byte other than 0 counts as clockwise, so reversing 7 gives 0.
    MyArcData odd(1, 2, 3, 4, 5, 6);
    odd.clockwise = 7; // read from a stream
    odd.reverse();
    QCOMPARE(odd.clockwise, quint8(0));

    // The circle's start and end coincide, and reversing it leaves its sense at 1.
    MyCircleData c(4, 2, 4, 2, 1, 2);
    c.clockwise = 1;
    c.reverse();
    QCOMPARE(c.clockwise, quint8(1));
}

void tst_importedentities::connectsTo_data()
{
    // best is the nearest distance found so far; it is passed in and may be updated. result 1
    // means joined within the tolerance, 2 means a new nearest candidate and 0 means neither.
    QTest::addColumn<QLineF>("other");
    QTest::addColumn<double>("best");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("reversed");
    QTest::addColumn<double>("bestAfter");
    // This entity ends at (10, 0); the tolerance is 0.05.
    QTest::newRow("start within") << QLineF(10.03, 0, 20, 0) << 255.0 << 1 << false << 255.0;
    QTest::newRow("end within: turned") << QLineF(20, 0, 10, 0.04) << 255.0 << 1 << true << 255.0;
    // The offset of 0.05 equals the tolerance and still joins, so the bound is inclusive.
    QTest::newRow("exactly at the tolerance")
        << QLineF(10, 0.05, 20, 0) << 255.0 << 1 << false << 255.0;
    QTest::newRow("nearest by its start") << QLineF(12, 0, 30, 0) << 255.0 << 2 << false << 2.0;
    QTest::newRow("nearest by its end: turned")
        << QLineF(30, 0, 13, 0) << 255.0 << 2 << true << 3.0;
    // A distance equal to best still returns 2. The same line against a best of 3 returns 0 and
    // leaves best as it was.
    QTest::newRow("as near as the best") << QLineF(14, 0, 30, 0) << 4.0 << 2 << false << 4.0;
    QTest::newRow("farther than the best") << QLineF(14, 0, 30, 0) << 3.0 << 0 << false << 3.0;
    // Both ends lie 5 from (10, 0), and on this tie the candidate keeps its direction.
    QTest::newRow("tie: never turned") << QLineF(10, 5, 10, -5) << 255.0 << 2 << false << 5.0;
}

void tst_importedentities::connectsTo()
{
    QFETCH(QLineF, other);
    QFETCH(double, best);
    QFETCH(int, result);
    QFETCH(bool, reversed);
    QFETCH(double, bestAfter);
    const MyLineData self(0, 0, 10, 0);
    // The other line is built from floats, so the expected start points compare exactly with the
    // stored ones.
    MyLineData o(float(other.x1()), float(other.y1()), float(other.x2()), float(other.y2()));
    // The tolerance is a float widened to double, so the row whose offset is the float 0.05 lands
    // exactly on it.
    QCOMPARE(int(self.connectsTo(double(0.05f), best, o)), result);
    // A match through the other line's end reverses that line in place, so its start becomes the
    // row's second point.
    QCOMPARE(QPointF(o.startX, o.startY), QPointF(float(reversed ? other.x2() : other.x1()),
                                                  float(reversed ? other.y2() : other.y1())));
    QCOMPARE(best, bestAfter);
}

void tst_importedentities::isShorterThan_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("shorter");
    QTest::newRow("line of 0.04") << 0 << true;
    QTest::newRow("line of 0.06") << 1 << false;
    QTest::newRow("arc of radius 1 and 0.1 degree") << 2 << false;
    QTest::newRow("near full turn of radius 0.02") << 3 << true;
    QTest::newRow("circle of radius 0.03") << 4 << false;
    QTest::newRow("spline of one control point") << 5 << false;
}

void tst_importedentities::isShorterThan()
{
    QFETCH(int, which);
    QFETCH(bool, shorter);
    const double t = double(0.05f);
    // This is 0.1 degree in radians, found by dividing by the number of degrees in a radian.
    const double tenth = 0.1 / 57.29577951308232;
    std::unique_ptr<MyData> e;
    switch (which) {
    case 0: e = std::make_unique<MyLineData>(1, 1, 1.04f, 1); break;
    case 1: e = std::make_unique<MyLineData>(1, 1, 1.06f, 1); break;
    // An arc of radius 1 through 0.1 degree is about 0.0017 long yet is not shorter. A near full
    // turn of radius 0.02, about 0.124 long, is shorter. So the arc rows do not follow length
    // along the arc.
    case 2: e = std::make_unique<MyArcData>(CadArc{5, 5, 1, 0, tenth}); break;
    case 3: e = std::make_unique<MyArcData>(CadArc{5, 5, 0.02, 0, 6.2}); break;
    case 4: e = std::make_unique<MyCircleData>(CadCircle{5, 5, 0.03}); break;
    // The circle of radius 0.03 and the spline with one control point are both reported as not
    // shorter than 0.05.
    default: e = std::make_unique<MySplineData>(spline({0, 1}, {}, {{2, 2}})); break;
    }
    QCOMPARE(e->isShorterThan(t), shorter);
}

void tst_importedentities::recordBytes_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("line") << 0 << false << hex("00 01 00 00 60 40 00 00 10 C0");
    QTest::newRow("arc") << 1 << false
                         << hex("01 01 00 00 80 3F 00 00 00 40 01 00 00 00 3F 00 00 00 BF");
    QTest::newRow("circle, big-endian")
        << 2 << true << hex("02 00 40 80 00 00 40 00 00 00 00 3F 80 00 00 40 00 00 00");
    QTest::newRow("spline") << 3 << false
                            << hex("03 00 02 00 00 00 06 00 00 00 03 00 00 00"
                                   " 02 00 00 00 00 00 00 00 00 00 7A 44"
                                   " 01 00 00 00 00 00 00 3F"
                                   " 01 00 00 00 00 00 80 3F 00 00 00 40");
}

void tst_importedentities::recordBytes()
{
    QFETCH(int, which);
    QFETCH(bool, bigEndian);
    QFETCH(QByteArray, bytes);
    std::unique_ptr<MyData> e;
    if (which == 0) {
        e = std::make_unique<MyLineData>(CadLine{7, 7, 3.5, -2.25});
    } else if (which == 1) {
        auto arc = std::make_unique<MyArcData>(9, 9, 1, 2, 0.5f, -0.5f);
        arc->fromDrawing = 1;
        arc->clockwise = 1;
        e = std::move(arc);
    } else if (which == 2) {
        e = std::make_unique<MyCircleData>(4, 2, 4, 2, 1, 2);
    } else {
        // The counts are set apart from the vectors, which hold fewer entries, so the expected
        // bytes pin down which of the two the record writes.
        auto s = std::make_unique<MySplineData>(1, 2, 1, 2);
        s->degree = 2;
        s->knotCount = 6;
        s->controlCount = 3;
        s->knots = {0, 1000};
        s->weights = {0.5f};
        s->controlPoints = {{1, 2}};
        e = std::move(s);
    }
    const auto order = bigEndian ? QDataStream::BigEndian : QDataStream::LittleEndian;
    // The comparison is made as spaced hex, so a failure shows the first differing byte.
    QCOMPARE(::recordBytes(*e, order).toHex(' '), bytes.toHex(' '));

    // Read back after its kind byte, it writes the same bytes again.
    QDataStream in(bytes);
    in.setByteOrder(order);
    std::unique_ptr<MyData> back = readCadEntity(in);
    // Every byte must be used with the status still Ok, so the reader neither stops short of the
    // record nor reads past it.
    QVERIFY(back && in.atEnd() && in.status() == QDataStream::Ok);
    QCOMPARE(::recordBytes(*back, order), bytes);
}

void tst_importedentities::listStartsFollowEnds()
{
    CADReader written;
    // The first line is written starting at (5, 5), but the expected points show that start is not
    // kept after reading.
    written.entities() << new MyLineData(5, 5, 1, 2) << new MyArcData(1, 2, 3, 4, 2, 3)
                       << new MySplineData(spline({0, 1}, {}, {{3.5, 4}, {8, 9}}))
                       << new MyCircleData(8, 9, 8, 9, 7, 9);
    CADReader read;
    QCOMPARE(readList(listBytes(written), read), QDataStream::Ok);
    // The first starts at the origin, whatever it started at; the others where the one
    // before ends.
    QCOMPARE(ends(read.entities()),
             Points({{0, 0}, {1, 2}, {1, 2}, {3, 4}, {3, 4}, {8, 9}, {8, 9}, {8, 9}}));

    // A spline read first starts at its first control point.
    CADReader splineFirst;
    splineFirst.entities() << new MySplineData(spline({0, 1}, {}, {{3.5, 4}, {8, 9}}));
    CADReader back;
    readList(listBytes(splineFirst), back);
    QCOMPARE(ends(back.entities()), Points({{3.5, 4}, {8, 9}}));
}

void tst_importedentities::listSkipsUnknownKinds()
{
    // Two records with a stray kind byte 9 between them: the count says three.
    const QByteArray bytes = hex("03 00 00 00  00 00 00 00 80 3F 00 00 00 40  09"
                                 "  00 00 00 00 40 40 00 00 80 40");
    CADReader r;
    QCOMPARE(readList(bytes, r), QDataStream::Ok);
    // The unknown kind adds no entity and does not fail the stream, so three counted records give
    // two entities, the second starting where the first ends.
    QCOMPARE(ends(r.entities()), Points({{0, 0}, {1, 2}, {1, 2}, {3, 4}}));
}

void tst_importedentities::listRoundTrip()
{
    CADReader r;
    QVERIFY(r.readDxfFile(motion_test::drawingPath("entities.dxf")));
    // The path is built before writing, so both the order and the start points of the built list
    // must survive the round trip.
    r.buildEntityPath();
    const QByteArray once = listBytes(r);
    CADReader back;
    QCOMPARE(readList(once, back), QDataStream::Ok);
    // Writing the list just read gives the same bytes, so reading drops nothing the writer uses.
    QCOMPARE(listBytes(back), once);
    // A built path reads back with the same start points.
    QCOMPARE(ends(back.entities()), ends(r.entities()));
}

void tst_importedentities::damagedLists_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("entities");
    // In each row a count asks for far more than the bytes hold. Reading must fail, and the last
    // column gives how many entities are left in the reader.
    QTest::newRow("entity count 2e9") << hex("00 94 35 77  00 00 00 00 80 3F 00 00 00 40") << 0;
    QTest::newRow("negative entity count") << hex("FF FF FF FF  00 00") << 0;
    QTest::newRow("knot count 2e9")
        << hex("01 00 00 00  03 00 02 00 00 00 06 00 00 00 03 00 00 00  00 94 35 77 00 00") << 1;
    QTest::newRow("control point count 2e9")
        << hex("01 00 00 00  03 00 02 00 00 00 06 00 00 00 03 00 00 00  00 00 00 00 00 00 00 00"
               "  00 94 35 77")
        << 1;
    QTest::newRow("cut inside a record") << hex("02 00 00 00  00 00 00 00 80 3F 00 00") << 1;
}

void tst_importedentities::damagedLists()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, entities);
    CADReader r;
    QVERIFY(readList(bytes, r) != QDataStream::Ok);
    QCOMPARE(r.entities().size(), entities);
    // A spline left by a damaged list must hold fewer than four knots, so a huge knot count never
    // fills its vector.
    for (const MyData* e : r.entities()) {
        if (e->kind == MyData::Spline)
            QVERIFY(static_cast<const MySplineData*>(e)->knots.size() < 4);
    }
}

void tst_importedentities::everyCutOfAList()
{
    CADReader sound;
    QVERIFY(sound.readDxfFile(motion_test::drawingPath("spline_chain.dxf")));
    const QByteArray whole = listBytes(sound);
    // Every proper prefix, from the empty one up, must end in a status other than Ok, so no cut
    // point reads as a shorter valid list.
    for (int n = 0; n < whole.size(); ++n) {
        CADReader cut;
        QVERIFY(readList(whole.left(n), cut) != QDataStream::Ok);
    }
}

QTEST_MAIN(tst_importedentities)
#include "tst_importedentities.moc"
