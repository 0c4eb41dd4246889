#pragma once
// The texts the file area shows for the selected item: its size with digit groups ("" for an
// empty or unreadable file) and its date in the general date format.
#include <cstdint>
#include <optional>
#include <string>

namespace hub {

std::string sizeText(std::int64_t length);

// The size and date texts of a file by its full path; nothing for a date that cannot be read.
struct FileDetails {
    std::string size;
    std::optional<std::string> date;
};
FileDetails fileDetails(const std::string& path);

// What kind of preview a name gets from its last characters.
enum class ItemKind { Other, Icon, MultiPicture, Book, Program, Hyperlink, ToolbarItem };
ItemKind itemKind(const std::string& name);

} // namespace hub
