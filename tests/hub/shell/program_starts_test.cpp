// The programs the hub starts with their arguments, and the folder each runs in,
// as fake programs in home record them.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/shell/hub_state.h"
#include "hub/shell/menu_holder.h"
#include "hub/shell/menu_messages.h"
#include "platform/forms/testing/key_rules.h"
#include "platform/system/current_dir.h"
#include "tests/support/recorder.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

using hub_test::HubWindow;
using hub_test::Start;

// The fake programs are installed here, and the suite's own programs are expected to run here,
// whichever folder the hub shows.
const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";

// Puts the five fake programs in home and shows C:\work, so a program's own folder and the hub's
// current folder differ and can be checked apart.
class ProgramStarts : public HubWindow {
protected:
    void SetUp() override {
        HubWindow::SetUp();
        for (const char* program : {"zentreluue", "quellion.exe", "hexaro", "melvox.exe", "vorquote"})
            installFake(kHome + "\\" + program);
        showFolder("C:\\work");
    }

    // Dereferencing the holder loads it, as using the menu would, before the command is posted. A
    // call without an argument takes this overload with an empty string; a number takes the one
    // below.
    void choose(hub::Command code, const std::string& argument = {}) {
        *hub::menuHolder;
        hub::postCommand(code, argument);
    }
    void choose(hub::Command code, int variant) {
        *hub::menuHolder;
        hub::postCommand(code, variant);
    }

    // The one start expected, checked for program, folder and arguments.
    void expectStart(const std::string& program, const std::string& windowsFolder,
                     const std::vector<std::string>& arguments) {
        // Starts add up over a whole test, so this helper fits tests that have started exactly one
        // program so far. A failed ASSERT leaves just the helper, not the test that called it.
        const auto starts = startsAfterWaiting(1);
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].program, program);
        // The canonical path resolves symbolic links, so the comparison holds even when the
        // scratch folder is reached through one.
        EXPECT_EQ(starts[0].folder, fs::canonical(host(windowsFolder)).string());
        EXPECT_EQ(starts[0].arguments, arguments);
    }
};

TEST_F(ProgramStarts, EncodingsStartTheSmallDecoderInTheShownFolder) {
    struct Case {
        int choice;
        const char* folder;
        const char* argument;
    };
    // The argument is one string: the * switch, two characters for the encoding, then the full
    // path with no space between. Choice 2 in C:\work gives *$1C:\work\report.doc.
    const Case cases[] = {
        {2, "C:\\work", "*$1C:\\work\\report.doc"},
        {1, "C:\\work", "*$%C:\\work\\report.doc"}, // UUE takes the short path
        {4, "C:\\", "*$3C:\\report.doc"},           // no doubled backslash in a drive's root
    };
    // The list of starts keeps growing over the cases, so each round waits for one more and looks
    // at the last.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        showFolder(c.folder);
        writeWindowsFile(std::string(c.folder) + (c.folder[3] ? "\\" : "") + "report.doc", "text");
        selectEntry("report.doc");
        choose(hub::Command::Encode, c.choice);
        const auto starts = startsAfterWaiting(++seen);
        ASSERT_EQ(starts.size(), seen);
        EXPECT_EQ(starts.back().program, "zentreluue");
        EXPECT_EQ(starts.back().folder, fs::canonical(host(c.folder)).string());
        EXPECT_EQ(starts.back().arguments, std::vector<std::string>{c.argument});
        // The decoder runs in the shown folder, and starting it must not move the hub elsewhere.
        EXPECT_EQ(sys::CurDir(), c.folder);
    }
}

TEST_F(ProgramStarts, NothingSelectedEncodesNothing) {
    // The pattern *.* in the name box counts as no selection.
    window().txtOpenSave.Text("*.*");
    choose(hub::Command::Encode, 2);
    EXPECT_TRUE(startsWhenNoneExpected().empty());
}

