/*
 * Keeps the project's list of imported graphics, reads and writes whole lists of them, and empties
 * the list in step with the view that shows it.
 */
#include "motion/ImportedGraphics.h"

#include "common/StreamChecks.h"

#include <QSet>

QList<CADGraphPlaneSYS *> importedGraphics;

namespace {

std::function<void()> &viewDiscarder()
{
    static std::function<void()> discard;
    return discard;
}

// The smallest record: length, name size, plane, three operands and an entity count.
constexpr qint64 kMinRecordBytes = 4 + 2 + 2 + 3 * 6 + 4;

} // namespace

void writeGraphicList(QDataStream &s, const QList<CADGraphPlaneSYS *> &graphics)
{
    s << qint32(graphics.size());
    for (const CADGraphPlaneSYS *g : graphics)
        writeGraphicPlane(s, g);
}

bool readGraphicList(QDataStream &s, QList<CADGraphPlaneSYS *> &graphics)
{
    qint32 count = 0;
    s >> count;
    // Each record takes at least kMinRecordBytes (30), so with 90 bytes left any count above 3 is
    // refused.
    if (!streamCanHold(s, count, kMinRecordBytes))
        return false;
    for (qint32 i = 0; i < count && s.status() == QDataStream::Ok; ++i) {
        auto *g = new CADGraphPlaneSYS;
        readGraphicPlane(s, g);
        // A graphic is appended even when its own read failed; the loop stops at the first error.
        graphics.append(g);
    }
    return s.status() == QDataStream::Ok;
}

void setImportedGraphicsViewDiscarder(std::function<void()> discard)
{
    viewDiscarder() = std::move(discard);
}

void releaseImportedGraphics()
{
    // Taken first: discarding the view may empty the list itself.
    const QList<CADGraphPlaneSYS *> graphics = std::exchange(importedGraphics, {});
    if (viewDiscarder())
        viewDiscarder()();
    importedGraphics.clear();
    // A pointer listed twice is deleted only once.
    const QSet<CADGraphPlaneSYS *> once(graphics.cbegin(), graphics.cend());
    qDeleteAll(once);
}
