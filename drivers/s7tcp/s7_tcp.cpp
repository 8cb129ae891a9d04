/*
 * Drives an S7 PLC over TCP by building TPKT, COTP and S7 job frames, judging the replies, and
 * keeping a local mirror of the input, output, flag and data-block areas. The mirror lives in this
 * object's arrays, or in per-station chunks when info().multiStation is set. Hook functions in the
 * anonymous namespace tell the shared PlcDriver base how to shape, merge and size cyclic and
 * one-off reads, which types may be written, and how the handshake behaves; the constructor hands
 * them over. Read and write methods queue Protocol frames with queueRequest and start them with
 * startRequest. CheckGetData and SIEMENS_CheckHSReturn judge replies, and SaveToLocalDataErea
 * copies good read data into the mirror.
 */
#include "s7_tcp.h"

#include "Func_Check.h"

#include <QMutexLocker>
#include <QStringList>

namespace {

// The hooks receive the base class; this cast relies on the driver being the S7Tcp whose
// constructor installed these hooks.
S7Tcp& s7(PlcDriver& d) { return static_cast<S7Tcp&>(d); }
const S7Tcp& s7(const PlcDriver& d) { return static_cast<const S7Tcp&>(d); }

// Values for the area field of a variable specification, byte 27 of a job frame.
enum AreaByte { AreaInput = 0x81, AreaOutput = 0x82, AreaFlag = 0x83, AreaDb = 0x84 };

// Working lists of the cyclic read list, emptied into it in this order.
enum CyclicList { ListI, ListQ, ListM, ListIW, ListQW, ListMW, ListDB, CyclicListCount };

// Half-open: 0 up to limit - 1.
bool inRange(int v, int limit)
{
    return v >= 0 && v < limit;
}

// Given to MergeByteBlocks as the block number of a data-block byte address (block * DbSize +
// byte), e.g. 3 * DbSize + 10 gives 3.
int dbOfByteAddress(int address)
{
    return address / S7Tcp::DbSize;
}

// A data block ends at its byte 8191: the mirror keeps no more of it, and the byte
// after it is the next block's first. Bytes left in the block from a byte address.
int bytesLeftInBlock(int byteAddress)
{
    // For an address of block * DbSize + 10 this gives DbSize - 10.
    return S7Tcp::DbSize - byteAddress % S7Tcp::DbSize;
}

bool isDbType(int regType)
{
    return regType == S7Tcp::DbBit || regType == S7Tcp::DbWord || regType == S7Tcp::DbDoubleWord;
}

// A read (byte address and byte count) stops at the end of its area, a data-block read
// at the end of its block.
void keepInArea(RW_VAR& v)
{
    // A negative address (-1 from a rejected address text) leaves the length as it is.
    if (v.address < 0)
        return;
    // Outside data blocks the limit is the area end; qMax(0, ...) cuts the length to 0 when the
    // address already lies past it. Example: address AreaSize - 4 and length 10 become length 4.
    const int left = isDbType(v.regType) ? bytesLeftInBlock(v.address) : S7Tcp::AreaSize - v.address;
    v.length = qMin(v.length, qMax(0, left));
}

// Big-endian, the byte order of every multi-byte field in the frames.
void putBig16(QByteArray& f, int v)
{
    f.append(char((v >> 8) & 0xFF));
    f.append(char(v & 0xFF));
}

// TPKT, COTP data and the S7 job header up to the PDU reference.
QByteArray jobHeader(int totalLength, int pduReference, int paramLength, int dataLength)
{
    // Bytes 0-3 are the TPKT header with the total length at 2-3; 4-6 the COTP data header; 7-10
    // the S7 protocol id, the job type and a zero reserve. The PDU reference is at 11-12, the
    // parameter length at 13-14 and the data length at 15-16, so the header is 17 bytes long.
    QByteArray f;
    f.reserve(totalLength);
    f.append("\x03\x00", 2);
    putBig16(f, totalLength);
    f.append("\x02\xF0\x80\x32\x01\x00\x00", 7);
    putBig16(f, pduReference);
    putBig16(f, paramLength);
    putBig16(f, dataLength);
    return f;
}

// The variable specification after the function code, from byte 19 to byte 30.
void appendItem(QByteArray& f, int transport, int count, int db, int area, int bitStart)
{
    // Transport at byte 22 (0x01 bit, 0x02 byte, 0x04 word), count at 23-24, block number at
    // 25-26, area at 27, start at 28-30.
    f.append("\x12\x0A\x10", 3);
    f.append(char(transport));
    putBig16(f, count);
    putBig16(f, db);
    f.append(char(area));
    f.append('\0');     // start address high byte: always 0 within the mirror's areas
    // Only the low 16 bits of the bit address are sent, so a start of 65536 bits or more is not
    // representable.
    putBig16(f, bitStart & 0xFFFF);
}

unsigned char at(const QByteArray& r, int i)
{
    return static_cast<unsigned char>(r.at(i));
}

// Callers must have checked that bytes i and i + 1 exist.
int big16(const QByteArray& r, int i)
{
    return at(r, i) << 8 | at(r, i + 1);
}

bool matches(const QByteArray& r, int from, const char* bytes, int n)
{
    // A reply too short for the compared range simply fails, so callers need no separate size
    // check for it.
    return r.size() >= from + n && r.mid(from, n) == QByteArray::fromRawData(bytes, n);
}

// Fixed handshake frames: the first two are sent as they stand by SIEMENS_HandShake, and the third
// is what the setup job must be answered with, byte for byte.
const char connectionRequest[] =
    "\x03\x00\x00\x16\x11\xE0\x00\x00\x00\x01\x00\xC0\x01\x09\xC1\x02\x4B\x54\xC2\x02\x03\x02";
const char setupJob[] =
    "\x03\x00\x00\x19\x02\xF0\x80\x32\x01\x00\x00\x00\x02\x00\x08\x00\x00\xF0\x00\x00\x01\x00\x01\x00\xF0";
const char setupReply[] =
    "\x03\x00\x00\x1B\x02\xF0\x80\x32\x03\x00\x00\x00\x02\x00\x08\x00\x00\x00\x00\xF0\x00\x00\x01\x00\x01\x00\xF0";

// Bits as a byte-aligned bit address and a byte count.
void alignBits(RW_VAR& v, int bitAddress, int bits)
{
    // The address stays a bit address, rounded down to a byte boundary. Example: bit 13 and 5 bits
    // give address 8 and length (5 + 5 + 7) / 8 = 2, since bits 13-17 span bytes 1 and 2.
    v.address = bitAddress - bitAddress % 8;
    v.length = (bitAddress % 8 + bits + 7) / 8;
}

// Data-block bits as a byte address (db * 8192 + byte) and a byte count.
void dbBitsAsBytes(RW_VAR& v, int bitAddress, int bits)
{
    // Unlike alignBits the result is a byte address. Example: block 0, byte 10, bit 3 (bit address
    // 83) and 3 bits give address 10 and length 1.
    v.address = bitAddress / 8;
    v.length = (bitAddress % 8 + bits + 7) / 8;
}

// Picks the working list for a cyclic variable and reports total (units to read), unit (the most
// units one block may hold) and step; -1 means the type is not read cyclically.
int placeCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    const int r = s7(d).readLimit();
    step = 1;
    switch (v.regType) {
    case S7Tcp::InputBit:
    case S7Tcp::OutputBit:
    case S7Tcp::FlagBit:
        // Bit types are counted in bits and keep their bit address, so a block holds 8 bits per
        // byte of the read limit.
        total = count;
        unit = 8 * r;
        return v.regType;   // ListI, ListQ, ListM
    case S7Tcp::DbBit:
        // Data-block bits become bytes and share ListDB with the data-block word types.
        dbBitsAsBytes(v, v.address, count);
        keepInArea(v);
        total = v.length;
        unit = r;
        return ListDB;
    case S7Tcp::InputWord:
    case S7Tcp::OutputWord:
    case S7Tcp::FlagWord:
    case S7Tcp::FlagDoubleWord:
    case S7Tcp::DbWord:
    case S7Tcp::DbDoubleWord:
        // count is in words even for double-word types, so FlagDoubleWord and DbDoubleWord read 2
        // bytes per count.
        v.length = 2 * count;
        keepInArea(v);
        total = v.length;
        unit = s7(d).wordBlockBytes();
        return v.regType == S7Tcp::InputWord ? ListIW
             : v.regType == S7Tcp::OutputWord ? ListQW
             : (v.regType == S7Tcp::DbWord || v.regType == S7Tcp::DbDoubleWord) ? ListDB
             : ListMW;
    default:
        return -1;
    }
}

