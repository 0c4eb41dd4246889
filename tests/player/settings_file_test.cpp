/*
 * Checks the player's settings from text to struct and back, then the same settings as media.ini
 * on a test drive. The plain tests touch no file: they parse text into lines, apply those to a
 * default PlayerSettings and compare fields or the text made from it. The fixture tests go through
 * readSettingsFile and writeSettingsFile, which take the program folder as a drive path such as
 * C:\music, while the test prepares and inspects the same folder through its host path under
 * driveC. The last one also opens a playlist, since both kinds of file must cope with a FIFO in
 * their place.
 */
#include "player/playlist_file.h"
#include "player/settings_file.h"

#include "tests/support/limited_child.h"
#include "tests/support/suite_test.h"

#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

using player::PlayerSettings;
using player::SettingKey;

// Starts from the defaults, so a setting that the text does not name, or whose value is refused,
// keeps its default. Lines are applied in file order, which is what lets a later duplicate win.
PlayerSettings applied(const std::string& text) {
    PlayerSettings s;
    for (const auto& line : player::parseSettings(text)) player::applySetting(s, line);
    return s;
}

// Sixteen settings and one empty line at the end make the seventeen. A setting never given a value
// is written with nothing after its equals sign, as for the music CD loop, while those with a
// default show it, such as 8 for the special effect.
TEST(PlayerSettings, WritesTheSeventeenLines) {
    PlayerSettings s;
    s.loopPlaylist = 1;
    s.programLeft = 1200;
    // A fraction must survive as 900.5, while the whole 1200 above is written without a decimal
    // point.
    s.programTop = 900.5;
    s.lastPlaylist = 3;
    s.listMode = 1;
    s.videoTop = "100";
    EXPECT_EQ(player::settingsText(s), "Video player window top =100\r\n"
                                       "Video player window left=\r\n"
                                       "Loop playlist after done=1\r\n"
                                       "Loop music cd after done=\r\n"
                                       "Loop single file playing=\r\n"
                                       "Special effect to use   =8\r\n"
                                       "Wave spazticity value   =0\r\n"
                                       "Wave frequency delay    =12\r\n"
                                       "Radio/file player/notes =1\r\n"
                                       "Corner for Barview mode =5\r\n"
                                       "Program Left            =1200\r\n"
                                       "Program Top             =900.5\r\n"
                                       "Barview Left            =\r\n"
                                       "Barview Top             =\r\n"
                                       "Last playlist used      =3\r\n"
                                       "Selected catagory type  =\r\n"
                                       "\r\n");
}

// Compares the two texts, not the structs, so every written line has to match. The 0 in loopCd
// differs from unset: it must come back as 0 and not as an empty value.
TEST(PlayerSettings, RoundTrip) {
    PlayerSettings s;
    s.videoTop = "10";
    s.videoLeft = "20";
    s.loopPlaylist = 1;
    s.loopCd = 0;
    s.loopSingle = 1;
    s.specialEffect = 4;
    s.waveDelay = 6;
    s.programLeft = 1500;
    s.programTop = 2500;
    s.barviewLeft = -30;
    s.barviewTop = 7000;
    s.lastPlaylist = 2;
    s.categoryType = 1;
    const PlayerSettings back = applied(player::settingsText(s));
    EXPECT_EQ(player::settingsText(back), player::settingsText(s));
}

TEST(PlayerSettings, ReaderRules) {
    // Empty values read as 0; the barview corner is never read; the later key wins; values are
    // rounded to even where the setting is whole.
    const PlayerSettings s = applied("Program Left            =\r\n"
                                     "Program Top             =\r\n"
                                     "Corner for Barview mode =5\r\n"
                                     "Wave frequency delay    =6\r\n"
                                     "Wave spazticity value   =1\r\n"
                                     "Special effect to use   =2.5\r\n"
                                     "Loop playlist after done=0\r\n"
                                     "Loop playlist after done=1\r\n"
                                     "Last playlist used      =x\r\n");
    // An empty value counts as 0, not as unset; compare barviewLeft below, which has no line in
    // the text and so stays unset.
    EXPECT_EQ(s.programLeft, 0.0);
    EXPECT_EQ(s.programTop, 0.0);
    EXPECT_EQ(s.waveDelay, 6);
    EXPECT_FALSE(s.waveSpazticity);
    // 2.5 lies halfway between 2 and 3 and goes to the even 2; rounding halves up would give 3.
    EXPECT_EQ(s.specialEffect, 2);
    EXPECT_EQ(s.loopPlaylist, 1.0);
    EXPECT_EQ(s.lastPlaylist, 0.0);
    EXPECT_FALSE(s.barviewLeft);
}

