#include "fins_master.h"

#include "Func_Check.h"

namespace {

using Fins = Omron_Fins_TcpIP_Series;

Fins& fins(PlcDriver& d) { return static_cast<Fins&>(d); }

constexpr int NodeAddressSend = 0;      // FINS/TCP commands
constexpr int NodeAddressReply = 1;
constexpr int FrameSend = 2;
constexpr int MemoryAreaRead = 0x0101;
constexpr int MemoryAreaWrite = 0x0102;
constexpr int NodeAddressReplyLength = 24;
// The largest count of items a frame's two-byte field carries.
constexpr int MaxItems = 0xFFFF;

void putBig(QByteArray& f, quint32 v, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        f.append(char((v >> (8 * i)) & 0xFF));
}

quint32 big(const QByteArray& r, int at, int bytes)
{
    quint32 v = 0;
    for (int i = 0; i < bytes; ++i)
        v = v << 8 | static_cast<unsigned char>(r.at(at + i));
    return v;
}

// Bits are read as the words that hold them, flags in groups of 8 from a multiple of 8:
// the units that hold n bits from the first, rounded up.
int unitsFor(int first, int n, int unitBits)
{
    return n > 0 ? int((qint64(first) % unitBits + n + unitBits - 1) / unitBits) : 0;
}

// Cyclic working lists of one station.
enum CyclicList { TimerFlags, CounterFlags, Cio, Wr, Hr, Ar, Dm, TimerPvs, CounterPvs, CyclicListCount };

int listOf(int type)
{
    static const int lists[Fins::TypeCount] = {Cio, Wr, Hr, Ar, Dm, TimerFlags, CounterFlags,
                                               Cio, Wr, Hr, Ar, Dm, TimerPvs, CounterPvs};
    return type >= 0 && type < Fins::TypeCount ? lists[type] : -1;
}

// Words: count words from the word; bits: the words that hold them; flags: from the
// group of 8 that holds the first, count flags (groups: `groups`).
void shapeBits(RW_VAR& v, int count, int& total)
{
    total = unitsFor(v.address, count, 16);
    v.address /= 16;
}

int placeCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    step = 1;
    unit = d.frameLimit();
    if (Fins::isFlag(v.regType)) {
        // Cut from the group that holds the first flag, so no piece needs more than R groups.
        total = count > 0 ? v.address % 8 + count : 0;
        v.address -= v.address % 8;
        unit = int(qMin<qint64>(8 * qint64(d.frameLimit()), INT_MAX));
    } else if (Fins::isBit(v.regType)) {
        shapeBits(v, count, total);
    } else if (Fins::isWord(v.regType)) {
        total = count;
    } else {
        return -1;
    }
    return listOf(v.regType);
}

void mergeCyclic(PlcDriver& d, QVector<QList<RW_VAR>>& lists)
{
    MergeBitBlocks(lists[TimerFlags], d.frameLimit(), &d.readList, 8);
    MergeBitBlocks(lists[CounterFlags], d.frameLimit(), &d.readList, 8);
    for (int l = Cio; l <= CounterPvs; ++l)
        MergeByteBlocks(lists[l], d.frameLimit(), &d.readList);
}

// Several stations: bits become blocks of their area's word type, flags groups of 8.
bool shapeMultiCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    step = 1;
    unit = d.frameLimit();
    if (Fins::isFlag(v.regType)) {
        total = unitsFor(v.address, count, 8);
        v.address -= v.address % 8;
        step = 8;
        return true;
    }
    if (Fins::isBit(v.regType)) {
        shapeBits(v, count, total);
        v.regType += Fins::CioWord;
        return true;
    }
    total = count;
    return Fins::isWord(v.regType);
}

void mergeStationGroup(PlcDriver& d, const QList<RW_VAR>& sorted)
{
    if (sorted.isEmpty())
        return;
    if (Fins::isFlag(sorted.first().regType)) {
        // Groups of 8 flags from multiples of 8, at most R groups a block.
        QList<RW_VAR> flags = sorted;
        for (RW_VAR& f : flags)
            f.length *= 8;
        MergeBitBlocks(flags, d.frameLimit(), &d.readList, 8);
        return;
    }
    QList<RW_VAR> words = sorted;
    fins(d).WordVarReCreat(&words, d.frameLimit(), 0);
}

