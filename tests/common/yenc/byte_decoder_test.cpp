/*
 * Checks that the yEnc byte decoder gives the same bytes however its input is cut up. A table of
 * small inputs with known results goes through decodeInChunks, which calls one decoder repeatedly
 * and carries unread bytes from one call to the next. Random texts take the same path and are
 * compared with a plain reading of the same rules, while kept fuzz inputs go to a ready-made
 * comparison. Two tests call the decoder directly, for its count of blank pairs and for the byte
 * it looks back at.
 */
#include "common/yenc/byte_decoder.h"
#include "common/yenc/fuzz/byte_rules_fuzz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

// Cuts must ascend and stay within the data: a cut past the end makes substr throw, and one that
// goes back wraps the length and takes all the rest. The list is taken by value because the end of
// the data is added as the last cut.
std::string decodeInChunks(const std::string& data, bool dotStuffed, std::vector<std::size_t> cuts,
                           yenc::LineEndBlanks blanks = yenc::LineEndBlanks::Data) {
    yenc::ByteDecoder decoder(dotStuffed, blanks);
    std::string result, pending;
    cuts.push_back(data.size());
    std::size_t from = 0;
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        pending += data.substr(from, cuts[k] - from);
        from = cuts[k];
        const bool last = k + 1 == cuts.size();
        // The tests reckon with at most one byte out per byte in. The extra byte keeps the vector
        // from being empty when a chunk is, as with a cut at 0.
        std::vector<std::uint8_t> out(pending.size() + 1);
        std::size_t produced = 0;
        std::size_t used = decoder.decode(reinterpret_cast<const std::uint8_t*>(pending.data()),
                                          pending.size(), last, out.data(), produced);
        result.append(reinterpret_cast<const char*>(out.data()), produced);
        // Only what the decoder used is removed. A "=" it leaves at the end of one chunk stands
        // before the "J" of the next, so the pair still decodes to 224.
        pending.erase(0, used);
        // Text past the trailer is not data of this block, so nothing more is fed in.
        if (decoder.trailerMet()) break;
    }
    return result;
}

// Takes ints so that values above 127 need no cast in the tables, and zeros do not end the string
// as they would in a literal.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

// One row of the rule table. The blanks setting comes last and has a default, so only the rows
// about padding spell it out.
struct RuleCase {
    const char* what;
    std::string data;
    bool dotStuffed;
    std::string expected;
    yenc::LineEndBlanks blanks = yenc::LineEndBlanks::Data;
};

class ByteRules : public ::testing::TestWithParam<RuleCase> {};

// Every case decodes the same whole and when cut into two chunks at any position, so pairs,
// escapes and the trailer that straddle a chunk boundary are covered as well.
TEST_P(ByteRules, DecodesWholeAndAcrossEveryCut) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(decodeInChunks(c.data, c.dotStuffed, {}, c.blanks), c.expected) << c.what;
    // Both ends count as cuts: 0 makes the first chunk empty and data.size() the last one, so an
    // empty final call is tried too.
    for (std::size_t cut = 0; cut <= c.data.size(); ++cut)
        EXPECT_EQ(decodeInChunks(c.data, c.dotStuffed, {cut}, c.blanks), c.expected)
            << c.what << " cut at " << cut;
}

// A long plain stretch runs through the wide path; the special bytes sit at every offset in it.
std::string plainRun(std::size_t n) { return std::string(n, '*'); }

// A plain byte decodes to itself minus 42 modulo 256, and one after "=" loses another 64: "*" is
// 42 and gives 0, a blank is 32 and gives 246, and "=J" is 74 - 64 - 42 = -32, thus 224. Under the
// padding rule only two blanks go from before a line end, so three leave one 246.
INSTANTIATE_TEST_SUITE_P(
    Table, ByteRules,
    ::testing::Values(
        RuleCase{"plain bytes", "*+,", false, bytes({0, 1, 2})},
        RuleCase{"wrap below zero", bytes({0, 41}), false, bytes({214, 255})},
        RuleCase{"escapes", "=}=@=J=M", false, bytes({19, 214, 224, 227})},
        RuleCase{"CR LF dropped", "*\r\n+", false, bytes({0, 1})},
        RuleCase{"lone CR ends a line", "*\r+", false, bytes({0, 1})},
        RuleCase{"LF alone ends a line", "*\n+", false, bytes({0, 1})},
        RuleCase{"escaped LF is data", "*=\n+", false, bytes({0, 160, 1})},
        RuleCase{"blanks before a line end are data", "*  \r\n+", false, bytes({0, 246, 246, 1})},
        RuleCase{"blanks before LF alone are data", "*  \n+", false, bytes({0, 246, 246, 1})},
        RuleCase{"transit padding dropped", "*  \r\n+  \n,", false, bytes({0, 1, 2}),
                 yenc::LineEndBlanks::Padding},
        RuleCase{"padding rule leaves inner blanks", "*  +   \r\n", false, bytes({0, 246, 246, 1, 246}),
                 yenc::LineEndBlanks::Padding},
        RuleCase{"blanks then a doubled dot, dot-stuffed", "*  \r\n..+", true, bytes({0, 246, 246, 4, 1})},
        RuleCase{"one blank before line end", "* \r\n+", false, bytes({0, 246, 1})},
        RuleCase{"three blanks before line end", "*   \r\n+", false, bytes({0, 246, 246, 246, 1})},
        RuleCase{"blank inside", "* +", false, bytes({0, 246, 1})},
        RuleCase{"trailer stops", "*+=yend size=2\r\n*", false, bytes({0, 1})},
        RuleCase{"=y without en is an escape", "=yx", false, bytes({15, 78})},
        RuleCase{"trailer is case sensitive", "=yEn", false, bytes({15, 27, 68})},
        RuleCase{"escaped CR", "=\r", false, bytes({163})},
        RuleCase{"lone = at the end", "*=", false, bytes({0})},
        RuleCase{"doubled dot, plain reader", "*\r\n..+", false, bytes({0, 4, 4, 1})},
        RuleCase{"doubled dot, dot-stuffed reader", "*\r\n..+", true, bytes({0, 4, 1})},
        RuleCase{"dot not at line start", "*..+", true, bytes({0, 4, 4, 1})},
        RuleCase{"single dot at line start", "*\r\n.+", true, bytes({0, 4, 1})},
        RuleCase{"long run then escape", plainRun(37) + "=J" + plainRun(20) + "\r\n" + plainRun(17), false,
                 std::string(37, '\0') + bytes({224}) + std::string(37, '\0')},
        RuleCase{"long LF-only lines", plainRun(40) + "\n" + plainRun(40) + "\n" + plainRun(3), false,
                 std::string(83, '\0')},
        RuleCase{"long run with blanks before a line end", plainRun(30) + "  \r\n" + plainRun(30), false,
                 std::string(30, '\0') + bytes({246, 246}) + std::string(30, '\0')},
        RuleCase{"long run with doubled dots", plainRun(20) + "\r\n.." + plainRun(30), true,
                 std::string(20, '\0') + bytes({4}) + std::string(30, '\0')}));

