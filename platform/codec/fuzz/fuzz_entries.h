#pragma once
// One entry per decoder for libFuzzer, shared with the test that replays the inputs it found.
// Each returns false when an invariant broke (the fuzz target then aborts).
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace codec_fuzz {

bool uue(const std::uint8_t* data, std::size_t size);
bool xxe(const std::uint8_t* data, std::size_t size);
bool base64(const std::uint8_t* data, std::size_t size);
bool binhex(const std::uint8_t* data, std::size_t size);
bool scanner(const std::uint8_t* data, std::size_t size);

// The entry of that name, or nullptr.
using Entry = bool (*)(const std::uint8_t*, std::size_t);
Entry entryNamed(std::string_view name);

} // namespace codec_fuzz