// The lists go into readList in enum order: bit lists, then word lists, then data blocks.
void mergeCyclic(PlcDriver& d, QVector<QList<RW_VAR>>& lists)
{
    // Bit blocks hold up to frameLimit bytes; word and data-block blocks merge up to the
    // size they are cut to, frameLimit words.
    const int r = s7(d).readLimit();
    const int words = s7(d).wordBlockBytes();
    for (int l = ListI; l <= ListM; ++l)
        MergeBitBlocks(lists[l], r, &d.readList);
    for (int l = ListIW; l <= ListMW; ++l)
        MergeByteBlocks(lists[l], words, &d.readList);
    // dbOfByteAddress gives the merge the block number of each data-block address.
    MergeByteBlocks(lists[ListDB], words, &d.readList, dbOfByteAddress);
}

// Types outside 0 to FlagDoubleWord are refused; step 8 marks bit addresses for the I, Q and M bit
// types.
bool shapeMultiCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    unit = s7(d).readLimit();
    step = 1;
    if (v.regType < 0 || v.regType > S7Tcp::FlagDoubleWord)
        return false;
    if (v.regType <= S7Tcp::FlagBit) {
        alignBits(v, v.address, count);
        step = 8;
    } else if (v.regType == S7Tcp::DbBit) {
        dbBitsAsBytes(v, v.address, count);
    } else {
        v.length = 2 * count;
    }
    // The I, Q and M bit types are left unclipped, since keepInArea reads the address as a byte
    // address and theirs is in bits.
    if (v.regType >= S7Tcp::DbBit)
        keepInArea(v);
    total = v.length;
    return true;
}

