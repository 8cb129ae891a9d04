#include "fp_series.h"

#include "Func_Check.h"

namespace {

constexpr char CR = '\r';

// Contacts are read as the words that hold them.
int wordsForContacts(int first, int n)
{
    return n > 0 ? int((qint64(first) % 16 + n + 15) / 16) : 0;
}

// Cyclic working lists.
enum CyclicList { TimerContacts, CounterContacts, X, Y, R, L, Dt, Ld, Fl, Sv, Ev, CyclicListCount };

int listOf(int type)
{
    static const int lists[fpseries::TypeCount] = {X, Y, R, L, TimerContacts, CounterContacts, X, Y, R, L,
                                                   Dt, Ld, Fl, Sv, Ev};
    return type >= 0 && type < fpseries::TypeCount ? lists[type] : -1;
}

int placeCyclic(const PlcDriver& d, RW_VAR& v, int count, int& total, int& unit, int& step)
{
    step = 1;
    unit = d.frameLimit();
    if (fpseries::isContact(v.regType)) {
        total = wordsForContacts(v.address, count);
        v.address /= 16;
    } else if (fpseries::isWord(v.regType)) {
        total = count;
    } else {
        return -1;
    }
    return listOf(v.regType);
}

void mergeCyclic(PlcDriver& d, QVector<QList<RW_VAR>>& lists)
{
    for (const QList<RW_VAR>& l : lists)
        MergeByteBlocks(l, d.frameLimit(), &d.readList);
}

// Several stations: no cyclic list.
bool shapeMultiCyclic(const PlcDriver&, RW_VAR&, int, int&, int&, int&)
{
    return false;
}

bool shapeOnce(const PlcDriver& d, RW_VAR& v, int parsed, int& unit, int& step)
{
    step = 1;
    unit = d.frameLimit();
    if (fpseries::isContact(v.regType)) {
        v.address = parsed / 16;
        v.length = wordsForContacts(parsed, v.length);
    } else if (fpseries::isWord(v.regType)) {
        v.address = parsed;
    }
    // other types: the caller's address and length stand
    return true;
}

DriverHooks::HostWrite hostWriteKind(int type)
{
    if (type >= fpseries::YContact && type <= fpseries::LContact)
        return DriverHooks::BitByBit;
    if (type >= fpseries::WY && type <= fpseries::EV)
        return DriverHooks::WordBlocks;
    return DriverHooks::NoWrite;
}

int hostWriteBlockWords(const PlcDriver& d)
{
    return d.frameLimit();
}

// Pass-through replies: 4 characters a unit, framed like a MEWTOCOL reply.
void remoteReadSizes(const RW_VAR& v, int& replyLength, int& header, int& data)
{
    data = 4 * v.length;
    header = fpseries::ReplyHeader;
    replyLength = data + fpseries::ReplyHeader + fpseries::ReplyTrailer;
}

// Everything in which fpseries differs from another driver, in one place.
constexpr DriverHooks makeHooks()
{
    DriverHooks h = protocolHooks<fpseries>();
    h.handShake = nullptr;              // no handshake, no sequence numbers
    h.checkHSReturn = nullptr;
    h.placeCyclic = placeCyclic;
    h.mergeCyclic = mergeCyclic;
    h.cyclicListCount = CyclicListCount;
    h.shapeMultiCyclic = shapeMultiCyclic;
    h.mergeStationGroup = nullptr;
    h.shapeOnce = shapeOnce;
    h.hostWriteKind = hostWriteKind;
    h.hostWriteBlockWords = hostWriteBlockWords;
    h.registerSpan = fpseries::registerSpan;
    h.remoteReadSizes = remoteReadSizes;
    h.remoteWriteReplyLength = fpseries::ReplyHeader + fpseries::ReplyTrailer;
    h.handshakeAtStart = 0;
    h.sequenceNumbers = false;
    h.remoteStoreFrame = -1;
    h.failedOnceAlwaysCalledBack = true;
    h.lockEveryCall = true;             // the queue is looked at under listMutex on every call
    h.handshakeFailure = DriverHooks::RetryThenZero;
    h.rebuildOnRetry = false;
    h.giveUpDrop = DriverHooks::DropPending;
    h.noticeOnGiveUp = false;
    h.remoteGoodKind = RemoteAcceptOnly;   // pass-through replies are never stored
    h.coalesceMatchesId0 = false;
    h.onceDedupSkipsHead = true;
    return h;
}

constexpr DriverHooks fpHooks = makeHooks();

int areaWords(int type)
{
    switch (type) {
    case fpseries::TContact: case fpseries::CContact: return fpseries::ContactWords;
    case fpseries::XContact: case fpseries::YContact: case fpseries::RContact: case fpseries::LContact:
    case fpseries::WX: case fpseries::WY: case fpseries::WR: case fpseries::WL: return fpseries::RelayWords;
    case fpseries::DT: return fpseries::DtWords;
    case fpseries::LD: return fpseries::LdWords;
    case fpseries::FL: return fpseries::FlWords;
    case fpseries::SV: case fpseries::EV: return fpseries::SetValueWords;
    default: return 0;
    }
}

} // namespace

