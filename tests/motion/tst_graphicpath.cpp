// The path builder and the extent of a drawing: the builder's rules case by case, and the
// exact paths of the fixture drawings (which the ezdxf checker traces independently).
#include "motion/CADReader.h"

#include "motion_test_support.h"

#include <QtTest>

namespace {

QString xy(float x, float y)
{
    // Formats a point as "(x,y)", the form every expected path string below is written in; each
    // float is widened to double before formatting.
    return QStringLiteral("(%1,%2)").arg(double(x)).arg(double(y));
}

// One path entity as text: J joining line, L line, A arc, C circle, S spline.
QString describe(const MyData& e)
{
    const QString ends = xy(e.startX, e.startY) + "-" + xy(e.endX, e.endY);
    switch (e.kind) {
    case MyData::Line:
        // Lines not marked fromDrawing are the joining lines the builder inserts, so they print as
        // J and drawing lines as L.
        return (e.fromDrawing ? "L" : "J") + ends;
    case MyData::Arc:
    case MyData::Circle: {
        // The cast relies on every Arc and Circle entity being a MyCentredData; the centre and the
        // clockwise flag are needed to tell a turned arc from an unturned one.
        const auto& c = static_cast<const MyCentredData&>(e);
        return (e.kind == MyData::Arc ? "A" : "C") + ends + " c" + xy(c.centreX, c.centreY)
               + " cw" + QString::number(c.clockwise);
    }
    // Splines and any other kind print as S with their ends only.
    default:
        return "S" + ends;
    }
}

QStringList describe(const CADReader& r)
{
    QStringList out;
    // Keeps the reader's entity order, so a comparison checks the order of the path as well as its
    // members.
    for (const MyData* e : r.entities())
        out << describe(*e);
    return out;
}

void addLines(CADReader& r, const QVector<QLineF>& lines)
{
    for (const QLineF& l : lines)
        r.addLine({l.x1(), l.y1(), l.x2(), l.y2()});
}

} // namespace

class tst_graphicpath : public QObject
{
    Q_OBJECT

private slots:
    void builderRules_data();
    void builderRules();
    void onlyShortEntities();
    void buildsOnce();
    void fixturePaths_data();
    void fixturePaths();
    void extent_data();
    void extent();
};

void tst_graphicpath::builderRules_data()
{
    QTest::addColumn<QVector<QLineF>>("lines");
    QTest::addColumn<QStringList>("path");
    // Even a first entity that starts at the origin gets a zero-length joining line, so every
    // built path opens with a J entry.
    QTest::newRow("one entity gets the origin line, also at the origin")
        << QVector<QLineF>{{0, 0, 5, 0}} << QStringList{"J(0,0)-(0,0)", "L(0,0)-(5,0)"};
    QTest::newRow("ends within the tolerance are chained")
        << QVector<QLineF>{{1, 1, 5, 1}, {5.03, 1, 9, 1}}
        << QStringList{"J(0,0)-(1,1)", "L(1,1)-(5,1)", "L(5.03,1)-(9,1)"};
    QTest::newRow("the end near: turned")
        << QVector<QLineF>{{1, 1, 5, 1}, {9, 1, 5, 1.04}}
        << QStringList{"J(0,0)-(1,1)", "L(1,1)-(5,1)", "L(5,1.04)-(9,1)"};
    // From (5,1) the third line's start is 0 away and the second's is 0.04 away; the second is
    // taken, and the third then needs a joining line from (9,1).
    QTest::newRow("the first within the tolerance wins, not the nearest")
        << QVector<QLineF>{{1, 1, 5, 1}, {5.04, 1, 9, 1}, {5, 1, 5, 9}}
        << QStringList{"J(0,0)-(1,1)", "L(1,1)-(5,1)", "L(5.04,1)-(9,1)", "J(9,1)-(5,1)",
                       "L(5,1)-(5,9)"};
    // From (1,0) the ends 4 and -2 are both 3 away; -2 wins as the later one, and from -9 the line
    // at 4 is then 13 away.
    QTest::newRow("outside it the nearest, the later on equal distance")
        << QVector<QLineF>{{0, 0, 1, 0}, {4, 0, 9, 0}, {-2, 0, -9, 0}}
        << QStringList{"J(0,0)-(0,0)", "L(0,0)-(1,0)", "J(1,0)-(-2,0)", "L(-2,0)-(-9,0)",
                       "J(-9,0)-(4,0)", "L(4,0)-(9,0)"};
    // From (1,0) the nearest end is 299 away, so the next line is taken unturned; from 500 the end
    // 301 is 199 away and wins, which turns the last line.
    QTest::newRow("all beyond 255: the next in the list, as it stands")
        << QVector<QLineF>{{0, 0, 1, 0}, {600, 0, 500, 0}, {300, 0, 301, 0}}
        << QStringList{"J(0,0)-(0,0)", "L(0,0)-(1,0)", "J(1,0)-(600,0)", "L(600,0)-(500,0)",
                       "J(500,0)-(301,0)", "L(301,0)-(300,0)"};
    QTest::newRow("short lines go") << QVector<QLineF>{{3, 3, 3.04, 3}, {1, 1, 2, 1}}
                                    << QStringList{"J(0,0)-(1,1)", "L(1,1)-(2,1)"};
}

