#pragma once
// Fitting of the texts a cell paints into the room its figure gives them. An operand is
// never cut: a line gives up width in steps (condensed face, shortened label, no label,
// narrower face, smaller size) and keeps its operand whole.

#include <QFont>
#include <QRect>
#include <QString>

namespace LadderPaint {

// A box line split into its label ("OUT:", "SV = ") and the operand text after it.
struct BoxLine
{
    QString label;
    QString data;
};
BoxLine splitBoxLine(const QString &line);

// A label shortened to the first three characters of its name and its colon: "Pulses:" ->
// "Pul…:"; a name of three characters or fewer comes back as it is.
QString shortenedLabel(const QString &label);

// The text to draw and the font to draw it in, and the rectangle its glyphs cover about the
// start of its baseline (top above it negative), by which a frame keeps it between its sides.
struct FittedText
{
    QString text;
    QFont font;
    QRect glyphs;
};

// A box line in at most room pixels, trying in order: the whole line, condensed down to 80 %;
// the label shortened; the label dropped; the operand condensed down to 70 %; smaller sizes.
// A line that fits keeps the font unchanged.
FittedText fitBoxLine(const QString &line, const QFont &font, int room);

// A text that is read as a whole (a title, a mnemonic, a contact's operand): condensed down
// to 70 %, then smaller.
FittedText fitWhole(const QString &text, const QFont &font, int room);

// A box line in at most width pixels as fitBoxLine gives it, whose glyphs are no taller than
// height pixels: where they are taller, the label gives way first (dropped), then the size.
FittedText fitBoxLineIn(const QString &line, const QFont &font, int width, int height);

// A fitted text no taller than height pixels: its glyphs in smaller sizes where they are
// taller (down to the smallest size); one that is low enough comes back as it is.
FittedText fitHeight(const FittedText &fitting, int height);

// Forgets the fittings worked out so far (the texts of a closed project); returns how many.
int dropFittings();

// The font at most maxPixelSize pixels high (a larger one gets that size); a font within it
// comes back as it is.
QFont fontCappedTo(const QFont &font, int maxPixelSize);

} // namespace LadderPaint
