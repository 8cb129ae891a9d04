// Every driver reads a scattered set of cyclic variables in the fewest frames its frame
// capacity allows. A reference computes, per working list, the least number of blocks
// that hold every variable whole, from the list's frame geometry alone (its unit, the
// alignment of a block's start, the capacity of a frame, and segments no frame
// crosses), and each row compares a driver's cyclic list with it.
//
// A driver joins with rows in listRows(): its working list's register type, how an
// address text names a unit, and the geometry its frames have on the wire.
// LADDER_MINFRAMES_ROUNDS sets the random variable sets tried per row (default 25).
#include "PlcDriver.h"
#ifdef LADDER_WINDOWS_HOST_DRIVERS
#include "fins_master.h"
#include "fp_series.h"
#endif
#include "fx5u_bin.h"
#include "kv_nano.h"
#include "rtu_modbus.h"
#include "s7_serial.h"
#include "s7_tcp.h"
#include "xgb_cnet.h"
#include "xgt_cpu.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// One working list as its frames see it. Units are the list's own: bits or bytes or
// words of the area, numbered from the area's start.
struct ListRow {
    const char* name;
    std::function<std::shared_ptr<PlcDriver>()> make;   // shared: deleted as what it is
    int regType;
    std::function<QString(qint64 unit)> text;   // the address text of a variable's first unit
    int unitsPerCount;                          // units one unit of the host count covers
    int alignment;                              // a block starts on a multiple of this
    std::function<qint64(int frameLimit)> capacity;   // units a frame reads
    qint64 segment;                             // no frame crosses a multiple of this; 0: none
    qint64 areaUnits;                           // where the variables lie
    int maxCount;                               // the longest variable, in host counts
    int blockAddressUnits;                      // units per unit of a block's address
    int blockLengthUnits;                       // units per unit of a block's length
};

QString s7Bits(qint64 bit)
{
    return QStringLiteral("%1.%2").arg(bit / 8).arg(bit % 8);
}

QString dbBytes(qint64 byte)
{
    return QStringLiteral("%1:%2").arg(byte / S7Tcp::DbSize).arg(byte % S7Tcp::DbSize);
}

// XGT bit texts: a decimal word number and one hexadecimal bit digit.
QString xgtBits(qint64 bit)
{
    return QString::number(bit / 16) + QString::number(bit % 16, 16).toUpper();
}

QString decimal(qint64 unit)
{
    return QString::number(unit);
}

QString octal(qint64 unit)
{
    return QString::number(unit, 8);
}

// "word.bit" with 16 bits a word (fx5ubin D bits), "byte.bit" with 8 (Modbus bits).
QString wordDotBit(qint64 bit)
{
    return QStringLiteral("%1.%2").arg(bit / 16).arg(bit % 16);
}

QString byteDotBit(qint64 bit)
{
    return QStringLiteral("%1.%2").arg(bit / 8).arg(bit % 8);
}

// KV relays: the channel, then the bit as two digits.
QString kvRelay(qint64 bit)
{
    return QString::number(bit / 16) + QStringLiteral("%1").arg(bit % 16, 2, 10, QLatin1Char('0'));
}

// s7serial data blocks of 8193 bytes.
QString serialDbBytes(qint64 byte)
{
    return QStringLiteral("%1:%2").arg(byte / S7Serial::DbSize).arg(byte % S7Serial::DbSize);
}

