/*
 * Checks the decoding of whole yEnc postings from a file on disk to a file in a folder: header and
 * trailer lines, output names, the choice of reader, and postings in several parts. Each test
 * writes a posting into its scratch folder, runs decodeFile on it, then compares both the returned
 * result and the bytes on disk. A table covers single postings, and separate tests cover damage
 * reports, joined parts and settings. The last two tests run an outside encoder and are skipped
 * where it is not installed.
 */
#include "common/yenc/file_decoder.h"

#include "tests/smalldecoder/sample_encodings.h"
#include "tests/support/suite_test.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// Builds strings from byte values, zeros and values above 127 included, which a plain literal
// would make awkward or cut short.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// Data bytes that stand for themselves: each line a run of '*' (decoding to 0).
std::string zeros(std::size_t n) { return std::string(n, '\0'); }

// One row: a posting, the folder it is decoded into, and the one file expected from it. An empty
// outputName turns the row into a check that no header is found and no file appears.
struct FileCase {
    const char* what;
    std::string input;
    std::map<std::string, std::string> before; // files already in the folder
    bool forceDotStuffed = false;
    std::string outputName; // "" when nothing is to be written
    std::string output;
};

// SuiteTest is already a test fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would bring a second testing::Test base.
class YencFiles : public suite_test::SuiteTest, public ::testing::WithParamInterface<FileCase> {};

// Compares outcome, name and bytes, but not the damaged flag. That is why rows can share a head
// and tail that say size=3 while holding another number of bytes.
TEST_P(YencFiles, DecodeAsTheRulesSay) {
    const FileCase& c = GetParam();
    const std::string folder = scratch + "/in";
    fs::create_directories(folder);
    for (const auto& [name, content] : c.before) writeFile(folder + "/" + name, content);
    writeFile(folder + "/posting.txt", c.input);

    yenc::DecodeSettings settings;
    settings.forceDotStuffed = c.forceDotStuffed;
    yenc::DecodeResult result = yenc::decodeFile(folder + "/posting.txt", folder, settings);

    if (c.outputName.empty()) {
        EXPECT_EQ(result.outcome, yenc::DecodeOutcome::NoHeader) << c.what;
        // The 1 is posting.txt itself, so an output file left behind by a failed decode would show
        // up in the count.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1 + static_cast<long>(c.before.size()))
            << c.what;
        return;
    }
    ASSERT_EQ(result.outcome, yenc::DecodeOutcome::Decoded) << c.what;
    EXPECT_EQ(result.outputName, c.outputName) << c.what;
    EXPECT_EQ(readFile(folder + "/" + c.outputName), c.output) << c.what;
    // Files that were there before must keep their contents. The one written to is passed over, as
    // in the row where an empty pic.jpg is filled.
    for (const auto& [name, content] : c.before) {
        if (name == c.outputName) continue;
        EXPECT_EQ(readFile(folder + "/" + name), content) << c.what;
    }
}

using YencFile = suite_test::SuiteTest;

// The size in this header matters where blanks stand before line ends. "*  " and "* " make five
// bytes if all blanks are data, and three if the pair is padding. With size=3 the pair is dropped;
// the row whose header says size=5 keeps it.
const std::string kHead = "=ybegin line=128 size=3 name=a.bin\r\n";
const std::string kTail = "=yend size=3\r\n";

// A posting whose data holds `stars` bytes of '*', then `construct` (so the construct starts at
// data position `stars`, 0-based). Blocks of 500 bytes are counted from the first data byte; the
// padding after the trailer makes the input long enough to be read in blocks.
std::string atBlockEdge(std::size_t stars, const std::string& construct) {
    // With 497 stars, "\r\n.." puts CR and LF at 497 and 498 and the two dots at 499 and 500, on
    // either side of the first block edge. The closing star adds one more zero after the
    // construct, unless the construct is a trailer.
    return kHead + std::string(stars, '*') + construct + "*\r\n" + kTail + std::string(1000, 'p');
}

