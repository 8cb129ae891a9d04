#pragma once
// Set-up shared by the suites of the ladder model, its conversions and the editor.

#include <QString>
#include <QStringList>

#include <memory>

class ZelPLCLadder;

namespace ladder_test {

// The display defaults and the program comment ask for Windows families ("宋体", "楷体",
// "Consolas", "system") that Linux does not have; maps them to the fonts the test set-up
// installs, so text widths and line heights do not depend on the machine.
void pinFonts();

// Pinned fonts, display defaults, zoom 1 and a fresh program model state (normal display,
// write mode, normal row height, counters and an empty registry).
void resetLadderState();

// Binds the real address library from the build's bin directory (LADDER_BIN_DIR); false with
// the reason.
bool bindAddressLibrary(QString *error = nullptr);

// The text of one network (ladder/NetworkText.h) from its rows.
QString rowsText(const QStringList &rows);
// A new main program whose networks are the texts, in order. A text that cannot be a network
// leaves the reason in error, or in a warning when error is null.
std::unique_ptr<ZelPLCLadder> programOf(const QStringList &networks, QString *error = nullptr);

} // namespace ladder_test
