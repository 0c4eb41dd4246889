// The book reader: a book made by the writer opened from the archive window, its page
// buttons and counter, contents, copy and find, its close, and the wizard's sizing round.
#include "decoder/books/htx_pages.h"
#include "decoder/reader/book_reader_window.h"
#include "tests/decoder/archive_window/archive_window_fixture.h"
#include "tests/support/hostile_files.h"

#include "platform/forms/testing/key_rules.h"
#include "platform/forms/testing/picture_files.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

namespace {

namespace fs = std::filesystem;
using decoder::BookReaderWindow;
using decoder::PageButton;

using archive_window_test::kHome;
const std::string kTemp = kHome + "\\temp\\";
// Three pixels: a window's place goes through whole pixels and its frame.
constexpr int kPlaceSlack = 45;

const char kPng1x1[] =
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x02\0\0\0\x90wS\xde\0\0\0\x0cIDATx\x9c"
    "c\xf8\xcf\xc0\0\0\3\1\1\0\xc9\xfe\x92\xef\0\0\0\0IEND\xae\x42\x60\x82";

// A picture of sea over sand, 240 x 160, as PNG bytes.
std::string seaAndSand() {
    QImage picture(240, 160, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, y < 90 ? QColor(40, 110 + y, 200) : QColor(230, 200 - (y - 90), 140));
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    picture.save(&out, "PNG");
    return bytes.toStdString();
}

// A page as the writer makes it: yellow letters on navy, large bold caption under the picture.
std::string writerPage(const std::string& title, const std::string& caption) {
    decoder::books::PageStyle style;
    style.fontSize = 24;
    style.bold = true;
    style.letterColour = forms::RGB(0xFF, 0xFF, 0x00);
    style.backgroundColour = forms::RGB(0x00, 0x00, 0x80);
    style.colorsChosen = true;
    return decoder::books::htxPageText({title, "pic.png", {caption}, false}, style);
}

class Reader : public archive_window_test::ArchiveWindowTest {
protected:
    // A three-page book in the writer's form, stored out of page order; its pages link on.
    void writeBook(const std::string& name, bool withGeometry) {
        std::vector<archive_test::Entry> entries = {
            {"pic.png", seaAndSand()},
            {"0003.htm", writerPage("Sunset", "The last light")},
            {"0001.htm", writerPage("Beach day", "Morning on the sand") +
                             "<a href=\"0003.htm\">to the end</a> <a href=\"../../elsewhere.htm\">away</a>"},
            {"0002.htm", writerPage("Harbour", "Boats at noon")},
        };
        if (withGeometry)
            entries.push_back({"index.r29", decoder::books::readerGeometryText(7200, 5400, 300, 450)});
        archive_test::writeArchive(driveC + "/in/" + name, entries);
    }

    // The book opened from the launcher as the chooser opens it.
    BookReaderWindow& open(const std::string& name) {
        openFromLauncher(name);
        forms::testing::settle();
        EXPECT_TRUE(decoder::bookReaderWindow.isLoaded());
        return *decoder::bookReaderWindow;
    }
};

TEST_F(Reader, ABookFromTheArchiveWindowOpensAtPageOneOfThreeAtItsGeometry) {
    writeBook("Holiday.htx", true);
    BookReaderWindow& r = open("Holiday.htx");
    EXPECT_FALSE(decoder::archiveWindow.isLoaded());
    EXPECT_FALSE(decoder::launcherWindow->Visible());
    EXPECT_TRUE(r.Visible());
    EXPECT_EQ(program.session.archiveWindowMode, 3);
    EXPECT_EQ(r.Label2.Caption(), "Page 1 of 3");
    EXPECT_EQ(r.Label1.Caption(), kTemp + "0001.htm");
    EXPECT_EQ(r.Caption(), "Beach day");
    // Places are kept to the pixel; the window's top and left read back where its frame starts.
    EXPECT_EQ(r.Width(), 7200);
    EXPECT_EQ(r.Height(), 5400);
    EXPECT_NEAR(r.Top(), 300, kPlaceSlack);
    EXPECT_NEAR(r.Left(), 450, kPlaceSlack);
    // The reading mode hides the wizard's buttons.
    EXPECT_FALSE(r.Command1.Visible());
    EXPECT_FALSE(r.Command2.Visible());
    EXPECT_NE(r.WebBrowser1.PlainText().find("Morning on the sand"), std::string::npos);
    look(r, "reader-page.png");

    // The caption's letters come out in the page's yellow on its navy.
    QImage shot(QString::fromStdString(scratch + "/reader-page.png"));
    ASSERT_FALSE(shot.isNull());
    int yellow = 0, navy = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 60) ++yellow;
            if (c.red() < 20 && c.green() < 20 && c.blue() > 100 && c.blue() < 160) ++navy;
        }
    EXPECT_GT(yellow, 50);
    EXPECT_GT(navy, 1000);
}

