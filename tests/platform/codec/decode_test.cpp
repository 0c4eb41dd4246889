// Decoding: round trips through our encoders, the line variants real postings carry, MIME
// messages, damaged bodies and names from inside the data.
#include "platform/codec/codec.h"
#include "tests/platform/codec/codec_test_support.h"
#include "tests/platform/codec/simd_levels.h"

#include <cstdio>
#include <gtest/gtest.h>

using codec::Encoding;
using codec_test::encodeToText;
using codec_test::sameBytes;
using codec_test::sampleBytes;

namespace {

// Rewrites every line of `text` with `edit`, joining with `lineEnd`.
template <typename Edit>
std::string rewriteLines(const std::string& text, const std::string& lineEnd, Edit edit) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        out += edit(text.substr(start, end - start)) + lineEnd;
        start = end + 2;
    }
    return out;
}

std::string onlyFileBytes(const std::string& text) {
    auto files = codec::decodeTextToMemory(text);
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::string() : files[0].bytes;
}

const Encoding allKinds[] = {Encoding::Uue, Encoding::Base64, Encoding::BinHex, Encoding::Xxe};

} // namespace

static void roundTripsEveryKindAndLineBoundary() {
    for (Encoding kind : allKinds) {
        for (std::size_t size : {0, 1, 2, 3, 44, 45, 46, 57, 58, 4096, 300000}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " size " << size);
            const std::string bytes = sampleBytes(size);
            auto files = codec::decodeTextToMemory(encodeToText(bytes, kind, "pic.jpg"));
            ASSERT_EQ(files.size(), 1u);
            EXPECT_EQ(files[0].file.encoding, kind);
            EXPECT_EQ(files[0].file.name, "pic.jpg");
            EXPECT_TRUE(files[0].complete);
            EXPECT_TRUE(sameBytes(files[0].bytes, bytes));
        }
    }
}

// The wide decoding paths each run the table: the processor's widest and every narrower one.
TEST(CodecDecode, RoundTripsEveryKindAndLineBoundary) {
    codec_test::atEverySimdLevel(roundTripsEveryKindAndLineBoundary);
}

TEST(CodecDecode, RunsOfRepeatedBytesSurviveBinHexRunLengthCoding) {
    std::string bytes = std::string(300, 'a') + std::string(3, '\x90') + "b" + std::string(2, '\x90') +
                        "\x90" + std::string(256, '\0') + "cc" + std::string(255, '\x90');
    EXPECT_TRUE(sameBytes(onlyFileBytes(encodeToText(bytes, Encoding::BinHex, "r.bin")), bytes));
}

TEST(CodecDecode, ToleratesLineEndsAndTrailingBlanks) {
    const std::string bytes = sampleBytes(500);
    for (Encoding kind : allKinds) {
        const std::string text = encodeToText(bytes, kind, "f.dat");
        SCOPED_TRACE(int(kind));
        EXPECT_TRUE(
            sameBytes(onlyFileBytes(rewriteLines(text, "\n", [](std::string l) { return l; })), bytes));
        EXPECT_TRUE(
            sameBytes(onlyFileBytes(rewriteLines(text, "\r", [](std::string l) { return l; })), bytes));
        EXPECT_TRUE(sameBytes(
            onlyFileBytes(rewriteLines(text, "\r\n", [](std::string l) { return l + "  \t"; })), bytes));
    }
}

TEST(CodecDecode, Base64LinesOfAnyLengthCarryOver) {
    const std::string bytes = sampleBytes(2000);
    std::string body = encodeToText(bytes, Encoding::Base64, "x");
    body = body.substr(body.find("\r\n\r\n", body.find("Content-Disposition")) + 4);
    std::string chars;
    for (char c : body)
        if (c != '\r' && c != '\n') chars += c;
    for (std::size_t width : {1, 5, 70, 75, 77, 101}) {
        std::string text = "Content-Transfer-Encoding: base64\r\n\r\n";
        for (std::size_t at = 0; at < chars.size(); at += width) text += chars.substr(at, width) + "\r\n";
        EXPECT_TRUE(sameBytes(onlyFileBytes(text), bytes)) << width;
    }
}