// On entry v.length is the requested count and parsed the address from StringAddressToInt; the
// result is a byte range, except for I, Q and M bits, which keep an aligned bit address.
bool shapeOnce(const PlcDriver& d, RW_VAR& v, int parsed, int& unit, int& step)
{
    unit = s7(d).readLimit();
    step = 1;
    const int count = v.length;
    switch (v.regType) {
    case S7Tcp::InputBit:
    case S7Tcp::OutputBit:
    case S7Tcp::FlagBit:
        alignBits(v, parsed, count);
        step = 8;
        break;
    case S7Tcp::DbBit:
        dbBitsAsBytes(v, parsed, count);
        break;
    case S7Tcp::InputWord:
    case S7Tcp::OutputWord:
    case S7Tcp::FlagWord:
    case S7Tcp::DbWord:
        v.address = parsed;
        v.length = 2 * count;
        break;
    case S7Tcp::DbDoubleWord:
        v.address = parsed;
        // Double words read 4 bytes per count here, unlike the cyclic shaping, which uses 2.
        v.length = 4 * count;
        break;
    // FlagDoubleWord and unknown types also land here.
    default:
        return true;  // the caller's address and length stand
    }
    if (v.regType >= S7Tcp::DbBit)
        keepInArea(v);
    return true;
}

// Input types report NoWrite; bit types are written one bit per job (see writeBits) and word types
// as word blocks.
DriverHooks::HostWrite hostWriteKind(int type)
{
    switch (type) {
    case S7Tcp::OutputBit:
    case S7Tcp::FlagBit:
    case S7Tcp::DbBit:
        return DriverHooks::BitByBit;
    case S7Tcp::OutputWord:
    case S7Tcp::FlagWord:
    case S7Tcp::DbWord:
    case S7Tcp::DbDoubleWord:
    case S7Tcp::FlagDoubleWord:
        return DriverHooks::WordBlocks;
    default:
        return DriverHooks::NoWrite;
    }
}

// The areas behind the register types: bit types count bits of their area, word types
// bytes; a data block is a segment of its own that no access crosses.
RegisterSpan registerSpan(int type)
{
    // Bit types are measured in bits (8 per byte), word types in bytes. The second value is the
    // block length for data-block types and 0 for the others.
    constexpr qint64 area = S7Tcp::AreaSize;
    constexpr qint64 dbArea = qint64(S7Tcp::DbCount) * S7Tcp::DbSize;
    switch (type) {
    case S7Tcp::InputBit:
    case S7Tcp::OutputBit:
    case S7Tcp::FlagBit:
        return {8 * area, 0, 1, 1};
    case S7Tcp::DbBit:
        return {8 * dbArea, 8 * S7Tcp::DbSize, 1, 1};
    case S7Tcp::InputWord:
    case S7Tcp::OutputWord:
    case S7Tcp::FlagWord:
        return {area, 0, 2, 1};
    case S7Tcp::FlagDoubleWord:
        return {area, 0, 2, 2};
    case S7Tcp::DbWord:
        return {dbArea, S7Tcp::DbSize, 2, 1};
    case S7Tcp::DbDoubleWord:
        return {dbArea, S7Tcp::DbSize, 2, 2};
    default:
        return {};
    }
}

int hostWriteBlockWords(const PlcDriver& d)
{
    // A word-write job holds at most MaxWriteWords words, and fewer when the frame limit is lower.
    return qMin(d.frameLimit(), int(S7Tcp::MaxWriteWords));
}

void remoteReadSizes(const RW_VAR& v, int& replyLength, int& header, int& data)
{
    // Bit types and DbBit carry their length in bytes already; word types count words. Example:
    // DbWord with length 3 gives data 6 and replyLength 33.
    data = v.regType >= 0 && v.regType <= S7Tcp::DbBit ? v.length : 2 * v.length;
    replyLength = 27 + data;
    header = 25;
}

// Everything in which s7tcp differs from another driver, in one place.
constexpr DriverHooks makeHooks()
{
    // The defaults from protocolHooks are overridden field by field with what this protocol needs.
    DriverHooks h = protocolHooks<S7Tcp>();
    h.handShake = [](PlcDriver& d) { s7(d).SIEMENS_HandShake(); };
    h.checkHSReturn = [](PlcDriver& d, QByteArray* r) { return s7(d).SIEMENS_CheckHSReturn(r); };
    h.placeCyclic = placeCyclic;
    h.mergeCyclic = mergeCyclic;
    h.cyclicListCount = CyclicListCount;
    h.shapeMultiCyclic = shapeMultiCyclic;
    h.shapeOnce = shapeOnce;
    h.hostWriteKind = hostWriteKind;
    h.hostWriteBlockWords = hostWriteBlockWords;
    h.registerSpan = registerSpan;
    h.remoteReadSizes = remoteReadSizes;
    h.remoteWriteReplyLength = 24;
    h.handshakeAtStart = 1;             // SetComInfo asks for the connection handshake
    h.sequenceNumbers = true;           // PDU references count reads and writes
    h.remoteStoreFrame = 1;             // pass-through reads have one frame: never stored
    h.failedOnceAlwaysCalledBack = true;
    h.lockEveryCall = false;
    h.handshakeFailure = DriverHooks::RetryThenZero;
    h.rebuildOnRetry = false;           // the same frame goes out again
    h.giveUpDrop = DriverHooks::DropPending;
    h.noticeOnGiveUp = false;           // the notice callback is stored, never called
    h.remoteGoodKind = nullptr;
    return h;
}

