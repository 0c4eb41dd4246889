#pragma once
// The two texts under a picture-grid slot: the caption (the shown name, a hyperlink's caption,
// or a toolbar item's name) and the size-and-date text.
#include "platform/runtime/datetime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace hub {

// The caption of a toolbar item file (.hpp) from its bytes as far as they were read: a file
// beginning with "B" holds a bitmap and is captioned by its file name without its last four
// characters; any other holds its record in the 256 characters from byte 767 on, and the
// caption is what follows the last "^" among their first 255 characters, fill included; ""
// when there is no "^" there.
std::string toolbarItemCaption(const std::string& fileName, const std::string& firstByte,
                               const std::string& recordAt767);

// The size and date text of a file: the length with digit groups, a line feed and the general
// date text; "" for an empty file. Without a date only the length shows.
std::string sizeAndDateText(std::int64_t length, const std::optional<rt::DateTime>& modified);

// What a hyperlink's or toolbar item's slot shows under its caption.
inline constexpr const char* kLinkText = "<link>";

} // namespace hub
