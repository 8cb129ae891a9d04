#include "xgt_cpu.h"

#include "Func_Check.h"

namespace {

const XgtCpu& xgt(const PlcDriver& d) { return static_cast<const XgtCpu&>(d); }

constexpr char STX = 0x02;
constexpr char ETX = 0x03;

// Working lists of the cyclic read list, emptied into it in this order; bit types read
// the words of their device's list.
enum CyclicList { ListA, ListH, ListI, ListJ, ListK, ListN, ListB, ListC, ListL, ListM, ListO, ListR,
                  ListS, ListBrace, ListQ, CyclicListCount };

// A byte as two upper-case hexadecimal digits, high nibble first.
void appendHexByte(QByteArray& f, int byte)
{
    f.append(char(DigitalToASCII((byte >> 4) & 0xF)));
    f.append(char(DigitalToASCII(byte & 0xF)));
}

// A byte address as three bytes, least significant first.
void appendAddress(QByteArray& f, int byteAddress)
{
    for (int i = 0; i < 3; ++i)
        appendHexByte(f, (byteAddress >> (8 * i)) & 0xFF);
}

// The sum check over everything after STX, then ETX.
void close(QByteArray& f)
{
    const unsigned short sum = CalSUM(reinterpret_cast<const unsigned char*>(f.constData()) + 1,
                                      static_cast<unsigned short>(f.size() - 1));
    appendHexByte(f, sum & 0xFF);
    f.append(ETX);
}

QByteArray start(char command, int type, int byteAddress)
{
    QByteArray f;
    f.append(STX);
    f.append(command);
    f.append(XgtCpu::deviceCode(type));
    appendAddress(f, byteAddress);
    return f;
}

// Bits are read as the words that hold them, rounded up to whole words.
void bitsAsWords(RW_VAR& v, int bitAddress, int bits)
{
    v.address = bitAddress / 16;
    v.length = bits > 0 ? (bitAddress % 16 + bits + 15) / 16 : 0;
}

int listOf(int type)
{
    static const int lists[XgtCpu::TypeCount] = {
        ListH, ListI, ListJ, ListK, ListN, ListA, ListL, ListM,                 // bits 0-7
        ListH, ListI, ListJ, ListK, ListN, ListA, ListB, ListC, ListO, ListS, ListR, ListBrace, ListQ};
    return type >= 0 && type < XgtCpu::TypeCount ? lists[type] : -1;
}

bool shape(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    step = 1;
    unit = xgt(d).wordLimit();
    if (XgtCpu::isBit(v.regType)) {
        bitsAsWords(v, v.address, count);
        total = v.length;
        return true;
    }
    total = count;
    return XgtCpu::isWord(v.regType);
}

int placeCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    return shape(d, v, count, total, unit, step) ? listOf(v.regType) : -1;
}

void mergeCyclic(PlcDriver& d, QVector<QList<RW_VAR>>& lists)
{
    for (const QList<RW_VAR>& l : lists)
        MergeByteBlocks(l, xgt(d).wordLimit(), &d.readList);
}

void mergeStationGroup(PlcDriver& d, const QList<RW_VAR>& sorted)
{
    MergeByteBlocks(sorted, xgt(d).wordLimit(), &d.readList);
}

bool shapeOnce(const PlcDriver& d, RW_VAR& v, int parsed, int& unit, int& step)
{
    step = 1;
    unit = xgt(d).wordLimit();
    if (XgtCpu::isBit(v.regType))
        bitsAsWords(v, parsed, v.length);
    else if (XgtCpu::isWord(v.regType))
        v.address = parsed;
    // other types: the caller's address and length stand
    return true;
}

DriverHooks::HostWrite hostWriteKind(int type)
{
    if (XgtCpu::isBit(type))
        return DriverHooks::BitByBit;
    return XgtCpu::isWord(type) ? DriverHooks::WordBlocks : DriverHooks::NoWrite;
}

int hostWriteBlockWords(const PlcDriver& d)
{
    return xgt(d).wordLimit();
}

// Pass-through replies carry the same ASCII data as a direct read.
void remoteReadSizes(const RW_VAR& v, int& replyLength, int& header, int& data)
{
    data = 4 * v.length;
    replyLength = data + 5;
    header = 2;
}

