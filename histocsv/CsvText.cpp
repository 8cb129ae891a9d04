#include "CsvText.h"

#include "NumberText.h"

#include <sqlite3.h>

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

namespace {

// The bytes that make a field quoted: , " CR LF (UTF-8 continuation bytes never equal them).
struct QuoteBytes {
    bool table[256] = {};
    QuoteBytes()
    {
        for (unsigned char b : {',', '"', '\r', '\n'})
            table[b] = true;
    }
};
const QuoteBytes kQuote;

void appendField(std::string *utf8, const char *value, int length)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(value);
    int i = 0;
    while (i < length && !kQuote.table[bytes[i]])
        ++i;
    if (i == length) {
        utf8->append(value, size_t(length));
        return;
    }
    utf8->push_back('"');
    for (int j = 0; j < length; ++j) {
        if (value[j] == '"')
            utf8->push_back('"');
        utf8->push_back(value[j]);
    }
    utf8->push_back('"');
}

} // namespace

void appendLine(std::string *utf8, const KelVoidSQL::Field *fields, int count)
{
    for (int c = 0; c < count; ++c) {
        const KelVoidSQL::Field &f = fields[c];
        switch (f.type) {
        case SQLITE_INTEGER:
            NumberText::appendInteger(utf8, f.integer);
            break;
        case SQLITE_FLOAT:
            NumberText::appendReal(utf8, f.real);
            break;
        case SQLITE_NULL:
            break;
        default:
            if (f.bytes)
                appendField(utf8, f.bytes, f.length);
            break;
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
