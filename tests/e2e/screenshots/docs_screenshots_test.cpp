// The pictures of docs/ and the README: each case lays out the demo folder on a fresh C: drive,
// starts a program as a user would, waits for its window and saves it, cut to its frame, into the
// pictures folder (scripts/screenshots names it; under ctest it lies in the build folder). The
// programs run held still (no caret, the launcher's dots on one fixed course), so a picture comes
// out the same on every run: taken anywhere but in docs/images, each is compared pixel by pixel
// with the one committed there.
#include "tests/e2e/harness/road_test.h"
#include "tests/e2e/screenshots/demo_folder.h"
#include "tests/e2e/screenshots/window_shots.h"

#include "platform/forms/snapshot.h"

#include <QImage>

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

    // Starts the program held still.
    pid_t start(const std::string& program, const std::vector<std::string>& arguments = {}) {
        return RoadTest::start(program, arguments, {{forms::kStillVariable, "1"}});
    }

    // Saves the window as <name>.png in the pictures folder; fails the case when it cannot.
    void picture(const e2e::Window& w, const std::string& name) {
        checkSaved(docs_shots::saveWindow(desktop, w, name), name);
    }
    // The same with every window the process shows (a window and the message over it).
    void pictureOfAll(pid_t pid, const e2e::Window& first, const std::string& name) {
        checkSaved(docs_shots::saveWindowsOf(desktop, pid, first, name), name);
    }
    static void checkSaved(const std::string& path, const std::string& name) {
        ASSERT_FALSE(path.empty()) << "the picture " << name << " could not be saved";
        EXPECT_GT(fs::file_size(path), 1000u) << path;
        const fs::path committed = fs::path(COMMITTED_PICTURES) / (name + ".png");
        std::error_code ec; // making them again for the docs: nothing to compare with
        if (fs::equivalent(fs::path(path).parent_path(), committed.parent_path(), ec)) return;
        EXPECT_EQ(differenceFrom(committed.string(), path), "")
            << "the picture " << path << " differs from " << committed.string()
            << " (scripts/screenshots makes them again)";
    }
    // How the picture at `taken` differs from the one at `committed`: "" when pixel for pixel
    // the same, else the size or the box round the pixels that differ and their count.
    static std::string differenceFrom(const std::string& committed, const std::string& taken) {
        const QImage a = QImage(QString::fromStdString(committed)).convertToFormat(QImage::Format_RGB32);
        const QImage b = QImage(QString::fromStdString(taken)).convertToFormat(QImage::Format_RGB32);
        if (a.isNull()) return "no committed picture";
        if (a.size() != b.size())
            return "size " + std::to_string(b.width()) + "x" + std::to_string(b.height()) + ", committed " +
                   std::to_string(a.width()) + "x" + std::to_string(a.height());
        int count = 0, left = a.width(), top = a.height(), right = -1, bottom = -1;
        for (int y = 0; y < a.height(); ++y) {
            const auto* p = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const auto* q = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x) {
                if (p[x] == q[x]) continue;
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (count == 0) return "";
        return std::to_string(count) + " pixels differ within " + std::to_string(left) + "," +
               std::to_string(top) + " to " + std::to_string(right) + "," + std::to_string(bottom);
    }

    // Clicks a point of the window (a menu title) and waits until a menu shows there.
    bool openMenuAt(const e2e::Window& w, int x, int y) {
        const auto below = [&] { return desktop.pixels(w.x + x - 20, w.y + y + 10, 200, 100); };
        const std::vector<std::uint32_t> before = below();
        desktop.click(w, x, y);
        return e2e::waitUntil([&] { return below() != before; });
    }
    // The process's topmost shown dialog, once one shows and holds the keyboard.
    std::optional<e2e::Window> dialog(pid_t pid) {
        std::optional<e2e::Window> found;
        e2e::waitUntil([&] {
            for (const e2e::Window& w : desktop.windowsOf(pid))
                if (desktop.isDialog(w) && w.width > 1) found = w;
            return found.has_value();
        });
        if (found) giveKeyboard(*found);
        return found;
    }

    // The hub's main window once the title picture (989 pixels wide) has made way for it (both
    // carry the program's name) and it has come to rest.
    e2e::Window hubWindow(pid_t hub) {
        return window(
            hub,
            [](const std::vector<e2e::Window>& shown) -> std::optional<e2e::Window> {
                for (const e2e::Window& w : shown)
                    if (w.title == "Torvane 2009" && w.width < 989) return w;
                return std::nullopt;
            },
            "hub's main window");
    }
};

