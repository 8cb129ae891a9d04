#include "xgb_cnet.h"

#include "Func_Check.h"

namespace {

// Working lists of the cyclic read list, emptied into it in this order: the two contact
// lists, then one list per device (bit and word types of a device share theirs).
enum CyclicList { ListT, ListC, ListP, ListM, ListK, ListL, ListF, ListD, ListS, ListTW, ListCW,
                  ListU, ListZ, ListN, ListR, List20, CyclicListCount };

// The device letter a frame carries; type 20 has none (its byte stays 0).
char deviceLetter(int type)
{
    static const char letters[XgbCnet::TypeCount + 1] = "PMKLFTCPMKLFDSTCUZNR";
    return type >= 0 && type < XgbCnet::TypeCount ? letters[type] : '\0';
}

// Decimal digits, zero-padded to the width, most significant first.
QByteArray decimal(int value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

void putLe16(QByteArray& f, int v)
{
    f.append(char(v & 0xFF));
    f.append(char((v >> 8) & 0xFF));
}

int le16(const QByteArray& r, int i)
{
    return static_cast<unsigned char>(r.at(i)) | static_cast<unsigned char>(r.at(i + 1)) << 8;
}

// The company header: identifier, PLC and CPU information, client as frame source, the
// invoke identifier and the count of bytes that follow it.
QByteArray header(int bodyLength)
{
    QByteArray f("LSIS-XGT\x00\x00\x00\x00\xA0\x33\x00\x01", 16);
    putLe16(f, bodyLength);
    f.append("\x00\x09", 2);
    return f;
}

// The command, data type, reserved word, block count and the name of one variable.
QByteArray command(const char* commandAndType, const QByteArray& name)
{
    QByteArray b(commandAndType, 4);
    b.append("\x00\x00\x01\x00", 4);
    putLe16(b, int(name.size()));
    b.append(name);
    return b;
}

// A block name: '%', the device letter, 'B' and the byte number of the first word.
QByteArray blockName(int type, int word)
{
    return QByteArray(1, '%') + deviceLetter(type) + 'B' + decimal(2 * word, 5);
}

// The run of bits or contacts a write covers, from its address to at most the area's end.
int unitsInArea(int type, int address, int length)
{
    const RegisterSpan span = XgbCnet::registerSpan(type);
    if (address < 0 || address >= span.size)
        return 0;
    return int(qMin<qint64>(qMax(1, length), span.size - address));
}

// Bits are read as the words that hold them: word address and word count.
void bitsAsWords(RW_VAR& v, int bitAddress, int bits)
{
    v.address = bitAddress / 16;
    v.length = bits > 0 ? (bitAddress % 16 + bits + 15) / 16 : 0;
}

int listOf(int type)
{
    if (type == XgbCnet::TContact)
        return ListT;
    if (type == XgbCnet::CContact)
        return ListC;
    if (XgbCnet::isBit(type))
        return ListP + type;
    return XgbCnet::isWord(type) ? ListP + type - XgbCnet::PWord : -1;
}

// Contacts are read one a frame; bits and words in blocks of up to frameLimit words.
bool shape(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    step = 1;
    unit = d.frameLimit();
    if (XgbCnet::isContact(v.regType)) {
        unit = 1;
        total = count;
    } else if (XgbCnet::isBit(v.regType)) {
        bitsAsWords(v, v.address, count);
        total = v.length;
    } else if (XgbCnet::isWord(v.regType)) {
        total = count;
    } else {
        return false;
    }
    return true;
}

int placeCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    return shape(d, v, count, total, unit, step) ? listOf(v.regType) : -1;
}

void mergeCyclic(PlcDriver& d, QVector<QList<RW_VAR>>& lists)
{
    // A contact named twice is read once.
    for (int l : {ListT, ListC}) {
        for (int i = 0; i < lists[l].size(); ++i) {
            if (i == 0 || lists[l].at(i).address != lists[l].at(i - 1).address)
                d.readList.append(lists[l].at(i));
        }
    }
    for (int l = ListP; l < CyclicListCount; ++l)
        MergeByteBlocks(lists[l], d.frameLimit(), &d.readList);
}

bool shapeOnce(const PlcDriver& d, RW_VAR& v, int parsed, int& unit, int& step)
{
    step = 1;
    unit = d.frameLimit();
    if (XgbCnet::isContact(v.regType)) {
        v.address = parsed;
        unit = 1;
    } else if (XgbCnet::isBit(v.regType)) {
        bitsAsWords(v, parsed, v.length);
    } else {
        v.address = parsed;
    }
    return true;
}

DriverHooks::HostWrite hostWriteKind(int type)
{
    switch (type) {
    case XgbCnet::PBit:
    case XgbCnet::MBit:
    case XgbCnet::KBit:
    case XgbCnet::LBit:
    case XgbCnet::TContact:
    case XgbCnet::CContact:
        return DriverHooks::BitByBit;
    case XgbCnet::FBit:     // F is the PLC's own flag device: read only
    case XgbCnet::FWord:
    case XgbCnet::NWord:
        return DriverHooks::NoWrite;
    default:
        return XgbCnet::isWord(type) ? DriverHooks::WordBlocks : DriverHooks::NoWrite;
    }
}

int hostWriteBlockWords(const PlcDriver& d)
{
    return d.frameLimit();
}

// Pass-through reads: word data after a 10-byte head, a contact as one word after 11.
void remoteReadSizes(const RW_VAR& v, int& replyLength, int& header, int& data)
{
    if (XgbCnet::isContact(v.regType)) {
        replyLength = 13;
        header = 11;
        data = 2;
        return;
    }
    data = 2 * v.length;
    replyLength = data + 11;
    header = 10;
}

// Everything in which xgbcnet differs from another driver, in one place.
constexpr DriverHooks makeHooks()
{
    DriverHooks h = protocolHooks<XgbCnet>();
    h.handShake = nullptr;              // no connection handshake
    h.checkHSReturn = nullptr;
    h.placeCyclic = placeCyclic;
    h.mergeCyclic = mergeCyclic;
    h.cyclicListCount = CyclicListCount;
    h.shapeMultiCyclic = shape;
    h.mergeStationGroup = nullptr;      // multi-station blocks go in as they are, once
    h.shapeOnce = shapeOnce;
    h.hostWriteKind = hostWriteKind;
    h.hostWriteBlockWords = hostWriteBlockWords;
    h.registerSpan = XgbCnet::registerSpan;
    h.remoteReadSizes = remoteReadSizes;
    h.remoteWriteReplyLength = 7;
    h.handshakeAtStart = 0;
    h.sequenceNumbers = false;
    h.remoteStoreFrame = -1;
    h.failedOnceAlwaysCalledBack = true;
    h.lockEveryCall = true;             // the queue is looked at under listMutex too
    h.handshakeFailure = DriverHooks::RetryThenZero;
    h.rebuildOnRetry = false;
    h.giveUpDrop = DriverHooks::DropSameRequest;
    h.noticeOnGiveUp = true;
    h.remoteGoodKind = RemoteAcceptOnly;
    h.coalesceMatchesId0 = true;
    return h;
}

constexpr DriverHooks xgbHooks = makeHooks();

} // namespace

