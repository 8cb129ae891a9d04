#pragma once
// Comment layout shared by programs and networks: the line height L of the comment font, the
// wrap width W, and the word wrapping of comment texts.

#include <QFont>
#include <QString>

// L: line height of the comment font g_qfontCommentFont.
int commentLineHeight();
// W: wrap width of comments, 0.6 of the width of ten cells (612 at zoom 1).
int commentWrapWidth();

// Breaks text into lines no wider than wrapWidth - 30 pixels in font: a line break goes in
// front of each character that would make its line, plus a 30-pixel margin, reach wrapWidth.
// The text's own line breaks stay. A character wider than an empty line stays on that line,
// so every text wraps in one pass.
QString wrapComment(const QString &text, const QFont &font, int wrapWidth);

// Lines a wrapped text takes: its line breaks plus 1, or 0 for an empty text.
int wrappedLineCount(const QString &wrapped);
