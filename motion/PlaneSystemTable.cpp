/*
 * Keeps the plane-system tables. Each axis streams its two outputs and four numeric settings, each
 * table writes a record head and its fields, and planeSystemMap owns the tables by plane number. A
 * new table picks a plane and a plane-offset id but joins no map; adoptPlaneSystem enters a table
 * and deletes whichever one it displaces, and clearPlaneSystems ends them all. Each save and load
 * asks planeFullLayoutOnWrite or planeFullLayoutOnRead whether the numeric settings keep their
 * kinds and whether the HMI fields follow.
 */
#include "motion/PlaneSystemTable.h"

#include "common/CompactOperand.h"
#include "link/LinkGlobals.h"
#include "motion/PulseTableForms.h"

#include <QDataStream>
#include <utility>

QMap<int, ZelPulseTableDataOfPlaneSYS*> planeSystemMap;

// ---- axis -----------------------------------------------------------------------------

stPlaneAxis::stPlaneAxis()
    : pulseOut(operandOf(REG_Y, 0)),
      dirOut(operandOf(REG_Y, 5)),
      equivalent(operandOf(REG_K, 0)),
      limitPositive(operandOf(REG_K, 0)),
      limitReverse(operandOf(REG_K, 0)),
      gap(operandOf(REG_K, 0))
{
    equivalent.bFloat = true;
}

void stPlaneAxis::setFloatFlags(bool floatValues)
{
    for (stGraphIOElemVar* op : {&pulseOut, &dirOut, &limitPositive, &limitReverse, &gap})
        op->bFloat = floatValues;
}

QDataStream& operator<<(QDataStream& s, const stPlaneAxis& axis)
{
    // Single precision makes each float take four bytes, which the stated record sizes count on.
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    writeCompactOperand(s, axis.pulseOut);
    writeCompactOperand(s, axis.dirOut);
    // Asked once, so all four settings of one axis share a single layout.
    const bool full = planeFullLayoutOnWrite();
    for (const stGraphIOElemVar* op :
         {&axis.equivalent, &axis.limitPositive, &axis.limitReverse, &axis.gap}) {
        if (full)
            writeCompactOperand(s, *op);
        else
            writeOperandNumber(s, *op);
    }
    return s;
}

QDataStream& operator>>(QDataStream& s, stPlaneAxis& axis)
{
    s.setFloatingPointPrecision(QDataStream::SinglePrecision);
    readCompactOperand(s, axis.pulseOut);
    readCompactOperand(s, axis.dirOut);
    const bool full = planeFullLayoutOnRead();
    for (stGraphIOElemVar* op :
         {&axis.equivalent, &axis.limitPositive, &axis.limitReverse, &axis.gap}) {
        if (full)
            readCompactOperand(s, *op);
        else
            readOperandNumber(s, *op);
    }
    return s;
}

// ---- table ----------------------------------------------------------------------------

ZelPulseTableDataOfPlaneSYS::ZelPulseTableDataOfPlaneSYS(quint8 plane, QWidget* parentWidget)
    : ZelPulseTableData(ZelPulseTableData::tr("平面系统"), nullptr),
      showAddr(operandOf(REG_D, 0))
{
    // Kept on the object; neither save nor load touches it.
    this->parentWidget = parentWidget;
    typeCode = PULSE_TABLE_PLANE;
    if (plane == 0) {
        // With 0 to 5 all taken there is no free number; load sets the real one anyway.
        for (quint8 p = 0; p <= kPlanes; ++p) {
            // Plane 0 itself is taken first when the map has no entry for it.
            if (!planeSystemMap.contains(p)) {
                plane = p;
                break;
            }
        }
    }
    this->plane = plane;
    setDefaultOutputs();
    // The sum is a new id as well: drawn again while another table holds it.
    const qint32 offset = qint32(plane) * 1000000;
    while (pulseTableIdMap.contains(id + offset))
        id = drawTableId();
    id += offset;
}

ZelPulseTableDataOfPlaneSYS::~ZelPulseTableDataOfPlaneSYS()
{
    // Normally gone from the map before its owner deletes it; never leave a dangling entry.
    for (auto it = planeSystemMap.begin(); it != planeSystemMap.end();)
        it = it.value() == this ? planeSystemMap.erase(it) : std::next(it);
}

