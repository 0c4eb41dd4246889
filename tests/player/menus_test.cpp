// The player's menus headless: the tree, the check marks at load, every item's work and the
// default-player association.
#include "player/default_player.h"
#include "player/menu_holder.h"
#include "player/player_window.h"
#include "player/playlist_editor.h"
#include "player/playlist_file.h"

#include "common/regd.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/media/testing/fake_media.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "tests/common/registry_value.h"
#include "tests/player/list_items.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// One line an item: indented by depth, the caption, the array index, then what is off.
void dump(const forms::MenuOwner& owner, int depth, Strings& out) {
    // Goes depth first, each item before its children, so the lines read like the opened menu.
    for (const forms::Menu* item : owner.Items()) {
        std::string line = std::string(depth * 2, ' ') + item->Caption();
        // A negative index marks an item that belongs to no array, and it gets no number.
        if (item->Index() >= 0) line += " (" + std::to_string(item->Index()) + ")";
        if (!item->Shortcut().empty()) line += " " + item->Shortcut();
        if (!item->Visible()) line += " hidden";
        if (!item->Enabled()) line += " disabled";
        out.push_back(line);
        dump(*item, depth + 1, out);
    }
}

// Each test gets a C: drive with two playlists in C:\home, one with a single song and one empty,
// and the forms test's scripted dialogs. The tests load the player themselves through start, so
// that they can choose its settings first.
class Menus : public forms::testing::FormsTest {
protected:
    // The base set-up comes first, as the files below are written to the drive it provides.
    void SetUp() override {
        FormsTest::SetUp();
        writeFile(driveC + "/home/rock.plt", "C:\\Music\\Song.mp3\r\nlastsong=0\r\n");
        writeFile(driveC + "/home/jazz.plt", "");
        // The playlist and settings paths the tests expect start with C:\home, so both the drive
        // and the directory must be current before the player loads.
        ASSERT_TRUE(sys::ChDrive("C:"));
        ASSERT_TRUE(sys::ChDir("C:\\home"));
    }
    // The settings file must be written before the window is asked for, since the check marks are
    // set from it at load. Asking for the window is what loads it, and the menus with it.
    player::MenuHolder& start(const std::string& settings = "Radio/file player/notes =1\r\n") {
        writeFile(driveC + "/home/media.ini", settings);
        player::setCommandLine("");
        (void)player::playerWindow.get();
        return *player::menuHolder;
    }
    // The texts of the message boxes seen so far.
    Strings messages() const {
        Strings out;
        // The dialogs keep a log of one entry a box. Entries starting with "message:" are message
        // boxes, and their text follows the first " | "; input boxes are passed over.
        for (const std::string& seen : dialogs.seen())
            if (seen.rfind("message:", 0) == 0) out.push_back(seen.substr(seen.find(" | ") + 3));
        return out;
    }
    media::testing::FakeMedia fake;
};

// The whole tree is compared at once, so the order, the separators and the items that are hidden
// or disabled all count. Captions repeat, as with the two "Add or remove songs" items, and a
// number in brackets is an index within the item's own array, which is why (1) and (2) occur twice
// under Help.
TEST_F(Menus, TheTreeHoldsEveryItemWithItsIndexAndState) {
    Strings tree;
    dump(start(), 0, tree);
    const Strings expected = {
        "&File",
        "  Open a single song or video",
        "  -",
        "  Open a Playlist",
        "  -",
        "  Create a new Playlist (2)",
        "  -",
        "  Add or remove songs from an open playlist",
        "  Randomize or change song order",
        "  -",
        "  E&xit program",
        "&Edit",
        "  Add or remove songs from an open playlist (1)",
        "  Randomize or change song order (2)",
        "&Settings",
        "  Loop playlist (restart from first song after last song is done)",
        "  Loop music CD's (restart CD after last song is done)",
        "  Loop single file plays (music or video single file lists) hidden",
        "  -",
        "  &Special effects",
        "    Stars (1)",
        "    Lights (2)",
        "    Circles (3)",
        "    Wave (4)",
        "    Kalideoscope (5)",
        "    Play videos for effects (6) disabled",
        "    - (7)",
        "    None (8)",
        "    -",
        "    Wave delay",
        "      2 (2)",
        "      4 (4)",
        "      6 (6)",
        "      8 (8)",
        "      10 (10)",
        "      12 (12)",
        "      14 (14)",
        "      16 (16)",
        "    Wave motion",
        "      Smooth wave",
        "      Spastic wave",
        "    -",
        "    Select videos as effects disabled",
        "    Video playing in Playlists disabled",
        "      Play all videos in the same resizable window (1)",
        "      Play each video in a new window (2)",
        "&Help",
        "  Help for the Melvox Player (1) F1",
        "  -",
        "  Make Melvox your default Music CD player (1)",
        "  Make Melvox your default MP3 Player (2)",
        "  Make Melvox your default WAV Player (3)",
        "  Make Melvox your default MIDI Player (4)",
        "  Make Melvox your default WMA Player (5)",
        "  - (2)",
        "  About... (7)",
    };
    EXPECT_EQ(tree, expected);
}

