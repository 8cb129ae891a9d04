#pragma once
// A read-only buffer that remembers the largest read a reader asked of it. A reader that trusts
// a damaged length asks for (and allocates) far more than the buffer holds.

#include <QBuffer>

class ReadRecordingBuffer : public QBuffer
{
public:
    explicit ReadRecordingBuffer(const QByteArray &bytes)
        : m_bytes(bytes)
    {
        setBuffer(&m_bytes);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered); // every read reaches readData
    }

    qint64 largestRead() const { return m_largest; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        m_largest = qMax(m_largest, maxSize);
        return QBuffer::readData(data, maxSize);
    }

private:
    QByteArray m_bytes;
    qint64 m_largest = 0;
};
