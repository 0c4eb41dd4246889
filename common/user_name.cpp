/*
 * Prefills the reply buffer with spaces, so that a call leaving it untouched yields no NUL and
 * thus an empty name.
 */
#include "common/user_name.h"

#include "platform/system/windows_info.h"

namespace common {

std::string userNameFromBuffer(const std::string& buffer) {
    const auto nul = buffer.find('\0');
    if (nul == std::string::npos) return {};
    return buffer.substr(0, nul);
}

std::string username() {
    std::string buffer(80, ' ');
    sys::GetUserNameA(buffer);
    return userNameFromBuffer(buffer);
}

} // namespace common
