/*
 * Guards stream reads against damaged counts and string lengths by comparing them with the bytes
 * the device still holds, before anything is allocated.
 */
#include "common/StreamChecks.h"

#include <QIODevice>
#include <QtEndian>

#include <climits>

qint64 streamBytesLeft(const QDataStream& s)
{
    const QIODevice* dev = s.device();
    return dev ? dev->bytesAvailable() : 0;
}

bool streamCanHold(QDataStream& s, qint64 count, qint64 minBytesEach)
{
    // Dividing instead of computing count * minBytesEach avoids overflow: with count 3, 10 bytes
    // each and 25 left, 25 / 10 = 2 < 3, so the stream is marked corrupt.
    if (count < 0 || (minBytesEach > 0 && count > streamBytesLeft(s) / minBytesEach)) {
        markStreamCorrupt(s);
        return false;
    }
    return true;
}

void markStreamCorrupt(QDataStream& s)
{
    // setStatus() keeps the first failure, so a short stream stays reported as such.
    s.setStatus(QDataStream::ReadCorruptData);
}

QDataStream& operator>>(QDataStream& in, BoundedText t)
{
    QIODevice* dev = in.device();
    uchar head[4];
    // peek leaves the length word unread, so the normal string read below still sees it.
    if (dev && in.status() == QDataStream::Ok && dev->peek(reinterpret_cast<char*>(head), 4) == 4) {
        const quint32 bytes = in.byteOrder() == QDataStream::BigEndian ? qFromBigEndian<quint32>(head)
                                                                       : qFromLittleEndian<quint32>(head);
        const qint64 left = streamBytesLeft(in) - 4;
        // 0xFFFFFFFF is QDataStream's marker for a null string, which carries no bytes, so it is
        // passed through.
        if (bytes != 0xFFFFFFFFu && qint64(bytes) > left) {
            // Consumed as QDataStream consumes a short string: the rest of the stream.
            in.skipRawData(int(qMin<qint64>(left + 4, INT_MAX)));
            t.text.clear();
            in.setStatus(QDataStream::ReadPastEnd);
            return in;
        }
    }
    return in >> t.text;
}
