// Postings that once decoded to a wrong or incomplete file without a word, each run through the
// small decoder's pipeline (which the hub's File > Decode and merge buttons start) and the
// decoder program's launcher decode, and judged by the files written and the messages shown.
// Where uudeview decodes a posting exactly, its files are compared with ours.
#include "smalldecoder/codec_library.h"
#include "smalldecoder/messages.h"
#include "smalldecoder/pipeline.h"

#include "decoder/launcher/decode_texts.h"
#include "decoder/launcher/undec.h"

#include "common/decodelib/codec_library.h"
#include "platform/codec/codec.h"
#include "tests/common/decode_postings/decode_routes.h"
#include "tests/smalldecoder/sample_encodings.h"
#include "tests/support/limited_child.h"
#include "tests/support/suite_test.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using routes::LauncherView;
using routes::SmallWindow;

// Bytes of every value in a fixed, random-looking order.
std::string payload(std::size_t size, unsigned seed = 1) {
    std::string data(size, '\0');
    std::uint32_t x = seed * 2654435761u + 12345u;
    for (char& c : data) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x >> 24);
    }
    return data;
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// The start of line `index` (from 0) of a text of CR LF lines.
std::size_t lineStart(const std::string& text, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t k = 0; k < index; ++k) at = text.find("\r\n", at) + 2;
    return at;
}

const std::string kBoundary = "----=_Part_1";

std::string mailHead() {
    return "From: someone@example.com\r\nSubject: files\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"" +
           kBoundary + "\"\r\n\r\nThis is a multi-part message in MIME format.\r\n\r\n";
}

std::string base64Part(const std::string& disposition, const std::string& body) {
    return "--" + kBoundary +
           "\r\nContent-Type: application/octet-stream\r\nContent-Transfer-Encoding: base64\r\n" +
           "Content-Disposition: attachment; " + disposition + "\r\n\r\n" + body + "\r\n";
}

std::string mail(const std::vector<std::string>& parts) {
    std::string text = mailHead();
    for (const std::string& part : parts) text += part;
    return text + "--" + kBoundary + "--\r\n";
}

std::string yencFile(const std::string& name, const std::string& data) {
    return "=ybegin line=128 size=" + std::to_string(data.size()) + " name=" + name + "\r\n" +
           sample::yencLines(data, false) + "=yend size=" + std::to_string(data.size()) +
           " crc32=" + sample::hex8(sample::crc32Of(data)) + "\r\n";
}

// UUE as old encoders wrote it, a blank for zero, with every line's trailing blanks stripped
// as mail transports do.
std::string strippedBlankUue(const std::string& data) {
    std::string out;
    for (char c : sample::uuLines(data)) out += c == '`' ? ' ' : c;
    std::string stripped;
    for (std::size_t at = 0; at < out.size();) {
        const std::size_t end = out.find("\r\n", at);
        std::string line = out.substr(at, end - at);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        stripped += line + "\r\n";
        at = end + 2;
    }
    return stripped;
}

// Data whose lines end in zeros now and then: stripped, some such lines are a multiple of four
// characters long and some vanish but for their length character.
std::string zeroEndedData() {
    std::string data = payload(20000, 3);
    for (std::size_t line = 0; line * 45 + 45 <= data.size(); ++line) {
        const std::size_t zeros = line % 7 == 0 ? 4 : line % 11 == 0 ? 5 : line == 100 ? 45 : 0;
        for (std::size_t k = 0; k < zeros; ++k) data[line * 45 + 44 - k] = '\0';
    }
    return data;
}

// Which trouble a posting must be reported with, in each program's words.
enum class Said { Nothing, BadData, CutShort, QuotedPrintable, NotEncoded, BrokenBinHex, PartsTrouble };

struct Words {
    std::string small, launcher;
};