// A taken name gets "-a" before its extension, repeatedly if need be, but an existing empty file
// is used as it is. Folder parts and the drive are cut from a name, refused characters become "_",
// and a name of just ".." gives NONAME.DAT. In the row decided by the part's range, begin=1 end=3
// asks for three bytes: seven are read with blanks as data, and two pairs less leaves 3, while
// size=9 is the whole posting's. With no trailer, "-- " is read as data: 3, 3, 246.
INSTANTIATE_TEST_SUITE_P(
    Table, YencFiles,
    ::testing::Values(
        FileCase{"three bytes", kHead + "*+,\r\n" + kTail, {}, false, "a.bin", bytes({0, 1, 2})},
        FileCase{"escapes", kHead + "=}=@=J=M\r\n" + kTail, {}, false, "a.bin", bytes({19, 214, 224, 227})},
        FileCase{"two blanks after the name are dropped",
                 "=ybegin size=1 name=pic.jpg  \r\n*\r\n" + kTail,
                 {},
                 false,
                 "pic.jpg",
                 zeros(1)},
        FileCase{"one blank after the name stays",
                 "=ybegin size=1 name=pic.jpg \r\n*\r\n" + kTail,
                 {},
                 false,
                 "pic.jpg ",
                 zeros(1)},
        FileCase{"a name holding = keeps it whole",
                 "=ybegin size=1 name=a=b.jpg\r\n*\r\n" + kTail,
                 {},
                 false,
                 "a=b.jpg",
                 zeros(1)},
        FileCase{"a line ending in = names what follows the = before it",
                 "=ybegin size=1 name=x.bin=\r\n*\r\n" + kTail,
                 {},
                 false,
                 "x.bin=",
                 zeros(1)},
        FileCase{"existing pic.jpg",
                 "=ybegin name=pic.jpg\r\n*\r\n" + kTail,
                 {{"pic.jpg", "old"}},
                 false,
                 "pic-a.jpg",
                 zeros(1)},
        FileCase{"pic.jpg and pic-a.jpg exist",
                 "=ybegin name=pic.jpg\r\n*\r\n" + kTail,
                 {{"pic.jpg", "old"}, {"pic-a.jpg", "old"}},
                 false,
                 "pic-a-a.jpg",
                 zeros(1)},
        FileCase{"empty pic.jpg is written into",
                 "=ybegin name=pic.jpg\r\n*\r\n" + kTail,
                 {{"pic.jpg", ""}},
                 false,
                 "pic.jpg",
                 zeros(1)},
        FileCase{"existing pic.jpeg",
                 "=ybegin name=pic.jpeg\r\n*\r\n" + kTail,
                 {{"pic.jpeg", "x"}},
                 false,
                 "pic-a.jpeg",
                 zeros(1)},
        FileCase{"name without a dot",
                 "=ybegin name=README\r\n*\r\n" + kTail,
                 {{"README", "x"}, {"README-a", "y"}},
                 false,
                 "README-a-a",
                 zeros(1)},
        FileCase{"=ypart line skipped",
                 kHead + "=ypart begin=1 end=3\r\n*+,\r\n" + kTail,
                 {},
                 false,
                 "a.bin",
                 bytes({0, 1, 2})},
        FileCase{
            "other second line is data", kHead + "+\r\n*\r\n" + kTail, {}, false, "a.bin", bytes({1, 0})},
        FileCase{"empty second line is data", kHead + "\r\n*\r\n" + kTail, {}, false, "a.bin", zeros(1)},
        FileCase{"seven-character header is no header", "=ybegin\r\n*\r\n" + kTail, {}, false, "", ""},
        FileCase{"header as the last line", "=ybegin name=a.bin\r\n", {}, false, "", ""},
        FileCase{"lines before the header",
                 "From: x\r\nSubject: y\r\n\r\n" + kHead + "*\r\n" + kTail,
                 {},
                 false,
                 "a.bin",
                 zeros(1)},
        FileCase{"plain reader keeps doubled dots",
                 kHead + "..*\r\n" + kTail,
                 {},
                 false,
                 "a.bin",
                 bytes({4, 4, 0})},
        FileCase{"Forte Agent selects the dot-stuffed reader",
                 "X-Newsreader: FORTE AGENT 1.9\r\n" + kHead + "..*\r\n" + kTail,
                 {},
                 false,
                 "a.bin",
                 bytes({4, 0})},
        FileCase{"X-Newsposter yEnc-Power",
                 "x-newsposter: yEnc-POWER\r\n" + kHead + "..*\r\n" + kTail,
                 {},
                 false,
                 "a.bin",
                 bytes({4, 0})},
        FileCase{"no blank after the colon",
                 "X-Newsreader:Forte Agent 1.9\r\n" + kHead + "..*\r\n" + kTail,
                 {},
                 false,
                 "a.bin",
                 bytes({4, 4, 0})},
        FileCase{"marker below the header does not count",
                 kHead + "..*\r\n" + kTail + "X-Newsreader: Forte Agent\r\n",
                 {},
                 false,
                 "a.bin",
                 bytes({4, 4, 0})},
        FileCase{"started for dot-stuffed text", kHead + "..*\r\n" + kTail, {}, true, "a.bin", bytes({4, 0})},
        FileCase{"doubled dot at a block edge, dot-stuffed",
                 atBlockEdge(497, "\r\n.."),
                 {},
                 true,
                 "a.bin",
                 zeros(497) + bytes({4, 0})},
        FileCase{"doubled dot at a block edge, plain",
                 atBlockEdge(497, "\r\n.."),
                 {},
                 false,
                 "a.bin",
                 zeros(497) + bytes({4, 4, 0})},
        FileCase{"CR LF across a block edge", atBlockEdge(499, "\r\n"), {}, false, "a.bin", zeros(500)},
        FileCase{"blanks and line end across a block edge",
                 atBlockEdge(499, "  \r\n"),
                 {},
                 false,
                 "a.bin",
                 zeros(499) + bytes({246, 246, 0})},
        FileCase{"escape across a block edge",
                 atBlockEdge(499, "=J"),
                 {},
                 false,
                 "a.bin",
                 zeros(499) + bytes({224, 0})},
        FileCase{
            "trailer across a block edge", atBlockEdge(499, "=yend\r\n"), {}, false, "a.bin", zeros(499)},
        FileCase{"blanks before a line end are data",
                 "=ybegin size=5 name=a.bin\r\n*  \r\n* \r\n=yend size=5\r\n",
                 {},
                 false,
                 "a.bin",
                 bytes({0, 246, 246, 0, 246})},
        FileCase{"blanks the size shows as transit padding",
                 kHead + "*  \r\n* \r\n" + kTail,
                 {},
                 false,
                 "a.bin",
                 bytes({0, 0, 246})},
        FileCase{"padding by the part's range, dot-stuffed",
                 "=ybegin part=1 size=9 name=a.bin\r\n=ypart begin=1 end=3\r\n*  \r\n..  \n+\r\n=yend\r\n",
                 {},
                 true,
                 "a.bin",
                 bytes({0, 4, 1})},
        FileCase{"LF-only data line", kHead + "*\n+\r\n" + kTail, {}, false, "a.bin", bytes({0, 1})},
        FileCase{"LF-only posting",
                 "From: x\n\n=ybegin size=2 name=a.bin\n=ypart begin=1 end=2\n*\n+\n=yend\n",
                 {},
                 false,
                 "a.bin",
                 bytes({0, 1})},
        FileCase{"mixed line ends",
                 "From: x\r\n=ybegin size=3 name=a.bin\n*\r\n+\n,\r\n=yend\n",
                 {},
                 false,
                 "a.bin",
                 bytes({0, 1, 2})},
        FileCase{"Latin-1 name read as Windows-1252",
                 "=ybegin name=caf\xe9.bin\r\n*\r\n" + kTail,
                 {},
                 false,
                 "caf\xc3\xa9.bin",
                 zeros(1)},
        FileCase{"semicolon in the name",
                 "=ybegin name=a;victim.txt\r\n*\r\n" + kTail,
                 {},
                 false,
                 "a_victim.txt",
                 zeros(1)},
        FileCase{"only the first of concatenated parts",
                 kHead + "*\r\n" + kTail + "=ybegin name=b.bin\r\n+\r\n" + kTail,
                 {},
                 false,
                 "a.bin",
                 zeros(1)},
        FileCase{"no trailer: the rest is data",
                 kHead + "*\r\n-- \r\n",
                 {},
                 false,
                 "a.bin",
                 bytes({0, 3, 3, 246})},
        FileCase{"hostile name stays in the folder",
                 "=ybegin name=../../etc/passwd\r\n*\r\n" + kTail,
                 {},
                 false,
                 "passwd",
                 zeros(1)},
        FileCase{"drive and backslashes cut",
                 "=ybegin name=C:\\WINDOWS\\x.exe\r\n*\r\n" + kTail,
                 {},
                 false,
                 "x.exe",
                 zeros(1)},
        FileCase{"refused characters",
                 "=ybegin name=a:b?c*.bin\r\n*\r\n" + kTail,
                 {},
                 false,
                 "a_b_c_.bin",
                 zeros(1)},
        FileCase{"dot-dot name", "=ybegin name=..\r\n*\r\n" + kTail, {}, false, "NONAME.DAT", zeros(1)}));

