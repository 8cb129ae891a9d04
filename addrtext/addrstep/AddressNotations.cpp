/*
 * Moves the number part of an address by d = step * counter units in one PLC notation and rebuilds
 * the full address text. Most step routines read the parts of rec.numberText, add d to the lowest
 * part with 32-bit wrapping, push overflow upward with carry and write the parts back in their
 * bases. They then call composeAddress, or dataBlockPrefix for the data-block colon forms; both
 * take the prefix from the old addressText, so numberText is written first.
 */
#include "AddressNotations.h"

#include <QStringList>

namespace addrtext {

namespace {

// The host's arithmetic is 32-bit and wraps; do the same without signed overflow.
int add32(int a, int b)
{
    return static_cast<int>(static_cast<quint32>(a) + static_cast<quint32>(b));
}

int mul32(int a, int b)
{
    return static_cast<int>(static_cast<quint32>(a) * static_cast<quint32>(b));
}

// A piece read in the given base; unreadable text reads as 0.
int readInt(const QString& text, int base)
{
    bool ok = false;
    const int v = text.toInt(&ok, base);
    return ok ? v : 0;
}

QString writeInt(int value, int base)
{
    return QString::number(value, base).toUpper();
}

// Decimal v / 10 followed by decimal v % 10: "05", "12", and "0-1" below zero.
QString twoDigitBit(int value)
{
    return QString::number(value / 10) + QString::number(value % 10);
}

// Moves a carry out of a low part whose limit is 'limit' (15, 7, 99 ...) into the high part.
void carry(int& high, int& low, int limit)
{
    // Only a low part above the limit moves, so a low part below zero stays as it is. Example:
    // limit 15, high 3 and low 40 give high 5, low 8.
    if (low > limit) {
        high = add32(high, low / (limit + 1));
        low = low % (limit + 1);
    }
}

// The text without its last n characters (empty when it is shorter).
QString allBut(const QString& text, int n)
{
    return text.left(qMax(0, text.size() - n));
}

QString textBefore(const QString& text, QChar c)
{
    return text.left(text.indexOf(c));
}

// Texts split at "." into exactly the two parts of a word.bit form; false when "." is missing.
bool splitTwo(const QString& text, QChar c, QString& first, QString& second)
{
    const QStringList parts = text.split(c);
    if (parts.size() < 2)
        return false;
    first = parts.at(0);
    second = parts.at(1);
    return true;
}

// word.bit with decimal parts and bits per word 'bits', written with a two-digit bit.
int stepDecimalWordBit(ADDR_RECORD& rec, int step, int counter, int bits)
{
    QString wordText, bitText;
    if (!splitTwo(rec.numberText, QLatin1Char('.'), wordText, bitText))
        return 0;
    int word = readInt(wordText, 10);
    int bit = add32(readInt(bitText, 10), mul32(step, counter));
    // Example: "10.15" with bits 16 and d 2 makes bit 17, carried to "11.01".
    carry(word, bit, bits - 1);
    rec.numberText = QString::number(word) + QLatin1Char('.') + twoDigitBit(bit);
    composeAddress(rec);
    return 1;
}

// A decimal word followed by one digit in base 'base' (octal or hexadecimal).
int stepTrailingDigit(ADDR_RECORD& rec, int step, int counter, int base)
{
    const QString& text = rec.numberText;
    // Example in base 8: "127" plus 1 reads word 12 and digit 8, carried to word 13, digit 0,
    // written "130".
    int word = readInt(allBut(text, 1), 10);
    int digit = add32(readInt(text.right(1), base), mul32(step, counter));
    carry(word, digit, base - 1);
    rec.numberText = QString::number(word) + writeInt(digit, base);
    composeAddress(rec);
    return 1;
}

// H (two hexadecimal characters) and L (two decimal digits) as DELIXI writes them: "0B00".
QString hexHundredsText(int high, int low)
{
    // After carry(99) the low part has two digits, so the text grows past four characters only
    // when high exceeds FF; rightJustified pads and never cuts.
    return (writeInt(high, 16) + QString::number(low).rightJustified(2, QLatin1Char('0')))
        .rightJustified(4, QLatin1Char('0'));
}

} // namespace

void composeAddress(ADDR_RECORD& rec)
{
    const QString& old = rec.addressText;
    const QString& number = rec.numberText;
    // The prefix kept ends at its separator. With colon and slash it is kept only when the slash
    // comes first, since a colon before the slash belongs to the number. With colon and point it
    // is kept unless the new number has a colon and the old text only one. With a colon alone or a
    // slash alone it is always kept. Example: "1:D100" with number "101" gives "1:D101".
    const int colon = old.indexOf(QLatin1Char(':'));
    const int slash = old.indexOf(QLatin1Char('/'));
    const QString colonPrefix = old.left(colon) + QLatin1Char(':');

    QString prefix;
    if (colon >= 0 && slash >= 0) {
        if (slash < colon)
            prefix = colonPrefix;
    } else if (colon >= 0 && old.contains(QLatin1Char('.'))) {
        if (!number.contains(QLatin1Char(':')) || old.count(QLatin1Char(':')) == 2)
            prefix = colonPrefix;
    } else if (colon >= 0) {
        prefix = colonPrefix;
    } else if (slash >= 0) {
        prefix = old.left(slash) + QLatin1Char('/');
    }
    rec.addressText = prefix + rec.registerName + number;
}

void dataBlockPrefix(ADDR_RECORD& rec)
{
    const QString& old = rec.addressText;
    QString prefix;
    // A single colon belongs to the number, as in "P:n", so only a second colon or a slash marks a
    // prefix. Example: "1:DBW1:20" with number "1:22" gives "1:DBW1:22".
    if (old.count(QLatin1Char(':')) == 2)
        prefix = textBefore(old, QLatin1Char(':')) + QLatin1Char(':');
    else if (old.contains(QLatin1Char('/')))
        prefix = textBefore(old, QLatin1Char('/')) + QLatin1Char('/');
    rec.addressText = prefix + rec.registerName + rec.numberText;
}

int stepRadix(ADDR_RECORD& rec, int step, int counter, int radix)
{
    bool ok = false;
    // The whole number must read in the radix, or the record stays. Example: octal "17" plus 1 is
    // 16, written "20".
    const int value = rec.numberText.toInt(&ok, radix);
    if (!ok)
        return 0;
    rec.numberText = writeInt(add32(value, mul32(step, counter)), radix);
    composeAddress(rec);
    return 1;
}

int stepWordBit16(ADDR_RECORD& rec, int step, int counter)
{
    return stepDecimalWordBit(rec, step, counter, 16);
}

int stepWordBit(ADDR_RECORD& rec, int step, int counter, int bits)
{
    // With bits 0, carry would divide by limit + 1 = 0.
    if (bits <= 0)
        return 0;
    return stepDecimalWordBit(rec, step, counter, bits);
}

int stepByteBit(ADDR_RECORD& rec, int step, int counter)
{
    QString byteText, bitText;
    if (!splitTwo(rec.numberText, QLatin1Char('.'), byteText, bitText))
        return 0;
    int byte = readInt(byteText, 10);
    // The bit is one octal digit. Example: "10.7" plus 1 gives bit 8, carried to "11.0".
    int bit = add32(readInt(bitText, 8), mul32(step, counter));
    carry(byte, bit, 7);
    rec.numberText = QString::number(byte) + QLatin1Char('.') + writeInt(bit, 8);
    composeAddress(rec);
    return 1;
}

int stepHexWordBit(ADDR_RECORD& rec, int step, int counter)
{
    QString wordText, bitText;
    if (!splitTwo(rec.numberText, QLatin1Char('.'), wordText, bitText))
        return 0;
    int word = readInt(wordText, 16);
    // Example: "1F.F" plus 1 gives word 31 and bit 16, carried to "20.0".
    int bit = add32(readInt(bitText, 16), mul32(step, counter));
    carry(word, bit, 15);
    rec.numberText = writeInt(word, 16) + QLatin1Char('.') + writeInt(bit, 16);
    composeAddress(rec);
    return 1;
}

int stepOctalDigit(ADDR_RECORD& rec, int step, int counter)
{
    return stepTrailingDigit(rec, step, counter, 8);
}

int stepHexDigit(ADDR_RECORD& rec, int step, int counter)
{
    return stepTrailingDigit(rec, step, counter, 16);
}

int stepChannelBit(ADDR_RECORD& rec, int step, int counter)
{
    const QString& text = rec.numberText;
    int word = 0;
    int bit = 0;
    // The last two digits are the bit 00..15 and the rest is the word; a shorter text is all bit.
    // Example: "115" plus 1 gives word 1 and bit 16, carried to "200"; "5" plus 1 writes word 0
    // and gives "006".
    if (text.size() >= 3) {
        word = readInt(allBut(text, 2), 10);
        bit = readInt(text.right(2), 10);
    } else {
        bit = readInt(text, 10);
    }
    bit = add32(bit, mul32(step, counter));
    carry(word, bit, 15);
    rec.numberText = QString::number(word) + twoDigitBit(bit);
    composeAddress(rec);
    return 1;
}

int stepHexHundreds(ADDR_RECORD& rec, int step, int counter)
{
    const QString& text = rec.numberText;
    // Two hexadecimal characters hold the high part and two decimal digits the low part. Example:
    // "0B99" plus 1 gives low 100, carried to high 12 and written "0C00".
    if (text.size() != 4)
        return 0;
    int high = readInt(text.left(2), 16);
    int low = add32(readInt(text.right(2), 10), mul32(step, counter));
    carry(high, low, 99);
    rec.numberText = hexHundredsText(high, low);
    composeAddress(rec);
    return 1;
}

int stepHexHundredsBit(ADDR_RECORD& rec, int step, int counter)
{
    const QStringList parts = rec.numberText.split(QLatin1Char('.'));
    if (parts.size() != 2 || parts.at(0).size() != 4)
        return 0;
    int high = readInt(parts.at(0).left(2), 16);
    int low = readInt(parts.at(0).right(2), 10);
    int bit = add32(readInt(parts.at(1), 16), mul32(step, counter));
    // The bit's carry reaches low before low's own carry into high. Example: "0B05.F" plus 1 gives
    // "0B06.0".
    carry(low, bit, 15);
    carry(high, low, 99);
    rec.numberText = hexHundredsText(high, low) + QLatin1Char('.') + writeInt(bit, 16);
    composeAddress(rec);
    return 1;
}

int stepAfterColon(ADDR_RECORD& rec, int step, int counter)
{
    const QStringList parts = rec.numberText.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return 0;
    bool ok = false;
    // Example: "1:20" plus 2 gives "1:22"; parts after a second colon are dropped.
    const int value = parts.at(1).toInt(&ok, 10);
    if (!ok)
        return 0;
    rec.numberText = parts.at(0) + QLatin1Char(':') + QString::number(add32(value, mul32(step, counter)));
    dataBlockPrefix(rec);
    return 1;
}

int stepDataBlockBit(ADDR_RECORD& rec, int step, int counter)
{
    QString block, rest, byteText, bitText;
    if (!splitTwo(rec.numberText, QLatin1Char(':'), block, rest)
        || !splitTwo(rest, QLatin1Char('.'), byteText, bitText))
        return 0;
    int byte = readInt(byteText, 10);
    int bit = add32(readInt(bitText, 10), mul32(step, counter));
    // Byte and bit are read and written in decimal, with bits 0..7. Example: "1:20.7" plus 1 gives
    // "1:21.0".
    carry(byte, bit, 7);
    rec.numberText = block + QLatin1Char(':') + QString::number(byte) + QLatin1Char('.')
        + QString::number(bit);
    dataBlockPrefix(rec);
    return 1;
}

int stepFileElement(ADDR_RECORD& rec, int step, int counter)
{
    const QStringList parts = rec.numberText.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return 0;
    const QString& file = parts.at(0);
    const QString& element = parts.at(1);
    const int d = mul32(step, counter);

    if (rec.numberText.contains(QLatin1Char('/'))) {
        // file:word/bit; the bit is the single last character, read in hexadecimal
        int word = readInt(allBut(element, 2), 10);
        int bit = add32(readInt(element.right(1), 16), d);
        carry(word, bit, 15);
        rec.numberText = file + QLatin1Char(':') + QString::number(word) + QLatin1Char('/')
            + QString::number(bit);
        composeAddress(rec);
        return 1;
    }
    if (rec.numberText.contains(QLatin1Char('.'))) {
        // file:element.sub-index with 41 sub-indices (0..40) per element
        const QStringList sub = element.split(QLatin1Char('.'));
        int index = readInt(sub.at(0), 10);
        int subIndex = add32(sub.size() > 1 ? readInt(sub.at(1), 10) : 0, d);
        // Example: "8:2.40" plus 1 gives index 3, sub-index 0.
        carry(index, subIndex, 40);
        rec.numberText = file + QLatin1Char(':') + QString::number(index) + QLatin1Char('.')
            + QString::number(subIndex);
        composeAddress(rec);
        return 1;
    }
    bool ok = false;
    const int index = element.toInt(&ok, 10);
    if (!ok)
        return 0;
    rec.numberText = file + QLatin1Char(':') + QString::number(add32(index, d));
    // This branch builds the address from registerName and numberText alone, dropping any prefix
    // of the old address text.
    rec.addressText = rec.registerName + rec.numberText;
    return 1;
}

} // namespace addrtext
