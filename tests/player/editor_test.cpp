// The playlists in the main window and the playlist editor, headless on the fake media device.
#include "player/menu_holder.h"
#include "player/player_window.h"
#include "player/playlist_editor.h"
#include "player/video_window.h"

#include "platform/forms/testing/drag_input.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/key_rules.h"
#include "platform/media/testing/fake_media.h"
#include "platform/system/current_dir.h"
#include "player/artwork.h"
#include "tests/player/list_items.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Playlists : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        for (const char* song : {"Song.mp3", "Other.wav", "Third.mp3", "Fourth.wav"}) {
            writeFile(driveC + "/Music/" + song, "x");
            fake.file(std::string("C:\\Music\\") + song, {.lengthMs = 5000});
        }
        writeFile(driveC + "/Music/Video.avi", "x");
        writeFile(driveC + "/home/rock.plt", "C:\\Music\\Song.mp3\r\nC:\\Music\\Other.wav\r\nlastsong=1\r\n");
        writeFile(driveC + "/home/jazz.plt",
                  "C:\\Music\\Song.mp3\r\n\r\nshort\r\nC:\\Music\\Other.wav\r\nC:\\Music\\Third.mp3\r\n"
                  "lastsong=0\r\n");
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\home"));
    }
    // Starts the player the way it starts after its first close: lists in playlist mode.
    player::PlayerWindow& start(int lastPlaylist = 1, const std::string& commandLine = "") {
        writeFile(driveC + "/home/media.ini", "Last playlist used      =" + std::to_string(lastPlaylist) +
                                                  "\r\nRadio/file player/notes =1\r\n");
        player::setCommandLine(commandLine);
        return *player::playerWindow;
    }
    media::testing::FakeMedia fake;
};

TEST_F(Playlists, StartUpOpensTheLastPlaylistAndItsRememberedSong) {
    player::PlayerWindow& w = start(1);
    EXPECT_EQ(items(w.List1), (Strings{"1  Jazz", "2  Rock"}));
    EXPECT_EQ(items(w.Combo1), items(w.List1));
    EXPECT_EQ(items(w.List3), (Strings{" 1   Song", " 2   Other"}));
    EXPECT_EQ(w.List3.ListIndex(), 1);
    EXPECT_EQ(w.Combo1.Text(), "Playlist: 2  Rock");
    EXPECT_TRUE(fake.sent().empty()); // nothing plays until asked
    // ">" plays the remembered song first.
    w.Command3.Click();
    EXPECT_EQ(fake.sent().at(2), "open \"C:\\Music\\Other.wav\" type waveaudio alias mp3");
    EXPECT_TRUE(forms::testing::grabPng(w, scratch + "/player_playlist.png"));
    forms::testing::grabPng(w, "/tmp/player_playlist.png");
}

TEST_F(Playlists, ThePlaylistBoxOpensWithWholeNamesAndSwitchingWritesBack) {
    player::PlayerWindow& w = start(0);
    EXPECT_EQ(items(w.List3), (Strings{" 1   Song", " 2   Other", " 3   Third"}));
    w.List3.ListIndex(2); // plays Third
    EXPECT_TRUE(w.engine.playing);
    w.Combo1.ListIndex(1); // Rock
    EXPECT_EQ(
        readFile(driveC + "/home/jazz.plt"),
        "C:\\Music\\Song.mp3\r\n\r\nshort\r\nC:\\Music\\Other.wav\r\nC:\\Music\\Third.mp3\r\nlastsong=2\r\n");
    EXPECT_EQ(items(w.List3), (Strings{" 1   Song.mp3", " 2   Other.wav"}));
    EXPECT_EQ(items(w.List6), (Strings{"C:\\Music\\Song.mp3", "C:\\Music\\Other.wav"}));
    EXPECT_EQ(w.List3.ListIndex(), 1);
    EXPECT_FALSE(w.engine.playing);
    // Closing writes the current row back.
    w.List3.ListIndex(0);
    forms::Unload(w);
    EXPECT_EQ(readFile(driveC + "/home/rock.plt"),
              "C:\\Music\\Song.mp3\r\nC:\\Music\\Other.wav\r\nlastsong=0\r\n");
}

