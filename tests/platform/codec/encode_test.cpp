// Encoding: the header block, golden files for every kind and line boundary, and agreement with
// Debian's independent encoders and decoders (sharutils, coreutils, macutils) in both directions.
#include "platform/codec/codec.h"
#include "tests/platform/codec/codec_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using codec::Encoding;
using codec_test::readFile;
using codec_test::run;
using codec_test::sameBytes;
using codec_test::sampleBytes;
using codec_test::writeFile;

namespace {

// Pairs an encoding with the extension that names both the encoded output and its golden file, so
// changing an extension here also changes which golden file is looked for.
struct Kind {
    Encoding encoding;
    const char* extension;
};
const Kind kinds[] = {
    {Encoding::Uue, "UUE"}, {Encoding::Base64, "MME"}, {Encoding::BinHex, "HQX"}, {Encoding::Xxe, "XXE"}};
// Sizes sit on and beside the full lines: 45 bytes make 60 characters on a UUE or XXE line, 57
// bytes make 76 on a Base64 line. Zero covers a file with no data.
const std::size_t goldenSizes[] = {0, 1, 44, 45, 46, 57, 58, 4096};

// Gives each test an empty directory and helpers that pass files through it under fixed names. A
// later call with the same extension writes to the same path, so a result has to be read before
// the next one is made.
class CodecEncode : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = ::testing::TempDir() + "codec-encode-" + std::to_string(::getpid());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Encodes `bytes` from a file named sample.bin; returns the encoded file's path.
    std::string encode(const std::string& bytes, Encoding kind, const char* extension) {
        writeFile(dir + "/sample.bin", bytes);
        std::string out = dir + "/sample." + extension;
        // EXPECT, since gtest's ASSERT macros can't be used in a function that returns a value. On
        // failure the test goes on with the path.
        EXPECT_TRUE(codec::encodeFile(dir + "/sample.bin", out, kind, false, "sample.bin"));
        return out;
    }

    // Decodes with our decoder; the one file found.
    std::string decodeOurs(const std::string& path) {
        std::string out = dir + "/ours.out";
        // Without this, a decode that wrote nothing could be compared against the bytes of the
        // call before.
        fs::remove(out);
        EXPECT_NE(codec::decodeFile(path, [&](std::size_t, const std::string&) { return out; }),
                  Encoding::None);
        return readFile(out);
    }

    std::string dir;
};

// The search starts at Content-Disposition because the header block holds an earlier blank line,
// before MIME-Version. The 4 steps over the two line ends that close the header.
std::string bodyAfterHeader(const std::string& text) {
    return text.substr(text.find("\r\n\r\n", text.find("Content-Disposition")) + 4);
}

// XXE body lines rewritten in the UUE alphabet, so that uudecode can check them.
std::string xxeAsUue(const std::string& text) {
    // Both strings list their characters by six-bit value, so a position in one is the position in
    // the other. Length characters convert the same way: "h" is at 45 here, and position 45 of the
    // UUE string is "M".
    const std::string xxe = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const std::string uue = "`!\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";
    std::string out = text;
    std::size_t start = out.find("begin 644");
    // Starts after the begin line, whose file name must stay as it is.
    start = out.find('\n', start) + 1;
    // Stops before the end line but after the zero-length line, so its "+" becomes the "`" that
    // uudecode expects.
    std::size_t end = out.find("\r\nend\r\n", start);
    for (std::size_t i = start; i < end; ++i)
        if (out[i] != '\r' && out[i] != '\n') out[i] = uue[xxe.find(out[i])];
    return out;
}

} // namespace

