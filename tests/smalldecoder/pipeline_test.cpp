/*
 * Runs the decoding pipeline on small posts and checks the files left in the folder, what the
 * window was told and what the decode library was asked to do. The first group of tests uses a
 * scripted library, so each result code and report can be chosen; the second uses the real codec
 * library on generated UUE, Base64 and yEnc data. Each test writes its input under the fixture's
 * folder, which the pipeline sees as C:\in, and then calls undec. Window and library objects
 * outlive a single run, so tests that run more than once must reset what they compare.
 */
#include "smalldecoder/pipeline.h"

#include "smalldecoder/codec_library.h"
#include "smalldecoder/messages.h"
#include "tests/smalldecoder/sample_encodings.h"

#include "platform/system/drives.h"
#include "tests/support/limited_child.h"
#include "tests/support/suite_test.h"

#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Stands in for the Decode/Encode library: reports the names it is given and runs a scripted
// decode that may write files.
struct FakeLibrary : smalldecoder::DecodeLibrary {
    std::vector<std::string> found; // names the count reports, with the folder in front
    // By default a decode writes nothing and returns 0, which sends the pipeline on to its
    // fallback pass.
    std::function<int(const std::string& path)> onDecode = [](const std::string&) { return 0; };
    std::vector<std::string> decodedPaths;
    std::vector<std::string> decodedNames;
    // Left empty, it plays a library that cannot tell what became of its files.
    std::vector<codec::DecodedNote> report;

    int numFilesToDecode(const std::string&) override { return static_cast<int>(found.size()); }
    // The index counts from zero; one outside the list returns false and leaves the name
    // untouched.
    bool encodedFile(std::string& name, int index) override {
        if (index < 0 || index >= static_cast<int>(found.size())) return false;
        name = found[static_cast<std::size_t>(index)];
        return true;
    }
    // Leaves the name as it is, so a changed name seen in a test was made by the pipeline itself.
    void uniqueFileName(std::string&) override {}
    // The call is recorded before the script runs, so inside onDecode the size of decodedPaths
    // already includes the current call: 1 on the first pass, 2 on the fallback.
    int decodeFile(const std::string& path, const std::string& names, int) override {
        decodedPaths.push_back(path);
        decodedNames.push_back(names);
        return onDecode(path);
    }
    std::vector<codec::DecodedNote> decodeReport() override { return report; }
    int encodeFile(const std::string&, const std::string&, int, int) override { return 0; }
};

// Collects what the user would see, and answers questions with no unless a test sets answerYes.
struct FakeWindow : smalldecoder::DecoderWindow {
    std::vector<std::string> messages, questions;
    bool answerYes = false;
    int shown = 0;
    std::string outputName;
    void showWorking() override { ++shown; }
    void showInputLength(std::uint64_t) override {}
    void showOutputName(const std::string& name) override { outputName = name; }
    void message(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string& text) override {
        questions.push_back(text);
        return answerYes;
    }
};

// The fixture shares its name with the class under test, so code inside it and its tests has to
// write smalldecoder::Pipeline to reach the real one.
class Pipeline : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        folder = driveC + "/in";
        fs::create_directories(folder);
    }
    // Each call builds a new pipeline but keeps the fixture's window and library, whose records
    // add up over several calls. The part count is copied out because the pipeline ends with the
    // call.
    void run(const std::string& text, bool dotStuffed = false) {
        writeFile(folder + "/post.txt", text);
        smalldecoder::Pipeline pipeline(window, library, dotStuffed);
        pipeline.undec("C:\\in\\post.txt");
        partCount = pipeline.partCount();
    }
    std::vector<std::string> filesLeft() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified, so the names are sorted to compare with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
    FakeLibrary library;
    FakeWindow window;
    int partCount = 0;
};

std::string items(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "item" + std::to_string(i) + "\r\n";
    return text;
}

// One data byte: yEnc adds 42 to each byte, and the asterisk is character 42, so it decodes to a
// single zero byte.
const std::string kYenc = "=ybegin line=128 size=1 name=a.bin\r\n*\r\n=yend size=1\r\n";

TEST_F(Pipeline, YencNearTheTopGoesToTheOwnReaders) {
    // Nine items come first, which makes the =ybegin line the tenth.
    run(items(9) + kYenc);
    EXPECT_TRUE(library.decodedPaths.empty());
    EXPECT_EQ(readFile(folder + "/a.bin"), std::string(1, '\0'));
    EXPECT_EQ(window.outputName, "a.bin");
}

