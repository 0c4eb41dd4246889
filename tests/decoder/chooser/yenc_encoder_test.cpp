// The .ync writer: its bytes for the known cases, round trips through the suite's yEnc decoder
// and through uudeview, the header name, the wide loop against the plain one, and its faults.
#include "decoder/chooser/yenc_encoder.h"

#include "common/yenc/file_decoder.h"
#include "tests/smalldecoder/sample_encodings.h"
#include "tests/support/limited_child.h"
#include "tests/support/suite_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Both ends are included. The counter is an int, so it can pass 255 and end the loop; range(0,
// 255) gives 256 bytes.
std::string range(int from, int to) {
    std::string s;
    for (int b = from; b <= to; ++b) s += char(b);
    return s;
}

// The same seed gives the same bytes on every run, because the standard fixes the output of
// mt19937. A failing seed can therefore be replayed.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (char& c : s) c = char(gen() & 0xFF);
    return s;
}

// Calls one of the two loops directly, without header or trailer. The buffer takes the size
// yencEncodedBound gives for the input and is then cut to the count the loop returns. The column
// starts at 0, as at the start of a file's first line.
std::string encodedBody(const std::string& data, bool wide) {
    std::string out(decoder::yencEncodedBound(data.size()), '\0');
    int column = 0;
    const auto* in = reinterpret_cast<const std::uint8_t*>(data.data());
    const std::size_t n = wide ? decoder::encodeYencWide(in, data.size(), out.data(), column)
                               : decoder::encodeYencPlain(in, data.size(), out.data(), column);
    out.resize(n);
    return out;
}

class YencWriter : public suite_test::SuiteTest {
protected:
    // Writes the data into the scratch folder, encodes it under the output and header names the
    // program derives itself, and returns the whole file. A failed write is reported with EXPECT,
    // since gtest's ASSERT needs a function that returns void.
    std::string encode(const std::string& name, const std::string& data) {
        const std::string input = scratch + "/" + name;
        writeFile(input, data);
        const std::string output = decoder::yencOutputPath(input);
        const decoder::EncodeResult r = decoder::writeYencFile(input, output, decoder::yencHeaderName(input));
        EXPECT_EQ(r.outcome, decoder::EncodeOutcome::Done) << r.reason;
        return readFile(output);
    }
};

// The full text expected around a body. The line end before =yend is added even when the body
// already ends in one, so data that exactly fills a line is followed by an empty line.
std::string file(const std::string& name, std::size_t size, const std::string& body) {
    const std::string n = std::to_string(size);
    return "\r\n\r\n=ybegin line=128 size=" + n + " name=" + name + "\r\n" + body + "\r\n=yend size=" + n +
           "\r\n";
}

TEST_F(YencWriter, KnownFiles) {
    const std::string plain128(128, 'a'); // 'a' + 42 needs no escape
    std::string escapeAt127(127, 'a');
    escapeAt127 += char(0x13); // "=}" starts at column 127: a line of 129 characters
    escapeAt127 += 'a';
    // Each byte is written as itself plus 42, modulo 256; a result that may not stand there is
    // written as '=' and the result plus 64. So 0xD6 (214) gives 256, that is 0, and is written
    // "=@", while 0x13 (19) gives 61, the '=' itself, and is written "=}". In the last case "=I"
    // and 125 tabs fill 127 columns, the 127th byte is escaped as the line's last, and the 128th
    // starts a new line.
    const struct {
        std::string data, body;
    } cases[] = {
        {"", ""},
        {std::string(1, '\0'), "*"},
        {"\xD6", "=@"},
        {"\xE0", "=J"},
        {"\xE3", "=M"},
        {"\x13", "=}"},
        {plain128, std::string(128, char('a' + 42)) + "\r\n"},
        {escapeAt127, std::string(127, char('a' + 42)) + "=}\r\n" + char('a' + 42)},
        // A blank alone starts and ends its line; a tab and a dot in a line's middle stay.
        {"\xF6", "=`"},
        {"\xF6\xDF\x04\x04\xDF", "=`\t..=I"},
        {"\x04\xDF", "=n=I"},
        {std::string(128, '\xDF'), "=I" + std::string(125, '\t') + "=I\r\n=I"},
    };
    // All cases share one name, so from the second on the writer also has to replace an existing
    // x.ync.
    for (const auto& c : cases)
        EXPECT_EQ(encode("x.bin", c.data), file("x.bin", c.data.size(), c.body)) << c.data.size();
}

// Byte 19 becomes '=', 214 becomes NUL, 224 LF and 227 CR. The tab (from 223), the blank (from
// 246) and the dot (from 4) fall inside their lines here and so stay unescaped.
TEST_F(YencWriter, AllByteValuesGiveFourEscapes) {
    const std::string body = encodedBody(range(0, 255), false);
    int escapes = 0;
    // The extra step skips the escaped character, so each pair counts once.
    for (std::size_t i = 0; i < body.size(); ++i)
        if (body[i] == '=') ++escapes, ++i;
    EXPECT_EQ(escapes, 4);
    // The 260 characters fill two lines of 128 and leave 4 on a third, which gets no line end from
    // the loop.
    EXPECT_EQ(body.size(), 256u + 4u + 2u * 2u); // two line ends after 128 and 256 characters
}

