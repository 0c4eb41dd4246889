// The picture-book wizard's window: the welcome page and the caller's file-mode set-up, step
// one's picture choice (add, add all, reset, the folder prefix, the directory text's guard), the
// style panel over the page style, and the shrunk preview. Screenshots of the welcome page,
// step one and the style panel go to HTXWIZ_SHOTS when it is set.
#include "decoder/books/picture_book_wizard.h"
#include "decoder/books/picture_book_wizard_texts.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/key_rules.h"
#include "platform/system/drives.h"
#include "tests/decoder/books/books_fixture.h"
#include "tests/decoder/program_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <span>

using namespace decoder;
using forms::testing::click;
using forms::testing::typeText;

namespace {

// Drives the wizard's window through its own controls and checks the captions, visibility, lists
// and style values that result. The fixture puts a few small pictures on the test drive, loads the
// wizard and points its drive and directory boxes at C:\pics, so a test starts on the welcome page
// with File1 already listing that folder. The tests for a drive without a medium and for the style
// panel derive from it and add their own set-up. Pictures reach the wizard through File1 and the
// add buttons or through addChosenPicture, and must be there before Next leads on from step one.
class PictureBookWizardTest : public decoder_test::ProgramTest<LauncherCalls> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // All four files hold bitmap bytes, notes.txt included, so what File1 lists is decided by
        // the name and not by the content.
        for (const char* name : {"a.jpg", "b.gif", "c.bmp", "notes.txt"})
            writeFile(driveC + "/pics/" + name, books_test::bitmapFile(4, 3));
        // The same file name in a second folder lets a test tell a repeated path from a repeated
        // name.
        writeFile(driveC + "/other/a.jpg", books_test::bitmapFile(4, 3));
        wiz = &*bookWizard; // loads it
        ASSERT_TRUE(wiz->Drive1.Drive("c:"));
        // The folder is set after the drive, so that C:\pics stands whatever folder the drive
        // choice left in the box.
        ASSERT_TRUE(wiz->Dir1.Path("C:\\pics"));
    }

    // Copies the entries in display order, so a single comparison checks content, order and count
    // together.
    std::vector<std::string> list(const forms::ListBox& box) const {
        std::vector<std::string> items;
        for (int i = 0; i < box.ListCount(); ++i) items.push_back(box.List(i));
        return items;
    }
    // Walks File1 by index, so the order of the names given does not matter and a name that is not
    // listed is passed over silently. It only adds to the selection and clears nothing.
    void select(const std::vector<std::string>& names) {
        for (int i = 0; i < wiz->File1.ListCount(); ++i)
            for (const std::string& name : names)
                if (wiz->File1.List(i) == name) wiz->File1.Selected(i, true);
    }
    void shoot(const std::string& name) {
        // Settles with or without a screenshot folder, so both kinds of run drive the window alike
        // up to the grab.
        forms::testing::settle();
        if (const char* dir = std::getenv("HTXWIZ_SHOTS")) {
            EXPECT_TRUE(forms::testing::grabPng(*wiz, std::string(dir) + "/" + name + ".png"));
        }
    }

    // Taken in SetUp and not owned here. Unloading the wizard leaves it pointing at nothing
    // usable, so a test that does so must take it again from bookWizard, as the step tables do.
    PictureBookWizard* wiz = nullptr;
};

TEST_F(PictureBookWizardTest, WelcomePageOpensTheStepPanelOnStepOne) {
    EXPECT_FALSE(wiz->fileMode());
    EXPECT_EQ(wiz->Label1[0].Caption(), "Welcome to the HTX Picture Book / Photo Album Wizard!");
    EXPECT_FALSE(wiz->Frame1.Visible());
    wiz->Show();
    shoot("welcome");
    click(wiz->Command1);
    EXPECT_TRUE(wiz->Frame1.Visible());
    EXPECT_EQ(wiz->Label4[0].Caption(), "Step One - Selecting the pictures");
    // Two labels carry the step heading and have to change together.
    EXPECT_EQ(wiz->Label4[1].Caption(), wiz->Label4[0].Caption());
    EXPECT_FALSE(wiz->Command7.Visible());
    // Next is off because no picture has been added yet.
    EXPECT_FALSE(wiz->Command4.Enabled());
    EXPECT_EQ(wiz->File1.Pattern(), "*.jpg;*.jpeg;*.bmp;*.gif");
    // notes.txt is in the folder too and is kept out by the pattern.
    EXPECT_EQ(list(wiz->File1), (std::vector<std::string>{"a.jpg", "b.gif", "c.bmp"}));
    // These pictures only fill the lists for the screenshot; nothing is checked after it.
    select({"a.jpg", "c.bmp"});
    click(wiz->Command2);
    shoot("step-one");
}

