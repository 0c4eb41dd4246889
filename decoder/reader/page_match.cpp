/*
 * Finds a page by putting the wanted path and each listed page into one comparable form, a
 * resolved host path in lower case, and returning the first index where the two are equal.
 */
#include "decoder/reader/page_match.h"

#include "platform/system/ascii_case.h"
#include "platform/system/drives.h"

#include <filesystem>

namespace decoder {

namespace {

std::string comparable(const std::string& windowsPath) {
    const std::string host = sys::toHostPath(windowsPath);
    if (host.empty()) return {};
    std::error_code ec;
    const std::filesystem::path real = std::filesystem::weakly_canonical(host, ec);
    return sys::lowerAscii(ec ? host : real.string());
}

} // namespace

std::optional<int> pagePosition(const std::string& windowsPath, const std::vector<std::string>& pages) {
    const std::string shown = comparable(windowsPath);
    // Without this stop, an empty form would match a listed page whose own form is empty.
    if (shown.empty()) return std::nullopt;
    for (size_t i = 0; i < pages.size(); ++i)
        if (comparable(pages[i]) == shown) return int(i);
    return std::nullopt;
}

} // namespace decoder
