// The create wizard on the real launcher and chooser: a ZIP archive made step by step with and
// without a password (read back by unzip), the chooser's picking mode, the page panel, the
// refusals and a write that fails. Each step is grabbed as a picture when
// QUELLION_SCREENSHOT_DIR names a folder.
#include "decoder/archives/archive_contents_window.h"
#include "decoder/chooser/chooser_window.h"
#include "decoder/create_wizard/wizard_texts.h"
#include "decoder/launcher/launcher_window.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "tests/decoder/program_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;
namespace t = decoder::wizard_texts;

namespace {

// The program's calls, with the doors to windows of other issues recorded.
class RecordingCalls : public decoder::ProgramCalls {
public:
    void picsMaker() override { log.push_back("picsMaker"); }
    void pictureBookWizard() override { log.push_back("PictureBookWizard"); }
    // The page's path is logged with the call, so a test can check which file the reader was to be
    // opened for.
    void sizeBookReader(const std::string& page) override { log.push_back("BookReaderWindow " + page); }
    // Entries stand in the order of the calls, and the tests compare the whole list, so an
    // unexpected extra call fails as well.
    std::vector<std::string> log;
};

// Drives the wizard through the launcher's real controls. The helpers follow the user's path:
// toNamePage, typeName, next, then pick, with next again to write the archive and once more to
// finish. A fatal check inside a helper ends only that helper, not the test that called it.
class Wizard : public decoder_test::ProgramTest<RecordingCalls> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // If the base setup failed, the launcher may not exist, and showing it would crash the run
        // instead of reporting the failure.
        if (HasFatalFailure()) return;
        fs::create_directories(driveC + "/in");
        writeFile(driveC + "/in/a.txt", "first file\r\n");
        writeFile(driveC + "/in/b b.txt", std::string(5000, 'b'));
        // One name has a blank and one is long with several blanks, so quoting or shortening a
        // name on its way into the archive would be noticed.
        writeFile(driveC + "/in/Long name of the third file.dat", "third");
        decoder::launcherWindow->Show();
    }
    void shoot(forms::Form& f, const std::string& name) {
        // Pending events are handled even when no picture is wanted, so a test runs the same way
        // with and without the variable.
        forms::testing::settle();
        if (const char* folder = std::getenv("QUELLION_SCREENSHOT_DIR"))
            forms::testing::grabPng(f, std::string(folder) + "/" + name + ".png");
    }
    decoder::LauncherWindow& w() { return *decoder::launcherWindow; }
    // One button carries every step forward; at the end it is captioned as the finish button.
    void next() { forms::testing::click(w().Command1); }

    // From the launcher's second option to the name page, in ZIP or HTX mode.
    void toNamePage(bool htx) {
        w().opt_Click(2);
        ASSERT_TRUE(w().Picture4.Visible());
        ASSERT_EQ(w().Label4.Caption(), t::kStepOne);
        // The timer rests while the wizard is open and must run again once it closes, which
        // several tests check at their end.
        EXPECT_FALSE(w().Timer2.Enabled());
        shoot(w(), "wizard-0-options");
        if (htx) {
            // The HTX way has one more frame: the third option opens it and its first choice
            // starts the book. The ZIP option leads straight to the folder page.
            forms::testing::click(w().Opti[2]);
            shoot(w(), "wizard-1-htx-frame");
            forms::testing::click(w().Option2[0]);
        } else {
            forms::testing::click(w().Opti[1]);
        }
        shoot(w(), "wizard-1-folder");
        // The folder is left as offered; this click only leaves step one.
        next();
        ASSERT_EQ(w().Label4.Caption(), htx ? t::kStepTwoHtx : t::kStepTwoZip);
    }
    void typeName(const std::string& name, const std::string& password) {
        // The name is set as a property, but the password goes through keyboard input, as a user
        // would enter it.
        w().Text2.Text(name);
        forms::testing::typeText(w().Text3, password);
    }
    // The chooser opened by "Add to this list", the named files of C:\in picked and Done.
    void pick(const std::vector<std::string>& names) {
        forms::testing::click(w().Command3);
        ASSERT_TRUE(decoder::chooserWindow.isLoaded());
        decoder::ChooserWindow& c = *decoder::chooserWindow;
        ASSERT_TRUE(c.Dir1.Path("C:\\in"));
        // Every row is set, not only the wanted ones, so a selection left from before cannot slip
        // in.
        for (int i = 0; i < c.File1.ListCount(); ++i)
            c.File1.Selected(i, std::find(names.begin(), names.end(), c.File1.List(i)) != names.end());
        // The first button adds the selected files to the wizard and leaves the chooser open; the
        // second is Done and closes it.
        forms::testing::click(c.Command1);
        shoot(c, "wizard-3-chooser");
        forms::testing::click(c.Command2);
        EXPECT_FALSE(decoder::chooserWindow.isLoaded());
    }
    std::string zipFolder() const { return picks; }
    // Returns what the command printed, or an empty string if it could not be started. The exit
    // status is dropped, so callers judge by the text.
    std::string run(const std::string& command) {
        std::string out;
        if (FILE* p = ::popen(command.c_str(), "r")) {
            char buf[4096];
            while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
            ::pclose(p);
        }
        return out;
    }
};

