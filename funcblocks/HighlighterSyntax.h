#pragma once
// C colouring of a code editor's document: 44 rules applied in order to every line (keywords,
// Q class names, line comments, quoted text; a later rule wins where matches overlap), then
// the block comments, which may span lines (block state 1 = a comment is open at the line's
// end, 0 otherwise).

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QVector>

struct HighlightRule
{
    QRegularExpression pattern;
    QTextCharFormat format;
};

class HighlighterSyntax : public QSyntaxHighlighter
{
public:
    explicit HighlighterSyntax(QTextDocument *parent);

    const QVector<HighlightRule> &rules() const { return m_rules; }

    QRegularExpression blockCommentStart;
    QRegularExpression blockCommentEnd;
    QTextCharFormat keywordFormat;       // blue, bold
    QTextCharFormat classNameFormat;     // dark magenta, bold
    QTextCharFormat lineCommentFormat;   // dark green
    QTextCharFormat blockCommentFormat;  // dark green
    QTextCharFormat quoteFormat;         // italic in the editor's text colour

protected:
    void highlightBlock(const QString &text) override;

private:
    void addRule(const QString &pattern, const QTextCharFormat &format);

    QVector<HighlightRule> m_rules;
};
