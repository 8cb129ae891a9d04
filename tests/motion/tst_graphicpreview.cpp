// The preview picture: the crop of the 10000 x 10000 canvas, painted without the canvas.
// Pictures of the fixture previews go to artefacts/motion for people to look at.
#include "motion/CADReader.h"

#include "motion_test_support.h"
#include "../PictureCheck.h"

#include <QtTest>

#include <limits>

namespace {

bool allWhite(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
        }
    }
    return true;
}

// Ink of a drawn line within a pixel of (x, y).
bool inkNear(const QImage& image, int x, int y)
{
    return picture_check::inkCount(image, QRect(x - 1, y - 1, 3, 3)) > 0;
}

QImage preview(CADReader& r)
{
    bool ok = false;
    const QImage image = r.previewImage(&ok);
    return ok ? image : QImage();
}

} // namespace

class tst_graphicpreview : public QObject
{
    Q_OBJECT

private slots:
    void crop_data();
    void crop();
    void cropIsTheCanvas_data();
    void cropIsTheCanvas();
    void drawsInTheArcsSense();
    void splinesAndJoiningLinesAreNotDrawn();
    void extentOfAnyNumbers_data();
    void extentOfAnyNumbers();
};

void tst_graphicpreview::crop_data()
{
    QTest::addColumn<QVector<QLineF>>("lines");
    QTest::addColumn<QRect>("crop");
    QTest::addColumn<bool>("white");
    // The seed box (0, 0)-(1, 1) scaled by 350, with a 10 % margin.
    QTest::newRow("nothing drawn") << QVector<QLineF>{} << QRect(4965, 4615, 420, 420) << true;
    // A 10 x 10 square at x = 1000 is scaled by 35 and lands at x = 35000, off the canvas.
    QTest::newRow("far from the origin")
        << QVector<QLineF>{{1000, 0, 1010, 0}, {1010, 0, 1010, 10}, {1010, 10, 1000, 10},
                           {1000, 10, 1000, 0}}
        << QRect(39965, 4615, 420, 420) << true;
    QTest::newRow("no height: the width decides")
        << QVector<QLineF>{{0, 0, 10, 0}} << QRect(4965, 5000, 420, 1) << false;
    QTest::newRow("no width: the height decides")
        << QVector<QLineF>{{0, 0, 0, 10}} << QRect(5000, 4560, 1, 480) << false;
    QTest::newRow("a point: scale 1") << QVector<QLineF>{{3, 3, 3, 3}} << QRect(5003, 4997, 1, 1)
                                      << false;
    QTest::newRow("square") << QVector<QLineF>{{5, 5, 15, 5}, {15, 5, 15, 15}, {15, 15, 5, 15},
                                               {5, 15, 5, 5}}
                            << QRect(5140, 4440, 420, 420) << false;
}

void tst_graphicpreview::crop()
{
    QFETCH(QVector<QLineF>, lines);
    QFETCH(QRect, crop);
    QFETCH(bool, white);
    CADReader r;
    for (const QLineF& l : lines)
        r.addLine({l.x1(), l.y1(), l.x2(), l.y2()});
    QCOMPARE(r.previewCrop(), crop);
    const QImage image = preview(r);
    QCOMPARE(image.size(), crop.size());
    QCOMPARE(allWhite(image), white);
    QCOMPARE(r.preview(), image);
}

void tst_graphicpreview::cropIsTheCanvas_data()
{
    QTest::addColumn<QString>("file");
    for (const char* name : {"square.dxf", "slot.dxf", "gap.dxf", "circle.dxf",
                             "spline_chain.dxf", "entities.dxf", "empty.dxf"})
        QTest::newRow(name) << QString::fromLatin1(name);
    QTest::newRow("across the canvas edge") << QString();
}

// The crop painted alone equals the same rectangle of a larger piece of the canvas; past the
// canvas edge it stays white. The fixture previews are written as pictures.
void tst_graphicpreview::cropIsTheCanvas()
{
    QFETCH(QString, file);
    CADReader r;
    if (file.isEmpty()) {
        // Scaled by 35, the square spans columns 9865 to 10285 of its crop's canvas.
        for (const QLineF& l : QVector<QLineF>{{140, 0, 150, 0}, {150, 0, 150, 10},
                                               {150, 10, 140, 10}, {140, 10, 140, 0}})
            r.addLine({l.x1(), l.y1(), l.x2(), l.y2()});
    } else {
        QVERIFY(r.readDxfFile(motion_test::drawingPath(file)));
        r.buildEntityPath();
    }
    const QImage image = preview(r);
    QVERIFY(!image.isNull());
    const QRect crop = r.previewCrop();
    const int margin = 37;
    const QImage larger = r.paintCanvasRegion(crop.adjusted(-margin, -margin, margin, margin));
    QCOMPARE(larger.copy(margin, margin, crop.width(), crop.height()), image);

    if (file.isEmpty()) {
        const int edge = 10000 - crop.left();
        QVERIFY(edge > 0 && edge < image.width());
        QVERIFY(allWhite(image.copy(edge, 0, image.width() - edge, image.height())));
        QVERIFY(!allWhite(image.copy(0, 0, edge, image.height())));
        return;
    }
    QCOMPARE(allWhite(image), file == QLatin1String("empty.dxf") || file == QLatin1String("spline_chain.dxf"));
    QVERIFY(motion_test::savePicture(image, "preview-" + file.chopped(4)));
}

