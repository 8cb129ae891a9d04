#pragma once
// Values of the PID and pulse-output monitors between the link's value bytes and text, and
// the block the PID monitor feeds to the trend program. Value bytes are those the link's
// monitor loop delivers and its write queue takes: a 16-bit register high byte first; a 32-bit
// value as its lower register (bits 0-15) then the next (bits 16-31), each high byte first; a
// bit as one byte.

#include <QByteArray>
#include <QString>
#include <QVector>

#include "common/GraphIOElemVar.h"

// Text of a PID monitor field: 1 byte as an unsigned number; 2 bytes as the unsigned word
// ("g", 6 digits); 4 bytes as a float ("g", 7 digits) when asFloat, else as the unsigned
// 32-bit number ("g", 6 digits); any other count an empty text.
QString formatPidValue(const QVector<quint8> &bytes, bool asFloat);

// A PID monitor field's text as value bytes. The text is a float in the C locale (blanks
// around it, exponent forms allowed). Width 4: the float's bits. Other widths: the number
// truncated toward zero, which must lie in -32768 to 65535, as one word. Empty when the text
// is no number or the word is out of range.
QVector<quint8> pidTextToValueBytes(const QString &text, int width);

// A pulse-output monitor field's text as value bytes. The text is a decimal 32-bit integer.
// Width 2: within 0 to 65535 when unsignedRange, else -32768 to 32767, as one word; width 4:
// any value, as two words; any other width: its low byte. Empty when refused.
QVector<quint8> pulseTextToValueBytes(const QString &text, int width, bool unsignedRange);

// The 16 bytes sent to the trend program for the fourteen PID monitor entries: the PID output
// (entry 11), the input (12) and the set value (14), each the unsigned word of its first two
// value bytes as a little-endian float, then a zero 32-bit word. A value with fewer than two
// bytes is sent as 0. Empty while the list holds fewer than fourteen entries.
QByteArray pidTrendBlock(const QVector<stGraphIOElemVar> &paramList);
