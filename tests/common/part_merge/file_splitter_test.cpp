/*
 * Checks that a file split into numbered pieces can be joined back byte for byte. The plain tests
 * cover the arithmetic and the text: piece names, headers, thresholds, cut positions and the
 * parsing of labels. The fixture tests run the whole path on disk: splitIntoPieces writes the
 * pieces, planJoin reads the order and the output name from them, and joinFiles writes the result.
 * The last tests cover outputs that must be refused and a write that fails midway.
 */
#include "common/part_merge/file_splitter.h"

#include "tests/common/part_merge/merge_test_support.h"
#include "tests/support/limited_child.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

using merge_test::MergeTest;
using part_merge::JoinMode;
using part_merge::Stop;

// Multiplying by 131, an odd number, runs through all 256 byte values in each 256 bytes, and i /
// 977 shifts the pattern as it goes on. A lost, doubled or swapped block therefore shows up in a
// comparison, which a constant fill would hide.
std::string sourceBytes(std::size_t size) {
    std::string s(size, '\0');
    for (std::size_t i = 0; i < size; ++i) s[i] = char((i * 131 + i / 977) & 0xff);
    return s;
}

class SplitPieces : public MergeTest {
protected:
    // The splitter asks the callback where each piece goes; here that is the scratch folder.
    part_merge::SplitResult split(const part_merge::ListedFile& source, std::int64_t size) {
        return part_merge::splitIntoPieces(source, size,
                                           [this](const std::string& name) { return at(name); });
    }
    std::vector<part_merge::ListedFile> pieces(const part_merge::SplitResult& result) {
        std::vector<part_merge::ListedFile> files;
        for (const std::string& name : result.pieceNames) files.push_back({name, at(name)});
        return files;
    }
    // Joins the files as the binary merge does; the output's name and bytes.
    std::pair<std::string, std::string> join(const std::vector<part_merge::ListedFile>& files) {
        // The plan comes first because it supplies the file order, the mode and the output name
        // that joinFiles needs. A failed plan returns an empty pair, which no caller's expected
        // value matches.
        const auto plan = part_merge::planJoin(files);
        EXPECT_TRUE(plan.outcome.ok()) << plan.outcome.name;
        if (!plan.outcome.ok()) return {};
        EXPECT_TRUE(part_merge::joinFiles(plan.files, plan.mode, at(plan.outputName), plan.outputName).ok());
        return {plan.outputName, readFile(at(plan.outputName))};
    }
};

TEST(PieceFormat, NamesHeadersAndThresholds) {
    EXPECT_EQ(part_merge::pieceName("movie.avi", 1), "movie.#01");
    EXPECT_EQ(part_merge::pieceName("movie.avi", 10), "movie.#10");
    // Without an extension to replace, the last three characters give way to the number: README
    // becomes REA#01 and movie becomes mo#01.
    EXPECT_EQ(part_merge::pieceName("README", 1), "REA#01");
    EXPECT_EQ(part_merge::pieceHeader("movie.avi", 2, 3),
              "<>This file was partitioned using KRVX Strov2 2006\r\n<>MOVIE.AVI<> Part 2 of 3\r\n");
    // The room for data is the size less 58 and the name's length: 1400000 - 58 - 5 = 1399937.
    EXPECT_EQ(part_merge::pieceThreshold(1400000, 5), 1399937);
    EXPECT_EQ(part_merge::pieceThreshold(63, 5), 0); // refused: not above 58 + the name's length
    // The count is rounded up: 3000000 / 1400000 is a little over 2 and gives 3, while an exact 2
    // stays 2.
    EXPECT_EQ(part_merge::announcedCount(3000000, 1400000), 3);
    EXPECT_EQ(part_merge::announcedCount(2800000, 1400000), 2);
}

