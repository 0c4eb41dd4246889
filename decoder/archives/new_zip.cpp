/*
 * Holds the helpers the archive routines share: filling the error texts, building the archive's
 * path from the session, and testing and comparing paths. Paths stay in Windows form between these
 * functions and become host paths just before the system is asked.
 */
#include "decoder/archives/new_zip.h"

#include "common/short_path.h"

#include "platform/system/ascii_case.h"
#include "platform/system/drives.h"

#include <fcntl.h>
#include <unistd.h>

namespace decoder {

NewZip::NewZip(zipio::UnzipLimits limits, zipio::ZipSettings settings)
    : zipLibrary(std::move(settings)), unzipLibrary(limits) {
    const zipio::ZipErrorTexts& texts = zipio::zipErrorTexts();
    // The index is unchecked, so there may be no more texts than the array's 52 slots. Slots left
    // empty make zipErrorMessage fall back to the number.
    for (std::size_t i = 0; i < texts.size(); ++i) zipErrorText[i] = std::string(texts[i]);
}

std::string archivePathOf(const Session& session) {
    // Three characters are taken for a drive root, which already ends in a backslash: "C:\" gives
    // "C:\a.zip", while "C:\x" gives "C:\x\a.zip".
    if (session.currentDir.size() == 3) return session.currentDir + session.currentName;
    return session.currentDir + "\\" + session.currentName;
}

bool fileexists(const std::string& path) {
    if (path.empty()) return false;
    const std::string host = sys::toHostPath(sys::absolutePath(path));
    if (host.empty()) return false;
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO.
    const int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::string shortpath(const std::string& path) { return common::ShortFileName(path); }

std::string zipErrorMessage(const NewZip& zip, int code) {
    const std::string text =
        code >= 0 && code < int(zip.zipErrorText.size()) && !zip.zipErrorText[code].empty()
            ? zip.zipErrorText[code]
            : "error " + std::to_string(code);
    return "ZIP error: " + text;
}

bool isProgramWorkFolder(const Session& session, const std::string& folder) {
    const auto same = [&](const std::string& a, const std::string& b) {
        if (a.empty() || b.empty()) return false;
        // Case and trailing backslashes do not count, so "C:\Temp\" equals "c:\temp"; stopping at
        // three characters keeps a root's own backslash.
        std::string x = sys::lowerAscii(sys::absolutePath(a)), y = sys::lowerAscii(sys::absolutePath(b));
        while (x.size() > 3 && x.back() == '\\') x.pop_back();
        while (y.size() > 3 && y.back() == '\\') y.pop_back();
        return x == y;
    };
    // An unset base folder is skipped, or "\temp" alone would be compared.
    return (!session.programDir.empty() && same(folder, session.programDir + "\\temp")) ||
           (!session.suiteRoot.empty() && same(folder, session.suiteRoot + "\\system\\temp"));
}

} // namespace decoder
