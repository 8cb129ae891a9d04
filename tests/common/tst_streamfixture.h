#pragma once
// Shared set-up of the record stream tests: every stream is little-endian with stream
// version 12, as the project file, the download parts and the upload use it.

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

inline void prepareStream(QDataStream& s)
{
    s.setByteOrder(QDataStream::LittleEndian);
    s.setVersion(QDataStream::Qt_4_6); // stream version 12
}

// The bytes write(stream, record) produces on a fresh stream.
template <typename Record, typename Writer>
QByteArray writeRecord(const Record& r, Writer write)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    prepareStream(s);
    write(s, r);
    return bytes;
}

// Reads bytes with read(stream, record); gives the stream's status and, in atEnd, whether
// every byte was taken.
template <typename Record, typename Reader>
QDataStream::Status readRecord(const QByteArray& bytes, Record& r, Reader read,
                               bool* atEnd = nullptr)
{
    QDataStream s(bytes);
    prepareStream(s);
    read(s, r);
    if (atEnd)
        *atEnd = s.atEnd();
    return s.status();
}
