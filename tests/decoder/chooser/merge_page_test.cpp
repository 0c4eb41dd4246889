// The chooser's merge page on the real launcher: the chosen-files list and its boxes, Cancel,
// both mergers with the lists window's progress face and the hand-over of merged.txt; the page
// and the face grabbed as pictures when QUELLION_SCREENSHOT_DIR names a folder.
#include "decoder/books/favourite_lists_window.h"
#include "decoder/chooser/chooser_window.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program_calls.h"
#include "tests/decoder/program_fixture.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/system/drives.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const char* kNotEnough = "There are not enough files on the list to merge.";

// A 3-part yEnc posting of "ABCDEFGHI" (three bytes a part), with its CRC-32s.
std::string yencPart(int number, bool damaged = false) {
    // yEnc adds 42 to each byte: A is 65 and becomes 107, which is k. None of the nine letters
    // turns into a byte that needs an escape, so each part stays three characters long.
    static const char* data[] = {"klm", "nop", "qrs"}; // "ABC", "DEF", "GHI" encoded
    static const char* crcs[] = {"a3830348", "9a63a3eb", "bd347e6e"};
    // The number must be 1, 2 or 3, as it indexes the tables above. Positions count from 1 and
    // include both ends: part 2 begins at 2 x 3 - 2 = 4 and ends at 6, and part 3 covers 7 to 9.
    std::string text =
        "Subject: x (" + std::to_string(number) + "/3)\r\n\r\n=ybegin part=" + std::to_string(number) +
        " total=3 line=128 size=9 name=abc.bin\r\n=ypart begin=" + std::to_string(number * 3 - 2) +
        " end=" + std::to_string(number * 3) + "\r\n";
    std::string line = data[number - 1];
    // Part 2 turns from nop into nxp. The length and the stated checksum stay as they were, so the
    // checksum is the one thing that no longer fits.
    if (damaged) line[1] = 'x';
    text += line + "\r\n=yend size=3 part=" + std::to_string(number) + " pcrc32=" + crcs[number - 1];
    // The checksum of the whole file stands in the last part alone, after that part's own.
    return text + (number == 3 ? " crc32=c96b9640\r\n" : "\r\n");
}

class MergePage : public decoder_test::ProgramTest<decoder::ProgramCalls> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        fs::create_directories(driveC + "/Program Files/Torvane 2009/favorites");
        fs::create_directories(driveC + "/news/sub");
        decoder::launcherWindow->Show();
    }
    // The chooser as the launcher's first option opens it, its merge page shown on `folder`.
    decoder::ChooserWindow& page(const std::string& folder = "C:\\news") {
        calls.chooserForOpening();
        forms::testing::settle();
        decoder::ChooserWindow& w = *decoder::chooserWindow;
        forms::testing::mouseDown(w.Image1, 3000, 200);
        // Only the files page's folder box is set; the merge page's boxes have to follow it, which
        // the first test checks.
        EXPECT_TRUE(w.Dir1.Path(folder));
        return w;
    }
    // Adds the names one by one in the order given, so that order becomes the order of the chosen
    // list. The first loop also unselects every other row, so one press of the add button can't
    // take along a file left over from the previous name.
    static void choose(decoder::ChooserWindow& w, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            for (int i = 0; i < w.File2.ListCount(); ++i) w.File2.Selected(i, w.File2.List(i) == name);
            for (int i = 0; i < w.File2.ListCount(); ++i)
                if (w.File2.List(i) == name) w.File2.ListIndex(i);
            forms::testing::click(w.Command7);
        }
    }
    static std::vector<std::string> chosen(decoder::ChooserWindow& w) {
        std::vector<std::string> names;
        for (int i = 0; i < w.List7.ListCount(); ++i) names.push_back(w.List7.List(i));
        return names;
    }
    static void shoot(forms::Form& f, const char* name) {
        forms::testing::settle();
        if (const char* folder = std::getenv("QUELLION_SCREENSHOT_DIR"))
            forms::testing::grabPng(f, std::string(folder) + "/" + name + ".png");
    }
    // The state after either merger: both windows gone, the session pointing at merged.txt, and
    // the launcher offering it like a file opened by hand. The label is passed separately because
    // at a drive root the folder already ends in a backslash, so joining the two with another
    // would be wrong.
    void expectHandedOver(const std::string& dir, const std::string& label) {
        EXPECT_FALSE(decoder::chooserWindow.isLoaded());
        EXPECT_FALSE(decoder::favouriteListsWindow.isLoaded());
        EXPECT_EQ(program.session.currentDir, dir);
        EXPECT_EQ(program.session.workDir, dir);
        EXPECT_EQ(program.session.currentName, "merged.txt");
        decoder::LauncherWindow& s = *decoder::launcherWindow;
        EXPECT_EQ(s.Label3.Caption(), label);
        EXPECT_EQ(s.apt[1].Caption(), "Decode/open merged.txt");
        EXPECT_EQ(s.apt[2].Caption(), "Virus Scan merged.txt");
        EXPECT_EQ(s.apt[3].Caption(), "View contents of the file");
        EXPECT_TRUE(s.opt[3].Visible());
        EXPECT_EQ(endCalls, 0);
    }
};