TEST(PieceFormat, PiecesEndOnBlockStepsUntilTheSourceEnds) {
    using P = part_merge::PiecePlan;
    const auto plan = part_merge::planPieces(3000000, 1399937);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[0].begin, 0);
    // The threshold 1399937 is passed inside a block, and the piece runs on to that block's end at
    // 1400000. The second likewise passes 2799937 and ends at 2800000.
    EXPECT_EQ(plan[0].end, 1400000);
    EXPECT_EQ(plan[1].end, 2800000);
    EXPECT_EQ(plan[2].end, 3000000);
    // -1 means that no filler position is set.
    for (const P& p : plan) EXPECT_EQ(p.fillerAt, -1);
    // Near the end bytes are read one by one: a piece closes on the byte, and the filler
    // repeats the byte read last.
    const auto tail = part_merge::planPieces(1200, 1100);
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_EQ(tail[0].end, 1100);
    EXPECT_EQ(tail[1].begin, 1100);
    // The first piece took bytes 0 to 1099, so 1099 is the byte read last before the second piece
    // began.
    EXPECT_EQ(tail[1].fillerAt, 1099);
    // A source that ends exactly at a piece's close: the next piece holds the surplus byte alone.
    const auto exact = part_merge::planPieces(1000, 1000);
    ASSERT_EQ(exact.size(), 2u);
    EXPECT_EQ(exact[1].begin, exact[1].end);
}

TEST_F(SplitPieces, TheExampleSourceSplitsAndJoinsBackExactly) {
    const std::string source = sourceBytes(3000000);
    const auto result = split(listed("movie", source), 1400000);
    ASSERT_TRUE(result.outcome.ok());
    EXPECT_EQ(result.pieceNames, (std::vector<std::string>{"mo#01", "mo#02", "mo#03"}));
    const std::string header3 = part_merge::pieceHeader("movie", 3, 3);
    const std::string third = readFile(at("mo#03"));
    // A zero byte separates the header from the data. The last piece also repeats the source's
    // final byte, a surplus that the join has to drop again.
    EXPECT_EQ(third, header3 + '\0' + source.substr(2800000) + source.back());
    EXPECT_EQ(readFile(at("mo#01")).size(), part_merge::pieceHeader("movie", 1, 3).size() + 1 + 1400000);
    std::filesystem::rename(at("movie"), at("movie.orig"));
    // The output is MOVIE because the name is taken from the header, which holds it in capitals.
    EXPECT_EQ(join(pieces(result)), std::make_pair(std::string("MOVIE"), source));
}

