/*
 * Builds and parses the one-block .tvc file. encode lets QDataStream write the magic and the two
 * strings; decode reads the same layout by hand with readString, checking each length against the
 * bytes left, and accepts the name only when isFileNameComponent passes.
 */
#include "project/TvcFile.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

namespace TvcFile {

namespace {

QDataStream &setFormat(QDataStream &stream)
{
    // Qt_4_6 is stream version 12. With little-endian order each QString goes out as a 32-bit byte
    // count followed by UTF-16 units, which is the layout readString expects.
    stream.setVersion(QDataStream::Qt_4_6);
    stream.setByteOrder(QDataStream::LittleEndian);
    return stream;
}

// One QString at pos; false when the bytes cannot be one. No bytes left reads as empty.
bool readString(const QByteArray &bytes, qsizetype &pos, QString *out)
{
    out->clear();
    const qsizetype left = bytes.size() - pos;
    if (left == 0)
        return true;
    if (left < 4)
        return false;
    const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + pos);
    pos += 4;
    // This is the null-string marker: it reads as empty, with no units to skip.
    if (length == 0xFFFFFFFFu)
        return true;
    // A byte count of 6 is three UTF-16 units; a count of 5 cannot be whole units and is refused.
    if (length % 2 != 0 || length > quint64(bytes.size() - pos))
        return false;
    const auto *units = bytes.constData() + pos;
    QString text(qsizetype(length / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(qFromLittleEndian<quint16>(units + 2 * i));
    pos += length;
    *out = text;
    return true;
}

} // namespace

QByteArray encode(const QString &name, const QString &source)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    setFormat(stream) << kMagic << name << source;
    return bytes;
}

bool decode(const QByteArray &bytes, Block *block)
{
    if (bytes.size() < 4 || qFromLittleEndian<qint32>(bytes.constData()) != kMagic)
        return false;
    qsizetype pos = 4;
    Block read;
    if (!readString(bytes, pos, &read.name) || !readString(bytes, pos, &read.source))
        return false;
    if (!TvcFile::isFileNameComponent(read.name))
        return false;
    *block = read;
    return true;
}

bool isFileNameComponent(const QString &name)
{
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() == 0)
            return false;
    }
    return true;
}

} // namespace TvcFile
