#pragma once
// What a program tells when it could not save its settings: the file by its drive path and why,
// in words a user knows where the system's own would mislead (what stands in the file's place when
// it is no file, a file on a read-only mount).
#include <string>

namespace common {

// Why the save of the file at the drive path failed with `error` (0: its folder may not be
// written): "it is a pipe, not a file", "it is a link that leads nowhere", or the system's text.
std::string saveRefusalReason(const std::string& windowsPath, int error);

// "The settings could not be saved in <path>: <why>".
std::string settingsNotSavedText(const std::string& windowsPath, int error);

} // namespace common
