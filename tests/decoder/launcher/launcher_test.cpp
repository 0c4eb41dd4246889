// The launcher window headless, on a C: drive of its own with the program started from home.
#include "common/regd.h"
#include "decoder/launcher/about_box.h"
#include "decoder/launcher/command_line.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/menu_design.h"
#include "decoder/launcher/other_programs_window.h"
#include "tests/support/recorder.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/forms/testing/key_rules.h"
#include "platform/runtime/files.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/shell_open.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Checks what the launcher does at start-up, on its options, menus and pictures, and at its end.
// The fixture connects a Program whose calls go to a recorder, so a command that would open
// another window leaves a line in a log instead. Tests pass a command line to start, work the
// controls, and compare captions, session fields, log lines and files on the test's C: drive. The
// window is a global, so a test that starts more than once unloads it or ends the run in between.
// Games and registered programs are replaced by a recorder program that notes its folder and
// argument.
const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";
const std::string kRoot = "C:\\Program Files\\Torvane 2009";

// Records the calls into windows built elsewhere, one line a call.
class RecordingCalls : public decoder::LauncherCalls {
public:
    // Lines stay in call order and pile up until a test clears them, so a test that compares one
    // step at a time clears the log before that step.
    std::vector<std::string> log;
    void undec(const std::string& path) override { log.push_back("undec " + path); }
    void scanbutt() override { log.push_back("scanbutt"); }
    void openarchive() override { log.push_back("openarchive"); }
    void chooserForOpening() override { log.push_back("chooser"); }
    // The contents window opens over the launcher: once the launcher shows.
    void contentsWindow() override {
        // A hidden launcher gives a different line, so an exact match on "contents" also proves
        // that the window was shown before the call.
        log.push_back(decoder::launcherWindow->Visible() ? "contents" : "contents, hidden launcher");
    }
    void createWizard() override { log.push_back("wizard"); }
    void readpics(const std::string& path) override { log.push_back("readpics " + path); }
    // The chooser gets no path, so the current folder is noted with the call: it is the one thing
    // the launcher sets up for it.
    void pictureDirectoryChooser() override { log.push_back("PictureFolderChooser " + sys::CurDir()); }
    void favouritePictureLists() override { log.push_back("FavouriteListsWindow"); }
};

class Launcher : public forms::testing::FormsTest {
protected:
    // The base SetUp comes first because driveC is used below. The home folder has to exist before
    // ChDir can enter it, and the program has to be connected before a test touches the window.
    void SetUp() override {
        FormsTest::SetUp();
        program.calls = &calls;
        decoder::useProgram(&program);
        homeHost = sys::toHostPath(kHome);
        fs::create_directories(homeHost);
        fs::create_directories(driveC + "/in");
        writeFile(driveC + "/in/a.txt", "begin 644 a\r\n");
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir(kHome));
    }

    // The base teardown runs while the program is still connected. The global pointer is cleared
    // afterwards, because it points to a member of this fixture and would dangle once the test
    // object is gone.
    void TearDown() override {
        FormsTest::TearDown();
        decoder::useProgram(nullptr);
    }

    // The command line is set before the window is reached through its global handle, so that
    // start-up reads this line and not an earlier one.
    decoder::LauncherWindow& start(const std::string& line) {
        program.commandLine = line;
        decoder::LauncherWindow& f = *decoder::launcherWindow;
        f.Show();
        return f;
    }

    // The state the chooser leaves for a chosen file (a file with contents).
    void chooseFile(decoder::LauncherWindow& f, const std::string& name) {
        program.session.currentDir = "C:\\in";
        program.session.currentName = name;
        // The options decide by these captions, so they have to change together with the session
        // fields. Nothing is written to disk: the named file need not exist.
        f.apt[1].Caption(decoder::kDecodePrefix + name);
        f.apt[2].Caption(decoder::kScanPrefix + name);
    }

    // Google Test builds a new fixture for each test, so the session and the list of extracted
    // files begin fresh; a test that needs a clean session for a second start assigns an empty
    // one.
    decoder::Program program;
    RecordingCalls calls;
    // The host's path of kHome, for checks made with std::filesystem, which knows nothing of the
    // C: drive.
    std::string homeHost;
};

