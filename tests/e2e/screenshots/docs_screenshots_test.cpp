// The pictures of docs/ and the README: each case lays out the demo folder on a fresh C: drive,
// starts a program as a user would, waits for its window and saves it, cut to its frame, into the
// pictures folder (scripts/screenshots names it; under ctest it lies in the build folder). The
// cases only check that each window still comes and its picture is written; nothing compares
// pixels.
#include "tests/e2e/harness/road_test.h"
#include "tests/e2e/screenshots/demo_folder.h"
#include "tests/e2e/screenshots/window_shots.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using e2e::px;

class DocsScreenshots : public e2e::RoadTest {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        if (HasFatalFailure()) return;
        std::string error;
        ASSERT_TRUE(docs_shots::layOutDemoFolder(driveC + "/Demo", error)) << error;
    }

    // Saves the window as <name>.png in the pictures folder; fails the case when it cannot.
    void picture(const e2e::Window& w, const std::string& name) {
        const std::string path = docs_shots::saveWindow(desktop, w, name);
        EXPECT_FALSE(path.empty()) << "the picture " << name << " could not be saved";
        if (!path.empty()) EXPECT_GT(fs::file_size(path), 1000u) << path;
    }

    // The hub's main window once the title picture has made way for it (both carry its name).
    e2e::Window hubWindow(pid_t hub) {
        std::optional<e2e::Window> found;
        e2e::waitUntil([&] {
            for (const e2e::Window& w : desktop.windowsOf(hub))
                if (w.title == "Torvane 2009" && w.width == px(11520)) found = w;
            return found.has_value();
        });
        if (!found) ADD_FAILURE() << "the hub's main window did not come";
        return found.value_or(e2e::Window{});
    }
};

// The hub starts in the demo folder (the folder it was left in last time, as its settings file
// says) and shows it in its label list.
TEST_F(DocsScreenshots, Hub) {
    writeFile(homeHost + "/krvxxp.ini", "Previous open directory =C:\\Demo\r\n");
    const pid_t hub = start("torvane");
    const e2e::Window w = hubWindow(hub);
    ASSERT_FALSE(HasFailure());
    picture(w, "torvane");
}

// The small decoder's window stays up while it tells that a posting breaks off before its end.
TEST_F(DocsScreenshots, SmallDecoder) {
    const pid_t z = start("zentreluue", {"*C:\\Demo\\Garden", "plan.uue"});
    const e2e::Window w = window(z, "Zentreluue");
    ASSERT_FALSE(HasFailure());
    picture(w, "zentreluue");
}

// The decoder program's launcher, bare and for a file, and its archive windows.
TEST_F(DocsScreenshots, DecoderProgram) {
    const pid_t bare = start("quellion");
    picture(window(bare, "Quellion Pro 2006"), "quellion");
    const pid_t contents = start("quellion", {"/vi", "C:\\Demo\\Summer", "pictures.zip"});
    picture(window(contents, "Summer pictures.zip"), "quellion-contents");
    const pid_t archive = start("quellion", {"/un", "C:\\Demo\\Summer", "pictures.zip"});
    picture(window(archive, "Quellion Pro 2006"), "quellion-archive");
}

TEST_F(DocsScreenshots, MediaPlayer) {
    const pid_t player = start("melvox");
    picture(window(player, "Zentrel Media"), "melvox");
}

TEST_F(DocsScreenshots, Game) {
    const struct {
        std::vector<std::string> arguments;
        const char* title;
        const char* name;
    } boards[] = {{{}, "Hexaro", "hexaro"}, {{"4"}, "Hexaro", "hexaro-4d"}};
    for (const auto& board : boards) {
        SCOPED_TRACE(board.name);
        const pid_t game = start("hexaro", board.arguments);
        picture(window(game, board.title), board.name);
    }
}

TEST_F(DocsScreenshots, Recorder) {
    const pid_t recorder = start("sonarik");
    picture(window(recorder, "Voice message Recorder"), "sonarik");
}

} // namespace