TEST(CodecDecode, UueWithoutLengthCharactersOrWithBlanksForZero) {
    const std::string bytes = sampleBytes(120) + std::string(6, '\0'); // 126: lines of 45, 45, 36
    const std::string text = encodeToText(bytes, Encoding::Uue, "a.bin");
    bool inBody = false;
    auto withoutLength = rewriteLines(text, "\r\n", [&](std::string l) {
        if (l.rfind("begin", 0) == 0)
            inBody = true;
        else if (l == "`")
            inBody = false;
        else if (inBody)
            return l.substr(1);
        return l;
    });
    EXPECT_TRUE(sameBytes(onlyFileBytes(withoutLength), bytes));

    // Old encoders wrote a blank for zero, and mailers stripped the blanks at line ends.
    auto blanks = rewriteLines(text, "\r\n", [](std::string l) {
        for (char& c : l)
            if (c == '`') c = ' ';
        while (!l.empty() && l.back() == ' ') l.pop_back();
        return l;
    });
    EXPECT_TRUE(sameBytes(onlyFileBytes(blanks), bytes));

    // Blanks for zero kept at the line end are data: whatever is left once they are
    // trimmed, the line still has its length character.
    for (std::size_t zeros = 1; zeros <= 12; ++zeros) {
        for (std::size_t size : {20u, 32u, 44u, 45u, 46u, 68u}) {
            const std::string data =
                sampleBytes(size - std::min(size, zeros)) + std::string(std::min(size, zeros), '\0');
            const std::string encoded = encodeToText(data, Encoding::Uue, "z.bin");
            auto kept = rewriteLines(encoded, "\r\n", [](std::string l) {
                if (l.rfind("begin", 0) == 0 || l == "end") return l;
                for (char& c : l)
                    if (c == '`') c = ' ';
                return l;
            });
            EXPECT_TRUE(sameBytes(onlyFileBytes(kept), data)) << size << " bytes, " << zeros << " zeros";
        }
    }
}

// A last line that lost the padding of its last group (a character of it cut or stripped) still
// holds every character its bytes need: read by its length character, the bytes are exact, in
// UUE and XXE alike, whether it is the body's only line or follows full ones.
TEST(CodecDecode, UueAndXxeLastLineShortOfItsPaddingKeepsItsBytes) {
    for (const auto& [encoding, zeroLine] : {std::pair{Encoding::Uue, "`"}, std::pair{Encoding::Xxe, "+"}}) {
        for (std::size_t size : {1u, 2u, 4u, 5u, 46u, 47u, 91u}) {
            for (std::size_t cut : {1u, 2u}) {
                const std::size_t padding = (3 - size % 3) % 3;
                if (cut > padding) continue;
                const std::string data = sampleBytes(size);
                std::string lastData;
                const std::string text = encodeToText(data, encoding, "p.bin");
                rewriteLines(text, "\r\n", [&](std::string l) {
                    if (l.rfind("begin", 0) != 0 && l != zeroLine && l != "end") lastData = l;
                    return l;
                });
                const std::string cutText = rewriteLines(text, "\r\n", [&](std::string l) {
                    return l == lastData ? l.substr(0, l.size() - cut) : l;
                });
                EXPECT_TRUE(sameBytes(onlyFileBytes(cutText), data))
                    << zeroLine << " form, " << size << " bytes, " << cut << " cut";
            }
        }
    }
}

TEST(CodecDecode, FindsTwoUueSectionsAndAMimePartWithTheirNames) {
    const std::string text =
        "Some mail text\r\n\r\n" + encodeToText("first", Encoding::Uue, "one.txt") +
        "between the two\r\nbegin 644 two words.doc\r\n" + "#='=O\r\n`\r\nend\r\n" +
        "--b\r\nContent-Type: image/gif;\r\n name=\"three.gif\"\r\nContent-Transfer-Encoding: BASE64\r\n\r\n"
        "R0lGODlh\r\n--b--\r\n";
    auto files = codec::decodeTextToMemory(text);
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].file.name, "one.txt");
    EXPECT_EQ(files[0].bytes, "first");
    EXPECT_EQ(files[1].file.name, "two words.doc");
    EXPECT_EQ(files[1].bytes, "two");
    EXPECT_EQ(files[2].file.name, "three.gif");
    EXPECT_EQ(files[2].file.encoding, Encoding::Base64);
    EXPECT_EQ(files[2].bytes, "GIF89a");
    EXPECT_EQ(codec::findEncodedFilesInText(text).size(), 3u);
}

