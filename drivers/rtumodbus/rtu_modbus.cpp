#include "rtu_modbus.h"

#include "Func_Check.h"

namespace {

const RtuModbus& rtu(const PlcDriver& d) { return static_cast<const RtuModbus&>(d); }

// Modbus addresses and quantities are 16 bits wide.
constexpr qint64 AddressSpace = 0x10000;
// Coils a write request may name: it goes out as a run of single-coil frames.
constexpr int MaxWriteCoils = 8 * RtuModbus::MaxReadBitBytes;

void putBig16(QByteArray& f, int v)
{
    f.append(char((v >> 8) & 0xFF));
    f.append(char(v & 0xFF));
}

// The frame with its CRC-16/MODBUS, low byte first.
QByteArray withCrc(QByteArray f)
{
    const unsigned short crc = CalCRC(reinterpret_cast<const unsigned char*>(f.constData()),
                                      static_cast<unsigned short>(f.size()));
    f.append(char(crc & 0xFF));
    f.append(char(crc >> 8));
    return f;
}

QByteArray frameHead(int station, int function, int address)
{
    QByteArray f;
    f.append(char(station & 0xFF));
    f.append(char(function));
    putBig16(f, address);
    return f;
}

int readFunction(int type)
{
    switch (type) {
    case RtuModbus::InputBit: return 2;
    case RtuModbus::Coil: case RtuModbus::UpperCoil: return 1;
    case RtuModbus::InputRegister: return 4;
    default: return 3;
    }
}

// The Modbus address of a variable's first coil, input or register.
qint64 firstBit(const RW_VAR& v)
{
    return qint64(v.address) + (v.regType == RtuModbus::UpperCoil ? RtuModbus::UpperBase : 0);
}

qint64 firstRegister(const RW_VAR& v)
{
    return v.address / 2 + (v.regType == RtuModbus::UpperRegister ? RtuModbus::UpperBase : 0);
}

bool fits(qint64 first, qint64 count)
{
    return first >= 0 && count >= 1 && first + count <= AddressSpace;
}

bool inSpan(int type, qint64 address)
{
    return address >= 0 && address < RtuModbus::registerSpan(type).size;
}

// Single-station cyclic lists, one per register type. A bit variable is cut from the
// byte that holds its first bit, so no block reads more bytes than the frame limit;
// registers are cut into blocks of the limit, two byte offsets a register.
int placeCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    step = 1;
    if (RtuModbus::isBit(v.regType)) {
        const int a = v.address;
        v.address = a - a % 8;
        total = count > 0 ? a % 8 + count : 0;
        unit = 8 * rtu(d).bitLimit();
        return v.regType;
    }
    if (RtuModbus::isRegister(v.regType)) {
        total = count;
        unit = rtu(d).registerLimit();
        step = 2;
        return v.regType;
    }
    return -1;
}

// Bit lists merge into byte blocks; register lists merge in registers, each block at
// most the limit.
void mergeCyclic(PlcDriver& d, QVector<QList<RW_VAR>>& lists)
{
    for (int t = RtuModbus::InputBit; t <= RtuModbus::UpperCoil; ++t)
        MergeBitBlocks(lists[t], rtu(d).bitLimit(), &d.readList);
    for (int t = RtuModbus::InputRegister; t <= RtuModbus::UpperRegister; ++t) {
        QList<RW_VAR> registers = lists[t];
        for (RW_VAR& e : registers)
            e.address /= 2;
        QList<RW_VAR> blocks;
        MergeByteBlocks(registers, rtu(d).registerLimit(), &blocks);
        for (RW_VAR& b : blocks) {
            b.address *= 2;
            d.readList.append(b);
        }
    }
}

// Bits as the bytes that hold them (byte-aligned bit address, byte count); registers as
// they are. Blocks of the frame limit, in bytes or registers.
bool shapeBlocks(const PlcDriver& d, RW_VAR& v, int parsed, int count, int& total, int& unit, int& step)
{
    if (RtuModbus::isBit(v.regType)) {
        v.address = parsed - parsed % 8;
        total = count > 0 ? (parsed % 8 + count + 7) / 8 : 0;
        unit = rtu(d).bitLimit();
        step = 8;
        return true;
    }
    if (RtuModbus::isRegister(v.regType)) {
        v.address = parsed;
        total = count;
        unit = rtu(d).registerLimit();
        step = 2;
        return true;
    }
    return false;
}

bool shapeMultiCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    return shapeBlocks(d, v, v.address, count, total, unit, step);
}

bool shapeOnce(const PlcDriver& d, RW_VAR& v, int parsed, int& unit, int& step)
{
    int total = 0;
    if (!shapeBlocks(d, v, parsed, v.length, total, unit, step))
        return false;
    v.length = total;
    return true;
}

