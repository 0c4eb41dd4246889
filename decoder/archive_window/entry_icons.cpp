/*
 * Finds a row's icon by reducing its path to a key and asking the lookup only when that key has
 * not been kept yet. The disk is checked first on each call, both to see that something is there
 * and to tell a folder from a file.
 */
#include "decoder/archive_window/entry_icons.h"

#include "platform/forms/shell_icons.h"
#include "platform/system/ascii_case.h"
#include "platform/system/drives.h"

#include <array>
#include <string_view>
#include <sys/stat.h>

namespace decoder {

namespace {

// Types whose files each carry an icon of their own.
constexpr std::array<std::string_view, 4> kOwnIcons = {"exe", "dll", "ico", "desktop"};

} // namespace

std::string iconKeyOf(const std::string& copyPath, bool folder) {
    if (folder) return "/folder";
    const std::size_t slash = copyPath.find_last_of("\\/");
    const std::size_t dot = copyPath.rfind('.');
    // The dot must belong to the last name: "C:\a.b\readme" has no type, nor has "notes.", so both
    // use their whole path.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == copyPath.size())
        return copyPath;
    // Lower case lets "A.TXT" and "b.txt" share the key ".txt".
    const std::string type = sys::lowerAscii(copyPath.substr(dot + 1));
    for (std::string_view own : kOwnIcons)
        if (type == own) return copyPath;
    return "." + type;
}

EntryIcons::EntryIcons(Lookup lookup) : lookup_(std::move(lookup)) {
    if (!lookup_)
        lookup_ = [](const std::string& path) { return forms::shellIcon(path, forms::kSmallIconSize); };
}

forms::Picture EntryIcons::icon(const std::string& copyPath) {
    const std::string host = sys::toHostPath(copyPath);
    struct stat st {};
    // Nothing is kept for a missing file, so it can still get its icon once it is there.
    if (host.empty() || ::stat(host.c_str(), &st) != 0) return {};
    const std::string key = iconKeyOf(copyPath, S_ISDIR(st.st_mode));
    if (const auto kept = kept_.find(key); kept != kept_.end()) return kept->second;
    ++lookups_;
    forms::Picture picture = lookup_(copyPath);
    kept_.emplace(key, picture);
    return picture;
}

} // namespace decoder
