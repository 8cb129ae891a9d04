// Table ids, the registry and the plane-system map: makeTableId with an instant clock and a
// scripted random source, plane numbers and ids of plane systems, repeated planes, the order of
// collectPlaneSystemIds, and the ends of tables (clear, prune) deleting each table once.
#include "common/Clock.h"
#include "motion/CamTable.h"
#include "motion/PulseTableForms.h"
#include "motion/TblTable.h"
#include "tst_motionfixture.h"

#include <QBuffer>
#include <QPointer>
#include <QtTest>
#include <memory>

namespace {

// Gives the numbers it was told, then repeats the last; counts seeds and draws.
class ScriptedSource : public TableIdSource
{
public:
    explicit ScriptedSource(QVector<int> numbers) : m_numbers(std::move(numbers)) {}
    void seed(quint32 seconds) override
    {
        seeds.append(seconds);
    }
    int next() override
    {
        ++draws;
        // Draw n reads entry n-1, clamped to the last; with {5, 5, 9} a fourth draw gives 9 again,
        // and an empty script gives 0 because value() of index -1 returns the default.
        return m_numbers.value(qMin(draws - 1, m_numbers.size() - 1));
    }
    // Public so a test can zero the counts after a set-up table has already drawn.
    QVector<quint32> seeds;
    int draws = 0;

private:
    QVector<int> m_numbers;
};

// The id holds no year: this moment gives the base 1231235959 (month 12, day 31, 23:59:59), to
// which the random number mod 100000 is added.
const QDateTime kLastSecond(QDate(2023, 12, 31), QTime(23, 59, 59));
const QDateTime kMorning(QDate(2024, 3, 7), QTime(8, 5, 9)); // ids 307 080 509 + n

// Counts how often each table is destroyed while the counter lives.
struct DeathCounter
{
    QHash<const QObject*, int> deaths;
    // Declared after deaths, so it is destroyed first and cuts the connections before the hash
    // goes; a table deleted later in cleanup then writes into no dead counter.
    QObject context; // the connections end with the counter
    void watch(QObject* o)
    {
        QObject::connect(o, &QObject::destroyed, &context, [this, o] { ++deaths[o]; });
    }
};

// Enters the table in both maps, as registration would, so clearPlaneSystems in cleanup deletes
// it.
ZelPulseTableDataOfPlaneSYS* planeTable(quint8 plane)
{
    auto* t = new ZelPulseTableDataOfPlaneSYS(plane, nullptr);
    planeSystemMap.insert(plane, t);
    pulseTableIdMap.insert(t->id, t);
    return t;
}

} // namespace

class TestMotionRegistry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableIds_data();
    void tableIds();
    void sameSecondGivesSameId();
    void registeredIdIsDrawnAgain();
    void planeIdsAddThePlane();
    void planeIdCollisionIsDrawnAgain();
    void planeNumberZero();
    void newPlaneDefaults();
    void repeatedPlaneReplacesAndEndsTheFormer();
    void planeIdsInPlaneOrder();
    void clearingDeletesEachTableOnce();
    void pruneKeepsReferencedAndPlaneTables();
    void deletedPlaneLeavesItsMap();
    void patchedLength();
    void currentFormScope();

private:
    // Starts at kMorning; init sets it back each time because some tests advance it.
    InstantClock m_clock{kMorning};
};

void TestMotionRegistry::init()
{
    resetMotionState();
    m_clock.setNow(kMorning);
    // Installed before any table is built, since the constructors take both the id base and the
    // seed from this clock.
    Clock::install(&m_clock);
}

void TestMotionRegistry::cleanup()
{
    resetMotionState();
    // Uninstalling clock and source leaves the next test no pointer to this test's objects or to a
    // source on a finished stack.
    Clock::install(nullptr);
    TableIdSource::install(nullptr);
}

void TestMotionRegistry::tableIds_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("random");
    QTest::addColumn<int>("id");
    // Random 0 leaves the base as it is; 99999 gives the largest offset, 1231235959 + 99999 =
    // 1231335958.
    QTest::newRow("last second of the year, 0") << kLastSecond << 0 << 1231235959;
    QTest::newRow("last second of the year, 99999") << kLastSecond << 99999 << 1231335958;
    // 100007 mod 100000 = 7, so 1231235959 + 7 = 1231235966.
    QTest::newRow("random taken modulo 100000") << kLastSecond << 100007 << 1231235966;
    // 2147483647 mod 100000 = 83647.
    QTest::newRow("largest random") << kLastSecond << 0x7FFFFFFF << 1231235959 + 83647;
    // 01-01 00:00:00 gives the base 0101000000, that is 101000000, plus 12.
    QTest::newRow("first second of the year") << QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0))
                                              << 12 << 101000012;
    QTest::newRow("a morning") << kMorning << 5 << 307080514;
}

