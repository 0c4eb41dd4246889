#pragma once
// Reading and writing "key=value" entries of "[section]"s in an initialisation file such as
// C:\WINDOWS\system.ini. Section and key names compare without regard to case.
#include <string>

namespace sys {

// The entry's text (blanks around it and one pair of enclosing quotes removed), or `defaultText`
// when the file, the section or the key is missing.
std::string GetPrivateProfileStringA(const std::string& section, const std::string& key,
                                     const std::string& defaultText, const std::string& windowsFile);

// Sets the entry, adding the section and the key where missing and keeping every other line.
// The file is replaced whole, never left half-written. False when it cannot be written.
[[nodiscard]] bool WritePrivateProfileStringA(const std::string& section, const std::string& key,
                                              const std::string& value, const std::string& windowsFile);

} // namespace sys
