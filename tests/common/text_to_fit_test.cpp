// A text cut in its middle to fit: the same cut as trying one character after another would
// give, for texts of every length, in as many measures as the length has binary digits.
#include "common/text_to_fit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace {

bool continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The cut found by giving way one character at a time: the start first, then the end.
std::string oneByOne(const std::string& text, double room,
                     const std::function<double(const std::string&)>& widthOf) {
    if (widthOf(text) <= room) return text;
    std::size_t head = text.size() - text.size() / 3, tail = head;
    while (head > 0 && continues(text[head])) --head;
    while (tail < text.size() && continues(text[tail])) ++tail;
    for (;;) {
        const std::string shown = text.substr(0, head) + "..." + text.substr(tail);
        if (widthOf(shown) <= room || (head <= 1 && tail == text.size())) return shown;
        if (head > 1) {
            do --head;
            while (head > 0 && continues(text[head]));
        } else {
            do ++tail;
            while (tail < text.size() && continues(text[tail]));
        }
    }
}

// Letters of several widths, and characters of two and three bytes.
double width(const std::string& text) {
    double w = 0;
    for (char c : text)
        if (!continues(c)) w += c == 'i' ? 1 : c == 'W' ? 5 : static_cast<unsigned char>(c) >= 0xC0 ? 4 : 2;
    return w;
}

TEST(TextToFit, CutsWhereGivingWayOneCharacterAtATimeCuts) {
    const unsigned seed =
        std::getenv("TEXT_FIT_SEED") ? unsigned(std::atoi(std::getenv("TEXT_FIT_SEED"))) : 2026u;
    std::mt19937 random(seed);
    const std::string pieces[] = {"a", "i", "W", "\xC3\xA9", "\xE2\x82\xAC", " "};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i) text += pieces[random() % 6];
        const double room = double(random() % 90);
        ASSERT_EQ(common::cutInMiddleToFit(text, room, width), oneByOne(text, room, width))
            << "seed " << seed << ", text \"" << text << "\", room " << room;
    }
}

TEST(TextToFit, ALongTextTakesAFewMeasures) {
    for (const std::size_t length : {std::size_t(1000), std::size_t(2'000'000)}) {
        const std::string text(length, 'a');
        int measures = 0;
        const auto counted = [&](const std::string& t) {
            ++measures;
            return width(t);
        };
        const std::string cut = common::cutInMiddleToFit(text, 100, counted);
        EXPECT_LE(width(cut), 100);
        EXPECT_LT(measures, 3 * 64) << length << " characters";
    }
}

} // namespace