// Constant-initialised, so the driver object built at load time always sees it.
constexpr DriverHooks s7Hooks = makeHooks();

} // namespace

// The base keeps the hook table that was built at compile time.
S7Tcp::S7Tcp() : PlcDriver(s7Hooks) {}

// ---- address texts ----

int S7Tcp::StringAddressToInt(int regType, const QString& text)
{
    // Formats: "byte.bit" for I, Q and M bits, "db:byte.bit" for data-block bits, "db:byte" for
    // data-block words, and a plain byte for the other word types. Any part out of range gives -1.
    // Example: "10.3" gives 83, and "2:10.3" gives (2 * DbSize + 10) * 8 + 3.
    switch (regType) {
    case InputBit:
    case OutputBit:
    case FlagBit: {
        if (!text.contains(QLatin1Char('.')))
            return -1;
        // The check for '.' guarantees two parts; any further parts are ignored.
        const QStringList parts = text.split(QLatin1Char('.'));
        const int byte = DecimalOrZero(parts.at(0));
        const int bit = DecimalOrZero(parts.value(1));
        if (!inRange(byte, AreaSize) || !inRange(bit, 8))
            return -1;
        return byte * 8 + bit;
    }
    case DbBit: {
        if (!text.contains(QLatin1Char(':')) || !text.contains(QLatin1Char('.')))
            return -1;
        const int colon = text.indexOf(QLatin1Char(':'));
        const QStringList rest = text.mid(colon + 1).split(QLatin1Char('.'));
        const int db = DecimalOrZero(text.left(colon));
        const int byte = DecimalOrZero(rest.at(0));
        const int bit = DecimalOrZero(rest.value(1));
        if (!inRange(db, DbCount) || !inRange(byte, DbSize) || !inRange(bit, 8))
            return -1;
        return (db * DbSize + byte) * 8 + bit;
    }
    case DbWord:
    case DbDoubleWord: {
        if (!text.contains(QLatin1Char(':')))
            return -1;
        const QStringList parts = text.split(QLatin1Char(':'));
        const int db = DecimalOrZero(parts.at(0));
        const int byte = DecimalOrZero(parts.value(1));
        if (!inRange(db, DbCount) || !inRange(byte, DbSize))
            return -1;
        return db * DbSize + byte;
    }
    case InputWord:
    case OutputWord:
    case FlagWord:
    case FlagDoubleWord: {
        const int byte = DecimalOrZero(text);
        return inRange(byte, AreaSize) ? byte : -1;
    }
    default:
        // Other types take the whole text as a number, with no range check.
        return DecimalOrZero(text);
    }
}

// ---- read jobs ----

void S7Tcp::ReadRegister(RW_VAR* var)
{
    // DbBit reads go through ReadAnalog_DB because shaping has already turned their address into
    // bytes; unknown types queue nothing.
    switch (var->regType) {
    case InputBit:
    case OutputBit:
    case FlagBit:
        ReadBool(var);
        break;
    case DbBit:
    case DbWord:
    case DbDoubleWord:
        ReadAnalog_DB(var);
        break;
    case InputWord:
    case OutputWord:
    case FlagWord:
    case FlagDoubleWord:
        ReadAnalog(var);
        break;
    default:
        break;
    }
}

void S7Tcp::queueRead(const RW_VAR& var, int db, int area, int bitStart)
{
    // 17 header bytes, 2 for the function code (read) and item count, then a 12-byte item: 31
    // bytes, 14 of them parameters. The job asks for var.length bytes (transport 0x02) tagged with
    // readSeq, and the data is expected to start at reply byte 25.
    Protocol p;
    p.frame = jobHeader(31, readSeq, 14, 0);
    p.frame.append("\x04\x01", 2);
    appendItem(p.frame, 0x02, var.length, db, area, bitStart);
    p.frameLength = 31;
    p.replyLength = 25 + var.length;
    p.replyHeaderLength = 25;
    p.replyDataLength = var.length;
    p.var = var;
    queueRequest(p);
    // One frame is started right away.
    startRequest(1);
}

void S7Tcp::ReadBool(RW_VAR* var)
{
    // Indexed by register type, so only InputBit, OutputBit and FlagBit (0-2) may reach here; the
    // address is already a byte-aligned bit address.
    static const int areas[] = {AreaInput, AreaOutput, AreaFlag};
    queueRead(*var, 0, areas[var->regType], var->address);
}

