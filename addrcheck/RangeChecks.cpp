/*
 * Checks that constant operands (K and H) lie within the bounds their instruction allows, and
 * reads K texts by instruction and operand position. Each CheckRange function compares one value
 * against bounds; on failure it writes the bounds as text into message, which it leaves untouched
 * on success. RangeCheck picks bounds by a constant type, while CheckHKRange picks them by an
 * instruction's family and code and mostly delegates to RangeCheck. StrCheckRangeK, which the
 * operand parser calls in checked mode, turns a K text into a stored K value under the rule
 * kReading gives for that code and position.
 */
#include "addrcheck/RangeChecks.h"
#include "addrcheck/CodeLists.h"
#include "common/FloatBits.h"

#include <QObject>

#include <initializer_list>

namespace {

bool isConstant(const stGraphIOElemVar &operand)
{
    return operand.eRegType == REG_K || operand.eRegType == REG_H;
}

// K checked as a float against integer bounds, H against hexadecimal bounds.
bool floatBounds(QString &message, const stGraphIOElemVar &op, qint32 min, qint32 max)
{
    // K is compared as a float made from the stored integer, so K5 meets the bounds 1..1024. H is
    // compared unsigned.
    if (op.eRegType == REG_K)
        return CheckRangeD(message, float(op.nAddr), float(min), float(max));
    return CheckRangeH(message, op.nAddr, quint32(min), quint32(max));
}

// K with unsigned decimal bounds, H with hexadecimal bounds.
bool unsignedBounds(QString &message, const stGraphIOElemVar &op, quint32 max)
{
    if (op.eRegType == REG_K)
        return CheckRangeULD(message, op.nAddr, 0, max);
    return CheckRangeH(message, op.nAddr, 0, max);
}

// The codes listed first take any unsigned 32-bit constant. 10517 and 10519 use the signed 16-bit
// bounds, 10518 and 10520 the signed 32-bit bounds, and every other code of family 210 is bounded
// to 0..65535.
bool pulseOutputRange(quint32 code, QString &message, const stGraphIOElemVar &op)
{
    if (oneOf(code, {10501, 10502, 10503, 10504, 10505, 10509, 10526, 10543}))
        return unsignedBounds(message, op, 0xFFFFFFFFu);
    if (oneOf(code, {10517, 10519}))
        return RangeCheck(CONST_S16, message, op);
    if (oneOf(code, {10518, 10520}))
        return RangeCheck(CONST_S32, message, op);
    return unsignedBounds(message, op, 0xFFFF);
}

} // namespace

// The comparison is unsigned, so a stored -1 reads as 0xFFFFFFFF and fails a 0..0xFFFF bound. The
// message prints at least four hex digits: the bounds 0 and 0xFFFF give H0000~HFFFF.
bool CheckRangeH(QString &message, qint32 value, quint32 min, quint32 max)
{
    const quint32 v = quint32(value);
    if (v >= min && v <= max)
        return true;
    message = QString::asprintf("H%04X", min) + QLatin1Char('~') + QString::asprintf("H%04X", max);
    return false;
}

// The comparison is signed: the bounds -32768..32767 give the message K-32768~K32767.
bool CheckRangeLD(QString &message, qint32 value, qint32 min, qint32 max)
{
    if (value >= min && value <= max)
        return true;
    message = QStringLiteral("K%1~K%2").arg(min).arg(max);
    return false;
}

// The stored value is compared as unsigned, so a K of -1 counts as 4294967295 and passes a
// 0..0xFFFFFFFF bound.
bool CheckRangeULD(QString &message, qint32 value, quint32 min, quint32 max)
{
    const quint32 v = quint32(value);
    if (v >= min && v <= max)
        return true;
    message = QStringLiteral("K%1~K%2").arg(min).arg(max);
    return false;
}

bool CheckRangeD(QString &message, float value, float min, float max)
{
    // Written as two refusing comparisons, so a NaN passes.
    if (min > value || value > max) {
        message = QStringLiteral("K%1~K%2")
                      .arg(QString::asprintf("%g", double(min)), QString::asprintf("%g", double(max)));
        return false;
    }
    return true;
}