// Escape does what the step panel's Cancel does, whichever control of the panel has the focus.
TEST_F(PictureBookWizardTest, EscapePressesTheStepPanelsCancel) {
    wiz->Show();
    click(wiz->Command1);
    ASSERT_TRUE(wiz->Frame1.Visible());
    // The helper returns a list of faults, and comparing it with an empty list makes a failure
    // print each fault as text.
    EXPECT_EQ(forms::testing::escapeCancelFaults(*wiz), std::vector<std::string>{});
}

namespace {

// The window the wizard is opened from, as the launcher or the viewer is.
class Opener : public forms::Form {
public:
    Opener() : Form({.Caption = "Opener", .Width = 4000, .Height = 2000}) {
        // The constructor's body runs after the members are built, so Command1 can be hooked here
        // although it is declared further down.
        Command1.Click = [this] { ++clicks; };
    }
    forms::CommandButton Command1{this, {120, 120, 1500, 375}, {.Caption = "&Open"}};
    // A count and not a flag: a click let through while the wizard was up would make the final
    // value 2 instead of 1.
    int clicks = 0;
};

} // namespace

// The wizard shows over the window it was opened from, which takes no key or click until it
// goes; the wizard itself keeps every key rule on its welcome page and its first step.
TEST_F(PictureBookWizardTest, ItsOpenerTakesNothingWhileItIsUp) {
    forms::FormRef<Opener> opener;
    opener->Show();
    PictureBookWizard& w = openPictureBookWizard(books::PictureBookWizardMode::Book);
    EXPECT_EQ(forms::testing::underWindowFaults(*opener, "the wizard"), std::vector<std::string>{});
    // The key rules are checked here and again after Command1, because the step panel brings other
    // controls into play than the welcome page.
    EXPECT_EQ(forms::testing::keyRuleFaults(w, dialogs), std::vector<std::string>{});
    click(w.Command1);
    ASSERT_TRUE(w.Frame1.Visible());
    EXPECT_EQ(forms::testing::keyRuleFaults(w, dialogs), std::vector<std::string>{});
    // The wizard has to be gone before the next click, since the opener takes none until then.
    forms::Unload(w);
    click(opener->Command1);
    EXPECT_EQ(opener->clicks, 1) << "the opener works again once the wizard is gone";
}

TEST_F(PictureBookWizardTest, AddAddAllAndResetKeepOnePathOnceAndNamesBeside) {
    select({"c.bmp", "a.jpg"});
    click(wiz->Command2);
    // The order is File1's and not that of the names handed to select, which had c.bmp first.
    EXPECT_EQ(list(wiz->List1), (std::vector<std::string>{"C:\\pics\\a.jpg", "C:\\pics\\c.bmp"}));
    EXPECT_EQ(list(wiz->List2), (std::vector<std::string>{"a.jpg", "c.bmp"}));
    EXPECT_TRUE(wiz->Command4.Enabled());
    EXPECT_TRUE(wiz->Command4.Default());

    // Add all meets three files, skips the two whose paths are already listed and appends the
    // third, so the list is not sorted again: b.gif ends up after c.bmp.
    click(wiz->Command3); // only b.gif is new
    EXPECT_EQ(list(wiz->List1),
              (std::vector<std::string>{"C:\\pics\\a.jpg", "C:\\pics\\c.bmp", "C:\\pics\\b.gif"}));

    ASSERT_TRUE(wiz->Dir1.Path("C:\\other")); // the same name from another folder is another picture
    click(wiz->Command3);
    EXPECT_EQ(wiz->List1.List(3), "C:\\other\\a.jpg");
    // List2 holds the bare name for the path at the same index of List1. Duplicates are judged by
    // path, so a.jpg may stand here twice, at 0 and at 3.
    EXPECT_EQ(list(wiz->List2), (std::vector<std::string>{"a.jpg", "c.bmp", "b.gif", "a.jpg"}));

    click(wiz->Command6);
    EXPECT_EQ(wiz->List1.ListCount(), 0);
    EXPECT_EQ(wiz->List2.ListCount(), 0);
    // Emptying the lists must also turn Next off again, or step one could be left without a
    // picture.
    EXPECT_FALSE(wiz->Command4.Enabled());

    // File1 now lists C:\other. Its selection is cleared by hand so that the add button really has
    // nothing to add.
    for (int i = 0; i < wiz->File1.ListCount(); ++i) wiz->File1.Selected(i, false);
    click(wiz->Command2); // nothing selected, nothing listed: Next stays off
    EXPECT_FALSE(wiz->Command4.Enabled());
}

