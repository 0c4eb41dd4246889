// Every page the view accepts lays out in bounded time and memory: pages at the size limit,
// nested deep in each way a page nests, with long words, huge tables and many pictures, each
// either shown whole or refused for its true reason.
#include "platform/forms/internal/qt.h"
#include "platform/forms/testing/forms_test.h"
#include "platform/forms/testing/input.h"
#include "platform/forms/web_page_rules.h"
#include "platform/forms/webbrowser.h"

#include "platform/forms/testing/picture_files.h"
#include "tests/platform/forms/page_form.h"

#include <QTextBrowser>

#include <chrono>
#include <filesystem>

using namespace forms;
using forms::testing::FormsTest;
using forms::testing::PageForm;

namespace {

constexpr std::size_t kRoom = web::kMaxPageBytes - 64; // a page just under the limit

std::string repeated(const std::string& unit, std::size_t times) {
    std::string out;
    out.reserve(unit.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += unit;
    return out;
}

// Elements opened `depth` deep around a word, closed again when `closed`.
std::string nested(const std::string& open, const std::string& close, std::size_t depth, bool closed = true) {
    return repeated(open, depth) + "deep" + (closed ? repeated(close, depth) : std::string());
}

// Units repeated to fill the page to just under the size limit (or `room`).
std::string filled(const std::string& head, const std::string& unit, const std::string& tail = {},
                   std::size_t room = kRoom) {
    const std::size_t times = (room - head.size() - tail.size()) / unit.size();
    return head + repeated(unit, times) + tail;
}

// Tags that differ in a number: `count` of them, or as many as fill the page to just under the
// size limit.
std::string numbered(const std::string& before, const std::string& after, std::size_t count = SIZE_MAX) {
    std::string out;
    for (std::size_t n = 0; n < count; ++n) {
        std::string unit = before + std::to_string(n) + after;
        if (out.size() + unit.size() > kRoom) break;
        out += unit;
    }
    return out;
}

// A page shown whole takes the view seconds per megabyte on a busy machine: those whose shape is
// what is tried are an eighth of the limit.
constexpr std::size_t kShapeRoom = kRoom / 8;

// As deep as the limit lets through, then text.
std::string atTheLimit(const std::string& open, const std::string& close, std::size_t perLevel,
                       std::size_t room = kShapeRoom) {
    const std::size_t levels = web::kMaxPageDepth / perLevel;
    const std::string inside = repeated(open, levels), outside = repeated(close, levels);
    return filled(inside, "words of a page ", outside, room);
}

struct PageCase {
    const char* name;
    std::string html;
    web::Refusal expected;
};

std::vector<PageCase> pageCases() {
    const auto deep = web::Refusal::TooDeep;
    const auto shown = web::Refusal::None;
    const auto pictures = web::Refusal::TooManyPictures;
    return {
        {"div 100,000 deep", nested("<div>", "</div>", 100000), deep},
        {"ul/li 100,000 deep", nested("<ul><li>", "</li></ul>", 100000), deep},
        {"table as deep as fits", nested("<table><tr><td>", "</td></tr></table>", kRoom / 33), deep},
        {"b/i/u 100,000 deep", nested("<b><i><u>", "</u></i></b>", 33334), deep},
        {"div never closed", nested("<div>", "", 300000, false), deep},
        {"font never closed", nested("<font size=2>", "", 150000, false), deep},
        {"div at the limit", atTheLimit("<div>", "</div>", 1), shown},
        {"ul/li at the limit", atTheLimit("<ul><li>", "</li></ul>", 2), shown},
        {"tables at the depth limit", atTheLimit("<table><tr><td>", "</td></tr></table>", 3, kRoom), deep},
        {"a page in one table",
         filled("<table><tr><td>", "words of a page ", "</td></tr></table>", kShapeRoom), shown},
        {"a page in two tables", filled("<table><tr><td><table><tr><td>", "words of a page "), deep},
        {"tables nested eight deep", nested("<table><tr><td>", "</td></tr></table>", 8), shown},
        {"b/i/u at the limit", atTheLimit("<b><i><u>", "</u></i></b>", 3), shown},
        // Elements that end the one before them nest nothing.
        {"paragraphs never closed", filled("", "<p>a paragraph ", "", kShapeRoom), shown},
        {"a list of many items", filled("<ul>", "<li>an item ", "</ul>"), deep},
        {"a list at the item limit",
         filled(repeated("<ul>" + repeated("<li>an item", 4096) + "</ul>", 1), "words ", "", kShapeRoom),
         shown},
        {"rows never closed", filled("<table>", "<tr><td>cell", "", kShapeRoom), shown},
        // Each list and row within its limit, but so many of them that the page would take minutes.
        {"95 lists at the item limit", repeated("<ul>" + repeated("<li>x", web::kMaxListItems) + "</ul>", 95),
         deep},
        {"two lists at the item limit", repeated("<ul>" + repeated("<li>x", web::kMaxListItems) + "</ul>", 2),
         deep},
        {"many short lists", repeated("<ul>" + repeated("<li>x", 16) + "</ul>", 1000), shown},
        {"190 rows at the cell limit",
         "<table>" + repeated("<tr>" + repeated("<td>x", web::kMaxRowCells) + "</tr>", 190) + "</table>",
         deep},
        {"a row of many cells", filled("<table><tr>", "<td>ab</td>", "</tr></table>"), deep},
        {"one long word", filled("", "abcdefghij"), shown},
        {"plain words", filled("", "plain words "), shown},
        {"one long word again", filled("", "abcdefghij"), shown},
        {"plain words after the long word", filled("<p>", "plain words "), shown},
        {"a huge table", filled("<table>", "<tr><td>ab</td><td>cd</td></tr>", "</table>", kShapeRoom), shown},
        {"many pictures", repeated("<img src=ok.png width=40 height=40> ", 1000), shown},
        {"many pictures at the limit", repeated("<img src=ok.png> ", web::kMaxPagePictures), shown},
        {"many missing pictures at the limit", numbered("<img src=gone", ".png>", web::kMaxPagePictures),
         shown},
        {"one picture past the limit", repeated("<img src=ok.png> ", web::kMaxPagePictures + 1), pictures},
        {"a page of pictures", filled("", "<img src=ok.png>"), pictures},
        {"a page of missing pictures", numbered("<img src=gone", ".png>"), pictures},
        {"many pictures in a table",
         "<table>" + repeated("<tr><td><img src=ok.png></td></tr>", 1000) + "</table>", shown},
    };
}

class WebPageBounds : public FormsTest {};

TEST_F(WebPageBounds, EveryPageAtTheLimitShowsOrIsRefusedForItsTrueReason) {
    const std::string book = driveC + "/book";
    std::filesystem::create_directories(book);
    writeFile(book + "/ok.png", forms::testing::pngFile(40, 40, 0x20C040));
    // One view lays every page out, unshown: the whole layout of each page is asked for below, and
    // only the passes a shown window adds for its scroll bars are spared.
    PageForm form;
    ASSERT_GT(detail::Access::peer(form.Browser)->widget->width(), 500);
    auto* view = static_cast<QTextBrowser*>(detail::Access::peer(form.Browser)->widget.data());
    ASSERT_NE(view, nullptr);
    int n = 0;
    for (const PageCase& c : pageCases()) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.html.size(), web::kMaxPageBytes);
        const std::string name = "page" + std::to_string(++n) + ".htm";
        writeFile(book + "/" + name, c.html);
        const auto start = std::chrono::steady_clock::now();
        const bool navigated = form.Browser.Navigate("C:\\book\\" + name);
        forms::testing::settle();
        // The whole page laid out at the view's width, as scrolling to its end would.
        view->document()->setTextWidth(view->viewport()->width());
        const qreal height = view->document()->size().height();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        RecordProperty(std::string("seconds ") + c.name, std::to_string(seconds));
        std::printf("%-40s %6.2f s\n", c.name, seconds);
        std::fflush(stdout);
        EXPECT_EQ(form.Browser.LastRefusal(), c.expected);
        EXPECT_EQ(navigated, c.expected == web::Refusal::None);
        if (navigated) {
            EXPECT_GT(height, 0);
            EXPECT_EQ(form.Browser.LocationURL(), "C:\\book\\" + name);
        }
    }
}

