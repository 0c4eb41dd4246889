// The built player on the private sound server: started with a song, as the hub and the
// desktop start it, it plays it and writes its settings when it is asked to end; a song that is
// not there shows why and the player runs on.
#include "tests/platform/media/media_fixtures.h"
#include "tests/support/sound_judge.h"
#include "tests/support/suite_test.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

class Melvox : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::filesystem::create_directories(driveC + "/home");
    }
    // Starts the player in C:\home with one argument.
    pid_t start(const std::string& argument) {
        const pid_t child = fork();
        if (child == 0) {
            if (chdir((driveC + "/home").c_str()) != 0) _exit(126);
            execl(MELVOX_PROGRAM, MELVOX_PROGRAM, argument.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        return child;
    }
    // Asks the player to end; true when it ended by itself within five seconds.
    static bool endPlayer(pid_t child) {
        kill(child, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return false;
    }
};

TEST_F(Melvox, PlaysASongGivenOnTheCommandLineAndSavesOnClose) {
    REQUIRE_SOUND_SERVER();
    const std::string wav = driveC + "/home/tone.wav";
    ASSERT_TRUE(media_test::runTool(
        "sox", {"-n", "-r", "44100", "-c", "2", "-b", "16", wav, "synth", "4", "sine", "440"}));
    sound_judge::MonitorRecording ear;
    const pid_t player = start("C:\\home\\tone.wav");
    // A second and a half of the song, as its file holds it.
    for (int i = 0; i < 200 && sound_judge::soundingSeconds(ear.heardSoFar()) < 1.5; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sound_judge::Expectation stretch;
    stretch.whole = false;
    const auto verdict = sound_judge::judgeAgainstFile(ear.stop(), wav, stretch);
    EXPECT_TRUE(verdict.good) << verdict.describe();
    EXPECT_GE(verdict.heardSeconds, 1.5) << verdict.describe();
    EXPECT_TRUE(endPlayer(player));
    const std::string ini = readFile(driveC + "/home/media.ini");
    EXPECT_EQ(ini.substr(0, 27), "Video player window top =\r\n");
}

TEST_F(Melvox, AMissingSongLeavesThePlayerRunning) {
    REQUIRE_SOUND_SERVER();
    const pid_t player = start("C:\\home\\gone.wav");
    std::this_thread::sleep_for(std::chrono::seconds(3));
    int status = 0;
    const bool running = waitpid(player, &status, WNOHANG) == 0;
    EXPECT_TRUE(running) << "the player ended";
    // An ended player's number may be another process's by now.
    if (running) {
        EXPECT_TRUE(endPlayer(player));
    }
}

} // namespace