const QList<ListRow>& listRows()
{
    static const QList<ListRow> rows = {
        // s7tcp: a read job's data is at most 222 bytes (a 240-byte PDU); bit blocks hold
        // frameLimit bytes, word and data-block blocks frameLimit words.
        {"s7tcp flag bits", [] { return std::make_shared<S7Tcp>(); }, S7Tcp::FlagBit, s7Bits, 1, 8,
         [](int r) { return 8 * qint64(qMin(r, 222)); }, 0, 8 * S7Tcp::AreaSize, 40, 1, 8},
        {"s7tcp flag words", [] { return std::make_shared<S7Tcp>(); }, S7Tcp::FlagWord, decimal, 2, 1,
         [](int r) { return 2 * qint64(qMin(r, 111)); }, 0, S7Tcp::AreaSize, 6, 1, 1},
        {"s7tcp data-block words", [] { return std::make_shared<S7Tcp>(); }, S7Tcp::DbWord, dbBytes, 2, 1,
         [](int r) { return 2 * qint64(qMin(r, 111)); }, S7Tcp::DbSize, 4 * S7Tcp::DbSize, 6, 1, 1},
        // xgbcnet: blocks of frameLimit words; bits read the words that hold them;
        // contacts one a frame.
        {"xgbcnet D words", [] { return std::make_shared<XgbCnet>(); }, XgbCnet::DWord, decimal, 1, 1,
         [](int r) { return qint64(r); }, 0, XgbCnet::DWords, 6, 1, 1},
        {"xgbcnet M bits", [] { return std::make_shared<XgbCnet>(); }, XgbCnet::MBit, xgtBits, 1, 16,
         [](int r) { return 16 * qint64(r); }, 0, 16 * XgbCnet::MWords, 40, 16, 16},
        {"xgbcnet T contacts", [] { return std::make_shared<XgbCnet>(); }, XgbCnet::TContact, decimal, 1, 1,
         [](int) { return qint64(1); }, 0, XgbCnet::Contacts, 1, 1, 1},
        // xgtcpu: the one-byte count field carries at most 127 words.
        {"xgtcpu a words", [] { return std::make_shared<XgtCpu>(); }, XgtCpu::AWord, decimal, 1, 1,
         [](int r) { return qint64(qMin(r, 127)); }, 0, XgtCpu::AWords, 6, 1, 1},
        {"xgtcpu i bits", [] { return std::make_shared<XgtCpu>(); }, XgtCpu::IBit, xgtBits, 1, 16,
         [](int r) { return 16 * qint64(qMin(r, 127)); }, 0, 16 * XgtCpu::IWords, 40, 16, 16},
        // fx5ubin: bit blocks are whole words of frameLimit bytes of bits (at least a
        // word), at most 7168 points; word blocks at most 960 words.
        {"fx5ubin M bits", [] { return std::make_shared<Fx5uBin>(); }, Fx5uBin::MBit, decimal, 1, 16,
         [](int r) { return 16 * qint64(qBound(1, r / 2, 448)); }, 0, 8 * Fx5uBin::MBytes, 40, 1, 16},
        {"fx5ubin X bits", [] { return std::make_shared<Fx5uBin>(); }, Fx5uBin::XBit, octal, 1, 16,
         [](int r) { return 16 * qint64(qBound(1, r / 2, 448)); }, 0, 8 * Fx5uBin::XBytes, 40, 1, 16},
        {"fx5ubin D words", [] { return std::make_shared<Fx5uBin>(); }, Fx5uBin::DWord, decimal, 1, 1,
         [](int r) { return qint64(qMin(r, 960)); }, 0, Fx5uBin::DWords, 6, 1, 1},
        {"fx5ubin D bits", [] { return std::make_shared<Fx5uBin>(); }, Fx5uBin::DBit, wordDotBit, 1, 16,
         [](int r) { return 16 * qint64(qMin(r, 960)); }, 0, 16 * Fx5uBin::DWords, 40, 16, 16},
        // rtumodbus: bit blocks of frameLimit bytes (at most 250), register blocks of
        // frameLimit registers (at most 125); registers are named by byte offsets.
        {"rtumodbus coils", [] { return std::make_shared<RtuModbus>(); }, RtuModbus::Coil, byteDotBit, 1, 8,
         [](int r) { return 8 * qint64(qMin(r, 250)); }, 0, 8 * RtuModbus::CoilBytes, 40, 1, 8},
        {"rtumodbus holding registers", [] { return std::make_shared<RtuModbus>(); }, RtuModbus::HoldingRegister,
         decimal, 2, 2, [](int r) { return 2 * qint64(qMin(r, 125)); }, 0, RtuModbus::HoldingRegisterBytes, 6, 1, 2},
        {"rtumodbus upper registers", [] { return std::make_shared<RtuModbus>(); }, RtuModbus::UpperRegister,
         decimal, 2, 2, [](int r) { return 2 * qint64(qMin(r, 125)); }, 0, RtuModbus::UpperRegisterBytes, 6, 1, 2},
        // kvnano: bit and word blocks of 4 frameLimit units, contacts and 32-bit values of
        // frameLimit, each within its count field (999, 99).
        {"kvnano DM words", [] { return std::make_shared<KvNano>(); }, KvNano::DM, decimal, 1, 1,
         [](int r) { return qint64(qMin(4 * r, 999)); }, 0, 32768, 6, 1, 1},
        {"kvnano MR bits", [] { return std::make_shared<KvNano>(); }, KvNano::MR, kvRelay, 1, 1,
         [](int r) { return qint64(qMin(4 * r, 999)); }, 0, 9600, 40, 1, 1},
        {"kvnano T contacts", [] { return std::make_shared<KvNano>(); }, KvNano::T, decimal, 1, 1,
         [](int r) { return qint64(qMin(r, 99)); }, 0, 512, 6, 1, 1},
        // s7serial: blocks of frameLimit bytes (whole words for word types), at most 222,
        // never across a data block; blocks are addressed in bytes.
        {"s7serial flag bits", [] { return std::make_shared<S7Serial>(); }, S7Serial::FlagBit, s7Bits, 1, 8,
         [](int r) { return 8 * qint64(qMin(r, 222)); }, 0, 8 * S7Serial::AreaSize, 40, 8, 8},
        {"s7serial flag words", [] { return std::make_shared<S7Serial>(); }, S7Serial::FlagWord, decimal, 2, 1,
         [](int r) { return qint64(qMax(2, qMin(r, 222))); }, 0, S7Serial::AreaSize, 6, 1, 1},
        {"s7serial data-block words", [] { return std::make_shared<S7Serial>(); }, S7Serial::DbWord, serialDbBytes,
         2, 1, [](int r) { return qint64(qMax(2, qMin(r, 222))); }, S7Serial::DbSize, 4 * S7Serial::DbSize, 6, 1, 1},
#ifdef LADDER_WINDOWS_HOST_DRIVERS
        // finsmaster: word blocks of frameLimit words; bits read as the words that hold
        // them; completion flags in groups of 8 from a multiple of 8, frameLimit groups.
        {"finsmaster DM words", [] { return std::make_shared<Omron_Fins_TcpIP_Series>(); },
         Omron_Fins_TcpIP_Series::DmWord, decimal, 1, 1, [](int r) { return qint64(r); }, 0,
         Omron_Fins_TcpIP_Series::DmWords, 6, 1, 1},
        {"finsmaster CIO bits", [] { return std::make_shared<Omron_Fins_TcpIP_Series>(); },
         Omron_Fins_TcpIP_Series::CioBit, wordDotBit, 1, 16, [](int r) { return 16 * qint64(r); }, 0,
         16 * Omron_Fins_TcpIP_Series::CioWords, 40, 16, 16},
        {"finsmaster timer flags", [] { return std::make_shared<Omron_Fins_TcpIP_Series>(); },
         Omron_Fins_TcpIP_Series::TimerFlag, decimal, 1, 8, [](int r) { return 8 * qint64(r); }, 0,
         8 * Omron_Fins_TcpIP_Series::FlagBytes, 40, 1, 8},
        // fpseries: blocks of frameLimit words; contacts read as the words that hold them.
        {"fpseries DT words", [] { return std::make_shared<fpseries>(); }, fpseries::DT, decimal, 1, 1,
         [](int r) { return qint64(r); }, 0, fpseries::DtWords, 6, 1, 1},
        {"fpseries R contacts", [] { return std::make_shared<fpseries>(); }, fpseries::RContact, xgtBits, 1, 16,
         [](int r) { return 16 * qint64(r); }, 0, 16 * fpseries::RelayWords, 40, 16, 16},
#endif
    };
    return rows;
}