// A decoded file comes from a stranger's posting, so it must not be directly runnable.
TEST_F(YencFile, YencOutputHasNoExecutableBits) {
    const std::string folder = scratch;
    writeFile(folder + "/p.txt", kHead + "*\r\n" + kTail);
    yenc::decodeFile(folder + "/p.txt", folder, {});
    struct stat st {};
    ASSERT_EQ(::stat((folder + "/a.bin").c_str(), &st), 0);
    // The mask 0111 holds the execute bits of owner, group and others, so one comparison covers
    // all three.
    EXPECT_EQ(st.st_mode & 0111, 0u);
}

TEST_F(YencFile, YencGivesUpWhenNoNameCanBeMade) {
    // Every "-a" name taken: the search ends after a bounded number of tries.
    std::string name = "README";
    // The names come from the same withDashA the library offers: README, README-a, README-a-a and
    // so on. Each file gets a byte of content, because an empty one would be accepted as the
    // output and end the search early.
    for (int i = 0; i < yenc::kMaxNameTries; ++i, name = yenc::withDashA(name))
        writeFile(scratch + "/" + name, "x");
    writeFile(scratch + "/p.txt", "=ybegin name=README\r\n*\r\n" + kTail);
    EXPECT_EQ(yenc::decodeFile(scratch + "/p.txt", scratch, {}).outcome,
              yenc::DecodeOutcome::NameUnavailable);

    // A name the file system cannot take.
    fs::create_directories(scratch + "/sub");
    writeFile(scratch + "/q.txt", "=ybegin name=" + std::string(200, 'n') + "\r\n*\r\n" + kTail);
    // Only sub exists, not sub/missing, so no file can be created there. That ends in the same
    // outcome as running out of names.
    EXPECT_EQ(yenc::decodeFile(scratch + "/q.txt", scratch + "/sub/missing", {}).outcome,
              yenc::DecodeOutcome::NameUnavailable);
}

