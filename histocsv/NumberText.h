#ifndef NUMBERTEXT_H
#define NUMBERTEXT_H

#include <QtGlobal>

// The texts SQLite gives for its numbers (what sqlite3_column_text returns for an INTEGER or
// a REAL value), made without asking SQLite for a text copy of each value. Each writes at most
// MaxLength characters at out and returns the end of what it wrote.
namespace NumberText {

constexpr int MaxLength = 32;

// Plain decimal, "-" for negative values.
char *writeInteger(char *out, qint64 value);

// SQLite's "%!.15g": 15 significant digits, trailing zeros dropped but at least one digit
// after the point ("1.0"), exponent form ("1.0e+15", "1.0e-05") below 1e-4 and from 1e15
// on, no sign for -0.0, "Inf" and "-Inf".
char *writeReal(char *out, double value);

} // namespace NumberText

#endif