// The file goes to the library like any other, and its yEnc file, which the library does not
// read, is decoded by the own readers after it.
TEST_F(Pipeline, YencBeyondTheFiftiethItemGoesToTheLibraryAndIsDecodedToo) {
    // Here the =ybegin line is item 51, just past the fifty.
    run(items(50) + kYenc);
    ASSERT_FALSE(library.decodedPaths.empty());
    EXPECT_EQ(library.decodedPaths.front(), "C:\\in\\post.txt");
    EXPECT_EQ(readFile(folder + "/a.bin"), std::string(1, '\0'));
}

TEST_F(Pipeline, LongEncodingLineIsShownThenQuestioned) {
    // The line comes to 86 characters: 41 up to the opening quote, 40 for the x's and 5 for the
    // ending.
    const std::string longLine =
        "Content-Transfer-Encoding: base64; name=\"" + std::string(40, 'x') + ".exe\"";
    ASSERT_GT(longLine.size(), 70u);
    // Yes to the question stops the run before the library is called.
    window.answerYes = true;
    run("Subject: a\r\n" + longLine + "\r\n\r\nQUJD\r\n");
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0], longLine);
    EXPECT_EQ(window.questions.size(), 1u);
    EXPECT_TRUE(library.decodedPaths.empty());

    // A fresh window also sets answerYes back to false; with no as the answer, the same text goes
    // on to the library.
    window = {};
    run("Subject: a\r\n" + longLine + "\r\n\r\nQUJD\r\n");
    EXPECT_FALSE(library.decodedPaths.empty());
}

// The fourth item after each encoding line is a 60-character data line.
const std::string kSixtyCharacterPart =
    "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; "
    "filename=a.jpg, size=3\r\n\r\n" +
    std::string(60, 'Q') + "\r\n";

// The input is decoded as it stands, its disposition lines (and the names they give) with it. A
// library that says what became of each file is believed; one that cannot tell has its new Base64
// output taken as incomplete, deleted, and the fallback pass decodes.
TEST_F(Pipeline, TwoSixtyCharacterPartsAreDecodedAsTheyStand) {
    for (const bool reports : {true, false}) {
        SCOPED_TRACE(reports ? "a library that reports" : "a library that cannot tell");
        // The a.jpg kept in the first round has to go, or it would not be a new file in the
        // second.
        fs::remove_all(folder);
        fs::create_directories(folder);
        library = FakeLibrary{};
        library.found = {"C:\\in\\a.jpg"};
        if (reports) library.report = {{"a.jpg", codec::OutputState::Written}};
        // Only the first call writes a file and returns 2, the Base64 result. A second call can
        // only be the fallback, and it yields nothing, so a.jpg is missing at the end if the
        // pipeline deleted it.
        library.onDecode = [&](const std::string&) {
            if (library.decodedPaths.size() > 1) return 0;
            writeFile(folder + "/a.jpg", "decoded");
            return 2;
        };
        run("Subject: two\r\n" + kSixtyCharacterPart + kSixtyCharacterPart);
        EXPECT_EQ(partCount, 2);
        ASSERT_FALSE(library.decodedPaths.empty());
        EXPECT_EQ(library.decodedPaths.front(), "C:\\in\\post.txt");
        EXPECT_EQ(library.decodedPaths.size(), reports ? 1u : 2u);
        EXPECT_EQ(filesLeft(), reports ? (std::vector<std::string>{"a.jpg", "post.txt"})
                                       : (std::vector<std::string>{"post.txt"}));
    }
}

// Where the input itself gives nothing, the fallback pass works on a copy without the
// disposition lines, every item on a line of its own.
TEST_F(Pipeline, TwoSixtyCharacterPartsThatGiveNothingFallBackOnACopyWithoutDispositions) {
    const std::string text = "Subject: two\r\n" + kSixtyCharacterPart + kSixtyCharacterPart;
    std::vector<std::string> decoded;
    library.onDecode = [&](const std::string& path) {
        // The content is read during the call, since the working copy is gone once the run is
        // over.
        decoded.push_back(readFile(sys::toHostPath(path)));
        return 0;
    };
    run(text);
    // The first decode gets the input, the second the copy; the assertion also guards the two
    // index uses below.
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_EQ(decoded[0], text);
    EXPECT_EQ(decoded[1].find("Content-Disposition"), std::string::npos);
    // The copy's "filename=a.jpg, size=3" has become two items, and the blank after the comma is
    // dropped as well.
    EXPECT_NE(decoded[1].find("\r\nsize=3\r\n"), std::string::npos); // items split at commas
    EXPECT_EQ(readFile(folder + "/post.txt"), text);
    EXPECT_EQ(filesLeft(), (std::vector<std::string>{"post.txt"}));
}

