/*
 * Pins number parsing, text forms, rounding, formatting and the random sequence to exact results,
 * mostly through tables that a loop walks, printing the input of a row that fails. Overflow and
 * division by zero have two visible effects: the call returns 0 and the shared error object holds
 * the number. That object outlives the call, so it is cleared before the first such check, or a
 * number left by an earlier call could satisfy it.
 */
#include "platform/runtime/err.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/random.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Reading stops at the first character that cannot continue the number, but blanks between digits
// are skipped, so "1 2 3" is 123. An exponent mark without digits is dropped, so "1e" is 1. Four
// hex digits are taken as a signed 16-bit value: &HFFFF is 65535 - 65536 = -1, while &HFF stays
// 255.
TEST(Numbers, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"  42", 42},
        {"1 2 3", 123},
        {"8421504", 8421504},
        {"-2147483643", -2147483643.0},
        {"1234.5xyz", 1234.5},
        {".5", 0.5},
        {"1.5E3", 1500},
        {"2d2", 200},
        {"1e", 1},
        {"+7", 7},
        {"12,345", 12},
        {"&HFF", 255},
        {"&HFFFF", -1},
        {"&hffffffff", -1},
        {"&O17", 15},
        {"=0", 0},
        {"\t\n9", 9},
        {"--1", 0},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(rt::val(c.text), c.value) << c.text;
}