TEST_F(YencWriter, OutputNamesAndHeaderNames) {
    // The last three characters are replaced, whatever they are: "photo.jpg" keeps "photo.",
    // "readme" keeps "rea" and "photo.jpeg" keeps "photo.j".
    EXPECT_EQ(decoder::yencOutputPath("C:\\dl\\photo.jpg"), "C:\\dl\\photo.ync");
    EXPECT_EQ(decoder::yencOutputPath("C:\\dl\\readme"), "C:\\dl\\reaync");
    EXPECT_EQ(decoder::yencOutputPath("C:\\dl\\photo.jpeg"), "C:\\dl\\photo.jync");
    // Upper or lower case makes no difference, but the ending must be the last thing in the name.
    EXPECT_TRUE(decoder::isYencOutputPath("C:\\dl\\photo.YNC"));
    EXPECT_FALSE(decoder::isYencOutputPath("C:\\dl\\photo.ync.jpg"));
    EXPECT_EQ(decoder::yencHeaderName("C:\\dl\\my file.bin"), "my file.bin");
    // The literal ends at its NUL when it is turned into a string, so the z never reaches the
    // function. The next check passes a length of 12 to get a NUL inside the name.
    EXPECT_EQ(decoder::yencHeaderName("/tmp/x/a\r\n=yend size=1\x00z"), "a__=yend size=1");
    // CR, LF, NUL and DEL each become one underscore, so the name keeps its length.
    EXPECT_EQ(decoder::yencHeaderName(std::string("/tmp/a\r\nb\0c\x7f", 12)), "a__b_c_");
}

TEST_F(YencWriter, BlanksStayInTheName) {
    // The blank is written as it is, without quotes: the name runs to the end of the header line.
    EXPECT_EQ(encode("my file.bin", "x"), file("my file.bin", 1, std::string(1, char('x' + 42))));
}

// A Linux file name may hold CR and LF. Written raw, this one would put its own "=yend size=0"
// line ahead of the data, and a reader could take that for the trailer.
TEST_F(YencWriter, NameWithLineEndsGivesOneHeaderLine) {
    const std::string text = encode("evil\r\n=yend size=0\r\n.bin", "abc");
    std::vector<std::string> controlLines;
    // Walks the text line by line. It relies on the text ending in CR LF, which the trailer line
    // supplies.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        const std::string line = text.substr(at, end - at);
        if (line.rfind("=y", 0) == 0) controlLines.push_back(line);
        at = end + 2;
    }
    EXPECT_EQ(controlLines, (std::vector<std::string>{"=ybegin line=128 size=3 name=evil__=yend size=0__.bin",
                                                      "=yend size=3"}));
}

TEST_F(YencWriter, WideAndPlainLoopsAgree) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Lengths run from 5037 to 5740 in steps of 37, so the data ends at a different place in a
        // line or block from seed to seed.
        std::string data = randomBytes(5000 + seed * 37, seed);
        if (seed % 2) // long stretches without escapes, so whole blocks and line ends meet
            for (std::size_t i = 0; i < data.size(); ++i)
                if (i % 700 < 500) data[i] = 'q';
        // The plain loop is the reference that the known cases are easiest to follow in; any
        // change to the wide one must keep its output identical byte for byte.
        EXPECT_EQ(encodedBody(data, true), encodedBody(data, false)) << seed;
    }
}