TEST_F(Launcher, BareStartShowsTheNoFileOptionsAtItsFixedSize) {
    decoder::LauncherWindow& f = start("");
    const decoder::Session& s = program.session;
    EXPECT_EQ(s.programDir, kHome);
    EXPECT_EQ(s.suiteRoot, kRoot);
    EXPECT_EQ(s.favouritesListPath, kHome + "\\default.fpl");
    EXPECT_EQ(s.editionValue, 1);
    EXPECT_FALSE(s.archiveWindowMode);
    EXPECT_EQ(f.Caption(), "Quellion Pro 2006");
    EXPECT_EQ(f.apt[1].Caption(), "Select/Open/View a file");
    EXPECT_EQ(f.apt[2].Caption(), "Create compressed or encoded file");
    EXPECT_FALSE(f.apt[3].Visible());
    EXPECT_FALSE(f.opt[3].Visible());
    EXPECT_TRUE(f.Label15[0].Visible());
    EXPECT_EQ(f.Label3.Caption(), "");
    EXPECT_EQ(f.Text1.Text(), kHome + "\\temp");
    EXPECT_TRUE(f.Timer2.Enabled());
    EXPECT_EQ(f.Width(), decoder::kLauncherWidth);
    EXPECT_EQ(f.Height(), decoder::kLauncherHeight);
    // Asks for another size, then lets pending events run: the window has to come back to its
    // fixed width and height by itself.
    f.Move(0, 0, 9000, 7000);
    forms::testing::settle();
    EXPECT_EQ(f.Width(), decoder::kLauncherWidth);
    EXPECT_EQ(f.Height(), decoder::kLauncherHeight);
    if (const char* shot = std::getenv("QUELLION_SCREENSHOT")) {
        // The clock moves on in 300 small steps rather than one jump, so the timers get their
        // turns and the dots are on the panel when the picture is taken.
        for (int i = 0; i < 300; ++i) clock.advance(10);
        forms::testing::grabPng(f, shot);
    }
}

// The launcher's shortcuts keep the key rules from the moment it shows: Ctrl+C right after the
// start reaches Create (the focus is in a box with nothing selected), a held key opens one
// window, and no key acts under a box (F4 with a question open ends nothing).
TEST_F(Launcher, ShortcutsActOncePerPressFromTheStartAndNeverUnderABox) {
    decoder::LauncherWindow& f = start("");
    // F1 is not in the list, although the rdhlp item has it as its shortcut, because that item is
    // hidden.
    EXPECT_EQ(forms::testing::windowShortcuts(f), (std::vector<std::string>{"Ctrl+C", "Ctrl+O", "F2", "F4"}));
    EXPECT_EQ(forms::testing::menuKeyRuleFaults(f, dialogs), std::vector<std::string>{});
}

TEST_F(Launcher, StartWithAPathCaptionsTheOptionsForTheFile) {
    decoder::LauncherWindow& f = start("C:\\in\\a.txt");
    // The path is split at its last backslash: C:\in\a.txt gives the folder C:\in and the name
    // a.txt. The folder becomes the session's work folder too, while the box Text1 still shows the
    // temp folder under home.
    EXPECT_EQ(program.session.currentDir, "C:\\in");
    EXPECT_EQ(program.session.currentName, "a.txt");
    EXPECT_EQ(program.session.workDir, "C:\\in");
    EXPECT_EQ(f.apt[1].Caption(), "Decode/open a.txt");
    EXPECT_EQ(f.apt[2].Caption(), "Virus Scan a.txt");
    EXPECT_FALSE(f.apt[3].Visible());
    EXPECT_EQ(f.Label3.Caption(), "") << "the path label is emptied once start-up ends";
    EXPECT_EQ(f.Text1.Text(), kHome + "\\temp");
    EXPECT_TRUE(calls.log.empty());
}

