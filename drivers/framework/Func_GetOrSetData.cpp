/*
 * Copies values between the driver's register mirror and host byte arrays, and keeps the driver's
 * per-station chunk store. Each accessor gets a MirrorBytes or MirrorWords view (pointer plus
 * element count) and checks every index against it with inside. Host arrays are filled through
 * putHostByte, which zero-pads as it grows them. Reply stores take the bytes after
 * replyHeaderLength and place them at the request's var.address. The PlcDriver members route host
 * reads and writes through the readLocal and writeLocal hooks under mirrorMutex, and find or
 * create chunks through ExtendFindSameVar, whose hash index points into extendList.
 */
#include "Func_GetOrSetData.h"

namespace {

bool inside(qint64 index, int size)
{
    // A size of 0 or less puts every index outside.
    return index >= 0 && index < size;
}

unsigned char inByte(const QByteArray& in, int i)
{
    return static_cast<unsigned char>(in.at(i));
}

void putByte(MirrorBytes area, qint64 index, unsigned char v)
{
    if (inside(index, area.size))
        area.data[index] = v;
}

// Copies a byte of the area to the host array when both ends exist.
void copyOut(QByteArray* out, qint64 outIndex, MirrorBytes area, qint64 index)
{
    if (inside(index, area.size))
        putHostByte(out, outIndex, area.data[index]);
}

} // namespace

void putHostByte(QByteArray* out, qint64 i, unsigned char v)
{
    // The upper cap keeps int(i) + 1 inside the int range when the array is grown.
    if (i < 0 || i > 0x7FFFFFF)
        return;
    // Padding is zero bytes up to i. For example, size 3 and i 5 appends 3 zeros (size 6), then
    // byte 5 is set. Bytes past i are kept.
    if (out->size() <= i)
        out->append(QByteArray(int(i) + 1 - out->size(), '\0'));
    (*out)[int(i)] = char(v);
}

void GetBit_unsigned_char(QByteArray* out, MirrorBytes area, int a, int n)
{
    for (int i = 0; i < n; ++i) {
        // Bit a + i lives in byte bit / 8 at position bit % 8, counting from the least significant
        // bit. For a = 10 that is byte 1, bit 2. Each host byte receives 0 or 1.
        const qint64 bit = qint64(a) + i;
        // The sign test is needed because -1 / 8 truncates to 0, which would pass the area check.
        if (bit < 0 || !inside(bit / 8, area.size))
            continue;
        putHostByte(out, i, (area.data[bit / 8] >> (bit % 8)) & 1);
    }
}

void GetBit_unsigned_short(QByteArray* out, MirrorWords area, int a, int n)
{
    for (int i = 0; i < n; ++i) {
        const qint64 bit = qint64(a) + i;
        // Same scheme as the byte version, with 16-bit elements: bit 20 is bit 4 of element 1.
        if (bit < 0 || !inside(bit / 16, area.size))
            continue;
        putHostByte(out, i, (area.data[bit / 16] >> (bit % 16)) & 1);
    }
}

void GetWord_unsigned_char(QByteArray* out, MirrorBytes area, int a, int n)
{
    // The mirror holds words high byte first and the host wants low byte first. Mirror bytes 0x12
    // 0x34 at a become host bytes 0x34 0x12.
    for (int k = 0; k < n; ++k) {
        copyOut(out, 2 * qint64(k), area, qint64(a) + 2 * k + 1);
        copyOut(out, 2 * qint64(k) + 1, area, qint64(a) + 2 * k);
    }
}

void Get8BitFromUC(QByteArray* out, MirrorBytes area, int a, int n)
{
    // Each mirror byte widens to a host word: the low byte is the value and the high byte is 0.
    for (int k = 0; k < n; ++k) {
        const qint64 index = qint64(a) + k;
        if (!inside(index, area.size))
            continue;
        putHostByte(out, 2 * qint64(k), area.data[index]);
        putHostByte(out, 2 * qint64(k) + 1, 0);
    }
}

void GetWord_unsigned_short(QByteArray* out, MirrorWords area, int w, int n)
{
    for (int k = 0; k < n; ++k) {
        const qint64 index = qint64(w) + k;
        if (!inside(index, area.size))
            continue;
        putHostByte(out, 2 * qint64(k), area.data[index] & 0xFF);
        putHostByte(out, 2 * qint64(k) + 1, area.data[index] >> 8);
    }
}

