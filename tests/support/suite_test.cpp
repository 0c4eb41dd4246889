#include "tests/support/suite_test.h"

#include "platform/system/drives.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace suite_test {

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
    setenv("TORVANE_DRIVE_C", driveC.c_str(), 1);
    sys::reloadDrives();
}

void SuiteTest::TearDown() {
    std::error_code ec;
    if (!startDir_.empty()) fs::current_path(startDir_, ec);
    fs::remove_all(root_, ec);
}

void SuiteTest::writeFile(const std::string& hostPath, const std::string& bytes) {
    fs::create_directories(fs::path(hostPath).parent_path());
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string SuiteTest::readFile(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string builtProgramDir() {
    const char* build = std::getenv("SUITE_BUILD_DIR");
    return std::string(build ? build : ".") + "/bin";
}

} // namespace suite_test
