/*
 * Checks, one by one, the small rules a decode is built from: telling bare Base64 by its line
 * lengths, rewrapping and repairing lines, hinting at a picture type, choosing free names and
 * writing a MIME wrapper. Each test puts its input into the drive's "in" folder and hands the host
 * path to the function under test. Functions that write to an open file go through copied(), which
 * returns what arrived in a scratch file. The results are compared byte for byte, line ends
 * included.
 */
#include "decoder/launcher/headerless.h"
#include "decoder/launcher/line_repairs.h"
#include "decoder/launcher/result_names.h"

#include "common/decodelib/mime_wrapper.h"
#include "tests/support/suite_test.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Lines of the given lengths cut from one run of Base64 digits, CR LF after each.
std::string linesOf(const std::vector<std::size_t>& lengths) {
    // The letters run on from line to line instead of starting again, so a lost, doubled or
    // swapped piece changes the text: lengths 3 and 2 give "ABC" and "DE".
    std::string out;
    char digit = 'A';
    for (std::size_t length : lengths) {
        for (std::size_t i = 0; i < length; ++i) {
            out += digit;
            digit = digit == 'Z' ? 'A' : static_cast<char>(digit + 1);
        }
        out += "\r\n";
    }
    return out;
}

// With the line ends taken out, two texts can be compared for the same digits in the same order,
// however they are wrapped.
std::string joined(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

class DecodeRules : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        dir = driveC + "/in";
        fs::create_directories(dir);
    }
    std::string dir;
    std::string put(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        writeFile(path, text);
        return path;
    }
    // The mode "wb" empties the file first, so several cases can use the same scratch name, and it
    // keeps CR LF as written on every platform.
    std::string copied(const std::string& path, const std::function<bool(std::FILE*)>& write) {
        const std::string out = scratch + "/copy.out";
        std::FILE* file = std::fopen(out.c_str(), "wb");
        EXPECT_TRUE(write(file));
        return readFile(out);
    }
};

// Four lines are needed, so three of 76 fail. Equal lines of 56, 64 or 76 pass, and so does 56
// followed by three of 55, but not four of 55 or a first line of 57. One differing line, as in 76,
// 76, 75, 76, is enough to fail.
TEST_F(DecodeRules, HeaderlessByTheFirstFourLines) {
    struct Case {
        std::vector<std::size_t> lengths;
        bool headerless;
    } cases[] = {
        {{56, 56, 56, 56}, true},  {{56, 55, 55, 55}, true},  {{55, 55, 55, 55}, false},
        {{64, 64, 64, 64}, true},  {{76, 76, 76, 76}, true},  {{76, 76, 76}, false},
        {{57, 55, 55, 55}, false}, {{76, 76, 75, 76}, false},
    };
    for (const Case& c : cases) {
        const std::string path = put("data.b64", linesOf(c.lengths));
        EXPECT_EQ(decoder::looksHeaderless(decoder::firstLineLengths(path)), c.headerless)
            << c.lengths.size() << " lines from " << c.lengths[0];
    }
}

// What is left of one input line is carried into the next output line: 56 + 3 * 55 = 221 digits
// become 76, 76 and 69, and the single line of 200 is split as well.
TEST_F(DecodeRules, RewrapCarriesIntoLinesOf76) {
    for (const auto& lengths :
         std::vector<std::vector<std::size_t>>{{56, 55, 55, 55}, {64, 64, 64, 64}, {200, 10}}) {
        const std::string input = linesOf(lengths);
        const std::string path = put("in.b64", input);
        const std::string out = copied(path, [&](std::FILE* f) { return decoder::rewrapTo76(path, f); });
        EXPECT_EQ(joined(out), joined(input));
        std::size_t start = 0;
        for (std::size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2) {
            // Only the line whose CR LF ends the text may be shorter than 76.
            const bool last = end + 2 == out.size();
            if (!last) {
                EXPECT_EQ(end - start, 76u) << "line at " << start;
            }
        }
    }
}

// The dot has to be among the last five characters: "x.jpeg" just fits, "x.jpegs" has it one place
// too early. A .mim name counts as having no known extension, in either case of letters.
TEST_F(DecodeRules, ExtensionTestOnTheLastFiveCharacters) {
    struct Case {
        const char* path;
        bool extension;
    } cases[] = {{"C:\\in\\data.b64", true},  {"C:\\in\\data", false},  {"C:\\in\\data.mim", false},
                 {"C:\\in\\DATA.MIM", false}, {"C:\\in\\x.jpeg", true}, {"C:\\in\\x.jpegs", false}};
    for (const Case& c : cases) EXPECT_EQ(decoder::hasKnownExtension(c.path), c.extension) << c.path;
}

