// The page view: what a page may read, links, history, titles, copy, find and print.
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/web_page_rules.h"
#include "platform/forms/webbrowser.h"
#include "tests/support/hostile_files.h"

#include "platform/forms/testing/picture_files.h"
#include "tests/platform/forms/page_form.h"

#include <QByteArray>

#include <arpa/inet.h>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

using namespace forms;
using forms::testing::FormsTest;
using forms::testing::PageForm;

namespace {

// A listening socket on the loopback that counts the connections a page made to it.
class CountingServer {
public:
    // Binds to whatever port the system has free and publishes it in `port`, so runs side by side
    // don't clash. Connections queue in the kernel until connections() takes them, so a page's
    // attempt counts even though nobody accepts while it loads.
    CountingServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        // Zeroing the address leaves sin_port at 0, which asks bind() to choose the port;
        // getsockname() below reads the choice back.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(listen(fd_, 8), 0);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        // Without O_NONBLOCK the accept() loop in connections() would hang once the queue is empty
        // instead of ending on -1.
        fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~CountingServer() { close(fd_); }
    // Drains the queue, so each call counts just the connections made since the last one.
    int connections() {
        int n = 0;
        for (int c; (c = accept(fd_, nullptr, nullptr)) >= 0; ++n) close(c);
        return n;
    }
    int port = 0;

private:
    int fd_ = -1;
};

// kOutsideColour reads the same with red and blue swapped, so it also matches the #FF00FF a style
// sheet sets further down. Everything a page must not show is painted in it, and a single pixel
// count covers all of it.
constexpr std::int32_t kOwnColour = 0x20C040, kOutsideColour = 0xFF00FF;

std::string pngOf(std::int32_t colour) { return forms::testing::pngFile(40, 40, std::uint32_t(colour)); }

// The literal is split in two because a hex escape takes every hex digit after it: joined up, the
// "c" that opens the second line would become part of \x9c.
const char kPng1x1[] =
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x02\0\0\0\x90wS\xde\0\0\0\x0cIDATx\x9c"
    "c\xf8\xcf\xc0\0\0\3\1\1\0\xc9\xfe\x92\xef\0\0\0\0IEND\xae\x42\x60\x82";

class WebBrowserTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        book = driveC + "/book";
        std::filesystem::create_directories(book);
        // The explicit length keeps the zero bytes inside the picture, where a plain C string
        // would stop at the first; the -1 drops the literal's own terminator.
        writeFile(book + "/ok.png", std::string(kPng1x1, sizeof kPng1x1 - 1));
    }
    void page(const std::string& name, const std::string& html) { writeFile(book + "/" + name, html); }
    // The folder as the host names it. Tests write files through this path and open them in the
    // view as C:\book.
    std::string book;
};

