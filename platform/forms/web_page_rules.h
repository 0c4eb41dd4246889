#pragma once
// What the page view reads of a page apart from its window: the pictures a page names and the
// size it shows them at, the letter colour its body asks for, and its title as one line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace forms::web {

// A picture the page names (`<img src=... width=... height=...>`): its address as written and
// the size in pixels the tag gives it (0 where it gives none or a share of the page).
struct PictureTag {
    std::string src;
    int width = 0;
    int height = 0;
    bool operator==(const PictureTag&) const = default;
};

// The page's pictures in page order.
std::vector<PictureTag> pictureTags(const std::string& html);

// The letter colour of the page's `<body text=...>` ("#FFFF00" or a colour name), if any.
std::optional<std::string> bodyTextColour(const std::string& html);

// A page with its <link> tags taken out, wherever they stand, and the style sheets they named
// (`rel=stylesheet`, with or without a type) in page order. The view applies the sheets itself:
// its own reading of <link> drops a sheet without a type and, inside the body, the rest of
// the page.
struct StyleLinks {
    std::string html;
    std::vector<std::string> sheets;
};
StyleLinks takeStyleLinks(const std::string& html);

// The most characters of the page's text that stand together without a blank or line end
// between them: a line that long has no place to break. Tags are no text: an inline picture's
// address or a long link counts for nothing.
std::size_t longestUnbrokenRun(const std::string& html);

// What laying a page out costs beyond its length, read as a browser reads the page (a paragraph,
// list item, row or cell ends the one of its kind before it; elements without content nest
// nothing). The reading stops once the depth passes `depthLimit`.
struct PageShape {
    std::size_t depth = 0; // how deeply its elements nest
    // Its text weighed by the tables around it: a table lays its cells out twice over, so each
    // character counts 2 to the power of the tables it lies in.
    std::uint64_t tableWork = 0;
    // The most items of one list and cells of one row: the layout's time grows faster than their
    // number.
    std::size_t longestList = 0;
    std::size_t widestRow = 0;
    // The whole page's: its table cells, whose layout time grows with their number, and its lists'
    // items weighed by their lists' lengths (the square of each list's length, summed), as a
    // list's items take a time that grows with the square of its length.
    std::size_t tableCells = 0;
    std::uint64_t listWork = 0;
    std::size_t pictures = 0; // its picture tags, found or not
};
PageShape pageShape(const std::string& html, std::size_t depthLimit);

// The text with every run of blanks, tabs and line ends made one blank, none at either end.
std::string collapseBlanks(const std::string& text);

} // namespace forms::web
