/*
 * Drives a PLC over text command lines: each read or write of a register type becomes one "RDS" or
 * "WRS" line with fixed-width decimal or hexadecimal fields, queued with the reply length, header
 * length and data length it expects. CheckGetData checks each reply, reads are parsed field by
 * field into mirror areas that serve every station, and readLocal answers the host from those
 * areas. The 32-bit value types are addressed per value but measured in 16-bit halves, so
 * placeCyclic and shapeOnce halve lengths before cutting, and mergeCyclic and finishOnce double
 * them back. The hook table sends the link-start line first and retries it without limit.
 */
#include "kv_nano.h"

#include "Func_Check.h"

#include <QMutexLocker>

namespace {

// The cast holds because kvHooks, which only KvNano's constructor installs, is the only table that
// passes drivers to these hooks.
KvNano& kv(PlcDriver& d) { return static_cast<KvNano&>(d); }
const KvNano& kv(const PlcDriver& d) { return static_cast<const KvNano&>(d); }

// Working lists in the order they are emptied into the read list: the bit devices, the
// word devices, the contacts, the 32-bit values.
constexpr int ListOrder[KvNano::TypeCount] = {
    KvNano::R, KvNano::B, KvNano::MR, KvNano::LR, KvNano::CR, KvNano::VB,
    KvNano::DM, KvNano::W, KvNano::TM, KvNano::Z, KvNano::CM, KvNano::VM,
    KvNano::T, KvNano::C,
    KvNano::TC, KvNano::TS, KvNano::CC, KvNano::CS, KvNano::CTH, KvNano::CTC};

// Gives the working list a type goes into. ListOrder holds all twenty types, so -1 comes only for
// a type outside 0..TypeCount-1, and placeCyclic then refuses the variable.
int listIndex(int type)
{
    for (int i = 0; i < KvNano::TypeCount; ++i) {
        if (ListOrder[i] == type)
            return i;
    }
    return -1;
}

// Fixed-width fields of the frames.
QByteArray decimal(qint64 v, int width)
{
    // Pads with leading zeros and, with truncation on, cuts a longer number to its first width
    // characters: decimal(7, 3) is "007" and decimal(12345, 3) is "123". Callers check fits()
    // first so that the cut does not happen.
    return QByteArray::number(v).rightJustified(width, '0', true);
}

QByteArray hex4(int a)
{
    // Only the low 16 bits are printed, so the field is always four characters: 0x1A gives "001A".
    return QByteArray::number(a & 0xFFFF, 16).toUpper().rightJustified(4, '0');
}

// channel (3 digits) and bit (2 digits) of a relay's bit address.
QByteArray channelBit(int a)
{
    // Example: bit address 1234 is channel 77, bit 2, giving "07702".
    return decimal(a / 16, 3) + decimal(a % 16, 2);
}

// The address field of a type fits its digits.
bool fits(qint64 v, int digits)
{
    // The limit is 10^digits, so fits(999, 3) holds and fits(1000, 3) and any negative value do
    // not.
    qint64 limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    return v >= 0 && v < limit;
}

unsigned char valueByte(const QByteArray& value, int i)
{
    // Bytes past the end of the value read as 0, so a short value writes zeros instead of reading
    // out of range.
    return i < value.size() ? static_cast<unsigned char>(value.at(i)) : 0;
}

// Builds value k little-endian from bytes 4k..4k+3, the highest byte shifted in first: bytes 01 00
// 00 00 give 1.
quint32 valueAt(const QByteArray& value, int k)
{
    quint32 v = 0;
    for (int b = 3; b >= 0; --b)
        v = v << 8 | valueByte(value, 4 * k + b);
    return v;
}

// The decimal number of `digits` characters from position p.
quint64 decimalAt(const QByteArray& r, int p, int digits)
{
    // No bounds check here; each caller first makes sure that p + digits stays within the reply.
    quint64 v = 0;
    for (int i = 0; i < digits; ++i)
        v = v * 10 + quint64(ASCIIToDigital(static_cast<unsigned char>(r.at(p + i))));
    return v;
}

// Returns the working list index and sets the block size for the type. For value types the count
// in halves becomes values, rounded up and capped by the values left in the area. Example: 5
// halves at TC address 510 (512 values) give min(3, 2) = 2.
int placeCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    const int index = listIndex(v.regType);
    if (index < 0)
        return -1;
    step = 1;
    unit = kv(d).blockUnits(v.regType);
    total = count;
    if (KvNano::isValueType(v.regType)) {
        // Cut in values here; the merge turns lengths back into 16-bit halves.
        const qint64 left = KvNano::Elements[v.regType] - qint64(v.address);
        total = int(qMin<qint64>((qint64(count) + 1) / 2, left));
    }
    return index;
}

