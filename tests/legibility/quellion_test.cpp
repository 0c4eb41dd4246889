// The decoder program's windows in their faces: the launcher, each step of the create wizard
// with the chooser picking, encoding and merging, the contents window, the archive window, and
// the picture-book wizard as a book maker and as the PICS maker.
#include "tests/legibility/legibility_check.h"

#include "decoder/archive_window/archive_window.h"
#include "decoder/archives/archive_contents_window.h"
#include "decoder/books/picture_book_wizard.h"
#include "decoder/chooser/chooser_window.h"
#include "decoder/launcher/about_box.h"
#include "decoder/launcher/decode_trouble_window.h"
#include "decoder/launcher/folder_link_window.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/other_programs_window.h"
#include "decoder/reader/book_reader_window.h"
#include "tests/decoder/archives/archive_fixture.h"
#include "tests/decoder/books/books_fixture.h"
#include "tests/decoder/program_fixture.h"

#include "platform/forms/testing/input.h"

#include <filesystem>

namespace fs = std::filesystem;
using forms::testing::click;
using forms::testing::typeText;

namespace {

// Drives the decoder's windows by clicks, handler calls and session values, and passes each face
// to checkWindow under its own name. The fixture lays out a small C: drive under driveC, where
// "/in" is what the program sees as C:\in, and sets the session's folders. Most tests begin at the
// launcher and reach other windows through it. The wizard tests share a derived fixture that adds
// pictures and the opening steps. Each click depends on the page the one before it left open.
class QuellionWindows : public decoder_test::ProgramTest<decoder::ProgramCalls> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this test the
        // lines below would run on a half-made fixture.
        if (HasFatalFailure()) return;
        program.session.programDir = "C:\\Program Files\\Torvane 2009\\system";
        program.session.suiteRoot = "C:\\Program Files\\Torvane 2009";
        fs::create_directories(driveC + "/in");
        writeFile(driveC + "/in/a.txt", "first file\r\n");
        // A long name with blanks and commas tries the width of the lists. With a.txt it makes two
        // files in the folder, a number the merge test counts on.
        writeFile(driveC + "/in/Long name of the third file, with commas.dat", "third");
    }
    void TearDown() override {
        // The wizard is unloaded while the base fixture is still whole. The test for being loaded
        // comes first because most tests never open it.
        if (decoder::bookWizard.isLoaded()) forms::Unload(*decoder::bookWizard);
        ProgramTest::TearDown();
    }
};

// The create wizard from its options to the contents window of the archive it made.
TEST_F(QuellionWindows, LauncherAndEachStepOfTheCreateWizard) {
    decoder::LauncherWindow& w = *decoder::launcherWindow;
    w.Show();
    legibility::checkWindow(w, "quellion/launcher");
    w.opt_Click(2);
    legibility::checkWindow(w, "quellion/create wizard options");
    click(w.Opti[2]);
    legibility::checkWindow(w, "quellion/create wizard pictures only");
    click(w.Option4); // Cancel, then the wizard again for a ZIP file
    w.opt_Click(2);
    click(w.Opti[1]);
    legibility::checkWindow(w, "quellion/create wizard folder");
    click(w.Command1);
    legibility::checkWindow(w, "quellion/create wizard step two");
    w.Text2.Text("holiday");
    click(w.Command1);
    legibility::checkWindow(w, "quellion/create wizard step three");
    // Opens the chooser and returns with it still open, so the test can go on to work in it.
    click(w.Command3);
    ASSERT_TRUE(decoder::chooserWindow.isLoaded());
    decoder::ChooserWindow& c = *decoder::chooserWindow;
    ASSERT_TRUE(c.Dir1.Path("C:\\in"));
    // The list must be filled by the Path call above before its rows can be selected.
    for (int i = 0; i < c.File1.ListCount(); ++i) c.File1.Selected(i, true);
    click(c.Command1);
    legibility::checkWindow(c, "quellion/chooser picking files");
    click(c.Command2);
    legibility::checkWindow(w, "quellion/create wizard files picked");
    click(w.Command1);
    legibility::checkWindow(w, "quellion/create wizard done");
    bool shown = false;
    // Posted before the click because it has to run before that click returns: it checks the
    // contents window and then closes it. If the window never loaded, shown stays false and the
    // expectation after the click fails.
    forms::testing::post([&] {
        shown = decoder::archiveContentsWindow.isLoaded();
        if (shown) {
            legibility::checkWindow(*decoder::archiveContentsWindow, "quellion/contents");
            forms::Unload(*decoder::archiveContentsWindow);
        }
    });
    click(w.Command1);
    EXPECT_TRUE(shown);
}

