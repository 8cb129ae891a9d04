#include "NumberText.h"

#include <sqlite3.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>

namespace NumberText {

char *writeInteger(char *out, qint64 value)
{
    return std::to_chars(out, out + MaxLength, value).ptr;
}

namespace {

constexpr int kDigits = 15;

// Lays out the significant digits (no trailing zeros) of a value d.ddd x 10^exponent the way
// SQLite's "%!.15g" does.
char *layOut(char *out, bool negative, const char *digits, int count, int exponent)
{
    if (negative)
        *out++ = '-';
    if (exponent < -4 || exponent >= kDigits) {
        *out++ = digits[0];
        *out++ = '.';
        if (count > 1) {
            std::memcpy(out, digits + 1, size_t(count - 1));
            out += count - 1;
        } else {
            *out++ = '0';
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        int e = std::abs(exponent);
        if (e >= 100) {
            *out++ = char('0' + e / 100);
            e %= 100;
        }
        *out++ = char('0' + e / 10);
        *out++ = char('0' + e % 10);
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            *out++ = i < count ? digits[i] : '0';
        *out++ = '.';
        if (count > exponent + 1) {
            std::memcpy(out, digits + exponent + 1, size_t(count - exponent - 1));
            out += count - exponent - 1;
        } else {
            *out++ = '0';
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            *out++ = '0';
        std::memcpy(out, digits, size_t(count));
        out += count;
    }
    return out;
}

} // namespace

char *writeReal(char *out, double value)
{
    const double magnitude = std::fabs(value);
    // A normal number below 1e100: its 17 significant digits, correctly rounded, tell its
    // 15-digit rounding (SQLite's) unless the two digits after the 15th are near 50, where
    // the last-place errors of SQLite's long-double arithmetic could tip it. (From 1e100 on
    // SQLite scales by the inexact double 1e100 and rounds differently more often.)
    if (magnitude >= DBL_MIN && magnitude < 1e100) {
        char text[32];  // "d.dddddddddddddddde-308"
        const auto result = std::to_chars(text, text + sizeof text, magnitude,
                                          std::chars_format::scientific, 16);
        const char *end = result.ptr;
        // text: a digit, ".", 16 digits, "e", the sign and the exponent.
        if (end - text > 20 && text[1] == '.' && text[18] == 'e') {
            const int tail = (text[17] - '0') + 10 * (text[16] - '0');
            if (tail < 48 || tail > 52) {
                char digits[kDigits + 1];
                digits[0] = '0';  // room for a carry
                digits[1] = text[0];
                std::memcpy(digits + 2, text + 2, kDigits - 1);
                int exponent = 0;
                for (const char *p = text + 20; p < end; ++p)
                    exponent = exponent * 10 + (*p - '0');
                if (text[19] == '-')
                    exponent = -exponent;
                if (tail > 50) {
                    int i = kDigits;
                    while (digits[i] == '9')
                        digits[i--] = '0';
                    ++digits[i];
                }
                const char *first = digits + 1;
                if (digits[0] != '0') {
                    first = digits;
                    ++exponent;
                }
                int count = kDigits;
                while (count > 1 && first[count - 1] == '0')
                    --count;
                return layOut(out, value < 0, first, count, exponent);
            }
        }
    } else if (value == 0) {
        std::memcpy(out, "0.0", 3);  // -0.0 too: SQLite signs only values below zero
        return out + 3;
    }
    // Near a rounding tie, subnormal, huge or infinite: SQLite's own formatting.
    sqlite3_snprintf(MaxLength, out, "%!.15g", value);
    return out + std::strlen(out);
}

} // namespace NumberText
