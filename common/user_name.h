#pragma once
// The user's logon name, as the programs store it and build profile paths from it.
#include <string>

namespace common {

// The name as an 80-character reply buffer gives it: up to its first NUL; a buffer without a
// NUL (the name did not fit, or the call failed) gives "".
std::string userNameFromBuffer(const std::string& buffer);

// The user name of the running session, "" when it cannot be told.
std::string username();

} // namespace common
