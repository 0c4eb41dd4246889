#pragma once
// DOS wildcard patterns as file lists, Dir$ and Kill use them: "*" any run of characters, "?"
// exactly one character, "*.*" every name (with or without an extension), a pattern ending in
// "." only names without an extension ("*." lists the names that have no dot), "name.*" also
// the bare "name". Names are compared without regard to case.
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// True when `name` (a bare file name) matches the single pattern.
bool matchesWildcard(std::string_view name, std::string_view pattern);

// True when `name` matches any pattern of a ";" list ("*.jpg;*.gif"); blanks around a pattern
// are ignored and empty patterns match nothing.
bool matchesWildcardList(std::string_view name, std::string_view patterns);

// A ";" list read once and matched against many names, as matchesWildcardList matches.
class WildcardList {
public:
    explicit WildcardList(std::string_view patterns);
    bool matches(std::string_view name) const;

private:
    std::vector<std::string> folded_; // the non-empty patterns, case folded
};

// True when the text holds "*" or "?".
bool hasWildcard(std::string_view text);

} // namespace rt
