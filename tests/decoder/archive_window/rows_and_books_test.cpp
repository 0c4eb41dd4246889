// Tables in this file keep one entry a line, laid out by hand.
// clang-format off
// The archive window's logic without the window: which rows show, where an entry's copy lies, the
// book reader's geometry from index.r29 and the hand-over of a book to a reader.
#include "decoder/archive_window/book_handover.h"
#include "decoder/archive_window/entry_copies.h"
#include "decoder/archive_window/reader_geometry.h"
#include "decoder/archive_window/visible_rows.h"
#include "tests/decoder/archive_window/recording_reader.h"
#include "tests/support/hostile_files.h"
#include "tests/support/suite_test.h"

#include "platform/system/current_dir.h"
#include "platform/system/drives.h"

#include <filesystem>
#include <functional>
#include <set>

namespace fs = std::filesystem;
using decoder::ReaderGeometry;

namespace {

// Keys move through the whole list ten rows at a time: past the shown rows the list scrolls only
// as far as keeps the selected entry in sight.
TEST(VisibleRows, KeysMoveTheSelectionAndScrollOnlyAsFarAsNeeded) {
    struct Case { int key, selected, first, total, entry, newFirst; };
    const Case cases[] = {
        {40, 3, 0, 25, 4, 0},     // Down within the shown rows
        {40, 9, 0, 25, 10, 1},    // Down past the tenth row scrolls one
        {40, 24, 15, 25, 24, 15}, // Down at the last entry stays
        {38, 10, 10, 25, 9, 9},   // Up past the first shown row scrolls back one
        {34, 0, 0, 25, 9, 0},     // Page Down to the last shown row
        {34, 9, 0, 25, 18, 9},    // and a page further
        {34, 20, 11, 25, 24, 15}, // never past the end
        {33, 18, 9, 25, 9, 9},    // Page Up
        {35, 2, 0, 25, 24, 15},   // End
        {36, 24, 15, 25, 0, 0},   // Home
        {40, -1, 4, 25, 4, 4},    // nothing selected: Down takes the top shown row
        {40, 2, 0, 5, 3, 0},      // a short list never scrolls
    };
    for (const Case& c : cases) {
        const auto to = decoder::rowForKey(c.key, c.selected, c.first, c.total);
        ASSERT_TRUE(to) << c.key << "/" << c.selected;
        EXPECT_EQ(to->entry, c.entry) << c.key << "/" << c.selected;
        EXPECT_EQ(to->first, c.newFirst) << c.key << "/" << c.selected;
    }
    EXPECT_FALSE(decoder::rowForKey(65, 3, 0, 25)) << "a letter moves nothing";
    EXPECT_FALSE(decoder::rowForKey(40, -1, 0, 0)) << "an empty list";
}

TEST(VisibleRows, TenAtATimeWithTheBarPastTen) {
    struct Case { int total, offset, first, count; bool bar; int max; };
    const Case cases[] = {
        {0, 0, 0, 0, false, 0},
        {3, 0, 0, 3, false, 0},
        {5, 3, 0, 5, false, 0},    // the offset counts only with the bar
        {10, 0, 0, 10, false, 0},
        {11, 0, 0, 10, true, 1},
        {11, 1, 1, 10, true, 1},   // one step down shows rows 1 to 10
        {25, 0, 0, 10, true, 15},
        {25, 15, 15, 10, true, 15},
        {25, 99, 15, 10, true, 15}, // never past the last ten
        {25, -4, 0, 10, true, 15},
    };
    for (const Case& c : cases) {
        const decoder::VisibleRows v = decoder::visibleRows(c.total, c.offset);
        EXPECT_EQ(v.first, c.first) << c.total << "/" << c.offset;
        EXPECT_EQ(v.count, c.count) << c.total << "/" << c.offset;
        EXPECT_EQ(v.scrollBar, c.bar) << c.total << "/" << c.offset;
        EXPECT_EQ(v.scrollMax, c.max) << c.total << "/" << c.offset;
    }
}

TEST(EntryCopies, NamesBecomePathsOnlyInsideTheWorkFolder) {
    struct Case { const char* row; const char* workDir; std::optional<std::string> copy; };
    const Case cases[] = {
        {"12/01/09 10:00 \t10\t20\t50%\treadme.txt", "C:\\work", "C:\\work\\readme.txt"},
        {"12/01/09 10:00 \t10\t20\t50%\tpics/cover.jpg", "C:\\work", "C:\\work\\pics\\cover.jpg"},
        {"a\tb\tname with blanks.txt", "C:\\", "C:\\name with blanks.txt"},
        {"pics/", "C:\\work", "C:\\work\\pics"},
        {"../x.htm", "C:\\work", std::nullopt},
        {"a/../../x.htm", "C:\\work", std::nullopt},
        {"/etc/passwd", "C:\\work", std::nullopt},
        {"\\windows\\x.dll", "C:\\work", std::nullopt},
        {"c:x.txt", "C:\\work", std::nullopt},
        {"", "C:\\work", std::nullopt},
        {"x.txt", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decoder::extractedCopyPath(c.workDir, decoder::entryNameOfRow(c.row)), c.copy) << c.row;
}

class ReaderGeometryFile : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(sys::ChDrive("C:"));
    }
};