TEST_F(WebBrowserTest, AHostilePageShowsNothingFromOutsideItsFolderAndRunsNoScript) {
    CountingServer server;
    const std::string secret = driveC + "/secret.png",
                      web = "http://127.0.0.1:" + std::to_string(server.port);
    // The outside picture, and copies that only a style sheet, a table and a style attribute name.
    const std::vector<std::string> outside = {secret, driveC + "/sheet.png", driveC + "/table.png",
                                              driveC + "/styled.png"};
    for (const std::string& picture : outside) writeFile(picture, pngOf(kOutsideColour));
    writeFile(book + "/own.png", pngOf(kOwnColour));
    std::filesystem::create_symlink(secret, book + "/link.png");
    std::filesystem::create_symlink("/dev/zero", book + "/zero.png");
    suite_test::makeFifo(book + "/pipe.png");
    suite_test::makeSparseFile(book + "/huge.png", 1ll << 30);
    writeFile(book + "/broken.png", "\x89PNG\r\n\x1a\n damaged");
    // The sheet itself lies in the folder and may be read; what must be refused is the address
    // inside it.
    writeFile(book + "/style.css", "body { background-image: url(file://" + driveC + "/sheet.png) }");
    // The outside picture carried inside the page. No file is opened and no connection made for
    // it, so only the pixel count can show that it was drawn.
    const std::string outsideData =
        "data:image/png;base64," + QByteArray::fromStdString(pngOf(kOutsideColour)).toBase64().toStdString();
    std::string html = "<html><head><title>Hostile</title>"
                       "<link rel=stylesheet type=\"text/css\" href=\"style.css\">"
                       "<link rel=stylesheet type=\"text/css\" href=\"" +
                       web + "/s.css\"><script>document.write('SCRIPT RAN')</script></head><body>Hello";
    // Thirteen sources of which only the first may show. The others leave the folder by path,
    // scheme or link, name a device, FIFO or oversized file, fail to decode, or carry their bytes
    // in the address.
    for (const std::string& src :
         {std::string("own.png"), std::string("../secret.png"), secret, "file://" + secret, web + "/p.png",
          std::string("link.png"), std::string("zero.png"), std::string("/dev/zero"),
          std::string("file:///dev/zero"), std::string("pipe.png"), std::string("huge.png"),
          std::string("broken.png"), outsideData})
        html += "<img src=\"" + src + "\">";
    html += "<table background=\"../table.png\" width=300 height=100><tr><td>cell</td></tr></table>"
            "<p style=\"background-image: url('" +
            driveC + "/styled.png')\">styled</p></body></html>";
    page("0001.htm", html);

    PageForm f;
    forms::testing::loadForm(f);
    f.Show();
    f.Browser.RootFolder("C:\\book");
    // Starts at -1, which no count can be, so a callback that never runs isn't mistaken for a
    // count of 0.
    int told = -1;
    f.Browser.LeftOutChange = [&](int n) { told = n; };
    std::vector<std::string> watched = outside;
    watched.insert(watched.end(), {book + "/pipe.png", book + "/huge.png"});
    // Created after the files are written, since writing them opens them too. /dev/zero is not on
    // the list; the memory check covers it.
    suite_test::OpenWatch watch(watched);
    const double residentBefore = suite_test::residentMegabytes();
    ASSERT_TRUE(f.Browser.Navigate("C:\\book\\0001.htm"));
    f.Browser.FollowLink(web + "/next.htm"); // a web address is the program's to open, not fetched
    forms::testing::settle();

    // The page shows with its own picture and nothing of the outside one.
    EXPECT_NE(f.Browser.PlainText().find("Hello"), std::string::npos);
    EXPECT_EQ(f.Browser.PlainText().find("SCRIPT RAN"), std::string::npos);
    // own.png is 40 x 40, or 1600 pixels, so a threshold of 100 still holds if part of it is
    // clipped.
    EXPECT_GT(forms::testing::pixelsOfColour(f, kOwnColour), 100);
    EXPECT_EQ(forms::testing::pixelsOfColour(f, kOutsideColour), 0);
    // Nothing outside was opened, the FIFO and the huge file not either, nothing was fetched,
    // and /dev/zero filled no memory.
    EXPECT_EQ(watch.opened(), std::vector<std::string>{});
    EXPECT_EQ(server.connections(), 0);
    // Reading huge.png whole would add about 1024 MB, and /dev/zero never ends, so either one
    // would go far past 100.
    EXPECT_LT(suite_test::residentMegabytes() - residentBefore, 100);
    // Every address refused is counted and told; what was read lies inside the folder.
    const std::string real = std::filesystem::canonical(book).string() + "/";
    int refused = 0;
    std::set<std::string> read;
    for (const WebBrowser::Request& r : f.Browser.ResourceLog()) {
        // An empty hostPath marks an address that was refused, and the comparison adds 1 for each.
        refused += r.hostPath.empty();
        if (r.loaded) read.insert(r.hostPath);
    }
    // broken.png is missing from this set although it lies in the folder: a picture that does not
    // decode is not logged as loaded.
    EXPECT_EQ(read, (std::set<std::string>{real + "0001.htm", real + "own.png", real + "style.css"}));
    EXPECT_GE(refused, 12); // the outside pictures, the web's, the links, the device, the FIFO, ...
    EXPECT_EQ(f.Browser.LeftOut(), refused);
    EXPECT_EQ(told, refused);
    // Navigation keeps to the same folder rule: a path outside it, a climb out through "..", and a
    // FIFO within it. These come after the log and the counts are checked, so they cannot disturb
    // either.
    EXPECT_FALSE(f.Browser.Navigate("C:\\secret.png"));
    EXPECT_FALSE(f.Browser.Navigate("C:\\book\\..\\secret.png"));
    EXPECT_FALSE(f.Browser.Navigate("C:\\book\\pipe.png"));

    // The next page starts its count afresh.
    page("0002.htm", "<title>Two</title><img src=\"own.png\">");
    ASSERT_TRUE(f.Browser.Navigate("C:\\book\\0002.htm"));
    forms::testing::settle();
    EXPECT_EQ(f.Browser.LeftOut(), 0);
    // `told` held at least 12 from the first page, so 0 can only come from a new call of
    // LeftOutChange.
    EXPECT_EQ(told, 0);
}

