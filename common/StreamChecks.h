#pragma once
// Bounds for counts read from record streams. A count comes from a file or from the PLC and
// may be damaged: before a reader loops or allocates by it, it checks that the bytes left in
// the stream can hold that many records; an impossible count marks the stream corrupt, so the
// caller learns that the input was damaged and nothing is allocated from it.

#include <QDataStream>
#include <QString>

// Bytes the stream's device still holds; 0 without a device.
qint64 streamBytesLeft(const QDataStream& s);

// True when count records of at least minBytesEach bytes can still follow in the stream.
// A negative count, or one the remaining bytes cannot hold, marks the stream corrupt and
// gives false.
bool streamCanHold(QDataStream& s, qint64 count, qint64 minBytesEach);

// Marks the stream as holding damaged data (keeps an earlier failure status).
void markStreamCorrupt(QDataStream& s);

// in >> boundedText(s) reads a QString as QDataStream does, after checking that the bytes left
// hold as many as its stored length says. QDataStream itself allocates up to 2 MB for a length
// before it finds the stream short; a damaged length here ends the read (the stream reports
// that it read past its end, as QDataStream would) without allocating for it.
struct BoundedText
{
    QString& text;
};
inline BoundedText boundedText(QString& text) { return {text}; }
QDataStream& operator>>(QDataStream& in, BoundedText t);
