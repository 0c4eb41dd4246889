#include "hub/browser/name_text.h"

#include "platform/system/host_names.h"

namespace hub {

std::string lastChars(const std::string& text, std::size_t n) {
    return text.size() <= n ? text : text.substr(text.size() - n);
}

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::size_t charCount(const std::string& utf8) {
    std::size_t count = 0;
    for (char c : utf8)
        if (!continuationByte(c)) ++count;
    return count;
}

std::string firstChars(const std::string& utf8, std::size_t n) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (continuationByte(utf8[i])) continue;
        if (seen == n) return utf8.substr(0, i);
        ++seen;
    }
    return utf8;
}

std::string shownName(const std::string& name, bool showExtensions) {
    return sys::visibleText(showExtensions ? name : name.substr(0, name.find('.')));
}

} // namespace hub
