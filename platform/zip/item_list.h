#pragma once
// The item list of an extraction: entry names, each in double quotes, separated by blanks.
#include <string>
#include <string_view>
#include <vector>

namespace zipio {

// The names in the list. A name without its closing quote (a list cut at its field's width) is
// left out; a name standing without quotes ends at the next blank.
std::vector<std::string> parseItemList(std::string_view list);

} // namespace zipio
