// The picture-book wizard's step machine: the Next/Back table in both modes, the titles and
// captions, the ordering and its check, the name step and the refusals.
#include "decoder/books/picture_book_wizard_steps.h"
#include "decoder/books/picture_book_wizard_texts.h"

#include <gtest/gtest.h>

#include <functional>

using namespace decoder::books;
namespace t = decoder::books::htx_texts;

namespace {

// The heading, the visible groups and the Next button, in one line.
std::string describe(const PictureBookWizardView& v) {
    // A group is named only when all of its controls are on. A word in the row therefore proves
    // the whole group is shown, while a missing word proves only that at least one of them is off.
    const PictureBookWizardControls& c = v.controls;
    std::string groups;
    // Words are joined by single spaces in the order of the calls below, so moving a call changes
    // the expected rows of the tests.
    const auto add = [&](bool on, const char* name) {
        if (!on) return;
        if (!groups.empty()) groups += ' ';
        groups += name;
    };
    add(c.pictureLists && c.pictureListButtons, "lists");
    add(c.directoryBox && c.driveBox, "dirs");
    add(c.fileBox, "files");
    add(c.directoriesLabel && c.filesLabel, "labels");
    add(c.backVisible, "back");
    add(c.stylePanel, "style");
    add(c.titlesFrame, "titles");
    add(c.titlesFrame && c.orderingFrame, "ordering"); // it lies inside the titles frame
    add(c.nameFrame, "name");
    add(c.thumbnailControls, "thumbs");
    return v.heading + " | " + groups + " | " + c.nextCaption + (c.nextEnabled ? " on" : " off");
}

// Returns a wizard at step one with p0.jpg, p1.jpg and so on picked from C:\photos. The mode is
// set before start, and the folder before the files, because addFiles joins the names to the
// current folder: p0.jpg is kept as C:\photos\p0.jpg. Everything runs without a window: calls
// change the view, and whatever a form would have to do comes back as effects.
PictureBookWizardSteps wizardWith(int pictures, bool fileMode) {
    PictureBookWizardSteps wizard("C:\\Quellion", "C:\\Suite");
    if (fileMode) wizard.setUpFileMode();
    wizard.start();
    wizard.directoryChanged("C:\\photos");
    std::vector<std::string> names;
    for (int i = 0; i < pictures; ++i) names.push_back("p" + std::to_string(i) + ".jpg");
    wizard.addFiles(names);
    return wizard;
}

// Types a title for each picture of step three and leaves the step.
void titleEveryPicture(PictureBookWizardSteps& wizard, const std::string& prefix) {
    const int count = static_cast<int>(wizard.view().list1.size());
    for (int i = 0; i < count; ++i) {
        wizard.typeTitle(prefix + std::to_string(i));
        // The last title is taken over by next() and not by nextPicture(), so three pictures need
        // two moves and then one Next.
        if (i + 1 < count) {
            EXPECT_TRUE(wizard.nextPicture().messages.empty());
        }
    }
    EXPECT_TRUE(wizard.next().messages.empty());
}

} // namespace

TEST(PictureBookWizardSteps, NextAndBackWalkTheStepsInBookMode) {
    PictureBookWizardSteps wizard = wizardWith(2, false);
    // One step of the walk. All rows act on the same wizard, so each expected text depends on
    // every row before it, and rows cannot be moved or dropped singly.
    struct Row {
        const char* action;
        std::function<void()> act;
        std::string expected;
    };
    const auto next = [&] { (void)wizard.next(); };
    const auto back = [&] { (void)wizard.back(); };
    // Step three has Next off until the last picture has its title, which is why the "titles" row
    // stands where a "next" would be expected. Coming back to step three turns Next off again, as
    // the titles start over. The last row presses Back on step one, where nothing may change.
    const std::vector<Row> rows = {
        {"start", [] {}, "Step One - Selecting the pictures | lists dirs files labels | Next  > on"},
        {"next", next, "Step Two - Letter sizes and colors | back style | Next  > on"},
        {"next", next, "Step Three - Adding Titles and Captions | back titles | Next  > off"},
        {"titles", [&] { titleEveryPicture(wizard, "T"); },
         "Step Four - Setting the picture page order | back titles ordering | Next  > on"},
        {"next", next,
         "Step Five - Creating the HTX / HTML files | dirs files labels back name | Finish off"},
        {"back", back, "Step Four - Setting the picture page order | back titles ordering | Next  > on"},
        {"back", back, "Step Three - Adding Titles and Captions | back titles | Next  > off"},
        {"back", back, "Step Two - Letter sizes and colors | back style | Next  > on"},
        {"back", back, "Step One - Selecting the pictures | lists dirs files labels | Next  > on"},
        {"back", back, "Step One - Selecting the pictures | lists dirs files labels | Next  > on"},
    };
    for (const Row& row : rows) {
        row.act();
        EXPECT_EQ(describe(wizard.view()), row.expected) << row.action;
    }
    // Back on step one the file box must look for pictures again, after the name step had set
    // another pattern.
    EXPECT_EQ(wizard.view().controls.filePattern, t::kPicturePattern);
}