void TestMotionRegistry::tableIds()
{
    QFETCH(QDateTime, now);
    QFETCH(int, random);
    QFETCH(int, id);
    m_clock.setNow(now);
    ScriptedSource source({random});
    TableIdSource::install(&source);
    ZelPulseTableOfTBL table(nullptr);
    QCOMPARE(table.id, id);
    // Seeded once with the calendar time in seconds.
    QCOMPARE(source.seeds, QVector<quint32>{quint32(now.toSecsSinceEpoch())});
    // One draw suffices when the registry holds no id.
    QCOMPARE(source.draws, 1);
}

void TestMotionRegistry::sameSecondGivesSameId()
{
    // The C generator, seeded by the second: two tables of one second, neither registered.
    ZelPulseTableOfTBL first(nullptr);
    // No source is installed here, so the default generator runs; seeded again with the same
    // second it yields the same first number, hence equal ids for two kinds of table.
    ZelPulseTableDataOfCam second(nullptr);
    QCOMPARE(second.id, first.id);
    QVERIFY(first.id >= 307080509 && first.id < 307080509 + 100000);
    // A later clock reading changes both seed and base, so the next id differs.
    m_clock.advance(1000);
    ZelPulseTableOfTBL later(nullptr);
    QVERIFY(later.id != first.id);
}

void TestMotionRegistry::registeredIdIsDrawnAgain()
{
    // A registered id is drawn again from the generator's next numbers, without seeding again.
    ScriptedSource source({5, 5, 9});
    TableIdSource::install(&source);
    auto* holder = new ZelPulseTableOfTBL(nullptr);
    QCOMPARE(holder->id, 307080514);
    pulseTableIdMap.insert(holder->id, holder);
    // The script index follows draws, so after this reset the next table starts again at 5.
    source.draws = 0;
    source.seeds.clear();
    ZelPulseTableOfTBL table(nullptr);
    // Draws 5 and 5 both hit the holder's id; the third, 9, gives 307080509 + 9.
    QCOMPARE(table.id, 307080518);
    QCOMPARE(source.draws, 3);
    // One seed for the new table although it drew three times.
    QCOMPARE(source.seeds.size(), 1);
}

void TestMotionRegistry::planeIdsAddThePlane()
{
    ScriptedSource source({40});
    TableIdSource::install(&source);
    std::unique_ptr<ZelPulseTableDataOfPlaneSYS> plane3(new ZelPulseTableDataOfPlaneSYS(3, nullptr));
    // Random 40 gives 307080549, and plane 3 adds 3 * 10^6.
    QCOMPARE(plane3->id, 307080549 + 3000000);
    QCOMPARE(plane3->typeCode, qint16(223));
    QCOMPARE(plane3->caption, QString::fromUtf8("平面系统"));
    QVERIFY(!plane3->parentWidget);
    // The constructor joins neither map.
    QVERIFY(planeSystemMap.isEmpty() && pulseTableIdMap.isEmpty());
}

void TestMotionRegistry::planeIdCollisionIsDrawnAgain()
{
    // The sum of a fresh id and plane * 10^6 may be another table's id: drawn again.
    ScriptedSource source({1, 1, 2});
    TableIdSource::install(&source);
    ZelPulseTableOfTBL other(nullptr);
    QCOMPARE(other.id, 307080510);
    // Moved so it equals what plane 2 gets from the next draw of 1.
    other.id = 307080510 + 2000000;
    pulseTableIdMap.insert(other.id, &other);
    source.draws = 0;
    ZelPulseTableDataOfPlaneSYS plane(2, nullptr);
    // Draws 1 and 1 both land on other's id; the third, 2, gives 307080511 + 2000000.
    QCOMPARE(plane.id, 307080511 + 2000000);
    // other lives on the stack; emptying the registry keeps cleanup's clearPulseTables from
    // deleting it.
    pulseTableIdMap.clear();
}

void TestMotionRegistry::planeNumberZero()
{
    // The smallest number from 0 to 5 that the map does not hold.
    std::unique_ptr<ZelPulseTableDataOfPlaneSYS> first(new ZelPulseTableDataOfPlaneSYS(0, nullptr));
    QCOMPARE(int(first->plane), 0);
    planeTable(0);
    planeTable(1);
    planeTable(3);
    std::unique_ptr<ZelPulseTableDataOfPlaneSYS> next(new ZelPulseTableDataOfPlaneSYS(0, nullptr));
    // Planes 0, 1 and 3 are held, so 2 is the smallest free number.
    QCOMPARE(int(next->plane), 2);
    planeTable(2);
    planeTable(4);
    planeTable(5);
    // None free: 0 (a reader's table takes its plane from the record).
    std::unique_ptr<ZelPulseTableDataOfPlaneSYS> none(new ZelPulseTableDataOfPlaneSYS(0, nullptr));
    QCOMPARE(int(none->plane), 0);
    // A number other than 0 is taken as given, free or not.
    std::unique_ptr<ZelPulseTableDataOfPlaneSYS> taken(new ZelPulseTableDataOfPlaneSYS(4, nullptr));
    QCOMPARE(int(taken->plane), 4);
}

