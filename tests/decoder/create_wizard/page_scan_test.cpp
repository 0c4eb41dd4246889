// The page scan: what a page's lines offer as valid pictures and pages, the targets that never
// leave the folder, and the spyder hunt over pages that link to each other.
#include "decoder/create_wizard/page_scan.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace decoder;

using Files = std::set<std::string>;

// The set is copied into the lambda, so a caller may pass a temporary. The asked list is held by
// pointer and must outlive the scan; it records each target in the order it is tested.
PageScan scanOf(const Files& files, std::vector<std::string>* asked = nullptr) {
    return PageScan([files, asked](const std::string& target) {
        if (asked) asked->push_back(target);
        return files.count(target) > 0;
    });
}

TEST(PageScan, FindsImagesAndPagesAsTheKeywordsAllow) {
    // The targets that point outside the folder or take a detour are in the set too. When they are
    // turned down, it is by the target rules and not because the file is missing.
    const Files files = {"pic.jpg",      "back.gif",  "next.html",  "doc.pdf",        "a.png",
                         "photo.jpeg",   "img/a.jpg", "Page.htm",   "page.htm",       "x.jpg",
                         "next.htm",     "../x.jpg",  "/etc/x.jpg", "http://x/a.jpg", "C:\\x.jpg",
                         "sub/../x.jpg", "./x.jpg"};
    // The table shows what counts as a link. The value must stand in double quotes, but a missing
    // closing quote is made up for by the line's end. An href needs a character before it, so one
    // at the very start of a line is passed over. Names that differ only in case are two targets,
    // and a repeated one is listed once.
    const struct {
        const char* line;
        std::vector<std::string> images, pages;
    } cases[] = {
        {"<IMG SRC=\"pic.jpg\">", {"pic.jpg"}, {}},
        {"<body background=\"back.gif\">", {"back.gif"}, {}},
        {"<a href=\"next.html\">next</a>", {}, {"next.html"}},
        {"<a href=next.htm>", {}, {}},
        {"<a href='next.htm'>", {}, {}},
        {"<a href=\"doc.pdf\"><img src=\"a.png\">", {}, {}},
        {"<img src=\"photo.jpeg\">", {"photo.jpeg"}, {}},
        {"<img src=\"img/a.jpg\">", {"img/a.jpg"}, {}},
        {"<img src=\"pic.jpg\"><img src=\"pic.jpg\">", {"pic.jpg"}, {}},
        {"<a href=\"Page.htm\"> <a href=\"page.htm\">", {}, {"Page.htm", "page.htm"}},
        {"href=\"next.html\"", {}, {}},
        {" href=\"next.html\"", {}, {"next.html"}},
        {"<img src=\"../x.jpg\"><img src=\"/etc/x.jpg\"><img src=\"http://x/a.jpg\">", {}, {}},
        {"<img src=\"C:\\x.jpg\"><img src=\"sub/../x.jpg\"><img src=\"./x.jpg\">", {}, {}},
        {"<img src=\"missing.jpg\"> <img src=\"x.jpg", {"x.jpg"}, {}},
        {"<img src=", {}, {}},
    };
    // A new scan for each case, because a scan remembers the targets it has already met.
    for (const auto& c : cases) {
        PageScan scan = scanOf(files);
        scan.scanText(c.line);
        EXPECT_EQ(scan.images(), c.images) << c.line;
        EXPECT_EQ(scan.pages(), c.pages) << c.line;
    }
}

TEST(PageScan, LinesEndAtCrLfOrEitherAloneAndEachTargetIsTestedOnce) {
    std::vector<std::string> asked;
    PageScan scan = scanOf({"a.jpg", "b.htm"}, &asked);
    // The first two links have no closing quote and end at CR LF and at LF, so " x.gif" is not
    // joined to b.htm. The second a.jpg follows a lone CR and is not asked about again; c.jpg is
    // asked about but is no file, so it is not listed.
    scan.scanText("<img src=\"a.jpg\r\n<a href=\"b.htm\n x.gif\"\r<img src=\"a.jpg\">\n<img src=\"c.jpg\">");
    EXPECT_EQ(scan.images(), std::vector<std::string>{"a.jpg"});
    EXPECT_EQ(scan.pages(), std::vector<std::string>{"b.htm"});
    EXPECT_EQ(asked, (std::vector<std::string>{"a.jpg", "b.htm", "c.jpg"}));
    // Emptying the list does not forget the answers: a.jpg is listed again, yet the count of
    // questions stays at 3.
    scan.clearImages();
    scan.scanText("<img src=\"a.jpg\">");
    EXPECT_EQ(scan.images(), std::vector<std::string>{"a.jpg"}) << "listed again once the list was emptied";
    EXPECT_EQ(asked.size(), 3u);
}

