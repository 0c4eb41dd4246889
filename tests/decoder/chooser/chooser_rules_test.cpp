// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The chooser's rules without its window: Select's decision by caption, name and length, the
// title strip's tabs, the folder prefix, the library encoders' names and faults, and the recent
// list's files.
#include "decoder/chooser/chooser_modes.h"
#include "decoder/chooser/directory_shortcuts.h"
#include "decoder/chooser/library_encoders.h"

#include "common/decodelib/codec_library.h"
#include "platform/system/current_dir.h"
#include "tests/support/limited_child.h"
#include "tests/support/suite_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;
using decoder::ChooserMode;
using decoder::SelectAction;
namespace t = decoder::chooser_texts;

namespace {

TEST(ChooserSelect, DecisionByCaptionNameAndLength) {
    const struct {
        const char* caption;
        std::string name;
        std::int64_t length;
        SelectAction action;
        std::string message;
        bool archive;
        // Compared as a plain number: 1 for the UUE caption, 2 for MIME and 4 for XXEncoded. Rows
        // that do not go through the library keep 0, yEnc among them, as it has an action of its
        // own.
        int kind;
    } cases[] = {
        {"Select a file to open, view or decode",          "",           0,  SelectAction::Refuse,          t::kNoFileSelected, false, 0},
        {"Select a file to open, view or decode",          ".pics",      10, SelectAction::OfferFile,       "",                 false, 0},
        {"Select a file to open, view or decode",          "Photo.PICS", 10, SelectAction::ReadPics,        "",                 false, 0},
        {"Select a file to open, view or decode",          "Photo.PICS", 0,  SelectAction::ReadPics,        "",                 false, 0},
        {"Select a file to open, view or decode",          "data.ZIP",   10, SelectAction::OfferFile,       "",                 true,  0},
        {"Select a file to open, view or decode",          "book.htx",   10, SelectAction::OfferFile,       "",                 true,  0},
        {"Select a file to open, view or decode",          "data.zipx",  10, SelectAction::OfferFile,       "",                 false, 0},
        {"Select a file to open, view or decode",          "empty.zip",  0,  SelectAction::EmptyFile,       t::kNoContents,     false, 0},
        {"Select the anti-virus program you wish to use",  "",           0,  SelectAction::Refuse,          t::kNoProgramSelected, false, 0},
        {"Select the anti-virus program you wish to use",  "scan.exe",   9,  SelectAction::RecordAntivirus, "",                 false, 0},
        {"Add files to zip",                               "",           0,  SelectAction::AddToArchive,    "",                 false, 0},
        {"Select files to copy into a new ZIP file",       "a.txt",      1,  SelectAction::NewArchive,      "",                 false, 0},
        {"Create a UUE encoded file",                      "a.jpg",      1,  SelectAction::EncodeLibrary,   "",                 false, 1},
        {"Create a MIME encoded file",                     "a.jpg",      1,  SelectAction::EncodeLibrary,   "",                 false, 2},
        {"Create an XXEncoded file",                       "a.jpg",      1,  SelectAction::EncodeLibrary,   "",                 false, 4},
        {"Create a yEncoded file",                         "a.jpg",      1,  SelectAction::EncodeYenc,      "",                 false, 0},
        {"Create a yEncoded file",                         "",           0,  SelectAction::Refuse,          t::kNoFileSelected, false, 0},
        {"Create a MIME encoded file",                     "",           0,  SelectAction::Refuse,          t::kNoFileSelected, false, 0},
        {"Select a file",                                  "a.jpg",      1,  SelectAction::Nothing,         "",                 false, 0},
        {"create a yencoded file",                         "a.jpg",      1,  SelectAction::Nothing,         "",                 false, 0},
    };
    for (const auto& c : cases) {
        // Captions are matched with their case, so "create a yencoded file" leads to nothing,
        // while extensions are not: data.ZIP is an archive. A name that is only ".pics" does not
        // count as a picture file. An empty Photo.PICS is still read, whereas an empty zip is
        // reported as empty. With no name, adding to a zip goes ahead where the open, anti-virus
        // and encode modes refuse.
        const decoder::SelectDecision d = decoder::decideSelect(decoder::chooserModeOf(c.caption), c.name, c.length);
        EXPECT_EQ(d.action, c.action) << c.caption << " / " << c.name;
        EXPECT_EQ(d.message, c.message) << c.caption << " / " << c.name;
        EXPECT_EQ(d.archive, c.archive) << c.name;
        EXPECT_EQ(d.encodeKind, c.kind) << c.caption;
    }
}

TEST(ChooserSelect, StripTabsAndFolderPrefix) {
    EXPECT_EQ(decoder::stripTabAt(0), decoder::StripTab::FilePage);
    // Each tab owns its left edge and not its right one: 2474 is the last position of the first
    // tab, 2475 the first of the second, and from 5580 on there is no tab.
    EXPECT_EQ(decoder::stripTabAt(2474), decoder::StripTab::FilePage);
    EXPECT_EQ(decoder::stripTabAt(2475), decoder::StripTab::MergePage);
    EXPECT_EQ(decoder::stripTabAt(5579), decoder::StripTab::MergePage);
    EXPECT_EQ(decoder::stripTabAt(5580), decoder::StripTab::None);
    // A root already ends in a backslash and is returned unchanged.
    EXPECT_EQ(decoder::folderPrefixOf("C:\\"), "C:\\");
    EXPECT_EQ(decoder::folderPrefixOf("C:\\dl"), "C:\\dl\\");
}

TEST(LibraryEncoderNames, LastExtensionReplacedBesideTheInput) {
    using decoder::EncodeKind;
    // Only a dot after the last backslash can start an extension, so the one in my.dir is left
    // alone, and a dot that opens the name does not count either: .profile becomes .profile.UUE.
    // Of archive.tar.gz only .gz is replaced. In the last row the output equals the input, the
    // case the encoder has to refuse.
    const struct {
        std::string input;
        EncodeKind kind;
        std::string output;
    } cases[] = {
        {"C:\\dl\\photo.jpg",       EncodeKind::Uue,  "C:\\dl\\photo.UUE"},
        {"C:\\dl\\report.txt",      EncodeKind::Mime, "C:\\dl\\report.MME"},
        {"C:\\dl\\archive.tar.gz",  EncodeKind::Xxe,  "C:\\dl\\archive.tar.XXE"},
        {"C:\\dl\\README",          EncodeKind::Uue,  "C:\\dl\\README.UUE"},
        {"C:\\my.dir\\notes",       EncodeKind::Mime, "C:\\my.dir\\notes.MME"},
        {"C:\\my.dir\\.profile",    EncodeKind::Uue,  "C:\\my.dir\\.profile.UUE"},
        {"C:\\photo.UUE",           EncodeKind::Uue,  "C:\\photo.UUE"},
    };
    for (const auto& c : cases) EXPECT_EQ(decoder::encodedOutputPath(c.input, c.kind), c.output) << c.input;
}

class LibraryEncoders : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // Stops the set-up if C: cannot be made the current drive, since the tests work with paths
        // on it.
        ASSERT_TRUE(sys::ChDrive("C:"));
        fs::create_directories(driveC + "/dl");
    }
    // Built anew for each test, as the framework creates a fresh fixture every time.
    decodelib::CodecLibrary library;
};

