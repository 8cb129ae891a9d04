/*
 * Checksums over byte buffers (sum, CRC-16, LRC, XOR), hex-digit and ASCII conversions, and the
 * address-text parsers the frame builders share.
 */
#include "Func_Check.h"

#include <QString>
#include <QStringList>

// The cast makes the sum wrap modulo 65536.
unsigned short CalSUM(const unsigned char* data, unsigned short len)
{
    unsigned short sum = 0;
    for (unsigned short i = 0; i < len; ++i)
        sum = static_cast<unsigned short>(sum + data[i]);
    return sum;
}

// CRC-16/MODBUS: reflected polynomial 0xA001, initial value 0xFFFF, no final XOR.
unsigned short CalCRC(const unsigned char* data, unsigned short len)
{
    unsigned short crc = 0xFFFF;
    for (unsigned short i = 0; i < len; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<unsigned short>((crc >> 1) ^ 0xA001)
                            : static_cast<unsigned short>(crc >> 1);
    }
    return crc;
}

// (NOT of the byte sum, modulo 256) + 1: a value 1..256.
int CalLRC(const unsigned char* data, unsigned short len)
{
    unsigned char sum = 0;
    for (unsigned short i = 0; i < len; ++i)
        sum = static_cast<unsigned char>(sum + data[i]);
    return static_cast<unsigned char>(~sum) + 1;
}

// Callers pass at least one byte.
unsigned char CalXOR(const unsigned char* data, unsigned short len)
{
    unsigned char x = data[0];
    for (unsigned short i = 1; i < len; ++i)
        x ^= data[i];
    return x;
}

int DigitalToASCII(int v)
{
    // Values 0-9 become '0'-'9' (48-57) and 10-15 become 'A'-'F' (65-70); for example, 11 gives
    // 66, 'B'.
    return v <= 9 ? v + 48 : v + 55;
}

int ASCIIToDigital(int c)
{
    // Codes up to 47, and '@', give 0; codes 48-63 give c - 48, so '0'-'9' give 0-9; higher codes
    // give c - 55, so 'A' gives 10.
    if (c <= 47 || c == 64)
        return 0;
    if (c <= 63)
        return c - 48;
    return c - 55;
}

int DecimalOrZero(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : 0;
}

qint64 WordAndHexBit(const QString& text)
{
    if (text.isEmpty())
        return -1;
    // chopped(1) drops the bit digit, so "100A" gives word 100 and a result of 100 * 16 + 10 =
    // 1610.
    const int word = text.size() == 1 ? 0 : DecimalOrZero(text.chopped(1));
    bool ok = false;
    const int bit = QString(text.back()).toInt(&ok, 16);
    // A bit character that is not hexadecimal counts as bit 0.
    return word < 0 ? -1 : qint64(word) * 16 + (ok ? bit : 0);
}

qint64 SlotAndWord(const QString& text, int wordsPerSlot)
{
    if (!text.contains(QLatin1Char('.')))
        return -1;
    // The point is present, so parts.at(1) exists; "3.7" with 40 words per slot gives 127.
    const QStringList parts = text.split(QLatin1Char('.'));
    const int slot = DecimalOrZero(parts.at(0));
    const int word = DecimalOrZero(parts.at(1));
    return slot < 0 || word < 0 ? -1 : qint64(slot) * wordsPerSlot + word;
}
