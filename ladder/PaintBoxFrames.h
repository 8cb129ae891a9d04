#pragma once
// Function-box frames, drawn with a painter the box has opened on its canvas (the box draws
// its down link before). (x, y) is the cell's top-left corner; `title` is the instruction name.

#include "ladder/PaintMetrics.h"

#include <QStringList>

class QPainter;

namespace LadderPaint {

// Common frame: rectangle, title, "EN" input, up to four input rows placed by the number of
// lines, and the last line as the output text at the lower right.
void drawGenericBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                         const QStringList &lines, const QFont &font, const QColor &lineColour);

// Frames of the PID, free-port, clock and interrupt boxes: fixed title and "EN" places and
// layouts of their own for their fixed operand lists. Only the PID frame sets `font`; the
// others draw in the painter's current font.
void drawPidBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                     const QStringList &lines, const QFont &font, const QColor &lineColour);
void drawFreePortBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                          const QStringList &lines, const QColor &lineColour);
void drawClockBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                       const QStringList &lines, const QColor &lineColour);
void drawInterruptBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                           const QStringList &lines, const QColor &lineColour);

} // namespace LadderPaint
