// The decoder program's main roads through its real windows: the launcher's first option and
// the chooser, a decode into the results list, the "/vi" and "/un" starts, the create wizard's
// ZIP and the sizing round of its HTX book, the favourite-lists picture.
#include "tests/e2e/harness/processes.h"
#include "tests/e2e/harness/road_test.h"
#include "tests/e2e/roads/quellion_windows.h"
#include "tests/support/recorder.h"

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using e2e::px;
using quellion_windows::kArchiveHeight;
using quellion_windows::kLauncher;
using quellion_windows::page;

// The launcher's client height in twips: what lies above it in the window is its menu bar.
constexpr int kLauncherHeight = 3500;
const std::string kChooser = "Select a file to open, view or decode";

class QuellionRoad : public quellion_windows::WithArchiveWindow<e2e::RoadTest> {
protected:
    void SetUp() override {
        RoadTest::SetUp();
        if (HasFatalFailure()) return;
        fs::create_directories(driveC + "/in");
    }

    // The launcher, in the place where it stays.
    e2e::Window launcherOf(pid_t q) { return placed(window(q, kLauncher)); }

    // Clicks a point of the launcher given in its twips, where the launcher is now (the window
    // manager may have moved it since it was found) and once it has its full height (it shows
    // a strip first while it starts).
    void clickLauncher(const e2e::Window& w, int xTwips, int yTwips) {
        e2e::Window now = w;
        EXPECT_TRUE(e2e::waitUntil([&] {
            now = desktop.refresh(w).value_or(w);
            return now.height >= px(kLauncherHeight);
        })) << "the launcher never came to its full height";
        desktop.click(now, px(xTwips), now.height - px(kLauncherHeight) + px(yTwips));
    }

    // Makes a ZIP archive at `host` of the files (name, bytes) through Debian's zip.
    void makeZip(const std::string& host, const std::vector<std::pair<std::string, std::string>>& files) {
        const std::string dir = scratch + "/zip-" + std::to_string(++zips_);
        std::string names;
        for (const auto& [name, bytes] : files) {
            writeFile(dir + "/" + name, bytes);
            names += " '" + name + "'";
        }
        const std::string command = "cd '" + dir + "' && zip -q '" + host + "'" + names;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Pixels of a colour on the whole screen.
    int onScreen(std::uint32_t colour) { return desktop.countPixels(0, 0, 1280, 1024, colour); }

    // Whether a point of the create wizard's page (its twips) shows white, as the folder list and
    // the name box do, within the deadline; or, with `white` false, no longer does.
    bool pageWhite(const e2e::Window& launcher, int x, int y, bool white = true) {
        return e2e::waitUntil([&] {
            const e2e::Window w = desktop.refresh(launcher).value_or(launcher);
            const std::uint32_t p =
                desktop.pixel(w.x + px(240 + x), w.y + w.height - px(kLauncherHeight) + px(240 + y));
            return (p == 0xFFFFFF) == white;
        });
    }

    // Whether the chooser's first file row shows its text (dark), or shows it chosen (the
    // selection's blue), within the deadline.
    bool rowShows(const e2e::Window& chooser, int top, bool chosen) {
        return e2e::waitUntil([&] {
            const e2e::Window now = desktop.refresh(chooser).value_or(chooser);
            for (std::uint32_t p : desktop.pixels(now.x + px(2530) + 4, now.y + top + px(590) + 2, 100, 12)) {
                const std::uint32_t r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
                if (chosen ? (b > 0xA0 && r < 0x60) : (r < 0x60 && g < 0x60 && b < 0x60)) return true;
            }
            return false;
        });
    }

    // What a command writes on its output.
    static std::string commandOutput(const std::string& command) {
        std::string out;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
            pclose(pipe);
        }
        return out;
    }

    bool fileHolds(const std::string& host, const std::string& bytes) {
        return e2e::waitUntil([&] { return fs::exists(host) && readFile(host) == bytes; });
    }

    // The create wizard's page (its twips) clicked.
    void onPage(const e2e::Window& launcher, int x, int y) { clickLauncher(launcher, 240 + x, 240 + y); }

