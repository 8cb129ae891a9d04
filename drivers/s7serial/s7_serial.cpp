/*
 * Talks to a PLC through a serial adapter that ends every message with DLE ETX and an XOR block
 * check, and doubles any DLE byte the request fills in. At start a fixed 16-step handshake
 * dialogue is queued. After that, each read or write is a seven-frame dialogue that queueJob
 * builds around one job message, and CheckGetData judges each reply by its step number in that
 * dialogue. Addresses are byte addresses into four mirror areas (inputs, outputs, flags, data
 * blocks), and bits are read as the bytes that hold them. Replies are undoubled as they are
 * stored, and only one station is mirrored: in multi-station mode nothing is stored or read back.
 */
#include "s7_serial.h"

#include "Func_Check.h"

namespace {

// The casts hold only because the hooks below are installed by the S7Serial constructor, so the
// driver they receive is always one.
S7Serial& s7(PlcDriver& d) { return static_cast<S7Serial&>(d); }
const S7Serial& s7(const PlcDriver& d) { return static_cast<const S7Serial&>(d); }

// Every byte comparison goes through this. A plain char may be signed, and then 0xFF would never
// equal a mask or a check byte.
unsigned char at(const QByteArray& r, int i)
{
    return static_cast<unsigned char>(r.at(i));
}

// The count is narrowed to 16 bits, so n must stay below 65536.
unsigned char xorOf(const QByteArray& r, int n)
{
    return CalXOR(reinterpret_cast<const unsigned char*>(r.constData()), static_cast<unsigned short>(n));
}

// A message as received: ends in DLE ETX and the XOR of every byte before the check.
bool endsAsMessage(const QByteArray& r, int length, int least)
{
    // The XOR covers DLE and ETX too, which is exactly what message() appends before its check
    // byte. The least length guarantees that the three indices exist.
    return length >= least && length <= r.size() && at(r, length - 3) == S7Serial::Dle
        && at(r, length - 2) == S7Serial::Etx && at(r, length - 1) == xorOf(r, length - 1);
}

// The body of a message the driver sends: fixed template bytes and bytes filled in from
// the request (only these are doubled when they are DLE).
struct Body {
    // Bytes as they are before any DLE doubling; filled has one flag per byte, in step with it.
    QByteArray bytes;
    QList<bool> filled;
    // Template bytes are never doubled, even where they equal DLE. QByteArray::fromHex skips the
    // spaces used to group the text.
    void fixed(const char* hexText)
    {
        const QByteArray b = QByteArray::fromHex(hexText);
        bytes += b;
        for (int i = 0; i < b.size(); ++i)
            filled.append(false);
    }
    // Only the low 8 bits are kept. The flag makes message() double the byte if it equals DLE.
    void fill(int v)
    {
        bytes.append(char(v & 0xFF));
        filled.append(true);
    }
    void fill16(int v)
    {
        fill(v >> 8);
        fill(v);
    }
    // Three bytes, high first, of a bit address (byte * 8 + bit). For example, byte 10, bit 3
    // gives 83, sent as 00 00 53.
    void fillAddress(int bitAddress)
    {
        fill(bitAddress >> 16);
        fill(bitAddress >> 8);
        fill(bitAddress);
    }
};

// Data message head: adapter header, function F1, sequence number.
Body dataMessage(int seq)
{
    Body b;
    b.fixed("000C0303F1");
    // A sequence number equal to DLE goes out doubled. This is why header and reply lengths
    // elsewhere grow by one when frameSeq is DLE.
    b.fill(seq);
    return b;
}

int dbOf(int regType, int byteAddress)
{
    // A data-block address is db * DbSize + byte: dbOf gives db, and byteOf gives the byte within
    // it. Other areas have block 0 and keep their address.
    return S7Serial::isDbType(regType) ? byteAddress / S7Serial::DbSize : 0;
}

int byteOf(int regType, int byteAddress)
{
    return S7Serial::isDbType(regType) ? byteAddress % S7Serial::DbSize : byteAddress;
}

// The handshake dialogue: the frame sent, the reply length, and the reply accepted (the
// exact bytes, or empty for a message judged by its end mark and block check).
struct HandshakeStep {
    const char* frame;
    int replyLength;
    const char* exactReply;
};

// SIEMENS_CheckHSReturn picks the entry by the number of frames already answered, so the order of
// the rows is the order in which the replies must arrive. Sixteen rows match startRequest(16) and
// the step bound there.
const HandshakeStep Handshake[16] = {
    {"02", 1, "10"},
    {"0103021700 9F013C00 90011400 00140200 0F050100 03001003 3D", 2, "1002"},
    {"10", 12, ""},
    {"1002", 1, "10"},
    {"000D0003E0 04008000 02010601 00000102 02010010 037D", 2, "1002"},
    {"10", 23, ""},
    {"1002", 1, "10"},
    {"000C030305 0110031B", 2, "1002"},
    {"10", 9, ""},
    {"1002", 1, "10"},
    {"000C0303F1 00320100 00FFFF00 080000F0 00000300 03010010 0324", 2, "1002"},
    {"10", 10, ""},
    {"10", 1, "02"},
    {"10", 29, ""},
    {"1002", 1, "10"},
    {"000C0303B0 01001003 AE", 1, "10"},
};

// Working lists by area: I, Q, M, data blocks.
int listOf(int type)
{
    // Also picks the area code in areaByte and the mirror in areaOf. Bit and word types of one
    // area share a list and a mirror.
    switch (type) {
    case S7Serial::InputBit: case S7Serial::InputWord: return 0;
    case S7Serial::OutputBit: case S7Serial::OutputWord: return 1;
    case S7Serial::FlagBit: case S7Serial::FlagWord: case S7Serial::FlagDoubleWord: return 2;
    case S7Serial::DbBit: case S7Serial::DbWord: case S7Serial::DbDoubleWord: return 3;
    default: return -1;
    }
}

// Bits are read as the bytes that hold them.
void bitsAsBytes(RW_VAR& v, int bitAddress, int bits)
{
    // Byte address and number of bytes spanned. For example, bit 13 with 5 bits gives byte 1 and
    // (5 + 5 + 7) / 8 = 2 bytes (bits 13-17). A count of 0 or less gives length 0.
    v.address = bitAddress / 8;
    v.length = bits > 0 ? int((qint64(bitAddress) % 8 + bits + 7) / 8) : 0;
}

// Byte blocks of one variable stay inside its data block.
int clampToBlock(const RW_VAR& v, int length)
{
    if (!S7Serial::isDbType(v.regType))
        return length;
    // v.address % DbSize is the byte within the block, so the length is cut at the block's end.
    return int(qMin<qint64>(length, S7Serial::DbSize - v.address % S7Serial::DbSize));
}

// Bytes a read block of the type holds: the frame limit, but whole words (double words)
// for word types, so that no value is read in two frames and torn between them.
int blockBytes(const PlcDriver& d, int regType)
{
    // With a limit of 203, double words get 200 bytes and words get 202. A limit smaller than one
    // value still yields one whole value.
    const int limit = s7(d).readLimit();
    if (regType == S7Serial::DbDoubleWord || regType == S7Serial::FlagDoubleWord)
        return qMax(4, limit - limit % 4);
    if (regType >= S7Serial::InputWord && regType < S7Serial::TypeCount)
        return qMax(2, limit - limit % 2);
    return limit;
}

int placeCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    const int list = listOf(v.regType);
    if (list < 0)
        return -1;
    // Relies on the bit types coming before the word types in RegType. Every other type is counted
    // as 2 bytes a unit.
    if (v.regType <= S7Serial::DbBit)
        bitsAsBytes(v, v.address, count);
    else
        v.length = 2 * count;
    total = clampToBlock(v, v.length);
    unit = blockBytes(d, v.regType);
    step = 1;
    return list;
}

