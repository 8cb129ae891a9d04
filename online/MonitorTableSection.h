#pragma once
// The monitor tables in the project stream (little-endian; the project sets version and byte
// order): i32 table count, then per table an i32 row count and the name, then per row the
// operand as text, i32 width and i32 display type. Value bytes are not stored.

#include <QDataStream>

#include "online/MonitorTables.h"

// Project files hold the section from this file version on.
inline constexpr int kMonitorSectionFirstVersion = 6;

QDataStream &writeMonitorTables(QDataStream &s, const QList<MonitorTable> &tables);

// Replaces `tables` by the tables of the stream. Every count is bounded by the bytes left: a
// damaged section marks the stream corrupt and stops, keeping the tables and rows read whole
// before. An empty name reads as the default name of the table's position (from 1); an operand
// text the address library refuses (or no library bound) leaves the default operand; the
// stored width replaces the parsed one. There is no limit on the number of tables.
QDataStream &readMonitorTables(QDataStream &s, QList<MonitorTable> &tables);

// The project writer's section: g_monitorTables (the monitor window, when open, has stored the
// rows it shows before).
void writeMonitorTableSection(QDataStream &s);

// The project reader's section: empties g_monitorTables, then, from file version 6 on, reads it.
void readMonitorTableSection(QDataStream &s, int fileVersion);