// Blanks, tabs and dots at line edges: escaped in the file (which matches the fixture other
// programs' tests decode), and decoded back by the suite's decoder and by uudeview.
TEST_F(YencWriter, LineEdgesAreEscapedAndDecodeEverywhere) {
    const std::string data = sample::lineEdgeBytes();
    const std::string written = encode("edges.bin", data);
    // The fixture pins the exact bytes, so a change in the writer's escaping shows here even if
    // both decoders would still accept it.
    EXPECT_EQ(written, readFile(std::string(SUITE_FIXTURES) + "/yenc/line_edges.ync"));
    EXPECT_EQ(encodedBody(data, true), encodedBody(data, false));
    std::size_t lines = 0;
    // 16 is the length of the searched text, "name=edges.bin" (14) and its line end (2), so the
    // body starts at the first data line.
    const std::string body = written.substr(written.find("name=edges.bin\r\n") + 16);
    for (std::size_t at = 0; at < body.size() && body.compare(at, 5, "=yend") != 0; ++lines) {
        const std::size_t end = body.find("\r\n", at);
        // An empty line has no first or last character to look at, so the test stops there.
        ASSERT_GT(end, at);
        EXPECT_EQ(std::string(" \t.").find(body[at]), std::string::npos) << "line " << lines << " starts so";
        // A dot matters only at a line's start, where news transfer doubles it; at the end only
        // blanks and tabs are escaped.
        EXPECT_EQ(std::string(" \t").find(body[end - 1]), std::string::npos)
            << "line " << lines << " ends so";
        at = end + 2;
    }
    // Shows that the walk really went through many lines and did not stop at an early trailer.
    EXPECT_GT(lines, 100u);

    const std::string ync = scratch + "/edges.ync";
    const std::string ours = scratch + "/ours";
    fs::create_directories(ours);
    // No data line starts with a dot, so a reader that removes doubled dots and one that does not
    // must give the same bytes.
    for (const bool dotStuffed : {false, true}) {
        yenc::DecodeSettings settings;
        settings.forceDotStuffed = dotStuffed;
        // Both rounds write edges.bin into the same folder. The second has to replace the first's
        // file, or the comparison below would read the earlier result.
        settings.plainReaderNames = settings.dotStuffedReaderNames = yenc::NamePolicy::ReplaceExisting;
        const yenc::DecodeResult r = yenc::decodeFile(ync, ours, settings);
        ASSERT_EQ(r.outcome, yenc::DecodeOutcome::Decoded);
        EXPECT_FALSE(r.damaged);
        // Compared inside EXPECT_TRUE so that a failure does not print the binary data.
        EXPECT_TRUE(readFile(ours + "/edges.bin") == data) << "dot-stuffed reader: " << dotStuffed;
    }

    const std::string theirs = scratch + "/theirs";
    fs::create_directories(theirs);
    // This needs uudeview on the path: a missing program gives a non-zero status too. The -i
    // switch turns its prompts off, so the test cannot wait for an answer.
    ASSERT_EQ(std::system(("uudeview -i -q -p '" + theirs + "' '" + ync + "' >/dev/null 2>&1").c_str()), 0);
    EXPECT_TRUE(readFile(theirs + "/edges.bin") == data) << "uudeview";
}

TEST_F(YencWriter, RandomMegabyteDecodesBackThroughBothDecoders) {
    const std::string data = randomBytes(1 << 20, 7);
    // The returned text is not needed here; encode itself reports a failed write.
    encode("random.bin", data);
    const std::string ync = scratch + "/random.ync";

    const std::string ours = scratch + "/ours";
    fs::create_directories(ours);
    const yenc::DecodeResult r = yenc::decodeFile(ync, ours, yenc::DecodeSettings{});
    ASSERT_EQ(r.outcome, yenc::DecodeOutcome::Decoded);
    EXPECT_TRUE(r.trailerMet);
    EXPECT_FALSE(r.damaged);
    // Read under the name the decoder reports, while uudeview's file below is expected under the
    // header's name.
    EXPECT_EQ(readFile(ours + "/" + r.outputName), data);

    const std::string theirs = scratch + "/theirs";
    fs::create_directories(theirs);
    ASSERT_EQ(std::system(("uudeview -i -q -p '" + theirs + "' '" + ync + "' >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(readFile(theirs + "/random.bin"), data);
}

TEST_F(YencWriter, FailuresLeaveNoPartialFileAndKeepTheOldOutput) {
    const std::string folder = scratch + "/locked";
    writeFile(folder + "/in.bin", "new data");
    writeFile(folder + "/in.ync", "old output");
    // A read-only old output (a writable one in a read-only folder takes the new one in place).
    ::chmod((folder + "/in.ync").c_str(), 0444);
    // The lambda answers with a number, 0 for the expected outcome, and the check outside judges
    // it. A reason text is required as well as the outcome.
    const int code = withoutWriteOverride([&] {
        const decoder::EncodeResult r =
            decoder::writeYencFile(folder + "/in.bin", folder + "/in.ync", "in.bin");
        return r.outcome == decoder::EncodeOutcome::WriteFailed && !r.reason.empty() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(folder + "/in.ync"), "old output");
    // Only in.bin and in.ync may be there; a temporary file left behind would make three.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);

    // A disk that fills up half-way.
    writeFile(scratch + "/big.bin", randomBytes(200000, 3));
    // The encoded text is never shorter than its 200000 bytes of input, so a limit of 50000 is
    // sure to stop the write after it has begun.
    const int full = withFileSizeLimit(50000, [&] {
        const decoder::EncodeResult r =
            decoder::writeYencFile(scratch + "/big.bin", scratch + "/big.ync", "big.bin");
        return r.outcome == decoder::EncodeOutcome::WriteFailed ? 0 : 1;
    });
    EXPECT_EQ(full, 0);
    EXPECT_FALSE(fs::exists(scratch + "/big.ync"));

    // A missing input has an outcome of its own, so a caller can tell it from a failed write.
    const decoder::EncodeResult gone =
        decoder::writeYencFile(scratch + "/none.bin", scratch + "/none.ync", "none.bin");
    EXPECT_EQ(gone.outcome, decoder::EncodeOutcome::InputUnreadable);
    EXPECT_EQ(gone.reason, "File not found");
}

} // namespace