struct Span {
    qint64 first, end;
};

// The fewest aligned frames of `capacity` units, none crossing a segment, that hold
// every span whole. Taken in order of their first unit, a span that does not fit the
// frame opened last opens the next one at its first unit, aligned down: no frame can
// start later and still hold it, so no choice covers more.
int fewestFrames(QList<Span> spans, int alignment, qint64 capacity, qint64 segment)
{
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.first < b.first; });
    int frames = 0;
    qint64 start = 0, end = -1;
    for (const Span& s : spans) {
        if (s.first >= start && s.end <= end)
            continue;
        start = s.first - s.first % alignment;
        end = start + capacity;
        if (segment > 0)
            end = qMin(end, start - start % segment + segment);
        ++frames;
    }
    return frames;
}

} // namespace

class TestMinimumFrames : public QObject {
    Q_OBJECT

private slots:
    void referenceOnKnownSets_data();
    void referenceOnKnownSets();
    void fewestFrames_data();
    void fewestFrames();
};

void TestMinimumFrames::referenceOnKnownSets_data()
{
    QTest::addColumn<QList<int>>("bounds");     // first, end pairs
    QTest::addColumn<int>("alignment");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("frames");
    QTest::newRow("one frame") << QList<int>{0, 2, 4, 6, 8, 10} << 1 << 10 << 0 << 1;
    QTest::newRow("one unit over") << QList<int>{0, 2, 9, 11} << 1 << 10 << 0 << 2;
    QTest::newRow("a span inside another") << QList<int>{5, 30, 10, 12, 0, 2} << 1 << 25 << 0 << 2;
    QTest::newRow("alignment pulls the start down") << QList<int>{7, 9, 20, 23} << 8 << 16 << 0 << 2;
    QTest::newRow("aligned start still fits") << QList<int>{7, 9, 15, 16} << 8 << 16 << 0 << 1;
    QTest::newRow("segments are never crossed") << QList<int>{98, 100, 100, 102} << 1 << 50 << 100 << 2;
    QTest::newRow("empty") << QList<int>{} << 1 << 10 << 0 << 0;
}