void S7Tcp::ReadAnalog(RW_VAR* var)
{
    const int area = var->regType == InputWord ? AreaInput : var->regType == OutputWord ? AreaOutput : AreaFlag;
    // The byte address becomes the bit address the start field expects; FlagDoubleWord reads from
    // the flag area.
    queueRead(*var, 0, area, var->address * 8);
}

void S7Tcp::ReadAnalog_DB(RW_VAR* var)
{
    // Example: address 2 * DbSize + 10 gives block 2 and start bit 80.
    queueRead(*var, var->address / DbSize, AreaDb, (var->address % DbSize) * 8);
}

// ---- write jobs ----

void S7Tcp::WriteRegister(RW_VAR* var)
{
    // Input types and unknown types return here, with no job and no mirror update.
    switch (var->regType) {
    case OutputBit:
    case FlagBit:
        WriteBool(var);
        break;
    case DbBit:
        WriteBool_DB(var);
        break;
    case OutputWord:
    case FlagWord:
    case FlagDoubleWord:
        WriteAnalog(var);
        break;
    case DbWord:
        WriteAnalog_DB(var);
        break;
    case DbDoubleWord:
        WriteAnalog_D_DB(var);
        break;
    default:
        return;
    }
    // The mirror takes the written values only when linkError is 0 once the job is queued.
    if (linkError == 0)
        WriteDataToLocal(var);
}

void S7Tcp::queueWrite(const RW_VAR& var, int transport, int count, int db, int area, int bitStart,
                       int dataTransport, int dataLength, const QByteArray& data)
{
    // Frame: 17 header bytes, 2 function bytes (write), a 12-byte item, then a 4-byte data header
    // (reserved 0, data transport, length) and the data, so 35 + n bytes with data length n + 4. A
    // reply of 22 bytes is expected. Callers start the frames themselves, after queuing them all.
    const int n = data.size();
    Protocol p;
    p.frame = jobHeader(35 + n, writeSeq, 14, n + 4);
    p.frame.append("\x05\x01", 2);
    appendItem(p.frame, transport, count, db, area, bitStart);
    p.frame.append('\0');
    p.frame.append(char(dataTransport));
    putBig16(p.frame, dataLength);
    p.frame.append(data);
    p.frameLength = p.frame.size();
    p.replyLength = 22;
    p.var = var;
    queueRequest(p);
}

// One job per bit: a job carries one bit, so a request of several bits is a run of
// frames answered one by one, all with the same PDU reference.
void S7Tcp::writeBits(const RW_VAR& var, int db, int area, int firstBit)
{
    // The start field holds bit addresses up to 65535: a run never wraps to bit 0.
    const int bits = qMin(qMax(1, var.length), 65536 - firstBit);
    // Nothing is queued or started when firstBit is 65536 or more. Example: firstBit 65530 and
    // length 10 give 6 bits; a length of 0 still writes one bit.
    if (bits <= 0)
        return;
    for (int i = 0; i < bits; ++i) {
        // A value entry of 1 sets the bit; any other value, or a missing entry, clears it.
        const bool on = i < var.value.size() && var.value.at(i) == 1;
        // Item transport 0x01 (bit) with count 1; the data header transport 0x03 gives its length
        // in bits, here 1.
        queueWrite(var, 0x01, 1, db, area, firstBit + i, 0x03, 1, QByteArray(1, on ? '\x01' : '\x00'));
    }
    // The whole run is started at once.
    startRequest(bits);
}

void S7Tcp::WriteBool(RW_VAR* var)
{
    writeBits(*var, 0, var->regType == OutputBit ? AreaOutput : AreaFlag, var->address);
}

void S7Tcp::WriteBool_DB(RW_VAR* var)
{
    // The bit address is split at 65536: the quotient goes in the block-number field, the
    // remainder in the start field.
    writeBits(*var, var->address / 65536, AreaDb, var->address % 65536);
}

// Host words go out high byte first; double words highest byte first.
QByteArray S7Tcp::wordData(const RW_VAR& var, bool doubleWords)
{
    // n counts bytes at 2 per word, so one double word is length 2; missing value bytes become 0.
    // Example: value bytes v0 v1 v2 v3 go out as v3 v2 v1 v0 for a double word, and as v1 v0 v3 v2
    // as two words.
    const int n = 2 * qMax(0, var.length);
    auto in = [&var](int i) { return i < var.value.size() ? var.value.at(i) : char(0); };
    QByteArray data(n, '\0');
    int i = 0;
    if (doubleWords) {
        for (; i + 3 < n; i += 4) {
            for (int j = 0; j < 4; ++j)
                data[i + j] = in(i + 3 - j);
        }
    }
    // With an odd word count, the last word of a double-word request is swapped as a plain word.
    for (; i + 1 < n; i += 2) {
        data[i] = in(i + 1);
        data[i + 1] = in(i);
    }
    return data;
}