TEST(PageScan, TargetRules) {
    // Only a part that is exactly ".." is refused, so "..a.jpg" passes.
    for (const char* ok : {"a.jpg", "img/a.jpg", "img\\a.jpg", "a b.htm", "..a.jpg"})
        EXPECT_TRUE(staysInFolder(ok)) << ok;
    // The rule looks at the text alone: a colon, a leading slash of either kind, a "." or ".."
    // part, a control character or an empty target is enough to refuse it.
    for (const char* out : {"", "../a.jpg", "a/../../b.jpg", "/a.jpg", "\\a.jpg", "c:a.jpg", "file:a.jpg",
                            "a/./b.jpg", "a\tb.jpg"})
        EXPECT_FALSE(staysInFolder(out)) << out;
    EXPECT_EQ(targetKind("A.JPEG"), TargetKind::Image);
    EXPECT_EQ(targetKind("a.bmp"), TargetKind::Image);
    EXPECT_EQ(targetKind("a.HTML"), TargetKind::Page);
    EXPECT_EQ(targetKind("a.png"), TargetKind::Other);
    // The kind comes from the last letters, with no dot required, so the bare name "gif" counts as
    // a picture.
    EXPECT_EQ(targetKind("gif"), TargetKind::Image);
    EXPECT_EQ(targetKind("jp"), TargetKind::Other);
}

TEST(PageScan, SpyderHuntFollowsACycleOfPagesOnce) {
    const std::map<std::string, std::string> pages = {
        {"a.htm", "<a href=\"b.htm\"><img src=\"1.jpg\">"},
        {"b.htm", "<a href=\"c.htm\"><img src=\"2.jpg\">"},
        {"c.htm", "<a href=\"a.htm\"><img src=\"1.jpg\"><a href=\"gone.htm\">"},
    };
    // gone.htm is left out of the set, so the link to it in c.htm is never listed or read.
    PageScan scan = scanOf({"a.htm", "b.htm", "c.htm", "1.jpg", "2.jpg"});
    scan.scanText(pages.at("a.htm"));
    std::vector<std::string> read;
    // The last argument names the pages already read. From a.htm the hunt reads b.htm, which adds
    // c.htm and 2.jpg, then c.htm, which adds a.htm to the list. As a.htm counts as read, the
    // cycle ends there, though it stays listed as a page.
    spyderHunt(scan,
               [&](const std::string& page) {
                   read.push_back(page);
                   auto it = pages.find(page);
                   return it == pages.end() ? std::string() : it->second;
               },
               {"a.htm"});
    EXPECT_EQ(read, (std::vector<std::string>{"b.htm", "c.htm"}));
    EXPECT_EQ(scan.pages(), (std::vector<std::string>{"b.htm", "c.htm", "a.htm"}));
    EXPECT_EQ(scan.images(), (std::vector<std::string>{"1.jpg", "2.jpg"}));

    // A long chain stops at the bound.
    PageScan chain([](const std::string&) { return true; });
    // Here every target counts as a file and every page links to a new one, so only the limit of
    // 50 can end the hunt.
    chain.scanText("<a href=\"p0.htm\">");
    int reads = 0;
    spyderHunt(
        chain,
        [&](const std::string& page) {
            ++reads;
            // For "p0.htm" stoi reads the 0 and stops at the dot, so the answer links to "p1.htm".
            return "<a href=\"p" + std::to_string(std::stoi(page.substr(1)) + 1) + ".htm\">";
        },
        {}, 50);
    EXPECT_EQ(reads, 50);
}

} // namespace
