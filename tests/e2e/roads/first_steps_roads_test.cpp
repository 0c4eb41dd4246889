// A newcomer's first starts from a shell, through the real windows under a window manager: a file
// named by its host path ("/home/you/photo.uue"), a file that is not there, a folder where a song
// is asked for, HOME unset, and a HOME the user may not write. Each is answered truly in a box over the program's window: the
// drive path to give, or why nothing plays; none starts as if it had been given nothing.
#include "tests/e2e/harness/road_test.h"

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

class FirstStepsRoad : public e2e::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        fs::create_directories(driveC + "/in");
        writeFile(driveC + "/in/photo.uue", "begin 644 photo.jpg\n`\nend\n");
        writeFile(driveC + "/in/mix.mp3", "not a song");
        messages = scratch + "/messages.txt";
    }
    // Waits for a box whose text holds `part`; the text of the boxes so far when none came.
    std::optional<std::string> boxSaying(const std::string& part) {
        std::string text;
        const bool came = e2e::waitUntil([&] {
            text = fs::exists(messages) ? readFile(messages) : "";
            return text.find(part) != std::string::npos;
        });
        if (came) return text;
        ADD_FAILURE() << "no box said \"" << part << "\"; the boxes said: " << text;
        return std::nullopt;
    }
    std::string messages;
};

TEST_F(FirstStepsRoad, EveryFirstStepIsAnsweredTrulyInABox) {
    const std::string photo = driveC + "/in/photo.uue", mix = driveC + "/in/mix.mp3";
    const struct {
        const char* program;
        std::string argument, says;
    } cases[] = {
        {"quellion", photo,
         photo + " is a path of the host system; this program takes drive paths, on which Z: is "
                 "the host's root. Give it as C:\\in\\photo.uue"},
        {"quellion", "/etc/hostname", "Give it as Z:\\etc\\hostname"},
        {"quellion", "C:\\in\\gone.uue", "C:\\in\\gone.uue cannot be found"},
        {"quellion", "C:\\in", "C:\\in is a folder: name a file in it to decode or open."},
        {"zentreluue", "*C:\\in", "This is not a file that can be worked on (it is a folder"},
        {"zentreluue", "*" + photo, "Give it as C:\\in\\photo.uue"},
        {"melvox", mix, "Give it as C:\\in\\mix.mp3"},
        {"melvox", "C:\\in\\gone.mp3", "C:\\in\\gone.mp3 cannot be found, so it cannot be played."},
        {"melvox", "C:\\in", "C:\\in is a folder: name a song, a film or a playlist in it to play."},
    };
    bool pictured = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.argument);
        fs::remove(messages);
        const pid_t pid = start(c.program, {c.argument}, {{"TORVANE_FORMS_MESSAGES", messages}});
        const std::optional<std::string> said = boxSaying(c.says);
        if (said && !pictured) {
            // The box as the user sees it, over its program's window.
            const bool shown = e2e::waitUntil([&] {
                for (const e2e::Window& w : desktop.windowsOf(pid))
                    if (desktop.isDialog(w) && w.width > 1) return true;
                return false;
            });
            ASSERT_TRUE(shown) << shot("no box on screen");
            shot("host-path-answer");
            pictured = true;
        }
        EXPECT_TRUE(answer(pid, "", "Return")) << shot("the box is not on the screen");
        ::kill(pid, SIGTERM);
        (void)waitExit(pid);
    }
}

// Started without HOME (a service, env -i), the decoder program finds its drive and opens the file.
TEST_F(FirstStepsRoad, WithoutHomeTheProgramStartsOnTheFileNamed) {
    const pid_t pid = start("quellion", {"C:\\in\\photo.uue"},
                            {{"HOME", std::nullopt}, {"TORVANE_FORMS_MESSAGES", messages}});
    window(pid, "Quellion");
    EXPECT_FALSE(HasFailure()) << shot("no launcher");
    EXPECT_FALSE(fs::exists(messages)) << readFile(messages);
}

} // namespace

// A home the user may not write (a kiosk's or a shared account's), the drive C: elsewhere and
// writable: the player's settings are saved by a rename, which needs nothing in the home; a
// settings file with a second name needs its old contents kept in the home's data folder, and the
// box says so and where to point XDG_DATA_HOME. Root, whom no mode stops, gets a read-only mount.
class ReadOnlyHomeRoad : public FirstStepsRoad {
protected:
    void SetUp() override {
        FirstStepsRoad::SetUp();
        kiosk = scratch + "/kiosk home";
        fs::create_directories(kiosk);
        if (::geteuid() == 0)
            mounted = ::mount("tmpfs", kiosk.c_str(), "tmpfs", MS_RDONLY, "mode=0755") == 0;
        else
            ::chmod(kiosk.c_str(), 0555);
    }
    void TearDown() override {
        if (mounted) ::umount2(kiosk.c_str(), MNT_DETACH);
        ::chmod(kiosk.c_str(), 0755);
        FirstStepsRoad::TearDown();
    }
    std::string kiosk;
    bool mounted = false;
};

TEST_F(ReadOnlyHomeRoad, SettingsAreSavedAndAKeptCopyThatCannotBeMadeIsSaidTruly) {
    if (::access(kiosk.c_str(), W_OK) == 0) GTEST_SKIP() << "no home that may not be written can be made here";
    const std::map<std::string, std::optional<std::string>> env{{"HOME", kiosk},
                                                                {"XDG_DATA_HOME", std::nullopt},
                                                                {"XDG_CONFIG_HOME", std::nullopt},
                                                                {"XDG_STATE_HOME", std::nullopt},
                                                                {"TORVANE_FORMS_MESSAGES", messages}};
    const std::string settings = homeHost + "/media.ini";
    const std::string old = "Program Left            =600\r\n";
    writeFile(settings, old);
    pid_t player = start("melvox", {}, env);
    window(player, "Media Player");
    ASSERT_FALSE(HasFailure()) << shot("no player");
    ::kill(player, SIGTERM); // ends as its Exit does, saving
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
    EXPECT_NE(readFile(settings).find("Special effect to use   =8\r\n"), std::string::npos) << readFile(settings);
    EXPECT_FALSE(fs::exists(messages)) << readFile(messages);

    writeFile(settings, old);
    ASSERT_EQ(::link(settings.c_str(), (scratch + "/the same settings.ini").c_str()), 0);
    player = start("melvox", {}, env);
    const e2e::Window w = window(player, "Media Player");
    ASSERT_FALSE(HasFailure()) << shot("no player");
    desktop.close(w);
    const std::optional<std::string> said = boxSaying("XDG_DATA_HOME");
    if (said) {
        EXPECT_NE(said->find("media.ini"), std::string::npos) << *said;
        EXPECT_NE(said->find("cannot be made"), std::string::npos) << *said;
        EXPECT_EQ(said->find("No such file or directory"), std::string::npos) << *said;
    }
    e2e::waitUntil([&] { return desktop.windowsOf(player).size() >= 2; });
    shot("kept-copy-folder-named");
    EXPECT_TRUE(answer(player, "", "Return")) << shot("the box is not on the screen");
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
    EXPECT_EQ(readFile(settings), old) << "the settings stay as they were";
}
