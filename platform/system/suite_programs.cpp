/*
 * Holds the fixed names of the suite's programs and pages and works out where its home and the
 * running executable lie. The name lists are built on the first call and live until the process
 * ends, so the references handed out stay valid.
 */
#include "platform/system/suite_programs.h"

#include "platform/system/windows_info.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace sys {

const std::vector<std::string>& suiteProgramNames() {
    static const std::vector<std::string> names = {"torvane", "zentreluue", "quellion",
                                                   "hexaro",  "melvox",     "sonarik"};
    return names;
}

const std::vector<std::string>& suitePageNames() {
    static const std::vector<std::string> names = {"quelhelp.html", "torvanehelp.html",
                                                   "hexaro2d3d4dhelp.html", "krvx.html", "README.md"};
    return names;
}

std::string suiteHomeDir() {
    // The drive letter is taken from the Windows directory, so home is on the same drive:
    // "C:\WINDOWS" gives "C".
    return GetWindowsDirectoryA().substr(0, 1) + ":\\Program Files\\Torvane 2009\\system";
}

std::string ownExecutableFolder() {
    std::error_code ec;
    // The link names the real file, so a program started through a link in home still finds the
    // folder it was built in. "" when the link cannot be read.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

} // namespace sys
