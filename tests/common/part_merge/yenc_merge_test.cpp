/*
 * Builds multipart yEnc postings in memory, writes each part as a listed file and merges them into
 * "merged.txt". The helpers encode and checksum independently of the merge, so the expected output
 * can be put together from the same pieces: one header, the data of the parts in order, one
 * trailer. Tests vary the list order, gaps, duplicates, damage and line ends, then compare the
 * merged bytes, the question passed to the gap hook and the damage verdicts. Others decode the
 * merged file back to its source, or check that a refused or failed merge leaves the earlier file
 * as it was.
 */
#include "common/part_merge/yenc_merge.h"

#include "common/yenc/file_decoder.h"
#include "tests/common/part_merge/merge_test_support.h"
#include "tests/support/limited_child.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <zlib.h>

namespace {

using merge_test::MergeTest;
using part_merge::Stop;
using part_merge::WholeCheck;

// The result has exactly eight digits, padded with zeros, and the ninth place in the buffer is for
// the terminator. Tests that overwrite or erase a checksum in a trailer count on this fixed width.
std::string hex(std::uint32_t crc) {
    char text[9];
    std::snprintf(text, sizeof text, "%08x", crc);
    return text;
}

std::uint32_t crcOf(const std::string& bytes) {
    return std::uint32_t(::crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())));
}

// yEnc lines of 128 characters, CR LF ended.
std::string encodedLines(const std::string& data) {
    std::string out;
    int column = 0;
    for (const unsigned char c : data) {
        // The sum wraps at 256, so byte 214 becomes 0. That is one of the four values that may not
        // stand bare in a line, so it is written as "=" followed by 0 + 64, which is "=@".
        auto e = static_cast<unsigned char>(c + 42);
        if (e == 0 || e == '\n' || e == '\r' || e == '=') {
            out += '=';
            e = static_cast<unsigned char>(e + 64);
            // The escape sign counts towards the line length, but the line is ended only after the
            // escaped character. A pair is therefore never split, and a line whose pair starts at
            // column 127 comes out 129 characters long.
            ++column;
        }
        out += char(e);
        if (++column >= 128) {
            out += "\r\n";
            column = 0;
        }
    }
    // Ends a last line that is not full. When the data filled its last line exactly, column is 0
    // and no empty line is added.
    if (column) out += "\r\n";
    return out;
}

// Kept in three pieces because a merge treats them differently: the first part gives its header,
// each merged part its data, and the last of several its trailer. Tests change one piece and leave
// the others consistent with the undamaged part.
struct Part {
    std::string header; // mail headers through the "=ypart" line
    std::string data;   // the encoded lines
    std::string rest;   // "=yend" line and what follows
    std::string bytes() const { return header + data + rest; }
};

// Part `number` of a posting of `total` parts cut from `source`; the last trailer carries the
// whole file's CRC-32 and a signature follows it.
Part part(int number, int total, const std::string& source, std::size_t begin, std::size_t end) {
    const std::string slice = source.substr(begin, end - begin);
    Part p;
    // The range passed in counts from 0 and excludes its end, while "=ypart" counts from 1 and
    // includes it. Bytes 100 to 200 are thus announced as begin=101 end=200, and the size in the
    // trailer is 100.
    p.header = "From: poster@example.org\r\nSubject: pic.bin (" + std::to_string(number) + "/" +
               std::to_string(total) + ")\r\n\r\n=ybegin part=" + std::to_string(number) +
               " total=" + std::to_string(total) + " line=128 size=" + std::to_string(source.size()) +
               " name=pic.bin\r\n" + "=ypart begin=" + std::to_string(begin + 1) +
               " end=" + std::to_string(end) + "\r\n";
    p.data = encodedLines(slice);
    p.rest = "=yend size=" + std::to_string(end - begin) + " part=" + std::to_string(number) +
             " pcrc32=" + hex(crcOf(slice));
    // The signature follows the trailer to show that text after "=yend" belongs to the rest of the
    // part and is copied with it. The line below ends whichever line is last, trailer or
    // signature.
    if (number == total) p.rest += " crc32=" + hex(crcOf(source)) + "\r\n-- \r\nsignature line";
    p.rest += "\r\n";
    return p;
}

