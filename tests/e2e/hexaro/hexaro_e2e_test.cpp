// The built game, started as the other programs start it: with a board's argument it shows that
// board's window (read back from the snapshot and the picture it writes once the window is up)
// and keeps it open until it is closed; closing it ends the program.
#include "tests/support/suite_test.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

const std::string k3D = "form Hexaro 2004 - 2D, 3D, 4D (Quillet) - Hexaro Squared\n";
const std::string k4D = "form Hexaro 2004 - 2D, 3D, 4D (Quillet) - 4D Hexaro Basic\n";

class Hexaro : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        snapshot = scratch + "/snapshot.txt";
        picture = scratch + "/window.png";
        setenv("TORVANE_FORMS_SNAPSHOT", snapshot.c_str(), 1);
        setenv("TORVANE_FORMS_SCREENSHOT", picture.c_str(), 1);
    }

    void TearDown() override {
        unsetenv("TORVANE_FORMS_SNAPSHOT");
        unsetenv("TORVANE_FORMS_SCREENSHOT");
        SuiteTest::TearDown();
    }

    // Starts the game with the argument (none for nullptr) and waits up to a minute for its
    // window; "" when none came.
    std::string start(const char* argument) {
        fs::remove(snapshot);
        fs::remove(picture);
        child = fork();
        if (child == 0) {
            if (argument)
                execl(HEXARO_PROGRAM, HEXARO_PROGRAM, argument, static_cast<char*>(nullptr));
            else
                execl(HEXARO_PROGRAM, HEXARO_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(snapshot) && std::chrono::steady_clock::now() < deadline) {
            if (waitpid(child, nullptr, WNOHANG) == child) {
                child = -1;
                return "";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return fs::exists(snapshot) ? readFile(snapshot) : "";
    }

    // Asks the running game to end, as a closing session does: it closes its window and the
    // program ends on its own. True when it ended with exit code 0 within ten seconds.
    bool closesAndEnds() {
        kill(child, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            if (waitpid(child, &status, WNOHANG) == child) {
                child = -1;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        child = -1;
        return false;
    }

    // Whether the running game takes SIGTERM itself yet (its handler is in place).
    bool catchesEndSignal() const {
        std::ifstream status("/proc/" + std::to_string(child) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("SigCgt:", 0) == 0)
                return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1u;
        return false;
    }

    std::string snapshot, picture;
    pid_t child = -1;
};

TEST_F(Hexaro, EachBoardArgumentShowsItsWindowUntilItIsClosed) {
    struct Case {
        const char* argument;
        const std::string& window;
        bool rotationButtons; // hidden at the half level
    };
    const Case cases[] = {
        {"z", k3D, false},
        {nullptr, k3D, false},
        {"4", k4D, true},
        {"5", k4D, false},
    };
    for (const Case& c : cases) {
        const std::string name = c.argument ? c.argument : "none";
        const std::string shown = start(c.argument);
        ASSERT_FALSE(shown.empty()) << name << ": no window came up";
        EXPECT_EQ(shown.rfind(c.window, 0), 0u) << name << "\n" << shown;
        EXPECT_EQ(shown.find("\n    button <\n") != std::string::npos, c.rotationButtons) << name;
        ASSERT_TRUE(fs::exists(picture)) << name;
        EXPECT_GT(fs::file_size(picture), 1000u) << name;
        if (const char* dir = std::getenv("HEXARO_SCREENSHOTS"))
            fs::copy_file(picture, std::string(dir) + "/process_" + name + ".png",
                          fs::copy_options::overwrite_existing);
        EXPECT_TRUE(closesAndEnds()) << name;
    }
}

// A level the game does not have shows a notice in a message box before any board; a session
// that closes meanwhile ends the game at once, not once the box is answered.
TEST_F(Hexaro, AnEndSignalEndsTheGameWhileAMessageBoxWaits) {
    child = fork();
    if (child == 0) {
        execl(HEXARO_PROGRAM, HEXARO_PROGRAM, "1", static_cast<char*>(nullptr));
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!catchesEndSignal() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(catchesEndSignal()) << "the game never took the end signal";
    EXPECT_TRUE(closesAndEnds());
}

} // namespace