    // The create wizard from its folder page to its files page with the first file the chooser
    // titled `chooserTitle` shows on its list: the folder shown taken, `name` typed, the file
    // picked with one click, Select and Done.
    void pickFirstFileInTheWizard(pid_t q, const e2e::Window& launcher, const std::string& name,
                                  const std::string& chooserTitle) {
        ASSERT_TRUE(pageWhite(launcher, 2000, 800)) << "no folder list";
        onPage(launcher, 2760 + 367, 960 + 187); // Next: the folder shown is taken
        ASSERT_TRUE(pageWhite(launcher, 3420, 862)) << "no name box";
        onPage(launcher, 1320 + 1000, 720 + 142);
        desktop.typeText(name);
        onPage(launcher, 2760 + 367, 1680 + 187); // Next
        ASSERT_TRUE(pageWhite(launcher, 3420, 862, false)) << "the name was not taken";
        onPage(launcher, 240 + 780, 1680 + 187); // "Add to this list"
        const e2e::Window chooser = window(q, chooserTitle);
        ASSERT_FALSE(HasFailure());
        const int top = chooser.height - px(5895);
        ASSERT_TRUE(rowShows(chooser, top, false)) << "the chooser's file list shows no rows";
        desktop.click(chooser, px(2530) + 30, top + px(590) + 8); // the first file
        ASSERT_TRUE(rowShows(chooser, top, true)) << "one click did not choose the file";
        // Cancel becomes Done once the file is on the wizard's list: its look is taken before
        // Select, which may be answered before a picture taken after the click.
        const auto done = [&] {
            const e2e::Window now = desktop.refresh(chooser).value_or(chooser);
            return desktop.pixels(now.x + px(4810) + 20, now.y + top + px(5300), 60, 16);
        };
        const std::vector<std::uint32_t> cancel = done();
        desktop.click(chooser, px(3617), top + px(5457)); // Select
        ASSERT_TRUE(e2e::waitUntil([&] { return done() != cancel; })) << "Select did not take the file";
        desktop.click(chooser, px(5897), top + px(5457)); // Done
        ASSERT_TRUE(desktop.waitWindowGone(q, chooserTitle));
    }

private:
    int zips_ = 0;
};

// Option 1 opens the chooser on the zip-htx directory; one click on a file and Select offer it
// on the launcher, whose option 1 then decodes it beside itself and shows the results list.
TEST_F(QuellionRoad, SingleClickSelectsAFileThatOptionOneDecodes) {
    const std::string folder = driveC + "/Program Files/Torvane 2009/zip-htx directory";
    fs::create_directories(folder);
    fs::copy_file(std::string(FIXTURES) + "/hub/main_road/tables.uue", folder + "/tables.uue");
    writeFile(folder + "/zz notes.txt", "not encoded\r\n");
    const pid_t q = start("quellion");
    const e2e::Window launcher = launcherOf(q);
    ASSERT_FALSE(HasFailure());
    clickLauncher(launcher, 1200, 1100); // "Select/Open/View a file"
    const e2e::Window chooser = window(q, kChooser);
    ASSERT_FALSE(HasFailure());
    const int top = chooser.height - px(5895);
    // "Add a new favorite directory" opens the link maker over the chooser, which takes no click
    // while it is up: its Cancel leaves it open. The link maker's Cancel closes it.
    desktop.click(chooser, px(10 + 4800 + 120 + 500), top + px(470 + 60 + 4200 + 127));
    const e2e::Window linkMaker = window(q, "Make a directory link");
    ASSERT_FALSE(HasFailure()) << shot("no link maker");
    desktop.click(chooser, px(5897), top + px(5457)); // the chooser's Cancel, under the link maker
    shot("link-maker-over-the-chooser");
    desktop.click(linkMaker, px(1800 + 667), px(2880 + 187)); // the link maker's Cancel
    ASSERT_TRUE(desktop.waitWindowGone(q, "Make a directory link")) << shot("the link maker stayed");
    ASSERT_TRUE(desktop.waitWindow(q, kChooser).has_value())
        << "the chooser took a click under the link maker";
    // A user clicks a row once the list shows it: dark text in its first row.
    ASSERT_TRUE(rowShows(chooser, top, false)) << "the chooser's file list shows no rows";
    desktop.click(chooser, px(2530) + 30, top + px(590) + 8); // the first file
    // and presses Select once the row shows chosen (the selection's blue).
    EXPECT_TRUE(rowShows(chooser, top, true)) << "one click did not choose the file";
    desktop.click(chooser, px(3617), top + px(5457)); // Select
    ASSERT_TRUE(desktop.waitWindowGone(q, kChooser)) << "Select left the chooser open";
    clickLauncher(launcher, 1200, 1100); // now "Decode/open tables.uue"
    EXPECT_TRUE(fileHolds(folder + "/tables.bin",
                          readFile(std::string(FIXTURES) + "/hub/main_road/expected/tables.bin")))
        << "the chosen file was not decoded beside itself";
    // The results panel (grey) lies over the black option panel.
    EXPECT_TRUE(e2e::waitUntil([&] {
        return desktop.pixel(launcher.x + px(450),
                             launcher.y + launcher.height - px(kLauncherHeight) + px(1300)) == 0xC0C0C0;
    })) << "no results panel";
    for (const e2e::Window& w : desktop.windowsOf(q))
        EXPECT_TRUE(w.title == kLauncher) << "a window \"" << w.title << "\" came up";
}

