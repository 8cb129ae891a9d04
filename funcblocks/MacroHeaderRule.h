#pragma once
// The header rule of a C function block: the line that declares the block's function, of the
// form "void NAME(WORD W, BIT B)", and the name taken from it. The code editor renames a block
// from its header as the user types; the rename dialog rewrites headers found by the same test.

#include <QString>
#include <QStringView>

namespace MacroHeaderRule {

// True when the text of line after its first "(" (up to the next "(", or to the line's end)
// reads, as a whole, like "WORD ... W ... , ... BIT ... B".
bool isHeaderLine(QStringView line);

// The name a header line gives its block: the text before the first "(", without its leading
// white space, from its first blank on, trimmed. Empty when that text has no blank or only
// blanks after it ("Fun1(WORD W, BIT B)", "void\tFun1(WORD W, BIT B)"): such a header names
// nothing. Only meaningful for a line that isHeaderLine accepts; it does not test that again.
QString headerName(QStringView line);

} // namespace MacroHeaderRule
