// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The copy/move window's job preparation over real folders of the test's C: drive.
#include "hub/fileops/copy_job.h"

#include "tests/support/suite_test.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

namespace {

// Prepares copy jobs from a small tree built before each test and checks the resulting lists,
// folders and totals. Tests that expect an ordinary successful preparation go through prepare(),
// while those that need a hook, a tiny list capacity or a refusal call hub::prepareJob themselves.
// Items are written as the window hands them over, with a leading backslash marking a folder, and
// are resolved against C:\src unless they carry a full path. The expected byte totals are sums of
// the text lengths written in SetUp, so changing a file's content or adding one to a walked folder
// changes the numbers in the tests.
class CopyJobPreparation : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        writeFile(driveC + "/src/a.txt", "12345");
        writeFile(driveC + "/src/photos/p1.jpg", "1234567");
        // Its 13 bytes would raise the total in DirectEntries from 21 to 34 if hidden files were
        // let in.
        writeFile(driveC + "/src/photos/.hidden", "never counted");
        writeFile(driveC + "/src/photos/2005/p2.jpg", "12");
        writeFile(driveC + "/other/b.txt", "123");
        writeFile(driveC + "/far/letters/l.txt", "1234");
        writeFile(driveC + "/report.txt", "123456");
        // A second folder called letters, with one byte where C:\far\letters holds four, so the
        // totals tell which of the two was walked.
        writeFile(driveC + "/data/letters/x.txt", "1");
    }
    hub::CopyJob prepare(const Paths& items, const std::string& caption = "..to the d: drive") {
        hub::CopyJob job;
        // EXPECT rather than ASSERT, because this helper returns a value; after a failed
        // preparation the caller still gets the job as it was left.
        EXPECT_TRUE(hub::prepareJob({.items = items, .caption = caption, .sourceFolder = "C:\\src",
                                     .destination = "D:\\"}, lister, {}, job));
        return job;
    }
    hub::DiskFolderLister lister;
};

TEST_F(CopyJobPreparation, DirectEntries) {
    const hub::CopyJob job = prepare({"a.txt", "C:\\other\\b.txt", "\\photos", "\\C:\\far\\letters", "missing.txt"});
    EXPECT_EQ(job.mode, hub::JobMode::Direct);
    EXPECT_EQ(job.items, (Paths{"a.txt", "b.txt", "\\photos", "\\letters", "missing.txt"}));
    // Each item is split into a name and the folder it lives in: bare names take C:\src, full
    // paths bring their own parent.
    EXPECT_EQ(job.itemFolders, (Paths{"C:\\src", "C:\\other", "C:\\src", "C:\\far", "C:\\src"}));
    // Files of the trees in the sorted source list's order; hidden files left out.
    EXPECT_EQ(job.files, (Paths{"C:\\far\\letters\\l.txt", "C:\\src\\photos\\p1.jpg", "C:\\src\\photos\\2005\\p2.jpg"}));
    // Tree files come first, then the single files in the order they were chosen, with folders
    // themselves not shown.
    EXPECT_EQ(job.shown, (Paths{"C:\\far\\letters\\l.txt", "C:\\src\\photos\\p1.jpg", "C:\\src\\photos\\2005\\p2.jpg",
                                "a.txt", "b.txt", "missing.txt"}));
    EXPECT_EQ(job.copyTotal, 6); // a missing file still counts as one
    EXPECT_EQ(job.byteTotal, 5 + 3 + 7 + 2 + 4);
    // The full-path folder goes where it is, never to the source folder's namesake.
    EXPECT_EQ(job.tree.destinations.items(), (Paths{"D:\\letters", "D:\\photos", "D:\\photos\\2005"}));
}

TEST_F(CopyJobPreparation, ListEntriesSplitAtTheFirstQuestionMark) {
    // Only the first two entries are usable. The other seven have, in turn, no mark, a parent step
    // as name, a base without a drive, a name two levels deep, a name with a drive, a parent step
    // in the base, and an empty name.
    const hub::CopyJob job = prepare({"C:\\?report.txt", "C:\\data?\\letters", "no mark", "C:\\data?..",
                                      "data?x", "C:\\data?\\a\\b", "C:\\data?d:x", "C:\\..\\data?x", "C:\\?"},
                                     "Copying, moving, or backing up files on the C:\\lists\\a.cbl list");
    EXPECT_EQ(job.mode, hub::JobMode::List);
    EXPECT_EQ(job.bases, (Paths{"C:\\", "C:\\data"}));
    EXPECT_EQ(job.names, (Paths{"report.txt", "\\letters"}));
    EXPECT_EQ(job.lineOfName, (std::vector<int>{0, 1}));
    EXPECT_EQ(job.leftOutLines, 7);
    EXPECT_EQ(job.files, (Paths{"C:\\report.txt", "C:\\data\\letters\\x.txt"}));
    EXPECT_EQ(job.shown, job.files);
    EXPECT_EQ(job.copyTotal, 2);
    // Six bytes of report.txt and one of x.txt.
    EXPECT_EQ(job.byteTotal, 7);
    EXPECT_EQ(job.tree.listRemoval, Paths{"C:\\data\\letters"});
    EXPECT_EQ(job.tree.destinations.items(), Paths{"D:\\letters"});
}

