// The preview picture of CADReader: the drawing scaled to about 350 x 400 pixels on a
// 10000 x 10000 canvas whose centre is the origin (y up), cropped to the drawing with a 10 %
// margin. Only the crop is ever allocated and painted.
#include "motion/CADReader.h"

#include <QPainter>
#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kCanvasSize = 10000;
constexpr int kCanvasCentre = 5000;

// v truncated toward zero and held within [low, high]; v must be a number. The bounds are
// applied before the conversion, which is undefined for values outside int.
int truncatedWithin(double v, int low, int high)
{
    return int(std::clamp(v, double(low), double(high)));
}

// A canvas position in whole pixels, truncated toward zero. Positions that are no number or
// lie far beyond the canvas all mean "off the canvas".
int pixel(double v)
{
    constexpr int farOff = 1000000000;
    if (!std::isfinite(v))
        return -farOff;
    return truncatedWithin(v, -farOff, farOff);
}

// A crop side in whole pixels: at least 1, never more than the canvas. A side that is no
// number, infinite or negative (a box whose ends are the wrong way round) is 1.
int side(double v)
{
    if (!std::isfinite(v))
        return 1;
    return truncatedWithin(v, 1, kCanvasSize);
}

// An angle in sixteenths of a degree, truncated toward zero; false when it is no number.
bool sixteenths(float degrees, int& out)
{
    const float v = -16 * degrees;
    if (!std::isfinite(v) || std::fabs(v) > 1e6f)
        return false;
    out = int(v);
    return true;
}

void paintEntity(QPainter& p, const MyData& e, float s)
{
    const QPointF start(e.startX * s, e.startY * s);
    const QPointF end(e.endX * s, e.endY * s);
    if (!std::isfinite(start.x() + start.y() + end.x() + end.y()))
        return;
    switch (e.kind) {
    case MyData::Line:
        p.drawLine(start, end);
        break;
    case MyData::Arc:
    case MyData::Circle: {
        const auto& c = static_cast<const MyCentredData&>(e);
        const QPointF centre(c.centreX * s, c.centreY * s);
        if (!std::isfinite(centre.x() + centre.y()))
            return;
        const double r = pointDistance(centre.x(), centre.y(), start.x(), start.y());
        const QRectF square(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
        if (e.kind == MyData::Circle) {
            p.drawEllipse(square);
            break;
        }
        const ArcAngles a = arcAngles(c, s);
        int from = 0, span = 0;
        if (sixteenths(a.start, from) && sixteenths(a.end - a.start, span))
            p.drawArc(square, from, span);
        break;
    }
    default: // splines are not drawn
        break;
    }
}

} // namespace

CADReader::PreviewFrame CADReader::previewFrame() const
{
    float maxX = 1, minX = 0, maxY = 1, minY = 0;
    graphicBoundingBox(maxX, minX, maxY, minY);
    const float w0 = maxX - minX;
    const float h0 = maxY - minY;
    // A span of zero takes the other span's scale; with both zero the drawing keeps its size.
    float s = 1;
    if (w0 != 0 && h0 != 0)
        s = std::min(350 / w0, 400 / h0);
    else if (w0 != 0)
        s = 350 / w0;
    else if (h0 != 0)
        s = 400 / h0;
    maxX *= s;
    minX *= s;
    maxY *= s;
    minY *= s;
    const float w = maxX - minX;
    const float h = maxY - minY;
    const QRect crop(pixel(kCanvasCentre + double(minX) - 0.1 * w),
                     pixel(kCanvasCentre - double(maxY) - 0.1 * h), side(1.2 * w), side(1.2 * h));
    return {s, crop};
}

QRect CADReader::previewCrop() const
{
    return previewFrame().crop;
}

QImage CADReader::paintCanvasRegion(const QRect& region) const
{
    return paintRegion(region, previewFrame().scale);
}

QImage CADReader::paintRegion(const QRect& region, float scale) const
{
    QImage image(region.size(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    const QRect onCanvas = region.intersected(QRect(0, 0, kCanvasSize, kCanvasSize));
    if (onCanvas.isEmpty() || !std::isfinite(scale))
        return image;

    QPainter p;
    if (!p.begin(&image))
        return QImage();
    p.setClipRect(onCanvas.translated(-region.topLeft()));
    p.translate(kCanvasCentre - region.left(), kCanvasCentre - region.top());
    p.scale(1, -1);
    p.setPen(QPen(Qt::black, 2));
    for (const MyData* e : m_entities) {
        if (e->fromDrawing == 1 && e->isFinite())
            paintEntity(p, *e, scale);
    }
    p.end();
    return image;
}

bool CADReader::renderGraphicPreview()
{
    const PreviewFrame frame = previewFrame();
    QImage image = paintRegion(frame.crop, frame.scale);
    if (image.isNull()) {
        qDebug("aaa");
        return false;
    }
    m_preview = image;
    return true;
}

QImage CADReader::previewImage(bool* ok)
{
    const bool rendered = renderGraphicPreview();
    if (ok)
        *ok = rendered;
    return m_preview;
}
