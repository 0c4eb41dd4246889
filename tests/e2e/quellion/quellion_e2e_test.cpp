// The built program started from home as the hub starts it, bare, with a path and with "?", on
// a C: drive of its own; its launcher's captions are read back from the snapshot it writes once
// its window is up.
#include "tests/support/suite_test.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each test lays its files on drive C:, runs the built program once in a child process and judges
// it by the text that comes back. The snapshot path is what ties the parts together: SetUp puts it
// in the environment, the child inherits it, and launcherOf waits for a file to appear there.
// Files have to be in place before launcherOf is called, and whatever is checked on the drive
// afterwards was written before the child was killed.
class Quellion : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        homeHost = driveC + "/Program Files/Torvane 2009/system";
        fs::create_directories(homeHost);
        snapshot = scratch + "/snapshot.txt";
        setenv("TORVANE_FORMS_SNAPSHOT", snapshot.c_str(), 1);
    }

    void TearDown() override {
        // The variable belongs to the whole test process, so left set it would reach programs
        // started by later tests.
        unsetenv("TORVANE_FORMS_SNAPSHOT");
        SuiteTest::TearDown();
    }

    // Starts the program in home with these arguments, waits for its window and ends it; the
    // snapshot's text, "" when no window came within a minute.
    std::string launcherOf(const std::vector<std::string>& arguments) {
        // A snapshot left from an earlier run would end the wait at once and be returned as this
        // run's.
        fs::remove(snapshot);
        const std::string program = QUELLION_PROGRAM;
        // The pointers lead into program and arguments, which both outlive the fork; execv needs
        // the closing null.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            // _exit keeps a failed child from running on into the test code it was forked from.
            if (chdir(homeHost.c_str()) != 0) _exit(126);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!fs::exists(snapshot) && std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            // A child that ended before its window came is reaped here, so its pid must not be
            // killed or waited for again.
            if (waitpid(child, &status, WNOHANG) == child) return "";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // SIGKILL leaves the program no chance to run its closing code, so files written at close
        // do not appear.
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return fs::exists(snapshot) ? readFile(snapshot) : "";
    }

    static bool holds(const std::string& text, const std::string& line) {
        // Matches whole lines, leading blanks included: "    label 2" is not found in "    label 2
        // items". The second test covers the first line, which has no line break before it.
        return text.find("\n" + line + "\n") != std::string::npos || text.rfind(line + "\n", 0) == 0;
    }

    std::string homeHost;
    std::string snapshot;
};

TEST_F(Quellion, BareStartShowsTheLauncherWithoutAFile) {
    const std::string shown = launcherOf({});
    ASSERT_FALSE(shown.empty()) << "no window came up";
    EXPECT_TRUE(holds(shown, "form Quellion Pro 2006")) << shown;
    EXPECT_TRUE(holds(shown, "    label Select/Open/View a file")) << shown;
    EXPECT_TRUE(holds(shown, "    label Create compressed or encoded file")) << shown;
    EXPECT_FALSE(holds(shown, "    label View contents of the file")) << shown;
    EXPECT_TRUE(holds(shown, "  label Options:")) << shown;
    EXPECT_TRUE(holds(shown, "  text C:\\Program Files\\Torvane 2009\\system\\temp")) << shown;
    EXPECT_TRUE(fs::exists(homeHost + "/configql.dat"));
    EXPECT_FALSE(fs::exists(homeHost + "/xpswitch.ini")) << "written only when the launcher closes";
}

TEST_F(Quellion, PathWithBlanksArrivesWholeAndCaptionsTheOptions) {
    // Four signature bytes and 18 zeros make the 22-byte end record of a ZIP, which alone is a
    // valid empty archive.
    writeFile(driveC + "/my files/b.zip", "PK\x05\x06" + std::string(18, '\0'));
    // The path is cut at its blank into two arguments, so the program has to join them again to
    // find b.zip.
    const std::string shown = launcherOf({"C:\\my", "files\\b.zip"});
    ASSERT_FALSE(shown.empty()) << "no window came up";
    EXPECT_TRUE(holds(shown, "    label Decode/open b.zip")) << shown;
    EXPECT_TRUE(holds(shown, "    label Virus Scan b.zip")) << shown;
    EXPECT_TRUE(holds(shown, "    label View contents of the file")) << shown;
}