TEST(PlayerSettings, AValueReadIsWrittenBackAsReadOrAsItsDefault) {
    // A number the setting holds comes back as it was; one past what it holds (or past any
    // number) leaves the setting at its default, never a wrapped number or "Inf".
    struct Case {
        const char* line;
        // Searched for as a part of the whole settings text. A closing \r proves that nothing
        // follows the equals sign, so an unset value cannot be mistaken for a number.
        const char* written;
    } const cases[] = {
        {"Special effect to use   =3", "Special effect to use   =3"},
        {"Special effect to use   =1000000000000", "Special effect to use   =8"},
        {"Special effect to use   =-1E+300", "Special effect to use   =8"},
        {"Special effect to use   =1E+400", "Special effect to use   =8"},
        {"Wave frequency delay    =40000", "Wave frequency delay    =12"},
        {"Wave frequency delay    =-32768", "Wave frequency delay    =-32768"},
        {"Program Left            =1E+400", "Program Left            =\r"},
        {"Program Top             =-1E+400", "Program Top             =\r"},
        {"Program Top             =1E+300", "Program Top             =1E+300"},
        {"Barview Left            =1e999", "Barview Left            =\r"},
        {"Loop playlist after done=1E+400", "Loop playlist after done=\r"},
        {"Last playlist used      =1E+400", "Last playlist used      =0"},
        {"Selected catagory type  =1E+400", "Selected catagory type  =\r"},
    };
    // The limit depends on the setting: 1E+300 fits a double and is kept for Program Top, but
    // -1E+300 is refused for the whole-number special effect. 1E+400 is past any double, so each
    // setting given it falls back to its default. For the wave delay, -32768 is still held and
    // 40000 is not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = player::settingsText(applied(std::string(c.line) + "\r\n"));
        EXPECT_NE(text.find(c.written), std::string::npos) << text;
        EXPECT_EQ(text.find("Inf"), std::string::npos) << text;
    }
}

TEST(PlayerSettings, EveryItemIsReadPastShortItemsAndManyLines) {
    // A stray comma leaves a short item; 30 lines are more than the old reader's slots. Both
    // keep every setting after them.
    std::string text = "Video player window top =1,2\r\n";
    for (int i = 0; i < 30; ++i) text += "Unknown key of this file=" + std::to_string(i) + "\r\n";
    text += "Barview Top             =4500\r\n";
    const auto lines = player::parseSettings(text);
    // Of 32 lines only the first and the last give an entry: the 30 unknown keys are dropped, and
    // so is the 2 after the comma.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].key, SettingKey::VideoTop);
    EXPECT_EQ(lines[0].value, "1");
    EXPECT_EQ(applied(text).barviewTop, 4500.0);
}

// A suite name of its own, because GoogleTest does not let TEST and TEST_F share one.
class PlayerSettingsFile : public suite_test::SuiteTest {};

TEST_F(PlayerSettingsFile, MissingFileIsCreatedEmptyAndWrittenWhole) {
    // Puts the folder in place, without media.ini, so that the read below has somewhere to create
    // it.
    writeFile(driveC + "/music/keep.txt", "x");
    EXPECT_EQ(player::readSettingsFile("C:\\music"), "");
    EXPECT_EQ(readFile(driveC + "/music/media.ini"), "");
    PlayerSettings s;
    s.loopCd = 1;
    ASSERT_EQ(player::writeSettingsFile("C:\\music", s), player::SettingsWrite::Written);
    EXPECT_EQ(player::readSettingsFile("C:\\music"), player::settingsText(s));
    // A folder that does not exist is neither created nor written.
    EXPECT_EQ(player::writeSettingsFile("C:\\Program Files\\nowhere", s), player::SettingsWrite::NoFolder);
    EXPECT_EQ(player::readSettingsFile("C:\\Program Files\\nowhere"), "");
}

// A program folder that cannot be written (a shared install): the settings are read all the
// same, and writing them fails and says so instead of passing for done.
TEST_F(PlayerSettingsFile, AReadOnlyFolderIsReadAndItsWritableSettingsAreWrittenInPlace) {
    const std::string folder = driveC + "/shared";
    writeFile(folder + "/media.ini", "Loop playlist after done=1\r\n");
    // Without write permission on the folder no file can be created or renamed in it, but
    // media.ini keeps its own permissions and can still be overwritten in place. That is why the
    // write below is expected to succeed.
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // The superuser ignores permission bits, so the calls run with that override dropped. The
    // number tells the outcome: 1 for a wrong read, 2 for a write that did not report Written, 0
    // for both good, and 100 if the override could not be dropped.
    const int result = withoutWriteOverride([] {
        if (player::readSettingsFile("C:\\shared") != "Loop playlist after done=1\r\n") return 1;
        if (player::writeSettingsFile("C:\\shared", PlayerSettings{}) != player::SettingsWrite::Written)
            return 2;
        return 0;
    });
    // Restored before the skip or any check, so no way out of the test leaves the folder locked.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    if (result == 100) GTEST_SKIP() << "the write override could not be dropped";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(folder + "/media.ini"), player::settingsText(PlayerSettings{}));
    // media.ini must be the folder's single entry, with no temporary file beside it.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

} // namespace

namespace {

// The settings file and a playlist as FIFOs (or any other non-file) read as nothing, at once:
// without the check each read waits for a writer for ever.
TEST_F(PlayerSettingsFile, AFifoInPlaceOfTheSettingsOrAPlaylistReadsAsNothing) {
    std::filesystem::create_directories(driveC + "/music");
    ASSERT_EQ(::mkfifo((driveC + "/music/media.ini").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((driveC + "/music/pipe.plt").c_str(), 0600), 0);
    EXPECT_EQ(player::readSettingsFile("C:\\music"), "");
    const player::PlaylistRead read = player::openPlaylistFile("C:\\music\\pipe.plt");
    EXPECT_TRUE(read.paths.empty());
    // A FIFO gets the same answer as a playlist that has gone, not Failed.
    EXPECT_EQ(player::writeBackLastSong("C:\\music\\pipe.plt", "1"), player::WriteBack::NoPlaylist);
}

} // namespace
