#include "ladder/CommentWrap.h"

#include <QFontMetrics>

#include "common/CellMetrics.h"

namespace {
constexpr int kLineMargin = 30;
}

namespace {

// What of the comment font decides its line height. A QFont itself is not kept: one held past
// the application's end keeps its font engines alive.
struct CommentFontKey
{
    QString family;
    qreal pointSize = -1;
    int pixelSize = -1;
    int weight = -1;
    int style = -1;
    int stretch = -1;
    int strategy = -1;
    int hinting = -1;

    static CommentFontKey of(const QFont &font)
    {
        return {font.family(), font.pointSizeF(), font.pixelSize(), int(font.weight()), int(font.style()),
                font.stretch(), int(font.styleStrategy()), int(font.hintingPreference())};
    }
    bool operator==(const CommentFontKey &o) const
    {
        return pointSize == o.pointSize && pixelSize == o.pixelSize && weight == o.weight && style == o.style
            && stretch == o.stretch && strategy == o.strategy && hinting == o.hinting && family == o.family;
    }
};

} // namespace

int commentLineHeight()
{
    // Every network's layout asks for it; font metrics cost far more than the layout itself
    // (a 59-program project has 59,000 networks), so the height is kept until the font changes.
    static CommentFontKey key;
    static int height = -1;
    CommentFontKey now = CommentFontKey::of(g_qfontCommentFont);
    if (height < 0 || !(now == key)) {
        key = std::move(now);
        height = QFontMetrics(g_qfontCommentFont).height();
    }
    return height;
}

int commentWrapWidth()
{
    return qRound(0.6 * (10 * int(g_cellWidth)));
}

QString wrapComment(const QString &text, const QFont &font, int wrapWidth)
{
    const QFontMetrics fm(font);
    QString out;
    out.reserve(text.size() + text.size() / 16);
    quint16 w = 0;          // width of the current line; 16 bits as in the stored layout
    bool lineEmpty = true;  // nothing on the current line yet
    for (const QChar c : text) {
        if (c == QLatin1Char('\n')) {
            // A break stands on its own line only when the margin alone reaches W.
            if (!lineEmpty && kLineMargin >= wrapWidth)
                out += QLatin1Char('\n');
            out += c;
            w = 0;
            lineEmpty = true;
            continue;
        }
        const quint16 grown = quint16(w + fm.horizontalAdvance(c));
        if (!lineEmpty && int(grown) + kLineMargin >= wrapWidth) {
            out += QLatin1Char('\n');
            w = quint16(fm.horizontalAdvance(c));
        } else {
            w = grown;
        }
        out += c;
        lineEmpty = false;
    }
    return out;
}

int wrappedLineCount(const QString &wrapped)
{
    return wrapped.isEmpty() ? 0 : int(wrapped.count(QLatin1Char('\n'))) + 1;
}
