#pragma once
// The cut of the fallback pass: the part of the input after a cutting line is copied into a
// working file, and that file is checked for suspiciously long attachment names.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace fallback {

// Copies the input from the cut on into `out` (which is closed). `offset` is the count the line
// copy reported: the copy starts at the second byte after it (1-based position offset + 2), or
// one byte later when that position lies within the input's last 1000 bytes.
bool skipbinary(const std::string& inputHostPath, std::FILE* out, std::int64_t offset);

// For every line of the file that starts "content-dispos" (any case) and is longer than 70
// characters, asks `quit`; true as soon as it answers true.
bool quitOverLongNames(const std::string& hostPath, const std::function<bool()>& quit);

} // namespace fallback
