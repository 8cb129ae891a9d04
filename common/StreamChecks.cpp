#include "common/StreamChecks.h"

#include <QIODevice>

qint64 streamBytesLeft(const QDataStream& s)
{
    const QIODevice* dev = s.device();
    return dev ? dev->bytesAvailable() : 0;
}

bool streamCanHold(QDataStream& s, qint64 count, qint64 minBytesEach)
{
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
