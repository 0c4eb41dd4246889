// A save keeps the file as the user set it, and nothing read at start holds a program: the player
// closed over a settings file that is a link, or read-only, or has a second name, an access list
// and an attribute (judged by stat, getfacl and getfattr); the player started on a playlist of a
// 10 MB line and the game on a drives file of 5,000,000 parts, each answering an end signal; a
// playlist with a second name whose write-back was cut, changed by the user since, is named at the
// player's next start and keeps the user's line.
#include "tests/e2e/harness/road_test.h"

#include "platform/system/atomic_file.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kIdleTitle = "2005 Strov1 Media Player";

class SavesRoad : public e2e::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        messages = scratch + "/messages.txt";
    }

    bool messageShown(const std::string& part) {
        return e2e::waitUntil(
            [&] { return fs::exists(messages) && readFile(messages).find(part) != std::string::npos; });
    }

    static mode_t modeOf(const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    std::string messages;
};

TEST_F(SavesRoad, ThePlayersSettingsLinkIsWrittenThroughAndKeepsItsMode) {
    const std::string target = scratch + "/my settings, \"kept\"/media.ini";
    writeFile(target, "Program Left            =600\r\nProgram Top             =450\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    fs::create_symlink(target, homeHost + "/media.ini");
    const pid_t player = start("melvox");
    const e2e::Window w = window(player, kIdleTitle);
    ASSERT_FALSE(HasFailure());
    desktop.close(w);
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
    EXPECT_TRUE(fs::is_symlink(homeHost + "/media.ini"));
    EXPECT_NE(readFile(target).find("Special effect to use   =8\r\n"), std::string::npos) << readFile(target);
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(
        std::distance(fs::directory_iterator(target.substr(0, target.rfind('/'))), fs::directory_iterator()),
        1);
}

// What the system's own commands tell of a file: status, access list, user attributes.
std::string factsOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "missing";
    std::string facts = "mode " + std::to_string(st.st_mode & 07777) + " owner " + std::to_string(st.st_uid) +
                        ":" + std::to_string(st.st_gid) + " links " + std::to_string(st.st_nlink) + "\n";
    const std::string quoted = "'" + path + "'";
    for (const std::string& command : {"getfacl -p -n " + quoted, "getfattr -d -m '^user\\.' " + quoted}) {
        if (FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
            char block[1024];
            for (std::size_t n; (n = std::fread(block, 1, sizeof block, p)) > 0;) facts.append(block, n);
            ::pclose(p);
        }
    }
    return facts;
}

TEST_F(SavesRoad, ThePlayersSettingsKeepTheirSecondNameAccessListAndAttribute) {
    const std::string settings = homeHost + "/media.ini", second = scratch + "/the same settings, kept.ini";
    writeFile(settings, "Program Left            =600\r\nProgram Top             =450\r\n");
    ASSERT_EQ(::chmod(settings.c_str(), 0640), 0);
    ASSERT_EQ(::link(settings.c_str(), second.c_str()), 0);
    ASSERT_EQ(std::system(("setfacl -m u:65534:rw '" + settings + "' && setfattr -n user.origin -v mine '" +
                           settings + "'")
                              .c_str()),
              0)
        << "setfacl and setfattr (packages acl and attr) are needed";
    const std::string before = factsOf(settings);
    ASSERT_NE(before.find("user:65534:rw-"), std::string::npos) << before;
    const pid_t player = start("melvox");
    const e2e::Window w = window(player, kIdleTitle);
    ASSERT_FALSE(HasFailure());
    desktop.close(w);
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
    EXPECT_NE(readFile(settings).find("Special effect to use   =8\r\n"), std::string::npos)
        << readFile(settings);
    EXPECT_EQ(readFile(second), readFile(settings)) << "both names are still one file";
    EXPECT_EQ(factsOf(settings), before);
}

