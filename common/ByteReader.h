#pragma once
// Reads the little-endian record forms of a QDataStream of version 12 straight from bytes held
// in memory, without a device: the same values, the same status after a short or damaged
// record, at the cost of a bounds check and a load per field. The big sections of a project
// file (the program bodies) are read through it; the record readers that serve both it and a
// QDataStream are written once, as templates over the reader.
//
// The status works as QDataStream's does: the first failure is kept until the reader ends,
// and every value read after a failure is zero (an empty string).

#include <QDataStream>
#include <QPoint>
#include <QString>
#include <QtEndian>

#include "common/StreamChecks.h"

class ByteReader
{
public:
    // Reads bytes [from, size) of data; the bytes must outlive the reader.
    ByteReader(const char *data, qint64 size, qint64 from = 0)
        : m_begin(data), m_pos(data + qBound<qint64>(0, from, size)), m_end(data + size)
    {
    }

    QDataStream::Status status() const { return m_status; }
    // Keeps an earlier failure, as QDataStream::setStatus does.
    void setStatus(QDataStream::Status status)
    {
        if (m_status == QDataStream::Ok)
            m_status = status;
    }
    // Offset of the next byte from the start of the data.
    qint64 position() const { return m_pos - m_begin; }
    qint64 bytesLeft() const { return m_end - m_pos; }

    ByteReader &operator>>(qint8 &v) { return readInt(v); }
    ByteReader &operator>>(quint8 &v) { return readInt(v); }
    ByteReader &operator>>(qint16 &v) { return readInt(v); }
    ByteReader &operator>>(quint16 &v) { return readInt(v); }
    ByteReader &operator>>(qint32 &v) { return readInt(v); }
    ByteReader &operator>>(quint32 &v) { return readInt(v); }
    // Any non-zero byte is true.
    ByteReader &operator>>(bool &v)
    {
        quint8 byte = 0;
        readInt(byte);
        v = byte != 0;
        return *this;
    }
    // u32 byte count (0xFFFFFFFF: a null string, 0: an empty one), then UTF-16 units.
    ByteReader &operator>>(QString &text);
    // Strings read from memory are bounded by the bytes left already.
    ByteReader &operator>>(BoundedText t) { return *this >> t.text; }
    // Two i32: x, then y.
    ByteReader &operator>>(QPoint &point)
    {
        qint32 x = 0, y = 0;
        *this >> x >> y;
        point = QPoint(x, y);
        return *this;
    }

private:
    template <typename T>
    ByteReader &readInt(T &v)
    {
        if (m_status != QDataStream::Ok || m_end - m_pos < qint64(sizeof(T))) {
            v = 0;
            setStatus(QDataStream::ReadPastEnd);
            return *this;
        }
        v = qFromLittleEndian<T>(m_pos);
        m_pos += sizeof(T);
        return *this;
    }

    // Short texts read lately, by a hash of their bytes: records repeat their names and
    // operand texts, and an equal text read again shares the one read before.
    static constexpr int kSharedSlots = 64;
    static constexpr quint32 kSharedMaxBytes = 32;
    QString m_shared[kSharedSlots];

    const char *m_begin;
    const char *m_pos;
    const char *m_end;
    QDataStream::Status m_status = QDataStream::Ok;
};

// The count checks of StreamChecks.h on a reader.
inline qint64 streamBytesLeft(const ByteReader &in)
{
    return in.bytesLeft();
}

inline void markStreamCorrupt(ByteReader &in)
{
    in.setStatus(QDataStream::ReadCorruptData);
}

inline bool streamCanHold(ByteReader &in, qint64 count, qint64 minBytesEach)
{
    if (count < 0 || (minBytesEach > 0 && count > in.bytesLeft() / minBytesEach)) {
        markStreamCorrupt(in);
        return false;
    }
    return true;
}
