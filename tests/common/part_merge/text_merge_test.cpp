#include "common/part_merge/text_merge.h"

#include "tests/common/part_merge/merge_test_support.h"
#include "tests/support/limited_child.h"

namespace {

using merge_test::MergeTest;
using part_merge::Stop;
using TextMerge = MergeTest;

TEST_F(TextMerge, LinesAreCutAndEndedAsTheMergeWritesThem) {
    const struct {
        const char* first;
        const char* expected; // after the first file's lines, the second file's "end\r\n"
    } cases[] = {
        {"a   \r\n", "a \r\n"},         // three blanks keep one
        {"  \r\n", "\r\n"},             // exactly two give an empty line
        {"a \r\n", "a \r\n"},           // one blank is kept
        {"x\ry\r\n", "x\r\ny\r\n"},     // a lone CR ends a line
        {"last", "last\r\n"},           // no final line end
        {"a\nb\r\n", "a\nb\r\n"},       // a lone LF stays in the line
        {"", ""},                       // an empty file adds nothing
        {"one\r\n\r\n", "one\r\n\r\n"}, // an empty line stays
        {"ab  \rcd  ", "ab\r\ncd\r\n"}, // blanks cut before CR and at the end
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        const auto files = std::vector{listed("1.txt", c.first), listed("2.txt", "end")};
        ASSERT_TRUE(part_merge::mergeText(files, at("merged.txt"), "merged.txt").ok());
        EXPECT_EQ(readFile(at("merged.txt")), std::string(c.expected) + "end\r\n");
    }
}

// The line form keeps every byte of a line: only the line ends change, and the files stay in
// the order given.
TEST_F(TextMerge, TheLineFormKeepsBlanksAndTheGivenOrder) {
    const struct {
        const char* second;
        const char* expected; // after the first file's "part 2\r\n"
    } cases[] = {
        {"a  \r\nb\r\n", "a  \r\nb\r\n"},               // CR LF, blanks kept
        {"a  \rb\r", "a  \r\nb\r\n"},                   // CR only
        {"a\nb\n", "a\nb\n\r\n"},                       // LF only: one line
        {"begin 644 x\r\nM1", "begin 644 x\r\nM1\r\n"}, // a last line without its end
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        std::vector<std::size_t> started;
        part_merge::TextMergeOptions options;
        options.cutLineEndBlanks = false;
        options.fileStarted = [&](std::size_t i) { started.push_back(i); };
        const auto files =
            std::vector{listed("2.uue", "part 2"), listed("1.uue", c.second), listed("3.uue", "3")};
        ASSERT_TRUE(part_merge::mergeText(files, at("merged.txt"), "merged.txt", options).ok());
        EXPECT_EQ(readFile(at("merged.txt")), "part 2\r\n" + std::string(c.expected) + "3\r\n");
        EXPECT_EQ(started, (std::vector<std::size_t>{0, 1, 2}));
    }
}

TEST_F(TextMerge, LongLinesAndLargeFilesKeepEveryByte) {
    std::string line(3 << 20, 'q');
    line += "  ";
    const auto files = std::vector{listed("1.txt", line + "\r\nz  "), listed("2.txt", std::string(5, ' '))};
    ASSERT_TRUE(part_merge::mergeText(files, at("m.txt"), "m.txt").ok());
    EXPECT_EQ(readFile(at("m.txt")), std::string(3 << 20, 'q') + "\r\nz\r\n   \r\n");
}

TEST_F(TextMerge, RefusesTooFewFilesAndStopsAtOneThatCannotBeRead) {
    writeFile(at("merged.txt"), "old merge");
    EXPECT_EQ(part_merge::mergeText({listed("1.txt", "x")}, at("merged.txt"), "merged.txt").stop,
              Stop::NotEnoughFiles);
    std::filesystem::create_directories(at("folder"));
    for (const char* missing : {"gone.txt", "folder"}) {
        const auto files = std::vector{listed("1.txt", "x"), part_merge::ListedFile{missing, at(missing)}};
        const auto outcome = part_merge::mergeText(files, at("merged.txt"), "merged.txt");
        EXPECT_EQ(outcome.stop, Stop::CannotOpen);
        EXPECT_EQ(outcome.name, missing);
    }
    EXPECT_EQ(readFile(at("merged.txt")), "old merge");
    EXPECT_EQ(namesHere(), (std::vector<std::string>{"1.txt", "folder", "merged.txt"}));
}

TEST_F(TextMerge, AFullDiskLeavesTheOldMergeAndNothingElse) {
    writeFile(at("merged.txt"), "old merge");
    const auto files = std::vector{listed("1.txt", std::string(200000, 'a')), listed("2.txt", "b")};
    const int code = withFileSizeLimit(64 * 1024, [&] {
        const auto outcome = part_merge::mergeText(files, at("merged.txt"), "merged.txt");
        return outcome.stop == Stop::WriteFailed && !outcome.reason.empty() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(at("merged.txt")), "old merge");
    EXPECT_EQ(namesHere(), (std::vector<std::string>{"1.txt", "2.txt", "merged.txt"}));
}

} // namespace