TEST(CodecDecode, MimeNamesQuotedOrNotAndNamelessParts) {
    struct Case {
        const char* headers;
        const char* name;
    } cases[] = {
        {"Content-Disposition: attachment; filename=\"a b.jpg\"\r\nContent-Type: image/jpeg; "
         "name=\"other.jpg\"",
         "a b.jpg"},
        {"Content-Type: image/jpeg; name=plain.jpg\r\nContent-Transfer-Encoding: base64", "plain.jpg"},
        {"Content-Type: application\\octet-stream; name=\"wrapped\"", "wrapped"},
        {"Content-Type: text/html", "NONAME.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headers);
        std::string text =
            std::string(c.headers) + "\r\nContent-Transfer-Encoding: Base64\r\n\r\naGVsbG8=\r\n\r\nbye\r\n";
        auto files = codec::decodeTextToMemory(text);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].file.name, c.name);
        EXPECT_EQ(files[0].bytes, "hello");
    }
}

TEST(CodecDecode, TextThatOnlyLooksLikeASectionIsNotCounted) {
    const char* texts[] = {
        "begin 123 reasons why\r\nwe meet at noon.\r\nend of story\r\n",
        "Content-Transfer-Encoding: 7bit\r\n\r\naGVsbG8=\r\n",
        "Content-Transfer-Encoding: base64\r\n\r\nnot base64 at all!\r\n",
        "(This file must be converted with BinHex 4.0)\r\n\r\nno colon here\r\n",
    };
    for (const char* text : texts) EXPECT_TRUE(codec::findEncodedFilesInText(text).empty()) << text;
}

// An opening line hit in transit is taken where the body follows it at once (the BinHex body by its
// header's checksum); lines alike before text, and a colon line whose header fails, are text.
TEST(CodecDecode, OpeningLinesHitInTransitBeforeTheirBodies) {
    const std::string data = sampleBytes(3000), after = sampleBytes(500);
    const std::string next = encodeToText(after, codec::Encoding::Uue, "next.bin");
    const auto opening = [&](codec::Encoding kind, const std::string& word, const std::string& hit) {
        std::string text = encodeToText(data, kind, "a.bin");
        text.replace(text.find(word), word.size(), hit);
        return text + next;
    };
    const std::string colonLine = ":" + std::string(63, 'A') + "\r\n";
    const struct {
        const char* what;
        std::string text;
        std::size_t files; // the file of `data` first when there are two
    } cases[] = {
        {"begin word", opening(codec::Encoding::Uue, "begin 644", "bgein 644"), 2},
        {"mode", opening(codec::Encoding::Uue, "begin 644", "begin 6#4"), 2},
        {"xxe begin word", opening(codec::Encoding::Xxe, "begin 644", "begn 644"), 2},
        {"banner", opening(codec::Encoding::BinHex, "(This file must", "(Thsi flie must"), 2},
        {"near begin before text", "Begin 1 of them\r\nthanks!\r\n" + next, 1},
        {"colon line before text", colonLine + "thanks!\r\n" + next, 1},
    };
    for (const auto& c : cases) {
        const auto files = codec::decodeTextToMemory(c.text);
        ASSERT_EQ(files.size(), c.files) << c.what;
        if (c.files == 2) {
            EXPECT_TRUE(files[0].complete && sameBytes(files[0].bytes, data)) << c.what;
        }
        EXPECT_TRUE(files.back().complete && sameBytes(files.back().bytes, after)) << c.what;
    }
}

TEST(CodecDecode, HostileNamesBecomePlainNames) {
    struct Case {
        const char* raw;
        const char* plain;
    } cases[] = {
        {"../x", "x"},      {"/etc/passwd", "passwd"},    {"C:\\x", "x"},
        {"a:b", "a_b"},     {"..", "NONAME.DAT"},         {"dir/..", "NONAME.DAT"},
        {"", "NONAME.DAT"}, {"q?*<>|.txt", "q_____.txt"}, {"caf\xe9.txt", "caf\xc3\xa9.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(
            codec::findEncodedFilesInText("begin 644 " + std::string(c.raw) + "\r\n#86)C\r\n`\r\nend\r\n")
                .at(0)
                .name,
            c.plain);
        EXPECT_EQ(codec::findEncodedFilesInText(
                      "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; "
                      "filename=\"" +
                      std::string(c.raw) + "\"\r\n\r\nYWJj\r\n")
                      .at(0)
                      .name,
                  c.plain);
        if (*c.raw) {
            EXPECT_EQ(codec::findEncodedFilesInText(encodeToText("abc", Encoding::BinHex, c.raw)).at(0).name,
                      c.plain);
        }
    }
    EXPECT_LE(codec::findEncodedFilesInText("begin 644 " + std::string(5000, 'n') + ".jpg\r\n`\r\nend\r\n")
                  .at(0)
                  .name.size(),
              255u);
}

