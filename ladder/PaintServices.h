#pragma once
// What the cell painters read of the main window: instruction names and program captions.

#include <QString>

namespace LadderPaint {

// First name, in key order, of the main window's instruction map whose code is `code`;
// empty when none has it (or there is no main window).
QString instructionNameOf(int code);

// Name of the first program window whose program has number `number` and an accepted kind
// (interrupt programs only, or every kind but the main program): its caption up to the last
// "(". Sets *found to false and returns an empty text when there is none.
QString programNameOf(int number, bool interruptsOnly, bool *found);

} // namespace LadderPaint
