/*
 * Turns folder and file data into the texts of listing rows, and formats the count and total
 * texts. Each row carries texts meant for reading beside keys meant for sorting, since sizes and
 * dates as shown do not sort correctly as text. The shown text may differ from the name on disk,
 * so the latter is kept unchanged in its own sub-item.
 */
#include "hub/browser/listing_row.h"

#include "hub/browser/name_text.h"
#include "platform/runtime/format.h"
#include "platform/system/host_names.h"

namespace hub {

const std::string& ListingRow::subItem(int number) const {
    // Static because a reference is returned: it must outlive the call.
    static const std::string none;
    switch (number) {
    case kSizeText: return sizeText;
    case kTypeText: return typeText;
    case kDateText: return dateText;
    case kSizeKey: return sizeKey;
    case kDateKey: return dateKey;
    case kNameOnDisk: return name;
    default: return none;
    }
}

std::string folderEntryName(const std::string& fullPath) {
    std::string path = fullPath;
    // "C:\" is cut to "C:", which has no backslash left and so becomes "\C:" below. A lone "\" is
    // kept whole.
    if (path.size() > 1 && path.back() == '\\') path.pop_back();
    const std::size_t slash = path.rfind('\\');
    return slash == std::string::npos ? "\\" + path : path.substr(slash);
}

ListingRow folderRow(const std::string& entryName) {
    // The type, size and date keys stay empty, and empty text sorts before any other, so folders
    // come ahead of files that have these keys in an ascending sort.
    ListingRow row;
    row.folder = true;
    row.text = sys::visibleText(entryName);
    row.name = entryName;
    return row;
}

bool isHyperlinkName(const std::string& name) {
    return name.size() >= 5 && lowerAscii(lastChars(name, 4)) == ".hyp";
}

std::string fileTypeText(const std::string& name) {
    // The last character is never the dot that starts the type.
    const std::size_t dot = name.size() < 2 ? std::string::npos : name.rfind('.', name.size() - 2);
    return upperAscii(dot == std::string::npos ? name : name.substr(dot + 1));
}

std::string sizeKeyOf(std::int64_t length) {
    // A negative length counts as 0, keeping a minus sign out of the key.
    std::string digits = std::to_string(length < 0 ? 0 : length);
    if (digits.size() < static_cast<std::size_t>(kSizeKeyDigits))
        digits.insert(0, kSizeKeyDigits - digits.size(), '0');
    return digits;
}

std::string listDateText(const rt::DateTime& modified) {
    return rt::format(rt::generalDate(modified), "!@@@@@@@@@@@@@@@@@@@@@@@");
}

std::string dateKeyOf(const rt::DateTime& modified) { return rt::sortKey(modified); }

ListingRow fileRow(const std::string& name, std::int64_t length, const std::optional<rt::DateTime>& modified,
                   const std::string& hyperlinkCaption) {
    ListingRow row;
    // For a link only the shown text changes; the icon key, type and name still come from the
    // file's name.
    row.text = sys::visibleText(isHyperlinkName(name) ? hyperlinkCaption : name);
    row.iconKey = name;
    row.name = name;
    row.typeText = fileTypeText(name);
    row.sizeText = std::to_string(length);
    row.sizeKey = sizeKeyOf(length);
    // Without a time the date key stays empty, which puts the file first in an ascending date
    // sort.
    if (modified) {
        row.dateText = listDateText(*modified);
        row.dateKey = dateKeyOf(*modified);
    }
    return row;
}

namespace {

std::string countText(std::int64_t count, const char* one, const char* many) {
    if (count <= 0) return {};
    return std::to_string(count) + (count == 1 ? one : many);
}

} // namespace

std::string directoryCountText(std::int64_t count) { return countText(count, " directory", " directories"); }

std::string fileCountText(std::int64_t count) { return countText(count, " file", " files"); }

std::string totalSizeText(std::int64_t total) {
    return rt::format(static_cast<double>(total), "###,###,###,###");
}

} // namespace hub