// The name has 304 characters and is cut to 240: 236 of the stem plus the four of ".jpg". Cutting
// the end instead would lose the file type.
TEST_F(YencFile, LongNameIsCutKeepingItsExtension) {
    writeFile(scratch + "/p.txt", "=ybegin name=" + std::string(300, 'n') + ".jpg\r\n*\r\n" + kTail);
    const auto result = yenc::decodeFile(scratch + "/p.txt", scratch, {});
    ASSERT_EQ(result.outcome, yenc::DecodeOutcome::Decoded);
    EXPECT_EQ(result.outputName, std::string(236, 'n') + ".jpg");
    EXPECT_EQ(readFile(scratch + "/" + result.outputName), zeros(1));
}

// What the trailer says is checked; a file that fails the check, or breaks off, is kept.
TEST_F(YencFile, TrailerChecksAndCutShortData) {
    // The two flags are independent. The last row has two of three bytes and no trailer, yet
    // damaged stays false, so a caller must look at trailerMet as well to notice data that breaks
    // off. In the part row the trailer's crc32 does not fit these bytes and must not count against
    // them; pcrc32 is the part's own, and its hex digits may be upper case. The row with a
    // differing crc32 has the right size, since "-" gives 3 where 2 was due.
    const struct {
        const char* what;
        std::string posting;
        bool trailerMet, damaged;
    } cases[] = {
        // CRC-32 of the bytes 0, 1, 2 is 0x0854897f.
        {"size and crc32 match", "=ybegin size=3 name=a.bin\r\n*+,\r\n=yend size=3 crc32=0854897f\r\n", true,
         false},
        {"pcrc32 of a part",
         "=ybegin part=1 size=9 name=a.bin\r\n=ypart begin=1 end=3\r\n*+,\r\n"
         "=yend size=3 part=1 pcrc32=0854897F crc32=12345678\r\n",
         true, false},
        {"size differs", "=ybegin size=3 name=a.bin\r\n*+\r\n=yend size=3\r\n", true, true},
        {"crc32 differs", "=ybegin size=3 name=a.bin\r\n*+-\r\n=yend size=3 crc32=0854897f\r\n", true, true},
        {"no trailer", "=ybegin size=3 name=a.bin\r\n*+\r\n", false, false},
    };
    for (const auto& c : cases) {
        writeFile(scratch + "/p.txt", c.posting);
        // The file of the case before must go, or the next output would be called a-a.bin and the
        // check for a.bin would look at old contents.
        fs::remove(scratch + "/a.bin");
        const auto result = yenc::decodeFile(scratch + "/p.txt", scratch, {});
        ASSERT_EQ(result.outcome, yenc::DecodeOutcome::Decoded) << c.what;
        EXPECT_EQ(result.trailerMet, c.trailerMet) << c.what;
        EXPECT_EQ(result.damaged, c.damaged) << c.what;
        EXPECT_TRUE(fs::exists(scratch + "/a.bin")) << c.what;
    }
}

