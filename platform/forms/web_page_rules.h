#pragma once
// What the page view reads of a page apart from its window: which files it may open, the
// pictures a page names, the letter colour its body asks for, and its title as one line.
#include <optional>
#include <string>
#include <vector>

namespace forms::web {

// The file's real path (links resolved) when it exists and lies inside the folder `root` (a
// real path too); nothing otherwise. The folder itself is not inside.
std::optional<std::string> insideFolder(const std::string& hostPath, const std::string& root);

// The real path of a folder, "" when there is none.
std::string realFolder(const std::string& hostPath);

// The addresses of the page's pictures (`<img src=...>`), as written, in page order.
std::vector<std::string> pictureSources(const std::string& html);

// The letter colour of the page's `<body text=...>` ("#FFFF00" or a colour name), if any.
std::optional<std::string> bodyTextColour(const std::string& html);

// The text with every run of blanks, tabs and line ends made one blank, none at either end.
std::string collapseBlanks(const std::string& text);

} // namespace forms::web
