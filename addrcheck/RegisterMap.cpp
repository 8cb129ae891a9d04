/*
 * Turns register names into kinds and kinds into composite list entries, and judges parsed
 * operands with them. initRegMap must run first: with empty maps checkReg recognises no plain list
 * entry and finds an empty composite for every kind. SplitWordBitCombine cuts the typed text into
 * main, bit and group parts, CheckWordBitCombine stores bit and group in the record, and checkReg
 * then tests that record against an instruction's allowed-kind list.
 */
#include "addrcheck/RegisterMap.h"

#include <QObject>
#include <QRegularExpression>
#include <QStringList>

QMap<QString, qint32> g_mapRegsMap;
QMap<qint32, QString> g_mapWordOffset;

void initRegMap()
{
    if (g_mapRegsMap.isEmpty()) {
        static const struct { const char *name; ePLCRegType kind; } regs[] = {
            {"X", REG_X},   {"Y", REG_Y},   {"AI", REG_AI}, {"AO", REG_AO}, {"M", REG_M},
            {"S", REG_S},   {"D", REG_D},   {"T", REG_T},   {"C", REG_C},   {"TV", REG_TV},
            {"CV", REG_CV}, {"H", REG_H},   {"K", REG_K},   {"V", REG_V},   {"Z", REG_Z},
        };
        for (const auto &r : regs)
            g_mapRegsMap.insert(QString::fromLatin1(r.name), r.kind);
    }
    if (g_mapWordOffset.isEmpty()) {
        // Word kinds map to their name plus a point, the entry of the word.bit form; bit kinds map
        // to K plus their name, the entry of the bit-group form.
        static const struct { ePLCRegType kind; const char *entry; } offsets[] = {
            {REG_D, "D."},   {REG_V, "V."},   {REG_Z, "Z."},   {REG_TV, "TV."}, {REG_CV, "CV."},
            {REG_AI, "AI."}, {REG_AO, "AO."}, {REG_X, "KX"},   {REG_Y, "KY"},   {REG_S, "KS"},
            {REG_M, "KM"},   {REG_C, "KC"},   {REG_T, "KT"},
        };
        for (const auto &o : offsets)
            g_mapWordOffset.insert(o.kind, QString::fromLatin1(o.entry));
    }
}

namespace {

// Result of an entry lookup: empty when the list holds the entry, the list itself otherwise.
QString admitEntry(const QStringList &entries, const QString &list, const QString &entry)
{
    return entries.contains(entry) ? QString() : list;
}

} // namespace

QString checkReg(const stGraphIOElemVar &record, QString list, quint8 width)
{
    const QStringList entries = list.split(QLatin1Char(','), Qt::KeepEmptyParts);
    const bool hasCv = entries.contains(QLatin1String("CV"));
    const bool hasCv32 = entries.contains(QLatin1String("CV32"));
    const bool isCv = record.eRegType == REG_CV;

    // Counter values: 16-bit CV0..CV199 and 32-bit CV200..CV255 are told apart first.
    if (hasCv && hasCv32)
        return isCv ? QString() : list;
    // Example: CV150 against a list holding CV32 but not CV returns "CV200~CV255" instead of the
    // list; a non-CV operand falls through to the rules below.
    if (hasCv32 && isCv)
        return record.nAddr > 199 ? QString() : QStringLiteral("CV200~CV255");
    if (hasCv && isCv)
        return record.nAddr <= 199 ? QString() : QStringLiteral("CV0~CV199");

    // A kind without an entry, such as H or K, gets an empty composite, which only an empty list
    // part can match.
    const QString composite = g_mapWordOffset.value(record.eRegType);
    if (record.nBit >= 0)
        return admitEntry(entries, list, composite);

    // Example: K20M0 is refused at width 2 with the list plus a translated note, and at width 4 is
    // admitted when "KM" is listed.
    if (record.nBitCount >= 1) {
        const int n = record.nBitCount;
        if (n <= 16)
            return admitEntry(entries, list, composite);
        if (width < 4)
            return list + QObject::tr("\n\t且单字指令合成字应小于等于16位");
        if (n <= 32)
            return admitEntry(entries, list, composite);
        return list + QObject::tr("\n\t且双字指令合成字应小于等于32位");
    }

    // Plain operand: register names come first in every list; the scan stops at the first
    // entry that is not one.
    for (const QString &entry : entries) {
        // Example: list "D,V,D." admits a V operand at V, while an M operand reaches "D.", which
        // is no register name, and gets the list back.
        auto it = g_mapRegsMap.constFind(entry);
        if (it == g_mapRegsMap.constEnd())
            return list;
        if (it.value() == record.eRegType)
            return QString();
    }
    return list;
}

bool SplitWordBitCombine(const QString &text, QString &mainPart, QString &bit, QString &group,
                         bool isFloat)
{
    // For floats the points are decimal points and no bit is cut. Example: "D5.A" gives mainPart
    // "D5" and bit "A"; "D5." is refused because an empty bit text does not read as a number.
    const int points = text.count(QLatin1Char('.'));
    if (points > 2 || (points == 2 && !isFloat))
        return false;
    if (points == 1 && !isFloat) {
        const int at = text.indexOf(QLatin1Char('.'));
        const QString bitText = text.mid(at + 1);
        bool ok = false;
        bitText.toUInt(&ok, 16);
        if (!ok)
            return false;
        bit = bitText;
        mainPart = text.left(at);
    }

    static const QRegularExpression groupForm(
        QStringLiteral("^K[0-9]+[MSXYTC][0-9]+([VZ][0-9]+)?$"));
    static const QRegularExpression bitOperandStart(QStringLiteral("[MSXYTC][0-9]"));
    // The pattern allows no point, so text that had a bit never matches. Example: "K8M0" finds M0
    // at index 2, so group is "8" and mainPart "M0".
    if (groupForm.match(text).hasMatch()) {
        const int at = text.indexOf(bitOperandStart);
        const QString groupText = text.mid(1, at - 1);
        bool ok = false;
        const uint n = groupText.toUInt(&ok, 10);
        if (!ok || n > 32767)
            return false;
        group = groupText;
        mainPart = text.mid(at);
    }
    return true;
}

bool CheckWordBitCombine(stGraphIOElemVar &record, const QString &bit, const QString &group)
{
    const ePLCRegType kind = record.eRegType;
    if (!bit.isEmpty()) {
        const bool wordKind = kind == REG_D || kind == REG_TV || kind == REG_CV || kind == REG_V
                              || kind == REG_Z || kind == REG_AI || kind == REG_AO;
        if (!wordKind)
            return false;
        bool ok = false;
        const uint n = bit.toUInt(&ok, 16);
        if (!ok || n > 15)
            return false;
        record.nBit = qint16(n);
    } else {
        record.nBit = -1;
    }

    if (group.isEmpty()) {
        record.nBitCount = 0;
        return true;
    }
    const bool bitKind = kind == REG_X || kind == REG_Y || kind == REG_M || kind == REG_S
                         || kind == REG_C || kind == REG_T;
    // A group refused here leaves nBit already written by the step above.
    if (!bitKind)
        return false;
    bool ok = false;
    const uint n = group.toUInt(&ok, 10);
    if (!ok || n > 32767)
        return false;
    record.nBitCount = qint16(n);
    return true;
}

bool JudgeAddrLimit(const ePLCRegType &kind, qint32 number)
{
    // The unsigned cast makes negative numbers exceed 127, so they are refused too.
    if (kind == REG_X || kind == REG_Y)
        return quint32(number) <= 127;
    return true;
}