// Parts of one posting saved together in one file, with headers and signatures between them:
// the output is every part in part order, each checked; what is missing or damaged is named.
TEST_F(YencFile, SeveralPartsOfOnePostingInOneFile) {
    std::string data;
    // 7919 is odd, so its multiples run through all 256 byte values, those that need escaping
    // included. Adding i / 251 shifts the run, so the data does not simply repeat every 256 bytes.
    for (int i = 0; i < 150000; ++i) data.push_back(static_cast<char>((i * 7919 + i / 251) & 0xFF));
    const std::vector<std::string> a = sample::yencPartArticles(data, "multi.bin", 3);
    std::string wrongCrc = a[1];
    // Seven is the length of "pcrc32=", which makes crcAt the first of its eight digits.
    const std::size_t crcAt = wrongCrc.find("pcrc32=") + 7;
    // The second value is for the case that the true sum is all zeros, so the written one is wrong
    // whatever the data.
    wrongCrc.replace(crcAt, 8, wrongCrc.compare(crcAt, 8, "00000000") == 0 ? "11111111" : "00000000");
    // Part 2 breaks off after half its lines: no trailer, no signature.
    const std::string brokenOff = a[1].substr(0, a[1].find("\r\n", a[1].size() / 2) + 2);
    // Three parts of 150000 bytes hold 50000 each, so these are the bytes on either side of part
    // 2.
    const std::string part1 = data.substr(0, 50000), part3 = data.substr(100000);
    // A part's name hit in transit; the same part with its pcrc32= hit too (then nothing ties it
    // beyond doubt and it stays apart); part 2 of another posting of the same count and size.
    const auto nameHit = [](std::string article) {
        // The 14 characters of "name=multi.bin" give way to as many, so nothing else in the
        // article moves. The article is a copy, which leaves the good parts usable in other cases.
        // Were the text not found, replace would throw rather than let the case pass untested.
        article.replace(article.find("name=multi.bin"), 14, "name=multi.bjn");
        return article;
    };
    // The reversed data has the same size and part count, so only the name and the contents tell
    // this part from the real one.
    const std::string otherPosting =
        sample::yencPartArticles(std::string(data.rbegin(), data.rend()), "other.bin", 3)[1];
    // The first part's header hit in its first word.
    std::string headerHit = a[0];
    // The first article then has no readable header line, yet the output is still expected whole,
    // under the right name and with no part reported.
    headerHit.replace(headerHit.find("=ybegin"), 7, "=ybegn");
    // A row gives the input, the expected bytes and the expected report. A part with a wrong sum
    // is still written in its place and listed as damaged, while a missing one leaves no gap: the
    // parts around it are joined directly. An empty told means that nothing is wrong with the
    // parts.
    const struct {
        const char* what;
        std::string input;
        std::string outputStart, outputEnd; // the output is exactly their join when `exact`
        bool exact;
        std::vector<std::uint64_t> missing, damaged;
        std::string told;
    } cases[] = {
        {"all parts", a[0] + a[1] + a[2], data, "", true, {}, {}, ""},
        {"parts in another order", a[2] + a[0] + a[1], data, "", true, {}, {}, ""},
        {"a part twice", a[0] + a[1] + a[1] + a[2], data, "", true, {}, {}, ""},
        {"part 2 missing", a[0] + a[2], part1, part3, true, {2}, {}, "missing: part 2"},
        {"part 2 with a wrong pcrc32", a[0] + wrongCrc + a[2], data, "", true, {}, {2}, "damaged: part 2"},
        {"part 2 breaks off", a[0] + brokenOff + a[2], part1, part3, false, {}, {2}, "damaged: part 2"},
        {"part 1 of 3 alone", a[0], part1, "", true, {2, 3}, {}, "missing: parts 2-3"},
        {"part 3 alone", a[2], part3, "", true, {1, 2}, {}, "missing: parts 1-2"},
        {"part 2 of a hit name", a[0] + nameHit(a[1]) + a[2], data, "", true, {}, {}, ""},
        {"part 1 of a hit name", nameHit(a[0]) + a[1] + a[2], data, "", true, {}, {}, ""},
        {"part 2 of a hit name and pcrc32",
         a[0] + nameHit(wrongCrc) + a[2],
         part1,
         part3,
         true,
         {2},
         {},
         "missing: part 2"},
        {"part 2 of another posting",
         a[0] + otherPosting + a[2],
         part1,
         part3,
         true,
         {2},
         {},
         "missing: part 2"},
        {"the first header's word hit", headerHit + a[1] + a[2], data, "", true, {}, {}, ""},
    };
    for (const auto& c : cases) {
        writeFile(scratch + "/p.txt", c.input);
        // Without this the earlier output would still hold the name, and the next one would be
        // written beside it under another.
        fs::remove(scratch + "/multi.bin");
        const auto result = yenc::decodeFile(scratch + "/p.txt", scratch, {});
        ASSERT_EQ(result.outcome, yenc::DecodeOutcome::Decoded) << c.what;
        EXPECT_EQ(result.outputName, "multi.bin") << c.what;
        const std::string out = readFile(scratch + "/multi.bin");
        if (c.exact) {
            // Compared inside EXPECT_TRUE so that a failure prints the size and not up to 150000
            // bytes of binary data.
            EXPECT_TRUE(out == c.outputStart + c.outputEnd) << c.what << ": " << out.size() << " bytes";
        } else {
            // For the part that breaks off, the number of bytes saved from it is left open. Only
            // part 1 at the start and part 3 at the end are fixed, and the size check below keeps
            // the two from overlapping and the substr position from wrapping.
            EXPECT_EQ(out.compare(0, c.outputStart.size(), c.outputStart), 0) << c.what;
            ASSERT_GE(out.size(), c.outputStart.size() + c.outputEnd.size()) << c.what;
            EXPECT_EQ(out.substr(out.size() - c.outputEnd.size()), c.outputEnd) << c.what;
        }
        EXPECT_EQ(result.missingParts, c.missing) << c.what;
        EXPECT_EQ(result.damagedParts, c.damaged) << c.what;
        EXPECT_EQ(result.partsIncomplete(), !c.told.empty()) << c.what;
        // Trouble with single parts is told through the two lists. The damaged flag stays clear
        // here even when a part is listed as damaged.
        EXPECT_FALSE(result.damaged) << c.what;
        EXPECT_EQ(yenc::partsTroubleText(result), c.told) << c.what;
    }

    // All parts there, but the whole disagrees with the posting's CRC-32.
    std::string otherWhole = a[0] + a[1] + a[2];
    // The leading blank keeps the search from stopping inside "pcrc32=", and searching from the
    // end finds the sum in the last article's trailer. The 7 is the length of " crc32=".
    const std::size_t wholeAt = otherWhole.rfind(" crc32=") + 7;
    otherWhole.replace(wholeAt, 8, otherWhole.compare(wholeAt, 8, "00000000") == 0 ? "11111111" : "00000000");
    writeFile(scratch + "/p.txt", otherWhole);
    fs::remove(scratch + "/multi.bin");
    const auto result = yenc::decodeFile(scratch + "/p.txt", scratch, {});
    // The opposite of the cases above: each part is fine by itself, so the lists stay empty and
    // only the flag for the whole is set.
    EXPECT_TRUE(result.damaged);
    EXPECT_FALSE(result.partsIncomplete());
}

