#pragma once
// An entry's name turned into the folders and file name it is written as below the destination.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zipio {

struct EntryPath {
    std::vector<std::string> components; // folders, then the file (or last folder) name
    bool folder = false;                 // the name ends in a separator: a folder entry
};

// Splits at "/" and "\" alike. Refused (nullopt): an empty name, an absolute name, a drive prefix
// ("C:..."), any ".." component, a name of nothing but separators and ".". Empty and "."
// components are dropped; control characters and the characters Windows refuses become "_".
// A refused entry is never written anywhere.
std::optional<EntryPath> safeEntryPath(std::string_view name);

// Whether a folder entry names the destination itself ("./", "."): nothing to write, nothing
// refused. Some archivers store one for the folder they packed.
bool namesTheFolderItself(std::string_view name);

} // namespace zipio