TEST_F(MergePage, TheChosenListFollowsAddClearAndTheFolder) {
    writeFile(driveC + "/news/a.uue", "a");
    writeFile(driveC + "/news/b.uue", "b");
    decoder::ChooserWindow& w = page();
    EXPECT_EQ(w.File2.Path(), "C:\\news");
    dialogs.expectMessage("You must first select a file from the files list on the left.");
    forms::testing::click(w.Command7);
    // b.uue is added twice and must be listed twice, in the order of the presses: the list neither
    // sorts nor drops repeats.
    choose(w, {"b.uue", "a.uue", "b.uue"});
    EXPECT_EQ(chosen(w), (std::vector<std::string>{"b.uue", "a.uue", "b.uue"}));
    shoot(w, "merge-page");
    forms::testing::click(w.Command8);
    EXPECT_TRUE(chosen(w).empty());
    // Clearing empties the list and leaves the files on disk alone.
    EXPECT_TRUE(fs::exists(driveC + "/news/a.uue"));
    // A folder change, on the page or on the file page, empties the list.
    choose(w, {"a.uue"});
    ASSERT_TRUE(w.Dir2.Path("C:\\news\\sub"));
    EXPECT_TRUE(chosen(w).empty());
    EXPECT_EQ(w.File2.Path(), "C:\\news\\sub");
    // Goes back so that the list can be filled again; the next change then comes from the files
    // page's box.
    ASSERT_TRUE(w.Dir2.Path("C:\\news"));
    choose(w, {"a.uue"});
    ASSERT_TRUE(w.Dir1.Path("C:\\news\\sub"));
    EXPECT_TRUE(chosen(w).empty());
    EXPECT_EQ(w.Dir2.Path(), "C:\\news\\sub");
    // One press brings three messages in a row, and they must come in this order.
    dialogs.expectMessage("The way to add files")
        .expectMessage("The second button")
        .expectMessage("The third button");
    forms::testing::click(w.Command12);
}

TEST_F(MergePage, ADriveChangeMovesBothBoxesToItsRoot) {
    const std::string d = scratch + "/drive-d";
    fs::create_directories(d + "/inbox");
    ::setenv("TORVANE_DRIVES", ("D=" + d).c_str(), 1);
    // The drives are read again after the variable is set, and before the chooser opens, so that
    // D: is known to its boxes.
    sys::reloadDrives();
    decoder::ChooserWindow& w = page();
    // Changing the drive on the merge page must reach the folder boxes of both pages, the file
    // list and the other drive box.
    ASSERT_TRUE(w.Drive2.Drive("d:"));
    EXPECT_EQ(w.Dir1.Path(), "D:\\");
    EXPECT_EQ(w.Dir2.Path(), "D:\\");
    EXPECT_EQ(w.File2.Path(), "D:\\");
    EXPECT_EQ(w.Drive1.Drive().substr(0, 2), "d:");
    ::unsetenv("TORVANE_DRIVES");
    // The environment and the drive table belong to the whole process, so D: would otherwise carry
    // over into the tests that follow.
    sys::reloadDrives();
}

