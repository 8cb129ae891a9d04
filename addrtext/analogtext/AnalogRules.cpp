/*
 * Maps a PLC maker and register to an analog-address rule and formats the address texts of
 * successive groups. findAnalogRule walks the maker chain in order and returns the first matching
 * row's register rule or else that row's default. readStart parses the start number in the rule's
 * form, analogAddressText writes a group's text, and analogStep gives the increment to the next
 * group. Sums wrap at 32 bits.
 */
#include "AnalogRules.h"

#include "NameList.h"

#include <utility>
#include <vector>

namespace addrtext {

namespace {

// One row of the maker chain: register lists are checked in order, and others covers any register
// of these makers that no list names.
struct ChainRow
{
    Names makers;
    std::vector<std::pair<Names, AnalogRule>> registers;
    AnalogRule others;
};

// Field order is form, narrowStep, wideStep, looksUpFormat, lastStartOffset; decimal12 steps 1 for
// one-register formats and 2 for two-register ones.
constexpr AnalogRule decimal12{AnalogRule::Decimal, 1, 2, true, 2};
constexpr AnalogRule decimal24{AnalogRule::Decimal, 2, 4, true, 2};
constexpr AnalogRule hexadecimal12{AnalogRule::Hexadecimal, 1, 2, true, 2};

const std::vector<ChainRow>& makerChain()
{
    static const std::vector<ChainRow> chain = {
        {{"MITSUBISHI"}, {{{"W", "SW"}, {AnalogRule::Hexadecimal, 1, 2, true, 1}}}, decimal12},
        {{"Emerson Network Power", "Vigor Electric Corp.", "Delta Corporation", "Xinje Electronic",
          "Letrun Technology"},
         {},
         decimal12},
        {{"SIEMENS"},
         {{{"TV", "CV"}, decimal12}, {{"VD", "DBD"}, {AnalogRule::Decimal, 4, 4, true, 2}}},
         decimal24},
        {{"KDN Automation Corp.", "HollySys Group"}, {}, decimal24},
        {{"Modicon Corp.", "Fatek Automation Corp.", "Haiwell Technology corp.", "Keyence Corp.",
          "Techwayson Technology", "Modbus", "JiaChuang Technology", "Lust Server", "Altec Electronics",
          "Yokogawa Electric Corp.", "AIBUS Protocol", "Kstar Technology", "SEARI", "Shimaden"},
         {{{"3x_D", "4x_D"}, {AnalogRule::Decimal, 2, 2, false, 2}}},
         decimal12},
        {{"Fuji Electric Corp.", "Hitachi Industrial"}, {}, hexadecimal12},
        {{"LG Industrial Systems"}, {}, decimal12},
        {{"Koyo Electronics"}, {}, {AnalogRule::Octal, 1, 2, true, 2}},
        {{"MATSUSHITA"}, {}, decimal12},
        {{"OMRON"}, {}, decimal12},
        {{"Quorvex", "Advantech Distributed I/O", "GE Corporation", "Nanda Auto Technology"}, {}, decimal12},
        {{"IDEC Corporation"}, {}, decimal24},
        {{"TaiAn Technology"}, {}, decimal12},
        {{"Allen-Bradley"},
         {{{"I", "O", "B"}, {AnalogRule::AllenBradleyBit, 1, 2, true, 2}}},
         {AnalogRule::AllenBradleyWord, 1, 2, true, 2}},
        {{"ZhengHang Electronics"}, {}, decimal24},
    };
    return chain;
}

int readDecimal(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    // Text that is not a decimal integer, including empty text, reads as 0.
    return ok ? value : 0;
}

int wrap32(qint64 value)
{
    // Keeps the low 32 bits, so 2^32 + 5 gives 5 and 2^31 gives INT_MIN.
    return static_cast<int>(static_cast<quint32>(value));
}

} // namespace

std::optional<AnalogRule> findAnalogRule(const QString& maker, const QString& registerName)
{
    for (const ChainRow& row : makerChain()) {
        if (!names(row.makers, maker))
            continue;
        for (const auto& [registers, rule] : row.registers) {
            if (names(registers, registerName))
                return rule;
        }
        // The maker matched but the register is not listed, so the row's default applies and later
        // rows are never consulted.
        return row.others;
    }
    return std::nullopt;
}

AnalogRule panelRule()
{
    return AnalogRule{AnalogRule::Decimal, 1, 2, true, 1};
}

AnalogStart readStart(const AnalogRule& rule, const QString& numberText)
{
    AnalogStart start;
    switch (rule.form) {
    case AnalogRule::Decimal:
        start.value = readDecimal(numberText);
        break;
    case AnalogRule::Hexadecimal: {
        // The host's long is 32 bits: a text beyond the signed 32-bit range does not convert.
        bool ok = false;
        const int value = numberText.toInt(&ok, 16);
        start.value = ok ? value : 0;
        break;
    }
    case AnalogRule::Octal:
        start.value = octalToInt(numberText);
        break;
    case AnalogRule::AllenBradleyBit:
    case AnalogRule::AllenBradleyWord: {
        const int colon = numberText.indexOf(QLatin1Char(':'));
        // With no colon, colon is -1, so the prefix is empty and rest is the whole text; for
        // "N7:12" the prefix is "N7:" and rest is "12".
        start.prefix = numberText.left(colon + 1);
        const QString rest = numberText.mid(colon + 1);
        if (rule.form == AnalogRule::AllenBradleyWord) {
            start.value = readDecimal(rest);
            break;
        }
        const int slash = rest.indexOf(QLatin1Char('/'));
        const int word = readDecimal(slash < 0 ? rest : rest.left(slash));
        const int bit = slash < 0 ? 0 : readDecimal(rest.mid(slash + 1));
        // Bit form folds word and bit into one bit index: "B3:2/5" gives 2*16+5 = 37.
        start.value = wrap32(qint64(word) * 16 + bit);
        break;
    }
    }
    return start;
}

QString analogAddressText(const AnalogRule& rule, const QString& registerName, const QString& prefix,
                          int value, int row)
{
    switch (rule.form) {
    case AnalogRule::Decimal:
        return registerName + QString::asprintf("%d", value);
    case AnalogRule::Hexadecimal:
        return registerName + QString::asprintf("%x", static_cast<unsigned>(value));
    case AnalogRule::Octal:
        return registerName + QString::asprintf("%o", static_cast<unsigned>(value));
    case AnalogRule::AllenBradleyBit: {
        // The row is added to the value and capped at 4096; value 37 at row 8 gives 45, written as
        // 2/13.
        const int x = static_cast<int>(qMin<qint64>(qint64(value) + row, 4096));
        return registerName + prefix + QString::asprintf("%d/%d", x / 16, x % 16);
    }
    case AnalogRule::AllenBradleyWord: {
        const int x = static_cast<int>(qMin<qint64>(qint64(value) + row, 255));
        return registerName + prefix + QString::asprintf("%d", x);
    }
    }
    return QString();
}

int analogStep(const AnalogRule& rule, int formatCode)
{
    // Codes 1, 3, 5 and 6 take two registers and so the wide step; any other code takes the narrow
    // step.
    const bool twoRegisters = formatCode == 1 || formatCode == 3 || formatCode == 5 || formatCode == 6;
    return twoRegisters ? rule.wideStep : rule.narrowStep;
}

int octalToInt(const QString& text)
{
    // Horner's rule gives the sum of digit * 8^place; 32-bit wrapping keeps long texts defined.
    quint32 value = 0;
    for (const QChar c : text) {
        // A digit 8 or 9 still adds its own value, so "19" reads as 1*8+9 = 17; any non-digit adds
        // 0.
        const int digit = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ? c.unicode() - '0' : 0;
        value = value * 8u + static_cast<quint32>(digit);
    }
    return static_cast<int>(value);
}

} // namespace addrtext
