// Drawings written by dxflib's own writer (DL_Dxf / DL_WriterA), read back by the graphic's
// reader: what it takes from lines, arcs, circles, splines and block definitions, what it
// leaves, which damaged or foreign files fail (never a crash), and the path built from them.
#include "motion/CADReader.h"

#include <dxflib/dl_dxf.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using Writer = std::function<void(DL_Dxf&, DL_WriterA&)>;

// One attribute set for every entity these tests write, so two drawings differ only in their
// geometry.
const DL_Attributes kLayer0("0", 256, -1, "BYLAYER", 1.0);

// A whole drawing as dxflib writes one: header, blocks (when given), entities, end marker.
QString writeDrawing(const QTemporaryDir& dir, const QString& name, const Writer& entities,
                     const Writer& blocks = {})
{
    const QString path = dir.filePath(name);
    DL_Dxf dxf;
    // The writer is owned by the unique_ptr and deleted on return; out() gives none when the file
    // cannot be opened, and the empty path then returned makes the caller's readDxfFile fail.
    std::unique_ptr<DL_WriterA> dw(dxf.out(QFile::encodeName(path).constData(), DL_Codes::AC1015));
    if (!dw)
        return {};
    // writeHeader opens the header section and sectionEnd closes it before any other section
    // starts.
    dxf.writeHeader(*dw);
    dw->sectionEnd();
    // The blocks section, when given, comes before the entities, so the reader meets block content
    // first in the file.
    if (blocks) {
        dw->sectionBlocks();
        blocks(dxf, *dw);
        dw->sectionEnd();
    }
    dw->sectionEntities();
    entities(dxf, *dw);
    dw->sectionEnd();
    // close() completes the file before the reader opens it by its path.
    dw->dxfEOF();
    dw->close();
    return path;
}

// Every line lies at z = 0 on layer 0; the reader keeps only x and y.
void line(DL_Dxf& dxf, DL_WriterA& dw, double x1, double y1, double x2, double y2)
{
    dxf.writeLine(dw, DL_LineData(x1, y1, 0, x2, y2, 0), kLayer0);
}

// Start and end angles are in degrees and run from a0 to a1, as in arc(…, 350, 20), which crosses
// 0.
void arc(DL_Dxf& dxf, DL_WriterA& dw, double cx, double cy, double r, double a0, double a1)
{
    dxf.writeArc(dw, DL_ArcData(cx, cy, 0, r, a0, a1), kLayer0);
}

void spline(DL_Dxf& dxf, DL_WriterA& dw, const QVector<QPointF>& points,
            const QVector<double>& knots, int degree = 2)
{
    // The declared knot and control counts are taken from the vectors, so they always match what
    // follows; no fit points are written, and each control point gets weight 1.
    dxf.writeSpline(dw, DL_SplineData(degree, int(knots.size()), int(points.size()), 0, 8), kLayer0);
    for (const QPointF& p : points)
        dxf.writeControlPoint(dw, DL_ControlPointData(p.x(), p.y(), 0, 1));
    for (double k : knots)
        dxf.writeKnot(dw, DL_KnotData(k));
}

// The end point of an arc as the reader computes it: degrees to radians, then in double.
QPointF arcPoint(double cx, double cy, double r, double degrees)
{
    // The expected end point is computed in double and rounded only by near(), as the reader's end
    // points are.
    const double a = degrees / 57.29577951308232;
    return {cx + r * std::cos(a), cy + r * std::sin(a)};
}

bool near(float got, double want)
{
    // Compares with want rounded to float, within 1e-5 of the larger of 1 and |want|: for 100.125
    // that allows about 0.001, for 0.5 it allows 1e-5.
    return std::fabs(double(got) - double(float(want))) <= 1e-5 * std::max(1.0, std::fabs(want));
}

// One expected entity: its kind and the end points the reader should give it.
struct Expected
{
    int kind;
    QPointF start, end;
};

} // namespace