void ZelPulseTableDataOfPlaneSYS::setDefaultOutputs()
{
    const qint32 p = plane;
    // Plane 2, for example, gives X pulse 2 and direction 12, and Y pulse 3 and direction 13: each
    // plane takes two adjacent pulse outputs, and its direction outputs sit ten above them.
    m_xAxis.pulseOut.nAddr = 2 * p - 2;
    m_xAxis.dirOut.nAddr = 2 * p + 8;
    m_yAxis.pulseOut.nAddr = 2 * p - 1;
    m_yAxis.dirOut.nAddr = 2 * p + 9;
}

bool ZelPulseTableDataOfPlaneSYS::save(QDataStream& s)
{
    const bool full = planeFullLayoutOnWrite();
    // Only the full layout of a transfer states its true size; every other form says 88.
    writeRecordHead(s, full && g_transferMode ? kFullBytes : kProjectLength);
    s << plane << isUse << unit << m_xAxis << m_yAxis << dealType << reserved;
    if (full) {
        s << isHMIShow;
        writeCompactOperand(s, showAddr);
    }
    return true;
}

bool ZelPulseTableDataOfPlaneSYS::load(QDataStream& s)
{
    // The id is read here, though save writes none itself, so writeRecordHead's output is expected
    // to carry it.
    s >> id >> plane >> isUse >> unit;
    // The flags follow the unit before the axes are read: mm (0) marks the outputs, limits and
    // backlash as float, pls marks them integer, and equivalent keeps its own flag.
    m_xAxis.setFloatFlags(unit == 0);
    m_yAxis.setFloatFlags(unit == 0);
    s >> m_xAxis >> m_yAxis >> dealType >> reserved;
    if (planeFullLayoutOnRead()) {
        s >> isHMIShow;
        readCompactOperand(s, showAddr);
    } else {
        // The short layout has no HMI fields, so a reused table gets the defaults instead of
        // values from an earlier read.
        isHMIShow = 0;
        showAddr = operandOf(REG_D, 0);
    }
    // Any short or corrupt read shows up as a non-Ok stream status and makes the load fail.
    return s.status() == QDataStream::Ok;
}

bool ZelPulseTableDataOfPlaneSYS::edit(QVector<stGraphIOElemVar>&)
{
    return false;
}

bool ZelPulseTableDataOfPlaneSYS::showView()
{
    return true;
}

// ---- the map --------------------------------------------------------------------------

void adoptPlaneSystem(ZelPulseTableDataOfPlaneSYS* table)
{
    // A repeated plane: the table taken last holds it, the one it displaces ends here.
    ZelPulseTableDataOfPlaneSYS* displaced = planeSystemMap.value(table->plane);
    planeSystemMap.insert(table->plane, table);
    // Adopting a table that is already listed for its plane only inserts it again and deletes
    // nothing.
    if (displaced && displaced != table) {
        unregisterPulseTable(displaced);
        delete displaced;
    }
}

void collectPlaneSystemIds(QList<int>& ids)
{
    for (int p = 1; p <= ZelPulseTableDataOfPlaneSYS::kPlanes; ++p) {
        // value() yields null for an empty plane, so missing planes add no id; plane 0 is never
        // collected.
        if (const ZelPulseTableDataOfPlaneSYS* t = planeSystemMap.value(p))
            ids.append(t->id);
    }
}

void clearPlaneSystems()
{
    // The map is emptied before any delete, so each destructor's scan of the map finds nothing to
    // erase.
    const QMap<int, ZelPulseTableDataOfPlaneSYS*> tables = std::exchange(planeSystemMap, {});
    QSet<ZelPulseTableDataOfPlaneSYS*> ended;
    // The set stops a table listed under two planes from being deleted twice; null entries are
    // skipped.
    for (ZelPulseTableDataOfPlaneSYS* t : tables) {
        if (!t || ended.contains(t))
            continue;
        ended.insert(t);
        unregisterPulseTable(t);
        delete t;
    }
}