XgbCnet::XgbCnet() : PlcDriver(xgbHooks) {}

// ---- register types and address texts ----

RegisterSpan XgbCnet::registerSpan(int type)
{
    static const int words[TypeCount] = {PWords, MWords, KWords, LWords, FWords, Contacts, Contacts,
                                         PWords, MWords, KWords, LWords, FWords, DWords, SWords, TWords,
                                         CWords, UWords, ZWords, NWords, RWords, Type20Words};
    if (type < 0 || type >= TypeCount)
        return {};
    return {qint64(words[type]) * (isBit(type) ? 16 : 1), 0, 1, 1};
}

// Bit types: a decimal word number and one hexadecimal bit digit (a single character is
// the bit of word 0); U: slot "." word; the rest decimal. Digits are not validated (what
// does not convert counts as 0), but an address outside its area is refused.
int XgbCnet::StringAddressToInt(int regType, const QString& text)
{
    qint64 value = 0;
    if (isBit(regType))
        value = WordAndHexBit(text);
    else if (regType == UWord)
        value = SlotAndWord(text, 32);
    else
        value = DecimalOrZero(text);
    const RegisterSpan span = registerSpan(regType);
    if (value < 0 || (span.size > 0 && value >= span.size))
        return -1;
    return int(value);
}

// ---- frames ----