// Started on a BinHex posting whose last line was cut before a clean UUE file, option 1 decodes
// the UUE file whole and a box says the BinHex file was not written (not that it may be damaged).
TEST_F(QuellionRoad, ABrokenBinHexIsToldAsNotWrittenAndTheFileAfterItDecoded) {
    const std::string fixture = std::string(FIXTURES) + "/codec/binhex-cut/";
    fs::copy_file(fixture + "binhex-cut-then-uue.txt", driveC + "/in/cut-then-uue.txt");
    const std::string messages = scratch + "/messages.txt";
    const pid_t q = start("quellion", {"C:\\in\\cut-then-uue.txt"}, {{"TORVANE_FORMS_MESSAGES", messages}});
    const e2e::Window launcher = launcherOf(q);
    ASSERT_FALSE(HasFailure());
    clickLauncher(launcher, 1200, 1100); // "Decode/open cut-then-uue.txt"
    EXPECT_TRUE(e2e::waitUntil([&] {
        return fs::exists(messages) &&
               readFile(messages).find("The BinHex data is damaged") != std::string::npos;
    })) << "no message about the BinHex file";
    shot("broken-binhex-message");
    EXPECT_EQ(readFile(messages).find("may be damaged"), std::string::npos) << readFile(messages);
    EXPECT_TRUE(fileHolds(driveC + "/in/next.bin", readFile(fixture + "next.bin")));
}

// "/vi" shows the contents window over the launcher; closing it ends the program.
TEST_F(QuellionRoad, ViewOnlyStartShowsTheContentsWindowOnTop) {
    makeZip(driveC + "/in/view.zip",
            {{"ReadMe.TXT", std::string(1000, 'r')}, {"Photo.jpg", std::string(300, 'p')}});
    const std::string snapshot = scratch + "/snapshot.txt";
    const pid_t q = start("quellion", {"/vi", "C:\\in\\view.zip"}, {{"TORVANE_FORMS_SNAPSHOT", snapshot}});
    const e2e::Window contents = window(q, "view.zip");
    const e2e::Window launcher = window(q, kLauncher);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(e2e::waitUntil([&] { return fs::exists(snapshot); }));
    const std::string shown = readFile(snapshot);
    EXPECT_NE(shown.find("\n  label 2 items\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\n  label 1,300\n"), std::string::npos) << shown;
    EXPECT_TRUE(desktop.above(contents, launcher)) << "the contents window lies under the launcher";
    EXPECT_EQ(desktop.windowAt(contents.x + contents.width / 2, contents.y + contents.height / 2),
              contents.id);
    // Close, where the window is now: the window manager may have placed it again since it was found.
    const e2e::Window now = desktop.refresh(contents).value_or(contents);
    desktop.click(now, px(3367), now.height - px(4890) + px(4207));
    EXPECT_EQ(waitExit(q), 0) << "closing the contents window ends the program";
}

