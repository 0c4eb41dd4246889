// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The editor's file list apart from its window: kinds, keys, lines and orders; and the reorder
// panel's new order.
#include "player/file_listing.h"
#include "player/reorder.h"

#include "platform/runtime/random.h"
#include "platform/system/host_names.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using player::ListedFile;
using player::SortMode;
using Strings = std::vector<std::string>;

// The letter case of an ending doesn't matter: a.MPG is a Movie like a.avi. A name with no ending,
// such as "ab", falls to "Misc.", the kind that .mp3 and .wma also get.
TEST(FileListing, KindByEnding) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.avi", "Movie"}, {"a.MPG", "Movie"}, {"a.wav", "Sound"}, {"a.rmi", "Sound"}, {"a.mid", "Sound"},
        {"a.MP3", "Misc."}, {"a.wma", "Misc."}, {"read.me", "Doc."}, {"x.url", "WEB"},   {"x.lnk", "Link"},
        {"a.exe", "Prog."}, {"a.htm", "HTML"},  {"ab", "Misc."},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(player::fileKind(name), kind) << name;
}

// Both keys are text built so that comparing characters gives the wanted order. The date runs from
// year to day, then AM or PM, then the time; noon is written PM12 and midnight AM12. Sizes are
// filled on the left with '+', which sorts below the digits: as bare text "10000" would come
// before "4096", but with the fill 4096 comes first.
TEST(FileListing, Keys) {
    EXPECT_EQ(player::dateKey({2008, 8, 2, 3, 54, 47}), "20080802AM03:54:47");
    EXPECT_EQ(player::dateKey({2008, 8, 2, 12, 5, 0}), "20080802PM12:05:00");
    EXPECT_EQ(player::dateKey({1999, 12, 31, 0, 0, 1}), "19991231AM12:00:01");
    EXPECT_EQ(player::sizeKey(4096), "++++++++++++++++4096");
    EXPECT_EQ(player::sizeKey(0), "+++++++++++++++++++0");
}

// A line is a space, then name, kind, date and size with tabs between. A name over the limit is
// cut to 28 characters and "..", so the 35-character name comes out 30 long. An empty file shows
// size 1, not 0, and a .url name loses its ending.
TEST(FileListing, Lines) {
    const rt::DateTime when{2008, 8, 2, 15, 54, 47};
    const std::string longName = "abcdefghijklmnopqrstuvwxyz12345.mp3"; // 35 characters
    struct Case {
        ListedFile file;
        std::string line;
    };
    const Case cases[] = {
        {{"song.mp3", when, 1234567}, " song.mp3\tMisc.\t8/2/2008 3:54:47 PM\t1,234,567"},
        {{"empty.wav", when, 0},      " empty.wav\tSound\t8/2/2008 3:54:47 PM\t1"},
        {{longName, when, 5},         " abcdefghijklmnopqrstuvwxyz12..\tMisc.\t8/2/2008 3:54:47 PM\t5"},
        {{"x.url", when, 10},         " x\tWEB\t8/2/2008 3:54:47 PM\t10"},
        // A file that vanished keeps its place with blank date and size.
        {{"gone.mid", std::nullopt, std::nullopt}, " gone.mid\tSound\t\t"},
        // Names count characters: a UTF-8 "é" is one, a Latin-1 byte shows as one mark.
        {{"caf\u00e9.wav", when, 5},    " caf\u00e9.wav\tSound\t8/2/2008 3:54:47 PM\t5"},
        {{sys::textOfHostName("caf\xe9.wav"), when, 5}, " caf\ufffd.wav\tSound\t8/2/2008 3:54:47 PM\t5"},
        {{std::string(31, 'x') + "\u00e9\u00e9.mp3", when, 5}, " " + std::string(28, 'x') + "..\tMisc.\t8/2/2008 3:54:47 PM\t5"},
    };
    for (const Case& c : cases) EXPECT_EQ(player::fileLine(c.file), c.line) << c.file.name;
}