int dbKey(int address)
{
    return address / S7Serial::DbSize;
}

void mergeCyclic(PlcDriver& d, QVector<QList<RW_VAR>>& lists)
{
    for (int i = 0; i < 3; ++i)
        MergeByteBlocks(lists[i], s7(d).readLimit(), &d.readList);
    // Data-block variables merge only with others of the same block number, because one read
    // request carries a single block number.
    MergeByteBlocks(lists[3], s7(d).readLimit(), &d.readList, dbKey);
}

// Multi-station mode keeps no cyclic blocks.
bool shapeMultiCyclic(const PlcDriver&, RW_VAR&, int, int&, int&, int&)
{
    return false;
}

// Turns the parsed address and count into a byte address and byte length. Bits span whole bytes,
// word types take 2 bytes each and double-word types 4, so DbWord with count 3 becomes 6 bytes.
// The branches depend on the RegType order: bits, words up to DbWord, double words up to
// FlagDoubleWord.
bool shapeOnce(const PlcDriver& d, RW_VAR& v, int parsed, int& unit, int& step)
{
    if (v.regType >= 0 && v.regType <= S7Serial::DbBit) {
        bitsAsBytes(v, parsed, v.length);
    } else if (v.regType <= S7Serial::DbWord) {
        v.address = parsed;
        v.length = 2 * v.length;
    } else if (v.regType <= S7Serial::FlagDoubleWord) {
        v.address = parsed;
        v.length = 4 * v.length;
    }
    if (v.regType >= 0 && v.regType < S7Serial::TypeCount)
        v.length = clampToBlock(v, v.length);
    unit = blockBytes(d, v.regType);
    step = 1;
    return true;
}

