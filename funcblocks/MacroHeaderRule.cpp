#include "funcblocks/MacroHeaderRule.h"

#include <QRegularExpression>

namespace MacroHeaderRule {

namespace {

// The parameter part of a line: from after its first "(" to the next "(" or the end; a line
// without "(" has none.
bool parameterPart(QStringView line, QStringView* part)
{
    const qsizetype open = line.indexOf(QLatin1Char('('));
    if (open < 0)
        return false;
    QStringView rest = line.mid(open + 1);
    const qsizetype next = rest.indexOf(QLatin1Char('('));
    *part = next < 0 ? rest : rest.left(next);
    return true;
}

} // namespace

bool isHeaderLine(QStringView line)
{
    // Whole-text match; "." takes any character, a carriage return of a CRLF text included.
    static const QRegularExpression header(
        QRegularExpression::anchoredPattern(QStringLiteral(".*WORD.*W.*,.*BIT.*B.*")),
        QRegularExpression::DotMatchesEverythingOption);
    QStringView part;
    if (!parameterPart(line, &part))
        return false;
    // Most lines of a block hold no "BIT" at all; they need no pattern match.
    if (!part.contains(QLatin1String("BIT")))
        return false;
    return header.match(part).hasMatch();
}

QString headerName(QStringView line)
{
    const qsizetype open = line.indexOf(QLatin1Char('('));
    QStringView head = open < 0 ? line : line.left(open);
    // Indentation is not the blank that ends the return type: "  static void Fun2(" names
    // "void Fun2", as the same line without indentation does.
    qsizetype start = 0;
    while (start < head.size() && head.at(start).isSpace())
        ++start;
    head = head.mid(start);
    const qsizetype blank = head.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return QString();
    return head.mid(blank).trimmed().toString();
}

} // namespace MacroHeaderRule