void tst_graphicpath::builderRules()
{
    QFETCH(QVector<QLineF>, lines);
    QFETCH(QStringList, path);
    CADReader r;
    addLines(r, lines);
    r.buildEntityPath();
    QCOMPARE(describe(r), path);
}

void tst_graphicpath::onlyShortEntities()
{
    CADReader r;
    // Each entity is below the size limit, so all go, and no origin line is added either.
    r.addLine({1, 1, 1.04, 1});
    r.addArc({5, 5, 0.02, 0, 6});
    r.addCircle({9, 9, 0.01});
    r.buildEntityPath();
    QVERIFY(r.entities().isEmpty());
}

void tst_graphicpath::buildsOnce()
{
    CADReader r;
    QVERIFY(r.readDxfFile(motion_test::drawingPath("slot.dxf")));
    r.buildEntityPath();
    const QStringList once = describe(r);
    // A second build must leave an already built list unchanged.
    r.buildEntityPath();
    QCOMPARE(describe(r), once);
    // A short entity behind the origin line stays too: the list counts as built.
    r.addLine({1, 1, 1.01, 1});
    r.buildEntityPath();
    // The new short line is neither removed nor joined.
    QCOMPARE(r.entities().size(), once.size() + 1);
}

void tst_graphicpath::fixturePaths_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("path");
    QTest::newRow("square with a reversed side")
        << "square.dxf"
        << QStringList{"J(0,0)-(5,5)", "L(5,5)-(15,5)", "L(15,5)-(15,15)", "L(15,15)-(5,15)",
                       "L(5,15)-(5,5)"};
    // The left arc is turned while it is the nearest so far, loses to the bottom line, and is
    // then taken as it was turned.
    QTest::newRow("shuffled slot")
        << "slot.dxf"
        << QStringList{"J(0,0)-(10,15)", "L(10,15)-(30,15)", "A(30,15)-(30,5) c(30,10) cw1",
                       "L(30,5)-(10,5)", "A(10,5)-(10,15) c(10,10) cw1"};
    // 10 to 10.5 needs a joining line, 20 to 20.03 is chained, and from 30 every end is beyond
    // 255, so the lines follow in list order.
    QTest::newRow("gaps")
        << "gap.dxf"
        << QStringList{"J(0,0)-(0,0)", "L(0,0)-(10,0)", "J(10,0)-(10.5,0)",
                       "L(10.5,0)-(20,0)", "L(20.03,0)-(30,0)", "J(30,0)-(600,0)",
                       "L(600,0)-(590,0)", "J(590,0)-(300,0)", "L(300,0)-(310,0)"};
    QTest::newRow("circle")
        << "circle.dxf"
        << QStringList{"J(0,0)-(80,20)", "L(80,20)-(60,20)", "C(60,20)-(60,20) c(50,20) cw0"};
    QTest::newRow("spline chain")
        << "spline_chain.dxf"
        << QStringList{"J(0,0)-(0,0)", "S(0,0)-(15,0)", "S(15,0)-(30,0)", "S(30,0.04)-(40,0)"};
}