// A message box grows with its text: thousands of scattered missing parts are named in twenty
// ranges and counted past them.
TEST(PartsTroubleText, LongListsAreCutToTwentyRanges) {
    // The even numbers from 2 to 6000 are 3000 parts with no two adjacent, so each is a range of
    // its own. Twenty are named, up to 40, and 3000 - 20 = 2980 are counted. The three damaged
    // parts form a list of their own and are named in full.
    yenc::DecodeResult result;
    for (std::uint64_t n = 2; n <= 6000; n += 2) result.missingParts.push_back(n);
    result.damagedParts = {1, 3, 5};
    const std::string text = yenc::partsTroubleText(result);
    EXPECT_EQ(text.substr(0, 24), "missing: parts 2, 4, 6, ");
    EXPECT_NE(text.find(", 40 and 2980 more; damaged: parts 1, 3, 5"), std::string::npos) << text;
    EXPECT_LT(text.size(), 200u);
}

// A lone part whose posting gives no part count, but whose range leaves most of its size out.
TEST_F(YencFile, LonePartWithoutACountIsNoWholeFile) {
    writeFile(scratch + "/p.txt", "=ybegin part=1 size=9 name=a.bin\r\n=ypart begin=1 end=3\r\n*+,\r\n"
                                  "=yend size=3 part=1 pcrc32=0854897f\r\n");
    // The range 1 to 3 covers three of nine bytes. Those three are sound, so the result is not
    // damaged but marked as a part only, and with no count there are no part numbers to name.
    auto result = yenc::decodeFile(scratch + "/p.txt", scratch, {});
    EXPECT_FALSE(result.damaged);
    EXPECT_TRUE(result.partOnly);
    EXPECT_EQ(yenc::partsTroubleText(result), "only part of the posting is here");

    // Parts 1 and 3 joined into one block (a merge that went on without part 2): the first part's
    // header, the last part's trailer, and less than the whole file.
    writeFile(scratch + "/r.txt", "=ybegin part=1 total=3 size=9 name=c.bin\r\n=ypart begin=1 end=3\r\n"
                                  "*+,*+,\r\n=yend size=3 part=3 pcrc32=0854897f\r\n");
    // Six bytes of nine are here although total=3 is given. No numbers are listed as missing, so
    // the text falls back on the general wording.
    result = yenc::decodeFile(scratch + "/r.txt", scratch, {});
    EXPECT_TRUE(result.missingParts.empty());
    EXPECT_EQ(yenc::partsTroubleText(result), "only part of the posting is here");

    // The whole file as one part is whole.
    writeFile(scratch + "/q.txt", "=ybegin part=1 size=3 name=b.bin\r\n=ypart begin=1 end=3\r\n*+,\r\n"
                                  "=yend size=3 part=1 pcrc32=0854897f\r\n");
    // Here the range 1 to 3 equals size=3, so having a part number does not by itself make a file
    // incomplete.
    result = yenc::decodeFile(scratch + "/q.txt", scratch, {});
    EXPECT_FALSE(result.partsIncomplete());
}

