#include "platform/zip/entry_path.h"

namespace zipio {

namespace {

bool isSeparator(char c) { return c == '/' || c == '\\'; }

bool refusedByWindows(unsigned char c) {
    switch (c) {
    case '<':
    case '>':
    case ':':
    case '"':
    case '|':
    case '?':
    case '*': return true;
    default: return c < 0x20 || c == 0x7F;
    }
}

bool hasDrivePrefix(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' &&
           ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

} // namespace

std::optional<EntryPath> safeEntryPath(std::string_view name) {
    if (name.empty() || isSeparator(name.front()) || hasDrivePrefix(name)) return std::nullopt;
    EntryPath path;
    path.folder = isSeparator(name.back());
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = start;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        std::string_view part = name.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") {
            std::string component(part);
            for (char& c : component)
                if (refusedByWindows(static_cast<unsigned char>(c))) c = '_';
            path.components.push_back(std::move(component));
        }
        start = end + 1;
    }
    if (path.components.empty()) return std::nullopt;
    return path;
}

bool namesTheFolderItself(std::string_view name) {
    if (name.empty() || isSeparator(name.front()) || name.find_first_not_of("./\\") != std::string_view::npos)
        return false;
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = start;
        while (end < name.size() && !isSeparator(name[end])) ++end;
        if (const std::string_view part = name.substr(start, end - start); !part.empty() && part != ".")
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace zipio
