#pragma once
// The default value of a key below the classes root as another program would read it back;
// "(missing)" when the key does not exist.
#include "platform/system/registry.h"

#include <string>

inline std::string classesRootValue(const std::string& key) {
    sys::HKEY handle = 0;
    if (sys::RegOpenKeyA(sys::HKEY_CLASSES_ROOT, key, &handle) != sys::ERROR_SUCCESS) return "(missing)";
    std::string text;
    (void)sys::RegQueryValueExA(handle, "", nullptr, &text);
    sys::RegCloseKey(handle);
    return text;
}
