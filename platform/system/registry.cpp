/*
 * Implements the registry calls over a single text file. A handle stands for a full key path in a
 * table, and each call turns it back into that path before asking the store. Reads go through a
 * cached store that is parsed again when the file's stamp changes; writes change that store in
 * place and save it at once. The handle table and the cache are shared by the whole process and
 * hold no lock, so calls must not overlap.
 */
#include "platform/system/registry.h"

#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"
#include "platform/system/registry_store.h"
#include "platform/system/windows_info.h"

#include <cstdint>
#include <map>
#include <optional>

#include <sys/stat.h>

namespace sys {
namespace {

// A handle maps to a path, not to store data, so it outlives a reload of the store. Numbers count
// up and are not reused after a close.
struct OpenKeys {
    std::map<HKEY, std::string> paths;
    HKEY next = 0x1000;
};

OpenKeys& openKeys() {
    static OpenKeys keys;
    return keys;
}

std::string registryFile() { return toHostPath(GetWindowsDirectoryA() + "\\registry.reg"); }

// The file as last read or written by this process, kept while the file on disk is the same one
// (every write replaces the file, so another process's write gives it a new identity).
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    std::int64_t modifiedNs = -1;
    bool operator==(const FileStamp&) const = default;
};

// Nothing when the file cannot be examined, for instance because it does not exist yet.
std::optional<FileStamp> stampOf(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size,
                     std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

struct CachedStore {
    std::string file;
    std::optional<FileStamp> stamp;
    RegistryStore store;
    bool valid = false;
};

CachedStore& cache() {
    static CachedStore cached;
    return cached;
}

// The registry as the file holds it now, parsed only when the file changed since last time.
RegistryStore& load() {
    CachedStore& c = cache();
    std::string file = registryFile();
    // Taken before the read: if the file is replaced in between, the kept stamp is the older one
    // and the next call parses again.
    std::optional<FileStamp> stamp = stampOf(file);
    if (!c.valid || c.file != file || c.stamp != stamp || !stamp) {
        c.store = RegistryStore::parse(readHostFile(file));
        c.file = file;
        c.stamp = stamp;
        // Without a stamp the cache stays invalid, so each call parses afresh until a file exists.
        c.valid = stamp.has_value();
    }
    // The reference is to the cache itself; a later load may replace what it holds.
    return c.store;
}

// Writes the loaded store, changed in place; a failed write forgets the change.
bool save(const RegistryStore& store) {
    CachedStore& c = cache();
    std::string file = registryFile();
    const bool ok = !file.empty() && replaceFileContents(file, store.serialize());
    // Stamping the file just written spares a parse of our own change. After a failure the cache
    // is invalid, so the next load goes back to the file.
    c.stamp = ok ? stampOf(file) : std::nullopt;
    c.valid = ok && c.stamp.has_value() && c.file == file;
    return ok;
}

// Full path of a key handle, "" when the handle is not open.
std::string pathOf(HKEY key) {
    if (key == HKEY_CLASSES_ROOT) return "HKEY_CLASSES_ROOT";
    if (key == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
    auto it = openKeys().paths.find(key);
    return it == openKeys().paths.end() ? std::string() : it->second;
}

// Backslashes at either end of the subkey are dropped: "\.txt\" below HKEY_CLASSES_ROOT gives
// "HKEY_CLASSES_ROOT\.txt".
std::string below(const std::string& path, const std::string& subKey) {
    std::string sub = subKey;
    while (!sub.empty() && sub.front() == '\\') sub.erase(0, 1);
    while (!sub.empty() && sub.back() == '\\') sub.pop_back();
    return sub.empty() ? path : path + "\\" + sub;
}

// Opening the same path twice gives two handles, each to be closed by itself.
HKEY open(const std::string& path) {
    HKEY handle = openKeys().next++;
    openKeys().paths[handle] = path;
    return handle;
}

bool isRoot(const std::string& path) { return path.find('\\') == std::string::npos; }

long storeValue(const std::string& path, const std::string& valueName, unsigned long type,
                const std::string& data) {
    // Both refusals come before the load, so a rejected write leaves store and file alone.
    if (type != REG_SZ) return ERROR_INVALID_PARAMETER;
    if (isRoot(path)) return ERROR_ACCESS_DENIED;
    RegistryStore& store = load();
    // Creates the key when it is missing, so a value can be set through a handle whose key has
    // gone from the file.
    store.setValue(path, valueName, data);
    return save(store) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

} // namespace

long RegCreateKeyA(HKEY parent, const std::string& subKey, HKEY* result) {
    std::string base = pathOf(parent);
    if (base.empty() || !result) return ERROR_INVALID_HANDLE;
    std::string path = below(base, subKey);
    // A root needs no entry in the file, and an existing key causes no write. When the save fails,
    // no handle is made and `result` is left as it was.
    if (!isRoot(path)) {
        RegistryStore& store = load();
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
    // Roots open even when the file holds nothing.
    if (!isRoot(path) && !load().hasKey(path)) return ERROR_FILE_NOT_FOUND;
    *result = open(path);
    return ERROR_SUCCESS;
}

long RegSetValueA(HKEY key, const std::string& subKey, unsigned long type, const std::string& data) {
    std::string base = pathOf(key);
    if (base.empty()) return ERROR_INVALID_HANDLE;
    // The empty value name stands for the key's default value.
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
    const RegistryStore& store = load();
    const std::string* text = store.value(path, valueName);
    if (!text) return ERROR_FILE_NOT_FOUND;
    // Either output may be null when the caller does not want it; on an error both stay untouched.
    if (type) *type = REG_SZ;
    if (data) *data = *text;
    return ERROR_SUCCESS;
}

long RegCloseKey(HKEY key) {
    // The roots are not in the table, so closing them does nothing and they stay usable. Closing
    // another handle twice gives ERROR_INVALID_HANDLE.
    if (key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER) return ERROR_SUCCESS;
    return openKeys().paths.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

} // namespace sys
