#pragma once
// Base fixture: every test gets its own C: drive in a fresh temporary folder, removed afterwards,
// and a home folder of its own there (HOME, XDG_CONFIG_HOME and XDG_DATA_HOME point into it).
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace suite_test {

class SuiteTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Host folder of this test's C: drive, and a scratch host folder beside it.
    std::string driveC;
    std::string scratch;
    std::string home;

    // Writes bytes to a host file, creating parent folders.
    static void writeFile(const std::string& hostPath, const std::string& bytes);
    static std::string readFile(const std::string& hostPath);

private:
    std::string root_;
    std::string startDir_;
    std::vector<std::pair<std::string, std::optional<std::string>>>
        savedEnv_; // the process's working directory, restored after the test
};

// Directory of the built programs (bin/ under the build tree).
std::string builtProgramDir();

// What stays in the saves' records folder but the lock this test's own (living) process holds
// there for as long as it runs: the records and kept copies that no run settled.
std::vector<std::string> savesLeft();

} // namespace suite_test