bool shapeOnce(const PlcDriver& d, RW_VAR& v, int parsed, int& unit, int& step)
{
    step = 1;
    unit = d.frameLimit();
    if (Fins::isBit(v.regType)) {
        v.address = parsed / 16;
        v.length = unitsFor(parsed, v.length, 16);
    } else if (Fins::isFlag(v.regType)) {
        v.address = parsed - parsed % 8;
        v.length = unitsFor(parsed, v.length, 8);
        step = 8;
    } else if (Fins::isWord(v.regType)) {
        v.address = parsed;
    }
    // other types: the caller's address and length stand
    return true;
}

DriverHooks::HostWrite hostWriteKind(int type)
{
    if (Fins::isBit(type))
        return DriverHooks::BitByBit;
    return Fins::isWord(type) ? DriverHooks::WordBlocks : DriverHooks::NoWrite;
}

int hostWriteBlockWords(const PlcDriver& d)
{
    return d.frameLimit();
}

// Pass-through replies: 2 bytes a unit for flags, 4 for every other type.
void remoteReadSizes(const RW_VAR& v, int& replyLength, int& header, int& data)
{
    data = (Fins::isFlag(v.regType) ? 2 : 4) * v.length;
    header = 23;
    replyLength = data + 27;
}

// A station's first request is its node address request; it stays pending until a
// good reply, and the entry that asked for it waits at its list's head.
bool stationHandshake(PlcDriver& d, const RW_VAR& entry)
{
    Fins& f = fins(d);
    const auto it = f.stationMap.constFind(entry.station);
    if (it != f.stationMap.constEnd() && it.value() == 0)
        return false;
    f.stationMap.insert(entry.station, 1);
    f.OMRON_HandShake();
    return true;
}

// The reply to a node address request answers the lowest pending station.
bool stationHandshakeReply(PlcDriver& d, QByteArray* reply, int& status)
{
    Fins& f = fins(d);
    if (f.requestQueue.isEmpty() || !Fins::isNodeAddressRequest(f.requestQueue.first()))
        return false;
    int pending = -1;
    for (auto it = f.stationMap.cbegin(); it != f.stationMap.cend() && pending < 0; ++it) {
        if (it.value() == 1)
            pending = it.key();
    }
    if (pending < 0)
        return false;
    f.requestQueue.clear();
    if (f.OMRON_CheckHSReturn(reply) == 1) {
        f.stationMap.insert(pending, 0);
        status = 1;
    } else {
        status = 201;   // asked again with the next request, without limit
    }
    return true;
}

void afterGiveUp(PlcDriver& d)
{
    fins(d).stationMap.clear();
}

// Everything in which finsmaster differs from another driver, in one place.
constexpr DriverHooks makeHooks()
{
    DriverHooks h = protocolHooks<Fins>();
    h.handShake = nullptr;              // no connection handshake: one per station instead
    h.checkHSReturn = nullptr;
    h.stationHandshake = stationHandshake;
    h.stationHandshakeReply = stationHandshakeReply;
    h.afterGiveUp = afterGiveUp;
    h.placeCyclic = placeCyclic;
    h.mergeCyclic = mergeCyclic;
    h.cyclicListCount = CyclicListCount;
    h.shapeMultiCyclic = shapeMultiCyclic;
    h.mergeStationGroup = mergeStationGroup;
    h.shapeOnce = shapeOnce;
    h.hostWriteKind = hostWriteKind;
    h.hostWriteBlockWords = hostWriteBlockWords;
    h.registerSpan = Fins::registerSpan;
    h.remoteReadSizes = remoteReadSizes;
    h.remoteWriteReplyLength = 27;
    h.handshakeAtStart = 1;
    h.sequenceNumbers = false;
    h.remoteStoreFrame = -1;
    h.failedOnceAlwaysCalledBack = true;
    h.lockEveryCall = false;
    h.handshakeFailure = DriverHooks::RetryForever;
    h.rebuildOnRetry = false;
    h.giveUpDrop = DriverHooks::DropPending;
    h.noticeOnGiveUp = false;
    h.remoteGoodKind = RemoteAcceptOnly;   // pass-through replies are never stored
    h.coalesceMatchesId0 = false;
    return h;
}