TEST(PictureBookWizardSteps, FileModeHasNoBackAndStepThreeIsTheNameStep) {
    PictureBookWizardSteps wizard = wizardWith(2, true);
    EXPECT_EQ(wizard.mode(), PictureBookWizardMode::File);
    const std::vector<std::string> expected = {
        "Step Two - Setting the pictures order | lists dirs titles ordering thumbs | Next  > on",
        "Step Three - Creating the PICS file | lists dirs files labels name thumbs | Finish off",
    };
    // Both Next calls pass without any drops, because the order step starts with every picture
    // placed.
    for (const std::string& row : expected) {
        EXPECT_TRUE(wizard.next().messages.empty());
        EXPECT_EQ(describe(wizard.view()), row);
        (void)wizard.back(); // never shown in file mode: changes nothing
        EXPECT_EQ(describe(wizard.view()), row);
    }
    const PictureBookWizardView& v = wizard.view();
    EXPECT_EQ(v.controls.nameLabel, t::kPicsNameLabel);
    EXPECT_FALSE(v.controls.bookNameControls);
    EXPECT_EQ(v.controls.filePattern, t::kPicsPattern);

    wizard.typeName("holiday");
    // Finish writes nothing itself; it returns the work for the caller to do. Typing the name
    // first is what enables it.
    const PictureBookWizardEffects finish = wizard.next();
    EXPECT_EQ(finish.work, PictureBookWizardWork::WritePicsFile);
}

// The PICS maker's order step shows the frame with the picture counter: it counts what was picked.
TEST(PictureBookWizardSteps, FileModeCountsThePicturesPicked) {
    PictureBookWizardSteps wizard = wizardWith(3, true);
    EXPECT_TRUE(wizard.next().messages.empty());
    EXPECT_EQ(wizard.view().controls.pictureCounter, "Picture 1 of 3");
    // No row of the order lists has been clicked yet, so there is nothing to preview, although the
    // counter already speaks of picture 1.
    EXPECT_TRUE(wizard.view().controls.previewPath.empty());
}

TEST(PictureBookWizardSteps, FileModeSetUpChangesTheWelcomePage) {
    PictureBookWizardSteps wizard("C:\\Quellion", "C:\\Suite");
    // Book mode is what a new wizard has; file mode must be asked for.
    EXPECT_EQ(wizard.mode(), PictureBookWizardMode::Book);
    EXPECT_EQ(wizard.view().welcome.heading, t::kBookWelcome);
    wizard.setUpFileMode();
    const PictureBookWizardView& v = wizard.view();
    EXPECT_EQ(v.caption, "PICS Multiple Picture File Maker");
    EXPECT_EQ(v.welcome.heading, "Welcome to the PICS multiple picture file maker");
    EXPECT_EQ(v.welcome.introduction, t::kPicsIntroduction);
    EXPECT_FALSE(v.welcome.secondParagraphVisible);
    EXPECT_FALSE(v.welcome.linksVisible);
    // The step panel stays hidden until start() is called, so the new texts are seen on the
    // welcome page.
    EXPECT_FALSE(v.controls.stepPanel);
}

