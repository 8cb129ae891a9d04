// Maker notation rules for the addresses of analog alarms.
#pragma once

#include <QString>

#include <optional>

namespace addrtext {

struct AnalogRule
{
    enum Form { Decimal, Hexadecimal, Octal, AllenBradleyBit, AllenBradleyWord };
    Form form = Decimal;
    int narrowStep = 1;
    int wideStep = 2;
    bool looksUpFormat = true;   // false: always the narrow step, rowFormats untouched
    int lastStartOffset = 2;     // groups start at rows k <= rowCount - lastStartOffset
};

// The start of an address run: the value and, for the Allen-Bradley forms, the "file:" prefix.
struct AnalogStart
{
    int value = 0;
    QString prefix;
};

// The rule of the first maker of the chain equal to maker (exact, case-sensitive), or none.
std::optional<AnalogRule> findAnalogRule(const QString& maker, const QString& registerName);
// The rule for addresses of the panel itself.
AnalogRule panelRule();

AnalogStart readStart(const AnalogRule& rule, const QString& numberText);
// The text of the group starting at row 'row' whose current value is 'value'.
QString analogAddressText(const AnalogRule& rule, const QString& registerName, const QString& prefix,
                          int value, int row);
// The step after a group with the given data format code.
int analogStep(const AnalogRule& rule, int formatCode);

// Reads an octal number text digit by digit; non-digits read as 0, 8 and 9 as themselves.
int octalToInt(const QString& text);

} // namespace addrtext
