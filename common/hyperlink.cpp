/*
 * Reads and writes one-line link files in which a caret parts target from caption. Reading takes
 * the file's first line and splits it; writing first refuses what that reading could not give
 * back, then hands the joined line to replaceTextFile. Failures come back as false or as an empty
 * result, with the details in the shared Err record. Expanding markers is a separate step that
 * reading does not perform, so callers of readHyperlinkFile get the target as stored.
 */
#include "common/hyperlink.h"

#include "common/list_file.h"
#include "common/profile_root.h"
#include "platform/runtime/err.h"
#include "platform/runtime/files.h"
#include "platform/system/path_join.h"

namespace common {

namespace {

bool startsWith(const std::string& text, const std::string& head) {
    return text.compare(0, head.size(), head) == 0;
}

} // namespace

Hyperlink splitHyperlinkItem(const std::string& item) {
    // Only the first caret splits, so a^b^c gives the target a and the caption b^c.
    const auto caret = item.find('^');
    if (caret == std::string::npos) return {item, {}};
    return {item.substr(0, caret), item.substr(caret + 1)};
}

std::string hyperlinkLine(const std::string& target, const std::string& caption) {
    return target + "^" + caption + "\r\n";
}

std::string expandHyperlinkTarget(const std::string& target, const MarkerBases& bases) {
    std::string t = target;
    // With a homeDir of C:\Home, hd$\a becomes C:\Home\a; a homeDir that itself began with rt$
    // would be expanded again by the next test.
    if (startsWith(t, "hd$")) t = bases.homeDir + t.substr(3);
    if (startsWith(t, "rt$")) t = bases.rootDir + t.substr(3);
    if (startsWith(t, "!") && !bases.profileRoot.empty())
        t = userProfileFolder(bases.profileRoot, bases.userName) + t.substr(1);
    return t;
}

std::optional<std::string> readHyperlinkLine(const std::string& path) {
    const int n = rt::freeFile();
    if (n == 0 || !rt::openFile(path, rt::OpenMode::Input, n)) return std::nullopt;
    std::string line;
    // Testing for the end first means an empty file counts as unread, and the file is closed
    // before that error is raised.
    const bool read = !rt::eof(n) && rt::lineInput(n, line);
    rt::closeFile(n);
    if (!read) {
        (void)rt::fail(rt::ErrInputPastEnd);
        return std::nullopt;
    }
    return line;
}

Hyperlink readHyperlinkFile(const std::string& path) {
    const std::optional<std::string> line = readHyperlinkLine(path);
    return line ? splitHyperlinkItem(*line) : Hyperlink{};
}

bool writeHyperlinkFile(const std::string& folder, const std::string& target, const std::string& caption) {
    // The caption doubles as the file name here, so it must also pass the file name checks.
    return writeHyperlinkFile(folder, caption, target, caption);
}

bool writeHyperlinkFile(const std::string& folder, const std::string& fileName, const std::string& target,
                        const std::string& caption) {
    // The line is read whole, so commas may stand anywhere; only what would cut it cannot.
    if (fileName.empty() || fileName.find("..") != std::string::npos ||
        fileName.find_first_of("\\/:\r\n") != std::string::npos) {
        rt::err().raise(rt::ErrBadFileNumber, "\"" + fileName + "\" cannot be a hyperlink's file name.");
        return false;
    }
    // A caret in the caption is let through, since reading splits at the first one.
    if (target.find('^') != std::string::npos || target.find_first_of("\r\n") != std::string::npos ||
        caption.find_first_of("\r\n") != std::string::npos) {
        rt::err().raise(rt::ErrBadFileNumber,
                        "A hyperlink cannot lead to " + target + ": its target may not hold \"^\".");
        return false;
    }
    // Cleared so that, after a failed write, an error number can only come from that write; a
    // stale one would suppress the general path error below.
    rt::err().clear();
    if (replaceTextFile(sys::joinPath(folder, fileName + kHyperlinkExtension),
                        hyperlinkLine(target, caption)))
        return true;
    if (rt::err().number == rt::ErrNone)
        rt::err().raise(rt::ErrPathFileAccess, rt::errorText(rt::ErrPathFileAccess) + ": " +
                                                   sys::joinPath(folder, fileName + kHyperlinkExtension));
    return false;
}

} // namespace common