// Only K and H are checked: any other kind, and any unknown type, returns false without a message.
// H is always compared unsigned, against 0..0xFFFF or 0..0xFFFFFFFF. CONST_FLOAT accepts only K,
// read back from its bit pattern and held within -999999..999999; an H fails there without a
// message.
bool RangeCheck(qint32 type, QString &message, stGraphIOElemVar operand)
{
    const qint32 v = operand.nAddr;
    const bool isK = operand.eRegType == REG_K;
    if (!isConstant(operand))
        return false;
    switch (type) {
    case CONST_S16:
        return isK ? CheckRangeLD(message, v, -32768, 32767) : CheckRangeH(message, v, 0, 0xFFFF);
    case CONST_U16:
    case CONST_U16_ALT:
        return isK ? CheckRangeLD(message, v, 0, 65535) : CheckRangeH(message, v, 0, 0xFFFF);
    case CONST_S32:
        return isK ? CheckRangeLD(message, v, INT32_MIN, INT32_MAX)
                   : CheckRangeH(message, v, 0, 0xFFFFFFFFu);
    case CONST_U32:
        return isK ? CheckRangeULD(message, v, 0, 0xFFFFFFFFu)
                   : CheckRangeH(message, v, 0, 0xFFFFFFFFu);
    case CONST_FLOAT:
        return isK && CheckRangeD(message, floatFromBits(quint32(v)), -999999.0f, 999999.0f);
    default:
        return false;
    }
}