constexpr DriverHooks finsHooks = makeHooks();

int areaWords(int type)
{
    switch (type) {
    case Fins::CioBit: case Fins::CioWord: return Fins::CioWords;
    case Fins::WrBit: case Fins::WrWord: return Fins::WrWords;
    case Fins::HrBit: case Fins::HrWord: return Fins::HrWords;
    case Fins::ArBit: case Fins::ArWord: return Fins::ArWords;
    case Fins::DmBit: case Fins::DmWord: return Fins::DmWords;
    case Fins::TimerPv: return Fins::TimerPvWords;
    case Fins::CounterPv: return Fins::CounterPvWords;
    default: return 0;
    }
}

} // namespace

Omron_Fins_TcpIP_Series::Omron_Fins_TcpIP_Series() : PlcDriver(finsHooks) {}

// ---- register types and address texts ----

RegisterSpan Omron_Fins_TcpIP_Series::registerSpan(int type)
{
    if (isBit(type))
        return {16 * qint64(areaWords(type)), 0, 1, 1};
    if (isFlag(type))
        return {8 * qint64(FlagBytes), 0, 1, 1};
    if (isWord(type))
        return {areaWords(type), 0, 1, 1};
    return {};
}

int Omron_Fins_TcpIP_Series::readAreaCode(int type)
{
    static const unsigned char codes[TypeCount] = {0xB0, 0xB1, 0xB2, 0xB3, 0x82, 0x09, 0x09,
                                                   0xB0, 0xB1, 0xB2, 0xB3, 0x82, 0x89, 0x89};
    return type >= 0 && type < TypeCount ? codes[type] : 0;
}

int Omron_Fins_TcpIP_Series::frameAddress(int type, int address)
{
    return (type == CounterFlag || type == CounterPv ? address + 0x8000 : address) & 0xFFFF;
}

// Bits "word.bit" (the bit is not limited to 0-15: 1.16 is bit 32), every other type a
// decimal number; what does not convert counts as 0. An address outside its area, or a
// bit text without its point, is refused.
int Omron_Fins_TcpIP_Series::StringAddressToInt(int regType, const QString& text)
{
    const qint64 value = isBit(regType) ? SlotAndWord(text, 16) : qint64(DecimalOrZero(text));
    const RegisterSpan span = registerSpan(regType);
    if (value < 0 || (span.size > 0 && value >= span.size))
        return -1;
    return int(value);
}

// ---- frames ----

// The FINS/TCP header of a frame with dataBytes after it, and for a FINS frame the
// command header: a request through no gateway to node 0 from node 0, service id 0.
QByteArray Omron_Fins_TcpIP_Series::header(int command, int dataBytes) const
{
    QByteArray f("FINS");
    const bool fins = command == FrameSend;
    putBig(f, quint32(8 + (fins ? 10 : 0) + dataBytes), 4);
    putBig(f, quint32(command), 4);
    putBig(f, 0, 4);
    if (fins)
        f.append(QByteArray("\x80\x00\x02\x00\x00\x00\x00\x00\x00\x00", 10));
    return f;
}

void Omron_Fins_TcpIP_Series::OMRON_HandShake()
{
    QByteArray f = header(NodeAddressSend, 4);
    putBig(f, ClientNode, 4);
    queueFrame(RW_VAR{}, f, NodeAddressReplyLength, 0, 0);
    startRequest(1);
}

bool Omron_Fins_TcpIP_Series::isNodeAddressRequest(const Protocol& p)
{
    return p.frameLength == 20 && p.frame.size() >= 12 && big(p.frame, 8, 4) == NodeAddressSend;
}