// Empties the lists in ListOrder order, so readList gets bit blocks, then word blocks, contacts
// and values. Value lists get their lengths doubled back to halves, and their block limit is
// doubled with them, because blockUnits counts values.
void mergeCyclic(PlcDriver& d, QVector<QList<RW_VAR>>& lists)
{
    KvNano& k = kv(d);
    for (int i = 0; i < KvNano::TypeCount; ++i) {
        const int type = ListOrder[i];
        QList<RW_VAR>& l = lists[i];
        if (KvNano::isValueType(type)) {
            for (RW_VAR& v : l)
                v.length *= 2;
            k.DoubleWordVarReCreat(&l, 2 * k.blockUnits(type), int(d.readList.size()));
        } else {
            k.WordVarReCreat(&l, k.blockUnits(type), int(d.readList.size()));
        }
    }
}

// Rejects a type outside the table. The chunk size is the frame limit, capped by what the count
// field can carry. A value-type length in halves is floored to whole values and capped by those
// left: 7 halves give 3 values, so an odd half is dropped.
bool shapeOnce(const PlcDriver& d, RW_VAR& v, int parsed, int& unit, int& step)
{
    if (v.regType < 0 || v.regType >= KvNano::TypeCount)
        return false;
    v.address = parsed;
    step = 1;
    unit = qMin(d.frameLimit(), KvNano::countFieldLimit(v.regType));
    if (KvNano::isValueType(v.regType)) {
        // Chunks of values; finishOnce counts their lengths in halves again.
        const qint64 left = KvNano::Elements[v.regType] - qint64(parsed);
        v.length = int(qMin<qint64>(v.length / 2, left));
    }
    return true;
}

void finishOnce(const PlcDriver&, QList<RW_VAR>& chunks)
{
    for (RW_VAR& c : chunks) {
        if (KvNano::isValueType(c.regType))
            c.length *= 2;
    }
}

// Bit types are written point by point, word types in blocks and 32-bit values one by one. Any
// type that is none of these gets NoWrite.
DriverHooks::HostWrite hostWriteKind(int type)
{
    if (KvNano::isBitType(type))
        return DriverHooks::BitByBit;
    if (KvNano::isWordType(type))
        return DriverHooks::WordBlocks;
    return KvNano::isValueType(type) ? DriverHooks::ValueByValue : DriverHooks::NoWrite;
}

// One record per word.
int hostWriteBlockWords(const PlcDriver&)
{
    return 1;
}

// Pass-through reads are answered with the line of a direct read of the type.
void remoteReadSizes(const RW_VAR& v, int& replyLength, int& header, int& data)
{
    // Gives the same sizes as the matching Read* function so that a pass-through reply parses like
    // a direct one. T and C are tested before the word check. Example: TC with length 4 halves is
    // 2 values, a reply length of 23 and 22 data characters.
    const int n = v.length / 2;
    header = 0;
    if (v.regType == KvNano::T || v.regType == KvNano::C) {
        replyLength = 24 * v.length + 1;
        data = 2 * v.length;
    } else if (KvNano::isWordType(v.regType)) {
        replyLength = 6 * v.length + 1;
        data = 6 * v.length;
    } else if (v.regType >= KvNano::TC && v.regType <= KvNano::CS) {
        replyLength = 11 * n + 1;
        data = 11 * n;
    } else if (v.regType == KvNano::CTH || v.regType == KvNano::CTC) {
        replyLength = 24 * n + 1;
        header = 2;
        data = 11 * n;
    } else {
        replyLength = 2 * v.length + 1;
        data = 2 * v.length;
    }
}

