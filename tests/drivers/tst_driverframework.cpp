// The framework's checksums, mirror accessors and list helpers.
#include "Func_Check.h"
#include "Func_GetOrSetData.h"
#include "PlcDriver.h"

#include <QtTest>

// QtTest runs the private slots below in their declared order; each function ending in _data feeds
// the slot of the same name, one run per row.
class TestDriverFramework : public QObject {
    Q_OBJECT

private slots:
    void checksums();
    void hexDigits();
    void wordAndDoubleWordRoundTrips();
    void bitAccessors();
    void accessorsStayInsideTheArea();
    void replyStoresSkipMissingBytes();
    void whetherGroupCutsWithRemainder();
    void whetherGroupAtTheIntLimits();
    void hostCountsBoundedByTheArea_data();
    void hostCountsBoundedByTheArea();
    void bubbleSortIsStable();
    void schedulerWithoutHandshake();
    void giveUpDropsOnlyTheFailedRead();
    void giveUpTellsEveryDroppedRead_data();
    void giveUpTellsEveryDroppedRead();
    void handshakeFailurePolicies_data();
    void handshakeFailurePolicies();
    void rebuildOnRetry();
    void passThroughKindHook();
    void passThroughWriteAfterAbandonedRun();
};

namespace {
// Views a QByteArray's bytes as unsigned for the checksum and digit helpers; the pointer holds
// only while the array lives unchanged.
const unsigned char* bytes(const QByteArray& a)
{
    return reinterpret_cast<const unsigned char*>(a.constData());
}

// A toy protocol for the scheduler policies: a request is its letter and address byte
// ("H" for the handshake), a reply starting with 'K' is good.
void toyQueue(PlcDriver& d, RW_VAR* v, char letter)
{
    // One frame per call: the letter and the address's low byte, or address 0 for the handshake,
    // which passes a null var; the var is copied into the request only when given.
    Protocol p;
    p.frame = QByteArray(1, letter) + QByteArray(1, char(v ? v->address : 0));
    p.frameLength = 2;
    p.replyLength = -1;
    if (v)
        p.var = *v;
    d.queueRequest(p);
    // startRequest gets the number of frames just queued, one here; the abandoned-run test queues
    // three and passes 3.
    d.startRequest(1);
}

// Global because the callbacks registered with the driver are plain functions with no context;
// kind 0 is a result callback, kind 1 a list notice, and each Toy clears it when built.
QList<QList<int>> g_toyCalls;     // callbacks and notices: {kind, id0, id1/flag, result/size}

DriverHooks toyHooks()
{
    // Value-initialized so every hook not set below is null or zero; each test copies this table
    // and overrides only the hooks its case needs.
    DriverHooks h{};
    h.readRegister = [](PlcDriver& d, RW_VAR* v) { toyQueue(d, v, 'R'); };
    h.writeRegister = [](PlcDriver& d, RW_VAR* v) { toyQueue(d, v, 'W'); };
    // A 'K' reply is good: writes (operation set) get 2 and reads 1, the same split sampledriver
    // makes between replies without and with data to save; anything else is 0, a bad reply.
    h.checkGetData = [](PlcDriver& d, QByteArray* r, int) {
        return r->startsWith('K') ? (d.requestQueue.first().var.operation ? 2 : 1) : 0;
    };
    h.saveToLocal = [](PlcDriver&, QByteArray*) {};
    h.stringAddressToInt = [](int, const QString& t) { return t.toInt(); };
    h.writeLocal = [](PlcDriver&, const RW_VAR&) {};
    h.readLocal = [](PlcDriver&, int, int, int, QByteArray*, int) {};
    h.placeCyclic = [](const PlcDriver& d, RW_VAR&, int count, int& total, int& unit, int& step) {
        total = count;
        unit = d.frameLimit();
        step = 1;
        return 0;
    };
    // Takes only list 0, the one list placeCyclic fills, matching cyclicListCount.
    h.mergeCyclic = [](PlcDriver& d, QVector<QList<RW_VAR>>& lists) { d.readList += lists[0]; };
    h.cyclicListCount = 1;
    // One-shot reads keep the address parsed from their text and are cut into frameLimit units:
    // with the Toy's limit of 4, a length of 12 gives three chunks.
    h.shapeOnce = [](const PlcDriver& d, RW_VAR& v, int parsed, int& unit, int& step) {
        v.address = parsed;
        unit = d.frameLimit();
        step = 1;
        return true;
    };
    h.handshakeFailure = DriverHooks::RetryThenZero;
    h.giveUpDrop = DriverHooks::DropPending;
    return h;
}

void toyCallback(int, int id0, int id1, int result)
{
    g_toyCalls.append({0, id0, id1, result});
}

void toyNotice(const QList<RW_VAR>* list, int id0, int flag)
{
    g_toyCalls.append({1, id0, flag, int(list->size())});
}

// hooks is declared before d, so it holds the copied table before the driver is built from it; ci
// is handed over by pointer, and tests change its fields later and read back what the driver
// writes there, such as handshakeNeeded and retryCount.
struct Toy {
    DriverHooks hooks;
    std::unique_ptr<PlcDriver> d;
    COM_INFO ci{};
    explicit Toy(const DriverHooks& h, int retryLimit = 2) : hooks(h)
    {
        d = std::make_unique<PlcDriver>(hooks);
        ci.frameLimit = 4;
        // retryLimit 0 makes the first bad reply a give-up; the default 2 lets two bad replies be
        // retried first.
        ci.retryLimit = retryLimit;
        ci.localLink = 1;
        d->SetComInfo(&ci);
        d->RegistCallBackFuncIntf(toyCallback, toyNotice);
        g_toyCalls.clear();
    }
    // -1 when nothing is sent; else the status for a good ('K') or bad reply.
    int step(bool good, char* letter = nullptr)
    {
        Protocol* p = d->ComCommunication();
        if (!p)
            return -1;
        if (letter)
            *letter = p->frame.at(0);
        QByteArray reply = good ? QByteArray("K") : QByteArray();
        return d->DataCom(&reply, int(reply.size()))->status;
    }
    // 'W' adds a write, 'O' a one-shot read with second argument 0, anything else a cyclic read;
    // link 1 equals the Toy's localLink, so these are local requests, and only writes set
    // operation.
    void add(char kind, int address, int id0 = 0, int id1 = 0, int length = 1)
    {
        RW_VAR v;
        v.address = address;
        v.addressText = QString::number(address);
        v.length = length;
        v.id0 = id0;
        v.id1 = id1;
        v.link = 1;
        v.operation = kind == 'W';
        if (kind == 'W')
            d->AddListWriteVar(&v, 1);
        else if (kind == 'O')
            d->AddListOnceReadVar(&v, 0);
        else
            d->AddListReadVar(&v);
    }
};
} // namespace

