// A connection's life as one fuzz input: the host's set-up, its variables (cyclic reads,
// one-shot reads, writes), the PLC's reply to each request the driver sends in turn
// (handshakes included) and the host's reads of the driver's memory. The same bytes drive
// the fuzz targets, are written as seeds from real exchanges with the suites' fake PLCs,
// and are checked by tst_driverseeds: every reply a seed carries is accepted and its data
// reads back as the seed says.
//
// Input: a tag byte (bit 7 set), the set-up (flags, frame limit, default station), then
// operations until the input ends:
//   0 cyclic   regType station count:2 text:len8   the host's cyclic list gains a variable
//   1 once     regType station count:2 text:len8   a one-shot read
//   2 write    regType station count:2 text:len8 value:len8
//   3 reply    framing reply:len16                  the reply to the driver's next request
//   4 read     regType station count:2 text:len8 expected:len16
// Numbers are big-endian; a count is carried plus 8 and taken modulo 280; len8/len16 are a
// length of that width and as many bytes (fewer when the input ends). At most 32 cyclic
// variables count. A reply with framing bit 0 set goes through the target's framer
// first, which puts in the checksum, lengths and echoes the request asks for; the rest go
// in as they are, so the checks themselves are fuzzed too.
#pragma once

#include "PlcDriver.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <memory>
#include <vector>

namespace fuzzing {

enum SessionOp : uint8_t { OpCyclic = 0, OpOnce, OpWrite, OpReply, OpRead, OpCount };

// Set-up flags.
enum SessionFlag : uint8_t {
    MultiStation = 1,       // each variable names its station
    PassThrough = 2,        // requests go out as pass-through frames
    WritesToPlc = 4,        // host writes are sent to the PLC (writeMode 2), not only mirrored
    HostWords = 8,          // the host gives the driver a word area
};

constexpr uint8_t SessionTag = 0x80;

// A host count as a session carries it: -8 to 271, a few below 0 (which the driver
// refuses) and up to a frame's worth of words; longer counts only repeat frames, list
// entries and mirror chunks, at a cost that grows with the count.
constexpr int CountBias = 8;
inline int sessionCount(int raw)
{
    return raw % 280 - CountBias;
}

// The bytes of a session, written operation by operation.
class SessionWriter {
public:
    SessionWriter(int flags, int frameLimit, int station)
    {
        bytes.append(char(SessionTag));
        bytes.append(char(flags));
        bytes.append(char(frameLimit - 1));
        bytes.append(char(station));
    }
    void cyclic(int regType, int station, int count, const QByteArray& text)
    {
        variable(OpCyclic, regType, station, count, text);
    }
    void once(int regType, int station, int count, const QByteArray& text)
    {
        variable(OpOnce, regType, station, count, text);
    }
    void write(int regType, int station, int count, const QByteArray& text, const QByteArray& value)
    {
        variable(OpWrite, regType, station, count, text);
        put8(value);
    }
    void reply(const QByteArray& reply, bool framed)
    {
        bytes.append(char(OpReply));
        bytes.append(char(framed ? 1 : 0));
        put16(reply);
    }
    void read(int regType, int station, int count, const QByteArray& text, const QByteArray& expected)
    {
        variable(OpRead, regType, station, count, text);
        put16(expected);
    }

    QByteArray bytes;

private:
    void variable(SessionOp op, int regType, int station, int count, const QByteArray& text)
    {
        bytes.append(char(op));
        bytes.append(char(regType));
        bytes.append(char(station));
        bytes.append(char(((count + CountBias) >> 8) & 0xFF));
        bytes.append(char((count + CountBias) & 0xFF));
        put8(text);
    }
    void put8(const QByteArray& b)
    {
        bytes.append(char(qMin<qsizetype>(b.size(), 255)));
        bytes.append(b.left(255));
    }
    void put16(const QByteArray& b)
    {
        const int n = int(qMin<qsizetype>(b.size(), 0xFFFF));
        bytes.append(char(n >> 8));
        bytes.append(char(n & 0xFF));
        bytes.append(b.left(n));
    }
};

// Reads a session's fields; past the end every field is 0 or empty.
class SessionReader {
public:
    SessionReader(const uint8_t* data, size_t size) : p(data), left(size) {}
    bool atEnd() const { return left == 0; }
    size_t remaining() const { return left; }
    int u8()
    {
        if (left == 0)
            return 0;
        --left;
        return *p++;
    }
    int u16() { return u8() << 8 | u8(); }
    QByteArray bytes(size_t n)
    {
        n = n < left ? n : left;
        QByteArray b(reinterpret_cast<const char*>(p), int(n));
        p += n;
        left -= n;
        return b;
    }

private:
    const uint8_t* p;
    size_t left;
};

// What a session did: replies handed in and refused, read-backs and those that differ from
// the bytes the input expects, and the non-zero bytes among those expectations.
struct SessionReport {
    int replies = 0;
    int refused = 0;
    int reads = 0;
    int mismatches = 0;
    int expectedNonZero = 0;
};

// One driver object (with its host record) and the host's side of the exchange.
template <class Driver>
class SessionHost {
public:
    using Framer = void (*)(Driver&, QByteArray&);

