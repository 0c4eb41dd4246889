/*
 * Checks DOS wildcard matching, first single patterns against single names, then lists separated
 * by semicolons and the test for whether a path holds a wildcard.
 */
#include "platform/runtime/wildcard.h"

#include <gtest/gtest.h>

namespace {

// "*.*" also takes names without a dot, and "*." takes only those. Before the extension ? needs
// exactly one character, so "a?.txt" refuses "a.txt". It counts characters, not bytes: é is two
// bytes in UTF-8. An empty name or pattern matches nothing.
TEST(Wildcards, DosPatternsMatchWithoutCase) {
    struct Case {
        const char* name;
        const char* pattern;
        bool match;
    } cases[] = {
        {"readme", "*.*", true},
        {"a.b.c", "*.*", true},
        {"x.txt", "*", true},
        {"readme", "*.", true},
        {"read.me", "*.", false},
        {"Photo.JPG", "*.jpg", true},
        {"photo.jpeg", "*.jpg", false},
        {"a1.txt", "a?.txt", true},
        {"a.txt", "a?.txt", false},
        {"ab.txt", "a?.txt", true},
        {"abc.txt", "a?.txt", false},
        {"name", "name.*", true},
        {"name.x", "name.*", true},
        {"names", "name.*", false},
        {"x.hyp", "*.HYP", true},
        {"movie.#01", "*.#0?", true},
        {"tempz.txt", "TEMP?.TXT", true},
        {"Ärger.txt", "ä*", true},
        {"é.txt", "?.txt", true},
        {"", "*", false},
        {"abc", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::matchesWildcard(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
}

TEST(Wildcards, SemicolonListsMatchAnyOfTheirPatterns) {
    // Blanks around a pattern are ignored, as " *.jpg " shows. The empty parts of ";;" match no
    // name.
    const char* pictures = "*.bmp;*.gif; *.jpg ;*.jpeg";
    EXPECT_TRUE(rt::matchesWildcardList("a.GIF", pictures));
    EXPECT_TRUE(rt::matchesWildcardList("a.jpg", pictures));
    EXPECT_TRUE(rt::matchesWildcardList("a.jpeg", pictures));
    EXPECT_FALSE(rt::matchesWildcardList("a.png", pictures));
    EXPECT_FALSE(rt::matchesWildcardList("a.png", ";;"));
    EXPECT_TRUE(rt::hasWildcard("C:\\x\\*.txt"));
    EXPECT_FALSE(rt::hasWildcard("C:\\x\\a.txt"));
}

} // namespace
