#pragma once
// The CRC-32 of a file's contents, as a ZIP archive's entries carry it.
#include <cstdint>
#include <optional>
#include <string>

namespace decoder {

// nullopt when the file cannot be read.
std::optional<std::uint32_t> fileCrc32(const std::string& hostPath);

} // namespace decoder
