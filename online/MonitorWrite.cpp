/*
 * Turns a number typed in a write dialog into an operand's width and value bytes in link order,
 * using the byte builders of MonitorValues. The read helpers parse the text and refuse values
 * outside the type's range, and setWord and setLong store the result. The monitor write dialog and
 * the canvas value dialog number their types differently, and only the canvas path keeps a 4-byte
 * width for a 16-bit value. Labels and force-release helpers for the canvas dialog are in the same
 * place.
 */
#include "online/MonitorWrite.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstring>

#include "online/MonitorValues.h"

namespace {

// A decimal number of the given range, read by QString's own number parsing.
bool readSigned(const QString &text, qint64 min, qint64 max, qint64 *out)
{
    bool ok = false;
    const qint64 v = text.toLongLong(&ok);
    if (!ok || v < min || v > max)
        return false;
    *out = v;
    return true;
}

bool readUnsigned(const QString &text, quint64 max, quint64 *out)
{
    bool ok = false;
    const quint64 v = text.toULongLong(&ok);
    if (!ok || v > max)
        return false;
    *out = v;
    return true;
}

bool readFloatBits(const QString &text, quint32 *bits)
{
    bool ok = false;
    const float f = text.toFloat(&ok);
    if (!ok)
        return false;
    std::memcpy(bits, &f, sizeof f);
    return true;
}

quint16 bcdOf(quint64 v)
{
    // Packs one decimal digit per nibble, e.g. 1234 becomes 1*4096 + 2*256 + 3*16 + 4 = 0x1234.
    // The caller limits the value to 9999, so four digits always fit.
    return quint16((v / 1000) * 4096 + (v / 100 % 10) * 256 + (v / 10 % 10) * 16 + v % 10);
}

void setWord(stGraphIOElemVar &var, quint16 value)
{
    var.nWidth = 2;
    var.vecValue = wordValueBytes(value);
}

void setLong(stGraphIOElemVar &var, quint32 value)
{
    var.nWidth = 4;
    var.vecValue = longValueBytes(value);
}

} // namespace

ValueEncoding encodeMonitorWrite(const QString &text, int dataType, stGraphIOElemVar &var)
{
    // An empty text leaves var untouched.
    if (text.isEmpty())
        return ValueEncoding::Ignored;
    qint64 s = 0;
    quint64 u = 0;
    quint32 bits = 0;
    switch (dataType) {
    case DisplayUnsigned16:
        if (!readUnsigned(text, 65535, &u))
            return ValueEncoding::Refused;
        setWord(var, quint16(u));
        break;
    case DisplaySigned16:
        if (!readSigned(text, -32768, 32767, &s))
            return ValueEncoding::Refused;
        // A negative value is stored in two's complement: -1 becomes 0xFFFF, bytes FF FF.
        setWord(var, quint16(s));
        break;
    case DisplayBcd:
        if (!readUnsigned(text, 9999, &u))
            return ValueEncoding::Refused;
        setWord(var, bcdOf(u));
        break;
    case DisplayUnsigned32:
        if (!readUnsigned(text, 0xFFFFFFFFu, &u))
            return ValueEncoding::Refused;
        setLong(var, quint32(u));
        break;
    case DisplaySigned32:
        if (!readSigned(text, INT32_MIN, INT32_MAX, &s))
            return ValueEncoding::Refused;
        // Likewise -1 becomes 0xFFFFFFFF.
        setLong(var, quint32(s));
        break;
    case DisplayFloat:
        if (!readFloatBits(text, &bits))
            return ValueEncoding::Refused;
        setLong(var, bits);
        break;
    default:
        return ValueEncoding::Refused;
    }
    return ValueEncoding::Encoded;
}