TEST_F(Reader, PageButtonsAndLinksMoveTheCounter) {
    writeBook("Holiday.htx", true);
    BookReaderWindow& r = open("Holiday.htx");
    const auto press = [&](PageButton b) {
        r.Command3_Click(static_cast<int>(b));
        return r.Label2.Caption();
    };
    EXPECT_EQ(press(PageButton::Previous), "Page 1 of 3"); // nothing before page 1
    EXPECT_EQ(press(PageButton::Next), "Page 2 of 3");
    EXPECT_EQ(r.Caption(), "Harbour");
    EXPECT_EQ(press(PageButton::Next), "Page 3 of 3");
    EXPECT_EQ(press(PageButton::Next), "Page 3 of 3"); // nothing after the last
    EXPECT_EQ(press(PageButton::First), "Page 1 of 3");
    EXPECT_EQ(press(PageButton::Last), "Page 3 of 3");
    EXPECT_EQ(press(PageButton::Back), "Page 1 of 3");
    r.pgmnu_Click(3); // F4, "&Next page"
    EXPECT_EQ(r.Label2.Caption(), "Page 2 of 3");

    r.Command3_Click(static_cast<int>(PageButton::First));
    r.WebBrowser1.FollowLink("0003.htm");
    EXPECT_EQ(r.Label2.Caption(), "Page 3 of 3");
    r.Command3_Click(static_cast<int>(PageButton::First));
    writeFile(driveC + "/Program Files/elsewhere.htm", "<title>Out</title>out");
    r.WebBrowser1.FollowLink("../../elsewhere.htm"); // out of the book: not shown
    EXPECT_EQ(r.Label2.Caption(), "Page 1 of 3");
    EXPECT_EQ(r.WebBrowser1.LocationURL(), kTemp + "0001.htm");
}

// A page too large to show, or with too many pictures, says so and leaves the page shown; a page
// lying in the work folder that the book does not hold is never shown, even linked from the book.
TEST_F(Reader, APageTooLargeSaysSoAndThePagesBesideTheBookStayUnshown) {
    std::string pictures;
    for (std::size_t i = 0; i <= forms::web::kMaxPagePictures; ++i) pictures += "<img src=gone.png>";
    archive_test::writeArchive(driveC + "/in/Big.htx",
                               {{"0001.htm", "<title>One</title>one <a href=\"beside.htm\">beside</a>"},
                                {"0002.htm", "<p>" + std::string(forms::web::kMaxPageBytes, 'x')},
                                {"0003.htm", pictures}});
    writeFile(sys::toHostPath(kTemp) + "beside.htm", "<title>Beside</title>the user's own");
    BookReaderWindow& r = open("Big.htx");
    EXPECT_EQ(r.Label2.Caption(), "Page 1 of 3");
    dialogs.expectMessage("0002.htm is too large to show", forms::vbOK);
    r.Command3_Click(static_cast<int>(PageButton::Next));
    EXPECT_EQ(r.Label2.Caption(), "Page 1 of 3");
    dialogs.expectMessage("0003.htm holds too many pictures to show in time: a page of a book may hold up to "
                          "1024 pictures.",
                          forms::vbOK);
    r.Command3_Click(static_cast<int>(PageButton::Last));
    EXPECT_EQ(r.Label2.Caption(), "Page 1 of 3");
    EXPECT_EQ(r.WebBrowser1.LocationURL(), kTemp + "0001.htm");
    r.WebBrowser1.FollowLink("beside.htm");
    EXPECT_EQ(r.WebBrowser1.LocationURL(), kTemp + "0001.htm");
}

