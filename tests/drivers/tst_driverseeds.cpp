// The driver fuzz targets' session seeds are what they claim: real exchanges. Each seed
// is a connection's life (handshake, the host's cyclic and one-shot reads and writes of
// one register type, the PLC's replies, the host's reads of the driver's memory) recorded
// against the suites' fake PLCs, whose memories hold a pattern. Replayed with every reply
// as it stands, each reply is accepted and each read of the driver's memory gives the
// bytes the seed was recorded with, data the peer sent. The same seed with its replies
// zeroed fails; zeroed replies that the target's framer frames pass every check again.
//
// LADDER_WRITE_SEEDS=1 with LADDER_SOURCE_DIR (the source tree) writes the seeds anew
// (tests/drivers/fuzz/seeds/<driver>/session_*, and spoilt_* with spoilt replies) from the
// fakes; do so after a driver's frames or a fake change.
#include "DriverSession.h"
#include "FakeFinsPlc.h"
#include "FakeKvPlc.h"
#include "FakeMcPlc.h"
#include "FakeMewtocolPlc.h"
#include "FakeMpiAdapter.h"
#include "FakeS7Plc.h"
#include "FakeXgtPlc.h"
#include "ModbusTestSlave.h"
#include "ReplyFraming.h"
#include "fins_master.h"
#include "fp_series.h"
#include "fx5u_bin.h"
#include "kv_nano.h"
#include "rtu_modbus.h"
#include "s7_serial.h"
#include "s7_tcp.h"
#include "xgb_cnet.h"
#include "xgt_cpu.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using fuzzing::SessionReport;
using fuzzing::SessionWriter;

