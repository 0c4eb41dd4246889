#pragma once
// A C: drive of the benchmark's own in a fresh temporary folder, removed again at the end, with
// the program started from the suite's home on it as the hub starts it.
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace bench {

class OwnDrive {
public:
    // "<stem>-<pid>" in the temporary folder.
    explicit OwnDrive(const std::string& stem)
        : host_(std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()))) {
        setenv("TORVANE_DRIVE_C", host_.c_str(), 1);
        sys::reloadDrives();
    }
    ~OwnDrive() {
        std::error_code ec;
        std::filesystem::remove_all(host_, ec);
    }
    OwnDrive(const OwnDrive&) = delete;
    OwnDrive& operator=(const OwnDrive&) = delete;

    const std::filesystem::path& host() const { return host_; }

    // Makes the suite's home folder and makes it the working folder.
    void startAtHome() const {
        const std::string home = "C:\\Program Files\\Torvane 2009\\system";
        std::filesystem::create_directories(sys::toHostPath(home));
        (void)sys::ChDrive("C:");
        (void)sys::ChDir(home);
    }

private:
    std::filesystem::path host_;
};

} // namespace bench
