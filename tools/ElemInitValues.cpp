/*
 * Converts between the D-register byte image and the texts of the initial-value table. The
 * geometry functions place rows of eight registers from an aligned first register, decide which
 * cells are editable, and decide how far the image must grow. A cell's text comes from reading 2
 * or 4 little-endian bytes at an offset and formatting them by type and radix. A typed text goes
 * through the shared entry checks, then a float or integer parser, and comes back as an
 * ElemInitEntry whose bytes the caller stores with writeElemInitBytes. Reads past the image end
 * yield zeros instead of failing.
 */
#include "tools/ElemInitValues.h"

#include <QtMath>

#include <cstring>

#include "common/FloatBits.h"
#include "tools/ElemInitData.h"

namespace {

constexpr double kFloatLimit = 4294967296.0; // floats above it are refused

// The checks of every cell edit: an empty text is ignored; a text with more than 16 characters
// before its first full stop (or in all, without one) is refused. True when the entry goes on,
// refused until its own checks accept it.
bool startEntry(const QString& text, ElemInitEntry* e)
{
    // Each result is set before its return, so an empty text ends Ignored, while every later
    // failure in the callers returns e unchanged and so ends Refused.
    e->result = ElemInitEntry::Ignored;
    if (text.isEmpty())
        return false;
    e->result = ElemInitEntry::Refused;
    const int point = text.indexOf(QLatin1Char('.'));
    // Example: "12345678901234567.5" has 17 characters before the point and is refused, while
    // "1.00000000000000000001" passes with only 1 before it.
    return (point < 0 ? text.size() : point) <= kElemInitStringBytes;
}

// Lowest byte first: 0x12345678 with 4 bytes gives 78 56 34 12, and with 2 bytes only 78 56 are
// kept.
QByteArray littleEndian(quint32 value, int bytes)
{
    QByteArray out(bytes, '\0');
    for (int i = 0; i < bytes; ++i)
        out[i] = char((value >> (8 * i)) & 0xFF);
    return out;
}

QString floatText(float value, int type)
{
    // Seven digits follow the point in both notations: 1.5 gives "1.5000000" in fixed and
    // "1.5000000e+00" in scientific.
    return QString::number(double(value), type == ElemInitFixed ? 'f' : 'e', 7);
}

// An integer of the type: decimal within the type's signed or unsigned range, or hexadecimal
// within its bit pattern.
bool readInteger(const QString& text, int type, bool hex, quint32* pattern)
{
    const int bytes = elemInitCellBytes(type);
    bool ok = false;
    if (hex) {
        // A leading minus is refused here, even after spaces, and is not left to the unsigned
        // conversion.
        if (text.trimmed().startsWith(QLatin1Char('-')))
            return false;
        const qulonglong v = text.toULongLong(&ok, 16);
        // Hex limits are the bit pattern, not the signed range: for a 16-bit type "ffff" passes
        // and "10000" is refused.
        if (!ok || v > (bytes == 2 ? 0xFFFFull : 0xFFFFFFFFull))
            return false;
        *pattern = quint32(v);
        return true;
    }
    const qlonglong v = text.toLongLong(&ok, 10);
    if (!ok)
        return false;
    qlonglong low = 0, high = 0;
    switch (type) {
    case ElemInitInt16: low = -32768; high = 32767; break;
    case ElemInitInt32: low = -2147483648LL; high = 2147483647LL; break;
    case ElemInitUInt16: low = 0; high = 65535; break;
    // UInt32 and any other type code land here; Fixed and Float never arrive, because
    // enterElemInitValue handles them first.
    default: low = 0; high = 4294967295LL; break;
    }
    if (v < low || v > high)
        return false;
    *pattern = quint32(quint64(v) & (bytes == 2 ? 0xFFFFull : 0xFFFFFFFFull));
    return true;
}

} // namespace

int elemInitCellBytes(int type)
{
    // Only type codes 0 and 4 are 16-bit; every other code, unknown ones included, counts as 4
    // bytes.
    return type == ElemInitInt16 || type == ElemInitUInt16 ? 2 : 4;
}

bool ElemInitGeometry::isEditable(int row, int k, bool wide) const
{
    if (cellRegister(row, k) < start)
        return false;
    // Example with S = 5 and N = 10, so B0 = 1 and C = 14: row 0 offset 3 is register 4, before S,
    // so it is grey; row 1 offset 5 is register 14, and 8 + 5 + 1 = 14 <= 14 keeps it white.
    if (wide)
        return (kElemInitRowRegisters / 2) * row + k / 2 + 1 <= (cellCount + 1) / 2;
    return kElemInitRowRegisters * row + k + 1 <= cellCount;
}

int ElemInitGeometry::imageBytes() const
{
    // Rows are counted from D0, not from B0, so the image also covers every register below the
    // window at 2 bytes each: S = 5 and N = 10 give 2 rows and 32 bytes.
    const int rows = (start + count + kElemInitRowRegisters - 1) / kElemInitRowRegisters;
    return rows * kElemInitStringBytes;
}