TEST_F(MergePage, CancelGoesBackToTheLauncherWithNothingChosen) {
    decoder::ChooserWindow& w = page();
    // Another option is set first, so that Option1 being set afterwards is the work of Cancel.
    decoder::launcherWindow->opt[2].Value(true);
    forms::testing::click(w.Command13);
    EXPECT_FALSE(decoder::chooserWindow.isLoaded());
    EXPECT_TRUE(decoder::launcherWindow->Option1.Value());
    EXPECT_FALSE(decoder::launcherWindow->opt[2].Value());
    EXPECT_TRUE(decoder::launcherWindow->Visible());
}

TEST_F(MergePage, AShuffledYencPostingIsMergedAndHandedToTheLauncher) {
    for (int n : {3, 1, 2}) writeFile(driveC + "/news/p" + std::to_string(n), yencPart(n));
    // An older merged.txt is replaced without a question: no message about it is expected below.
    writeFile(driveC + "/news/merged.txt", "older");
    decoder::ChooserWindow& w = page();
    dialogs.expectMessage(kNotEnough);
    choose(w, {"p3"});
    forms::testing::click(w.Command10);
    // p3 is still on the list from the refused attempt, so the list now reads p3, p1, p2, an order
    // in which the parts can't simply be joined.
    choose(w, {"p1", "p2"});
    forms::testing::click(w.Command10);
    const std::string first = yencPart(1), last = yencPart(3);
    // The result follows the part numbers and not the list. It keeps part 1 up to its =yend line,
    // the bare data line of part 2, and part 3 from its data on, so the headers come from the
    // first part and the closing line from the last.
    EXPECT_EQ(readFile(driveC + "/news/merged.txt"),
              first.substr(0, first.find("=yend")) + "nop\r\n" + last.substr(last.find("qrs")));
    expectHandedOver("C:\\news", "C:\\news\\merged.txt");
    EXPECT_TRUE(decoder::launcherWindow->Visible());
}

TEST_F(MergePage, DamageGapsAndRefusalsAreToldOnThePage) {
    writeFile(driveC + "/news/p1", yencPart(1));
    writeFile(driveC + "/news/p2", yencPart(2, true));
    writeFile(driveC + "/news/p3", yencPart(3));
    writeFile(driveC + "/news/notes.txt", "plain\r\n");
    writeFile(driveC + "/news/merged.txt", "older");
    decoder::ChooserWindow& w = page();
    // Not a yEnc part: back to the page, nothing written, the program goes on.
    choose(w, {"p1", "notes.txt"});
    dialogs.expectMessage("notes.txt is not a multipart yEnc encoded file.");
    forms::testing::click(w.Command10);
    EXPECT_TRUE(decoder::chooserWindow.isLoaded());
    EXPECT_EQ(readFile(driveC + "/news/merged.txt"), "older");
    // Part 2 left out: the question; No keeps the page as it was.
    forms::testing::click(w.Command8);
    choose(w, {"p3", "p1"});
    // Part 3 is there but comes after the gap, so it would be left out too, and the question names
    // both. No is answered.
    dialogs.expectMessage("Missing: part 2\nLeft out: p3 (part 3)", forms::vbNo);
    forms::testing::click(w.Command10);
    EXPECT_TRUE(decoder::chooserWindow.isLoaded());
    // The list must survive the No in its own order, so that the user can add the missing part and
    // try again.
    EXPECT_EQ(chosen(w), (std::vector<std::string>{"p3", "p1"}));
    EXPECT_EQ(readFile(driveC + "/news/merged.txt"), "older");
    // A damaged part is named and the file is still handed over.
    forms::testing::click(w.Command8);
    choose(w, {"p2", "p3", "p1"});
    // Damage is reported but doesn't stop the merge, unlike a file that isn't a part at all. No
    // answer other than the default is queued.
    dialogs.expectMessage("p2: its data does not match");
    forms::testing::click(w.Command10);
    expectHandedOver("C:\\news", "C:\\news\\merged.txt");
}