TEST_F(WebBrowserTest, LinksInsideTheFolderAreFollowedOthersAreNot) {
    // The line breaks and the run of spaces are there for the title event, which must report
    // "Beach day".
    page("0001.htm", "<title>\nBeach   day\n</title>One <a href=\"0002.htm\">next</a>");
    page("0002.htm", "<title>Two</title>Two");
    writeFile(driveC + "/outside.htm", "<title>Outside</title>Outside");
    PageForm f;
    forms::testing::loadForm(f);
    f.Browser.RootFolder("C:\\book");
    std::vector<std::string> completed, titles, web;
    f.Browser.NavigateComplete2 = [&](const std::string& url) { completed.push_back(url); };
    f.Browser.TitleChange = [&](const std::string& t) { titles.push_back(t); };
    f.Browser.WebAddressClick = [&](const std::string& url) { web.push_back(url); };

    ASSERT_TRUE(f.Browser.Navigate("C:\\book\\0001.htm"));
    f.Browser.FollowLink("0002.htm");
    // A file outside the folder and a mailto link lead nowhere and raise none of the events
    // recorded here. Only the https address reaches WebAddressClick, and the view stays on
    // 0002.htm.
    f.Browser.FollowLink("../outside.htm");
    f.Browser.FollowLink("mailto:someone@example.org");
    f.Browser.FollowLink("https://example.org/page");
    EXPECT_EQ(completed, (std::vector<std::string>{"C:\\book\\0001.htm", "C:\\book\\0002.htm"}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Beach day", "Two"}));
    EXPECT_EQ(web, std::vector<std::string>{"https://example.org/page"});
    EXPECT_EQ(f.Browser.LocationURL(), "C:\\book\\0002.htm");

    EXPECT_TRUE(f.Browser.GoBack());
    EXPECT_EQ(f.Browser.LocationURL(), "C:\\book\\0001.htm");
    // Two pages were shown, so history holds a single step back; refused links and the web address
    // added none.
    EXPECT_FALSE(f.Browser.GoBack());
}

TEST_F(WebBrowserTest, FindSelectsCopyTakesTheSelectionPrintWritesOnePage) {
    page("0001.htm", "<title>T</title><p>The first harbour</p><p>and a second harbour at dusk</p>");
    PageForm f;
    forms::testing::loadForm(f);
    // No RootFolder is set in this test; a page opens without one.
    ASSERT_TRUE(f.Browser.Navigate("C:\\book\\0001.htm"));

    ASSERT_TRUE(f.Browser.FindNext("harbour"));
    EXPECT_EQ(f.Browser.SelectedText(), "harbour");
    ASSERT_TRUE(f.Browser.FindNext("HARBOUR")); // the second, case ignored
    ASSERT_TRUE(f.Browser.FindNext("harbour")); // wraps round to the first
    // A failed search must leave the selection alone: the copy that follows still yields
    // "harbour".
    EXPECT_FALSE(f.Browser.FindNext("lighthouse"));
    EXPECT_TRUE(f.Browser.ExecWB(OLECMDID_COPY));
    EXPECT_EQ(Clipboard::GetText(), "harbour");
    EXPECT_TRUE(f.Browser.ExecWB(OLECMDID_SELECTALL));
    EXPECT_TRUE(f.Browser.ExecWB(OLECMDID_COPY));
    EXPECT_EQ(Clipboard::GetText(), "The first harbour\nand a second harbour at dusk");

    const std::string pdf = scratch + "/page.pdf";
    ASSERT_TRUE(f.Browser.PrintToPdf(pdf));
    const std::string bytes = readFile(pdf);
    EXPECT_TRUE(bytes.starts_with("%PDF"));
    int pages = 0;
    // "/Type /Page" is 11 characters long, hence the step of 11. It also begins "/Type /Pages",
    // the PDF's page tree node, so the 12-character comparison keeps that from being counted as a
    // page.
    for (size_t at = 0; (at = bytes.find("/Type /Page", at)) != std::string::npos; at += 11)
        if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
    EXPECT_EQ(pages, 1);
}

TEST_F(WebBrowserTest, PicturesDecodedAheadServeThePage) {
    page("0001.htm", "<title>One</title><img src=\"ok.png\">");
    page("0002.htm", "<title>Two</title><IMG SRC='ok.png'><img src=\"../secret.png\">");
    PageForm f;
    forms::testing::loadForm(f);
    f.Show();
    f.Browser.RootFolder("C:\\book");
    // One of the pages does not exist. It must neither stop the other from being prepared nor keep
    // WaitForPictures from returning.
    f.Browser.PreparePictures({"C:\\book\\0002.htm", "C:\\missing.htm"});
    // Waiting here means Navigate meets finished work instead of racing it.
    f.Browser.WaitForPictures();
    ASSERT_TRUE(f.Browser.Navigate("C:\\book\\0002.htm"));
    forms::testing::settle();
    // Stays false if the log never mentions ok.png, so a picture that was not asked for fails the
    // test as well.
    bool shown = false;
    for (const WebBrowser::Request& r : f.Browser.ResourceLog())
        if (r.address.ends_with("ok.png")) shown = r.loaded;
    EXPECT_TRUE(shown);
}

// An SVG picture of a book, naming pictures as `hrefs` give them, each 40 pixels wide in a row.
std::string svgNaming(const std::vector<std::string>& hrefs, const std::string& before = "") {
    // Each entry of `hrefs` is a whole attribute, not just an address, so a caller can use either
    // href or xlink:href. `before` goes between the XML declaration and the root element, where a
    // style sheet instruction belongs.
    std::string svg =
        "<?xml version=\"1.0\"?>" + before +
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
        "width=\"" +
        std::to_string(40 * hrefs.size()) + "\" height=\"40\">";
    // Picture i starts at 40 * i: twelve entries make a drawing 480 wide with the last at x = 440,
    // so none hides another.
    for (std::size_t i = 0; i < hrefs.size(); ++i)
        svg += "<image x=\"" + std::to_string(40 * i) + "\" y=\"0\" width=\"40\" height=\"40\" " + hrefs[i] +
               "/>";
    return svg + "</svg>";
}

TEST_F(WebBrowserTest, AnSvgPictureDrawsOnlyWhatTheBookHolds) {
    // Outside the book: a picture far off, one beside the book's folder, FIFOs, a style sheet;
    // inside its folder but not the book's: a picture and a page the user keeps there.
    const std::string far = driveC + "/far.png", near = driveC + "/near.png", fifo = driveC + "/fifo.png",
                      sheet = driveC + "/outside.css", beside = book + "/beside.png";
    for (const std::string& picture : {far, near, beside}) writeFile(picture, pngOf(kOutsideColour));
    // If this sheet were applied it would hide every image, own.png included, and the check for
    // kOwnColour would fail.
    writeFile(sheet, "image { display: none }");
    writeFile(book + "/beside.htm", "<title>Beside</title>Not the book's");
    suite_test::makeFifo(fifo);
    suite_test::makeFifo(book + "/pipe.png");
    writeFile(book + "/own.png", pngOf(kOwnColour));
    std::filesystem::create_symlink(far, book + "/link.png");
    // An SVG that names the far picture, tried both as a file and as a data address, to show that
    // a picture within a picture opens no way out.
    const std::string nested = svgNaming({"xlink:href=\"" + far + "\""});
    writeFile(book + "/inner.svg", nested);
    const std::string nestedData =
        "data:image/svg+xml;base64," + QByteArray::fromStdString(nested).toBase64().toStdString();
    // Eleven entries. With beside.png, which the page names itself, LeftOut must come to 12; the
    // style sheet is not part of that count.
    const std::vector<std::string> refused = {
        "xlink:href=\"" + far + "\"", "xlink:href=\"file://" + far + "\"", "xlink:href=\"../near.png\"",
        "href=\"../near.png\"",       "xlink:href=\"" + fifo + "\"",       "xlink:href=\"pipe.png\"",
        "xlink:href=\"/dev/zero\"",   "xlink:href=\"link.png\"",           "xlink:href=\"beside.png\"",
        "xlink:href=\"inner.svg\"",   "xlink:href=\"" + nestedData + "\"",
    };
    std::vector<std::string> hrefs = {"xlink:href=\"own.png\""};
    hrefs.insert(hrefs.end(), refused.begin(), refused.end());
    writeFile(book + "/ext.svg",
              svgNaming(hrefs, "<?xml-stylesheet type=\"text/css\" href=\"" + sheet + "\"?>"));
    page("0001.htm", "<title>Pictures</title><img src=\"ext.svg\"><img src=\"beside.png\">"
                     "<a href=\"beside.htm\">beside</a>");

    PageForm f;
    forms::testing::loadForm(f);
    f.Show();
    f.Browser.RootFolder("C:\\book");
    // Narrows the view from the whole folder to the listed files. pipe.png, link.png and inner.svg
    // are listed on purpose: their refusal must come from what they are, not from being left off.
    // beside.png and beside.htm are the ones left off.
    f.Browser.BookFiles({"C:\\book\\0001.htm", "C:\\book\\ext.svg", "C:\\book\\own.png",
                         "C:\\book\\inner.svg", "C:\\book\\pipe.png", "C:\\book\\link.png"});
    suite_test::OpenWatch watch({far, near, fifo, sheet, beside, book + "/beside.htm", book + "/pipe.png"});
    const double residentBefore = suite_test::residentMegabytes();
    ASSERT_TRUE(f.Browser.Navigate("C:\\book\\0001.htm"));
    forms::testing::settle();

    // The book's own picture is drawn through the SVG; nothing from outside it is.
    EXPECT_GT(forms::testing::pixelsOfColour(f, kOwnColour), 100);
    EXPECT_EQ(forms::testing::pixelsOfColour(f, kOutsideColour), 0);
    EXPECT_EQ(watch.opened(), std::vector<std::string>{});
    EXPECT_LT(suite_test::residentMegabytes() - residentBefore, 100);
    // Each picture the SVG named and may not have is counted, with the page's own refusal.
    EXPECT_EQ(f.Browser.LeftOut(), int(refused.size()) + 1);
    // A page of the folder that is not the book's is never shown.
    f.Browser.FollowLink("beside.htm");
    EXPECT_EQ(f.Browser.LocationURL(), "C:\\book\\0001.htm");
    EXPECT_FALSE(f.Browser.Navigate("C:\\book\\beside.htm"));
    // Outside is also the answer for a file that lies in the folder but is not on the book's list.
    EXPECT_EQ(f.Browser.LastRefusal(), web::Refusal::Outside);
    // Checked again because the two attempts on beside.htm came after the first check: it must be
    // refused without being opened.
    EXPECT_EQ(watch.opened(), std::vector<std::string>{});
}

TEST_F(WebBrowserTest, StyleSheetsOfTheBookApplyARefusedOneLeavesThePageShown) {
    constexpr std::int32_t kSheetColour = 0x40C040; // the same read either way round
    writeFile(book + "/style.css", "p.own { background-color: #40C040; }");
    // Paints every paragraph in kOutsideColour, so applying this sheet would show up in the pixel
    // count.
    writeFile(driveC + "/outside.css", "p { background-color: #FF00FF; }");
    // `styled` tells whether the book's sheet must colour the paragraph. Each page ends in
    // "after", which proves that the text beyond the link survived its removal or refusal.
    const struct {
        const char* name;
        std::string html;
        bool styled;
        int leftOut;
    } cases[] = {
        {"no type",
         "<head><link rel=\"stylesheet\" href=\"style.css\"></head><body><p class=own>text</p>after", true,
         0},
        {"in the body", "<body><p class=own>text</p><link rel=stylesheet href=style.css>after", true, 0},
        {"refused",
         "<head><link rel=stylesheet href=\"../outside.css\"></head><body><p class=own>text</p>after", false,
         1},
        {"refused in the body", "<body><p>text</p><link rel=\"stylesheet\" href=\"/dev/zero\">after", false,
         1},
    };
    PageForm f;
    forms::testing::loadForm(f);
    f.Show();
    f.Browser.RootFolder("C:\\book");
    int n = 0;
    // One form shows all four pages in turn. The last two each expect 1 left out, so the count
    // must start again with every page.
    for (const auto& c : cases) {
        const std::string name = "page" + std::to_string(++n) + ".htm";
        page(name, "<html>" + c.html + "</body></html>");
        ASSERT_TRUE(f.Browser.Navigate("C:\\book\\" + name)) << c.name;
        forms::testing::settle();
        EXPECT_NE(f.Browser.PlainText().find("after"), std::string::npos) << c.name;
        EXPECT_EQ(forms::testing::pixelsOfColour(f, kSheetColour) > 100, c.styled) << c.name;
        EXPECT_EQ(forms::testing::pixelsOfColour(f, kOutsideColour), 0) << c.name;
        EXPECT_EQ(f.Browser.LeftOut(), c.leftOut) << c.name;
    }
}

TEST_F(WebBrowserTest, APageTooLargeIsRefusedAndSaysWhy) {
    page("0001.htm", "<title>Small</title>small");
    // The "<p>" puts this page 3 bytes over the limit. 0003.htm below takes those 3 off its text
    // and lands exactly on it, which is still accepted.
    page("0002.htm", "<p>" + std::string(web::kMaxPageBytes, 'x'));
    PageForm f;
    forms::testing::loadForm(f);
    f.Browser.RootFolder("C:\\book");
    ASSERT_TRUE(f.Browser.Navigate("C:\\book\\0001.htm"));
    EXPECT_EQ(f.Browser.LastRefusal(), web::Refusal::None);
    EXPECT_FALSE(f.Browser.Navigate("C:\\book\\0002.htm"));
    EXPECT_EQ(f.Browser.LastRefusal(), web::Refusal::TooLarge);
    EXPECT_EQ(f.Browser.LocationURL(), "C:\\book\\0001.htm"); // the view stays as it was

    // The largest page shown, one word with nowhere to break, is laid out in one go: the test
    // ends in seconds, where breaking only at word ends took minutes.
    page("0003.htm", "<p>" + std::string(web::kMaxPageBytes - 3, 'x'));
    ASSERT_TRUE(f.Browser.Navigate("C:\\book\\0003.htm"));
    // Every x of the word must come through, so a page at the limit is not cut short.
    EXPECT_EQ(f.Browser.PlainText().size(), web::kMaxPageBytes - 3);
}

TEST(WebPageRules, StyleLinksAreTakenOutWhereverTheyStand) {
    // Every link element goes from the markup, the icon's too, but only style sheets with an
    // address are listed, in page order. The last one has no href, so it is removed and adds
    // nothing.
    const web::StyleLinks links = web::takeStyleLinks(
        "<head><LINK REL=\"StyleSheet\" href=\"a.css\"><link rel=icon href=i.png></head>"
        "<body>one<link rel=stylesheet type=text/css href='b c.css'>two<link rel=stylesheet>three");
    EXPECT_EQ(links.html, "<head></head><body>onetwothree");
    EXPECT_EQ(links.sheets, (std::vector<std::string>{"a.css", "b c.css"}));
}

TEST(WebPageRules, PictureTagsBodyColourAndBlanks) {
    using Tag = web::PictureTag;
    // Each result is the address, width and height, with 0 for a size not given in pixels: "50%"
    // becomes 0 and "80px" becomes 80. A tag that merely starts with img, or has no src, gives no
    // entry.
    EXPECT_EQ(web::pictureTags("<img SRC=\r\n\"a.jpg\"\r\nBORDER=0><IMG alt=x src='b c.png' WIDTH=\"120\">"
                               "<img src=d.gif width=50% height=80px><imgx src=e.png><img alt=none>"),
              (std::vector<Tag>{{"a.jpg", 0, 0}, {"b c.png", 120, 0}, {"d.gif", 0, 80}}));
    // A tag that never ends is read to the page's end, in one pass.
    EXPECT_EQ(web::pictureTags("<img src=x.png alt='" + std::string(1 << 20, 'a')).size(), 1u);
    EXPECT_EQ(web::bodyTextColour("<body text=\"#FFFF00\" bgcolor=\"#000080\"<body>&nbsp;"), "#FFFF00");
    EXPECT_EQ(web::bodyTextColour("<BODY TEXT=red>"), "red");
    EXPECT_EQ(web::bodyTextColour("<body bgcolor=\"#000080\">"), std::nullopt);
    // A value that is more than a colour gives nothing at all, not the "red" it starts with.
    EXPECT_EQ(web::bodyTextColour("<body text=\"red;} p{color:blue\">"), std::nullopt);
    EXPECT_EQ(web::collapseBlanks("\n Beach \r\n\tday\n"), "Beach day");
    // "two" and "three" touch once the tags are gone, 3 + 5 = 8, while the line break keeps "four"
    // apart.
    EXPECT_EQ(web::longestUnbrokenRun("<p>one two<b>three</b>\nfour"), 8u); // the text, not the tags
}

} // namespace
