// The contents window headless: its sizes, rows and totals, the refused-archive message, and its
// close ending only a view-only run.
#include "decoder/archives/contents_window.h"
#include "decoder/launcher/program.h"
#include "tests/decoder/archives/archive_fixture.h"

#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/system/current_dir.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The launcher's current-file label, as the program's calls give it.
class LabelCalls : public decoder::LauncherCalls {
public:
    std::string label;
    std::string currentFilePath() override { return label; }
};

// Runs the real contents window against a program whose session and label open() points at a file
// in C:\zips; endCalls and dialogs from the base tell whether the program ended and what it said.
class ContentsWindow : public forms::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        program.calls = &calls;
        decoder::useProgram(&program);
        fs::create_directories(driveC + "/zips");
        program.session.currentDir = "C:\\zips";
        ASSERT_TRUE(sys::ChDrive("C:"));
    }
    void TearDown() override {
        // The base goes first, while the program is still registered; then the pointer is cleared
        // before the program member is destroyed.
        FormsTest::TearDown();
        decoder::useProgram(nullptr);
    }
    void open(const std::string& name) {
        program.session.currentName = name;
        calls.label = "C:\\zips\\" + name;
        decoder::showContentsWindow(program.zip, program.session, archiveDialogs);
    }

    decoder::Program program;
    LabelCalls calls;
    decoder::FormsArchiveDialogs archiveDialogs;
};

TEST_F(ContentsWindow, ShowsTheArchivesLengthRowsAndTotals) {
    // One stored entry: the archive is its data and a fixed overhead.
    const std::string probe = driveC + "/zips/probe.zip";
    archive_test::writeArchive(probe, {{"Big.BIN", "z", {}, true}});
    // The probe holds one stored data byte, so the rest of its size is overhead, which stays the
    // same for an entry of the same name.
    const std::size_t overhead = fs::file_size(probe) - 1;
    for (const auto& [size, text] :
         {std::pair<std::size_t, const char*>{1234567, "1,234,567"}, {999, "999"}}) {
        const std::string host = driveC + "/zips/a" + std::to_string(size) + ".zip";
        // Stored data adds exactly its own length, so size - overhead letters make a file of size
        // bytes; compressed, a run of z would shrink and miss that length.
        archive_test::writeArchive(host, {{"Big.BIN", std::string(size - overhead, 'z'), {}, true}});
        ASSERT_EQ(fs::file_size(host), size);
        open("a" + std::to_string(size) + ".zip");
        decoder::ArchiveContentsWindow& w = *decoder::archiveContentsWindow;
        EXPECT_EQ(w.Label2.Caption(), text);
        EXPECT_EQ(w.Caption(), "a" + std::to_string(size) + ".zip");
        EXPECT_EQ(w.Label5.Caption(), "1 items");
        ASSERT_EQ(w.List1.ListCount(), 1);
        // The name follows the row's last tab and is listed in lower case: Big.BIN becomes
        // big.bin.
        EXPECT_EQ(w.List1.List(0).substr(w.List1.List(0).rfind('\t') + 1), "big.bin");
        EXPECT_TRUE(w.Visible());
        forms::Unload(w);
    }
    EXPECT_EQ(endCalls, 0);
}

TEST_F(ContentsWindow, AFileThatIsNoArchiveIsToldOnceAndShowsNoWindow) {
    writeFile(driveC + "/zips/merged.txt", "no archive here");
    dialogs.expectMessage("C:\\zips\\merged.txt is not a ZIP file, so it cannot be opened.");
    open("merged.txt");
    EXPECT_FALSE(decoder::archiveContentsWindow.isLoaded());
    EXPECT_EQ(endCalls, 0);
    EXPECT_TRUE(dialogs.allAnswered());

    // After "/vi" nothing is left to show: the program ends.
    program.session.viewOnlyStart = 1;
    // It begins with a local file header's signature but has no end record, so it is told as cut
    // short, while merged.txt, without a signature, is told as no ZIP file.
    writeFile(driveC + "/zips/cut.zip", "PK\x03\x04 and then nothing more");
    dialogs.expectMessage("C:\\zips\\cut.zip is cut short");
    open("cut.zip");
    EXPECT_FALSE(decoder::archiveContentsWindow.isLoaded());
    EXPECT_EQ(endCalls, 1);
}

TEST_F(ContentsWindow, CloseEndsOnlyAViewOnlyRun) {
    archive_test::writeArchive(driveC + "/zips/a.zip", {{"a.txt", "alpha"}, {"DIR/File.TXT", "beta"}});
    open("a.zip");
    forms::testing::grabPng(*decoder::archiveContentsWindow, scratch + "/archive_contents_window.png");
    // getenv gives null when the variable is unset, and no copy of the picture is made; otherwise
    // it names a folder, where an older picture is replaced.
    if (const char* keep = std::getenv("SUITE_KEEP_PNG"))
        fs::copy_file(scratch + "/archive_contents_window.png",
                      std::string(keep) + "/archive_contents_window.png",
                      fs::copy_options::overwrite_existing);
    forms::testing::click(decoder::archiveContentsWindow->Command1);
    EXPECT_EQ(endCalls, 0);

    // endCalls is still 0 after the first close, so the 1 below comes from this second run alone.
    program.session.viewOnlyStart = 1;
    open("a.zip");
    forms::testing::click(decoder::archiveContentsWindow->Command1);
    EXPECT_EQ(endCalls, 1);
}

} // namespace
