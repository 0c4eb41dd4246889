// The picture-book wizard run through as a user runs it, from the welcome page to the written
// file: a three-picture book with a letter style, titles, captions above and below and a new
// page order, and PICS files of both variants that read back with the same pictures. Each step
// is grabbed to HTXWIZ_SHOTS when it is set.
#include "decoder/books/pics_reader.h"
#include "decoder/books/pics_writer.h"
#include "decoder/books/picture_book_wizard.h"
#include "tests/decoder/books/books_fixture.h"
#include "tests/decoder/program_fixture.h"

#include "platform/system/atomic_file.h"

#include <cstdlib>
#include <filesystem>

using namespace decoder;
using forms::testing::click;
using forms::testing::typeText;

namespace {

// Drives the real wizard form with clicks, typing and drops, then compares what it wrote with
// stored pages or with the source pictures. The fixture makes three bitmaps and the suite's paths,
// and its helpers bring the wizard to a filled step one and set a page order. Answers to dialogs
// are queued before the click that opens them, so their order must follow the wizard's. A
// successful Finish unloads the form, after which the wiz pointer has to be fetched again.
class NoMessages : public books::BookMessages {
public:
    void message(const std::string& text) override { ADD_FAILURE() << text; }
};

// Records the program's calls the wizard makes once a file is written.
class WizardCalls : public LauncherCalls {
public:
    // Only counts the calls, which lets the tests tell a written PICS file (one call) from a book
    // or a refused name (none).
    void closePictureViewer() override { ++viewerClosed; }
    int viewerClosed = 0;
};

class PictureBookWizardRun : public decoder_test::ProgramTest<WizardCalls> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        program.session.programDir = "C:\\Program Files\\Torvane 2009\\system";
        // The wizard's output folder, "zip-htx directory", is expected under this root.
        program.session.suiteRoot = "C:\\Program Files\\Torvane 2009";
        unsigned colour = 0x203040;
        // The colour grows inside the call, giving 0x304050, 0x405060 and 0x506070, so the three
        // files differ and a mix-up shows when their bytes are compared.
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
            writeFile(driveC + "/pics/" + name, books_test::bitmapFile(6, 4, colour += 0x101010));
        wiz = &*bookWizard;
    }
    void TearDown() override {
        // A run that finished has unloaded the form already; one that stopped on the way still has
        // it loaded and must drop it before the base class tears down.
        if (bookWizard.isLoaded()) forms::Unload(*bookWizard);
        ProgramTest::TearDown();
    }

    // Opens the step panel and adds every picture of C:\pics.
    void startWithAllPictures() {
        wiz->Show();
        shoot("welcome");
        click(wiz->Command1);
        // The drive is chosen before the folder on it. A failed ASSERT here returns only from this
        // helper, so the calling test would go on.
        ASSERT_TRUE(wiz->Drive1.Drive("c:"));
        ASSERT_TRUE(wiz->Dir1.Path("C:\\pics"));
        click(wiz->Command3);
        ASSERT_EQ(wiz->List1.ListCount(), 3);
        shoot("step-one");
    }
    // Clears "New Order:" and drops the pictures of "Original order:" onto it one by one.
    void reorder(const std::vector<int>& order) {
        click(wiz->Command20);
        for (int i : order) {
            // Exactly one row is selected for each drop. Rows dropped together are placed in list
            // order, so {2, 0, 1} can only be reached one by one.
            for (int j = 0; j < wiz->List3.ListCount(); ++j) wiz->List3.Selected(j, j == i);
            // Entering comes before dropping, as in a real drag, and has to give the source list
            // the drag icon kept on Command20.
            wiz->List4.DragOver(&wiz->List3, 0, 0, forms::vbEnter);
            EXPECT_TRUE(wiz->List3.DragIcon() == wiz->Command20.DragIcon());
            wiz->List4.DragDrop(&wiz->List3, 0, 0);
        }
    }
    std::string heading() const { return wiz->Label4[0].Caption(); }
    void shoot(const std::string& name) {
        // Settling happens whether or not a picture is grabbed, so a run behaves the same with and
        // without HTXWIZ_SHOTS.
        forms::testing::settle();
        if (const char* dir = std::getenv("HTXWIZ_SHOTS")) {
            EXPECT_TRUE(forms::testing::grabPng(*wiz, std::string(dir) + "/" + name + ".png"));
        }
    }

    PictureBookWizard* wiz = nullptr;
};

