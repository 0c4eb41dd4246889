#pragma once
// What the user is told when a file statement failed: the Err record's description, or the
// general access error when the statement left none.
#include "platform/runtime/err.h"

#include <optional>
#include <string>

namespace decoder {

inline std::string failureReason() {
    const std::string& reason = rt::err().description;
    return reason.empty() ? rt::errorText(rt::ErrPathFileAccess) : reason;
}

// Deletes one file by its Windows path; the reason when it could not.
std::optional<std::string> removeWithReason(const std::string& path);

} // namespace decoder