TEST(CodecDecode, BinHexChecksumMismatchOrTruncationIsNotComplete) {
    const std::string good = encodeToText(sampleBytes(2000), Encoding::BinHex, "m.bin");
    // Change one data character well inside the body: header intact, data checksum fails.
    std::string damaged = good;
    std::size_t at = damaged.find("\r\n:") + 400;
    damaged[at] = damaged[at] == 'A' ? 'B' : 'A';
    auto files = codec::decodeTextToMemory(damaged);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(files[0].complete);

    files = codec::decodeTextToMemory(good.substr(0, good.size() / 2));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(files[0].complete);

    // A header that fails its checksum, hit in its name: found, and the data fork, which passes
    // its own checksum, decoded whole (the name may be wrong, which its reader is told).
    std::string badHeader = good;
    std::size_t first = badHeader.find("\r\n:") + 5;
    badHeader[first] = badHeader[first] == 'A' ? 'B' : 'A';
    EXPECT_EQ(codec::findEncodedFilesInText(badHeader).size(), 1u);
    files = codec::decodeTextToMemory(badHeader);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].complete);
    EXPECT_TRUE(sameBytes(files[0].bytes, sampleBytes(2000)));
    // Hit in its data as well: the data does not pass its check, never complete.
    badHeader[at] = damaged[at];
    files = codec::decodeTextToMemory(badHeader);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_FALSE(files[0].complete);
}

TEST(CodecDecode, TruncatedUueAndBase64KeepWhatArrived) {
    const std::string bytes = sampleBytes(450);
    for (Encoding kind : {Encoding::Uue, Encoding::Base64, Encoding::Xxe}) {
        std::string text = encodeToText(bytes, kind, "t.bin");
        // Cut after the fifth body line; a MIME part follows without the rest.
        std::size_t bodyStart = text.find("\r\n\r\n", text.find("Content-Disposition")) + 4;
        if (kind != Encoding::Base64) bodyStart = text.find("\r\n", bodyStart) + 2;
        std::size_t cut = bodyStart;
        for (int i = 0; i < 5; ++i) cut = text.find("\r\n", cut) + 2;
        std::string truncated =
            text.substr(0, cut) +
            "Content-Type: text/plain\r\nContent-Transfer-Encoding: base64\r\n\r\nYQ==\r\n";
        auto files = codec::decodeTextToMemory(truncated);
        ASSERT_EQ(files.size(), 2u) << int(kind);
        std::size_t perLine = kind == Encoding::Base64 ? 57 : 45;
        EXPECT_TRUE(sameBytes(files[0].bytes, bytes.substr(0, 5 * perLine)));
        EXPECT_EQ(files[1].bytes, "a");
    }
}