// The posting has no newsreader line and is not forced to dot-stuffed, so the plain reader's
// naming policy applies. The old contents are longer than the new single byte, so the comparison
// also shows that no old tail is left behind.
TEST_F(YencFile, ReplacingPolicyTakesTheHeaderName) {
    writeFile(scratch + "/pic.jpg", "old contents");
    writeFile(scratch + "/p.txt", "=ybegin name=pic.jpg\r\n*\r\n" + kTail);
    yenc::DecodeSettings settings;
    settings.plainReaderNames = yenc::NamePolicy::ReplaceExisting;
    EXPECT_EQ(yenc::decodeFile(scratch + "/p.txt", scratch, settings).outputName, "pic.jpg");
    EXPECT_EQ(readFile(scratch + "/pic.jpg"), zeros(1));
}

TEST_F(YencFile, ExtraMarkerSelectsTheDotStuffedReader) {
    writeFile(scratch + "/p.txt", "User-Agent: ThOtH/1.0\r\n" + kHead + "..*\r\n" + kTail);
    yenc::DecodeSettings settings;
    // The marker asks for a line beginning with "user-age" and looks at five characters from
    // position 13, counted from 1. "User-Agent: " takes up 12, so these are "ThOtH", which matches
    // the lower-case "thoth" of the list.
    settings.markers.push_back({"user-age", 13, 5, {"thoth"}});
    EXPECT_TRUE(yenc::decodeFile(scratch + "/p.txt", scratch, settings).dotStuffed);
    EXPECT_EQ(readFile(scratch + "/a.bin"), bytes({4, 0}));
}

