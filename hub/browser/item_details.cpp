/*
 * Builds the size and date texts of a file from its path, and picks its preview kind from the
 * name's ending alone, without opening the file.
 */
#include "hub/browser/item_details.h"

#include "hub/browser/name_text.h"

#include "platform/runtime/filesystem.h"
#include "platform/runtime/format.h"

namespace hub {

std::string sizeText(std::int64_t length) {
    return length == 0 ? std::string() : rt::format(static_cast<double>(length), "###,###,###");
}

FileDetails fileDetails(const std::string& path) {
    FileDetails details;
    details.size = sizeText(rt::fileLen(path));
    // An unreadable time leaves the date unset, which lets a caller tell it from a text and keep
    // the one already shown.
    if (const auto modified = rt::fileDateTime(path)) details.date = rt::generalDate(*modified);
    return details;
}

ItemKind itemKind(const std::string& name) {
    const std::string ending = lowerAscii(lastChars(name, 3));
    if (ending == "ico") return ItemKind::Icon;
    // Three letters cannot tell these apart: "a.pics" is a MultiPicture, "a.ics" is Other.
    if (ending == "ics")
        return lowerAscii(lastChars(name, 5)) == ".pics" ? ItemKind::MultiPicture : ItemKind::Other;
    if (ending == "htx") return ItemKind::Book;
    if (ending == "exe") return ItemKind::Program;
    if (ending == "hyp") return ItemKind::Hyperlink;
    if (ending == "hpp") return ItemKind::ToolbarItem;
    return ItemKind::Other;
}

} // namespace hub
