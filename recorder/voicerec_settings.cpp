/*
 * Turns the settings file into values and values back into the file's text. On loading,
 * readSettingItems gives the entries and parseSettingItems sorts them into StoredSettings; on
 * saving, settingsText builds the whole text and writeSettings replaces the file with it.
 * settingValue and writtenValue must stay each other's counterpart, or a stored value changes on
 * its way through the file.
 */
#include "recorder/voicerec_settings.h"

#include "common/settings_not_saved.h"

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
// Has to match the length of each key constant: entries are cut at this column, so a key of
// another length would never be recognised.
constexpr std::size_t kKeyLength = 25;

// Takes the file's path and tests the folder above it: "/a/b.ini" tests "/a", and "/b.ini" tests
// "/", where the slash itself is kept.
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
    // A missing file is made empty; a folder that cannot be written still lets the file be read.
    int n = rt::freeFile();
    if (n != 0 && rt::openFile(path, rt::OpenMode::Append, n)) (void)rt::closeFile(n);
    if (n == 0 || !rt::openFile(path, rt::OpenMode::Input, n)) return items;
    // One entry a line, whole: a folder or name may hold commas and quotes.
    std::string line;
    while (rt::lineInput(n, line)) {
        // A line read may still hold bare LFs: "a", LF, "b" becomes two entries.
        std::size_t start = 0;
        for (std::size_t end; (end = line.find('\n', start)) != std::string::npos; start = end + 1)
            items.push_back(line.substr(start, end - start));
        items.push_back(line.substr(start));
    }
    (void)rt::closeFile(n);
    for (std::string& item : items) {
        // An entry of blanks alone becomes empty and is later passed over as too short.
        const std::size_t first = item.find_first_not_of(" \t");
        item.erase(0, first == std::string::npos ? item.size() : first);
    }
    return items;
}

std::string settingValue(const std::string& written) {
    // The length test keeps a lone quote whole, as it would otherwise count as both first and
    // last.
    if (written.size() >= 2 && written.front() == '"' && written.back() == '"')
        return written.substr(1, written.size() - 2);
    return written;
}

std::string writtenValue(const std::string& value) {
    // A value that begins and ends with a quote is quoted once more, or reading would drop its own.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') return '"' + value + '"';
    return value;
}

StoredSettings parseSettingItems(const std::vector<std::string>& items) {
    StoredSettings s;
    for (const std::string& entry : items) {
        // An entry of exactly 25 characters passes and gives an empty value, which differs from a
        // missing key. "Recording size/quality  =2" has 26, so its value is "2".
        if (entry.size() < kKeyLength) continue;
        const std::string key = entry.substr(0, kKeyLength);
        const std::string value = settingValue(entry.substr(kKeyLength));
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
    return std::string(kKeyMailProgram) + writtenValue(mailProgram) + "\r\n" + kKeyQuality +
           std::to_string(quality) + "\r\n" + kKeyFolder + writtenValue(folder) + "\r\n" + kKeyName +
           writtenValue(name) + "\r\n";
}

bool writeSettings(const std::string& text, std::string& error, const std::string& path) {
    std::string host;
    if (!rt::hostPathOf(path, host)) {
        error = rt::err().description;
        return false;
    }
    // Cleared so that a failure which sets no code is not explained by an older one.
    errno = 0;
    if (!sys::replaceFileContents(host, text)) {
        error = common::settingsNotSavedText(path, errno);
        return false;
    }
    return true;
}

} // namespace recorder
