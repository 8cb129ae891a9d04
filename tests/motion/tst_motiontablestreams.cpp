// Record forms of every motion-table kind: exact bytes against the committed vectors over the
// gates (project versions, transfer firmware), reading back and writing again, older project
// versions, the reader's type codes, and damaged input (every truncation, impossible counts).
#include "motion/CamTable.h"
#include "motion/KeypfTable.h"
#include "motion/LineCircleTables.h"
#include "motion/PolylineSegment.h"
#include "motion/PolylineTable.h"
#include "motion/PulseTableForms.h"
#include "common/PlcModels.h"
#include "motion/TblTable.h"
#include "motion/ZrnrTable.h"
#include "tst_motionfixture.h"

#include <QtTest>
#include <functional>
#include <memory>
#include <typeinfo>

namespace {

// Builds a Line segment from the given end point, point type, speed and ramp times. Fields it does
// not set (radius, middle point, arc flags) stay as the segment's constructor left them.
// floatValues goes straight to that constructor; the integer-table fixtures pass false.
stPolylineSegment line(const stGraphIOElemVar& endX, const stGraphIOElemVar& endY, int pointType,
                       const stGraphIOElemVar& speed, const stGraphIOElemVar& acTime,
                       const stGraphIOElemVar& deTime, bool floatValues = true)
{
    stPolylineSegment s(floatValues);
    s.segmentKind = stPolylineSegment::Line;
    s.endX = endX;
    s.endY = endY;
    s.pointType = quint8(pointType);
    s.speed = speed;
    s.acTime = acTime;
    s.deTime = deTime;
    return s;
}

// Starts from line(), so end point, point type, speed and times are filled the same way. It then
// turns the segment into an Arc of arcType 0, described by radius, direction and major-arc flag.
// It always uses line()'s default floatValues of true, so integer tables have to clear the flags
// afterwards.
stPolylineSegment arcByRadius(const stGraphIOElemVar& endX, const stGraphIOElemVar& endY,
                              int pointType, const stGraphIOElemVar& radius, int clockwise,
                              int majorArc, const stGraphIOElemVar& speed,
                              const stGraphIOElemVar& acTime, const stGraphIOElemVar& deTime)
{
    stPolylineSegment s = line(endX, endY, pointType, speed, acTime, deTime);
    s.segmentKind = stPolylineSegment::Arc;
    s.arcType = 0;
    s.arcRadius = radius;
    s.clockwise = quint8(clockwise);
    s.majorArc = quint8(majorArc);
    return s;
}

// Like arcByRadius but with arcType 1, an arc through a middle point. Radius, clockwise and
// majorArc keep their constructed values, so only midX and midY describe the arc.
stPolylineSegment arcThrough(const stGraphIOElemVar& endX, const stGraphIOElemVar& endY,
                             int pointType, const stGraphIOElemVar& midX,
                             const stGraphIOElemVar& midY, const stGraphIOElemVar& speed,
                             const stGraphIOElemVar& acTime, const stGraphIOElemVar& deTime)
{
    stPolylineSegment s = line(endX, endY, pointType, speed, acTime, deTime);
    s.segmentKind = stPolylineSegment::Arc;
    s.arcType = 1;
    s.midX = midX;
    s.midY = midY;
    return s;
}

// Fills one TBL segment field by field. A negative frequency or pulse count is passed through
// unchanged; tbl_filled uses -1 and -5 to show that signed values survive the record.
stTblSegment tblSegment(qint32 frequency, qint32 pulses, qint16 wait,
                        const stGraphIOElemVar& condition, qint16 jump,
                        const stGraphIOElemVar& endFlag)
{
    stTblSegment s;
    s.frequency = frequency;
    s.pulseCount = pulses;
    s.waitKind = wait;
    s.condition = condition;
    s.jump = jump;
    s.endFlag = endFlag;
    return s;
}

// Sets the id and hands back the same pointer, so fixtures can assign it inside the
// new-expression. Ownership of the table passes to the caller.
template <typename T>
T* withId(T* table, qint32 id)
{
    table->id = id;
    return table;
}

// The tables the vectors describe, with the values of make_motion_vectors.py.
ZelPulseTableData* buildFixture(const QString& name)
{
    // One branch per vector name. A name with no branch falls through to nullptr, which
    // recordBytes rejects with QVERIFY(table) before writing anything.
    if (name == "tbl_default")
        return withId(new ZelPulseTableOfTBL(nullptr), 0x11223344);
    // Differs from tbl_default only in calling setSegments({}) explicitly. The two have separate
    // vectors, so an untouched table and an emptied one may write differently.
    if (name == "tbl_empty") {
        auto* t = withId(new ZelPulseTableOfTBL(nullptr), 7);
        t->setSegments({});
        return t;
    }
    if (name == "tbl_filled") {
        auto* t = withId(new ZelPulseTableOfTBL(nullptr), 0x0A0B0C0D);
        t->startRegister = reg(REG_D, 100);
        t->pulseOutput = reg(REG_Y, 1);
        t->direction = reg(REG_M, 10);
        t->mode = 1;
        t->setSegments({tblSegment(1000, -5, 1, reg(REG_D, 20), 2, reg(REG_M, 3)),
                        tblSegment(-1, 70000, 2, reg(REG_K, 0), 1, reg(REG_M, 4))});
        return t;
    }
    // A polyline straight from its constructor. recordRows expects it to write as poly_new but to
    // write as poly_new_closed after one read, so a never-edited table changes form once and then
    // stays put.
    if (name == "poly_new")
        return withId(new ZelPulseTableDataOfPolyLine(nullptr), 0x01020304);
    // Same id as poly_new but with setSegments({}) called. Its vector is stable across a read and
    // a second write.
    if (name == "poly_new_closed") {
        auto* t = withId(new ZelPulseTableDataOfPolyLine(nullptr), 0x01020304);
        t->setSegments({});
        return t;
    }
    // One line and one arc through a point. Its coordinates mix fk constants with D registers,
    // which the version-17 read in olderProjectVersions turns into K constants.
    if (name == "poly_mixed") {
        auto* t = withId(new ZelPulseTableDataOfPolyLine(nullptr), 123456789);
        t->planeNo = 3;
        // The third argument surfaces again as startAddr.nWidth 4 when operandsComeBackAsStored
        // reads this table back.
        t->startAddr = reg(REG_D, 100, 4);
        t->onlyUseAddr = 1;
        t->setSegments({line(fk(10.5f), reg(REG_D, 200), 1, fk(100.0f), reg(REG_K, 50),
                             reg(REG_D, 7)),
                        arcThrough(fk(1.0f), fk(-2.5f), 0, fk(3.25f), reg(REG_D, 300),
                                   reg(REG_D, 8), reg(REG_K, 0), reg(REG_K, 20))});
        return t;
    }
    if (name == "poly_arc0") {
        auto* t = withId(new ZelPulseTableDataOfPolyLine(nullptr), 42);
        t->planeNo = 2;
        t->setSegments({arcByRadius(fk(5.0f), fk(0.0f), 0, fk(2.5f), 1, 1, fk(10.0f),
                                    reg(REG_K, 5), reg(REG_K, 6))});
        return t;
    }
    // Integer polyline: every operand is a K constant and floatValues is false, so no float flags
    // are set on the segment.
    if (name == "polyi_line") {
        auto* t = withId(new ZelPulseTableDataOfPolyLineI(nullptr), 555);
        t->setSegments({line(reg(REG_K, 1000), reg(REG_K, -2000), 1, reg(REG_K, 300),
                             reg(REG_K, 10), reg(REG_K, 10), false)});
        return t;
    }
    if (name == "line_f") {
        auto* t = withId(new ZelPulseTableDataOfLine(nullptr), 1001);
        t->plane = 2;
        t->setSegments({line(fk(12.5f), fk(-3.0f), 0, fk(50.0f), reg(REG_K, 100),
                             reg(REG_K, 100))});
        return t;
    }
    if (name == "line_i") {
        auto* t = withId(new ZelPulseTableDataOfLineI(nullptr), 1002);
        t->setSegments({line(reg(REG_K, 100), reg(REG_K, 200), 1, reg(REG_K, 1000),
                             reg(REG_K, 10), reg(REG_K, 20), false)});
        return t;
    }
    if (name == "line_default")
        return withId(new ZelPulseTableDataOfLine(nullptr), 1003);
    if (name == "circle_arc0") {
        auto* t = withId(new ZelPulseTableDataOfCircle(nullptr), 2001);
        t->setSegments({arcByRadius(fk(10.0f), fk(10.0f), 1, fk(10.0f), 0, 1, fk(20.0f),
                                    reg(REG_K, 0), reg(REG_K, 0))});
        return t;
    }
    if (name == "circle_arc1") {
        auto* t = withId(new ZelPulseTableDataOfCircle(nullptr), 2002);
        t->setSegments({arcThrough(fk(0.0f), fk(20.0f), 0, fk(10.0f), fk(10.0f),
                                   reg(REG_D, 500), reg(REG_D, 501), reg(REG_D, 502))});
        return t;
    }
    if (name == "circlei_arc1") {
        auto* t = withId(new ZelPulseTableDataOfCircleI(nullptr), 2003);
        t->plane = 4;
        // arcThrough always builds a float segment, so the integer circle clears the flags below
        // before storing it.
        stPolylineSegment s = arcThrough(reg(REG_K, 0), reg(REG_K, 2000), 0, reg(REG_K, 1000),
                                         reg(REG_K, 1000), reg(REG_K, 100), reg(REG_K, 1),
                                         reg(REG_K, 2));
        s.setFloatFlags(false);
        t->setSegments({s});
        return t;
    }
    // The plane number is a constructor argument here, whereas other tables set a plane field.
    // olderProjectVersions shows that a read plane table joins planeSystemMap only when it is
    // registered.
    if (name == "plane3")
        return withId(new ZelPulseTableDataOfPlaneSYS(3, nullptr), 1203000017);
    // Both axes are filled with a mix of D, Y, K and fk operands. The short layout read in
    // olderProjectVersions keeps only the numbers of these operands, not their kinds.
    if (name == "plane_filled") {
        auto* t = withId(new ZelPulseTableDataOfPlaneSYS(2, nullptr), 1202123456);
        t->unit = 1;
        t->isUse = 1;
        t->dealType = 1;
        t->reserved = -2;
        t->isHMIShow = 1;
        t->showAddr = reg(REG_D, 8000);
        stPlaneAxis x;
        x.pulseOut = reg(REG_D, 10);
        x.dirOut = reg(REG_Y, 3);
        x.equivalent = fk(0.01f);
        x.limitPositive = reg(REG_D, 20);
        x.limitReverse = reg(REG_K, -500);
        x.gap = reg(REG_K, 3);
        stPlaneAxis y;
        y.pulseOut = reg(REG_Y, 2);
        y.dirOut = reg(REG_Y, 4);
        y.equivalent = reg(REG_D, 30);
        y.limitPositive = reg(REG_K, 1000);
        y.limitReverse = reg(REG_K, -1000);
        y.gap = reg(REG_D, 31);
        t->setXAxis(x);
        t->setYAxis(y);
        return t;
    }
    if (name == "cam_default")
        return withId(new ZelPulseTableDataOfCam(nullptr), 3001);
    // Three rows. Row 0 sets only aim, and row 2 leaves operation at its default, so default row
    // fields are written too.
    if (name == "cam_rows") {
        auto* t = withId(new ZelPulseTableDataOfCam(nullptr), 3002);
        t->counter = 240;
        t->amount = 100;
        t->maxAim = reg(REG_D, 50);
        t->mapMode = 1;
        t->mapAddr = reg(REG_D, 600);
        QVector<stCamRow> rows(3);
        rows[0].aim = 1;
        rows[1].aim = 500;
        rows[1].addr = reg(REG_M, 10);
        rows[1].operation = 1;
        rows[2].aim = -3;
        rows[2].addr = reg(REG_Y, 15);
        t->setRows(rows);
        return t;
    }
    if (name == "zrnr_default")
        return withId(new ZelPulseTableDataOfZRNR(nullptr), 4001);
    if (name == "zrnr_filled") {
        auto* t = withId(new ZelPulseTableDataOfZRNR(nullptr), 4002);
        ZrnrSignalBlock& b = t->signalBlock;
        b.originSignal = reg(REG_M, 100);
        b.justSignal = reg(REG_X, 5);
        b.loseSignal = reg(REG_D, 7);
        b.ZSignal = reg(REG_X, 7);
        // The four polarity bytes are copied into the block's fixed array.
        // operandsComeBackAsStored later checks polar[3].
        const quint8 polar[4] = {1, 0, 1, 1};
        std::copy(polar, polar + 4, b.polar);
        b.regressionDirection = 1;
        // Copies of the instruction's operands never travel.
        t->runSpeed = reg(REG_D, 99);
        // runSpeed is set to D99 here yet is expected to read back as a K kind, so the vector must
        // not depend on it.
        return t;
    }
    if (name == "keypf_empty")
        return withId(new ZelPulseTableDataOfKeypf(nullptr), 5001);
    // Key-point rows hold x and y as plain floats rather than operands. Rows 1 and 2 also carry
    // wait, jump and end-flag data.
    if (name == "keypf_rows") {
        auto* t = withId(new ZelPulseTableDataOfKeypf(nullptr), 5002);
        t->plane = 2;
        t->speed = fk(1.5f);
        t->accTime = reg(REG_K, 100);
        t->decTime = reg(REG_D, 5);
        QVector<stKeypfRow> rows(3);
        rows[0].x = 10.0f;
        rows[1].x = 20.5f;
        rows[1].y = -4.25f;
        rows[1].waitKind = 1;
        rows[1].waitOperand = reg(REG_D, 7);
        rows[1].jumpTo = 3;
        rows[1].endFlag = reg(REG_M, 2);
        rows[2].y = 100.0f;
        rows[2].waitKind = 2;
        rows[2].waitOperand = reg(REG_K, 0);
        rows[2].jumpTo = 2;
        rows[2].endFlag = reg(REG_M, 100);
        t->setRows(rows);
        return t;
    }
    // Same layout as keypf_rows but with the speed in a D register instead of an fk constant, so
    // the speed operand's kind must travel.
    if (name == "keypf_dspeed") {
        auto* t = withId(new ZelPulseTableDataOfKeypf(nullptr), 5003);
        t->plane = 5;
        t->speed = reg(REG_D, 100);
        return t;
    }
    // Unknown fixture name.
    return nullptr;
}

// One row of recordBytes: a fixture, the gates in force while writing and reading, and two vector
// names. expected is the first write; again is the write of the table read back. The two differ
// only where reading changes the table, as for poly_new and line_default.
struct RecordRow
{
    const char* tag;
    const char* fixture;
    MotionGates gates;
    const char* expected; // the record written
    const char* again;    // the record written after reading it back
};

// The static list is built on the first call only, so project is used then and ignored afterwards.
// Firmware values come in pairs around a threshold. For example 0x1025 gives the short polyline
// form and 0x1026 the full one, and the decimal 4133 and 4134 (0x1025, 0x1026) give the same split
// for lines and circles. 0x971 gives the forms without record lengths, while 0x972 already writes
// the TBL with its length.
const QVector<RecordRow>& recordRows()
{
    const MotionGates project = MotionGates::project();
    static const QVector<RecordRow> rows = {
        {"TBL default", "tbl_default", project, "tbl_default", "tbl_default"},
        {"TBL default to firmware 0x971", "tbl_default", MotionGates::transferTo(0x971),
         "tbl_default_nolength", "tbl_default_nolength"},
        {"TBL default to firmware 0x972", "tbl_default", MotionGates::transferTo(0x972),
         "tbl_default", "tbl_default"},
        {"TBL without segments", "tbl_empty", project, "tbl_empty", "tbl_empty"},
        {"TBL filled", "tbl_filled", project, "tbl_filled", "tbl_filled"},
        {"polyline never edited", "poly_new", project, "poly_new", "poly_new_closed"},
        {"polyline of the end marker", "poly_new_closed", project, "poly_new_closed",
         "poly_new_closed"},
        {"polyline line and arc", "poly_mixed", project, "poly_mixed_full", "poly_mixed_full"},
        {"polyline to firmware 0x1025", "poly_mixed", MotionGates::transferTo(0x1025),
         "poly_mixed_short", "poly_mixed_short"},
        {"polyline to firmware 0x1026", "poly_mixed", MotionGates::transferTo(0x1026),
         "poly_mixed_full", "poly_mixed_full"},
        {"polyline to firmware 0x971", "poly_mixed", MotionGates::transferTo(0x971),
         "poly_mixed_nolength", "poly_mixed_nolength"},
        {"polyline arc by radius", "poly_arc0", project, "poly_arc0_full", "poly_arc0_full"},
        {"polyline arc by radius to 0x1025", "poly_arc0", MotionGates::transferTo(0x1025),
         "poly_arc0_short", "poly_arc0_short"},
        {"integer polyline", "polyi_line", project, "polyi_line_full", "polyi_line_full"},
        {"integer polyline to 0x1025", "polyi_line", MotionGates::transferTo(0x1025),
         "polyi_line_short", "polyi_line_short"},
        {"integer polyline to 0x1026", "polyi_line", MotionGates::transferTo(0x1026),
         "polyi_line_full", "polyi_line_full"},
        {"line", "line_f", project, "line_f_full", "line_f_full"},
        {"line to firmware 4133", "line_f", MotionGates::transferTo(4133), "line_f_short",
         "line_f_short"},
        {"line to firmware 4134", "line_f", MotionGates::transferTo(4134), "line_f_full",
         "line_f_full"},
        {"line to firmware 0x971", "line_f", MotionGates::transferTo(0x971), "line_f_nolength",
         "line_f_nolength"},
        {"integer line", "line_i", project, "line_i_full", "line_i_full"},
        {"integer line to firmware 4133", "line_i", MotionGates::transferTo(4133),
         "line_i_short", "line_i_short"},
        {"new line table", "line_default", project, "line_default", "line_default_closed"},
        {"circle by radius", "circle_arc0", project, "circle_arc0_full", "circle_arc0_full"},
        {"circle by radius to 4133", "circle_arc0", MotionGates::transferTo(4133),
         "circle_arc0_short", "circle_arc0_short"},
        {"circle through a point", "circle_arc1", project, "circle_arc1_full",
         "circle_arc1_full"},
        {"circle through a point to 4133", "circle_arc1", MotionGates::transferTo(4133),
         "circle_arc1_short", "circle_arc1_short"},
        {"integer circle", "circlei_arc1", project, "circlei_arc1_full", "circlei_arc1_full"},
        {"integer circle to 4133", "circlei_arc1", MotionGates::transferTo(4133),
         "circlei_arc1_short", "circlei_arc1_short"},
        {"plane 3", "plane3", project, "plane3_project", "plane3_project"},
        {"plane 3 to firmware 4135", "plane3", MotionGates::transferTo(4135),
         "plane3_transfer_short", "plane3_transfer_short"},
        {"plane 3 to firmware 4136", "plane3", MotionGates::transferTo(4136),
         "plane3_transfer_full", "plane3_transfer_full"},
        {"plane 3 to firmware 0x971", "plane3", MotionGates::transferTo(0x971),
         "plane3_nolength", "plane3_nolength"},
        {"plane filled", "plane_filled", project, "plane_filled_project",
         "plane_filled_project"},
        {"plane filled to 4135", "plane_filled", MotionGates::transferTo(4135),
         "plane_filled_short", "plane_filled_short"},
        {"cam without rows", "cam_default", project, "cam_default", "cam_default"},
        {"cam with three rows", "cam_rows", project, "cam_rows", "cam_rows"},
        {"cam to firmware 0x1101", "cam_rows", MotionGates::transferTo(0x1101), "cam_rows",
         "cam_rows"},
        {"cam to firmware 0x971", "cam_rows", MotionGates::transferTo(0x971),
         "cam_rows_nolength", "cam_rows_nolength"},
        {"return to origin", "zrnr_default", project, "zrnr_default", "zrnr_default"},
        {"return to origin filled", "zrnr_filled", project, "zrnr_filled", "zrnr_filled"},
        {"return to origin to 0x1105", "zrnr_filled", MotionGates::transferTo(0x1105),
         "zrnr_filled", "zrnr_filled"},
        {"return to origin to 0x971", "zrnr_filled", MotionGates::transferTo(0x971),
         "zrnr_filled_nolength", "zrnr_filled_nolength"},
        {"key points without rows", "keypf_empty", project, "keypf_empty", "keypf_empty"},
        {"key points with three rows", "keypf_rows", project, "keypf_rows", "keypf_rows"},
        {"key points at D speed", "keypf_dspeed", project, "keypf_dspeed", "keypf_dspeed"},
        {"key points to 0x971", "keypf_rows", MotionGates::transferTo(0x971),
         "keypf_rows_nolength", "keypf_rows_nolength"},
    };
    // A reference to the static list, valid for the whole run.
    return rows;
}

using TablePtr = std::unique_ptr<ZelPulseTableData>;

// Tables read back belong to the caller: a plane system joins planeSystemMap only when it is
// registered.
void release(ZelPulseTableData* table)
{
    // readTable hands back a raw pointer. Deleting a read plane table leaves no entry behind,
    // since truncatedAtEveryByte checks that planeSystemMap stays empty after reads.
    delete table;
}

} // namespace