// Every case loads the player anew with its own settings file. An empty file gives effect 8,
// "None", and no loops; "Special effect to use   =3" moves the one mark to effect 3.
TEST_F(Menus, CheckMarksAtLoadFollowTheSettings) {
    struct Case {
        const char* settings;
        int checkedEffect;
        bool loopList, loopCd, loopSingle;
    } cases[] = {
        {"", 8, false, false, false},
        {"Special effect to use   =3\r\nLoop playlist after done=1\r\n", 3, true, false, false},
        {"Special effect to use   =8\r\nLoop music cd after done=1\r\nLoop single file playing=1\r\n", 8,
         false, true, true},
    };
    for (const Case& c : cases) {
        // Names the settings in any failure below, as the same checks run for each case.
        SCOPED_TRACE(c.settings);
        player::MenuHolder& m = start(c.settings);
        // Looks at all eight items, so a second mark left on another effect would fail too.
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(m.efx[i].Checked(), i == c.checkedEffect) << i;
        EXPECT_EQ(m.looplist.Checked(), c.loopList);
        EXPECT_EQ(m.loopcd.Checked(), c.loopCd);
        EXPECT_EQ(m.loopsingle.Checked(), c.loopSingle);
        EXPECT_TRUE(m.smwave.Checked());
        EXPECT_TRUE(m.vidwin[2].Checked());
        // The delay items exist only at the even indexes 2 to 16. None is marked in these cases,
        // as no settings text here names a delay.
        for (int i = 2; i <= 16; i += 2) EXPECT_FALSE(m.wvdelay[i].Checked()) << i;
        // Both windows must go before the next case: start would otherwise find them loaded and
        // the new settings would not be read.
        forms::Unload(*player::menuHolder);
        forms::Unload(*player::playerWindow);
    }
}