TEST_F(PictureBookWizardRun, BookWithStyleTitlesCaptionsAndNewOrder) {
    startWithAllPictures();
    click(wiz->Command4);
    EXPECT_EQ(heading(), "Step Two - Letter sizes and colors");
    StylePanel& style = wiz->stylePanel;
    click(style.Command13); // 14
    click(style.Command13); // 18
    click(style.Command10);
    click(style.Command11);
    // The colour is the answer to the dialog that the next click opens, so it has to be queued
    // first.
    dialogs.expectColour(255);
    click(style.Command9);
    dialogs.expectColour(0xC0FFFF);
    click(style.Command8);
    shoot("book-step-two");

    click(wiz->Command4);
    EXPECT_EQ(heading(), "Step Three - Adding Titles and Captions");
    EXPECT_EQ(wiz->Label6.Caption(), "Picture 1 of 3");
    // The refusal must leave the wizard on the same picture, which the unchanged counter confirms.
    dialogs.expectMessage("You must type a Title for this page");
    click(wiz->Command15); // no title yet
    EXPECT_EQ(wiz->Label6.Caption(), "Picture 1 of 3");
    typeText(wiz->Text2, "Title A");
    typeText(wiz->Text3, "Caption A");
    shoot("book-step-three");
    click(wiz->Command15);
    EXPECT_EQ(wiz->Label6.Caption(), "Picture 2 of 3");
    // The boxes start empty for each picture; otherwise "Title B" would be typed after the old
    // title.
    EXPECT_EQ(wiz->Text2.Text(), "");
    typeText(wiz->Text2, "Title B");
    typeText(wiz->Text3, "Line one");
    // Enter must add a line to the caption; it comes back as "\r\n" in temp2.txt below.
    forms::testing::pressKey(wiz->Text3, 13);
    typeText(wiz->Text3, "Line two");
    click(wiz->Option1[1]);
    click(wiz->Command15);
    typeText(wiz->Text2, "Title C");
    // The choice made for page two carries over to the next picture, so page three has to switch
    // back explicitly.
    click(wiz->Option1[0]);
    // The last picture is left with Next, as there is no further picture to move to.
    click(wiz->Command4);

    EXPECT_EQ(heading(), "Step Four - Setting the picture page order");
    reorder({2, 0});
    dialogs.expectMessage("You have not added enough files");
    click(wiz->Command4); // two of three placed
    EXPECT_EQ(heading(), "Step Four - Setting the picture page order");
    // reorder clears the list first, so the two drops of the refused attempt do not count. The
    // pages become c, a, b.
    reorder({2, 0, 1});
    EXPECT_EQ(wiz->List4.List(0), "c.bmp");
    shoot("book-step-four");
    click(wiz->Command4);

    EXPECT_EQ(heading(), "Step Five - Creating the HTX / HTML files");
    EXPECT_EQ(wiz->Text6.Text(), "C:\\Program Files\\Torvane 2009\\zip-htx directory");
    // Finish stays disabled until something is typed in the name box.
    EXPECT_FALSE(wiz->Command4.Enabled());
    typeText(wiz->Text5, "holiday");
    EXPECT_EQ(wiz->Command4.Caption(), "Finish");
    shoot("book-step-five");
    dialogs.expectMessage("Done.");
    click(wiz->Command4);
    // The form is gone from here on, so the remaining checks read files and program state and
    // leave wiz alone.
    EXPECT_FALSE(bookWizard.isLoaded());

    const auto book = books_test::zipEntries(picks + "/holiday.htx");
    ASSERT_GE(book.size(), 6u);
    for (int page = 1; page <= 3; ++page) {
        const std::string name = "000" + std::to_string(page) + ".htm";
        // Pages are looked up by name, so their position in the archive does not matter.
        const auto entry =
            std::find_if(book.begin(), book.end(), [&](const auto& e) { return e.first == name; });
        ASSERT_NE(entry, book.end()) << name;
        EXPECT_EQ(entry->second, sys::readHostFile(std::string(BOOK_FIXTURES) + "/" + name)) << name;
    }
    EXPECT_EQ(program.session.currentName, "holiday.htx");
    EXPECT_EQ(calls.viewerClosed, 0); // a book leaves the picture viewer open
    // Each picture's caption file holds the caption box's text and a line end.
    EXPECT_EQ(readFile(home + "/temp1.txt"), "Caption A\r\n");
    // The files are numbered in the order the pictures were picked, not by page: b.bmp is the last
    // page but keeps number 2.
    EXPECT_EQ(readFile(home + "/temp2.txt"), "Line one\r\nLine two\r\n");
    // A picture without a caption still gets its file, holding only the line end.
    EXPECT_EQ(readFile(home + "/temp3.txt"), "\r\n");
}

