/*
 * Builds one motion set in global registries. Each table kind is constructed, filled with values
 * of its own and entered in pulseTableIdMap by its id; plane systems also go into planeSystemMap.
 * Each table is paired with an instruction text that names it by that id in its last K operand.
 * Two CAD graphics replace importedGraphics, and motionNetworks turns the instruction texts into
 * rungs, each on its own X input. The texts carry the ids of the tables just made, so
 * makeMotionTables runs before its result is handed to motionNetworks.
 */
#include "support/MotionFixture.h"

#include <cstring>

#include "motion/CADGraphPlaneSYS.h"
#include "motion/CamTable.h"
#include "motion/ImportedGraphics.h"
#include "motion/KeypfTable.h"
#include "motion/LineCircleTables.h"
#include "motion/PlaneSystemTable.h"
#include "motion/PolylineSegment.h"
#include "motion/PolylineTable.h"
#include "motion/TblTable.h"
#include "motion/ZrnrTable.h"

namespace ladder_test {

stGraphIOElemVar reg(ePLCRegType kind, qint32 number, quint32 width)
{
    return operandOf(kind, number, width);
}

// A K constant holding single-precision bits, with the float flag.
stGraphIOElemVar fk(float value)
{
    stGraphIOElemVar op = operandOf(REG_K, 0);
    // Copies the float's bit pattern into nAddr rather than converting the value, so fk(1.5f)
    // holds the bits of 1.5f and not a rounded integer; memcpy avoids reading the float through
    // another type.
    std::memcpy(&op.nAddr, &value, sizeof value);
    op.bFloat = true;
    return op;
}

namespace {

// One segment whose operands match floatValues: speed is K 50.0 as float bits or K 500, while the
// acceleration and deceleration times stay integer operands. An arc also gets a mid point whose Y
// is always D300.
stPolylineSegment segment(const stGraphIOElemVar &endX, const stGraphIOElemVar &endY, bool floatValues,
                          bool arc = false)
{
    stPolylineSegment s(floatValues);
    s.segmentKind = arc ? stPolylineSegment::Arc : stPolylineSegment::Line;
    s.endX = endX;
    s.endY = endY;
    s.pointType = 1;
    s.speed = floatValues ? fk(50.0f) : reg(REG_K, 500);
    s.acTime = reg(REG_K, 100);
    s.deTime = reg(REG_D, 7);
    if (arc) {
        s.arcType = 1;
        s.midX = floatValues ? fk(2.5f) : reg(REG_K, 25);
        s.midY = reg(REG_D, 300);
    }
    return s;
}

ZelPulseTableDataOfPlaneSYS *planeSystem(quint8 plane)
{
    auto *t = new ZelPulseTableDataOfPlaneSYS(plane, nullptr);
    // Plane 3 gets unit 1 and every other plane unit 0, and setFloatFlags below receives unit ==
    // 0: true for plane 1 and false for plane 3.
    t->unit = plane == 3 ? 1 : 0;
    t->isUse = 1;
    t->dealType = 1;
    t->reserved = -2;
    t->isHMIShow = 1;
    t->showAddr = reg(REG_D, 8000);
    stPlaneAxis x;
    // Pulse outputs follow the plane number: plane 1 drives Y0 and Y1, and plane 3 drives Y4 and
    // Y5.
    x.pulseOut = reg(REG_Y, 2 * plane - 2);
    x.dirOut = reg(REG_D, 10);
    x.equivalent = fk(0.01f);
    x.limitPositive = reg(REG_D, 20);
    x.limitReverse = reg(REG_K, -500);
    x.gap = reg(REG_K, 3);
    stPlaneAxis y;
    y.pulseOut = reg(REG_Y, 2 * plane - 1);
    y.dirOut = reg(REG_Y, 4);
    y.equivalent = reg(REG_D, 30);
    y.limitPositive = reg(REG_K, 1000);
    y.limitReverse = reg(REG_K, -1000);
    y.gap = reg(REG_D, 31);
    x.setFloatFlags(t->unit == 0);
    y.setFloatFlags(t->unit == 0);
    t->setXAxis(x);
    t->setYAxis(y);
    // Entered in both maps, by id and by plane number; the table is created without a parent.
    pulseTableIdMap.insert(t->id, t);
    planeSystemMap.insert(plane, t);
    return t;
}

// Enters the table in pulseTableIdMap by its id and hands the same pointer back, so construction
// and registration fit in one expression.
template <typename T> T *registered(T *table)
{
    pulseTableIdMap.insert(table->id, table);
    return table;
}

} // namespace

// Every table kind with contents of its own; the instruction text of each, by table type.
QMap<int, QString> makeMotionTables()
{
    // Keyed by table type, so each type has one instruction text; the TBL table registered last
    // gets no entry.
    QMap<int, QString> instructions;
    planeSystem(1);
    planeSystem(3);

    auto *tbl = registered(new ZelPulseTableOfTBL(nullptr));
    tbl->startRegister = reg(REG_D, 100);
    tbl->pulseOutput = reg(REG_Y, 1);
    tbl->direction = reg(REG_M, 10);
    tbl->mode = 1;
    stTblSegment a;
    a.frequency = 1000;
    a.pulseCount = -5;
    a.waitKind = 1;
    a.condition = reg(REG_D, 20);
    a.jump = 2;
    a.endFlag = reg(REG_M, 3);
    // The second segment copies the first and changes frequency, wait kind, condition and jump, so
    // it keeps a's pulse count and end flag.
    stTblSegment b = a;
    b.frequency = 70000;
    b.waitKind = 2;
    b.condition = reg(REG_K, 0);
    b.jump = 1;
    tbl->setSegments({a, b});
    instructions.insert(PULSE_TABLE_TBL, QStringLiteral("TBL:D0,Y000,M0,K%1").arg(tbl->id));

    auto *poly = registered(new ZelPulseTableDataOfPolyLine(nullptr));
    poly->planeNo = 3;
    poly->startAddr = reg(REG_D, 100, 4);
    poly->onlyUseAddr = 1;
    poly->setSegments({segment(fk(10.5f), reg(REG_D, 200), true), segment(fk(1.0f), fk(-2.5f), true, true)});
    instructions.insert(PULSE_TABLE_POLYLINE, QStringLiteral("POLYLINEF:K3,D2,K0,K%1").arg(poly->id));

    auto *polyI = registered(new ZelPulseTableDataOfPolyLineI(nullptr));
    polyI->setSegments({segment(reg(REG_K, 1000), reg(REG_K, -2000), false)});
    instructions.insert(PULSE_TABLE_POLYLINE_I, QStringLiteral("POLYLINEI:K1,D4,K0,K%1").arg(polyI->id));

    auto *line = registered(new ZelPulseTableDataOfLine(nullptr));
    line->plane = 3;
    line->setSegments({segment(fk(12.5f), fk(-3.0f), true)});
    instructions.insert(PULSE_TABLE_LINE, QStringLiteral("LINEF:K3,D6,K0,K%1").arg(line->id));

    auto *lineI = registered(new ZelPulseTableDataOfLineI(nullptr));
    lineI->setSegments({segment(reg(REG_K, 100), reg(REG_K, 200), false)});
    instructions.insert(PULSE_TABLE_LINE_I, QStringLiteral("LINEI:K1,D8,K0,K%1").arg(lineI->id));

    auto *circle = registered(new ZelPulseTableDataOfCircle(nullptr));
    circle->setSegments({segment(fk(0.0f), fk(20.0f), true, true)});
    instructions.insert(PULSE_TABLE_CIRCLE, QStringLiteral("ARCF:K1,D10,K0,K%1").arg(circle->id));

    auto *circleI = registered(new ZelPulseTableDataOfCircleI(nullptr));
    circleI->plane = 3;
    circleI->setSegments({segment(reg(REG_K, 0), reg(REG_K, 2000), false, true)});
    instructions.insert(PULSE_TABLE_CIRCLE_I, QStringLiteral("ARCI:K3,D12,K0,K%1").arg(circleI->id));

    auto *cam = registered(new ZelPulseTableDataOfCam(nullptr));
    cam->counter = 240;
    cam->amount = 100;
    cam->maxAim = reg(REG_D, 50);
    cam->mapMode = 1;
    cam->mapAddr = reg(REG_D, 600);
    QVector<stCamRow> camRows(2);
    camRows[0].aim = 1;
    camRows[1].aim = 500;
    camRows[1].addr = reg(REG_M, 10);
    camRows[1].operation = 1;
    cam->setRows(camRows);
    instructions.insert(PULSE_TABLE_CAM, QStringLiteral("CAM:D30,K0,K%1").arg(cam->id));

    auto *zrnr = registered(new ZelPulseTableDataOfZRNR(nullptr));
    zrnr->signalBlock.originSignal = reg(REG_M, 100);
    zrnr->signalBlock.justSignal = reg(REG_X, 5);
    zrnr->signalBlock.ZSignal = reg(REG_X, 7);
    zrnr->signalBlock.regressionDirection = 1;
    instructions.insert(PULSE_TABLE_ZRNR, QStringLiteral("ZRNR:D20,D22,Y000,Y012,K%1").arg(zrnr->id));

    auto *keypf = registered(new ZelPulseTableDataOfKeypf(nullptr));
    keypf->plane = 3;
    keypf->speed = fk(1.5f);
    keypf->accTime = reg(REG_K, 100);
    keypf->decTime = reg(REG_D, 5);
    // Three points: the first sets only x, and the last waits on K0 and carries the end flag M100.
    QVector<stKeypfRow> points(3);
    points[0].x = 10.0f;
    points[1].x = 20.5f;
    points[1].y = -4.25f;
    points[1].waitKind = 1;
    points[1].waitOperand = reg(REG_D, 7);
    points[1].jumpTo = 3;
    points[2].y = 100.0f;
    points[2].waitKind = 2;
    points[2].waitOperand = reg(REG_K, 0);
    points[2].endFlag = reg(REG_M, 100);
    keypf->setRows(points);
    instructions.insert(PULSE_TABLE_KEYPF, QStringLiteral("KEYPF:K3,K3,K%1").arg(keypf->id));

    // No instruction names this one: the compile drops it.
    registered(new ZelPulseTableOfTBL(nullptr));
    return instructions;
}

void makeImportedGraphics()
{
    // Builds two graphics and assigns them as the whole of importedGraphics, replacing any list
    // there before; the frame mixes lines and an arc, and the hole is one circle.
    auto *frame = new CADGraphPlaneSYS;
    frame->reader.graphicNameFromPath("frame.dxf");
    frame->reader.addLine({0, 0, 10, 0});
    frame->reader.addArc({10, 5, 5, -1.5707963, 1.5707963});
    frame->reader.addLine({10, 10, 0, 10});
    frame->plane = 1;
    frame->speed = reg(REG_D, 100);
    frame->acceleration = reg(REG_K, 50);
    frame->deceleration = reg(REG_D, 102);
    auto *hole = new CADGraphPlaneSYS;
    hole->reader.graphicNameFromPath("hole.dxf");
    hole->reader.addCircle({5, 5, 2.5});
    hole->plane = 3;
    hole->speed = reg(REG_K, 20);
    hole->acceleration = reg(REG_K, 10);
    hole->deceleration = reg(REG_K, 10);
    importedGraphics = {frame, hole};
}

// The networks: one instruction per rung, the two graphics drawn by BLOCK.
QStringList motionNetworks(const QMap<int, QString> &instructions, const QList<int> &types)
{
    QStringList rungs;
    int input = 0;
    // Each rung takes the next X input, written as three octal digits (rung 8 reads X010), then
    // eight wire cells and the output token.
    const auto rung = [&rungs, &input](const QString &output) {
        rungs << QStringLiteral("LD:X%1 - - - - - - - - %2").arg(input++, 3, 8, QLatin1Char('0')).arg(output);
    };
    for (int type : types)
        rung(instructions.value(type));
    // The two BLOCK rungs come after the table rungs and continue the input count: with three
    // types they use X003 and X004.
    rung(QStringLiteral("BLOCK:K0,M0"));
    rung(QStringLiteral("BLOCK:K1,M1"));
    return rungs;
}

} // namespace ladder_test
