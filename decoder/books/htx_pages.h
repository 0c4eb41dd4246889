#pragma once
// The pages of an HTX picture book: one HTML page a picture, written piece by piece with CR LF,
// with its title, the picture by bare name and the caption above or below it in the chosen
// page style; and the reader geometry file "index.r29".
#include "decoder/books/page_style.h"

#include <string>
#include <vector>

namespace decoder::books {

// "0001.htm" for page 1, … "9999.htm"; "" from page 10000 on.
std::string htxPageName(int pageNumber);

// The typed book name with ".htx" added unless its last three characters are "htx" (any case)
// and it is at least 3 characters long.
std::string htxFileName(const std::string& typed);

// The caption's lines joined by "<br>" and a line end, in the style's size tag, bold and italic.
std::string captionBlock(const std::vector<std::string>& captionLines, const PageStyle& style);

struct HtxPage {
    std::string title;
    std::string pictureName;
    std::vector<std::string> captionLines;
    bool captionAbove = false;
};

std::string htxPageText(const HtxPage& page, const PageStyle& style);

// Width, height and top, left of the reader window in twips, one a line.
std::string readerGeometryText(int widthTwips, int heightTwips, int topTwips, int leftTwips);

} // namespace decoder::books
