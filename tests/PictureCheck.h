#pragma once
// Judging pictures by shape and contrast. Text and antialiased lines take other colours on
// another machine (font versions, hinting, antialiasing, subpixel order), so a check asks
// whether there is ink where it belongs, how dark it is, and which family of colours it is
// in; never whether a pixel has one exact colour. Solid fills of rectangles may still be
// compared exactly (QColor of one pixel well inside the fill).

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>

namespace picture_check {

// 0 (black) to 255 (white).
inline int luminance(QRgb c)
{
    return qGray(c);
}

// Pixels of area (the whole picture when it is null) for which wanted holds.
inline int countPixels(const QImage &picture, const QRect &area,
                       const std::function<bool(QRgb)> &wanted)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect r = (area.isNull() ? image.rect() : area).intersected(image.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            n += wanted(line[x]) ? 1 : 0;
    }
    return n;
}

// Ink: pixels darker than `below` (dark text, rungs and frames on a light ground).
inline int inkCount(const QImage &picture, const QRect &area = QRect(), int below = 128)
{
    return countPixels(picture, area, [below](QRgb c) { return luminance(c) < below; });
}

// The smallest rectangle holding all ink of area; null without ink.
inline QRect inkBounds(const QImage &picture, const QRect &area = QRect(), int below = 128)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const QRect r = (area.isNull() ? image.rect() : area).intersected(image.rect());
    QRect bounds;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            if (luminance(image.pixel(x, y)) < below)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Colour families by hue, for coloured text and lines: a pixel belongs when it is clearly
// coloured (saturation and value both at least 60 of 255) and its hue lies in the family's
// band. Antialiased edges of blue text are lighter blues, never greens.
enum class Hue { Red, Yellow, Green, Cyan, Blue, Magenta };

inline bool inHueFamily(QRgb c, Hue family)
{
    const QColor colour(c);
    if (colour.hsvSaturation() < 60 || colour.value() < 60)
        return false;
    const int h = colour.hsvHue();
    switch (family) {
    case Hue::Red: return h >= 330 || h < 20;
    case Hue::Yellow: return h >= 40 && h < 70;
    case Hue::Green: return h >= 80 && h < 160;
    case Hue::Cyan: return h >= 170 && h < 200;
    case Hue::Blue: return h >= 200 && h < 260;
    case Hue::Magenta: return h >= 270 && h < 330;
    }
    return false;
}

inline int hueCount(const QImage &picture, const QRect &area, Hue family)
{
    return countPixels(picture, area, [family](QRgb c) { return inHueFamily(c, family); });
}

// Grey pixels (no colour to speak of) between the two luminances, both included.
inline int greyCount(const QImage &picture, const QRect &area, int from, int to)
{
    return countPixels(picture, area, [from, to](QRgb c) {
        const QColor colour(c);
        const int l = luminance(c);
        return colour.hsvSaturation() < 20 && l >= from && l <= to;
    });
}

} // namespace picture_check