// "/un" opens the archive window alone and extracts every entry beside the archive.
TEST_F(QuellionRoad, UnpackStartExtractsEveryEntryBesideTheArchive) {
    makeZip(driveC + "/in/Open Me.zip",
            {{"ReadMe.TXT", std::string(1000, 'r')}, {"Photo.jpg", std::string(300, 'p')}});
    const pid_t q = start("quellion", {"/un", "C:\\in\\Open", "Me.zip"});
    const e2e::Window archive = archiveWindow(q);
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(fileHolds(driveC + "/in/ReadMe.TXT", std::string(1000, 'r')));
    EXPECT_TRUE(fileHolds(driveC + "/in/Photo.jpg", std::string(300, 'p')));
    EXPECT_TRUE(e2e::waitUntil([&] { return desktop.windowsOf(q).size() == 1; }))
        << "the launcher stays hidden";
    desktop.close(archive);
    EXPECT_EQ(waitExit(q), 0) << "closing the archive window ends the program";
}

// "/un" on an HTX book: the archive window hands the book to the reader, which shows page one.
TEST_F(QuellionRoad, UnpackStartOfABookShowsItsFirstPage) {
    makeZip(driveC + "/in/My Book.htx", {{"0001.htm", page("12AB34")}, {"0002.htm", page("AB1234")}});
    const pid_t q = start("quellion", {"/un", "C:\\in\\My", "Book.htx"});
    EXPECT_TRUE(e2e::waitUntil([&] { return onScreen(0x12AB34) > 20000; })) << "page one is not shown";
    EXPECT_EQ(onScreen(0xAB1234), 0) << "page two is shown";
    EXPECT_GT(q, 0);
}

// "/un" on a book beside the user's own file of a name the book holds: "Yes" to replacing it lets
// the book's file stand while the book is read; closing the reader gives the user's file back.
TEST_F(QuellionRoad, ClosingABookGivesBackTheUsersFileItReplaced) {
    writeFile(driveC + "/in/test.jpg", "the user's own test.jpg");
    makeZip(driveC + "/in/book.htx", {{"0001.htm", page("12AB34")}, {"test.jpg", "the book's test.jpg"}});
    const pid_t q = start("quellion", {"/un", "C:\\in\\book.htx"});
    ASSERT_TRUE(answer(q, "", "alt+y")) << "no question before replacing the user's file";
    ASSERT_TRUE(e2e::waitUntil([&] { return onScreen(0x12AB34) > 20000; })) << "page one is not shown";
    EXPECT_TRUE(fileHolds(driveC + "/in/test.jpg", "the book's test.jpg"));
    desktop.close(placed(window(q, "Page")));
    EXPECT_TRUE(fileHolds(driveC + "/in/test.jpg", "the user's own test.jpg"))
        << "the user's file did not come back";
    EXPECT_FALSE(fs::exists(driveC + "/in/0001.htm"));
}

// A page of a book shows no picture from outside the book, even one named by a path that leads
// out of it, one an SVG picture of the book names, or one lying in the folder the book comes out
// in (C:\in, beside itself) that is not the book's own; an SVG naming a FIFO holds nothing up.
TEST_F(QuellionRoad, BookPageShowsNoPictureFromOutsideTheBook) {
    const std::string outside = driveC + "/outside.png", beside = driveC + "/in/beside.png",
                      fifo = driveC + "/fifo.png";
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(QColor(0xCD, 0x56, 0x12));
    fs::create_directories(driveC + "/in");
    for (const std::string& path : {outside, beside})
        ASSERT_TRUE(picture.save(QString::fromStdString(path), "PNG"));
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"200\" height=\"200\">";
    for (const std::string& href : {std::string("../outside.png"), outside, std::string("beside.png"), fifo})
        svg += "<image width=\"200\" height=\"200\" xlink:href=\"" + href + "\"/>";
    svg += "</svg>";
    const std::string img = "<img src=\"../outside.png\"><img src=\"file://" + outside +
                            "\"><img src=\"ext.svg\"><img src=\"beside.png\">";
    makeZip(driveC + "/in/book.htx", {{"0001.htm", page("12AB34", img)}, {"ext.svg", svg}});
    const pid_t q = start("quellion", {"/un", "C:\\in\\book.htx"});
    ASSERT_TRUE(e2e::waitUntil([&] { return onScreen(0x12AB34) > 20000; })) << "page one is not shown";
    shot("book-page");
    EXPECT_EQ(onScreen(0xCD5612), 0) << "a picture from outside the book is shown";
    EXPECT_GT(q, 0);
}

