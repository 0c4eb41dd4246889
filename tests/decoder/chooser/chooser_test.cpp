// The chooser on the real launcher: the open mode from the launcher's first option, the
// anti-virus mode with a recording scanner, the encoder modes, the title strip, the favourite and
// recent folders; each mode grabbed as a picture when QUELLION_SCREENSHOT_DIR names a folder.
#include "decoder/archives/listing.h"
#include "decoder/chooser/chooser_window.h"
#include "decoder/launcher/folder_link_window.h"
#include "decoder/launcher/launcher_window.h"

#include "platform/codec/codec.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/forms/testing/key_rules.h"
#include "tests/decoder/program_fixture.h"
#include "tests/support/recorder.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
namespace t = decoder::chooser_texts;

namespace {

// The program's calls, with the picture viewer's PICS reader recorded (it comes with the books).
class RecordingCalls : public decoder::ProgramCalls {
public:
    void readpics(const std::string& path) override { read.push_back(path); }
    std::vector<std::string> read;
};

// The fixture's base supplies the launcher, the folders on disk (driveC, home, picks, scratch),
// the recorded calls and the dialogs object that holds the expected messages. RecordingCalls
// stands in for the real calls, so a PICS file ends as a path in calls.read.
class Chooser : public decoder_test::ProgramTest<RecordingCalls> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A fatal failure inside the base SetUp returns from that function alone, so without this
        // check the lines below would go on to use a launcher that may not be there.
        if (HasFatalFailure()) return;
        fs::create_directories(driveC + "/Program Files/Torvane 2009/favorites");
        decoder::launcherWindow->Show();
    }
    decoder::ChooserWindow& openFromLauncher() {
        decoder::launcherWindow->opt_Click(1);
        forms::testing::settle();
        // This has to be an EXPECT: an ASSERT returns without a value, which a method that returns
        // a reference can't do.
        EXPECT_TRUE(decoder::chooserWindow.isLoaded());
        return *decoder::chooserWindow;
    }
    // Selects by exact name, case included. A name that isn't in the list changes nothing, and the
    // check at the end then fails; that ASSERT leaves this helper but not the test that called it.
    static void choose(decoder::ChooserWindow& w, const std::string& name) {
        for (int i = 0; i < w.File1.ListCount(); ++i)
            if (w.File1.List(i) == name) w.File1.ListIndex(i);
        ASSERT_EQ(w.File1.FileName(), name);
    }
    // Waits for the window to settle in every run, so the tests take the same path with or without
    // the variable; the picture itself is written when the variable is set.
    static void shoot(forms::Form& f, const char* name) {
        forms::testing::settle();
        if (const char* folder = std::getenv("QUELLION_SCREENSHOT_DIR"))
            forms::testing::grabPng(f, std::string(folder) + "/" + name + ".png");
    }
    std::string recentList() { return readFile(home + "/lastdirs.ini"); }

    decoder::LauncherChooserSide side; // as the create wizard opens the encoder modes
};

// The same folder as picks, in the form the program shows. Tests write files through picks and
// compare labels with kPicks.
const std::string kPicks = "C:\\Program Files\\Torvane 2009\\zip-htx directory";