TEST_F(Menus, CreatingAPlaylistMakesItCurrentAndListsItOnce) {
    player::MenuHolder& m = start();
    player::PlayerWindow& w = *player::playerWindow;
    // Answers are queued before the click, because the box opens and is answered while the click
    // is still running.
    dialogs.expectInput("What would you like to call this new Playlist? EXAMPLE: My songs", "my list");
    m.cnew[2].Click();
    EXPECT_EQ(readFile(driveC + "/home/my list.plt"), "");
    EXPECT_EQ(w.currentPlaylist, "C:\\home\\my list.plt");
    // The new list takes its place by name, so Rock moves from 2 to 3. The shown name has a
    // capital first letter and no ending, while the file keeps the name as typed.
    EXPECT_EQ(items(w.List1), (Strings{"1  Jazz", "2  My list", "3  Rock"}));
    EXPECT_EQ(items(w.Combo1), items(w.List1));
    // List5 holds the file names in the same order as the rows of List1.
    EXPECT_EQ(items(w.List5), (Strings{"jazz.plt", "my list.plt", "rock.plt"}));

    // An existing name keeps its songs and is listed once.
    dialogs.expectInput("new Playlist", "rock");
    m.cnew[2].Click();
    EXPECT_EQ(readFile(driveC + "/home/rock.plt"), "C:\\Music\\Song.mp3\r\nlastsong=0\r\n");
    EXPECT_EQ(w.currentPlaylist, "C:\\home\\rock.plt");
    EXPECT_EQ(items(w.List1), (Strings{"1  Jazz", "2  My list", "3  Rock"}));

    // Cancel, an empty answer and a name that is not one plain file name change nothing.
    dialogs.expectInput("new Playlist", std::nullopt).expectInput("new Playlist", "");
    // Two answers are queued, so two clicks follow: the first is cancelled, the second answered
    // with empty text.
    m.cnew[2].Click();
    m.cnew[2].Click();
    // Each name breaks the rule in its own way: a step to the parent directory, a subdirectory, a
    // drive and a control character.
    for (const char* name : {"..\\up", "a/b", "c:x", "tab\there"}) {
        dialogs.expectInput("new Playlist", std::string(name)).expectMessage(player::kPlaylistNameRefused);
        m.cnew[2].Click();
    }
    // A playlist that cannot be created is reported and changes nothing.
    std::filesystem::create_directories(driveC + "/home/taken.plt");
    // A directory already has the file's name, so the file can't be created. The expected text
    // stops at the colon, as the reason after it comes from the system.
    dialogs.expectInput("new Playlist", "taken")
        .expectMessage("The playlist C:\\home\\taken.plt could not be created: ");
    m.cnew[2].Click();
    // The current playlist is still the one chosen before the refused and failed attempts.
    EXPECT_EQ(w.currentPlaylist, "C:\\home\\rock.plt");
    EXPECT_EQ(items(w.List5), (Strings{"jazz.plt", "my list.plt", "rock.plt"}));
    EXPECT_FALSE(std::filesystem::exists(driveC + "/up.plt"));
}

// A new playlist starts empty: the song list and an open editor show no songs, the box its
// name, and a save of the editor leaves the new file without the old list's songs, which stay in
// their own file.
TEST_F(Menus, ANewPlaylistStartsEmptyInTheListAndTheEditor) {
    player::MenuHolder& m = start();
    player::PlayerWindow& w = *player::playerWindow;
    // Rows carry a number in front of the name, so Rock is looked for by its name and the row's
    // full text goes into the box.
    for (int i = 0; i < w.List1.ListCount(); ++i)
        if (w.List1.List(i).find("Rock") != std::string::npos) w.Combo1.Text(w.List1.List(i));
    w.Combo1_Click();
    // The rest only means something if a song is there to be cleared, so the test stops here
    // without one; the same goes for the editor below.
    ASSERT_EQ(w.List3.ListCount(), 1);
    m.edm[1].Click(); // "Current Playlist" in the editor
    player::PlaylistEditor& editor = *player::playlistEditor;
    ASSERT_EQ(editor.List3.ListCount(), 1);

    dialogs.expectInput("new Playlist", "Tones");
    // The editor is still open with Rock's song when the new playlist is made, which is the case
    // under test.
    m.cnew[2].Click();
    // The box shows the bare name here, without the row number.
    EXPECT_EQ(w.Combo1.Text(), "Tones");
    EXPECT_EQ(w.List3.ListCount(), 0);
    EXPECT_EQ(w.currentPlaylist, "C:\\home\\Tones.plt");
    EXPECT_EQ(editor.List3.ListCount(), 0);
    EXPECT_EQ(editor.List5.ListCount(), 0);
    // Saving must write to the new playlist from an emptied editor. Had the editor kept its old
    // rows, Song.mp3 would end up in Tones.plt.
    editor.Command5.Click(); // Save
    EXPECT_EQ(readFile(driveC + "/home/Tones.plt").find("Song.mp3"), std::string::npos);
    // Searched for rather than compared whole, since only the song's line matters here.
    EXPECT_NE(readFile(driveC + "/home/rock.plt").find("C:\\Music\\Song.mp3\r\n"), std::string::npos);
    EXPECT_EQ(w.List3.ListCount(), 0);
}