// The node address reply: "FINS", 16 bytes after the length field, the node address
// reply command and error code 0 (the client and server nodes it names are not used).
int Omron_Fins_TcpIP_Series::OMRON_CheckHSReturn(QByteArray* reply)
{
    if (!reply || reply->size() != NodeAddressReplyLength)
        return 0;
    const QByteArray& r = *reply;
    return r.startsWith("FINS") && big(r, 4, 4) == 16 && big(r, 8, 4) == NodeAddressReply
        && big(r, 12, 4) == 0;
}

void Omron_Fins_TcpIP_Series::ReadRegister(RW_VAR* var)
{
    if (var->regType >= 0 && var->regType < TypeCount)
        ReadAnalog(var);
}

void Omron_Fins_TcpIP_Series::WriteRegister(RW_VAR* var)
{
    if (isBit(var->regType))
        WriteBool(var);
    else if (isWord(var->regType))
        WriteAnalog(var);
    if (linkError == 0)
        WriteDataToLocal(var);
}

// `length` words, or groups of 8 flags, from `address`; one reply word (high byte first)
// a word, one reply byte a flag.
void Omron_Fins_TcpIP_Series::ReadAnalog(RW_VAR* var)
{
    const int type = var->regType;
    const qint64 items = isFlag(type) ? 8 * qint64(var->length) : var->length;
    if (items < 1 || items > MaxItems || var->address < 0)
        return;
    QByteArray f = header(FrameSend, 8);
    putBig(f, MemoryAreaRead, 2);
    f.append(char(readAreaCode(type)));
    putBig(f, quint32(frameAddress(type, var->address)), 2);
    f.append('\0');
    putBig(f, quint32(items), 2);
    const int data = int(isFlag(type) ? items : 2 * items);
    queueFrame(*var, f, ReplyHeader + data, ReplyHeader, data);
    startRequest(1);
}

// `length` words of the value (low byte first there), each sent high byte first. A value
// short of its words is not sent: the frame would announce more words than it carries.
void Omron_Fins_TcpIP_Series::WriteAnalog(RW_VAR* var)
{
    const int type = var->regType;
    const int n = var->length;
    if (n < 1 || n > MaxItems || var->address < 0 || var->value.size() < 2 * qint64(n))
        return;
    QByteArray data;
    for (int i = 0; i < n; ++i) {
        data.append(var->value.at(2 * i + 1));
        data.append(var->value.at(2 * i));
    }
    QByteArray f = header(FrameSend, 8 + 2 * n);
    putBig(f, MemoryAreaWrite, 2);
    f.append(char(readAreaCode(type)));
    putBig(f, quint32(frameAddress(type, var->address)), 2);
    f.append('\0');
    putBig(f, quint32(n), 2);
    f.append(data);
    queueFrame(*var, f, ReplyHeader, 0, 0);
    startRequest(1);
}

// One bit, whatever `length` says: 1 when the first value byte is 1, else 0.
void Omron_Fins_TcpIP_Series::WriteBool(RW_VAR* var)
{
    static const unsigned char bitAreas[DmBit + 1] = {0x30, 0x31, 0x32, 0x33, 0x02};
    const int a = var->address;
    if (a < 0)
        return;
    QByteArray f = header(FrameSend, 9);
    putBig(f, MemoryAreaWrite, 2);
    f.append(char(bitAreas[var->regType]));
    putBig(f, quint32(a / 16) & 0xFFFF, 2);
    f.append(char(a % 16));
    putBig(f, 1, 2);
    f.append(char(!var->value.isEmpty() && var->value.at(0) == 1 ? 1 : 0));
    queueFrame(*var, f, ReplyHeader, 0, 0);
    startRequest(1);
}

// ---- reply check ----