void Get32BitFromUc(QByteArray* out, MirrorBytes area, int a, int n)
{
    // n == 1 reads a single word, swapped as in GetWord_unsigned_char. Otherwise n counts 16-bit
    // halves, so n / 2 whole 32-bit values are read, and an odd last half is dropped.
    if (n == 1) {
        copyOut(out, 0, area, qint64(a) + 1);
        copyOut(out, 1, area, a);
        return;
    }
    for (int k = 0; k < n / 2; ++k) {
        // Each value's four bytes are reversed: mirror 11 22 33 44 becomes host 44 33 22 11.
        for (int j = 0; j < 4; ++j)
            copyOut(out, 4 * qint64(k) + j, area, qint64(a) + 4 * k + 3 - j);
    }
}

void SetBit_unsigned_char(int a, MirrorBytes area, const QByteArray& in, int n)
{
    // Input shorter than n writes only the bits it holds.
    for (int i = 0; i < n && i < in.size(); ++i) {
        const qint64 bit = qint64(a) + i;
        if (bit < 0 || !inside(bit / 8, area.size))
            continue;
        const unsigned char mask = static_cast<unsigned char>(1u << (bit % 8));
        // Only a byte of exactly 1 sets the bit.
        if (inByte(in, i) == 1)
            area.data[bit / 8] |= mask;
        else
            area.data[bit / 8] &= static_cast<unsigned char>(~mask);
    }
}

void SetValue_unsigned_char(int a, MirrorBytes area, const QByteArray& in, int n)
{
    // This is the reverse of GetWord_unsigned_char: host in[2k] (low) goes to a + 2k + 1 and in[2k
    // + 1] to a + 2k. A trailing odd byte is not written.
    for (int k = 0; k < n && 2 * k + 1 < in.size(); ++k) {
        putByte(area, qint64(a) + 2 * k, inByte(in, 2 * k + 1));
        putByte(area, qint64(a) + 2 * k + 1, inByte(in, 2 * k));
    }
}

void Set8BitToUC(int a, MirrorBytes area, const QByteArray& in, int n)
{
    // Bytes are copied one for one, with no widening or swapping.
    for (int i = 0; i < n && i < in.size(); ++i)
        putByte(area, qint64(a) + i, inByte(in, i));
}

void SetValue_unsigned_short(int w, MirrorWords area, const QByteArray& in, int n)
{
    for (int k = 0; k < n && 2 * k + 1 < in.size(); ++k) {
        const qint64 index = qint64(w) + k;
        if (inside(index, area.size))
            area.data[index] = static_cast<unsigned short>(inByte(in, 2 * k) + 256 * inByte(in, 2 * k + 1));
    }
}

void SetBit_unsigned_short(int a, MirrorWords area, const QByteArray& in, int n)
{
    for (int i = 0; i < n && i < in.size(); ++i) {
        const qint64 bit = qint64(a) + i;
        if (bit < 0 || !inside(bit / 16, area.size))
            continue;
        const unsigned short mask = static_cast<unsigned short>(1u << (bit % 16));
        if (inByte(in, i) == 1)
            area.data[bit / 16] |= mask;
        else
            area.data[bit / 16] &= static_cast<unsigned short>(~mask);
    }
}

void Set32BitToUC(int a, MirrorBytes area, const QByteArray& in, int n)
{
    // A single word needs two input bytes; with fewer, nothing is written.
    if (n == 1) {
        if (in.size() >= 2) {
            putByte(area, a, inByte(in, 1));
            putByte(area, qint64(a) + 1, inByte(in, 0));
        }
        return;
    }
    // The loop stops at the last value that in holds whole.
    for (int k = 0; k < n / 2 && 4 * k + 3 < in.size(); ++k) {
        for (int j = 0; j < 4; ++j)
            putByte(area, qint64(a) + 4 * k + j, inByte(in, 4 * k + 3 - j));
    }
}

void SaveWord_unsigned_char(const QByteArray& reply, const Protocol& head, MirrorBytes area)
{
    // The loop ends at replyDataLength or at the reply's end, whichever comes first.
    const int h = head.replyHeaderLength;
    for (int i = 0; i < head.replyDataLength && h + i < reply.size(); ++i)
        putByte(area, qint64(head.var.address) + i, inByte(reply, h + i));
}