// A file that is not there is said so, in the words an archive to open gets, and the launcher
// starts as it does without a file; a file that is there but empty still starts captioned for it.
TEST_F(Launcher, StartWithAMissingFileSaysItCannotBeFound) {
    // The second path is quoted and holds a space and a comma, so it must be taken whole and not
    // cut at either; the third names a drive other than the test's C:.
    for (const std::string line : {"C:\\in\\gone.zip", "\"C:\\no folder\\a, \\b.txt\"", "Q:\\x.uue"}) {
        SCOPED_TRACE(line);
        program.session = {};
        dialogs.expectMessage("cannot be found, so it cannot be opened.");
        // The count is compared with its value before this start, not with zero, because the
        // unload that closes the previous pass may have raised it.
        const int ends = endCalls;
        decoder::LauncherWindow& f = start(line);
        EXPECT_EQ(endCalls, ends);
        // The message shows the path without its quotes. Taking size - 2 characters from position
        // 1 drops the first and the last one.
        const std::string path = line.front() == '"' ? line.substr(1, line.size() - 2) : line;
        EXPECT_EQ(dialogs.lastMessage().prompt, path + " cannot be found, so it cannot be opened.");
        EXPECT_EQ(f.apt[1].Caption(), "Select/Open/View a file");
        EXPECT_EQ(f.apt[2].Caption(), "Create compressed or encoded file");
        EXPECT_FALSE(f.apt[3].Visible());
        EXPECT_EQ(program.session.currentName, "");
        EXPECT_EQ(f.Text1.Text(), kHome + "\\temp");
        EXPECT_TRUE(f.Visible());
        EXPECT_TRUE(calls.log.empty());
        decoder::launcherWindow.unload();
    }
}

TEST_F(Launcher, SwitchesEndStartUpOrCallTheirWindows) {
    {
        decoder::LauncherWindow& f = start("?");
        EXPECT_EQ(program.session.archiveWindowMode, 1);
        EXPECT_FALSE(f.Label1.Visible());
        // "Text1" is the text the box has before start-up fills it, so finding it here shows that
        // the "?" switch returned early.
        EXPECT_EQ(f.Text1.Text(), "Text1") << "start-up ends before the work folder is set";
        decoder::launcherWindow.unload();
    }
    {
        program.session = {};
        decoder::LauncherWindow& f = start("/ue");
        EXPECT_EQ(calls.log, std::vector<std::string>{"wizard"});
        // The same folder as kHome + "\\temp", since kHome is kRoot with \system added.
        EXPECT_EQ(program.session.workDir, kRoot + "\\system\\temp");
        EXPECT_EQ(f.Text1.Text(), kRoot + "\\system\\temp");
        EXPECT_EQ(program.session.currentDir, sys::CurDir());
        decoder::launcherWindow.unload();
    }
    // b.zip is never created: the switches still lead to their calls. The work folder becomes the
    // folder of the named archive, here C:\in, and the third option is shown.
    for (const char* line : {"/un C:\\in\\b.zip", "/vi C:\\in\\b.zip"}) {
        calls.log.clear();
        program.session = {};
        decoder::LauncherWindow& f = start(line);
        // The second character tells the two lines apart: 'u' in /un expects openarchive, 'v' in
        // /vi expects the contents window over a visible launcher.
        EXPECT_EQ(calls.log, std::vector<std::string>{line[1] == 'u' ? "openarchive" : "contents"});
        EXPECT_EQ(program.session.workDir, "C:\\in");
        EXPECT_TRUE(f.apt[3].Visible());
        decoder::launcherWindow.unload();
    }
}

TEST_F(Launcher, FirstRunMarkerIsMadeEmptyOnceAndNeverChanged) {
    const std::string marker = homeHost + "/configql.dat";
    start("");
    ASSERT_TRUE(fs::exists(marker));
    EXPECT_EQ(readFile(marker), "");
    // Without the unload the second start would meet a window that is already loaded, and start-up
    // would not get a second chance to touch the marker.
    decoder::launcherWindow.unload();
    writeFile(marker, "ok,kept\r\n");
    start("");
    EXPECT_EQ(readFile(marker), "ok,kept\r\n");
}

TEST_F(Launcher, UnloadWritesTheSizingSwitchAndEnds) {
    const std::string ini = homeHost + "/xpswitch.ini";
    // The unchecked pass comes first and leaves an empty file, so the checked pass also shows that
    // an existing file is written over.
    for (bool checked : {false, true}) {
        decoder::LauncherWindow& f = start("");
        if (checked) f.xpth_Click();
        // Reset after start, so the count of one belongs to the exit command alone.
        endCalls = 0;
        f.exi_Click();
        EXPECT_EQ(endCalls, 1);
        EXPECT_EQ(readFile(ini), checked ? "a$\r\n" : "");
    }
}

