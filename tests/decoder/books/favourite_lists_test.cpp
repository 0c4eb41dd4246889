/*
 * Checks how lists of favourite pictures are added to, removed from, counted, read and copied out,
 * down to the bytes in the file. A list test writes the list through its host path, calls the code
 * under test with the Windows path of the same file, and looks at the return value and at what is
 * on the drive afterwards. The name and message functions are checked without a drive. The copy
 * tests build on the list fixture and add pictures, an output folder and scripted answers about
 * replacing files.
 */
#include "decoder/books/favourite_copy.h"
#include "decoder/books/favourite_lists.h"
#include "decoder/books/picture_names.h"
#include "tests/support/suite_test.h"

#include <filesystem>
#include <map>

namespace {

using namespace decoder::books;

class FavouriteListsTest : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        std::filesystem::create_directories(driveC + "/prog");
    }
    // listHost and list name one file twice: the host path for the test's own reads and writes,
    // the Windows path for the code under test. Folder and extension must stay in step.
    std::string listHost(const std::string& name = "default") const {
        return driveC + "/prog/" + name + ".fpl";
    }
    static std::string list(const std::string& name = "default") { return "C:\\prog\\" + name + ".fpl"; }
};

// Both ends are included, so in a list that starts at 1, line n names n.jpg.
std::string numbered(int from, int to) {
    std::string bytes;
    for (int i = from; i <= to; ++i) bytes += "C:\\p\\" + std::to_string(i) + ".jpg\r\n";
    return bytes;
}

TEST(FavouriteNames, EntriesNamesAndCountTexts) {
    EXPECT_EQ(favouriteListPath("C:\\prog", "holiday"), "C:\\prog\\holiday.fpl");
    EXPECT_EQ(favouriteListName("holiday.fpl"), "holiday");
    // An entry: the folder, a backslash unless it ends in one, the name; its name part.
    EXPECT_EQ(joinWindowsPath("C:\\", "cat.jpg"), "C:\\cat.jpg");
    EXPECT_EQ(joinWindowsPath("D:\\pics", "cat.jpg"), "D:\\pics\\cat.jpg");
    EXPECT_EQ(fileNameOfPath("D:\\pics\\cat.jpg"), "cat.jpg");
    EXPECT_EQ(fileNameOfPath("cat.jpg"), "cat.jpg");
    EXPECT_EQ(favouritesCountText(0), "No pictures on the list");
    EXPECT_EQ(favouritesCountText(1), "1 picture on the list");
    EXPECT_EQ(favouritesCountText(2), "2 pictures on the list");
}

TEST(FavouriteNames, TypedNamesMustBeOnePlainName) {
    for (const char* good : {"holiday", "my pics", "2024-06"}) EXPECT_TRUE(isUsableTypedName(good)) << good;
    // Refused are the empty name, path separators, the dot names, characters Windows forbids in
    // file names, the comma and semicolon, and a closing dot or space, which Windows would strip.
    for (const char* bad :
         {"", "a\\b", "a/b", "..", ".", "x:y", "a*", "a?", "<a>", "a|b", "a\"b", "a,b", "a;b", "a.", "a "})
        EXPECT_FALSE(isUsableTypedName(bad)) << bad;
}