TEST_F(Playlists, APlaylistArgumentFromAnotherFolderOpensThatPlaylist) {
    writeFile(driveC + "/other/a.plt", "C:\\Music\\Fourth.wav\r\nlastsong=0\r\n");
    writeFile(driveC + "/other/b.plt", "C:\\Music\\Third.mp3\r\nlastsong=0\r\n");
    player::PlayerWindow& w = start(0, "C:\\other\\b.plt");
    EXPECT_EQ(items(w.List1), (Strings{"1  A", "2  B"}));
    EXPECT_EQ(items(w.List6), (Strings{"C:\\Music\\Third.mp3"}));
    EXPECT_EQ(fake.sent().at(0), "open \"C:\\Music\\Third.mp3\" type MPEGVideo alias mp3");
}

TEST_F(Playlists, TheMenuBarPopsUpTheMenuFormsMenus) {
    player::PlayerWindow& w = start(1);
    // "View" lies outside the window and asks for no menu.
    w.Label19[0].MouseDown(forms::vbLeftButton, 0, 0, 0);
    dialogs.expectPopup("Add or remove songs from an open playlist");
    w.Label19[1].MouseDown(forms::vbLeftButton, 0, 0, 0);
    EXPECT_TRUE(player::playlistEditor.isLoaded());
    EXPECT_TRUE(player::menuHolder->efx[8].Checked()); // no effect saved: "None"
    EXPECT_FALSE(player::menuHolder->efx[1].Checked());
    dialogs.expectPopup("Randomize or change song order").expectMessage("less than 3 songs");
    w.Label19[2].MouseDown(forms::vbLeftButton, 0, 0, 0);
}

class Editor : public Playlists {
protected:
    player::PlaylistEditor& openAdd() {
        player::menuHolder->cnadd_Click();
        player::PlaylistEditor& e = *player::playlistEditor;
        EXPECT_TRUE(e.Visible());
        return e;
    }
    static void selectFile(player::PlaylistEditor& e, const std::string& name) {
        for (int i = 0; i < e.List4.ListCount(); ++i)
            if (e.List4.List(i) == name) e.List1.Selected(i, true);
    }
};

TEST_F(Editor, AddsRemovesAndSaves) {
    player::PlayerWindow& w = start(1);
    player::PlaylistEditor& e = openAdd();
    EXPECT_EQ(e.Caption(), player::kAddCaption);
    EXPECT_EQ(e.Label2.Caption(), "2  Rock");
    EXPECT_EQ(e.Label3.Caption(), "2");
    ASSERT_TRUE(e.Dir1.Path("C:\\Music"));
    EXPECT_EQ(e.List4.ListCount(), 5);
    EXPECT_TRUE(forms::testing::grabPng(e, scratch + "/editor.png"));
    forms::testing::grabPng(e, "/tmp/editor.png");
    for (int twice = 0; twice < 2; ++twice) {
        selectFile(e, "Fourth.wav");
        e.Command2_Click();
    }
    EXPECT_EQ(items(e.List3), (Strings{" 1   Song", " 2   Other", " 3   Fourth.wav", " 4   Fourth.wav"}));
    EXPECT_TRUE(e.Command5.Enabled());
    // Remove all but the first, then save.
    for (int i = 1; i < 4; ++i) e.List3.Selected(i, true);
    e.Command6.Click();
    EXPECT_EQ(items(e.List3), (Strings{" 1   Song.mp3"}));
    e.Command5.Click();
    EXPECT_EQ(readFile(driveC + "/home/rock.plt"), "C:\\Music\\Song.mp3\r\nlastsong=0\r\n");
    EXPECT_EQ(items(w.List3), (Strings{" 1   Song.mp3"}));
    EXPECT_FALSE(player::playlistEditor.isLoaded());
}