// The slot's half circles bulge outwards: the left one through the slot's leftmost point,
// not through the inside.
void tst_graphicpreview::drawsInTheArcsSense()
{
    CADReader r;
    QVERIFY(r.readDxfFile(motion_test::drawingPath("slot.dxf")));
    for (bool built : {false, true}) {
        if (built)
            r.buildEntityPath(); // turns both arcs
        const QImage image = preview(r);
        // Extent x 5..35, y 5..15, scale 350 / 30; crop origin (5023, 4813).
        const double s = 350.0 / 30;
        auto at = [&](double x, double y) {
            return QPoint(int(5000 + x * s - 5023), int(5000 - y * s - 4813));
        };
        QVERIFY(inkNear(image, at(5, 10).x(), at(5, 10).y()));
        QVERIFY(inkNear(image, at(35, 10).x(), at(35, 10).y()));
        QVERIFY(!inkNear(image, at(15, 10).x(), at(15, 10).y()));
        QVERIFY(!inkNear(image, at(25, 10).x(), at(25, 10).y()));
        QVERIFY(inkNear(image, at(20, 15).x(), at(20, 15).y()));
    }
}

void tst_graphicpreview::splinesAndJoiningLinesAreNotDrawn()
{
    CADReader r;
    QVERIFY(r.readDxfFile(motion_test::drawingPath("spline_chain.dxf")));
    r.buildEntityPath();
    r.entities() << new MyLineData(0, 0, 40, 0);
    const QImage image = preview(r);
    // The extent holds the splines' ends only: x 0..40, y 0..0.04.
    QCOMPARE(image.size(), QSize(420, 1));
    QVERIFY(allWhite(image));
}

void tst_graphicpreview::extentOfAnyNumbers_data()
{
    QTest::addColumn<float>("endX");
    QTest::addColumn<float>("endY");
    QTest::addColumn<QRect>("crop");
    constexpr float big = std::numeric_limits<float>::max();
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr int far = 1000000000;
    // The box is the circle's start (0, 0) and end; a negative span makes the scale negative
    // and the other side's pixels far below zero.
    QTest::newRow("a box the right way round") << 1.f << 1.f << QRect(4965, 4615, 420, 420);
    QTest::newRow("end left of the start, tall") << -1.f << 1e10f << QRect(4965, far, 420, 1);
    QTest::newRow("end below the start, wide") << 1e10f << -1.f << QRect(far, 4560, 1, 480);
    QTest::newRow("end left of and below the start") << -1.f << -1.f << QRect(4960, 4560, 480, 480);
    QTest::newRow("largest floats") << -big << big << QRect(4965, 5385, 420, 1);
    QTest::newRow("height beyond the floats") << -1e-30f << 1e30f << QRect(4965, -far, 420, 1);
    QTest::newRow("scale beyond the floats") << -1e-38f << 1e-38f << QRect(-far, -far, 1, 1);
    QTest::newRow("infinite end") << inf << 1.f << QRect(-far, 5000, 1, 1);
    QTest::newRow("no-number end") << std::numeric_limits<float>::quiet_NaN() << 5.f
                                   << QRect(-far, -far, 1, 1);
}

// A project's graphic record can hold a circle whose centre is no number: it widens nothing,
// so the box is its start and end as they stand, in any order and of any size. The crop
// still has sides of 1 to 10000 pixels and the preview paints.
void tst_graphicpreview::extentOfAnyNumbers()
{
    QFETCH(float, endX);
    QFETCH(float, endY);
    QFETCH(QRect, crop);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        out.setFloatingPointPrecision(QDataStream::SinglePrecision);
        out << qint32(1) << qint8(MyData::Circle) << qint8(1) << endX << endY << qint8(0) << nan
            << nan;
    }
    QDataStream in(record);
    CADReader r;
    r.readCadEntities(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(r.entities().size(), 1);
    QCOMPARE(r.previewCrop(), crop);
    const QImage image = preview(r);
    QCOMPARE(image.size(), crop.size());
    QVERIFY(allWhite(image));
}

QTEST_MAIN(tst_graphicpreview)
#include "tst_graphicpreview.moc"