// Bit types are written one bit a job (see WriteBool), word and double-word types in word blocks,
// and anything else is not written.
DriverHooks::HostWrite hostWriteKind(int type)
{
    if (type >= S7Serial::InputBit && type <= S7Serial::DbBit)
        return DriverHooks::BitByBit;
    return type >= S7Serial::InputWord && type <= S7Serial::FlagDoubleWord ? DriverHooks::WordBlocks
                                                                          : DriverHooks::NoWrite;
}

int hostWriteBlockWords(const PlcDriver& d)
{
    return qMin(d.frameLimit(), int(S7Serial::MaxWriteWords));
}

void remoteReadSizes(const RW_VAR& v, int& replyLength, int& header, int& data)
{
    // A read reply has no fixed length; variableReplyComplete decides when it has ended. The
    // header is one byte longer for 12 or 2 data bytes. For 2, the item's bit count 8 * 2 = 16
    // equals DLE and arrives doubled.
    replyLength = -1;
    header = 24 + (2 * v.length == 12 ? 1 : 0) + (v.length == 1 ? 1 : 0);
    data = 2 * v.length;
}

int variableReplyComplete(PlcDriver&, QByteArray* reply)
{
    // Complete once the bytes end as a message of at least 24 bytes.
    return S7Serial::NotFixReturnCheck(reply);
}

