/*
 * Turns drawing values into entities, links entities end to start for the path builder, and writes
 * and reads their records. Every record opens with writeHead's kind and fromDrawing bytes;
 * readCadEntity reads the kind byte, makes a zero-filled entity of that kind, and that entity's
 * read takes the rest. Lines, arcs and circles store their end point but not their start, while a
 * spline takes its start and end from its first and last control points when read.
 */
#include "motion/ImportedEntities.h"

#include "common/StreamChecks.h"

#include <algorithm>
#include <cmath>

namespace {

bool finiteValue(float v)
{
    return std::isfinite(v);
}

void writeHead(QDataStream& s, const MyData& e)
{
    // Set before any float goes out: at Qt's default double precision each float would take 8
    // bytes, and every read sets the same precision so the sizes match.
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    s << qint8(e.kind) << qint8(e.fromDrawing);
}

// The drawing's knots as f32, scaled so that the last one is 1000 (the first is not moved to 0).
QVector<float> scaledKnots(const QVector<double>& knots)
{
    // Needs a non-empty list whose last knot is not 0 in single precision, as canTake checks.
    // Example: knots 0, 2, 4 become 0, 500, 1000; knots 1, 3 become about 333.3, 1000.
    const float last = float(knots.last());
    QVector<float> out;
    out.reserve(knots.size());
    for (double k : knots)
        out.append(last == 1000.0f ? float(k) : (float(k) / last) * 1000.0f);
    return out;
}

} // namespace

double pointDistance(float x1, float y1, float x2, float y2)
{
    // Widening before subtracting keeps the squares of large float coordinates in range: floats up
    // to about 3.4e38 square to about 1.2e77, well within double.
    const double dx = double(x2) - double(x1);
    const double dy = double(y2) - double(y1);
    return std::sqrt(dx * dx + dy * dy);
}

// ---- MyData

MyData::MyData(Kind k, float sx, float sy, float ex, float ey)
    : startX(sx), startY(sy), endX(ex), endY(ey), kind(k)
{
}

void MyData::swapEnds()
{
    std::swap(startX, endX);
    std::swap(startY, endY);
}

quint8 MyData::connectsTo(double tolerance, double& best, MyData& other) const
{
    // A cheap squared test comes first: when both of other's ends lie beyond the larger of
    // tolerance and best, neither branch below could take it, so no square root is computed.
    if (endsBeyond(other, reachBound(tolerance, best)))
        return 0;
    const double toStart = pointDistance(endX, endY, other.startX, other.startY);
    const double toEnd = pointDistance(endX, endY, other.endX, other.endY);
    // A link within tolerance wins outright and leaves best untouched; when the two distances are
    // equal, other is not turned.
    if (toStart <= tolerance || toEnd <= tolerance) {
        if (toEnd < toStart)
            other.reverse();
        return 1;
    }
    // Example: tolerance 0.1, best 5, toStart 3 and toEnd 2. Neither is within tolerance and toEnd
    // is smaller, so other is turned, best becomes 2 and the result is 2.
    if (toStart <= best || toEnd <= best) {
        // The entity stays turned even when a nearer one replaces it later.
        if (toStart <= toEnd) {
            best = toStart;
        } else {
            other.reverse();
            best = toEnd;
        }
        return 2;
    }
    return 0;
}

void MyData::reverse()
{
    swapEnds();
}

bool MyData::isFinite() const
{
    return finiteValue(startX) && finiteValue(startY) && finiteValue(endX) && finiteValue(endY);
}

// ---- lines

MyLineData::MyLineData(float sx, float sy, float ex, float ey)
    : MyData(Line, sx, sy, ex, ey)
{
}

MyLineData::MyLineData(const CadLine& line)
    : MyData(Line, float(line.x1), float(line.y1), float(line.x2), float(line.y2))
{
    fromDrawing = 1;
}

