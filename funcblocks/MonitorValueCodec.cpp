/*
 * Turns PID and pulse-output monitor values between the link's high-byte-first value bytes and
 * text, and packs the block for the PID trend. Text is read back into value bytes with range
 * checks. An empty vector means the text was refused, so the caller has nothing to write.
 */
#include "funcblocks/MonitorValueCodec.h"

#include <QLocale>
#include <QtEndian>

#include <cmath>

#include "common/FloatBits.h"
#include "online/MonitorValues.h"

namespace {

// The first word of the value bytes; 0 when there are fewer than two.
quint16 leadingWord(const QVector<quint8> &bytes)
{
    // Bytes 0x12, 0x34 give 0x1234 (4660); any bytes after the second are ignored.
    return bytes.size() < 2 ? 0 : quint16(bytes.at(0) << 8 | bytes.at(1));
}

void appendLittleEndian(QByteArray &out, quint32 value)
{
    char bytes[4];
    // qToLittleEndian sets the byte order whatever the host's, so the trend block is little-endian
    // on every platform.
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

QString formatPidValue(const QVector<quint8> &bytes, bool asFloat)
{
    switch (bytes.size()) {
    case 1:
        return QString::number(bytes.at(0));
    case 2:
        return QString::number(double(leadingWord(bytes)), 'g', 6);
    case 4: {
        // Bytes 2-3 are the upper register: {0x00,0x01,0x00,0x02} gives 0x00020001, that is
        // 131073.
        const quint32 v = quint32(bytes.at(2)) << 24 | quint32(bytes.at(3)) << 16
                          | quint32(bytes.at(0)) << 8 | bytes.at(1);
        if (asFloat)
            return QString::number(double(floatFromBits(v)), 'g', 7);
        return QString::number(double(v), 'g', 6);
    }
    default:
        return QString();
    }
}

QVector<quint8> pidTextToValueBytes(const QString &text, int width)
{
    bool ok = false;
    const float value = QLocale::c().toFloat(text.trimmed(), &ok);
    if (!ok)
        return {};
    if (width == 4)
        return longValueBytes(floatToBits(value));
    // Truncation happens before the range test, so "-1.9" gives -1 and is stored as the word
    // 0xFFFF, while values up to 65535 keep their unsigned form.
    const double word = std::trunc(double(value));
    if (!std::isfinite(word) || word < -32768.0 || word > 65535.0)
        return {};
    return wordValueBytes(quint16(qint32(word)));
}

QVector<quint8> pulseTextToValueBytes(const QString &text, int width, bool unsignedRange)
{
    bool ok = false;
    const qint32 value = text.toInt(&ok, 10);
    if (!ok)
        return {};
    if (width == 2) {
        const qint32 low = unsignedRange ? 0 : -32768;
        const qint32 high = unsignedRange ? 65535 : 32767;
        if (value < low || value > high)
            return {};
        return wordValueBytes(quint16(value));
    }
    if (width == 4)
        return longValueBytes(quint32(value));
    return {quint8(value & 0xFF)};
}

QByteArray pidTrendBlock(const QVector<stGraphIOElemVar> &paramList)
{
    if (paramList.size() < 14)
        return {};
    QByteArray block;
    block.reserve(16);
    for (int entry : {10, 11, 13})
        appendLittleEndian(block, floatToBits(float(leadingWord(paramList.at(entry).vecValue))));
    appendLittleEndian(block, 0);
    return block;
}
