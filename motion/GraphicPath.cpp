// The extent of a drawing and the path builder of CADReader.
#include "motion/CADReader.h"

#include <cmath>

namespace {

// Two ends closer than this are one point of the path (the f32 value, widened).
const double kJoinTolerance = double(0.05f);
// A following entity is looked for this far from the current end at most.
constexpr double kSearchDistance = 255.0;

// Angle in degrees of point (px, py) of a circle about (cx, cy) with radius r.
float pointAngle(float px, float py, float cx, float cy, double r)
{
    constexpr double pi = 3.1415926;
    const double s = (double(py) - double(cy)) / r;
    if (s >= 1)
        return 90;
    if (px >= cx)
        return s <= -1 ? -90.0f : float(std::asin(s) * 180 / pi);
    return s <= -1 ? 270.0f : float(180 - std::asin(s) * 180 / pi);
}

struct Box
{
    float& maxX;
    float& minX;
    float& maxY;
    float& minY;

    void widen(float x, float y)
    {
        if (x > maxX)
            maxX = x;
        if (x < minX)
            minX = x;
        if (y > maxY)
            maxY = y;
        if (y < minY)
            minY = y;
    }
    // The square around the circle through the entity's start.
    void widenByCircle(const MyCentredData& c)
    {
        const double r = pointDistance(c.centreX, c.centreY, c.startX, c.startY);
        widen(float(c.centreX - r), float(c.centreY - r));
        widen(float(c.centreX + r), float(c.centreY + r));
    }
};

} // namespace

ArcAngles arcAngles(const MyCentredData& arc, float scale)
{
    const float sx = arc.startX * scale, sy = arc.startY * scale;
    const float ex = arc.endX * scale, ey = arc.endY * scale;
    const float cx = arc.centreX * scale, cy = arc.centreY * scale;
    const double r = pointDistance(cx, cy, sx, sy);
    ArcAngles a;
    a.start = pointAngle(sx, sy, cx, cy, r);
    a.end = pointAngle(ex, ey, cx, cy, r);
    if (arc.clockwise == 0 && a.end < a.start)
        a.end += 360;
    else if (arc.clockwise != 0 && a.end > a.start)
        a.end -= 360;
    return a;
}

void CADReader::graphicBoundingBox(float& maxX, float& minX, float& maxY, float& minY) const
{
    Box box{maxX, minX, maxY, minY};
    bool first = true;
    for (const MyData* e : m_entities) {
        if (e->fromDrawing != 1)
            continue;
        if (first) {
            maxX = e->endX;
            maxY = e->endY;
            minX = e->startX;
            minY = e->startY;
            first = false;
        }
        switch (e->kind) {
        case MyData::Circle:
            box.widenByCircle(*static_cast<const MyCentredData*>(e));
            break;
        case MyData::Arc: {
            const auto* arc = static_cast<const MyCentredData*>(e);
            const ArcAngles a = arcAngles(*arc);
            if (std::fabs(a.end - a.start) <= 90) {
                box.widen(e->startX, e->startY);
                box.widen(e->endX, e->endY);
            } else {
                box.widenByCircle(*arc);
            }
            break;
        }
        default: // lines and splines (a spline's control points do not count)
            box.widen(e->startX, e->startY);
            box.widen(e->endX, e->endY);
            break;
        }
    }
}

void CADReader::buildEntityPath()
{
    QList<MyData*>& list = m_entities;

    // Short entities go. A joining line means the list was built before: it stays as it is
    // (short entities met before it are gone all the same).
    qsizetype kept = 0;
    bool built = false;
    for (MyData* e : list) {
        built = built || e->fromDrawing == 0;
        if (!built && e->isShorterThan(kJoinTolerance)) {
            delete e;
            continue;
        }
        list[kept++] = e;
    }
    list.resize(kept);
    if (built || list.isEmpty())
        return;

    // From the first entity on, put behind each the one whose nearer end lies closest to its
    // end (the first within the tolerance wins at once), turned to start there, with a
    // joining line in front of it unless it lies within the tolerance.
    qsizetype cur = 0;
    while (cur < list.size()) {
        const qsizetype next = cur + 1;
        double best = kSearchDistance;
        bool joined = false;
        const MyData* from = list.at(cur);
        // Most entities lie far away: ruled out here without a call.
        double bound = MyData::reachBound(kJoinTolerance, best);
        for (qsizetype j = next; j < list.size(); ++j) {
            if (from->endsBeyond(*list.at(j), bound))
                continue;
            const quint8 r = from->connectsTo(kJoinTolerance, best, *list.at(j));
            if (r == 0)
                continue;
            bound = MyData::reachBound(kJoinTolerance, best);
            list.swapItemsAt(next, j);
            if (r == 1) {
                joined = true;
                break;
            }
        }
        if (joined) {
            cur = next;
        } else if (next < list.size()) {
            const MyData* to = list.at(next);
            list.insert(next, new MyLineData(from->endX, from->endY, to->startX, to->startY));
            cur = next + 1;
        } else {
            cur = next;
        }
    }

    MyData* first = list.first();
    if (first->fromDrawing == 1)
        list.prepend(new MyLineData(0, 0, first->startX, first->startY));
}
