// The decode-trouble window's repairs: "<BR>" marks to line ends and the TEMP header, both
// written as new.mim beside the file.
#include "decoder/launcher/reformat.h"

#include "common/decodelib/codec_library.h"
#include "platform/system/current_dir.h"
#include "platform/system/drives.h"
#include "tests/smalldecoder/sample_encodings.h"
#include "tests/support/suite_test.h"

#include "tests/support/limited_child.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The two helpers share one path: they write the input to post.txt, run one repair on it and hand
// back the bytes of new.mim. Calls within a test reuse both names, so every call after the first
// also replaces an earlier new.mim.
class Reformat : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        folder = driveC + "/in";
        fs::create_directories(folder);
    }
    // Reports a failed repair with EXPECT, since the fatal ASSERT forms only work in functions
    // returning void; the comparison in the caller still runs afterwards.
    std::string breaks(const std::string& input) {
        writeFile(folder + "/post.txt", input);
        EXPECT_TRUE(decoder::writeBreakRepair(folder + "/post.txt", folder + "/new.mim"));
        return readFile(folder + "/new.mim");
    }
    std::string header(const std::string& input) {
        writeFile(folder + "/post.txt", input);
        EXPECT_TRUE(decoder::writeHeaderRepair(folder + "/post.txt", folder + "/new.mim"));
        return readFile(folder + "/new.mim");
    }
    std::string folder;
};

// The final empty line ends the header, so whatever the repair appends after this text is read as
// the Base64 body.
const std::string kHeader = "Content-Type: application/octet-stream; name=\"TEMP\"\r\n"
                            "Content-Transfer-Encoding: Base64\r\n"
                            "Content-Disposition: attachment; filename=\"TEMP\"\r\n\r\n";

TEST_F(Reformat, BreakMarksEndLines) {
    // A last line without an ending gains CR LF, so "CC" comes out as "CC\r\n", while empty input
    // stays empty. In "<B<BR>x<BR" the first "<B" is a false start that must be kept, and the
    // search must begin again at the second "<"; the unfinished "<BR" at the end stays text.
    const struct {
        std::string in, out;
    } cases[] = {
        {"AAAA<BR>BBBB<BR>CC", "AAAA\r\nBBBB\r\nCC\r\n"},
        {"AAAA<BR>", "AAAA\r\n\r\n"}, // a trailing mark gives an empty last line
        {"AAAA<BR>\r\n", "AAAA\r\n\r\n"},
        {"aa<br>bb\r\n", "aa<br>bb\r\n"},     // lower case stays
        {"one\r\ntwo\r\n", "one\r\ntwo\r\n"}, // lines without a mark as they are
        {"one\rtwo", "one\r\ntwo\r\n"},
        {"a\nb\r\n", "a\nb\r\n"}, // a lone LF stays in the line
        {"<B<BR>x<BR", "<B\r\nx<BR\r\n"},
        {"<<BR>>", "<\r\n>\r\n"},
        {"", ""},
        {"\r\n\r\n", "\r\n\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(breaks(c.in), c.out) << c.in;
}

TEST_F(Reformat, AMarkAcrossTheReadBufferIsFound) {
    // The lengths move the mark over the 1 MiB point: 1048575 leaves "<" before it and "BR>"
    // after, 1048574 splits "<B" from "R>", 1048573 splits "<BR" from ">", and 1048576 puts the
    // whole mark behind it.
    for (std::size_t before : {(std::size_t(1) << 20) - 1, (std::size_t(1) << 20) - 2,
                               (std::size_t(1) << 20) - 3, std::size_t(1) << 20}) {
        const std::string line(before, 'A');
        EXPECT_EQ(breaks(line + "<BR>B"), line + "\r\nB\r\n") << before;
    }
}

TEST_F(Reformat, HeaderGoesInFrontOfTheLongLines) {
    const std::string data(57, 'Q');
    const std::string longLine(76, 'A');
    // Everything before the first 76-character line is dropped, and from there on everything is
    // kept, including short lines such as the closing "AB==".
    EXPECT_EQ(header("hi\r\n\r\nshort\r\n" + longLine + "\r\nshort again\r\n" + longLine + "\r\nAB==\r\n"),
              kHeader + longLine + "\r\nshort again\r\n" + longLine + "\r\nAB==\r\n");
    EXPECT_EQ(header("no\r\nlong\r\nline\r\n"), kHeader);
    // Replacing an earlier new.mim.
    EXPECT_EQ(header(longLine + "\r\n"), kHeader + longLine + "\r\n");
}

TEST_F(Reformat, TheRepairedCopyDecodesToTemp) {
    std::string data;
    // As 31 is odd, i * 31 runs through all 256 byte values, so the round trip covers binary data
    // and not just text.
    for (int i = 0; i < 3000; ++i) data.push_back(static_cast<char>(i * 31));
    (void)header("From: someone\r\n\r\n" + sample::base64Lines(data));
    ASSERT_TRUE(sys::ChDrive("C:"));
    ASSERT_TRUE(sys::ChDir("C:\\in"));
    decodelib::CodecLibrary library;
    EXPECT_NE(decodelib::decodeThroughLibrary(library, "C:\\in\\new.mim").result, 0);
    EXPECT_EQ(readFile(folder + "/TEMP"), data);
}

TEST_F(Reformat, NewMimItselfIsRefused) {
    // Only the last part of the path counts, and case is ignored.
    for (const char* path : {"C:\\in\\new.mim", "C:\\in\\NEW.MIM", "new.mim", "C:\\New.Mim"})
        EXPECT_TRUE(decoder::isRepairedName(path)) << path;
    for (const char* path : {"C:\\in\\new.mim.txt", "C:\\new.mim\\post.txt", "C:\\in\\renew.mim"})
        EXPECT_FALSE(decoder::isRepairedName(path)) << path;
}

TEST_F(Reformat, AWriteThatFailsKeepsTheOldNewMim) {
    writeFile(folder + "/new.mim", "the old repair");
    writeFile(folder + "/post.txt", std::string(100000, 'A') + "<BR>" + std::string(100000, 'B'));
    // The repairs would write about 200000 bytes, far over the 8192 allowed, so both must fail
    // midway. post.txt is written beforehand, because it would not fit under the limit either.
    const int status = withFileSizeLimit(8192, [&] {
        const bool breaks = decoder::writeBreakRepair(folder + "/post.txt", folder + "/new.mim");
        const bool header = decoder::writeHeaderRepair(folder + "/post.txt", folder + "/new.mim");
        return breaks || header ? 1 : 0;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(readFile(folder + "/new.mim"), "the old repair");
    // The two entries are post.txt and new.mim.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2); // no scratch left
    EXPECT_FALSE(decoder::writeBreakRepair(folder + "/missing.txt", folder + "/new.mim"));
}

} // namespace