void TestDriverFramework::checksums()
{
    const QByteArray abc("abc");
    // 'a' + 'b' + 'c' = 97 + 98 + 99 = 294 = 0x126; an empty range sums to 0.
    QCOMPARE(CalSUM(bytes(abc), 3), quint16(0x0126));
    QCOMPARE(CalSUM(bytes(abc), 0), quint16(0));
    const QByteArray digits("123456789");
    // 0x4B37 is the CRC-16/MODBUS check value of "123456789", and 0xFFFF its start value, left as
    // is for no bytes.
    QCOMPARE(CalCRC(bytes(digits), 9), quint16(0x4B37));
    QCOMPARE(CalCRC(bytes(digits), 0), quint16(0xFFFF));
    const QByteArray x("\x01\x02\x04", 3);
    // 0x01 ^ 0x02 ^ 0x04 = 0x07.
    QCOMPARE(int(CalXOR(bytes(x), 3)), 0x07);
    QCOMPARE(int(CalXOR(bytes(x), 1)), 0x01);
    const QByteArray l("\x80\x80", 2);
    // The results fit 256 minus the low byte of the sum, not reduced to a byte: 0x80 + 0x80 =
    // 0x100 has low byte 0 and gives 256, as does an empty range; a single 0x01 gives 255.
    QCOMPARE(CalLRC(bytes(l), 2), 256);
    QCOMPARE(CalLRC(bytes(l), 0), 256);
    const QByteArray one("\x01", 1);
    QCOMPARE(CalLRC(bytes(one), 1), 255);
}

void TestDriverFramework::hexDigits()
{
    for (int v = 0; v < 16; ++v) {
        const int c = DigitalToASCII(v);
        QCOMPARE(QChar(c), QString::number(v, 16).toUpper().at(0));
        QCOMPARE(ASCIIToDigital(c), v);
    }
    // Characters outside the hex digits are not rejected: '/' and '@' give 0, while '?', whose
    // code is '0' + 15, gives 15.
    QCOMPARE(ASCIIToDigital('/'), 0);
    QCOMPARE(ASCIIToDigital('@'), 0);
    QCOMPARE(ASCIIToDigital('?'), 15);
}