TEST_F(LibraryEncoders, WritesBesideAndRefusesItsOwnOutput) {
    writeFile(driveC + "/dl/report.txt", "hello");
    // An output left from an earlier run must be replaced without complaint.
    writeFile(driveC + "/dl/report.MME", "old");
    auto r = decoder::encodeThroughLibrary(library, "C:\\dl\\report.txt", decoder::EncodeKind::Mime);
    EXPECT_EQ(r.outcome, decoder::LibraryEncodeOutcome::Done);
    EXPECT_EQ(r.output, "C:\\dl\\report.MME");
    // aGVsbG8= is "hello" in Base64. It is searched for, so the check does not depend on the lines
    // around it.
    EXPECT_NE(readFile(driveC + "/dl/report.MME").find("aGVsbG8="), std::string::npos);

    writeFile(driveC + "/dl/photo.uue", "begin 644 x\r\n");
    // The output name would be photo.UUE, which is the same file as photo.uue on a drive that
    // ignores case. Both spellings therefore have to be recognised as the input itself.
    for (const char* own : {"C:\\dl\\photo.uue", "C:\\dl\\photo.UUE"}) {
        r = decoder::encodeThroughLibrary(library, own, decoder::EncodeKind::Uue);
        EXPECT_EQ(r.outcome, decoder::LibraryEncodeOutcome::OwnOutput) << own;
    }
    // The refusal has to come before the output is opened for writing, or the input would be lost.
    EXPECT_EQ(readFile(driveC + "/dl/photo.uue"), "begin 644 x\r\n");
}

