// The built game, started as the other programs start it: with a board's argument it keeps its
// window open until the user closes it.
#include "tests/support/suite_test.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

class Hexaro : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }

    // Starts the game; true when it is still running (its window open) after `seconds`, then
    // stops it.
    bool staysOpen(const char* argument, int seconds) {
        const pid_t child = fork();
        if (child == 0) {
            if (argument)
                execl(HEXARO_PROGRAM, HEXARO_PROGRAM, argument, static_cast<char*>(nullptr));
            else
                execl(HEXARO_PROGRAM, HEXARO_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(child, &status, WNOHANG) == child) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(child, SIGTERM);
        waitpid(child, &status, 0);
        return true;
    }
};

TEST_F(Hexaro, TheBoardArgumentAndNoArgumentOpenTheWindow) {
    EXPECT_TRUE(staysOpen("z", 2));
    EXPECT_TRUE(staysOpen(nullptr, 2));
}

} // namespace