void S7Tcp::WriteAnalog(RW_VAR* var)
{
    const int area = var->regType == OutputWord ? AreaOutput : AreaFlag;
    const QByteArray data = wordData(*var, var->regType == FlagDoubleWord);
    // Transport 0x04 counts words, and the data length is given in bits: 16 per word. Example:
    // length 2 sends 4 data bytes as 32 bits in a 39-byte frame.
    queueWrite(*var, 0x04, var->length, 0, area, var->address * 8, 0x04, var->length * 16, data);
    startRequest(1);
}

void S7Tcp::WriteAnalog_DB(RW_VAR* var)
{
    // The block number comes from address / DbSize; the data goes out as plain words.
    queueWrite(*var, 0x04, var->length, var->address / DbSize, AreaDb, (var->address * 8) % 65536, 0x04,
               var->length * 16, wordData(*var, false));
    startRequest(1);
}

void S7Tcp::WriteAnalog_D_DB(RW_VAR* var)
{
    // Same job as WriteAnalog_DB, but with double-word byte order.
    queueWrite(*var, 0x04, var->length, var->address / DbSize, AreaDb, (var->address * 8) % 65536, 0x04,
               var->length * 16, wordData(*var, true));
    startRequest(1);
}

// ---- reply checks ----

int S7Tcp::CheckGetData(QByteArray* reply, int length)
{
    // Returns 2 for a good write reply and 1 for a good read reply, judged by the request at the
    // head of the queue, and 0 otherwise. length is clamped to the buffer so no check reads past
    // it.
    if (requestQueue.isEmpty() || !reply)
        return 0;
    const QByteArray& r = *reply;
    length = qMin(length, int(r.size()));
    const Protocol& head = requestQueue.first();
    if (head.var.operation != 0) {
        // A write is good only when its item's return code reports success (0xFF).
        const bool good = length >= 22 && matches(r, 0, "\x03\x00", 2) && matches(r, 4, "\x02\xF0\x80\x32\x03\x00\x00", 7)
            && matches(r, 13, "\x00\x02\x00\x01\x00\x00\x05\x01\xFF", 9) && big16(r, 11) == writeSeq;
        return good ? 2 : 0;
    }
    if (length < 25)
        return 0;
    // Byte 5 needs only its low bit clear here, while the write check wants 0xF0 exactly. Bytes
    // 17-21 need error 0, the read function with one item, and return code 0xFF, and the PDU
    // reference must equal readSeq.
    const bool header = matches(r, 0, "\x03\x00", 2) && at(r, 4) == 0x02 && (at(r, 5) & 1) == 0
        && matches(r, 6, "\x80\x32\x03\x00\x00", 5) && matches(r, 13, "\x00\x02", 2)
        && matches(r, 17, "\x00\x00\x04\x01\xFF", 5) && big16(r, 11) == readSeq;
    if (!header)
        return 0;
    // Three lengths must agree: the TPKT total minus 25, the S7 data length minus its 4-byte item
    // header, and the item length (in bits when byte 22 is 0x04). The data must also fit in the
    // received bytes. Example: 10 bytes read give total 35, data length 14 and item length 80,
    // which pass with length 35.
    const int n = big16(r, 2) - 25;
    const int dataLength = big16(r, 15) - 4;
    int itemLength = big16(r, 23);
    if (at(r, 22) == 0x04)
        itemLength /= 8;
    return n == dataLength && n == itemLength && n < length - 24 ? 1 : 0;
}

// ---- connection handshake ----

void S7Tcp::SIEMENS_HandShake()
{
    // Both frames are queued and started together: the connection request (22 bytes, 22 expected
    // back), then the setup job (25 bytes, 27 expected back).
    RW_VAR var;
    var.station = info().defaultStation;
    Protocol cr;
    cr.frame = QByteArray(connectionRequest, 22);
    cr.frameLength = 22;
    cr.replyLength = 22;
    cr.var = var;
    Protocol setup;
    setup.frame = QByteArray(setupJob, 25);
    setup.frameLength = 25;
    setup.replyLength = 27;
    setup.var = var;
    queueRequest(cr);
    queueRequest(setup);
    startRequest(2);
}

int S7Tcp::SIEMENS_CheckHSReturn(QByteArray* reply)
{
    if (!reply)
        return 0;
    const QByteArray& r = *reply;
    // framesAnswered tells which handshake reply is being checked; any later reply fails.
    switch (info().framesAnswered) {
    case 0:
        // Bytes 8-10 (the peer's reference and class) are the peer's choice.
        return r.size() >= 22 && matches(r, 0, "\x03\x00\x00\x16\x11\xD0\x00\x01", 8)
            && matches(r, 11, connectionRequest + 11, 11) ? 1 : 0;
    case 1:
        // Any difference in the 27 bytes refuses the setup reply.
        return r.size() >= 27 && matches(r, 0, setupReply, 27) ? 1 : 0;
    default:
        return 0;
    }
}

// ---- station registry ----