// A good pass-through reply is stored, except for a frame other than the first of a
// request the host marked with aux0 -1.
int remoteGoodKind(PlcDriver& d, QByteArray* reply)
{
    // With no request pending, nothing is stored and 4 is still returned.
    if (d.requestQueue.isEmpty())
        return 4;
    // For a request marked with aux0 -1, only the first answered frame is stored.
    if (d.requestQueue.first().var.aux0 == -1 && d.info().framesAnswered != 1)
        return 0;
    d.hooks.saveToLocal(d, reply);
    return 4;
}

// Starts from the protocol defaults and overrides the rest. The lambdas capture nothing, so the
// whole table can be built at compile time.
constexpr DriverHooks makeHooks()
{
    DriverHooks h = protocolHooks<KvNano>();
    h.handShake = [](PlcDriver& d) { kv(d).Keyence_HandShake(); };
    h.checkHSReturn = [](PlcDriver& d, QByteArray* r) { return kv(d).Keyence_CheckHSReturn(r); };
    h.placeCyclic = placeCyclic;
    h.mergeCyclic = mergeCyclic;
    h.cyclicListCount = KvNano::TypeCount;
    // No per-station shaping or grouping, since one mirror serves all stations.
    h.shapeMultiCyclic = nullptr;
    h.cyclicOneStation = true;          // the mirror is one for all stations
    h.mergeStationGroup = nullptr;
    h.shapeOnce = shapeOnce;
    h.finishOnceChunks = finishOnce;
    h.hostWriteKind = hostWriteKind;
    h.hostWriteBlockWords = hostWriteBlockWords;
    h.registerSpan = KvNano::registerSpan;
    h.remoteReadSizes = remoteReadSizes;
    h.remoteWriteReplyLength = 4;       // "OK" CR LF
    h.handshakeAtStart = 1;             // the link start comes first
    h.sequenceNumbers = false;
    h.frameSequence = false;
    h.emptyQueueFirst = true;
    h.remoteStoreFrame = -1;
    h.remoteGoodKind = remoteGoodKind;
    h.failedOnceAlwaysCalledBack = true;
    h.lockEveryCall = false;
    h.handshakeFailure = DriverHooks::RetryForever;   // the link start again and again
    h.rebuildOnRetry = false;
    h.giveUpDrop = DriverHooks::DropPending;
    h.noticeOnGiveUp = false;
    h.coalesceMatchesId0 = false;
    return h;
}

// Built once at compile time and shared by every KvNano.
constexpr DriverHooks kvHooks = makeHooks();

} // namespace

// Element count of each area in enum order (R, B, MR, LR, CR, VB, T, C, DM, W, TM, Z, TC, TS, CC,
// CS, CTH, CTC, CM, VM). For value types it counts 32-bit values. It bounds address parsing,
// mirror writes and registerSpan.
const int KvNano::Elements[TypeCount] = {9600, 8192, 9600, 3200, 1440, 8192, 512, 256, 32768, 16384,
                                         512, 13, 512, 512, 256, 256, 4, 8, 9000, 10000};

KvNano::KvNano() : PlcDriver(kvHooks) {}

// The largest count the line's count field can carry: one digit for CTH and CTC, two for T, C and
// values, three otherwise. These match the n checks in the Read and Write functions.
int KvNano::countFieldLimit(int type)
{
    if (type == CTH || type == CTC)
        return 9;
    if (type == T || type == C || isValueType(type))
        return 99;
    return 999;
}

// Names are in enum order. A type outside the table gives an empty name.
const char* KvNano::device(int type)
{
    static const char* const names[TypeCount] = {"R", "B", "MR", "LR", "CR", "VB", "T", "C", "DM", "W",
                                                 "TM", "Z", "TC", "TS", "CC", "CS", "CTH", "CTC", "CM", "VM"};
    return type >= 0 && type < TypeCount ? names[type] : "";
}

