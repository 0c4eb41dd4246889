// The folder a book's pages are picked in: a page read in pieces finds every link, whichever
// piece its line falls across, and a target only counts when it is a file inside the folder.
#include "decoder/create_wizard/page_folder.h"
#include "decoder/create_wizard/page_scan.h"
#include "tests/support/suite_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace decoder;
namespace fs = std::filesystem;

class PageFolderTest : public suite_test::SuiteTest {
protected:
    std::vector<std::string> scanned(const std::string& page) {
        writeFile(driveC + "/site/index.htm", page);
        const PageFolder folder("C:\\site");
        PageScan scan([&folder](const std::string& target) { return folder.holds(target); });
        folder.scanPage("index.htm", scan);
        return scan.images();
    }
};

TEST_F(PageFolderTest, LinksAreFoundWhereverTheReadsCutThePage) {
    for (int i = 0; i < 8; ++i) writeFile(driveC + "/site/p" + std::to_string(i) + ".jpg", "x");
    const auto link = [](int i) { return "<img src=\"p" + std::to_string(i) + ".jpg\">"; };
    std::string page;
    // Lines of 100 bytes around the first piece's end, so links straddle it at every offset.
    for (int line = 0; line < 2700; ++line) page += std::string(70, 'w') + link(line % 3) + "\r\n";
    page += std::string(1 << 20, 'w') + link(3) + "\r\n"; // a line longer than any piece
    page += std::string(300, 'w') + link(4) + "\r";       // a lone CR ends a line too
    page += "\n" + link(5) + "\n";
    page += "12345" + link(6); // the last line, with no end
    EXPECT_EQ(scanned(page), (std::vector<std::string>{"p0.jpg", "p1.jpg", "p2.jpg", "p3.jpg", "p4.jpg",
                                                       "p5.jpg", "p6.jpg"}));
}

TEST_F(PageFolderTest, OnlyFilesInsideTheFolderCount) {
    writeFile(driveC + "/secret.jpg", "private");
    writeFile(driveC + "/site/img/in.jpg", "x");
    fs::create_symlink(driveC + "/secret.jpg", driveC + "/site/out.jpg");
    fs::create_symlink("img/in.jpg", driveC + "/site/link.jpg");
    fs::create_directories(driveC + "/site/dir.jpg");
    EXPECT_EQ(
        scanned("<p><img src=\"out.jpg\"><img src=\"link.jpg\"><img src=\"dir.jpg\"><img src=\"img/in.jpg\">"
                "<img src=\"IMG/IN.JPG\"><img src=\"gone.jpg\">"),
        (std::vector<std::string>{"link.jpg", "img/in.jpg", "IMG/IN.JPG"}));
}

} // namespace