TEST_F(Pipeline, OneSixtyCharacterPartDecodesTheInputItself) {
    library.found = {"C:\\in\\a.jpg"};
    library.onDecode = [&](const std::string&) {
        writeFile(folder + "/a.jpg", "decoded");
        return 2;
    };
    run("Content-Transfer-Encoding: base64\r\nx\r\n\r\n" + std::string(60, 'Q') + "\r\n");
    EXPECT_EQ(partCount, 1);
    // This library gives no report either, yet with a single part its new file is kept and no
    // fallback runs, unlike the two-part case above.
    EXPECT_EQ(library.decodedPaths, (std::vector<std::string>{"C:\\in\\post.txt"}));
    EXPECT_EQ(filesLeft(), (std::vector<std::string>{"a.jpg", "post.txt"}));
}

TEST_F(Pipeline, NothingFoundRunsTheFallbackAndLeavesNoWorkingFiles) {
    // A file with a name like a working file's stands in the folder beforehand; the run must
    // neither overwrite it nor delete it in its clean-up.
    writeFile(folder + "/temp1.ntp", "the user's own");
    std::vector<std::string> copies;
    library.onDecode = [&](const std::string& path) {
        copies.push_back(readFile(sys::toHostPath(path)));
        return 0;
    };
    run("line one  \r\nline two\r\n");
    ASSERT_EQ(library.decodedPaths.size(), 2u);
    // The fallback copy loses the blanks at the end of the first line.
    EXPECT_EQ(copies[1], "line one\r\nline two\r\n");
    EXPECT_EQ(filesLeft(), (std::vector<std::string>{"post.txt", "temp1.ntp"}));
    EXPECT_EQ(readFile(folder + "/temp1.ntp"), "the user's own");
}

TEST_F(Pipeline, MissingFirstOutputCountsAsIncomplete) {
    // The first name is announced but never written, and that alone makes the result incomplete
    // although the second file does appear.
    library.found = {"C:\\in\\gone.bin", "C:\\in\\other.bin"};
    library.onDecode = [&](const std::string&) {
        if (library.decodedPaths.size() > 1) return 0;
        writeFile(folder + "/other.bin", "x");
        return 2;
    };
    run("begin 644 gone.bin\r\n`\r\nend\r\n");
    // Not complete, and a Base64 result with a new file: the fallback pass runs.
    EXPECT_EQ(library.decodedPaths.size(), 2u);
    // It was among the announced names and new in this run, so it is removed as incomplete output
    // before the fallback.
    EXPECT_FALSE(fs::exists(folder + "/other.bin"));
}

// Another decoder working in the folder at the same time writes files this run did not name:
// they are never taken for this run's incomplete output.
TEST_F(Pipeline, FilesAnotherRunWritesMeanwhileAreLeftAlone) {
    library.found = {"C:\\in\\gone.bin"};
    library.onDecode = [&](const std::string&) {
        if (library.decodedPaths.size() > 1) return 0;
        // The name is not in the found list, which is what spares it; other.bin in the test above
        // was listed and is deleted.
        writeFile(folder + "/.codec-part-Ab12Cd", "another run's staged attachment");
        return 2;
    };
    run("begin 644 gone.bin\r\n`\r\nend\r\n");
    EXPECT_EQ(readFile(folder + "/.codec-part-Ab12Cd"), "another run's staged attachment");
}

TEST_F(Pipeline, NamesGivenEarlierInTheRunAreTaken) {
    // Names compare without case. a.bin is free; A.bin clashes with it and becomes A1.bin; a1.bin
    // then clashes with that new name and moves on to a2.bin.
    library.found = {"C:\\in\\a.bin", "C:\\in\\A.bin", "C:\\in\\a1.bin"};
    library.onDecode = [](const std::string&) { return 1; };
    run("begin 644 a.bin\r\n`\r\nend\r\n");
    ASSERT_FALSE(library.decodedNames.empty());
    // Bare names: the library puts them in the input's folder.
    EXPECT_EQ(library.decodedNames.front(), "a.bin;A1.bin;a2.bin");
}

