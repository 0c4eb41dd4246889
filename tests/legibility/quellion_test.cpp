// The decoder program's windows in their faces: the launcher, each step of the create wizard
// with the chooser picking, encoding and merging, the contents window, the archive window, and
// the picture-book wizard as a book maker and as the PICS maker.
#include "tests/legibility/legibility_check.h"

#include "decoder/archive_window/kwc.h"
#include "decoder/archives/form1.h"
#include "decoder/books/htx_wiz.h"
#include "decoder/chooser/cmdg.h"
#include "decoder/launcher/about_box.h"
#include "decoder/launcher/form3.h"
#include "decoder/launcher/form4.h"
#include "decoder/launcher/other.h"
#include "decoder/launcher/swit.h"
#include "decoder/reader/form7.h"
#include "tests/decoder/archives/archive_fixture.h"
#include "tests/decoder/books/books_fixture.h"
#include "tests/decoder/program_fixture.h"

#include "platform/forms/testing/input.h"

#include <filesystem>

namespace fs = std::filesystem;
using forms::testing::click;
using forms::testing::typeText;

namespace {

class QuellionWindows : public decoder_test::ProgramTest<decoder::ProgramCalls> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (HasFatalFailure()) return;
        program.session.programDir = "C:\\Program Files\\Torvane 2009\\system";
        program.session.suiteRoot = "C:\\Program Files\\Torvane 2009";
        fs::create_directories(driveC + "/in");
        writeFile(driveC + "/in/a.txt", "first file\r\n");
        writeFile(driveC + "/in/Long name of the third file, with commas.dat", "third");
    }
    void TearDown() override {
        if (decoder::htxWiz.isLoaded()) forms::Unload(*decoder::htxWiz);
        ProgramTest::TearDown();
    }
};

// The create wizard from its options to the contents window of the archive it made.
TEST_F(QuellionWindows, LauncherAndEachStepOfTheCreateWizard) {
    decoder::Swit& w = *decoder::swit;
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
    click(w.Command3);
    ASSERT_TRUE(decoder::cmdg.isLoaded());
    decoder::Cmdg& c = *decoder::cmdg;
    ASSERT_TRUE(c.Dir1.Path("C:\\in"));
    for (int i = 0; i < c.File1.ListCount(); ++i) c.File1.Selected(i, true);
    click(c.Command1);
    legibility::checkWindow(c, "quellion/chooser picking files");
    click(c.Command2);
    legibility::checkWindow(w, "quellion/create wizard files picked");
    click(w.Command1);
    legibility::checkWindow(w, "quellion/create wizard done");
    bool shown = false;
    forms::testing::post([&] {
        shown = decoder::form1.isLoaded();
        if (shown) {
            legibility::checkWindow(*decoder::form1, "quellion/contents");
            forms::Unload(*decoder::form1);
        }
    });
    click(w.Command1);
    EXPECT_TRUE(shown);
}

// The chooser as the wizard's encoders open it, and the merge page of its open mode with files
// on the list to merge.
TEST_F(QuellionWindows, ChooserEncodingAndMerging) {
    decoder::Swit& w = *decoder::swit;
    w.Show();
    w.opt_Click(2);
    click(w.Opti[5]);
    legibility::checkWindow(w, "quellion/create wizard encoders");
    click(w.Option2[0]); // UUE
    ASSERT_TRUE(decoder::cmdg.isLoaded());
    ASSERT_TRUE(decoder::cmdg->Dir1.Path("C:\\in"));
    legibility::checkWindow(*decoder::cmdg, "quellion/chooser encoding");
    forms::Unload(*decoder::cmdg);

    decoder::calls().chooserForOpening();
    decoder::Cmdg& c = *decoder::cmdg;
    forms::testing::mouseDown(c.Image1, 2475, 200); // the merge page's tab
    ASSERT_TRUE(c.Picture3.Visible());
    ASSERT_TRUE(c.Dir2.Path("C:\\in"));
    for (int i = 0; i < c.File2.ListCount(); ++i) c.File2.Selected(i, true);
    c.File2.ListIndex(0);
    click(c.Command7);
    EXPECT_EQ(c.List7.ListCount(), 2);
    legibility::checkWindow(c, "quellion/chooser merge page");
}