// The hub starts in the demo folder (the folder it was left in last time, as its settings file
// says) and shows it in its label list. A file selected and the right-click menu's "Copy / Move
// selected file(s)" → the first drive open the copy/move window.
TEST_F(DocsScreenshots, Hub) {
    writeFile(homeHost + "/krvxxp.ini", "Previous open directory =C:\\Demo\r\n");
    const pid_t hub = start("torvane");
    const e2e::Window w = hubWindow(hub);
    ASSERT_FALSE(HasFailure());
    picture(w, "torvane");
    // A point on the name in the fifth row of the label list's first column ("Shopping list.txt").
    const int x = px(1700), y = px(420 + 883 + 197 * 5 + 98);
    desktop.click(w, x, y);
    // The menu is worked by keys once it shows: the area around the press changes.
    const auto around = [&] { return desktop.pixels(w.x + x - 100, w.y + y - 100, 300, 300); };
    const std::vector<std::uint32_t> before = around();
    desktop.rightClick(w, x, y);
    ASSERT_TRUE(e2e::waitUntil([&] { return around() != before; })) << "no right-click menu came";
    for (const char* key : {"Down", "Down", "Right", "Return"}) desktop.pressKey(key);
    picture(window(hub, "Copy or move files"), "torvane-copy-move");
}

// Going to a folder by its typed path: New → "Create a hyperlink in this directory" asks for the
// path and a screen name; opening the new hyperlink (select it, then Open) shows that folder,
// which the hub makes its current directory.
TEST_F(DocsScreenshots, HubHyperlinkToATypedPath) {
    writeFile(homeHost + "/krvxxp.ini", "Previous open directory =C:\\Demo\r\n");
    const pid_t hub = start("torvane");
    const e2e::Window w = hubWindow(hub);
    ASSERT_FALSE(HasFailure());
    // Dark (text) pixels in a row (from 1) of the label list's first column: the demo folder
    // fills seven rows.
    const auto textInRow = [&](int n) {
        int dark = 0;
        for (std::uint32_t p : desktop.pixels(w.x + px(1155), w.y + px(1303 + 197 * n), px(3000), px(197)))
            dark += (p & 0xFF) < 0x50 && ((p >> 8) & 0xFF) < 0x50 && (p >> 16) < 0x50;
        return dark;
    };
    ASSERT_TRUE(e2e::waitUntil([&] { return textInRow(7) > 20; })) << "the listing does not show";
    ASSERT_EQ(textInRow(8), 0) << "an eighth row is listed before the hyperlink is made";
    ASSERT_TRUE(openMenuAt(w, px(3850), px(315))) << "the New menu did not open";
    for (const char* key : {"Down", "Down", "Down", "Return"}) desktop.pressKey(key);
    const std::optional<e2e::Window> ask = dialog(hub);
    ASSERT_TRUE(ask) << "no question for the hyperlink's target";
    desktop.typeText("C:\\Demo\\Music\\");
    picture(*ask, "torvane-hyperlink");
    desktop.pressKey("Return");
    ASSERT_TRUE(e2e::waitUntil([&] {
        const std::optional<e2e::Window> next = dialog(hub);
        return next && next->id != ask->id;
    })) << "no question for the screen name";
    const std::optional<e2e::Window> name = dialog(hub);
    ASSERT_TRUE(name);
    desktop.typeText("My music\n");
    ASSERT_TRUE(e2e::waitUntil([&] { return fs::exists(driveC + "/Demo/My music.hyp"); }));
    // The listing shows it after its next refresh, in the fifth row (folders first, then
    // "Garden plan.uue" and it): the last file moves down into an eighth row.
    const int y = px(420 + 883 + 197 * 5 + 98);
    ASSERT_TRUE(e2e::waitUntil([&] { return textInRow(8) > 20; }))
        << "the listing never showed the hyperlink";
    desktop.click(w, px(1700), y);
    desktop.click(w, px(660), px(420 + 315 + 360)); // Open
    EXPECT_TRUE(e2e::waitUntil([&] {
        std::error_code ec;
        return fs::read_symlink("/proc/" + std::to_string(hub) + "/cwd", ec) ==
               fs::path(driveC + "/Demo/Music");
    })) << "the hyperlink did not lead into the folder";
}

