#pragma once
// Reading an exported file back in the comment export suites: its bytes, and its rows as
// Python's csv module reads them (csv_rows.py beside this file, run with Debian's python3).

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtDebug>

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The rows of a CSV file in that encoding; none when Python could not read it.
inline QList<QStringList> pythonRows(const QString &path, const QString &encoding)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/tests/tools/csv_rows.py"),
             path, encoding});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return {};
    }
    QList<QStringList> rows;
    for (const QJsonValue &row : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}