// Each slot pairs a _data function with its test where rows are needed. Table pointers from
// readTable are freed with release, unique_ptr or TablePtr.
class TestMotionTableStreams : public QObject
{
    Q_OBJECT

private slots:
    // Run before and after every test function, because tests apply gates, set
    // g_readProjectVersion and register tables.
    void init() { resetMotionState(); }
    void cleanup() { resetMotionState(); }

    void recordBytes_data();
    void recordBytes();
    void readerMakesEveryClass_data();
    void readerMakesEveryClass();
    void typeWithoutClass();
    void olderProjectVersions();
    void operandsComeBackAsStored();
    void truncatedAtEveryByte_data();
    void truncatedAtEveryByte();
    void impossibleCounts_data();
    void impossibleCounts();
    void polylineCountBeyondCapacity();
    void segmentListsAcrossBlocks_data();
    void segmentListsAcrossBlocks();
    void recordsInSequence();
};

// One row per recordRows entry, named by its tag. The same rows feed truncatedAtEveryByte.
void TestMotionTableStreams::recordBytes_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<MotionGates>("gates");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("again");
    for (const RecordRow& r : recordRows())
        QTest::newRow(r.tag) << r.fixture << r.gates << r.expected << r.again;
}

void TestMotionTableStreams::recordBytes()
{
    QFETCH(QString, fixture);
    QFETCH(MotionGates, gates);
    QFETCH(QString, expected);
    QFETCH(QString, again);
    // Applied before building, so the write, the read and the second write all run under the row's
    // gates.
    gates.apply();
    TablePtr table(buildFixture(fixture));
    QVERIFY(table);
    // Compared as spaced hex so a mismatch shows which byte differs.
    const QByteArray bytes = writeTable(table.get());
    // A name with no vector gives an empty array. This check stops the comparison from passing
    // vacuously when the write is also empty.
    QVERIFY(!motionVector(expected).isEmpty());
    QCOMPARE(bytes.toHex(' '), motionVector(expected).toHex(' '));

    // Read back under the same gates: every byte taken, the stored id, the same class.
    QDataStream::Status status = QDataStream::Ok;
    bool atEnd = false;
    // status and atEnd are out-parameters. atEnd shows that the reader consumed the whole record
    // and nothing more.
    ZelPulseTableData* back = readTable(bytes, &status, &atEnd);
    QCOMPARE(status, QDataStream::Ok);
    QVERIFY(back);
    QVERIFY(atEnd);
    QCOMPARE(back->id, table->id);
    QCOMPARE(back->typeCode, table->typeCode);
    QCOMPARE(back->caption, table->caption);
    // A table read from bytes has no parent widget until something assigns one.
    QVERIFY(!back->parentWidget);
    const QByteArray rewritten = writeTable(back);
    // For most rows again equals expected; for poly_new and line_default it is the closed form.
    QCOMPARE(rewritten.toHex(' '), motionVector(again).toHex(' '));
    release(back);

    // Once written as read, the form is stable.
    ZelPulseTableData* third = readTable(rewritten, &status);
    QVERIFY(third);
    QCOMPARE(writeTable(third), rewritten);
    release(third);
}

