#include "common/association.h"

#include "platform/system/ascii_case.h"
#include "platform/system/registry.h"

namespace common {

std::string folderPrefix(const std::string& folder) { return folder.size() == 3 ? folder : folder + "\\"; }

std::optional<std::string> extensionAfterLastPeriod(const std::string& name) {
    // The search starts at the next-to-last character: a period that ends the name marks nothing.
    for (std::size_t i = name.size() >= 2 ? name.size() - 1 : 0; i-- > 0;)
        if (name[i] == '.') return name.substr(i + 1);
    return std::nullopt;
}

bool isPlainExtension(const std::string& extension) {
    if (extension.empty()) return false;
    for (unsigned char c : extension)
        if (c < 0x20 || c == 0x7F || c == '\\' || c == '/' || c == ' ' || c == '"') return false;
    return true;
}

std::string openCommand(const std::string& programPath) { return "\"" + programPath + "\" \"%1\""; }

namespace {

// Creates or opens the key below the classes root and sets the default value of its subkey.
bool setKeyValue(const std::string& key, const std::string& subKey, const std::string& value) {
    sys::HKEY handle = 0;
    if (sys::RegCreateKeyA(sys::HKEY_CLASSES_ROOT, key, &handle) != sys::ERROR_SUCCESS) return false;
    const bool ok = sys::RegSetValueA(handle, subKey, sys::REG_SZ, value) == sys::ERROR_SUCCESS;
    sys::RegCloseKey(handle);
    return ok;
}

} // namespace

bool RegistryAssociationWriter::write(const Association& a) {
    return setKeyValue("." + sys::lowerAscii(a.extension), "", a.identifier) &&
           setKeyValue(a.identifier, "shell\\open\\command", openCommand(a.programPath)) &&
           setKeyValue(a.identifier, "DefaultIcon", a.iconPath.empty() ? a.programPath : a.iconPath);
}

} // namespace common