TEST_F(SplitPieces, TwelvePiecesAndShortSourcesJoinBackExactly) {
    const struct {
        std::size_t length;
        std::int64_t size;
        // For data.bin the header allowance is 58 + 8 = 66. Size 1066 leaves 1000, so 11900 bytes
        // make eleven full pieces and one of 900. Size 75 leaves 9, so 100 bytes make eleven
        // pieces of 9 and a twelfth for the last byte.
        std::size_t pieces;
    } cases[] = {{11900, 1000 + 58 + 8, 12}, {1001, 1000, 2}, {1700, 1000, 2}, {100, 75, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string source = sourceBytes(c.length);
        const auto result = split(listed("data.bin", source), c.size);
        ASSERT_TRUE(result.outcome.ok());
        EXPECT_EQ(result.pieceNames.size(), c.pieces);
        const auto files = pieces(result);
        EXPECT_EQ(join(files), std::make_pair(std::string("DATA.BIN"), source));
        // The next case uses the same names, and a case with fewer pieces would otherwise leave
        // old ones lying in the folder.
        for (const auto& f : files) std::filesystem::remove(f.hostPath);
        std::filesystem::remove(at("DATA.BIN"));
    }
}

// The name ends at the last "<>", so it may contain that mark itself, as in A<>B.TXT. Part numbers
// start at 1, and a label lacking its opening mark or either number is no label.
TEST(PieceFormat, PieceLabelsKnownAnswers) {
    struct Case {
        const char* line;
        std::optional<part_merge::PieceLabel> label;
    };
    const Case cases[] = {
        {"<>MOVIE.AVI<> Part 2 of 3", part_merge::PieceLabel{"MOVIE.AVI", 2, 3}},
        {"<>A<>B.TXT<> Part 121 of 121", part_merge::PieceLabel{"A<>B.TXT", 121, 121}},
        {"<>MOVIE.AVI<> Part 0 of 3", std::nullopt},
        {"<>MOVIE.AVI<> Part 2 of", std::nullopt},
        {"<>MOVIE.AVI<> Part x of 3", std::nullopt},
        {"MOVIE.AVI<> Part 2 of 3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const auto label = part_merge::parsePieceLabel(c.line);
        ASSERT_EQ(label.has_value(), c.label.has_value());
        if (!label) continue;
        EXPECT_EQ(label->sourceName, c.label->sourceName);
        EXPECT_EQ(label->part, c.label->part);
        EXPECT_EQ(label->count, c.label->count);
    }
}

TEST_F(SplitPieces, PiecesJoinInTheirPartOrderAndAnnounceTheirCount) {
    const std::string source = sourceBytes(1200000);
    listed("big.bin", source);
    const auto result = split({"big.bin", at("big.bin")}, 10000);
    // 1200000 / 10000 is 120, yet 121 pieces are written; the headers must announce the number
    // really written.
    ASSERT_EQ(result.pieceNames.size(), 121u);
    auto files = pieces(result);
    for (const auto& f : files)
        EXPECT_NE(readFile(f.hostPath).find(" of 121\r\n"), std::string::npos) << f.name;
    // Listed backwards, the pieces still have to join correctly, so the order must come from the
    // part numbers in their headers.
    std::reverse(files.begin(), files.end());
    std::filesystem::remove(at("big.bin"));
    EXPECT_EQ(join(files), std::make_pair(std::string("BIG.BIN"), source));
}

TEST_F(SplitPieces, PlainFilesJoinWithEveryByte) {
    const auto files =
        std::vector{listed("data.zip.001", "PK\x03\x04 first"), listed("data.zip.002", " second!")};
    // Files without a piece header lose nothing at their ends, and the output name is the first
    // file's name without .001.
    EXPECT_EQ(join(files), std::make_pair(std::string("data.zip"), std::string("PK\x03\x04 first second!")));
}

TEST_F(SplitPieces, HostileOrSelfNamingOutputsAreRefused) {
    const std::string line1 = "<>This file was partitioned using KRVX Strov2 2006\r\n";
    for (const char* line2 : {"<>..\\..\\X<> Part 1 of 2", "<>C:\\X<> Part 1 of 2", "<>a/b<> Part 1 of 2",
                              "<>..<> Part 1 of 2", "<>X\x01<> Part 1 of 2", "<>no close"}) {
        SCOPED_TRACE(line2);
        const auto files =
            std::vector{listed("p.#01", line1 + line2 + "\r\n" + '\0' + "abc"), listed("p.#02", "x")};
        // The name in the header would become a path, so folders, drives, "..", control characters
        // and an unclosed name are refused at planning, before any output is opened.
        EXPECT_EQ(part_merge::planJoin(files).outcome.stop, Stop::UnsafeName);
    }
    // The output may not be one of the listed files.
    const auto files = std::vector{listed("a.b.001", "one"), listed("a.b", "two")};
    // a.b.001 yields the output name a.b, which is also the second input. Planning accepts this;
    // joinFiles has to refuse it before it overwrites that input.
    const auto plan = part_merge::planJoin(files);
    ASSERT_TRUE(plan.outcome.ok());
    EXPECT_EQ(part_merge::joinFiles(files, plan.mode, at(plan.outputName), plan.outputName).stop,
              Stop::UnsafeName);
    EXPECT_EQ(readFile(at("a.b")), "two");
    EXPECT_EQ(part_merge::planJoin({listed("only", "x")}).outcome.stop, Stop::NotEnoughFiles);
}

TEST_F(SplitPieces, AFullDiskLeavesNoPiecesAndTheOldOnes) {
    const std::string source = sourceBytes(300000);
    listed("big.bin", source);
    writeFile(at("big.#01"), "old piece");
    // Pieces of about 60000 bytes cannot fit under a limit of 50000, so writing already fails at
    // the first one.
    const int code = withFileSizeLimit(50000, [&] {
        const auto result = split({"big.bin", at("big.bin")}, 60000);
        return result.outcome.stop == Stop::WriteFailed ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    // The listing includes hidden files, so a half-written piece left behind would fail here too.
    EXPECT_EQ(namesHere(), (std::vector<std::string>{"big.#01", "big.bin"}));
    EXPECT_EQ(readFile(at("big.#01")), "old piece");
}

} // namespace