// Bits, words and 32-bit values of a cyclic block: 4R bits or words, R contacts, R values,
// each within its count field.
int KvNano::blockUnits(int type) const
{
    // Example: with a frame limit of 100, DM gets min(400, 999) = 400 words, TC gets min(100, 99)
    // = 99 values and CTH gets 9.
    const int r = frameLimit();
    const qint64 units = type == T || type == C || isValueType(type) ? r : 4 * qint64(r);
    return int(qMin<qint64>(units, countFieldLimit(type)));
}

// ---- address texts ----

// B, VB and W hexadecimal; R, MR, LR and CR of three characters or more "channel" and two
// bit digits (channel * 16 + bit); the rest decimal. A text that is no number reads as 0;
// an address outside its area is refused.
int KvNano::StringAddressToInt(int regType, const QString& text)
{
    // Example: R "10015" is channel 100, bit 15, so 100 * 16 + 15 = 1615. A text of one or two
    // characters is read as a plain decimal.
    qint64 v = 0;
    if (regType == B || regType == VB || regType == W) {
        bool ok = false;
        v = text.toLongLong(&ok, 16);
        if (!ok)
            v = 0;
    } else if ((regType == R || regType == MR || regType == LR || regType == CR) && text.size() > 2) {
        v = qint64(DecimalOrZero(text.left(text.size() - 2))) * 16 + DecimalOrZero(text.right(2));
    } else {
        v = DecimalOrZero(text);
    }
    // A type outside the table gets no upper bound check; only a negative value is refused for it.
    if (v < 0 || (regType >= 0 && regType < TypeCount && v >= Elements[regType]))
        return -1;
    return int(v);
}

// Bit and word types span their element count. Value types return a default span.
RegisterSpan KvNano::registerSpan(int type)
{
    if (isBitType(type) || isWordType(type))
        return {Elements[type], 0, 1, 1};
    // 32-bit values are counted in halves: their bounds are this driver's own.
    return {};
}

// ---- lists ----

int KvNano::ReCreatReadVarList(QList<HOST_VAR*>* list)
{
    // Returns 0 whatever the base call does.
    PlcDriver::ReCreatReadVarList(list);
    return 0;
}

// MergeByteBlocks appends the merged blocks to readList, so the result counts every block so far,
// not just this type's.
int KvNano::WordVarReCreat(QList<RW_VAR>* sorted, int limit, int appended)
{
    MergeByteBlocks(*sorted, limit, &readList);
    Q_UNUSED(appended);
    return int(readList.size());
}

// Addresses count values, lengths 16-bit halves: an entry spans n + 2 (a - s) halves of
// the open block.
int KvNano::DoubleWordVarReCreat(QList<RW_VAR>* sorted, int limit, int appended)
{
    Q_UNUSED(appended);
    bool open = false;
    qint64 s = 0;
    for (const RW_VAR& e : *sorted) {
        if (open) {
            const qint64 span = e.length + 2 * (qint64(e.address) - s);
            if (span <= readList.last().length)
                continue;
            if (span <= limit) {
                readList.last().length = int(span);
                continue;
            }
        }
        readList.append(e);
        s = e.address;
        open = true;
    }
    return int(readList.size());
}

// ---- frames ----

void KvNano::queueLine(const RW_VAR& var, const QByteArray& line, int replyLength, int header, int data)
{
    // Each line is its own request and is started as soon as it is queued.
    queueFrame(var, line, replyLength, header, data);
    startRequest(1);
}

void KvNano::Keyence_HandShake()
{
    // The reply is expected to be four characters.
    queueLine(RW_VAR(), QByteArrayLiteral("CR\r\n"), 4, 0, 0);
}

int KvNano::Keyence_CheckHSReturn(QByteArray* reply)
{
    // Only an exact "CC\r\n" is accepted; a null or any other reply returns 0 and leaves
    // handshakeNeeded set.
    if (!reply || *reply != QByteArrayLiteral("CC\r\n"))
        return 0;
    info().handshakeNeeded = 0;
    return 1;
}