bool MyLineData::write(QDataStream& s) const
{
    writeHead(s, *this);
    // Only the end point is part of the record; a line read back through readCadEntity keeps the
    // zero start it was made with.
    s << endX << endY;
    return true;
}

bool MyLineData::read(QDataStream& s)
{
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    qint8 drawn = 0;
    // readCadEntity has already consumed the kind byte, so reading starts at fromDrawing.
    s >> drawn >> endX >> endY;
    fromDrawing = quint8(drawn);
    return true;
}

bool MyLineData::isShorterThan(double tolerance) const
{
    return pointDistance(startX, startY, endX, endY) <= tolerance;
}

// ---- arcs and circles

MyCentredData::MyCentredData(Kind k, float sx, float sy, float ex, float ey, float cx, float cy)
    : MyData(k, sx, sy, ex, ey), centreX(cx), centreY(cy)
{
}

bool MyCentredData::write(QDataStream& s) const
{
    writeHead(s, *this);
    s << endX << endY << qint8(clockwise) << centreX << centreY;
    return true;
}

bool MyCentredData::read(QDataStream& s)
{
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    qint8 drawn = 0;
    qint8 cw = 0;
    s >> drawn >> endX >> endY >> cw >> centreX >> centreY;
    fromDrawing = quint8(drawn);
    clockwise = quint8(cw);
    return true;
}

bool MyCentredData::isShorterThan(double tolerance) const
{
    return 2 * pointDistance(endX, endY, centreX, centreY) <= tolerance;
}

bool MyCentredData::isFinite() const
{
    return MyData::isFinite() && finiteValue(centreX) && finiteValue(centreY);
}

MyArcData::MyArcData(float sx, float sy, float ex, float ey, float cx, float cy)
    : MyCentredData(Arc, sx, sy, ex, ey, cx, cy)
{
}

// The angles are used in double precision and only the resulting points are narrowed. Example:
// centre 0, 0, radius 2, angles 0 and pi/2 give start 2, 0 and end about 0, 2, with clockwise left
// at 0.
MyArcData::MyArcData(const CadArc& arc)
    : MyCentredData(Arc,
                    float(arc.cx + arc.radius * std::cos(arc.startAngle)),
                    float(arc.cy + arc.radius * std::sin(arc.startAngle)),
                    float(arc.cx + arc.radius * std::cos(arc.endAngle)),
                    float(arc.cy + arc.radius * std::sin(arc.endAngle)),
                    float(arc.cx), float(arc.cy))
{
    fromDrawing = 1;
}

void MyArcData::reverse()
{
    // An arc from A to B counter-clockwise covers the same points as one from B to A clockwise, so
    // the sense flips along with the ends.
    swapEnds();
    clockwise = clockwise == 0 ? 1 : 0;
}

MyCircleData::MyCircleData(float sx, float sy, float ex, float ey, float cx, float cy)
    : MyCentredData(Circle, sx, sy, ex, ey, cx, cy)
{
}

// Example: centre 1, 1 and radius 3 give 4, 1 as both start and end.
MyCircleData::MyCircleData(const CadCircle& circle)
    : MyCentredData(Circle,
                    float(circle.cx + circle.radius), float(circle.cy),
                    float(circle.cx + circle.radius), float(circle.cy),
                    float(circle.cx), float(circle.cy))
{
    fromDrawing = 1;
}

// ---- splines

MySplineData::MySplineData(float sx, float sy, float ex, float ey)
    : MyData(Spline, sx, sy, ex, ey)
{
}

bool MySplineData::canTake(const CadSpline& spline)
{
    // These conditions guard the constructor's first() and last() calls and the division in
    // scaledKnots. The test is on the float value, so a last knot too small for single precision,
    // such as 1e-50, counts as 0.
    return !spline.knots.isEmpty() && float(spline.knots.last()) != 0.0f
           && !spline.controlPoints.isEmpty();
}

