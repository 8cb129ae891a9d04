#include "fx5u_bin.h"

#include "Func_Check.h"

namespace {

const Fx5uBin& fx(const PlcDriver& d) { return static_cast<const Fx5uBin&>(d); }

constexpr int BatchRead = 0x0401;
constexpr int BatchWrite = 0x1401;
constexpr int WordUnits = 0x0000;
constexpr int BitUnits = 0x0001;
constexpr int DeviceD = 0xA8;
// The head device number is three bytes wide.
constexpr int MaxDeviceNumber = 0xFFFFFF;
// Reply: subheader, network, PC, module I/O, module station, data length, end code.
constexpr int ReplyHeader = 11;
const char replyStart[] = "\xD0\x00\x00\xFF\xFF\x03\x00";

void putLe16(QByteArray& f, int v)
{
    f.append(char(v & 0xFF));
    f.append(char((v >> 8) & 0xFF));
}

int le16(const QByteArray& r, int i)
{
    return static_cast<unsigned char>(r.at(i)) | static_cast<unsigned char>(r.at(i + 1)) << 8;
}

// Subheader, access route (network 0, PC FF, module 03FF, station 0), the request data
// length, the monitoring timer, command, subcommand, head device, device code, points.
QByteArray request(int dataBytes, int command, int subcommand, int head, int code, int points)
{
    QByteArray f("\x50\x00\x00\xFF\xFF\x03\x00", 7);
    f.reserve(21 + dataBytes);
    putLe16(f, 12 + dataBytes);
    putLe16(f, 0x0010);
    putLe16(f, command);
    putLe16(f, subcommand);
    putLe16(f, head & 0xFFFF);
    f.append(char((head >> 16) & 0xFF));
    f.append(char(code));
    putLe16(f, points);
    return f;
}

bool deviceNumberFits(qint64 head, qint64 points)
{
    return head >= 0 && points >= 1 && head + points - 1 <= MaxDeviceNumber;
}

// Bits are read as the words that hold them: from the word that holds the first bit,
// as many words as the bits need.
int wordsForBits(int bitAddress, int bits)
{
    return bits > 0 ? int((qint64(bitAddress) % 16 + bits + 15) / 16) : 0;
}

// Cyclic lists, one per register type, emptied into the read list in type order: each
// bit list into blocks of whole words (bit address, word count), each word list into
// word blocks. A bit variable is cut from the word that holds its first bit, so no
// block holds more than its words.
int placeCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    step = 1;
    if (Fx5uBin::isBit(v.regType)) {
        const int a = v.address;
        v.address = a - a % 16;
        total = count > 0 ? a % 16 + count : 0;
        unit = 16 * fx(d).bitBlockWords();
        return v.regType;
    }
    if (v.regType == Fx5uBin::DBit) {
        total = wordsForBits(v.address, count);
        v.address /= 16;
        unit = fx(d).wordLimit();
        return v.regType;
    }
    if (Fx5uBin::isWord(v.regType)) {
        total = count;
        unit = fx(d).wordLimit();
        return v.regType;
    }
    return -1;
}

void mergeCyclic(PlcDriver& d, QVector<QList<RW_VAR>>& lists)
{
    for (int t = Fx5uBin::XBit; t <= Fx5uBin::BBit; ++t)
        MergeBitBlocks(lists[t], fx(d).bitBlockWords(), &d.readList, 16);
    for (int t = Fx5uBin::DBit; t <= Fx5uBin::WWord; ++t)
        MergeByteBlocks(lists[t], fx(d).wordLimit(), &d.readList);
}

// One-shot reads: bits as the words that hold them, chunk k at bit address + 16k words;
// D bits as their data-register words.
bool shapeOnce(const PlcDriver& d, RW_VAR& v, int parsed, int& unit, int& step)
{
    step = 1;
    unit = fx(d).wordLimit();
    if (Fx5uBin::isBit(v.regType)) {
        v.address = parsed - parsed % 16;
        v.length = wordsForBits(parsed, v.length);
        unit = fx(d).bitChunkWords();
        step = 16;
    } else if (v.regType == Fx5uBin::DBit) {
        v.address = parsed / 16;
        v.length = wordsForBits(parsed, v.length);
    } else {
        v.address = parsed;
    }
    return true;
}

DriverHooks::HostWrite hostWriteKind(int type)
{
    if (type >= Fx5uBin::YBit && type <= Fx5uBin::DBit)
        return DriverHooks::BitByBit;
    return Fx5uBin::isWord(type) ? DriverHooks::WordBlocks : DriverHooks::NoWrite;
}

int hostWriteBlockWords(const PlcDriver& d)
{
    return qMin(d.frameLimit(), int(Fx5uBin::MaxWriteWords));
}