TEST_F(MergePage, TheLineMergeKeepsTheUsersOrderAtADriveRoot) {
    // Three traits to be seen in the result: spaces at a line's end, no line break after the last
    // line, and, in the other part, a lone carriage return.
    writeFile(driveC + "/part2.uue", "M2222  \nM\r\nend");
    writeFile(driveC + "/part1.uue", "begin 644 x\rM1111\r\n");
    decoder::ChooserWindow& w = page("C:\\");
    choose(w, {"part2.uue", "part1.uue"});
    forms::testing::click(w.Command9);
    // part2 comes first because it was chosen first. The spaces stay, the lone carriage return
    // becomes a full line break, and one is added after end; without it, the next part would run
    // on in the same line.
    EXPECT_EQ(readFile(driveC + "/merged.txt"), "M2222  \nM\r\nend\r\nbegin 644 x\r\nM1111\r\n");
    expectHandedOver("C:\\", "C:\\merged.txt");
    // Empty parts make no merged.txt worth handing over, and the one already there stays.
    writeFile(driveC + "/e1", "");
    writeFile(driveC + "/e2", "");
    decoder::ChooserWindow& again = page("C:\\");
    choose(again, {"e1", "e2"});
    // The refusal keeps the page open, and the merged.txt of the first merge must still be whole,
    // so the empty result mustn't have overwritten it.
    dialogs.expectMessage("This file has no contents");
    forms::testing::click(again.Command9);
    EXPECT_TRUE(decoder::chooserWindow.isLoaded());
    EXPECT_EQ(decoder::launcherWindow->Label3.Caption(), "");
    EXPECT_EQ(readFile(driveC + "/merged.txt"), "M2222  \nM\r\nend\r\nbegin 644 x\r\nM1111\r\n");
    EXPECT_EQ(endCalls, 0);
}

TEST_F(MergePage, TheProgressFaceShowsEachFraction) {
    decoder::FavouriteListsWindow& face = *decoder::favouriteListsWindow;
    face.showProgress(2);
    EXPECT_TRUE(face.Frame1.Visible());
    EXPECT_TRUE(face.Picture1.Visible());
    EXPECT_EQ(face.Caption(), "Saving a picture");
    const struct {
        double f;
        int left;
        const char* text;
    } cases[] = {{0, 0, "0%"}, {0.5, 1875, "50%"}, {0.999, 3746, "99%"}, {1, 3750, "100%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        face.wholeJob(c.f);
        face.currentPart(c.f);
        EXPECT_EQ(face.Picture6.Left(), c.left);
        EXPECT_EQ(face.Picture2.Left(), c.left);
        EXPECT_EQ(face.Label2.Caption(), c.text);
        EXPECT_EQ(face.Label5.Caption(), c.text);
    }
    // Two different fractions, so that the picture shows the bars moving separately.
    face.wholeJob(0.6);
    face.currentPart(0.3);
    shoot(face, "progress-face-two-bars");
    face.closeProgress();
    EXPECT_FALSE(decoder::favouriteListsWindow.isLoaded());
    // Closing unloaded the window, so this is a fresh one, and its single bar isn't a leftover of
    // the two-bar face.
    decoder::FavouriteListsWindow& one = *decoder::favouriteListsWindow;
    one.showProgress(1);
    EXPECT_FALSE(one.Picture1.Visible());
    one.wholeJob(0.5);
    shoot(one, "progress-face-one-bar");
}

} // namespace