void TestMotionTableStreams::readerMakesEveryClass_data()
{
    // Eleven type codes with the class the factory must make for each. Codes 226 and 227, among
    // others, have no class here.
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<QString>("className");
    const struct { int code; const char* name; } classes[] = {
        {221, "ZelPulseTableOfTBL"}, {222, "ZelPulseTableDataOfPolyLine"},
        {223, "ZelPulseTableDataOfPlaneSYS"}, {224, "ZelPulseTableDataOfLine"},
        {225, "ZelPulseTableDataOfCircle"}, {228, "ZelPulseTableDataOfCam"},
        {230, "ZelPulseTableDataOfPolyLineI"}, {231, "ZelPulseTableDataOfLineI"},
        {232, "ZelPulseTableDataOfCircleI"}, {241, "ZelPulseTableDataOfZRNR"},
        {243, "ZelPulseTableDataOfKeypf"}};
    for (const auto& c : classes)
        QTest::newRow(c.name) << c.code << c.name;
}

void TestMotionTableStreams::readerMakesEveryClass()
{
    QFETCH(int, typeCode);
    QFETCH(QString, className);
    // The factory makes an unparented table whose typeCode matches the requested code. The test
    // then gives it an id so the read can be checked.
    TablePtr made(createPulseTable(qint16(typeCode)));
    QVERIFY(made);
    QCOMPARE(int(made->typeCode), typeCode);
    QVERIFY(!made->parentWidget);
    made->id = 987654;
    const QByteArray bytes = writeTable(made.get());

    ZelPulseTableData* back = readTable(bytes);
    QVERIFY(back);
    QCOMPARE(int(back->typeCode), typeCode);
    QCOMPARE(back->id, 987654);
    // typeid names on the Itanium C++ ABI carry the name's length in front, for example
    // 18ZelPulseTableOfTBL. The regular expression strips those digits to get the bare class name.
    const auto typeName = [](const ZelPulseTableData* t) {
        QString n = QString::fromLatin1(typeid(*t).name());
        return n.remove(QRegularExpression("^[0-9]+"));
    };
    QCOMPARE(typeName(back), className);
    QCOMPARE(typeName(made.get()), className);
    release(back);
}