void TestDriverFramework::wordAndDoubleWordRoundTrips()
{
    unsigned char area[16] = {};
    const MirrorBytes m{area, 16};
    // Words: host low byte first, mirror high byte first.
    SetValue_unsigned_char(2, m, QByteArray("\x34\x12\x78\x56", 4), 2);
    // Address 2 is a byte offset; host 0x34 0x12 becomes mirror 0x12 0x34.
    QCOMPARE(QByteArray(reinterpret_cast<char*>(area + 2), 4), QByteArray("\x12\x34\x56\x78", 4));
    QByteArray out("zzzzzz");
    GetWord_unsigned_char(&out, m, 2, 2);
    QCOMPARE(out, QByteArray("\x34\x12\x78\x56zz", 6));   // bytes beyond stay

    // Double words: host lowest byte first.
    Set32BitToUC(8, m, QByteArray("\x01\x02\x03\x04", 4), 2);
    QCOMPARE(QByteArray(reinterpret_cast<char*>(area + 8), 4), QByteArray("\x04\x03\x02\x01", 4));
    out.clear();
    Get32BitFromUc(&out, m, 8, 2);
    QCOMPARE(out, QByteArray("\x01\x02\x03\x04", 4));
    out.clear();
    Get32BitFromUc(&out, m, 8, 3);      // an odd last word is not copied
    QCOMPARE(out.size(), 4);
    out.clear();
    Get32BitFromUc(&out, m, 8, 1);      // one word: word order
    QCOMPARE(out, QByteArray("\x03\x04", 2));

    out.clear();
    Get8BitFromUC(&out, m, 8, 2);
    // Each mirror byte becomes a host word with a zero high byte: mirror 0x04, 0x03 at byte 8 give
    // 04 00 03 00.
    QCOMPARE(out, QByteArray("\x04\x00\x03\x00", 4));

    unsigned short words[4] = {};
    const MirrorWords w{words, 4};
    SetValue_unsigned_short(1, w, QByteArray("\x34\x12", 2), 1);
    QCOMPARE(words[1], quint16(0x1234));
    out.clear();
    GetWord_unsigned_short(&out, w, 1, 1);
    QCOMPARE(out, QByteArray("\x34\x12", 2));
}

void TestDriverFramework::bitAccessors()
{
    unsigned char area[4] = {};
    const MirrorBytes m{area, 4};
    // Four values from bit 5 cover bits 5 to 8; bit 8 is bit 0 of byte 1, which value 2 clears, so
    // that byte stays 0.
    SetBit_unsigned_char(5, m, QByteArray("\x01\x01\x01\x02", 4), 4);
    QCOMPARE(int(area[0]), 0xE0);      // bits 5, 6, 7 set
    QCOMPARE(int(area[1]), 0x00);      // value 2 clears
    area[1] = 0x01;
    SetBit_unsigned_char(8, m, QByteArray("\x02", 1), 1);
    QCOMPARE(int(area[1]), 0x00);
    QByteArray out;
    // Bits 4 to 8: bit 4 clear, 5 to 7 set, 8 cleared just before.
    GetBit_unsigned_char(&out, m, 4, 5);
    QCOMPARE(out, QByteArray("\x00\x01\x01\x01\x00", 5));

    unsigned short words[2] = {0x8001, 0};
    QByteArray wbits;
    // Bit 15 is the top bit of word 0 (0x8001); bit 16 is bit 0 of word 1, which is clear.
    GetBit_unsigned_short(&wbits, MirrorWords{words, 2}, 15, 2);
    QCOMPARE(wbits, QByteArray("\x01\x00", 2));
}