Words wordsFor(Said said) {
    namespace s = smalldecoder::messages;
    namespace l = decoder::decode_texts;
    switch (said) {
    case Said::Nothing: break;
    case Said::BadData: return {s::kBadData, l::kBadData};
    case Said::CutShort: return {s::kCutShort, l::kCutShort};
    case Said::QuotedPrintable: return {s::kQuotedPrintable, l::kQuotedPrintable};
    case Said::NotEncoded: return {s::kNotEncoded, l::kNotEncoded};
    case Said::BrokenBinHex: return {s::kBrokenBinHex, l::kBrokenBinHex};
    case Said::PartsTrouble: return {s::kPartsTroubleHead, l::kPartsTroubleHead};
    }
    return {};
}

struct Posting {
    std::string label;
    std::string text;
    // Every file the decode must leave beside the input, with its bytes (nullopt: any bytes).
    std::map<std::string, std::optional<std::string>> files;
    Said said = Said::Nothing;
    std::string named;     // the file the message names, or the text it must hold
    bool judgedByUudeview; // uudeview decodes it exactly: its files must equal ours
};

class DecodePostings : public suite_test::SuiteTest {
protected:
    std::string binHexOf(const std::string& data, const std::string& name) {
        const std::string in = scratch + "/" + name, out = scratch + "/" + name + ".hqx";
        writeFile(in, data);
        if (!codec::encodeFile(in, out, codec::Encoding::BinHex, false, name)) return {};
        return readFile(out);
    }