TEST_F(Pipeline, EmptyOutputTheLibraryWroteWholeIsKept) {
    library.found = {"C:\\in\\empty.bin"};
    // The report settles it: without the Written state, a file of zero bytes could pass for a
    // failed decode.
    library.report = {{"empty.bin", codec::OutputState::Written}};
    library.onDecode = [&](const std::string&) {
        writeFile(folder + "/empty.bin", "");
        return 2;
    };
    run("Content-Transfer-Encoding: base64\r\n\r\n");
    EXPECT_EQ(library.decodedPaths.size(), 1u);
    EXPECT_EQ(filesLeft(), (std::vector<std::string>{"empty.bin", "post.txt"}));
}

TEST_F(Pipeline, FilesFoundButNotWrittenAreReportedWithoutAFallback) {
    library.found = {"C:\\in\\a.bin"};
    // A definite NotWritten is final, so the user gets the message and no second pass is tried.
    library.report = {{"a.bin", codec::OutputState::NotWritten}};
    run("begin 644 a.bin\r\nM\r\nend\r\n");
    EXPECT_EQ(library.decodedPaths.size(), 1u);
    EXPECT_EQ(window.messages,
              (std::vector<std::string>{std::string(smalldecoder::messages::kNotWritten) + "a.bin"}));
}

TEST_F(Pipeline, LfOnlyMailAsksNothingOfItsShortHeader) {
    std::string mail =
        "Content-Transfer-Encoding: base64\nContent-Disposition: attachment; filename=\"a.bin\"\n\n";
    // The mail has no CR at all. Split at CR LF only, it would be one line of over 15,000
    // characters, and a long encoding line is what raises the question.
    for (int i = 0; i < 200; ++i) mail += std::string(76, 'Q') + "\n";
    run(mail);
    EXPECT_TRUE(window.questions.empty());
    // The stand-in library writes nothing: that is all the user is told.
    EXPECT_EQ(window.messages,
              (std::vector<std::string>{std::string(smalldecoder::messages::kNothingDecoded) + "post.txt"}));
}

TEST_F(Pipeline, WhatIsNoFileIsRefusedAtOnceWithItsReason) {
    // Opening a pipe with no writer would normally block, so the kind of file has to be found out
    // before it is read.
    ASSERT_EQ(::mkfifo((folder + "/pipe.uue").c_str(), 0600), 0);
    // The link's target is absent, so it is reported as not found, under the link's own path.
    ASSERT_EQ(::symlink("gone.uue", (folder + "/dangling.uue").c_str()), 0);
    writeFile(folder + "/plain", "x");
    const struct {
        std::string path, message;
    } cases[] = {
        {"C:\\in\\pipe.uue", std::string(smalldecoder::messages::kNotAFile) + "pipe.uue"},
        {"C:\\in\\gone.uue", std::string(smalldecoder::messages::kNotFound) + "C:\\in\\gone.uue"},
        {"C:\\in\\dangling.uue", std::string(smalldecoder::messages::kNotFound) + "C:\\in\\dangling.uue"},
        {"C:\\in\\plain\\a.uue", std::string(smalldecoder::messages::kNotFound) + "C:\\in\\plain\\a.uue"},
        {"C:\\no such folder\\a b.uue",
         std::string(smalldecoder::messages::kNotFound) + "C:\\no such folder\\a b.uue"},
        {"Q:\\a.uue", std::string(smalldecoder::messages::kNotFound) + "Q:\\a.uue"}, // no drive Q:
    };
    for (const auto& c : cases) {
        // Only the messages are cleared for each case. Library calls and the shown count add up,
        // so the two checks after the loop cover every path in the table.
        window.messages.clear();
        smalldecoder::Pipeline(window, library, false).undec(c.path);
        EXPECT_EQ(window.messages, (std::vector<std::string>{c.message})) << c.path;
    }
    EXPECT_TRUE(library.decodedPaths.empty());
    EXPECT_EQ(window.shown, 0);
}

// The pipeline over the platform's own library.
class PipelineWithCodec : public Pipeline {
protected:
    // The name serves both the host file and the C:\in path, so it must be a bare file name.
    void decode(const std::string& text, const std::string& name = "post.txt") {
        writeFile(folder + "/" + name, text);
        smalldecoder::Pipeline(window, codecLibrary, false).undec("C:\\in\\" + name);
    }
    smalldecoder::CodecLibrary codecLibrary;
};

