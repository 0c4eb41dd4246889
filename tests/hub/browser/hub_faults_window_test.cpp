// Faults found using the hub as a new user would: names that are not text, folders that cannot
// be read, colours that changed between runs, refused names, cut names and drive captions.
#include "hub/shell/commands.h"
#include "hub/shell/hub_state.h"
#include "hub/shell/main_window.h"
#include "hub/shell/menu_holder.h"
#include "platform/forms/colour.h"
#include "platform/forms/testing/view_input.h"
#include "platform/system/command_line.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "platform/system/host_names.h"
#include "tests/hub/shell/hub_window_fixture.h"
#include "tests/support/probe_record.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using hub_test::FreshHub;
using hub_test::HubWindow;

void screenshot(forms::Control& c, const std::string& name) {
    if (const char* dir = std::getenv("HUB_BROWSER_SCREENSHOTS"))
        forms::testing::grabPng(c, std::string(dir) + "/" + name + ".png");
}

// The hub with the argument-recording probe in place of the small decoder.
class ByteNames : public HubWindow {
protected:
    void SetUp() override {
        HubWindow::SetUp();
        record = scratch + "/probe.out";
        setenv("SHELL_PROBE_OUT", record.c_str(), 1);
        fs::remove(homeHost + "/zentreluue");
        fs::create_symlink(SHELL_PROBE_PATH, homeHost + "/zentreluue");
    }
    void TearDown() override {
        unsetenv("SHELL_PROBE_OUT");
        HubWindow::TearDown();
    }

    // The arguments of the probe's next start; none when it never came.
    std::optional<std::vector<std::string>> probeArguments() {
        const auto start = suite_test::waitForProbeRecord(record);
        if (!start) return std::nullopt;
        return start->arguments;
    }

    // The listing's row whose name on disk is these host bytes; 0 for none.
    int rowOf(const std::string& hostName) {
        for (int n = 1; n <= window().listingCount(); ++n)
            if (sys::hostNameOfText(window().listingName(n)) == hostName) return n;
        return 0;
    }

    std::string record;
};

TEST_F(ByteNames, EveryNameIsListedSelectedDecodedAndDeletedAsItself) {
    const std::string names[] = {
        "caf\xe9.uue",        // a byte above 0x7F that is no UTF-8
        "\xff\xfe.uue",       // invalid UTF-8
        "\xed\xa0\x80.uue",   // an encoded surrogate
        "new\nline.uue",      // a line end
        "tab\there.uue",      // a tab
        "caf\xc3\xa9 ok.uue", // plain UTF-8 beside them
    };
    const std::string folder = host("C:\\names");
    for (const std::string& name : names) writeFile(folder + "/" + name, "begin 644 odd.bin\n`\nend\n");
    writeFile(folder + "/new", "another file");
    showFolder("C:\\names");
    window().vuefmt(3);
    hub::state().settings.useRecycle = 1;

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const int n = rowOf(name);
        ASSERT_GT(n, 0) << "not listed";
        // Shown whole, with nothing that would end the line.
        const std::string shown = window().listingText(n);
        EXPECT_EQ(shown, sys::visibleText(sys::textOfHostName(name)));
        EXPECT_EQ(shown.find_first_of("\n\t"), std::string::npos);

        for (int k = 1; k <= window().listingCount(); ++k) window().listingSelect(k, k == n);
        window().aload(hub::SelectionAction::DecodeSmall); // File -> Decode
        const auto arguments = probeArguments();
        ASSERT_TRUE(arguments);
        ASSERT_EQ(arguments->size(), 1u);
        EXPECT_EQ(arguments->at(0), "*C:\\names\\" + name);
        // The decoder finds the file from its command line.
        std::vector<std::string> argv = {"zentreluue", arguments->at(0)};
        std::vector<char*> pointers = {argv[0].data(), argv[1].data()};
        EXPECT_EQ(sys::toHostPath(sys::joinedArguments(2, pointers.data()).substr(1)), folder + "/" + name);

        window().aload(hub::SelectionAction::Delete); // delete to the trash
        EXPECT_FALSE(fs::exists(folder + "/" + name));
    }
    EXPECT_TRUE(fs::exists(folder + "/new")) << "only the named files went";
}

// A folder that cannot be read, as an ordinary user sees it.
class UnreadableFolder : public HubWindow {};