// One row: the list before, the operation, the outcome and the list after.
TEST_F(FavouriteListsTest, OperationsTable) {
    struct Case {
        const char* what;
        std::string before; // "-" for no file
        bool add;           // add, else remove
        std::string picture;
        std::string after;
        // Read for add rows only; a remove row expects true and leaves this at its default.
        AddOutcome outcome = AddOutcome::Added;
    };
    // The duplicate check covers the first 2,000 entries. late.jpg stands at place 2,001 and is
    // therefore added a second time, while 2000.jpg is still found and refused.
    const std::string big = numbered(1, 2000) + "C:\\p\\late.jpg\r\n";
    // Adding keeps the bytes already there, apart from supplying a missing last line end, while
    // removing writes the remaining entries anew with CR LF. Entries are matched as whole lines,
    // whatever their case or quotes.
    const Case cases[] = {
        {"first add creates the list", "-", true, "C:\\cat.jpg", "C:\\cat.jpg\r\n"},
        {"duplicate in another case", "C:\\Pics\\Cat.JPG\r\n", true, "c:\\pics\\cat.jpg",
         "C:\\Pics\\Cat.JPG\r\n", AddOutcome::AlreadyListed},
        {"only at place 2,001: appended again", big, true, "C:\\P\\LATE.jpg", big + "C:\\P\\LATE.jpg\r\n"},
        {"at place 2,000: refused", big, true, "C:\\p\\2000.jpg", big, AddOutcome::AlreadyListed},
        {"quoted line is the same picture", "\"C:\\a,b.jpg\"\r\n", true, "C:\\a,b.jpg", "\"C:\\a,b.jpg\"\r\n",
         AddOutcome::AlreadyListed},
        {"an editor's missing last line end", "C:\\a.jpg", true, "C:\\b.jpg", "C:\\a.jpg\r\nC:\\b.jpg\r\n"},
        {"LF-only lines are whole entries", "C:\\a.jpg\nC:\\b.jpg\n", true, "C:\\B.JPG",
         "C:\\a.jpg\nC:\\b.jpg\n", AddOutcome::AlreadyListed},
        {"remove every copy, others kept",
         "C:\\x\\A.jpg\r\nC:\\k\\One.jpg\r\nc:\\X\\a.JPG\r\nC:\\k\\Two.jpg\r\n", false, "C:\\x\\a.jpg",
         "C:\\k\\One.jpg\r\nC:\\k\\Two.jpg\r\n"},
        {"a comma path stays one line", "C:\\p\\a,b.jpg\r\nC:\\p\\c.jpg\r\n", false, "C:\\p\\c.jpg",
         "C:\\p\\a,b.jpg\r\n"},
        {"remove a comma path", "C:\\p\\a,b.jpg\r\n\"C:\\p\\a,b.jpg\"\r\nC:\\p\\c.jpg\r\n", false,
         "C:\\p\\A,B.jpg", "C:\\p\\c.jpg\r\n"},
        {"LF-only file rewritten with CR LF", "C:\\a.jpg\nC:\\b.jpg\nC:\\c.jpg", false, "C:\\b.jpg",
         "C:\\a.jpg\r\nC:\\c.jpg\r\n"},
        {"remove from a missing list creates it empty", "-", false, "C:\\a.jpg", ""},
        {"letters beyond ASCII compare without case", "C:\\Bilder\\Ärger.jpg\r\nC:\\b.jpg\r\n", false,
         "c:\\bilder\\äRGER.JPG", "C:\\b.jpg\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list of the row before must go, or a row marked "-" would start with a file.
        std::filesystem::remove(listHost());
        if (c.before != "-") writeFile(listHost(), c.before);
        if (c.add)
            EXPECT_EQ(addFavourite(list(), c.picture), c.outcome);
        else
            EXPECT_TRUE(removeFavourite(list(), c.picture));
        EXPECT_EQ(readFile(listHost()), c.after);
    }
    EXPECT_EQ(alreadyListedMessage("C:\\cat.jpg"), "C:\\cat.jpg is already on the Favorite Pictures list.");
}

TEST_F(FavouriteListsTest, AReadOnlyListIsLeftAsItIs) {
    namespace fs = std::filesystem;
    writeFile(listHost(), "C:\\a.jpg\r\nC:\\b.jpg\r\n");
    // The same bits are compared again below, so code that lifted the protection to write the list
    // would fail here.
    fs::permissions(listHost(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(addFavourite(list(), "C:\\c.jpg"), AddOutcome::NotWritten);
    EXPECT_FALSE(removeFavourite(list(), "C:\\a.jpg"));
    EXPECT_EQ(readFile(listHost()), "C:\\a.jpg\r\nC:\\b.jpg\r\n");
    EXPECT_EQ(fs::status(listHost()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // A list whose folder is gone cannot be made.
    EXPECT_EQ(addFavourite("C:\\gone\\default.fpl", "C:\\c.jpg"), AddOutcome::NotWritten);
    EXPECT_FALSE(removeFavourite("C:\\gone\\default.fpl", "C:\\c.jpg"));
}

TEST_F(FavouriteListsTest, RemovalKeepsEveryOtherLineOfALongList) {
    // 3,000 entries go past the 2,000 that the duplicate check reads; a removal with that limit
    // would lose the tail.
    writeFile(listHost(), numbered(1, 3000));
    ASSERT_TRUE(removeFavourite(list(), "C:\\p\\1500.jpg"));
    const std::vector<std::string> left = readFavourites(list());
    ASSERT_EQ(left.size(), 2999u);
    // Indexes count from 0: index 1499 held 1500.jpg before the removal, so the gap must close
    // exactly there.
    EXPECT_EQ(left[1498], "C:\\p\\1499.jpg");
    EXPECT_EQ(left[1499], "C:\\p\\1501.jpg");
    EXPECT_EQ(left.back(), "C:\\p\\3000.jpg");
    // Nothing is left behind in the folder but the list.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(driveC + "/prog"), {}), 1);
}

TEST_F(FavouriteListsTest, CountsNonEmptyEntriesOfAnyLineEnds) {
    // A lone CR, a lone LF and a CR LF pair each end one line, which makes a, b, c and d four
    // entries. A line of blanks and empty quotes is no entry, so x is counted alone.
    const std::map<std::string, std::size_t> counts = {{"", 0},
                                                       {"C:\\a.jpg\r\n", 1},
                                                       {"C:\\a.jpg\r\n\r\nC:\\b.jpg\r\n", 2},
                                                       {"a\rb\nc\r\nd", 4},
                                                       {"  \"\"  \n x\n", 1}};
    for (const auto& [bytes, count] : counts) {
        writeFile(listHost(), bytes);
        EXPECT_EQ(countFavourites(list()), count) << bytes;
    }
    EXPECT_EQ(countFavourites(list("missing")), 0u);
    EXPECT_FALSE(std::filesystem::exists(listHost("missing"))); // counting creates nothing
}

TEST_F(FavouriteListsTest, WizardTakesWholeLinesAndTheirNameParts) {
    // The comma must not split the first path, the blank line is dropped and the quotes are taken
    // off the last one.
    writeFile(listHost(), "C:\\p\\a,b.jpg\r\ncat.jpg\n\r\n\"D:\\x\\Dog.png\"\r\n");
    const std::vector<std::string> pictures = favouritesForWizard(list());
    EXPECT_EQ(pictures, (std::vector<std::string>{"C:\\p\\a,b.jpg", "cat.jpg", "D:\\x\\Dog.png"}));
    std::vector<std::string> names;
    for (const std::string& picture : pictures) names.push_back(fileNameOfPath(picture));
    EXPECT_EQ(names, (std::vector<std::string>{"a,b.jpg", "cat.jpg", "Dog.png"}));
    EXPECT_TRUE(favouritesForWizard(list("missing")).empty());
}

class FavouriteCopyTest : public FavouriteListsTest {
protected:
    // Gives the same answer to each question and records the file asked about, so a test can check
    // both the result and how often the user would be asked.
    struct Answers : CopyQuestions {
        ReplaceAnswer answer = ReplaceAnswer::Yes;
        std::vector<std::string> asked;
        ReplaceAnswer replaceExisting(const std::string& file) override {
            asked.push_back(file);
            return answer;
        }
    } answers;
    void SetUp() override {
        FavouriteListsTest::SetUp();
        // Two pictures share a name but differ in content, so the file in the output folder tells
        // which one was written last.
        writeFile(driveC + "/one/cat.jpg", "first cat");
        writeFile(driveC + "/two/cat.jpg", "second cat");
        writeFile(driveC + "/two/dog.jpg", "dog");
        std::filesystem::create_directories(driveC + "/out");
    }
};

TEST_F(FavouriteCopyTest, LaterPictureOfOneNameWinsWithoutAsking) {
    writeFile(listHost(), "C:\\one\\cat.jpg\r\nC:\\two\\cat.jpg\r\n\r\nC:\\two\\dog.jpg\r\n");
    const CopyReport report = copyFavourites(list(), "C:\\out", answers);
    // Both cats count as copied, though the folder ends with two files. The first cat was put
    // there by this same run, so replacing it needs no question.
    EXPECT_EQ(report.copied, 3u);
    EXPECT_EQ(report.failed, 0u);
    EXPECT_TRUE(answers.asked.empty());
    EXPECT_EQ(readFile(driveC + "/out/cat.jpg"), "second cat");
    EXPECT_EQ(notCopiedMessage(report), "");
}

// The file in the way is asked about once, however many pictures of its name the list holds.
TEST_F(FavouriteCopyTest, FileAlreadyThereIsReplacedOnlyOnYes) {
    writeFile(listHost(), "C:\\one\\cat.jpg\r\nC:\\two\\dog.jpg\r\nC:\\two\\cat.jpg\r\n");
    const std::pair<ReplaceAnswer, std::string> rows[] = {{ReplaceAnswer::No, "old cat"},
                                                          {ReplaceAnswer::Cancel, "old cat"},
                                                          {ReplaceAnswer::Yes, "second cat"}};
    for (const auto& [answer, cat] : rows) {
        // Without this reset the dog copied in the No round would still be there in the Cancel
        // round and fail its check.
        writeFile(driveC + "/out/cat.jpg", "old cat");
        std::filesystem::remove(driveC + "/out/dog.jpg");
        answers.answer = answer;
        answers.asked.clear();
        const CopyReport report = copyFavourites(list(), "C:\\out", answers);
        EXPECT_EQ(answers.asked, std::vector<std::string>{"C:\\out\\cat.jpg"});
        EXPECT_EQ(readFile(driveC + "/out/cat.jpg"), cat);
        EXPECT_EQ(report.cancelled, answer == ReplaceAnswer::Cancel);
        // No keeps the old file against both cats, so kept is 2 while the dog is still copied.
        // Cancel comes at the first line, before the dog is reached, and counts nothing as kept.
        EXPECT_EQ(report.kept, answer == ReplaceAnswer::No ? 2u : 0u);
        EXPECT_EQ(std::filesystem::exists(driveC + "/out/dog.jpg"), answer != ReplaceAnswer::Cancel);
    }
}

TEST_F(FavouriteCopyTest, MissingPicturesAndBadNamesAreCountedIntoOneMessage) {
    // Three lines fail: a file that does not exist, the name part ".." and an empty name part. The
    // dog is copied all the same.
    writeFile(listHost(), "C:\\gone\\x.jpg\r\nC:\\two\\dog.jpg\r\nC:\\two\\..\r\nC:\\two\\\r\n");
    const CopyReport report = copyFavourites(list(), "C:\\", answers);
    EXPECT_EQ(report.copied, 1u);
    EXPECT_EQ(report.failed, 3u);
    EXPECT_EQ(readFile(driveC + "/dog.jpg"), "dog");
    EXPECT_EQ(notCopiedMessage(report), "3 pictures on the list could not be copied.");
    EXPECT_EQ(notCopiedMessage({.failed = 1}), "1 picture on the list could not be copied.");
}

} // namespace