TEST_F(Chooser, OpenModeOffersTheChosenFileOnTheLauncher) {
    writeFile(picks + "/data.ZIP", "PK");
    writeFile(picks + "/data.zipx", "PK");
    writeFile(picks + "/empty.zip", "");
    const struct {
        // The two names differ after the shared start ".zip": data.ZIP counts as an archive
        // although its extension is in capitals, and data.zipx doesn't although it begins the same
        // way. The flag decides whether the launcher's third entry shows.
        std::string name;
        bool archive;
    } offered[] = {{"data.ZIP", true}, {"data.zipx", false}};
    for (const auto& c : offered) {
        decoder::ChooserWindow& w = openFromLauncher();
        EXPECT_EQ(w.Caption(), "Select a file to open, view or decode");
        EXPECT_TRUE(w.Image1.Visible());
        EXPECT_EQ(w.Dir1.Height(), w.File1.Height() + 100);
        EXPECT_EQ(w.List1.ListCount(), 3); // the mirror
        if (c.archive) shoot(w, "chooser-open");
        choose(w, c.name);
        forms::testing::click(w.Command1);
        EXPECT_FALSE(decoder::chooserWindow.isLoaded());
        decoder::LauncherWindow& s = *decoder::launcherWindow;
        EXPECT_EQ(s.Label3.Caption(), kPicks + "\\" + c.name);
        EXPECT_EQ(s.apt[1].Caption(), "Decode/open " + c.name);
        EXPECT_EQ(s.apt[2].Caption(), "Virus Scan " + c.name);
        EXPECT_EQ(s.apt[3].Visible(), c.archive) << c.name;
        EXPECT_EQ(s.apt[3].Caption(), "View contents of the file");
        EXPECT_EQ(program.session.currentName, c.name);
        // On the second pass the same folder is used again and the list still holds one line, so a
        // folder already listed isn't added twice.
        EXPECT_EQ(recentList(), kPicks + "\r\n");
        s.apt[1].Caption("Select/Open/View a file"); // back to the state with no file
    }

    decoder::ChooserWindow& w = openFromLauncher();
    // An expected message is queued before the click that raises it. With no file selected, the
    // chooser stays open after the message.
    dialogs.expectMessage(t::kNoFileSelected);
    forms::testing::click(w.Command1);
    ASSERT_TRUE(decoder::chooserWindow.isLoaded());
    choose(w, "empty.zip");
    // A file of zero bytes is refused in another way than a missing choice: the chooser closes,
    // and the launcher is left with an empty label and its first caption, as if no file had been
    // picked.
    dialogs.expectMessage(t::kNoContents);
    forms::testing::click(w.Command1);
    EXPECT_FALSE(decoder::chooserWindow.isLoaded());
    EXPECT_EQ(decoder::launcherWindow->Label3.Caption(), "");
    EXPECT_EQ(decoder::launcherWindow->apt[1].Caption(), "Select/Open/View a file");
}

// A press on a row selects it, as the window system delivers it: first to the handler that looks
// for new files, then to the list. A file that came since the list was read shows on the press.
TEST_F(Chooser, OnePressOnAFileSelectsItAndShowsFilesThatCame) {
    writeFile(picks + "/b.zip", "PK");
    writeFile(picks + "/c.txt", "text");
    decoder::ChooserWindow& w = openFromLauncher();
    forms::testing::settle();
    // The point is fixed, so each press lands on whatever file is in that row at the time: b.zip
    // at first, and the new file once it has been sorted in above it.
    const auto pressFirstRow = [&] {
        forms::testing::mouseDown(w.File1, 300, 60);
        forms::testing::mouseUp(w.File1, 300, 60);
        forms::testing::settle();
    };
    pressFirstRow();
    EXPECT_EQ(w.File1.FileName(), "b.zip");
    // The name sorts before b.zip, so the new file moves the other rows down. The next press is
    // checked for the refreshed list alone, and the press after that for selecting the new first
    // row.
    writeFile(picks + "/a new.txt", "came later");
    pressFirstRow();
    ASSERT_EQ(w.File1.ListCount(), 3);
    EXPECT_EQ(w.File1.List(0), "a new.txt");
    pressFirstRow();
    EXPECT_EQ(w.File1.FileName(), "a new.txt");
    forms::testing::click(w.Command1);
    EXPECT_EQ(decoder::launcherWindow->Label3.Caption(), kPicks + "\\a new.txt");
}