TEST_F(UnreadableFolder, IsRefusedWithAMessageAndThePreviousListingStays) {
    writeWindowsFile("C:\\open\\a.txt", "a");
    writeWindowsFile("C:\\locked\\secret.txt", "s");
    fs::permissions(host("C:\\locked"), fs::perms::none);
    showFolder("C:\\open");
    window().vuefmt(3);
    ASSERT_EQ(listingNames(window()), std::vector<std::string>{"a.txt"});

    // Gone to by name, and chosen in the recent-folders box (which sets the directory box).
    const std::function<void()> ways[] = {
        [&] { window().dirBoxGo("C:\\locked"); },
        [&] {
            window().lblo.Text("C:\\locked");
            window().lblo_Click();
        },
    };
    for (const auto& go : ways) {
        dialogs.expectMessage("Access denied");
        asOrdinaryUser(go);
        EXPECT_NE(dialogs.lastMessage().prompt.find("C:\\locked"), std::string::npos);
        EXPECT_EQ(dialogs.lastMessage().title, "Folder not readable");
        EXPECT_EQ(sys::CurDir(), "C:\\open");
        EXPECT_EQ(window().dirOpenSave.Path(), "C:\\open");
        EXPECT_EQ(window().File1.Path(), "C:\\open");
        EXPECT_EQ(window().File1.ListCount(), 1);
        EXPECT_EQ(window().Text2.Text(), "C:\\open");
        EXPECT_EQ(listingNames(window()), std::vector<std::string>{"a.txt"});
    }
    fs::permissions(host("C:\\locked"), fs::perms::owner_all);
}

class HubRuns : public FreshHub {};

TEST_F(HubRuns, TheListColoursShowAlikeInEveryRun) {
    auto shownColours = [](hub::MainWindow& f) {
        return std::vector<forms::Colour>{
            forms::resolveColour(f.ListView1.BackColor()), forms::resolveColour(f.Picture2.BackColor()),
            forms::resolveColour(f.Picture7[0].BackColor()), forms::resolveColour(f.ListView1.ForeColor())};
    };
    hub::MainWindow& first = startAndHandOver();
    const auto firstRun = shownColours(first);
    EXPECT_EQ(firstRun[0], firstRun[1]) << "the picture grid shows the list's colour";
    forms::Unload(first);
    EXPECT_NE(readFile(homeHost + "/krvxxp.ini").find("Default Background color=-2147483643"),
              std::string::npos);

    forms::testing::settle();
    hub::state().settings = {};
    ASSERT_TRUE(sys::ChDir("C:\\"));
    hub::MainWindow& second = startAndHandOver();
    EXPECT_EQ(shownColours(second), firstRun);
}

class Refusals : public HubWindow {};

TEST_F(Refusals, NamesThatCannotBeFilesAreRefusedWithAReason) {
    writeFile(homeHost + "/newmenu.ini", "c:\\templates\\letter.doc^Word letter\r\n");
    showFolder("C:\\work");
    for (const std::string caption : {"a\\b", "a/b", "c:x", "x^y", "a,b", "..", "up..x"}) {
        SCOPED_TRACE(caption);
        dialogs.expectInput("What file or directory", "C:\\target\\");
        dialogs.expectInput("Screen name for hyperlink", caption);
        dialogs.expectMessage("cannot be used as a file name");
        *hub::menuHolder;
        hub::postCommand(hub::Command::NewHyperlink);
        EXPECT_NE(dialogs.lastMessage().prompt.find(caption), std::string::npos);
    }
    hub::MenuHolder& menus = *hub::menuHolder;
    for (const std::string name : {"a\\b", "x^y", "a,b", "c:"}) {
        SCOPED_TRACE(name);
        dialogs.expectInput("Enter a name for the new", name);
        dialogs.expectMessage("cannot be used as a file name");
        menus.nw_Click(0);
    }
    EXPECT_TRUE(fs::is_empty(host("C:\\work")));
}

class Looks : public HubWindow {};

TEST_F(Looks, SmallIconNamesAndDriveCaptionsAreWhole) {
    for (const char* name : {"zero.txt", "a", "a rather long name of a document.txt", "new\nline.txt"})
        writeWindowsFile(std::string("C:\\looks\\") + name, "");
    fs::create_directories(host("C:\\looks\\sub"));
    showFolder("C:\\looks");
    window().vuefmt(4);
    for (int n = 1; n <= window().listingCount(); ++n) {
        SCOPED_TRACE(window().listingText(n));
        EXPECT_GE(forms::testing::itemTextRoom(window().ListView1, n), 0);
    }
    screenshot(window(), "small-icons");

    // Three drives: captions of the letter and its colon, whole in their labels, in the weight
    // that keeps the two apart.
    fs::create_directories(scratch + "/d");
    setenv("TORVANE_DRIVES", ("D=" + scratch + "/d").c_str(), 1);
    sys::reloadDrives();
    ASSERT_TRUE(sys::ChDir("C:\\looks"));
    window().drvopensave.Refresh();
    window().dch();
    window().vuefmt(1);
    window().Text2.Text("C:\\Program Files\\Torvane 2009");
    ASSERT_EQ(window().drvopensave.ListCount(), 3);
    const char* const captions[] = {"c:", " d:", " z:"};
    for (int i = 0; i < 3; ++i) {
        forms::Label& label = window().Label5[i];
        SCOPED_TRACE(label.Caption());
        ASSERT_TRUE(label.Visible());
        EXPECT_EQ(label.Caption(), captions[i]);
        EXPECT_FALSE(label.Font().Bold);
    }
    // No CD picture without an optical drive.
    for (int i = 0; i <= 3; ++i) EXPECT_FALSE(window().Image3[i].Visible()) << i;
    screenshot(window(), "drive-bar-and-path");
}

} // namespace
