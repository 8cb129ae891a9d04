/*
 * Draws the figures of one ladder cell: contacts, coils, compare bars, the down link, the rung
 * wire and the operand texts above a figure. Every coordinate is passed as an offset from the
 * cell's top-left corner (x, y) and goes through line() or monitorFill(). Sizes come from
 * CellMetrics scaled by fractions and rounded half up. setupCellPainter sets the black one-pixel
 * pen that the other functions draw with. Texts that must end at a given x or stay within a width
 * are narrowed or shrunk through fitWhole.
 */
#include "ladder/PaintFigures.h"

#include "ladder/GraphIOElemBase.h"
#include "ladder/PaintFit.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace LadderPaint {

namespace {

int qr(double v) { return roundHalfUp(v); }

void line(QPainter &p, int x, int y, int x1, int y1, int x2, int y2)
{
    p.drawLine(QLine(x + x1, y + y1, x + x2, y + y2));
}

// Fills the rectangle with the inclusive corners (x1, y1)-(x2, y2), without outline.
void monitorFill(QPainter &p, int x, int y, int x1, int y1, int x2, int y2)
{
    // save/restore leaves the caller's pen and brush as they were, so outlines drawn after the
    // fill keep their pen.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(monitorFillColor(), Qt::SolidPattern));
    p.drawRect(QRect(QPoint(x + x1, y + y1), QPoint(x + x2, y + y2)));
    p.restore();
}

// A slash from A to B at 45 degrees: A.y = B.y + B.x - A.x.
void slash(QPainter &p, int x, int y, int ax, int bx, int by)
{
    // Because A lies left of B and sits lower by the same amount, the line rises one pixel for
    // each pixel to the right.
    line(p, x, y, ax, by + bx - ax, bx, by);
}

// A text from (px, py) on that ends at most at xEnd, in the painter's font or, where that is
// too wide, condensed or smaller (the painter's font is kept).
void drawFigureText(QPainter &p, int px, int py, int xEnd, const QString &text)
{
    const QFont font = p.font();
    // A width of zero or less still goes to fitWhole; no check is made here.
    const FittedText fitted = fitWhole(text, font, xEnd - px);
    p.setFont(fitted.font);
    p.drawText(QPointF(px, py), fitted.text);
    p.setFont(font);
}

} // namespace

void setupCellPainter(QPainter &p, bool antialias)
{
    p.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    if (antialias)
        p.setRenderHint(QPainter::Antialiasing, true);
}

void drawDownLink(QPainter &p, const CellMetrics &m, int x, int y)
{
    // The link runs straight down from the rung level for CH pixels, reaching the next row's rung.
    const int r = m.rungLevel();
    line(p, x, y, 0, r, 0, r + m.CH);
}

void drawWire(QPainter &p, const CellMetrics &m, int x, int y)
{
    const int r = m.rungLevel();
    line(p, x, y, 0, r, m.W, r);
}

