#pragma once
// Icons held in Windows program files: the first icon group of a PE file's resources, rebuilt
// as the bytes of an .ico file. Plain byte handling, safe on any input.
#include <string>

namespace forms {

// The .ico file bytes of the index-th icon group of a PE (.exe, .dll) file's resources, or ""
// when the file has no such icon or is not a PE file.
std::string iconFileFromProgram(const std::string& programBytes, int index = 0);

} // namespace forms
