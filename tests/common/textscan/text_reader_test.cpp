/*
 * Writes small or buffer-sized texts to a scratch file and reads them back through TextReader by
 * line, by item, by streamed pieces or by skipping to a letter. These ways of reading share one
 * position in the file, so several tests mix them and check where one call leaves the next. Sizes
 * built from kBufferBytes put a line end or a wanted letter just where one buffer gives way to the
 * next. LineWriter is checked by the bytes it leaves after close.
 */
#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"

#include "tests/support/suite_test.h"

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using TextReading = suite_test::SuiteTest;

// A last line without a break still counts, while a break at the very end starts no further line:
// "a\rb" and "a\r\nb\r\n" both give a and b.
std::vector<std::string> lines(const std::string& path,
                               textscan::LineEnds ends = textscan::LineEnds::AnyBreak) {
    textscan::TextReader reader(path, ends);
    std::vector<std::string> out;
    std::string line;
    while (reader.readLine(line)) out.push_back(line);
    return out;
}

std::vector<std::string> items(const std::string& path) {
    textscan::TextReader reader(path);
    std::vector<std::string> out;
    std::string item;
    while (reader.readItem(item)) out.push_back(item);
    return out;
}

TEST_F(TextReading, LinesEndAtCrLfCrOrLf) {
    const std::string path = scratch + "/t.txt";
    using textscan::LineEnds;
    const struct {
        std::string text;
        LineEnds ends;
        std::vector<std::string> expected;
    } cases[] = {
        {"a\r\nb\r\n", LineEnds::AnyBreak, {"a", "b"}},
        {"a\rb", LineEnds::AnyBreak, {"a", "b"}},
        {"a\nb\r\nc\n\nd", LineEnds::AnyBreak, {"a", "b", "c", "", "d"}},
        {"\r\n\r\nx", LineEnds::AnyBreak, {"", "", "x"}},
        {"", LineEnds::AnyBreak, {}},
        // The runtime's Line Input keeps a lone LF inside the line.
        {"a\nb\r\nc\rd", LineEnds::CrOrCrLf, {"a\nb", "c", "d"}},
    };
    for (const auto& c : cases) {
        writeFile(path, c.text);
        EXPECT_EQ(lines(path, c.ends), c.expected) << c.text;
    }
}

// A CR LF pair split by the reader's buffer, a line longer than what is kept, and the offsets
// that tell where each line ends.
TEST_F(TextReading, LongLinesAreCountedNotKept) {
    const std::string path = scratch + "/t.txt";
    const std::size_t buffer = textscan::TextReader::kBufferBytes, kept = textscan::TextReader::kKeptBytes;
    // With the CR at index buffer - 1, its LF is the first byte of the next buffer. The two must
    // still count as one line end of 2 bytes, which puts the offset at buffer + 1.
    const std::string first(buffer - 1, 'a'); // its CR is the buffer's last byte
    const std::string huge(3 * buffer + 5, 'b');
    writeFile(path, first + "\r\n" + huge + "\nend");
    textscan::TextReader reader(path);
    std::string_view line;
    ASSERT_TRUE(reader.nextLine(line));
    // The view is cut to the kept bytes, but lastLength still tells the full length; this needs
    // kBufferBytes - 1 to be at least kKeptBytes.
    EXPECT_EQ(line.size(), kept);
    EXPECT_EQ(reader.lastLength(), first.size());
    EXPECT_EQ(reader.lastLineEnd(), 2u);
    EXPECT_EQ(reader.offset(), first.size() + 2);
    std::uint64_t streamed = 0;
    ASSERT_TRUE(reader.streamLine([&](std::string_view piece) {
        // A piece may hold nothing but the line's own text, so a line end handed over with it
        // fails here.
        EXPECT_EQ(piece.find_first_not_of('b'), std::string_view::npos);
        streamed += piece.size();
    }));
    EXPECT_EQ(streamed, huge.size());
    EXPECT_EQ(reader.lastLineEnd(), 1u);
    ASSERT_TRUE(reader.nextLine(line));
    EXPECT_EQ(line, "end");
    EXPECT_FALSE(reader.nextLine(line));
}

TEST_F(TextReading, OnlyRegularFilesOpen) {
    const std::string fifo = scratch + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    textscan::TextReader reader;
    EXPECT_FALSE(reader.open(fifo)); // returns at once instead of waiting for a writer
    EXPECT_FALSE(reader.open(scratch));
}

TEST_F(TextReading, ItemsSplitAtCommasAndLineEnds) {
    const std::string path = scratch + "/t.txt";
    // Blanks around an item go and those inside it stay; quotes are dropped but shield a comma. An
    // empty line gives one empty item, and so does a comma right before a line end: "a,\r\nb"
    // gives a, empty, b.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a,b\r\nc", {"a", "b", "c"}},
        {"  a  ,  b c  \r\n", {"a", "b c"}},
        {"name=\"x, y.jpg\"\r\n", {"name=x, y.jpg"}},
        {"\"q\"\r\n\r\nz", {"q", "", "z"}},
        {"a,\r\nb", {"a", "", "b"}},
        {"a\nb", {"a", "b"}},
    };
    for (const auto& [text, expected] : cases) {
        writeFile(path, text);
        EXPECT_EQ(items(path), expected) << text;
    }
}

