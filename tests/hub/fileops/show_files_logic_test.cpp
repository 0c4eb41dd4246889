// The "Show files..." panel's pattern join and the playlist rewrite, without a window.
#include "hub/fileops/playlist_file.h"
#include "hub/fileops/show_files_filter.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Compares whole result strings, so the order and the separators count as much as the names.
// boxes() turns box numbers that start at 1 into the flags joinCheckedGroups() takes: 8 sets
// element 7, and a number below 1 or above kFileTypeGroups would fall outside the array. The
// playlist tests hand over the old text and the songs as values, so no file is touched.
std::array<bool, hub::kFileTypeGroups> boxes(std::initializer_list<int> checked) {
    std::array<bool, hub::kFileTypeGroups> on{};
    for (int box : checked) on[static_cast<std::size_t>(box - 1)] = true;
    return on;
}

TEST(ShowFilesFilter, CheckedGroupsJoinCompressedBeforeText) {
    struct Case {
        std::initializer_list<int> checked;
        const char* pattern;
    };
    // Groups come out in a fixed order whatever order the boxes are listed in: {5, 4} still starts
    // with *.bmp. A pattern held by two groups is not merged, so *.htx appears twice for {2, 3}.
    const Case cases[] = {
        {{1, 8, 9}, "*.exe;*.com;*.lnk;*.dat;*.mdb;*.bat;*.sys;*.ini;*.dll;*.vbx;*.ocx"},
        {{8}, "*.dat;*.mdb"},
        {{2, 3},
         "*.zip;*.arc;*.arj;*.lzh;*.tan;*.zoo;*.pak;*.sit;*.htx;"
         "*.txt;*.doc;*.me;*.;*.wri;*.htm;*.html;*.hlp;*.htx"},
        {{5, 4},
         "*.bmp;*.bmx;*.jpg;*.pic;*.gif;*.png;*.tif;*.pcx;*.dib;*.tga;*.cut;*.img;*.lbm;*.mac;*.msp;"
         "*.gal;*.jpeg;*.wav;*.mp3;*.wma;*.rmi;*.voc;*.rol;*.cmf;*.mid;*.mod"},
        {{6, 7}, "*.avi;*.mpg;*.mpeg;*.fli;*.mov;*.uue;*.mme;*.mim;*.xxe;*.hqx;*.msg"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(hub::joinCheckedGroups(boxes(c.checked)), c.pattern);
}

TEST(ShowFilesFilter, HintsDifferFromPatternsWhereTheBoxesSaySo) {
    // The comma before *.lnk belongs to the hint alone; the joined pattern has a semicolon there.
    EXPECT_EQ(hub::groupHint(1), "*.exe;*.com,*.lnk");
    EXPECT_EQ(hub::groupHint(4), "*.bmp;*.bmx;*.jpg;*.jpeg;*.pic;*.gif;*.png;*.tif;*.pcx;*.dib;*.tga;*.cut;"
                                 "*.img;*.lbm;*.mac;*.msp;*.gal");
    EXPECT_EQ(hub::groupHint(5), "*.wav;*.mp3;*.wma;*.rmi;*.voc;*.rol;*.cmf;*.mid;*.mod;");
    EXPECT_EQ(hub::groupHint(8), hub::groupPatterns(8));
    // Numbers just outside 1 to 9 give an empty hint.
    EXPECT_EQ(hub::groupHint(0), "");
    EXPECT_EQ(hub::groupHint(10), "");
}

TEST(ShowFilesFilter, TypedPatternStandsAsTypedAndEmptyListsEverything) {
    EXPECT_EQ(hub::listingPattern("*.exe;*.tx?;*.bmp"), "*.exe;*.tx?;*.bmp");
    EXPECT_EQ(hub::listingPattern(""), "*.*");
}

TEST(PlaylistFile, NewSongsFirstThenTheOldLinesWhole) {
    struct Case {
        const char* what;
        std::vector<std::string> songs;
        std::string old;
        std::string expected;
    };
    // In the lone CR row, "a\rb\nc\r\n" is two lines, "a" and "b\nc", and each is written back
    // with CR LF.
    const Case cases[] = {
        {"a lastsong line stays where it stood",
         {"C:\\m\\a.mp3", "C:\\m\\b.mp3"},
         "C:\\x.mp3\r\nlastsong=1\r\n",
         "C:\\m\\a.mp3\r\nC:\\m\\b.mp3\r\nC:\\x.mp3\r\nlastsong=1\r\n"},
        {"a missing or empty file holds the songs alone", {"C:\\a, b.mp3"}, "", "C:\\a, b.mp3\r\n"},
        {"commas are part of a line", {}, "C:\\one, two.mp3\r\n", "C:\\one, two.mp3\r\n"},
        {"a last line without its end keeps it",
         {"n"},
         "lastsong=0\r\nC:\\end.mp3",
         "n\r\nlastsong=0\r\nC:\\end.mp3\r\n"},
        {"a lone CR ends a line, a lone LF stays in it", {}, "a\rb\nc\r\n", "a\r\nb\nc\r\n"},
        {"empty lines are kept", {}, "a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(hub::playlistWithSongs(c.songs, c.old), c.expected) << c.what;
}

TEST(PlaylistFile, TypedNamesThatWouldLeaveHomeAreRefused) {
    for (const char* plain : {"Jazz", "my songs, 2009", "a.b", "Mix?*"})
        EXPECT_TRUE(hub::isPlainPlaylistName(plain)) << plain;
    // Two periods in a row are refused anywhere, even inside a..b, while wildcards pass.
    for (const char* refused : {"", "..", "..\\x", "sub\\list", "sub/list", "C:list", "a..b"})
        EXPECT_FALSE(hub::isPlainPlaylistName(refused)) << refused;
}

} // namespace
