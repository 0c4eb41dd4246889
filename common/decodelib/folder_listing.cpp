#include "common/decodelib/folder_listing.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace decodelib {

std::vector<std::string> listFiles(const std::string& hostFolder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(hostFolder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code statError;
        if (it->is_regular_file(statError)) names.push_back(it->path().filename().string());
    }
    auto lowerLess = [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    };
    std::sort(names.begin(), names.end(), lowerLess);
    return names;
}

} // namespace decodelib