void TestMotionTableStreams::typeWithoutClass()
{
    // Every code without a class makes nothing; the record is stepped over by its length, so
    // the record after it reads.
    const QByteArray next = motionVector("zrnr_default");
    // Walks codes 200 to 260 and skips every code for which the factory makes a table. Only codes
    // without a class are tested.
    for (int code = 200; code <= 260; ++code) {
        if (TablePtr(createPulseTable(qint16(code))))
            continue;
        QByteArray bytes;
        QDataStream w(&bytes, QIODevice::WriteOnly);
        prepareStream(w);
        // The written record is 4 + 2 + 4 + 1 + 2 = 13 bytes, so a length field of 13 covers the
        // length field itself. The reader must land exactly at position 13, where the zrnr_default
        // record begins.
        w << qint32(13) << qint16(code) << qint32(1) << quint8(2) << quint16(3);
        bytes += next;
        QDataStream s(bytes);
        prepareStream(s);
        ZelPulseTableData* table = nullptr;
        readPulseTable(s, table);
        QVERIFY2(!table, qPrintable(QString::number(code)));
        QCOMPARE(s.status(), QDataStream::Ok);
        QCOMPARE(s.device()->pos(), qint64(13));
        // The following record (id 4001) must read whole and end the stream, proving the skip left
        // the stream aligned.
        readPulseTable(s, table);
        QVERIFY(table);
        QCOMPARE(table->id, 4001);
        QVERIFY(s.atEnd());
        delete table;
    }

    // A length shorter than the length and the type code, or beyond the bytes left.
    for (const qint32 length : {5, 6 + 10}) {
        QByteArray bytes;
        QDataStream w(&bytes, QIODevice::WriteOnly);
        prepareStream(w);
        w << length << qint16(226) << qint32(0);
        QDataStream::Status status = QDataStream::Ok;
        ZelPulseTableData* table = readTable(bytes, &status);
        QVERIFY(!table);
        QCOMPARE(status, QDataStream::ReadCorruptData);
    }

    // Without a length (a project of version 9) the record cannot be delimited: the reader
    // stops after the type code with the stream marked corrupt.
    MotionGates::project(9).apply();
    QByteArray bytes;
    QDataStream w(&bytes, QIODevice::WriteOnly);
    prepareStream(w);
    w << qint16(226) << qint32(1) << qint32(2);
    QDataStream s(bytes);
    prepareStream(s);
    ZelPulseTableData* table = nullptr;
    readPulseTable(s, table);
    QVERIFY(!table);
    QCOMPARE(s.status(), QDataStream::ReadCorruptData);
    QCOMPARE(s.device()->pos(), qint64(2));
}