void drawContactFigure(QPainter &p, const CellMetrics &m, int x, int y, int code, bool fill)
{
    const int W = m.W, H = m.H, R = m.rungLevel();
    // Codes 57, 58 and 59 keep the wire unbroken across the cell and add a mark on it. 59 adds a
    // 45° stroke; 57 and 58 add an arrow at x = W/2, pointing up or down.
    if (code == 57 || code == 58 || code == 59) {
        line(p, x, y, 0, R, W, R);
        if (code == 59) {
            const int ax = qr(0.6 * W), ay = qr(0.16 * H), bx = qr(0.4 * W);
            line(p, x, y, ax, ay, bx, ay + ax - bx);
            return;
        }
        const int sx = W >> 1, top = qr(0.16 * H), bottom = qr(0.36 * H);
        line(p, x, y, sx, top, sx, bottom);
        if (code == 57) {
            line(p, x, y, sx, top, sx - ARROW_HEAD, top + ARROW_HEAD);
            line(p, x, y, sx, top, sx + ARROW_HEAD, top + ARROW_HEAD);
        } else {
            line(p, x, y, sx, bottom, sx - ARROW_HEAD, bottom - ARROW_HEAD);
            line(p, x, y, sx, bottom, sx + ARROW_HEAD, bottom - ARROW_HEAD);
        }
        return;
    }

    // For the bar contacts, with W = 100 the bars sit at 30 and 60 and the right wire runs from 61
    // to 99. mid = 60 − 15 = 45 is where a third bar or the arrow goes.
    const int a = qr(0.3 * W), c = 2 * a, t = qr(0.2 * H), b = t + qr(0.2 * H);
    const int mid = c - qr(0.15 * W);
    if (fill) {
        const int fx = qr(0.32 * W);
        monitorFill(p, x, y, fx, t, fx + qr(0.26 * W), b);
    }
    line(p, x, y, 0, R, a, R);
    line(p, x, y, qr(0.61 * W), R, a + qr(0.69 * W), R);
    line(p, x, y, a, t, a, b);
    line(p, x, y, c, t, c, b);
    switch (code) {
    case 52:
        line(p, x, y, mid, t, mid, b);
        break;
    case 53:
        slash(p, x, y, c - qr(0.1 * W), c - qr(0.2 * W), b - qr(0.05 * H));
        break;
    case 54:
        line(p, x, y, mid, t, mid, b);
        // One unit in the last place below 0.1: where 0.1 * W ends in exactly .5 the
        // slash starts one pixel further left than with 0.1.
        slash(p, x, y, mid - qr(0.02 * W), mid - qr(0.09999999999999999 * W), b - qr(0.02 * H));
        break;
    case 55:
        line(p, x, y, mid, t, mid, b);
        line(p, x, y, mid, t, mid - ARROW_HEAD, t + ARROW_HEAD);
        line(p, x, y, mid, t, mid + ARROW_HEAD, t + ARROW_HEAD);
        break;
    case 56:
        line(p, x, y, mid, t, mid, b);
        line(p, x, y, mid, b, mid - ARROW_HEAD, b - ARROW_HEAD);
        line(p, x, y, mid, b, mid + ARROW_HEAD, b - ARROW_HEAD);
        break;
    default:
        break;
    }
}

void drawCoilFigure(QPainter &p, const CellMetrics &m, int x, int y, int code, bool fill)
{
    const int Wb = m.Wb, H = m.H, R = m.rungLevel();
    line(p, x, y, 0, R, qr(0.38 * Wb), R);
    line(p, x, y, qr(0.6 * Wb), R, qr(0.6 * Wb) + qr(0.38 * Wb), R);

    // L and the arc width are rounded separately, so the arcs' rectangle ends at L + qr(0.2 Wb).
    // arcsEnd is its last pixel, and letters are fitted to end there.
    const int L = qr(0.6 * Wb) - qr(0.2 * Wb);
    // The arcs' rectangle is H/3 tall and is centred on the rung level.
    const int T = R - H / 6;
    const QRectF f(x + L, y + T, qr(0.2 * Wb), H / 3);
    // Angles are in sixteenths of a degree. The first arc runs 135° to 225° (the left side); the
    // second runs −45° to 45° (the right side).
    p.drawArc(f, 2160, 1440);
    p.drawArc(f, -720, 1440);

    p.setFont(markFont(m.zoom));
    if (fill) {
        const int fx = qr(0.45 * Wb), fy = qr(0.15 * H);
        monitorFill(p, x, y, fx, fy, fx + qr(0.1 * Wb), fy + qr(0.2 * H));
    }

    // The letter baseline is at 0.33 H, below the arcs' centre.
    const int letterY = y + qr(0.33 * H), arcsEnd = x + L + qr(0.2 * Wb) - 1;
    switch (code) {
    case 9652: {
        const int bx = L + qr(0.1 * Wb);
        line(p, x, y, bx, T + H / 12, bx, T + H / 3 - H / 12);
        break;
    }
    case 9653:
        drawFigureText(p, x + qr(0.47 * Wb), letterY, arcsEnd, QStringLiteral("S"));
        break;
    case 9654:
        drawFigureText(p, x + qr(0.43 * Wb), letterY, arcsEnd, QStringLiteral("SI"));
        break;
    case 9655:
        drawFigureText(p, x + qr(0.47 * Wb), letterY, arcsEnd, QStringLiteral("R"));
        break;
    case 9656:
        drawFigureText(p, x + qr(0.43 * Wb), letterY, arcsEnd, QStringLiteral("RI"));
        break;
    default:
        break;
    }
}