void XgbCnet::queueFrame(const RW_VAR& var, const QByteArray& body, int replyLength, int replyHeader,
                         int replyData)
{
    Protocol p;
    p.frame = header(int(body.size())) + body;
    p.frameLength = int(p.frame.size());
    p.replyLength = replyLength;
    p.replyHeaderLength = replyHeader;
    p.replyDataLength = replyData;
    p.var = var;
    queueRequest(p);
}

void XgbCnet::ReadRegister(RW_VAR* var)
{
    if (isContact(var->regType))
        ReadBool_T_C(var);
    else if (isBit(var->regType) || isWord(var->regType))
        ReadAnalog(var);
}

// Block read of `length` words; a block the byte-count field or the five-digit name
// cannot carry is not built.
void XgbCnet::ReadAnalog(RW_VAR* var)
{
    const int n = var->length;
    if (n < 1 || n > 0x7FFF || var->address < 0 || 2 * qint64(var->address) > 99999)
        return;
    QByteArray body = command("\x54\x00\x14\x00", blockName(var->regType, var->address));
    putLe16(body, 2 * n);
    queueFrame(*var, body, 32 + 2 * n, 32, 2 * n);
    startRequest(1);
}

// One contact a frame, whatever `length` says.
void XgbCnet::ReadBool_T_C(RW_VAR* var)
{
    if (var->address < 0 || var->address > 99999)
        return;
    const QByteArray name = QByteArray(1, '%') + deviceLetter(var->regType) + 'X' + decimal(var->address, 5);
    QByteArray body = command("\x54\x00\x00\x00", name);
    putLe16(body, 1);
    queueFrame(*var, body, 33, 32, 1);
    startRequest(1);
}

void XgbCnet::WriteRegister(RW_VAR* var)
{
    const int type = var->regType;
    if (isWord(type) && type != NWord)
        WriteAnalog(var);
    else if (isBit(type) || isContact(type))
        WriteBool(var);
    if (linkError == 0)
        WriteDataToLocal(var);
}

// Block write: the first 2n value bytes as they are (host order, low byte first).
void XgbCnet::WriteAnalog(RW_VAR* var)
{
    const int n = var->length;
    if (n < 1 || 2 * qint64(n) + 20 > 0xFFFF || var->address < 0 || 2 * qint64(var->address) > 99999)
        return;
    QByteArray body = command("\x58\x00\x14\x00", blockName(var->regType, var->address));
    putLe16(body, 2 * n);
    QByteArray data = var->value.left(2 * n);
    data.append(QByteArray(2 * n - int(data.size()), '\0'));
    body.append(data);
    queueFrame(*var, body, 30, 0, 0);
    startRequest(1);
}

// Bit write: one frame a bit (or contact), its data one byte 0x01 or 0x00. A request
// of several bits is a run of frames answered one by one; an empty value builds nothing.
void XgbCnet::WriteBool(RW_VAR* var)
{
    if (var->value.isEmpty())
        return;
    const int bits = unitsInArea(var->regType, var->address, var->length);
    for (int i = 0; i < bits; ++i) {
        const int a = var->address + i;
        QByteArray name = QByteArray(1, '%') + deviceLetter(var->regType) + 'X';
        if (isContact(var->regType))
            name += '0' + decimal(a, 5);
        else
            name += decimal(a / 16, 5) + QByteArray::number(a % 16, 16).toUpper();
        QByteArray body = command("\x58\x00\x00\x00", name);
        putLe16(body, 1);
        body.append(i < var->value.size() && var->value.at(i) == 1 ? '\x01' : '\x00');
        queueFrame(*var, body, 30, 0, 0);
    }
    if (bits > 0)
        startRequest(bits);
}