// The chooser as the wizard's encoders open it, and the merge page of its open mode with files
// on the list to merge.
TEST_F(QuellionWindows, ChooserEncodingAndMerging) {
    decoder::LauncherWindow& w = *decoder::launcherWindow;
    w.Show();
    w.opt_Click(2);
    click(w.Opti[5]);
    legibility::checkWindow(w, "quellion/create wizard encoders");
    click(w.Option2[0]); // UUE
    ASSERT_TRUE(decoder::chooserWindow.isLoaded());
    ASSERT_TRUE(decoder::chooserWindow->Dir1.Path("C:\\in"));
    legibility::checkWindow(*decoder::chooserWindow, "quellion/chooser encoding");
    // Unloaded so that the chooser opens anew in its other mode; the reference c is taken only
    // after that, as the old window is gone.
    forms::Unload(*decoder::chooserWindow);

    decoder::calls().chooserForOpening();
    decoder::ChooserWindow& c = *decoder::chooserWindow;
    // The tabs are part of one image, so the page is picked by where the press lands. The
    // assertion after it stops the test if the press missed the merge page.
    forms::testing::mouseDown(c.Image1, 2475, 200); // the merge page's tab
    ASSERT_TRUE(c.Picture3.Visible());
    ASSERT_TRUE(c.Dir2.Path("C:\\in"));
    for (int i = 0; i < c.File2.ListCount(); ++i) c.File2.Selected(i, true);
    c.File2.ListIndex(0);
    click(c.Command7);
    // Both files that SetUp wrote to C:\in have moved to the merge list. Another file in that
    // folder would change this number.
    EXPECT_EQ(c.List7.ListCount(), 2);
    legibility::checkWindow(c, "quellion/chooser merge page");
}

TEST_F(QuellionWindows, ArchiveWindow) {
    std::vector<archive_test::Entry> entries;
    // Gives 25 rows, numbered 0 to 24, with sizes from 2000 to 2024 bytes.
    for (int i = 0; i < 25; ++i)
        entries.push_back(
            {"holiday picture number " + std::to_string(i) + ".png", std::string(2000 + i, 'x')});
    archive_test::writeArchive(driveC + "/in/holiday pictures.zip", entries);
    decoder::LauncherWindow& launcher = *decoder::launcherWindow;
    launcher.Show();
    // The session and the two captions are set by hand to stand for a launcher already given this
    // archive. With a ZIP file as the current name, opt_Click(1) brings up the archive window.
    program.session.currentDir = "C:\\in";
    program.session.currentName = "holiday pictures.zip";
    launcher.apt[1].Caption("Decode/open holiday pictures.zip");
    launcher.apt[2].Caption("Virus Scan holiday pictures.zip");
    launcher.opt_Click(1);
    ASSERT_TRUE(decoder::archiveWindow.isLoaded());
    legibility::checkWindow(*decoder::archiveWindow, "quellion/archive window");
}

// The launcher with a file to decode, and its results face after the decode.
TEST_F(QuellionWindows, LauncherWithItsResults) {
    // A complete yEnc posting. Each body byte is the data byte plus 42, so "*+," (42, 43, 44)
    // decodes to 0, 1, 2, which agrees with the size of 3 in the first and last lines.
    writeFile(
        driveC + "/in/posting, part 1 of 1.txt",
        "=ybegin line=128 size=3 name=holiday picture from the long summer.gif\r\n*+,\r\n=yend size=3\r\n");
    // Set before the launcher is first used, so that the window finds its file when it opens.
    program.commandLine = "C:\\in\\posting, part 1 of 1.txt";
    decoder::LauncherWindow& w = *decoder::launcherWindow;
    w.Show();
    legibility::checkWindow(w, "quellion/launcher with a file");
    w.opt_Click(1);
    legibility::checkWindow(w, "quellion/launcher with results");
}

