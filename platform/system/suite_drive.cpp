#include "platform/system/suite_drive.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace sys {

void prepareSuiteDrive(const std::string& hostRoot) {
    std::error_code ec;
    fs::create_directories(hostRoot, ec);
}

} // namespace sys