TEST_F(Chooser, PicsFileClearsTempOfWhatThisRunExtractedThenGoesToTheViewer) {
    writeFile(picks + "/Photo.PICS", "pics");
    writeFile(home + "/temp/old.bmp", "x");
    writeFile(home + "/temp/sub/keep.bmp", "x");
    writeFile(scratch + "/outside.txt", "mine");
    // The link leads out of temp. Clearing temp must neither remove the link, which this run
    // didn't extract, nor reach through it to the file in scratch.
    fs::create_symlink(scratch + "/outside.txt", home + "/temp/link.txt");
    writeFile(home + "/temp/extracted.bmp", "x");
    // This set is what marks a file as the run's own. old.bmp lies in the same folder but isn't in
    // the set, so it must survive.
    program.zip.extractedFiles.insert(home + "/temp/extracted.bmp");
    decoder::ChooserWindow& w = openFromLauncher();
    choose(w, "Photo.PICS");
    // The files that stay behind in temp are named to the user, one to a line and in sorted order.
    // The viewer is still called after the message.
    dialogs.expectMessage("link.txt\n    old.bmp");
    forms::testing::click(w.Command1);
    EXPECT_FALSE(decoder::chooserWindow.isLoaded());
    EXPECT_EQ(calls.read, std::vector<std::string>{kPicks + "\\Photo.PICS"});
    EXPECT_FALSE(fs::exists(home + "/temp/extracted.bmp")) << "only what this run extracted goes";
    EXPECT_TRUE(fs::exists(home + "/temp/old.bmp"));
    EXPECT_TRUE(fs::is_symlink(home + "/temp/link.txt"));
    EXPECT_EQ(readFile(scratch + "/outside.txt"), "mine");
    EXPECT_TRUE(fs::exists(home + "/temp/sub/keep.bmp"));
    EXPECT_EQ(program.session.currentName, "Photo.PICS");

    // With temp gone altogether there is nothing to clear and no message is expected. The folder
    // must be made again before the viewer is called.
    fs::remove_all(home + "/temp");
    decoder::ChooserWindow& again = openFromLauncher();
    choose(again, "Photo.PICS");
    forms::testing::click(again.Command1);
    EXPECT_TRUE(fs::is_directory(home + "/temp"));
    // The recorder keeps its paths for the whole test, so two means one call from each of the two
    // openings.
    EXPECT_EQ(calls.read.size(), 2u);
}

TEST_F(Chooser, InADriveRootThePathHasOneBackslash) {
    writeFile(driveC + "/root.txt", "x");
    decoder::ChooserWindow& w = openFromLauncher();
    ASSERT_TRUE(w.Dir1.Path("C:\\"));
    // The root's path already ends in a backslash, so the prefix must be the path itself. Adding
    // another would make the label C:\\root.txt with two.
    EXPECT_EQ(w.folderPrefix, "C:\\");
    choose(w, "root.txt");
    forms::testing::click(w.Command1);
    EXPECT_EQ(decoder::launcherWindow->Label3.Caption(), "C:\\root.txt");
}

TEST_F(Chooser, TitleStripTabsAndCancel) {
    decoder::ChooserWindow& w = openFromLauncher();
    const struct {
        int x;
        // The presses run in order on one window, so each result also depends on the page left by
        // the one before. 2460 and 2475 are 164 x 15 and 165 x 15, neighbouring pixels on either
        // side of the merge tab's left edge. 5565 must bring the page back after 2460 hid it,
        // while 5580 must merely not hide it.
        bool mergeShown;
    } presses[] = {{2475, true}, {2460, false}, {5565, true}, {5580, true}, {100, false}}; // whole pixels
    for (const auto& p : presses) {
        forms::testing::mouseDown(w.Image1, p.x, 200);
        EXPECT_EQ(w.Picture3.Visible(), p.mergeShown) << p.x;
        EXPECT_TRUE(w.Picture2.Visible());
        if (p.x == 2475) shoot(w, "chooser-merge-page");
    }
    // Moves the launcher's choice away from the first option, so that finding Option1 set
    // afterwards shows that Cancel put it back.
    decoder::launcherWindow->opt[2].Value(true);
    forms::testing::click(w.Command2);
    EXPECT_FALSE(decoder::chooserWindow.isLoaded());
    EXPECT_TRUE(decoder::launcherWindow->Option1.Value());
    EXPECT_TRUE(decoder::launcherWindow->Visible());
}