TEST_F(PictureBookWizardTest, FolderPrefixAndDirectoryTextFollowTheDirectoryBox) {
    struct Case {
        const char* folder;
        const char* prefix;
    };
    // The drive's root already ends in a backslash and gets no second one, while C:\pics becomes
    // C:\pics\. Either way a file name can be appended directly to the prefix.
    for (const Case& c :
         {Case{"C:\\", "C:\\"}, Case{"C:\\pics", "C:\\pics\\"}, Case{"C:\\other", "C:\\other\\"}}) {
        ASSERT_TRUE(wiz->Dir1.Path(c.folder));
        EXPECT_EQ(wiz->pickDir, c.prefix) << c.folder;
        EXPECT_EQ(wiz->Text6.Text(), c.folder);
    }
    ASSERT_TRUE(wiz->Dir1.Path("C:\\"));
    // Read before the click, because opening the folder changes what the box lists. The entry is a
    // whole path and can be compared with Path as it stands.
    const std::string first = wiz->Dir1.List(0);
    wiz->Dir1.ListIndex(0); // one click opens a folder
    EXPECT_EQ(wiz->Dir1.Path(), first);
    EXPECT_EQ(wiz->File1.Path(), first);
}

TEST_F(PictureBookWizardTest, DirectoryTextRefusesEditsAndPutsThePathBack) {
    // The answer has to be lined up before the typing, since the message comes up while the key is
    // being handled.
    dialogs.expectMessage("To change where you wish to put the HTX file change to the directory");
    forms::testing::typeText(wiz->Text6, "x");
    EXPECT_EQ(wiz->Text6.Text(), "C:\\pics");
}

TEST_F(PictureBookWizardTest, CallersFileModeSetUpAndChosenPictures) {
    // Called while the window is still hidden, as a caller would do it before showing the wizard.
    wiz->fileModeSetUp();
    EXPECT_TRUE(wiz->fileMode());
    EXPECT_EQ(wiz->Caption(), "PICS Multiple Picture File Maker");
    // The first two labels of each array carry the same text, so both have to be changed.
    for (int i : {0, 1}) {
        EXPECT_EQ(wiz->Label1[i].Caption(), "Welcome to the PICS multiple picture file maker");
        EXPECT_EQ(wiz->Label2[i].Caption(), books::htx_texts::kPicsIntroduction);
    }
    EXPECT_FALSE(wiz->Label2[2].Visible());
    EXPECT_FALSE(wiz->Label2[3].Visible());
    // Goes past File1 altogether, yet it must split the path into List1 and List2 and turn Next on
    // just as the add button does.
    wiz->addChosenPicture("C:\\pics\\b.gif");
    EXPECT_EQ(list(wiz->List1), (std::vector<std::string>{"C:\\pics\\b.gif"}));
    EXPECT_EQ(list(wiz->List2), (std::vector<std::string>{"b.gif"}));
    EXPECT_TRUE(wiz->Command4.Enabled());
}

// Whether `over`, a sibling drawn later, lies over the whole of `under`.
bool covers(const forms::Control& over, const forms::Control& under) {
    // Edges that coincide count as covered: a control from 100 to 600 is covered by one from 100
    // to 600, but not by one from 100 to 599.
    return over.Left() <= under.Left() && over.Top() <= under.Top() &&
           over.Left() + over.Width() >= under.Left() + under.Width() &&
           over.Top() + over.Height() >= under.Top() + under.Height();
}