void SaveWord_unsigned_short(const QByteArray& reply, const Protocol& head, MirrorWords area, WordOrder order)
{
    const int h = head.replyHeaderLength;
    // high is the offset of the high byte inside each pair. Bytes 0x12 0x34 give 0x1234 with
    // HighFirst and 0x3412 with LowFirst.
    const int high = order == WordOrder::HighFirst ? 0 : 1;
    // With an odd replyDataLength, the last byte is not stored.
    for (int k = 0; k < head.replyDataLength / 2 && h + 2 * k + 1 < reply.size(); ++k) {
        const qint64 index = qint64(head.var.address) + k;
        if (inside(index, area.size))
            area.data[index] = static_cast<unsigned short>(inByte(reply, h + 2 * k + high) * 256
                                                           + inByte(reply, h + 2 * k + 1 - high));
    }
}

void SaveBit_unsigned_char(const QByteArray& reply, const Protocol& head, MirrorBytes area)
{
    const int h = head.replyHeaderLength;
    // The bit address is reduced to its byte. Reply bytes are copied whole, so bits below the
    // address in the first byte are overwritten too.
    const qint64 start = head.var.address / 8;
    for (int i = 0; i < head.replyDataLength && h + i < reply.size(); ++i)
        putByte(area, start + i, inByte(reply, h + i));
}

// ---- The driver object's mirror entries ----

#include "PlcDriver.h"

#include <QMutexLocker>

size_t qHash(const PlcDriver::ChunkKey& k, size_t seed)
{
    // The hash uses the same three fields that ChunkKey's operator== compares.
    return qHashMulti(seed, k.station, k.key, k.address);
}

void PlcDriver::WriteDataToLocal(const RW_VAR* var)
{
    if (!var)
        return;
    // Holding mirrorMutex keeps writeLocal from running alongside readLocal in GetRegisterData.
    QMutexLocker lock(&mirrorMutex);
    hooks.writeLocal(*this, *var);
}

int PlcDriver::GetRegisterData(int, int regType, const QString& addressText, int station,
                               QByteArray* out, int count)
{
    // Nothing in out changes when the address is rejected or out is null.
    const int parsed = parse(regType, addressText);
    if (parsed < 0 || !out)
        return 0;
    count = boundedCount(regType, parsed, count, CountBound::Reach);
    QMutexLocker lock(&mirrorMutex);
    // readLocal fills a copy, which then replaces *out whole.
    QByteArray copy = *out;
    hooks.readLocal(*this, regType, parsed, station, &copy, count);
    *out = copy;
    // The result is 1 for any parsed address, even when the bounded count is 0.
    return 1;
}

// Chunks are keyed by the (station, area key, byte address) triple; the index map only
// speeds up the search, the list keeps its order and never shrinks.
int PlcDriver::ExtendFindSameVar(int station, int key, int address)
{
    const ChunkKey k{station, key, address};
    const auto it = extendIndex.constFind(k);
    if (it != extendIndex.constEnd())
        return it.value();
    EXTENDVAR chunk;
    chunk.station = station;
    chunk.regType = key;
    chunk.address = address;
    extendList.append(chunk);
    // Indices stay valid because extendList only grows.
    extendIndex.insert(k, extendList.size() - 1);
    return extendList.size() - 1;
}

QByteArray& PlcDriver::chunk(int station, int key, int address)
{
    // The reference points into extendList, so a later call that appends a new chunk can move it.
    // Do not hold it across another chunk() call.
    return extendList[ExtendFindSameVar(station, key, address)].data;
}

unsigned char PlcDriver::chunkByte(int station, int key, int address)
{
    const QByteArray& data = chunk(station, key, address);
    // An empty chunk reads as 0.
    return data.isEmpty() ? 0 : static_cast<unsigned char>(data.at(0));
}

void PlcDriver::setChunkByte(int station, int key, int address, unsigned char v)
{
    // The whole chunk is replaced by one byte.
    chunk(station, key, address) = QByteArray(1, char(v));
}

void PlcDriver::GetWordChunks(QByteArray* out, int station, int key, int w, int n)
{
    for (int i = 0; i < n; ++i) {
        const QByteArray& c = chunk(station, key, w + i);
        // A chunk of fewer than two bytes reads as 0 0.
        putHostByte(out, 2 * qint64(i), c.size() >= 2 ? c.at(0) : 0);
        putHostByte(out, 2 * qint64(i) + 1, c.size() >= 2 ? c.at(1) : 0);
    }
}

void PlcDriver::SetWordChunks(int station, int key, int w, const QByteArray& in, int n)
{
    // Each word's chunk becomes two bytes of in, low byte first.
    for (int k = 0; k < n && 2 * k + 1 < in.size(); ++k)
        chunk(station, key, w + k) = in.mid(2 * k, 2);
}