// A first start has no settings file to switch the lists to playlists: a playlist made there,
// filled by the editor, and one chosen in the playlist box play as one on the command line does:
// a click plays its song, the list goes on past a film, and so do songs of the open dialog.
TEST_F(Editor, AFirstStartsOwnPlaylistPlaysFromAClickAndGoesOn) {
    player::setCommandLine("");
    player::PlayerWindow& w = *player::playerWindow;
    writeFile(driveC + "/Music/Clip.mpg", "x");
    dialogs.expectInput("new Playlist", "mix");
    player::menuHolder->cnew[2].Click();
    player::PlaylistEditor& e = openAdd();
    ASSERT_TRUE(e.Dir1.Path("C:\\Music"));
    e.Command14.Click(); // "Add all files"
    e.Command5.Click();  // "Save changes and Exit"
    const Strings paths = items(w.List6);
    ASSERT_EQ(paths.size(), 6u);
    const auto row = [&](const std::string& name) {
        return int(std::find(paths.begin(), paths.end(), "C:\\Music\\" + name) - paths.begin());
    };
    const auto opened = [&](const std::string& name) {
        return std::count_if(fake.sent().begin(), fake.sent().end(), [&](const std::string& sent) {
            return sent.rfind("open \"C:\\Music\\" + name + "\"", 0) == 0;
        });
    };
    // The first row too: nothing of the saved list has played yet.
    w.List3.ListIndex(0);
    EXPECT_EQ(w.engine.songStarted, 1);
    EXPECT_EQ(w.engine.currentSong, 0);
    w.List3.ListIndex(row("Song.mp3"));
    EXPECT_EQ(opened("Song.mp3"), 1);
    EXPECT_TRUE(w.engine.playing);
    // A film is no song of the list: it says why for most of a second from the next tick, then
    // the list goes on to the next row.
    w.List3.ListIndex(row("Clip.mpg"));
    EXPECT_EQ(w.engine.controls.title, "Clip: cannot be played");
    EXPECT_FALSE(w.engine.playing);
    for (int i = 0; i < 2; ++i) {
        clock.advance(1000);
        w.engine.pollTick();
    }
    EXPECT_EQ(w.engine.currentSong, row("Clip.mpg") + 1);
    // The playlist box opens a list that plays from a click too.
    w.Combo1.Text("3  Rock");
    w.Combo1_Click();
    ASSERT_EQ(items(w.List6), (Strings{"C:\\Music\\Song.mp3", "C:\\Music\\Other.wav"}));
    fake.clear();
    w.List3.ListIndex(0);
    EXPECT_EQ(fake.sent().at(0), "stop mp3");
    EXPECT_EQ(fake.sent().at(2), "open \"C:\\Music\\Song.mp3\" type MPEGVideo alias mp3");
    EXPECT_TRUE(w.engine.playing);
    // The settings the close writes are what a close always writes: the next start switches the
    // lists by them and opens the list last used.
    forms::Unload(w);
    const std::string settings = readFile(driveC + "/home/media.ini");
    EXPECT_NE(settings.find("\r\nRadio/file player/notes =\r\n"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\r\nLast playlist used      =2\r\n"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("catagory type  =1"), std::string::npos) << settings;
}

// Songs chosen in the open dialog on a first start play from a click.
TEST_F(Editor, AFirstStartsOpenDialogSongsPlayFromAClick) {
    player::setCommandLine("");
    player::PlayerWindow& w = *player::playerWindow;
    player::menuHolder->opensing_Click();
    player::PlaylistEditor& e = *player::playlistEditor;
    ASSERT_TRUE(e.Dir1.Path("C:\\Music"));
    selectFile(e, "Song.mp3");
    selectFile(e, "Third.mp3");
    e.Command2_Click();
    w.List3.ListIndex(1);
    EXPECT_NE(std::find(fake.sent().begin(), fake.sent().end(),
                        "open \"C:\\Music\\Third.mp3\" type MPEGVideo alias mp3"),
              fake.sent().end());
    EXPECT_TRUE(w.engine.playing);
}

// Songs reach the list by the drive and folder boxes or by the recent-folders page; either way
// they are saved under the folder the file list showed.
TEST_F(Editor, SongsFromARecentFolderAreSavedUnderThatFolder) {
    writeFile(driveC + "/Other/Fifth.mp3", "x");
    writeFile(driveC + "/home/lastpdirs.ini", "C:\\Other\r\nC:\\Music\r\n");
    start(1);
    player::PlaylistEditor& e = openAdd();
    e.Image1[int(player::FolderShortcut::Recent)].MouseUp(forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(items(e.List9), (Strings{"C:\\Other", "C:\\Music"}));
    e.List9.ListIndex(0);
    e.preiconize();
    selectFile(e, "Fifth.mp3");
    e.Command2_Click();
    e.Command5.Click();
    EXPECT_EQ(readFile(driveC + "/home/rock.plt"),
              "C:\\Music\\Song.mp3\r\nC:\\Music\\Other.wav\r\nC:\\Other\\Fifth.mp3\r\nlastsong=0\r\n");
}

// The editor's "Current Playlist" names the playlist that is open, however it was chosen.
TEST_F(Editor, CurrentPlaylistNamesTheOpenPlaylist) {
    player::PlayerWindow& w = start(1);
    w.Combo1.ListIndex(0); // Jazz, by the playlist box
    player::PlaylistEditor& e = openAdd();
    EXPECT_EQ(e.Label2.Caption(), "1  Jazz");
    EXPECT_EQ(items(e.List3), (Strings{" 1   Song.mp3", " 2   Other.wav", " 3   Third.mp3"}));
}

// Escape does what the shown Cancel does in both faces of the editor: adding to a playlist and
// "Open a single song or video".
TEST_F(Editor, EscapePressesTheShownCancelInBothFaces) {
    start(1);
    player::PlaylistEditor& adding = openAdd();
    EXPECT_EQ(forms::testing::escapeCancelFaults(adding), Strings{});
    EXPECT_EQ(forms::testing::underBoxFaults(adding, dialogs), Strings{});
    forms::Unload(*player::playlistEditor);
    player::menuHolder->opensing_Click();
    EXPECT_EQ(forms::testing::escapeCancelFaults(*player::playlistEditor), Strings{});
    EXPECT_EQ(forms::testing::underBoxFaults(*player::playlistEditor, dialogs), Strings{});
}

// Every key acts once a press on every control of both faces, however long it is held: Space
// on a list of songs chooses its row once.
TEST_F(Editor, HeldKeysActOnceInBothFaces) {
    start(1);
    player::PlaylistEditor& adding = openAdd();
    EXPECT_EQ(forms::testing::heldKeyFaults(adding), Strings{});
    forms::Unload(*player::playlistEditor);
    player::menuHolder->opensing_Click();
    EXPECT_EQ(forms::testing::heldKeyFaults(*player::playlistEditor), Strings{});
}

TEST_F(Editor, ClearListAndCloseBoxAndNoPlaylist) {
    player::PlayerWindow& w = start(1);
    {
        player::PlaylistEditor& e = openAdd();
        e.List3.Selected(0, true);
        e.Command6.Click();
        e.List3.Selected(0, true);
        e.Command6.Click();
        e.Command5.Click(); // every song removed: only the remembered-song line is left
        EXPECT_EQ(readFile(driveC + "/home/rock.plt"), "lastsong=0\r\n");
    }
    {
        player::PlaylistEditor& e = openAdd();
        ASSERT_TRUE(e.Dir1.Path("C:\\Music"));
        selectFile(e, "Song.mp3");
        e.Command2_Click();
        e.Command7.Click();
        EXPECT_FALSE(e.Command5.Enabled());
        EXPECT_FALSE(e.Command7.Enabled());
        selectFile(e, "Song.mp3");
        e.Command2_Click();
        EXPECT_TRUE(e.Command5.Enabled());
        forms::testing::pressCloseBox(e);
        EXPECT_EQ(readFile(driveC + "/home/rock.plt"), "lastsong=0\r\n");
        EXPECT_EQ(w.List3.ListCount(), 0);
    }
    // Without an open playlist there is nothing to save into.
    w.currentPlaylist.clear();
    player::PlaylistEditor& e = openAdd();
    ASSERT_TRUE(e.Dir1.Path("C:\\Music"));
    selectFile(e, "Song.mp3");
    e.Command2_Click();
    EXPECT_FALSE(e.Command5.Enabled());
}

TEST_F(Editor, ASaveThatFailsKeepsTheEditorAndTheMainLists) {
    player::PlayerWindow& w = start(1);
    w.currentPlaylist = "C:\\nowhere\\gone.plt";
    player::PlaylistEditor& e = openAdd();
    ASSERT_TRUE(e.Dir1.Path("C:\\Music"));
    selectFile(e, "Third.mp3");
    e.Command2_Click();
    dialogs.expectMessage("could not be saved");
    e.Command5.Click();
    EXPECT_TRUE(player::playlistEditor.isLoaded());
    EXPECT_EQ(e.List3.ListCount(), 3);
    EXPECT_EQ(items(w.List3), (Strings{" 1   Song", " 2   Other"}));
}

TEST_F(Editor, OpenModeHandsMusicToThePlayerAndRemembersTheFolder) {
    writeFile(driveC + "/home/lastpdirs.ini", "C:\\Elsewhere\r\nc:\\MUSIC\r\nC:\\Third\r\n");
    fake.file("C:\\Music\\Video.avi", {.lengthMs = 4000, .framesPerSecond = 25, .width = 160, .height = 120});
    player::PlayerWindow& w = start(1);
    player::menuHolder->opensing_Click();
    player::PlaylistEditor& e = *player::playlistEditor;
    EXPECT_EQ(e.Caption(), player::kOpenCaption);
    EXPECT_FALSE(e.Command2.Visible());
    // No playlist in this face: the folder box takes its place, its list and buttons are gone.
    EXPECT_FALSE(e.List3.Visible() || e.Command6.Visible() || e.Command7.Visible() || e.Label1.Visible());
    EXPECT_EQ(e.Dir1.Height(), e.List1.Height());
    ASSERT_TRUE(e.Dir1.Path("C:\\Music"));
    selectFile(e, "Song.mp3");
    selectFile(e, "Third.mp3");
    selectFile(e, "Video.avi");
    e.Command2_Click(); // what a double-click on the file list runs
    EXPECT_EQ(items(w.List6), (Strings{"C:\\Music\\Song.mp3", "C:\\Music\\Third.mp3"}));
    EXPECT_EQ(items(w.List3), (Strings{"1   Song.mp3", "2   Third.mp3"}));
    EXPECT_EQ(w.videoFile, "C:\\Music\\Video.avi");
    EXPECT_EQ(w.engine.singleFileMode, 1);
    EXPECT_EQ(readFile(driveC + "/home/lastpdirs.ini"), "C:\\Music\r\nC:\\Elsewhere\r\nC:\\Third\r\n");
    EXPECT_FALSE(player::playlistEditor.isLoaded());
    // The video plays in its own window, captioned with its path, in place of the main window.
    ASSERT_TRUE(player::videoWindow.isLoaded());
    EXPECT_TRUE(player::videoWindow->Visible());
    EXPECT_EQ(player::videoWindow->Caption(), "C:\\Music\\Video.avi");
    EXPECT_FALSE(w.Visible());
}

// The current song of the playlist before is row 0, as is the one song chosen: the play bar's
// play button starts the chosen song all the same.
TEST_F(Editor, ASongChosenInTheOpenDialogPlaysByThePlayButton) {
    player::PlayerWindow& w = start(0);
    ASSERT_EQ(w.engine.currentSong, 0);
    player::menuHolder->opensing_Click();
    player::PlaylistEditor& e = *player::playlistEditor;
    ASSERT_TRUE(e.Dir1.Path("C:\\Music"));
    selectFile(e, "Third.mp3");
    e.Command2_Click();
    fake.clear();
    w.Image2_MouseUp(2, 1, 0, 0, 0);
    EXPECT_EQ(std::count(fake.sent().begin(), fake.sent().end(),
                         "open \"C:\\Music\\Third.mp3\" type MPEGVideo alias mp3"),
              1);
    EXPECT_TRUE(w.engine.playing);
}

TEST_F(Editor, FileListKeepsItsOrderAcrossOpenings) {
    start(1);
    player::PlaylistEditor& e = openAdd();
    ASSERT_TRUE(e.Dir1.Path("C:\\Music"));
    e.Command3[1].Click(); // by type
    EXPECT_EQ(items(e.List4), (Strings{"Video.avi", "Song.mp3", "Third.mp3", "Fourth.wav", "Other.wav"}));
    e.Command4.Click();
    player::PlaylistEditor& again = openAdd();
    again.preiconize();
    EXPECT_EQ(items(again.List4), (Strings{"Video.avi", "Song.mp3", "Third.mp3", "Fourth.wav", "Other.wav"}));
    EXPECT_EQ(again.List1.List(0).substr(0, 16), " Video.avi\tMovie");
}

// Names keep their case: two files differing only in it are two songs, each under its own name.
TEST_F(Editor, NamesKeepTheirCaseOnDisk) {
    for (const char* song : {"Song.wav", "song.wav", "song.mid"}) writeFile(driveC + "/Case/" + song, "x");
    start(1);
    player::PlaylistEditor& e = openAdd();
    ASSERT_TRUE(e.Dir1.Path("C:\\Case"));
    EXPECT_EQ(items(e.List4), (Strings{"song.mid", "Song.wav", "song.wav"}));
    e.Command14.Click(); // "Add all files"
    EXPECT_EQ(items(e.List5), (Strings{"C:\\Music\\Song.mp3", "C:\\Music\\Other.wav", "C:\\Case\\song.mid",
                                       "C:\\Case\\Song.wav", "C:\\Case\\song.wav"}));
    e.Command5.Click();
    EXPECT_EQ(readFile(driveC + "/home/rock.plt"),
              "C:\\Music\\Song.mp3\r\nC:\\Music\\Other.wav\r\nC:\\Case\\song.mid\r\n"
              "C:\\Case\\Song.wav\r\nC:\\Case\\song.wav\r\nlastsong=0\r\n");
}

TEST_F(Editor, ReorderRefusesShortListsAndBuildsANewOrder) {
    player::PlayerWindow& w = start(1);
    dialogs.expectMessage("less than 3 songs");
    player::menuHolder->rndply_Click();
    EXPECT_FALSE(player::playlistEditor.isLoaded());

    w.Combo1.ListIndex(0); // Jazz: three songs
    player::menuHolder->rndply_Click();
    player::PlaylistEditor& e = *player::playlistEditor;
    EXPECT_EQ(e.Caption(), player::kReorderCaption);
    EXPECT_TRUE(e.Frame2.Visible());
    dialogs.expectMessage("already clear");
    e.Command9.Click();
    e.List6.Selected(2, true);
    forms::testing::dragControl(e.List6, e.List7);
    EXPECT_EQ(items(e.List7), (Strings{"Third.mp3"}));
    EXPECT_TRUE(e.Command13.Enabled());
    EXPECT_FALSE(e.Command10.Enabled());
    e.Command13.Click();
    EXPECT_EQ(items(e.List7), (Strings{"Third.mp3", "Song.mp3", "Other.wav"}));
    EXPECT_TRUE(e.Command10.Enabled());
    EXPECT_TRUE(forms::testing::grabPng(e, scratch + "/reorder.png"));
    forms::testing::grabPng(e, "/tmp/reorder.png");
    // No: the open playlist is overwritten.
    dialogs.expectMessage("separate Playlist", forms::vbNo);
    e.Command10.Click();
    EXPECT_EQ(readFile(driveC + "/home/jazz.plt"),
              "C:\\Music\\Third.mp3\r\nC:\\Music\\Song.mp3\r\nC:\\Music\\Other.wav\r\nlastsong=0\r\n");
    EXPECT_EQ(items(w.List3), (Strings{" 1   Third.mp3", " 2   Song.mp3", " 3   Other.wav"}));
}

TEST_F(Editor, ReorderUnderANewName) {
    player::PlayerWindow& w = start(0);
    player::menuHolder->rndply_Click();
    player::PlaylistEditor& e = *player::playlistEditor;
    e.Command8.Click();
    EXPECT_EQ(e.List7.ListCount(), 3);
    // A name in use, a name that is not a plain file name, then a new one.
    dialogs.expectMessage("separate Playlist", forms::vbYes).expectInput("newly revised", "rock");
    dialogs.expectMessage("already in use");
    e.Command10.Click();
    dialogs.expectMessage("separate Playlist", forms::vbYes).expectInput("newly revised", "..\\up");
    dialogs.expectMessage("cannot be used");
    e.Command10.Click();
    EXPECT_EQ(endCalls, 0);
    dialogs.expectMessage("separate Playlist", forms::vbYes).expectInput("newly revised", "mixed");
    dialogs.expectMessage("restart the program");
    e.Command10.Click();
    EXPECT_EQ(endCalls, 1);
    EXPECT_EQ(player::readPlaylist(readFile(driveC + "/home/mixed.plt")).paths.size(), 3u);
    EXPECT_EQ(w.currentPlaylist, "C:\\home\\mixed.plt");
}

} // namespace