void TestMinimumFrames::referenceOnKnownSets()
{
    QFETCH(QList<int>, bounds);
    QFETCH(int, alignment);
    QFETCH(int, capacity);
    QFETCH(int, segment);
    QFETCH(int, frames);
    QList<Span> spans;
    for (int i = 0; i + 1 < bounds.size(); i += 2)
        spans.append({bounds[i], bounds[i + 1]});
    QCOMPARE(::fewestFrames(spans, alignment, capacity, segment), frames);
}

void TestMinimumFrames::fewestFrames_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("frameLimit");
    for (int i = 0; i < listRows().size(); ++i) {
        for (int frameLimit : {1, 4, 32, 200}) {
            QTest::addRow("%s, frameLimit %d", listRows().at(i).name, frameLimit) << i << frameLimit;
        }
    }
}

// Random scattered variables of one working list: the driver's cyclic blocks hold each
// variable whole, no block reads more than a frame carries, and there are exactly as
// many blocks as the reference says are needed.
void TestMinimumFrames::fewestFrames()
{
    QFETCH(int, row);
    QFETCH(int, frameLimit);
    const ListRow& r = listRows().at(row);
    const int rounds = qEnvironmentVariableIsSet("LADDER_MINFRAMES_ROUNDS")
        ? qEnvironmentVariableIntValue("LADDER_MINFRAMES_ROUNDS") : 25;
    const qint64 capacity = r.capacity(frameLimit);
    const std::shared_ptr<PlcDriver> d = r.make();
    COM_INFO ci{};
    ci.frameLimit = frameLimit;
    ci.localLink = 1;
    d->SetComInfo(&ci);
    QRandomGenerator random(quint32(row * 1000 + frameLimit));
    for (int round = 0; round < rounds; ++round) {
        // Variables crowd a stretch of the area a few frames long, so frames both merge
        // and split them.
        const int count = 1 + random.bounded(40);
        const qint64 stretch = qMin<qint64>(r.areaUnits, qMax<qint64>(capacity * (1 + random.bounded(6)), 64));
        const qint64 base = random.bounded(r.areaUnits - stretch + 1);
        std::vector<std::unique_ptr<HOST_VAR>> owned;
        QList<HOST_VAR*> hostVars;
        QList<Span> spans;
        for (int i = 0; i < count; ++i) {
            qint64 first = base + random.bounded(stretch);
            first -= first % r.unitsPerCount;
            // A variable fits one frame from its aligned start, its segment and the area.
            qint64 room = qMin(capacity - first % r.alignment, r.areaUnits - first);
            if (r.segment > 0)
                room = qMin(room, r.segment - first % r.segment);
            const int units = int(qMin<qint64>(1 + random.bounded(r.maxCount), room / r.unitsPerCount));
            auto v = std::make_unique<HOST_VAR>();
            v->regType = static_cast<unsigned char>(r.regType);
            v->addressText = r.text(first);
            v->count = units;
            hostVars.append(v.get());
            owned.push_back(std::move(v));
            spans.append({first, first + qint64(units) * r.unitsPerCount});
        }
        d->ReCreatReadVarList(&hostVars);
        QList<Span> blocks;
        for (const RW_VAR& b : d->readList) {
            const qint64 first = qint64(b.address) * r.blockAddressUnits;
            blocks.append({first, first + qint64(b.length) * r.blockLengthUnits});
            QVERIFY2(qint64(b.length) * r.blockLengthUnits <= capacity, "a block larger than a frame");
        }
        for (const Span& s : spans) {
            const bool held = std::any_of(blocks.cbegin(), blocks.cend(), [&s](const Span& b) {
                return b.first <= s.first && s.end <= b.end;
            });
            QVERIFY2(held, qPrintable(QStringLiteral("round %1: a variable at %2 is in no block").arg(round).arg(s.first)));
        }
        const int least = ::fewestFrames(spans, r.alignment, capacity, r.segment);
        QVERIFY2(blocks.size() == least,
                 qPrintable(QStringLiteral("round %1: %2 blocks, %3 are enough").arg(round).arg(blocks.size()).arg(least)));
    }
}

QTEST_APPLESS_MAIN(TestMinimumFrames)
#include "tst_minimumframes.moc"