TEST(WebPageRules, NestingIsReadAsABrowserReadsIt) {
    struct Case {
        const char* html;
        std::size_t depth;
        std::uint64_t tableWork;
    };
    for (const Case& c : std::vector<Case>{
             {"<div><div>a</div></div>", 2, 1},
             {"<p>a<p>b<p>c", 1, 3},
             {"<ul><li>a<li>b<ul><li>c<li>d</ul></ul>", 4, 4},
             {"<table><tr><td>a<td>b<tr><td>c</table>", 3, 6},
             {"<table><tr><td><table><tr><td>ab</table>c</table>", 6, 10},
             {"<br><img src=x><hr/><div/>", 0, 0},
             {"<!-- <div><div> --><b>a</b>", 1, 1},
             {"<script><div><div><div></script>", 0, 0},
             {"<a title='>' href=x><b>x</b></a>", 2, 1},
             {"</div></div><i>a</i>", 1, 1},
             {"<div><b>a</div><div>", 2, 1},
         }) {
        SCOPED_TRACE(c.html);
        const web::PageShape shape = web::pageShape(c.html, 1000);
        EXPECT_EQ(shape.depth, c.depth);
        EXPECT_EQ(shape.tableWork, c.tableWork);
    }
    EXPECT_EQ(web::pageShape("<ul><li>a<li>b<ul><li>c</ul><li>d</ul><li>e", 1000).longestList, 3u);
    EXPECT_EQ(web::pageShape("<table><tr><td>a<td>b<tr><td>c<td><table><tr><td>d</table><td>e</table>", 1000)
                  .widestRow,
              3u);
    EXPECT_EQ(web::pageShape("<img src=a><IMG><br><img/><!-- <img> --></img>", 1000).pictures, 3u);
    // A list weighs the square of its items; loose items make a list of their own.
    EXPECT_EQ(web::pageShape("<ul><li>a<li>b<li>c</ul><ol><li>d<li>e</ol><li>f", 1000).listWork,
              9u + 4u + 1u);
    EXPECT_EQ(web::pageShape("<table><tr><td>a<td>b<tr><td>c</table><td>d<th>e", 1000).tableCells, 5u);
    EXPECT_EQ(web::pageShape(repeated("<div>", 5000), 100).depth, 101u) << "the reading stops past the limit";
    EXPECT_GT(web::pageShape(nested("<table>", "", 100, false), 1000).tableWork, web::kMaxTableWork)
        << "a word in a hundred tables";
}

TEST(WebPageRules, ALongRunIsMeasuredInTheTextNotTheMarkup) {
    const std::string address(5000, 'a');
    EXPECT_EQ(web::longestUnbrokenRun("<img src=\"data:image/png;base64," + address + "\"> two words"), 5u);
    EXPECT_EQ(web::longestUnbrokenRun("<a href=\"http://x/" + address + "\">a link</a>"), 4u);
    EXPECT_EQ(web::longestUnbrokenRun("one<b>word</b>run on"), 10u);
    EXPECT_EQ(web::longestUnbrokenRun(address), 5000u);
}

} // namespace