constexpr DriverHooks makeHooks()
{
    DriverHooks h = protocolHooks<S7Serial>();
    h.handShake = [](PlcDriver& d) { s7(d).SIEMENS_HandShake(); };
    h.checkHSReturn = [](PlcDriver& d, QByteArray* r) { return s7(d).SIEMENS_CheckHSReturn(r); };
    h.placeCyclic = placeCyclic;
    h.mergeCyclic = mergeCyclic;
    // One list per area, the four indices that listOf returns.
    h.cyclicListCount = 4;
    h.shapeMultiCyclic = shapeMultiCyclic;
    h.cyclicOneStation = false;
    h.mergeStationGroup = nullptr;
    h.shapeOnce = shapeOnce;
    h.hostWriteKind = hostWriteKind;
    h.hostWriteBlockWords = hostWriteBlockWords;
    h.registerSpan = S7Serial::registerSpan;
    h.remoteReadSizes = remoteReadSizes;
    h.remoteWriteReplyLength = 24;
    h.handshakeAtStart = 1;
    h.sequenceNumbers = false;
    h.frameSequence = true;             // one frame number instead of PDU references
    h.emptyQueueFirst = true;
    h.variableReplyComplete = variableReplyComplete;
    h.remoteStoreFrame = 4;             // the data step of a dialogue
    h.remoteGoodKind = nullptr;
    h.failedOnceAlwaysCalledBack = true;
    h.lockEveryCall = false;
    h.handshakeFailure = DriverHooks::RetryThen201;
    h.rebuildOnRetry = true;            // a dialogue starts again from its STX
    h.giveUpDrop = DriverHooks::DropPending;
    h.noticeOnGiveUp = false;
    h.coalesceMatchesId0 = false;
    return h;
}

constexpr DriverHooks s7Hooks = makeHooks();

} // namespace

S7Serial::S7Serial() : PlcDriver(s7Hooks) {}

// ---- address texts ----

// I, Q, M bits "byte.bit"; data-block bits "db:byte.bit"; DBW and DBD "db:byte"; the rest
// a decimal byte address. A part that is no number counts as 0; a text without its
// separators, or an address outside its area, is refused.
int S7Serial::StringAddressToInt(int regType, const QString& text)
{
    qint64 v = 0;
    qint64 limit = AreaSize;
    if (regType >= InputBit && regType <= FlagBit) {
        if (!text.contains(QLatin1Char('.')))
            return -1;
        const QStringList p = text.split(QLatin1Char('.'));
        // The '.' check guarantees that p has at least two parts.
        v = qint64(DecimalOrZero(p.at(0))) * 8 + DecimalOrZero(p.at(1));
        limit = 8 * qint64(AreaSize);
    } else if (regType == DbBit) {
        if (!text.contains(QLatin1Char(':')) || !text.contains(QLatin1Char('.')))
            return -1;
        const QStringList d = text.split(QLatin1Char(':'));
        const QStringList p = d.at(1).split(QLatin1Char('.'));
        const qint64 db = DecimalOrZero(d.at(0));
        const qint64 byte = DecimalOrZero(p.at(0));
        if (db < 0 || db >= DbCount || byte < 0 || byte >= DbSize)
            return -1;
        // value(1) returns an empty text, counted as bit 0, when the '.' stands only before the
        // ':'.
        v = (db * DbSize + byte) * 8 + DecimalOrZero(p.value(1));
        limit = 8 * qint64(DbAreaSize);
    } else if (regType == DbWord || regType == DbDoubleWord) {
        if (!text.contains(QLatin1Char(':')))
            return -1;
        const QStringList d = text.split(QLatin1Char(':'));
        const qint64 db = DecimalOrZero(d.at(0));
        const qint64 byte = DecimalOrZero(d.at(1));
        if (db < 0 || db >= DbCount || byte < 0 || byte >= DbSize)
            return -1;
        v = db * DbSize + byte;
        limit = DbAreaSize;
    } else {
        v = DecimalOrZero(text);
        // Types outside the word range return the number unchecked, even when it is negative.
        if (regType < InputWord || regType >= TypeCount)
            return int(v);
    }
    // The limit is the area size in bits for bit types and in bytes otherwise.
    if (v < 0 || v >= limit)
        return -1;
    return int(v);
}

RegisterSpan S7Serial::registerSpan(int type)
{
    switch (type) {
    case InputBit: case OutputBit: case FlagBit: return {8 * qint64(AreaSize), 0, 1, 1};
    // Data-block types carry DbSize as their block size; the other areas have none.
    case DbBit: return {8 * qint64(DbAreaSize), 8 * qint64(DbSize), 1, 1};
    case InputWord: case OutputWord: case FlagWord: return {AreaSize, 0, 2, 1};
    case FlagDoubleWord: return {AreaSize, 0, 2, 2};
    case DbWord: return {DbAreaSize, DbSize, 2, 1};
    case DbDoubleWord: return {DbAreaSize, DbSize, 2, 2};
    default: return {};
    }
}