    std::vector<Posting> postings() {
        const std::string twenty = payload(20000);
        const std::string b64 = sample::base64Lines(twenty);
        const std::string thirty = payload(30000, 2);
        const std::string thirtyLines = sample::base64Lines(thirty);
        const std::string uuData = payload(9000, 4);
        const std::string uu = sample::uuLines(uuData);
        const std::string small = payload(700, 5), other = payload(1300, 6);
        std::vector<Posting> table;

        // 1. A stray character inserted in line 177 of a Base64 attachment is passed over.
        std::string inserted = b64;
        inserted.insert(lineStart(b64, 176) + 30, "!");
        table.push_back({"stray inserted",
                         mail({base64Part("filename=\"a.bin\"", inserted)}),
                         {{"a.bin", twenty}},
                         Said::Nothing,
                         "",
                         false});
        // A replaced one leaves the groups uneven: damage, said.
        std::string replaced = b64;
        replaced[lineStart(b64, 176) + 30] = '*';
        table.push_back({"stray replacing",
                         mail({base64Part("filename=\"a.bin\"", replaced)}),
                         {{"a.bin", std::nullopt}},
                         Said::BadData,
                         "a.bin",
                         false});
        // A character lost from a line leaves its groups uneven as well.
        std::string lost = b64;
        lost.erase(lineStart(b64, 176) + 30, 1);
        table.push_back({"character lost",
                         mail({base64Part("filename=\"a.bin\"", lost)}),
                         {{"a.bin", std::nullopt}},
                         Said::BadData,
                         "a.bin",
                         false});
        // Blanks inside lines, and no "=" padding at the end, decode.
        std::string blanks = b64;
        blanks.insert(lineStart(b64, 3) + 20, " ");
        blanks.insert(lineStart(b64, 9) + 40, "  ");
        std::string unpadded = replaceAll(b64, "=", "");
        table.push_back({"blanks inside",
                         mail({base64Part("filename=\"a.bin\"", blanks)}),
                         {{"a.bin", twenty}},
                         Said::Nothing,
                         "",
                         false});
        table.push_back({"no padding",
                         mail({base64Part("filename=\"a.bin\"", unpadded)}),
                         {{"a.bin", twenty}},
                         Said::Nothing,
                         "",
                         false});

        // 2. An attachment cut short, the closing boundary never reached.
        // (No blank line after it either: the input ends with the last line that came.)
        std::string cutPart =
            base64Part("filename=\"cut.bin\"", thirtyLines.substr(0, lineStart(thirtyLines, 197)));
        cutPart.resize(cutPart.size() - 2);
        table.push_back({"base64 cut",
                         mailHead() + cutPart,
                         {{"cut.bin", thirty.substr(0, 197 * 57)}},
                         Said::CutShort,
                         "cut.bin",
                         false});

        // 3. UUE with blanks for zero whose trailing blanks a transport stripped.
        const std::string zeroEnded = zeroEndedData();
        table.push_back(
            {"uue stripped blanks",
             "Subject: stripped\r\n\r\nbegin 644 z.bin\r\n" + strippedBlankUue(zeroEnded) + "end\r\n",
             {{"z.bin", zeroEnded}},
             Said::Nothing,
             "",
             false});

        // 4. Two files in one yEnc article.
        table.push_back(
            {"yenc two files",
             "Subject: two\r\n\r\n" + yencFile("first.bin", small) + yencFile("second.bin", other),
             {{"first.bin", small}, {"second.bin", other}},
             Said::Nothing,
             "",
             true});

        // 5. A UUE line with a character outside the alphabet keeps its length and is reported.
        std::string badLine = uu;
        badLine[lineStart(uu, 10) + 20] = 'a';
        table.push_back({"uue bad character",
                         "Subject: bad\r\n\r\nbegin 644 u.bin\r\n" + badLine + "end\r\n",
                         {{"u.bin", std::nullopt}},
                         Said::BadData,
                         "u.bin",
                         false});

        // 6. Quoted-printable parts are named, beside a decoded attachment and alone.
        const std::string qpPart =
            "--" + kBoundary +
            "\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: quoted-printable\r\n"
            "Content-Disposition: attachment; filename=\"notes.txt\"\r\n\r\nCaf=E9 au lait=\r\n"
            " et cr=E8me\r\n";
        table.push_back({"quoted-printable beside base64",
                         mail({qpPart, base64Part("filename=\"pic.bin\"", sample::base64Lines(small))}),
                         {{"pic.bin", small}},
                         Said::QuotedPrintable,
                         "notes.txt",
                         false});
        table.push_back(
            {"quoted-printable only", mail({qpPart}), {}, Said::QuotedPrintable, "notes.txt", false});

        // 7. BinHex whose header fails its checksum.
        std::string binHex = binHexOf(small, "mac.bin");
        const std::size_t colon = binHex.find("\r\n:") + 3;
        binHex[colon + 20] = binHex[colon + 20] == 'A' ? 'B' : 'A'; // in the type and creator
        table.push_back({"binhex header checksum", binHex, {}, Said::BrokenBinHex, "mac.bin", false});

        // 8. yEnc with CR alone ending its lines.
        table.push_back({"yenc CR line ends",
                         replaceAll("Subject: cr\r\n\r\n" + yencFile("cr.bin", other), "\r\n", "\r"),
                         {{"cr.bin", other}},
                         Said::Nothing,
                         "",
                         false});

        // 9. Part 1 of 2, damaged: both troubles are named.
        const std::string half = other.substr(0, 650);
        table.push_back({"damaged and missing part",
                         "Subject: p\r\n\r\n=ybegin part=1 total=2 line=128 size=1300 name=p.bin\r\n=ypart "
                         "begin=1 end=650\r\n" +
                             sample::yencLines(half, false) + "=yend size=650 part=1 pcrc32=deadbeef\r\n",
                         {{"p.bin", std::nullopt}},
                         Said::PartsTrouble,
                         "missing: part 2; damaged: part 1",
                         false});

        // 10. Names as mail and yEnc carry them.
        const std::string smallLines = sample::base64Lines(small);
        table.push_back({"utf-8 extended name",
                         mail({base64Part("filename*=UTF-8''na%C3%AFve%20file.txt", smallLines)}),
                         {{"na\xC3\xAFve file.txt", small}},
                         Said::Nothing,
                         "",
                         false});
        table.push_back({"latin-1 extended name",
                         mail({base64Part("filename*=iso-8859-1''caf%E9.txt", smallLines)}),
                         {{"caf\xC3\xA9.txt", small}},
                         Said::Nothing,
                         "",
                         false});
        table.push_back(
            {"continued name",
             mail({base64Part("\r\n filename*0*=UTF-8''long%20;\r\n filename*1=\"name.txt\"", smallLines)}),
             {{"long name.txt", small}},
             Said::Nothing,
             "",
             false});
        table.push_back({"encoded word name",
                         mail({base64Part("filename=\"=?UTF-8?B?w7xiZXIudHh0?=\"", smallLines)}),
                         {{"\xC3\xBC"
                           "ber.txt",
                           small}},
                         Said::Nothing,
                         "",
                         false});
        // Names in the charset they give, not read as Windows-1252.
        const std::string nihon = "\xE6\x97\xA5\xE6\x9C\xAC.txt";
        table.push_back({"shift_jis extended name",
                         mail({base64Part("filename*=Shift_JIS''%93%FA%96%7B.txt", smallLines)}),
                         {{nihon, small}},
                         Said::Nothing,
                         "",
                         false});
        table.push_back({"shift_jis encoded word name",
                         mail({base64Part("filename=\"=?Shift_JIS?B?k/qWew==?=.txt\"", smallLines)}),
                         {{nihon, small}},
                         Said::Nothing,
                         "",
                         false});
        // Dots alone name no file: the decoder's stand-in name is taken, not a hidden file.
        table.push_back({"dots only name",
                         mail({base64Part("filename=\"...\"", smallLines)}),
                         {{"NONAME.DAT", small}},
                         Said::Nothing,
                         "",
                         false});
        // A quoted name with its quotes escaped.
        table.push_back({"escaped quotes in name",
                         mail({base64Part("filename=\"my \\\"quoted\\\" file.bin\"", smallLines)}),
                         {{"my _quoted_ file.bin", small}},
                         Said::Nothing,
                         "",
                         false});
        // An attachment that is not encoded is named, not skipped in silence.
        table.push_back(
            {"8bit attachment",
             mail({"--" + kBoundary +
                       "\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: 8bit\r\n"
                       "Content-Disposition: attachment; filename=\"plain.txt\"\r\n\r\nCaf\xC3\xA9\r\n",
                   base64Part("filename=\"pic.bin\"", smallLines)}),
             {{"pic.bin", small}},
             Said::NotEncoded,
             "plain.txt",
             false});
        table.push_back({"yenc name with =",
                         "Subject: eq\r\n\r\n" + yencFile("a=00b.bin", small),
                         {{"a=00b.bin", small}},
                         Said::Nothing,
                         "",
                         false});

        // 13. Three UUE parts saved together, mail headers and signatures between them.
        const std::size_t third = lineStart(uu, 70), twoThirds = lineStart(uu, 140);
        // (A header as long as a body line, starting with its length character, among them.)
        const std::string messageId = "Message-ID: <" + std::string(47, 'x') + ">";
        const std::string between = "\r\n-- \r\nSOMEONE\r\n--\r\n\r\nFrom: someone@example.com\r\n" +
                                    messageId +
                                    "\r\nSubject: Part 2 of 3\r\nLines: 70\r\n\r\nBEGIN -- CUT HERE\r\n";
        table.push_back({"uue parts with headers between",
                         "Subject: Part 1 of 3\r\n\r\nbegin 644 parts.bin\r\n" + uu.substr(0, third) +
                             between + uu.substr(third, twoThirds - third) + between + uu.substr(twoThirds) +
                             "end\r\n",
                         {{"parts.bin", uuData}},
                         Said::Nothing,
                         "",
                         false});

        // Good postings decode as before, and as uudeview decodes them.
        table.push_back({"good base64",
                         mail({base64Part("filename=\"a.bin\"", b64)}),
                         {{"a.bin", twenty}},
                         Said::Nothing,
                         "",
                         true});
        table.push_back({"good uue",
                         "Subject: good\r\n\r\nbegin 644 u.bin\r\n" + uu + "end\r\n",
                         {{"u.bin", uuData}},
                         Said::Nothing,
                         "",
                         true});
        return table;
    }