    explicit SessionHost(Driver& driver) : d(driver) {}

    void setUp(int flags, int frameLimit, int station)
    {
        ci.frameLimit = frameLimit;
        ci.defaultStation = station;
        ci.multiStation = flags & MultiStation ? 1 : 0;
        ci.passThrough = flags & PassThrough ? 1 : 0;
        ci.writeMode = flags & WritesToPlc ? 2 : 0;
        ci.retryLimit = 1;
        ci.localLink = 1;
        d.SetComInfo(&ci);
        d.FlashLocalRegister(nullptr, flags & HostWords ? hostWords : nullptr, 0);
    }

    // The host's cyclic list gains a variable; the driver builds its read list from the
    // whole list once the host next talks to it (a host hands the list over once).
    void cyclic(int regType, int station, int count, const QString& text)
    {
        if (hostList.size() >= MaxCyclic)
            return;
        auto v = std::make_unique<HOST_VAR>();
        v->regType = static_cast<unsigned char>(regType);
        v->station = static_cast<unsigned char>(station);
        v->addressText = text;
        v->text = text;
        v->count = count;
        hostList.append(v.get());
        hostVars.push_back(std::move(v));
        listChanged = true;
    }

    void once(int regType, int station, int count, const QString& text)
    {
        RW_VAR v;
        v.regType = regType;
        v.station = station;
        v.addressText = text;
        v.text = text;
        v.length = count;
        v.link = ci.localLink;
        v.id0 = ++ids;
        v.id1 = ids;
        d.AddListOnceReadVar(&v, 0);
    }

    void write(int regType, int station, int count, const QString& text, const QByteArray& value)
    {
        ++ids;
        d.SetRegisterData(text, regType, text, station, value, count, ids, ids);
    }

    // Hands a changed cyclic list to the driver.
    void handOver()
    {
        if (listChanged) {
            d.ReCreatReadVarList(&hostList);
            listChanged = false;
        }
    }

    // The request the driver sends next, or null.
    const Protocol* next()
    {
        handOver();
        return d.ComCommunication();
    }

    // Hands in the reply to the request next() gave, as the host does (a complete reply of
    // variable length a second time); false when the driver did not accept it.
    bool reply(QByteArray reply)
    {
        const bool variable = !d.requestQueue.isEmpty() && d.requestQueue.first().replyLength == -1;
        // A handshake step that is not the last leaves the result's status as it was.
        d.result.status = Untouched;
        RW_VAR* r = d.DataCom(&reply, int(reply.size()));
        if (variable && r->status == 1 && !reply.isEmpty() && !d.requestQueue.isEmpty())
            r = d.DataCom(&reply, int(reply.size()));
        return r->status == 1 || r->status == 100 || r->status == Untouched;
    }

    QByteArray read(int regType, int station, int count, const QString& text)
    {
        handOver();
        QByteArray out;
        d.GetRegisterData(0, regType, text, station, &out, count);
        return out;
    }

    Driver& d;
    COM_INFO ci{};

private:
    static constexpr int Untouched = -1;
    // More cyclic variables only make the list's rebuild dearer.
    static constexpr int MaxCyclic = 32;
    bool listChanged = false;
    unsigned short hostWords[8] = {};
    std::vector<std::unique_ptr<HOST_VAR>> hostVars;
    QList<HOST_VAR*> hostList;
    int ids = 0;
};


// Runs a session input on a driver object of its own. Without framer (or with raw set)
// every reply goes in as it is.
template <class Driver>
SessionReport runSession(Driver& driver, const uint8_t* data, size_t size,
                         typename SessionHost<Driver>::Framer framer, bool raw = false)
{
    SessionReport report;
    SessionReader in(data, size);
    if (in.u8() < SessionTag)
        return report;
    SessionHost<Driver> host(driver);
    const int flags = in.u8();
    const int frameLimit = in.u8() + 1;
    host.setUp(flags, frameLimit, in.u8());
    while (!in.atEnd()) {
        const int op = in.u8() % OpCount;
        if (op == OpReply) {
            const bool framed = in.u8() & 1;
            QByteArray reply = in.bytes(size_t(in.u16()));
            if (!host.next())
                continue;
            if (framed && framer && !raw)
                framer(driver, reply);
            ++report.replies;
            if (!host.reply(reply))
                ++report.refused;
            continue;
        }
        const int regType = in.u8();
        const int station = in.u8();
        const int count = sessionCount(in.u16());
        const QString text = QString::fromLatin1(in.bytes(size_t(in.u8())));
        switch (op) {
        case OpCyclic:
            host.cyclic(regType, station, count, text);
            break;
        case OpOnce:
            host.once(regType, station, count, text);
            break;
        case OpWrite:
            host.write(regType, station, count, text, in.bytes(size_t(in.u8())));
            break;
        case OpRead: {
            const QByteArray expected = in.bytes(size_t(in.u16()));
            ++report.reads;
            if (host.read(regType, station, count, text) != expected)
                ++report.mismatches;
            for (char c : expected)
                report.expectedNonZero += c != 0;
            break;
        }
        default:
            break;
        }
    }
    return report;
}

} // namespace fuzzing
