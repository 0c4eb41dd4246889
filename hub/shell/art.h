#pragma once
// The hub's own pictures (splash, title bar, buttons, stock pictures, default skin), built into
// the program from hub/shell/art.
#include <string>
#include <string_view>
#include <vector>

namespace hub {

// The PNG bytes of the named picture ("splash", "titlebar", "close", ...); "" when there is none.
std::string_view artBytes(std::string_view name);

// Every picture's name.
std::vector<std::string_view> artNames();

} // namespace hub