void TestMotionTableStreams::olderProjectVersions()
{
    // Version 9 holds records without a length; version 10 with one.
    MotionGates::project(9).apply();
    TablePtr tbl(readTable(motionVector("tbl_default_nolength")));
    QVERIFY(tbl);
    QCOMPARE(tbl->id, 0x11223344);
    MotionGates::project(10).apply();
    tbl.reset(readTable(motionVector("tbl_default")));
    QVERIFY(tbl);
    QCOMPARE(tbl->id, 0x11223344);

    // Version 17 reads segment coordinates without kinds: they come back as K constants with
    // the stored numbers; version 18 reads them with their kinds.
    MotionGates::project(17).apply();
    bool atEnd = false;
    QDataStream::Status status;
    std::unique_ptr<ZelPulseTableDataOfPolyLine> poly(
        static_cast<ZelPulseTableDataOfPolyLine*>(
            readTable(motionVector("poly_mixed_short"), &status, &atEnd)));
    QVERIFY(poly && atEnd);
    QCOMPARE(poly->segments().size(), 2);
    QCOMPARE(poly->segments()[0].endY.eRegType, REG_K);
    QCOMPARE(poly->segments()[0].endY.nAddr, 200);
    QCOMPARE(poly->segments()[0].deTime.eRegType, REG_D); // speed and times keep their kinds
    QCOMPARE(poly->startAddr.eRegType, REG_D);
    // With version 18 the full vector restores the D kinds of endY and of the arc's middle point,
    // with middle-point number 300.
    MotionGates::project(18).apply();
    poly.reset(static_cast<ZelPulseTableDataOfPolyLine*>(
        readTable(motionVector("poly_mixed_full"), &status, &atEnd)));
    QVERIFY(poly && atEnd);
    QCOMPARE(poly->segments()[0].endY.eRegType, REG_D);
    QCOMPARE(poly->segments()[1].midY.eRegType, REG_D);
    QCOMPARE(poly->segments()[1].midY.nAddr, 300);

    // Version 18 reads plane systems in the short layout (display block D0, off); 19 in full.
    MotionGates::project(18).apply();
    std::unique_ptr<ZelPulseTableDataOfPlaneSYS> shortPlane(static_cast<ZelPulseTableDataOfPlaneSYS*>(
        readTable(motionVector("plane_filled_short"), &status, &atEnd)));
    QVERIFY(shortPlane && atEnd);
    QCOMPARE(int(shortPlane->isHMIShow), 0);
    QCOMPARE(shortPlane->showAddr.eRegType, REG_D);
    QCOMPARE(shortPlane->showAddr.nAddr, 0);
    QCOMPARE(shortPlane->xAxis()->limitPositive.eRegType, REG_K); // kinds stay those of a new table
    QCOMPARE(shortPlane->xAxis()->limitPositive.nAddr, 20);
    MotionGates::project(19).apply();
    auto* plane = static_cast<ZelPulseTableDataOfPlaneSYS*>(
        readTable(motionVector("plane_filled_project"), &status, &atEnd));
    QVERIFY(plane && atEnd);
    QCOMPARE(int(plane->isHMIShow), 1);
    QCOMPARE(plane->showAddr.eRegType, REG_D);
    QCOMPARE(plane->showAddr.nAddr, 8000);
    QCOMPARE(plane->xAxis()->limitPositive.eRegType, REG_D);
    // Read, the table holds no plane; registered, it takes its plane.
    QVERIFY(!planeSystemMap.contains(2));
    registerPulseTable(plane);
    QCOMPARE(planeSystemMap.value(2), plane);
    QCOMPARE(pulseTableIdMap.value(plane->id), plane);
}

