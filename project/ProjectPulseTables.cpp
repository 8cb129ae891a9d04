/*
 * Writes the motion-table section and reads it back: a count, then one record per table taken from
 * pulseTableIdMap. Reading collects the tables unregistered. The form taking a parent widget
 * registers them only after the whole section has read without error, and deletes them otherwise.
 */
#include "project/ProjectPulseTables.h"

#include "common/StreamChecks.h"
#include "motion/PulseTableReader.h"

#include <QDataStream>

namespace {
constexpr int kTableRecordMin = 2; // a type code
} // namespace

void writeProjectPulseTables(QDataStream& s)
{
    s << qint32(pulseTableIdMap.size());
    for (ZelPulseTableData* table : std::as_const(pulseTableIdMap))
        writePulseTable(s, table);
}

bool readProjectPulseTables(QDataStream& s, QVector<ZelPulseTableData*>& tables)
{
    qint32 count = 0;
    s >> count;
    if (s.status() != QDataStream::Ok)
        return false;
    // A negative count, or one larger than the bytes left could hold at two bytes a record, marks
    // the stream corrupt before anything is read.
    if (count < 0 || !streamCanHold(s, count, kTableRecordMin)) {
        s.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    for (qint32 i = 0; i < count; ++i) {
        ZelPulseTableData* table = nullptr;
        readPulseTable(s, table);
        if (s.status() != QDataStream::Ok)
            return false;
        // A record can leave the table null; it adds nothing, and reading goes on with the next
        // record.
        if (table)
            tables.append(table);
    }
    return true;
}

void registerProjectPulseTables(const QVector<ZelPulseTableData*>& tables, QWidget* parentWidget)
{
    for (ZelPulseTableData* table : tables) {
        table->setParentWidget(parentWidget);
        registerPulseTable(table);
    }
}

bool readProjectPulseTables(QDataStream& s, QWidget* parentWidget)
{
    QVector<ZelPulseTableData*> tables;
    if (!readProjectPulseTables(s, tables)) {
        qDeleteAll(tables);
        return false;
    }
    registerProjectPulseTables(tables, parentWidget);
    return true;
}
