#include "platform/system/atomic_file.h"

#include "platform/system/fd_write.h"

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sys {

bool replaceFileContents(const std::string& hostPath, const std::string& bytes) {
    std::error_code ec;
    fs::path target(hostPath);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string temp = hostPath + ".new-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = writeFully(fd, bytes.data(), bytes.size());
    // mkstemp makes the file private; a replaced file keeps the usual permissions.
    ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temp.c_str(), hostPath.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

std::string readHostFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace sys
