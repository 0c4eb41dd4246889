// The "Show files..." panel in a headless window: the filter face's options and OK, the quick
// filters, and the playlist face adding songs to a playlist and starting the media player.
#include "tests/hub/shell/hub_window_fixture.h"

#include "hub/shell/hub_state.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using forms::testing::click;
using hub_test::HubWindow;

// Clicks through Picture20, one panel with two faces: selec opens the one that sets File1's
// pattern, and openPlaylistFace() the one that adds the songs waiting in List9 to a playlist. Both
// use the same option buttons and Command1, so captions and visibility are checked on each. The
// playlist face moves the current directory to this folder and keeps the old one in
// playlistReturnDir. Select, the temporary playlist and Cancel go back there, while running the
// player alone stays here.
const std::string kHome = "C:\\Program Files\\Torvane 2009\\system";

class ShowFiles : public HubWindow {
protected:
    // The files are written before the folder is shown, so the first listing already has all six.
    // That number is what the tests compare with when everything is listed.
    void SetUp() override {
        HubWindow::SetUp();
        for (const char* name : {"a.exe", "b.dat", "c.txt", "d.zip", "e.mp3", "noext"})
            writeWindowsFile("C:\\mix\\" + std::string(name), "x");
        window().vuefmt(1);
        showFolder("C:\\mix");
    }

    // Does nothing unless the variable is set, and a picture that cannot be saved does not fail
    // the test.
    void screenshot(const std::string& name) {
        if (const char* dir = std::getenv("HUB_CHROME_SCREENSHOTS"))
            forms::testing::grabPng(window(), std::string(dir) + "/" + name + ".png");
    }