namespace {

QString seedDir(const QString& driver)
{
    // The checks read seeds from this folder and writeSeeds writes them there. An unset
    // LADDER_SOURCE_DIR leaves a path rooted at /tests/..., and seedsAreRealExchanges prints the
    // folder it looked in when it finds fewer than five seeds.
    return qEnvironmentVariable("LADDER_SOURCE_DIR") + QStringLiteral("/tests/drivers/fuzz/seeds/") + driver;
}

// ---- the check ----

// Why a replayed seed is not a real exchange; empty when it is one.
QString seedFault(const SessionReport& r)
{
    // The tests run in order and the first that holds is reported. A report with 10 replies, 2 of
    // them refused, gives "2 of 10 replies refused" even if its reads differ as well.
    if (r.replies == 0)
        return QStringLiteral("no reply reaches the driver");
    if (r.refused > 0)
        return QStringLiteral("%1 of %2 replies refused").arg(r.refused).arg(r.replies);
    // A seed must read something back and expect some nonzero data. Otherwise a driver memory left
    // all zero would match its reads and prove nothing about the replies.
    if (r.reads == 0 || r.expectedNonZero == 0)
        return QStringLiteral("no data to read back");
    // Checked last, so a mismatch is only blamed once every reply went through and there was data
    // to compare.
    if (r.mismatches > 0)
        return QStringLiteral("%1 of %2 reads differ from the seed").arg(r.mismatches).arg(r.reads);
    return {};
}

// Where a seed's replies are: the offsets of their framing byte and first byte, and their
// lengths.
struct ReplySpan {
    // flag is the offset of the byte after the op byte, and at the offset of the first reply byte.
    // length counts the bytes actually present, so a seed cut short inside a reply gets a length
    // below the one its header declared.
    int flag, at, length;
};

// Walks the seed's ops as SessionReader reads them, skipping every field of the other ops to reach
// the next op byte, and notes where each reply lies.
QList<ReplySpan> replySpans(const QByteArray& seed)
{
    QList<ReplySpan> spans;
    fuzzing::SessionReader in(reinterpret_cast<const uint8_t*>(seed.constData()), size_t(seed.size()));
    // The reader only tells what remains, so the offset is the seed size minus that: a 100-byte
    // seed with 60 bytes left gives offset 40.
    auto offset = [&] { return int(seed.size() - qsizetype(in.remaining())); };
    // The first four bytes come before the ops and are not an op.
    for (int i = 0; i < 4; ++i)
        in.u8();
    while (!in.atEnd()) {
        // Any byte names an op once taken modulo OpCount, so the walk never stops at an unknown op
        // value.
        const int op = in.u8() % fuzzing::OpCount;
        if (op == fuzzing::OpReply) {
            // A reply is a flag byte, a 16-bit length and that many bytes. flag is taken before
            // the flag byte is read, and at after the length.
            ReplySpan r{offset(), 0, 0};
            in.u8();
            const int n = in.u16();
            r.at = offset();
            in.bytes(size_t(n));
            r.length = offset() - r.at;
            spans.append(r);
            continue;
        }
        // Any other op carries two bytes, a 16-bit field and a text with a one-byte length. A
        // write adds a value with a one-byte length, and a read adds its expected data with a
        // 16-bit length.
        in.u8();
        in.u8();
        in.u16();
        in.bytes(size_t(in.u8()));
        if (op == fuzzing::OpWrite)
            in.bytes(size_t(in.u8()));
        else if (op == fuzzing::OpRead)
            in.bytes(size_t(in.u16()));
    }
    return spans;
}

// The seed with its replies from the first-th on changed (their lengths kept) and, unless
// `framed`, sent as they are: zeroed, or (flipLast) with the last byte's bits flipped.
QByteArray spoilReplies(const QByteArray& seed, bool framed = true, bool flipLast = false, int first = 0)
{
    // Works on a copy and keeps every reply's length, so all later ops stay at their offsets and
    // the spoilt seed parses into the same spans.
    QByteArray out = seed;
    const QList<ReplySpan> spans = replySpans(seed);
    // Replies before `first` stay as recorded. With 9 replies and first 4, replies 0 to 3 are kept
    // and 4 to 8 are changed.
    for (int k = first; k < spans.size(); ++k) {
        const ReplySpan& r = spans.at(k);
        // Clearing bit 0 of the flag byte marks a spoilt reply to be sent as it is; with framed
        // the flag byte stays as recorded.
        if (!framed)
            out[r.flag] = char(out.at(r.flag) & ~1);
        // Zeroing sets every byte to 0. flipLast instead XORs each byte with 0 except the last,
        // which is XORed with 0xFF, so a reply 01 02 03 becomes 01 02 FC.
        for (int i = r.at; i < r.at + r.length; ++i)
            out[i] = flipLast ? char(out.at(i) ^ (i + 1 == r.at + r.length ? 0xFF : 0)) : '\0';
    }
    return out;
}

// A seed replayed on a new driver object; its replies framed first when `framed`.
using Replay = SessionReport (*)(const QByteArray& seed, bool framed);

// A fresh driver per replay keeps one seed's state from reaching the next. The framer reaches
// runSession only when framed; otherwise it gets a null framer.
template <class Driver>
SessionReport replay(const QByteArray& seed, bool framed)
{
    auto d = std::make_unique<Driver>();
    typename fuzzing::SessionHost<Driver>::Framer framer = fuzzing::frameReply;
    return fuzzing::runSession<Driver>(*d, reinterpret_cast<const uint8_t*>(seed.constData()),
                                       size_t(seed.size()), framed ? framer : nullptr);
}

struct DriverEntry {
    const char* name;
    Replay replay;
};

// These names are the row names of every test and the seed folder names. Each one also has a maker
// in recorded(), which writeSeeds calls for it.
const DriverEntry Drivers[] = {
    {"s7tcp", replay<S7Tcp>},           {"xgbcnet", replay<XgbCnet>},   {"xgtcpu", replay<XgtCpu>},
    {"fx5ubin", replay<Fx5uBin>},       {"rtumodbus", replay<RtuModbus>}, {"kvnano", replay<KvNano>},
    {"s7serial", replay<S7Serial>},     {"finsmaster", replay<Omron_Fins_TcpIP_Series>},
    {"fpseries", replay<fpseries>},
};

// Only session_* files are read, so the spoilt_* files written beside them never enter these
// checks. A file that fails to open is left out. Keys are file names, so the map runs in name
// order.
QMap<QString, QByteArray> sessionSeeds(const QString& driver)
{
    QMap<QString, QByteArray> seeds;
    const QDir dir(seedDir(driver));
    for (const QString& name : dir.entryList({QStringLiteral("session_*")}, QDir::Files)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            seeds.insert(name, f.readAll());
    }
    return seeds;
}

// ---- recording ----

// A host variable of a recorded session.
struct Var {
    int type = 0;
    QByteArray text;
    // 0 means no such call: record checks it before each of its three host calls and before each
    // read-back.
    int count = 0;
};

// One seed: the register type's cyclic read, one-shot read and write (a count of 0:
// none), in single or multi-station mode.
struct Scenario {
    // Becomes the file name after "session_", so it must differ between a driver's scenarios or
    // one seed replaces another.
    QByteArray name;
    Var cyclic, once, write;
    // Handed both to the SessionWriter and to the host's setUp in record, so the driver is set up
    // alike when recording and when the seed is replayed.
    int flags = fuzzing::WritesToPlc;
    int station = 1;
};

// Bytes of a write's value: alternating bits, or words of a pattern.
QByteArray writeValue(bool bits, int count)
{
    QByteArray v;
    // Bit types get one byte per bit, following 1, 0, 1, 1, 0, 1 from i % 3 != 1. Other types get
    // four bytes per item, starting at 0x31 and rising by 7, so count 2 gives eight bytes, 0x31 up
    // to 0x62.
    for (int i = 0; i < (bits ? count : 4 * count); ++i)
        v.append(bits ? char(i % 3 != 1) : char(0x31 + 7 * i));
    return v;
}

// Records one scenario against the peer: every request the driver sends until its lists
// are done (each cyclic block read once) with the peer's reply, then the reads of the
// driver's memory. Gives the seed, or fails naming the request the peer did not answer.
template <class Driver>
QByteArray record(const Scenario& s, const std::function<std::optional<QByteArray>(const QByteArray&)>& peer,
                  int frameLimit, bool bitTypes(int), QString* fault)
{
    auto d = std::make_unique<Driver>();
    fuzzing::SessionHost<Driver> host(*d);
    // The writer gets the same flags, frame limit and station as the host, and each host call
    // below is repeated into it in the same order. Replaying the bytes therefore makes the same
    // calls.
    SessionWriter w(s.flags, frameLimit, s.station);
    host.setUp(s.flags, frameLimit, s.station);
    const int station = s.station;
    if (s.cyclic.count > 0) {
        host.cyclic(s.cyclic.type, station, s.cyclic.count, QString::fromLatin1(s.cyclic.text));
        w.cyclic(s.cyclic.type, station, s.cyclic.count, s.cyclic.text);
    }
    if (s.once.count > 0) {
        host.once(s.once.type, station, s.once.count, QString::fromLatin1(s.once.text));
        w.once(s.once.type, station, s.once.count, s.once.text);
    }
    if (s.write.count > 0) {
        const QByteArray value = writeValue(bitTypes(s.write.type), s.write.count);
        host.write(s.write.type, station, s.write.count, QString::fromLatin1(s.write.text), value);
        w.write(s.write.type, station, s.write.count, s.write.text, value);
    }
    // readList is only taken as the number of cyclic blocks after the hand-over has built it.
    host.handOver();
    const int blocks = int(d->readList.size());
    int cyclicDone = 0;
    // At most 2000 exchanges, a bound for a driver whose lists never empty.
    for (int i = 0; i < 2000; ++i) {
        // Stops once writes, one-shot reads and queued requests are done and the finished cyclic
        // blocks reach the block count, so each cyclic block is recorded once.
        if (d->writeList.isEmpty() && d->onceList.isEmpty() && d->requestQueue.isEmpty() && cyclicDone >= blocks)
            break;
        const Protocol* p = host.next();
        // No request to send also ends the recording.
        if (!p)
            break;
        const QByteArray frame = p->frame.left(p->frameLength);
        // A request expecting no reply, such as an unanswered broadcast write, gets an empty reply
        // without asking the peer. A peer with no answer (nullopt) also yields an empty reply,
        // which host.reply may then refuse.
        const QByteArray reply = p->replyLength == 0 ? QByteArray() : peer(frame).value_or(QByteArray());
        // A refused reply ends the scenario with an empty seed. The fault names the scenario, the
        // request and the reply in hex.
        if (!host.reply(reply)) {
            *fault = QStringLiteral("%1: request %2 answered %3 refused")
                         .arg(QString::fromLatin1(s.name), QString::fromLatin1(frame.toHex(' ')),
                              QString::fromLatin1(reply.toHex(' ')));
            return {};
        }
        // Only accepted replies reach the seed, in the order the requests went out.
        w.reply(reply, true);
        // A reply counts as a finished cyclic block when nothing is left queued and the driver's
        // source is 0 afterwards. With 3 cyclic blocks the loop needs three such replies before it
        // may stop.
        if (d->requestQueue.isEmpty() && d->source == 0)
            ++cyclicDone;
    }
    // After the exchanges, each variable with a count is read back from the driver's memory and
    // those bytes go into the seed. These are the bytes a replay's own reads are compared with.
    for (const Var* v : {&s.cyclic, &s.once, &s.write}) {
        if (v->count > 0)
            w.read(v->type, station, v->count, v->text, host.read(v->type, station, v->count, QString::fromLatin1(v->text)));
    }
    return w.bytes;
}

// Scenarios from one row per register type: its name and the texts and counts of its
// cyclic read, one-shot read and write; in multi-station mode too when `multi`.
struct TypeRow {
    int type;
    const char* name;
    // A null text leaves that call out, because scenarios then gives it a count of 0.
    const char* cyclic;
    const char* once;
    const char* write;
    // The cyclic read's count. The one-shot read takes half of it and the write a third, each at
    // least 1.
    int count;
};

QList<Scenario> scenarios(const QList<TypeRow>& rows, int station, bool multi)
{
    QList<Scenario> out;
    // With multi the rows run twice; the second pass sets MultiStation and adds "_multi" to the
    // name.
    for (int m = 0; m < (multi ? 2 : 1); ++m) {
        for (const TypeRow& r : rows) {
            Scenario s;
            // Type 4 named db_bit gives "04_db_bit", and "04_db_bit_multi" in the second pass.
            // Types of three digits are not cut.
            s.name = QByteArray::number(r.type).rightJustified(2, '0') + '_' + r.name + (m ? "_multi" : "");
            s.cyclic = {r.type, r.cyclic, r.cyclic ? r.count : 0};
            // Count 20 gives a cyclic read of 20, a one-shot read of 10 and a write of 6. Count 2
            // gives 2, 1 and 1.
            s.once = {r.type, r.once, r.once ? qMax(1, r.count / 2) : 0};
            s.write = {r.type, r.write, r.write ? qMax(1, r.count / 3) : 0};
            s.flags = fuzzing::WritesToPlc | (m ? fuzzing::MultiStation : 0);
            s.station = station;
            out.append(s);
        }
    }
    return out;
}

// A pattern of data a peer's memory holds: no word of it 0.
quint16 patternWord(int device, int w)
{
    // Multiplication binds before ^. The word is 0x0101 * (w % 251 + 1), XORed with device << 4
    // and with 0x5A00, then kept to 16 bits. Device 0x82 and w 0 give 0x0101 ^ 0x0820 ^ 0x5A00 =
    // 0x5321. The pattern repeats every 251 words.
    return quint16(0x0101 * (w % 251 + 1) ^ (device << 4) ^ 0x5A00);
}

bool patternBit(int b)
{
    // Clear for b = 0, 3, 6, 7 and set for 1, 2, 4, 5, 8. For b = 7: (35 + 1) % 3 = 0.
    return (b * 5 + b / 7) % 3 != 0;
}

using Peer = std::function<std::optional<QByteArray>(const QByteArray&)>;

template <class Driver>
QMap<QByteArray, QByteArray> recordAll(const QList<Scenario>& list, const std::function<Peer()>& newPeer,
                                       int frameLimit, bool bitTypes(int))
{
    QMap<QByteArray, QByteArray> seeds;
    // Each scenario gets a new peer from newPeer, so writes recorded in one scenario do not change
    // what the next one reads.
    for (const Scenario& s : list) {
        QString fault;
        const QByteArray seed = record<Driver>(s, newPeer(), frameLimit, bitTypes, &fault);
        // One failing scenario discards the whole driver's seeds, so writeSeeds never writes a
        // partial set. The warning carries record's fault text.
        if (seed.isEmpty()) {
            qWarning("%s", qPrintable(fault));
            return {};
        }
        seeds.insert("session_" + s.name, seed);
    }
    return seeds;
}

// ---- each driver's scenarios and peer ----

QMap<QByteArray, QByteArray> s7tcpSeeds()
{
    const QList<TypeRow> rows = {
        {S7Tcp::InputBit, "input_bit", "2.3", "10.0", nullptr, 12},
        {S7Tcp::OutputBit, "output_bit", "3.1", "12.4", "20.6", 12},
        {S7Tcp::FlagBit, "flag_bit", "4.0", "14.2", "30.7", 12},
        {S7Tcp::DbBit, "db_bit", "1:5.2", "2:9.0", "1:40.1", 12},
        {S7Tcp::InputWord, "input_word", "20", "40", nullptr, 6},
        {S7Tcp::OutputWord, "output_word", "22", "44", "60", 6},
        {S7Tcp::FlagWord, "flag_word", "24", "48", "70", 6},
        {S7Tcp::DbWord, "db_word", "1:10", "2:30", "1:100", 6},
        {S7Tcp::DbDoubleWord, "db_double_word", "1:12", "2:40", "1:120", 6},
        {S7Tcp::FlagDoubleWord, "flag_double_word", "80", "96", "120", 6},
    };
    auto peer = [] {
        // The three areas are filled byte by byte with the pattern's low byte; for code 0x81 and i
        // 0 that is 0x5311, giving 0x11.
        auto plc = std::make_shared<FakeS7Plc>();
        for (int area : {0x81, 0x82, 0x83})
            for (int i = 0; i < 512; ++i)
                plc->byte(area, 0, i) = static_cast<unsigned char>(patternWord(area, i));
        // The data blocks take the pattern shifted right by 3 before the cast, so their bytes
        // differ from those of the areas.
        for (int db : {1, 2})
            for (int i = 0; i < 512; ++i)
                plc->byte(0x84, db, i) = static_cast<unsigned char>(patternWord(db, i) >> 3);
        return Peer([plc](const QByteArray& f) { return plc->respond(f); });
    };
    // Relies on the enum placing every bit type at or below DbBit. Those types take one value byte
    // per bit in writeValue.
    auto bits = [](int t) { return t <= S7Tcp::DbBit; };
    // Station 2, frame limit 16, each row in both station modes.
    return recordAll<S7Tcp>(scenarios(rows, 2, true), peer, 16, bits);
}

QMap<QByteArray, QByteArray> rtumodbusSeeds()
{
    const QList<TypeRow> rows = {
        {RtuModbus::InputBit, "input_bit", "1.0", "4.3", nullptr, 20},
        {RtuModbus::Coil, "coil", "2.0", "10.5", "3.1", 20},
        {RtuModbus::UpperCoil, "upper_coil", "0.0", "5.2", "1.0", 16},
        {RtuModbus::InputRegister, "input_register", "0", "20", nullptr, 6},
        {RtuModbus::HoldingRegister, "holding_register", "10", "100", "40", 6},
        {RtuModbus::UpperRegister, "upper_register", "0", "100", "20", 6},
    };
    QList<Scenario> list = scenarios(rows, 2, true);
    // One register written with function 6, and a broadcast write nobody answers.
    Scenario single;
    single.name = "04_holding_register_single";
    // No cyclic read here, so record stops once the write and the one-shot read of register 50 are
    // done.
    single.write = {RtuModbus::HoldingRegister, "50", 1};
    single.once = {RtuModbus::HoldingRegister, "50", 1};
    single.station = 2;
    list.append(single);
    // A copy of the single scenario, so only the station mode and the written register differ.
    Scenario broadcast = single;
    broadcast.name = "04_holding_register_broadcast";
    broadcast.flags |= fuzzing::MultiStation;
    broadcast.write.text = "52";
    list.append(broadcast);
    auto peer = [] {
        // Built with 2, the station all these scenarios use.
        auto slave = std::make_shared<LibmodbusPeer>(2);
        return Peer([slave](const QByteArray& f) { return slave->respond(f); });
    };
    auto bits = [](int t) { return RtuModbus::isBit(t); };
    QMap<QByteArray, QByteArray> seeds = recordAll<RtuModbus>(list, peer, 16, bits);
    return seeds;
}

QMap<QByteArray, QByteArray> finsmasterSeeds()
{
    using F = Omron_Fins_TcpIP_Series;
    const QList<TypeRow> rows = {
        {F::CioBit, "cio_bit", "10.3", "20.0", "30.5", 20},
        {F::WrBit, "wr_bit", "1.2", "5.9", "7.15", 20},
        {F::HrBit, "hr_bit", "2.0", "6.4", "8.1", 20},
        {F::ArBit, "ar_bit", "3.7", "9.0", "11.2", 20},
        {F::DmBit, "dm_bit", "100.1", "200.8", "300.0", 20},
        {F::TimerFlag, "timer_flag", "3", "17", nullptr, 20},
        {F::CounterFlag, "counter_flag", "5", "33", nullptr, 20},
        {F::CioWord, "cio_word", "10", "40", "60", 6},
        {F::WrWord, "wr_word", "1", "8", "20", 6},
        {F::HrWord, "hr_word", "2", "9", "30", 6},
        {F::ArWord, "ar_word", "3", "12", "40", 6},
        {F::DmWord, "dm_word", "100", "300", "500", 6},
        {F::TimerPv, "timer_pv", "4", "20", "40", 6},
        {F::CounterPv, "counter_pv", "6", "24", "44", 6},
    };
    auto peer = [] {
        auto plc = std::make_shared<FakeFinsPlc>();
        // Six word areas of 1024 words. The words from 0x8000 up in area 0x89 take the pattern of
        // another device number, so they differ from that area's lower words.
        for (int area : {0xB0, 0xB1, 0xB2, 0xB3, 0x82, 0x89})
            for (int w = 0; w < 1024; ++w)
                plc->word(area, w) = patternWord(area, w);
        for (int w = 0; w < 1024; ++w)
            plc->word(0x89, 0x8000 + w) = patternWord(0x8A, w);
        // Flags from 0 and from 0x8000 take the bit pattern one step apart, so the two ranges
        // differ.
        for (int n = 0; n < 512; ++n) {
            plc->setFlag(n, patternBit(n));
            plc->setFlag(0x8000 + n, patternBit(n + 1));
        }
        return Peer([plc](const QByteArray& f) { return plc->respond(f); });
    };
    // Flag types count as bit types, so their writes carry one byte per flag.
    auto bits = [](int t) { return F::isBit(t) || F::isFlag(t); };
    return recordAll<F>(scenarios(rows, 1, true), peer, 16, bits);
}

QMap<QByteArray, QByteArray> xgbcnetSeeds()
{
    const QList<TypeRow> rows = {
        {XgbCnet::PBit, "p_bit", "10A", "21", "30F", 20},
        {XgbCnet::MBit, "m_bit", "5", "120", "41", 20},
        {XgbCnet::KBit, "k_bit", "33", "402", "55", 20},
        {XgbCnet::LBit, "l_bit", "71", "88", "90", 20},
        {XgbCnet::FBit, "f_bit", "12", "45", nullptr, 20},
        {XgbCnet::TContact, "t_contact", "12", "40", "50", 2},
        {XgbCnet::CContact, "c_contact", "7", "30", "31", 2},
        {XgbCnet::PWord, "p_word", "10", "40", "60", 6},
        {XgbCnet::MWord, "m_word", "11", "41", "61", 6},
        {XgbCnet::KWord, "k_word", "12", "42", "62", 6},
        {XgbCnet::LWord, "l_word", "13", "43", "63", 6},
        {XgbCnet::FWord, "f_word", "14", "44", nullptr, 6},
        {XgbCnet::DWord, "d_word", "100", "400", "600", 6},
        {XgbCnet::SWord, "s_word", "15", "45", "65", 6},
        {XgbCnet::TWord, "t_word", "16", "46", "66", 6},
        {XgbCnet::CWord, "c_word", "17", "47", "67", 6},
        {XgbCnet::UWord, "u_word", "1.2", "3.4", "5.6", 6},
        {XgbCnet::ZWord, "z_word", "18", "48", "68", 6},
        {XgbCnet::NWord, "n_word", "19", "49", nullptr, 6},
        {XgbCnet::RWord, "r_word", "20", "50", "70", 6},
        {XgbCnet::Type20Word, "type20_word", "21", "51", "71", 6},
    };
    auto peer = [] {
        auto plc = std::make_shared<FakeXgtPlc>();
        // One 1024-word memory per letter, plus one under the zero byte. Each gets its own
        // pattern, since the letter enters every word.
        for (char letter : QByteArray("PMKLFDSTCUZNR", 13) + QByteArray(1, '\0'))
            for (int w = 0; w < 1024; ++w)
                plc->word(letter, w) = patternWord(letter, w);
        // The T and C contacts take the bit pattern two steps apart.
        for (int n = 0; n < 256; ++n) {
            plc->setContact('T', n, patternBit(n));
            plc->setContact('C', n, patternBit(n + 2));
        }
        return Peer([plc](const QByteArray& f) { return plc->respond(f); });
    };
    auto bits = [](int t) { return XgbCnet::isBit(t) || XgbCnet::isContact(t); };
    return recordAll<XgbCnet>(scenarios(rows, 1, true), peer, 16, bits);
}

QMap<QByteArray, QByteArray> xgtcpuSeeds()
{
    const QList<TypeRow> rows = {
        {XgtCpu::HBit, "h_bit", "10A", "21", "30F", 20},
        {XgtCpu::IBit, "i_bit", "5", "120", "41", 20},
        {XgtCpu::JBit, "j_bit", "33", "402", "55", 20},
        {XgtCpu::KBit, "k_bit", "71", "88", "90", 20},
        {XgtCpu::NBit, "n_bit", "12", "45", "61", 20},
        {XgtCpu::ABit, "a_bit", "100", "200", "301", 20},
        {XgtCpu::LBit, "l_bit", "40", "300", "500", 20},
        {XgtCpu::MBit, "m_bit", "41", "301", "501", 20},
        {XgtCpu::HWord, "h_word", "10", "40", "60", 6},
        {XgtCpu::IWord, "i_word", "11", "41", "61", 6},
        {XgtCpu::JWord, "j_word", "12", "42", "62", 6},
        {XgtCpu::KWord, "k_word", "13", "43", "63", 6},
        {XgtCpu::NWord, "n_word", "14", "44", "64", 6},
        {XgtCpu::AWord, "a_word", "100", "400", "600", 6},
        {XgtCpu::BWord, "b_word", "15", "45", "65", 6},
        {XgtCpu::CWord, "c_word", "16", "46", "66", 6},
        {XgtCpu::OWord, "o_word", "17", "47", "67", 6},
        {XgtCpu::SWord, "s_word", "18", "48", "68", 6},
        {XgtCpu::RWord, "r_word", "19", "49", "69", 6},
        {XgtCpu::BraceWord, "brace_word", "20", "50", "70", 6},
        {XgtCpu::QWord, "q_word", "1.2", "3.4", "5.6", 6},
    };
    auto peer = [] {
        auto plc = std::make_shared<FakeXgtPlc>();
        // The fake is keyed here by these fifteen codes rather than by the letters xgbcnetSeeds
        // uses. No contact is set.
        for (char code : QByteArray("hijknalmbcosr{q"))
            for (int w = 0; w < 1024; ++w)
                plc->word(code, w) = patternWord(code, w);
        return Peer([plc](const QByteArray& f) { return plc->respond(f); });
    };
    auto bits = [](int t) { return XgtCpu::isBit(t); };
    return recordAll<XgtCpu>(scenarios(rows, 1, true), peer, 16, bits);
}

QMap<QByteArray, QByteArray> fx5ubinSeeds()
{
    const QList<TypeRow> rows = {
        {Fx5uBin::XBit, "x_bit", "10", "40", nullptr, 20},
        {Fx5uBin::YBit, "y_bit", "11", "41", "60", 20},
        {Fx5uBin::MBit, "m_bit", "12", "42", "61", 20},
        {Fx5uBin::LBit, "l_bit", "13", "43", "62", 20},
        {Fx5uBin::FBit, "f_bit", "14", "44", "63", 20},
        {Fx5uBin::TSBit, "ts_bit", "15", "45", "64", 20},
        {Fx5uBin::CSBit, "cs_bit", "16", "46", "65", 20},
        {Fx5uBin::SBit, "s_bit", "17", "47", "66", 20},
        {Fx5uBin::SMBit, "sm_bit", "18", "48", "67", 20},
        {Fx5uBin::BBit, "b_bit", "1A", "4F", "6C", 20},
        {Fx5uBin::DBit, "d_bit", "10.3", "20.0", "30.14", 20},
        {Fx5uBin::DWord, "d_word", "100", "400", "600", 6},
        {Fx5uBin::RWord, "r_word", "101", "401", "601", 6},
        {Fx5uBin::TNWord, "tn_word", "10", "40", "60", 6},
        {Fx5uBin::CNWord, "cn_word", "11", "41", "61", 6},
        {Fx5uBin::SDWord, "sd_word", "102", "402", "602", 6},
        {Fx5uBin::WWord, "w_word", "1A", "4F", "6C", 6},
    };
    auto peer = [] {
        auto plc = std::make_shared<FakeMcPlc>();
        // Six word codes get 1024 words each.
        for (int code : {0xA8, 0xAF, 0xC2, 0xC5, 0xA9, 0xB4})
            for (int w = 0; w < 1024; ++w)
                plc->word(code, w) = patternWord(code, w);
        // Ten bit codes get 2048 bits each. The code is added to the bit index, so each code holds
        // a shifted pattern.
        for (int code : {0x9C, 0x9D, 0x90, 0x92, 0x93, 0xC1, 0xC4, 0x98, 0x91, 0xA0})
            for (int b = 0; b < 2048; ++b)
                plc->setBit(code, b, patternBit(b + code));
        return Peer([plc](const QByteArray& f) { return plc->respond(f); });
    };
    auto bits = [](int t) { return t <= Fx5uBin::DBit; };
    // Station 1, in single-station mode only.
    return recordAll<Fx5uBin>(scenarios(rows, 1, false), peer, 16, bits);
}

QMap<QByteArray, QByteArray> kvnanoSeeds()
{
    const QList<TypeRow> rows = {
        {KvNano::R, "r", "00100", "00305", "00410", 20},
        {KvNano::B, "b", "1A", "4F", "6C", 20},
        {KvNano::MR, "mr", "00200", "00307", "00512", 20},
        {KvNano::LR, "lr", "00001", "00102", "00203", 20},
        {KvNano::CR, "cr", "00002", "00103", "00204", 20},
        {KvNano::VB, "vb", "2A", "5F", "7C", 20},
        {KvNano::T, "t", "10", "40", "60", 4},
        {KvNano::C, "c", "11", "41", "61", 4},
        {KvNano::DM, "dm", "100", "400", "600", 6},
        {KvNano::W, "w", "1A", "4F", "6C", 6},
        {KvNano::TM, "tm", "10", "40", "60", 6},
        {KvNano::Z, "z", "1", "5", "9", 3},
        {KvNano::TC, "tc", "10", "40", "60", 6},
        {KvNano::TS, "ts", "11", "41", "61", 6},
        {KvNano::CC, "cc", "12", "42", "62", 6},
        {KvNano::CS, "cs", "13", "43", "63", 6},
        {KvNano::CTH, "cth", "0", "1", "2", 6},
        {KvNano::CTC, "ctc", "1", "3", "5", 6},
        {KvNano::CM, "cm", "100", "400", "600", 6},
        {KvNano::VM, "vm", "101", "401", "601", 6},
    };
    auto peer = [] {
        auto plc = std::make_shared<FakeKvPlc>();
        // Every device type gets 1024 entries: bit types 0 or 1, value types a wide value, and the
        // rest the plain pattern word.
        for (int t = 0; t < KvNano::TypeCount; ++t) {
            const QByteArray dev = KvNano::device(t);
            for (int a = 0; a < 1024; ++a) {
                quint64 v = patternWord(t, a);
                if (KvNano::isBitType(t))
                    v = patternBit(a + t);
                else if (KvNano::isValueType(t))
                    v = v * 65537u + 12345u;
                plc->at(dev, a) = v;
            }
        }
        return Peer([plc](const QByteArray& f) { return plc->respond(f); });
    };
    auto bits = [](int t) { return KvNano::isBitType(t); };
    return recordAll<KvNano>(scenarios(rows, 1, false), peer, 16, bits);
}

QMap<QByteArray, QByteArray> s7serialSeeds()
{
    const QList<TypeRow> rows = {
        {S7Serial::InputBit, "input_bit", "2.3", "10.0", "11.2", 12},
        {S7Serial::OutputBit, "output_bit", "3.1", "12.4", "20.6", 12},
        {S7Serial::FlagBit, "flag_bit", "4.0", "14.2", "30.7", 12},
        {S7Serial::DbBit, "db_bit", "1:5.2", "2:9.0", "1:40.1", 12},
        {S7Serial::InputWord, "input_word", "20", "40", "50", 6},
        {S7Serial::OutputWord, "output_word", "22", "44", "60", 6},
        {S7Serial::FlagWord, "flag_word", "24", "48", "70", 6},
        {S7Serial::DbWord, "db_word", "1:10", "2:30", "1:100", 6},
        {S7Serial::DbDoubleWord, "db_double_word", "1:12", "2:40", "1:120", 6},
        {S7Serial::FlagDoubleWord, "flag_double_word", "80", "96", "120", 6},
    };
    auto peer = [] {
        auto adapter = std::make_shared<FakeMpiAdapter>();
        // code runs 0x81, 0x82, 0x83 over inputs, outputs and flags. These are the three numbers
        // the s7tcp peer uses in that order, and the data blocks are filled alike, so both S7
        // fakes hold the same bytes.
        int code = 0x81;
        for (QByteArray* area : {&adapter->inputs, &adapter->outputs, &adapter->flags}) {
            for (int i = 0; i < 512; ++i)
                (*area)[i] = char(patternWord(code, i));
            ++code;
        }
        for (int db : {1, 2})
            for (int i = 0; i < 512; ++i)
                adapter->db(db)[i] = char(patternWord(db, i) >> 3);
        return Peer([adapter](const QByteArray& f) { return adapter->respond(f); });
    };
    auto bits = [](int t) { return t <= S7Serial::DbBit; };
    // Station 2, in single-station mode only.
    return recordAll<S7Serial>(scenarios(rows, 2, false), peer, 16, bits);
}

QMap<QByteArray, QByteArray> fpseriesSeeds()
{
    const QList<TypeRow> rows = {
        {fpseries::XContact, "x_contact", "10A", "21", nullptr, 20},
        {fpseries::YContact, "y_contact", "5", "120", "41", 20},
        {fpseries::RContact, "r_contact", "33", "402", "55", 20},
        {fpseries::LContact, "l_contact", "71", "88", "90", 20},
        {fpseries::TContact, "t_contact", "12", "45", nullptr, 20},
        {fpseries::CContact, "c_contact", "13", "46", nullptr, 20},
        {fpseries::WX, "wx", "10", "40", nullptr, 6},
        {fpseries::WY, "wy", "11", "41", "61", 6},
        {fpseries::WR, "wr", "12", "42", "62", 6},
        {fpseries::WL, "wl", "13", "43", "63", 6},
        {fpseries::DT, "dt", "100", "400", "600", 6},
        {fpseries::LD, "ld", "101", "401", "601", 6},
        {fpseries::FL, "fl", "102", "402", "602", 6},
        {fpseries::SV, "sv", "14", "44", "64", 6},
        {fpseries::EV, "ev", "15", "45", "65", 6},
    };
    auto peer = [] {
        auto plc = std::make_shared<FakeMewtocolPlc>();
        // Eleven device codes, each with 1024 pattern words.
        for (char device : QByteArray("XYRLTCDlFSK"))
            for (int w = 0; w < 1024; ++w)
                plc->word(device, w) = patternWord(device, w);
        return Peer([plc](const QByteArray& f) { return plc->respond(f); });
    };
    // Contacts are the bit types, with one value byte per contact.
    auto bits = [](int t) { return fpseries::isContact(t); };
    return recordAll<fpseries>(scenarios(rows, 1, false), peer, 16, bits);
}

QMap<QByteArray, QByteArray> recorded(const QString& driver)
{
    // Built once. Its keys are the names in Drivers; value() of a name missing here gives a null
    // function pointer, so every Drivers entry needs a maker.
    static const QHash<QString, QMap<QByteArray, QByteArray> (*)()> makers = {
        {QStringLiteral("s7tcp"), s7tcpSeeds},         {QStringLiteral("xgbcnet"), xgbcnetSeeds},
        {QStringLiteral("xgtcpu"), xgtcpuSeeds},       {QStringLiteral("fx5ubin"), fx5ubinSeeds},
        {QStringLiteral("rtumodbus"), rtumodbusSeeds}, {QStringLiteral("kvnano"), kvnanoSeeds},
        {QStringLiteral("s7serial"), s7serialSeeds},   {QStringLiteral("finsmaster"), finsmasterSeeds},
        {QStringLiteral("fpseries"), fpseriesSeeds},
    };
    return makers.value(driver)();
}

} // namespace