TEST(PictureBookWizardSteps, StepOneAddsByExactPathAndNeedsPicturesToGoOn) {
    PictureBookWizardSteps wizard("C:\\Quellion", "C:\\Suite");
    wizard.start();
    (void)wizard.next();
    EXPECT_EQ(wizard.step(), PictureBookWizardStep::One) << "Next is disabled with no pictures";

    // A drive's root already ends in a backslash and must not get a second one, while D:\trip
    // needs one before the name: D:\a.jpg, but D:\trip\a.jpg.
    wizard.directoryChanged("D:\\");
    EXPECT_EQ(wizard.view().pickDir, "D:\\");
    wizard.addFiles({"a.jpg", "b.jpg"});
    wizard.addFiles({"a.jpg"}); // the same file again: kept once
    wizard.directoryChanged("D:\\trip");
    EXPECT_EQ(wizard.view().directoryText, "D:\\trip");
    wizard.addFiles({"a.jpg"}); // the same name from another folder: a second picture
    // Four names were added and three remain. list1 holds the full paths and decides what is a
    // duplicate; list2 holds the bare names at the same positions, so "a.jpg" may occur there
    // twice.
    EXPECT_EQ(wizard.view().list1, (std::vector<std::string>{"D:\\a.jpg", "D:\\b.jpg", "D:\\trip\\a.jpg"}));
    EXPECT_EQ(wizard.view().list2, (std::vector<std::string>{"a.jpg", "b.jpg", "a.jpg"}));
    EXPECT_TRUE(wizard.view().controls.nextEnabled);
    EXPECT_TRUE(wizard.view().controls.nextIsDefault);

    wizard.resetPictures();
    EXPECT_TRUE(wizard.view().list1.empty());
    // With the list empty again, step one is closed as it was at the start.
    EXPECT_FALSE(wizard.view().controls.nextEnabled);
}

TEST(PictureBookWizardSteps, CallerFilledListPassesStepOne) {
    PictureBookWizardSteps wizard("C:\\Quellion", "C:\\Suite");
    wizard.setUpFileMode();
    // The pictures are handed over before start(), which must keep them. The wizard then has
    // enough to leave step one without any folder or file being picked.
    wizard.addCallerPicture("E:\\fav\\one.jpg", "one.jpg");
    wizard.addCallerPicture("E:\\fav\\two.jpg", "two.jpg");
    wizard.start();
    (void)wizard.next();
    EXPECT_EQ(wizard.step(), PictureBookWizardStep::Two);
    EXPECT_EQ(wizard.view().list3, (std::vector<std::string>{"one.jpg", "two.jpg"}));
}

TEST(PictureBookWizardSteps, BackFromStepTwoShowsTheBrowseLabelsAgain) {
    PictureBookWizardSteps wizard = wizardWith(1, false);
    (void)wizard.next();
    // Step two needs the room of the browse controls, so the labels are hidden there and must be
    // restored on the way back.
    EXPECT_FALSE(wizard.view().controls.directoriesLabel);
    (void)wizard.back();
    EXPECT_TRUE(wizard.view().controls.directoriesLabel);
    EXPECT_TRUE(wizard.view().controls.filesLabel);
    EXPECT_FALSE(wizard.view().controls.stylePanel);
}