// Everything in which xgtcpu differs from another driver, in one place.
constexpr DriverHooks makeHooks()
{
    DriverHooks h = protocolHooks<XgtCpu>();
    h.handShake = nullptr;              // no connection handshake
    h.checkHSReturn = nullptr;
    h.placeCyclic = placeCyclic;
    h.mergeCyclic = mergeCyclic;
    h.cyclicListCount = CyclicListCount;
    h.shapeMultiCyclic = shape;
    h.mergeStationGroup = mergeStationGroup;
    h.shapeOnce = shapeOnce;
    h.hostWriteKind = hostWriteKind;
    h.hostWriteBlockWords = hostWriteBlockWords;
    h.registerSpan = XgtCpu::registerSpan;
    h.remoteReadSizes = remoteReadSizes;
    h.remoteWriteReplyLength = 5;
    h.handshakeAtStart = 0;
    h.sequenceNumbers = false;
    h.remoteStoreFrame = -1;
    h.failedOnceAlwaysCalledBack = true;
    h.lockEveryCall = false;
    h.handshakeFailure = DriverHooks::RetryThenZero;
    h.rebuildOnRetry = false;
    h.giveUpDrop = DriverHooks::DropPending;
    h.noticeOnGiveUp = true;
    h.remoteGoodKind = RemoteStoreWhenAux0IsMinus1;
    h.coalesceMatchesId0 = false;
    return h;
}

constexpr DriverHooks xgtHooks = makeHooks();

// Words of each register type's area.
int areaWords(int type)
{
    static const int words[XgtCpu::TypeCount] = {
        XgtCpu::HWords, XgtCpu::IWords, XgtCpu::JWords, XgtCpu::KWords, XgtCpu::NWords, XgtCpu::AWords,
        XgtCpu::LWords, XgtCpu::MWords, XgtCpu::HWords, XgtCpu::IWords, XgtCpu::JWords, XgtCpu::KWords,
        XgtCpu::NWords, XgtCpu::AWords, XgtCpu::BWords, XgtCpu::CWords, XgtCpu::OWords, XgtCpu::SWords,
        XgtCpu::RWords, XgtCpu::BraceWords, XgtCpu::QWords};
    return type >= 0 && type < XgtCpu::TypeCount ? words[type] : 0;
}

bool inArea(int type, qint64 word)
{
    return word >= 0 && word < areaWords(type);
}

// How many of n words from a lie inside the area.
int inAreaCount(int type, int a, int n)
{
    // An address past the area's end (a host's, or a damaged one) leaves none.
    return a < 0 ? 0 : int(qMax<qint64>(0, qMin<qint64>(n, qint64(areaWords(type)) - a)));
}

} // namespace

XgtCpu::XgtCpu() : PlcDriver(xgtHooks) {}

// ---- register types and address texts ----

char XgtCpu::deviceCode(int type)
{
    static const char codes[TypeCount + 1] = "hijknalmhijknabcosr{q";
    return type >= 0 && type < TypeCount ? codes[type] : '\x01';
}

RegisterSpan XgtCpu::registerSpan(int type)
{
    const int words = areaWords(type);
    if (words == 0)
        return {};
    return {qint64(words) * (isBit(type) ? 16 : 1), 0, 1, 1};
}

// Types 0-5: a decimal word number and one hexadecimal bit digit (a single character is
// the bit of word 0); type 20: slot "." word; the rest, bit types 6 and 7 included,
// decimal. What does not convert counts as 0; an address outside its area is refused.
int XgtCpu::StringAddressToInt(int regType, const QString& text)
{
    qint64 value = 0;
    if (regType >= HBit && regType <= ABit)
        value = WordAndHexBit(text);
    else if (regType == QWord)
        value = SlotAndWord(text, 32);
    else
        value = DecimalOrZero(text);
    const RegisterSpan span = registerSpan(regType);
    if (value < 0 || (span.size > 0 && value >= span.size))
        return -1;
    return int(value);
}

// ---- frames ----

void XgtCpu::ReadRegister(RW_VAR* var)
{
    if (isBit(var->regType) || isWord(var->regType))
        ReadAnalog(var);
}

// Every write is announced to the host through the notice callback, whether a frame
// could be built for it or not.
void XgtCpu::WriteRegister(RW_VAR* var)
{
    if (isBit(var->regType))
        WriteBool(var);
    else if (isWord(var->regType))
        WriteAnalog(var);
    if (noticeCallback) {
        const QList<RW_VAR> none;
        noticeCallback(&none, var->id0, 1);
    }
    if (linkError == 0)
        WriteDataToLocal(var);
}

// Word read: a frame the one-byte count or the three-byte address cannot carry is not built.
void XgtCpu::ReadAnalog(RW_VAR* var)
{
    const int n = var->length;
    if (n < 1 || n > MaxFrameWords || var->address < 0 || 2 * qint64(var->address) >= (1 << 24))
        return;
    QByteArray f = start('r', var->regType, 2 * var->address);
    appendHexByte(f, 2 * n);
    close(f);
    queueFrame(*var, f, 4 * n + 5, 2, 4 * n);
    startRequest(1);
}