int S7Serial::areaByte(int type)
{
    switch (listOf(type)) {
    // 0x81-0x84 is the area code the request carries for I, Q, M and data blocks. 0 marks a type
    // without an area, and ReadAnalog refuses it.
    case 0: return 0x81;
    case 1: return 0x82;
    case 2: return 0x83;
    case 3: return 0x84;
    default: return 0;
    }
}

// ---- the adapter link ----

QByteArray S7Serial::message(const QByteArray& body, const QList<bool>& filled)
{
    QByteArray m;
    m.reserve(body.size() + 8);
    for (int i = 0; i < body.size(); ++i) {
        m.append(body.at(i));
        // Only filled bytes are doubled, so a filled DLE becomes 10 10 while template bytes stay
        // single. The check byte is then taken over everything appended, including the doubled
        // bytes and DLE ETX.
        if (i < filled.size() && filled.at(i) && at(body, i) == Dle)
            m.append(char(Dle));
    }
    m.append(char(Dle));
    m.append(char(Etx));
    m.append(char(xorOf(m, int(m.size()))));
    return m;
}

QByteArray S7Serial::undoubledBody(const QByteArray& m)
{
    // Returns an empty body if the end mark or the check fails.
    if (!endsAsMessage(m, int(m.size()), 3))
        return {};
    QByteArray b;
    const int end = int(m.size()) - 3;
    for (int i = 0; i < end; ++i) {
        b.append(m.at(i));
        // Each DLE DLE pair collapses into one DLE, and a single DLE is kept. For example, 05 10
        // 10 07 gives 05 10 07.
        if (at(m, i) == Dle && i + 1 < end && at(m, i + 1) == Dle)
            ++i;
    }
    return b;
}

void S7Serial::SIEMENS_HandShake()
{
    for (const HandshakeStep& s : Handshake)
        queueFrame(RW_VAR(), QByteArray::fromHex(QByteArray(s.frame).replace(' ', "")), s.replyLength, 0, 0);
    startRequest(16);
}

int S7Serial::SIEMENS_CheckHSReturn(QByteArray* reply)
{
    // The count of frames already answered is the index of the step whose reply this is.
    const int step = info().framesAnswered;
    if (!reply || step < 0 || step >= 16)
        return 0;
    const HandshakeStep& s = Handshake[step];
    const QByteArray& r = *reply;
    if (r.size() != s.replyLength)
        return 0;
    // A step with an empty exact reply expects a framed message of exactly replyLength bytes.
    if (*s.exactReply)
        return r == QByteArray::fromHex(s.exactReply) ? 1 : 0;
    return endsAsMessage(r, int(r.size()), 3) ? 1 : 0;
}

int S7Serial::NotFixReturnCheck(QByteArray* reply)
{
    return reply && endsAsMessage(*reply, int(reply->size()), 24) ? 1 : 0;
}

// ---- jobs ----

void S7Serial::queueJob(const RW_VAR& var, const QByteArray& data, int step4Reply, int header, int dataLength)
{
    // The sequence number goes into both the job message and the closing acknowledgement. Its low
    // byte, when it equals DLE, lengthens the adapter message at step 2 by one.
    const int seq = frameSeq & 0xFF;
    const int doubled = seq == Dle ? 1 : 0;
    Body ack;
    ack.fixed("000C0303B001");
    ack.fill(seq);
    const QByteArray stx(1, char(Stx)), dle(1, char(Dle)), dleStx("\x10\x02", 2);
    // The expected replies, in step order: DLE, then DLE STX, then an adapter message, then STX,
    // then the job reply (step4Reply; -1 for a read of variable length), then DLE, then DLE.
    // CheckGetData's case numbers follow this order, so the seven frames must not be reordered.
    queueFrame(var, stx, 1, 0, 0);
    queueFrame(var, data, 2, 0, 0);
    queueFrame(var, dle, 10 + doubled, 0, 0);
    queueFrame(var, dle, 1, 0, 0);
    queueFrame(var, dle, step4Reply, header, dataLength);
    queueFrame(var, dleStx, 1, 0, 0);
    queueFrame(var, message(ack.bytes, ack.filled), 1, 0, 0);
    startRequest(7);
}

