// The page view: what a page may read, links, history, titles, copy, find and print.
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/web_page_rules.h"
#include "platform/forms/webbrowser.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <filesystem>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace forms;
using forms::testing::FormsTest;

namespace {

class PageForm : public Form {
public:
    PageForm() : Form({.Caption = "Pages", .Width = 9000, .Height = 6000}) {}
    WebBrowser Browser{this, {0, 0, 9000, 6000}, {}};
};

// A listening socket on the loopback that counts the connections a page made to it.
class CountingServer {
public:
    CountingServer() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(listen(fd_, 8), 0);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
        fcntl(fd_, F_SETFL, O_NONBLOCK);
    }
    ~CountingServer() { close(fd_); }
    int connections() {
        int n = 0;
        for (int c; (c = accept(fd_, nullptr, nullptr)) >= 0; ++n) close(c);
        return n;
    }
    int port = 0;

private:
    int fd_ = -1;
};

const char kPng1x1[] =
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\1\0\0\0\1\x08\x02\0\0\0\x90wS\xde\0\0\0\x0cIDATx\x9c"
    "c\xf8\xcf\xc0\0\0\3\1\1\0\xc9\xfe\x92\xef\0\0\0\0IEND\xae\x42\x60\x82";

class WebBrowserTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        book = driveC + "/book";
        std::filesystem::create_directories(book);
        writeFile(book + "/ok.png", std::string(kPng1x1, sizeof kPng1x1 - 1));
    }
    void page(const std::string& name, const std::string& html) { writeFile(book + "/" + name, html); }
    std::string book;
};

TEST_F(WebBrowserTest, AHostilePageReadsNothingOutsideItsFolderAndRunsNoScript) {
    CountingServer server;
    writeFile(driveC + "/secret.png", std::string(kPng1x1, sizeof kPng1x1 - 1));
    std::filesystem::create_symlink(driveC + "/secret.png", book + "/link.png");
    const std::string web = "http://127.0.0.1:" + std::to_string(server.port);
    page("0001.htm", "<html><head><title>Hostile</title><link rel=stylesheet href=\"" + web +
                         "/s.css\">"
                         "<script>document.write('SCRIPT RAN')</script></head><body>Hello"
                         "<img src=\"ok.png\"><img src=\"../secret.png\"><img src=\"" +
                         driveC +
                         "/secret.png\">"
                         "<img src=\"file://" +
                         driveC + "/secret.png\"><img src=\"" + web +
                         "/p.png\">"
                         "<img src=\"link.png\"><img src=\"broken.png\"></body></html>");
    writeFile(book + "/broken.png", "\x89PNG\r\n\x1a\n damaged");

    PageForm f;
    forms::testing::loadForm(f);
    f.Show();
    f.Browser.RootFolder("C:\\book");
    ASSERT_TRUE(f.Browser.Navigate("C:\\book\\0001.htm"));
    f.Browser.FollowLink(web + "/next.htm"); // a web address is the program's to open, not fetched
    forms::testing::settle();

    EXPECT_EQ(server.connections(), 0);
    EXPECT_NE(f.Browser.PlainText().find("Hello"), std::string::npos);
    EXPECT_EQ(f.Browser.PlainText().find("SCRIPT RAN"), std::string::npos);
    const std::string real = std::filesystem::canonical(book).string() + "/";
    int loaded = 0;
    for (const WebBrowser::Request& r : f.Browser.ResourceLog()) {
        if (!r.loaded) continue;
        ++loaded;
        EXPECT_TRUE(r.hostPath.starts_with(real)) << r.address << " read " << r.hostPath;
    }
    EXPECT_GE(loaded, 2); // the page and ok.png at least
    EXPECT_FALSE(f.Browser.Navigate("C:\\secret.png"));
    EXPECT_FALSE(f.Browser.Navigate("C:\\book\\..\\secret.png"));
}

TEST_F(WebBrowserTest, LinksInsideTheFolderAreFollowedOthersAreNot) {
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
    f.Browser.FollowLink("../outside.htm");
    f.Browser.FollowLink("mailto:someone@example.org");
    f.Browser.FollowLink("https://example.org/page");
    EXPECT_EQ(completed, (std::vector<std::string>{"C:\\book\\0001.htm", "C:\\book\\0002.htm"}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Beach day", "Two"}));
    EXPECT_EQ(web, std::vector<std::string>{"https://example.org/page"});
    EXPECT_EQ(f.Browser.LocationURL(), "C:\\book\\0002.htm");

    EXPECT_TRUE(f.Browser.GoBack());
    EXPECT_EQ(f.Browser.LocationURL(), "C:\\book\\0001.htm");
    EXPECT_FALSE(f.Browser.GoBack());
}

TEST_F(WebBrowserTest, FindSelectsCopyTakesTheSelectionPrintWritesOnePage) {
    page("0001.htm", "<title>T</title><p>The first harbour</p><p>and a second harbour at dusk</p>");
    PageForm f;
    forms::testing::loadForm(f);
    ASSERT_TRUE(f.Browser.Navigate("C:\\book\\0001.htm"));

    ASSERT_TRUE(f.Browser.FindNext("harbour"));
    EXPECT_EQ(f.Browser.SelectedText(), "harbour");
    ASSERT_TRUE(f.Browser.FindNext("HARBOUR")); // the second, case ignored
    ASSERT_TRUE(f.Browser.FindNext("harbour")); // wraps round to the first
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
    f.Browser.PreparePictures({"C:\\book\\0002.htm", "C:\\missing.htm"});
    f.Browser.WaitForPictures();
    ASSERT_TRUE(f.Browser.Navigate("C:\\book\\0002.htm"));
    forms::testing::settle();
    bool shown = false;
    for (const WebBrowser::Request& r : f.Browser.ResourceLog())
        if (r.address.ends_with("ok.png")) shown = r.loaded;
    EXPECT_TRUE(shown);
}

TEST(WebPageRules, PictureSourcesBodyColourAndBlanks) {
    EXPECT_EQ(web::pictureSources("<img SRC=\"a.jpg\"BORDER=0><IMG alt=x src='b c.png'><img src=d.gif>"),
              (std::vector<std::string>{"a.jpg", "b c.png", "d.gif"}));
    EXPECT_EQ(web::bodyTextColour("<body text=\"#FFFF00\" bgcolor=\"#000080\"<body>&nbsp;"), "#FFFF00");
    EXPECT_EQ(web::bodyTextColour("<BODY TEXT=red>"), "red");
    EXPECT_EQ(web::bodyTextColour("<body bgcolor=\"#000080\">"), std::nullopt);
    EXPECT_EQ(web::bodyTextColour("<body text=\"red;} p{color:blue\">"), std::nullopt);
    EXPECT_EQ(web::collapseBlanks("\n Beach \r\n\tday\n"), "Beach day");
}

} // namespace