TEST_F(Menus, SettingsItemsToggleAndMoveTheirMarks) {
    player::MenuHolder& m = start();
    // A reference into the window, so it shows each change at once but must not be used after the
    // window is unloaded further down.
    player::PlayerSettings& s = player::playerWindow->settings;
    m.looplist.Click();
    m.loopcd.Click();
    EXPECT_TRUE(m.looplist.Checked() && m.loopcd.Checked());
    EXPECT_EQ(s.loopPlaylist, 1.0);
    EXPECT_EQ(s.loopCd, 1.0);
    // A second click turns the item off again, and the CD loop beside it must keep its mark.
    m.looplist.Click();
    EXPECT_FALSE(m.looplist.Checked());
    EXPECT_EQ(s.loopPlaylist, 0.0);
    EXPECT_TRUE(m.loopcd.Checked());

    // Two clicks in a row, so that the mark has to leave 16 when 6 is chosen. The item's index is
    // itself the delay that is stored.
    m.wvdelay[16].Click();
    m.wvdelay[6].Click();
    for (int i = 2; i <= 16; i += 2) EXPECT_EQ(m.wvdelay[i].Checked(), i == 6) << i;
    EXPECT_EQ(s.waveDelay, 6);

    // The two wave motions share one setting, 1 for spastic and 0 for smooth, so marking one
    // clears the other.
    m.spaz.Click();
    EXPECT_TRUE(m.spaz.Checked());
    EXPECT_FALSE(m.smwave.Checked());
    EXPECT_EQ(s.waveSpazticity, 1.0);
    m.smwave.Click();
    EXPECT_FALSE(m.spaz.Checked());
    EXPECT_EQ(s.waveSpazticity, 0.0);

    // As with the delays, the index is the value stored, and exactly one of the eight items has
    // the mark.
    m.efx[3].Click();
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(m.efx[i].Checked(), i == 3) << i;
    EXPECT_EQ(s.specialEffect, 3);

    m.vidwin[1].Click();
    EXPECT_TRUE(m.vidwin[1].Checked());
    EXPECT_FALSE(m.vidwin[2].Checked());

    // Closing keeps what the items chose.
    forms::Unload(*player::playerWindow);
    // Read only after the window is unloaded, since that is when the settings are written. The 6
    // is the delay clicked last.
    const std::string saved = readFile(driveC + "/home/media.ini");
    EXPECT_NE(saved.find("Wave frequency delay    =6"), std::string::npos) << saved;
}

TEST_F(Menus, HelpAndAdviceTextsAndTheExit) {
    player::MenuHolder& m = start();
    // The two clicks show six boxes between them. An expected text is matched as a part of the
    // message, so the empty one fits any; the full texts are compared afterwards.
    for (int i = 0; i < 6; ++i) dialogs.expectMessage("");
    m.hpfp[1].Click();
    m.opyplay.Click();
    const Strings expected = {
        "    Use File on the menu bar to create lists or add files to a current list. The lists are "
        "displayed at "
        "the top when you start the program and you can switch by clicking one on the list.",
        "    The bar with the stop and play buttons is how to control what file is playing. The program "
        "automatically saves info on which list you were using and the last song played on it to restart at "
        "the "
        "same place next time you use the program.",
        "    The music note on the top of the program puts the program into a minimal toolbar view mode "
        "which is "
        "pretty cool and still gives you access to the buttons and everything except the playlist features "
        "but, "
        "even though the special effects are cool, you may not need to see the playlist view while playing "
        "music files so the barview mode acts independently, saving its own location on your screen separate "
        "from where you choose to have the program start. I like putting it down near the clock.",
        "    To play a music CD, click on the picture of a CD when you have a CD in your tray you want this "
        "to "
        "play.",
        "     To change Playlists or open one (one is usually always open), select one from the list at the "
        "top "
        "of the program. The program will remember the last list opened but you can easily switch via the "
        "list "
        "at the top.",
        "     To create a new Playlist, a list of MP3's or Wav files on your computer to play, click on File "
        "on "
        "the top menu bar, then the Create a new Playlist menu item.",
    };
    // Compares the boxes in the order they appeared, so a missing, extra or swapped one fails.
    EXPECT_EQ(messages(), expected);

    // Leaving by the menu must both unload the window and ask for the program's end, once. The end
    // is counted by the test base and does not stop the test.
    m.extp.Click();
    EXPECT_EQ(endCalls, 1);
    EXPECT_FALSE(player::playerWindow.isLoaded());
    EXPECT_TRUE(std::filesystem::exists(driveC + "/home/media.ini"));
}