void KvNano::ReadRegister(RW_VAR* var)
{
    // W is read through ReadBool_BVB, which sends it as a ".U" word read. Unknown types send
    // nothing.
    switch (var->regType) {
    case R: case MR: case LR: case CR: ReadBool_RMRLRCR(var); break;
    case B: case VB: case W: ReadBool_BVB(var); break;
    case T: case C: ReadBool_TC(var); break;
    case DM: case TM: case Z: case CM: case VM: ReadAnalog_DMTMZCMVM(var); break;
    case TC: case TS: case CC: case CS: ReadAnalog_TC_CS(var); break;
    case CTH: case CTC: ReadAnalog_CTCCTH(var); break;
    default: break;
    }
}

void KvNano::WriteRegister(RW_VAR* var)
{
    switch (var->regType) {
    case R: case MR: case LR: case CR: WriteBool_RMRLRCR(var); break;
    case B: case VB: WriteBool_BVB(var); break;
    case T: case C: WriteBool_TC(var); break;
    case W: WriteAnalog_W(var); break;
    case DM: case TM: case Z: case CM: case VM: WriteAnalog_DMTMZCMVM(var); break;
    case TC: case TS: case CC: case CS: WriteAnalog_TC_CS(var); break;
    case CTH: case CTC: WriteAnalog_CTCCTH(var); break;
    default: break;
    }
    // The mirror is updated only when linkError is 0 at this point.
    if (linkError == 0)
        WriteDataToLocal(var);
}

// A count that its field cannot carry, or an address outside its field, is not sent.
void KvNano::ReadBool_RMRLRCR(RW_VAR* v)
{
    // The channel, address / 16, must fit three digits, so the address must be below 16000.
    // Example: R at address 35 with 4 points gives "RDS R00203 004\r", expecting a 9-character
    // reply with 8 data characters.
    const int n = v->length;
    if (n < 1 || n > 999 || !fits(v->address / 16, 3))
        return;
    queueLine(*v, "RDS " + QByteArray(device(v->regType)) + channelBit(v->address) + ' ' + decimal(n, 3) + '\r',
              2 * n + 1, 0, 2 * n);
}

// B and VB give 2 characters per point. W is sent as a ".U" word read at 6 characters per word.
void KvNano::ReadBool_BVB(RW_VAR* v)
{
    const int n = v->length;
    if (n < 1 || n > 999 || v->address < 0 || v->address > 0xFFFF)
        return;
    if (v->regType == W)
        queueLine(*v, "RDS W" + hex4(v->address) + ".U " + decimal(n, 3) + '\r', 6 * n + 1, 0, 6 * n);
    else
        queueLine(*v, "RDS " + QByteArray(device(v->regType)) + hex4(v->address) + ' ' + decimal(n, 3) + '\r',
                  2 * n + 1, 0, 2 * n);
}

// Each contact takes 24 reply characters, but data is 2n so that SaveBit_unsigned_char reads n
// one-digit fields spaced 24 apart.
void KvNano::ReadBool_TC(RW_VAR* v)
{
    const int n = v->length;
    if (n < 1 || n > 99 || !fits(v->address, 3))
        return;
    queueLine(*v, "RDS " + QByteArray(device(v->regType)) + decimal(v->address, 3) + ".D " + decimal(n, 2) + '\r',
              24 * n + 1, 0, 2 * n);
}

// Data is 6n so that SaveWord_unsigned_short reads n five-digit fields.
void KvNano::ReadAnalog_DMTMZCMVM(RW_VAR* v)
{
    const int n = v->length;
    if (n < 1 || n > 999 || !fits(v->address, 5))
        return;
    queueLine(*v, "RDS " + QByteArray(device(v->regType)) + decimal(v->address, 5) + ".U " + decimal(n, 3) + '\r',
              6 * n + 1, 0, 6 * n);
}