// A non-constant operand returns false without a message. The family comes from the low 16 bits,
// but the listed codes are compared against the whole code. Family 1, family 211 and codes 10259
// and 10260 accept any constant.
bool CheckHKRange(quint32 code, QString &message, stGraphIOElemVar operand)
{
    if (!isConstant(operand))
        return false;
    const stGraphIOElemVar &op = operand;
    switch ((code & 0xFFFF) / 50) {
    case 1: // contacts
        return true;
    case 4: // compare contacts, by the whole code
        if (code == 201) return RangeCheck(CONST_S16, message, op);
        if (code == 202) return RangeCheck(CONST_S32, message, op);
        if (code == 203) return RangeCheck(CONST_FLOAT, message, op);
        return false;
    case 193: // coils
        // Coil constants are bounded to 1..65535, so K0 fails with the message K1~K65535.
        return floatBounds(message, op, 1, 65535);
    case 196:
        if (code == 9801) return RangeCheck(CONST_S16, message, op);
        if (oneOf(code, {9802, 9803})) return RangeCheck(CONST_S32, message, op);
        if (oneOf(code, {9804, 9805})) return RangeCheck(CONST_U16_ALT, message, op);
        if (oneOf(code, {9806, 9807})) return RangeCheck(CONST_FLOAT, message, op);
        return false;
    case 197:
        if (oneOf(code, {9851, 9853, 9855, 9857})) return RangeCheck(CONST_U16, message, op);
        if (oneOf(code, {9852, 9854, 9856, 9858})) return RangeCheck(CONST_U32, message, op);
        return false;
    case 198:
        if (code == 9901) return RangeCheck(CONST_S16, message, op);
        if (code == 9902) return RangeCheck(CONST_S32, message, op);
        if (code == 9903) return RangeCheck(CONST_FLOAT, message, op);
        if (oneOf(code, {9904, 9906})) return floatBounds(message, op, 1, 1024);
        if (code == 9905) return floatBounds(message, op, 1, 512);
        return false;
    case 199:
        if (code == 9962) return floatBounds(message, op, 1, 32767);
        return RangeCheck(CONST_FLOAT, message, op);
    case 200:
        if (oneOf(code, {10001, 10003, 10005, 10006, 10008, 10009, 10011, 10013, 10015}))
            return RangeCheck(CONST_S16, message, op);
        if (oneOf(code, {10002, 10004, 10007, 10010, 10012, 10014, 10016}))
            return RangeCheck(CONST_S32, message, op);
        if (oneOf(code, {10017, 10018})) return floatBounds(message, op, 1, 32767);
        return false;
    case 201: // timers
        return floatBounds(message, op, 0, 32767);
    case 202: // counters
        return RangeCheck(CONST_S32, message, op);
    case 204: // program control
        return RangeCheck(CONST_U16, message, op);
    case 205:
        if (oneOf(code, {10251, 10253, 10255, 10257})) return RangeCheck(CONST_U16, message, op);
        if (oneOf(code, {10252, 10254, 10256, 10258})) return RangeCheck(CONST_U32, message, op);
        if (oneOf(code, {10259, 10260})) return true;
        return false;
    case 206: // interrupts
        return floatBounds(message, op, 0, 255);
    case 208: // MBUS
        return RangeCheck(CONST_U16, message, op);
    case 209: // PID
        if (op.eRegType == REG_K) return CheckRangeLD(message, op.nAddr, 0, 65535);
        return CheckRangeH(message, op.nAddr, 0, 0xFFFF);
    case 210:
        return pulseOutputRange(code, message, op);
    case 211:
        return true;
    case 212:
        // These four codes bound K as a signed 16-bit value but H as an unsigned 16-bit value.
        // Every other auxiliary code uses the signed 32-bit bounds.
        if (oneOf(code, {10604, 10607, 10615, 10618})) {
            if (op.eRegType == REG_K) return RangeCheck(CONST_S16, message, op);
            return CheckRangeH(message, op.nAddr, 0, 0xFFFF);
        }
        return RangeCheck(CONST_S32, message, op);
    case 213: // free port: K and H alike with decimal bounds
        // Both kinds are compared as signed decimals, so an H constant also fails with the message
        // K0~K512.
        return CheckRangeLD(message, op.nAddr, 0, 512);
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------------------------
// Reading K texts by instruction and operand position

namespace {

// Default reads a signed decimal and falls back to 0. Zero stores 0 without reading the text.
// Signed and Unsigned refuse a text that does not convert. Duty accepts 0..100 only.
enum class KRule { Default, Zero, Signed, Unsigned, Duty };

struct KReading
{
    KRule rule = KRule::Default;
    const char *message = nullptr;
};

const char *const kS16 = QT_TRANSLATE_NOOP("QObject", "可输入范围为K-32768-K32767");
const char *const kS32 = QT_TRANSLATE_NOOP("QObject", "可输入范围为K-2147483648-K2147483647");
const char *const kU16 = QT_TRANSLATE_NOOP("QObject", "可输入范围为K0-K65535");
const char *const kHelp =
    QT_TRANSLATE_NOOP("QObject", "可输入范围请查看帮助文档,根据不同型号进行设置");
const char *const kLowU32 = QT_TRANSLATE_NOOP("QObject", "可输入范围为k0-k4294967295");
const char *const kLowU16 = QT_TRANSLATE_NOOP("QObject", "可输入范围为k0-k65535");
const char *const kLowDuty = QT_TRANSLATE_NOOP("QObject", "可输入范围为k0-k100");
const char *const kDutyRange = QT_TRANSLATE_NOOP("QObject", "可输入范围为K0-K100");
const char *const kLowS32 = QT_TRANSLATE_NOOP("QObject", "可输入范围为k-2147483648-k2147483647");

KReading zero() { return {KRule::Zero, nullptr}; }
KReading sig(const char *m) { return {KRule::Signed, m}; }
KReading uns(const char *m) { return {KRule::Unsigned, m}; }

bool in(qint32 index, std::initializer_list<qint32> indexes)
{
    for (qint32 i : indexes)
        if (i == index)
            return true;
    return false;
}

// The rule for one code and operand position; positions follow addrcheckOperandIndex
// (the last operand of three or more is 0).
KReading kReading(quint32 code, qint32 index)
{
    // The first code match wins, and a code no branch matches gets Default. For example, code 9904
    // is Signed with the K1-K1024 text at position 0 and Zero at every other position, so its
    // other constants are stored as 0.
    if (code == 201) return index == 0 ? zero() : sig(kS16);
    if (code == 202) return index == 0 ? zero() : sig(kS32);
    if (oneOf(code, {9801, 9901})) return index == 2 ? zero() : sig(kS16);
    if (oneOf(code, {9802, 9803, 9902})) return index == 2 ? zero() : sig(kS32);
    if (oneOf(code, {9804, 9805, 9851, 9853, 9855, 9857, 10251, 10253, 10255, 10257}))
        return index == 0 ? zero() : sig(kU16);
    if (oneOf(code, {9852, 9854, 9856, 9858, 10252, 10254, 10256, 10258}))
        return index == 0 ? zero() : sig(kS32);
    if (oneOf(code, {9904, 9906}))
        return index == 0 ? sig(QT_TRANSLATE_NOOP("QObject", "可输入范围为K1-K1024")) : zero();
    if (code == 9905)
        return index == 0 ? sig(QT_TRANSLATE_NOOP("QObject", "可输入范围为K1-K512")) : zero();
    if (oneOf(code, {9962, 10017, 10018}))
        return index == 0 ? sig(QT_TRANSLATE_NOOP("QObject", "可输入范围为K1-K32767")) : zero();
    if (oneOf(code, {10001, 10003, 10005, 10006, 10008, 10009, 10011, 10013, 10015}))
        return index == 0 ? zero() : sig(kS16);
    if (oneOf(code, {10002, 10004, 10007, 10010, 10012, 10014, 10016}))
        return index == 0 ? zero() : sig(kS32);
    if (oneOf(code, {10051, 10052, 10053}))
        return index == 1 ? zero() : sig(QT_TRANSLATE_NOOP("QObject", "可输入范围为K0-K32767"));
    // Every position of these codes reads a signed 32-bit decimal.
    if (oneOf(code, {10101, 10102, 10103, 10551, 10552, 10553}))
        return sig(kS32);
    if (oneOf(code, {10501, 10503})) {
        if (in(index, {0, 3})) return zero();
        return index == 1 ? uns(kHelp) : uns(kLowU32);
    }
    // 10502 and 10511 share every rule except position 1, where their refusal texts differ.
    // Position 2 uses the Duty rule.
    if (code == 10502 || code == 10511) {
        if (index == 3) return zero();
        if (index == 1) return uns(code == 10502 ? kHelp : kU16);
        if (index == 2) return {KRule::Duty, nullptr};
        return uns(kLowDuty);
    }
    if (oneOf(code, {10504, 10505, 10522})) return index == 2 ? uns(kLowU32) : zero();
    if (oneOf(code, {10513, 10514, 10521})) return index == 2 ? uns(kLowU16) : zero();
    if (oneOf(code, {10508, 10510, 10512})) return in(index, {0, 3}) ? zero() : uns(kU16);
    if (code == 10509) return in(index, {0, 3}) ? zero() : uns(kHelp);
    if (oneOf(code, {10517, 10519})) return in(index, {0, 3}) ? zero() : sig(kS16);
    if (oneOf(code, {10518, 10520})) {
        if (in(index, {0, 3})) return zero();
        return index == 2 ? sig(kHelp) : sig(kLowS32);
    }
    if (code == 10526) return in(index, {0, 3, 4}) ? zero() : uns(kHelp);
    // These two codes store 0 at every position.
    if (oneOf(code, {10542, 10543})) return zero();
    if (oneOf(code, {10604, 10607, 10611})) return index == 0 ? zero() : sig(kS16);
    if (oneOf(code, {10605, 10608})) return index == 0 ? zero() : sig(kS32);
    if (oneOf(code, {10615, 10618})) return index == 2 ? zero() : sig(kS16);
    return {};
}

void storeK(stGraphIOElemVar &record, qint32 value)
{
    record.eRegType = REG_K;
    record.nAddr = value;
}

} // namespace

bool StrCheckRangeK(quint32 code, stGraphIOElemVar &record, QString &message, qint32 index,
                    QString text)
{
    const KReading r = kReading(code, index);
    bool ok = false;
    switch (r.rule) {
    case KRule::Default: {
        const qint32 v = text.toInt(&ok, 10); // a text that is no number reads as 0
        // Only this branch clears bUnsigned; the other rules leave it as the record had it.
        record.bUnsigned = false;
        storeK(record, ok ? v : 0);
        return true;
    }
    case KRule::Zero:
        storeK(record, 0);
        return true;
    case KRule::Signed: {
        const qint32 v = text.toInt(&ok, 10);
        if (!ok) {
            message = QObject::tr(r.message);
            return false;
        }
        storeK(record, v);
        return true;
    }
    case KRule::Unsigned: {
        // The value is stored through a cast, so 4294967295 is kept as the 32-bit pattern of -1.
        const quint32 v = text.toUInt(&ok, 10);
        if (!ok) {
            message = QObject::tr(r.message);
            return false;
        }
        storeK(record, qint32(v));
        return true;
    }
    case KRule::Duty: {
        // The bound is tested before ok. A text that does not convert reads as 0, passes the bound
        // and is refused with kLowDuty. A number that converts but exceeds 100, such as K150, is
        // refused with kDutyRange.
        const quint32 v = text.toUInt(&ok, 10);
        if (v > 100) {
            message = QObject::tr(kDutyRange);
            return false;
        }
        if (!ok) {
            message = QObject::tr(kLowDuty);
            return false;
        }
        storeK(record, qint32(v));
        return true;
    }
    }
    // Reached only for a rule value outside the enumeration.
    return false;
}