void S7Serial::ReadRegister(RW_VAR* var)
{
    // Bits also go through the byte read, because the list builders have already turned them into
    // the bytes that hold them.
    ReadAnalog(var);
}

// c bytes from the byte address: one read-variable item of transport size BYTE.
void S7Serial::ReadAnalog(RW_VAR* var)
{
    const int c = var->length;
    const int area = areaByte(var->regType);
    if (c < 1 || c > MaxReadBytes || area == 0 || var->address < 0)
        return;
    const int db = dbOf(var->regType, var->address);
    const int byte = byteOf(var->regType, var->address);
    Body b = dataMessage(frameSeq);
    b.fixed("3201000033 01000E0000 0401120A101002");
    // The count is a 16-bit field whose high byte is fixed at zero, so only c's low 8 bits go out.
    b.fixed("00");
    b.fill(c);
    b.fill16(db);
    b.fill(area);
    // The read starts at bit 0 of the byte.
    b.fillAddress(byte * 8);
    // Header is 24 bytes, plus one for a doubled sequence number, plus one when c is 12 or 2.
    // remoteReadSizes uses the same rule.
    const int header = 24 + (frameSeq == Dle ? 1 : 0) + (c == 12 || c == 2 ? 1 : 0);
    queueJob(*var, message(b.bytes, b.filled), -1, header, c);
}

void S7Serial::WriteRegister(RW_VAR* var)
{
    // Only writable bit and word types build a job. The mirror is updated whenever the link
    // reports no error.
    if (var->regType >= InputBit && var->regType <= DbBit)
        WriteBool(var);
    else if (var->regType >= InputWord && var->regType <= FlagDoubleWord)
        WriteAnalog(var);
    if (linkError == 0)
        WriteDataToLocal(var);
}

// n words, highest byte first; double words as whole values (an odd last word is not sent).
void S7Serial::WriteAnalog(RW_VAR* var)
{
    const bool doubleWords = var->regType == DbDoubleWord || var->regType == FlagDoubleWord;
    int n = var->length;
    if (doubleWords)
        n -= n % 2;
    if (n < 1 || n > MaxWriteWords || var->address < 0)
        return;
    auto byteAt = [var](int i) { return i < var->value.size() ? static_cast<unsigned char>(var->value.at(i)) : 0; };
    const int db = dbOf(var->regType, var->address);
    const int byte = byteOf(var->regType, var->address);
    Body b = dataMessage(frameSeq);
    b.fixed("3201000044 01000E00");
    // The data part is 4 bytes of item header plus 2n data bytes.
    b.fill(2 * n + 4);
    b.fixed("0501120A101002");
    b.fill16(2 * n);
    b.fill16(db);
    b.fill(areaByte(var->regType));
    b.fillAddress(byte * 8);
    b.fixed("3004");
    // Data length in bits: 3 words give 48.
    b.fill16(16 * n);
    if (doubleWords) {
        for (int k = 0; k < n / 2; ++k) {
            // The value holds each double word lowest byte first. 11 22 33 44 goes out as 44 33 22
            // 11.
            for (int j = 3; j >= 0; --j)
                b.fill(byteAt(4 * k + j));
        }
    } else {
        for (int k = 0; k < n; ++k) {
            // The value holds each word low byte first, and the PLC expects it high byte first.
            b.fill(byteAt(2 * k + 1));
            b.fill(byteAt(2 * k));
        }
    }
    queueJob(*var, message(b.bytes, b.filled), 24 + (frameSeq == Dle ? 1 : 0), 0, 0);
}

