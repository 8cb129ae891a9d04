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

// The last x a text of a box may reach: one pixel short of the outline's right side.
int innerRight(const CellMetrics &m, int x) { return x + m.Wb - 6; }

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

// A line of a box from (px, py) on, in at most room pixels: its label gives way before its
// operand does (see fitBoxLine). The painter's font is kept.
void drawFitted(QPainter &p, int px, int py, const QString &text, int room)
{
    const QFont font = p.font();
    const FittedText fitted = fitBoxLine(text, font, room);
    p.setFont(fitted.font);
    p.drawText(QPointF(px, py), fitted.text);
    p.setFont(font);
}

// A text of a box from (px, py) on, kept inside the box's outline.
void drawInside(QPainter &p, const CellMetrics &m, int x, int px, int py, const QString &text)
{
    drawFitted(p, px, py, text, innerRight(m, x) - px);
}

// The title from (px, py) on, condensed or smaller where the box is too narrow for it.
void drawTitle(QPainter &p, const CellMetrics &m, int x, int px, int py, const QString &title)
{
    const QFont font = p.font();
    const FittedText fitted = fitWhole(title, font, innerRight(m, x) - px);
    p.setFont(fitted.font);
    p.drawText(QPointF(px, py), fitted.text);
    p.setFont(font);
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

// Outline, title, enable wire and "EN" shared by the four special frames.
void specialFrameHead(QPainter &p, const CellMetrics &m, int x, int y, const QString &title)
{
    outline(p, m, x, y);
    drawTitle(p, m, x, x + 51, y + 15, title);
    enableWire(p, m, x, y);
    p.drawText(QPointF(x + 13, y + q(0.26 * m.H + 5)), QStringLiteral("EN"));
}

// The output text at the lower right, in at most room pixels: centred in a box of 1.1 times
// its width near the right, or from the left margin on when it is wider than that box leaves
// room for; alignedRight puts it against the outline instead, leaving the row's left part to
// a text of its own. Returns where the text starts.
int drawOutputText(QPainter &p, const CellMetrics &m, int x, int y, const QString &out,
                   int room, bool alignedRight)
{
    const int H = m.H, W = m.Wbase, right = innerRight(m, x);
    const FittedText fitted = fitBoxLine(out, p.font(), room);
    const int tw = lineWidth(fitted.font, fitted.text);
    QRectF outRect(x + q(std::max(0.13 * W, 0.8 * (W - tw))), y + q(H - 0.2 * H),
                   q(1.1 * tw), q(0.2 * H));
    if (alignedRight) {
        outRect.setLeft(right - tw);
        outRect.setRight(right);
    } else if (outRect.left() + (outRect.width() + tw) / 2 > right) {
        outRect.setLeft(x + q(0.13 * W));
        outRect.setRight(right);
    }
    const QFont font = p.font();
    p.setFont(fitted.font);
    p.drawText(outRect, Qt::AlignCenter, fitted.text);
    p.setFont(font);
    return int(outRect.center().x() - tw / 2.0);
}

void drawGenericBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                         const QStringList &lines, const QFont &baseFont, const QColor &lineColour)
{
    const int H = m.H, W = m.Wbase;
    const QFont font = boxFont(baseFont, m);
    blackPen(p);
    p.setFont(font);
    outline(p, m, x, y);
    drawTitle(p, m, x, x + 11 + q(0.4 * W), y + 3 + q(0.15 * H), title);
    enableWire(p, m, x, y);
    p.drawText(QPointF(x + 13, y + q(0.26 * H + 8)), QStringLiteral("EN"));

    const int n = int(lines.size());
    if (n < 1)
        return;

    const int xl = x + 13, inner = innerRight(m, x);
    const int gap = QFontMetrics(font).horizontalAdvance(QLatin1Char(' '));
    const auto row = [&](int i, int px, int py) { drawInside(p, m, x, px, py, lines.at(i)); };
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
        if (n == 5) {
            const int x4 = xl + q(0.67 * W);
            fourthOnOutputRow = lineWidth(font, lines.at(2)) + gap > x4 - xl
                                || lineWidth(font, lines.at(3)) > inner - x4;
            if (!fourthOnOutputRow) {
                drawFitted(p, xl, third, lines.at(2), x4 - gap - xl);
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
        if (n == 3)
            row(1, xl, yb + 3 + q(0.16 * H));
    }

    // The output text near the lower right; a fourth line moved to the output's row gets the
    // room left of it.
    p.setPen(lineColour);
    const QString &out = lines.at(n - 1);
    const int outLeftmost = x + q(0.13 * W);
    if (!fourthOnOutputRow) {
        drawOutputText(p, m, x, y, out, inner - outLeftmost, false);
        return;
    }
    const int total = inner - xl - gap;
    const int outRoom = total - firstShare(total, lineWidth(font, lines.at(3)), lineWidth(font, out));
    const int outLeft = drawOutputText(p, m, x, y, out, outRoom, true);
    drawFitted(p, xl, y + q(0.46 * H) + 3 + 3 * q(0.13 * H), lines.at(3), outLeft - gap - xl);
}

void drawPidBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                     const QStringList &lines, const QFont &baseFont, const QColor &lineColour)
{
    const QFont font = boxFont(baseFont, m);
    blackPen(p);
    p.setFont(font);
    specialFrameHead(p, m, x, y, title);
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
    const QFontMetrics fm(font);
    const int inner = innerRight(m, x);
    const bool six = lines.size() > 5;
    const int rightWidest = std::max(fm.horizontalAdvance(lines.at(4)),
                                     six ? fm.horizontalAdvance(lines.at(5)) : 0);
    const int leftWidest = std::max(fm.horizontalAdvance(lines.at(0)),
                                    six ? fm.horizontalAdvance(lines.at(1)) : 0);
    const int gap = fm.horizontalAdvance(QLatin1Char(' '));
    const int leftRoom = firstShare(inner - xl - gap, leftWidest, rightWidest);
    const int xr = std::max(std::min(x + 13 + q(0.58 * m.Wbase), inner - rightWidest),
                            xl + leftRoom + gap);
    const auto text = [&](int px, int py, const QString &line) { drawInside(p, m, x, px, py, line); };
    drawFitted(p, xl, t, lines.at(0), xr - gap - xl);
    text(xr, t, lines.at(4));
    if (six)
        text(xr, t + r, lines.at(5));
    drawFitted(p, xl, t + r, lines.at(1), six ? xr - gap - xl : inner - xl);
    text(xl, t + 2 * r, lines.at(2));
    text(xl, t + 3 * r, lines.at(3));
}

void drawFreePortBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                          const QStringList &lines, const QColor &lineColour)
{
    blackPen(p);
    specialFrameHead(p, m, x, y, title);
    if (lines.size() != 3)
        return;
    const int b = y + q(0.46 * m.H);
    pinMark(p, x, b);
    pinMark(p, x, b + 15);
    pinMark(p, x, b + 27);
    p.setPen(lineColour);
    drawInside(p, m, x, x + 13, b + 5, lines.at(0));
    drawInside(p, m, x, x + 13, b + 20, lines.at(1));
    drawInside(p, m, x, x + 13, b + 35, lines.at(2));
}

// The clock frame shows its first line only; the interrupt frame shows the same first line,
// after the last line when it has two or more.
void drawClockOrInterruptFrame(QPainter &p, const CellMetrics &m, int x, int y,
                               const QString &title, const QStringList &lines,
                               const QColor &lineColour, bool withLastLine)
{
    blackPen(p);
    specialFrameHead(p, m, x, y, title);
    if (lines.isEmpty())
        return;
    const int b = y + q(0.56 * m.H);
    if (withLastLine && lines.size() >= 2) {
        pinMark(p, x, b + 14);
        p.setPen(lineColour);
        drawInside(p, m, x, x + 13, b + 19, lines.last());
    }
    // Drawn in the current pen: black, or the line colour after the last line.
    pinMark(p, x, b - 2);
    p.setPen(lineColour);
    drawInside(p, m, x, x + 13, b + 3, lines.at(0));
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
