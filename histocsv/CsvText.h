#ifndef CSVTEXT_H
#define CSVTEXT_H

#include "KelVoidSQL.h"

#include <QString>
#include <QStringList>

#include <memory>

class QTextCodec;
class QTextEncoder;

// The text of the CSV files written from a history database: file names, header and
// record lines. Every field, the last included, is followed by ","; every line ends in "\n".
namespace CsvText {

// History-data headers cut "name__suffix" to "name" (names longer than 3 characters only).
QString headerName(const QString &column, bool cutAtDoubleUnderscore);

// A value as it stands, or quoted with doubled quotes when it holds , " CR or LF.
QString field(const QString &value);

void appendLine(QString *text, const QStringList &values);
// The same line built from a record's values into UTF-8 bytes: texts and blobs as stored,
// numbers as SQLite writes them as texts, NULL as an empty field. False when a text holds
// bytes that are not well-formed UTF-8 (they are appended as they are).
bool appendLine(QByteArray *utf8, const KelVoidSQL::Field *fields, int count);

// A 64-bit hash of lines as appendLine builds them, the same in every thread of one run; lines
// that differ get the same hash only by a chance of about 2^-64.
size_t linesHash(const char *lines, qsizetype size);

// Whether bytes are well-formed UTF-8, which decoding and encoding again leave as they are.
bool isPlainUtf8(const char *bytes, size_t length);
void appendHeader(QString *text, const QStringList &columns, bool cutAtDoubleUnderscore);

// The table-name part of a file name: separators, "..", NUL and control characters become
// "_", so any table name stays one file name inside the database's folder.
QString safeNamePart(const QString &table);

QString alarmFileName(const QString &dbPath);                        // <db>_csv.csv
QString tableFileName(const QString &dbPath, const QString &table);  // <db>_<table>.csv

} // namespace CsvText

// Encodes text for a CSV file in the encoding chosen on the form, without a byte-order mark:
// "GBK", "UTF8" (UTF-8) or "UNICODE" (UTF-16 little-endian).
class CsvEncoder
{
public:
    explicit CsvEncoder(const QString &codecName);
    ~CsvEncoder();
    QByteArray encode(const QString &text);
    static QTextCodec *codecFor(const QString &codecName);

private:
    std::unique_ptr<QTextEncoder> encoder;
};

#endif