// "LF" turns every CR LF into LF. Any other form but "CR LF" alternates: the first line end stays
// CR LF, the second becomes LF, the third stays, and so on.
std::string withLineEnds(const std::string& crlfText, const std::string& form) {
    if (form == "CR LF") return crlfText;
    std::string out;
    int line = 0;
    for (std::size_t i = 0; i < crlfText.size(); ++i) {
        if (crlfText[i] == '\r' && i + 1 < crlfText.size() && crlfText[i + 1] == '\n') {
            out += form == "LF" || line++ % 2 ? "\n" : "\r\n";
            // Steps over the LF of the pair, which has already been written out.
            ++i;
        } else {
            out += crlfText[i];
        }
    }
    return out;
}

// Every kind decodes the same from files with CR LF, LF or mixed line ends.
TEST_F(PipelineWithCodec, LineEndFormsDecodeAlike) {
    std::string data;
    // As 37 is odd, any 256 steps in a row pass through every byte value, so 400 bytes include
    // those that yEnc has to escape.
    for (int i = 0; i < 400; ++i) data.push_back(static_cast<char>((i * 37 + 11) & 0xFF));
    const std::string uu = "begin 644 out.bin\r\n" + sample::uuLines(data) + "end\r\n";
    const std::string b64 = "Content-Type: application/octet-stream; name=\"out.bin\"\r\n"
                            "Content-Transfer-Encoding: base64\r\n\r\n" +
                            sample::base64Lines(data);
    const std::string yenc = "=ybegin line=64 size=400 name=out.bin\r\n" +
                             sample::yencLines(data, false, 64) + "=yend size=400\r\n";
    const std::pair<const char*, std::string> kinds[] = {{"UUE", uu}, {"Base64", b64}, {"yEnc", yenc}};
    for (const auto& [kind, text] : kinds) {
        for (const char* form : {"CR LF", "LF", "mixed"}) {
            // Without this, the output of the previous round could satisfy the check or take the
            // name.
            fs::remove(folder + "/out.bin");
            window = {};
            decode(withLineEnds(text, form));
            EXPECT_EQ(readFile(folder + "/out.bin"), data) << kind << ", " << form;
            EXPECT_TRUE(window.messages.empty()) << kind << ", " << form;
        }
    }
}

