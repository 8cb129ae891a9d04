/*
 * Stores and restores the monitor tables in the project stream. On reading, each row's operand is
 * rebuilt by parsing its stored text through the address library. The byte constants are the
 * smallest size of each record, so streamCanHold can refuse a count that the remaining bytes could
 * not hold before any loop runs.
 */
#include "online/MonitorTableSection.h"

#include "common/AddrCheckBinder.h"
#include "common/StreamChecks.h"
#include "ladder/OperandText.h"

namespace {

// Minimum sizes: a row takes at least 12 bytes (an empty text plus two i32), so a row count of
// 1000 needs at least 12000 bytes left.
constexpr qint64 kSectionStringBytes = 4;                        // a string's length word
constexpr qint64 kSectionTableBytes = 4 + kSectionStringBytes;   // row count, name
constexpr qint64 kSectionRowBytes = kSectionStringBytes + 4 + 4; // text, width, display type

// The operand a stored text names; the default operand when the library refuses it.
stGraphIOElemVar parsedOperand(const QString &text)
{
    stGraphIOElemVar op;
    if (g_pStrToAddr) {
        stGraphIOElemVar parsed;
        QString work = text;
        // The parser gets a copy of the text; on failure op stays default-constructed.
        if (g_pStrToAddr(&parsed, &work, false))
            op = parsed;
    }
    return op;
}

} // namespace

QDataStream &writeMonitorTables(QDataStream &s, const QList<MonitorTable> &tables)
{
    s << qint32(tables.size());
    for (const MonitorTable &table : tables) {
        s << qint32(table.rows.size()) << table.name;
        for (const MonitorVariable &row : table.rows)
            s << operandText(row.var) << qint32(row.var.nWidth) << qint32(row.displayType);
    }
    return s;
}

QDataStream &readMonitorTables(QDataStream &s, QList<MonitorTable> &tables)
{
    tables.clear();
    qint32 tableCount = 0;
    s >> tableCount;
    // A stream already failed, or a table count too large for the bytes left, leaves tables empty.
    if (s.status() != QDataStream::Ok || !streamCanHold(s, tableCount, kSectionTableBytes))
        return s;
    for (qint32 t = 0; t < tableCount; ++t) {
        qint32 rowCount = 0;
        QString name;
        s >> rowCount >> boundedText(name);
        if (s.status() != QDataStream::Ok)
            return s;
        MonitorTable table;
        // The default name follows the table's position: a third table with an empty name reads as
        // monitorTableName(3).
        table.name = name.isEmpty() ? monitorTableName(t + 1) : name;
        // The table is appended before its rows are read, so a failure inside its rows keeps it
        // with the rows read so far.
        tables.append(table);
        if (!streamCanHold(s, rowCount, kSectionRowBytes))
            return s;
        QList<MonitorVariable> &rows = tables.last().rows;
        for (qint32 r = 0; r < rowCount; ++r) {
            QString text;
            qint32 width = 0, displayType = 0;
            s >> boundedText(text) >> width >> displayType;
            if (s.status() != QDataStream::Ok)
                return s;
            MonitorVariable row;
            row.var = parsedOperand(text);
            row.var.nWidth = quint32(width);
            row.displayType = displayType;
            rows.append(row);
        }
    }
    return s;
}

void writeMonitorTableSection(QDataStream &s)
{
    writeMonitorTables(s, g_monitorTables);
}

void readMonitorTableSection(QDataStream &s, int fileVersion)
{
    clearMonitorTables();
    // Files older than the section's first version leave the tables empty.
    if (fileVersion >= kMonitorSectionFirstVersion)
        readMonitorTables(s, g_monitorTables);
}
