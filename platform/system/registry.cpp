#include "platform/system/registry.h"

#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"
#include "platform/system/registry_store.h"
#include "platform/system/windows_info.h"

#include <map>

namespace sys {
namespace {

struct OpenKeys {
    std::map<HKEY, std::string> paths;
    HKEY next = 0x1000;
};

OpenKeys& openKeys() {
    static OpenKeys keys;
    return keys;
}

std::string registryFile() {
    return toHostPath(GetWindowsDirectoryA() + "\\registry.reg");
}

RegistryStore load() {
    return RegistryStore::parse(readHostFile(registryFile()));
}

bool save(const RegistryStore& store) {
    std::string file = registryFile();
    return !file.empty() && replaceFileContents(file, store.serialize());
}

// Full path of a key handle, "" when the handle is not open.
std::string pathOf(HKEY key) {
    if (key == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (key == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    auto it = openKeys().paths.find(key);
    return it == openKeys().paths.end() ? std::string() : it->second;
}

std::string below(const std::string& path, const std::string& subKey) {
    std::string sub = subKey;
    while (!sub.empty() && sub.front() == '\\') sub.erase(0, 1);
    while (!sub.empty() && sub.back() == '\\') sub.pop_back();
    return sub.empty() ? path : path + "\\" + sub;
}

HKEY open(const std::string& path) {
    HKEY handle = openKeys().next++;
    openKeys().paths[handle] = path;
    return handle;
}

bool isRoot(const std::string& path) {
    return path.find('\\') == std::string::npos;
}

long storeValue(const std::string& path, const std::string& valueName, unsigned long type, const std::string& data) {
    if (type != REG_SZ) return ERROR_INVALID_PARAMETER;
    if (isRoot(path)) return ERROR_ACCESS_DENIED;
    RegistryStore store = load();
    store.setValue(path, valueName, data);
    return save(store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

} // namespace

long RegCreateKeyA(HKEY parent, const std::string& subKey, HKEY* result) {
    std::string base = pathOf(parent);
    if (base.empty() || !result) return ERROR_INVALID_HANDLE;
    std::string path = below(base, subKey);
    if (!isRoot(path)) {
        RegistryStore store = load();
        if (!store.hasKey(path)) {
            store.createKey(path);
            if (!save(store)) return ERROR_WRITE_FAULT;
        }
    }
    *result = open(path);
    return ERROR_SUCCESS;
}

long RegOpenKeyA(HKEY parent, const std::string& subKey, HKEY* result) {
    std::string base = pathOf(parent);
    if (base.empty() || !result) return ERROR_INVALID_HANDLE;
    std::string path = below(base, subKey);
    if (!isRoot(path) && !load().hasKey(path)) return ERROR_FILE_NOT_FOUND;
    *result = open(path);
    return ERROR_SUCCESS;
}

long RegSetValueA(HKEY key, const std::string& subKey, unsigned long type, const std::string& data) {
    std::string base = pathOf(key);
    if (base.empty()) return ERROR_INVALID_HANDLE;
    return storeValue(below(base, subKey), "", type, data);
}

long RegSetValueExA(HKEY key, const std::string& valueName, unsigned long type, const std::string& data) {
    std::string path = pathOf(key);
    if (path.empty()) return ERROR_INVALID_HANDLE;
    return storeValue(path, valueName, type, data);
}

long RegQueryValueExA(HKEY key, const std::string& valueName, unsigned long* type, std::string* data) {
    std::string path = pathOf(key);
    if (path.empty()) return ERROR_INVALID_HANDLE;
    RegistryStore store = load();
    const std::string* text = store.value(path, valueName);
    if (!text) return ERROR_FILE_NOT_FOUND;
    if (type) *type = REG_SZ;
    if (data) *data = *text;
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key) {
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    return openKeys().paths.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

} // namespace sys