// Escape does what the shown Cancel does, on the files page and on the merge page; on the files
// page it closes the chooser as its Cancel does.
TEST_F(Chooser, EscapePressesTheShownCancelOnEachPage) {
    decoder::ChooserWindow& w = openFromLauncher();
    // The helper returns the faults it found as text. Comparing with an empty list, instead of
    // testing for emptiness, prints those faults when the check fails.
    EXPECT_EQ(forms::testing::escapeCancelFaults(w), std::vector<std::string>{});
    forms::testing::mouseDown(w.Image1, 2475, 200); // the merge page
    ASSERT_TRUE(w.Picture3.Visible());
    EXPECT_EQ(forms::testing::escapeCancelFaults(w), std::vector<std::string>{});
    // Back to the files page first, since Escape follows the Cancel of the page that is showing;
    // 27 is the key code of Escape.
    forms::testing::mouseDown(w.Image1, 100, 200);
    ASSERT_FALSE(w.Picture3.Visible());
    forms::testing::pressKeyInWindow(w, 27);
    EXPECT_FALSE(decoder::chooserWindow.isLoaded());
    EXPECT_TRUE(decoder::launcherWindow->Visible());
}

// The chooser shows over the launcher, which takes nothing while it is up (Ctrl+O opens no second
// chooser, F4 ends nothing); the chooser keeps every key rule on its files page.
TEST_F(Chooser, TheLauncherUnderItTakesNothing) {
    decoder::ChooserWindow& w = openFromLauncher();
    decoder::LauncherWindow& s = *decoder::launcherWindow;
    EXPECT_EQ(forms::testing::underWindowFaults(s, "the chooser"), std::vector<std::string>{});
    // Both keys go to the launcher's window and not to the chooser. 115 is the key code of F4, and
    // endCalls staying at zero shows that it ended nothing.
    forms::testing::pressKeyInWindow(s, 'O', forms::vbCtrlMask);
    forms::testing::pressKeyInWindow(s, 115);
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(forms::testing::keyRuleFaults(w, dialogs), std::vector<std::string>{});
}

TEST_F(Chooser, AntivirusModeRecordsTheProgramAndScansTheCurrentFile) {
    const std::string record = scratch + "/record";
    fs::create_directories(driveC + "/tools");
    // The recorder takes the place of a scanner, so the test can read back the command line that
    // the program started it with.
    installRecorder(driveC + "/tools/scan.exe", record);
    writeFile(driveC + "/in dir/my file.zip", "PK");
    // Both the folder and the file name contain a space, so a path that was split at spaces on its
    // way to the scanner would show up in the record.
    program.session.currentDir = "C:\\in dir";
    program.session.currentName = "my file.zip";
    calls.antivirusChooser();
    decoder::ChooserWindow& w = *decoder::chooserWindow;
    EXPECT_EQ(w.Caption(), "Select the anti-virus program you wish to use");
    EXPECT_EQ(w.File1.Pattern(), "*.exe");
    ASSERT_TRUE(w.Dir1.Path("C:\\tools"));
    shoot(w, "chooser-antivirus");
    // Nothing is selected yet, so the message comes and the chooser stays open for the choice that
    // follows.
    dialogs.expectMessage(t::kNoProgramSelected);
    forms::testing::click(w.Command1);
    choose(w, "scan.exe");
    forms::testing::click(w.Command1);
    EXPECT_FALSE(decoder::chooserWindow.isLoaded());
    EXPECT_EQ(readFile(home + "/antivir.dat"), "C:\\tools\\scan.exe\r\n");
    // Waits for the scanner's line before reading it, as the record is written by the started
    // program and not by the click.
    const auto lines = awaitRecord(record, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(lines[0].rfind('|') + 1),
              fs::canonical(driveC).string() + "/in dir/my file.zip");
}

