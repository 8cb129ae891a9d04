#pragma once
// A project's motion set for the suites that carry it through files and transfers: one table of
// every kind with contents of its own (plane systems 1 and 3 among them, and one table no
// instruction names), two imported graphics, and rungs using them.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "common/GraphIOElemVar.h"

namespace ladder_test {

// An operand of that kind and number, every other field at its default.
stGraphIOElemVar reg(ePLCRegType kind, qint32 number, quint32 width = 2);
// A K constant holding single-precision bits, with the float flag.
stGraphIOElemVar fk(float value);

// Registers the tables (pulseTableIdMap, planeSystemMap); returns the instruction text naming
// each table, by table type.
QMap<int, QString> makeMotionTables();
// Sets importedGraphics to two graphics: "frame" (lines and an arc, plane 1) and "hole" (a
// circle, plane 3).
void makeImportedGraphics();
// One rung per instruction of the types given, then two BLOCK rungs drawing the graphics.
QStringList motionNetworks(const QMap<int, QString> &instructions, const QList<int> &types);

} // namespace ladder_test
