// Reading DXF drawings written by ezdxf: what is taken, what is left, what fails, and the
// graphic's name.
#include "motion/CADReader.h"

#include "motion_test_support.h"

#include <QJsonArray>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// How many representable f32 values lie between a and b.
qint64 ulpsApart(float a, float b)
{
    auto ordered = [](float v) {
        qint32 bits;
        std::memcpy(&bits, &v, 4);
        return bits < 0 ? qint64(INT32_MIN) - bits : qint64(bits);
    };
    return qAbs(ordered(a) - ordered(b));
}

QPointF point(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    return QPointF(float(a.at(0).toDouble()), float(a.at(1).toDouble()));
}

QVector<float> floats(const QJsonValue& v)
{
    QVector<float> out;
    for (const QJsonValue& x : v.toArray())
        out << float(x.toDouble());
    return out;
}

// The drawing's entity as read equals ezdxf's geometry, in single precision; arc ends may
// differ in the last place (cosine and sine are not the same functions in both).
QString differs(const MyData& e, const QJsonObject& want)
{
    if (e.kind != want["kind"].toInt())
        return QStringLiteral("kind %1").arg(e.kind);
    if (e.fromDrawing != 1)
        return QStringLiteral("not marked as taken from the drawing");
    const QPointF start = point(want["start"]), end = point(want["end"]);
    const qint64 allowed = e.kind == MyData::Arc ? 1 : 0;
    const float got[] = {e.startX, e.startY, e.endX, e.endY};
    const float expected[] = {float(start.x()), float(start.y()), float(end.x()), float(end.y())};
    for (int i = 0; i < 4; ++i) {
        if (ulpsApart(got[i], expected[i]) > allowed)
            return QStringLiteral("end points %1 %2 %3 %4").arg(got[0]).arg(got[1]).arg(got[2]).arg(got[3]);
    }
    if (e.kind == MyData::Arc || e.kind == MyData::Circle) {
        const auto& c = static_cast<const MyCentredData&>(e);
        if (QPointF(c.centreX, c.centreY) != point(want["centre"]) || c.clockwise != 0)
            return QStringLiteral("centre or sense");
    }
    if (e.kind == MyData::Spline) {
        const auto& s = static_cast<const MySplineData&>(e);
        if (s.degree != want["degree"].toInt() || s.knotCount != want["knotCount"].toInt()
            || s.controlCount != want["controlCount"].toInt())
            return QStringLiteral("degree or counts");
        if (s.knots != floats(want["scaledKnots"]))
            return QStringLiteral("knots");
        if (s.weights != floats(want["weights"]))
            return QStringLiteral("weights");
        // Read from the same decimal texts: equal in single precision, as floats. (Not
        // through QPointF(float(x), float(y)): GCC 12 at -O2 vectorizes that pair of
        // conversions into a copy of the two doubles.)
        const QJsonArray points = want["controlPoints"].toArray();
        if (s.controlPoints.size() != points.size())
            return QStringLiteral("control point count");
        for (int i = 0; i < points.size(); ++i) {
            const QJsonArray w = points.at(i).toArray();
            if (ulpsApart(float(s.controlPoints.at(i).x()), float(w.at(0).toDouble())) != 0
                || ulpsApart(float(s.controlPoints.at(i).y()), float(w.at(1).toDouble())) != 0)
                return QStringLiteral("control point %1").arg(i);
        }
    }
    return {};
}

} // namespace

class tst_cadreader : public QObject
{
    Q_OBJECT

private slots:
    void drawings_data();
    void drawings();
    void failingFiles_data();
    void failingFiles();
    void keepsWhatCameBefore();
    void unusableEntitiesAreDropped();
    void names_data();
    void names();
};

void tst_cadreader::drawings_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QJsonArray>("geometry");
    const QJsonObject drawings = motion_test::fixtureGeometry()["drawings"].toObject();
    QVERIFY(drawings.size() >= 9);
    for (auto it = drawings.begin(); it != drawings.end(); ++it)
        QTest::newRow(qPrintable(it.key())) << it.key() << it.value().toArray();
}