TEST_F(LibraryEncoders, FailuresAreToldAndKeepTheOldOutput) {
    writeFile(driveC + "/dl/a.bin", "data");
    writeFile(driveC + "/dl/a.UUE", "old");
    const std::string folder = driveC + "/dl";
    // A read-only old output (a writable one in a read-only folder takes the new one in place).
    ::chmod((folder + "/a.UUE").c_str(), 0444);
    // File modes do not hold back a superuser, so the write is tried with that override off. The
    // result comes back as a code, 0 when both the outcome and the reason are as expected.
    const int code = withoutWriteOverride([&] {
        const auto r = decoder::encodeThroughLibrary(library, "C:\\dl\\a.bin", decoder::EncodeKind::Uue);
        return r.outcome == decoder::LibraryEncodeOutcome::Failed && r.reason == "Path/File access error" ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(driveC + "/dl/a.UUE"), "old");
    // Only a.bin and a.UUE may be in the folder: a failed encoding leaves no half-written or
    // temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);

    const auto gone = decoder::encodeThroughLibrary(library, "C:\\dl\\gone.bin", decoder::EncodeKind::Uue);
    EXPECT_EQ(gone.outcome, decoder::LibraryEncodeOutcome::Failed);
    // A missing input must not leave an empty output file.
    EXPECT_FALSE(fs::exists(driveC + "/dl/gone.UUE"));
}

class RecentList : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        // Only the folder is made; a test writes the list itself, so its starting content is
        // known.
        fs::create_directories(driveC + "/home");
    }
    // Returns the raw text, so that line ends and order are compared as well.
    std::string list() { return readFile(driveC + "/home/lastdirs.ini"); }
    const std::string home = "C:\\home";
};

TEST_F(RecentList, SelectPutsTheFolderFirstAndKeepsTwentyOld) {
    std::string lines;
    for (int i = 1; i <= 25; ++i) lines += "C:\\f" + std::to_string(i) + "\r\n";
    writeFile(driveC + "/home/lastdirs.ini", lines);
    decoder::savthisdir(home, "C:\\new");
    const std::vector<std::string> page = decoder::recentPageLines(home);
    // The new folder and the first twenty old ones make 21; f21 to f25 fall off the end.
    ASSERT_EQ(page.size(), 21u);
    EXPECT_EQ(page.front(), "C:\\new");
    EXPECT_EQ(page.back(), "C:\\f20");

    // c:\data and C:\Data are the same folder. The old entry is taken out of third place, and the
    // new spelling goes to the front while the others keep their order.
    writeFile(driveC + "/home/lastdirs.ini", "C:\\a\r\nC:\\b\r\nc:\\data\r\nC:\\d\r\n");
    decoder::savthisdir(home, "C:\\Data");
    EXPECT_EQ(list(), "C:\\Data\r\nC:\\a\r\nC:\\b\r\nC:\\d\r\n");
}

TEST_F(RecentList, PageShowsWholeLinesAndClearingDeletesTheList) {
    writeFile(driveC + "/home/lastdirs.ini", "C:\\old, new\r\nC:\\b\r\n");
    EXPECT_EQ(decoder::recentPageLines(home), (std::vector<std::string>{"C:\\old, new", "C:\\b"}));
    decoder::savthisdir(home, "C:\\b");
    // The page returns whole lines, but saving also takes a comma as a separator and drops the
    // blank after it, so the entry "C:\old, new" is written back as two lines. C:\b moves to the
    // front and is not repeated.
    EXPECT_EQ(list(), "C:\\b\r\nC:\\old\r\nnew\r\n");
    decoder::clearRecentList(home);
    // Has to be checked before the page is asked for its lines, because that call creates the file
    // again.
    EXPECT_FALSE(fs::exists(driveC + "/home/lastdirs.ini"));
    EXPECT_TRUE(decoder::recentPageLines(home).empty());
    EXPECT_TRUE(fs::exists(driveC + "/home/lastdirs.ini")); // created empty by the page
}

} // namespace
