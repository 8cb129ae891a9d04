/*
 * Decodes a QDataStream string, a u32 byte count and then little-endian UTF-16 units, settling the
 * null, empty, odd and too-long cases before any copy. Texts up to 32 bytes pass through a 64-slot
 * cache, so an equal text read again shares the earlier QString.
 */
#include "common/ByteReader.h"

#include <QSysInfo>

#include <cstring>

ByteReader &ByteReader::operator>>(QString &text)
{
    quint32 bytes = 0;
    *this >> bytes;
    if (m_status != QDataStream::Ok) {
        text.clear();
        return *this;
    }
    if (bytes == 0xFFFFFFFFu) {
        text = QString();
        return *this;
    }
    if (bytes == 0) {
        text = QString(QLatin1String(""));
        return *this;
    }
    // An odd count cannot be whole UTF-16 units.
    if (bytes & 1u) {
        text.clear();
        setStatus(QDataStream::ReadCorruptData);
        return *this;
    }
    if (qint64(bytes) > bytesLeft()) {
        text.clear();
        setStatus(QDataStream::ReadPastEnd);
        m_pos = m_end;
        return *this;
    }
    const qsizetype units = qsizetype(bytes / 2);
    QString *shared = nullptr;
    // Only on little-endian hosts do the raw stream bytes equal the QString's units in memory,
    // which the memcmp needs.
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian && bytes <= kSharedMaxBytes) {
        // FNV-1a over the bytes picks the slot; the bytes themselves decide.
        quint32 hash = 2166136261u;
        for (quint32 i = 0; i < bytes; ++i)
            hash = (hash ^ quint8(m_pos[i])) * 16777619u;
        shared = &m_shared[hash % kSharedSlots];
        // A different text hashed to the same slot fails this test and is decoded and stored over
        // it.
        if (shared->size() == units && std::memcmp(shared->constData(), m_pos, bytes) == 0) {
            text = *shared;
            m_pos += bytes;
            return *this;
        }
    }
    text.resize(units);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    qFromLittleEndian<char16_t>(m_pos, units, out);
    m_pos += bytes;
    if (shared)
        *shared = text;
    return *this;
}
