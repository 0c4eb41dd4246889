// What toolbar targets mean for a click and for a drop, on systems with and without a profile root.
#include "hub/launch/launch_target.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using hub::ClickAction;
using hub::DragKind;
using hub::DropAction;
using hub::DropEntries;

// Checks how a stored toolbar target turns into an action and a resolved path, with tables of
// stored text against expected result. The same target can resolve differently for a click and for
// a drop, so resolveClick and resolveDrop have a table each, and the profiles flag of a row picks
// between the two sets of places below. Clicks also ask nonEmpty whether a file is there, which
// keeps the tests off the disk. The last two tests cover what a dropped-on program receives and
// when a folder target counts as the one on show.
const std::string kRoot = "C:\\Program Files\\Torvane 2009";
const hub::TargetPlaces kNoProfiles{kRoot, "", "me"};
const hub::TargetPlaces kUsers{kRoot, "C:\\users\\me", "me"}; // the "users\" kind
// Written in lower case because the result is this fixed path whatever the case of the stored
// target, as the MPLAYER.EXE row shows.
const std::string kMediaPlayer = "c:\\program files\\windows media player\\wmplayer.exe";

// Files whose length is not 0; everything else is missing or empty.
bool nonEmpty(const std::string& path) {
    // The lookup is exact, case included, so a resolved path must be spelled just like these.
    // C:\work\empty.txt is left out on purpose: a file of length 0 has to count as not found.
    static const std::set<std::string> files = {"C:\\work\\a.txt", kRoot + "\\system\\notes.txt"};
    return files.count(path) > 0;
}

TEST(LaunchTarget, ClicksResolveEachForm) {
    struct Case {
        const char* stored;
        bool profiles;
        ClickAction action;
        std::string target;
    };
    // Folder targets lose their trailing backslash, even the drive root "D:\", which becomes "D:".
    // A leading "?" is decided before the folder form, so "?C:\work\" dials. A leading "*" stands
    // for the root. Among the bare program names, pbrush.exe and calc.exe are handed on without a
    // file check, while mspaint.exe is looked up and not found.
    const Case cases[] = {
        {"c:\\windows\\calc.exe", false, ClickAction::StartProgram, "c:\\windows\\system32\\calc.exe"},
        {"C:\\Windows\\Calc.exe", true, ClickAction::StartProgram, "c:\\windows\\system32\\calc.exe"},
        {"c:\\windows\\mplayer.exe", false, ClickAction::StartProgram, kMediaPlayer},
        {"C:\\WINDOWS\\MPLAYER.EXE", true, ClickAction::StartProgram, kMediaPlayer},
        {"c:\\windows\\desktop\\", false, ClickAction::ShowFolder, "c:\\windows\\desktop"},
        {"c:\\windows\\desktop\\", true, ClickAction::ShowFolder, "C:\\users\\me\\desktop"},
        {"C:\\My Documents\\", false, ClickAction::ShowFolder, "C:\\My Documents"},
        {"C:\\My Documents\\", true, ClickAction::ShowFolder, "C:\\users\\me\\documents"},
        {"pbrush.exe", true, ClickAction::OpenProgramName, "pbrush.exe"},
        {"*\\system\\brenlite.exe", false, ClickAction::StartMediaPlayer, ""},
        {"*\\system\\BRENLITE.EXE", true, ClickAction::StartMediaPlayer, ""},
        {"*\\system\\notes.txt", false, ClickAction::OpenByType, kRoot + "\\system\\notes.txt"},
        {"*\\Inbox\\", false, ClickAction::ShowFolder, kRoot + "\\Inbox"},
        {"?", false, ClickAction::Dial, ""},
        {"?C:\\work\\", true, ClickAction::Dial, ""},
        {"C:\\work\\", false, ClickAction::ShowFolder, "C:\\work"},
        {"D:\\", false, ClickAction::ShowFolder, "D:"},
        {"C:\\work\\a.txt", false, ClickAction::OpenByType, "C:\\work\\a.txt"},
        {"C:\\work\\empty.txt", false, ClickAction::NotFound, "C:\\work\\empty.txt"},
        {"http://example.org/", false, ClickAction::OpenAddress, "http://example.org/"},
        {"http://example.org/page.html", false, ClickAction::NotFound, "http://example.org/page.html"},
        {"NOTEPAD.EXE", false, ClickAction::OpenProgramName, "NOTEPAD.EXE"},
        {"calc.exe", false, ClickAction::OpenProgramName, "calc.exe"},
        {"cdplayer.exe", false, ClickAction::OpenProgramName, "cdplayer.exe"},
        {"explorer.exe", false, ClickAction::OpenProgramName, "explorer.exe"},
        {"sndrec32.exe", false, ClickAction::OpenProgramName, "sndrec32.exe"},
        {"write.exe", false, ClickAction::OpenProgramName, "write.exe"},
        {"mspaint.exe", false, ClickAction::NotFound, "mspaint.exe"},
        {"C:\\gone\\tool.exe", false, ClickAction::NotFound, "C:\\gone\\tool.exe"},
        {"", false, ClickAction::NotFound, ""},
    };
    for (const Case& c : cases) {
        // The same stored text appears with and without profiles, so the trace has to name which
        // of the two rows failed.
        SCOPED_TRACE(std::string(c.stored) + (c.profiles ? " (profiles)" : ""));
        const hub::ClickLaunch launch =
            hub::resolveClick(c.stored, c.profiles ? kUsers : kNoProfiles, nonEmpty);
        EXPECT_EQ(launch.action, c.action);
        EXPECT_EQ(launch.target, c.target);
    }
}