TEST_F(QuellionWindows, ArchiveWindow) {
    std::vector<archive_test::Entry> entries;
    for (int i = 0; i < 25; ++i)
        entries.push_back(
            {"holiday picture number " + std::to_string(i) + ".png", std::string(2000 + i, 'x')});
    archive_test::writeArchive(driveC + "/in/holiday pictures.zip", entries);
    decoder::Swit& launcher = *decoder::swit;
    launcher.Show();
    program.session.currentDir = "C:\\in";
    program.session.currentName = "holiday pictures.zip";
    launcher.apt[1].Caption("Decode/open holiday pictures.zip");
    launcher.apt[2].Caption("Virus Scan holiday pictures.zip");
    launcher.opt_Click(1);
    ASSERT_TRUE(decoder::kwc.isLoaded());
    legibility::checkWindow(*decoder::kwc, "quellion/archive window");
}

// The launcher with a file to decode, and its results face after the decode.
TEST_F(QuellionWindows, LauncherWithItsResults) {
    writeFile(
        driveC + "/in/posting, part 1 of 1.txt",
        "=ybegin line=128 size=3 name=holiday picture from the long summer.gif\r\n*+,\r\n=yend size=3\r\n");
    program.commandLine = "C:\\in\\posting, part 1 of 1.txt";
    decoder::Swit& w = *decoder::swit;
    w.Show();
    legibility::checkWindow(w, "quellion/launcher with a file");
    w.opt_Click(1);
    legibility::checkWindow(w, "quellion/launcher with results");
}

// The launcher's smaller windows: the decode-trouble window, the naming dialog for headerless
// data, the other-programs window and the about box.
TEST_F(QuellionWindows, TroubleNamingOtherProgramsAndAbout) {
    program.session.savedPath = "C:\\in\\a.txt";
    decoder::form3->Show();
    legibility::checkWindow(*decoder::form3, "quellion/decode trouble");
    forms::Unload(*decoder::form3);
    decoder::showNamingDialog("It appears to be a Jpg file");
    legibility::checkWindow(*decoder::form4, "quellion/naming dialog");
    forms::Unload(*decoder::form4);
    legibility::checkWindow(*decoder::other, "quellion/other programs");
    forms::Unload(*decoder::other);
    legibility::checkWindow(*decoder::aboutBox, "quellion/about");
    forms::Unload(*decoder::aboutBox);
}

// The book reader in the create wizard's sizing round, over the launcher.
TEST_F(QuellionWindows, ReaderInItsSizingRound) {
    writeFile(driveC + "/site/index.htm", "<title>Home</title>Welcome to the holiday pictures");
    decoder::swit->Show();
    decoder::calls().sizeBookReader("C:\\site\\index.htm");
    legibility::checkWindow(*decoder::form7, "quellion/reader sizing round");
}

class PictureWizard : public QuellionWindows {
protected:
    void SetUp() override {
        QuellionWindows::SetUp();
        unsigned colour = 0x203040;
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
            writeFile(driveC + "/pics/" + name, books_test::bitmapFile(6, 4, colour += 0x101010));
    }
    decoder::HtxWiz& start(const std::string& mode) {
        decoder::HtxWiz& wiz = *decoder::htxWiz;
        wiz.Show();
        legibility::checkWindow(wiz, "quellion/" + mode + " welcome");
        click(wiz.Command1);
        EXPECT_TRUE(wiz.Drive1.Drive("c:"));
        EXPECT_TRUE(wiz.Dir1.Path("C:\\pics"));
        click(wiz.Command3);
        legibility::checkWindow(wiz, "quellion/" + mode + " step one");
        return wiz;
    }
};

TEST_F(PictureWizard, BookMakerSteps) {
    decoder::HtxWiz& wiz = start("book maker");
    click(wiz.Command4);
    legibility::checkWindow(wiz, "quellion/book maker step two");
    click(wiz.Command4);
    typeText(wiz.Text2, "Title A");
    typeText(wiz.Text3, "Caption A");
    legibility::checkWindow(wiz, "quellion/book maker step three");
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
    decoder::htxWiz->fileModeSetUp();
    decoder::HtxWiz& wiz = start("PICS maker");
    click(wiz.Command4);
    legibility::checkWindow(wiz, "quellion/PICS maker step two");
    click(wiz.Command4);
    legibility::checkWindow(wiz, "quellion/PICS maker step three");
}

} // namespace