const std::vector<std::string> kThree = {"a.txt", "b b.txt", "Long name of the third file.dat"};

TEST_F(Wizard, ZipWithAndWithoutPasswordReadsBackWithUnzip) {
    // Both rounds use the same launcher. The second, without a password, also shows that nothing
    // of the first round's password or picks is left over.
    for (const std::string password : {"s3cret", ""}) {
        const std::string name = password.empty() ? "open" : "locked";
        toNamePage(false);
        typeName(name, password);
        shoot(w(), "wizard-2-name");
        EXPECT_EQ(w().Text3.PasswordChar(), "*");
        next();
        ASSERT_EQ(w().Label4.Caption(), t::kStepThreeZip);
        // Leaving step two stores the completed name and the password in the session, and the
        // password box is emptied at once.
        EXPECT_EQ(program.session.currentName, name + ".zip");
        EXPECT_EQ(program.session.zipPassword, password);
        EXPECT_EQ(w().Text3.Text(), "");
        pick(kThree);
        shoot(w(), "wizard-4-picked");
        EXPECT_EQ(w().Label4.Caption(), t::kStepFourPicked);
        EXPECT_EQ(w().Label12.Caption(), "3 files");
        EXPECT_EQ(w().List1.ListCount(), 3);
        next();
        ASSERT_EQ(w().Label4.Caption(), t::kDone);
        EXPECT_EQ(w().Command1.Caption(), t::kFinish);
        shoot(w(), "wizard-5-done");

        const std::string archive = zipFolder() + "/" + name + ".zip";
        // With -Z1 unzip prints only the names, one to a line.
        const std::string listing = run("unzip -Z1 '" + archive + "'");
        for (const std::string& f : kThree) EXPECT_NE(listing.find(f), std::string::npos) << listing;
        const std::string out = scratch + "/" + name;
        fs::create_directories(out);
        const std::string unzip = password.empty() ? "unzip -qq " : "unzip -qq -P " + password + " ";
        // Input comes from /dev/null, so an unexpected password prompt meets the end of input and
        // fails instead of hanging the test.
        EXPECT_EQ(std::system((unzip + "'" + archive + "' -d '" + out + "' </dev/null").c_str()), 0);
        EXPECT_EQ(readFile(out + "/b b.txt"), std::string(5000, 'b'));
        if (!password.empty()) {
            // Extracts to a folder of its own, so the files from the good run are not touched. It
            // must fail, or the archive was not really encrypted.
            const std::string wrong =
                "unzip -qq -P wrong '" + archive + "' -d '" + scratch + "/w' </dev/null >/dev/null 2>&1";
            EXPECT_NE(std::system(wrong.c_str()), 0);
        }

        bool shown = false;
        // Posted before the click so that it runs while next() is still at work: the contents
        // window is looked at and unloaded in there. It refers to local variables, so it has to be
        // done before this round ends.
        forms::testing::post([&] {
            shown = decoder::archiveContentsWindow.isLoaded() && decoder::archiveContentsWindow->Visible();
            EXPECT_EQ(program.session.zipPassword, "") << "emptied before the listing";
            if (shown) {
                EXPECT_EQ(decoder::archiveContentsWindow->Caption(), name + ".zip");
                EXPECT_EQ(decoder::archiveContentsWindow->List1.ListCount(), 3);
                shoot(*decoder::archiveContentsWindow, "wizard-6-contents-" + name);
                forms::Unload(*decoder::archiveContentsWindow);
            }
        });
        next();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(w().Picture4.Visible());
        EXPECT_TRUE(w().Timer2.Enabled());
    }
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(Wizard, NameRefusalsAndAnEmptyStepThree) {
    writeFile(picks + "/taken.zip", "not mine");
    toNamePage(false);
    // The expected message is announced before the click, because the dialog comes up during it.
    dialogs.expectMessage(t::kNoNameZip);
    next();
    typeName("taken", "");
    // The typed "taken" becomes taken.zip before the folder is searched. The refusal empties the
    // box and the wizard stays at step two.
    dialogs.expectMessage("A file called taken.zip already exists");
    next();
    EXPECT_EQ(w().Text2.Text(), "");
    EXPECT_EQ(w().Label4.Caption(), t::kStepTwoZip);
    // Only the last part of a typed path is used, so the archive cannot land outside the folder.
    typeName("../x/new", "");
    next();
    EXPECT_EQ(program.session.currentName, "new.zip");
    dialogs.expectMessage(t::kNothingPicked);
    next();
    EXPECT_EQ(w().Label4.Caption(), t::kStepThreeZip);
    // The second button leaves the wizard from a step in the middle.
    forms::testing::click(w().Command2);
    EXPECT_FALSE(w().Picture4.Visible());
    EXPECT_EQ(readFile(picks + "/taken.zip"), "not mine");
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(Wizard, AFileThatTakesTheNameAfterStepTwoIsNeverOverwritten) {
    toNamePage(false);
    typeName("late", "");
    next();
    pick({"a.txt"});
    // The name was free when step two asked. The file appears only now, so the write itself has to
    // refuse an existing file; the earlier check cannot.
    writeFile(picks + "/late.zip", "appeared meanwhile");
    dialogs.expectMessage("ZIP error: ");
    next();
    // After a failed write the wizard closes without reaching the done text.
    EXPECT_NE(w().Label4.Caption(), t::kDone);
    EXPECT_FALSE(w().Picture4.Visible());
    EXPECT_EQ(readFile(picks + "/late.zip"), "appeared meanwhile");
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(Wizard, AFolderThatCannotBeWrittenGivesAZipErrorAndNoDone) {
    toNamePage(false);
    typeName("ro", "pw");
    next();
    pick({"a.txt"});
    // Without the write bit no new file can be created in the folder, though it can still be
    // listed.
    fs::permissions(picks, fs::perms::owner_read | fs::perms::owner_exec);
    if (::geteuid() == 0) // the superuser writes anyway: the write is refused as the folder would
        program.zip.zipLibrary.settings().writeFault = [](std::uint64_t, std::size_t) { return EACCES; };
    dialogs.expectMessage("ZIP error: ");
    next();
    // Restored before the checks, so that they can look into the folder and it can be cleaned up
    // whatever they find.
    fs::permissions(picks, fs::perms::owner_all);
    EXPECT_NE(w().Label4.Caption(), t::kDone);
    EXPECT_FALSE(w().Picture4.Visible());
    // The password is dropped from the session after a failure as well as after a success.
    EXPECT_EQ(program.session.zipPassword, "");
    EXPECT_FALSE(fs::exists(picks + "/ro.zip"));
    EXPECT_TRUE(dialogs.allAnswered());
}

TEST_F(Wizard, PickingSkipsNamesAlreadyChosen) {
    writeFile(driveC + "/in/sub/a.txt", "same name elsewhere");
    toNamePage(false);
    typeName("picks", "");
    next();
    forms::testing::click(w().Command3);
    decoder::ChooserWindow& c = *decoder::chooserWindow;
    ASSERT_TRUE(c.Dir1.Path("C:\\in"));
    // Unlike pick, this leaves the chooser open, so several selections can be added in one visit.
    const auto select = [&c](const std::vector<std::string>& names) {
        for (int i = 0; i < c.File1.ListCount(); ++i)
            c.File1.Selected(i, std::find(names.begin(), names.end(), c.File1.List(i)) != names.end());
        forms::testing::click(c.Command1);
    };
    select({"Long name of the third file.dat"});
    EXPECT_EQ(w().Label12.Caption(), "1 files");
    EXPECT_EQ(c.Command2.Caption(), "Done");
    // A marker text: if the label were not rewritten by the next selection, it would still say
    // "kept".
    w().Label12.Caption("kept");
    select({"b b.txt", "Long name of the third file.dat", "a.txt"});
    EXPECT_EQ(w().List1.ListCount(), 3) << "two added";
    EXPECT_EQ(w().Label12.Caption(), "3 files") << "the count follows though the last was a duplicate";
    ASSERT_TRUE(c.Dir1.Path("C:\\in\\sub"));
    // Names are compared without their folders, so the a.txt from the subfolder counts as a
    // duplicate.
    select({"a.txt"});
    EXPECT_EQ(w().List2.ListCount(), 3) << "a same name from another folder is skipped";
    select({});
    EXPECT_EQ(w().Label12.Caption(), "3 files");
    EXPECT_EQ(w().Label4.Caption(), t::kStepFourPicked);
    forms::testing::click(c.Command2);
    EXPECT_TRUE(w().Command1.Default());
    // Row 0 is the long name from the first selection. Row 1 shows that the a.txt from C:\in was
    // kept, and that this list holds full paths.
    EXPECT_EQ(w().List2.List(1), "C:\\in\\a.txt");
}

// A second round of "Add to this list" shows only its own names, but the count is of every file
// that goes into the archive.
TEST_F(Wizard, TheCountIsOfEveryFilePickedInEveryRound) {
    toNamePage(false);
    typeName("rounds", "");
    next();
    pick({"a.txt", "b b.txt", "Long name of the third file.dat"});
    EXPECT_EQ(w().Label12.Caption(), "3 files");
    // Written only now, so the new name cannot have been part of the first round.
    writeFile(driveC + "/in/d.txt", "d");
    pick({"d.txt"});
    EXPECT_EQ(w().List1.ListCount(), 1);
    EXPECT_EQ(w().Label12.Caption(), "4 files");
}

TEST_F(Wizard, HtxBookCollectsAPageWithItsPicturesUpToTheReadersSizing) {
    fs::create_directories(driveC + "/site/img");
    writeFile(driveC + "/site/index.htm",
              "<html><body background=\"back.gif\">\r\n<IMG SRC=\"img/a.jpg\"> <a href=\"two.htm\">2</a>\r\n"
              "<img src=\"../secret.jpg\"> <a href=\"http://x/a.htm\">\r\n");
    writeFile(driveC + "/site/two.htm", "<a href=\"three.html\"><img src=\"b.bmp\">");
    writeFile(driveC + "/site/three.html", "<a href=\"index.htm\">");
    // The contents are no real pictures: only the names and the presence of the files matter to
    // the scan.
    for (const char* f : {"back.gif", "img/a.jpg", "b.bmp"}) writeFile(driveC + "/site/" + f, "GIF89a");
    writeFile(driveC + "/secret.jpg", "private");

    toNamePage(true);
    // A .zip name is refused for a book, but it stays in the box, unlike a name that is already
    // taken.
    typeName("book.zip", "");
    dialogs.expectMessage(t::kZipInHtxMode);
    next();
    EXPECT_EQ(w().Text2.Text(), "book.zip");
    typeName("book", "");
    next();
    ASSERT_EQ(w().Label4.Caption(), t::kStepThreeHtx);
    forms::testing::click(w().Command3);
    decoder::ChooserWindow& c = *decoder::chooserWindow;
    EXPECT_EQ(c.Caption(), t::kPickForHtx);
    EXPECT_FALSE(c.Picture1.Visible());
    ASSERT_TRUE(c.Dir1.Path("C:\\site"));
    for (int i = 0; i < c.File1.ListCount(); ++i) c.File1.Selected(i, c.File1.List(i) == "index.htm");
    forms::testing::click(c.Command1);
    // Adding a page also scans it. Pictures go to List3 and pages to List4; the link out of the
    // folder and the web address are in neither.
    ASSERT_EQ(c.List3.ListCount(), 2);
    EXPECT_EQ(c.List3.List(0), "back.gif");
    EXPECT_EQ(c.List3.List(1), "img/a.jpg");
    ASSERT_EQ(c.List4.ListCount(), 1);
    EXPECT_TRUE(c.Command5.Enabled());
    shoot(c, "wizard-3-html-panel");
    // The hunt reads two.htm, which brings b.bmp and three.html, and then three.html, which leads
    // back to index.htm: three pictures and three pages in all.
    forms::testing::click(c.Command5);
    EXPECT_EQ(c.List4.ListCount(), 3) << "two.htm, three.html and back to index.htm";
    EXPECT_EQ(c.List3.ListCount(), 3);
    // The two buttons move the pictures and then the pages into the wizard's list; a list that was
    // moved is empty and its button goes off.
    forms::testing::click(c.Command3);
    forms::testing::click(c.Command4);
    EXPECT_FALSE(c.Command3.Enabled());
    EXPECT_EQ(c.List3.ListCount(), 0);
    // index.htm, then the three pictures, then two.htm and three.html (index.htm is listed already)
    ASSERT_EQ(w().List2.ListCount(), 6);
    // The page wrote the link with a slash; the list holds it as a full path with backslashes.
    EXPECT_EQ(w().List2.List(2), "C:\\site\\img\\a.jpg");
    forms::testing::click(c.Command2);

    next();
    EXPECT_EQ(calls.log, std::vector<std::string>{"BookReaderWindow C:\\site\\index.htm"});
    EXPECT_EQ(w().Label4.Caption(), t::kStepFourPicked) << "stays while the reader is sized";
    // The reader window is only recorded here, so the test fills in the sizes itself. A width
    // other than 0 lets the next click write the book.
    program.session.readerWidth = 8000;
    program.session.readerHeight = 6000;
    program.session.readerTop = 100;
    program.session.readerLeft = 200;
    next();
    ASSERT_EQ(w().Label4.Caption(), t::kDone);
    // The file takes the first page's name and holds width, height, top and left in that order.
    EXPECT_EQ(readFile(driveC + "/site/index.r29"), "8000\r\n6000\r\n100\r\n200\r\n");
    const std::string listing = run("unzip -Z1 '" + picks + "/book.htx'");
    // The search starts before the final line end, so it finds the one in front of the last line:
    // the geometry file must be the archive's last entry.
    EXPECT_EQ(listing.substr(listing.rfind('\n', listing.size() - 2) + 1), "index.r29\n") << listing;
    EXPECT_EQ(listing.find("secret"), std::string::npos);

    // A first-frame option asks for the reader's size again.
    forms::testing::post([] { forms::Unload(*decoder::archiveContentsWindow); });
    next();
    w().opt_Click(2);
    forms::testing::click(w().Opti[2]);
    // Without this reset a second book would skip the sizing and silently take over the first
    // book's 8000.
    EXPECT_EQ(program.session.readerWidth, 0);
}

TEST_F(Wizard, FramesOpenTheDoorsAndExplain) {
    w().opt_Click(2);
    // Every text of the table is queued, so the option must show all of them, one after the other.
    for (const char* text : t::kExplainOptions) dialogs.expectMessage(text);
    forms::testing::click(w().Opti[3]);
    forms::testing::click(w().Opti[2]);
    for (const char* text : t::kExplainHtxOptions) dialogs.expectMessage(text);
    forms::testing::click(w().Option2[4]);
    // Opens the first of the two recorded doors and closes the wizard, so the launcher's option
    // has to be clicked again for the next one.
    forms::testing::click(w().Option2[1]);
    EXPECT_FALSE(w().Picture4.Visible());
    w().opt_Click(2);
    forms::testing::click(w().Opti[2]);
    forms::testing::click(w().Option2[2]);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"picsMaker", "PictureBookWizard"}));

    // Index 3 is left out: the four encoders sit at 0, 1, 2 and 4.
    const struct {
        int index;
        const char* caption;
    } encoders[] = {{0, t::kUue}, {1, t::kMime}, {2, t::kXxe}, {4, t::kYenc}};
    for (const auto& e : encoders) {
        w().opt_Click(2);
        forms::testing::click(w().Opti[5]);
        if (e.index == 0) shoot(w(), "wizard-1-encoders");
        forms::testing::click(w().Option2[e.index]);
        ASSERT_TRUE(decoder::chooserWindow.isLoaded());
        EXPECT_EQ(decoder::chooserWindow->Caption(), e.caption);
        // In the encoding mode the folder list is 100 units taller than the file list.
        EXPECT_EQ(decoder::chooserWindow->Dir1.Height(), decoder::chooserWindow->File1.Height() + 100);
        EXPECT_FALSE(w().Picture4.Visible());
        // Closes the chooser, so the next round's check sees one that its own click has loaded.
        forms::testing::click(decoder::chooserWindow->Command2);
    }
    w().opt_Click(2);
    // This option closes the wizard without opening anything, and the launcher's timer runs again.
    forms::testing::click(w().Opti[4]);
    EXPECT_FALSE(w().Picture4.Visible());
    EXPECT_TRUE(w().Timer2.Enabled());
    EXPECT_TRUE(dialogs.allAnswered());
}

} // namespace
