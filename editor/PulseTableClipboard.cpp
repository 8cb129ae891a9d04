/*
 * Serializes motion tables for clipboard transfer. The two stand-alone functions use their own
 * little-endian stream, while the section functions follow whatever stream the caller hands in.
 * Every function that reads or writes records holds a CurrentFormReadScope for its whole run.
 * Readers give new tables to the caller, and adoptPulseTables then either registers each one or
 * deletes it.
 */
#include "editor/PulseTableClipboard.h"

#include "common/StreamChecks.h"
#include "motion/PulseTableForms.h"
#include "motion/PulseTableReader.h"

#include <QDataStream>
#include <QIODevice>

namespace {

constexpr int kRecordMin = 2; // a type code

// Copy and paste must use the same version and byte order, or the counts and records would be
// misread.
void setUp(QDataStream& s)
{
    s.setVersion(QDataStream::Qt_4_6); // stream version 12
    s.setByteOrder(QDataStream::LittleEndian);
}

} // namespace

QByteArray copyPulseTables(const QList<qint32>& ids)
{
    const CurrentFormReadScope currentForm;
    QList<ZelPulseTableData*> tables;
    for (qint32 id : ids) {
        if (ZelPulseTableData* table = pulseTableIdMap.value(id))
            tables.append(table);
    }
    QByteArray payload;
    QDataStream s(&payload, QIODevice::WriteOnly);
    setUp(s);
    s << qint32(tables.size());
    for (ZelPulseTableData* table : std::as_const(tables))
        writePulseTable(s, table);
    return payload;
}

int pastePulseTables(const QByteArray& payload, QWidget* parentWidget)
{
    const CurrentFormReadScope currentForm;
    QDataStream s(payload);
    setUp(s);
    qint32 count = 0;
    s >> count;
    // streamCanHold requires at least count × kRecordMin bytes to remain. For example, a count of
    // 1000 needs 2000 bytes, so an impossible count is refused before anything is allocated.
    if (s.status() != QDataStream::Ok || count < 0 || !streamCanHold(s, count, kRecordMin))
        return 0;
    int registered = 0;
    for (qint32 i = 0; i < count; ++i) {
        ZelPulseTableData* table = nullptr;
        readPulseTable(s, table);
        // On a stream error, reading stops, but the tables registered so far stay registered.
        if (s.status() != QDataStream::Ok)
            break;
        if (!table)
            continue;
        // An id that is already registered keeps its existing table; the pasted copy is deleted.
        if (pulseTableIdMap.contains(table->id)) {
            delete table;
            continue;
        }
        table->setParentWidget(parentWidget);
        registerPulseTable(table);
        ++registered;
    }
    return registered;
}

void writePulseTableSection(QDataStream& s, const QVector<ZelPulseTableData*>& tables)
{
    const CurrentFormReadScope currentForm;
    s << qint32(tables.size());
    for (ZelPulseTableData* table : tables)
        writePulseTable(s, table);
}

bool readPulseTableSection(QDataStream& s, QVector<ZelPulseTableData*>* tables, qint32 maxCount)
{
    const CurrentFormReadScope currentForm;
    qint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok || count < 0 || count > maxCount
        || !streamCanHold(s, count, kRecordMin))
        return false;
    for (qint32 i = 0; i < count; ++i) {
        ZelPulseTableData* table = nullptr;
        readPulseTable(s, table);
        // delete on a null table does nothing. Tables read in earlier iterations stay in the
        // vector for the caller to delete.
        if (s.status() != QDataStream::Ok || !table) {
            delete table;
            return false;
        }
        tables->append(table);
    }
    return true;
}

int adoptPulseTables(QVector<ZelPulseTableData*>& tables, QWidget* parentWidget)
{
    int registered = 0;
    for (ZelPulseTableData* table : std::as_const(tables)) {
        if (pulseTableIdMap.contains(table->id)) {
            delete table;
            continue;
        }
        table->setParentWidget(parentWidget);
        registerPulseTable(table);
        ++registered;
    }
    // Every table has now been either handed to the registry or deleted, so the list no longer
    // owns anything.
    tables.clear();
    return registered;
}
