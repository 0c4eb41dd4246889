// Each program started with no display says so in one line of its own and ends with 1, at once,
// where the toolkit would abort.
#include "tests/support/suite_test.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

class NoDisplay : public suite_test::SuiteTest {
protected:
    // Runs the program with one argument and the display variables removed; its exit status (-1
    // when it was stopped after ten seconds) and what it wrote on its error output.
    static std::pair<int, std::string>
    runWithoutDisplay(const std::string& program, const std::string& argument, const std::string& errorFile);
};

std::pair<int, std::string> NoDisplay::runWithoutDisplay(const std::string& program,
                                                         const std::string& argument,
                                                         const std::string& errorFile) {
    const pid_t child = fork();
    if (child == 0) {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        if (!freopen(errorFile.c_str(), "w", stderr)) _exit(126);
        const std::string path = std::string(SUITE_PROGRAM_DIR) + "/" + program;
        if (argument.empty())
            execl(path.c_str(), path.c_str(), nullptr);
        else
            execl(path.c_str(), path.c_str(), argument.c_str(), nullptr);
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return {-1, readFile(errorFile)};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readFile(errorFile)};
}

TEST_F(NoDisplay, EveryProgramSaysItInOneLineAndEndsWithOne) {
    const struct {
        const char* program;
        std::string argument;
    } cases[] = {
        {"torvane", ""}, {"zentreluue", "*C:\\mail.uue"}, {"quellion", ""}, {"melvox", ""}, {"hexaro", "4"},
        {"sonarik", ""}, {"melvox", "C:\\song.wav"}, // a song named: nothing starts sounding first
    };
    writeFile(driveC + "/song.wav", "RIFF");
    for (const auto& c : cases) {
        const auto [status, error] = runWithoutDisplay(c.program, c.argument, scratch + "/error.txt");
        EXPECT_EQ(status, 1) << c.program << " " << c.argument << ": " << error;
        EXPECT_EQ(error.rfind(std::string(c.program) + ": there is no X display", 0), 0u) << error;
        EXPECT_NE(error.find("DISPLAY=:0"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), error.size() - 1) << "more than one line: " << error;
    }
}

} // namespace
