#pragma once
// What the user is told when a name typed for a new file cannot become one (it holds a folder
// separator, a drive colon, "..", or the list separators "^" and ",", or begins with "." as the
// names the listing hides do).
#include <string>

namespace hub {

inline std::string refusedNameText(const std::string& name) {
    return "   \"" + name +
           "\" cannot be used as a file name here. A name may not hold \\ / : ^ , or .. nor begin with .";
}

} // namespace hub