TEST_F(Launcher, UnloadFlushesOpenFilesFirstAndOtherEndsLeaveTheSwitchAlone) {
    start("");
    const int n = rt::freeFile();
    ASSERT_TRUE(rt::openFile("C:\\in\\log.txt", rt::OpenMode::Output, n));
    ASSERT_TRUE(rt::print(n, "written before the end"));
    // Option 5 leaves the program through the window's unload. The text printed above must be on
    // disk afterwards, with the line end that print adds, although the test never closed the file.
    decoder::launcherWindow->opt_Click(5);
    EXPECT_EQ(readFile(driveC + "/in/log.txt"), "written before the end\r\n");
    EXPECT_FALSE(rt::closeFile(n)) << "the file was closed by the unload";

    // The first half ended through an unload, which wrote the switch file. It is removed so that
    // the last check can only find a file made by the second end.
    fs::remove(homeHost + "/xpswitch.ini");
    start("");
    // This ends the program directly, without the window's own exit command, so the switch is not
    // written.
    forms::End();
    EXPECT_FALSE(fs::exists(homeHost + "/xpswitch.ini"));
}

TEST_F(Launcher, OptionsDecideByTheirLabels) {
    struct Case {
        int option;
        const char* name; // "" no current file
        const char* call;
    };
    // The rows cover the edges of the name test: x.ZIP shows that case is ignored, xpics that no
    // dot is needed before the ending, and ab that a name shorter than an ending goes to the
    // decoder.
    const Case cases[] = {
        {1, "", "chooser"},
        {1, "x.ZIP", "openarchive"},
        {1, "book.htx", "openarchive"},
        {1, "x.pics", "readpics C:\\in\\x.pics"},
        {1, "xpics", "readpics C:\\in\\xpics"},
        {1, "x.pic", "readpics C:\\in\\x.pic"},
        {1, "ab", "undec C:\\in\\ab"},
        {1, "mail.txt", "undec C:\\in\\mail.txt"},
        {2, "", "wizard"},
        {2, "mail.txt", "scanbutt"},
    };
    decoder::LauncherWindow& f = start("");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.option) + " " + c.name);
        // The captions go back to their no-file texts before each row, but the session keeps the
        // last name. The row {2, ""} therefore still has mail.txt as its current name and must
        // open the wizard on the strength of the label alone.
        f.apt[1].Caption(decoder::kSelectCaption);
        f.apt[2].Caption(decoder::kCreateCaption);
        if (*c.name) chooseFile(f, c.name);
        calls.log.clear();
        // Option 1 is clicked on its button and option 2 on its label, so both ways in are
        // covered. The cast gives the two arms of the conditional one common type.
        forms::testing::click(c.option == 1 ? static_cast<forms::Control&>(f.opt[1]) : f.apt[c.option]);
        EXPECT_EQ(calls.log, std::vector<std::string>{c.call});
        // Option1 takes the selection back after each command, so the same option can be clicked
        // again and still counts as a change.
        EXPECT_TRUE(f.Option1.Value());
        EXPECT_FALSE(f.opt[c.option].Value()) << "an option never stays selected";
    }
    EXPECT_EQ(program.session.workDir, f.Text1.Text()) << "an archive is extracted into the work folder";

    calls.log.clear();
    forms::testing::click(f.apt[4]);
    EXPECT_TRUE(calls.log.empty());
    ASSERT_TRUE(decoder::aboutBox.isLoaded());
    EXPECT_TRUE(decoder::aboutBox->Visible());

    calls.log.clear();
    // After a bare start the third option is hidden, so its caption is set by hand and its handler
    // called directly instead of through a click.
    f.apt[3].Caption(decoder::kContentsCaption);
    f.opt_Click(3);
    EXPECT_EQ(calls.log, std::vector<std::string>{"contents"});

    f.opt_Click(6);
    ASSERT_TRUE(decoder::otherProgramsWindow.isLoaded());
    EXPECT_TRUE(decoder::otherProgramsWindow->Visible());
    forms::testing::click(decoder::otherProgramsWindow->Command1);
    EXPECT_FALSE(decoder::otherProgramsWindow.isLoaded());

    // Its close button says "( return )": Return closes it, and so does Escape.
    for (const int key : {13, 27}) {
        f.opt_Click(6);
        ASSERT_TRUE(decoder::otherProgramsWindow.isLoaded());
        forms::testing::pressKey(*decoder::otherProgramsWindow, key);
        EXPECT_FALSE(decoder::otherProgramsWindow.isLoaded()) << key;
    }
}

