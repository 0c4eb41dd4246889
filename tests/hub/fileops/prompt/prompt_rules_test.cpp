// The prompt dialog's rules apart from the window: the extension and type of a selected name,
// the answers OK accepts, and the on-screen keyboard's keys.
#include "hub/fileops/prompt/onscreen_keyboard.h"
#include "hub/fileops/prompt/prompt_fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using namespace hub::prompt;

// The rename extension (Label6) and the delete type (after "*.") of one name, side by side:
// the two rules read the same "." and differ only on a leading one.
TEST(PromptRules, ExtensionAndTypeOfANameAgree) {
    struct Case {
        const char* name;
        const char* extension;
        std::optional<std::string> type;
    };
    const Case cases[] = {
        {"archive.tar.gz", ".gz", "gz"}, {"File.TXT", ".txt", "TXT"},  {"report.doc", ".doc", "doc"},
        {".profile", "", "profile"},     {"README", "", std::nullopt}, {"a.b.", ".b.", "b."},
        {"name.", "", std::nullopt},     {"..x", ".x", "x"},           {".a.", "", "a."},
        {"x", "", std::nullopt},         {"", "", std::nullopt},       {"my.dir", ".dir", "dir"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(renameExtension(c.name), c.extension) << c.name;
        EXPECT_EQ(deleteType(c.name), c.type) << c.name;
    }
}

TEST(PromptRules, KeepSameExtensionAppendsOnlyWhatIsMissing) {
    struct Case {
        const char* answer;
        const char* extension;
        bool keep;
        const char* result;
    };
    const Case cases[] = {
        {"notes", ".txt", true, "notes.txt"},
        {"notes", ".txt", false, "notes"},
        {"notes.TXT", ".txt", true, "notes.TXT"},
        {"Holiday", ".jpg", true, "Holiday.jpg"},
        {"t", ".txt", true, "t.txt"},
        {"notes", "", true, "notes"},
        {"my", ".dir", true, "my.dir"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withKeptExtension(c.answer, c.extension, c.keep), c.result)
            << c.answer << " " << c.extension;
}

TEST(PromptRules, NamesAndDirectoryAnswers) {
    for (const char* plain : {"notes.txt", "a b", "x..y", "*odd?", "..."})
        EXPECT_TRUE(isPlainName(plain)) << plain;
    for (const char* bad : {"", ".", "..", "..\\x", "a/b", "a\\b", "C:x", "\\abc"})
        EXPECT_FALSE(isPlainName(bad)) << bad;

    for (const char* refused : {"abcdefghi", "abc.d", ".", "  \\abcdefg"})
        EXPECT_TRUE(directoryNameRefused(refused)) << refused;
    for (const char* accepted : {"abc", "abcdefgh", " \\abc",
                                 "\xc3\xa4\xc3\xb6\xc3\xbc"
                                 "abcde"})
        EXPECT_FALSE(directoryNameRefused(accepted)) << accepted;
    EXPECT_EQ(withoutLeadingSlashesAndBlanks(" \\ \\abc d"), "abc d");
    EXPECT_EQ(withoutLeadingSlashesAndBlanks("\\ "), "");
    EXPECT_EQ(newDirectoryPath("C:\\", "abc"), "C:\\abc");
    EXPECT_EQ(newDirectoryPath("C:\\Data", "abc"), "C:\\Data\\abc");
    EXPECT_EQ(modeOfTitle("Make Directory"), PromptMode::MakeDirectory);
    EXPECT_EQ(modeOfTitle("Rename directory"), PromptMode::Rename);
    EXPECT_EQ(modeOfTitle("Hyperlink Rename"), PromptMode::HyperlinkRename);
    EXPECT_EQ(modeOfTitle("Delete files"), PromptMode::DeleteFiles);
    EXPECT_EQ(modeOfTitle("Make"), PromptMode::None);
}

// The question before a delete for good names one entry as what it is and counts several as
// files and folders; a backslash inside a file's name (the listing's U+EF5C) is that name's own.
TEST(PromptRules, ThePermanentDeleteQuestionCountsFilesAndFolders) {
    const std::string bs = "\xEE\xBD\x9C";
    struct Case {
        std::vector<std::string> entries;
        std::string question;
    };
    const std::vector<Case> cases = {
        {{"notes.txt"}, "Delete notes.txt permanently?"},
        {{bs + "keep"}, "Delete \\keep permanently?"},
        {{"\\keep"}, "Delete the folder keep permanently?"},
        {{"\\" + bs + "x"}, "Delete the folder \\x permanently?"},
        {{"a", "b", "c"}, "Delete these 3 files permanently?"},
        {{"\\a", "\\b"}, "Delete these 2 folders permanently?"},
        {{"a", "b", "\\c"}, "Delete 2 files and 1 folder permanently?"},
        {{"a", "\\b", "\\c"}, "Delete 1 file and 2 folders permanently?"},
        {{bs + "d1", "\\d1"}, "Delete 1 file and 1 folder permanently?"},
    };
    for (const Case& c : cases) EXPECT_EQ(permanentDeleteQuestion(c.entries), c.question) << c.question;
}

// The picture grid deletes no folder: the trash's prompt offers only the files shown selected
// there, and for a folder alone nothing, as for nothing selected.
TEST(PromptRules, ThePictureGridOffersNoFolder) {
    EXPECT_EQ(deleteFields("\\d1", {"\\d1"}, true).rows, std::vector<std::string>{"\\d1"});
    const DeleteFields folder = deleteFields("\\d1", {"\\d1"}, false);
    EXPECT_TRUE(folder.rows.empty());
    EXPECT_EQ(folder.answer, "");
    EXPECT_FALSE(folder.fileSelected);
    const DeleteFields file = deleteFields("f.txt", {"\\d1", "f.txt"}, false);
    EXPECT_EQ(file.rows, std::vector<std::string>{"f.txt"});
    EXPECT_EQ(file.answer, "f.txt");
}

// The delete choice's name cut to its room, each character 1 wide: the start gives way first,
// the end (the type) stays, and a character of several bytes is never split.
TEST(PromptRules, ANameCutToFitKeepsItsEnd) {
    const auto width = [](const std::string& t) {
        double w = 0;
        for (char c : t) w += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return w;
    };
    struct Case {
        std::string name;
        double room;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"notes.txt", 9, "notes.txt"},
        {"holiday pictures, part one.jpeg", 20, "holiday...t one.jpeg"},
        {"holiday pictures, part one.jpeg", 12, "h...one.jpeg"},
        {"holiday pictures, part one.jpeg", 5, "h...g"},
        {"caf\xc3\xa9 \xc3\xa9t\xc3\xa9 menu \xc3\xa9t\xc3\xa9.txt", 12, "caf...t\xc3\xa9.txt"},
    };
    for (const Case& k : cases) {
        const std::string shown = nameToFit(k.name, k.room, width);
        EXPECT_EQ(shown, k.shown) << k.name;
        EXPECT_LE(width(shown), std::max(k.room, 5.0)) << k.name;
    }
}

TEST(OnScreenKeyboard, KeysTypeAtTheEnd) {
    EXPECT_EQ(typedWithKey(1, "a", "ab"), "aba");
    EXPECT_EQ(typedWithKey(1, "A", "ab"), "abA");
    EXPECT_EQ(typedWithKey(29, keyCaption(29), "x"), "x.");
    EXPECT_EQ(typedWithKey(46, keyCaption(46), "x"), "x.");
    EXPECT_EQ(typedWithKey(30, keyCaption(30), "x"), "x ");
    EXPECT_EQ(typedWithKey(28, keyCaption(28), "C:"), "C:\\");
    EXPECT_EQ(typedWithKey(45, keyCaption(45), "a"), "a0");
    EXPECT_EQ(typedWithKey(35, keyCaption(35), ""), "");
    EXPECT_EQ(typedWithKey(35, keyCaption(35), "ab\xc3\xa4"), "ab"); // a whole character goes
    EXPECT_EQ(typedWithKey(34, keyCaption(34), "abc"), "");
    EXPECT_TRUE(asksForUpperCase(keyCaption(kUpperCaseKey)));
    EXPECT_EQ(letterCaptionAfter("q", true), "Q");
    EXPECT_EQ(caseKeyCaptionAfter(true), "Lower case");
}

TEST(OnScreenKeyboard, KeysLieInFourRowsWithoutOverlapping) {
    for (int i = 1; i <= kKeyCount; ++i) {
        const KeyPlace a = keyPlace(i);
        EXPECT_GE(a.left, 45) << i;
        EXPECT_LE(a.left + a.width, 6610 - 45) << i;
        EXPECT_LE(a.top + a.height, 3750 - 45) << i;
        for (int j = i + 1; j <= kKeyCount; ++j) {
            const KeyPlace b = keyPlace(j);
            const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                               a.top + a.height <= b.top || b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    // The digit block sits at the right end of each row.
    EXPECT_EQ(keyPlace(36).top, keyPlace(1).top);
    EXPECT_EQ(keyPlace(45).top, keyPlace(33).top);
    EXPECT_GT(keyPlace(36).left, keyPlace(13).left + keyPlace(13).width);
    EXPECT_EQ(keyCaption(13), "m");
    EXPECT_EQ(keyCaption(14), "n");
    EXPECT_EQ(keyCaption(44), "9");
}

} // namespace
