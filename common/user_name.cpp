#include "common/user_name.h"

namespace common {

std::string userNameFromBuffer(const std::string& buffer) {
    const auto nul = buffer.find('\0');
    if (nul == std::string::npos)
        return {};
    return buffer.substr(0, nul);
}

} // namespace common