// Reading a PICS file clears the work folder only of what this run extracted there unchanged:
// the user's files (an edit kept after leaving an archive without repacking) stay, and are named.
TEST_F(Launcher, PicsFileEmptiesOnlyTheFilesThisRunExtracted) {
    const std::string temp = homeHost + "/temp";
    writeFile(temp + "/old.jpg", "x");
    writeFile(temp + "/extracted.jpg", "x");
    // Only this path is entered as extracted. old.jpg beside it has the same contents, so the list
    // of extracted files is what tells them apart.
    program.zip.extractedFiles.insert(temp + "/extracted.jpg");
    writeFile(temp + "/below/keep.jpg", "x");
    writeFile(driveC + "/outside.jpg", "x");
    // The link leads out of the work folder: neither the link nor the file it points to may be
    // deleted.
    fs::create_symlink(driveC + "/outside.jpg", temp + "/link.jpg");
    decoder::LauncherWindow& f = start("");
    chooseFile(f, "album.pics");
    // Start-up leaves this label empty, so it is filled here to make the later check for an empty
    // label mean something.
    f.Label3.Caption("C:\\in\\album.pics");
    // The kept files are listed by name, one to a line and indented by four spaces, so link.jpg
    // comes before old.jpg.
    dialogs.expectMessage("link.jpg\n    old.jpg");
    f.opt_Click(1);
    EXPECT_FALSE(fs::exists(temp + "/extracted.jpg"));
    EXPECT_TRUE(fs::exists(temp + "/old.jpg"));
    EXPECT_TRUE(fs::is_symlink(temp + "/link.jpg"));
    EXPECT_TRUE(fs::exists(driveC + "/outside.jpg"));
    EXPECT_TRUE(fs::exists(temp + "/below/keep.jpg"));
    EXPECT_EQ(f.apt[1].Caption(), decoder::kSelectCaption);
    EXPECT_EQ(f.apt[2].Caption(), decoder::kCreateCaption);
    EXPECT_EQ(f.Label3.Caption(), "");

    // Without the folder nothing is deleted, not even in the current folder.
    fs::remove_all(temp);
    // SetUp made home the current folder, so this file would be lost if a missing work folder led
    // to deleting in the current one.
    writeFile(homeHost + "/stays.txt", "x");
    // The file is chosen again because the first click put the captions back, and option 1 would
    // otherwise open the chooser.
    chooseFile(f, "album.pics");
    f.opt_Click(1);
    EXPECT_TRUE(fs::exists(homeHost + "/stays.txt"));
}

TEST_F(Launcher, HoverLightsOneLabelAndThePanelPutsThemBack) {
    decoder::LauncherWindow& f = start("");
    // Collects the numbers of the labels that differ from their resting colour, so a label left
    // lit by an earlier move is caught as well as a missing one.
    const auto lit = [&] {
        std::vector<int> on;
        for (int i = 1; i <= 6; ++i)
            if (f.apt[i].ForeColor() != decoder::optionRestColour(i)) on.push_back(i);
        return on;
    };
    forms::testing::mouseMove(f.apt[2], 30, 30);
    EXPECT_EQ(lit(), std::vector<int>{2});
    EXPECT_EQ(f.apt[2].ForeColor(), decoder::optionHoverColour(2));
    // Moving over an option's button lights the label beside it, and label 2 has to go dark in the
    // same move.
    forms::testing::mouseMove(f.opt[4], 30, 30);
    EXPECT_EQ(lit(), std::vector<int>{4});
    forms::testing::mouseMove(f.Picture1, 200, 2120);
    EXPECT_EQ(lit(), std::vector<int>{});
}