// A reply of this link: "FINS", its own length, the FINS frame command, error code 0, a
// response, the command code as sent, and end code 0 once the relay and CPU error flags
// are masked. A pass-through reply comes in the other panel's frame: only its error
// code is read.
int Omron_Fins_TcpIP_Series::CheckGetData(QByteArray* reply, int length)
{
    if (requestQueue.isEmpty() || !reply)
        return 0;
    const Protocol& head = requestQueue.first();
    const QByteArray& r = *reply;
    if (r.size() < TcpHeader || big(r, 12, 4) != 0)
        return 0;
    if (head.var.link == comInfo->localLink) {
        length = qMin(length, int(r.size()));
        if (length < ReplyHeader || !r.startsWith("FINS") || big(r, 4, 4) != quint32(length - 8)
            || big(r, 8, 4) != FrameSend || (static_cast<unsigned char>(r.at(16)) & 0x40) == 0
            || head.frame.size() < 28 || r.mid(26, 2) != head.frame.mid(26, 2)
            || (static_cast<unsigned char>(r.at(28)) & 0x7F) != 0 || (static_cast<unsigned char>(r.at(29)) & 0x3F) != 0)
            return 0;
    }
    const int operation = head.var.operation;
    return operation == 0 ? 1 : operation == 1 ? 2 : 0;
}

// ---- mirror ----

MirrorWords Omron_Fins_TcpIP_Series::wordArea(int type)
{
    switch (type) {
    case CioBit: case CioWord: return {cioArea, CioWords};
    case WrBit: case WrWord: return {wrArea, WrWords};
    case HrBit: case HrWord: return {hrArea, HrWords};
    case ArBit: case ArWord: return {arArea, ArWords};
    case DmBit: case DmWord: return {dmArea, DmWords};
    case TimerPv: return {timerPvArea, TimerPvWords};
    case CounterPv: return {counterPvArea, CounterPvWords};
    default: return {nullptr, 0};
    }
}

MirrorBytes Omron_Fins_TcpIP_Series::flagArea(int type)
{
    if (type == TimerFlag)
        return {timerFlagArea, FlagBytes};
    if (type == CounterFlag)
        return {counterFlagArea, FlagBytes};
    return {nullptr, 0};
}

void Omron_Fins_TcpIP_Series::SaveToLocalDataErea(QByteArray* reply)
{
    if (requestQueue.isEmpty() || !reply)
        return;
    const Protocol& head = requestQueue.first();
    const int type = head.var.regType;
    if (comInfo->multiStation != 0)
        saveChunks(*reply, head);
    else if (isBit(type) || isWord(type))
        SaveWord_unsigned_short(*reply, head, wordArea(type));
    else if (isFlag(type))
        saveFlags(*reply, head, flagArea(type));
}

// Each group of 8 reply bytes (one a flag, its lowest bit) becomes one byte of the area.
void Omron_Fins_TcpIP_Series::saveFlags(const QByteArray& reply, const Protocol& head, MirrorBytes area)
{
    const int h = head.replyHeaderLength;
    QByteArray flags;
    for (int i = 0; i < head.replyDataLength && h + i < reply.size(); ++i)
        flags.append(char(reply.at(h + i) & 1));
    const int groups = int(flags.size()) / 8;
    SetBit_unsigned_char(head.var.address - head.var.address % 8, area, flags, 8 * groups);
}

// Several stations: a chunk per word (low byte, high byte) or per group of 8 flags (one
// byte); each chunk the reply names is emptied and refilled from what the reply holds.
void Omron_Fins_TcpIP_Series::saveChunks(const QByteArray& reply, const Protocol& head)
{
    const RW_VAR& v = head.var;
    const int h = head.replyHeaderLength;
    const int type = isBit(v.regType) ? v.regType + CioWord : v.regType;
    if (isFlag(type)) {
        const qint64 area = registerSpan(type).size;
        for (int j = 0; j < head.replyDataLength / 8; ++j) {
            const qint64 first = qint64(v.address) + 8 * j;
            if (first < 0 || first >= area)
                continue;
            QByteArray& c = chunk(v.station, type, int(first));
            c.clear();
            if (h + 8 * j + 7 >= reply.size())
                continue;
            unsigned char packed = 0;
            for (int k = 0; k < 8; ++k)
                packed |= static_cast<unsigned char>((reply.at(h + 8 * j + k) & 1) << k);
            c.append(char(packed));
        }
        return;
    }
    if (!isWord(type))
        return;
    for (int j = 0; j < head.replyDataLength / 2; ++j) {
        const qint64 w = qint64(v.address) + j;
        if (w < 0 || w >= areaWords(type))
            continue;
        QByteArray& c = chunk(v.station, type, int(w));
        c.clear();
        if (h + 2 * j + 1 < reply.size()) {
            c.append(reply.at(h + 2 * j + 1));
            c.append(reply.at(h + 2 * j));
        }
    }
}

