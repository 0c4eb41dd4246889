#pragma once
// The small shell icons of the archive window's rows. An icon is looked up by the entry's type
// and kept, so a screenful costs at most ten lookups and a type seen before costs none; only
// programs, icon files and names without a type are looked at one by one, as their icon is
// their own.
#include "platform/forms/picture.h"

#include <functional>
#include <map>
#include <string>

namespace decoder {

class EntryIcons {
public:
    // Looks up the icon of a file or folder by its Windows path.
    using Lookup = std::function<forms::Picture(const std::string& windowsPath)>;
    explicit EntryIcons(Lookup lookup = {});

    // The icon of the file or folder at `copyPath`; an empty picture when there is none there.
    forms::Picture icon(const std::string& copyPath);

    int lookups() const { return lookups_; }

private:
    Lookup lookup_;
    std::map<std::string, forms::Picture> kept_; // by type key
    int lookups_ = 0;
};

// The key an entry's icon is kept under: ".txt" for a type, the path itself for a program, an
// icon file or a name without a type, "/folder" for a folder.
std::string iconKeyOf(const std::string& copyPath, bool folder);

} // namespace decoder
