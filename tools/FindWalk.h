#pragma once
// What the find and replace walks share: the program windows they move over (the one shown in
// the program tab, making one current, the next one in project order), the options of the kept
// find/replace dialog, and operand parsing through the address library.
//
// Protected programs (password flag set) are never made current or shown by a walk: the
// steps to the next or previous program pass over them.

#include <QString>

#include "common/GraphIOElemVar.h"

class GraphIOElemBase;
class LadNetworkNode;
class LineHeadNode;
class QLadderMain;
class QPaintrArea;

namespace findwalk {

// The current program window's canvas, or null.
QPaintrArea *currentCanvas();
// The program window whose caption equals the title of the program tab's current page; the
// current program window when there is no tab.
QLadderMain *shownWindow();
QString shownCaption();
// Makes the window current and shows its tab page, through the main window's program gate
// (quiet); false when the gate refused it.
bool showWindow(QLadderMain *window);
// The program window of that caption, or null.
QLadderMain *windowOfCaption(const QString &caption);
bool isProtected(const QLadderMain *window);
// The next (step 1) or previous (step -1) unprotected program window in project order; with
// wrap the list is a ring. Null when there is none.
QLadderMain *neighbourWindow(QLadderMain *window, int step, bool wrap);
// The first unprotected program window, or null.
QLadderMain *firstWindow();
int networkCount(const QLadderMain *window);
LadNetworkNode *networkOf(const QLadderMain *window, int index);
// The row of the cell's network whose vertical position equals the cell's y; null when none.
LineHeadNode *rowOfCell(const QLadderMain *window, const GraphIOElemBase *cell);

// Options of the kept element find/replace dialog (all clear without one).
bool programOnly();
bool rangeInForce();
bool outputsOnly();
int firstNetwork();
int lastNetwork();

// StrToAddr (no float) of a copy of the text into a fresh record; false when refused or the
// library is not bound.
bool parseOperand(const QString &text, stGraphIOElemVar *op);
// True when the operand's number lies inside its kind's address range (constants always).
bool addressInRange(const stGraphIOElemVar &op);

} // namespace findwalk