// Adds one step to the menus' set-up: choosing a default-player item. The tests then work in the
// window this opens and read the result from the registry.
class DefaultPlayer : public Menus {
protected:
    // Chooses the make-default item and returns the association window it fills.
    common::Regd& choose(int item, const std::string& type) {
        // The item first shows the file type in a message box, so the answer is queued before
        // start and the click.
        dialogs.expectMessage(type);
        start().mkdefault[item].Click();
        EXPECT_EQ(messages().back(), type);
        // Valid only after the click, which opens the window and fills in its fields.
        return *common::regd;
    }
};

TEST_F(DefaultPlayer, Mp3WritesThreeQuotedEntriesUnderThePlayersPath) {
    common::Regd& r = choose(2, "MP3");
    EXPECT_TRUE(r.Visible());
    // The path is made from the current directory, C:\home, and the program's name.
    EXPECT_EQ(r.Text1.Text(), "C:\\home\\melvox.exe");
    EXPECT_EQ(r.Text3.Text(), "MP3");
    dialogs
        .expectMessage("Are you sure you wish to open .MP3 files with C:\\home\\melvox.exe when you double "
                       "click on them?",
                       forms::vbYes)
        .expectMessage("C:\\home\\melvox.exe")
        .expectMessage("This has succeeded");
    // Asks first, then shows the program's path, then reports the outcome; the boxes must be
    // queued in that order.
    r.Command4.Click();
    // The last message is the outcome, so the path is the one before it.
    EXPECT_EQ(messages().at(messages().size() - 2), "C:\\home\\melvox.exe");
    // The ending's key names a class, and that class is called by the player's own path. The open
    // command and the icon therefore stand under the path, as the next two checks show.
    EXPECT_EQ(classesRootValue(".mp3"), "C:\\home\\melvox.exe");
    // Both parts are quoted, so a program path or a song name with spaces stays one argument.
    EXPECT_EQ(classesRootValue("C:\\home\\melvox.exe\\shell\\open\\command"),
              "\"C:\\home\\melvox.exe\" \"%1\"");
    // The icon field was left alone, so the player itself serves as the icon.
    EXPECT_EQ(classesRootValue("C:\\home\\melvox.exe\\DefaultIcon"), "C:\\home\\melvox.exe");
}

TEST_F(DefaultPlayer, TypedDotWavGoesUnderLowerCaseWithTheChosenIcon) {
    common::Regd& r = choose(3, "WAV");
    // The type may be typed with its dot: the key becomes ".wav", not "..wav".
    r.Text3.Text(".WAV");
    // A path given here replaces the player as the icon; the command still belongs to the player.
    r.Text2.Text("C:\\icons\\note.ico");
    dialogs.expectMessage("Are you sure", forms::vbYes)
        .expectMessage("melvox.exe")
        .expectMessage("This has succeeded");
    r.Command4.Click();
    EXPECT_EQ(classesRootValue(".wav"), "C:\\home\\melvox.exe");
    EXPECT_EQ(classesRootValue(".WAV"), "C:\\home\\melvox.exe"); // keys ignore case; one key
    EXPECT_EQ(classesRootValue("C:\\home\\melvox.exe\\DefaultIcon"), "C:\\icons\\note.ico");
}

TEST_F(DefaultPlayer, AFailedWriteSaysNeaAndTheCdItemUsesCd) {
    // A directory where the registry's file belongs makes the write fail. It must be there before
    // the window's button is clicked.
    std::filesystem::create_directories(sys::toHostPath("C:\\WINDOWS\\registry.reg"));
    common::Regd& r = choose(1, "Cd");
    EXPECT_EQ(r.Text3.Text(), "Cd");
    // The question uses the type as the item gave it, with its capital C, and puts a dot in front.
    dialogs.expectMessage("open .Cd files", forms::vbYes)
        .expectMessage("melvox.exe")
        .expectMessage("This did not succeed. Check your values and try again");
    r.Command4.Click();
    // The title sets the failure apart from the success message; it belongs to the last box shown.
    EXPECT_EQ(dialogs.lastMessage().title, "Nea");
}

} // namespace
