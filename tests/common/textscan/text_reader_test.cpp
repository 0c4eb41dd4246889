#include "common/textscan/line_writer.h"
#include "common/textscan/text_reader.h"

#include "tests/support/suite_test.h"

#include <string>
#include <vector>

namespace {

using TextReading = suite_test::SuiteTest;

std::vector<std::string> lines(const std::string& path) {
    textscan::TextReader reader(path);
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

TEST_F(TextReading, LinesEndAtCrOrCrLfOnly) {
    const std::string path = scratch + "/t.txt";
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb\r\n", {"a\nb"}},
        {"\r\n\r\nx", {"", "", "x"}},
        {"", {}},
    };
    for (const auto& [text, expected] : cases) {
        writeFile(path, text);
        EXPECT_EQ(lines(path), expected) << text;
    }
}

TEST_F(TextReading, ItemsSplitAtCommasAndLineEnds) {
    const std::string path = scratch + "/t.txt";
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