    std::string freshFolder(const std::string& name) {
        const std::string folder = driveC + "/" + name;
        fs::remove_all(folder);
        fs::create_directories(folder);
        return folder;
    }

    // The files beside the input, with their bytes.
    static std::map<std::string, std::string> filesIn(const std::string& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != "post.txt")
                files[entry.path().filename().string()] = readFile(entry.path().string());
        return files;
    }

    static void judge(const Posting& posting, const std::map<std::string, std::string>& written,
                      const std::vector<std::string>& messages, const std::string& words) {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : written) names.push_back(name);
        std::vector<std::string> expected;
        for (const auto& [name, bytes] : posting.files) expected.push_back(name);
        EXPECT_EQ(names, expected);
        for (const auto& [name, bytes] : posting.files) {
            if (!bytes || !written.count(name)) continue;
            EXPECT_TRUE(written.at(name) == *bytes)
                << name << ": " << written.at(name).size() << " bytes of " << bytes->size();
        }
        if (posting.said == Said::Nothing) {
            EXPECT_TRUE(messages.empty()) << messages.front();
            return;
        }
        const bool told = std::any_of(messages.begin(), messages.end(), [&](const std::string& text) {
            return text.find(words) != std::string::npos && text.find(posting.named) != std::string::npos;
        });
        EXPECT_TRUE(told) << (messages.empty() ? "no message" : messages.front());
    }
};

