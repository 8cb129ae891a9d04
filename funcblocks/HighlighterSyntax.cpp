/*
 * Builds the C colouring rules once in the constructor and applies them to each line as the editor
 * asks. Every rule's matches are formatted in list order, so a later rule's format replaces an
 * earlier one's on the characters they share, as with a keyword inside quoted text. Block comments
 * are painted last, over everything, and an open comment is carried to the next line through the
 * block state.
 */
#include "funcblocks/HighlighterSyntax.h"

namespace {

const char *const kKeywordPatterns[] = {
    "\\bchar\\b",      "\\bclass\\b",     "\\bconst\\b",     "\\bdouble\\b",
    "\\benum\\b",      "\\bexplicit\\b",  "\\bfriend\\b",    "\\binline\\b",
    "\\bint\\b",       "\\blong\\b",      "\\bnamespace\\b", "\\boperator\\b",
    "\\bprivate\\b",   "\\bprotected\\b", "\\bpublic\\b",    "\\bshort\\b",
    "\\bsignals\\b",   "\\bsigned\\b",    "\\bslots\\b",     "\\bstatic\\b",
    "\\bstruct\\b",    "\\btemplate\\b",  "\\btypedef\\b",   "\\btypename\\b",
    "\\bunion\\b",     "\\bunsigned\\b",  "\\bvirtual\\b",   "\\bvoid\\b",
    "\\bvolatile\\b",  "\\#include\\b",   "\\bfloat\\b",     "\\bif\\b",
    "\\belse\\b",      "\\bfor\\b",       "\\bswitch\\b",    "\\bcase\\b",
    "\\bbreak\\b",     "\\bbool\\b",      "\\bunsigned int\\b",
    "\\bsigned short int\\b",             "\\bsigned int\\b",
};
// Adding or removing a keyword pattern means changing this count as well, or the build stops here.
static_assert(sizeof kKeywordPatterns / sizeof kKeywordPatterns[0] == 41, "41 keyword rules");

} // namespace

HighlighterSyntax::HighlighterSyntax(QTextDocument *parent)
    : QSyntaxHighlighter(parent),
      blockCommentStart(QStringLiteral("/\\*")),
      blockCommentEnd(QStringLiteral("\\*/"))
{
    keywordFormat.setForeground(Qt::blue);
    keywordFormat.setFontWeight(QFont::Bold);
    classNameFormat.setForeground(Qt::darkMagenta);
    classNameFormat.setFontWeight(QFont::Bold);
    lineCommentFormat.setForeground(Qt::darkGreen);
    blockCommentFormat.setForeground(Qt::darkGreen);
    quoteFormat.setFontItalic(true);

    // Keywords are added first, so the class-name, line-comment and quote rules added after them
    // override keyword colour where they overlap.
    for (const char *pattern : kKeywordPatterns)
        addRule(QLatin1String(pattern), keywordFormat);
    addRule(QStringLiteral("\\bQ[A-Za-z]+\\b"), classNameFormat);
    addRule(QStringLiteral("//[^\n]*"), lineCommentFormat);
    // The match is greedy: on the line "a" x "b" it runs from the first quote to the last and is
    // one match.
    addRule(QStringLiteral("\".*\""), quoteFormat);
}

void HighlighterSyntax::addRule(const QString &pattern, const QTextCharFormat &format)
{
    // Word boundaries as Qt's old expressions had them: letters of every script are word
    // characters, so "中int" holds no keyword.
    HighlightRule rule{QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption),
                       format};
    // Compiles the pattern now rather than at its first match while the user types.
    rule.pattern.optimize();
    m_rules.append(rule);
}

void HighlighterSyntax::highlightBlock(const QString &text)
{
    for (const HighlightRule &rule : qAsConst(m_rules)) {
        QRegularExpressionMatch m = rule.pattern.match(text);
        while (m.hasMatch()) {
            const int index = int(m.capturedStart());
            const int length = int(m.capturedLength());
            setFormat(index, length, rule.format);
            // The next search starts where the match ended. Every pattern here matches at least
            // one character, and a rule that could match empty text would never move this loop
            // forward.
            m = rule.pattern.match(text, index + length);
        }
    }

    // State 0 stands unless a comment below is left open at the line's end.
    setCurrentBlockState(0);
    int start = previousBlockState() == 1 ? 0 : int(text.indexOf(blockCommentStart));
    while (start >= 0) {
        const QRegularExpressionMatch end = blockCommentEnd.match(text, start);
        int length;
        if (!end.hasMatch()) {
            setCurrentBlockState(1);
            length = int(text.length()) - start;
        } else {
            length = int(end.capturedStart()) - start + int(end.capturedLength());
        }
        setFormat(start, length, blockCommentFormat);
        // The search goes on after the painted comment, so a second comment on the same line is
        // found. If that one stays open, the state becomes 1.
        start = int(text.indexOf(blockCommentStart, start + length));
    }
}
