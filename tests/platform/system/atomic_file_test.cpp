/*
 * Checks saving by staging: new contents are gathered apart from the document and take its place
 * only at the commit. A StagedFile is opened on the final path, filled by write or copyFrom, then
 * committed, dropped or left to its destructor. The tests compare the document's bytes and list
 * the folder, so a leftover staging file is noticed as well as lost contents. replaceFileContents
 * is tested as the single call for the whole job.
 */
#include "platform/system/atomic_file.h"
#include "tests/support/suite_test.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class StagedFileTest : public suite_test::SuiteTest {
protected:
    std::string at(const std::string& name) const { return scratch + "/" + name; }
    // Every name in the scratch folder, hidden ones included.
    std::vector<std::string> namesHere() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(scratch)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(StagedFileTest, OldFileStaysWholeUntilTheCommit) {
    writeFile(at("doc.txt"), "old contents");
    sys::StagedFile file;
    ASSERT_TRUE(file.open(at("doc.txt")));
    ASSERT_TRUE(file.write("new "));
    ASSERT_TRUE(file.write("contents"));
    EXPECT_EQ(readFile(at("doc.txt")), "old contents");
    EXPECT_EQ(namesHere().size(), 1u); // the new contents wait in a file of no name
    ASSERT_TRUE(file.commit(sys::Flush::WhenReplacing));
    EXPECT_EQ(readFile(at("doc.txt")), "new contents");
    EXPECT_EQ(namesHere(), (std::vector<std::string>{"doc.txt"}));
    // Temporary files are often created with mode 0600, so the mode is checked too: the document
    // must end with 0644 after the replacement.
    struct stat st {};
    ASSERT_EQ(::stat(at("doc.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(StagedFileTest, DroppedOrAbandonedFilesLeaveTheOldOneAlone) {
    writeFile(at("doc.txt"), "old");
    {
        // The objects live in an inner block so that their destructors have run before the folder
        // is examined. One is dropped explicitly and the other is moved from and never committed.
        sys::StagedFile dropped;
        ASSERT_TRUE(dropped.open(at("doc.txt")));
        ASSERT_TRUE(dropped.write("half"));
        dropped.drop();
        sys::StagedFile abandoned;
        ASSERT_TRUE(abandoned.open(at("doc.txt")));
        ASSERT_TRUE(abandoned.write("half"));
        sys::StagedFile moved = std::move(abandoned); // only one of the two removes it
    }
    EXPECT_EQ(readFile(at("doc.txt")), "old");
    EXPECT_EQ(namesHere(), (std::vector<std::string>{"doc.txt"}));
}

TEST_F(StagedFileTest, FailuresReportTheHostErrorAndLeaveNothing) {
    sys::StagedFile noFolder;
    EXPECT_FALSE(noFolder.open(at("missing/doc.txt")));
    // errno is read straight after the failing call, because a later library call may change it.
    EXPECT_EQ(errno, ENOENT);

    // A folder is no file to save into.
    writeFile(at("taken/inside.txt"), "x");
    sys::StagedFile file;
    EXPECT_FALSE(file.open(at("taken")));
    EXPECT_EQ(errno, EISDIR);
    EXPECT_EQ(namesHere(), (std::vector<std::string>{"taken"}));
    // The failed open left nothing to write to, so the write must fail with EBADF and not create a
    // file.
    EXPECT_FALSE(file.write("more"));
    EXPECT_EQ(errno, EBADF);
}

TEST_F(StagedFileTest, CopiesARangeAndStopsWhereTheInputEnds) {
    writeFile(at("in.bin"), "0123456789");
    const int in = ::open(at("in.bin").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(in, 0);
    struct Case {
        std::int64_t offset, length, copied;
        const char* result;
    } const cases[] = {
        {0, 10, 10, "0123456789"}, {3, 4, 4, "3456"}, {8, 5, 2, "89"}, {10, 3, 0, ""}, {2, 0, 0, ""},
    };
    // Every row saves over the result of the one before, so a shorter copy also shows that no old
    // bytes remain. Offset 8 with length 5 finds only two bytes in the ten-byte input and returns
    // 2; starting at 10 returns 0 and commits an empty file.
    for (const Case& c : cases) {
        sys::StagedFile file;
        ASSERT_TRUE(file.open(at("out.bin")));
        EXPECT_EQ(file.copyFrom(in, c.offset, c.length), c.copied) << c.offset << "+" << c.length;
        ASSERT_TRUE(file.commit(sys::Flush::WhenReplacing));
        EXPECT_EQ(readFile(at("out.bin")), c.result) << c.offset << "+" << c.length;
    }
    ::close(in);
}

TEST_F(StagedFileTest, ReplacingContentsCreatesTheFolderAndTakesTheLongestNames) {
    ASSERT_TRUE(sys::replaceFileContents(at("new/folder/doc.txt"), "first"));
    ASSERT_TRUE(sys::replaceFileContents(at("new/folder/doc.txt"), "second"));
    EXPECT_EQ(sys::readHostFile(at("new/folder/doc.txt")), "second");
    // After two saves the folder must hold one entry, the document itself, with no staging file
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(at("new/folder")), fs::directory_iterator()), 1);
    // The staged name is short whatever the final one is, so a name of the greatest length saves.
    const std::string longest = at("new/" + std::string(255, 'n'));
    // 255 bytes is the usual limit for one name on Linux file systems, so adding even one
    // character to it would make the open fail.
    writeFile(longest, "old");
    ASSERT_TRUE(sys::replaceFileContents(longest, "new"));
    EXPECT_EQ(sys::readHostFile(longest), "new");
}

} // namespace
