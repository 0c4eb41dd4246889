#pragma once
// A line of text cut in its middle to fit a given width, as a narrow caption shows a long name.
#include <functional>
#include <string>

namespace common {

// `text` as it shows in `room` (as `widthOf` measures): whole when it fits, else cut in its middle
// to its start, "..." and its end (up to a third of it), so that both ends stay in sight. A cut
// never falls inside a character of several bytes.
std::string cutInMiddleToFit(const std::string& text, double room,
                             const std::function<double(const std::string&)>& widthOf);

} // namespace common