TEST(PictureBookWizardSteps, TitlesAndCaptionsAreRecordedPerPicture) {
    PictureBookWizardSteps wizard = wizardWith(3, false);
    (void)wizard.next();
    PictureBookWizardEffects effects = wizard.next();
    EXPECT_EQ(effects.focus, PictureBookWizardFocus::TitleBox);
    // The reference shows the wizard's current state after each later call, so the checks below
    // need not fetch the view again.
    const PictureBookWizardView& v = wizard.view();
    EXPECT_EQ(v.controls.pictureCounter, "Picture 1 of 3");
    EXPECT_EQ(v.controls.previewPath, "C:\\photos\\p0.jpg");
    EXPECT_TRUE(v.controls.nextPictureVisible);

    // No title: told, and the picture stays.
    effects = wizard.nextPicture();
    EXPECT_EQ(effects.messages, std::vector<std::string>{t::kTitleNeeded});
    EXPECT_EQ(v.label8, 0);

    wizard.typeTitle("Beach");
    wizard.typeCaption("Sunny\r\nday");
    effects = wizard.nextPicture();
    EXPECT_EQ(v.label8, 1);
    EXPECT_EQ(v.controls.pictureCounter, "Picture 2 of 3");
    EXPECT_EQ(v.controls.previewPath, "C:\\photos\\p1.jpg");
    ASSERT_EQ(effects.captionFiles.size(), 1u);
    // The index counts from 0, while the counter on screen counts from 1: this is the text of
    // "Picture 1 of 3", delivered as the wizard moves on to picture 2.
    EXPECT_EQ(effects.captionFiles[0].picture, 0);
    EXPECT_EQ(effects.captionFiles[0].text, "Sunny\r\nday");
    EXPECT_EQ(v.titleText, "");
    EXPECT_EQ(v.captionText, "");
    // Next stays off until the last picture is reached, so no picture can be skipped.
    EXPECT_FALSE(v.controls.nextEnabled);

    wizard.setCaptionAbove(false); // kept for the pictures after it
    wizard.typeTitle("Dunes");
    (void)wizard.nextPicture();
    EXPECT_TRUE(v.controls.nextEnabled) << "the last picture enables Next";
    EXPECT_FALSE(v.controls.nextPictureEnabled);

    // An empty last title is refused like the others.
    wizard.typeTitle("x");
    // Typing and then deleting leaves the button enabled with an empty title, so next() has to
    // check the title itself.
    wizard.typeTitle("");
    effects = wizard.next();
    EXPECT_EQ(effects.messages, std::vector<std::string>{t::kTitleNeeded});
    EXPECT_EQ(wizard.step(), PictureBookWizardStep::Three);

    wizard.typeTitle("Harbour");
    wizard.typeCaption("Boats");
    effects = wizard.next();
    EXPECT_EQ(wizard.step(), PictureBookWizardStep::Four);
    // Leaving the step saves the last picture's caption just as nextPicture() does for the ones
    // before it.
    ASSERT_EQ(effects.captionFiles.size(), 1u);
    EXPECT_EQ(effects.captionFiles[0].picture, 2);
    // The leading digit is the caption's place: 1 above, 0 below. Beach was finished before
    // setCaptionAbove(false), Dunes and Harbour after it.
    EXPECT_EQ(v.list6, (std::vector<std::string>{"1Beach", "0Dunes", "0Harbour"}));
    // Dunes has no caption but keeps an empty entry, so the captions stay in step with the
    // pictures.
    EXPECT_EQ(v.captions, (std::vector<std::string>{"Sunny\r\nday", "", "Boats"}));
    EXPECT_EQ(v.controls.previewPath, "");
}

TEST(PictureBookWizardSteps, SinglePictureBook) {
    PictureBookWizardSteps wizard = wizardWith(1, false);
    (void)wizard.next();
    (void)wizard.next();
    const PictureBookWizardView& v = wizard.view();
    // With a single picture there is nothing to move on to, so the title alone decides whether
    // Next is enabled.
    EXPECT_FALSE(v.controls.nextPictureVisible);
    EXPECT_FALSE(v.controls.nextEnabled);
    wizard.typeTitle("Only");
    EXPECT_TRUE(v.controls.nextEnabled);
    (void)wizard.next();
    EXPECT_TRUE(v.controls.onlyOnePictureLabel);
    EXPECT_FALSE(v.controls.orderingEnabled);
    // The only picture is already placed. If clearing worked here, the list would be empty while
    // the ordering controls are disabled, and the check for a complete order could not be met.
    wizard.clearNewOrder(); // disabled: nothing changes
    EXPECT_EQ(v.list4.size(), 1u);
    EXPECT_TRUE(wizard.next().messages.empty());
    EXPECT_EQ(wizard.step(), PictureBookWizardStep::Five);
}