// A book made by anyone: its pages name pictures outside it in every way a page can, and
// files in its folder that would hang the reader or fill its memory.
TEST_F(Reader, AHostileBookShowsItsOwnPagesAndNothingFromOutside) {
    constexpr std::int32_t kOwn = 0x20C040, kOutside = 0xFF00FF;
    const std::string secret = driveC + "/secret.png", temp = sys::toHostPath(kTemp);
    // The outside picture, named by path, by address, by steps up, and by the book's style sheet.
    const std::vector<std::string> outside = {secret, driveC + "/address.png", driveC + "/up.png",
                                              driveC + "/sheet.png"};
    for (const std::string& picture : outside) writeFile(picture, forms::testing::pngFile(60, 60, kOutside));
    std::string page1 = "<html><head><title>One</title>"
                        "<link rel=stylesheet type=\"text/css\" href=\"style.css\"></head>"
                        "<body>First<img src=\"own.png\">";
    for (const std::string& src :
         {secret, "file://" + outside[1], std::string("../../../up.png"), std::string("/dev/zero")})
        page1 += "<img src=\"" + src + "\">";
    page1 += "</body></html>";
    std::string page2 = "<html><head><title>Two</title></head><body>Second<img src=\"own.png\">";
    for (const char* src : {"link.png", "zero.png", "pipe.png", "huge.png"})
        page2 += std::string("<img src=\"") + src + "\">";
    page2 += "</body></html>";
    archive_test::writeArchive(driveC + "/in/Hostile.htx",
                               {{"0001.htm", page1},
                                {"0002.htm", page2},
                                {"own.png", forms::testing::pngFile(60, 60, kOwn)},
                                {"style.css", "body { background-image: url(file://" + outside[3] + ") }"}});

    suite_test::OpenWatch secretWatch(outside);
    BookReaderWindow& r = open("Hostile.htx");
    forms::testing::settle();
    EXPECT_EQ(r.Label2.Caption(), "Page 1 of 2");
    EXPECT_EQ(r.Caption(), "One");
    EXPECT_GT(forms::testing::pixelsOfColour(r, kOwn), 1000);
    EXPECT_EQ(forms::testing::pixelsOfColour(r, kOutside), 0);
    EXPECT_TRUE(r.Label6.Visible());
    EXPECT_EQ(r.Label6.Caption(), "5 outside files not shown");
    look(r, "reader-hostile.png");

    // Files in the book's folder that no archive holds: a link out, a device, a FIFO, 1 GB.
    fs::create_symlink(secret, temp + "/link.png");
    fs::create_symlink("/dev/zero", temp + "/zero.png");
    suite_test::makeFifo(temp + "/pipe.png");
    suite_test::makeSparseFile(temp + "/huge.png", 1ll << 30);
    suite_test::OpenWatch folderWatch({temp + "/pipe.png", temp + "/huge.png"});
    const double residentBefore = suite_test::residentMegabytes();
    r.Command3_Click(static_cast<int>(PageButton::Next));
    forms::testing::settle();
    EXPECT_EQ(r.Label2.Caption(), "Page 2 of 2");
    EXPECT_EQ(forms::testing::pixelsOfColour(r, kOutside), 0);
    EXPECT_EQ(r.Label6.Caption(), "4 outside files not shown");
    EXPECT_LT(suite_test::residentMegabytes() - residentBefore, 100);
    EXPECT_EQ(secretWatch.opened(), std::vector<std::string>{});
    EXPECT_EQ(folderWatch.opened(), std::vector<std::string>{});
}

TEST_F(Reader, ContentsListsNamesAndTitlesAndJumpsToAPage) {
    writeBook("Holiday.htx", true);
    BookReaderWindow& r = open("Holiday.htx");
    r.pgmnu_Click(6); // F6, "&Goto page..."
    EXPECT_TRUE(r.Frame2.Visible());
    EXPECT_TRUE(r.List3.Visible());
    ASSERT_EQ(r.List4.ListCount(), 3);
    EXPECT_EQ(r.List4.List(0), "0001.htm");
    EXPECT_EQ(r.List3.List(0), "Beach day  ");
    EXPECT_EQ(r.List3.List(1), "Harbour  ");
    EXPECT_EQ(r.List3.List(2), "Sunset  ");
    forms::testing::settle();
    look(r, "reader-contents.png");

    r.List3.ListIndex(2);
    EXPECT_FALSE(r.Frame2.Visible());
    EXPECT_EQ(r.Label2.Caption(), "Page 3 of 3");
    r.Command4_Click();
    r.command5_Click();
    EXPECT_FALSE(r.Frame2.Visible());
}

TEST_F(Reader, FindSelectsAndCopyTakesTheSelection) {
    writeBook("Holiday.htx", true);
    BookReaderWindow& r = open("Holiday.htx");
    ASSERT_TRUE(r.WebBrowser1.FindNext("sand"));
    r.cpmnu_Click(1);
    EXPECT_EQ(forms::Clipboard::GetText(), "sand");
    r.cpmnu_Click(3);
    r.cpmnu_Click(1);
    EXPECT_NE(forms::Clipboard::GetText().find("Morning on the sand"), std::string::npos);
}