void TestMotionTableStreams::operandsComeBackAsStored()
{
    // Only kinds and numbers travel; kinds above 32767 come back unsigned; the other operand
    // fields are those of the reading table.
    std::unique_ptr<ZelPulseTableOfTBL> tbl(
        static_cast<ZelPulseTableOfTBL*>(readTable(motionVector("tbl_filled"))));
    QVERIFY(tbl);
    // startRegister was written as reg(REG_D, 100); its kind is read back as 40000, the number as
    // 100. The width 2 is not in the record and comes from the reading table.
    QCOMPARE(qint32(tbl->startRegister.eRegType), 40000);
    QCOMPARE(tbl->startRegister.nAddr, 100);
    QCOMPARE(tbl->startRegister.nWidth, 2u);
    QCOMPARE(tbl->pulseOutput.nWidth, 2u);
    QCOMPARE(tbl->direction.eRegType, REG_M);
    QCOMPARE(tbl->mode, qint16(1));
    QCOMPARE(tbl->segments().size(), 2);
    QCOMPARE(tbl->segments()[0].condition.eRegType, REG_D);
    // The segment condition D20 reads with width 1, unlike the table-level operands that read with
    // width 2.
    QCOMPARE(tbl->segments()[0].condition.nWidth, 1u);
    QCOMPARE(tbl->segments()[0].jump, qint16(2));
    QCOMPARE(tbl->segments()[1].pulseCount, 70000);

    // Float segments read with float flags on the coordinates and the speed, integer ones without.
    std::unique_ptr<ZelPulseTableDataOfPolyLine> poly(
        static_cast<ZelPulseTableDataOfPolyLine*>(readTable(motionVector("poly_arc0_full"))));
    QVERIFY(poly);
    const stPolylineSegment arc = poly->segments().value(0);
    // midX is never set by arcByRadius, yet it reads back float like the coordinates and speed.
    // acTime and deTime read without the flag.
    QVERIFY(arc.endX.bFloat && arc.arcRadius.bFloat && arc.speed.bFloat && arc.midX.bFloat);
    QVERIFY(!arc.acTime.bFloat && !arc.deTime.bFloat);
    QCOMPARE(arc.clockwise, quint8(1));
    QCOMPARE(arc.majorArc, quint8(1));
    // The table stores its one arc plus an end marker, so storedSegments has two entries and the
    // last is the marker.
    QCOMPARE(poly->storedSegments().size(), 2);
    QVERIFY(poly->storedSegments().last().isEndMarker());
    std::unique_ptr<ZelPulseTableDataOfPolyLineI> polyI(
        static_cast<ZelPulseTableDataOfPolyLineI*>(readTable(motionVector("polyi_line_full"))));
    QVERIFY(polyI);
    QVERIFY(!polyI->segments().value(0).endX.bFloat);
    // The fixture never sets unit, yet the integer class reads it as 1.
    QCOMPARE(polyI->unit, quint8(1));
    QCOMPARE(polyI->segments().value(0).endY.nAddr, -2000);

    // A float class drops a stored unit of 1; an integer class keeps it. Neither stores
    // mapMode or startAddr.
    QByteArray lineBytes = motionVector("line_f_full");
    // Byte 11 is set to 1 in the line vector. The float line class still reads unit 0, and mapMode
    // and startAddr keep the reading table's values, D with width 4.
    lineBytes[11] = 1;
    std::unique_ptr<InterpolationTableData> lineTable(
        static_cast<InterpolationTableData*>(readTable(lineBytes)));
    QVERIFY(lineTable);
    QCOMPARE(lineTable->unit, quint8(0));
    QCOMPARE(lineTable->plane, quint8(2));
    QCOMPARE(lineTable->mapMode, quint8(0));
    QCOMPARE(lineTable->startAddr.eRegType, REG_D);
    QCOMPARE(lineTable->startAddr.nWidth, 4u);
    QByteArray polyBytes = motionVector("poly_mixed_full");
    // The same byte forced to 1 in the float polyline is dropped too. planeNo 3 and startAddr D100
    // with width 4 still come from the record.
    polyBytes[11] = 1;
    poly.reset(static_cast<ZelPulseTableDataOfPolyLine*>(readTable(polyBytes)));
    QVERIFY(poly);
    QCOMPARE(poly->unit, quint8(0));
    QCOMPARE(poly->startAddr.nAddr, 100);
    QCOMPARE(poly->startAddr.nWidth, 4u);
    QCOMPARE(poly->planeNo, quint8(3));

    std::unique_ptr<ZelPulseTableDataOfCam> cam(
        static_cast<ZelPulseTableDataOfCam*>(readTable(motionVector("cam_rows"))));
    QVERIFY(cam);
    QCOMPARE(cam->counter, 240);
    QCOMPARE(cam->amount, 100);
    QCOMPARE(cam->maxAim.eRegType, REG_D);
    QCOMPARE(cam->mapAddr.nAddr, 600);
    QCOMPARE(cam->rows().size(), 3);
    QCOMPARE(cam->rows()[2].aim, -3);
    QCOMPARE(cam->rows()[1].operation, quint8(1));

    std::unique_ptr<ZelPulseTableDataOfZRNR> zrnr(
        static_cast<ZelPulseTableDataOfZRNR*>(readTable(motionVector("zrnr_filled"))));
    QVERIFY(zrnr);
    QCOMPARE(zrnr->signalBlock.originSignal.eRegType, REG_M);
    QCOMPARE(zrnr->signalBlock.originSignal.nAddr, 100);
    QCOMPARE(qint32(zrnr->signalBlock.loseSignal.eRegType), 40000);
    QCOMPARE(zrnr->signalBlock.polar[3], quint8(1));
    QCOMPARE(zrnr->signalBlock.regressionDirection, quint8(1));
    QCOMPARE(zrnr->runSpeed.eRegType, REG_K); // never stored

    std::unique_ptr<ZelPulseTableDataOfKeypf> keypf(
        static_cast<ZelPulseTableDataOfKeypf*>(readTable(motionVector("keypf_rows"))));
    QVERIFY(keypf);
    // The fk(1.5f) speed keeps bFloat, and nAddr holds the float's stored bits rather than a
    // converted integer.
    QCOMPARE(keypf->speed.nAddr, 0x3FC00000);
    QVERIFY(keypf->speed.bFloat);
    QCOMPARE(keypf->rows().size(), 3);
    QCOMPARE(keypf->rows()[1].x, 20.5f);
    QCOMPARE(keypf->rows()[1].y, -4.25f);
    QCOMPARE(keypf->rows()[1].jumpTo, quint16(3));
    QCOMPARE(keypf->rows()[2].endFlag.nAddr, 100);
    QCOMPARE(keypf->rows()[2].endFlag.nWidth, 1u);
    keypf.reset(static_cast<ZelPulseTableDataOfKeypf*>(readTable(motionVector("keypf_dspeed"))));
    QVERIFY(keypf);
    // The D-register speed of keypf_dspeed comes back with its kind and number 100.
    QCOMPARE(qint32(keypf->speed.eRegType), 40000);
    QCOMPARE(keypf->speed.nAddr, 100);
}

