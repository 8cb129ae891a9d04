#pragma once
// The five plane systems: pairs of pulse axes X and Y that the interpolating instructions drive
// together. Each is one motion table of type 223; other tables and graphics name a plane system
// only by its number 1 to 5. No instruction names a plane-system table: the plane-system
// dialog creates and edits them, planeSystemMap finds them by number and owns them.

#include "motion/PulseTableData.h"

// The settings of one axis. Kinds: outputs Y or D; equivalent (millimetres per pulse) a float
// K constant or D; limits and backlash K or D, in the table's unit.
struct stPlaneAxis
{
    // pulseOut Y0, dirOut Y5, the numeric settings K0; only equivalent carries the float flag.
    stPlaneAxis();

    // Float flag of every operand but equivalent, which keeps its own.
    void setFloatFlags(bool floatValues);

    stGraphIOElemVar pulseOut;
    stGraphIOElemVar dirOut;
    stGraphIOElemVar equivalent;
    stGraphIOElemVar limitPositive;
    stGraphIOElemVar limitReverse;
    stGraphIOElemVar gap;
};

// Outputs always with their kinds; the four numeric settings with their kinds in the full
// layout (36 bytes) or as bare numbers in the short one (28 bytes, kinds kept on reading).
// Sets the stream's single floating-point precision.
QDataStream& operator<<(QDataStream& s, const stPlaneAxis& axis);
QDataStream& operator>>(QDataStream& s, stPlaneAxis& axis);

class ZelPulseTableDataOfPlaneSYS : public ZelPulseTableData
{
public:
    static constexpr qint32 kFullBytes = 95;
    static constexpr qint32 kShortBytes = 72;
    static constexpr qint32 kProjectLength = 88; // the length every record but a full transfer one states
    static constexpr int kPlanes = 5;
    static constexpr int kDisplayRegisters = 105; // showAddr and the 104 after it

    // Plane 0 takes the smallest number from 0 to 5 planeSystemMap does not hold (the reader
    // constructs with 0; load sets the real one). The id is a fresh one plus plane * 10^6,
    // drawn again while the registry holds the sum. The table joins neither map here.
    ZelPulseTableDataOfPlaneSYS(quint8 plane, QWidget* parentWidget);
    // Leaves planeSystemMap when it is the table listed there for its plane.
    ~ZelPulseTableDataOfPlaneSYS() override;

    bool save(QDataStream& s) override;
    // Reads the record; the table joins planeSystemMap only when it is registered
    // (registerPulseTable), so a table read from a stream that is then refused changes nothing.
    bool load(QDataStream& s) override;
    // No instruction reaches these.
    bool edit(QVector<stGraphIOElemVar>& operands) override;
    bool showView() override;

    const stPlaneAxis* xAxis() const { return &m_xAxis; }
    const stPlaneAxis* yAxis() const { return &m_yAxis; }
    void setXAxis(const stPlaneAxis& axis) { m_xAxis = axis; }
    void setYAxis(const stPlaneAxis& axis) { m_yAxis = axis; }

    quint8 plane = 0;
    quint8 unit = 0;      // 0 mm, 1 pls: the unit of the limits and the backlash
    quint8 isUse = 0;
    quint8 dealType = 0;  // out-of-range handling: 0 none, 1 decelerate to a stop
    qint16 reserved = 0;  // carried unchanged
    quint8 isHMIShow = 0;
    stGraphIOElemVar showAddr; // first of the operator panel's display registers

private:
    void setDefaultOutputs();

    stPlaneAxis m_xAxis;
    stPlaneAxis m_yAxis;
};

// The plane-system tables by plane number, owning them.
extern QMap<int, ZelPulseTableDataOfPlaneSYS*> planeSystemMap;

// Enters the table into planeSystemMap under its plane; a table listed there before under that
// plane leaves the registry and is deleted.
void adoptPlaneSystem(ZelPulseTableDataOfPlaneSYS* table);
// Appends the ids of the tables of planes 1 to 5, in ascending plane order.
void collectPlaneSystemIds(QList<int>& ids);
// Ends every plane-system table: each leaves the registry and is deleted; the map is emptied
// (the plane-system dialog's end, the close of a project without one, an upload).
void clearPlaneSystems();
