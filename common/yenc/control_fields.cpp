/*
 * Finds one field of a yEnc control line by its key and parses the text strictly: a single bad
 * character gives nothing, not a partial number.
 */
#include "common/yenc/control_fields.h"

#include <string>

namespace yenc {

namespace {

// The value text of " key=", up to the next blank; nothing when the field is missing.
std::optional<std::string_view> fieldText(std::string_view line, std::string_view key) {
    // Cut first, so a file called "a size=5.txt" cannot supply a size.
    const std::size_t nameAt = line.find(" name=");
    if (nameAt != std::string_view::npos) line = line.substr(0, nameAt);
    // The leading blank keeps "crc32" from matching inside "pcrc32=".
    const std::string pattern = " " + std::string(key) + "=";
    const std::size_t at = line.find(pattern);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view value = line.substr(at + pattern.size());
    // With no later blank, npos keeps the rest; "size= 5" gives empty text, which both parsers
    // refuse.
    return value.substr(0, value.find_first_of(" \t"));
}

} // namespace

std::optional<std::uint64_t> decimalField(std::string_view line, std::string_view key) {
    const auto text = fieldText(line, key);
    // Nineteen digits stay below 10^19, so the sum cannot overflow 64 bits.
    if (!text || text->empty() || text->size() > 19) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : *text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

std::optional<std::uint32_t> hexField(std::string_view line, std::string_view key) {
    const auto text = fieldText(line, key);
    if (!text || text->empty() || text->size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : *text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        // Four bits per digit: "1a" gives 1, then 16 + 10 = 26.
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return value;
}

} // namespace yenc