void TestMotionRegistry::newPlaneDefaults()
{
    const struct { int plane, xPulse, xDir, yPulse, yDir; } outputs[] = {
        {1, 0, 10, 1, 11}, {2, 2, 12, 3, 13}, {3, 4, 14, 5, 15}, {4, 6, 16, 7, 17},
        {5, 8, 18, 9, 19}};
    for (const auto& o : outputs) {
        // Plane p gets X pulse and direction outputs at 2(p-1) and 2(p-1)+10, and Y one above
        // each; plane 3 gives 4, 14, 5, 15.
        ZelPulseTableDataOfPlaneSYS t(quint8(o.plane), nullptr);
        QCOMPARE(t.xAxis()->pulseOut.eRegType, REG_Y);
        QCOMPARE(t.xAxis()->pulseOut.nAddr, o.xPulse);
        QCOMPARE(t.xAxis()->dirOut.nAddr, o.xDir);
        QCOMPARE(t.yAxis()->pulseOut.nAddr, o.yPulse);
        QCOMPARE(t.yAxis()->dirOut.nAddr, o.yDir);
        for (const stPlaneAxis* a : {t.xAxis(), t.yAxis()}) {
            QVERIFY(a->equivalent.bFloat);
            QVERIFY(!a->limitPositive.bFloat && !a->gap.bFloat && !a->pulseOut.bFloat);
            QCOMPARE(a->limitReverse.eRegType, REG_K);
            QCOMPARE(a->gap.nAddr, 0);
        }
        QCOMPARE(int(t.unit), 0);
        QCOMPARE(int(t.isUse), 0);
        QCOMPARE(int(t.dealType), 0);
        QCOMPARE(int(t.isHMIShow), 0);
        QCOMPARE(t.showAddr.eRegType, REG_D);
        QCOMPARE(t.showAddr.nAddr, 0);
    }
}

void TestMotionRegistry::repeatedPlaneReplacesAndEndsTheFormer()
{
    DeathCounter counter;
    auto recordOfPlane2 = [](qint32 id) {
        ZelPulseTableDataOfPlaneSYS t(2, nullptr);
        t.id = id;
        return writeTable(&t);
    };
    // Reading alone joins no map; registering enters plane 2 and id 111.
    ZelPulseTableData* first = readAndRegister(recordOfPlane2(111));
    QVERIFY(first);
    counter.watch(first);
    QCOMPARE(planeSystemMap.value(2), first);
    ZelPulseTableData* second = readAndRegister(recordOfPlane2(222));
    QVERIFY(second);
    // Registering a second table of plane 2 deletes the first and drops its id 111 from the
    // registry.
    QCOMPARE(counter.deaths.value(first), 1);
    QCOMPARE(planeSystemMap.size(), 1);
    QCOMPARE(planeSystemMap.value(2), second);
    QCOMPARE(pulseTableIdMap.keys(), QList<int>{222});

    // A record of the same plane whose load fails changes nothing.
    const QByteArray again = recordOfPlane2(333);
    QDataStream::Status status;
    // Without its last byte the record fails to load; no table comes back, so nothing is
    // registered and plane 2 keeps the second.
    QVERIFY(!readTable(again.left(again.size() - 1), &status));
    QCOMPARE(planeSystemMap.value(2), second);
}

void TestMotionRegistry::planeIdsInPlaneOrder()
{
    ZelPulseTableDataOfPlaneSYS* five = planeTable(5);
    ZelPulseTableDataOfPlaneSYS* two = planeTable(2);
    // Planes 0 and 7 sit in the map but do not appear in the result.
    planeTable(0);
    planeTable(7);
    // The entry already there shows that ids are appended, not that the list is replaced.
    QList<int> ids = {-1};
    collectPlaneSystemIds(ids);
    QCOMPARE(ids, (QList<int>{-1, two->id, five->id}));
}