DriverHooks::HostWrite hostWriteKind(int type)
{
    switch (type) {
    case RtuModbus::Coil:
    case RtuModbus::UpperCoil:
        return DriverHooks::BitByBit;
    case RtuModbus::HoldingRegister:
    case RtuModbus::UpperRegister:
        return DriverHooks::WordBlocks;
    default:
        return DriverHooks::NoWrite;   // inputs are read only
    }
}

int hostWriteBlockWords(const PlcDriver& d)
{
    return qMin(d.frameLimit(), int(RtuModbus::MaxWriteRegisters));
}

// Pass-through requests expect the reply of a direct one; none for a broadcast.
void remoteReadSizes(const RW_VAR& v, int& replyLength, int& header, int& data)
{
    if (RtuModbus::isBroadcast(v.station)) {
        replyLength = header = data = 0;
        return;
    }
    data = RtuModbus::isBit(v.regType) ? v.length : 2 * v.length;
    header = 3;
    replyLength = data + 5;
}

int remoteWriteReplyFor(const RW_VAR& v)
{
    return RtuModbus::isBroadcast(v.station) ? 0 : 8;
}

// Everything in which rtumodbus differs from another driver, in one place.
constexpr DriverHooks makeHooks()
{
    DriverHooks h = protocolHooks<RtuModbus>();
    h.handShake = nullptr;              // no connection handshake, no sequence numbers
    h.checkHSReturn = nullptr;
    h.placeCyclic = placeCyclic;
    h.mergeCyclic = mergeCyclic;
    h.cyclicListCount = RtuModbus::TypeCount;
    h.shapeMultiCyclic = shapeMultiCyclic;
    h.mergeStationGroup = nullptr;      // multi-station blocks go in as they are, once
    h.shapeOnce = shapeOnce;
    h.hostWriteKind = hostWriteKind;
    h.hostWriteBlockWords = hostWriteBlockWords;
    h.registerSpan = RtuModbus::registerSpan;
    h.remoteReadSizes = remoteReadSizes;
    h.remoteWriteReplyLength = 8;
    h.remoteWriteReplyFor = remoteWriteReplyFor;
    h.handshakeAtStart = 0;
    h.sequenceNumbers = false;
    h.remoteStoreFrame = -1;
    h.failedOnceAlwaysCalledBack = true;
    h.lockEveryCall = false;
    h.handshakeFailure = DriverHooks::RetryThenZero;
    h.rebuildOnRetry = false;
    h.giveUpDrop = DriverHooks::DropPending;
    h.noticeOnGiveUp = false;
    h.remoteGoodKind = RemoteAcceptOnly;
    h.coalesceMatchesId0 = false;
    h.writeListCapacity = RtuModbus::WriteQueueCapacity;
    return h;
}

constexpr DriverHooks rtuHooks = makeHooks();

} // namespace

RtuModbus::RtuModbus() : PlcDriver(rtuHooks) {}

// ---- register types and address texts ----

RegisterSpan RtuModbus::registerSpan(int type)
{
    switch (type) {
    case InputBit: return {8 * qint64(InputBitBytes), 0, 1, 1};
    case Coil: return {8 * qint64(CoilBytes), 0, 1, 1};
    case UpperCoil: return {8 * qint64(UpperCoilBytes), 0, 1, 1};
    case InputRegister: return {InputRegisterBytes, 0, 2, 1};
    case HoldingRegister: return {HoldingRegisterBytes, 0, 2, 1};
    case UpperRegister: return {UpperRegisterBytes, 0, 2, 1};
    default: return {};
    }
}

// What does not convert reads as 0; an address outside its area is refused, and so is
// a register offset between two registers.
int RtuModbus::StringAddressToInt(int regType, const QString& text)
{
    if (isBit(regType)) {
        const qint64 bit = SlotAndWord(text, 8);
        return bit < 0 || bit >= registerSpan(regType).size ? -1 : int(bit);
    }
    const int value = DecimalOrZero(text);
    if (!isRegister(regType) || value < 0)
        return value;
    return value % 2 != 0 || value >= registerSpan(regType).size ? -1 : value;
}

// ---- frames ----

// A broadcast expects no reply.
void RtuModbus::queueFrame(const RW_VAR& var, QByteArray frame, int replyLength, int replyHeader, int replyData)
{
    if (isBroadcast(var.station))
        replyLength = replyHeader = replyData = 0;
    PlcDriver::queueFrame(var, std::move(frame), replyLength, replyHeader, replyData);
}

