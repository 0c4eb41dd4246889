/*
 * Matches file names against DOS wildcard patterns by folding the case of both sides and running a
 * glob, with extra rules for names without a dot. matchesWildcard folds the pattern on each call,
 * while WildcardList folds its patterns once in the constructor, so only the name is folded per
 * match. Both end in matchesFolded, which calls back() on the pattern and so relies on them to
 * turn away empty text.
 */
#include "platform/runtime/wildcard.h"

#include "platform/system/blanks.h"
#include "platform/system/name_case.h"

#include <string>

namespace rt {
namespace {

// Plain glob of "*" and "?" over already case-folded text; "?" takes one byte, or one whole
// UTF-8 character.
bool glob(std::string_view name, std::string_view pattern) {
    auto charLength = [](std::string_view s, size_t i) {
        size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        return n;
    };
    size_t n = 0, p = 0;
    size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '?') {
            n += charLength(name, n);
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++n;
            ++p;
        } else if (starP != std::string_view::npos) {
            // A mismatch falls back to the latest "*" and lets it take one more character: for
            // "aab" and "*ab" the "*" first takes nothing, fails at the second "a", then takes one
            // "a" and matches.
            p = starP + 1;
            starN += charLength(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// One pattern over a name, both already case folded and neither empty.
bool matchesFolded(const std::string& n, std::string_view p) {
    if (p == "*" || p == "*.*") return true;
    bool hasDot = n.find('.') != std::string::npos;
    // The last test leaves a pattern ending in ".." to the plain glob.
    if (p.back() == '.' && p.size() > 1 && p[p.size() - 2] != '.') {
        // "name." and "*." stand for names without an extension.
        return !hasDot && glob(n, p.substr(0, p.size() - 1));
    }
    if (glob(n, p)) return true;
    // Lets "readme" match "read*.*" by dropping the ".*"; the size test keeps ".*" alone from
    // becoming an empty pattern.
    if (!hasDot && p.size() > 2 && p.ends_with(".*")) return glob(n, p.substr(0, p.size() - 2));
    return false;
}

} // namespace

bool matchesWildcard(std::string_view name, std::string_view pattern) {
    if (pattern.empty() || name.empty()) return false;
    return matchesFolded(sys::foldCase(std::string(name)), sys::foldCase(std::string(pattern)));
}

WildcardList::WildcardList(std::string_view patterns) {
    while (true) {
        size_t semi = patterns.find(';');
        // At the last pattern semi is npos, and substr then takes the rest of the list.
        std::string_view one = sys::trimBlanks(patterns.substr(0, semi));
        if (!one.empty()) folded_.push_back(sys::foldCase(std::string(one)));
        if (semi == std::string_view::npos) return;
        patterns.remove_prefix(semi + 1);
    }
}

bool WildcardList::matches(std::string_view name) const {
    if (name.empty() || folded_.empty()) return false;
    const std::string n = sys::foldCase(std::string(name));
    for (const std::string& p : folded_)
        if (matchesFolded(n, p)) return true;
    return false;
}

bool matchesWildcardList(std::string_view name, std::string_view patterns) {
    return WildcardList(patterns).matches(name);
}

bool hasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

} // namespace rt
