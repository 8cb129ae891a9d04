#include "ladder/PaintBoxFrames.h"

#include "ladder/GraphIOElemBase.h"
#include "ladder/PaintFit.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace LadderPaint {

namespace {

int q(double v) { return roundHalfUp(v); }

// Short stroke just left of the box outline at the level of an input.
void pinMark(QPainter &p, int x, int t) { p.drawLine(QLine(x + 10, t, x + 8, t)); }

void blackPen(QPainter &p) { p.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine)); }

// The pixels the texts of a box may ink: those inside its outline, whose sides run at x + 11,
// y + 3, x + Wb - 5 and y + H - 4.
struct Room
{
    int left, top, right, bottom;
};

Room roomOf(const CellMetrics &m, int x, int y)
{
    return {x + 12, y + 4, x + m.Wb - 6, y + m.H - 5};
}

// The room two texts side by side get from total pixels: each its own width while both fit,
// shares in proportion to the widths when they do not. The room of the first comes back.
int firstShare(int total, int first, int second)
{
    if (first + second <= total || first + second <= 0)
        return first;
    return int(qint64(total) * first / (first + second));
}

int lineWidth(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

// The baseline nearest to py at which the glyphs of a fitted text stay between the room's top
// and bottom: a text the zoom brings too near a side moves off it.
int baselineInside(const Room &r, int py, const FittedText &fitted)
{
    return std::max(std::min(py, r.bottom - fitted.glyphs.bottom()), r.top - fitted.glyphs.top());
}

// The rows between two sides a text may ink.
int roomHeight(const Room &r) { return r.bottom - r.top + 1; }

// A fitted text from (px, py) on, kept between the room's top and bottom (smaller where it is
// taller than that). The painter's font is kept.
void drawAt(QPainter &p, const Room &r, int px, int py, const FittedText &fitting)
{
    const FittedText fitted = fitHeight(fitting, roomHeight(r));
    const QFont font = p.font();
    p.setFont(fitted.font);
    p.drawText(QPointF(px, baselineInside(r, py, fitted)), fitted.text);
    p.setFont(font);
}

// The room of a text below a row: its glyphs start under the row's baseline.
Room below(Room r, int baseline)
{
    r.top = std::max(r.top, baseline + 1);
    return r;
}

// A line of a box from (px, py) on, in at most width pixels and the room's height: its label
// gives way before its operand does (see fitBoxLineIn).
void drawFitted(QPainter &p, const Room &r, int px, int py, const QString &text, int width)
{
    drawAt(p, r, px, py, fitBoxLineIn(text, p.font(), width, roomHeight(r)));
}

// A text of a box from (px, py) on, kept inside the box's outline.
void drawInside(QPainter &p, const Room &r, int px, int py, const QString &text)
{
    drawFitted(p, r, px, py, text, r.right - px);
}

// The title from (px, py) on, condensed or smaller where the box is too narrow for it.
void drawTitle(QPainter &p, const Room &r, int px, int py, const QString &title)
{
    drawAt(p, r, px, py, fitWhole(title, p.font(), r.right - px));
}

// The box font, no taller than the rows of a box at this zoom leave room for.
QFont boxFont(const QFont &font, const CellMetrics &m) { return fontCappedTo(font, q(0.16 * m.H)); }

void outline(QPainter &p, const CellMetrics &m, int x, int y)
{
    p.drawRect(QRect(QPoint(x + 11, y + 3), QPoint(x + m.Wb - 5, y + m.H - 4)));
}

void enableWire(QPainter &p, const CellMetrics &m, int x, int y)
{
    const int r = y + q(0.26 * m.H);
    p.drawLine(QLine(x, r, x + 10, r));
}

// The pixel offsets of the special frames' layout: as they stand at zoom 1, or, where those
// would not keep the texts inside the outline, following the zoom as the common frame's do
// (horizontal ones with W, vertical ones with H).
struct Offsets
{
    double sx = 1.0;
    double sy = 1.0;
    int dx(int v) const { return q(v * sx); }
    int dy(int v) const { return q(v * sy); }
};

Offsets zoomed(const CellMetrics &m) { return {m.Wbase / 102.0, m.H / 90.0}; }

// Whether the title fits whole at its fixed place (x + 51, y + 15) in the painter's font: as
// wide as the box leaves room for, its glyphs below the outline's top side.
bool titleFitsFixedPlace(const QFontMetrics &fm, const Room &r, int x, int y, const QString &title)
{
    return fm.horizontalAdvance(title) <= r.right - (x + 51)
        && y + 15 + fm.tightBoundingRect(title).top() >= r.top;
}

// Outline, title, enable wire and "EN" shared by the four special frames.
void specialFrameHead(QPainter &p, const CellMetrics &m, const Room &room, int x, int y,
                      const QString &title, const Offsets &o)
{
    outline(p, m, x, y);
    drawTitle(p, room, x + o.dx(51), y + o.dy(15), title);
    enableWire(p, m, x, y);
    p.drawText(QPointF(x + 13, y + q(0.26 * m.H + 5 * o.sy)), QStringLiteral("EN"));
}

// The free-port, clock and interrupt frames draw in the canvas's own font at the fixed places
// of their layout wherever those keep every text inside the outline: the title whole, and the
// font's descent below the lowest baseline (lowestAtZoom1, an offset from y + b) above the
// outline's bottom side. Where they do not (zoomed out), the frame takes the common frame's
// font and its places follow the zoom; the font of the painter is set accordingly.
Offsets specialOffsets(QPainter &p, const CellMetrics &m, const Room &room, int x, int y,
                       const QString &title, int b, int lowestAtZoom1)
{
    const QFontMetrics fm(p.font());
    if (titleFitsFixedPlace(fm, room, x, y, title)
        && y + b + lowestAtZoom1 + fm.descent() - 1 <= room.bottom)
        return {};
    p.setFont(boxFont(p.font(), m));
    return zoomed(m);
}

// The left margin of the output text: 0.13 W from the cell's left, but never left of where the
// rows start (the outline's left side is further in than that when zoomed out).
int outputLeftmost(const CellMetrics &m, const Room &room, int x)
{
    return std::max(x + q(0.13 * m.Wbase), room.left + 1);
}

// The output text at the lower right, in at most width pixels: centred in a box of 1.1 times
// its width near the right, or from the left margin on when centred there it would reach past
// either side (zoomed out, that box starts left of the outline); alignedRight puts it against
// the outline instead, leaving the row's left part to a text of its own. Its glyphs keep
// between the room's top and bottom (the row above and the outline's bottom side): it moves
// up or down, and is made smaller where the zoom leaves it too little height. Returns where
// the text starts.
int drawOutputText(QPainter &p, const CellMetrics &m, const Room &room, int x, int y,
                   const QString &out, int width, bool alignedRight)
{
    const int H = m.H, W = m.Wbase;
    const FittedText fitted = fitBoxLineIn(out, p.font(), width, roomHeight(room));
    const int tw = lineWidth(fitted.font, fitted.text);
    QRectF outRect(x + q(std::max(0.13 * W, 0.8 * (W - tw))), y + q(H - 0.2 * H),
                   q(1.1 * tw), q(0.2 * H));
    if (alignedRight) {
        outRect.setLeft(room.right - tw);
        outRect.setRight(room.right);
    } else if (outRect.left() + (outRect.width() + tw) / 2 > room.right
               || outRect.left() + (outRect.width() - tw) / 2 < outputLeftmost(m, room, x)) {
        outRect.setLeft(outputLeftmost(m, room, x));
        outRect.setRight(room.right);
    }
    const QFont font = p.font();
    p.setFont(fitted.font);
    const qreal baseline = p.boundingRect(outRect, Qt::AlignCenter, fitted.text).top()
                         + QFontMetricsF(fitted.font).ascent();
    const qreal lowest = room.bottom - fitted.glyphs.bottom();
    const qreal highest = room.top - fitted.glyphs.top();
    if (baseline > lowest)
        outRect.translate(0, -std::ceil(baseline - lowest));
    else if (baseline < highest)
        outRect.translate(0, std::ceil(highest - baseline));
    p.drawText(outRect, Qt::AlignCenter, fitted.text);
    p.setFont(font);
    return int(outRect.center().x() - tw / 2.0);
}

void drawGenericBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                         const QStringList &lines, const QFont &baseFont, const QColor &lineColour)
{
    const int H = m.H, W = m.Wbase;
    const QFont font = boxFont(baseFont, m);
    const Room room = roomOf(m, x, y);
    blackPen(p);
    p.setFont(font);
    outline(p, m, x, y);
    drawTitle(p, room, x + 11 + q(0.4 * W), y + 3 + q(0.15 * H), title);
    enableWire(p, m, x, y);
    p.drawText(QPointF(x + 13, y + q(0.26 * H + 8)), QStringLiteral("EN"));

    const int n = int(lines.size());
    if (n < 1)
        return;

    const int xl = x + 13, inner = room.right;
    const int gap = QFontMetrics(font).horizontalAdvance(QLatin1Char(' '));
    int lastRow = y + q(0.26 * H + 8); // the output text keeps below it
    const auto row = [&](int i, int px, int py) { drawInside(p, room, px, py, lines.at(i)); };
    // With five lines the fourth shares the third row while both fit there; otherwise it
    // takes the fourth row, left of the output text.
    bool fourthOnOutputRow = false;
    if (n == 4 || n == 5) {
        const int yb = y + q(0.46 * H);
        pinMark(p, x, yb - 2);
        pinMark(p, x, yb + 11);
        pinMark(p, x, yb + 23);
        if (n == 5)
            pinMark(p, x, yb + 38);
        p.setPen(lineColour);
        const int r = q(0.13 * H), third = yb + 3 + 2 * r;
        row(0, xl, yb + 3);
        row(1, xl, yb + 3 + r);
        lastRow = third;
        if (n == 5) {
            const int x4 = xl + q(0.67 * W);
            fourthOnOutputRow = lineWidth(font, lines.at(2)) + gap > x4 - xl
                                || lineWidth(font, lines.at(3)) > inner - x4;
            if (!fourthOnOutputRow) {
                drawFitted(p, room, xl, third, lines.at(2), x4 - gap - xl);
                row(3, x4, third);
            } else {
                row(2, xl, third);
            }
        } else {
            row(2, xl, third);
        }
    } else if (n == 2 || n == 3) {
        const int yb = y + q(0.56 * H);
        pinMark(p, x, yb - 2);
        if (n == 3)
            pinMark(p, x, yb + 11);
        p.setPen(lineColour);
        row(0, xl, yb + 3);
        lastRow = yb + 3;
        if (n == 3) {
            lastRow += q(0.16 * H);
            row(1, xl, lastRow);
        }
    }

    // The output text near the lower right; a fourth line moved to the output's row gets the
    // room left of it.
    p.setPen(lineColour);
    const QString &out = lines.at(n - 1);
    const Room outputRow = below(room, lastRow);
    if (!fourthOnOutputRow) {
        drawOutputText(p, m, outputRow, x, y, out, inner - outputLeftmost(m, room, x), false);
        return;
    }
    const int total = inner - xl - gap;
    const int outRoom = total - firstShare(total, lineWidth(font, lines.at(3)), lineWidth(font, out));
    const int outLeft = drawOutputText(p, m, outputRow, x, y, out, outRoom, true);
    drawFitted(p, outputRow, xl, y + q(0.46 * H) + 3 + 3 * q(0.13 * H), lines.at(3),
               outLeft - gap - xl);
}

void drawPidBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                     const QStringList &lines, const QFont &baseFont, const QColor &lineColour)
{
    const QFont font = boxFont(baseFont, m);
    const Room room = roomOf(m, x, y);
    blackPen(p);
    p.setFont(font);
    const QFontMetrics fm(font);
    // Its font follows the zoom already; the head's places follow it where the title would
    // not fit whole at its fixed place.
    specialFrameHead(p, m, room, x, y, title,
                     titleFitsFixedPlace(fm, room, x, y, title) ? Offsets() : zoomed(m));
    if (lines.size() < 5)
        return;
    const int b = y + q(0.46 * m.H);
    pinMark(p, x, b - 2);
    pinMark(p, x, b + 14);
    p.setPen(lineColour);
    const int t = b + 3, r = q(0.13 * m.H), xl = x + 13;
    // The first two rows hold two columns (LOOP and OUT, AUTO and SV). The right column
    // starts at its usual place where both fit, else right after the left one; where the row
    // is too narrow for both they share it by their widths and give way as fitBoxLine says.
    const int inner = room.right;
    const bool six = lines.size() > 5;
    const int rightWidest = std::max(fm.horizontalAdvance(lines.at(4)),
                                     six ? fm.horizontalAdvance(lines.at(5)) : 0);
    const int leftWidest = std::max(fm.horizontalAdvance(lines.at(0)),
                                    six ? fm.horizontalAdvance(lines.at(1)) : 0);
    const int gap = fm.horizontalAdvance(QLatin1Char(' '));
    const int leftRoom = firstShare(inner - xl - gap, leftWidest, rightWidest);
    const int xr = std::max(std::min(x + 13 + q(0.58 * m.Wbase), inner - rightWidest),
                            xl + leftRoom + gap);
    const auto text = [&](int px, int py, const QString &line) { drawInside(p, room, px, py, line); };
    drawFitted(p, room, xl, t, lines.at(0), xr - gap - xl);
    text(xr, t, lines.at(4));
    if (six)
        text(xr, t + r, lines.at(5));
    drawFitted(p, room, xl, t + r, lines.at(1), six ? xr - gap - xl : inner - xl);
    text(xl, t + 2 * r, lines.at(2));
    text(xl, t + 3 * r, lines.at(3));
}