TEST_F(TextReading, ReadsPastTheEndLeaveTheValueAndModesMix) {
    const std::string path = scratch + "/t.txt";
    writeFile(path, "head, one\r\nsecond line, kept whole\r\n");
    textscan::TextReader reader(path);
    std::string value;
    ASSERT_TRUE(reader.readItem(value));
    EXPECT_EQ(value, "head");
    ASSERT_TRUE(reader.readLine(value));
    // readItem took the comma but not the blank after it, so the rest of the line starts with that
    // blank.
    EXPECT_EQ(value, " one");
    ASSERT_TRUE(reader.readLine(value));
    EXPECT_EQ(value, "second line, kept whole");
    EXPECT_FALSE(reader.readItem(value));
    EXPECT_FALSE(reader.readLine(value));
    EXPECT_EQ(value, "second line, kept whole");
}

TEST_F(TextReading, WriterEndsLinesWithCrLf) {
    const std::string path = scratch + "/w.txt";
    textscan::LineWriter writer;
    ASSERT_TRUE(writer.open(path));
    writer.writeLine("a");
    writer.writeLine("");
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(readFile(path), "a\r\n\r\n");
}

} // namespace

namespace {

// The lines beginning with "c" or "C" as a line-by-line reading finds them, and as the skipping
// one does, with the line lengths each tells.
std::vector<std::string> linesStartingWithC(const std::string& path, bool skipping,
                                            textscan::LineEnds ends = textscan::LineEnds::AnyBreak) {
    textscan::TextReader reader(path, ends);
    std::vector<std::string> out;
    std::string_view line;
    // The skip stops before the matching line, and nextLine then reads it. Both ways pass the same
    // filter, where | 0x20 turns 'C' (0x43) into 'c' (0x63). An entry joins the first 8 bytes and
    // the full length, so "Content-x" gives "Content-/9".
    while (skipping ? reader.skipToLineStartingWith('c') && reader.nextLine(line) : reader.nextLine(line))
        if (!line.empty() && (line[0] | 0x20) == 'c')
            out.push_back(std::string(line.substr(0, 8)) + "/" + std::to_string(reader.lastLength()));
    return out;
}

} // namespace

// Skipping to the lines that begin with a letter finds exactly the lines a reading line by line
// finds, at every line end and wherever the reader's buffer cuts the text.
TEST_F(TextReading, SkippingToALetterFindsTheLinesReadingFinds) {
    const std::string path = scratch + "/t.txt";
    const std::size_t buffer = textscan::TextReader::kBufferBytes;
    const std::string body(61, 'M');
    std::string many;
    // Every 997th line matches, and all three line ends follow a match: CR at i = 0, CR LF at 997,
    // LF at 2991, which is odd and divisible by 3.
    for (int i = 0; i < 40000; ++i)
        many += (i % 997 == 0 ? "Content-x" : body) + (i % 3 ? "\r\n" : i % 2 ? "\n" : "\r");
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"first line and every line end", "cat\r\nMb\rCd\ncE\r\n\r\nc"},
        {"no match", "abc\r\nde\n"},
        {"a break, then the letter, beyond the first buffer", many},
        {"LF after a CR at the buffer's end", std::string(buffer - 1, 'x') + "\r\ncut\r\n"},
        {"the letter first in the second buffer", std::string(buffer - 1, 'x') + "\ncut"},
        {"a break as the file's last byte", std::string(buffer - 1, 'x') + "\n"},
        {"a line longer than the buffer", "c" + std::string(2 * buffer, 'x') + "\r\nC2\r\n"},
        {"letters inside lines", "xcx\r\nx c\r\nc"},
    };
    for (const auto& c : cases) {
        writeFile(path, c.text);
        // The plain reading sets the expected list for each kind of line end. In the first text
        // "Cd\ncE" is two lines under AnyBreak, but one line of length 5 under CrOrCrLf.
        const auto expected = linesStartingWithC(path, false);
        EXPECT_EQ(linesStartingWithC(path, true), expected) << c.what;
        EXPECT_EQ(linesStartingWithC(path, true, textscan::LineEnds::CrOrCrLf),
                  linesStartingWithC(path, false, textscan::LineEnds::CrOrCrLf))
            << c.what;
    }
    // Items read after a line leave the reader inside the next one: the rest counts as a line.
    writeFile(path, "Content: a, b\r\nx,cut here\r\n");
    textscan::TextReader reader(path);
    std::string item;
    std::string_view line;
    ASSERT_TRUE(reader.skipToLineStartingWith('c') && reader.nextLine(line));
    // This takes "x" and its comma, so the reader stands at "cut here"; the skip must match there
    // without moving on to a later line.
    reader.readItem(item);
    ASSERT_TRUE(reader.skipToLineStartingWith('c') && reader.nextLine(line));
    EXPECT_EQ(line, "cut here");
}