TEST_F(Chooser, EncoderModesWriteBesideAndSayDoneAfterwards) {
    fs::create_directories(driveC + "/dl");
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // Two bytes are hard for yEnc, which adds 42 to each: \x13 becomes 61, the equals sign, and
    // \xD6 becomes 256, which wraps to zero. Both have to be escaped.
    const std::string picture("\xFF\xD8\xFF\xE0 a picture \x00\x13\xD6\r\n=", 21);
    writeFile(driveC + "/dl/photo.jpg", picture);
    writeFile(driveC + "/dl/photo.UUE", "begin 644 x\r\n");
    // Set to the source file so that the modes can be told apart: yEnc leaves this label alone and
    // MIME empties it.
    decoder::launcherWindow->Label3.Caption("C:\\dl\\photo.jpg");

    decoder::showChooserForEncoding(decoder::ChooserMode::EncodeYenc, side);
    decoder::ChooserWindow& y = *decoder::chooserWindow;
    ASSERT_TRUE(y.Dir1.Path("C:\\dl"));
    // The folder box reaches down over the list of chosen names, which this mode has no use for.
    EXPECT_FALSE(y.List2.Visible());
    EXPECT_FALSE(y.Label1[0].Visible());
    shoot(y, "chooser-encode");
    dialogs.expectMessage(t::kNoFileSelected);
    forms::testing::click(y.Command1);
    choose(y, "photo.jpg");
    dialogs.expectMessage(t::kDone);
    forms::testing::click(y.Command1);
    EXPECT_FALSE(decoder::chooserWindow.isLoaded());
    // The header must carry the true byte count, 21, zero byte included, and the name of the
    // source, not of the output.
    EXPECT_NE(readFile(driveC + "/dl/photo.ync").find("=ybegin line=128 size=21 name=photo.jpg\r\n"),
              std::string::npos);
    EXPECT_EQ(decoder::launcherWindow->Label3.Caption(), "C:\\dl\\photo.jpg"); // left as it was

    decoder::showChooserForEncoding(decoder::ChooserMode::EncodeMime, side);
    decoder::ChooserWindow& m = *decoder::chooserWindow;
    ASSERT_TRUE(m.Dir1.Path("C:\\dl"));
    choose(m, "photo.jpg");
    dialogs.expectMessage(t::kDone);
    forms::testing::click(m.Command1);
    EXPECT_FALSE(decoder::chooserWindow.isLoaded());
    EXPECT_EQ(decoder::launcherWindow->Label3.Caption(), "");
    // Decodes the written text again, so the check covers the bytes that come back and not the
    // layout of the MIME text. One entry is expected, equal to the source down to its zero byte
    // and line break.
    const auto decoded = codec::decodeTextToMemory(readFile(driveC + "/dl/photo.MME"));
    ASSERT_EQ(decoded.size(), 1u);
    EXPECT_EQ(decoded[0].bytes, picture);

    decoder::showChooserForEncoding(decoder::ChooserMode::EncodeUue, side);
    decoder::ChooserWindow& u = *decoder::chooserWindow;
    ASSERT_TRUE(u.Dir1.Path("C:\\dl"));
    choose(u, "photo.UUE");
    // The output takes the source's name with the extension UUE, so here it would be the source
    // itself. The chooser refuses, stays open and leaves the file alone.
    dialogs.expectMessage("is already an encoded file this program wrote");
    forms::testing::click(u.Command1);
    EXPECT_TRUE(decoder::chooserWindow.isLoaded());
    EXPECT_EQ(readFile(driveC + "/dl/photo.UUE"), "begin 644 x\r\n");
}

