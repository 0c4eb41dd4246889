#pragma once
// DOS wildcard patterns as file lists, Dir$ and Kill use them: "*" any run of characters, "?"
// exactly one character, "*.*" every name (with or without an extension), a pattern ending in
// "." only names without an extension ("*." lists the names that have no dot), "name.*" also
// the bare "name". Names are compared without regard to case.
#include <string>
#include <string_view>

namespace rt {

// True when `name` (a bare file name) matches the single pattern.
bool matchesWildcard(std::string_view name, std::string_view pattern);

// True when `name` matches any pattern of a ";" list ("*.jpg;*.gif"); blanks around a pattern
// are ignored and empty patterns match nothing.
bool matchesWildcardList(std::string_view name, std::string_view patterns);

// True when the text holds "*" or "?".
bool hasWildcard(std::string_view text);

} // namespace rt