void TestMotionTableStreams::truncatedAtEveryByte_data()
{
    // Reuses the recordBytes rows; the test below fetches only the gates and the expected vector.
    recordBytes_data();
}

void TestMotionTableStreams::truncatedAtEveryByte()
{
    QFETCH(MotionGates, gates);
    QFETCH(QString, expected);
    gates.apply();
    const QByteArray bytes = motionVector(expected);
    // Every proper prefix, from 0 bytes to one short of the whole record, must give no table and a
    // non-Ok status.
    for (int n = 0; n < bytes.size(); ++n) {
        QDataStream::Status status = QDataStream::Ok;
        ZelPulseTableData* table = readTable(bytes.left(n), &status);
        QVERIFY2(!table, qPrintable(QString("%1 bytes").arg(n)));
        QVERIFY(status != QDataStream::Ok);
    }
    // No failed read may leave a plane table in planeSystemMap.
    QVERIFY(planeSystemMap.isEmpty());
}

void TestMotionTableStreams::impossibleCounts_data()
{
    QTest::addColumn<QString>("vector");
    QTest::addColumn<int>("offset"); // of the count
    QTest::addColumn<qint32>("count");
    QTest::addColumn<bool>("readable"); // the record reads, with no rows
    // Byte offsets of the list count inside each vector. Each vector gets three rows: 0x7FFFFFFF,
    // 1000 (more rows than the bytes hold), and -1.
    const struct { const char* vector; int offset; } counts[] = {
        {"tbl_filled", 30}, {"poly_mixed_full", 19}, {"polyi_line_full", 19},
        {"line_f_full", 12}, {"circlei_arc1_full", 12}, {"cam_rows", 31}, {"keypf_rows", 29}};
    for (const auto& c : counts) {
        const QString v = QString::fromLatin1(c.vector);
        QTest::addRow("%s huge", c.vector) << v << c.offset << qint32(0x7FFFFFFF) << false;
        QTest::addRow("%s one too many", c.vector) << v << c.offset << qint32(1000) << false;
        // Negative counts: an empty list where the table says so, damaged for the TBL table.
        QTest::addRow("%s negative", c.vector)
            << v << c.offset << qint32(-1) << (v != "tbl_filled");
    }
}

void TestMotionTableStreams::impossibleCounts()
{
    QFETCH(QString, vector);
    QFETCH(int, offset);
    QFETCH(qint32, count);
    QFETCH(bool, readable);
    QByteArray bytes = motionVector(vector);
    // A ReadWrite stream over the copy lets the test overwrite the four count bytes in place.
    // prepareStream gives the byte order used to read the vectors.
    QDataStream w(&bytes, QIODevice::ReadWrite);
    prepareStream(w);
    w.device()->seek(offset);
    w << count;
    QDataStream::Status status = QDataStream::Ok;
    TablePtr table(readTable(bytes, &status));
    if (!readable) {
        QVERIFY(!table);
        QCOMPARE(status, QDataStream::ReadCorruptData);
        return;
    }
    QVERIFY(table);
    QCOMPARE(status, QDataStream::Ok);
    // A readable record with a negative count must come back with no segments or rows.
    // Interpolation tables still keep one stored entry.
    if (auto* poly = dynamic_cast<ZelPulseTableDataOfPolyLine*>(table.get()))
        QVERIFY(poly->segments().isEmpty());
    if (auto* inter = dynamic_cast<InterpolationTableData*>(table.get()))
        QVERIFY(inter->segments().isEmpty() && inter->storedSegments().size() == 1);
    if (auto* cam = dynamic_cast<ZelPulseTableDataOfCam*>(table.get()))
        QVERIFY(cam->rows().isEmpty());
    if (auto* keypf = dynamic_cast<ZelPulseTableDataOfKeypf*>(table.get()))
        QVERIFY(keypf->rows().isEmpty());
}

void TestMotionTableStreams::polylineCountBeyondCapacity()
{
    // End markers are one byte each: a count above a full table and its end marker is damage
    // even when the bytes are there.
    ZelPulseTableDataOfPolyLine table(nullptr);
    // kMaxPolylineSegments end markers plus one more form the largest list the table writes. It
    // reads back as kMaxStoredSegments stored entries.
    QVector<stPolylineSegment> list(kMaxPolylineSegments, stPolylineSegment::endMarker());
    list.append(stPolylineSegment::endMarker());
    table.setSegments(list);
    QByteArray bytes = writeTable(&table);
    QDataStream::Status status;
    TablePtr full(readTable(bytes, &status));
    QVERIFY(full);
    QCOMPARE(static_cast<ZelPulseTableDataOfPolyLine*>(full.get())->storedSegments().size(),
             kMaxStoredSegments);
    QDataStream w(&bytes, QIODevice::ReadWrite);
    prepareStream(w);
    // Offset 19 is the polyline count offset also used in impossibleCounts. The count is raised by
    // one and an 0xff byte appended, so the bytes exist, yet the count alone makes the record
    // corrupt.
    w.device()->seek(19);
    w << qint32(kMaxStoredSegments + 1);
    bytes.append('\xff');
    TablePtr beyond(readTable(bytes, &status));
    QVERIFY(!beyond);
    QCOMPARE(status, QDataStream::ReadCorruptData);
}