// An output that would take the place of a file already there is written only after a Yes; a No
// keeps the chooser open and the file as it was.
TEST_F(Chooser, EncodersAskBeforeReplacingAFileThatIsThere) {
    fs::create_directories(driveC + "/dl");
    writeFile(driveC + "/dl/tricky.bin", "data");
    const struct {
        decoder::ChooserMode mode;
        const char* output;
    } cases[] = {{decoder::ChooserMode::EncodeYenc, "tricky.ync"},
                 {decoder::ChooserMode::EncodeUue, "tricky.UUE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        writeFile(driveC + "/dl/" + c.output, "the user's own");
        decoder::showChooserForEncoding(c.mode, side);
        decoder::ChooserWindow& w = *decoder::chooserWindow;
        ASSERT_TRUE(w.Dir1.Path("C:\\dl"));
        choose(w, "tricky.bin");
        // The queued answer is No, and no done message is expected after it, so one that came
        // would mean the encoder had gone on.
        dialogs.expectMessage(std::string("C:\\dl\\") + c.output + " already exists.", forms::vbNo);
        forms::testing::click(w.Command1);
        EXPECT_TRUE(decoder::chooserWindow.isLoaded());
        EXPECT_EQ(readFile(driveC + "/dl/" + c.output), "the user's own");
        // The same window is used again without choosing anew: the selection has outlived the No.
        // The two expectations are met in order, first the question and then the done message.
        dialogs.expectMessage(std::string("C:\\dl\\") + c.output + " already exists.", forms::vbYes)
            .expectMessage(t::kDone);
        forms::testing::click(w.Command1);
        EXPECT_FALSE(decoder::chooserWindow.isLoaded());
        EXPECT_NE(readFile(driveC + "/dl/" + c.output), "the user's own");
    }
}

// The archive window's side of the add mode, recorded.
class ArchiveWindowStandIn : public decoder::LauncherChooserSide, public decoder::ListingView {
public:
    decoder::ListingView* archiveList() override { return this; }
    std::string archiveLabel() override { return "c:\\arc\\new.zip"; }
    void ziconize() override { ++iconised; }
    void Clear() override { rows.clear(); }
    // Keeps the text after the last tab, which is the file's name. A row without a tab is kept
    // whole, because npos + 1 wraps round to 0.
    void AddItem(const std::string& row) override { rows.push_back(row.substr(row.rfind('\t') + 1)); }
    void totals(const std::string&, const std::string&) override {}
    std::vector<std::string> rows;
    int iconised = 0;
};

TEST_F(Chooser, AddModeAddsTheSelectedFilesAndRefillsTheArchiveWindow) {
    writeFile(driveC + "/pick/a.txt", "alpha");
    writeFile(driveC + "/pick/b.txt", "beta");
    writeFile(driveC + "/pick/c.txt", "gamma");
    fs::create_directories(driveC + "/arc");
    fs::create_directories(driveC + "/work");
    program.session.currentDir = "C:\\arc";
    program.session.currentName = "new.zip";
    program.session.workDir = "C:\\work";
    // The chooser calls this object on the click, long after showChooserForAdding has returned, so
    // it has to live until then.
    ArchiveWindowStandIn archiveWindow;
    decoder::showChooserForAdding(archiveWindow);
    decoder::ChooserWindow& w = *decoder::chooserWindow;
    EXPECT_EQ(w.Caption(), "Add files to zip");
    EXPECT_TRUE(w.List1.Visible());
    ASSERT_TRUE(w.Dir1.Path("C:\\pick"));
    // Rows 0 and 2 leave out b.txt in the middle, which shows that the files are taken by
    // selection and not as a range.
    w.File1.Selected(0, true);
    w.File1.Selected(2, true);
    forms::testing::click(w.Command1);
    EXPECT_FALSE(decoder::chooserWindow.isLoaded());
    EXPECT_EQ(archiveWindow.rows, (std::vector<std::string>{"a.txt", "c.txt"}));
    EXPECT_EQ(archiveWindow.iconised, 1);
    // The selected files are also found in the work folder, with their contents.
    EXPECT_EQ(readFile(driveC + "/work/c.txt"), "gamma");
    // The program's current folder ends up at the archive's folder, not at C:\pick where the files
    // were chosen.
    EXPECT_EQ(sys::CurDir(), "C:\\arc");
}

TEST_F(Chooser, FavouriteFoldersAreListedGoneToAndAdded) {
    fs::create_directories(driveC + "/Downloads");
    fs::create_directories(driveC + "/Old");
    fs::create_directories(driveC + "/dl");
    const std::string favorites = driveC + "/Program Files/Torvane 2009/favorites";
    // A link file holds the folder, a backslash, a caret and the name to show. b.hyp has no
    // backslash before its caret, so it isn't taken as a folder link, and the list has two rows
    // instead of three.
    writeFile(favorites + "/a.hyp", "C:\\Downloads\\^My downloads\r\n");
    writeFile(favorites + "/b.hyp", "C:\\Downloads^Not a folder link\r\n");
    writeFile(favorites + "/c.hyp", "C:\\Old\\^Old things\r\n");
    decoder::ChooserWindow& w = openFromLauncher();
    ASSERT_EQ(w.List5.ListCount(), 2);
    EXPECT_EQ(w.List5.List(0), "My downloads");
    // List5 and List6 run in step: the same row holds the name in one and its folder in the other,
    // without the closing backslash.
    EXPECT_EQ(w.List6.List(0), "C:\\Downloads");

    w.List5.ListIndex(0);
    EXPECT_EQ(w.Dir1.Path(), "C:\\Downloads");
    EXPECT_EQ(w.File1.Path(), "C:\\Downloads");

    // A favourite whose folder went away sets only the drive: the folder stays.
    ASSERT_TRUE(w.Dir1.Path("C:\\dl"));
    // The folder goes after the list was filled, so its row is still there to be clicked.
    fs::remove(driveC + "/Old");
    w.List5.ListIndex(1);
    EXPECT_EQ(w.Dir1.Path(), "C:\\dl");

    // The label works as a button: white while it is held down, black again on release, when the
    // link maker opens.
    forms::testing::mouseDown(w.Label3, 100, 100);
    EXPECT_EQ(w.Label3.ForeColor(), forms::vbWhite);
    forms::testing::mouseUp(w.Label3, 100, 100);
    EXPECT_EQ(w.Label3.ForeColor(), forms::vbBlack);
    ASSERT_TRUE(decoder::folderLinkWindow.isLoaded());
    decoder::FolderLinkWindow& maker = *decoder::folderLinkWindow;
    EXPECT_EQ(maker.Caption(), "Make a directory link");
    // It stands over the chooser, which takes no click or key until it has gone.
    EXPECT_EQ(forms::testing::underWindowFaults(w, "the link maker"), std::vector<std::string>{});
    ASSERT_TRUE(maker.Dir1.Path("C:\\dl"));
    dialogs.expectInput("Enter a Name to show for a shortcut to this directory", "Daily");
    forms::testing::click(maker.Command1);
    // One row went and one came, so the count alone wouldn't show a change; the name and folder
    // checked below do.
    ASSERT_EQ(w.List5.ListCount(), 2); // Old things went, Daily came
    EXPECT_EQ(w.List5.List(1), "Daily");
    EXPECT_EQ(w.List6.List(1), "C:\\dl");
}

TEST_F(Chooser, RecentPageGoesToAFolderAndClears) {
    fs::create_directories(driveC + "/dl");
    // The comma in the second folder shows that the file is read by whole lines and not split into
    // fields.
    writeFile(home + "/lastdirs.ini", "C:\\dl\r\nC:\\with, comma\r\n");
    decoder::ChooserWindow& w = openFromLauncher();
    w.image2_Click();
    EXPECT_FALSE(w.Picture2.Visible());
    ASSERT_EQ(w.List9.ListCount(), 2);
    EXPECT_EQ(w.List9.List(1), "C:\\with, comma");
    EXPECT_TRUE(w.Option3.Enabled());
    shoot(w, "chooser-recent");

    // Picking a folder does two things: it goes there and turns back to the files page.
    w.List9.ListIndex(0);
    EXPECT_EQ(w.Dir1.Path(), "C:\\dl");
    EXPECT_TRUE(w.Picture2.Visible());

    w.image2_Click();
    // The option is used as a push button: setting it clears the list, and it then falls back to
    // unset by itself, ready for another press.
    w.Option3.Value(true);
    EXPECT_FALSE(w.Option3.Value());
    EXPECT_EQ(w.List9.ListCount(), 0);
    EXPECT_FALSE(w.Option3.Enabled());
    EXPECT_FALSE(fs::exists(home + "/lastdirs.ini"));

    // On an empty page clearing does nothing and stays disabled.
    w.image2_Click();
    EXPECT_FALSE(w.Option3.Enabled());
    w.Option3.Value(true);
    EXPECT_FALSE(w.Option3.Enabled());
    // The file was gone a few lines above and is there again, so reopening the empty page and
    // pressing the disabled option don't end with it deleted.
    EXPECT_TRUE(fs::exists(home + "/lastdirs.ini"));
}

} // namespace