TEST_F(ProgramStarts, DecodeActionsStartOneProgramPerEntry) {
    struct Case {
        hub::SelectionAction action;
        std::string program, switchText;
    };
    // The switch goes directly in front of the path. The quoted-printable decoder takes the bare
    // path, hence its empty switch.
    const Case cases[] = {{hub::SelectionAction::DecodeSmall, "zentreluue", "*"},
                          {hub::SelectionAction::DecodeDotStuffedYenc, "zentreluue", "&"},
                          {hub::SelectionAction::DecodeQuotedPrintable, "vorquote", ""}};
    writeWindowsFile("C:\\work\\a.uue", "x");
    writeWindowsFile("C:\\work\\b.yenc", "x");
    std::size_t seen = 0;
    for (const Case& c : cases) {
        window().applySelectionAction(c.action, {"a.uue", "b.yenc"});
        // Two entries mean two programs, so the total runs 2, 4, 6, and the last two starts belong
        // to the current case.
        seen += 2;
        auto starts = startsAfterWaiting(seen);
        ASSERT_EQ(starts.size(), seen);
        std::vector<std::string> arguments;
        for (std::size_t i = seen - 2; i < seen; ++i) {
            EXPECT_EQ(starts[i].program, c.program);
            EXPECT_EQ(starts[i].folder, fs::canonical(host("C:\\work")).string());
            arguments.push_back(starts[i].arguments.at(0));
        }
        // The two programs run side by side and may record themselves in either order, so their
        // arguments are sorted before comparing.
        std::sort(arguments.begin(), arguments.end());
        EXPECT_EQ(arguments, (std::vector<std::string>{c.switchText + "C:\\work\\a.uue",
                                                       c.switchText + "C:\\work\\b.yenc"}));
    }
}

// "Decode Quoted-printable file" starts its decoder when it is there, and says so when it is not
// (it is not the suite's own).
TEST_F(ProgramStarts, TheQuotedPrintableItemSaysWhenItsDecoderIsMissing) {
    writeWindowsFile("C:\\work\\notes.txt", "Caf=E9\r\n");
    selectEntry("notes.txt");
    // SetUp has installed this decoder, so it is taken away again to reach the message.
    fs::remove(host(kHome + "\\vorquote"));
    dialogs.expectMessage("The quoted-printable decoder is not part of this suite and is not installed");
    choose(hub::Command::Decode, 2);
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(startsWhenNoneExpected().empty());
}

TEST_F(ProgramStarts, DecoderProgramRunsInHomeAndTheShownFolderStaysCurrent) {
    choose(hub::Command::DecoderProgram, 1);
    // The decoder program runs in home, while the hub itself stays in the shown folder.
    expectStart("quellion.exe", kHome, {"/ue"});
    EXPECT_EQ(sys::CurDir(), "C:\\work");
}

TEST_F(ProgramStarts, DecompressWithNothingSelectedStartsTheLauncher) {
    window().txtOpenSave.Text("");
    choose(hub::Command::DecoderProgram, 3);
    // With an empty name the program still starts, but without arguments. A selected folder, in
    // the next test, starts nothing at all.
    expectStart("quellion.exe", kHome, {});
}

TEST_F(ProgramStarts, DecompressWithAFolderSelectedDoesNothing) {
    fs::create_directories(host("C:\\work\\sub"));
    selectEntry("\\sub");
    choose(hub::Command::DecoderProgram, 3);
    EXPECT_TRUE(startsWhenNoneExpected().empty());
}

TEST_F(ProgramStarts, ArchivesOpenInTheDecoderProgramWithTheirFullPath) {
    // The shown folder differs from the archive's, so the checks below would notice if opening by
    // full path changed it.
    showFolder("C:\\other");
    std::string item = "C:\\work\\pack.zip";
    window().openitem(item);
    expectStart("quellion.exe", kHome, {"C:\\work\\pack.zip"});
    EXPECT_EQ(sys::CurDir(), "C:\\other");
    EXPECT_EQ(window().txtOpenSave.Text(), "");
}

TEST_F(ProgramStarts, RecentBookOpensFromItsOwnFolderForAMoment) {
    // Three folders are involved: the book lies in C:\books, the program runs in home, and the hub
    // must be back in C:\work afterwards.
    writeWindowsFile("C:\\books\\story.htx", "x");
    choose(hub::Command::RecentFile, "C:\\books\\story.htx");
    expectStart("quellion.exe", kHome, {"C:\\books\\story.htx"});
    EXPECT_EQ(sys::CurDir(), "C:\\work");
}

TEST_F(ProgramStarts, GamesStartFromHomeWithTheirLevelCode) {
    // The menu is clicked directly, because a game is started by the click itself and not through
    // a posted command. The third entry, index 2, passes level code 5.
    hub::menuHolder->fourd_Click(2);
    expectStart("hexaro", kHome, {"5"});
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    EXPECT_TRUE(hub::menuHolder.isLoaded()) << "a game start posts nothing";
}

TEST_F(ProgramStarts, MediaPlayerStartsFromHomeAndTheProtocolResets) {
    hub::menuHolder->avmen_Click(5);
    expectStart("melvox.exe", kHome, {"?*" + kHome});
    EXPECT_EQ(sys::CurDir(), "C:\\work");
    // This click does post a command. Once it has been handled, the holder is unloaded and the
    // mailbox disarmed, ready for the next one; the game test above leaves the holder loaded.
    EXPECT_FALSE(hub::menuHolder.isLoaded());
    EXPECT_FALSE(hub::state().commandMailbox.armed);
}

