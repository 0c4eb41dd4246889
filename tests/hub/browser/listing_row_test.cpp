// Rows of the listing: type, size and date keys and texts, hyperlink rows, folder names, and
// the count and total texts.
#include "hub/browser/icon_keys.h"
#include "hub/browser/listing_row.h"

#include <gtest/gtest.h>

namespace {

using hub::fileRow;
using rt::DateTime;

// A name with no dot, or with nothing after its last dot, gives the whole name as its type:
// "trailing." keeps its dot and becomes "TRAILING.". For ".hyp" the text after the dot is enough.
TEST(ListingRow, TypeIsTheTextAfterTheLastDotUpperCased) {
    const struct {
        const char* name;
        const char* type;
    } cases[] = {
        {"notes.txt", "TXT"},   {"archive.tar.gz", "GZ"},   {"README", "README"},
        {".hyp", "HYP"},        {"trailing.", "TRAILING."}, {"x", "X"},
        {"Photo.JpEg", "JPEG"},
    };
    for (const auto& c : cases) EXPECT_EQ(hub::fileTypeText(c.name), c.type) << c.name;
}

// Keys are padded with zeros to 20 digits because the column is compared as text, where "10" would
// otherwise come before "9". INT64_MAX has 19 digits, so every length from 0 up fits.
TEST(ListingRow, SizeKeysSortAsTextForEveryLength) {
    EXPECT_EQ(hub::sizeKeyOf(0), "00000000000000000000");
    EXPECT_EQ(hub::sizeKeyOf(9), "00000000000000000009");
    EXPECT_EQ(hub::sizeKeyOf(1'000'000'000), "00000000001000000000");
    // Files of ten gigabytes and more keep their order behind smaller ones.
    const std::int64_t lengths[] = {
        0, 9, 10, 999'999'999, 1'000'000'000, 9'999'999'999, 12'000'000'000, INT64_MAX};
    // Comparing neighbours is enough, as text order carries over from pair to pair. A new length
    // must go in at its sorted place.
    for (std::size_t i = 1; i < std::size(lengths); ++i)
        EXPECT_LT(hub::sizeKeyOf(lengths[i - 1]), hub::sizeKeyOf(lengths[i])) << lengths[i];
}

// The key has fixed-width fields, so text order is time order: 1:05:09 PM becomes 130509. The
// shown text drops leading zeros from month, day and hour, writes noon as 12 PM, and leaves the
// time out at exactly midnight. Blanks fill it to 23 characters, one more than the longest text
// here, "12/31/2008 12:00:00 PM".
TEST(ListingRow, DateKeyIsYearToSecondOnATwentyFourHourClock) {
    const struct {
        DateTime when;
        const char* key;
        const char* text;
    } cases[] = {
        {{2008, 12, 31, 13, 5, 9}, "20081231130509", "12/31/2008 1:05:09 PM  "},
        {{2008, 12, 31, 12, 0, 0}, "20081231120000", "12/31/2008 12:00:00 PM "},
        {{2009, 1, 2, 0, 30, 0}, "20090102003000", "1/2/2009 12:30:00 AM   "},
        {{2009, 1, 2, 0, 0, 0}, "20090102000000", "1/2/2009               "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hub::dateKeyOf(c.when), c.key);
        EXPECT_EQ(hub::listDateText(c.when), c.text);
        EXPECT_EQ(hub::listDateText(c.when).size(), 23u);
    }
}

// The sub-items hold both the texts to show and the keys to sort by. The size text is plain digits
// without separators, unlike the grouped total in totalSizeText.
TEST(ListingRow, FileRowsCarryTextsKeysAndName) {
    const hub::ListingRow r = fileRow("report.doc", 1234, DateTime{2008, 12, 31, 13, 5, 9});
    EXPECT_EQ(r.text, "report.doc");
    EXPECT_EQ(r.iconKey, "report.doc");
    EXPECT_EQ(r.subItem(hub::kSizeText), "1234");
    EXPECT_EQ(r.subItem(hub::kTypeText), "DOC");
    EXPECT_EQ(r.subItem(hub::kSizeKey), hub::sizeKeyOf(1234));
    EXPECT_EQ(r.subItem(hub::kDateKey), "20081231130509");
    EXPECT_EQ(r.subItem(hub::kNameOnDisk), "report.doc");
    EXPECT_FALSE(r.folder);

    // Lengths beyond 32 bits are kept whole.
    EXPECT_EQ(fileRow("big.iso", 12'000'000'000, std::nullopt).sizeText, "12000000000");
    // Without a date the key is empty, which as text sorts before every dated row.
    EXPECT_EQ(fileRow("big.iso", 1, std::nullopt).dateKey, "");
}

// The caption replaces the shown text alone. Name and type still come from the file, so work on
// the row reaches "inbox.hyp" and not "My inbox".
TEST(ListingRow, HyperlinkRowsShowTheirCaptionButKeepTheirName) {
    const hub::ListingRow link = fileRow("inbox.hyp", 20, std::nullopt, "My inbox");
    EXPECT_EQ(link.text, "My inbox");
    EXPECT_EQ(link.name, "inbox.hyp");
    EXPECT_EQ(link.typeText, "HYP");
    // A file named exactly ".hyp" is an ordinary file.
    EXPECT_FALSE(hub::isHyperlinkName(".hyp"));
    // The ending is matched without regard to case, but something must stand before it.
    EXPECT_TRUE(hub::isHyperlinkName("a.HYP"));
    // The caption passed in is dropped here, because the name decides whether a row is a
    // hyperlink.
    EXPECT_EQ(fileRow(".hyp", 3, std::nullopt, "ignored").text, ".hyp");
}

// A closing backslash is ignored, so both spellings of a path give the same entry name. The
// leading backslash is what sets a folder apart from a file in the listing.
TEST(ListingRow, FolderRowsAreNamedByBackslashAndLastComponent) {
    EXPECT_EQ(hub::folderEntryName("C:\\Users\\anna\\Pictures"), "\\Pictures");
    EXPECT_EQ(hub::folderEntryName("C:\\Pictures\\"), "\\Pictures");
    const hub::ListingRow folder = hub::folderRow("\\Pictures");
    EXPECT_TRUE(folder.folder);
    EXPECT_EQ(folder.text, "\\Pictures");
    EXPECT_EQ(folder.subItem(hub::kNameOnDisk), "\\Pictures");
    // Folders have no size, and their empty key sorts before the digits of any file.
    EXPECT_EQ(folder.subItem(hub::kSizeKey), "");
}

// Zero gives an empty text instead of "0 files", and one takes the singular. Thousands are grouped
// in the total but not in the file count.
TEST(ListingRow, CountAndTotalTexts) {
    EXPECT_EQ(hub::directoryCountText(0), "");
    EXPECT_EQ(hub::directoryCountText(1), "1 directory");
    EXPECT_EQ(hub::directoryCountText(2), "2 directories");
    EXPECT_EQ(hub::fileCountText(0), "");
    EXPECT_EQ(hub::fileCountText(1), "1 file");
    EXPECT_EQ(hub::fileCountText(100000), "100000 files");
    EXPECT_EQ(hub::totalSizeText(0), "");
    EXPECT_EQ(hub::totalSizeText(999), "999");
    EXPECT_EQ(hub::totalSizeText(1234567), "1,234,567");
    EXPECT_EQ(hub::totalSizeText(12'345'678'901'234), "12,345,678,901,234");
}

// The result is a key for sharing icons, built from the extension without regard to case. Names
// without an extension share one key, whether they have no dot or end in one. An empty key marks a
// file whose icon must not be shared with others of its type.
TEST(IconKeys, FilesOfOneTypeShareAnIconExceptThoseThatDrawTheirOwn) {
    EXPECT_EQ(hub::iconTypeOf("a.TXT"), hub::iconTypeOf("b.txt"));
    EXPECT_NE(hub::iconTypeOf("a.txt"), hub::iconTypeOf("a.doc"));
    EXPECT_EQ(hub::iconTypeOf("README"), hub::iconTypeOf("trailing."));
    EXPECT_EQ(hub::iconTypeOf("setup.exe"), "");
    EXPECT_EQ(hub::iconTypeOf("player.desktop"), "");
    // No file name can be the folder image's key.
    EXPECT_NE(std::string(hub::kFolderIconKey).find('/'), std::string::npos);
}

} // namespace
