// The contents window as a user reaches it: the launcher started with an archive's path and its
// option "View contents of the file", and a "/vi" start on an encrypted archive.
#include "decoder/archives/archive_contents_window.h"
#include "decoder/launcher/launcher_window.h"
#include "decoder/launcher/program.h"
#include "decoder/launcher/program_calls.h"
#include "tests/decoder/archives/archive_fixture.h"
#include "tests/decoder/program_fixture.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Puts two archives on the test's C: drive before a test starts: book.zip, whose names hold
// capitals and a folder, and secret.zip, whose two entries carry a password. The tests then drive
// the windows and read endCalls to tell whether the program was told to end.
class LauncherContents : public decoder_test::ProgramTest<decoder::ProgramCalls> {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // A fatal failure in the base SetUp returns from that call only, so without this line the
        // archives would be written to a drive that was not set up.
        if (HasFatalFailure()) return;
        fs::create_directories(driveC + "/in");
        archive_test::writeArchive(driveC + "/in/book.zip", {{"Chapter One.TXT", std::string(4000, 'a')},
                                                             {"pics/Cover.JPG", "jpeg bytes"}});
        archive_test::writeArchive(driveC + "/in/secret.zip",
                                   {{"plans.txt", "the plans", "pw"}, {"notes.txt", "notes", "pw"}});
    }
    // A look at a window, kept where SUITE_KEEP_PNG points (a folder).
    void look(forms::Control& window, const std::string& name) {
        // The picture goes to the scratch folder first and is copied on only when the variable is
        // set; overwriting lets a second run use the same folder, where copy_file would otherwise
        // throw.
        const std::string png = scratch + "/" + name;
        forms::testing::grabPng(window, png);
        if (const char* keep = std::getenv("SUITE_KEEP_PNG"))
            fs::copy_file(png, std::string(keep) + "/" + name, fs::copy_options::overwrite_existing);
    }
};

TEST_F(LauncherContents, ViewContentsOfTheFileFromTheLauncher) {
    program.commandLine = "C:\\in\\book.zip";
    decoder::LauncherWindow& launcher = *decoder::launcherWindow;
    launcher.Show();
    // The option is picked by its index alone, so its caption is checked before the click.
    ASSERT_EQ(launcher.apt[3].Caption(), "View contents of the file");
    launcher.opt_Click(3);
    ASSERT_TRUE(decoder::archiveContentsWindow.isLoaded());
    decoder::ArchiveContentsWindow& window = *decoder::archiveContentsWindow;
    EXPECT_TRUE(window.Visible());
    EXPECT_EQ(window.Caption(), "book.zip");
    ASSERT_EQ(window.List1.ListCount(), 2);
    EXPECT_EQ(window.List1.List(1).substr(window.List1.List(1).rfind('\t') + 1), "pics/cover.jpg");
    // 4,000 letters and the 10 bytes of "jpeg bytes".
    EXPECT_EQ(window.Label1.Caption(), "4,010");
    EXPECT_EQ(window.Label5.Caption(), "2 items");
    look(launcher, "launcher.png");
    look(window, "contents.png");
    forms::testing::click(window.Command1);
    EXPECT_FALSE(decoder::archiveContentsWindow.isLoaded());
    // Opened from the launcher, the contents window closes without ending the program; after a /vi
    // start, closing it does end it.
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(launcher.Visible());
}

TEST_F(LauncherContents, ViewOnlyStartOnAnEncryptedArchiveEndsWithTheWindow) {
    program.commandLine = "/vi C:\\in\\secret.zip";
    // No click follows: with /vi, showing the launcher has to open the contents window.
    decoder::launcherWindow->Show();
    ASSERT_TRUE(decoder::archiveContentsWindow.isLoaded());
    decoder::ArchiveContentsWindow& window = *decoder::archiveContentsWindow;
    EXPECT_EQ(window.List1.ListCount(), 2);
    EXPECT_EQ(program.session.encryptedFlag, 1);
    look(window, "contents-encrypted.png");
    forms::testing::pressCloseBox(window);
    EXPECT_EQ(endCalls, 1);
}

} // namespace
