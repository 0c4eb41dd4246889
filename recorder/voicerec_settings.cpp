#include "recorder/voicerec_settings.h"

#include "platform/runtime/err.h"
#include "platform/runtime/files.h"
#include "platform/runtime/host_paths.h"
#include "platform/system/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace recorder {

namespace {
constexpr std::size_t kKeyLength = 25;

bool folderExists(const std::string& hostPath) {
    struct stat st {};
    const auto slash = hostPath.rfind('/');
    return slash != std::string::npos &&
           ::stat(hostPath.substr(0, slash == 0 ? 1 : slash).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

std::vector<std::string> readSettingItems(const std::string& path) {
    std::vector<std::string> items;
    std::string host;
    if (!rt::hostPathOf(path, host) || !folderExists(host)) return items;
    int n = rt::freeFile();
    if (n == 0 || !rt::openFile(path, rt::OpenMode::Append, n)) return items;
    (void)rt::closeFile(n);
    if (!rt::openFile(path, rt::OpenMode::Input, n)) return items;
    std::string item;
    while (rt::inputItem(n, item)) items.push_back(item);
    (void)rt::closeFile(n);
    return items;
}

StoredSettings parseSettingItems(const std::vector<std::string>& items) {
    StoredSettings s;
    for (const std::string& entry : items) {
        if (entry.size() < kKeyLength) continue;
        const std::string key = entry.substr(0, kKeyLength);
        const std::string value = entry.substr(kKeyLength);
        if (key == kKeyMailProgram)
            s.mailProgram = value;
        else if (key == kKeyQuality)
            s.quality = value;
        else if (key == kKeyFolder)
            s.folder = value;
        else if (key == kKeyName)
            s.name = value;
    }
    return s;
}

std::string settingsText(const std::string& mailProgram, int quality, const std::string& folder,
                         const std::string& name) {
    return std::string(kKeyMailProgram) + mailProgram + "\r\n" + kKeyQuality + std::to_string(quality) +
           "\r\n" + kKeyFolder + folder + "\r\n" + kKeyName + name + "\r\n";
}

bool writeSettings(const std::string& text, std::string& error, const std::string& path) {
    std::string host;
    if (!rt::hostPathOf(path, host)) {
        error = rt::err().description;
        return false;
    }
    errno = 0;
    if (!sys::replaceFileContents(host, text)) {
        error = errno ? std::strerror(errno) : "The settings could not be written.";
        return false;
    }
    return true;
}

} // namespace recorder
