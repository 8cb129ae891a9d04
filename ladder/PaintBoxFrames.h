#pragma once
// Function-box frames, drawn with a painter the box has opened on its canvas (the box draws
// its down link before). (x, y) is the cell's top-left corner; `title` is the instruction name.

#include "ladder/PaintMetrics.h"

#include <QStringList>

class QPainter;

namespace LadderPaint {

enum class BoxFrame
{
    Generic,    // every box but the four below
    Pid,
    FreePort,
    Clock,
    Interrupt,
};

// Draws the frame of one kind. The common frame has a rectangle, the title, the "EN" input, up
// to four input rows placed by the number of lines and the last line as the output text at
// the lower right. The PID, free-port, clock and interrupt frames have fixed title and "EN"
// places and layouts of their own for their fixed operand lists; only the common and the PID
// frame set `font` (no taller than the rows leave room for), the others draw in the painter's
// current font wherever their fixed places hold their texts, and like the common frame where
// the zoom leaves the box too small for those. Every text keeps inside the outline on every
// side without losing its operand: a line too wide or too tall for its place gives up its
// label first, then its own width or size (see PaintFit.h); a text the zoom brings onto a side
// moves off it, and the output text keeps below the row above it.
void drawBoxFrame(QPainter &p, BoxFrame frame, const CellMetrics &m, int x, int y,
                  const QString &title, const QStringList &lines, const QFont &font,
                  const QColor &lineColour);

} // namespace LadderPaint