ValueEncoding encodeCanvasValue(const QString &text, int dataType, stGraphIOElemVar &var)
{
    if (text.isEmpty() || var.eRegType == REG_NONE)
        return ValueEncoding::Ignored;
    qint64 s = 0;
    quint64 u = 0;
    quint32 bits = 0;
    quint16 word = 0;
    // The 16-bit types break to the shared tail below, which picks the width; the 32-bit types set
    // their bytes and return here.
    switch (dataType) {
    case CanvasSigned16:
        if (!readSigned(text, -32768, 32767, &s))
            return ValueEncoding::Refused;
        word = quint16(s);
        break;
    case CanvasUnsigned16:
        if (!readUnsigned(text, 65535, &u))
            return ValueEncoding::Refused;
        word = quint16(u);
        break;
    case CanvasSigned32:
        if (!readSigned(text, INT32_MIN, INT32_MAX, &s))
            return ValueEncoding::Refused;
        setLong(var, quint32(s));
        return ValueEncoding::Encoded;
    case CanvasUnsigned32:
        if (!readUnsigned(text, 0xFFFFFFFFu, &u))
            return ValueEncoding::Refused;
        setLong(var, quint32(u));
        return ValueEncoding::Encoded;
    case CanvasFloat:
        if (!readFloatBits(text, &bits))
            return ValueEncoding::Refused;
        setLong(var, bits);
        return ValueEncoding::Encoded;
    default:
        return ValueEncoding::Refused;
    }
    // A 16-bit value: the low word of a 4-byte operand, its high word 0.
    if (var.nWidth >= 4) {
        // The word becomes the low word and the high word is 0: -1 into a 4-byte operand gives
        // bytes FF FF 00 00, which reads back as 65535, not -1.
        var.nWidth = 4;
        var.vecValue = {quint8(word >> 8), quint8(word), 0, 0};
    } else {
        setWord(var, word);
    }
    return ValueEncoding::Encoded;
}

QString valueInputErrorText(const char *dialogContext)
{
    return QCoreApplication::translate(dialogContext, "数值输入错误！");
}

QString operandLabel(const stGraphIOElemVar &var)
{
    const qint32 n = var.nAddr;
    QString label;
    switch (var.eRegType) {
    // Inputs and outputs are numbered in octal: number 8 gives "X010".
    case REG_X: label = QString::asprintf("X%03o", unsigned(n)); break;
    case REG_Y: label = QString::asprintf("Y%03o", unsigned(n)); break;
    case REG_M: label = QStringLiteral("M%1").arg(n); break;
    case REG_S: label = QStringLiteral("S%1").arg(n); break;
    case REG_D: label = QStringLiteral("D%1").arg(n); break;
    case REG_T: label = QStringLiteral("T%1").arg(n); break;
    case REG_C: label = QStringLiteral("C%1").arg(n); break;
    case REG_AI: label = QStringLiteral("AI%1").arg(n); break;
    case REG_AO: label = QStringLiteral("AO%1").arg(n); break;
    case REG_TV: label = QStringLiteral("TV%1").arg(n); break;
    case REG_CV: label = QStringLiteral("CV%1").arg(n); break;
    case REG_V: label = QStringLiteral("V%1").arg(n); break;
    case REG_Z: label = QStringLiteral("Z%1").arg(n); break;
    default: return QString();
    }
    if (var.eIndexType == REG_V)
        label += QStringLiteral("V%1").arg(var.nIndexNo);
    else if (var.eIndexType == REG_Z)
        label += QStringLiteral("Z%1").arg(var.nIndexNo);
    // A bit number takes precedence; the Kn prefix is added only when there is no bit number.
    if (var.nBit >= 0)
        label += QStringLiteral(".%1").arg(var.nBit);
    else if (var.nBitCount >= 1)
        label.prepend(QStringLiteral("K%1").arg(var.nBitCount));
    return label;
}

bool offersForceRelease(const stGraphIOElemVar &var)
{
    // 127 is the highest number here, octal 177.
    return (var.eRegType == REG_X || var.eRegType == REG_Y) && var.nAddr <= 127;
}

stGraphIOElemVar allForcesOperand(const stGraphIOElemVar &var)
{
    stGraphIOElemVar all = var;
    all.nAddr = 255;
    return all;
}