// A body line holding fewer characters than its length character says makes the file damaged
// (written, named so); blanks for zero that a mailer stripped at line ends do not.
TEST(CodecDecode, UueLineCutShortMidFileIsDamaged) {
    const std::string bytes = sampleBytes(150000);
    const std::string path = ::testing::TempDir() + "codec-short-line.txt", out = path + ".out";
    auto stateOf = [&](const std::string& text, std::string& decoded) {
        codec_test::writeFile(path, text);
        std::vector<codec::OutputReport> report;
        codec::decodeFile(
            path, [&](std::size_t, const std::string&) { return out; }, &report);
        decoded = codec_test::readFile(out);
        std::remove(out.c_str());
        return report.size() == 1 ? report[0].state : codec::OutputState::NotWritten;
    };
    // Line 100 of the body cut to `keep` characters.
    auto cutLine = [](std::string text, std::size_t keep) {
        std::size_t at = text.find("\r\nbegin ");
        for (int line = 0; line < 100; ++line) at = text.find("\r\n", at + 2);
        const std::size_t end = text.find("\r\n", at + 2);
        return text.erase(at + 2 + keep, end - (at + 2 + keep));
    };
    const struct {
        const char* what;
        Encoding kind;
        std::size_t keep;
        codec::OutputState state;
    } cases[] = {
        {"UUE line cut to 30 characters", Encoding::Uue, 30, codec::OutputState::ShortLines},
        {"UUE line cut to 32 characters", Encoding::Uue, 32, codec::OutputState::ShortLines},
        {"XXE line cut to 30 characters", Encoding::Xxe, 30, codec::OutputState::ShortLines},
        {"UUE whole", Encoding::Uue, 61, codec::OutputState::Written},
    };
    for (const auto& c : cases) {
        std::string decoded;
        EXPECT_EQ(stateOf(cutLine(encodeToText(bytes, c.kind, "f.bin"), c.keep), decoded), c.state) << c.what;
        EXPECT_FALSE(decoded.empty()) << c.what << ": the file is kept";
    }

    // Blanks for zero stripped at line ends (an old encoder, a mailer) leave no zero-length line
    // character behind: such lines are taken as they come.
    std::string zeros = sampleBytes(120) + std::string(30, '\0') + sampleBytes(90);
    std::string stripped;
    for (std::string line : [&] {
             std::vector<std::string> lines;
             const std::string text = encodeToText(zeros, Encoding::Uue, "z.bin");
             for (std::size_t at = 0; at < text.size();) {
                 const std::size_t end = text.find("\r\n", at);
                 lines.push_back(text.substr(at, end - at));
                 at = end + 2;
             }
             return lines;
         }()) {
        for (char& ch : line)
            if (ch == '`') ch = ' ';
        while (!line.empty() && line.back() == ' ') line.pop_back();
        stripped += line + "\r\n";
    }
    std::string decoded;
    EXPECT_EQ(stateOf(stripped, decoded), codec::OutputState::Written);
    EXPECT_TRUE(sameBytes(decoded, zeros));
    std::remove(path.c_str());
}

TEST(CodecDecode, LinesLongerThanTheReadBufferDecodeInPieces) {
    const std::string bytes = sampleBytes(3 * 1024 * 1024 + 1);
    std::string text = "Content-Transfer-Encoding: base64\r\n\r\n";
    std::string body = encodeToText(bytes, Encoding::Base64, "x");
    body = body.substr(body.find("\r\n\r\n", body.find("Content-Disposition")) + 4);
    std::string oneLine;
    for (char c : body)
        if (c != '\r' && c != '\n') oneLine += c;
    const std::string path = ::testing::TempDir() + "codec-long-line.txt";
    codec_test::writeFile(path, text + oneLine + "\r\n");
    std::string decoded;
    EXPECT_EQ(
        codec::decodeFile(path, [&](std::size_t, const std::string&) { return decoded = path + ".out"; }),
        Encoding::Base64);
    EXPECT_TRUE(sameBytes(codec_test::readFile(decoded), bytes));
    std::remove(path.c_str());
    std::remove(decoded.c_str());
}

