/*
 * Reads the opening lines of a page, picks the title out of such lines, and cuts file names from
 * Windows paths.
 */
#include "decoder/reader/page_titles.h"

#include "platform/runtime/files.h"
#include "platform/system/ascii_case.h"

namespace decoder {

namespace {

constexpr std::string_view kTitleTag = "<title>";

} // namespace

std::string pageTitle(const std::vector<std::string>& lines) {
    std::string title;
    // The loop has no early exit, so a later tag overwrites an earlier title, even with "" when
    // that tag ends the last line.
    for (size_t i = 0; i < lines.size(); ++i) {
        // Only the search uses the lowered copy; the title is cut from the original line at the
        // same offset, which keeps its letter case.
        const size_t at = sys::lowerAscii(lines[i]).find(kTitleTag);
        if (at == std::string::npos) continue;
        const std::string rest = lines[i].substr(at + kTitleTag.size());
        if (rest.empty())
            title = i + 1 < lines.size() ? lines[i + 1] : std::string();
        else
            title = rest.substr(0, rest.find('<'));
    }
    return title;
}

std::vector<std::string> firstLines(const std::string& windowsPath, int count) {
    std::vector<std::string> lines;
    const int n = rt::freeFile();
    if (n == 0 || !rt::openFile(windowsPath, rt::OpenMode::Input, n)) return lines;
    std::string line;
    while (int(lines.size()) < count && !rt::eof(n) && rt::lineInput(n, line)) lines.push_back(line);
    (void)rt::closeFile(n);
    return lines;
}

std::string fileNameOf(const std::string& windowsPath) {
    // Without a backslash rfind gives npos, and npos + 1 wraps to 0, so the whole string comes
    // back.
    return windowsPath.substr(windowsPath.rfind('\\') + 1);
}

} // namespace decoder
