#pragma once
// Numbers to text and back as the programs' language does it: Val, CStr, Str$, CInt and CLng
// (halves round to the even neighbour), Int, Fix and integer division. Texts use "." as the
// decimal point whatever the host's locale.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace rt {

// Val: the number at the start of the text. Blanks, tabs and line feeds anywhere are skipped;
// a sign, digits, a "." and an exponent ("1.5E3", also with "D") are read up to the first
// other character; "&H" and "&O" read hexadecimal and octal (up to 4 digits a 16-bit value,
// up to 8 a 32-bit one, so "&HFFFF" is -1). No number gives 0.
double val(std::string_view text);

// CStr: the shortest text of the value with up to 15 significant digits, "-" for negatives,
// no leading blank: "0", "1234.5", "-2147483643", "0.5"; exponent form from 1E15 up and below
// 1E-4 ("1E+15", "1E-05").
std::string cstr(double value);
template <std::integral T>
std::string cstr(T value) {
    return std::to_string(value);
}

// Str$: as CStr, with a blank in front of a value that is not negative and no "0" before the
// decimal point (" 5", "-5", " .5").
std::string str(double value);
template <std::integral T>
std::string str(T value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

// Round half to even, as CInt and CLng round.
double roundHalfEven(double value);

// CInt: rounded to a 16-bit integer. Out of range (or not a number) sets Err 6 "Overflow" and
// gives 0.
int cint(double value);

// CLng: rounded to a 32-bit integer. Out of range sets Err 6 and gives 0.
std::int32_t clng(double value);

// Int: the largest whole number not above the value (Int(-1.5) = -2).
double intPart(double value);

// Fix: the whole part, towards zero (Fix(-1.5) = -1).
double fixPart(double value);

// a \ b: both operands rounded as CLng rounds, then divided, truncating towards zero. A
// divisor of 0 sets Err 11 "Division by zero" and gives 0; a result outside 32 bits Err 6.
std::int32_t intDivide(double a, double b);

} // namespace rt