// One bit: 01 for a value byte of 1, else 00.
void S7Serial::WriteBool(RW_VAR* var)
{
    const qint64 a = var->address;
    if (a < 0)
        return;
    int db = 0;
    qint64 byte = a / 8;
    // Example: a = (5 * DbSize + 10) * 8 + 2 gives db 5, byte 10 and bit address 82.
    if (var->regType == DbBit) {
        db = int(a / (8 * qint64(DbSize)));
        byte = a / 8 - qint64(db) * DbSize;
    }
    Body b = dataMessage(frameSeq);
    b.fixed("3201000044 01000E0005 0501120A101001 0001");
    b.fill16(db);
    b.fill(areaByte(var->regType));
    b.fillAddress(int(byte * 8 + a % 8));
    b.fixed("00030001");
    // Only the first value byte is used, and length is not consulted.
    b.fill(!var->value.isEmpty() && var->value.at(0) == 1 ? 1 : 0);
    queueJob(*var, message(b.bytes, b.filled), 24 + (frameSeq == Dle ? 1 : 0), 0, 0);
}

// The step-4 message answers the job: an acknowledgement with the job's PDU reference
// and return code FF; a read's item carries 8c bits. Judged with the doubling undone.
bool S7Serial::checkJobReply(const QByteArray& reply) const
{
    const RW_VAR& v = requestQueue.first().var;
    const QByteArray u = undoubledBody(reply);
    const bool read = v.operation == 0;
    const int s = 6;    // adapter header and sequence number
    // s + 4 must hold the byte that the read or write template sends at that place, 0x33 or 0x44.
    if (u.size() < s + 15 || at(u, s) != 0x32 || at(u, s + 1) != 0x03)
        return false;
    if (at(u, s + 4) != (read ? 0x33 : 0x44) || at(u, s + 5) != 0x01)
        return false;
    if (at(u, s + 12) != (read ? 0x04 : 0x05) || at(u, s + 14) != 0xFF)
        return false;
    if (!read)
        return true;
    const int c = v.length;
    // The reply must hold c data bytes after the item head, and the bit count must be 8c. For c =
    // 6, that is 00 30.
    return u.size() >= s + 18 + c && at(u, s + 15) == 0x04 && (at(u, s + 16) << 8 | at(u, s + 17)) == 8 * c;
}

int S7Serial::CheckGetData(QByteArray* reply, int length)
{
    if (requestQueue.isEmpty() || !reply)
        return 0;
    const COM_INFO& ci = info();
    const QByteArray& r = *reply;
    // Length is clipped to what was received, so the index checks below stay within the bytes.
    length = qMin(length, int(r.size()));
    const int operation = requestQueue.first().var.operation;
    if (ci.passThrough != 0) {
        if (length <= 23)
            return 0;
        // Removing the byte in place moves the data back to the offsets that a reply without
        // doubling has.
        if (at(r, 5) == Dle)
            reply->remove(5, 1);   // the doubled sequence number
        return operation == 0 ? 1 : operation == 1 ? 2 : 0;
    }
    // Intermediate steps answer 2, as a write does. Only step 4 of a read answers 1.
    switch (ci.framesAnswered) {
    case 0: case 5: case 6:
        return length == 1 && at(r, 0) == Dle ? 2 : 0;
    case 1:
        return length == 2 && at(r, 0) == Dle && at(r, 1) == Stx ? 2 : 0;
    case 3:
        return length == 1 && at(r, 0) == Stx ? 2 : 0;
    case 2:
        return endsAsMessage(r, length, 10) ? 2 : 0;
    case 4:
        if (!endsAsMessage(r, length, 24) || (operation != 0 && operation != 1)
            || !checkJobReply(r.left(length)))
            return 0;
        return operation == 0 ? 1 : 2;
    default:
        return 0;
    }
}

