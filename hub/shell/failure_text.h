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

// The same, naming the file the statement was about.
inline std::string failureText(const std::string& path) { return failureText() + ": " + path; }

} // namespace hub