    // Reads bytes, so CR LF can be compared exactly. A missing file gives "", which fails any
    // comparison with expected text.
    std::string homeFile(const std::string& name) {
        std::ifstream in(homeHost + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::vector<std::string> list(forms::ListBox& box) {
        std::vector<std::string> entries;
        for (int i = 0; i < box.ListCount(); ++i) entries.push_back(box.List(i));
        return entries;
    }

    // The playlist face over home's playlists, with two songs to add, opened from C:\mix.
    hub::MainWindow& playlistFace() {
        hub::MainWindow& f = window();
        writeFile(homeHost + "/Jazz.plt", "C:\\old.mp3\r\nlastsong=0\r\n");
        writeFile(homeHost + "/Notes.PLT", "");
        // The songs are only names and need not exist on disk. The second holds a comma, to show
        // that it stays one entry and later one line.
        f.List9.AddItem("C:\\mix\\e.mp3");
        f.List9.AddItem("C:\\mix\\f, g.mp3");
        f.openPlaylistFace(true);
        return f;
    }
};

TEST_F(ShowFiles, FilterFaceChoosesGroupsOrATypedPattern) {
    hub::MainWindow& f = window();
    click(f.selec);
    EXPECT_TRUE(f.Picture20.Visible());
    EXPECT_EQ(f.Label9[0].Caption(), "Show files...");
    EXPECT_FALSE(f.List8.Visible());
    EXPECT_FALSE(f.Option4.Visible());
    click(f.Option2);
    EXPECT_TRUE(f.Frame3.Visible());
    EXPECT_FALSE(f.Frame4.Visible());
    EXPECT_TRUE(f.Command1.Default());
    // The index is the group's number, so 1 and 8 select the a.exe and b.dat of the test folder.
    f.chck[1].Value(forms::vbChecked);
    f.chck[8].Value(forms::vbChecked);
    // Hovering shows the hint with its comma, while the pattern checked after OK is joined with
    // semicolons.
    forms::testing::mouseMove(f.chck[1], 60, 60);
    EXPECT_EQ(f.Label17.Caption(), "*.exe;*.com,*.lnk");
    screenshot("filter-face");
    click(f.Command1);
    EXPECT_FALSE(f.Picture20.Visible());
    EXPECT_EQ(f.File1.Pattern(), "*.exe;*.com;*.lnk;*.dat;*.mdb");
    EXPECT_EQ(listingNames(f), (std::vector<std::string>{"a.exe", "b.dat"}));

    // The choice persists; "Type in..." takes the pattern as typed, an empty one lists all.
    click(f.selec);
    EXPECT_TRUE(f.Option2.Value());
    EXPECT_TRUE(f.chck[8].Value());
    click(f.Option3);
    EXPECT_FALSE(f.Frame3.Visible());
    EXPECT_TRUE(f.Frame4.Visible());
    f.Text1.Text("*.tx?;*.zip");
    click(f.Command1);
    EXPECT_EQ(listingNames(f), (std::vector<std::string>{"c.txt", "d.zip"}));
    click(f.selec);
    f.Text1.Text("");
    click(f.Command1);
    EXPECT_EQ(f.File1.Pattern(), "*.*");
    EXPECT_EQ(listingNames(f).size(), 6u);

    // Cancel leaves the pattern; the quick filters apply without showing the panel.
    click(f.selec);
    click(f.Option1);
    click(f.command2);
    EXPECT_EQ(f.File1.Pattern(), "*.*");
    // A quick filter takes the same group number as the boxes, so 8 lists b.dat alone, and 0 lists
    // everything.
    f.Image4_Click(8);
    EXPECT_FALSE(f.Picture20.Visible());
    EXPECT_EQ(listingNames(f), (std::vector<std::string>{"b.dat"}));
    f.Image4_Click(0);
    EXPECT_EQ(listingNames(f).size(), 6u);
}

TEST_F(ShowFiles, NewPlaylistsAreSelectedByExactNameAndStayInHome) {
    hub::MainWindow& f = playlistFace();
    screenshot("playlist-face");
    EXPECT_EQ(sys::CurDir(), kHome);
    EXPECT_EQ(f.playlistReturnDir, "C:\\mix");
    EXPECT_EQ(list(f.List8), (std::vector<std::string>{"Jazz"})); // ".PLT" is not ".plt"
    EXPECT_EQ(f.Command1.Caption(), "Select");
    EXPECT_FALSE(f.Option2.Visible());

    dialogs.expectInput("What would you like to all this Playlist?", "Jazz");
    click(f.Option3);
    // The option works as a button and springs back, so it can be clicked again for the next name.
    EXPECT_FALSE(f.Option3.Value());
    EXPECT_EQ(list(f.List8), (std::vector<std::string>{"Jazz", "Jazz"}));
    // Two rows now read Jazz, and the new one is selected, not the first that matches.
    EXPECT_TRUE(f.List8.Selected(1));
    EXPECT_FALSE(f.List8.Selected(0));
    EXPECT_EQ(homeFile("Jazz.plt"), "C:\\old.mp3\r\nlastsong=0\r\n");

    // Differs from the rows above only in case, so an exact comparison must pick the third row.
    dialogs.expectInput("What would you like", "jazz");
    click(f.Option3);
    EXPECT_TRUE(f.List8.Selected(2));
    EXPECT_FALSE(f.List8.Selected(1));

    // The input box is answered first and the refusal follows as a message. The list keeps its
    // three rows.
    dialogs.expectInput("What would you like", "..\\outside");
    dialogs.expectMessage("A playlist name cannot hold");
    click(f.Option3);
    EXPECT_EQ(f.List8.ListCount(), 3);
    EXPECT_FALSE(fs::exists(homeHost + "/../outside.plt"));
    // Stands for an input box that was cancelled: no row is added and no message is expected.
    dialogs.expectInput("What would you like", std::nullopt);
    click(f.Option3);
    EXPECT_EQ(f.List8.ListCount(), 3);
}

TEST_F(ShowFiles, SelectAddsTheSongsFirstStartsThePlayerAndGoesBack) {
    installFake(kHome + "\\melvox.exe");
    hub::MainWindow& f = playlistFace();
    // With no playlist selected the click changes nothing: the panel, both songs and the folder to
    // return to are kept for another try.
    dialogs.expectMessage("You have not selected a Playlist to add these songs to.");
    click(f.Command1);
    EXPECT_TRUE(f.Picture20.Visible());
    EXPECT_EQ(f.List9.ListCount(), 2);
    EXPECT_EQ(f.playlistReturnDir, "C:\\mix");

    f.List8.Selected(0, true);
    click(f.Command1);
    // The new songs stand before the old lines, and the lastsong line keeps its place at the end.
    EXPECT_EQ(homeFile("Jazz.plt"), "C:\\mix\\e.mp3\r\nC:\\mix\\f, g.mp3\r\nC:\\old.mp3\r\nlastsong=0\r\n");
    EXPECT_EQ(f.List9.ListCount(), 0);
    EXPECT_FALSE(f.Picture20.Visible());
    EXPECT_EQ(sys::CurDir(), "C:\\mix");
    EXPECT_EQ(f.playlistReturnDir, "");
    // The player is a separate process, so its start has to be waited for before it can be read.
    const auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].program, "melvox.exe");
    // The player starts in home although the hub has already gone back to C:\mix. The path is made
    // canonical so that links in the host path do not spoil the comparison.
    EXPECT_EQ(starts[0].folder, fs::canonical(homeHost).string());
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{kHome + "\\Jazz.plt"});
}