// Walks one wizard through each table row by row. A row says how to reach a step from the row
// before it and which groups must then be seen, so rows cannot be reordered or dropped singly.
TEST_F(PictureBookWizardTest, EachStepShowsItsOwnGroupsAndBackOnlyInBookMode) {
    enum Move { Start, Next, Back };
    struct Case {
        Move move;
        const char* heading;
        // pick stands for the picture lists and add buttons, style for the style panel, titles for
        // Frame2, ordering for Frame3 within it, and name for Frame4.
        bool pick, style, titles, ordering, name;
    };
    // Goes forward through the five steps and back to the first, so each step is checked from both
    // sides. Step Four sets titles as well as ordering, because Frame3 can only be seen while
    // Frame2 is.
    const Case bookSteps[] = {
        {Start, "Step One", true, false, false, false, false},
        {Next, "Step Two", false, true, false, false, false},
        {Next, "Step Three", false, false, true, false, false},
        {Next, "Step Four", false, false, true, true, false},
        {Next, "Step Five", false, false, false, false, true},
        {Back, "Step Four", false, false, true, true, false},
        {Back, "Step Three", false, false, true, false, false},
        {Back, "Step Two", false, true, false, false, false},
        {Back, "Step One", true, false, false, false, false},
    };
    // File mode has no style or title step, so its Step Two is already the ordering one. There are
    // no Back rows, as Command7 stays hidden in this mode.
    const Case fileSteps[] = {
        {Start, "Step One", true, false, false, false, false},
        {Next, "Step Two", false, false, false, true, false},
        {Next, "Step Three", false, false, false, false, true},
    };
    // Set before the wizard is unloaded below, so that the one loaded next starts from these
    // folders.
    program.session.programDir = "C:\\Program Files\\Torvane 2009\\system";
    program.session.suiteRoot = "C:\\Program Files\\Torvane 2009";
    for (bool file : {false, true}) {
        forms::Unload(*bookWizard); // a fresh wizard on the session's folders
        wiz = &*bookWizard;
        if (file) wiz->fileModeSetUp();
        wiz->Show();
        // Without a picture Next would stay disabled on step one and the walk would stop there.
        wiz->addChosenPicture("C:\\pics\\a.jpg");
        int shot = 0;
        for (const Case& c : file ? std::span<const Case>(fileSteps) : std::span<const Case>(bookSteps)) {
            if (c.move == Start) click(wiz->Command1);
            if (c.move == Next) click(wiz->Command4);
            if (c.move == Back) click(wiz->Command7);
            // Book step three wants a title before Next goes on.
            if (!file && wiz->steps().step() == books::PictureBookWizardStep::Three)
                typeText(wiz->Text2, "A title");
            const std::string at = std::string(file ? "file " : "book ") + c.heading;
            // rfind with position 0 is a starts-with test, so "Step One" matches "Step One -
            // Selecting the pictures". It asserts because after a missed step the remaining rows
            // would check the wrong page.
            ASSERT_EQ(wiz->Label4[0].Caption().rfind(c.heading, 0), 0u)
                << at << ": " << wiz->Label4[0].Caption();
            shoot("step-" + std::string(file ? "file-" : "book-") + std::to_string(shot++));
            // A control flagged visible is still not seen under a group drawn over it.
            const auto seen = [&](const forms::Control& control) {
                // These three groups can lie over the picture lists. The casts give the braced
                // list one pointer type.
                for (const forms::Control* over :
                     {static_cast<const forms::Control*>(&wiz->stylePanel.Picture1),
                      static_cast<const forms::Control*>(&wiz->Frame2),
                      static_cast<const forms::Control*>(&wiz->Frame4)})
                    if (over->Visible() && covers(*over, control)) return false;
                return control.Visible();
            };
            EXPECT_EQ(seen(wiz->List2), c.pick) << at;
            EXPECT_EQ(seen(wiz->Command2), c.pick) << at;
            EXPECT_EQ(wiz->stylePanel.Picture1.Visible(), c.style) << at;
            EXPECT_EQ(wiz->Frame2.Visible(), c.titles || c.ordering) << at;
            // Frame3 can keep its own flag set while Frame2 is hidden, so both flags have to be
            // read.
            EXPECT_EQ(wiz->Frame3.Visible() && wiz->Frame2.Visible(), c.ordering) << at; // inside Frame2
            EXPECT_EQ(wiz->Frame4.Visible(), c.name) << at;
            // Back is missing throughout file mode, and in book mode on step one only.
            EXPECT_EQ(wiz->Command7.Visible(), !file && !c.pick) << at;
            // The name step keeps the folder boxes and their labels.
            EXPECT_EQ(seen(wiz->Dir1), c.pick || c.name) << at;
            EXPECT_EQ(seen(wiz->Label5[2]), c.pick || c.name) << at;
            if (c.name) {
                // The name step swaps its controls by mode: the check box belongs to file mode,
                // the two text boxes to book mode.
                EXPECT_EQ(wiz->Check1.Visible(), file);
                EXPECT_EQ(wiz->Text4.Visible(), !file);
                EXPECT_EQ(wiz->Text6.Visible(), !file);
            }
        }
    }
}

