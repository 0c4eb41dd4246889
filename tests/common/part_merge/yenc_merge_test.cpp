#include "common/part_merge/yenc_merge.h"

#include "common/yenc/file_decoder.h"
#include "tests/common/part_merge/merge_test_support.h"

namespace {

using merge_test::MergeTest;
using part_merge::Stop;

// yEnc lines of 128 characters, CR LF ended.
std::string encodedLines(const std::string& data) {
    std::string out;
    int column = 0;
    for (const unsigned char c : data) {
        auto e = static_cast<unsigned char>(c + 42);
        if (e == 0 || e == '\n' || e == '\r' || e == '=') {
            out += '=';
            e = static_cast<unsigned char>(e + 64);
            ++column;
        }
        out += char(e);
        if (++column >= 128) {
            out += "\r\n";
            column = 0;
        }
    }
    if (column) out += "\r\n";
    return out;
}

struct Part {
    std::string header; // mail headers through the "=ypart" line
    std::string data;   // the encoded lines
    std::string rest;   // "=yend" line and what follows
    std::string bytes() const { return header + data + rest; }
};

Part part(int number, int total, const std::string& source, std::size_t begin, std::size_t end) {
    Part p;
    p.header = "From: poster@example.org\r\nSubject: pic.bin (" + std::to_string(number) + "/" +
               std::to_string(total) + ")\r\n\r\n=ybegin part=" + std::to_string(number) +
               " total=" + std::to_string(total) + " line=128 size=" + std::to_string(source.size()) +
               " name=pic.bin\r\n" + "=ypart begin=" + std::to_string(begin + 1) +
               " end=" + std::to_string(end) + "\r\n";
    p.data = encodedLines(source.substr(begin, end - begin));
    p.rest = "=yend size=" + std::to_string(end - begin) + " part=" + std::to_string(number) + "\r\n";
    if (number == total) p.rest += "-- \r\nsignature line\r\n";
    return p;
}

std::string sourceBytes(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = char((i * 7919 + i / 253) & 0xff);
    return s;
}

class YencMerge : public MergeTest {
protected:
    part_merge::YencMergeResult merge(const std::vector<part_merge::ListedFile>& files) {
        return part_merge::mergeYencParts(files, at("merged.txt"), "merged.txt");
    }
};

TEST(PartNumbers, ComeFromFixedColumns) {
    const struct {
        const char* line;
        std::optional<std::string> text;
    } cases[] = {
        {"=ybegin part=1 line=128 size=500 name=a.bin", "1"},
        {"=ybegin part=12 total=20 line=128 size=5 name=x", "12"},
        {"=ybegin part=123456789012345678", "12345"},      // no blank: cut 13 before the end
        {"=ybegin abcd efg12 xxxxxxxxxxxxxxxxxxx", "12"},  // 13th a blank: from column 17 to a blank
        {"=ybegin abcd efg1l2 xxxxxxxxxxxxxxxxxxx", "1"},  // ... or to an "l"
        {"=ybegin total=3 part=2 line=128 name=x", "=3"},  // another keyword first: a wrong number
        {"=ybegin part=1 name=x", std::nullopt},           // too short: the collection stops
        {"=ybegin abcd efg12 xxxxxxxxxxxx", std::nullopt}, // under 32 with the blank
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(part_merge::partNumberText(c.line), c.text);
    }
}

TEST(PartNumbers, OrderDropsGapsRepeatsAndNumbersBeyondTheCount) {
    using V = std::vector<std::size_t>;
    EXPECT_EQ(part_merge::partOrder(3, {"3", "1", "2"}), (V{1, 2, 0}));
    EXPECT_EQ(part_merge::partOrder(2, {"1", "3"}), (V{0}));
    EXPECT_EQ(part_merge::partOrder(3, {"2", "1", "2"}), (V{1, 0}));
    EXPECT_EQ(part_merge::partOrder(2, {"x", "2"}), (V{1}));
}

TEST_F(YencMerge, ShuffledPartsBecomeOneBlockThatDecodes) {
    const std::string source = sourceBytes(3 * 1000);
    const Part p1 = part(1, 3, source, 0, 1000), p2 = part(2, 3, source, 1000, 2000),
               p3 = part(3, 3, source, 2000, 3000);
    const auto files =
        std::vector{listed("c.txt", p3.bytes()), listed("a.txt", p1.bytes()), listed("b.txt", p2.bytes())};
    const auto result = merge(files);
    ASSERT_TRUE(result.outcome.ok()) << result.outcome.name;
    const std::string merged = p1.header + p1.data + p2.data + p3.data + p3.rest;
    EXPECT_EQ(readFile(at("merged.txt")), merged);
    ASSERT_TRUE(result.lastProgress);
    EXPECT_EQ(part_merge::progressText(result.lastProgress->first, result.lastProgress->second),
              std::to_string(p3.bytes().size() - 1) + " of file #3 done.");

    // The small decoder's own yEnc decoding gives back the source.
    std::filesystem::create_directories(at("out"));
    const auto decoded = yenc::decodeFile(at("merged.txt"), at("out"), {});
    EXPECT_EQ(decoded.outcome, yenc::DecodeOutcome::Decoded);
    EXPECT_FALSE(decoded.damaged);
    EXPECT_TRUE(readFile(at("out/pic.bin")) == source);
}

TEST_F(YencMerge, GapsRepeatsAndSinglePartsFollowTheOrdering) {
    const std::string source = sourceBytes(300);
    const Part p1 = part(1, 3, source, 0, 100), p2 = part(2, 3, source, 100, 200),
               p3 = part(3, 3, source, 200, 300);
    // Parts 1 and 3: only part 1 is kept, copied up to its trailer.
    auto result = merge({listed("a", p1.bytes()), listed("c", p3.bytes())});
    ASSERT_TRUE(result.outcome.ok());
    EXPECT_EQ(readFile(at("merged.txt")), p1.header + p1.data);
    // Part 2 listed twice: the first listed file is used.
    Part other = p2;
    other.data = encodedLines(std::string(100, 'z'));
    result = merge({listed("b1", p2.bytes()), listed("a", p1.bytes()), listed("b2", other.bytes())});
    ASSERT_TRUE(result.outcome.ok());
    EXPECT_EQ(readFile(at("merged.txt")), p1.header + p1.data + p2.data + p2.rest);
    // Part 3 alone orders to nothing.
    EXPECT_EQ(merge({listed("c", p3.bytes())}).outcome.stop, Stop::NotEnoughFiles);
    EXPECT_EQ(merge({}).outcome.stop, Stop::NotEnoughFiles);
}

TEST_F(YencMerge, TrailersAreFoundAcrossReadBlocksAndALoneEqualsIsData) {
    // A middle part whose data runs over the 1 MB read block, with "=" escapes everywhere and
    // the trailer straddling the block's end.
    const std::string source = sourceBytes(3 << 20);
    Part p1 = part(1, 3, source, 0, 1000), p2 = part(2, 3, source, 1000, 900000),
         p3 = part(3, 3, source, 900000, 901000);
    const std::size_t block = std::size_t(1) << 20;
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
        filler += std::string(c.at - before - filler.size() - 2, 'k') + "\r\n";
        middle.data += filler + c.tail;
        const auto result =
            merge({listed("1", p1.bytes()), listed("2", middle.bytes()), listed("3", p3.bytes())});
        ASSERT_TRUE(result.outcome.ok());
        EXPECT_EQ(readFile(at("merged.txt")), p1.header + p1.data + middle.data + p3.data + p3.rest);
    }
}

TEST_F(YencMerge, NonYencAndUnreadableFilesStopTheMergeAndLeaveTheOldFile) {
    writeFile(at("merged.txt"), "earlier merge");
    const std::string source = sourceBytes(200);
    const Part p1 = part(1, 2, source, 0, 100);
    auto result = merge({listed("a", p1.bytes()), listed("notes.txt", "just text\r\n")});
    EXPECT_EQ(result.outcome.stop, Stop::NotMultipartYenc);
    EXPECT_EQ(result.outcome.name, "notes.txt");
    result = merge({listed("a", p1.bytes()), {"gone", at("gone")}});
    EXPECT_EQ(result.outcome.stop, Stop::CannotOpen);
    EXPECT_EQ(result.outcome.name, "gone");
    EXPECT_EQ(readFile(at("merged.txt")), "earlier merge");
}

} // namespace