// Every byte value at every place of a full body line, against a plain reading of the alphabets:
// the wide decoding paths must accept exactly the alphabet and give the same bytes.
static void everyCharacterAtEveryPlaceOfAFullLine() {
    const std::string base64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    auto decodeReference = [](const std::string& chars, auto value) {
        std::string out;
        for (std::size_t i = 0; i + 4 <= chars.size(); i += 4) {
            unsigned v = value(chars[i]) << 18 | value(chars[i + 1]) << 12 | value(chars[i + 2]) << 6 |
                         value(chars[i + 3]);
            out += char(v >> 16);
            out += char(v >> 8);
            out += char(v);
        }
        return out;
    };
    auto uueValue = [](char c) { return unsigned((static_cast<unsigned char>(c) - 32) & 63); };
    auto b64Value = [&](char c) { return unsigned(base64.find(c)); };
    const std::string xxe = "+-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    auto xxeValue = [&](char c) { return unsigned(xxe.find(c)); };
    const std::string xxeFill = "h" + std::string(60, 'x');
    const std::string uueFill = "M" + std::string(60, '#');
    for (int c = 0; c < 256; ++c) {
        if (c == '\n' || c == '\r' || c == '=') continue;
        for (std::size_t at = 0; at < 60; ++at) {
            if ((c == '\t' || c == ' ') && at == 59)
                continue; // blanks at a line's end are trimmed, not refused
            std::string chars(60, '#');
            chars[at] = char(c);
            auto files = codec::decodeTextToMemory("begin 644 x\n" + uueFill + "\n" + "M" + chars + "\n" +
                                                   uueFill + "\nend\n");
            ASSERT_EQ(files.size(), 1u);
            const std::string fill = decodeReference(std::string(60, '#'), uueValue);
            // A character outside the alphabet keeps its line's length and counts by its low six
            // bits after the blank, as UUE has always been read (the file is then reported as
            // damaged).
            ASSERT_EQ(files[0].bytes, fill + decodeReference(chars, uueValue) + fill) << c << " at " << at;

            std::string xchars(60, 'x');
            xchars[at] = char(c);
            files = codec::decodeTextToMemory("begin 644 x\n" + xxeFill + "\n" + "h" + xchars + "\n" +
                                              xxeFill + "\nend\n");
            ASSERT_EQ(files.size(), 1u);
            const std::string xfill = decodeReference(std::string(60, 'x'), xxeValue);
            const bool xmember = c != 0 && xxe.find(char(c)) != std::string::npos;
            std::string xkept = xchars;
            if (!xmember) xkept[at] = '+';
            ASSERT_EQ(files[0].bytes, xfill + decodeReference(xkept, xxeValue) + xfill) << c << " at " << at;

            std::string line(76, 'Q');
            line[at + 16] = char(c);
            files = codec::decodeTextToMemory("Content-Transfer-Encoding: base64\n\n" + std::string(76, 'Q') +
                                              "\n" + line + "\n");
            ASSERT_EQ(files.size(), 1u);
            const bool inAlphabet = c != 0 && base64.find(char(c)) != std::string::npos;
            const std::string first = decodeReference(std::string(76, 'Q'), b64Value);
            // A character outside the alphabet is passed over; the three characters left then
            // give two bytes. A ":" too: a line of the body's length between its lines is no header.
            std::string passed = line;
            if (!inAlphabet) passed.erase(at + 16, 1);
            const std::string second =
                inAlphabet ? decodeReference(line, b64Value)
                           : decodeReference(passed.substr(0, 72), b64Value) +
                                 decodeReference(passed.substr(72) + "A", b64Value).substr(0, 2);
            ASSERT_EQ(files[0].bytes, first + second) << c << " at " << at;
        }
    }
}

// The wide decoding paths each run the table: the processor's widest and every narrower one.
TEST(CodecDecode, EveryCharacterAtEveryPlaceOfAFullLine) {
    codec_test::atEverySimdLevel(everyCharacterAtEveryPlaceOfAFullLine);
}

// A mail split into very many pieces saved last first: each piece is kept until its turn and
// the pieces are decoded one after another (not one within another, which would run out of
// stack); one missing piece leaves the file short.
TEST(CodecDecode, SplitMailOfManyPiecesSavedLastFirstIsJoined) {
    constexpr int pieces = 100000;
    const std::string data = sampleBytes(57 * pieces);
    const auto base64 = [](std::string_view bytes) {
        static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string text;
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            const unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16 |
                               unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8 |
                               unsigned(static_cast<unsigned char>(bytes[i + 2]));
            for (int shift = 18; shift >= 0; shift -= 6) text += alphabet[(v >> shift) & 63];
        }
        return text;
    };
    const auto mail = [&](int missing) {
        std::string text;
        for (int n = pieces; n >= 1; --n) {
            if (n == missing) continue;
            text += "Content-Type: message/partial; id=\"many@example.com\"; number=" + std::to_string(n) +
                    "; total=" + std::to_string(pieces) + "\n\n";
            if (n == 1)
                text += "Content-Type: application/octet-stream; name=\"many.bin\"\n"
                        "Content-Transfer-Encoding: base64\n\n";
            text += base64(std::string_view(data).substr(std::size_t(n - 1) * 57, 57)) + "\n\n";
        }
        return text;
    };
    auto files = codec::decodeTextToMemory(mail(0));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].file.name, "many.bin");
    EXPECT_TRUE(sameBytes(files[0].bytes, data));
    files = codec::decodeTextToMemory(mail(pieces / 2));
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].bytes.size(), std::size_t(57) * (pieces / 2 - 1));
}