TEST_F(PictureBookWizardTest, PreviewIsDecodedShrunkAndStretchedIntoTheBox) {
    // Chosen well above the box's size, so the decoded picture has to be shrunk to pass the limits
    // below.
    writeFile(driveC + "/pics/big.bmp", books_test::bitmapFile(1200, 900));
    wiz->showPreview("C:\\pics\\big.bmp");
    const forms::Picture shown = wiz->Image1.Picture();
    ASSERT_FALSE(shown.empty());
    EXPECT_LE(shown.widthPixels(), forms::twipsToPixels(PictureBookWizard::kPreviewWidth));
    EXPECT_LE(shown.heightPixels(), forms::twipsToPixels(PictureBookWizard::kPreviewHeight));
    // The box keeps its full size even where the shrunk picture is smaller; the picture is
    // stretched to fill it.
    EXPECT_EQ(wiz->Image1.Width(), PictureBookWizard::kPreviewWidth);
    EXPECT_EQ(wiz->Image1.Height(), PictureBookWizard::kPreviewHeight);
    wiz->clearPreview();
    EXPECT_TRUE(wiz->Image1.Picture().empty());
    wiz->showPreview("C:\\pics\\missing.jpg"); // a picture that cannot be read leaves the box empty
    EXPECT_TRUE(wiz->Image1.Picture().empty());
}

// A drive without its medium is named and both boxes stay where they were.
class PictureBookWizardDrivesTest : public PictureBookWizardTest {
protected:
    void SetUp() override {
        PictureBookWizardTest::SetUp();
        // Needs the scratch folder from the base set-up. Nothing here creates no-medium, so E: is
        // a removable drive that cannot be read.
        setenv("TORVANE_DRIVES", ("E:removable=" + scratch + "/no-medium").c_str(), 1);
        // The variable takes effect only when the drives are read again, and Drive1 was filled
        // before that, so it needs its own refresh as well.
        sys::reloadDrives();
        wiz->Drive1.Refresh();
    }
    void TearDown() override {
        // Unset before the drives are reloaded, or E: would still be there for later tests in the
        // same process.
        unsetenv("TORVANE_DRIVES");
        PictureBookWizardTest::TearDown();
        sys::reloadDrives();
    }
};

TEST_F(PictureBookWizardDrivesTest, UnreadableDriveIsNamedAndTheBoxesStay) {
    int drive = -1;
    // Found by its first two characters, since an entry may carry more text after the letter. A
    // drive that is not listed leaves -1 and stops the test.
    for (int i = 0; i < wiz->Drive1.ListCount(); ++i)
        if (wiz->Drive1.List(i).rfind("e:", 0) == 0) drive = i;
    ASSERT_NE(drive, -1);
    dialogs.expectMessage("");
    wiz->Drive1.ListIndex(drive); // the user's choice
    EXPECT_EQ(wiz->Dir1.Path(), "C:\\pics");
    EXPECT_EQ(wiz->File1.Path(), "C:\\pics");
    EXPECT_EQ(wiz->Drive1.Drive().substr(0, 2), "c:");
    // The prefix must stay in step with Dir1, or a picture added next would get a path on the
    // drive that failed.
    EXPECT_EQ(wiz->pickDir, "C:\\pics\\");
}

// ---- The style panel

class StylePanelTest : public PictureBookWizardTest {
protected:
    StylePanel& panel() { return wiz->stylePanel; }
};

TEST_F(StylePanelTest, LadderFromTwelveDownTwiceAndUpOnce) {
    StylePanel& p = panel();
    EXPECT_EQ(p.Text1.Font().Name, "Times New Roman");
    EXPECT_EQ(p.Text1.Font().Size, 12);
    EXPECT_EQ(p.Text1.Text(), decoder::stylePreviewText());
    // The sizes are 8, 10, 12, 14, 18, 24 and 36, starting from 12. Command14 goes one down,
    // Command13 one up, and each is disabled at its own end.
    click(p.Command14);
    EXPECT_EQ(p.Text1.Font().Size, 10);
    EXPECT_TRUE(p.Command14.Enabled());
    click(p.Command14);
    EXPECT_EQ(p.Text1.Font().Size, 8);
    EXPECT_FALSE(p.Command14.Enabled());
    click(p.Command13);
    EXPECT_EQ(p.Text1.Font().Size, 10);
    // One step up from the bottom has to enable the down button again.
    EXPECT_TRUE(p.Command14.Enabled());
    for (int i = 0; i < 4; ++i) click(p.Command13); // 12, 14, 18, 24
    EXPECT_TRUE(p.Command13.Enabled());
    click(p.Command13);
    EXPECT_EQ(p.Text1.Font().Size, 36);
    EXPECT_FALSE(p.Command13.Enabled());
}