// The length counts halves: 6 halves are 3 values, giving a reply of 34 characters with 11 per
// value.
void KvNano::ReadAnalog_TC_CS(RW_VAR* v)
{
    const int n = v->length / 2;
    if (n < 1 || n > 99 || !fits(v->address, 3))
        return;
    queueLine(*v, "RDS " + QByteArray(device(v->regType)) + decimal(v->address, 3) + ".D " + decimal(n, 2) + '\r',
              11 * n + 1, 0, 11 * n);
}

// The address and count are one digit each. A 2-character header comes before fields spaced 24
// apart, and data is 11n so that the save reads n ten-digit fields.
void KvNano::ReadAnalog_CTCCTH(RW_VAR* v)
{
    const int n = v->length / 2;
    if (n < 1 || n > 9 || !fits(v->address, 1))
        return;
    queueLine(*v, "RDS " + QByteArray(device(v->regType)) + decimal(v->address, 1) + ".D " + decimal(n, 1) + '\r',
              24 * n + 1, 2, 11 * n);
}

namespace {

// One point: "1" only for a value byte of 1.
QByteArray bitDigit(const RW_VAR& v)
{
    // A value byte of 2, 0xFF or an empty value all give "0".
    return valueByte(v.value, 0) == 1 ? QByteArrayLiteral(" 1 1\r") : QByteArrayLiteral(" 1 0\r");
}

// Each word is taken little-endian from two bytes and written as 5 digits after a space: bytes 34
// 12 give " 04660".
QByteArray words(const RW_VAR& v)
{
    QByteArray f;
    for (int i = 0; i < v.length; ++i)
        f += ' ' + decimal(valueByte(v.value, 2 * i) | valueByte(v.value, 2 * i + 1) << 8, 5);
    return f;
}

// Values written unsigned, 10 digits each.
QByteArray values(const RW_VAR& v, int n)
{
    QByteArray f;
    for (int k = 0; k < n; ++k)
        f += ' ' + decimal(valueAt(v.value, k), 10);
    return f;
}

} // namespace

// A single point with no count field. The reply is expected to be the 4 characters that
// CheckGetData accepts.
void KvNano::WriteBool_RMRLRCR(RW_VAR* v)
{
    if (!fits(v->address / 16, 3))
        return;
    queueLine(*v, "WRS " + QByteArray(device(v->regType)) + channelBit(v->address) + bitDigit(*v), 4, 0, 0);
}

void KvNano::WriteBool_BVB(RW_VAR* v)
{
    if (v->address < 0 || v->address > 0xFFFF)
        return;
    queueLine(*v, "WRS " + QByteArray(device(v->regType)) + hex4(v->address) + bitDigit(*v), 4, 0, 0);
}

void KvNano::WriteBool_TC(RW_VAR* v)
{
    if (!fits(v->address, 3))
        return;
    queueLine(*v, "WRS " + QByteArray(device(v->regType)) + decimal(v->address, 3) + bitDigit(*v), 4, 0, 0);
}

// W writes take a hexadecimal address, unlike the decimal DM family.
void KvNano::WriteAnalog_W(RW_VAR* v)
{
    const int n = v->length;
    if (n < 1 || n > 999 || v->address < 0 || v->address > 0xFFFF)
        return;
    queueLine(*v, "WRS W" + hex4(v->address) + ".U " + decimal(n, 3) + words(*v) + '\r', 4, 0, 0);
}

void KvNano::WriteAnalog_DMTMZCMVM(RW_VAR* v)
{
    const int n = v->length;
    if (n < 1 || n > 999 || !fits(v->address, 5))
        return;
    queueLine(*v, "WRS " + QByteArray(device(v->regType)) + decimal(v->address, 5) + ".U " + decimal(n, 3)
                      + words(*v) + '\r',
              4, 0, 0);
}

// The length counts halves, so 4 halves write 2 values.
void KvNano::WriteAnalog_TC_CS(RW_VAR* v)
{
    const int n = v->length / 2;
    if (n < 1 || n > 99 || !fits(v->address, 3))
        return;
    queueLine(*v, "WRS " + QByteArray(device(v->regType)) + decimal(v->address, 3) + ".D " + decimal(n, 2)
                      + values(*v, n) + '\r',
              4, 0, 0);
}