TEST_F(Reader, ClosingDeletesTheBookAndBringsTheLauncherBack) {
    writeBook("Holiday.htx", true);
    writeFile(sys::toHostPath(kHome) + "/outside.txt", "keep me");
    BookReaderWindow& r = open("Holiday.htx");
    r.addFile(kTemp + "..\\outside.txt");
    dialogs.expectMessage("To open another HTX book", forms::vbOK);
    r.ope_Click();
    r.wxd_Click(); // "E&xit", Del
    forms::testing::settle();

    EXPECT_FALSE(decoder::bookReaderWindow.isLoaded());
    for (const char* name : {"0001.htm", "0002.htm", "0003.htm", "pic.png", "index.r29"})
        EXPECT_FALSE(fs::exists(sys::toHostPath(kTemp + name))) << name;
    EXPECT_EQ(readFile(sys::toHostPath(kHome) + "/outside.txt"), "keep me");
    decoder::LauncherWindow& launcher = *decoder::launcherWindow;
    EXPECT_TRUE(launcher.Visible());
    EXPECT_FALSE(launcher.Label1.Visible());
    EXPECT_EQ(launcher.Label3.Caption(), "");
    EXPECT_EQ(launcher.apt[1].Caption(), "Select/Open/View a file");
    EXPECT_EQ(launcher.apt[2].Caption(), "Create compressed or encoded file");
    EXPECT_EQ(endCalls, 0);
}

TEST_F(Reader, ABookWithoutGeometryKeepsTheLoadsSizeCentred) {
    writeBook("Plain.htx", false);
    BookReaderWindow& r = open("Plain.htx");
    EXPECT_EQ(r.Width(), 9495);
    EXPECT_EQ(r.Height(), 6960);
    EXPECT_NEAR(r.Left(), (forms::Screen::Width() - 9495) / 2, kPlaceSlack);
    EXPECT_NEAR(r.Top(), (forms::Screen::Height() - 6960) / 2, kPlaceSlack);
}

TEST_F(Reader, TheSizingRoundKeepsTheWindowsPlaceAndDeletesNothing) {
    writeFile(driveC + "/site/index.htm", "<title>Home</title><img src=\"a.png\">Welcome");
    writeFile(driveC + "/site/a.png", std::string(kPng1x1, sizeof kPng1x1 - 1));
    decoder::calls().sizeBookReader("C:\\site\\index.htm");
    BookReaderWindow& r = *decoder::bookReaderWindow;
    EXPECT_TRUE(r.Visible());
    EXPECT_EQ(r.Caption(), decoder::kSizeReaderCaption);
    EXPECT_FALSE(r.Command3[4].Visible());
    EXPECT_FALSE(r.Command4.Visible());
    EXPECT_TRUE(r.Command1.Visible());
    EXPECT_TRUE(r.Command2.Visible());
    EXPECT_NE(r.WebBrowser1.PlainText().find("Welcome"), std::string::npos);

    r.Move(600, 450, 8000, 6000);
    const decoder::Session& s = program.session;
    EXPECT_NEAR(s.readerWidth, 8000, kPlaceSlack);
    EXPECT_NEAR(s.readerHeight, 6000, kPlaceSlack);
    EXPECT_NEAR(s.readerTop, 450, kPlaceSlack);
    EXPECT_NEAR(s.readerLeft, 600, kPlaceSlack);
    EXPECT_NEAR(r.Command2.Left(), 8000 + decoder::kReaderFrameWidth - 1215 - 270, kPlaceSlack);
    const int left = s.readerLeft;
    r.Move(3000, 900); // a move alone stores nothing
    forms::testing::settle();
    EXPECT_EQ(s.readerLeft, left);
    r.command1_Click();
    EXPECT_FALSE(decoder::bookReaderWindow.isLoaded());
    EXPECT_TRUE(fs::exists(driveC + "/site/index.htm"));
    EXPECT_TRUE(fs::exists(driveC + "/site/a.png"));
}

// The reader keeps the rules every window keeps for keys, as it opens: a held key acts once,
// nothing acts under a box, Escape is its Cancel's.
TEST_F(Reader, KeysActOncePerPressAndNeverUnderABox) {
    writeBook("Keys.htx", false);
    EXPECT_EQ(forms::testing::keyRuleFaults(open("Keys.htx"), dialogs), std::vector<std::string>{});
}

} // namespace