TEST_F(Launcher, PictureButtonRunsItsCommandWhereverItIsReleased) {
    // The folder is made first because the command changes into it before it calls the chooser,
    // and the log line carries that folder.
    fs::create_directories(sys::toHostPath(kRoot + "\\zip-htx directory"));
    decoder::LauncherWindow& f = start("");
    forms::testing::mouseDown(f.Image2, 60, 60);
    EXPECT_EQ(f.Image2.BorderStyle(), 1);
    // The release lies far outside the picture. The command runs all the same, and the border that
    // marked the press is taken off.
    forms::testing::mouseUp(f.Image2, 3000, -200);
    EXPECT_EQ(f.Image2.BorderStyle(), 0);
    forms::testing::mouseDown(f.Image1, 60, 60);
    forms::testing::mouseUp(f.Image1, -900, 40);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"PictureFolderChooser " + kRoot + "\\zip-htx directory",
                                                   "FavouriteListsWindow"}));
}

// The favourite-lists picture takes a press anywhere on it: the sixth option's label box, which
// reaches under its lower half, lies below it.
TEST_F(Launcher, FavouriteListsPictureTakesPressesAllOverIt) {
    decoder::LauncherWindow& f = start("");
    // The middle of the picture and four points 130 units to each side of it, in panel
    // coordinates: 3240 - 130 = 3110 and 3240 + 130 = 3370.
    const std::pair<int, int> points[] = {
        {3110, 1460}, {3370, 1460}, {3240, 1590}, {3110, 1720}, {3370, 1720}};
    for (const auto& [x, y] : points) {
        forms::testing::mouseDown(f.Picture1, x, y);
        forms::testing::mouseUp(f.Picture1, x, y);
    }
    EXPECT_EQ(calls.log, std::vector<std::string>(std::size(points), "FavouriteListsWindow"));
    // A press that fell through to the sixth option would have opened this window.
    EXPECT_FALSE(decoder::otherProgramsWindow.isLoaded());
}

// A dot is drawn only where the panel shows black: never under the coloured text of a label or
// on a button, where the control would show over it.
TEST_F(Launcher, DotsRunOnlyWhereThePanelShowsBlack) {
    decoder::LauncherWindow& f = start("C:\\in\\a.txt");
    for (int i = 0; i < 400; ++i) clock.advance(10);
    // drawn holds only what was painted on the panel, while shown is the panel with its controls
    // on top. Comparing the two finds dots that a control covers.
    const forms::Picture drawn = f.Picture1.Image();
    const forms::Picture shown = forms::testing::grab(f.Picture1);
    int dots = 0, seen = 0;
    for (int y = 0; y < shown.heightPixels(); ++y)
        for (int x = 0; x < shown.widthPixels(); ++x) {
            if (forms::testing::pixel(drawn, x, y) != forms::vbWhite) continue;
            ++dots;
            const std::int32_t over = forms::testing::pixel(shown, x, y);
            seen += over == forms::vbWhite;
            // White means the dot itself is visible. Black is accepted where something black
            // covers it; another colour means the dot ran under text or a button.
            EXPECT_TRUE(over == forms::vbWhite || over == forms::vbBlack)
                << "a dot under a control at " << x << "," << y;
        }
    // Keeps the test from passing on a panel where no dot was drawn at all.
    EXPECT_GT(seen, 0);
    // White pixels may not outnumber the points, so a dot that moves has to be erased from its old
    // place.
    EXPECT_LE(dots, common::StarField::kPoints);
}