TEST_F(StylePanelTest, SampleTextEndsEachOfItsSevenLinesWithABlank) {
    const std::string text = decoder::stylePreviewText();
    // The 38 characters are 35 of text, the blank, and the carriage return and line feed.
    EXPECT_EQ(text.substr(0, 38), "This is approximately how your text \r\n");
    EXPECT_EQ(text.substr(text.size() - 52), "(whoever reads the file) default browser settings \r\n");
    std::size_t lines = 0;
    // Counts only line ends that follow a blank, so a line that lost its blank would bring the
    // total below seven.
    for (std::size_t at = text.find(" \r\n"); at != std::string::npos; at = text.find(" \r\n", at + 1))
        ++lines;
    EXPECT_EQ(lines, 7u);
}

TEST_F(StylePanelTest, CancelledColourDialogChangesNothing) {
    StylePanel& p = panel();
    // One empty answer for each of the two colour buttons; an empty answer is a cancelled dialog.
    dialogs.expectColour(std::nullopt).expectColour(std::nullopt);
    click(p.Command8);
    click(p.Command9);
    EXPECT_FALSE(p.style().colorsChosen);
    EXPECT_EQ(p.Text1.BackColor(), forms::vbWhite);
    EXPECT_EQ(p.Picture1.BackColor(), forms::vbWhite);
    EXPECT_EQ(p.Text1.ForeColor(), forms::vbBlack);
}

TEST_F(StylePanelTest, ColoursBoldItalicAndResetWhichKeepsColorsChosen) {
    StylePanel& p = panel();
    // Colours keep red in the lowest byte, so 0x0000FF is red.
    constexpr forms::Colour kRed = 0x0000FF, kGreen = 0x00FF00;
    // Answers are used in the order of the clicks: the first becomes the background, the second
    // the letters' colour.
    dialogs.expectColour(kRed).expectColour(kGreen);
    click(p.Command8);
    click(p.Command9);
    EXPECT_EQ(p.Picture1.BackColor(), kRed);
    EXPECT_EQ(p.Text1.BackColor(), kRed);
    EXPECT_EQ(p.Text1.ForeColor(), kGreen);
    EXPECT_TRUE(p.style().colorsChosen);
    click(p.Command10);
    click(p.Command11);
    // Moves the size from 12 to 14, so that the reset below has a size to put back.
    click(p.Command13);
    EXPECT_TRUE(p.Text1.Font().Bold);
    EXPECT_TRUE(p.Text1.Font().Italic);
    // The caption tells what the next click will do, not the present state.
    EXPECT_EQ(p.Command10.Caption(), "Make the letters not bold");
    EXPECT_EQ(p.Command11.Caption(), "Make the letters not italicized");
    wiz->Show();
    click(wiz->Command1);
    select({"a.jpg"});
    click(wiz->Command2); // a picture, so Next goes on to the style panel
    click(wiz->Command4);
    ASSERT_EQ(wiz->Label4[0].Caption(), "Step Two - Letter sizes and colors");
    EXPECT_TRUE(p.Picture1.Visible());
    shoot("style-panel");

    click(p.Command12);
    EXPECT_EQ(p.Picture1.BackColor(), forms::vbWhite);
    EXPECT_EQ(p.Text1.BackColor(), forms::vbWhite);
    EXPECT_EQ(p.Text1.ForeColor(), forms::vbBlack);
    EXPECT_EQ(p.Text1.Font().Size, 12);
    EXPECT_FALSE(p.Text1.Font().Bold);
    EXPECT_FALSE(p.Text1.Font().Italic);
    EXPECT_EQ(p.Command10.Caption(), "Make the letters bold");
    EXPECT_EQ(p.Command11.Caption(), "Make the letters italicized");
    // The flag records that a colour was picked in a dialog, not that the colours differ from the
    // defaults, so the reset leaves it set.
    EXPECT_TRUE(p.style().colorsChosen);
}

} // namespace
