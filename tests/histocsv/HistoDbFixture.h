#ifndef HISTODBFIXTURE_H
#define HISTODBFIXTURE_H

// Test databases are made by the sqlite3 command-line tool, never by the code under test.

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
