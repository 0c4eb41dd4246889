/*
 * Words the message for a failed file statement: the general text, a reason in brackets if the
 * disk shows one, then the path. The error record is read before the disk is probed.
 */
#include "hub/shell/failure_text.h"

#include "platform/runtime/filesystem.h"
#include "platform/system/drives.h"

#include <optional>
#include <unistd.h>

namespace hub {

namespace {

// Why a statement on `path` met the general access error, as far as the disk shows it.
std::string accessReason(const std::string& path) {
    // A read-only mark on the item itself is reported ahead of its folder's rights.
    if (const std::optional<int> attributes = rt::getAttr(path);
        attributes && (*attributes & rt::AttrReadOnly))
        return (*attributes & rt::AttrDirectory) ? "the folder is read-only" : "the file is read-only";
    std::string host = sys::toHostPath(sys::absolutePath(path));
    const std::size_t slash = host.rfind('/');
    if (slash == std::string::npos) return {};
    // For "/a.txt" the slash is at 0 and the folder is "/", not an empty string.
    host = slash == 0 ? "/" : host.substr(0, slash);
    return ::access(host.c_str(), W_OK) != 0 ? "its folder cannot be written to" : std::string();
}

} // namespace

std::string failureText(const std::string& path) {
    std::string text = failureText();
    const int number = rt::err().number;
    if (number == rt::ErrPathFileAccess || number == rt::ErrPermissionDenied || rt::err().description.empty())
        if (const std::string reason = accessReason(path); !reason.empty()) text += " (" + reason + ")";
    return text + ": " + path;
}

} // namespace hub
