#pragma once
// Base64 data without any header: how it is recognised by its first lines, the re-wrap to
// 76-character lines, and what its name says about it.
#include <cstdint>
#include <cstdio>
#include <string>

namespace decoder {

// Lengths of the first four lines (0 for a line the file does not have).
struct FirstLines {
    std::uint64_t length[4] = {0, 0, 0, 0};
};
FirstLines firstLineLengths(const std::string& hostPath);

// Four equal lines of at least 56 characters, or such a line followed by three equal ones a
// character shorter.
bool looksHeaderless(const FirstLines& lines);

// The items of `hostPath` re-cut into lines of 76 characters, the remainder as the last line, written to `out` with CR LF. False when a write failed.
[[nodiscard]] bool rewrapTo76(const std::string& hostPath, std::FILE* out);

// The name has an extension of three or four characters other than ".mim".
bool hasKnownExtension(const std::string& path);

// The naming dialog's hint from the data's first item: "/9j" JPEG, "R0l" GIF, else "".
std::string pictureHint(const std::string& hostPath);

} // namespace decoder
