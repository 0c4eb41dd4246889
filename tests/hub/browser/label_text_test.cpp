// Label-list texts: the size column, the 25-character cut, folder and hyperlink marks, hidden
// extensions.
#include "hub/browser/label_text.h"
#include "hub/browser/name_text.h"

#include <gtest/gtest.h>

namespace {

// From 1 to 999 the column shows tenths of a thousand, cut rather than rounded (999 gives 0.9).
// From 1000 it shows whole thousands, also cut, so 9999 gives 9. Up to 999999999 the text is
// padded to seven characters, so the names after it line up. From 1000000000 it is the digits plus
// five blanks, which makes the column wider.
TEST(LabelText, SizeColumnByLength) {
    const struct {
        std::int64_t length;
        const char* column;
    } cases[] = {
        {0, "0      "},
        {1, "0.0    "},
        {342, "0.3    "},
        {999, "0.9    "},
        {1000, "1      "},
        {9999, "9      "},
        {10000, "10     "},
        {123456, "123    "},
        {1234567, "1234   "},
        {12345678, "12345  "},
        {999999999, "999999 "},
        {1000000000, "1000000     "},
        {12000000000, "12000000     "},
    };
    for (const auto& c : cases) EXPECT_EQ(hub::sizeColumn(c.length), c.column) << c.length;
}

// With the flag false, a length of 0 is raised before the column is made and shows as 0.0. With
// true it stays 0. Other lengths pass through.
TEST(LabelText, EmptyFilesCountAsOneByteOnlyOnASinglePage) {
    EXPECT_EQ(hub::fileLabel(hub::labelLength(0, false), "a.txt"), "0.0    a.txt");
    EXPECT_EQ(hub::fileLabel(hub::labelLength(0, true), "a.txt"), "0      a.txt");
    EXPECT_EQ(hub::labelLength(5, false), 5);
}

TEST(LabelText, LongTextsAreCutTo23CharactersAndTwoDots) {
    const std::string name22 = "abcdefghijklmnopqrstuv"; // 22 characters: 29 with the column
    // Seven characters of column and the first 16 of the name make the 23 that stay.
    EXPECT_EQ(hub::fileLabel(5000, name22), "5      abcdefghijklmnop..");
    EXPECT_EQ(hub::fileLabel(5000, "abcdefghijklmnopqr"), "5      abcdefghijklmnopqr"); // 25: whole
    // Folder names are cut the same way; characters are never split.
    EXPECT_EQ(hub::folderLabel("\\Pictures"), "       \\Pictures");
    // 7 + 19 characters are 26, one too many. The umlauts take two bytes each in UTF-8, so a cut
    // by bytes would fall earlier.
    EXPECT_EQ(hub::folderLabel("\\ÄÖÜäöüßéèêëàáâãåçñ"), "       \\ÄÖÜäöüßéèêëàáâã..");
    // Hyperlink captions are never cut.
    const std::string caption(40, 'x');
    // The mark is seven characters wide, like the normal size column, so captions line up with
    // file names.
    EXPECT_EQ(hub::hyperlinkLabel(caption), " <>    " + caption);
    EXPECT_EQ(hub::hyperlinkLabel("My inbox"), " <>    My inbox");
}

TEST(LabelText, HiddenExtensionsCutBeforeTheFirstDot) {
    EXPECT_EQ(hub::shownName("photo.holiday.jpg", false), "photo");
    EXPECT_EQ(hub::shownName("archive.tar.gz", false), "archive");
    EXPECT_EQ(hub::shownName("\\my.dir", false), "\\my");
    EXPECT_EQ(hub::shownName("README", false), "README");
    EXPECT_EQ(hub::shownName("photo.holiday.jpg", true), "photo.holiday.jpg");
}

} // namespace
