/*
 * Gives each motion table its id, writes the record head and keeps pulseTableIdMap, the registry
 * of the open project's tables by id. An id is built from the clock plus a random part from the
 * installed TableIdSource, and it is drawn again until the registry does not hold it.
 * registerPulseTable, clearPulseTables and prunePulseTables delete the tables that leave the
 * registry, except plane systems, which planeSystemMap deletes.
 */
#include "motion/PulseTableData.h"

#include "common/Clock.h"
#include "motion/PlaneSystemTable.h"
#include "motion/PulseTableForms.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>
#include <cstdlib>
#include <utility>

QMap<int, ZelPulseTableData*> pulseTableIdMap;

namespace {

// This source is used whenever none is installed.
TableIdSource g_cLibrarySource;
TableIdSource* g_tableIdSource = nullptr;

} // namespace

// ---- ids ------------------------------------------------------------------------------

TableIdSource::~TableIdSource() = default;

void TableIdSource::seed(quint32 seconds)
{
    std::srand(seconds);
}

int TableIdSource::next()
{
    return std::rand();
}

TableIdSource& TableIdSource::current()
{
    return g_tableIdSource ? *g_tableIdSource : g_cLibrarySource;
}

void TableIdSource::install(TableIdSource* source)
{
    g_tableIdSource = source;
}

ZelPulseTableData::ZelPulseTableData(const QString& caption, QObject* parent)
    : QObject(parent), caption(caption)
{
    makeTableId();
}

ZelPulseTableData::~ZelPulseTableData() = default;

void ZelPulseTableData::setParentWidget(QWidget* widget)
{
    parentWidget = widget;
}

void ZelPulseTableData::makeTableId()
{
    // The seed is the current second, set again for every table made.
    TableIdSource::current().seed(quint32(Clock::current().now().toSecsSinceEpoch()));
    id = drawTableId();
}

qint32 ZelPulseTableData::drawTableId()
{
    // The loop ends only once a candidate is free; each round rereads the clock and draws a new
    // random part. Example: 3 March, 14:05:09, random part 42 gives (303) * 10^6 + 140509 + 42 =
    // 303140551.
    for (;;) {
        const QDateTime now = Clock::current().now();
        const QDate date = now.date();
        const QTime time = now.time();
        // At most 1231 * 10^6 + 235959 + 99999: inside 32 bits.
        const qint32 candidate = (date.month() * 100 + date.day()) * 1000000
                                 + time.hour() * 10000 + time.minute() * 100 + time.second()
                                 + qint32(quint32(TableIdSource::current().next()) % 100000u);
        if (!pulseTableIdMap.contains(candidate))
            return candidate;
    }
}

void ZelPulseTableData::writeRecordHead(QDataStream& s, qint32 length) const
{
    // The length is written only when pulseTableLengthOnWrite allows it, so the head is 6 bytes or
    // 10.
    if (pulseTableLengthOnWrite())
        s << length;
    s << typeCode << id;
}

// ---- registry -------------------------------------------------------------------------

void patchRecordLength(QDataStream& s, qint64 start, qint64 end)
{
    // Without a device, or when the seek fails, nothing is written and the stream reports
    // WriteFailed. Example: start 100 and end 150 write 50 at position 100, a count that includes
    // the length field itself.
    QIODevice* dev = s.device();
    if (!dev || !dev->seek(start)) {
        s.setStatus(QDataStream::WriteFailed);
        return;
    }
    s << qint32(end - start);
    // Seeking back to end lets later records follow the patched one.
    if (!dev->seek(end))
        s.setStatus(QDataStream::WriteFailed);
}

void unregisterPulseTable(const ZelPulseTableData* table)
{
    // Every id that names this table is erased, not only the first one found.
    for (auto it = pulseTableIdMap.begin(); it != pulseTableIdMap.end();)
        it = it.value() == table ? pulseTableIdMap.erase(it) : std::next(it);
}

namespace {

// Deletes each table once, however often it is listed; plane systems are left to their owner.
void deleteTables(const QList<ZelPulseTableData*>& tables)
{
    QSet<ZelPulseTableData*> seen;
    for (ZelPulseTableData* t : tables) {
        if (!t || seen.contains(t))
            continue;
        seen.insert(t);
        if (t->typeCode != PULSE_TABLE_PLANE)
            delete t;
    }
}

} // namespace

void registerPulseTable(ZelPulseTableData* table)
{
    // A plane system takes its plane before it enters the map.
    if (table->typeCode == PULSE_TABLE_PLANE)
        adoptPlaneSystem(static_cast<ZelPulseTableDataOfPlaneSYS*>(table));
    ZelPulseTableData* earlier = pulseTableIdMap.value(table->id);
    pulseTableIdMap.insert(table->id, table);
    // Registering the same pointer again under its id deletes nothing.
    if (earlier && earlier != table && earlier->typeCode != PULSE_TABLE_PLANE)
        delete earlier;
}

void clearPulseTables()
{
    // Taken out of the registry first: nothing a destructor does can meet a half-deleted map.
    const QMap<int, ZelPulseTableData*> tables = std::exchange(pulseTableIdMap, {});
    // deleteTables uses a set, so a table listed under several ids is deleted once.
    deleteTables(tables.values());
}

void prunePulseTables(const QSet<int>& referencedIds)
{
    QList<int> planeIds;
    // Plane-system ids are kept even when no instruction references them.
    collectPlaneSystemIds(planeIds);
    QList<ZelPulseTableData*> dropped;
    for (auto it = pulseTableIdMap.begin(); it != pulseTableIdMap.end();) {
        if (referencedIds.contains(it.key()) || planeIds.contains(it.key())) {
            ++it;
        } else {
            dropped.append(it.value());
            it = pulseTableIdMap.erase(it);
        }
    }
    // A table still registered under another id stays alive.
    const QList<ZelPulseTableData*> keptList = pulseTableIdMap.values();
    const QSet<ZelPulseTableData*> kept(keptList.begin(), keptList.end());
    dropped.erase(std::remove_if(dropped.begin(), dropped.end(),
                                 [&](ZelPulseTableData* t) { return kept.contains(t); }),
                  dropped.end());
    // Only tables that are no longer registered under any id are deleted here.
    deleteTables(dropped);
}

stGraphIOElemVar operandOf(ePLCRegType kind, qint32 number, quint32 width)
{
    stGraphIOElemVar op;
    op.eRegType = kind;
    op.nAddr = number;
    op.nWidth = width;
    return op;
}

void assignKindAndNumber(stGraphIOElemVar& op, ePLCRegType kind, qint32 number)
{
    op.eRegType = kind;
    op.nAddr = number;
}
