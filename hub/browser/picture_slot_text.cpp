#include "hub/browser/picture_slot_text.h"

#include "platform/runtime/format.h"

namespace hub {

std::string toolbarItemCaption(const std::string& fileName, const std::string& firstByte,
                               const std::string& recordAt767) {
    if (firstByte == "B")
        return fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
    const std::string searched = recordAt767.substr(0, kToolbarRecordLength - 1);
    const std::size_t mark = searched.rfind('^');
    if (mark == std::string::npos) return {};
    return recordAt767.substr(mark + 1);
}

std::string sizeAndDateText(std::int64_t length, const std::optional<rt::DateTime>& modified) {
    if (length == 0) return {};
    std::string text = rt::format(static_cast<double>(length), "###,###,###,###");
    if (modified) text += "\n" + rt::generalDate(*modified);
    return text;
}

} // namespace hub
