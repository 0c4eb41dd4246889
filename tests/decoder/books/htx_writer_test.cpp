// HTX books: the pages as written, the archive's entries and their order, the geometry file,
// and the user's files left as they were.
#include "decoder/books/htx_pages.h"
#include "decoder/books/htx_writer.h"
#include "tests/decoder/books/books_fixture.h"

#include "platform/system/atomic_file.h"

#include <filesystem>

using namespace decoder::books;

namespace {

// Collects the messages in order and answers No to every question, so no test here depends on a
// Yes.
class Dialogs : public decoder::ArchiveDialogs {
public:
    std::vector<std::string> messages;
    void message(const std::string& text) override { messages.push_back(text); }
    bool askYesNo(const std::string&) override { return false; }
};

// The expected pages are whole files under BOOK_FIXTURES, compared byte for byte, so line ends and
// blanks count too.
std::string fixture(const std::string& name) {
    return sys::readHostFile(std::string(BOOK_FIXTURES) + "/" + name);
}

// A complete job with three pictures, which each test changes only where its own case differs. The
// changes must be made before writeHtxBook is called.
class HtxBook : public books_test::BooksTest {
protected:
    void SetUp() override {
        BooksTest::SetUp();
        session.programDir = "C:\\home";
        job.picturePaths = {picture("a.bmp", "AAA"), picture("b.bmp", "BBBB"), picture("c.bmp", "CC")};
        job.titleEntries = {"1Title A", "0Title B", "1Title C"};
        // These count the pictures from 0, so page 1 shows c.bmp, page 2 a.bmp and page 3 b.bmp.
        // The order differs from that of picturePaths so that mixing the two up is noticed.
        job.pageOrder = {"2", "0", "1"};
        job.programDir = "C:\\home";
        job.directory = "C:\\out";
        job.typedName = "holiday";
        job.style.fontSize = 18;
        job.style.bold = job.style.italic = true;
        // Colours keep red in the lowest byte: 255 is pure red, FF0000 on the page, and 0xC0FFFF
        // becomes FFFFC0.
        job.style.chooseLetterColour(255);
        job.style.chooseBackground(0xC0FFFF);
        // Screen sizes are in twips, at 15 to the pixel, so this is 15360 by 11520.
        job.screenWidthTwips = 1024 * 15;
        job.screenHeightTwips = 768 * 15;
        // One caption of a single line and one of two lines, as a line end has to become a break
        // on the page. Only two caption files are written for the three pictures.
        writeFile(driveC + "/home/temp1.txt", "Caption A");
        writeFile(driveC + "/home/temp2.txt", "Line one\r\nLine two");
    }
    decoder::Session session;
    decoder::NewZip zip;
    Dialogs dialogs;
    HtxJob job;
};

} // namespace

