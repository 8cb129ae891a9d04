#pragma once
// The project's imported graphics, in project order. A graphic's position in the list is its
// graphic number, which the graphic-drawing instruction names.

#include "motion/CADGraphPlaneSYS.h"

#include <QList>

#include <functional>

extern QList<CADGraphPlaneSYS *> importedGraphics;

// A list of graphics as the project file and the graphics download part carry it: an i32
// count, then one graphic record each.
void writeGraphicList(QDataStream &s, const QList<CADGraphPlaneSYS *> &graphics);
// Reads such a list and appends a new graphic per record. The count is bounded by the bytes
// left (an impossible count marks the stream corrupt and reads nothing); false when the
// stream did not read cleanly.
bool readGraphicList(QDataStream &s, QList<CADGraphPlaneSYS *> &graphics);

// Whoever keeps a view of importedGraphics (the main window's graphic import dialog, whose
// rows show the graphics and own their plane selectors) registers here how to discard it;
// releaseImportedGraphics calls it before the graphics go. Null: nothing to discard.
void setImportedGraphicsViewDiscarder(std::function<void()> discard);

// Empties importedGraphics: discards the registered view, then deletes every graphic once.
// The project close and the graphics-part decoder call it before a new list is read.
void releaseImportedGraphics();