// The baseline of "EN" at zoom 1, below b of a frame without lines: its lowest text.
int enBelow(const CellMetrics &m, int b) { return q(0.26 * m.H + 5) - b; }

void drawFreePortBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                          const QStringList &lines, const QColor &lineColour)
{
    const Room room = roomOf(m, x, y);
    const bool three = lines.size() == 3;
    const int b = q(0.46 * m.H);
    blackPen(p);
    const Offsets o = specialOffsets(p, m, room, x, y, title, b, three ? 35 : enBelow(m, b));
    specialFrameHead(p, m, room, x, y, title, o);
    if (!three)
        return;
    pinMark(p, x, y + b);
    pinMark(p, x, y + b + o.dy(15));
    pinMark(p, x, y + b + o.dy(27));
    p.setPen(lineColour);
    drawInside(p, room, x + 13, y + b + o.dy(5), lines.at(0));
    drawInside(p, room, x + 13, y + b + o.dy(20), lines.at(1));
    drawInside(p, room, x + 13, y + b + o.dy(35), lines.at(2));
}

// The clock frame shows its first line only; the interrupt frame shows the same first line,
// after the last line when it has two or more.
void drawClockOrInterruptFrame(QPainter &p, const CellMetrics &m, int x, int y,
                               const QString &title, const QStringList &lines,
                               const QColor &lineColour, bool withLastLine)
{
    const Room room = roomOf(m, x, y);
    const bool lastLine = withLastLine && lines.size() >= 2;
    const int b = q(0.56 * m.H);
    blackPen(p);
    const Offsets o = specialOffsets(p, m, room, x, y, title, b,
                                     lastLine ? 19 : lines.isEmpty() ? enBelow(m, b) : 3);
    specialFrameHead(p, m, room, x, y, title, o);
    if (lines.isEmpty())
        return;
    if (lastLine) {
        pinMark(p, x, y + b + o.dy(14));
        p.setPen(lineColour);
        drawInside(p, room, x + 13, y + b + o.dy(19), lines.last());
    }
    // Drawn in the current pen: black, or the line colour after the last line.
    pinMark(p, x, y + b - o.dy(2));
    p.setPen(lineColour);
    drawInside(p, room, x + 13, y + b + o.dy(3), lines.at(0));
}

} // namespace

void drawBoxFrame(QPainter &p, BoxFrame frame, const CellMetrics &m, int x, int y,
                  const QString &title, const QStringList &lines, const QFont &font,
                  const QColor &lineColour)
{
    switch (frame) {
    case BoxFrame::Generic:
        drawGenericBoxFrame(p, m, x, y, title, lines, font, lineColour);
        break;
    case BoxFrame::Pid:
        drawPidBoxFrame(p, m, x, y, title, lines, font, lineColour);
        break;
    case BoxFrame::FreePort:
        drawFreePortBoxFrame(p, m, x, y, title, lines, lineColour);
        break;
    case BoxFrame::Clock:
        drawClockOrInterruptFrame(p, m, x, y, title, lines, lineColour, false);
        break;
    case BoxFrame::Interrupt:
        drawClockOrInterruptFrame(p, m, x, y, title, lines, lineColour, true);
        break;
    }
}

} // namespace LadderPaint
