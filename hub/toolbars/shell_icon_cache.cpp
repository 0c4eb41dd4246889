/*
 * Answers an icon lookup from the map, going to the platform only for a new key or an item without
 * a shared type.
 */
#include "hub/toolbars/shell_icon_cache.h"

#include "hub/browser/icon_keys.h"

#include "platform/forms/shell_icons.h"

namespace hub {

forms::Picture ShellIconCache::icon(const std::string& windowsPath, bool folder, int sizePx) {
    const std::size_t slash = windowsPath.find_last_of('\\');
    const std::string type =
        folder ? std::string(kFolderIconKey)
               : iconTypeOf(slash == std::string::npos ? windowsPath : windowsPath.substr(slash + 1));
    if (type.empty()) return forms::shellIcon(windowsPath, sizePx);
    // The size belongs to the key, so the two sizes of a type stay apart.
    auto [at, added] = icons_.try_emplace({type, sizePx});
    if (added) at->second = forms::shellIcon(windowsPath, sizePx);
    return at->second;
}

} // namespace hub