// The parts an independent encoder makes, saved one after another in one file, decode whole.
TEST_F(YencFile, IndependentEncodersPartsInOneFile) {
    // The encoder is an optional tool, so its absence skips the test instead of failing it.
    if (std::system("command -v uuenview >/dev/null 2>&1") != 0) GTEST_SKIP() << "uuenview not installed";
    std::string original;
    for (int i = 0; i < 60000; ++i) original.push_back(static_cast<char>((i * 7919 + i / 251) & 0xFF));
    fs::create_directories(scratch + "/gen");
    writeFile(scratch + "/gen/pic.bin", original);
    // -200 limits the lines in each part, and the loop below counts on this giving pic.001 to
    // pic.003. A change to the data size or the limit must keep to three parts.
    const std::string cmd = "cd '" + scratch + "/gen' && uuenview -y -200 -o pic.bin >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::string joined;
    // Part 2 goes first, so the decoder has to put the parts in order itself. Each LF becomes CR
    // LF on the way, as in a news posting.
    for (const char* name : {"pic.002", "pic.001", "pic.003"})
        for (const char c : readFile(scratch + "/gen/" + name))
            joined += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // A separate folder, because the original pic.bin lies in gen and would push the output to
    // another name.
    fs::create_directories(scratch + "/out");
    writeFile(scratch + "/out/posting.txt", joined);
    const auto result = yenc::decodeFile(scratch + "/out/posting.txt", scratch + "/out", {});
    ASSERT_EQ(result.outcome, yenc::DecodeOutcome::Decoded);
    EXPECT_TRUE(readFile(scratch + "/out/pic.bin") == original);
    EXPECT_FALSE(result.partsIncomplete()) << yenc::partsTroubleText(result);
    EXPECT_FALSE(result.damaged);
}

// A posting made by an independent encoder decodes to the original bytes.
TEST_F(YencFile, IndependentEncoderRoundTrip) {
    if (std::system("command -v uuenview >/dev/null 2>&1") != 0) GTEST_SKIP() << "uuenview not installed";
    std::string original;
    // About the same pattern as in the tests above, in a size the encoder writes as one posting
    // here, with all byte values present.
    for (int i = 0; i < 70000; ++i) original.push_back(static_cast<char>((i * 7919 + i / 251) & 0xFF));
    writeFile(scratch + "/orig.bin", original);
    const std::string cmd = "cd '" + scratch + "' && uuenview -y orig.bin > posting.txt 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // uuenview ends lines with LF alone; turn them into CR LF as a news posting has them.
    std::string text = readFile(scratch + "/posting.txt"), crlf;
    for (char c : text) {
        // An LF in the data itself is written as an escape pair in yEnc, so each LF met here ends
        // a line and can take a CR.
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    // orig.bin is still in the scratch folder, so decoding there would meet its own source file
    // and have to choose another name.
    fs::create_directories(scratch + "/out");
    writeFile(scratch + "/out/posting.txt", crlf);
    auto result = yenc::decodeFile(scratch + "/out/posting.txt", scratch + "/out", {});
    ASSERT_EQ(result.outcome, yenc::DecodeOutcome::Decoded);
    EXPECT_TRUE(result.trailerMet);
    EXPECT_EQ(readFile(scratch + "/out/" + result.outputName), original);
}

} // namespace