TEST_F(DecodePostings, NoPostingGivesAWrongOrIncompleteFileWithoutAWord) {
    for (const Posting& posting : postings()) {
        SCOPED_TRACE(posting.label);
        const Words words = wordsFor(posting.said);
        {
            SCOPED_TRACE("small decoder");
            const std::string folder = freshFolder("small");
            writeFile(folder + "/post.txt", posting.text);
            SmallWindow window;
            smalldecoder::CodecLibrary library;
            smalldecoder::Pipeline(window, library, false).undec("C:\\small\\post.txt");
            judge(posting, filesIn(folder), window.messages, words.small);
        }
        {
            SCOPED_TRACE("decoder program");
            const std::string folder = freshFolder("launcher");
            writeFile(folder + "/post.txt", posting.text);
            decoder::Session session;
            LauncherView view;
            decodelib::CodecLibrary library;
            decoder::DecodeRun(session, view, library, "").undec("C:\\launcher\\post.txt");
            judge(posting, filesIn(folder), view.messages, words.launcher);
        }
    }
}

// A disk that fills up is told in the same words by both programs, and no box holds a bare name.
TEST_F(DecodePostings, AFullDiskIsToldInTheSameWords) {
    const std::string data = payload(20000, 7);
    const std::string text = "Subject: full\r\n\r\nbegin 644 r60.bin\r\n" + sample::uuLines(data) + "end\r\n";
    const std::string expected = std::string(decoder::decode_texts::kPartlyWritten) + "r60.bin";
    EXPECT_NE(std::string(smalldecoder::messages::kPartlyWritten).find(decoder::decode_texts::kPartlyWritten),
              std::string::npos);
    writeFile(freshFolder("launcher") + "/post.txt", text);
    const int status = withFileSizeLimit(4096, [&] {
        decoder::Session session;
        LauncherView view;
        decodelib::CodecLibrary library;
        decoder::DecodeRun(session, view, library, "").undec("C:\\launcher\\post.txt");
        return view.messages == std::vector<std::string>{expected} ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

// uudeview's files for the postings it decodes exactly must be ours byte for byte.
TEST_F(DecodePostings, UudeviewDecodesTheSameBytes) {
    if (::access("/usr/bin/uudeview", X_OK) != 0) GTEST_SKIP() << "uudeview is not installed";
    for (const Posting& posting : postings()) {
        if (!posting.judgedByUudeview) continue;
        SCOPED_TRACE(posting.label);
        const std::string folder = freshFolder("uudeview");
        const std::string input = scratch + "/post.txt";
        writeFile(input, posting.text);
        const pid_t child = ::fork();
        if (child == 0) {
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl("/usr/bin/uudeview", "uudeview", "-i", "-q", "-p", folder.c_str(), input.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        for (const auto& [name, bytes] : posting.files) {
            ASSERT_TRUE(bytes.has_value());
            EXPECT_TRUE(readFile(folder + "/" + name) == *bytes) << name;
        }
    }
}

} // namespace