// Word write: the first 2n value bytes in their order (host order), zero-padded.
void XgtCpu::WriteAnalog(RW_VAR* var)
{
    const int n = var->length;
    if (n < 1 || n > MaxFrameWords || var->address < 0 || 2 * qint64(var->address) >= (1 << 24))
        return;
    QByteArray f = start('w', var->regType, 2 * var->address);
    appendHexByte(f, 2 * n);
    for (int i = 0; i < 2 * n; ++i)
        appendHexByte(f, i < var->value.size() ? static_cast<unsigned char>(var->value.at(i)) : 0);
    close(f);
    queueFrame(*var, f, 5, 0, 0);
    startRequest(1);
}

// Bit set ('o', value byte 1) or reset ('n', any other value): one frame a bit with a
// mask over the word that holds it. A request of several bits is a run of frames.
void XgtCpu::WriteBool(RW_VAR* var)
{
    const RegisterSpan span = registerSpan(var->regType);
    if (var->address < 0 || var->address >= span.size)
        return;
    const int bits = int(qMin<qint64>(qMax(1, var->length), span.size - var->address));
    for (int i = 0; i < bits; ++i) {
        const int a = var->address + i;
        const bool set = i < var->value.size() && var->value.at(i) == 1;
        const int bitMask = 1 << (a % 16);
        const int mask = set ? bitMask : ~bitMask & 0xFFFF;
        QByteArray f = start(set ? 'o' : 'n', var->regType, (a / 16) * 2);
        appendHexByte(f, mask & 0xFF);
        appendHexByte(f, mask >> 8);
        close(f);
        queueFrame(*var, f, 5, 0, 0);
    }
    startRequest(bits);
}

// ---- reply check ----

// The two digits before the last byte are the low byte of the sum of the bytes between
// the first byte and them.
int XgtCpu::CheckGetData(QByteArray* reply, int length)
{
    if (requestQueue.isEmpty() || !reply)
        return 0;
    length = qMin(length, int(reply->size()));
    if (length <= 4)
        return 0;
    const unsigned short sum = CalSUM(reinterpret_cast<const unsigned char*>(reply->constData()) + 1,
                                      static_cast<unsigned short>(length - 4));
    if (reply->at(length - 3) != char(DigitalToASCII((sum >> 4) & 0xF))
        || reply->at(length - 2) != char(DigitalToASCII(sum & 0xF)))
        return 0;
    const int operation = requestQueue.first().var.operation;
    return operation == 0 ? 1 : operation == 1 ? 2 : 0;
}

// ---- mirror ----

MirrorWords XgtCpu::wordArea(int type)
{
    switch (type) {
    case HBit: case HWord: return {hArea, HWords};
    case IBit: case IWord: return {iArea, IWords};
    case JBit: case JWord: return {jArea, JWords};
    case KBit: case KWord: return {kArea, KWords};
    case NBit: case NWord: return {nArea, NWords};
    case ABit: case AWord: return {aArea, AWords};
    case LBit: return {lArea, LWords};
    case MBit: return {mArea, MWords};
    case BWord: return {bArea, BWords};
    case CWord: return {cArea, CWords};
    case OWord: return {oArea, OWords};
    case SWord: return {sArea, SWords};
    case RWord: return {rArea, RWords};
    case BraceWord: return {braceArea, BraceWords};
    case QWord: return {qArea, QWords};
    default: return {nullptr, 0};
    }
}

namespace {

// Four ASCII digits c0 c1 c2 c3, low byte first: the word c2 c3 c0 c1.
unsigned short asciiWord(const char* c)
{
    return static_cast<unsigned short>(ASCIIToDigital(c[2]) * 4096 + ASCIIToDigital(c[3]) * 256
                                       + ASCIIToDigital(c[0]) * 16 + ASCIIToDigital(c[1]));
}

} // namespace

// Stores the reply's words from the head request's address; the last word stored is
// also written to the first word of the host's area (when the host gave one).
void XgtCpu::SaveWordToUS(const QByteArray& reply, MirrorWords area)
{
    const Protocol& head = requestQueue.first();
    const int h = head.replyHeaderLength;
    for (int j = 0; j < head.replyDataLength / 4 && h + 4 * j + 3 < reply.size(); ++j) {
        const qint64 index = qint64(head.var.address) + j;
        if (index < 0 || index >= area.size)
            break;
        const unsigned short word = asciiWord(reply.constData() + h + 4 * j);
        area.data[index] = word;
        if (LW)
            LW[0] = word;
    }
}