ElemInitGeometry elemInitGeometry(int start, int count)
{
    ElemInitGeometry g;
    g.start = start;
    g.count = count;
    // An odd start shifts every row by one register, so that the 32-bit pairs begin on S itself.
    g.parity = start % 2;
    g.firstRegister = kElemInitRowRegisters * (start / kElemInitRowRegisters) + g.parity;
    // Cells run from B0, so S's offset within its row is added and the parity shift removed: S = 5
    // and N = 10 give 10 + 5 - 1 = 14. Without the N = 0 case, S = 5 would still give 4 cells.
    g.cellCount = count == 0 ? 0 : count + start % kElemInitRowRegisters - g.parity;
    return g;
}

ElemInitWindow parseElemInitWindow(const QString& startText, const QString& lengthText)
{
    ElemInitWindow w;
    const QString start = startText.toUpper();
    if (!start.isEmpty()) {
        if (!start.startsWith(QLatin1Char('D'))) {
            w.status = ElemInitWindowStatus::NotD;
            return w;
        }
        bool ok = false;
        // "D" alone or "D1x" fails this conversion; a signed number such as "D-5" converts and is
        // left to the range check.
        w.start = start.mid(1).toInt(&ok, 10);
        if (!ok) {
            w.status = ElemInitWindowStatus::NotANumber;
            return w;
        }
    }
    w.count = lengthText.toInt(nullptr, 10); // 0 when it is no number
    if (!ElemInitData::isValidWindow(w.start, w.count))
        w.status = ElemInitWindowStatus::OutOfRange;
    return w;
}

quint32 readElemInitNumber(const QByteArray& image, int offset, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i) {
        const int at = offset + i;
        // Bytes before offset 0 or past the image end add nothing, so a short image reads as if
        // padded with zeros.
        if (at >= 0 && at < image.size())
            value |= quint32(quint8(image.at(at))) << (8 * i);
    }
    return value;
}

void writeElemInitBytes(QByteArray& image, int offset, const QByteArray& bytes)
{
    if (offset < 0)
        return;
    const int end = offset + int(bytes.size());
    // Example: a 10-byte image written at offset 8 with 4 bytes first grows by 2 zero bytes to 12.
    if (image.size() < end)
        image.append(QByteArray(end - int(image.size()), '\0'));
    std::memcpy(image.data() + offset, bytes.constData(), size_t(bytes.size()));
}

QString elemInitValueText(const QByteArray& image, int offset, int type, bool hex)
{
    const int bytes = elemInitCellBytes(type);
    const quint32 v = readElemInitNumber(image, offset, bytes);
    switch (type) {
    case ElemInitFixed:
    case ElemInitFloat:
        return floatText(floatFromBits(v), type);
    default:
        break;
    }
    // Hex shows the raw pattern in lower case, with no padding and no sign: -1 stored as Int16
    // reads "ffff".
    if (hex)
        return QString::number(v, 16);
    switch (type) {
    // The 16-bit pattern is reinterpreted as signed, so 0xFFFF reads -1.
    case ElemInitInt16: return QString::number(qint16(quint16(v)));
    case ElemInitInt32: return QString::number(qint32(v));
    default: return QString::number(v);
    }
}

QString elemInitStringText(const QByteArray& image, int offset)
{
    QString text;
    for (int i = offset; i < offset + kElemInitStringBytes && i < image.size(); ++i) {
        if (i >= 0)
            text += QChar(quint8(image.at(i)));
    }
    return text;
}

ElemInitEntry enterElemInitValue(const QString& text, int type, bool hex)
{
    ElemInitEntry e;
    if (!startEntry(text, &e))
        return e;
    if (type == ElemInitFixed || type == ElemInitFloat) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        if (!ok || qIsNaN(d))
            return e;
        // A float this large leaves the entry Refused with no bytes, yet the cell is still
        // rewritten to zero in the type's notation.
        if (d > kFloatLimit) {
            e.cellText = floatText(0.0f, type);
            return e;
        }
        // The conversion rounds to single precision, and the rewritten cell shows that rounded
        // value rather than the typed text.
        const float v = float(d);
        if (qIsInf(v)) // below the smallest single-precision number
            return e;
        e.result = ElemInitEntry::Accepted;
        e.bytes = littleEndian(floatToBits(v), 4);
        e.cellText = floatText(v, type);
        return e;
    }
    quint32 pattern = 0;
    if (!readInteger(text, type, hex, &pattern))
        return e;
    e.result = ElemInitEntry::Accepted;
    // Integer entries leave cellText null, so the cell keeps the text as typed.
    e.bytes = littleEndian(pattern, elemInitCellBytes(type));
    return e;
}

ElemInitEntry enterElemInitString(const QString& text)
{
    ElemInitEntry e;
    if (!startEntry(text, &e))
        return e;
    e.result = ElemInitEntry::Accepted;
    // The 16 bytes start zeroed, so "AB" yields 'A', 'B' and 14 zero bytes.
    e.bytes = QByteArray(kElemInitStringBytes, '\0');
    // Only the first 16 characters are stored, so a text with a full stop early on can pass
    // startEntry and still be cut here.
    for (int i = 0; i < kElemInitStringBytes && i < text.size(); ++i) {
        const ushort code = text.at(i).unicode();
        e.bytes[i] = char(code <= 255 ? code : 0);
    }
    return e;
}