TEST(CodecEncodeHeader, IsTheFixedBlockWithTheInputsName) {
    EXPECT_EQ(codec::encodedFileHeader(Encoding::Xxe, "photo.jpg"),
              "\r\n"
              "Encoded by Decode/Encode DLL for Licensed Application\r\n"
              "\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Description: \"Licensed Application\"\r\n"
              "Message-ID: <12379094073068_photo.jpg>\r\n"
              "Content-Type: application\\octet-stream; name=\"photo.jpg\"\r\n"
              "Content-Transfer-Encoding: XXENCODED\r\n"
              "Content-Disposition: attachment; filename=\"photo.jpg\"\r\n"
              "\r\n");
    EXPECT_NE(codec::encodedFileHeader(Encoding::Uue, "a").find("Encoding: UUENCODED\r\n"),
              std::string::npos);
    EXPECT_NE(codec::encodedFileHeader(Encoding::Base64, "a").find("Encoding: Base64\r\n"),
              std::string::npos);
    // Base64 carries the MIME type with its "/", or mail readers take the body for text.
    EXPECT_NE(
        codec::encodedFileHeader(Encoding::Base64, "a").find("Content-Type: application/octet-stream; name="),
        std::string::npos);
    EXPECT_NE(codec::encodedFileHeader(Encoding::BinHex, "a").find("Encoding: BinHex\r\n"),
              std::string::npos);
    EXPECT_EQ(codec::encodedFileHeader(Encoding::None, "a"), "");
    // Quotes and backslashes in a name stand behind a backslash, so that readers take the whole
    // name; ours reads it back whole.
    const std::string quoted = codec::encodedFileHeader(Encoding::Base64, "my \"quoted\" file.bin");
    EXPECT_NE(quoted.find("filename=\"my \\\"quoted\\\" file.bin\"\r\n"), std::string::npos) << quoted;
    // One body line (QUJD is "ABC") follows the header so that there is a section to find.
    const auto found = codec::findEncodedFilesInText(quoted + "QUJD\r\n");
    ASSERT_EQ(found.size(), 1u);
    // The escaping backslashes are gone and each quote, not kept in a plain name, has become "_".
    EXPECT_EQ(found[0].name, "my _quoted_ file.bin");
}

// Set CODEC_UPDATE_GOLDEN=1 to write the golden files anew after a deliberate change.
TEST_F(CodecEncode, MatchesTheGoldenFiles) {
    // Only the variable's presence counts; even a value of 0 rewrites the files.
    const bool update = std::getenv("CODEC_UPDATE_GOLDEN") != nullptr;
    for (const Kind& kind : kinds) {
        for (std::size_t size : goldenSizes) {
            std::string golden =
                codec_test::fixturePath("golden/" + std::to_string(size) + "." + kind.extension);
            std::string encoded = readFile(encode(sampleBytes(size), kind.encoding, kind.extension));
            // Written before the comparison, so an updating run compares the files with what it
            // has just written and proves nothing about the change.
            if (update) writeFile(golden, encoded);
            EXPECT_TRUE(fs::exists(golden)) << golden;
            EXPECT_TRUE(sameBytes(encoded, readFile(golden))) << golden;
        }
    }
}

TEST_F(CodecEncode, BodyLineShapes) {
    // 46 bytes give one full line, with length character "M" (32 + 45), and one line for the last
    // byte, with "!" (32 + 1).
    std::string uue = readFile(encode(sampleBytes(46), Encoding::Uue, "UUE"));
    EXPECT_NE(uue.find("\r\n\r\nbegin 644 sample.bin\r\nM"), std::string::npos);
    EXPECT_NE(uue.find("\r\n!"), std::string::npos); // the one-byte line
    EXPECT_EQ(uue.substr(uue.size() - 10), "\r\n`\r\nend\r\n");
    std::string xxe = readFile(encode(sampleBytes(45), Encoding::Xxe, "XXE"));
    EXPECT_NE(xxe.find("sample.bin\r\nh"), std::string::npos);
    EXPECT_EQ(xxe.substr(xxe.size() - 10), "\r\n+\r\nend\r\n");
    std::string b64 = bodyAfterHeader(readFile(encode(sampleBytes(58), Encoding::Base64, "MME")));
    EXPECT_EQ(b64.find("\r\n"), 76u);
    // 78 skips the 76 characters and their line end. The 58th byte stands alone in its group: two
    // characters and two of padding.
    EXPECT_EQ(b64.substr(78), "Kw==\r\n");
    std::string hqx = readFile(encode(sampleBytes(4096), Encoding::BinHex, "HQX"));
    // The banner is 45 characters and its line end 2, so 47 lands on the opening colon, which
    // counts towards the first line's 64.
    std::string body = hqx.substr(hqx.find("(This file must be converted with BinHex 4.0)\r\n:") + 47);
    EXPECT_EQ(body.find("\r\n"), 64u);
    EXPECT_EQ(body.substr(66).find("\r\n"), 64u);
    EXPECT_EQ(body.substr(body.size() - 3), ":\r\n");
}