TEST_F(CopyJobPreparation, ModeNeedsTheCaptionsFirstFifteenCharactersExactly) {
    const std::vector<std::pair<std::string, hub::JobMode>> cases = {
        {"Copying, moving", hub::JobMode::List},
        {"Copying, moving, or backing up files", hub::JobMode::List},
        {"copying, moving, or backing up files", hub::JobMode::Direct},
        {"Copying,moving, or backing up", hub::JobMode::Direct},
        {"Copying, movin", hub::JobMode::Direct},
        {"Info", hub::JobMode::Direct},
    };
    for (const auto& [caption, mode] : cases) EXPECT_EQ(hub::modeOfCaption(caption), mode) << caption;
}

TEST_F(CopyJobPreparation, TotalsTexts) {
    EXPECT_EQ(hub::filesTotalText(0), "0  files total");
    // Zero bytes leaves the number out but keeps both spaces, unlike the file count, which prints
    // its 0.
    EXPECT_EQ(hub::bytesTotalText(0), "  bytes total");
    EXPECT_EQ(hub::bytesTotalText(1234567), "1,234,567  bytes total");
    EXPECT_EQ(hub::bytesTotalText(5'000'000'000), "5,000,000,000  bytes total"); // past 32 bits
    const hub::CopyJob none = prepare({});
    EXPECT_EQ(none.copyTotal, 0);
    EXPECT_TRUE(none.files.empty());
}

TEST_F(CopyJobPreparation, EveryModeListsAChosenFolderLinkAsItself) {
    fs::create_directory_symlink(driveC + "/src/photos", driveC + "/src/shortcut");
    for (const char* caption : {hub::kKillCaption, "..to the d: drive"}) {
        SCOPED_TRACE(caption);
        const hub::CopyJob job = prepare({"\\shortcut"}, caption);
        // Following the link would list p1.jpg and p2.jpg instead of this one entry.
        EXPECT_EQ(job.files, Paths{"C:\\src\\shortcut"});
        // With the link in the removal list, a move or kill could treat it as a real folder.
        EXPECT_TRUE(job.tree.removal.empty());
        EXPECT_EQ(job.copyTotal, 1);
    }
}

TEST_F(CopyJobPreparation, ALinkInsideATreeIsOneEntryOfItsOwn) {
    // The target holds letters/l.txt, which would show up in the files if the walk followed the
    // link.
    fs::create_directory_symlink(driveC + "/far", driveC + "/src/photos/2005/away");
    const hub::CopyJob job = prepare({"\\photos"});
    EXPECT_EQ(job.files, (Paths{"C:\\src\\photos\\p1.jpg", "C:\\src\\photos\\2005\\p2.jpg", "C:\\src\\photos\\2005\\away"}));
    EXPECT_EQ(job.copyTotal, 3);
}

TEST_F(CopyJobPreparation, AFullListIsReportedOnceAndLaterFoldersAreNotWalked) {
    hub::CopyJob job;
    int messages = 0;
    // A full list does not make the preparation fail: it still returns true, with listFull set.
    ASSERT_TRUE(hub::prepareJob({.items = {"\\photos", "\\C:\\far\\letters", "a.txt"}, .caption = "x",
                                 .sourceFolder = "C:\\src", .destination = "D:\\", .listCapacity = 1},
                                lister, {.listFull = [&] { ++messages; }}, job));
    EXPECT_EQ(messages, 1);
    EXPECT_TRUE(job.listFull);
    // The single place goes to the subfolder, so photos itself is not recorded and p1.jpg is
    // missing from the count below.
    EXPECT_EQ(job.tree.removal, Paths{"C:\\src\\photos\\2005"});
    EXPECT_EQ(job.copyTotal, 2); // p2.jpg of the recorded folder and a.txt
}

TEST_F(CopyJobPreparation, ClosingTheWindowStopsThePreparation) {
    hub::CopyJob job;
    int turns = 0;
    // The hook answers true on the first call and false on the second, which ends the preparation
    // with false.
    EXPECT_FALSE(hub::prepareJob({.items = {"\\photos", "\\C:\\far\\letters"}, .caption = "x",
                                  .sourceFolder = "C:\\src", .destination = "D:\\"},
                                 lister, {.letMessagesThrough = [&] { return ++turns < 2; }}, job));
    EXPECT_EQ(turns, 2); // never asked again once closed
    EXPECT_TRUE(job.tree.removal.empty());
}

} // namespace