TEST_F(Quellion, QuestionMarkStartsBareAndHidesTheOptionsLabel) {
    const std::string shown = launcherOf({"?"});
    ASSERT_FALSE(shown.empty()) << "no window came up";
    EXPECT_TRUE(holds(shown, "    label Select/Open/View a file")) << shown;
    EXPECT_FALSE(holds(shown, "  label Options:")) << shown;
    EXPECT_TRUE(holds(shown, "  text Text1")) << shown;
}

TEST_F(Quellion, UeOpensTheCreateWizardOverTheLauncher) {
    fs::create_directories(driveC + "/Program Files/Torvane 2009/zip-htx directory");
    const std::string shown = launcherOf({"/ue"});
    ASSERT_FALSE(shown.empty()) << "no window came up";
    // Searched as plain substrings, so the wizard's captions count at any indent.
    EXPECT_NE(shown.find("Step One - Select a directory to create the new ZIP file in"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("Create a regular ZIP file"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Create an encoded file (mim,etc.)"), std::string::npos) << shown;
    EXPECT_TRUE(holds(shown, "  text C:\\Program Files\\Torvane 2009\\system\\temp")) << shown;
}

TEST_F(Quellion, ViewOnlyShowsTheContentsWindowOverTheLauncher) {
    if (std::system("command -v zip >/dev/null 2>&1") != 0) GTEST_SKIP() << "Debian's zip is not installed";
    fs::create_directories(scratch + "/Docs");
    writeFile(scratch + "/Docs/ReadMe.TXT", std::string(1000, 'r'));
    fs::create_directories(driveC + "/in");
    // Zipping from scratch with -r stores the entries Docs/ and Docs/ReadMe.TXT, hence 2 items and
    // 1,000 bytes below.
    const std::string made = "cd '" + scratch + "' && zip -q -r '" + driveC + "/in/view.zip' Docs";
    ASSERT_EQ(std::system(made.c_str()), 0);
    const std::string shown = launcherOf({"/vi", "C:\\in\\view.zip"});
    ASSERT_FALSE(shown.empty()) << "no window came up";
    EXPECT_TRUE(holds(shown, "form view.zip")) << shown;
    EXPECT_TRUE(holds(shown, "  label 2 items")) << shown;
    EXPECT_TRUE(holds(shown, "  label 1,000")) << shown;
}

TEST_F(Quellion, UnShowsTheArchiveWindowAloneWithTheEntriesBesideTheArchive) {
    if (std::system("command -v zip >/dev/null 2>&1") != 0) GTEST_SKIP() << "Debian's zip is not installed";
    fs::create_directories(scratch + "/Docs");
    writeFile(scratch + "/Docs/ReadMe.TXT", std::string(1000, 'r'));
    writeFile(scratch + "/Docs/Photo.jpg", std::string(300, 'p'));
    fs::create_directories(driveC + "/in");
    // Run inside Docs, zip stores bare names, so ReadMe.TXT unpacks right beside the archive.
    const std::string made =
        "cd '" + scratch + "/Docs' && zip -q '" + driveC + "/in/Open Me.zip' ReadMe.TXT Photo.jpg";
    ASSERT_EQ(std::system(made.c_str()), 0);
    const std::string shown = launcherOf({"/un", "C:\\in\\Open", "Me.zip"});
    ASSERT_FALSE(shown.empty()) << "no window came up";
    EXPECT_TRUE(holds(shown, "form Quellion Pro 2006")) << shown;
    EXPECT_TRUE(holds(shown, "    label c:\\in\\open me.zip")) << shown;
    EXPECT_TRUE(holds(shown, "    label 2")) << shown;
    // The sizes of both entries added up: 1000 + 300.
    EXPECT_TRUE(holds(shown, "    label 1,300")) << shown;
    EXPECT_FALSE(holds(shown, "    label Decode/open Open Me.zip")) << "the launcher stays hidden: " << shown;
    EXPECT_EQ(readFile(driveC + "/in/ReadMe.TXT"), std::string(1000, 'r'));
}

} // namespace