void TestDriverFramework::accessorsStayInsideTheArea()
{
    // Guard bytes around a 4-byte area catch any write outside it.
    unsigned char block[8];
    memset(block, 0xAA, sizeof block);
    const MirrorBytes m{block + 2, 4};
    const QByteArray ff(16, '\xFF');
    // Each write below reaches past an edge of the area: a word starting on its last byte,
    // negative addresses, bits past bit 31, and an address near INT_MAX whose offset must not wrap
    // into the guard bytes; only area byte 3 is written.
    SetValue_unsigned_char(3, m, ff, 4);
    Set32BitToUC(-2, m, ff, 4);
    Set8BitToUC(2, m, ff, 8);
    SetBit_unsigned_char(30, m, QByteArray(8, '\x01'), 8);
    SetBit_unsigned_char(-3, m, QByteArray(8, '\x01'), 8);
    SetValue_unsigned_char(0x7FFFFFF0, m, ff, 8);
    QCOMPARE(int(block[0]), 0xAA);
    QCOMPARE(int(block[1]), 0xAA);
    QCOMPARE(int(block[6]), 0xAA);
    QCOMPARE(int(block[7]), 0xAA);
    QCOMPARE(int(block[2 + 3]), 0xFF);

    QByteArray out;
    // Reads that start outside the area append nothing at all.
    GetWord_unsigned_char(&out, m, 1000000, 100);
    GetBit_unsigned_char(&out, m, -16, 8);
    Get32BitFromUc(&out, m, 0x7FFFFFFF, 4);
    QVERIFY(out.isEmpty());
}

void TestDriverFramework::replyStoresSkipMissingBytes()
{
    unsigned char area[8] = {};
    Protocol head;
    head.var.address = 2;
    head.replyHeaderLength = 3;
    head.replyDataLength = 4;
    // The reply carries only two of the four data bytes after its 3-byte header; those two land at
    // byte 2 and the rest of the mirror stays 0.
    SaveWord_unsigned_char(QByteArray("hhh\x11\x22", 5), head, MirrorBytes{area, 8});
    QCOMPARE(QByteArray(reinterpret_cast<char*>(area), 6), QByteArray("\0\0\x11\x22\0\0", 6));
    head.var.address = 16;      // a bit address: byte 2
    // With the area given as 4 bytes, only 0x33 and 0x44 fit at bytes 2 and 3; 0x55 and 0x66 are
    // dropped.
    SaveBit_unsigned_char(QByteArray("hhh\x33\x44\x55\x66", 7), head, MirrorBytes{area, 4});
    QCOMPARE(QByteArray(reinterpret_cast<char*>(area), 8), QByteArray("\0\0\x33\x44\0\0\0\0", 8));
    unsigned short words[2] = {};
    head.var.address = 1;
    // Word 1 takes the reply's bytes high first as 0x1234; 0x5678 would fall on word 2, past the
    // two words, and is dropped.
    SaveWord_unsigned_short(QByteArray("hhh\x12\x34\x56\x78", 7), head, MirrorWords{words, 2});
    QCOMPARE(words[1], quint16(0x1234));
}

void TestDriverFramework::whetherGroupCutsWithRemainder()
{
    RW_VAR t;
    t.address = 10;
    QList<RW_VAR> out;
    // 200 in units of 64: three chunks of 64 and a remainder of 8, the last at 10 + 3 * 64 = 202.
    WhetherGroup(200, 64, &t, &out);
    QCOMPARE(out.size(), 4);
    QCOMPARE(out.at(3).address, 10 + 192);
    QCOMPARE(out.at(3).length, 8);
    QCOMPARE(out.at(0).length, 64);
    out.clear();
    t.address = 0;
    // 128 / 64 = 2 chunks; the second starts at 64 units * 8 = 512.
    WhetherGroup(128, 64, &t, &out, 8);    // step: 8 address units per length unit
    QCOMPARE(out.size(), 2);
    QCOMPARE(out.at(1).address, 512);
    QCOMPARE(out.at(1).length, 64);
    out.clear();
    WhetherGroup(0, 64, &t, &out);
    QVERIFY(out.isEmpty());
}

void TestDriverFramework::whetherGroupAtTheIntLimits()
{
    RW_VAR t;
    t.address = 0;
    QList<RW_VAR> out;
    // The second chunk is what is left, INT_MAX - (INT_MAX - 1) = 1, at address INT_MAX - 1.
    WhetherGroup(INT_MAX, INT_MAX - 1, &t, &out);       // the sum of the two cuts overflows
    QCOMPARE(out.size(), 2);
    QCOMPARE(out.at(1).address, INT_MAX - 1);
    QCOMPARE(out.at(1).length, 1);
    out.clear();
    t.address = INT_MAX - 20;
    // Chunks start at INT_MAX - 20, - 12 and - 4; the next would start past INT_MAX, so only three
    // are made.
    WhetherGroup(100, 4, &t, &out, 2);                  // addresses past INT_MAX are not made
    QCOMPARE(out.size(), 3);
    QCOMPARE(out.last().address, INT_MAX - 4);
    out.clear();
    t.address = 0;
    WhetherGroup(INT_MAX, 1, &t, &out, 1, 1024);
    QCOMPARE(out.size(), 1024);
}

