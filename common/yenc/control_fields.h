#pragma once
// The keyword fields of yEnc control lines ("=ybegin part=1 size=5000 name=...", "=ypart begin=1
// end=5000", "=yend size=5000 pcrc32=1a2b3c4d"). A field is "key=value" after a blank; "name="
// takes the rest of the line, so nothing after it is looked at.
#include <cstdint>
#include <optional>
#include <string_view>

namespace yenc {

// A decimal field's value; nothing when it is missing or not a number.
std::optional<std::uint64_t> decimalField(std::string_view line, std::string_view key);

// A CRC-32 field written in hexadecimal (up to eight digits).
std::optional<std::uint32_t> hexField(std::string_view line, std::string_view key);

} // namespace yenc