TEST_F(PictureBookWizardRun, PicsFilesOfBothVariantsReadBackWithThePicturesInTheNewOrder) {
    for (const bool thumbnails : {false, true}) {
        SCOPED_TRACE(thumbnails ? "abc" : "xyz");
        // The first pass ends with the form unloaded, so the pointer from SetUp is no longer good
        // for the second.
        wiz = &*bookWizard;
        // File mode is set before the welcome page is shown, and has to be set again for each
        // pass.
        wiz->fileModeSetUp();
        startWithAllPictures();
        click(wiz->Command4);
        EXPECT_EQ(heading(), "Step Two - Setting the pictures order");
        reorder({1, 2, 0});
        shoot("pics-step-two");
        click(wiz->Command4);
        EXPECT_EQ(heading(), "Step Three - Creating the PICS file");
        EXPECT_FALSE(wiz->Command7.Visible());
        EXPECT_TRUE(wiz->Check1.Visible());
        if (thumbnails) click(wiz->Check1);
        const std::string name = thumbnails ? "thumbs" : "plain";
        typeText(wiz->Text5, name);
        shoot("pics-step-three");
        // With thumbnails the wizard gives one more message ahead of "Done.", so the two are
        // queued in that order.
        if (thumbnails) dialogs.expectMessage("");
        dialogs.expectMessage("Done.");
        click(wiz->Command4);
        EXPECT_FALSE(bookWizard.isLoaded());

        NoMessages messages;
        const std::string path = "C:\\Program Files\\Torvane 2009\\zip-htx directory\\" + name + ".pics";
        std::filesystem::remove_all(driveC + "/readback"); // the viewer clears its pictures first
        const books::PicsReadOutcome back = books::readPicsFile(path, "C:\\readback", messages);
        ASSERT_EQ(back.result, books::PicsReadResult::Read);
        std::vector<std::string> pictures;
        // The abc file also returns its thumbnails, whose names begin with "!R29!". Leaving them
        // out lets one expected list serve both variants; rfind with position 0 looks only at the
        // start of the name.
        for (const std::string& n : back.names)
            if (n.rfind("!R29!", 0) != 0) pictures.push_back(n);
        EXPECT_EQ(pictures, (std::vector<std::string>{"b.bmp", "c.bmp", "a.bmp"}));
        for (const std::string& n : pictures)
            EXPECT_EQ(readFile(driveC + "/readback/" + n), readFile(driveC + "/pics/" + n)) << n;
        EXPECT_EQ(back.thumbMode, thumbnails ? 2 : 1);
        // The count runs on through both passes, since the fixture lives for the whole test: 1
        // after xyz, 2 after abc.
        EXPECT_EQ(calls.viewerClosed, thumbnails ? 2 : 1);
    }
}

TEST_F(PictureBookWizardRun, FinishOntoATakenNameStaysOnTheNameStepWithTheBoxEmptiedAndFocused) {
    writeFile(picks + "/taken.pics", "already here");
    wiz->fileModeSetUp();
    startWithAllPictures();
    click(wiz->Command4);
    // The second Next needs no drops, because the order step opens with the pictures already
    // placed in their picked order.
    click(wiz->Command4);
    ASSERT_EQ(heading(), "Step Three - Creating the PICS file");
    typeText(wiz->Text5, "taken");
    // The message names the file with its extension, though only "taken" was typed.
    dialogs.expectMessage(books::nameTakenMessage("taken.pics"));
    click(wiz->Command4);
    ASSERT_TRUE(bookWizard.isLoaded());
    EXPECT_EQ(heading(), "Step Three - Creating the PICS file");
    EXPECT_EQ(wiz->Text5.Text(), "");
    // The step must stay usable after the refusal, so that another name can be typed and Finish
    // pressed again.
    EXPECT_TRUE(wiz->Frame1.Enabled());
    EXPECT_EQ(wiz->ActiveControl(), &wiz->Text5);
    EXPECT_EQ(wiz->Command4.Caption(), "Finish");
    // The file that was there first must keep its contents.
    EXPECT_EQ(readFile(picks + "/taken.pics"), "already here");
    EXPECT_EQ(calls.viewerClosed, 0);
}

} // namespace