fpseries::fpseries() : PlcDriver(fpHooks) {}

// ---- register types and address texts ----

RegisterSpan fpseries::registerSpan(int type)
{
    if (isContact(type))
        return {16 * qint64(areaWords(type)), 0, 1, 1};
    if (isWord(type))
        return {areaWords(type), 0, 1, 1};
    return {};
}

// X, Y, R and L contacts: a decimal word number and one hexadecimal contact digit (a
// single character is a contact of word 0); every other type, T and C contacts
// included, a decimal number. What does not convert counts as 0; an address outside its
// area is refused.
int fpseries::StringAddressToInt(int regType, const QString& text)
{
    const qint64 value = regType >= XContact && regType <= LContact ? WordAndHexBit(text)
                                                                    : qint64(DecimalOrZero(text));
    const RegisterSpan span = registerSpan(regType);
    if (value < 0 || (span.size > 0 && value >= span.size))
        return -1;
    return int(value);
}

char fpseries::deviceLetter(int type)
{
    static const char letters[DT + 3 + 1] = "XYRLTCXYRLDLF";
    return type >= 0 && type <= FL ? letters[type] : '?';
}

// ---- frames ----

QByteArray fpseries::stationDigits(int station)
{
    QByteArray s;
    s.append(char(DigitalToASCII((station / 16) % 16)));
    s.append(char(DigitalToASCII(station % 16)));
    return s;
}

// A decimal field, one character a digit; the first digit is taken modulo 16, so a
// value too large for its field shows a letter there (10000 in 4 digits: A000).
QByteArray fpseries::digits(qint64 value, int width)
{
    QByteArray s;
    qint64 scale = 1;
    for (int i = 1; i < width; ++i)
        scale *= 10;
    s.append(char(DigitalToASCII(int((value / scale) % 16))));
    for (int i = 1; i < width; ++i) {
        scale /= 10;
        s.append(char(DigitalToASCII(int((value % (scale * 10)) / scale))));
    }
    return s;
}

// Four hexadecimal characters a word, its low byte first.
QByteArray fpseries::dataField(const QByteArray& value, int words)
{
    QByteArray s;
    for (int i = 0; i < words && 2 * i + 1 < value.size(); ++i) {
        for (int b : {2 * i, 2 * i + 1}) {
            const unsigned char c = static_cast<unsigned char>(value.at(b));
            s.append(char(DigitalToASCII(c >> 4)));
            s.append(char(DigitalToASCII(c & 0x0F)));
        }
    }
    return s;
}

void fpseries::finish(QByteArray& f)
{
    const unsigned char x = CalXOR(reinterpret_cast<const unsigned char*>(f.constData()),
                                   static_cast<unsigned short>(f.size()));
    f.append(char(DigitalToASCII(x >> 4)));
    f.append(char(DigitalToASCII(x & 0x0F)));
    f.append(CR);
}