class TestDriverSeeds : public QObject {
    Q_OBJECT

private slots:
    void drivers_data()
    {
        QTest::addColumn<int>("index");
        // One row per driver, named as in Drivers. Each test's _data slot reuses these rows and
        // finds the driver by index.
        for (int i = 0; i < int(std::size(Drivers)); ++i)
            QTest::newRow(Drivers[i].name) << i;
    }

    // With LADDER_WRITE_SEEDS=1: the session seeds recorded anew into the source tree.
    void writeSeeds_data() { drivers_data(); }
    void writeSeeds()
    {
        if (qEnvironmentVariable("LADDER_WRITE_SEEDS") != QLatin1String("1"))
            QSKIP("LADDER_WRITE_SEEDS=1 writes the seeds");
        // Without the source tree named the seeds would go to /tests/... of the root.
        QVERIFY2(!qEnvironmentVariable("LADDER_SOURCE_DIR").isEmpty(),
                 "LADDER_SOURCE_DIR names the source tree the seeds are written into");
        QFETCH(int, index);
        const QString driver = QString::fromLatin1(Drivers[index].name);
        // Records every scenario of the driver from its fakes. An empty map means one of them
        // failed.
        const QMap<QByteArray, QByteArray> seeds = recorded(driver);
        QVERIFY2(!seeds.isEmpty(), "a recording failed (see the warning)");
        // A new driver's folder is made here, its first recording the seeds it starts with.
        QVERIFY(QDir().mkpath(seedDir(driver)));
        QDir dir(seedDir(driver));
        // The old session files go first, so a scenario renamed or dropped leaves no stale seed
        // for the checks to read.
        for (const QString& old : dir.entryList({QStringLiteral("session_*")}, QDir::Files))
            QVERIFY(dir.remove(old));
        // Beside them, sessions with their replies zeroed (all, or from the middle on) and
        // with their last bytes flipped, as they stand: the checks' refusals, retries and
        // give-ups.
        QMap<QByteArray, QByteArray> files = seeds;
        // The spoilt files come from the first seed in name order, since QMap keeps its keys
        // sorted.
        files.insert("spoilt_zeros", spoilReplies(seeds.first(), false));
        files.insert("spoilt_last_byte", spoilReplies(seeds.first(), false, true));
        const int replies = int(replySpans(seeds.first()).size());
        // Spoilt from reply replies / 2 onward, so 7 replies leave replies 0 to 2 as recorded and
        // spoil 3 to 6.
        files.insert("spoilt_second_half", spoilReplies(seeds.first(), false, false, replies / 2));
        // Old spoilt files are removed only after the new ones are built, just before writing.
        for (const QString& old : dir.entryList({QStringLiteral("spoilt_*")}, QDir::Files))
            QVERIFY(dir.remove(old));
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            QFile f(dir.filePath(QString::fromLatin1(it.key())));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // A short write fails the test rather than leaving a cut seed behind.
            QCOMPARE(f.write(it.value()), it.value().size());
        }
    }

    // Every seed's replies are accepted as they stand and its data read back.
    void seedsAreRealExchanges_data() { drivers_data(); }
    void seedsAreRealExchanges()
    {
        QFETCH(int, index);
        const DriverEntry& e = Drivers[index];
        const QMap<QString, QByteArray> seeds = sessionSeeds(QString::fromLatin1(e.name));
        // Each driver needs at least five seeds; the message names the folder looked in.
        QVERIFY2(seeds.size() >= 5, qPrintable(seedDir(QString::fromLatin1(e.name))));
        for (auto it = seeds.cbegin(); it != seeds.cend(); ++it) {
            // Replayed unframed, every reply as stored.
            const QString fault = seedFault(e.replay(it.value(), false));
            QVERIFY2(fault.isEmpty(), qPrintable(it.key() + QStringLiteral(": ") + fault));
        }
    }

    // Zeros in place of the replies, or a seed of zeros, fail the check.
    void zerosFail_data() { drivers_data(); }
    void zerosFail()
    {
        QFETCH(int, index);
        const DriverEntry& e = Drivers[index];
        const QMap<QString, QByteArray> seeds = sessionSeeds(QString::fromLatin1(e.name));
        QVERIFY(!seeds.isEmpty());
        for (auto it = seeds.cbegin(); it != seeds.cend(); ++it) {
            // The default arguments zero every reply and keep its flag byte.
            const QByteArray zeroed = spoilReplies(it.value());
            // A seed whose replies were already all zero would come out unchanged, and the next
            // check would then prove nothing.
            QVERIFY2(zeroed != it.value(), qPrintable(it.key()));
            QVERIFY2(!seedFault(e.replay(zeroed, false)).isEmpty(), qPrintable(it.key()));
            // An all-zero seed of the same size must fail too; its op bytes are all 0 as well.
            QVERIFY2(!seedFault(e.replay(QByteArray(it.value().size(), '\0'), false)).isEmpty(),
                     qPrintable(it.key()));
        }
    }

    // The target's framer makes zeroed replies pass every check of the driver.
    void framedZerosAreAccepted_data() { drivers_data(); }
    void framedZerosAreAccepted()
    {
        QFETCH(int, index);
        const DriverEntry& e = Drivers[index];
        const QMap<QString, QByteArray> seeds = sessionSeeds(QString::fromLatin1(e.name));
        for (auto it = seeds.cbegin(); it != seeds.cend(); ++it) {
            // Only refusals are checked. Framed zero replies need not carry the recorded data, so
            // reads may differ.
            const SessionReport r = e.replay(spoilReplies(it.value()), true);
            QVERIFY2(r.replies > 0 && r.refused == 0,
                     qPrintable(QStringLiteral("%1: %2 of %3 framed replies refused")
                                    .arg(it.key()).arg(r.refused).arg(r.replies)));
        }
    }
};

QTEST_GUILESS_MAIN(TestDriverSeeds)
#include "tst_driverseeds.moc"
