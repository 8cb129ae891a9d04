#pragma once
// The project's monitor tables: named lists of operands the element monitor shows, kept in
// the project and saved with it.

#include <QList>
#include <QString>

#include <functional>

#include "common/GraphIOElemVar.h"

// One operand of a table and how its value is shown (display type, see MonitorValues.h).
struct MonitorVariable
{
    stGraphIOElemVar var;
    qint32 displayType = 0;
};

// One named table, rows in display order.
struct MonitorTable
{
    QList<MonitorVariable> rows;
    QString name;
};

// The monitor window keeps at most this many tables (a project file may hold more) ...
inline constexpr int kMaxMonitorTables = 13;
// ... and at most this many rows in a table, so that the refresh stays fast.
inline constexpr int kMaxMonitorRows = 64;

// All tables of the project, in the order of the monitor window's table list. Emptied when a
// project is created or read, filled by the project reader, changed by the monitor window.
extern QList<MonitorTable> g_monitorTables;

// Replaces g_monitorTables by an empty list.
void clearMonitorTables();

// The default name of table number n ("监视变量表_n").
QString monitorTableName(int number);

// Name of a new table: the default name with the smallest number from 1 to 99 that no table
// bears (names compared whole); empty when all 99 are taken.
QString nextMonitorTableName(const QList<MonitorTable> &tables);

// Marks the project modified, as every change of a table or of a row's display type does.
// The main window installs its setProjectSaved(false) here; without a handler it does nothing.
void setMonitorModifiedHandler(std::function<void()> handler);
void markMonitorProjectModified();
