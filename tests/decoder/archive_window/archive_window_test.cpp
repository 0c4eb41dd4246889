// The archive window as a user reaches it: the launcher started bare or with "/un" and an archive
// made in the test, its rows and icons, scrolling, its fixed size, its close by how it was
// reached, and an HTX book handed to the reader.
#include "tests/decoder/archive_window/archive_window_fixture.h"

#include "platform/forms/list_rows_room.h"
#include "platform/forms/testing/wheel.h"

namespace fs = std::filesystem;
using decoder::ArchiveWindow;
using namespace archive_window_test;

namespace {

// Opens archives around the limit of ten shown rows, one after another under the same launcher,
// and checks that the list, icons, scroll bar and labels agree.
TEST_F(ArchiveWindowTest, RowsIconsBarAndCountByTheArchivesSize) {
    struct Case {
        int entries;
        int rows;
        bool bar;
        int max;
    };
    // 10 entries are the most that fit without a bar and 11 the fewest that need one. The bar's
    // maximum is the entries less the ten rows shown: 25 gives 15.
    for (const Case c :
         {Case{3, 3, false, 0}, Case{10, 10, false, 0}, Case{11, 10, true, 1}, Case{25, 10, true, 15}}) {
        SCOPED_TRACE(c.entries);
        archive_test::writeArchive(driveC + "/in/n.zip", numbered(c.entries));
        decoder::LauncherWindow& launcher = openFromLauncher("n.zip");
        ArchiveWindow& w = window();
        EXPECT_TRUE(w.Visible());
        // The launcher hides while the archive window is open and is used again in the next round.
        EXPECT_FALSE(launcher.Visible());
        // List1 holds every entry, List7 only the rows on show.
        EXPECT_EQ(w.List1.ListCount(), c.entries);
        ASSERT_EQ(w.List7.ListCount(), c.rows);
        EXPECT_EQ(shownName(w, 0), "file00.png");
        EXPECT_EQ(iconsShown(w), c.rows);
        // The icons are numbered from 1, so those after the last row must be empty; with 3 entries
        // these are 4 to 10.
        for (int k = c.rows + 1; k <= 10; ++k) EXPECT_TRUE(w.Image10[k].Picture().empty()) << k;
        EXPECT_EQ(w.VScroll2.Visible(), c.bar);
        if (c.bar) {
            EXPECT_EQ(w.VScroll2.Max(), c.max);
        }
        EXPECT_EQ(w.Label23.Caption(), std::to_string(c.entries));
        // The path is shown in lower case, whatever case it was opened with.
        EXPECT_EQ(w.Label21.Caption(), "c:\\in\\n.zip");
        EXPECT_EQ(w.Label4.Caption(), "n.zip");
        EXPECT_TRUE(fs::exists(sys::toHostPath(kHome) + "/temp/file00.png"))
            << "extracted into the work folder";
        if (c.bar) {
            w.VScroll2.Value(1); // one step down: rows 1 to 10
            EXPECT_EQ(program.session.listScrollOffset, 1);
            EXPECT_EQ(shownName(w, 0), "file01.txt");
            EXPECT_EQ(shownName(w, 9), "file10.png");
            // After a scroll all ten icons are filled again for the new rows.
            EXPECT_EQ(iconsShown(w), 10);
        }
        forms::testing::pressCloseBox(w);
        EXPECT_FALSE(decoder::archiveWindow.isLoaded());
    }
}

// Names wider than the list give it a sideways scroll bar: ten rows still show whole above it,
// the last entry among them once scrolled to the end, and the totals stay under the list.
TEST_F(ArchiveWindowTest, TenRowsShowWholeAboveTheSidewaysBarOfLongNames) {
    struct Case {
        std::string stem;
        bool sideways;
    };
    for (const Case& c :
         {Case{"f", false}, Case{"a_rather_long_name_much_wider_than_the_list_of_rows_", true}}) {
        SCOPED_TRACE(c.stem);
        std::vector<archive_test::Entry> entries;
        // Fourteen entries, numbered 10 to 23, so the list has to scroll and every number has two
        // digits.
        for (int i = 10; i < 24; ++i) entries.push_back({c.stem + std::to_string(i) + ".txt", "x"});
        archive_test::writeArchive(driveC + "/in/long.zip", entries);
        openFromLauncher("long.zip");
        ArchiveWindow& w = window();
        forms::testing::settle();
        // The short names must not bring up the bar, or the long ones would prove nothing.
        EXPECT_EQ(forms::sidewaysBarHeight(w.List7) > 0, c.sideways);
        EXPECT_GE(forms::rowsShownWhole(w.List7), 10);
        w.VScroll2.Value(w.VScroll2.Max());
        forms::testing::settle();
        // With 14 entries the last position is 4, so the tenth row shows entry 4 + 9 = 13, counted
        // from 0, which is number 23.
        EXPECT_EQ(shownName(w, 9), c.stem + "23.txt");
        EXPECT_GE(forms::rowsShownWhole(w.List7), 10) << "the last entry is hidden";
        // The list may need more height for its bar; the labels below have to move with it and
        // stay level with each other.
        EXPECT_GE(w.Label1[0].Top(), w.List7.Top() + w.List7.Height()) << "the totals lie under the list";
        EXPECT_EQ(w.Label18.Top(), w.Label1[0].Top());
        forms::testing::pressCloseBox(w);
    }
}

TEST_F(ArchiveWindowTest, APressOnAShownRowSelectsItsEntryInTheFullList) {
    archive_test::writeArchive(driveC + "/in/n.zip", numbered(25));
    openFromLauncher("n.zip");
    ArchiveWindow& w = window();
    // Scrolled first, so that a shown row and its entry have different numbers.
    w.VScroll2.Value(5);
    // The press lands on the third shown row (rows stand 195 twips apart, as the icons do).
    forms::testing::mouseDown(w.List7, 100, 2 * 195 + 100);
    forms::testing::settle();
    // The press at 490 twips falls in shown row 2 (490 / 195 is 2.5), and with the list scrolled
    // by 5 that is entry 7.
    EXPECT_EQ(w.List1.ListIndex(), 7);
    EXPECT_EQ(shownName(w, 2), "file07.txt");
}

// The wheel over the shown rows scrolls the list, three entries a notch, as far as its scroll
// bar goes; with every entry shown it does nothing.
TEST_F(ArchiveWindowTest, TheWheelOverTheRowsScrollsTheList) {
    archive_test::writeArchive(driveC + "/in/n.zip", numbered(25));
    openFromLauncher("n.zip");
    ArchiveWindow& w = window();
    // The turns add up from one to the next: 3, then 9, then 24 held at the maximum 15, back to
    // 12, then far below zero held at 0, where one more notch changes nothing.
    const struct { int notches, value; } turns[] = {{-1, 3}, {-2, 9}, {-5, 15}, {1, 12}, {9, 0}, {1, 0}};
    for (const auto& t : turns) {
        forms::testing::wheel(w.List7, t.notches);
        EXPECT_EQ(w.VScroll2.Value(), t.value) << t.notches;
        // Builds the name numbered() gave that entry: two digits, .txt for odd numbers and .png
        // for even ones.
        EXPECT_EQ(shownName(w, 0), "file" + std::string(t.value < 10 ? "0" : "") + std::to_string(t.value) +
                                       (t.value % 2 ? ".txt" : ".png"));
    }
    forms::testing::pressCloseBox(w);
    archive_test::writeArchive(driveC + "/in/few.zip", numbered(4));
    openFromLauncher("few.zip");
    forms::testing::wheel(window().List7, -1);
    // Four entries all fit, so the first row stays where it is.
    EXPECT_EQ(shownName(window(), 0), "file00.png");
}

// The scroll position is kept in the session, which outlives the window, so a second archive could
// inherit it.
TEST_F(ArchiveWindowTest, ASecondArchiveStartsAtItsFirstRow) {
    archive_test::writeArchive(driveC + "/in/first.zip", numbered(25));
    archive_test::writeArchive(driveC + "/in/Report.Zip", numbered(12));
    openFromLauncher("first.zip");
    // The first archive is left at its far end. 15 is beyond the second one's maximum of 12 - 10 =
    // 2, so a position carried over would show.
    window().VScroll2.Value(15);
    forms::testing::pressCloseBox(window());
    EXPECT_TRUE(decoder::launcherWindow->Visible());
    openFromLauncher("Report.Zip");
    ArchiveWindow& w = window();
    EXPECT_EQ(program.session.listScrollOffset, 0);
    EXPECT_EQ(w.VScroll2.Value(), 0);
    EXPECT_EQ(w.VScroll2.Max(), 2);
    EXPECT_EQ(shownName(w, 0), "file00.png");
    EXPECT_EQ(w.Label21.Caption(), "c:\\in\\report.zip");
}

TEST_F(ArchiveWindowTest, EmptyAndUnreadableArchivesSaySoOnceAndOpenNoWindow) {
    // The smallest valid ZIP file: the 4-byte signature of the end record and 18 zero bytes, 22 in
    // all. The zeros come from a counted string because a plain literal would stop at the first
    // one.
    writeFile(driveC + "/in/empty.zip", "PK\x05\x06" + std::string(18, '\0'));
    writeFile(driveC + "/in/broken.zip", "this is no archive");
    for (const auto& [name, told] : {std::pair<const char*, const char*>{"empty.zip", "is an empty ZIP file"},
                                     {"broken.zip", "is not a ZIP file"}}) {
        SCOPED_TRACE(name);
        // One message is expected for each file, so a second one or none fails the test.
        dialogs.expectMessage(told);
        decoder::LauncherWindow& launcher = openFromLauncher(name);
        EXPECT_FALSE(decoder::archiveWindow.isLoaded());
        EXPECT_TRUE(launcher.Visible());
        EXPECT_TRUE(dialogs.allAnswered());
    }
}

TEST_F(ArchiveWindowTest, ANameThatIsNoArchiveLeavesTheLauncherAsItWas) {
    writeFile(driveC + "/in/notes.txt", "plain text");
    // The path comes from the command line, yet the launcher stays up with the file as its choice,
    // and the program does not end.
    decoder::LauncherWindow& launcher = start("/un C:\\in\\notes.txt");
    EXPECT_FALSE(decoder::archiveWindow.isLoaded()) << "discarded, so a later opening loads afresh";
    EXPECT_TRUE(launcher.Visible());
    EXPECT_EQ(launcher.apt[1].Caption(), "Decode/open notes.txt");
    EXPECT_EQ(endCalls, 0);
}

TEST_F(ArchiveWindowTest, ClosingGoesBackToTheLauncherAfterABareStart) {
    archive_test::writeArchive(driveC + "/in/n.zip", numbered(3));
    decoder::LauncherWindow& launcher = openFromLauncher("n.zip");
    // Made visible by hand, so the check after closing shows that going back hides it.
    launcher.Label1.Visible(true);
    forms::testing::pressCloseBox(window());
    EXPECT_FALSE(decoder::archiveWindow.isLoaded());
    EXPECT_TRUE(launcher.Visible());
    // openFromLauncher had set these captions to the archive's name; closing must bring back the
    // ones for no chosen file.
    EXPECT_EQ(launcher.apt[1].Caption(), "Select/Open/View a file");
    EXPECT_EQ(launcher.apt[2].Caption(), "Create compressed or encoded file");
    EXPECT_FALSE(launcher.apt[3].Visible());
    EXPECT_EQ(launcher.Label3.Caption(), "");
    EXPECT_FALSE(launcher.Label1.Visible());
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(fs::exists(sys::toHostPath(kHome) + "/temp/file00.png")) << "extracted files stay";
}

TEST_F(ArchiveWindowTest, AnEncryptedArchiveFromTheCommandLineOpensWithItsPasswordAndEndsOnClose) {
    // The third value of an entry is its password.
    archive_test::writeArchive(driveC + "/in/secret.zip", {{"plans.txt", "the plans", "pw"}});
    dialogs.expectInput("password encoded", std::string("pw"));
    decoder::LauncherWindow& launcher = start("/un C:\\in\\secret.zip");
    ArchiveWindow& w = window();
    EXPECT_TRUE(w.Visible());
    EXPECT_FALSE(launcher.Visible());
    // A command-line start extracts into the archive's own folder, not into the work folder under
    // home.
    EXPECT_EQ(readFile(driveC + "/in/plans.txt"), "the plans") << "extracted beside the archive";
    // The password stays in the session while the window is open, and closing clears it.
    EXPECT_EQ(program.session.zipPassword, "pw");
    forms::testing::pressCloseBox(w);
    // The program was started for this archive alone, so closing its window ends it instead of
    // showing the launcher.
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(program.session.zipPassword, "") << "forgotten with the window";
}

TEST_F(ArchiveWindowTest, EscapingNamesAndLinksLandNowhereAndShowNoIcon) {
    // Two entries that must not reach the disk, a name that climbs out of the folder and a link
    // pointing outside, followed by an ordinary one that must still be extracted.
    archive_test::writeArchive(
        driveC + "/in/crafted.zip",
        {{"../escaped.txt", "out"}, {"link", "../../outside", "", false, 0120777}, {"good.txt", "in"}});
    dialogs.expectMessage("names that would lead outside the folder");
    openFromLauncher("crafted.zip");
    ArchiveWindow& w = window();
    ASSERT_EQ(w.List7.ListCount(), 3) << "their rows stay";
    // Icons count from 1 and rows from 0, so these belong to the first two rows, which have no
    // file on disk to take an icon from.
    EXPECT_TRUE(w.Image10[1].Picture().empty());
    EXPECT_TRUE(w.Image10[2].Picture().empty());
    EXPECT_FALSE(w.Image10[3].Picture().empty());
    EXPECT_EQ(readFile(sys::toHostPath(kHome) + "/temp/good.txt"), "in");
    // "../escaped.txt" taken from the temp folder would have landed here, one level up.
    EXPECT_FALSE(fs::exists(sys::toHostPath(kHome) + "/escaped.txt"));
    EXPECT_FALSE(fs::exists(sys::toHostPath(kHome) + "/temp/link"));
}

TEST_F(ArchiveWindowTest, AnHtxBookGoesToTheReaderAndTheWindowCloses) {
    // The pages are stored out of order, so the order checked below cannot come from the archive.
    archive_test::writeArchive(driveC + "/in/Holiday.HTX", {{"0002.htm", "<p>two</p>"},
                                                            {"0001.htm", "<p>one</p>"},
                                                            {"pic.jpg", "jpeg"},
                                                            {"index.r29", "2000\r\n3000\r\n0\r\n0\r\n"}});
    archive_window_test::RecordingReader reader;
    // With a reader set, the program's calls hand out this recording one instead of their own.
    calls.reader = &reader;
    decoder::LauncherWindow& launcher = openFromLauncher("Holiday.HTX");
    EXPECT_FALSE(decoder::archiveWindow.isLoaded());
    // The launcher stays hidden too, since the reader takes over.
    EXPECT_FALSE(launcher.Visible());
    EXPECT_EQ(program.session.archiveWindowMode, 3);
    const std::string temp = kHome + "\\temp\\";
    // The reader gets every extracted file sorted by name, and a second list with only the .htm
    // pages, which sets the page count and the first page opened.
    EXPECT_EQ(reader.fileList, (std::vector<std::string>{temp + "0001.htm", temp + "0002.htm",
                                                         temp + "index.r29", temp + "pic.jpg"}));
    EXPECT_EQ(reader.pageList, (std::vector<std::string>{temp + "0001.htm", temp + "0002.htm"}));
    EXPECT_EQ(reader.label, "Page 1 of 2");
    EXPECT_EQ(reader.navigated, std::vector<std::string>{temp + "0001.htm"});
    // The book's own place, grown to show the page buttons.
    EXPECT_EQ(reader.place, (archive_window_test::ReaderGeometry{decoder::kMinReaderWidth, 3000, 0, 0}));
    EXPECT_EQ(reader.shown, 1);
    EXPECT_EQ(endCalls, 0);
}

TEST_F(ArchiveWindowTest, KeepsItsSizeAndShowsTheWholePanelMaximised) {
    archive_test::writeArchive(driveC + "/in/n.zip", numbered(25));
    openFromLauncher("n.zip");
    ArchiveWindow& w = window();
    forms::testing::settle();
    EXPECT_EQ(w.Width(), decoder::kArchiveWindowWidth);
    EXPECT_EQ(w.Height(), decoder::kArchiveWindowHeight);
    look(w, "archive-window-25.png");
    // Asks for another size, which the window must undo by itself.
    w.Move(w.Left(), w.Top(), 9000, 7000);
    forms::testing::settle();
    EXPECT_EQ(w.Width(), decoder::kArchiveWindowWidth);
    EXPECT_EQ(w.Height(), decoder::kArchiveWindowHeight);
    w.WindowState(forms::vbMaximized);
    forms::testing::settle();
    // Maximised, the window must reach at least to the panel's lower and right edges, so nothing
    // on it is cut off.
    EXPECT_GE(w.Height(), w.Picture1.Top() + w.Picture1.Height());
    EXPECT_GE(w.Width(), w.Picture1.Left() + w.Picture1.Width());
    look(w, "archive-window-maximised.png");
    // Leaving the maximised state must give back the fixed size, not the size asked for by the
    // move above.
    w.WindowState(forms::vbNormal);
    forms::testing::settle();
    EXPECT_EQ(w.Width(), decoder::kArchiveWindowWidth);
    EXPECT_EQ(w.Height(), decoder::kArchiveWindowHeight);
}

} // namespace