void drawCompareFigure(QPainter &p, const CellMetrics &m, int x, int y,
                       const QString &mnemonic, bool fill)
{
    // The compare figure uses Hn for its heights where the contact uses H.
    const int W = m.W, Hn = m.Hn, R = m.rungLevel();
    // With W = 100 the bars are at 30 and 69, and the right wire runs from 70 to 99.
    const int a = qr(0.3 * W), e = a + qr(0.39 * W), t = qr(0.2 * Hn), b = t + qr(0.2 * Hn);
    line(p, x, y, 0, R, a, R);
    line(p, x, y, qr(0.7 * W), R, qr(0.7 * W) + a, R);
    line(p, x, y, a, t, a, b);
    line(p, x, y, e, t, e, b);
    if (fill)
        monitorFill(p, x, y, a + qr(0.03 * W), t, e - qr(0.03 * W), b);
    p.setFont(markFont(m.zoom));
    // Between the bars, condensed or smaller where the mnemonic is wider than they leave.
    const int inset = qr(0.02 * W);
    drawFigureText(p, x + a + inset, y + t + qr(0.16 * Hn), x + e - inset, mnemonic);
}

// The fields are the centring width, the extra characters counted when centring, and the line step
// as a fraction of H.
OperandLineLayout contactLineLayout(const CellMetrics &m) { return {m.Wn, 1, 0.4}; }
OperandLineLayout coilLineLayout(const CellMetrics &m) { return {m.Wb, 0, 0.4}; }
OperandLineLayout compareLineLayout(const CellMetrics &m) { return {m.Wn, 0, 0.5}; }

bool isMissingOperandLine(const QString &line)
{
    // A compare operand without text reads " ????"; it is marked like a contact's "????".
    return line == QLatin1String("????") || line == QLatin1String(" ????");
}

void drawOperandLines(QPainter &p, const CellMetrics &m, int x, int y, const QStringList &lines,
                      const OperandLineLayout &layout, const QFont &font, const QColor &colour)
{
    // No taller than the space above the figure; no wider than the cell.
    const QFont capped = fontCappedTo(font, qr(0.16 * m.H));
    // The width of 'a' times the character count gives the usual start. A text whose real width
    // would cross either margin there is centred by that width instead.
    const int cw = charWidth(QLatin1Char('a'), capped);
    const int left = x + 1, right = x + layout.centreWidth - 1;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &text = lines.at(i);
        const FittedText fitted = fitWhole(text, capped, right - left);
        const int width = QFontMetrics(fitted.font).horizontalAdvance(fitted.text);
        const int n = int(text.size());
        // Example: centreWidth 100, cw 6, five characters with one extra give a start of 50 − 18 =
        // 32 from x.
        int start = x + (layout.centreWidth >> 1) - (cw * (n + layout.extraChars)) / 2;
        if (start < left || start + width > right)
            start = x + (layout.centreWidth - width) / 2;   // centred by its real width
        p.setFont(fitted.font);
        p.setPen(isMissingOperandLine(text) ? missingOperandColor() : colour);
        // Baselines start at H/8 and go down by step × H per line. With H = 80 and step 0.4 they
        // are at y + 10 and y + 42.
        p.drawText(QPointF(start, y + qr(layout.step * i * m.H + (m.H >> 3))), fitted.text);
    }
    // The painter is left with the capped font. Its pen is the colour of the last line drawn, or
    // is unchanged when there are no lines.
    p.setFont(capped);
}

bool compareHolds(int code, int mode, const QString &first, const QString &second)
{
    // Only code 203 compares as float; any other code parses both texts as base-10 integers. Text
    // that fails to parse gives 0 with either parse.
    if (code == 203) {
        const float a = first.toFloat(), b = second.toFloat();
        switch (mode) {
        case 0: return a == b;
        case 1: return a != b;   // the only comparison that holds for NaN
        case 2: return a >= b;
        case 3: return a <= b;
        case 4: return a > b;
        case 5: return a < b;
        // A mode outside 0 to 5 never holds.
        default: return false;
        }
    }
    const qint32 a = first.toInt(nullptr, 10), b = second.toInt(nullptr, 10);
    switch (mode) {
    case 0: return a == b;
    case 1: return a != b;
    case 2: return a >= b;
    case 3: return a <= b;
    case 4: return a > b;
    case 5: return a < b;
    default: return false;
    }
}

} // namespace LadderPaint