void S7Tcp::EnableEthernet(int station, int mode)
{
    // A negative station empties the registry, mode 0 adds the station and mode 1 removes it;
    // other modes change nothing. The mutex is shared with Ethernetcontains.
    QMutexLocker lock(&stationMutex);
    if (station < 0)
        stationMap.clear();
    else if (mode == 0)
        stationMap.insert(station, 0);
    else if (mode == 1)
        stationMap.remove(station);
}

int S7Tcp::Ethernetcontains(int station)
{
    QMutexLocker lock(&stationMutex);
    return stationMap.contains(station) ? 1 : 0;
}

// ---- mirror ----

MirrorBytes S7Tcp::areaOf(int regType)
{
    // Bit and word types of one area share its array; all data-block types get the whole dbArea,
    // and unknown types an empty area.
    switch (regType) {
    case InputBit:
    case InputWord:
        return {inputArea, AreaSize};
    case OutputBit:
    case OutputWord:
        return {outputArea, AreaSize};
    case FlagBit:
    case FlagWord:
    case FlagDoubleWord:
        return {flagArea, AreaSize};
    case DbBit:
    case DbWord:
    case DbDoubleWord:
        return {dbArea, DbAreaSize};
    default:
        return {nullptr, 0};
    }
}

// The mirror area an access starting at `address` may touch. A data block is an area of
// its own (8192 bytes): an access running past the block's end stops there instead of
// reaching the next block. For data-block types `address` becomes block-relative;
// unitsPerByte is 8 for bit addresses, 1 for byte addresses.
MirrorBytes S7Tcp::areaAt(int regType, int& address, int unitsPerByte)
{
    // Example: with unitsPerByte 8, address (2 * DbSize + 10) * 8 + 3 gives block 2, address 83,
    // and the 2nd block's DbSize bytes. A negative address or a block of DbCount or more gives an
    // empty area.
    if (!isDbType(regType))
        return areaOf(regType);
    const int blockUnits = DbSize * unitsPerByte;
    const int db = address / blockUnits;
    if (address < 0 || db >= DbCount)
        return {nullptr, 0};
    address %= blockUnits;
    return {dbArea + db * DbSize, DbSize};
}

// The byte addresses [first, end) of a multi-station area that an access starting at
// byte `start` may touch: the whole area, or for data blocks the start's block.
QPair<qint64, qint64> S7Tcp::chunkRange(int key, qint64 start)
{
    // Non-block keys get the whole area, and key -1 an empty range. Example: start 2 * DbSize + 10
    // gives [2 * DbSize, 3 * DbSize), capped at the last block's end.
    if (key != DbWord)
        return {0, key < 0 ? 0 : AreaSize};
    if (start < 0)
        return {0, 0};
    const qint64 first = start - start % DbSize;
    return {first, qMin<qint64>(first + DbSize, qint64(DbCount) * DbSize)};
}

// Multi-station chunks are keyed by the word type of their area.
int S7Tcp::areaKey(int regType)
{
    // Unknown types give -1, which chunkRange turns into an empty range, so nothing is stored for
    // them.
    switch (regType) {
    case InputBit:
    case InputWord:
        return InputWord;
    case OutputBit:
    case OutputWord:
        return OutputWord;
    case FlagBit:
    case FlagWord:
    case FlagDoubleWord:
        return FlagWord;
    case DbBit:
    case DbWord:
    case DbDoubleWord:
        return DbWord;
    default:
        return -1;
    }
}

void S7Tcp::SaveToLocalDataErea(QByteArray* reply)
{
    // Nothing is stored without a pending request, since the request at the head of the queue says
    // where the reply's data belongs.
    if (requestQueue.isEmpty() || !reply)
        return;
    const Protocol& head = requestQueue.first();
    const int type = head.var.regType;
    if (info().multiStation == 0) {
        if (type >= InputBit && type <= FlagBit) {
            SaveBit_unsigned_char(*reply, head, areaOf(type));
        } else if (isDbType(type)) {
            // A copy is taken so the queued request keeps its absolute address; data-block reads
            // use byte addresses, hence unitsPerByte 1.
            Protocol inBlock = head;    // the block's bytes, block-relative
            const MirrorBytes area = areaAt(type, inBlock.var.address, 1);
            SaveWord_unsigned_char(*reply, inBlock, area);
        } else if (type >= InputWord && type <= FlagDoubleWord) {
            SaveWord_unsigned_char(*reply, head, areaOf(type));
        }
        return;
    }
    const int key = areaKey(type);
    // I, Q and M bit reads hold a byte-aligned bit address; DbBit was already turned into bytes by
    // shaping.
    const qint64 first = type <= FlagBit ? head.var.address / 8 : head.var.address;
    const auto range = chunkRange(key, first);
    const int h = head.replyHeaderLength;
    // The reply data starts at replyHeaderLength. Bytes past the reply's end stop the copy, and
    // bytes outside the allowed range are skipped.
    for (int i = 0; i < head.replyDataLength && h + i < reply->size(); ++i) {
        if (first + i >= range.first && first + i < range.second)
            setChunkByte(head.var.station, key, int(first + i), at(*reply, h + i));
    }
}