// nonEmpty knows none of these paths, so all three count as missing. They must give an offer with
// a page to fetch, not the plain NotFound of other absent programs.
TEST(LaunchTarget, MissingBrowsersAreOfferedForDownload) {
    for (const char* browser : {"c:\\program files\\netscape\\communicator\\program\\netscape.exe",
                                "C:\\Program Files\\Netscape\\Communicator\\Program\\sendto32.exe",
                                "c:\\program files\\internet explorer\\iexplore.exe"}) {
        const hub::ClickLaunch launch = hub::resolveClick(browser, kNoProfiles, nonEmpty);
        EXPECT_EQ(launch.action, ClickAction::OfferDownload) << browser;
        // Searching backwards from position 0 can match at the very start alone, so 0 means the
        // page begins with https.
        EXPECT_EQ(launch.page.rfind("https://", 0), 0u) << browser;
    }
}

TEST(LaunchTarget, DropsResolveEachForm) {
    struct Case {
        const char* stored;
        bool profiles;
        DropAction action;
        std::string target;
    };
    // Unlike clicks, drops get no file check and keep the trailing backslash of a folder. They
    // also leave calc.exe where it is stored, and replace pbrush.exe with mspaint.exe when there
    // are profiles. An .exe ending in either case means a program, so "?dial.exe" starts one, and
    // what is neither program nor folder goes to OpenEach.
    const Case cases[] = {
        {"c:\\windows\\calc.exe", true, DropAction::StartProgram, "c:\\windows\\calc.exe"},
        {"c:\\windows\\mplayer.exe", false, DropAction::StartProgram, kMediaPlayer},
        {"c:\\windows\\desktop\\", false, DropAction::CopyMoveTo, "c:\\windows\\desktop\\"},
        {"c:\\windows\\desktop\\", true, DropAction::CopyMoveTo, "C:\\users\\me\\desktop\\"},
        {"c:\\my documents\\", true, DropAction::CopyMoveTo, "C:\\users\\me\\documents\\"},
        {"pbrush.exe", false, DropAction::StartProgram, "pbrush.exe"},
        {"PBRUSH.EXE", true, DropAction::StartProgram, "c:\\windows\\system32\\mspaint.exe"},
        {"*\\system\\brenlite.exe", true, DropAction::PlaylistFace, ""},
        {"*\\system\\tool.exe", false, DropAction::StartProgram, kRoot + "\\system\\tool.exe"},
        {"*\\Inbox\\", false, DropAction::CopyMoveTo, kRoot + "\\Inbox\\"},
        {"?dial.exe", false, DropAction::StartProgram, "?dial.exe"}, // "?" means nothing to a drop
        {"?", false, DropAction::OpenEach, "?"},
        {"C:\\work\\a.txt", false, DropAction::OpenEach, "C:\\work\\a.txt"},
        {"http://example.org/", false, DropAction::OpenEach, "http://example.org/"},
        {"C:\\Tools\\Edit.EXE", false, DropAction::StartProgram, "C:\\Tools\\Edit.EXE"},
        {"D:\\", false, DropAction::CopyMoveTo, "D:\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.profiles ? " (profiles)" : ""));
        const hub::DropLaunch drop = hub::resolveDrop(c.stored, c.profiles ? kUsers : kNoProfiles);
        EXPECT_EQ(drop.action, c.action);
        EXPECT_EQ(drop.target, c.target);
    }
    // The home item's target must resolve to the root itself with its backslash, and a profile
    // root must not move it.
    EXPECT_EQ(hub::resolveDrop(hub::homeItemTarget(kRoot), kUsers).target, kRoot + "\\");
}

TEST(LaunchTarget, EntriesAProgramReceivesByViewAndDrag) {
    struct Case {
        int view;
        DropEntries control, data;
    };
    // A control drag and a data drag are told apart so that one gesture is not handled twice: in
    // views 1, 3 and 4 one kind carries entries and the other carries none. View 2 accepts both,
    // with a short name for one and a long name for the other.
    const Case cases[] = {
        {1, DropEntries::MarkedLabels, DropEntries::None},
        {2, DropEntries::PressedShort, DropEntries::PressedLong},
        {3, DropEntries::None, DropEntries::SelectedRows},
        {4, DropEntries::None, DropEntries::SelectedRows},
        {5, DropEntries::None, DropEntries::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hub::entriesForDrop(c.view, DragKind::Control), c.control) << c.view;
        EXPECT_EQ(hub::entriesForDrop(c.view, DragKind::Data), c.data) << c.view;
    }
}

TEST(LaunchTarget, OnlyTheStoredFolderOfTheShownOneCountsAsShown) {
    // Case is ignored and the backslash is what marks the stored text as a folder, so the same
    // path without it, one line below, does not count.
    EXPECT_TRUE(hub::isShownFolderTarget("C:\\Work\\", "c:\\work"));
    EXPECT_FALSE(hub::isShownFolderTarget("C:\\work", "C:\\work"));
    EXPECT_FALSE(hub::isShownFolderTarget("D:\\", "D:\\")); // a drive root never does
    // The "*" is not expanded before comparing, so a target below the root does not match even
    // when that very folder is shown.
    EXPECT_FALSE(hub::isShownFolderTarget("*\\Inbox\\", kRoot + "\\Inbox"));
}

} // namespace
