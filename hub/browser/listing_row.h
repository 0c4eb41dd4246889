#pragma once
// One entry of a folder's listing as the list view keeps it: the shown text, the icon key and
// the six sub-items (size, type, date, the two hidden sort keys and the name on disk). Folders
// are named by a backslash and their name; files by their bare name.
#include "platform/runtime/datetime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hub {

// Sub-item numbers of a listing row.
enum ListingColumn : int {
    kSizeText = 1,
    kTypeText = 2,
    kDateText = 3,
    kSizeKey = 4,
    kDateKey = 5,
    kNameOnDisk = 6,
};

struct ListingRow {
    std::string text;     // column "Name"
    bool folder = false;  // folder rows use the folder icon and set only the size and name columns
    std::string iconKey;  // the file's icon in the image list; empty for folders
    std::string sizeText; // sub-item 1
    std::string typeText; // sub-item 2
    std::string dateText; // sub-item 3
    std::string sizeKey;  // sub-item 4
    std::string dateKey;  // sub-item 5
    std::string name;     // sub-item 6

    // The sub-item of that number ("" for one that is not set).
    const std::string& subItem(int number) const;
};

// Digits the size key is padded to: enough for any 64-bit length, so sizes of any file sort
// as text.
inline constexpr int kSizeKeyDigits = 20;

// "\" and the last component of a folder's full path ("C:\a\b" gives "\b"; a final backslash
// is not part of the name).
std::string folderEntryName(const std::string& fullPath);

// The row of a folder, from its entry name ("\" and the folder's name).
ListingRow folderRow(const std::string& entryName);

// Whether the file is a hyperlink file by its name: at least five characters ending ".hyp" in
// any case.
bool isHyperlinkName(const std::string& name);

// The text after the last "." of the name, upper-cased (the final character is never taken as
// that "."); the whole name upper-cased when there is none.
std::string fileTypeText(const std::string& name);

// The length as a fixed-width digit string that sorts as text.
std::string sizeKeyOf(std::int64_t length);

// The modification time as the list shows it: the general date text, left-aligned in 23
// characters.
std::string listDateText(const rt::DateTime& modified);

// The date key: yyyymmddHHMMSS on a 24-hour clock, the same whatever the locale.
std::string dateKeyOf(const rt::DateTime& modified);

// The row of a file; a hyperlink file shows its caption as its text. A file whose date cannot
// be read gets empty date columns.
ListingRow fileRow(const std::string& name, std::int64_t length, const std::optional<rt::DateTime>& modified,
                   const std::string& hyperlinkCaption = {});

// "" for none, "1 directory", "n directories".
std::string directoryCountText(std::int64_t count);
// "" for none, "1 file", "n files".
std::string fileCountText(std::int64_t count);
// The sum of the files' lengths with digit groups ("1,234,567"); "" for 0.
std::string totalSizeText(std::int64_t total);

} // namespace hub