void TestDriverFramework::hostCountsBoundedByTheArea_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("segment");
    QTest::addColumn<int>("perCount");
    QTest::addColumn<int>("countsPerValue");
    QTest::addColumn<int>("parsed");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("reach");
    QTest::addColumn<int>("whole");
    // Reach counts what starts inside the area, Whole only what fits entirely: at 95 of 100 with 2
    // units per count, 5 units give Reach 3 and Whole 2; with counts paired into values, 6 units
    // at 94 hold 3 counts, Whole rounds down to 2 and Reach up to 4.
    QTest::newRow("inside") << 100 << 0 << 1 << 1 << 10 << 5 << 5 << 5;
    QTest::newRow("huge") << 100 << 0 << 1 << 1 << 10 << INT_MAX << 90 << 90;
    QTest::newRow("negative") << 100 << 0 << 1 << 1 << 10 << INT_MIN << 0 << 0;
    QTest::newRow("words at byte addresses") << 100 << 0 << 2 << 1 << 95 << INT_MAX << 3 << 2;
    QTest::newRow("double words in words") << 100 << 0 << 2 << 2 << 94 << INT_MAX << 4 << 2;
    QTest::newRow("a double word past the end") << 100 << 0 << 2 << 2 << 98 << 2 << 2 << 0;
    QTest::newRow("segment end") << 1000 << 100 << 2 << 1 << 199 << 1 << 1 << 0;
    QTest::newRow("second segment") << 1000 << 100 << 1 << 1 << 150 << INT_MAX << 50 << 50;
    QTest::newRow("address past the area") << 100 << 0 << 1 << 1 << 100 << 5 << 0 << 0;
    // With no area size the count passes through unchanged, negative included; with an area a
    // negative count becomes 0.
    QTest::newRow("no area") << 0 << 0 << 1 << 1 << 7 << INT_MAX << INT_MAX << INT_MAX;
    QTest::newRow("no area, negative") << 0 << 0 << 1 << 1 << 7 << -3 << -3 << -3;
}

// Every host count is cut to what the register's area holds from the parsed address,
// without any intermediate product overflowing.
void TestDriverFramework::hostCountsBoundedByTheArea()
{
    QFETCH(int, size);
    QFETCH(int, segment);
    QFETCH(int, perCount);
    QFETCH(int, countsPerValue);
    QFETCH(int, parsed);
    QFETCH(int, count);
    QFETCH(int, reach);
    QFETCH(int, whole);
    // The hook needs a lambda without captures, so the row's span reaches it through this static.
    static RegisterSpan span;
    span = RegisterSpan{size, segment, perCount, countsPerValue};
    DriverHooks h = toyHooks();
    h.registerSpan = [](int) { return span; };
    Toy toy(h);
    QCOMPARE(toy.d->boundedCount(0, parsed, count, PlcDriver::CountBound::Reach), reach);
    QCOMPARE(toy.d->boundedCount(0, parsed, count, PlcDriver::CountBound::Whole), whole);
}

void TestDriverFramework::bubbleSortIsStable()
{
    QList<RW_VAR> l;
    const int addresses[] = {5, 1, 5, 0, 1};
    for (int i = 0; i < 5; ++i) {
        RW_VAR v;
        v.address = addresses[i];
        v.id0 = i;
        l.append(v);
    }
    Bubble_Sort(&l);
    QList<int> ids;
    for (const RW_VAR& v : l)
        ids << v.id0;
    // Sorted by address with equal addresses kept in input order: address 0 (id 3), 1 (ids 1, 4),
    // 5 (ids 0, 2).
    QCOMPARE(ids, (QList<int>{3, 1, 4, 0, 2}));
}