// The small decoder's window stays up while it tells that a posting breaks off before its end;
// the message is centred over it.
TEST_F(DocsScreenshots, SmallDecoder) {
    const pid_t z = start("zentreluue", {"*C:\\Demo\\Garden", "plan.uue"});
    const e2e::Window w = window(z, "Zentreluue");
    const e2e::Window message = window(z, "ZentrelUUE");
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(docs_shots::centreOver(desktop, message, w)) << "the message did not go over the window";
    pictureOfAll(z, w, "zentreluue");
}

// The decoder program's launcher, bare and for a file, and its archive windows.
TEST_F(DocsScreenshots, DecoderProgram) {
    const pid_t bare = start("quellion");
    const e2e::Window launcher = window(bare, "Quellion Pro 2006");
    ASSERT_FALSE(HasFailure());
    picture(launcher, "quellion");
    // "Select/Open/View a file", in the launcher's twips under its menu bar.
    desktop.click(launcher, px(1200), launcher.height - px(3500) + px(1100));
    picture(window(bare, "Select a file"), "quellion-chooser");
    const pid_t contents = start("quellion", {"/vi", "C:\\Demo\\Summer", "pictures.zip"});
    picture(window(contents, "Summer pictures.zip"), "quellion-contents");
    // "/un" shows the extraction's progress on the launcher, which carries the same title, before
    // the archive window takes its place: the archive window is the one as tall as its form
    // (4860 twips; the launcher's is 3500).
    const pid_t archive = start("quellion", {"/un", "C:\\Demo\\Summer", "pictures.zip"});
    std::optional<e2e::Window> shown;
    ASSERT_TRUE(e2e::waitUntil([&] {
        for (const e2e::Window& w : desktop.windowsOf(archive))
            if (w.title.find("Quellion Pro 2006") != std::string::npos && w.height >= px(4860)) shown = w;
        return shown.has_value();
    })) << "the archive window did not come";
    picture(*shown, "quellion-archive");
}

TEST_F(DocsScreenshots, MediaPlayer) {
    const pid_t player = start("melvox");
    picture(window(player, "Media Player"), "melvox");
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

// The recorder opens on the user's Documents folder, as scripts/run starts it, with a recording
// in it; the host's root is this test's own, so the folders shown are the same on every machine.
// Without a sound server the recorder first says it cannot reach the input's level control; the
// note is answered and the window shot all the same.
TEST_F(DocsScreenshots, Recorder) {
    const std::string root = scratch + "/root", documents = root + "/home/you/Documents";
    fs::create_directories(documents);
    fs::copy_file(driveC + "/Demo/Music/Morning tune.wav", documents + "/Message to Anna.wav");
    const pid_t recorder =
        startIn(documents, "sonarik", {}, {{forms::kStillVariable, "1"}, {"TORVANE_DRIVES", "Z=" + root}});
    std::optional<e2e::Window> main;
    ASSERT_TRUE(e2e::waitUntil([&] {
        for (const e2e::Window& w : desktop.windowsOf(recorder)) {
            if (w.title.find("Voice message Recorder") != std::string::npos) main = w;
            if (desktop.isDialog(w) && w.width > 1) {
                desktop.moveTo(w, 2, 2);
                desktop.pressKey("Return");
            }
        }
        return main.has_value();
    })) << "the recorder's window did not come";
    picture(*main, "sonarik");
}

} // namespace