// Mail text and hit heads in postings of several pieces: a forwarded message's head after a blank
// line in a split mail's last piece, a first piece whose folded id or number line lost its blank,
// a signature with a field and a line of a body line's shape between UUE parts. Each file whole.
TEST(CodecDecode, MailTextAndHitHeadsInPostingsOfSeveralPiecesLoseNothing) {
    const std::string data = sampleBytes(57 * 30);
    const std::string mime = encodeToText(data, Encoding::Base64, "p.bin");
    const std::string body = mime.substr(mime.find("\r\n\r\n", mime.find("Content-Transfer-Encoding")) + 4);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < body.size();) {
        const std::size_t end = body.find("\r\n", at);
        if (end == std::string::npos || end == at) break;
        lines.push_back(body.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_GE(lines.size(), 30u);
    const auto piece = [&](int n, const std::string& forwarded) {
        std::string text =
            "Content-Type: message/partial;\n\tid=\"p@example.com\";\n\tnumber=" + std::to_string(n) +
            "; total=3\n\n";
        if (n == 1)
            text += "Content-Type: application/octet-stream; name=\"p.bin\"\nContent-Transfer-Encoding: "
                    "base64\n\n";
        const std::size_t from = std::size_t(n - 1) * 10, to = n == 3 ? lines.size() : std::size_t(n) * 10;
        for (std::size_t k = from; k < to; ++k) {
            if (k == from + 4) text += forwarded;
            text += lines[k] + "\n";
        }
        return text + "\n";
    };
    const std::string forwarded =
        "\n-----Original Message-----\nFrom: Ann\nSent: Tuesday, December 15, 2026 10:00 AM\nTo: Bob\n"
        "Subject: files\n\n";
    const std::string whole = piece(1, "") + piece(2, "") + piece(3, "");
    const auto hit = [&](const std::string& from, const std::string& to) {
        std::string text = whole;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string uue = encodeToText(data, Encoding::Uue, "s.bin");
    const std::size_t line12 = [&] {
        std::size_t at = uue.find("begin ");
        for (int k = 0; k < 12; ++k) at = uue.find('\n', at) + 1;
        return at;
    }();
    const std::string signature = "-- \nAnn\nTel: +1 555 0100\nM" + std::string(60, 'A') +
                                  "\n\nFrom: a@example.com\nSubject: s.bin (2/2)\n\n";
    const struct {
        const char* what;
        std::string text, name;
    } cases[] = {
        {"forwarded head in the last piece", piece(1, "") + piece(2, "") + piece(3, forwarded), "p.bin"},
        {"forwarded head between pieces", piece(1, "") + forwarded + piece(2, "") + piece(3, ""), "p.bin"},
        {"first piece's id line lost its blank", hit("\tid=", "id="), "p.bin"},
        {"first piece's number line hit", hit("\tnumber=1", "xnumber=1"), "p.bin"},
        {"signature with a field between uue parts",
         "Subject: s.bin (1/2)\n\n" + uue.substr(0, line12) + signature + uue.substr(line12), "s.bin"},
    };
    for (const auto& c : cases) {
        const auto files = codec::decodeTextToMemory(c.text);
        ASSERT_EQ(files.size(), 1u) << c.what;
        EXPECT_EQ(files[0].file.name, c.name) << c.what;
        EXPECT_TRUE(files[0].complete && sameBytes(files[0].bytes, data)) << c.what;
    }
}

// A signature inside a UUE body whose held lines, looked at again, end the body (its zero-length
// line, then text) before the line that let them go: that line and the files after it are read
// where the body ended, and nothing is written into the file already closed.
TEST(CodecDecode, ASignatureWhoseHeldLinesEndTheBodyLeavesItClosed) {
    const std::string data = sampleBytes(57 * 4);
    const std::string first = encodeToText(data, Encoding::Uue, "a.bin");
    const std::string body = first.substr(0, first.find("\n`")); // its lines up to the zero line
    const std::string held = "-- \n`\nAnn\nwas\nhere\nand\nthere\nall\nday\n";
    const std::string text = body + "\n" + held + "`\nend\n\n" + encodeToText(data, Encoding::Uue, "b.bin");
    const auto files = codec::decodeTextToMemory(text);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(codec::findEncodedFilesInText(text).size(), 2u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(files[k].file.name, k == 0 ? "a.bin" : "b.bin");
        EXPECT_TRUE(files[k].complete && sameBytes(files[k].bytes, data)) << k;
    }
}