// ---- reply check ----

// A reply on the own link must come from the PLC and answer this request: the company
// identifier as sent, the server as frame source, the invoke identifier, the response
// command, no error, and for a read the byte count asked for. Replies to pass-through
// frames come in the other panel's form and are judged by their length alone.
int XgbCnet::CheckGetData(QByteArray* reply, int length)
{
    if (requestQueue.isEmpty() || !reply)
        return 0;
    const Protocol& head = requestQueue.first();
    const int kind = head.var.operation == 0 ? 1 : head.var.operation == 1 ? 2 : 0;
    if (kind == 0 || !head.frame.startsWith("LSIS-XGT"))
        return kind;
    const QByteArray& r = *reply;
    if (qMin(length, int(r.size())) < 30)
        return 0;
    const bool read = kind == 1;
    const bool good = r.startsWith("LSIS-XGT") && static_cast<unsigned char>(r.at(13)) == 0x11
        && r.at(14) == 0x00 && r.at(15) == 0x01 && r.at(20) == (read ? '\x55' : '\x59') && r.at(21) == 0x00
        && le16(r, 26) == 0 && (!read || (r.size() >= 32 && le16(r, 30) == head.replyDataLength));
    return good ? kind : 0;
}

// ---- mirror ----

MirrorWords XgbCnet::wordArea(int type)
{
    switch (type) {
    case PBit: case PWord: return {pArea, PWords};
    case MBit: case MWord: return {mArea, MWords};
    case KBit: case KWord: return {kArea, KWords};
    case LBit: case LWord: return {lArea, LWords};
    case FBit: case FWord: return {fArea, FWords};
    case DWord: return {dArea, DWords};
    case SWord: return {sArea, SWords};
    case TWord: return {tWords, TWords};
    case CWord: return {cWords, CWords};
    case UWord: return {uArea, UWords};
    case ZWord: return {zArea, ZWords};
    case NWord: return {nArea, NWords};
    case RWord: return {rArea, RWords};
    case Type20Word: return {type20Area, Type20Words};
    default: return {nullptr, 0};
    }
}

MirrorBytes XgbCnet::contactArea(int type)
{
    if (type == TContact)
        return {tContacts, Contacts};
    if (type == CContact)
        return {cContacts, Contacts};
    return {nullptr, 0};
}

// A contact reply: its one data byte, stored as 1 when non-zero, else 0.
void SaveTC_unsigned_char(const QByteArray& reply, const Protocol& head, MirrorBytes area)
{
    const int h = head.replyHeaderLength;
    const int a = head.var.address;
    if (h >= 0 && h < reply.size() && a >= 0 && a < area.size)
        area.data[a] = reply.at(h) != 0 ? 1 : 0;
}

namespace {

// Multi-station chunks: the bit types use the chunks of their device's words.
int chunkKey(int type)
{
    return XgbCnet::isBit(type) ? type + XgbCnet::PWord : type;
}

// Elements of a register type's mirror area (words for the bit types).
qint64 elements(int type)
{
    const RegisterSpan span = XgbCnet::registerSpan(type);
    return XgbCnet::isBit(type) ? span.size / 16 : span.size;
}

bool inArea(int type, qint64 element)
{
    return element >= 0 && element < elements(type);
}

// How many of n elements from a lie inside the area.
int inAreaCount(int type, int a, int n)
{
    // An address past the area's end (a host's, or a damaged one) leaves none.
    return a < 0 ? 0 : int(qMax<qint64>(0, qMin<qint64>(n, elements(type) - a)));
}

} // namespace