TEST(PictureBookWizardSteps, OrderingCheckWantsEveryPicturePlaced) {
    PictureBookWizardSteps wizard = wizardWith(3, true);
    (void)wizard.next();
    const PictureBookWizardView& v = wizard.view();
    EXPECT_TRUE(v.controls.orderingEnabled);
    EXPECT_FALSE(v.controls.onlyOnePictureLabel);
    // list5 holds, as text, the picked position of each row in the new order. On entry it is the
    // picked order itself.
    EXPECT_EQ(v.list5, (std::vector<std::string>{"0", "1", "2"}));

    wizard.clearNewOrder();
    // A drop places its rows in list order whatever order they are given in, so {2, 0} yields p0
    // and then p2. Dropping row 0 again adds nothing.
    wizard.dropOnNewOrder({2, 0});
    wizard.dropOnNewOrder({0}); // already placed
    EXPECT_EQ(v.list4, (std::vector<std::string>{"p0.jpg", "p2.jpg"}));
    PictureBookWizardEffects effects = wizard.next();
    // Two of three placed is refused, and the drops made so far remain, so only the missing
    // picture has to be added.
    EXPECT_EQ(effects.messages, std::vector<std::string>{t::kOrderIncomplete});
    EXPECT_EQ(wizard.step(), PictureBookWizardStep::Two);

    wizard.dropOnNewOrder({1});
    // Row 2 of the new order is p1.jpg, the last one dropped; the preview must follow the new
    // order and not the picked one, where row 2 is p2.jpg.
    wizard.clickNewOrder(2);
    EXPECT_EQ(v.controls.previewPath, "C:\\photos\\p1.jpg");
    effects = wizard.next();
    EXPECT_TRUE(effects.messages.empty());
    EXPECT_EQ(wizard.step(), PictureBookWizardStep::Three);
    // File mode: the paths now follow the new order; the old list is kept beside them.
    EXPECT_EQ(v.list1,
              (std::vector<std::string>{"C:\\photos\\p0.jpg", "C:\\photos\\p2.jpg", "C:\\photos\\p1.jpg"}));
    // In step one list2 held bare names; after the ordering step of file mode it holds the full
    // paths in their old order.
    EXPECT_EQ(v.list2,
              (std::vector<std::string>{"C:\\photos\\p0.jpg", "C:\\photos\\p1.jpg", "C:\\photos\\p2.jpg"}));
    wizard.clearNewOrder(); // past the ordering step: the order stays
    EXPECT_EQ(v.list5, (std::vector<std::string>{"0", "2", "1"}));
}

TEST(PictureBookWizardSteps, EqualNamesFromTwoFoldersCanBothBePlaced) {
    PictureBookWizardSteps wizard("C:\\Quellion", "C:\\Suite");
    wizard.setUpFileMode();
    wizard.start();
    // Both folders supply the same file name, so the placed pictures can be told apart only by
    // their position, not by their name.
    for (const char* folder : {"C:\\one", "C:\\two"}) {
        wizard.directoryChanged(folder);
        wizard.addFiles({"same.jpg"});
    }
    (void)wizard.next();
    wizard.clearNewOrder();
    wizard.dropOnNewOrder({1});
    wizard.dropOnNewOrder({0});
    // Picture 1 was dropped first, so the top row has to preview the file from the second folder
    // even though both rows read "same.jpg".
    wizard.clickNewOrder(0);
    EXPECT_EQ(wizard.view().controls.previewPath, "C:\\two\\same.jpg");
    EXPECT_TRUE(wizard.next().messages.empty());
    EXPECT_EQ(wizard.view().list1, (std::vector<std::string>{"C:\\two\\same.jpg", "C:\\one\\same.jpg"}));
}

TEST(PictureBookWizardSteps, BackToTitlesStartsOverAndForgetsTheNewOrder) {
    PictureBookWizardSteps wizard = wizardWith(3, false);
    (void)wizard.next();
    (void)wizard.next();
    // The helper presses Next after the last title, so the wizard is now on the ordering step.
    titleEveryPicture(wizard, "old");
    wizard.clearNewOrder();
    // Three rows in one drop keep the list's order; the reversed order below takes three separate
    // drops.
    wizard.dropOnNewOrder({2, 1, 0});
    EXPECT_EQ(wizard.view().list5, (std::vector<std::string>{"0", "1", "2"})) << "dropped in list order";
    wizard.clearNewOrder();
    for (int i : {2, 1, 0}) wizard.dropOnNewOrder({i});
    EXPECT_EQ(wizard.view().list5, (std::vector<std::string>{"2", "1", "0"}));

    wizard.typePassword("secret");
    (void)wizard.back();
    const PictureBookWizardView& v = wizard.view();
    // Going back to the titles drops what was entered from there on: the picture position, the
    // recorded titles and the password.
    EXPECT_EQ(v.label8, 0);
    EXPECT_TRUE(v.list6.empty());
    EXPECT_EQ(v.passwordText, "");
    EXPECT_FALSE(v.controls.orderingFrame);

    titleEveryPicture(wizard, "new");
    // Three entries and not six: the old titles were emptied before the new ones were added.
    EXPECT_EQ(v.list6, (std::vector<std::string>{"1new0", "1new1", "1new2"}));
    EXPECT_EQ(v.list4, (std::vector<std::string>{"p0.jpg", "p1.jpg", "p2.jpg"}));
    // The reversed order from before is forgotten too, and the pictures stand in picked order
    // again.
    EXPECT_EQ(v.list5, (std::vector<std::string>{"0", "1", "2"}));
}

