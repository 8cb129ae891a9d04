// Quick plausibility tests of instruction-list operands: only the operands of bit
// instructions (X, Y, M, S, C, T bits and the index registers V and Z) pass.

#include "addrcheck/AddrCheckExports.h"

#include <QRegularExpression>

#include <limits>

namespace {

// Largest number of each accepted register letter.
qint64 bitOperandLimit(QChar letter)
{
    switch (letter.unicode()) {
    case 'X': case 'Y': return 127;
    case 'M': return 8191;
    case 'S': return 999;
    case 'C': case 'T': return 255;
    case 'V': case 'Z': return 7;
    default: return -1;
    }
}

// A text that is no number reads as 0; a number too long for 64 bits reads as out of range.
qint64 numberOrZero(const QString &text, int base)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok, base);
    if (ok)
        return v;
    static const QRegularExpression digitsOnly(QStringLiteral("^[+-]?[0-9]+$"));
    return digitsOnly.match(text).hasMatch() ? std::numeric_limits<qint64>::max() : 0;
}

bool acceptableBitOperand(const QString &original)
{
    const QString text = original.toUpper();
    if (text.size() < 2)
        return false;

    // Only the first V (else the first Z) can start the index part, and only from position 2
    // on: in TV5 or CV5 the V belongs to the register, and a later V does not split then.
    int at = text.indexOf(QLatin1Char('V'));
    if (at < 2)
        at = text.indexOf(QLatin1Char('Z'));
    if (at < 2)
        at = -1;
    const QString mainPart = at < 0 ? text : text.left(at);
    const QString indexPart = at < 0 ? QString() : text.mid(at);

    const QChar letter = mainPart.at(0);
    const QString number = mainPart.mid(1);
    const bool octal = letter == QLatin1Char('X') || letter == QLatin1Char('Y');
    if (octal) {
        for (QChar c : number)
            if (c > QLatin1Char('7'))
                return false;
    }
    const qint64 limit = bitOperandLimit(letter);
    const qint64 value = numberOrZero(number, octal ? 8 : 10);
    if (limit < 0 || value < 0 || value > limit)
        return false;

    if (!indexPart.isEmpty()) {
        const qint64 index = numberOrZero(indexPart.mid(1, 3), 10);
        if (index < 0 || index > 7)
            return false;
    }
    return true;
}

} // namespace

qint32 testAddr(QStringList *operands)
{
    if (!operands)
        return 0;
    for (const QString &text : *operands)
        if (!acceptableBitOperand(text))
            return 1;
    return 0;
}

bool testStr(QStringList *words)
{
    if (!words || words->isEmpty())
        return true;
    if (words->size() == 1)
        return testAddr(words) != 0;
    const QString &mnemonic = words->at(0);
    if (mnemonic != QLatin1String("ldi") && mnemonic != QLatin1String("ld")
        && mnemonic != QLatin1String("out"))
        return true;
    QStringList operands = words->at(1).split(QLatin1Char(' '), Qt::KeepEmptyParts);
    return testAddr(&operands) != 0;
}
