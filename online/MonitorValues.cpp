/*
 * Turns a row's value bytes into text by display type. It also lists a row's type choices, sets
 * the width the link reads, and builds value bytes in link order. classifyOperand result 1 is
 * treated as a bit and 2 as a word; anything else has no value text.
 */
#include "online/MonitorValues.h"

#include <QCoreApplication>

#include <cstring>

#include "ladder/OperandText.h"

namespace {

// Translated and listed in display-type order, index 0 to 5.
const char *const kWordTypes[] = {
    QT_TRANSLATE_NOOP("moniterdata", "16位正整数"), QT_TRANSLATE_NOOP("moniterdata", "16位整数"),
    QT_TRANSLATE_NOOP("moniterdata", "BCD码"),      QT_TRANSLATE_NOOP("moniterdata", "32位正整数"),
    QT_TRANSLATE_NOOP("moniterdata", "32位整数"),   QT_TRANSLATE_NOOP("moniterdata", "浮点数")};

QString unknownValue()
{
    return QStringLiteral("????");
}

} // namespace

QStringList monitorTypeChoices(const stGraphIOElemVar &var)
{
    if (classifyOperand(var) == 1)
        return {QStringLiteral("BOOL")};
    QStringList choices;
    for (const char *t : kWordTypes)
        choices << QCoreApplication::translate("moniterdata", t);
    return choices;
}

quint32 monitorValueWidth(const stGraphIOElemVar &var, int displayType)
{
    if (classifyOperand(var) == 1)
        return 1;
    if (var.eRegType == REG_CV && var.nAddr >= 200)
        return 4;
    // Types outside 3 to 5, such as 6, fall back to a 2-byte width.
    return displayType >= DisplayUnsigned32 && displayType <= DisplayFloat ? 4 : 2;
}

QString valueText(const stGraphIOElemVar &var, int displayType)
{
    const int cls = classifyOperand(var);
    const int n = var.vecValue.size();
    if (cls == 1)
        return n == 0 ? unknownValue()
                      : operandBitValue(var) ? QStringLiteral("ON") : QStringLiteral("OFF");
    if (cls != 2 || n == 0)
        return unknownValue();

    const QVector<quint8> &b = var.vecValue;
    const bool hasWord = n >= 2;
    // High byte first: bytes 12 34 give 0x1234, which is 4660.
    const quint16 word = hasWord ? quint16(b[0] * 256 + b[1]) : 0;
    // 32-bit types: four bytes as a 32-bit value, two as the 16-bit word, any other count 0.
    const quint32 wide = n == 4 ? monitoredNumber(var) : n == 2 ? word : 0;

    switch (displayType) {
    case DisplayUnsigned16:
        return hasWord ? QString::number(word) : unknownValue();
    case DisplaySigned16:
        return hasWord ? QString::number(qint16(word)) : unknownValue();
    case DisplayBcd: {
        if (!hasWord)
            return unknownValue();
        const QString digits = QString::number(word, 16);
        for (QChar c : digits)
            if (!c.isDigit())
                return unknownValue();
        return digits;
    }
    case DisplayUnsigned32:
        return QString::number(wide);
    case DisplaySigned32:
        // With only two bytes the word is shown unsigned, not sign-extended: 0xFFFF shows 65535.
        return n == 4 ? QString::number(qint32(wide)) : QString::number(wide);
    case DisplayFloat: {
        float f;
        // The 32 bits are reinterpreted as a float and printed with 7 significant digits.
        std::memcpy(&f, &wide, sizeof f);
        return QString::number(double(f), 'g', 7);
    }
    default:
        return unknownValue();
    }
}

QVector<quint8> wordValueBytes(quint16 value)
{
    return {quint8(value >> 8), quint8(value)};
}

QVector<quint8> longValueBytes(quint32 value)
{
    // The low 16 bits go first (shifts 8, 0), then the high 16 bits (shifts 24, 16).
    return {quint8(value >> 8), quint8(value), quint8(value >> 24), quint8(value >> 16)};
}