MySplineData::MySplineData(const CadSpline& spline)
    : MyData(Spline,
             float(spline.controlPoints.first().x()), float(spline.controlPoints.first().y()),
             float(spline.controlPoints.last().x()), float(spline.controlPoints.last().y())),
      degree(spline.degree),
      knotCount(spline.knotCount),
      knots(scaledKnots(spline.knots)),
      controlCount(spline.controlCount),
      controlPoints(spline.controlPoints)
{
    fromDrawing = 1;
    weights.reserve(spline.weights.size());
    for (double w : spline.weights)
        weights.append(float(w));
}

bool MySplineData::write(QDataStream& s) const
{
    writeHead(s, *this);
    s << degree << knotCount << controlCount;
    s << qint32(knots.size());
    for (float k : knots)
        s << k;
    s << qint32(weights.size());
    for (float w : weights)
        s << w;
    s << qint32(controlPoints.size());
    for (const QPointF& p : controlPoints)
        s << float(p.x()) << float(p.y());
    return true;
}

bool MySplineData::read(QDataStream& s)
{
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    qint8 drawn = 0;
    s >> drawn >> degree >> knotCount >> controlCount;
    fromDrawing = quint8(drawn);

    // Each list's count is bounded by the bytes left, so a damaged count allocates nothing.
    auto readFloats = [&s](QVector<float>& list) {
        qint32 n = 0;
        s >> n;
        list.clear();
        if (!streamCanHold(s, n, 4))
            return;
        list.resize(n);
        for (float& v : list)
            s >> v;
    };
    readFloats(knots);
    readFloats(weights);

    qint32 points = 0;
    s >> points;
    controlPoints.clear();
    if (streamCanHold(s, points, 8)) {
        controlPoints.reserve(points);
        for (qint32 i = 0; i < points; ++i) {
            float x = 0, y = 0;
            s >> x >> y;
            controlPoints.append(QPointF(x, y));
        }
    }
    // Without control points the start and end keep their earlier values, which are zero for an
    // entity made by readCadEntity.
    if (!controlPoints.isEmpty()) {
        startX = float(controlPoints.first().x());
        startY = float(controlPoints.first().y());
        endX = float(controlPoints.last().x());
        endY = float(controlPoints.last().y());
    }
    return true;
}

void MySplineData::reverse()
{
    swapEnds();
    QVector<float> turned;
    turned.reserve(knots.size());
    for (auto k = knots.crbegin(); k != knots.crend(); ++k)
        turned.append(1000.0f - *k);
    knots = turned;
    std::reverse(weights.begin(), weights.end());
    std::reverse(controlPoints.begin(), controlPoints.end());
}

bool MySplineData::isShorterThan(double) const
{
    return false;
}

bool MySplineData::isFinite() const
{
    auto allFinite = [](const QVector<float>& list) {
        return std::all_of(list.cbegin(), list.cend(), finiteValue);
    };
    return MyData::isFinite() && allFinite(knots) && allFinite(weights)
           && std::all_of(controlPoints.cbegin(), controlPoints.cend(), [](const QPointF& p) {
                  return finiteValue(float(p.x())) && finiteValue(float(p.y()));
              });
}

// ---- records

std::unique_ptr<MyData> readCadEntity(QDataStream& s)
{
    qint8 kind = -1;
    s >> kind;
    std::unique_ptr<MyData> e;
    switch (kind) {
    case MyData::Line:
        e = std::make_unique<MyLineData>(0, 0, 0, 0);
        break;
    case MyData::Arc:
        e = std::make_unique<MyArcData>(0, 0, 0, 0, 0, 0);
        break;
    case MyData::Circle:
        e = std::make_unique<MyCircleData>(0, 0, 0, 0, 0, 0);
        break;
    case MyData::Spline:
        e = std::make_unique<MySplineData>(0, 0, 0, 0);
        break;
    default:
        return nullptr;
    }
    // The result of read is not checked here; the stream status tells whether the record was read
    // cleanly.
    e->read(s);
    return e;
}
