/*
 * Checks that the recorder's four settings survive the trip to their ini file and back. Text built
 * by settingsText is stored with writeSettings, then readSettingItems fetches the items and
 * parseSettingItems picks the known keys out of them. Other tests put raw text, a FIFO, a
 * read-only folder or nothing at all at the same path. The fixture's host path must therefore name
 * the very file the tested functions open.
 */
#include "recorder/voicerec_settings.h"

#include "platform/system/drives.h"
#include "tests/support/limited_child.h"
#include "tests/support/suite_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace recorder;

namespace {

class VoicerecSettingsTest : public suite_test::SuiteTest {
protected:
    std::string iniHost() { return driveC + "/program files/KRVX Strov2 2006/system/voicerec.ini"; }
    StoredSettings read(const std::string& text) {
        writeFile(iniHost(), text);
        return parseSettingItems(readSettingItems());
    }
};

TEST_F(VoicerecSettingsTest, WrittenFileHasFourLinesAndReadsBack) {
    const std::string text = settingsText("C:\\mail.exe", 2, "C:\\rec", "Note");
    // Keys are padded to 24 characters: two blanks follow the quality and name keys, one follows
    // the message key, and the folder key fills the width by itself.
    EXPECT_EQ(text, "Program to send message =C:\\mail.exe\r\nRecording size/quality  =2\r\n"
                    "Default recording folder=C:\\rec\r\nDefault recording name  =Note\r\n");
    std::string error;
    ASSERT_TRUE(writeSettings(text, error)); // its folder made on the way
    const StoredSettings s = parseSettingItems(readSettingItems());
    EXPECT_EQ(s.mailProgram, "C:\\mail.exe");
    EXPECT_EQ(s.quality, "2");
    EXPECT_EQ(s.folder, "C:\\rec");
    EXPECT_EQ(s.name, "Note");
}

TEST_F(VoicerecSettingsTest, ReadingEdgeCases) {
    EXPECT_EQ(read("Default recording name  =a,b\r\n").name, "a,b");           // a comma is part of the value
    EXPECT_EQ(read("Default recording name  =\"quoted\"\r\n").name, "quoted"); // surrounding quotes go
    EXPECT_EQ(read("  Default recording name  =lf\nProgram to send message =m\n").mailProgram, "m");
    EXPECT_FALSE(read("program to send message =x\r\n").mailProgram);    // keys compare with case
    EXPECT_FALSE(read("short\r\nRecording size/quality  \r\n").quality); // shorter than a key
    // An empty value still counts as set, unlike the case above, where no equals sign follows the
    // key.
    EXPECT_EQ(read("Recording size/quality  =\r\n").quality, "");
    EXPECT_EQ(read("Default recording name  =A\r\nDefault recording name  =B\r\n").name, "B");
    std::string many;
    for (int i = 0; i < 30; ++i) many += "Default recording name  =n" + std::to_string(i) + "\r\n";
    EXPECT_EQ(read(many).name, "n29"); // every item is read
}

TEST_F(VoicerecSettingsTest, ValuesWithQuotesAndCommasSurviveSaveAndRead) {
    // Reading drops surrounding quotes, so a value that has its own must be written in a way that
    // keeps them. The lone quote has no partner to pair with.
    const std::string folder = "C:\\my rec's \"dir\", 2", name = "\"hi\"", mail = "\"";
    std::string error;
    ASSERT_TRUE(writeSettings(settingsText(mail, 3, folder, name), error));
    const StoredSettings s = parseSettingItems(readSettingItems());
    EXPECT_EQ(s.folder, folder);
    EXPECT_EQ(s.name, name);
    EXPECT_EQ(s.mailProgram, mail);
}

// A settings folder that cannot be written (a shared install), as a user meets it: every saved
// value is read all the same, and saving fails with the reason instead of passing for done.
TEST_F(VoicerecSettingsTest, ReadOnlyFolderIsReadAndTheSaveSaysWhy) {
    std::string error;
    ASSERT_TRUE(writeSettings(settingsText("C:\\mail.exe", 2, "C:\\rec", "Note"), error));
    const std::string ini = sys::toHostPath(kSettingsPath), folder = std::filesystem::path(ini).parent_path();
    ASSERT_EQ(::chmod(ini.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    const int result = withoutWriteOverride([] {
        const StoredSettings s = parseSettingItems(readSettingItems());
        if (s.mailProgram != "C:\\mail.exe" || s.quality != "2" || s.folder != "C:\\rec" || s.name != "Note")
            return 1;
        std::string why;
        // The conditional covers the whole "or": 2 if the save succeeded or gave no reason, 0 only
        // if it failed and filled in why.
        return writeSettings(settingsText("", 1, "C:\\", "x"), why) || why.empty() ? 2 : 0;
    });
    ::chmod(folder.c_str(), 0755);
    // Tested only after the folder's mode is restored, because the skip leaves the test at once.
    if (result == 100) GTEST_SKIP() << "the write override could not be dropped";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(parseSettingItems(readSettingItems()).name, "Note");
}

// Opening a FIFO for reading normally waits for a writer, so a plain open would hang here instead
// of failing.
TEST_F(VoicerecSettingsTest, FifoInPlaceOfTheFileReadsAsNothingAtOnce) {
    std::filesystem::create_directories(std::filesystem::path(iniHost()).parent_path());
    ASSERT_EQ(::mkfifo(iniHost().c_str(), 0600), 0);
    EXPECT_TRUE(readSettingItems().empty());
}

TEST_F(VoicerecSettingsTest, MissingFileIsCreatedEmptyAndMissingFolderReadsAsNothing) {
    EXPECT_TRUE(readSettingItems().empty());
    EXPECT_FALSE(std::filesystem::exists(iniHost()));
    std::filesystem::create_directories(std::filesystem::path(iniHost()).parent_path());
    // Reading creates the file once its folder exists, but does not make the folder, as the first
    // half shows.
    EXPECT_TRUE(readSettingItems().empty());
    EXPECT_TRUE(std::filesystem::exists(iniHost()));
}

} // namespace
