/*
 * Reads and writes numbered files in binary mode and compares the results with the bytes on the
 * host's disk. Positions count from 1, and gets, puts and seek on a number share one current
 * position, which each transfer moves past what it took or wrote. A call that fails returns false,
 * and for a refused one the tests read the reason from rt::err().
 */
#include "platform/runtime/err.h"
#include "platform/runtime/files.h"
#include "tests/support/suite_test.h"

#include <string>
#include <sys/stat.h>

namespace {

class BinaryFilesTest : public suite_test::SuiteTest {
protected:
    // Several tests end with numbers still open. Open files belong to the runtime, not to the
    // fixture, so without this a number could still be taken when the next test opens it.
    void TearDown() override {
        rt::closeAllFiles();
        SuiteTest::TearDown();
    }
};

// The values repeat every 251 bytes, which does not divide the block size of 500, so a block read
// from the wrong block's place differs: byte 0 is 0, byte 500 is 249.
std::string bytesUpTo(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(i % 251);
    return s;
}

TEST_F(BinaryFilesTest, GetReadsBytesLongsAndBlocksAtPositionsOrWhereTheLastEnded) {
    writeFile(driveC + "/data.bin", bytesUpTo(1200));
    ASSERT_TRUE(rt::openFile("C:\\data.bin", rt::OpenMode::Binary, 1));
    EXPECT_EQ(rt::lof(1), 1200);

    std::uint8_t b = 0;
    ASSERT_TRUE(rt::getByte(1, 11, b));
    EXPECT_EQ(b, 10);
    ASSERT_TRUE(rt::getByte(1, rt::kCurrentPosition, b));
    EXPECT_EQ(b, 11);
    // Bytes 11 and 12 have been read, so the next one is 13.
    EXPECT_EQ(rt::seek(1), 13);

    std::int32_t l = 0;
    ASSERT_TRUE(rt::getLong(1, 1, l));
    // Bytes 0, 1, 2, 3 from the file's start, lowest first.
    EXPECT_EQ(l, 0x03020100);

    std::string block(500, '\0');
    // The string's size says how many bytes to read: 501 to 1000, which leaves 200 for the next
    // call.
    ASSERT_TRUE(rt::getBytes(1, 501, block));
    EXPECT_EQ(block, bytesUpTo(1200).substr(500, 500));
    EXPECT_FALSE(rt::eof(1));

    // The last block comes short: what is there, and EOF turns true.
    ASSERT_FALSE(rt::getBytes(1, rt::kCurrentPosition, block));
    // The string is cut to the 200 bytes read; no old contents stay behind them.
    EXPECT_EQ(block, bytesUpTo(1200).substr(1000));
    EXPECT_TRUE(rt::eof(1));
    b = 77;
    EXPECT_FALSE(rt::getByte(1, rt::kCurrentPosition, b));
    EXPECT_EQ(b, 77);
}

TEST_F(BinaryFilesTest, PutWritesAnywhereAndBinaryCreatesTheFile) {
    ASSERT_TRUE(rt::openFile("C:\\made.bin", rt::OpenMode::Binary, 1));
    EXPECT_TRUE(rt::putBytes(1, 1, "abc"));
    EXPECT_TRUE(rt::putByte(1, rt::kCurrentPosition, 'd'));
    // Four bytes lie at 1 to 4, and the long takes 9 to 12. The gap from 5 to 8 must read as
    // zeros.
    EXPECT_TRUE(rt::putLong(1, 9, -2));
    EXPECT_EQ(rt::lof(1), 12);
    std::uint8_t b = 0;
    ASSERT_TRUE(rt::getByte(1, 2, b));
    EXPECT_EQ(b, 'b');
    // Reading position 2 moved on to 3, so this lands on the 'c'.
    EXPECT_TRUE(rt::putByte(1, rt::kCurrentPosition, 'B'));
    rt::closeFile(1);
    EXPECT_EQ(readFile(driveC + "/made.bin"), std::string("abBd\0\0\0\0\xFE\xFF\xFF\xFF", 12));
}

TEST_F(BinaryFilesTest, ReadOnlyFileOpensForReadingOnly) {
    writeFile(driveC + "/ro.bin", "xyz");
    ASSERT_EQ(chmod((driveC + "/ro.bin").c_str(), 0444), 0);
    ASSERT_TRUE(rt::openFile("C:\\ro.bin", rt::OpenMode::Binary, 1));
    std::uint8_t b = 0;
    EXPECT_TRUE(rt::getByte(1, 3, b));
    EXPECT_EQ(b, 'z');
    EXPECT_FALSE(rt::putByte(1, 1, 'q'));
    EXPECT_EQ(rt::err().number, rt::ErrPathFileAccess);
    rt::closeFile(1);
    EXPECT_EQ(readFile(driveC + "/ro.bin"), "xyz");
}

TEST_F(BinaryFilesTest, BadPositionsAndModes) {
    writeFile(driveC + "/t.txt", "text");
    ASSERT_TRUE(rt::openFile("C:\\t.txt", rt::OpenMode::Input, 1));
    std::uint8_t b;
    EXPECT_FALSE(rt::getByte(1, 1, b));
    EXPECT_EQ(rt::err().number, rt::ErrBadFileMode);
    ASSERT_TRUE(rt::openFile("C:\\t.txt", rt::OpenMode::Binary, 2));
    // A position below 1 is refused as such; the mode is fine on this number.
    EXPECT_FALSE(rt::getByte(2, -1, b));
    EXPECT_EQ(rt::err().number, rt::ErrBadRecordNumber);
    EXPECT_TRUE(rt::seek(2, 4));
    ASSERT_TRUE(rt::getByte(2, rt::kCurrentPosition, b));
    EXPECT_EQ(b, 't');
    // Reading the last byte is enough for EOF; no failed read has to come first.
    EXPECT_TRUE(rt::eof(2));
}

} // namespace
