/*
 * Holds the project's monitor table list, the default table names, and a replaceable callback that
 * marks the project modified. The callback is kept in a function-local static, which exists from
 * its first use on.
 */
#include "online/MonitorTables.h"

#include <QCoreApplication>

#include <algorithm>

QList<MonitorTable> g_monitorTables;

namespace {

std::function<void()> &tablesModifiedHandler()
{
    static std::function<void()> handler;
    return handler;
}

} // namespace

void clearMonitorTables()
{
    g_monitorTables = QList<MonitorTable>();
}

QString monitorTableName(int number)
{
    return QCoreApplication::translate("QelementMoniter", "监视变量表_%1").arg(number);
}

QString nextMonitorTableName(const QList<MonitorTable> &tables)
{
    // The lowest free number wins: with tables named _1 and _3 the result is _2.
    for (int n = 1; n <= 99; ++n) {
        const QString name = monitorTableName(n);
        const bool taken = std::any_of(tables.cbegin(), tables.cend(),
                                       [&](const MonitorTable &t) { return t.name == name; });
        if (!taken)
            return name;
    }
    return QString();
}

void setMonitorModifiedHandler(std::function<void()> handler)
{
    tablesModifiedHandler() = std::move(handler);
}

void markMonitorProjectModified()
{
    // Without an installed handler the call does nothing.
    if (tablesModifiedHandler())
        tablesModifiedHandler()();
}