// A text entry opened from the archive window (a double click on its row) goes to the text
// editor, and nothing else starts.
TEST_F(QuellionRoad, TextRowOfTheArchiveWindowOpensInTheTextEditor) {
    const std::string record = scratch + "/started.txt";
    DesktopOpenerStandIn opener(scratch + "/bin", record);
    installRecorder(scratch + "/bin/mousepad", record);
    makeZip(driveC + "/in/notes.zip", {{"notes.txt", "some notes\n"}});
    const pid_t q = start("quellion", {"/un", "C:\\in\\notes.zip"});
    const e2e::Window archive = archiveWindow(q);
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(fileHolds(driveC + "/in/notes.txt", "some notes\n"));
    // A user double-clicks the row once the list shows it (dark text in the first row), where
    // the window is then.
    e2e::Window now = archive;
    const auto row = [&] { return now.height - px(kArchiveHeight) + px(600) + 7; };
    ASSERT_TRUE(e2e::waitUntil([&] {
        now = desktop.refresh(archive).value_or(archive);
        for (std::uint32_t p : desktop.pixels(now.x + px(340), now.y + row() - 5, px(3000), 10))
            if ((p >> 16) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) return true;
        return false;
    })) << "the archive window shows no rows";
    desktop.doubleClick(now, px(340 + 1500), row()); // the first row
    EXPECT_TRUE(e2e::waitUntil([&] { return !readFile(record).empty(); })) << "nothing started";
    const std::vector<std::string> started = awaitRecord(record, 1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].substr(0, 9), "mousepad|") << started[0];
    EXPECT_NE(started[0].find("notes.txt"), std::string::npos) << started[0];
    for (pid_t p : e2e::descendantsOf(q)) {
        std::error_code ec;
        EXPECT_NE(fs::read_symlink("/proc/" + std::to_string(p) + "/exe", ec).filename(), "torvane");
    }
}

// The create wizard ("/ue") makes a regular ZIP archive in its folder: a name, a file picked
// through the chooser, Next and Finish; the archive on disk holds the file's bytes.
TEST_F(QuellionRoad, CreateWizardMakesAZipOfAPickedFile) {
    const std::string folder = driveC + "/Program Files/Torvane 2009/zip-htx directory";
    const std::string bytes = "first line, with a comma\r\n" + std::string(3000, 'z') + "\r\n";
    writeFile(folder + "/my notes.txt", bytes);
    const pid_t q = start("quellion", {"/ue"});
    const e2e::Window launcher = launcherOf(q);
    ASSERT_FALSE(HasFailure());
    onPage(launcher, 90 + 120 + 300, 240 + 127); // "Create a regular ZIP file"
    pickFirstFileInTheWizard(q, launcher, "Packed notes", "Select files to copy into a new ZIP file");
    ASSERT_FALSE(HasFatalFailure());
    onPage(launcher, 2760 + 367, 1680 + 187); // Next: the archive is made
    const std::string zip = folder + "/Packed notes.zip";
    ASSERT_TRUE(e2e::waitUntil([&] { return fs::exists(zip); })) << "no archive was made";
    std::string listed;
    ASSERT_TRUE(e2e::waitUntil([&] {
        listed = commandOutput("unzip -Z1 '" + zip + "'");
        return listed == "my notes.txt\n";
    })) << listed;
    EXPECT_EQ(commandOutput("unzip -p '" + zip + "' 'my notes.txt'"), bytes);
    onPage(launcher, 2760 + 367, 1680 + 187); // Finish
    window(q, "Packed notes.zip");
}

