/*
 * Takes item records apart, builds them and checks names, all in memory. The readers cut the
 * single-byte text at its "^" marks first and convert the pieces to UTF-8 afterwards, while the
 * writer converts first and fills last, so positions and lengths count bytes both ways.
 */
#include "hub/toolbars/toolbar_item_file.h"

namespace hub {

namespace {

// Two bytes are enough only below 0x800; the callers' code points end at 0xFF. 0xE9 becomes 0xC3
// 0xA9.
void appendUtf8(std::string& out, unsigned int cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::string itemFileCaption(const std::string& fileName) {
    return fileName.size() > 4 ? fileName.substr(0, fileName.size() - 4) : std::string();
}

ToolbarRecord readBitmapRecord(std::string_view tail, const std::string& fileName,
                               const std::string& windowsDir) {
    std::string_view text = tail;
    if (const std::size_t fill = text.find('*', 1); fill != std::string_view::npos)
        text = text.substr(0, fill);
    ToolbarRecord record;
    // "C:\a^Notes" has its mark at 4, giving "C:\a" and "Notes". In "C:\a^" the mark is the final
    // character and does not count, so it stays in the target.
    const std::size_t mark =
        text.size() < 2 ? std::string_view::npos : text.substr(0, text.size() - 1).rfind('^');
    if (mark == std::string_view::npos) {
        record.target = latin1ToUtf8(text);
        record.caption = itemFileCaption(fileName);
    } else {
        record.target = latin1ToUtf8(text.substr(0, mark));
        record.caption = latin1ToUtf8(text.substr(mark + 1));
    }
    // The directory must already end in a backslash, as none is put between.
    if (record.target == "wd$") record.target = windowsDir + "desktop\\";
    return record;
}

std::optional<ToolbarRecord> readIconRecord(std::string_view record) {
    const std::size_t mark = record.substr(0, kIconRecordLength - 1).rfind('^');
    if (mark == std::string_view::npos) return std::nullopt;
    // A mark at 0 is the leading "^" itself: the target is empty, and mark - 1 would wrap around.
    const std::string_view target = mark >= 1 ? record.substr(1, mark - 1) : std::string_view();
    return ToolbarRecord{latin1ToUtf8(target), latin1ToUtf8(record.substr(mark + 1))};
}

std::string toolbarItemRecord(const std::string& target, const std::string& caption) {
    std::string record = "^" + utf8ToLatin1(target) + "^" + utf8ToLatin1(caption);
    // "^C:\a^Notes" is 11 bytes and gets 246 "*".
    if (record.size() < kWrittenRecordLength) record.append(kWrittenRecordLength - record.size(), '*');
    return record;
}

bool isSingleComponent(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

bool isItemFileName(const std::string& caption) {
    if (!isSingleComponent(caption)) return false;
    for (const char ch : caption) {
        // Where char is signed, UTF-8 bytes from 0x80 on are negative and would pass for control
        // characters without the cast.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return false;
        for (const char refused : std::string_view("\\/:*?\"<>|"))
            if (ch == refused) return false;
    }
    return true;
}

std::string latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) appendUtf8(out, static_cast<unsigned char>(ch));
    return out;
}

std::string utf8ToLatin1(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The length of a UTF-8 sequence; a stray byte counts as one.
        std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A sequence cut off by the text's end counts as one byte, which keeps text[i + 1] within
        // range.
        if (i + length > text.size()) length = 1;
        // Lead bytes 0xC2 and 0xC3 cover exactly 0x80 to 0xFF: 0xC3 0xA9 gives 0xC0 | 0x29 = 0xE9.
        // Any other sequence becomes a single "?".
        if (length == 2 && (c == 0xC2 || c == 0xC3) &&
            (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
            out += static_cast<char>(((c & 0x1F) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3F));
        else
            out += '?';
        i += length;
    }
    return out;
}

} // namespace hub