void S7Tcp::writeLocal(const RW_VAR& v)
{
    const int type = v.regType;
    // DbBit counts as bits here: its address is taken as a bit address, unlike in
    // SaveToLocalDataErea.
    const bool bits = type >= InputBit && type <= DbBit;
    if (info().multiStation == 0) {
        int address = v.address;
        const MirrorBytes area = areaAt(type, address, bits ? 8 : 1);
        if (bits)
            SetBit_unsigned_char(address, area, v.value, v.length);
        else if (type >= InputWord && type <= DbWord)
            SetValue_unsigned_char(address, area, v.value, v.length);
        else if (type == DbDoubleWord || type == FlagDoubleWord)
            Set32BitToUC(address, area, v.value, v.length);
        return;
    }
    // Multi-station writes keep the same byte order as the single-station helpers: words high byte
    // first, double words highest byte first.
    const int key = areaKey(type);
    const auto range = chunkRange(key, bits ? v.address / 8 : v.address);
    auto inside = [&range](qint64 address) { return address >= range.first && address < range.second; };
    auto set = [&](qint64 address, char byte) {
        if (inside(address))
            setChunkByte(v.station, key, int(address), static_cast<unsigned char>(byte));
    };
    auto get = [&](qint64 address) -> unsigned char {
        return inside(address) ? chunkByte(v.station, key, int(address)) : 0;
    };
    if (bits) {
        for (int i = 0; i < v.length && i < v.value.size(); ++i) {
            const qint64 bit = qint64(v.address) + i;
            if (bit < 0)
                continue;
            const unsigned char mask = static_cast<unsigned char>(1u << (bit % 8));
            // Each bit is a read-modify-write of its byte. Example: bit 13 set to 1 ORs 0x20 into
            // byte 1, and out-of-range bytes read as 0 and are not stored.
            const unsigned char old = get(bit / 8);
            set(bit / 8, char(v.value.at(i) == 1 ? old | mask : old & ~mask));
        }
    } else if (type >= InputWord && type <= DbWord) {
        // Host byte 2k + 1 goes to address + 2k, so the mirror holds each word high byte first.
        for (int k = 0; k < v.length && 2 * k + 1 < v.value.size(); ++k) {
            set(qint64(v.address) + 2 * k, v.value.at(2 * k + 1));
            set(qint64(v.address) + 2 * k + 1, v.value.at(2 * k));
        }
    } else if (type == DbDoubleWord || type == FlagDoubleWord) {
        // length counts words, so length / 2 double words are stored, each with its 4 bytes
        // reversed.
        for (int k = 0; k < v.length / 2 && 4 * k + 3 < v.value.size(); ++k) {
            for (int j = 0; j < 4; ++j)
                set(qint64(v.address) + 4 * k + j, v.value.at(4 * k + 3 - j));
        }
    }
}

void S7Tcp::readLocal(int type, int address, int station, QByteArray* out, int count)
{
    // The inverse of writeLocal: the mirror's high-first bytes go back to host order.
    const bool bits = type >= InputBit && type <= DbBit;
    if (info().multiStation == 0) {
        const MirrorBytes area = areaAt(type, address, bits ? 8 : 1);
        if (bits)
            GetBit_unsigned_char(out, area, address, count);
        else if (type >= InputWord && type <= DbWord)
            GetWord_unsigned_char(out, area, address, count);
        else if (type == DbDoubleWord || type == FlagDoubleWord)
            Get32BitFromUc(out, area, address, count);
        return;
    }
    const int key = areaKey(type);
    const auto range = chunkRange(key, bits ? address / 8 : address);
    // Only chunks inside the area are looked up (and created on first use).
    auto copy = [&](qint64 outIndex, qint64 byteAddress) {
        if (byteAddress >= range.first && byteAddress < range.second)
            putHostByte(out, outIndex, chunkByte(station, key, int(byteAddress)));
    };
    if (bits) {
        for (int i = 0; i < count; ++i) {
            const qint64 bit = qint64(address) + i;
            // Each bit becomes one host byte of 0 or 1; bits outside the range leave their output
            // byte untouched.
            if (bit >= 0 && bit / 8 >= range.first && bit / 8 < range.second)
                putHostByte(out, i, (chunkByte(station, key, int(bit / 8)) >> (bit % 8)) & 1);
        }
    } else if (type >= InputWord && type <= DbWord) {
        for (int k = 0; k < count; ++k) {
            // Example: mirror bytes 0x12 0x34 at the address give out[0] = 0x34 and out[1] = 0x12.
            copy(2 * qint64(k), qint64(address) + 2 * k + 1);
            copy(2 * qint64(k) + 1, qint64(address) + 2 * k);
        }
    } else if (type == DbDoubleWord || type == FlagDoubleWord) {
        // count is in words, as in writeLocal, so count / 2 double words are copied with their
        // bytes reversed.
        for (int k = 0; k < count / 2; ++k) {
            for (int j = 0; j < 4; ++j)
                copy(4 * qint64(k) + j, qint64(address) + 4 * k + 3 - j);
        }
    }
}
