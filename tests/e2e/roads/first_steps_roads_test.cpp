// A newcomer's first starts from a shell, through the real windows under a window manager: a file
// named by its host path ("/home/you/photo.uue"), a file that is not there, a folder where a song
// is asked for, HOME unset, and a HOME the user may not write. Each is answered truly in a box over
// the program's window: the drive path to give, or why nothing plays; none starts as if it had been
// given nothing. And a settings file the program may not write (a link that leads nowhere, a pipe, a
// read-only file): the program's close names it and says why, and leaves it as it was.
#include "tests/e2e/harness/road_test.h"
#include "tests/e2e/roads/hub_road.h"
#include "tests/e2e/roads/quellion_windows.h"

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

class FirstStepsRoad : public hub_road::HubBrowseRoad {
protected:
    void SetUp() override {
        HubBrowseRoad::SetUp();
        fs::create_directories(driveC + "/in");
        writeFile(driveC + "/in/photo.uue", "begin 644 photo.jpg\n`\nend\n");
        writeFile(driveC + "/in/my photos/photo.uue", "begin 644 photo.jpg\n`\nend\n");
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
    // Whether a box of the program's is on the screen.
    bool boxShown(pid_t pid) {
        return e2e::waitUntil([&] {
            for (const e2e::Window& w : desktop.windowsOf(pid))
                if (desktop.isDialog(w) && w.width > 1) return true;
            return false;
        });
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
        // The drive path to give stays whole on its line: its blanks do not break.
        {"quellion", driveC + "/in/my photos/photo.uue", "Give it as C:\\in\\my\u00A0photos\\photo.uue"},
        {"quellion", "C:\\in\\gone.uue", "C:\\in\\gone.uue cannot be found"},
        {"quellion", "C:\\in", "C:\\in is a folder: name a file in it to decode or open."},
        {"zentreluue", "*C:\\in", "This is not a file that can be worked on (it is a folder"},
        {"zentreluue", "*" + photo, "Give it as C:\\in\\photo.uue"},
        {"melvox", mix, "Give it as C:\\in\\mix.mp3"},
        {"melvox", "C:\\in\\gone.mp3", "C:\\in\\gone.mp3 cannot be found, so it cannot be played."},
        {"melvox", "C:\\in", "C:\\in is a folder: name a song, a film or a playlist in it to play."},
    };
    bool pictured = false; // the box with blanks in its path is pictured
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.argument);
        fs::remove(messages);
        const pid_t pid = start(c.program, {c.argument}, {{"TORVANE_FORMS_MESSAGES", messages}});
        const std::optional<std::string> said = boxSaying(c.says);
        if (said && !pictured && c.argument.find(' ') != std::string::npos) {
            // The box as the user sees it, over its program's window.
            ASSERT_TRUE(boxShown(pid)) << shot("no box on screen");
            shot("host-path-answer");
            pictured = true;
        }
        EXPECT_TRUE(answer(pid, "", "Return")) << shot("the box is not on the screen");
        ::kill(pid, SIGTERM);
        (void)waitExit(pid);
    }
}

TEST_F(FirstStepsRoad, ASettingsFileThatMayNotBeWrittenIsNamedAtTheClose) {
    enum class Kind { LinkToNowhere, Pipe, ReadOnly };
    const struct {
        const char* program;
        const char* file;
        Kind kind;
        const char* why;
    } cases[] = {
        {"melvox", "media.ini", Kind::LinkToNowhere, "it is a link that leads nowhere"},
        {"torvane", "krvxxp.ini", Kind::LinkToNowhere, "it is a link that leads nowhere"},
        {"quellion", "xpswitch.ini", Kind::Pipe, "it is a pipe, not a file"},
        {"quellion", "xpswitch.ini", Kind::ReadOnly, "Permission denied"},
    };
    const std::string nowhere = scratch + "/gone/settings.ini";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.file + ": " + c.why);
        const std::string settings = homeHost + "/" + c.file;
        fs::remove(settings);
        fs::remove(messages);
        switch (c.kind) {
        case Kind::LinkToNowhere: fs::create_symlink(nowhere, settings); break;
        case Kind::Pipe: ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0); break;
        case Kind::ReadOnly:
            writeFile(settings, "as it was");
            ASSERT_EQ(::chmod(settings.c_str(), 0444), 0);
            break;
        }
        const std::map<std::string, std::optional<std::string>> env = {{"TORVANE_FORMS_MESSAGES", messages}};
        pid_t pid = -1;
        e2e::Window w;
        if (std::string(c.program) == "torvane") {
            w = startHub(env);
            pid = hub;
        } else {
            pid = start(c.program, {}, env);
            w = window(pid, std::string(c.program) == "melvox" ? "2005 Strov1 Media Player"
                                                               : quellion_windows::kLauncher);
        }
        ASSERT_FALSE(HasFailure()) << shot("no window");
        desktop.close(w);
        const std::optional<std::string> said =
            boxSaying(std::string("The settings could not be saved in ") +
                      "C:\\Program Files\\Torvane 2009\\system\\" + c.file + ": " + c.why);
        if (said && c.kind != Kind::ReadOnly && boxShown(pid))
            shot(std::string(c.program) + "-refusal-named");
        EXPECT_TRUE(answer(pid, "", "Return")) << shot("the box is not on the screen");
        EXPECT_EQ(waitExit(pid), 0) << outputOf(pid);
        struct stat st {};
        ASSERT_EQ(::lstat(settings.c_str(), &st), 0) << "the settings file's place was emptied";
        switch (c.kind) {
        case Kind::LinkToNowhere:
            EXPECT_TRUE(S_ISLNK(st.st_mode));
            EXPECT_FALSE(fs::exists(nowhere)) << "a file was made at the far end of the link";
            break;
        case Kind::Pipe: EXPECT_TRUE(S_ISFIFO(st.st_mode)); break;
        case Kind::ReadOnly: EXPECT_EQ(readFile(settings), "as it was"); break;
        }
        ::chmod(settings.c_str(), 0644);
        fs::remove(settings);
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
    if (::access(kiosk.c_str(), W_OK) == 0)
        GTEST_SKIP() << "no home that may not be written can be made here";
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
    EXPECT_NE(readFile(settings).find("Special effect to use   =8\r\n"), std::string::npos)
        << readFile(settings);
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