class tst_dxfwriterpeer : public QObject
{
    Q_OBJECT

private slots:
    void entities();
    void splines_data();
    void splines();
    void blockContentAndIgnoredKinds();
    void failingFiles_data();
    void failingFiles();
    void builtPath();

private:
    // One directory serves every test function and data row, so a file name written again replaces
    // the earlier drawing.
    QTemporaryDir dir;
};

// Lines, arcs across 0 degrees and over 180 degrees, and circles, in the drawing's order.
void tst_dxfwriterpeer::entities()
{
    const QString path = writeDrawing(dir, "shapes.dxf", [](DL_Dxf& dxf, DL_WriterA& dw) {
        line(dxf, dw, 1.5, -2.25, 100.125, 40);
        arc(dxf, dw, 5, 5, 2, 350, 20);   // across 0 degrees
        arc(dxf, dw, -3, 4, 7.5, 30, 250); // more than half a turn
        dxf.writeCircle(dw, DL_CircleData(10, -20, 0, 3.5), kLayer0);
    });
    CADReader r;
    QVERIFY(r.readDxfFile(path));
    QCOMPARE(r.name(), QStringLiteral("shapes"));
    // A circle starts and ends at the same point, on the x-axis at centre x plus radius: 10 + 3.5
    // = 13.5.
    const Expected want[] = {
        {MyData::Line, {1.5, -2.25}, {100.125, 40}},
        {MyData::Arc, arcPoint(5, 5, 2, 350), arcPoint(5, 5, 2, 20)},
        {MyData::Arc, arcPoint(-3, 4, 7.5, 30), arcPoint(-3, 4, 7.5, 250)},
        {MyData::Circle, {13.5, -20}, {13.5, -20}},
    };
    QCOMPARE(r.entities().size(), 4);
    for (int i = 0; i < 4; ++i) {
        const MyData& e = *r.entities().at(i);
        QCOMPARE(int(e.kind), want[i].kind);
        QCOMPARE(int(e.fromDrawing), 1);
        QVERIFY2(near(e.startX, want[i].start.x()) && near(e.startY, want[i].start.y())
                     && near(e.endX, want[i].end.x()) && near(e.endY, want[i].end.y()),
                 qPrintable(QStringLiteral("entity %1: %2,%3 -> %4,%5").arg(i).arg(e.startX)
                                .arg(e.startY).arg(e.endX).arg(e.endY)));
    }
    // The third entity is the arc from 30 to 250 degrees, 220 degrees long; its centre must come
    // through exactly and its sense as counter-clockwise.
    const auto& a = static_cast<const MyCentredData&>(*r.entities().at(2));
    QCOMPARE(a.centreX, -3.0f);
    QCOMPARE(a.centreY, 4.0f);
    QCOMPARE(int(a.clockwise), 0);
}

void tst_dxfwriterpeer::splines_data()
{
    QTest::addColumn<QVector<double>>("knots");
    QTest::addColumn<QVector<float>>("scaled");
    // Knots are scaled so the last one is 1000, without moving the first: in "start not at 0" the
    // last knot is 2.5, so 0.5 becomes 200 and 1.25 becomes 500.
    QTest::newRow("last knot 1") << QVector<double>{0, 0, 0, 1, 1, 1}
                                 << QVector<float>{0, 0, 0, 1000, 1000, 1000};
    QTest::newRow("last knot 2.5") << QVector<double>{0, 0, 0, 2.5, 2.5, 2.5}
                                   << QVector<float>{0, 0, 0, 1000, 1000, 1000};
    QTest::newRow("last knot 1000") << QVector<double>{0, 0, 0, 400, 1000, 1000, 1000}
                                    << QVector<float>{0, 0, 0, 400, 1000, 1000, 1000};
    QTest::newRow("start not at 0") << QVector<double>{0.5, 0.5, 0.5, 1.25, 2.5, 2.5, 2.5}
                                    << QVector<float>{200, 200, 200, 500, 1000, 1000, 1000};
}