// Text that matches neither picture type gives an empty hint, not an error.
TEST_F(DecodeRules, PictureHintFromTheFirstItem) {
    EXPECT_EQ(decoder::pictureHint(put("a", "/9j/4AAQ\r\n")), "It appears to be a Jpg file");
    EXPECT_EQ(decoder::pictureHint(put("b", "R0lGODlh\r\n")), "It appears to be a Gif file");
    EXPECT_EQ(decoder::pictureHint(put("c", "iVBORw0K\r\n")), "");
}

// The case of the letters is ignored, and something must follow "snapshot-f". Another extension
// such as .png does not count as having .jpg.
TEST_F(DecodeRules, SnapshotNamesWithoutJpg) {
    EXPECT_TRUE(decoder::isSnapshotWithoutJpg("snapshot-f12"));
    EXPECT_TRUE(decoder::isSnapshotWithoutJpg("SnapShot-F3.png"));
    EXPECT_FALSE(decoder::isSnapshotWithoutJpg("snapshot-f1.jpg"));
    EXPECT_FALSE(decoder::isSnapshotWithoutJpg("snapshot-f1.JPG"));
    EXPECT_FALSE(decoder::isSnapshotWithoutJpg("snapshot-f"));
}

TEST_F(DecodeRules, RenameNeverReplacesAFile) {
    put("photo", "new");
    put("photo.jpg", "old");
    // The suffix goes before the extension, and the name really used is returned, so the caller
    // must go on with that name and not the one it asked for.
    EXPECT_EQ(decoder::renameToFreeName(dir, "photo", "photo.jpg"), "photo-a.jpg");
    EXPECT_EQ(readFile(dir + "/photo.jpg"), "old");
    EXPECT_EQ(readFile(dir + "/photo-a.jpg"), "new");
}

// DoubleBlanks cuts two characters from every line, whatever they are, so "g" and "hi" come out
// empty; this is why needsRepair has to decide first. BreakTags removes only a closing "<BR>" in
// capitals and leaves "<br>". A tag that first turns up in the fourth line does not call for the
// repair.
TEST_F(DecodeRules, LineEndRepairs) {
    using decoder::LineEndRepair;
    struct Case {
        const char* input;
        LineEndRepair repair;
        bool needed;
        const char* output;
    } cases[] = {
        {"ab  \r\ncd  \r\nef  \r\ng\r\nhi\r\n", LineEndRepair::DoubleBlanks, true,
         "ab\r\ncd\r\nef\r\n\r\n\r\n"},
        {"ab  \r\ncd\r\nef  \r\n", LineEndRepair::DoubleBlanks, false, nullptr},
        {"ab\r\ncd<BR>\r\nef\r\n<BR>\r\nx<br>\r\n", LineEndRepair::BreakTags, true,
         "ab\r\ncd\r\nef\r\n\r\nx<br>\r\n"},
        {"ab\r\ncd\r\nef\r\ngh<BR>\r\n", LineEndRepair::BreakTags, false, nullptr},
    };
    for (const Case& c : cases) {
        const std::string path = put("in.txt", c.input);
        EXPECT_EQ(decoder::needsRepair(path, c.repair), c.needed) << c.input;
        // Cases that need no repair carry a null output and skip the copy.
        if (c.output) {
            EXPECT_EQ(copied(path, [&](std::FILE* f) { return decoder::copyRepaired(path, f, c.repair); }),
                      c.output);
        }
    }
}

TEST_F(DecodeRules, MimeWrapperStartsAtTheFirstLongLineAndNeverReplaces) {
    // The line "short" is passed over and copying starts at the line of 51. From there on
    // everything is kept, even the line of 10.
    const std::string source = put("data.b64", "short\r\n" + linesOf({51, 10}));
    const std::string wrapper = dir + "/1data.b64";
    ASSERT_TRUE(decodelib::writeMimeWrapper(source, "data.b64", wrapper));
    EXPECT_EQ(readFile(wrapper), "Content-Type: application/octet-stream; name=\"data.b64\"\r\n"
                                 "Content-Transfer-Encoding: Base64\r\n"
                                 "Content-Disposition: attachment; filename=\"data.b64\"\r\n\r\n" +
                                     linesOf({51, 10}));
    // The wrapper's place now holds other content, so the second call must report false and leave
    // it alone.
    put("1data.b64", "mine");
    EXPECT_FALSE(decodelib::writeMimeWrapper(source, "data.b64", wrapper));
    EXPECT_EQ(readFile(wrapper), "mine");
    // The two entries are the source and the wrapper.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2)
        << "no scratch file stays";
}

} // namespace
