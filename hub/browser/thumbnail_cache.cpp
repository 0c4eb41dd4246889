/*
 * Builds cache paths from a picture's bare name and tests extensions; nothing here touches the
 * disk.
 */
#include "hub/browser/thumbnail_cache.h"

#include "hub/browser/name_text.h"

#include <array>
#include <string_view>

namespace hub {

std::string thumbnailCacheDir(const std::string& homeDir) { return homeDir + "\\unziptmp"; }

std::string thumbnailCacheFile(const std::string& homeDir, const std::string& name) {
    // A name of four characters or fewer has no stem, so ".jpg" gives "jpg.bmp", while "a.gif"
    // gives "agif.bmp".
    const std::string stem = name.size() > 4 ? name.substr(0, name.size() - 4) : std::string();
    return thumbnailCacheDir(homeDir) + "\\" + stem + lastChars(name, 3) + ".bmp";
}

bool isPictureExtension(const std::string& lastThree) {
    static constexpr std::array<std::string_view, 11> kPictures = {"jpg", "peg", "gif", "pcx", "png", "fif",
                                                                   "tga", "tif", "dib", "bmx", "bmp"};
    // The comparison is exact, so the caller must pass lower-case text: "JPG" is not matched.
    for (std::string_view e : kPictures)
        if (lastThree == e) return true;
    return false;
}

} // namespace hub
