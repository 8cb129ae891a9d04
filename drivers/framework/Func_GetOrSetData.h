// The mirror accessors: copy between the driver's register mirror (PLC byte order, words
// high byte first) and the host's byte arrays (words low byte first). Every element is
// checked against its area; an element outside the area is skipped, never touched.
#pragma once

#include "PlcDriverApi.h"

struct MirrorBytes {
    unsigned char* data;
    int size;       // bytes
};

struct MirrorWords {
    unsigned short* data;
    int size;       // 16-bit elements
};

// Writes byte i of a host array, growing it as needed (indices past 128 MiB are ignored).
void putHostByte(QByteArray* out, qint64 i, unsigned char v);

// Host-side readers: out grows as needed and keeps bytes beyond those written.
void GetBit_unsigned_char(QByteArray* out, MirrorBytes area, int a, int n);
void GetBit_unsigned_short(QByteArray* out, MirrorWords area, int a, int n);
void GetWord_unsigned_char(QByteArray* out, MirrorBytes area, int a, int n);
void Get8BitFromUC(QByteArray* out, MirrorBytes area, int a, int n);
void GetWord_unsigned_short(QByteArray* out, MirrorWords area, int w, int n);
void Get32BitFromUc(QByteArray* out, MirrorBytes area, int a, int n);

// Host-side writers: bytes that in does not hold are not written.
void SetBit_unsigned_char(int a, MirrorBytes area, const QByteArray& in, int n);
void SetValue_unsigned_char(int a, MirrorBytes area, const QByteArray& in, int n);
void Set8BitToUC(int a, MirrorBytes area, const QByteArray& in, int n);
void SetValue_unsigned_short(int w, MirrorWords area, const QByteArray& in, int n);
// Bit a + i of a 16-bit area (bit a % 16 of element a / 16): in[i] = 1 sets, any other
// value clears.
void SetBit_unsigned_short(int a, MirrorWords area, const QByteArray& in, int n);
void Set32BitToUC(int a, MirrorBytes area, const QByteArray& in, int n);

// Reply stores for the head request: its var.address, replyHeaderLength and
// replyDataLength; bytes beyond the end of the reply are skipped.
void SaveWord_unsigned_char(const QByteArray& reply, const Protocol& head, MirrorBytes area);
// Reply words travel high byte first, or low byte first in some protocols.
enum class WordOrder { HighFirst, LowFirst };
void SaveWord_unsigned_short(const QByteArray& reply, const Protocol& head, MirrorWords area,
                             WordOrder order = WordOrder::HighFirst);
void SaveBit_unsigned_char(const QByteArray& reply, const Protocol& head, MirrorBytes area);
