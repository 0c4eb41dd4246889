#pragma once
// What the user is told when a file statement failed: the Err record's description, or the
// general access error when the statement left none.
#include "platform/runtime/err.h"

#include <string>

namespace hub {

inline std::string failureText() {
    const std::string& reason = rt::err().description;
    return reason.empty() ? rt::errorText(rt::ErrPathFileAccess) : reason;
}

// The same, naming the file the statement was about. The general access error says why where
// the file shows it: the file (or folder) is read-only, or its folder cannot be written to.
std::string failureText(const std::string& path);

} // namespace hub
