#include "CsvText.h"

#include "NumberText.h"

#include <sqlite3.h>

#include <QHashFunctions>
#include <QTextCodec>

#include <cstring>

namespace CsvText {

size_t linesHash(const char *lines, qsizetype size)
{
    // A seed of its own rather than the process's random one (and a seed at all: with one,
    // qHashBits takes the processor's AES instructions where it has them).
    const size_t seed = size_t(0x9e3779b97f4a7c15ull);
    return qHashBits(lines, size_t(size), seed);
}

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
    unsigned char table[256] = {};
    QuoteBytes()
    {
        for (unsigned char b : {',', '"', '\r', '\n'})
            table[b] = 1;
    }
};
const QuoteBytes kQuote;

// Whether any byte of a word equals the byte b; repeated holds b in each of its eight bytes.
inline bool holdsByte(quint64 word, quint64 repeated)
{
    const quint64 x = word ^ repeated;
    return ((x - 0x0101010101010101ULL) & ~x & 0x8080808080808080ULL) != 0;
}

// Writes a text or blob value; sets *plain to false when it holds bytes that are not
// well-formed UTF-8.
char *writeField(char *out, const char *value, int length, bool *plain)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(value);
    bool quote = false;
    quint64 high = 0;
    int i = 0;
    // Eight bytes at a time.
    for (; i + 8 <= length && !quote; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        high |= word;
        quote = holdsByte(word, 0x2c2c2c2c2c2c2c2cULL) || holdsByte(word, 0x2222222222222222ULL)
                || holdsByte(word, 0x0d0d0d0d0d0d0d0dULL) || holdsByte(word, 0x0a0a0a0a0a0a0a0aULL);
    }
    for (; i < length; ++i) {
        quote |= kQuote.table[bytes[i]] != 0;
        high |= bytes[i];
    }
    if ((high & 0x8080808080808080ULL) && !isPlainUtf8(value, size_t(length)))
        *plain = false;
    if (!quote) {
        std::memcpy(out, value, size_t(length));
        return out + length;
    }
    *out++ = '"';
    for (int j = 0; j < length; ++j) {
        if (value[j] == '"')
            *out++ = '"';
        *out++ = value[j];
    }
    *out++ = '"';
    return out;
}

} // namespace

bool appendLine(QByteArray *utf8, const KelVoidSQL::Field *fields, int count)
{
    // Room for the longest form of each field and its comma, and the line end.
    size_t room = 1;
    for (int c = 0; c < count; ++c) {
        const KelVoidSQL::Field &f = fields[c];
        const bool bytes = f.type == SQLITE_TEXT || f.type == SQLITE_BLOB;
        room += (bytes ? 2 * size_t(f.length) + 2 : size_t(NumberText::MaxLength)) + 1;
    }
    const qsizetype start = utf8->size();
    utf8->resize(start + qsizetype(room));  // (the room is not filled)
    char *out = utf8->data() + start;
    bool plain = true;
    for (int c = 0; c < count; ++c) {
        const KelVoidSQL::Field &f = fields[c];
        switch (f.type) {
        case SQLITE_INTEGER:
            out = NumberText::writeInteger(out, f.integer);
            break;
        case SQLITE_FLOAT:
            out = NumberText::writeReal(out, f.real);
            break;
        case SQLITE_NULL:
            break;
        default:
            if (f.bytes)
                out = writeField(out, f.bytes, f.length, &plain);
            break;
        }
        *out++ = ',';
    }
    *out++ = '\n';
    utf8->resize(out - utf8->data());
    return plain;
}

bool isPlainUtf8(const char *bytes, size_t length)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    const unsigned char *end = p + length;
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned int lowest;  // of the second byte
        unsigned int highest;
        if (b >= 0xc2 && b <= 0xdf) {
            more = 1, lowest = 0x80, highest = 0xbf;
        } else if (b >= 0xe0 && b <= 0xef) {
            more = 2;
            lowest = b == 0xe0 ? 0xa0 : 0x80;   // no overlong forms
            highest = b == 0xed ? 0x9f : 0xbf;  // no surrogates
        } else if (b >= 0xf0 && b <= 0xf4) {
            more = 3;
            lowest = b == 0xf0 ? 0x90 : 0x80;
            highest = b == 0xf4 ? 0x8f : 0xbf;  // nothing above U+10FFFF
        } else {
            return false;
        }
        if (end - p <= more || p[1] < lowest || p[1] > highest)
            return false;
        for (int i = 2; i <= more; ++i) {
            if ((p[i] & 0xc0) != 0x80)
                return false;
        }
        p += more + 1;
    }
    return true;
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
