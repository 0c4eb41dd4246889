#include "common/hyperlink.h"

#include "common/list_file.h"
#include "common/profile_root.h"
#include "platform/system/path_join.h"

namespace common {

namespace {

bool startsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

} // namespace

Hyperlink splitHyperlinkItem(const std::string& item) {
    const auto caret = item.find('^');
    if (caret == std::string::npos) return {item, {}};
    return {item.substr(0, caret), item.substr(caret + 1)};
}

std::string hyperlinkLine(const std::string& target, const std::string& caption) {
    return target + "^" + caption + "\r\n";
}

std::string expandHyperlinkTarget(const std::string& target, const MarkerBases& bases) {
    std::string t = target;
    if (startsWith(t, "hd$")) t = bases.homeDir + t.substr(3);
    if (startsWith(t, "rt$")) t = bases.rootDir + t.substr(3);
    if (startsWith(t, "!") && !bases.profileRoot.empty())
        t = userProfileFolder(bases.profileRoot, bases.userName) + t.substr(1);
    return t;
}

Hyperlink readHyperlinkFile(const std::string& path) {
    const auto items = readListItems(path, 1);
    return items.empty() ? Hyperlink{} : splitHyperlinkItem(items.front());
}

bool writeHyperlinkFile(const std::string& folder, const std::string& target, const std::string& caption) {
    return writeHyperlinkFile(folder, caption, target, caption);
}

bool writeHyperlinkFile(const std::string& folder, const std::string& fileName, const std::string& target,
                        const std::string& caption) {
    if (!isPlainTypedName(fileName)) return false;
    return replaceTextFile(sys::joinPath(folder, fileName + kHyperlinkExtension),
                           hyperlinkLine(target, caption));
}

} // namespace common
