/*
 * Passes both conversions on to the system layer; only an empty name for the full form is answered
 * here.
 */
#include "common/short_path.h"

#include "platform/system/drives.h"
#include "platform/system/windows_info.h"

namespace common {

std::string ShortFileName(const std::string& sLongFile) { return sys::GetShortPathNameA(sLongFile); }

std::string LongFileName(const std::string& lpFileName) {
    return lpFileName.empty() ? std::string() : sys::absolutePath(lpFileName);
}

} // namespace common
