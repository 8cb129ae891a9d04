#pragma once
// Set-up shared by the suites of the ladder model, its conversions and the editor.

#include <QString>

class ZelPLCLadder;

namespace ladder_test {

// The display defaults and the program comment ask for Windows families ("宋体", "楷体",
// "Consolas", "system") that Linux does not have; maps them to the fonts the test set-up
// installs, so text widths and line heights do not depend on the machine.
void pinFonts();

// Pinned fonts, display defaults, zoom 1 and a fresh program model state (normal display,
// write mode, normal row height, counters and an empty registry).
void resetLadderState();

// Appends networks to the program, or removes and deletes its last ones, until it has count.
void setNetworkCount(ZelPLCLadder *program, int count);

// Binds the real address library from the build's bin directory (LADDER_BIN_DIR); false with
// the reason.
bool bindAddressLibrary(QString *error = nullptr);

} // namespace ladder_test