// Knots scaled to end at 1000; dxflib's writer gives no weights, so none are taken.
void tst_dxfwriterpeer::splines()
{
    QFETCH(QVector<double>, knots);
    QFETCH(QVector<float>, scaled);
    QVector<QPointF> points{{0, 0}, {1, 2}, {3, 0}};
    // With degree 2, knots number control points plus 3, so the seven-knot rows need a fourth
    // control point and the six-knot rows three.
    if (knots.size() == 7)
        points.append(QPointF(4.5, -1));
    const QString path = writeDrawing(dir, "spline.dxf", [&](DL_Dxf& dxf, DL_WriterA& dw) {
        spline(dxf, dw, points, knots);
    });
    CADReader r;
    QVERIFY(r.readDxfFile(path));
    QCOMPARE(r.entities().size(), 1);
    const auto& s = static_cast<const MySplineData&>(*r.entities().first());
    QCOMPARE(int(s.kind), int(MyData::Spline));
    QCOMPARE(s.degree, 2);
    QCOMPARE(s.knotCount, int(knots.size()));
    QCOMPARE(s.controlCount, int(points.size()));
    QCOMPARE(s.knots, scaled);
    QVERIFY(s.weights.isEmpty());
    // Control points are compared exactly, and the spline's start and end below are its first and
    // last control points.
    QCOMPARE(s.controlPoints, points);
    QCOMPARE(QPointF(s.startX, s.startY), points.first());
    QCOMPARE(QPointF(s.endX, s.endY), points.last());
}

// Lines inside a block definition are taken; polylines, ellipses, texts and inserts are not.
void tst_dxfwriterpeer::blockContentAndIgnoredKinds()
{
    const QString path = writeDrawing(
        dir, "mixed.dxf",
        [](DL_Dxf& dxf, DL_WriterA& dw) {
            // The polyline's three vertices, the ellipse, the text and the insert must all be left
            // out of the entity list.
            dxf.writePolyline(dw, DL_PolylineData(3, 0, 0, 0), kLayer0);
            dxf.writeVertex(dw, DL_VertexData(0, 0, 0, 0));
            dxf.writeVertex(dw, DL_VertexData(5, 0, 0, 0));
            dxf.writeVertex(dw, DL_VertexData(5, 5, 0, 0));
            dxf.writePolylineEnd(dw);
            dxf.writeEllipse(dw, DL_EllipseData(0, 0, 0, 4, 0, 0, 0.5, 0, 6.283), kLayer0);
            dxf.writeText(dw, DL_TextData(1, 1, 0, 0, 0, 0, 2.5, 1, 0, 0, 0, "PART", "STANDARD", 0),
                          kLayer0);
            // The insert places BOLT at 50,50, yet only the block's own line is taken, once,
            // untranslated: endX stays 2.
            dxf.writeInsert(dw, DL_InsertData("BOLT", 50, 50, 0, 1, 1, 1, 0, 1, 1, 0, 0), kLayer0);
            line(dxf, dw, 7, 7, 8, 8);
        },
        [](DL_Dxf& dxf, DL_WriterA& dw) {
            dxf.writeBlock(dw, DL_BlockData("BOLT", 0, 0, 0, 0));
            line(dxf, dw, 0, 0, 2, 0);
            dxf.writeEndBlock(dw, "BOLT");
        });
    CADReader r;
    QVERIFY(r.readDxfFile(path));
    // Two entities: the line from the block definition and the line from the entities section.
    QCOMPARE(r.entities().size(), 2);
    QCOMPARE(r.entities().at(0)->endX, 2.0f); // the block's line comes first in the file
    QCOMPARE(r.entities().at(1)->endX, 8.0f);
}

void tst_dxfwriterpeer::failingFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("empty file") << "empty";
    QTest::newRow("text that is no drawing") << "text";
    QTest::newRow("bytes that are no drawing") << "binary";
    QTest::newRow("cut before the end marker") << "cut";
    QTest::newRow("2e9 knots declared") << "huge";
    QTest::newRow("no such file") << "missing";
}