void RtuModbus::ReadRegister(RW_VAR* var)
{
    if (isBit(var->regType))
        ReadBool(var);
    else if (isRegister(var->regType))
        ReadAnalog(var);
}

// Discrete inputs and input registers are read only: a write of them builds nothing.
void RtuModbus::WriteRegister(RW_VAR* var)
{
    if (var->regType == Coil || var->regType == UpperCoil)
        WriteBool(var);
    else if (var->regType == HoldingRegister || var->regType == UpperRegister)
        WriteAnalog(var);
    if (linkError == 0)
        WriteDataToLocal(var);
}

// `length` bytes of bits: 8 * length coils or inputs. A broadcast would go unanswered,
// so nothing is read from station 0.
void RtuModbus::ReadBool(RW_VAR* var)
{
    const int n = var->length;
    if (isBroadcast(var->station) || n > MaxReadBitBytes || !fits(firstBit(*var), 8 * qint64(n)))
        return;
    QByteArray f = frameHead(var->station, readFunction(var->regType), int(firstBit(*var)));
    putBig16(f, 8 * n);
    queueFrame(*var, withCrc(f), n + 5, 3, n);
    startRequest(1);
}

void RtuModbus::ReadAnalog(RW_VAR* var)
{
    const int n = var->length;
    if (isBroadcast(var->station) || var->address < 0 || n > MaxReadRegisters || !fits(firstRegister(*var), n))
        return;
    QByteArray f = frameHead(var->station, readFunction(var->regType), int(firstRegister(*var)));
    putBig16(f, n);
    queueFrame(*var, withCrc(f), 2 * n + 5, 3, 2 * n);
    startRequest(1);
}

// One single-coil frame a coil: ON (FF 00) for a value byte of 1, else OFF (00 00).
void RtuModbus::WriteBool(RW_VAR* var)
{
    const int n = var->length;
    if (n > MaxWriteCoils || !fits(firstBit(*var), n))
        return;
    for (int i = 0; i < n; ++i) {
        QByteArray f = frameHead(var->station, 5, int(firstBit(*var) + i));
        f.append(i < var->value.size() && var->value.at(i) == 1 ? "\xFF\x00" : "\x00\x00", 2);
        queueFrame(*var, withCrc(f), 8, 0, 0);
    }
    startRequest(n);
}

// One register with function 6, several with function 16; the value holds each register
// low byte first and the frame sends it high byte first (missing bytes as 0).
void RtuModbus::WriteAnalog(RW_VAR* var)
{
    const int n = var->length;
    if (var->address < 0 || n > MaxWriteRegisters || !fits(firstRegister(*var), n))
        return;
    auto byte = [var](int i) { return i < var->value.size() ? var->value.at(i) : '\0'; };
    QByteArray f = frameHead(var->station, n == 1 ? 6 : 16, int(firstRegister(*var)));
    if (n > 1) {
        putBig16(f, n);
        f.append(char(2 * n));
    }
    for (int k = 0; k < n; ++k) {
        f.append(byte(2 * k + 1));
        f.append(byte(2 * k));
    }
    queueFrame(*var, withCrc(f), 8, 0, 0);
    startRequest(1);
}

// ---- reply check ----

// A reply must pass its CRC and come from the station asked with the function asked: a
// read with the byte count asked for, a write with the echo of its address and its
// value or quantity. A broadcast is answered by silence. Replies to pass-through
// frames come in the other panel's form and are judged by their CRC.
int RtuModbus::CheckGetData(QByteArray* reply, int length)
{
    if (requestQueue.isEmpty() || !reply)
        return 0;
    const Protocol& head = requestQueue.first();
    if (isBroadcast(head.var.station) && length == 0)
        return 2;
    const QByteArray& r = *reply;
    if (length < 5 || r.size() < length)
        return 0;
    const unsigned short crc = CalCRC(reinterpret_cast<const unsigned char*>(r.constData()),
                                      static_cast<unsigned short>(length - 2));
    if (static_cast<unsigned char>(r.at(length - 2)) != (crc & 0xFF)
        || static_cast<unsigned char>(r.at(length - 1)) != (crc >> 8))
        return 0;
    const int kind = head.var.operation == 0 ? 1 : head.var.operation == 1 ? 2 : 0;
    if (kind == 0 || info().passThrough != 0)
        return kind;
    const QByteArray& f = head.frame;
    if (f.size() < 6 || r.at(0) != f.at(0) || r.at(1) != f.at(1))
        return 0;
    if (kind == 1)
        return static_cast<unsigned char>(r.at(2)) == head.replyDataLength ? 1 : 0;
    return length >= 6 && r.mid(2, 4) == f.mid(2, 4) ? 2 : 0;
}

