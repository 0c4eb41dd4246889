/*
 * Turns values the caller has already read into the caption and the size text of a picture slot,
 * with an empty string wherever there is nothing to show.
 */
#include "hub/browser/picture_slot_text.h"

#include "hub/toolbars/toolbar_item_file.h"

#include "platform/runtime/format.h"

namespace hub {

std::string toolbarItemCaption(const std::string& fileName, const std::string& firstByte,
                               const std::string& recordAt767) {
    // The first byte decides the format, so recordAt767 is looked at only for files that do not
    // begin with "B".
    if (firstByte == "B") return itemFileCaption(fileName);
    const std::optional<ToolbarRecord> record = readIconRecord(recordAt767);
    return record ? record->caption : std::string();
}

std::string sizeAndDateText(std::int64_t length, const std::optional<rt::DateTime>& modified) {
    if (length == 0) return {};
    std::string text = rt::format(static_cast<double>(length), "###,###,###,###");
    if (modified) text += "\n" + rt::generalDate(*modified);
    return text;
}

} // namespace hub
