/*
 * Reads and writes INI keys by Windows path, while the tests prepare and inspect the same file by
 * its host path. Whole file contents are compared after a write, which also proves that the other
 * lines kept their bytes.
 */
#include "platform/system/drives.h"
#include "platform/system/profile_strings.h"
#include "tests/support/suite_test.h"

namespace {

class ProfileStringsTest : public suite_test::SuiteTest {};

const char* const kSystemIni = "C:\\WINDOWS\\system.ini";

TEST_F(ProfileStringsTest, MissingFileSectionOrKeyGivesTheDefault) {
    // The file does not exist yet at this read. The later reads find it, but fail first on the
    // section and then on the key.
    EXPECT_EQ(sys::GetPrivateProfileStringA("MCI", "MPEGVideo", "None", kSystemIni), "None");
    writeFile(sys::toHostPath(kSystemIni), "[boot]\r\nshell=Explorer.exe\r\n");
    EXPECT_EQ(sys::GetPrivateProfileStringA("MCI", "MPEGVideo", "None", kSystemIni), "None");
    EXPECT_EQ(sys::GetPrivateProfileStringA("boot", "drivers", "None", kSystemIni), "None");
}

TEST_F(ProfileStringsTest, WritesKeepOtherLinesAndMatchWithoutCase) {
    std::string host = sys::toHostPath(kSystemIni);
    writeFile(
        host,
        "[boot]\r\nshell=Explorer.exe\r\n\r\n[mci]\r\nsequencer = mciseq.drv\r\n\r\n[drivers]\r\nwave=x\r\n");

    ASSERT_TRUE(sys::WritePrivateProfileStringA("MCI", "MPEGVideo", "mciqtz.drv", kSystemIni));
    // The match ignores case and the line is replaced where it stands, taking the caller's
    // spelling and losing the blanks around the equals sign. MPEGVideo, being new, goes after the
    // section's last key and before the blank line.
    ASSERT_TRUE(sys::WritePrivateProfileStringA("MCI", "Sequencer", "other.drv", kSystemIni));
    EXPECT_EQ(
        readFile(host),
        "[boot]\r\nshell=Explorer.exe\r\n\r\n[mci]\r\nSequencer=other.drv\r\nMPEGVideo=mciqtz.drv\r\n\r\n"
        "[drivers]\r\nwave=x\r\n");
    EXPECT_EQ(sys::GetPrivateProfileStringA("Mci", "mpegvideo", "None", kSystemIni), "mciqtz.drv");
    EXPECT_EQ(sys::GetPrivateProfileStringA("drivers", "wave", "None", kSystemIni), "x");
}

TEST_F(ProfileStringsTest, WritingCreatesFileAndSection) {
    ASSERT_TRUE(sys::WritePrivateProfileStringA("MCI", "avivideo", "mciavi.drv", kSystemIni));
    EXPECT_EQ(readFile(sys::toHostPath(kSystemIni)), "[MCI]\r\navivideo=mciavi.drv\r\n");
    EXPECT_EQ(sys::GetPrivateProfileStringA("MCI", "AVIVideo", "None", kSystemIni), "mciavi.drv");
}

} // namespace