TEST_F(Launcher, MenusAsTheWindowShowsThem) {
    decoder::LauncherWindow& f = start("");
    std::vector<std::string> shown;
    // A std::function is used because the lambda calls itself by name for each submenu.
    std::function<void(const forms::MenuOwner&, const std::string&)> walk = [&](const forms::MenuOwner& owner,
                                                                                const std::string& indent) {
        for (const forms::Menu* m : owner.Items()) {
            // A hidden item is skipped together with everything below it.
            if (!m->Visible()) continue;
            shown.push_back(indent + m->Caption() +
                            (m->Shortcut().empty() ? "" : " [" + m->Shortcut() + "]"));
            // The items under Games are left out here; the games test clicks them by name.
            if (indent.empty() && m->Caption() == "Games") continue;
            walk(*m, indent + "  ");
        }
    };
    walk(f, "");
    const std::vector<std::string> expected = {
        "File",
        "  Open an encoded or compressed file [Ctrl+O]",
        "  -",
        "  Open a picture (Jpeg, Bmp, etc) or a set of pictures (.PICS file) into the built-in multi-viewer "
        "[F2]",
        "  Open a Favorite Pictures List into the built-in multi-viewer",
        "  -",
        "  Create a new encoded or compressed file, book, or picture book [Ctrl+C]",
        "  -",
        "  E&xit this program [F4]",
        "&Tutorial",
        "  Introduction to this progam",
        "  -",
        "  How to use this program",
        "Games",
        "&Help",
        "  Make this program the default program for ZIP files",
        "  Add/edit default settings for other types of files or programs",
        "  -",
        "  About Quellion Pro 2006...",
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(f.menu("rdhlp").Shortcut(), "F1");
    EXPECT_FALSE(f.menu("rdhlp").Visible());
    EXPECT_FALSE(f.menu("xpth").Checked());

    // While a file is current, the File menu's create item scans it.
    chooseFile(f, "mail.txt");
    f.menu("crzip").Click();
    EXPECT_EQ(calls.log, (std::vector<std::string>{"scanbutt"}));
}

TEST_F(Launcher, IntroductionIsFiveBoxesAndHowToUseAsksFirst) {
    decoder::LauncherWindow& f = start("");
    // The boxes are expected in this order, one for each part of the introduction, and have to be
    // queued before the click that shows them.
    dialogs.expectMessage("combination of 3 shareware programs")
        .expectMessage("It can decode MIME")
        .expectMessage("first ever combination")
        .expectMessage("HTX")
        .expectMessage("F1 key");
    f.intro_Click();
    dialogs.expectMessage("read the help file now?", forms::vbNo);
    f.huse_Click();
    // The second button, No, is the default, so pressing Return at the question does not open the
    // help file.
    EXPECT_EQ(dialogs.lastMessage().buttons, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2);
}

TEST_F(Launcher, GamesMenuStartsTheGameAtItsBoardOrSaysTheLevelIsMissing) {
    const std::string record = driveC + "/starts.txt";
    installRecorder(homeHost + "/hexaro.exe", record);
    decoder::LauncherWindow& f = start("");
    // The argument does not follow the item's number: flatbub(3) has no level, so flatbub(4)
    // starts level 3, and fourd(1) goes on with 4.
    const struct {
        const char* item;
        const char* argument; // "" the level-not-included message, nothing started
    } cases[] = {
        {"flatbub(1)", "1"}, {"flatbub(2)", "2"}, {"flatbub(3)", ""}, {"flatbub(4)", "3"}, {"dqs", "z"},
        {"wl(1)", ""},       {"wl(2)", ""},       {"wl(3)", ""},      {"wl(4)", ""},       {"wl(5)", ""},
        {"wl(6)", ""},       {"ftx", ""},         {"fourd(1)", "4"},  {"fourd(2)", "5"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        if (!*c.argument) dialogs.expectMessage("Only the some of the game levels");
        f.menu(c.item).Click();
        EXPECT_TRUE(dialogs.allAnswered());
        // The recorder reports the real folder, so home is made canonical to match it even where
        // the host's path runs through a link.
        if (*c.argument)
            expected.push_back("hexaro.exe|" + fs::canonical(homeHost).string() + "|" + c.argument);
    }
    EXPECT_NE(dialogs.lastMessage().prompt.find("game from example.invalid."), std::string::npos);
    // The top items and the submenu of The Wall do nothing by themselves.
    for (const char* item : {"cbg(1)", "cbg(2)", "cbg(3)", "cbg(4)", "tw"}) f.menu(item).Click();
    dialogs.expectMessage("The games here are from a game I was working on");
    f.menu("cbg(5)").Click();
    EXPECT_EQ(dialogs.lastMessage().title, "What games...");

    // The started programs run on their own and may write their lines in a different order from
    // the clicks, so the comparison is made on sorted lines.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(awaitRecord(record, expected.size()), expected);
}

TEST_F(Launcher, TheGameStartsInHomeAndTheCurrentDirectoryStays) {
    const std::string record = driveC + "/starts.txt";
    installRecorder(homeHost + "/hexaro.exe", record);
    decoder::LauncherWindow& f = start("");
    fs::create_directories(scratch + "/elsewhere");
    const std::string elsewhere = sys::toWindowsPath(scratch + "/elsewhere");
    // The point of the test is a current drive other than C:, so it stops if the scratch folder
    // happens to be mapped there.
    ASSERT_NE(elsewhere.front(), 'C');
    ASSERT_TRUE(sys::ChDrive(elsewhere));
    ASSERT_TRUE(sys::ChDir(elsewhere));
    f.menu("dqs").Click();
    EXPECT_EQ(awaitRecord(record, 1),
              std::vector<std::string>{"hexaro.exe|" + fs::canonical(homeHost).string() + "|z"});
    // Each drive has its own current folder. The start may change neither the one on the current
    // drive nor the one remembered for C:.
    EXPECT_EQ(sys::CurDir(), elsewhere);
    EXPECT_EQ(sys::CurDir("C:"), kHome);
}

TEST_F(Launcher, AMissingGameIsReportedAndTheLauncherStays) {
    decoder::LauncherWindow& f = start("");
    // No recorder is installed in this test, so hexaro.exe is missing from home and the box has to
    // name its full path.
    dialogs.expectMessage("The game could not be started: " + kHome + "\\hexaro.exe was not found.");
    f.menu("fourd(1)").Click();
    EXPECT_TRUE(decoder::launcherWindow.isLoaded());
    EXPECT_EQ(endCalls, 0);
}

// After the ZIP preset and Yes, a .zip opened through the suite's opener starts this program
// from home with the archive's path as its one argument.
TEST_F(Launcher, ZipPresetMakesThisProgramOpenZipFiles) {
    const std::string record = driveC + "/starts.txt";
    installRecorder(homeHost + "/quellion.exe", record);
    // The space in the name shows whether the path reaches the program as one argument or falls
    // apart into two.
    writeFile(driveC + "/in/my files.zip", "PK");
    decoder::LauncherWindow& f = start("");
    f.menu("mkzipdef").Click();
    common::Regd& editor = *common::regd;
    EXPECT_TRUE(editor.Visible());
    EXPECT_EQ(editor.Text1.Text(), kHome + "\\quellion.exe");
    EXPECT_EQ(editor.Label4.Caption(), "quellion.exe");
    EXPECT_EQ(editor.Text2.Text(), "") << "no icon file: the program's own icon";
    EXPECT_EQ(editor.Text3.Text(), "ZIP");
    // Both boxes come up during the one click on Command4: first the question, then the report of
    // success.
    dialogs.expectMessage("Are you sure you wish to open .ZIP files with", forms::vbYes)
        .expectMessage("This has succeeded");
    forms::testing::click(editor.Command4);

    // ShellExecute reports success with a value above 32; lower values are error codes.
    EXPECT_GT(sys::ShellExecuteA("", "C:\\in\\my files.zip", "", ""), 32);
    EXPECT_EQ(awaitRecord(record, 1),
              std::vector<std::string>{"quellion.exe|" + fs::canonical(homeHost).string() +
                                       "|C:\\in\\my files.zip"});

    // An open editor is kept: the preset only fills its boxes again, now with the icon.
    writeFile(homeHost + "/2zip.ico", "icon");
    // Spoils the preset's text, so finding ZIP again proves that the second click filled the box.
    editor.Text3.Text("abc");
    f.menu("mkzipdef").Click();
    // The same address means the open editor was used again and not replaced by a new one.
    EXPECT_EQ(&*common::regd, &editor);
    EXPECT_EQ(editor.Text2.Text(), kHome + "\\2zip.ico");
    EXPECT_EQ(editor.Text3.Text(), "ZIP");
}

TEST_F(Launcher, EditorEntryExplainsThenShowsTheEmptyEditor) {
    decoder::LauncherWindow& f = start("");
    dialogs.expectMessage("This program comes with a little editor");
    f.menu("reged").Click();
    ASSERT_TRUE(common::regd.isLoaded());
    EXPECT_TRUE(common::regd->Visible());
    // An empty program box sets this entry apart from the ZIP preset, which opens the same editor
    // already filled in.
    EXPECT_EQ(common::regd->Text1.Text(), "");
}

} // namespace