// Pass-through reads are answered with the reply of a direct read.
void remoteReadSizes(const RW_VAR& v, int& replyLength, int& header, int& data)
{
    data = v.regType < Fx5uBin::DBit ? 8 * v.length : 2 * v.length;
    header = ReplyHeader;
    replyLength = ReplyHeader + data;
}

// Everything in which fx5ubin differs from another driver, in one place.
constexpr DriverHooks makeHooks()
{
    DriverHooks h = protocolHooks<Fx5uBin>();
    h.handShake = nullptr;              // no connection handshake, no sequence numbers
    h.checkHSReturn = nullptr;
    h.placeCyclic = placeCyclic;
    h.mergeCyclic = mergeCyclic;
    h.cyclicListCount = Fx5uBin::TypeCount;
    h.shapeMultiCyclic = nullptr;
    h.cyclicOneStation = true;          // the mirror is one for all stations
    h.mergeStationGroup = nullptr;
    h.shapeOnce = shapeOnce;
    h.hostWriteKind = hostWriteKind;
    h.hostWriteBlockWords = hostWriteBlockWords;
    h.registerSpan = Fx5uBin::registerSpan;
    h.remoteReadSizes = remoteReadSizes;
    h.remoteWriteReplyLength = ReplyHeader;
    h.handshakeAtStart = 0;
    h.sequenceNumbers = false;
    h.remoteStoreFrame = -1;
    h.failedOnceAlwaysCalledBack = true;
    h.lockEveryCall = false;
    h.handshakeFailure = DriverHooks::RetryThenZero;
    h.rebuildOnRetry = false;
    h.giveUpDrop = DriverHooks::DropPending;
    h.noticeOnGiveUp = false;
    h.remoteGoodKind = RemoteStoreWhenAux0IsMinus1;
    h.coalesceMatchesId0 = false;
    return h;
}

constexpr DriverHooks fxHooks = makeHooks();

} // namespace

Fx5uBin::Fx5uBin() : PlcDriver(fxHooks) {}

// ---- register types and address texts ----

int Fx5uBin::deviceCode(int type)
{
    static const unsigned char codes[TypeCount] = {0x9C, 0x9D, 0x90, 0x92, 0x93, 0xC1, 0xC4, 0x98, 0x91,
                                                   0xA0, 0xA8, 0xA8, 0xAF, 0xC2, 0xC5, 0xA9, 0xB4};
    return type >= 0 && type < TypeCount ? codes[type] : 0;
}

RegisterSpan Fx5uBin::registerSpan(int type)
{
    static const int bytes[BBit + 1] = {XBytes, YBytes, MBytes, LBytes, FBytes,
                                        TSBytes, CSBytes, SBytes, SMBytes, BBytes};
    static const int words[WWord - DWord + 1] = {DWords, RWords, TNWords, CNWords, SDWords, WWords};
    if (isBit(type))
        return {8 * qint64(bytes[type]), 0, 1, 1};
    if (type == DBit)
        return {16 * qint64(DWords), 0, 1, 1};
    if (isWord(type))
        return {words[type - DWord], 0, 1, 1};
    return {};
}

// X and Y octal, B and W hexadecimal, a D bit "word.bit" (word * 16 + bit), the rest
// decimal. A text that does not convert reads as 0; an address outside its area, or a
// D-bit text without its point, is refused.
int Fx5uBin::StringAddressToInt(int regType, const QString& text)
{
    qint64 value = 0;
    bool ok = false;
    if (regType == XBit || regType == YBit) {
        value = text.toInt(&ok, 8);
    } else if (regType == BBit || regType == WWord) {
        value = text.toInt(&ok, 16);
    } else if (regType == DBit) {
        value = SlotAndWord(text, 16);
        ok = true;
    } else {
        value = text.toInt(&ok);
    }
    if (!ok)
        value = 0;
    const RegisterSpan span = registerSpan(regType);
    if (value < 0 || (span.size > 0 && value >= span.size))
        return -1;
    return int(value);
}

// ---- frames ----

void Fx5uBin::ReadRegister(RW_VAR* var)
{
    if (isBit(var->regType))
        ReadBool(var);
    else if (var->regType == DBit || isWord(var->regType))
        ReadAnalog(var);
}

void Fx5uBin::WriteRegister(RW_VAR* var)
{
    const int type = var->regType;
    if (type >= YBit && type <= BBit)
        WriteBool(var);
    else if (type == DBit)
        WriteBool_D_Bit(var);
    else if (isWord(type))
        WriteAnalog(var);
    // A D bit reaches the mirror with the next read of its word.
    if (linkError == 0 && type != DBit)
        WriteDataToLocal(var);
}

