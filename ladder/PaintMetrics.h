#pragma once
// Measures, colours and fonts shared by the cell painters.

#include <QColor>
#include <QFont>

namespace LadderPaint {

// Rounds to the nearest integer with halves rounded up, for negative values too
// (Qt 6's qRound rounds negative halves away from zero, which moves figures by a pixel).
int roundHalfUp(double v);

// The display metrics one paint call works with, taken from the globals at the start of
// the call (currentMetrics) so a painter never mixes two zoom levels.
struct CellMetrics
{
    int H = 90;       // base cell height: every vertical measure of a figure or box
    int Hn = 90;      // row height in normal display
    int CH = 90;      // current row height (normal or comment display)
    int W = 102;      // current cell width
    int Wn = 102;     // narrow cell width, on which contact texts are centred
    int Wbase = 102;  // base cell width, read by the box frames
    int Wb = 124;     // wide cell width of the last column (coils, boxes)
    float zoom = 1.0f;

    int rungLevel() const { return roundHalfUp(0.26 * H); }
};

CellMetrics currentMetrics();

QColor monitorFillColor();       // fill of a conducting contact or an energised coil
QColor missingOperandColor();    // "????" in place of an operand text
constexpr int ARROW_HEAD = 3;    // arrow-head offset of the edge marks

// Font of the coil letters and compare mnemonics: 15 points at zoom 1.
QFont markFont(float zoom);

} // namespace LadderPaint