TEST_F(ReaderGeometryFile, FourValuesAMissingOneRepeatsTheLast) {
    struct Case { const char* text; std::optional<ReaderGeometry> read; };
    const Case cases[] = {
        {"9000\r\n7000\r\n100\r\n200\r\n", ReaderGeometry{9000, 7000, 100, 200}},
        {"9000,7000,100,200", ReaderGeometry{9000, 7000, 100, 200}},
        {"8000\r\n6000\r\n", ReaderGeometry{8000, 6000, 6000, 6000}},
        {"8000\r\n", ReaderGeometry{8000, 8000, 8000, 8000}},
        {"8000.5\r\n6001.5\r\n0\r\n0\r\n", ReaderGeometry{8000, 6002, 0, 0}},
        {"", std::nullopt},
        {"0\r\n6000\r\n0\r\n0\r\n", std::nullopt},   // no width: the reader's own
        {"9000\r\n-5\r\n0\r\n0\r\n", std::nullopt},
        {"wide\r\n", std::nullopt},
    };
    for (const Case& c : cases) {
        writeFile(driveC + "/book/index.r29", c.text);
        EXPECT_EQ(decoder::readReaderGeometry("C:\\book\\index.r29"), c.read) << c.text;
    }
    EXPECT_EQ(decoder::readReaderGeometry("C:\\book\\missing.r29"), std::nullopt);
}

TEST(ReaderGeometry, FitsBackOntoTheScreen) {
    struct Case { ReaderGeometry stored, fitted; };
    const Case cases[] = {
        {{9495, 6960, 1000, 2000}, {9495, 6960, 1000, 2000}},   // on the screen: as it is
        {{20000, 6960, 1000, 2000}, {15360, 6960, 1000, 0}},    // wider than the screen
        {{7000, 6960, 1000, 14000}, {7000, 6960, 1000, 8360}},  // its right edge past the screen's
        {{7000, 9000, 5000, 100}, {7000, 9000, 2520, 100}},     // its bottom edge past the screen's
        {{7000, 30000, 5000, 100}, {7000, 11520, 0, 100}},      // taller than the screen
        {{7000, 3000, -500, -9000}, {7000, 3000, 0, 0}},        // left of and above the screen
        {{1, 1, 0, 0}, {6360, 3000, 0, 0}},                     // too small to use: grown
        {{2000, 3000, 100, 14000}, {6360, 3000, 100, 9000}},    // grown, then moved in
    };
    for (const Case& c : cases) EXPECT_EQ(decoder::fitToScreen(c.stored, 15360, 11520), c.fitted);
}

class BookHandOver : public suite_test::SuiteTest {
protected:
    void SetUp() override {
        SuiteTest::SetUp();
        ASSERT_TRUE(sys::ChDrive("C:"));
        fs::create_directories(driveC + "/work/pics");
        for (const char* name : {"0002.htm", "0001.htm", "pic.jpg", "pics/Cover.JPG", "Notes.HTML"})
            writeFile(driveC + "/work/" + name, "x");
        book.workDir = "C:\\work";
        book.extracted = [this](const std::string& path) { return extracted.count(sys::toHostPath(path)) > 0; };
        book.screenWidth = 15360;
        book.screenHeight = 11520;
    }
    // A row, and the file the extraction wrote for it (its name as stored, in any case).
    void extract(const std::string& row, const std::string& written = {}) {
        book.rows.push_back("12/01/09 10:00 \t1\t1\t0%\t" + row);
        extracted.insert(driveC + "/work/" + (written.empty() ? row : written));
    }

