#pragma once
// The contents list's titles: each page's title as its first lines give it.
#include <string>
#include <vector>

namespace decoder {

// How many lines of a page the contents list reads.
inline constexpr int kTitleLines = 11;

// The title in these lines: the text after the last line's "<title>" (any case) up to the next
// "<", or the whole next line when nothing follows the tag on its line; "" when no line has one.
std::string pageTitle(const std::vector<std::string>& lines);

// The first `count` lines of a page (a Windows path) as Line Input reads them; fewer when the
// page is shorter, none when it cannot be read.
std::vector<std::string> firstLines(const std::string& windowsPath, int count = kTitleLines);

// The part of a path after its last "\".
std::string fileNameOf(const std::string& windowsPath);

} // namespace decoder