void fpseries::queueRead(RW_VAR* var, QByteArray f)
{
    finish(f);
    const int data = 4 * var->length;
    queueFrame(*var, f, data + ReplyHeader + ReplyTrailer, ReplyHeader, data);
    startRequest(1);
}

void fpseries::queueWrite(RW_VAR* var, QByteArray f)
{
    finish(f);
    queueFrame(*var, f, ReplyHeader + ReplyTrailer, 0, 0);
    startRequest(1);
}

namespace {

// "%", the station and "#": the start of every request.
QByteArray start(const RW_VAR& v)
{
    return '%' + fpseries::stationDigits(v.station & 0xFF) + '#';
}

bool readable(const RW_VAR& v)
{
    return v.length >= 1 && v.address >= 0;
}

// A write sends every word whole: a value short of its words is not sent.
bool writable(const RW_VAR& v)
{
    return readable(v) && v.value.size() >= 2 * qint64(v.length);
}

} // namespace

void fpseries::ReadRegister(RW_VAR* var)
{
    const int t = var->regType;
    if (t >= XContact && t <= WL)
        ReadAnalog_Contact(var);
    else if (t >= DT && t <= FL)
        ReadAnalog_DLF(var);
    else if (t == SV || t == EV)
        ReadAnalog_SVEV(var);
}

void fpseries::WriteRegister(RW_VAR* var)
{
    const int t = var->regType;
    if (t >= YContact && t <= LContact)
        WriteBool_Contact(var);
    else if (t >= WY && t <= WL)
        WriteAnalog_Contact(var);
    else if (t >= DT && t <= FL)
        WriteAnalog_DLF(var);
    else if (t == SV || t == EV)
        WriteAnalog_SVEV(var);
    if (linkError != 1)
        WriteDataToLocal(var);
}

void fpseries::ReadAnalog_Contact(RW_VAR* var)
{
    if (!readable(*var))
        return;
    const qint64 first = var->address;
    queueRead(var, start(*var) + "RCC" + deviceLetter(var->regType) + digits(first, 4)
                       + digits(first + var->length - 1, 4));
}

void fpseries::ReadAnalog_DLF(RW_VAR* var)
{
    if (!readable(*var))
        return;
    const qint64 first = var->address;
    queueRead(var, start(*var) + "RD" + deviceLetter(var->regType) + digits(first, 5)
                       + digits(first + var->length - 1, 5));
}

void fpseries::ReadAnalog_SVEV(RW_VAR* var)
{
    if (!readable(*var))
        return;
    const qint64 first = var->address;
    queueRead(var, start(*var) + 'R' + (var->regType == SV ? 'S' : 'K') + digits(first, 4)
                       + digits(first + var->length - 1, 4));
}

// One contact: its word (3 digits) and contact digit, "1" when the value byte is 1, else "0".
void fpseries::WriteBool_Contact(RW_VAR* var)
{
    const int a = var->address;
    if (a < 0)
        return;
    const char value = !var->value.isEmpty() && var->value.at(0) == 1 ? '1' : '0';
    queueWrite(var, start(*var) + "WCS" + deviceLetter(var->regType) + digits(a / 16, 3)
                        + char(DigitalToASCII(a % 16)) + value);
}

void fpseries::WriteAnalog_Contact(RW_VAR* var)
{
    if (!writable(*var))
        return;
    const qint64 first = var->address;
    queueWrite(var, start(*var) + "WCC" + deviceLetter(var->regType) + digits(first, 4)
                        + digits(first + var->length - 1, 4) + dataField(var->value, var->length));
}

void fpseries::WriteAnalog_DLF(RW_VAR* var)
{
    if (!writable(*var))
        return;
    const qint64 first = var->address;
    queueWrite(var, start(*var) + "WD" + deviceLetter(var->regType) + digits(first, 5)
                        + digits(first + var->length - 1, 5) + dataField(var->value, var->length));
}