TEST_F(ShowFiles, TemporaryPlaylistHoldsExactlyTheSongs) {
    installFake(kHome + "\\melvox.exe");
    // The old song has to disappear: this playlist is replaced, whereas Select keeps the lines
    // already in the file.
    writeFile(homeHost + "/Temporary playlist.plt", "C:\\older.mp3\r\n");
    hub::MainWindow& f = playlistFace();
    click(f.Option4);
    EXPECT_EQ(homeFile("Temporary playlist.plt"), "C:\\mix\\e.mp3\r\nC:\\mix\\f, g.mp3\r\n");
    EXPECT_FALSE(f.Picture20.Visible());
    EXPECT_EQ(sys::CurDir(), "C:\\mix");
    const auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].folder, fs::canonical(homeHost).string());
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{kHome + "\\Temporary playlist.plt"});
}

TEST_F(ShowFiles, RunThePlayerStaysInHomeAndCancelGoesBack) {
    installFake(kHome + "\\melvox.exe");
    hub::MainWindow& f = playlistFace();
    click(f.Option1);
    EXPECT_FALSE(f.Option1.Value());
    EXPECT_FALSE(f.Picture20.Visible());
    EXPECT_EQ(sys::CurDir(), kHome);
    const auto starts = startsAfterWaiting(1);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].arguments, std::vector<std::string>{"?*"});

    // Running the player left the hub in home, so C:\mix is shown again to be the folder Cancel
    // returns to.
    showFolder("C:\\mix");
    f.openPlaylistFace(true);
    click(f.command2);
    EXPECT_EQ(sys::CurDir(), "C:\\mix");
    EXPECT_EQ(f.List9.ListCount(), 0);
    EXPECT_EQ(listingNames(f).size(), 6u);

    // A folder gone while the face was open: Cancel stays in home and lists it.
    showFolder("C:\\gone");
    f.openPlaylistFace(true);
    // Removed after the face has opened and noted it as the return folder. fs::remove() takes a
    // folder only when it is empty.
    fs::remove(host("C:\\gone"));
    click(f.command2);
    EXPECT_EQ(sys::CurDir(), kHome);
    EXPECT_NE(listingNames(f), std::vector<std::string>{});

    // The filter face afterwards shows none of the playlist controls.
    click(f.selec);
    // The playlist face gives these shared buttons other captions and uses, so the filter face has
    // to set its own again.
    EXPECT_EQ(f.Option1.Caption(), "All files");
    EXPECT_EQ(f.Option3.Caption(), "Type in...");
    EXPECT_EQ(f.Command1.Caption(), "&OK");
    EXPECT_FALSE(f.List8.Visible());
    EXPECT_FALSE(f.List9.Visible());
    EXPECT_FALSE(f.Option4.Visible());
    EXPECT_FALSE(f.Option5.Visible());
}

} // namespace
