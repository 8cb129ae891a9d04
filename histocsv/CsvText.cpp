#include "CsvText.h"

#include <QTextCodec>

namespace CsvText {

QString headerName(const QString &column, bool cutAtDoubleUnderscore)
{
    const QLatin1String marker("__");
    if (cutAtDoubleUnderscore && column.size() > 3 && column.contains(marker))
        return column.left(column.indexOf(marker));
    return column;
}

QString field(const QString &value)
{
    for (const QChar c : value) {
        if (c == QLatin1Char(',') || c == QLatin1Char('"') || c == QLatin1Char('\r')
            || c == QLatin1Char('\n')) {
            QString quoted = value;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return value;
}

void appendLine(QString *text, const QStringList &values)
{
    for (const QString &value : values) {
        text->append(field(value));
        text->append(QLatin1Char(','));
    }
    text->append(QLatin1Char('\n'));
}

void appendLine(std::string *utf8, const char *const *values, const int *lengths, int count)
{
    for (int c = 0; c < count; ++c) {
        const char *value = values[c];
        const int length = value ? lengths[c] : 0;
        bool quote = false;
        for (int i = 0; i < length && !quote; ++i) {
            const char b = value[i];
            quote = b == ',' || b == '"' || b == '\r' || b == '\n';
        }
        // (UTF-8 continuation bytes never equal these ASCII codes.)
        if (!quote) {
            utf8->append(value, length);
        } else {
            utf8->push_back('"');
            for (int i = 0; i < length; ++i) {
                if (value[i] == '"')
                    utf8->push_back('"');
                utf8->push_back(value[i]);
            }
            utf8->push_back('"');
        }
        utf8->push_back(',');
    }
    utf8->push_back('\n');
}

void appendHeader(QString *text, const QStringList &columns, bool cutAtDoubleUnderscore)
{
    QStringList names;
    names.reserve(columns.size());
    for (const QString &column : columns)
        names.append(headerName(column, cutAtDoubleUnderscore));
    appendLine(text, names);
}

QString safeNamePart(const QString &table)
{
    QString part = table;
    for (QChar &c : part) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20
            || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    part.replace(QLatin1String(".."), QLatin1String("__"));
    return part;
}

QString alarmFileName(const QString &dbPath)
{
    return dbPath + QLatin1String("_csv.csv");
}

QString tableFileName(const QString &dbPath, const QString &table)
{
    return dbPath + QLatin1Char('_') + safeNamePart(table) + QLatin1String(".csv");
}

} // namespace CsvText

QTextCodec *CsvEncoder::codecFor(const QString &codecName)
{
    QByteArray name = codecName.toLatin1();
    if (name == "UTF8")
        name = "UTF-8";
    else if (name == "UNICODE")
        name = "UTF-16LE";  // what Windows calls "Unicode"
    QTextCodec *codec = QTextCodec::codecForName(name);
    return codec ? codec : QTextCodec::codecForLocale();
}

CsvEncoder::CsvEncoder(const QString &codecName)
    : encoder(codecFor(codecName)->makeEncoder(QTextCodec::IgnoreHeader))
{
}

CsvEncoder::~CsvEncoder() = default;

QByteArray CsvEncoder::encode(const QString &text)
{
    return encoder->fromUnicode(text);
}
