#include "ladder/PaintFit.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>

#include <algorithm>

namespace LadderPaint {

namespace {

constexpr int SMALLEST_PIXEL_SIZE = 6;

int fitAdvance(const QFont &font, const QString &text)
{
    return QFontMetrics(font).horizontalAdvance(text);
}

QFont fitStretched(QFont font, int stretch)
{
    font.setStretch(stretch);
    return font;
}

// The first stretch from `from` down to `to` (steps of 5) at which text fits, or 0.
int fittingStretch(const QFont &font, const QString &text, int room, int from, int to)
{
    for (int stretch = from; stretch >= to; stretch -= 5)
        if (fitAdvance(fitStretched(font, stretch), text) <= room)
            return stretch;
    return 0;
}

// A fitting with the glyphs its text covers in its font.
FittedText fitted(const QString &text, const QFont &font)
{
    return {text, font, QFontMetrics(font).tightBoundingRect(text)};
}

int fitPixelSize(const QFont &font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

// The text at the given stretch, made smaller a pixel at a time until it fits; the smallest
// size when none does.
FittedText fitShrunk(const QString &text, const QFont &font, int stretch, int room)
{
    QFont f = fitStretched(font, stretch);
    for (int px = fitPixelSize(font) - 1; px >= SMALLEST_PIXEL_SIZE; --px) {
        f.setPixelSize(px);
        if (fitAdvance(f, text) <= room)
            break;
    }
    return fitted(text, f);
}

// Fittings already worked out, by text, font and room: a repaint shows the same lines in the
// same places again, and a line too wide takes a dozen measurements. Painting happens on the
// GUI thread only; the cache is dropped whole when it grows past a few screens' worth.
using Fitter = FittedText (*)(const QString &, const QFont &, int);

QHash<QString, FittedText> &fitCache()
{
    static QHash<QString, FittedText> cache;
    return cache;
}

// The fitting under key (room, kind, font and text), made by make() where it is not known yet.
template <typename Make>
FittedText cachedFitting(int room, char kind, const QFont &font, const QString &text, Make make)
{
    QHash<QString, FittedText> &cache = fitCache();
    const QString key = QString::number(room) + QLatin1Char(kind) + font.key() + QChar(0x1F) + text;
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    if (cache.size() > 4096)
        cache.clear();
    return *cache.insert(key, make());
}

FittedText fitCached(Fitter fit, char kind, const QString &text, const QFont &font, int room)
{
    return cachedFitting(room, kind, font, text, [&] { return fit(text, font, room); });
}

FittedText boxLineUncached(const QString &line, const QFont &font, int room);
FittedText wholeUncached(const QString &text, const QFont &font, int room);

} // namespace

BoxLine splitBoxLine(const QString &line)
{
    static const QString equals = QStringLiteral(" = ");
    const int eq = int(line.indexOf(equals));
    if (eq > 0)
        return {line.left(eq + equals.size()), line.mid(eq + equals.size())};
    // The first colon, ASCII or full-width (as a Chinese label may end).
    int colon = int(line.indexOf(QLatin1Char(':')));
    const int wide = int(line.indexOf(QChar(0xFF1A)));
    if (wide >= 0 && (colon < 0 || wide < colon))
        colon = wide;
    if (colon > 0 && colon + 1 < line.size())
        return {line.left(colon + 1), line.mid(colon + 1)};
    return {QString(), line};
}

QString shortenedLabel(const QString &label)
{
    const QString tail = label.endsWith(QStringLiteral(" = ")) ? QStringLiteral(" = ")
                                                                 : label.right(1);
    const QString name = label.chopped(tail.size());
    if (name.size() <= 3)
        return label;
    return name.left(3) + QChar(0x2026) + tail;
}

FittedText fitBoxLine(const QString &line, const QFont &font, int room)
{
    return fitCached(boxLineUncached, 'b', line, font, room);
}

FittedText fitWhole(const QString &text, const QFont &font, int room)
{
    return fitCached(wholeUncached, 'w', text, font, room);
}

FittedText fitBoxLineIn(const QString &line, const QFont &font, int width, int height)
{
    const FittedText whole = fitBoxLine(line, font, width);
    if (whole.glyphs.height() <= height)
        return whole;
    const BoxLine parts = splitBoxLine(line);
    if (parts.label.isEmpty())
        return fitHeight(whole, height);
    return fitHeight(fitBoxLine(parts.data, font, width), height);
}

FittedText fitHeight(const FittedText &fitting, int height)
{
    if (fitting.glyphs.height() <= height)
        return fitting;
    return cachedFitting(height, 'h', fitting.font, fitting.text, [&] {
        FittedText out = fitting;
        QFont f = fitting.font;
        for (int px = fitPixelSize(f) - 1; px >= SMALLEST_PIXEL_SIZE; --px) {
            f.setPixelSize(px);
            out = fitted(fitting.text, f);
            if (out.glyphs.height() <= height)
                break;
        }
        return out;
    });
}

int dropFittings()
{
    QHash<QString, FittedText> &cache = fitCache();
    const int dropped = int(cache.size());
    cache = {}; // a cleared hash keeps its buckets
    return dropped;
}

namespace {

FittedText boxLineUncached(const QString &line, const QFont &font, int room)
{
    QFont plain = fitStretched(font, QFont::Unstretched);
    if (room <= 0 || fitAdvance(plain, line) <= room)
        return fitted(line, plain);
    if (const int s = fittingStretch(font, line, room, 95, 80))
        return fitted(line, fitStretched(font, s));
    const BoxLine parts = splitBoxLine(line);
    if (!parts.label.isEmpty()) {
        const QString shorter = shortenedLabel(parts.label) + parts.data;
        if (shorter != line)
            if (const int s = fittingStretch(font, shorter, room, 100, 80))
                return fitted(shorter, fitStretched(font, s));
        if (const int s = fittingStretch(font, parts.data, room, 100, 80))
            return fitted(parts.data, fitStretched(font, s));
    }
    if (const int s = fittingStretch(font, parts.data, room, 75, 70))
        return fitted(parts.data, fitStretched(font, s));
    return fitShrunk(parts.data, font, 70, room);
}

FittedText wholeUncached(const QString &text, const QFont &font, int room)
{
    QFont plain = fitStretched(font, QFont::Unstretched);
    if (room <= 0 || fitAdvance(plain, text) <= room)
        return fitted(text, plain);
    if (const int s = fittingStretch(font, text, room, 95, 70))
        return fitted(text, fitStretched(font, s));
    return fitShrunk(text, font, 70, room);
}

} // namespace

QFont fontCappedTo(const QFont &font, int maxPixelSize)
{
    if (maxPixelSize <= 0 || fitPixelSize(font) <= maxPixelSize)
        return font;
    QFont f = font;
    f.setPixelSize(std::max(maxPixelSize, SMALLEST_PIXEL_SIZE));
    return f;
}

} // namespace LadderPaint
