/*
 * Picks the picture of home for a start whose skin value asks for a rotation. The skin value is
 * first mapped to a rotation; startSkinPath then lists the pictures, reads the last used name if
 * the rotation is sequential, lets chooseStartSkin decide and records the choice for the next
 * start. The choice itself touches no files and gets its random source as a parameter, so it
 * depends on its arguments alone.
 */
#include "hub/shell/start_skin.h"

#include "common/list_file.h"
#include "platform/forms/disk_entries.h"
#include "platform/runtime/files.h"
#include "platform/system/name_case.h"
#include "platform/system/path_join.h"

#include <algorithm>
#include <cmath>

namespace hub {

SkinRotation skinRotationOf(const std::string& skinValue) {
    const std::string value = sys::foldCase(skinValue);
    if (value == "random") return SkinRotation::Random;
    if (value == "=0") return SkinRotation::Sequential;
    return SkinRotation::None;
}

std::string chooseStartSkin(SkinRotation rotation, const std::vector<std::string>& names,
                            const std::string& lastUsed, const std::function<double()>& random) {
    if (names.empty()) return {};
    switch (rotation) {
    case SkinRotation::Random: {
        // With 4 names a draw of 0.6 gives floor(2.4), index 2; the min below keeps a draw of 1.0
        // inside the list.
        const auto at = static_cast<std::size_t>(std::floor(random() * double(names.size())));
        return names[std::min(at, names.size() - 1)];
    }
    case SkinRotation::Sequential: {
        // The old name is compared, not looked up, so a picture deleted since still has a
        // successor: after b.jpg, the list a.jpg, c.jpg gives c.jpg. An empty name gives the first
        // picture.
        const std::string last = sys::foldCase(lastUsed);
        for (const std::string& name : names)
            if (sys::foldCase(name) > last) return name;
        return names.front();
    }
    case SkinRotation::None: break;
    }
    return {};
}

std::string startSkinPath(SkinRotation rotation, const std::string& homeDir,
                          const std::function<double()>& random) {
    if (rotation == SkinRotation::None) return {};
    const std::vector<std::string> names = forms::matchingFiles(homeDir, kHomePicturePattern, {});
    const std::string positionFile = sys::joinPath(homeDir, kSkinPositionFile);
    std::string lastUsed;
    if (rotation == SkinRotation::Sequential) {
        // The whole line is the name, commas and all.
        const int n = rt::freeFile();
        if (n != 0 && rt::openFile(positionFile, rt::OpenMode::Input, n)) {
            if (!rt::lineInput(n, lastUsed)) lastUsed.clear();
            rt::closeFile(n);
        }
    }
    const std::string chosen = chooseStartSkin(rotation, names, lastUsed, random);
    if (chosen.empty()) return {};
    // A position that cannot be written only means the same picture comes again next time.
    if (rotation == SkinRotation::Sequential) (void)common::replaceTextFile(positionFile, chosen + "\r\n");
    return sys::joinPath(homeDir, chosen);
}

} // namespace hub