// str puts a blank where a minus sign would stand and drops the zero before the point, so 0.5 is
// "0.5" from cstr and " .5" from str. The sum 0.1 + 0.2 is slightly above 0.3 as a double and must
// still print as 0.3. The exponent form starts at 1E+15 and below 0.0001.
TEST(Numbers, CStrAndStrWriteTheShortestForm) {
    struct Case {
        double value;
        const char* cstr;
        const char* str;
    } cases[] = {
        {0, "0", " 0"},
        {1, "1", " 1"},
        {8421504, "8421504", " 8421504"},
        {-2147483643.0, "-2147483643", "-2147483643"},
        {1234.5, "1234.5", " 1234.5"},
        {0.5, "0.5", " .5"},
        {-0.25, "-0.25", "-.25"},
        {0.1 + 0.2, "0.3", " .3"},
        {1e15, "1E+15", " 1E+15"},
        {999999999999999.0, "999999999999999", " 999999999999999"},
        {0.0001, "0.0001", " .0001"},
        {0.00001, "1E-05", " 1E-05"},
        {-1.5e20, "-1.5E+20", "-1.5E+20"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::cstr(c.value), c.cstr) << c.value;
        EXPECT_EQ(rt::str(c.value), c.str) << c.value;
    }
    EXPECT_EQ(rt::str(7), " 7");
    EXPECT_EQ(rt::str(-7), "-7");
    // This value does not fit in 32 bits, so a narrowing on the way to the text would show here.
    EXPECT_EQ(rt::cstr(std::int64_t{5'000'000'000}), "5000000000");
}

TEST(Numbers, RoundingHalvesToEvenAndOverflowIsReported) {
    struct Case {
        double in;
        int out;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},       {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {32767.4, 32767}};
    for (const auto& c : cases) {
        EXPECT_EQ(rt::cint(c.in), c.out) << c.in;
        EXPECT_EQ(rt::clng(c.in), c.out) << c.in;
    }
    rt::err().clear();
    // The tie between 32767 and 32768 goes to the even 32768, one past the 16-bit range, so cint
    // overflows where clng below can return it.
    EXPECT_EQ(rt::cint(32767.5), 0);
    EXPECT_EQ(rt::err().number, rt::ErrOverflow);
    EXPECT_EQ(rt::clng(32767.5), 32768);
    EXPECT_EQ(rt::clng(2147483647.0), 2147483647);
    rt::err().clear();
    EXPECT_EQ(rt::clng(2147483647.5), 0);
    EXPECT_EQ(rt::err().number, rt::ErrOverflow);
}

TEST(Numbers, IntFixAndIntegerDivision) {
    EXPECT_EQ(rt::intPart(-1.5), -2);
    EXPECT_EQ(rt::intPart(1.9), 1);
    // fixPart cuts towards zero while intPart goes down, which differs only for negative
    // fractions: -1.5 gives -1 here and -2 above.
    EXPECT_EQ(rt::fixPart(-1.5), -1);
    EXPECT_EQ(rt::intDivide(7, 2), 3);
    EXPECT_EQ(rt::intDivide(-7, 2), -3);
    EXPECT_EQ(rt::intDivide(7.5, 2), 4); // 7.5 rounds to 8 first
    EXPECT_EQ(rt::intDivide(6.5, 2), 3); // 6.5 rounds to 6
    EXPECT_EQ(rt::intDivide(200000, 3000), 66);
    rt::err().clear();
    // The divisor is rounded before dividing, so 0.4 becomes 0 and the call fails although 1 / 0.4
    // is 2.5.
    EXPECT_EQ(rt::intDivide(1, 0.4), 0);
    EXPECT_EQ(rt::err().number, rt::ErrDivisionByZero);
}

// A # shows no digit for a zero, so 0 gives empty text under ### but "0" under #0. Halves go away
// from zero here, unlike in cint: 1234.5 becomes 1,235.
TEST(Numbers, FormatGroupsDigitsAndFillsTextFields) {
    struct Case {
        double value;
        const char* pattern;
        const char* out;
    } numbers[] = {
        {0, "###,###,###", ""},
        {5, "###,###,###", "5"},
        {1234567, "###,###,###", "1,234,567"},
        {123456789012.0, "###,###,###,###", "123,456,789,012"},
        {5'000'000'000.0, "###,###,###,###,###", "5,000,000,000"},
        {999, "###,###,###,###", "999"},
        {1000, "###,###,###,###", "1,000"},
        {-1234, "###,###", "-1,234"},
        {1234.5, "###,###", "1,235"},
        {0, "#0", "0"},
        {7, "00", "07"},
        {3.14159, "0.00", "3.14"},
        {2.5, "#.##", "2.5"},
        {0.004, "0.00", "0.00"},
        {12, "# bytes", "12 bytes"},
    };
    for (const auto& c : numbers)
        EXPECT_EQ(rt::format(c.value, c.pattern), c.out) << c.value << " " << c.pattern;

    // The field is 23 wide and ! fills it from the left, so the 21 characters of the date get two
    // blanks at the end. Without ! the blanks come first.
    const std::string field = "!@@@@@@@@@@@@@@@@@@@@@@@";
    EXPECT_EQ(rt::format("12/31/2008 1:05:09 PM", field), "12/31/2008 1:05:09 PM  ");
    EXPECT_EQ(rt::format("", field), std::string(23, ' '));
    EXPECT_EQ(rt::format("abc", "@@@@@"), "  abc");
    EXPECT_EQ(rt::format("abcdef", "@@@"), "abcdef");
    EXPECT_EQ(rt::format("abcdef", "!@@@"), "abcdef");
    EXPECT_EQ(rt::format("ab", "&&&"), "ab");
    EXPECT_EQ(rt::format("Mixed", ">@@@@@"), "MIXED");
    EXPECT_EQ(rt::format("Mixed", "<"), "mixed");
}

TEST(Numbers, RandomSequencesRepeatForTheSameSeed) {
    auto sequence = [](double seed) {
        // The negative argument comes before the seeding so that numbers drawn earlier cannot
        // influence the sequence; only then does the seed alone decide it.
        rt::rnd(-1);
        rt::randomize(seed);
        std::vector<double> values;
        for (int i = 0; i < 5; ++i) values.push_back(rt::rnd());
        return values;
    };
    std::vector<double> first = sequence(42);
    EXPECT_EQ(sequence(42), first);
    EXPECT_NE(sequence(7), first);
    for (double d : first) {
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    EXPECT_NE(first[0], first[1]);
    double last = rt::rnd();
    EXPECT_EQ(rt::rnd(0), last);
    EXPECT_EQ(rt::rnd(-3), rt::rnd(-3));
}

} // namespace