// ---- mirror ----

MirrorBytes S7Serial::areaOf(int type)
{
    switch (listOf(type)) {
    case 0: return {inputArea, AreaSize};
    case 1: return {outputArea, AreaSize};
    case 2: return {flagArea, AreaSize};
    case 3: return {dbArea, DbAreaSize};
    default: return {nullptr, 0};
    }
}

// The data start at byte 24 of the message with its doubling undone.
void S7Serial::SaveToLocalDataErea(QByteArray* reply)
{
    if (info().multiStation != 0 || requestQueue.isEmpty() || !reply)
        return;
    const MirrorBytes area = areaOf(requestQueue.first().var.regType);
    if (!area.data)
        return;
    int p = 0;
    // The 24 header bytes are counted as logical bytes, so each doubled DLE moves p by two. A
    // doubled sequence number leaves p at 25.
    for (int i = 0; i < 24 && p < reply->size(); ++i)
        p += at(*reply, p) == Dle ? 2 : 1;
    SaveWord_unsigned_char(*reply, area, p);
}

// d bytes from reading position `from`; the second byte of each doubled DLE is dropped.
void S7Serial::SaveWord_unsigned_char(const QByteArray& reply, MirrorBytes area, int from)
{
    const Protocol& head = requestQueue.first();
    const qint64 a = head.var.address;
    int p = from;
    // Exactly replyDataLength logical bytes are read. Bytes outside the area are dropped but still
    // consumed, so the following bytes keep their places.
    for (int j = 0; j < head.replyDataLength && p < reply.size(); ++j) {
        const unsigned char b = at(reply, p);
        if (a + j >= 0 && a + j < area.size)
            area.data[a + j] = b;
        p += b == Dle ? 2 : 1;
    }
}

// count / 2 double words, each turned from PLC order to the host's (lowest byte first).
void S7Serial::Get32BitFromUc(QByteArray* out, MirrorBytes area, int a, int count)
{
    for (int k = 0; k < count / 2; ++k) {
        for (int j = 0; j < 4; ++j) {
            // The mirror holds each double word as the PLC sent it, high byte first. 11 22 33 44
            // in the mirror comes out as 44 33 22 11.
            const qint64 i = qint64(a) + 4 * k + 3 - j;
            if (i >= 0 && i < area.size)
                putHostByte(out, 4 * qint64(k) + j, area.data[i]);
        }
    }
}

void S7Serial::writeLocal(const RW_VAR& v)
{
    // Only one station is mirrored. In multi-station mode nothing is written, and readLocal
    // returns nothing.
    if (info().multiStation != 0)
        return;
    const MirrorBytes area = areaOf(v.regType);
    switch (v.regType) {
    case InputBit: case OutputBit: case FlagBit: case DbBit:
        SetBit_unsigned_char(v.address, area, v.value, v.length);
        break;
    case InputWord: case OutputWord: case FlagWord: case DbWord:
        SetValue_unsigned_char(v.address, area, v.value, v.length);
        break;
    case DbDoubleWord: case FlagDoubleWord:
        Set32BitToUC(v.address, area, v.value, v.length);
        break;
    default:
        break;
    }
}

// The station parameter is unnamed because the single mirror serves every read.
void S7Serial::readLocal(int type, int a, int, QByteArray* out, int count)
{
    if (info().multiStation != 0)
        return;
    const MirrorBytes area = areaOf(type);
    switch (type) {
    case InputBit: case OutputBit: case FlagBit: case DbBit:
        GetBit_unsigned_char(out, area, a, count);
        break;
    case InputWord: case OutputWord: case FlagWord: case DbWord:
        GetWord_unsigned_char(out, area, a, count);
        break;
    case DbDoubleWord: case FlagDoubleWord:
        Get32BitFromUc(out, area, a, count);
        break;
    default:
        break;
    }
}
