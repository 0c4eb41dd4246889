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

} // namespace

bool matchesWildcard(std::string_view name, std::string_view pattern) {
    if (pattern.empty() || name.empty()) return false;
    if (pattern == "*" || pattern == "*.*") return true;
    std::string n = sys::foldCase(std::string(name));
    std::string p = sys::foldCase(std::string(pattern));
    bool hasDot = n.find('.') != std::string::npos;
    if (p.back() == '.' && p.size() > 1 && p[p.size() - 2] != '.') {
        // "name." and "*." stand for names without an extension.
        return !hasDot && glob(n, std::string_view(p).substr(0, p.size() - 1));
    }
    if (glob(n, p)) return true;
    if (!hasDot && p.size() > 2 && p.ends_with(".*"))
        return glob(n, std::string_view(p).substr(0, p.size() - 2));
    return false;
}

bool matchesWildcardList(std::string_view name, std::string_view patterns) {
    while (true) {
        size_t semi = patterns.find(';');
        std::string_view one = sys::trimBlanks(patterns.substr(0, semi));
        if (!one.empty() && matchesWildcard(name, one)) return true;
        if (semi == std::string_view::npos) return false;
        patterns.remove_prefix(semi + 1);
    }
}

bool hasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

} // namespace rt