void TestDriverFramework::schedulerWithoutHandshake()
{
    DriverHooks h = toyHooks();
    h.handshakeAtStart = 0;
    Toy toy(h);
    QCOMPARE(toy.ci.handshakeNeeded, 0);
    for (int i = 0; i < 6; ++i) {
        toy.add('W', i);
        toy.add('O', i, 10 + i, i);
    }
    toy.add('C', 50);
    QString order;
    char letter = 0;
    for (int i = 0; i < 14; ++i) {
        QCOMPARE(toy.step(true, &letter), 1);
        order += QLatin1Char(letter);
    }
    // Five writes, then the six one-shot reads, then the sixth write, then the cyclic read, sent
    // again whenever nothing else waits.
    QCOMPARE(order, QStringLiteral("WWWWWRRRRRRWRR"));
    QCOMPARE(toy.d->readSeq, -1);      // no sequence numbers
    toy.ci.handshakeNeeded = 1;         // set by the host: no effect
    // With retryLimit 2 the first two bad replies are retried with status 0 and the third gives up
    // with 41.
    QCOMPARE(toy.step(false), 0);
    QCOMPARE(toy.step(false), 0);
    QCOMPARE(toy.step(false, &letter), 41);
    QCOMPARE(toy.ci.handshakeNeeded, 1);
    QCOMPARE(toy.step(true, &letter), 1);
    QCOMPARE(letter, 'R');              // straight on with data, no handshake
}

void TestDriverFramework::giveUpDropsOnlyTheFailedRead()
{
    DriverHooks h = toyHooks();
    h.failedOnceAlwaysCalledBack = true;
    h.giveUpDrop = DriverHooks::DropSameRequest;
    h.noticeOnGiveUp = true;
    Toy toy(h, 0);
    // Length 12 at frameLimit 4 makes three chunks; with the read at 40 the once list holds four.
    toy.add('O', 0, 3, 5, 12);      // three chunks of 4
    toy.add('O', 40, 6, 6);
    QCOMPARE(toy.d->onceList.size(), 4);
    QCOMPARE(toy.step(true), 1);
    toy.add('W', 1);
    toy.add('W', 2);
    toy.d->writeBurst = 5;          // let the one-shot read go first
    QCOMPARE(toy.step(false), 41 + 3);
    // The failed read is called back with result 2 and a notice with an empty list follows; its
    // remaining chunks and the queued writes are dropped, the read at 40 is kept.
    QCOMPARE(g_toyCalls, (QList<QList<int>>{{0, 3, 5, 2}, {1, 3, 1, 0}}));
    QCOMPARE(toy.d->onceList.size(), 1);
    QCOMPARE(toy.d->onceList.first().id0, 6);
    QVERIFY(toy.d->writeList.isEmpty());
}

void TestDriverFramework::giveUpTellsEveryDroppedRead_data()
{
    QTest::addColumn<bool>("failedCalledBackAtOnce");
    QTest::newRow("failed chunk reports at once") << true;
    QTest::newRow("failed chunk waits for its last chunk") << false;
}

// Every pending one-shot read dropped at a give-up hears result 2 once, whichever way the
// failed read's own chunks report; a read of another link is never called back.
void TestDriverFramework::giveUpTellsEveryDroppedRead()
{
    QFETCH(bool, failedCalledBackAtOnce);
    DriverHooks h = toyHooks();
    h.failedOnceAlwaysCalledBack = failedCalledBackAtOnce;
    Toy toy(h, 0);
    toy.add('O', 0, 3, 5, 12);      // three chunks of 4
    toy.add('O', 40, 6, 6, 8);      // two chunks
    RW_VAR remote;
    remote.id0 = 8;
    remote.link = 2;
    // A read on link 2, not the Toy's local link 1; the once list then holds 3 + 2 + 1 = 6.
    toy.d->AddListOnceReadVar(&remote, 1);
    QCOMPARE(toy.d->onceList.size(), 6);
    QCOMPARE(toy.step(false), 41 + 3);
    // Both local reads hear result 2 once each; the link-2 read is dropped with them but never
    // called back.
    QCOMPARE(g_toyCalls, (QList<QList<int>>{{0, 3, 5, 2}, {0, 6, 6, 2}}));
    QVERIFY(toy.d->onceList.isEmpty());
}

void TestDriverFramework::handshakeFailurePolicies_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<int>("retryCount");
    // Bad handshake replies with retryLimit 2: RetryThenZero reports 201 while retrying, 0 when
    // the limit is reached, then starts again; RetryThen201 the other way round; RetryForever
    // stays at 201 without counting.
    QTest::newRow("resend, then 0") << int(DriverHooks::RetryThenZero) << QList<int>{201, 201, 0, 201} << 1;
    QTest::newRow("resend with 0, then 201") << int(DriverHooks::RetryThen201) << QList<int>{0, 0, 201, 0} << 1;
    QTest::newRow("uncounted") << int(DriverHooks::RetryForever) << QList<int>{201, 201, 201, 201} << 0;
}

