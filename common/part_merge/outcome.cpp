/*
 * Turns host errno values into outcomes worded by the runtime, and screens file names byte by
 * byte.
 */
#include "common/part_merge/outcome.h"

#include "platform/runtime/err.h"

namespace part_merge {

Outcome failedCall(Stop stop, const std::string& name, int hostErrno) {
    rt::failFromErrno(hostErrno, rt::ErrFileNotFound);
    return {stop, name, rt::err().description};
}

bool isPlainFileName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    // As signed char, bytes from 0x80 up would be negative and refused as controls.
    for (const unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\' || c == '/' || c == ':') return false;
    return true;
}

} // namespace part_merge