// Two pairs count here, before the CR LF of the first line and the LF of the second. The single
// blank and the blanks between two stars do not. The count must be the same whether the pairs are
// kept or dropped.
TEST(ByteDecoder, CountsBlankPairsBeforeLineEnds) {
    for (auto blanks : {yenc::LineEndBlanks::Data, yenc::LineEndBlanks::Padding}) {
        yenc::ByteDecoder decoder(false, blanks);
        const std::string data = "*  \r\n*  \n* \r\n*  *\r\n";
        std::uint8_t out[32];
        std::size_t produced = 0;
        decoder.decode(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), true, out, produced);
        EXPECT_EQ(decoder.lineEndBlankPairs(), 2u);
    }
}

// With LF set as the byte before, the first dot stands at a line start, so the two dots give a
// single 4.
TEST(ByteDecoder, LookBehindComesFromTheByteBeforeTheData) {
    yenc::ByteDecoder decoder(true);
    decoder.setPreviousByte('\n');
    const std::string data = "..*";
    std::uint8_t out[8];
    std::size_t produced = 0;
    decoder.decode(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), true, out, produced);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), produced), bytes({4, 0}));
}

// Random text with the bytes that have rules, decoded in random chunks, must match the plain
// reading: thick with them, this drives the wide blocks through every mix of pairs, escapes and
// cuts; sparse, as in real postings, long clean stretches take the widest blocks between them.
TEST(ByteDecoder, MatchesThePlainReadingOnRandomText) {
    struct Mix {
        const char* what;
        std::size_t longest;   // text length
        unsigned specialOneIn; // one byte in this many is from the alphabet of rules
        std::size_t chunk;     // longest chunk
    };
    // Of the bytes picked as special, two in three are drawn from the alphabet and the rest are
    // random. So about two bytes in three are from it in the thick mix, and about one in sixty in
    // the sparse one.
    const Mix mixes[] = {{"thick", 400, 1, 70}, {"sparse", 6000, 40, 1500}};
    // The fixed seed gives the same texts on each run, so a reported round can be repeated. Adding
    // or moving a draw changes all texts after it.
    std::mt19937 random(7);
    const std::string alphabet = "\r\n  =.yen*+ABC";
    for (const Mix& mix : mixes) {
        for (int round = 0; round < 300; ++round) {
            std::string data;
            const std::size_t length = random() % mix.longest;
            for (std::size_t i = 0; i < length; ++i) {
                const bool special = random() % mix.specialOneIn == 0;
                data.push_back(special && random() % 3 != 0 ? alphabet[random() % alphabet.size()]
                                                            : static_cast<char>(random()));
            }
            const bool dotStuffed = round % 2 == 1;
            std::vector<std::size_t> cuts;
            // The first cut is at 0, so a non-empty text begins with an empty chunk. Steps of at
            // least 1 keep the cuts ascending.
            for (std::size_t at = 0; at < length; at += 1 + random() % mix.chunk) cuts.push_back(at);
            EXPECT_EQ(decodeInChunks(data, dotStuffed, cuts),
                      yenc_fuzz::plainReading(data, dotStuffed, yenc::LineEndBlanks::Data))
                << mix.what << " round " << round;
        }
    }
}

// Inputs kept from fuzzing, and the seeds it starts from, replayed.
TEST(ByteDecoder, FuzzInputsReplay) {
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(YENC_FUZZ_INPUTS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_TRUE(
            yenc_fuzz::byteDecoderMatches(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()))
            << entry.path();
        ++replayed;
    }
    // An empty folder would otherwise pass without having tested anything.
    EXPECT_GT(replayed, 0);
}

} // namespace