TEST_F(ProgramStarts, FilmsPlayInTheMediaPlayer) {
    writeWindowsFile("C:\\work\\clip.avi", "x");
    std::string item = "clip.avi";
    window().openitem(item);
    // A film opened by name is passed as its full path, without the ?* that the menu entry puts in
    // front of home.
    expectStart("melvox.exe", kHome, {"C:\\work\\clip.avi"});
}

// The user's own programs are the host's: they get the file's host path.
TEST_F(ProgramStarts, Load2StartsEveryProgramOfTheChosenName) {
    installFake("C:\\tools\\viewer.exe");
    installFake("C:\\other\\viewer.exe");
    // The list holds one full path a line. The name viewer matches the file name without folder
    // and extension, so both viewers start and the editor does not.
    writeFile(homeHost + "/load2.ini",
              "C:\\tools\\viewer.exe\r\nC:\\other\\viewer.exe\r\nC:\\tools\\editor.exe\r\n");
    writeWindowsFile("C:\\work\\notes.txt", "x");
    selectEntry("notes.txt");
    choose(hub::Command::StartLoad2, "viewer");
    const auto starts = startsAfterWaiting(2);
    ASSERT_EQ(starts.size(), 2u);
    for (const Start& s : starts) {
        EXPECT_EQ(s.program, "viewer.exe");
        EXPECT_EQ(s.arguments, std::vector<std::string>{host("C:\\work\\notes.txt")});
    }

    fs::create_directories(host("C:\\work\\sub"));
    // A folder entry does not count as a selected file, so the same command now gives a message
    // instead of a start.
    selectEntry("\\sub");
    dialogs.expectMessage("No file was selected.");
    choose(hub::Command::StartLoad2, "viewer");
}

TEST_F(ProgramStarts, VirusScanStartsTheConfiguredScanner) {
    installFake("C:\\scan\\scanner");
    writeWindowsFile("C:\\work\\doubt.exe", "x");
    selectEntry("doubt.exe");
    // With no scanner set, the first try shows a message. expectStart below counts one start in
    // all, which also proves that this try started nothing.
    dialogs.expectMessage("No anti-virus program has been configured");
    choose(hub::Command::VirusScan);
    hub::state().settings.antivirusPath = "C:\\scan\\scanner";
    choose(hub::Command::VirusScan);
    // Unlike the suite's own programs, the scanner runs in the shown folder and gets the file's
    // host path.
    expectStart("scanner", "C:\\work", {host("C:\\work\\doubt.exe")});

    hub::state().settings.antivirusPath = "C:\\scan\\missing";
    dialogs.expectMessage("No anti-virus program found in where specified.");
    choose(hub::Command::VirusScan);
}

TEST_F(ProgramStarts, OpenAllOpensEveryFileThroughTheDesktop) {
    writeWindowsFile("C:\\all\\one.txt", "1");
    writeWindowsFile("C:\\all\\two.txt", "2");
    showFolder("C:\\all");
    choose(hub::Command::OpenAll);
    const auto starts = startsAfterWaiting(2);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].program, "xdg-open");
    // The files are opened one after another through the name box, so the last name, two.txt,
    // stays in it.
    EXPECT_EQ(window().txtOpenSave.Text(), "two.txt");
}

// The main window's shortcuts keep the key rules: F6 held decodes the selection once, F6 under
// a box or a modal window decodes nothing.
TEST_F(ProgramStarts, TheMainWindowsShortcutsActOncePerPressAndNeverUnderABox) {
    *hub::menuHolder;
    // The rule helpers return the faults they find, so an empty list means the key rules hold. The
    // holder is loaded first so that its menus exist when the shortcuts are tried.
    EXPECT_EQ(forms::testing::windowShortcuts(window()), std::vector<std::string>{"F6"});
    EXPECT_EQ(forms::testing::menuKeyRuleFaults(window(), dialogs), std::vector<std::string>{});
    EXPECT_EQ(forms::testing::heldKeyFaults(window()), std::vector<std::string>{});
}

// Help handed to an opener that has no program for the page: the message names the page.
TEST_F(ProgramStarts, AHelpPageTheOpenerCannotShowSaysWhichFileAndWhy) {
    const std::string page = hub::state().homeDir + "\\" + hub::msg::kHubHelpPage;
    // The page has to exist, or the message would give its absence as the reason instead.
    writeWindowsFile(page, "<html></html>");
    const DesktopOpenerStandIn opener(scratch + "/refusing", scratch + "/refused.txt", 3);
    dialogs.expectMessage("Could not open " + page +
                          " because no program on this desktop opens .html files.");
    hub::menuHolder->hmen_Click(1);
}

} // namespace