// The launcher's smaller windows: the decode-trouble window, the naming dialog for headerless
// data, the other-programs window and the about box.
TEST_F(QuellionWindows, TroubleNamingOtherProgramsAndAbout) {
    program.session.savedPath = "C:\\in\\a.txt";
    decoder::decodeTroubleWindow->Show();
    legibility::checkWindow(*decoder::decodeTroubleWindow, "quellion/decode trouble");
    forms::Unload(*decoder::decodeTroubleWindow);
    // The naming dialog is a face of folderLinkWindow, which is why that window is checked and
    // unloaded here.
    decoder::showNamingDialog("It appears to be a Jpg file");
    legibility::checkWindow(*decoder::folderLinkWindow, "quellion/naming dialog");
    forms::Unload(*decoder::folderLinkWindow);
    // No Show is needed before this, as checkWindow shows a form that is not visible.
    legibility::checkWindow(*decoder::otherProgramsWindow, "quellion/other programs");
    forms::Unload(*decoder::otherProgramsWindow);
    legibility::checkWindow(*decoder::aboutBox, "quellion/about");
    forms::Unload(*decoder::aboutBox);
}

// The book reader in the create wizard's sizing round, over the launcher.
TEST_F(QuellionWindows, ReaderInItsSizingRound) {
    writeFile(driveC + "/site/index.htm", "<title>Home</title>Welcome to the holiday pictures");
    decoder::launcherWindow->Show();
    decoder::calls().sizeBookReader("C:\\site\\index.htm");
    legibility::checkWindow(*decoder::bookReaderWindow, "quellion/reader sizing round");
}

// Adds a folder of three small bitmaps and the steps that both kinds of wizard share, up to the
// end of step one.
class PictureWizard : public QuellionWindows {
protected:
    void SetUp() override {
        QuellionWindows::SetUp();
        unsigned colour = 0x203040;
        // The colour grows before each file is written: 0x304050 for a.bmp, 0x405060 for b.bmp and
        // 0x506070 for c.bmp, so no two pictures look alike.
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
            writeFile(driveC + "/pics/" + name, books_test::bitmapFile(6, 4, colour += 0x101010));
    }
    // The mode only names the pictures and does not switch the wizard, so a caller wanting the
    // PICS maker must set that up first. The returned reference holds until TearDown unloads the
    // wizard.
    decoder::PictureBookWizard& start(const std::string& mode) {
        decoder::PictureBookWizard& wiz = *decoder::bookWizard;
        wiz.Show();
        legibility::checkWindow(wiz, "quellion/" + mode + " welcome");
        click(wiz.Command1);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(wiz.Drive1.Drive("c:"));
        EXPECT_TRUE(wiz.Dir1.Path("C:\\pics"));
        click(wiz.Command3);
        legibility::checkWindow(wiz, "quellion/" + mode + " step one");
        return wiz;
    }
};

TEST_F(PictureWizard, BookMakerSteps) {
    decoder::PictureBookWizard& wiz = start("book maker");
    click(wiz.Command4);
    legibility::checkWindow(wiz, "quellion/book maker step two");
    click(wiz.Command4);
    typeText(wiz.Text2, "Title A");
    typeText(wiz.Text3, "Caption A");
    legibility::checkWindow(wiz, "quellion/book maker step three");
    // The folder has three pictures: the first got its title and caption above, and these two
    // rounds give the others a title before the wizard moves on.
    for (int i = 0; i < 2; ++i) {
        click(wiz.Command15);
        typeText(wiz.Text2, "Title");
    }
    click(wiz.Command4);
    legibility::checkWindow(wiz, "quellion/book maker step four");
    click(wiz.Command4);
    legibility::checkWindow(wiz, "quellion/book maker step five");
}

TEST_F(PictureWizard, PicsMakerSteps) {
    // Must come before start, which shows the wizard and takes its welcome picture at once.
    decoder::bookWizard->fileModeSetUp();
    decoder::PictureBookWizard& wiz = start("PICS maker");
    click(wiz.Command4);
    legibility::checkWindow(wiz, "quellion/PICS maker step two");
    click(wiz.Command4);
    legibility::checkWindow(wiz, "quellion/PICS maker step three");
}

} // namespace
