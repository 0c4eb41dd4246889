#include "platform/runtime/err.h"
#include "platform/runtime/files.h"
#include "tests/support/suite_test.h"

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class TextFilesTest : public suite_test::SuiteTest {
protected:
    void TearDown() override {
        // A test that stops early or leaves a file open would otherwise keep its number taken for
        // the next one. The files are closed before the base class does its own tear-down.
        rt::closeAllFiles();
        SuiteTest::TearDown();
    }

    // Every item (or line) of C:\t.txt holding `bytes`, read until EOF says the end.
    std::vector<std::string> readAll(const std::string& bytes, bool lines) {
        writeFile(driveC + "/t.txt", bytes);
        std::vector<std::string> out;
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one.
        EXPECT_TRUE(rt::openFile("C:\\t.txt", rt::OpenMode::Input, 1));
        // The guard ends the loop after 100 reads, so a reader that fails without reaching the end
        // gives a failed test and not a hang.
        for (int guard = 0; !rt::eof(1) && guard < 100; ++guard) {
            std::string s;
            EXPECT_TRUE(lines ? rt::lineInput(1, s) : rt::inputItem(1, s));
            out.push_back(s);
        }
        rt::closeFile(1);
        return out;
    }
};

using Strings = std::vector<std::string>;

// Blanks around an item are trimmed, but those inside quotes belong to it. A comma just before a
// line end is followed by an empty item, so "a,\r\nb" has three, while a line end that closes the
// file starts no further item.
TEST_F(TextFilesTest, ItemReaderSplitsAtCommasAndLineEndsTrimsAndDropsQuotes) {
    struct Case {
        const char* bytes;
        Strings items;
    } cases[] = {
        {"a,b\r\nc\r\n", {"a", "b", "c"}},
        {"  padded  ,\tx \r\n", {"padded", "x"}},
        {"\"quoted, with comma\",next\r\n", {"quoted, with comma", "next"}},
        {"\" inner blanks \"\r\n", {" inner blanks "}},
        {"say \"hi\" there\r\n", {"say hi there"}},
        {"C:\\data,old\\^Old data\r\n", {"C:\\data", "old\\^Old data"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a,\r\nb", {"a", "", "b"}},
        {"unterminated", {"unterminated"}},
        {"lf\nonly\n", {"lf", "only"}},
        {"last\r\n \r\n", {"last", ""}},
        {"Key                     =value\r\n", {"Key                     =value"}},
    };
    for (const auto& c : cases) EXPECT_EQ(readAll(c.bytes, false), c.items) << c.bytes;
}

// Only a CR, alone or with its LF, ends a line, so "a\nb" stays one line. Commas, quotes and
// trailing blanks are kept as they are, unlike in the item reader.
TEST_F(TextFilesTest, LineInputEndsAtCrOrCrLfAndKeepsLoneLf) {
    struct Case {
        const char* bytes;
        Strings lines;
    } cases[] = {
        {"one\r\ntwo\r\n", {"one", "two"}}, {"one\rtwo", {"one", "two"}},
        {"a\nb\r\nc", {"a\nb", "c"}},       {"\r\n\r\n", {"", ""}},
        {"x,\"y\"  \r\n", {"x,\"y\"  "}},   {"end\r", {"end"}},
    };
    for (const auto& c : cases) EXPECT_EQ(readAll(c.bytes, true), c.lines) << c.bytes;
}

TEST_F(TextFilesTest, ReadingPastTheEndLeavesTheVariableAndReports62) {
    writeFile(driveC + "/t.txt", "only\r\n");
    // The file was written as t.txt, so this open also needs the path to be found whatever its
    // case.
    ASSERT_TRUE(rt::openFile("c:\\T.TXT", rt::OpenMode::Input, 3));
    std::string item = "before";
    EXPECT_TRUE(rt::inputItem(3, item));
    EXPECT_EQ(item, "only");
    rt::err().clear();
    EXPECT_FALSE(rt::inputItem(3, item));
    EXPECT_EQ(item, "only");
    EXPECT_EQ(rt::err().number, rt::ErrInputPastEnd);
    std::string line = "kept";
    EXPECT_FALSE(rt::lineInput(3, line));
    EXPECT_EQ(line, "kept");
}

TEST_F(TextFilesTest, PrintWritesCrLfUnlessAskedNotTo) {
    ASSERT_TRUE(rt::openFile("C:\\out.ini", rt::OpenMode::Output, 1));
    EXPECT_TRUE(rt::print(1, "Key                     =1"));
    EXPECT_TRUE(rt::print(1));
    EXPECT_TRUE(rt::print(1, "Previous open directory =", false));
    // The length is 26 for the key line, 2 for its line end, 2 for the empty print and 25 for the
    // last text, which has no line end. It is asked before the close, so it must count what was
    // just printed.
    EXPECT_EQ(rt::lof(1), 26 + 2 + 2 + 25);
    EXPECT_TRUE(rt::closeFile(1));
    EXPECT_EQ(readFile(driveC + "/out.ini"), "Key                     =1\r\n\r\nPrevious open directory =");
}

TEST_F(TextFilesTest, AppendCreatesAndExtendsOutputEmpties) {
    ASSERT_TRUE(rt::openFile("C:\\new.ini", rt::OpenMode::Append, 1));
    rt::closeFile(1);
    EXPECT_EQ(readFile(driveC + "/new.ini"), "");

    // The old text has no line end, so the appended blank continues its line and the CR LF
    // follows: "a=1" becomes "a=1 \r\n".
    writeFile(driveC + "/s.ini", "a=1");
    ASSERT_TRUE(rt::openFile("C:\\s.ini", rt::OpenMode::Append, 1));
    rt::print(1, " ");
    rt::closeFile(1);
    EXPECT_EQ(readFile(driveC + "/s.ini"), "a=1 \r\n");

    ASSERT_TRUE(rt::openFile("C:\\s.ini", rt::OpenMode::Output, 1));
    rt::closeFile(1);
    EXPECT_EQ(readFile(driveC + "/s.ini"), "");
}

TEST_F(TextFilesTest, OpenFailuresCarryTheirErrorNumbers) {
    writeFile(driveC + "/dir/x.txt", "x");
    struct Case {
        const char* path;
        rt::OpenMode mode;
        int number;
    } cases[] = {
        {"C:\\missing.txt", rt::OpenMode::Input, rt::ErrFileNotFound},
        {"C:\\nofolder\\x.txt", rt::OpenMode::Input, rt::ErrPathNotFound},
        {"C:\\nofolder\\x.txt", rt::OpenMode::Output, rt::ErrPathNotFound},
        {"C:\\dir", rt::OpenMode::Input, rt::ErrPathFileAccess},
        {"Q:\\x.txt", rt::OpenMode::Append, rt::ErrDeviceUnavailable},
    };
    for (const auto& c : cases) {
        // Cleared for each row, since two neighbouring rows expect the same number and an old one
        // would hide a call that reports nothing.
        rt::err().clear();
        EXPECT_FALSE(rt::openFile(c.path, c.mode, 1)) << c.path;
        EXPECT_EQ(rt::err().number, c.number) << c.path;
    }
    // The open must succeed for the checks after it: number 1 is now in use for input, so a second
    // open and a print are both refused, while number 2 was never opened.
    ASSERT_TRUE(rt::openFile("C:\\dir\\x.txt", rt::OpenMode::Input, 1));
    EXPECT_FALSE(rt::openFile("C:\\dir\\x.txt", rt::OpenMode::Input, 1));
    EXPECT_EQ(rt::err().number, rt::ErrFileAlreadyOpen);
    EXPECT_FALSE(rt::print(1, "no"));
    EXPECT_EQ(rt::err().number, rt::ErrBadFileMode);
    EXPECT_FALSE(rt::closeFile(2));
    EXPECT_EQ(rt::err().number, rt::ErrBadFileNumber);
}

// On the host, root may open a 0444 file for writing, so permission denied by the system is not
// enough to make this pass. The contents are compared because an Output open that got through
// would have emptied the file.
TEST_F(TextFilesTest, ReadOnlyFileRefusesWritingEvenToAPrivilegedProcess) {
    writeFile(driveC + "/ro.txt", "keep");
    ASSERT_EQ(chmod((driveC + "/ro.txt").c_str(), 0444), 0);
    EXPECT_FALSE(rt::openFile("C:\\ro.txt", rt::OpenMode::Output, 1));
    EXPECT_EQ(rt::err().number, rt::ErrPathFileAccess);
    EXPECT_FALSE(rt::openFile("C:\\ro.txt", rt::OpenMode::Append, 1));
    EXPECT_EQ(readFile(driveC + "/ro.txt"), "keep");
}

TEST_F(TextFilesTest, FreeFileSkipsNumbersInUseAndCloseAllFreesThem) {
    EXPECT_EQ(rt::freeFile(), 1);
    ASSERT_TRUE(rt::openFile("C:\\a.txt", rt::OpenMode::Output, 1));
    ASSERT_TRUE(rt::openFile("C:\\b.txt", rt::OpenMode::Output, 2));
    // Numbers 1 and 2 are both open, so the next free one is 3.
    EXPECT_EQ(rt::freeFile(), 3);
    rt::print(1, "pending");
    rt::closeAllFiles();
    EXPECT_EQ(rt::freeFile(), 1);
    // The text was printed but its file never closed by number, so closing all of them must also
    // bring it to disk.
    EXPECT_EQ(readFile(driveC + "/a.txt"), "pending\r\n");
}

} // namespace

TEST_F(TextFilesTest, FifoOrDeviceIsRefusedInEveryModeWithoutWaiting) {
    // Without the check each open below waits for ever for the other end of the pipe.
    ASSERT_EQ(::mkfifo((driveC + "/pipe.ini").c_str(), 0600), 0);
    for (const auto mode :
         {rt::OpenMode::Input, rt::OpenMode::Output, rt::OpenMode::Append, rt::OpenMode::Binary}) {
        EXPECT_FALSE(rt::openFile("C:\\pipe.ini", mode, 1)) << int(mode);
        EXPECT_EQ(rt::err().number, rt::ErrPathFileAccess) << int(mode);
    }
    // /dev/zero never reaches an end, and it is reached through a link here, so the refusal has to
    // depend on what the link leads to.
    ASSERT_EQ(::symlink("/dev/zero", (driveC + "/zero.ini").c_str()), 0);
    EXPECT_FALSE(rt::openFile("C:\\zero.ini", rt::OpenMode::Input, 1));
    EXPECT_TRUE(rt::openFile("C:\\fresh.ini", rt::OpenMode::Append, 1)); // a new file is still made
}