void tst_graphicpath::fixturePaths()
{
    QFETCH(QString, file);
    QFETCH(QStringList, path);
    CADReader r;
    QVERIFY(r.readDxfFile(motion_test::drawingPath(file)));
    r.buildEntityPath();
    QCOMPARE(describe(r), path);
    if (file == QLatin1String("spline_chain.dxf")) {
        // The second spline was turned: knots 1000 - k backwards, weights and points reversed.
        const auto* s = static_cast<const MySplineData*>(r.entities().at(2));
        // By the 1000 - k rule, the interior knot 600 comes from an interior knot of 400 before
        // the turn.
        QCOMPARE(s->knots, QVector<float>({0, 0, 0, 0, 600, 1000, 1000, 1000, 1000}));
        QCOMPARE(s->weights, QVector<float>({1, 0.5f, 1, 2, 1}));
        // After the turn, the first control point is the spline's new start, the point where the
        // previous spline ends.
        QCOMPARE(s->controlPoints.first(), QPointF(15, 0));
        QCOMPARE(s->controlPoints.at(1), QPointF(20, 5));
    }
}

void tst_graphicpath::extent_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QVector<float>>("box"); // maxX, minX, maxY, minY
    // With 57.29577951308232 degrees per radian, c80 and s80 are the arc's end at 80 degrees; the
    // box is start (10,0) and that end, as the arc crosses no axis.
    const float c80 = float(10 * std::cos(80 / 57.29577951308232));
    const float s80 = float(10 * std::sin(80 / 57.29577951308232));
    QTest::newRow("arc of 80 degrees: its ends") << 0 << QVector<float>{10, c80, s80, 0};
    QTest::newRow("the same arc turned") << 1 << QVector<float>{10, c80, s80, 0};
    // The 100-degree arc crosses the positive y axis, and the expected box is the whole circle of
    // radius 10.
    QTest::newRow("arc of 100 degrees: its circle") << 2 << QVector<float>{10, -10, 10, -10};
    QTest::newRow("circle") << 3 << QVector<float>{4, -2, 5, -1};
    // The middle control point (5,20) does not count, so maxY stays 0.
    QTest::newRow("spline: its ends, not its control points") << 4 << QVector<float>{10, 0, 0, 0};
    // A MyLineData appended directly counts as a joining line, so nothing widens the box and the
    // seed values of 100 and -100 come back unchanged.
    QTest::newRow("joining lines do not count") << 5 << QVector<float>{100, -100, 100, -100};
    // The line's box (5,2,8,5) lies inside the seed, yet it is returned as it is: the first
    // counted entity overwrites the seed.
    QTest::newRow("the first entity replaces the box") << 6 << QVector<float>{5, 2, 8, 5};
}

void tst_graphicpath::extent()
{
    QFETCH(int, which);
    QFETCH(QVector<float>, box);
    const double deg = 1 / 57.29577951308232;
    CADReader r;
    switch (which) {
    case 0:
        r.addArc({0, 0, 10, 0, 80 * deg});
        break;
    case 1:
        r.addArc({0, 0, 10, 0, 80 * deg});
        // Reversing the arc swaps its ends but must give the same box.
        r.entities().first()->reverse();
        break;
    case 2:
        r.addArc({0, 0, 10, 0, 100 * deg});
        break;
    case 3:
        r.addCircle({1, 2, 3});
        break;
    case 4: {
        CadSpline s;
        s.knots = {0, 0, 0, 1, 1, 1};
        s.controlPoints = {{0, 0}, {5, 20}, {10, 0}};
        r.addSpline(s);
        break;
    }
    case 5:
        r.entities() << new MyLineData(0, 0, 500, 500);
        break;
    default:
        r.addLine({5, 5, 2, 8});
        break;
    }
    // The seed is nonzero so that the results show whether graphicBoundingBox overwrote it or left
    // it.
    float maxX = 100, minX = -100, maxY = 100, minY = -100;
    r.graphicBoundingBox(maxX, minX, maxY, minY);
    QCOMPARE(QVector<float>({maxX, minX, maxY, minY}), box);
}

QTEST_MAIN(tst_graphicpath)
#include "tst_graphicpath.moc"