void TestDriverFramework::handshakeFailurePolicies()
{
    QFETCH(int, policy);
    QFETCH(QList<int>, statuses);
    QFETCH(int, retryCount);
    DriverHooks h = toyHooks();
    h.handshakeAtStart = 1;
    h.handShake = [](PlcDriver& d) { toyQueue(d, nullptr, 'H'); };
    h.checkHSReturn = [](PlcDriver&, QByteArray* r) { return r->startsWith('K') ? 1 : 0; };
    h.handshakeFailure = DriverHooks::HandshakeFailure(policy);
    Toy toy(h, 2);
    QList<int> got;
    char letter = 0;
    for (int i = 0; i < statuses.size(); ++i) {
        got << toy.step(false, &letter);
        QCOMPARE(letter, 'H');
    }
    QCOMPARE(got, statuses);
    QCOMPARE(toy.ci.retryCount, retryCount);
    QCOMPARE(int(toy.d->linkError), policy == DriverHooks::RetryForever ? 0 : 1);
    // A stale status is overwritten: the good handshake reply yields 1 and clears handshakeNeeded.
    toy.d->result.status = 9;
    QCOMPARE(toy.step(true), 1);
    QCOMPARE(toy.ci.handshakeNeeded, 0);
}

void TestDriverFramework::rebuildOnRetry()
{
    DriverHooks h = toyHooks();
    h.sequenceNumbers = true;
    h.rebuildOnRetry = true;
    Toy toy(h);
    toy.add('C', 7);
    // With rebuildOnRetry a bad reply leaves no frame queued, so the retry builds the request
    // again.
    QCOMPARE(toy.step(false), 0);
    QVERIFY(toy.d->requestQueue.isEmpty());
    QCOMPARE(toy.d->readSeq, 0);
    QCOMPARE(toy.step(true), 1);
    QCOMPARE(toy.d->readSeq, 1);        // built again with the next number
}

void TestDriverFramework::passThroughKindHook()
{
    DriverHooks h = toyHooks();
    h.remoteReadSizes = [](const RW_VAR&, int& replyLength, int& header, int& data) {
        replyLength = -1;
        header = 0;
        data = 0;
    };
    h.remoteGoodKind = [](PlcDriver&, QByteArray*) { return 4; };
    Toy toy(h);
    toy.ci.passThrough = 1;
    RW_VAR v;
    // Link 9 is not the Toy's local link 1, so with passThrough set the read goes out as a
    // pass-through request sized by remoteReadSizes.
    v.link = 9;
    toy.d->AddListReadVar(&v);
    // Pass-through statuses differ from local ones: a good reply gives 100 here and a give-up 141,
    // where local requests gave 1 and 41.
    QCOMPARE(toy.step(true), 100);
    QCOMPARE(toy.step(false), 0);
    QCOMPARE(toy.step(false), 0);
    QCOMPARE(toy.step(false), 141);     // silence on a pass-through request
}

// A write run given up half way leaves its frame counts behind; a pass-through write
// after it is one frame all the same, sent once.
void TestDriverFramework::passThroughWriteAfterAbandonedRun()
{
    DriverHooks h = toyHooks();
    // One write becomes three frames, and startRequest is told of all three.
    h.writeRegister = [](PlcDriver& d, RW_VAR* v) {
        for (int i = 0; i < 3; ++i)
            toyQueue(d, v, 'W');
        d.startRequest(3);
    };
    h.remoteWriteReplyLength = -1;
    Toy toy(h, 0);
    toy.add('W', 1);
    QCOMPARE(toy.step(true), 1);
    // With retryLimit 0 the bad reply to the second frame gives up the run, so the third frame is
    // never sent.
    QCOMPARE(toy.step(false), 41);
    QVERIFY(toy.d->writeList.isEmpty());
    toy.ci.passThrough = 1;
    toy.add('W', 2);
    char letter = 0;
    // The pass-through write goes out as one frame and its good reply ends it; the next step finds
    // nothing to send, so no frame of the abandoned run comes back.
    QCOMPARE(toy.step(true, &letter), 1);
    QVERIFY(toy.d->writeList.isEmpty());
    QCOMPARE(toy.step(true), -1);
}

QTEST_APPLESS_MAIN(TestDriverFramework)
#include "tst_driverframework.moc"
