#include "tests/support/recorder.h"

#include "platform/system/registry.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

void installRecorder(const std::string& hostPath, const std::string& record, int exitStatus) {
    std::ofstream out(hostPath, std::ios::binary);
    // The line is built first and appended by one printf. The record path stands in single quotes,
    // so it may hold blanks but no single quote.
    out << "#!/bin/sh\n"
        << "line=\"$(basename \"$0\")|$(pwd -P)\"\n"
        << "for a in \"$@\"; do line=\"$line|$a\"; done\n"
        << "printf '%s\\n' \"$line\" >> '" << record << "'\n"
        << "exit " << exitStatus << "\n";
    // Closed before anyone runs it: Linux refuses to execute a file still open for writing.
    out.close();
    fs::permissions(hostPath, fs::perms::owner_all);
}

bool associateInRegistry(const std::string& extension, const std::string& program) {
    // "C:\apps\view.exe" gives the kind "view.exe"; the extension points to that kind, and the
    // kind holds the open command.
    const std::string kind = program.substr(program.find_last_of('\\') + 1);
    sys::HKEY key = 0;
    return sys::RegCreateKeyA(sys::HKEY_CLASSES_ROOT, extension, &key) == sys::ERROR_SUCCESS &&
           sys::RegSetValueA(key, "", sys::REG_SZ, kind) == sys::ERROR_SUCCESS &&
           sys::RegCreateKeyA(sys::HKEY_CLASSES_ROOT, kind, &key) == sys::ERROR_SUCCESS &&
           sys::RegSetValueA(key, "shell\\open\\command", sys::REG_SZ, "\"" + program + "\" \"%1\"") ==
               sys::ERROR_SUCCESS;
}

std::vector<std::string> awaitRecord(const std::string& record, std::size_t count) {
    std::vector<std::string> lines;
    // Waits about five seconds at most, then returns whatever is there, so callers have to check
    // the number of lines.
    for (int tries = 0; tries < 500; ++tries) {
        lines.clear();
        std::ifstream in(record);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        if (lines.size() >= count) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Programs started together may finish in any order; sorting makes the result comparable.
    std::sort(lines.begin(), lines.end());
    return lines;
}

DesktopOpenerStandIn::DesktopOpenerStandIn(const std::string& hostFolder, const std::string& record,
                                           int exitStatus) {
    const char* path = std::getenv("PATH");
    savedPath_ = path ? path : "";
    fs::create_directories(hostFolder);
    installRecorder(hostFolder + "/xdg-open", record, exitStatus);
    // The old PATH stays behind the new folder because the script itself needs basename from it.
    setenv("PATH", (hostFolder + ":" + savedPath_).c_str(), 1);
}

DesktopOpenerStandIn::~DesktopOpenerStandIn() { setenv("PATH", savedPath_.c_str(), 1); }
