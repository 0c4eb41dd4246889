// The book reader's logic: contents titles, which page is shown, the clean-up of a book and the
// place beside the create wizard.
#include "decoder/reader/book_cleanup.h"
#include "decoder/reader/clear_place.h"
#include "decoder/reader/page_match.h"
#include "decoder/reader/page_titles.h"

#include "tests/support/suite_test.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using decoder::pageTitle;
using Lines = std::vector<std::string>;

TEST(PageTitle, FromTheFirstLinesOfAPage) {
    const struct {
        Lines lines;
        std::string title;
    } cases[] = {
        {{"<HTML><HEAD><TITLE>Beach day</TITLE></HEAD>"}, "Beach day"},
        {{"<html><head><title>", "Harbour at dusk</title>", "<body>"}, "Harbour at dusk</title>"},
        {{"<title>No end tag"}, "No end tag"},
        {{"<title>First</title>", "<body>", "<TiTlE>Second</title>"}, "Second"},
        {{"<html>", "<body>", "no title here"}, ""},
        {{"<html><title>"}, ""}, // the tag ends the page: no next line to take
        {{"<title"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(pageTitle(c.lines), c.title) << c.lines.size();
}

class ReaderFiles : public suite_test::SuiteTest {};

TEST_F(ReaderFiles, APageShorterThanElevenLinesGivesTheLinesPresent) {
    writeFile(driveC + "/w/0001.htm", "<html>\r\n<title>Short</title>\r\n</html>");
    writeFile(driveC + "/w/0002.htm", std::string(20, 'x') + "\r\n");
    std::string many;
    for (int i = 0; i < 20; ++i) many += "<title>line " + std::to_string(i) + "\r\n";
    writeFile(driveC + "/w/long.htm", many);
    EXPECT_EQ(pageTitle(decoder::firstLines("C:\\w\\0001.htm")), "Short");
    EXPECT_EQ(decoder::firstLines("C:\\w\\0001.htm").size(), 3u);
    EXPECT_EQ(pageTitle(decoder::firstLines("C:\\w\\long.htm")), "line 10"); // eleven lines read
    EXPECT_TRUE(decoder::firstLines("C:\\w\\missing.htm").empty());
    EXPECT_EQ(decoder::fileNameOf("C:\\w\\0001.htm"), "0001.htm");
}

TEST_F(ReaderFiles, ThePageShownIsFoundAmongThePagesWhateverItsCaseOrForm) {
    writeFile(driveC + "/w/0001.htm", "1");
    writeFile(driveC + "/w/0002.htm", "2");
    fs::create_directory_symlink(driveC + "/w", driveC + "/alias");
    const std::vector<std::string> pages = {"C:\\w\\0001.htm", "C:\\w\\0002.htm"};
    EXPECT_EQ(decoder::pagePosition("C:\\W\\0002.HTM", pages), 1);
    EXPECT_EQ(decoder::pagePosition("C:\\alias\\0002.htm", pages), 1);
    EXPECT_EQ(decoder::pagePosition("C:\\w\\sub\\..\\0001.htm", pages), 0);
    EXPECT_EQ(decoder::pagePosition("C:\\w\\0003.htm", pages), std::nullopt);
    EXPECT_EQ(decoder::pagePosition("", pages), std::nullopt);
}

TEST_F(ReaderFiles, CleanUpDeletesOnlyTheBooksFilesInsideTheWorkDirectory) {
    const std::string work = driveC + "/work";
    writeFile(work + "/0001.htm", "page");
    writeFile(work + "/pic.jpg", "jpeg");
    writeFile(driveC + "/keep.txt", "outside");
    writeFile(driveC + "/target.txt", "linked");
    writeFile(driveC + "/elsewhere/inner.txt", "behind a linked folder");
    fs::create_symlink(driveC + "/target.txt", work + "/link.txt");
    fs::create_directory_symlink(driveC + "/elsewhere", work + "/out");
    fs::create_directories(work + "/folder");

    const int deleted = decoder::deleteBookFiles(
        {"C:\\work\\0001.htm", "C:\\work\\pic.jpg", "C:\\work\\..\\keep.txt", "C:\\work\\link.txt",
         "C:\\work\\out\\inner.txt", "C:\\work\\folder", "C:\\work\\gone.htm"},
        "C:\\work");
    EXPECT_EQ(deleted, 3);
    EXPECT_FALSE(fs::exists(work + "/0001.htm"));
    EXPECT_FALSE(fs::exists(work + "/pic.jpg"));
    EXPECT_FALSE(fs::symlink_status(work + "/link.txt").type() == fs::file_type::symlink);
    EXPECT_EQ(readFile(driveC + "/target.txt"), "linked");
    EXPECT_EQ(readFile(driveC + "/keep.txt"), "outside");
    EXPECT_EQ(readFile(driveC + "/elsewhere/inner.txt"), "behind a linked folder");
    EXPECT_TRUE(fs::is_directory(work + "/folder"));
}

// The reader of the sizing round (9615 x 7710 with its frame) beside a small window on a
// 1280 x 1024 screen less a panel, in twips.
TEST(ClearPlace, BesideTheFirstBoxThatLeavesRoom) {
    using decoder::TwipsBox;
    const TwipsBox area{0, 0, 19200, 14940};
    const int w = 9615, h = 7710;
    const TwipsBox centred{7400, 5900, 4500, 4200}; // no room on any side of it
    const TwipsBox next{10400, 8000, 900, 500};     // room on its left
    const struct {
        std::vector<TwipsBox> keep;
        std::optional<TwipsBox> place;
    } cases[] = {
        {{{12000, 3000, 4000, 3000}}, TwipsBox{2385, 645, w, h}},   // left of it, centred across it
        {{{5000, 3000, 4000, 3000}}, TwipsBox{9000, 645, w, h}},    // no room left: right of it
        {{{2000, 200, 15000, 3000}}, TwipsBox{4692, 3200, w, h}},   // wide: below it
        {{{2000, 7000, 15000, 7000}}, std::nullopt},                // room on no side
        {{{2000, 11000, 15000, 3000}}, TwipsBox{4692, 3290, w, h}}, // low: above it
        {{{200, 14000, 900, 500}}, TwipsBox{1100, 7230, w, h}},     // right of it, kept above the foot
        {{centred, next}, TwipsBox{785, 4395, w, h}},               // the first box leaves no room
        {{centred}, std::nullopt},
        {{}, std::nullopt},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(decoder::placeClearOf(w, h, cases[i].keep, area), cases[i].place) << "case " << i;
    // A window larger than the area has no place beside anything.
    EXPECT_EQ(decoder::placeClearOf(20000, 100, {{0, 0, 10, 10}}, area), std::nullopt);
}

} // namespace