// `length` words of bits from the bit address: 16 points a word, two points a reply byte.
void Fx5uBin::ReadBool(RW_VAR* var)
{
    const int n = var->length;
    if (n > MaxReadBitWords || !deviceNumberFits(var->address, 16 * qint64(n)))
        return;
    queueFrame(*var, request(0, BatchRead, BitUnits, var->address, deviceCode(var->regType), 16 * n),
               ReplyHeader + 8 * n, ReplyHeader, 8 * n);
    startRequest(1);
}

// `length` words from the word address; word i at reply bytes 11 + 2i, low byte first.
void Fx5uBin::ReadAnalog(RW_VAR* var)
{
    const int n = var->length;
    if (n > MaxReadWords || !deviceNumberFits(var->address, n))
        return;
    queueFrame(*var, request(0, BatchRead, WordUnits, var->address, deviceCode(var->regType), n),
               ReplyHeader + 2 * n, ReplyHeader, 2 * n);
    startRequest(1);
}

// `length` words of the value, low byte first; missing bytes are sent as 0.
void Fx5uBin::WriteAnalog(RW_VAR* var)
{
    const int n = var->length;
    if (n > MaxWriteWords || !deviceNumberFits(var->address, n))
        return;
    QByteArray f = request(2 * n, BatchWrite, WordUnits, var->address, deviceCode(var->regType), n);
    for (int i = 0; i < 2 * n; ++i)
        f.append(i < var->value.size() ? var->value.at(i) : '\0');
    queueFrame(*var, f, ReplyHeader, 0, 0);
    startRequest(1);
}

// `length` points, one nibble each, the first point of a byte in its high nibble: 1 for a
// value byte of 1, else 0.
void Fx5uBin::WriteBool(RW_VAR* var)
{
    const int n = var->length;
    if (n > MaxBitPoints || !deviceNumberFits(var->address, n))
        return;
    const int dataBytes = (n + 1) / 2;
    QByteArray f = request(dataBytes, BatchWrite, BitUnits, var->address, deviceCode(var->regType), n);
    auto on = [var](int i) { return i < var->value.size() && var->value.at(i) == 1 ? 1 : 0; };
    for (int j = 0; j < dataBytes; ++j)
        f.append(char(on(2 * j) << 4 | on(2 * j + 1)));
    queueFrame(*var, f, ReplyHeader, 0, 0);
    startRequest(1);
}

// Bits of data registers, written by reading the words they lie in and writing them
// back: the read goes first (aux0 -1); its reply patches each bit into the queued write
// (SpecialRegisterSave), which then goes out as a word write of the same words.
void Fx5uBin::WriteBool_D_Bit(RW_VAR* var)
{
    const int n = var->length;
    if (n < 1 || var->address < 0)
        return;
    const int first = var->address / 16;
    const int words = wordsForBits(var->address, n);
    if (words > MaxWriteWords || !deviceNumberFits(first, words))
        return;

    RW_VAR read = *var;
    read.operation = 0;
    read.aux0 = -1;
    read.address = first;
    read.length = words;
    queueFrame(read, request(0, BatchRead, WordUnits, first, DeviceD, words), ReplyHeader + 2 * words,
               ReplyHeader, 2 * words);

    // The write keeps the bit address and the bits of the variable for the patch; its
    // words are those of the read reply once patched.
    RW_VAR write = *var;
    write.operation = 1;
    write.aux0 = 0;
    QByteArray f = request(2 * words, BatchWrite, WordUnits, first, DeviceD, words);
    f.append(QByteArray(2 * words, '\0'));
    queueFrame(write, f, ReplyHeader, 0, 0);
    startRequest(2);
}

// ---- reply check ----

// A reply answers a request of this link when it starts with the response subheader and
// the access route as sent, counts its own bytes from the end code on, and carries end
// code 0; an error response has another length and fails before this check.
int Fx5uBin::CheckGetData(QByteArray* reply, int length)
{
    if (requestQueue.isEmpty() || !reply)
        return 0;
    length = qMin(length, int(reply->size()));
    const QByteArray& r = *reply;
    if (length < ReplyHeader || !r.startsWith(QByteArray::fromRawData(replyStart, 7))
        || le16(r, 7) != length - 9 || le16(r, 9) != 0)
        return 0;
    const int operation = requestQueue.first().var.operation;
    return operation == 0 ? 1 : operation == 1 ? 2 : 0;
}

// ---- mirror ----

MirrorBytes Fx5uBin::bitArea(int type)
{
    switch (type) {
    case XBit: return {xArea, XBytes};
    case YBit: return {yArea, YBytes};
    case MBit: return {mArea, MBytes};
    case LBit: return {lArea, LBytes};
    case FBit: return {fArea, FBytes};
    case TSBit: return {tsArea, TSBytes};
    case CSBit: return {csArea, CSBytes};
    case SBit: return {sArea, SBytes};
    case SMBit: return {smArea, SMBytes};
    case BBit: return {bArea, BBytes};
    default: return {nullptr, 0};
    }
}