// The input is deliberately out of name order, and two files share the size 4096, so each order
// has something to settle.
TEST(FileListing, Orders) {
    const std::vector<ListedFile> files = {
        {"b.wav", rt::DateTime{2008, 1, 2, 9, 0, 0}, 10000},
        {"a.mp3", rt::DateTime{2008, 1, 2, 13, 0, 0}, 4096},
        {"c.mp3", rt::DateTime{2007, 5, 1, 9, 0, 0}, 4096},
        {"d^x.avi", std::nullopt, std::nullopt},
    };
    // Only the names are compared; they are distinct here, so they identify the files.
    auto names = [&](SortMode mode) {
        Strings out;
        for (const ListedFile& f : player::orderedFiles(files, mode)) out.push_back(f.name);
        return out;
    };
    // Name mode hands the list back in the order it came in, b before a; it does not sort.
    EXPECT_EQ(names(SortMode::Name), (Strings{"b.wav", "a.mp3", "c.mp3", "d^x.avi"}));
    // The file with no date and size leads this order and the two below. Here it stands ahead of
    // the "Misc." files although its own kind is "Movie".
    EXPECT_EQ(names(SortMode::Type), (Strings{"d^x.avi", "a.mp3", "c.mp3", "b.wav"}));
    // b.wav and a.mp3 share a day; 9 AM comes before 1 PM because AM sorts before PM in the key.
    EXPECT_EQ(names(SortMode::DateTime), (Strings{"d^x.avi", "c.mp3", "b.wav", "a.mp3"}));
    // Equal sizes by name; a 4096-byte file before a 10000-byte one.
    EXPECT_EQ(names(SortMode::Size), (Strings{"d^x.avi", "a.mp3", "c.mp3", "b.wav"}));
}

TEST(NewOrder, PlacesByRowSoSameNamesAreBothKept) {
    player::NewOrder order({" 1   Song.mp3", " 2   Song.mp3", " 3   B.mp3", " 4   C.mp3"},
                           {"C:\\x\\Song.mp3", "C:\\y\\Song.mp3", "C:\\x\\B.mp3", "C:\\x\\C.mp3"});
    // Rows count from 0 and are placed in the order given: 2 is B.mp3 and 1 is the Song.mp3 under
    // C:\y.
    order.place({2, 1});
    order.place({1}); // already placed: nothing
    EXPECT_EQ(order.names(), (Strings{"B.mp3", "Song.mp3"}));
    EXPECT_FALSE(order.complete());
    // Rows 0 and 3 are left, and they follow in their original order.
    order.placeRemaining();
    EXPECT_TRUE(order.complete());
    // Only the paths tell the two songs named Song.mp3 apart: y was placed by hand, x came with
    // the rest.
    EXPECT_EQ(order.paths(), (Strings{"C:\\x\\B.mp3", "C:\\y\\Song.mp3", "C:\\x\\Song.mp3", "C:\\x\\C.mp3"}));
    // The numbers in front are new ones for the new positions; B.mp3 was 3 and is now 1.
    EXPECT_EQ(order.rows(), (Strings{" 1   B.mp3", " 2   Song.mp3", " 3   Song.mp3", " 4   C.mp3"}));
    order.clear();
    EXPECT_TRUE(order.empty());
    // With a draw that is 0 each time, the shuffle takes the songs in their original order. The
    // numbers it returns count from 1, unlike the rows given to place.
    EXPECT_EQ(order.shuffle([] { return 0.0; }), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(order.paths(), (Strings{"C:\\x\\Song.mp3", "C:\\y\\Song.mp3", "C:\\x\\B.mp3", "C:\\x\\C.mp3"}));
}

TEST(NewOrder, ASeededShuffleOfThreeIsAPermutation) {
    player::NewOrder order({" 1   A.mp3", " 2   B.mp3", " 3   C.mp3"}, {"C:\\A.mp3", "C:\\B.mp3", "C:\\C.mp3"});
    // A fixed seed gives the same draws on each run, so a failure can be repeated.
    rt::randomize(7);
    // Nothing is cleared between rounds: a shuffle of an order that is already complete must still
    // draw all three songs afresh.
    for (int round = 0; round < 20; ++round) {
        std::vector<int> drawn = order.shuffle([] { return rt::rnd(); });
        EXPECT_TRUE(order.complete());
        // The drawn order is random, so it is sorted first; 1, 2, 3 then shows that no song was
        // drawn twice or left out.
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3}));
    }
}

} // namespace