void fpseries::WriteAnalog_SVEV(RW_VAR* var)
{
    if (!writable(*var))
        return;
    const qint64 first = var->address;
    queueWrite(var, start(*var) + 'W' + (var->regType == SV ? 'S' : 'K') + digits(first, 4)
                        + digits(first + var->length - 1, 4) + dataField(var->value, var->length));
}

// ---- reply check ----

// Framed by "%" and CR with a good block check. A reply on this link also answers its
// request: the same station digits, "$" (an error reply "!" fails, for writes too) and
// the first two letters of the request's command.
int fpseries::CheckGetData(QByteArray* reply, int length)
{
    if (requestQueue.isEmpty() || !reply)
        return 0;
    const QByteArray& r = *reply;
    length = qMin(length, int(r.size()));
    if (length <= 3 || r.at(0) != '%' || r.at(length - 1) != CR)
        return 0;
    QByteArray body = r.left(length - 3);
    finish(body);
    if (body != r.left(length))
        return 0;
    const Protocol& head = requestQueue.first();
    if (head.var.link == comInfo->localLink) {
        if (length < ReplyHeader + ReplyTrailer || head.frame.size() < 6 || r.mid(1, 2) != head.frame.mid(1, 2)
            || r.at(3) != '$' || r.mid(4, 2) != head.frame.mid(4, 2))
            return 0;
    }
    const int operation = head.var.operation;
    return operation == 0 ? 1 : operation == 1 ? 2 : 0;
}

// ---- mirror ----

MirrorWords fpseries::wordArea(int type)
{
    switch (type) {
    case TContact: return {timerContactArea, ContactWords};
    case CContact: return {counterContactArea, ContactWords};
    case XContact: case WX: return {xArea, RelayWords};
    case YContact: case WY: return {yArea, RelayWords};
    case RContact: case WR: return {rArea, RelayWords};
    case LContact: case WL: return {lArea, RelayWords};
    case DT: return {dtArea, DtWords};
    case LD: return {ldArea, LdWords};
    case FL: return {flArea, FlWords};
    case SV: return {svArea, SetValueWords};
    case EV: return {evArea, SetValueWords};
    default: return {nullptr, 0};
    }
}

void fpseries::SaveToLocalDataErea(QByteArray* reply)
{
    if (comInfo->multiStation != 0 || requestQueue.isEmpty() || !reply)
        return;
    const int t = requestQueue.first().var.regType;
    if (isContact(t) || isWord(t))
        SaveWord_unsigned_short(reply, wordArea(t));
}

// Four characters a word from the reply's data on: c0 c1 the low byte, c2 c3 the high
// byte, each a hexadecimal digit. A word the reply does not hold whole is left.
void fpseries::SaveWord_unsigned_short(QByteArray* reply, MirrorWords area)
{
    const Protocol& head = requestQueue.first();
    const QByteArray& r = *reply;
    const int h = head.replyHeaderLength;
    auto digit = [&r](int i) { return ASCIIToDigital(static_cast<unsigned char>(r.at(i))) & 0x0F; };
    for (int i = 0; i < head.replyDataLength / 4; ++i) {
        const int c = h + 4 * i;
        const qint64 index = qint64(head.var.address) + i;
        if (c + 3 >= r.size())
            break;
        if (index < 0 || index >= area.size)
            continue;
        area.data[index] = static_cast<unsigned short>(digit(c + 2) << 12 | digit(c + 3) << 8 | digit(c) << 4
                                                       | digit(c + 1));
    }
}

void fpseries::writeLocal(const RW_VAR& v)
{
    if (comInfo->multiStation != 0)
        return;
    if (isContact(v.regType))
        SetBit_unsigned_short(v.address, wordArea(v.regType), v.value, v.length);
    else if (isWord(v.regType))
        SetValue_unsigned_short(v.address, wordArea(v.regType), v.value, v.length);
}

void fpseries::readLocal(int t, int a, int, QByteArray* out, int count)
{
    if (comInfo->multiStation != 0)
        return;
    if (isContact(t))
        GetBit_unsigned_short(out, wordArea(t), a, count);
    else if (isWord(t))
        GetWord_unsigned_short(out, wordArea(t), a, count);
}
