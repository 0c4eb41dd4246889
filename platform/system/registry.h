#pragma once
// The registry calls the programs make, kept in a per-user file (C:\WINDOWS\registry.reg on the
// suite's drive). Only the classes root and the current user's tree exist. Each change is
// written through at once, so programs started later see it.
#include <cstdint>
#include <string>

namespace sys {

using HKEY = std::uintptr_t;
inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_WRITE_FAULT = 29;
inline constexpr long ERROR_INVALID_PARAMETER = 87;

inline constexpr unsigned long REG_SZ = 1;

// Opens the key below `parent` ("" opens `parent` again), creating it and its parents when missing.
long RegCreateKeyA(HKEY parent, const std::string& subKey, HKEY* result);
// Opens an existing key; ERROR_FILE_NOT_FOUND when it is missing.
long RegOpenKeyA(HKEY parent, const std::string& subKey, HKEY* result);
// Sets the default value of the subkey of `key` ("" for the key itself), creating the subkey.
// Only REG_SZ is accepted.
long RegSetValueA(HKEY key, const std::string& subKey, unsigned long type, const std::string& data);
// Sets the named value of `key` ("" names the default value). Only REG_SZ is accepted.
long RegSetValueExA(HKEY key, const std::string& valueName, unsigned long type, const std::string& data);
// Reads the named value of `key` into `data` (the text itself, without a terminating NUL).
long RegQueryValueExA(HKEY key, const std::string& valueName, unsigned long* type, std::string* data);
long RegCloseKey(HKEY key);

} // namespace sys
