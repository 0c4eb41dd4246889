// Why a settings file was not saved, as the programs say it: each thing that may stand in the
// file's place, saved over as the programs save their settings, and the text the failure gives.
#include "common/settings_not_saved.h"

#include "platform/system/atomic_file.h"
#include "tests/support/suite_test.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using SettingsNotSaved = suite_test::SuiteTest;

TEST_F(SettingsNotSaved, EachThingInTheFilesPlaceIsNamedForWhatItIs) {
    const std::string host = driveC + "/settings.ini", windows = "C:\\settings.ini";
    const struct {
        const char* what;
        std::function<bool()> make; // false: cannot be made here (the row is passed over)
        std::string says;
    } rows[] = {
        {"a pipe", [&] { return ::mkfifo(host.c_str(), 0600) == 0; }, "it is a pipe, not a file"},
        {"a folder", [&] { return fs::create_directory(host); }, "it is a folder, not a file"},
        {"a link that leads nowhere",
         [&] {
             fs::create_symlink(driveC + "/gone/settings.ini", host);
             return true;
         },
         "it is a link that leads nowhere"},
        // The file itself mounted read-only over itself, as a bind mount of a read-only file does:
        // the system's own "Read-only file system", never "Device or resource busy".
        {"a file on a read-only mount",
         [&] {
             writeFile(host, "as it was");
             return ::mount(host.c_str(), host.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
                    (::mount(nullptr, host.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) ==
                         0 ||
                     (::umount(host.c_str()), false));
         },
         "Read-only file system"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.make()) {
            std::printf("passed over (%s cannot be made here: %s)\n", row.what, std::strerror(errno));
            fs::remove_all(host);
            continue;
        }
        errno = 0;
        EXPECT_FALSE(sys::replaceFileContents(host, "new"));
        EXPECT_EQ(common::settingsNotSavedText(windows, errno),
                  "The settings could not be saved in C:\\settings.ini: " + row.says);
        ::umount(host.c_str()); // the read-only mount's row
        if (fs::is_regular_file(host)) {
            EXPECT_EQ(readFile(host), "as it was");
        }
        fs::remove_all(host);
        EXPECT_FALSE(fs::exists(driveC + "/gone")) << "a file was made at the far end of the link";
    }
}

} // namespace