    decoder::BookHandOver book;
    std::set<std::string> extracted;
    archive_window_test::RecordingReader reader;
};

TEST_F(BookHandOver, FilesPagesAndTheFirstPage) {
    for (const char* row : {"0002.htm", "0001.htm", "pic.jpg"}) extract(row);
    decoder::handOverBook(book, reader);
    EXPECT_EQ(reader.fileList, (std::vector<std::string>{"C:\\work\\0001.htm", "C:\\work\\0002.htm", "C:\\work\\pic.jpg"}));
    EXPECT_EQ(reader.pageList, (std::vector<std::string>{"C:\\work\\0001.htm", "C:\\work\\0002.htm"}));
    EXPECT_EQ(reader.label, "Page 1 of 2");
    EXPECT_EQ(reader.current, "C:\\work\\0001.htm");
    EXPECT_EQ(reader.navigated, std::vector<std::string>{"C:\\work\\0001.htm"});
    EXPECT_EQ(reader.shown, 1);
    EXPECT_EQ(reader.place, (ReaderGeometry{9495, 6960, 100, 200})) << "no index.r29: the reader's own place";
}

TEST_F(BookHandOver, OnlyCopiesThisRunExtractedInsideTheWorkFolderReachTheReader) {
    extract("0001.htm");
    extract("notes.html", "Notes.HTML"); // the row in lower case finds the copy in its own case
    extract("pics/cover.jpg", "pics/Cover.JPG");
    book.rows.push_back("x\t../0001.htm");                // would lead outside
    book.rows.push_back("x\t/etc/x.htm");
    book.rows.push_back("x\tpic.jpg");                    // there, but not extracted by this run
    decoder::handOverBook(book, reader);
    EXPECT_EQ(reader.fileList, (std::vector<std::string>{"C:\\work\\0001.htm", "C:\\work\\notes.html",
                                                          "C:\\work\\pics\\cover.jpg"}));
    EXPECT_EQ(reader.pageList, (std::vector<std::string>{"C:\\work\\0001.htm", "C:\\work\\notes.html"}));
}

TEST_F(BookHandOver, TheBooksGeometryFittedToTheScreen) {
    extract("0001.htm");
    extract("index.r29");
    writeFile(driveC + "/work/index.r29", "7000\r\n3000\r\n100\r\n14000\r\n");
    decoder::handOverBook(book, reader);
    EXPECT_EQ(reader.place, (ReaderGeometry{7000, 3000, 100, 8360}));
}

// The geometry is read only from the book's own file, as a page is: a file the folder held
// before, a link, a FIFO or a huge file leave the reader its own place, and nothing waits.
TEST_F(BookHandOver, AGeometryFileNotTheBooksOwnIsNeverRead) {
    const ReaderGeometry own{9495, 6960, 100, 200};
    const std::string geometry = driveC + "/work/index.r29";
    const struct {
        const char* what;
        std::function<void()> make;
        bool books;
    } cases[] = {
        {"left by another book", [&] { writeFile(geometry, "7000\r\n3000\r\n0\r\n0\r\n"); }, false},
        {"a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", geometry); }, true},
        {"a FIFO", [&] { suite_test::makeFifo(geometry); }, true},
        {"a huge file", [&] { suite_test::makeSparseFile(geometry, 1ll << 30); }, true},
    };
    for (const auto& c : cases) {
        fs::remove(geometry);
        c.make();
        book.rows.clear();
        extracted.clear();
        extract("0001.htm");
        if (c.books) extract("index.r29");
        reader.place = own;
        suite_test::OpenWatch watch({geometry});
        decoder::handOverBook(book, reader);
        EXPECT_EQ(reader.place, own) << c.what;
        if (!c.books) {
            EXPECT_EQ(watch.opened(), std::vector<std::string>{}) << c.what;
        }
    }
}

TEST_F(BookHandOver, ABookWithoutPagesStillOpensTheReader) {
    extract("pic.jpg");
    decoder::handOverBook(book, reader);
    EXPECT_EQ(reader.label, "Page 1 of 0");
    EXPECT_TRUE(reader.navigated.empty());
    EXPECT_EQ(reader.shown, 1);
}

} // namespace