void XgbCnet::SaveToLocalDataErea(QByteArray* reply)
{
    if (requestQueue.isEmpty() || !reply)
        return;
    const Protocol& head = requestQueue.first();
    const int t = head.var.regType;
    const int a = head.var.address;
    const int h = head.replyHeaderLength;
    const QByteArray& r = *reply;
    if (info().multiStation == 0) {
        if (isContact(t)) {
            SaveTC_unsigned_char(r, head, contactArea(t));
        } else if (isBit(t) || isWord(t)) {
            SaveWord_unsigned_short(r, head, wordArea(t), WordOrder::LowFirst);
        }
        return;
    }
    const int s = head.var.station;
    if (isContact(t)) {
        if (!inArea(t, a))
            return;
        QByteArray& c = chunk(s, t, a);
        c.clear();
        if (h >= 0 && h < r.size())
            c.append(r.at(h) != 0 ? '\x01' : '\x00');
    } else if (isBit(t) || isWord(t)) {
        for (int j = 0; j < head.replyDataLength / 2 && inArea(t, qint64(a) + j); ++j) {
            QByteArray& c = chunk(s, chunkKey(t), a + j);
            c.clear();
            if (h + 2 * j + 1 < r.size())
                c = r.mid(h + 2 * j, 2);
        }
    }
}

void XgbCnet::writeLocal(const RW_VAR& v)
{
    const int t = v.regType;
    const int a = v.address;
    const int n = v.length;
    if (info().multiStation == 0) {
        if (isBit(t)) {
            SetBit_unsigned_short(a, wordArea(t), v.value, n);
        } else if (isContact(t)) {
            const MirrorBytes area = contactArea(t);
            for (int i = 0; i < n && i < v.value.size(); ++i) {
                if (inArea(t, qint64(a) + i))
                    area.data[a + i] = v.value.at(i) == 1 ? 1 : 0;
            }
        } else if (isWord(t) && t != NWord) {
            SetValue_unsigned_short(a, wordArea(t), v.value, n);
        }
        return;
    }
    const int s = v.station;
    if (isWord(t) && t != NWord) {
        SetWordChunks(s, t, a, v.value, inAreaCount(t, a, n));
    } else if (isContact(t)) {
        for (int i = 0; i < n && i < v.value.size() && inArea(t, qint64(a) + i); ++i) {
            QByteArray& c = chunk(s, t, a + i);
            if (!c.isEmpty())
                c = v.value.mid(i, 1);
        }
    } else if (isBit(t)) {
        for (int i = 0; i < n && i < v.value.size(); ++i) {
            const qint64 bit = qint64(a) + i;
            if (!inArea(t, bit / 16))
                break;
            QByteArray& c = chunk(s, chunkKey(t), int(bit / 16));
            c.resize(2);
            const int byte = int(bit % 16) / 8;
            const char mask = char(1 << (bit % 8));
            c[byte] = char(v.value.at(i) == 1 ? c.at(byte) | mask : c.at(byte) & ~mask);
        }
    }
}

void XgbCnet::readLocal(int t, int a, int station, QByteArray* out, int count)
{
    if (info().multiStation == 0) {
        if (isBit(t)) {
            GetBit_unsigned_short(out, wordArea(t), a, count);
        } else if (isContact(t)) {
            const MirrorBytes area = contactArea(t);
            for (int i = 0; i < count && inArea(t, qint64(a) + i); ++i)
                putHostByte(out, i, area.data[a + i] & 1);
        } else if (isWord(t)) {
            GetWord_unsigned_short(out, wordArea(t), a, count);
        }
        return;
    }
    if (isWord(t)) {
        GetWordChunks(out, station, t, a, inAreaCount(t, a, count));
    } else if (isContact(t)) {
        for (int i = 0; i < count && inArea(t, qint64(a) + i); ++i) {
            const QByteArray& c = chunk(station, t, a + i);
            putHostByte(out, i, c.isEmpty() ? 0 : c.at(0) & 1);
        }
    } else if (isBit(t)) {
        for (int i = 0; i < count; ++i) {
            const qint64 bit = qint64(a) + i;
            if (!inArea(t, bit / 16))
                break;
            const QByteArray& c = chunk(station, chunkKey(t), int(bit / 16));
            const int byte = int(bit % 16) / 8;
            putHostByte(out, i, c.size() >= 2 ? (static_cast<unsigned char>(c.at(byte)) >> (bit % 8)) & 1 : 0);
        }
    }
}