TEST_F(CodecEncode, DebianDecodersReadOurFiles) {
    for (const char* tool : {"uudecode", "base64", "hexbin"})
        if (!codec_test::haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    // BinHex marks a run with 0x90 and a one-byte count, so literal 0x90 bytes need escaping and
    // runs of 256 or 300 don't fit in one count of at most 255.
    const std::string runs = std::string(300, 'a') + std::string(3, '\x90') + "b" + std::string(2, '\x90') +
                             std::string(256, '\0') + "cc" + std::string(255, '\x90') + sampleBytes(1000);
    for (const std::string& bytes :
         {sampleBytes(0), sampleBytes(1), sampleBytes(46), sampleBytes(58), sampleBytes(100000), runs}) {
        SCOPED_TRACE(bytes.size());
        const std::string theirs = dir + "/theirs.out";

        ASSERT_TRUE(run("uudecode -o " + theirs + " " + encode(bytes, Encoding::Uue, "UUE")));
        EXPECT_TRUE(sameBytes(readFile(theirs), bytes));

        // The XXE output is checked through uudecode, after its body is put into the UUE alphabet.
        writeFile(dir + "/asuue.txt", xxeAsUue(readFile(encode(bytes, Encoding::Xxe, "XXE"))));
        ASSERT_TRUE(run("uudecode -o " + theirs + " " + dir + "/asuue.txt"));
        EXPECT_TRUE(sameBytes(readFile(theirs), bytes));

        writeFile(dir + "/body.b64", bodyAfterHeader(readFile(encode(bytes, Encoding::Base64, "MME"))));
        // base64 -d accepts newlines but refuses carriage returns, so these are removed first.
        ASSERT_TRUE(run("tr -d '\\r' < " + dir + "/body.b64 | base64 -d > " + theirs));
        EXPECT_TRUE(sameBytes(readFile(theirs), bytes));

        std::string hqx = encode(bytes, Encoding::BinHex, "HQX");
        // hexbin writes into the current directory under the name stored in the file, adding .data
        // for the data fork, hence the cd and the sample.bin.data read below.
        ASSERT_TRUE(run("cd " + dir + " && hexbin -d " + hqx));
        EXPECT_TRUE(sameBytes(readFile(dir + "/sample.bin.data"), bytes));
    }
}

TEST_F(CodecEncode, OurDecoderReadsDebianEncoders) {
    for (const char* tool : {"uuencode", "base64", "binhex"})
        if (!codec_test::haveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    for (std::size_t size :
         {std::size_t(0), std::size_t(1), std::size_t(45), std::size_t(57), std::size_t(100000)}) {
        SCOPED_TRACE(size);
        const std::string bytes = sampleBytes(size);
        writeFile(dir + "/in.bin", bytes);

        ASSERT_TRUE(run("uuencode " + dir + "/in.bin in.bin > " + dir + "/t.uue"));
        EXPECT_TRUE(sameBytes(decodeOurs(dir + "/t.uue"), bytes));

        ASSERT_TRUE(run("binhex -d " + dir + "/in.bin > " + dir + "/t.hqx"));
        EXPECT_TRUE(sameBytes(decodeOurs(dir + "/t.hqx"), bytes));

        if (size == 0) continue; // an empty Base64 body holds nothing to find
        // The base64 tool writes only the characters, so the header our decoder looks for goes in
        // first and the output is appended to it.
        writeFile(dir + "/t.mim",
                  "Content-Type: application/octet-stream\nContent-Transfer-Encoding: base64\n\n");
        ASSERT_TRUE(run("base64 " + dir + "/in.bin >> " + dir + "/t.mim"));
        EXPECT_TRUE(sameBytes(decodeOurs(dir + "/t.mim"), bytes));
    }
}