// ---- mirror ----

MirrorBytes RtuModbus::area(int type)
{
    switch (type) {
    case InputBit: return {inputBitArea, InputBitBytes};
    case Coil: return {coilArea, CoilBytes};
    case UpperCoil: return {upperCoilArea, UpperCoilBytes};
    case InputRegister: return {inputRegisterArea, InputRegisterBytes};
    case HoldingRegister: return {holdingRegisterArea, HoldingRegisterBytes};
    case UpperRegister: return {upperRegisterArea, UpperRegisterBytes};
    default: return {nullptr, 0};
    }
}

// Reply data as the slave sends them: coils packed with the lowest address in the
// lowest bit, registers high byte first. In multi-station mode each byte of bits is the
// chunk of the 8 bits from its bit address, each register the chunk of its byte offset,
// low byte first.
void RtuModbus::SaveToLocalDataErea(QByteArray* reply)
{
    if (requestQueue.isEmpty() || !reply)
        return;
    const Protocol& head = requestQueue.first();
    const int t = head.var.regType;
    const QByteArray& r = *reply;
    if (info().multiStation == 0) {
        if (isBit(t))
            SaveBit_unsigned_char(r, head, area(t));
        else if (isRegister(t))
            SaveWord_unsigned_char(r, head, area(t));
        return;
    }
    const int s = head.var.station;
    const int h = head.replyHeaderLength;
    const qint64 a = head.var.address;
    if (isBit(t)) {
        for (int k = 0; k < head.replyDataLength && inSpan(t, a + 8 * k); ++k)
            chunk(s, t, int(a + 8 * k)) = h + k < r.size() ? r.mid(h + k, 1) : QByteArray();
    } else if (isRegister(t)) {
        for (int k = 0; k < head.replyDataLength / 2 && inSpan(t, a + 2 * k); ++k) {
            QByteArray& c = chunk(s, t, int(a + 2 * k));
            c.clear();
            if (h + 2 * k + 1 < r.size()) {
                c.append(r.at(h + 2 * k + 1));
                c.append(r.at(h + 2 * k));
            }
        }
    }
}

void RtuModbus::writeLocal(const RW_VAR& v)
{
    const int t = v.regType;
    if (info().multiStation == 0) {
        if (isBit(t))
            SetBit_unsigned_char(v.address, area(t), v.value, v.length);
        else if (isRegister(t))
            SetValue_unsigned_char(v.address, area(t), v.value, v.length);
        return;
    }
    if (isBit(t)) {
        for (int i = 0; i < v.length && i < v.value.size(); ++i) {
            const qint64 bit = qint64(v.address) + i;
            if (!inSpan(t, bit))
                break;
            QByteArray& c = chunk(v.station, t, int(bit - bit % 8));
            if (c.isEmpty())
                continue;
            const unsigned char mask = static_cast<unsigned char>(1u << (bit % 8));
            const unsigned char old = static_cast<unsigned char>(c.at(0));
            c = QByteArray(1, char(v.value.at(i) == 1 ? old | mask : old & ~mask));
        }
    } else if (isRegister(t)) {
        for (int k = 0; k < v.length && 2 * k + 1 < v.value.size(); ++k) {
            const qint64 offset = qint64(v.address) + 2 * k;
            if (!inSpan(t, offset))
                break;
            chunk(v.station, t, int(offset)) = v.value.mid(2 * k, 2);
        }
    }
}

void RtuModbus::readLocal(int t, int a, int station, QByteArray* out, int count)
{
    if (info().multiStation == 0) {
        if (isBit(t))
            GetBit_unsigned_char(out, area(t), a, count);
        else if (isRegister(t))
            GetWord_unsigned_char(out, area(t), a, count);
        return;
    }
    if (isBit(t)) {
        for (int i = 0; i < count; ++i) {
            const qint64 bit = qint64(a) + i;
            if (!inSpan(t, bit))
                break;
            const QByteArray& c = chunk(station, t, int(bit - bit % 8));
            putHostByte(out, i, c.isEmpty() ? 0 : (static_cast<unsigned char>(c.at(0)) >> (bit % 8)) & 1);
        }
    } else if (isRegister(t)) {
        for (int k = 0; k < count; ++k) {
            const qint64 offset = qint64(a) + 2 * k;
            if (!inSpan(t, offset))
                break;
            const QByteArray& c = chunk(station, t, int(offset));
            putHostByte(out, 2 * qint64(k), c.size() >= 2 ? c.at(0) : 0);
            putHostByte(out, 2 * qint64(k) + 1, c.size() >= 2 ? c.at(1) : 0);
        }
    }
}
