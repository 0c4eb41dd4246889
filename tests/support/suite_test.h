#pragma once
// Base fixture: every test gets its own C: drive in a fresh temporary folder, removed afterwards.
#include <gtest/gtest.h>
#include <string>

namespace suite_test {

class SuiteTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Host folder of this test's C: drive, and a scratch host folder beside it.
    std::string driveC;
    std::string scratch;

    // Writes bytes to a host file, creating parent folders.
    static void writeFile(const std::string& hostPath, const std::string& bytes);
    static std::string readFile(const std::string& hostPath);

private:
    std::string root_;
    std::string startDir_;   // the process's working directory, restored after the test
};

// Directory of the built programs (bin/ under the build tree).
std::string builtProgramDir();

} // namespace suite_test