// An HTX book from the create wizard: the book reader of the sizing round opens beside the
// wizard and leaves its "Next >" uncovered, and that Next makes the book with the reader's size.
TEST_F(QuellionRoad, SizingRoundLeavesTheWizardsNextUncovered) {
    const std::string folder = driveC + "/Program Files/Torvane 2009/zip-htx directory";
    fs::create_directories(folder);
    writeFile(driveC + "/index.htm", page("3070B0")); // where the chooser for pages opens
    const pid_t q = start("quellion", {"/ue"});
    const e2e::Window launcher = launcherOf(q);
    ASSERT_FALSE(HasFailure());
    onPage(launcher, 90 + 120 + 300, 540 + 217);        // "Make a PICS or HTX file"
    onPage(launcher, 120 + 120 + 300, 120 + 240 + 127); // "Make an HTX of misc. files"
    pickFirstFileInTheWizard(q, launcher, "Holiday book",
                             "Select .htm or .html files to copy into a new HTX file");
    ASSERT_FALSE(HasFatalFailure());
    onPage(launcher, 2760 + 367, 1680 + 187); // Next: the sizing round
    const e2e::Window reader = window(q, "Move & resize this window");
    ASSERT_FALSE(HasFailure());
    shot("sizing-round");

    // Next, where the user sees it: the reader's frame keeps off it and nothing lies over its middle.
    const e2e::Window now = desktop.refresh(launcher).value_or(launcher);
    const e2e::Box next{now.x + px(240 + 2760), now.y + now.height - px(kLauncherHeight) + px(240 + 1680),
                        px(735), px(375)};
    const e2e::Box frame = desktop.frameOf(desktop.refresh(reader).value_or(reader));
    const bool apart = frame.x >= next.x + next.width || frame.x + frame.width <= next.x ||
                       frame.y >= next.y + next.height || frame.y + frame.height <= next.y;
    EXPECT_TRUE(apart) << "the reader at " << frame.x << "," << frame.y << " " << frame.width << "x"
                       << frame.height << " covers Next at " << next.x << "," << next.y;
    EXPECT_TRUE(desktop.workArea().contains(frame)) << "the reader lies partly off the work area";
    EXPECT_EQ(desktop.windowAt(next.x + next.width / 2, next.y + next.height / 2), now.id);

    onPage(launcher, 2760 + 367, 1680 + 187); // Next: the book is made with the reader's place and size
    const std::string book = folder + "/Holiday book.htx";
    std::string listed;
    ASSERT_TRUE(e2e::waitUntil([&] {
        listed = commandOutput("unzip -Z1 '" + book + "' 2>/dev/null");
        return listed == "index.htm\nindex.r29\n";
    })) << listed;
    const std::string geometry = commandOutput("unzip -p '" + book + "' index.r29");
    EXPECT_EQ(geometry.substr(0, 4), "9495") << geometry; // the reader's width as it opened
}

// The favourite-lists picture opens "Favorite Picture Lists" wherever it is clicked, its lower
// half (under the option-6 label's box) too.
TEST_F(QuellionRoad, FavouriteListsPictureOpensTheListsWindowWhereverClicked) {
    // The picture covers 3330..3630 x 1680..1980 twips of the launcher; each point is tried on a
    // launcher of its own.
    const std::pair<int, int> points[] = {
        {3400, 1740}, {3560, 1740}, {3480, 1840}, {3400, 1920}, {3560, 1920}};
    for (const auto& [x, y] : points) {
        SCOPED_TRACE("clicked at " + std::to_string(x) + "," + std::to_string(y) + " twips");
        const pid_t q = start("quellion");
        const e2e::Window launcher = launcherOf(q);
        ASSERT_FALSE(HasFailure());
        clickLauncher(launcher, x, y);
        window(q, "Favorite Picture Lists");
        ASSERT_FALSE(HasFailure());
        EXPECT_FALSE(desktop.findWindow(q, "Other programs preview"));
        desktop.close(launcher);
        EXPECT_TRUE(waitExit(q));
    }
}

} // namespace
