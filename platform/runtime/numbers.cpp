/*
 * Converts between numbers and text and does the language's rounding and whole-number division.
 * val strips blanks, then either hands an "&" text to radixValue or collects the decimal
 * characters it accepts for strtod. cint, clng and intDivide share roundHalfEven and test the
 * range while the value is still a double, so the cast cannot overflow; on failure they record an
 * error and return 0.
 */
#include "platform/runtime/numbers.h"

#include "platform/runtime/err.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace rt {
namespace {

bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Digits of base 16 or 8 after "&H" or "&O", read as 16 or 32-bit two's complement.
double radixValue(const std::string& s, size_t i, int base) {
    std::uint64_t v = 0;
    int digits = 0;
    for (; i < s.size(); ++i) {
        char c = s[i];
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        if (d >= base) break;
        // Stops before a further digit could push bits out of the 64, so at most 16 significant
        // hex digits count.
        if (v > (UINT64_MAX >> 4)) break;
        v = v * static_cast<unsigned>(base) + static_cast<unsigned>(d);
        ++digits;
    }
    // For hex the digit count matters as well as the value: "&HFFFF" is -1, but "&H0FFFF" has five
    // digits and gives 65535 by the next line. Octal goes by value alone, so "&O177777" is -1.
    if (v <= 0xFFFF && (base == 16 ? digits <= 4 : v <= 0177777)) return static_cast<std::int16_t>(v);
    if (v <= 0xFFFFFFFFu) return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return static_cast<double>(v);
}

} // namespace

double val(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (!isSkipped(c)) s += c;
    if (s.size() >= 2 && s[0] == '&') {
        char r = static_cast<char>(s[1] | 0x20);
        if (r == 'h') return radixValue(s, 2, 16);
        if (r == 'o') return radixValue(s, 2, 8);
        if (s[1] >= '0' && s[1] <= '7') return radixValue(s, 1, 8);
        return 0;
    }
    std::string number;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) number += s[i++];
    bool digits = false;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        number += s[i++];
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number += s[i++];
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
            number += s[i++];
            digits = true;
        }
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        size_t firstDigit = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') exponent += s[j++];
        // An exponent letter without digits is dropped, so "1E+" reads as 1; a "D" was replaced by
        // "e" above because strtod does not know it.
        if (j > firstDigit) number += exponent;
    }
    return std::strtod(number.c_str(), nullptr);
}

std::string cstr(double value) {
    // Also catches negative zero, which would otherwise print as "-0".
    if (value == 0) return "0";
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    // Up to 15 significant digits, exponent form ("1E+15", "1E-05") from 1E15 up and below 1E-4.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15G", value);
    return buf;
}

std::string str(double value) {
    std::string s = cstr(value);
    if (s.starts_with("0."))
        s.erase(0, 1);
    else if (s.starts_with("-0."))
        s.erase(1, 1);
    return value < 0 ? s : " " + s;
}

double roundHalfEven(double value) {
    double floor = std::floor(value);
    double diff = value - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 has the odd
    // floor -3 and gives -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

int cint(double value) {
    double r = roundHalfEven(value);
    // Written as a negated range test so that NaN, which fails both comparisons, counts as
    // overflow too.
    if (!(r >= -32768 && r <= 32767)) {
        fail(ErrOverflow);
        return 0;
    }
    return static_cast<int>(r);
}

std::int32_t clng(double value) {
    double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        fail(ErrOverflow);
        return 0;
    }
    return static_cast<std::int32_t>(r);
}

double intPart(double value) { return std::floor(value); }

double fixPart(double value) { return std::trunc(value); }

std::int32_t intDivide(double a, double b) {
    double x = roundHalfEven(a);
    double y = roundHalfEven(b);
    auto fits = [](double v) { return v >= -2147483648.0 && v <= 2147483647.0; };
    if (!fits(x) || !fits(y)) {
        fail(ErrOverflow);
        return 0;
    }
    // Tested after rounding: a divisor of 0.5 has become 0 here.
    if (y == 0) {
        fail(ErrDivisionByZero);
        return 0;
    }
    double q = std::trunc(x / y);
    // Two operands in range can still leave it: -2147483648 divided by -1 is 2147483648.
    if (!fits(q)) {
        fail(ErrOverflow);
        return 0;
    }
    return static_cast<std::int32_t>(q);
}

} // namespace rt
