/*
 * Turns operand records into the texts the ladder canvas shows, and compares records. operandText
 * builds the address from kind and number in baseText, then adds the index register and either a
 * bit suffix or a K-prefixed bit count; a variable name replaces all of it. monitoredNumber turns
 * the monitored bytes into one number, which wordValueText and operandBitValue read.
 * operandAreaClass chooses which value text applies, and only monitorValueText depends on the
 * global monitor mode.
 */
#include "ladder/OperandText.h"

#include "common/FloatBits.h"
#include "ladder/LadderGlobals.h"

namespace {

// Kinds addressed bit by bit; with a bit count above 0, classifyOperand and operandAreaClass treat
// them as a word group.
bool isBitArea(qint32 kind)
{
    return kind == REG_X || kind == REG_Y || kind == REG_M || kind == REG_S || kind == REG_C
        || kind == REG_T;
}

bool isWordArea(qint32 kind)
{
    return kind == REG_AI || kind == REG_AO || kind == REG_D || kind == REG_V || kind == REG_Z
        || kind == REG_CV || kind == REG_TV;
}

QString baseText(const stGraphIOElemVar &op)
{
    const qint32 n = op.nAddr;
    switch (op.eRegType) {
    // X and Y numbers print in three-digit octal: number 8 gives X010.
    case REG_X: return QString::asprintf("X%03o", unsigned(n));
    case REG_Y: return QString::asprintf("Y%03o", unsigned(n));
    case REG_AI: return QString::asprintf("AI%d", n);
    case REG_AO: return QString::asprintf("AO%d", n);
    case REG_M: return QString::asprintf("M%d", n);
    case REG_D: return QString::asprintf("D%d", n);
    case REG_V: return QString::asprintf("V%d", n);
    case REG_Z: return QString::asprintf("Z%d", n);
    case REG_S: return QString::asprintf("S%d", n);
    case REG_CV: return QString::asprintf("CV%d", n);
    case REG_TV: return QString::asprintf("TV%d", n);
    case REG_C: return QString::asprintf("C%d", n);
    case REG_T: return QString::asprintf("T%d", n);
    // A constant keeps its value in nAddr; a float constant keeps the float's bit pattern there,
    // printed back with up to 7 significant digits.
    case REG_K:
        if (op.bFloat)
            return QString::asprintf("K%.7g", double(floatFromBits(quint32(n))));
        if (op.bUnsigned)
            return QString::asprintf("K%u", unsigned(n));
        return QString::asprintf("K%d", n);
    // Hex constants print 4 digits at width 2 and 8 digits at width 4, e.g. 255 at width 2 gives
    // H00FF; any other width gives no text.
    case REG_H:
        if (op.nWidth == 2)
            return QString::asprintf("H%04X", unsigned(n));
        if (op.nWidth == 4)
            return QString::asprintf("H%08X", unsigned(n));
        return QString();
    default:
        return QString();
    }
}

// Word value text of the monitored bytes, by width and flags; empty when the bytes do not fit.
QString wordValueText(const stGraphIOElemVar &op)
{
    const int count = op.vecValue.size();
    const quint32 v = monitoredNumber(op);
    // A 4-byte operand with only 2 monitored bytes is still read as 16 bits.
    const bool as16 = (op.nWidth == 2 && count == 2) || (op.nWidth == 4 && count == 2);
    if (as16) {
        if (op.bUnsigned)
            return QString::number(quint16(v));
        // Signed 16-bit reading: bytes 0xFF 0xFE give 65534, shown as -2.
        return QString::number(qint16(quint16(v)));
    }
    // bFloat counts only in the 32-bit case; a 16-bit reading ignores it.
    if (op.nWidth == 4 && count == 4) {
        if (op.bFloat)
            return QString::asprintf("%g", double(floatFromBits(v)));
        if (op.bUnsigned)
            return QString::number(v);
        return QString::number(qint32(v));
    }
    return QString();
}

} // namespace

QString operandText(const stGraphIOElemVar &op)
{
    // A variable name replaces the whole text, index and bit included.
    if (!op.strVarName.isEmpty())
        return op.strVarName;
    QString text = baseText(op);
    if (op.eIndexType == REG_V)
        text += QStringLiteral("V%1").arg(op.nIndexNo);
    else if (op.eIndexType == REG_Z)
        text += QStringLiteral("Z%1").arg(op.nIndexNo);
    // nBit is read as signed 16-bit; a negative value means no bit number.
    const qint16 bit = qint16(op.nBit);
    // The bit prints in hex, so D100 with bit 10 gives D100.a; with no bit, a count of 4 on M0
    // gives K4M0.
    if (bit >= 0)
        text += QLatin1Char('.') + QString::number(bit, 16);
    else if (op.nBitCount > 0)
        text.prepend(QStringLiteral("K%1").arg(op.nBitCount));
    return text;
}