TEST_F(HtxBook, PagesInPageOrderPicturesFirstGeometryLast) {
    const HtxWriteOutcome out = writeHtxBook(job, session, zip, dialogs);
    ASSERT_EQ(out.result, HtxWriteResult::Written);
    EXPECT_EQ(out.fileName, "holiday.htx");
    EXPECT_EQ(dialogs.messages, std::vector<std::string>{"Done."});
    const auto book = books_test::zipEntries(outHost() + "/holiday.htx");
    std::vector<std::string> names;
    for (const auto& e : book) names.push_back(e.first);
    // Pictures keep the order of the job, while the pages are numbered in page order.
    EXPECT_EQ(names, (std::vector<std::string>{"a.bmp", "b.bmp", "c.bmp", "0001.htm", "0002.htm", "0003.htm",
                                               "index.r29"}));
    // Stops here if an entry is missing, since the checks below index up to 6.
    ASSERT_EQ(book.size(), 7u);
    EXPECT_EQ(book[0].second, "AAA");
    EXPECT_EQ(book[3].second, fixture("0001.htm"));
    EXPECT_EQ(book[4].second, fixture("0002.htm"));
    EXPECT_EQ(book[5].second, fixture("0003.htm"));
    // The width is the full 15360 twips. The height is 11520 less 600, or 10920.
    EXPECT_EQ(book[6].second, "15360\r\n10920\r\n0\r\n0\r\n");
    // "Create only the HTX file": nothing but the book beside it, nothing left in the staging place.
    std::vector<std::string> beside;
    for (const auto& e : std::filesystem::directory_iterator(outHost()))
        beside.push_back(e.path().filename());
    EXPECT_EQ(beside, std::vector<std::string>{"holiday.htx"});
    // A written book becomes the session's current file. The failing case at the end of this file
    // checks that the name then stays empty.
    EXPECT_EQ(session.currentName, "holiday.htx");
    EXPECT_EQ(session.currentDir, "C:\\out");
    EXPECT_EQ(session.workDir, "C:\\out");
    // Copies the book out for a look by hand when the variable names a folder. Overwriting lets
    // the test be run again with the same folder.
    if (const char* keep = std::getenv("BOOKS_KEEP_DIR"))
        std::filesystem::copy_file(outHost() + "/holiday.htx", std::string(keep) + "/holiday.htx",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST_F(HtxBook, PageTextWithoutColoursAndAtTwelvePoints) {
    // An untouched style is 12 points with no colours chosen, so the page has a bare body tag and
    // the caption gets no tags around it.
    PageStyle plain;
    const std::string text = htxPageText({"T", "p.jpg", {"one", "two"}, false}, plain);
    EXPECT_NE(text.find("</title></head>\r\n<body>&nbsp;<br>&nbsp;\r\n"), std::string::npos);
    EXPECT_NE(text.find("<center>\r\none<br>\r\ntwo</center></td></tr></table>"), std::string::npos);
    EXPECT_EQ(captionBlock({"x"}, plain), "x");
    EXPECT_EQ(htxPageName(10), "0010.htm");
    EXPECT_EQ(htxPageName(100), "0100.htm");
    EXPECT_EQ(htxPageName(1000), "1000.htm");
    // Page numbers are padded to four digits. One that needs five has no name, and the caller gets
    // an empty string.
    EXPECT_EQ(htxPageName(10000), "");
    EXPECT_EQ(htxFileName("holiday"), "holiday.htx");
    // A name already ending in htx stays as typed, even without a dot, while "hx" gets the ending
    // added.
    EXPECT_EQ(htxFileName("myhtx"), "myhtx");
    EXPECT_EQ(htxFileName("hx"), "hx.htx");
}

TEST_F(HtxBook, UserFilesKeepTheirBytes) {
    // A picture already in the book's folder, an old first page and an old geometry file.
    writeFile(outHost() + "/0001.htm", "old page");
    writeFile(outHost() + "/index.r29", "1\r\n2\r\n");
    writeFile(outHost() + "/here.bmp", "HERE");
    // This picture lies in the very folder the book goes to, so copying it out must not damage its
    // own source.
    job.picturePaths[1] = "C:\\out\\here.bmp";
    job.keepExtraFiles = true;
    const HtxWriteOutcome out = writeHtxBook(job, session, zip, dialogs);
    ASSERT_EQ(out.result, HtxWriteResult::Written);
    EXPECT_EQ(readFile(outHost() + "/0001.htm"), "old page");
    EXPECT_EQ(readFile(outHost() + "/index.r29"), "1\r\n2\r\n");
    EXPECT_EQ(readFile(outHost() + "/here.bmp"), "HERE");
    EXPECT_EQ(readFile(outHost() + "/0002.htm"), fixture("0002.htm")); // the free names are copied out
    EXPECT_EQ(readFile(outHost() + "/a.bmp"), "AAA");
    // Only names the writer wanted to use and found taken are reported. here.bmp was there too,
    // but it is the picture itself and is not listed.
    EXPECT_EQ(out.keptBack, (std::vector<std::string>{"0001.htm", "index.r29"}));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    // The warning about files kept back comes before "Done."
    EXPECT_NE(dialogs.messages[0].find("0001.htm"), std::string::npos);
    EXPECT_EQ(dialogs.messages[1], "Done.");
    EXPECT_EQ(books_test::zipEntries(outHost() + "/holiday.htx")[1].second, "HERE");
}

TEST_F(HtxBook, RepeatedNamesPasswordAndTakenNames) {
    writeFile(driveC + "/other/a.bmp", "OTHER");
    // Two pictures from different folders now share the name a.bmp, and one archive has to hold
    // both.
    job.picturePaths[1] = "C:\\other\\a.bmp";
    job.password = "secret";
    job.typedName = "myhtx";
    ASSERT_EQ(writeHtxBook(job, session, zip, dialogs).result, HtxWriteResult::Written);
    const auto book = books_test::zipEntries(outHost() + "/myhtx", "secret");
    ASSERT_EQ(book.size(), 7u);
    EXPECT_EQ(book[1], (std::pair<std::string, std::string>{"a~2.bmp", "OTHER"}));
    // The renaming has to reach the page as well, or it would show the other a.bmp.
    EXPECT_NE(book[5].second.find("\"a~2.bmp\""), std::string::npos); // page 3 shows picture 1
    EXPECT_EQ(session.zipPassword, "secret");

    // The same job again meets its own book. A new recorder is used so that only the refusal is
    // counted.
    Dialogs again;
    const HtxWriteOutcome taken = writeHtxBook(job, session, zip, again);
    EXPECT_EQ(taken.result, HtxWriteResult::NameTaken);
    EXPECT_EQ(again.messages.size(), 1u);
}

TEST_F(HtxBook, AFailingPackLeavesNoBookAndNoDone) {
    // Every write to the archive now fails as if the disk were full.
    zip.zipLibrary.settings().writeFault = [](std::uint64_t, std::size_t) { return ENOSPC; };
    const HtxWriteOutcome out = writeHtxBook(job, session, zip, dialogs);
    EXPECT_EQ(out.result, HtxWriteResult::Failed);
    // A partly written archive must not stay behind, under its own name or a temporary one.
    EXPECT_TRUE(std::filesystem::is_empty(outHost()));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Finding the text at position 0 means that the message starts with it; the words after it are
    // left open.
    EXPECT_EQ(dialogs.messages[0].rfind("ZIP error: ", 0), 0u);
    EXPECT_TRUE(session.currentName.empty());
}