void Omron_Fins_TcpIP_Series::writeLocal(const RW_VAR& v)
{
    const int t = v.regType;
    if (comInfo->multiStation == 0) {
        if (isBit(t))
            SetBit_unsigned_short(v.address, wordArea(t), v.value, v.length);
        else if (isWord(t))
            SetValue_unsigned_short(v.address, wordArea(t), v.value, v.length);
        return;
    }
    if (isBit(t)) {
        const qint64 bits = registerSpan(t).size;
        for (int i = 0; i < v.length && i < v.value.size(); ++i) {
            const qint64 b = qint64(v.address) + i;
            const char value = v.value.at(i);
            if (b < 0 || b >= bits || (value != 0 && value != 1))
                continue;
            QByteArray& c = chunk(v.station, t + CioWord, int(b / 16));
            if (c.size() < 2)
                continue;
            const int byte = int(b % 16) / 8;
            const char mask = char(1 << (b % 8));
            c[byte] = char(value == 1 ? c.at(byte) | mask : c.at(byte) & ~mask);
        }
    } else if (isWord(t)) {
        const qint64 words = qMax<qint64>(0, qMin<qint64>(qint64(areaWords(t)) - v.address, v.length));
        if (v.address >= 0)
            SetWordChunks(v.station, t, v.address, v.value, int(words));
    }
}

void Omron_Fins_TcpIP_Series::readLocal(int t, int a, int station, QByteArray* out, int count)
{
    if (comInfo->multiStation == 0) {
        if (isBit(t))
            GetBit_unsigned_short(out, wordArea(t), a, count);
        else if (isFlag(t))
            GetBit_unsigned_char(out, flagArea(t), a, count);
        else if (isWord(t))
            GetWord_unsigned_short(out, wordArea(t), a, count);
        return;
    }
    const qint64 area = registerSpan(t).size;
    if (isBit(t) || isFlag(t)) {
        for (int i = 0; i < count; ++i) {
            const qint64 b = qint64(a) + i;
            if (b < 0 || b >= area)
                continue;
            unsigned char bit = 0;
            if (isBit(t)) {
                const QByteArray& c = chunk(station, t + CioWord, int(b / 16));
                const int byte = int(b % 16) / 8;
                bit = byte < c.size() ? (static_cast<unsigned char>(c.at(byte)) >> (b % 8)) & 1 : 0;
            } else {
                const QByteArray& c = chunk(station, t, int(b - b % 8));
                bit = c.isEmpty() ? 0 : (static_cast<unsigned char>(c.at(0)) >> (b % 8)) & 1;
            }
            putHostByte(out, i, bit);
        }
    } else if (isWord(t) && a >= 0) {
        GetWordChunks(out, station, t, a, int(qMax<qint64>(0, qMin<qint64>(area - a, count))));
    }
}

// ---- multi-station lists ----

int Omron_Fins_TcpIP_Series::WordVarReCreat(QList<RW_VAR>* blocks, int limit, int appended)
{
    qint64 s = 0;
    bool open = false;
    for (const RW_VAR& b : *blocks) {
        const qint64 a = b.address;
        const qint64 n = b.length;
        if (open) {
            const qint64 end = s + readList.last().length;
            if (a < end && a + n <= end)
                continue;
            if (a + n - s <= limit) {
                readList.last().length = int(a + n - s);
                continue;
            }
        }
        readList.append(b);
        s = a;
        open = true;
        ++appended;
    }
    return appended;
}