void KvNano::WriteAnalog_CTCCTH(RW_VAR* v)
{
    const int n = v->length / 2;
    if (n < 1 || n > 9 || !fits(v->address, 1))
        return;
    queueLine(*v, "WRS " + QByteArray(device(v->regType)) + decimal(v->address, 1) + ".D " + decimal(n, 1)
                      + values(*v, n) + '\r',
              4, 0, 0);
}

// ---- reply check ----

int KvNano::CheckGetData(QByteArray* reply, int length)
{
    // Length is clipped to the reply. Operation 1 returns 2 only if the reply begins with
    // "OK\r\n". Operation 0 returns 1 for a reply ending in CR LF, except a 4-character reply
    // beginning with 'E'. Any other operation returns 0.
    if (requestQueue.isEmpty() || !reply)
        return 0;
    const QByteArray& r = *reply;
    length = qMin(length, int(r.size()));
    switch (requestQueue.first().var.operation) {
    case 1:
        return length >= 4 && r.startsWith("OK\r\n") ? 2 : 0;
    case 0:
        if (length == 4 && r.at(0) == 'E')
            return 0;
        return length >= 2 && r.at(length - 2) == '\r' && r.at(length - 1) == '\n' ? 1 : 0;
    default:
        return 0;
    }
}

// ---- mirror ----

unsigned char* KvNano::bitArea(int type)
{
    switch (type) {
    case R: return rArea;
    case B: return bArea;
    case MR: return mrArea;
    case LR: return lrArea;
    case CR: return crArea;
    case VB: return vbArea;
    case T: return tArea;
    case C: return cArea;
    default: return nullptr;
    }
}

unsigned short* KvNano::wordArea(int type)
{
    switch (type) {
    case DM: return dmArea;
    case W: return wArea;
    case TM: return tmArea;
    case Z: return zArea;
    case CM: return cmArea;
    case VM: return vmArea;
    default: return nullptr;
    }
}

quint32* KvNano::valueArea(int type)
{
    switch (type) {
    case TC: return tcArea;
    case TS: return tsArea;
    case CC: return ccArea;
    case CS: return csArea;
    case CTH: return cthArea;
    case CTC: return ctcArea;
    default: return nullptr;
    }
}

// The head request's type picks the parser: T and C read one digit per 24 characters, other bit
// types one per 2, words 5 digits per 6, CTH and CTC 10 digits per 24, and the remaining value
// types 10 digits per 11.
void KvNano::SaveToLocalDataErea(QByteArray* reply)
{
    if (requestQueue.isEmpty() || !reply)
        return;
    const int type = requestQueue.first().var.regType;
    if (type < 0 || type >= TypeCount)
        return;
    const int size = Elements[type];
    if (type == T || type == C)
        SaveBit_unsigned_char(*reply, bitArea(type), size, 24);   // a contact a 24-character field
    else if (isBitType(type))
        SaveBit_unsigned_char(*reply, bitArea(type), size, 2);
    else if (isWordType(type))
        SaveWord_unsigned_short(*reply, wordArea(type), size);
    else if (type == CTH || type == CTC)
        SaveWord_unsigned_int(*reply, valueArea(type), size, 24);
    else
        SaveWord_unsigned_int(*reply, valueArea(type), size, 11);
}

// Field i of d / 2 fields: one digit at h + stride * i.
void KvNano::SaveBit_unsigned_char(const QByteArray& reply, unsigned char* area, int size, int stride)
{
    const Protocol& head = requestQueue.first();
    const qint64 a = head.var.address;
    for (int i = 0; i < head.replyDataLength / 2; ++i) {
        const qint64 p = head.replyHeaderLength + qint64(stride) * i;
        if (p >= reply.size())
            break;
        if (a + i >= 0 && a + i < size)
            area[a + i] = static_cast<unsigned char>(ASCIIToDigital(static_cast<unsigned char>(reply.at(int(p)))));
    }
}