// Repeatable bytes that depend only on their index. The i / 253 term shifts the pattern as it
// goes, so it does not simply repeat after 256 bytes and a misplaced slice shows up in the
// comparison.
std::string sourceBytes(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = char((i * 7919 + i / 253) & 0xff);
    return s;
}

class YencMerge : public MergeTest {
protected:
    // The second "merged.txt" is the name used in reports, which comes back as the outcome's name
    // when there is nothing to copy. With the default hooks no question is asked and gaps are
    // accepted.
    part_merge::YencMergeResult merge(const std::vector<part_merge::ListedFile>& files,
                                      const part_merge::YencMergeHooks& hooks = {}) {
        return part_merge::mergeYencParts(files, at("merged.txt"), "merged.txt", hooks);
    }
    // The four parts of a 400-byte posting.
    const std::string source = sourceBytes(400);
    // Must stay below source: members are initialised in the order of declaration, and each part
    // is cut from source here.
    const std::vector<Part> parts = {part(1, 4, source, 0, 100), part(2, 4, source, 100, 200),
                                     part(3, 4, source, 200, 300), part(4, 4, source, 300, 400)};
};

TEST(PartNumbers, ComeFromThePartKeywordWhereverItStands) {
    // The number counts only as a keyword of its own. Inside the file name, as in
    // "name=part=3.bin", it is ignored, and a value that does not start with a digit gives no
    // number.
    const struct {
        const char* line;
        std::optional<std::uint64_t> number;
    } cases[] = {
        {"=ybegin part=1 line=128 size=500 name=a.bin", 1},
        {"=ybegin part=12 total=20 line=128 size=5 name=x", 12},
        {"=ybegin line=128 total=3 part=2 size=9 name=x", 2}, // another order: still part 2
        {"=ybegin part=1 name=x", 1},                         // short lines are fine
        {"=ybegin line=128 size=5 name=part=3.bin", std::nullopt},
        {"=ybegin part=x1 line=128", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(part_merge::partNumberOf(c.line), c.number);
    }
    using V = std::vector<std::size_t>;
    // The results are positions in the list, counted from 0 and sorted by part number: in {3, 1,
    // 2} part 1 stands at position 1, part 2 at 2 and part 3 at 0. A number above the count given
    // first is dropped, and of {2, 1, 2} only the first copy of part 2 is kept.
    EXPECT_EQ(part_merge::partOrder(3, {3, 1, 2}), (V{1, 2, 0}));
    EXPECT_EQ(part_merge::partOrder(2, {1, 3}), (V{0}));
    EXPECT_EQ(part_merge::partOrder(3, {2, 1, 2}), (V{1, 0}));
}

// Each listed order: what is merged, and what the question about gaps names.
TEST_F(YencMerge, PartsAreMergedInPartOrderAndGapsAreAskedAbout) {
    // The expected output is joined from these pieces. When only one part is merged, as for {1,
    // 3}, the expectation is its header and data without its trailer.
    const auto first = [&](int n) { return parts[n - 1].header + parts[n - 1].data; };
    const auto middle = [&](int n) { return parts[n - 1].data; };
    const auto last = [&](int n) { return parts[n - 1].data + parts[n - 1].rest; };
    // Files are named by position, so "p2 (part 4)" is the third file listed. A part is left out
    // when its number is above the count of files: {2, 3} lists two files, so part 2 is merged
    // though part 1 is missing, and part 3 is not.
    const struct {
        std::vector<int> listed;
        std::string merged;
        std::string question; // "" when nothing is left out
    } cases[] = {
        {{4, 1, 3, 2}, first(1) + middle(2) + middle(3) + last(4), ""},
        {{1, 2, 4}, first(1) + last(2), "Missing: part 3\nLeft out: p2 (part 4)"},
        {{1, 1, 2}, first(1) + last(2), "Missing: part 3-4\nSkipped as a duplicate: p1 (part 1)"},
        {{1, 3}, first(1), "Missing: part 2, 4\nLeft out: p1 (part 3)"},
        {{2, 3}, first(2), "Missing: part 1, 4\nLeft out: p1 (part 3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.listed));
        std::vector<part_merge::ListedFile> files;
        for (std::size_t i = 0; i < c.listed.size(); ++i)
            files.push_back(listed("p" + std::to_string(i), parts[std::size_t(c.listed[i] - 1)].bytes()));
        std::string asked;
        part_merge::YencMergeHooks hooks;
        hooks.acceptGaps = [&](const part_merge::PartGaps& gaps) {
            asked = part_merge::gapsQuestion(gaps);
            return false;
        };
        // Renewed in each round, so that a declined merge can be told from one that wrote
        // something.
        writeFile(at("merged.txt"), "older");
        auto result = merge(files, hooks);
        if (c.question.empty()) {
            ASSERT_TRUE(result.outcome.ok());
            EXPECT_EQ(asked, "");
        } else {
            // No: nothing is written. Without a question (or with Yes) the parts there are merged.
            EXPECT_EQ(result.outcome.stop, Stop::Declined);
            EXPECT_NE(asked.find(c.question), std::string::npos) << asked;
            EXPECT_EQ(readFile(at("merged.txt")), "older");
            result = merge(files);
            ASSERT_TRUE(result.outcome.ok());
            EXPECT_EQ(result.whole, WholeCheck::NotChecked); // parts 1 to 4 are not all there
        }
        EXPECT_EQ(readFile(at("merged.txt")), c.merged);
        // A gap is not damage: the whole goes unchecked, but the parts that were merged passed
        // their own checks.
        EXPECT_FALSE(result.damaged());
    }
}

// Five files hold all four parts. The hook is still called, because a file is skipped, but the
// question must not speak of parts left out or of a result that is not whole.
TEST_F(YencMerge, APartListedTwiceIsSkippedAndTheFileIsWhole) {
    std::string asked;
    part_merge::YencMergeHooks hooks;
    hooks.acceptGaps = [&](const part_merge::PartGaps& gaps) {
        asked = part_merge::gapsQuestion(gaps);
        return true;
    };
    const auto result =
        merge({listed("a", parts[0].bytes()), listed("b", parts[1].bytes()), listed("b2", parts[1].bytes()),
               listed("c", parts[2].bytes()), listed("d", parts[3].bytes())},
              hooks);
    ASSERT_TRUE(result.outcome.ok());
    EXPECT_NE(asked.find("Skipped as a duplicate: b2 (part 2)"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("Left out"), std::string::npos) << asked;
    EXPECT_EQ(asked.find("not be whole"), std::string::npos) << asked;
    EXPECT_EQ(result.whole, WholeCheck::Good);
}

// A part 2 with other bytes listed before the good one: the good one is merged, the other named
// as a damaged duplicate.
TEST_F(YencMerge, OfTwoCopiesOfAPartTheGoodOneIsMerged) {
    std::string asked;
    part_merge::YencMergeHooks hooks;
    hooks.acceptGaps = [&](const part_merge::PartGaps& gaps) {
        asked = part_merge::gapsQuestion(gaps);
        return true;
    };
    Part other = parts[1];
    // The extra line is put in front of the data while header and trailer stay as they were, so
    // the copy no longer agrees with its own size and checksum.
    other.data = "garbage line\r\n" + other.data;
    const auto result =
        merge({listed("a", parts[0].bytes()), listed("bad", other.bytes()), listed("good", parts[1].bytes()),
               listed("c", parts[2].bytes()), listed("d", parts[3].bytes())},
              hooks);
    ASSERT_TRUE(result.outcome.ok());
    EXPECT_NE(asked.find("Skipped as a duplicate: bad (part 2, damaged)"), std::string::npos) << asked;
    // Only parts that went into the merge are listed as damaged, so the skipped bad copy does not
    // appear here.
    EXPECT_TRUE(result.damagedParts.empty());
    EXPECT_EQ(result.whole, WholeCheck::Good);
}

// Two copies of part 2 that each pass their own checks, the damaged one (its part checksum made
// over its damaged bytes) listed first: the copy with which the posting's CRC-32 passes is merged,
// and the other told as damaged.
TEST_F(YencMerge, OfTwoCopiesThatPassTheirOwnChecksTheOneThatFitsTheWholeIsMerged) {
    // Byte 150 lies in part 2, which holds bytes 100 to 199. Building the part from the changed
    // source gives it a matching pcrc32, and as it is not the last part it carries no CRC-32 of
    // the whole. Only the value in part 4 can tell the two copies apart.
    std::string damagedSource = source;
    damagedSource[150] = char(damagedSource[150] ^ 0x20);
    const Part bad = part(2, 4, damagedSource, 100, 200);
    // Both orders are tried, so the choice cannot come from the position in the list. The question
    // must name the bad copy in the same words each time.
    for (const bool goodFirst : {false, true}) {
        SCOPED_TRACE(goodFirst ? "good copy first" : "damaged copy first");
        std::string asked;
        part_merge::YencMergeHooks hooks;
        hooks.acceptGaps = [&](const part_merge::PartGaps& gaps) {
            asked = part_merge::gapsQuestion(gaps);
            return true;
        };
        std::vector<part_merge::ListedFile> files = {listed("a", parts[0].bytes())};
        files.push_back(goodFirst ? listed("good", parts[1].bytes()) : listed("bad", bad.bytes()));
        files.push_back(goodFirst ? listed("bad", bad.bytes()) : listed("good", parts[1].bytes()));
        files.push_back(listed("c", parts[2].bytes()));
        files.push_back(listed("d", parts[3].bytes()));
        const auto result = merge(files, hooks);
        ASSERT_TRUE(result.outcome.ok());
        EXPECT_NE(
            asked.find("Skipped as a duplicate: bad (part 2, damaged: its checks pass, but the posting's "
                       "CRC-32 passes only with the other copy)"),
            std::string::npos)
            << asked;
        EXPECT_TRUE(result.damagedParts.empty());
        EXPECT_EQ(result.whole, WholeCheck::Good);
        // Emptied in each round, so the pic.bin compared below can only come from this round's
        // decoding.
        std::filesystem::remove_all(at("out"));
        std::filesystem::create_directories(at("out"));
        const auto decoded = yenc::decodeFile(at("merged.txt"), at("out"), {});
        EXPECT_FALSE(decoded.damaged);
        // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
        EXPECT_TRUE(readFile(at("out/pic.bin")) == source);
    }
}

TEST_F(YencMerge, HeadersAreMeasuredInRealBytes) {
    // A lone CR ends a header line; a header in capitals is no "=ypart" line, so the data starts
    // after "=ybegin" and that line is copied as data.
    Part loneCr = parts[1];
    // Each of the three header lines ends in one byte instead of two. Counting two for each would
    // place the start of the data three bytes too far and lose the beginning of the first encoded
    // line.
    loneCr.header =
        "Subject: two\r=ybegin part=2 total=4 line=128 size=400 name=pic.bin\r=ypart begin=101 end=200\r";
    Part capitals = parts[2];
    capitals.header = "=ybegin part=3 total=4 line=128 size=400 name=pic.bin\r\n=YPART BEGIN=201 END=300\r\n";
    const auto result = merge({listed("a", parts[0].bytes()), listed("b", loneCr.bytes()),
                               listed("c", capitals.bytes()), listed("d", parts[3].bytes())});
    ASSERT_TRUE(result.outcome.ok());
    EXPECT_EQ(readFile(at("merged.txt")), parts[0].header + parts[0].data + loneCr.data +
                                              "=YPART BEGIN=201 END=300\r\n" + capitals.data + parts[3].data +
                                              parts[3].rest);
    // The stray line decodes as data: part 3 is damaged, and so is the whole.
    EXPECT_EQ(result.damagedParts, std::vector<std::string>{"c"});
    EXPECT_EQ(result.whole, WholeCheck::Damaged);
}

TEST_F(YencMerge, TrailersAreFoundAcrossReadBlocksAndALoneEqualsIsData) {
    // A middle part whose data runs over the 1 MB read block, with "=" escapes everywhere and
    // the trailer straddling the block's end.
    const std::string big = sourceBytes(901000);
    const Part p1 = part(1, 3, big, 0, 1000), p2 = part(2, 3, big, 1000, 900000),
               p3 = part(3, 3, big, 900000, 901000);
    const std::size_t block = std::size_t(1) << 20;
    // Positions count from the start of the middle file. At block - 1 the "=" of the trailer is
    // the last byte of the first block and "yend" opens the next; at block - 4 the cut falls
    // between "=yen" and "d". The last two cases put "=A" and "=y" across the same edge, where
    // they start a line but no trailer and must be kept as data.
    const struct {
        std::size_t at;   // where the padding ends
        std::string tail; // data after it, before the trailer
    } cases[] = {
        {block - 2, ""}, {block - 1, ""}, {block - 4, ""}, {block - 1, "=A\r\n"}, {block - 1, "=y\r\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at - block);
        Part middle = p2;
        const std::size_t before = middle.header.size() + middle.data.size();
        std::string filler;
        while (before + filler.size() + 260 < c.at) filler += std::string(128, '=') + "\r\n";
        // Each filler line above takes 130 bytes and the loop stops with 131 to 260 bytes to go.
        // This last line therefore gets 129 to 258 letters, and its CR LF ends exactly at c.at, so
        // what follows starts a line.
        filler += std::string(c.at - before - filler.size() - 2, 'k') + "\r\n";
        middle.data += filler + c.tail;
        const auto result =
            merge({listed("1", p1.bytes()), listed("2", middle.bytes()), listed("3", p3.bytes())});
        ASSERT_TRUE(result.outcome.ok());
        EXPECT_EQ(readFile(at("merged.txt")), p1.header + p1.data + middle.data + p3.data + p3.rest);
        EXPECT_EQ(result.damagedParts, std::vector<std::string>{"2"}); // the filler is more data
    }
}

TEST_F(YencMerge, ChecksumsNameDamagedPartsAndCheckTheWhole) {
    Part flipped = parts[1];
    // Changes one encoded character and leaves header and checksums alone. Source byte 110 is 178
    // and is written as 220; the flip makes it 221, which decodes to 179.
    flipped.data[10] = char(flipped.data[10] ^ 1);
    Part wrongWhole = parts[3];
    // The leading space keeps the search from stopping at "pcrc32=", which comes earlier in the
    // line. The key with its space is 7 characters long and the value 8, which also gives the 15
    // erased below.
    wrongWhole.rest.replace(wrongWhole.rest.find(" crc32=") + 7, 8, "00000000");
    Part noWhole = parts[3];
    noWhole.rest.erase(noWhole.rest.find(" crc32="), 15);
    Part shortPart = parts[2];
    // The header now announces 99 bytes where 100 follow. The text keeps its length and the data
    // stays intact.
    shortPart.header.replace(shortPart.header.find("end=300"), 7, "end=299");
    // The verdicts on the parts and on the whole are independent. A wrong crc32= damages the whole
    // without naming a part, while a wrong end= names part 3 although the joined data still
    // matches the CRC-32, since that header is not copied.
    const struct {
        const char* what;
        std::vector<Part> posting;
        std::vector<std::string> damaged;
        WholeCheck whole;
    } cases[] = {
        {"all good", parts, {}, WholeCheck::Good},
        {"a flipped byte in part 2", {parts[0], flipped, parts[2], parts[3]}, {"2"}, WholeCheck::Damaged},
        {"a wrong crc32=", {parts[0], parts[1], parts[2], wrongWhole}, {}, WholeCheck::Damaged},
        {"no crc32=", {parts[0], parts[1], parts[2], noWhole}, {}, WholeCheck::NotChecked},
        {"a wrong end=", {parts[0], parts[1], shortPart, parts[3]}, {"3"}, WholeCheck::Good},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<part_merge::ListedFile> files;
        for (std::size_t i = 0; i < c.posting.size(); ++i)
            files.push_back(listed(std::to_string(i + 1), c.posting[i].bytes()));
        const auto result = merge(files);
        ASSERT_TRUE(result.outcome.ok());
        EXPECT_EQ(result.damagedParts, c.damaged);
        EXPECT_EQ(result.whole, c.whole);
        const std::string told = part_merge::damageText(result, "merged.txt");
        EXPECT_EQ(told.empty(), !result.damaged()) << told;
        // The line break before the name and the colon after it make sure the part has a line of
        // its own in the text, as a bare "2" could match anywhere.
        for (const std::string& name : c.damaged) EXPECT_NE(told.find("\n" + name + ": "), std::string::npos);
        EXPECT_EQ(readFile(at("merged.txt")).size(), result.bytesWritten); // handed over all the same
    }
}

TEST_F(YencMerge, AShuffledPostingFromAnotherEncoderDecodesToItsSource) {
    // Parts as another program writes them (LF ends, no "total="), saved with CR LF as a
    // newsreader saves them.
    const std::string original = sourceBytes(60000);
    writeFile(at("gen/pic.bin"), original);
    // Run from inside the folder so that the numbered output files land beside the source. At 200
    // lines for each file, the 60,000 bytes, about 469 lines of 128, make three parts. A failing
    // command skips the test.
    const std::string command = "cd '" + at("gen") + "' && uuenview -y -200 -o pic.bin >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) GTEST_SKIP() << "uuenview is not installed";
    std::vector<part_merge::ListedFile> files;
    for (const char* name : {"pic.003", "pic.001", "pic.002"}) {
        std::string text;
        // yEnc escapes a line feed in the data, so each one found here is a line end. Without the
        // added CR the merge would refuse the files, as the LF-only case in the next test shows.
        for (const char c : readFile(at("gen/") + name))
            text += c == '\n' ? std::string("\r\n") : std::string(1, c);
        files.push_back(listed(name, text));
    }
    const auto result = merge(files);
    ASSERT_TRUE(result.outcome.ok()) << result.outcome.name;
    EXPECT_FALSE(result.damaged()) << part_merge::damageText(result, "merged.txt");
    EXPECT_EQ(result.whole, WholeCheck::Good);
    std::filesystem::create_directories(at("out"));
    const auto decoded = yenc::decodeFile(at("merged.txt"), at("out"), {});
    EXPECT_EQ(decoded.outcome, yenc::DecodeOutcome::Decoded);
    EXPECT_TRUE(readFile(at("out/pic.bin")) == original);
    EXPECT_FALSE(decoded.partsIncomplete()) << "the merged block is the whole posting";
    EXPECT_FALSE(decoded.damaged);
}

TEST_F(YencMerge, RefusalsLeaveTheOldFile) {
    writeFile(at("merged.txt"), "earlier merge");
    std::string lfOnly = parts[1].bytes();
    // Removes the CR of each CR LF pair. After the erase the position is that of the LF, from
    // where the search goes on. The loop variable hides the fixture's at() inside this loop.
    for (std::size_t at = 0; (at = lfOnly.find("\r\n", at)) != std::string::npos;) lfOnly.erase(at, 1);
    // The "=ypart" range alone is not enough: without part= in the "=ybegin" line the file is
    // refused.
    Part unnumbered = parts[1];
    unnumbered.header = "=ybegin line=128 size=400 name=pic.bin\r\n=ypart begin=101 end=200\r\n";
    // The name reported is that of the file at fault, the output's when nothing could be copied,
    // and empty when the list as a whole is to blame. "gone" is built by hand because listed()
    // would create the file. Parts 3 and 4 alone are too few files, since both numbers are above
    // the count of two.
    const struct {
        const char* what;
        std::vector<part_merge::ListedFile> files;
        Stop stop;
        std::string name;
    } cases[] = {
        {"plain text",
         {listed("a", parts[0].bytes()), listed("notes.txt", "just text\r\n")},
         Stop::NotMultipartYenc,
         "notes.txt"},
        {"LF-only lines",
         {listed("a", parts[0].bytes()), listed("lf", lfOnly)},
         Stop::NotMultipartYenc,
         "lf"},
        {"no part=",
         {listed("a", parts[0].bytes()), listed("u", unnumbered.bytes())},
         Stop::NotMultipartYenc,
         "u"},
        {"gone", {listed("a", parts[0].bytes()), {"gone", at("gone")}}, Stop::CannotOpen, "gone"},
        {"numbers beyond the list",
         {listed("c", parts[2].bytes()), listed("d", parts[3].bytes())},
         Stop::NotEnoughFiles,
         ""},
        {"nothing to copy",
         {listed("e", "=yend\r\n=ybegin part=1\r\n=ypart begin=1\r\n"),
          listed("f", "=ybegin part=2\r\n=ypart begin=2\r\n")},
         Stop::Empty,
         "merged.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = merge(c.files);
        EXPECT_EQ(result.outcome.stop, c.stop);
        EXPECT_EQ(result.outcome.name, c.name);
        EXPECT_EQ(readFile(at("merged.txt")), "earlier merge");
    }
    // A name that starts with a dot would be a temporary file left behind by one of the refused
    // merges.
    for (const std::string& name : namesHere()) EXPECT_NE(name[0], '.') << "half-written: " << name;
}

TEST_F(YencMerge, AFullDiskLeavesTheOldMergeAndNothingElse) {
    writeFile(at("merged.txt"), "old merge");
    const std::string big = sourceBytes(200000);
    // Both inputs are written before the limit applies. Each is larger than 64 KB, so the merged
    // output must run into the limit.
    const auto files = std::vector{listed("1", part(1, 2, big, 0, 100000).bytes()),
                                   listed("2", part(2, 2, big, 100000, 200000).bytes())};
    // The outcome is folded into 0 or 1, because a number is all that comes back from the limited
    // run. The result must also give a reason for the failure.
    const int code = withFileSizeLimit(64 * 1024, [&] {
        const auto result = merge(files);
        return result.outcome.stop == Stop::WriteFailed && !result.outcome.reason.empty() ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(readFile(at("merged.txt")), "old merge");
    EXPECT_EQ(namesHere(), (std::vector<std::string>{"1", "2", "merged.txt"}));
}

} // namespace

namespace {

// Part 2 listed twice, the damaged copy first, damaged at a random place by a random kind: the
// copy whose checks pass is merged and the whole posting comes out good. DECODE_TABLE_SEED=<n>
// repeats a draw.
TEST_F(YencMerge, TheCopyWhoseChecksPassIsMergedWhateverTheOtherLacks) {
    const char* fixed = std::getenv("DECODE_TABLE_SEED");
    // The seed starts the whole sequence of rounds, so repeating it runs through the same draws up
    // to the one that failed.
    const std::uint64_t seed = fixed ? std::strtoull(fixed, nullptr, 10) : std::random_device()();
    std::mt19937_64 random(seed);
    const auto below = [&](std::size_t n) { return std::size_t(random() % n); };
    const char* const kinds[] = {"character changed", "character deleted", "character inserted",
                                 "line left out", "trailer cut away"};
    for (int round = 0; round < 40; ++round) {
        Part bad = parts[1];
        const std::size_t kind = below(std::size(kinds));
        // The last two characters are left out of the range, so the closing CR LF of the data is
        // not hit.
        const std::size_t at = below(bad.data.size() - 2);
        switch (kind) {
        case 0:
            // The continue belongs to the for loop: an unsuitable draw skips the round, so fewer
            // than 40 merges may run. A character that is already "x" becomes "y", so that the
            // data really changes.
            if (bad.data[at] == '\r' || bad.data[at] == '\n' || bad.data[at] == '=') continue;
            bad.data[at] = char(bad.data[at] == 'x' ? 'y' : 'x');
            break;
        case 1:
            if (bad.data[at] == '\r' || bad.data[at] == '\n') continue;
            bad.data.erase(at, 1);
            break;
        case 2: bad.data.insert(at, 1, 'q'); break;
        // Part 2 has 100 bytes and fits on a single line, so this leaves the part without data.
        case 3: bad.data = bad.data.substr(bad.data.find("\r\n") + 2); break;
        // The data stays intact here, but with no trailer there is nothing to check it against,
        // and the copy must lose to the one that can be checked.
        default: bad.rest.clear(); break;
        }
        SCOPED_TRACE(std::string(kinds[kind]) + " at " + std::to_string(at) +
                     "; DECODE_TABLE_SEED=" + std::to_string(seed) + " repeats it");
        std::string asked;
        part_merge::YencMergeHooks hooks;
        hooks.acceptGaps = [&](const part_merge::PartGaps& gaps) {
            asked = part_merge::gapsQuestion(gaps);
            return true;
        };
        const auto result = merge({listed("a", parts[0].bytes()), listed("bad", bad.bytes()),
                                   listed("good", parts[1].bytes()), listed("c", parts[2].bytes()),
                                   listed("d", parts[3].bytes())},
                                  hooks);
        ASSERT_TRUE(result.outcome.ok());
        EXPECT_NE(asked.find("Skipped as a duplicate: bad (part 2, damaged)"), std::string::npos) << asked;
        EXPECT_TRUE(result.damagedParts.empty());
        EXPECT_EQ(result.whole, WholeCheck::Good);
    }
}

} // namespace