// What breaks off, lacks parts or holds damaged ones is kept under its name and said to be so.
TEST_F(PipelineWithCodec, IncompleteOutputsAreKeptAndNamed) {
    namespace m = smalldecoder::messages;
    std::string data;
    // The i / 7 term stops the pattern from repeating every 256 bytes, so data put at a wrong
    // offset does not look right by chance.
    for (int i = 0; i < 3000; ++i) data.push_back(static_cast<char>((i * 131 + i / 7) & 0xFF));
    const std::vector<std::string> parts = sample::yencPartArticles(data, "cut.bin", 3);
    std::string wrongCrc = parts[1];
    // The search finds the start of the 7-character key; the eight digits after it are replaced,
    // and the data itself stays intact.
    wrongCrc.replace(wrongCrc.find("pcrc32=") + 7, 8, "00000000");
    std::string uue = sample::uuLines(data);
    std::size_t line20 = 0;
    for (int line = 0; line < 19; ++line) line20 = uue.find("\r\n", line20) + 2;
    uue.erase(line20 + 30, uue.find("\r\n", line20) - (line20 + 30));
    const struct {
        const char* what;
        std::string text;
        std::string message;
    } cases[] = {
        {"UUE without end", "begin 644 cut.bin\r\n#86)C\r\n", std::string(m::kCutShort) + "cut.bin"},
        {"yEnc without =yend", "=ybegin size=3 name=cut.bin\r\n*+\r\n",
         std::string(m::kCutShort) + "cut.bin"},
        {"a UUE line cut short mid-file", "begin 644 cut.bin\r\n" + uue + "end\r\n",
         std::string(m::kShortLines) + "cut.bin"},
        {"three yEnc parts", parts[0] + parts[1] + parts[2], ""},
        {"yEnc part 2 missing", parts[0] + parts[2],
         std::string(m::kPartsTroubleHead) + "missing: part 2" + m::kPartsTroubleTail + "cut.bin"},
        {"yEnc part 2 with a wrong pcrc32", parts[0] + wrongCrc + parts[2],
         std::string(m::kPartsTroubleHead) + "damaged: part 2" + m::kPartsTroubleTail + "cut.bin"},
    };
    for (const auto& c : cases) {
        fs::remove(folder + "/cut.bin");
        window = {};
        decode(c.text);
        EXPECT_TRUE(fs::exists(folder + "/cut.bin")) << c.what;
        // An empty message in the table means the window must have said nothing at all.
        EXPECT_EQ(window.messages,
                  c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
            << c.what;
    }
    // Reads the file left by the last row, the one with the wrong checksum, so that row has to
    // stay last.
    EXPECT_EQ(readFile(folder + "/cut.bin"), data) << "a part that fails its check stays in its place";
}

TEST_F(PipelineWithCodec, DamagedPostingIsKeptAndSaidToBeDamaged) {
    decode("=ybegin size=3 name=d.bin\r\n*+-\r\n=yend size=3 crc32=0854897f\r\n");
    // The characters have codes 42, 43 and 45, which gives 0, 1 and 3. All three bytes announced
    // are there, so it is the checksum that fails. The explicit length is needed because the
    // literal starts with a zero byte.
    EXPECT_EQ(readFile(folder + "/d.bin"), std::string("\0\x01\x03", 3));
    EXPECT_EQ(window.messages,
              (std::vector<std::string>{std::string(smalldecoder::messages::kDamaged) + "d.bin"}));
}

TEST_F(PipelineWithCodec, EmptyAttachmentDecodesToAnEmptyFile) {
    decode(
        "MIME-Version: 1.0\r\nContent-Type: application/octet-stream; name=\"e.bin\"\r\n"
        "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"e.bin\"\r\n\r\n");
    ASSERT_TRUE(fs::exists(folder + "/e.bin"));
    EXPECT_EQ(readFile(folder + "/e.bin"), "");
    // The empty file is kept as a result, and no working file remains beside it.
    EXPECT_EQ(filesLeft(), (std::vector<std::string>{"e.bin", "post.txt"}));
}

TEST_F(PipelineWithCodec, WriteFailingPartWayKeepsWhatWasWritten) {
    std::string data;
    for (int i = 0; i < 20000; ++i) data.push_back(static_cast<char>(i * 7 + i / 13));
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"UUE", "begin 644 w.bin\r\n" + sample::uuLines(data) + "end\r\n"},
        {"yEnc",
         "=ybegin size=20000 name=w.bin\r\n" + sample::yencLines(data, false) + "=yend size=20000\r\n"},
    };
    for (const auto& c : cases) {
        fs::remove(folder + "/w.bin");
        // Written before the limit applies, because the encoded input is itself longer than 4096
        // bytes.
        writeFile(folder + "/post.txt", c.text);
        // The messages are compared inside the callback, and only its 0 or 1 comes back, so the
        // checks after it rely on the status and the file on disk.
        const int status = withFileSizeLimit(4096, [&] {
            smalldecoder::Pipeline(window, codecLibrary, false).undec("C:\\in\\post.txt");
            return window.messages ==
                           std::vector<std::string>{std::string(smalldecoder::messages::kPartlyWritten) +
                                                    "w.bin"}
                       ? 0
                       : 1;
        });
        EXPECT_EQ(status, 0) << c.what;
        ASSERT_TRUE(fs::exists(folder + "/w.bin")) << c.what;
        const std::string kept = readFile(folder + "/w.bin");
        // How much gets written before the failure is not fixed, so the file is compared with a
        // beginning of the data of the same length.
        EXPECT_EQ(kept, data.substr(0, kept.size())) << c.what;
        EXPECT_LE(kept.size(), 4096u) << c.what;
    }
}

TEST_F(PipelineWithCodec, ReadOnlyFolderIsReported) {
    // The messages differ by route: UUE goes through the library, which reports the file as not
    // written, while the pipeline's own yEnc readers find no name they can create.
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"UUE", "begin 644 r.bin\r\n#86)C\r\n`\r\nend\r\n", smalldecoder::messages::kNotWritten},
        {"yEnc", "=ybegin size=1 name=r.bin\r\n*\r\n=yend size=1\r\n", smalldecoder::messages::kNoOutputName},
    };
    for (const auto& c : cases) {
        writeFile(folder + "/post.txt", c.text);
        ::chmod(folder.c_str(), 0555);
        const int status = withoutWriteOverride([&] {
            smalldecoder::Pipeline(window, codecLibrary, false).undec("C:\\in\\post.txt");
            return window.messages == std::vector<std::string>{std::string(c.message) + "r.bin"} ? 0 : 1;
        });
        ::chmod(folder.c_str(), 0755);
        // 100 means the write override could not be dropped, so the read-only mode would prove
        // nothing.
        if (status == 100) GTEST_SKIP() << "capabilities cannot be changed here";
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_FALSE(fs::exists(folder + "/r.bin")) << c.what;
    }
}

} // namespace