// A list longer than the blocks the list reader takes from the device, in both forms and
// byte orders, whole and cut inside a record: the list is the one that reading record after
// record through the stream gives, and so is the stream's state.
void TestMotionTableStreams::segmentListsAcrossBlocks_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<int>("cut"); // bytes taken off the end
    // 2 versions × 2 byte orders × 4 cuts give 16 rows. A cut of 0 is the only whole case.
    for (const int version : {17, 18}) {
        for (const bool big : {false, true}) {
            for (const int cut : {0, 1, 5, 17}) {
                QTest::addRow("version %d%s cut %d", version, big ? " big-endian" : "", cut)
                    << version << big << cut;
            }
        }
    }
}

void TestMotionTableStreams::segmentListsAcrossBlocks()
{
    QFETCH(int, version);
    QFETCH(bool, bigEndian);
    QFETCH(int, cut);
    // segmentFullFormOnRead follows the version set here. olderProjectVersions shows that version
    // 17 reads the short form and version 18 the full form.
    g_readProjectVersion = version;
    const bool fullForm = segmentFullFormOnRead();
    QVector<stPolylineSegment> list;
    // 6000 segments whose fields cycle with i, so neighbouring records differ. Even i are float,
    // kinds alternate between D and K, and speed runs down from 0x7FFFFFFF. Index 4000 is an end
    // marker placed inside the list.
    for (int i = 0; i < 6000; ++i) {
        stPolylineSegment s(i % 2 == 0);
        s.segmentKind = i % 3 == 0 ? stPolylineSegment::Line : stPolylineSegment::Arc;
        s.arcType = quint8(i % 3 == 2);
        s.pointType = quint8(i % 2);
        s.clockwise = quint8(i % 5 == 0);
        s.majorArc = quint8(i % 7 == 0);
        s.endX = reg(i % 4 == 0 ? REG_D : REG_K, i * 7);
        s.endY = reg(REG_K, -i);
        s.arcRadius = reg(REG_D, i / 2);
        s.midX = reg(REG_K, 1000000 + i);
        s.midY = reg(REG_D, i % 8000);
        s.speed = reg(REG_K, 0x7FFFFFFF - i);
        s.acTime = reg(REG_D, 100);
        s.deTime = reg(REG_K, i % 300);
        list.append(i == 4000 ? stPolylineSegment::endMarker() : s);
    }
    const QDataStream::ByteOrder order =
        bigEndian ? QDataStream::BigEndian : QDataStream::LittleEndian;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(order);
        for (const stPolylineSegment& segment : list)
            writeSegment(out, segment, fullForm);
    }
    // More than three 64 KiB blocks, so the list reader must cross block boundaries several times.
    QVERIFY(bytes.size() > 3 * 64 * 1024);
    bytes.chop(cut);

    QDataStream expectedStream(bytes);
    expectedStream.setByteOrder(order);
    QVector<stPolylineSegment> expected;
    // The reference reads one segment at a time until the status turns bad. The segment that
    // failed is still appended, so expected includes the partly read one.
    for (int i = 0; i < list.size() && expectedStream.status() == QDataStream::Ok; ++i) {
        stPolylineSegment segment(false);
        readSegment(expectedStream, segment, fullForm);
        expected.append(segment);
    }

    QDataStream in(bytes);
    in.setByteOrder(order);
    QVector<stPolylineSegment> read;
    // True only when nothing was cut. Whatever the cut, the status, position and segments must
    // match the one-at-a-time reference.
    QCOMPARE(readSegmentList(in, qint32(list.size()), false, read), cut == 0);
    QCOMPARE(in.status(), expectedStream.status());
    QCOMPARE(in.device()->pos(), expectedStream.device()->pos());
    QCOMPARE(read.size(), expected.size());
    for (int i = 0; i < read.size(); ++i) {
        const stPolylineSegment& a = read.at(i);
        const stPolylineSegment& b = expected.at(i);
        QCOMPARE(a.segmentKind, b.segmentKind);
        QCOMPARE(a.pointType, b.pointType);
        QCOMPARE(a.arcType, b.arcType);
        QCOMPARE(a.clockwise, b.clockwise);
        QCOMPARE(a.majorArc, b.majorArc);
        // The eight operand fields are compared by kind, number and float flag.
        const auto ops = [](const stPolylineSegment& s) {
            return QVector<stGraphIOElemVar>{s.endX, s.endY, s.arcRadius, s.midX,
                                             s.midY, s.speed, s.acTime, s.deTime};
        };
        const QVector<stGraphIOElemVar> x = ops(a), y = ops(b);
        for (int k = 0; k < x.size(); ++k) {
            QCOMPARE(x[k].eRegType, y[k].eRegType);
            QCOMPARE(x[k].nAddr, y[k].nAddr);
            QCOMPARE(x[k].bFloat, y[k].bFloat);
        }
    }
}

void TestMotionTableStreams::recordsInSequence()
{
    // A count and every kind in a row, as the project and the download part hold them: each
    // record ends where the next begins, whatever its length field says (88 for a plane).
    QStringList names = {"tbl_filled", "poly_mixed_full", "plane3_project", "line_f_full",
                         "circle_arc1_full", "cam_rows", "polyi_line_full", "line_i_full",
                         "circlei_arc1_full", "zrnr_filled", "keypf_rows"};
    QByteArray bytes;
    // Plain concatenation of eleven records, one of each kind, with no count in front.
    for (const QString& n : names)
        bytes += motionVector(n);
    QDataStream s(bytes);
    prepareStream(s);
    QByteArray again;
    for (int i = 0; i < names.size(); ++i) {
        ZelPulseTableData* table = nullptr;
        // Each read must stop exactly where the next record starts, including the plane record,
        // whose length field says 88.
        readPulseTable(s, table);
        QVERIFY2(table, qPrintable(names[i]));
        again += writeTable(table);
        release(table);
    }
    QCOMPARE(s.status(), QDataStream::Ok);
    QVERIFY(s.atEnd());
    // Writing each table again must give the concatenated bytes back unchanged.
    QCOMPARE(again, bytes);
}

// QTEST_MAIN supplies main. The moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(TestMotionTableStreams)
#include "tst_motiontablestreams.moc"