MirrorWords Fx5uBin::wordArea(int type)
{
    switch (type) {
    case DBit: case DWord: return {dArea, DWords};
    case RWord: return {rArea, RWords};
    case TNWord: return {tnArea, TNWords};
    case CNWord: return {cnArea, CNWords};
    case SDWord: return {sdArea, SDWords};
    case WWord: return {wArea, WWords};
    default: return {nullptr, 0};
    }
}

void Fx5uBin::SaveToLocalDataErea(QByteArray* reply)
{
    if (requestQueue.isEmpty() || !reply)
        return;
    const int type = requestQueue.first().var.regType;
    if (isBit(type))
        SaveBitToUC(*reply, bitArea(type));
    else if (type == DBit)
        SpecialRegisterSave(reply, wordArea(type));
    else if (isWord(type))
        SaveWordToUS(*reply, wordArea(type));
}

// Groups of 8 reply bytes, 16 points, from the head request's bit address on: reply byte
// j gives point 2j from its bit 4 and point 2j + 1 from its bit 0.
void Fx5uBin::SaveBitToUC(const QByteArray& reply, MirrorBytes area)
{
    const Protocol& head = requestQueue.first();
    const int h = head.replyHeaderLength;
    const qint64 a = head.var.address;
    for (int g = 0; g < head.replyDataLength / 8 && h + 8 * g + 7 < reply.size(); ++g) {
        QByteArray points(16, '\0');
        for (int j = 0; j < 8; ++j) {
            const unsigned char b = static_cast<unsigned char>(reply.at(h + 8 * g + j));
            points[2 * j] = char((b >> 4) & 1);
            points[2 * j + 1] = char(b & 1);
        }
        const qint64 first = a + 16 * qint64(g);
        if (first <= INT_MAX)
            SetBit_unsigned_char(int(first), area, points, 16);
    }
}

void Fx5uBin::SaveWordToUS(const QByteArray& reply, MirrorWords area)
{
    SaveWord_unsigned_short(reply, requestQueue.first(), area, WordOrder::LowFirst);
}

// Stores the words of a data-register read; when the read belongs to a D-bit write
// (aux0 -1, the write queued behind it), patches the write's bits into the words read
// and puts them into the write's frame.
void Fx5uBin::SpecialRegisterSave(QByteArray* reply, MirrorWords area)
{
    SaveWordToUS(*reply, area);
    const Protocol& read = requestQueue.first();
    if (read.var.aux0 != -1 || requestQueue.size() < 2)
        return;
    Protocol& write = requestQueue[1];
    const int first = read.var.address;
    const int words = read.replyDataLength / 2;
    const int h = read.replyHeaderLength;
    if (write.frame.size() != 21 + 2 * words || reply->size() < h + 2 * words)
        return;
    QList<unsigned short> w;
    for (int k = 0; k < words; ++k)
        w.append(static_cast<unsigned short>(le16(*reply, h + 2 * k)));
    const RW_VAR& bits = write.var;
    for (int i = 0; i < bits.length && i < bits.value.size(); ++i) {
        const qint64 bit = qint64(bits.address) + i;
        const qint64 k = bit / 16 - first;
        const char value = bits.value.at(i);
        if (k < 0 || k >= words || (value != 0 && value != 1))
            continue;
        const unsigned short mask = static_cast<unsigned short>(1u << (bit % 16));
        w[k] = value == 1 ? static_cast<unsigned short>(w[k] | mask) : static_cast<unsigned short>(w[k] & ~mask);
    }
    for (int k = 0; k < words; ++k) {
        write.frame[21 + 2 * k] = char(w[k] & 0xFF);
        write.frame[22 + 2 * k] = char(w[k] >> 8);
    }
}

void Fx5uBin::writeLocal(const RW_VAR& v)
{
    if (isBit(v.regType))
        SetBit_unsigned_char(v.address, bitArea(v.regType), v.value, v.length);
    else if (v.regType == DBit)
        SetBit_unsigned_short(v.address, wordArea(v.regType), v.value, v.length);
    else if (isWord(v.regType))
        SetValue_unsigned_short(v.address, wordArea(v.regType), v.value, v.length);
}

void Fx5uBin::readLocal(int type, int a, int, QByteArray* out, int count)
{
    if (isBit(type))
        GetBit_unsigned_char(out, bitArea(type), a, count);
    else if (type == DBit)
        GetBit_unsigned_short(out, wordArea(type), a, count);
    else if (isWord(type))
        GetWord_unsigned_short(out, wordArea(type), a, count);
}
