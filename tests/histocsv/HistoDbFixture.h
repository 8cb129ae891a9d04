#ifndef HISTODBFIXTURE_H
#define HISTODBFIXTURE_H

// Test databases are made by the sqlite3 command-line tool, never by the code under test.

#include <sqlite3.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTest>

namespace HistoDb {

// Runs sql through "sqlite3 <db>"; returns the tool's standard output.
inline QByteArray run(const QString &db, const QByteArray &sql, const QStringList &options = {})
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), QStringList(options) << db);
    if (!p.waitForStarted())
        qFatal("sqlite3 command-line tool not found");
    p.write(sql);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (p.exitCode() != 0)
        qWarning("sqlite3: %s", p.readAllStandardError().constData());
    return p.readAllStandardOutput();
}

// The sqlite3 tool's CSV of a query, with the export's line ends (",\n").
inline QByteArray toolCsv(const QString &db, const QByteArray &query)
{
    return run(db, query, {QStringLiteral("-csv"), QStringLiteral("-header"), QStringLiteral("-newline"),
                           QStringLiteral(",\n")});
}

// Inserts n records into a table (logtime, then the values given as SQL of i). The times are
// written without a blank ("2020-01-01T00:00:01", inside every range used here), so that
// "sqlite3 -csv" quotes no value and its output is byte for byte what the export writes.
inline QByteArray plainRows(const QByteArray &table, int n, const QByteArray &values = "'m'||i")
{
    return "with recursive c(i) as (select 1 union all select i+1 from c where i<" + QByteArray::number(n)
           + ") insert into " + table + " select strftime('%Y-%m-%dT%H:%M:%S', '2020-01-01', '+'||i||' seconds'), "
           + values + " from c;";
}

// Runs sql on a connection of its own, as another program changing the database would, waiting
// up to 30 s for the export's read locks; SQLite's message when it fails.
inline QString change(const QString &db, const QByteArray &sql)
{
    sqlite3 *handle = nullptr;
    QString error;
    if (sqlite3_open_v2(db.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        error = QStringLiteral("open");
    sqlite3_busy_timeout(handle, 30000);
    char *message = nullptr;
    if (error.isEmpty() && sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK)
        error = QString::fromUtf8(message);
    sqlite3_free(message);
    sqlite3_close(handle);
    return error;
}

inline QByteArray readFile(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing " + name.toUtf8() + ">");
    return f.readAll();
}

// Writes a whole file; false when it cannot be written.
inline bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A file that starts like a database but is none: SQLite refuses it when it reads it.
inline QByteArray fakeDatabase(char filler)
{
    return QByteArray("SQLite format 3\0", 16) + QByteArray(100, filler);
}

// Converts bytes with glibc iconv, an independent check of our codecs.
inline QByteArray iconv(const QByteArray &bytes, const char *from, const char *to)
{
    QProcess p;
    p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QLatin1String(from),
                                      QStringLiteral("-t"), QLatin1String(to)});
    p.waitForStarted();
    p.write(bytes);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// Files of a folder, sorted, for "nothing else was written" checks.
inline QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                               QDir::Name);
}

} // namespace HistoDb

#endif
