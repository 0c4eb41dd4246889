#include "hub/browser/label_text.h"

#include "hub/browser/name_text.h"

namespace hub {

std::string sizeColumn(std::int64_t length) {
    if (length <= 0) return "0" + std::string(6, ' ');
    // "0.3", never ".3": a bare point at the column's start reads as a lost digit.
    if (length < 1000) return "0." + std::to_string(length / 100) + std::string(4, ' ');
    const std::string kilobytes = std::to_string(length / 1000);
    // Up to six digits are padded to seven characters; from a million kilobytes on, five blanks
    // follow whatever the width.
    const std::size_t blanks = kilobytes.size() <= 6 ? 7 - kilobytes.size() : 5;
    return kilobytes + std::string(blanks, ' ');
}

std::int64_t labelLength(std::int64_t length, bool paged) {
    if (!paged && length <= 0) return 1;
    return length;
}

std::string cutLabelText(const std::string& text) {
    if (charCount(text) <= kLongestLabelText) return text;
    return firstChars(text, kLongestLabelText - 2) + "..";
}

std::string folderLabel(const std::string& shownName) {
    return cutLabelText(std::string(7, ' ') + shownName);
}

std::string fileLabel(std::int64_t length, const std::string& shownName) {
    return cutLabelText(sizeColumn(length) + shownName);
}

std::string hyperlinkLabel(const std::string& caption) { return " <>" + std::string(4, ' ') + caption; }

} // namespace hub
