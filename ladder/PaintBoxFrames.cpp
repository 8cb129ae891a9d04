#include "ladder/PaintBoxFrames.h"

#include "ladder/GraphIOElemBase.h"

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

// The painter's font, condensed as far as text needs to be no wider than room (down to 70 %
// of its width); the text, elided where even that is too wide.
QString fitted(QPainter &p, const QString &text, int room)
{
    QFont font = p.font();
    font.setStretch(QFont::Unstretched);
    p.setFont(font);
    if (room <= 0 || QFontMetrics(font).horizontalAdvance(text) <= room)
        return text;
    for (int stretch = 95; stretch >= 70; stretch -= 5) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            break;
    }
    p.setFont(font);
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, room);
}

// A text of a box from (px, py) on, kept inside the box's outline.
void drawInside(QPainter &p, const CellMetrics &m, int x, int px, int py, const QString &text)
{
    const QFont font = p.font();
    p.drawText(QPointF(px, py), fitted(p, text, innerRight(m, x) - px));
    p.setFont(font);
}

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
    p.drawText(QPointF(x + 51, y + 15), title);
    enableWire(p, m, x, y);
    p.drawText(QPointF(x + 13, y + q(0.26 * m.H + 5)), QStringLiteral("EN"));
}

void drawGenericBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                         const QStringList &lines, const QFont &font, const QColor &lineColour)
{
    const int H = m.H, W = m.Wbase;
    blackPen(p);
    p.setFont(font);
    outline(p, m, x, y);
    p.drawText(QPointF(x + 11 + q(0.4 * W), y + 3 + q(0.15 * H)), title);
    enableWire(p, m, x, y);
    p.drawText(QPointF(x + 13, y + q(0.26 * H + 8)), QStringLiteral("EN"));

    const int n = int(lines.size());
    if (n < 1)
        return;

    const auto row = [&](int i, int px, int py) { drawInside(p, m, x, px, py, lines.at(i)); };
    if (n == 4 || n == 5) {
        const int yb = y + q(0.46 * H);
        pinMark(p, x, yb - 2);
        pinMark(p, x, yb + 11);
        pinMark(p, x, yb + 23);
        if (n == 5)
            pinMark(p, x, yb + 38);
        p.setPen(lineColour);
        row(0, x + 13, yb + 3);
        row(1, x + 13, yb + 3 + q(0.13 * H));
        row(2, x + 13, yb + 3 + 2 * q(0.13 * H));
        if (n == 5)
            row(3, x + 13 + q(0.67 * W), yb + 3 + 2 * q(0.13 * H));
    } else if (n == 2 || n == 3) {
        const int yb = y + q(0.56 * H);
        pinMark(p, x, yb - 2);
        if (n == 3)
            pinMark(p, x, yb + 11);
        p.setPen(lineColour);
        row(0, x + 13, yb + 3);
        if (n == 3)
            row(1, x + 13, yb + 3 + q(0.16 * H));
    }

    // The output text, centred in a box near the lower right; a text wider than that box
    // starts at the left margin and keeps inside the outline (condensed, elided at worst).
    const QString &out = lines.at(n - 1);
    const int tw = textWidth(out, font);
    QRectF outRect(x + q(std::max(0.13 * W, 0.8 * (W - tw))), y + q(H - 0.2 * H),
                   q(1.1 * tw), q(0.2 * H));
    const int right = innerRight(m, x);
    if (outRect.left() + (outRect.width() + tw) / 2 > right) {
        outRect.setLeft(x + q(0.13 * W));
        outRect.setRight(right);
    }
    p.setPen(lineColour);
    p.drawText(outRect, Qt::AlignCenter, fitted(p, out, int(outRect.width())));
    p.setFont(font);
}

void drawPidBoxFrame(QPainter &p, const CellMetrics &m, int x, int y, const QString &title,
                     const QStringList &lines, const QFont &font, const QColor &lineColour)
{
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
    // Every text ends inside the outline: the right column (OUT, SV) moves left as far as its
    // widest text needs, not into the left texts of its rows; what still does not fit is
    // condensed or elided.
    const QFontMetrics fm(font);
    const int inner = innerRight(m, x);
    const int rightWidest = std::max(fm.horizontalAdvance(lines.at(4)),
                                     lines.size() > 5 ? fm.horizontalAdvance(lines.at(5)) : 0);
    const int leftWidest = std::max(fm.horizontalAdvance(lines.at(0)),
                                    lines.size() > 5 ? fm.horizontalAdvance(lines.at(1)) : 0);
    const int gap = fm.horizontalAdvance(QLatin1Char(' '));
    const int xr = std::max(std::min(x + 13 + q(0.58 * m.Wbase), inner - rightWidest),
                            xl + leftWidest + gap);
    const auto text = [&](int px, int py, const QString &line) { drawInside(p, m, x, px, py, line); };
    text(xl, t, lines.at(0));
    text(xr, t, lines.at(4));
    if (lines.size() > 5)
        text(xr, t + r, lines.at(5));
    text(xl, t + r, lines.at(1));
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
