/*
 * Renders a number or a text as a string shaped by a pattern. The numeric overload splits the
 * pattern into prefix, placeholder run and suffix, rounds the magnitude, prints it with every
 * decimal place, then trims and pads the digits to what the run demands. The text overload takes
 * the control characters out of the pattern first, then fills its slots from one end. Neither
 * keeps state between calls.
 */
#include "platform/runtime/format.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace rt {
namespace {

bool isDigitPlaceholder(char c) { return c == '#' || c == '0'; }

// A comma goes in wherever the digits still to come are a multiple of three: "1234567" gets one
// with six left and one with three left. The i > 0 test keeps "123" from starting with a comma.
std::string groupThousands(const std::string& digits) {
    std::string out;
    size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace

std::string format(double value, std::string_view pattern) {
    // The pattern's number runs from its first to its last digit placeholder (with a point
    // right behind it, as in "#,##0."); what stands before and after is copied as it is.
    size_t first = pattern.find_first_of("#0");
    if (first == std::string_view::npos) return std::string(pattern);
    size_t last = pattern.find_last_of("#0");
    if (last + 1 < pattern.size() && pattern[last + 1] == '.') ++last;
    std::string_view run = pattern.substr(first, last - first + 1);

    size_t point = run.find('.');
    std::string_view whole = run.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : run.substr(point + 1);
    bool grouping = whole.find(',') != std::string_view::npos;
    int requiredWhole = 0; // placeholders from the first "0" on always show a digit
    bool seenZero = false;
    for (char c : whole) {
        if (c == '0') seenZero = true;
        if (seenZero && isDigitPlaceholder(c)) ++requiredWhole;
    }
    int places = 0, requiredPlaces = 0;
    for (char c : fraction) {
        if (isDigitPlaceholder(c)) ++places;
        // The last "0" decides, so "0.0#" has two places with one required, while "0.#0" requires
        // both.
        if (c == '0') requiredPlaces = places;
    }

    double scale = std::pow(10.0, places);
    // Rounding the magnitude sends halves away from zero (-2.5 becomes 3 before the sign); printf
    // alone would give 2 for that exact tie.
    double rounded = std::floor(std::fabs(value) * scale + 0.5) / scale;
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", places, rounded);
    std::string digits = buf;
    size_t dot = digits.find('.');
    std::string wholeDigits = digits.substr(0, dot);
    std::string fractionDigits = dot == std::string::npos ? std::string() : digits.substr(dot + 1);

    size_t significant = wholeDigits.find_first_not_of('0');
    // A whole part of zero becomes empty here, so "#.00" shows 0.5 as ".50"; only required places
    // get zeros back.
    wholeDigits.erase(0, significant == std::string::npos ? wholeDigits.size() : significant);
    while (static_cast<int>(wholeDigits.size()) < requiredWhole) wholeDigits.insert(0, "0");
    while (static_cast<int>(fractionDigits.size()) > requiredPlaces && fractionDigits.back() == '0')
        fractionDigits.pop_back();

    // Grouping follows the padding so that added zeros count: "0,000" turns 12 into "0,012".
    std::string number = grouping ? groupThousands(wholeDigits) : wholeDigits;
    if (point != std::string_view::npos) number += "." + fractionDigits;
    // Testing the rounded value avoids "-0" for -0.4 under "0".
    bool negative = value < 0 && rounded != 0;
    return std::string(pattern.substr(0, first)) + (negative ? "-" : "") + number +
           std::string(pattern.substr(last + 1));
}

std::string format(std::string_view text, std::string_view pattern) {
    bool leftToRight = false;
    int caseChange = 0; // -1 lower, 1 upper
    std::string p;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '!' && i == 0)
            leftToRight = true;
        else if (c == '<')
            caseChange = -1;
        else if (c == '>')
            caseChange = 1;
        else
            p += c;
    }
    std::string t(text);
    for (char& c : t) {
        if (caseChange < 0) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (caseChange > 0) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    size_t slots = 0;
    for (char c : p)
        if (c == '@' || c == '&') ++slots;
    // Without slots, literals replace the text entirely; a pattern of only control characters
    // returns the text itself, case changed.
    if (slots == 0) return p.empty() ? t : p;

    std::string out(p.size(), ' ');
    std::string extra;
    if (leftToRight) {
        size_t k = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            char c = p[i];
            if (c == '@' || c == '&')
                out[i] = k < t.size() ? t[k++] : (c == '@' ? ' ' : '\0');
            else
                out[i] = c;
        }
        // Surplus text lands behind trailing literals too: "!@@-" with "abc" gives "ab-c".
        extra = k < t.size() ? t.substr(k) : std::string();
        out += extra;
    } else {
        size_t k = t.size();
        for (size_t i = p.size(); i-- > 0;) {
            char c = p[i];
            if (c == '@' || c == '&')
                out[i] = k > 0 ? t[--k] : (c == '@' ? ' ' : '\0');
            else
                out[i] = c;
        }
        // Filling from the right leaves the surplus at the text's start, so it goes in front.
        out.insert(0, t.substr(0, k));
    }
    std::string result;
    // NUL marks an unfilled "&" and is dropped only now, keeping positions fixed during the fill.
    for (char c : out)
        if (c != '\0') result += c;
    return result;
}

} // namespace rt