// Lines, arcs across 0 degrees and over 180, circles, open and rational splines (last knots
// 1000, 1 and 2.5) equal what ezdxf computes; polylines, ellipses, texts and block inserts
// are left, the content of block definitions is taken; CR LF line ends and a text line
// longer than dxflib's buffer read too.
void tst_cadreader::drawings()
{
    QFETCH(QString, file);
    QFETCH(QJsonArray, geometry);
    CADReader r;
    QVERIFY(r.readDxfFile(motion_test::drawingPath(file)));
    QCOMPARE(r.name(), file.chopped(4));
    QCOMPARE(r.entities().size(), geometry.size());
    for (int i = 0; i < geometry.size(); ++i) {
        const QString fault = differs(*r.entities().at(i), geometry.at(i).toObject());
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("entity %1: %2").arg(i).arg(fault)));
    }
}

void tst_cadreader::failingFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("binary drawing") << "binary.dxf";
    QTest::newRow("text that is no drawing") << "notes.dxf";
    QTest::newRow("cut in the middle") << "truncated.dxf";
    QTest::newRow("2e9 knots declared") << "huge_knots.dxf";
    QTest::newRow("2e9 control points declared") << "huge_points.dxf";
    QTest::newRow("2e9 polyline vertices declared") << "huge_vertices.dxf";
    QTest::newRow("no such file") << "missing.dxf";
}

void tst_cadreader::failingFiles()
{
    QFETCH(QString, file);
    CADReader r;
    QVERIFY(!r.readDxfFile(motion_test::drawingPath(file)));
    QVERIFY(r.name().isEmpty());
}

void tst_cadreader::keepsWhatCameBefore()
{
    CADReader r;
    r.addLine({1, 2, 3, 4});
    QVERIFY(r.readDxfFile(motion_test::drawingPath("square.dxf")));
    QCOMPARE(r.entities().size(), 5);
    QCOMPARE(r.entities().first()->endX, 3.0f);
    // Entities read before the drawing failed stay in the list.
    QVERIFY(!r.readDxfFile(motion_test::drawingPath("truncated.dxf")));
    QVERIFY(r.entities().size() > 5);
    QCOMPARE(r.name(), QStringLiteral("square"));
}

void tst_cadreader::unusableEntitiesAreDropped()
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CadSpline good;
    good.knots = {0, 0, 1, 1};
    good.controlPoints = {{0, 0}, {1, 1}};
    CADReader r;
    r.addLine({0, 0, inf, 1});
    r.addLine({nan, 0, 1, 1});
    r.addArc({0, 0, 1e300, 0, 1}); // beyond single precision
    r.addCircle({0, nan, 1});
    CadSpline s = good;
    s.knots.clear();
    r.addSpline(s);
    s = good;
    s.controlPoints.clear();
    r.addSpline(s);
    s = good;
    s.knots = {0, 0, 1, 0};
    r.addSpline(s);
    s = good;
    s.weights = {1, nan};
    r.addSpline(s);
    QVERIFY(r.entities().isEmpty());
    r.addSpline(good);
    r.addLine({0, 0, 1e38, 1});
    QCOMPARE(r.entities().size(), 2);
}

void tst_cadreader::names_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("forward slashes") << "C:/work/part.dxf" << "part";
    QTest::newRow("backslashes, upper-case ending") << "D:\\cad\\part.DXF" << "part.DXF";
    QTest::newRow("only the last ending") << "x.dxf.dxf" << "x.dxf";
    QTest::newRow("ending in a backslash") << "D:\\cad\\" << "";
    QTest::newRow("Linux path") << "/home/张工/图纸/齿轮.dxf" << "齿轮";
    QTest::newRow("a bare name") << "plate" << "plate";
}

void tst_cadreader::names()
{
    QFETCH(QString, text);
    QFETCH(QString, name);
    CADReader r;
    r.graphicNameFromPath(text);
    QCOMPARE(r.name(), name);
}

QTEST_MAIN(tst_cadreader)
#include "tst_cadreader.moc"
