// Each program started with no display says so in one line of its own and ends with 1, at once,
// where the toolkit would abort.
#include "tests/support/suite_test.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>

namespace {

class NoDisplay : public suite_test::SuiteTest {
protected:
    // Runs the program with one argument and the display variables removed; its exit status (-1
    // when it was stopped after ten seconds) and what it wrote on its error output.
    // `display`: DISPLAY's value, or nullptr to leave it unset. `outputFile` takes the standard output.
    static std::pair<int, std::string>
    runWithoutDisplay(const std::string& program, const std::string& argument, const std::string& errorFile,
                      const char* display = nullptr, const std::string& outputFile = "/dev/null");
};

std::pair<int, std::string> NoDisplay::runWithoutDisplay(const std::string& program,
                                                         const std::string& argument,
                                                         const std::string& errorFile, const char* display,
                                                         const std::string& outputFile) {
    const pid_t child = fork();
    if (child == 0) {
        if (display)
            ::setenv("DISPLAY", display, 1);
        else
            ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        if (!freopen(errorFile.c_str(), "w", stderr)) _exit(126);
        if (!freopen(outputFile.c_str(), "w", stdout)) _exit(126);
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

// DISPLAY empty, or naming a display no X server answers on (a stale one after ssh): the same
// one line, with what is wrong, never the toolkit's abort.
TEST_F(NoDisplay, AnEmptyOrDeadDisplayIsSaidInOneLineToo) {
    const char* programs[] = {"torvane", "zentreluue", "quellion", "melvox", "hexaro", "sonarik"};
    const struct {
        const char* display;
        const char* why;
    } displays[] = {{"", "(DISPLAY is empty)"}, {":97", "(DISPLAY=:97 names no X server that answers)"}};
    for (const auto& d : displays)
        for (const char* program : programs) {
            SCOPED_TRACE(std::string(program) + " DISPLAY=" + d.display);
            const auto [status, error] = runWithoutDisplay(program, "", scratch + "/error.txt", d.display);
            EXPECT_EQ(status, 1) << error;
            EXPECT_EQ(error.rfind(std::string(program) + ": there is no X display", 0), 0u) << error;
            EXPECT_NE(error.find(d.why), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), error.size() - 1) << "more than one line: " << error;
        }
}

// --help and an unknown option are answered before any display is looked for: the usage on the
// output and 0, or one line naming the option and 2. The tool that lays out the program folder
// answers --help as well, and takes no option for a folder.
TEST_F(NoDisplay, HelpAndUnknownOptionsAreAnsweredWithoutADisplay) {
    const char* programs[] = {"torvane", "zentreluue", "quellion", "melvox", "hexaro", "sonarik"};
    for (const char* program : programs) {
        SCOPED_TRACE(program);
        auto [status, error] =
            runWithoutDisplay(program, "--help", scratch + "/error.txt", nullptr, scratch + "/out.txt");
        const std::string usage = readFile(scratch + "/out.txt");
        EXPECT_EQ(status, 0) << error;
        EXPECT_EQ(usage.rfind(std::string("Usage: ") + program, 0), 0u) << usage;
        EXPECT_EQ(error, "");
        std::tie(status, error) = runWithoutDisplay(program, "--verbose", scratch + "/error.txt");
        EXPECT_EQ(status, 2) << error;
        EXPECT_EQ(error, std::string(program) + ": unknown option --verbose (" + program + " --help)\n");
    }
    auto [status, error] = runWithoutDisplay("suite-install-home", "--help", scratch + "/error.txt", nullptr,
                                             scratch + "/out.txt");
    EXPECT_EQ(status, 0) << error;
    EXPECT_EQ(readFile(scratch + "/out.txt").rfind("usage: suite-install-home", 0), 0u);
    std::tie(status, error) = runWithoutDisplay("suite-install-home", "--bogus", scratch + "/error.txt");
    EXPECT_EQ(status, 2) << error;
    EXPECT_FALSE(std::filesystem::exists(scratch + "/--bogus"));
}

} // namespace
