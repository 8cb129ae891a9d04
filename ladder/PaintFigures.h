#pragma once
// Figures of the bit-level cells: wire, contact, coil and compare contact, drawn with a
// painter the cell has opened on its canvas. Coordinates are offsets from the cell's
// top-left corner (x, y); each fraction of a metric is rounded on its own.

#include "ladder/PaintMetrics.h"

#include <QStringList>

class QPainter;

namespace LadderPaint {

// Black pen of width 1; the bit-level cells also switch antialiasing on.
void setupCellPainter(QPainter &p, bool antialias);

// Vertical link along the left edge, from this row's rung level to the next row's.
void drawDownLink(QPainter &p, const CellMetrics &m, int x, int y);

void drawWire(QPainter &p, const CellMetrics &m, int x, int y);

// Contact figure of one code (51..59), with the monitor fill between the bars when fill is set.
// Codes 57..59 draw a full wire with their mark and never a fill.
void drawContactFigure(QPainter &p, const CellMetrics &m, int x, int y, int code, bool fill);

// Coil figure of one code (9651..9656): leads, the two arcs, the monitor fill and the mark.
void drawCoilFigure(QPainter &p, const CellMetrics &m, int x, int y, int code, bool fill);

// Compare contact: leads and bars, the monitor fill and the mnemonic.
void drawCompareFigure(QPainter &p, const CellMetrics &m, int x, int y,
                       const QString &mnemonic, bool fill);

// Operand lines of a contact, coil or compare contact. Each line is centred about
// x + centreWidth / 2, estimated from the width of 'a' times (length + extraChars);
// line i has its baseline at y + round(step * i * H + H / 8).
struct OperandLineLayout
{
    int centreWidth;
    int extraChars;
    double step;
};
OperandLineLayout contactLineLayout(const CellMetrics &m);
OperandLineLayout coilLineLayout(const CellMetrics &m);
OperandLineLayout compareLineLayout(const CellMetrics &m);

void drawOperandLines(QPainter &p, const CellMetrics &m, int x, int y, const QStringList &lines,
                      const OperandLineLayout &layout, const QFont &font, const QColor &colour);

// True when a line stands for a missing operand and is drawn in the error colour.
bool isMissingOperandLine(const QString &line);

// Whether a compare contact conducts, from the value texts of its two operands:
// floats for code 203, signed 32-bit integers otherwise; a text that is no number counts as 0.
bool compareHolds(int code, int mode, const QString &first, const QString &second);

} // namespace LadderPaint