void XgtCpu::SaveToLocalDataErea(QByteArray* reply)
{
    if (requestQueue.isEmpty() || !reply)
        return;
    const Protocol& head = requestQueue.first();
    const int t = head.var.regType;
    if (info().multiStation == 0) {
        if (isBit(t) || isWord(t))
            SaveWordToUS(*reply, wordArea(t));
        return;
    }
    if (!isBit(t) && !isWord(t))
        return;
    const int a = head.var.address;
    const int h = head.replyHeaderLength;
    for (int j = 0; j < head.replyDataLength / 4 && inArea(t, qint64(a) + j); ++j) {
        QByteArray& c = chunk(head.var.station, t, a + j);
        c.clear();
        if (h + 4 * j + 3 < reply->size()) {
            const unsigned short word = asciiWord(reply->constData() + h + 4 * j);
            c.append(char(word & 0xFF));
            c.append(char(word >> 8));
        }
    }
}

// Writes of the 'o' words leave the mirror to the next read.
void XgtCpu::writeLocal(const RW_VAR& v)
{
    const int t = v.regType;
    const int a = v.address;
    if (info().multiStation == 0) {
        if (isBit(t))
            SetBit_unsigned_short(a, wordArea(t), v.value, v.length);
        else if (isWord(t) && t != OWord)
            SetValue_unsigned_short(a, wordArea(t), v.value, v.length);
        return;
    }
    if (isWord(t) && t != OWord) {
        SetWordChunks(v.station, t, a, v.value, inAreaCount(t, a, v.length));
    } else if (isBit(t)) {
        for (int i = 0; i < v.length && i < v.value.size(); ++i) {
            const qint64 bit = qint64(a) + i;
            if (!inArea(t, bit / 16))
                break;
            QByteArray& c = chunk(v.station, t, int(bit / 16));
            const char value = v.value.at(i);
            if (c.size() < 2 || (value != 0 && value != 1))
                continue;
            const int byte = int(bit % 16) / 8;
            const char mask = char(1 << (bit % 8));
            c[byte] = char(value == 1 ? c.at(byte) | mask : c.at(byte) & ~mask);
        }
    }
}

void XgtCpu::readLocal(int t, int a, int station, QByteArray* out, int count)
{
    if (info().multiStation == 0) {
        if (isBit(t))
            GetBit_unsigned_short(out, wordArea(t), a, count);
        else if (isWord(t))
            GetWord_unsigned_short(out, wordArea(t), a, count);
        return;
    }
    if (isWord(t)) {
        GetWordChunks(out, station, t, a, inAreaCount(t, a, count));
    } else if (isBit(t)) {
        for (int i = 0; i < count; ++i) {
            const qint64 bit = qint64(a) + i;
            if (!inArea(t, bit / 16))
                break;
            const QByteArray& c = chunk(station, t, int(bit / 16));
            const int byte = int(bit % 16) / 8;
            putHostByte(out, i, byte < c.size() ? (static_cast<unsigned char>(c.at(byte)) >> (bit % 8)) & 1 : 0);
        }
    }
}

// ---- helpers no operation of the driver calls ----

int XgtCpu::BitVarReCreat(QList<RW_VAR>* list, int limit, int index)
{
    if (!list)
        return index;
    QList<RW_VAR> blocks;
    MergeBitBlocks(*list, qMax(1, limit), &blocks);
    for (RW_VAR& b : blocks)
        AddListReadVar(&b);
    return index + int(blocks.size());
}

void GetWordFromUI(QByteArray& out, MirrorWords area, int index, int count)
{
    auto word = [&area](qint64 i) -> int { return i >= 0 && i < area.size ? area.data[i] : -1; };
    auto put = [&out](qint64 at, int w) {
        if (w < 0)
            return;
        putHostByte(&out, at, w & 0xFF);
        putHostByte(&out, at + 1, w >> 8);
    };
    if (count == 1) {
        put(0, word(qint64(index) + 1));
        return;
    }
    for (int j = 0; j < count / 2; ++j) {
        put(4 * qint64(j), word(qint64(index) + 2 * j + 1));
        put(4 * qint64(j) + 2, word(qint64(index) + 2 * j));
    }
}

void SetWordToUI(int index, MirrorWords area, const QByteArray* in, int count)
{
    if (!in)
        return;
    auto byte = [in](int i) { return static_cast<unsigned char>(in->at(i)); };
    auto set = [&area](qint64 i, int v) {
        if (i >= 0 && i < area.size)
            area.data[i] = static_cast<unsigned short>(v);
    };
    for (int j = 0; j < count / 2 && 4 * j + 3 < in->size(); ++j) {
        set(qint64(index) + 2 * j + 1, byte(4 * j) + 256 * byte(4 * j + 1));
        set(qint64(index) + 2 * j, byte(4 * j + 2) + 256 * byte(4 * j + 3));
    }
}