TEST_F(SavesRoad, AFifoInTheSettingsPlaceIsRefusedAndNamedAndALinkToTheNullDeviceThrowsTheSaveAway) {
    const std::string settings = homeHost + "/media.ini";
    ASSERT_EQ(::mkfifo(settings.c_str(), 0600), 0);
    pid_t player = start("melvox", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    e2e::Window w = window(player, kIdleTitle);
    ASSERT_FALSE(HasFailure());
    desktop.close(w);
    EXPECT_TRUE(messageShown("media.ini: it is a pipe, not a file")) << shot("no-message");
    e2e::waitUntil([&] { return desktop.windowsOf(player).size() >= 2; });
    shot("fifo-settings-named");
    EXPECT_TRUE(answer(player, "", "Return"));
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
    struct stat st {};
    EXPECT_TRUE(::lstat(settings.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the FIFO stays a FIFO";

    ASSERT_EQ(::unlink(settings.c_str()), 0);
    fs::create_symlink("/dev/null", settings);
    fs::remove(messages);
    player = start("melvox", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    w = window(player, kIdleTitle);
    ASSERT_FALSE(HasFailure());
    desktop.close(w);
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
    EXPECT_FALSE(fs::exists(messages)) << readFile(messages);
    EXPECT_TRUE(fs::is_symlink(settings));
    EXPECT_TRUE(::stat("/dev/null", &st) == 0 && S_ISCHR(st.st_mode)) << "the null device stays a device";
}

TEST_F(SavesRoad, AReadOnlySettingsFileIsLeftAsItIsAndNamed) {
    const std::string old = "Program Left            =600\r\nProgram Top             =450\r\n";
    writeFile(homeHost + "/media.ini", old);
    ASSERT_EQ(::chmod((homeHost + "/media.ini").c_str(), 0444), 0);
    const pid_t player = start("melvox", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    const e2e::Window w = window(player, kIdleTitle);
    ASSERT_FALSE(HasFailure());
    desktop.close(w);
    EXPECT_TRUE(messageShown("The settings could not be saved in")) << shot("no-message");
    e2e::waitUntil([&] { return desktop.windowsOf(player).size() >= 2; });
    shot("read-only-settings-named");
    EXPECT_TRUE(answer(player, "", "Return"));
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
    EXPECT_EQ(readFile(homeHost + "/media.ini"), old);
    EXPECT_EQ(modeOf(homeHost + "/media.ini"), 0444u);
}

TEST_F(SavesRoad, APlaylistOfOneHugeLineShowsAtOnceAndSaysWhatWasLeftOut) {
    writeFile(homeHost + "/media.ini", "Last playlist used      =0\r\nRadio/file player/notes =\r\n");
    writeFile(homeHost + "/big, one line.plt",
              "C:\\" + std::string(10'000'000, 'a') + ".mp3\r\nlastsong=1\r\n");
    const pid_t player = start("melvox", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    EXPECT_TRUE(messageShown("longer than the path of a song can be")) << shot("no-message");
    e2e::waitUntil([&] { return !desktop.windowsOf(player).empty(); });
    shot("long-line-left-out");
    // An end signal ends it with the message up.
    ::kill(player, SIGTERM);
    EXPECT_TRUE(waitExit(player, std::chrono::seconds(5)).has_value()) << shot("still-running");
}

// A playlist with a second name is written back in place; the write is cut half-way (the player
// killed), and the user adds a line to the list before the player's next start. That start leaves
// the list as the user has it and names it in a box; the user's line stays through its close.
TEST_F(SavesRoad, APlaylistCutInItsWriteBackAndChangedSinceIsNamedAndKeepsTheUsersLine) {
    writeFile(homeHost + "/media.ini", "Last playlist used      =0\r\n");
    const std::string list = homeHost + "/list.plt";
    std::string songs;
    for (int i = 0; i < 3000; ++i) songs += "C:\\music\\song " + std::to_string(i) + ".mp3\r\n";
    writeFile(list, songs + "lastsong=1\r\n");
    ASSERT_EQ(::link(list.c_str(), (scratch + "/the same list.plt").c_str()), 0);
    // The write-back, cut half-way by a kill, as the player's own save code does it.
    std::fflush(nullptr);
    const pid_t cut = ::fork();
    if (cut == 0) {
        sys::setSaveStepWatch([](sys::SaveStep step) {
            if (step == sys::SaveStep::Overwriting) ::raise(SIGKILL);
        });
        ::_exit(sys::replaceFileContents(list, songs + "lastsong=2\r\n") ? 0 : 1);
    }
    int status = 0;
    ::waitpid(cut, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string line = "C:\\music\\the user's own.mp3\r\n";
    const int fd = ::open(list.c_str(), O_WRONLY | O_APPEND);
    ASSERT_TRUE(fd >= 0 && ::write(fd, line.data(), line.size()) == ssize_t(line.size()));
    ::close(fd);

    const pid_t player = start("melvox", {}, {{"TORVANE_FORMS_MESSAGES", messages}});
    EXPECT_TRUE(messageShown("list.plt was cut short")) << shot("no-message");
    // The box as the user sees it, come to rest over the player.
    window(
        player,
        [&](const std::vector<e2e::Window>& shown) -> std::optional<e2e::Window> {
            for (const e2e::Window& w : shown)
                if (desktop.isDialog(w)) return w;
            return std::nullopt;
        },
        "the box naming the playlist");
    shot("cut-playlist-named");
    EXPECT_TRUE(answer(player, "", "Return"));
    const e2e::Window w = window(player, kIdleTitle);
    ASSERT_FALSE(HasFailure());
    desktop.close(w);
    EXPECT_EQ(waitExit(player), 0) << outputOf(player);
    EXPECT_NE(readFile(list).find(line), std::string::npos) << "the user's line stays";
    EXPECT_EQ(readFile(scratch + "/the same list.plt"), readFile(list)) << "one list, two names";
}

TEST_F(SavesRoad, ADrivesFileOfManyMillionPartsHoldsNoStart) {
    std::string line = "D=";
    line.reserve(10'000'010);
    while (line.size() < 10'000'000) line += "/a";
    writeFile(home + "/.config/torvane/drives", line + "\n");
    const pid_t game = start("hexaro");
    window(game, "Hexaro Squared");
    ASSERT_FALSE(HasFailure()) << shot("no-window");
    ::kill(game, SIGTERM);
    EXPECT_TRUE(waitExit(game, std::chrono::seconds(5)).has_value()) << shot("still-running");
}

} // namespace
