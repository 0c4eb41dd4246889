#pragma once
// Which page of the book the page view shows.
#include <optional>
#include <string>
#include <vector>

namespace decoder {

// The position in `pages` of the page at `windowsPath`, both taken as real local paths (links
// and "." or ".." resolved) and compared without regard to case; nothing for any other page.
std::optional<int> pagePosition(const std::string& windowsPath, const std::vector<std::string>& pages);

} // namespace decoder