// Every one fails (the dialog then says "打开文件失败"), none crashes or allocates wildly.
void tst_dxfwriterpeer::failingFiles()
{
    QFETCH(QString, kind);
    // The twenty-line drawing supplies the bytes that the "cut" row shortens.
    const QString whole = writeDrawing(dir, "whole.dxf", [](DL_Dxf& dxf, DL_WriterA& dw) {
        for (int i = 0; i < 20; ++i)
            line(dxf, dw, i, 0, i + 1, 0);
    });
    QFile f(whole);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QByteArray content;
    // Each row picks its content here; "empty" keeps an empty array and so writes a zero-byte
    // file.
    if (kind == "text")
        content = "Shopping list\n0\nSECTION\neggs\n";
    else if (kind == "binary")
        content = QByteArray("AutoCAD Binary DXF\r\n\x1a\0", 22) + QByteArray(300, '\xff');
    else if (kind == "cut")
        content = bytes.left(bytes.size() * 2 / 3);
    const QString path = dir.filePath(kind + ".dxf");
    // The spline declares 2e9 knots but carries two control points and no knots at all, after one
    // well-formed line.
    if (kind == "huge") {
        writeDrawing(dir, kind + ".dxf", [](DL_Dxf& dxf, DL_WriterA& dw) {
            line(dxf, dw, 0, 0, 1, 1);
            dxf.writeSpline(dw, DL_SplineData(3, 2000000000, 2, 0, 8), kLayer0);
            dxf.writeControlPoint(dw, DL_ControlPointData(0, 0, 0, 1));
            dxf.writeControlPoint(dw, DL_ControlPointData(1, 1, 0, 1));
        });
    } else if (kind != "missing") {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(content);
    }
    CADReader r;
    QVERIFY(!r.readDxfFile(path));
    // A failed read leaves the graphic without a name.
    QVERIFY(r.name().isEmpty());
}

// A square whose third side was drawn backwards, and its sides out of order: the path runs
// from the origin round the square, turning the backward side, with no joining line between.
void tst_dxfwriterpeer::builtPath()
{
    const QString path = writeDrawing(dir, "square.dxf", [](DL_Dxf& dxf, DL_WriterA& dw) {
        line(dxf, dw, 10, 10, 20, 10);
        line(dxf, dw, 10, 20, 10, 10);
        line(dxf, dw, 20, 20, 10, 20);
        line(dxf, dw, 20, 20, 20, 10); // backwards
        // The segment is about 0.014 long, from 50,50 to 50.01,50.01.
        line(dxf, dw, 50, 50, 50.01, 50.01); // shorter than the tolerance: dropped
    });
    CADReader r;
    QVERIFY(r.readDxfFile(path));
    // Building the path reorders the sides, reverses the backward one and puts a joining line from
    // the origin first.
    r.buildEntityPath();
    // Expected order: the joining line from 0,0 to 10,10, then the sides round the square, with
    // 20,20 to 20,10 turned into 20,10 to 20,20.
    const QVector<QLineF> want{{0, 0, 10, 10},  {10, 10, 20, 10}, {20, 10, 20, 20},
                               {20, 20, 10, 20}, {10, 20, 10, 10}};
    QCOMPARE(r.entities().size(), want.size());
    for (int i = 0; i < want.size(); ++i) {
        const MyData& e = *r.entities().at(i);
        QCOMPARE(QLineF(e.startX, e.startY, e.endX, e.endY), want.at(i));
        // Only the first entity, the joining line from the origin, is not marked as taken from the
        // drawing.
        QCOMPARE(int(e.fromDrawing), i == 0 ? 0 : 1);
    }
}

// Runs every private slot above in declaration order, each data-driven slot once per row.
QTEST_MAIN(tst_dxfwriterpeer)
#include "tst_dxfwriterpeer.moc"
