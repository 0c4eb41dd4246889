#include "tests/support/suite_test.h"

#include "platform/system/atomic_file.h"
#include "platform/system/drives.h"
#include "platform/system/save_records.h"

#include <algorithm>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace suite_test {
namespace {

// Variables the fixture points into the test's temporary folder, so that nothing a test does
// reaches the real home, its configuration, its data or its desktop folders.
const char* const kRedirected[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                   "TORVANE_DRIVE_C"};
// Variables a test may point at a sound server of its own, as they were before it.
const char* const kRestored[] = {"PULSE_SERVER", "PULSE_CLIENTCONFIG"};
// Variables the fixture removes for the test.
const char* const kCleared[] = {"XDG_DESKTOP_DIR",  "XDG_DOCUMENTS_DIR", "XDG_DOWNLOAD_DIR", "XDG_MUSIC_DIR",
                                "XDG_PICTURES_DIR", "XDG_VIDEOS_DIR",    "TORVANE_DRIVES"};

} // namespace

void SuiteTest::SetUp() {
    std::string tmpl = (fs::temp_directory_path() / "suite-test-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    ASSERT_NE(made, nullptr);
    root_ = made;
    std::error_code ec;
    startDir_ = fs::current_path(ec).string();
    driveC = root_ + "/c";
    scratch = root_ + "/scratch";
    fs::create_directories(driveC);
    fs::create_directories(scratch);
    std::vector<const char*> saved(std::begin(kRedirected), std::end(kRedirected));
    saved.insert(saved.end(), std::begin(kCleared), std::end(kCleared));
    saved.insert(saved.end(), std::begin(kRestored), std::end(kRestored));
    for (const char* name : saved) {
        const char* old = std::getenv(name);
        savedEnv_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    }
    // Caches stay where they were, so font and similar caches need not be rebuilt per test.
    const char* realHome = std::getenv("HOME");
    std::string cache = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME")
                                                      : std::string(realHome ? realHome : "/tmp") + "/.cache";
    home = root_ + "/home";
    fs::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    for (const char* name : kCleared) unsetenv(name);
    setenv("TORVANE_DRIVE_C", driveC.c_str(), 1);
    sys::reloadDrives();
}

namespace {

// Gives the owner back every folder of the tree (links not followed), from the top down.
void openForRemoval(const std::string& folder) {
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    (void)::chmod(folder.c_str(), (st.st_mode & 07777) | S_IRWXU);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        openForRemoval(it->path().string());
}

} // namespace

void SuiteTest::TearDown() {
    std::error_code ec;
    if (!startDir_.empty()) fs::current_path(startDir_, ec);
    for (const auto& [name, value] : savedEnv_) {
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    }
    savedEnv_.clear();
    fs::remove_all(root_, ec);
    if (ec) {
        // A folder a test left unreadable or unwritable stops an ordinary user's removal: its
        // owner opens it again, and the rest goes.
        openForRemoval(root_);
        fs::remove_all(root_, ec);
    }
}

void SuiteTest::writeFile(const std::string& hostPath, const std::string& bytes) {
    fs::create_directories(fs::path(hostPath).parent_path());
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string SuiteTest::readFile(const std::string& hostPath) { return sys::readHostFile(hostPath); }

std::vector<std::string> savesLeft() {
    std::vector<std::string> left;
    const std::string own = "run-" + std::to_string(::getpid()) + "x";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(sys::savesFolder(), ec)) {
        const std::string name = e.path().filename();
        if (!(name.starts_with(own) && name.ends_with(".lock"))) left.push_back(name);
    }
    std::sort(left.begin(), left.end());
    return left;
}

std::string builtProgramDir() {
    const char* build = std::getenv("SUITE_BUILD_DIR");
    return std::string(build ? build : SUITE_BUILD_DIR_DEFAULT) + "/bin";
}

} // namespace suite_test
