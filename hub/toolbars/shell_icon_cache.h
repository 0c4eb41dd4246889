#pragma once
// The shell icons of a listing: files of one type share one icon, looked up once; folders share
// the folder icon; files whose icon is their own (programs, icon files, links) are looked up
// each time. The listing empties the cache when it reads a folder again.
#include "platform/forms/picture.h"

#include <map>
#include <string>
#include <utility>

namespace hub {

class ShellIconCache {
public:
    // The icon of an existing item at 16 or 32 pixels; `folder` says whether it is a folder.
    forms::Picture icon(const std::string& windowsPath, bool folder, int sizePx);
    void clear() { icons_.clear(); }

private:
    std::map<std::pair<std::string, int>, forms::Picture> icons_;
};

} // namespace hub
