#include "common/yenc/byte_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string decodeInChunks(const std::string& data, bool dotStuffed, std::vector<std::size_t> cuts) {
    yenc::ByteDecoder decoder(dotStuffed);
    std::string result, pending;
    cuts.push_back(data.size());
    std::size_t from = 0;
    for (std::size_t k = 0; k < cuts.size(); ++k) {
        pending += data.substr(from, cuts[k] - from);
        from = cuts[k];
        const bool last = k + 1 == cuts.size();
        std::vector<std::uint8_t> out(pending.size() + 1);
        std::size_t produced = 0;
        std::size_t used = decoder.decode(reinterpret_cast<const std::uint8_t*>(pending.data()), pending.size(), last,
                                          out.data(), produced);
        result.append(reinterpret_cast<const char*>(out.data()), produced);
        pending.erase(0, used);
        if (decoder.trailerMet()) break;
    }
    return result;
}

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

struct RuleCase {
    const char* what;
    std::string data;
    bool dotStuffed;
    std::string expected;
};

class ByteRules : public ::testing::TestWithParam<RuleCase> {};

// Every case decodes the same whole and when cut into two chunks at any position, so pairs,
// escapes and the trailer that straddle a chunk boundary are covered as well.
TEST_P(ByteRules, DecodesWholeAndAcrossEveryCut) {
    const RuleCase& c = GetParam();
    EXPECT_EQ(decodeInChunks(c.data, c.dotStuffed, {}), c.expected) << c.what;
    for (std::size_t cut = 0; cut <= c.data.size(); ++cut)
        EXPECT_EQ(decodeInChunks(c.data, c.dotStuffed, {cut}), c.expected) << c.what << " cut at " << cut;
}

// A long plain stretch runs through the wide path; the special bytes sit at every offset in it.
std::string plainRun(std::size_t n) { return std::string(n, '*'); }

INSTANTIATE_TEST_SUITE_P(
    Table, ByteRules,
    ::testing::Values(
        RuleCase{"plain bytes", "*+,", false, bytes({0, 1, 2})},
        RuleCase{"wrap below zero", bytes({0, 41}), false, bytes({214, 255})},
        RuleCase{"escapes", "=}=@=J=M", false, bytes({19, 214, 224, 227})},
        RuleCase{"CR LF dropped", "*\r\n+", false, bytes({0, 1})},
        RuleCase{"lone CR", "*\r+", false, bytes({0, 227, 1})},
        RuleCase{"lone LF kept", "*\n+", false, bytes({0, 224, 1})},
        RuleCase{"two blanks and line end vanish", "*  \r\n+", false, bytes({0, 1})},
        RuleCase{"one blank before line end", "* \r\n+", false, bytes({0, 246, 1})},
        RuleCase{"three blanks before line end", "*   \r\n+", false, bytes({0, 246, 1})},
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
        RuleCase{"long run then escape", plainRun(37) + "=J" + plainRun(20) + "\r\n" + plainRun(17),
                 false, std::string(37, '\0') + bytes({224}) + std::string(37, '\0')},
        RuleCase{"long run with doubled dots", plainRun(20) + "\r\n.." + plainRun(30), true,
                 std::string(20, '\0') + bytes({4}) + std::string(30, '\0')}));

TEST(ByteDecoder, LookBehindComesFromTheByteBeforeTheData) {
    yenc::ByteDecoder decoder(true);
    decoder.setPreviousByte('\n');
    const std::string data = "..*";
    std::uint8_t out[8];
    std::size_t produced = 0;
    decoder.decode(reinterpret_cast<const std::uint8_t*>(data.data()), data.size(), true, out, produced);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), produced), bytes({4, 0}));
}

// The rules written the plainest way, one byte after the other over the whole input.
std::string referenceDecode(const std::string& data, bool dotStuffed) {
    std::string out;
    auto at = [&](std::size_t k) { return k < data.size() ? static_cast<unsigned char>(data[k]) : -1; };
    for (std::size_t i = 0; i < data.size();) {
        const int v = at(i);
        if (v == '\r' && at(i + 1) == '\n') {
            i += 2;
        } else if (v == ' ' && at(i + 1) == ' ' && at(i + 2) == '\r' && at(i + 3) == '\n') {
            i += 4;
        } else if (v == '=' && at(i + 1) == 'y' && at(i + 2) == 'e' && at(i + 3) == 'n') {
            break;
        } else if (v == '=') {
            if (at(i + 1) >= 0) out.push_back(static_cast<char>(at(i + 1) - 106));
            i += 2;
        } else if (v == '.' && dotStuffed && i > 0 && at(i - 1) == '\n' && at(i + 1) == '.') {
            out.push_back(4);
            i += 2;
        } else {
            out.push_back(static_cast<char>(v - 42));
            i += 1;
        }
    }
    return out;
}

// Random text thick with the bytes that have rules, decoded in random chunks, must match the
// plain reading: this drives the wide blocks through every mix of pairs, escapes and cuts.
TEST(ByteDecoder, MatchesThePlainReadingOnRandomText) {
    std::mt19937 random(7);
    const std::string alphabet = "\r\n =.yen*+ABC";
    for (int round = 0; round < 300; ++round) {
        std::string data;
        const std::size_t length = random() % 400;
        for (std::size_t i = 0; i < length; ++i)
            data.push_back(random() % 3 == 0 ? static_cast<char>(random()) : alphabet[random() % alphabet.size()]);
        const bool dotStuffed = round % 2 == 1;
        std::vector<std::size_t> cuts;
        for (std::size_t at = 0; at < length; at += 1 + random() % 70) cuts.push_back(at);
        EXPECT_EQ(decodeInChunks(data, dotStuffed, cuts), referenceDecode(data, dotStuffed)) << "round " << round;
    }
}

} // namespace