TEST(PictureBookWizardSteps, NameStepBrowsesToTheBooksFolderAndRefusesAnEmptyName) {
    PictureBookWizardSteps wizard = wizardWith(1, false);
    (void)wizard.next();
    (void)wizard.next();
    wizard.typeTitle("Only");
    (void)wizard.next();
    wizard.typePassword("kept until the name step");
    PictureBookWizardEffects effects = wizard.next();
    // The wizard cannot browse by itself. It names the drive and folder, and the caller reports
    // back through directoryChanged once it has gone there.
    ASSERT_TRUE(effects.browseTo.has_value());
    EXPECT_EQ(effects.browseTo->drive, "C:");
    // The folder is built from the second constructor argument, C:\Suite.
    EXPECT_EQ(effects.browseTo->directory, "C:\\Suite\\zip-htx directory");
    EXPECT_EQ(effects.focus, PictureBookWizardFocus::NameBox);
    const PictureBookWizardView& v = wizard.view();
    EXPECT_EQ(v.passwordText, "");
    EXPECT_EQ(v.controls.filePattern, t::kBookPattern);
    wizard.directoryChanged(effects.browseTo->directory);
    EXPECT_EQ(v.directoryText, "C:\\Suite\\zip-htx directory");

    effects = wizard.editDirectoryText("C:\\elsewhere");
    EXPECT_EQ(effects.messages, std::vector<std::string>{t::kDirectoryFixed});
    // The typed path is put back to the current folder, so the box and the place written to cannot
    // differ.
    EXPECT_EQ(v.directoryText, "C:\\Suite\\zip-htx directory");

    (void)wizard.next();
    EXPECT_EQ(v.controls.nextEnabled, false) << "Finish waits for typing";
    // Typing enables Finish and deleting the text does not disable it, so this is how an empty
    // name reaches the check in next().
    wizard.typeName("a");
    wizard.typeName("");
    effects = wizard.next();
    EXPECT_EQ(effects.messages, std::vector<std::string>{t::kNameNeeded});
    EXPECT_EQ(effects.focus, PictureBookWizardFocus::NameBox);
    EXPECT_EQ(effects.work, PictureBookWizardWork::None);

    wizard.typeName("album");
    // The wizard stays on the name step after handing out the work, because the caller may still
    // have to report through nameTaken() that the name exists. That clears the name and returns
    // the focus for another try.
    EXPECT_EQ(wizard.next().work, PictureBookWizardWork::WriteBook);
    effects = wizard.nameTaken();
    EXPECT_EQ(v.nameText, "");
    EXPECT_EQ(effects.focus, PictureBookWizardFocus::NameBox);

    // Cancel only asks the caller to close, but hides the step panel at once.
    EXPECT_TRUE(wizard.cancel().close);
    EXPECT_FALSE(v.controls.stepPanel);
}

TEST(PictureBookWizardSteps, StepAndModeComeFromTheTexts) {
    struct Case {
        const char* text;
        PictureBookWizardStep step;
    };
    // The step is read from the beginning of the heading: "Step Thr" is enough for step three,
    // while "Step" alone fits none and gives Other.
    for (const Case& c :
         {Case{"Step One - x", PictureBookWizardStep::One}, Case{"Step Thr", PictureBookWizardStep::Three},
          Case{"Step Fiv", PictureBookWizardStep::Five}, Case{"Step", PictureBookWizardStep::Other}}) {
        EXPECT_EQ(pictureBookWizardStepOf(c.text), c.step) << c.text;
    }
    EXPECT_EQ(pictureBookWizardModeOf("PICS file"), PictureBookWizardMode::File);
    // A text that is not recognised as PICS falls back to book mode.
    EXPECT_EQ(pictureBookWizardModeOf("PIC"), PictureBookWizardMode::Book);
    // A backslash is added only where one is missing, so the result can always be followed
    // directly by a file name.
    EXPECT_EQ(pickDirOf("C:\\"), "C:\\");
    EXPECT_EQ(pickDirOf("C:\\pics"), "C:\\pics\\");
}