void TestMotionRegistry::clearingDeletesEachTableOnce()
{
    for (const bool planesFirst : {false, true}) {
        DeathCounter counter;
        QList<ZelPulseTableData*> tables;
        for (int i = 0; i < 3; ++i) {
            auto* t = new ZelPulseTableDataOfCam(nullptr);
            t->id = 100 + i;
            pulseTableIdMap.insert(t->id, t);
            tables.append(t);
        }
        // The same cam under a second key must still be deleted only once.
        pulseTableIdMap.insert(999, tables[0]); // listed twice
        tables.append(planeTable(1));
        tables.append(planeTable(4));
        for (ZelPulseTableData* t : tables)
            counter.watch(t);

        if (planesFirst) {
            clearPlaneSystems();
            QCOMPARE(counter.deaths.size(), 2);
            // Six entries before: three cams, the duplicate key and two planes; clearing the
            // planes takes out their two.
            QCOMPARE(pulseTableIdMap.size(), 4); // the plane systems left the registry too
            clearPulseTables();
        } else {
            clearPulseTables();
            // Only the three cams die, although one of them was listed twice.
            QCOMPARE(counter.deaths.size(), 3);
            QCOMPARE(planeSystemMap.size(), 2); // still there, owned by their map
            clearPlaneSystems();
        }
        QCOMPARE(counter.deaths.size(), 5);
        for (int deaths : counter.deaths)
            QCOMPARE(deaths, 1);
        QVERIFY(pulseTableIdMap.isEmpty() && planeSystemMap.isEmpty());
    }
}

void TestMotionRegistry::pruneKeepsReferencedAndPlaneTables()
{
    DeathCounter counter;
    auto* used = new ZelPulseTableOfTBL(nullptr);
    used->id = 10;
    auto* unused = new ZelPulseTableOfTBL(nullptr);
    unused->id = 20;
    pulseTableIdMap.insert(10, used);
    pulseTableIdMap.insert(20, unused);
    ZelPulseTableDataOfPlaneSYS* plane = planeTable(3);
    ZelPulseTableDataOfPlaneSYS* outside = planeTable(7); // never collected
    for (QObject* o : {static_cast<QObject*>(used), static_cast<QObject*>(unused),
                       static_cast<QObject*>(plane), static_cast<QObject*>(outside)})
        counter.watch(o);
    // Keeps id 10 and the system of plane 3; id 20 is deleted, while plane 7 only leaves the
    // registry.
    prunePulseTables({10});
    QCOMPARE(pulseTableIdMap.keys(), (QList<int>{10, plane->id}));
    QCOMPARE(counter.deaths.value(unused), 1);
    QCOMPARE(counter.deaths.size(), 1);
    QCOMPARE(planeSystemMap.value(7), outside); // out of the registry, still owned
}

void TestMotionRegistry::deletedPlaneLeavesItsMap()
{
    ZelPulseTableDataOfPlaneSYS* t = planeTable(2);
    // The registry entry goes by hand; deleting the table is what empties planeSystemMap.
    pulseTableIdMap.remove(t->id);
    delete t;
    QVERIFY(planeSystemMap.isEmpty());
}

void TestMotionRegistry::patchedLength()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream s(&buffer);
    prepareStream(s);
    s << qint16(-1);
    // start is 2, just after the two ff bytes of the marker.
    const qint64 start = buffer.pos();
    s << qint32(0) << qint32(0x01020304) << quint8(9);
    // Writes end - start = 9 at start, a length that counts its own four bytes, and leaves the
    // stream at the end, 11.
    patchRecordLength(s, start, buffer.pos());
    QCOMPARE(buffer.pos(), qint64(11));
    // Little-endian as prepareStream sets it: 9 reads 09 00 00 00 and 0x01020304 reads 04 03 02
    // 01.
    QCOMPARE(bytes.toHex(' '), QByteArray("ff ff 09 00 00 00 04 03 02 01 09"));
    // The key-point table patches its own length after writing.
    QCOMPARE(motionVector("keypf_rows").left(4).toHex(), QByteArray("69000000"));
}

void TestMotionRegistry::currentFormScope()
{
    // Whatever project was opened, the clipboard reads what this program writes.
    MotionGates{9, true, 0x900}.apply();
    QVERIFY(!pulseTableLengthOnRead());
    {
        CurrentFormReadScope scope;
        QVERIFY(pulseTableLengthOnRead() && pulseTableLengthOnWrite());
        QVERIFY(segmentFullFormOnRead() && planeFullLayoutOnRead());
        // Inside the scope the version reads 20 whatever was opened.
        QCOMPARE(g_readProjectVersion, 20);
    }
    // Leaving the scope restores all three gates as they were.
    QCOMPARE(g_readProjectVersion, 9);
    QVERIFY(g_transferMode);
    QCOMPARE(g_plcFirmwareVersion, 0x900u);
}

QTEST_MAIN(TestMotionRegistry)
#include "tst_motionregistry.moc"