// Field i of d / 6 fields: 5 decimal digits at h + 6i.
void KvNano::SaveWord_unsigned_short(const QByteArray& reply, unsigned short* area, int size)
{
    const Protocol& head = requestQueue.first();
    const qint64 a = head.var.address;
    for (int i = 0; i < head.replyDataLength / 6; ++i) {
        const qint64 p = head.replyHeaderLength + 6 * qint64(i);
        if (p + 5 > reply.size())
            break;
        if (a + i >= 0 && a + i < size)
            area[a + i] = static_cast<unsigned short>(decimalAt(reply, int(p), 5));
    }
}

// Field i of d / 11 fields: 10 decimal digits at h + stride * i, modulo 2^32.
void KvNano::SaveWord_unsigned_int(const QByteArray& reply, quint32* area, int size, int stride)
{
    const Protocol& head = requestQueue.first();
    const qint64 a = head.var.address;
    for (int i = 0; i < head.replyDataLength / 11; ++i) {
        const qint64 p = head.replyHeaderLength + qint64(stride) * i;
        if (p + 10 > reply.size())
            break;
        if (a + i >= 0 && a + i < size)
            area[a + i] = quint32(decimalAt(reply, int(p), 10));
    }
}

// Bits take one value byte each. Words take two little-endian bytes each. Values count length in
// halves and take 4 bytes each, so a TC length of 4 with 8 bytes stores two values. Each loop
// stops when the value runs short or, per element, outside the area.
void KvNano::writeLocal(const RW_VAR& v)
{
    const int t = v.regType;
    if (t < 0 || t >= TypeCount)
        return;
    const qint64 a = v.address;
    const int size = Elements[t];
    if (isBitType(t)) {
        unsigned char* area = bitArea(t);
        for (int i = 0; i < v.length && i < v.value.size(); ++i) {
            if (a + i >= 0 && a + i < size)
                area[a + i] = static_cast<unsigned char>(v.value.at(i));
        }
    } else if (isWordType(t)) {
        unsigned short* area = wordArea(t);
        for (int i = 0; i < v.length && 2 * i + 1 < v.value.size(); ++i) {
            if (a + i >= 0 && a + i < size)
                area[a + i] = static_cast<unsigned short>(valueByte(v.value, 2 * i) | valueByte(v.value, 2 * i + 1) << 8);
        }
    } else {
        quint32* area = valueArea(t);
        for (int k = 0; k < v.length / 2 && 4 * k + 3 < v.value.size(); ++k) {
            if (a + k >= 0 && a + k < size)
                area[a + k] = valueAt(v.value, k);
        }
    }
}

// The station is ignored because the mirror is shared. Each loop stops at the end of the area.
void KvNano::readLocal(int t, int a, int, QByteArray* out, int count)
{
    if (t < 0 || t >= TypeCount)
        return;
    const int size = Elements[t];
    auto inside = [size](qint64 i) { return i >= 0 && i < size; };
    if (isBitType(t)) {
        const unsigned char* area = bitArea(t);
        // Only the low bit of each point is returned.
        for (int i = 0; i < count && inside(qint64(a) + i); ++i)
            putHostByte(out, i, area[a + i] & 1);
    } else if (isWordType(t)) {
        const unsigned short* area = wordArea(t);
        for (int i = 0; i < count && inside(qint64(a) + i); ++i) {
            putHostByte(out, 2 * qint64(i), area[a + i] & 0xFF);
            putHostByte(out, 2 * qint64(i) + 1, area[a + i] >> 8);
        }
    } else {
        const quint32* area = valueArea(t);
        // A count of one half returns just the low 16 bits of one value. Otherwise count / 2
        // values are returned, 4 little-endian bytes each.
        if (count == 1) {
            if (inside(a)) {
                putHostByte(out, 0, area[a] & 0xFF);
                putHostByte(out, 1, (area[a] >> 8) & 0xFF);
            }
            return;
        }
        for (int k = 0; k < count / 2 && inside(qint64(a) + k); ++k) {
            for (int b = 0; b < 4; ++b)
                putHostByte(out, 4 * qint64(k) + b, (area[a + k] >> (8 * b)) & 0xFF);
        }
    }
}
