/*
 * Sorts a host file into launcher, executable or neither by its name, mode and first bytes, and
 * starts it by that kind. startHostProgram goes by the kind it is given and does not look at the
 * file again.
 */
#include "platform/system/host_program.h"

#include "platform/system/name_case.h"
#include "platform/system/process_start.h"
#include "platform/system/program_lookup.h"

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole string is the name.
// "Mail.DESKTOP" is a launcher; a bare ".desktop" is not, as something must stand before the
// ending.
bool isLauncherName(const std::string& hostPath) {
    const std::string folded = foldCase(hostPath.substr(hostPath.rfind('/') + 1));
    const std::string ending = ".desktop";
    return folded.size() > ending.size() &&
           folded.compare(folded.size() - ending.size(), ending.size(), ending) == 0;
}

// The file's first four bytes: an ELF program, a Windows program or a script.
enum class Head { Other, Elf, WindowsProgram, Script };

// A short or unopenable file yields only the bytes read, perhaps none; two bytes are enough for
// "MZ" or "#!".
Head headOf(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    char bytes[4] = {};
    in.read(bytes, sizeof bytes);
    const std::string head(bytes, static_cast<std::size_t>(in.gcount()));
    if (head == "\177ELF") return Head::Elf;
    if (head.rfind("MZ", 0) == 0) return Head::WindowsProgram;
    if (head.rfind("#!", 0) == 0) return Head::Script;
    return Head::Other;
}

} // namespace

// Goes by content alone, so a script without the executable bit counts here while hostProgramKind
// can give None.
bool startsLikeProgram(const std::string& hostPath) { return headOf(hostPath) != Head::Other; }

HostProgram hostProgramKind(const std::string& hostPath) {
    struct stat st {};
    if (hostPath.empty() || ::stat(hostPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return HostProgram::None;
    // Tested before the executable bit, so a launcher needs none.
    if (isLauncherName(hostPath)) return HostProgram::Launcher;
    if (::access(hostPath.c_str(), X_OK) != 0) return HostProgram::None;
    // A Windows program is no program of this host's, whatever its mode.
    const Head head = headOf(hostPath);
    return head == Head::Elf || head == Head::Script ? HostProgram::Executable : HostProgram::None;
}

long startHostProgram(HostProgram kind, const std::string& hostPath,
                      const std::vector<std::string>& arguments, const std::string& workFolder) {
    switch (kind) {
    case HostProgram::None: return 0;
    case HostProgram::Executable: return startProgram(hostPath, arguments, workFolder);
    case HostProgram::Launcher: {
        // The launcher's Exec line is the desktop's to read, with its field codes and its terminal.
        const std::string gio = findOnHostPath("gio");
        if (gio.empty()) return 0;
        std::vector<std::string> launch = {"launch", hostPath};
        launch.insert(launch.end(), arguments.begin(), arguments.end());
        return startProgram(gio, launch, workFolder);
    }
    }
    return 0;
}

} // namespace sys