int classifyOperand(const stGraphIOElemVar &op)
{
    // Bit kinds with a bit count are word groups (2); plain ones are bits (1).
    if (isBitArea(op.eRegType))
        return op.nBitCount <= 0 ? 1 : 2;
    // A word with a bit number is a bit (1); without one it is a word (2).
    if (isWordArea(op.eRegType))
        return qint16(op.nBit) < 0 ? 2 : 1;
    return 0;
}

int operandAreaClass(const stGraphIOElemVar &op)
{
    if (isWordArea(op.eRegType))
        return 1;
    if (isBitArea(op.eRegType))
        return op.nBitCount > 0 ? 1 : 0;
    if (op.eRegType == REG_K || op.eRegType == REG_H)
        return 2;
    return 3;
}

// Bytes as the link fills them: words high byte first, 32-bit values low word first.
quint32 monitoredNumber(const stGraphIOElemVar &op)
{
    const QVector<quint8> &b = op.vecValue;
    switch (b.size()) {
    case 1: return b[0];
    // Two bytes are high first: 0x12 0x34 gives 0x1234. Four bytes are two such words, low word
    // first: 0x00 0x01 0x00 0x02 gives 0x00020001.
    case 2: return quint32(b[0]) * 256 + b[1];
    case 4: return (quint32(b[0]) * 256 + b[1]) + (quint32(b[2]) * 256 + b[3]) * 65536u;
    default: return 0;
    }
}

bool operandBitValue(const stGraphIOElemVar &op)
{
    if (op.vecValue.isEmpty())
        return false;
    const quint32 v = monitoredNumber(op);
    const qint16 bit = qint16(op.nBit);
    // A bit number of 32 or more gives false instead of shifting past the 32-bit value.
    if (bit >= 0)
        return bit < 32 && ((v >> bit) & 1u) != 0;
    // Without a bit number, the operand is on when its value is positive as a signed 32-bit
    // number.
    return qint32(v) > 0;
}

QString monitorValueText(const stGraphIOElemVar &op)
{
    if (!isMonitorMode())
        return QString();
    switch (operandAreaClass(op)) {
    case 0:
        // A plain bit shows only when exactly one byte was monitored.
        if (op.vecValue.size() == 1)
            return QLatin1Char('=') + QString::number(op.vecValue[0]);
        return QString();
    case 1: {
        const QString v = wordValueText(op);
        return v.isEmpty() ? QString() : QLatin1Char('=') + v;
    }
    default:
        return QString();
    }
}

QString operandValueText(const stGraphIOElemVar &op)
{
    switch (operandAreaClass(op)) {
    case 0:
        if (op.vecValue.size() == 1)
            return QString::number(op.vecValue[0]);
        return QString();
    case 1:
        return wordValueText(op);
    case 2:
        // Constants take their value from nAddr, not from monitored bytes.
        if (op.bFloat)
            return QString::asprintf("%.7g", double(floatFromBits(quint32(op.nAddr))));
        return QString::number(op.nAddr);
    default:
        return QString();
    }
}

bool sameOperand(const stGraphIOElemVar &a, const stGraphIOElemVar &b, bool exact)
{
    if (a.eRegType != b.eRegType || a.nAddr != b.nAddr || a.eIndexType != b.eIndexType
        || a.nIndexNo != b.nIndexNo || a.nBitCount != b.nBitCount)
        return false;
    if (exact)
        return a.nWidth == b.nWidth && a.nBit == b.nBit;
    // When both sides lack a bit number, the widths must be equal. Otherwise only "32-bit or not"
    // must agree, so widths 1 and 2 match.
    const bool aBit = qint16(a.nBit) >= 0, bBit = qint16(b.nBit) >= 0;
    if (!aBit && !bBit)
        return a.nWidth == b.nWidth;
    return (a.nWidth == 4) == (b.nWidth == 4);
}

bool sameAddress(const stGraphIOElemVar &a, const stGraphIOElemVar &b)
{
    // Unlike sameOperand, nBit is compared as stored and the width is not compared.
    return a.eRegType == b.eRegType && a.nAddr == b.nAddr && a.eIndexType == b.eIndexType
        && a.nIndexNo == b.nIndexNo && a.nBitCount == b.nBitCount && a.nBit == b.nBit;
}
